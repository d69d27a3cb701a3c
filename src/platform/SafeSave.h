#pragma once
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace platform {

// Writes a file through a temporary beside it and renames that over the target only when every
// byte reached the disk. A short write, a full disk or a file-size limit leaves the target as it
// was and gives the system's reason ("No space left on device", "File too large").
// QSaveFile alone is not enough: it buffers, and its commit() reports success when the last
// buffered write came up short.
class SafeSave
{
public:
    explicit SafeSave(const QString &path);
    ~SafeSave();
    SafeSave(const SafeSave &) = delete;
    SafeSave &operator=(const SafeSave &) = delete;

    // A file-size limit (ulimit -f) makes a write past it fail with "File too large" instead of
    // ending the program.
    bool open();
    // Gives the new file the access rights of `path` (read and write bits for user, group and
    // others), so that a copy is no more readable than its original. Call after open().
    bool takePermissionsOf(const QString &path);
    // All of `bytes` or a failure; after a failure every further call fails too.
    bool write(QByteArrayView bytes);
    // Makes sure the written bytes are on the disk, then replaces the target.
    bool commit();
    // Drops the temporary; the target stays untouched.
    void cancel();

    bool failed() const { return !failure.isEmpty(); }
    // Why the last call failed, in the system's words.
    QString reason() const { return failure; }

private:
    void fail(const QString &why);

    QSaveFile file;
    QString failure;
    bool done = false;
};

// Whether the system refuses to write at `path` (a file or a folder) because the file system it
// lies on is mounted read-only: no right of the user's would change that.
bool onReadOnlyFileSystem(const QString &path);

// The whole content in one go; on failure `reason` (when given) holds the system's reason.
bool saveBytes(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

} // namespace platform
