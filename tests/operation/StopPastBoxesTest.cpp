// Stop and Go of the status window and of a loco window while a box of the program is on the
// screen: the clicks go through the window system (where a modal box would swallow them) and
// their frames must reach the fake central at once. Every box the program raises is covered:
// a report (a failed download), a yes/cancel question and a save question of another window,
// the question about a document's unsaved edits, a question about no window and the open dialog
// while the status window is in front; and reports past those the screen keeps.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/TrafficLog.h"
#include "controls/SmallControls.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/Dialogs.h"
#include "platform/Ticks.h"
#include "platform/ui/WidgetDialogs.h"
#include "shell/IconPopupMenu.h"
#include "support/FakeHttpServer.h"
#include "support/RealBoxes.h"

#include "LocoLinkFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using testsupport::RealBoxes;

const QString kStop = QStringLiteral("00 00 03 00 05 00 00 00 00 00 00 00 00");
const QString kGo = QStringLiteral("00 00 03 00 05 00 00 00 00 01 00 00 00");

QDialog *visibleBox()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QDialog *>(top); box && box->isVisible())
            return box;
    return nullptr;
}

// A click as the user makes it: through the window of the button, so that a window blocked by
// a modal box does not get it.
void userClick(QToolButton *button)
{
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

struct Click
{
    const char *what;
    QToolButton *button;
    QString frame;
};

// What the clicks of one box gave: the milliseconds each frame took to reach the central (-1:
// it never came), the texts of the box, and the window the box was modal to.
struct BoxRun
{
    QList<qint64> took;
    QStringList boxTexts;
    QPointer<QWidget> heldWindow;
    bool boxCameUp = false;
};

class StopPastBoxes : public locotest::LocoLinkFixture
{
protected:
    void SetUp() override
    {
        LocoLinkFixture::SetUp();
        central.setEchoCommands(false);
        WindowCS2Specials::InstallReplyHook();
    }
    void TearDown() override
    {
        delete WindowCS2Specials::existing();
        delete loco.data();
        delete asker.data();
        LocoLinkFixture::TearDown();
    }

    // The status window and a loco window, both shown.
    WindowCS2Specials *openStopAndGoWindows()
    {
        EXPECT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"))));
        WindowCS2Specials *status = WindowCS2Specials::existing();
        LocoControlRecord record;
        record.uid = 0x4006;
        record.sid = 6;
        record.name = QStringLiteral("BR 86");
        loco = WindowControlLoco::ShowLoco(record);
        if (!status || !loco)
            return nullptr;
        loco->show();
        EXPECT_TRUE(central.waitUntil([&] { return loco->ButtonStop->isChecked() || loco->ButtonGo->isChecked(); }));
        return status;
    }

    // Runs `raise`, waits for its box, clicks each button in turn while the box is up and
    // times its frame at the central, then closes the box. What the user does is scripted from
    // timers: a box that runs a loop of its own until it is closed would otherwise hold the
    // test, too. Each click waits at most 2 s for its frame.
    BoxRun clickWhileABoxIsUp(const QList<Click> &clicks, const std::function<void()> &raise)
    {
        BoxRun run;
        run.took = QList<qint64>(clicks.size(), -1);
        qsizetype next = -1;
        qsizetype framesBefore = 0;
        QElapsedTimer clock;
        bool done = false;
        QTimer script;
        script.setInterval(2);
        QObject::connect(&script, &QTimer::timeout, [&] {
            if (done)
                return;
            if (next < 0) {
                if (QDialog *box = visibleBox()) {
                    run.boxCameUp = true;
                    if (auto *m = qobject_cast<QMessageBox *>(box))
                        run.boxTexts << m->text();
                    else if (auto *q = qobject_cast<WindowYesNoCancel *>(box))
                        run.boxTexts << q->StaticText1->text();
                    if (box->windowModality() != Qt::NonModal && box->parentWidget())
                        run.heldWindow = box->parentWidget()->window();
                    next = 0;
                    clock.invalidate();
                }
                return;
            }
            if (next < clicks.size() && !clock.isValid()) {
                framesBefore = central.frames().size();
                clock.start();
                userClick(clicks.at(next).button);
                return;
            }
            if (next < clicks.size()) {
                const QList<testsupport::RecordedFrame> frames = central.frames();
                bool arrived = false;
                for (qsizetype i = framesBefore; i < frames.size(); ++i)
                    arrived = arrived || testsupport::hex(frames.at(i).bytes) == clicks.at(next).frame;
                if (arrived)
                    run.took[next] = clock.elapsed();
                if (arrived || clock.elapsed() > 2000) {
                    ++next;
                    clock.invalidate();
                }
                return;
            }
            done = true;
            while (QDialog *box = visibleBox())
                box->close();
        });
        script.start();
        raise();
        EXPECT_TRUE(central.waitUntil([&] { return done; }, 20000));
        script.stop();
        EXPECT_TRUE(central.waitUntil([] { return visibleBox() == nullptr; }));
        return run;
    }

    static void expectServed(const QList<Click> &clicks, const BoxRun &run)
    {
        EXPECT_TRUE(run.boxCameUp) << "no box came up";
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            EXPECT_GE(run.took.at(i), 0) << clicks.at(i).what << ": nothing reached the central";
            EXPECT_LT(run.took.at(i), 100) << clicks.at(i).what;
        }
    }

    QPointer<WindowControlLoco> loco;
    QPointer<QWidget> asker;
};

} // namespace

TEST_F(StopPastBoxes, StopAndGoReachTheCentralWhileABoxIsOnScreen)
{
    App &app = App::get();
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    app.pCentralHttpPort = http.port(); // it has no config file at all

    WindowCS2Specials *status = openStopAndGoWindows();
    ASSERT_TRUE(status && loco);
    // Another window that asks the questions: they are modal to it alone.
    asker = new QWidget(nullptr, Qt::Window);
    asker->resize(200, 100);
    asker->show();
    asker->activateWindow();

    const QList<Click> clicks = {
        {"Stop of the status window", status->ButtonStop, kStop},
        {"Go of the loco window", loco->ButtonGo, kGo},
        {"Stop of the loco window", loco->ButtonStop, kStop},
    };
    const struct Case
    {
        const char *name;
        std::function<void()> raise;
    } cases[] = {
        {"a failed download",
         [] {
             MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("DownloadFileSubMenuItem"), 1));
         }},
        {"a yes/cancel question",
         [this] {
             QTimer::singleShot(0, qApp, [this] {
                 platform::dialogs().yesCancel(QStringLiteral("Replace?"), QStringLiteral("Replace"),
                                               QStringLiteral("Cancel"), asker.data(), nullptr);
             });
         }},
        {"a save question",
         [this] {
             QTimer::singleShot(0, qApp, [this] {
                 platform::dialogs().saveDiscardCancel(QStringLiteral("Save the changes?"), QStringLiteral("Save"),
                                                       QStringLiteral("Discard"), QStringLiteral("Cancel"),
                                                       asker.data(), nullptr);
             });
         }},
    };

    RealBoxes boxes(&dialogs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (asker) {
            asker->activateWindow();
            QApplication::processEvents();
        }
        const BoxRun run = clickWhileABoxIsUp(clicks, c.raise);
        expectServed(clicks, run);
        if (std::string(c.name) == "a failed download") {
            EXPECT_EQ(run.boxTexts, QStringList{"The download of /config/lokomotive.cs2 failed:\n"
                                                "the central has no such file"});
        }
    }
}

// The window in front is the status window, whose menus the user works with: a question about
// a document holds that document's window alone, and one about no window (a command of the
// program, content that arrived) holds none, so Stop and Go of the status window and of the
// loco window are served while it is up.
TEST_F(StopPastBoxes, AQuestionHoldsOnlyTheWindowItIsAboutNeverTheOneInFront)
{
    App &app = App::get();
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    app.pCentralHttpPort = http.port();
    http.setFixture(QStringLiteral("/config/lokomotive.cs2"), QStringLiteral("lokomotive.cs2"));

    WindowMetaInfos::installWindowFactory();
    WindowCS2Specials *status = openStopAndGoWindows();
    ASSERT_TRUE(status && loco);
    RealBoxes boxes(&dialogs);
    QAction *download = MenuBar1::get().item(QStringLiteral("DownloadFileSubMenuItem"), 1);
    const auto documentWindows = [] {
        QList<WindowMetaInfos *> shown;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<WindowMetaInfos *>(top); w && w->isVisible())
                shown << w;
        return shown;
    };
    // The loco list the user downloaded and has edited since.
    ASSERT_TRUE(MenuBarModel::dispatch(download));
    ASSERT_TRUE(central.waitUntil([&] { return documentWindows().size() == 1; }));
    QPointer<WindowMetaInfos> document = documentWindows().first();
    document->MarkChanged(true);

    const QList<Click> clicks = {
        {"Stop of the status window", status->ButtonStop, kStop},
        {"Go of the status window", status->ButtonGo, kGo},
        {"Stop of the loco window", loco->ButtonStop, kStop},
        {"Go of the loco window", loco->ButtonGo, kGo},
    };
    const auto statusInFront = [&] {
        status->raise();
        status->activateWindow();
        ASSERT_TRUE(central.waitUntil([&] { return QApplication::activeWindow() == status; }));
    };

    {
        SCOPED_TRACE("the download again: keep the edits or replace them?");
        statusInFront();
        const BoxRun run = clickWhileABoxIsUp(clicks, [&] { MenuBarModel::dispatch(download); });
        expectServed(clicks, run);
        EXPECT_EQ(run.boxTexts,
                  QStringList{u"New data for \"/config/lokomotive.cs2\" has arrived, but its window has unsaved "
                              "changes.\nReplace the changes, or show the data in a new window?"_s});
        EXPECT_EQ(run.heldWindow, document.data());
        // Closed without an answer: the edits are kept, the data shows in a window of its own.
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->thisChanged());
        EXPECT_TRUE(central.waitUntil([&] { return documentWindows().size() == 2; }));
    }
    {
        SCOPED_TRACE("a question about no window");
        statusInFront();
        const BoxRun run = clickWhileABoxIsUp(clicks, [] {
            QTimer::singleShot(0, qApp, [] {
                platform::dialogs().yesCancel(QStringLiteral("Replace?"), QStringLiteral("Replace"),
                                              QStringLiteral("Cancel"), nullptr, nullptr);
            });
        });
        expectServed(clicks, run);
        EXPECT_EQ(run.heldWindow, nullptr);
    }
    {
        SCOPED_TRACE("File > Open from the status window's menu");
        statusInFront();
        const BoxRun run = clickWhileABoxIsUp(clicks, [] {
            QTimer::singleShot(0, qApp, [] { MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger(); });
        });
        expectServed(clicks, run);
        EXPECT_EQ(run.heldWindow, nullptr);
    }
    for (MetaInfosWindow *w : DocumentWindows::get().windows())
        delete dynamic_cast<WindowMetaInfos *>(w);
    DocumentWindows::get().resetForTests();
}

TEST_F(StopPastBoxes, AReportReturnsAtOnceAndTheSameReportShowsOnce)
{
    RealBoxes boxes(&dialogs);
    // A box that waited for its OK would be closed by this watch after a while; none may wait.
    bool waited = false;
    QTimer watch;
    watch.setInterval(1000);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        waited = true;
        if (QDialog *box = visibleBox())
            box->close();
    });
    watch.start();
    const QString text = QStringLiteral("The download of /config/lokomotive.cs2 failed:\nno answer in time");
    platform::dialogs().message(text);
    platform::dialogs().message(text);
    platform::dialogs().message(QStringLiteral("Something else"));
    watch.stop();
    EXPECT_FALSE(waited);
    QStringList shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *m = qobject_cast<QMessageBox *>(top); m && m->isVisible()) {
            shown << m->text();
            EXPECT_EQ(m->windowModality(), Qt::NonModal);
        }
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Something else", text}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A failure that keeps coming does not bury the windows: at most eight reports at a time.
    for (int i = 0; i < 20; ++i)
        platform::dialogs().message(QStringLiteral("Failure %1").arg(i));
    int open = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMessageBox *>(top); m && m->isVisible())
            ++open;
    EXPECT_EQ(open, 8);
}

// Eleven downloads fail while the user reads nothing: eight reports stay on the screen, and
// the others are not lost but written to the traffic log, in the user's language.
TEST_F(StopPastBoxes, ReportsPastTheEighthOpenOneGoToTheTrafficLog)
{
    App &app = App::get();
    app.SetLanguage(2);
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    app.pCentralHttpPort = http.port(); // it has no config file at all
    const QStringList files = {"lokomotive.cs2",  "magnetartikel.cs2",  "adapter6021.cs2", "automatik.cs2",
                               "connect6021.cs2", "cs1.cs2",            "fahrstrassen.cs2", "geraete.cs2",
                               "gleisbild.cs2",   "mobilstationen.cs2", "pendelzug.cs2"};
    QStringList expected;
    for (const QString &file : files)
        expected << u"Das Herunterladen von /config/"_s + file + u" ist fehlgeschlagen:\ndie Zentrale hat keine solche Datei"_s;
    const QString lead = u"Meldung nicht angezeigt, 8 Meldungen sind schon offen: "_s;

    const auto shownReports = [] {
        QStringList shown;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMessageBox *>(top); m && m->isVisible())
                shown << m->text();
        return shown;
    };
    // The report part of each log row past its time stamp ("hh:mm:ss - ").
    const auto loggedReports = [&] {
        QStringList logged;
        for (const QString &line : app.trafficLog().lines())
            if (const qsizetype at = line.indexOf(lead); at >= 0)
                logged << line.mid(at + lead.size());
        return logged;
    };
    {
        ProgramWidgetServices services;
        for (int item = 1; item <= int(files.size()); ++item)
            ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("DownloadFileSubMenuItem"), item)));
        EXPECT_TRUE(central.waitUntil([&] { return shownReports().size() + loggedReports().size() >= files.size(); }));
        QStringList shown = shownReports();
        QStringList logged = loggedReports();
        EXPECT_EQ(shown.size(), 8);
        EXPECT_EQ(logged.size(), 3);
        // A logged report is one row; every report is said once, on the screen or in the log.
        QStringList said = shown;
        for (const QString &row : std::as_const(logged))
            said << QString(row).replace(u"fehlgeschlagen: die"_s, u"fehlgeschlagen:\ndie"_s);
        said.sort();
        expected.sort();
        EXPECT_EQ(said, expected);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMessageBox *>(top))
                m->close();
    }
    platform::setDialogs(&dialogs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StopPastBoxes, TheLastReportOfAQuitIsReadBeforeTheProgramEnds)
{
    RealBoxes boxes(&dialogs);
    // The user reads the report and clicks OK a little later, from the event loop.
    bool closedByUser = false;
    int looks = 0;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (++looks == 10) {
            if (QDialog *box = visibleBox()) {
                closedByUser = true;
                box->close();
            }
        }
    });
    user.start();
    platform::dialogs().message(QStringLiteral("Preferences file cannot be created."));
    EXPECT_EQ(looks, 0); // the report itself did not wait
    ASSERT_TRUE(visibleBox());
    platform::dialogs().waitForMessages();
    user.stop();
    EXPECT_TRUE(closedByUser);
    EXPECT_EQ(visibleBox(), nullptr);
    // With nothing on screen it returns at once.
    looks = 0;
    user.start();
    platform::dialogs().waitForMessages();
    user.stop();
    EXPECT_EQ(looks, 0);
}
