// TCP connections the user ended while a Stop waited in them, to two centrals one after the other:
// each is followed on its own until its Stop has left (then said sent, and how late), while the
// user connects elsewhere meanwhile; and one still followed when the program ends is closed so
// that its central still gets the Stop.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/EthernetCU.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/ProgramLinks.h"
#include "support/UploadText.h"

#include <gtest/gtest.h>

#include <memory>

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
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // Connected to `slow` (which reads nothing), filled by an upload (of `letters`); a Stop given,
    // said to wait.
    ::testing::AssertionResult stopWaitingAt(PacedTcpCentral &slow, QStringList &told, int letters = 150000)
    {
        if (!connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }))
            return ::testing::AssertionFailure() << "not connected";
        EthernetCU &tcp = *App::get().gEthernetDevice;
        tcp.EntryUpload(QStringLiteral("lokomotive"), incompressibleText(letters), 51);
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
    // Sent: the central's system has it, and the central's thread reads it from there.
    EXPECT_TRUE(central.waitUntil([&] { return second.watchedAt() >= 0; })) << "the Stop never reached the central";
    EXPECT_EQ(toldFirst.size(), 1);
    first.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return toldFirst.size() == 2; }));
    EXPECT_TRUE(kSentLate.match(toldFirst.last()).hasMatch()) << toldFirst.last().toStdString();
    EXPECT_TRUE(central.waitUntil([&] { return first.watchedAt() >= 0; })) << "the Stop never reached the central";
    // Both have closed once their Stops had left, what followed them delivered too.
    ASSERT_TRUE(central.waitUntil([&] { return first.readToTheEnd() && tcp.connectionsClosing() <= 1; }));
    EXPECT_EQ(tcp.StopsUndecided(), 0);
}

namespace {

// A frame a central sends by itself (a ping answer).
const QByteArray kCentralsOwnFrame = QByteArray::fromHex("00314711086373458d0200ffff");

// How the central behaves once the program's end is decided.
struct EndRow
{
    const char *name;
    bool answers = false;    // it answers every frame it reads
    bool sendsFirst = false; // it sends a frame of its own at once
    // It reads on (at `rate`) `readsFromMs` after the end is decided; else only once the
    // program ended.
    bool readsDuringTheEnd = false;
    // The quit comes this long after the Disconnect: the connection's own bound on following its
    // Stop passes during the end, before the central reads.
    int quitAfterMs = 0;
    int readsFromMs = 300;
    int rate = 26000;
};

const EndRow kEndRows[] = {
    {"ReadingOnlyAfterTheProgramEnded"},
    {"AnsweringWhatItReads", true, false, true},
    {"SendingAFrameFirst", false, true, true},
    {"AnsweringPastTheConnectionsBoundNineSecondsAfterTheDisconnect", true, false, true, 9000, 1300,
     PacedTcpCentral::kFullSpeed},
};

void PrintTo(const EndRow &row, std::ostream *os) { *os << row.name; }

class TcpClosingAtTheEnd : public TcpClosing, public ::testing::WithParamInterface<EndRow>
{
};

} // namespace

// A connection the user ended while its Stop waits is still followed when the program ends: it
// closes only once the central has read everything it was handed and closed its side, so that
// nothing the central sends meanwhile meets a closed socket, whose reset would make the central
// give up before it read the Stop. Its own bound after the Disconnect, passing during the end,
// does not end it: only the end's own bound does.
TEST_P(TcpClosingAtTheEnd, OneStillFollowedWhenTheProgramEndsClosesOnlyOnceItsCentralHasTheStop)
{
    const EndRow &row = GetParam();
    PacedTcpCentral slow(kStop, 0);
    QStringList told;
    // The rest of the upload goes too (the record on the wire): short enough for the end.
    ASSERT_TRUE(stopWaitingAt(slow, told, 20000));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    tcp.DoDisconnection(true);
    ASSERT_EQ(tcp.connectionsClosing(), 1);
    if (row.quitAfterMs > 0) {
        central.waitUntil([] { return false; }, row.quitAfterMs);
        ASSERT_EQ(tcp.connectionsClosing(), 1);
        ASSERT_EQ(told.size(), 1) << "the Stop's fate was said before the quit";
    }
    slow.setAnswering(row.answers);
    const auto ended = std::make_shared<bool>(false); // outlives a test that failed before the end
    tcp.EndForQuit([ended] { *ended = true; });
    if (row.sendsFirst)
        slow.send(kCentralsOwnFrame);
    if (row.readsDuringTheEnd)
        slow.setRateFrom(PacedTcpCentral::nowMs() + row.readsFromMs, row.rate);
    // While the central reads nothing its system cannot have the Stop: the connection stays.
    central.waitUntil([] { return false; }, 250);
    EXPECT_FALSE(*ended);
    EXPECT_EQ(tcp.connectionsClosing(), 1);
    if (row.readsDuringTheEnd) {
        // Within the program's own bound for its end.
        ASSERT_TRUE(central.waitUntil([&] { return *ended; }, App::kLinksEndWithinMs));
        EXPECT_EQ(tcp.connectionsClosing(), 0);
        EXPECT_EQ(told.size(), 2) << "the Stop's going out was not said";
    } else {
        // The program's bound: what the system holds still goes once the central reads.
        tcp.EndNow();
        EXPECT_EQ(tcp.connectionsClosing(), 0);
    }
    // The program's process ends; its central reads on.
    App::get().ReleaseLinks();
    if (!row.readsDuringTheEnd)
        slow.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return slow.finished(); }, 10000));
    EXPECT_GE(slow.watchedAt(), 0) << "the Stop never reached the central" << (slow.wasReset() ? " (reset)" : "");
    EXPECT_FALSE(slow.endedInAStream());
    // A central that reads during the end reads it to its end: the program reset nothing.
    if (row.readsDuringTheEnd) {
        EXPECT_FALSE(slow.wasReset()) << "the program's side reset the connection while the central read";
        EXPECT_TRUE(slow.readToTheEnd());
    }
}

INSTANTIATE_TEST_SUITE_P(Centrals, TcpClosingAtTheEnd, ::testing::ValuesIn(kEndRows),
                         [](const ::testing::TestParamInfo<EndRow> &info) { return std::string(info.param.name); });

// After a Disconnect what the link promised to deliver behind the Stop (an accessory's off)
// still arrives, though the central answers what it reads and gives up on the connection at a
// write that fails: the connection closes only once the central has read it all and closed its
// side.
TEST_F(TcpClosing, WhatFollowsTheStopArrivesThoughTheCentralAnswers)
{
    PacedTcpCentral slow(kStop, 0);
    // Accessory command (0x0B), position and power: the off frame has power 0.
    const int off = slow.alsoWatch([](const QByteArray &f) {
        return (quint8(f.at(1)) >> 1) == 0x0B && (f.at(1) & 1) == 0 && f.at(4) == 6 && f.at(10) == 0;
    });
    ASSERT_TRUE(connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    // An upload short enough to be delivered within the bound, long enough to fill the connection.
    tcp.EntryUpload(QStringLiteral("lokomotive"), incompressibleText(30000), 51);
    ASSERT_TRUE(central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }));
    QStringList told;
    tcp.NothaltFollowed(51, [&told](const CommandLink::StopNews &news) { told << news.text; });
    ASSERT_TRUE(central.waitUntil([&] { return told.size() == 1; }));
    tcp.MagnetRot(1, 51, 100);
    tcp.DoDisconnection(true);
    slow.setAnswering(true);
    // A second later it reads on at a slow central's pace.
    slow.setRateFrom(PacedTcpCentral::nowMs() + 1000, 5000);
    ASSERT_TRUE(central.waitUntil([&] { return told.size() == 2; }, 8000));
    EXPECT_TRUE(kSentLate.match(told.last()).hasMatch()) << told.last().toStdString();
    ASSERT_TRUE(central.waitUntil([&] { return tcp.connectionsClosing() == 0; }, 8000));
    slow.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return slow.finished(); }));
    EXPECT_GE(slow.watchedAt(), 0);
    EXPECT_GE(slow.watchedAt(off), 0) << "the accessory's off never reached the central"
                                      << (slow.wasReset() ? " (reset)" : "");
    EXPECT_FALSE(slow.wasReset()) << "the program's side reset the connection while the central read";
    EXPECT_TRUE(slow.readToTheEnd());
}

// Two connections the user ended while their Stops waited, to two centrals, and one open to a
// third when the program ends: each closes once its own central has read what it was handed and
// closed its side, whichever reads first, though both answer what they read.
TEST_F(TcpClosing, TwoClosingAndOneOpenWhenTheProgramEndsEachDeliverToTheirCentrals)
{
    PacedTcpCentral first(kStop, 0), second(kStop, 0);
    QStringList toldFirst, toldSecond;
    ASSERT_TRUE(stopWaitingAt(first, toldFirst, 20000));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    tcp.DoDisconnection(true);
    ASSERT_TRUE(stopWaitingAt(second, toldSecond, 20000));
    ASSERT_TRUE(central.startTcp());
    tcp.pPort = central.tcpPort();
    tcp.Connect();
    ASSERT_EQ(tcp.connectionsClosing(), 2);
    ASSERT_TRUE(central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }));
    second.setRate(PacedTcpCentral::kFullSpeed);
    first.setAnswering(true);
    second.setAnswering(true);
    const auto ended = std::make_shared<bool>(false); // outlives a test that failed before the end
    tcp.EndForQuit([ended] { *ended = true; });
    // The first central reads later than the second: the end waits for it.
    first.setRateFrom(PacedTcpCentral::nowMs() + 600, 26000);
    ASSERT_TRUE(central.waitUntil([&] { return tcp.connectionsClosing() == 1; }, App::kLinksEndWithinMs));
    EXPECT_FALSE(*ended);
    ASSERT_TRUE(central.waitUntil([&] { return *ended; }, App::kLinksEndWithinMs));
    App::get().ReleaseLinks();
    ASSERT_TRUE(central.waitUntil([&] { return first.finished() && second.finished(); }, 10000));
    EXPECT_GE(first.watchedAt(), 0) << "the first Stop never reached its central";
    EXPECT_GE(second.watchedAt(), 0) << "the second Stop never reached its central";
    EXPECT_FALSE(first.wasReset()) << "the first connection was reset while its central read";
    EXPECT_FALSE(second.wasReset()) << "the second connection was reset while its central read";
    EXPECT_FALSE(first.endedInAStream());
    EXPECT_FALSE(second.endedInAStream());
}

// The central closes its side while a record is on the wire and more wait, and reads on: as at
// the program's end, the Stop goes, then the rest of that record, and nothing else; the central
// never gets a cut record.
TEST_F(TcpClosing, ACentralThatClosesItsSideGetsTheStopAndTheRecordOnTheWireWhole)
{
    PacedTcpCentral slow(kStop, 0);
    QStringList told;
    ASSERT_TRUE(stopWaitingAt(slow, told, 20000));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    // Two more records wait behind the one on the wire.
    tcp.EntryUpload(QStringLiteral("lokomotive"), incompressibleText(3000), 51);
    tcp.EntryUpload(QStringLiteral("lokomotive"), incompressibleText(3000), 51);
    slow.closeItsSide();
    ASSERT_TRUE(central.waitUntil([&] { return !tcp.CheckPort(); }));
    EXPECT_EQ(tcp.connectionsClosing(), 1);
    slow.setRate(PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return slow.finished() && tcp.connectionsClosing() == 0; }, 10000));
    EXPECT_GE(slow.watchedAt(), 0) << "the Stop never reached the central";
    EXPECT_FALSE(slow.endedInAStream()) << "the record on the wire arrived cut";
    EXPECT_EQ(slow.announced(), 1) << "a record begun after the Stop";
    EXPECT_EQ(slow.streams(), 1);
    EXPECT_FALSE(slow.wasReset());
}

// Two connections the user ended one after the other, to two centrals that each read a little
// (their Stops leave) and then pause, while the user connects to a third: both bounds pass with
// the Stops still unread in the centrals' buffers. Each connection stays open past its bound,
// and each central, reading on and answering later, gets its Stop and the end of its stream;
// nothing either answers meets a reset, and the open connection is untouched.
TEST_F(TcpClosing, TwoConnectionsPastTheirBoundsEachReachTheirCentralsThoughBothAnswer)
{
    platform::setTimeScale(0.3); // the bound after a Disconnect: 3 s
    PacedTcpCentral first(kStop, 0), second(kStop, 0);
    QStringList toldFirst, toldSecond;
    const auto endedWhileItsStopIsUnread = [&](PacedTcpCentral &slow, QStringList &told) {
        ASSERT_TRUE(stopWaitingAt(slow, told));
        App::get().gEthernetDevice->DoDisconnection(true);
        slow.setAnswering(true);
        slow.setRate(5000);
        ASSERT_TRUE(central.waitUntil([&] { return told.size() == 2; }, 5000));
        slow.setRate(0);
        EXPECT_TRUE(kSentLate.match(told.last()).hasMatch()) << told.last().toStdString();
        ASSERT_LT(slow.watchedAt(), 0) << "the central read the Stop before it paused";
    };
    ASSERT_NO_FATAL_FAILURE(endedWhileItsStopIsUnread(first, toldFirst));
    ASSERT_NO_FATAL_FAILURE(endedWhileItsStopIsUnread(second, toldSecond));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    ASSERT_TRUE(central.startTcp());
    tcp.pPort = central.tcpPort();
    tcp.Connect();
    ASSERT_TRUE(central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }));
    // Both bounds pass.
    central.waitUntil([] { return false; }, 3500);
    EXPECT_EQ(tcp.connectionsClosing(), 2);
    first.setRate(5000);
    second.setRate(5000);
    ASSERT_TRUE(central.waitUntil([&] { return first.finished() && second.finished(); }, 10000));
    ASSERT_TRUE(central.waitUntil([&] { return tcp.connectionsClosing() == 0; }));
    for (const PacedTcpCentral *slow : {&first, &second}) {
        EXPECT_GE(slow->watchedAt(), 0) << "a Stop said sent never reached its central";
        EXPECT_FALSE(slow->wasReset()) << "the program's side reset a connection while its central read";
        EXPECT_TRUE(slow->readToTheEnd());
    }
    EXPECT_TRUE(tcp.CheckPort());
    EXPECT_EQ(tcp.StopsUndecided(), 0);
}
