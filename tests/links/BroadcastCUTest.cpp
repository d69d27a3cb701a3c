// The UDP link against the fake central on loopback: the datagrams every command puts on the
// wire, their order and pauses, the receive path with its filters, config streams both ways,
// node answers, and connecting and disconnecting.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplyDoubles.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/RecordingDocumentWindow.h"
#include "support/Fixtures.h"

#include <QColor>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

std::string hexOf(const QByteArray &bytes) { return hex(bytes).toStdString(); }

class UdpLink : public ::testing::Test
{
protected:
    FakeCentral central;
    quint16 inPort = 0;
    QStringList log;
    QStringList status;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        inPort = FakeCentral::freeUdpPort();
        ASSERT_TRUE(central.startUdp(inPort));
        app.gEthernetAddr = QStringLiteral("127.0.0.1");
        app.gEthernetProtocol = 1;
        app.gBroadcastPortOut = central.udpPort();
        app.gBroadcastPortIn = inPort;
        app.setupStatusLine = [this](const QString &text, const QColor &) { status << text; };
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        app.ReserveBroadcastSocketsInRAM();
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // The setup window's connect sequence for UDP.
    void connectLinks()
    {
        App &app = App::get();
        if (app.gBroadcastUsePortOut) {
            out().pAddress = app.gEthernetAddr;
            out().SetPort(app.gBroadcastPortOut);
            if (app.gBroadCastAcceptInAtPortOut)
                out().SetAsPortInAndAsPortOut();
            else
                out().SetExclusivelyAsPortOut();
            out().DoConnection();
        }
        if (app.gBroadcastUsePortIn) {
            in().pAddress = app.gEthernetAddr;
            in().SetPort(app.gBroadcastPortIn);
            if (app.gBroadCastAcceptInAtPortIn)
                in().SetExclusivelyAsPortIn();
            else
                in().SetExclusivelyAsPortOut();
            in().DoConnection();
        }
    }

    static BroadcastCU &out() { return *App::get().gBroadcastOutDevice; }
    static BroadcastCU &in() { return *App::get().gBroadcastInDevice; }

    // Sends a ping as a marker and waits for it: whatever the call before it sent has arrived.
    // Sends a marker frame (a command no device knows) and waits for it: whatever the call
    // before it queued has arrived.
    QList<RecordedDatagram> datagramsBeforeMarker()
    {
        const QByteArray marker = makeFrame(0x7E, false, 0x0300, fromHex("4D 41 52 4B"));
        out().SendBytesCS2(marker);
        EXPECT_TRUE(central.waitUntil([&] {
            return !central.datagrams().isEmpty() && central.datagrams().last().bytes == marker;
        }));
        QList<RecordedDatagram> all = central.datagrams();
        if (!all.isEmpty())
            all.removeLast();
        return all;
    }
};

struct CommandCase
{
    const char *what;
    std::function<void(BroadcastCU &)> call;
    QStringList expected; // datagrams in order, hex
};

} // namespace

TEST_F(UdpLink, EveryCommandPutsItsExactDatagramsOnTheWireInOrder)
{
    connectLinks();
    const std::vector<CommandCase> cases = {
        {"speed", [](BroadcastCU &l) { l.LokBefehl(0x4006, 40, 61); },
         {"00 08 03 00 06 00 00 40 06 01 40 00 00"}},
        {"direction change: stop, backward, old speed",
         [](BroadcastCU &l) { l.LokUmschalten(0x4006, 40, 1, 61); },
         {"00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 02 00 00 00",
          "00 08 03 00 06 00 00 40 06 01 40 00 00"}},
        {"function 31", [](BroadcastCU &l) { l.FunktionsBefehl(0x4006, 31, true, 64); },
         {"00 0C 03 00 06 00 00 40 06 1F 01 00 00"}},
        {"emergency halt", [](BroadcastCU &l) { l.LokSofortHalt(0x4006, 0, 61); },
         {"00 00 03 00 05 00 00 40 06 03 00 00 00"}},
        {"MM2 accessory red", [](BroadcastCU &l) { l.MagnetRot(5, 62, -1); },
         {"00 16 03 00 06 00 00 30 04 00 01 00 00", "00 16 03 00 06 00 00 30 04 00 00 00 00"}},
        {"DCC accessory green", [](BroadcastCU &l) { l.MagnetGruen(5, 63, 0); },
         {"00 16 03 00 06 00 00 38 04 01 01 00 00", "00 16 03 00 06 00 00 38 04 01 00 00 00"}},
        {"accessory blue", [](BroadcastCU &l) { l.MagnetBlau(2048, 69, 20); },
         {"00 16 03 00 06 00 00 3F FF 03 01 00 00", "00 16 03 00 06 00 00 3F FF 03 00 00 00"}},
        {"memory route 3", [](BroadcastCU &l) { l.MemoryFahrstrasseAktivieren(3, 65); },
         {"00 60 03 00 06 00 00 00 03 01 00 00 00"}},
        {"S88 contact occupied", [](BroadcastCU &l) { l.S88KontaktSetzen(7, 12, 0, 1, 66); },
         {"00 23 03 00 08 00 07 00 0C 00 01 00 64"}},
        {"S88 poll", [](BroadcastCU &l) { l.S88Auslesen(2, 61); },
         {"00 20 03 00 05 01 02 03 04 01 00 00 00"}},
        {"stop", [](BroadcastCU &l) { l.Nothalt(61); }, {"00 00 03 00 05 00 00 00 00 00 00 00 00"}},
        {"go", [](BroadcastCU &l) { l.Freigabe(67); }, {"00 00 03 00 05 00 00 00 00 01 00 00 00"}},
        {"channel query", [](BroadcastCU &l) { l.DeviceChannelRequest(0x53383801, 1, 61); },
         {"00 3A 03 00 05 53 38 38 01 01 00 00 00"}},
        {"description query of UID 0", [](BroadcastCU &l) { l.DeviceChannelRequest(0, 0, 61); },
         {"00 3A 03 00 05 00 00 00 00 00 00 00 00"}},
        {"measured value", [](BroadcastCU &l) { l.DeviceMesswertRequest(0x53383801, 2, 61); },
         {"00 00 03 00 06 53 38 38 01 0B 02 00 00"}},
        {"track protocols MM and mfx", [](BroadcastCU &l) { l.GleisFormateFreigeben(true, false, true, 61); },
         {"00 00 03 00 06 00 00 00 00 08 03 00 00"}},
        {"track protocol DCC", [](BroadcastCU &l) { l.GleisFormateFreigeben(false, true, false, 61); },
         {"00 00 03 00 06 00 00 00 00 08 04 00 00"}},
        {"identifier query, sensor list code", [](BroadcastCU &l) { l.S88AbfrageGeraetekenner(0x53383801, 66); },
         {"00 00 03 00 05 53 38 38 01 0C 00 00 00"}},
        {"mfx read", [](BroadcastCU &l) { l.GetCVmfxSingle(0x4000, 5, 2, 61); },
         {"00 0E 03 00 07 00 00 40 00 08 05 01 00"}},
        {"mfx read CV 1024 is CV 0", [](BroadcastCU &l) { l.GetCVmfxSingle(0x4000, 1024, 2, 61); },
         {"00 0E 03 00 07 00 00 40 00 08 00 01 00"}},
        {"mfx multiple read", [](BroadcastCU &l) { l.GetCVmfxMultiple(0x4006, 0x92, 1, 2, 61); },
         {"00 0E 03 00 07 00 00 40 06 04 92 02 00"}},
        {"mfx block description", [](BroadcastCU &l) { l.GetCVmfxLokBlockbeschreibung(0x4006, 4, 61); },
         {"00 0E 03 00 07 00 00 40 06 00 04 06 00"}},
        {"mfx speed table", [](BroadcastCU &l) { l.GetCVmfxLokSpeedtable(0x4006, 0x10, 61); },
         {"00 0E 03 00 07 00 00 40 06 0C 10 1A 00"}},
        {"mfx name", [](BroadcastCU &l) { l.GetCVmfxLokName(0x4006, 61); },
         {"00 0E 03 00 07 00 00 40 06 04 03 10 00"}},
        {"mfx write", [](BroadcastCU &l) { l.SetCVmfxSingle(0x4000, 0x91, 3, 255, 61); },
         {"00 10 03 00 08 00 00 40 00 0C 91 FF 00"}},
        {"decoder reset of UID 1", [](BroadcastCU &l) { l.LokDecoderReset(1, 61); },
         {"00 10 03 00 08 00 00 00 01 10 00 C6 00"}},
        {"DCC read", [](BroadcastCU &l) { l.GetCVsingle(3, 29, 61); },
         {"00 0E 03 00 07 00 00 00 03 00 1D 01 00"}},
        {"DCC write", [](BroadcastCU &l) { l.SetCVsingle(3, 29, 6, 61, true); },
         {"00 10 03 00 08 00 00 00 03 00 1D 06 80"}},
        {"device status", [](BroadcastCU &l) { l.DeviceStatus(61); },
         {"00 00 03 00 04 00 00 00 00 00 00 00 00"}},
        {"device reset", [](BroadcastCU &l) { l.DeviceReset(0x53383801, 61); },
         {"00 00 03 00 06 53 38 38 01 80 00 00 00"}},
        {"identifier set", [](BroadcastCU &l) { l.DeviceSetGeraetekenner(0x53383801, 0x0102, 61); },
         {"00 01 03 00 07 53 38 38 01 0C 01 02 00"}},
        {"mfx accessory wake-up", [](BroadcastCU &l) { l.DeviceSetMfxAccessoryWakeUp(61); },
         {"00 02 03 00 01 28 00 00 00 00 00 00 00"}},
        {"re-registration counter", [](BroadcastCU &l) { l.DeviceSetNAZ(300, 61); },
         {"00 00 03 00 07 00 00 00 00 09 01 2C 00"}},
        {"measured value set", [](BroadcastCU &l) { l.DeviceMesswertSet(0x53383801, 1, 0x0203, 61); },
         {"00 00 03 00 08 53 38 38 01 0B 01 02 03"}},
        {"boot device", [](BroadcastCU &l) { l.DeviceBoot(0x53383801, 61); },
         {"00 36 03 00 05 53 38 38 01 11 00 00 00"}},
        {"boot all", [](BroadcastCU &l) { l.DeviceBootAll(61); },
         {"00 36 03 00 05 00 00 00 00 11 00 00 00"}},
        {"no update", [](BroadcastCU &l) { l.DeviceBootNoUpdate(0x53383801, 61); },
         {"00 36 03 00 05 53 38 38 01 E4 00 00 00"}},
        {"bootloader request", [](BroadcastCU &l) { l.DeviceBootRequestAll(61); },
         {"00 36 03 00 00 00 00 00 00 00 00 00 00"}},
        {"CdB module identifier", [](BroadcastCU &l) { l.SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(3, 0x0102, 221); },
         {"00 06 DA 83 04 00 10 01 02 00 00 00 00"}},
        {"file request loks", [](BroadcastCU &l) { l.GetConfigFileFromDevice(7, 61); },
         {"00 40 03 00 08 6C 6F 6B 73 00 00 00 00"}},
        {"file request gbs-#", [](BroadcastCU &l) { l.GetConfigFileFromDevice(10, 61); },
         {"00 40 03 00 08 67 62 73 2D 23 00 00 00"}},
        {"loco info by name", [](BroadcastCU &l) { l.GetConfigLokinfoFromDevice(QStringLiteral("BR 218"), 61); },
         {"00 40 03 00 08 6C 6F 6B 69 6E 66 6F 00", "00 40 03 00 08 42 52 20 32 31 38 00 00",
          "00 40 03 00 08 00 00 00 00 00 00 00 00"}},
        // Z21 datagrams for the codes 1290 and 1291.
        {"Z21 drive", [](BroadcastCU &l) { l.XLokBefehl(3, 50, 0, 1290); },
         {"0A 00 40 00 E4 13 00 03 B2 46"}},
        {"Z21 drive clamped to 14", [](BroadcastCU &l) { l.XLokBefehl(1000, 200, 0, 1291); },
         {"0A 00 40 00 E4 12 C3 E8 8E 53"}},
        {"Z21 direction change", [](BroadcastCU &l) { l.LokUmschalten(3, 50, 0, 1290); },
         {"0A 00 40 00 E4 13 00 03 00 F4", "0A 00 40 00 E4 13 00 03 80 74",
          "0A 00 40 00 E4 13 00 03 B2 46"}},
        {"Z21 function", [](BroadcastCU &l) { l.FunktionsBefehl(3, 5, true, 1291); },
         {"0A 00 40 00 E4 F8 00 03 45 5A"}},
        {"Z21 turnout on and off", [](BroadcastCU &l) { l.MagnetRot(1, 1290, -1); },
         {"09 00 40 00 53 00 00 A8 FB", "09 00 40 00 53 00 00 A0 F3"}},
        {"Z21 track power off", [](BroadcastCU &l) { l.Nothalt(1290); }, {"07 00 40 00 21 80 A1"}},
        {"Z21 status", [](BroadcastCU &l) { l.DeviceStatus(1290); }, {"07 00 40 00 21 24 05"}},
        {"Z21 loco info", [](BroadcastCU &l) { l.XLokStatusRequest(128, 1290); },
         {"09 00 40 00 E3 F0 C0 80 53"}},
        {"Z21 turnout mode", [](BroadcastCU &l) { l.XMagnetProtocolSet(300, QStringLiteral("mm2"), 1290); },
         {"07 00 71 00 01 2B 01"}},
        {"Z21 programming-track read", [](BroadcastCU &l) { l.GetCVsingle(0, 29, 1291); },
         {"09 00 40 00 23 11 00 1C 2E"}},
        {"Z21 Motorola register", [](BroadcastCU &l) { l.SetCVsingle(0, 1, 80, 1291, false); },
         {"0A 00 40 00 24 FF 00 00 50 8B"}},
        {"Z21 logoff", [](BroadcastCU &l) { l.ZLogoff(1290); }, {"04 00 30 00"}},
        {"Z21 subscription", [](BroadcastCU &l) { l.ZRequestViewAllLocosAndMagnet(1290); },
         {"08 00 50 00 01 00 00 00"}},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.what);
        central.clearRecords();
        c.call(out());
        QStringList got;
        for (const RecordedDatagram &d : datagramsBeforeMarker())
            got << hex(d.bytes);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(UdpLink, NodeAnswersAreTheBuildersFrames)
{
    connectLinks();
    out().ReplyToDevicePing(66);
    for (int packet = 0; packet <= 4; ++packet)
        out().ReplyToAbfrageStatusDatenKonfiguration(packet, 61);
    const QList<RecordedDatagram> got = datagramsBeforeMarker();
    ASSERT_EQ(got.size(), 6);
    EXPECT_EQ(hexOf(got[0].bytes), hexOf(out().myCAN->ReplyToPing()));
    for (int packet = 0; packet <= 4; ++packet)
        EXPECT_EQ(hexOf(got[1 + packet].bytes),
                  hexOf(out().myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, packet)));
}

TEST_F(UdpLink, RefusedCodesArgumentsAndRefusalFramesSendNothing)
{
    connectLinks();
    const std::vector<CommandCase> cases = {
        {"loco UID 0", [](BroadcastCU &l) { l.LokBefehl(0, 10, 61); }, {}},
        {"TCP code", [](BroadcastCU &l) { l.LokBefehl(5, 10, 51); }, {}},
        {"serial code", [](BroadcastCU &l) { l.LokBefehl(5, 10, 201); }, {}},
        {"function 32", [](BroadcastCU &l) { l.FunktionsBefehl(5, 32, true, 61); }, {}},
        {"function -1", [](BroadcastCU &l) { l.FunktionsBefehl(5, -1, true, 61); }, {}},
        {"accessory code 70", [](BroadcastCU &l) { l.MagnetBefehlMitAus(5, 0, 70, -1); }, {}},
        {"accessory address 0", [](BroadcastCU &l) { l.MagnetBefehlMitAus(0, 0, 62, -1); }, {}},
        {"route 0", [](BroadcastCU &l) { l.MemoryFahrstrasseAktivieren(0, 65); }, {}},
        {"route with code 67", [](BroadcastCU &l) { l.MemoryFahrstrasseAktivieren(3, 67); }, {}},
        {"contact 0", [](BroadcastCU &l) { l.S88KontaktSetzen(7, 0, 0, 1, 66); }, {}},
        {"contact with code 62", [](BroadcastCU &l) { l.S88KontaktSetzen(7, 1, 0, 1, 62); }, {}},
        {"stop over TCP code", [](BroadcastCU &l) { l.Nothalt(51); }, {}},
        {"channel -1", [](BroadcastCU &l) { l.DeviceChannelRequest(5, -1, 61); }, {}},
        {"measured value channel -1", [](BroadcastCU &l) { l.DeviceMesswertRequest(5, -1, 61); }, {}},
        {"ping answer with code 62", [](BroadcastCU &l) { l.ReplyToDevicePing(62); }, {}},
        {"mfx read below 0x4000", [](BroadcastCU &l) { l.GetCVmfxSingle(0x3FFF, 5, 2, 61); }, {}},
        {"mfx read count 0", [](BroadcastCU &l) { l.GetCVmfxMultiple(0x4000, 5, 2, 0, 61); }, {}},
        {"mfx read index 64", [](BroadcastCU &l) { l.GetCVmfxMultiple(0x4000, 5, 64, 1, 61); }, {}},
        {"mfx read index -1", [](BroadcastCU &l) { l.GetCVmfxMultiple(0x4000, 5, -1, 1, 61); }, {}},
        {"block description CV 2000 is refused by the builder",
         [](BroadcastCU &l) { l.GetCVmfxLokBlockbeschreibung(0x4000, 2000, 61); }, {}},
        {"decoder reset UID 0", [](BroadcastCU &l) { l.LokDecoderReset(0, 61); }, {}},
        {"CdB module 0", [](BroadcastCU &l) { l.SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(0, 1, 221); }, {}},
        {"empty upload", [](BroadcastCU &l) { l.EntryUpload(QStringLiteral("x"), QString(), 61); }, {}},
        {"file number -1", [](BroadcastCU &l) { l.GetConfigFileFromDevice(-1, 61); }, {}},
        {"file number 19 (no name) is a refusal", [](BroadcastCU &l) { l.GetConfigFileFromDevice(19, 61); }, {}},
        {"loco info without a name", [](BroadcastCU &l) { l.GetConfigLokinfoFromDevice(QString(), 61); }, {}},
        {"Z21 drive address 0", [](BroadcastCU &l) { l.XLokBefehl(0, 5, 0, 1290); }, {}},
        {"Z21 command with a CAN code", [](BroadcastCU &l) { l.XLokBefehl(3, 5, 0, 61); }, {}},
        {"Z21 main-track write without address", [](BroadcastCU &l) { l.SetCVsingle(0, 29, 6, 1290, true); }, {}},
        {"raw refusal frame", [](BroadcastCU &l) { l.SendBytesCS2(QByteArray(13, '\0')); }, {}},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.what);
        central.clearRecords();
        c.call(out());
        EXPECT_TRUE(datagramsBeforeMarker().isEmpty());
    }
}

TEST_F(UdpLink, ShortFramesArePaddedLongOnesSentWhole)
{
    connectLinks();
    out().SendBytesCS2(fromHex("00 30 03 00 01 05"));
    out().SendBytesCS2(fromHex("00 30 03 00 00 00 00 00 00 00 00 00 00 AB"));
    const QList<RecordedDatagram> got = datagramsBeforeMarker();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(hexOf(got[0].bytes), "00 30 03 00 01 05 00 00 00 00 00 00 00");
    EXPECT_EQ(got[1].bytes.size(), 14);
    EXPECT_TRUE(log.contains(QStringLiteral("out: ") + App::gmConvertToCANviewString(got[0].bytes)));

    // Z21 datagrams go out unpadded with their own view; an empty one is sent but not logged.
    central.clearRecords();
    log.clear();
    out().SendBytesZ21(fromHex("04 00 30 00"));
    out().SendBytesZ21(QByteArray());
    const QList<RecordedDatagram> z21 = datagramsBeforeMarker();
    ASSERT_EQ(z21.size(), 2);
    EXPECT_EQ(hexOf(z21[0].bytes), "04 00 30 00");
    EXPECT_TRUE(z21[1].bytes.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("out: ") + App::gmConvertToZ21viewString(fromHex("04 00 30 00")));
    EXPECT_EQ(log.size(), 2); // and the marker
}

TEST_F(UdpLink, CommandsKeepTheirPausesOnTheWire)
{
    // Longer command waits than the default, so that the gaps stand out from the few
    // milliseconds a busy machine may take to hand a datagram over.
    App::get().gDelayTicksCommand = 3;
    connectLinks();
    const qint64 tick = PacedSendQueue::pauseMs(3);
    const qint64 onTime = PacedSendQueue::pauseMs(App::get().gDelayTicksMagnetAus);
    out().LokUmschalten(0x4006, 40, 1, 61);
    // Two quick clicks on one accessory: each on frame is followed by its own off frame.
    out().MagnetRot(5, 62, -1);
    out().MagnetGruen(5, 62, -1);
    out().LokBefehl(0x4006, 8, 61);
    ASSERT_TRUE(central.waitForFrames(8));
    const QList<RecordedFrame> f = central.frames();
    QStringList commands;
    for (const RecordedFrame &r : f)
        commands << QStringLiteral("%1/%2").arg(r.parsed().command).arg(r.parsed().data[5]);
    EXPECT_EQ(commands, (QStringList{"4/0", "5/0", "4/64", "11/1", "11/0", "11/1", "11/0", "4/64"}));
    EXPECT_EQ(f[3].parsed().data[4], 0);
    EXPECT_EQ(f[5].parsed().data[4], 1);
    // The fake stamps a datagram when it reads it, which a loaded machine may delay: the gaps
    // are checked with a tick of slack here; the exact pauses are checked on an injected clock.
    const qint64 slack = PacedSendQueue::pauseMs(1);
    const qint64 expectedGap[] = {tick, tick, tick, onTime, tick, onTime, tick};
    for (int i = 0; i + 1 < f.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(f[i + 1].ms - f[i].ms, expectedGap[i] - slack);
    }
}

TEST_F(UdpLink, AccessoryOffFrameLeavesExactlyAfterTheOnTimeOnAnInjectedClock)
{
    connectLinks();
    qint64 clock = 5000;
    PacedSendQueue &queue = out().sendQueue();
    queue.setClock([&clock] { return clock; });
    out().MagnetRot(5, 62, -1);
    out().Nothalt(61); // given meanwhile: waits behind the off frame
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(queue.pending(), 2);
    clock = 5149;
    queue.pump();
    EXPECT_EQ(queue.pending(), 2);
    clock = 5150;
    queue.pump();
    EXPECT_EQ(queue.pending(), 1);
    clock = 5166;
    queue.pump();
    EXPECT_EQ(queue.pending(), 1);
    clock = 5167;
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
    ASSERT_TRUE(central.waitForFrames(3));
    const QList<RecordedFrame> f = central.frames();
    EXPECT_EQ(f[0].parsed().data[5], 1);
    EXPECT_EQ(f[1].parsed().data[5], 0);
    EXPECT_EQ(f[2].parsed().command, cmd::System);
}

TEST_F(UdpLink, RequestedAccessoryListArrivesWholeAtTheDocumentRouter)
{
    connectLinks();
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    ASSERT_FALSE(file.isEmpty());
    central.setConfigStream(QStringLiteral("mags"), file);
    testsupport::RecordingDocumentWindow window;
    out().GetConfigFileFromDevice(8, 61);
    ASSERT_TRUE(central.waitUntil([&] { return window.made > 0; }));
    EXPECT_EQ(central.configQueries(), QList<QString>{QStringLiteral("mags")});
    EXPECT_EQ(window.name, QStringLiteral("mags"));
    EXPECT_EQ(window.shown.toBytes(), file);
}

TEST_F(UdpLink, UploadedRecordInflatesToKindAndText)
{
    connectLinks();
    const QString record = QStringLiteral("artikel\n .id=12\n .name=Weiche M\u00fchle\n .typ=rechtsweiche\n");
    out().EntryUpload(QStringLiteral("magnetartikel"), record, 61);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }));
    const ConfigUpload up = central.uploads().first();
    EXPECT_TRUE(up.inflated);
    EXPECT_TRUE(up.crcOk());
    EXPECT_EQ(up.text, QByteArray("[magnetartikel]\n") + record.toUtf8());
}

TEST_F(UdpLink, ReceivedFramesReachTheParserOneByOne)
{
    connectLinks();
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out().DevicePingAll(61);
    PingResultList &pings = ReplyRoutes::get().pingResults;
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 1; }));
    EXPECT_EQ(pings.rows()[0].uid, 0x53383801);

    // One datagram holding two ping answers: both are parsed, in order; logged once.
    log.clear();
    const QByteArray a = makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 01 01 00 00 10"));
    const QByteArray b = makeFrame(cmd::Ping, true, 0x4712, fromHex("47 11 00 02 01 00 00 20"));
    ASSERT_TRUE(central.sendRaw(Transport::Udp, a + b));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 3; }));
    EXPECT_EQ(pings.rows()[1].uid, 0x47110001);
    EXPECT_EQ(pings.rows()[2].uid, 0x47110002);
    // Only the received lines: each new device is asked for its identifier, and those paced
    // "out: " lines may come at any moment.
    const QStringList in = log.filter(QRegularExpression(QStringLiteral("^in: ")));
    ASSERT_EQ(in.size(), 1);
    EXPECT_EQ(in[0], QStringLiteral("in: ") + App::gmConvertToCANviewString(a + b)
                          + QStringLiteral("     (too long: 26)"));
}

TEST_F(UdpLink, ReceiveLogNotesLengthsAndDropsBareHeaders)
{
    connectLinks();
    log.clear();
    const QByteArray ping = fromHex("00 30 47 11 00 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(central.sendRaw(Transport::Udp, fromHex("00 30 47 11 00"))); // dropped silently
    ASSERT_TRUE(central.sendRaw(Transport::Udp, fromHex("00 30 47")));
    ASSERT_TRUE(central.sendRaw(Transport::Udp, fromHex("00 30 47 11 00 01")));
    ASSERT_TRUE(central.sendRaw(Transport::Udp, ping));
    ASSERT_TRUE(central.waitUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log[0], QStringLiteral("in: ") + App::gmConvertToCANviewString(fromHex("00 30 47"))
                          + QStringLiteral("     (too short: 3)"));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("     (short: 6)")));
    EXPECT_EQ(log[2], QStringLiteral("in: ") + App::gmConvertToCANviewString(ping));

    // A raw-sending window waiting for an answer gets the view of the next frame.
    QStringList raw;
    App::get().takeRawReply = [&raw](const QByteArray &, const QString &view) { raw << view; };
    ASSERT_TRUE(central.sendRaw(Transport::Udp, ping));
    ASSERT_TRUE(central.waitUntil([&] { return !raw.isEmpty(); }));
    EXPECT_EQ(raw.first(), App::gmConvertToCANviewString(ping));

    // With the log limit 0 nothing is logged, but the parser still gets the frames.
    log.clear();
    App::get().gEtherProtFensterClearingLimit = 0;
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out().DevicePingAll(61);
    ASSERT_TRUE(central.waitUntil([&] { return ReplyRoutes::get().pingResults.rows().size() == 1; }));
    EXPECT_TRUE(log.isEmpty());
}

TEST(UdpLinkFilter, SenderFilterFollowsTheSettings)
{
    App &app = App::resetForTests();
    BroadcastCU link;
    link.pAddress = QStringLiteral("127.0.0.1");
    const QHostAddress remote(QStringLiteral("127.0.0.1"));
    const QHostAddress other(QStringLiteral("10.99.99.99"));
    const QHostAddress broadcast = link.BroadcastAddress();
    const QHostAddress own = BroadcastCU::LocalAddresses().value(0);
    struct Case
    {
        const char *what;
        bool all, fromRemote, from255, local;
        QHostAddress sender;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"defaults: anyone", true, true, true, false, other, true},
        {"only remote: the central", false, true, false, false, remote, true},
        {"only remote: someone else", false, true, false, false, other, false},
        {"only broadcast: the broadcast address", false, false, true, false, broadcast, true},
        {"only broadcast: someone else", false, false, true, false, other, false},
        {"only local: own address", false, false, false, true, own, true},
        {"only local: someone else", false, false, false, true, other, false},
        {"nothing accepted", false, false, false, false, remote, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        app.gBroadCastAcceptInFromAll = c.all;
        app.gBroadCastAcceptInFromRemote = c.fromRemote;
        app.gBroadCastAcceptInFrom255 = c.from255;
        app.gBroadCastAcceptInFromLocal = c.local;
        EXPECT_EQ(link.AcceptsSender(c.sender), c.accepted);
    }
    // The remote rule needs an address: a host name never matches a sender.
    app.gBroadCastAcceptInFromRemote = true;
    link.pAddress = QStringLiteral("central.local");
    EXPECT_FALSE(link.AcceptsSender(remote));
    App::resetForTests();
}

TEST_F(UdpLink, FilteredSendersLeaveNoTrace)
{
    App &app = App::get();
    app.gBroadCastAcceptInFromAll = false; // only the central's address, 127.0.0.1
    connectLinks();
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const QByteArray answer = makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 09 01 00 00 10"));
    stranger.writeDatagram(answer, QHostAddress::LocalHost, inPort);
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out().DevicePingAll(61);
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // The central's answer is taken; the stranger's datagram, read in the same event or
    // before, is not.
    ASSERT_TRUE(central.waitUntil([&] { return pings.RowOf(0x53383801) >= 0; }));
    ASSERT_TRUE(central.waitUntil([&] { return !in().socket().hasPendingDatagrams(); }));
    EXPECT_LT(pings.RowOf(0x47110009), 0);
    for (const QString &line : std::as_const(log))
        EXPECT_FALSE(line.contains(QStringLiteral("47110009")));
}

TEST_F(UdpLink, PingsOfOtherNodesAreAnsweredWhenTheSettingAllowsIt)
{
    App &app = App::get();
    app.gDevice = 13;
    connectLinks();
    const QByteArray ping = makeFrame(cmd::Ping, false, 0x4711);
    const QByteArray marker = makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 01 01 00 00 10"));
    auto answers = [&] {
        int n = 0;
        for (const RecordedFrame &f : central.frames(cmd::Ping))
            n += f.parsed().response ? 1 : 0;
        return n;
    };

    // Off (the default): the ping is logged but not answered.
    ASSERT_FALSE(app.gBroadcastAcceptPing);
    ASSERT_TRUE(central.inject(ping));
    ASSERT_TRUE(central.inject(marker));
    ASSERT_TRUE(central.waitUntil([&] { return ReplyRoutes::get().pingResults.rows().size() == 1; }));
    EXPECT_EQ(answers(), 0);

    app.gBroadcastAcceptPing = true;
    ASSERT_TRUE(central.inject(ping));
    ASSERT_TRUE(central.waitUntil([&] { return answers() == 1; }));
    const QList<RecordedFrame> pings = central.frames(cmd::Ping);
    EXPECT_EQ(hexOf(pings.last().bytes), hexOf(out().myCAN->ReplyToPing()));
}

TEST_F(UdpLink, DefaultRolesAfterConnecting)
{
    connectLinks();
    EXPECT_TRUE(out().CheckPort());
    EXPECT_EQ(out().pPort, central.udpPort());
    EXPECT_FALSE(out().meIsPortIn);
    EXPECT_TRUE(out().meIsPortOut);
    EXPECT_TRUE(in().CheckPort());
    EXPECT_EQ(in().socket().localPort(), inPort);
    EXPECT_TRUE(in().meIsPortIn);
    EXPECT_FALSE(in().meIsPortOut);
    // Shown once, when the second link in use is bound too.
    EXPECT_EQ(status, (QStringList{"Ethernet connected"}));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("connected - UDP, Port %1 - ").arg(inPort)));
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" - 127.0.0.1")));

    // The in link sends nothing.
    in().Nothalt(61);
    EXPECT_TRUE(datagramsBeforeMarker().isEmpty());
}

TEST_F(UdpLink, InLinkThatDoesNotReceiveLeavesDatagramsWaiting)
{
    App::get().gBroadCastAcceptInAtPortIn = false;
    connectLinks();
    EXPECT_FALSE(in().meIsPortIn);
    ASSERT_TRUE(central.inject(makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 01 01 00 00 10"))));
    ASSERT_TRUE(central.waitUntil([&] { return in().socket().hasPendingDatagrams(); }));
    EXPECT_TRUE(ReplyRoutes::get().pingResults.rows().isEmpty());
    for (const QString &line : std::as_const(log))
        EXPECT_FALSE(line.startsWith(QStringLiteral("in: ")));
}

TEST_F(UdpLink, UnusedOrNeverConnectedLinkSendsNothing)
{
    EXPECT_FALSE(out().CheckPort());
    out().pReconnectingAttempt = 3;
    EXPECT_FALSE(out().CheckPort());
    EXPECT_EQ(out().pReconnectingAttempt, 3);
    // Not bound: nothing leaves, and the socket does not bind itself by writing.
    out().pAddress = QStringLiteral("127.0.0.1");
    out().SetPort(central.udpPort());
    out().GetCVmfxSingle(0x4000, 5, 2, 61);
    EXPECT_FALSE(out().CheckPort());

    App::get().gBroadcastUsePortOut = false;
    connectLinks();
    EXPECT_FALSE(out().CheckPort());
    EXPECT_TRUE(in().CheckPort());
    EXPECT_TRUE(central.frames().isEmpty());
}

TEST_F(UdpLink, ConnectingAgainRebindsAndStartsAfresh)
{
    connectLinks();
    out().DeviceSetNAZ(300, 61);
    EXPECT_EQ(out().DeviceGetNAZ(61), 300);
    out().MagnetRot(5, 62, -1);
    status.clear();
    connectLinks(); // the off frame still waiting goes out before the socket closes
    EXPECT_TRUE(out().CheckPort());
    EXPECT_TRUE(in().CheckPort());
    // Each link closes only its own socket before binding again while the other keeps its
    // port: each bind finds every link in use bound, so each reports (truthfully) again.
    EXPECT_EQ(status, (QStringList{"Ethernet connected", "Ethernet connected"}));
    EXPECT_EQ(out().DeviceGetNAZ(61), 5);
    ASSERT_TRUE(central.waitForCommand(cmd::Accessory, 2));
    EXPECT_EQ(central.frames(cmd::Accessory).last().parsed().data[5], 0);
    out().Freigabe(61);
    ASSERT_TRUE(central.waitUntil([&] { return central.frames(cmd::System).size() == 2; }));
}

TEST_F(UdpLink, DisconnectionReportsAndTheUsersFlag)
{
    App::get().gLanguage = 0;
    connectLinks();
    // The setup window's disconnect sequence.
    out().TerminateConnection(51);
    out().DoDisconnection(true);
    out().Close();
    in().DoDisconnection(true);
    in().Close();
    EXPECT_FALSE(out().CheckPort());
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected UDP, %1 - ").arg(inPort)));
    EXPECT_TRUE(out().pDisconnectedByUser);
    out().Event_Error();
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));

    // A new connection is not the user's disconnection: a later error is an error.
    connectLinks();
    EXPECT_FALSE(out().pDisconnectedByUser);
    out().Event_Error();
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    App::get().gLanguage = 2;
    in().DoDisconnection(true);
    EXPECT_EQ(status.last(), QStringLiteral("getrennt"));
}

TEST_F(UdpLink, SpeedRangeAndCounterAnswers)
{
    struct Case
    {
        qint64 code, vmax, vmin, naz;
    };
    for (const Case &c : std::vector<Case>{{61, 126, 1, 5}, {1290, 127, 1, 0}, {1291, 14, 1, 0}, {51, 0, 0, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(out().GetVmax(c.code), c.vmax);
        EXPECT_EQ(out().GetVmin(c.code), c.vmin);
        EXPECT_EQ(out().DeviceGetNAZ(c.code), c.naz);
    }
    EXPECT_TRUE(out().CheckLocalIDisValidVehicleID(0x2FFF));
    EXPECT_FALSE(out().CheckLocalIDisValidVehicleID(0x3000));
    EXPECT_FALSE(out().CheckLocalIDisValidVehicleID(0x3FFF));
    EXPECT_TRUE(out().CheckLocalIDisValidVehicleID(0x4000));
    EXPECT_FALSE(out().CheckLocalIDisValidVehicleID(-1));
}

TEST_F(UdpLink, OlderParserUpdatesLocoWindowsAndKeyboards)
{
    QStringList calls;
    doubles::LocoWindow loco(&calls, QStringLiteral("loco"), 0x4006);
    doubles::LocoWindow accessoryUid(&calls, QStringLiteral("acc"), 0x3004);
    doubles::Keyboard dcc(&calls, QStringLiteral("dcc"));
    ReplyRoutes::get().locoWindows.add(&loco);
    ReplyRoutes::get().locoWindows.add(&accessoryUid);
    App::get().gWindowKeyboardDCC = &dcc;
    BroadcastCU &l = out();
    l.ParseReply_old(makeFrame(cmd::LocoSpeed, true, 1, fromHex("00 00 40 06 01 F8"))); // 504
    l.ParseReply_old(makeFrame(cmd::LocoSpeed, true, 1, fromHex("00 00 30 04 01 F8")));
    l.ParseReply_old(makeFrame(cmd::LocoDirection, true, 1, fromHex("00 00 40 06 03")));
    l.ParseReply_old(makeFrame(cmd::LocoFunction, true, 1, fromHex("00 00 40 06 05 01")));
    l.ParseReply_old(makeFrame(cmd::System, false, 1, fromHex("00 00 00 05 00")));
    l.ParseReply_old(makeFrame(cmd::System, false, 1, fromHex("00 00 00 00 00")));
    l.ParseReply_old(makeFrame(cmd::Accessory, true, 1, fromHex("00 00 38 00 01 01")));
    l.ParseReply_old(makeFrame(cmd::Accessory, true, 1, fromHex("00 00 38 00 01 00")));
    EXPECT_EQ(calls, (QStringList{"loco.SetSpeed(50,false)", "loco.ToggleDirection(false)",
                                  "loco.SetFunc(5,true,false)", "loco.SetStop(false)",
                                  "acc.SetStop(false)", "dcc.Green(1)"}));
}
