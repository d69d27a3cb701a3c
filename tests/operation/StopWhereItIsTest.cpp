// Stop clicked in a loco window or in the special functions window while a TCP central reads an
// upload slowly, reads nothing, or goes away, and the user may disconnect meanwhile: at every
// moment the window where Stop was clicked and the setup window's Stop line say where that Stop
// is, and the setup window's status line beside it how the connection stands. Until the Stop is
// known to have gone out the window shows what it showed before (the layout still runs); while
// it waits in the connection they say so; once it has gone out they say so, and how late, and
// the window shows the Stop before the central has it, also when the user had disconnected; when
// the connection ends first, or the central takes nothing for long after the Disconnect, it was
// not sent, and the central never gets it.
#include "app/ui/MenuBar1.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "app/TrafficLog.h"
#include "platform/Ticks.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/Settle.h"
#include "support/UploadText.h"

#include "StopWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <algorithm>


using namespace testsupport;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");
const QString kWaiting = QStringLiteral("Stop waiting: the central takes no data yet");
const QString kNoConnection = QStringLiteral("Stop not sent: no connection to the central");
// Past the bound on following a Stop in a connection the user ended.
const QString kConnectionEnded = QStringLiteral("Stop not sent: its connection to the central ended");
const QRegularExpression kSentLate(QStringLiteral("^Stop sent, (\\d+)\\.(\\d) s late$"));

using stoptest::Window;
enum class End { CentralReads, UserDisconnects, CentralGoes };

struct Row
{
    const char *name;
    int bytesPerSecond; // how the central reads once the Stop is given
    End end;
    Window window;
    // UserDisconnects: how the central reads after the Disconnect (-1: the link gives up first).
    int afterDisconnect = -1;
    // It answers every frame it reads and gives up on the connection at a write that fails, and
    // reads on only a second after the Disconnect; the upload that fills the connection is then
    // short enough for all of it to reach the central within the link's bound after a Disconnect.
    bool answers = false;
    // It pauses once the Stop is said sent, the Stop still unread in its buffer, and reads on,
    // answering, this long after the Disconnect, past the link's bound (the upload is long then:
    // the link still holds much of it at the bound).
    int readsOnAfterMs = 0;
};

const Row kRows[] = {
    {"Reading1000BytesASecond", 1000, End::CentralReads, Window::Loco},
    {"Reading5000BytesASecond", 5000, End::CentralReads, Window::Specials},
    {"Reading26000BytesASecond", 26000, End::CentralReads, Window::Loco},
    {"TheCentralGoesWhileTheStopWaits", 0, End::CentralGoes, Window::Specials},
    {"ReadingOnAfterTheUserDisconnects", 1000, End::UserDisconnects, Window::Specials, 1000},
    {"ReadingAgainAfterTheUserDisconnects", 0, End::UserDisconnects, Window::Loco, 26000},
    {"NeverReadingAfterTheUserDisconnects", 0, End::UserDisconnects, Window::Loco},
    {"AnsweringAt5000BytesASecondAfterTheUserDisconnects", 0, End::UserDisconnects, Window::Specials, 5000, true},
    {"AnsweringOnlyPastTheBoundAfterTheUserDisconnects", 0, End::UserDisconnects, Window::Specials, 5000, true, 11500},
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

using stoptest::Seen;

class StopWhereItIs : public stoptest::StopWindowFixture, public ::testing::WithParamInterface<Row>
{
protected:
    // The traffic log has the user's disconnection.
    static bool disconnectionSaid()
    {
        const QStringList lines = App::get().trafficLog().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const QString &line) { return line.contains(QStringLiteral("disconnected TCP/IP")); });
    }

    // What was seen agrees with where the Stop is.
    static void expectAgrees(const Seen &seen)
    {
        SCOPED_TRACE(::testing::Message() << seen.ms << " ms after the click, the window saying \""
                                          << seen.says.toStdString() << '"');
        if (seen.centralHasStop) {
            EXPECT_TRUE(kSentLate.match(seen.says).hasMatch());
        }
        if (kSentLate.match(seen.says).hasMatch()) {
            EXPECT_TRUE(seen.stopShown);
            EXPECT_FALSE(seen.goShown);
        } else {
            // Nothing known of it yet, waiting or not sent: the layout still runs.
            EXPECT_FALSE(seen.stopShown);
            EXPECT_TRUE(seen.goShown);
        }
        if (!seen.says.isEmpty()) {
            EXPECT_EQ(seen.setupSays, seen.says);
        }
    }

};

} // namespace

TEST_P(StopWhereItIs, TheWindowAndTheSetupWindowSayWhereTheStopIs)
{
    const Row &row = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(open(row.window));
    PacedTcpCentral slow(kStop, 0);
    EthernetCU *tcp = connectFilled(slow, row.answers && row.readsOnAfterMs == 0 ? testsupport::incompressibleText(20000)
                                                                               : uploadText());
    ASSERT_TRUE(tcp);
    dialogs.messages.clear();
    slow.setRate(row.bytesPerSecond);

    const qint64 clicked = PacedTcpCentral::nowMs();
    QTest::mouseClick(stop, Qt::LeftButton);
    QList<Seen> seen;
    bool disconnected = false; // by the user's click
    const auto watch = [&](const std::function<bool(const Seen &)> &until, int ms) {
        return StopWindowFixture::watch(seen, slow, clicked, [&](const Seen &now) {
            expectAgrees(now);
            if (disconnected) {
                EXPECT_EQ(now.setupStatus, QStringLiteral("disconnected"));
            }
        }, until, ms);
    };
    ASSERT_TRUE(watch([](const Seen &s) { return s.says == kWaiting; }, 5000));

    QString last = kNoConnection;
    switch (row.end) {
    case End::CentralReads:
        ASSERT_TRUE(watch([](const Seen &s) { return s.centralHasStop; }, 30000));
        last = seen.last().says;
        break;
    case End::UserDisconnects: {
        // A moment later, while the Stop still waits.
        ASSERT_FALSE(watch([](const Seen &s) { return s.centralHasStop; }, 200));
        if (row.afterDisconnect < 0)
            platform::setTimeScale(0.1); // the link's bound on following the Stop: 1 s
        QTest::mouseClick(setup->PushButtonEthernetDisconnect, Qt::LeftButton);
        const qint64 disconnectedAt = PacedTcpCentral::nowMs();
        // The setup window says the disconnection, and beside it, for as long as it is true, that
        // the Stop waits.
        ASSERT_TRUE(settle());
        EXPECT_EQ(setup->StaticTextEthernetStatus->text(), QStringLiteral("disconnected"));
        EXPECT_EQ(setup->StaticTextStopNews->text(), kWaiting);
        EXPECT_TRUE(setup->StaticTextStopNews->isVisible() || !setup->isVisible());
        EXPECT_TRUE(disconnectionSaid());
        disconnected = true;
        if (row.afterDisconnect < 0) {
            ASSERT_TRUE(watch([](const Seen &s) { return s.says == kConnectionEnded; }, 5000));
            last = kConnectionEnded;
            // The connection was reset: a central that reads now gets nothing of it.
            slow.setRate(PacedTcpCentral::kFullSpeed);
            ASSERT_FALSE(watch([](const Seen &s) { return s.centralHasStop; }, 300));
        } else {
            if (row.answers) {
                slow.setAnswering(true);
                slow.setRateFrom(disconnectedAt + 1000, row.afterDisconnect);
            } else {
                slow.setRate(row.afterDisconnect);
            }
            if (row.readsOnAfterMs > 0) {
                ASSERT_TRUE(watch([](const Seen &s) { return kSentLate.match(s.says).hasMatch(); }, 8000));
                slow.setRate(0);
                ASSERT_FALSE(seen.last().centralHasStop) << "the central read the Stop before it paused";
                slow.setRateFrom(disconnectedAt + row.readsOnAfterMs, row.afterDisconnect);
                // Past the bound the connection is still open, its central reading nothing yet.
                ASSERT_FALSE(watch([](const Seen &s) { return s.centralHasStop; },
                                   int(disconnectedAt + EthernetCU::kClosingBoundMs + 300 - PacedTcpCentral::nowMs())));
                EXPECT_EQ(tcp->connectionsClosing(), 1);
            }
            ASSERT_TRUE(watch([](const Seen &s) { return s.centralHasStop; }, 30000));
            last = seen.last().says;
            if (row.answers) {
                // What followed the Stop reaches it too, and the connection closes only once the
                // central has read all of it: nothing it answered met a reset.
                ASSERT_TRUE(central.waitUntil([&] { return tcp->connectionsClosing() == 0; }, 15000));
                ASSERT_TRUE(central.waitUntil([&] { return slow.finished(); }));
                EXPECT_FALSE(slow.wasReset()) << "the program's side reset the connection while the central read";
                EXPECT_TRUE(slow.readToTheEnd());
            }
        }
        break;
    }
    case End::CentralGoes:
        slow.close();
        ASSERT_TRUE(watch([](const Seen &s) { return s.says == kNoConnection; }, 5000));
        break;
    }
    ASSERT_TRUE(settle());
    expectAgrees(look(slow, clicked));
    // Said once each, in this order, in one box.
    EXPECT_EQ(dialogs.messages, (QStringList{kWaiting, last}));
    EXPECT_EQ(dialogs.reports.size(), 1);
    if (row.end == End::CentralReads || row.afterDisconnect >= 0) {
        // How late the report says the Stop left: by the time the window said so, and at least
        // the time the Stop was said to wait (a tenth of a second at the least, as it is written).
        const QRegularExpressionMatch late = kSentLate.match(last);
        ASSERT_TRUE(late.hasMatch()) << last.toStdString();
        const qint64 lateMs = late.captured(1).toLongLong() * 1000 + late.captured(2).toLongLong() * 100;
        const auto said = std::find_if(seen.cbegin(), seen.cend(), [](const Seen &s) { return kSentLate.match(s.says).hasMatch(); });
        ASSERT_NE(said, seen.cend());
        EXPECT_LE(lateMs, said->ms + 50);
        EXPECT_GE(lateMs, 100);
    } else {
        EXPECT_LT(slow.watchedAt(), 0);
    }
    if (HasFailure())
        for (const Seen &s : std::as_const(seen))
            ADD_FAILURE() << "seen " << s.ms << " ms after the click: red Stop " << s.stopShown << ", Go " << s.goShown
                          << ", the window saying \"" << s.says.toStdString() << "\", the setup window \""
                          << s.setupSays.toStdString() << "\" beside \"" << s.setupStatus.toStdString()
                          << "\", the central has the Stop " << s.centralHasStop;
}

INSTANTIATE_TEST_SUITE_P(Centrals, StopWhereItIs, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

// The link writes each frame at once, not held back for the acknowledgement of the one before:
// a Stop behind a command would otherwise wait for a central that delays its acknowledgements.
class TcpStopLink : public locotest::LocoLinkFixture
{
};

TEST_F(TcpStopLink, HoldsNoFrameBackForAnAcknowledgement)
{
    PacedTcpCentral slow(kStop, PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }));
    EthernetCU &tcp = *App::get().gEthernetDevice;
    int noDelay = 0;
    socklen_t length = sizeof noDelay;
    ASSERT_EQ(::getsockopt(int(tcp.socket().socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length), 0);
    EXPECT_NE(noDelay, 0);
}
