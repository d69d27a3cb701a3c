// The frame builder, the reply parser and the UDP link on their own: this program links the
// floors below the application (platform, can, links) and the fake central, and nothing else.
// The settings, the front the links report to and the traffic log are the test's own, so a
// link that still reached for the application would fail to link here.
#include "can/CANMaster13.h"
#include "can/ProtocolLog.h"
#include "can/ReplyDoubles.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/LinkFront.h"
#include "links/LinkSettings.h"
#include "support/FakeCentral.h"

#include <QColor>
#include <QHostAddress>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// What the links tell the program, written down in order.
class RecordingFront final : public LinkFront
{
public:
    QStringList calls;
    QList<QSerialPortInfo> ports;

    void ShowConnectionResult(bool connected, qint64 port) override
    {
        calls << QStringLiteral("connection %1 %2").arg(connected).arg(port);
    }
    void ShowDisconnectionResult(bool regular, qint64 port) override
    {
        calls << QStringLiteral("disconnection %1 %2").arg(regular).arg(port);
    }
    void ShowEthernetStatusInSetupWindow(bool connected) override
    {
        calls << QStringLiteral("status %1").arg(connected);
    }
    void ShowStatusLine(const QString &text, const QColor &colour) override
    {
        calls << QStringLiteral("line %1 %2").arg(text, colour.name());
    }
    void ShowStopLine(const QString &text, const QColor &colour) override
    {
        calls << QStringLiteral("stop line %1 %2").arg(text, colour.name());
    }
    void EndStopLine(const QString &text) override { calls << QStringLiteral("stop line ended ") + text; }
    void ReplaceStopLine(const QString &was, const QString &text) override
    {
        calls << QStringLiteral("stop line %1 in place of %2").arg(text, was);
    }
    void HandleException(std::exception_ptr, const QString &where) override
    {
        calls << QStringLiteral("exception ") + where;
    }
    void ErrorMsgBox(const QString &text) override { calls << QStringLiteral("box ") + text; }
    bool WaitsForRawReply() const override { return false; }
    void TakeRawReply(const QByteArray &, const QString &) override {}
    const QList<QSerialPortInfo> &SerialPorts() override { return ports; }
    QString TextOf(Text which, qint64 port, const QString &reason, bool go) const override
    {
        return QStringLiteral("text %1 %2 [%3]%4").arg(int(which)).arg(port).arg(reason, go ? QStringLiteral(" go") : QString());
    }
    QString StopOutLateText(qint64 lateMs, bool go) const override
    {
        return QStringLiteral("late %1%2").arg(lateMs).arg(go ? QStringLiteral(" go") : QString());
    }
    QString AboutAnEarlierText(bool go, bool laterSent, bool laterGo) const override
    {
        return QStringLiteral("earlier %1 %2 %3").arg(go).arg(laterSent).arg(laterGo);
    }
};

// The traffic log: every line and frame row as its text.
class RecordingLog final : public ProtocolLog
{
public:
    QStringList rows;
    bool IsOn() const override { return true; }
    void AddLine(const QString &text) override { rows << text; }
    void AddFrame(LoggedFrame kind, const char *bytes, qsizetype size) override
    {
        rows << LoggedFrameText(kind, bytes, size);
    }
};

class LinksAlone : public ::testing::Test
{
protected:
    LinkSettings settings;
    RecordingFront front;
    RecordingLog log;
    FakeCentral central;

    void SetUp() override
    {
        ReplyRoutes::resetForTests();
        ProtocolLog::Install(&log);
        settings.gEthernetAddr = QStringLiteral("127.0.0.1");
        settings.gDevice = 13;
        settings.gEthernetProtocol = 1;
        settings.gEthernetCard = -1; // no card: own UID 0x62727701
        settings.gBroadcastCS2Hash = 0x4B2F;
        settings.versionMajor = 0;
        settings.versionMinor = 2;
        settings.versionRevision = 2;
    }
    void TearDown() override
    {
        ProtocolLog::Uninstall(&log);
        ReplyRoutes::resetForTests();
    }
};

} // namespace

TEST_F(LinksAlone, ExchangeFramesWithTheFakeCentralOverUdp)
{
    const quint16 inPort = FakeCentral::freeUdpPort();
    ASSERT_TRUE(central.startUdp(inPort));
    BroadcastCU out(settings, front);
    BroadcastCU in(settings, front);
    out.RegisterNodeAnswers();
    out.SetPort(central.udpPort());
    out.SetExclusivelyAsPortOut();
    out.DoConnection();
    in.SetPort(inPort);
    in.SetExclusivelyAsPortIn();
    in.DoConnection();
    ASSERT_TRUE(out.CheckPort());
    ASSERT_TRUE(in.CheckPort());
    EXPECT_EQ(front.calls, (QStringList{QStringLiteral("connection 1 %1").arg(central.udpPort()),
                                        QStringLiteral("connection 1 %1").arg(inPort)}));

    // A loco command goes out with the test's sender hash; the central's echo reaches the loco
    // window registered for that loco, as a state to show and not to send back.
    QStringList windows;
    doubles::LocoWindow loco(&windows, QStringLiteral("loco"), 0x4006);
    ReplyRoutes::get().locoWindows.add(&loco);
    out.LokBefehl(0x4006, 40, out.ProtocolCode());
    ASSERT_TRUE(central.waitForCommand(cmd::LocoSpeed));
    EXPECT_EQ(hex(central.frames(cmd::LocoSpeed).first().bytes),
              QStringLiteral("00 08 4B 2F 06 00 00 40 06 01 40 00 00"));
    ASSERT_TRUE(central.waitUntil([&] { return !windows.isEmpty(); }));
    EXPECT_EQ(windows, QStringList{QStringLiteral("loco.SetSpeedStep(40,false)")});

    // A device that answers the ping is listed.
    central.addBusDevice(BusDevice(0x53383801, 0x0040));
    out.DevicePingAll(out.ProtocolCode());
    ASSERT_TRUE(central.waitUntil([] { return !ReplyRoutes::get().pingResults.rows().isEmpty(); }));
    EXPECT_EQ(ReplyRoutes::get().pingResults.rows().first().uidText, QStringLiteral("53383801"));
    EXPECT_EQ(ReplyRoutes::get().pingResults.rows().first().type, 0x0040);

    // The central's ping is answered as a node: the own UID, version 0.2.2, device type EEEE.
    central.clearRecords();
    ASSERT_TRUE(central.inject(Transport::Udp, makeFrame(cmd::Ping, false, central.hash(), {}, 0)));
    ASSERT_TRUE(central.waitUntil([&] {
        for (const RecordedFrame &f : central.frames(cmd::Ping))
            if (f.parsed().response)
                return true;
        return false;
    }));
    QStringList answers;
    for (const RecordedFrame &f : central.frames(cmd::Ping))
        answers << hex(f.bytes);
    EXPECT_EQ(answers, QStringList{QStringLiteral("00 31 4B 2F 08 62 72 77 01 00 16 EE EE")});

    // The traffic went to the test's log, in the log's own words.
    EXPECT_TRUE(log.rows.contains(QStringLiteral("out: 00084B2F 6 00004006 01 40 00 00")));
    EXPECT_TRUE(log.rows.contains(QStringLiteral("in: 00094711 6 00004006 01 40 00 00")));
}

TEST_F(LinksAlone, APortThatCannotBeBoundIsReportedToTheLinksFront)
{
    // Another program holds the port without sharing it.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0, QAbstractSocket::DontShareAddress));
    const quint16 held = holder.localPort();
    BroadcastCU link(settings, front);
    link.SetPort(held);
    link.DoConnection();
    EXPECT_FALSE(link.CheckPort());
    // The socket's error is reported as a disconnection, then the status line says in red which
    // port could not be bound and why, in the front's texts; no connection is reported.
    EXPECT_EQ(front.calls, (QStringList{QStringLiteral("status 0"),
                                        QStringLiteral("disconnection 0 %1").arg(held),
                                        QStringLiteral("line text %1 %2 [text %3 0 []] #ff0000")
                                            .arg(int(LinkFront::Text::UdpPortNotBound))
                                            .arg(held)
                                            .arg(int(LinkFront::Text::PortInUse))}));
    ASSERT_EQ(log.rows.size(), 1);
    EXPECT_TRUE(log.rows.first().startsWith(
        QStringLiteral("not connected - UDP, Port %1 could not be bound: ").arg(held)));
    EXPECT_TRUE(log.rows.first().endsWith(QStringLiteral(" - 127.0.0.1")));

    // A port outside 1..65535 is never tried: the front's own text says so.
    front.calls.clear();
    link.SetPort(0);
    link.DoConnection();
    EXPECT_EQ(front.calls, QStringList{QStringLiteral("line text %1 0 [text %2 0 []] #ff0000")
                                           .arg(int(LinkFront::Text::UdpPortNotBound))
                                           .arg(int(LinkFront::Text::NoValidPort))});
}
