// Settings that go through a quit and a new start (preferences written, the application object
// made anew, preferences read, links connected again) and reach the fake central unchanged.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "tools/CanHash.h"

#include <gtest/gtest.h>

#include <QSerialPort>

using namespace testsupport;

namespace {

void closeLinks()
{
    App &app = App::get();
    if (app.gBroadcastOutDevice)
        app.gBroadcastOutDevice->Close();
    if (app.gBroadcastInDevice)
        app.gBroadcastInDevice->Close();
    if (app.gSerialDevice)
        app.gSerialDevice->Close();
}

// Quit and start again: what the close event writes is what the next open event reads.
App &restart()
{
    EXPECT_TRUE(App::get().WritePreferencesFileAsPList());
    closeLinks();
    App &app = App::resetForTests();
    app.ReadPreferencesFileAsPList();
    return app;
}

// The sender hash bytes of the first frame of that command the central received.
QByteArray hashOfFirst(const FakeCentral &central, quint8 command)
{
    return central.frames(command).value(0).bytes.mid(2, 2);
}

} // namespace

TEST(PreferencesRestart, TheHashPutIntoUseIsTheHashOfTheNextRun)
{
    App::resetForTests();
    {
        FakeCentral central;
        ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
        // The hash calculator's "use" button while UDP is the protocol in use.
        CanHash::PutHashIntoUse(0x5A3C);
        App::get().CheckDeviceStatus();
        ASSERT_TRUE(central.waitForCommand(cmd::System));
        EXPECT_EQ(hashOfFirst(central, cmd::System), QByteArray("\x5A\x3C", 2));
        EXPECT_EQ(App::get().gBroadcastCS2Hash, 0x0300) << "the setting itself is not changed";
    }

    App &app = restart();
    EXPECT_EQ(app.gBroadcastCS2Hash, 0x5A3C);
    FakeCentral central;
    ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
    app.CheckDeviceStatus();
    ASSERT_TRUE(central.waitForCommand(cmd::System));
    EXPECT_EQ(hashOfFirst(central, cmd::System), QByteArray("\x5A\x3C", 2));
    closeLinks();
}

TEST(PreferencesRestart, ARateStoredAsBaudAndAnUnlistedProtocolStay)
{
    App &before = App::resetForTests();
    before.gComBaud = 250000;
    before.gEthernetProtocol = 2;
    App &app = restart();
    EXPECT_EQ(app.gComBaud, 250000);
    EXPECT_EQ(app.gEthernetProtocol, 2);

    // The serial link opens at that rate and carries frames.
    FakeCentral central;
    ASSERT_TRUE(openProgramSerial(central));
    EXPECT_EQ(app.gSerialDevice->port().baudRate(), 250000);
    app.CheckDeviceStatus();
    EXPECT_TRUE(central.waitForCommand(cmd::System));
    closeLinks();
}
