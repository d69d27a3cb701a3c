// The document window on the shared document menu bar: which commands it offers and that the
// bar's commands reach the document window in front.
#include "documents/DocumentWindowSupport.h"

#include "documents/DocumentEdit.h"
#include "documents/ui/MetaInfosEditing.h"

#include "platform/Sonderzeichen.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

class DocumentMenus : public testsupport::DocumentWindowTest
{
protected:
    WindowMetaInfos *arrive(const QByteArray &text, const QString &name)
    {
        App::get().ResponseToDataAvailable(200, text, 6, name);
        return windows().last();
    }
    // What the document bar offers with `w` in front, for the items the window decides.
    static QStringList enabledItems(WindowMetaInfos *w)
    {
        ProgramWindow::bringToFront(w);
        MenuBarMetaInfos::get().Event_EnableMenuItems();
        QStringList on;
        for (const char *name : {"EditUndo", "EditSelectAll", "EditCopyAllWithHeader", "EditCopy",
                                 "EditClear", "EditCut", "EditRecalcSensorAddr", "EditShowInWindow",
                                 "FileSave", "FileSaveAs", "FileClose"})
            if (w->menuItem(QString::fromLatin1(name))->isEnabled())
                on << QString::fromLatin1(name);
        if (MenuBar1::get().item(QStringLiteral("EditShowInM4CVWin"))->isEnabled())
            on << QStringLiteral("EditShowInM4CVWin");
        return on;
    }
};

} // namespace

TEST_F(DocumentMenus, ItemsFollowTheDocumentAndTheSelection)
{
    WindowMetaInfos *locos = arrive("[lokomotive]\nlokomotive\n .name=A\n .uid=0x1\nlokomotive\n .name=B\n .uid=0x2\n",
                                    QStringLiteral("/config/lokomotive.cs2"));
    EXPECT_EQ(locos->menuBar()->actions().size(), MenuBarMetaInfos::get().topMenus().size());
    EXPECT_EQ(enabledItems(locos), (QStringList{"EditSelectAll", "EditCopyAllWithHeader",
                                                "FileSaveAs", "FileClose"}));
    locos->ListBox1->selectRow(1);
    locos->editing()->editor().undo.line = -99;
    // A download has no file yet: Save stays off after an edit; Save as is always there.
    locos->MarkChanged(true);
    EXPECT_EQ(enabledItems(locos),
              (QStringList{"EditUndo", "EditSelectAll", "EditCopyAllWithHeader", "EditCopy",
                           "EditClear", "EditCut", "EditShowInWindow", "FileSaveAs", "FileClose",
                           "EditShowInM4CVWin"}));

    // Accessories: no loco commands; a track-diagram page: the sensor shift without a selection.
    WindowMetaInfos *mags = arrive("[magnetartikel]\nartikel\n .id=1\n .name=W\n",
                                   QStringLiteral("/config/magnetartikel.cs2"));
    mags->ListBox1->selectRow(0);
    EXPECT_FALSE(enabledItems(mags).contains(QStringLiteral("EditShowInWindow")));
    EXPECT_FALSE(enabledItems(mags).contains(QStringLiteral("EditShowInM4CVWin")));
    WindowMetaInfos *page = arrive(testsupport::fixtureBytes(QStringLiteral("gbs-0.cs2")), QStringLiteral("gbs-0.cs2"));
    EXPECT_TRUE(enabledItems(page).contains(QStringLiteral("EditRecalcSensorAddr")));
    EXPECT_FALSE(enabledItems(mags).contains(QStringLiteral("EditRecalcSensorAddr")));
}

// The Edit items follow the list last pressed: after a click into a sub list they count its rows
// and its selection, not those of the main list.
TEST_F(DocumentMenus, EditItemsFollowTheListLastPressed)
{
    WindowMetaInfos *w = arrive("[magnetartikel]\nartikel\n .id=1\n .s\n ..a=1\nartikel\n .id=2\n",
                                QStringLiteral("/config/magnetartikel.cs2"));
    w->resize(900, 500);
    w->show();
    w->ListBox1->selectRow(1); // a record without the struct key: its sub list is empty
    QTableView *sub = w->ListBoxSub[0];
    ASSERT_TRUE(sub->isVisibleTo(w));
    ASSERT_EQ(sub->model()->rowCount(), 0);
    QTest::mouseClick(sub->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(enabledItems(w), (QStringList{"FileSaveAs", "FileClose"}));

    w->ListBox1->selectRow(0);
    ASSERT_EQ(sub->model()->rowCount(), 1);
    EXPECT_EQ(enabledItems(w), (QStringList{"EditSelectAll", "EditCopyAllWithHeader", "FileSaveAs", "FileClose"}));
    sub->selectRow(0);
    EXPECT_EQ(enabledItems(w), (QStringList{"EditSelectAll", "EditCopyAllWithHeader", "EditCopy", "EditClear",
                                             "EditCut", "FileSaveAs", "FileClose"}));
    // A press into the main list makes it the target again: its selected record counts.
    QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                      w->ListBox1->visualRect(w->ListBox1->model()->index(1, 0)).center());
    EXPECT_EQ(w->thisListBoxHasFocus, w->ListBox1);
    EXPECT_EQ(enabledItems(w), (QStringList{"EditSelectAll", "EditCopyAllWithHeader", "EditCopy", "EditClear",
                                             "EditCut", "FileSaveAs", "FileClose"}));
}

TEST_F(DocumentMenus, CommandsReachTheDocumentInFront)
{
    WindowMetaInfos *first = arrive("[magnetartikel]\nartikel\n .id=1\n", QStringLiteral("a.cs2"));
    WindowMetaInfos *second = arrive("[magnetartikel]\nartikel\n .id=2\n", QStringLiteral("b.cs2"));
    ProgramWindow::bringToFront(first);
    MenuBarMetaInfos::get().item(QStringLiteral("FileClose"))->trigger();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // The document in front tells the application bar's enabling about its main list.
    second->ListBox1->selectRow(0);
    EXPECT_EQ(second->MainListSelectedRow(), 0);
    EXPECT_TRUE(second->MainListHeadings().value(0).startsWith(QStringLiteral("id")));
}

TEST_F(DocumentMenus, ALanguageSwitchReachesOpenDocumentsAtOnce)
{
    WindowMetaInfos *locos = arrive(testsupport::fixtureBytes(QStringLiteral("lokomotive.cs2")),
                                    QStringLiteral("/config/lokomotive.cs2"));
    const int av = int(locos->GetColumnByIdentifierInHeading(QStringLiteral("av")));
    ASSERT_GE(av, 0);
    EXPECT_EQ(heading(locos->ListBox1, av), QStringLiteral("av (Acceleration delay)"));
    // No activation needed: the switch itself re-captions every open document.
    App::get().SetLanguage(2);
    EXPECT_EQ(heading(locos->ListBox1, av), "av (Anfahrverz" + Sonderzeichen::ckoe + "gerung)");
    EXPECT_EQ(locos->BevelButtonTasks[0]->toolTip(), "Zeile einf" + Sonderzeichen::ckue + "gen oberhalb");
    App::get().SetLanguage(0);
    EXPECT_EQ(heading(locos->ListBox1, av), QStringLiteral("av (Acceleration delay)"));
    EXPECT_EQ(locos->BevelButtonTasks[0]->toolTip(), QStringLiteral("insert row above"));
}
