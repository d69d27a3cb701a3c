/*
 * Runs the list box actions of App on real ListBoxModel objects and reads the outcome back from
 * the clipboard, the cells and the selection; a second group of tests calls ListRowsSearch
 * directly. Cells made by makeList carry their original row and column in their text, so the rows
 * left after an action tell which ones went. The clipboard outlives a single test, so the fixture
 * gives it a known text and resets App before each of its tests. Inside one test, state such as
 * the heading flag carries over from action to action.
 */
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "app/ListRowsSearch.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <limits>

namespace {

// A list of `rows` rows of `columns` cells "r<row>c<col>", with the given rows selected.
std::unique_ptr<ListBoxModel> makeList(int rows, int columns, std::initializer_list<int> selected = {})
{
    auto list = std::make_unique<ListBoxModel>(columns);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        list->AddRowCells(cells);
    }
    // Selecting comes after filling, since a row must exist before it can be selected; the calls
    // add up to a multiple selection.
    for (int r : selected)
        list->SetSelected(r, true);
    return list;
}

// Reads the cells from the top down, so the result shows both which original rows are left and
// their present order.
QStringList column(const ListBoxModel &list, int c)
{
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r)
        out << list.Cell(r, c);
    return out;
}

// The result is in ascending row order, whatever order the rows were selected in, so it can be
// compared with a plain list.
QList<int> selectedRows(const ListBoxModel &list)
{
    QList<int> out;
    for (int r = 0; r < list.RowCount(); ++r)
        if (list.Selected(r))
            out << r;
    return out;
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

class ListActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // resetForTests returns a reference, so the fixture keeps a plain pointer and deletes
        // nothing.
        app = &App::resetForTests();
        // A marker text: a test that finds it still there knows that no action wrote to the
        // clipboard, not even an empty string.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    }
    App *app = nullptr;
};

} // namespace

TEST_F(ListActions, CopyWritesTabSeparatedCellsAndCrLfLinesForSeveralRows)
{
    auto list = makeList(4, 3);
    list->SetHasHeading(true);
    for (int c = 0; c < 3; ++c)
        list->SetHeading(c, QStringLiteral("H%1").arg(c));

    // One row: no line end, even when the last Select all asked for the heading.
    app->gmSelectAllWithHeaderAction(list.get());
    // Setting the list index replaces the selection of all four rows, so the copy below sees row 1
    // alone.
    list->SetListIndex(1);
    app->gmEditCopyListBoxAction(list.get());
    EXPECT_EQ(clipboardText(), "r1c0\tr1c1\tr1c2");

    // Index -1 clears the selection first; otherwise row 1 would be copied along with rows 0, 2
    // and 3.
    list->SetListIndex(-1);
    for (int r : {0, 2, 3})
        list->SetSelected(r, true);
    app->gmEditCopyListBoxAction(list.get());
    // The heading asked for by the earlier Select all still applies, although these rows were
    // selected one by one. With several rows the last line ends in CR LF too.
    EXPECT_EQ(clipboardText(), "H0\tH1\tH2\r\nr0c0\tr0c1\tr0c2\r\nr2c0\tr2c1\tr2c2\r\nr3c0\tr3c1\tr3c2\r\n");

    // A plain Select all on any list drops the heading line again.
    auto other = makeList(1, 1);
    // The heading flag belongs to App and not to a list, so selecting all of `other` changes what
    // a copy from `list` yields.
    app->gmSelectAllAction(other.get());
    app->gmEditCopyListBoxAction(list.get());
    EXPECT_FALSE(clipboardText().startsWith(QStringLiteral("H0")));
    EXPECT_EQ(list->RowCount(), 4);
}

TEST_F(ListActions, CutCopiesFirstThenRemovesAndClearRemovesWithoutCopying)
{
    auto list = makeList(5, 2, {1, 3});
    app->gmEditCutCopyClearAction(list.get(), true, true);
    EXPECT_EQ(clipboardText(), "r1c0\tr1c1\r\nr3c0\tr3c1\r\n");
    // Removing row 1 moves r3 up to row 2, so a removal from the top that kept using the old index
    // 3 would take r4 instead. The remaining names rule that out.
    EXPECT_EQ(column(*list, 0), (QStringList{"r0c0", "r2c0", "r4c0"}));

    list->SetListIndex(0);
    app->gmEditClearListBoxAction(list.get());
    EXPECT_EQ(column(*list, 0), (QStringList{"r2c0", "r4c0"}));
    // Row 0 has gone, yet the clipboard still holds the text of the earlier cut.
    EXPECT_EQ(clipboardText(), "r1c0\tr1c1\r\nr3c0\tr3c1\r\n");
}

// On a list of thousands of rows: Select all and Deselect all are one selection change each,
// and a cut of all rows but two copies every other row and takes them out run by run.
TEST_F(ListActions, SelectAllAndDeselectAllOfALongListAreOneChangeEach)
{
    constexpr int kRows = 3000;
    // Row 7 starts out selected, so Select all has to extend a partial selection and still report
    // it as one change.
    auto list = makeList(kRows, 2, {7});
    QSignalSpy changes(list->selection(), &QItemSelectionModel::selectionChanged);
    app->gmSelectAllAction(list.get());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(selectedRows(*list).size(), kRows);
    app->gmDeSelectAllAction(list.get());
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(selectedRows(*list), QList<int>());

    app->gmSelectAllAction(list.get());
    // Leaving out the neighbours 10 and 11 splits the selection into two runs, 0 to 9 and 12 to
    // 2999, which is why two rowsRemoved signals are expected below.
    list->SetSelected(10, false);
    list->SetSelected(11, false);
    QSignalSpy removed(list.get(), &QAbstractItemModel::rowsRemoved);
    app->gmEditCutCopyClearAction(list.get(), true, true);
    // Holds 2998 lines in ascending row order: the text must not depend on the order in which the
    // runs are removed.
    QString expected;
    for (int r = 0; r < kRows; ++r)
        if (r != 10 && r != 11)
            expected += QStringLiteral("r%1c0\tr%1c1\r\n").arg(r);
    EXPECT_EQ(clipboardText(), expected);
    EXPECT_EQ(column(*list, 0), (QStringList{"r10c0", "r11c0"}));
    EXPECT_EQ(removed.size(), 2);
}

TEST_F(ListActions, ActionsOnEmptyListsOrWithoutSelectionChangeNothing)
{
    auto empty = makeList(0, 2);
    auto unselected = makeList(3, 2);
    // Both ways of having nothing to act on go through the same calls: no rows at all, and rows of
    // which none is selected.
    for (ListBoxModel *list : {empty.get(), unselected.get()}) {
        app->gmEditCopyListBoxAction(list);
        app->gmEditCutCopyClearAction(list, true, true);
        app->gmEditClearListBoxAction(list);
        app->gmDeSelectAllAction(list);
    }
    app->gmEditCopyListBoxAction(nullptr);
    EXPECT_EQ(clipboardText(), "untouched");
    EXPECT_EQ(unselected->RowCount(), 3);

    // Select all on an empty list must leave the flag as it stands, whereas on a list with rows it
    // drops the heading.
    app->gSelectAllIncludesHeader = true;
    app->gmSelectAllAction(empty.get());
    EXPECT_TRUE(app->gSelectAllIncludesHeader);
    app->gmSelectAllAction(unselected.get());
    EXPECT_EQ(selectedRows(*unselected), (QList<int>{0, 1, 2}));
    app->gmDeSelectAllAction(unselected.get());
    EXPECT_EQ(unselected->SelCount(), 0);
}

TEST_F(ListActions, PasteFillsReplacesInsertsAndRemovesRows)
{
    // The initializer_list member refers to its numbers without owning them; they live as long as
    // the `cases` array, so a Case should not be kept beyond it.
    struct Case
    {
        const char *name;
        int rows;
        std::initializer_list<int> selected;
        QString text;
        QStringList firstColumn;
        QStringList secondColumn;
        // Row numbers as they are after the paste, when removed or inserted rows have already
        // shifted the others.
        QList<int> selectedAfter;
    };
    // Lines fill the selected rows from the first one on. Two lines into rows 2, 3 and 4 overwrite
    // 2 and 3 and remove 4; four lines into rows 2 and 3 insert two more, so r4 ends up at row 6.
    // Missing fields empty their cells and surplus fields are dropped. In the last case row 1
    // goes, while row 3 stays selected and becomes row 2.
    const Case cases[] = {
        {"one row gets the fields", 3, {1}, QStringLiteral("a\tb"),
         {"r0c0", "a", "r2c0"}, {"r0c1", "b", "r2c1"}, {1}},
        {"two lines into three selected rows", 6, {2, 3, 4}, QStringLiteral("a\tb\r\nc\td\r\n"),
         {"r0c0", "r1c0", "a", "c", "r5c0"}, {"r0c1", "r1c1", "b", "d", "r5c1"}, {2, 3}},
        {"four lines into two selected rows", 5, {2, 3},
         QStringLiteral("a\r\nb\r\nc\r\nd\r\n"),
         {"r0c0", "r1c0", "a", "b", "c", "d", "r4c0"}, {"r0c1", "r1c1", "", "", "", "", "r4c1"},
         {2, 3, 4, 5}},
        {"no selection appends", 1, {}, QStringLiteral("a\tb\tc\r\nd\r\n"),
         {"r0c0", "a", "d"}, {"r0c1", "b", ""}, {1, 2}},
        {"a line without CR LF is one line", 3, {0, 1}, QStringLiteral("x\ty"),
         {"x", "r2c0"}, {"y", "r2c1"}, {0}},
        {"selected rows after the block stay", 5, {0, 1, 3}, QStringLiteral("a\r\n"),
         {"a", "r2c0", "r3c0", "r4c0"}, {"", "r2c1", "r3c1", "r4c1"}, {0, 2}},
    };
    for (const Case &c : cases) {
        auto list = makeList(c.rows, 2, c.selected);
        QGuiApplication::clipboard()->setText(c.text);
        app->gmEditPasteListBoxAction(list.get());
        EXPECT_EQ(column(*list, 0), c.firstColumn) << c.name;
        EXPECT_EQ(column(*list, 1), c.secondColumn) << c.name;
        EXPECT_EQ(selectedRows(*list), c.selectedAfter) << c.name;
    }
}

// Rows asked to go that lie outside the list are passed over; those inside go, in one removal.
TEST_F(ListActions, RemovingRowsTakesOnlyThoseInsideTheList)
{
    const struct
    {
        int first, count;
        QStringList left; // column 0 of a five-row list afterwards
        // Number of rowsRemoved signals: 0 where no requested row lies inside the list, so views
        // are not told of an empty removal.
        int removals;
    } cases[] = {
        {1, 2, {"r0c0", "r3c0", "r4c0"}, 1},
        {-2, 3, {"r1c0", "r2c0", "r3c0", "r4c0"}, 1},
        {3, 10, {"r0c0", "r1c0", "r2c0"}, 1},
        {5, 1, {"r0c0", "r1c0", "r2c0", "r3c0", "r4c0"}, 0},
        {2, 0, {"r0c0", "r1c0", "r2c0", "r3c0", "r4c0"}, 0},
        {2, -4, {"r0c0", "r1c0", "r2c0", "r3c0", "r4c0"}, 0},
        {std::numeric_limits<int>::max() - 1, 5, {"r0c0", "r1c0", "r2c0", "r3c0", "r4c0"}, 0},
    };
    for (const auto &c : cases) {
        auto list = makeList(5, 2);
        QSignalSpy removed(list.get(), &QAbstractItemModel::rowsRemoved);
        list->RemoveRows(c.first, c.count);
        EXPECT_EQ(column(*list, 0), c.left) << c.first << " " << c.count;
        EXPECT_EQ(removed.count(), c.removals) << c.first << " " << c.count;
    }
}

TEST_F(ListActions, CopyThenPasteGivesTheRowsBack)
{
    auto source = makeList(3, 3, {0, 2});
    // An empty cell in the middle puts two tabs side by side in the copied text; paste must read
    // an empty field there and not shift the third cell to the left.
    source->SetCell(0, 1, QString());
    app->gmEditCopyListBoxAction(source.get());
    auto target = makeList(0, 3);
    app->gmEditPasteListBoxAction(target.get());
    // Stops the test here on a wrong row count, so the loop does not read cells of rows that are
    // not there.
    ASSERT_EQ(target->RowCount(), 2);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(target->Cell(0, c), source->Cell(0, c));
        EXPECT_EQ(target->Cell(1, c), source->Cell(2, c));
    }
}

TEST(ListSearch, SearchEntryFindsTextIgnoringCaseAndFallsBackOnBadArguments)
{
    testsupport::RecordingDialogs dialogs;
    ListBoxModel list(3);
    for (const char *t : {"CV #900", "Speed", "CV #902", "other"})
        list.AddRow(QString::fromLatin1(t));

    // Column 7 and start row -5 are both out of range; the search falls back to column 0 and the
    // top row.
    EXPECT_EQ(ListRowsSearch::SearchEntry(list, QStringLiteral("cv"), 7, -5), 0);
    EXPECT_EQ(ListRowsSearch::SearchEntry(list, QStringLiteral("cv"), 0, 1), 2);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(dialogs.beeps, 0);

    // "Speed" is in row 1, above start row 2, and the search does not wrap round. A miss clears
    // the current row and beeps once.
    EXPECT_EQ(ListRowsSearch::SearchEntry(list, QStringLiteral("speed"), 0, 2), -1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(dialogs.beeps, 1);

    // An empty search text beeps as well, but unlike a miss it keeps the current row.
    list.SetListIndex(1);
    ListRowsSearch::SearchEntry(list, QString(), 0, 0);
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ListSearch, TolkSearchMovesBelowTheCurrentRowInTheHeadedColumn)
{
    testsupport::RecordingDialogs dialogs;
    ListBoxModel list(2);
    list.AddRowCells({"a", "x"});
    list.AddRowCells({"b", "y"});
    list.AddRowCells({"c", "hit"});
    list.AddRowCells({"d", "z"});

    // Without headings every search is in column 0.
    list.SetListIndex(3);
    EXPECT_EQ(ListRowsSearch::DoTolkSearchEntry(list, QStringLiteral("hit"), QStringLiteral("Value")), -1);

    list.SetHasHeading(true);
    list.SetHeading(1, QStringLiteral("Value"));
    list.SetListIndex(3);
    // Nothing lies below the last row, so the search starts at the top and hits row 2. The next
    // call looks from row 3 on and misses, as it does not go back to the top.
    EXPECT_EQ(ListRowsSearch::DoTolkSearchEntry(list, QStringLiteral("HIT"), QStringLiteral("value")), 2);
    EXPECT_EQ(ListRowsSearch::DoTolkSearchEntry(list, QStringLiteral("hit"), QStringLiteral("Value")), -1);
    EXPECT_EQ(list.ListIndex(), -1);
    // Remembered because an empty text must add no beep here, in contrast to SearchEntry.
    const int beeps = dialogs.beeps;
    EXPECT_EQ(ListRowsSearch::DoTolkSearchEntry(list, QString(), QStringLiteral("Value")), -1);
    EXPECT_EQ(dialogs.beeps, beeps);
}

TEST(ListSearch, DuplicatesAreListedOnceAndTheirRepeatsSelected)
{
    const struct
    {
        QStringList cells;
        const char *list;
        // Counts the values that repeat, not the repeated rows: 5 and 7 make 2, although three
        // rows are selected.
        int count;
        QList<int> selected;
    } cases[] = {
        {{"5", "7", "5", "", "7", "5"}, "5, 7", 2, {2, 4, 5}},
        {{"a", "b", "c", "A"}, "a", 1, {3}},
        {{"", "", ""}, "", 0, {}},
    };
    for (const auto &c : cases) {
        ListBoxModel list(1);
        for (const QString &v : c.cells)
            list.AddRow(v);
        list.SetListIndex(0);
        EXPECT_EQ(ListRowsSearch::DuplicateCount(list, 0), c.count);
        // Counting leaves the selection alone, while the check below replaces it, even with an
        // empty one when nothing repeats.
        EXPECT_EQ(list.ListIndex(), 0);
        EXPECT_EQ(ListRowsSearch::CheckForDuplicates(list, 0), QString::fromLatin1(c.list));
        EXPECT_EQ(selectedRows(list), c.selected);
    }
    ListBoxModel list(1);
    list.AddRow(QStringLiteral("x"));
    list.SetListIndex(0);
    // Column 3 does not exist in a one-column list: the result is empty and the current row stays.
    EXPECT_EQ(ListRowsSearch::CheckForDuplicates(list, 3), QString());
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(ListRowsSearch::DuplicateCount(list, -1), 0);
}

TEST(ListSearch, ReplaceEntriesInOneOrAllColumns)
{
    testsupport::RecordingDialogs dialogs;
    ListBoxModel list(2);
    list.AddRowCells({"abcab", "AB"});
    list.AddRowCells({"xab", "ab"});

    // Each occurrence in a cell is replaced, so "abcab" becomes "xcx". The match respects case,
    // which keeps "AB" as it is.
    ListRowsSearch::ReplaceEntries(list, QStringLiteral("ab"), QStringLiteral("x"), 0, 0);
    EXPECT_EQ(list.Cell(0, 0), "xcx");
    EXPECT_EQ(list.Cell(1, 0), "xx");
    EXPECT_EQ(list.Cell(0, 1), "AB");

    // An empty replacement deletes the matched text; this call reaches column 1.
    ListRowsSearch::ReplaceEntries(list, QStringLiteral("ab"), QString(), 9, 1);
    EXPECT_EQ(list.Cell(0, 1), "AB");
    EXPECT_EQ(list.Cell(1, 1), "");

    ListRowsSearch::ReplaceEntries(list, QString(), QStringLiteral("y"), 0, 0);
    EXPECT_EQ(dialogs.beeps, 1);
}
