#pragma once
#include <QByteArray>
#include <QString>

// Texts that the links put into frames.
namespace LinkText {

// "[" + kind + "]" + LF + text, in UTF-8: the text of a config data stream upload.
QByteArray UploadText(const QString &kind, const QString &text);

// The 16-byte loco name field of a lokinfo request: the name in UTF-8 from the first byte,
// zero bytes after it. A longer name is cut before the first character that does not fit
// whole, so no half character goes out.
QByteArray LokNameBlock(const QString &name);

} // namespace LinkText
