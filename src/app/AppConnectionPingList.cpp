// The devices that answered a ping, the identifier query sent to each new one, the ZazuD88
// modules among them, and the program's own answers as a bus node.
#include "app/App.h"

#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

void AppConnection::AddPingResult(qint64 uid, qint64 deviceType)
{
    // One row per UID (a repeated answer changes nothing and asks nothing); the list is capped.
    ReplyRoutes::get().AddPingResult(uid, deviceType);
}

void AppConnection::CheckCS2RequestGeraetekenner(qint64 uid)
{
    App &app = App::get();
    if (app.gAppIsQuitting)
        return;
    if (app.gDevice == 13) {
        if (BroadcastCU *udp = app.gBroadcastOutDevice;
            app.gEthernetProtocol == 1 && udp && udp->CheckPort()) {
            udp->S88AbfrageGeraetekenner(uid, 61);
        } else if (EthernetCU *tcp = app.gEthernetDevice;
                   app.gEthernetProtocol == 0 && tcp && tcp->CheckPort()) {
            tcp->S88AbfrageGeraetekenner(uid, 51);
        }
    } else if (app.gDevice == 9) {
        if (SerialCU *serial = app.gSerialDevice; app.gComPort >= 0 && serial && serial->CheckPort())
            serial->S88AbfrageGeraetekennerCCSchnitte2(uid);
    }
}

QString AppConnection::GetZazuD88FromPingList() const
{
    // Device type 64 is a ZazuD88.
    QStringList pairs;
    for (const PingResultList::Row &row : ReplyRoutes::get().pingResults.rows())
        if (row.type == 64)
            pairs << row.uidText << row.identifier;
    return pairs.join(u'|');
}

void AppConnection::CheckCS2ReplyToPing() { ReplyRoutes::get().CheckCS2ReplyToPing(); }

void AppConnection::CheckCS2ReplyToAbfrageStatusDatenKonfiguration()
{
    ReplyRoutes::get().CheckCS2ReplyToAbfrageStatusDatenKonfiguration();
}

void AppConnection::CheckDeviceStatus()
{
    App &app = App::get();
    if (app.gAppIsQuitting)
        return;
    if (app.gDevice == 13) {
        if (app.gEthernetProtocol == 1) {
            if (BroadcastCU *udp = app.gBroadcastOutDevice; udp && udp->CheckPort())
                udp->DeviceStatus(61);
        } else if (app.gEthernetProtocol == 0) {
            if (EthernetCU *tcp = app.gEthernetDevice; tcp && tcp->CheckPort())
                tcp->DeviceStatus(51);
        }
    } else if (app.gDevice == 9) {
        if (SerialCU *serial = app.gSerialDevice; app.gComPort >= 0 && serial && serial->CheckPort())
            serial->DeviceStatusCCSchnitte2();
    }
}
