#pragma once
#include <QByteArray>
#include <QString>

class QFile;

namespace platform {

enum class OpenForReading {
    Opened,
    NotRegular, // a FIFO, a device, a socket or a folder: never opened for reading
    Failed,     // missing, no permission...: `file.errorString()` or the reason says why
};

// Opens a file for reading only when it is a regular file. Opening a FIFO waits for a writer
// for ever and a device may never end; the kind is checked on the opened handle, so nothing
// swapped in between a check and the open can slip through.
OpenForReading openRegularFile(QFile &file, const QString &path, QString *reason = nullptr);

// The file's bytes from where it stands to its end, at most `limit` of them. Read into a block
// of the size the file has (a file that grew meanwhile is read on), not into one of the limit's
// size.
QByteArray readUpTo(QFile &file, qint64 limit);

} // namespace platform
