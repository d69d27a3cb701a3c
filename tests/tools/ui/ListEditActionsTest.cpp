// Copy, Cut and Clear of the one-column lists (traffic log, raw sending answers) as the user meets
// them: rows chosen with the mouse, the commands acting on what is shown selected.
#include "tools/ui/ListEditActions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QStringListModel>
#include <QTest>

namespace {

class ListEditActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setStringList({"row0", "row1", "row2", "row3", "row4", "row5"});
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(200, 300);
        view.show();
        QApplication::processEvents();
        QApplication::clipboard()->setText(QStringLiteral("kept"));
    }
    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect r = view.visualRect(model.index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, r.center());
    }
    QList<int> selected() const
    {
        QList<int> rows;
        for (const QModelIndex &i : view.selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static QString clipboard() { return QApplication::clipboard()->text(); }

    QStringListModel model;
    QListView view;
};

} // namespace

TEST_F(ListEditActionsTest, OneSelectedRowIsTheRowCopiedAndCutWhereverTheCurrentRowIs)
{
    // Row 2 chosen, row 4 added and taken away again with the command key: row 2 alone is
    // shown selected, while the list's current row is 4.
    click(2);
    click(4, Qt::ControlModifier);
    click(4, Qt::ControlModifier);
    ASSERT_EQ(selected(), QList<int>{2});
    ASSERT_EQ(view.currentIndex().row(), 4);
    EXPECT_EQ(listedit::SelectedCount(&view), 1);

    EXPECT_EQ(listedit::CopyText(&view), "row2");
    listedit::CutCopyClear(&view, true, false);
    EXPECT_EQ(clipboard(), "row2");
    EXPECT_EQ(model.rowCount(), 6);

    listedit::CutCopyClear(&view, true, true);
    EXPECT_EQ(clipboard(), "row2");
    EXPECT_EQ(model.stringList(), (QStringList{"row0", "row1", "row3", "row4", "row5"}));

    click(0);
    click(1, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    ASSERT_EQ(selected(), QList<int>{0});
    listedit::CutCopyClear(&view, false, true);
    EXPECT_EQ(model.stringList(), (QStringList{"row1", "row3", "row4", "row5"}));
    EXPECT_EQ(clipboard(), "row2");
}

TEST_F(ListEditActionsTest, NothingSelectedCopiesAndRemovesNothing)
{
    // The only selected row taken away with the command key: nothing is selected, though the
    // list still has a current row.
    click(3);
    click(3, Qt::ControlModifier);
    ASSERT_TRUE(selected().isEmpty());
    ASSERT_EQ(view.currentIndex().row(), 3);

    EXPECT_EQ(listedit::CopyText(&view), QString());
    listedit::CutCopyClear(&view, true, false);
    listedit::CutCopyClear(&view, true, true);
    listedit::CutCopyClear(&view, false, true);
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_EQ(model.rowCount(), 6);

    // Several rows: each followed by CR LF, in list order, and all of them go.
    click(4);
    click(1, Qt::ControlModifier);
    listedit::CutCopyClear(&view, true, true);
    EXPECT_EQ(clipboard(), "row1\r\nrow4\r\n");
    EXPECT_EQ(model.stringList(), (QStringList{"row0", "row2", "row3", "row5"}));
}
