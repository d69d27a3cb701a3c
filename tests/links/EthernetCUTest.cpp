// The TCP link against the fake central on loopback: the pauses of its commands, the receive
// path with frames split and joined by the stream, config streams both ways, node
// answers, and connecting, disconnecting and a dropped connection.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/EthernetCU.h"
#include "links/FrameStreamReceiver.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDocumentWindow.h"
#include "support/RefusingPort.h"
#include "support/UnansweredPort.h"
#include "support/Fixtures.h"
#include "support/UploadText.h"

#include <QColor>
#include <QCoreApplication>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace testsupport;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class TcpLink : public ::testing::Test
{
protected:
    FakeCentral central;
    QStringList log;
    QStringList status;
    QList<QColor> colours;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        ASSERT_TRUE(central.startTcp());
        app.gDevice = 13;
        app.gEthernetProtocol = 0;
        app.gLanguage = 0;
        app.setupStatusLine = [this](const QString &text, const QColor &colour) {
            status << text;
            colours << colour;
        };
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        app.ReserveEthernetTCPSocketsInRAM();
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static EthernetCU &tcp() { return *App::get().gEthernetDevice; }

    // The setup window's connect sequence for TCP.
    void connectLink(const QString &address = QStringLiteral("127.0.0.1"))
    {
        App::get().gEthernetAddr = address;
        tcp().InitEthernet();
        tcp().pAddress = address;
        tcp().pPort = central.tcpPort();
        tcp().Connect();
        ASSERT_TRUE(central.waitUntil([&] { return tcp().CheckPort() && central.tcpConnected(); }));
        ASSERT_TRUE(setProgramTcpBuffers(tcp()));
    }

    // Sends a ping as a marker and waits for it: whatever the call before it sent has arrived.
    // Only the program's own ping request counts (a command may send a ping answer).
    QStringList framesBeforeMarker()
    {
        const QString marker = hex(tcp().myCAN->Ping());
        auto markers = [&] {
            int n = 0;
            for (const RecordedFrame &f : central.frames())
                n += hex(f.bytes) == marker ? 1 : 0;
            return n;
        };
        const int before = markers();
        tcp().DevicePingAll(51);
        EXPECT_TRUE(central.waitUntil([&] { return markers() > before; }));
        QStringList got;
        for (const RecordedFrame &f : central.frames())
            got << hex(f.bytes);
        if (!got.isEmpty())
            got.removeLast();
        return got;
    }

    // The received lines only: a ping answer makes the program ask that device for its
    // identifier, which logs an "out: " line in between.
    QStringList inLog() const
    {
        QStringList in;
        for (const QString &line : log)
            if (line.startsWith(QStringLiteral("in: ")))
                in << line;
        return in;
    }

    int inLines() const { return int(inLog().size()); }
};

} // namespace

TEST_F(TcpLink, SpeedRangeAndCounterAnswers)
{
    EXPECT_EQ(tcp().GetVmax(51), 126);
    EXPECT_EQ(tcp().GetVmax(61), 127);
    EXPECT_EQ(tcp().GetVmin(61), 1);
    EXPECT_EQ(tcp().DeviceGetNAZ(51), 5);
    EXPECT_EQ(tcp().DeviceGetNAZ(61), 0);
}

TEST_F(TcpLink, OnlyTheAccessoryAndTheWaitingCommandsPause)
{
    connectLink();
    qint64 clock = 1000;
    PacedSendQueue &queue = tcp().sendQueue();
    queue.setClock([&clock] { return clock; });
    // Plain commands leave back to back.
    tcp().LokUmschalten(0x4006, 40, 0, 51);
    tcp().Freigabe(51);
    EXPECT_EQ(queue.pending(), 0);
    // The off frame waits for the on-time (200 ms = 12 ticks); what follows waits behind it,
    // but for a stop, which leaves at once.
    tcp().MagnetGelb(12, 52, 200);
    tcp().DevicePingAll(51);
    tcp().Nothalt(51);
    EXPECT_EQ(queue.pending(), 2);
    clock += PacedSendQueue::pauseMs(12) - 1;
    queue.pump();
    EXPECT_EQ(queue.pending(), 2);
    clock += 1;
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
    // The emergency halt waits the command pause after its frame.
    tcp().LokSofortHalt(0x4006, 0, 51);
    tcp().DevicePingAll(51);
    EXPECT_EQ(queue.pending(), 1);
    clock += PacedSendQueue::pauseMs(1);
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
    ASSERT_TRUE(central.waitForFrames(10));
    const QList<RecordedFrame> f = central.frames();
    EXPECT_EQ(f[5].parsed().command, cmd::System); // the stop, between on and off
    EXPECT_EQ(f[6].parsed().data[5], 0);
}

TEST_F(TcpLink, EmergencyHaltByDirectionChanges)
{
    connectLink();
    central.setEchoCommands(false);
    platform::setTimeScale(0.01);
    App::get().gSyntaxEmergencySpeedUse = false;
    tcp().LokSofortHalt(0x4006, 0, 51);
    EXPECT_EQ(framesBeforeMarker(),
              (QStringList{"00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 02 00 00 00",
                           "00 08 03 00 06 00 00 40 06 00 00 00 00", "00 08 03 00 06 00 00 40 06 00 00 00 00",
                           "00 0A 03 00 05 00 00 40 06 01 00 00 00", "00 08 03 00 06 00 00 40 06 00 00 00 00"}));
}

TEST_F(TcpLink, FramesSplitAtEveryBoundaryAreParsedOnceInOrder)
{
    connectLink();
    PingResultList &pings = ReplyRoutes::get().pingResults;
    quint32 uid = 0x47110000;
    auto answer = [&uid] {
        ++uid;
        return makeFrame(cmd::Ping, true, 0x4711, be32(uid) + fromHex("01 00 00 10"));
    };
    for (int split = 1; split < 26; ++split) {
        SCOPED_TRACE(split);
        const QByteArray a = answer(), b = answer();
        const qsizetype rows = pings.rows().size();
        const int lines = inLines();
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, (a + b).left(split)));
        ASSERT_TRUE(central.waitUntil([&] {
            return (inLines() - lines) * 13 + tcp().pendingBytes().size() == split;
        }));
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, (a + b).mid(split)));
        ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == rows + 2; }));
        EXPECT_EQ(pings.rows()[rows].uid, qint64(uid - 1));
        EXPECT_EQ(pings.rows()[rows + 1].uid, qint64(uid));
        EXPECT_EQ(inLog().mid(inLog().size() - 2),
                  (QStringList{QStringLiteral("in: ") + App::gmConvertToCANviewString(a),
                               QStringLiteral("in: ") + App::gmConvertToCANviewString(b)}));
        EXPECT_TRUE(tcp().pendingBytes().isEmpty());
    }

    // Several frames in one write, and a frame split into single bytes.
    const QByteArray a = answer(), b = answer(), c = answer();
    const qsizetype rows = pings.rows().size();
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, a + b + c.left(1)));
    for (qsizetype i = 1; i < c.size(); ++i)
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, c.mid(i, 1)));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == rows + 3; }));
    EXPECT_EQ(pings.rows()[rows + 2].uid, qint64(uid));
    EXPECT_EQ(inLines(), 2 * 25 + 3);
}

// A burst of several turns' worth in one write: every frame once, in order, and the event loop
// runs between the shares (a timer fires before the last frame is handled).
TEST_F(TcpLink, ABurstIsHandledInSharesWithTheEventLoopRunningBetween)
{
    connectLink();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(0);
    QList<int> ticksAt;
    QStringList expected;
    QByteArray burst;
    for (int i = 0; i < 3 * ReceiveBudget::kFrames + 5; ++i) {
        const QByteArray frame = makeFrame(0x7E, true, 0x0300, be32(quint32(i)));
        burst += frame;
        expected << QStringLiteral("in: ") + App::gmConvertToCANviewString(frame);
    }
    const int before = inLines();
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        log << line;
        ticksAt << ticks;
    };
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, burst));
    ASSERT_TRUE(central.waitUntil([&] { return inLines() - before == expected.size(); }));
    EXPECT_EQ(inLog().mid(before), expected);
    EXPECT_GT(ticksAt.last(), ticksAt.first());
    EXPECT_TRUE(tcp().pendingBytes().isEmpty());
}

// The central closes the connection (in order, or by a reset) right after a burst that began in
// the middle of a frame and ends in one: the frames that arrived are handed on whole, once and in
// order, also those read after the closing was noticed, and none is cut from the wrong place.
// The unfinished frame at the end is dropped, and the next connection starts clean.
TEST_F(TcpLink, FramesThatArrivedBeforeTheCentralClosedAreHandedOnWhole)
{
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "orderly close");
        connectLink();
        QStringList expected;
        QByteArray burst;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray frame = makeFrame(0x7E, true, 0x0300, be32(quint32(i)));
            burst += frame;
            expected << QStringLiteral("in: ") + App::gmConvertToCANviewString(frame);
        }
        const int before = inLines();
        status.clear();
        // The first bytes wait alone for the rest of their frame.
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, burst.left(5)));
        ASSERT_TRUE(central.waitUntil([&] { return tcp().pendingBytes().size() == 5; }));
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, burst.mid(5) + burst.left(7)));
        central.dropTcpConnection(reset);
        ASSERT_TRUE(central.waitUntil([&] {
            return !tcp().CheckPort() && tcp().socket().bytesAvailable() == 0 && !status.isEmpty();
        }));
        // A reset may cut what was still on its way.
        const QStringList got = inLog().mid(before);
        EXPECT_EQ(got.size(), reset ? std::min(got.size(), expected.size()) : expected.size());
        for (qsizetype i = 0; i < std::min(got.size(), expected.size()); ++i)
            if (got[i] != expected[i]) {
                ADD_FAILURE() << "frame " << i << ": " << got[i].toStdString() << " instead of "
                              << expected[i].toStdString();
                break;
            }
        EXPECT_TRUE(tcp().pendingBytes().isEmpty());
        EXPECT_EQ(status.last(), QStringLiteral("an error occured"));

        connectLink();
        const QByteArray next = makeFrame(0x7E, true, 0x0300, fromHex("4E 45 57 00"));
        ASSERT_TRUE(central.sendRaw(Transport::Tcp, next));
        ASSERT_TRUE(central.waitUntil([&] { return inLines() > before + got.size(); }));
        EXPECT_EQ(inLog().last(), QStringLiteral("in: ") + App::gmConvertToCANviewString(next));
        central.dropTcpConnection(true);
        ASSERT_TRUE(central.waitUntil([&] { return !tcp().CheckPort(); }));
    }
}

// A central that sends far faster than the program handles frames: what waits unread in the
// program stays small (the rest waits in the system, and the connection holds the central
// back), and every frame is still handed on once.
TEST_F(TcpLink, WhatWaitsUnreadStaysSmallWhateverTheCentralSends)
{
    connectLink();
    qint64 lines = 0;
    ReplyRoutes::get().protocolLog = [&](const QString &) { ++lines; };
    constexpr int kFrames = 400000; // 5.2 MB
    QByteArray burst;
    burst.reserve(qsizetype(kFrames) * 13);
    const QByteArray frame = makeFrame(0x7E, true, 0x0300, be32(1));
    for (int i = 0; i < kFrames; ++i)
        burst += frame;
    qint64 most = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout,
                     [&] { most = std::max(most, tcp().socket().bytesAvailable()); });
    sample.start(0);
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, burst));
    ASSERT_TRUE(central.waitUntil([&] { return lines >= kFrames; }, 60000)) << lines;
    EXPECT_EQ(lines, kFrames);
    EXPECT_LE(most, 256 * 1024);
}

// A central that takes a large upload slowly (a gateway to the bus): Stop given during it
// overtakes every frame of the upload the program still holds; only what the system has taken
// already goes before it. The upload still arrives whole and in order.
TEST_F(TcpLink, StopOvertakesAnUploadTheCentralTakesSlowly)
{
    connectLink();
    central.setTcpReading(false);
    tcp().socket().setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    // Text that hardly compresses: some 12 000 frames, far more than the system's buffers hold.
    const QString text = testsupport::incompressibleText(150000);
    tcp().EntryUpload(QStringLiteral("lokomotive"), text, 51);
    // The frames the program holds, queued or written and not taken by the system (what is left
    // of one frame it took in part goes first).
    const qsizetype held = tcp().bytesHeld() / 13;
    ASSERT_GT(held, 1000);
    tcp().Nothalt(51);
    // The central reads again, at full speed.
    tcp().socket().setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 1 << 20);
    central.setTcpReading(true);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }, 20000));
    qsizetype stop = -1, uploadFrames = 0; // stop: the upload frames that came before it
    for (const RecordedFrame &f : central.frames()) {
        if (hex(f.bytes) == QStringLiteral("00 00 03 00 05 00 00 00 00 00 00 00 00"))
            stop = uploadFrames;
        else if (f.parsed().command == 0x21)
            ++uploadFrames;
    }
    ASSERT_GE(stop, 0);
    EXPECT_EQ(stop, uploadFrames - held)
        << "Stop came after " << stop << " of " << uploadFrames << " upload frames";
    EXPECT_TRUE(central.uploads().first().crcOk());
    EXPECT_EQ(central.uploads().first().text, QByteArray("[lokomotive]\n") + text.toUtf8());
}

// The central resets the connection in the middle of an upload it takes slowly: nothing of it
// stays waiting, and the next connection sends at once (the upload's hold on the queue ends
// with its connection).
TEST_F(TcpLink, AResetDuringAnUploadLeavesNothingWaitingAndTheNextConnectionSends)
{
    connectLink();
    central.setTcpReading(false);
    tcp().socket().setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    const QString text = testsupport::incompressibleText(150000);
    tcp().EntryUpload(QStringLiteral("lokomotive"), text, 51);
    ASSERT_GT(tcp().sendQueue().pending(), 1000);
    log.clear();
    central.dropTcpConnection(true);
    ASSERT_TRUE(central.waitUntil([&] { return !tcp().CheckPort() && !status.isEmpty(); }));
    central.waitUntil([] { return false; }, 300); // what the queue would still do
    EXPECT_EQ(tcp().sendQueue().pending(), 0);
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));

    central.setTcpReading(true);
    central.clearRecords();
    connectLink();
    tcp().Nothalt(51);
    ASSERT_TRUE(central.waitForCommand(cmd::System));
    EXPECT_EQ(hex(central.frames().first().bytes), QStringLiteral("00 00 03 00 05 00 00 00 00 00 00 00 00"));
}

TEST_F(TcpLink, ModuleFramesAndIgnoredSeekFramesTakeTheirOwnWays)
{
    connectLink();
    QStringList raw;
    App::get().takeRawReply = [&raw](const QByteArray &, const QString &view) { raw << view; };
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // A CdB module frame that is not a bootloader answer: logged with " cdb", not parsed.
    const QByteArray cdb = makeFrame(cmd::Ping, true, 0xDA83, be32(0x47110001) + fromHex("01 00 00 10"));
    // An mfx seek system frame, with the setting on: no trace at all.
    const QByteArray seek = makeFrame(cmd::System, true, 0x4711, be32(0) + fromHex("30 00 00 00"), 8);
    const QByteArray plain = makeFrame(cmd::Ping, true, 0x4711, be32(0x47110002) + fromHex("01 00 00 10"));
    App::get().gSyntaxCS2IgnoreCmdMfxSeek = true;
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, cdb + seek + plain));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 1; }));
    EXPECT_EQ(pings.rows()[0].uid, 0x47110002);
    EXPECT_EQ(inLog().mid(inLog().size() - 2),
              (QStringList{QStringLiteral("in: ") + App::gmConvertToCANviewString(cdb) + QStringLiteral(" cdb"),
                           QStringLiteral("in: ") + App::gmConvertToCANviewString(plain)}));
    EXPECT_EQ(raw, (QStringList{App::gmConvertToCANviewString(cdb) + QStringLiteral(" cdb"),
                                App::gmConvertToCANviewString(plain)}));

    // Logging off: nothing logged, the parser still gets the frames.
    log.clear();
    App::get().gEtherProtFensterClearingLimit = 0;
    ASSERT_TRUE(central.sendRaw(Transport::Tcp, makeFrame(cmd::Ping, true, 0x4711, be32(0x47110003) + fromHex("01 00 00 10"))));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 2; }));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TcpLink, RequestedFileArrivesWholeAndUploadInflates)
{
    connectLink();
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    ASSERT_FALSE(file.isEmpty());
    central.setConfigStream(QStringLiteral("mags"), file);
    testsupport::RecordingDocumentWindow window;
    tcp().GetConfigFileFromDevice(8, 51);
    ASSERT_TRUE(central.waitUntil([&] { return window.made > 0; }));
    EXPECT_EQ(central.configQueries(), QList<QString>{QStringLiteral("mags")});
    EXPECT_EQ(window.name, QStringLiteral("mags"));
    EXPECT_EQ(window.shown.toBytes(), file);

    const QString record = QStringLiteral("lokomotive\n .name=BR 01 M\u00fchle\n .uid=0x4006\n");
    tcp().EntryUpload(QStringLiteral("lokomotive"), record, 51);
    tcp().LokUpload(record, 51);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 2; }));
    for (const ConfigUpload &up : central.uploads()) {
        EXPECT_EQ(up.transport, Transport::Tcp);
        EXPECT_TRUE(up.inflated);
        EXPECT_TRUE(up.crcOk());
        EXPECT_EQ(up.text, QByteArray("[lokomotive]\n") + record.toUtf8());
    }
}

TEST_F(TcpLink, AnswersTheCentralsPingAsANode)
{
    connectLink();
    // The answer of a node with UID 0x62727705 and sender hash 0x0300, version 0.2.2, device
    // type 0xEEEE.
    tcp().myCAN->pCS2LocalID = 0x62727705;
    ASSERT_TRUE(central.inject(Transport::Tcp, makeFrame(cmd::Ping, false, 0x4711)));
    ASSERT_TRUE(central.waitUntil([&] { return central.frames(cmd::Ping).size() == 1; }));
    EXPECT_EQ(hex(central.frames(cmd::Ping)[0].bytes), "00 31 03 00 08 62 72 77 05 00 16 EE EE");
}

TEST_F(TcpLink, ConnectDisconnectAndADroppedConnectionAreReported)
{
    connectLink(QStringLiteral("localhost"));
    App &app = App::get();
    // The typed host name becomes the address it led to, and the port the one in use.
    EXPECT_EQ(app.gEthernetAddr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(app.gEthernetPort, central.tcpPort());
    EXPECT_EQ(status.last(), QStringLiteral("Ethernet connected"));
    EXPECT_EQ(colours.last(), QColor(60, 200, 60));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("connected - TCP/IP, Port %1 - ").arg(central.tcpPort())));
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" - 127.0.0.1")));

    // The user's disconnection: a regular one; an error afterwards is still regular.
    tcp().MagnetRot(5, 52, -1);
    tcp().TerminateConnection(51);
    EXPECT_TRUE(tcp().CheckPort()); // asking alone does not disconnect
    tcp().DoDisconnection(true);
    EXPECT_FALSE(tcp().CheckPort());
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));
    EXPECT_EQ(colours.last(), QColor(0, 0, 0));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected TCP/IP, %1 - ").arg(central.tcpPort())));
    // The accessory's off frame left before the connection closed.
    ASSERT_TRUE(central.waitUntil([&] { return !central.tcpConnected(); }));
    ASSERT_EQ(central.frames(cmd::Accessory).size(), 2);
    EXPECT_EQ(central.frames(cmd::Accessory)[1].parsed().data[5], 0);
    tcp().Event_Error();
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));

    // Not connected: a command is not sent and the log says so; an empty frame says nothing.
    log.clear();
    tcp().Nothalt(51);
    tcp().SendBytesCS2(QByteArray());
    EXPECT_EQ(log, QStringList{QStringLiteral("sending failed - not connected")});

    // Connecting again clears the user's flag: the central dropping the connection is an error.
    connectLink();
    central.dropTcpConnection();
    ASSERT_TRUE(central.waitUntil([&] { return !tcp().CheckPort(); }));
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    EXPECT_EQ(colours.last(), QColor(200, 2, 11));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected TCP/IP, %1 - ").arg(central.tcpPort())));

    // Nothing listens: the connection fails as an error, and nothing reconnects by itself. (A
    // port held refusing: the central's own, once let go, may be taken by a test beside this one.)
    central.stopTcp();
    RefusingPort nothing;
    ASSERT_NE(nothing.port(), 0);
    status.clear();
    tcp().InitEthernet();
    tcp().pPort = nothing.port();
    tcp().Connect();
    ASSERT_TRUE(central.waitUntil([&] { return status.size() > 1; }));
    EXPECT_EQ(status.first(), QStringLiteral("connecting to 127.0.0.1, port %1 ...").arg(nothing.port()));
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    EXPECT_FALSE(tcp().CheckPort());
}

// A central that never answers the attempt to connect (switched off, or its address routed
// nowhere): the status line says that the attempt is under way and, once its time limit has
// passed on the program's clock (sped up here), that no answer came; nothing is left
// connecting, and the next attempt starts afresh with a time limit of its own.
TEST_F(TcpLink, AnAttemptToConnectThatIsNeverAnsweredEndsAtItsTimeLimit)
{
    UnansweredPort silent;
    ASSERT_NE(silent.port(), 0);
    platform::setTimeScale(0.01);
    const QString connecting = QStringLiteral("connecting to 127.0.0.1, port %1 ...").arg(silent.port());
    const QString unanswered = QStringLiteral("no answer from 127.0.0.1, port %1, within 5 s").arg(silent.port());
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        status.clear();
        log.clear();
        tcp().InitEthernet();
        tcp().pAddress = QStringLiteral("127.0.0.1");
        tcp().pPort = silent.port();
        tcp().Connect();
        EXPECT_EQ(status, QStringList{connecting});
        EXPECT_EQ(tcp().socket().state(), QAbstractSocket::ConnectingState);
        ASSERT_TRUE(central.waitUntil([&] { return status.size() > 1; }));
        EXPECT_EQ(status, (QStringList{connecting, unanswered}));
        EXPECT_EQ(colours.last(), QColor(200, 2, 11));
        EXPECT_EQ(tcp().socket().state(), QAbstractSocket::UnconnectedState);
        EXPECT_TRUE(log.contains(QStringLiteral("not connected - TCP/IP, no answer from 127.0.0.1, Port %1 within 5 s")
                                     .arg(silent.port())))
            << log.join(QLatin1Char('\n')).toStdString();
    }
    // An attempt that is answered connects, whatever the time limit.
    status.clear();
    connectLink();
    EXPECT_EQ(status.first(), QStringLiteral("connecting to 127.0.0.1, port %1 ...").arg(central.tcpPort()));
    EXPECT_EQ(status.last(), QStringLiteral("Ethernet connected"));
}

// Connecting again while connected (the setup window's Connect, pressed once more): an
// accessory switched just before gets its off frame on the old connection before that closes,
// so no output is left switched on.
TEST_F(TcpLink, ConnectingAgainStillSwitchesTheAccessoryOff)
{
    connectLink();
    tcp().MagnetRot(5, 52, -1);
    tcp().InitEthernet();
    tcp().Connect();
    ASSERT_TRUE(central.waitUntil([&] { return tcp().CheckPort(); }));
    ASSERT_TRUE(central.waitUntil([&] { return central.frames(cmd::Accessory).size() == 2; }, 1000));
    EXPECT_EQ(hex(central.frames(cmd::Accessory)[0].bytes), QStringLiteral("00 16 03 00 06 00 00 30 04 00 01 00 00"));
    EXPECT_EQ(hex(central.frames(cmd::Accessory)[1].bytes), QStringLiteral("00 16 03 00 06 00 00 30 04 00 00 00 00"));
}

TEST_F(TcpLink, StatusTextInTheUsersLanguage)
{
    App &app = App::get();
    app.gLanguage = 2;
    const QString german = tcp().GetFullStatusText();
    EXPECT_TRUE(german.startsWith(QStringLiteral("gefundene Ethernet-Anschl")));
    EXPECT_TRUE(german.contains(QStringLiteral("\rPort: ")));
    EXPECT_FALSE(german.contains(QStringLiteral("ist verbunden mit ")));
    connectLink();
    app.gLanguage = 0;
    const QString english = tcp().GetFullStatusText();
    EXPECT_EQ(english.count(QChar(13)), 7);
    EXPECT_TRUE(english.contains(QStringLiteral("\ris connected to port: %1\r").arg(central.tcpPort())));
    EXPECT_TRUE(english.contains(QStringLiteral("remote address: 127.0.0.1\r")));
}

TEST_F(TcpLink, ACentralThatStopsReadingIsDroppedBeforeMuchWaits)
{
    connectLink();
    ReplyRoutes::get().protocolLog = [this](const QString &line) {
        if (!line.startsWith(QStringLiteral("out: ")))
            log << line;
    };
    App &app = App::get();
    app.gLanguage = 2;
    // The central hangs: what is sent stays with the program once the small system buffers are
    // full. Commands and raw blocks keep coming; at most 1 MiB may wait.
    central.setTcpReading(false);
    tcp().socket().setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    constexpr qint64 kBound = qint64(1) << 20;
    QByteArray block;
    for (int i = 0; i < 5000; ++i)
        block += makeFrame(cmd::Ping, false, 0x0300, {}, 0);
    qint64 most = 0;
    int blocks = 0;
    for (; blocks < 1000 && tcp().CheckPort(); ++blocks) { // 65 MB at most
        tcp().WriteString(block);
        tcp().LokBefehl(0x4006, 10, 51);
        most = std::max(most, tcp().bytesHeld());
        if (blocks % 16 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_FALSE(tcp().CheckPort()) << blocks << " blocks sent, " << most << " bytes waiting";
    EXPECT_LE(most, kBound);
    EXPECT_EQ(tcp().bytesHeld(), 0);
    EXPECT_EQ(status.last(), QStringLiteral("Verbindung getrennt: die Zentrale liest nicht mehr"));
    EXPECT_EQ(colours.last(), QColor(200, 2, 11));
    EXPECT_TRUE(log.contains(
        QStringLiteral("connection closed - the central stopped reading: more than 1048576 bytes waiting")));

    // Nothing more waits or is written; a later command says the link is not connected.
    log.clear();
    tcp().Nothalt(51);
    EXPECT_EQ(log, QStringList{QStringLiteral("sending failed - not connected")});
    EXPECT_EQ(tcp().sendQueue().pending(), 0);
}

TEST(TcpLinkTexts, TheStoppedCentralMessageInEveryLanguage)
{
    // Each language its own text, none empty (English for an unknown code).
    App &app = App::resetForTests();
    QSet<QString> seen;
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        app.gLanguage = language;
        const QString text = app.LanguageStringCentralStoppedReading();
        EXPECT_FALSE(text.isEmpty()) << language;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 11);
    app.gLanguage = 10;
    EXPECT_EQ(app.LanguageStringCentralStoppedReading(), QStringLiteral("connection closed: the central stopped reading"));
    App::resetForTests();
}
