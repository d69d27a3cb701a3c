#pragma once
#include <QTableView>

#include "app/ListBoxModel.h"

class ListHeading;
class QMenu;

// A list of rows and columns shown from a ListBoxModel (which holds the data and the row
// selection), with the ready-made contents of a list's contextual menu. It is a ListRows, so
// the application's list actions (copy, paste, select ...) take it directly.
class ListBoxBasic : public QTableView, public ListRows
{
    Q_OBJECT
public:
    explicit ListBoxBasic(int columns = 1, QWidget *parent = nullptr);
    ~ListBoxBasic() override;

    ListBoxModel *Model() const { return pModel; }

    // ---- ListRows (the model's rows and selection) ----
    int RowCount() const override { return pModel->RowCount(); }
    int ColumnCount() const override { return pModel->ColumnCount(); }
    QString Cell(int row, int column) const override { return pModel->Cell(row, column); }
    void SetCell(int row, int column, const QString &text) override;
    void AddRow(const QString &text) override { pModel->AddRow(text); }
    void InsertRow(int row, const QString &text) override { pModel->InsertRow(row, text); }
    void RemoveRow(int row) override { pModel->RemoveRow(row); }
    void RemoveRows(int first, int count) override { pModel->RemoveRows(first, count); }
    bool Selected(int row) const override { return pModel->Selected(row); }
    void SetSelected(int row, bool selected) override { pModel->SetSelected(row, selected); }
    int SelCount() const override { return pModel->SelCount(); }
    int ListIndex() const override { return pModel->ListIndex(); }
    void SetListIndex(int row) override;
    QList<int> SelectedRows() const override { return pModel->SelectedRows(); }
    void SetAllSelected(bool selected) override { pModel->SetAllSelected(selected); }
    bool HasHeading() const override { return pModel->HasHeading(); }
    QString Heading(int column) const override { return pModel->Heading(column); }

    // ---- the model's further data, for convenience ----
    void SetColumnCount(int columns) { pModel->SetColumnCount(columns); }
    void SetHasHeading(bool shown);
    void SetHeading(int column, const QString &text) { pModel->SetHeading(column, text); }
    // The heading row; set to wrap, every heading is read whole in its column (ListHeading.h).
    ListHeading *Headings() const;
    void SetHeadingsWrap(bool on);
    void SetColumnType(int column, ListCellType type) { pModel->SetColumnType(column, type); }
    void SetCellType(int row, int column, ListCellType type) { pModel->SetCellType(row, column, type); }
    QVariant CellTag(int row, int column) const { return pModel->CellTag(row, column); }
    void SetCellTag(int row, int column, const QVariant &tag) { pModel->SetCellTag(row, column, tag); }
    bool CellCheck(int row, int column) const { return pModel->CellCheck(row, column); }
    void SetCellCheck(int row, int column, bool on) { pModel->SetCellCheck(row, column, on); }
    bool CellItalic(int row, int column) const { return pModel->CellItalic(row, column); }
    void SetCellItalic(int row, int column, bool on) { pModel->SetCellItalic(row, column, on); }
    QVariant RowTag(int row) const { return pModel->RowTag(row); }
    void SetRowTag(int row, const QVariant &tag) { pModel->SetRowTag(row, tag); }
    void DeleteAllRows() { pModel->DeleteAllRows(); }

    // Several rows can be selected (with Shift and the command key) when true.
    void SetMultipleSelection(bool multiple);
    // Column widths in pixels, from column 0; missing ones keep their width.
    void SetColumnWidths(const QList<int> &widths);
    // Opens the editor of a cell (whatever its type) and gives it the focus.
    void EditCell(int row, int column);
    // The open cell editor, or nullptr.
    QWidget *ActiveCellEditor() const;
    // The first visible row.
    int ScrollPosition() const;
    void SetScrollPosition(int row);
    // Sorts the rows by a column (see ListBoxModel::sort); the heading shows the order.
    void Sort(int column, bool ascending = true);
    // Whether rows can be dragged to a new place; shown in the contextual menu's mode entry.
    bool EnableDragReorder() const { return pDragReorder; }
    void SetEnableDragReorder(bool on);

    // ---- contextual menu contents (the owner shows the menu and dispatches by entry text) ----
    // Cut, Copy, Clear, Select all, Deselect all, as the rows and the selection allow.
    virtual void SetupContextualMenuCopyClearCutSelect(QMenu *menu);
    // The same with a separator after, then the three zoom entries.
    virtual void SetupContextualMenuEditFullView(QMenu *menu);
    // Cut, Copy and Clear when a row is selected.
    virtual void SetupContextualMenuCutCopyClear(QMenu *menu);
    // A separator, then the entry that switches between drag reordering and full editing.
    virtual void SetupContextualMenuEnableDragReorder(QMenu *menu);
    virtual void SetupContextualMenuViewVerticalSep(QMenu *menu, bool flag);

protected:
    void changeEvent(QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    ListBoxModel *pModel = nullptr;
    bool pDragReorder = false;
};
