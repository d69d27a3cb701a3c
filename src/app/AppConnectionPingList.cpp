#include "app/App.h"
#include "can/ReplySinks.h"

QString AppConnection::GetZazuD88FromPingList() const
{
    // Device type 64 is a ZazuD88.
    QStringList pairs;
    for (const PingResultList::Row &row : ReplyRoutes::get().pingResults.rows())
        if (row.type == 64)
            pairs << row.uidText << row.identifier;
    return pairs.join(u'|');
}
