#pragma once
#include <QString>

// The application's side of the links: creating them, serial set-up, connection status, ping and ZazuD88 lists, raw sending and HTTP downloads from the central.
// App inherits this class, so its members are called as App::get().Member(...).
class AppConnection
{
public:
};
