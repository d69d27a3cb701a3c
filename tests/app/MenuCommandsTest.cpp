#include "MenuTestSupport.h"
#include "support/ApplicationLoop.h"
#include "support/RecordingDocumentWindow.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowControlLoco.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using namespace menutest;

namespace {
QAction *app(const char *name, qsizetype index = 0)
{
    return MenuBar1::get().item(QString::fromLatin1(name), index);
}
QAction *communicate(const char *name)
{
    return MenuBarCommunicateWindows::get().item(QString::fromLatin1(name));
}
} // namespace

TEST_F(MenuTest, FrontWindowHandlerComesBeforeTheApplications)
{
    // A window with the communication bar answers About itself; the application's About (the
    // start window) does not run as well.
    auto *own = new ScriptedWindow(QStringLiteral("own"), &MenuBarCommunicateWindows::get());
    own->handle(QStringLiteral("AboutMenuItem"), true);
    ProgramWindow::bringToFront(own);
    communicate("AboutMenuItem")->trigger();
    EXPECT_EQ(own->calls, QStringList{"AboutMenuItem:-1"});
    EXPECT_FALSE(WindowMain::existing());

    // A handler that does not handle the command passes it on to the application.
    own->handle(QStringLiteral("PreferencesMenuItem"), false);
    communicate("PreferencesMenuItem")->trigger();
    EXPECT_TRUE(WindowPreferences::existing() && WindowPreferences::existing()->isVisible());

    // Without a handler of its own the window gets the application's command.
    auto *plain = new ScriptedWindow(QStringLiteral("plain"), &MenuBarCommunicateWindows::get());
    ProgramWindow::bringToFront(plain);
    communicate("AboutMenuItem")->trigger();
    ASSERT_TRUE(WindowMain::existing());
    EXPECT_TRUE(WindowMain::existing()->isVisible());
    EXPECT_EQ(own->calls.size(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MenuTest, WindowHandlersServeOnlyTheBarTheWindowUses)
{
    // A document-style window handles FileSave of its own bar; the application bar's FileSave
    // reaches no handler while it is in front.
    auto *document = new ScriptedWindow(QStringLiteral("doc"), &MenuBarMetaInfos::get());
    document->handle(QStringLiteral("FileSave"), true);
    ProgramWindow::bringToFront(document);
    EXPECT_FALSE(MenuBarModel::dispatch(app("FileSave")));
    EXPECT_TRUE(document->calls.isEmpty());
    EXPECT_TRUE(MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("FileSave"))));
    EXPECT_EQ(document->calls, QStringList{"FileSave:-1"});

    // A window without a bar of its own works with the application bar: its shortcuts are on
    // the window, and its handlers serve that bar's items.
    auto *tool = new ScriptedWindow(QStringLiteral("tool"));
    tool->handle(QStringLiteral("FileClose"), true);
    tool->handle(QStringLiteral("DownloadFileSubMenuItem"), true);
    ProgramWindow::bringToFront(tool);
    EXPECT_TRUE(tool->actions().contains(app("FileClose")));
    EXPECT_FALSE(document->actions().contains(app("FileClose")));
    // As before every menu or shortcut: the items follow the window in front.
    MenuBar1::get().Event_EnableMenuItems();
    app("FileClose")->trigger();
    app("DownloadFileSubMenuItem", 14)->trigger();
    EXPECT_EQ(tool->calls, (QStringList{"FileClose:-1", "DownloadFileSubMenuItem:14"}));
}

TEST_F(MenuTest, ExceptionsEndTheCommandWithAReport)
{
    auto *window = new ScriptedWindow(QStringLiteral("failing"));
    window->handle(QStringLiteral("FileClose"), true, true);
    ProgramWindow::bringToFront(window);
    EXPECT_TRUE(MenuBarModel::dispatch(app("FileClose")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.at(0).contains(QStringLiteral("handler failed")));
    EXPECT_TRUE(dialogs.messages.at(0).contains(QStringLiteral("_FileClose_Action")));
}

TEST_F(MenuTest, QuitItemQuitsWhenNoHandlerTakesIt)
{
    QTimer::singleShot(0, [] { app("FileQuit")->trigger(); });
    // Ends only because the item quits the event loop.
    EXPECT_EQ(testsupport::runApplicationLoop(), 0);
}

TEST_F(MenuTest, KeyboardCommandsKeepOneWindowPerKind)
{
    App &a = App::get();
    a.gEthernetProtocol = 1;
    a._CommunicateKeyboardMM2_Action();
    auto *mm2 = qobject_cast<WindowKeyboard *>(a.gWindowKeyboardMM2.data());
    ASSERT_TRUE(mm2);
    EXPECT_EQ(mm2->keys.thisActualSyntax, 62);
    EXPECT_EQ(mm2->keys.thisWeichenMaxCount, 320);
    EXPECT_TRUE(mm2->isVisible());

    // Closing hides it; the command brings back the same window, its kind unchanged.
    a.gEthernetProtocol = 0;
    mm2->close();
    dialogs.settle();
    EXPECT_FALSE(mm2->isVisible());
    EXPECT_TRUE(a._CommunicateKeyboardMM2_Action());
    EXPECT_EQ(a.gWindowKeyboardMM2.data(), mm2);
    EXPECT_TRUE(mm2->isVisible());
    EXPECT_EQ(mm2->keys.thisActualSyntax, 62);

    a._CommunicateKeyboardDCC_Action();
    a._CommunicateMemoryRoutes_Action();
    auto *dcc = qobject_cast<WindowKeyboard *>(a.gWindowKeyboardDCC.data());
    auto *routes = qobject_cast<WindowKeyboard *>(a.gWindowKeybMemoryRoutes.data());
    ASSERT_TRUE(dcc && routes);
    EXPECT_NE(dcc, mm2);
    EXPECT_NE(routes, dcc);
    EXPECT_EQ(dcc->keys.thisActualSyntax, 53);
    EXPECT_EQ(routes->keys.thisWeichenMaxCount, 416);

    // The keyboard's File > Close hides it through its own handler.
    ProgramWindow::bringToFront(dcc);
    communicate("FileClose")->trigger();
    EXPECT_FALSE(dcc->isVisible());
    EXPECT_TRUE(a.gWindowKeyboardDCC);
}

TEST_F(MenuTest, HelpCommandsChooseTheirPage)
{
    App &a = App::get();
    a._HelpMenuGeneralNews_Action();
    WindowHelp *help = WindowHelp::existing();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->TabPanelHelp->currentIndex(), WindowHelp::kNewsPage);
    a._HelpMenuGeneralHelp_Action();
    EXPECT_EQ(WindowHelp::existing(), help);
    EXPECT_EQ(help->TabPanelHelp->currentIndex(), 0);
}

TEST_F(MenuTest, HidingWindowsComeBackWithTheirState)
{
    App &a = App::get();
    a.SetLanguage(2);
    a._CommunicateProtocolMenuItem_Action();
    WindowEthernetProtocol *log = WindowEthernetProtocol::existing();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->windowTitle(), QStringLiteral("Datenverkehr anzeigen"));
    a.SetLanguage(0);
    log->AdjustToLanguage();
    EXPECT_EQ(log->windowTitle(), QStringLiteral("Show the data traffic"));
    log->close();
    dialogs.settle();
    EXPECT_FALSE(log->isVisible());
    a._CommunicateProtocolMenuItem_Action();
    EXPECT_EQ(WindowEthernetProtocol::existing(), log);
    EXPECT_TRUE(log->isVisible());

    // The setup window's own close hides it.
    a._CommunicateSetupMenuitem_Action();
    WindowUDPSetup *setup = WindowUDPSetup::existing();
    ProgramWindow::bringToFront(setup);
    communicate("FileClose")->trigger();
    EXPECT_FALSE(setup->isVisible());
    EXPECT_EQ(WindowUDPSetup::existing(), setup);
}

// Each window command of the application bar shows the one window of its class: chosen again it
// brings that window forward; once the user has closed it, the setup window and the traffic log
// come back as they were, every other window is made anew.
TEST_F(MenuTest, EachWindowCommandShowsTheOneWindowOfItsClass)
{
    const struct { const char *item, *window; bool hides; } cases[] = {
        {"CommunicateSetupMenuitem", "WindowUDPSetup", true},
        {"CommunicateProtocolMenuItem", "WindowEthernetProtocol", true},
        {"CommunicateCommandsendMenuItem", "WindowDirectSending", false},
        {"ExtrasStoppuhr", "WindowStopWatch", false},
        {"CommunicateCS2Specials", "WindowCS2Specials", false},
        {"CommunicateCS2Hash", "WindowCalcCS2Hash", false},
        {"CommunicateCS2MfxCVProg", "WindowMfxProgramming", false},
        {"HelpMenuLongAdr", "WindowCVlongCalc", false},
        {"HelpMenuCV29", "WindowCV29", false},
        {"HelpMenuHexToDec", "WindowHexer", false},
        {"HelpMenuGeneralM4CV", "WindowCVprogHelp", false},
        {"PreferencesMenuItem", "WindowPreferences", false},
        {"HelpMenuGeneralHelp", "WindowHelp", false},
    };
    const auto frontWindow = []() -> QWidget * {
        ProgramWindow *front = ProgramWindow::front();
        return front ? front->programWidget() : nullptr;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        closeWindows();
        auto *other = new ScriptedWindow(QStringLiteral("other"));
        ProgramWindow::bringToFront(other);
        app(c.item)->trigger();
        QPointer<QWidget> first = frontWindow();
        ASSERT_TRUE(first);
        EXPECT_STREQ(first->metaObject()->className(), c.window);
        EXPECT_TRUE(first->isVisible());

        // Chosen again while it is open, behind another window: the same window comes forward.
        ProgramWindow::bringToFront(other);
        app(c.item)->trigger();
        EXPECT_EQ(frontWindow(), first.data());
        int sameClass = 0;
        for (ProgramWindow *w : ProgramWindow::windows())
            sameClass += qstrcmp(w->programWidget()->metaObject()->className(), c.window) == 0;
        EXPECT_EQ(sameClass, 1);

        first->close();
        dialogs.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app(c.item)->trigger();
        QWidget *again = frontWindow();
        ASSERT_TRUE(again);
        EXPECT_STREQ(again->metaObject()->className(), c.window);
        EXPECT_TRUE(again->isVisible());
        if (c.hides)
            EXPECT_EQ(again, first.data()) << "the closed window comes back";
        else
            EXPECT_FALSE(first) << "the closed window is gone and a new one shows";
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

// A window without a bar of its own closes with the application bar's File > Close, from the menu
// or by its shortcut; the start window stays and the program goes on.
TEST_F(MenuTest, CloseItemClosesOnlyTheWindowInFront)
{
    App &a = App::get();
    WindowMain::instance()->show();
    LocoControlRecord loco;
    loco.uid = 0x4006;
    loco.name = QStringLiteral("BR 86");
    WindowControlLoco::ShowLoco(loco);
    QPointer<QWidget> locoWindow = ProgramWindow::front()->programWidget();
    ASSERT_TRUE(locoWindow);
    ASSERT_STREQ(locoWindow->metaObject()->className(), "WindowControlLoco");
    EXPECT_EQ(a.locoWindowSlots.window(0), locoWindow.data());

    QApplication::setActiveWindow(locoWindow);
    QTest::keyClick(locoWindow, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(locoWindow && locoWindow->isVisible()) << "Ctrl+W closed the loco window";
    EXPECT_FALSE(a.locoWindowSlots.window(0)) << "its entry in the loco list is free again";
    ASSERT_TRUE(WindowMain::existing());
    EXPECT_TRUE(WindowMain::existing()->isVisible());

    app("HelpMenuCV29")->trigger();
    QPointer<QWidget> calculator = ProgramWindow::front()->programWidget();
    MenuBar1::get().Event_EnableMenuItems();
    app("FileClose")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(calculator && calculator->isVisible());
    EXPECT_TRUE(WindowMain::existing() && WindowMain::existing()->isVisible());
    EXPECT_FALSE(a.gAppIsQuitting());
}

TEST_F(MenuTest, OpenAllFilesOfAFolder)
{
    QTemporaryDir dir;
    for (const char *name : {"b.cs2", "A.CV", "notes.txt", "c.Cs2"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[lokomotive]\n");
    }
    QDir(dir.path()).mkdir(QStringLiteral("sub.cs2"));
    App &a = App::get();
    testsupport::RecordingDocumentWindow window;
    // A cancelled dialog opens nothing and still counts as handled.
    EXPECT_TRUE(a._FileOpenFolder_Action());
    dialogs.settle();
    EXPECT_TRUE(window.names.isEmpty());

    dialogs.folderToOpen = dir.path();
    EXPECT_TRUE(a._FileOpenFolder_Action());
    dialogs.settle();
    EXPECT_EQ(window.names, (QStringList{"A.CV", "b.cs2", "c.Cs2"}));
}
