#pragma once
// The CV-list clipboard texts of the mfx window, built from any list of rows.
#include <QString>

class ListRows;

namespace mfxexport {

// One row as "CV <cv>, Idx <index> =" and a TAB before each cell from column 1; the index is
// the number that cell 0 begins with (0 when none) plus the offset.
QString CVListLine(const ListRows &list, int row, qint64 cv, qint64 indexOffset);
// The selected rows of a list as CV-list lines: several rows each end with CR LF, a single
// (or the current) row has no line end. False when there is nothing to export.
bool CVListText(const ListRows *list, qint64 cv, qint64 indexOffset, QString *text);
// "(" the cells of one column of every row, separated by commas, ")". False when the list is
// absent or empty or the column is out of range.
bool ValueSequenceText(const ListRows *list, qint64 column, QString *text);

} // namespace mfxexport
