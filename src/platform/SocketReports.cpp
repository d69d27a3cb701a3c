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

bool setUnsentLowWater(qintptr socket, int bytes)
{
    const int value = std::max(1, bytes);
    return socket >= 0 && ::setsockopt(int(socket), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &value, sizeof value) == 0;
}

namespace {

// The toolkit's notifier on a descriptor of a notice's own: `then` (the notice's, which outlives
// it) runs from the event loop.
std::unique_ptr<QSocketNotifier> notifierOn(int descriptor, QSocketNotifier::Type type,
                                            const std::function<void()> *then)
{
    auto notifier = std::make_unique<QSocketNotifier>(descriptor, type);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [then] {
        if (*then)
            (*then)();
    });
    return notifier;
}

// Ends a notice: its notifier, then its own descriptor.
void endNotice(std::unique_ptr<QSocketNotifier> &notifier, int &descriptor)
{
    notifier.reset();
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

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

SocketWriteNotice::SocketWriteNotice(std::function<void()> writable) : pWritable(std::move(writable)) {}

SocketWriteNotice::~SocketWriteNotice() { release(); }

bool SocketWriteNotice::watch(qintptr socket)
{
    release();
    if (socket < 0)
        return false;
    pDescriptor = ::fcntl(int(socket), F_DUPFD_CLOEXEC, 0);
    if (pDescriptor < 0)
        return false;
    pNotifier = notifierOn(pDescriptor, QSocketNotifier::Write, &pWritable);
    pNotifier->setEnabled(false);
    return true;
}

void SocketWriteNotice::release() { endNotice(pNotifier, pDescriptor); }

void SocketWriteNotice::setArmed(bool armed)
{
    if (pNotifier && pNotifier->isEnabled() != armed)
        pNotifier->setEnabled(armed);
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

DatagramFaultNotice::~DatagramFaultNotice() { release(); }

bool DatagramFaultNotice::watch(qintptr socket)
{
    release();
    if (socket < 0)
        return false;
    // A set of one that asks for no event of the socket: the system still marks it whenever an
    // error is raised on the socket (a report waits), and only then.
    pDescriptor = ::epoll_create1(EPOLL_CLOEXEC);
    if (pDescriptor < 0)
        return false;
    epoll_event none{};
    if (::epoll_ctl(pDescriptor, EPOLL_CTL_ADD, int(socket), &none) != 0) {
        release();
        return false;
    }
    pNotifier = notifierOn(pDescriptor, QSocketNotifier::Read, &pReported);
    return true;
}

void DatagramFaultNotice::release() { endNotice(pNotifier, pDescriptor); }

} // namespace platform
