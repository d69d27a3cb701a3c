/*
 * Checks the bytes that Z21LAN builds for a Z21 command station, without any network. Each test
 * calls builder methods and compares the datagram they return with one written out as hex, so a
 * difference shows as readable text. Most tests hand a table of cases to a shared runner, which
 * gives each case its own object and also checks the length byte. The sweep over the drive steps
 * works out the expected bytes itself. The last test keeps one object through several calls,
 * because there the state left by earlier calls is what matters.
 */
#include "links/Z21LAN.h"
#include "support/CanFrames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Accepts the spaced notation of the tables; an empty text stands for an empty datagram, which is
// how a refused command is written in the cases.
QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }
std::string hexText(const QByteArray &bytes) { return testsupport::hex(bytes).toStdString(); }

} // namespace

namespace {

// One row of a table: the text shown when it fails, the call to make and the bytes it has to
// return. The rows give generic lambdas, which become calls on Z21LAN once they are stored in
// build.
struct DatagramCase {
    const char *what;
    std::function<QByteArray(Z21LAN &)> build;
    const char *expected;
};

void expectDatagrams(const std::vector<DatagramCase> &cases)
{
    for (const DatagramCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for every row, so no row sees flags or device data left by another. The row
        // "view sensors, new object" depends on this: after a "view all" on the same object the
        // flags would be 01 instead of 00.
        Z21LAN z21;
        z21.Init();
        const QByteArray datagram = c.build(z21);
        // The expected text goes through bytes and back, so both sides have the same notation and
        // only the values count.
        EXPECT_EQ(hexText(datagram), hexText(hexBytes(c.expected)));
        // An empty result has no first byte to look at. For the others the low length byte is
        // enough, as all datagrams here are far shorter than 256 bytes.
        if (!datagram.isEmpty()) {
            EXPECT_EQ(quint8(datagram[0]), datagram.size()); // DataLen counts the whole datagram
        }
    }
}

} // namespace

TEST(Z21LAN, SystemDatagrams)
{
    // Datagrams with 40 00 after the length end in the XOR of the bytes that follow those four:
    // for track power on 21 ^ 81 = A0, and for stop the single byte 80 is its own XOR. Others,
    // such as the serial number request 04 00 10 00, carry no XOR byte.
    expectDatagrams({
        {"track power on", [](auto &z) { return z.Freigabe(); }, "07 00 40 00 21 81 A0"},
        {"track power off", [](auto &z) { return z.Nothalt(); }, "07 00 40 00 21 80 A1"},
        {"stop", [](auto &z) { return z.AllLocosStop(); }, "06 00 40 00 80 80"},
        {"serial number", [](auto &z) { return z.GetSerialNumber(); }, "04 00 10 00"},
        {"version", [](auto &z) { return z.XGetVersion(); }, "07 00 40 00 21 21 00"},
        {"firmware version", [](auto &z) { return z.XGetFirmwareVersion(); }, "07 00 40 00 F1 0A FB"},
        {"hardware info", [](auto &z) { return z.GetHardwareInfo(); }, "04 00 1A 00"},
        {"hardware code", [](auto &z) { return z.GetHardwareCode(); }, "04 00 18 00"},
        {"status", [](auto &z) { return z.DeviceStatus(); }, "07 00 40 00 21 24 05"},
        {"logoff", [](auto &z) { return z.Logoff(); }, "04 00 30 00"},
    });
}

TEST(Z21LAN, LocoDatagrams)
{
    // From address 128 on, the high byte of drive and info datagrams has its two top bits set:
    // 1000 is 03E8 and goes out as C3 E8, while 127 stays 00 7F. The mode datagrams send the plain
    // address, 300 as 01 2C. A function number of 32 or a loco address of 0 gives an empty
    // datagram. An empty mode name counts as DCC (00); mm2 and mfx both give 01.
    expectDatagrams({
        {"128 steps forward, step 50", [](auto &z) { return z.XLokBefehl(3, 50, 0, 127); }, "0A 00 40 00 E4 13 00 03 B3 47"},
        {"28 steps clamps to step 28", [](auto &z) { return z.XLokBefehl(1000, 200, 0, 27); }, "0A 00 40 00 E4 12 C3 E8 9F 42"},
        {"128 steps clamps to 127", [](auto &z) { return z.XLokBefehl(3, 200, 1, 127); }, "0A 00 40 00 E4 13 00 03 7F 8B"},
        {"negative speed is 0", [](auto &z) { return z.XLokBefehl(3, -3, 0, 127); }, "0A 00 40 00 E4 13 00 03 80 74"},
        {"14 steps, step 5", [](auto &z) { return z.XLokBefehl(3, 5, 1, 14); }, "0A 00 40 00 E4 10 00 03 06 F1"},
        {"function on", [](auto &z) { return z.XFunktionsBefehl(3, 5, true); }, "0A 00 40 00 E4 F8 00 03 45 5A"},
        {"function 32", [](auto &z) { return z.XFunktionsBefehl(3, 32, true); }, ""},
        {"function address 0", [](auto &z) { return z.XFunktionsBefehl(0, 1, true); }, ""},
        {"info 3", [](auto &z) { return z.XLokInfo(3); }, "09 00 40 00 E3 F0 00 03 10"},
        {"info 128", [](auto &z) { return z.XLokInfo(128); }, "09 00 40 00 E3 F0 C0 80 53"},
        {"info 127", [](auto &z) { return z.XLokInfo(127); }, "09 00 40 00 E3 F0 00 7F 6C"},
        {"info 16384", [](auto &z) { return z.XLokInfo(16384); }, "09 00 40 00 E3 F0 C0 00 D3"},
        {"emergency halt", [](auto &z) { return z.XLokEmergencyHalt(3); }, "08 00 40 00 92 00 03 91"},
        {"mode request", [](auto &z) { return z.XLokProtocolRequest(300); }, "06 00 60 00 01 2C"},
        {"mode mm2", [](auto &z) { return z.XLokProtocolSet(300, QStringLiteral("mm2")); }, "07 00 61 00 01 2C 01"},
        {"mode mfx", [](auto &z) { return z.XLokProtocolSet(300, QStringLiteral("mfx")); }, "07 00 61 00 01 2C 01"},
        {"mode DCC", [](auto &z) { return z.XLokProtocolSet(300, QStringLiteral("DCC")); }, "07 00 61 00 01 2C 00"},
        {"mode empty", [](auto &z) { return z.XLokProtocolSet(300, QString()); }, "07 00 61 00 01 2C 00"},
    });
}

TEST(Z21LAN, DriveSpeedIsCodedForEveryStepOfEachMode)
{
    // The speed byte of LAN_X_SET_LOCO_DRIVE (bit 7: forward). 14 and 128 steps: 0 stop, 1
    // emergency stop, step n is n + 1. 28 steps: 0 stop, then the DCC 28-step form with the
    // half step in bit 4 (step 1 = 0x02, step 2 = 0x12, ..., step 28 = 0x1F).
    const quint8 steps28[29] = {0x00, 0x02, 0x12, 0x03, 0x13, 0x04, 0x14, 0x05, 0x15, 0x06,
                                0x16, 0x07, 0x17, 0x08, 0x18, 0x09, 0x19, 0x0A, 0x1A, 0x0B,
                                0x1B, 0x0C, 0x1C, 0x0D, 0x1D, 0x0E, 0x1E, 0x0F, 0x1F};
    struct Mode
    {
        qint64 stepCount;
        quint8 db0;
        int top;
    };
    // The step count passed in is not always the top step: 27 selects the mode with 28 steps, and
    // 127 ends at step 126. Step n is sent as n + 1, so 126 becomes 7F, and one more would run
    // into the direction bit.
    for (const Mode mode : {Mode{14, 0x10, 14}, Mode{27, 0x12, 28}, Mode{127, 0x13, 126}}) {
        for (int step = 0; step <= mode.top; ++step) {
            SCOPED_TRACE(testing::Message() << mode.stepCount << " steps, step " << step);
            const quint8 coded = mode.db0 == 0x12 ? steps28[step] : quint8(step == 0 ? 0 : step + 1);
            for (const qint64 direction : {0, 1}) {
                // Direction 0 is forward and sets bit 7: step 50 of 128 is 33, sent as B3 forward
                // and as 33 backward.
                const quint8 v = quint8(coded | (direction == 0 ? 0x80 : 0x00));
                // The XOR covers the bytes after the 40 00 header: E4, the mode byte, address 3 as
                // 00 03, and the speed byte.
                const quint8 x = quint8(0xE4 ^ mode.db0 ^ 0x00 ^ 0x03 ^ v);
                QByteArray expected = hexBytes("0A 00 40 00 E4");
                expected += char(mode.db0);
                expected += hexBytes("00 03");
                expected += char(v);
                expected += char(x);
                // No Init here, unlike in the tables: a drive datagram comes out right from a
                // newly made object too.
                Z21LAN z21;
                EXPECT_EQ(hexText(z21.XLokBefehl(3, step, direction, mode.stepCount)), hexText(expected));
            }
        }
    }
    // Above the mode's top step: the top step; below 0: stop. The emergency-stop code 1 is
    // never sent for a step.
    Z21LAN z21;
    // These compare with the literal text directly, so they also rely on hexText writing upper
    // case with single spaces.
    EXPECT_EQ(hexText(z21.XLokBefehl(3, 200, 1, 127)), "0A 00 40 00 E4 13 00 03 7F 8B");
    EXPECT_EQ(hexText(z21.XLokBefehl(3, 127, 1, 127)), "0A 00 40 00 E4 13 00 03 7F 8B");
    EXPECT_EQ(hexText(z21.XLokBefehl(3, 29, 1, 27)), "0A 00 40 00 E4 12 00 03 1F EA");
    EXPECT_EQ(hexText(z21.XLokBefehl(3, 15, 1, 14)), "0A 00 40 00 E4 10 00 03 0F F8");
    EXPECT_EQ(hexText(z21.XLokBefehl(3, -3, 0, 14)), "0A 00 40 00 E4 10 00 03 80 77");
}

TEST(Z21LAN, AccessoryAndFeedbackDatagrams)
{
    // Turnout addresses go out one lower than given: 1000 as 03 E7, 257 as 01 00. The command byte
    // starts at A0, gets 08 for on and 01 for the second output, hence A9 for "on 1000/1". The
    // feedback request sends a group of 80 numbers, (n - 1) / 80: 80 is still in group 0, 81 is in
    // group 1.
    expectDatagrams({
        {"on 1/0", [](auto &z) { return z.MagnetBefehlAn(1, 0); }, "09 00 40 00 53 00 00 A8 FB"},
        {"off 1/0", [](auto &z) { return z.MagnetBefehlAus(1, 0); }, "09 00 40 00 53 00 00 A0 F3"},
        {"on 1000/1", [](auto &z) { return z.MagnetBefehlAn(1000, 1); }, "09 00 40 00 53 03 E7 A9 1E"},
        {"off 257/1", [](auto &z) { return z.MagnetBefehlAus(257, 1); }, "09 00 40 00 53 01 00 A1 F3"},
        {"turnout info 1", [](auto &z) { return z.XMagnetInfo(1); }, "08 00 40 00 43 00 00 43"},
        {"turnout info 300", [](auto &z) { return z.XMagnetInfo(300); }, "08 00 40 00 43 01 2B 69"},
        {"turnout mode request", [](auto &z) { return z.XMagnetProtocolRequest(300); }, "06 00 70 00 01 2B"},
        {"turnout mode m", [](auto &z) { return z.XMagnetProtocolSet(300, QStringLiteral("mm")); }, "07 00 71 00 01 2B 01"},
        {"turnout mode D", [](auto &z) { return z.XMagnetProtocolSet(300, QStringLiteral("DCC")); }, "07 00 71 00 01 2B 00"},
        {"turnout mode empty", [](auto &z) { return z.XMagnetProtocolSet(300, QString()); }, "07 00 71 00 01 2B 00"},
        {"feedback 1", [](auto &z) { return z.RueckmeldeModulAuslesen(1); }, "05 00 81 00 00"},
        {"feedback 80", [](auto &z) { return z.RueckmeldeModulAuslesen(80); }, "05 00 81 00 00"},
        {"feedback 81", [](auto &z) { return z.RueckmeldeModulAuslesen(81); }, "05 00 81 00 01"},
        {"CAN detector", [](auto &z) { return z.CANRueckmeldeModulAuslesen(); }, "07 00 C4 00 00 00 D0"},
        {"view all", [](auto &z) { return z.RequestViewAllLocosAndMagnet(); }, "08 00 50 00 01 00 00 00"},
        {"view sensors, new object", [](auto &z) { return z.RequestViewAllSensors(); }, "08 00 50 00 00 00 00 00"},
    });
}

TEST(Z21LAN, ProgrammingDatagrams)
{
    // CV numbers and MM registers also go out one lower than given. On the main track the two top
    // bits of the CV go into the command byte: CV 1024 is sent as 3FF, so E4 becomes E7 followed
    // by FF, and writing CV 300 (12B) turns EC into ED 2B. The loco address stays plain here: 1000
    // is 03 E8, without the top bits the drive datagram sets.
    expectDatagrams({
        {"read CV 1", [](auto &z) { return z.XCVRead(1); }, "09 00 40 00 23 11 00 00 32"},
        {"read CV 300", [](auto &z) { return z.XCVRead(300); }, "09 00 40 00 23 11 01 2B 18"},
        {"write CV 29", [](auto &z) { return z.XCVWrite(29, 6); }, "0A 00 40 00 24 12 00 1C 06 2C"},
        {"write CV 1", [](auto &z) { return z.XCVWrite(1, 3); }, "0A 00 40 00 24 12 00 00 03 35"},
        {"main read 3/1", [](auto &z) { return z.XGetCVsingle(3, 1); }, "0C 00 40 00 E6 30 00 03 E4 00 00 31"},
        {"main read 1000/1024", [](auto &z) { return z.XGetCVsingle(1000, 1024); }, "0C 00 40 00 E6 30 03 E8 E7 FF 00 25"},
        {"main write 3/29", [](auto &z) { return z.XSetCVsingle(3, 29, 6); }, "0C 00 40 00 E6 30 00 03 EC 1C 06 23"},
        {"main write 1000/300", [](auto &z) { return z.XSetCVsingle(1000, 300, 100); }, "0C 00 40 00 E6 30 03 E8 ED 2B 64 9F"},
        {"MM register 1", [](auto &z) { return z.XMMRegVWrite(1, 2); }, "0A 00 40 00 24 FF 00 00 02 D9"},
        {"MM register 5", [](auto &z) { return z.XMMRegVWrite(5, 80); }, "0A 00 40 00 24 FF 00 04 50 8F"},
    });
}

TEST(Z21LAN, StateLookupsAndSubscriptionFlags)
{
    Z21LAN z21;
    z21.Init();
    // The order of the three calls matters. Asking twice leaves the flags at 01, and the sensor
    // request then sends the flags the object already holds.
    EXPECT_EQ(hexText(z21.RequestViewAllLocosAndMagnet()), "08 00 50 00 01 00 00 00");
    EXPECT_EQ(hexText(z21.RequestViewAllLocosAndMagnet()), "08 00 50 00 01 00 00 00");
    EXPECT_EQ(hexText(z21.RequestViewAllSensors()), "08 00 50 00 01 00 00 00");
    // Values that differ from the defaults, so that the second Init has something to clear. The
    // reply in between must leave the device type alone.
    z21.pDeviceType = 5;
    z21.pDeviceSWversion = QStringLiteral("1.4");
    z21.pDeviceLockCode = 2;
    z21.ParseReplyBRWD(hexBytes("07 00 40 00 61 01 60"));
    EXPECT_EQ(z21.pDeviceType, 5);
    z21.Init();
    EXPECT_EQ(z21.pDeviceType, 0);
    EXPECT_EQ(z21.pDeviceSerialNumber, 0);
    EXPECT_TRUE(z21.pDeviceSWversion.isEmpty());
    EXPECT_TRUE(z21.pDeviceFWversion.isEmpty());
    EXPECT_EQ(z21.pDeviceBroadcastFlag, 0);
    // The lock code goes back to -1 and not to 0 like the other numbers.
    EXPECT_EQ(z21.pDeviceLockCode, -1);
    EXPECT_EQ(z21.GetVmax(), 127);
    EXPECT_EQ(z21.GetVmin(), 1);

    struct TypeCase {
        qint64 code;
        const char *text;
    };
    // The codes are a mix of decimal and hex: 513 is 0x201 and 515 is 0x203. A code not in the
    // list gives "unknown" with the number in decimal, its sign included.
    for (const TypeCase &c : {TypeCase{513, "Z21"}, TypeCase{18, "Z21"}, TypeCase{515, "z21"},
                              TypeCase{19, "z21"}, TypeCase{0x211, "Z21 XL"},
                              TypeCase{0, "unknown 0"}, TypeCase{-5, "unknown -5"}})
        EXPECT_EQ(z21.DeviceTypeAsText(c.code), QString::fromLatin1(c.text)) << c.code;
}
