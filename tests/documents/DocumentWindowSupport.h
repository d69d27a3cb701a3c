#pragma once
// Shared set-up of the document window tests: a fresh application object in English, the real
// window factory, recorded dialogs, and every document window deleted afterwards.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowJSONtree.h"
#include "documents/ui/WindowMetaInfos.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "support/ApplicationLoop.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace testsupport {

// The document window menu's `item` (File > Save, File > Save as..., File > Close) given to
// `window`, in front as the user has it when he gives the command; false where it took none.
inline bool giveDocumentCommand(QWidget *window, const char *item)
{
    ProgramWindow::bringToFront(window);
    return QTest::qWaitForWindowActive(window)
           && MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QString::fromLatin1(item)));
}

// Whether a document or JSON tree window holds unsaved changes, in its own flag and its title's
// mark alike.
inline bool documentChanged(QWidget *window)
{
    if (auto *tree = qobject_cast<WindowJSONtree *>(window))
        return tree->thisChanged && window->isWindowModified();
    return qobject_cast<WindowMetaInfos *>(window)->thisChanged() && window->isWindowModified();
}

// The file a document or JSON tree window saves to.
inline QString documentPath(QWidget *window)
{
    if (auto *tree = qobject_cast<WindowJSONtree *>(window))
        return tree->thisAbsolutePath;
    return qobject_cast<WindowMetaInfos *>(window)->thisAbsolutePath;
}

// No dialog, no box over one and no document or JSON tree window left, and the headless dialogs
// installed again.
inline void deleteDialogsAndDocumentWindows()
{
    platform::setDialogs(nullptr);
    // A dialog deleted takes the boxes over it along.
    QList<QPointer<QDialog>> open;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(top))
            open << dialog;
    for (const QPointer<QDialog> &dialog : std::as_const(open))
        delete dialog.data();
    for (MetaInfosWindow *w : DocumentWindows::get().windows())
        delete dynamic_cast<QObject *>(w);
    for (WindowJSONtree *w : WindowJSONtree::windows())
        delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DocumentWindows::get().resetForTests();
}

// No dialog and no document or JSON tree window open, a fresh program in English with both
// windows' factories, and `dialogs` installed.
inline void startInEnglishWith(platform::Dialogs *dialogs)
{
    deleteDialogsAndDocumentWindows();
    App::resetForTests().SetLanguage(0);
    WindowMetaInfos::installWindowFactory();
    WindowJSONtree::installWindowFactory();
    platform::setDialogs(dialogs);
}

// What a test of the questions leaves for the next: no question box and no document window, a
// quit that went through settled (it ended a loop that was not running, so the application's loop
// starts afresh and ends), and a fresh application object.
inline void closeQuestionsAndDocuments()
{
    deleteDialogsAndDocumentWindows();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    runApplicationLoop();
    App::resetForTests();
}

class DocumentWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        closeAll();
        App::resetForTests().gLanguage = 0;
        WindowMetaInfos::installWindowFactory();
    }
    void TearDown() override
    {
        closeAll();
        // No menu is left as a test showed it (its enabling run, its closing not): every
        // shortcut reaches its command again, as the next test's user finds the program.
        for (MenuBarModel *bar : {static_cast<MenuBarModel *>(&MenuBar1::get()),
                                  static_cast<MenuBarModel *>(&MenuBarMetaInfos::get())})
            bar->MenusClosed();
        // No ask is left open: one its central never answered would say its time-out over a
        // later test's windows. Fresh routes first, then the program that puts its own into them.
        ReplyRoutes::resetForTests();
        App::resetForTests();
    }

    static void closeAll()
    {
        for (MetaInfosWindow *w : DocumentWindows::get().windows())
            delete dynamic_cast<WindowMetaInfos *>(w);
        DocumentWindows::get().resetForTests();
    }

    static QList<WindowMetaInfos *> windows()
    {
        QList<WindowMetaInfos *> list;
        for (MetaInfosWindow *w : DocumentWindows::get().windows())
            list << dynamic_cast<WindowMetaInfos *>(w);
        return list;
    }

    static QString heading(const QTableView *list, int column)
    {
        return list->model()->headerData(column, Qt::Horizontal).toString();
    }
    static QString cell(const QTableView *list, int row, int column)
    {
        return list->model()->index(row, column).data().toString();
    }
    static int rows(const QTableView *list) { return list->model()->rowCount(); }

    // The fixture's bytes written as `name` into `dir`, then opened as the user opens a file:
    // File > Open, the dialog answered with that path.
    void openFixtureAs(const QTemporaryDir &dir, const QString &fixture, const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(fixtureBytes(fixture)), fixtureBytes(fixture).size());
        f.close();
        dialogs.fileToOpen = path;
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        dialogs.settle();
    }

    RecordingDialogs dialogs;
};

} // namespace testsupport
