#include "platform/SocketReports.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/errqueue.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

qint64 unsentBytes(qintptr socket)
{
    int bytes = 0;
    if (socket < 0 || ::ioctl(int(socket), SIOCOUTQNSD, &bytes) != 0)
        return -1;
    return bytes;
}

qint64 unacknowledgedBytes(qintptr socket)
{
    int bytes = 0;
    if (socket < 0 || ::ioctl(int(socket), SIOCOUTQ, &bytes) != 0)
        return -1;
    return bytes;
}

bool setUnsentLowWater(qintptr socket, int bytes)
{
    const int value = std::max(1, bytes);
    return socket >= 0 && ::setsockopt(int(socket), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &value, sizeof value) == 0;
}

namespace {

// What the report says, from who made it and, for an answer from the way, its ICMP type and code.
DatagramFault::Kind kindOf(const sock_extended_err &error)
{
    if (error.ee_origin != SO_EE_ORIGIN_ICMP || error.ee_type != ICMP_DEST_UNREACH)
        return DatagramFault::Kind::Other; // this computer's own error, or a datagram lost on the way
    switch (error.ee_code) {
    case ICMP_PORT_UNREACH:
        return DatagramFault::Kind::PortUnreachable;
    case ICMP_PROT_UNREACH: // the host is there but takes no UDP
    case ICMP_FRAG_NEEDED:  // too large for the way
        return DatagramFault::Kind::Other;
    default: // network or host unreachable, unknown, isolated or closed to it by a rule
        return DatagramFault::Kind::HostUnreachable;
    }
}

} // namespace

OwnDescriptor::OwnDescriptor() = default;

OwnDescriptor::~OwnDescriptor() { release(); }

void OwnDescriptor::take(int descriptor)
{
    release();
    pDescriptor = descriptor;
}

void OwnDescriptor::notice(bool write, std::function<void()> then, bool armed)
{
    const int kind = write ? 1 : 0;
    pNotifier[kind].reset();
    pThen[kind] = std::move(then);
    if (pDescriptor < 0)
        return;
    pNotifier[kind] = std::make_unique<QSocketNotifier>(pDescriptor, write ? QSocketNotifier::Write : QSocketNotifier::Read);
    // Through the member: a handler may set another while it runs.
    QObject::connect(pNotifier[kind].get(), &QSocketNotifier::activated, pNotifier[kind].get(), [this, kind] {
        if (const std::function<void()> then = pThen[kind])
            then();
    });
    pNotifier[kind]->setEnabled(armed);
}

void OwnDescriptor::setArmed(bool write, bool armed)
{
    const std::unique_ptr<QSocketNotifier> &notifier = pNotifier[write ? 1 : 0];
    if (notifier && notifier->isEnabled() != armed)
        notifier->setEnabled(armed);
}

void OwnDescriptor::release(const std::function<void(int)> &last)
{
    // A notifier must never watch a closed descriptor (or one the number is given to next).
    pNotifier[0].reset();
    pNotifier[1].reset();
    if (pDescriptor < 0)
        return;
    if (last)
        last(pDescriptor);
    ::close(pDescriptor);
    pDescriptor = -1;
}

bool TcpOutgoingDescriptor::open(qintptr socket)
{
    take(socket < 0 ? -1 : ::fcntl(int(socket), F_DUPFD_CLOEXEC, 0));
    return isOpen();
}

qint64 TcpOutgoingDescriptor::send(const QList<QByteArrayView> &pieces)
{
    if (!isOpen())
        return -1;
    constexpr int kMostParts = 64;
    iovec parts[kMostParts];
    int count = 0;
    for (const QByteArrayView piece : pieces) {
        if (count == kMostParts)
            break;
        if (piece.isEmpty())
            continue;
        parts[count].iov_base = const_cast<char *>(piece.data());
        parts[count].iov_len = size_t(piece.size());
        ++count;
    }
    if (count == 0)
        return 0;
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = size_t(count);
    ssize_t sent;
    do {
        sent = ::sendmsg(descriptor(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent >= 0)
        return sent;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS ? 0 : -1;
}

TcpOutgoingDescriptor::Received TcpOutgoingDescriptor::dropReceived()
{
    char scratch[4096];
    // A bounded share a call: a flood waits for the next notice.
    for (int i = 0; i < 16; ++i) {
        const ssize_t got = ::recv(descriptor(), scratch, sizeof scratch, MSG_DONTWAIT);
        if (got > 0)
            continue;
        if (got == 0)
            return Received::EndOfStream;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? Received::Read : Received::Failed;
    }
    return Received::Read;
}

namespace {

// The connection's state as the system keeps it (TCP_CLOSE where it does not say).
int tcpState(int descriptor)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (descriptor < 0 || ::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return TCP_CLOSE;
    return info.tcpi_state;
}

} // namespace

bool TcpOutgoingDescriptor::ended() const
{
    // Reset, or closed both ways: nothing more reaches the other end.
    return tcpState(descriptor()) == TCP_CLOSE;
}

bool TcpOutgoingDescriptor::otherSideClosed() const { return tcpState(descriptor()) == TCP_CLOSE_WAIT; }

void TcpOutgoingDescriptor::shutDownSending()
{
    if (isOpen())
        ::shutdown(descriptor(), SHUT_WR);
}

void TcpOutgoingDescriptor::closeGracefully()
{
    release([](int descriptor) {
        char scratch[4096];
        for (int i = 0; i < 256; ++i)
            if (::recv(descriptor, scratch, sizeof scratch, MSG_DONTWAIT) <= 0)
                break;
        ::shutdown(descriptor, SHUT_WR);
    });
}

void TcpOutgoingDescriptor::closeByReset()
{
    release([](int descriptor) {
        const linger now{1, 0};
        ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    });
}

bool reportDatagramFaults(qintptr socket)
{
    const int on = 1;
    return socket >= 0 && ::setsockopt(int(socket), IPPROTO_IP, IP_RECVERR, &on, sizeof on) == 0;
}

QList<DatagramFault> takeDatagramFaults(qintptr socket, int most)
{
    QList<DatagramFault> faults;
    if (socket < 0)
        return faults;
    for (int i = 0; i < most; ++i) {
        char quoted[64];
        alignas(cmsghdr) char control[256];
        sockaddr_in to{};
        iovec part{quoted, sizeof quoted};
        msghdr message{};
        message.msg_name = &to;
        message.msg_namelen = sizeof to;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        ssize_t got;
        do {
            got = ::recvmsg(int(socket), &message, MSG_ERRQUEUE | MSG_DONTWAIT);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            break; // none waits
        DatagramFault fault;
        if (message.msg_namelen >= sizeof to && to.sin_family == AF_INET) {
            fault.to = QHostAddress(ntohl(to.sin_addr.s_addr));
            fault.port = ntohs(to.sin_port);
        }
        fault.datagram = QByteArray(quoted, qsizetype(got));
        for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            fault.kind = kindOf(error);
        }
        faults.append(fault);
    }
    // The error the last report left pending goes too.
    int pending = 0;
    socklen_t length = sizeof pending;
    ::getsockopt(int(socket), SOL_SOCKET, SO_ERROR, &pending, &length);
    return faults;
}

DatagramFaultNotice::DatagramFaultNotice(std::function<void()> reported) : pReported(std::move(reported)) {}

bool DatagramFaultNotice::watch(qintptr socket)
{
    pOwn.release();
    if (socket < 0)
        return false;
    // A set of one that asks for no event of the socket: the system still marks it whenever an
    // error is raised on the socket (a report waits), and only then.
    pOwn.take(::epoll_create1(EPOLL_CLOEXEC));
    if (!pOwn.isOpen())
        return false;
    epoll_event none{};
    if (::epoll_ctl(pOwn.descriptor(), EPOLL_CTL_ADD, int(socket), &none) != 0) {
        pOwn.release();
        return false;
    }
    pOwn.notice(false, pReported, true);
    return true;
}

} // namespace platform
