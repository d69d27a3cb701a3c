#pragma once
// A UDP link to the fake central on loopback, as the setup window's Connect makes it, for the
// loco window tests: what went on the wire up to now, and waits for the fake's answers.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "links/SerialCU.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <ostream>

// Frame lists print as their hex lines.
inline void PrintTo(const QList<QString> &lines, std::ostream *os)
{
    *os << "[" << lines.join(QStringLiteral(" | ")).toStdString() << "]";
}

namespace locotest {

class LocoLinkFixture : public ::testing::Test
{
protected:
    testsupport::FakeCentral central;
    testsupport::RecordingDialogs dialogs;
    quint16 inPort = 0;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gLanguage = 0;
        app.gDevice = 13;
        inPort = testsupport::FakeCentral::freeUdpPort();
        ASSERT_TRUE(testsupport::connectProgramUdp(central, inPort));
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static void connectUdp() { testsupport::connectProgramUdpLinks(); }

    // Switches the program to the TCP link, connected to the fake central.
    void useTcp() { ASSERT_TRUE(testsupport::connectProgramTcp(central)); }

    // Switches the program to the serial link on the fake central's pty.
    void useSerial()
    {
        ASSERT_TRUE(testsupport::openProgramSerial(central));
        ASSERT_TRUE(App::get().gSerialDevice->CheckPort());
    }

    // Every frame the program sent since the last call (hex, in order): once the link in use
    // has written all it holds (answers and automatic queries may wait behind commands), a
    // marker frame is sent on it and waited for, so whatever was queued before it has arrived.
    QStringList sentSinceLastLook()
    {
        const QByteArray marker =
            testsupport::makeFrame(0x7E, false, 0x0300, testsupport::fromHex("4D 41 52 4B"));
        App &app = App::get();
        CommandLink *link = app.gDevice == 9             ? static_cast<CommandLink *>(app.gSerialDevice)
                            : app.gEthernetProtocol == 0 ? static_cast<CommandLink *>(app.gEthernetDevice)
                                                         : static_cast<CommandLink *>(app.gBroadcastOutDevice);
        EXPECT_TRUE(central.waitUntil([&] { return !link || link->sendQueue().pending() == 0; }));
        if (app.gDevice == 9)
            app.gSerialDevice->WriteFastStringCCSchnitte2(marker);
        else if (app.gEthernetProtocol == 0)
            app.gEthernetDevice->SendBytesCS2(marker);
        else
            app.gBroadcastOutDevice->SendBytesCS2(marker);
        EXPECT_TRUE(central.waitUntil([&] {
            const QList<testsupport::RecordedFrame> all = central.frames();
            return all.size() > pLooked && all.last().bytes == marker;
        }));
        QStringList seen;
        const QList<testsupport::RecordedFrame> all = central.frames();
        for (qsizetype i = pLooked; i < all.size(); ++i) {
            if (all.at(i).bytes != marker)
                seen << testsupport::hex(all.at(i).bytes);
        }
        pLooked = all.size();
        return seen;
    }

private:
    qsizetype pLooked = 0;
};

} // namespace locotest
