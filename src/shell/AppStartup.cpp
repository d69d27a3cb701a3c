// The application's start-up sequence.
#include "app/App.h"
#include "shell/TopFloor.h"
#include "platform/Sonderzeichen.h"
#include "shell/AppQuit.h"
#include "app/ui/MenuBar1.h"
#include "shell/WindowMain.h"
#include "documents/ui/WindowMetaInfos.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "operation/ui/WindowControlLoco.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowKeyboard.h"
#include "setup/ui/WindowUDPSetup.h"
#include "tools/ui/WindowCS2SuchFenster.h"
#include "tools/ui/WindowHelp.h"
#include "documents/ui/WindowJSONtree.h"
#include "tools/ui/WindowStopWatch.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {
// Long enough for the start's windows to have been shown and painted.
constexpr int kPrepareSensorListAfterMs = 300;
// The longest the start waits for the system to show its start window.
constexpr int kStartWindowPatienceMs = 250;

// Quits the loop once the window's first expose has been handled (its first painting done).
class FirstExpose : public QObject
{
public:
    FirstExpose(QWindow *window, QEventLoop *loop) : pWindow(window), pLoop(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == pWindow && event->type() == QEvent::Expose)
            QTimer::singleShot(0, pLoop, &QEventLoop::quit);
        return false;
    }

private:
    QWindow *pWindow;
    QEventLoop *pLoop;
};

// Runs the events that show the window (no user input, no sockets) until it has been painted,
// for at most kStartWindowPatienceMs.
void letShow(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!window->isVisible() || !handle || handle->isExposed())
        return;
    QEventLoop loop;
    FirstExpose watch(handle, &loop);
    QTimer::singleShot(kStartWindowPatienceMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}
} // namespace

void App::Event_Open()
{
    InstallTopFloor();
    InstallQuitRequests();
    RecentFileMenuClearAll();
    ReadPreferencesFileAsPList();

    MenuBar1 &bar = MenuBar1::get();
    if (bar.item(QStringLiteral("HelpMenu")) && bar.item(QStringLiteral("HelpSetLanguage"))) {
        using namespace Sonderzeichen;
        if (QAction *a = bar.item(QStringLiteral("HelpLanguageFrench")))
            a->setText("Fran" + ckccedille + "ais");
        if (QAction *a = bar.item(QStringLiteral("HelpLanguageSpanish")))
            a->setText("Espa" + cknt + "ol");
        if (QAction *a = bar.item(QStringLiteral("HelpLanguagePortugues")))
            a->setText("Portugu" + ckec + "s");
    }
    SetLanguage(gLanguage);
    // The loco-window list shows no entry until a loco window opens.
    locoWindowSlots.setVisible(0, false);
    ShowRegistriesInMenus();

    // The preferences are read, so the start window opens at its stored size.
    gWindowMainIsVisible = true;
    WindowMain::instance()->show();
    // The start window is painted before the other windows and the links are made: the user sees
    // it at once, and the rest of the start follows.
    letShow(WindowMain::instance());

    WindowUDPSetup *setup = WindowUDPSetup::instance();
    setup->setVisible(gWindowUDPSetupOnStart);

    WindowMetaInfos::installWindowFactory();
    WindowJSONtree::installWindowFactory();
    InstallScanWindow();
    RecentFileLoad(gStartupLoadLastRecent);

    // Sensor events of a device without a list open one (before any link can receive).
    WindowKeyboard::InstallSensorListCreation();
    WindowStopWatch::InstallSensorHook();
    WindowCS2Specials::InstallReplyHook();
    WindowControlLoco::InstallWindowCreation();
    WindowMfxProgramming::InstallWindowCreation();

    ReserveBroadcastSocketsInRAM();
    ReserveEthernetTCPSocketsInRAM();
    ReserveSerialDeviceInRAM();

    if (gDevice == 9) {
        SetTheSerialPortAccordingToGlobalProperties();
    } else {
        const bool udp = gEthernetProtocol == 1 && gBroadcastOutDevice && gBroadcastPortOut >= 1;
        const bool tcp = gEthernetProtocol == 0 && gEthernetDevice && gEthernetPort >= 1;
        // The same handler as the user's press, also while the button is disabled (a card not
        // found again) or the window hidden.
        if ((udp || tcp) && gEthernetTryToStartup >= 1 && !gEthernetAddr.isEmpty() && setup)
            setup->PushButtonEthernetConnect_Action();
    }

    // Once the start is over, the first sensor list's once-a-run cost is paid before a report
    // opens one in the middle of a burst.
    QTimer::singleShot(kPrepareSensorListAfterMs, qApp, [] {
        WindowKeyboard::PrepareFirstSensorList();
        // The stopwatch a list's first report makes, on a turn of its own.
        QTimer::singleShot(0, qApp, [] { WindowStopWatch::PrepareFirstWindow(); });
    });

    if (!gNewsRead) {
        WindowHelp *help = WindowHelp::instance();
        help->ShowMeNow();
        help->ShowNews();
        gNewsRead = true;
    }
}
