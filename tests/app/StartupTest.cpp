/*
 * Runs the program's start, its end and its preferences window inside one test process and checks
 * the windows, menus and settings that result. The tests share the App object, the preferences
 * file and windows that are reached through static existing() calls, so the fixture clears these
 * around each test. Stored settings travel one way: a test sets fields on App, writes the
 * preferences file, replaces App with resetForTests() and lets the new object read the file, in
 * Event_Open() or by a direct call. References and pointers to the old App must not be used after
 * such a reset, which is why the tests take a new reference each time.
 */
#include "app/App.h"
#include "app/SerialPortList.h"
#include "app/ui/MenuBar1.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "documents/DocumentWindows.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowControlLoco.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/ApplicationLoop.h"
#include "support/CaptionFit.h"
#include "support/RecordingDialogs.h"
#include "tools/ui/WindowHelp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Every test starts with no windows, no preferences file and a fresh application object.
class Startup : public ::testing::Test
{
protected:
    // The order matters: the file path is asked of the App object still in place, and that object
    // is replaced last. The new one therefore starts when the old windows and the old preferences
    // file are already gone, and it begins with its defaults.
    void SetUp() override
    {
        closeWindows();
        QFile::remove(App::get().gmPreferencesFileNativePath());
        App::resetForTests();
    }
    void TearDown() override { closeWindows(); }

    // Runs before and after each test, and also between the cases of tests that start the program
    // several times. A window that was never opened gives a null pointer from existing(), which
    // delete ignores, so no check is needed here.
    static void closeWindows()
    {
        delete WindowMain::existing();
        delete WindowUDPSetup::existing();
        delete WindowHelp::existing();
        delete WindowPreferences::existing();
        // MetaInfosWindow is not deleted through its own type: the cast goes across to the QObject
        // part of the same window, whose virtual destructor destroys the whole object. The list
        // itself is reset only after the windows are deleted.
        for (MetaInfosWindow *window : DocumentWindows::get().windows())
            delete dynamic_cast<QObject *>(window);
        DocumentWindows::get().resetForTests();
    }

    // Lives as long as the test. Tests that expect a quiet start check at their end that its
    // message list is still empty.
    testsupport::RecordingDialogs dialogs;
};

// Creates a file with just a section heading, enough for the tests that open it. QFile closes it
// on return, so the text is on disk when the caller gets the path. The path is good only while dir
// lives, because QTemporaryDir deletes its content when destroyed.
QString file(const QTemporaryDir &dir, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[lokomotive]\n");
    return path;
}

} // namespace

TEST_F(Startup, FirstStartWithoutPreferences)
{
    App &app = App::get();
    app.Event_Open();

    // With no preferences file the language falls back to 2, German, so the menu titles checked
    // below are the German ones.
    EXPECT_EQ(app.gLanguage, 2);
    EXPECT_TRUE(MenuBar1::get().item(QStringLiteral("HelpLanguageGerman"))->isChecked());
    EXPECT_FALSE(MenuBar1::get().item(QStringLiteral("HelpLanguageEnglish"))->isChecked());
    EXPECT_EQ(MenuBar1::get().menu(QStringLiteral("FileMenu"))->title(), QStringLiteral("Ablage"));
    EXPECT_EQ(MenuBar1::get().item(QStringLiteral("HelpLanguageFrench"))->text(), QStringLiteral("Francais"));
    EXPECT_FALSE(MenuBar1::get().item(QStringLiteral("ControlLocoItem"))->isVisible());

    WindowMain *main = WindowMain::existing();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(app.gWindowMainIsVisible);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Bramwinde"));
    EXPECT_EQ(main->StaticTextVersion->text(), QStringLiteral("v0.22a7   -   2026-06-05"));
    EXPECT_TRUE(WindowUDPSetup::existing()->isVisible());
    // Both signs of a connection must be missing: a bound UDP port and an address handed to the
    // TCP link. The two are joined in one expression, so either of them alone fails the check.
    EXPECT_FALSE(app.gBroadcastOutDevice->CheckPort() || !app.gEthernetDevice->pAddress.isEmpty())
        << "nothing is connected";
    // The empty list still answers for entry 0, with an empty path as its tag and the word for
    // "empty" as its caption.
    EXPECT_TRUE(app.recentFiles.tag(0).isEmpty());
    EXPECT_EQ(app.recentFiles.caption(0), QStringLiteral("leer"));
    ASSERT_TRUE(WindowHelp::existing());
    EXPECT_TRUE(WindowHelp::existing()->isVisible());
    EXPECT_EQ(WindowHelp::existing()->TabPanelHelp->currentIndex(), WindowHelp::kNewsPage);
    EXPECT_TRUE(app.gBroadcastOutDevice && app.gBroadcastInDevice && app.gEthernetDevice && app.gSerialDevice);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // By the time Event_Close() returns, the news flag must be in the preferences file: the App
    // object that follows is new and can learn of it only by reading that file.
    app.Event_Close();
    EXPECT_TRUE(app.gAppIsQuitting());
    App &next = App::resetForTests();
    next.ReadPreferencesFileAsPList();
    EXPECT_TRUE(next.gNewsRead) << "the news opens by itself only once";
}

// The start window is painted before the setup and news windows are made: the user sees it at
// once. The rest of the start follows within the same start, in its order.
TEST_F(Startup, TheStartWindowIsPaintedBeforeTheOtherWindowsAreMade)
{
    // Installed on the application object, this filter sees the events of the other objects before
    // they handle them. At the first paint of the start window it notes whether one of the two
    // later windows exists. othersThen begins as true, so a start that never paints fails both
    // checks instead of passing the second by default.
    struct FirstPaint : QObject
    {
        bool painted = false;
        bool othersThen = true;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (!painted && event->type() == QEvent::Paint && watched == WindowMain::existing()) {
                painted = true;
                othersThen = WindowUDPSetup::existing() || WindowHelp::existing();
            }
            // False lets the event go on to its receiver; true would swallow it, and the start
            // window would not be painted.
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    App::get().Event_Open();
    qApp->removeEventFilter(&watch);
    // The test runs no event loop of its own between the start and this line, so the paint has to
    // happen inside Event_Open().
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.othersThen);
    ASSERT_TRUE(WindowUDPSetup::existing() && WindowHelp::existing());
    EXPECT_TRUE(WindowUDPSetup::existing()->isVisible());
    EXPECT_TRUE(WindowHelp::existing()->isVisible());
}

// Each case is a full start from a stored device number. Devices 13 and 0 must not list the serial
// ports at all, device 9 must list them exactly once. The icon tables must still be empty after
// the start in all three cases.
TEST_F(Startup, ANetworkCentralStartsWithoutSerialPortsAndIconTables)
{
    // A serial port stored from earlier use, the setup window shown at start, the news shown.
    const struct {
        const char *name;
        qint64 device;
        int enumerations;
    } cases[] = {
        {"network central", 13, 0},
        {"other network central", 0, 0},
        // The serial link and the setup window's port pop-up share one enumeration.
        {"serial interface", 9, 1},
    };
    for (const auto &c : cases) {
        closeWindows();
        App &stored = App::resetForTests();
        stored.gDevice = c.device;
        // No real port is opened: the name is nowhere and no index is stored.
        stored.gComPort = -1;
        stored.gComPortName = QStringLiteral("ttyBrwdNoSuchPort");
        ASSERT_TRUE(stored.WritePreferencesFileAsPList());
        App &app = App::resetForTests();
        // The counter runs on through the whole process, so only the difference counts. It is read
        // after the settings are stored, which keeps work done by the storing App object out of
        // the result.
        const int before = SerialPortList::enumerations();
        app.Event_Open();
        QApplication::processEvents();
        ASSERT_TRUE(WindowMain::existing() && WindowMain::existing()->isVisible()) << c.name;
        ASSERT_TRUE(WindowUDPSetup::existing()->isVisible()) << c.name;
        ASSERT_TRUE(WindowHelp::existing()) << c.name;
        EXPECT_EQ(SerialPortList::enumerations() - before, c.enumerations) << c.name;
        EXPECT_FALSE(app.gFuncIconName.isFilled() || app.gFuncIconGraphics.isFilled()
                     || app.gFuncIconInactive.isFilled() || app.gFuncIconActive.isFilled()
                     || app.gMagnetIconMini.isFilled())
            << c.name;
    }
    // The last case leaves its settings on disk; without this they would still be there for a
    // program that reads the same file later.
    QFile::remove(App::get().gmPreferencesFileNativePath());
}

// The connection is tried for device 13 with the start-up option on, an address given and the port
// of the chosen protocol not 0. Each case expecting no connection breaks one of these conditions
// and leaves the others fulfilled, so a failure points to the condition that was missed.
TEST_F(Startup, ConnectsAtStartOnlyWhenEverythingIsStored)
{
    const struct {
        const char *name;
        qint64 device, protocol, tryToStartup;
        const char *address;
        // Both ports are stored, but only the one belonging to the protocol decides. "TCP port 0"
        // has protocol 0, UDP port 15731 and TCP port 0 and must not connect; "UDP port 0" is the
        // same the other way round with protocol 1.
        qint64 udpPort, tcpPort, card;
        bool pressed;
    } cases[] = {
        {"UDP", 13, 1, 1, "127.0.0.1", 15731, 15731, 0, true},
        {"TCP", 13, 0, 1, "localhost", 15731, 15731, 0, true},
        // Connect is disabled without a card chosen; the start-up press runs all the same.
        {"UDP, no card chosen", 13, 1, 1, "127.0.0.1", 15731, 15731, -1, true},
        {"serial kind", 9, 1, 1, "127.0.0.1", 15731, 15731, 0, false},
        {"UDP without address", 13, 1, 1, "", 15731, 15731, 0, false},
        {"TCP port 0", 13, 0, 1, "cs2", 15731, 0, 0, false},
        {"UDP port 0", 13, 1, 1, "cs2", 0, 15731, 0, false},
        {"no protocol", 13, -1, 1, "cs2", 15731, 15731, 0, false},
        {"not asked to", 13, 1, 0, "cs2", 15731, 15731, 0, false},
    };
    for (const auto &c : cases) {
        closeWindows();
        App &app = App::resetForTests();
        app.gDevice = c.device;
        app.gEthernetProtocol = c.protocol;
        app.gEthernetTryToStartup = c.tryToStartup;
        app.gEthernetAddr = QString::fromLatin1(c.address);
        app.gBroadcastPortOut = c.udpPort;
        app.gEthernetPort = c.tcpPort;
        app.gEthernetCard = c.card;
        // Keeps the news window closed, which the last check of the loop relies on.
        app.gNewsRead = true;
        ASSERT_TRUE(app.WritePreferencesFileAsPList());
        App &started = App::resetForTests();
        // The setup window opens from the stored settings, as it does at a real start.
        started.ReadPreferencesFileAsPList();
        WindowUDPSetup::instance();
        started.Event_Open();
        // A press binds the UDP link or hands the address to the TCP link.
        const bool pressed = started.gBroadcastOutDevice->CheckPort() || !started.gEthernetDevice->pAddress.isEmpty();
        EXPECT_EQ(pressed, c.pressed) << c.name;
        EXPECT_FALSE(WindowHelp::existing()) << c.name;
    }
    // Read once after the loop, so it covers the nine starts together: neither a refused nor an
    // attempted connection may show a message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Every value stored here is one that the start must show somewhere: language, hidden setup
// window, window size and the number of files to reopen. The window and menu checks further down
// then read the result from a new App object.
TEST_F(Startup, StoredSettingsShapeTheStart)
{
    QTemporaryDir dir;
    App &app = App::get();
    app.gLanguage = 0;
    app.gWindowUDPSetupOnStart = false;
    app.gWindowMainWidth = 600;
    app.gWindowMainHeight = 400;
    app.gStartupLoadLastRecent = 2;
    app.gNewsRead = true;
    // Three files are remembered but gStartupLoadLastRecent is 2, so C.cs2 must stay closed.
    for (const char *name : {"A.cs2", "B.cs2", "C.cs2"})
        app.RecentFileMenuAdd(file(dir, name), false);
    ASSERT_TRUE(app.WritePreferencesFileAsPList());

    App &started = App::resetForTests();
    started.Event_Open();
    QStringList shown;
    for (MetaInfosWindow *window : DocumentWindows::get().windows())
        shown << window->thisFileName();
    EXPECT_EQ(started.gLanguage, 0);
    EXPECT_TRUE(MenuBar1::get().item(QStringLiteral("HelpLanguageEnglish"))->isChecked());
    EXPECT_EQ(MenuBar1::get().menu(QStringLiteral("FileMenu"))->title(), QStringLiteral("File"));
    EXPECT_FALSE(WindowUDPSetup::existing()->isVisible());
    EXPECT_EQ(shown, (QStringList{"A.cs2", "B.cs2"}));
    // Reopening a file moves it to the top of the list. A.cs2 is opened first and B.cs2 after it,
    // so B ends on top, A second, and C, which was not opened, last.
    EXPECT_EQ(started.recentFiles.caption(0), QStringLiteral("B.cs2"));
    EXPECT_EQ(started.recentFiles.caption(1), QStringLiteral("A.cs2"));
    EXPECT_EQ(started.recentFiles.caption(2), QStringLiteral("C.cs2"));
    EXPECT_EQ(WindowMain::existing()->contentSize(), QSize(600, 400));
}

TEST_F(Startup, StartWindowCentresItsControlsAndQuitsWithItsSize)
{
    App &app = App::get();
    app.gNewsRead = true;
    // As the program's start connects it, for this test only: a later test's loop that ends
    // must not write the preferences.
    QObject thisTest;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &thisTest, [] { App::get().Event_Close(); });
    app.Event_Open();
    WindowMain *main = WindowMain::existing();

    // Each number is the left edge that centres a control: half of the width left over, rounded
    // down. An icon 62 wide stands at (284 - 62) / 2 = 111 and at 285 still at 111, while a text
    // 167 wide moves from 58 to 59. At 700 the icon stands at 319. The odd width 285 is there to
    // catch a different rounding.
    const struct { int width, icon, japanese, backup, notice; } cases[] = {
        {284, 111, 58, 0, 38}, {285, 111, 59, 0, 39}, {700, 319, 266, 208, 246},
    };
    for (const auto &c : cases) {
        // The content widget is resized directly, without the window around it. Its controls must
        // have moved and App must hold the new width as soon as resize() returns, since no events
        // are processed in between.
        main->centralWidget()->resize(c.width, 200);
        EXPECT_EQ(main->CanvasIcon->x(), c.icon) << c.width;
        EXPECT_EQ(main->CanvasJapaneseText->x(), c.japanese) << c.width;
        EXPECT_EQ(main->StaticTextBackupFiles->x(), c.backup) << c.width;
        EXPECT_EQ(main->StaticTextCopyrightNotice->x(), c.notice) << c.width;
        EXPECT_EQ(main->StaticTextVersion->x(), c.notice) << c.width;
        EXPECT_EQ(app.gWindowMainWidth, c.width);
    }

    main->resize(500, 300);
    // Taken after the resize and before the close, because the content size, not the size passed
    // to resize(), is what the preferences file must hold.
    const QSize content = main->contentSize();
    // The close is queued to run once the loop is running. When the loop ends, aboutToQuit calls
    // Event_Close(), which sets the quitting flag and leaves the size in the file. Closing the
    // window before the loop runs would not test this path.
    QTimer::singleShot(0, main, &QWidget::close);
    testsupport::runApplicationLoop();
    EXPECT_TRUE(app.gAppIsQuitting());
    App &next = App::resetForTests();
    next.ReadPreferencesFileAsPList();
    EXPECT_EQ(next.gWindowMainWidth, content.width());
    EXPECT_EQ(next.gWindowMainHeight, content.height());
}

TEST_F(Startup, TheStartWindowIsAsWideAsItsMenuBarInEveryLanguage)
{
    App &app = App::get();
    app.gNewsRead = true;
    app.Event_Open();
    WindowMain *main = WindowMain::existing();
    ASSERT_TRUE(main);
    // The list ends with 2 again, so a language already checked is reached a second time, now
    // coming from 11. This catches a width that fits only on the first switch.
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 2}) {
        SCOPED_TRACE(code);
        app.SetLanguage(code);
        // Lets the layout work that the language switch has posted take place; the positions read
        // below would otherwise be the old ones.
        QApplication::processEvents();
        QMenuBar *bar = main->menuBar();
        // No menu hides behind the overflow arrow: each one lies inside the bar.
        const auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        // The button is looked up by the name Qt gives it. If no such button is found this check
        // passes, and the geometry check below carries the test alone.
        EXPECT_FALSE(more && more->isVisible()) << "overflow arrow shown";
        for (QAction *menu : bar->actions()) {
            const QRect place = bar->actionGeometry(menu);
            // Needed before the width check: an empty QRect has its right edge at -1 and would
            // pass as lying inside the bar.
            EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
            EXPECT_LE(place.right(), bar->width()) << menu->text().toStdString();
        }
        // The content stays centred in the wider window.
        const int content = main->contentSize().width();
        EXPECT_EQ(main->CanvasIcon->x(), (content - main->CanvasIcon->width()) / 2);
    }
}

TEST_F(Startup, TheStartWindowShowsItsNoticesWholeInEveryLanguage)
{
    App &app = App::get();
    app.gNewsRead = true;
    app.Event_Open();
    WindowMain *main = WindowMain::existing();
    ASSERT_TRUE(main);
    // The copyright notice is two lines: the author with the years, and the distribution notice.
    const QStringList lines = main->StaticTextCopyrightNotice->text().split(u'\n');
    // An assertion, not an expectation, because at(1) below would be out of range on a single
    // line.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("2008-2026")));
    EXPECT_FALSE(lines.at(1).isEmpty());
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(code);
        app.SetLanguage(code);
        main->show();
        QApplication::processEvents();
        // Measured after show() and processEvents(), when the widgets have their final sizes for
        // this language.
        const QStringList problems = testsupport::captionProblems(main->centralWidget());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // Each line of the notice stands on a line of its own, none wrapped or cut.
        const QLabel *notice = main->StaticTextCopyrightNotice;
        const QFontMetrics metrics(notice->font());
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), notice->contentsRect().width()) << line.toStdString();
        // The space between lines is needed once for two lines, but lineSpacing() counts it for
        // each, so one leading is given back. With a font height of 14 and a leading of 2, two
        // lines need 14 + 2 + 14 = 30, and the check 32 <= height + 2 asks for just that.
        EXPECT_LE(2 * metrics.lineSpacing(), notice->contentsRect().height() + metrics.leading());
        EXPECT_TRUE(main->centralWidget()->rect().contains(notice->geometry()));
    }
}

TEST_F(Startup, RecentFilesMenuFollowsTheList)
{
    QTemporaryDir dir;
    App &app = App::get();
    app.RecentFileMenuClearAll();
    MenuBar1 &bar = MenuBar1::get();
    // Carries the state of the recent list into the menu. The test therefore calls it after
    // changing the list and before reading the menu entries.
    bar.Event_EnableMenuItems();
    ASSERT_TRUE(bar.item(QStringLiteral("FileOpenRecentFileItem"), 0));
    // An empty list still has its first entry in the menu, disabled, so the submenu is never
    // without a row.
    EXPECT_FALSE(bar.item(QStringLiteral("FileOpenRecentFileItem"), 0)->isEnabled());

    const QString a = file(dir, "a&b.cs2");
    const QString b = file(dir, "second.cs2");
    app.OpenFile(a);
    app.OpenFile(b);
    bar.Event_EnableMenuItems();
    QAction *top = bar.item(QStringLiteral("FileOpenRecentFileItem"), 0);
    EXPECT_EQ(top->text(), QStringLiteral("second.cs2"));
    // Qt takes a single & in a menu text as the mark of a shortcut letter and hides it. Doubled,
    // it is shown as one, so "a&b.cs2" must reach the menu as "a&&b.cs2". The list itself keeps
    // the plain path, as the check after the trigger shows.
    EXPECT_EQ(bar.item(QStringLiteral("FileOpenRecentFileItem"), 1)->text(), QStringLiteral("a&&b.cs2"));
    EXPECT_TRUE(top->isEnabled());

    // Choosing an entry reopens it and moves it to the top.
    bar.item(QStringLiteral("FileOpenRecentFileItem"), 1)->trigger();
    EXPECT_EQ(app.recentFiles.tag(0), a);

    bar.item(QStringLiteral("FileOpenRecentFileClear"))->trigger();
    bar.Event_EnableMenuItems();
    // After clearing, the second entry is hidden, while the first stays as the disabled row seen
    // at the beginning.
    EXPECT_FALSE(bar.item(QStringLiteral("FileOpenRecentFileItem"), 1)->isVisible());
    EXPECT_FALSE(bar.item(QStringLiteral("FileOpenRecentFileItem"), 0)->isEnabled());
}

TEST_F(Startup, PreferencesWindowShowsAndChangesItsSettings)
{
    App &app = App::get();
    app.gLanguage = 0;
    app.SetLanguage(0);
    app._PreferencesMenuItem_Action();
    WindowPreferences *w = WindowPreferences::existing();
    ASSERT_TRUE(w);
    w->AdjustControlsToLanguage();
    EXPECT_EQ(w->PopupMenuRememberRecent->currentText(), QStringLiteral("15"));
    // The reopen pop-up offers 0 up to the remembered count, so 15 remembered files give 16 rows.
    EXPECT_EQ(w->PopupMenuLoadRecent->count(), 16);
    EXPECT_EQ(w->PopupMenuLoadRecent->currentText(), QStringLiteral("0"));
    // The rows begin at 1 s, so a row number is one less than its seconds: the default of 2 s is
    // row 1, and row 4 chosen below stores 5.
    EXPECT_EQ(w->PopupMenuFuelActualPollrate->currentText(), QStringLiteral("2 s"));
    EXPECT_TRUE(w->CheckBoxWindowUDPOnStart->isChecked());
    EXPECT_TRUE(w->CheckBoxListHeadingDefaults->isChecked());
    EXPECT_FALSE(w->CheckBoxListHeadingExtDefaults->isChecked());
    EXPECT_FALSE(w->CheckBoxSyntaxIgnoreSensorEvents->isChecked());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BRWD Preferences"));
    EXPECT_EQ(w->CheckBoxWindowUDPOnStart->text(), QStringLiteral("Open the window 'Interface setup' on program launch"));
    EXPECT_EQ(w->CheckBoxListHeadingDefaults->text(),
              QStringLiteral("Open the window 'lokomotive.cs2' with common known default captions"));
    // Broken into lines where the box is too narrow for it.
    EXPECT_EQ(w->CheckBoxListHeadingExtDefaults->text().remove(u'\n'),
              QStringLiteral("Open the window 'lokomotive.cs2' with all known default captions (+ prg/reg)"));
    EXPECT_EQ(w->StaticTextFuelActualPollrate->text(), QStringLiteral("Current fuel - Polling rate:"));
    EXPECT_EQ(w->StaticTextZlibPath->text(),
              "Expected path to the zlib-library: " + app.gZLIBexpectedPath + "\nfound: Version "
                  + app.gZLIBversionFound);

    // A click turns the box over: the first was checked and becomes false, the second was
    // unchecked and becomes true. App must have both values at once, without the window being
    // closed.
    w->CheckBoxWindowUDPOnStart->click();
    w->CheckBoxSyntaxIgnoreSensorEvents->click();
    EXPECT_FALSE(app.gWindowUDPSetupOnStart);
    EXPECT_TRUE(app.gSyntaxCS2IgnoreSensorEvents);
    w->PopupMenuFuelActualPollrate->setCurrentIndex(4);
    EXPECT_EQ(app.gSyntaxTimerLookingForCS2FuelActual, 5);

    w->PopupMenuLoadRecent->setCurrentIndex(5);
    EXPECT_EQ(app.gStartupLoadLastRecent, 5);
    // Rebuilds the reopen pop-up with the rows 0 to 3. The 5 chosen before has no row any more, so
    // nothing is selected, yet the setting must stay 5: filling the pop-up may not write the
    // missing selection back to App.
    w->PopupMenuRememberRecent->setCurrentIndex(3);
    EXPECT_EQ(app.gMenuSizeRecentFiles, 3);
    EXPECT_EQ(w->PopupMenuLoadRecent->count(), 4);
    EXPECT_EQ(w->PopupMenuLoadRecent->currentIndex(), -1);
    EXPECT_EQ(app.gStartupLoadLastRecent, 5) << "lowering the count leaves the reopen count";
    // With nothing remembered, only the row "0" is left.
    w->PopupMenuRememberRecent->setCurrentIndex(0);
    EXPECT_EQ(w->PopupMenuLoadRecent->count(), 1);

    // The language switch re-captions the open window.
    app.SetLanguage(2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("BRWD Einstellungen"));
    EXPECT_TRUE(w->StaticTextZlibPath->text().contains(QStringLiteral("\ngefunden: Version ")));
    EXPECT_EQ(w->StaticTextRememberRecent->text(),
              QStringLiteral("Anzahl der Menueintraege fuer bisher geladene Dateien:"));

    // A second request brings the same window forward without refilling it.
    app._PreferencesMenuItem_Action();
    EXPECT_EQ(WindowPreferences::existing(), w);
    EXPECT_EQ(w->PopupMenuRememberRecent->currentIndex(), 0);
}

// Counts that only a preferences file can hold: the pop-ups show no row for them and change no
// setting until the user picks a row.
TEST_F(Startup, PreferencesWindowWithStoredCountsBeyondItsRows)
{
    // In the first pop-up row and count are equal, and it ends at 255, so 256 selects nothing
    // (-1), while the reopen pop-up gets the 257 rows 0 to 256. With 4 remembered there are 5
    // rows, and a reopen count of 9 has none. The fuel rows cover 1 to 20 s: 20 is row 19, and 0
    // and 25 have no row.
    const struct {
        const char *name;
        qint64 remember, reopen, fuel;
        int rememberRow, reopenRows, reopenRow, fuelRow;
    } cases[] = {
        {"256 recent files", 256, 3, 2, -1, 257, 3, 1},
        {"no recent files", 0, 0, 20, 0, 1, 0, 19},
        {"reopen count beyond the list", 4, 9, 1, 4, 5, -1, 0},
        {"fuel period 0", 15, 0, 0, 15, 16, 0, -1},
        {"fuel period above 20 s", 15, 0, 25, 15, 16, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        closeWindows();
        App &stored = App::resetForTests();
        stored.gMenuSizeRecentFiles = c.remember;
        stored.gStartupLoadLastRecent = c.reopen;
        stored.gSyntaxTimerLookingForCS2FuelActual = c.fuel;
        ASSERT_TRUE(stored.WritePreferencesFileAsPList());
        App &app = App::resetForTests();
        app.ReadPreferencesFileAsPList();
        // The count must come back from the file unchanged, not cut to what the pop-up can show;
        // otherwise the case would not test a missing row.
        EXPECT_EQ(app.gMenuSizeRecentFiles, c.remember);

        app._PreferencesMenuItem_Action();
        WindowPreferences *w = WindowPreferences::existing();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->PopupMenuRememberRecent->count(), 256);
        EXPECT_EQ(w->PopupMenuRememberRecent->currentIndex(), c.rememberRow);
        EXPECT_EQ(w->PopupMenuLoadRecent->count(), c.reopenRows);
        // The last row carries its own number as text, which shows that the rows start at 0 and
        // leave no gap at the end.
        EXPECT_EQ(w->PopupMenuLoadRecent->itemText(c.reopenRows - 1), QString::number(c.reopenRows - 1));
        EXPECT_EQ(w->PopupMenuLoadRecent->currentIndex(), c.reopenRow);
        EXPECT_EQ(w->PopupMenuFuelActualPollrate->currentIndex(), c.fuelRow);
        // Opening the window has filled and selected the pop-ups by now. The three settings must
        // be as stored, even where no row was selected.
        EXPECT_EQ(app.gMenuSizeRecentFiles, c.remember);
        EXPECT_EQ(app.gStartupLoadLastRecent, c.reopen);
        EXPECT_EQ(app.gSyntaxTimerLookingForCS2FuelActual, c.fuel);
    }
    // Choosing "255" gives the reopen pop-up the rows "0" to "255".
    WindowPreferences *w = WindowPreferences::existing();
    w->PopupMenuRememberRecent->setCurrentIndex(255);
    EXPECT_EQ(App::get().gMenuSizeRecentFiles, 255);
    EXPECT_EQ(w->PopupMenuLoadRecent->count(), 256);
    QFile::remove(App::get().gmPreferencesFileNativePath());
}

// The fuel poll period chosen in the preferences reaches the open loco windows at once; a window
// that polls goes on polling, one that does not stays quiet.
TEST_F(Startup, FuelPollPeriodReachesTheOpenLocoWindows)
{
    App &app = App::get();
    // A QPointer turns null when its window is destroyed elsewhere, so the deletes at the end of
    // the test cannot hit a window twice.
    QList<QPointer<WindowControlLoco>> locos;
    for (const qint64 uid : {0x4006, 0x4007}) {
        LocoControlRecord loco;
        loco.uid = uid;
        loco.name = QStringLiteral("Lok %1").arg(uid);
        locos << WindowControlLoco::ShowLoco(loco);
        ASSERT_TRUE(locos.last());
    }
    // Only the first window polls. The new period must reach both timers, but it may neither stop
    // this one nor start the other.
    locos[0]->SetFuelPolling(true);
    app._PreferencesMenuItem_Action();
    WindowPreferences *w = WindowPreferences::existing();
    ASSERT_TRUE(w);
    w->PopupMenuFuelActualPollrate->setCurrentIndex(4);
    EXPECT_EQ(w->PopupMenuFuelActualPollrate->currentText(), QStringLiteral("5 s"));
    EXPECT_EQ(app.gSyntaxTimerLookingForCS2FuelActual, 5);
    for (const auto &loco : locos)
        EXPECT_EQ(loco->TimerFuelPoll->interval(), 5000);
    EXPECT_TRUE(locos[0]->TimerFuelPoll->isActive());
    EXPECT_FALSE(locos[1]->TimerFuelPoll->isActive());

    // A loco window opened later takes the period when it opens.
    LocoControlRecord later;
    later.uid = 0x4008;
    later.name = QStringLiteral("later");
    WindowControlLoco *third = WindowControlLoco::ShowLoco(later);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->TimerFuelPoll->interval(), 5000);
    for (const auto &loco : locos)
        delete loco.data();
    delete third;
}

TEST_F(Startup, PreferencesCaptionsAreReadableWholeInEveryLanguage)
{
    App &app = App::get();
    app._PreferencesMenuItem_Action();
    WindowPreferences *w = WindowPreferences::existing();
    ASSERT_TRUE(w);
    // Captions are measured against the real sizes of their widgets, so the window has to be shown
    // and its events handled after each switch.
    w->show();
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(language);
        app.SetLanguage(language);
        QApplication::processEvents();
        const QStringList problems = testsupport::captionProblems(w);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // A caption that needs more lines makes its box taller; this catches one that then runs
        // into its neighbour.
        const QStringList overlapping = testsupport::overlaps(w);
        EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(u'\n').toStdString();
    }
    // A caption broken into lines keeps every word of its text.
    const struct { qint64 language; const char *caption; } captions[] = {
        {0, "Open the window 'lokomotive.cs2' with all known default captions (+ prg/reg)"},
        {1, "Ouvrez la fenetre 'lokomotive.cs2' avec toutes les legendes connues de defaut (+ prg/reg)"},
    };
    for (const auto &c : captions) {
        app.SetLanguage(c.language);
        // Taking out the line breaks must give back the exact text, so a break has to stand beside
        // the blank between two words and not replace it.
        EXPECT_EQ(w->CheckBoxListHeadingExtDefaults->text().remove(u'\n').toStdString(), c.caption);
    }
}

// The window's own texts in every language; codes without texts of their own read English.
TEST_F(Startup, PreferencesWindowTextsInEveryLanguage)
{
    // The check box captions are stored in two parts because a window name stands between them.
    // For code 0, "Open the window '" and "' on program launch" enclose the name "Interface
    // setup", which comes from App in the current language; the two column captions enclose
    // "lokomotive" and share one prefix.
    const struct {
        qint64 code;
        const char *remember, *load, *setupPrefix, *setupSuffix, *columnsPrefix, *columnsSuffix,
            *extendedSuffix;
    } rows[] = {
        {0, "Number of recent files to remember in the menu:", "Number of recent files to load automatically on startup:", "Open the window '", "' on program launch", "Open the window '", ".cs2' with common known default captions", ".cs2' with all known default captions (+ prg/reg)"},
        {1, "Nombre de dossiers recents a se rappeler dans le menu:", "Nombre de dossiers recents a charger automatiquement sur le demarrage:", "Ouvrez la fenetre '", "' sur le demarrage", "Ouvrez la fenetre '", ".cs2' avec plus des legendes connues de defaut", ".cs2' avec toutes les legendes connues de defaut (+ prg/reg)"},
        {2, "Anzahl der Menueintraege fuer bisher geladene Dateien:", "Anzahl der beim Programmstart automatisch zu ladenden bisherigen Dateien:", "Fenster '", "' beim Programmstart anzeigen", "Fenster '", ".cs2' mit den ueblichen bekannten Spalten oeffnen", ".cs2' mit allen bekannten Spalten oeffnen (+ prg/reg)"},
        {3, "Numero delle lime recenti da ricordarsi nel menu:", "Numero delle lime recenti da caricare automaticamente sulla partenza:", "Aprite la finestra '", "' sulla partenza", "Aprite la finestra '", ".cs2' con titoli conosciuti di difetto", ".cs2' con tutti i titoli conosciuti di difetto (+ prg/reg)"},
        {4, "Aantal recente dossiers zich in menu te herinneren:", "Aantal recente dossiers op opstarten automatisch te laden:", "Open het venster '", "' op opstarten", "Open het venster '", ".cs2' met bekende standaardtitels", ".cs2' met alle bekende standaardtitels (+ prg/reg)"},
        {5, "Antal av ny arkivera till minas inne om menyn:", "Antal av ny arkivera till lasta automatisk pa uppstatt:", "Oeppen foenstren '", "' pa program boerja", "Oeppen foenstren '", ".cs2' med foersummelsen rubriken", ".cs2' med all kaent foersummelsen rubriken (+ prg/reg)"},
        {6, "Numero de archivos recientes a recordar en menu:", "Numero de archivos recientes a cargar automaticamente en arranque:", "Abra la ventana '", "' en arranque", "Abra la ventana '", ".cs2' con los subtitulos sabidos del defecto", ".cs2' con todos los subtitulos sabidos del defecto (+ prg/reg)"},
        {7, "Antal i seneste arkiver hen til huske i den menu:", "Antal i seneste arkiver hen til ladning automatisk oven pa begynder:", "Lukke op den vindue '", "' oven pa plan indlede", "Lukke op den vindue '", ".cs2' hos simpel bekendt standard billedtekst", ".cs2' hos al bekendt standard billedtekst (+ prg/reg)"},
        {8, "De numeros documentacaos recentes a recordarem-se na ementa:", "De numeros documentacaos recentes a encarregarem automaticamente sobre o arranque:", "Abram a janela '", "' sobre o arranque", "Abram a janela '", ".cs2' com mais legendas conhecidas de defeito", ".cs2' com todas as legendas conhecidas de defeito (+ prg/reg)"},
        {9, "Antallet av sister arkiver a erindre inne menyen:", "Antallet av sister arkiver a belaste automatisk opp pa oppstart:", "Apen vindu '", "' opp pa program innlede", "Apen vindu '", ".cs2' med vanlig kjent retten sjarmere ", ".cs2' med alle kjent retten sjarmere (+ prg/reg)"},
        {11, "メニューで覚えるべき最近のファイルの数:", "開始で自動的に荷を積むべき最近のファイルの数:", "窓を開けなさい ", " プログラム開始", "窓'を開けなさい ", " .cs2 共通の知られていたデフォルトキャプションを使って", ".cs2 すべての知られていたデフォルトキャプションを使って (+ prg/reg)"},
    };
    App &app = App::get();
    app._PreferencesMenuItem_Action();
    WindowPreferences *w = WindowPreferences::existing();
    ASSERT_TRUE(w);
    // A caption too long for its box is shown in lines, each ending where the text may break.
    const auto shown = [](const QAbstractButton *box) { return box->text().remove(u'\n'); };
    // The Japanese row needs UTF-8; the other rows are plain ASCII and read the same either way.
    const auto u8 = [](const char *text) { return QString::fromUtf8(text); };
    // The last three codes have no row in the table. They follow directly after 11, so the window
    // must really change back from Japanese to English for 10.
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 25, 26}) {
        SCOPED_TRACE(code);
        // Starts at the English row and moves only if the code is found, which gives 10, 25 and 26
        // the English texts.
        const auto *row = &rows[0];
        for (const auto &r : rows)
            if (r.code == code)
                row = &r;
        app.SetLanguage(code);
        EXPECT_EQ(w->StaticTextRememberRecent->text(), u8(row->remember));
        EXPECT_EQ(w->StaticTextLoadRecent->text(), u8(row->load));
        EXPECT_EQ(shown(w->CheckBoxWindowUDPOnStart),
                  u8(row->setupPrefix) + app.LanguageStringInterfaceSetup() + u8(row->setupSuffix));
        EXPECT_EQ(shown(w->CheckBoxListHeadingDefaults),
                  u8(row->columnsPrefix) + QStringLiteral("lokomotive") + u8(row->columnsSuffix));
        EXPECT_EQ(shown(w->CheckBoxListHeadingExtDefaults),
                  u8(row->columnsPrefix) + QStringLiteral("lokomotive") + u8(row->extendedSuffix));
        // Activated again, the caption is not wrapped a second time.
        w->AdjustControlsToLanguage();
        EXPECT_EQ(shown(w->CheckBoxWindowUDPOnStart),
                  u8(row->setupPrefix) + app.LanguageStringInterfaceSetup() + u8(row->setupSuffix));
    }
}

TEST_F(Startup, PreferencesWindowWithoutZlibVersionShowsNone)
{
    App &app = App::get();
    // Set before the window opens. The window must not show this value as it stands but replace it
    // by a word in the current language: "keine" for 2 and "none" for 0.
    app.gZLIBversionFound = QStringLiteral("not found");
    app.SetLanguage(2);
    app._PreferencesMenuItem_Action();
    WindowPreferences *w = WindowPreferences::existing();
    EXPECT_TRUE(w->StaticTextZlibPath->text().endsWith(QStringLiteral("\ngefunden: keine")));
    // The window stays open here, so the replacement word has to change with the language switch
    // and not just when the window is created.
    app.SetLanguage(0);
    EXPECT_TRUE(w->StaticTextZlibPath->text().endsWith(QStringLiteral("\nfound: none")));
}
