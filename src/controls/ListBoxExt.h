#pragma once
#include <QColor>

#include <functional>

#include "controls/ListBoxBasic.h"

class ListBoxExtDelegate;
class QPainter;

// The list of the operating windows: rows painted in the program's colours depending on
// whether the list (or one of its cell editors) has the focus, numeric sorting, Tab moving the
// cell editor sideways, wheel scrolling, two row markers, search and duplicate operations.
//
// The owner (the window that places the list) attaches to its events: the ones that return a
// result through the on... handlers (an unset handler counts as returning false), the others
// as Qt signals. A subclass overrides the Raise... functions instead.
class ListBoxExt : public ListBoxBasic
{
    Q_OBJECT
public:
    explicit ListBoxExt(int columns = 1, QWidget *parent = nullptr);
    ~ListBoxExt() override;

    // The list itself holds the keyboard focus.
    bool HasFocus = false;
    // One of the list's cell editors holds the keyboard focus.
    bool HasCellFocus = false;
    // Unselected rows are painted in the alternating list colours (set when the list opens).
    bool RowBackColorAlternating = false;
    // The first visible row as last seen while painting.
    qint64 pOldScrollPosition = 0;

    // The list or one of its cell editors has the focus.
    bool IsFocused() const { return HasFocus || HasCellFocus; }

    // Runs the list's opening once: clears the focus flags, takes the focus, switches the
    // alternating colours on and raises Open. Showing the list the first time runs it.
    void OpenList();

    // Appends a row (text in its first cell) and raises RowAdded with its index.
    void AddingRow(const QString &text);
    // Inserts a row at `row` and raises RowInserted(row).
    void InsertingRow(int row, const QString &text);
    // Sum of the actual widths of all columns, in pixels.
    int GetWidthOfAllColumns() const;
    // The background colour of a row as it is painted now.
    QColor CellBackgroundColor(int row) const;
    // Gives the focus to the list, so an open cell editor closes and its text is committed.
    void FinishEditingCellIfNecessary();
    // Row markers: a green pencil (changed, not yet sent) or a red dot with an arrow (being
    // uploaded). A row holds one marker; clearing either removes it. Rows outside are ignored.
    void ShowRowChanged(int row, bool show);
    void ShowRowUploading(int row, bool show);

    // Search, duplicates and replace (see ListRowsSearch).
    int SearchEntry(const QString &text, int column, int startRow);
    int DoTolkSearchEntry(const QString &text, const QString &heading);
    QString CheckForDuplicates(int column);
    int DuplicateCount(int column) const;
    void ReplaceEntries(const QString &search, const QString &replacement, int column, int startRow);

    // Events with a result, for the owner.
    // After the list painted a cell's background (row may lie beyond the last row).
    std::function<bool(QPainter &g, int row, int column, const QRect &cell)> onCellBackgroundPaint;
    // A key in a cell editor that the list does not take itself; true = consumed.
    std::function<bool(int row, int column, const QString &key)> onCellKeyDown;
    // A contextual click: an empty menu to fill and show; column -1 outside the columns.
    std::function<bool(QMenu *menu, int column)> onMouseDownContextualMenu;
    // Any other click (list coordinates); true = the list does not handle it further.
    std::function<bool(int x, int y)> onMouseDown;
    // Two cells that are both text; true = result (<0, 0, >0) is valid.
    std::function<bool(int row1, int row2, int column, int &result)> onCompareRows;

    // Painting of one cell's background, as the list does it (used by its item painting).
    void PaintCellBackground(QPainter &g, const QRect &cell, int row, int column);

signals:
    void GotFocus();
    void LostFocus();
    void Open();
    void RowAdded(int row);
    void RowInserted(int row);
    void CellGotFocus(int row, int column);
    void CellLostFocus(int row, int column);
    void RowScrolled();

protected:
    virtual bool RaiseCellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
    virtual bool RaiseCellKeyDown(int row, int column, const QString &key);
    virtual bool RaiseMouseDownContextualMenu(QMenu *menu, int column);
    virtual bool RaiseMouseDown(int x, int y);
    virtual bool RaiseCompareRows(int row1, int row2, int column, int &result);
    virtual void RaiseOpen();

    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class ListBoxExtDelegate;
    // A key in the cell editor of (row, column): Tab moves the editor; true = consumed.
    bool CellKeyDown(int row, int column, QKeyEvent *event);
    void CellFocusChanged(int row, int column, bool gained);

    ListBoxExtDelegate *pDelegate = nullptr;
    bool pOpened = false;
};
