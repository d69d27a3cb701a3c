/*
 * Presents a Cs2Document as two editable tables: the main list shows its records, the sub list the
 * occurrences of one struct key within one record. The shared base class handles selection,
 * sorting, dragging and the Qt model calls, and leaves reading, writing and reordering the rows to
 * the two lists. An edit goes from setData to SetCell, into the document, and is then announced by
 * dataChanged and Edited. The main list works on the records directly, while the sub list edits
 * its own copy and stores it back whole. Both hold a plain pointer to the document, which must
 * outlive their use.
 */
#include "documents/MetaInfosModels.h"

#include "app/App.h"
#include "app/ListSelection.h"
#include "documents/Cs2Text.h"
#include "documents/DocumentEdit.h"

#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>
#include <numeric>

using cs2::sameText;

namespace {

// Marks a drag as rows of such a list; dropMimeData refuses data without this format. The content
// is row numbers only, for example "1,3".
const QString kRowsMime = QStringLiteral("application/x-brwd-document-rows");

} // namespace

// ---------------------------------------------------------------------------------------------
MetaListModel::MetaListModel(Cs2Document *document, QObject *parent)
    : QAbstractTableModel(parent), pDocument(document)
{
    // The model is both the subject and the parent of the selection, so the selection is deleted
    // with it.
    pSelection = new QItemSelectionModel(this, this);
}

MetaListModel::~MetaListModel() = default;

bool MetaListModel::Selected(int row) const
{
    // A list without headings has no columns and thus no index to select, so its rows count as not
    // selected.
    return row >= 0 && row < RowCount() && columnCount() > 0 && pSelection->isRowSelected(row, {});
}

void MetaListModel::SetSelected(int row, bool selected)
{
    if (row < 0 || row >= RowCount() || columnCount() <= 0)
        return;
    // Rows widens the one index to the whole row. Select and Deselect leave the other rows as they
    // are, unlike SetListIndex, which clears them.
    pSelection->select(index(row, 0), (selected ? QItemSelectionModel::Select
                                                : QItemSelectionModel::Deselect)
                                          | QItemSelectionModel::Rows);
}

int MetaListModel::SelCount() const
{
    return int(SelectedRows().size());
}

int MetaListModel::ListIndex() const
{
    // Follows the selection, not the current index, so it can differ from the row that has the
    // focus.
    return listselection::firstSelectedRow(pSelection, RowCount(), columnCount());
}

QList<int> MetaListModel::SelectedRows() const
{
    return listselection::selectedRows(pSelection, RowCount(), columnCount());
}

void MetaListModel::SetAllSelected(bool selected)
{
    listselection::selectAllRows(pSelection, RowCount(), columnCount(), selected);
}

void MetaListModel::SetListIndex(int row)
{
    // A row outside the list, such as -1, means no row: the selection and the current index are
    // both cleared, as clearing the selection alone would leave the current one in place.
    if (row < 0 || row >= RowCount() || columnCount() <= 0) {
        pSelection->clearSelection();
        pSelection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    pSelection->setCurrentIndex(index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Moves the rows as one block into the gap before `destination`, counted in the order before the
// move. With 5 rows, moving 0 and 3 to 2 leaves 1, 2, 4 as the rest, of which only 1 lies before
// the gap, so the new order is 1, 0, 3, 2, 4. Returns false when nothing moved.
bool MetaListModel::MoveRowsTo(QList<int> rows, int destination)
{
    const int count = RowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [count](int r) { return r < 0 || r >= count; }),
               rows.end());
    // Sorting keeps the block in list order whatever order the rows were given in, and unique
    // needs equal numbers side by side. A duplicate left in would make the new order longer than
    // the list.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return false;
    destination = std::clamp(destination, 0, count);
    QList<int> rest;
    int insertAt = 0;
    for (int r = 0; r < count; ++r) {
        if (rows.contains(r))
            continue;
        // Only rows that stay count towards the insert position, because the moved ones are no
        // longer in `rest`.
        if (r < destination)
            ++insertAt;
        rest << r;
    }
    QList<int> order = rest.mid(0, insertAt) + rows + rest.mid(insertAt);
    QList<int> identity(count);
    std::iota(identity.begin(), identity.end(), 0);
    // A drop that changes nothing, such as row 1 moved to 2, must not count as an edit.
    if (order == identity)
        return false;
    applyOrder(order);
    return true;
}

void MetaListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || RowCount() < 2)
        return;
    // The texts are read once up front, so comparing does not search the records again and again.
    QStringList cells;
    for (int r = 0; r < RowCount(); ++r)
        cells << Cell(r, column);
    QList<int> rows(RowCount());
    std::iota(rows.begin(), rows.end(), 0);
    // The shared cell order is a strict weak order, so the sort is well defined whatever the
    // column holds.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = App::gmCompareCells(cells.at(a), cells.at(b));
        // Descending tests c > 0 instead of reversing the result, so rows with equal cells keep
        // their order in both directions.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    applyOrder(rows);
}

// `order` names for each new place the old row that goes there, and must hold each row exactly
// once. Signals are sent here; reorder only moves the data.
void MetaListModel::applyOrder(const QList<int> &order)
{
    // Has to come before the data moves, and before persistentIndexList is read: selections and
    // views answer this signal by taking persistent indexes, which must be in that list to follow
    // their rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    reorder(order);
    // The inverse of `order`: for 2, 0, 1 it becomes 1, 2, 0, so an index on old row 2 moves to
    // row 0.
    QList<int> newRowOf(order.size());
    for (int i = 0; i < order.size(); ++i)
        newRowOf[order.at(i)] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after.append(i.row() < newRowOf.size() ? index(newRowOf.at(i.row()), i.column()) : i);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit Edited();
}

int MetaListModel::columnCount(const QModelIndex &parent) const
{
    // The headings decide the number of columns; a valid parent gets 0 because the table has no
    // child rows.
    return parent.isValid() ? 0 : int(pHeadings.size());
}

QVariant MetaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The columns share the list's width evenly, so a long heading (a key with its translation)
    // is often cut: the program's tool-tip rule then shows it whole.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= pHeadings.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return shownText(pHeadings.at(section));
}

QVariant MetaListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= columnCount()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString text = Cell(index.row(), index.column());
    // An editor gets the whole text through EditRole. Given the shortened one, it would write the
    // cut text back into the document.
    return role == Qt::DisplayRole ? shownText(text) : text;
}

// A text of exactly kMaxShownChars is shown whole; a longer one is cut to that length and gets an
// ellipsis.
QString MetaListModel::shownText(const QString &text)
{
    // A text of megabytes would make every repaint of the list crawl; no cell is that wide.
    if (text.size() > kMaxShownChars)
        return QStringView(text).left(kMaxShownChars).toString() + QChar(0x2026);
    return text;
}

bool MetaListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= RowCount())
        return false;
    // Runs before CellAction, so whoever handles that signal finds the new value in place. SetCell
    // itself turns down a text or cell it does not accept.
    SetCell(index.row(), index.column(), value.toString());
    // The end of every edit counts, also one that changed nothing or was refused.
    emit CellAction(index.row(), index.column());
    return true;
}

Qt::ItemFlags MetaListModel::flags(const QModelIndex &index) const
{
    // An invalid index stands for the list's empty area and the gaps between rows; without the
    // drop flag there, rows could not be dropped between others.
    if (!index.isValid())
        return pDragReorder ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Both must agree: pEditable is the switch for the whole list, cellEditable the rule for the
    // single cell.
    if (pEditable && cellEditable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    if (pDragReorder)
        f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return f;
}

QStringList MetaListModel::mimeTypes() const
{
    return {kRowsMime};
}

QMimeData *MetaListModel::mimeData(const QModelIndexList &indexes) const
{
    // A view passes one index per selected cell, so a row of several columns arrives several times
    // and is noted once.
    QStringList rows;
    for (const QModelIndex &i : indexes)
        if (!rows.contains(QString::number(i.row())))
            rows << QString::number(i.row());
    auto *data = new QMimeData;
    data->setData(kRowsMime, rows.join(u',').toLatin1());
    return data;
}

bool MetaListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                 const QModelIndex &parent)
{
    if (!pDragReorder || !data || action != Qt::MoveAction || !data->hasFormat(kRowsMime))
        return false;
    QList<int> rows;
    for (const QByteArray &field : data->data(kRowsMime).split(','))
        rows << field.toInt();
    // Between two rows `row` is the gap itself. On a row, `row` is -1 and the parent names the
    // row, so the block goes before it; on the empty area it goes to the end.
    const int destination = row >= 0 ? row : (parent.isValid() ? parent.row() : RowCount());
    MoveRowsTo(rows, destination);
    // The rows are moved here already: reporting no drop keeps the view from removing the
    // dragged rows a second time.
    return false;
}

// ---------------------------------------------------------------------------------------------
MetaMainListModel::MetaMainListModel(Cs2Document *document, QObject *parent)
    : MetaListModel(document, parent)
{
}

// pRows is kept apart from the record count so that rowCount changes only between the begin and
// end calls. Call this after the records were replaced from outside; the reset drops the
// selection, and Edited is not sent.
void MetaMainListModel::reload()
{
    beginResetModel();
    pRows = int(pDocument->records.size());
    endResetModel();
}

// Exchanges the rows without a model reset. The document may hold the new records already: with
// pRows at 0 Cell refuses to read them until they are announced as inserted.
void MetaMainListModel::reloadRows()
{
    if (pRows > 0) {
        beginRemoveRows({}, 0, pRows - 1);
        pRows = 0;
        endRemoveRows();
    }
    const int rows = int(pDocument->records.size());
    if (rows > 0) {
        beginInsertRows({}, 0, rows - 1);
        pRows = rows;
        endInsertRows();
    }
}

void MetaMainListModel::setHeadings(const QStringList &headings)
{
    // Another number of headings changes the columns, which needs a reset; with the same number
    // only the header is redrawn and the selection stays.
    if (headings.size() != pHeadings.size()) {
        beginResetModel();
        pHeadings = headings;
        endResetModel();
        return;
    }
    pHeadings = headings;
    if (!pHeadings.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(pHeadings.size()) - 1);
}

int MetaMainListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : pRows;
}

QString MetaMainListModel::Cell(int row, int column) const
{
    if (row < 0 || row >= pRows)
        return {};
    // Struct columns stay empty: their data shows in the sub lists.
    return pDocument->cellText(row, column);
}

void MetaMainListModel::SetCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= pRows || column < 0 || column >= columnCount()
        || !cellEditable(row, column))
        return;
    // A refused text is reported to the user and leaves the document untouched, with no Edited.
    const QString refusal = docedit::CellRefusal(*pDocument, row, column, text);
    if (!refusal.isEmpty()) {
        App::get().ErrorMsgBox(refusal);
        return;
    }
    pDocument->setCellText(row, column, text);
    // A track-diagram id and its page, Y and X columns change together.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit Edited();
}

void MetaMainListModel::InsertRow(int row, const QString &text)
{
    // A negative row inserts at the top, one past the end appends.
    row = std::clamp(row, 0, pRows);
    beginInsertRows({}, row, row);
    pDocument->records.insert(row, Cs2Record());
    ++pRows;
    endInsertRows();
    // The text goes straight into the first column, past the checks SetCell makes, so that Edited
    // is sent once for the new row and its text together.
    if (!text.isEmpty())
        pDocument->setCellText(row, 0, text);
    emit Edited();
}

void MetaMainListModel::InsertRecord(int row, const Cs2Record &record)
{
    row = std::clamp(row, 0, pRows);
    beginInsertRows({}, row, row);
    pDocument->records.insert(row, record);
    ++pRows;
    endInsertRows();
    emit Edited();
}

// The counterpart of reload for a change that counts as an edit: it stores the records itself and
// sends Edited.
void MetaMainListModel::ReplaceRecords(const QList<Cs2Record> &records)
{
    beginResetModel();
    pDocument->records = records;
    pRows = int(records.size());
    endResetModel();
    emit Edited();
}

void MetaMainListModel::RemoveRow(int row)
{
    if (row < 0 || row >= pRows)
        return;
    beginRemoveRows({}, row, row);
    pDocument->records.removeAt(row);
    --pRows;
    endRemoveRows();
    emit Edited();
}

void MetaMainListModel::RemoveRows(int first, int count)
{
    // The whole block goes with one removal and one Edited; a range without rows in the list sends
    // neither.
    const Span rows = RowsInList(first, count, pRows);
    if (rows.isEmpty())
        return;
    beginRemoveRows({}, rows.first, rows.last);
    pDocument->records.remove(rows.first, rows.count());
    pRows -= rows.count();
    endRemoveRows();
    emit Edited();
}

void MetaMainListModel::DuplicateRow(int row)
{
    if (row < 0 || row >= pRows)
        return;
    Cs2Record copy = pDocument->records.at(row);
    // The central knows the copy by no name yet: an upload must not rename the original.
    copy.forgetPreviousName();
    InsertRecord(row + 1, copy);
}

// Decides by document kind. If the element part were columns 2 to 5 in a track diagram, a plain
// record would lock 2 to 5 and leave the rest open. An element record would lock 0 and 1, keep its
// element id open, let gMetaAddGleisBildCoords decide on the others in 2 to 5, and open the
// columns from 6 on.
bool MetaMainListModel::cellEditable(int row, int column) const
{
    const Cs2Columns &c = pDocument->columns;
    if (row < 0 || row >= pRows || column < 0 || column >= c.keys.size())
        return false;
    const App &a = App::get();
    if (sameText(pDocument->kind, a.gMetaFileIDPrefs) && column == c.keys.size() - 1)
        return false; // the label is made from the entry line
    if (sameText(pDocument->kind, a.gMetaFileIDGleisBild)) {
        const bool inElementPart =
            column >= c.specialColumnsGBSseite && column <= c.specialColumnGBSkoordX;
        if (!pDocument->isElementRecord(row))
            return !inElementPart;
        if (column < c.specialColumnsGBSseite)
            return false;
        if (column != c.specialColumnGBSelementID && inElementPart)
            return a.gMetaAddGleisBildCoords;
    }
    return true;
}

// The number of records stays the same, so pRows needs no change. applyOrder sends the signals
// around this call.
void MetaMainListModel::reorder(const QList<int> &order)
{
    QList<Cs2Record> records;
    records.reserve(order.size());
    for (int r : order)
        records << pDocument->records.at(r);
    pDocument->records = std::move(records);
}

// ---------------------------------------------------------------------------------------------
MetaSubListModel::MetaSubListModel(Cs2Document *document, QObject *parent)
    : MetaListModel(document, parent)
{
}

// Only displays, so it sends no Edited. A row outside the document or an empty struct key gives an
// empty list. The row is kept as a plain number: when records move or go in the main list, this
// must be called again before the next edit here, or the edit is stored in another record.
void MetaSubListModel::show(const QString &structKey, const QStringList &subKeys, int row)
{
    const int newRow = row >= 0 && row < pDocument->records.size() ? row : -1;
    QList<Occurrence> occurrences = newRow >= 0 && !structKey.isEmpty()
                                        ? pDocument->records.at(newRow).occurrences(structKey)
                                        : QList<Occurrence>();
    if (structKey == pStructKey && subKeys == pSubKeys) {
        // Same columns: only the rows change, so the list keeps its column widths.
        replaceRows(std::move(occurrences));
        pRow = newRow;
        return;
    }
    // New columns start with the bare sub-keys as headings, so translated ones have to be set
    // again through setHeadings after this. The branch above keeps the headings it has.
    beginResetModel();
    pStructKey = structKey;
    pSubKeys = subKeys;
    pHeadings = pSubKeys;
    pRow = newRow;
    pOccurrences = std::move(occurrences);
    endResetModel();
}

// Takes the new rows by value, since pOccurrences is emptied before they are stored. It does not
// touch the document: a caller that means an edit must call writeBack.
void MetaSubListModel::replaceRows(QList<Occurrence> occurrences)
{
    if (!pOccurrences.isEmpty()) {
        beginRemoveRows({}, 0, int(pOccurrences.size()) - 1);
        pOccurrences.clear();
        endRemoveRows();
    }
    if (!occurrences.isEmpty()) {
        beginInsertRows({}, 0, int(occurrences.size()) - 1);
        pOccurrences = std::move(occurrences);
        endInsertRows();
    }
}

// Expects one heading per sub-key: the column count comes from the headings, the cell content from
// pSubKeys, and no reset is sent here.
void MetaSubListModel::setHeadings(const QStringList &headings)
{
    pHeadings = headings;
    if (!pHeadings.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(pHeadings.size()) - 1);
}

int MetaSubListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(pOccurrences.size());
}

QString MetaSubListModel::Cell(int row, int column) const
{
    if (row < 0 || row >= pOccurrences.size() || column < 0 || column >= pSubKeys.size())
        return {};
    const QString &subKey = pSubKeys.at(column);
    // The first field with this sub-key that is not marked kept gives the text. A missing field
    // and an empty one look the same in the list; SetCell tells them apart.
    for (const Cs2Field &field : pOccurrences.at(row))
        if (!field.kept && sameText(field.key, subKey))
            return field.value;
    return {};
}

void MetaSubListModel::SetCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= pOccurrences.size() || column < 0 || column >= pSubKeys.size())
        return;
    // The occurrence is changed as a struct item, so an absent sub-key lands in its column order
    // and an empty text adds no line.
    Cs2Item item;
    item.type = Cs2Item::Struct;
    item.fields = pOccurrences.at(row);
    const QString &subKey = pSubKeys.at(column);
    const int field = item.indexOfField(subKey);
    if (field < 0 && text.isEmpty())
        return;
    // A cleared field takes its sub-key line away (an empty field writes nothing), except in the
    // last row of a preferences document, whose fields are all written; a field read empty stays.
    const App &a = App::get();
    const bool keepsEmptyFields = sameText(pDocument->kind, a.gMetaFileIDPrefs)
                                  && pRow == pDocument->records.size() - 1;
    // An empty text gets here only when the field exists, because a missing one returned above, so
    // `field` is a valid position. Clearing a value of "5" removes its line; clearing the cell
    // again finds no field and changes nothing.
    if (text.isEmpty() && !keepsEmptyFields) {
        if (item.fields.at(field).value.isEmpty())
            return;
        item.fields.removeAt(field);
    } else {
        item.setFieldValue(subKey, text, pSubKeys);
    }
    pOccurrences[row] = item.fields;
    writeBack();
    emit dataChanged(index(row, column), index(row, column));
    emit Edited();
}

void MetaSubListModel::InsertRow(int row, const QString &text)
{
    InsertOccurrence(row, {});
    // The list has grown by one, so this clamp finds the row InsertOccurrence used: with 3 rows
    // and row 9, both arrive at 3. The text goes through SetCell, which sends an Edited of its
    // own.
    if (!text.isEmpty())
        SetCell(std::clamp(row, 0, int(pOccurrences.size()) - 1), 0, text);
}

void MetaSubListModel::InsertOccurrence(int row, const Occurrence &occurrence)
{
    row = std::clamp(row, 0, int(pOccurrences.size()));
    beginInsertRows({}, row, row);
    pOccurrences.insert(row, occurrence);
    endInsertRows();
    // Comes before Edited, so that its receivers find the new row in the document too.
    writeBack();
    emit Edited();
}

// Exchanges the rows without a reset, as show does for unchanged columns, but also stores them and
// counts as an edit.
void MetaSubListModel::ReplaceOccurrences(const QList<Occurrence> &occurrences)
{
    replaceRows(occurrences);
    writeBack();
    emit Edited();
}

void MetaSubListModel::RemoveRow(int row)
{
    if (row < 0 || row >= pOccurrences.size())
        return;
    beginRemoveRows({}, row, row);
    pOccurrences.removeAt(row);
    endRemoveRows();
    writeBack();
    emit Edited();
}

void MetaSubListModel::RemoveRows(int first, int count)
{
    const Span rows = RowsInList(first, count, pOccurrences.size());
    if (rows.isEmpty())
        return;
    beginRemoveRows({}, rows.first, rows.last);
    pOccurrences.remove(rows.first, rows.count());
    endRemoveRows();
    // One write for the whole block, after the removal is complete.
    writeBack();
    emit Edited();
}

void MetaSubListModel::DuplicateRow(int row)
{
    if (row < 0 || row >= pOccurrences.size())
        return;
    InsertOccurrence(row + 1, pOccurrences.at(row));
}

bool MetaSubListModel::cellEditable(int row, int column) const
{
    // Unlike the main list, no document kind locks a cell here; it only has to exist.
    return row >= 0 && row < pOccurrences.size() && column >= 0 && column < pSubKeys.size();
}

void MetaSubListModel::reorder(const QList<int> &order)
{
    QList<Occurrence> occurrences;
    occurrences.reserve(order.size());
    for (int r : order)
        occurrences << pOccurrences.at(r);
    pOccurrences = std::move(occurrences);
    // Stored while the layout change is still under way, so the document has the new order when
    // applyOrder sends Edited.
    writeBack();
}

// Stores the complete list of occurrences under the struct key, not just the changed one, so
// pOccurrences must be up to date before the call.
void MetaSubListModel::writeBack()
{
    // Without a record the change stays in the list (nothing to store it in).
    if (pRow < 0 || pRow >= pDocument->records.size() || pStructKey.isEmpty())
        return;
    pDocument->records[pRow].setOccurrences(pStructKey, pOccurrences);
}
