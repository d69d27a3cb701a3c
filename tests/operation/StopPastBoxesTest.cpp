// Stop and Go of the status window and of a loco window while a box of the program is on the
// screen: the clicks go through the window system (where a modal box would swallow them) and
// their frames must reach the fake central at once. Every box the program raises is covered:
// a report (a failed download), a yes/cancel question and a save question of another window.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/WindowYesNoCancel.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/Dialogs.h"
#include "platform/Ticks.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/FakeHttpServer.h"

#include "LocoLinkFixture.h"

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

namespace {

const QString kStop = QStringLiteral("00 00 03 00 05 00 00 00 00 00 00 00 00");
const QString kGo = QStringLiteral("00 00 03 00 05 00 00 00 00 01 00 00 00");

// The program's real boxes for the lifetime of the object, then the test's recorder again.
class RealBoxes
{
public:
    explicit RealBoxes(platform::Dialogs *after) : pAfter(after) { platform::setDialogs(&pWidgets); }
    ~RealBoxes()
    {
        platform::setDialogs(pAfter);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(top))
                top->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    platform::WidgetDialogs pWidgets{WindowYesNoCancel::Ask};
    platform::Dialogs *pAfter;
};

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

    QPointer<WindowControlLoco> loco;
    QPointer<QWidget> asker;
};

struct Click
{
    const char *what;
    QToolButton *button;
    QString frame;
};

} // namespace

TEST_F(StopPastBoxes, StopAndGoReachTheCentralWhileABoxIsOnScreen)
{
    App &app = App::get();
    testsupport::FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    app.pCentralHttpPort = http.port(); // it has no config file at all

    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"))));
    WindowCS2Specials *status = WindowCS2Specials::existing();
    ASSERT_TRUE(status);
    LocoControlRecord record;
    record.uid = 0x4006;
    record.sid = 6;
    record.name = QStringLiteral("BR 86");
    loco = WindowControlLoco::ShowLoco(record);
    ASSERT_TRUE(loco);
    loco->show();
    ASSERT_TRUE(central.waitUntil([&] { return loco->ButtonStop->isChecked() || loco->ButtonGo->isChecked(); }));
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
         [] {
             QTimer::singleShot(0, qApp, [] {
                 platform::dialogs().yesCancel(QStringLiteral("Replace?"), QStringLiteral("Replace"),
                                               QStringLiteral("Cancel"));
             });
         }},
        {"a save question",
         [] {
             QTimer::singleShot(0, qApp, [] {
                 platform::dialogs().saveDiscardCancel(QStringLiteral("Save the changes?"), QStringLiteral("Save"),
                                                       QStringLiteral("Discard"), QStringLiteral("Cancel"));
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
        // What the user does is scripted from timers: a box that runs a loop of its own until it
        // is closed would otherwise hold the test, too. Each click waits at most 2 s for its
        // frame; then the box is closed.
        QList<qint64> took(clicks.size(), -1);
        QStringList boxTexts;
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
                    if (auto *m = qobject_cast<QMessageBox *>(box))
                        boxTexts << m->text();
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
                    took[next] = clock.elapsed();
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
        c.raise();
        EXPECT_TRUE(central.waitUntil([&] { return done; }, 20000));
        script.stop();
        EXPECT_EQ(next, clicks.size()) << "no box came up";
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            EXPECT_GE(took.at(i), 0) << clicks.at(i).what << ": nothing reached the central";
            EXPECT_LT(took.at(i), 100) << clicks.at(i).what;
        }
        if (std::string(c.name) == "a failed download") {
            EXPECT_EQ(boxTexts, QStringList{"The download of /config/lokomotive.cs2 failed:\n"
                                            "the central has no such file"});
        }
        ASSERT_TRUE(central.waitUntil([] { return visibleBox() == nullptr; }));
    }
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
