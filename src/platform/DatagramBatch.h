#pragma once
#include <QHostAddress>
#include <QtGlobal>

#include "platform/DatagramQueue.h"

#include <memory>

// Reads the datagrams waiting on a UDP socket, many in one system call: a busy link then costs
// one call for a whole batch instead of two or three for each datagram.
class DatagramBatch
{
public:
    static constexpr int kCapacity = 64;
    // Largest datagram read; UDP carries no more.
    static constexpr qsizetype kMaxDatagram = 65536;

    DatagramBatch();
    ~DatagramBatch();
    DatagramBatch(const DatagramBatch &) = delete;
    DatagramBatch &operator=(const DatagramBatch &) = delete;

    // Makes the reading slots (a read makes them too when they are not there yet).
    void prepare();
    // Reads up to `max` (at most kCapacity) datagrams without waiting for any. Returns how many
    // were read: 0 when none waits, -1 on an error (the socket's own reading reports it).
    int read(qintptr socket, int max);

    const char *data(int i) const;
    qsizetype size(int i) const;
    QHostAddress sender(int i) const;
    // Equal for two datagrams from the same IPv4 address; 0 for other senders.
    quint64 senderKey(int i) const;
    DatagramQueue::Sender senderOf(int i) const;

private:
    struct Slots;
    std::unique_ptr<Slots> pSlots;
};
