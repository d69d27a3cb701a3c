/*
 * Shows the application's traffic log in a one-column table and moves the selection to the newest
 * row whenever rows arrive. The table holds no rows of its own: the log model belongs to App, so
 * lines go on arriving while the window is hidden. Menu handlers and the Backspace key both hand
 * edits to the listedit functions, and EnableMenuItems decides from row and selection counts which
 * commands are offered. Closing only hides the window until the application quits, so the table
 * and its connection to the log last between showings.
 */
#include "tools/ui/WindowEthernetProtocol.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ShellHooks.h"
#include "app/TrafficLog.h"
#include "tools/ui/ListEditActions.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QPointer>

#include <algorithm>

namespace {
// Becomes null by itself when the window is destroyed, so neither accessor can return a dangling
// pointer.
QPointer<WindowEthernetProtocol> gWindow;
constexpr int kMargin = 8;
}

WindowEthernetProtocol *WindowEthernetProtocol::instance()
{
    // gWindow is assigned only after the constructor returns; code run from the constructor must
    // not call instance(), or it would build a second window.
    if (!gWindow)
        gWindow = new WindowEthernetProtocol();
    return gWindow;
}

WindowEthernetProtocol *WindowEthernetProtocol::existing() { return gWindow; }

WindowEthernetProtocol::WindowEthernetProtocol(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowEthernetProtocol"));
    setWindowTitle(QStringLiteral("Ethernet - Protocol"));
    auto *content = new QWidget(this);
    setCentralWidget(content);
    content->setMinimumSize(64, 64);
    // From here a resize of the content area reaches AdjustControlsToWindowSize, which uses
    // ListBoxIncoming; nothing may resize it before the table exists.
    content->installEventFilter(this);

    ListBoxIncoming = new QTableView(content);
    ListBoxIncoming->setObjectName(QStringLiteral("ListBoxIncoming"));
    ListBoxIncoming->setGeometry(kMargin, kMargin, 505, 183);
    // setModel takes no ownership, so the log must outlive this view.
    ListBoxIncoming->setModel(&App::get().trafficLog());
    ListBoxIncoming->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxIncoming->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBoxIncoming->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxIncoming->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxIncoming->setShowGrid(false);
    ListBoxIncoming->setWordWrap(false);
    ListBoxIncoming->setCornerButtonEnabled(false);
    QFont font = ListBoxIncoming->font();
    font.setPointSize(10);
    ListBoxIncoming->setFont(font);
    // Rows of one line of one font, the column as wide as the list, no headers.
    QHeaderView *rows = ListBoxIncoming->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Keeps the header's own minimum, which depends on font and style, from limiting the row
    // height set next.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(QFontMetrics(font).height() + 2);
    QHeaderView *columns = ListBoxIncoming->horizontalHeader();
    columns->hide();
    columns->setStretchLastSection(true);
    ListBoxIncoming->installEventFilter(this);

    // The newest row becomes the list's current, selected row as rows arrive (in place of any
    // rows the operator selected), and so comes into view.
    connect(&App::get().trafficLog(), &QAbstractItemModel::rowsInserted, this, [this] {
        const QAbstractItemModel *model = ListBoxIncoming->model();
        // rowsInserted comes after the insertion, so the count includes the new rows: 40 rows plus
        // a batch of 3 makes row 42 the newest. An empty model asks for row -1 and gets an invalid
        // index.
        const QModelIndex newest = model->index(model->rowCount() - 1, 0);
        if (!newest.isValid())
            return;
        ListBoxIncoming->selectionModel()->setCurrentIndex(
            newest, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListBoxIncoming->scrollTo(newest);
    });

    resize(521, 197);
    useMenuBar(MenuBarCommunicateWindows::get());
    // Hides directly, without passing through closeEvent.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        hide();
        return false;
    });
    // The first flag copies the selected rows, the second removes them: Copy is true/false, Cut
    // true/true, Clear false/true.
    bindMenuHandler(QStringLiteral("EditCopy"), [this] {
        listedit::CutCopyClear(ListBoxIncoming, true, false);
        return false;
    });
    bindMenuHandler(QStringLiteral("EditCut"), [this] {
        listedit::CutCopyClear(ListBoxIncoming, true, true);
        return false;
    });
    bindMenuHandler(QStringLiteral("EditClear"), [this] {
        listedit::CutCopyClear(ListBoxIncoming, false, true);
        return false;
    });
    bindMenuHandler(QStringLiteral("EditSelectAll"), [this] {
        listedit::SelectAll(ListBoxIncoming);
        return false;
    });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().PreferencesWindow());
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().StartWindow());
        return true;
    });
    AdjustToLanguage();
}

void WindowEthernetProtocol::AdjustToLanguage()
{
    // Without the menu item the present title stays. The min keeps chopped() within its allowed
    // range: an 11-character caption keeps 8, a 2-character one becomes empty.
    if (QAction *item = MenuBar1::get().item(QStringLiteral("CommunicateProtocolMenuItem")))
        setWindowTitle(item->text().chopped(std::min<qsizetype>(3, item->text().size())));
}

void WindowEthernetProtocol::EnableMenuItems()
{
    MenuBarCommunicateWindows &bar = MenuBarCommunicateWindows::get();
    const bool rows = ListBoxIncoming->model() && ListBoxIncoming->model()->rowCount() > 0;
    const bool selected = listedit::SelectedCount(ListBoxIncoming) > 0;
    // Sets each item on or off explicitly, so no state left on the bar from earlier carries over;
    // a name the bar lacks is skipped.
    auto enable = [&bar](const char *name, bool on) {
        if (QAction *item = bar.item(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    enable("EditSelectAll", rows);
    enable("EditCopy", selected);
    enable("EditCut", selected);
    enable("EditClear", selected);
    enable("FileClose", true);
    enable("PreferencesMenuItem", true);
    enable("AboutMenuItem", true);
    ProgramWindow::EnableMenuItems();
}

void WindowEthernetProtocol::AdjustControlsToWindowSize()
{
    const QSize size = centralWidget()->size();
    // A content area of 521 by 197 gives a list of 505 by 181, replacing the size set in the
    // constructor. The position is never touched.
    ListBoxIncoming->resize(std::max(0, size.width() - 2 * kMargin), std::max(0, size.height() - 2 * kMargin));
}

bool WindowEthernetProtocol::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        AdjustControlsToWindowSize();
    } else if (watched == ListBoxIncoming && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        // Same as Clear: the rows go without being copied. Returning true keeps the key from the
        // table's own handling.
        listedit::CutCopyClear(ListBoxIncoming, false, true);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool WindowEthernetProtocol::event(QEvent *event)
{
    // Lets the title pick up a changed language when the window next comes forward.
    if (event->type() == QEvent::WindowActivate)
        AdjustToLanguage();
    return QMainWindow::event(event);
}

void WindowEthernetProtocol::closeEvent(QCloseEvent *event)
{
    // An ignored close event would hold up quitting, so the close is accepted then.
    if (App::get().gAppIsQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}
