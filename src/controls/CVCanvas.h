#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class ListBoxBasic;
class QPainter;

// A chart of one column of a list: one point per row, spread evenly across the width, its
// height the row's value (0 at the bottom, 256 at the top), the points joined by a red line.
// Dragging a point up or down writes the value into the row's cell (marked italic, as changed
// and not yet written). The list stays the one place where the values live: the canvas reads
// them on every paint, and every paint leaves a picture of the chart in its backdrop.
class CVCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit CVCanvas(QWidget *parent = nullptr);

    // The charted list (not owned) and its value column; -1 when no valid column.
    QPointer<ListBoxBasic> myAssociatedListbox;
    qint64 myAssociatedListColumn = 0;
    // Side of a point mark (2 x radius), and half the width of the band a click selects.
    qint64 myAsterixDiameter = 0;
    qint64 myAsterixRadius = 0;
    // Grey grid lines and the "100%" and " 50%" labels.
    bool HasGrid = false;

    // The picture of the chart as last painted (null before the first paint).
    const QImage &Backdrop() const { return pBackdrop; }

    // Binds the canvas to a list column with a point radius; switches the grid off. A missing
    // list, a negative column or one the list does not have gives column -1.
    void InitCVCanvas(ListBoxBasic *list, qint64 column, qint64 radius);
    void SetGrid(bool flag);
    // A radius above 0, else 6; redraws when it changes.
    void SetAsterixSize(qint64 radius);
    qint64 GetAsterixSize() const { return myAsterixRadius; }
    // The centre of a row's point: x = (row + 1) * W \ (rows + 1), y = H - value * H \ 256.
    qint64 GetXAsterix(qint64 row) const;
    qint64 GetYAsterix(qint64 value) const;
    // Writes the value that height y stands for (0..255) into the list's selected row.
    void SetListIndexToValue(qint64 y);
    // Draws the whole chart into `g`, a surface of width x height pixels.
    void DrawMyContents(QPainter &g, int width, int height) const;
    // A row's value: its cell read as a number, 0 for text that is none, truncated.
    qint64 RowValue(int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void DragChartOut();

    QImage pBackdrop;
    bool pTracking = false;
    bool pDraggingPicture = false;
};
