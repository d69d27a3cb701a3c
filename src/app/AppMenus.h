#pragma once
#include <QString>

// Menu handlers, menu enabling, the window-list menu and the language switch.
// App inherits this class, so its members are called as App::get().Member(...).
class AppMenus
{
public:
};
