/*
 * Checks what CANMaster13 stores and looks up apart from whole command frames: the sender hash,
 * its own UID, the state that Init resets, and the names and validity found for ids. Hash and UID
 * are taken from App's settings by Init, so a changed setting shows only after the next Init. The
 * conversions and lookups are called on builders that never ran Init.
 */
#include "app/App.h"
#include "can/CANMaster13.h"
#include "support/CanFrames.h"

#include <gtest/gtest.h>

namespace {

QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }
std::string hexText(const QByteArray &bytes) { return testsupport::hex(bytes).toStdString(); }

} // namespace

TEST(CANMaster13Core, SenderHashIsStoredAsGivenAndReloadedByInit)
{
    App &app = App::resetForTests();
    CANMaster13 can(App::get());
    can.Init();
    EXPECT_EQ(can.GetMyHash(), 0x0300);
    // Bytes 2 and 3 of a frame carry the sender hash, here the one Init took from fresh settings.
    EXPECT_EQ(hexText(can.Ping().left(4)), "00 30 03 00");

    struct Case {
        qint64 value;
        const char *stored;
    };
    // Only the low 16 bits are kept, so 0x12345 is stored as 23 45. A hash of 0 stays 0 here and
    // is not brought into the CS2 form.
    for (const Case &c : {Case{0x4711, "47 11"}, Case{0x12345, "23 45"}, Case{0, "00 00"}}) {
        SCOPED_TRACE(c.value);
        can.SetMyHash(c.value);
        EXPECT_EQ(hexText(can.pCS2HashString), c.stored);
        EXPECT_EQ(hexText(can.Freigabe().mid(2, 2)), c.stored);
    }
    can.SetMyHash(0x4711);
    EXPECT_EQ(can.GetMyHash(), 0x4711);

    // A hash set by hand lasts until the next Init, which takes the setting again.
    app.gBroadcastCS2Hash = 0x2B45;
    can.Init();
    EXPECT_EQ(can.GetMyHash(), 0x2B45);
    // Answers carry the response bit on top of the command byte.
    EXPECT_EQ(hexText(can.SetGeraetekennerZazuD88(1, 1).left(4)), "00 01 2B 45");
}

TEST(CANMaster13Core, HashFormatAndHashFromUID)
{
    CANMaster13 can(App::get());
    struct FormatCase {
        qint64 value, expected;
    };
    // The format sets the two low bits of the high byte and clears the top bit of the low byte,
    // within 16 bits. So 0 becomes 0x0300, 0xFFFF becomes 0xFF7F, and 0x4711 already fits and
    // stays.
    for (const FormatCase &c : {FormatCase{0, 0x0300}, FormatCase{0xFFFF, 0xFF7F},
                                FormatCase{0x4711, 0x4711}, FormatCase{0x1FFFF, 0xFF7F}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(can.SetHashToCS2Format(c.value), c.expected);
    }
    struct UidCase {
        const char *uid;
        qint64 expected;
    };
    // The two halves of the UID are combined by exclusive or, the bytes are swapped, and the
    // format above is applied. For 12 34 56 78, 0x34 with 0x78 gives 0x4C, formatted 0x4F, as the
    // high byte, and 0x12 with 0x56 gives 0x44 as the low byte: 0x4F44.
    const UidCase uids[] = {
        {"00 00 00 00", 0x0300}, {"FF FF FF FF", 0x0300}, {"12 34 56 78", 0x4F44},
        {"00 00 47 11", 0x1347},
        // Missing bytes count as 0; bytes after the fourth are ignored.
        {"47 11", 0x1347},       {"", 0x0300},          {"12 34 56 78 9A", 0x4F44},
    };
    for (const UidCase &c : uids) {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(can.SetHashFromUID(hexBytes(c.uid)), c.expected);
    }
}

TEST(CANMaster13Core, OwnUIDFromTheInterfaceAddress)
{
    struct Case {
        const char *address;
        qint64 expected;
    };
    // The last number of an IPv4 address replaces the low byte of 0x627277xx when it lies from 1
    // to 254, so 42 gives 0x6272772A. A last number of 0 or 255, or a text that is not a full IPv4
    // address, gives 01 there.
    const Case cases[] = {
        {"192.168.1.254", 0x627277FE}, {"192.168.1.1", 0x62727701}, {"10.0.0.42", 0x6272772A},
        {"192.168.1.255", 0x62727701}, {"192.168.1.0", 0x62727701}, {"192.168.1", 0x62727701},
        {"", 0x62727701},              {"fe80::1", 0x62727701},     {"1.2.3.x", 0x62727701},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(CANMaster13::OwnUIDFromAddress(QString::fromLatin1(c.address)), c.expected);
    }

    // No such card: the own UID falls back to 0x62727701.
    App &app = App::resetForTests();
    CANMaster13 can(App::get());
    for (qint64 card : {qint64(-1), qint64(100000)}) {
        app.gEthernetCard = card;
        // Cleared first, so the value checked below must come from this Init and not from an
        // earlier one.
        can.pCS2LocalID = 0;
        can.Init();
        EXPECT_EQ(can.pCS2LocalID, 0x62727701) << card;
    }
}

TEST(CANMaster13Core, InitResetsTheParserStateAndTheRefusalFrame)
{
    App::resetForTests();
    CANMaster13 can(App::get());
    // The values set here differ from the ones Init gives, so a field that Init left out would
    // show.
    can.pDeviceUID = 77;
    can.pStatusDatenBuffer = "x";
    can.pStatusDatenHashNumber = 3;
    can.pParsingLocoSymbolByteBefore = 9;
    can.pMFXNeuanmeldezaehler = 1;
    can.pListBuffer = "abc";
    can.pListLength = 12;
    can.pListFileName = QStringLiteral("loks");
    can.pListLoknamenRangeStart = 4;
    can.pDeviceSWversion = QStringLiteral("1.2");
    can.Init();
    EXPECT_EQ(can.pDeviceUID, 0);
    EXPECT_TRUE(can.pStatusDatenBuffer.isEmpty());
    EXPECT_EQ(can.pStatusDatenHashNumber, 0);
    // Not every field goes back to 0: the byte before and both range fields become -1, and the
    // registration counter becomes 5.
    EXPECT_EQ(can.pParsingLocoSymbolByteBefore, -1);
    EXPECT_EQ(can.GetMFXNeuanmeldezaehler(), 5);
    EXPECT_TRUE(can.pListBuffer.isEmpty());
    EXPECT_EQ(can.pListLength, 0);
    EXPECT_TRUE(can.pListFileName.isEmpty());
    EXPECT_EQ(can.pListLoknamenRangeStart, -1);
    EXPECT_EQ(can.pListLoknamenRangeCount, -1);
    EXPECT_EQ(can.pDeviceSWversion, QStringLiteral("1.2")); // not Init's business
    // The frame that a builder returns when it refuses its input is 13 zero bytes.
    EXPECT_EQ(can.p13ZeroBytes, QByteArray(13, '\0'));
    EXPECT_EQ(hexText(can.pCS2BootloaderReplyPrefix), "00 37");
    EXPECT_EQ(can.GetVmax(), 126);
    EXPECT_EQ(can.GetVmin(), 1);
}

TEST(CANMaster13Core, VehicleAndProtocolLookups)
{
    CANMaster13 can(App::get());
    struct VehicleCase {
        qint64 id;
        bool vehicle;
    };
    // Ids from 0x3000 to 0x3FFF are no vehicles; the cases take both ends of that range and its
    // neighbours on either side. Negative ids are refused too.
    for (const VehicleCase &c : {VehicleCase{0x2FFF, true}, VehicleCase{0x4000, true},
                                 VehicleCase{0x3000, false}, VehicleCase{0x3FFF, false},
                                 VehicleCase{-1, false}}) {
        EXPECT_EQ(can.CheckLocalIDisValidVehicleID(c.id), c.vehicle) << c.id;
    }
    struct ProtocolCase {
        qint64 id;
        const char *text;
    };
    // The cases probe the edges of the ranges, with gaps between them reported as reserved. SX1
    // ends at 0x0BFE, so 0x0BFF is already reserved, and so is an id above 16 bits such as
    // 0x10000.
    const ProtocolCase protocols[] = {
        {-1, "negative"},      {0, "MM"},          {0x03FF, "MM"},      {0x0400, "reserved"},
        {0x0800, "SX1"},       {0x0BFE, "SX1"},    {0x0BFF, "reserved"}, {0x2C00, "Consist"},
        {0x2BFF, "reserved"},  {0x2FFF, "Consist"}, {0x3FFF, "reserved"}, {0xBFFF, "SX2"},
        {0x3000, "reserved"},  {0x4000, "MFX"},    {0x7FFF, "MFX"},     {0x8000, "SX2"},
        {0xC000, "DCC"},       {0xFFFF, "DCC"},    {0x10000, "reserved"},
    };
    for (const ProtocolCase &c : protocols)
        EXPECT_EQ(can.IdentifyDecoderProtocolByLocalID(c.id), QString::fromLatin1(c.text)) << c.id;

    struct DeviceCase {
        qint64 type;
        const char *text;
        bool valid;
    };
    // Name and validity are separate answers: 0x0033 has a name and is still not valid. An unknown
    // type is named with its decimal number, so 0x1234 reads "unknown 4660". Neighbouring types
    // need not belong together: 0x0030 and 0x0032 are known, 0x0031 is not.
    const DeviceCase devices[] = {
        {0x0000, "GFP-2 60213 / Booster 60173", true}, {0x0010, "Gleisbox 60112 && 60113", true},
        {0x0020, "6021-Adapter 60128", true},          {0x0030, "MS 2 60653", true},
        {0x0032, "MS 2 60653", true},                  {0x0033, "MS 2 60657", false},
        {0x0040, "ZazuD88", true},                     {0x0050, "GFP-3", false},
        {0x0070, "WICA 60117", false},                 {0xEEEE, "MobileStation App", true},
        {0xFF12, "CC-Schnitte spezial", false},        {0xFFFF, "CS2-GUI (Master)", true},
        {0x1234, "unknown 4660", false},               {0x0031, "unknown 49", false},
    };
    for (const DeviceCase &c : devices) {
        EXPECT_EQ(can.DeviceTypeAsText(c.type), QString::fromLatin1(c.text)) << c.type;
        EXPECT_EQ(can.DeviceTypeIsValidMaerklinDevice(c.type), c.valid) << c.type;
    }
}
