// TCP connections the user ended while a Stop waited in them, to two centrals one after the other:
// each is followed on its own until its Stop has left (then said sent, and how late), while the
// user connects elsewhere meanwhile; and one still followed when the program ends is closed so
// that its central still gets the Stop.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/EthernetCU.h"
#include "support/FakeCentral.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/ProgramLinks.h"
#include "support/UploadText.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace testsupport;

namespace {

const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");
const QRegularExpression kSentLate(QStringLiteral("^Stop sent(, \\d+\\.\\d s late)?$")); // under a tenth: "Stop sent"

class TcpClosing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests().gLanguage = 0;
        ReplyRoutes::resetForTests();
    }
    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // Connected to `slow` (which reads nothing), filled by an upload; a Stop given, said to wait.
    ::testing::AssertionResult stopWaitingAt(PacedTcpCentral &slow, QStringList &told)
    {
        if (!connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }))
            return ::testing::AssertionFailure() << "not connected";
        EthernetCU &tcp = *App::get().gEthernetDevice;
        tcp.EntryUpload(QStringLiteral("lokomotive"), uploadText(), 51);
        if (!central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }))
            return ::testing::AssertionFailure() << "the connection did not fill";
        tcp.NothaltFollowed(51, [&told](const CommandLink::StopNews &news) { told << news.text; });
        if (!central.waitUntil([&] { return told.size() == 1; }))
            return ::testing::AssertionFailure() << "the Stop was not said to wait";
        return ::testing::AssertionSuccess();
    }

    FakeCentral central;
};

} // namespace

TEST_F(TcpClosing, TwoConnectionsEndedWhileTheirStopsWaitAreEachFollowedToTheirStops)
{
    PacedTcpCentral first(kStop, 0), second(kStop, 0);
    QStringList toldFirst, toldSecond;
    ASSERT_TRUE(stopWaitingAt(first, toldFirst));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    tcp.DoDisconnection(true);
    // Connect elsewhere: the first connection still follows its Stop.
    ASSERT_TRUE(stopWaitingAt(second, toldSecond));
    EXPECT_EQ(tcp.connectionsClosing(), 1);
    // Connect again (to the second central once more): the second is ended the same way.
    tcp.pPort = second.port();
    tcp.Connect();
    EXPECT_EQ(tcp.connectionsClosing(), 2);
    EXPECT_EQ(tcp.StopsUndecided(), 2);

    // The second central reads first: only its Stop is said sent.
    second.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return toldSecond.size() == 2; }));
    EXPECT_TRUE(kSentLate.match(toldSecond.last()).hasMatch()) << toldSecond.last().toStdString();
    EXPECT_GE(second.watchedAt(), 0);
    EXPECT_EQ(toldFirst.size(), 1);
    first.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return toldFirst.size() == 2; }));
    EXPECT_TRUE(kSentLate.match(toldFirst.last()).hasMatch()) << toldFirst.last().toStdString();
    EXPECT_GE(first.watchedAt(), 0);
    // Both have closed once their Stops had left, what followed them delivered too.
    ASSERT_TRUE(central.waitUntil([&] { return first.readToTheEnd() && tcp.connectionsClosing() <= 1; }));
    EXPECT_EQ(tcp.StopsUndecided(), 0);
}

TEST_F(TcpClosing, OneStillFollowedWhenTheProgramEndsIsClosedSoThatItsCentralGetsTheStop)
{
    PacedTcpCentral slow(kStop, 0);
    QStringList told;
    ASSERT_TRUE(stopWaitingAt(slow, told));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    tcp.DoDisconnection(true);
    ASSERT_EQ(tcp.connectionsClosing(), 1);
    bool ended = false;
    tcp.EndForQuit([&] { ended = true; });
    ASSERT_TRUE(central.waitUntil([&] { return ended; }, 3000));
    EXPECT_EQ(tcp.connectionsClosing(), 0);
    // The program's process ends; its central reads afterwards.
    App::get().ReleaseLinks();
    slow.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return slow.readToTheEnd(); }));
    EXPECT_GE(slow.watchedAt(), 0) << "the Stop never reached the central";
    EXPECT_FALSE(slow.endedInAStream());
}
