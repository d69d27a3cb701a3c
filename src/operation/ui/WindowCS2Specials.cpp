/*
 * Builds and runs the window that lists devices on the CAN bus with gauges of their measured
 * values, and that switches Go, Stop and the track protocols. Clicks, menu texts and the poll
 * timer go out through pRequests or SpecialsCommands. Replies come back through the Add...
 * methods, which store them in pDevices first, repaint the gauge cell where a row changed, and
 * then tell pRequests so that it can go on. pDevices writes into the list's model and also
 * supplies the gauge pictures, so the list must exist before it and pRequests after it. Once
 * pClosing is set or the program quits, working() is false and late replies are dropped.
 */
#include "operation/ui/WindowCS2Specials.h"

#include "app/App.h"
#include "app/ui/CaptionFit.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "controls/ListBoxExt.h"
#include "controls/SmallControls.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "operation/SpecialsCommands.h"
#include "operation/SpecialsDevices.h"
#include "operation/SpecialsRequests.h"
#include "operation/SpecialsTexts.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/Resources.h"
#include "platform/Ticks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Follows the newest window without owning it. The window deletes itself on closing, and the
// QPointer then turns null, so no dangling pointer stays behind.
QPointer<WindowCS2Specials> gWindow;

// The device list, which tells the tool-tip rule the gauge texts it draws set smaller or cut.
class DeviceList final : public ListBoxExt, public CellTextsShown
{
public:
    // Takes a function instead of a pointer because the window creates this list before its
    // SpecialsDevices exists. The function is called at each use and may give null until then.
    DeviceList(int columns, QWidget *parent, std::function<const SpecialsDevices *()> devices)
        : ListBoxExt(columns, parent), pDevices(std::move(devices))
    {
    }

    QString CellTextNotShownAsGiven(const QModelIndex &index, const QPoint &at) const override
    {
        const SpecialsDevices *devices = pDevices();
        if (!devices || index.column() != SpecialsDevices::kGaugeColumn)
            return {};
        // The gauge picture is drawn with its origin at the cell's top-left corner, so the pointer
        // position is shifted the same way. With a cell starting at x 240, a pointer at x 250 asks
        // about x 10 of the picture.
        return devices->GaugeTextNotShownAsGiven(index.row(), at - visualRect(index).topLeft());
    }

private:
    std::function<const SpecialsDevices *()> pDevices;
};

// Also the free space AdjustControlsToWindowSize keeps to the right of the list and below it.
constexpr int kListLeft = 6;
// The designed widths of the device list's columns (0: hidden).
const QList<int> kColumnWidths = {0, 0, 140, 60, 40, 280, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kListTop = 98;
// The size ViewZoomDefault returns to, as well as the one the list starts with.
constexpr int kListTextSize = 11;

// Sizes are pixel sizes, as the form gives them, so captions keep to their controls whatever
// the screen's resolution.
template <typename W>
W *place(W *widget, const char *name, int left, int top, int width, int height, int pixelSize)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    QFont font = widget->font();
    // A pixel size is set on every control made here, which lets the zoom commands read
    // pixelSize() back from the list. Qt returns -1 there for a font that was set in points.
    font.setPixelSize(pixelSize);
    widget->setFont(font);
    return widget;
}

StaticTextExt *label(QWidget *parent, const char *name, int left, int top, int width, int height,
                     const QString &text, int pixelSize)
{
    auto *l = place(new StaticTextExt(text, parent), name, left, top, width, height, pixelSize);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, int left, int top, int width, int height,
                    const QString &caption, int pixelSize)
{
    auto *b = place(new QPushButton(caption, parent), name, left, top, width, height, pixelSize);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QString itemCaption(MenuBarModel &bar, const char *name)
{
    // The caption is read at each call, so it follows the language the menu bar shows at that
    // moment. An unknown item gives an empty string, which is why UnifiedCMMAction turns empty
    // texts away before it compares.
    const QAction *item = bar.item(QString::fromLatin1(name));
    return item ? item->text() : QString();
}

QImage picture(const char *name) { return platform::picture(QString::fromLatin1(name)); }

// Go and Stop: two-state bevel buttons whose picture carries the caption.
QToolButton *bevelButton(QWidget *parent, const char *name, int left, const QString &caption)
{
    auto *b = place(new QToolButton(parent), name, left, 7, 30, 22, 10);
    // A checkable button flips its own state on a click before the handler runs. giveFollowed
    // therefore has to put the state back when the command is not taken.
    b->setCheckable(true);
    SetBevelButtonLook(b, caption, QImage());
    return b;
}

// The device-type text from the frame builder of the link the settings name; "not connected"
// when that link or its builder does not exist.
QString deviceTypeText(qint64 type)
{
    // Each branch also requires its device object. An Ethernet setting without that object falls
    // through to the serial port, while a device that exists without a myCAN ends the search with
    // null.
    const App &app = App::get();
    const CANMaster13 *can = nullptr;
    if (app.gUseEthernet && app.gEthernetProtocol == 1 && app.gBroadcastInDevice)
        can = app.gBroadcastInDevice->myCAN.get();
    else if (app.gUseEthernet && app.gEthernetProtocol == 0 && app.gEthernetDevice)
        can = app.gEthernetDevice->myCAN.get();
    else if (app.SerialPortChosen() && app.gSerialDevice)
        can = app.gSerialDevice->myCAN.get();
    return can ? can->DeviceTypeAsText(type) : QStringLiteral("not connected");
}

} // namespace

WindowCS2Specials *WindowCS2Specials::instance()
{
    // A closed window is deleted a little later, so gWindow can still point to it. Testing
    // pClosing makes the caller get a fresh window instead of one about to vanish. The new window
    // is created hidden.
    if (!gWindow || gWindow->pClosing)
        gWindow = new WindowCS2Specials();
    return gWindow;
}

// Never creates a window. The result is null when there is none, and it can be a window that is
// already closing.
WindowCS2Specials *WindowCS2Specials::existing() { return gWindow; }

void WindowCS2Specials::InstallReplyHook()
{
    // The window is looked up when a reply needs it, not when the hook is installed, so a reply
    // can bring the window into being.
    ReplyRoutes::get().specialsWindow = []() -> QObject * { return WindowCS2Specials::instance(); };
}

WindowCS2Specials::WindowCS2Specials(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowCS2Specials"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    useMenuBar(MenuBarCommunicateWindows::get());
    setWindowTitle(QStringLiteral("CS2 / CC-Schnitte-2"));

    auto *content = new QWidget(this);
    setCentralWidget(content);
    // The list follows the size of the content area, not that of the window, so the resize events
    // are caught on this widget in eventFilter.
    content->installEventFilter(this);

    const char *protocols[3] = {"MM2", "MFX", "DCC"};
    for (int i = 0; i < 3; ++i) {
        // The indexes are 0 for MM2, 1 for MFX and 2 for DCC, at x 229, 299 and 370 (229 + 140 +
        // 1). The three boxes share one object name, and the "index" property tells them apart.
        CheckBoxGFP[i] = place(new QCheckBox(QString::fromLatin1(protocols[i]), content), "CheckBoxGFP",
                               229 + 70 * i + (i == 2 ? 1 : 0), 7, 70, 20, 12);
        CheckBoxGFP[i]->setProperty("index", i);
        CheckBoxGFP[i]->setChecked(true);
    }
    ListboxConnectedDevices = place(new DeviceList(SpecialsDevices::kColumns, content,
                                                   [this] { return pDevices.get(); }),
                                    "ListboxConnectedDevices", kListLeft, kListTop, 544, 186,
                                    kListTextSize);
    PushButtonPingAll = button(content, "PushButtonPingAll", 229, 37, 90, 20, QStringLiteral("Ping"), 10);
    PushButtonRequestAllMesswerte = button(content, "PushButtonRequestAllMesswerte", 337, 37, 90, 20,
                                           QStringLiteral("Messung"), 10);
    TimerRequestMesswerte = new QTimer(this);
    TimerRequestMesswerte->setObjectName(QStringLiteral("TimerRequestMesswerte"));
    // A starting value only. The timer is not running yet; PopupMenuPollRate_Change sets the
    // chosen interval and starts it when the window opens.
    TimerRequestMesswerte->setInterval(4000);
    StaticTextGFPactive = label(content, "StaticTextGFPactive", 9, 7, 204, 20,
                                QStringLiteral("Freigeschaltete Gleisprotokolle:"), 12);
    PopupMenuPollRate = place(new QComboBox(content), "PopupMenuPollRate", 337, 66, 90, 20, 12);
    ButtonGo = bevelButton(content, "ButtonGo", 448, QStringLiteral("Go"));
    ButtonStop = bevelButton(content, "ButtonStop", 483, QStringLiteral("Stop"));
    CheckBoxSendAutoPing = place(new QCheckBox(QStringLiteral("send 'Ping' automatically when opening this window"),
                                               content),
                                 "CheckBoxSendAutoPing", 9, 62, 325, 32, 10);
    StaticTextBoosterMessage = label(content, "StaticTextBoosterMessage", 448, 33, 100, 18, QString(), 10);
    StaticTextBoosterMessage->setAlignment(Qt::AlignCenter);
    StaticTextBoosterMessage->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    StaticTextCANdevices = label(content, "StaticTextCANdevices", 9, 38, 204, 20,
                                 QStringLiteral("Angeschlossene Geräte:"), 12);

    ListBoxExt *list = ListboxConnectedDevices;
    list->SetHasHeading(true);
    list->SetMultipleSelection(true);
    // No alternating row colours, also after the list's opening switches them on.
    list->RowBackColorAlternating = false;
    connect(list, &ListBoxExt::Open, this, [list] { list->RowBackColorAlternating = false; });
    list->setSortingEnabled(false);
    list->setShowGrid(true);
    list->setDragEnabled(false);
    list->horizontalHeader()->setStretchLastSection(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(pRowHeight);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The list has to exist here because the devices are stored in its model. pRequests gets a
    // reference to this object, so it comes next.
    pDevices = std::make_unique<SpecialsDevices>(*list->Model());
    pRequests = new SpecialsRequests(*pDevices, SpecialsRequests::linkSender(), this);
    connect(pRequests, &SpecialsRequests::channelsStale, this,
            [this] { ListboxConnectedDevices->viewport()->update(); });

    list->onCellBackgroundPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
        if (column == SpecialsDevices::kGaugeColumn && row >= 0 && row < pDevices->RowCount()) {
            // Save and restore keep the shifted origin and the clip from leaking into cells
            // painted later. The clip is set after the translation and is therefore given in cell
            // coordinates; it stops a gauge stack from running into the neighbouring cells.
            g.save();
            g.translate(cell.topLeft());
            g.setClipRect(QRect(QPoint(0, 0), cell.size()));
            PaintChannelGraphics(row, g);
            g.restore();
        }
        return false;
    };
    list->onMouseDownContextualMenu = [this](QMenu *menu, int) {
        if (!ListboxConnectedDevices_ConstructContextualMenu(menu) || menu->isEmpty())
            return false;
        // The menu runs its own event loop, in which the window can be closed and deleted. The
        // guarded pointer is checked before any member is touched again.
        QPointer<WindowCS2Specials> self(this);
        const QAction *chosen = menu->exec(QCursor::pos());
        // The entries carry no handlers of their own; the chosen text alone decides what is done.
        if (self && chosen)
            UnifiedCMMAction(chosen->text());
        return true;
    };
    // Selection changes paint the gauges in the row's new colours.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListboxConnectedDevices->viewport()->update(); });

    connect(PushButtonPingAll, &QPushButton::clicked, this, &WindowCS2Specials::PushButtonPingAll_Action);
    connect(PushButtonRequestAllMesswerte, &QPushButton::clicked, this,
            &WindowCS2Specials::PushButtonRequestAllMesswerte_Action);
    connect(TimerRequestMesswerte, &QTimer::timeout, this, &WindowCS2Specials::TimerRequestMesswerte_Action);
    connect(PopupMenuPollRate, &QComboBox::currentIndexChanged, this,
            &WindowCS2Specials::PopupMenuPollRate_Change);
    // The boxes and buttons are connected through clicked, which Qt does not emit for setChecked.
    // Setting a state from code, as the constructor, showDisplay and a refused protocol change do,
    // therefore sends nothing.
    connect(CheckBoxSendAutoPing, &QCheckBox::clicked, this, &WindowCS2Specials::CheckBoxSendAutoPing_Action);
    for (int i = 0; i < 3; ++i)
        connect(CheckBoxGFP[i], &QCheckBox::clicked, this, [this, i] { CheckBoxGFP_Action(i); });
    connect(ButtonGo, &QToolButton::clicked, this, &WindowCS2Specials::ButtonGo_Action);
    connect(ButtonStop, &QToolButton::clicked, this, &WindowCS2Specials::ButtonStop_Action);

    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    // The caption is looked up when the item is chosen, not here, because UnifiedCMMAction
    // compares it with the caption of that moment and the language may have changed in between.
    for (const char *name : {"EditCopy", "EditSelectAll"})
        bindMenuHandler(QString::fromLatin1(name), [this, &own, name] {
            return UnifiedCMMAction(itemCaption(own, name));
        });

    // The window's own limits (its area below the menu bar), so the window manager keeps the
    // window within them and the content always fills it.
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    // The menu bar's height is added to each limit, so the limits of 64 and 32000 pixels apply to
    // the content area.
    setMinimumSize(64, 64 + menuHeight);
    setMaximumSize(1024, 32000 + menuHeight);
    content->resize(556, 290);
    resize(556, 290 + menuHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    CheckBoxSendAutoPing->setChecked(App::get().gSyntaxSendAutomaticCS2Ping);
    InitListBoxColumns();
    // Called directly because Qt holds back resize events for widgets that are not shown yet. The
    // content was given its size a few lines above, so the list is placed correctly even in a
    // hidden window.
    AdjustControlsToWindowSize();
}

WindowCS2Specials::~WindowCS2Specials()
{
    // Nothing may be sent for a window that is gone.
    if (pRequests)
        pRequests->Stop();
}

// ---- life ----

bool WindowCS2Specials::working() const { return !pClosing && !App::get().gAppIsQuitting(); }

void WindowCS2Specials::Event_Open()
{
    // Set before the other steps, so that a further show event does not run the opening again, for
    // example when the window is restored after being minimized.
    pOpened = true;
    thisTextMenuCopyGraphic = QStringLiteral("Copy graphic");
    // Fills the rate menu from the stored setting and starts or stops the poll timer to match it.
    PopupMenuPollRate_Open();
    SetStopAndGoToUndefined();
    App::get().CheckDeviceStatus();
    if (App::get().gSyntaxSendAutomaticCS2Ping)
        ActionPingAllDevices();
}

void WindowCS2Specials::InitListBoxColumns()
{
    for (int c = 0; c < SpecialsDevices::kColumns; ++c)
        ListboxConnectedDevices->SetColumnType(c, ListCellType::Editable);
    ListboxConnectedDevices->SetColumnWidths(kColumnWidths);
}

void WindowCS2Specials::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The opening steps run when the window is first shown, not when the parser creates it
    // hidden for a Stop or Go report.
    if (!pOpened)
        Event_Open();
    AdjustToLanguage();
}

bool WindowCS2Specials::event(QEvent *event)
{
    // The language may have been changed while another window was in front, so the texts are
    // renewed whenever this one becomes active.
    if (event->type() == QEvent::WindowActivate)
        AdjustToLanguage();
    return QMainWindow::event(event);
}

bool WindowCS2Specials::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        AdjustControlsToWindowSize();
        centralWidget()->update();
    }
    // The resize is only observed; the event still goes on to the content widget.
    return QMainWindow::eventFilter(watched, event);
}

void WindowCS2Specials::closeEvent(QCloseEvent *event)
{
    // Comes first: from here on working() is false, replies are ignored and instance() builds a
    // new window. The object itself lives on until Qt carries out the delete on close.
    pClosing = true;
    TimerRequestMesswerte->stop();
    pRequests->Stop();
    event->accept();
    QMainWindow::closeEvent(event);
}

void WindowCS2Specials::AdjustControlsToWindowSize()
{
    const QSize size = centralWidget()->size();
    // With the designed content of 556 x 290 the list gets 556 - 12 = 544 by 290 - 98 - 6 = 186
    // pixels. Very small windows give 0 instead of a negative size.
    const int width = std::max(0, size.width() - 2 * kListLeft);
    const int height = std::max(0, size.height() - kListTop - kListLeft);
    ListboxConnectedDevices->setGeometry(kListLeft, kListTop, width, height);
}

bool WindowCS2Specials::IsVisible() const { return isVisible() && working(); }

// ---- ping and device list ----

void WindowCS2Specials::PushButtonPingAll_Action()
{
    // The running walk is ended before the rows it works through are removed. The list then fills
    // again from the ping replies, through AddPingReply.
    pRequests->CancelWalk();
    pDevices->Clear();
    ActionPingAllDevices();
}

void WindowCS2Specials::ActionPingAllDevices()
{
    if (working())
        pRequests->PingAll();
}

void WindowCS2Specials::CheckBoxSendAutoPing_Action()
{
    App::get().gSyntaxSendAutomaticCS2Ping = CheckBoxSendAutoPing->isChecked();
}

void WindowCS2Specials::AddPingReply(qint64 uid, const QString &version, qint64 type)
{
    if (!working())
        return;
    // The type is turned into text now, with the link in use at the time of the reply. pRequests
    // hears of the device only when AddPingReply returns true, so a reply that returns false does
    // not announce it again.
    if (pDevices->AddPingReply(uid, version, type, deviceTypeText(type)))
        pRequests->NewDeviceListed();
}

void WindowCS2Specials::AddConfigReplyNameSerialNr(qint64 uid, qint64 count, const QString &name,
                                                   qint64 serial)
{
    if (!working())
        return;
    // The reply is stored before pRequests is told, so whatever pRequests does next already finds
    // the new data. The 0 stands where the channel number goes for a channel's description.
    pDevices->AddConfigReplyNameSerialNr(uid, count, name, serial);
    pRequests->DescriptionArrived(uid, 0);
}

void WindowCS2Specials::AddConfigReplyChannelConfig(qint64 uid, qint64 channel, const QByteArray &data)
{
    if (!working())
        return;
    const int row = pDevices->AddConfigReplyChannelConfig(uid, channel, data);
    if (row >= 0) {
        // The row height is settled first because redrawGauges takes its rectangle from the list's
        // current layout. A negative row means there is nothing to repaint, but pRequests still
        // hears of the reply.
        fitRowHeight();
        redrawGauges(row);
    }
    pRequests->DescriptionArrived(uid, channel);
    // A channel without a column is dropped; the walk has gone on already, so the message
    // holds nothing up.
    const qint64 column = channel + SpecialsDevices::kFirstChannelColumn - 1;
    // Channel 1 belongs in column kFirstChannelColumn, channel 2 in the one after it, and so on.
    // The message appears in debug mode only, and only for a device that is in the list.
    if (App::get().gDebugging && column >= SpecialsDevices::kColumns && pDevices->RowOfUID(uid) >= 0)
        App::get().ErrorMsgBox(QStringLiteral("CS2SpezialFenster.AddConfigReplyChannelConfig: channel number (")
                               + QString::number(channel) + QStringLiteral(") exceeds list's column count (")
                               + QString::number(SpecialsDevices::kColumns)
                               + QStringLiteral("). Data will not be stored."));
}

void WindowCS2Specials::ActionRequestAllAbfrageKanalStatusConfig(bool withDescription)
{
    if (working())
        pRequests->RequestAllDescriptions(withDescription);
}

void WindowCS2Specials::fitRowHeight()
{
    // Rows grow to hold the tallest stack of gauges and the grid line below it, and never
    // shrink.
    const int needed = pDevices->RowHeightNeeded() + 1;
    // Gauges that need 60 pixels ask for rows of 61. The default section size applies to the whole
    // list, so all rows grow together with the tallest one.
    if (needed > pRowHeight) {
        pRowHeight = needed;
        ListboxConnectedDevices->verticalHeader()->setDefaultSectionSize(pRowHeight);
    }
}

void WindowCS2Specials::redrawGauges(int row)
{
    const QModelIndex cell = ListboxConnectedDevices->Model()->index(row, SpecialsDevices::kGaugeColumn);
    ListboxConnectedDevices->viewport()->update(ListboxConnectedDevices->visualRect(cell));
}

void WindowCS2Specials::PaintChannelGraphics(int row, QPainter &g)
{
    // The row is checked first so that the list is not asked about a row it does not have. The
    // picture depends on selection and background colour, which is why a selection change repaints
    // the viewport.
    const bool selected = row >= 0 && row < pDevices->RowCount() && ListboxConnectedDevices->Selected(row);
    const QImage gauges = pDevices->RowPicture(row, selected, ListboxConnectedDevices->CellBackgroundColor(row));
    if (!gauges.isNull())
        g.drawImage(0, 0, gauges);
}

// ---- measured values ----

void WindowCS2Specials::ActionRequestAllMesswerte()
{
    if (!working())
        return;
    // Counts are read before the pass: an answer handled while a message waits can change them.
    QList<qint64> counts;
    // Example: if a reply adds a device while a message is open, the loop below still runs over
    // the counts of this pass.
    for (int row = 0; row < pDevices->RowCount(); ++row)
        counts << pDevices->ChannelCount(row);
    pRequests->PollAll();
    // Passes go on while the messages of one are open; only that one names the columns.
    if (!App::get().gDebugging || pNamingColumns)
        return;
    pNamingColumns = true;
    const QPointer<WindowCS2Specials> self(this);
    // Clears the flag on every way out, including the early return inside the loop. The window may
    // be gone by then, hence the check of self.
    const auto named = qScopeGuard([self] {
        if (self)
            self->pNamingColumns = false;
    });
    // Channels the list has no column for are not asked for; in debug mode each is named.
    for (const qint64 count : counts)
        for (qint64 column = SpecialsDevices::kColumns; column <= count + SpecialsDevices::kFirstChannelColumn - 1;
             ++column) {
            // Checked again before each message, since the window can be closed while the previous
            // one is open. self is tested first because working() reads members of the window.
            if (!self || !working())
                return;
            App::get().ErrorMsgBox(QStringLiteral("ActionRequestAllMesswerte: wrong column request: ")
                                   + QString::number(column) + QStringLiteral(" (out of ")
                                   + QString::number(SpecialsDevices::kColumns) + QStringLiteral(")."));
        }
}

void WindowCS2Specials::PushButtonRequestAllMesswerte_Action() { ActionRequestAllMesswerte(); }

void WindowCS2Specials::TimerRequestMesswerte_Action()
{
    // A tick while the window is hidden does nothing; the timer keeps running. A pass whose
    // answers are still awaited does not hold the next one up.
    if (isVisible())
        ActionRequestAllMesswerte();
}

void WindowCS2Specials::AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value)
{
    if (!working())
        return;
    // A negative row leaves the picture alone. pRequests is told in either case, as an answer did
    // arrive for this channel.
    const int row = pDevices->AddSystemStatusReply(uid, channel, value);
    if (row >= 0)
        redrawGauges(row);
    pRequests->MeasuredValueArrived(uid, channel);
}

void WindowCS2Specials::PopupMenuPollRate_Open()
{
    // Clearing and filling the box moves its current row, which would call
    // PopupMenuPollRate_Change and overwrite the stored rate before it is read below. Since the
    // signal is blocked, that method is called by hand at the end.
    const QSignalBlocker quiet(PopupMenuPollRate);
    PopupMenuPollRate->clear();
    // Row 0 is "1 s" and row 239 is "240 s". The separator takes up row 240 and the entry for no
    // polling is row 241, so the order here must agree with PollRateRow and RateOfRow.
    for (int rate = 1; rate <= 240; ++rate)
        PopupMenuPollRate->addItem(QString::number(rate) + QStringLiteral(" s"));
    PopupMenuPollRate->insertSeparator(240);
    PopupMenuPollRate->addItem(App::get().LanguageStringNoPolling());
    PopupMenuPollRate->setCurrentIndex(SpecialsDevices::PollRateRow(App::get().gSyntaxTimerLookingForCS2Abfragekanaele));
    // The preselection takes effect as a choice of the user would.
    PopupMenuPollRate_Change();
}

void WindowCS2Specials::PopupMenuPollRate_Change()
{
    // A stored rate the rows do not hold selects no row: no polling, as for the last row.
    const qint64 rate = SpecialsDevices::RateOfRow(PopupMenuPollRate->currentIndex());
    App::get().gSyntaxTimerLookingForCS2Abfragekanaele = rate;
    // Any rate below 1 means no polling. The setting has been written by now, so this choice is
    // remembered as well.
    if (rate < 1) {
        TimerRequestMesswerte->stop();
        return;
    }
    // A rate of 5 gives 5000 ms before scaling. Starting a timer that already runs begins its
    // interval anew, so a new rate counts from the moment it is chosen.
    TimerRequestMesswerte->setInterval(platform::scaledMs(rate * 1000));
    TimerRequestMesswerte->setSingleShot(false);
    TimerRequestMesswerte->start();
}

// ---- Go, Stop and overload ----

void WindowCS2Specials::showDisplay(Display display, const QString &message)
{
    pDisplay = display;
    // Counts every call, even one that shows the same state again. giveFollowed hands pStopShown a
    // reader for this count, through which it can notice that something else was shown since the
    // click.
    ++pDisplayShowings;
    // While this is set, the two button handlers return without sending, so a state set by the
    // program is not taken for a click.
    pSettingStopOrGo = true;
    ButtonGo->setChecked(display == Display::Go);
    // An overload shows Stop as pressed too; the message and a picture of its own set it apart
    // from a plain Stop.
    ButtonStop->setChecked(display == Display::Stop || display == Display::Overload);
    // The message is used for an overload only, so callers may pass a leftover text along with any
    // other state.
    StaticTextBoosterMessage->setText(display == Display::Overload ? message : QString());
    pSettingStopOrGo = false;
    // Undefined releases both buttons but leaves their pictures as they are. That is why
    // giveFollowed resets the look of the clicked button itself when it returns to this state.
    if (display == Display::Undefined)
        return;
    SetBevelButtonLook(ButtonGo, QStringLiteral("Go"),
                       display == Display::Go ? picture("funcbuttonactivegreen.png") : QImage());
    // Stays a null image unless Stop or an overload is shown, which takes the red picture off when
    // Go comes up.
    QImage stop;
    if (display == Display::Stop)
        stop = picture("funcbuttonactivered.png");
    else if (display == Display::Overload)
        stop = picture("funcbuttonactiveboosterred.png");
    SetBevelButtonLook(ButtonStop, QStringLiteral("Stop"), stop);
}

void WindowCS2Specials::SetStopAndGoToUndefined()
{
    // The kept overload text goes too, so that a later click that fails cannot bring it back.
    pOverloadText.clear();
    showDisplay(Display::Undefined);
}

// A report from the bus always shows; a click shows its Stop or Go only once it went out, and
// what the window showed before while nothing is known of it, while it waits or once it was not
// sent (or the Stop or Go clicked right before it, once that one went out).
void WindowCS2Specials::SetGo(bool send)
{
    if (send)
        giveFollowed(StopShown::Command::Go);
    else
        showDisplay(Display::Go);
}

void WindowCS2Specials::SetStop(bool send)
{
    if (send)
        giveFollowed(StopShown::Command::Stop);
    else
        showDisplay(Display::Stop);
}

void WindowCS2Specials::giveFollowed(StopShown::Command command)
{
    const bool go = command == StopShown::Command::Go;
    const Display shown = go ? Display::Go : Display::Stop;
    // State and text are copied now because the result may be reported later, when the members can
    // already hold something newer.
    const Display before = pDisplay;
    const QString overloadBefore = pOverloadText;
    // The callbacks may outlive the window, so they hold a guarded pointer and do nothing, or
    // return 0, once it is gone.
    const QPointer<WindowCS2Specials> self(this);
    const bool taken = pStopShown.give(go ? &SpecialsCommands::Go : &SpecialsCommands::Stop,
        [self, go, shown, before, overloadBefore](bool out) {
            if (!self)
                return;
            // Example: an overload is showing and Go is clicked. If the command goes out, Go is
            // shown without a message; if not, the overload returns with its old text.
            self->showDisplay(out ? shown : before, out ? QString() : overloadBefore);
            if (!out && before == Display::Undefined)
                SetBevelButtonLook(go ? self->ButtonGo : self->ButtonStop,
                                   go ? QStringLiteral("Go") : QStringLiteral("Stop"), QImage());
        },
        [self] { return self ? self->pDisplayShowings : 0; });
    // The click has already flipped the button on screen. Showing the present state again undoes
    // that, although no command was accepted.
    if (!taken)
        showDisplay(pDisplay, pOverloadText);
}

void WindowCS2Specials::SetUeberlast(const QString &text)
{
    // Kept apart from the label so that the text can be restored after a click that was not sent.
    pOverloadText = text;
    showDisplay(Display::Overload, text);
}

void WindowCS2Specials::ButtonGo_Action()
{
    if (!pSettingStopOrGo)
        SetGo(true);
}

void WindowCS2Specials::ButtonStop_Action()
{
    if (!pSettingStopOrGo)
        SetStop(true);
}

// ---- track protocols ----

void WindowCS2Specials::CheckBoxGFP_Action(int index)
{
    // TrackProtocols always gets the state of all three boxes, not just the changed one; the index
    // is needed only to know which box to put back.
    if (index < 0 || index > 2)
        return;
    // A box keeps its new state only when the command went out.
    const bool sent = SpecialsCommands::TrackProtocols(CheckBoxGFP[0]->isChecked(), CheckBoxGFP[2]->isChecked(),
                                                       CheckBoxGFP[1]->isChecked(), pDevices->CentralUID());
    if (!sent) {
        const QSignalBlocker quiet(CheckBoxGFP[index]);
        // The box had already changed when clicked was emitted, so inverting its present state
        // restores the one before the click.
        CheckBoxGFP[index]->setChecked(!CheckBoxGFP[index]->isChecked());
    }
}

void WindowCS2Specials::GleisFormatFreigebenAction()
{
    // The boxes are passed in the order 0, 2, 1, that is MM2, DCC, MFX, which differs from their
    // order in the window. Unlike after a click, the boxes stay as they are whatever the result
    // is.
    SpecialsCommands::TrackProtocols(CheckBoxGFP[0]->isChecked(), CheckBoxGFP[2]->isChecked(),
                                     CheckBoxGFP[1]->isChecked(), pDevices->CentralUID());
}

// ---- menus ----

bool WindowCS2Specials::ListboxConnectedDevices_ConstructContextualMenu(QMenu *base)
{
    MenuBar1 &bar = MenuBar1::get();
    for (const char *name : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"})
        base->addAction(itemCaption(bar, name));
    base->addSeparator();
    base->addAction(thisTextMenuCopyGraphic);
    // Asking for descriptions or values needs at least one listed device, so an empty list offers
    // neither entry.
    if (pDevices->RowCount() > 0) {
        base->addAction(thisTextRueckmelderPollGeraetebeschreibung);
        base->addAction(thisTextRueckmelderPollStatusChannels);
    }
    return true;
}

bool WindowCS2Specials::UnifiedCMMAction(const QString &text)
{
    // itemCaption gives an empty string for an item that does not exist, and an empty text would
    // match it and start the wrong command.
    if (text.isEmpty())
        return false;
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    MenuBar1 &bar = MenuBar1::get();
    App &app = App::get();
    // The size is kept at or above kSmallestReadablePixels, so zooming out repeatedly stops there.
    // Starting from 11, one step in gives 12 and the default command returns to 11.
    auto zoom = [this](int size) {
        QFont font = ListboxConnectedDevices->font();
        font.setPixelSize(std::max(kSmallestReadablePixels, size));
        ListboxConnectedDevices->setFont(font);
    };
    if (text == itemCaption(own, "EditCopy")) {
        app.gmEditCutCopyClearAction(ListboxConnectedDevices, true, false);
    } else if (text == itemCaption(own, "EditSelectAll")) {
        app.gmSelectAllAction(ListboxConnectedDevices);
    } else if (text == itemCaption(bar, "ViewZoomIn")) {
        zoom(ListboxConnectedDevices->font().pixelSize() + 1);
    } else if (text == itemCaption(bar, "ViewZoomOut")) {
        zoom(ListboxConnectedDevices->font().pixelSize() - 1);
    } else if (text == itemCaption(bar, "ViewZoomDefault")) {
        zoom(kListTextSize);
    } else if (text == thisTextMenuCopyGraphic) {
        copyGraphic();
    } else if (text == thisTextRueckmelderPollGeraetebeschreibung) {
        ActionRequestAllAbfrageKanalStatusConfig(true);
    } else if (text == thisTextRueckmelderPollStatusChannels) {
        // Takes the same way as a click on the button, so the menu entry also does nothing while
        // the button is disabled.
        PushButtonRequestAllMesswerte->click();
    } else {
        // Tells the caller that the text belongs to none of the commands handled here.
        return false;
    }
    return true;
}

void WindowCS2Specials::copyGraphic()
{
    const int rows = pDevices->RowCount();
    int row = ListboxConnectedDevices->ListIndex();
    if (row < 0 || row >= rows)
        row = 0;
    // A row without channels hands over to its neighbour above or below.
    if (row < rows && pDevices->ChannelCount(row) <= 0)
        row = 1 - row;
    // Also ends the call for an empty list, where row 0 is already past the end.
    if (row < 0 || row >= rows || pDevices->ChannelCount(row) <= 0)
        return;
    const QImage gauges = pDevices->RowPicture(row, ListboxConnectedDevices->Selected(row),
                                               ListboxConnectedDevices->CellBackgroundColor(row));
    // A null picture leaves what is on the clipboard untouched.
    if (!gauges.isNull())
        QGuiApplication::clipboard()->setImage(gauges);
}

void WindowCS2Specials::EnableMenuItems()
{
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    // An item the menu bar does not have is passed over.
    for (const char *name : {"FileClose", "EditCopy", "EditSelectAll"})
        if (QAction *item = own.item(QString::fromLatin1(name)))
            item->setEnabled(true);
    App::get().CheckWindowListMenu(this);
}

// ---- texts ----

void WindowCS2Specials::AdjustToLanguage()
{
    App &app = App::get();
    // The texts are fetched anew at each call, which makes it harmless to run this on every show
    // and every activation.
    const SpecialsTexts t = SpecialsTexts::For(app.gLanguage);
    setWindowTitle(t.title);
    // The sizes 12 and 10 given here are the ones the constructor set for the same controls, so
    // the two places have to be changed together.
    FitCaptionOnLines(StaticTextGFPactive, 12, t.protocolsLabel);
    FitCaptionOnLines(StaticTextCANdevices, 12, t.devicesLabel);
    FitCaptionOnLines(PushButtonPingAll, 10, t.pingCaption);
    PushButtonPingAll->setToolTip(t.pingHelp);
    FitCaptionOnLines(PushButtonRequestAllMesswerte, 10, t.statusCaption);
    PushButtonRequestAllMesswerte->setToolTip(t.statusHelp);
    PopupMenuPollRate->setToolTip(t.pollRateHelp);
    // This text and the two poll texts below serve both as menu entries and as the keys
    // UnifiedCMMAction compares with, so both sides must use these members.
    thisTextMenuCopyGraphic = t.copyGraphic;
    FitCaptionOnLines(CheckBoxSendAutoPing, 10, t.autoPing);
    ButtonGo->setToolTip(app.LanguageStringHelpTagGo());
    ButtonStop->setToolTip(app.LanguageStringHelpTagStop());
    thisTextRueckmelderPollStatusChannels = app.LanguageStringMesswerteAbfragen();
    thisTextRueckmelderPollGeraetebeschreibung = app.LanguageStringGeraetebeschreibungAbfragen();
    InitListBoxHeadings();
}

void WindowCS2Specials::InitListBoxHeadings()
{
    const QStringList headings = SpecialsTexts::Headings(App::get().gLanguage);
    bool changed = false;
    for (int c = 0; c < headings.size() && c < SpecialsDevices::kColumns; ++c) {
        // The old heading has to be compared before it is replaced in the next line. One
        // difference is enough to have the widths worked out again.
        changed = changed || ListboxConnectedDevices->Heading(c) != headings.at(c);
        ListboxConnectedDevices->SetHeading(c, headings.at(c));
    }
    if (!changed)
        return;
    // No heading is cut: the serial number and version columns ("Serien-Nr.", "Version") are
    // as wide as their headings need, and the name column gives up what they take more, so the
    // gauges keep their place. Widths the user set stay until the language changes the headings.
    QHeaderView *header = ListboxConnectedDevices->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Width of the heading's text plus the style's margin on both sides and 2 pixels to spare.
    const auto needed = [&](int c) {
        return header->fontMetrics().horizontalAdvance(ListboxConnectedDevices->Heading(c)) + 2 * margin + 2;
    };
    const int serial = std::max(kColumnWidths.at(3), needed(3));
    const int version = std::max(kColumnWidths.at(4), needed(4));
    // Example: if the headings need 72 and 50 pixels instead of 60 and 40, extra is 12 + 10 = 22.
    // The name column shrinks from 140 to 118, and the gauges still begin at 118 + 72 + 50 = 240.
    const int extra = serial - kColumnWidths.at(3) + version - kColumnWidths.at(4);
    // The name column never gets narrower than its own heading. When that limit applies, the
    // gauges move to the right by the difference.
    ListboxConnectedDevices->setColumnWidth(2, std::max(needed(2), kColumnWidths.at(2) - extra));
    ListboxConnectedDevices->setColumnWidth(3, serial);
    ListboxConnectedDevices->setColumnWidth(4, version);
    ListboxConnectedDevices->setColumnWidth(5, std::max(kColumnWidths.at(5), needed(5)));
}
