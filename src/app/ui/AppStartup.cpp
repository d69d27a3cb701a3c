// The application's start-up sequence.
#include "app/App.h"
#include "app/Sonderzeichen.h"
#include "app/ui/AppQuit.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowMain.h"
#include "documents/ui/WindowMetaInfos.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "operation/ui/WindowControlLoco.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowKeyboard.h"
#include "setup/ui/WindowUDPSetup.h"
#include "tools/ui/WindowCS2SuchFenster.h"
#include "tools/ui/WindowHelp.h"
#include "tools/ui/WindowJSONtree.h"
#include "tools/ui/WindowStopWatch.h"

#include <QAction>

void App::Event_Open()
{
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

    WindowUDPSetup *setup = WindowUDPSetup::instance();
    setup->setVisible(gWindowUDPSetupOnStart);

    WindowMetaInfos::installWindowFactory();
    WindowJSONtree::installWindowFactory();
    WindowCS2SuchFenster::install();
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

    if (!gNewsRead) {
        WindowHelp *help = WindowHelp::instance();
        help->ShowMeNow();
        help->ShowNews();
        gNewsRead = true;
    }
}
