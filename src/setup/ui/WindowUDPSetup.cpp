#include "setup/ui/WindowUDPSetup.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowMain.h"
#include "app/ui/WindowPreferences.h"
#include "links/BroadcastCU.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<WindowUDPSetup> gWindow;
}

WindowUDPSetup *WindowUDPSetup::instance()
{
    if (!gWindow)
        gWindow = new WindowUDPSetup();
    return gWindow;
}

WindowUDPSetup *WindowUDPSetup::existing() { return gWindow; }

WindowUDPSetup::WindowUDPSetup(QWidget *parent) : QWidget(parent, Qt::Window), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowUDPSetup"));
    App &app = App::get();
    auto *layout = new QFormLayout(this);
    EditFieldServerIP = new QLineEdit(app.gEthernetAddr, this);
    EditFieldBroadcastPortIn = new QLineEdit(QString::number(app.gBroadcastPortIn), this);
    EditFieldBroadcastPortOut = new QLineEdit(QString::number(app.gBroadcastPortOut), this);
    PushButtonEthernetConnect = new QPushButton(QStringLiteral("Connect"), this);
    layout->addRow(QStringLiteral("IP"), EditFieldServerIP);
    layout->addRow(QStringLiteral("Port in"), EditFieldBroadcastPortIn);
    layout->addRow(QStringLiteral("Port out"), EditFieldBroadcastPortOut);
    layout->addRow(PushButtonEthernetConnect);
    connect(PushButtonEthernetConnect, &QPushButton::clicked, this,
            &WindowUDPSetup::PushButtonEthernetConnect_Action);
    useMenuBar(MenuBarCommunicateWindows::get());
    // Closing hides the window; it keeps its state.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        hide();
        return true;
    });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(WindowPreferences::instance());
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(WindowMain::instance());
        return true;
    });
    AdjustControlsToLanguage();
}

void WindowUDPSetup::AdjustControlsToLanguage()
{
    setWindowTitle(App::get().LanguageStringInterfaceSetup());
}

void WindowUDPSetup::PushButtonEthernetConnect_Action()
{
    App &app = App::get();
    if (app.gDevice == 9 || app.gEthernetProtocol != 1)
        return; // the TCP and serial links connect with their own issue of this window
    app.gSyntax = 61;
    app.gUseEthernet = true;
    const QString address = EditFieldServerIP->text();
    app.gEthernetAddr = address;
    if (app.gBroadcastUsePortOut && app.gBroadcastOutDevice) {
        BroadcastCU *out = app.gBroadcastOutDevice;
        const qint64 port = EditFieldBroadcastPortOut->text().trimmed().toLongLong();
        out->pAddress = address;
        out->SetPort(port);
        if (app.gBroadCastAcceptInAtPortOut)
            out->SetAsPortInAndAsPortOut();
        else
            out->SetExclusivelyAsPortOut();
        app.gBroadcastPortOut = port;
        out->DoConnection();
    }
    if (app.gBroadcastUsePortIn && app.gBroadcastInDevice) {
        BroadcastCU *in = app.gBroadcastInDevice;
        const qint64 port = EditFieldBroadcastPortIn->text().trimmed().toLongLong();
        in->pAddress = address;
        in->SetPort(port);
        if (app.gBroadCastAcceptInAtPortIn)
            in->SetExclusivelyAsPortIn();
        else
            in->SetExclusivelyAsPortOut();
        app.gBroadcastPortIn = port;
        in->DoConnection();
    }
}
