#pragma once
#include <QList>
#include <QString>

#include <algorithm>

// What the shared list actions (clipboard, select, search, duplicates, replace) need of a list:
// its rows and cells, the selection and the headings. The list model implements it, and so does
// every list view built on it; a window with a list of its own kind can implement it too.
// Rows and columns are 0-based.
class ListRows
{
public:
    virtual ~ListRows() = default;

    // The rows of `count` from `first` on that lie in a list of `rowCount` rows, the first and
    // the last of them: what RemoveRows takes out (rows outside the list ignored).
    struct Span
    {
        int first = 0;
        int last = -1;
        bool isEmpty() const { return last < first; }
        int count() const { return last - first + 1; }
    };
    static Span RowsInList(int first, int count, qsizetype rowCount)
    {
        return {std::max(first, 0), int(std::min<qint64>(qint64(first) + std::max(count, 0), rowCount) - 1)};
    }

    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // Empty text outside the list.
    virtual QString Cell(int row, int column) const = 0;
    // Ignored outside the list.
    virtual void SetCell(int row, int column, const QString &text) = 0;

    // Appends a row whose first cell holds `text`, the others empty.
    virtual void AddRow(const QString &text) = 0;
    // Inserts such a row at `row` (appended when `row` is past the last row).
    virtual void InsertRow(int row, const QString &text) = 0;
    virtual void RemoveRow(int row) = 0;
    // Removes `count` rows from `first` on (RowsInList). A list overrides it to take them out at
    // once; this one removes them one by one.
    virtual void RemoveRows(int first, int count)
    {
        const Span rows = RowsInList(first, count, RowCount());
        for (int r = rows.last; r >= rows.first; --r)
            RemoveRow(r);
    }

    virtual bool Selected(int row) const = 0;
    virtual void SetSelected(int row, bool selected) = 0;
    virtual int SelCount() const = 0;
    // The lowest selected row, -1 when none is selected.
    virtual int ListIndex() const = 0;
    // Selects only `row`; a row outside the list clears the selection.
    virtual void SetListIndex(int row) = 0;
    // The selected rows, ascending. A list overrides it to find them in one pass; this one
    // asks every row.
    virtual QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (int r = 0; r < RowCount(); ++r)
            if (Selected(r))
                rows << r;
        return rows;
    }
    // Selects every row, or none. A list overrides it to make that one selection change; this
    // one selects row by row.
    virtual void SetAllSelected(bool selected)
    {
        for (int r = 0; r < RowCount(); ++r)
            SetSelected(r, selected);
    }

    virtual bool HasHeading() const = 0;
    virtual QString Heading(int column) const = 0;
};
