// The fake central over UDP, driven by a raw socket standing in for the program.
#include "support/FakeCentral.h"
#include "support/Fixtures.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace testsupport;

namespace {

// The program's side: a socket on its "in" port that keeps what the central sends.
struct ProgramUdp
{
    QUdpSocket socket;
    QList<QByteArray> received;

    ProgramUdp()
    {
        // Port 0 lets the system choose a free port, which port() then reports.
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            // Several datagrams can wait behind one signal, so the loop empties the queue. Each
            // stays an entry of its own, which lets the tests see how the central grouped its
            // frames.
            while (socket.hasPendingDatagrams())
                received.append(socket.receiveDatagram().data());
        });
    }
    quint16 port() const { return socket.localPort(); }
    // The target port is known only after startUdp. The bytes go out as a single datagram, whether
    // they hold one frame, several or a fragment.
    void send(const FakeCentral &central, const QByteArray &bytes)
    {
        socket.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), central.udpPort());
    }
    // The count includes everything since construction, because the list is not cleared.
    bool waitFor(int count) { return waitUntil([&] { return received.size() >= count; }); }
};

QByteArray query(const char *name)
{
    // The name is filled up with zeros to eight bytes. The DLC is passed because it would
    // otherwise follow the name's length, 4 for "mags".
    return makeFrame(cmd::ConfigQuery, false, 0x0300, QByteArray(name), 8);
}

} // namespace

TEST(FakeCentralUdp, AnswersPingWithTheScriptedDevicesAndRecordsTheRequest)
{
    FakeCentral central;
    ProgramUdp program;
    // The central is told where to send, so the program's socket must be bound before this call.
    ASSERT_TRUE(central.startUdp(program.port()));
    ASSERT_NE(central.udpPort(), 0);
    central.addBusDevice(BusDevice(0x53383801, 0x0040, 1, 2));
    BusDevice gfp(0x47114711, 0x0010, 4, 155);
    // A hash set by hand replaces the one derived from the UID, which is why 12 34 appears in the
    // second answer.
    gfp.hash = 0x1234;
    central.addBusDevice(gfp);

    const QByteArray ping = makeFrame(cmd::Ping, false, 0x0300);
    program.send(central, ping);
    // Each device sends its own answer, in the order in which the devices were added.
    ASSERT_TRUE(program.waitFor(2));
    EXPECT_EQ(hex(program.received[0]),
              hex(makeFrame(cmd::Ping, true, hashFromUid(0x53383801), fromHex("53 38 38 01 01 02 00 40"))));
    EXPECT_EQ(hex(program.received[1]), "00 31 12 34 08 47 11 47 11 04 9B 00 10");

    ASSERT_EQ(central.frames().size(), 1);
    EXPECT_EQ(central.frames()[0].bytes, ping);
    EXPECT_EQ(central.frames()[0].transport, Transport::Udp);
    EXPECT_GE(central.frames()[0].ms, 0);
    EXPECT_EQ(central.sent().size(), 2);
}

TEST(FakeCentralUdp, CutsJoinedFramesAndKeepsAShortTail)
{
    FakeCentral central;
    ProgramUdp program;
    ASSERT_TRUE(central.startUdp(program.port()));
    const QByteArray a = makeFrame(cmd::LocoSpeed, false, 0x0300, be32(0x4006) + be16(8));
    const QByteArray b = makeFrame(cmd::LocoDirection, false, 0x0300, be32(0x4006) + QByteArray(1, 1));
    // One datagram of 13 + 13 + 5 = 31 bytes. It is recorded once as a datagram and as three
    // frames, the last one short.
    program.send(central, a + b + fromHex("00 30 03 00 00"));
    ASSERT_TRUE(central.waitForFrames(3));
    ASSERT_EQ(central.datagrams().size(), 1);
    EXPECT_EQ(central.datagrams()[0].bytes.size(), 31);
    EXPECT_EQ(central.frames()[0].bytes, a);
    EXPECT_EQ(central.frames()[1].bytes, b);
    EXPECT_EQ(hex(central.frames()[2].bytes), "00 30 03 00 00");
    EXPECT_EQ(central.frames(cmd::LocoSpeed).size(), 1);
    // Both whole frames are echoed with the response bit; the tail is not handled.
    ASSERT_TRUE(program.waitFor(2));
    EXPECT_EQ(parseFrame(program.received[0]).command, cmd::LocoSpeed);
    EXPECT_TRUE(parseFrame(program.received[0]).response);
    // Still two after three recorded frames: the tail starts like a ping but causes no answer.
    EXPECT_EQ(central.sent().size(), 2);
}

TEST(FakeCentralUdp, SharesItsPortWithASocketBoundToTheSamePortNumber)
{
    // The program's sending socket binds the port it sends to; with address sharing both
    // coexist and the central still gets the datagrams sent to 127.0.0.1.
    FakeCentral central;
    ProgramUdp program;
    ASSERT_TRUE(central.startUdp(program.port()));
    QUdpSocket out;
    ASSERT_TRUE(out.bind(QHostAddress(QHostAddress::AnyIPv4), central.udpPort(),
                         QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    out.writeDatagram(makeFrame(cmd::Ping, false, 0x0300), QHostAddress(QHostAddress::LocalHost),
                      central.udpPort());
    ASSERT_TRUE(central.waitForCommand(cmd::Ping));
    // The sender's port equals the central's own, which shows that the datagram really left from
    // the socket sharing it.
    EXPECT_EQ(central.datagrams()[0].senderPort, central.udpPort());
}

TEST(FakeCentralUdp, InjectedFramesReachTheProgram)
{
    FakeCentral central;
    ProgramUdp program;
    EXPECT_FALSE(central.inject(makeFrame(cmd::Ping, false, 0x4711))); // nothing started
    ASSERT_TRUE(central.startUdp(program.port()));
    const QByteArray stop = makeFrame(cmd::System, false, 0x4711, be32(0) + QByteArray(1, 0), 5);
    EXPECT_TRUE(central.inject(stop));
    // sendRaw does not cut its input at frame borders: the 26 bytes arrive as one datagram, hence
    // a single entry in the list.
    EXPECT_TRUE(central.sendRaw(Transport::Udp, stop + stop));
    ASSERT_TRUE(program.waitFor(2));
    EXPECT_EQ(program.received[0], stop);
    EXPECT_EQ(program.received[1], stop + stop);
}

// The program asks for a config file by name; the central streams it. The test reassembles
// the stream on its own and inflates it with zlib directly.
TEST(FakeCentralUdp, StreamsConfigFilesThatReassembleToTheOriginal)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        bool compressed;
    };
    // The flag is only what the test expects. The central is not told it and decides by the name
    // whether to compress.
    const QList<Case> cases = {
        {"mags", fixtureBytes("magnetartikel.cs2"), true},
        {"gbs-0", fixtureBytes("gbs-0.cs2"), true},
        {"lokliste", "[lokliste]\nlok\n .name=BR 01\n", false},
        {"files", QByteArray(16, 'x'), false}, // a multiple of 8: no padding
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeCentral central;
        ProgramUdp program;
        ASSERT_TRUE(central.startUdp(program.port()));
        central.setConfigStream(c.name, c.text);
        program.send(central, query(c.name));
        // The answer and the announcement must be in before the number of data frames can be
        // worked out.
        ASSERT_TRUE(program.waitFor(2));

        const ParsedFrame answer = parseFrame(program.received[0]);
        EXPECT_EQ(answer.command, cmd::ConfigQuery);
        EXPECT_TRUE(answer.response);
        // The answer repeats the requested name, filled with zeros to eight bytes.
        EXPECT_EQ(answer.dataBytes(), QByteArray(c.name).leftJustified(8, '\0'));
        const ParsedFrame announce = parseFrame(program.received[1]);
        ASSERT_EQ(announce.command, cmd::ConfigStream);
        ASSERT_EQ(announce.dlc, 6);
        // uid() simply reads the first four data bytes as a big-endian number, which in an
        // announcement is the stream length.
        const quint32 length = announce.uid();
        // Rounds up to whole frames: the 28 bytes of "lokliste" give 35 / 8 = 4, and 16 bytes give
        // exactly 2.
        const int dataFrames = int((length + 7) / 8);
        ASSERT_TRUE(program.waitFor(2 + dataFrames));
        // The wait accepts more frames than asked for, so the exact count is checked separately.
        EXPECT_EQ(program.received.size(), 2 + dataFrames);

        QByteArray padded;
        for (int i = 0; i < dataFrames; ++i) {
            const ParsedFrame f = parseFrame(program.received[2 + i]);
            EXPECT_EQ(f.command, cmd::ConfigStream);
            EXPECT_EQ(f.dlc, 8);
            padded += f.dataBytes();
        }
        // The checksum covers the padding as well, so it has to be compared before the stream is
        // cut to its length.
        EXPECT_EQ(announce.word(4), crc16(padded));
        const QByteArray stream = padded.left(qsizetype(length));
        if (!c.compressed) {
            EXPECT_EQ(stream, c.text);
            continue;
        }
        // Five zero bytes stand in for header and DLC, so that parseFrame finds the stream's
        // length prefix where a UID would be.
        const quint32 size = parseFrame(QByteArray(5, '\0') + stream).uid();
        ASSERT_EQ(size, quint32(c.text.size()));
        QByteArray text(qsizetype(size), '\0');
        // In the call this is the room in the buffer, afterwards the number of bytes written. A
        // text longer than its prefix claims would make uncompress fail.
        uLongf got = size;
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(text.data()), &got,
                             reinterpret_cast<const Bytef *>(stream.constData() + 4), uLong(stream.size() - 4)),
                  Z_OK);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(central.configQueries(), QList<QString>{c.name});
    }
}

TEST(FakeCentralUdp, UnknownConfigNamesGetNoAnswer)
{
    FakeCentral central;
    ProgramUdp program;
    ASSERT_TRUE(central.startUdp(program.port()));
    central.setConfigStream("mags", "[magnetartikel]\n");
    central.addBusDevice(BusDevice(0x10));
    program.send(central, query("loks"));
    // Sent after the query on purpose: an answer to "loks" would be waiting ahead of the ping's,
    // so no fixed pause is needed to show that there is none.
    program.send(central, makeFrame(cmd::Ping, false, 0x0300));
    ASSERT_TRUE(program.waitFor(1));
    // The ping answer comes first and alone: nothing was streamed for "loks".
    EXPECT_EQ(parseFrame(program.received[0]).command, cmd::Ping);
    // A query is recorded even when it gets no answer.
    EXPECT_EQ(central.configQueries(), QList<QString>{"loks"});
}
