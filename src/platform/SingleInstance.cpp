#include "platform/SingleInstance.h"
#include "platform/TemporaryFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A later start's message: this header, the payload's length (4 bytes, big-endian), then each
// path's bytes followed by a zero byte (no path holds one). The running program answers 'A'
// once it has the whole message and 'D' once the files are open; a program that ends before it
// has opened them answers 'E' instead (before or after 'A'), and the later start starts anew, as
// it does when the connection closes without 'D'. Between 'A' and 'D' the program says 'H' while
// it keeps the files unopened: when a hold begins or the files come during one, and then every
// so often until they are open, so that a start tells a program that still has them from a hung
// one.
constexpr char kHeader[] = "BRWD-OPEN1";
constexpr int kHeaderSize = sizeof kHeader - 1;
constexpr int kPrefixSize = kHeaderSize + 4;
constexpr char kReceived = 'A';
constexpr char kHeld = 'H';
constexpr char kDone = 'D';
constexpr char kEnding = 'E';
// Set on a later start's connection once its whole message is in ('A' sent).
constexpr char kReceivedProperty[] = "brwdReceived";
// Set on a later start's connection once it has been answered for good ('D' or 'E').
constexpr char kAnswered[] = "brwdAnswered";
// How often a start gives itself time anew after a program that ends.
constexpr int kEndingMetAtMost = 3;

// The longest socket name QLocalServer::listen and QLocalSocket::connectToServer take: a socket
// address has room for 107 bytes and its terminating zero, but on Linux Qt keeps one more byte
// free (for the leading zero of an abstract name) even for a name in the file system.
constexpr qsizetype kMaxSocketNameBytes = qsizetype(sizeof(sockaddr_un::sun_path)) - 2;

bool isPrivateFolder(const QByteArray &path, bool followLink)
{
    struct stat status {};
    const int rc = followLink ? ::stat(path.constData(), &status) : ::lstat(path.constData(), &status);
    return rc == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
           && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QByteArray encodeHandOver(const QStringList &paths)
{
    QByteArray payload;
    for (const QString &path : paths) {
        const QByteArray bytes = QFile::encodeName(path);
        if (bytes.isEmpty() || bytes.contains('\0'))
            continue;
        if (payload.size() + bytes.size() + 1 > SingleInstance::kMaxMessageBytes) {
            qWarning("bramwinde: too many files at once; not handed over from: %s", bytes.constData());
            break;
        }
        payload += bytes;
        payload += '\0';
    }
    QByteArray message(kHeader, kHeaderSize);
    char length[4];
    qToBigEndian<quint32>(quint32(payload.size()), length);
    message.append(length, 4);
    return message + payload;
}

// Says that the one-program rule is off for this start, and why.
void warnRuleOff(const QString &why)
{
    qWarning("bramwinde: %s; this start runs on its own, and later starts run beside it",
             qUtf8Printable(why));
}

constexpr int kNoAnswer = -1;

// Reads one answer byte, waiting until the deadline; kNoAnswer when none came.
int readAnswer(QLocalSocket &socket, QDeadlineTimer deadline)
{
    while (socket.bytesAvailable() < 1) {
        if (socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return kNoAnswer;
        socket.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 100)));
    }
    char answer = 0;
    socket.getChar(&answer);
    return static_cast<unsigned char>(answer);
}

// Whether the later start on this connection still waits for its files: one that has gone (it
// was killed, or took its files back from a program that kept silent too long) opens them itself
// or wants them no more. Its end is seen on the connection before Qt's own reading has seen it.
bool stillWaits(QLocalSocket *socket)
{
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return false;
    char byte = 0;
    const ssize_t n = ::recv(int(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

// Whether this later start has its files in the running program, not opened yet.
bool heldFor(const QLocalSocket *socket)
{
    return socket->property(kReceivedProperty).toBool() && !socket->property(kAnswered).toBool()
           && socket->state() == QLocalSocket::ConnectedState;
}

void sayHeld(QLocalSocket *socket)
{
    socket->write(&kHeld, 1);
    socket->flush();
}

} // namespace

QString SingleInstance::runtimeFolder()
{
    // The user's own setting is trusted through a link; the fallback in the shared temporary
    // folder is not, since anyone could have placed a link there.
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (xdg.startsWith('/') && isPrivateFolder(xdg, true))
        return QFile::decodeName(xdg);
    // In the temporary folder (/tmp when TMPDIR names no folder), never at the root.
    const QString fallback = temporaryFolder() + QStringLiteral("/bramwinde-") + QString::number(::geteuid());
    const QByteArray native = QFile::encodeName(fallback);
    ::mkdir(native.constData(), 0700);
    return isPrivateFolder(native, false) ? fallback : QString();
}

QString SingleInstance::fileKey(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
}

SingleInstance::SingleInstance(const QString &runtimeFolder, const QString &key, Timeouts timeouts,
                               QObject *parent)
    : QObject(parent), mTimeouts(timeouts)
{
    if (runtimeFolder.isEmpty())
        return;
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString base = runtimeFolder + QStringLiteral("/bramwinde-") + QString::fromLatin1(hash);
    mSocketPath = base + QStringLiteral(".socket");
    mLockPath = base + QStringLiteral(".lock");
    // A folder whose path leaves too little room for the socket's name is reached through a
    // descriptor of it held open here: the socket still lies in that private folder, under a
    // name only this process can use.
    if (QFile::encodeName(mSocketPath).size() <= kMaxSocketNameBytes) {
        mSocketName = mSocketPath;
        return;
    }
    mFolderFd = ::open(QFile::encodeName(runtimeFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (mFolderFd < 0) {
        mNameProblem = QStringLiteral("cannot open the runtime folder %1: %2")
                           .arg(runtimeFolder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mSocketName = QStringLiteral("/proc/self/fd/%1/").arg(mFolderFd) + QFileInfo(mSocketPath).fileName();
}

SingleInstance::SingleInstance(const QString &runtimeFolder, const QString &key, QObject *parent)
    : SingleInstance(runtimeFolder, key, Timeouts{}, parent)
{
}

SingleInstance::~SingleInstance()
{
    // The socket file goes first, then the lock: a start in between waits for the lock.
    if (mServer)
        mServer->close();
    if (mLockFd >= 0)
        ::close(mLockFd);
    // Last: the socket's name leads through it.
    if (mFolderFd >= 0)
        ::close(mFolderFd);
}

SingleInstance::Outcome SingleInstance::start(const QStringList &paths)
{
    if (mLockFd >= 0 || mReleased)
        return Outcome::Alone;
    if (mSocketPath.isEmpty()) {
        warnRuleOff(QStringLiteral("no private runtime folder (XDG_RUNTIME_DIR, or bramwinde-%1 in the"
                                   " temporary folder)").arg(::geteuid()));
        return Outcome::Alone;
    }
    if (mSocketName.isEmpty()) {
        warnRuleOff(mNameProblem);
        return Outcome::Alone;
    }
    const int fd = ::open(QFile::encodeName(mLockPath).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) {
        warnRuleOff(QStringLiteral("cannot open %1: %2")
                        .arg(mLockPath, QString::fromLocal8Bit(std::strerror(errno))));
        return Outcome::Alone;
    }
    QDeadlineTimer deadline(mTimeouts.answerMs);
    // A program that ends may have kept the files a while (it asked whether to quit): the time to
    // become the running program counts anew, a few times at most.
    int endingMet = 0;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            mLockFd = fd;
            if (becomeRunning())
                return Outcome::Running;
            ::close(fd);
            mLockFd = -1;
            return Outcome::Alone;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        // A running program holds the lock; its socket may not be listening yet.
        QLocalSocket socket;
        socket.connectToServer(mSocketName);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
            if (const std::optional<Outcome> outcome = handOver(socket, paths)) {
                ::close(fd);
                return *outcome;
            }
            // The running program ends and did not take the files: it gives up its lock at once,
            // and this start becomes the running program.
            if (++endingMet <= kEndingMetAtMost)
                deadline = QDeadlineTimer(mTimeouts.answerMs);
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(10);
    }
    ::close(fd);
    qWarning("bramwinde: the running program does not answer; this one runs on its own");
    return Outcome::Alone;
}

void SingleInstance::holdFiles(bool held)
{
    const bool began = held && !mHeld;
    mHeld = held;
    if (began && mServer && !mReleased) {
        // Files already in, whose opening is still to come, now wait for the hold's end too.
        const QList<QLocalSocket *> peers = mServer->findChildren<QLocalSocket *>();
        for (QLocalSocket *peer : peers) {
            if (heldFor(peer))
                sayHeld(peer);
        }
    }
    if (held)
        return;
    // In the order they came, each from the event loop as any delivery.
    for (const Waiting &waiting : std::exchange(mWaiting, {}))
        QMetaObject::invokeMethod(this, [this, socket = waiting.socket, paths = waiting.paths] {
            deliver(socket, paths);
        }, Qt::QueuedConnection);
}

void SingleInstance::release()
{
    if (mReleased)
        return;
    mReleased = true;
    mWaiting.clear();
    if (mServer) {
        // Every later start connected and not answered for good, its message whole or not, starts
        // anew; one still waiting in the socket's queue finds its connection closed and does too.
        const QList<QLocalSocket *> peers = mServer->findChildren<QLocalSocket *>();
        for (QLocalSocket *peer : peers) {
            if (peer->property(kAnswered).toBool() || peer->state() != QLocalSocket::ConnectedState)
                continue;
            peer->setProperty(kAnswered, true);
            peer->write(&kEnding, 1);
            peer->flush();
            peer->disconnectFromServer();
        }
        // The socket file goes first, then the lock: a start in between waits for the lock.
        mServer->close();
    }
    if (mLockFd >= 0) {
        ::close(mLockFd);
        mLockFd = -1;
    }
}

bool SingleInstance::becomeRunning()
{
    // Whatever socket file is left here belongs to a program that ended: the lock is ours.
    QLocalServer::removeServer(mSocketName);
    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(mSocketName)) {
        warnRuleOff(QStringLiteral("cannot listen on %1: %2").arg(mSocketPath, mServer->errorString()));
        delete mServer;
        mServer = nullptr;
        return false;
    }
    connect(mServer, &QLocalServer::newConnection, this, &SingleInstance::acceptPeer);
    return true;
}

std::optional<SingleInstance::Outcome> SingleInstance::handOver(QLocalSocket &socket, const QStringList &paths)
{
    const QByteArray message = encodeHandOver(paths);
    socket.write(message);
    const QDeadlineTimer answer(mTimeouts.answerMs);
    while (socket.bytesToWrite() > 0 && !answer.hasExpired()
           && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForBytesWritten(int(qMin<qint64>(answer.remainingTime(), 100)));
    const int received = readAnswer(socket, answer);
    // A program that ends says so, or closes the connection without a word (it had not taken
    // it from the socket's queue yet).
    if (received == kEnding || (received == kNoAnswer && socket.state() != QLocalSocket::ConnectedState))
        return std::nullopt;
    if (received != kReceived) {
        qWarning("bramwinde: the running program does not answer; this one runs on its own");
        return Outcome::Alone;
    }
    // The files are handed over: this start ends once they are open. A program that still holds
    // them (it asks whether to quit) says so now and then, and the start waits on; one that ends,
    // or goes, without having opened them leaves them to this start.
    QDeadlineTimer word(mTimeouts.openedMs);
    for (;;) {
        const int said = readAnswer(socket, word);
        if (said == kDone)
            return Outcome::HandedOver;
        if (said == kEnding || (said == kNoAnswer && socket.state() != QLocalSocket::ConnectedState))
            return std::nullopt;
        if (said == kHeld) {
            word = QDeadlineTimer(mTimeouts.openedMs);
            continue;
        }
        // Stray bytes say nothing of the files.
        if (said != kNoAnswer && !word.hasExpired())
            continue;
        // No word all that while: the program hangs. The connection closes as this start ends its
        // hand-over, so that the program, should it come back, opens nothing of it.
        qWarning("bramwinde: the running program took the files but has not opened them; this start"
                 " opens them and runs on its own");
        socket.abort();
        return Outcome::Alone;
    }
}

void SingleInstance::acceptPeer()
{
    while (QLocalSocket *socket = mServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readPeer(socket); });
        // A peer that does not send its whole message in time is dropped.
        QTimer::singleShot(mTimeouts.messageMs, socket, [socket] {
            if (socket->property(kReceivedProperty).toBool())
                return;
            socket->abort();
            socket->deleteLater();
        });
        readPeer(socket);
    }
}

void SingleInstance::readPeer(QLocalSocket *socket)
{
    if (socket->property(kReceivedProperty).toBool() || socket->bytesAvailable() < kPrefixSize)
        return;
    const QByteArray prefix = socket->peek(kPrefixSize);
    const quint32 length = qFromBigEndian<quint32>(prefix.constData() + kHeaderSize);
    if (!prefix.startsWith(QByteArray(kHeader, kHeaderSize)) || length > kMaxMessageBytes) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socket->bytesAvailable() < kPrefixSize + qint64(length))
        return;
    socket->skip(kPrefixSize);
    const QByteArray payload = socket->read(length);
    QStringList paths;
    for (const QByteArray &bytes : payload.split('\0')) {
        if (!bytes.isEmpty())
            paths.append(QFile::decodeName(bytes));
    }
    // Anything after the message is not part of it.
    socket->setProperty(kReceivedProperty, true);
    socket->write(&kReceived, 1);
    socket->flush();
    if (mHeld)
        sayHeld(socket);
    // Until the files are open (or the program ends), the start hears now and then that they are
    // still here: held, or opening under a question that opening them asks.
    auto *stillHeld = new QTimer(socket);
    connect(stillHeld, &QTimer::timeout, socket, [socket] {
        if (heldFor(socket))
            sayHeld(socket);
    });
    stillHeld->start(mTimeouts.stillHeldMs);
    // Opening may show a message box: that runs outside the socket's own signal.
    QMetaObject::invokeMethod(this, [this, socket = QPointer<QLocalSocket>(socket), paths] {
        deliver(socket, paths);
    }, Qt::QueuedConnection);
}

void SingleInstance::deliver(QLocalSocket *socket, const QStringList &paths)
{
    QPointer<QLocalSocket> peer(socket);
    // A program that ends opens nothing: the release told the later start to start anew.
    if (mReleased)
        return;
    if (mHeld) {
        mWaiting.append({peer, paths});
        return;
    }
    // Files whose start has gone are not opened here: it opens them itself, or was stopped.
    if (!stillWaits(peer))
        return;
    emit filesHandedOver(paths);
    if (!peer || peer->property(kAnswered).toBool())
        return;
    peer->setProperty(kAnswered, true);
    peer->write(&kDone, 1);
    peer->flush();
    peer->disconnectFromServer();
}

} // namespace platform
