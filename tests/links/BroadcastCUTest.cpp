// The UDP link against the fake central on loopback: padding, the order and pauses of its
// datagrams, the receive path with its filters, config streams both ways, node answers, and
// connecting and disconnecting. The frames of every command: LinkCommandsTest.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplyDoubles.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/FrameStreamReceiver.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/RecordingDocumentWindow.h"
#include "support/Fixtures.h"

#include <QColor>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

std::string hexOf(const QByteArray &bytes) { return hex(bytes).toStdString(); }

class UdpLink : public ::testing::Test
{
protected:
    FakeCentral central;
    quint16 inPort = 0;
    QStringList log;
    QStringList status;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        inPort = FakeCentral::freeUdpPort();
        ASSERT_TRUE(central.startUdp(inPort));
        app.gEthernetAddr = QStringLiteral("127.0.0.1");
        app.gEthernetProtocol = 1;
        app.gBroadcastPortOut = central.udpPort();
        app.gBroadcastPortIn = inPort;
        app.setupStatusLine = [this](const QString &text, const QColor &) { status << text; };
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        app.ReserveBroadcastSocketsInRAM();
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // The setup window's connect sequence for UDP.
    void connectLinks()
    {
        App &app = App::get();
        if (app.gBroadcastUsePortOut) {
            out().pAddress = app.gEthernetAddr;
            out().SetPort(app.gBroadcastPortOut);
            if (app.gBroadCastAcceptInAtPortOut)
                out().SetAsPortInAndAsPortOut();
            else
                out().SetExclusivelyAsPortOut();
            out().DoConnection();
        }
        if (app.gBroadcastUsePortIn) {
            in().pAddress = app.gEthernetAddr;
            in().SetPort(app.gBroadcastPortIn);
            if (app.gBroadCastAcceptInAtPortIn)
                in().SetExclusivelyAsPortIn();
            else
                in().SetExclusivelyAsPortOut();
            in().DoConnection();
        }
    }

    static BroadcastCU &out() { return *App::get().gBroadcastOutDevice; }
    static BroadcastCU &in() { return *App::get().gBroadcastInDevice; }

    // Sends a ping as a marker and waits for it: whatever the call before it sent has arrived.
    // Sends a marker frame (a command no device knows) and waits for it: whatever the call
    // before it queued has arrived.
    QList<RecordedDatagram> datagramsBeforeMarker()
    {
        const QByteArray marker = makeFrame(0x7E, false, 0x0300, fromHex("4D 41 52 4B"));
        out().SendBytesCS2(marker);
        EXPECT_TRUE(central.waitUntil([&] {
            return !central.datagrams().isEmpty() && central.datagrams().last().bytes == marker;
        }));
        QList<RecordedDatagram> all = central.datagrams();
        if (!all.isEmpty())
            all.removeLast();
        return all;
    }
};

} // namespace

TEST_F(UdpLink, ShortFramesArePaddedLongOnesSentWhole)
{
    connectLinks();
    out().SendBytesCS2(fromHex("00 30 03 00 01 05"));
    out().SendBytesCS2(fromHex("00 30 03 00 00 00 00 00 00 00 00 00 00 AB"));
    const QList<RecordedDatagram> got = datagramsBeforeMarker();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(hexOf(got[0].bytes), "00 30 03 00 01 05 00 00 00 00 00 00 00");
    EXPECT_EQ(got[1].bytes.size(), 14);
    EXPECT_TRUE(log.contains(QStringLiteral("out: ") + App::gmConvertToCANviewString(got[0].bytes)));

    // Z21 datagrams go out unpadded with their own view; an empty one is sent but not logged.
    central.clearRecords();
    log.clear();
    out().SendBytesZ21(fromHex("04 00 30 00"));
    out().SendBytesZ21(QByteArray());
    const QList<RecordedDatagram> z21 = datagramsBeforeMarker();
    ASSERT_EQ(z21.size(), 2);
    EXPECT_EQ(hexOf(z21[0].bytes), "04 00 30 00");
    EXPECT_TRUE(z21[1].bytes.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("out: ") + App::gmConvertToZ21viewString(fromHex("04 00 30 00")));
    EXPECT_EQ(log.size(), 2); // and the marker
}

TEST_F(UdpLink, CommandsKeepTheirPausesOnTheWire)
{
    // Longer command waits than the default, so that the gaps stand out from the few
    // milliseconds a busy machine may take to hand a datagram over.
    App::get().gDelayTicksCommand = 3;
    connectLinks();
    const qint64 tick = PacedSendQueue::pauseMs(3);
    const qint64 onTime = PacedSendQueue::pauseMs(App::get().gDelayTicksMagnetAus);
    out().LokUmschalten(0x4006, 40, 1, 61);
    // Two quick clicks on one accessory: each on frame is followed by its own off frame.
    out().MagnetRot(5, 62, -1);
    out().MagnetGruen(5, 62, -1);
    out().LokBefehl(0x4006, 8, 61);
    ASSERT_TRUE(central.waitForFrames(8));
    const QList<RecordedFrame> f = central.frames();
    QStringList commands;
    for (const RecordedFrame &r : f)
        commands << QStringLiteral("%1/%2").arg(r.parsed().command).arg(r.parsed().data[5]);
    EXPECT_EQ(commands, (QStringList{"4/0", "5/0", "4/64", "11/1", "11/0", "11/1", "11/0", "4/64"}));
    EXPECT_EQ(f[3].parsed().data[4], 0);
    EXPECT_EQ(f[5].parsed().data[4], 1);
    // The fake stamps a datagram when it reads it, which a loaded machine may delay: the gaps
    // are checked with a tick of slack here; the exact pauses are checked on an injected clock.
    const qint64 slack = PacedSendQueue::pauseMs(1);
    const qint64 expectedGap[] = {tick, tick, tick, onTime, tick, onTime, tick};
    for (int i = 0; i + 1 < f.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(f[i + 1].ms - f[i].ms, expectedGap[i] - slack);
    }
}

TEST_F(UdpLink, AccessoryOffFrameLeavesExactlyAfterTheOnTimeOnAnInjectedClock)
{
    connectLinks();
    qint64 clock = 5000;
    PacedSendQueue &queue = out().sendQueue();
    queue.setClock([&clock] { return clock; });
    out().MagnetRot(5, 62, -1);
    out().DevicePingAll(61); // given meanwhile: waits behind the off frame
    out().Nothalt(61);       // a stop does not: it leaves at once, within the on-time
    ASSERT_TRUE(central.waitForFrames(2));
    EXPECT_EQ(queue.pending(), 2);
    clock = 5149;
    queue.pump();
    EXPECT_EQ(queue.pending(), 2);
    clock = 5150;
    queue.pump();
    EXPECT_EQ(queue.pending(), 1);
    clock = 5166;
    queue.pump();
    EXPECT_EQ(queue.pending(), 1);
    clock = 5167;
    queue.pump();
    EXPECT_EQ(queue.pending(), 0);
    ASSERT_TRUE(central.waitForFrames(4));
    const QList<RecordedFrame> f = central.frames();
    EXPECT_EQ(f[0].parsed().data[5], 1);
    EXPECT_EQ(f[1].parsed().command, cmd::System);
    EXPECT_EQ(f[2].parsed().data[5], 0);
    EXPECT_EQ(f[3].parsed().command, cmd::Ping);
}

TEST_F(UdpLink, RequestedAccessoryListArrivesWholeAtTheDocumentRouter)
{
    connectLinks();
    const QByteArray file = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    ASSERT_FALSE(file.isEmpty());
    central.setConfigStream(QStringLiteral("mags"), file);
    testsupport::RecordingDocumentWindow window;
    out().GetConfigFileFromDevice(8, 61);
    ASSERT_TRUE(central.waitUntil([&] { return window.made > 0; }));
    EXPECT_EQ(central.configQueries(), QList<QString>{QStringLiteral("mags")});
    EXPECT_EQ(window.name, QStringLiteral("mags"));
    EXPECT_EQ(window.shown.toBytes(), file);
}

TEST_F(UdpLink, UploadedRecordInflatesToKindAndText)
{
    connectLinks();
    const QString record = QStringLiteral("artikel\n .id=12\n .name=Weiche M\u00fchle\n .typ=rechtsweiche\n");
    out().EntryUpload(QStringLiteral("magnetartikel"), record, 61);
    ASSERT_TRUE(central.waitUntil([&] { return central.uploads().size() == 1; }));
    const ConfigUpload up = central.uploads().first();
    EXPECT_TRUE(up.inflated);
    EXPECT_TRUE(up.crcOk());
    EXPECT_EQ(up.text, QByteArray("[magnetartikel]\n") + record.toUtf8());
}

TEST_F(UdpLink, ReceivedFramesReachTheParserOneByOne)
{
    connectLinks();
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out().DevicePingAll(61);
    PingResultList &pings = ReplyRoutes::get().pingResults;
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 1; }));
    EXPECT_EQ(pings.rows()[0].uid, 0x53383801);

    // One datagram holding two ping answers: both are parsed, in order; logged once.
    log.clear();
    const QByteArray a = makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 01 01 00 00 10"));
    const QByteArray b = makeFrame(cmd::Ping, true, 0x4712, fromHex("47 11 00 02 01 00 00 20"));
    ASSERT_TRUE(central.sendRaw(Transport::Udp, a + b));
    ASSERT_TRUE(central.waitUntil([&] { return pings.rows().size() == 3; }));
    EXPECT_EQ(pings.rows()[1].uid, 0x47110001);
    EXPECT_EQ(pings.rows()[2].uid, 0x47110002);
    // Only the received lines: each new device is asked for its identifier, and those paced
    // "out: " lines may come at any moment.
    const QStringList in = log.filter(QRegularExpression(QStringLiteral("^in: ")));
    ASSERT_EQ(in.size(), 1);
    EXPECT_EQ(in[0], QStringLiteral("in: ") + App::gmConvertToCANviewString(a + b)
                          + QStringLiteral("     (too long: 26)"));
}

// A burst of several turns' worth: every datagram once, in order, and the event loop runs between
// the shares (a timer fires before the last datagram is read).
TEST_F(UdpLink, ABurstIsReadInSharesWithTheEventLoopRunningBetween)
{
    connectLinks();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(0);
    QStringList in;
    QList<int> ticksAt;
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        if (line.startsWith(QStringLiteral("in: "))) {
            in << line;
            ticksAt << ticks;
        }
    };
    QUdpSocket sender;
    QStringList expected;
    for (int i = 0; i < 3 * ReceiveBudget::kFrames + 5; ++i) {
        const QByteArray frame = makeFrame(0x7E, true, 0x0300, be32(quint32(i)));
        expected << QStringLiteral("in: ") + App::gmConvertToCANviewString(frame);
        ASSERT_EQ(sender.writeDatagram(frame, QHostAddress::LocalHost, inPort), 13);
    }
    ASSERT_TRUE(central.waitUntil([&] { return in.size() == expected.size(); }));
    EXPECT_EQ(in, expected);
    EXPECT_GT(ticksAt.last(), ticksAt.first());
}

// A datagram as large as UDP carries, 5000 sensor events: its frames are handled in order over
// several turns, with the event loop running between the shares, and it is logged once.
TEST_F(UdpLink, TheFramesOfOneLargeDatagramAreHandledInShares)
{
    connectLinks();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(0);
    // The open sensor list of device 1, recording what it is told and when.
    struct SensorList : QObject, KeyboardSink
    {
        QList<qint64> contacts;
        QList<int> ticksAt;
        const int *ticks = nullptr;
        void SetWeichenstellungOfButtonsRed(qint64) override {}
        void SetWeichenstellungOfButtonsGreen(qint64) override {}
        void SetWeichenstellungOfButtonsYellow(qint64 n) override
        {
            contacts << n;
            ticksAt << *ticks;
        }
        void SetWeichenstellungOfButtonsBlue(qint64) override {}
        void SetWeichenstellungOfButtonsInvalid(qint64) override {}
        qint64 GetZazuD88UIDInteger() const override { return 0; }
        void SetGeraeteKenner(qint64) override {}
        bool IsSensorList() const override { return true; }
        qint64 GetGeraeteKenner() const override { return 1; }
    } list;
    list.ticks = &ticks;
    ReplyRoutes::get().keyboards.add(&list);
    QByteArray datagram;
    QList<qint64> expected;
    for (int contact = 1; contact <= 5000; ++contact) {
        datagram += makeFrame(cmd::S88Event, true, 0x4711, be16(1) + be16(quint16(contact)) + fromHex("00 01 00 00"));
        expected << contact;
    }
    ASSERT_EQ(datagram.size(), 65000);
    QUdpSocket sender;
    ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, inPort), datagram.size());
    ASSERT_TRUE(central.waitUntil([&] { return list.contacts.size() == expected.size(); }));
    EXPECT_EQ(list.contacts, expected);
    EXPECT_GT(list.ticksAt.last(), list.ticksAt.first());
    const QStringList in = log.filter(QRegularExpression(QStringLiteral("^in: ")));
    ASSERT_EQ(in.size(), 1);
    EXPECT_TRUE(in[0].endsWith(QStringLiteral("     (too long: 65000)")));
}

// A handler that runs the event loop (a wait in a window) in the middle of a burst while more
// datagrams arrive: nothing is handled inside it, and afterwards every datagram comes once, in
// the order sent.
TEST_F(UdpLink, DatagramsArrivingWhileAHandlerWaitsComeAfterIt)
{
    connectLinks();
    QUdpSocket sender;
    QStringList expected;
    const auto send = [&](int i) {
        const QByteArray frame = makeFrame(0x7E, true, 0x0300, be32(quint32(i)));
        expected << QStringLiteral("in: ") + App::gmConvertToCANviewString(frame);
        return sender.writeDatagram(frame, QHostAddress::LocalHost, inPort) == 13;
    };
    QStringList in;
    qsizetype handledDuringWait = -1;
    const int waitAt = ReceiveBudget::kFrames + 10; // in a later turn than the first
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        if (!line.startsWith(QStringLiteral("in: ")))
            return;
        in << line;
        if (in.size() != waitAt)
            return;
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(send(2 * ReceiveBudget::kFrames + i));
        const qsizetype before = in.size();
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
        handledDuringWait = in.size() - before;
    };
    for (int i = 0; i < 2 * ReceiveBudget::kFrames; ++i)
        ASSERT_TRUE(send(i));
    ASSERT_TRUE(central.waitUntil([&] { return in.size() == expected.size(); }));
    EXPECT_EQ(handledDuringWait, 0);
    EXPECT_EQ(in, expected);
}

TEST_F(UdpLink, ReceiveLogNotesLengthsAndDropsBareHeaders)
{
    connectLinks();
    log.clear();
    const QByteArray ping = fromHex("00 30 47 11 00 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(central.sendRaw(Transport::Udp, fromHex("00 30 47 11 00"))); // dropped silently
    ASSERT_TRUE(central.sendRaw(Transport::Udp, fromHex("00 30 47")));
    ASSERT_TRUE(central.sendRaw(Transport::Udp, fromHex("00 30 47 11 00 01")));
    ASSERT_TRUE(central.sendRaw(Transport::Udp, ping));
    // Only the received lines: the ping is answered, which logs an "out: " line too.
    auto in = [&] { return log.filter(QRegularExpression(QStringLiteral("^in: "))); };
    ASSERT_TRUE(central.waitUntil([&] { return in().size() == 3; }));
    EXPECT_EQ(in()[0], QStringLiteral("in: ") + App::gmConvertToCANviewString(fromHex("00 30 47"))
                           + QStringLiteral("     (too short: 3)"));
    EXPECT_TRUE(in()[1].endsWith(QStringLiteral("     (short: 6)")));
    EXPECT_EQ(in()[2], QStringLiteral("in: ") + App::gmConvertToCANviewString(ping));

    // A raw-sending window waiting for an answer gets the view of the next frame.
    QStringList raw;
    App::get().takeRawReply = [&raw](const QByteArray &, const QString &view) { raw << view; };
    ASSERT_TRUE(central.sendRaw(Transport::Udp, ping));
    ASSERT_TRUE(central.waitUntil([&] { return !raw.isEmpty(); }));
    EXPECT_EQ(raw.first(), App::gmConvertToCANviewString(ping));

    // With the log limit 0 nothing is logged, but the parser still gets the frames.
    log.clear();
    App::get().gEtherProtFensterClearingLimit = 0;
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out().DevicePingAll(61);
    ASSERT_TRUE(central.waitUntil([&] { return ReplyRoutes::get().pingResults.rows().size() == 1; }));
    EXPECT_TRUE(log.isEmpty());
}

TEST(UdpLinkFilter, SenderFilterFollowsTheSettings)
{
    App &app = App::resetForTests();
    BroadcastCU link(app, app.linkFront());
    link.pAddress = QStringLiteral("127.0.0.1");
    const QHostAddress remote(QStringLiteral("127.0.0.1"));
    const QHostAddress other(QStringLiteral("10.99.99.99"));
    const QHostAddress broadcast = link.BroadcastAddress();
    const QHostAddress own = BroadcastCU::LocalAddresses().value(0);
    struct Case
    {
        const char *what;
        bool all, fromRemote, from255, local;
        QHostAddress sender;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"defaults: anyone", true, true, true, false, other, true},
        {"only remote: the central", false, true, false, false, remote, true},
        {"only remote: someone else", false, true, false, false, other, false},
        {"only broadcast: the broadcast address", false, false, true, false, broadcast, true},
        {"only broadcast: someone else", false, false, true, false, other, false},
        {"only local: own address", false, false, false, true, own, true},
        {"only local: someone else", false, false, false, true, other, false},
        {"nothing accepted", false, false, false, false, remote, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        app.gBroadCastAcceptInFromAll = c.all;
        app.gBroadCastAcceptInFromRemote = c.fromRemote;
        app.gBroadCastAcceptInFrom255 = c.from255;
        app.gBroadCastAcceptInFromLocal = c.local;
        EXPECT_EQ(link.AcceptsSender(c.sender), c.accepted);
    }
    // The remote rule needs an address: a host name never matches a sender.
    app.gBroadCastAcceptInFromRemote = true;
    link.pAddress = QStringLiteral("central.local");
    EXPECT_FALSE(link.AcceptsSender(remote));
    App::resetForTests();
}

TEST_F(UdpLink, FilteredSendersLeaveNoTrace)
{
    App &app = App::get();
    app.gBroadCastAcceptInFromAll = false; // only the central's address, 127.0.0.1
    connectLinks();
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const QByteArray answer = makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 09 01 00 00 10"));
    stranger.writeDatagram(answer, QHostAddress::LocalHost, inPort);
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out().DevicePingAll(61);
    PingResultList &pings = ReplyRoutes::get().pingResults;
    // The central's answer is taken; the stranger's datagram, read in the same event or
    // before, is not.
    ASSERT_TRUE(central.waitUntil([&] { return pings.RowOf(0x53383801) >= 0; }));
    ASSERT_TRUE(central.waitUntil([&] { return !in().socket().hasPendingDatagrams(); }));
    EXPECT_LT(pings.RowOf(0x47110009), 0);
    for (const QString &line : std::as_const(log))
        EXPECT_FALSE(line.contains(QStringLiteral("47110009")));
}

TEST_F(UdpLink, FilteredSendersAreToldApartWithinOneTurnsBatch)
{
    App &app = App::get();
    app.gBroadCastAcceptInFromAll = false; // only the central's address, 127.0.0.1
    connectLinks();
    QUdpSocket central127, stranger;
    ASSERT_TRUE(central127.bind(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    // Many datagrams wait before the link reads any, the senders taking turns: the link takes
    // them in batches, where the sender changes from one datagram to the next.
    constexpr quint32 kCount = 40;
    for (quint32 i = 0; i < kCount; ++i) {
        central127.writeDatagram(makeFrame(cmd::Ping, true, 0x4711, be32(0x10000000 + i) + fromHex("01 00 00 10")),
                                 QHostAddress::LocalHost, inPort);
        stranger.writeDatagram(makeFrame(cmd::Ping, true, 0x4711, be32(0x20000000 + i) + fromHex("01 00 00 10")),
                               QHostAddress::LocalHost, inPort);
    }
    PingResultList &pings = ReplyRoutes::get().pingResults;
    ASSERT_TRUE(central.waitUntil([&] { return pings.RowOf(0x10000000 + kCount - 1) >= 0; }));
    ASSERT_TRUE(central.waitUntil([&] { return !in().socket().hasPendingDatagrams(); }));
    for (quint32 i = 0; i < kCount; ++i) {
        EXPECT_GE(pings.RowOf(0x10000000 + i), 0) << i;
        EXPECT_LT(pings.RowOf(0x20000000 + i), 0) << i;
    }
}

TEST_F(UdpLink, TheCentralsPingsAndDescriptionQueriesAreAnsweredWhateverThePingSetting)
{
    App &app = App::get();
    app.gDevice = 13;
    connectLinks();
    const quint32 own = quint32(out().myCAN->pCS2LocalID);
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        app.gBroadcastAcceptPing = setting;
        central.clearRecords();

        // The ping: one answer with the response bit, DLC 8, the own UID and device type 0xEEEE.
        ASSERT_TRUE(central.inject(makeFrame(cmd::Ping, false, 0x4711, {}, 0)));
        ASSERT_TRUE(central.waitUntil([&] { return !central.frames(cmd::Ping).isEmpty(); }));
        const RecordedFrame answer = central.frames(cmd::Ping).first();
        EXPECT_TRUE(answer.parsed().response);
        EXPECT_EQ(answer.parsed().dlc, 8);
        EXPECT_EQ(answer.parsed().uid(), own);
        EXPECT_EQ(hexOf(answer.bytes.mid(11)), "EE EE");

        // The description query of the own UID, index 0: five frames, packets 1 to 5.
        ASSERT_TRUE(central.inject(makeFrame(cmd::StatusData, false, 0x4711, be32(own) + QByteArray(1, '\0'))));
        ASSERT_TRUE(central.waitForCommand(cmd::StatusData, 5));
        QByteArray packets;
        for (const RecordedFrame &f : central.frames(cmd::StatusData))
            packets.append(f.bytes.at(3));
        EXPECT_EQ(packets, QByteArray("\x01\x02\x03\x04\x05", 5));
        EXPECT_EQ(central.frames(cmd::Ping).size(), 1);
    }
}

TEST_F(UdpLink, DefaultRolesAfterConnecting)
{
    connectLinks();
    EXPECT_TRUE(out().CheckPort());
    EXPECT_EQ(out().pPort, central.udpPort());
    EXPECT_FALSE(out().meIsPortIn);
    EXPECT_TRUE(out().meIsPortOut);
    EXPECT_TRUE(in().CheckPort());
    EXPECT_EQ(in().socket().localPort(), inPort);
    EXPECT_TRUE(in().meIsPortIn);
    EXPECT_FALSE(in().meIsPortOut);
    // Shown once, when the second link in use is bound too.
    EXPECT_EQ(status, (QStringList{"Ethernet connected"}));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("connected - UDP, Port %1 - ").arg(inPort)));
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" - 127.0.0.1")));

    // The in link sends nothing.
    in().Nothalt(61);
    EXPECT_TRUE(datagramsBeforeMarker().isEmpty());
}

TEST_F(UdpLink, InLinkThatDoesNotReceiveLeavesDatagramsWaiting)
{
    App::get().gBroadCastAcceptInAtPortIn = false;
    connectLinks();
    EXPECT_FALSE(in().meIsPortIn);
    ASSERT_TRUE(central.inject(makeFrame(cmd::Ping, true, 0x4711, fromHex("47 11 00 01 01 00 00 10"))));
    ASSERT_TRUE(central.waitUntil([&] { return in().socket().hasPendingDatagrams(); }));
    EXPECT_TRUE(ReplyRoutes::get().pingResults.rows().isEmpty());
    for (const QString &line : std::as_const(log))
        EXPECT_FALSE(line.startsWith(QStringLiteral("in: ")));
}

TEST_F(UdpLink, UnusedOrNeverConnectedLinkSendsNothing)
{
    EXPECT_FALSE(out().CheckPort());
    out().pReconnectingAttempt = 3;
    EXPECT_FALSE(out().CheckPort());
    EXPECT_EQ(out().pReconnectingAttempt, 3);
    // Not bound: nothing leaves, and the socket does not bind itself by writing.
    out().pAddress = QStringLiteral("127.0.0.1");
    out().SetPort(central.udpPort());
    out().GetCVmfxSingle(0x4000, 5, 2, 61);
    EXPECT_FALSE(out().CheckPort());

    App::get().gBroadcastUsePortOut = false;
    connectLinks();
    EXPECT_FALSE(out().CheckPort());
    EXPECT_TRUE(in().CheckPort());
    EXPECT_TRUE(central.frames().isEmpty());
}

TEST_F(UdpLink, ConnectingAgainRebindsAndStartsAfresh)
{
    connectLinks();
    out().DeviceSetNAZ(300, 61);
    EXPECT_EQ(out().DeviceGetNAZ(61), 300);
    out().MagnetRot(5, 62, -1);
    status.clear();
    connectLinks(); // the off frame still waiting goes out before the socket closes
    EXPECT_TRUE(out().CheckPort());
    EXPECT_TRUE(in().CheckPort());
    // Each link closes only its own socket before binding again while the other keeps its
    // port: each bind finds every link in use bound, so each reports (truthfully) again.
    EXPECT_EQ(status, (QStringList{"Ethernet connected", "Ethernet connected"}));
    EXPECT_EQ(out().DeviceGetNAZ(61), 5);
    ASSERT_TRUE(central.waitForCommand(cmd::Accessory, 2));
    EXPECT_EQ(central.frames(cmd::Accessory).last().parsed().data[5], 0);
    out().Freigabe(61);
    ASSERT_TRUE(central.waitUntil([&] { return central.frames(cmd::System).size() == 2; }));
}

// The central given by a host name: what is sent before the name is found waits for it and
// then leaves in order, Stop and Go too; a name that leads nowhere is reported, and the link no
// longer counts as connected (its commands would vanish).
TEST_F(UdpLink, CommandsGivenWhileTheCentralsNameIsLookedUpLeaveOnceItIsFound)
{
    App &app = App::get();
    app.gLanguage = 0;
    app.gEthernetAddr = QStringLiteral("localhost");
    connectLinks();
    out().Nothalt(61);
    out().Freigabe(61);
    ASSERT_TRUE(central.waitForFrames(2));
    EXPECT_EQ(hexOf(central.frames()[0].bytes), "00 00 03 00 05 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(central.frames()[1].bytes), "00 00 03 00 05 00 00 00 00 01 00 00 00");

    central.clearRecords();
    status.clear();
    log.clear();
    // A label of more than 63 characters names no host: the lookup fails here, without asking
    // a name server on the network.
    app.gEthernetAddr = QStringLiteral("no-such-central-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.invalid");
    connectLinks();
    out().Nothalt(61);
    ASSERT_TRUE(central.waitUntil([&] { return !out().CheckPort(); }, 10000));
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    EXPECT_TRUE(log.contains(QStringLiteral("host not found: no-such-central-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.invalid")));
    EXPECT_TRUE(in().CheckPort()); // receiving needs no name
    EXPECT_EQ(out().sendQueue().pending(), 0);
    central.waitUntil([] { return false; }, 100);
    EXPECT_TRUE(central.frames().isEmpty());
}

TEST_F(UdpLink, DisconnectionReportsAndTheUsersFlag)
{
    App::get().gLanguage = 0;
    connectLinks();
    // The setup window's disconnect sequence.
    out().TerminateConnection(51);
    out().DoDisconnection(true);
    out().Close();
    in().DoDisconnection(true);
    in().Close();
    EXPECT_FALSE(out().CheckPort());
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("disconnected UDP, %1 - ").arg(inPort)));
    EXPECT_TRUE(out().pDisconnectedByUser);
    out().Event_Error();
    EXPECT_EQ(status.last(), QStringLiteral("disconnected"));

    // A new connection is not the user's disconnection: a later error is an error.
    connectLinks();
    EXPECT_FALSE(out().pDisconnectedByUser);
    out().Event_Error();
    EXPECT_EQ(status.last(), QStringLiteral("an error occured"));
    App::get().gLanguage = 2;
    in().DoDisconnection(true);
    EXPECT_EQ(status.last(), QStringLiteral("getrennt"));
}

TEST_F(UdpLink, SpeedRangeAndCounterAnswers)
{
    struct Case
    {
        qint64 code, vmax, vmin, naz;
    };
    for (const Case &c : std::vector<Case>{{61, 126, 1, 5}, {1290, 127, 1, 0}, {1291, 28, 1, 0}, {51, 0, 0, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(out().GetVmax(c.code), c.vmax);
        EXPECT_EQ(out().GetVmin(c.code), c.vmin);
        EXPECT_EQ(out().DeviceGetNAZ(c.code), c.naz);
    }
    EXPECT_TRUE(out().CheckLocalIDisValidVehicleID(0x2FFF));
    EXPECT_FALSE(out().CheckLocalIDisValidVehicleID(0x3000));
    EXPECT_FALSE(out().CheckLocalIDisValidVehicleID(0x3FFF));
    EXPECT_TRUE(out().CheckLocalIDisValidVehicleID(0x4000));
    EXPECT_FALSE(out().CheckLocalIDisValidVehicleID(-1));
}

TEST_F(UdpLink, OlderParserUpdatesLocoWindowsAndKeyboards)
{
    QStringList calls;
    doubles::LocoWindow loco(&calls, QStringLiteral("loco"), 0x4006);
    doubles::LocoWindow accessoryUid(&calls, QStringLiteral("acc"), 0x3004);
    doubles::Keyboard dcc(&calls, QStringLiteral("dcc"));
    ReplyRoutes::get().locoWindows.add(&loco);
    ReplyRoutes::get().locoWindows.add(&accessoryUid);
    App::get().gWindowKeyboardDCC = &dcc;
    BroadcastCU &l = out();
    l.ParseReply_old(makeFrame(cmd::LocoSpeed, true, 1, fromHex("00 00 40 06 01 F8"))); // 504
    l.ParseReply_old(makeFrame(cmd::LocoSpeed, true, 1, fromHex("00 00 30 04 01 F8")));
    l.ParseReply_old(makeFrame(cmd::LocoDirection, true, 1, fromHex("00 00 40 06 03")));
    l.ParseReply_old(makeFrame(cmd::LocoFunction, true, 1, fromHex("00 00 40 06 05 01")));
    l.ParseReply_old(makeFrame(cmd::System, false, 1, fromHex("00 00 00 05 00")));
    l.ParseReply_old(makeFrame(cmd::System, false, 1, fromHex("00 00 00 00 00")));
    l.ParseReply_old(makeFrame(cmd::Accessory, true, 1, fromHex("00 00 38 00 01 01")));
    l.ParseReply_old(makeFrame(cmd::Accessory, true, 1, fromHex("00 00 38 00 01 00")));
    EXPECT_EQ(calls, (QStringList{"loco.SetSpeed(50,false)", "loco.ToggleDirection(false)",
                                  "loco.SetFunc(5,true,false)", "loco.SetStop(false)",
                                  "acc.SetStop(false)", "dcc.Green(1)"}));
}
