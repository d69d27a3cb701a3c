// Go clicked in a loco window or in the special functions window is shown as a Stop is: the
// window shows Go lit only once the Go went out, and what it showed before while the Go waits in
// the link or once it was not sent (before a Stop clicked right before it and not yet out, too);
// what becomes of it is said in the window's box and the setup window's Stop line, in the Go's own
// words. A Go never goes ahead of a Stop given before it.
#include "setup/ui/WindowUDPSetup.h"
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
const QString kStopWaiting = QStringLiteral("Stop waiting: the central takes no data yet");
const QString kGoWaiting = QStringLiteral("Go waiting: the central takes no data yet");
const QString kGoNotSent = QStringLiteral("Go not sent: no connection to the central");
const QRegularExpression kGoSentLate(QStringLiteral("^Go sent(, \\d+\\.\\d s late)?$"));
const QRegularExpression kEarlierStopSentLate(QStringLiteral("^Stop sent(, \\d+\\.\\d s late)? \\(about an earlier Stop\\)$"));

enum class Before { Nothing, AStopThatWaits, AStopJustClicked };
enum class End { CentralReads, CentralGoes };

struct Row
{
    const char *name;
    Window window;
    bool running; // the central's layout runs when the window opens (Go lit), else it is stopped
    Before before;
    End end;
};

const Row kRows[] = {
    {"LocoWindowBehindAStopThatWaits", Window::Loco, false, Before::AStopThatWaits, End::CentralReads},
    {"SpecialsWindowBehindAStopThatWaitsTheCentralGoes", Window::Specials, false, Before::AStopThatWaits,
     End::CentralGoes},
    {"SpecialsWindowAlone", Window::Specials, false, Before::Nothing, End::CentralReads},
    {"LocoWindowRightAfterAStopWhileTheLayoutRuns", Window::Loco, true, Before::AStopJustClicked, End::CentralReads},
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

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
    qsizetype indexOf(const QByteArray &frame) const
    {
        const QList<RecordedFrame> frames = central.frames();
        const auto at = std::find_if(frames.cbegin(), frames.cend(), [&](const RecordedFrame &f) { return f.bytes == frame; });
        return at == frames.cend() ? -1 : at - frames.cbegin();
    }
};

} // namespace

// A TCP central that takes no data holds an upload; the user clicks Go (after a Stop that waits,
// or right after a Stop, or alone). While the Go waits the window shows what it showed before,
// and the box and the setup window say that the Go waits; once the central reads, the Stop goes
// first, then the Go, and the window shows Go lit and says how late; once the connection ends
// instead, the Go was not sent and the window keeps what it showed.
TEST_P(GoShown, OnlyOnceItWentOut)
{
    const Row &row = GetParam();
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    ASSERT_TRUE(openShowing(row.window, row.running));
    ASSERT_TRUE(central.startTcp());
    ASSERT_TRUE(central.setTcpReceiveBuffer(4096));
    useTcp();
    EthernetCU &tcp = *App::get().gEthernetDevice;
    central.setTcpReading(false);
    tcp.EntryUpload(QStringLiteral("lokomotive"), uploadText(), 51);
    ASSERT_TRUE(central.waitUntil([&] { return offeredWindow(tcp.socket()) == 0; }));
    ASSERT_TRUE(settle());
    central.clearRecords();
    dialogs.messages.clear();

    if (row.before == Before::AStopThatWaits) {
        QTest::mouseClick(stop, Qt::LeftButton);
        ASSERT_TRUE(central.waitUntil([&] { return dialogs.messages == QStringList{kStopWaiting}; }));
        ASSERT_TRUE(settle());
    } else if (row.before == Before::AStopJustClicked) {
        QTest::mouseClick(stop, Qt::LeftButton);
        ASSERT_TRUE(stopRed()); // as clicked: nothing is known of it yet
    }
    QTest::mouseClick(go, Qt::LeftButton);
    ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty() && dialogs.messages.last() == kGoWaiting; }));
    ASSERT_TRUE(settle());
    // What the window showed before: Go lit where the layout ran, else the red Stop.
    EXPECT_EQ(goLit(), row.running);
    EXPECT_EQ(stopRed(), !row.running);
    EXPECT_EQ(setup->StaticTextStopNews->text(), kGoWaiting);
    EXPECT_EQ(tcp.StopsUndecided(), row.before == Before::Nothing ? 1 : 2);

    if (row.end == End::CentralReads) {
        central.setTcpReading(true);
        ASSERT_TRUE(central.waitUntil([&] { return tcp.StopsUndecided() == 0; }, 20000));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_TRUE(kGoSentLate.match(dialogs.messages.last()).hasMatch()) << dialogs.messages.last().toStdString();
        EXPECT_EQ(setup->StaticTextStopNews->text(), dialogs.messages.last());
        EXPECT_TRUE(goLit());
        EXPECT_FALSE(stop->isChecked());
        ASSERT_TRUE(central.waitUntil([&] { return indexOf(kGoFrame) >= 0; }));
        if (row.before != Before::Nothing) {
            // The Stop first, and its news says it is of an earlier Stop.
            EXPECT_GE(indexOf(kStopFrame), 0);
            EXPECT_LT(indexOf(kStopFrame), indexOf(kGoFrame));
            EXPECT_TRUE(std::any_of(dialogs.messages.cbegin(), dialogs.messages.cend(),
                                    [](const QString &m) { return kEarlierStopSentLate.match(m).hasMatch(); }))
                << dialogs.messages.join(u'|').toStdString();
        }
    } else {
        central.dropTcpConnection();
        ASSERT_TRUE(central.waitUntil([&] { return tcp.StopsUndecided() == 0; }));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_EQ(dialogs.messages.last(), kGoNotSent);
        EXPECT_EQ(setup->StaticTextStopNews->text(), kGoNotSent);
        EXPECT_FALSE(go->isChecked());
        EXPECT_TRUE(stopRed());
        EXPECT_LT(indexOf(kGoFrame), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GoShown, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });
