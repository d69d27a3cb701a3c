// A start while the previous run ends: the user quits while an upload runs over UDP (nothing
// edited), so the program still ends its links for a while, and meanwhile starts the program again
// with another file, as a double-click on it does. That start is the real program, shown on a
// display of its own: it runs as any start does and its window with the file opens; the program
// that ends is the running program no more and takes no file. A file handed over while the quit
// still asks about unsaved edits waits for the answer: it opens in the program if the quit is
// cancelled, and in the start that handed it over if the program ends.
#include "documents/DocumentWindowSupport.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "shell/AppQuit.h"
#include "shell/RunningProgram.h"
#include "support/ApplicationLoop.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {

using testsupport::FakeCentral;

// Locos whose records each take the link longer to send than the program's end waits for its
// links (their functions' kinds and times all differ, so nothing shortens them).
QByteArray longRecords(int locos, int functions)
{
    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    for (int n = 0; n < locos; ++n) {
        text += "lokomotive\n .name=Lok " + QByteArray::number(n) + "\n .uid=0x"
                + QByteArray::number(0x4000 + n, 16) + "\n .adresse=0x" + QByteArray::number(n + 1, 16)
                + "\n .typ=mfx\n";
        for (int f = 0; f < functions; ++f)
            text += " .funktionen\n ..nr=" + QByteArray::number(f) + "\n ..typ="
                    + QByteArray::number((f * 37 + n * 11) % 112 + 1) + "\n ..dauer="
                    + QByteArray::number((f * 7919 + n * 104729) % 9973) + "\n";
    }
    return text;
}

// Runs a tool of the X display with its arguments; its output, empty when it failed.
QString runX(const QString &display, const QString &tool, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether a top-level window of `pid` whose title begins with `title` shows on the display.
bool windowShown(const QString &display, const QString &title, qint64 pid)
{
    static const QRegularExpression child(QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\":"));
    const QStringList lines = runX(display, QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                                  .split(u'\n');
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = child.match(line);
        if (!m.hasMatch() || !m.captured(2).startsWith(title))
            continue;
        const QString id = m.captured(1);
        if (!runX(display, QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                 .contains(QStringLiteral("Map State: IsViewable")))
            continue;
        if (runX(display, QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")})
                .contains(QStringLiteral(" = ") + QString::number(pid)))
            return true;
    }
    return false;
}

// An X display of the test's own (Xvfb), ended with the test.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (mServer.state() != QProcess::NotRunning) {
            mServer.terminate();
            if (!mServer.waitForFinished(10000))
                mServer.kill();
            mServer.waitForFinished(10000);
        }
    }
    // ":N" once the server takes clients; empty when it could not start.
    QString start()
    {
        mServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24")});
        QByteArray number;
        const QDeadlineTimer deadline(30000);
        while (!number.contains('\n') && !deadline.hasExpired() && mServer.state() != QProcess::NotRunning) {
            mServer.waitForReadyRead(100);
            number += mServer.readAllStandardOutput();
        }
        return number.contains('\n') ? QStringLiteral(":") + QString::fromLatin1(number.trimmed()) : QString();
    }
    QString log() { return QString::fromUtf8(mServer.readAllStandardError()); }

private:
    QProcess mServer;
};

class StartDuringTheEnd : public testsupport::DocumentWindowTest
{
protected:
    void TearDown() override
    {
        if (second.state() != QProcess::NotRunning) {
            second.terminate();
            if (!second.waitForFinished(10000))
                second.kill();
            second.waitForFinished(10000);
        }
        App::get().ReleaseLinks();
        testsupport::closeQuestionsAndDocuments();
        DocumentWindowTest::TearDown();
    }

    FakeCentral central;
    QTemporaryDir dir;
    QProcess second;
};

} // namespace

TEST_F(StartDuringTheEnd, AStartWhileTheLinksStillEndRunsAsAnyStartAndOpensItsFile)
{
    // The program started as the user starts it, next to the test program.
    const QString program = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../bramwinde"))
                                .absoluteFilePath();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "no program at " << program.toStdString();
    VirtualDisplay display;
    const QString shownOn = display.start();
    ASSERT_FALSE(shownOn.isEmpty()) << "Xvfb did not start: " << display.log().toStdString();

    // This program: connected to the central over UDP, as it is at every start, and the running
    // program of its preferences file.
    ASSERT_TRUE(testsupport::connectProgramUdp(central, FakeCentral::freeUdpPort()));
    App &app = App::get();
    app.gDevice = 13;
    app.gEthernetTryToStartup = 1;
    app.gNewsRead = true;
    InstallQuitRequests();
    RunningProgram running;
    ASSERT_TRUE(running.start({}));
    QStringList takenHere;
    QObject::connect(&running.instance(), &platform::SingleInstance::filesHandedOver,
                     [&](const QStringList &paths) { takenHere << paths; });

    const QString list = dir.filePath(QStringLiteral("lokomotive.cs2"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(longRecords(3, 400));
    file.close();
    const QString other = dir.filePath(QStringLiteral("zweiter-start.cs2"));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    otherFile.write(testsupport::fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    otherFile.close();

    // The upload of all its rows runs.
    dialogs.fileToOpen = list;
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    dialogs.settle();
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *w = windows().first();
    ProgramWindow::bringToFront(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTableView *rows = w->ListBox1;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(0, 0)).center());
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    w->BevelButtonTasks[9]->click();
    ASSERT_TRUE(central.waitUntil([&] { return central.uploadsAnnounced() >= 1; }, 10000));

    // Quit; once it is decided, the second start with the other file, while the record on the
    // wire still goes out.
    QTimer::singleShot(0, qApp, [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); });
    bool startedDuringTheEnd = false;
    bool runningDuringTheEnd = false;
    QElapsedTimer sinceQuit;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!app.gAppIsQuitting())
            return;
        if (second.state() == QProcess::NotRunning && !sinceQuit.isValid()) {
            sinceQuit.start();
            startedDuringTheEnd = app.LinksEnding();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), shownOn);
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            // As the user starts it: without the test run's sanitizer settings (under their strict
            // string checks, the display's keyboard library is reported for reading past a string).
            environment.remove(QStringLiteral("ASAN_OPTIONS"));
            environment.remove(QStringLiteral("UBSAN_OPTIONS"));
            second.setProcessEnvironment(environment);
            second.setWorkingDirectory(dir.path());
            second.start(program, {other});
        }
        // The second start's socket where this program's was: it is the running program now.
        if (app.LinksEnding() && running.instance().released() && QFile::exists(running.instance().socketPath()))
            runningDuringTheEnd = true;
    });
    watch.start(5);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    ASSERT_EQ(testsupport::runApplicationLoop(), 0);
    watch.stop();
    const qint64 endLasted = sinceQuit.elapsed();
    EXPECT_TRUE(startedDuringTheEnd) << "the links had ended before the second start";
    EXPECT_TRUE(runningDuringTheEnd) << "the second start was not the running program while the links ended ("
                                     << endLasted << " ms after it)";
    EXPECT_TRUE(takenHere.isEmpty()) << "the program that ended took " << takenHere.join(u' ').toStdString();

    // Its window with the file shows (titled by the file's kind: "magnetartikel (Accessory)"), the
    // start's own.
    const bool shown = testsupport::waitUntil(
        [&] {
            return second.state() == QProcess::NotRunning
                   || windowShown(shownOn, QStringLiteral("magnetartikel"), second.processId());
        },
        60000);
    ASSERT_TRUE(shown) << "the second start shows nothing after a minute: "
                       << runX(shownOn, QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                              .toStdString()
                       << QString::fromUtf8(second.readAllStandardError()).toStdString();
    EXPECT_EQ(second.state(), QProcess::Running)
        << "the second start ended (status " << second.exitCode() << ") without showing its file: "
        << QString::fromUtf8(second.readAllStandardError()).toStdString();
}

namespace {

// The question about unsaved edits stays open until the test answers it.
class HeldQuestion : public testsupport::RecordingDialogs
{
public:
    void saveDiscardCancel(const QString &text, const QString &, const QString &, const QString &, QObject *,
                           std::function<void(SaveChoice)> then) override
    {
        questions << text;
        answer = std::move(then);
    }
    std::function<void(SaveChoice)> answer;
};

struct AskingRow
{
    const char *name;
    platform::Dialogs::SaveChoice choice;
};

void PrintTo(const AskingRow &row, std::ostream *os) { *os << row.name; }

class HandedOverWhileTheQuitAsks : public testsupport::DocumentWindowTest,
                                   public ::testing::WithParamInterface<AskingRow>
{
protected:
    void TearDown() override
    {
        testsupport::closeQuestionsAndDocuments();
        DocumentWindowTest::TearDown();
    }
    QTemporaryDir dir;
};

constexpr int kStillRunning = 7;

} // namespace

TEST_P(HandedOverWhileTheQuitAsks, TheFileWaitsForTheAnswer)
{
    const bool quits = GetParam().choice == platform::Dialogs::SaveChoice::Discard;
    InstallQuitRequests();
    RunningProgram running;
    ASSERT_TRUE(running.start({}));
    openFixtureAs(dir, QStringLiteral("lokomotive.cs2"), QStringLiteral("lokomotive.cs2"));
    ASSERT_EQ(windows().size(), 1);
    windows().first()->MarkChanged(true);
    HeldQuestion questions;
    const QString other = dir.filePath(QStringLiteral("magnetartikel.cs2"));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
    otherFile.write(testsupport::fixtureBytes(QStringLiteral("magnetartikel.cs2")));
    otherFile.close();

    // The later start, on a thread of its own, as another process of the same preferences file.
    const QString runtime = platform::SingleInstance::runtimeFolder();
    const QString key = platform::SingleInstance::fileKey(App::get().gmPreferencesFileNativePath());
    std::atomic<int> outcome = -1;
    std::unique_ptr<QThread> later(QThread::create([&] {
        platform::SingleInstance start(runtime, key);
        outcome = int(start.start({other}));
    }));
    // The program has the start's message (or the start is over already).
    const auto received = [&] {
        if (outcome >= 0)
            return true;
        const QList<QLocalSocket *> peers = running.instance().findChildren<QLocalSocket *>();
        return std::any_of(peers.begin(), peers.end(),
                           [](QLocalSocket *peer) { return peer->property("brwdReceived").toBool(); });
    };
    qsizetype windowsWhileAsked = -1;
    QElapsedTimer sinceReceived;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (!questions.answer)
            return;
        if (!later->isRunning() && !later->isFinished()) {
            later->start();
            return;
        }
        if (!sinceReceived.isValid()) {
            if (received())
                sinceReceived.start();
            return;
        }
        // The program had a while to open it, and has not.
        if (windowsWhileAsked < 0 && sinceReceived.elapsed() >= 300) {
            windowsWhileAsked = windows().size();
            std::exchange(questions.answer, nullptr)(GetParam().choice);
        }
    });
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (!quits && windowsWhileAsked >= 0 && outcome >= 0)
            QCoreApplication::exit(kStillRunning);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    QTimer::singleShot(0, qApp, [&] {
        MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger();
        steps.start(5);
        done.start(5);
        watchdog.start(20000);
    });
    EXPECT_EQ(testsupport::runApplicationLoop(), quits ? 0 : kStillRunning);
    steps.stop();
    done.stop();
    watchdog.stop();
    if (later->isRunning() || later->isFinished())
        later->wait(10000);
    ASSERT_EQ(questions.questions.size(), 1);
    EXPECT_EQ(windowsWhileAsked, 1) << "the file opened while the quit asked";
    if (quits) {
        EXPECT_EQ(outcome, int(platform::SingleInstance::Outcome::Running))
            << "the start that handed the file over did not become the running program";
    } else {
        EXPECT_EQ(outcome, int(platform::SingleInstance::Outcome::HandedOver));
        EXPECT_EQ(windows().size(), 2) << "the program that goes on did not open the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HandedOverWhileTheQuitAsks,
                         ::testing::Values(AskingRow{"Cancel", platform::Dialogs::SaveChoice::Cancel},
                                           AskingRow{"Discard", platform::Dialogs::SaveChoice::Discard}),
                         [](const ::testing::TestParamInfo<AskingRow> &info) { return std::string(info.param.name); });
