/*
 * Searches, compares and replaces cell texts through the ListRows interface, and keeps no state of
 * its own. The current row lives in the list's selection: SearchEntry sets it with SetListIndex,
 * and DoTolkSearchEntry reads it back through ListIndex to go on below the last hit.
 * CheckForDuplicates and DuplicateCount share one helper, which reports the repeating rows only
 * when it is given a list for them.
 */
#include "app/ListRowsSearch.h"

#include "app/ListRows.h"
#include "platform/Dialogs.h"

#include <QStringList>

namespace ListRowsSearch {
namespace {

// Duplicate values of a column in first-occurrence order, and the rows that repeat one.
QStringList duplicates(const ListRows &list, int column, QList<int> *repeatedRows)
{
    QStringList values;
    const int rows = list.RowCount();
    // Compares a row with all rows below it, so the work grows with the square of the row count.
    // For "A", "a", "A", row 0 reports rows 1 and 2, and row 1 reports row 2 again: repeatedRows
    // can hold a row twice, while values gets "A" once.
    for (int i = 0; i < rows; ++i) {
        const QString v = list.Cell(i, column);
        if (v.isEmpty())
            continue;
        bool listed = false;
        for (int k = i + 1; k < rows; ++k) {
            if (QString::compare(list.Cell(k, column), v, Qt::CaseInsensitive) != 0)
                continue;
            if (!listed) {
                listed = true;
                if (!values.contains(v, Qt::CaseInsensitive))
                    values.append(v);
            }
            if (repeatedRows)
                repeatedRows->append(k);
        }
    }
    return values;
}

} // namespace

int SearchEntry(ListRows &list, const QString &text, int column, int startRow)
{
    const int col = column >= 0 && column < list.ColumnCount() ? column : 0;
    const int first = startRow >= 0 && startRow < list.RowCount() ? startRow : 0;
    // Bad arguments leave the selection as it is; only a search that ran without a hit clears it.
    if (list.ColumnCount() < 1 || list.RowCount() < 1 || text.isEmpty()) {
        platform::dialogs().beep();
        return -1;
    }
    for (int r = first; r < list.RowCount(); ++r) {
        if (list.Cell(r, col).contains(text, Qt::CaseInsensitive)) {
            list.SetListIndex(r);
            return r;
        }
    }
    platform::dialogs().beep();
    list.SetListIndex(-1);
    return -1;
}

int DoTolkSearchEntry(ListRows &list, const QString &text, const QString &heading)
{
    if (text.isEmpty())
        return -1;
    int column = 0;
    if (list.HasHeading()) {
        for (int c = 0; c < list.ColumnCount(); ++c) {
            if (QString::compare(list.Heading(c), heading, Qt::CaseInsensitive) == 0) {
                column = c;
                break;
            }
        }
    }
    // ListIndex is -1 without a selection, which starts the search at row 0; with several rows
    // selected it goes on below the lowest.
    return SearchEntry(list, text, column, list.ListIndex() + 1);
}

QString CheckForDuplicates(ListRows &list, int column)
{
    if (column < 0 || column >= list.ColumnCount())
        return {};
    // Cleared first so that the first occurrences end up unselected and only their repeats are
    // marked.
    list.SetListIndex(-1);
    QList<int> repeated;
    const QStringList values = duplicates(list, column, &repeated);
    for (int row : std::as_const(repeated))
        list.SetSelected(row, true);
    return values.join(QStringLiteral(", "));
}

int DuplicateCount(const ListRows &list, int column)
{
    if (column < 0 || column >= list.ColumnCount())
        return 0;
    return int(duplicates(list, column, nullptr).size());
}

void ReplaceEntries(ListRows &list, const QString &search, const QString &replacement, int column,
                    int startRow)
{
    const bool one = column >= 0 && column < list.ColumnCount();
    const int first = startRow >= 0 && startRow < list.RowCount() ? startRow : 0;
    if (list.RowCount() < 1 || search.isEmpty()) {
        platform::dialogs().beep();
        return;
    }
    const int fromCol = one ? column : 0;
    const int toCol = one ? column : list.ColumnCount() - 1;
    for (int r = first; r < list.RowCount(); ++r) {
        for (int c = fromCol; c <= toCol; ++c) {
            const QString text = list.Cell(r, c);
            if (!text.contains(search, Qt::CaseInsensitive))
                continue;
            // Text that was just inserted is not searched again, so replacing "a" by "aa" turns
            // "aba" into "aabaa" and ends.
            QString replaced = text;
            replaced.replace(search, replacement, Qt::CaseInsensitive);
            list.SetCell(r, c, replaced);
        }
    }
}

} // namespace ListRowsSearch
