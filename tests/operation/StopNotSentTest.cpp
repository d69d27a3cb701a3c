// Stop clicked in a loco window or in the special functions window while the link cannot put it
// out (a TCP central that stopped reading during an upload: the Stop waits; a serial interface
// that keeps clear-to-send off, a UDP central whose port its host reports unreachable, or whose
// host the way to it reports unreachable, or a datagram lost on the way: it is not sent): the
// window goes back to what it showed (not the red Stop of a stopped layout) and says why, as the
// report says it, soon after the click, and so does the setup window's Stop line.
//
// And a UDP central that was reported unreachable a while ago and has come back: a Stop clicked
// then reaches it and nothing is said of it, whether the sending link also receives or not, and
// also when the host's reports about the datagrams before it come only after it (they are said of
// the Gos they are about, as of earlier ones); one that stays away is still reported.
#include "app/ui/MenuBar1.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/FakeSerialLines.h"
#include "support/OfferedWindow.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "StopWindowFixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <poll.h>

#include <memory>

using namespace testsupport;

namespace {

enum class Link { TcpNotReading, SerialWithoutCts, UdpUnreachable, UdpHostUnreachable, UdpTimeExceeded };
using stoptest::Window;

struct Case
{
    const char *name;
    Link link;
    Window window;
    const char *why; // %1: the central's UDP port
};

const Case kCases[] = {
    {"TcpLocoWindow", Link::TcpNotReading, Window::Loco, "Stop waiting: the central takes no data yet"},
    {"TcpSpecialsWindow", Link::TcpNotReading, Window::Specials, "Stop waiting: the central takes no data yet"},
    {"SerialLocoWindow", Link::SerialWithoutCts, Window::Loco,
     "Stop not sent: the interface takes no data (CTS off)"},
    {"SerialSpecialsWindow", Link::SerialWithoutCts, Window::Specials,
     "Stop not sent: the interface takes no data (CTS off)"},
    {"UdpLocoWindow", Link::UdpUnreachable, Window::Loco,
     "Stop did not arrive: the central cannot be reached at port %1"},
    {"UdpSpecialsWindow", Link::UdpUnreachable, Window::Specials,
     "Stop did not arrive: the central cannot be reached at port %1"},
    {"UdpHostUnreachableLocoWindow", Link::UdpHostUnreachable, Window::Loco,
     "Stop did not arrive: the central's address cannot be reached"},
    {"UdpTimeExceededSpecialsWindow", Link::UdpTimeExceeded, Window::Specials,
     "Stop did not arrive: the system reports an error in sending it"},
};

// A loose bound on the first news of a Stop after the click: a lost or multiplied decision
// deadline outlasts it, a loaded machine does not.
constexpr qint64 kFirstNewsMs = 500;

const QByteArray kStopFrame = QByteArray::fromHex("00000300050000000000000000");
const QByteArray kGoFrame = QByteArray::fromHex("00000300050000000001000000");

class StopWindow : public stoptest::StopWindowFixture
{
protected:
    // The link the settings name, unable to put a Stop out.
    void breakLink(Link link)
    {
        App &app = App::get();
        switch (link) {
        case Link::TcpNotReading: {
            ASSERT_TRUE(central.startTcp());
            ASSERT_TRUE(central.setTcpReceiveBuffer(4096));
            useTcp();
            EthernetCU &tcp = *app.gEthernetDevice;
            central.setTcpReading(false);
            // Text that hardly compresses: far more than the central's buffer holds.
            tcp.EntryUpload(QStringLiteral("lokomotive"), uploadText(), 51);
            ASSERT_TRUE(central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }));
            break;
        }
        case Link::SerialWithoutCts:
            app.gComCTS = true;
            app.gComInitByBreak = false;
            ASSERT_TRUE(openProgramSerial(central, std::make_unique<FakeSerialLines>(false)));
            break;
        case Link::UdpUnreachable:
        case Link::UdpHostUnreachable:
        case Link::UdpTimeExceeded: {
            using Answer = FakeCentral::HostAnswer;
            const Answer answer = link == Link::UdpUnreachable       ? Answer::PortUnreachable
                                  : link == Link::UdpHostUnreachable ? Answer::HostUnreachable
                                                                     : Answer::TimeExceeded;
            if (!central.setUdpUnreachable(true, 0, answer))
                GTEST_SKIP() << "this process may not send the host's answers (raw packets)";
            break;
        }
        }
    }

};

class StopNotSent : public StopWindow, public ::testing::WithParamInterface<Case>
{
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

} // namespace

TEST_P(StopNotSent, TheWindowShowsWhatItShowedAndSaysWhy)
{
    const Case &c = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(open(c.window));
    breakLink(c.link);
    if (IsSkipped() || HasFatalFailure())
        return;
    QString why = QString::fromUtf8(c.why);
    if (c.link == Link::UdpUnreachable)
        why = why.arg(central.udpPort());
    dialogs.messages.clear();

    QElapsedTimer clicked;
    clicked.start();
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_LE(clicked.elapsed(), kFirstNewsMs);
    EXPECT_EQ(dialogs.messages, QStringList{why}) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(setup->StaticTextStopNews->text(), why) << setup->StaticTextStopNews->text().toStdString();
    EXPECT_FALSE(stop->isChecked());
    EXPECT_TRUE(stop->icon().isNull());
    EXPECT_TRUE(go->isChecked());
    EXPECT_FALSE(go->icon().isNull());
}

INSTANTIATE_TEST_SUITE_P(Links, StopNotSent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

namespace {

struct Return
{
    const char *name;
    bool sendingLinkAlsoReceives;
    bool centralComesBack;
    int answersLateMs;  // the host's answers come so late
    int stopAfterMs;    // the Stop clicked so long after the central came back (or not)
};

const Return kReturns[] = {
    {"SendOnlyCentralBack", false, true, 0, 3000},
    {"SendOnlyCentralStaysAway", false, false, 0, 3000},
    {"AlsoReceivingCentralBack", true, true, 0, 3000},
    {"AlsoReceivingCentralStaysAway", true, false, 0, 3000},
    // The answers about the Go clicks come 2 s late, after the Stop went out: they are about the
    // Go clicks' datagrams, which they quote, not about the Stop.
    {"SendOnlyCentralBackAnswersLate", false, true, 2000, 0},
    {"AlsoReceivingCentralBackAnswersLate", true, true, 2000, 0},
};

void PrintTo(const Return &r, std::ostream *os) { *os << r.name; }

class StopAfterUnreachable : public StopWindow, public ::testing::WithParamInterface<Return>
{
};

} // namespace

// The central's port closed: its host answers "port unreachable" to three Go clicks in the
// special functions window (at once, or 2 s late). Then the central comes up (or stays away), and
// 3 s later (or at once) the user clicks Stop there: a Stop that reaches the central is not
// reported, and the window shows the red Stop; one that does not is reported as not arrived.
TEST_P(StopAfterUnreachable, AStopAtTheCentralIsNotReportedAndOneThatIsNotIs)
{
    const Return &r = GetParam();
    if (r.sendingLinkAlsoReceives)
        connectProgramUdpLinks(true);
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(open(Window::Specials));
    if (!central.setUdpUnreachable(true))
        GTEST_SKIP() << "this process may not send the host's answers (raw packets)";
    central.setUdpUnreachableAnswerDelay(r.answersLateMs);
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    dialogs.messages.clear();
    const auto gos = [&] {
        const QList<RecordedDatagram> away = central.unreachableDatagrams();
        return std::count_if(away.cbegin(), away.cend(), [](const RecordedDatagram &d) { return d.bytes == kGoFrame; });
    };
    const QString goAway = QStringLiteral("Go did not arrive: the central cannot be reached at port %1").arg(central.udpPort());
    // A user's clicks come a moment apart: what each led to has had its turn before the next.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(go, Qt::LeftButton);
        ASSERT_TRUE(central.waitUntil([&] { return gos() == i + 1; }));
        if (r.answersLateMs == 0) {
            ASSERT_TRUE(central.waitUntil([&] { return dialogs.messages.size() == i + 1; }));
            EXPECT_EQ(dialogs.messages.last(), goAway);
        }
        ASSERT_TRUE(dialogs.settle());
        // The link took the report as it came: none waits on its socket.
        pollfd socket{int(udp.socket().socketDescriptor()), 0, 0};
        EXPECT_EQ(::poll(&socket, 1, 0), 0) << "after Go " << i + 1;
    }
    dialogs.messages.clear();
    QElapsedTimer since;
    since.start();
    if (r.centralComesBack) {
        ASSERT_TRUE(central.setUdpUnreachable(false));
    }
    ASSERT_TRUE(central.waitUntil([&] { return since.elapsed() >= r.stopAfterMs; }, r.stopAfterMs + 1000));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('|')).toStdString();

    QElapsedTimer clicked;
    clicked.start();
    QTest::mouseClick(stop, Qt::LeftButton);
    const auto centralHasStop = [&] {
        const QList<RecordedFrame> frames = central.frames();
        return std::any_of(frames.cbegin(), frames.cend(), [](const RecordedFrame &f) { return f.bytes == kStopFrame; });
    };
    if (r.centralComesBack) {
        ASSERT_TRUE(central.waitUntil(centralHasStop));
        ASSERT_TRUE(central.waitUntil([&] { return udp.StopsUndecided() == 0; }));
        if (r.answersLateMs > 0) {
            // The Stop went out before any answer came; then every answer comes, and the link
            // takes them.
            EXPECT_EQ(central.unreachableAnswersGiven(), 0) << "the answers came before the Stop went out";
            ASSERT_TRUE(central.waitUntil(
                [&] { return central.unreachableAnswersGiven() == central.unreachableDatagrams().size(); },
                r.answersLateMs + 3000));
            pollfd socket{int(udp.socket().socketDescriptor()), 0, 0};
            ASSERT_TRUE(central.waitUntil([&] { return ::poll(&socket, 1, 0) == 0; }));
        }
        ASSERT_TRUE(dialogs.settle());
        // Nothing of the Stop; the reports that came late are said of the Gos before it (those the
        // link can still tell apart: the Gos' datagrams are alike).
        const QString late = goAway + QStringLiteral(" (about an earlier Go; a later Stop was sent)");
        EXPECT_LE(dialogs.messages.size(), r.answersLateMs > 0 ? 3 : 0)
            << dialogs.messages.join(QLatin1Char('|')).toStdString();
        for (const QString &said : std::as_const(dialogs.messages))
            EXPECT_EQ(said, late);
        EXPECT_FALSE(setup->StaticTextStopNews->text().startsWith(QLatin1String("Stop")))
            << setup->StaticTextStopNews->text().toStdString();
        EXPECT_TRUE(stop->isChecked());
        EXPECT_FALSE(go->isChecked());
    } else {
        const QString why = QStringLiteral("Stop did not arrive: the central cannot be reached at port %1")
                                .arg(central.udpPort());
        ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }));
        EXPECT_LE(clicked.elapsed(), kFirstNewsMs);
        ASSERT_TRUE(dialogs.settle());
        EXPECT_EQ(dialogs.messages, QStringList{why}) << dialogs.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(setup->StaticTextStopNews->text(), why) << setup->StaticTextStopNews->text().toStdString();
        EXPECT_FALSE(stop->isChecked());
        EXPECT_TRUE(go->isChecked());
        EXPECT_FALSE(centralHasStop());
        const QList<RecordedDatagram> away = central.unreachableDatagrams();
        EXPECT_TRUE(std::any_of(away.cbegin(), away.cend(), [](const RecordedDatagram &d) { return d.bytes == kStopFrame; }));
    }
}

INSTANTIATE_TEST_SUITE_P(UdpSetUps, StopAfterUnreachable, ::testing::ValuesIn(kReturns),
                         [](const ::testing::TestParamInfo<Return> &info) { return std::string(info.param.name); });

// The system learns only a while after a Stop went out that it did not arrive (a host it looked
// for first, a router far away): the window shows the red Stop of a Stop out, then, once the
// report comes, what it showed before, and says why, as the setup window does.
TEST_F(StopWindow, AReportThatComesLateStillSaysTheStopDidNotArrive)
{
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(open(Window::Loco));
    if (!central.setUdpUnreachable(true, 0, FakeCentral::HostAnswer::HostUnreachable))
        GTEST_SKIP() << "this process may not send the host's answers (raw packets)";
    central.setUdpUnreachableAnswerDelay(1500);
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    dialogs.messages.clear();

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return udp.StopsUndecided() == 0; }));
    ASSERT_TRUE(dialogs.settle());
    if (dialogs.messages.isEmpty()) { // the report has not come yet
        EXPECT_TRUE(stop->isChecked());
        EXPECT_FALSE(go->isChecked());
    }
    const QString why = QStringLiteral("Stop did not arrive: the central's address cannot be reached");
    ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }, 5000));
    ASSERT_TRUE(dialogs.settle());
    EXPECT_EQ(dialogs.messages, QStringList{why}) << dialogs.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(setup->StaticTextStopNews->text(), why);
    EXPECT_FALSE(stop->isChecked());
    EXPECT_TRUE(go->isChecked());
}
