// Quitting as the user does it, with the event loop running and the windows that only hide on
// close in view: the loop must end, after the unsaved-document questions, with every window's
// settings in the preferences file.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "shell/WindowMain.h"
#include "can/ReplySinks.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/ApplicationLoop.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"
#include "tools/ui/WindowEthernetProtocol.h"
#include "tools/ui/WindowHelp.h"
#include "tools/ui/WindowStopWatch.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int kLoopEndedByWatchdog = 99;
constexpr int kStillRunning = 7;

class Quit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        closeWindows();
        QFile::remove(App::get().gmPreferencesFileNativePath());
        App &app = App::resetForTests();
        app.gNewsRead = true;
        app.gWindowUDPSetupOnStart = true;
        app.Event_Open();
    }
    void TearDown() override
    {
        closeWindows();
        App::resetForTests();
    }

    static void closeWindows()
    {
        delete WindowMain::existing();
        delete WindowUDPSetup::existing();
        delete WindowHelp::existing();
        delete WindowEthernetProtocol::existing();
        delete WindowStopWatch::existing();
        for (MetaInfosWindow *window : DocumentWindows::get().windows())
            delete dynamic_cast<QObject *>(window);
        DocumentWindows::get().resetForTests();
    }

    // The log, the setup window and the stopwatch open from their menu items; the stopwatch
    // gets a distance and a scale typed in.
    static void openWindows()
    {
        MenuBar1 &bar = MenuBar1::get();
        bar.item(QStringLiteral("CommunicateProtocolMenuItem"))->trigger();
        bar.item(QStringLiteral("CommunicateSetupMenuitem"))->trigger();
        bar.item(QStringLiteral("ExtrasStoppuhr"))->trigger();
        WindowStopWatch *watch = WindowStopWatch::existing();
        ASSERT_TRUE(watch);
        watch->EditFieldDistance->setText(QStringLiteral("1234"));
        watch->EditFieldScale->setText(QStringLiteral("87"));
        ASSERT_TRUE(WindowEthernetProtocol::existing()->isVisible());
        ASSERT_TRUE(WindowUDPSetup::existing()->isVisible());
        ASSERT_TRUE(watch->isVisible());
    }

    // Runs the real event loop with `request` as its first event; the loop's exit code, or the
    // watchdog's when the request leaves the program running.
    static int runLoop(const std::function<void()> &request)
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kLoopEndedByWatchdog); });
        QTimer::singleShot(0, request);
        // Also passes the requests that take several steps through the loop.
        QTimer::singleShot(0, [&watchdog] { watchdog.start(20000); });
        return testsupport::runApplicationLoop();
    }

    static QByteArray preferencesFile()
    {
        QFile f(App::get().gmPreferencesFileNativePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::RecordingDialogs dialogs;
};

} // namespace

TEST_F(Quit, EveryWayOfQuittingEndsTheLoopWithTheWindowsSettingsStored)
{
    const struct
    {
        const char *way;
        std::function<void()> request;
    } cases[] = {
        {"File > Quit", [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); }},
        {"Ctrl+Q in the start window",
         [] {
             QWidget *main = WindowMain::existing();
             QApplication::setActiveWindow(main);
             QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
         }},
        {"closing the start window", [] { WindowMain::existing()->close(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        SetUp();
        openWindows();
        QPointer<WindowStopWatch> watch = WindowStopWatch::existing();

        EXPECT_EQ(runLoop(c.request), 0) << "the program went on running";
        EXPECT_TRUE(App::get().gAppIsQuitting());
        EXPECT_FALSE(WindowEthernetProtocol::existing()->isVisible());
        EXPECT_FALSE(WindowUDPSetup::existing()->isVisible());
        EXPECT_FALSE(watch && watch->isVisible());

        // The stopwatch stored its fields before the file was written.
        const QByteArray file = preferencesFile();
        EXPECT_TRUE(file.contains("<key>StopwatchWindowDistance</key>")) << file.constData();
        App &next = App::resetForTests();
        next.ReadPreferencesFileAsPList();
        EXPECT_EQ(next.gStoppuhrFensterDistance, 1234);
        EXPECT_EQ(next.gStoppuhrFensterScale, 87);
        TearDown();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

TEST_F(Quit, AStopwatchHiddenByFileCloseKeepsWhatWasTypedIntoIt)
{
    openWindows();
    WindowStopWatch *watch = WindowStopWatch::existing();
    QApplication::setActiveWindow(watch);
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose"))));
    ASSERT_TRUE(watch->isHidden());

    EXPECT_EQ(runLoop([] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); }), 0);
    App &next = App::resetForTests();
    next.ReadPreferencesFileAsPList();
    EXPECT_EQ(next.gStoppuhrFensterDistance, 1234);
    EXPECT_EQ(next.gStoppuhrFensterScale, 87);
}

// The loop of an ended program may end by Qt's own request (its last window closed) before the
// program's own request to end it, handed on until the links have ended, has run. What the test
// does after the loop, with the same application object or with the next test's, runs its loops
// to their own end: the late request would end every loop from then on at once.
TEST_F(Quit, LoopsRunAfterTheEndedProgramsLoopRunToTheirOwnEnd)
{
    for (const bool nextProgram : {false, true}) {
        SCOPED_TRACE(nextProgram ? "the next test's program" : "the same program");
        SetUp();
        EXPECT_EQ(runLoop([] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); }), 0);
        if (nextProgram)
            App::resetForTests();
        QApplication::processEvents();
        for (int turn = 0; turn < 2; ++turn) {
            SCOPED_TRACE(turn);
            QEventLoop loop;
            QTimer::singleShot(20, &loop, [&loop] { loop.exit(kStillRunning); });
            EXPECT_EQ(loop.exec(), kStillRunning);
        }
        TearDown();
    }
}

TEST_F(Quit, UnsavedDocumentsAreAskedAboutFirstAndCancelKeepsTheProgramRunning)
{
    using Choice = platform::Dialogs::SaveChoice;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("magnetartikel.cs2"));
    ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("magnetartikel.cs2")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    App::get().OpenFile(path);
    ASSERT_EQ(DocumentWindows::get().windows().size(), 1);
    auto *document = dynamic_cast<WindowMetaInfos *>(DocumentWindows::get().windows().first());
    ASSERT_TRUE(document);
    document->MarkChanged(true);
    openWindows();

    // Cancel: nothing closes, nothing is written, the loop goes on (and takes the next event).
    dialogs.saveChoice = Choice::Cancel;
    const auto quit = [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); };
    // Once the question is answered and its work done, the loop still takes the next event. The
    // look stops before it asks for the end: a second end asked for would wait in the queue and
    // end the next loop at once.
    QTimer answered;
    QObject::connect(&answered, &QTimer::timeout, [this, &answered] {
        if (dialogs.questions.size() == 1 && platform::handedOnWaiting() == 0) {
            answered.stop();
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(kStillRunning); }, Qt::QueuedConnection);
        }
    });
    EXPECT_EQ(runLoop([quit, &answered] {
                  quit();
                  answered.start(5);
              }),
              kStillRunning);
    answered.stop();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_FALSE(App::get().gAppIsQuitting());
    EXPECT_TRUE(WindowStopWatch::existing() && WindowStopWatch::existing()->isVisible());
    EXPECT_TRUE(WindowUDPSetup::existing()->isVisible());
    EXPECT_TRUE(preferencesFile().isEmpty());

    // Discard: the program ends.
    dialogs.saveChoice = Choice::Discard;
    EXPECT_EQ(runLoop(quit), 0);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(preferencesFile().contains("<key>StopwatchWindowDistance</key>"));
}

namespace {

// The program's own end, run in a child process of this test program: the windows stay as the
// user left them, the loop ends through File > Quit, and the process then ends as the program
// does (the QApplication goes, then whatever lives until exit). Run only by the test below.
class QuitInChild : public Quit
{
protected:
    void TearDown() override {}
};

} // namespace

TEST_F(QuitInChild, DISABLED_TheProgramQuitsFromItsMenu)
{
    openWindows();
    ReplyRoutes::get().AddPingResult(0x53383801, 0x0040); // a row in the setup window's ping list
    EXPECT_EQ(runLoop([] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); }), 0);
}

TEST(QuitProcess, TheProgramEndsWithoutAQtWarning)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=QuitInChild.DISABLED_TheProgramQuitsFromItsMenu"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child process did not end";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test."))) << out.toStdString();
    // What Qt printed, less the offscreen platform's notices of what a desktop would do.
    QStringList printed = QString::fromUtf8(child.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    printed.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("This plugin does not support")); });
    EXPECT_TRUE(printed.isEmpty()) << printed.join(u'\n').toStdString();
}
