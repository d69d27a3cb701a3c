/*
 * Drives the general list control with real mouse, key, wheel and paint events and checks its
 * cells, selection, cell editor and signals. Each test works on a reset App, builds lists of its
 * own and hangs handlers on their callback members to play the owner. For keys and left clicks the
 * handler's result steers the list: true means the owner has taken the event, and the list leaves
 * out its own action. Tests that click at a position show the list first, because rows and columns
 * have their places only then.
 */
#include "app/App.h"
#include "controls/ListBoxExt.h"
#include "support/QtWarnings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList column(const ListBoxExt &list, int c)
{
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r)
        out << list.Cell(r, c);
    return out;
}

class ListBoxExtTest : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
};

} // namespace

TEST_F(ListBoxExtTest, SortsNumbersByValueBeforeTextsAndTheSelectionFollows)
{
    ListBoxExt list(2);
    list.SetHasHeading(true);
    list.SetHeading(0, QStringLiteral("Value"));
    for (const char *v : {"apple", "10", "9", "0x1F", "Banana", "1.5", "30", "-3"})
        list.AddingRow(QString::fromLatin1(v));
    // The second column keeps each row's starting position, which later shows that a sort moves
    // whole rows and not just the sorted cells.
    for (int r = 0; r < list.RowCount(); ++r)
        list.SetCell(r, 1, QString::number(r));
    list.SetListIndex(0); // "apple"
    list.resize(300, 300);
    list.show();

    // A click on the heading sorts ascending.
    QHeaderView *header = list.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    // Only plain digits and hexadecimal count as numbers, with 0x1F taking its place as 31 after
    // 30. "-3" and "1.5" are ordered as texts. Upper and lower case do not matter, or "Banana"
    // would come before "apple".
    EXPECT_EQ(column(list, 0),
              (QStringList{"9", "10", "30", "0x1F", "-3", "1.5", "apple", "Banana"}));
    // The rows moved whole, and the selected row is still "apple".
    EXPECT_EQ(list.Cell(6, 1), "0");
    EXPECT_EQ(list.ListIndex(), 6);

    // Descending turns the whole order round, so the numbers now come after the texts.
    list.Sort(0, false);
    EXPECT_EQ(column(list, 0).first(), "Banana");
    EXPECT_EQ(column(list, 0).last(), "9");

    // The owner orders texts its own way; numbers stay before texts by value.
    list.onCompareRows = [&list](int r1, int r2, int c, int &result) {
        // A negative result puts r1 first, so longer texts lead: for "Banana" and "apple" it is 5
        // - 6 = -1. Returning true makes this result count.
        result = int(list.Cell(r2, c).size() - list.Cell(r1, c).size());
        return true;
    };
    list.Sort(0);
    EXPECT_EQ(column(list, 0), (QStringList{"9", "10", "30", "0x1F", "Banana", "apple", "1.5", "-3"}));
}

TEST_F(ListBoxExtTest, TabAndShiftTabMoveTheCellEditorAndCommitTheText)
{
    ListBoxExt list(3);
    list.AddingRow(QStringLiteral("a"));
    list.AddingRow(QStringLiteral("b"));
    QStringList ownerKeys;
    list.onCellKeyDown = [&](int row, int col, const QString &key) {
        ownerKeys << QStringLiteral("%1,%2:%3").arg(row).arg(col).arg(key == "\t" ? "TAB" : key);
        // Only "q" is taken by the owner. Every other key is noted and then left to the list.
        return key == QLatin1String("q");
    };
    list.show();

    list.EditCell(1, 0);
    auto *editor = qobject_cast<QLineEdit *>(list.ActiveCellEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(list.Cell(1, 0), "x");
    ASSERT_NE(list.ActiveCellEditor(), nullptr);
    // Having some editor is not enough: asking the view for the widget at row 1, column 1 proves
    // that the editor has moved to the right cell.
    EXPECT_EQ(list.ActiveCellEditor(), list.indexWidget(list.Model()->index(1, 1)));

    QTest::keyClick(list.ActiveCellEditor(), Qt::Key_Tab);
    EXPECT_EQ(list.ActiveCellEditor(), list.indexWidget(list.Model()->index(1, 2)));
    // The last column hands Tab to the owner.
    QTest::keyClick(list.ActiveCellEditor(), Qt::Key_Tab);
    // One entry only: the two Tabs that moved the editor were handled inside the list and never
    // reached the owner.
    EXPECT_EQ(ownerKeys, QStringList{"1,2:TAB"});

    list.EditCell(1, 2);
    // Shift-Tab can arrive as Backtab or as Tab with Shift held. Both are tried, and both must
    // move one column to the left.
    QTest::keyClick(list.ActiveCellEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(list.ActiveCellEditor(), list.indexWidget(list.Model()->index(1, 1)));
    QTest::keyClick(list.ActiveCellEditor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(list.ActiveCellEditor(), list.indexWidget(list.Model()->index(1, 0)));
    // Shift-Tab in the first column goes to the owner; a consumed key does not type.
    ownerKeys.clear();
    QTest::keyClick(list.ActiveCellEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    list.EditCell(1, 0);
    auto *first = qobject_cast<QLineEdit *>(list.ActiveCellEditor());
    ASSERT_NE(first, nullptr);
    first->setText(QString());
    QTest::keyClicks(first, QStringLiteral("pq"));
    EXPECT_EQ(first->text(), "p");
    // The owner gets the same tab character for Shift-Tab as for Tab. It heard both letters,
    // though only "p" reached the text.
    EXPECT_EQ(ownerKeys, (QStringList{"1,0:TAB", "1,0:p", "1,0:q"}));

    list.FinishEditingCellIfNecessary();
    EXPECT_EQ(list.ActiveCellEditor(), nullptr);
    EXPECT_EQ(list.Cell(1, 0), "p");
}

TEST_F(ListBoxExtTest, BackgroundFollowsSelectionFocusAndAlternation)
{
    App &app = App::get();
    ListBoxExt list(1);
    for (int i = 0; i < 6; ++i)
        list.AddingRow(QString::number(i));
    list.SetListIndex(1);

    // Before the list opens, unselected rows are plain white.
    EXPECT_EQ(list.CellBackgroundColor(4), QColor(0xFFFFFF));
    list.OpenList();
    EXPECT_TRUE(list.RowBackColorAlternating);
    // Set by hand, so the colours do not depend on whether the test's window really gets the
    // focus.
    list.HasFocus = false;
    EXPECT_EQ(list.CellBackgroundColor(4), QColor(QRgb(app.gListBackColorBehind.at(0))));
    EXPECT_EQ(list.CellBackgroundColor(5), QColor(QRgb(app.gListBackColorBehind.at(1))));
    // The list has only six rows. Row 8 still gets the colour of an even row, so the stripes can
    // go on below the last row.
    EXPECT_EQ(list.CellBackgroundColor(8), QColor(QRgb(app.gListBackColorBehind.at(0))));
    EXPECT_EQ(list.CellBackgroundColor(1), QColor(0xD0D0D0));
    // A focused cell counts as focus for the whole list, even while HasFocus is false: plain and
    // selected rows both change colour.
    list.HasCellFocus = true;
    EXPECT_EQ(list.CellBackgroundColor(4), QColor(QRgb(app.gListBackColorFocussed.at(0))));
    EXPECT_EQ(list.CellBackgroundColor(1), QColor(0x1A43F3));

    // Painted: an unselected row is filled; an unfocused selected row is grey with a lighter
    // bottom line; the owner paints after the list.
    list.HasCellFocus = false;
    QList<int> ownerRows;
    list.onCellBackgroundPaint = [&](QPainter &, int row, int, const QRect &) {
        ownerRows << row;
        return false;
    };
    QImage image(20, 10, QImage::Format_RGB32);
    // Black is none of the expected colours, so a spot the list failed to paint would show.
    image.fill(Qt::black);
    {
        // The painter lives in a block of its own because it has to be finished before the image
        // is read.
        QPainter g(&image);
        list.PaintCellBackground(g, QRect(0, 0, 20, 10), 4, 0);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(QRgb(app.gListBackColorBehind.at(0))));
    {
        QPainter g(&image);
        list.PaintCellBackground(g, QRect(0, 0, 20, 10), 1, 0);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0xD0D0D0));
    EXPECT_EQ(image.pixelColor(5, 9), QColor(0xE0E0E0));
    EXPECT_EQ(ownerRows, (QList<int>{4, 1}));
}

TEST_F(ListBoxExtTest, RowsAddedInsertedAndMarked)
{
    ListBoxExt list(2);
    QSignalSpy added(&list, &ListBoxExt::RowAdded);
    QSignalSpy inserted(&list, &ListBoxExt::RowInserted);
    list.AddingRow(QStringLiteral("a"));
    list.AddingRow(QStringLiteral("c"));
    list.InsertingRow(1, QStringLiteral("b"));
    EXPECT_EQ(column(list, 0), (QStringList{"a", "b", "c"}));
    // Two and not three: inserting a row raises RowInserted only, with the position it was given.
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added.at(0).at(0).toInt(), 0);
    EXPECT_EQ(added.at(1).at(0).toInt(), 1);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toInt(), 1);

    list.ShowRowChanged(1, true);
    EXPECT_EQ(list.Model()->RowMarker(1), ListRowMarker::Changed);
    list.ShowRowUploading(1, true);
    EXPECT_EQ(list.Model()->RowMarker(1), ListRowMarker::Uploading);
    // A row has one marker at a time. Uploading replaced Changed before, and taking Changed away
    // now clears the row even though it showed Uploading.
    list.ShowRowChanged(1, false);
    EXPECT_EQ(list.Model()->RowMarker(1), ListRowMarker::None);
    // The rows are 0 to 2, so -1 and 3 lie just outside on both sides and must mark nothing.
    list.ShowRowChanged(-1, true);
    list.ShowRowChanged(3, true);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(list.Model()->RowMarker(r), ListRowMarker::None);

    list.setColumnWidth(0, 40);
    // While the last section stretches it takes all the space left over, and the 60 set next would
    // not hold.
    list.horizontalHeader()->setStretchLastSection(false);
    list.setColumnWidth(1, 60);
    EXPECT_EQ(list.GetWidthOfAllColumns(), 100);
}

TEST_F(ListBoxExtTest, MouseClicksAndTheWheelGoWhereTheyBelong)
{
    ListBoxExt list(2);
    list.horizontalHeader()->setStretchLastSection(false);
    list.setColumnWidth(0, 50);
    list.setColumnWidth(1, 50);
    for (int i = 0; i < 100; ++i)
        list.AddingRow(QString::number(i));
    list.resize(200, 150);
    list.show();
    QApplication::processEvents();

    QList<int> menuColumns;
    list.onMouseDownContextualMenu = [&](QMenu *menu, int c) {
        menuColumns << c;
        // The owner is handed a menu that exists and is still empty, ready to be filled.
        return menu != nullptr && menu->isEmpty();
    };
    QList<QPoint> clicks;
    list.onMouseDown = [&](int x, int y) {
        clicks << QPoint(x, y);
        return true;
    };
    // Two pixels into row 2. The columns end at 50 + 50 = 100, so x = 60 falls in column 1 and x =
    // 150 to the right of all columns, which is reported as -1.
    const int y = list.rowViewportPosition(2) + 2;
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(60, y));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(150, y));
    EXPECT_EQ(menuColumns, (QList<int>{1, -1}));
    EXPECT_EQ(list.ListIndex(), 2) << "the right-clicked row is selected";
    list.SetListIndex(-1);
    // A click the owner takes does not select the row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, y));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.onMouseDown = nullptr;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, y));
    EXPECT_EQ(list.ListIndex(), 2);

    // Sends one wheel turn straight to the viewport and tells whether it was accepted. An angle of
    // 120 is one notch, and a negative one scrolls down.
    const auto wheel = [&](int angle) {
        QWheelEvent event(QPointF(10, 10), list.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &event);
        return event.isAccepted();
    };
    // Asked of the toolkit because the number of lines per notch is a setting of the machine. The
    // scroll bar counts in rows, so the two can be compared directly.
    const int perNotch = QApplication::wheelScrollLines();
    EXPECT_TRUE(wheel(-120));
    EXPECT_EQ(list.verticalScrollBar()->value(), perNotch);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);

    // Without a vertical scroll bar the wheel does nothing, and is still taken.
    ListBoxExt few(1);
    few.AddingRow(QStringLiteral("x"));
    few.resize(200, 150);
    few.show();
    QApplication::processEvents();
    QWheelEvent event(QPointF(10, 10), few.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(few.viewport(), &event);
    // Accepting it keeps the event from travelling on to a parent, which might scroll instead.
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(few.ScrollPosition(), 0);
}

TEST_F(ListBoxExtTest, OpeningAndScrollingRaiseTheirEvents)
{
    ListBoxExt list(1);
    QSignalSpy opened(&list, &ListBoxExt::Open);
    QSignalSpy scrolled(&list, &ListBoxExt::RowScrolled);
    for (int i = 0; i < 100; ++i)
        list.AddingRow(QString::number(i));
    list.resize(100, 100);
    list.show();
    list.show();
    // Shown twice, opened once: Open belongs to the first showing only.
    EXPECT_EQ(opened.size(), 1);
    QApplication::processEvents();
    // repaint paints at once, without waiting for the event loop. At an unchanged position it must
    // not count as scrolling.
    list.viewport()->repaint();
    EXPECT_EQ(scrolled.size(), 0);
    list.SetScrollPosition(20);
    list.viewport()->repaint();
    EXPECT_EQ(list.pOldScrollPosition, 20);
    EXPECT_EQ(scrolled.size(), 1);
    // The position already equals the remembered 20, so painting again raises nothing further.
    list.viewport()->repaint();
    EXPECT_EQ(scrolled.size(), 1);
}

// A right click inside the selection keeps it whole, so the menu can act on all its rows; one on
// another row replaces it. Below the rows the selection stays as it was.
TEST(ListBoxExtContextMenu, RightClickSelectsTheRowUnderThePointerUnlessItIsSelected)
{
    App::resetForTests();
    const struct
    {
        const char *name;
        QList<int> selected;
        int clicked; // -1: below the last row
        QList<int> atMenu;
    } cases[] = {
        {"nothing selected", {}, 2, {2}},
        {"another row selected", {0}, 3, {3}},
        {"other rows selected", {0, 1}, 4, {4}},
        {"clicked row is part of the selection", {1, 2, 3}, 2, {1, 2, 3}},
        {"the only selected row", {3}, 3, {3}},
        {"below the rows", {1}, -1, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ListBoxExt list(2);
        list.SetMultipleSelection(true);
        for (int i = 0; i < 6; ++i)
            list.AddingRow(QString::number(i));
        list.resize(200, 300);
        list.show();
        QApplication::processEvents();
        for (int r : c.selected)
            list.SetSelected(r, true);
        QList<int> atMenu;
        // The selection is read inside the handler, because it has to be right by the time the
        // owner fills the menu, not just after the click.
        list.onMouseDownContextualMenu = [&](QMenu *, int) {
            for (int r = 0; r < list.RowCount(); ++r)
                if (list.Selected(r))
                    atMenu << r;
            return true;
        };
        // For -1 the point lies 10 pixels below the bottom edge of row 5, the last row.
        const int y = c.clicked >= 0 ? list.rowViewportPosition(c.clicked) + 2
                                     : list.rowViewportPosition(5) + list.rowHeight(5) + 10;
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(20, y));
        EXPECT_EQ(atMenu, c.atMenu);
    }
}

// A list that goes while a cell's editor is open: the editor goes with it, nothing it holds is
// written into the list, and no handler hears from the list as it goes (it is half gone then).
TEST_F(ListBoxExtTest, GoingWithAnOpenEditorReachesNoHandlerAndWritesNothing)
{
    // Once with the editor untouched and once with a typed letter not yet committed, the case in
    // which something could still be written.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        auto *window = new QWidget;
        // The list is a child of the window but is deleted first. That takes it out of the window,
        // so deleting the window later does not delete it twice.
        auto *list = new ListBoxExt(2, window);
        list->AddingRow(QStringLiteral("a"));
        list->AddingRow(QStringLiteral("b"));
        window->resize(300, 200);
        list->resize(300, 200);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        list->EditCell(1, 0);
        auto *editor = qobject_cast<QLineEdit *>(list->ActiveCellEditor());
        ASSERT_NE(editor, nullptr);
        // The editor is given the focus so that it has one to lose while the list is being
        // destroyed.
        editor->setFocus();
        if (typed)
            QTest::keyClicks(editor, QStringLiteral("x"));
        QStringList heard;
        // Connected only after the typing, so everything heard comes from the destruction.
        QObject::connect(list, &ListBoxExt::CellLostFocus, [&heard](int row, int column) {
            heard << QStringLiteral("lost %1,%2").arg(row).arg(column);
        });
        QObject::connect(list->Model(), &QAbstractItemModel::dataChanged,
                         [&heard] { heard << QStringLiteral("written"); });
        QObject::connect(list->Model(), &ListBoxModel::CellAction,
                         [&heard] { heard << QStringLiteral("cell action"); });
        // Starts collecting right before the delete, so earlier toolkit messages do not count
        // against it.
        testsupport::QtWarnings warnings;
        delete list;
        // Objects handed to deleteLater go only when their event is delivered, and no event loop
        // runs here. Delivering it by hand makes the editor's end fall before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
        EXPECT_TRUE(heard.isEmpty()) << heard.join(QStringLiteral(", ")).toStdString();
        // The editor goes in a way the view accepts: the toolkit says nothing.
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    }
}
