/*
 * Gathers the datagrams waiting on a socket with one recvmmsg call into a fixed set of slots,
 * where they stay until a later read overwrites them. A read points each slot's header at its own
 * stretch of one shared buffer and at its own address record; the accessors then look up the
 * results by index. They check nothing, so they need an earlier read and an index below the count
 * it returned.
 */
#include "platform/DatagramBatch.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

struct DatagramBatch::Slots
{
    // Reserved, not touched: the system writes only the bytes a datagram has.
    std::unique_ptr<char[]> buffer{new char[size_t(kCapacity) * size_t(kMaxDatagram)]};
    mmsghdr headers[kCapacity] = {};
    iovec vectors[kCapacity] = {};
    sockaddr_storage senders[kCapacity] = {};
};

DatagramBatch::DatagramBatch() = default;
DatagramBatch::~DatagramBatch() = default;

void DatagramBatch::prepare()
{
    if (!pSlots)
        pSlots = std::make_unique<Slots>();
}

int DatagramBatch::read(qintptr socket, int max)
{
    prepare();
    const int count = std::clamp(max, 0, kCapacity);
    for (int i = 0; i < count; ++i) {
        pSlots->vectors[i].iov_base = pSlots->buffer.get() + size_t(i) * size_t(kMaxDatagram);
        pSlots->vectors[i].iov_len = size_t(kMaxDatagram);
        msghdr &h = pSlots->headers[i].msg_hdr;
        // Headers are set up afresh for each read, because the call writes the real address length
        // and flags back into them.
        h = msghdr{};
        h.msg_name = &pSlots->senders[i];
        h.msg_namelen = sizeof(sockaddr_storage);
        h.msg_iov = &pSlots->vectors[i];
        h.msg_iovlen = 1;
        pSlots->headers[i].msg_len = 0;
    }
    if (count == 0)
        return 0;
    int got;
    do {
        got = ::recvmmsg(int(socket), pSlots->headers, unsigned(count), MSG_DONTWAIT, nullptr);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    return got;
}

const char *DatagramBatch::data(int i) const
{
    return pSlots->buffer.get() + size_t(i) * size_t(kMaxDatagram);
}

qsizetype DatagramBatch::size(int i) const { return qsizetype(pSlots->headers[i].msg_len); }

QHostAddress DatagramBatch::sender(int i) const
{
    return QHostAddress(reinterpret_cast<const sockaddr *>(&pSlots->senders[i]));
}

quint64 DatagramBatch::senderKey(int i) const
{
    const sockaddr_storage &s = pSlots->senders[i];
    if (s.ss_family != AF_INET)
        return 0;
    return (quint64(1) << 32) | reinterpret_cast<const sockaddr_in &>(s).sin_addr.s_addr;
}

DatagramQueue::Sender DatagramBatch::senderOf(int i) const
{
    return DatagramQueue::Sender::from(reinterpret_cast<const sockaddr *>(&pSlots->senders[i]));
}
