#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "documents/Cs2Document.h"

// The lists of a document window over its document: the main list shows one row per record and
// one column per key (struct keys last, as empty columns), a sub list the occurrences of one
// struct key of the selected record, one column per sub-key. The headings are what the window
// shows (the keys with their labels in the user's language); the document keeps the bare keys.
class MetaMainListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MetaMainListModel(const Cs2Document *document, QObject *parent = nullptr);

    // The document changed as a whole (loaded): rows and columns are read anew.
    void reload();
    // The records changed, the columns did not: the list keeps its column widths.
    void reloadRows();
    void setHeadings(const QStringList &headings);
    const QStringList &headings() const { return pHeadings; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const Cs2Document *pDocument;
    QStringList pHeadings;
    int pRows = 0; // records shown; follows the document only through reload()
};

class MetaSubListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MetaSubListModel(const Cs2Document *document, QObject *parent = nullptr);

    // Shows the occurrences of the struct key in the record at `row` (none for -1), one column
    // per sub-key.
    void show(const QString &structKey, const QStringList &subKeys, int row);
    void setHeadings(const QStringList &headings);
    const QStringList &headings() const { return pHeadings; }
    const QString &structKey() const { return pStructKey; }
    int record() const { return pRow; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void replaceRows(QList<QList<Cs2Field>> occurrences);

    const Cs2Document *pDocument;
    QString pStructKey;
    QStringList pSubKeys;
    QStringList pHeadings;
    int pRow = -1;
    QList<QList<Cs2Field>> pOccurrences;
};
