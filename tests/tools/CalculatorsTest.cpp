// The arithmetic of the small calculators: the sender hash and its forms, hex/decimal, CV 29
// bits and the DCC long address, with the numbers read from the start of a text.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "can/CANMaster13.h"
#include "tools/CV29.h"
#include "tools/CVlongCalc.h"
#include "tools/CalcNumbers.h"
#include "tools/CanHash.h"
#include "tools/Hexer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Checks the calculators through their plain functions, without opening a window, mostly with
// tables of typed text and expected result. Most of them read their input by the same habit: a
// number at the start counts, the rest is dropped, and text without a number is 0. The hash tests
// also go through App, whose device, protocol and port settings choose the link whose frame
// builder works out or takes over the hash. Because App is shared by the whole process, the
// fixture resets it before and after each test. Link objects must be reserved before their
// builders can be used.
class Calculators : public ::testing::Test
{
protected:
    // Resetting on both sides keeps link objects and settings from leaking in from an earlier test
    // or out to a later one.
    void SetUp() override { App::resetForTests(); }
    void TearDown() override { App::resetForTests(); }
};

// Takes int because values above 0x7F, such as 0xFF, would be a narrowing error in a braced list
// of signed char.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (const int v : list)
        b += char(v);
    return b;
}

} // namespace

TEST_F(Calculators, LeadingNumbersAreReadTruncatedAndKeptWithinRange)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    struct Case
    {
        QString text;
        qint64 value;
        bool beyond;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that does
    // not fit, so "1e3" gives 1 and ".5" gives 0. The sign may stand before the &h prefix.
    // Fractions are cut towards zero, -5.9 to -5. The text of the smallest value counts as beyond
    // the range although its value is exact, whereas the largest value is still within it.
    const Case cases[] = {
        {u""_s, 0, false},
        {u"abc"_s, 0, false},
        {u"   42xyz"_s, 42, false},
        {u"+7"_s, 7, false},
        {u"-5.9"_s, -5, false},
        {u"5.9"_s, 5, false},
        {u".5"_s, 0, false},
        {u"1e3"_s, 1, false},
        {u"&hFF"_s, 255, false},
        {u"-&H10"_s, -16, false},
        {u"9223372036854775807"_s, max, false},
        {u"9223372036854775808"_s, max, true},
        {u"-9223372036854775808"_s, min, true},
        {u"99999999999999999999999"_s, max, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CalcNumbers::LeadingInteger n = CalcNumbers::ReadLeadingInteger(c.text);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.beyondRange, c.beyond);
    }
}

TEST_F(Calculators, UIDAndHashFormsRoundTrip)
{
    using CanHash::HashForm;
    using CanHash::UIDForm;
    const QByteArray uid = bytes({0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(CanHash::UIDText(uid, UIDForm::Hex), u"0x12345678"_s);
    EXPECT_EQ(CanHash::UIDText(uid, UIDForm::LongInt), u"305419896"_s);
    // The decimal form is unsigned: four FF bytes give 4294967295 and not -1.
    EXPECT_EQ(CanHash::UIDText(bytes({0xFF, 0xFF, 0xFF, 0xFF}), UIDForm::LongInt), u"4294967295"_s);
    EXPECT_EQ(CanHash::UIDText(QByteArray(4, '\0'), UIDForm::Hex), u"0x00000000"_s);
    for (const UIDForm form : {UIDForm::Hex, UIDForm::LongInt, UIDForm::Ascii})
        EXPECT_EQ(CanHash::UIDFromText(CanHash::UIDText(uid, form), form), uid);
    // Zero and high bytes survive the ASCII form too.
    const QByteArray odd = bytes({0x00, 0x7F, 0xE9, 0x1F});
    EXPECT_EQ(CanHash::UIDFromText(CanHash::UIDText(odd, UIDForm::Ascii), UIDForm::Ascii), odd);
    // Typed text beyond Latin-1 counts by its UTF-8 bytes.
    EXPECT_EQ(CanHash::UIDFromText(u"€"_s, UIDForm::Ascii), QByteArray("\xE2\x82\xAC"));

    // Numbers are cut to their low 32 bits; text without a number reads as the UID 0.
    struct Read
    {
        QString text;
        UIDForm form;
        QByteArray uid;
    };
    // Of 0x1122334455 the leading 11 is dropped, 4294967296 is 2^32 and leaves 0, and -1 becomes
    // four FF bytes.
    const Read reads[] = {
        {u"0x1122334455"_s, UIDForm::Hex, bytes({0x22, 0x33, 0x44, 0x55})},
        {u"&h12345678"_s, UIDForm::Hex, uid},
        {u"4294967296"_s, UIDForm::LongInt, bytes({0, 0, 0, 0})},
        {u"-1"_s, UIDForm::LongInt, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {u"nonsense"_s, UIDForm::LongInt, bytes({0, 0, 0, 0})},
        {u"xyz"_s, UIDForm::Hex, bytes({0, 0, 0, 0})},
    };
    for (const Read &r : reads)
        EXPECT_EQ(CanHash::UIDFromText(r.text, r.form), r.uid) << r.text.toStdString();

    struct Hash
    {
        HashForm form;
        QString text;
    };
    // One value in four forms: 0x4F44 is 20292, and its bytes 4F and 44 are the letters O and D.
    const Hash hashes[] = {
        {HashForm::Hex, u"0x4F44"_s},
        {HashForm::Binary, u"0b0100111101000100"_s},
        {HashForm::Integer, u"20292"_s},
        {HashForm::Ascii, u"OD"_s},
    };
    for (const Hash &h : hashes) {
        EXPECT_EQ(CanHash::HashText(0x4F44, h.form), h.text);
        EXPECT_EQ(CanHash::HashFromText(h.text, h.form), 0x4F44);
    }
    // The text side does not cut to 16 bits: a larger value is shown with all its digits, while a
    // smaller one is filled to four, as 0x0300 below.
    EXPECT_EQ(CanHash::HashText(0x12345, HashForm::Hex), u"0x12345"_s);
    EXPECT_EQ(CanHash::HashFromText(u"AB"_s, HashForm::Ascii), 0x4142);
    // A single character fills the high byte, so "A" is 0x4100 and not 0x0041.
    EXPECT_EQ(CanHash::HashFromText(u"A"_s, HashForm::Ascii), 0x4100);
    EXPECT_EQ(CanHash::HashFromText(u""_s, HashForm::Hex), 0);
    EXPECT_EQ(CanHash::ActiveHashText(0x12345), u"CS2-Hash = 0x12345"_s);
    EXPECT_EQ(CanHash::ActiveHashText(0x300), u"CS2-Hash = 0x0300"_s);
}

TEST_F(Calculators, TheHashComesFromTheBuilderOfTheChosenLink)
{
    App &app = App::get();
    const QByteArray uid = bytes({0x12, 0x34, 0x56, 0x78});
    // No link object yet: the marker hash for the central and the serial interface, 0 otherwise.
    app.gDevice = 13;
    app.gEthernetProtocol = 1;
    EXPECT_EQ(CanHash::HashForUID(uid), 0x0300);
    app.gDevice = 9;
    app.gComPort = 0;
    EXPECT_EQ(CanHash::HashForUID(uid), 0x0300);
    // A device kind that is neither of the two above gives 0 and not the marker hash.
    app.gDevice = 5;
    EXPECT_EQ(CanHash::HashForUID(uid), 0);

    // The builders belong to the link objects, so these must exist before the table below can
    // expect a computed hash.
    app.ReserveBroadcastSocketsInRAM();
    app.ReserveEthernetTCPSocketsInRAM();
    app.ReserveSerialDeviceInRAM();
    struct Case
    {
        qint64 device, protocol, comPort, hash;
    };
    // Device 13 looks at the protocol: 0 and 1 lead to a builder, 2 to none and so to the marker
    // hash. Device 9 ignores the protocol and needs a port, with -1 meaning none. Device 3 gives 0
    // even with everything reserved.
    const Case cases[] = {
        {13, 1, -1, 0x4F44}, {13, 0, -1, 0x4F44}, {13, 2, -1, 0x0300}, {9, 1, 0, 0x4F44},
        {9, 1, -1, 0x0300},  {3, 1, 0, 0},
    };
    for (const Case &c : cases) {
        app.gDevice = c.device;
        app.gEthernetProtocol = c.protocol;
        app.gComPort = c.comPort;
        EXPECT_EQ(CanHash::HashForUID(uid), c.hash) << c.device << " " << c.protocol << " " << c.comPort;
    }
    app.gDevice = 13;
    app.gEthernetProtocol = 1;
    // A UID of zeros adds nothing, so just the marker hash remains.
    EXPECT_EQ(CanHash::HashForUID(QByteArray(4, '\0')), 0x0300);
    // A short ASCII UID counts its missing bytes as 0.
    EXPECT_EQ(CanHash::HashForUID(bytes({0x12, 0x34})), CanHash::HashForUID(bytes({0x12, 0x34, 0, 0})));
}

TEST_F(Calculators, PuttingAHashIntoUseReachesOnlyTheChosenNetworkBuilders)
{
    App &app = App::get();
    app.gBroadcastCS2Hash = 0x0300;
    // Without link objects nothing happens and the stored hash is what the calculator opens with.
    app.gEthernetProtocol = 1;
    CanHash::PutHashIntoUse(0x4142);
    // With no builder to ask, the stored gBroadcastCS2Hash is returned. The value just put into
    // use went nowhere.
    EXPECT_EQ(CanHash::OpeningHash(), 0x0300);

    app.ReserveBroadcastSocketsInRAM();
    app.ReserveEthernetTCPSocketsInRAM();
    app.ReserveSerialDeviceInRAM();
    // Four separate builders, each with its own hash. The references may be taken only after the
    // reservations above, which create the objects behind them.
    CANMaster13 &out = *app.gBroadcastOutDevice->myCAN;
    CANMaster13 &in = *app.gBroadcastInDevice->myCAN;
    CANMaster13 &tcp = *app.gEthernetDevice->myCAN;
    CANMaster13 &serial = *app.gSerialDevice->myCAN;

    app.gDevice = 9; // the device kind plays no part
    // Protocol 1 sets both broadcast directions, and the builder keeps just the low 16 bits:
    // 0x12345 becomes 0x2345. The TCP and serial builders keep their 0x0300.
    CanHash::PutHashIntoUse(0x12345);
    EXPECT_EQ(out.GetMyHash(), 0x2345);
    EXPECT_EQ(in.GetMyHash(), 0x2345);
    EXPECT_EQ(tcp.GetMyHash(), 0x0300);
    EXPECT_EQ(serial.GetMyHash(), 0x0300);
    EXPECT_EQ(CanHash::OpeningHash(), 0x2345);
    // The sending link's hash is the one shown when the two differ.
    in.SetMyHash(0x1111);
    EXPECT_EQ(CanHash::OpeningHash(), 0x2345);

    // Protocol 0 selects the TCP builder. The broadcast pair keeps what it was given before, so
    // switching protocols does not carry a hash across.
    app.gEthernetProtocol = 0;
    CanHash::PutHashIntoUse(0x1234); // used as typed, marker bits not forced
    EXPECT_EQ(tcp.GetMyHash(), 0x1234);
    EXPECT_EQ(out.GetMyHash(), 0x2345);
    EXPECT_EQ(CanHash::OpeningHash(), 0x1234);

    // This protocol selects no builder: nothing is written, and the opening hash falls back to the
    // stored one.
    app.gEthernetProtocol = -1;
    CanHash::PutHashIntoUse(0x7777);
    EXPECT_EQ(tcp.GetMyHash(), 0x1234);
    EXPECT_EQ(out.GetMyHash(), 0x2345);
    EXPECT_EQ(CanHash::OpeningHash(), 0x0300);
    EXPECT_EQ(serial.GetMyHash(), 0x0300);
    // PutHashIntoUse changes builders only and leaves the stored setting alone, which is why the
    // fallback above is still 0x0300.
    EXPECT_EQ(app.gBroadcastCS2Hash, 0x0300);
}

TEST_F(Calculators, HexAndDecimalConvertEitherWay)
{
    // The marker may be a prefix or a suffix and its case does not matter.
    for (const QString &hex : {u"FF"_s, u"0xFF"_s, u"0XFF"_s, u"&hFF"_s, u"FFh"_s, u"FFhex"_s, u"HEXFF"_s, u"ff"_s})
        EXPECT_EQ(Hexer::DecimalFromHex(hex), u"255"_s) << hex.toStdString();
    EXPECT_EQ(Hexer::DecimalFromHex(u""_s), u"0"_s);
    // A prefix without digits reads as 0, like the empty text.
    EXPECT_EQ(Hexer::DecimalFromHex(u"0x"_s), u"0"_s);
    EXPECT_EQ(Hexer::DecimalFromHex(u"zz"_s), u"0"_s);

    struct Case
    {
        QString decimal, hex;
    };
    // The fraction of 4096.75 is cut before converting. A negative number appears as its 64-bit
    // two's complement, so -1 has sixteen F digits, and a number too large for 64 bits is held at
    // the largest value instead of wrapping.
    const Case cases[] = {
        {u"255"_s, u"0xFF"_s},
        {u"0"_s, u"0x0"_s},
        {u""_s, u"0x0"_s},
        {u"no number"_s, u"0x0"_s},
        {u"4096.75"_s, u"0x1000"_s},
        {u"-1"_s, u"0xFFFFFFFFFFFFFFFF"_s},
        {u"9223372036854775807"_s, u"0x7FFFFFFFFFFFFFFF"_s},
        {u"123456789012345678901"_s, u"0x7FFFFFFFFFFFFFFF"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Hexer::HexFromDecimal(c.decimal), c.hex) << c.decimal.toStdString();
    // What the decimal side writes reads back to the same number.
    for (const qint64 v : {qint64(0), qint64(1), qint64(4660), qint64(1) << 40, std::numeric_limits<qint64>::max()})
        EXPECT_EQ(Hexer::DecimalFromHex(Hexer::HexFromDecimal(QString::number(v))), QString::number(v));

    EXPECT_EQ(Hexer::Texts::For(0).calculateDec, u"Calculate Dec"_s);
    EXPECT_EQ(Hexer::Texts::For(4).calculateHex, u"Hex berekenen"_s);
    EXPECT_EQ(Hexer::Texts::For(5).calculateDec, u"Ber"_s + Sonderzeichen::ckae + u"kna Dec"_s);
    EXPECT_EQ(Hexer::Texts::For(11).calculateHex, u"Hex を計算しなさい"_s);
    // Code 10 has no texts of its own here and gets the English ones.
    EXPECT_EQ(Hexer::Texts::For(10).calculateHex, u"Calculate Hex"_s);
}

TEST_F(Calculators, CV29BitsFollowTheValueByItsMagnitude)
{
    struct Case
    {
        QString text;
        int bits; // bits 0 to 5 the radio buttons should show
    };
    // Bits 6 and 7 are not shown, so 64 and 128 give 0 and 255 gives 63. For a negative number the
    // magnitude counts: -5 shows bits 0 and 2, where its two's complement would show 59. A number
    // beyond the 64-bit range shows no bits, although the largest value itself shows all six.
    const Case cases[] = {
        {u"37"_s, 37},  {u"255"_s, 63}, {u"64"_s, 0},  {u"128"_s, 0},  {u"5.9"_s, 5},
        {u"-5.9"_s, 5}, {u"-5"_s, 5},   {u""_s, 0},    {u"abc"_s, 0}, {u"9223372036854775808"_s, 0},
        {u"-9223372036854775808"_s, 0}, {u"9223372036854775807"_s, 63},
    };
    for (const Case &c : cases) {
        const qint64 v = CV29::ValueFromText(c.text);
        // Collects the single bits into one number, so each row compares with a single value.
        int shown = 0;
        for (int bit = 0; bit < 6; ++bit)
            shown |= CV29::BitIsSet(v, bit) ? 1 << bit : 0;
        EXPECT_EQ(shown, c.bits) << c.text.toStdString();
    }
    // The array starts with the lowest bit: 1 + 4 + 32 = 37.
    const bool bits37[6] = {true, false, true, false, false, true};
    EXPECT_EQ(CV29::ValueFromBits(bits37), 37);
    const bool none[6] = {};
    EXPECT_EQ(CV29::ValueFromBits(none), 0);
}

TEST_F(Calculators, CV29TextsPerLanguage)
{
    const CV29::Texts german = CV29::Texts::For(2);
    EXPECT_EQ(german.note, u"(Bit 6 reserviert; Bit 7 muss auf 0 gesetzt sein f"_s + Sonderzeichen::ckue + u"r Lok-Decoder)"_s);
    EXPECT_EQ(german.radioButtons[1], u"vertauscht"_s);
    EXPECT_EQ(CV29::Texts::For(1).groupBoxes[1], u"Bit 1: "_s + Sonderzeichen::ckea + u"tapes de vitesse"_s);
    // Holds together with the line before only because ckea is a plain e in this text.
    EXPECT_EQ(CV29::Texts::For(1).groupBoxes[1], u"Bit 1: etapes de vitesse"_s);
    EXPECT_TRUE(CV29::Texts::For(11).groupBoxes[0].startsWith(u"ビット 0: "_s));
    // Codes without a block of their own must end up with the English texts, so an unexpected
    // language setting does not leave blank captions.
    for (const qint64 code : {qint64(0), qint64(10), qint64(12), qint64(-1)}) {
        const CV29::Texts t = CV29::Texts::For(code);
        EXPECT_EQ(t.groupBoxes[0], u"Bit 0: direction of loco movement"_s) << code;
        EXPECT_EQ(t.radioButtons[9], u"use CV #67 - #96"_s) << code;
        EXPECT_EQ(t.live, u"Live"_s) << code;
    }
    // Every block fills every item.
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        const CV29::Texts t = CV29::Texts::For(code);
        for (const QString &s : t.groupBoxes)
            EXPECT_FALSE(s.isEmpty()) << code;
        for (const QString &s : t.radioButtons)
            EXPECT_FALSE(s.isEmpty()) << code;
        EXPECT_FALSE(t.live.isEmpty() || t.calculate.isEmpty() || t.note.isEmpty()) << code;
    }
}

TEST_F(Calculators, LongAddressToCVsAndBack)
{
    struct ToCVs
    {
        QString address;
        bool inRange;
        QString message;
        qint64 cv17, cv18;
    };
    // CV 17 is 192 plus the address divided by 256, and CV 18 is the remainder: 1234 = 4 * 256 +
    // 210 gives 196 and 210. The upper limit 16383 is 63 * 256 + 255. A message such as "max:
    // 16383" has no number at its start, so when read as an address it counts as 0 and gives the
    // "min" message.
    const ToCVs toCVs[] = {
        {u"1"_s, true, {}, 192, 1},
        {u"255"_s, true, {}, 192, 255},
        {u"256"_s, true, {}, 193, 0},
        {u"1234"_s, true, {}, 196, 210},
        {u"1234.7"_s, true, {}, 196, 210},
        {u"16383"_s, true, {}, 255, 255},
        {u"16384"_s, false, u"max: 16383"_s, 0, 0},
        {u"99999999999999999999999"_s, false, u"max: 16383"_s, 0, 0},
        {u"0"_s, false, u"min: 1"_s, 0, 0},
        {u"-5"_s, false, u"min: 1"_s, 0, 0},
        {u""_s, false, u"min: 1"_s, 0, 0},
        {u"abc"_s, false, u"min: 1"_s, 0, 0},
        {u"max: 16383"_s, false, u"min: 1"_s, 0, 0},
    };
    for (const ToCVs &c : toCVs) {
        SCOPED_TRACE(c.address.toStdString());
        const CVlongCalc::CVs r = CVlongCalc::CVsFromAddress(c.address);
        EXPECT_EQ(r.inRange, c.inRange);
        EXPECT_EQ(r.message, c.message);
        // Outside the range only the flag and the message are compared. The zeros in those rows
        // are placeholders.
        if (c.inRange) {
            EXPECT_EQ(r.cv17, c.cv17);
            EXPECT_EQ(r.cv18, c.cv18);
        }
    }

    struct ToAddress
    {
        QString cv17, cv18;
        qint64 address, shownCv17;
    };
    // Only the low six bits of CV 17 count, and the value shown has the 192 added again, so 4 and
    // 196 mean the same. CV 18 is added without being cut to a byte: 300 stays 300, and 193 with
    // -5 gives 256 - 5 = 251. For -1 the six bits are 63, hence 63 * 256 + 5 = 16133.
    const ToAddress toAddress[] = {
        {u"196"_s, u"210"_s, 1234, 196}, {u"4"_s, u"210"_s, 1234, 196},   {u"255"_s, u"255"_s, 16383, 255},
        {u""_s, u"5"_s, 5, 192},         {u"192"_s, u"300"_s, 300, 192}, {u"193"_s, u"-5"_s, 251, 193},
        {u"-1"_s, u"5"_s, 16133, 255},
    };
    for (const ToAddress &c : toAddress) {
        const CVlongCalc::Address a = CVlongCalc::AddressFromCVs(c.cv17, c.cv18);
        EXPECT_EQ(a.address, c.address) << c.cv17.toStdString() << " " << c.cv18.toStdString();
        EXPECT_EQ(a.cv17, c.shownCv17) << c.cv17.toStdString();
    }
    // Every address of the range comes back from its own CVs.
    for (qint64 address = 1; address <= 16383; ++address) {
        const CVlongCalc::CVs cvs = CVlongCalc::CVsFromAddress(QString::number(address));
        // ASSERT ends the loop at the first bad address, where EXPECT could print thousands of
        // failures.
        ASSERT_TRUE(cvs.inRange);
        ASSERT_EQ(CVlongCalc::AddressFromCVs(QString::number(cvs.cv17), QString::number(cvs.cv18)).address, address);
    }
}
