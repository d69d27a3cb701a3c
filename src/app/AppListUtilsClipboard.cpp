#include "app/App.h"
#include "app/ListRows.h"
#include "app/ListSelection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

QString rowText(const ListRows &list, int row)
{
    QStringList cells;
    cells.reserve(list.ColumnCount());
    for (int c = 0; c < list.ColumnCount(); ++c)
        cells.append(list.Cell(row, c));
    return cells.join(kTab);
}

// Fills every column of the row from the Tab fields of `line`; missing fields give empty
// cells, extra fields are ignored.
void fillRow(ListRows &list, int row, const QString &line)
{
    const QStringList fields = line.split(kTab);
    for (int c = 0; c < list.ColumnCount(); ++c)
        list.SetCell(row, c, fields.value(c));
}

// The rows go run by run, the last run first: all rows selected go in one removal.
void removeRows(ListRows &list, const QList<int> &rows)
{
    for (const auto &[first, count] : listselection::runsFromLast(rows))
        list.RemoveRows(first, count);
}

QClipboard *clipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                         : nullptr;
}

} // namespace

void AppListUtils::gmSelectAllListboxEntries(ListRows *list, bool state)
{
    if (list)
        list->SetAllSelected(state);
}

void AppListUtils::gmSelectAllAction(ListRows *list)
{
    if (!list || list->RowCount() < 1)
        return;
    App::get().gSelectAllIncludesHeader = false;
    gmSelectAllListboxEntries(list, true);
}

void AppListUtils::gmSelectAllWithHeaderAction(ListRows *list)
{
    if (!list || list->RowCount() < 1)
        return;
    App::get().gSelectAllIncludesHeader = true;
    gmSelectAllListboxEntries(list, true);
}

void AppListUtils::gmDeSelectAllAction(ListRows *list)
{
    if (!list || list->RowCount() < 1 || list->SelCount() < 1)
        return;
    gmSelectAllListboxEntries(list, false);
}

QString AppListUtils::gmListCopyText(const ListRows *list) const
{
    if (!list || list->RowCount() < 1)
        return {};
    if (list->SelCount() <= 1) {
        const int row = list->ListIndex();
        if (row < 0 || row >= list->RowCount())
            return {};
        return rowText(*list, row);
    }
    QString text;
    if (list->HasHeading() && App::get().gSelectAllIncludesHeader) {
        QStringList headings;
        for (int c = 0; c < list->ColumnCount(); ++c)
            headings.append(list->Heading(c));
        text += headings.join(kTab) + kLineEnd;
    }
    for (int r : list->SelectedRows())
        text += rowText(*list, r) + kLineEnd;
    return text;
}

void AppListUtils::gmEditCutCopyClearAction(ListRows *list, bool copy, bool remove)
{
    if (!list || list->RowCount() < 1)
        return;
    if (list->SelCount() <= 1) {
        const int row = list->ListIndex();
        if (row < 0 || row >= list->RowCount())
            return;
        if (copy) {
            if (QClipboard *cb = clipboard())
                cb->setText(gmListCopyText(list));
        }
        if (remove && list->Selected(row))
            list->RemoveRow(row);
        return;
    }
    // The text is on the clipboard before any row goes.
    if (copy) {
        if (QClipboard *cb = clipboard())
            cb->setText(gmListCopyText(list));
    }
    if (remove)
        removeRows(*list, list->SelectedRows());
}

void AppListUtils::gmEditCopyListBoxAction(ListRows *list) { gmEditCutCopyClearAction(list, true, false); }

void AppListUtils::gmEditClearListBoxAction(ListRows *list)
{
    if (!list || list->RowCount() < 1)
        return;
    if (list->SelCount() >= 2) {
        removeRows(*list, list->SelectedRows());
        return;
    }
    const int row = list->ListIndex();
    if (row >= 0 && row < list->RowCount())
        list->RemoveRow(row);
}

void AppListUtils::gmEditPasteListBoxAction(ListRows *list)
{
    QClipboard *cb = clipboard();
    if (!list || !cb)
        return;
    const QString text = cb->text();
    if (text.isNull())
        return;
    gmPasteText(list, text);
}

void AppListUtils::gmPasteText(ListRows *list, const QString &text)
{
    if (!list || text.isEmpty())
        return;
    const int listIndex = list->ListIndex();
    if (list->SelCount() <= 1 && list->RowCount() > 0 && listIndex >= 0
        && listIndex < list->RowCount()) {
        // One row: the whole text fills its cells, line ends and all.
        fillRow(*list, listIndex, text);
        return;
    }

    // Line-wise: a line is a piece ended by CR LF; the piece after the last one is not pasted.
    // A text without any CR LF (a copy of one row) is taken as one line.
    QStringList lines = text.split(kLineEnd);
    if (lines.size() > 1)
        lines.removeLast();

    int k = 0;
    while (k < list->RowCount() && !list->Selected(k))
        ++k;
    qsizetype next = 0;
    if (k >= list->RowCount()) {
        // Nothing selected: every line becomes a new selected row at the end.
        for (; next < lines.size(); ++next) {
            list->AddRow(QString());
            const int row = list->RowCount() - 1;
            fillRow(*list, row, lines.at(next));
            list->SetSelected(row, true);
        }
        return;
    }
    // Replace the selected block from its first row on.
    while (k < list->RowCount() && list->Selected(k) && next < lines.size()) {
        fillRow(*list, k, lines.at(next++));
        ++k;
    }
    if (next < lines.size()) {
        // More lines than selected rows: insert the rest as new selected rows.
        for (; next < lines.size(); ++next) {
            list->InsertRow(k, QString());
            fillRow(*list, k, lines.at(next));
            list->SetSelected(k, true);
            ++k;
        }
        return;
    }
    // Fewer lines: the block's selected rows that received none go.
    while (k < list->RowCount() && list->Selected(k))
        list->RemoveRow(k);
}
