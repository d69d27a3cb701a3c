// The setup window's Connect button sets up both UDP links from its fields.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/FakeCentral.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(WindowUDPSetupConnect, ConnectButtonBindsBothLinksFromTheFields)
{
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    FakeCentral central;
    const quint16 in = FakeCentral::freeUdpPort();
    ASSERT_TRUE(central.startUdp(in));
    app.gEthernetProtocol = 1;
    app.gSyntax = 0;
    app.ReserveBroadcastSocketsInRAM();
    WindowUDPSetup *w = WindowUDPSetup::instance();
    w->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    w->EditFieldBroadcastPortOut->setText(QString::number(central.udpPort()));
    w->EditFieldBroadcastPortIn->setText(QString::number(in));
    w->PushButtonEthernetConnect->click();

    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_EQ(app.gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(app.gBroadcastPortOut, central.udpPort());
    EXPECT_EQ(app.gBroadcastPortIn, in);
    ASSERT_TRUE(app.gBroadcastOutDevice->CheckPort());
    ASSERT_TRUE(app.gBroadcastInDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->meIsPortIn);
    EXPECT_FALSE(app.gBroadcastOutDevice->meIsPortIn);

    // A command of a window reaches the central, and its answer comes back on the in link.
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    app.gBroadcastOutDevice->DevicePingAll(app.gSyntax);
    EXPECT_TRUE(central.waitUntil([] { return ReplyRoutes::get().pingResults.rows().size() == 1; }));

    delete WindowUDPSetup::existing();
    App::resetForTests();
    ReplyRoutes::resetForTests();
}
