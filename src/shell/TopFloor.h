#pragma once
#include <QHash>
#include <QString>

#include <functional>

// The top floor: it knows every window. The floors below reach it only through the hooks it
// installs here: the file and content routes, the start and preferences windows and the quit
// (ShellHooks), the application's menu commands (AppMenuHandlers) and the scan window's hand-over
// to the setup window; and the tool tips of texts not shown whole (CaptionFit.h). main() installs
// them before the start (as App::Event_Open does for the programs the benchmarks start, and the
// tests' main); installing again changes nothing.
void InstallTopFloor();
// The setup window's scan button opens the network scan window; installed by the start-up
// (App::Event_Open), as by a test that needs it.
void InstallScanWindow();
// The application's handlers of the menu items by item name (AppMenuCommands.cpp).
const QHash<QString, std::function<bool(qint64 index)>> &AppMenuCommands();
