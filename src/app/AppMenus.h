#pragma once
#include <QString>

// Menu handlers, menu enabling, the window-list menu and the language switch.
// App inherits this class, so its members are called as App::get().Member(...).
// The handlers open windows, so they are defined on the window side (src/app/ui).
class AppMenus
{
public:
    // Stores the language code, moves the check mark of the language submenu to it and
    // re-captions the menus and the open windows.
    void SetLanguage(qint64 code);
    void AdjustMenusToLanguage();

    // Handlers of the application menu bar's items, named after the items; true = handled.
    bool _FileOpen_Action();
    bool _AboutMenuItem_Action();
    bool _PreferencesMenuItem_Action();
    bool _CommunicateSetupMenuitem_Action();
};
