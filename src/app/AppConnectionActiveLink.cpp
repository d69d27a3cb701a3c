// The link in use, chosen from the settings at the moment of each command.
#include "app/App.h"

#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

CommandLink *AppConnection::GetActiveLink() const
{
    const App &app = App::get();
    if (app.gDevice == 13) {
        return GetConnectedNetworkLink();
    } else if (app.gDevice == 9) {
        if (SerialCU *serial = app.gSerialDevice; app.gComPort >= 0 && serial && serial->CheckPort())
            return serial;
    }
    return nullptr;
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
