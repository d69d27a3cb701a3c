#pragma once
#include <QByteArray>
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

// Lets a connected TCP socket take new bytes only while it holds fewer than `bytes` unsent, and
// report itself writable only while it holds fewer than half of them; false where the system
// does not do so.
bool setUnsentLowWater(qintptr socket, int bytes);

// Tells its owner when the system reports a TCP socket writable (as its low-water mark of unsent
// bytes sets it), through a descriptor of its own, so the toolkit's own notices of the socket
// stay untouched. Release it before the socket is closed: while it holds its descriptor, the
// connection stays open.
class SocketWriteNotice
{
public:
    explicit SocketWriteNotice(std::function<void()> writable);
    ~SocketWriteNotice();
    SocketWriteNotice(const SocketWriteNotice &) = delete;
    SocketWriteNotice &operator=(const SocketWriteNotice &) = delete;

    // Watches `socket` (not yet armed); false when no descriptor could be had for it.
    bool watch(qintptr socket);
    void release();
    // While armed, `writable` runs from the event loop each time the system finds the socket
    // writable: disarm it, or change the low-water mark, once that is no news.
    void setArmed(bool armed);

private:
    std::function<void()> pWritable;
    int pDescriptor = -1;
    std::unique_ptr<QSocketNotifier> pNotifier;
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
    ~DatagramFaultNotice();
    DatagramFaultNotice(const DatagramFaultNotice &) = delete;
    DatagramFaultNotice &operator=(const DatagramFaultNotice &) = delete;

    // Watches `socket` from now on; false where the system gives no such notice.
    bool watch(qintptr socket);
    void release();

private:
    std::function<void()> pReported;
    int pDescriptor = -1;
    std::unique_ptr<QSocketNotifier> pNotifier;
};

} // namespace platform
