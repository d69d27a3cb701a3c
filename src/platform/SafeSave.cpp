#include "platform/SafeSave.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// By default the system ends a process that writes past its file-size limit. Ignored, the
// write fails with EFBIG instead, which the save reports like a full disk. A handler someone
// installed on purpose is left alone. Checked at every save: a child process may have been
// given the default again.
void ignoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
        && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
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
    ignoreFileSizeSignal();
    // Unbuffered: every write reaches the system at once, so its answer is seen here.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    fail(file.errorString());
    return false;
}

bool SafeSave::takePermissionsOf(const QString &path)
{
    if (failed() || done || !file.isOpen())
        return false;
    struct stat source {};
    if (::stat(QFile::encodeName(path).constData(), &source) != 0) {
        fail(systemReason(errno));
        return false;
    }
    if (::fchmod(file.handle(), source.st_mode & 0777) != 0) {
        fail(systemReason(errno));
        return false;
    }
    return true;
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

bool onReadOnlyFileSystem(const QString &path)
{
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), W_OK) != 0
           && errno == EROFS;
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
