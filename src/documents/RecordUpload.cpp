#include "documents/RecordUpload.h"

#include "app/App.h"
#include "links/CommandLink.h"
#include "links/PacedSendQueue.h"

#include <QTimer>

#include <memory>
#include <utility>

namespace {
// Frames an upload lets wait at the link before it hands on its next record: over TCP a few
// milliseconds of writing, over UDP a few seconds of the command pause.
constexpr qsizetype kAhead = 256;
// How long a wait for room lasts at the most before it looks again.
constexpr int kLookAgainMs = 250;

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

void recordUploadWhenLinkHasRoom(QObject *context, std::function<void()> then)
{
    // Whichever comes first runs it, once.
    const auto once = std::make_shared<std::function<void()>>(std::move(then));
    const auto go = [once] {
        if (std::function<void()> f = std::exchange(*once, nullptr))
            f();
    };
    if (CommandLink *link = uploadLink())
        link->sendQueue().whenFewerThan(kAhead, context, go);
    QTimer::singleShot(kLookAgainMs, context, go);
}
