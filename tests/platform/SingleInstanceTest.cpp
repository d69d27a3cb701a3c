// One running program per preferences file: a later start hands its files over and ends once
// they are open, waiting as long as the running program says it holds them, and opens them itself
// when that program goes, or hangs, before; what a crashed program left behind and a program that
// does not answer never stop a start; the running program hears only whole, well-formed messages.
#include "platform/SingleInstance.h"
#include "support/ProcessOutput.h"
#include "support/QtWarnings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <memory>
#include <unistd.h>

using platform::SingleInstance;
using Outcome = SingleInstance::Outcome;

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
namespace platform {
inline void PrintTo(SingleInstance::Outcome outcome, std::ostream *os)
{
    switch (outcome) {
    case SingleInstance::Outcome::Running: *os << "Running"; return;
    case SingleInstance::Outcome::HandedOver: *os << "HandedOver"; return;
    case SingleInstance::Outcome::Alone: *os << "Alone"; return;
    }
}
} // namespace platform

namespace {

// Runs the event loop until `done` holds or `ms` (ten seconds) have passed.
template <typename Done>
bool runUntil(Done done, int ms = 10000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A later start, run on a thread of its own (it blocks until the running program, whose event
// loop runs on this thread, has answered). `opened` tells whether the running program had
// opened the files when the later start ended.
struct LaterStart
{
    Outcome outcome = Outcome::Alone;
    bool openedBeforeItEnded = false;
};

LaterStart startLater(const QString &folder, const QString &key, const QStringList &paths,
                      const std::atomic<bool> &opened, SingleInstance::Timeouts timeouts = {})
{
    LaterStart result;
    std::atomic<bool> finished = false;
    // A thread of Qt's: a start that becomes the running program listens there.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(folder, key, timeouts);
        result.outcome = later.start(paths);
        result.openedBeforeItEnded = opened;
        finished = true;
    }));
    thread->start();
    runUntil([&] { return finished.load(); });
    thread->wait();
    return result;
}

// What a program killed while running leaves: a socket file nobody listens on.
void leaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
}

// Sends raw bytes to the running program's socket; returns what it answered until it closed the
// connection (or "<open>" appended when it was still open after two seconds).
QByteArray sendRaw(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(2000))
        return "<not connected>";
    socket.write(bytes);
    QByteArray answer;
    const bool closed = runUntil([&] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    });
    answer += socket.readAll();
    return closed ? answer : answer + "<open>";
}

// Puts an environment variable back as it was.
struct KeptVariable
{
    explicit KeptVariable(const char *name) : name(name), value(qgetenv(name)), set(qEnvironmentVariableIsSet(name)) {}
    ~KeptVariable()
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    const char *name;
    QByteArray value;
    bool set;
};

// A private folder (0700) whose path has at least `length` characters, inside `base`.
QString longFolder(const QTemporaryDir &base, int length)
{
    const QString path = base.path() + u'/' + QString(qMax(1, length - int(base.path().size()) - 1), u'x');
    if (!QDir().mkdir(path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return path;
}

// A private folder inside `base` named by a path of exactly `length` characters, whatever the
// length of `base`'s own path: the path leads through a descriptor of `base` held open by
// `baseFd` (folders of at most 200 characters each).
QString folderOfLength(const QTemporaryDir &base, int baseFd, int length)
{
    const QString lead = QStringLiteral("/proc/self/fd/%1").arg(baseFd);
    QString real = base.path();
    QString named = lead;
    while (named.size() < length) {
        const int room = length - int(named.size()) - 1;
        const QString part(room > 200 ? qMin(200, room - 2) : room, u'x');
        real += u'/' + part;
        named += u'/' + part;
        if (!QDir().mkdir(real) || !QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return QString();
    }
    return named;
}

QByteArray message(const QByteArray &payload)
{
    const quint32 n = quint32(payload.size());
    const char length[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return QByteArray("BRWD-OPEN1") + QByteArray(length, 4) + payload;
}

} // namespace

TEST(SingleInstance, ALaterStartHandsItsFilesToTheRunningProgramAndEndsOnceTheyAreOpen)
{
    QTemporaryDir folder;
    SingleInstance running(folder.path(), QStringLiteral("/home/u/.config/BRWDPrefs.plist"));
    ASSERT_EQ(running.start({QStringLiteral("/first.cs2")}), Outcome::Running);
    QList<QStringList> handed;
    std::atomic<bool> opened = false;
    QObject::connect(&running, &SingleInstance::filesHandedOver, [&](const QStringList &paths) {
        handed.append(paths);
        // Opening takes a while (the event loop runs meanwhile, as under a message box); the
        // later start must still be waiting when it is done.
        const QDeadlineTimer opening(50);
        while (!opening.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        opened = true;
    });

    const struct {
        const char *name;
        QStringList paths;
    } cases[] = {
        {"two files, one with blanks and umlauts",
         {QStringLiteral("/data/my layout/lokomotive.cs2"), QStringLiteral("/data/gleisbild\u00fc.cs2")}},
        {"no file: the running program only comes to the front", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        opened = false;
        const LaterStart later = startLater(folder.path(), QStringLiteral("/home/u/.config/BRWDPrefs.plist"),
                                            c.paths, opened);
        EXPECT_EQ(later.outcome, Outcome::HandedOver);
        EXPECT_TRUE(later.openedBeforeItEnded);
        ASSERT_EQ(handed.size(), 1);
        EXPECT_EQ(handed.first(), c.paths);
    }

    // Another preferences file is another program.
    SingleInstance other(folder.path(), QStringLiteral("/tmp/test-config/BRWDPrefs.plist"));
    EXPECT_EQ(other.start({}), Outcome::Running);
    EXPECT_NE(other.socketPath(), running.socketPath());
}

TEST(SingleInstance, ARuntimeFolderWithALongPathKeepsOneProgram)
{
    // A local socket takes a name of at most 106 bytes; these folders leave no room for it.
    const KeptVariable runtime("XDG_RUNTIME_DIR");
    const KeptVariable tempFolder("TMPDIR");
    QTemporaryDir base;
    const QString folder = longFolder(base, 100);
    ASSERT_FALSE(folder.isEmpty());
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    const struct {
        const char *name;
        QByteArray runtime; // empty: unset
        QString expected;
    } cases[] = {
        {"XDG_RUNTIME_DIR of 100 characters", QFile::encodeName(folder), folder},
        {"its fallback in a TMPDIR of 100 characters", "",
         folder + QStringLiteral("/bramwinde-") + QString::number(::geteuid())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.runtime.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("TMPDIR", QFile::encodeName(folder));
        } else {
            qputenv("XDG_RUNTIME_DIR", c.runtime);
        }
        ASSERT_EQ(SingleInstance::runtimeFolder(), c.expected);
        testsupport::QtWarnings warnings;
        QString socketPath;
        {
            SingleInstance running(c.expected, key);
            ASSERT_EQ(running.start({}), Outcome::Running) << warnings.report();
            QStringList handed;
            QObject::connect(&running, &SingleInstance::filesHandedOver,
                             [&](const QStringList &paths) { handed = paths; });
            std::atomic<bool> unused = false;
            EXPECT_EQ(startLater(c.expected, key, {QStringLiteral("/a.cs2")}, unused).outcome, Outcome::HandedOver);
            EXPECT_EQ(handed, QStringList{QStringLiteral("/a.cs2")});

            // The socket lies in that folder, the user's alone.
            socketPath = running.socketPath();
            EXPECT_EQ(QFileInfo(socketPath).absolutePath(), c.expected);
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &status), 0);
            EXPECT_TRUE(S_ISSOCK(status.st_mode));
            EXPECT_EQ(status.st_mode & 077, 0u);
        }
        EXPECT_FALSE(QFile::exists(socketPath)) << "the program that ended left its socket";
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    }
}

TEST(SingleInstance, EveryLengthOfTheSocketsPathKeepsOneProgram)
{
    // Around the longest name a local socket takes, and far past it.
    const KeptVariable runtime("XDG_RUNTIME_DIR");
    QTemporaryDir base;
    const int baseFd = ::open(QFile::encodeName(base.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(baseFd, 0);
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    const int socketName = int(QStringLiteral("/bramwinde-0123456789abcdef.socket").size());
    for (const int length : {104, 105, 106, 107, 108, 109, 110, 300}) {
        SCOPED_TRACE(QStringLiteral("a socket path of %1 bytes").arg(length).toStdString());
        const QString folder = folderOfLength(base, baseFd, length - socketName);
        ASSERT_EQ(folder.size(), length - socketName);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        ASSERT_EQ(SingleInstance::runtimeFolder(), folder);
        testsupport::QtWarnings warnings;
        QString socketPath;
        {
            SingleInstance running(folder, key);
            ASSERT_EQ(running.start({}), Outcome::Running) << warnings.report();
            ASSERT_EQ(QFile::encodeName(running.socketPath()).size(), length);
            QStringList handed;
            QObject::connect(&running, &SingleInstance::filesHandedOver,
                             [&](const QStringList &paths) { handed = paths; });
            std::atomic<bool> unused = false;
            EXPECT_EQ(startLater(folder, key, {QStringLiteral("/a.cs2")}, unused).outcome, Outcome::HandedOver)
                << warnings.report();
            EXPECT_EQ(handed, QStringList{QStringLiteral("/a.cs2")});
            socketPath = running.socketPath();
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &status), 0);
            EXPECT_TRUE(S_ISSOCK(status.st_mode));
        }
        EXPECT_FALSE(QFile::exists(socketPath)) << "the program that ended left its socket";
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    }
    ::close(baseFd);
}

TEST(SingleInstance, ATemporaryFolderThatIsNoFolderGivesWayToTmp)
{
    // Not the root of the file system, and not the rule off without need.
    const KeptVariable runtime("XDG_RUNTIME_DIR");
    const KeptVariable tempFolder("TMPDIR");
    QTemporaryDir base;
    QFile file(base.path() + QStringLiteral("/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString expected = QStringLiteral("/tmp/bramwinde-") + QString::number(::geteuid());
    const struct {
        const char *name;
        QString tmpdir;
    } cases[] = {
        {"a TMPDIR that is not there", base.path() + QStringLiteral("/gone")},
        {"a TMPDIR that is a file", file.fileName()},
    };
    qunsetenv("XDG_RUNTIME_DIR");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TMPDIR", QFile::encodeName(c.tmpdir));
        EXPECT_EQ(SingleInstance::runtimeFolder(), expected);
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 077, 0u);
    }
}

TEST(SingleInstance, AStartThatCannotKeepOneProgramSaysSo)
{
    QTemporaryDir base;
    const QString missing = base.path() + QStringLiteral("/gone");
    const struct {
        const char *name;
        QString folder;
        const char *reason;
    } cases[] = {
        {"no private runtime folder", QString(), "no private runtime folder"},
        {"a folder that is not there", missing, "/gone"},
        {"a folder with a long path that is not there", missing + u'/' + QString(100, u'x'), "/gone/xxx"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::QtWarnings warnings;
        SingleInstance start(c.folder, QStringLiteral("/k"));
        EXPECT_EQ(start.start({}), Outcome::Alone);
        ASSERT_EQ(warnings.messages().size(), 1);
        EXPECT_TRUE(warnings.messages().first().contains(QLatin1String(c.reason))) << warnings.report();
        EXPECT_TRUE(warnings.messages().first().contains(QLatin1String("later starts run beside it")))
            << warnings.report();
    }
}

TEST(SingleInstance, WhatAProgramThatEndedLeftBehindDoesNotStopAStart)
{
    QTemporaryDir folder;
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    {
        // A program that ended normally: its lock file stays, its socket is gone.
        SingleInstance ended(folder.path(), key);
        ASSERT_EQ(ended.start({}), Outcome::Running);
    }
    SingleInstance probe(folder.path(), key);
    ASSERT_TRUE(QFile::exists(probe.lockPath()));
    EXPECT_FALSE(QFile::exists(probe.socketPath()));
    // A program killed while running: its socket file is left too.
    leaveStaleSocket(probe.socketName());

    QElapsedTimer clock;
    clock.start();
    SingleInstance next(folder.path(), key);
    ASSERT_EQ(next.start({}), Outcome::Running);
    EXPECT_LT(clock.elapsed(), 1000) << "the start waited for a program that is gone";
    QStringList handed;
    QObject::connect(&next, &SingleInstance::filesHandedOver, [&](const QStringList &paths) { handed = paths; });
    std::atomic<bool> unused = false;
    EXPECT_EQ(startLater(folder.path(), key, {QStringLiteral("/a.cs2")}, unused).outcome, Outcome::HandedOver);
    EXPECT_EQ(handed, QStringList{QStringLiteral("/a.cs2")});
}

TEST(SingleInstance, ARunningProgramThatDoesNotAnswerIsTakenAsGone)
{
    QTemporaryDir folder;
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    SingleInstance::Timeouts quick;
    quick.answerMs = 200;
    SingleInstance probe(folder.path(), key);
    // A program holds the lock (a lock taken through another opening of the file).
    const int fd = ::open(QFile::encodeName(probe.lockPath()).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "it listens but never answers" : "its socket is not there");
        QLocalServer silent;
        if (listening) {
            ASSERT_TRUE(silent.listen(probe.socketName()));
        }
        QElapsedTimer clock;
        clock.start();
        SingleInstance later(folder.path(), key, quick);
        EXPECT_EQ(later.start({QStringLiteral("/a.cs2")}), Outcome::Alone);
        EXPECT_GE(clock.elapsed(), 190);
        EXPECT_LT(clock.elapsed(), 3000);
    }
    ::close(fd);
}

TEST(SingleInstance, TheRunningProgramHearsOnlyAWholeWellFormedMessage)
{
    QTemporaryDir folder;
    SingleInstance::Timeouts quick;
    quick.messageMs = 150;
    SingleInstance running(folder.path(), QStringLiteral("/k"), quick);
    ASSERT_EQ(running.start({}), Outcome::Running);
    QList<QStringList> handed;
    QObject::connect(&running, &SingleInstance::filesHandedOver, [&](const QStringList &paths) { handed.append(paths); });

    const struct {
        const char *name;
        QByteArray bytes;
        QByteArray answer;
        QStringList paths; // empty: nothing handed over
    } cases[] = {
        {"well formed", message(QByteArray("/a.cs2\0/b c.cs2\0", 16)), "AD",
         {QStringLiteral("/a.cs2"), QStringLiteral("/b c.cs2")}},
        {"wrong header", QByteArray("BRWD-OPEN9\0\0\0\x07/a.cs2\0", 21), "", {}},
        {"one byte over the size limit", message(QByteArray(SingleInstance::kMaxMessageBytes, 'x') + '\0'), "", {}},
        {"the message never ends", QByteArray("BRWD-OPEN1\0\0\0\x20/a.cs2", 20), "", {}},
        {"a header cut short", QByteArray("BRWD-OP"), "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        EXPECT_EQ(sendRaw(running.socketName(), c.bytes), c.answer);
        QCoreApplication::processEvents();
        if (c.paths.isEmpty()) {
            EXPECT_TRUE(handed.isEmpty());
        } else {
            ASSERT_EQ(handed.size(), 1);
            EXPECT_EQ(handed.first(), c.paths);
        }
    }
}

TEST(SingleInstance, TheSocketLiesInAFolderOfTheUsersAlone)
{
    const KeptVariable runtime("XDG_RUNTIME_DIR");
    const KeptVariable tempFolder("TMPDIR");
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString fallback = temp.path() + QStringLiteral("/bramwinde-") + QString::number(::geteuid());

    QTemporaryDir own; // 0700
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::ExeOther);
    const struct {
        const char *name;
        QByteArray runtime; // empty: unset
        QString expected;
    } cases[] = {
        {"a private XDG_RUNTIME_DIR", QFile::encodeName(own.path()), own.path()},
        {"one others may enter", QFile::encodeName(open.path()), fallback},
        {"a relative one", "relative/run", fallback},
        {"none", "", fallback},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(SingleInstance::runtimeFolder(), c.expected);
    }
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A fallback someone else placed (here a link, or a folder others may enter) is not used.
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QFile::remove(fallback) || QDir().rmdir(fallback));
    ASSERT_TRUE(QFile::link(own.path(), fallback));
    EXPECT_EQ(SingleInstance::runtimeFolder(), QString());
    QFile::remove(fallback);
    ASSERT_TRUE(QDir().mkdir(fallback));
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    EXPECT_EQ(SingleInstance::runtimeFolder(), QString());

    // The socket itself is the user's alone.
    SingleInstance running(own.path(), QStringLiteral("/k"));
    ASSERT_EQ(running.start({}), Outcome::Running);
    ASSERT_EQ(::stat(QFile::encodeName(running.socketPath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 077, 0u);
}

TEST(SingleInstance, AProgramThatEndsIsTheRunningProgramNoMore)
{
    QTemporaryDir folder;
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    SingleInstance ending(folder.path(), key);
    ASSERT_EQ(ending.start({}), Outcome::Running);
    QStringList handed;
    QObject::connect(&ending, &SingleInstance::filesHandedOver, [&](const QStringList &paths) { handed << paths; });
    ending.release();
    EXPECT_TRUE(ending.released());
    EXPECT_FALSE(QFile::exists(ending.socketPath())) << "the socket is still there";

    // A start now becomes the running program itself, at once; the program that ends hears nothing.
    testsupport::QtWarnings warnings;
    QElapsedTimer clock;
    clock.start();
    LaterStart next;
    std::atomic<bool> finished = false;
    bool socketThere = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(folder.path(), key);
        next.outcome = later.start({QStringLiteral("/a.cs2")});
        socketThere = QFile::exists(later.socketPath());
        finished = true;
    }));
    thread->start();
    runUntil([&] { return finished.load(); });
    thread->wait();
    EXPECT_EQ(next.outcome, Outcome::Running);
    EXPECT_TRUE(socketThere);
    EXPECT_LT(clock.elapsed(), 1000) << "the start waited for the program that ends";
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    // Never undone.
    EXPECT_EQ(ending.start({}), Outcome::Alone);
}

TEST(SingleInstance, FilesHandedToAProgramAsItEndsOpenInTheStartThatHandedThem)
{
    // The program ends while it opens files handed over (a quit decided under a question the
    // opening shows): the start that handed them is told, and becomes the running program.
    QTemporaryDir folder;
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    SingleInstance ending(folder.path(), key);
    ASSERT_EQ(ending.start({}), Outcome::Running);
    QObject::connect(&ending, &SingleInstance::filesHandedOver, [&](const QStringList &) { ending.release(); });
    std::atomic<bool> unused = false;
    EXPECT_EQ(startLater(folder.path(), key, {QStringLiteral("/a.cs2")}, unused).outcome, Outcome::Running);

    // A start connected whose message is not whole yet is told too.
    SingleInstance other(folder.path(), QStringLiteral("/k"));
    ASSERT_EQ(other.start({}), Outcome::Running);
    QLocalSocket socket;
    socket.connectToServer(other.socketName());
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(message(QByteArray("/a.cs2\0", 7)).left(12));
    socket.flush();
    ASSERT_TRUE(runUntil([&] { return !other.findChildren<QLocalSocket *>().isEmpty(); }));
    other.release();
    QByteArray answer;
    ASSERT_TRUE(runUntil([&] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    }));
    answer += socket.readAll();
    EXPECT_EQ(answer, "E");
}

TEST(SingleInstance, AStartThatMeetsAProgramAsItEndsBecomesTheRunningProgram)
{
    // A program that ends as a later start hands its files over: it answers that it ends (before
    // or after it had the whole message), or closes the connection unanswered, and gives up its
    // socket and lock. The later start then becomes the running program and opens its files; so
    // does one whose files the program had taken and not opened when it went without a word (it
    // was killed, or crashed).
    const struct {
        const char *name;
        QByteArray answer; // before the connection closes
        Outcome expected;
    } cases[] = {
        {"it ends before it has the message", "E", Outcome::Running},
        {"it ends after it had the message", "AE", Outcome::Running},
        {"it closes the connection unanswered", "", Outcome::Running},
        {"it had taken the files", "A", Outcome::Running},
        {"it had taken the files and said it holds them", "AH", Outcome::Running},
    };
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        SingleInstance probe(folder.path(), key);
        const int lock = ::open(QFile::encodeName(probe.lockPath()).constData(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        QLocalServer ending;
        ASSERT_TRUE(ending.listen(probe.socketName()));
        QObject::connect(&ending, &QLocalServer::newConnection, [&] {
            QLocalSocket *peer = ending.nextPendingConnection();
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [&, peer] {
                if (peer->bytesAvailable() < 14)
                    return;
                peer->readAll();
                peer->write(c.answer);
                peer->flush();
                // The socket goes, then the lock, as a program's end gives them up.
                ending.close();
                ::close(lock);
                peer->disconnectFromServer();
            });
        });
        std::atomic<bool> unused = false;
        EXPECT_EQ(startLater(folder.path(), key, {QStringLiteral("/a.cs2")}, unused).outcome, c.expected);
        if (ending.isListening()) {
            ending.close();
            ::close(lock);
        }
    }
}

TEST(SingleInstance, FilesHandedOverWhileAQuitAsksWaitForItsAnswer)
{
    // Cancelled: the program opens them. Decided: the start that handed them over opens them.
    // However long the question stays open: the program says it holds them, and the start waits
    // past the time it gives a program that says nothing.
    const SingleInstance::Timeouts usual;
    const struct {
        const char *name;
        bool quits;
        int openedMs;    // the start's
        int stillHeldMs; // the running program's
        int askedMs;     // how long the question stays open after the program has the files
    } cases[] = {
        {"the quit is cancelled", false, usual.openedMs, usual.stillHeldMs, 600},
        {"the program ends", true, usual.openedMs, usual.stillHeldMs, 600},
        {"the quit is cancelled past the start's bound", false, 500, 100, 2000},
        {"the program ends past the start's bound", true, 500, 100, 2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
        SingleInstance::Timeouts holding;
        holding.stillHeldMs = c.stillHeldMs;
        SingleInstance running(folder.path(), key, holding);
        ASSERT_EQ(running.start({}), Outcome::Running);
        QStringList handed;
        bool startEndedBeforeOpened = false;
        std::atomic<bool> finished = false;
        QObject::connect(&running, &SingleInstance::filesHandedOver, [&](const QStringList &paths) {
            handed << paths;
            startEndedBeforeOpened = finished.load();
        });
        running.holdFiles(true);

        Outcome outcome = Outcome::Alone;
        // The answer takes longer than the start waits for a program to answer.
        SingleInstance::Timeouts quick;
        quick.answerMs = 300;
        quick.openedMs = c.openedMs;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            SingleInstance later(folder.path(), key, quick);
            outcome = later.start({QStringLiteral("/a.cs2")});
            finished = true;
        }));
        thread->start();
        // The program has the whole message; the start waits.
        const auto received = [&] {
            const QList<QLocalSocket *> peers = running.findChildren<QLocalSocket *>();
            return std::any_of(peers.begin(), peers.end(),
                               [](QLocalSocket *peer) { return peer->property("brwdReceived").toBool(); });
        };
        EXPECT_TRUE(runUntil(received));
        runUntil([&] { return finished.load(); }, c.askedMs);
        EXPECT_FALSE(finished.load()) << "the start ended while the question was open";
        EXPECT_TRUE(handed.isEmpty());
        if (c.quits)
            running.release();
        else
            running.holdFiles(false);
        EXPECT_TRUE(runUntil([&] { return finished.load(); }));
        thread->wait();
        EXPECT_EQ(outcome, c.quits ? Outcome::Running : Outcome::HandedOver);
        EXPECT_EQ(handed, c.quits ? QStringList() : QStringList{QStringLiteral("/a.cs2")});
        EXPECT_FALSE(startEndedBeforeOpened);
    }
}

namespace {

// A running program as a later start meets it, scripted: it holds the lock, takes the start's
// message and then, after it had it, sends each step's bytes at its time; at `endMs` (when not
// negative) it goes: its connection closes, then its socket and lock, as a program's end, its
// crash or its being killed gives them up.
struct Word
{
    int atMs;
    QByteArray bytes;
};

class ScriptedProgram
{
public:
    ScriptedProgram(const SingleInstance &probe, QList<Word> words, int endMs)
        : mWords(std::move(words)), mEndMs(endMs)
    {
        mLock = ::open(QFile::encodeName(probe.lockPath()).constData(), O_RDWR | O_CREAT, 0600);
        mLocked = mLock >= 0 && ::flock(mLock, LOCK_EX | LOCK_NB) == 0;
        mListening = mServer.listen(probe.socketName());
        QObject::connect(&mServer, &QLocalServer::newConnection, [this] {
            QLocalSocket *peer = mServer.nextPendingConnection();
            if (mPeer) {
                peer->abort();
                return;
            }
            mPeer = peer;
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this] {
                mMessage += mPeer->readAll();
                if (!mSince.isValid() && mMessage.size() >= kWholeMessage)
                    mSince.start();
            });
        });
        QObject::connect(&mClock, &QTimer::timeout, [this] { step(); });
        mClock.start(5);
    }
    ~ScriptedProgram() { end(); }
    bool ready() const { return mLocked && mListening; }
    // The start has closed its side of the connection.
    bool peerGone() const { return mPeer && mPeer->state() != QLocalSocket::ConnectedState; }

private:
    // The message that hands over "/a.cs2": header, length, the path and its zero byte.
    static constexpr qsizetype kWholeMessage = 10 + 4 + 7;

    void step()
    {
        if (!mSince.isValid() || !mPeer)
            return;
        const qint64 now = mSince.elapsed();
        while (!mWords.isEmpty() && mWords.first().atMs <= now) {
            mPeer->write(mWords.takeFirst().bytes);
            mPeer->flush();
        }
        if (mEndMs >= 0 && now >= mEndMs)
            end();
    }
    void end()
    {
        mClock.stop();
        if (mPeer)
            mPeer->abort();
        mServer.close();
        if (mLock >= 0)
            ::close(mLock);
        mLock = -1;
    }

    QList<Word> mWords;
    int mEndMs;
    int mLock = -1;
    bool mLocked = false;
    bool mListening = false;
    QLocalServer mServer;
    QPointer<QLocalSocket> mPeer;
    QByteArray mMessage;
    QElapsedTimer mSince;
    QTimer mClock;
};

// 'A' and 'H' at once, then 'H' every `everyMs` up to `untilMs`.
QList<Word> heldUntil(int everyMs, int untilMs)
{
    QList<Word> words{{0, "AH"}};
    for (int at = everyMs; at <= untilMs; at += everyMs)
        words.append({at, "H"});
    return words;
}

} // namespace

TEST(SingleInstance, AStartWaitsAsLongAsTheProgramSaysItHoldsItsFilesAndNoLongerForASilentOne)
{
    // The start gives a program that has its files 500 ms of silence. One that says it still
    // holds them keeps it waiting however long; one that went silent (it hangs) leaves the start
    // to run on its own with its files, and the start takes them back by closing the connection;
    // one that goes without having opened them leaves them to the start, which becomes the
    // running program. Bytes that mean nothing are no word.
    SingleInstance::Timeouts quick;
    quick.answerMs = 2000;
    quick.openedMs = 500;
    const auto then = [](QList<Word> words, std::initializer_list<Word> more) {
        words.append(more);
        return words;
    };
    const struct {
        const char *name;
        QList<Word> words;
        int endMs; // -1: it stays, silent
        Outcome expected;
        int endsAfterMs; // the start ends no earlier
    } cases[] = {
        {"it took the files and says nothing more", {{0, "A"}}, -1, Outcome::Alone, 500},
        {"it said once that it holds them, then nothing", {{0, "AH"}, {300, "H"}}, -1, Outcome::Alone, 800},
        {"it holds them past the bound, then opens them", then(heldUntil(100, 1500), {{1600, "D"}}), -1,
         Outcome::HandedOver, 1600},
        {"it holds them past the bound, then sends only stray bytes",
         then(heldUntil(100, 1500), {{1600, "X"}, {1700, "A"}, {1800, QByteArray(1, '\0')}}), -1, Outcome::Alone,
         2000},
        {"it holds them past the bound, then ends", then(heldUntil(100, 1500), {{1600, "E"}}), 1600,
         Outcome::Running, 1600},
        {"it holds them past the bound, then goes without a word", heldUntil(100, 1500), 1600, Outcome::Running,
         1600},
    };
    const QString key = QStringLiteral("/home/u/.config/BRWDPrefs.plist");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        SingleInstance probe(folder.path(), key);
        ScriptedProgram program(probe, c.words, c.endMs);
        ASSERT_TRUE(program.ready());
        std::atomic<bool> unused = false;
        QElapsedTimer clock;
        clock.start();
        const LaterStart later = startLater(folder.path(), key, {QStringLiteral("/a.cs2")}, unused, quick);
        EXPECT_EQ(later.outcome, c.expected);
        EXPECT_GE(clock.elapsed(), c.endsAfterMs - 10);
        EXPECT_LT(clock.elapsed(), c.endsAfterMs + 3000);
        if (c.expected == Outcome::Alone) {
            EXPECT_TRUE(runUntil([&] { return program.peerGone(); }, 2000))
                << "the start that runs on its own left its files with the program";
        }
    }
}

TEST(SingleInstance, WhileItHoldsFilesTheProgramSaysSoAndOpensOnlyThoseStillAwaited)
{
    // Two starts hand files over while the program holds them: each hears at once that they
    // are held, and again every so often. One goes meanwhile (killed, or it took them back): its
    // files are not opened here. The other's open once the hold ends, and it hears so.
    QTemporaryDir folder;
    SingleInstance::Timeouts holding;
    holding.stillHeldMs = 100;
    SingleInstance running(folder.path(), QStringLiteral("/k"), holding);
    ASSERT_EQ(running.start({}), Outcome::Running);
    QList<QStringList> handed;
    QObject::connect(&running, &SingleInstance::filesHandedOver, [&](const QStringList &paths) { handed.append(paths); });
    running.holdFiles(true);

    QLocalSocket gone;
    QLocalSocket awaited;
    QByteArray goneHeard;
    QByteArray awaitedHeard;
    for (auto [socket, path] :
         {std::pair{&gone, QByteArray("/gone.cs2")}, std::pair{&awaited, QByteArray("/awaited.cs2")}}) {
        socket->connectToServer(running.socketName());
        ASSERT_TRUE(socket->waitForConnected(2000));
        socket->write(message(path + '\0'));
        socket->flush();
    }
    ASSERT_TRUE(runUntil([&] {
        goneHeard += gone.readAll();
        awaitedHeard += awaited.readAll();
        return goneHeard.size() >= 2 && awaitedHeard.size() >= 2;
    }));
    EXPECT_EQ(goneHeard.left(2), "AH");
    EXPECT_EQ(awaitedHeard.left(2), "AH");
    gone.abort();
    // A while of the hold: the one still waiting hears more than once that its files are held.
    runUntil([&] {
        awaitedHeard += awaited.readAll();
        return false;
    }, 450);
    EXPECT_TRUE(handed.isEmpty());
    running.holdFiles(false);
    ASSERT_TRUE(runUntil([&] {
        awaitedHeard += awaited.readAll();
        return awaited.state() == QLocalSocket::UnconnectedState;
    }));
    awaitedHeard += awaited.readAll();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^AHHHH+D$")).match(QString::fromLatin1(awaitedHeard)).hasMatch())
        << awaitedHeard.toStdString();
    EXPECT_EQ(handed, QList<QStringList>{{QStringLiteral("/awaited.cs2")}});
}

namespace {

constexpr char kHoldingFolder[] = "BRWD_TEST_HOLDING_FOLDER";

} // namespace

// A running program in a process of its own that holds the files handed to it (it asks whether
// to quit), until it is killed. Run only by the test below, which names its folder.
TEST(SingleInstanceChild, DISABLED_HoldsTheFilesHandedToItUntilKilled)
{
    const QString folder = qEnvironmentVariable(kHoldingFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by FilesHeldByAProgramThatIsKilledOpenInTheStartThatHandedThem";
    SingleInstance running(folder, QStringLiteral("/home/u/.config/BRWDPrefs.plist"));
    ASSERT_EQ(running.start({}), Outcome::Running);
    running.holdFiles(true);
    std::fputs("holding-program: holding\n", stdout);
    std::fflush(stdout);
    const auto received = [&] {
        const QList<QLocalSocket *> peers = running.findChildren<QLocalSocket *>();
        return std::any_of(peers.begin(), peers.end(),
                           [](QLocalSocket *peer) { return peer->property("brwdReceived").toBool(); });
    };
    ASSERT_TRUE(runUntil(received, 60000));
    std::fputs("holding-program: received\n", stdout);
    std::fflush(stdout);
    runUntil([] { return false; }, 60000);
}

TEST(SingleInstance, FilesHeldByAProgramThatIsKilledOpenInTheStartThatHandedThem)
{
    // The program that holds the files (it asks whether to quit) is killed while the start waits:
    // the start becomes the running program and opens them itself, at once.
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHoldingFolder), folder.path());
    QProcess holding;
    holding.setProcessEnvironment(environment);
    holding.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=SingleInstanceChild.DISABLED_HoldsTheFilesHandedToItUntilKilled"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    QByteArray said;
    const auto hasSaid = [&](const QByteArray &line) { return testsupport::hasSaid(holding, said, line, 30000); };
    ASSERT_TRUE(hasSaid("holding-program: holding\n")) << said.toStdString();

    Outcome outcome = Outcome::Alone;
    std::atomic<bool> finished = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(folder.path(), QStringLiteral("/home/u/.config/BRWDPrefs.plist"));
        outcome = later.start({QStringLiteral("/a.cs2")});
        finished = true;
    }));
    thread->start();
    const bool received = hasSaid("holding-program: received\n");
    EXPECT_TRUE(received) << said.toStdString();
    EXPECT_FALSE(finished.load()) << "the start ended while the program held its files";
    holding.kill();
    ASSERT_TRUE(holding.waitForFinished(10000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(runUntil([&] { return finished.load(); }, 20000));
    thread->wait();
    EXPECT_EQ(outcome, Outcome::Running);
    EXPECT_LT(clock.elapsed(), SingleInstance::Timeouts{}.answerMs) << "the start waited for the killed program";
}
