#pragma once
#include <QString>

// Function-icon and symbol tables: the function-icon catalogue and its number mappings, accessory icons, loco-icon search paths.
// App inherits this class, so its members are called as App::get().Member(...).
class AppIcons
{
public:
};
