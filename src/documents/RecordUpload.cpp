#include "documents/RecordUpload.h"

#include "app/App.h"
#include "links/CommandLink.h"
#include "links/PacedSendQueue.h"

namespace {
// Frames an upload lets wait at the link before it hands on its next record: over TCP a few
// milliseconds of writing, over UDP a few seconds of the command pause.
constexpr qsizetype kAhead = 256;

// The link the current settings choose for an upload; nullptr when none takes one.
CommandLink *uploadLink()
{
    App &app = App::get();
    return app.gDevice == 13 ? app.GetActiveLink() : nullptr;
}
} // namespace

bool sendRecordUpload(const QString &kind, const QString &text)
{
    if (text.isEmpty() || kind.isEmpty())
        return false;
    // The link and its protocol code are chosen now, from the current settings.
    CommandLink *link = uploadLink();
    if (!link)
        return false;
    link->EntryUpload(kind, text, link->ProtocolCode());
    return true;
}

bool recordUploadLinkHasRoom()
{
    CommandLink *link = uploadLink();
    return !link || link->sendQueue().pending() < kAhead;
}
