// Normal use prints no Qt warning, and Qt's title placeholder never shows as text: a start, a
// document edited, the Window menu, the menus with their separators, and a quit.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "shell/WindowMain.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "setup/ui/WindowUDPSetup.h"
#include "support/ApplicationLoop.h"
#include "support/Fixtures.h"
#include "support/QtWarnings.h"
#include "support/RecordingDialogs.h"
#include "tools/ui/WindowHelp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Starts and ends with no windows, no preferences file and a new application object, so that
// neither an earlier test nor the quit in this one leaves its state behind.
class NormalUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        closeWindows();
        // Removed before the application object is replaced, so that the new one finds no settings
        // from an earlier run.
        QFile::remove(App::get().gmPreferencesFileNativePath());
        App::resetForTests().gNewsRead = true;
    }
    void TearDown() override
    {
        closeWindows();
        QFile::remove(App::get().gmPreferencesFileNativePath());
        App::resetForTests();
    }
    static void closeWindows()
    {
        // existing() is used so that clearing up need not create a window first; deleting a null
        // pointer does nothing.
        delete WindowMain::existing();
        delete WindowUDPSetup::existing();
        delete WindowHelp::existing();
        // The list holds MetaInfosWindow pointers, so each is cast across to its QObject side and
        // deleted through that virtual destructor.
        for (MetaInfosWindow *window : DocumentWindows::get().windows())
            delete dynamic_cast<QObject *>(window);
        // Comes after the deletions, because the loop above still needs the list to find the
        // windows.
        DocumentWindows::get().resetForTests();
    }
    // Separators are left out, so two readings can be compared entry by entry.
    static QStringList windowMenu()
    {
        QStringList out;
        for (QAction *a : MenuBar1::get().menu(QStringLiteral("WindowListMenu"))->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }

    testsupport::RecordingDialogs dialogs;
};

} // namespace

TEST_F(NormalUse, AStartAnEditTheMenusAndAQuitPrintNoQtWarning)
{
    // Created before the start, so that warnings printed while the first windows open are recorded
    // too.
    testsupport::QtWarnings warnings;
    App &app = App::get();
    app.Event_Open();
    QApplication::processEvents();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("magnetartikel.cs2"));
    // The document is edited as a copy in a temporary folder. QFile::copy takes over the
    // permissions, so write access is set explicitly in case the fixture is read-only.
    ASSERT_TRUE(QFile::copy(testsupport::fixturePath(QStringLiteral("magnetartikel.cs2")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    app.OpenFile(path);
    ASSERT_EQ(DocumentWindows::get().windows().size(), 1);
    auto *document = dynamic_cast<WindowMetaInfos *>(DocumentWindows::get().windows().first());
    ASSERT_TRUE(document);
    QApplication::processEvents();

    // Unchanged, then changed: the Window menu names the document as its title reads.
    app.CheckWindowListMenu(document);
    const QStringList unchanged = windowMenu();
    document->MarkChanged(true);
    QApplication::processEvents();
    app.CheckWindowListMenu(document);
    const QStringList changed = windowMenu();
    // "[*]" is the place in a window title where Qt puts the change mark; read as plain text it
    // would show up in the menu.
    for (const QString &entry : unchanged + changed)
        EXPECT_FALSE(entry.contains(QStringLiteral("[*]"))) << entry.toStdString();
    ASSERT_EQ(unchanged.size(), changed.size());
    int marked = 0;
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (changed.at(i) != unchanged.at(i)) {
            EXPECT_EQ(changed.at(i), unchanged.at(i) + QStringLiteral(" *")) << "the change mark";
            ++marked;
        }
    // Only the edited document may gain " *"; every other entry must read as before.
    EXPECT_EQ(marked, 1) << changed.join(u'|').toStdString();
    // The edit is expected to mark the start window as changed as well.
    EXPECT_TRUE(WindowMain::existing()->isWindowModified());

    // Every separator of every bar is a bare line: no text to draw beside it.
    for (MenuBarModel *bar : {static_cast<MenuBarModel *>(&MenuBar1::get()),
                              static_cast<MenuBarModel *>(&MenuBarMetaInfos::get()),
                              static_cast<MenuBarModel *>(&MenuBarCommunicateWindows::get()),
                              static_cast<MenuBarModel *>(&MenuBarAboutBoxWindows::get())}) {
        int separators = 0;
        for (QAction *a : bar->allItems())
            if (a->isSeparator()) {
                ++separators;
                EXPECT_TRUE(a->text().isEmpty()) << bar->barName().toStdString() << ' '
                                                 << a->objectName().toStdString();
            }
        // Without this a bar with no separators at all would pass the check unnoticed.
        EXPECT_GT(separators, 0) << bar->barName().toStdString();
    }

    // The menus show and close.
    for (QMenu *menu : MenuBar1::get().topMenus()) {
        menu->popup(QPoint(10, 10));
        QApplication::processEvents();
        menu->close();
    }

    // Quit, discarding the edit.
    dialogs.saveChoice = platform::Dialogs::SaveChoice::Discard;
    // Queued before the loop starts, because the call below returns only when the loop ends; the
    // quit therefore has to come from inside it.
    QTimer::singleShot(0, [] { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); });
    EXPECT_EQ(testsupport::runApplicationLoop(), 0);
    // Gives work left over from the quit a chance to print its warnings before they are counted.
    QApplication::processEvents();
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
}
