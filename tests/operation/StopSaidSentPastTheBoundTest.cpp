// A Stop said sent from the special functions window may still lie unread in the central's
// buffer when the user disconnects, with something clicked after it not out yet: a Go or a later
// Stop the program still holds, or a later Stop in this computer's system behind the first. The
// central reads on, answering every frame it reads, only after the link's bound on the ended
// connection has passed, and like a real one it gives up on the connection at its first write
// that fails. The Stop said sent must reach it all the same: nothing the bound decides may reset
// the connection under it. What the program still holds at the bound is said not sent there and
// never arrives; a Stop already in the system arrives, and is said sent once it has left.
#include "platform/SocketReports.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/PacedTcpCentral.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "StopWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

using namespace testsupport;
using stoptest::Window;

namespace {

// Failure messages show texts as texts.
std::string str(const QString &text) { return text.toStdString(); }
std::string str(const QStringList &texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");
const QByteArray kGo = QByteArray::fromHex("00000300050000000001000000");
const QString kStopWaiting = QStringLiteral("Stop waiting: the central takes no data yet");
const QString kGoWaiting = QStringLiteral("Go waiting: the central takes no data yet");
const QString kStopEnded = QStringLiteral("Stop not sent: its connection to the central ended");
const QString kGoEnded = QStringLiteral("Go not sent: its connection to the central ended");
const QRegularExpression kStopSentLate(QStringLiteral("^Stop sent, (\\d+)\\.(\\d) s late$"));
const QString kDisconnected = QStringLiteral("disconnected");

// How the central reads: from a second after the Stop click until the window says the Stop
// sent, then nothing until this long after the Disconnect (past the link's bound), then on.
constexpr int kBytesPerSecond = 5000;
constexpr int kReadsOnAfterMs = 11500;

enum class Then { Go, Stop };
enum class Where { Program, System };

struct Row
{
    const char *name;
    Then then;         // clicked once the first Stop was said sent and the central paused
    int receiveBuffer; // the central's
    Where where;       // where what was clicked then waits, unable to leave
};

// A Go stays in the program while the system holds anything for the central. Behind what the
// system holds for a central with a 4 KB buffer it takes no Stop either; for one with 8 KB it
// still does.
const Row kRows[] = {
    {"AGoHeldAtTheBound", Then::Go, 4096, Where::Program},
    {"ALaterStopHeldAtTheBound", Then::Stop, 4096, Where::Program},
    {"ALaterStopInTheSystem", Then::Stop, 8192, Where::System},
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// The late figure of "Stop sent, N s late", in ms (as written: whole tenths).
qint64 lateMs(const QString &said)
{
    const QRegularExpressionMatch late = kStopSentLate.match(said);
    return late.hasMatch() ? late.captured(1).toLongLong() * 1000 + late.captured(2).toLongLong() * 100 : -1;
}

using stoptest::Seen;

class StopSaidSentPastTheBound : public stoptest::StopWindowFixture, public ::testing::WithParamInterface<Row>
{
protected:
};

} // namespace

TEST_P(StopSaidSentPastTheBound, TheStopReachesTheCentralAndWhatFollowsItIsSaidAsItWent)
{
    const Row &row = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(open(Window::Specials));
    PacedTcpCentral slow(kStop, 0, row.receiveBuffer);
    const int goRead = slow.alsoWatch([](const QByteArray &frame) { return frame == kGo; });
    const int secondStopRead = slow.alsoWatch([count = 0](const QByteArray &frame) mutable {
        return frame == kStop && ++count == 2;
    });
    EthernetCU *tcp = connectFilled(slow, uploadText());
    ASSERT_TRUE(tcp);
    dialogs.messages.clear();

    // Stop, and a second later the central reads on, answering.
    slow.setAnswering(true);
    const qint64 clicked = PacedTcpCentral::nowMs();
    slow.setRateFrom(clicked + 1000, kBytesPerSecond);
    QTest::mouseClick(stop, Qt::LeftButton);

    QList<Seen> seen;
    bool firstSaidSent = false;
    bool disconnected = false; // by the user's click
    const auto watch = [&](const std::function<bool(const Seen &)> &until, qint64 ms) {
        return StopWindowFixture::watch(seen, slow, clicked, [&](const Seen &now) {
            SCOPED_TRACE(::testing::Message() << now.ms << " ms after the Stop click, the window saying \""
                                              << now.says.toStdString() << '"');
            // Until the Stop is known to have gone out the layout still runs; from then on the
            // window shows it stopped, whatever becomes of what was clicked after.
            const bool sentSaid = firstSaidSent || kStopSentLate.match(now.says).hasMatch();
            EXPECT_EQ(now.stopShown, sentSaid);
            EXPECT_EQ(now.goShown, !sentSaid);
            if (!now.says.isEmpty()) {
                EXPECT_EQ(str(now.setupSays), str(now.says));
            }
            if (disconnected) {
                EXPECT_EQ(str(now.setupStatus), str(kDisconnected));
            }
        }, until, ms);
    };
    const auto dump = [&] {
        for (const Seen &s : std::as_const(seen))
            ADD_FAILURE() << "seen " << s.ms << " ms after the Stop click: red Stop " << s.stopShown << ", Go "
                          << s.goShown << ", the window saying \"" << s.says.toStdString()
                          << "\", the setup window \"" << s.setupSays.toStdString() << "\" beside \""
                          << s.setupStatus.toStdString() << "\", the central has the Stop " << s.centralHasStop;
    };
    // What was seen goes with any failure, also one that ends the test early.
    struct AtTheEnd
    {
        std::function<void()> dump;
        ~AtTheEnd()
        {
            if (::testing::Test::HasFailure())
                dump();
        }
    } atTheEnd{dump};

    ASSERT_TRUE(watch([](const Seen &s) { return s.says == kStopWaiting; }, 5000));
    // Said sent, it lies unread in the central's buffer: the central pauses there.
    ASSERT_TRUE(watch([](const Seen &s) { return kStopSentLate.match(s.says).hasMatch(); }, 10000));
    slow.setRate(0);
    firstSaidSent = true;
    const QString firstSent = seen.last().says;
    ASSERT_FALSE(seen.last().centralHasStop) << "the central read the Stop before it paused";
    // It could not leave before the central read on (as written, in whole tenths).
    EXPECT_GE(lateMs(firstSent), 900) << str(firstSent);

    // Once the central has acknowledged all it got (its window closed on what the system still
    // holds for it), nothing moves until something is clicked.
    const qintptr socket = tcp->socket().socketDescriptor();
    ASSERT_TRUE(watch([&](const Seen &) {
        const qint64 unsent = platform::unsentBytes(socket);
        return unsent > 0 && platform::unacknowledgedBytes(socket) == unsent;
    }, 5000));
    const qint64 unsentBefore = platform::unsentBytes(socket);
    const qint64 heldBefore = tcp->bytesHeld();
    const qint64 thenClicked = PacedTcpCentral::nowMs();
    QTest::mouseClick(row.then == Then::Go ? go : stop, Qt::LeftButton);
    const QString thenWaiting = row.then == Then::Go ? kGoWaiting : kStopWaiting;
    ASSERT_TRUE(watch([&](const Seen &s) { return s.says == thenWaiting; }, 5000));
    ASSERT_TRUE(settle());
    if (row.where == Where::Program) {
        ASSERT_EQ(tcp->bytesHeld() - heldBefore, (row.then == Then::Go ? kGo : kStop).size())
            << "the program does not hold what was clicked";
        ASSERT_EQ(platform::unsentBytes(socket), unsentBefore) << "the system took some of what was clicked";
    } else {
        ASSERT_LE(tcp->bytesHeld(), heldBefore) << "the program still holds the second Stop";
        ASSERT_GE(platform::unsentBytes(socket) - unsentBefore, kStop.size())
            << "the system did not take the second Stop";
    }
    ASSERT_FALSE(look(slow, clicked).centralHasStop) << "the central read the first Stop before the Disconnect";

    // Disconnect; the central reads on, answering, only past the link's bound.
    const qint64 disconnectedAt = PacedTcpCentral::nowMs();
    slow.setRateFrom(disconnectedAt + kReadsOnAfterMs, kBytesPerSecond);
    QTest::mouseClick(setup->PushButtonEthernetDisconnect, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(str(setup->StaticTextEthernetStatus->text()), str(kDisconnected));
    EXPECT_EQ(str(setup->StaticTextStopNews->text()), str(thenWaiting));
    disconnected = true;

    const int laterRead = row.then == Then::Go ? goRead : secondStopRead;
    const char *later = row.then == Then::Go ? "the Go" : "the second Stop";
    QString last;
    if (row.where == Where::Program) {
        // Held in the program at the bound, it is given up there, and said so.
        EXPECT_TRUE(watch([&](const Seen &s) { return s.says != thenWaiting; }, EthernetCU::kClosingBoundMs + 10000));
        last = seen.last().says;
        EXPECT_EQ(str(last), str(row.then == Then::Go ? kGoEnded : kStopEnded));
        const qint64 saidAt = clicked + seen.last().ms;
        EXPECT_GE(saidAt - disconnectedAt, EthernetCU::kClosingBoundMs - 50) << "said before the bound";
        EXPECT_LE(saidAt - disconnectedAt, EthernetCU::kClosingBoundMs + 5000) << "said long after the bound";
    } else {
        // In the system behind the first Stop, the second leaves once the central reads on, and
        // is said sent then.
        EXPECT_TRUE(watch([](const Seen &s) { return s.says != kStopWaiting; }, kReadsOnAfterMs + 30000));
        last = seen.last().says;
        EXPECT_NE(str(last), str(kStopEnded)) << "the second Stop, in the system at the bound, was said not sent";
        EXPECT_TRUE(kStopSentLate.match(last).hasMatch()) << str(last);
        const qint64 saidAt = clicked + seen.last().ms;
        EXPECT_GE(saidAt - disconnectedAt, kReadsOnAfterMs) << "said sent before the central read on";
        // How late: by the time the window said so, and no earlier than the central read on.
        const qint64 late = lateMs(last);
        EXPECT_LE(late, saidAt - thenClicked + 50);
        EXPECT_GE(late, disconnectedAt + kReadsOnAfterMs - thenClicked - 100);
    }

    // The central reads the connection to its end, the Stop said sent among it: none of its
    // answers met a reset, and it never gave up on the connection.
    EXPECT_TRUE(central.waitUntil([&] { return slow.finished(); }, 60000))
        << "the central is not done with the connection";
    EXPECT_FALSE(slow.wasReset()) << "the program's side reset the connection under the central";
    EXPECT_FALSE(slow.gaveUp()) << "the central met a failed write and gave up on the connection";
    EXPECT_TRUE(slow.readToTheEnd());
    EXPECT_GE(slow.watchedAt(), 0) << "the Stop said sent never reached the central";
    if (row.where == Where::Program) {
        EXPECT_LT(slow.watchedAt(laterRead), 0) << later << ", said not sent, reached the central";
    } else {
        EXPECT_GE(slow.watchedAt(laterRead), 0) << later << " never reached the central";
    }
    // The connection closes once the central has read it all.
    EXPECT_TRUE(central.waitUntil([&] { return tcp->connectionsClosing() == 0; }, 15000));

    ASSERT_TRUE(settle());
    const Seen end = look(slow, clicked);
    EXPECT_TRUE(end.stopShown);
    EXPECT_FALSE(end.goShown);
    EXPECT_EQ(str(end.says), str(last));
    EXPECT_EQ(str(end.setupSays), str(last));
    EXPECT_EQ(str(end.setupStatus), str(kDisconnected));
    // Said once each, in this order, in one box: nothing more of the first Stop after "sent".
    EXPECT_EQ(str(dialogs.messages), str(QStringList{kStopWaiting, firstSent, thenWaiting, last}));
    EXPECT_EQ(dialogs.reports.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Centrals, StopSaidSentPastTheBound, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });
