#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "app/ListRows.h"
#include "documents/Cs2Document.h"

class QItemSelectionModel;

// What the main list and the sub lists of a document window share: the row selection (one
// selection model that the list view adopts), the shared list actions through ListRows, sorting
// in the shared cell order, moving rows, and in-place editing while the lists are editable.
// Every change made through a list goes into the document at once and raises Edited.
class MetaListModel : public QAbstractTableModel, public ListRows
{
    Q_OBJECT
public:
    explicit MetaListModel(Cs2Document *document, QObject *parent = nullptr);
    ~MetaListModel() override;

    // Longest cell or heading text shown; a longer one is cut and ends with "…" (editing,
    // copying, saving and the lookups by heading take the whole text).
    static constexpr int kMaxShownChars = 1024;
    // The text as a list shows it: cut after kMaxShownChars.
    static QString shownText(const QString &text);

    QItemSelectionModel *selection() const { return pSelection; }
    const QStringList &headings() const { return pHeadings; }

    // Cells can be edited in place (the editing mode of the window) when true.
    bool editable() const { return pEditable; }
    void setEditable(bool on) { pEditable = on; }
    // Rows can be dragged to a new place (the reorder mode of the window) when true.
    bool dragReorder() const { return pDragReorder; }
    void setDragReorder(bool on) { pDragReorder = on; }

    // ---- ListRows ----
    int RowCount() const override { return rowCount(); }
    int ColumnCount() const override { return columnCount(); }
    void AddRow(const QString &text) override { InsertRow(RowCount(), text); }
    bool Selected(int row) const override;
    void SetSelected(int row, bool selected) override;
    int SelCount() const override;
    // The lowest selected row, -1 when none.
    int ListIndex() const override;
    void SetListIndex(int row) override;
    QList<int> SelectedRows() const override;
    void SetAllSelected(bool selected) override;
    bool HasHeading() const override { return true; }
    QString Heading(int column) const override { return pHeadings.value(column); }

    // A copy of a row directly below it (a record with its sub-records, a sub-record).
    virtual void DuplicateRow(int row) = 0;
    // Moves the rows (any order) so they stand, in their order, before the row that was at
    // `destination` (at the end for the row count). False when nothing moved.
    bool MoveRowsTo(QList<int> rows, int destination);

    // Sorts by a column in the shared cell order (numbers by value before texts); stable, and
    // the selection follows its rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // Something of the list's rows or cells changed (edit, insert, remove, paste, sort, move).
    void Edited();
    // The user ended editing a cell (also when the text stayed the same).
    void CellAction(int row, int column);

protected:
    // Whether a cell can be edited at all (the editing mode aside).
    virtual bool cellEditable(int row, int column) const = 0;
    // Puts the rows into a new order: new row i is old row order[i].
    virtual void reorder(const QList<int> &order) = 0;
    // Permutes the rows (with the selection following) and raises Edited.
    void applyOrder(const QList<int> &order);

    Cs2Document *pDocument;
    QStringList pHeadings;

private:
    QItemSelectionModel *pSelection = nullptr;
    bool pEditable = true;
    bool pDragReorder = false;
};

// The main list: one row per record and one column per key (struct keys last, as empty columns).
// The headings are what the window shows (the keys with their labels in the user's language);
// the document keeps the bare keys.
class MetaMainListModel : public MetaListModel
{
    Q_OBJECT
public:
    explicit MetaMainListModel(Cs2Document *document, QObject *parent = nullptr);

    // The document changed as a whole (loaded): rows and columns are read anew.
    void reload();
    // The records changed, the columns did not: the list keeps its column widths.
    void reloadRows();
    void setHeadings(const QStringList &headings);

    // ---- ListRows ----
    QString Cell(int row, int column) const override;
    // Refused (with a message, the cell unchanged) when the text is not a valid value there.
    void SetCell(int row, int column, const QString &text) override;
    void InsertRow(int row, const QString &text) override;
    void RemoveRow(int row) override;
    // Rows outside the list are ignored.
    void RemoveRows(int first, int count) override;
    void DuplicateRow(int row) override;
    // Puts a record in (a removed one given back).
    void InsertRecord(int row, const Cs2Record &record);
    // Replaces all records.
    void ReplaceRecords(const QList<Cs2Record> &records);

    int rowCount(const QModelIndex &parent = {}) const override;

protected:
    bool cellEditable(int row, int column) const override;
    void reorder(const QList<int> &order) override;

private:
    int pRows = 0; // records shown; follows the document through reload() and the row edits
};

// A sub list: the occurrences of one struct key in the record selected in the main list, one
// column per sub-key. Every change goes straight into that record.
class MetaSubListModel : public MetaListModel
{
    Q_OBJECT
public:
    using Occurrence = QList<Cs2Field>;

    explicit MetaSubListModel(Cs2Document *document, QObject *parent = nullptr);

    // Shows the occurrences of the struct key in the record at `row` (none for -1), one column
    // per sub-key.
    void show(const QString &structKey, const QStringList &subKeys, int row);
    void setHeadings(const QStringList &headings);
    const QString &structKey() const { return pStructKey; }
    const QStringList &subKeys() const { return pSubKeys; }
    int record() const { return pRow; }
    const QList<Occurrence> &occurrences() const { return pOccurrences; }

    // ---- ListRows ----
    QString Cell(int row, int column) const override;
    void SetCell(int row, int column, const QString &text) override;
    void InsertRow(int row, const QString &text) override;
    void RemoveRow(int row) override;
    // Rows outside the list are ignored.
    void RemoveRows(int first, int count) override;
    void DuplicateRow(int row) override;
    void InsertOccurrence(int row, const Occurrence &occurrence);
    void ReplaceOccurrences(const QList<Occurrence> &occurrences);

    int rowCount(const QModelIndex &parent = {}) const override;

protected:
    bool cellEditable(int row, int column) const override;
    void reorder(const QList<int> &order) override;

private:
    void replaceRows(QList<Occurrence> occurrences);
    // The record gets the list's rows as its occurrences of the struct key.
    void writeBack();

    QString pStructKey;
    QStringList pSubKeys;
    int pRow = -1;
    QList<Occurrence> pOccurrences;
};
