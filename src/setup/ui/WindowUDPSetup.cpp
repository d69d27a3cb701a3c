#include "setup/ui/WindowUDPSetup.h"

#include "app/App.h"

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

WindowUDPSetup::WindowUDPSetup(QWidget *parent) : QWidget(parent, Qt::Window)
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
    AdjustControlsToLanguage();
}

void WindowUDPSetup::AdjustControlsToLanguage()
{
    setWindowTitle(App::get().LanguageStringInterfaceSetup());
}

void WindowUDPSetup::PushButtonEthernetConnect_Action()
{
    // Connecting comes with the links.
}
