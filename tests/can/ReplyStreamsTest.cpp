/*
 * Feeds the CAN frames of config data streams, built by support helpers or written out in hex,
 * into a CANMaster13 and checks what comes out. Receiver hooks two ReplyRoutes callbacks, so a
 * finished stream lands in its documents list and a protocol line in its log list. A named stream
 * is a query answer with the name, an announce frame with length and CRC, then data frames of
 * eight bytes; the tests vary or damage these parts. App and ReplyRoutes are shared state that a
 * new Receiver resets, so only one Receiver may be in use at a time.
 */
#include "app/App.h"
#include "platform/zlibModule.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "support/CanFrames.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using testsupport::FakeCentral;
using testsupport::StreamOptions;

namespace {

QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }

struct Document
{
    int status = 0;
    QString content;
    int kind = 0;
    QString name;
};

// One link's receiver with the document router and the traffic log recorded.
struct Receiver
{
    // Made with the settings of a fresh application object.
    CANMaster13 can{App::resetForTests()};
    QList<Document> documents;
    QStringList log;

    Receiver()
    {
        ReplyRoutes::resetForTests();
        ReplyRoutes &r = ReplyRoutes::get();
        // The content is decoded from UTF-8 here, so the tests compare Unicode text, not the raw
        // bytes of the stream.
        r.responseToDataAvailable = [this](int status, const QByteArray &content, int kind, const QString &name) {
            documents.append({status, QString::fromUtf8(content), kind, name});
        };
        r.protocolLog = [this](const QString &line) { log.append(line); };
        can.Init();
    }
    // The routes outlive this object and their callbacks point into it. Without this reset, a
    // reply handled after the Receiver is gone would write into destroyed lists.
    ~Receiver() { ReplyRoutes::resetForTests(); }

    void receive(const QList<QByteArray> &frames)
    {
        // Order matters, since the frames of one stream build on each other. A document is
        // appended within the call that takes its last data frame, so the results can be read as
        // soon as this returns.
        for (const QByteArray &f : frames)
            can.ParseReplyBRWD(f);
    }
    void receive(const QString &name, const QByteArray &text, const StreamOptions &options = {})
    {
        // 0x4711 reappears as the bytes 47 11 in the hand-written hex frames further down, so both
        // kinds of frames carry the same id.
        receive(FakeCentral::configStreamFrames(name, text, 0x4711, options));
    }
};

QByteArray fixture(const char *name) { return testsupport::fixtureBytes(QString::fromLatin1(name)); }

} // namespace

TEST(ReplyStreams, WholeFilesArriveAsDocuments)
{
    // Holds characters of two and three UTF-8 bytes; the three escapes are the bytes of a single
    // character. Decoding byte by byte would give a longer, different string.
    const QByteArray unicode = QByteArray("[lokliste]\n.name=Bär €5 \xE6\x97\xA5\n");
    struct Case {
        const char *what;
        const char *name;
        QByteArray text;
        StreamOptions options;
        const char *logLine;
        QString expected; // empty: the text itself
    };
    StreamOptions plainNoQueryAnswer;
    StreamOptions withResponseBit;
    withResponseBit.responseBit = true;
    withResponseBit.announceDlc = 7;
    // The logged name is the kind the receiver settled on, not always the name sent: gbs-3 is
    // logged as gbs-#, and xyz as lokinfo because its text starts with [lokomotive]. The document
    // itself keeps the name as sent.
    const Case cases[] = {
        {"compressed loco list", "loks", fixture("lokomotive.cs2"), {}, "Found datastream: loks", {}},
        {"compressed accessories, announce DLC 7", "mags", fixture("magnetartikel.cs2"),
         withResponseBit, "Found datastream: mags", {}},
        {"track page", "gbs-3", fixture("gbs-0.cs2"), {}, "Found datastream: gbs-#", {}},
        {"plain UTF-8 text stays Unicode", "lokliste", unicode, plainNoQueryAnswer,
         "Found datastream: lokliste", {}},
        {"loco names get the loco heading", "loknamen", QByteArray("[lok]\n.name=BR 01\n"), {},
         "Found datastream: loknamen", QStringLiteral("[lokomotive]\n[lok]\n.name=BR 01\n")},
        {"unknown name, kind told by the text", "xyz", QByteArray("[lokomotive]\nlok\n"), {},
         "Found datastream: lokinfo", {}},
        {"unknown name and text", "xyz", QByteArray("hello"), {}, "Found datastream: ", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new receiver for each case, because the name of the last stream stays in pListFileName
        // and could decide how the next one is read.
        Receiver rx;
        rx.receive(QString::fromLatin1(c.name), c.text, c.options);
        // ASSERT, not EXPECT: first() on an empty list is undefined, so the test has to stop here
        // when nothing arrived.
        ASSERT_EQ(rx.documents.size(), 1);
        const Document &doc = rx.documents.first();
        EXPECT_EQ(doc.status, 200);
        EXPECT_EQ(doc.kind, 6);
        EXPECT_EQ(doc.name, QString::fromLatin1(c.name));
        EXPECT_EQ(doc.content, c.expected.isEmpty() ? QString::fromUtf8(c.text) : c.expected);
        EXPECT_EQ(rx.log, QStringList{QString::fromLatin1(c.logLine)});
        // Handing the document over also empties the buffer and the expected length, so later data
        // frames have no stream to add to.
        EXPECT_TRUE(rx.can.pListBuffer.isEmpty());
        EXPECT_EQ(rx.can.pListLength, 0);
    }
}

TEST(ReplyStreams, AStreamWithoutAKnownNameIsToldByItsContent)
{
    const QByteArray locos = fixture("lokomotive.cs2");
    // The program's own upload, as a central or a second program on the bus echoes it: the
    // frames carry no file name, so the receiver has none or a stale one.
    CANMaster13 uploader(App::get());
    uploader.Init();
    // The list is built before the loop, whose Receivers reset the application object the uploader
    // was made with. After this line only the finished frames are needed.
    const QList<QByteArray> echo = uploader.BuildUploadFrames(locos);
    StreamOptions compressedUnderPlainName;
    // lokliste counts as an uncompressed name, so a receiver going by the name alone would take
    // the compressed bytes for text.
    compressedUnderPlainName.form = StreamOptions::Form::Compressed;
    const struct {
        const char *what;
        const char *staleName; // a query answer before the stream; nullptr: none
        QList<QByteArray> frames;
    } cases[] = {
        {"echo, no name ever", nullptr, echo},
        {"echo after a plain file", "lokinfo", echo},
        {"echo after an unknown name", "xyz", echo},
        {"compressed under a plain name", nullptr,
         FakeCentral::configStreamFrames("lokliste", locos, 0x4711, compressedUnderPlainName)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Receiver rx;
        if (c.staleName)
            rx.receive(QString::fromLatin1(c.staleName), QByteArray("[lokliste]\n"));
        // Drops the document of the stream that only served to leave a stale name behind, so that
        // the count below covers the echoed frames alone.
        rx.documents.clear();
        rx.receive(c.frames);
        ASSERT_EQ(rx.documents.size(), 1);
        EXPECT_EQ(rx.documents.first().content, QString::fromUtf8(locos));
        EXPECT_EQ(rx.documents.first().kind, 6);
    }
}

TEST(ReplyStreams, BytesThatAreNoTextNeverOpenAsADocument)
{
    const QByteArray text("[lokomotive]\nlokomotive\n .name=BR 01\n");
    QByteArray compressed = testsupport::compressStream(text);
    QByteArray brokenZlib = compressed;
    // Bytes 0 to 3 are the size prefix and 4 to 5 the zlib header, so overwriting bytes 8 to 13
    // hits only the deflate data. A check of prefix and header alone would still accept the
    // stream.
    brokenZlib.replace(8, 6, QByteArray(6, '\xEE')); // header right, deflate data wrong
    StreamOptions plain;
    // The bytes are already prepared, compressed or not, and must go out as they stand.
    plain.form = StreamOptions::Form::Plain;
    const struct {
        const char *what;
        const char *name;
        QByteArray bytes;
        const char *logStart;
    } cases[] = {
        {"zlib without its size prefix", "lokinfo", compressed.mid(4), "Datastream refused: lokinfo (no config text"},
        {"control bytes", "xyz", QByteArray("[lok]\n\x01\x02\x03\x1f\n"), "Datastream refused: xyz (no config text"},
        {"size prefix and zlib header, broken data", "", brokenZlib, "Datastream refused: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Receiver rx;
        rx.receive(QString::fromLatin1(c.name), c.bytes, plain);
        EXPECT_TRUE(rx.documents.isEmpty());
        // Exactly one line: a refused stream must not be reported as found as well.
        ASSERT_EQ(rx.log.size(), 1);
        EXPECT_TRUE(rx.log.first().startsWith(QString::fromLatin1(c.logStart))) << rx.log.first().toStdString();
    }
}

TEST(ReplyStreams, LocoNameRangeIsKept)
{
    Receiver rx;
    // The name is itself the range, start and count parted by a space: "0 2" is kept as start 0
    // and count 2, and the stream is then treated as loknamen.
    rx.receive(QStringLiteral("0 2"), QByteArray("[lok]\n.name=A\n"));
    ASSERT_EQ(rx.documents.size(), 1);
    EXPECT_EQ(rx.can.pListLoknamenRangeStart, 0);
    EXPECT_EQ(rx.can.pListLoknamenRangeCount, 2);
    EXPECT_EQ(rx.log, QStringList{QStringLiteral("Found datastream: loknamen")});
}

TEST(ReplyStreams, BrokenStreamsAreRefusedAndTheNextOneArrives)
{
    const QByteArray locos = fixture("lokomotive.cs2");
    StreamOptions badCrc;
    badCrc.badCrc = true;
    StreamOptions truncated;
    // With its last frames missing, the stream never reaches the announced length and stays
    // pending. A frame lost in the middle has the same effect, as the receiver counts bytes and
    // does not see the gap.
    truncated.truncateDataFrames = 3;
    StreamOptions dropped;
    dropped.dropDataFrame = 2;
    struct Case {
        const char *what;
        QList<QByteArray> frames;
        const char *logStart; // "" for no log line
    };
    // More zeros than any stream may inflate to, in a stream small enough to be announced.
    const QByteArray bomb(zlibModule::kMaxInflatedBytes + 1, '\0');
    // In the huge announce, 7F FF FF FF is the length, 2147483647 in the log line, followed by two
    // CRC bytes. The last case announces with DLC 5, too short for four length bytes and two CRC
    // bytes, so no stream opens and its data frame counts as stray.
    const Case cases[] = {
        {"bad CRC", FakeCentral::configStreamFrames("loks", locos, 0x4711, badCrc),
         "Datastream refused: loks (CRC "},
        {"truncated", FakeCentral::configStreamFrames("loks", locos, 0x4711, truncated), ""},
        {"a data frame lost", FakeCentral::configStreamFrames("loks", locos, 0x4711, dropped), ""},
        {"zip bomb", FakeCentral::configStreamFrames("loks", bomb, 0x4711, {}),
         "Datastream refused: loks (Inflating refused"},
        {"huge announce",
         {testsupport::makeFrame(testsupport::cmd::ConfigQuery, true, 0x4711, "loks", 8),
          hexBytes("00 42 47 11 06 7F FF FF FF 12 34 00 00"),
          hexBytes("00 42 47 11 08 01 02 03 04 05 06 07 08")},
         "Datastream refused: loks announces 2147483647 bytes"},
        {"stray data frames", {hexBytes("00 42 47 11 08 5B 6C 6F 6B 5D 0A 00 00"),
                               hexBytes("00 42 47 11 08 01 02 03 04 05 06 00 00")}, ""},
        {"announce DLC 5", {hexBytes("00 42 47 11 05 00 00 00 08 12 34 00 00"),
                            hexBytes("00 42 47 11 08 5B 6C 6F 6B 5D 0A 00 00")}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Receiver rx;
        rx.receive(c.frames);
        EXPECT_TRUE(rx.documents.isEmpty());
        if (*c.logStart) {
            // value(0) gives an empty string when nothing was logged, so a missing line fails this
            // check instead of reading past the list.
            EXPECT_TRUE(rx.log.value(0).startsWith(QString::fromLatin1(c.logStart)))
                << rx.log.value(0).toStdString();
        }
        // The announced length alone must not size the buffer: after the huge announce it would
        // otherwise hold 2147483647 bytes.
        EXPECT_LE(rx.can.pListBuffer.size(), locos.size());

        // The receiver is ready for the next stream.
        rx.log.clear();
        // The new query answer and announce have to discard whatever the broken stream left in the
        // buffer. Leftover bytes would shift the content and spoil the CRC.
        rx.receive(QStringLiteral("loks"), locos);
        ASSERT_EQ(rx.documents.size(), 1);
        EXPECT_EQ(rx.documents.first().content, QString::fromUtf8(locos));
    }
}

TEST(ReplyStreams, CompletesOnTheAnnouncedLengthOnly)
{
    // Data frames that end in two zero bytes do not end the stream early, and frames after the
    // end do not hand the document over a second time.
    const QByteArray text =
        QByteArray("[lokliste]") + QByteArray(12, '\0') + "x\n" + QByteArray(2, '\0');
    ASSERT_EQ(text.size(), 26);
    Receiver rx;
    QList<QByteArray> frames = FakeCentral::configStreamFrames("lokliste", text, 0x4711);
    // Without the last frame 24 of the 26 bytes are in, so nothing may be handed over yet.
    rx.receive(frames.mid(0, frames.size() - 1));
    EXPECT_TRUE(rx.documents.isEmpty());
    rx.receive(frames.mid(frames.size() - 1));
    // Repeats the last two data frames after the end; they belong to no open stream and must be
    // ignored.
    rx.receive(frames.mid(frames.size() - 2));
    ASSERT_EQ(rx.documents.size(), 1);
    EXPECT_EQ(rx.documents.first().content.toUtf8(), text);

    // The size prefix of a compressed stream is not trusted: a false one changes nothing.
    QByteArray stream = testsupport::compressStream(QByteArray("[lokomotive]\nlok\n"));
    stream[0] = char(0xFF);
    // Fills up to whole frames of eight: 26 bytes would get 6 zeros. The outer % 8 turns 8 into 0,
    // so a length of 24 gets no extra frame.
    const QByteArray padded = stream + QByteArray((8 - stream.size() % 8) % 8, '\0');
    // The announce gives the length without padding, while the CRC is taken over the padded bytes.
    // Mixing up the two would have the stream refused for its CRC and not test the size prefix.
    QList<QByteArray> forged{testsupport::makeFrame(testsupport::cmd::ConfigQuery, true, 0x4711, "loks", 8),
                             testsupport::makeFrame(testsupport::cmd::ConfigStream, false, 0x4711,
                                                    testsupport::be32(quint32(stream.size()))
                                                        + testsupport::be16(testsupport::crc16(padded)))};
    for (qsizetype at = 0; at < padded.size(); at += 8)
        forged.append(testsupport::makeFrame(testsupport::cmd::ConfigStream, false, 0x4711, padded.mid(at, 8)));
    rx.documents.clear();
    rx.receive(forged);
    ASSERT_EQ(rx.documents.size(), 1);
    EXPECT_EQ(rx.documents.first().content, QStringLiteral("[lokomotive]\nlok\n"));

    // A query seen without the response bit names nothing; its answer does.
    rx.can.ParseReplyBRWD(testsupport::makeFrame(testsupport::cmd::ConfigQuery, false, 0x4711, "mags", 8));
    // Still the name from the forged stream's answer, which shows that the name outlasts the
    // finished stream.
    EXPECT_EQ(rx.can.pListFileName, QStringLiteral("loks"));
}

TEST(ReplyStreams, ConfigFileNames)
{
    CANMaster13 can(App::get());
    struct Case {
        const char *name;
        bool compressed;
        qint64 index;
    };
    // LOKS counts as compressed but has index -1: the compression check ignores case, the index
    // lookup does not. A numbered page such as gbs-12 shares index 10 with the pattern gbs-#,
    // while plain gbs has 9.
    const Case cases[] = {
        {"loks", true, 7},     {"LOKS", true, -1},  {"mags", true, 8},     {"gbs", true, 9},
        {"gbs-12", true, 10},  {"fs", true, 11},    {"lokstat", true, 12}, {"fsstat", true, 15},
        {"lokinfo", false, 0}, {"loknamen", false, 1}, {"files", false, 18}, {"lokliste", false, 17},
        {"gbs-#", true, 10},   {"other", false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(can.IsZLIBcompressedFileName(QString::fromLatin1(c.name)), c.compressed);
        EXPECT_EQ(can.GetConfigFileIdx(QString::fromLatin1(c.name)), c.index);
    }
    // The way back from index to name covers 0 to 18; an index on either side of that gives an
    // empty string, not an error.
    EXPECT_EQ(can.GetConfigFileName(0), QStringLiteral("lokinfo"));
    EXPECT_EQ(can.GetConfigFileName(18), QStringLiteral("files"));
    EXPECT_TRUE(can.GetConfigFileName(19).isEmpty());
    EXPECT_TRUE(can.GetConfigFileName(-1).isEmpty());
    for (const char *yes : {"0 2", "10 200"})
        EXPECT_TRUE(can.IsLoknamenRangeFileName(QString::fromLatin1(yes))) << yes;
    // Each of these breaks one part of the form "number, one space, number": second number
    // missing, a third one, two spaces, a letter, a leading space, no space.
    for (const char *no : {"0", "0 2 3", "0  2", "a 2", " 2", "02"})
        EXPECT_FALSE(can.IsLoknamenRangeFileName(QString::fromLatin1(no))) << no;
}
