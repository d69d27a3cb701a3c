#pragma once
#include <QString>

// Sends "[" + kind + "]" + LF + the record text as one config data stream over the network link
// the current settings choose (UDP or TCP to a network central). True when a connected link
// took the stream; false, with nothing sent, when no link is chosen, it is missing or not
// connected, or the text is empty.
bool sendRecordUpload(const QString &kind, const QString &text);
