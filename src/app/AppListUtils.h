#pragma once
#include <QString>

// Shared list and edit utilities: list clipboard and selection actions, contextual menus, number and text conversions, waits, and finding or creating loco and sensor-list windows.
// App inherits this class, so its members are called as App::get().Member(...).
class AppListUtils
{
public:
};
