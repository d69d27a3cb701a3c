#pragma once
#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;

namespace platform {

// One running program per user and preferences file. The first start becomes the running
// program: it holds a lock file and listens on a local socket, both in the user's private
// runtime folder. A later start with the same key hands its files to the running program and
// ends once they are open there. Two programs on one preferences file would each write it on
// quit (the last one wins) and fight over the same UDP ports.
//
// The lock is a kernel file lock, released when its process ends however it ends, so a crashed
// program's lock and socket file never stop a start. A running program that does not answer in
// time is taken as gone: the later start then runs on its own. A start that can neither reach
// nor become the running program says so on stderr.
//
// A later start ends only once its files are open somewhere. While the running program keeps
// them unopened (held while it asks whether to quit, or while it opens them), it says so at once
// and again and again, and the start waits on however long that lasts. A program that took the
// files and then says nothing for a while is taken as hung: the start takes them back (it closes
// the connection, and the program, should it come back, opens nothing of it) and runs on its own.
//
// A program that ends gives up being the running program (release) while it still finishes its
// work: a later start from then on becomes the running program itself. One that handed its files
// over before, and whose files were not opened yet (held while the program asked whether to quit,
// or come in the moment before), is told so and tries again, so that it too becomes the running
// program and opens them. So does one whose connection closes before its files are open (the
// program was killed or crashed).
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Running,    // this is the running program now: later starts hand their files to it
        HandedOver, // the running program has opened the files: this start ends
        // No running program could be reached or become, or the one reached took the files and
        // hangs: this start runs on its own (and opens its files).
        Alone,
    };
    struct Timeouts {
        int answerMs = 5000;  // a running program that has not acknowledged by then is taken as gone
        // A running program that has the files and says nothing more for this long, neither that
        // they are open nor that it still holds them, is taken as hung.
        int openedMs = 60000;
        // How often a running program that keeps a start's files unopened says so; well below
        // openedMs, so that a word is never taken for silence.
        int stillHeldMs = 15000;
        int messageMs = 5000; // a peer that has not sent its whole message by then is dropped
    };
    // Paths past this many bytes are not handed over.
    static constexpr qint64 kMaxMessageBytes = 1 << 20;

    // The user's private runtime folder: XDG_RUNTIME_DIR when it is a folder of this user that
    // no one else may enter, else a folder of that kind in the temporary folder (/tmp when
    // TMPDIR names no folder); empty when there is neither.
    static QString runtimeFolder();

    // The key of a file: its absolute path through the real folder it lies in (the file itself
    // need not exist yet).
    static QString fileKey(const QString &path);

    // `key` tells programs apart: starts with the same key share one running program (the
    // program passes its preferences file, so test runs with their own config folders stay
    // apart from the user's program).
    SingleInstance(const QString &runtimeFolder, const QString &key, Timeouts timeouts,
                   QObject *parent = nullptr);
    SingleInstance(const QString &runtimeFolder, const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running program, or hands `paths` (absolute) to the one running and waits
    // until it has opened them. Blocks as long as the running program says it holds them, else
    // for at most the answer and opened timeouts.
    Outcome start(const QStringList &paths);

    // In the running program, while it may be about to end (it asks whether to quit): files
    // handed over wait, and are delivered once the hold ends, unless the program ends first. Each
    // start whose files wait is told so, and keeps waiting.
    void holdFiles(bool held);
    // In the running program, once it ends: it is the running program no more. Every later start
    // whose files are not opened yet is told so (it then starts anew), the socket goes, then the
    // lock, and no file handed over is delivered any more. Never undone.
    void release();
    bool released() const { return mReleased; }

    // Where the socket file lies, and the name this process reaches it by: the same, or, where
    // the path is too long for a socket, one through a descriptor of its folder.
    QString socketPath() const { return mSocketPath; }
    QString socketName() const { return mSocketName; }
    QString lockPath() const { return mLockPath; }

signals:
    // In the running program: a later start handed these files over (none when it was started
    // without files); the start ends once the connected slots have returned.
    void filesHandedOver(const QStringList &paths);

private:
    bool becomeRunning();
    // What became of the files: opened, left to this start (a program that does not answer), or
    // (no value) not opened by a program that ended, so that the start tries again.
    std::optional<Outcome> handOver(QLocalSocket &socket, const QStringList &paths);
    void acceptPeer();
    void readPeer(QLocalSocket *socket);
    void deliver(QLocalSocket *socket, const QStringList &paths);

    QString mSocketPath;
    QString mSocketName;
    QString mNameProblem; // why there is no such name
    QString mLockPath;
    int mFolderFd = -1;
    Timeouts mTimeouts;
    int mLockFd = -1;
    QLocalServer *mServer = nullptr;
    bool mReleased = false;
    bool mHeld = false;
    // Handed over while held, oldest first.
    struct Waiting
    {
        QPointer<QLocalSocket> socket;
        QStringList paths;
    };
    QList<Waiting> mWaiting;
};

} // namespace platform
