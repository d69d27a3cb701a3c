/*
 * Turns text into numbers and back: hex and binary reading and formatting, addresses with a
 * protocol word, fixed-size UTF-8 hex blocks, byte replacement and the ordering of list cells.
 * Number reading ends in readDigits, which stops at the first foreign character and tells apart no
 * digits, a value and an overflow. The marker tables strip one prefix or suffix before that.
 * Whether a text consists of digits alone is a separate test, so strict readers such as
 * gmByteFromText run both. No state is kept between calls.
 */
#include "app/AppListUtils.h"

#include <QStringList>

#include <limits>

namespace {

constexpr qint64 kMaxInt64 = std::numeric_limits<qint64>::max();
// Larger byte blocks than this are never asked for by the program: refuse them.
constexpr qint64 kMaxBlockBytes = 16 * 1024 * 1024;

// HexToInt and BinToInt drop this result and keep only the number; the readers that report failure
// accept Ok alone.
enum class Digits { None, Ok, Overflow };

// Gives -1 for a character that is no ASCII digit or letter, or whose worth reaches the base: 'A'
// is 10, so it passes in base 16 and ends a number in base 10.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'z')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'Z')
        v = u - u'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

// Reads the digits of `base` from the start of `text`, up to the first other character.
Digits readDigits(QStringView text, int base, qint64 *value)
{
    qint64 result = 0;
    bool any = false;
    for (QChar c : text) {
        const int d = digitValue(c, base);
        if (d < 0)
            break;
        any = true;
        // Tested before multiplying, because signed overflow is undefined. The maximum
        // 9223372036854775807 still passes: at its last digit the limit is (max - 7) / 10 =
        // 922337203685477580, which result equals but does not exceed. A last digit of 8 lowers
        // the limit by one and overflows.
        if (result > (kMaxInt64 - d) / base) {
            *value = kMaxInt64;
            return Digits::Overflow;
        }
        result = result * base + d;
    }
    *value = result;
    return any ? Digits::Ok : Digits::None;
}

// atStart selects prefix or suffix. The length of 3 for "0X" leaves a bare "0X" whole, and it then
// reads as 0 up to the X.
struct Marker
{
    bool atStart;
    const char *text;
    int minLength; // of the whole text
};

// Removes the first marker that matches (tested on the upper-cased text, in table order).
QString removeOneMarker(const QString &text, const Marker *markers, int count)
{
    const QString upper = text.toUpper();
    for (int i = 0; i < count; ++i) {
        const Marker &m = markers[i];
        const QLatin1StringView word(m.text);
        if (text.size() < m.minLength)
            continue;
        if (m.atStart && upper.startsWith(word))
            return text.mid(word.size());
        if (!m.atStart && upper.endsWith(word))
            return text.left(text.size() - word.size());
    }
    return text;
}

// Longer prefixes must stand before "H": were "H" tried first, "HEX10" would leave "EX10" and read
// as 14, the value of E, instead of 16.
const Marker kHexMarkers[] = {
    {true, "0X", 3}, {false, "HEX", 0}, {false, "&XH", 0}, {false, "XH", 0}, {false, "H", 0},
    {true, "HEX", 0}, {true, "&H", 0},  {true, "XH", 0},   {true, "HX", 0},  {true, "H", 0},
};
const Marker kBinMarkers[] = {
    {true, "0B", 3}, {false, "BIN", 0}, {false, "&XB", 0}, {false, "XB", 0}, {false, "B", 0},
    {true, "BIN", 0}, {true, "&B", 0},  {true, "XB", 0},   {true, "BX", 0},  {true, "B", 0},
};

// At most one marker goes: "0x10h" becomes "10h" and reads as 16, the h ending the digits. The
// value is written in every case: 0 without digits, the qint64 maximum on overflow.
Digits readMarked(const QString &text, const Marker *markers, int count, int base, qint64 *value)
{
    *value = 0;
    if (text.isEmpty())
        return Digits::None;
    return readDigits(removeOneMarker(text, markers, count), base, value);
}

bool onlyChars(const QString &text, bool hex)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (digitValue(c, hex ? 16 : 10) < 0)
            return false;
    }
    return true;
}

// The width is a minimum, not a limit: 255 with width 4 gives "00FF" in base 16, while 4096 with
// width 2 stays "1000". A negative value is shown as its 64-bit two's complement, so -1 gives
// sixteen F; a zero or negative width adds nothing.
QString formatBase(qint64 value, qint64 width, int base)
{
    QString text = QString::number(quint64(value), base).toUpper();
    // 64 binary digits is the longest form; a larger width is a caller's slip.
    const qint64 target = qMin<qint64>(width, 64);
    if (text.size() < target)
        text.prepend(QString(target - text.size(), u'0'));
    return text;
}

bool isBlank(QChar c) { return c == u' '; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// Has no failure signal: a text without hex digits gives 0 and one too large gives the qint64
// maximum. Use gmTryHexToInt where that matters.
qint64 AppListUtils::HexToInt(const QString &text)
{
    qint64 value = 0;
    readMarked(text, kHexMarkers, int(std::size(kHexMarkers)), 16, &value);
    return value;
}

qint64 AppListUtils::BinToInt(const QString &text)
{
    qint64 value = 0;
    readMarked(text, kBinMarkers, int(std::size(kBinMarkers)), 2, &value);
    return value;
}

// Writes the value only on success. Characters after the digits are tolerated, so "12 G" succeeds
// with 18; gmIsHexCoded is the strict test.
bool AppListUtils::gmTryHexToInt(const QString &text, qint64 *value)
{
    qint64 v = 0;
    const Digits d = readMarked(text, kHexMarkers, int(std::size(kHexMarkers)), 16, &v);
    if (d != Digits::Ok)
        return false;
    *value = v;
    return true;
}

QString AppListUtils::HexFormat(qint64 value, qint64 width) { return formatBase(value, width, 16); }

QString AppListUtils::BinFormat(qint64 value, qint64 width) { return formatBase(value, width, 2); }

bool AppListUtils::gmIsNumerical(const QString &text) { return onlyChars(text, false); }

bool AppListUtils::gmIsHexNumerical(const QString &text) { return onlyChars(text, true); }

// Knows fewer forms than kHexMarkers: "0x1F", "1Fh" and "1Fhex" pass, "&H1F" does not. The first
// form that fits decides, so "0x10h" fails because its h is no hex digit.
bool AppListUtils::gmIsHexCoded(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper.size() >= 3 && upper.startsWith(QLatin1StringView("0X")))
        return gmIsHexNumerical(upper.mid(2));
    if (upper.size() >= 2 && upper.endsWith(u'H'))
        return gmIsHexNumerical(upper.chopped(1));
    if (upper.size() >= 4 && upper.endsWith(QLatin1StringView("HEX")))
        return gmIsHexNumerical(upper.chopped(3));
    return false;
}

// Adds the base of an optional protocol word to the number: "DCC 5" and "5 DCC" give 0xC000 + 5 =
// 49157, "SX3" gives 0x800 + 3 = 2051. Returns -1 for blank text, a missing or negative number and
// an overflow.
qint64 AppListUtils::StringToAddress(const QString &text, qint64)
{
    if (text.trimmed().isEmpty())
        return -1;

    struct Word
    {
        const char *word;
        int minLength;
        qint64 base;
    };
    static const Word kWords[] = {
        {"DCC", 4, 0xC000}, {"MFX", 4, 0x4000}, {"SX", 3, 0x800}, {"MM", 3, 0}};

    QString rest = text;
    qint64 base = 0;
    const QString upper = text.trimmed().toUpper();
    for (const Word &w : kWords) {
        if (text.size() < w.minLength)
            continue;
        const QLatin1StringView word(w.word);
        const qsizetype n = word.size();
        // A word inside a number (0xDCC1) is part of the number, not a protocol.
        const bool leading = upper.startsWith(word)
                             && (upper.size() == n || isBlank(upper.at(n)) || isDigit(upper.at(n)));
        // A trailing word needs a blank before it: in "5DCC" it is not taken, the base stays 0 and
        // the result is 5.
        const bool trailing = !leading && upper.size() > n && upper.endsWith(word)
                              && isBlank(upper.at(upper.size() - n - 1));
        if (leading || trailing) {
            base = w.base;
            rest = leading ? upper.mid(n) : upper.left(upper.size() - n);
            break;
        }
    }
    rest.remove(u' ');

    const QString restUpper = rest.toUpper();
    // Judged after the blanks are gone, so "10 h" counts as hex and gives 16.
    const bool hex = (rest.size() >= 3
                      && (restUpper.startsWith(QLatin1StringView("0X"))
                          || restUpper.startsWith(QLatin1StringView("&H"))))
                     || (rest.size() >= 2 && restUpper.endsWith(u'H'))
                     || (rest.size() >= 4 && restUpper.endsWith(QLatin1StringView("HEX")));
    qint64 value = 0;
    if (hex) {
        if (!gmTryHexToInt(rest, &value))
            return -1;
    } else {
        qsizetype i = 0;
        while (i < rest.size() && !isDigit(rest.at(i))) {
            // A minus sign in front of the number makes it negative: no address.
            if (rest.at(i) == u'-' && i + 1 < rest.size() && isDigit(rest.at(i + 1)))
                return -1;
            ++i;
        }
        if (i >= rest.size())
            return -1;
        if (readDigits(QStringView(rest).mid(i), 10, &value) != Digits::Ok)
            return -1;
    }
    // Compared by subtraction, since value + base itself could overflow.
    if (value > kMaxInt64 - base)
        return -1;
    return value + base;
}

QString AppListUtils::RemoveAllFields(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return text;
    QString result = text;
    return result.remove(separator, Qt::CaseInsensitive);
}

// Gives exactly byteCount bytes as upper-case hex, zero-filled at the end. "aé" is 61 C3 A9; with
// byteCount 2 the cut would fall inside the é, so it moves back to 1 and the result is "6100". A
// count outside 1 to kMaxBlockBytes gives an empty text.
QString AppListUtils::gmText2UTF8Hexed(const QString &text, qint64 byteCount)
{
    if (byteCount <= 0 || byteCount > kMaxBlockBytes)
        return {};
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > byteCount) {
        // Never split a character: drop continuation bytes back to the start of the cut one.
        qsizetype cut = byteCount;
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    bytes.append(QByteArray(byteCount - bytes.size(), '\0'));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Replaces the one byte at the 1-based position by all of insert, so the length may change: AA BB
// CC with 11 22 at position 2 becomes AA 11 22 CC. Positions below 1 count as 1; a position past
// the end is reached by zero bytes first.
QByteArray AppListUtils::gmSetMidB(const QByteArray &bytes, qint64 position, const QByteArray &insert)
{
    if (bytes.isEmpty() && position < 2)
        return insert;
    if (position > kMaxBlockBytes)
        return bytes;
    const qsizetype p = qMax<qint64>(position, 1);
    QByteArray s = bytes;
    if (s.size() < p)
        s.append(QByteArray(p - s.size(), '\0'));
    if (p == 1)
        return insert + s.mid(1);
    return s.left(p - 1) + insert + s.mid(p);
}

bool AppListUtils::gmIsLeapYear(qint64 year)
{
    if (year % 4 == 0 && year % 100 != 0)
        return true;
    return year % 400 == 0;
}

// A false result does not mean the value is untouched: an overflowing decimal text leaves the
// qint64 maximum in it.
bool AppListUtils::gmCellNumber(const QString &text, qint64 *value)
{
    if (gmIsHexCoded(text))
        return gmTryHexToInt(text, value);
    if (gmIsNumerical(text))
        return readDigits(text, 10, value) == Digits::Ok;
    return false;
}

// Numbers compare by value across notations, so "9" comes before "10h" (16), and any number comes
// before any text. Digits too long for qint64 compare as text.
int AppListUtils::gmCompareCells(const QString &a, const QString &b)
{
    qint64 va = 0;
    qint64 vb = 0;
    const bool na = gmCellNumber(a, &va);
    const bool nb = gmCellNumber(b, &vb);
    if (na && nb)
        return va < vb ? -1 : (va > vb ? 1 : 0);
    if (na != nb)
        return na ? -1 : 1;
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Accepts 0 to 255 in plain decimal with outer blanks; a sign or hex mark fails the digit test.
// The value is written only on success.
bool AppListUtils::gmByteFromText(const QString &text, int *value)
{
    const QString t = text.trimmed();
    qint64 v = 0;
    if (!gmIsNumerical(t) || readDigits(t, 10, &v) != Digits::Ok || v > 255)
        return false;
    *value = int(v);
    return true;
}
