/*
 * Shows a PingResultList as a three-column table and lets its rows be dragged into a new order.
 * The list owns the data; the model keeps only pShownRows, the number of rows its views have been
 * told about, and moves it in step with the list's signals. Drops and moveRows change nothing
 * here: they ask the list to move the rows, and views learn of a new order through the
 * aboutToReorder and reordered handlers. Those two signals must come as a pair, in that order.
 */
#include "setup/PingResultsModel.h"

#include <QMimeData>

PingResultsModel::PingResultsModel(PingResultList *list, QObject *parent)
    : QAbstractTableModel(parent), pList(list)
{
    if (!list)
        return;
    pShownRows = int(list->rows().size());
    // The list only ever appends one row at a time, changes rows in place, or empties itself.
    connect(list, &PingResultList::rowAdded, this, [this](int row) {
        // Only the row right after the last shown one can be announced. With 4 rows shown, row 4
        // is taken, while a signal for row 3 or 6 is ignored and the count stays in step with the
        // views.
        if (row != pShownRows)
            return;
        // Views may call rowCount during beginInsertRows and must still get the old number, so the
        // count goes up only between the two calls.
        beginInsertRows({}, row, row);
        ++pShownRows;
        endInsertRows();
    });
    connect(list, &PingResultList::rowChanged, this, [this](int row) {
        if (row >= 0 && row < pShownRows)
            emit dataChanged(index(row, 0), index(row, 2));
    });
    connect(list, &PingResultList::cleared, this, [this] {
        beginResetModel();
        pShownRows = 0;
        endResetModel();
    });
    // Views save their persistent indexes on this signal, so it has to go out before the rows
    // change places.
    connect(list, &PingResultList::aboutToReorder, this, [this] { emit layoutAboutToBeChanged(); });
    connect(list, &PingResultList::reordered, this, [this](const QList<int> &oldRows) {
        // Selected and current rows go with their devices.
        QList<int> newRowOf(oldRows.size());
        // oldRows tells which old row now stands at each place; this turns it round. If C of A, B,
        // C moves to the front, oldRows is 2, 0, 1 and newRowOf becomes 1, 2, 0: a selection on A
        // goes from row 0 to row 1. oldRows must name each row once.
        for (int i = 0; i < oldRows.size(); ++i)
            newRowOf[oldRows.at(i)] = i;
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        // An index whose old row is outside oldRows becomes invalid, so the selection drops it
        // instead of pointing at another device.
        for (const QModelIndex &i : before)
            after.append(i.row() < newRowOf.size() ? index(newRowOf.at(i.row()), i.column()) : QModelIndex());
        changePersistentIndexList(before, after);
        emit layoutChanged();
    });
    // Views drop their rows when the list goes away before the model.
    connect(list, &QObject::destroyed, this, [this] {
        beginResetModel();
        pShownRows = 0;
        endResetModel();
    });
}

// Table cells have no children, so a valid parent has no rows. The count comes from pShownRows and
// not from the list, which may have changed before its signal arrives.
int PingResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !pList ? 0 : pShownRows;
}

// The number goes with the cases in data() and with the last column, 2, in the rowChanged handler;
// a new column needs all three changed.
int PingResultsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant PingResultsModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against both counts, because the list may already be shorter than what
    // the views still show, and at() needs a row that exists.
    if (role != Qt::DisplayRole || !pList || !index.isValid() || index.row() >= pShownRows
        || index.row() >= pList->rows().size())
        return {};
    const PingResultList::Row &row = pList->rows().at(index.row());
    switch (index.column()) {
    case 0: return row.uidText;
    case 1: return QString::number(row.type);
    case 2: return row.identifier;
    default: return {};
    }
}

namespace {
const QString kRowsMime = QStringLiteral("application/x-brwd-ping-rows");
}

Qt::ItemFlags PingResultsModel::flags(const QModelIndex &index) const
{
    // Drops land between rows, never on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
}

Qt::DropActions PingResultsModel::supportedDropActions() const { return Qt::MoveAction; }

Qt::DropActions PingResultsModel::supportedDragActions() const { return Qt::MoveAction; }

QStringList PingResultsModel::mimeTypes() const { return {kRowsMime}; }

// A selection holds one index per cell, so rows 2 and 4 selected across three columns come as six
// indexes; each row is written once, giving "2 4". With no usable row the result is null, and the
// view starts no drag.
QMimeData *PingResultsModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList rows;
    for (const QModelIndex &i : indexes)
        if (i.isValid() && i.model() == this && i.row() < pShownRows && !rows.contains(QString::number(i.row())))
            rows << QString::number(i.row());
    if (rows.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(kRowsMime, rows.join(u' ').toLatin1());
    // Only this list takes the rows: a drop elsewhere in the program does not find its own type.
    data->setProperty("pingRowsFrom", QVariant::fromValue(quintptr(this)));
    return data;
}

bool PingResultsModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                       const QModelIndex &) const
{
    // Data without the property read as 0, which equals no model's address, so rows dragged from
    // another instance or another program are refused.
    return data && action == Qt::MoveAction && data->hasFormat(kRowsMime)
           && data->property("pingRowsFrom").value<quintptr>() == quintptr(this);
}

bool PingResultsModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent)
{
    if (!pList || !canDropMimeData(data, action, row, column, parent))
        return false;
    QList<int> rows;
    // Reads back the numbers mimeData wrote; pieces that are not whole numbers are skipped.
    for (const QByteArray &r : data->data(kRowsMime).split(' ')) {
        bool ok = false;
        const int n = r.toInt(&ok);
        if (ok)
            rows << n;
    }
    // A drop on a row puts the rows before it; below the last row, at the end.
    const int before = row >= 0 ? row : parent.isValid() ? parent.row() : pShownRows;
    pList->MoveRows(rows, before);
    // The view must not remove the dragged rows afterwards: they are moved already (the model
    // has no removeRows, so it could not).
    return true;
}

// The same move for callers that use the model directly. Rows sourceRow to sourceRow + count - 1
// are passed on, so 2 and 3 mean rows 2, 3 and 4. No begin or end call is made here, since the
// reorder handlers tell the views.
bool PingResultsModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                const QModelIndex &destinationParent, int destinationChild)
{
    if (!pList || sourceParent.isValid() || destinationParent.isValid() || count < 1)
        return false;
    QList<int> rows;
    for (int r = sourceRow; r < sourceRow + count; ++r)
        rows << r;
    return pList->MoveRows(rows, destinationChild);
}

// Row headers and other roles fall to the base class, which numbers rows from 1.
QVariant PingResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section >= 0 && section < pHeadings.size() ? QVariant(pHeadings.at(section)) : QVariant();
}

// A list of another length than the present one is ignored, so the number of headings never
// changes here, and an equal list causes no repaint.
void PingResultsModel::setHeadings(const QStringList &headings)
{
    if (headings == pHeadings || headings.size() != pHeadings.size())
        return;
    pHeadings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, int(pHeadings.size()) - 1);
}
