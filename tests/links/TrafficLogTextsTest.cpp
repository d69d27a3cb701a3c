// The texts of the traffic log rows the links write for frames received and sent, and of plain
// lines: what a shown row, a copied row and a recording hook get, each against a table written
// out by hand.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/FrameStreamReceiver.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "app/TrafficLog.h"

#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

struct Row
{
    const char *what;
    QString expected;
};

class TrafficLogTexts : public ::testing::TestWithParam<bool>
{
protected:
    FakeCentral central;
    quint16 inPort = 0;
    QStringList hooked;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        inPort = FakeCentral::freeUdpPort();
        ASSERT_TRUE(connectProgramUdp(central, inPort));
        app.gBroadCastAcceptInFromAll = true;
        app.ReserveEthernetTCPSocketsInRAM();
        // With the parameter set, a recording hook takes the lines in place of the log.
        if (GetParam())
            ReplyRoutes::get().protocolLog = [this](const QString &line) { hooked << line; };
        QTest::qWait(50);
        log().Clear();
        hooked.clear();
    }
    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    static TrafficLog &log() { return App::get().trafficLog(); }
    qsizetype rows() const { return GetParam() ? hooked.size() : log().count(); }
};

} // namespace

TEST_P(TrafficLogTexts, FramesAndLinesReadAsBefore)
{
    App &app = App::get();
    const QString before = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    std::vector<Row> table;

    // Datagrams received by the UDP link (a bare header with no data leaves no row).
    const std::vector<std::pair<const char *, Row>> datagrams = {
        {"00 23 7B 79 08 00 00 00 01 00 01 00 0A", {"feedback", "in: 00237B79 8 00000001 00 01 00 0A"}},
        {"1F FD 00 80 1F 12 34 56 78 9A BC DE F0", {"high bytes", "in: 1FFD0080 1F 12345678 9A BC DE F0"}},
        {"00 FC 47 11 00 01", {"short", "in: 00FC4711 0 01------ -- -- -- --     (short: 6)"}},
        {"00 FC 47", {"too short", "in: 00FC47-- - -------- -- -- -- --     (too short: 3)"}},
        {"00 FC 47 11 00", {nullptr, {}}},
        {"00 FC 47 11 05", {"header only", "in: 00FC4711 5 -------- -- -- -- --     (short: 5)"}},
        {"", {"empty", "in: -------- - -------- -- -- -- --     (too short: 0)"}},
        {"00 FD 47 11 08 01 02 03 04 05 06 07 08 AA BB",
         {"too long", "in: 00FD4711 8 01020304 05 06 07 08AABB     (too long: 15)"}},
        {"00 FC 47 11 08 01 02 03 04 05 06 07 08 00 FD 47 11 08 01 02 03 04 05 06 07 08",
         {"two frames", "in: 00FC4711 8 01020304 05 06 07 0800FD4711080102030405060708     (too long: 26)"}},
    };
    QUdpSocket sender;
    for (const auto &[bytes, row] : datagrams) {
        ASSERT_EQ(sender.writeDatagram(fromHex(QString::fromLatin1(bytes)), QHostAddress::LocalHost, inPort),
                  fromHex(QString::fromLatin1(bytes)).size());
        if (row.what)
            table.push_back(row);
    }
    // A datagram larger than one Ethernet frame carries (1472 bytes) shows its first 1472 bytes
    // and its length: a host sending the largest datagrams gets no row of 130 000 characters.
    const QByteArray huge = fromHex(QStringLiteral("00 FD 47 11 08 01 02 03 04 05 06 07 08"))
                            + QByteArray(65000 - 13, '\xAB');
    ASSERT_EQ(sender.writeDatagram(huge, QHostAddress::LocalHost, inPort), huge.size());
    table.push_back({"largest", QStringLiteral("in: 00FD4711 8 01020304 05 06 07 08")
                                    + QStringLiteral("AB").repeated(1472 - 13)
                                    + QStringLiteral("...     (too long: 65000)")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() >= qsizetype(table.size()); }, 5000));

    // Frames of a byte-stream link (TCP, serial).
    CANMaster13 *can = app.gEthernetDevice->myCAN.get();
    HandleReceivedLinkFrame(can, fromHex(QStringLiteral("00 23 7B 79 08 00 00 00 01 00 01 00 0A")),
                            app.linkFront());
    table.push_back({"stream", "in: 00237B79 8 00000001 00 01 00 0A"});
    HandleReceivedLinkFrame(can, fromHex(QStringLiteral("00 FE 02 80 04 01 02 03 04 00 00 00 00")),
                            app.linkFront());
    table.push_back({"stream cdb", "in: 00FE0280 4 01020304 00 00 00 00 cdb"});

    // Sent by the UDP link: a short frame padded, and Z21 datagrams.
    BroadcastCU &out = *app.gBroadcastOutDevice;
    out.SendBytesCS2(fromHex(QStringLiteral("00 FC 47 11 02 AB CD")));
    table.push_back({"out padded", "out: 00FC4711 2 ABCD0000 00 00 00 00"});
    out.SendBytesZ21(fromHex(QStringLiteral("08 00 50 00 01 00 01 00")));
    table.push_back({"out z21", "out: 0800 5000  01000100"});
    out.SendBytesZ21(fromHex(QStringLiteral("04 00")));
    table.push_back({"out z21 short", "out: 0400 ----  "});
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() >= qsizetype(table.size()); }, 5000));

    // Plain lines: one row per piece between line ends.
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("connected - UDP \u00e4"));
    table.push_back({"text", "connected - UDP \u00e4"});
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("Datastream refused: x\r\nsecond"));
    if (GetParam()) {
        table.push_back({"hooked lines stay whole", "Datastream refused: x\r\nsecond"});
    } else {
        table.push_back({"first piece", "Datastream refused: x"});
        table.push_back({"second piece", "second"});
    }
    const QString after = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));

    ASSERT_EQ(rows(), qsizetype(table.size()));
    if (GetParam()) {
        for (size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(hooked.at(qsizetype(i)), table[i].expected) << table[i].what;
        EXPECT_EQ(log().count(), 0);
        return;
    }
    log().DeliverToViews();
    static const QRegularExpression stamp(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d - $"));
    const QStringList lines = log().lines();
    for (size_t i = 0; i < table.size(); ++i) {
        const int r = int(i);
        const QString row = log().line(r);
        EXPECT_EQ(row.mid(11), table[i].expected) << table[i].what;
        EXPECT_TRUE(stamp.match(row.left(11)).hasMatch()) << row.toStdString();
        if (before <= after) { // not across midnight
            EXPECT_TRUE(row.left(8) >= before && row.left(8) <= after) << row.toStdString();
        }
        // What a view shows and copies, and the list of all lines.
        EXPECT_EQ(log().index(r).data().toString(), row) << table[i].what;
        EXPECT_EQ(log().index(r).data(Qt::EditRole).toString(), row) << table[i].what;
        EXPECT_EQ(lines.at(r), row) << table[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(LogAndHook, TrafficLogTexts, ::testing::Values(false, true));
