/*
 * Checks the text and number conversions of AppListUtils, and the tick conversion of platform,
 * against tables of inputs and expected results. Most tests loop over a local array of cases and
 * print the input on a mismatch, so a bad row is named and the remaining rows still run. The tests
 * keep no state between them and need no order. The last two belong together: one fixes the order
 * of chosen cell pairs, the other checks on random cells that the same comparison is consistent
 * enough to sort with.
 */
#include "app/AppListUtils.h"
#include "platform/Ticks.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <limits>

using U = AppListUtils;

// HexToInt has no way to report a failure: text without hex digits gives 0 and too large a value
// gives the largest qint64, while gmTryHexToInt returns false for such input. A marker may stand
// in front or behind, in upper or lower case, so "hex1F" and "1FHEX" both leave "1F", which is 1 *
// 16 + 15 = 31.
TEST(Conversions, HexToIntRemovesOneMarkerAndReadsTheDigits)
{
    const struct { const char *text; qint64 value; } cases[] = {
        {"0x1F", 31}, {"1Fh", 31}, {"1FHEX", 31}, {"1F&xh", 31}, {"1Fxh", 31}, {"hex1F", 31},
        {"&h1F", 31}, {"XH1F", 31}, {"hx1F", 31}, {"h1F", 31}, {"1F", 31}, {"ff", 255},
        {"", 0}, {"H", 0}, {"HEX", 0},
        // "0x" alone is no prefix: the whole text is read, and it holds the digit 0.
        {"0x", 0},
        // Only one marker goes: "0x1Fh" leaves "1Fh", read up to the "h".
        {"0x1Fh", 31},
        {"7FFFFFFFFFFFFFFF", std::numeric_limits<qint64>::max()},
        // Beyond 64 bits saturates instead of wrapping to a small or negative number.
        {"8000000000000000", std::numeric_limits<qint64>::max()},
        {"123456789ABCDEF0123", std::numeric_limits<qint64>::max()},
        {"zz", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(U::HexToInt(QString::fromLatin1(c.text)), c.value) << c.text;

    qint64 v = -1;
    // Eighteen hex digits do not fit in 64 bits, which hold sixteen, so the read fails here where
    // HexToInt saturates.
    EXPECT_FALSE(U::gmTryHexToInt(QStringLiteral("1234567890ABCDEF01"), &v));
    // A marker without digits is a failure, although HexToInt turns "H" into 0.
    EXPECT_FALSE(U::gmTryHexToInt(QStringLiteral("h"), &v));
    EXPECT_TRUE(U::gmTryHexToInt(QStringLiteral("0xff"), &v));
    EXPECT_EQ(v, 255);
}

TEST(Conversions, BinToIntAndFormatting)
{
    // A marker at either end gives the same number as the bare digits: "&b11" leaves "11", which
    // is 1 * 2 + 1 = 3. Empty text and a marker without digits read as 0.
    const struct { const char *text; qint64 value; } bins[] = {
        {"0b1011", 11}, {"1011b", 11}, {"bin1011", 11}, {"1011", 11}, {"&b11", 3}, {"", 0},
        {"1011bin", 11}, {"0b", 0},
    };
    for (const auto &c : bins)
        EXPECT_EQ(U::BinToInt(QString::fromLatin1(c.text)), c.value) << c.text;

    // The width is a minimum filled up with zeros, not a cut: 255 at width 1 still gives "FF". It
    // counts hex digits for HexFormat and bits for BinFormat, so 5 at width 8 gives eight
    // characters in both. A negative value shows its 64-bit two's complement: -1 becomes 16 times
    // "F" and 64 times "1".
    const struct { qint64 value, width; const char *hex, *bin; } formats[] = {
        {255, 1, "FF", "11111111"}, {10, 4, "000A", "1010"}, {0, 2, "00", "00"},
        {5, 8, "00000005", "00000101"}, {-1, 2, "FFFFFFFFFFFFFFFF",
         "1111111111111111111111111111111111111111111111111111111111111111"},
    };
    for (const auto &c : formats) {
        EXPECT_EQ(U::HexFormat(c.value, c.width), QString::fromLatin1(c.hex)) << c.value;
        EXPECT_EQ(U::BinFormat(c.value, c.width), QString::fromLatin1(c.bin)) << c.value;
    }
}

TEST(Conversions, CharacterTests)
{
    // gmIsNumerical takes digits only, so a sign, a point, a blank or empty text fails.
    // gmIsHexNumerical takes bare hex digits, while gmIsHexCoded wants one marker with digits
    // beside it, so no row is true for both. gmIsHexCoded is narrower than HexToInt: it rejects
    // "&H1F" and "0x1Fh", which HexToInt can read.
    const struct { const char *text; bool numerical, hexNumerical, hexCoded; } cases[] = {
        {"", false, false, false},     {"123", true, true, false},   {"-5", false, false, false},
        {"1.5", false, false, false},  {"1 2", false, false, false}, {"1F", false, true, false},
        {"&H1F", false, false, false}, {"0x1f", false, false, true}, {"1fh", false, false, true},
        {"1fhex", false, false, true}, {"0x1Fh", false, false, false}, {"h", false, false, false},
        {"0x", false, false, false}, {"Ah", false, false, true},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(U::gmIsNumerical(t), c.numerical) << c.text;
        EXPECT_EQ(U::gmIsHexNumerical(t), c.hexNumerical) << c.text;
        EXPECT_EQ(U::gmIsHexCoded(t), c.hexCoded) << c.text;
    }
}

TEST(Conversions, StringToAddress)
{
    // The protocol word adds a base to the number: 49152 (0xC000) for DCC, 16384 (0x4000) for mfx,
    // 2048 (0x800) for SX and nothing for MM, so "DCC 3" gives 49152 + 3 = 49155. The word may
    // stand before or after the number, but glued behind a digit it is ignored: "12DCC" is 12. The
    // last row fits in 64 bits by itself and would overflow once the DCC base is added. -1 stands
    // for no address.
    const struct { const char *text; qint64 address; } cases[] = {
        {"DCC 3", 49155}, {"mfx 0x10", 16400}, {"SX 12", 2060}, {"MM 80", 80}, {"12", 12},
        {"4000h", 16384}, {"abc", -1}, {"", -1}, {"   ", -1}, {"DCC", -1}, {"DCC ", -1},
        {"12.7", 12}, {"3 dcc", 49155}, {"dcc3", 49155}, {"  MM 5 ", 5},
        // A protocol word inside a number is part of the number.
        {"0xDCC1", 0xDCC1}, {"12DCC", 12}, {"0x1MM", 1},
        // The minus sign is kept: a negative number is no address.
        {"-5", -1}, {"DCC -5", -1},
        // Refused rather than saturated or wrapped.
        {"99999999999999999999", -1}, {"0xFFFFFFFFFFFFFFFFFF", -1}, {"xyzh", -1},
        {"DCC 7FFFFFFFFFFFFFFFh", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(U::StringToAddress(QString::fromLatin1(c.text), 61), c.address) << c.text;
}

TEST(Conversions, TextBytesAndDates)
{
    EXPECT_EQ(U::RemoveAllFields(QStringLiteral("A B  C"), QStringLiteral(" ")), "ABC");
    // The search ignores case, so "dcc" takes out "DCC"; an empty search text, as in the next
    // check, removes nothing.
    EXPECT_EQ(U::RemoveAllFields(QStringLiteral("xDCCyDCC"), QStringLiteral("dcc")), "xy");
    EXPECT_EQ(U::RemoveAllFields(QStringLiteral("abc"), QString()), "abc");

    // The second value is the exact number of bytes in the result: shorter text is filled up with
    // 00 and longer text is cut between characters. "€" needs three bytes, so with room for two
    // nothing of it is written and both bytes stay 00.
    const struct { QString text; qint64 n; const char *hex; } hexed[] = {
        {QStringLiteral("AB"), 4, "41420000"},
        {QStringLiteral("AB"), 0, ""},
        {QStringLiteral("ABC"), 2, "4142"},
        // "ä" is two bytes: it does not fit in the last byte, so it is left out whole.
        {QString::fromUtf8("Aä"), 2, "4100"},
        {QString::fromUtf8("Aä"), 3, "41C3A4"},
        {QString::fromUtf8("€"), 2, "0000"},
        {QString::fromUtf8("a€b"), 5, "61E282AC62"},
    };
    for (const auto &c : hexed)
        EXPECT_EQ(U::gmText2UTF8Hexed(c.text, c.n), QString::fromLatin1(c.hex)) << c.hex;

    // Positions count from 1 and bytes are overwritten, not inserted. A position past the end
    // fills the gap with zero bytes, so "AB" with "x" at 4 becomes four bytes. The expected arrays
    // state their length because a plain C string would end at the first zero byte.
    EXPECT_EQ(U::gmSetMidB(QByteArray(), 3, "x"), QByteArray("\0\0x", 3));
    EXPECT_EQ(U::gmSetMidB("ABC", 1, "xy"), "xyBC");
    EXPECT_EQ(U::gmSetMidB("ABC", 2, "x"), "AxC");
    EXPECT_EQ(U::gmSetMidB("AB", 4, "x"), QByteArray("AB\0x", 4));
    EXPECT_EQ(U::gmSetMidB(QByteArray(), 1, "x"), "x");
    // A position this far out leaves the bytes unchanged instead of filling a gap of about a
    // terabyte. The cast makes the shift a 64-bit one; shifting a 32-bit int by 40 is undefined.
    EXPECT_EQ(U::gmSetMidB("ABC", qint64(1) << 40, "x"), "ABC");

    // 1900 and 2000 cover the century rule: a year divisible by 100 is a leap year only if 400
    // divides it too.
    const struct { qint64 year; bool leap; } years[] = {
        {2000, true}, {1900, false}, {2024, true}, {2023, false}};
    for (const auto &c : years)
        EXPECT_EQ(U::gmIsLeapYear(c.year), c.leap) << c.year;
}

TEST(Conversions, ByteCellsAcceptOnlyZeroTo255)
{
    // Blanks around the digits are ignored and leading zeros do not mean octal: "0010" is 10.
    // Fractions, hex text and numbers outside the range are refused, not rounded or clamped.
    const struct { const char *text; bool ok; int value; } cases[] = {
        {"0", true, 0},    {"255", true, 255}, {" 17 ", true, 17}, {"0010", true, 10},
        {"256", false, 0}, {"300", false, 0},  {"-1", false, 0},   {"", false, 0},
        {"1.5", false, 0}, {"0x10", false, 0}, {"abc", false, 0},  {"99999999999999999999", false, 0},
    };
    for (const auto &c : cases) {
        // -7 is no byte value, so a call that reports success without storing anything is caught
        // below. After a refusal v is not looked at, so the test settles nothing about its content
        // then.
        int v = -7;
        EXPECT_EQ(U::gmByteFromText(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Conversions, WaitLengthInTicks)
{
    // The rows fit a tick of 16.6 ms with the fraction dropped towards zero: 5000 / 16.6 = 301.2
    // gives 301, where an even 60 ticks a second would give 300. Likewise -100 gives -6.02 and so
    // -6, not -7.
    const struct { qint64 ms, ticks; } cases[] = {
        {16, 0}, {17, 1}, {100, 6}, {150, 9}, {500, 30}, {1000, 60}, {2000, 120},
        {5000, 301}, {60000, 3614}, {-100, -6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::msToTicks(c.ms), c.ticks) << c.ms;
}

TEST(Conversions, CellOrderSortsNumbersBeforeTexts)
{
    // Hex-coded cells compare by value, so "10" equals "0x0A", but a bare "A" has no marker and
    // counts as text. An empty cell also counts as text and follows "0". Texts compare without
    // regard to case.
    const struct { const char *a, *b; int order; } cases[] = {
        {"9", "10", -1}, {"10", "0x0A", 0}, {"0x1F", "30", 1}, {"10", "A", -1},
        {"apple", "Banana", -1}, {"ABC", "abc", 0}, {"1.5", "-3", 1}, {"", "0", 1},
        {"Ah", "11", -1}, // "Ah" is hex 10
        // Too large for 64 bits: sorts as text, after every number.
        {"99999999999999999999", "5", 1},
    };
    for (const auto &c : cases) {
        const QString a = QString::fromLatin1(c.a);
        const QString b = QString::fromLatin1(c.b);
        EXPECT_EQ(U::gmCompareCells(a, b), c.order) << c.a << " " << c.b;
        // The swapped call must give the exact opposite, so the comparison has to return -1, 0 or
        // 1 and not just any number of the right sign.
        EXPECT_EQ(U::gmCompareCells(b, a), -c.order) << c.b << " " << c.a;
    }
}

// A sort needs this order to be free of loops. If mixed pairs were compared as text, "10" < "5z" <
// "9" would hold while 9 < 10 as numbers, which is a loop. The fixed seed gives the same cells on
// each run, so a failure can be repeated.
TEST(Conversions, CellOrderIsAStrictWeakOrderOnRandomCells)
{
    // Cells of every kind the lists hold: decimal, hex-coded in all forms, negative and
    // fractional numbers, overflowing digits, texts in mixed case, blanks and empty cells.
    QRandomGenerator rng(20240611);
    const QStringList pieces = {QStringLiteral("0x"), QStringLiteral("h"), QStringLiteral("hex"),
                                QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("-"),
                                QStringLiteral("."), QStringLiteral(" "), QStringLiteral("ä"),
                                QStringLiteral("F"), QStringLiteral("x")};
    QStringList cells;
    for (int i = 0; i < 100; ++i) {
        QString cell;
        // Zero to five pieces are joined, so a cell may stay empty.
        const int length = int(rng.bounded(6));
        for (int k = 0; k < length; ++k) {
            if (rng.bounded(2) == 0)
                cell += QString::number(rng.bounded(100));
            else
                cell += pieces.at(int(rng.bounded(pieces.size())));
        }
        // About one cell in twenty becomes 22 digits, too many for 64 bits, which must sort as
        // text.
        if (rng.bounded(20) == 0)
            cell = QStringLiteral("1234567890123456789012");
        cells.append(cell);
    }
    const auto less = [](const QString &a, const QString &b) { return U::gmCompareCells(a, b) < 0; };
    // Neither cell sorts before the other; this also holds for different spellings such as "10"
    // and "0x0A".
    const auto equiv = [&](const QString &a, const QString &b) { return !less(a, b) && !less(b, a); };
    for (const QString &a : cells) {
        // The loops visit 100 * 100 * 100 triples, so ASSERT ends the test at the first broken
        // rule instead of flooding the output.
        ASSERT_FALSE(less(a, a)) << a.toStdString();
        for (const QString &b : cells) {
            ASSERT_FALSE(less(a, b) && less(b, a)) << a.toStdString() << " | " << b.toStdString();
            for (const QString &c : cells) {
                if (less(a, b) && less(b, c)) {
                    ASSERT_TRUE(less(a, c)) << a.toStdString() << " | " << b.toStdString();
                }
                // Equivalence has to carry over as well, or the groups of equal cells that a sort
                // relies on would overlap.
                if (equiv(a, b) && equiv(b, c)) {
                    ASSERT_TRUE(equiv(a, c)) << a.toStdString() << " | " << c.toStdString();
                }
            }
        }
    }
}
