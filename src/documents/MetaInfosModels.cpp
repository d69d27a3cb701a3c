#include "documents/MetaInfosModels.h"

MetaMainListModel::MetaMainListModel(const Cs2Document *document, QObject *parent)
    : QAbstractTableModel(parent), pDocument(document)
{
}

void MetaMainListModel::reload()
{
    beginResetModel();
    pRows = int(pDocument->records.size());
    endResetModel();
}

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

int MetaMainListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(pHeadings.size());
}

QVariant MetaMainListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= pRows
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Struct columns stay empty: their data shows in the sub lists.
    return pDocument->cellText(index.row(), index.column());
}

QVariant MetaMainListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= pHeadings.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return pHeadings.at(section);
}

MetaSubListModel::MetaSubListModel(const Cs2Document *document, QObject *parent)
    : QAbstractTableModel(parent), pDocument(document)
{
}

void MetaSubListModel::show(const QString &structKey, const QStringList &subKeys, int row)
{
    const int newRow = row >= 0 && row < pDocument->records.size() ? row : -1;
    QList<QList<Cs2Field>> occurrences = newRow >= 0 && !structKey.isEmpty()
                                             ? pDocument->records.at(newRow).occurrences(structKey)
                                             : QList<QList<Cs2Field>>();
    if (structKey == pStructKey && subKeys == pSubKeys) {
        // Same columns: only the rows change, so the list keeps its column widths.
        replaceRows(std::move(occurrences));
        pRow = newRow;
        return;
    }
    beginResetModel();
    pStructKey = structKey;
    pSubKeys = subKeys;
    pHeadings = pSubKeys;
    pRow = newRow;
    pOccurrences = std::move(occurrences);
    endResetModel();
}

void MetaSubListModel::replaceRows(QList<QList<Cs2Field>> occurrences)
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

int MetaSubListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(pSubKeys.size());
}

QVariant MetaSubListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)
        || index.row() >= pOccurrences.size() || index.column() >= pSubKeys.size())
        return {};
    const QString &subKey = pSubKeys.at(index.column());
    for (const Cs2Field &field : pOccurrences.at(index.row()))
        if (field.key.compare(subKey, Qt::CaseInsensitive) == 0)
            return field.value;
    return QString();
}

QVariant MetaSubListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= pHeadings.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return pHeadings.at(section);
}
