#include "tools/ui/WindowEthernetProtocol.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowMain.h"
#include "app/ui/WindowPreferences.h"

#include <QAction>
#include <QCloseEvent>
#include <QPointer>

namespace {
QPointer<WindowEthernetProtocol> gWindow;
}

WindowEthernetProtocol *WindowEthernetProtocol::instance()
{
    if (!gWindow)
        gWindow = new WindowEthernetProtocol();
    return gWindow;
}

WindowEthernetProtocol *WindowEthernetProtocol::existing() { return gWindow; }

WindowEthernetProtocol::WindowEthernetProtocol(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowEthernetProtocol"));
    setCentralWidget(new QWidget(this));
    resize(600, 400);
    useMenuBar(MenuBarCommunicateWindows::get());
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        hide();
        return false;
    });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(WindowPreferences::instance());
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(WindowMain::instance());
        return true;
    });
    AdjustToLanguage();
}

void WindowEthernetProtocol::AdjustToLanguage()
{
    if (QAction *item = MenuBar1::get().item(QStringLiteral("CommunicateProtocolMenuItem")))
        setWindowTitle(item->text().chopped(std::min<qsizetype>(3, item->text().size())));
}

bool WindowEthernetProtocol::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        AdjustToLanguage();
    return QMainWindow::event(event);
}

void WindowEthernetProtocol::closeEvent(QCloseEvent *event)
{
    if (App::get().gAppIsQuitting) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}
