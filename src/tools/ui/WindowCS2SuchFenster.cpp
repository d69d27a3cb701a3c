#include "tools/ui/WindowCS2SuchFenster.h"

#include "app/App.h"
#include "app/ui/ApplicationBar.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "platform/NetworkCards.h"
#include "tools/NetworkScan.h"
#include "app/ui/CaptionFit.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {
QPointer<WindowCS2SuchFenster> gWindow;
}

int WindowCS2SuchFenster::pHttpPort = 0;

WindowCS2SuchFenster *WindowCS2SuchFenster::instance()
{
    // A window being closed is on its way out; the next use gets a new one.
    if (!gWindow || gWindow->pClosing)
        gWindow = new WindowCS2SuchFenster();
    return gWindow;
}

WindowCS2SuchFenster *WindowCS2SuchFenster::existing()
{
    return gWindow && !gWindow->pClosing ? gWindow.data() : nullptr;
}

std::function<bool(const QString &address)> WindowCS2SuchFenster::takeAddress;

WindowCS2SuchFenster::WindowCS2SuchFenster(QWidget *parent)
    : QWidget(parent, Qt::Window), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowCS2SuchFenster"));
    setWindowTitle(QStringLiteral("Scanning for CS2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(250, 180);
    setMaximumSize(1024, 800);
    CreateControls();
    resize(334, 186);
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

void WindowCS2SuchFenster::CreateControls()
{
    Listbox1 = new QTableWidget(0, 3, this);
    Listbox1->setObjectName(QStringLiteral("Listbox1"));
    Listbox1->setGeometry(20, 12, 294, 116);
    Listbox1->setHorizontalHeaderLabels({QString(), QString(), QString()});
    Listbox1->verticalHeader()->hide();
    Listbox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->setDragEnabled(false);
    Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(Listbox1, &QTableWidget::cellClicked, this,
            [this](int row, int column) { Listbox1_CellClick(row, column); });

    PushButtonScan = new QPushButton(QStringLiteral("Rechercher"), this);
    PushButtonScan->setObjectName(QStringLiteral("PushButtonScan"));
    PushButtonScan->setGeometry(216, 146, 98, 20);
    PushButtonScan->setDefault(true);
    PushButtonScan->setAutoDefault(true);
    connect(PushButtonScan, &QPushButton::clicked, this, [this] { PushButtonScan_Action(); });

    // A busy bar stands for the spinning wheel.
    ProgressWheelScanningNet = new QProgressBar(this);
    ProgressWheelScanningNet->setGeometry(186, 148, 16, 16);
    ProgressWheelScanningNet->setRange(0, 0);
    ProgressWheelScanningNet->setTextVisible(false);
    ProgressWheelScanningNet->setVisible(false);

    StaticTextInfoText = new StaticTextExt(this);
    StaticTextInfoText->setGeometry(20, 136, 154, 38);
    StaticTextInfoText->setWordWrap(true);
    StaticTextInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The form's 10-point size meant at 72 dots per inch: 10 pixels.
    QFont font = StaticTextInfoText->font();
    font.setPixelSize(10);
    StaticTextInfoText->setFont(font);
    StaticTextInfoText->setStyleSheet(QStringLiteral("color: black"));
    StaticTextInfoText->setVisible(false);

    setTabOrder(Listbox1, PushButtonScan);
}

void WindowCS2SuchFenster::PushButtonScan_Action()
{
    ScanNetworkForCS2();
}

void WindowCS2SuchFenster::ScanNetworkForCS2()
{
    Listbox1->setRowCount(0);
    StaticTextInfoText->setVisible(false);
    // A press during a scan starts it afresh.
    if (thisHTTPGetURL)
        thisHTTPGetURL->Cancel();
    ProgressWheelScanningNet->setVisible(false);
    if (!thisHTTPGetURL) {
        thisHTTPGetURL = new NetworkScan(this);
        thisHTTPGetURL->port = pHttpPort;
        connect(thisHTTPGetURL, &NetworkScan::HostAnswered, this,
                &WindowCS2SuchFenster::RespondToGeraeteVRS);
        connect(thisHTTPGetURL, &NetworkScan::Finished, this,
                [this] { ProgressWheelScanningNet->setVisible(false); });
    }
    App &app = App::get();
    QString local;
    int prefixLength = -1;
    if (app.gEthernetCard >= 0 && app.gEthernetCard < app.AnzahlNetworkCards()) {
        local = app.GetEthernetCardIPAddr(app.gEthernetCard);
        prefixLength = platform::networkCardPrefixLength(app.gEthernetCard);
    }
    // Without a usable card, or with a card that has no IPv4 address, nothing is asked; on a
    // network smaller than the subnet, only its hosts.
    if (local.isEmpty() || !thisHTTPGetURL->Start(local, prefixLength))
        return;
    ProgressWheelScanningNet->setVisible(true);
}

void WindowCS2SuchFenster::RespondToGeraeteVRS(const QString &address, const QString &answer)
{
    const int row = Listbox1->rowCount();
    Listbox1->insertRow(row);
    const NetworkScan::Device device = NetworkScan::ReadGeraeteVrs(answer);
    const QString cells[3] = {address, device.label, device.version};
    for (int c = 0; c < 3; ++c)
        Listbox1->setItem(row, c, new QTableWidgetItem(cells[c]));
    StaticTextInfoText->setVisible(true);
}

bool WindowCS2SuchFenster::Listbox1_CellClick(int row, int)
{
    if (row < 0 || row >= Listbox1->rowCount())
        return false;
    const QTableWidgetItem *cell = Listbox1->item(row, 0);
    if (!takeAddress || !takeAddress(cell ? cell->text() : QString()))
        return false;
    close();
    return false;
}

void WindowCS2SuchFenster::AdjustToLanguage()
{
    const App &app = App::get();
    setWindowTitle(app.LanguageStringSearchForNetworkDevices());
    if (!Listbox1->horizontalHeader()->isHidden())
        Listbox1->setHorizontalHeaderLabels({QStringLiteral("IP-") + app.LanguageStringAdresse(),
                                             app.LanguageStringDevice(),
                                             app.LanguageStringVersion()});
    PushButtonScan->setText(app.LanguageStringScan());
    StaticTextInfoText->setText(app.LanguageStringSelectElementFound());
    // A hint longer than its place in a language is set smaller, so it shows whole.
    FitCaptionSize(StaticTextInfoText, 10);
}

void WindowCS2SuchFenster::AdjustControlsToWindowSize()
{
    PushButtonScan->move(width() - PushButtonScan->width() - Listbox1->x(),
                         height() - PushButtonScan->height() - 20);
    ProgressWheelScanningNet->move(PushButtonScan->x() - 30, PushButtonScan->y() + 2);
    // The list keeps the gap above the button that the form has above the list (below the bar).
    Listbox1->resize(std::max(0, width() - 2 * Listbox1->x()),
                     std::max(0, PushButtonScan->y() - 2 * Listbox1->y() + applicationBarHeight(this)));
    StaticTextInfoText->move(StaticTextInfoText->x(), Listbox1->y() + Listbox1->height() + 8);
}

void WindowCS2SuchFenster::EnableMenuItems()
{
    if (QAction *close = MenuBar1::get().item(QStringLiteral("FileClose")))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

bool WindowCS2SuchFenster::event(QEvent *event)
{
    // Shown without getting the focus, the window still shows the current language.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        AdjustToLanguage();
    if (event->type() == QEvent::Show)
        pShown = true;
    return QWidget::event(event);
}

void WindowCS2SuchFenster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The form's geometry holds until the first resize after opening.
    if (pShown)
        AdjustControlsToWindowSize();
}

void WindowCS2SuchFenster::closeEvent(QCloseEvent *event)
{
    pClosing = true;
    // A running scan ends with the window: no answer reaches a closed list.
    if (thisHTTPGetURL)
        thisHTTPGetURL->Cancel();
    QWidget::closeEvent(event);
}

void WindowCS2SuchFenster::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        PushButtonScan->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
