/*
 * Stores datagrams as packed records in a chain of heap blocks, first in, first out. Pushing
 * writes at the end of the last block, while reading and popping work at pHead in the first one. A
 * drained block goes to the spare list or is freed, and new blocks come from that list before
 * memory is allocated. pHeld counts waiting and spare blocks together and is kept within
 * pMaxBytes, so every step that allocates or frees a block must adjust it.
 */
#include "platform/DatagramQueue.h"

#include <QtEndian>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {
// Each datagram: its size, the sender's family, the sender's address bytes (4 or 16), the
// bytes; the next one starts at a multiple of 4.
struct Header
{
    quint32 size;
    quint8 family;
    quint8 unused[3];
};
// kRecordOverhead in the class counts on these 8 bytes.
static_assert(sizeof(Header) == 8);

// An unknown family stores no address, so its record is just the header and the data.
qsizetype addressBytes(quint8 family) { return family == 4 ? 4 : family == 6 ? 16 : 0; }

// Adding 3 and clearing the two low bits rounds up to a multiple of 4: 6 bytes from an IPv4 sender
// need 8 + 4 + 6 = 18 and take 20. Both push() and pop() step by this value, so they must agree on
// it.
qsizetype recordBytes(qsizetype size, quint8 family)
{
    return (qsizetype(sizeof(Header)) + addressBytes(family) + size + 3) & ~qsizetype(3);
}
} // namespace

struct DatagramQueue::Block
{
    explicit Block(qsizetype bytes) : capacity(bytes), data(new char[size_t(bytes)]) {}
    qsizetype capacity;
    qsizetype used = 0;
    std::unique_ptr<char[]> data;
};

DatagramQueue::Sender DatagramQueue::Sender::from(const sockaddr *address)
{
    Sender s;
    if (!address)
        return s;
    if (address->sa_family == AF_INET) {
        s.family = 4;
        std::memcpy(s.address, &reinterpret_cast<const sockaddr_in *>(address)->sin_addr, 4);
    } else if (address->sa_family == AF_INET6) {
        s.family = 6;
        std::memcpy(s.address, &reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr, 16);
    }
    return s;
}

DatagramQueue::Sender DatagramQueue::Sender::from(const QHostAddress &address)
{
    Sender s;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        s.family = 4;
        // Stored in network order, the bytes match those the sockaddr overload copies, so key() is
        // equal whichever way the sender was built.
        qToBigEndian<quint32>(address.toIPv4Address(), s.address);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        s.family = 6;
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(s.address, bytes.c, 16);
    }
    return s;
}

QHostAddress DatagramQueue::Sender::toHostAddress() const
{
    if (family == 4)
        return QHostAddress(qFromBigEndian<quint32>(address));
    if (family == 6)
        return QHostAddress(address);
    return QHostAddress();
}

quint64 DatagramQueue::Sender::key() const
{
    if (family != 4)
        return 0;
    quint32 raw;
    std::memcpy(&raw, address, 4);
    return (quint64(1) << 32) | raw;
}

DatagramQueue::DatagramQueue(qsizetype maxBytes) : pMaxBytes(maxBytes) {}

DatagramQueue::~DatagramQueue()
{
    qDeleteAll(pBlocks);
    qDeleteAll(pSpare);
}

DatagramQueue::Block *DatagramQueue::newBlock(qsizetype bytes)
{
    // Spare blocks have exactly kBlockBytes and are already counted in pHeld, so reusing one needs
    // no check against the limit.
    if (bytes <= kBlockBytes && !pSpare.isEmpty())
        return pSpare.takeLast();
    const qsizetype capacity = std::max(kBlockBytes, bytes);
    // A datagram larger than a block may take spare room back.
    while (pHeld + capacity > pMaxBytes && !pSpare.isEmpty()) {
        pHeld -= pSpare.last()->capacity;
        delete pSpare.takeLast();
    }
    if (pHeld + capacity > pMaxBytes)
        return nullptr;
    pHeld += capacity;
    return new Block(capacity);
}

void DatagramQueue::release(Block *block)
{
    block->used = 0;
    // Oversized blocks are freed, which keeps every spare block the one size newBlock() relies on.
    if (block->capacity == kBlockBytes && pSpare.size() < kSpareBlocks) {
        pSpare.append(block);
        return;
    }
    pHeld -= block->capacity;
    delete block;
}

qsizetype DatagramQueue::room() const
{
    // Spare blocks count as free: with 5 standard blocks held, 2 of them spare, only 3 reduce the
    // room. Space left at the end of the last block is not counted.
    qsizetype free = pMaxBytes - pHeld;
    for (const Block *b : pSpare)
        free += b->capacity;
    return std::max<qsizetype>(0, free);
}

bool DatagramQueue::push(const char *data, qsizetype size, const Sender &sender)
{
    // The header keeps the size in 32 bits.
    if (size < 0 || size > qsizetype(0xFFFFFFFFu))
        return false;
    const qsizetype bytes = recordBytes(size, sender.family);
    Block *last = pBlocks.isEmpty() ? nullptr : pBlocks.last();
    // A record never spans two blocks. The rest of the old block stays empty, and its used value
    // tells pop() where the records end.
    if (!last || last->capacity - last->used < bytes) {
        last = newBlock(bytes);
        if (!last)
            return false;
        pBlocks.append(last);
    }
    char *at = last->data.get() + last->used;
    Header header{quint32(size), sender.family, {}};
    std::memcpy(at, &header, sizeof header);
    const qsizetype address = addressBytes(sender.family);
    std::memcpy(at + sizeof header, sender.address, size_t(address));
    if (size > 0)
        std::memcpy(at + sizeof header + address, data, size_t(size));
    last->used += bytes;
    ++pCount;
    return true;
}

DatagramQueue::Datagram DatagramQueue::front() const
{
    Q_ASSERT(pCount > 0);
    const char *at = pBlocks.first()->data.get() + pHead;
    Header header;
    std::memcpy(&header, at, sizeof header);
    Datagram d;
    d.sender.family = header.family;
    const qsizetype address = addressBytes(header.family);
    std::memcpy(d.sender.address, at + sizeof header, size_t(address));
    d.data = at + sizeof header + address;
    d.size = qsizetype(header.size);
    return d;
}

void DatagramQueue::pop()
{
    if (pCount == 0)
        return;
    Block *first = pBlocks.first();
    Header header;
    std::memcpy(&header, first->data.get() + pHead, sizeof header);
    pHead += recordBytes(qsizetype(header.size), header.family);
    --pCount;
    if (pHead < first->used)
        return;
    // Offset 0 is right in both cases: the next block's first record lies there, and a block that
    // stays gets used = 0, so push() writes where pHead points.
    pHead = 0;
    if (pBlocks.size() > 1) {
        pBlocks.removeFirst();
        release(first);
    } else {
        first->used = 0; // the last block is kept in place for the next datagrams
    }
}

void DatagramQueue::clear()
{
    // Standard blocks are kept up to kSpareBlocks; the others are freed and leave pHeld.
    for (Block *b : std::as_const(pBlocks))
        release(b);
    pBlocks.clear();
    pHead = 0;
    pCount = 0;
}

void DatagramQueue::reserve(qsizetype blocks)
{
    // The same cap as in release(); the loop also stops early when another block would pass
    // pMaxBytes.
    blocks = std::min(blocks, kSpareBlocks);
    while (pSpare.size() < blocks && pHeld + kBlockBytes <= pMaxBytes) {
        auto *b = new Block(kBlockBytes);
        std::memset(b->data.get(), 0, size_t(kBlockBytes));
        pHeld += kBlockBytes;
        pSpare.append(b);
    }
}

qsizetype DatagramQueue::bytesHeld() const { return pHeld; }
