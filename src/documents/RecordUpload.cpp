#include "documents/RecordUpload.h"

#include "app/App.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"

bool sendRecordUpload(const QString &kind, const QString &text)
{
    App &app = App::get();
    if (text.isEmpty() || kind.isEmpty() || app.gDevice != 13)
        return false;
    // The link and its protocol code are chosen now, from the current settings.
    if (app.gEthernetProtocol == 1 && app.gBroadcastOutDevice
        && app.gBroadcastOutDevice->CheckPort()) {
        app.gBroadcastOutDevice->EntryUpload(kind, text, 61);
        return true;
    }
    if (app.gEthernetProtocol == 0 && app.gEthernetDevice && app.gEthernetDevice->CheckPort()) {
        app.gEthernetDevice->EntryUpload(kind, text, 51);
        return true;
    }
    return false;
}
