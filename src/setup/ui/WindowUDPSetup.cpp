/*
 * Shows one window in which the user picks how the program reaches the model railway central (TCP,
 * UDP or a serial port), connects and disconnects, and ticks the loco icon search paths. The
 * constructor builds the form and gives App callbacks through which status and Stop texts come
 * back; Event_Open must then follow once to load the stored settings. A choice goes straight into
 * App's settings, after which the controls shown and their places are worked out anew, ending in
 * FitCaptions and FitStatusLine. Two flags tie the handlers together: WeAreInitialisingPopupMenus
 * mutes them during a refill, and pConnecting diverts changes of the Connect button into
 * pConnectWasEnabled. Icon paths live in the table and are copied to App's slot lists by
 * StoreIconPaths.
 */
#include "setup/ui/WindowUDPSetup.h"

#include "app/App.h"
#include "app/SerialPortList.h"
#include "app/AppException.h"
#include "app/ui/MenuBar1.h"
#include "app/ShellHooks.h"
#include "app/ui/CaptionFit.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "setup/IconDevices.h"
#include "setup/PingResultsModel.h"
#include "setup/SetupRules.h"
#include "setup/SetupTexts.h"
#include "tools/ui/ListEditActions.h"
#include "tools/ui/WindowEthernetProtocol.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

// A hook that starts empty: until something is assigned to it, the search button does nothing,
// because BevelButtonScanNetwork_Action tests it before the call.
std::function<void()> WindowUDPSetup::showScanWindow;

namespace {

// Turns null by itself when the window is destroyed, so existing() then reports no window and
// instance() builds a fresh one instead of handing out a dangling pointer.
QPointer<WindowUDPSetup> gWindow;

// The height of the form alone; buildForm adds the menu bar's height to it when it sizes the
// window.
constexpr int kContentHeight = 320;
// Where the ping list stands at the least, and the gap the controls left of it keep.
constexpr int kPingListLeft = 513;
constexpr int kPingListGap = 8;
// The card or port pop-up's design width.
constexpr int kAdapterPopupWidth = 184;
// The window opens wide enough to show the ping list beside the form.
constexpr int kDefaultWidth = 745;

// The place is in the parent's coordinates. A label made with visible = false counts as explicitly
// hidden and stays so when the window is shown, until AdjustControlsToSelectedProtocol reveals it.
QLabel *label(QWidget *parent, const QRect &place, const QString &text, bool visible = true)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setVisible(visible);
    return l;
}

// The status line: its text stays as it was given (the links write it, and what it says is read
// back as written), and it shows on the lines the program's one line breaker makes of it
// (LayOutLines), each placed as the label's alignment says: so the dots that end "connecting to
// ..., port ... ..." stay with the word before them, in every language. FitStatusLine sizes it
// for those lines.
class StatusLine : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's own drawing, so the lines painted are broken by the same rule that
    // FitStatusLine measured with. If the two broke the text differently, the size chosen there
    // would not match what appears here.
    void paintEvent(QPaintEvent *) override
    {
        const QString shown = text();
        if (shown.isEmpty())
            return;
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        // The layout starts without text; LayOutLines fills it with the broken lines and returns
        // their total height, which the vertical placing below needs before anything is drawn.
        QTextLayout laid(QString(), font());
        const int height = LayOutLines(laid, shown, room.width());
        const Qt::Alignment align = alignment();
        int top = room.top();
        // Spare height is split for centred text: 26 pixels of room and 16 of text move the first
        // line down by 5. Text taller than the room gives a negative offset and sticks out equally
        // above and below.
        if (align & Qt::AlignVCenter)
            top += (room.height() - height) / 2;
        else if (align & Qt::AlignBottom)
            top += room.height() - height;
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        for (int i = 0; i < laid.lineCount(); ++i) {
            const QTextLine line = laid.lineAt(i);
            // What the line leaves free across: in a room 195 wide starting at 0, a centred line
            // of 120 leaves 75, half of it is 37.5, and rounding starts the line at 38. Whole
            // pixels keep the glyphs from being drawn between two columns.
            const qreal spare = room.width() - line.naturalTextWidth();
            const qreal left = room.left() + (align & Qt::AlignHCenter ? spare / 2 : align & Qt::AlignRight ? spare : 0);
            line.draw(&painter, QPointF(std::round(left), top));
        }
    }
};

// The starting row is chosen here, before buildForm connects any handler, so filling a new pop-up
// changes no setting.
QComboBox *popup(QWidget *parent, const QRect &place, const QStringList &rows, int selected,
                 bool visible = true)
{
    auto *p = new QComboBox(parent);
    p->setGeometry(place);
    p->addItems(rows);
    p->setCurrentIndex(selected);
    p->setVisible(visible);
    return p;
}

QCheckBox *checkBox(QWidget *parent, const QRect &place, const QString &text, bool visible = true)
{
    auto *c = new QCheckBox(text, parent);
    c->setGeometry(place);
    c->setVisible(visible);
    return c;
}

QLineEdit *field(QWidget *parent, const QRect &place, const QString &text)
{
    auto *f = new QLineEdit(text, parent);
    f->setGeometry(place);
    return f;
}

// Ticks a box from code without a signal, so loading a stored value is not taken for a click.
// Where the handler's effect is wanted too, the caller runs the handler itself, as Event_Open does
// for the automatic start.
void setChecked(QCheckBox *box, bool on)
{
    const QSignalBlocker block(box);
    box->setChecked(on);
}

// How long the device list of a CS3 may take; the window stays usable meanwhile.
constexpr int kDeviceListTimeoutSeconds = 5;

// Selects a row from code without a signal. A value outside the list, negative or too large,
// selects nothing (-1) rather than a wrong row; the test is made on the 64-bit value before it is
// narrowed to int. Since currentIndexChanged is blocked as well, the card or port pop-up is not
// refitted by this call.
void setRow(QComboBox *popup, qint64 row)
{
    const QSignalBlocker block(popup);
    popup->setCurrentIndex(row >= 0 && row < popup->count() ? int(row) : -1);
}

} // namespace

// The pointer is set before Event_Open runs, so a call back into instance() or existing() during
// loading finds this window and does not build a second one.
WindowUDPSetup *WindowUDPSetup::instance()
{
    if (!gWindow) {
        gWindow = new WindowUDPSetup();
        gWindow->Event_Open();
    }
    return gWindow;
}

// Unlike instance(), this creates nothing: the result is null before the first use and after the
// window has been destroyed.
WindowUDPSetup *WindowUDPSetup::existing() { return gWindow; }

// The menu bar is installed before buildForm, because buildForm reads its height for the opening
// size. Stored settings are not loaded here; that is left to Event_Open, which instance() runs
// right after construction.
WindowUDPSetup::WindowUDPSetup(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowUDPSetup"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    useMenuBar(MenuBarCommunicateWindows::get());
    buildForm();

    // Hides the window directly, without a close event, so the StoreIconPaths in closeEvent does
    // not run on this way out; ticks were already stored when they were made.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        hide();
        return true;
    });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().PreferencesWindow());
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().StartWindow());
        return true;
    });

    // The links and the application report into the status line while the window exists.
    App::get().setupStatusLine = [window = QPointer<WindowUDPSetup>(this)](const QString &text,
                                                                          const QColor &colour) {
        // App keeps these callbacks and may outlive the window. The guarded pointer makes a late
        // report do nothing instead of reaching a destroyed window, and the same holds for the
        // callbacks that follow.
        if (window)
            window->setStatusLine(text, colour);
    };
    App::get().setupStopLine = [window = QPointer<WindowUDPSetup>(this)](const QString &text, const QColor &colour) {
        if (window)
            window->setStopLine(text, colour);
    };
    // Clears the Stop line only while it still shows the text being ended. If A was said and then
    // B replaced it, ending A leaves B standing.
    App::get().endSetupStopLine = [window = QPointer<WindowUDPSetup>(this)](const QString &text) {
        if (window && window->StaticTextStopNews->text() == text)
            window->setStopLine(QString(), window->StaticTextStopNews->palette().color(QPalette::WindowText));
    };
    // Swaps the text under the same condition, and hands the label's present colour back in, so a
    // reworded message keeps the colour it was first given.
    App::get().replaceSetupStopLine = [window = QPointer<WindowUDPSetup>(this)](const QString &was,
                                                                               const QString &text) {
        if (window && window->StaticTextStopNews->text() == was)
            window->setStopLine(text, window->StaticTextStopNews->palette().color(QPalette::WindowText));
    };
    // The loco windows' picture download reads the icon-path list at every request.
    App::get().iconPathRows = [window = QPointer<WindowUDPSetup>(this)] {
        // Rows are returned in list order, with the path as the table shows it. For a storage
        // device that includes the folder AddRowToListboxIconPaths appends, unlike the key
        // StoreIconPaths saves. With the window gone the list is empty.
        QList<AppConnection::IconPathRow> rows;
        if (!window)
            return rows;
        const QTableWidget *list = window->ListBoxIconPaths;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QTableWidgetItem *use = list->item(row, 0);
            const QTableWidgetItem *path = list->item(row, 2);
            rows.append({use && use->checkState() == Qt::Checked, path ? path->text() : QString()});
        }
        return rows;
    };
}

WindowUDPSetup::~WindowUDPSetup() = default;

// Creates the controls at their design places. Most handlers are connected near the end, after the
// starting values are in, so building the form triggers none of them. Places given here are
// starting points: Event_Open and FitCaptions move controls to suit the stored settings and the
// language.
void WindowUDPSetup::buildForm()
{
    pForm = new QWidget(this);
    pForm->setObjectName(QStringLiteral("SetupForm"));
    setCentralWidget(pForm);
    QWidget *f = pForm;

    StaticTextUnit = label(f, {20, 14, 80, 20}, QStringLiteral("Unit:"));
    StaticTextProtocol = label(f, {20, 40, 80, 20}, QStringLiteral("Protocol:"));
    PopupMenuProtocol = popup(f, {100, 40, 184, 20}, {QStringLiteral("TCP/IP"), QStringLiteral("UDP")}, 0);
    PopupMenuUnit = popup(f, {100, 14, 184, 20},
                          {QStringLiteral("CS2 m60213/..14/..15"), QStringLiteral("Serial 500000baud")}, 0);
    StaticTextEthernetPort = label(f, {20, 94, 130, 20}, QStringLiteral("Port to connect to:"));
    StaticTextEthernetIncoming = label(f, {285, 94, 90, 20}, QStringLiteral("incoming:"));
    StaticTextEthernetIncoming->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticTextEthernetOutgoing = label(f, {135, 94, 90, 20}, QStringLiteral("outgoing:"));
    StaticTextEthernetOutgoing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stays disabled until a card or port row is selected or the input check allows it.
    PushButtonEthernetConnect = new QPushButton(QStringLiteral("Connect to CS2"), f);
    PushButtonEthernetConnect->setGeometry(20, 225, 155, 20);
    PushButtonEthernetConnect->setEnabled(false);
    StaticTextEthernetIP = label(f, {20, 122, 174, 20}, QStringLiteral("IP-address to connect to:"));
    PushButtonEthernetDisconnect = new QPushButton(QStringLiteral("Disconnect"), f);
    PushButtonEthernetDisconnect->setGeometry(20, 255, 155, 20);
    PushButtonEthernetDisconnect->setEnabled(false);
    StaticTextEthernetIPHint =
        label(f, {292, 122, 188, 40},
              QStringLiteral("(you can use here the broadcast address of your subnet: #.#.#.255)"));
    StaticTextEthernetIPHint->setWordWrap(true);
    CheckBoxEthernetAutomaticStartup =
        checkBox(f, {20, 280, 218, 26}, QStringLiteral("automatic connection on next startup"));
    BevelButtonScanNetwork = new QToolButton(f);
    BevelButtonScanNetwork->setGeometry(300, 12, 34, 24);
    BevelButtonScanNetwork->setIcon(QIcon(platform::resourcePath(QStringLiteral("funcbuttonSearchLupe.png"))));
    BevelButtonScanNetwork->setFocusPolicy(Qt::NoFocus);
    StaticTextEthernetAdapter = label(f, {20, 67, 80, 20}, QStringLiteral("Ethernet-Card:"));
    PopupMenuEthernetAdapter = popup(f, {100, 67, kAdapterPopupWidth, 20}, {QStringLiteral("Ethernet built-in")}, 0);

    ListBoxPingResults = new QTableView(f);
    ListBoxPingResults->setObjectName(QStringLiteral("ListBoxPingResults"));
    ListBoxPingResults->setGeometry(513, 4, 220, 144);
    // The model is handed the address of the application's own ping results, and it is a child of
    // the table, so it is deleted together with the table.
    ListBoxPingResults->setModel(new PingResultsModel(&ReplyRoutes::get().pingResults, ListBoxPingResults));
    ListBoxPingResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBoxPingResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxPingResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxPingResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxPingResults->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Columns the user can resize; FitCaptions gives each at least its heading's width.
    ListBoxPingResults->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ListBoxPingResults->horizontalHeader()->setStretchLastSection(true);
    ListBoxPingResults->verticalHeader()->hide();
    // Rows are dragged to another place in the list; the sensor list menu follows that order.
    ListBoxPingResults->setDragEnabled(true);
    ListBoxPingResults->setAcceptDrops(true);
    ListBoxPingResults->setDragDropMode(QAbstractItemView::InternalMove);
    ListBoxPingResults->setDefaultDropAction(Qt::MoveAction);
    // With overwriting off, a dragged row is inserted between two others; otherwise a drop could
    // land on an existing row and replace its contents.
    ListBoxPingResults->setDragDropOverwriteMode(false);
    ListBoxPingResults->setDropIndicatorShown(true);

    // The serial controls start hidden and at negative places off the form. Event_Open moves them
    // into the rows of the network controls, so their places here matter only as a starting width
    // and height.
    StaticTextBaudrate = label(f, {-33, -120, 84, 20}, QStringLiteral("Baud:"), false);
    StaticTextDatabits = label(f, {-33, -100, 84, 20}, QStringLiteral("Data:"), false);
    StaticTextParity = label(f, {-33, -80, 84, 20}, QStringLiteral("Parity:"), false);
    StaticTextStoppbits = label(f, {-33, -60, 84, 20}, QStringLiteral("Stopp:"), false);
    for (QLabel *l : {StaticTextBaudrate, StaticTextDatabits, StaticTextParity, StaticTextStoppbits})
        l->setAutoFillBackground(true);
    // The setting gComBaud holds the row number, not the rate. The order of these rows is
    // therefore part of the stored format: further rates may be appended, as Event_Open does, but
    // one inserted in between would change the meaning of values already saved.
    PopupMenuBaud = popup(f, {8, -120, 80, 20},
                          {"300", "600", "1200", "1800", "2400", "3600", "4800", "7200", "9600", "14400",
                           "19200", "28800", "38400", "57600", "115200", "230400"},
                          4, false);
    PopupMenuData = popup(f, {8, -100, 80, 20}, {"5", "6", "7", "8"}, 3, false);
    PopupMenuParity = popup(f, {8, -80, 80, 20}, {"no", "odd", "even"}, 0, false);
    PopupMenuStop = popup(f, {8, -60, 80, 20}, {"1", "1.5", "2"}, 2, false);
    CheckBoxDTRon = checkBox(f, {154, -59, 130, 20}, QStringLiteral("DTR flow control"), false);
    CheckBoxCTSon = checkBox(f, {154, -120, 130, 20}, QStringLiteral("CTS flow control"), false);
    CheckBoxLeaveDTRon = checkBox(f, {154, -85, 130, 30}, QStringLiteral("Leave DTR on"), false);
    CheckBoxInitByBreak = checkBox(f, {154, -105, 130, 30}, QStringLiteral("Initialize using break"), false);
    EditFieldServerIP = field(f, {180, 121, 100, 22}, QString());
    EditFieldBroadcastPortOut = field(f, {230, 94, 50, 22}, QStringLiteral("15731"));
    EditFieldBroadcastPortIn = field(f, {380, 94, 50, 22}, QStringLiteral("15730"));
    CheckBoxCCSchnitteBootloaderOnInit =
        checkBox(f, {296, 62, 200, 30},
                 QStringLiteral("sende 'Boot' an alle Ger\u00e4te nach der Initialisierung"), false);
    StaticTextEthernetStatus = new StatusLine(QStringLiteral("no port selected"), f);
    StaticTextEthernetStatus->setGeometry(0, 200, 195, 26);
    StaticTextEthernetStatus->setObjectName(QStringLiteral("StaticTextEthernetStatus"));
    StaticTextEthernetStatus->setAlignment(Qt::AlignCenter);
    StaticTextEthernetStatus->setWordWrap(true);
    QFont bold = StaticTextEthernetStatus->font();
    bold.setBold(true);
    StaticTextEthernetStatus->setFont(bold);
    // Keeps the full-size bold font. FitStatusLine starts from it at each call, so a font made
    // smaller for a long text grows back as soon as a shorter text arrives.
    pStatusFont = bold;
    // The news of the Stops, apart from the connection's state: each shows as long as it is true.
    StaticTextStopNews = new StatusLine(QString(), f);
    // The Stop line has no height until it says something; FitStatusLine then places it above the
    // status line.
    StaticTextStopNews->setGeometry(0, 200, 195, 0);
    StaticTextStopNews->setObjectName(QStringLiteral("StaticTextStopNews"));
    StaticTextStopNews->setAlignment(Qt::AlignCenter);
    StaticTextStopNews->setWordWrap(true);
    StaticTextStopNews->setFont(bold);
    StaticTextStopNews->hide();
    GroupBoxIconPaths = new QGroupBox(QStringLiteral("Search paths for loco icons"), f);
    GroupBoxIconPaths->setGeometry(250, 190, 230, 121);
    ListBoxIconPaths = new QTableWidget(0, 3, GroupBoxIconPaths);
    ListBoxIconPaths->setObjectName(QStringLiteral("ListBoxIconPaths"));
    // Places inside the group count from the group's corner, so the form place 255, 206 less the
    // group's 250, 190 gives 5, 16. FitIconPathList reads the 5 back as the margin on both sides.
    ListBoxIconPaths->setGeometry(255 - 250, 206 - 190, 220, 100);
    ListBoxIconPaths->setHorizontalHeaderLabels({QStringLiteral("Use"), QStringLiteral("Name"), QStringLiteral("Path")});
    ListBoxIconPaths->setColumnWidth(0, 60);
    ListBoxIconPaths->setColumnWidth(1, 70);
    ListBoxIconPaths->horizontalHeader()->setStretchLastSection(true);
    ListBoxIconPaths->verticalHeader()->hide();
    ListBoxIconPaths->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxIconPaths->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBoxIconPaths->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxIconPaths->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    ListBoxIconPaths->setContextMenuPolicy(Qt::CustomContextMenu);
    // Ticks and edited paths reach the settings as they are made.
    connect(ListBoxIconPaths, &QTableWidget::itemChanged, this, [this] { StoreIconPaths(); });
    connect(ListBoxIconPaths, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(ListBoxIconPaths);
        PopupMenuListBoxContextual(&menu);
        if (menu.isEmpty())
            return;
        QPointer<WindowUDPSetup> self(this);
        // For a scrolling view the requested point is relative to its viewport, so it is the
        // viewport that maps it to the screen; mapping from the table would shift the menu by the
        // headings' height.
        QAction *chosen = menu.exec(ListBoxIconPaths->viewport()->mapToGlobal(at));
        if (self && chosen)
            UnifiedCMMAction(chosen->text());
    });

    PopupMenuProtocol->setToolTip(QStringLiteral("protocol to be used"));
    PopupMenuUnit->setToolTip(QStringLiteral("device type to be used"));
    PushButtonEthernetConnect->setToolTip(QStringLiteral("press button to establish connection"));
    PushButtonEthernetDisconnect->setToolTip(QStringLiteral("press button to establish connection"));
    PopupMenuEthernetAdapter->setToolTip(QStringLiteral("Ethernet card to be used"));
    PopupMenuBaud->setToolTip(QStringLiteral("Baudrate"));
    PopupMenuData->setToolTip(QStringLiteral("Data-Bits"));
    PopupMenuParity->setToolTip(QStringLiteral("Parity"));
    PopupMenuStop->setToolTip(QStringLiteral("Stopp-Bits"));

    // Handlers: pop-ups and check boxes react to the user's choices; values set from code call
    // the handlers themselves where needed. Field edits only re-check the input.
    connect(PopupMenuProtocol, &QComboBox::activated, this, &WindowUDPSetup::PopupMenuProtocol_Change);
    connect(PopupMenuUnit, &QComboBox::activated, this, &WindowUDPSetup::PopupMenuUnit_Change);
    connect(PopupMenuEthernetAdapter, &QComboBox::activated, this,
            &WindowUDPSetup::PopupMenuEthernetAdapter_Change);
    // The help tag carries a chosen row the face cannot show whole.
    connect(PopupMenuEthernetAdapter, &QComboBox::currentIndexChanged, this, [this] { FitAdapterPopup(); });
    connect(PushButtonEthernetConnect, &QPushButton::clicked, this,
            &WindowUDPSetup::PushButtonEthernetConnect_Action);
    connect(PushButtonEthernetDisconnect, &QPushButton::clicked, this,
            &WindowUDPSetup::PushButtonEthernetDisconnect_Action);
    connect(CheckBoxEthernetAutomaticStartup, &QCheckBox::clicked, this,
            &WindowUDPSetup::CheckBoxEthernetAutomaticStartup_Action);
    connect(BevelButtonScanNetwork, &QToolButton::clicked, this, &WindowUDPSetup::BevelButtonScanNetwork_Action);
    connect(EditFieldServerIP, &QLineEdit::textChanged, this, &WindowUDPSetup::EditFieldServerIP_TextChange);
    connect(EditFieldBroadcastPortOut, &QLineEdit::textChanged, this,
            &WindowUDPSetup::EditFieldBroadcastPortOut_TextChange);
    connect(EditFieldBroadcastPortIn, &QLineEdit::textChanged, this,
            &WindowUDPSetup::EditFieldBroadcastPortIn_TextChange);
    connect(PopupMenuBaud, &QComboBox::activated, this, &WindowUDPSetup::PopupMenuBaud_Change);
    connect(PopupMenuData, &QComboBox::activated, this, &WindowUDPSetup::PopupMenuData_Change);
    connect(PopupMenuParity, &QComboBox::activated, this, &WindowUDPSetup::PopupMenuParity_Change);
    connect(PopupMenuStop, &QComboBox::activated, this, &WindowUDPSetup::PopupMenuStop_Change);
    connect(CheckBoxDTRon, &QCheckBox::clicked, this, &WindowUDPSetup::CheckBoxDTRon_Action);
    connect(CheckBoxCTSon, &QCheckBox::clicked, this, &WindowUDPSetup::CheckBoxCTSon_Action);
    connect(CheckBoxLeaveDTRon, &QCheckBox::clicked, this, &WindowUDPSetup::CheckBoxLeaveDTRon_Action);
    connect(CheckBoxInitByBreak, &QCheckBox::clicked, this, &WindowUDPSetup::CheckBoxInitByBreak_Action);
    connect(CheckBoxCCSchnitteBootloaderOnInit, &QCheckBox::clicked, this,
            &WindowUDPSetup::CheckBoxCCSchnitteBootloaderOnInit_Action);

    pForm->installEventFilter(this);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    pForm->setMinimumSize(0, 0);
    // The width agrees with FitCaptions' own sum at design sizes: the ping list at 513, 220 wide,
    // plus a margin of 12 makes 745. The menu bar takes its height from the window, so it is added
    // to the form's.
    resize(kDefaultWidth, kContentHeight + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
}

// Loads App's settings into the form. It may run only once for each window, since it appends rates
// to the baud pop-up. Values are written with signals blocked, and the handlers needed for their
// side effects are called by hand in a fixed order: input check, card list, protocol, then unit.
void WindowUDPSetup::Event_Open()
{
    App &app = App::get();
    AdjustControlsToLanguage();
    // FitCaptions changes only this box's width, so the height of 40 set here lasts: from its top
    // at 280 it reaches 320, the form's bottom edge. The second FitCaptions call is needed because
    // AdjustControlsToLanguage already fitted once before this change.
    CheckBoxEthernetAutomaticStartup->resize(CheckBoxEthernetAutomaticStartup->width(), 40);
    FitCaptions();

    // The serial block takes the rows of the network controls; only one group shows at a time.
    StaticTextBaudrate->move(20, 94);
    PopupMenuBaud->move(StaticTextBaudrate->x() + StaticTextBaudrate->width(), StaticTextBaudrate->y() - 1);
    QLabel *previous = StaticTextBaudrate;
    for (QLabel *l : {StaticTextDatabits, StaticTextParity, StaticTextStoppbits}) {
        // Each caption stands 5 pixels below the one before: starting at 94 with a height of 20,
        // the next three lie at 119, 144 and 169. FitCaptions later changes widths and horizontal
        // places only, so these rows stay.
        l->move(StaticTextBaudrate->x(), previous->y() + previous->height() + 5);
        previous = l;
    }
    PopupMenuData->move(PopupMenuBaud->x(), StaticTextDatabits->y() - 1);
    PopupMenuParity->move(PopupMenuBaud->x(), StaticTextParity->y() - 1);
    PopupMenuStop->move(PopupMenuBaud->x(), StaticTextStoppbits->y() - 1);
    {
        // These come before setRow below, which would treat their row numbers as out of range.
        // With the 16 rates of buildForm the pop-up has rows 0 to 20, so a stored 17 selects
        // 500000.
        const QSignalBlocker block(PopupMenuBaud);
        PopupMenuBaud->addItems({"460800", "500000", "921600", "1250000", "1843200"});
    }
    setRow(PopupMenuBaud, app.gComBaud);
    setRow(PopupMenuData, app.gComBits);
    setRow(PopupMenuParity, app.gComParity);
    setRow(PopupMenuStop, app.gComStop);
    CheckBoxCTSon->move(PopupMenuBaud->x() + PopupMenuBaud->width() + 30, StaticTextBaudrate->y());
    QCheckBox *above = CheckBoxCTSon;
    for (QCheckBox *c : {CheckBoxInitByBreak, CheckBoxDTRon, CheckBoxLeaveDTRon}) {
        // The step uses the height of the box above as FitCaptions has left it, so this stacking
        // has to come after the captions were fitted.
        c->move(CheckBoxCTSon->x(), above->y() + above->height() + 1);
        above = c;
    }
    setChecked(CheckBoxCTSon, app.gComCTS);
    setChecked(CheckBoxDTRon, app.gComDTR);
    setChecked(CheckBoxInitByBreak, app.gComInitByBreak);
    setChecked(CheckBoxLeaveDTRon, app.gComLeaveDTROnClose);
    setChecked(CheckBoxCCSchnitteBootloaderOnInit, app.gSyntaxCS2AutomaticBootAfterInit);
    InitListboxIconPaths();

    // Zero stands for a port that was not set, and is replaced in the settings themselves, so the
    // links see the same numbers as the fields.
    if (app.gBroadcastPortIn == 0)
        app.gBroadcastPortIn = 15730;
    if (app.gBroadcastPortOut == 0)
        app.gBroadcastPortOut = 15731;
    {
        // The fields are re-checked once below, with the stored kind and protocol.
        const QSignalBlocker b1(EditFieldBroadcastPortIn), b2(EditFieldBroadcastPortOut),
            b3(EditFieldServerIP);
        EditFieldBroadcastPortIn->setText(QString::number(app.gBroadcastPortIn));
        EditFieldBroadcastPortOut->setText(QString::number(app.gBroadcastPortOut));
        EditFieldServerIP->setText(app.gEthernetAddr);
    }
    CheckForValidInputData();
    // The tick was set without a signal, so the handler is run by hand. It writes 1, which also
    // brings any larger stored value down to 1.
    if (app.gEthernetTryToStartup > 0) {
        setChecked(CheckBoxEthernetAutomaticStartup, true);
        CheckBoxEthernetAutomaticStartup_Action();
    }

    // Follows the input check on purpose: it sets the Connect button again, this time by whether a
    // card or port row ended up selected, and that answer stands when loading is done.
    InitPopupMenuEthernetAdapaterToPortType();

    // A stored protocol that no row shows (2, say) selects no network link and keeps its value,
    // as a stored kind does below; only the user's choice of a row replaces it.
    const qint64 storedProtocol = app.gEthernetProtocol;
    const bool protocolShown = storedProtocol == 0 || storedProtocol == 1;
    setRow(PopupMenuProtocol, protocolShown ? storedProtocol : -1);
    if (protocolShown) {
        PopupMenuProtocol_Change();
    } else {
        setuprules::followLinkChoice();
        AdjustControlsToSelectedProtocol();
    }
    // A stored kind other than 13 or 9 selects no row and keeps its value.
    const qint64 storedDevice = app.gDevice;
    setRow(PopupMenuUnit, storedDevice == 13 ? 0 : storedDevice == 9 ? 1 : -1);
    {
        // The adapter pop-up was filled for the stored kind just above.
        const bool rebuilt = storedDevice == 13 || storedDevice == 9;
        // For a known kind only the caption and visible controls remain to be set;
        // PopupMenuUnit_Change would fill the card or port list a second time. For an unknown kind
        // no row is selected, so that handler skips its writes and its refill and just adjusts the
        // controls, leaving the stored kind alone.
        if (rebuilt) {
            AdjustPortLabelToLanguage();
            AdjustControlsToSelectedProtocol();
        } else {
            PopupMenuUnit_Change();
        }
    }
    setuprules::followLinkChoice();
}

// ---------------------------------------------------------------------------------------------
// Frame

void WindowUDPSetup::setStatusLine(const QString &text, const QColor &colour)
{
    // StatusLine draws with the palette's foreground colour, so the colour is set there rather
    // than in the text. The text must be in place before FitStatusLine, which measures it and
    // reads it back from the label.
    QPalette palette = StaticTextEthernetStatus->palette();
    palette.setColor(QPalette::WindowText, colour);
    StaticTextEthernetStatus->setPalette(palette);
    StaticTextEthernetStatus->setText(text);
    FitStatusLine();
}

// An empty text takes the line away: FitStatusLine hides it and gives its room back to the status
// line. That is how the callback that ends a Stop message uses it.
void WindowUDPSetup::setStopLine(const QString &text, const QColor &colour)
{
    QPalette palette = StaticTextStopNews->palette();
    palette.setColor(QPalette::WindowText, colour);
    StaticTextStopNews->setPalette(palette);
    StaticTextStopNews->setText(text);
    FitStatusLine();
}

void WindowUDPSetup::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Texts are set anew each time the window becomes active, so a language changed while another
    // window was in front appears when the user returns.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        AdjustControlsToLanguage();
}

// An ignored close event leaves the window open, so it is hidden by hand. The object, its form
// contents and App's callbacks stay alive, and a later instance() returns this same window without
// loading the settings again.
void WindowUDPSetup::closeEvent(QCloseEvent *event)
{
    // The window keeps its state for the run: closing only hides it, unless the program quits.
    hide();
    StoreIconPaths();
    if (App::get().gAppIsQuitting())
        event->accept();
    else
        event->ignore();
}

bool WindowUDPSetup::eventFilter(QObject *watched, QEvent *event)
{
    // The ping list's height follows the window's once the user resizes it (not when it opens).
    if (watched == pForm && event->type() == QEvent::Resize) {
        // The list keeps the same margin below as above: at a form height of 400 and a top of 4 it
        // becomes 392 high. The first layout is left out because its old size is not valid, and
        // resizes of a hidden window because the user did not make them.
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->oldSize().isValid() && resize->oldSize() != resize->size() && isVisible())
            ListBoxPingResults->resize(ListBoxPingResults->width(),
                                       qMax(0, resize->size().height() - 2 * ListBoxPingResults->y()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// The items belong to a menu bar fetched from a shared place, so each is looked up by name and
// skipped if there is none; the base class then does its part.
void WindowUDPSetup::EnableMenuItems()
{
    MenuBarCommunicateWindows &bar = MenuBarCommunicateWindows::get();
    for (const char *name : {"FileClose", "PreferencesMenuItem", "AboutMenuItem"})
        if (QAction *item = bar.item(QString::fromLatin1(name)))
            item->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

// The first row is stored as kind 13 and the second as 9, the two values the rest of this window
// tests for. gDevice has to be written first, because the refill reads it to decide between
// network cards and serial ports. With no row selected the stored kind is kept and only the form
// is adjusted.
void WindowUDPSetup::PopupMenuUnit_Change()
{
    App &app = App::get();
    const int row = PopupMenuUnit->currentIndex();
    if (row == 0 || row == 1) {
        app.gDevice = row == 0 ? 13 : 9;
        InitPopupMenuEthernetAdapaterToPortType();
        setuprules::followLinkChoice();
    }
    AdjustPortLabelToLanguage();
    AdjustControlsToSelectedProtocol();
}

// Stores the row number as the protocol, 0 for TCP/IP and 1 for UDP, without testing for a missing
// selection. Event_Open therefore calls it only when a row matches the stored value; otherwise -1
// would replace that value.
void WindowUDPSetup::PopupMenuProtocol_Change()
{
    App &app = App::get();
    app.gEthernetProtocol = PopupMenuProtocol->currentIndex();
    setuprules::followLinkChoice();
    AdjustControlsToSelectedProtocol();
}

// Shows either the serial controls or the network ones, never both, as they share the same rows.
// Kinds other than 9, unknown ones included, get the network form. The incoming port appears only
// for protocol 1, so TCP and an unknown protocol show a single port field. FitCaptions comes last
// because it reads which controls are visible.
void WindowUDPSetup::AdjustControlsToSelectedProtocol()
{
    const App &app = App::get();
    const QList<QWidget *> network = {StaticTextProtocol,     PopupMenuProtocol,    StaticTextEthernetPort,
                                      EditFieldBroadcastPortOut, StaticTextEthernetIP, EditFieldServerIP,
                                      StaticTextEthernetIPHint, BevelButtonScanNetwork, GroupBoxIconPaths};
    const QList<QWidget *> udpOnly = {StaticTextEthernetOutgoing, StaticTextEthernetIncoming,
                                      EditFieldBroadcastPortIn};
    const QList<QWidget *> serial = {StaticTextBaudrate, StaticTextDatabits, StaticTextParity,
                                     StaticTextStoppbits, PopupMenuBaud,     PopupMenuData,
                                     PopupMenuParity,    PopupMenuStop,      CheckBoxCTSon,
                                     CheckBoxDTRon,      CheckBoxInitByBreak, CheckBoxLeaveDTRon,
                                     CheckBoxCCSchnitteBootloaderOnInit};
    if (app.gDevice == 9) {
        for (QWidget *w : network + udpOnly)
            w->setVisible(false);
        for (QWidget *w : serial)
            w->setVisible(true);
    } else {
        for (QWidget *w : network)
            w->setVisible(true);
        for (QWidget *w : udpOnly)
            w->setVisible(app.gEthernetProtocol == 1);
        for (QWidget *w : serial)
            w->setVisible(false);
    }
    FitCaptions();
}

void WindowUDPSetup::FitCaptions()
{
    // Each caption gets the width its text needs in the current language; the controls beside
    // it move along, so no caption is cut off or runs into its field. The design's places are
    // the least each control keeps.
    const auto need = [](QWidget *w) { return w->sizeHint().width(); };
    const auto fit = [&need](QWidget *w, int least) { w->resize(std::max(least, need(w)), w->height()); };
    const int left = 20;
    const int gap = 6;

    // The three captions share one column as wide as the widest, at least 80. If the longest needs
    // 95, the pop-ups beside them start at 20 + 95 = 115 instead of the design's 100.
    int column = 80;
    for (QLabel *l : {StaticTextUnit, StaticTextProtocol, StaticTextEthernetAdapter})
        column = std::max(column, need(l));
    for (QLabel *l : {StaticTextUnit, StaticTextProtocol, StaticTextEthernetAdapter})
        l->setGeometry(left, l->y(), column, l->height());
    for (QComboBox *p : {PopupMenuUnit, PopupMenuProtocol, PopupMenuEthernetAdapter})
        p->move(left + column, p->y());
    FitAdapterPopup();
    // Has to come after the pop-ups were moved. FitAdapterPopup above depends on that too, since
    // the room it may use is counted from the pop-up's new left edge.
    BevelButtonScanNetwork->move(PopupMenuUnit->x() + PopupMenuUnit->width() + 16, BevelButtonScanNetwork->y());
    // Captions given in two lines take the height their script's font needs.
    for (QCheckBox *c : {CheckBoxCCSchnitteBootloaderOnInit, CheckBoxCTSon, CheckBoxInitByBreak, CheckBoxDTRon,
                         CheckBoxLeaveDTRon})
        FitCaptionToHeight(c);
    fit(CheckBoxCCSchnitteBootloaderOnInit, 200);
    CheckBoxCCSchnitteBootloaderOnInit->move(
        std::max(296, PopupMenuEthernetAdapter->x() + PopupMenuEthernetAdapter->width() + 12),
        CheckBoxCCSchnitteBootloaderOnInit->y());

    // The port row: its caption, then (UDP) "outgoing" with its field and "incoming" with its.
    fit(StaticTextEthernetPort, 0);
    // Worked through at UDP: a port caption 130 wide puts x at 156, an "outgoing" caption of 70
    // plus 4 moves it to 230, and the field keeps its design place of 230. Longer captions push it
    // right. The "incoming" pair then follows 12 pixels after the field's end.
    int x = left + StaticTextEthernetPort->width() + gap;
    // isVisibleTo asks whether the label would show if the window did. Plain visibility would be
    // false for everything while the window is hidden, and the fitting done in Event_Open would
    // come out wrong.
    if (StaticTextEthernetOutgoing->isVisibleTo(this)) {
        fit(StaticTextEthernetOutgoing, 0);
        StaticTextEthernetOutgoing->move(x, StaticTextEthernetOutgoing->y());
        x += StaticTextEthernetOutgoing->width() + 4;
    }
    EditFieldBroadcastPortOut->move(std::max(230, x), EditFieldBroadcastPortOut->y());
    x = EditFieldBroadcastPortOut->x() + EditFieldBroadcastPortOut->width() + 2 * gap;
    fit(StaticTextEthernetIncoming, 0);
    StaticTextEthernetIncoming->move(x, StaticTextEthernetIncoming->y());
    EditFieldBroadcastPortIn->move(x + StaticTextEthernetIncoming->width() + 4, EditFieldBroadcastPortIn->y());

    // The serial block: captions as wide as the widest, the pop-ups and check boxes beside them.
    int serialColumn = 84;
    for (QLabel *l : {StaticTextBaudrate, StaticTextDatabits, StaticTextParity, StaticTextStoppbits})
        serialColumn = std::max(serialColumn, need(l));
    for (QLabel *l : {StaticTextBaudrate, StaticTextDatabits, StaticTextParity, StaticTextStoppbits})
        l->resize(serialColumn, l->height());
    for (QComboBox *p : {PopupMenuBaud, PopupMenuData, PopupMenuParity, PopupMenuStop})
        p->move(StaticTextBaudrate->x() + serialColumn, p->y());
    for (QCheckBox *c : {CheckBoxCTSon, CheckBoxInitByBreak, CheckBoxDTRon, CheckBoxLeaveDTRon}) {
        fit(c, 130);
        c->move(PopupMenuBaud->x() + PopupMenuBaud->width() + 30, c->y());
    }

    // The buttons and the start check box below; the icon paths to their right.
    fit(PushButtonEthernetConnect, 155);
    fit(PushButtonEthernetDisconnect, 155);
    CheckBoxEthernetAutomaticStartup->resize(need(CheckBoxEthernetAutomaticStartup),
                                             CheckBoxEthernetAutomaticStartup->height());
    // The icon path group begins 12 pixels after the widest of the three: at 218 that is 20 + 218
    // + 12 = 250, its design place, and anything wider pushes it to the right.
    const int buttons = left + std::max({PushButtonEthernetConnect->width(), PushButtonEthernetDisconnect->width(),
                                         CheckBoxEthernetAutomaticStartup->width()});
    GroupBoxIconPaths->move(std::max(250, buttons + 12), GroupBoxIconPaths->y());
    FitIconPathList();

    // The ping list stands right of everything in its rows, and of the icon paths below, which
    // it reaches when the window is made taller.
    int right = 0;
    // Only controls that show in the present form count, so the hidden half (serial or network)
    // does not push the ping list away. FitIconPathList has to run before this, because the
    // group's new width is part of the result.
    for (QWidget *w : std::initializer_list<QWidget *>{BevelButtonScanNetwork, PopupMenuEthernetAdapter,
                                                       CheckBoxCCSchnitteBootloaderOnInit,
                                                       EditFieldBroadcastPortIn, EditFieldBroadcastPortOut,
                                                       CheckBoxCTSon, CheckBoxInitByBreak, CheckBoxDTRon,
                                                       CheckBoxLeaveDTRon, EditFieldServerIP, GroupBoxIconPaths})
        if (w->isVisibleTo(this))
            right = std::max(right, w->x() + w->width());
    // Controls that end at or before 505 leave the list at 513; if the group ended at 540, the
    // list would move to 548.
    ListBoxPingResults->move(std::max(kPingListLeft, right + kPingListGap), ListBoxPingResults->y());
    FitPingListColumns();

    // The address row: caption, field, and the hint wrapped in what is left before the ping list.
    fit(StaticTextEthernetIP, 0);
    EditFieldServerIP->move(std::max(180, left + StaticTextEthernetIP->width() + gap), EditFieldServerIP->y());
    // At design sizes the field ends at 180 + 100 = 280, so the hint starts at 292 and has 513 - 8
    // - 292 = 213 pixels before the ping list.
    const int hintLeft = std::max(292, EditFieldServerIP->x() + EditFieldServerIP->width() + 12);
    const int hintWidth = std::max(120, ListBoxPingResults->x() - 8 - hintLeft);
    // The height stays between 40 and the room above the icon path group, 190 - 4 - 122 = 64.
    // std::clamp requires the lower bound not to exceed the upper, so moving the hint or the group
    // vertically must keep at least 44 pixels between their tops.
    StaticTextEthernetIPHint->setGeometry(hintLeft, StaticTextEthernetIPHint->y(), hintWidth,
                                          std::clamp(StaticTextEthernetIPHint->heightForWidth(hintWidth), 40,
                                                     GroupBoxIconPaths->y() - 4 - StaticTextEthernetIPHint->y()));

    // The window grows (never shrinks) to hold the form and the ping list.
    const int needed = std::max(ListBoxPingResults->x() + ListBoxPingResults->width(),
                                GroupBoxIconPaths->x() + GroupBoxIconPaths->width()) + 12;
    // The form spans the window's width (a hidden window has not laid its form out yet).
    if (width() < needed)
        resize(needed, height());
    FitStatusLine();
}

void WindowUDPSetup::FitAdapterPopup()
{
    // The card or port pop-up is as wide as its widest row needs on its face, as far as the room
    // before the ping list reaches (the serial block's boot check box moves along beside it); a
    // row that needs more still shows whole in the open list, and while it is the chosen one
    // whole as the pop-up's tool tip (the program's rule, CaptionFit.h).
    QComboBox *popup = PopupMenuEthernetAdapter;
    int widest = kAdapterPopupWidth;
    for (int row = 0; row < popup->count(); ++row)
        widest = std::max(widest, PopupFaceWidth(popup, popup->itemText(row)));
    // With the pop-up at 100 the room is 513 - 8 - 100 = 405, so a row needing 300 is given 300
    // and one needing 500 gets 405. If captions push the pop-up far to the right, the design width
    // of 184 still holds and FitCaptions moves the ping list instead.
    const int room = std::max(kAdapterPopupWidth, kPingListLeft - kPingListGap - popup->x());
    popup->resize(std::min(widest, room), popup->height());
}

void WindowUDPSetup::FitIconPathList()
{
    // Every heading shows whole in its column beside the vertical scroll bar, which three rows
    // already call up: the use and name columns keep their design widths or take what their
    // headings need, and the path column what is left, at least its heading's width. The group
    // takes the room left of the ping list's place, or as much more as the list needs (the
    // ping list then moves). A name or path wider than its column is read whole as its tool tip.
    QHeaderView *heads = ListBoxIconPaths->horizontalHeader();
    const int use = std::max(60, heads->sectionSizeHint(0));
    const int name = std::max(70, heads->sectionSizeHint(1));
    const int path = heads->sectionSizeHint(2);
    const int frames = 2 * ListBoxIconPaths->frameWidth()
                       + ListBoxIconPaths->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListBoxIconPaths);
    const int margin = ListBoxIconPaths->x();
    const int title = GroupBoxIconPaths->fontMetrics().horizontalAdvance(GroupBoxIconPaths->title()) + 16;
    // With the group at 250 this is 513 - 8 - 250 = 255, which leaves the table 245 wide after 5
    // pixels of margin on each side.
    const int room = kPingListLeft - kPingListGap - GroupBoxIconPaths->x();
    GroupBoxIconPaths->resize(std::max({230, title, room, use + name + path + frames + 2 * margin}),
                              GroupBoxIconPaths->height());
    ListBoxIconPaths->resize(GroupBoxIconPaths->width() - 2 * margin, ListBoxIconPaths->height());
    // Widths the user has set by hand stay until a heading or the list's width changes.
    QStringList headings;
    for (int i = 0; i < heads->count(); ++i)
        headings << heads->model()->headerData(i, Qt::Horizontal).toString();
    // The headings and the list's width together form the key of the last layout. FitCaptions runs
    // often, on activation for one, and without this test each run would undo columns the user has
    // dragged.
    const QString layout = headings.join(u'\t') + u'\t' + QString::number(ListBoxIconPaths->width());
    if (layout == pIconColumnsFor)
        return;
    pIconColumnsFor = layout;
    heads->resizeSection(0, use);
    heads->resizeSection(1, name);
    // What is left cannot be less than the path heading's width, because the group's width above
    // already counted all three columns, the frames and both margins.
    heads->resizeSection(2, ListBoxIconPaths->width() - frames - use - name);
}

void WindowUDPSetup::FitPingListColumns()
{
    // Every heading and every cell is shown whole: each column is as wide as its heading or
    // the widest text its cells can hold (a UID's eight hex digits, a type's and an identifier's
    // five decimal ones) needs, and the list as wide as its columns beside a vertical scroll bar,
    // at least its designed width; the room beyond is shared out evenly.
    QHeaderView *heads = ListBoxPingResults->horizontalHeader();
    const int columns = heads->count();
    // Widths the user has set by hand stay until a heading or the list's width changes.
    QStringList headings;
    for (int i = 0; i < columns; ++i)
        headings << heads->model()->headerData(i, Qt::Horizontal).toString();
    // Here the key holds the headings and their font size, while the list's width is compared
    // apart from it, as it is known only after the resize further down.
    const QString layout = headings.join(u'\t') + u'\t' + QString::number(heads->font().pointSizeF());
    if (layout == pPingColumnsFor && ListBoxPingResults->width() == pPingListWidth)
        return;
    const QFontMetrics metrics(ListBoxPingResults->font());
    const int margin = ListBoxPingResults->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                                ListBoxPingResults) + 1;
    // Measures each digit repeated to the full length and takes the widest result, so in a font
    // with uneven digits no value of that length can be wider than its column.
    const auto widestOf = [&metrics](const QString &digits, int count) {
        int widest = 0;
        for (const QChar digit : digits)
            widest = std::max(widest, metrics.horizontalAdvance(QString(count, digit)));
        return widest;
    };
    const int cells[] = {widestOf(QStringLiteral("0123456789ABCDEF"), 8), widestOf(QStringLiteral("0123456789"), 5),
                         widestOf(QStringLiteral("0123456789"), 5)};
    QList<int> needs;
    int sum = 0;
    for (int i = 0; i < columns; ++i) {
        // Only the first three columns have a known cell width in the table above; a further
        // column would get its heading's width, and the index test keeps the lookup inside the
        // array.
        needs << std::max(std::max(0, heads->sectionSizeHint(i)), i < 3 ? cells[i] + 2 * margin : 0);
        sum += needs.last();
    }
    const int frames = 2 * ListBoxPingResults->frameWidth()
                       + ListBoxPingResults->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                  ListBoxPingResults);
    ListBoxPingResults->resize(std::max(220, sum + frames), ListBoxPingResults->height());
    // Guards the division by the number of columns below. The remembered key is left unset in this
    // case, so the next call tries again.
    if (columns == 0)
        return;
    // Integer division shares the rest: 10 spare pixels over three columns give 3 each, and the
    // pixel left over goes to the last section, which is set to stretch.
    const int spare = std::max(0, ListBoxPingResults->width() - frames - sum);
    for (int i = 0; i < columns; ++i)
        heads->resizeSection(i, needs.at(i) + spare / columns);
    pPingColumnsFor = layout;
    pPingListWidth = ListBoxPingResults->width();
}

void WindowUDPSetup::FitStatusLine()
{
    // The status line may hold a long reason (a port that could not be bound): it takes the
    // width and the lines its text needs, standing on the Connect button and growing upwards
    // into the free room left of the controls beside it; the Stop line, while it says anything,
    // stands right above it in the same room, as wide, a little apart. Of the widths that hold
    // both texts whole, the widest is taken (the fewest lines); where none does, both are set
    // smaller, as every fitted text is (and show whole as their tool tips).
    QLabel *status = StaticTextEthernetStatus;
    QLabel *stops = StaticTextStopNews;
    const bool stopsSaid = !stops->text().isEmpty();
    // The lines end 2 pixels above the Connect button, at 223 with the button at 225. Controls
    // that start at or below this edge cannot be in the way and are skipped when the obstacles are
    // gathered.
    const int bottom = PushButtonEthernetConnect->y() - 2;
    const int least = 26;
    const int gap = stopsSaid ? 4 : 0;
    QList<QWidget *> obstacles;
    QList<int> rights{std::max(width(), pForm->width())};
    for (QObject *child : pForm->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w == status || w == stops || w->isWindow() || !w->isVisibleTo(pForm) || w->y() >= bottom)
            continue;
        obstacles << w;
        // A control's left edge may end the status line; those at the left margin (the rows'
        // captions) never leave it room.
        if (w->x() > 100)
            rights << w->x() - 4;
    }
    // Sorted from widest to narrowest, so the first width at which both texts fit is also the
    // widest, and the search can stop there.
    std::sort(rights.begin(), rights.end(), std::greater<>());
    QFont font = pStatusFont;
    QRect chosen;
    int stopsHeight = 0;
    // The room both lines take at the font's size: whole (true), or else the one that cuts least.
    const auto place = [&]() {
        chosen = QRect();
        int bestSpare = std::numeric_limits<int>::min();
        for (const int right : rights) {
            // The room begins below the lowest control that reaches into this width. In the
            // network form at design places, a right edge of 246 (the icon path group at 250 less
            // 4) passes under the address field, which ends at 143; the room then runs from 145 to
            // 223, 78 pixels.
            int top = 0;
            for (const QWidget *w : obstacles)
                if (w->x() < right && w->x() + w->width() > 0)
                    top = std::max(top, w->y() + w->height() + 2);
            // The lines each shows its text on at that width.
            const TextLines needed = BreakIntoLines(status->text(), font, right);
            const TextLines neededStops = stopsSaid ? BreakIntoLines(stops->text(), font, right) : TextLines();
            const int stopsNeed = stopsSaid ? neededStops.height + gap : 0;
            const int height = std::max(least, needed.height + stopsNeed);
            // The smaller of the room left in height and in width. Zero or more means that both
            // texts show whole; a negative value tells by how many pixels the worse direction
            // falls short, which is what the fallback compares.
            const int spare = std::min(bottom - top - height, right - std::max(needed.width, neededStops.width));
            if (spare >= 0) {
                chosen = QRect(0, bottom - height, right, height);
                stopsHeight = stopsNeed;
                return true;
            }
            if (spare > bestSpare) {
                bestSpare = spare;
                // The fallback is cut to the room there is, and the Stop line gets at most half of
                // it, so a long Stop message cannot squeeze out the status text altogether.
                chosen = QRect(0, std::max(top, bottom - height), right, std::min(height, bottom - top));
                stopsHeight = std::min(stopsNeed, chosen.height() / 2);
            }
        }
        return false;
    };
    const int design = QFontInfo(pStatusFont).pixelSize();
    // The full size is tried first and smaller ones only if it fails. place() takes font by
    // reference and leaves its result in chosen and stopsHeight, so after the search these hold
    // what the last try put there.
    const int size = place() ? design : LargestFittingSize(design - 1, [&](int pixels) {
        font.setPixelSize(pixels);
        return place();
    });
    // A rectangle without height is not valid: it arises when the controls above reach down to the
    // button. Both labels then keep their former place, font and visibility.
    if (!chosen.isValid())
        return;
    if (size == design)
        font = pStatusFont;
    status->setFont(font);
    stops->setFont(font);
    MarkTextFitted(status, size < design ? status->text() : QString());
    MarkTextFitted(stops, size < design ? stops->text() : QString());
    // The chosen rectangle covers both lines, the Stop line on top. Of 40 pixels with a
    // stopsHeight of 20, the status line gets the lower 20 and the Stop line the upper 16, leaving
    // the gap of 4. With no Stop text the status line takes it all.
    status->setGeometry(chosen.adjusted(0, stopsHeight, 0, 0));
    stops->setGeometry(chosen.x(), chosen.y(), chosen.width(), std::max(0, stopsHeight - gap));
    stops->setVisible(stopsSaid);
}

void WindowUDPSetup::CheckForValidInputData()
{
    const App &app = App::get();
    // During a connection attempt the Connect button is held disabled, so the state it is to
    // return to is passed in and updated in its place; endConnecting applies it later. Reading or
    // setting the button itself at that time would lose the result of edits made meanwhile.
    const bool enabled = setuprules::connectAllowed(
        app.gDevice, app.gEthernetProtocol, EditFieldServerIP->text(), EditFieldBroadcastPortOut->text(),
        EditFieldBroadcastPortIn->text(), pConnecting ? pConnectWasEnabled : PushButtonEthernetConnect->isEnabled());
    if (pConnecting)
        pConnectWasEnabled = enabled;
    else
        PushButtonEthernetConnect->setEnabled(enabled);
    PushButtonEthernetDisconnect->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Texts

void WindowUDPSetup::AdjustControlsToLanguage()
{
    // Runs at opening and at each activation. Texts are replaced first and FitCaptions called
    // after them, since each width and place in the form is derived from the current captions.
    App &app = App::get();
    setWindowTitle(app.LanguageStringInterfaceSetup());
    BevelButtonScanNetwork->setToolTip(app.LanguageStringSearchForNetworkDevices());
    AdjustPortLabelToLanguage();
    PopupMenuUnit->setToolTip(app.LanguageStringDeviceTypeToBeUsed());
    PopupMenuProtocol->setToolTip(app.LanguageStringEthernetProtocolToBeUsed());
    PopupMenuEthernetAdapter->setToolTip(app.LanguageStringEthernetCardToConnectTo());
    PushButtonEthernetConnect->setToolTip(app.LanguageStringPressHereToConnectTo(
        app.gDevice == 9 ? QStringLiteral("SerialPort") : QStringLiteral("CS2")));
    PushButtonEthernetDisconnect->setToolTip(app.LanguageStringPressHereToDisconnect());
    CheckBoxCCSchnitteBootloaderOnInit->setText(app.LanguageStringSendeBootNachInit());
    CheckBoxCCSchnitteBootloaderOnInit->setToolTip(app.LanguageStringSendeBootHelpTag());
    GroupBoxIconPaths->setTitle(app.LanguageStringPathForLocoIcons());
    ListBoxIconPaths->setHorizontalHeaderLabels(
        {app.LanguageStringUseIt(), app.LanguageStringName(), app.LanguageStringSearchPath()});

    const SetupWindowTexts t = setupWindowTexts(app.gLanguage);
    if (auto *ping = qobject_cast<PingResultsModel *>(ListBoxPingResults->model()))
        ping->setHeadings({QStringLiteral("Ping-UID"), t.pingType, app.LanguageStringGeraetekenner()});
    StaticTextUnit->setText(t.unit);
    StaticTextProtocol->setText(t.protocol);
    StaticTextEthernetPort->setText(t.port);
    StaticTextEthernetOutgoing->setText(t.outgoing);
    StaticTextEthernetIncoming->setText(t.incoming);
    StaticTextEthernetIP->setText(t.ip);
    StaticTextEthernetIPHint->setText(t.ipHint);
    PushButtonEthernetConnect->setText(t.connect);
    PushButtonEthernetDisconnect->setText(t.disconnect);
    CheckBoxEthernetAutomaticStartup->setText(t.autoStart);
    StaticTextBaudrate->setText(t.baud);
    StaticTextDatabits->setText(t.dataBits);
    StaticTextParity->setText(t.parity);
    StaticTextStoppbits->setText(t.stopBits);
    CheckBoxCTSon->setText(t.ctsCaption);
    CheckBoxCTSon->setToolTip(t.ctsTag);
    CheckBoxInitByBreak->setText(t.breakCaption);
    CheckBoxInitByBreak->setToolTip(t.breakTag);
    CheckBoxLeaveDTRon->setText(t.leaveDtrCaption);
    CheckBoxLeaveDTRon->setToolTip(t.leaveDtrTag);
    CheckBoxDTRon->setText(t.dtrCaption);
    CheckBoxDTRon->setToolTip(t.dtrTag);
    FitCaptions();
    // The Stop line's news, worded anew by the links that said it.
    app.SayStopLinesAgain();
}

// The caption depends on the kind of link alone, so this has to be called after gDevice changes,
// as PopupMenuUnit_Change does.
void WindowUDPSetup::AdjustPortLabelToLanguage()
{
    StaticTextEthernetAdapter->setText(App::get().gDevice == 9 ? QStringLiteral("COM-Port:")
                                                               : QStringLiteral("Ethernet:"));
}

// ---------------------------------------------------------------------------------------------
// Network card and serial port

void WindowUDPSetup::AdjustMenuEthernetAdapterToLanguage()
{
    // These three rows must be added first, into an empty pop-up: other code relies on row 0 being
    // the rescan, row 1 the divider and row 2 the "none" choice, with cards or ports from row 3
    // on.
    const qint64 language = App::get().gLanguage;
    PopupMenuEthernetAdapterAddingRow(adapterRescanText(language));
    PopupMenuEthernetAdapterAddingRow(QStringLiteral("-"));
    PopupMenuEthernetAdapterAddingRow(adapterNoneText(language));
}

// Adds a row without a signal and notes its text. The pop-up may grow past kMenuPortsRows, but the
// side tables may not, so rows beyond them are listed without an entry; readers of the tables have
// to test the row first.
void WindowUDPSetup::PopupMenuEthernetAdapterAddingRow(const QString &text)
{
    const QSignalBlocker block(PopupMenuEthernetAdapter);
    PopupMenuEthernetAdapter->addItem(text);
    const int row = PopupMenuEthernetAdapter->count() - 1;
    if (row < kMenuPortsRows)
        MenuPortsItemText[row] = text;
}

// Refills the pop-up with serial ports or network cards, depending on gDevice, then selects the
// stored one and sets the Connect button by it. While the flag is set,
// PopupMenuEthernetAdapter_Change and the handlers of the serial settings ignore choices, because
// the rows and their device numbers do not yet agree.
void WindowUDPSetup::InitPopupMenuEthernetAdapaterToPortType()
{
    App &app = App::get();
    WeAreInitialisingPopupMenus = true;
    try {
        // A port number of -1 marks a row that stands for no device, which is what the three fixed
        // rows keep.
        for (int i = 0; i < kMenuPortsRows; ++i) {
            MenuPortsPortNumbers[i] = -1;
            MenuPortsItemText[i].clear();
        }
        {
            const QSignalBlocker block(PopupMenuEthernetAdapter);
            PopupMenuEthernetAdapter->clear();
        }
        AdjustMenuEthernetAdapterToLanguage();
        // The pop-up lists the ports as they are now; the stored names find the card or port
        // again when the system's order has changed.
        if (app.gDevice == 9)
            SerialPortList::refresh();
        // Has to come after the port list is refreshed and before the loops, which compare the
        // stored index with each device: an index that still followed the old order would select
        // another card or port.
        app.MatchStoredDevicesByName();
        // A negative stored index selects the "none" row 2. Otherwise the device's own row is
        // selected: with two ports and gComPort 1, the ports take rows 3 and 4, and select becomes
        // 4. An index that no present device has leaves -1, so nothing is selected and the stored
        // index stays as it is.
        int select = -1;
        if (app.gDevice == 9) {
            select = app.gComPort < 0 ? 2 : -1;
            const qint64 count = app.AnzahlComPorts();
            for (qint64 k = 0; k < count; ++k) {
                PopupMenuEthernetAdapterAddingRow(app.NameComPort(k));
                const int row = PopupMenuEthernetAdapter->count() - 1;
                if (row < kMenuPortsRows)
                    MenuPortsPortNumbers[row] = k;
                if (k == app.gComPort)
                    select = row;
            }
        } else {
            select = app.gEthernetCard < 0 ? 2 : -1;
            const qint64 count = app.AnzahlNetworkCards();
            for (qint64 i = 0; i < count; ++i) {
                PopupMenuEthernetAdapterAddingRow(app.GetEthernetCardName(i) + QStringLiteral("   [")
                                                  + app.GetEthernetCardIPAddr(i) + QStringLiteral("]"));
                const int row = PopupMenuEthernetAdapter->count() - 1;
                if (row < kMenuPortsRows)
                    MenuPortsPortNumbers[row] = i;
                if (i == app.gEthernetCard)
                    select = row;
            }
        }
        setRow(PopupMenuEthernetAdapter, select);
        // Rows 0 to 2 are not devices, and -1 is no selection, so only a row from 3 on makes
        // Connect usable. During an attempt the answer is kept for endConnecting instead.
        const bool usable = PopupMenuEthernetAdapter->currentIndex() > 2;
        if (pConnecting)
            pConnectWasEnabled = usable;
        else
            PushButtonEthernetConnect->setEnabled(usable);
        StaticTextEthernetStatus->setText(QString());
    } catch (...) {
        app.HandleException(std::current_exception(),
                            QStringLiteral("WindowUDPSetup.InitPopupMenuEthernetAdapaterToPortType"));
        return; // the pop-up ignores choices until a refill completes
    }
    WeAreInitialisingPopupMenus = false;
    // The rows are new: the pop-up takes their width, the controls beside it move along.
    FitCaptions();
}

void WindowUDPSetup::PopupMenuEthernetAdapter_Change()
{
    const int row = PopupMenuEthernetAdapter->currentIndex();
    // A missing selection or an unfinished refill has no dependable device number behind it, so
    // nothing is stored.
    if (WeAreInitialisingPopupMenus || row < 0)
        return;
    App &app = App::get();
    const auto setConnect = [this](bool on) {
        if (pConnecting)
            pConnectWasEnabled = on;
        else
            PushButtonEthernetConnect->setEnabled(on);
    };
    try {
        // The rescan row is an action, not a choice. After the refill the "none" row is selected
        // and this handler runs again for it, which stores "no device" and disables Connect. The
        // second run sees row 2, so it goes no deeper; after a failed refill the flag makes it
        // return at once.
        if (row == 0) {
            InitPopupMenuEthernetAdapaterToPortType();
            setRow(PopupMenuEthernetAdapter, 2);
            PopupMenuEthernetAdapter_Change();
            return;
        }
        if (app.gDevice == 9) {
            // Only a row with an entry in the side table is taken as a port. Its name is stored
            // next to its index, since the index alone may point to another port once the system
            // lists them in a new order. The divider and the "none" row both end in the branch
            // below.
            if (row >= 3 && row < kMenuPortsRows) {
                app.gComPort = MenuPortsPortNumbers[row];
                app.gComPortName = PopupMenuEthernetAdapter->itemText(row);
                setConnect(true);
                PushButtonEthernetDisconnect->setEnabled(false);
            } else {
                app.gComPort = -1;
                app.gComPortName = QStringLiteral("no port selected");
                setConnect(false);
                PushButtonEthernetDisconnect->setEnabled(false);
                setRow(PopupMenuEthernetAdapter, 2);
            }
            return;
        }
        // For a row beyond the side table the index follows from the three fixed rows before the
        // cards: row 3 is card 0. Rows 1 and 2 give -1 from the table and so fail the range test
        // further down.
        const qint64 card = row < kMenuPortsRows ? MenuPortsPortNumbers[row] : row - 3;
        app.gEthernetCard = card;
        app.gEthernetCardName = app.GetEthernetCardSystemName(card);
        if (card >= 0 && card < app.AnzahlNetworkCards()) {
            // The TCP link is set up anew only after gEthernetCard has been written and found to
            // be a card that exists.
            if (app.gEthernetDevice)
                app.gEthernetDevice->InitEthernet();
            setConnect(true);
            PushButtonEthernetDisconnect->setEnabled(false);
        } else {
            setConnect(false);
            PushButtonEthernetDisconnect->setEnabled(false);
            setRow(PopupMenuEthernetAdapter, 2);
        }
    } catch (...) {
        app.HandleException(std::current_exception(), QStringLiteral("WindowUDPSetup.PopupMenuEthernetAdapter.Change"));
    }
}

// ---------------------------------------------------------------------------------------------
// Connecting and disconnecting

void WindowUDPSetup::PushButtonEthernetConnect_Action()
{
    if (pConnecting)
        return; // one attempt at a time
    App &app = App::get();
    setuprules::followLinkChoice();

    if (app.gDevice == 9) {
        // The button's state is saved before it is disabled, and pConnecting is set before it too,
        // so that anything changing the button during the attempt writes to the saved state.
        // endConnecting puts that state back.
        pConnectWasEnabled = PushButtonEthernetConnect->isEnabled();
        pConnecting = true;
        PushButtonEthernetConnect->setEnabled(false);
        QPointer<WindowUDPSetup> self(this);
        SerialCU *serial = app.gSerialDevice;
        // A port that is open is closed first, so the stored settings apply afresh.
        if (serial && serial->IsOpened())
            serial->Close();
        // An adapter plugged in since the ports were last listed is found by its stored name.
        SerialPortList::refresh();
        app.SetTheSerialPortAccordingToGlobalProperties();
        // The window may be gone after the call above. No member may be touched then, which is why
        // the guarded pointer is asked and not this.
        if (!self)
            return;
        // The link is fetched again instead of using the pointer from before the call, as setting
        // up the port may have changed which object App holds.
        serial = App::get().gSerialDevice;
        PushButtonEthernetDisconnect->setEnabled(serial && serial->CheckPort());
        endConnecting();
        return;
    }

    const qint64 protocol = app.gEthernetProtocol;
    // A stored protocol that no row shows has no link to open, so the click ends here without a
    // change. The same happens below if the link for the chosen protocol does not exist.
    if (protocol != 0 && protocol != 1)
        return;
    if ((protocol == 1 && !app.gBroadcastOutDevice) || (protocol == 0 && !app.gEthernetDevice))
        return;
    // The trimmed text is what is checked, stored and given to the links alike. It reaches the
    // settings only after the check has passed, so a refused entry leaves the stored address
    // untouched.
    const QString address = EditFieldServerIP->text().trimmed();
    const QString problem =
        setuprules::inputProblem(protocol, address, EditFieldBroadcastPortOut->text(),
                                 EditFieldBroadcastPortIn->text(), app.gBroadcastUsePortOut,
                                 app.gBroadcastUsePortIn);
    if (!problem.isEmpty()) {
        app.ErrorMsgBox(problem);
        return;
    }
    // The traffic log collects the connection's lines from now on (it stays hidden).
    WindowEthernetProtocol::instance();
    app.gEthernetAddr = address;

    if (protocol == 1) {
        // Outgoing and incoming traffic have a link each, and either can be switched off by its
        // setting. Address, port and direction are all set before DoConnection, which starts the
        // link with them.
        if (app.gBroadcastUsePortOut) {
            BroadcastCU *out = app.gBroadcastOutDevice;
            const int port = setuprules::portFromText(EditFieldBroadcastPortOut->text());
            out->pAddress = address;
            out->SetPort(port);
            // When answers are also accepted at the outgoing port, one link has to serve both
            // directions; otherwise it is limited to sending.
            if (app.gBroadCastAcceptInAtPortOut)
                out->SetAsPortInAndAsPortOut();
            else
                out->SetExclusivelyAsPortOut();
            app.gBroadcastPortOut = port;
            out->DoConnection();
        }
        if (app.gBroadcastUsePortIn && app.gBroadcastInDevice) {
            BroadcastCU *in = app.gBroadcastInDevice;
            const int port = setuprules::portFromText(EditFieldBroadcastPortIn->text());
            in->pAddress = address;
            in->SetPort(port);
            if (app.gBroadCastAcceptInAtPortIn)
                in->SetExclusivelyAsPortIn();
            else
                in->SetExclusivelyAsPortOut();
            app.gBroadcastPortIn = port;
            in->DoConnection();
        }
        PushButtonEthernetDisconnect->setEnabled(true);
        return;
    }

    EthernetCU *tcp = app.gEthernetDevice;
    tcp->InitEthernet();
    tcp->pAddress = address;
    // TCP has a single port and takes it from the field that UDP uses as outgoing; the incoming
    // field is hidden in that form.
    tcp->pPort = setuprules::portFromText(EditFieldBroadcastPortOut->text());
    // Connect stays usable while the attempt runs (the status line says it is under way): a
    // second click starts it again, and the first one's end is no longer waited for.
    disconnect(pTcpAttempt);
    tcp->Connect();
    PushButtonEthernetDisconnect->setEnabled(true);
    afterTcpConnectStarted();
}

void WindowUDPSetup::afterTcpConnectStarted()
{
    EthernetCU *tcp = App::get().gEthernetDevice;
    // A socket already unconnected at this point means the attempt ended at once, so there is no
    // later change of state to wait for.
    if (!tcp || tcp->socket().state() == QAbstractSocket::UnconnectedState)
        return;
    if (tcp->CheckPort()) {
        GetIconPathsFromCS3();
        return;
    }
    // A connection made asks the central for its storage devices (once the link has taken the
    // connection in).
    pTcpAttempt = connect(&tcp->socket(), &QAbstractSocket::stateChanged, this,
                          [this](QAbstractSocket::SocketState state) {
                              // Looking up the host and connecting are only stages on the way. The
                              // watch ends itself at the first final state, made or failed;
                              // otherwise each further connection would leave one more watcher
                              // behind and ask for the devices several times.
                              if (state != QAbstractSocket::ConnectedState
                                  && state != QAbstractSocket::UnconnectedState)
                                  return;
                              disconnect(pTcpAttempt);
                              if (state == QAbstractSocket::ConnectedState)
                                  QTimer::singleShot(0, this, [this] { GetIconPathsFromCS3(); });
                          });
}

// Ends the hold on the Connect button with the state saved when the attempt began, or as updated
// since. Without an attempt under way it does nothing, so it cannot overwrite the button with an
// old value.
void WindowUDPSetup::endConnecting()
{
    if (!pConnecting)
        return;
    pConnecting = false;
    PushButtonEthernetConnect->setEnabled(pConnectWasEnabled);
}

void WindowUDPSetup::PushButtonEthernetDisconnect_Action()
{
    App &app = App::get();
    // Each branch asks for a kind this window knows, and the network ones for a known protocol as
    // well, so other stored values make the click do nothing. For UDP both links are ended, the
    // outgoing one first; without an outgoing link the incoming one is not touched either.
    if (app.gDevice == 13 && app.gEthernetProtocol == 1) {
        BroadcastCU *out = app.gBroadcastOutDevice;
        if (!out)
            return;
        out->TerminateConnection(51);
        out->DoDisconnection(true);
        out->Close();
        if (BroadcastCU *in = app.gBroadcastInDevice) {
            in->DoDisconnection(true);
            in->Close();
        }
        PushButtonEthernetDisconnect->setEnabled(false);
    } else if (app.gDevice == 13 && app.gEthernetProtocol == 0) {
        if (EthernetCU *tcp = app.gEthernetDevice) {
            tcp->TerminateConnection(51);
            tcp->DoDisconnection(true);
        }
    } else if (app.gDevice == 9) {
        // The serial port is closed too, so nothing is sent through it any more.
        if (SerialCU *serial = app.gSerialDevice; serial && serial->IsOpened())
            serial->Close();
        StaticTextEthernetStatus->setText(QString());
    }
}

// Stores 1 or 0, and Event_Open reads anything above zero as ticked.
void WindowUDPSetup::CheckBoxEthernetAutomaticStartup_Action()
{
    App::get().gEthernetTryToStartup = CheckBoxEthernetAutomaticStartup->isChecked() ? 1 : 0;
}

void WindowUDPSetup::BevelButtonScanNetwork_Action()
{
    if (showScanWindow)
        showScanWindow();
}

// Any edit of the address or a port checks all three fields together, since each affects whether
// connecting is allowed. Nothing is stored here; the address reaches the settings when Connect is
// pressed.
void WindowUDPSetup::EditFieldServerIP_TextChange() { CheckForValidInputData(); }
void WindowUDPSetup::EditFieldBroadcastPortOut_TextChange() { CheckForValidInputData(); }
void WindowUDPSetup::EditFieldBroadcastPortIn_TextChange() { CheckForValidInputData(); }

// The serial handlers store the row number, which setRow turns back into a selection at the next
// opening. They do nothing while the refill flag is set.
void WindowUDPSetup::PopupMenuBaud_Change()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComBaud = PopupMenuBaud->currentIndex();
}

void WindowUDPSetup::PopupMenuData_Change()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComBits = PopupMenuData->currentIndex();
}

void WindowUDPSetup::PopupMenuParity_Change()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComParity = PopupMenuParity->currentIndex();
}

void WindowUDPSetup::PopupMenuStop_Change()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComStop = PopupMenuStop->currentIndex();
}

void WindowUDPSetup::CheckBoxDTRon_Action()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComDTR = CheckBoxDTRon->isChecked();
}

void WindowUDPSetup::CheckBoxCTSon_Action()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComCTS = CheckBoxCTSon->isChecked();
}

void WindowUDPSetup::CheckBoxLeaveDTRon_Action()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComLeaveDTROnClose = CheckBoxLeaveDTRon->isChecked();
}

void WindowUDPSetup::CheckBoxInitByBreak_Action()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gComInitByBreak = CheckBoxInitByBreak->isChecked();
}

void WindowUDPSetup::CheckBoxCCSchnitteBootloaderOnInit_Action()
{
    if (!WeAreInitialisingPopupMenus)
        App::get().gSyntaxCS2AutomaticBootAfterInit = CheckBoxCCSchnitteBootloaderOnInit->isChecked();
}

// ---------------------------------------------------------------------------------------------
// Loco icon search paths

namespace {

// The folder in which a storage device is expected to hold its icons. It is added to the path
// shown, while the key kept beside it stays without it: the key "/media/stick" shows as
// "/media/stick/cs3/lokicons".
const QString kLokIconsSuffix = QStringLiteral("/cs3/lokicons");

} // namespace

// Lists the three built-in paths first and then lays the stored slots over them by key. A stored
// "/icons/" that is not in use therefore unticks row 0 and adds no fourth row, whereas an unknown
// key is appended as a storage device.
void WindowUDPSetup::InitListboxIconPaths()
{
    const App &app = App::get();
    // Without this, the first tick set below would run StoreIconPaths and overwrite the stored
    // lists while the loop is still reading them. The blockers in the called methods restore the
    // state they found, so signals stay blocked until this one ends.
    const QSignalBlocker block(ListBoxIconPaths);
    ListBoxIconPaths->setRowCount(0);
    AddRowToListboxIconPaths(QStringLiteral("CS2 default"), QStringLiteral("/icons/"), false);
    AddRowToListboxIconPaths(QStringLiteral("CS3 default"), QStringLiteral("/home/cs3/cs3data/lokicons"), false);
    AddRowToListboxIconPaths(QStringLiteral("CS3 LGB"), QStringLiteral("/home/cs3/cs3data/lokicons/LGB/"), false);
    // The three stored lists may be shorter than the slots and of different lengths, so each is
    // tested by itself. A missing tick counts as not in use and a missing name as empty; an empty
    // path marks an unused slot.
    for (int i = 0; i < kIconPathSlots && i < app.gCS3IconPathsPaths.size(); ++i) {
        const QString &path = app.gCS3IconPathsPaths.at(i);
        if (path.isEmpty())
            continue;
        SetRowListboxIconPaths(i < app.gCS3IconPathsUseIt.size() && app.gCS3IconPathsUseIt.at(i),
                               i < app.gCS3IconPathsNames.size() ? app.gCS3IconPathsNames.at(i) : QString(), path);
    }
}

// Appends a ticked row, or does nothing once kMaxIconPathRows is reached; a caller that needs the
// row has to look it up afterwards, as SetRowListboxIconPaths does. All three cells are created
// together, which lets other code use the name and tick of a row whose path cell has a key.
void WindowUDPSetup::AddRowToListboxIconPaths(const QString &name, const QString &keyPath, bool storageDevice)
{
    if (ListBoxIconPaths->rowCount() >= kMaxIconPathRows)
        return;
    const QSignalBlocker block(ListBoxIconPaths);
    const int row = ListBoxIconPaths->rowCount();
    ListBoxIconPaths->insertRow(row);
    auto *use = new QTableWidgetItem();
    use->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    use->setCheckState(Qt::Checked);
    auto *nameItem = new QTableWidgetItem(name);
    nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto *pathItem = new QTableWidgetItem(storageDevice ? keyPath + kLokIconsSuffix : keyPath);
    pathItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    // The key identifies the row and stays the same when the user edits the text shown. Lookups
    // and StoreIconPaths work with this key.
    pathItem->setData(Qt::UserRole, keyPath);
    ListBoxIconPaths->setItem(row, 0, use);
    ListBoxIconPaths->setItem(row, 1, nameItem);
    ListBoxIconPaths->setItem(row, 2, pathItem);
}

// Finds a row by its key, ignoring case, and returns the first match or -1. Through this lookup a
// path already listed is updated or skipped instead of being added twice.
qint64 WindowUDPSetup::GetRowListboxIconPaths(const QString &keyPath) const
{
    const int n = ListBoxIconPaths->rowCount();
    for (int row = 0; row < n; ++row) {
        const QTableWidgetItem *path = ListBoxIconPaths->item(row, 2);
        if (path && path->data(Qt::UserRole).toString().compare(keyPath, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// Updates the row with this key, or adds one if there is none. A new row is made as a storage
// device and starts ticked, so the tick is set in both cases at the end.
void WindowUDPSetup::SetRowListboxIconPaths(bool use, const QString &name, const QString &keyPath)
{
    const QSignalBlocker block(ListBoxIconPaths);
    qint64 row = GetRowListboxIconPaths(keyPath);
    if (row < 0) {
        AddRowToListboxIconPaths(name, keyPath, true);
        row = GetRowListboxIconPaths(keyPath);
        if (row < 0)
            return; // the list is full
    } else {
        ListBoxIconPaths->item(int(row), 1)->setText(name);
    }
    ListBoxIconPaths->item(int(row), 0)->setCheckState(use ? Qt::Checked : Qt::Unchecked);
}

void WindowUDPSetup::GetIconPathsFromCS3()
{
    // One request at a time: the flag takes the result of the call below and is cleared by the
    // answer, so a later connection can ask again.
    if (pFetchingIconPaths)
        return; // the answer to the request under way serves
    pFetchingIconPaths = App::get().FetchFromCentralLater(
        QStringLiteral("/app/api/devs"), kDeviceListTimeoutSeconds, this,
        [this](const AppConnection::CentralFetch &fetch) {
            pFetchingIconPaths = false;
            AddIconPathsFromDevices(fetch.body);
        },
        // Asked on connecting, not by the user: a failure is a traffic-log line, not a box.
        AppConnection::FetchReport::LogLine);
}

// Adds the central's storage devices that are not listed yet. An answer that holds no device list
// leaves the table and the settings as they were and puts one line in the traffic log.
void WindowUDPSetup::AddIconPathsFromDevices(const QByteArray &answer)
{
    const IconDevicesAnswer devices = parseIconDevices(answer);
    // The central's answer is outside input: one of another shape is logged and ignored.
    if (devices.outcome != IconDevicesAnswer::Outcome::Devices) {
        WindowEthernetProtocol::instance();
        QString line = QStringLiteral("error when loading /app/api/devs.json");
        if (devices.outcome == IconDevicesAnswer::Outcome::Malformed)
            line += QStringLiteral(" - ") + devices.problem;
        ReplyRoutes::get().AddProtocolLine(line);
        return;
    }
    bool added = false;
    for (const IconDevice &device : devices.devices) {
        // A device already listed is left entirely alone, so a tick the user has removed does not
        // come back on the next connection.
        if (GetRowListboxIconPaths(device.keyPath) >= 0)
            continue;
        AddRowToListboxIconPaths(device.name, device.keyPath, true);
        added = true;
    }
    // Adding a row blocks the table's change signal, so the new rows have to be stored by this
    // call; it is made once, after the last device.
    if (added)
        StoreIconPaths();
}

// Copies the table into three parallel lists in which slot i is row i. All slots are written,
// those past the last row emptied, so a removed row leaves nothing behind. Rows beyond
// kIconPathSlots are not stored.
void WindowUDPSetup::StoreIconPaths()
{
    App &app = App::get();
    app.gCS3IconPathsPaths.resize(kIconPathSlots);
    app.gCS3IconPathsNames.resize(kIconPathSlots);
    app.gCS3IconPathsUseIt.resize(kIconPathSlots);
    const int n = ListBoxIconPaths->rowCount();
    for (int i = 0; i < kIconPathSlots; ++i) {
        const QTableWidgetItem *path = i < n ? ListBoxIconPaths->item(i, 2) : nullptr;
        // The key is saved, not the text shown. A storage device's text already ends in the icon
        // folder, and loading appends that folder again, so saving the text would double it.
        const QString keyPath = path ? path->data(Qt::UserRole).toString() : QString();
        if (keyPath.isEmpty()) {
            app.gCS3IconPathsPaths[i].clear();
            app.gCS3IconPathsNames[i].clear();
            app.gCS3IconPathsUseIt[i] = false;
            continue;
        }
        app.gCS3IconPathsPaths[i] = keyPath;
        // The name and tick cells are used without a test because a row with a key was made by
        // AddRowToListboxIconPaths, which sets all three cells.
        app.gCS3IconPathsNames[i] = ListBoxIconPaths->item(i, 1)->text();
        app.gCS3IconPathsUseIt[i] = ListBoxIconPaths->item(i, 0)->checkState() == Qt::Checked;
    }
}

namespace {

// Takes the wording from the menu bar's own item, so the pop-up menu shows the same text as the
// menu bar and UnifiedCMMAction can recognise a choice by comparing it. An item that does not
// exist gives an empty text.
QString editCaption(const char *item)
{
    const QAction *a = MenuBarCommunicateWindows::get().item(QString::fromLatin1(item));
    return a ? a->text() : QString();
}

// The selection model returns rows in no promised order, so they are sorted into list order.
QList<int> selectedRows(const QTableWidget *list)
{
    QList<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

void WindowUDPSetup::PopupMenuListBoxContextual(QMenu *menu)
{
    if (!menu)
        return;
    const int current = ListBoxIconPaths->currentRow();
    // Clear and copy are offered when there is a current row or more than one row is selected.
    // Otherwise the menu stays empty, and the caller then does not open it.
    if ((current >= 0 && current < ListBoxIconPaths->rowCount()) || selectedRows(ListBoxIconPaths).size() > 1) {
        menu->addAction(editCaption("EditClear"));
        menu->addAction(editCaption("EditCopy"));
    }
}

// Carries out the entry whose caption matches and returns whether there was one. Comparing against
// the captions as they are now works only as long as the language does not change between opening
// the menu and choosing from it.
bool WindowUDPSetup::UnifiedCMMAction(const QString &caption)
{
    // Has to come first: editCaption gives an empty text for a missing menu item, so an empty
    // caption would otherwise match such an item and start its action.
    if (caption.isEmpty())
        return false;
    const int n = ListBoxIconPaths->rowCount();
    if (caption == editCaption("EditSelectAll")) {
        if (n > 0)
            ListBoxIconPaths->selectAll();
        return true;
    }
    if (caption == editCaption("EditCopy")) {
        listedit::CutCopyClear(ListBoxIconPaths, true, false);
        return true;
    }
    if (caption == editCaption("EditClear")) {
        {
            // Clearing may change many cells. With the signal blocked the settings are not
            // rewritten from a half-cleared table; StoreIconPaths runs once afterwards, outside
            // this block.
            const QSignalBlocker block(ListBoxIconPaths);
            listedit::CutCopyClear(ListBoxIconPaths, false, true);
        }
        StoreIconPaths();
        return true;
    }
    return false;
}
