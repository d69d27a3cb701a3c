#pragma once
// What the other end of a TCP connection offers to take, as the system knows it.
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

} // namespace testsupport
