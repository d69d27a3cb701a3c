// What the boxes and the setup window say of a Stop clicked in a loco window or in the special
// functions window, to the Stop's end, whatever the user does next: a window closed while its
// Stop waits leaves its box following the Stop until the Stop went out or can no longer go, never
// saying that it waits once the setup window says it went; a Stop that reached the central ends
// what its window's box and the setup window still say of older Stops (but not what something
// else wrote there since), while the status line beside it says the connection; a Stop sent late
// is said no later than it went out; a UDP Stop the system took no datagram of is said not sent.
#include "app/ui/MenuBar1.h"
#include "controls/WindowYesNoCancel.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/ui/WidgetDialogs.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/RealBoxes.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "StopWindowFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace testsupport;
using stoptest::Window;

// Failure messages show texts as texts (lists of them: LocoLinkFixture.h).
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using testsupport::RealBoxes;

const QByteArray kStopFrame = QByteArray::fromHex("00000300050000000000000000");
const QString kWaiting = QStringLiteral("Stop waiting: the central takes no data yet");
const QString kWaitingForAddress = QStringLiteral("Stop waiting: looking up the central's address");
const QString kNoConnection = QStringLiteral("Stop not sent: no connection to the central");
// Past the bound on following a Stop in a connection the user ended.
const QString kConnectionEnded = QStringLiteral("Stop not sent: its connection to the central ended");
const QRegularExpression kSentLate(QStringLiteral("^Stop sent, (\\d+)\\.(\\d) s late$"));

qint64 lateMsSaid(const QString &text)
{
    const QRegularExpressionMatch late = kSentLate.match(text);
    return late.hasMatch() ? late.captured(1).toLongLong() * 1000 + late.captured(2).toLongLong() * 100 : -1;
}

// The texts of the report boxes on the screen.
QStringList boxesShown()
{
    QStringList shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            shown << box->text();
    return shown;
}
class StopNews : public stoptest::StopWindowFixture
{
protected:
    WindowUDPSetup *setup() const { return WindowUDPSetup::instance(); }
    QString setupSays() const { return setup()->StaticTextStopNews->text(); }


    bool centralHasStop() const
    {
        const QList<RecordedFrame> frames = central.frames();
        return std::any_of(frames.cbegin(), frames.cend(), [](const RecordedFrame &f) { return f.bytes == kStopFrame; });
    }
};

// --- a window closed while its Stop waits ---

enum class End { CentralReads, CentralGoes };

struct Closed
{
    const char *name;
    Window window;
    End end;
};

const Closed kClosed[] = {
    {"LocoWindowThenTheCentralReads", Window::Loco, End::CentralReads},
    {"SpecialsWindowThenTheCentralReads", Window::Specials, End::CentralReads},
    {"LocoWindowThenTheCentralGoes", Window::Loco, End::CentralGoes},
};

void PrintTo(const Closed &c, std::ostream *os) { *os << c.name; }

class StopOfAClosedWindow : public StopNews, public ::testing::WithParamInterface<Closed>
{
};

} // namespace

// A TCP central that reads nothing holds an upload: Stop, and the box says it waits. The user
// closes the window; then the central reads at 5 000 B/s (or goes). The box stays and follows
// the Stop: once the setup window says it went out, so does the box, and no box says it waits.
TEST_P(StopOfAClosedWindow, ItsBoxFollowsTheStopToItsEnd)
{
    const Closed &c = GetParam();
    setup();
    ASSERT_TRUE(open(c.window));
    PacedTcpCentral slow(kStopFrame, 0);
    ASSERT_TRUE(connectFilled(slow));
    RealBoxes boxes(&dialogs);

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([] { return boxesShown() == QStringList{kWaiting}; }));
    ASSERT_TRUE(closeWindow(c.window));
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxesShown(), QStringList{kWaiting});

    const QString last = c.end == End::CentralReads ? QStringLiteral("Stop sent") : kNoConnection;
    if (c.end == End::CentralReads)
        slow.setRate(5000);
    else
        slow.close();
    // Every turn: once the setup window says where the Stop ended, no box says it waits.
    QStringList seen;
    bool stillWaiting = false;
    const bool ended = central.waitUntil(
        [&] {
            const QStringList shown = boxesShown();
            const QString line = setupSays();
            const QString now = line + QStringLiteral(" | boxes: ") + shown.join(QStringLiteral(", "));
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
            if (!line.startsWith(last))
                return false;
            stillWaiting = stillWaiting || shown.contains(kWaiting);
            return shown == QStringList{line};
        },
        c.end == End::CentralReads ? 30000 : 5000);
    EXPECT_TRUE(ended && !stillWaiting) << "seen:\n" << seen.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxesShown(), QStringList{setupSays()});
    if (c.end == End::CentralReads) {
        EXPECT_TRUE(kSentLate.match(setupSays()).hasMatch()) << setupSays().toStdString();
        EXPECT_TRUE(central.waitUntil([&] { return slow.watchedAt() >= 0; }, 10000)); // out, and read
    } else {
        EXPECT_LT(slow.watchedAt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StopOfAClosedWindow, ::testing::ValuesIn(kClosed),
                         [](const ::testing::TestParamInfo<Closed> &info) { return std::string(info.param.name); });

namespace {

// --- older news, ended by a Stop that reached the central ---

struct Older
{
    const char *name;
    Window window;
    bool reconnected; // the user clicks the setup window's Connect after the old news
};

const Older kOlder[] = {
    {"SpecialsWindow", Window::Specials, false},
    {"LocoWindowConnectedAgain", Window::Loco, true},
};

void PrintTo(const Older &o, std::ostream *os) { *os << o.name; }

class StopInTime : public StopNews, public ::testing::WithParamInterface<Older>
{
};

} // namespace

// The UDP central away: two Stops are said not to have arrived. The central comes up, and the
// next Stop from the same window reaches it: the box that said "did not arrive" closes, and so
// does the setup window's Stop line; a Connect meanwhile is said in the status line beside it,
// which keeps saying it.
TEST_P(StopInTime, EndsWhatIsStillSaidOfOlderStops)
{
    const Older &o = GetParam();
    setup();
    ASSERT_TRUE(open(o.window));
    if (!central.setUdpUnreachable(true))
        GTEST_SKIP() << "this process may not send the host's answers (raw packets)";
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    RealBoxes boxes(&dialogs);
    const QString notArrived =
        QStringLiteral("Stop did not arrive: the central cannot be reached at port %1").arg(central.udpPort());
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(stop, Qt::LeftButton);
        ASSERT_TRUE(central.waitUntil([&] { return udp.StopsUndecided() == 0; }));
        ASSERT_TRUE(central.waitUntil([&] { return boxesShown() == QStringList{notArrived}; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(setupSays(), notArrived);
        EXPECT_TRUE(go->isChecked());
    }

    QElapsedTimer since;
    since.start();
    ASSERT_TRUE(central.setUdpUnreachable(false));
    const QString connected = QStringLiteral("Ethernet connected");
    if (o.reconnected) {
        QTest::mouseClick(setup()->PushButtonEthernetConnect, Qt::LeftButton);
        ASSERT_TRUE(central.waitUntil([&] { return setup()->StaticTextEthernetStatus->text() == connected; }));
        ASSERT_TRUE(udp.CheckPort());
        ASSERT_TRUE(settle());
        EXPECT_EQ(setupSays(), notArrived);
    }
    // Past the time within which a Stop may still be found away as the datagrams before it were.
    ASSERT_TRUE(central.waitUntil([&] { return since.elapsed() >= 2000; }, 3000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxesShown(), QStringList{notArrived});

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return centralHasStop(); }));
    ASSERT_TRUE(central.waitUntil([&] { return udp.StopsUndecided() == 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(boxesShown(), QStringList{});
    EXPECT_EQ(setupSays(), QString());
    if (o.reconnected) {
        EXPECT_EQ(setup()->StaticTextEthernetStatus->text(), connected);
    }
    EXPECT_TRUE(stop->isChecked());
    EXPECT_FALSE(go->isChecked());
}

INSTANTIATE_TEST_SUITE_P(UdpCentralBack, StopInTime, ::testing::ValuesIn(kOlder),
                         [](const ::testing::TestParamInfo<Older> &info) { return std::string(info.param.name); });

namespace {

// --- an older Stop still followed while a later one went out ---

enum class OldCentral { ReadsOn, NeverReads };

struct Later
{
    const char *name;
    Window second; // where the second Stop is clicked (the first: the special functions window)
    OldCentral after;
};

const Later kLater[] = {
    {"FromTheSameWindowTheOldCentralNeverReads", Window::Specials, OldCentral::NeverReads},
    {"FromTheSameWindowTheOldCentralReadsOn", Window::Specials, OldCentral::ReadsOn},
    {"FromTheLocoWindowTheOldCentralNeverReads", Window::Loco, OldCentral::NeverReads},
};

void PrintTo(const Later &l, std::ostream *os) { *os << l.name; }

class StopAfterAStillFollowedOne : public StopNews, public ::testing::WithParamInterface<Later>
{
};

} // namespace

// Stop behind a TCP central that does not read: it waits. The user disconnects, connects to a
// central that reads and clicks Stop again: the second Stop arrives at once, while the first is
// still followed on the old connection. The first one's box stays until that Stop is decided,
// and what it and the setup window's Stop line say of the first Stop says that it is about an
// earlier Stop and that a later one was sent, also once the first Stop is sent late or not sent;
// a window whose last Stop it is says it as it is. The status line says the new connection
// throughout, and the red Stop of the second stays.
TEST_P(StopAfterAStillFollowedOne, ItsNewsSaysWhichStopItIsAbout)
{
    const Later &l = GetParam();
    const QString note = QStringLiteral(" (about an earlier Stop; a later Stop was sent)");
    setup()->show();
    ASSERT_TRUE(open(Window::Specials));
    QToolButton *firstStop = stop;
    if (l.second == Window::Loco) {
        ASSERT_TRUE(open(Window::Loco));
    }
    PacedTcpCentral slow(kStopFrame, 0);
    EthernetCU *filled = connectFilled(slow);
    ASSERT_TRUE(filled);
    EthernetCU &tcp = *filled;
    RealBoxes boxes(&dialogs);

    QTest::mouseClick(firstStop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([] { return boxesShown() == QStringList{kWaiting}; }));
    if (l.after == OldCentral::NeverReads)
        platform::setTimeScale(0.3); // the old connection follows its Stop for 3 s
    QTest::mouseClick(setup()->PushButtonEthernetDisconnect, Qt::LeftButton);
    ASSERT_TRUE(central.startTcp());
    setup()->EditFieldServerIP->setText(QStringLiteral("127.0.0.1"));
    setup()->EditFieldBroadcastPortOut->setText(QString::number(central.tcpPort()));
    QTest::mouseClick(setup()->PushButtonEthernetConnect, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return tcp.CheckPort() && central.tcpConnected(); }));

    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return centralHasStop(); }));
    ASSERT_TRUE(central.waitUntil([&] { return tcp.StopsUndecided() == 1; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(tcp.StopsUndecided(), 1) << "the first Stop was decided before the second went out";
    const QString firstsBox = l.second == Window::Specials ? kWaiting + note : kWaiting;
    EXPECT_EQ(boxesShown(), QStringList{firstsBox}) << boxesShown().join(u'|').toStdString();
    EXPECT_EQ(setupSays(), kWaiting + note) << setupSays().toStdString();
    EXPECT_EQ(setup()->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_TRUE(stop->isChecked());

    if (l.after == OldCentral::ReadsOn)
        slow.setRate(5000);
    // At every turn until the first Stop is decided, its box is on the screen.
    bool closed = false;
    ASSERT_TRUE(central.waitUntil(
        [&] {
            closed = closed || boxesShown().isEmpty();
            return tcp.StopsUndecided() == 0;
        },
        30000));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(closed);
    // Past the bound the older Stop's connection ended without it, while the new one is up.
    const QString last = l.after == OldCentral::ReadsOn ? setupSays().chopped(note.size()) : kConnectionEnded;
    if (l.after == OldCentral::ReadsOn) {
        EXPECT_TRUE(kSentLate.match(last).hasMatch()) << setupSays().toStdString();
    }
    EXPECT_EQ(setupSays(), last + note) << setupSays().toStdString();
    EXPECT_EQ(boxesShown(), QStringList{l.second == Window::Specials ? last + note : last})
        << boxesShown().join(u'|').toStdString();
    EXPECT_EQ(setup()->StaticTextEthernetStatus->text(), QStringLiteral("Ethernet connected"));
    EXPECT_TRUE(stop->isChecked());
    EXPECT_FALSE(go->isChecked());
}

INSTANTIATE_TEST_SUITE_P(SecondStop, StopAfterAStillFollowedOne, ::testing::ValuesIn(kLater),
                         [](const ::testing::TestParamInfo<Later> &info) { return std::string(info.param.name); });

// The central's address is a name the system takes a while to look up: Stop waits for it. The
// address comes about a second later, and the Stop goes out at once: how late it is said to
// have gone is counted to its datagram, in whole tenths, never later than the central got it.
TEST_F(StopNews, AStopSentLateIsSaidNoLaterThanItWent)
{
    setup();
    ASSERT_TRUE(open(Window::Specials));
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    std::function<void(const QList<QHostAddress> &)> answer;
    udp.SetHostLookup([&](const QString &, QObject *, std::function<void(const QList<QHostAddress> &)> found) {
        answer = std::move(found);
    });
    udp.pAddress = QStringLiteral("central.test");
    udp.DoConnection();
    ASSERT_TRUE(udp.CheckPort());
    ASSERT_TRUE(answer);
    dialogs.messages.clear();

    const qint64 clicked = central.clockMs();
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return dialogs.reports.value(0) == kWaitingForAddress; }));
    // Halfway into a tenth: told 40 ms after the Stop went out and rounded, it would be said later.
    ASSERT_TRUE(central.waitUntil([&] { return central.clockMs() - clicked >= 1050; }, 3000));
    answer({QHostAddress(QStringLiteral("127.0.0.1"))});
    ASSERT_TRUE(central.waitUntil([&] { return centralHasStop(); }));
    ASSERT_TRUE(central.waitUntil([&] { return udp.StopsUndecided() == 0; }));
    ASSERT_TRUE(settle());
    const QList<RecordedFrame> frames = central.frames();
    const auto got = std::find_if(frames.cbegin(), frames.cend(), [](const RecordedFrame &f) { return f.bytes == kStopFrame; });
    ASSERT_NE(got, frames.cend());
    const QString said = dialogs.reports.value(0);
    EXPECT_EQ(setupSays(), said);
    const qint64 lateMs = lateMsSaid(said);
    ASSERT_GE(lateMs, 0) << said.toStdString();
    EXPECT_LE(lateMs, got->ms - clicked) << said.toStdString();
    EXPECT_GE(lateMs, 1000) << said.toStdString();
    udp.SetHostLookup(nullptr);
}

// The central's address is one the link cannot send to (an IPv6 address; the link sends over
// IPv4): the system takes no datagram of the Stop, and it is said not sent, not "did not arrive".
TEST_F(StopNews, AUdpStopTheSystemTookNoDatagramOfIsSaidNotSent)
{
    setup();
    ASSERT_TRUE(open(Window::Loco));
    BroadcastCU &udp = *App::get().gBroadcastOutDevice;
    udp.pAddress = QStringLiteral("::1");
    udp.DoConnection();
    ASSERT_TRUE(udp.CheckPort());
    dialogs.messages.clear();

    QTest::mouseClick(stop, Qt::LeftButton);
    const QString why = QStringLiteral("Stop not sent: the system could not send it");
    ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs.messages, QStringList{why});
    EXPECT_EQ(setupSays(), why);
    EXPECT_FALSE(stop->isChecked());
    EXPECT_TRUE(go->isChecked());
    EXPECT_FALSE(centralHasStop());
}
