// Cutting received stream bytes into whole frames: splits, joins, nested arrivals and the
// serial line's resynchronisation.
#include "links/FrameStreamReceiver.h"
#include "support/CanFrames.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace testsupport;

namespace {

const QByteArray kA = makeFrame(cmd::LocoSpeed, true, 0x4711, be32(0x4006) + be16(80));
const QByteArray kB = makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 01 01 00 00 10"));
const QByteArray kC = makeFrame(cmd::System, false, 0x4711, be32(0), 5);

QByteArray withFirstByte(QByteArray frame, char first)
{
    frame[0] = first;
    return frame;
}

QStringList hexList(const QList<QByteArray> &frames)
{
    QStringList out;
    for (const QByteArray &f : frames)
        out << hex(f);
    return out;
}

} // namespace

TEST(FrameStreamReceiver, EverySplitOfThreeFramesGivesThemOnceInOrder)
{
    const QByteArray all = kA + kB + kC;
    for (bool resync : {false, true}) {
        // Two cuts anywhere (also both at one place): three reads of any lengths.
        for (int i = 0; i <= all.size(); ++i) {
            for (int j = i; j <= all.size(); ++j) {
                SCOPED_TRACE(testing::Message() << resync << " " << i << " " << j);
                FrameStreamReceiver r(resync);
                QList<QByteArray> got;
                auto take = [&](const QByteArray &f) { got << f; };
                r.receive(all.left(i), take);
                r.receive(all.mid(i, j - i), take);
                r.receive(all.mid(j), take);
                ASSERT_EQ(hexList(got), hexList({kA, kB, kC}));
                ASSERT_TRUE(r.pending().isEmpty());
            }
        }
    }
}

TEST(FrameStreamReceiver, BytesArrivingWhileAFrameIsHandledComeAfterIt)
{
    FrameStreamReceiver r(false);
    QList<QByteArray> got;
    std::function<void(const QByteArray &)> take = [&](const QByteArray &f) {
        got << f;
        // Handling the first frame runs the event loop, and the next bytes arrive meanwhile.
        if (got.size() == 1) {
            r.receive(kC.left(5), take);
            EXPECT_EQ(got.size(), 1); // not handled inside the first frame
            r.receive(kC.mid(5), take);
        }
    };
    r.receive(kA + kB, take);
    EXPECT_EQ(hexList(got), hexList({kA, kB, kC}));
}

TEST(FrameStreamReceiver, AHandlerThatThrowsDoesNotStopLaterReads)
{
    FrameStreamReceiver r(false);
    QList<QByteArray> got;
    EXPECT_THROW(r.receive(kA + kB, [](const QByteArray &) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // The frame after the one that failed is still there and comes with the next read.
    r.receive(kC, [&](const QByteArray &f) { got << f; });
    EXPECT_EQ(hexList(got), hexList({kB, kC}));
}

TEST(FrameStreamReceiver, SerialLineResynchronisesAfterLostOrStrayBytes)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QList<QByteArray> frames;
        bool resync;
    };
    // A frame whose bytes after the first are all above 0x1F, but for its DLC, whose byte four
    // places on is above 8: once it is out of step, none of its bytes can start a frame.
    const QByteArray loud = makeFrame(cmd::Ping, true, 0x4771, fromHex("47 71 47 71 41 41 41 50"));
    // Frames with priority bits (and the top command bit) in their first byte.
    const QByteArray p1 = withFirstByte(kA, 0x08);
    const QByteArray p2 = withFirstByte(kB, 0x1E);
    const QByteArray p3 = withFirstByte(kC, 0x01);
    const QByteArray p4 = withFirstByte(kB, 0x1F);
    const Case cases[] = {
        {"stray bytes before a frame", fromHex("FF 7E 13") + kA, {kA}, true},
        {"a first byte in range whose DLC byte is above 8", fromHex("00 30 47 11 FF") + kA, {kA}, true},
        {"frames with priority bits are neither dropped nor shifted", p1 + kA + p2 + p3 + kB + p4 + kC,
         {p1, kA, p2, p3, kB, p4, kC}, true},
        // The damaged frame swallows the next frame's first byte; the rest of that frame is
        // skipped up to the frame after it.
        {"a lost byte", kA.left(12) + loud + kC, {kA.left(12) + loud.left(1), kC}, true},
        {"a lost byte between frames with priority bits", p1 + p2.left(12) + loud + p3 + p4,
         {p1, p2.left(12) + loud.left(1), p3, p4}, true},
        {"stray bytes before a frame with priority bits", fromHex("FF 20 47") + p2 + p1, {p2, p1}, true},
        {"without resynchronisation bytes are only counted", fromHex("FF") + kA,
         {fromHex("FF") + kA.left(12)}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FrameStreamReceiver r(c.resync);
        QList<QByteArray> got;
        // Byte by byte, the hardest way for the cutter.
        for (const char byte : c.bytes)
            r.receive(QByteArray(1, byte), [&](const QByteArray &f) { got << f; });
        EXPECT_EQ(hexList(got), hexList(c.frames));
    }

    // Out of step after a lost byte, ordinary traffic may look like frames wherever it is cut;
    // the line is back in step at the first frame none of whose bytes can start one, wherever
    // the cut falls in it.
    for (int lost = 0; lost < 13; ++lost) {
        SCOPED_TRACE(lost);
        FrameStreamReceiver r(true);
        QList<QByteArray> got;
        QByteArray traffic = kA.left(lost) + kA.mid(lost + 1);
        for (int i = 0; i < 2; ++i)
            traffic += kB + kC + kA;
        traffic += loud + kB + kC + kA;
        r.receive(traffic, [&](const QByteArray &f) { got << f; });
        ASSERT_GE(got.size(), 3);
        EXPECT_EQ(hexList(got.mid(got.size() - 3)), hexList({kB, kC, kA}));
        EXPECT_TRUE(r.pending().isEmpty());
    }
}
