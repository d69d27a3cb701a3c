// The system's own account of a TCP connection's windows: in a file of its own, since the
// kernel's full tcp_info (with the peer's window) and the C library's shorter one cannot share
// a translation unit.
#include "platform/SocketReports.h"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>

namespace platform {

qint64 tcpSendRoom(qintptr socket)
{
    if (socket < 0)
        return -1;
    const int fd = int(socket);
    // Two readings around the count of what the system holds: an acknowledgement or a window
    // update between them would pair an old window with a new count.
    for (int attempt = 0; attempt < 4; ++attempt) {
        tcp_info before{};
        tcp_info after{};
        socklen_t beforeLength = sizeof before;
        socklen_t afterLength = sizeof after;
        int held = 0; // taken and not acknowledged, unsent included
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &before, &beforeLength) != 0
            || ::ioctl(fd, SIOCOUTQ, &held) != 0
            || ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &after, &afterLength) != 0)
            return -1;
        if (afterLength < socklen_t(offsetof(tcp_info, tcpi_snd_wnd) + sizeof after.tcpi_snd_wnd))
            return -1; // an older system: it does not say the peer's window
        if (before.tcpi_bytes_acked != after.tcpi_bytes_acked || before.tcpi_snd_wnd != after.tcpi_snd_wnd)
            continue;
        const qint64 inFlight = std::max<qint64>(0, qint64(held) - qint64(after.tcpi_notsent_bytes));
        const qint64 window = qint64(after.tcpi_snd_wnd) - inFlight;
        const qint64 packets = qint64(after.tcpi_unacked) - qint64(after.tcpi_sacked) - qint64(after.tcpi_lost)
                               + qint64(after.tcpi_retrans);
        const qint64 congestion = (qint64(after.tcpi_snd_cwnd) - packets) * qint64(after.tcpi_snd_mss);
        return std::max<qint64>(0, std::min(window, congestion));
    }
    return 0; // the windows kept moving: no room known now, the next look tells
}

} // namespace platform
