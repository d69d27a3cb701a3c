// The program's answers as a bus node under a flood of questions, over each link against the
// fake central: a Stop given after a thousand pings leaves at once, and the answers stay few
// (a bounded number to one asker a second, a repeated question folded into the answer still
// waiting). The identifier queries the program sends by itself to new devices never hold up a
// command either. The link's clock is stepped by hand, so "at once" is measured in the link's
// own time.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "links/SerialCU.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class NodeAnswerFlood : public ::testing::TestWithParam<Transport>
{
protected:
    FakeCentral central;
    // The sending link's clock: it stands still unless a test moves it.
    qint64 clock = 100000;
    quint32 nextMarker = 0x53380001;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        switch (GetParam()) {
        case Transport::Udp:
            app.gDevice = 13;
            ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
            break;
        case Transport::Tcp:
            app.gDevice = 13;
            ASSERT_TRUE(connectProgramTcp(central));
            break;
        case Transport::Serial:
            ASSERT_TRUE(openProgramSerial(central));
            break;
        }
        central.setEchoCommands(false);
        link().sendQueue().setClock([this] { return clock; });
    }

    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    static CommandLink &link()
    {
        App &app = App::get();
        switch (GetParam()) {
        case Transport::Udp: return *app.gBroadcastOutDevice;
        case Transport::Tcp: return *app.gEthernetDevice;
        default: return *app.gSerialDevice;
        }
    }

    static QByteArray ping(quint16 asker) { return makeFrame(cmd::Ping, false, asker, {}, 0); }
    static QByteArray descriptionQuery(quint16 asker)
    {
        return makeFrame(cmd::StatusData, false, asker, be32(quint32(link().myCAN->pCS2LocalID)) + QByteArray(1, '\0'));
    }

    // Sends the questions as the transport carries them best (UDP: many frames a datagram),
    // then a bus device's ping answer, and returns once the program has read that: frames are
    // handled in order, so every question has been handled by then.
    void flood(const QList<QByteArray> &questions)
    {
        const quint32 marker = nextMarker++;
        QList<QByteArray> frames = questions;
        frames << makeFrame(cmd::Ping, true, 0x4711, be32(marker) + fromHex("01 00 00 10"));
        constexpr qsizetype kFramesPerDatagram = 100;
        for (qsizetype i = 0; i < frames.size(); i += kFramesPerDatagram) {
            QByteArray bytes;
            for (const QByteArray &f : frames.mid(i, kFramesPerDatagram))
                bytes += f;
            ASSERT_TRUE(central.sendRaw(GetParam(), bytes));
        }
        ASSERT_TRUE(central.waitUntil([&] {
            for (const PingResultList::Row &row : ReplyRoutes::get().pingResults.rows())
                if (row.uid == marker)
                    return true;
            return false;
        }));
    }

    // The program's own answers that reached the central so far (pings, description frames).
    qsizetype answersOnWire(quint8 command) const
    {
        qsizetype n = 0;
        for (const RecordedFrame &f : central.frames(command))
            n += f.parsed().response ? 1 : 0;
        return n;
    }

    // What the link has for the central and has not written: nothing may go on while the clock
    // stands still, so this is all it will send in this second.
    qsizetype waiting() const { return link().sendQueue().pending(); }

    // Lets the loopback deliver what was written.
    void settle() { waitUntil([] { return false; }, 30); }
};

} // namespace

TEST_P(NodeAnswerFlood, StopLeavesAtOnceAfterAThousandPings)
{
    QList<QByteArray> pings;
    for (int i = 0; i < 1000; ++i)
        pings << ping(quint16(0x4000 + i));
    flood(pings);

    const QByteArray stop = link().myCAN->Nothalt();
    QElapsedTimer elapsed;
    elapsed.start();
    link().Nothalt(link().ProtocolCode());
    // The link's clock has not moved: the Stop was written with no tick passing on the link,
    // well inside the 100 ms (6 ticks) a Stop may take. The real time only has to show it
    // arrived at all on a busy machine; behind the answers it would take 1000 ticks (16 s).
    ASSERT_TRUE(central.waitUntil([&] {
        for (const RecordedFrame &f : central.frames(cmd::System))
            if (f.bytes == stop)
                return true;
        return false;
    }, 3000));
    EXPECT_LT(elapsed.elapsed(), 3000);

    // Go leaves at once too, and the answers still waiting stay behind both.
    const QByteArray go = link().myCAN->Freigabe();
    link().Freigabe(link().ProtocolCode());
    ASSERT_TRUE(central.waitUntil([&] {
        for (const RecordedFrame &f : central.frames(cmd::System))
            if (f.bytes == go)
                return true;
        return false;
    }, 3000));
    EXPECT_LE(answersOnWire(cmd::Ping), 2);
}

TEST_P(NodeAnswerFlood, AnswersToOneAskerAreBoundedAndARepeatedQuestionWaitsOnce)
{
    // One node asks a thousand times within the same second: at most four answers a second,
    // written or waiting.
    flood(QList<QByteArray>(1000, ping(0x4711)));
    settle();
    EXPECT_LE(answersOnWire(cmd::Ping) + waiting(), 4);

    // A thousand nodes each ask once, and a hundred ask for the description: one answer of each
    // kind waits, and every later question is folded into it.
    const qsizetype pingsBefore = answersOnWire(cmd::Ping);
    const qsizetype descriptionsBefore = answersOnWire(cmd::StatusData);
    QList<QByteArray> questions;
    for (int i = 0; i < 1000; ++i) {
        questions << ping(quint16(0x5000 + i));
        if (i % 10 == 0)
            questions << descriptionQuery(quint16(0x6000 + i));
    }
    flood(questions);
    settle();
    EXPECT_LE(answersOnWire(cmd::Ping) - pingsBefore + answersOnWire(cmd::StatusData) - descriptionsBefore
                  + waiting(),
              2 + 5 + 5);

    // Later the same node is answered again: the bound is per second, not for good. (The
    // clock runs a tick each look until everything waiting has gone.)
    ASSERT_TRUE(central.waitUntil([&] {
        clock += 17;
        return waiting() == 0;
    }));
    clock += 1000;
    settle();
    const qsizetype before = answersOnWire(cmd::Ping);
    flood({ping(0x4711)});
    EXPECT_TRUE(central.waitUntil([&] { return answersOnWire(cmd::Ping) > before; }));
}

TEST_P(NodeAnswerFlood, ALocoCommandOvertakesTheIdentifierQueriesOfNewDevices)
{
    // A host announces a hundred devices never seen before, each twice; the program asks each
    // new device for its identifier by itself, once.
    const QString speed = QStringLiteral("00 08 03 00 06 00 00 40 06 01 40 00 00");
    auto query = [](quint32 uid) { return QStringLiteral("00 00 03 00 05 %1 0C 00 00 00").arg(hex(be32(uid))); };
    QList<QByteArray> answers;
    QList<quint32> uids;
    for (quint32 i = 0; i < 100; ++i) {
        uids << 0x53390000 + i;
        answers << makeFrame(cmd::Ping, true, 0x4711, be32(uids.last()) + fromHex("01 00 00 40"));
    }
    const quint32 marker = nextMarker; // the last device flood() announces
    flood(answers + answers);
    settle();

    // The link's clock stands still: the user's speed command leaves at once, behind no more
    // than the one query that was written while the link was idle.
    link().LokBefehl(0x4006, 40, link().ProtocolCode());
    // The speed commands and identifier queries that reached the central, in order.
    auto seen = [&] {
        QStringList out;
        for (const RecordedFrame &f : central.frames()) {
            const ParsedFrame p = f.parsed();
            if ((p.command == cmd::System && p.dlc == 5 && p.data[4] == 0x0C) || p.command == cmd::LocoSpeed)
                out << hex(f.bytes);
        }
        return out;
    };
    auto lines = [](const QStringList &frames) { return frames.join(u'\n').toStdString(); };
    ASSERT_TRUE(central.waitUntil([&] { return seen().contains(speed); }, 3000)) << lines(seen());
    EXPECT_EQ(lines(seen()), lines({query(uids.first()), speed}));

    // A query to a device whose query still waits is not queued again; the user's own request
    // for that device is a command and goes before the automatic ones.
    const qsizetype waitingBefore = waiting();
    link().AskNewDeviceForIdentifier(uids.last(), link().ProtocolCode());
    EXPECT_EQ(waiting(), waitingBefore);
    link().S88AbfrageGeraetekenner(uids.last(), link().ProtocolCode());

    // As time goes on (a second passes at every look at the clock), every query is sent, once
    // each, in the order the devices appeared.
    link().sendQueue().setClock([this] { return clock += 1000; });
    link().sendQueue().pump();
    EXPECT_EQ(waiting(), 0);
    QStringList expected{query(uids.first()), speed, query(uids.last())};
    for (qsizetype i = 1; i < uids.size(); ++i)
        expected << query(uids.at(i));
    expected << query(marker);
    EXPECT_TRUE(central.waitUntil([&] { return seen().size() >= expected.size(); }));
    settle();
    EXPECT_EQ(lines(seen()), lines(expected));
}

INSTANTIATE_TEST_SUITE_P(Links, NodeAnswerFlood,
                         ::testing::Values(Transport::Udp, Transport::Tcp, Transport::Serial),
                         [](const ::testing::TestParamInfo<Transport> &info) {
                             switch (info.param) {
                             case Transport::Udp: return "Udp";
                             case Transport::Tcp: return "Tcp";
                             default: return "Serial";
                             }
                         });
