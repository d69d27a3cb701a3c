// The fake central over the byte-stream links: TCP on loopback and the pty pair that stands in
// for the serial CAN interface, driven by a raw QTcpSocket and a QSerialPort.
#include "support/FakeCentral.h"
#include "support/RefusingPort.h"

#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace testsupport;

namespace {

// Drives the fake central over links that carry a plain run of bytes, where frame borders have to
// be found by counting 13 bytes. ProgramTcp plays the program's end of the TCP link and collects
// what comes back; uploadBytes builds a complete config upload for it to send. The tests cut their
// writes at awkward places, wait until the fake holds the expected remainder, and then compare its
// recorded frames and uploads. Both ends live in one thread, so progress depends on the waits,
// which run the event loop. RefusingPort is checked here as well, as the counterpart that takes no
// connection.
struct ProgramTcp
{
    QTcpSocket socket;
    QByteArray received;

    explicit ProgramTcp(const FakeCentral &central)
    {
        // Connected before connectToHost, so that no early bytes are missed.
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
        // This returns before the connection stands, so a test that needs the central's side ready
        // waits for tcpConnected.
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), central.tcpPort());
    }
    // Counts everything received since construction, not just the bytes that are new since the
    // last wait.
    bool waitForBytes(qsizetype n) { return waitUntil([&] { return received.size() >= n; }); }
};

// The upload the program makes: announce (DLC 7) and data frames of the compressed text.
QByteArray uploadBytes(const QByteArray &text, bool spoilCrc = false)
{
    // zlib needs the worst-case size up front and writes the real one back into size, to which the
    // buffer is then cut.
    uLongf size = compressBound(uLong(text.size()));
    QByteArray z(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(z.data()), &size, reinterpret_cast<const Bytef *>(text.constData()),
             uLong(text.size()));
    z.resize(qsizetype(size));
    const QByteArray stream = be32(quint32(text.size())) + z;
    // Two versions are kept because the announcement carries the unpadded length but a checksum
    // over the padded bytes. For "abc" the stream has 15 bytes, padded to 16, which makes one
    // announcement and two data frames.
    QByteArray padded = stream;
    while (padded.size() % 8)
        padded.append('\0');
    // The cast wraps 0xFFFF + 1 to 0, so the spoiled value differs from the right one in every
    // case.
    const quint16 crc = spoilCrc ? quint16(crc16(padded) + 1) : crc16(padded);
    // The two filler bytes make eight data bytes, so the DLC of 7 has to be passed explicitly.
    QByteArray bytes = makeFrame(cmd::ConfigStream, false, 0x0300,
                                 be32(quint32(stream.size())) + be16(crc) + QByteArray(2, '\0'), 7);
    for (qsizetype at = 0; at < padded.size(); at += 8)
        bytes += makeFrame(cmd::ConfigStream, false, 0x0300, padded.mid(at, 8), 8);
    return bytes;
}

} // namespace

TEST(FakeCentralTcp, ReassemblesFramesSplitAtEveryBoundary)
{
    FakeCentral central;
    ASSERT_TRUE(central.startTcp());
    ProgramTcp program(central);
    ASSERT_TRUE(central.waitUntil([&] { return central.tcpConnected(); }));
    // Keeps echoes of the two commands from going back to the program during the 25 rounds.
    central.setEchoCommands(false);

    const QByteArray a = makeFrame(cmd::LocoSpeed, false, 0x0300, be32(0x4006) + be16(80));
    const QByteArray b = makeFrame(cmd::LocoFunction, false, 0x0300, be32(0x4006) + fromHex("1F 01"));
    const QByteArray both = a + b;
    // Covers cuts 1 to 25 of the 26 bytes. At 20 the fake must hold one whole frame and 7 pending
    // bytes, as 13 + 7 = 20; at 13 it holds one frame and nothing pending.
    for (int split = 1; split < both.size(); ++split) {
        SCOPED_TRACE(split);
        // The wait below counts frames from zero and the checks use fixed indexes, so the records
        // of the previous round must go first.
        central.clearRecords();
        program.socket.write(both.left(split));
        program.socket.flush();
        // Wait until the first part has arrived before sending the rest.
        ASSERT_TRUE(central.waitUntil(
            [&] { return central.frames().size() * 13 + central.tcpPendingBytes() == split; }));
        program.socket.write(both.mid(split));
        program.socket.flush();
        ASSERT_TRUE(central.waitForFrames(2));
        EXPECT_EQ(central.frames()[0].bytes, a);
        EXPECT_EQ(central.frames()[1].bytes, b);
        EXPECT_EQ(central.frames()[1].transport, Transport::Tcp);
        EXPECT_EQ(central.tcpPendingBytes(), 0);
    }
}

TEST(FakeCentralTcp, AnswersOnTheConnectionAndCanDropIt)
{
    FakeCentral central;
    ASSERT_TRUE(central.startTcp());
    central.addBusDevice(BusDevice(0x12345678, 0x0010, 3, 8));
    {
        ProgramTcp program(central);
        ASSERT_TRUE(central.waitUntil([&] { return central.tcpConnected(); }));
        program.socket.write(makeFrame(cmd::Ping, false, 0x0300));
        ASSERT_TRUE(program.waitForBytes(13));
        // The answer carries the UID, then the last two constructor arguments, 3 and 8, and then
        // the second one, 0x0010.
        EXPECT_EQ(hex(program.received.left(13)),
                  hex(makeFrame(cmd::Ping, true, hashFromUid(0x12345678), fromHex("12 34 56 78 03 08 00 10"))));

        central.dropTcpConnection();
        EXPECT_TRUE(waitUntil([&] { return program.socket.state() == QAbstractSocket::UnconnectedState; }));
        // With no client connected, inject reports failure.
        EXPECT_FALSE(central.inject(Transport::Tcp, makeFrame(cmd::Ping, false, 0x4711)));
    }
    // A new connection is taken as the program reconnecting.
    ProgramTcp again(central);
    ASSERT_TRUE(central.waitUntil([&] { return central.tcpConnected(); }));
    EXPECT_TRUE(central.inject(Transport::Tcp, makeFrame(cmd::Ping, false, 0x4711)));
    ASSERT_TRUE(again.waitForBytes(13));
    EXPECT_EQ(hex(again.received), hex(makeFrame(cmd::Ping, false, 0x4711)));

    central.stopTcp();
    QTcpSocket refused;
    // Port 0 cannot be connected to, so port 1 is tried if the stopped server no longer reports a
    // port.
    refused.connectToHost(QHostAddress(QHostAddress::LocalHost), central.tcpPort() ? central.tcpPort() : 1);
    EXPECT_TRUE(waitUntil([&] { return refused.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(RefusingPort, RefusesConnectionsAndNoServerCanTakeIt)
{
    RefusingPort closed;
    ASSERT_NE(closed.port(), 0);
    // The second attempt shows that a refused connection does not use the port up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTcpSocket client;
        client.connectToHost(QHostAddress(QHostAddress::LocalHost), closed.port());
        EXPECT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_EQ(client.error(), QAbstractSocket::ConnectionRefusedError);
    }
    // A server of another test that asks for this very port does not get it, on loopback or on
    // every address, although Qt's servers ask to reuse addresses.
    for (const QHostAddress &address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::AnyIPv4),
                                         QHostAddress(QHostAddress::Any)}) {
        // A failed listen means the port is taken, while the refusals above mean nobody listens on
        // it. Together they show that it is held without being served.
        QTcpServer other;
        EXPECT_FALSE(other.listen(address, closed.port())) << address.toString().toStdString();
    }
}

TEST(FakeCentralTcp, ReassemblesUploads)
{
    const QByteArray text = "[lokomotive]\nlokomotive\n .name=BR 01 \xC3\xA4\n .uid=0x4006\n";
    for (bool spoil : {false, true}) {
        SCOPED_TRACE(spoil);
        // A new central for each round, so the first upload is the one just sent.
        FakeCentral central;
        ASSERT_TRUE(central.startTcp());
        // There is no wait for the connection here: QTcpSocket buffers what is written while it is
        // still connecting.
        ProgramTcp program(central);
        const QByteArray bytes = uploadBytes(text, spoil);
        // Odd chunk sizes, so frames straddle the writes.
        for (qsizetype at = 0; at < bytes.size(); at += 7)
            program.socket.write(bytes.mid(at, 7));
        ASSERT_TRUE(central.waitUntil([&] { return !central.uploads().isEmpty(); }));
        const ConfigUpload upload = central.uploads().first();
        EXPECT_EQ(upload.transport, Transport::Tcp);
        // A wrong checksum does not discard the upload. It is still cut, inflated and recorded,
        // and only crcOk tells the two rounds apart.
        EXPECT_TRUE(upload.inflated);
        EXPECT_EQ(upload.text, text);
        EXPECT_EQ(upload.crcOk(), !spoil);
        // The announced length excludes the padding, so equality shows that the zero bytes were
        // cut off.
        EXPECT_EQ(upload.length, quint32(upload.streamData.size()));
    }
}

TEST(FakeCentralSerial, SpeaksFramesOverThePty)
{
    FakeCentral central;
    ASSERT_TRUE(central.startSerial());
    ASSERT_TRUE(central.serialPath().startsWith("/dev/"));
    central.addBusDevice(BusDevice(0x53383801, 0x0040));

    QSerialPort port;
    port.setPortName(central.serialPath());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    port.setBaudRate(500000);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    QByteArray received;
    QObject::connect(&port, &QSerialPort::readyRead, &port, [&] { received += port.readAll(); });

    // A ping in two pieces: the fake keeps the first until the frame is whole.
    const QByteArray ping = makeFrame(cmd::Ping, false, 0x0300);
    port.write(ping.left(6));
    // Without this wait both writes could arrive as one and the split would go untested.
    ASSERT_TRUE(central.waitUntil([&] { return central.serialPendingBytes() == 6; }));
    EXPECT_TRUE(central.frames().isEmpty());
    port.write(ping.mid(6));
    ASSERT_TRUE(central.waitForCommand(cmd::Ping));
    EXPECT_EQ(central.frames()[0].transport, Transport::Serial);
    EXPECT_EQ(central.serialPendingBytes(), 0);
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 13; }));
    // A ping answer starts its data with the UID of the device.
    EXPECT_EQ(parseFrame(received).uid(), 0x53383801u);

    // Bytes that a terminal would translate (CR, LF, XON, XOFF, DEL) pass raw.
    const QByteArray raw = fromHex("0D 0A 11 13 7F 03 1C 00 0D 0A 11 13 7F");
    EXPECT_TRUE(central.sendRaw(Transport::Serial, raw));
    // The 13 bytes of the ping answer are still in the buffer, so the raw bytes make 26 and start
    // at offset 13.
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 26; }));
    EXPECT_EQ(received.mid(13), raw);

    // Closing and reopening the port keeps the link usable.
    port.close();
    // The port name is not set again, so the path must stay valid across the close.
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    port.write(makeFrame(cmd::System, false, 0x0300, be32(0), 4));
    ASSERT_TRUE(central.waitForCommand(cmd::System));
}
