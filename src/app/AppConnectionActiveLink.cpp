// The link in use, chosen from the settings at the moment of each command.
#include "app/App.h"

#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

CommandLink *AppConnection::GetActiveLink() const { return GetActiveLink(LinkUse::Command); }

CommandLink *AppConnection::GetActiveLink(LinkUse use) const { return activeLink(use, false); }

CommandLink *AppConnection::GetActiveCentralLink() const { return activeLink(LinkUse::Command, true); }

bool AppConnection::SerialPortChosen() const
{
    // A port stored by its name alone (a device the system's list does not show) has no
    // position in the list, but is in use once it is open.
    const App &app = App::get();
    return app.gComPort >= 0 || (app.gSerialDevice && app.gSerialDevice->IsOpened());
}

CommandLink *AppConnection::activeLink(LinkUse use, bool secondNetworkKind) const
{
    const App &app = App::get();
    if (use == LinkUse::Raw) {
        // The kind of link the user last connected, whatever the interface kind says.
        if (app.gUseEthernet)
            return GetConnectedNetworkLink();
        SerialCU *serial = app.gSerialDevice;
        return SerialPortChosen() && serial && serial->CheckPort() ? serial : nullptr;
    }
    // The link the settings name; only that one is asked whether it is connected.
    CommandLink *link = nullptr;
    bool connected = false;
    if (app.gDevice == 13 || (secondNetworkKind && app.gDevice == 14)) {
        if (app.gEthernetProtocol == 1 && app.gBroadcastOutDevice) {
            link = app.gBroadcastOutDevice;
            connected = app.gBroadcastOutDevice->CheckPort();
        } else if (app.gEthernetProtocol == 0 && app.gEthernetDevice) {
            link = app.gEthernetDevice;
            connected = app.gEthernetDevice->CheckPort();
        }
    } else if (app.gDevice == 9) {
        if (SerialPortChosen() && app.gSerialDevice) {
            link = app.gSerialDevice;
            connected = app.gSerialDevice->CheckPort();
        }
    }
    if (!link)
        return nullptr;
    if (connected)
        return link;
    return use != LinkUse::Command && link->myCAN && link->TakesWhileDisconnected(use) ? link : nullptr;
}

bool AppConnection::InterfaceKindHasLink() const
{
    const qint64 device = App::get().gDevice;
    return device == 13 || device == 9;
}

CommandLink *AppConnection::GetConnectedNetworkLink() const
{
    const App &app = App::get();
    if (app.gEthernetProtocol == 1) {
        if (BroadcastCU *udp = app.gBroadcastOutDevice; udp && udp->CheckPort())
            return udp;
    } else if (app.gEthernetProtocol == 0) {
        if (EthernetCU *tcp = app.gEthernetDevice; tcp && tcp->CheckPort())
            return tcp;
    }
    return nullptr;
}
