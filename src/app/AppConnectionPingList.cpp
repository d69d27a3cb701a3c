// The devices that answered a ping, the identifier query sent to each new one, the ZazuD88
// modules among them, and the program's own answers as a bus node.
#include "app/App.h"

#include "can/ReplySinks.h"
#include "links/CommandLink.h"

void AppConnection::AddPingResult(qint64 uid, qint64 deviceType)
{
    // One row per UID (a repeated answer changes nothing and asks nothing); the list is capped.
    ReplyRoutes::get().AddPingResult(uid, deviceType);
}

void AppConnection::CheckCS2RequestGeraetekenner(qint64 uid)
{
    App &app = App::get();
    if (app.gAppIsQuitting())
        return;
    // Asked by the program itself, not the user: it waits behind the user's commands.
    if (CommandLink *link = app.GetActiveLink())
        link->AskNewDeviceForIdentifier(uid, link->ProtocolCode());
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

void AppConnection::CheckCS2ReplyToPing() { ReplyRoutes::get().CheckCS2ReplyToPing(App::get()); }

void AppConnection::CheckCS2ReplyToAbfrageStatusDatenKonfiguration()
{
    ReplyRoutes::get().CheckCS2ReplyToAbfrageStatusDatenKonfiguration(App::get());
}

void AppConnection::CheckDeviceStatus()
{
    App &app = App::get();
    if (app.gAppIsQuitting())
        return;
    if (CommandLink *link = app.GetActiveLink())
        link->DeviceStatus(link->ProtocolCode());
}
