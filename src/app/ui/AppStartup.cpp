// The application's start-up sequence and the menu handlers that open windows.
#include "app/App.h"
#include "app/Sonderzeichen.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowMain.h"
#include "app/ui/WindowPreferences.h"
#include "setup/ui/WindowUDPSetup.h"
#include "tools/ui/WindowHelp.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

void App::Event_Open()
{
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
    if (QAction *loco = bar.item(QStringLiteral("ControlLocoItem"), 0))
        loco->setVisible(false);

    // The preferences are read, so the start window opens at its stored size.
    gWindowMainIsVisible = true;
    WindowMain::instance()->show();

    WindowUDPSetup *setup = WindowUDPSetup::instance();
    setup->setVisible(gWindowUDPSetupOnStart);

    RecentFileLoad(gStartupLoadLastRecent);

    ReserveBroadcastSocketsInRAM();
    ReserveEthernetTCPSocketsInRAM();
    ReserveSerialDeviceInRAM();

    if (gDevice == 9) {
        SetTheSerialPortAccordingToGlobalProperties();
    } else {
        const bool udp = gEthernetProtocol == 1 && gBroadcastOutDevice && gBroadcastPortOut >= 1;
        const bool tcp = gEthernetProtocol == 0 && gEthernetDevice && gEthernetPort >= 1;
        // Pressing the button runs the same handler as the user's click.
        if ((udp || tcp) && gEthernetTryToStartup >= 1 && !gEthernetAddr.isEmpty() && setup)
            setup->PushButtonEthernetConnect->click();
    }

    if (!gNewsRead) {
        WindowHelp *help = WindowHelp::instance();
        help->ShowMeNow();
        help->ShowNews();
        gNewsRead = true;
    }
}

bool AppMenus::_FileOpen_Action()
{
    App::get().OpenFile(QString());
    return true;
}

bool AppMenus::_AboutMenuItem_Action()
{
    WindowMain *window = WindowMain::instance();
    window->show();
    window->raise();
    window->activateWindow();
    App::get().gWindowMainIsVisible = true;
    return true;
}

bool AppMenus::_PreferencesMenuItem_Action()
{
    WindowPreferences *window = WindowPreferences::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool AppMenus::_CommunicateSetupMenuitem_Action()
{
    WindowUDPSetup *window = WindowUDPSetup::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void AppMenus::SetLanguage(qint64 code)
{
    App &app = App::get();
    app.gLanguage = code;
    const struct { const char *name; qint64 code; } items[] = {
        {"HelpLanguageJapanese", 11}, {"HelpLanguageDutch", 4}, {"HelpLanguageEnglish", 0},
        {"HelpLanguageFrench", 1},    {"HelpLanguageGerman", 2}, {"HelpLanguageItalian", 3},
        {"HelpLanguageSpanish", 6},   {"HelpLanguageSwedish", 5}, {"HelpLanguageDanish", 7},
        {"HelpLanguagePortugues", 8}, {"HelpLanguageNorwegian", 9},
    };
    for (const auto &i : items) {
        if (QAction *a = MenuBar1::get().item(QString::fromLatin1(i.name)))
            a->setChecked(app.gLanguage == i.code);
    }
    AdjustMenusToLanguage();
}

void AppMenus::AdjustMenusToLanguage()
{
    App &app = App::get();
    MenuBar1 &bar = MenuBar1::get();
    using namespace Sonderzeichen;
    const bool german = app.gLanguage == 2;
    const QString name = app.gAppName;
    const struct { const char *item; QString english, german; } captions[] = {
        {"FileMenu", QStringLiteral("File"), QStringLiteral("Ablage")},
        {"FileQuit", "Quit " + name, "Beende " + name},
        {"HelpMenu", QStringLiteral("Help"), QStringLiteral("Hilfe")},
        {"AboutMenuItem", "About " + name + "...", cGUe + "ber " + name + "..."},
        {"HelpSetLanguage", QStringLiteral("Set language"), QStringLiteral("Sprachauswahl")},
        {"FileClose", QStringLiteral("Close"), "Schlie" + csz + "en"},
        {"FileOpen", QStringLiteral("Open..."), cGOe + "ffne..."},
        {"FileOpenRecentFiles", QStringLiteral("Open recent file"), "Zuletzt verwendete " + ckoe + "ffnen"},
        {"FileOpenRecentFileClear", QStringLiteral("clear this menu"), QStringLiteral("leere dieses Menu")},
        {"CommunicateMenu", QStringLiteral("Connection"), QStringLiteral("Verbindung")},
        {"CommunicateSetupMenuitem", QStringLiteral("Initialising the connection..."),
         QStringLiteral("Verbindung initialisieren...")},
        {"PreferencesMenuItem", QStringLiteral("Preferences..."), QStringLiteral("Einstellungen...")},
    };
    for (const auto &c : captions) {
        const QString item = QString::fromLatin1(c.item);
        const QString caption = german ? c.german : c.english;
        if (QMenu *menu = bar.menu(item))
            menu->setTitle(caption);
        else if (QAction *a = bar.item(item))
            a->setText(caption);
    }

    if (WindowPreferences *prefs = WindowPreferences::existing())
        prefs->AdjustControlsToLanguage();
    if (WindowUDPSetup *setup = WindowUDPSetup::existing())
        setup->AdjustControlsToLanguage();
}
