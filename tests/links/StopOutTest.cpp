// A Stop given while the link holds much (nothing, an upload, 1 MiB of commands) goes out ahead of
// all of it; where the link cannot put it out (a TCP central that stopped reading, a serial
// interface that keeps clear-to-send off, a UDP central whose port its host reports unreachable)
// the setup window's Stop line and the one who gave it are told why, once, and soon. A UDP Stop
// given while the central's name is looked up waits for the address and is told about again then.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "links/SerialCU.h"
#include "platform/Dialogs.h"
#include "platform/SocketReports.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/FakeSerialLines.h"
#include "support/OfferedWindow.h"
#include "support/ProgramLinks.h"
#include "support/QtWarnings.h"
#include "support/UploadText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>


#include <memory>

using namespace testsupport;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

const char *const kStop = "00 00 03 00 05 00 00 00 00 00 00 00 00";

enum class Waiting { Nothing, Upload, MiB };

const char *name(Waiting waiting)
{
    switch (waiting) {
    case Waiting::Nothing: return "nothing waiting";
    case Waiting::Upload: return "an upload waiting";
    case Waiting::MiB: return "1 MiB waiting";
    }
    return "";
}

using testsupport::uploadText;

// A loose bound on the first news of a Stop, from its being given: a lost or multiplied decision
// deadline outlasts it, a loaded machine does not.
constexpr qint64 kFirstNewsMs = 500;

class StopOut : public ::testing::Test
{
protected:
    FakeCentral central;
    QStringList status;   // the setup window's status line: the connection
    QStringList stopLine; // and its Stop line
    QStringList log;
    QStringList reported;
    SerialLineState lines;
    // For each Stop given: when, and when its first news came (-1: none yet).
    QElapsedTimer clock;
    QList<qint64> givenAt;
    QList<qint64> firstNewsAt;

    void SetUp() override
    {
        clock.start();
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        app.gLanguage = 0;
        app.gDevice = 13;
        app.setupStatusLine = [this](const QString &text, const QColor &) { status << text; };
        app.setupStopLine = [this](const QString &text, const QColor &) { stopLine << text; };
        ReplyRoutes::get().protocolLog = [this](const QString &line) {
            if (!line.startsWith(QStringLiteral("out: ")))
                log << line;
        };
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // What waits in the link when the Stop is given.
    static void fill(CommandLink &link, Waiting waiting)
    {
        if (waiting == Waiting::Upload)
            link.EntryUpload(QStringLiteral("lokomotive"), uploadText(), link.ProtocolCode());
        if (waiting == Waiting::MiB)
            for (int i = 0; i < 80000; ++i) // 1 040 000 bytes
                link.LokBefehl(0x4006, i % 100, link.ProtocolCode());
    }

    // A round that starts anew: connected over TCP to the fake central, which reads nothing once
    // its 4 KB buffer is full of what `waiting` sent.
    ::testing::AssertionResult tcpFilledBy(Waiting waiting)
    {
        status.clear();
        stopLine.clear();
        log.clear();
        reported.clear();
        central.clearRecords();
        if (!central.startTcp() || !central.setTcpReceiveBuffer(4096))
            return ::testing::AssertionFailure() << "fake central: no TCP server";
        if (const ::testing::AssertionResult connected = connectProgramTcp(central); !connected)
            return connected;
        EthernetCU &tcp = *App::get().gEthernetDevice;
        central.setTcpReading(false);
        fill(tcp, waiting);
        if (waiting != Waiting::Nothing && !central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }))
            return ::testing::AssertionFailure() << "the central's buffer did not fill";
        return ::testing::AssertionSuccess();
    }

    void giveStop(CommandLink &link)
    {
        // What is said: a Stop out in time is told with no text.
        const qsizetype stop = givenAt.size();
        givenAt << clock.elapsed();
        firstNewsAt << -1;
        link.NothaltFollowed(link.ProtocolCode(), [this, stop](const CommandLink::StopNews &news) {
            if (news.text.isEmpty())
                return;
            reported << news.text;
            if (firstNewsAt.at(stop) < 0)
                firstNewsAt[stop] = clock.elapsed();
        });
    }

    // Every Stop told about so far had its first news within the bound.
    void expectFirstNewsInTime() const
    {
        for (qsizetype stop = 0; stop < givenAt.size(); ++stop) {
            if (firstNewsAt.at(stop) >= 0) {
                EXPECT_LE(firstNewsAt.at(stop) - givenAt.at(stop), kFirstNewsMs) << "Stop " << stop + 1;
            }
        }
    }

    // The link has decided what became of every Stop, and all it handed on has run.
    bool decided(CommandLink &link)
    {
        const bool done = central.waitUntil(
            [&] { return link.StopsUndecided() == 0 && platform::handedOnWaiting() == 0; });
        QCoreApplication::processEvents();
        return done;
    }

    // The report came, once and in time, to the one who gave the Stop, to the setup window and to
    // the log.
    void expectReported(const QString &why, const QString &logged)
    {
        EXPECT_TRUE(central.waitUntil([&] { return !reported.isEmpty(); }));
        expectFirstNewsInTime();
        EXPECT_EQ(reported, QStringList{why});
        EXPECT_EQ(stopLine.count(why), 1);
        EXPECT_EQ(log.count(logged), 1) << log.join(QLatin1Char('\n')).toStdString();
    }

    // The frames the central took, from the first after `from`: how many came before the Stop
    // (-1: no Stop).
    int framesBeforeStop(qsizetype from = 0) const
    {
        const QList<RecordedFrame> frames = central.frames();
        for (qsizetype i = from; i < frames.size(); ++i)
            if (hex(frames.at(i).bytes) == QLatin1String(kStop))
                return int(i - from);
        return -1;
    }
};

} // namespace

// The central stops reading while the link holds the rest of an upload or a megabyte of commands:
// the Stop goes into the connection right behind the little the system holds (not behind what the
// program still holds, nor behind megabytes the system would take: it does not stay in the
// link's queue), and since it cannot leave the setup window says that it waits. Once the central
// reads again, it takes the Stop after no more than the few hundred frames its own and the
// system's buffers held, and the setup window says that the Stop went out late. With nothing
// waiting the Stop goes out at once, and nothing is said.
TEST_F(StopOut, OverTcpAheadOfWhatWaitsAndReportedWhileTheCentralDoesNotRead)
{
    const QString waits = QStringLiteral("Stop waiting: the central takes no data yet");
    for (const Waiting waiting : {Waiting::Nothing, Waiting::Upload, Waiting::MiB}) {
        SCOPED_TRACE(name(waiting));
        // The Stop comes once what was sent has filled the central's buffer.
        ASSERT_TRUE(tcpFilledBy(waiting));
        EthernetCU &tcp = *App::get().gEthernetDevice;
        const qsizetype queued = tcp.sendQueue().pending();
        giveStop(tcp);
        EXPECT_EQ(tcp.sendQueue().pending(), queued);
        if (waiting == Waiting::Nothing) {
            ASSERT_TRUE(decided(tcp));
            EXPECT_TRUE(reported.isEmpty());
        } else {
            expectReported(waits, QStringLiteral("Stop waiting - the central takes no data yet"));
            EXPECT_TRUE(tcp.CheckPort());
            EXPECT_EQ(tcp.StopsUndecided(), 1);
        }
        central.setTcpReading(true);
        ASSERT_TRUE(central.waitUntil([&] { return framesBeforeStop() >= 0; }, 10000));
        if (waiting == Waiting::Nothing)
            EXPECT_EQ(framesBeforeStop(), 0);
        else
            EXPECT_LE(framesBeforeStop(), 1500);
        ASSERT_TRUE(decided(tcp));
        if (waiting == Waiting::Nothing) {
            EXPECT_TRUE(reported.isEmpty());
        } else {
            ASSERT_EQ(reported.size(), 2);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^Stop sent(, \\d+\\.\\d s late)?$")).match(reported.last()).hasMatch())
                << reported.last().toStdString();
            EXPECT_EQ(stopLine.last(), reported.last());
            EXPECT_EQ(log.filter(QStringLiteral("Stop sent - ")).size(), 1);
        }
        central.dropTcpConnection();
        ASSERT_TRUE(central.waitUntil([&] { return !tcp.CheckPort(); }));
    }
}

// A Stop that waits in the connection when the connection ends is not sent once it can no longer
// reach the central: at once when the central resets the connection; when the user ends it, only
// once the link has followed it for its bound (the central took nothing meanwhile) and reset the
// connection, so that the central never gets it. Nothing is written into a closed connection.
TEST_F(StopOut, OverTcpNotSentWhenTheConnectionEndsWhileItWaits)
{
    for (const bool byUser : {false, true}) {
        SCOPED_TRACE(byUser ? "the user disconnects" : "the central resets the connection");
        ASSERT_TRUE(tcpFilledBy(Waiting::Upload));
        EthernetCU &tcp = *App::get().gEthernetDevice;
        giveStop(tcp);
        ASSERT_TRUE(central.waitUntil([&] { return reported.size() == 1; }));
        expectFirstNewsInTime();
        const QtWarnings warnings;
        // Past the bound the connection the user ended has ended without it, while another may be
        // up by then.
        const QString notSent = byUser ? QStringLiteral("Stop not sent: its connection to the central ended")
                                       : QStringLiteral("Stop not sent: no connection to the central");
        if (byUser) {
            platform::setTimeScale(0.1); // the bound: 1 s
            QElapsedTimer since;
            since.start();
            tcp.TerminateConnection(51);
            tcp.DoDisconnection(true);
            // The disconnection is said, and beside it that the Stop still waits.
            ASSERT_TRUE(central.waitUntil([&] { return platform::handedOnWaiting() == 0; }));
            ASSERT_FALSE(status.isEmpty());
            EXPECT_EQ(status.last(), QStringLiteral("disconnected"));
            EXPECT_EQ(stopLine, QStringList{QStringLiteral("Stop waiting: the central takes no data yet")});
            EXPECT_EQ(tcp.StopsUndecided(), 1);
            ASSERT_TRUE(central.waitUntil([&] { return reported.size() == 2; }));
            EXPECT_GE(since.elapsed(), 900);
            platform::setTimeScale(1.0);
        } else {
            central.dropTcpConnection();
            // The setup window says the connection's end in the turn the Stop's fate is said, at
            // no turn's end the one without the other.
            QElapsedTimer since;
            since.start();
            while (reported.size() < 2 && since.elapsed() < 5000) {
                QCoreApplication::processEvents();
                const bool endSaid = status.contains(QStringLiteral("an error occured"));
                ASSERT_EQ(endSaid, reported.size() == 2) << "said: " << status.join(u'|').toStdString();
            }
            ASSERT_EQ(reported.size(), 2);
        }
        EXPECT_EQ(reported.last(), notSent);
        EXPECT_EQ(stopLine.last(), notSent);
        EXPECT_EQ(status.last(), byUser ? QStringLiteral("disconnected") : QStringLiteral("an error occured"));
        EXPECT_EQ(tcp.StopsUndecided(), 0);
        ASSERT_TRUE(decided(tcp));
        EXPECT_EQ(reported.size(), 2);
        // What reaches a central that reads now: none of it, the Stop least of all.
        central.setTcpReading(true);
        ASSERT_TRUE(central.waitUntil([&] { return !central.tcpConnected() && tcp.connectionsClosing() == 0; }));
        for (const RecordedFrame &f : central.frames())
            EXPECT_NE(hex(f.bytes).toStdString(), kStop);
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
        central.clearRecords();
    }
}

// A Go given after a Stop while the central takes no data is followed as the Stop is, and said to
// wait in its own words; it never goes ahead of the Stop. Once the quit is decided only the Stop
// still goes: the Go is withdrawn, nothing more is said of it, and the central never gets it.
TEST_F(StopOut, OverTcpAGoWaitsBehindTheStopAndIsWithdrawnAtTheEnd)
{
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "the program ends" : "the central reads again");
        ASSERT_TRUE(tcpFilledBy(Waiting::Upload));
        EthernetCU &tcp = *App::get().gEthernetDevice;
        giveStop(tcp);
        QStringList goReported;
        tcp.FreigabeFollowed(tcp.ProtocolCode(), [&](const CommandLink::StopNews &news) {
            if (!news.text.isEmpty())
                goReported << news.text;
        });
        ASSERT_TRUE(central.waitUntil([&] { return !goReported.isEmpty() && !reported.isEmpty(); })) << reported.join(u'|').toStdString() << " / " << goReported.join(u'|').toStdString();
        EXPECT_EQ(goReported, QStringList{QStringLiteral("Go waiting: the central takes no data yet")});
        EXPECT_EQ(stopLine.last(), goReported.last());
        EXPECT_EQ(log.count(QStringLiteral("Go waiting - the central takes no data yet")), 1);
        EXPECT_EQ(tcp.StopsUndecided(), 2);
        const auto ended = std::make_shared<bool>(false); // outlives a test that failed before the end
        if (quit) {
            tcp.EndForQuit([ended] { *ended = true; });
            EXPECT_EQ(tcp.StopsUndecided(), 1);
            EXPECT_NE(stopLine.last(), goReported.last()); // what was said of the Go is no longer said
        }
        central.setTcpReading(true);
        ASSERT_TRUE(central.waitUntil([&] { return framesBeforeStop() >= 0; }, 10000));
        if (quit)
            ASSERT_TRUE(central.waitUntil([&] { return *ended && !central.tcpConnected(); }, 10000));
        else
            ASSERT_TRUE(decided(tcp));
        ASSERT_TRUE(central.waitUntil([&] { return platform::handedOnWaiting() == 0; }));
        const QList<RecordedFrame> frames = central.frames();
        const auto isGo = [](const RecordedFrame &f) { return hex(f.bytes) == QLatin1String("00 00 03 00 05 00 00 00 00 01 00 00 00"); };
        const auto go = std::find_if(frames.cbegin(), frames.cend(), isGo);
        if (quit) {
            EXPECT_EQ(go, frames.cend());
            EXPECT_EQ(goReported.size(), 1);
        } else {
            ASSERT_NE(go, frames.cend());
            EXPECT_GT(go - frames.cbegin(), framesBeforeStop());
            ASSERT_EQ(goReported.size(), 2);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^Go sent(, \\d+\\.\\d s late)?$")).match(goReported.last()).hasMatch())
                << goReported.last().toStdString();
            EXPECT_EQ(stopLine.last(), goReported.last());
            EXPECT_EQ(log.filter(QStringLiteral("Go sent - ")).size(), 1);
            central.dropTcpConnection();
            ASSERT_TRUE(central.waitUntil([&] { return !tcp.CheckPort(); }));
        }
    }
}

namespace {

// What a Go given while the link holds nothing is behind, and what comes next.
enum class Ahead {
    Commands,   // a little the system holds unsent (the central's buffer is full)
    Stop,       // a Stop given right before it, in the system itself behind those commands
    FullWindow, // nothing unsent, but the central's window has less room than a frame
};

struct GoRow
{
    const char *name;
    Ahead ahead;
    bool quit; // the program ends, and the central reads again meanwhile; else it reads again
};

const GoRow kGoRows[] = {
    {"BehindAStopAtTheQuit", Ahead::Stop, true},
    {"BehindCommandsAtTheQuit", Ahead::Commands, true},
    {"BehindCommandsTheCentralReadsAgain", Ahead::Commands, false},
    {"BehindAStopTheCentralReadsAgain", Ahead::Stop, false},
    {"IntoAFullWindowAtTheQuit", Ahead::FullWindow, true},
    {"IntoAFullWindowTheCentralReadsAgain", Ahead::FullWindow, false},
};

void PrintTo(const GoRow &row, std::ostream *os) { *os << row.name; }

class StopOutGo : public StopOut, public ::testing::WithParamInterface<GoRow>
{
};

} // namespace

// Whatever keeps it from the wire, the system's unsent bytes ahead of it or a central's window
// with no room for it, a Go said to wait stays in the program, where the quit withdraws it (in
// the system it would reach the central after the program had ended: the system even takes a Go
// into the same segment as a Stop, low-water mark or not). Without the quit it goes once the
// central has taken what was ahead of it, in order, and is told sent.
TEST_P(StopOutGo, OverTcpAGoBehindWhatTheSystemHoldsStaysInTheProgram)
{
    const GoRow &row = GetParam();
    ASSERT_TRUE(tcpFilledBy(Waiting::Nothing));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    const QByteArray frame = QByteArray::fromHex("00080300050000400600640000"); // loco speed
    const auto unsent = [&] { return platform::unsentBytes(tcp.socket().socketDescriptor()); };
    if (row.ahead == Ahead::FullWindow) {
        // Single commands, one at a time as a user drives, each on the wire at once, until the
        // central's window has less room than a frame: nothing is left unsent.
        for (int i = 0; i < 5000 && roomLeft(tcp.socket()) >= frame.size(); ++i) {
            ASSERT_TRUE(tcp.SendRawBytes(frame));
            ASSERT_TRUE(central.waitUntil([&] { return tcp.bytesHeld() == 0 && unsent() == 0; }))
                << "a command did not go on the wire with room for it";
        }
        // (The room may read below nothing: the central rounds the window it offers.)
        ASSERT_GE(offeredWindow(tcp.socket()), 0) << "the system does not say the central's window";
        ASSERT_LT(roomLeft(tcp.socket()), frame.size()) << "the central's window did not fill";
        ASSERT_EQ(unsent(), 0);
    } else {
        // Frames a few at a time, until the system holds some it cannot put on the wire (the
        // central's buffer is full): far less than the system takes before the link holds
        // anything itself.
        for (int i = 0; i < 1000 && unsent() == 0; ++i) {
            for (int k = 0; k < 4; ++k)
                ASSERT_TRUE(tcp.SendRawBytes(frame));
            ASSERT_TRUE(central.waitUntil([&] { return tcp.bytesHeld() == 0; }));
            central.waitUntil([] { return false; }, 20); // what the central's window takes has left
        }
        ASSERT_GT(unsent(), 0) << "the central's buffer did not fill";
        ASSERT_LT(unsent(), 1024);
    }
    const bool stopFirst = row.ahead == Ahead::Stop;
    if (stopFirst)
        giveStop(tcp);
    QStringList goReported;
    tcp.FreigabeFollowed(tcp.ProtocolCode(), [&](const CommandLink::StopNews &news) {
        if (!news.text.isEmpty())
            goReported << news.text;
    });
    ASSERT_TRUE(central.waitUntil([&] { return !goReported.isEmpty() && reported.size() == (stopFirst ? 1 : 0); }));
    if (stopFirst) {
        EXPECT_EQ(reported, QStringList{QStringLiteral("Stop waiting: the central takes no data yet")});
    }
    EXPECT_EQ(goReported, QStringList{QStringLiteral("Go waiting: the central takes no data yet")});
    const auto isGo = [](const RecordedFrame &f) { return hex(f.bytes) == QLatin1String("00 00 03 00 05 00 00 00 00 01 00 00 00"); };
    if (row.quit) {
        // The quit; the central reads again while the link ends.
        const auto ended = std::make_shared<bool>(false); // outlives a test that failed before the end
        tcp.EndForQuit([ended] { *ended = true; });
        central.setTcpReading(true);
        ASSERT_TRUE(central.waitUntil([&] { return *ended && !central.tcpConnected(); }, 10000));
        if (stopFirst) {
            ASSERT_GE(framesBeforeStop(), 0) << "the Stop never reached the central";
        }
        for (const RecordedFrame &f : central.frames())
            EXPECT_FALSE(isGo(f)) << "the Go reached the central after the quit";
        EXPECT_EQ(goReported.size(), 1);
        return;
    }
    const qsizetype commands = central.frames().size();
    central.setTcpReading(true);
    ASSERT_TRUE(central.waitUntil([&] { return goReported.size() == 2; }, 10000)) << "the Go never went";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Go sent(, \\d+\\.\\d s late)?$")).match(goReported.last()).hasMatch())
        << goReported.last().toStdString();
    // Last, behind every command given before it (and the Stop).
    ASSERT_TRUE(central.waitUntil([&] { return !central.frames().isEmpty() && isGo(central.frames().last()); }))
        << "the Go never reached the central";
    const QList<RecordedFrame> frames = central.frames();
    EXPECT_EQ(std::count_if(frames.cbegin(), frames.cend(), isGo), 1);
    EXPECT_GE(frames.size(), commands + 1);
    if (stopFirst) {
        EXPECT_EQ(framesBeforeStop(), frames.size() - 2);
    }
    ASSERT_TRUE(decided(tcp));
    central.dropTcpConnection();
    ASSERT_TRUE(central.waitUntil([&] { return !tcp.CheckPort(); }));
}

INSTANTIATE_TEST_SUITE_P(Rows, StopOutGo, ::testing::ValuesIn(kGoRows),
                         [](const ::testing::TestParamInfo<GoRow> &info) { return std::string(info.param.name); });

// Clear-to-send flow control on and an interface that never raises the line: nothing can be
// written, and a Stop says so at once, whatever waits. Once the line is up, a Stop is the next
// frame on the wire, ahead of everything that still waits.
TEST_F(StopOut, OverSerialReportedWhileTheInterfaceTakesNothing)
{
    App &app = App::get();
    app.gComCTS = true;
    app.gComInitByBreak = false;
    ASSERT_TRUE(openProgramSerial(central, std::make_unique<FakeSerialLines>(lines)));
    SerialCU &serial = *app.gSerialDevice;
    for (const Waiting waiting : {Waiting::Nothing, Waiting::Upload, Waiting::MiB}) {
        SCOPED_TRACE(name(waiting));
        status.clear();
        stopLine.clear();
        log.clear();
        reported.clear();
        serial.sendQueue().clear();
        central.clearRecords();
        lines.clearToSend = false;
        fill(serial, waiting);
        giveStop(serial);
        expectReported(QStringLiteral("Stop not sent: the interface takes no data (CTS off)"),
                       QStringLiteral("Stop not sent - the interface keeps CTS off"));
        ASSERT_TRUE(decided(serial));
        EXPECT_EQ(reported.size(), 1);
        EXPECT_EQ(framesBeforeStop(), -1);

        lines.clearToSend = true;
        giveStop(serial);
        ASSERT_TRUE(central.waitUntil([&] { return !central.frames().isEmpty(); }));
        EXPECT_EQ(hex(central.frames().first().bytes), QLatin1String(kStop));
        ASSERT_TRUE(decided(serial));
        EXPECT_EQ(reported.size(), 1);
    }
}

// Nothing receives at the central's UDP port, and its host answers every datagram so: the Stop
// still leaves first, ahead of what waits, and the report about it says that it did not arrive.
// A host that answers so only once a second leaves Stops given right after unanswered: each is
// reported all the same. The link that sends (here also receiving) still hears what comes.
TEST_F(StopOut, OverUdpReportedWhenTheCentralsPortIsUnreachable)
{
    const quint16 in = FakeCentral::freeUdpPort();
    ASSERT_TRUE(connectProgramUdp(central, in, true));
    if (!central.setUdpUnreachable(true))
        GTEST_SKIP() << "this process may not send the host's answers (raw packets)";
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    const QString why = QStringLiteral("Stop did not arrive: the central cannot be reached at port %1").arg(central.udpPort());
    for (const Waiting waiting : {Waiting::Nothing, Waiting::Upload, Waiting::MiB}) {
        SCOPED_TRACE(name(waiting));
        status.clear();
        stopLine.clear();
        log.clear();
        reported.clear();
        udp.sendQueue().clear();
        const qsizetype before = central.unreachableDatagrams().size();
        QElapsedTimer filling;
        filling.start();
        fill(udp, waiting);
        // A command a tick: so many came due while the link was being filled.
        const qint64 due = waiting == Waiting::Nothing ? 0 : 1 + filling.elapsed() * 60 / 1000 + 1;
        giveStop(udp);
        expectReported(why, QStringLiteral("Stop not received - port %1 of the central is unreachable").arg(central.udpPort()));
        ASSERT_TRUE(decided(udp));
        EXPECT_EQ(reported.size(), 1);
        // Of what waited, only what had come due before the Stop was given came before it.
        const quint8 filled = waiting == Waiting::Upload ? 0x21 : 0x04;
        int ahead = 0;
        bool stopped = false;
        for (const RecordedDatagram &d : central.unreachableDatagrams().mid(before)) {
            if (hex(d.bytes) == QLatin1String(kStop)) {
                stopped = true;
                break;
            }
            ahead += parseFrame(d.bytes).command == filled ? 1 : 0;
        }
        EXPECT_TRUE(stopped);
        EXPECT_LE(ahead, due);
        EXPECT_TRUE(central.frames().isEmpty());
    }

    udp.sendQueue().clear();
    reported.clear();
    ASSERT_TRUE(central.setUdpUnreachable(true, 1000));
    for (int i = 0; i < 4; ++i)
        giveStop(udp);
    ASSERT_TRUE(central.waitUntil([&] { return reported.size() == 4; }));
    EXPECT_EQ(reported, QStringList(4, why));
    expectFirstNewsInTime();
    ASSERT_TRUE(decided(udp));
    EXPECT_EQ(reported.size(), 4);

    // A frame from elsewhere on this host, to the sending link's port.
    QStringList heard;
    App::get().takeRawReply = [&](const QByteArray &frame, const QString &) { heard << hex(frame); };
    QUdpSocket other;
    const QByteArray ping = makeFrame(cmd::Ping, true, 0x1111, be32(0x47110001) + fromHex("01 00 00 10"));
    ASSERT_EQ(other.writeDatagram(ping, QHostAddress(QStringLiteral("127.0.0.2")), central.udpPort()), ping.size());
    ASSERT_TRUE(central.waitUntil([&] { return heard.contains(hex(ping)); }));
}

// The central's address is a name, and looking it up takes a while: a Stop given meanwhile is
// said to wait for the address, not to have no connection. Once the name leads to the central,
// the Stop goes out first, ahead of the command given before it, and is said to have gone out
// late; a name that leads nowhere ends the link, and the Stop is said not to be sent (the
// central never gets it).
TEST_F(StopOut, OverUdpWaitsWhileTheCentralsNameIsLookedUp)
{
    ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    QStringList asked;
    QPointer<QObject> lookup;
    std::function<void(const QList<QHostAddress> &)> answer;
    udp.SetHostLookup([&](const QString &name, QObject *context, std::function<void(const QList<QHostAddress> &)> found) {
        asked << name;
        lookup = context;
        answer = std::move(found);
    });
    for (const bool leadsToCentral : {true, false}) {
        SCOPED_TRACE(leadsToCentral ? "the name leads to the central" : "the name leads nowhere");
        status.clear();
        stopLine.clear();
        log.clear();
        reported.clear();
        asked.clear();
        central.clearRecords();
        // A name not looked up before.
        udp.pAddress = leadsToCentral ? QStringLiteral("central.test") : QStringLiteral("nowhere.test");
        udp.DoConnection();
        ASSERT_TRUE(udp.CheckPort());
        ASSERT_EQ(asked, QStringList{udp.pAddress});
        udp.LokBefehl(0x4006, 50, udp.ProtocolCode());
        giveStop(udp);
        expectReported(QStringLiteral("Stop waiting: looking up the central's address"),
                       QStringLiteral("Stop waiting - looking up the central's address"));
        EXPECT_EQ(udp.StopsUndecided(), 1);
        ASSERT_TRUE(lookup);
        answer(leadsToCentral ? QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.1"))} : QList<QHostAddress>{});
        ASSERT_TRUE(decided(udp));
        ASSERT_EQ(reported.size(), 2) << reported.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stopLine.last(), reported.last());
        if (leadsToCentral) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^Stop sent(, \\d+\\.\\d s late)?$")).match(reported.last()).hasMatch())
                << reported.last().toStdString();
            EXPECT_EQ(log.filter(QStringLiteral("Stop sent - ")).size(), 1);
            ASSERT_TRUE(central.waitForFrames(2));
            EXPECT_EQ(framesBeforeStop(), 0);
        } else {
            EXPECT_EQ(reported.last(), QStringLiteral("Stop not sent: the central's name leads to no address"));
            EXPECT_EQ(log.count(QStringLiteral("Stop not sent - the central's name leads to no address")), 1);
            EXPECT_FALSE(udp.CheckPort());
            EXPECT_EQ(framesBeforeStop(), -1);
        }
        EXPECT_EQ(central.datagrams().isEmpty(), !leadsToCentral);
    }
    udp.SetHostLookup(nullptr);
}
