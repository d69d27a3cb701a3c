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

// The frames in hex, one a line, so a failure shows them.
std::string hexList(const QList<QByteArray> &frames)
{
    QStringList out;
    for (const QByteArray &f : frames)
        out << hex(f);
    return out.join(u'\n').toStdString();
}

// Twenty ordinary answers of a central: mfx function, S88 events and loco speed, from the
// central (hash 0x4711) and an S88 module bus (0x0B2D), with every kind of value. The third is
// a loco speed answer after an S88 event, whose last byte (its time) is not 0: so a byte lost
// at the start of the third cannot be read as the last byte of the second.
QList<QByteArray> ordinaryAnswers()
{
    QList<QByteArray> out;
    for (int i = 0; i < 20; ++i) {
        const quint32 loco = 0x4000 + quint32(i % 7) * 3;
        switch (i % 3) {
        case 2: out << makeFrame(cmd::LocoSpeed, true, 0x4711, be32(loco) + be16(quint16(i * 37 % 1001))); break;
        case 0:
            out << makeFrame(cmd::LocoFunction, true, 0x4711,
                             be32(loco) + QByteArray(1, char(i % 32)) + QByteArray(1, char(i % 2)));
            break;
        default:
            out << makeFrame(cmd::S88Event, true, 0x0B2D,
                             be16(quint16(i % 3)) + be16(quint16(1 + i)) + fromHex(i % 2 ? "00 01" : "01 00")
                                 + be16(quint16(i * 50 + 1)));
        }
    }
    return out;
}

// The bytes cut into reads: all at once, one read per sent piece, byte by byte, five at a time.
enum class Reads { Whole, PerPiece, Bytes, Fives };

QList<QByteArray> received(const QList<QByteArray> &pieces, Reads reads, bool quietAtEnd = false)
{
    QByteArray all;
    for (const QByteArray &p : pieces)
        all += p;
    FrameStreamReceiver r(true);
    QList<QByteArray> got;
    auto take = [&](const QByteArray &f) { got << f; };
    switch (reads) {
    case Reads::Whole: r.receive(all, take); break;
    case Reads::PerPiece:
        for (const QByteArray &p : pieces)
            r.receive(p, take);
        break;
    case Reads::Bytes:
        for (const char byte : all)
            r.receive(QByteArray(1, byte), take);
        break;
    case Reads::Fives:
        for (qsizetype at = 0; at < all.size(); at += 5)
            r.receive(all.mid(at, 5), take);
        break;
    }
    if (quietAtEnd)
        r.lineQuiet(take);
    EXPECT_TRUE(r.pending().isEmpty());
    return got;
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
        // The damaged frame takes the next frame's first byte. From a sender not seen before
        // it waits for the bytes after it, which show the fault: it is dropped and the frame
        // after it arrives whole. From a sender seen before it is handed on at once, and the
        // rest of the next frame is skipped up to the frame after that.
        {"a lost byte", kA.left(12) + loud + kC, {loud, kC}, true},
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
        // Byte by byte, the hardest way for the cutter; then the line is quiet.
        for (const char byte : c.bytes)
            r.receive(QByteArray(1, byte), [&](const QByteArray &f) { got << f; });
        r.lineQuiet([&](const QByteArray &f) { got << f; });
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
        r.lineQuiet([&](const QByteArray &f) { got << f; });
        ASSERT_GE(got.size(), 3);
        EXPECT_EQ(hexList(got.mid(got.size() - 3)), hexList({kB, kC, kA}));
        EXPECT_TRUE(r.pending().isEmpty());
    }
}

TEST(FrameStreamReceiver, OrdinaryTrafficFindsItsFramesAgainAfterALostOrAnExtraByte)
{
    const QList<QByteArray> answers = ordinaryAnswers();
    for (const Reads reads : {Reads::Whole, Reads::PerPiece, Reads::Bytes, Reads::Fives}) {
        SCOPED_TRACE(int(reads));
        // Without a fault every frame comes once, exactly, in order.
        EXPECT_EQ(hexList(received(answers, reads)), hexList(answers));

        // One byte of the third answer lost, or one byte more in it (or right after it): the
        // two answers before it come exactly; of the damaged answer and the one after it at
        // most two frames are handed on; every answer after them comes exactly.
        QList<QList<QByteArray>> faults;
        for (int at = 0; at < 13; ++at) {
            QList<QByteArray> lost = answers;
            lost[2].remove(at, 1);
            faults << lost;
        }
        for (const char extra : {'\x00', '\x05', '\x1F', '\x23', '\x47', '\xFF'}) {
            for (int at = 0; at <= 13; ++at) {
                QList<QByteArray> more = answers;
                more[2].insert(at, extra);
                faults << more;
            }
        }
        for (const QList<QByteArray> &pieces : faults) {
            SCOPED_TRACE(hex(pieces.at(2)).toStdString());
            const QList<QByteArray> got = received(pieces, reads);
            ASSERT_GE(got.size(), 18) << hexList(got);
            EXPECT_EQ(hexList(got.mid(0, 2)), hexList(answers.mid(0, 2))) << hexList(got);
            EXPECT_EQ(hexList(got.mid(got.size() - 16)), hexList(answers.mid(4))) << hexList(got);
            EXPECT_LE(got.size(), 20) << hexList(got);
            // A frame read whole is never dropped: when the damaged answer reaches the receiver
            // on its own, only that answer is lost.
            if (reads == Reads::PerPiece && pieces.at(2).size() == 12) {
                EXPECT_EQ(hexList(got), hexList(answers.mid(0, 2) + answers.mid(3)));
            }
        }
    }
}

TEST(FrameStreamReceiver, FramesOfKindsItDoesNotKnowAreHandedOnWhole)
{
    // An unknown command, data after the DLC, priority bits, CAN digital Bahn module frames and
    // a bootloader answer, between and after ordinary answers: none is dropped or shifted.
    const QList<QByteArray> answers = ordinaryAnswers();
    QByteArray padded = makeFrame(cmd::Ping, true, 0x4711, be32(0x47110001) + fromHex("01 00 00 10"), 4);
    const QList<QByteArray> mixed = {answers.at(0),
                                     makeFrame(0x55, false, 0x1234, fromHex("01 02 03")),
                                     answers.at(1),
                                     padded,
                                     withFirstByte(answers.at(3), 0x1E),
                                     fromHex("00 00 DA 80 00 00 00 00 00 00 00 00 00"),
                                     fromHex("00 05 DA 85 04 00 01 02 03 00 00 00 00"),
                                     makeFrame(cmd::Bootloader, true, 0x4711, be32(0x47110001) + fromHex("11")),
                                     answers.at(4),
                                     makeFrame(0x55, false, 0x1234),
                                     makeFrame(0x7F, true, 0x4711, fromHex("FF FF FF FF FF FF FF FF"))};
    for (const Reads reads : {Reads::Whole, Reads::PerPiece, Reads::Bytes, Reads::Fives}) {
        SCOPED_TRACE(int(reads));
        // The last frames are of no known kind: they wait for the bytes after them until the
        // line has been quiet.
        EXPECT_EQ(hexList(received(mixed, reads, true)), hexList(mixed));
    }

    FrameStreamReceiver r(true);
    QList<QByteArray> got;
    auto take = [&](const QByteArray &f) { got << f; };
    const QByteArray unknown = makeFrame(0x55, false, 0x1234, fromHex("01"));
    r.receive(answers.at(0) + unknown, take);
    EXPECT_EQ(hexList(got), hexList({answers.at(0)}));
    EXPECT_TRUE(r.waitsForMore());
    r.lineQuiet(take);
    EXPECT_EQ(hexList(got), hexList({answers.at(0), unknown}));
    EXPECT_FALSE(r.waitsForMore());
    EXPECT_TRUE(r.pending().isEmpty());
}

TEST(FrameStreamReceiver, APauseOnTheLineEndsAFrame)
{
    // A loco answer that lost its last byte (a 0x00), then, after a pause, a stop from the
    // program's own default sender: read together they would make a loco frame followed by a
    // plausible start, but no frame spans a pause.
    const QByteArray loco = makeFrame(cmd::LocoSpeed, true, 0x4711, be32(0x4006) + be16(40));
    const QByteArray stop = makeFrame(cmd::System, false, 0x0300, be32(0), 4);
    FrameStreamReceiver r(true);
    QList<QByteArray> got;
    auto take = [&](const QByteArray &f) { got << f; };
    r.receive(loco, take, 100);
    r.receive(loco.left(12), take, 101);
    r.receive(stop, take, 101 + FrameStreamReceiver::kGapTicks);
    r.receive(loco, take, 101 + FrameStreamReceiver::kGapTicks);
    r.lineQuiet(take);
    EXPECT_EQ(hexList(got), hexList({loco, stop, loco}));
    EXPECT_TRUE(r.pending().isEmpty());

    // Reads without a pause between them keep a frame split over them whole.
    FrameStreamReceiver s(true);
    got.clear();
    s.receive(loco.left(7), take, 200);
    s.receive(loco.mid(7) + stop.left(3), take, 201);
    s.receive(stop.mid(3), take, 202);
    s.lineQuiet(take);
    EXPECT_EQ(hexList(got), hexList({loco, stop}));
}
