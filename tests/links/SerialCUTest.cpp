// The serial link through a pseudo-terminal that the fake central holds the other end of: port
// set-up with its line settings and boot command, the pauses of its commands, the receive
// path with split and damaged byte streams, config files, CTS handling and closing.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/PacedSendQueue.h"
#include "links/SerialCU.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/FakeSerialLines.h"
#include "support/RecordingDocumentWindow.h"
#include "support/Fixtures.h"

#include <QColor>
#include <QRegularExpression>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const char *const kBootAll = "00 36 03 00 05 00 00 00 00 11 00 00 00";

class SerialLink : public ::testing::Test
{
protected:
    FakeCentral central;
    SerialLineState lines;
    QStringList log;
    QStringList status;
    QList<QColor> colours;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        platform::setTimeScale(0.01);
        ASSERT_TRUE(central.startSerial());
        app.gDevice = 9;
        app.gSyntax = 201;
        app.gComPortName = central.serialPath();
        // Only the test of the set-up wants the boot command on the wire.
        app.gSyntaxCS2AutomaticBootAfterInit = false;
        app.setupStatusLine = [this](const QString &text, const QColor &colour) {
            status << text;
            colours << colour;
        };
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        app.ReserveSerialDeviceInRAM();
        serial().SetLines(std::make_unique<FakeSerialLines>(lines));
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static SerialCU &serial() { return *App::get().gSerialDevice; }

    // The set-up at start or by the setup window's connect button.
    void setUpPort()
    {
        App::get().SetTheSerialPortAccordingToGlobalProperties();
        ASSERT_TRUE(serial().IsOpened());
    }

    // Sends a ping as a marker and waits for it: whatever the call before it sent has arrived.
    // Only the program's own ping request counts (a command may send a ping answer).
    QStringList framesBeforeMarker()
    {
        const QString marker = hex(serial().myCAN->Ping());
        auto markers = [&] {
            int n = 0;
            for (const RecordedFrame &f : central.frames())
                n += hex(f.bytes) == marker ? 1 : 0;
            return n;
        };
        const int before = markers();
        serial().RequestDevicePingCCSchnitte2();
        EXPECT_TRUE(central.waitUntil([&] { return markers() > before; }));
        QStringList got;
        for (const RecordedFrame &f : central.frames())
            got << hex(f.bytes);
        if (!got.isEmpty())
            got.removeLast();
        return got;
    }
};

} // namespace

TEST_F(SerialLink, SetUpOpensWithTheStoredSettingsAndBootsAllDevicesOnce)
{
    App::get().gSyntaxCS2AutomaticBootAfterInit = true;
    setUpPort();
    EXPECT_EQ(status, (QStringList{QStringLiteral("Port opening..."), central.serialPath(), central.serialPath()}));
    EXPECT_EQ(colours.last(), QColor(65, 65, 65)); // no CTS flow control
    QSerialPort &port = serial().port();
    EXPECT_EQ(port.baudRate(), 500000);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.parity(), QSerialPort::NoParity);
    EXPECT_EQ(port.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(port.flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(lines.calls, QStringList{QStringLiteral("dtr 0")});
    EXPECT_EQ(framesBeforeMarker(), QStringList{kBootAll});
    EXPECT_EQ(log.first(), QStringLiteral("out: ") + App::gmConvertToCANviewString(fromHex(kBootAll)));

    // Connecting again opens the port afresh; without automatic boot nothing is sent.
    central.clearRecords();
    App::get().gSyntaxCS2AutomaticBootAfterInit = false;
    setUpPort();
    EXPECT_TRUE(framesBeforeMarker().isEmpty());

    // A port that does not open sends nothing, the boot command included.
    central.clearRecords();
    status.clear();
    App::get().gSyntaxCS2AutomaticBootAfterInit = true;
    App::get().gComPortName = QStringLiteral("/dev/null");
    App::get().SetTheSerialPortAccordingToGlobalProperties();
    EXPECT_FALSE(serial().IsOpened());
    EXPECT_FALSE(serial().CheckPort());
    EXPECT_EQ(status.last(), QStringLiteral("Port error"));
    EXPECT_EQ(colours.last(), QColor(255, 0, 0));
    serial().NotHaltCCSchnitte2();
    serial().port().setPortName(central.serialPath());
    ASSERT_TRUE(serial().port().open(QIODevice::ReadWrite)); // opened behind the link's back
    serial().RequestDevicePingCCSchnitte2();
    ASSERT_TRUE(central.waitUntil([&] { return serial().sendQueue().pending() == 0; }));
    EXPECT_TRUE(central.frames().isEmpty());
    serial().port().close();

    // No stored port at all (the defaults): nothing is bound or opened, nothing is said.
    status.clear();
    App::get().gComPortName = QStringLiteral("no port selected");
    App::get().gComPort = -1;
    App::get().SetTheSerialPortAccordingToGlobalProperties();
    EXPECT_TRUE(status.isEmpty());
    EXPECT_FALSE(serial().CheckPort());
}

TEST_F(SerialLink, LineSettingsFromTheirCodes)
{
    struct Case
    {
        qint64 rate, bits, parity, stop;
        bool opens;
        qint32 baud;
        QSerialPort::DataBits dataBits;
        QSerialPort::Parity parityMode;
        QSerialPort::StopBits stopBits;
    };
    const Case cases[] = {
        {17, 3, 0, 0, true, 500000, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop},
        {16, 2, 2, 2, true, 460800, QSerialPort::Data7, QSerialPort::EvenParity, QSerialPort::TwoStop},
        {14, 3, 1, 0, true, 115200, QSerialPort::Data8, QSerialPort::OddParity, QSerialPort::OneStop},
        {19200, 3, 0, 0, true, 19200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop},
        {21, 3, 0, 0, false, 0, {}, {}, {}},
        {-1, 3, 0, 0, false, 0, {}, {}, {}},
        {17, 4, 0, 0, false, 0, {}, {}, {}},
        {17, 3, 3, 0, false, 0, {}, {}, {}},
        {17, 3, 0, 3, false, 0, {}, {}, {}},
    };
    ASSERT_TRUE(serial().SetPortByName(central.serialPath()));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.bits << " " << c.parity << " " << c.stop);
        serial().InitAnyPort(c.rate, c.bits, c.parity, c.stop, 9);
        ASSERT_EQ(serial().IsOpened(), c.opens);
        EXPECT_EQ(status.last(), c.opens ? central.serialPath() : QStringLiteral("Port error"));
        if (!c.opens)
            continue;
        QSerialPort &port = serial().port();
        EXPECT_EQ(port.baudRate(), c.baud);
        EXPECT_EQ(port.dataBits(), c.dataBits);
        EXPECT_EQ(port.parity(), c.parityMode);
        EXPECT_EQ(port.stopBits(), c.stopBits);
    }
    EXPECT_EQ(App::gmTranslateBaudrate(20), 1843200);
    EXPECT_EQ(App::gmTranslateBaudrate(149), -1);
    EXPECT_EQ(App::gmTranslateBaudrate(150), 150);
}

TEST_F(SerialLink, SpeedRangeCounterAndVehicleIds)
{
    EXPECT_EQ(serial().GetVmaxCCSchnitte2(), 126);
    EXPECT_EQ(serial().GetVminCCSchnitte2(), 1);
    EXPECT_EQ(serial().DeviceGetNAZCCSchnitte2(), 5);
    EXPECT_TRUE(serial().CheckCCSchnitte2LocalIDisValidVehicleID(0x2FFF));
    EXPECT_FALSE(serial().CheckCCSchnitte2LocalIDisValidVehicleID(0x3000));
    EXPECT_TRUE(serial().CheckCCSchnitte2LocalIDisValidVehicleID(0x4000));
    EXPECT_FALSE(serial().CheckCCSchnitte2LocalIDisValidVehicleID(-1));
}

TEST_F(SerialLink, EmergencyHaltByDirectionChangesEndsFacingTheGivenDirection)
{
    setUpPort();
    central.setEchoCommands(false);
    central.clearRecords();
    App::get().gSyntaxEmergencySpeedUse = false;
    App::get().gDelayTicksCommand = 0; // the 17 ms pauses stand in for the command pause
    serial().LokSofortHaltCCSchnitte2(0x4006, 0);
    EXPECT_EQ(framesBeforeMarker(),
              (QStringList{"00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 02 00 00 00",
                           "00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 01 00 00 00"}));
}

TEST_F(SerialLink, AccessoryOffFrameWaitsForTheOnTime)
{
    setUpPort();
    // Let the boot command's pause pass, then step the queue's clock by hand.
    ASSERT_TRUE(central.waitUntil([&] { return serial().sendQueue().pending() == 0; }));
    qint64 clock = 1000000;
    PacedSendQueue &queue = serial().sendQueue();
    queue.setClock([&clock] { return clock; });
    serial().MagnetRotCCSchnitte2(5, 202, -1);
    serial().RequestDevicePingCCSchnitte2(); // waits behind the off frame
    serial().NotHaltCCSchnitte2();           // a stop leaves at once
    EXPECT_EQ(queue.pending(), 2);
    clock += PacedSendQueue::pauseMs(App::get().gDelayTicksMagnetAus) - 1;
    queue.pump();
    EXPECT_EQ(queue.pending(), 2);
    clock += 1;
    queue.pump();
    EXPECT_EQ(queue.pending(), 1); // the ping waits the command pause after the off frame
    clock += PacedSendQueue::pauseMs(1);
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
}

TEST_F(SerialLink, ReceivedBytesBecomeWholeFramesOnceInOrder)
{
    setUpPort();
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // No 0x00 in these frames but the first byte, so a damaged one cannot hide the next.
    quint32 uid = 0x47112210;
    auto answer = [&uid] {
        ++uid;
        return makeFrame(cmd::Ping, true, 0x4711, be32(uid) + fromHex("01 01 01 10"));
    };
    for (int split = 1; split < 26; split += 3) {
        SCOPED_TRACE(split);
        const QByteArray a = answer(), b = answer();
        const qsizetype rows = pings.rows().size();
        ASSERT_TRUE(central.sendRaw(Transport::Serial, (a + b).left(split)));
        ASSERT_TRUE(central.waitUntil([&] {
            return (pings.rows().size() - rows) * 13 + serial().pendingBytes().size() == split;
        }));
        ASSERT_TRUE(central.sendRaw(Transport::Serial, (a + b).mid(split)));
        ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == rows + 2; }));
        EXPECT_EQ(pings.rows()[rows].uid, qint64(uid - 1));
        EXPECT_EQ(pings.rows()[rows + 1].uid, qint64(uid));
        EXPECT_TRUE(serial().pendingBytes().isEmpty());
    }
    // The last frame received is the last one logged as received (the port, opened by its name,
    // also sends: each new device is asked for its identifier).
    QStringList received = log.filter(QRegularExpression(QStringLiteral("^in: ")));
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last(), QStringLiteral("in: ")
                                   + App::gmConvertToCANviewString(makeFrame(cmd::Ping, true, 0x4711, be32(uid) + fromHex("01 01 01 10"))));

    // A byte lost on the line: the damaged frame takes the next frame's first byte. Either it
    // is handed on and the rest of the next frame is skipped, or the bytes after it show the
    // fault first and it is dropped, so the next frame arrives whole; never both. The frame
    // after them arrives intact.
    const QByteArray a = answer(), c = answer();
    const QByteArray loud = makeFrame(cmd::Ping, true, 0x4771, fromHex("47 71 47 71 41 41 41 50"));
    ASSERT_TRUE(central.sendRaw(Transport::Serial, a.left(12) + loud + c));
    ASSERT_TRUE(central.waitUntil([&] { return pings.RowOf(uid) >= 0; }));
    EXPECT_NE(pings.RowOf(uid - 1) >= 0, pings.RowOf(0x47714771) >= 0);
    EXPECT_TRUE(serial().pendingBytes().isEmpty());

    // The central's ping is answered through the serial link.
    App::get().gComPort = 0;
    ASSERT_TRUE(central.inject(Transport::Serial, makeFrame(cmd::Ping, false, 0x4711)));
    ASSERT_TRUE(central.waitUntil([&] {
        for (const RecordedFrame &f : central.frames(cmd::Ping))
            if (f.parsed().response)
                return true;
        return false;
    }));

    // While the program quits, arriving bytes are left unread.
    App::get().gQuitStage = QuitStage::Ending;
    const QByteArray late = answer();
    ASSERT_TRUE(central.sendRaw(Transport::Serial, late));
    ASSERT_TRUE(central.waitUntil([&] { return serial().port().bytesAvailable() == 13; }));
    EXPECT_LT(pings.RowOf(uid), 0);
}

TEST_F(SerialLink, FramesWithPriorityBitsArriveWholeAndALostByteCostsOneFrame)
{
    setUpPort();
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // Ping answers of devices whose first byte carries priority bits (0x00 to 0x1E).
    auto answer = [](quint32 uid, char first) {
        QByteArray frame = makeFrame(cmd::Ping, true, 0x4711, be32(uid) + fromHex("01 00 00 10"));
        frame[0] = first;
        return frame;
    };
    auto uids = [&] {
        QList<qint64> out;
        for (const PingResultList::Row &row : pings.rows())
            out << row.uid;
        return out;
    };
    ASSERT_TRUE(central.sendRaw(Transport::Serial, answer(0x47110001, 0x00) + answer(0x47110002, 0x08)
                                                       + answer(0x47110003, 0x1E) + answer(0x47110004, 0x02)));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 4; }));
    EXPECT_EQ(uids(), (QList<qint64>{0x47110001, 0x47110002, 0x47110003, 0x47110004}));

    // The last byte of one answer is lost: that answer takes the next frame's first byte. It
    // is handed on (still naming its device) and the rest of the next frame is skipped, or it
    // is dropped and the next frame arrives whole; the answers after them arrive whole.
    const QByteArray loud = makeFrame(cmd::Ping, true, 0x4771, fromHex("47 71 47 71 41 41 41 50"));
    ASSERT_TRUE(central.sendRaw(Transport::Serial, answer(0x47110005, 0x04).left(12) + loud
                                                       + answer(0x47110006, 0x1C) + answer(0x47110007, 0x00)));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 7; }));
    const QList<qint64> after = uids().mid(4);
    EXPECT_TRUE(after.first() == 0x47110005 || after.first() == 0x47714771) << after.first();
    EXPECT_EQ(after.mid(1), (QList<qint64>{0x47110006, 0x47110007}));
    EXPECT_TRUE(serial().pendingBytes().isEmpty());
}

TEST_F(SerialLink, OrdinaryAnswersAfterALostOrAnExtraByteArriveWhole)
{
    setUpPort();
    // Twenty answers of a central (loco speed, mfx function, S88 event); the third loses its
    // seventh byte, or gains one. The two before it and every answer from the fifth on are
    // logged and parsed exactly; nothing waits in the buffer afterwards.
    QList<QByteArray> answers;
    for (int i = 0; i < 20; ++i) {
        const quint32 loco = 0x4000 + quint32(i % 5);
        if (i % 3 == 0)
            answers << makeFrame(cmd::LocoSpeed, true, 0x4711, be32(loco) + be16(quint16(i * 40)));
        else if (i % 3 == 1)
            answers << makeFrame(cmd::LocoFunction, true, 0x4711, be32(loco) + QByteArray(1, char(i)) + QByteArray(1, 1));
        else
            answers << makeFrame(cmd::S88Event, true, 0x0B2D, be16(0) + be16(quint16(i)) + fromHex("00 01 00 32"));
    }
    auto loggedIn = [&] {
        QStringList out;
        for (const QString &line : std::as_const(log))
            if (line.startsWith(QStringLiteral("in: ")))
                out << line;
        return out;
    };
    auto expected = [&](const QList<QByteArray> &frames) {
        QStringList out;
        for (const QByteArray &f : frames)
            out << QStringLiteral("in: ") + App::gmConvertToCANviewString(f);
        return out;
    };
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost);
        log.clear();
        QByteArray bytes;
        for (int i = 0; i < answers.size(); ++i) {
            QByteArray a = answers.at(i);
            if (i == 2 && lost)
                a.remove(6, 1);
            else if (i == 2)
                a.insert(6, char(0x00));
            bytes += a;
        }
        ASSERT_TRUE(central.sendRaw(Transport::Serial, bytes));
        const QString last = expected({answers.last()}).first();
        ASSERT_TRUE(central.waitUntil([&] { return loggedIn().contains(last); }));
        const QStringList got = loggedIn();
        ASSERT_GE(got.size(), 18);
        EXPECT_LE(got.size(), 20);
        EXPECT_EQ(got.mid(0, 2), expected(answers.mid(0, 2)));
        EXPECT_EQ(got.mid(got.size() - 16), expected(answers.mid(4)));
        EXPECT_TRUE(serial().pendingBytes().isEmpty());
    }
}

// The interface's own sorting of what arrives: a CdB module frame is shown with " cdb" and
// not parsed; a CdB frame that is also a bootloader answer is shown once, with " cdb", and
// parsed as well (its device is listed); an mfx seek frame leaves no trace while the setting
// says so, and is logged and parsed like any frame otherwise.
TEST_F(SerialLink, ModuleFramesBootloaderAnswersAndSeekFramesTakeTheirOwnWays)
{
    setUpPort();
    QStringList raw;
    App::get().takeRawReply = [&raw](const QByteArray &, const QString &view) { raw << view; };
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // Bytes 2-3 DA 83: bit 1 of byte 2 set, bit 0 clear, bit 7 of byte 3 set.
    const QByteArray cdb = fromHex("00 31 DA 83 08 47 11 00 01 01 00 00 10");
    const QByteArray cdbBoot = fromHex("00 37 DA 83 08 47 11 00 02 04 9B 00 10");
    const QByteArray seek = fromHex("00 01 47 11 08 00 00 00 00 30 00 00 00");
    const QByteArray plain = fromHex("00 31 47 11 08 47 11 00 03 01 00 00 10");
    auto inLines = [&] {
        QStringList out;
        for (const QString &line : std::as_const(log))
            if (line.startsWith(QStringLiteral("in: ")))
                out << line;
        return out;
    };
    auto in = [](const char *hexText) { return QStringLiteral("in: ") + QString::fromLatin1(hexText); };
    App::get().gSyntaxCS2IgnoreCmdMfxSeek = true;
    ASSERT_TRUE(central.sendRaw(Transport::Serial, cdb + cdbBoot + seek + plain));
    ASSERT_TRUE(central.waitUntil([&] { return pings.RowOf(0x47110003) >= 0; }));
    EXPECT_EQ(inLines(), (QStringList{in("0031DA83 8 47110001 01 00 00 10 cdb"),
                                      in("0037DA83 8 47110002 04 9B 00 10 cdb"),
                                      in("00314711 8 47110003 01 00 00 10")}));
    EXPECT_EQ(raw, (QStringList{"0031DA83 8 47110001 01 00 00 10 cdb", "0037DA83 8 47110002 04 9B 00 10 cdb",
                                "00314711 8 47110003 01 00 00 10"}));
    QList<qint64> listed;
    for (const PingResultList::Row &row : pings.rows())
        listed << row.uid;
    EXPECT_EQ(listed, (QList<qint64>{0x47110002, 0x47110003}));

    // With the setting off, the seek frame is logged (and parsed, which ignores it).
    log.clear();
    App::get().gSyntaxCS2IgnoreCmdMfxSeek = false;
    ASSERT_TRUE(central.sendRaw(Transport::Serial, seek + fromHex("00 31 47 11 08 47 11 00 04 01 00 00 10")));
    ASSERT_TRUE(central.waitUntil([&] { return pings.RowOf(0x47110004) >= 0; }));
    EXPECT_EQ(inLines().value(0), in("00014711 8 00000000 30 00 00 00"));
}

TEST_F(SerialLink, RequestedFileArrivesWhole)
{
    setUpPort();
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    ASSERT_FALSE(file.isEmpty());
    central.setConfigStream(QStringLiteral("mags"), file);
    testsupport::RecordingDocumentWindow window;
    serial().GetConfigFileFromDeviceCCSchnitte2(8);
    ASSERT_TRUE(central.waitUntil([&] { return window.made > 0; }));
    EXPECT_EQ(central.configQueries(), QList<QString>{QStringLiteral("mags")});
    EXPECT_EQ(window.name, QStringLiteral("mags"));
    EXPECT_EQ(window.shown.toBytes(), file);
}

TEST_F(SerialLink, ClearToSendGatesWritesAndStartsTheBreak)
{
    App &app = App::get();
    app.gComCTS = true;
    app.gComLeaveDTROnClose = true;
    app.gSyntaxCS2AutomaticBootAfterInit = false;

    // Clear-to-send low after opening: a break, and the status turns red.
    lines.readsBeforeLow = 0;
    setUpPort();
    EXPECT_EQ(serial().port().flowControl(), QSerialPort::HardwareControl);
    EXPECT_EQ(lines.calls, (QStringList{"dtr 0", "keep dtr", "break 1", "break 0"}));
    EXPECT_EQ(status.last(), central.serialPath());
    EXPECT_EQ(colours.last(), QColor(255, 0, 0));
    EXPECT_TRUE(serial().CheckPort());
    EXPECT_EQ(status.last(), central.serialPath() + QStringLiteral(" - CTS"));
    EXPECT_EQ(colours.last(), QColor(255, 0, 0));

    // A frame that cannot go is dropped, and still logged.
    log.clear();
    serial().NotHaltCCSchnitte2();
    ASSERT_TRUE(central.waitUntil([&] { return serial().sendQueue().pending() == 0; }));
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("out: ")));

    // High right after opening: "CTS" in green, no break, and frames go out.
    lines.readsBeforeLow = -1;
    lines.calls.clear();
    setUpPort();
    EXPECT_EQ(status.last(), QStringLiteral("CTS"));
    EXPECT_EQ(colours.last(), QColor(0, 255, 0));
    EXPECT_FALSE(lines.calls.contains(QStringLiteral("break 1")));
    EXPECT_EQ(framesBeforeMarker(), QStringList{});
    EXPECT_FALSE(serial().CheckCCSchnitte2GlobalSettings()); // 2 stop bits stored
    app.gComStop = 0;
    app.gComLeaveDTROnClose = false;
    EXPECT_TRUE(serial().CheckCCSchnitte2GlobalSettings());
    setUpPort();
    EXPECT_TRUE(serial().CheckCCSchnitte2USBPortStandards());

    // Clear-to-send dropping after three bytes of a byte-wise write: the rest is lost.
    central.clearRecords();
    lines.readsBeforeLow = 3;
    serial().WriteString(fromHex("00 16 03 00 06 00 00 30 04 00 01 00 00"));
    ASSERT_TRUE(central.waitUntil([&] { return serial().sendQueue().pending() == 0; }));
    ASSERT_TRUE(central.waitUntil([&] { return central.serialPendingBytes() == 3; }));
    EXPECT_TRUE(central.frames().isEmpty());
}

// Setting the port up again while it is open (the setup window's connect button, pressed once
// more): an accessory switched just before gets its off frame before the port closes, so no
// output is left switched on; nothing else of the earlier opening carries over.
TEST_F(SerialLink, SettingThePortUpAgainStillSwitchesTheAccessoryOff)
{
    setUpPort();
    serial().MagnetRotCCSchnitte2(5, 202, -1);
    setUpPort();
    ASSERT_TRUE(central.waitForCommand(cmd::Accessory, 2, 1000));
    EXPECT_EQ(hex(central.frames(cmd::Accessory)[0].bytes), QStringLiteral("00 16 03 00 06 00 00 30 04 00 01 00 00"));
    EXPECT_EQ(hex(central.frames(cmd::Accessory)[1].bytes), QStringLiteral("00 16 03 00 06 00 00 30 04 00 00 00 00"));
    EXPECT_EQ(serial().sendQueue().pending(), 0);
}

// The interface is unplugged: its port is closed at once and says so (a port left open would
// report a failed read again and again, keeping the program busy, and still count as usable).
TEST_F(SerialLink, AnUnpluggedInterfaceClosesItsPort)
{
    setUpPort();
    int errors = 0;
    QObject::connect(&serial().port(), &QSerialPort::errorOccurred,
                     [&](QSerialPort::SerialPortError e) { errors += e != QSerialPort::NoError; });
    status.clear();
    central.unplugSerial();
    ASSERT_TRUE(central.waitUntil([&] { return !serial().port().isOpen(); }, 2000)) << errors << " errors";
    EXPECT_FALSE(serial().CheckPort());
    EXPECT_EQ(status.last(), QStringLiteral("Port error"));
    EXPECT_EQ(colours.last(), QColor(255, 0, 0));
    EXPECT_LE(errors, 2);
    // Nothing is sent on it any more.
    serial().NotHaltCCSchnitte2();
    EXPECT_EQ(serial().sendQueue().pending(), 0);
}

TEST_F(SerialLink, ClosingTheLinkClosesThePort)
{
    setUpPort();
    serial().MagnetRotCCSchnitte2(5, 202, -1);
    serial().Close();
    EXPECT_FALSE(serial().port().isOpen());
    EXPECT_FALSE(serial().CheckPort());
    // The off frame that was waiting went out before the port closed.
    ASSERT_TRUE(central.waitForCommand(cmd::Accessory, 2));
    EXPECT_EQ(central.frames(cmd::Accessory)[1].parsed().data[5], 0);

    serial().FreigabeCCSchnitte2();
    ASSERT_TRUE(central.waitUntil([&] { return serial().sendQueue().pending() == 0; }));
    EXPECT_EQ(central.frames().size(), 2);

    // Connecting again opens it anew.
    setUpPort();
    EXPECT_TRUE(serial().CheckPort());
}
