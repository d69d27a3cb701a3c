// The motor page's codings without widgets: value checks, the write bytes of each kind of row,
// the motor type pop-up rows, the PWM text and the gear byte order.
#include "MfxTestSupport.h"

#include "app/App.h"
#include "mfx/MfxMotorRows.h"

#include <gtest/gtest.h>

namespace {

// ParseValue takes digits only, allows blanks around them, and checks the number against the
// maximum passed in. A refusal is told by the return value and by a message that names that
// maximum.
TEST(MfxMotorRows, ValuesAreCheckedAgainstTheElementSize)
{
    // The refusals are worded in the user's language: English here.
    App::resetForTests().gLanguage = 0;
    // "0300" must give 300: a leading zero does not switch to octal, which would give 192.
    const struct { const char *text; qint64 maximum; qint64 value; } good[] = {
        {"0", 255, 0}, {"255", 255, 255}, {" 7 ", 255, 7}, {"65535", 65535, 65535}, {"0300", 65535, 300},
    };
    for (const auto &c : good) {
        // -1 lies outside every accepted range, so finding it again after a refusal shows that the
        // output was left alone.
        qint64 v = -1;
        EXPECT_TRUE(mfxmotor::ParseValue(QString::fromLatin1(c.text), c.maximum, &v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // These cover signs, fractions, exponents and blank text. The twenty nines do not fit in 64
    // bits and must be refused, not wrapped into a small number that would pass. 65536 is the
    // first value above two bytes.
    const struct { const char *text; qint64 maximum; } bad[] = {
        {"", 255}, {"  ", 255}, {"256", 255}, {"300", 255}, {"-1", 255}, {"12.9", 255}, {"abc", 255},
        {"unknown", 255}, {"1e2", 255}, {"+5", 255}, {"65536", 65535}, {"99999999999999999999", 65535},
    };
    for (const auto &c : bad) {
        qint64 v = -1;
        QString error;
        EXPECT_FALSE(mfxmotor::ParseValue(QString::fromLatin1(c.text), c.maximum, &v, &error)) << c.text;
        EXPECT_EQ(v, -1) << c.text;
        EXPECT_EQ(error, QStringLiteral("Error: enter a whole number from 0 to %1").arg(c.maximum)) << c.text;
    }
}

// WriteHex chooses its source by row: row 20 takes the PWM text, row 24 the two gear fields, and
// the other rows here the plain field. The hex is upper case and padded to the element size, so 5
// becomes 0005 in the two-byte row 28.
TEST(MfxMotorRows, WriteBytesOfEachKindOfRow)
{
    // The refusals are worded in the user's language: English here.
    App::resetForTests().gLanguage = 0;
    // 1000 is 3 * 256 + 232, hence 03E8. In row 24 the field 266 is 010A as a plain number, yet
    // 0A01 is expected: the bytes 10 and 1 go out in the order of their fields.
    const struct { int row; const char *field, *gear0, *gear1, *pwm, *hex; } cases[] = {
        {5, "44", "", "", "", "2C"},
        {0, "255", "", "", "", "FF"},
        {16, "1000", "", "", "", "03E8"},      // EMK-Max, high byte first
        {28, "65535", "", "", "", "FFFF"},
        {28, "5", "", "", "", "0005"},
        {20, "", "", "", "0C35h", "0C35"},     // PWM from its label
        {20, "", "", "", "061Ah", "061A"},
        {24, "266", "10", "1", "", "0A01"},    // gear bytes as they stand
        {22, "63", "", "", "", "3F"},          // the whole brake byte, bits without a box kept
        {23, "55", "", "", "", "37"},
    };
    for (const auto &c : cases) {
        mfxmotor::WriteInput in{QString::fromLatin1(c.field), QString::fromLatin1(c.gear0),
                                QString::fromLatin1(c.gear1), QString::fromLatin1(c.pwm)};
        QString hex, error;
        EXPECT_TRUE(mfxmotor::WriteHex(c.row, in, &hex, &error)) << c.row << " " << c.field;
        EXPECT_EQ(hex, QString::fromLatin1(c.hex)) << c.row << " " << c.field;
    }
    // The row 24 cases fix the order of the checks. Field 300 passes its limit of 65535, so the
    // message about 255 comes from gear byte 300. With "unknown" in both, the 65535 message shows
    // that the field is checked first. The PWM text "06" holds just one of the two bytes and
    // counts as no choice.
    const struct { int row; const char *field, *gear0, *gear1, *pwm, *error; } refused[] = {
        {5, "300", "", "", "", "Error: enter a whole number from 0 to 255"},
        {5, "unknown", "", "", "", "Error: enter a whole number from 0 to 255"},
        {5, "", "", "", "", "Error: enter a whole number from 0 to 255"},
        {16, "65536", "", "", "", "Error: enter a whole number from 0 to 65535"},
        {16, "-1", "", "", "", "Error: enter a whole number from 0 to 65535"},
        {20, "", "", "", "", "Error: choose a PWM frequency first"},
        {20, "", "", "", "06", "Error: choose a PWM frequency first"},
        {24, "300", "1", "300", "", "Error: enter a whole number from 0 to 255"},
        {24, "unknown", "1", "unknown", "", "Error: enter a whole number from 0 to 65535"},
        {24, "70000", "1", "44", "", "Error: enter a whole number from 0 to 65535"},
    };
    for (const auto &c : refused) {
        mfxmotor::WriteInput in{QString::fromLatin1(c.field), QString::fromLatin1(c.gear0),
                                QString::fromLatin1(c.gear1), QString::fromLatin1(c.pwm)};
        QString hex, error;
        EXPECT_FALSE(mfxmotor::WriteHex(c.row, in, &hex, &error)) << c.row << " " << c.field;
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.row << " " << c.field;
        EXPECT_EQ(hex, QString()) << c.row;
    }
}

// Rows and type values run in step only up to 8. After each separator row the values jump, to 19,
// 35 and 51, so neither direction can use one fixed offset.
TEST(MfxMotorRows, MotorTypeRows)
{
    // These are the first and last rows of each block. Row 10 is 19 and row 14 is 23, then row 16
    // starts again at 35.
    const struct { int row; qint64 value; } rows[] = {
        {0, 0}, {8, 8}, {10, 19}, {14, 23}, {16, 35}, {20, 39}, {22, 51}, {26, 55},
    };
    for (const auto &c : rows) {
        EXPECT_EQ(mfxmotor::TypeValueOfRow(c.row), c.value) << c.row;
        EXPECT_EQ(mfxmotor::TypeRowOfValue(c.value), c.row) << c.value;
    }
    // Rows before the first and after the last give the same -1 as a separator.
    for (int separator : {9, 15, 21, -1, 27})
        EXPECT_EQ(mfxmotor::TypeValueOfRow(separator), -1) << separator;
    // The values next to each block's edges, such as 9 and 18 between 8 and 19, must not fall onto
    // a neighbouring row.
    for (qint64 none : {9, 18, 24, 34, 40, 50, 56, -1, 255})
        EXPECT_EQ(mfxmotor::TypeRowOfValue(none), -1) << none;
}

// Byte 1 is the high half and byte 2 the low half, which brings the closing "h". The "h" lets a
// lone half be told apart: "06" is high, "1Ah" is low, so the missing byte can be joined on the
// right side later.
TEST(MfxMotorRows, PwmText)
{
    // Either order of the two bytes gives the same text.
    EXPECT_EQ(mfxmotor::PwmText(QString(), 1, 0x06), QStringLiteral("06"));
    EXPECT_EQ(mfxmotor::PwmText(QStringLiteral("06"), 2, 0x1A), QStringLiteral("061Ah"));
    EXPECT_EQ(mfxmotor::PwmText(QString(), 2, 0x1A), QStringLiteral("1Ah"));
    EXPECT_EQ(mfxmotor::PwmText(QStringLiteral("1Ah"), 1, 0x06), QStringLiteral("061Ah"));
    // A new read over an old text replaces both halves.
    EXPECT_EQ(mfxmotor::PwmText(mfxmotor::PwmText(QStringLiteral("0C35h"), 1, 0x06), 2, 0x1A), QStringLiteral("061Ah"));

    // There are two pairs of frequencies for the same two buttons. 061A and 07A1 both select
    // button 0, and the fast flag tells them apart. Other texts select no button, given as -1.
    const struct { const char *text; int button; bool fast; } known[] = {
        {"061Ah", 0, false}, {"0C35h", 1, false}, {"07A1h", 0, true}, {"0F42h", 1, true},
        {"0005h", -1, false}, {"", -1, false},
    };
    for (const auto &c : known) {
        EXPECT_EQ(mfxmotor::PwmButton(QString::fromLatin1(c.text)), c.button) << c.text;
        EXPECT_EQ(mfxmotor::PwmIsFastPair(QString::fromLatin1(c.text)), c.fast) << c.text;
    }
    // A click changes the button but stays within the pair of the old text: 07A1h leads to 0F42h,
    // not to 0C35h. With no old text the slow pair is used.
    EXPECT_EQ(mfxmotor::PwmClicked(QStringLiteral("07A1h"), 1), QStringLiteral("0F42h"));
    EXPECT_EQ(mfxmotor::PwmClicked(QStringLiteral("061Ah"), 1), QStringLiteral("0C35h"));
    EXPECT_EQ(mfxmotor::PwmClicked(QString(), 0), QStringLiteral("061Ah"));
    EXPECT_EQ(mfxmotor::PwmClicked(QStringLiteral("0F42h"), 0), QStringLiteral("07A1h"));
}

TEST(MfxMotorRows, GearByteOrderAndSeconds)
{
    // With true the first byte is the low one: 10 + 1 * 256 = 266. With false it is the high one:
    // 10 * 256 + 1 = 2561.
    EXPECT_EQ(mfxmotor::GearValue(10, 1, true), 266);
    EXPECT_EQ(mfxmotor::GearValue(10, 1, false), 2561);
    EXPECT_EQ(mfxmotor::GearValue(120, 0, true), 120);
    EXPECT_EQ(mfxmotor::GearValue(1, 44, false), 300);
    qint64 b0 = -1, b1 = -1;
    // GearBytes must undo GearValue under the same flag, otherwise an edited total would fill the
    // two byte fields the wrong way round.
    mfxmotor::GearBytes(266, true, &b0, &b1);
    EXPECT_EQ(b0, 10);
    EXPECT_EQ(b1, 1);
    mfxmotor::GearBytes(300, false, &b0, &b1);
    EXPECT_EQ(b0, 1);
    EXPECT_EQ(b1, 44);

    // One unit is a quarter second, so 10 gives 2.50. Below one second the text has no zero before
    // the point.
    EXPECT_EQ(mfxmotor::SecondsText(10), QStringLiteral("2.50 sec."));
    EXPECT_EQ(mfxmotor::SecondsText(255), QStringLiteral("63.75 sec."));
    EXPECT_EQ(mfxmotor::SecondsText(1), QStringLiteral(".25 sec."));
    EXPECT_EQ(mfxmotor::SecondsText(0), QStringLiteral(".00 sec."));
}

} // namespace
