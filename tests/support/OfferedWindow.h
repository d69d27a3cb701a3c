#pragma once
// What the other end of a TCP connection offers to take, as the system knows it.
#include "platform/SocketReports.h"

#include <QTcpSocket>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace testsupport {

// The window the central offers: 0 once its buffer is full (-1: not known).
inline qint64 offeredWindow(const QTcpSocket &socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(int(socket.socketDescriptor()), IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < offsetof(tcp_info, tcpi_snd_wnd) + sizeof info.tcpi_snd_wnd)
        return -1;
    return info.tcpi_snd_wnd;
}

// Bytes the connection holds that the central has not acknowledged yet, those not yet sent
// included (-1: not known).
inline qint64 unacknowledgedBytes(const QTcpSocket &socket) { return platform::unacknowledgedBytes(socket.socketDescriptor()); }

// What the central still takes beyond what is on its way to it: the window it offered less what
// is sent but not acknowledged (-1: not known).
inline qint64 roomLeft(const QTcpSocket &socket)
{
    const qint64 window = offeredWindow(socket);
    const qint64 held = unacknowledgedBytes(socket);
    const qint64 unsent = platform::unsentBytes(socket.socketDescriptor());
    if (window < 0 || held < 0 || unsent < 0)
        return -1;
    return window - (held - unsent);
}

} // namespace testsupport
