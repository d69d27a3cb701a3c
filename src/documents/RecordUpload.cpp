#include "documents/RecordUpload.h"

#include "app/App.h"
#include "links/CommandLink.h"

bool sendRecordUpload(const QString &kind, const QString &text)
{
    App &app = App::get();
    if (text.isEmpty() || kind.isEmpty() || app.gDevice != 13)
        return false;
    // The link and its protocol code are chosen now, from the current settings.
    CommandLink *link = app.GetActiveLink();
    if (!link)
        return false;
    link->EntryUpload(kind, text, link->ProtocolCode());
    return true;
}
