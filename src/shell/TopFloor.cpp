/*
 * Connects the lower floors to App and the shell's windows by filling their function hooks. The
 * lambdas look up App or a window at the moment of the call, not at installation, so a window
 * closed and made again is still found.
 */
#include "shell/TopFloor.h"

#include "app/App.h"
#include "app/ShellHooks.h"
#include "app/ui/CaptionFit.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "setup/ui/WindowUDPSetup.h"
#include "shell/AppQuit.h"
#include "shell/WindowMain.h"
#include "shell/WindowPreferences.h"
#include "tools/ui/WindowCS2SuchFenster.h"

#include <QLineEdit>

void InstallTopFloor()
{
    ShellHooks &hooks = ShellHooks::get();
    hooks.openFile = [](const QString &path) { App::get().OpenFile(path); };
    hooks.contentArrived = [](qint64 status, const QByteArray &content, qint64 kind,
                              const QString &name) {
        App::get().ResponseToDataAvailable(status, content, kind, name);
    };
    hooks.streamArrived = [](qint64 status, const QByteArray &content, qint64 kind,
                             const QString &name) {
        App::get().ResponseToDataAvailableLater(status, content, kind, name);
    };
    hooks.streamAnnounced = [](const QString &name, qint64 bytes) {
        return App::get().RoomForAnnouncedStream(name, bytes);
    };
    hooks.streamFailed = [](const QString &name, int fault) {
        App::get().ConfigStreamFailed(name, fault);
    };
    hooks.startWindow = []() -> QWidget * { return WindowMain::instance(); };
    // Unlike startWindow, which makes the window if needed, this gives null when there is none.
    hooks.existingStartWindow = []() -> QWidget * { return WindowMain::existing(); };
    hooks.preferencesWindow = []() -> QWidget * { return WindowPreferences::instance(); };
    hooks.quitProgram = [] { QuitProgram(); };
    SetAppMenuHandlers(AppMenuCommands());
    // Every window's texts that its controls do not show as given are read whole as tool tips.
    InstallWholeTextTips();
    WindowCS2SuchFenster::takeAddress = [](const QString &address) {
        // Only a setup window on the screen takes the address; false tells the caller that nothing
        // was set.
        WindowUDPSetup *setup = WindowUDPSetup::instance();
        if (!setup || !setup->isVisible())
            return false;
        // Setting the text runs the setup window's own input check; nothing connects by itself.
        setup->EditFieldServerIP->setText(address);
        return true;
    };
}

void InstallScanWindow()
{
    // Kept apart from InstallTopFloor, so that a caller chooses whether the setup window can open
    // the scan window.
    WindowUDPSetup::showScanWindow = [] {
        ProgramWindow::bringToFront(WindowCS2SuchFenster::instance());
    };
}
