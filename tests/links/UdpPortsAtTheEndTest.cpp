// The program's end over UDP gives up the ports its links are bound to, so that a start during
// the end binds them and receives there: the link that only receives at once, the sending link
// once it has sent what it still had to, the Stop first and then the rest of the record on the
// wire. The Stop still reaches the central after the receiving port is free, whether the sending
// link receives too or not.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/PacedSendQueue.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace testsupport;

namespace {

bool isStop(const QByteArray &frame)
{
    const ParsedFrame f = parseFrame(frame);
    return f.command == cmd::System && !f.response && f.dlc == 5 && f.data[4] == 0x00;
}

// Whether this test can bind the port alone, as no program holds it any more.
bool portFree(quint16 port)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(QHostAddress::AnyIPv4), port, QAbstractSocket::DontShareAddress);
}

class UdpPortsAtTheEnd : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    FakeCentral central;
};

} // namespace

TEST_P(UdpPortsAtTheEnd, TheReceivingPortIsFreeAtOnceAndTheStopAndTheRecordStillGo)
{
    const bool sendingLinkReceives = GetParam();
    const quint16 inPort = FakeCentral::freeUdpPort();
    ASSERT_TRUE(connectProgramUdp(central, inPort, sendingLinkReceives));
    central.setEchoCommands(false);
    App &app = App::get();
    BroadcastCU &out = *app.gBroadcastOutDevice;
    BroadcastCU &in = *app.gBroadcastInDevice;
    ASSERT_TRUE(out.IsConnected() && in.IsConnected());
    ASSERT_FALSE(portFree(inPort));

    // A record of 40 frames, 25 ms apart, is on the wire when the user gives Stop, then quits.
    const qint64 code = out.ProtocolCode();
    {
        PacedSendQueue::Group record(out.sendQueue(), PacedSendQueue::Lane::Command);
        for (int i = 0; i < 40; ++i) {
            out.LokBefehl(0x4006, i + 1, code);
            out.WaitMilliseconds(25);
        }
    }
    ASSERT_TRUE(central.waitForFrames(2));
    out.Nothalt(code);
    app.EndLinks();
    bool ended = false;
    app.AfterLinksEnded([&] { ended = true; });

    // The receiving port is free: a start now binds it alone and gets what the central sends there.
    ASSERT_TRUE(app.LinksEnding()) << "the record's rest went out at once";
    EXPECT_FALSE(in.IsConnected());
    QUdpSocket next;
    ASSERT_TRUE(next.bind(QHostAddress(QHostAddress::AnyIPv4), inPort, QAbstractSocket::DontShareAddress))
        << "the receiving port is still held: " << next.errorString().toStdString();
    const QByteArray answer = QByteArray::fromHex("00010300050000000001000000");
    ASSERT_TRUE(central.sendRaw(Transport::Udp, answer));
    ASSERT_TRUE(waitUntil([&] { return next.hasPendingDatagrams(); }));
    EXPECT_EQ(next.receiveDatagram().data(), answer);

    // The sending link sends on: the Stop arrives, the record's rest after it, and then the link
    // gives up its port too.
    EXPECT_TRUE(out.IsConnected());
    ASSERT_TRUE(waitUntil([&] {
        const QList<RecordedFrame> frames = central.frames();
        return std::any_of(frames.begin(), frames.end(), [](const RecordedFrame &f) { return isStop(f.bytes); });
    }));
    ASSERT_TRUE(waitUntil([&] { return ended; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return central.frames().size() >= 41; })) << "the record's rest did not go out whole";
    EXPECT_EQ(central.frames().size(), 41);
    EXPECT_FALSE(out.IsConnected()) << "the sending link still holds its port";
}

INSTANTIATE_TEST_SUITE_P(SendingLink, UdpPortsAtTheEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "AlsoReceives" : "OnlySends");
                         });
