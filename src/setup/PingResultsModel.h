#pragma once
#include <QAbstractTableModel>
#include <QPointer>

#include "can/PingResultList.h"

// The setup window's ping list as a read-only table: UID, device type, device identifier. It
// follows the list as devices answer; the list itself (ReplyRoutes::pingResults) stays the one
// place the rows live.
class PingResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PingResultsModel(PingResultList *list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Rows are dragged to another place within the list (the move is the list's own, see
    // PingResultList::MoveRows); nothing else can be dropped.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

    // The three headings in the window's language; the form's until the window sets them.
    void setHeadings(const QStringList &headings);

private:
    QStringList pHeadings{QStringLiteral("Ping-UID"), QStringLiteral("Ping-Typ"),
                          QStringLiteral("Ger\u00e4tekenner")};
    QPointer<PingResultList> pList;
    int pShownRows = 0;
};
