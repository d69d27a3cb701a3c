#pragma once
#include <QString>
#include <QStringList>

#include "app/MenuRegistries.h"

class QObject;

// Menu handlers, menu enabling, the window-list menu and the language switch.
// App inherits this class, so its members are called as App::get().Member(...).
// The menu enabling, the window list and the language switch are defined on the window side
// (src/app/ui); the handlers of the items, which open the windows, on the top floor
// (src/shell/AppMenuCommands.cpp: the menus reach them through AppMenuHandlers); only the caption
// tables and the registries below are core code.
class AppMenus
{
public:
    // --- language switch ---
    // Stores the language code, gives the application bar's language item of that code the check
    // mark (none for a code without an item) and re-captions the menus and the open windows;
    // then App::languageChanged.
    void SetLanguage(qint64 code);
    // Captions the application bar's items for gLanguage, then has every open window re-caption
    // itself; a window that fails is reported and the others still follow.
    void AdjustMenusToLanguage();
    // The 33 items the language switch captions per language, in the order it sets them.
    static const QStringList &LanguageCaptionItems();
    // Their captions for a language code, in that order (English for a code without a language
    // of its own), joined from the special characters and gAppName as they are now.
    QStringList LanguageCaptions(qint64 code) const;
    // The caption of one of these items; empty for an item outside them.
    QString LanguageCaption(const QString &item, qint64 code) const;

    // --- enabling and the window list ---
    // Before a menu shows: recent files, the Japanese item, the recalculation item, the
    // track-diagram entries and the data-stream entries of the application bar.
    void Event_EnableMenuItems();
    // Puts the localised "Close" back on the application bar's File > Close.
    void SetMenuFensterSchliessenStandardText();
    // Run by the windows' enabling: rebuilds the Window menus, then the ZazuD88 entries.
    void CheckWindowListMenu(QObject *window);
    void CreateWindowListMenuItem();
    void CreateZazuD88ListMenuItem();
    // Shows the loco-window slots and the sensor-list entries below in the application bar's
    // Communicate menu (run before every menu shows, and after a change that should show at once).
    void ShowRegistriesInMenus();

    // --- registries shown in the Communicate menu ---
    LocoWindowSlots locoWindowSlots;
    SensorListEntries sensorListEntries;

    // --- handlers of the application's menu items, named after the items; true = handled ---
    bool _FileOpen_Action();
    bool _FileOpenFolder_Action();
    bool _AboutMenuItem_Action();
    bool _PreferencesMenuItem_Action();
    bool _HelpMenuGeneralHelp_Action();
    bool _HelpMenuGeneralNews_Action();
    bool _CommunicateSetupMenuitem_Action();
    bool _CommunicateProtocolMenuItem_Action();
    bool _CommunicateCommandsendMenuItem_Action();
    bool _CommunicateKeyboardMM2_Action();
    bool _CommunicateKeyboardDCC_Action();
    bool _CommunicateMemoryRoutes_Action();
    bool _ExtrasStoppuhr_Action();
    bool _WindowListMenuItem_Action(qint64 index);
    bool _ControlLocoItem_Action(qint64 index);

    bool _HelpLanguageEnglish_Action();
    bool _HelpLanguageFrench_Action();
    bool _HelpLanguageGerman_Action();
    bool _HelpLanguageItalian_Action();
    bool _HelpLanguageDutch_Action();
    bool _HelpLanguageSwedish_Action();
    bool _HelpLanguageSpanish_Action();
    bool _HelpLanguageDanish_Action();
    bool _HelpLanguagePortugues_Action();
    bool _HelpLanguageNorwegian_Action();
    bool _HelpLanguageJapanese_Action();
};
