// The scripted decoder and bus devices of the fake central, driven over UDP by a raw socket.
#include "support/FakeCentral.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

constexpr quint32 kLoco = 0x4006;

class DecoderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 takes any free port. The bind comes before startUdp because the central is given
        // the number that the bind chose.
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        // Reads until nothing waits, as readyRead does not fire again for datagrams left unread.
        // Each datagram is parsed as one frame and appended.
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams())
                received.append(parseFrame(socket.receiveDatagram().data()));
        });
        ASSERT_TRUE(central.startUdp(socket.localPort()));
    }
    void send(const QByteArray &frame)
    {
        socket.writeDatagram(frame, QHostAddress(QHostAddress::LocalHost), central.udpPort());
    }
    // The index sits above the ten bits of the CV number: CV 0x91 at index 1 is sent as 0x0400 |
    // 0x91 = 0x0491. DLC 7 covers four bytes of UID, two of this word and one of count.
    void read(int cv, int index, int count = 1, quint32 uid = kLoco)
    {
        send(makeFrame(cmd::ConfigRead, false, 0x0300,
                       be32(uid) + be16(quint16(index << 10 | cv)) + QByteArray(1, char(count)), 7));
    }
    // Addresses kLoco only. The data given here fills seven of the eight bytes; in the answer the
    // eighth holds the status.
    void write(int cv, int index, quint8 value)
    {
        send(makeFrame(cmd::ConfigWrite, false, 0x0300,
                       be32(kLoco) + be16(quint16(index << 10 | cv)) + QByteArray(1, char(value)), 8));
    }
    // The count is a total since the test began, as the list is never cleared: a test that has
    // seen one frame and expects five more waits for 6.
    bool waitFor(int count) { return waitUntil([&] { return received.size() >= count; }); }

    FakeCentral central;
    QUdpSocket socket;
    QList<ParsedFrame> received;
};

} // namespace

TEST_F(DecoderTest, ReadsAnswerFromTheCvMemory)
{
    FakeMfxDecoder &dec = central.addMfxDecoder(kLoco);
    // Indexes 1 to 4 hold 'B' to 'E'; index 5 stays unset for the run of five read below.
    for (int i = 0; i < 4; ++i)
        dec.setCv(3, 1 + i, quint8('B' + i));
    dec.setCv(0x91, 1, 200);

    read(0x91, 1);
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(received[0].command, cmd::ConfigRead);
    EXPECT_TRUE(received[0].response);
    EXPECT_EQ(received[0].dlc, 7);
    EXPECT_EQ(received[0].uid(), kLoco);
    EXPECT_EQ(received[0].word(4), 0x0491);
    EXPECT_EQ(received[0].data[6], 200);

    // A run of values walks the index; a value never set answers without a value byte.
    read(3, 1, 5);
    ASSERT_TRUE(waitFor(6));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(received[1 + i].word(4), ((1 + i) << 10) | 3);
        EXPECT_EQ(received[1 + i].data[6], 'B' + i);
        EXPECT_EQ(received[1 + i].dlc, 7);
    }
    // UID and CV word alone make six bytes, so the DLC tells a missing value from a value of 0.
    EXPECT_EQ(received[5].word(4), (5 << 10) | 3);
    EXPECT_EQ(received[5].dlc, 6);

    // The run of five counts as one request, though it brought five answer frames.
    ASSERT_EQ(dec.requests.size(), 2);
    EXPECT_EQ(dec.requests[1].cv, 3);
    EXPECT_EQ(dec.requests[1].index, 1);
    EXPECT_EQ(dec.requests[1].count, 5);
}

TEST_F(DecoderTest, WritesAreAcknowledgedWithTheirStatus)
{
    FakeMfxDecoder &dec = central.addMfxDecoder(kLoco);
    dec.setCv(0x91, 1, 10);
    // Keyed by the same packed word as the frames carry, here 0x0891, so index 1 of this CV still
    // accepts writes.
    dec.rejectedWrites.insert(quint16(2 << 10 | 0x91));

    write(0x91, 1, 255);
    write(0x91, 2, 7);
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(received[0].command, cmd::ConfigWrite);
    EXPECT_EQ(received[0].dlc, 8);
    EXPECT_EQ(received[0].data[6], 255);
    // 0xC0 marks the write that was stored, 0x80 below the rejected one; cv() gives -1 for an
    // index that holds no value.
    EXPECT_EQ(received[0].data[7], 0xC0);
    EXPECT_EQ(dec.cv(0x91, 1), 255);
    EXPECT_EQ(received[1].data[7], 0x80);
    EXPECT_EQ(dec.cv(0x91, 2), -1);

    // With this status set, the write is answered and logged among the requests but not stored:
    // the CV keeps its 255.
    dec.writeStatus = 0x40;
    write(0x91, 1, 1);
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(received[2].data[7], 0x40);
    EXPECT_EQ(dec.cv(0x91, 1), 255);
    EXPECT_TRUE(dec.requests[2].write);
    EXPECT_EQ(dec.requests[2].value, 1);
}

TEST_F(DecoderTest, LossesStrayAnswersDuplicatesAndDelays)
{
    FakeMfxDecoder &dec = central.addMfxDecoder(kLoco);
    dec.setCv(1, 0, 11);
    dec.setCv(2, 0, 22);
    dec.setCv(4, 0, 44);
    central.addBusDevice(BusDevice(0x10));

    // Lost: the first request; the next is answered.
    dec.loseNext = 1;
    read(1, 0);
    read(2, 0);
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(received[0].data[6], 22);
    // The lost request is logged too, so the decoder counts two requests for one answer.
    EXPECT_EQ(dec.requests.size(), 2);

    // Lost by rule.
    dec.loseIf = [](const CvRequest &r) { return r.cv == 2; };
    read(2, 0);
    read(1, 0);
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(received[1].data[6], 11);
    dec.loseIf = nullptr;

    // A stray answer for another CV comes just before the real one; duplicates come twice.
    dec.strayBeforeNextAnswer.append(dec.readAnswer(9, 0, 99));
    dec.duplicateAnswers = true;
    read(4, 0);
    ASSERT_TRUE(waitFor(5));
    EXPECT_EQ(received[2].word(4), 9);
    EXPECT_EQ(received[3].data[6], 44);
    EXPECT_EQ(received[4].data[6], 44);
    dec.duplicateAnswers = false;

    // A delayed answer leaves after a later, undelayed one.
    dec.replyDelayMs = 150;
    read(4, 0);
    send(makeFrame(cmd::Ping, false, 0x0300));
    ASSERT_TRUE(waitFor(7));
    EXPECT_EQ(received[5].command, cmd::Ping);
    EXPECT_EQ(received[6].command, cmd::ConfigRead);
    EXPECT_TRUE(dec.strayBeforeNextAnswer.isEmpty());

    // One answer frame of a read lost by rule; the read's other indexes are answered.
    dec.replyDelayMs = 0;
    dec.setCv(5, 1, 51);
    dec.setCv(5, 2, 52);
    dec.setCv(5, 3, 53);
    // Asked per answer frame, where loseIf is asked per request: of the three indexes read, 1 and
    // 3 get through, which brings the total from 7 to 9.
    dec.loseAnswerIf = [](int cv, int index) { return cv == 5 && index == 2; };
    read(5, 1, 3);
    ASSERT_TRUE(waitFor(9));
    EXPECT_EQ(received[7].word(4), 1 << 10 | 5);
    EXPECT_EQ(received[7].data[6], 51);
    EXPECT_EQ(received[8].word(4), 3 << 10 | 5);
    EXPECT_EQ(received[8].data[6], 53);
    // The condition is never true, so this runs the full 50 ms. Without it, a late answer for
    // index 2 would go unnoticed, as waitFor returns at the ninth frame.
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(received.size(), 9);
}

TEST_F(DecoderTest, BusDevicesAnswerIdentifierMeasurementAndDescription)
{
    BusDevice gfp(0x47114711, 0x0010);
    gfp.identifier = 0x1234;
    gfp.measurements[3] = 0x0102;
    gfp.descriptions[0] = FakeCentral::deviceDescription(4, 0x0000ABCD, "60213", "GFP3");
    central.addBusDevice(gfp);

    // The answer repeats the UID and the sub-command 0x0C, then adds the identifier in bytes 5 and
    // 6: 4 + 1 + 2 gives DLC 7.
    send(makeFrame(cmd::System, false, 0x0300, be32(gfp.uid) + QByteArray(1, 0x0C), 5));
    ASSERT_TRUE(waitFor(1));
    EXPECT_TRUE(received[0].response);
    EXPECT_EQ(received[0].hash, hashFromUid(gfp.uid));
    EXPECT_EQ(received[0].dlc, 7);
    EXPECT_EQ(received[0].data[4], 0x0C);
    EXPECT_EQ(received[0].word(5), 0x1234);

    // The byte after the sub-command picks the measurement by its key, 3; the answer repeats it,
    // which moves the value to bytes 6 and 7.
    send(makeFrame(cmd::System, false, 0x0300, be32(gfp.uid) + fromHex("0B 03"), 6));
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(received[1].dlc, 8);
    EXPECT_EQ(received[1].data[5], 3);
    EXPECT_EQ(received[1].word(6), 0x0102);

    // The last byte asks for description 0. Two frames are there already; three of data and one
    // closing frame make six.
    send(makeFrame(cmd::StatusData, false, 0x0300, be32(gfp.uid) + QByteArray(1, 0), 5));
    ASSERT_TRUE(waitFor(2 + 3 + 1));
    QByteArray payload;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(received[2 + i].hash, i + 1); // packet numbers in the hash field
        EXPECT_EQ(received[2 + i].dlc, 8);
        payload += received[2 + i].dataBytes();
    }
    EXPECT_EQ(payload, gfp.descriptions[0]);
    // The closing frame has the UID again, then the description's index and the number of data
    // frames, 3.
    const ParsedFrame end = received[5];
    EXPECT_EQ(end.dlc, 6);
    EXPECT_EQ(end.uid(), gfp.uid);
    EXPECT_EQ(end.data[4], 0);
    EXPECT_EQ(end.data[5], 3);
}

TEST_F(DecoderTest, TrackPowerAndEchoes)
{
    // With DLC 4 there is no sub-command, which makes this a query; the answer's fifth byte is the
    // power state, 0 until the "go" below.
    send(makeFrame(cmd::System, false, 0x0300, be32(0), 4)); // device status
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(hex(received[0].dataBytes()), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(received[0].dlc, 5);
    EXPECT_TRUE(received[0].response);

    send(makeFrame(cmd::System, false, 0x0300, be32(0) + QByteArray(1, 1), 5)); // go
    ASSERT_TRUE(waitFor(2));
    EXPECT_TRUE(received[1].response);
    EXPECT_EQ(received[1].hash, central.hash());
    EXPECT_TRUE(central.trackPowerOn());
    send(makeFrame(cmd::System, false, 0x0300, be32(0), 4));
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(received[2].data[4], 1);

    // The accessory command goes first, so an echo of it would arrive ahead of the status answer
    // and take place 3. The status query is still answered with echoes off.
    central.setEchoCommands(false);
    send(makeFrame(cmd::Accessory, false, 0x0300, be32(0x3000) + fromHex("01 01"), 6));
    send(makeFrame(cmd::System, false, 0x0300, be32(0), 4));
    ASSERT_TRUE(waitFor(4));
    EXPECT_EQ(received[3].command, cmd::System); // no accessory echo before it
}
