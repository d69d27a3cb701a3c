// Windows without a menu bar of their own show the application bar, so its menus (Window,
// Communicate, Help, Quit) are reached with the mouse from them too.
#include "MenuTestSupport.h"
#include "shell/TopFloor.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowControlLoco.h"
#include "tools/ui/WindowCS2SuchFenster.h"

#include <QApplication>
#include <QMenuBar>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

using namespace menutest;

TEST_F(MenuTest, WindowsWithoutABarOfTheirOwnShowTheApplicationBar)
{
    const char *const items[] = {"PreferencesMenuItem", "HelpMenuHexToDec",    "HelpMenuCV29",
                                 "HelpMenuLongAdr",     "CommunicateCS2Hash",  "HelpMenuGeneralM4CV",
                                 "HelpMenuGeneralHelp"};
    QStringList expected;
    for (QMenu *menu : MenuBar1::get().topMenus())
        expected << menu->title();
    // Opened from the application bar's items, the setup window's scan button and a loco list.
    std::vector<std::pair<const char *, std::function<void()>>> openers;
    for (const char *item : items)
        openers.emplace_back(item, [item] { MenuBar1::get().item(QString::fromLatin1(item))->trigger(); });
    openers.emplace_back("network scan", [] {
        InstallScanWindow();
        WindowUDPSetup::instance()->BevelButtonScanNetwork->click();
    });
    openers.emplace_back("loco", [] {
        LocoControlRecord loco;
        loco.uid = 0x4006;
        loco.name = QStringLiteral("BR 86");
        WindowControlLoco::ShowLoco(loco);
    });
    for (const auto &[name, open] : openers) {
        SCOPED_TRACE(name);
        closeWindows();
        open();
        QApplication::processEvents();
        ProgramWindow *front = ProgramWindow::front();
        ASSERT_TRUE(front);
        QWidget *window = front->programWidget();
        auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(bar) << window->metaObject()->className();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->geometry(), QRect(0, 0, window->width(), bar->height()));
        QStringList titles;
        for (QAction *a : bar->actions())
            titles << a->text();
        EXPECT_EQ(titles, expected);
        EXPECT_TRUE(bar->actions().contains(MenuBar1::get().menu(QStringLiteral("WindowListMenu"))->menuAction()));
        // Every control lies below the bar.
        for (QObject *child : window->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && control != bar && !control->isWindow() && control->isVisible()) {
                EXPECT_GE(control->y(), bar->height()) << control->objectName().toStdString();
            }
        }
        // Its Window menu lists the window, and choosing the entry brings it to the front.
        App::get().CheckWindowListMenu(window);
        QAction *entry = MenuBar1::get().item(QStringLiteral("WindowListMenuItem"), 0);
        ASSERT_TRUE(entry);
        entry->trigger();
        EXPECT_EQ(ProgramWindow::front(), front);
    }
}

TEST_F(MenuTest, EveryMenuOfAWindowsBarStandsInTheBarInEveryLanguage)
{
    // The windows with a bar, opened as the user opens them: the narrow ones of a fixed size
    // (the hex converter, the loco window, the calculators) and those with the communication bar.
    const char *const items[] = {"PreferencesMenuItem",      "HelpMenuHexToDec",       "HelpMenuCV29",
                                 "HelpMenuLongAdr",          "CommunicateCS2Hash",     "HelpMenuGeneralM4CV",
                                 "HelpMenuGeneralHelp",      "CommunicateSetupMenuitem", "ExtrasStoppuhr",
                                 "CommunicateCommandsendMenuItem", "CommunicateProtocolMenuItem",
                                 "CommunicateKeyboardMM2",   "CommunicateCS2Specials"};
    std::vector<std::pair<const char *, std::function<void()>>> openers;
    for (const char *item : items)
        openers.emplace_back(item, [item] { MenuBar1::get().item(QString::fromLatin1(item))->trigger(); });
    openers.emplace_back("network scan", [] {
        InstallScanWindow();
        WindowUDPSetup::instance()->BevelButtonScanNetwork->click();
    });
    openers.emplace_back("loco", [] {
        LocoControlRecord loco;
        loco.uid = 0x4006;
        loco.name = QStringLiteral("BR 86");
        WindowControlLoco::ShowLoco(loco);
    });
    // Every menu of the bar lies inside it and the overflow arrow is not shown.
    const auto hidden = [](QMenuBar *bar) {
        QStringList out;
        for (QAction *menu : bar->actions())
            if (!bar->rect().contains(bar->actionGeometry(menu)))
                out << menu->text();
        for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
            if (arrow->isVisible())
                out << QStringLiteral("the overflow arrow shows");
        if (!out.isEmpty()) {
            // Where the bar ends and where each menu stands in it.
            QString where = QStringLiteral("bar %1 wide, menus at").arg(bar->width());
            for (QAction *menu : bar->actions())
                where += QStringLiteral(" %1..%2").arg(bar->actionGeometry(menu).left()).arg(bar->actionGeometry(menu).right());
            out << where;
        }
        return out.join(QStringLiteral(", "));
    };
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        for (const auto &[name, open] : openers) {
            SCOPED_TRACE(QStringLiteral("%1, language %2").arg(QString::fromLatin1(name)).arg(language).toStdString());
            closeWindows();
            App::get().SetLanguage(language);
            open();
            QApplication::processEvents();
            ProgramWindow *front = ProgramWindow::front();
            ASSERT_TRUE(front);
            QWidget *window = front->programWidget();
            auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(bar) << window->metaObject()->className();
            EXPECT_EQ(hidden(bar).toStdString(), "") << window->width() << " wide";
            // A switch to a language with longer captions while the window is open.
            App::get().SetLanguage(language == 2 ? 1 : 2);
            QApplication::processEvents();
            EXPECT_EQ(hidden(bar).toStdString(), "") << "after the switch, " << window->width() << " wide";
        }
    }
}
