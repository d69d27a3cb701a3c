// The stopwatch window driven offscreen: the menu command, its stored settings (restored with
// their fall-backs and stored by the close box), File > Close, runs by button on a clock the
// test moves, the list's menus and zoom, the texts per language, the resize rule, commits of
// the trigger fields and S88 events from the fake central starting and stopping the watch.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "controls/ListBoxExt.h"
#include "controls/SmallControls.h"
#include "operation/KeyboardKeys.h"
#include "operation/ui/WindowKeyboard.h"
#include "support/CanFrames.h"
#include "support/CaptionFit.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "tools/StopWatch.h"
#include "tools/ui/WindowStopWatch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "support/MenuEntries.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testsupport;

namespace {

class StopWatchWindow : public ::testing::Test
{
protected:
    qint64 now = 5000;

    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
        KeyboardKeys::stopWatchWindow = nullptr;
    }
    void TearDown() override
    {
        delete WindowStopWatch::existing();
        KeyboardKeys::stopWatchWindow = nullptr;
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // The window as the menu command shows it, on the test's clock.
    WindowStopWatch *open()
    {
        QAction *command = MenuBar1::get().item(QStringLiteral("ExtrasStoppuhr"));
        EXPECT_TRUE(command && MenuBarModel::dispatch(command));
        WindowStopWatch *w = WindowStopWatch::existing();
        if (w) {
            w->watch().ticks = [this] { return now; };
            w->watch().timeOfDay = [] { return QTime(7, 5, 9); };
        }
        return w;
    }

    static QStringList row(const WindowStopWatch *w, int r)
    {
        const ListBoxExt *list = w->ListboxElapsedTimes;
        return {list->Cell(r, 0), list->Cell(r, 1), list->Cell(r, 2)};
    }
    static QStringList entries(const QMenu &menu) { return testsupport::menuEntries(menu); }
    static void key(QWidget *field, int k, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
    }
    static void leave(QWidget *field)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(field, &e);
    }
};

} // namespace

TEST_F(StopWatchWindow, TheMenuCommandShowsOneWindowRestoredFromTheDefaults)
{
    App &app = App::get();
    QAction *command = MenuBar1::get().item(QStringLiteral("ExtrasStoppuhr"));
    ASSERT_TRUE(command);
    MenuBar1::get().Event_EnableMenuItems();
    EXPECT_TRUE(command->isEnabled());

    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(580, 40));
    EXPECT_EQ(w->centralWidget()->size(), QSize(400, 360));
    EXPECT_EQ(w->ListboxElapsedTimes->font().pointSizeF(), 10.0);
    EXPECT_EQ(w->EditFieldDistance->text(), QString());
    EXPECT_EQ(w->PopupMenuDistance->currentText(), QStringLiteral("[mm]"));
    EXPECT_EQ(w->EditFieldScale->text(), QStringLiteral("87"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w->PopupMenuSensorStartStop[i]->currentText(), QStringLiteral("ON"));
        EXPECT_EQ(w->EditFieldSensorStartStop[i]->text(), QString());
        EXPECT_EQ(w->EditFieldGeraetekennerStartStop[i]->text(), QString());
        EXPECT_EQ(w->GetSensorAddr(i), 0);
        EXPECT_EQ(w->GetGeraetekennerID(i), 0);
    }
    EXPECT_EQ(w->StaticTextZeit->text(), QStringLiteral("0:00:00.000"));
    EXPECT_FALSE(w->TimerStoppUhr->isActive());

    // A second command brings the same window.
    EXPECT_TRUE(MenuBarModel::dispatch(command));
    EXPECT_EQ(WindowStopWatch::existing(), w);
    EXPECT_EQ(app.gStoppuhrFensterX0, 580) << "nothing stored by showing";
}

TEST_F(StopWatchWindow, StoredValuesOutsideTheirRangesFallBack)
{
    App &app = App::get();
    app.gStoppuhrFensterDistance = 0;
    app.gStoppuhrFensterScale = -3;
    app.gStoppuhrFensterUnit = 3;
    app.gStoppuhrFensterStartSenseMode = 2;
    app.gStoppuhrFensterStopSenseMode = 1;
    app.gStoppuhrFensterStartSensor = -1;
    app.gStoppuhrFensterStopSensor = 20;
    app.gStoppuhrFensterStartGeraetekenner = 0;
    app.gStoppuhrFensterStopGeraetekenner = 5;
    WindowStopWatch *w = WindowStopWatch::instance();
    EXPECT_FALSE(w->isVisible()) << "the accessor does not show it";
    EXPECT_EQ(w->EditFieldDistance->text(), QString());
    EXPECT_EQ(w->EditFieldScale->text(), QStringLiteral("87"));
    EXPECT_EQ(w->PopupMenuDistance->currentIndex(), 0);
    EXPECT_EQ(w->PopupMenuSensorStartStop[0]->currentIndex(), 0);
    EXPECT_EQ(w->PopupMenuSensorStartStop[1]->currentIndex(), 1);
    EXPECT_EQ(w->GetSensorAddr(0), -1);
    EXPECT_EQ(w->GetSensorAddr(1), 20);
    EXPECT_EQ(w->GetGeraetekennerID(0), 0);
    EXPECT_EQ(w->GetGeraetekennerID(1), 5);
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->text(), QString());
    EXPECT_EQ(w->EditFieldSensorStartStop[1]->text(), QStringLiteral("20"));
    EXPECT_EQ(w->EditFieldGeraetekennerStartStop[0]->text(), QString());
    EXPECT_EQ(w->EditFieldGeraetekennerStartStop[1]->text(), QStringLiteral("5"));
}

TEST_F(StopWatchWindow, TheCloseBoxStoresTheSettingsThatTheNextWindowRestores)
{
    App &app = App::get();
    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    w->move(120, 90);
    w->EditFieldDistance->setText(QStringLiteral("1500mm"));
    w->PopupMenuDistance->setCurrentIndex(2);
    w->EditFieldScale->setText(QString());
    w->EditFieldSensorStartStop[0]->setText(QStringLiteral("12.9"));
    w->EditFieldSensorStartStop[1]->setText(QStringLiteral("abc"));
    w->EditFieldGeraetekennerStartStop[0]->setText(QStringLiteral("-4"));
    w->EditFieldGeraetekennerStartStop[1]->setText(QString());
    w->PopupMenuSensorStartStop[1]->setCurrentIndex(1);
    QMenu menu;
    w->ListboxElapsedTimes_ConstructContextualMenu(&menu);
    EXPECT_TRUE(w->UnifiedCMMAction(menu.actions().at(0)->text(), w->ListboxElapsedTimes)); // zoom in
    w->PushButtonStart->click();

    QPointer<WindowStopWatch> old(w);
    ASSERT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old) << "the close box destroys the window";
    EXPECT_EQ(app.gStoppuhrFensterX0, 120);
    EXPECT_EQ(app.gStoppuhrFensterY0, 90);
    EXPECT_EQ(app.gStoppuhrFensterWidth, 400);
    EXPECT_EQ(app.gStoppuhrFensterHeight, 360);
    EXPECT_EQ(app.gStoppuhrFensterTextSize, 11);
    EXPECT_EQ(app.gStoppuhrFensterDistance, 1500);
    EXPECT_EQ(app.gStoppuhrFensterUnit, 2);
    EXPECT_EQ(app.gStoppuhrFensterScale, 0);
    EXPECT_EQ(app.gStoppuhrFensterStartSensor, 12);
    EXPECT_EQ(app.gStoppuhrFensterStopSensor, -1);
    EXPECT_EQ(app.gStoppuhrFensterStartGeraetekenner, -1);
    EXPECT_EQ(app.gStoppuhrFensterStopGeraetekenner, 0);
    EXPECT_EQ(app.gStoppuhrFensterStartSenseMode, 0);
    EXPECT_EQ(app.gStoppuhrFensterStopSenseMode, 1);

    // The next window: the stored values, an empty list, the display at its start, not running.
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pos(), QPoint(120, 90));
    EXPECT_EQ(w->ListboxElapsedTimes->font().pointSizeF(), 11.0);
    EXPECT_EQ(w->EditFieldDistance->text(), QStringLiteral("1500"));
    EXPECT_EQ(w->PopupMenuDistance->currentIndex(), 2);
    EXPECT_EQ(w->EditFieldScale->text(), QStringLiteral("87"));
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(w->GetGeraetekennerID(0), -1);
    EXPECT_EQ(w->ListboxElapsedTimes->RowCount(), 0);
    EXPECT_EQ(w->StaticTextZeit->text(), QStringLiteral("0:00:00.000"));
    EXPECT_FALSE(w->TimerStoppUhr->isActive());
}

TEST_F(StopWatchWindow, ButtonsTimeRunsAndFileCloseOnlyHidesTheWindow)
{
    App &app = App::get();
    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    w->EditFieldDistance->setText(QStringLiteral("1000"));

    w->PushButtonStart->click();
    EXPECT_TRUE(w->TimerStoppUhr->isActive());
    EXPECT_EQ(w->TimerStoppUhr->interval(), 500);
    EXPECT_EQ(row(w, 0), (QStringList{"07:05:09", "", ""}));
    now += 3900;
    w->TimerStoppUhr_Action();
    EXPECT_EQ(w->StaticTextZeit->text(), QStringLiteral("0:01:02.400"));

    // File > Close hides; the run goes on and nothing is stored.
    app.gStoppuhrFensterDistance = 7;
    QAction *close = MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose"));
    ASSERT_TRUE(MenuBarModel::dispatch(close));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(app.gStoppuhrFensterDistance, 7);
    EXPECT_TRUE(w->TimerStoppUhr->isActive());
    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());

    now -= 3600; // 300 ticks after the start
    w->PushButtonStop->click();
    EXPECT_FALSE(w->TimerStoppUhr->isActive());
    EXPECT_EQ(row(w, 0), (QStringList{"07:05:09", "0:00:04.800", "65 km/h"}));
    EXPECT_EQ(w->StaticTextZeit->text(), QStringLiteral("0:00:04.800"));
}

TEST_F(StopWatchWindow, TheListsMenusFollowItsRowsAndSelection)
{
    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    App::get().SetLanguage(0);
    ListBoxExt *list = w->ListboxElapsedTimes;
    MenuBarCommunicateWindows &bar = MenuBarCommunicateWindows::get();
    const auto enabled = [&bar](const char *name) { return bar.item(QString::fromLatin1(name))->isEnabled(); };

    QMenu empty;
    ASSERT_TRUE(w->ListboxElapsedTimes_ConstructContextualMenu(&empty));
    EXPECT_EQ(entries(empty), (QStringList{"Zoom in", "Zoom out"}));
    bar.Event_EnableMenuItems();
    EXPECT_TRUE(enabled("FileClose"));
    EXPECT_FALSE(enabled("EditSelectAll"));
    EXPECT_FALSE(enabled("EditCopy"));

    w->PushButtonStart->click();
    now += 63;
    w->PushButtonStop->click();
    QMenu rows;
    w->ListboxElapsedTimes_ConstructContextualMenu(&rows);
    // Select All follows the language switch in this window's bar too.
    EXPECT_EQ(entries(rows), (QStringList{"Select all", "-", "Zoom in", "Zoom out"}));
    bar.Event_EnableMenuItems();
    EXPECT_TRUE(enabled("EditSelectAll"));
    EXPECT_FALSE(enabled("EditCut"));

    list->SetListIndex(0);
    QMenu selected;
    w->ListboxElapsedTimes_ConstructContextualMenu(&selected);
    EXPECT_EQ(entries(selected), (QStringList{"&Ausschneiden", "&Kopieren", "&Löschen", "Select all",
                                              "-", "Zoom in", "Zoom out"}));
    bar.Event_EnableMenuItems();
    for (const char *name : {"EditCut", "EditCopy", "EditClear", "EditSelectAll"})
        EXPECT_TRUE(enabled(name)) << name;

    // Copy puts the three cells joined by tabs on the clipboard; Clear leaves the clipboard.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(w->ListboxElapsedTimes_ContextualMenuAction(selected.actions().at(1)));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("07:05:09\t0:00:01.008\t"));
    EXPECT_TRUE(MenuBarModel::dispatch(bar.item(QStringLiteral("EditClear"))));
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("07:05:09\t0:00:01.008\t"));
    EXPECT_FALSE(w->ListboxElapsedTimes_ContextualMenuAction(selected.actions().at(4))) << "the separator";
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("Zoom"), list));

    // Zoom steps of exactly 1, with a floor of 1.
    for (int i = 0; i < 10; ++i)
        w->UnifiedCMMAction(QStringLiteral("Zoom in"), list);
    EXPECT_EQ(list->font().pointSizeF(), 20.0);
    for (int i = 0; i < 25; ++i)
        w->UnifiedCMMAction(QStringLiteral("Zoom out"), list);
    EXPECT_EQ(list->font().pointSizeF(), 1.0);
}

TEST_F(StopWatchWindow, TextsFollowTheLanguageAndItsSwitch)
{
    App &app = App::get();
    app.SetLanguage(0);
    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    w->AdjustToLanguage();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stopwatch"));
    EXPECT_EQ(w->StaticTextManuell->text(), QStringLiteral("Manually start stopwatch:"));
    EXPECT_EQ(w->StaticTextOderSensor->text(), QStringLiteral("... or triggering by sensors:"));
    EXPECT_EQ(w->StaticTextDistance->text(), QStringLiteral("Distance:"));
    EXPECT_EQ(w->StaticTextScale->text(), QStringLiteral("Scale:"));
    EXPECT_EQ(w->StaticTextGeraetekenner->text(), QStringLiteral("Device-ID:"));
    EXPECT_EQ(w->StaticTextSensorkennung->text(), QStringLiteral("Sensor no.:"));
    EXPECT_EQ(w->PushButtonStart->text(), QStringLiteral("Start"));
    EXPECT_EQ(w->PushButtonStop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(w->ListboxElapsedTimes->Heading(0), QStringLiteral("Start"));
    EXPECT_EQ(w->ListboxElapsedTimes->Heading(1), QStringLiteral("Elapsed time"));
    EXPECT_EQ(w->ListboxElapsedTimes->Heading(2), QStringLiteral("Speed"));
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->toolTip(), QStringLiteral("triggering sensor for: Start"));
    EXPECT_EQ(w->EditFieldSensorStartStop[1]->toolTip(), QStringLiteral("triggering sensor for: Stop"));
    EXPECT_EQ(w->EditFieldGeraetekennerStartStop[0]->toolTip(), QString());

    // The switch re-captions the open window at once and leaves its values alone.
    w->EditFieldSensorStartStop[0]->setText(QStringLiteral("12"));
    app.SetLanguage(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stoppuhr"));
    EXPECT_EQ(w->StaticTextScale->text(), QStringLiteral("Massstab:"));
    EXPECT_EQ(w->ListboxElapsedTimes->Heading(1), QStringLiteral("Verstrichene Zeit"));
    EXPECT_EQ(w->EditFieldSensorStartStop[0]->text(), QStringLiteral("12"));
    app.SetLanguage(10);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stopwatch"));
    app.SetLanguage(11);
    EXPECT_NE(w->PushButtonStart->text(), QStringLiteral("Start"));
    EXPECT_EQ(w->windowTitle() + QStringLiteral("..."),
              MenuBar1::get().item(QStringLiteral("ExtrasStoppuhr"))->text());
}

TEST_F(StopWatchWindow, EveryCaptionFitsAtTheDefaultSizeInEveryLanguage)
{
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        App::get().SetLanguage(language);
        WindowStopWatch *w = open();
        ASSERT_TRUE(w);
        QApplication::processEvents();
        QWidget *content = w->centralWidget();
        ASSERT_EQ(content->width(), 400); // the size the window opens with
        const QStringList problems = captionProblems(content);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        const QStringList overlapping = overlaps(content);
        EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(u'\n').toStdString();
        const QStringList headings = headingProblems(content);
        EXPECT_TRUE(headings.isEmpty()) << headings.join(u'\n').toStdString();
    }
}

TEST_F(StopWatchWindow, EveryCellOfTheListIsShownWholeInEveryLanguage)
{
    // A run started and stopped by the buttons, with a speed: its start time, the time it took
    // and the speed stand whole in their columns at the size the window opens with.
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        App::get().SetLanguage(language);
        WindowStopWatch *w = open();
        ASSERT_TRUE(w);
        w->watch().timeOfDay = [] { return QTime(4, 22, 58); };
        w->EditFieldDistance->setText(QStringLiteral("1000"));
        w->PushButtonStart->click();
        now += 300;
        w->PushButtonStop->click();
        QApplication::processEvents();
        ASSERT_EQ(w->centralWidget()->width(), 400);
        ASSERT_EQ(row(w, 0), (QStringList{"04:22:58", "0:00:04.800", "65 km/h"}));
        QStringList problems = cellProblems(w->ListboxElapsedTimes);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        problems = headingProblems(w->centralWidget());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
}

TEST_F(StopWatchWindow, TheResizeRuleMovesTheColumnsAndSizesTheList)
{
    WindowStopWatch *w = WindowStopWatch::instance();
    const struct
    {
        int width, height;
        int start, stop, timeSize, listWidth, listHeight;
    } cases[] = {
        {400, 400, 172, 301, 54, 360, 75},   {800, 600, 172, 301, 107, 760, 275},
        {399, 400, 171, 300, 54, 359, 75},   {300, 360, 72, 201, 41, 260, 35},
        {400, 326, 172, 301, 54, 360, 1},    {400, 325, 172, 301, 54, 360, 0},
        {64, 64, -164, -35, 9, 24, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        w->centralWidget()->resize(c.width, c.height);
        w->AdjustControlsToWindowSize();
        EXPECT_EQ(w->PushButtonStart->x(), c.start);
        EXPECT_EQ(w->PushButtonStop->x(), c.stop);
        EXPECT_EQ(w->EditFieldSensorStartStop[0]->x(), c.start - 35);
        EXPECT_EQ(w->EditFieldGeraetekennerStartStop[1]->x(), c.stop - 35);
        EXPECT_EQ(w->PopupMenuSensorStartStop[0]->x(), c.start + 20);
        EXPECT_EQ(w->PopupMenuSensorStartStop[1]->x(), c.stop + 20);
        EXPECT_EQ(w->StaticTextZeit->width(), c.width);
        // The size grows with the width, in pixels, as far as the label holds the time.
        EXPECT_LE(w->StaticTextZeit->font().pixelSize(), c.timeSize);
        EXPECT_GE(w->StaticTextZeit->font().pixelSize(), std::min(c.timeSize, 80) * 4 / 5);
        EXPECT_EQ(w->ListboxElapsedTimes->size(), QSize(c.listWidth, c.listHeight));
        EXPECT_EQ(w->ListboxElapsedTimes->pos(), QPoint(20, 315));
        EXPECT_EQ(w->EditFieldDistance->pos(), QPoint(124, 256));
    }

    // A user's resize of the shown window runs the rule through the resize event.
    ProgramWindow::bringToFront(w);
    QApplication::processEvents();
    const int menuHeight = w->height() - w->centralWidget()->height();
    w->resize(800, menuHeight + 600);
    QApplication::processEvents();
    EXPECT_EQ(w->centralWidget()->width(), 800);
    EXPECT_EQ(w->ListboxElapsedTimes->width(), 760);
}

TEST_F(StopWatchWindow, TheTimeFitsItsLabelAtEveryWidth)
{
    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    QApplication::processEvents();
    const int menuHeight = w->height() - w->centralWidget()->height();
    for (const int width : {64, 65, 100, 150, 200, 284, 300, 399, 400, 401, 500, 640, 800, 1200, 1920, 4000}) {
        SCOPED_TRACE(width);
        w->resize(width, menuHeight + 400);
        QApplication::processEvents();
        ASSERT_EQ(w->centralWidget()->width(), width);
        const QLabel *label = w->StaticTextZeit;
        const QFontMetrics metrics(label->font());
        for (const QString &time : {QStringLiteral("0:00:00.000"), label->text()}) {
            const QRect needed = metrics.boundingRect(label->contentsRect(), int(label->alignment()), time);
            EXPECT_TRUE(label->contentsRect().contains(needed))
                << time.toStdString() << " needs " << needed.width() << "x" << needed.height() << " in "
                << label->width() << "x" << label->height();
        }
        EXPECT_GE(label->font().pixelSize(), 6) << "still readable";
    }
}

TEST_F(StopWatchWindow, ReturnOrLeavingATriggerFieldCommitsIt)
{
    WindowStopWatch *w = WindowStopWatch::instance();
    QLineEdit *contact = w->EditFieldSensorStartStop[1];
    QLineEdit *device = w->EditFieldGeraetekennerStartStop[0];

    contact->setText(QStringLiteral("7"));
    key(contact, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(w->GetSensorAddr(1), 0) << "any other key commits nothing";
    EXPECT_EQ(contact->text(), QStringLiteral("7a"));
    contact->setText(QStringLiteral("7"));
    key(contact, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(w->GetSensorAddr(1), 7);
    for (const char *text : {"0", "", "abc"}) {
        contact->setText(QString::fromLatin1(text));
        leave(contact);
        EXPECT_EQ(w->GetSensorAddr(1), -1) << text;
    }

    const struct
    {
        const char *text;
        qint64 id;
    } devices[] = {{"", 0}, {"-1", -1}, {"9.7", 9}, {"abc", 0}};
    for (const auto &d : devices) {
        device->setText(QString::fromLatin1(d.text));
        leave(device);
        EXPECT_EQ(w->GetGeraetekennerID(0), d.id) << d.text;
    }
}

namespace {

// Sensor lists fed by S88 events from the fake central over UDP.
class StopWatchSensorEvents : public StopWatchWindow
{
protected:
    FakeCentral central;
    std::vector<QPointer<QObject>> lists;

    void SetUp() override
    {
        StopWatchWindow::SetUp();
        WindowKeyboard::InstallSensorListCreation();
        WindowStopWatch::InstallSensorHook();
        ReplyRoutes::get().createSensorListWindow = [this, create = ReplyRoutes::get().createSensorListWindow](qint64 id) {
            QObject *window = create(id);
            lists.emplace_back(window);
            return window;
        };
        ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
    }
    void TearDown() override
    {
        for (const QPointer<QObject> &l : lists)
            delete l.data();
        StopWatchWindow::TearDown();
    }
    bool report(int device, int contact, bool occupied)
    {
        return central.inject(makeFrame(cmd::S88Event, true, 0x4711,
                                        be16(device) + be16(contact) + QByteArray(1, char(!occupied))
                                            + QByteArray(1, char(occupied)) + be16(100)));
    }
};

} // namespace

TEST_F(StopWatchSensorEvents, ASensorEventOpensTheWatchHiddenAndTheTriggersTimeTheRun)
{
    App &app = App::get();
    app.gStoppuhrFensterStartGeraetekenner = 5;
    app.gStoppuhrFensterStartSensor = 12;
    app.gStoppuhrFensterStopGeraetekenner = 5;
    app.gStoppuhrFensterStopSensor = 20;
    app.gStoppuhrFensterDistance = 1000;
    ASSERT_FALSE(WindowStopWatch::existing());

    ASSERT_TRUE(report(5, 12, true));
    ASSERT_TRUE(central.waitUntil([] { return WindowStopWatch::existing() != nullptr; }));
    WindowStopWatch *w = WindowStopWatch::existing();
    ASSERT_TRUE(central.waitUntil([w] { return w->watch().IsRunning(); }));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->TimerStoppUhr->isActive());
    EXPECT_EQ(w->ListboxElapsedTimes->RowCount(), 1);
    const qint64 started = w->watch().myStartingTick;
    w->watch().ticks = [started] { return started + 300; };

    // The start contact freed, and the stop contact of another device: nothing.
    ASSERT_TRUE(report(5, 12, false));
    ASSERT_TRUE(report(6, 20, true));
    // The stop contact of device 5 stops the run.
    ASSERT_TRUE(report(5, 20, true));
    ASSERT_TRUE(central.waitUntil([w] { return !w->watch().IsRunning(); }));
    EXPECT_EQ(row(w, 0).mid(1), (QStringList{"0:00:04.800", "65 km/h"}));
    EXPECT_EQ(w->ListboxElapsedTimes->RowCount(), 1);

    // The start contact again starts a new run; once more while running ends it and starts anew.
    ASSERT_TRUE(report(5, 12, true));
    ASSERT_TRUE(central.waitUntil([w] { return w->ListboxElapsedTimes->RowCount() == 2; }));
    ASSERT_TRUE(report(5, 12, true));
    ASSERT_TRUE(central.waitUntil([w] { return w->ListboxElapsedTimes->RowCount() == 3; }));
    EXPECT_TRUE(w->watch().IsRunning());
    EXPECT_EQ(row(w, 1).at(1), QStringLiteral("0:00:00.000"));

    // The menu command then shows that same window.
    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StopWatchSensorEvents, WithoutAStopSensorTheStartContactAlternates)
{
    App &app = App::get();
    app.gStoppuhrFensterStartGeraetekenner = 0;
    app.gStoppuhrFensterStartSensor = 3;
    app.gStoppuhrFensterStopSensor = -1;
    WindowStopWatch *w = open();
    ASSERT_TRUE(w);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(report(0, 3, true));
        const bool running = k % 2 == 0;
        ASSERT_TRUE(central.waitUntil([w, running] { return w->watch().IsRunning() == running; })) << k;
        now += 60;
    }
    EXPECT_EQ(w->ListboxElapsedTimes->RowCount(), 2);
    EXPECT_EQ(row(w, 0).at(1), QStringLiteral("0:00:00.960"));
}
