#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QtGlobal>

#include <functional>
#include <memory>

class QSocketNotifier;

// What the system knows about a socket's outgoing data that Qt does not tell: the bytes a TCP
// connection still holds unsent, and the reports that came back for a UDP socket's datagrams
// (a host answering that nothing receives at the port, or that it cannot be reached).
namespace platform {

// Bytes a connected TCP socket has taken and not yet put on the wire; -1 where the system
// does not say.
qint64 unsentBytes(qintptr socket);

// Bytes a connected TCP socket has taken that the other end's system has not acknowledged yet
// (unsent ones included); -1 where the system does not say.
qint64 unacknowledgedBytes(qintptr socket);

// Bytes a connected TCP socket may put on the wire now beyond what it has on the way: what both
// the other end's window and the connection's congestion window still allow (0: nothing now);
// -1 where the system does not say.
qint64 tcpSendRoom(qintptr socket);

// Lets a connected TCP socket take new bytes only while it holds fewer than `bytes` unsent, and
// report itself writable only while it holds fewer than half of them; false where the system
// does not do so.
bool setUnsentLowWater(qintptr socket, int bytes);

// A descriptor of the program's own for a socket the toolkit holds, with the toolkit's notices
// on it, released in the one right order: the notices, then the descriptor.
class OwnDescriptor
{
public:
    OwnDescriptor();
    ~OwnDescriptor();
    OwnDescriptor(const OwnDescriptor &) = delete;
    OwnDescriptor &operator=(const OwnDescriptor &) = delete;

    // Takes `descriptor` as its own (-1: none), releasing the one before.
    void take(int descriptor);
    int descriptor() const { return pDescriptor; }
    bool isOpen() const { return pDescriptor >= 0; }
    // While armed, `then` runs from the event loop each time the system reports the descriptor
    // ready for that kind (read or write); a read notice also comes for an error or a closed
    // end, a write notice for a connection that can take no more ever.
    void notice(bool write, std::function<void()> then, bool armed);
    void setArmed(bool write, bool armed);
    // Ends the notices, lets `last` do what must come before the descriptor closes, and closes it.
    void release(const std::function<void(int descriptor)> &last = {});

private:
    int pDescriptor = -1;
    std::function<void()> pThen[2];
    std::unique_ptr<QSocketNotifier> pNotifier[2];
};

// The outgoing side of a TCP connection, through a descriptor of its own beside the toolkit's
// socket: it outlives that socket, so a connection the program ends still delivers what it
// holds, and the connection closes only once this is closed too (or reset).
class TcpOutgoingDescriptor : public OwnDescriptor
{
public:
    // Takes a descriptor of its own for the connected `socket`; false when none could be had.
    bool open(qintptr socket);
    // Hands the system as much of the pieces, in order, as it takes now, in one call: the bytes
    // taken (0: it takes none now), or -1 once the connection has failed.
    qint64 send(const QList<QByteArrayView> &pieces);
    // Bytes the system holds unsent (-1: it does not say).
    qint64 unsent() const { return unsentBytes(descriptor()); }
    // Bytes the other end's system has not acknowledged yet (-1: it does not say).
    qint64 unacknowledged() const { return unacknowledgedBytes(descriptor()); }
    // Bytes the connection may put on the wire now beyond what it has (-1: it does not say).
    qint64 sendRoom() const { return tcpSendRoom(descriptor()); }
    bool setLowWater(int bytes) { return setUnsentLowWater(descriptor(), bytes); }
    // What arrived from the other end, read and dropped.
    enum class Received { Read, EndOfStream, Failed };
    Received dropReceived();
    // Whether the connection has ended (reset, or closed both ways), or there is none.
    bool ended() const;
    // Whether the other end has closed its side while this one can still send.
    bool otherSideClosed() const;
    // Shuts the sending side: the end of the stream follows what the system holds, while the
    // descriptor still reads.
    void shutDownSending();
    // Closes so that the system still delivers what it holds: what arrived is dropped first
    // (unread, it would make the system reset the connection), then the end of the stream
    // follows the rest.
    void closeGracefully();
    // Closes by a reset: nothing the system still holds reaches the other end.
    void closeByReset();
};

// One report about a datagram the socket sent.
struct DatagramFault
{
    enum class Kind {
        PortUnreachable, // the host answers that nothing receives at that port
        HostUnreachable, // the host or its network cannot be reached (or refuses to be)
        Other,           // another answer on the way, or an error of this computer's own
    };
    Kind kind = Kind::Other;
    QHostAddress to;     // where the datagram went
    quint16 port = 0;
    QByteArray datagram; // the datagram's first bytes, as the report quotes them
};

// Asks the system to report on the socket's datagrams; false where it does not.
bool reportDatagramFaults(qintptr socket);

// The reports waiting (at most `most`, oldest first). Taking them also clears the error they
// leave pending on the socket, which would otherwise fail the next datagram sent.
QList<DatagramFault> takeDatagramFaults(qintptr socket, int most = 64);

// Tells its owner when reports wait for a datagram socket, through a descriptor of its own that
// sees only the socket's errors: the toolkit's own notices of the socket stay untouched, and
// datagrams that nobody reads wake nothing. While reports wait, `reported` runs from the event
// loop at every turn: it must take them.
class DatagramFaultNotice
{
public:
    explicit DatagramFaultNotice(std::function<void()> reported);

    // Watches `socket` from now on; false where the system gives no such notice.
    bool watch(qintptr socket);
    void release() { pOwn.release(); }

private:
    std::function<void()> pReported;
    OwnDescriptor pOwn;
};

} // namespace platform
