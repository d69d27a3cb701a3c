// The fake's frame helpers, checked against the wire format's known values so the fake itself
// can be trusted when a program test fails.
#include "support/CanFrames.h"
#include "support/FakeCentral.h"

#include <gtest/gtest.h>

using namespace testsupport;

// Compares the frame, checksum, compression and name helpers with literal bytes and with their own
// inverses, without opening a socket. makeFrame and parseFrame mirror each other, while
// configStreamFrames packs a compressed or plain text into frames whose shape StreamOptions
// alters. Expected frames are written as hex text, so hex and fromHex are part of what is checked
// here. The tests share no state.
TEST(FrameHelpers, BuildParseAndHex)
{
    // A frame is 13 bytes: four of header, the DLC and eight data bytes that are zero-filled. The
    // command sits one bit to the left of the response bit, so command 0x18 without a response
    // gives 0x30.
    const QByteArray ping = makeFrame(cmd::Ping, false, 0x0300);
    EXPECT_EQ(hex(ping), "00 30 03 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(fromHex(hex(ping)), ping);

    // With no DLC passed it follows from the data, here 4 + 2 = 6. Command 0x04 with the response
    // bit gives 0x09, and 1008 is 03 F0 in big-endian order.
    const QByteArray speed = makeFrame(cmd::LocoSpeed, true, 0x4711, be32(0x4006) + be16(1008));
    EXPECT_EQ(hex(speed), "00 09 47 11 06 00 00 40 06 03 F0 00 00");
    const ParsedFrame f = parseFrame(speed);
    EXPECT_TRUE(f.complete);
    EXPECT_EQ(f.command, cmd::LocoSpeed);
    EXPECT_TRUE(f.response);
    EXPECT_EQ(f.hash, 0x4711);
    EXPECT_EQ(f.dlc, 6);
    EXPECT_EQ(f.uid(), 0x4006u);
    EXPECT_EQ(f.word(4), 1008);

    // Priority bits in byte 0 do not change the command; short input reads as zeros.
    EXPECT_EQ(parseFrame(fromHex("02 08 03 00 06")).command, cmd::LocoSpeed);
    EXPECT_FALSE(parseFrame(fromHex("00 30 03 00 00")).complete);
    // The lowest bit of byte 0 is the top bit of the command: 01 00 reads as 0x80.
    EXPECT_EQ(parseFrame(fromHex("01 00")).command, 0x80);
}

TEST(FrameHelpers, CrcAndCompressedStreamMatchTheWireExamples)
{
    EXPECT_EQ(crc16("123456789"), 0x29B1);
    // Empty input returns the start value of the checksum.
    EXPECT_EQ(crc16(QByteArray()), 0xFFFF);
    // The text length leads as four big-endian bytes, followed by the zlib stream.
    EXPECT_EQ(hex(compressStream("abc")), "00 00 00 03 78 9C 4B 4C 4A 06 00 02 4D 01 27");

    StreamOptions options;
    options.announceDlc = 7;
    // The 15 stream bytes need two data frames after the query answer and the announcement. The
    // announced length stays 0x0F, without the padding byte.
    const QList<QByteArray> frames = FakeCentral::configStreamFrames("loks", "abc", 0x0300, options);
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(hex(frames[0]), "00 41 03 00 08 6C 6F 6B 73 00 00 00 00");
    EXPECT_EQ(hex(frames[1]), "00 42 03 00 07 00 00 00 0F 0B EF 00 00");
    EXPECT_EQ(hex(frames[2]), "00 42 03 00 08 00 00 00 03 78 9C 4B 4C");
    EXPECT_EQ(hex(frames[3]), "00 42 03 00 08 4A 06 00 02 4D 01 27 00");
}

TEST(FrameHelpers, InflateRefusesBrokenStreams)
{
    QByteArray text;
    for (const QByteArray &original : {QByteArray(), QByteArray("[lokomotive]\nlok\n .name=BR 01\n")}) {
        EXPECT_TRUE(inflateStream(compressStream(original), &text));
        EXPECT_EQ(text, original);
    }
    const QByteArray good = compressStream("[magnetartikel]\nartikel\n .id=1\n");
    // The text has 31 bytes, so raising the low length byte claims 32 without a carry.
    QByteArray wrongLength = good;
    wrongLength[3] = char(quint8(wrongLength[3]) + 1);
    QByteArray huge = good;
    huge[0] = char(0x7F);
    for (const QByteArray &bad : {good.left(3), good.left(good.size() - 2), wrongLength, huge,
                                  QByteArray("\0\0\0\x05hello", 9)}) {
        EXPECT_FALSE(inflateStream(bad, &text)) << hex(bad).toStdString();
        // The output still holds the last good text when the first broken stream arrives, so a
        // failure has to clear it.
        EXPECT_TRUE(text.isEmpty());
    }
}

TEST(FrameHelpers, CompressedNames)
{
    for (const char *name : {"loks", "mags", "gbs", "fs", "lokstat", "magstat", "gbsstat", "fsstat",
                             "gbs-0", "gbs-12", "MAGS"})
        EXPECT_TRUE(isCompressedStreamName(name)) << name;
    // Of these names just "gbs-#x" counts as compressed: the prefix decides, whatever follows it.
    for (const char *name : {"lokinfo", "loknamen", "maginfo", "lokdb", "lang", "ldbver", "langver",
                             "ms2-conf", "lokliste", "files", "gbs-#x"})
        EXPECT_EQ(isCompressedStreamName(name), QString(name).startsWith("gbs-")) << name;
}

TEST(FrameHelpers, StreamOptionsShapeTheFrames)
{
    const QByteArray text(40, 'a'); // plain name: 40 bytes, 5 data frames
    const auto count = [&](const StreamOptions &o) {
        return FakeCentral::configStreamFrames("lokliste", text, 0x4711, o).size();
    };
    StreamOptions plain;
    EXPECT_EQ(count(plain), 1 + 1 + 5);
    StreamOptions noAnswer;
    noAnswer.answerQuery = false;
    EXPECT_EQ(count(noAnswer), 1 + 5);
    StreamOptions dropped;
    dropped.dropDataFrame = 2;
    EXPECT_EQ(count(dropped), 1 + 1 + 4);
    StreamOptions truncated;
    truncated.truncateDataFrames = 1;
    EXPECT_EQ(count(truncated), 1 + 1 + 1);

    StreamOptions bad;
    bad.badCrc = true;
    bad.responseBit = true;
    const QList<QByteArray> frames = FakeCentral::configStreamFrames("lokliste", text, 0x4711, bad);
    const ParsedFrame announce = parseFrame(frames[1]);
    EXPECT_TRUE(announce.response);
    EXPECT_EQ(announce.dlc, 6);
    EXPECT_EQ(announce.uid(), 40u);
    // The 40 bytes fill five frames exactly, so the checksum of the unpadded text is the right one
    // to differ from.
    EXPECT_NE(announce.word(4), crc16(text));
}

TEST(FrameHelpers, DeviceDescriptionLayout)
{
    const QByteArray payload = FakeCentral::deviceDescription(2, 0x00012345, "60213", "Gleis Format Prozessor");
    EXPECT_EQ(payload.size() % 8, 0);
    EXPECT_EQ(quint8(payload[0]), 2);
    EXPECT_EQ(payload.mid(4, 4), be32(0x00012345));
    EXPECT_EQ(payload.mid(8, 8), QByteArray("60213\0\0\0", 8));
    // The 22 characters from offset 16 end at 38, where a zero byte must follow.
    EXPECT_EQ(payload.mid(16, 22), QByteArray("Gleis Format Prozessor"));
    EXPECT_EQ(payload[38], '\0');
}
