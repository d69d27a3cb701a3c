// Stop and Go clicked in a loco window or in the special functions window are shown alike: the
// window shows the red Stop or Go lit only once it went out, and what it showed before from the
// click on, while it waits in the link and once it was not sent, also when clicked right after
// another Stop or Go not yet out; clicked right after one that went out before its news came, it
// shows that one lit from that news on instead, since the central has it. What becomes of it is
// said in the window's box and the setup window's Stop line, in its own words. A Go never goes
// ahead of a Stop given before it.
#include "setup/ui/WindowUDPSetup.h"
#include "support/CanFrames.h"
#include "support/OfferedWindow.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "StopWindowFixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace testsupport;
using stoptest::Window;

namespace {

const QByteArray kStopFrame = QByteArray::fromHex("00000300050000000000000000");
const QByteArray kGoFrame = QByteArray::fromHex("00000300050000000001000000");

enum class Command { Stop, Go };
// ...WentOut: clicked right before, in the same turn, to a central that reads nothing and has room
// left for that one frame alone: it goes out at once, the one clicked after it waits.
enum class Before { Nothing, AStopThatWaits, AStopJustClicked, AGoThatWaits, AStopThatWentOut, AGoThatWentOut };
// InTime: the central reads all along; else it takes no data when the command is clicked, then
// reads, or the connection ends.
enum class End { InTime, CentralReads, CentralGoes };

struct Row
{
    const char *name;
    Window window;
    bool running; // the central's layout runs when the window opens (Go lit), else it is stopped
    Before before;
    Command clicked;
    End end;
};

const Row kRows[] = {
    {"GoInTheLocoWindowBehindAStopThatWaits", Window::Loco, false, Before::AStopThatWaits, Command::Go,
     End::CentralReads},
    {"GoInTheSpecialsWindowBehindAStopThatWaitsTheCentralGoes", Window::Specials, false, Before::AStopThatWaits,
     Command::Go, End::CentralGoes},
    {"GoInTheSpecialsWindowAlone", Window::Specials, false, Before::Nothing, Command::Go, End::CentralReads},
    {"GoInTheLocoWindowRightAfterAStopWhileTheLayoutRuns", Window::Loco, true, Before::AStopJustClicked,
     Command::Go, End::CentralReads},
    {"StopInTheLocoWindowInTime", Window::Loco, true, Before::Nothing, Command::Stop, End::InTime},
    {"StopInTheSpecialsWindowInTime", Window::Specials, true, Before::Nothing, Command::Stop, End::InTime},
    {"StopInTheLocoWindowThatWaitsTheCentralReads", Window::Loco, true, Before::Nothing, Command::Stop,
     End::CentralReads},
    {"StopInTheSpecialsWindowThatWaitsTheCentralReads", Window::Specials, true, Before::Nothing, Command::Stop,
     End::CentralReads},
    {"StopInTheLocoWindowThatWaitsTheCentralGoes", Window::Loco, true, Before::Nothing, Command::Stop,
     End::CentralGoes},
    {"StopInTheSpecialsWindowThatWaitsTheCentralGoes", Window::Specials, true, Before::Nothing, Command::Stop,
     End::CentralGoes},
    {"StopInTheSpecialsWindowBehindAGoThatWaits", Window::Specials, true, Before::AGoThatWaits, Command::Stop,
     End::CentralReads},
    {"StopInTheLocoWindowBehindAGoThatWaitsTheCentralGoes", Window::Loco, true, Before::AGoThatWaits, Command::Stop,
     End::CentralGoes},
    {"GoInTheLocoWindowRightAfterAStopThatWentOutTheCentralGoes", Window::Loco, true, Before::AStopThatWentOut,
     Command::Go, End::CentralGoes},
    {"GoInTheSpecialsWindowRightAfterAStopThatWentOutTheCentralGoes", Window::Specials, true,
     Before::AStopThatWentOut, Command::Go, End::CentralGoes},
    {"GoInTheLocoWindowRightAfterAStopThatWentOutTheCentralReads", Window::Loco, true, Before::AStopThatWentOut,
     Command::Go, End::CentralReads},
    {"StopInTheSpecialsWindowRightAfterAGoThatWentOutTheCentralGoes", Window::Specials, false,
     Before::AGoThatWentOut, Command::Stop, End::CentralGoes},
    {"StopInTheLocoWindowRightAfterAGoThatWentOutTheCentralGoes", Window::Loco, false, Before::AGoThatWentOut,
     Command::Stop, End::CentralGoes},
    {"StopInTheSpecialsWindowRightAfterAGoThatWentOutTheCentralReads", Window::Specials, false,
     Before::AGoThatWentOut, Command::Stop, End::CentralReads},
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

bool wentOut(Before before) { return before == Before::AStopThatWentOut || before == Before::AGoThatWentOut; }

// Fills the connection of a central that reads nothing with other commands until it takes one
// frame more and no second: each time as many as surely fit, until what it acknowledged shows how
// much room is left (it offers more while it has room, never less than it offered).
bool roomForOneFrame(EthernetCU &tcp)
{
    constexpr qint64 kFrame = 13;
    const QByteArray other = makeFrame(0x7E, false, 0x0300, QByteArrayLiteral("FILL"));
    for (int step = 0; step < 100; ++step) {
        if (!waitUntil([&] { return tcp.sendQueue().pending() == 0 && unacknowledgedBytes(tcp.socket()) == 0; }))
            return false;
        const qint64 room = roomLeft(tcp.socket());
        if (room < kFrame)
            return false;
        if (room < 2 * kFrame)
            return true;
        for (qint64 i = 0; i < room / kFrame - 1; ++i)
            tcp.SendBytesCS2(other);
    }
    return false;
}

QString word(Command command) { return command == Command::Go ? QStringLiteral("Go") : QStringLiteral("Stop"); }
QString waiting(Command command) { return word(command) + QStringLiteral(" waiting: the central takes no data yet"); }
QString notSent(Command command) { return word(command) + QStringLiteral(" not sent: no connection to the central"); }
QRegularExpression sentLate(Command command)
{
    return QRegularExpression(QStringLiteral("^%1 sent(, \\d+\\.\\d s late)?$").arg(word(command)));
}
// News of an earlier one, told before the later one was sent (or after).
QRegularExpression earlierSentLate(Command command)
{
    const QString pattern = QStringLiteral("^%1 sent(, \\d+\\.\\d s late)? \\(about an earlier %1(; a later \\w+ was sent)?\\)$");
    return QRegularExpression(pattern.arg(word(command)));
}

class GoShown : public stoptest::StopWindowFixture, public ::testing::WithParamInterface<Row>
{
protected:
    // The window, showing what the central answered when it opened: Go lit, or the red Stop.
    bool openShowing(Window window, bool running)
    {
        central.setTrackPowerOn(running);
        return open(window, running);
    }

    bool goLit() const { return go->isChecked() && !go->icon().isNull(); }
    bool stopRed() const { return stop->isChecked() && !stop->icon().isNull(); }
    bool lit(Command command) const
    {
        return command == Command::Go ? goLit() && !stop->isChecked() : stopRed() && !go->isChecked();
    }
    QToolButton *button(Command command) const { return command == Command::Go ? go : stop; }
    qsizetype indexOf(const QByteArray &frame) const
    {
        const QList<RecordedFrame> frames = central.frames();
        const auto at = std::find_if(frames.cbegin(), frames.cend(), [&](const RecordedFrame &f) { return f.bytes == frame; });
        return at == frames.cend() ? -1 : at - frames.cbegin();
    }
};

} // namespace

// A TCP central that takes no data holds an upload; the user clicks Stop or Go (after one that
// waits, or right after a Stop, or alone). From the click on, for as long as the link holds it,
// and while it waits, the window shows what it showed before, and the box and the setup window
// say that it waits; once the central reads, what was clicked first goes first, and the window
// shows the last one clicked lit and says how late; once the connection ends instead, it was
// not sent and the window keeps what it showed. To a central that reads, a Stop goes out in time:
// the window shows it red with that news and says nothing. Clicked right after a Stop or Go that
// went out, to a central that had room for that one alone, it waits, and the window shows the
// one that went out lit from that one's news on, also once the connection ends without it.
TEST_P(GoShown, OnlyOnceItWentOut)
{
    const Row &row = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(openShowing(row.window, row.running));
    ASSERT_TRUE(central.startTcp());
    ASSERT_TRUE(central.setTcpReceiveBuffer(4096));
    useTcp();
    EthernetCU &tcp = *App::get().gEthernetDevice;
    if (wentOut(row.before)) {
        central.setTcpReading(false);
        ASSERT_TRUE(roomForOneFrame(tcp));
    } else if (row.end != End::InTime) {
        central.setTcpReading(false);
        tcp.EntryUpload(QStringLiteral("lokomotive"), uploadText(), 51);
        ASSERT_TRUE(central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }));
    }
    ASSERT_TRUE(settle());
    central.clearRecords();
    dialogs.messages.clear();

    // What the window showed before: Go lit where the layout ran, else the red Stop.
    const auto showsBefore = [&] { return lit(row.running ? Command::Go : Command::Stop); };
    const QByteArray frame = row.clicked == Command::Go ? kGoFrame : kStopFrame;
    const Command first =
        row.before == Before::AGoThatWaits || row.before == Before::AGoThatWentOut ? Command::Go : Command::Stop;
    const QByteArray firstFrame = first == Command::Go ? kGoFrame : kStopFrame;
    // What the window shows while what was clicked is not out: what it showed before, or, once
    // the news of the one clicked right before that went out has come (handed on at once, so
    // from the first turn after the click on), that one lit.
    bool turned = false;
    const auto showsUnlessOut = [&] { return wentOut(row.before) && turned ? lit(first) : showsBefore(); };
    // Where the window showed anything else while the link still held what was clicked: from
    // when until when after the click, and what.
    struct Ahead
    {
        qint64 fromMs;
        qint64 untilMs;
        const char *when;
        QString shown;
    };
    QList<Ahead> ahead;
    bool wasAhead = false;
    QElapsedTimer clicked;
    const auto look = [&](const char *when) {
        const bool isAhead = tcp.StopsUndecided() > 0 && !showsUnlessOut();
        if (isAhead) {
            const QString shown = QStringLiteral("Go %1, Stop %2")
                                      .arg(go->isChecked() ? u"lit" : u"dark", stop->isChecked() ? u"red" : u"dark");
            if (!wasAhead || ahead.last().shown != shown)
                ahead.append({clicked.elapsed(), clicked.elapsed(), when, shown});
            ahead.last().untilMs = clicked.elapsed();
        }
        wasAhead = isAhead;
    };
    const auto watch = [&](const std::function<bool()> &until, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            turned = true;
            look("a turn");
            if (until())
                return true;
        }
        return false;
    };

    clicked.start();
    if (row.before == Before::AStopThatWaits || row.before == Before::AGoThatWaits) {
        QTest::mouseClick(button(first), Qt::LeftButton);
        look("right after the first click");
        ASSERT_TRUE(watch([&] { return dialogs.messages == QStringList{waiting(first)}; }, 5000));
        ASSERT_TRUE(settle());
    } else if (row.before == Before::AStopJustClicked) {
        QTest::mouseClick(stop, Qt::LeftButton);
        look("right after the first click");
    } else if (wentOut(row.before)) {
        QTest::mouseClick(button(first), Qt::LeftButton);
        ASSERT_EQ(tcp.StopsUndecided(), 0) << "it did not go out at its click";
    }
    clicked.start();
    QTest::mouseClick(button(row.clicked), Qt::LeftButton);
    // Nothing is known of it yet.
    EXPECT_TRUE(showsBefore()) << "right after the click: Go " << go->isChecked() << ", Stop " << stop->isChecked();
    look("right after the click");

    if (row.end == End::InTime) {
        ASSERT_TRUE(watch([&] { return tcp.StopsUndecided() == 0; }, 5000));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(lit(row.clicked));
        EXPECT_EQ(dialogs.messages, QStringList());
        EXPECT_EQ(setup->StaticTextStopNews->text(), QString());
        ASSERT_TRUE(central.waitUntil([&] { return indexOf(frame) >= 0; }));
    } else {
        const QString waits = waiting(row.clicked);
        ASSERT_TRUE(watch([&] { return !dialogs.messages.isEmpty() && dialogs.messages.last() == waits; }, 5000));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(showsUnlessOut());
        EXPECT_EQ(setup->StaticTextStopNews->text(), waits);
        EXPECT_EQ(tcp.StopsUndecided(), row.before == Before::Nothing || wentOut(row.before) ? 1 : 2);
    }

    if (row.end == End::CentralReads) {
        central.setTcpReading(true);
        ASSERT_TRUE(watch([&] { return tcp.StopsUndecided() == 0; }, 20000));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_TRUE(sentLate(row.clicked).match(dialogs.messages.last()).hasMatch()) << dialogs.messages.last().toStdString();
        EXPECT_EQ(setup->StaticTextStopNews->text(), dialogs.messages.last());
        EXPECT_TRUE(lit(row.clicked));
        ASSERT_TRUE(central.waitUntil([&] { return indexOf(frame) >= 0; }));
        if (row.before != Before::Nothing) {
            // The first one first, and its news says it is of an earlier one (one in time says
            // nothing).
            EXPECT_GE(indexOf(firstFrame), 0);
            EXPECT_LT(indexOf(firstFrame), indexOf(frame));
            if (!wentOut(row.before)) {
                EXPECT_TRUE(std::any_of(dialogs.messages.cbegin(), dialogs.messages.cend(),
                                        [&](const QString &m) { return earlierSentLate(first).match(m).hasMatch(); }))
                    << dialogs.messages.join(u'|').toStdString();
            }
        }
    } else if (row.end == End::CentralGoes) {
        central.dropTcpConnection();
        ASSERT_TRUE(watch([&] { return tcp.StopsUndecided() == 0; }, 5000));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_EQ(dialogs.messages.last(), notSent(row.clicked));
        EXPECT_EQ(setup->StaticTextStopNews->text(), notSent(row.clicked));
        // The one that went out stays shown: the central has it, whether it read it or not.
        EXPECT_TRUE(showsUnlessOut());
        EXPECT_LT(indexOf(frame), 0);
        if (!wentOut(row.before)) {
            EXPECT_LT(indexOf(firstFrame), 0);
        }
    }
    for (const Ahead &a : std::as_const(ahead))
        ADD_FAILURE() << "while the link held it, from " << a.fromMs << " to " << a.untilMs << " ms after the click ("
                      << a.when << "): " << a.shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, GoShown, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });
