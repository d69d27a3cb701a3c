#include "platform/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SafeSave::SafeSave(const QString &path) : file(path) {}

SafeSave::~SafeSave()
{
    if (!done)
        cancel();
}

bool SafeSave::open()
{
    // Unbuffered: every write reaches the system at once, so its answer is seen here.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    fail(file.errorString());
    return false;
}

bool SafeSave::write(QByteArrayView bytes)
{
    if (failed() || done || !file.isOpen())
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += n;
            continue;
        }
        // A short write is followed by one that fails with the reason (full disk, size limit).
        const int error = errno;
        fail(file.error() != QFileDevice::NoError || error == 0 ? file.errorString()
                                                                : systemReason(error));
        return false;
    }
    return true;
}

bool SafeSave::commit()
{
    if (done || !file.isOpen())
        return false;
    if (failed()) {
        cancel();
        return false;
    }
    // Some file systems only report a full disk when the data is flushed.
    if (!file.flush()) {
        fail(file.errorString());
        cancel();
        return false;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        fail(systemReason(errno));
        cancel();
        return false;
    }
    done = true;
    if (!file.commit()) {
        fail(file.errorString());
        return false;
    }
    return true;
}

void SafeSave::cancel()
{
    done = true;
    // The temporary goes when the QSaveFile does.
    if (file.isOpen())
        file.cancelWriting();
}

void SafeSave::fail(const QString &why)
{
    failure = why.isEmpty() ? QStringLiteral("write error") : why;
}

bool saveBytes(const QString &path, QByteArrayView bytes, QString *reason)
{
    SafeSave save(path);
    const bool ok = save.open() && save.write(bytes) && save.commit();
    if (!ok && reason)
        *reason = save.reason();
    return ok;
}

} // namespace platform
