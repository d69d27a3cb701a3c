/*
 * Turns raw config bytes into text and sorts single lines, without holding a document itself. A
 * file passes through readConfigFile into decodeConfigBytes; its lines can then be told apart with
 * EntryMatcher and classifyBodyLine, while keyLine, structLine and subKeyLine build the forms
 * classifyBodyLine recognises. Keys and values it returns are views into the caller's line, so
 * that line must outlive them. File kinds and entry words are read from the App settings through
 * pointers, except that EntryMatcher copies its words.
 */
#include "documents/Cs2Text.h"

#include "app/App.h"
#include "platform/FileOpen.h"

#include <QFile>
#include <QStringDecoder>

namespace cs2 {

BodyLine classifyBodyLine(QStringView line)
{
    BodyLine result;
    const qsizetype dd = line.indexOf(u"..");
    const qsizetype eq = line.indexOf(u'=');
    // A ".." after the first "=" belongs to the value: " .name=a..b" has "=" at 6 and ".." at 8,
    // so it stays a Key.
    if (dd >= 0 && (eq < 0 || dd < eq)) {
        if (eq < 0) {
            result.type = BodyLine::SubKeyNoValue;
            result.key = line.mid(dd + 2);
        } else {
            result.type = BodyLine::SubKey;
            // For " ..id=5" dd is 1 and eq is 5, so the key is the 2 characters from 3, "id", and
            // the value is "5".
            result.key = line.mid(dd + 2, eq - dd - 2);
            result.value = line.mid(eq + 1);
        }
        return result;
    }
    const qsizetype dot = line.indexOf(u'.');
    if (dot < 0)
        return result;
    if (eq < 0) {
        result.type = BodyLine::Struct;
        result.key = line.mid(dot + 1);
    } else if (dot < eq) {
        result.type = BodyLine::Key;
        result.key = line.mid(dot + 1, eq - dot - 1);
        result.value = line.mid(eq + 1);
    }
    // A line whose first "=" comes before its first dot, such as "a=1.5", gets here still typed
    // Other.
    return result;
}

namespace {

QString joined(QStringView a, QStringView b, QStringView c = {}, QStringView d = {})
{
    QString s;
    s.reserve(a.size() + b.size() + c.size() + d.size());
    s += a;
    s += b;
    s += c;
    s += d;
    return s;
}

} // namespace

// Nothing is escaped: key "a=b" with value "c" gives " .a=b=c", which reads back as key "a" and
// value "b=c".
QString keyLine(QStringView key, QStringView value)
{
    return joined(u" .", key, u"=", value);
}

QString structLine(QStringView key)
{
    return joined(u" .", key);
}

QString subKeyLine(QStringView key, QStringView value)
{
    return joined(u" ..", key, u"=", value);
}

// The array type fixes the count, so adding or dropping a kind compiles only if kFileKindCount
// changes with it.
FileKindIds fileKindIds()
{
    const App &a = App::get();
    // Built from the list itself, so a name missing from it cannot leave an empty entry.
    return std::to_array<const QString *>(
        {&a.gMetaFileIDAdapter6021, &a.gMetaFileIDFahrstrassen, &a.gMetaFileIDSeiteGleisBild,
         &a.gMetaFileIDGleisBild, &a.gMetaFileIDLokomotive, &a.gMetaFileIDLokliste,
         &a.gMetaFileIDMagnetartikel, &a.gMetaFileIDMobilStationen, &a.gMetaFileIDPendelzug,
         &a.gMetaFileIDPrefs, &a.gMetaFileIDConnect6021, &a.gMetaFileIDCS1,
         &a.gMetaFileIDAutomatik, &a.gMetaFileIDGeraete, &a.gMetaFileIDCVGruppe,
         &a.gMetaFileIDCVImage, &a.gMetaFileIDGeraetVRS, &a.gMetaFileIDmfxCS2});
}

QStringView withoutLeadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    return line.mid(i);
}

std::vector<const QString *> entryWordSettings(const QString &kind)
{
    const App &a = App::get();
    auto is = [&kind](const QString &id) { return sameText(kind, id); };
    // Without this an empty kind would equal the first id setting that is itself empty and get
    // that kind's words.
    if (kind.isEmpty())
        return {};
    if (is(a.gMetaFileIDMagnetartikel))
        return {&a.gMetaEntryMagnetartikel};
    if (is(a.gMetaFileIDLokomotive) || is(a.gMetaFileIDLokliste))
        return {&a.gMetaEntryLokomotive, &a.gMetaEntryLok, &a.gMetaMS2indextag};
    if (is(a.gMetaFileIDPendelzug))
        return {&a.gMetaEntryPendelzug};
    if (is(a.gMetaFileIDGleisBild))
        return {&a.gMetaEntrySeite};
    if (is(a.gMetaFileIDFahrstrassen))
        return {&a.gMetaEntryFahrstrasse};
    if (is(a.gMetaFileIDAdapter6021))
        return {&a.gMetaEntryAdapter};
    if (is(a.gMetaFileIDConnect6021))
        return {&a.gMetaEntryAdapter, &a.gMetaEntryConnect};
    if (is(a.gMetaFileIDCS1))
        return {&a.gMetaEntryAdapter, &a.gMetaEntryCentralstation, &a.gMetaEntryCentralstationen,
                &a.gMetaEntryCS1};
    if (is(a.gMetaFileIDMobilStationen))
        return {&a.gMetaEntryMobilstation};
    if (is(a.gMetaFileIDPrefs))
        return {&a.gMetaEntryPage, &a.gMetaEntryUsedLoks, &a.gMetaEntryLruLoks};
    if (is(a.gMetaFileIDCVGruppe))
        return {&a.gMetaEntryGruppe};
    if (is(a.gMetaFileIDGeraete))
        return {&a.gMetaEntryDevice};
    if (is(a.gMetaFileIDSeiteGleisBild))
        return {&a.gMetaEntryElement};
    if (is(a.gMetaFileIDCVImage))
        return {&a.gMetaEntryBlock};
    if (is(a.gMetaFileIDGeraetVRS))
        return {&a.gMetaEntryGeraet};
    if (is(a.gMetaFileIDmfxCS2))
        return {&a.gMetaEntryStruct, &a.gMetaEntryBlock};
    return {};
}

EntryMatcher::EntryMatcher(const QString &kind)
{
    for (const QString *word : entryWordSettings(kind))
        m_words << *word;
    // It also means words().first(), the last fallback of Cs2Document::entryLineFor, is never an
    // empty line.
    m_words.removeAll(QString()); // an emptied setting must not match every line
}

// Only the beginning is compared, so a longer word that starts with an entry word matches as well.
bool EntryMatcher::matches(QStringView line) const
{
    const QStringView rest = withoutLeadingBlanks(line);
    for (const QString &w : m_words)
        if (startsWithWord(rest, w))
            return true;
    return false;
}

bool isCvGroupRowWord(QStringView word)
{
    const App &a = App::get();
    // The round trip rejects words that change the line kind: "a=b" comes back as Key, ".a" as
    // SubKeyNoValue. The built line needs a name because body.key points into it.
    const QString line = structLine(word);
    const BodyLine body = classifyBodyLine(line);
    return body.type == BodyLine::Struct && body.key == word
           && (startsWithWord(word, a.gMetaEntryCVprg) || startsWithWord(word, a.gMetaEntryCVreg));
}

QStringView headingKey(QStringView heading)
{
    // The blank is part of the mark: "Name (x)" gives "Name", but "Name(x)" is returned whole.
    const qsizetype cut = heading.indexOf(u" (");
    return cut < 0 ? heading : heading.left(cut);
}

namespace {

// Windows-1252 letters of the bytes 0x80..0x9F (undefined bytes keep their Latin-1 code).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCp1252(QString &out, QByteArrayView bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F need the table, 0x80 being its entry 0; every other byte equals its
        // Latin-1 code point.
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
}

bool appendIfUtf8(QString &out, QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding runs on conversion to QString, so hasError() tells something only after this line;
    // keeping the result as auto would test too early. On failure out is left untouched, ready for
    // the fallback.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return false;
    out += text;
    return true;
}

} // namespace

QString decodeConfigBytes(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QString whole;
    if (appendIfUtf8(whole, view))
        return whole;
    // Not UTF-8 throughout: decide line by line, keeping the line ends as they are.
    QString out;
    out.reserve(view.size());
    qsizetype start = 0;
    while (start < view.size()) {
        qsizetype end = start;
        // Splitting at CR and LF bytes cannot cut a UTF-8 letter, since all bytes of a longer
        // sequence are 0x80 or above.
        while (end < view.size() && view.at(end) != '\r' && view.at(end) != '\n')
            ++end;
        const QByteArrayView line = view.sliced(start, end - start);
        if (!appendIfUtf8(out, line))
            appendCp1252(out, line);
        qsizetype next = end;
        // Takes a whole run of line ends, so "\r\n\r\n" passes unchanged. Each round consumes at
        // least one byte, which ends the outer loop.
        while (next < view.size() && (view.at(next) == '\r' || view.at(next) == '\n'))
            out.append(QChar(view.at(next++)));
        start = next;
    }
    return out;
}

// Both text and error may be null; on failure text keeps its old content.
bool readConfigFile(const QString &path, QString *text, QString *error)
{
    QFile file;
    QString reason;
    if (platform::openRegularFile(file, path, &reason) != platform::OpenForReading::Opened) {
        if (error)
            *error = reason;
        return false;
    }
    if (file.size() > kMaxConfigBytes) {
        if (error)
            *error = QStringLiteral("file larger than 16 MiB");
        return false;
    }
    // Asking for one byte above the limit reveals content beyond what size() reported: exactly
    // 16777216 bytes pass, 16777217 are refused.
    const QByteArray bytes = platform::readUpTo(file, kMaxConfigBytes + 1);
    if (bytes.size() > kMaxConfigBytes) {
        if (error)
            *error = QStringLiteral("file larger than 16 MiB");
        return false;
    }
    if (text)
        *text = decodeConfigBytes(bytes);
    return true;
}

// Strips one prefix and the suffixes, then pads: "0x1A2B" becomes "0000001A2B" and its right six
// give "001A2B". Longer input loses its leading digits, empty input gives "000000", and the
// characters are not checked to be hex.
QString ExpandHexToSixDigits(const QString &text)
{
    QStringView s(text);
    if (s.startsWith(u"0x", Qt::CaseInsensitive) || s.startsWith(u"&h", Qt::CaseInsensitive))
        s = s.mid(2);
    else if (s.startsWith(u'x', Qt::CaseInsensitive) || s.startsWith(u'h', Qt::CaseInsensitive))
        s = s.mid(1);
    // "hex" has to go before the single letters, or "1Ahex" would lose just its "x" and keep "he".
    if (s.endsWith(u"hex", Qt::CaseInsensitive))
        s.chop(3);
    if (s.endsWith(u'h', Qt::CaseInsensitive) || s.endsWith(u'x', Qt::CaseInsensitive))
        s.chop(1);
    const QString padded = QStringLiteral("000000") + s.toString();
    return padded.right(6);
}

namespace {

// A pair read as a hex number as far as its digits go: "0A" 10, "1Z" 1, "ZZ" 0.
int pairValue(QStringView pair)
{
    int value = 0;
    for (QChar c : pair) {
        const int d = c.isDigit() ? c.digitValue()
                      : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - u'a' + 10
                                                                      : -1;
        // isDigit() also accepts digits of other scripts, so anything beyond ASCII ends the number
        // here.
        if (d < 0 || c.unicode() > 0x7F)
            break;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

ElementCoordinates elementCoordinatesFromId(const QString &id)
{
    // The result is always six characters long, so all three pairs exist: "0x010203" gives page 1,
    // y 2, x 3.
    const QString h = ExpandHexToSixDigits(id);
    return {pairValue(QStringView(h).mid(0, 2)), pairValue(QStringView(h).mid(2, 2)),
            pairValue(QStringView(h).mid(4, 2))};
}

QString elementIdFromCoordinates(qint64 page, qint64 y, qint64 x)
{
    // Page 1, y 2, x 3 give 66051, written "0x10203" without padding; reading it back restores the
    // zero. A y or x above 255 carries over: page 1, y 0, x 256 reads back as y 1, x 0.
    const qint64 value = page * 65536 + y * 256 + x;
    return QStringLiteral("0x") + QString::number(value, 16);
}

} // namespace cs2
