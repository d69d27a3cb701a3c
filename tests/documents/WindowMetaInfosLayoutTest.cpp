/*
 * Feeds document text to the application as if it had been received, takes the last window that
 * opens and checks where its lists, size handles and task bar land. Generated documents with a
 * chosen number of structs serve the geometry tests, while a fixture file serves the upload test.
 * Most expectations follow from one rule: the main list takes its share of the width first, then
 * the sub lists split the rest with a 10-pixel gap before each. Layout follows a resize, so a test
 * sizes the window or its content area before it reads positions.
 */
#include "documents/DocumentWindowSupport.h"
#include "support/Settle.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

class DocumentLayout : public testsupport::DocumentWindowTest
{
protected:
    // A window showing an accessory document with `structs` struct keys.
    WindowMetaInfos *windowWithStructs(int structs)
    {
        // Two plain keys come first, so the main list has two visible columns, and each struct key
        // adds one hidden column after them.
        QByteArray text = "[magnetartikel]\nartikel\n .id=1\n .name=A\n";
        for (int i = 0; i < structs; ++i)
            text += " .s" + QByteArray::number(i) + "\n ..a=1\n ..b=2\n";
        // The struct count goes into the file name, so each case of a loop delivers a document
        // with its own name.
        App::get().ResponseToDataAvailable(200, text, 6, QStringLiteral("s%1.cs2").arg(structs));
        return windows().last();
    }
};

} // namespace

TEST_F(DocumentLayout, ListsShareTheWidthAndTheBarFollowsTheHeight)
{
    // The main list gets W / (structs + 1), and each sub list an equal part of the rest less 10,
    // in whole pixels. For 800 and two structs: 800 / 3 = 266, (800 - 266) / 2 - 10 = 257, with
    // lefts at 266 + 10 = 276 and 276 + 257 + 10 = 543. The handle top is H - 57, so 417 for 474
    // and 123 for 180.
    const struct {
        int structs, W, H;
        int mainWidth, subWidth;
        QList<int> subLefts;
        int handleTop;
    } cases[] = {
        {0, 500, 474, 500, 0, {}, 0},
        {1, 600, 474, 300, 290, {310}, 417},
        {2, 800, 474, 266, 257, {276, 543}, 417},
        {7, 180, 180, 22, 12, {32, 54, 76, 98, 120, 142, 164}, 123},
    };
    for (const auto &c : cases) {
        WindowMetaInfos *w = windowWithStructs(c.structs);
        w->Content->resize(c.W, c.H);
        const int B = 35;
        EXPECT_EQ(w->ListBox1->geometry(), QRect(0, 0, c.mainWidth, c.H - B)) << c.structs;
        // isVisibleTo asks whether the widget would show if the window did, so the result does not
        // depend on the window being on screen.
        EXPECT_EQ(w->CanvasExpandMain->isVisibleTo(w), c.structs > 0) << c.structs;
        if (c.structs > 0) {
            EXPECT_EQ(w->CanvasExpandMain->pos(), QPoint(c.mainWidth, c.handleTop)) << c.structs;
        }
        for (int j = 0; j < WindowMetaInfos::kSubLists; ++j) {
            const bool shown = j < c.structs;
            EXPECT_EQ(w->ListBoxSub[j]->isVisibleTo(w), shown) << c.structs << " " << j;
            // A handle sits between two neighbouring sub lists, so the last one shown has none: n
            // lists need n - 1 handles here.
            EXPECT_EQ(w->CanvasExpandSub[j]->isVisibleTo(w), j < c.structs - 1)
                << c.structs << " " << j;
            // subLefts has entries only for the lists that are shown, so at(j) must not be reached
            // for the others.
            if (!shown)
                continue;
            const int left = c.subLefts.at(j);
            EXPECT_EQ(w->ListBoxSub[j]->geometry(), QRect(left, 77, c.subWidth, c.H - B - 77))
                << c.structs << " " << j;
            // The label keeps its width of 230 even where its list is narrower, as with seven
            // structs and lists of 12.
            EXPECT_EQ(w->StaticTextSub[j]->geometry(), QRect(left, 55, 230, 20));
            if (j < c.structs - 1) {
                EXPECT_EQ(w->CanvasExpandSub[j]->pos(), QPoint(left + c.subWidth, c.handleTop));
            }
            // The last list never runs past the window's right edge.
            EXPECT_LE(left + c.subWidth, c.W);
        }
        // The bar moves with the content height but keeps a fixed width of 1600, the maximum
        // window width.
        EXPECT_EQ(w->CanvasBorder->geometry(), QRect(0, c.H - B + 1, 1600, 35)) << c.structs;
        for (QToolButton *button : w->BevelButtonTasks)
            EXPECT_EQ(button->y(), 3);
        EXPECT_EQ(w->CanvasEnableDragReorder->y(), 4);
    }
}

TEST_F(DocumentLayout, TaskBarKeepsItsDesignOrderAtEverySize)
{
    WindowMetaInfos *w = windowWithStructs(1);
    // Button indexes from left to right: position 4 holds button 9, which is Upload. The lefts
    // step by 35, with 5 extra after the fourth and the seventh button.
    const int order[] = {0, 1, 2, 3, 9, 7, 8, 4, 5, 6};
    const int lefts[] = {12, 47, 82, 117, 157, 192, 227, 267, 302, 337};
    // The bar reaches to 383 + 125 = 508, so the 500 and 200 widths also show that it is not
    // squeezed to fit.
    for (const QSize size : {QSize(500, 474), QSize(1600, 900), QSize(200, 300)}) {
        w->resize(size);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(w->BevelButtonTasks[order[i]]->geometry(), QRect(lefts[i], 3, 35, 29));
        EXPECT_EQ(w->CanvasEnableDragReorder->geometry(), QRect(383, 4, 125, 26));
        // A window resize lays the lists out again for the content area.
        EXPECT_EQ(w->ListBox1->width(), w->Content->width() / 2);
        EXPECT_EQ(w->ListBox1->height(), w->Content->height() - 35);
    }
    EXPECT_EQ(w->minimumSize(), QSize(180, 180));
    EXPECT_EQ(w->maximumSize(), QSize(1600, 2048));
}

TEST_F(DocumentLayout, ColumnsShareTheListWidth)
{
    // The available width is the list width less the last argument, 20, divided by the number of
    // columns that count as visible. For 500 and two such columns: (500 - 20) / 2 = 240. With four
    // columns in 12 pixels the share is negative, so the minimum of 80 applies. Unreadable and
    // negative fields end as 0.
    const struct {
        const char *widths;
        int columns, width, minimum;
        const char *result;
    } cases[] = {
        {"100, 100, 0", 3, 500, 100, "240,240,0"},
        {"100,100,100", 3, 200, 100, "100,100,100"}, // the minimum holds
        {"0.5, 100", 2, 220, 80, "200,200"},         // 0.5 counts as hidden, yet gets the share
        {"100", 3, 500, 100, "480,0,0"},             // missing fields read as 0
        {"", 2, 500, 80, "0,0"},
        {"0,0", 2, 500, 80, "0,0"},
        {" 80,x80, -5", 3, 300, 80, "280,0,0"},
        {"80,80,80,80", 4, 12, 80, "80,80,80,80"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowMetaInfos::AdjustListBoxColumnWidthToListBoxWidth(
                      QString::fromLatin1(c.widths), c.columns, c.width, c.minimum, 20),
                  QString::fromLatin1(c.result))
            << c.widths;

    // A document's struct columns stay hidden whatever the size; key columns share the rest.
    WindowMetaInfos *w = windowWithStructs(2);
    // The main list is 900 / 3 = 300 wide, which gives its two key columns (300 - 20) / 2 = 140
    // each.
    w->Content->resize(900, 474);
    EXPECT_EQ(w->columnWidths(w->ListBox1), QStringLiteral("140,140,0,0"));
    EXPECT_TRUE(w->ListBox1->isColumnHidden(2));
    EXPECT_TRUE(w->ListBox1->isColumnHidden(3));
    w->Content->resize(1200, 474);
    EXPECT_EQ(w->columnWidths(w->ListBox1), QStringLiteral("190,190,0,0"));
    EXPECT_EQ(w->ListBox1->columnWidth(0), 190);
    // At 1200 the main list takes 400 and each sub list (1200 - 400) / 2 - 10 = 390, so its two
    // columns get (390 - 20) / 2 = 185.
    EXPECT_EQ(w->columnWidths(w->ListBoxSub[0]), QStringLiteral("185,185"));
}

// Dragging a size handle with the mouse moves the split: the handle's centre follows the pointer
// and the lists right of it share the rest; the next layout shares the width equally again.
TEST_F(DocumentLayout, DraggingASizeHandleMovesTheSplit)
{
    WindowMetaInfos *w = windowWithStructs(2);
    w->show();
    w->Content->resize(1000, 474);
    ASSERT_EQ(w->ListBox1->width(), 333);
    ASSERT_TRUE(w->CanvasExpandMain->isVisible());
    QTest::mousePress(w->CanvasExpandMain, Qt::LeftButton, {}, QPoint(5, 10));
    // Positions are local to the handle, which starts at x 333. The pointer reaches 333 + 72 =
    // 405, so a handle centred on it, with its centre at 5, lands at 400. The remaining 600 pixels
    // give each sub list 600 / 2 - 10 = 290.
    QTest::mouseMove(w->CanvasExpandMain, QPoint(5 + 67, 10));
    QTest::mouseRelease(w->CanvasExpandMain, Qt::LeftButton, {}, QPoint(5 + 67, 10));
    EXPECT_EQ(w->ListBox1->width(), 400);
    EXPECT_EQ(w->ListBoxSub[0]->geometry().left(), 410);
    EXPECT_EQ(w->ListBoxSub[0]->width(), 290);
    EXPECT_EQ(w->ListBoxSub[1]->geometry().left(), 710);
    EXPECT_EQ(w->StaticTextSub[1]->x(), 710);
    EXPECT_EQ(w->CanvasExpandMain->x(), 400);
    EXPECT_EQ(w->CanvasExpandSub[0]->x(), 700);

    QTest::mousePress(w->CanvasExpandSub[0], Qt::LeftButton, {}, QPoint(5, 10));
    // The second handle goes from 700 to 750. The first sub list still starts at 410 and grows to
    // 340, and the last one fills 760 to 1000.
    QTest::mouseMove(w->CanvasExpandSub[0], QPoint(5 + 50, 10));
    QTest::mouseRelease(w->CanvasExpandSub[0], Qt::LeftButton, {}, QPoint(5 + 50, 10));
    EXPECT_EQ(w->ListBoxSub[0]->width(), 340);
    EXPECT_EQ(w->ListBoxSub[1]->geometry().left(), 760);
    EXPECT_EQ(w->ListBoxSub[1]->width(), 240);

    // Only the height changes, which is enough to trigger a new layout; the dragged widths are
    // dropped although the width is the same.
    w->Content->resize(1000, 480);
    EXPECT_EQ(w->ListBox1->width(), 333);
    EXPECT_EQ(w->ListBoxSub[1]->width(), w->ListBoxSub[0]->width());
}

// The status line shows what an upload sent (here: nothing, as nothing is connected). The task
// bar and its buttons stay where they were, in the window, so a second click where the first one
// went, on Upload, lands on it again.
TEST_F(DocumentLayout, TheTaskBarStaysWhereItIsWhenTheStatusLineShowsAText)
{
    App::get().ResponseToDataAvailable(200, testsupport::fixtureBytes(QStringLiteral("magnetartikel.cs2")), 6,
                                       QStringLiteral("/config/magnetartikel.cs2"));
    ASSERT_FALSE(windows().isEmpty());
    WindowMetaInfos *w = windows().last();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->ListBox1->selectRow(1);
    QToolButton *upload = w->BevelButtonTasks[9];
    ASSERT_TRUE(upload->isVisible());
    // Each control of the bar with its place in the window.
    const auto bar = [w] {
        // mapTo gives positions in the window, so a shift of a parent widget shows up too;
        // geometry() is relative to the parent and would miss it.
        QStringList places;
        const auto place = [&](const QWidget *control, const QString &name) {
            const QRect r(control->mapTo(w, QPoint(0, 0)), control->size());
            places << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        place(w->CanvasBorder, QStringLiteral("bar"));
        place(w->CanvasEnableDragReorder, QStringLiteral("reorder switch"));
        for (int i = 0; i < WindowMetaInfos::kTaskButtons; ++i)
            place(w->BevelButtonTasks[i], QStringLiteral("button %1").arg(i));
        return places.join(u'\n').toStdString();
    };
    const std::string before = bar();
    const QPoint at = upload->mapTo(w, upload->rect().center());
    QSignalSpy clicks(upload, &QToolButton::clicked);

    // The click goes to the window at a fixed point, not to the button, so it reaches whatever
    // lies there. Clicking the button widget directly would succeed even if the bar had moved.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicks.count(), 1);
    ASSERT_TRUE(w->uploadStatus().startsWith(QStringLiteral("Not sent"))) << qPrintable(w->uploadStatus());
    ASSERT_TRUE(testsupport::settle());
    EXPECT_EQ(bar(), before);

    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(testsupport::settle());
    EXPECT_EQ(clicks.count(), 2) << "the second click missed Upload";
    EXPECT_EQ(bar(), before);
}
