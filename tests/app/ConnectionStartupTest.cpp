// Start-up with stored connection settings: the links are created and the stored UDP
// connection is made, shown in the setup window's status line and the traffic log.
#include "app/App.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"
#include "app/TrafficLog.h"
#include "tools/ui/WindowHelp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QComboBox>
#include <QLabel>

using namespace testsupport;

namespace {

void closeWindows()
{
    delete WindowMain::existing();
    delete WindowUDPSetup::existing();
    delete WindowHelp::existing();
    delete WindowPreferences::existing();
}

} // namespace

TEST(ConnectionStartup, StoredUdpConnectionIsMadeAndReported)
{
    closeWindows();
    RecordingDialogs dialogs;
    FakeCentral central;
    const quint16 inPort = FakeCentral::freeUdpPort();
    ASSERT_TRUE(central.startUdp(inPort));
    {
        App &stored = testsupport::udpCentralAtStart(central, inPort);
        stored.gLanguage = 0;
        ASSERT_TRUE(stored.WritePreferencesFileAsPList());
    }
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    app.Event_Open();

    ASSERT_TRUE(app.gBroadcastOutDevice && app.gBroadcastInDevice && app.gEthernetDevice
                && app.gSerialDevice);
    EXPECT_TRUE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_TRUE(app.gBroadcastInDevice->CheckPort());
    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_EQ(WindowUDPSetup::existing()->StaticTextEthernetStatus->text(),
              QStringLiteral("Ethernet connected"));
    const QString expected = QStringLiteral("connected - UDP, Port %1 - ").arg(central.udpPort());
    bool logged = false;
    for (const QString &line : app.trafficLog().lines())
        logged = logged || (line.mid(11).startsWith(expected) && line.endsWith(" - 127.0.0.1"));
    EXPECT_TRUE(logged) << app.trafficLog().lines().join('\n').toStdString();

    // The link in use carries the program's requests: a device status request reaches the fake.
    app.CheckDeviceStatus();
    EXPECT_TRUE(central.waitForCommand(cmd::System));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    closeWindows();
    QFile::remove(app.gmPreferencesFileNativePath());
    App::resetForTests();
    ReplyRoutes::resetForTests();
}

TEST(ConnectionStartup, AStoredProtocolThatNoRowShowsIsKept)
{
    // Protocol 2 is neither TCP nor UDP: it chooses no network link, so nothing connects at
    // start; the setup window shows no row for it, and the file keeps it through the run.
    closeWindows();
    RecordingDialogs dialogs;
    {
        App &stored = App::resetForTests();
        stored.gDevice = 13;
        stored.gEthernetProtocol = 2;
        stored.gEthernetAddr = QStringLiteral("127.0.0.1");
        stored.gEthernetTryToStartup = 1;
        stored.gNewsRead = true;
        ASSERT_TRUE(stored.WritePreferencesFileAsPList());
    }
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    app.Event_Open();
    ASSERT_NE(WindowUDPSetup::existing(), nullptr);
    EXPECT_EQ(WindowUDPSetup::existing()->PopupMenuProtocol->currentIndex(), -1);
    EXPECT_EQ(app.gEthernetProtocol, 2);
    EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort());
    EXPECT_FALSE(app.gEthernetDevice->CheckPort());
    ASSERT_TRUE(app.WritePreferencesFileAsPList());
    closeWindows();

    App &next = App::resetForTests();
    next.ReadPreferencesFileAsPList();
    EXPECT_EQ(next.gEthernetProtocol, 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    QFile::remove(next.gmPreferencesFileNativePath());
    App::resetForTests();
    ReplyRoutes::resetForTests();
}
