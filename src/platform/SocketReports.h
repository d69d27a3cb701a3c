#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QtGlobal>

// What the system knows about a socket's outgoing data that Qt does not tell: the bytes a TCP
// connection still holds unsent, and the reports that came back for a UDP socket's datagrams
// (a host answering that nothing receives at the port).
namespace platform {

// Bytes a connected TCP socket has taken and not yet put on the wire; -1 where the system
// does not say.
qint64 unsentBytes(qintptr socket);

// One report about a datagram the socket sent.
struct DatagramFault
{
    QHostAddress to;              // where the datagram went
    quint16 port = 0;
    bool portUnreachable = false; // nothing receives at that port (else another fault)
    QByteArray datagram;          // the datagram's first bytes, as the report quotes them
};

// Asks the system to report on the socket's datagrams; false where it does not.
bool reportDatagramFaults(qintptr socket);

// The reports waiting (at most `most`, oldest first). Taking them also clears the error they
// leave pending on the socket, which would otherwise fail the next datagram sent.
QList<DatagramFault> takeDatagramFaults(qintptr socket, int most = 64);

} // namespace platform
