// The program's end on every link (UDP, TCP, serial): once the quit is decided the commands still
// waiting are withdrawn and none is taken any more, the Stop given before still reaches the
// central, the link closes so that the system still delivers what it took, and it says when it
// has: within 500 ms once it has nothing left to send.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "links/SerialCU.h"
#include "support/FakeCentral.h"
#include "support/PacedTcpCentral.h"
#include "support/ProgramLinks.h"
#include "support/SlowedBuild.h"
#include "support/UploadText.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>

#include <tuple>

using namespace testsupport;

namespace {

enum class Via { Udp, Tcp, Serial };

bool isStop(const QByteArray &frame)
{
    const ParsedFrame f = parseFrame(frame);
    return f.command == cmd::System && !f.response && f.dlc == 5 && f.data[4] == 0x00;
}

// The fake central and the program's link to it over one of the three.
class LinkToTheCentral : public ::testing::Test
{
protected:
    FakeCentral central;

    void connectVia(Via via)
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
        pVia = via;
        switch (via) {
        case Via::Udp: ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort())); break;
        case Via::Tcp: ASSERT_TRUE(connectProgramTcp(central)); break;
        case Via::Serial: ASSERT_TRUE(openProgramSerial(central)); break;
        }
        central.setEchoCommands(false);
    }
    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    CommandLink &link()
    {
        App &app = App::get();
        switch (pVia) {
        case Via::Udp: return *app.gBroadcastOutDevice;
        case Via::Tcp: return *app.gEthernetDevice;
        case Via::Serial: break;
        }
        return *app.gSerialDevice;
    }

private:
    Via pVia = Via::Udp;
};

class LinkEnd : public LinkToTheCentral, public ::testing::WithParamInterface<Via>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(connectVia(GetParam())); }
};

std::string nameOf(Via via)
{
    switch (via) {
    case Via::Udp: return "Udp";
    case Via::Tcp: return "Tcp";
    case Via::Serial: break;
    }
    return "Serial";
}

} // namespace

TEST_P(LinkEnd, OnlyStopGoesOnceTheQuitIsDecidedAndTheLinkSaysWhenItHasEnded)
{
    CommandLink &l = link();
    const qint64 code = l.ProtocolCode();
    // A hundred commands, 20 ms apart: most still wait when the quit comes.
    for (int i = 0; i < 100; ++i) {
        l.LokBefehl(0x4006, i % 100, code);
        l.WaitMilliseconds(20);
    }
    ASSERT_TRUE(central.waitForFrames(3));
    l.Nothalt(code);
    QStringList writtenAfter;
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        if (line.startsWith(QStringLiteral("out: ")))
            writtenAfter << line;
    };
    const auto ended = std::make_shared<bool>(false); // outlives a test that failed before the end
    l.EndForQuit([ended] { *ended = true; });
    EXPECT_TRUE(l.Ending());
    EXPECT_EQ(l.sendQueue().pending(), 0) << "commands still wait";
    // Given now: not taken.
    l.LokBefehl(0x4006, 7, code);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(central.waitUntil([&] { return *ended; }, 3000));
    EXPECT_LT(clock.elapsed(), 2000);
    // Nothing was written after the quit; what the central has ends with the Stop.
    EXPECT_TRUE(writtenAfter.isEmpty()) << writtenAfter.join(u'\n').toStdString();
    ASSERT_TRUE(central.waitUntil([&] {
        const QList<RecordedFrame> frames = central.frames();
        return std::any_of(frames.begin(), frames.end(), [](const RecordedFrame &f) { return isStop(f.bytes); });
    }));
    const QList<RecordedFrame> frames = central.frames();
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_TRUE(isStop(frames.last().bytes)) << hex(frames.last().bytes).toStdString();
    EXPECT_LT(frames.size(), 100);
    if (GetParam() == Via::Tcp) {
        // Closed, so that the system still delivered it.
        EXPECT_TRUE(central.waitUntil([&] { return !central.tcpConnected(); }));
        EXPECT_FALSE(l.IsConnected());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLink, LinkEnd, ::testing::Values(Via::Udp, Via::Tcp, Via::Serial),
                         [](const ::testing::TestParamInfo<Via> &info) { return nameOf(info.param); });

namespace {

// What the link still has to send once the quit is decided: nothing (the commands that waited
// are withdrawn), or the rest of a record it has begun on the wire, which goes out first.
enum class Left { Nothing, RestOfARecord };

class QuitWithNothingLeft : public LinkToTheCentral, public ::testing::WithParamInterface<std::tuple<Via, Left>>
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(connectVia(std::get<Via>(GetParam()))); }
};

// The user's quit waits for the links, but a link with nothing left to send has nothing to wait
// for: it says that it has ended within this, not at the end's bound.
constexpr qint64 kEndsWithinMs = 500;

} // namespace

// Once the link has nothing left to send (at the quit, or once the rest of its record is out),
// it ends and says so within 500 ms, on every link.
TEST_P(QuitWithNothingLeft, TheLinkEndsWithin500ms)
{
    const Left left = std::get<Left>(GetParam());
    CommandLink &l = link();
    const qint64 code = l.ProtocolCode();
    QElapsedTimer clock;
    clock.start();
    qint64 lastWrittenMs = -1;
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        if (line.startsWith(QStringLiteral("out: ")))
            lastWrittenMs = clock.elapsed();
    };
    if (left == Left::Nothing) {
        for (int i = 0; i < 20; ++i) {
            l.LokBefehl(0x4006, i, code);
            l.WaitMilliseconds(50);
        }
        ASSERT_TRUE(central.waitForFrames(1));
    } else {
        // A record of some twenty frames, each followed by the command pause: a few are out when
        // the quit comes.
        l.LokUpload(incompressibleText(200), code);
        ASSERT_TRUE(central.waitForFrames(4));
    }
    // Outlives a test that failed before the end.
    const auto endedMs = std::make_shared<qint64>(-1);
    const qint64 quitMs = clock.elapsed();
    l.EndForQuit([endedMs, started = clock] { *endedMs = started.elapsed(); });
    if (left == Left::RestOfARecord)
        ASSERT_GT(l.sendQueue().pending(), 0) << "the record was out before the quit";
    else
        EXPECT_EQ(l.sendQueue().pending(), 0);
    ASSERT_TRUE(central.waitUntil([&] { return *endedMs >= 0; }, 5000)) << "the link never said it had ended";
    const qint64 nothingLeftMs = left == Left::Nothing ? quitMs : lastWrittenMs;
    EXPECT_LE(*endedMs - nothingLeftMs, slowedMs(kEndsWithinMs))
        << "ended " << *endedMs - nothingLeftMs << " ms after it had nothing left to send";
    if (left == Left::RestOfARecord) {
        // The rest was sent: the record arrived whole.
        ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }));
        EXPECT_TRUE(central.uploads().first().crcOk());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLink, QuitWithNothingLeft,
                         ::testing::Combine(::testing::Values(Via::Udp, Via::Tcp, Via::Serial),
                                            ::testing::Values(Left::Nothing, Left::RestOfARecord)),
                         [](const ::testing::TestParamInfo<std::tuple<Via, Left>> &info) {
                             return nameOf(std::get<Via>(info.param))
                                    + (std::get<Left>(info.param) == Left::Nothing ? "AtTheQuit" : "AfterTheRestOfARecord");
                         });

// A central that never closes its side keeps the end waiting for its whole bound, and never
// less: the links' end is decided by the program's clock, not rounded to a neighbouring tick.
// Started where a timer that may be rounded would be: its bound would end within the first
// tenth of a second, and round down to the second's start.
TEST(TheEndsBound, ACentralThatNeverClosesItsSideGetsTheWholeBound)
{
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    FakeCentral central;
    PacedTcpCentral neverCloses(QByteArray(13, '\0'), 0);
    ASSERT_TRUE(connectProgramTcpTo(central, neverCloses.port(), [&] { return neverCloses.accepted(); }));
    const auto inTheSecond = [] { return PacedTcpCentral::nowMs() % 1000; };
    ASSERT_TRUE(waitUntil([&] { return inTheSecond() >= 60 && inTheSecond() < 80; }, 3000));
    QElapsedTimer clock;
    clock.start();
    app.EndLinks();
    const auto endedMs = std::make_shared<qint64>(-1); // outlives a test that failed before the end
    app.AfterLinksEnded([endedMs, started = clock] { *endedMs = started.elapsed(); });
    ASSERT_TRUE(waitUntil([&] { return *endedMs >= 0; }, 5000));
    EXPECT_GE(*endedMs, App::kLinksEndWithinMs);
    App::resetForTests();
    ReplyRoutes::resetForTests();
}
