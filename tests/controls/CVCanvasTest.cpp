/*
 * Checks a chart canvas that draws one column of a ListBoxExt as points and lets the mouse drag
 * them. InitCVCanvas binds list, column and point size; after that a press selects the row whose
 * band was hit, and move and release write the value for the mouse height into that row's cell.
 * The painting tests render the widget with grab and then read pixels from its backdrop.
 */
#include "app/App.h"
#include "controls/CVCanvas.h"
#include "controls/ListBoxExt.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class CVCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        for (int r = 0; r < 3; ++r) {
            list.AddingRow(QStringLiteral("step %1").arg(r));
            list.SetCell(r, 1, QString::number(r * 100));
        }
        canvas.resize(200, 200);
    }
    // Declared before the canvas and so destroyed after it: the list outlives the canvas that is
    // bound to it.
    ListBoxExt list{2};
    CVCanvas canvas;
};

} // namespace

TEST_F(CVCanvasTest, DraggingAPointSetsItsValueInTheList)
{
    canvas.InitCVCanvas(&list, 1, 6);
    canvas.show();
    // Points sit at x = (row + 1) * 200 \ 4.
    EXPECT_EQ(canvas.GetXAsterix(0), 50);
    EXPECT_EQ(canvas.GetXAsterix(2), 150);

    // The point at x = 150 has radius 6, so 156 is the last column of its band and still hits.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(156, 50));
    EXPECT_EQ(list.ListIndex(), 2);
    QTest::mouseMove(&canvas, QPoint(156, 100));
    EXPECT_EQ(list.Cell(2, 1), "128");
    EXPECT_TRUE(list.CellItalic(2, 1));
    // The drag goes on outside the widget, with the value held at 255 above the top edge and at 0
    // below the bottom. The release at y = 250 sets a value too, not just the moves.
    QTest::mouseMove(&canvas, QPoint(156, -40));
    EXPECT_EQ(list.Cell(2, 1), "255");
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(156, 250));
    EXPECT_EQ(list.Cell(2, 1), "0");
    EXPECT_FALSE(list.CellItalic(1, 1));

    // A click outside every point's band selects nothing and sets nothing.
    list.SetListIndex(1);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(75, 20));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Cell(1, 1), "100");

    // A right click is left to the window's contextual menu.
    QTest::mousePress(&canvas, Qt::RightButton, {}, QPoint(50, 20));
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, QPoint(50, 20));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Cell(0, 1), "0");
}

TEST_F(CVCanvasTest, ScaleAndBinding)
{
    const struct { qint64 y, value; } scale[] = {{0, 255}, {100, 128}, {200, 0}, {-5, 255}, {260, 0}};
    canvas.InitCVCanvas(&list, 1, 6);
    // SetListIndexToValue writes to the selected row, so one has to be selected first.
    list.SetListIndex(0);
    for (const auto &c : scale) {
        canvas.SetListIndexToValue(c.y);
        EXPECT_EQ(list.Cell(0, 1), QString::number(c.value)) << c.y;
    }
    EXPECT_EQ(canvas.GetYAsterix(0), 200);
    EXPECT_EQ(canvas.GetYAsterix(255), 1);

    // A column the list does not have binds nothing; a click selects no row.
    canvas.InitCVCanvas(&list, 2, 6);
    EXPECT_EQ(canvas.myAssociatedListColumn, -1);
    list.SetListIndex(-1);
    canvas.show();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(list.ListIndex(), -1);
    canvas.InitCVCanvas(nullptr, 1, 6);
    EXPECT_EQ(canvas.myAssociatedListColumn, -1);
    EXPECT_EQ(canvas.GetXAsterix(0), 0);

    ListBoxExt one(2);
    one.AddingRow(QStringLiteral("x"));
    canvas.InitCVCanvas(&one, 1, 6);
    EXPECT_EQ(canvas.GetXAsterix(0), 100);

    // A size of 0 is not taken over; the radius reads 6 afterwards and the diameter stays twice
    // that.
    canvas.SetAsterixSize(0);
    EXPECT_EQ(canvas.GetAsterixSize(), 6);
    EXPECT_EQ(canvas.myAsterixDiameter, 12);
    canvas.SetAsterixSize(9);
    EXPECT_EQ(canvas.myAsterixDiameter, 18);
}

TEST_F(CVCanvasTest, PaintingLeavesThePictureOfTheChart)
{
    // Never bound: background and the two axes only.
    canvas.grab();
    QImage picture = canvas.Backdrop();
    ASSERT_EQ(picture.size(), QSize(200, 200));
    EXPECT_EQ(picture.pixelColor(100, 100), QColor(0xDFDFDF));
    EXPECT_EQ(picture.pixelColor(0, 100), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(100, 199), QColor(Qt::black));

    canvas.InitCVCanvas(&list, 1, 6);
    canvas.SetGrid(true);
    canvas.grab();
    picture = canvas.Backdrop();
    // Grid lines every tenth of the height; the points and the red curve over them.
    EXPECT_EQ(picture.pixelColor(190, 20), QColor(0xB4B4B4));
    EXPECT_EQ(picture.pixelColor(190, 100), QColor(0xB4B4B4));
    EXPECT_EQ(picture.pixelColor(190, 25), QColor(0xDFDFDF));
    // Row 1 (value 100) has its point centred at (100, 200 - 100 * 200 \ 256) = (100, 122).
    EXPECT_EQ(picture.pixelColor(100 - 6, 122), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(100, 122), QColor(240, 0, 0));

    // Binding again switches the grid off, so SetGrid has to come after InitCVCanvas.
    canvas.InitCVCanvas(&list, 1, 6);
    EXPECT_FALSE(canvas.HasGrid);
}

TEST_F(CVCanvasTest, OverlappingBandsAndLowCanvases)
{
    // Narrow: points at x = 5, 10, 15 with radius 6 overlap; the lower row wins.
    canvas.resize(20, 60);
    canvas.InitCVCanvas(&list, 1, 6);
    canvas.show();
    // x = 9 lies in all three bands, -1 to 11, 4 to 16 and 9 to 21, and row 0 wins. x = 12 is past
    // the first band, so row 1 wins there.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(9, 30));
    EXPECT_EQ(list.ListIndex(), 0);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(9, 30));
    EXPECT_EQ(list.Cell(0, 1), "128");
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(12, 30));
    EXPECT_EQ(list.ListIndex(), 1);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(12, 30));

    // 60 high: only the top and half grid lines; 61 high: a line every tenth.
    list.DeleteAllRows();
    canvas.SetGrid(true);
    canvas.resize(100, 60);
    canvas.grab();
    QImage picture = canvas.Backdrop();
    EXPECT_EQ(picture.pixelColor(90, 0), QColor(0xB4B4B4));
    EXPECT_EQ(picture.pixelColor(90, 30), QColor(0xB4B4B4));
    EXPECT_EQ(picture.pixelColor(90, 6), QColor(0xDFDFDF));
    EXPECT_EQ(picture.pixelColor(90, 48), QColor(0xDFDFDF));
    canvas.resize(100, 61);
    canvas.grab();
    picture = canvas.Backdrop();
    // 6, 30 and 54 are the first, fifth and ninth tenths of 61, cut to whole pixels.
    EXPECT_EQ(picture.pixelColor(90, 6), QColor(0xB4B4B4));
    EXPECT_EQ(picture.pixelColor(90, 30), QColor(0xB4B4B4));
    EXPECT_EQ(picture.pixelColor(90, 54), QColor(0xB4B4B4));
}
