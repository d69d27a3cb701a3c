#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QVariant>

#include <functional>

#include "app/ListRows.h"

class QItemSelectionModel;

// How a cell shows and edits. Default takes the column's type.
enum class ListCellType { Default, Normal, CheckBox, Editable };

// The single row picture a list shows in front of the first cell.
enum class ListRowMarker { None, Changed, Uploading };

// The data of a list: rows of cells with text, tag, type, check state and style, a tag and a
// marker per row, the column headings and the selection. A list view shows it; windows keep
// their data here (or in their own documents) and never in the widgets.
class ListBoxModel : public QAbstractTableModel, public ListRows
{
    Q_OBJECT
public:
    explicit ListBoxModel(int columns = 1, QObject *parent = nullptr);
    ~ListBoxModel() override;

    // The row selection that every view of this model shares.
    QItemSelectionModel *selection() const { return pSelection; }

    // ---- ListRows ----
    int RowCount() const override { return int(pRows.size()); }
    int ColumnCount() const override { return pColumns; }
    QString Cell(int row, int column) const override;
    void SetCell(int row, int column, const QString &text) override;
    void AddRow(const QString &text) override;
    void InsertRow(int row, const QString &text) override;
    void RemoveRow(int row) override;
    // Rows outside the list are ignored.
    void RemoveRows(int first, int count) override;
    bool Selected(int row) const override;
    void SetSelected(int row, bool selected) override;
    int SelCount() const override;
    int ListIndex() const override;
    void SetListIndex(int row) override;
    QList<int> SelectedRows() const override;
    void SetAllSelected(bool selected) override;
    bool HasHeading() const override { return pHasHeading; }
    QString Heading(int column) const override;

    // ---- columns and headings ----
    void SetColumnCount(int columns);
    void SetHasHeading(bool shown);
    void SetHeading(int column, const QString &text);
    ListCellType ColumnType(int column) const;
    void SetColumnType(int column, ListCellType type);

    // ---- rows and cells ----
    void DeleteAllRows();
    // Appends a row with the given cells (missing ones empty, extra ones ignored).
    void AddRowCells(const QStringList &cells);
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant &tag);
    // The cell's own type (Default when it takes the column's).
    ListCellType CellType(int row, int column) const;
    void SetCellType(int row, int column, ListCellType type);
    // The type that applies: the cell's own, else the column's, else Normal.
    ListCellType EffectiveCellType(int row, int column) const;
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);
    bool CellItalic(int row, int column) const;
    void SetCellItalic(int row, int column, bool italic);
    bool CellBold(int row, int column) const;
    void SetCellBold(int row, int column, bool bold);
    // A cell whose value was refused (shown in red until cleared or set again).
    bool CellMarked(int row, int column) const;
    void SetCellMarked(int row, int column, bool marked);
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant &tag);
    ListRowMarker RowMarker(int row) const;
    void SetRowMarker(int row, ListRowMarker marker);

    // ---- sorting ----
    // The owner's comparison for two cells that are both text (not numbers). It returns true
    // and sets result (<0, 0, >0) when it decides, false to leave it to the list. It must order
    // texts consistently, or the sort order is undefined.
    std::function<bool(int row1, int row2, int column, int &result)> compareTextRows;
    // Orders two rows by a column: numbers (decimal or hex-coded) before texts, numbers by
    // value, texts by the owner's comparison or else ignoring letter case.
    int CompareRows(int row1, int row2, int column) const;
    // Reorders the rows (stable, so equal cells keep their order); the selection follows.
    // A negative or too large column does nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The cell whose editor is opened from code, editable while that editor is open.
    void SetEditOverride(const QModelIndex &index) { pEditOverride = index; }

    // ---- Qt model ----
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The user changed a cell through its editor or check box (not raised for SetCell).
    void CellAction(int row, int column);

private:
    struct CellData
    {
        QString text;
        QVariant tag;
        ListCellType type = ListCellType::Default;
        bool checked = false;
        bool italic = false;
        bool bold = false;
        bool marked = false;
    };
    struct RowData
    {
        QList<CellData> cells;
        QVariant tag;
        ListRowMarker marker = ListRowMarker::None;
    };

    bool validCell(int row, int column) const;
    CellData *cellAt(int row, int column);
    void cellChanged(int row, int column, const QList<int> &roles = {});

    int pColumns = 1;
    bool pHasHeading = false;
    QStringList pHeadings;
    QList<ListCellType> pColumnTypes;
    QList<RowData> pRows;
    QItemSelectionModel *pSelection = nullptr;
    QPersistentModelIndex pEditOverride;
};
