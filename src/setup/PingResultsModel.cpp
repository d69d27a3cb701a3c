#include "setup/PingResultsModel.h"

PingResultsModel::PingResultsModel(PingResultList *list, QObject *parent)
    : QAbstractTableModel(parent), pList(list)
{
    if (!list)
        return;
    pShownRows = int(list->rows().size());
    // The list only ever appends one row at a time, changes rows in place, or empties itself.
    connect(list, &PingResultList::rowAdded, this, [this](int row) {
        if (row != pShownRows)
            return;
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
    connect(list, &QObject::destroyed, this, [this] {
        beginResetModel();
        pShownRows = 0;
        endResetModel();
    });
}

int PingResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !pList ? 0 : pShownRows;
}

int PingResultsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant PingResultsModel::data(const QModelIndex &index, int role) const
{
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

QVariant PingResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section >= 0 && section < pHeadings.size() ? QVariant(pHeadings.at(section)) : QVariant();
}

void PingResultsModel::setHeadings(const QStringList &headings)
{
    if (headings == pHeadings || headings.size() != pHeadings.size())
        return;
    pHeadings = headings;
    emit headerDataChanged(Qt::Horizontal, 0, int(pHeadings.size()) - 1);
}
