/*
 * Holds the rows of a list box as a flat table for Qt views, together with its selection, so that
 * program code can work with cells and selected rows by number and needs no view. A change that
 * shows is announced by the model's signals, and data(), flags() and headerData() give views the
 * stored state. Each row has exactly pColumns cells; inserting rows and changing the column count
 * keep this true, and validCell relies on it. Edits from a view arrive through setData, which also
 * emits CellAction; the setters do not.
 */
#include "app/ListBoxModel.h"

#include "app/AppListUtils.h"
#include "app/ListSelection.h"
#include "platform/Pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QItemSelectionModel>

#include <algorithm>
#include <numeric>

namespace {

// The row pictures (loaded once and kept for the run).
QImage markerPicture(ListRowMarker marker)
{
    // Any marker but Changed gets the arrow, None included, so data() asks for a picture only
    // after ruling out None.
    return platform::picture(marker == ListRowMarker::Changed ? QStringLiteral("greenpencil.png")
                                                              : QStringLiteral("reddotarrowup.png"));
}

const QColor kMarkedText(255, 1, 1);

} // namespace

// A negative column count becomes 0. The selection model is a child of this model, so Qt deletes
// it along with the model, and it follows inserted, removed and sorted rows through the model's
// signals.
ListBoxModel::ListBoxModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), pColumns(qMax(columns, 0))
{
    pHeadings.resize(pColumns);
    pColumnTypes.resize(pColumns, ListCellType::Normal);
    pSelection = new QItemSelectionModel(this, this);
}

ListBoxModel::~ListBoxModel() = default;

bool ListBoxModel::validCell(int row, int column) const
{
    return row >= 0 && row < pRows.size() && column >= 0 && column < pColumns;
}

// The pointer leads into pRows, so use it at once and do not keep it: inserting, removing or
// sorting rows can leave it dangling. It is null for a cell outside the table.
ListBoxModel::CellData *ListBoxModel::cellAt(int row, int column)
{
    return validCell(row, column) ? &pRows[row].cells[column] : nullptr;
}

// An empty list of roles tells views that everything about the cell may have changed.
void ListBoxModel::cellChanged(int row, int column, const QList<int> &roles)
{
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, roles);
}

QString ListBoxModel::Cell(int row, int column) const
{
    return validCell(row, column) ? pRows.at(row).cells.at(column).text : QString();
}

// New text also takes the mark off, so a caller that wants the new text marked has to call
// SetCellMarked afterwards.
void ListBoxModel::SetCell(int row, int column, const QString &text)
{
    CellData *c = cellAt(row, column);
    if (!c)
        return;
    c->text = text;
    c->marked = false;
    cellChanged(row, column);
}

void ListBoxModel::AddRow(const QString &text) { InsertRow(int(pRows.size()), text); }

// With three columns, the cells "a", "b" fill the first two and leave the third empty; a fourth
// text would be dropped. AddRow has already announced the row when the further cells are filled
// in, so the whole row is signalled once more at the end.
void ListBoxModel::AddRowCells(const QStringList &cells)
{
    AddRow(cells.value(0));
    const int row = RowCount() - 1;
    for (int c = 1; c < pColumns && c < cells.size(); ++c)
        pRows[row].cells[c].text = cells.at(c);
    emit dataChanged(index(row, 0), index(row, qMax(pColumns - 1, 0)));
}

// A position outside the list is moved to its nearest end: in a list of 5 rows, -1 inserts at 0
// and 99 at 5.
void ListBoxModel::InsertRow(int row, const QString &text)
{
    const int at = std::clamp(row, 0, int(pRows.size()));
    RowData data;
    data.cells.resize(pColumns);
    if (pColumns > 0)
        data.cells[0].text = text;
    beginInsertRows({}, at, at);
    pRows.insert(at, data);
    endInsertRows();
}

void ListBoxModel::RemoveRow(int row)
{
    if (row < 0 || row >= pRows.size())
        return;
    beginRemoveRows({}, row, row);
    pRows.removeAt(row);
    endRemoveRows();
}

void ListBoxModel::RemoveRows(int first, int count)
{
    const Span rows = RowsInList(first, count, pRows.size());
    if (rows.isEmpty())
        return;
    // beginRemoveRows takes the last row itself, not the one after it, and needs a non-empty
    // range, hence the return above. The removal has to stay between the begin and end calls, or
    // the selection and the views lose track of the rows.
    beginRemoveRows({}, rows.first, rows.last);
    pRows.remove(rows.first, rows.count());
    endRemoveRows();
}

// The reset also clears the selection. An empty list returns early and causes no reset.
void ListBoxModel::DeleteAllRows()
{
    if (pRows.isEmpty())
        return;
    beginResetModel();
    pRows.clear();
    endResetModel();
}

bool ListBoxModel::Selected(int row) const
{
    return row >= 0 && row < pRows.size() && pSelection->isRowSelected(row, {});
}

// Adds or removes this one row and leaves the rest of the selection and the current row alone. The
// Rows flag widens the cell in column 0 to the whole row, which is why at least one column is
// needed.
void ListBoxModel::SetSelected(int row, bool selected)
{
    if (row < 0 || row >= pRows.size() || pColumns <= 0)
        return;
    pSelection->select(index(row, 0), (selected ? QItemSelectionModel::Select
                                                : QItemSelectionModel::Deselect)
                                          | QItemSelectionModel::Rows);
}

int ListBoxModel::SelCount() const
{
    return int(SelectedRows().size());
}

// Read from the selection, not from the current index: with several rows selected it is the first
// of them.
int ListBoxModel::ListIndex() const
{
    return listselection::firstSelectedRow(pSelection, RowCount(), pColumns);
}

QList<int> ListBoxModel::SelectedRows() const
{
    return listselection::selectedRows(pSelection, RowCount(), pColumns);
}

void ListBoxModel::SetAllSelected(bool selected)
{
    listselection::selectAllRows(pSelection, RowCount(), pColumns, selected);
}

// A valid row becomes the only selected one and the current one in a single step. Any other
// number, such as -1, leaves nothing selected and no current row.
void ListBoxModel::SetListIndex(int row)
{
    if (row < 0 || row >= pRows.size() || pColumns <= 0) {
        pSelection->clearSelection();
        pSelection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    pSelection->setCurrentIndex(index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString ListBoxModel::Heading(int column) const { return pHeadings.value(column); }

// Headings, column types and the cells of every row are resized together inside one reset, so no
// view sees them at different widths. Narrowing drops the cells for good; widening again brings
// back empty ones. The reset also clears the selection.
void ListBoxModel::SetColumnCount(int columns)
{
    columns = qMax(columns, 0);
    if (columns == pColumns)
        return;
    beginResetModel();
    pColumns = columns;
    pHeadings.resize(columns);
    pColumnTypes.resize(columns, ListCellType::Normal);
    for (RowData &r : pRows)
        r.cells.resize(columns);
    endResetModel();
}

// The flag is only stored here, and headerData gives the headings whatever it says; the signal
// makes views look at the header again.
void ListBoxModel::SetHasHeading(bool shown)
{
    pHasHeading = shown;
    if (pColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, pColumns - 1);
}

void ListBoxModel::SetHeading(int column, const QString &text)
{
    if (column < 0 || column >= pColumns)
        return;
    pHeadings[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

ListCellType ListBoxModel::ColumnType(int column) const
{
    return pColumnTypes.value(column, ListCellType::Normal);
}

// The type decides on check boxes and editing for every cell that has none of its own, so the
// whole column is signalled. Without rows there is no valid index to signal.
void ListBoxModel::SetColumnType(int column, ListCellType type)
{
    if (column < 0 || column >= pColumns)
        return;
    pColumnTypes[column] = type;
    if (!pRows.isEmpty())
        emit dataChanged(index(0, column), index(RowCount() - 1, column));
}

QVariant ListBoxModel::CellTag(int row, int column) const
{
    return validCell(row, column) ? pRows.at(row).cells.at(column).tag : QVariant();
}

// No signal is sent, because data() does not give tags to views.
void ListBoxModel::SetCellTag(int row, int column, const QVariant &tag)
{
    if (CellData *c = cellAt(row, column))
        c->tag = tag;
}

ListCellType ListBoxModel::CellType(int row, int column) const
{
    return validCell(row, column) ? pRows.at(row).cells.at(column).type : ListCellType::Default;
}

void ListBoxModel::SetCellType(int row, int column, ListCellType type)
{
    if (CellData *c = cellAt(row, column)) {
        c->type = type;
        cellChanged(row, column);
    }
}

// The cell's own type comes first, then the column's, then Normal. A Default cell in a CheckBox
// column is a CheckBox; if the column is Default too, the cell is Normal.
ListCellType ListBoxModel::EffectiveCellType(int row, int column) const
{
    ListCellType t = CellType(row, column);
    if (t == ListCellType::Default)
        t = ColumnType(column);
    return t == ListCellType::Default ? ListCellType::Normal : t;
}

bool ListBoxModel::CellCheck(int row, int column) const
{
    return validCell(row, column) && pRows.at(row).cells.at(column).checked;
}

// The state is kept for a cell of any type, but data() reports it only while the effective type is
// CheckBox.
void ListBoxModel::SetCellCheck(int row, int column, bool checked)
{
    if (CellData *c = cellAt(row, column)) {
        c->checked = checked;
        cellChanged(row, column, {Qt::CheckStateRole});
    }
}

bool ListBoxModel::CellItalic(int row, int column) const
{
    return validCell(row, column) && pRows.at(row).cells.at(column).italic;
}

void ListBoxModel::SetCellItalic(int row, int column, bool italic)
{
    if (CellData *c = cellAt(row, column)) {
        c->italic = italic;
        cellChanged(row, column, {Qt::FontRole});
    }
}

bool ListBoxModel::CellBold(int row, int column) const
{
    return validCell(row, column) && pRows.at(row).cells.at(column).bold;
}

void ListBoxModel::SetCellBold(int row, int column, bool bold)
{
    if (CellData *c = cellAt(row, column)) {
        c->bold = bold;
        cellChanged(row, column, {Qt::FontRole});
    }
}

bool ListBoxModel::CellMarked(int row, int column) const
{
    return validCell(row, column) && pRows.at(row).cells.at(column).marked;
}

void ListBoxModel::SetCellMarked(int row, int column, bool marked)
{
    if (CellData *c = cellAt(row, column)) {
        c->marked = marked;
        cellChanged(row, column, {Qt::ForegroundRole});
    }
}

QVariant ListBoxModel::RowTag(int row) const
{
    return row >= 0 && row < pRows.size() ? pRows.at(row).tag : QVariant();
}

void ListBoxModel::SetRowTag(int row, const QVariant &tag)
{
    if (row >= 0 && row < pRows.size())
        pRows[row].tag = tag;
}

ListRowMarker ListBoxModel::RowMarker(int row) const
{
    return row >= 0 && row < pRows.size() ? pRows.at(row).marker : ListRowMarker::None;
}

void ListBoxModel::SetRowMarker(int row, ListRowMarker marker)
{
    if (row < 0 || row >= pRows.size())
        return;
    pRows[row].marker = marker;
    // data() shows the marker as the picture of column 0, so only that cell needs repainting.
    if (pColumns > 0)
        cellChanged(row, 0, {Qt::DecorationRole});
}

// compareTextRows is asked only when neither cell counts as a number and the function is set. If
// it returns false, or one cell is a number, gmCompareCells decides. Its result is cut down to -1,
// 0 or 1.
int ListBoxModel::CompareRows(int row1, int row2, int column) const
{
    const QString a = Cell(row1, column);
    const QString b = Cell(row2, column);
    qint64 va = 0;
    qint64 vb = 0;
    const bool na = AppListUtils::gmCellNumber(a, &va);
    const bool nb = AppListUtils::gmCellNumber(b, &vb);
    if (!na && !nb && compareTextRows) {
        int result = 0;
        if (compareTextRows(row1, row2, column, result))
            return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    return AppListUtils::gmCompareCells(a, b);
}

// Sorts row numbers first and moves the rows afterwards, because CompareRows reads pRows by row
// number and the rows must stay in place while it is in use.
void ListBoxModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= pColumns || pRows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    QList<int> order_(pRows.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = CompareRows(a, b, column);
        // Descending order tests for c > 0 instead of reversing the ascending result, so equal
        // rows keep their earlier order in both directions.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });

    // order_ tells which old row goes to each place, newRowOf the reverse. For the texts c, a, b
    // ascending, order_ is 1, 2, 0 and newRowOf is 2, 0, 1: old row 0 ends up in row 2.
    QList<int> newRowOf(pRows.size());
    QList<RowData> sorted;
    sorted.reserve(pRows.size());
    for (int i = 0; i < order_.size(); ++i) {
        newRowOf[order_.at(i)] = i;
        sorted.append(pRows.at(order_.at(i)));
    }
    pRows = std::move(sorted);

    // Persistent indexes, among them those that hold the selection during the sort, are moved to
    // the new places of their rows, so the same rows stay selected. This has to happen before
    // layoutChanged, when views and the selection read them again.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after.append(index(newRowOf.at(i.row()), i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(pRows.size());
}

int ListBoxModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : pColumns;
}

QVariant ListBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return {};
    const CellData &c = pRows.at(index.row()).cells.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::CheckStateRole:
        // Other types return nothing, not Unchecked, because a view draws a box for any valid
        // check state.
        if (EffectiveCellType(index.row(), index.column()) == ListCellType::CheckBox)
            return c.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole:
        if (c.italic || c.bold) {
            QFont f;
            f.setItalic(c.italic);
            f.setBold(c.bold);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (c.marked)
            return kMarkedText;
        return {};
    case Qt::DecorationRole:
        if (index.column() == 0) {
            const ListRowMarker m = pRows.at(index.row()).marker;
            if (m != ListRowMarker::None) {
                const QImage picture = markerPicture(m);
                // If the picture could not be loaded, the cell shows its text without a
                // decoration.
                if (!picture.isNull())
                    return picture;
            }
        }
        return {};
    default:
        return {};
    }
}

// Takes text and check states only. As in SetCell, new text removes the mark.
bool ListBoxModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return false;
    CellData &c = pRows[index.row()].cells[index.column()];
    if (role == Qt::EditRole) {
        c.text = value.toString();
        c.marked = false;
    } else if (role == Qt::CheckStateRole) {
        // A partly checked state counts as not checked.
        c.checked = value.toInt() == Qt::Checked;
    } else {
        return false;
    }
    cellChanged(index.row(), index.column());
    // Sent last, so a receiver already finds the new value in the cell. It may call SetCell in
    // answer without causing another CellAction.
    emit CellAction(index.row(), index.column());
    return true;
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const ListCellType t = EffectiveCellType(index.row(), index.column());
    // pEditOverride lets one cell be edited whatever its type; while it is invalid, the type alone
    // decides.
    if (t == ListCellType::Editable || (pEditOverride.isValid() && pEditOverride == index))
        f |= Qt::ItemIsEditable;
    if (t == ListCellType::CheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return pHeadings.value(section);
    // A first click on a heading sorts ascending.
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    // Row headings are the plain row numbers, counted from 0.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section;
    return {};
}
