#pragma once
#include <QList>

#include <utility>

class QItemSelectionModel;

// The row selection of a flat list model (rows and columns, every cell selectable), read and set
// from its ranges: a list of thousands of rows whose selection is one range costs a pass over its
// rows, never a question per row and column to the selection.
namespace listselection {

// The rows whose every column is selected, ascending.
QList<int> selectedRows(const QItemSelectionModel *selection, int rowCount, int columnCount);
// The lowest of them, -1 when there is none.
int firstSelectedRow(const QItemSelectionModel *selection, int rowCount, int columnCount);
// Every row selected (or none) as one selection change, nothing when nothing changes; the
// current row stays where it is.
void selectAllRows(QItemSelectionModel *selection, int rowCount, int columnCount, bool selected);
// The runs of adjacent rows in ascending `rows`, the last run first, as (first row, count):
// removing them in this order leaves the rows of the runs still to come where they were.
QList<std::pair<int, int>> runsFromLast(const QList<int> &rows);

} // namespace listselection
