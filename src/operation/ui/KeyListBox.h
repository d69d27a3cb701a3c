#pragma once
#include <QAbstractScrollArea>

#include <functional>

class QPainter;

// The key list of a keyboard window: rows of one fixed height, one column that takes the whole
// width, single selection, a vertical scroll bar while the rows do not fit. Only the visible rows
// are painted, so a list of thousands of rows scrolls as lightly as a short one. The owner paints
// the cells and takes clicks and pointer moves through the handlers.
class KeyListBox : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit KeyListBox(QWidget *parent = nullptr);

    int RowCount() const { return pRows; }
    void SetRowCount(int rows);
    void DeleteAllRows() { SetRowCount(0); }
    int DefaultRowHeight() const { return pRowHeight; }
    // The selected row, -1 for none.
    int ListIndex() const { return pListIndex; }
    void SetListIndex(int row);
    // The list holds the keyboard focus.
    bool HasFocus = false;

    // The row under a y in the list's (viewport's) coordinates; -1 for none.
    int RowAt(int y) const;
    // The top of a row in the list's coordinates (may lie outside the visible part).
    int RowTop(int row) const;
    // Repaints one row.
    void InvalidateRow(int row);
    // The first visible row's offset in pixels.
    int ScrollOffset() const;
    void SetScrollOffset(int pixels);
    // Paints the visible rows into `g` as the list shows them (a viewport-sized area).
    void PaintRows(QPainter &g, const QRect &area);

    // The cell painter: row, column 0, the cell's rectangle with its top-left at (0, 0); the
    // painter's origin is the cell's top-left corner. Called after the background is painted.
    std::function<void(QPainter &g, int row, int column, const QRect &cell)> onCellBackgroundPaint;
    // A click in a row: row, column, x and y inside the cell, contextual (secondary) click.
    std::function<bool(int row, int column, int x, int y, bool contextual)> onCellClick;
    // Pointer moves in list coordinates, and the pointer leaving the list.
    std::function<void(int x, int y)> onMouseMove;
    std::function<void()> onMouseExit;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollBar();
    void paintBackground(QPainter &g, const QRect &cell, int row) const;

    int pRows = 0;
    int pRowHeight = 54;
    int pListIndex = -1;
};
