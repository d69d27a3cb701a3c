#include "platform/FileOpen.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

OpenForReading openRegularFile(QFile &file, const QString &path, QString *reason)
{
    auto say = [reason](const QString &why) {
        if (reason)
            *reason = why;
    };
    // Without O_NONBLOCK the open of a FIFO itself would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        say(QString::fromLocal8Bit(std::strerror(errno)));
        return OpenForReading::Failed;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        say(QStringLiteral("not a regular file"));
        return OpenForReading::NotRegular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        say(file.errorString());
        return OpenForReading::Failed;
    }
    return OpenForReading::Opened;
}

QByteArray readUpTo(QFile &file, qint64 limit)
{
    const qsizetype expected = qsizetype(qBound<qint64>(0, file.size() - file.pos(), limit));
    QByteArray bytes(expected, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < expected) {
        const qint64 n = file.read(bytes.data() + got, expected - got);
        if (n <= 0)
            break;
        got += qsizetype(n);
    }
    bytes.truncate(got);
    // A file that grew since its size was told is read on, in pieces, to its end or the limit.
    if (got == expected) {
        char piece[16 * 1024];
        while (bytes.size() < limit) {
            const qint64 n = file.read(piece, qMin<qint64>(sizeof piece, limit - bytes.size()));
            if (n <= 0)
                break;
            bytes.append(piece, qsizetype(n));
        }
    }
    return bytes;
}

} // namespace platform
