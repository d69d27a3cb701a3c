#include "app/App.h"

#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

#include <QSerialPortInfo>

qint64 AppConnection::AnzahlComPorts() const { return QSerialPortInfo::availablePorts().size(); }

void AppConnection::ReserveBroadcastSocketsInRAM()
{
    App &app = App::get();
    if (!app.gBroadcastOutDevice)
        app.gBroadcastOutDevice = new BroadcastCU(&app);
    if (!app.gBroadcastInDevice)
        app.gBroadcastInDevice = new BroadcastCU(&app);
}

void AppConnection::ReserveEthernetTCPSocketsInRAM()
{
    App &app = App::get();
    if (!app.gEthernetDevice)
        app.gEthernetDevice = new EthernetCU(&app);
}

void AppConnection::ReserveSerialDeviceInRAM()
{
    App &app = App::get();
    if (!app.gSerialDevice)
        app.gSerialDevice = new SerialCU(&app);
    if (app.gSerialDevice)
        app.gComPortCount = AnzahlComPorts();
}

void AppConnection::SetTheSerialPortAccordingToGlobalProperties()
{
    App &app = App::get();
    if (!app.gSerialDevice || app.gComPort < 0 || app.gComPort >= AnzahlComPorts())
        return;
    // Binding the port and opening it come with the serial link's port handling.
}
