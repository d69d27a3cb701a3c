#pragma once
#include <QHostAddress>
#include <QList>
#include <QtGlobal>

#include <memory>

struct sockaddr;

// Datagrams read from a socket and not yet handled, in arrival order, each taken out once. A
// burst is read off the socket as fast as the system hands it over (what is left in the system's
// buffer is lost when that buffer fills) and handled at the pace the event loop allows.
//
// The datagrams lie one after the other in blocks of kBlockBytes; a block that has been taken
// out is kept for the next ones (up to kSpareBlocks of them), so a steady stream allocates
// nothing. The queue holds at most `maxBytes` of blocks: a host that floods fills it, and what it
// sends beyond that stays with the system.
class DatagramQueue
{
public:
    static constexpr qsizetype kBlockBytes = 64 * 1024;
    static constexpr qsizetype kSpareBlocks = 16;
    // Enough for a burst that fills a 4 MiB socket buffer several times over.
    static constexpr qsizetype kDefaultMaxBytes = 32 * 1024 * 1024;

    // Who sent a datagram: enough to rebuild its address for the sender filter.
    struct Sender
    {
        quint8 family = 0; // 0 unknown, 4 or 6
        quint8 address[16] = {};

        static Sender from(const sockaddr *address);
        static Sender from(const QHostAddress &address);
        QHostAddress toHostAddress() const;
        // Equal for two datagrams from the same IPv4 address; 0 for other senders.
        quint64 key() const;
    };

    struct Datagram
    {
        const char *data = nullptr;
        qsizetype size = 0;
        Sender sender;
    };

    explicit DatagramQueue(qsizetype maxBytes = kDefaultMaxBytes);
    ~DatagramQueue();
    DatagramQueue(const DatagramQueue &) = delete;
    DatagramQueue &operator=(const DatagramQueue &) = delete;

    // Appends a copy of the datagram; false (nothing appended) when the queue is full. A
    // datagram larger than a block gets a block of its own size.
    bool push(const char *data, qsizetype size, const Sender &sender);
    // Bytes of new blocks the queue may still take: n datagrams of up to m bytes each always
    // fit when n * max(kBlockBytes, m + kRecordOverhead) is at most this.
    qsizetype room() const;
    static constexpr qsizetype kRecordOverhead = 8 + 16 + 3;
    bool isEmpty() const { return pCount == 0; }
    qsizetype count() const { return pCount; }
    // The oldest datagram; valid until the next pop() or clear(). The queue must not be empty.
    Datagram front() const;
    void pop();
    // Forgets every datagram waiting; the blocks stay for reuse.
    void clear();
    // Makes `blocks` spare blocks ready (and touched), so the first burst does not pay for them.
    void reserve(qsizetype blocks);
    // Bytes of blocks held, waiting or spare.
    qsizetype bytesHeld() const;

private:
    struct Block;
    Block *newBlock(qsizetype bytes);
    void release(Block *block);

    QList<Block *> pBlocks; // oldest first; datagrams are appended to the last one
    QList<Block *> pSpare;
    qsizetype pHead = 0;    // where the oldest datagram starts in pBlocks.first()
    qsizetype pCount = 0;
    qsizetype pHeld = 0;    // bytes of blocks in pBlocks and pSpare
    qsizetype pMaxBytes;
};
