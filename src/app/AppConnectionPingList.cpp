#include "app/App.h"

QString AppConnection::GetZazuD88FromPingList() const
{
    // The ping list comes with the interface setup window; until then no device is listed.
    return QString();
}
