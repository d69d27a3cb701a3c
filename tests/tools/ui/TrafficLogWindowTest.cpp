// The traffic log window driven offscreen: it shows the application's log with the newest line
// selected and in view as lines arrive, and its edit commands, keys, enabling, hiding and layout.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "app/TrafficLog.h"
#include "tools/ui/WindowEthernetProtocol.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TrafficLogWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
        window = WindowEthernetProtocol::instance();
    }
    void TearDown() override
    {
        delete WindowEthernetProtocol::existing();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static void log(int count, int from = 0)
    {
        for (int i = from; i < from + count; ++i)
            ReplyRoutes::get().AddProtocolLine(QStringLiteral("in: %1").arg(i));
        // New rows reach the list in a batch, at most about 30 times a second.
        TrafficLog &model = App::get().trafficLog();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == model.count(); }, 5000));
        // The list lays itself out on a later turn.
        QTest::qWait(50);
    }
    QTableView *list() const { return window->ListBoxIncoming; }
    QScrollBar *bar() const { return list()->verticalScrollBar(); }
    void select(std::initializer_list<int> rows)
    {
        list()->selectionModel()->clearSelection();
        for (int r : rows)
            list()->selectionModel()->select(list()->model()->index(r, 0), QItemSelectionModel::Select);
        list()->selectionModel()->setCurrentIndex(list()->model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
    }
    QStringList selectedTexts() const
    {
        QStringList out;
        QModelIndexList rows = list()->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex &i : rows)
            out << i.data().toString().mid(11);
        return out;
    }
    bool enabled(const char *item) const
    {
        window->EnableMenuItems();
        return MenuBarCommunicateWindows::get().item(QString::fromLatin1(item))->isEnabled();
    }

    WindowEthernetProtocol *window = nullptr;
};

} // namespace

TEST_F(TrafficLogWindow, TheNewestLineIsSelectedAndShownAsLinesArrive)
{
    // Lines logged while no window shows are all there when it is shown, the newest selected.
    log(3);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(WindowEthernetProtocol::instance(), window);
    window->show();
    window->resize(521, 197);
    QApplication::processEvents();
    EXPECT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(selectedTexts(), QStringList{QStringLiteral("in: 2")});

    // A new line replaces the operator's selection, also when the bound drops rows above it;
    // the log says once that it has begun to drop them.
    App::get().gEtherProtFensterClearingLimit = 200;
    log(197, 3);
    select({150, 152});
    log(10, 200);
    EXPECT_EQ(list()->model()->rowCount(), 200);
    EXPECT_EQ(selectedTexts(), QStringList{QStringLiteral("in: 209")});
    EXPECT_EQ(list()->currentIndex().row(), 199);
    EXPECT_EQ(App::get().trafficLog().lines().filter(TrafficLog::DroppingNote(200)).size(), 1);

    // The newest row is in view: at the end of the list, however the operator had scrolled it.
    EXPECT_EQ(bar()->value(), bar()->maximum());
    const auto bottomRow = [this] {
        return list()->indexAt(QPoint(2, list()->viewport()->height() - 4)).data().toString().mid(11);
    };
    EXPECT_EQ(bottomRow(), QStringLiteral("in: 209"));
    bar()->setValue(100);
    select({120, 121, 122});
    log(30, 215);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_EQ(bottomRow(), QStringLiteral("in: 244"));
    EXPECT_EQ(selectedTexts(), QStringList{QStringLiteral("in: 244")});
    EXPECT_EQ(App::get().trafficLog().lines().filter(TrafficLog::DroppingNote(200)).size(), 1);
}

TEST_F(TrafficLogWindow, EditCommandsKeysEnablingAndHiding)
{
    QClipboard *clipboard = QApplication::clipboard();
    EXPECT_FALSE(enabled("EditSelectAll"));
    log(5);
    EXPECT_TRUE(enabled("EditSelectAll"));
    EXPECT_TRUE(enabled("EditCopy")) << "the newest row is selected";
    // The operator takes the selection away: nothing to copy, cut or clear.
    list()->selectionModel()->clearSelection();
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("EditCut"));
    EXPECT_FALSE(enabled("EditClear"));

    MenuBarCommunicateWindows &bar = MenuBarCommunicateWindows::get();
    auto run = [&](const char *item) { return window->runMenuHandler(QString::fromLatin1(item), -1); };
    const QString row1 = App::get().trafficLog().line(1);
    const QString row3 = App::get().trafficLog().line(3);

    // One row: its text alone; two: each followed by CR LF.
    select({1});
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_FALSE(run("EditCopy"));
    EXPECT_EQ(clipboard->text(), row1);
    select({1, 3});
    run("EditCopy");
    EXPECT_EQ(clipboard->text(), row1 + QStringLiteral("\r\n") + row3 + QStringLiteral("\r\n"));
    run("EditCut");
    EXPECT_EQ(App::get().trafficLog().count(), 3);

    // Backspace clears the selected rows and leaves the clipboard alone.
    clipboard->setText(QStringLiteral("kept"));
    select({0});
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(list(), &backspace);
    EXPECT_EQ(App::get().trafficLog().count(), 2);
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    run("EditSelectAll");
    run("EditClear");
    EXPECT_EQ(App::get().trafficLog().count(), 0);

    // File > Close and the close box hide the window; the log goes on and is there again.
    ASSERT_NE(bar.item(QStringLiteral("FileClose")), nullptr);
    window->show();
    run("FileClose");
    EXPECT_FALSE(window->isVisible());
    window->show();
    window->close();
    EXPECT_FALSE(window->isVisible());
    log(2);
    EXPECT_EQ(WindowEthernetProtocol::existing(), window);
    EXPECT_EQ(list()->model()->rowCount(), 2);
}

TEST_F(TrafficLogWindow, TheListKeepsItsMarginsAndTheTitleFollowsTheMenu)
{
    window->show();
    const int menuHeight = window->height() - window->centralWidget()->height();
    for (const QSize size : {QSize(64, 64), QSize(521, 197), QSize(900, 700)}) {
        window->resize(size.width(), size.height() + menuHeight);
        QApplication::processEvents();
        const QSize content = window->centralWidget()->size();
        EXPECT_EQ(list()->geometry(), QRect(8, 8, content.width() - 16, content.height() - 16)) << size.width();
    }
    EXPECT_EQ(window->centralWidget()->minimumSize(), QSize(64, 64));

    App::get().SetLanguage(0);
    window->AdjustToLanguage();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Show the data traffic"));
    App::get().SetLanguage(2);
    window->AdjustToLanguage();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datenverkehr anzeigen"));
}
