/*
 * Checks how CANMaster13 asks for configuration lists and how it turns a text into stream frames.
 * Frames are 13 bytes long: byte 4 holds the number of data bytes and the data starts at byte 5. A
 * stream opens with an announce frame carrying length and CRC, and data frames of 8 bytes follow.
 * Uploads first compress the text and put its length in front; plain streams skip that step. Fixed
 * hex strings pin the exact bytes, while reassemble() goes the other way, so that built frames can
 * be compared with the text they came from.
 */
#include "app/App.h"
#include "can/CANMaster13.h"
#include "support/CanFrames.h"

#include <gtest/gtest.h>

namespace {

QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }
std::string hexText(const QByteArray &bytes) { return testsupport::hex(bytes).toStdString(); }

} // namespace

namespace {

// The reset has to come before App::get(), so that the builder starts on an App without state left
// by an earlier test.
CANMaster13 freshBuilder()
{
    App::resetForTests();
    CANMaster13 can(App::get());
    can.Init();
    return can;
}

// What a receiver does with the frames: take the announced length, collect the data frames,
// check the CRC, cut the padding, and inflate a compressed name's stream.
QByteArray reassemble(const QList<QByteArray> &frames, const QString &name)
{
    // value(0) gives an empty array for an empty list, so the size test fails first and the bytes
    // after it are not indexed.
    const QByteArray announce = frames.value(0);
    if (announce.size() != 13 || quint8(announce[1]) != 0x42 || announce[4] != 7)
        return "bad announce";
    // Four length bytes, then two CRC bytes, high byte first. The quint8 casts matter where char
    // is signed: 0xEF would widen to a negative number and spoil the other bits.
    const QByteArray head = announce.mid(5, 6);
    const qint64 length = (qint64(quint8(head[0])) << 24) | (quint8(head[1]) << 16)
                          | (quint8(head[2]) << 8) | quint8(head[3]);
    const quint16 announcedCrc = quint16((quint8(head[4]) << 8) | quint8(head[5]));
    QByteArray data;
    for (qsizetype i = 1; i < frames.size(); ++i) {
        if (frames[i].size() != 13 || quint8(frames[i][1]) != 0x42 || frames[i][4] != 8)
            return "bad data frame";
        data.append(frames[i].mid(5, 8));
    }
    // The CRC covers the padding as well, so it has to be taken before the truncate. For "abc" it
    // runs over 16 bytes although 15 are announced.
    if (testsupport::crc16(data) != announcedCrc)
        return "bad crc";
    data.truncate(length);
    if (!testsupport::isCompressedStreamName(name))
        return data;
    QByteArray text;
    return testsupport::inflateStream(data, &text) ? text : QByteArray("bad zlib stream");
}

} // namespace

TEST(CANMaster13Streams, FileRequestsNameTheFileAndResetTheReceiver)
{
    CANMaster13 can = freshBuilder();
    struct Case {
        const char *name;
        const char *frame;
        const char *received;
    };
    // The name fills the 8 data bytes: zeros follow a shorter one and a longer one is cut, so
    // lokliste2 is sent, and remembered, as lokliste.
    const Case cases[] = {
        {"loks", "00 40 03 00 08 6C 6F 6B 73 00 00 00 00", "loks"},
        {"lokliste", "00 40 03 00 08 6C 6F 6B 6C 69 73 74 65", "lokliste"},
        {"lokliste2", "00 40 03 00 08 6C 6F 6B 6C 69 73 74 65", "lokliste"},
        {"gbs-#", "00 40 03 00 08 67 62 73 2D 23 00 00 00", "gbs-#"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stale values are set again for each name, so a request that leaves one standing fails
        // below. The two range fields return to -1, not to 0.
        can.pListBuffer = "old";
        can.pListLength = 99;
        can.pListCheckSum = 7;
        can.pListLoknamenRangeStart = can.pListLoknamenRangeCount = 3;
        EXPECT_EQ(hexText(can.GetConfigDataList(c.name)), hexText(hexBytes(c.frame)));
        EXPECT_EQ(can.pListFileName, QString::fromLatin1(c.received));
        EXPECT_EQ(can.pListLength, 0);
        EXPECT_EQ(can.pListCheckSum, 0);
        EXPECT_TRUE(can.pListBuffer.isEmpty());
        EXPECT_EQ(can.pListLoknamenRangeStart, -1);
        EXPECT_EQ(can.pListLoknamenRangeCount, -1);
    }
    // This also leaves pListFileName at "loks", which the last check of the refused request relies
    // on.
    EXPECT_EQ(can.GetListLoks(), can.GetConfigDataList("loks"));

    // An empty name is refused and leaves the receiver as it was.
    can.pListBuffer = "collecting";
    EXPECT_EQ(can.GetConfigDataList({}), can.p13ZeroBytes);
    EXPECT_EQ(can.pListBuffer, QByteArray("collecting"));
    EXPECT_EQ(can.pListFileName, QStringLiteral("loks"));
}

TEST(CANMaster13Streams, UploadOfAbcMatchesTheKnownBytes)
{
    CANMaster13 can = freshBuilder();
    const QByteArray data = can.CtDataSender_GenerateData("abc");
    // Four bytes for the text length 3, then 11 bytes of zlib stream ending in the Adler-32 02 4D
    // 01 27: 15 bytes together.
    EXPECT_EQ(hexText(data), "00 00 00 03 78 9C 4B 4C 4A 06 00 02 4D 01 27");
    // One zero byte brings the 15 bytes to two full frames. The announce frame below carries this
    // CRC, but the unpadded length 0F.
    EXPECT_EQ(can.CtDataSender_GenerateCRC(data + QByteArray(1, '\0')), 0x0BEF);

    const QList<QByteArray> frames = can.BuildUploadFrames("abc");
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(hexText(frames[0]), "00 42 03 00 07 00 00 00 0F 0B EF 00 00");
    EXPECT_EQ(hexText(frames[1]), "00 42 03 00 08 00 00 00 03 78 9C 4B 4C");
    EXPECT_EQ(hexText(frames[2]), "00 42 03 00 08 4A 06 00 02 4D 01 27 00");

    // Empty text gives no frames at all, not an announcement of length 0.
    EXPECT_TRUE(can.CtDataSender_GenerateData({}).isEmpty());
    EXPECT_TRUE(can.BuildUploadFrames({}).isEmpty());
}

TEST(CANMaster13Streams, CrcAnnounceAndDataFrameEdges)
{
    CANMaster13 can = freshBuilder();
    // 0x29B1 is the well-known check value of this CRC for "123456789". Empty input returns the
    // start value 0xFFFF, which the carried checksum below also begins with.
    EXPECT_EQ(can.CtDataSender_GenerateCRC("123456789"), 0x29B1);
    EXPECT_EQ(can.CtDataSender_GenerateCRC({}), 0xFFFF);
    // Known checksums (CRC-16/CCITT-FALSE as published), whole and carried on frame by frame
    // as a receiver keeps it up.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    const struct {
        const char *what;
        QByteArray data;
        quint16 crc;
    } known[] = {
        {"one zero frame", QByteArray(8, '\0'), 0x313E},
        {"every byte value", everyByte, 0x3FBD},
        {"high bytes", QByteArray(16, '\xFF'), 0x6A4B},
        {"a padded loco list",
         QByteArray("[lokomotive]\nlokomotive\n .name=BR 86\n") + QByteArray(7, '\0'), 0x1796},
    };
    for (const auto &k : known) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(can.CtDataSender_GenerateCRC(k.data), k.crc);
        quint16 carried = 0xFFFF;
        // The last case is 37 + 7 = 44 bytes, so its sixth step has 4 bytes left; without qMin it
        // would read beyond the array.
        for (qsizetype at = 0; at < k.data.size(); at += 8)
            carried = CANMaster13::StreamCrcUpdate(carried, k.data.constData() + at,
                                                   qMin<qsizetype>(8, k.data.size() - at));
        EXPECT_EQ(carried, k.crc);
    }
    EXPECT_EQ(can.CtDataSender_GenerateSpecialByte(), 0);

    // Refusals return p13ZeroBytes: a length of 0 here, and below a data block that is not exactly
    // 8 bytes.
    EXPECT_EQ(can.CtDataSender_AnnounceConfigChange(0, 0x1234), can.p13ZeroBytes);
    EXPECT_EQ(hexText(can.CtDataSender_AnnounceConfigChange(0x01020304, 0xABCD)),
              "00 42 03 00 07 01 02 03 04 AB CD 00 00");
    EXPECT_EQ(can.CtDataSender_SendConfigChangedatStreamPackage(QByteArray(7, 'a')),
              can.p13ZeroBytes);
    EXPECT_EQ(can.CtDataSender_SendConfigChangedatStreamPackage(QByteArray(9, 'a')),
              can.p13ZeroBytes);

    // Stream lengths: a multiple of 8 needs no padding; one byte more takes one more frame.
    struct Case {
        int length, frames;
    };
    for (const Case &c : {Case{16, 3}, Case{17, 4}, Case{1, 2}}) {
        SCOPED_TRACE(c.length);
        const QList<QByteArray> frames = can.BuildStreamFrames(QByteArray(c.length, 'x'));
        ASSERT_EQ(frames.size(), c.frames);
        EXPECT_EQ(quint8(frames[0][8]), c.length); // unpadded length in the announce frame
        const QByteArray last = frames.last().mid(5);
        // For 17 bytes the last frame holds one x and seven zeros. A remainder of 0 means a full
        // frame, hence the 8.
        const int used = c.length % 8 == 0 ? 8 : c.length % 8;
        EXPECT_EQ(last, QByteArray(used, 'x') + QByteArray(8 - used, '\0'));
    }
}

TEST(CANMaster13Streams, FramesReassembleToTheOriginalText)
{
    CANMaster13 can = freshBuilder();
    // The Ö takes two bytes in UTF-8, so a length counted in characters would cut the end of this
    // text.
    const QByteArray record =
        QStringLiteral("[lokomotive]\nlokomotive\n .name=BR 86 Öl\n .uid=0x4006\n").toUtf8();
    // Comes to 7690 bytes, 0x1E0A, so the text length no longer fits in the lowest length byte.
    QByteArray large;
    for (int i = 0; i < 300; ++i)
        large.append("lokomotive\n .name=Lok " + QByteArray::number(i) + "\n");
    struct Case {
        const char *name;
        QByteArray text;
    };
    const Case cases[] = {
        {"loks", record}, {"gbs-3", large}, {"lokstat", QByteArray("x")},
        {"lokinfo", record}, {"ms2-conf", large}, {"files", QByteArray("12345678")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // Uploads always compress; the central sends the other names as plain text.
        const QList<QByteArray> frames = testsupport::isCompressedStreamName(name)
                                             ? can.BuildUploadFrames(c.text)
                                             : can.BuildStreamFrames(c.text);
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_EQ(reassemble(frames, name), c.text);
    }
}
