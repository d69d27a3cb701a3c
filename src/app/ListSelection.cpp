/*
 * Works out row selections from the ranges of a QItemSelectionModel instead of asking about single
 * rows. A range over all columns settles its rows at once; only rows that narrower ranges touch
 * are put to the selection model. Row and column counts come from the caller, and ranges are
 * clipped to them.
 */
#include "app/ListSelection.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <vector>

namespace listselection {

namespace {

bool covers(const QItemSelectionRange &range, int columnCount)
{
    return range.left() <= 0 && range.right() >= columnCount - 1;
}

} // namespace

QList<int> selectedRows(const QItemSelectionModel *selection, int rowCount, int columnCount)
{
    QList<int> rows;
    if (!selection || rowCount <= 0 || columnCount <= 0 || !selection->hasSelection())
        return rows;
    // A row in a range over all columns is selected; a row only parts of it cover (which a
    // selection by rows never makes) is asked about as a whole.
    enum : char { Unselected, Whole, Part };
    // One mark per row makes overlapping ranges count once and gives the result in ascending
    // order, whatever order the ranges come in.
    std::vector<char> mark(size_t(rowCount), Unselected);
    const QItemSelection ranges = selection->selection();
    for (const QItemSelectionRange &range : ranges) {
        if (!range.isValid() || range.parent().isValid())
            continue;
        const bool whole = covers(range, columnCount);
        const int bottom = std::min(range.bottom(), rowCount - 1);
        for (int r = std::max(range.top(), 0); r <= bottom; ++r) {
            if (whole)
                mark[size_t(r)] = Whole;
            else if (mark[size_t(r)] == Unselected)
                mark[size_t(r)] = Part;
        }
    }
    for (int r = 0; r < rowCount; ++r) {
        const char m = mark[size_t(r)];
        if (m == Whole || (m == Part && selection->isRowSelected(r, {})))
            rows << r;
    }
    return rows;
}

int firstSelectedRow(const QItemSelectionModel *selection, int rowCount, int columnCount)
{
    if (!selection || rowCount <= 0 || columnCount <= 0 || !selection->hasSelection())
        return -1;
    int first = -1;
    const QItemSelection ranges = selection->selection();
    for (const QItemSelectionRange &range : ranges) {
        if (!range.isValid() || range.parent().isValid())
            continue;
        const int top = std::max(range.top(), 0);
        if (top > std::min(range.bottom(), rowCount - 1))
            continue;
        // A partly covered row may or may not count as selected, so the full pass decides for the
        // whole list.
        if (!covers(range, columnCount)) {
            const QList<int> rows = selectedRows(selection, rowCount, columnCount);
            return rows.isEmpty() ? -1 : rows.first();
        }
        first = first < 0 ? top : std::min(first, top);
    }
    return first;
}

void selectAllRows(QItemSelectionModel *selection, int rowCount, int columnCount, bool selected)
{
    const QAbstractItemModel *model = selection ? selection->model() : nullptr;
    if (!model || rowCount <= 0 || columnCount <= 0)
        return;
    if (!selected) {
        // clearSelection drops the selection but, unlike clear, keeps the current index.
        if (selection->hasSelection())
            selection->clearSelection();
        return;
    }
    const QItemSelection all(model->index(0, 0), model->index(rowCount - 1, columnCount - 1));
    selection->select(all, QItemSelectionModel::Select);
}

QList<std::pair<int, int>> runsFromLast(const QList<int> &rows)
{
    QList<std::pair<int, int>> runs;
    qsizetype end = rows.size();
    // Walks from the end, stretching each run down while the rows are adjacent: 1, 2, 5, 6, 7
    // gives (5, 3), then (1, 2). The rows must be ascending without repeats, as a repeated row
    // would start a run of its own.
    while (end > 0) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        runs.append({rows.at(begin), int(end - begin)});
        end = begin;
    }
    return runs;
}

} // namespace listselection
