// The link in use, chosen from the settings at the moment of each command.
#include "app/App.h"

#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

AppConnection::ActiveLink AppConnection::GetActiveLink() const
{
    const App &app = App::get();
    ActiveLink link;
    if (app.gDevice == 13) {
        if (app.gEthernetProtocol == 1) {
            if (BroadcastCU *udp = app.gBroadcastOutDevice; udp && udp->CheckPort())
                link.udp = udp;
        } else if (app.gEthernetProtocol == 0) {
            if (EthernetCU *tcp = app.gEthernetDevice; tcp && tcp->CheckPort())
                link.tcp = tcp;
        }
    } else if (app.gDevice == 9) {
        if (SerialCU *serial = app.gSerialDevice; app.gComPort >= 0 && serial && serial->CheckPort())
            link.serial = serial;
    }
    return link;
}
