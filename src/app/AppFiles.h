#pragma once
#include <QString>

// Opening config files and folders, and routing arrived content (HTTP replies, config data streams) to the windows that show it.
// App inherits this class, so its members are called as App::get().Member(...).
class AppFiles
{
public:
};
