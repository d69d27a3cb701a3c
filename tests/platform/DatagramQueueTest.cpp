// The queue a UDP link reads a burst into: every datagram comes out once, in the order it went
// in, with its bytes and sender; the queue holds no more than its bound.
#include "platform/DatagramQueue.h"

#include <QByteArray>
#include <QHostAddress>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Sent
{
    QByteArray bytes;
    QHostAddress sender;
};

// Datagram i: its size cycles through the sizes that matter (empty, a bare header, one frame,
// several frames; now and then one larger than a block), its bytes and sender tell it from the
// others.
Sent datagram(int i)
{
    static const int sizes[] = {13, 0, 5, 13, 26, 200, 13, 13, 1, 13};
    const int size = i % 997 == 5 ? 70'000 : sizes[i % 10];
    QByteArray bytes(size, '\0');
    for (int k = 0; k < size; ++k)
        bytes[k] = char((i * 31 + k) & 0xFF);
    const QHostAddress sender = i % 7 == 3 ? QHostAddress(QStringLiteral("fe80::1:2"))
                                           : QHostAddress(quint32(0x7F000001 + i % 5));
    return {bytes, sender};
}

void expectFront(const DatagramQueue &queue, const Sent &sent, int i)
{
    const DatagramQueue::Datagram d = queue.front();
    ASSERT_EQ(d.size, sent.bytes.size()) << "datagram " << i;
    EXPECT_EQ(QByteArray(d.data, d.size), sent.bytes) << "datagram " << i;
    EXPECT_EQ(d.sender.toHostAddress(), sent.sender) << "datagram " << i;
}

} // namespace

// Pushed and taken in turns of different lengths, across many blocks (and blocks taken again
// from the spares): each comes out once, in order, whole.
TEST(DatagramQueue, EveryDatagramComesOutOnceInOrder)
{
    DatagramQueue queue;
    int pushed = 0;
    int taken = 0;
    const int rounds[][2] = {{1, 1}, {9000, 4000}, {3, 5000}, {20000, 20003}, {17, 0}, {0, 17}};
    for (const auto &round : rounds) {
        for (int k = 0; k < round[0]; ++k, ++pushed) {
            const Sent s = datagram(pushed);
            ASSERT_TRUE(queue.push(s.bytes.constData(), s.bytes.size(),
                                   DatagramQueue::Sender::from(s.sender)));
        }
        for (int k = 0; k < round[1]; ++k, ++taken) {
            ASSERT_FALSE(queue.isEmpty()) << "datagram " << taken;
            expectFront(queue, datagram(taken), taken);
            queue.pop();
        }
        EXPECT_EQ(queue.count(), pushed - taken);
    }
    EXPECT_TRUE(queue.isEmpty());
    // A burst leaves only the spare blocks behind, and the block the next datagram goes into.
    EXPECT_LE(queue.bytesHeld(), (DatagramQueue::kSpareBlocks + 1) * DatagramQueue::kBlockBytes);

    // Cleared datagrams never come out; the next ones do.
    for (int k = 0; k < 3000; ++k)
        queue.push("abc", 3, {});
    queue.clear();
    EXPECT_TRUE(queue.isEmpty());
    const Sent s = datagram(7);
    ASSERT_TRUE(queue.push(s.bytes.constData(), s.bytes.size(), DatagramQueue::Sender::from(s.sender)));
    expectFront(queue, s, 7);
}

// A flood fills the queue up to its bound and no further; taking datagrams out makes room again,
// and what was refused never comes out.
TEST(DatagramQueue, HoldsNoMoreThanItsBound)
{
    const qsizetype bound = 4 * DatagramQueue::kBlockBytes;
    DatagramQueue queue(bound);
    const QByteArray frame(13, '\x23');
    const DatagramQueue::Sender from = DatagramQueue::Sender::from(QHostAddress(QStringLiteral("192.0.2.7")));
    int accepted = 0;
    while (queue.push(frame.constData(), frame.size(), from))
        ++accepted;
    // 8 bytes of header and 4 of address before each frame, at multiples of 4: 28 bytes each.
    EXPECT_EQ(accepted, 4 * (DatagramQueue::kBlockBytes / 28));
    EXPECT_LE(queue.bytesHeld(), bound);
    EXPECT_EQ(queue.room(), 0);
    EXPECT_FALSE(queue.push(frame.constData(), frame.size(), from));
    // A datagram larger than what is left is refused too.
    const QByteArray big(70'000, 'x');
    EXPECT_FALSE(queue.push(big.constData(), big.size(), from));

    for (int k = 0; k < accepted / 2; ++k)
        queue.pop();
    EXPECT_GE(queue.room(), DatagramQueue::kBlockBytes);
    EXPECT_TRUE(queue.push("last", 4, from));
    int left = 0;
    while (!queue.isEmpty()) {
        const DatagramQueue::Datagram d = queue.front();
        ++left;
        const QByteArray expected = queue.count() == 1 ? QByteArray("last") : frame;
        EXPECT_EQ(QByteArray(d.data, d.size), expected);
        queue.pop();
    }
    EXPECT_EQ(left, accepted - accepted / 2 + 1);
}

// The sender filter asks about a sender once for a run of datagrams from one IPv4 address.
TEST(DatagramQueue, SendersKeepTheirAddress)
{
    const QHostAddress a(QStringLiteral("192.168.7.3"));
    const QHostAddress b(QStringLiteral("192.168.7.4"));
    const QHostAddress v6(QStringLiteral("2001:db8::5"));
    EXPECT_EQ(DatagramQueue::Sender::from(a).toHostAddress(), a);
    EXPECT_EQ(DatagramQueue::Sender::from(v6).toHostAddress(), v6);
    EXPECT_TRUE(DatagramQueue::Sender::from(QHostAddress()).toHostAddress().isNull());
    EXPECT_EQ(DatagramQueue::Sender::from(a).key(), DatagramQueue::Sender::from(a).key());
    EXPECT_NE(DatagramQueue::Sender::from(a).key(), DatagramQueue::Sender::from(b).key());
    EXPECT_EQ(DatagramQueue::Sender::from(v6).key(), 0u);
}
