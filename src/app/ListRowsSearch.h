#pragma once
#include <QString>

class ListRows;

// Searching, duplicate finding and replacing on the texts of a list's cells. Text comparisons
// ignore letter case. A failed search or a bad argument beeps (the only signal).
namespace ListRowsSearch {

// Makes the first row from startRow down whose cell in `column` contains `text` the current
// row; none found clears the selection. Column and start fall back to 0 when out of range.
// Returns the row found, -1 otherwise.
int SearchEntry(ListRows &list, const QString &text, int column, int startRow);
// The next hit below the current row (wrapping to row 0 from the last row) in the column
// headed `heading` (column 0 when the list shows no such heading). Nothing for empty text.
int DoTolkSearchEntry(ListRows &list, const QString &text, const QString &heading);
// The values of `column` that occur more than once, each once, joined by ", " in the order of
// their first occurrence; selects every row that repeats an earlier row's value. Empty cells
// never count. Empty text (selection untouched) for a bad column.
QString CheckForDuplicates(ListRows &list, int column);
// The number of entries CheckForDuplicates would list, without touching the selection.
int DuplicateCount(const ListRows &list, int column);
// Replaces every occurrence of `search` by `replacement` in the cells of `column` (all
// columns when out of range) from startRow down.
void ReplaceEntries(ListRows &list, const QString &search, const QString &replacement, int column,
                    int startRow);

} // namespace ListRowsSearch
