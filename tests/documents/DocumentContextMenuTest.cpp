// The document list's contextual menu, opened with the right mouse button as the user does:
// it acts on the row under the pointer unless that row is already part of the selection.
#include "documents/DocumentWindowSupport.h"

#include "support/Fixtures.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

class DocumentContextMenu : public testsupport::DocumentWindowTest
{
};

} // namespace

TEST_F(DocumentContextMenu, RightClickActsOnTheRowUnderThePointer)
{
    App::get().OpenFile(testsupport::fixturePath(QStringLiteral("magnetartikel.cs2")));
    ASSERT_EQ(windows().size(), 1);
    WindowMetaInfos *w = windows().first();
    w->show();
    QTableView *list = w->ListBox1;
    QApplication::processEvents();
    ASSERT_GE(rows(list), 6);

    const struct
    {
        const char *name;
        QList<int> selected;
        int clicked;
        QList<int> atMenu;
    } cases[] = {
        {"another row selected", {0}, 3, {3}},
        {"other rows selected", {0, 1}, 4, {4}},
        {"clicked row is part of the selection", {1, 2, 3}, 2, {1, 2, 3}},
        {"nothing selected", {}, 5, {5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list->clearSelection();
        for (int r : c.selected)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The menu runs its own loop: note the selection while it shows, then close it.
        QList<int> atMenu;
        bool menuShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                menuShown = true;
                atMenu = w->selectedRows();
                menu->close();
            }
        });
        watch.start(10);
        const QRect cell = list->visualRect(list->model()->index(c.clicked, 0));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, cell.center());
        watch.stop();
        EXPECT_TRUE(menuShown);
        EXPECT_EQ(atMenu, c.atMenu);
    }
}
