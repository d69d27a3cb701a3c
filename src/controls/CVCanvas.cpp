/*
 * Draws one list column as a chart and lets the mouse change its values. Painting reads the cells
 * through RowValue and turns row and value into a point with GetXAsterix and GetYAsterix. A press
 * selects the row whose band it hits, and moves and the release go through SetListIndexToValue,
 * which writes to the list's selected row and asks for a repaint. A press with the control
 * modifier takes another path and drags the last painted picture out. The list is held by a
 * guarded pointer and tested before use, since it may be destroyed first.
 */
#include "controls/CVCanvas.h"

#include "app/AdditionalColorCursors.h"
#include "app/App.h"
#include "controls/ListBoxBasic.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <new>

namespace {

// These values have no alpha byte; QColor's constructor from a QRgb ignores alpha and gives a
// solid colour.
constexpr QRgb kBackground = 0xDFDFDF;
constexpr QRgb kGrid = 0xB4B4B4;
const QColor kCurve(240, 0, 0);
// Values are drawn unclamped, but kept where the arithmetic cannot overflow.
constexpr qint64 kValueLimit = 1 << 20;

} // namespace

CVCanvas::CVCanvas(QWidget *parent) : QWidget(parent) {}

void CVCanvas::InitCVCanvas(ListBoxBasic *list, qint64 column, qint64 radius)
{
    myAssociatedListbox = list;
    myAssociatedListColumn = column;
    // Column -1 is the mark for "nothing to chart": drawing stops after the background and grid,
    // and a plain press is ignored.
    if (!list || column < 0 || column >= list->ColumnCount())
        myAssociatedListColumn = -1;
    myAsterixRadius = radius;
    myAsterixDiameter = 2 * radius;
    HasGrid = false;
}

void CVCanvas::SetGrid(bool flag)
{
    if (flag == HasGrid)
        return;
    HasGrid = flag;
    update();
}

void CVCanvas::SetAsterixSize(qint64 radius)
{
    if (radius == myAsterixRadius)
        return;
    myAsterixRadius = radius > 0 ? radius : 6;
    myAsterixDiameter = 2 * myAsterixRadius;
    update();
}

qint64 CVCanvas::GetXAsterix(qint64 row) const
{
    if (!myAssociatedListbox)
        return 0;
    const qint64 n = myAssociatedListbox->RowCount();
    // The extra share leaves equal margins at both ends: 4 rows on a width of 500 stand at 100,
    // 200, 300 and 400.
    return n + 1 == 0 ? 0 : (row + 1) * width() / (n + 1);
}

qint64 CVCanvas::GetYAsterix(qint64 value) const
{
    const qint64 v = std::clamp(value, -kValueLimit, kValueLimit);
    // At a height of 200, value 0 gives y 200, 128 gives 100 and 255 gives 1. A cell holding 300
    // gives -34, above the upper edge, and is drawn there unclamped.
    return height() - (v * height()) / 256;
}

qint64 CVCanvas::RowValue(int row) const
{
    if (!myAssociatedListbox || myAssociatedListColumn < 0)
        return 0;
    // Reads the number at the start and drops the rest: "12abc" is 12, "3.9" is 3 and "abc12" is
    // 0.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d*)?"));
    const QString text = myAssociatedListbox->Cell(row, int(myAssociatedListColumn));
    const QRegularExpressionMatch m = leadingNumber.match(text);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(0).trimmed().toDouble();
    // Clamped while still a double, because converting one that does not fit into a qint64 is
    // undefined.
    return qint64(std::clamp(v, double(-kValueLimit), double(kValueLimit)));
}

void CVCanvas::SetListIndexToValue(qint64 y)
{
    ListBoxBasic *list = myAssociatedListbox.data();
    if (!list)
        return;
    const int row = list->ListIndex();
    if (row < 0 || row >= list->RowCount())
        return;
    const qint64 h = height();
    // The reverse of GetYAsterix: y 50 at a height of 200 gives 150 * 256 / 200 = 192.
    qint64 v = h == 0 ? 0 : ((h - y) * 256) / h;
    // The mouse can leave the canvas during a drag: above the top edge y is negative and the value
    // stays at 255, below the bottom it stays at 0.
    v = std::clamp<qint64>(v, 0, 255);
    // Tested again although InitCVCanvas did so, because the field is public and the list's
    // columns may have changed since.
    if (myAssociatedListColumn < 0 || myAssociatedListColumn >= list->ColumnCount()) {
        update();
        return;
    }
    const int column = int(myAssociatedListColumn);
    list->SetCell(row, column, QString::number(v));
    list->SetCellItalic(row, column, true);
    list->viewport()->update();
    update();
}

void CVCanvas::DrawMyContents(QPainter &g, int w, int h) const
{
    g.fillRect(0, 0, w, h, QColor(kBackground));

    g.setPen(QPen(Qt::black, 1));
    g.drawLine(0, 0, 0, h - 1);
    g.drawLine(0, h - 1, w - 1, h - 1);

    if (HasGrid) {
        g.setPen(QPen(QColor(kGrid), 1));
        g.drawLine(0, 0, w - 1, 0);
        g.drawLine(0, h / 2, w - 1, h / 2);
        if (h > 60) {
            for (int i = 1; i <= 4; ++i)
                g.drawLine(0, i * h / 10, w - 1, i * h / 10);
            for (int j = 1; j <= 4; ++j)
                g.drawLine(0, h / 2 + j * h / 10, w - 1, h / 2 + j * h / 10);
        }
        QFont font = g.font();
        // A font's pixel size must be above 0, so a mark of 2 pixels or less keeps the painter's
        // own font.
        if (myAsterixDiameter - 2 >= 1)
            font.setPixelSize(int(std::min<qint64>(myAsterixDiameter - 2, 200)));
        g.setFont(font);
        const int textHeight = g.fontMetrics().height();
        g.drawText(2, textHeight + 2, QStringLiteral("100%"));
        g.drawText(2, h / 2 + 2 + textHeight, QStringLiteral(" 50%"));
    }

    const ListBoxBasic *list = myAssociatedListbox.data();
    if (!list || myAssociatedListColumn < 0 || list->RowCount() < 1)
        return;
    QPoint previous;
    for (int r = 0; r < list->RowCount(); ++r) {
        const QPoint p(int(GetXAsterix(r)), int(GetYAsterix(RowValue(r))));
        g.setPen(QPen(Qt::black, 2));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(p.x() - int(myAsterixRadius), p.y() - int(myAsterixRadius),
                         int(myAsterixDiameter), int(myAsterixDiameter)));
        // The first point has no predecessor; from the second on, a line joins each point to the
        // one before.
        if (r > 0) {
            g.setPen(QPen(kCurve, 1));
            g.drawLine(previous, p);
        }
        previous = p;
    }
}

void CVCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    QImage picture = App::get().gmNewPicture(width(), height(), 32, false);
    // Without a picture the chart is painted straight onto the widget, and pBackdrop keeps what an
    // earlier paint left, which is what a drag then takes out.
    if (picture.isNull()) {
        DrawMyContents(g, width(), height());
        return;
    }
    {
        QPainter p(&picture);
        DrawMyContents(p, width(), height());
    }
    pBackdrop = picture;
    g.drawImage(0, 0, pBackdrop);
}

void CVCanvas::mousePressEvent(QMouseEvent *event)
{
    pTracking = false;
    pDraggingPicture = false;
    // With the command key the drag takes the chart out as a picture.
    if (event->modifiers().testFlag(Qt::ControlModifier) && event->button() == Qt::LeftButton) {
        pTracking = pDraggingPicture = true;
        event->accept();
        return;
    }
    const ListBoxBasic *list = myAssociatedListbox.data();
    if (App::get().gmIsContextualClick(*event) || !list || myAssociatedListColumn < 0) {
        event->ignore();
        return;
    }
    const qint64 x = qint64(event->position().x());
    for (int r = 0; r < list->RowCount(); ++r) {
        const qint64 centre = GetXAsterix(r);
        // With radius 6 and a centre at 100 the band is 94..106. The height of the click does not
        // count, and where bands overlap the lowest row wins.
        if (x >= centre - myAsterixRadius && x <= centre + myAsterixRadius) {
            myAssociatedListbox->SetListIndex(r);
            pTracking = true;
            event->accept();
            return;
        }
    }
    event->ignore();
}

void CVCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!pTracking)
        return;
    if (pDraggingPicture) {
        DragChartOut();
        // One press starts one drag: later moves are ignored until the next press sets the flag
        // again.
        pTracking = false;
        return;
    }
    SetListIndexToValue(qint64(event->position().y()));
}

void CVCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pTracking)
        return;
    pTracking = false;
    // A click without a move writes as well: the height at the release becomes the row's value.
    if (!pDraggingPicture)
        SetListIndexToValue(qint64(event->position().y()));
    pDraggingPicture = false;
}

void CVCanvas::DragChartOut()
{
    if (pBackdrop.isNull())
        return;
    try {
        auto *data = new QMimeData;
        data->setImageData(pBackdrop);
        QPointer<QDrag> drag = new QDrag(this);
        drag->setMimeData(data);
        drag->setPixmap(QPixmap::fromImage(pBackdrop));
        QGuiApplication::setOverrideCursor(QCursor(AdditionalColorCursors::MoveCursor));
        // The destructor takes the override cursor off again however the block is left, also when
        // exec throws.
        struct RestoreCursor
        {
            ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        drag->exec(Qt::CopyAction);
    } catch (const std::bad_alloc &) {
        App::get().ErrorMsgBox(QStringLiteral("Error: not enough memory for image dragging."));
    }
}
