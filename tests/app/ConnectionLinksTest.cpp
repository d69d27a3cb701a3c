// The connection front's requests on the TCP and serial links: each goes out on the link in use
// (chosen by the settings at the moment of sending), and nothing goes out on another one.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/FakeSerialLines.h"
#include "support/FakeHttpServer.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingDocumentWindow.h"
#include "tools/CanHash.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class ConnectionLinks : public ::testing::TestWithParam<Transport>
{
protected:
    FakeCentral central;
    RecordingDialogs dialogs;
    RecordingDocumentWindow window;
    QStringList &arrivedNames = window.names;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gSyntaxCS2AutomaticBootAfterInit = false;
        app.ReserveBroadcastSocketsInRAM();
        app.ReserveEthernetTCPSocketsInRAM();
        app.ReserveSerialDeviceInRAM();
        if (GetParam() == Transport::Tcp) {
            ASSERT_TRUE(central.startTcp());
            app.gDevice = 13;
            app.gEthernetProtocol = 0;
            app.gSyntax = 51;
            app.gUseEthernet = true;
            app.gEthernetAddr = QStringLiteral("127.0.0.1");
            EthernetCU &tcp = *app.gEthernetDevice;
            tcp.InitEthernet();
            tcp.pAddress = app.gEthernetAddr;
            tcp.pPort = central.tcpPort();
            tcp.Connect();
            ASSERT_TRUE(central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }));
        } else {
            ASSERT_TRUE(central.startSerial());
            app.gDevice = 9;
            app.gSyntax = 201;
            app.gUseEthernet = false;
            app.gComPort = 0;
            app.gComPortName = central.serialPath();
            app.gSerialDevice->SetLines(std::make_unique<FakeSerialLines>());
            app.SetTheSerialPortAccordingToGlobalProperties();
            ASSERT_TRUE(app.gSerialDevice->CheckPort());
        }
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // Waits for `count` frames of the command from the program, then checks that every frame
    // came over the link in use.
    bool waitFor(quint8 command, int count = 1)
    {
        if (!central.waitForCommand(command, count))
            return false;
        for (const RecordedFrame &f : central.frames())
            if (f.transport != GetParam())
                return false;
        return true;
    }
};

std::string transportName(const ::testing::TestParamInfo<Transport> &info)
{
    return info.param == Transport::Tcp ? "Tcp" : "Serial";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Links, ConnectionLinks, ::testing::Values(Transport::Tcp, Transport::Serial),
                         transportName);

TEST_P(ConnectionLinks, DeviceStatusAndDataStreamRequestsGoOutOnTheLinkInUse)
{
    App &app = App::get();
    app.CheckDeviceStatus();
    ASSERT_TRUE(waitFor(cmd::System));
    EXPECT_EQ(central.frames().first().parsed().dlc, 4);

    central.setConfigStream("mags", "[magnetartikel]\nartikel\n .id=1\n");
    EXPECT_TRUE(app._GetDatastreamCS3SubMenuItem_Action(8));
    ASSERT_TRUE(central.waitUntil([&] { return arrivedNames.size() == 1; }));
    EXPECT_EQ(central.configQueries(), QList<QString>{"mags"});
    EXPECT_EQ(arrivedNames.first(), QStringLiteral("mags"));
}

TEST_P(ConnectionLinks, NodeAnswersAndIdentifierQueriesGoOutOnTheLinkInUse)
{
    App &app = App::get();
    central.inject(GetParam(), makeFrame(cmd::Ping, false, 0x4711, {}, 0));
    ASSERT_TRUE(waitFor(cmd::Ping));
    EXPECT_TRUE(central.frames(cmd::Ping).first().parsed().response);

    // A device that answers is listed and asked for its identifier, once.
    BusDevice zazu(0x53383802, 0x0040);
    zazu.identifier = 7;
    central.addBusDevice(zazu);
    const QByteArray answer = makeFrame(cmd::Ping, true, 0x4711,
                                        be32(zazu.uid) + QByteArray("\x01\x00", 2) + be16(0x40));
    central.inject(GetParam(), answer);
    central.inject(GetParam(), answer);
    ASSERT_TRUE(central.waitUntil(
        [] { return ReplyRoutes::get().pingResults.rows().value(0).identifier == QStringLiteral("7"); }));
    EXPECT_EQ(ReplyRoutes::get().pingResults.rows().size(), 1);
    EXPECT_EQ(app.GetZazuD88FromPingList(), QStringLiteral("53383802|7"));
    EXPECT_TRUE(waitFor(cmd::System));
    EXPECT_EQ(central.frames(cmd::System).size(), 1);
}

TEST_P(ConnectionLinks, RawBytesGoOutUnchanged)
{
    App &app = App::get();
    const QByteArray frame = AppConnection::HexToString("00 30 47 11 00 00 00 00 00 00 00 00 00");
    app.ChangeDeviceSendRawString(frame);
    ASSERT_TRUE(waitFor(cmd::Ping));
    EXPECT_EQ(central.frames().first().bytes, frame);

    // No bytes are added: five bytes stay five bytes on the line.
    app.ChangeDeviceSendRawString(AppConnection::HexToString("01 02 03 04 05"));
    EXPECT_TRUE(central.waitUntil([&] {
        return (GetParam() == Transport::Tcp ? central.tcpPendingBytes() : central.serialPendingBytes()) == 5;
    }));
}

TEST_P(ConnectionLinks, NothingGoesOutWithoutTheSettingsOfTheLink)
{
    App &app = App::get();
    // Settings that point elsewhere than the connected link: another protocol, the network
    // kind while the serial port stays open, a kind that sends nothing.
    if (GetParam() == Transport::Tcp) {
        app.gEthernetProtocol = 1;
    } else {
        app.gDevice = 13;
        app.gUseEthernet = true;
    }
    app.CheckDeviceStatus();
    app._GetDatastreamCS3SubMenuItem_Action(9);
    app.ChangeDeviceSendRawString(QByteArray(13, '\x01'));
    app.CheckCS2RequestGeraetekenner(0x53383801);
    app.gDevice = 14;
    app.gComPort = 0;
    app.gEthernetProtocol = GetParam() == Transport::Tcp ? 0 : -1;
    app.CheckDeviceStatus();
    app.CheckCS2RequestGeraetekenner(0x53383801);

    // The marker: a device status request with the settings of the link in use.
    app.gDevice = GetParam() == Transport::Tcp ? 13 : 9;
    app.CheckDeviceStatus();
    ASSERT_TRUE(waitFor(cmd::System));
    EXPECT_EQ(central.frames().size(), 1);
}

// A serial port stored by its name alone (a device the system's list does not show, here the
// fake central's pty; no position in the list): once open, it carries the commands, the node
// answers, raw bytes and the hash calculator's link, as a port chosen from the list does.
TEST(SerialPortByName, AnOpenPortOutsideTheSystemListIsUsedWhole)
{
    FakeCentral central;
    RecordingDialogs dialogs;
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    ASSERT_TRUE(central.startSerial());
    app.gDevice = 9;
    app.gSyntax = 201;
    app.gUseEthernet = false;
    app.gSyntaxCS2AutomaticBootAfterInit = false;
    app.gComPort = -1;
    app.gComPortName = central.serialPath();
    app.ReserveSerialDeviceInRAM();
    app.gSerialDevice->SetLines(std::make_unique<FakeSerialLines>());
    app.SetTheSerialPortAccordingToGlobalProperties();
    ASSERT_TRUE(app.gSerialDevice->IsOpened());
    ASSERT_EQ(app.gComPort, -1);

    // A command: the device status query, command 0x00, length 4, UID 0.
    app.CheckDeviceStatus();
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(hex(central.frames().last().bytes), u"00 00 03 00 04 00 00 00 00 00 00 00 00");

    // A node answer: the central's ping is answered (command 0x18 with the response bit,
    // length 8, the program's UID 627277nn with nn from this computer's address, version 0.2.2,
    // device type EEEE).
    central.clearRecords();
    central.inject(Transport::Serial, makeFrame(cmd::Ping, false, 0x4711, {}, 0));
    ASSERT_TRUE(central.waitForFrames(1));
    const QString answer = hex(central.frames().last().bytes);
    EXPECT_TRUE(answer.startsWith(u"00 31 03 00 08 62 72 77 ")) << answer.toStdString();
    EXPECT_TRUE(answer.endsWith(u" 00 16 EE EE")) << answer.toStdString();

    // Raw bytes, unchanged.
    central.clearRecords();
    const QByteArray raw = AppConnection::HexToString("00 30 47 11 00 00 00 00 00 00 00 00 00");
    app.ChangeDeviceSendRawString(raw);
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(central.frames().last().bytes, raw);

    // The hash calculator computes with the serial link's builder: 12 34 56 78 gives 0x4F44.
    EXPECT_EQ(CanHash::HashForUID(QByteArray("\x12\x34\x56\x78", 4)), 0x4F44);

    // Closed, the port is no longer used.
    app.gSerialDevice->Close();
    central.clearRecords();
    app.CheckDeviceStatus();
    EXPECT_FALSE(central.waitForFrames(1, 200));
    EXPECT_EQ(CanHash::HashForUID(QByteArray("\x12\x34\x56\x78", 4)), 0x0300);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    App::resetForTests();
    ReplyRoutes::resetForTests();
}
