// The program's end on every link (UDP, TCP, serial): once the quit is decided the commands still
// waiting are withdrawn and none is taken any more, the Stop given before still reaches the
// central, the link closes so that the system still delivers what it took, and it says when it
// has.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "links/SerialCU.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace testsupport;

namespace {

enum class Via { Udp, Tcp, Serial };

bool isStop(const QByteArray &frame)
{
    const ParsedFrame f = parseFrame(frame);
    return f.command == cmd::System && !f.response && f.dlc == 5 && f.data[4] == 0x00;
}

class LinkEnd : public ::testing::TestWithParam<Via>
{
protected:
    FakeCentral central;

    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
        switch (GetParam()) {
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
        switch (GetParam()) {
        case Via::Udp: return *app.gBroadcastOutDevice;
        case Via::Tcp: return *app.gEthernetDevice;
        case Via::Serial: break;
        }
        return *app.gSerialDevice;
    }
};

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
    bool ended = false;
    l.EndForQuit([&] { ended = true; });
    EXPECT_TRUE(l.Ending());
    EXPECT_EQ(l.sendQueue().pending(), 0) << "commands still wait";
    // Given now: not taken.
    l.LokBefehl(0x4006, 7, code);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(central.waitUntil([&] { return ended; }, 3000));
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
                         [](const ::testing::TestParamInfo<Via> &info) {
                             switch (info.param) {
                             case Via::Udp: return std::string("Udp");
                             case Via::Tcp: return std::string("Tcp");
                             case Via::Serial: break;
                             }
                             return std::string("Serial");
                         });
