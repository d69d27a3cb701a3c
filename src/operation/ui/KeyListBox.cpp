/*
 * Draws and scrolls a single-column list of equally high rows, at most one of them selected, and
 * leaves the row contents to a callback. RowAt and RowTop convert between viewport pixels and rows
 * using the row height and the scroll bar's value; mouse, keys and painting rely on them. A change
 * of selection or focus repaints only the rows concerned, while a new row count also resets the
 * scroll range.
 */
#include "operation/ui/KeyListBox.h"

#include "platform/Pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The selection bar of a focused list.
QImage selectionBar() { return platform::picture(QStringLiteral("bluebarleopard.png")); }

} // namespace

KeyListBox::KeyListBox(QWidget *parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so PaintRows has to fill the whole area it
    // is given, also below the last row.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(pRowHeight / 3);
}

void KeyListBox::SetRowCount(int rows)
{
    pRows = qMax(0, rows);
    // A selection that still exists is kept: with row 7 selected, 8 rows leave it and 5 rows clear
    // it.
    if (pListIndex >= pRows)
        pListIndex = -1;
    updateScrollBar();
    viewport()->update();
}

void KeyListBox::SetListIndex(int row)
{
    const int old = pListIndex;
    pListIndex = row >= 0 && row < pRows ? row : -1;
    InvalidateRow(old);
    InvalidateRow(pListIndex);
}

int KeyListBox::ScrollOffset() const { return verticalScrollBar()->value(); }

void KeyListBox::SetScrollOffset(int pixels) { verticalScrollBar()->setValue(pixels); }

int KeyListBox::RowAt(int y) const
{
    if (pRowHeight <= 0)
        return -1;
    const qint64 content = qint64(y) + ScrollOffset();
    // Division truncates towards zero, so without this test -5 / 20 would count as row 0.
    if (content < 0)
        return -1;
    const qint64 row = content / pRowHeight;
    return row < pRows ? int(row) : -1;
}

int KeyListBox::RowTop(int row) const { return row * pRowHeight - ScrollOffset(); }

void KeyListBox::InvalidateRow(int row)
{
    if (row < 0 || row >= pRows)
        return;
    const QRect cell(0, RowTop(row), viewport()->width(), pRowHeight);
    if (cell.intersects(viewport()->rect()))
        viewport()->update(cell);
}

void KeyListBox::updateScrollBar()
{
    const qint64 total = qint64(pRows) * pRowHeight;
    const int page = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(page);
    // Ten rows of 20 pixels in a viewport of 150 give a range of 0 to 50. A list that fits gives 0
    // to 0, which hides the bar.
    bar->setRange(0, int(qMax<qint64>(0, total - page)));
}

void KeyListBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void KeyListBox::scrollContentsBy(int, int dy)
{
    // Moves the pixels already drawn, so only the uncovered strip is painted anew.
    viewport()->scroll(0, dy);
}

void KeyListBox::paintBackground(QPainter &g, const QRect &cell, int row) const
{
    if (row != pListIndex) {
        g.fillRect(cell, Qt::white);
        return;
    }
    if (const QImage bar = selectionBar(); HasFocus && !bar.isNull()) {
        g.drawImage(cell, bar);
    } else if (HasFocus) {
        g.fillRect(cell, QColor(0x1A, 0x43, 0xF3));
    } else {
        g.fillRect(cell, QColor(208, 208, 208));
        g.setPen(QColor(224, 224, 224));
        g.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }
}

void KeyListBox::PaintRows(QPainter &g, const QRect &area)
{
    const int width = viewport()->width();
    g.fillRect(area, Qt::white);
    if (pRowHeight <= 0)
        return;
    // The area's bottom is inclusive: with 20-pixel rows, offset 50 and an area from 0 to 149,
    // rows 2 to 9 are drawn. An empty list gives last = -1 and no pass.
    const int first = qMax(0, (area.top() + ScrollOffset()) / pRowHeight);
    const int last = qMin(pRows - 1, (area.bottom() + ScrollOffset()) / pRowHeight);
    for (int row = first; row <= last; ++row) {
        const QRect cell(0, RowTop(row), width, pRowHeight);
        paintBackground(g, cell, row);
        if (onCellBackgroundPaint) {
            // The callback draws in the row's own coordinates and is clipped to the row; restore()
            // undoes both before the next row.
            g.save();
            g.translate(cell.topLeft());
            g.setClipRect(QRect(0, 0, width, pRowHeight), Qt::IntersectClip);
            onCellBackgroundPaint(g, row, 0, QRect(0, 0, width, pRowHeight));
            g.restore();
        }
    }
}

void KeyListBox::paintEvent(QPaintEvent *event)
{
    QPainter g(viewport());
    PaintRows(g, event->rect());
}

void KeyListBox::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    const int row = RowAt(p.y());
    if (row < 0)
        return;
    // Selecting first lets the callback see the clicked row as the selection. A press below the
    // last row only takes the focus.
    SetListIndex(row);
    const bool contextual = event->button() == Qt::RightButton;
    if (onCellClick)
        onCellClick(row, 0, p.x(), p.y() - RowTop(row), contextual);
}

void KeyListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (onMouseMove) {
        const QPoint p = event->position().toPoint();
        onMouseMove(p.x(), p.y());
    }
}

void KeyListBox::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    if (onMouseExit)
        onMouseExit();
}

void KeyListBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    HasFocus = true;
    InvalidateRow(pListIndex);
}

void KeyListBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    HasFocus = false;
    InvalidateRow(pListIndex);
}

void KeyListBox::keyPressEvent(QKeyEvent *event)
{
    // Up and down move the selection and keep it in view; the scroll keys scroll.
    int row = pListIndex;
    switch (event->key()) {
    case Qt::Key_Up:
        // Without a selection both keys choose row 0. Up on row 0 gives -1, which the range check
        // below drops, so the selection stays.
        row = row < 0 ? 0 : row - 1;
        break;
    case Qt::Key_Down:
        row = row + 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (row < 0 || row >= pRows)
        return;
    SetListIndex(row);
    // Scrolls just far enough: with offset 50, a viewport of 150 and 20-pixel rows, row 10 has its
    // top at 150, so the offset becomes 70 and the row ends at the lower edge.
    const int top = RowTop(row);
    if (top < 0)
        SetScrollOffset(ScrollOffset() + top);
    else if (top + pRowHeight > viewport()->height())
        SetScrollOffset(ScrollOffset() + top + pRowHeight - viewport()->height());
}
