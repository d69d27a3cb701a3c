// Connecting and disconnecting from the setup window against the fake central: UDP, TCP/IP and
// the serial interface, refused input, and that Disconnect stops the traffic.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/Ticks.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/FakeCentral.h"
#include "support/RecordingDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class SetupConnect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        delete WindowUDPSetup::existing();
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gLanguage = 0;
    }
    void TearDown() override
    {
        delete WindowUDPSetup::existing();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static void choose(QComboBox *popup, int row)
    {
        popup->setCurrentIndex(row);
        emit popup->activated(row);
    }

    // The window for UDP to the fake central: its port as the outgoing one, a free incoming one.
    WindowUDPSetup *udpWindow(quint16 &in)
    {
        in = FakeCentral::freeUdpPort();
        EXPECT_TRUE(central.startUdp(in));
        App &app = App::get();
        app.gEthernetProtocol = 1;
        app.ReserveBroadcastSocketsInRAM();
        WindowUDPSetup *w = WindowUDPSetup::instance();
        w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
        w->EditFieldBroadcastPortOut->setText(QString::number(central.udpPort()));
        w->EditFieldBroadcastPortIn->setText(QString::number(in));
        return w;
    }

    FakeCentral central;
    RecordingDialogs dialogs;
};

} // namespace

TEST_F(SetupConnect, UdpConnectBindsBothLinksAndDisconnectStopsTheTraffic)
{
    App &app = App::get();
    quint16 in = 0;
    WindowUDPSetup *w = udpWindow(in);
    app.gSyntax = 0;
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_TRUE(app.gUseEthernet);
    EXPECT_EQ(app.gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(app.gBroadcastPortOut, central.udpPort());
    EXPECT_EQ(app.gBroadcastPortIn, in);
    ASSERT_TRUE(app.gBroadcastOutDevice->CheckPort());
    ASSERT_TRUE(app.gBroadcastInDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->meIsPortIn);
    EXPECT_FALSE(app.gBroadcastOutDevice->meIsPortIn);
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());

    // A command of a window reaches the central, and its answer comes back on the in link into
    // the ping list.
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    app.gBroadcastOutDevice->DevicePingAll(app.gSyntax);
    EXPECT_TRUE(central.waitUntil([] { return ReplyRoutes::get().pingResults.rows().size() == 1; }));
    // The new device is asked for its identifier; that query must be out before Disconnect.
    EXPECT_TRUE(central.waitForCommand(cmd::System));

    // Connecting again binds afresh with the current fields.
    w->PushButtonEthernetConnect->click();
    EXPECT_TRUE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->CheckPort());

    w->PushButtonEthernetDisconnect->click();
    EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_FALSE(app.gBroadcastInDevice->CheckPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    central.clearRecords();
    app.gBroadcastOutDevice->DevicePingAll(61);
    EXPECT_FALSE(central.waitForFrames(1, 300)) << "nothing goes out after Disconnect";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupConnect, UdpUsesOnlyTheLinksAskedFor)
{
    App &app = App::get();
    quint16 in = 0;
    WindowUDPSetup *w = udpWindow(in);
    app.gBroadcastUsePortOut = false;
    app.gBroadcastPortOut = 4711;
    w->EditFieldBroadcastPortOut->setText(QStringLiteral("not used"));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->CheckPort());
    EXPECT_EQ(app.gBroadcastPortOut, 4711);
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupConnect, RefusedInputSaysWhyAndConnectsNothing)
{
    App &app = App::get();
    quint16 in = 0;
    WindowUDPSetup *w = udpWindow(in);
    const struct {
        const char *address, *out, *in, *named;
    } cases[] = {
        {"192.168.1", "15731", "15730", "\"192.168.1\""},
        {"127.0.0.1", "99999", "15730", "\"99999\""},
        {"127.0.0.1", "15731", "0", "\"0\""},
        {"cs2;reboot", "15731", "15730", "\"cs2;reboot\""},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        w->EditFieldServerIP->setText(QString::fromLatin1(c.address));
        w->EditFieldBroadcastPortOut->setText(QString::fromLatin1(c.out));
        w->EditFieldBroadcastPortIn->setText(QString::fromLatin1(c.in));
        w->PushButtonEthernetConnect->setEnabled(true);
        w->PushButtonEthernetConnect->click();
        ASSERT_EQ(dialogs.messages.size(), 1) << c.address;
        EXPECT_TRUE(dialogs.messages.first().contains(QString::fromLatin1(c.named))) << dialogs.messages.first().toStdString();
        EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort()) << c.address;
        EXPECT_FALSE(app.gBroadcastInDevice->CheckPort()) << c.address;
        EXPECT_TRUE(app.gEthernetAddr.isEmpty()) << c.address;
    }
}

TEST_F(SetupConnect, TcpConnectsToTheCentralAndDisconnects)
{
    ASSERT_TRUE(central.startTcp());
    App &app = App::get();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
    w->EditFieldBroadcastPortIn->setText(QStringLiteral("not used by TCP"));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 51);
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    ASSERT_TRUE(central.waitUntil([&] { return app.gEthernetDevice->CheckPort() && central.tcpConnected(); }));
    EXPECT_TRUE(central.waitUntil([&] { return w->PushButtonEthernetConnect->isEnabled(); }))
        << "Connect comes back once the connection is made";
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_EQ(app.gEthernetPort, central.tcpPort());

    app.gEthernetDevice->DevicePingAll(app.gSyntax);
    EXPECT_TRUE(central.waitForCommand(0x18));

    w->PushButtonEthernetDisconnect->click();
    EXPECT_TRUE(central.waitUntil([&] { return !central.tcpConnected(); }));
    EXPECT_FALSE(app.gEthernetDevice->CheckPort());
    EXPECT_EQ(w->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupConnect, TcpConnectIsHeldOffWhileConnecting)
{
    App &app = App::get();
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    // A port nobody listens on: the attempt ends with an error.
    const quint16 closed = FakeCentral::freeUdpPort();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(closed));
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    EXPECT_TRUE(central.waitUntil([&] { return w->PushButtonEthernetConnect->isEnabled(); }));
    EXPECT_FALSE(app.gEthernetDevice->CheckPort());
}

TEST_F(SetupConnect, SerialConnectOpensThePortAndDisconnectClosesIt)
{
    ASSERT_TRUE(central.startSerial());
    App &app = App::get();
    platform::setTimeScale(0.01);
    app.gDevice = 9;
    app.gComPort = -1;
    app.gComPortName = central.serialPath();
    app.gSyntaxCS2AutomaticBootAfterInit = true;
    app.ReserveSerialDeviceInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 201);
    EXPECT_FALSE(app.gUseEthernet);
    ASSERT_TRUE(app.gSerialDevice->IsOpened());
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_TRUE(w->StaticTextEthernetStatus->text().endsWith(QStringLiteral(" - CTS")));
    EXPECT_TRUE(central.waitForCommand(0x1B)) << "the boot command to all devices";

    w->PushButtonEthernetDisconnect->click();
    EXPECT_FALSE(app.gSerialDevice->IsOpened());
    EXPECT_TRUE(w->StaticTextEthernetStatus->text().isEmpty());
    central.clearRecords();
    app.gSerialDevice->RequestDevicePingCCSchnitte2();
    EXPECT_FALSE(central.waitForFrames(1, 300)) << "nothing goes out after Disconnect";
    platform::setTimeScale(1.0);
}

TEST_F(SetupConnect, SerialWithoutAPortLeavesDisconnectOff)
{
    App &app = App::get();
    app.gDevice = 9;
    app.gComPort = -1;
    app.gComPortName = QStringLiteral("no port selected");
    app.ReserveSerialDeviceInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->PushButtonEthernetConnect->setEnabled(true);
    w->PushButtonEthernetConnect->click();
    EXPECT_EQ(app.gSyntax, 201);
    EXPECT_FALSE(app.gSerialDevice->IsOpened());
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
}
