// The TCP link against the fake central on loopback: the frames every command puts on the wire,
// the receive path with frames split and joined by the stream, config streams both ways, node
// answers, and connecting, disconnecting and a dropped connection.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/RecordingDocumentWindow.h"
#include "support/Fixtures.h"

#include <QColor>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class TcpLink : public ::testing::Test
{
protected:
    FakeCentral central;
    QStringList log;
    QStringList status;
    QList<QColor> colours;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        ASSERT_TRUE(central.startTcp());
        app.gDevice = 13;
        app.gEthernetProtocol = 0;
        app.gLanguage = 0;
        app.setupStatusLine = [this](const QString &text, const QColor &colour) {
            status << text;
            colours << colour;
        };
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        app.ReserveEthernetTCPSocketsInRAM();
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static EthernetCU &tcp() { return *App::get().gEthernetDevice; }

    // The setup window's connect sequence for TCP.
    void connectLink(const QString &address = QStringLiteral("127.0.0.1"))
    {
        App::get().gEthernetAddr = address;
        tcp().InitEthernet();
        tcp().pAddress = address;
        tcp().pPort = central.tcpPort();
        tcp().Connect();
        ASSERT_TRUE(central.waitUntil([&] { return tcp().CheckPort() && central.tcpConnected(); }));
    }

    // Sends a ping as a marker and waits for it: whatever the call before it sent has arrived.
    // Only the program's own ping request counts (a command may send a ping answer).
    QStringList framesBeforeMarker()
    {
        const QString marker = hex(tcp().myCAN->Ping());
        auto markers = [&] {
            int n = 0;
            for (const RecordedFrame &f : central.frames())
                n += hex(f.bytes) == marker ? 1 : 0;
            return n;
        };
        const int before = markers();
        tcp().DevicePingAll(51);
        EXPECT_TRUE(central.waitUntil([&] { return markers() > before; }));
        QStringList got;
        for (const RecordedFrame &f : central.frames())
            got << hex(f.bytes);
        if (!got.isEmpty())
            got.removeLast();
        return got;
    }

    // The received lines only: a ping answer makes the program ask that device for its
    // identifier, which logs an "out: " line in between.
    QStringList inLog() const
    {
        QStringList in;
        for (const QString &line : log)
            if (line.startsWith(QStringLiteral("in: ")))
                in << line;
        return in;
    }

    int inLines() const { return int(inLog().size()); }
};

struct CommandCase
{
    const char *what;
    std::function<void(EthernetCU &)> call;
    QStringList expected; // frames in order, hex
};

} // namespace

TEST_F(TcpLink, EveryCommandPutsItsExactFramesOnTheWireInOrder)
{
    connectLink();
    central.setEchoCommands(false);
    const std::vector<CommandCase> cases = {
        {"speed", [](EthernetCU &l) { l.LokBefehl(0x4006, 40, 51, true); },
         {"00 08 03 00 06 00 00 40 06 01 40 00 00"}},
        {"direction change: stop, backward, old speed",
         [](EthernetCU &l) { l.LokUmschalten(0x4005, 40, 1, 51); },
         {"00 08 03 00 06 00 00 40 05 00 00 00 00", "00 0A 03 00 05 00 00 40 05 02 00 00 00",
          "00 08 03 00 06 00 00 40 05 01 40 00 00"}},
        {"halt at Vstop", [](EthernetCU &l) { l.LokHalt(0x4006, 51); },
         {"00 08 03 00 06 00 00 40 06 00 00 00 00"}},
        {"function 31", [](EthernetCU &l) { l.FunktionsBefehl(0x4006, 31, true, 51); },
         {"00 0C 03 00 06 00 00 40 06 1F 01 00 00"}},
        {"emergency halt", [](EthernetCU &l) { l.LokSofortHalt(0x4006, 0, 51); },
         {"00 00 03 00 05 00 00 40 06 03 00 00 00"}},
        {"MM2 accessory yellow", [](EthernetCU &l) { l.MagnetGelb(12, 52, 0); },
         {"00 16 03 00 06 00 00 30 0B 02 01 00 00", "00 16 03 00 06 00 00 30 0B 02 00 00 00"}},
        {"DCC accessory blue", [](EthernetCU &l) { l.MagnetBlau(5, 53, -1); },
         {"00 16 03 00 06 00 00 38 04 03 01 00 00", "00 16 03 00 06 00 00 38 04 03 00 00 00"}},
        {"memory route 3", [](EthernetCU &l) { l.MemoryFahrstrasseAktivieren(3, 55); },
         {"00 60 03 00 06 00 00 00 03 01 00 00 00"}},
        {"S88 contact from the sensor list", [](EthernetCU &l) { l.S88KontaktSetzen(2, 7, 1, 0, 56); },
         {"00 23 03 00 08 00 02 00 07 01 00 00 64"}},
        {"S88 poll", [](EthernetCU &l) { l.S88Auslesen(2, 51); },
         {"00 20 03 00 05 01 02 03 04 01 00 00 00"}},
        {"identifier query", [](EthernetCU &l) { l.S88AbfrageGeraetekenner(0x53383801, 51); },
         {"00 00 03 00 05 53 38 38 01 0C 00 00 00"}},
        {"stop", [](EthernetCU &l) { l.Nothalt(51); }, {"00 00 03 00 05 00 00 00 00 00 00 00 00"}},
        {"go", [](EthernetCU &l) { l.Freigabe(51); }, {"00 00 03 00 05 00 00 00 00 01 00 00 00"}},
        {"track protocols MM and mfx", [](EthernetCU &l) { l.GleisFormateFreigeben(true, false, true, 51); },
         {"00 00 03 00 06 00 00 00 00 08 03 00 00"}},
        {"device status", [](EthernetCU &l) { l.DeviceStatus(51); },
         {"00 00 03 00 04 00 00 00 00 00 00 00 00"}},
        {"description of the builder's device", [](EthernetCU &l) { l.DeviceInfo(51); },
         {"00 3A 03 00 05 00 00 00 00 00 00 00 00"}},
        {"channel query", [](EthernetCU &l) { l.DeviceChannelRequest(0x53383801, 1, 51); },
         {"00 3A 03 00 05 53 38 38 01 01 00 00 00"}},
        {"measured value", [](EthernetCU &l) { l.DeviceMesswertRequest(0x53383801, 2, 51); },
         {"00 00 03 00 06 53 38 38 01 0B 02 00 00"}},
        {"measured value set", [](EthernetCU &l) { l.DeviceMesswertSet(0x53383801, 1, 0x0203, 51); },
         {"00 00 03 00 08 53 38 38 01 0B 01 02 03"}},
        {"device reset of UID 0", [](EthernetCU &l) { l.DeviceReset(0, 51); },
         {"00 00 03 00 06 00 00 00 00 80 00 00 00"}},
        {"identifier set", [](EthernetCU &l) { l.DeviceSetGeraetekenner(0x53383801, 0x0102, 51); },
         {"00 01 03 00 07 53 38 38 01 0C 01 02 00"}},
        {"re-registration counter", [](EthernetCU &l) { l.DeviceSetNAZ(300, 51); },
         {"00 00 03 00 07 00 00 00 00 09 01 2C 00"}},
        {"mfx accessory wake-up", [](EthernetCU &l) { l.DeviceSetMfxAccessoryWakeUp(51); },
         {"00 02 03 00 01 28 00 00 00 00 00 00 00"}},
        {"boot all", [](EthernetCU &l) { l.DeviceBootAll(51); },
         {"00 36 03 00 05 00 00 00 00 11 00 00 00"}},
        {"boot device", [](EthernetCU &l) { l.DeviceBoot(0x53383801, 51); },
         {"00 36 03 00 05 53 38 38 01 11 00 00 00"}},
        {"no update", [](EthernetCU &l) { l.DeviceBootNoUpdate(0x53383801, 51); },
         {"00 36 03 00 05 53 38 38 01 E4 00 00 00"}},
        {"bootloader request", [](EthernetCU &l) { l.DeviceBootRequestAll(51); },
         {"00 36 03 00 00 00 00 00 00 00 00 00 00"}},
        {"CdB module identifier", [](EthernetCU &l) { l.SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(3, 0x0102, 221); },
         {"00 06 DA 83 04 00 10 01 02 00 00 00 00"}},
        {"mfx read CV 1024 index 63, 4 values", [](EthernetCU &l) { l.GetCVmfxMultiple(0x4000, 1024, 63, 4, 51); },
         {"00 0E 03 00 07 00 00 40 00 FC 00 04 00"}},
        {"mfx read", [](EthernetCU &l) { l.GetCVmfxSingle(0x4000, 5, 2, 51); },
         {"00 0E 03 00 07 00 00 40 00 08 05 01 00"}},
        {"mfx write", [](EthernetCU &l) { l.SetCVmfxSingle(0x4000, 0x91, 3, 255, 51); },
         {"00 10 03 00 08 00 00 40 00 0C 91 FF 00"}},
        {"mfx block description", [](EthernetCU &l) { l.GetCVmfxLokBlockbeschreibung(0x4006, 4, 51); },
         {"00 0E 03 00 07 00 00 40 06 00 04 06 00"}},
        {"mfx speed table", [](EthernetCU &l) { l.GetCVmfxLokSpeedtable(0x4006, 0x10, 51); },
         {"00 0E 03 00 07 00 00 40 06 0C 10 1A 00"}},
        {"mfx name", [](EthernetCU &l) { l.GetCVmfxLokName(0x4006, 51); },
         {"00 0E 03 00 07 00 00 40 06 04 03 10 00"}},
        {"decoder reset", [](EthernetCU &l) { l.LokDecoderReset(1, 51); },
         {"00 10 03 00 08 00 00 00 01 10 00 C6 00"}},
        {"DCC read", [](EthernetCU &l) { l.GetCVsingle(3, 29, 51, 0, false); },
         {"00 0E 03 00 07 00 00 00 03 00 1D 01 00"}},
        {"DCC write", [](EthernetCU &l) { l.SetCVsingle(3, 29, 6, 51, 0, true); },
         {"00 10 03 00 08 00 00 00 03 00 1D 06 80"}},
        {"file request lokinfo", [](EthernetCU &l) { l.GetConfigFileFromDevice(0, 51); },
         {"00 40 03 00 08 6C 6F 6B 69 6E 66 6F 00"}},
        {"file request gbs-#", [](EthernetCU &l) { l.GetConfigFileFromDevice(10, 51); },
         {"00 40 03 00 08 67 62 73 2D 23 00 00 00"}},
        {"file request files", [](EthernetCU &l) { l.GetConfigFileFromDevice(18, 51); },
         {"00 40 03 00 08 66 69 6C 65 73 00 00 00"}},
        {"loco info, five letters", [](EthernetCU &l) { l.GetConfigLokinfoFromDevice(QStringLiteral("Krokodil").left(5), 51); },
         {"00 40 03 00 08 6C 6F 6B 69 6E 66 6F 00", "00 40 03 00 08 4B 72 6F 6B 6F 00 00 00",
          "00 40 03 00 08 00 00 00 00 00 00 00 00"}},
        {"loco info, 16 bytes with an umlaut, 17th byte cut",
         [](EthernetCU &l) { l.GetConfigLokinfoFromDevice(QStringLiteral("BR 218 M\u00fchlbachX"), 51); },
         {"00 40 03 00 08 6C 6F 6B 69 6E 66 6F 00", "00 40 03 00 08 42 52 20 32 31 38 20 4D",
          "00 40 03 00 08 C3 BC 68 6C 62 61 63 68"}},
        {"raw bytes unchanged", [](EthernetCU &l) { l.WriteString(fromHex("00 16 0D 0A 11 13 7F FF 00 00 00 00 00")); },
         {"00 16 0D 0A 11 13 7F FF 00 00 00 00 00"}},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.what);
        central.clearRecords();
        c.call(tcp());
        EXPECT_EQ(framesBeforeMarker(), c.expected);
    }
}

TEST_F(TcpLink, RefusedCodesArgumentsAndRefusalFramesSendNothing)
{
    connectLink();
    central.setEchoCommands(false);
    const std::vector<CommandCase> cases = {
        {"UDP code", [](EthernetCU &l) { l.LokBefehl(0x4006, 50, 61, true); }, {}},
        {"loco UID 0", [](EthernetCU &l) { l.LokBefehl(0, 50, 51, true); }, {}},
        {"function 32", [](EthernetCU &l) { l.FunktionsBefehl(5, 32, true, 51); }, {}},
        {"function -1", [](EthernetCU &l) { l.FunktionsBefehl(5, -1, true, 51); }, {}},
        {"accessory with the route code", [](EthernetCU &l) { l.MagnetGelb(12, 55, 200); }, {}},
        {"accessory with the UDP code", [](EthernetCU &l) { l.MagnetGelb(12, 61, 200); }, {}},
        {"accessory address 0", [](EthernetCU &l) { l.MagnetRot(0, 52, 0); }, {}},
        {"route code 57", [](EthernetCU &l) { l.MemoryFahrstrasseAktivieren(3, 57); }, {}},
        {"route 0", [](EthernetCU &l) { l.MemoryFahrstrasseAktivieren(0, 55); }, {}},
        {"contact code 55", [](EthernetCU &l) { l.S88KontaktSetzen(2, 7, 1, 0, 55); }, {}},
        {"contact 0", [](EthernetCU &l) { l.S88KontaktSetzen(2, 0, 1, 0, 56); }, {}},
        {"mfx UID 0x3FFF", [](EthernetCU &l) { l.GetCVmfxMultiple(0x3FFF, 5, 1, 1, 51); }, {}},
        {"mfx CV 1025", [](EthernetCU &l) { l.GetCVmfxMultiple(0x4000, 1025, 1, 1, 51); }, {}},
        {"mfx CV -1", [](EthernetCU &l) { l.GetCVmfxMultiple(0x4000, -1, 1, 1, 51); }, {}},
        {"mfx index 64", [](EthernetCU &l) { l.GetCVmfxMultiple(0x4000, 5, 64, 1, 51); }, {}},
        {"mfx count 0", [](EthernetCU &l) { l.GetCVmfxMultiple(0x4000, 5, 1, 0, 51); }, {}},
        {"speed table CV above 1024 is the builder's refusal", [](EthernetCU &l) { l.GetCVmfxLokSpeedtable(0x4000, 2000, 51); }, {}},
        {"ping answer with code 52", [](EthernetCU &l) { l.ReplyToDevicePing(52); }, {}},
        {"shut-down", [](EthernetCU &l) { l.DeviceShutDown(51); }, {}},
        {"DCC read skipped", [](EthernetCU &l) { l.GetCVsingle(3, 29, 51, 0, true); }, {}},
        {"CdB module 0", [](EthernetCU &l) { l.GetGleisReporterDeLuxeMoreInfosCCSchnitte2(0, 51); }, {}},
        {"file -1", [](EthernetCU &l) { l.GetConfigFileFromDevice(-1, 51); }, {}},
        {"file 19", [](EthernetCU &l) { l.GetConfigFileFromDevice(19, 51); }, {}},
        {"file with the UDP code", [](EthernetCU &l) { l.GetConfigFileFromDevice(7, 61); }, {}},
        {"loco info without name", [](EthernetCU &l) { l.GetConfigLokinfoFromDevice(QString(), 51); }, {}},
        {"empty upload", [](EthernetCU &l) { l.EntryUpload(QStringLiteral("x"), QString(), 51); }, {}},
        {"upload with the UDP code", [](EthernetCU &l) { l.EntryUpload(QStringLiteral("x"), QStringLiteral("y"), 61); }, {}},
        {"refusal frame", [](EthernetCU &l) { l.SendBytesCS2(QByteArray(13, '\0')); }, {}},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.what);
        central.clearRecords();
        c.call(tcp());
        EXPECT_TRUE(framesBeforeMarker().isEmpty());
    }
    EXPECT_EQ(tcp().GetVmax(51), 126);
    EXPECT_EQ(tcp().GetVmax(61), 127);
    EXPECT_EQ(tcp().GetVmin(61), 1);
    EXPECT_EQ(tcp().DeviceGetNAZ(51), 5);
    EXPECT_EQ(tcp().DeviceGetNAZ(61), 0);
}

TEST_F(TcpLink, OnlyTheAccessoryAndTheWaitingCommandsPause)
{
    connectLink();
    qint64 clock = 1000;
    PacedSendQueue &queue = tcp().sendQueue();
    queue.setClock([&clock] { return clock; });
    // Plain commands leave back to back.
    tcp().LokUmschalten(0x4006, 40, 0, 51);
    tcp().Freigabe(51);
    EXPECT_EQ(queue.pending(), 0);
    // The off frame waits for the on-time (200 ms = 12 ticks); what follows waits behind it.
    tcp().MagnetGelb(12, 52, 200);
    tcp().Nothalt(51);
    EXPECT_EQ(queue.pending(), 2);
    clock += PacedSendQueue::pauseMs(12) - 1;
    queue.pump();
    EXPECT_EQ(queue.pending(), 2);
    clock += 1;
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
    // The emergency halt waits the command pause after its frame.
    tcp().LokSofortHalt(0x4006, 0, 51);
    tcp().Freigabe(51);
    EXPECT_EQ(queue.pending(), 1);
    clock += PacedSendQueue::pauseMs(1);
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
    ASSERT_TRUE(central.waitForFrames(9));
}

TEST_F(TcpLink, EmergencyHaltByDirectionChanges)
{
    connectLink();
    central.setEchoCommands(false);
    platform::setTimeScale(0.01);
    App::get().gSyntaxEmergencySpeedUse = false;
    tcp().LokSofortHalt(0x4006, 0, 51);
    EXPECT_EQ(framesBeforeMarker(),
              (QStringList{"00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 02 00 00 00",
                           "00 08 03 00 06 00 00 40 06 00 00 00 00", "00 08 03 00 06 00 00 40 06 00 00 00 00",
                           "00 0A 03 00 05 00 00 40 06 01 00 00 00", "00 08 03 00 06 00 00 40 06 00 00 00 00"}));
}

TEST_F(TcpLink, FramesSplitAtEveryBoundaryAreParsedOnceInOrder)
{
    connectLink();
    PingResultList &pings = ReplyRoutes::get().pingResults;
    quint32 uid = 0x47110000;
    auto answer = [&uid] {
        ++uid;
        return makeFrame(cmd::Ping, true, 0x4711, be32(uid) + fromHex("01 00 00 10"));
    };
    for (int split = 1; split < 26; ++split) {
        SCOPED_TRACE(split);
        const QByteArray a = answer(), b = answer();
        const qsizetype rows = pings.rows().size();
        const int lines = inLines();
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, (a + b).left(split)));
        ASSERT_TRUE(central.waitUntil([&] {
            return (inLines() - lines) * 13 + tcp().pendingBytes().size() == split;
        }));
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, (a + b).mid(split)));
        ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == rows + 2; }));
        EXPECT_EQ(pings.rows()[rows].uid, qint64(uid - 1));
        EXPECT_EQ(pings.rows()[rows + 1].uid, qint64(uid));
        EXPECT_EQ(inLog().mid(inLog().size() - 2),
                  (QStringList{QStringLiteral("in: ") + App::gmConvertToCANviewString(a),
                               QStringLiteral("in: ") + App::gmConvertToCANviewString(b)}));
        EXPECT_TRUE(tcp().pendingBytes().isEmpty());
    }

    // Several frames in one write, and a frame split into single bytes.
    const QByteArray a = answer(), b = answer(), c = answer();
    const qsizetype rows = pings.rows().size();
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, a + b + c.left(1)));
    for (qsizetype i = 1; i < c.size(); ++i)
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, c.mid(i, 1)));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == rows + 3; }));
    EXPECT_EQ(pings.rows()[rows + 2].uid, qint64(uid));
    EXPECT_EQ(inLines(), 2 * 25 + 3);
}

TEST_F(TcpLink, ModuleFramesAndIgnoredSeekFramesTakeTheirOwnWays)
{
    connectLink();
    QStringList raw;
    App::get().takeRawReply = [&raw](const QByteArray &, const QString &view) { raw << view; };
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // A CdB module frame that is not a bootloader answer: logged with " cdb", not parsed.
    const QByteArray cdb = makeFrame(cmd::Ping, true, 0xDA83, be32(0x47110001) + fromHex("01 00 00 10"));
    // An mfx seek system frame, with the setting on: no trace at all.
    const QByteArray seek = makeFrame(cmd::System, true, 0x4711, be32(0) + fromHex("30 00 00 00"), 8);
    const QByteArray plain = makeFrame(cmd::Ping, true, 0x4711, be32(0x47110002) + fromHex("01 00 00 10"));
    App::get().gSyntaxCS2IgnoreCmdMfxSeek = true;
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, cdb + seek + plain));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 1; }));
    EXPECT_EQ(pings.rows()[0].uid, 0x47110002);
    EXPECT_EQ(inLog().mid(inLog().size() - 2),
              (QStringList{QStringLiteral("in: ") + App::gmConvertToCANviewString(cdb) + QStringLiteral(" cdb"),
                           QStringLiteral("in: ") + App::gmConvertToCANviewString(plain)}));
    EXPECT_EQ(raw, (QStringList{App::gmConvertToCANviewString(cdb) + QStringLiteral(" cdb"),
                                App::gmConvertToCANviewString(plain)}));

    // Logging off: nothing logged, the parser still gets the frames.
    log.clear();
    App::get().gEtherProtFensterClearingLimit = 0;
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, makeFrame(cmd::Ping, true, 0x4711, be32(0x47110003) + fromHex("01 00 00 10"))));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 2; }));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TcpLink, RequestedFileArrivesWholeAndUploadInflates)
{
    connectLink();
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    ASSERT_FALSE(file.isEmpty());
    central.setConfigStream(QStringLiteral("mags"), file);
    testsupport::RecordingDocumentWindow window;
    tcp().GetConfigFileFromDevice(8, 51);
    ASSERT_TRUE(central.waitUntil([&] { return window.made > 0; }));
    EXPECT_EQ(central.configQueries(), QList<QString>{QStringLiteral("mags")});
    EXPECT_EQ(window.name, QStringLiteral("mags"));
    EXPECT_EQ(window.shown.toBytes(), file);

    const QString record = QStringLiteral("lokomotive\n .name=BR 01 M\u00fchle\n .uid=0x4006\n");
    tcp().EntryUpload(QStringLiteral("lokomotive"), record, 51);
    tcp().LokUpload(record, 51);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 2; }));
    for (const ConfigUpload &up : central.uploads()) {
        EXPECT_EQ(up.transport, Transport::Tcp);
        EXPECT_TRUE(up.inflated);
        EXPECT_TRUE(up.crcOk());
        EXPECT_EQ(up.text, QByteArray("[lokomotive]\n") + record.toUtf8());
    }
}

TEST_F(TcpLink, AnswersTheCentralsPingAsANode)
{
    connectLink();
    ASSERT_TRUE(central.inject(Transport::Tcp, makeFrame(cmd::Ping, false, 0x4711)));
    ASSERT_TRUE(central.waitUntil([&] { return central.frames(cmd::Ping).size() == 1; }));
    EXPECT_EQ(hex(central.frames(cmd::Ping)[0].bytes), hex(tcp().myCAN->ReplyToPing()));
}

TEST_F(TcpLink, ConnectDisconnectAndADroppedConnectionAreReported)
{
    connectLink(QStringLiteral("localhost"));
    App &app = App::get();
    // The typed host name becomes the address it led to, and the port the one in use.
    EXPECT_EQ(app.gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(app.gEthernetPort, central.tcpPort());
    EXPECT_EQ(status.last(), QStringLiteral("Ethernet connected"));
    EXPECT_EQ(colours.last(), QColor(60, 200, 60));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("connected - TCP/IP, Port %1 - ").arg(central.tcpPort())));
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" - 127.0.0.1")));

    // The user's disconnection: a regular one; an error afterwards is still regular.
    tcp().MagnetRot(5, 52, -1);
    tcp().TerminateConnection(51);
    EXPECT_TRUE(tcp().CheckPort()); // asking alone does not disconnect
    tcp().DoDisconnection(true);
    EXPECT_FALSE(tcp().CheckPort());
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));
    EXPECT_EQ(colours.last(), QColor(0, 0, 0));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected TCP/IP, %1 - ").arg(central.tcpPort())));
    // The accessory's off frame left before the connection closed.
    ASSERT_TRUE(central.waitUntil([&] { return !central.tcpConnected(); }));
    ASSERT_EQ(central.frames(cmd::Accessory).size(), 2);
    EXPECT_EQ(central.frames(cmd::Accessory)[1].parsed().data[5], 0);
    tcp().Event_Error();
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));

    // Not connected: a command is not sent and the log says so; an empty frame says nothing.
    log.clear();
    tcp().Nothalt(51);
    tcp().SendBytesCS2(QByteArray());
    EXPECT_EQ(log, QStringList{QStringLiteral("sending failed - not connected")});

    // Connecting again clears the user's flag: the central dropping the connection is an error.
    connectLink();
    central.dropTcpConnection();
    ASSERT_TRUE(central.waitUntil([&] { return !tcp().CheckPort(); }));
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    EXPECT_EQ(colours.last(), QColor(200, 2, 11));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected TCP/IP, %1 - ").arg(central.tcpPort())));

    // Nothing listens: the connection fails as an error, and nothing reconnects by itself.
    central.stopTcp();
    status.clear();
    tcp().InitEthernet();
    tcp().Connect();
    ASSERT_TRUE(central.waitUntil([&] { return !status.isEmpty(); }));
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    EXPECT_FALSE(tcp().CheckPort());
}

TEST_F(TcpLink, StatusTextInTheUsersLanguage)
{
    App &app = App::get();
    app.gLanguage = 2;
    const QString german = tcp().GetFullStatusText();
    EXPECT_TRUE(german.startsWith(QStringLiteral("gefundene Ethernet-Anschl")));
    EXPECT_TRUE(german.contains(QStringLiteral("\rPort: ")));
    EXPECT_FALSE(german.contains(QStringLiteral("ist verbunden mit ")));
    connectLink();
    app.gLanguage = 0;
    const QString english = tcp().GetFullStatusText();
    EXPECT_EQ(english.count(QChar(13)), 7);
    EXPECT_TRUE(english.contains(QStringLiteral("\ris connected to port: %1\r").arg(central.tcpPort())));
    EXPECT_TRUE(english.contains(QStringLiteral("remote address: 127.0.0.1\r")));
}
