// The user quits while an upload of a long loco list runs (nothing edited, so the program ends at
// once): the central never gets a cut record. Once the quit is decided no record is begun, the
// one on the wire is finished, and nothing else of the upload goes out.
#include "documents/DocumentWindowSupport.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "operation/ui/WindowCS2Specials.h"
#include "platform/SocketReports.h"
#include "shell/AppQuit.h"
#include "support/ApplicationLoop.h"
#include "operation/LocoCommands.h"
#include "support/FakeCentral.h"
#include "support/OfferedWindow.h"
#include "support/PacedTcpCentral.h"
#include "support/ProgramLinks.h"
#include "support/SlowedBuild.h"
#include "tools/ui/WindowDirectSending.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using testsupport::FakeCentral;

QByteArray locoList(int count)
{
    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    for (int n = 0; n < count; ++n)
        text += "lokomotive\n .name=Lok " + QByteArray::number(n) + "\n .uid=0x" + QByteArray::number(0x4000 + n, 16)
                + "\n .adresse=0x" + QByteArray::number(n + 1, 16) + "\n .typ=mfx\n .funktionen\n ..nr=0\n ..typ="
                + QByteArray::number(n % 7 + 1) + "\n .funktionen\n ..nr=1\n ..typ=" + QByteArray::number(50 + n % 3)
                + "\n";
    return text;
}

// A frame as the traffic log shows it going out: "out: IIIIIIII D ...", the CAN identifier first.
bool announcesAStream(const QString &line)
{
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts.first() != QStringLiteral("out:"))
        return false;
    bool ok = false;
    const quint32 id = parts.at(1).toUInt(&ok, 16);
    const int dlc = parts.at(2).toInt();
    return ok && ((id >> 17) & 0xFF) == 0x21 && (id & 0x10000) == 0 && (dlc == 6 || dlc == 7);
}

const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");

// A frame a central sends by itself (a ping answer).
const QByteArray kCentralsOwnFrame = QByteArray::fromHex("00314711086373458d0200ffff");

struct Row
{
    const char *name;
    bool udp;
    // TCP: how the central reads while the upload runs; whether Stop was given before the quit
    // (the central then reads nothing until the program has ended, or, `during`, from
    // `duringFromMs` after the quit on at `duringRate`, answering every frame it reads or sending
    // one of its own first, as a real central does; a slow central's 5 000 B/s still reads what
    // the program left in the system within the end's bound, its bus's pace with a margin).
    int bytesPerSecond = 0;
    bool stopWaits = false;
    enum During { ReadsNothing, Answers, SendsFirst } during = ReadsNothing;
    int duringRate = 26000;
    int duringFromMs = 300;
};

const Row kRows[] = {
    {"Udp", true},
    {"TcpToACentralReadingSlowly", false, 4000},
    {"TcpWhileAStopWaits", false, 0, true},
    // Some 7 100 B lie ahead of the Stop (the central's small buffer full, 2 KB in the program's
    // system), 1.4 s at 5 000 B/s: begun 0.1 s after the quit, the end comes at about 1.5 s, a
    // quarter of its bound left to a busy machine (begun at 0.3 s, an eighth).
    {"TcpWhileAStopWaitsToACentralThatAnswers", false, 0, true, Row::Answers, 5000, 100},
    {"TcpWhileAStopWaitsToACentralThatSendsFirst", false, 0, true, Row::SendsFirst},
};

void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// A loco list of `locos` opened as the user opens a file, its window in front and every row
// selected, ready for its upload.
class UploadFixture : public testsupport::DocumentWindowTest
{
protected:
    void TearDown() override
    {
        ReplyRoutes::get().protocolLog = nullptr;
        delete WindowCS2Specials::existing();
        testsupport::closeQuestionsAndDocuments();
        DocumentWindowTest::TearDown();
    }

    void openAllSelected(int locos, WindowMetaInfos *&w)
    {
        const QString path = dir.filePath(QStringLiteral("lokomotive.cs2"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(locoList(locos));
        file.close();
        dialogs.fileToOpen = path;
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        dialogs.settle();
        ASSERT_EQ(windows().size(), 1);
        w = windows().first();
        w->resize(1200, 600);
        ProgramWindow::bringToFront(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTableView *list = w->ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    }

    FakeCentral central;
    QTemporaryDir dir;
};

class QuitDuringUpload : public UploadFixture, public ::testing::WithParamInterface<Row>
{
};

} // namespace

TEST_P(QuitDuringUpload, TheCentralGetsNoCutRecordAndNoRecordBegunAfterTheQuit)
{
    const Row &row = GetParam();
    testsupport::PacedTcpCentral slow(kStop, row.bytesPerSecond);
    if (row.udp)
        ASSERT_TRUE(testsupport::connectProgramUdp(central, FakeCentral::freeUdpPort()));
    else
        ASSERT_TRUE(testsupport::connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }));
    App::get().gDevice = 13;
    InstallQuitRequests();
    constexpr int kLocos = 2000;
    WindowMetaInfos *w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAllSelected(kLocos, w));

    // What the links write, and what of it once the quit is decided.
    QStringList afterQuit;
    int written = 0;
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        if (!line.startsWith(QStringLiteral("out: ")))
            return;
        ++written;
        if (App::get().gAppIsQuitting())
            afterQuit << line;
    };
    w->BevelButtonTasks[9]->click();
    // The upload runs a while, then the user quits.
    if (row.udp)
        ASSERT_TRUE(central.waitUntil([&] { return central.uploadsAnnounced() >= 3; }, 10000));
    else if (row.stopWaits) {
        // The upload fills the connection; Stop waits behind what the system holds.
        EthernetCU &tcp = *App::get().gEthernetDevice;
        ASSERT_TRUE(central.waitUntil([&] { return testsupport::offeredWindow(tcp.socket()) == 0; }, 10000));
        ASSERT_TRUE(LocoCommands::Stop());
        // Records still wait in the link behind it.
        ASSERT_GT(tcp.bytesHeld(), 0);
    } else
        ASSERT_TRUE(central.waitUntil([&] { return slow.streams() >= 3; }, 10000));
    QTimer::singleShot(0, qApp, [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); });
    // The central's doings from the moment the quit is decided.
    QTimer decided;
    decided.setInterval(1);
    QObject::connect(&decided, &QTimer::timeout, [&] {
        if (!App::get().gAppIsQuitting())
            return;
        decided.stop();
        if (row.during == Row::ReadsNothing)
            return;
        slow.setAnswering(row.during == Row::Answers);
        if (row.during == Row::SendsFirst)
            slow.send(kCentralsOwnFrame);
        // The slower builds write in other pieces, of which a central's small buffer may hold more
        // ahead of the Stop: its pace is scaled there as the test's bounds are.
        slow.setRateFrom(testsupport::PacedTcpCentral::nowMs() + row.duringFromMs,
                         row.duringRate * testsupport::kBuildSlowdown);
    });
    decided.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QElapsedTimer quitting;
    quitting.start();
    ASSERT_EQ(testsupport::runApplicationLoop(), 0);
    // The end waited at most its bound for the links; for a central that reads on, not even that:
    // the links ended once its system had all they still had to deliver.
    EXPECT_LT(quitting.elapsed(), App::kLinksEndWithinMs + 1500);
    if (row.during != Row::ReadsNothing) {
        EXPECT_LT(quitting.elapsed(), App::kLinksEndWithinMs) << "the end waited out its bound";
    }
    // The program's process ends here: its links go with it.
    App::get().ReleaseLinks();

    int announcedThere = 0;
    int whole = 0;
    if (row.udp) {
        // Everything the program wrote has arrived.
        ASSERT_TRUE(central.waitUntil([&] { return central.frames().size() >= written; }));
        announcedThere = central.uploadsAnnounced();
        whole = int(central.uploads().size());
    } else {
        // The central reads what the system still holds, to the end of the connection (one that
        // reads on during the end keeps its pace).
        if (row.during == Row::ReadsNothing)
            slow.setRate(testsupport::PacedTcpCentral::kFullSpeed);
        ASSERT_TRUE(central.waitUntil([&] { return slow.finished(); }, 20000));
        if (row.during != Row::ReadsNothing) {
            EXPECT_FALSE(slow.wasReset()) << "the program's side reset the connection while the central read";
        }
        EXPECT_FALSE(slow.endedInAStream()) << "the last record arrived cut";
        announcedThere = slow.announced();
        whole = slow.streams();
        if (row.stopWaits) {
            EXPECT_GE(slow.watchedAt(), 0) << "the Stop never reached the central"
                                           << (slow.wasReset() ? " (the connection was reset)" : "");
            EXPECT_EQ(slow.announcedAfterWatched(), 0) << "a record begun after the Stop";
        }
    }
    EXPECT_GE(whole, 1);
    EXPECT_LT(whole, kLocos);
    EXPECT_EQ(announcedThere, whole) << "a record arrived cut";
    for (const QString &line : std::as_const(afterQuit))
        EXPECT_FALSE(announcesAStream(line)) << "a record begun after the quit: " << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, QuitDuringUpload, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

namespace {

const QByteArray kGo = QByteArray::fromHex("00000300050000000001000000");

// What keeps the special functions window's Go from the wire when it is clicked: an upload that
// fills the connection (this computer's system holds a little of it unsent, the program the
// rest), or single commands sent one at a time from the window for sending commands directly, each
// on the wire at once, until the central's window has less room than a frame (nothing unsent).
// The central reads nothing. Both places say that the Go waits; then the user quits, or the
// central reads on.
struct GoRow
{
    const char *name;
    bool fullWindow;
    bool quit;
};

const GoRow kGoRows[] = {
    {"TheUserQuits", false, true},
    {"TheCentralReadsOn", false, false},
    {"IntoAFullWindowTheUserQuits", true, true},
    {"IntoAFullWindowTheCentralReadsOn", true, false},
};

void PrintTo(const GoRow &row, std::ostream *os) { *os << row.name; }

class GoBehindTheUpload : public UploadFixture, public ::testing::WithParamInterface<GoRow>
{
protected:
    void TearDown() override
    {
        delete WindowDirectSending::existing();
        UploadFixture::TearDown();
    }
};

} // namespace

// A Go said to wait stays in the program until the system can put it on the wire at once: the
// quit withdraws it, and the central never gets it, however soon it reads on; without the quit it
// arrives once the central reads, and both places say it was sent.
TEST_P(GoBehindTheUpload, AGoSaidToWaitNeverReachesTheCentralAfterTheQuit)
{
    const GoRow &row = GetParam();
    testsupport::PacedTcpCentral slow(kGo, 0);
    ASSERT_TRUE(testsupport::connectProgramTcpTo(central, slow.port(), [&] { return slow.accepted(); }));
    App::get().gDevice = 13;
    InstallQuitRequests();
    EthernetCU &tcp = *App::get().gEthernetDevice;
    const auto unsent = [&] { return platform::unsentBytes(tcp.socket().socketDescriptor()); };
    // The window is open before: what it asks the central on opening is on the wire by then.
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"))));
    ASSERT_TRUE(WindowCS2Specials::existing());
    ASSERT_TRUE(central.waitUntil([&] { return tcp.bytesHeld() == 0 && unsent() == 0; }));
    if (row.fullWindow) {
        ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCommandsendMenuItem"))));
        WindowDirectSending *sending = WindowDirectSending::existing();
        ASSERT_TRUE(sending);
        sending->EditFieldSending->setText(QStringLiteral("00 08 03 00 05 00 00 40 06 00 64 00 00")); // a loco's speed
        for (int i = 0; i < 5000 && testsupport::roomLeft(tcp.socket()) >= 13; ++i) {
            QTest::mouseClick(sending->PushButtonSende, Qt::LeftButton);
            ASSERT_TRUE(central.waitUntil([&] { return tcp.bytesHeld() == 0 && unsent() == 0; }))
                << "a command did not go on the wire with room for it";
        }
        // (The room may read below nothing: the central rounds the window it offers.)
        ASSERT_GE(testsupport::offeredWindow(tcp.socket()), 0) << "the system does not say the central's window";
        ASSERT_LT(testsupport::roomLeft(tcp.socket()), 13) << "the central's window did not fill";
        ASSERT_EQ(unsent(), 0);
    } else {
        WindowMetaInfos *w = nullptr;
        ASSERT_NO_FATAL_FAILURE(openAllSelected(2000, w));
        w->BevelButtonTasks[9]->click();
        // The central's buffer is full, and the system holds some of the upload unsent.
        ASSERT_TRUE(central.waitUntil([&] { return testsupport::offeredWindow(tcp.socket()) == 0 && unsent() > 0; }, 10000))
            << "unsent " << unsent();
    }
    if (row.fullWindow) {
        ASSERT_EQ(unsent(), 0);
        ASSERT_EQ(tcp.bytesHeld(), 0);
    }
    dialogs.messages.clear();
    QTest::mouseClick(WindowCS2Specials::existing()->ButtonGo, Qt::LeftButton);
    const QString waiting = QStringLiteral("Go waiting: the central takes no data yet");
    ASSERT_TRUE(central.waitUntil([&] { return dialogs.messages.contains(waiting); }))
        << "said: " << dialogs.messages.join(u'|').toStdString() << "; unsent " << unsent();
    if (row.fullWindow) {
        EXPECT_EQ(tcp.bytesHeld(), 13) << "the Go is not held in the program";
    } else {
        ASSERT_GT(unsent(), 0);
    }

    if (!row.quit) {
        slow.setRate(2000);
        ASSERT_TRUE(central.waitUntil([&] { return slow.watchedAt() >= 0; }, 10000)) << "the Go never reached the central";
        ASSERT_TRUE(central.waitUntil([&] { return dialogs.messages.size() == 2; }));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Go sent(, \\d+\\.\\d s late)?$")).match(dialogs.messages.last()).hasMatch())
            << dialogs.messages.last().toStdString();
        return;
    }
    QTimer::singleShot(1600, qApp, [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    ASSERT_EQ(testsupport::runApplicationLoop(), 0);
    // The program's process ends here; its central reads on, to the end of the connection.
    App::get().ReleaseLinks();
    slow.setRate(testsupport::PacedTcpCentral::kFullSpeed);
    ASSERT_TRUE(central.waitUntil([&] { return slow.finished(); }, 20000));
    EXPECT_LT(slow.watchedAt(), 0) << "the Go said to wait reached the central after the quit";
    EXPECT_FALSE(slow.endedInAStream()) << "the last record arrived cut";
}

INSTANTIATE_TEST_SUITE_P(Links, GoBehindTheUpload, ::testing::ValuesIn(kGoRows),
                         [](const ::testing::TestParamInfo<GoRow> &info) { return std::string(info.param.name); });
