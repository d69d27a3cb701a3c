#pragma once
#include "platform/PopupMenu.h"

// The widget implementation of the code-built pop-up menus (icon, symbol, mode and sound-type
// choices), installed by main(): a QMenu at the mouse position, pictures at their own size.
class IconPopupMenus : public platform::PopupMenus
{
public:
    int popUp(const platform::PopupMenu &menu) override;
};

class QMenu;
// Fills `menu` with the entries; each action's data is its entry index. For tests and popUp.
void fillPopupMenu(QMenu *menu, const platform::PopupMenu &entries);
