#pragma once
#include <QString>

#include <functional>

class QObject;

// Sends "[" + kind + "]" + LF + the record text as one config data stream over the network link
// the current settings choose (UDP or TCP to a network central). True when a connected link
// took the stream; false, with nothing sent, when no link is chosen, it is missing or not
// connected, or the text is empty.
bool sendRecordUpload(const QString &kind, const QString &text);

// Whether an upload of many records may hand the next one to the link the current settings
// choose: that link has only a few hundred frames still to write (no link: the record is not
// sent, with nothing to wait for). An upload that keeps no further ahead of the wire never
// leaves the link much to write in one go, the link's other commands never wait long behind it,
// and a quit ends it with little of it still to go out.
bool recordUploadLinkHasRoom();
// Runs `then` once, from the event loop, when that link may have room again: once its queue has
// written down to the room, and in any case a while later (the settings may choose another link
// meanwhile). Dropped with `context`.
void recordUploadWhenLinkHasRoom(QObject *context, std::function<void()> then);
