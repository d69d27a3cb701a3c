// How the document lists look on the screen: the row colours, the picker marker of the accessory
// type and function icon columns, and the text size tasks, seen on the real widgets.
#include "documents/DocumentWindowSupport.h"

#include "documents/MetaInfosModels.h"
#include "documents/ui/MetaInfosEditing.h"
#include "platform/Pictures.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QToolButton>

namespace {

class DocumentListDisplay : public testsupport::DocumentWindowTest
{
protected:
    WindowMetaInfos *arrive(const QString &fixture)
    {
        App::get().ResponseToDataAvailable(200, testsupport::fixtureBytes(fixture), 6, fixture);
        WindowMetaInfos *w = windows().last();
        w->resize(1200, 600);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The list as it is on the screen.
    static QImage shot(QTableView *list)
    {
        QApplication::processEvents();
        return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QRgb at(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    // Whether the cell shows the marker at its bottom right: every dark pixel of the marker
    // picture is dark on the screen there.
    static bool showsMarker(const QImage &image, const QRect &cell)
    {
        const QImage marker = platform::picture(QStringLiteral("blacktriangleformenu.png"))
                                  .convertToFormat(QImage::Format_ARGB32);
        const QPoint origin(cell.x() + cell.width() - marker.width() - 4,
                            cell.y() + cell.height() - marker.height() - 2);
        int dark = 0;
        for (int y = 0; y < marker.height(); ++y)
            for (int x = 0; x < marker.width(); ++x) {
                const QRgb m = marker.pixel(x, y);
                if (qAlpha(m) < 200 || qGray(m) > 60)
                    continue;
                if (qGray(image.pixel(origin + QPoint(x, y))) > 60)
                    return false;
                ++dark;
            }
        return dark > 0;
    }
};

} // namespace

TEST_F(DocumentListDisplay, RowsAlternateTheSelectedOnesAreBlueAndTypeCellsCarryTheMarker)
{
    WindowMetaInfos *w = arrive(QStringLiteral("magnetartikel.cs2"));
    QTableView *list = w->ListBox1;
    list->selectRow(1);
    QImage image = shot(list);
    const int rows = list->model()->rowCount();
    ASSERT_GE(rows, 4);
    const int h = list->rowHeight(0);
    const struct {
        int row;
        QRgb top, bottom; // the colour at the cell's top and in its bottom pixel row
    } cases[] = {
        {0, 0xF0F0F0, 0xF0F0F0}, {2, 0xF0F0F0, 0xF0F0F0}, {3, 0xFFFFFF, 0xFFFFFF},
        // Below the last record the rows go on alternating by their index.
        {rows, rows % 2 ? 0xFFFFFFu : 0xF0F0F0u, rows % 2 ? 0xFFFFFFu : 0xF0F0F0u},
        {rows + 1, rows % 2 ? 0xF0F0F0u : 0xFFFFFFu, rows % 2 ? 0xF0F0F0u : 0xFFFFFFu},
    };
    for (const auto &c : cases) {
        const int top = c.row < rows ? list->rowViewportPosition(c.row) : list->rowViewportPosition(rows - 1) + h * (c.row - rows + 1);
        ASSERT_LT(top + h, image.height()) << c.row;
        EXPECT_EQ(at(image, 2, top + 1), c.top) << c.row;
        EXPECT_EQ(at(image, 2, top + h - 1), c.bottom) << c.row;
    }
    // The selected row is blue but for its bottom pixel row.
    const int selected = list->rowViewportPosition(1);
    EXPECT_EQ(at(image, 2, selected), 0x4D66F0u);
    EXPECT_EQ(at(image, 2, selected + h - 2), 0x4D66F0u);
    EXPECT_NE(at(image, 2, selected + h - 1), 0x4D66F0u);

    // The type column carries the picker marker on every record, the selected one included;
    // the name column carries none.
    const int typ = int(w->GetColumnByIdentifierInHeading(QStringLiteral("typ")));
    const int name = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
    ASSERT_GE(typ, 0);
    ASSERT_GE(name, 0);
    for (int row : {0, 1, 2}) {
        list->scrollTo(list->model()->index(row, typ));
        image = shot(list);
        EXPECT_TRUE(showsMarker(image, list->visualRect(list->model()->index(row, typ)))) << row;
        EXPECT_FALSE(showsMarker(image, list->visualRect(list->model()->index(row, name)))) << row;
    }
    // In drag-reorder mode no cell can be edited, and no marker is shown.
    w->editing()->CheckBoxDragReorderAction(true);
    image = shot(list);
    EXPECT_FALSE(showsMarker(image, list->visualRect(list->model()->index(0, typ))));
}

TEST_F(DocumentListDisplay, OnlyTheFunctionsOfALocoDocumentCarryTheIconMarker)
{
    WindowMetaInfos *locos = arrive(QStringLiteral("lokomotive.cs2"));
    locos->ListBox1->selectRow(0);
    QTableView *functions = locos->ListBoxSub[0];
    const int typ = int(qobject_cast<MetaListModel *>(functions->model())->headings().indexOf(
        QStringLiteral("typ (Type)")));
    ASSERT_GE(typ, 0);
    functions->scrollTo(functions->model()->index(0, typ));
    QImage image = shot(functions);
    EXPECT_TRUE(showsMarker(image, functions->visualRect(functions->model()->index(0, typ))));
    EXPECT_FALSE(showsMarker(image, functions->visualRect(functions->model()->index(0, 0))));
    // The main list of a loco document has a typ column too, without a marker.
    const int mainTyp = int(locos->GetColumnByIdentifierInHeading(QStringLiteral("typ")));
    ASSERT_GE(mainTyp, 0);
    locos->ListBox1->scrollTo(locos->ListBox1->model()->index(1, mainTyp));
    image = shot(locos->ListBox1);
    EXPECT_FALSE(showsMarker(image, locos->ListBox1->visualRect(locos->ListBox1->model()->index(1, mainTyp))));

    // The second sub list of a loco document, and a route document's sub list, have a typ
    // column too: no marker there.
    App::get().ResponseToDataAvailable(200, QByteArray("[lokomotive]\nlokomotive\n .name=A\n .funktionen\n"
                                                       " ..nr=0\n ..typ=1\n .extra\n ..typ=5\n"),
                                       6, QStringLiteral("extra.cs2"));
    WindowMetaInfos *extra = windows().last();
    extra->show();
    extra->ListBox1->selectRow(0);
    QTableView *second = extra->ListBoxSub[1];
    ASSERT_TRUE(second->isVisibleTo(extra));
    image = shot(second);
    EXPECT_FALSE(showsMarker(image, second->visualRect(second->model()->index(0, 0))));
    image = shot(extra->ListBoxSub[0]);
    EXPECT_TRUE(showsMarker(image, extra->ListBoxSub[0]->visualRect(extra->ListBoxSub[0]->model()->index(0, 1))));

    // A route document's sub list has a typ column: no marker either.
    WindowMetaInfos *routes = arrive(QStringLiteral("fahrstrassen.cs2"));
    routes->ListBox1->selectRow(0);
    QTableView *items = routes->ListBoxSub[0];
    ASSERT_GT(items->model()->rowCount(), 0);
    const int itemTyp = int(qobject_cast<MetaListModel *>(items->model())->headings().indexOf(
        QStringLiteral("typ (Type)")));
    ASSERT_GE(itemTyp, 0);
    image = shot(items);
    EXPECT_FALSE(showsMarker(image, items->visualRect(items->model()->index(0, itemTyp))));
}

TEST_F(DocumentListDisplay, TextSizeTasksChangeEveryListByOnePointFromItsOwnSize)
{
    WindowMetaInfos *w = arrive(QStringLiteral("lokomotive.cs2"));
    const auto setSize = [](QWidget *list, int points) {
        QFont font = list->font();
        font.setPointSize(points);
        list->setFont(font);
    };
    setSize(w->ListBox1, 12);
    for (QTableView *sub : w->ListBoxSub)
        setSize(sub, 10);
    const int preface = w->ListBoxPreface->font().pointSize();
    for (int i = 0; i < 3; ++i)
        w->BevelButtonTasks[4]->click();
    EXPECT_EQ(w->ListBox1->font().pointSize(), 9);
    for (QTableView *sub : w->ListBoxSub) // the hidden ones too
        EXPECT_EQ(sub->font().pointSize(), 7);
    // Larger again, by the button and by Edit > Zoom in.
    w->BevelButtonTasks[5]->click();
    w->editing()->MenuAction(QStringLiteral("ViewZoomIn"));
    EXPECT_EQ(w->ListBox1->font().pointSize(), 11);
    EXPECT_EQ(w->ListBoxSub[6]->font().pointSize(), 9);
    w->editing()->MenuAction(QStringLiteral("ViewZoomOut"));
    EXPECT_EQ(w->ListBox1->font().pointSize(), 10);
    EXPECT_EQ(w->ListBoxSub[0]->font().pointSize(), 8);
    EXPECT_EQ(w->ListBoxPreface->font().pointSize(), preface);
    EXPECT_FALSE(w->thisChanged());
}
