// A start while the previous run ends: the user quits while an upload runs over UDP (nothing
// edited), so the program still ends its links for a while, and meanwhile starts the program again
// with another file, as a double-click on it does. That start is the real program, shown on a
// display of its own: it runs as any start does and its window with the file opens; the program
// that ends is the running program no more and takes no file. A file handed over while the quit
// still asks about unsaved edits waits for the answer, however long it takes: it opens in the
// program if the quit is cancelled, and in the start that handed it over if the program ends, or
// if the asking program is killed meanwhile.
#include "documents/DocumentWindowSupport.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "shell/AppQuit.h"
#include "shell/RunningProgram.h"
#include "support/ApplicationLoop.h"
#include "support/FakeCentral.h"
#include "support/ProcessOutput.h"
#include "support/ProgramLinks.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cstdio>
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

    // The program as the user starts it, next to the test program.
    static QString program()
    {
        return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../bramwinde")).absoluteFilePath();
    }

    // The file the second start opens.
    QString otherFile()
    {
        const QString other = dir.filePath(QStringLiteral("zweiter-start.cs2"));
        QFile file(other);
        if (file.open(QIODevice::WriteOnly))
            file.write(testsupport::fixtureBytes(QStringLiteral("magnetartikel.cs2")));
        return other;
    }

    // Starts the program again with `file`, shown on `display`, in `environment`.
    void startSecond(const QString &display, QProcessEnvironment environment, const QString &file)
    {
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // As the user starts it: without the test run's sanitizer settings (under their strict
        // string checks, the display's keyboard library is reported for reading past a string).
        environment.remove(QStringLiteral("ASAN_OPTIONS"));
        environment.remove(QStringLiteral("UBSAN_OPTIONS"));
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(dir.path());
        second.start(program(), {file});
    }

    // The second start shows its window with the file (titled by the file's kind:
    // "magnetartikel (Accessory)") and runs on.
    ::testing::AssertionResult secondShowsItsFile(const QString &display)
    {
        const bool shown = testsupport::waitUntil(
            [&] {
                return second.state() == QProcess::NotRunning
                       || windowShown(display, QStringLiteral("magnetartikel"), second.processId());
            },
            60000);
        if (!shown)
            return ::testing::AssertionFailure()
                   << "the second start shows nothing after a minute: "
                   << runX(display, QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                          .toStdString()
                   << QString::fromUtf8(second.readAllStandardError()).toStdString();
        if (second.state() != QProcess::Running)
            return ::testing::AssertionFailure() << "the second start ended (status " << second.exitCode()
                                                 << ") without showing its file: "
                                                 << QString::fromUtf8(second.readAllStandardError()).toStdString();
        return ::testing::AssertionSuccess();
    }

    FakeCentral central;
    QTemporaryDir dir;
    QProcess second;
};

} // namespace

TEST_F(StartDuringTheEnd, AStartWhileTheLinksStillEndRunsAsAnyStartAndOpensItsFile)
{
    ASSERT_TRUE(QFileInfo(program()).isExecutable()) << "no program at " << program().toStdString();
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
    const QString other = otherFile();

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
            startSecond(shownOn, QProcessEnvironment::systemEnvironment(), other);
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

    // Its window with the file shows, the start's own.
    EXPECT_TRUE(secondShowsItsFile(shownOn));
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
    // Answered after the start has waited longer than it waits for a program that says nothing.
    bool pastTheStartsBound;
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
    const bool past = GetParam().pastTheStartsBound;
    // Past the bound: the start gives a silent program 1 s, the question stays open 3 s, and the
    // program says every 100 ms that it holds the file.
    platform::SingleInstance::Timeouts holding;
    platform::SingleInstance::Timeouts starting;
    if (past) {
        holding.stillHeldMs = 100;
        starting.openedMs = 1000;
    }
    const int askedMs = past ? 3000 : 300;
    InstallQuitRequests();
    RunningProgram running(holding);
    ASSERT_TRUE(running.start({}));
    // Whether the start had ended when the file opened in the program.
    std::atomic<int> outcome = -1;
    bool startEndedBeforeOpened = false;
    QObject::connect(&running.instance(), &platform::SingleInstance::filesHandedOver,
                     [&] { startEndedBeforeOpened = outcome >= 0; });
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
    std::unique_ptr<QThread> later(QThread::create([&] {
        platform::SingleInstance start(runtime, key, starting);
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
        if (windowsWhileAsked < 0 && sinceReceived.elapsed() >= askedMs) {
            EXPECT_LT(outcome, 0) << "the start ended while the quit asked";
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
        EXPECT_FALSE(startEndedBeforeOpened) << "the start ended before its file was open";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HandedOverWhileTheQuitAsks,
                         ::testing::Values(AskingRow{"Cancel", platform::Dialogs::SaveChoice::Cancel, false},
                                           AskingRow{"Discard", platform::Dialogs::SaveChoice::Discard, false},
                                           AskingRow{"CancelPastTheStartsBound",
                                                     platform::Dialogs::SaveChoice::Cancel, true},
                                           AskingRow{"DiscardPastTheStartsBound",
                                                     platform::Dialogs::SaveChoice::Discard, true}),
                         [](const ::testing::TestParamInfo<AskingRow> &info) { return std::string(info.param.name); });

namespace {

// The folders the asking program below takes for its preferences and its socket, so that the
// start meets it there (each test program has folders of its own).
constexpr char kAskingConfigHome[] = "BRWD_TEST_ASKING_CONFIG_HOME";
constexpr char kAskingRuntimeDir[] = "BRWD_TEST_ASKING_RUNTIME_DIR";

class AskingProgram : public testsupport::DocumentWindowTest
{
protected:
    QTemporaryDir dir;
};

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

} // namespace

// The running program in a process of its own: a config file edited, the quit asks whether to
// save it, and nobody answers; it says when it asks and when a start's file has come. Run only by
// the test below, which kills it.
TEST_F(AskingProgram, DISABLED_AsksWhetherToSaveUntilItIsKilled)
{
    const QByteArray config = qgetenv(kAskingConfigHome);
    const QByteArray runtime = qgetenv(kAskingRuntimeDir);
    if (config.isEmpty() || runtime.isEmpty())
        GTEST_SKIP() << "run by AStartWhoseFileTheAskingProgramHeldWhenItWasKilledOpensIt";
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_RUNTIME_DIR", runtime);
    InstallQuitRequests();
    RunningProgram running;
    ASSERT_TRUE(running.start({}));
    openFixtureAs(dir, QStringLiteral("lokomotive.cs2"), QStringLiteral("lokomotive.cs2"));
    ASSERT_EQ(windows().size(), 1);
    windows().first()->MarkChanged(true);
    HeldQuestion questions;
    bool asking = false;
    bool received = false;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (!asking && questions.answer) {
            asking = true;
            say("asking-program: asking\n");
        }
        const QList<QLocalSocket *> peers = running.instance().findChildren<QLocalSocket *>();
        if (asking && !received
            && std::any_of(peers.begin(), peers.end(),
                           [](QLocalSocket *peer) { return peer->property("brwdReceived").toBool(); })) {
            received = true;
            say("asking-program: received\n");
        }
    });
    QTimer::singleShot(0, qApp, [&] {
        MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger();
        steps.start(5);
    });
    QTimer::singleShot(120000, qApp, [] { QCoreApplication::exit(99); });
    testsupport::runApplicationLoop();
}

TEST_F(StartDuringTheEnd, AStartWhoseFileTheAskingProgramHeldWhenItWasKilledOpensIt)
{
    // The running program asks whether to save an edited file; the program is started again with
    // another file, as a double-click on it does, and its file waits for the answer; then the
    // asking program is killed. The start, the real program shown on a display of its own,
    // becomes the running program and its window with the file opens.
    ASSERT_TRUE(QFileInfo(program()).isExecutable()) << "no program at " << program().toStdString();
    VirtualDisplay display;
    const QString shownOn = display.start();
    ASSERT_FALSE(shownOn.isEmpty()) << "Xvfb did not start: " << display.log().toStdString();

    const QString config = dir.filePath(QStringLiteral("config"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    for (const QString &folder : {config, runtime, temporary})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A user who has started the program before.
    QFile preferences(config + QStringLiteral("/BRWDPrefs.plist"));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                      "\t<key>NewsRead</key>\t<true/>\n</dict>\n</plist>\n");
    preferences.close();
    const QString other = otherFile();

    // The asking program; what it leaves when killed lies in this test's folder.
    QProcess asking;
    QProcessEnvironment askingEnvironment = QProcessEnvironment::systemEnvironment();
    askingEnvironment.insert(QString::fromLatin1(kAskingConfigHome), config);
    askingEnvironment.insert(QString::fromLatin1(kAskingRuntimeDir), runtime);
    askingEnvironment.insert(QStringLiteral("TMPDIR"), temporary);
    askingEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    asking.setProcessEnvironment(askingEnvironment);
    asking.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AskingProgram.DISABLED_AsksWhetherToSaveUntilItIsKilled"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    QByteArray said;
    const auto hasSaid = [&](const QByteArray &line) { return testsupport::hasSaid(asking, said, line, 60000); };
    ASSERT_TRUE(hasSaid("asking-program: asking\n"))
        << said.toStdString() << QString::fromUtf8(asking.readAllStandardError()).toStdString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    startSecond(shownOn, environment, other);
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(hasSaid("asking-program: received\n"))
        << said.toStdString() << QString::fromUtf8(second.readAllStandardError()).toStdString();
    EXPECT_EQ(second.state(), QProcess::Running) << "the start ended while its file waited";

    asking.kill();
    ASSERT_TRUE(asking.waitForFinished(10000));
    EXPECT_TRUE(secondShowsItsFile(shownOn)) << "after the asking program was killed";
}
