// The network scan's logic: the subnet of a local address, which answers count, what a device
// file says, and a whole scan of a loopback subnet against the fake central's web server.
#include "app/App.h"
#include "support/FakeHttpServer.h"
#include "tools/NetworkScan.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(NetworkScan, SubnetPrefixOfDottedIPv4AddressesOnly)
{
    EXPECT_EQ(NetworkScan::SubnetPrefix(u"192.168.1.23"_s), u"192.168.1."_s);
    EXPECT_EQ(NetworkScan::SubnetPrefix(u"10.0.0.5"_s), u"10.0.0."_s);
    for (const QString &notIPv4 : {u""_s, u"fe80::1"_s, u"::ffff:10.0.0.5"_s, u"10.0.0"_s,
                                   u"10.0.0.5.6"_s, u"300.1.1.1"_s, u"a.b.c.d"_s})
        EXPECT_EQ(NetworkScan::SubnetPrefix(notIPv4), QString()) << notIPv4.toStdString();
}

TEST(NetworkScan, AnswersAndDeviceFiles)
{
    EXPECT_FALSE(NetworkScan::AnswerCounts(QString()));
    EXPECT_FALSE(NetworkScan::AnswerCounts(u"<h1>404 - Not Found</h1>"_s));
    EXPECT_TRUE(NetworkScan::AnswerCounts(u"<h1>500 - Internal error</h1>"_s));
    EXPECT_TRUE(NetworkScan::AnswerCounts(u"nothing of interest"_s));

    struct Case
    {
        QString text;
        QString label, version;
    };
    const Case cases[] = {
        {u"[geraet]\n version\n .major=1\n .sernum=1234\n .articleno=60226\n"_s, u"CS3 #1234"_s, {}},
        {u"[geraet]\r\n .articleno=60217\r\n .sernum=77\r\n"_s, u"CS4 #77"_s, {}},
        {u" .sernum=5\n .articleno=60215\n"_s, u"CS2 #5"_s, {}},
        {u" .SERNUM=9\n .hardvers=3.1\n"_s, u"CS2 #9"_s, u"3.1"_s},
        {u" .sernum=a=b\n .hardvers=HW 2=x\n"_s, u"CS2 #a"_s, u"HW 2"_s},
        // The last article number decides; a later one changes the kind back.
        {u" .articleno=60216\n .sernum=1\n .articleno=60227\n .articleno=1\n"_s, u"CS2 #1"_s, {}},
        {u"no keys at all"_s, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const NetworkScan::Device device = NetworkScan::ReadGeraeteVrs(c.text);
        EXPECT_EQ(device.label, c.label);
        EXPECT_EQ(device.version, c.version);
    }
}

TEST(NetworkScan, AsksEveryHostOfTheSubnetInOrderAndReportsThoseThatAnswer)
{
    App::resetForTests();
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.setBody(u"/config/geraet.vrs"_s, "[geraet]\n .sernum=42\n .articleno=60226\n");

    NetworkScan scan;
    scan.port = http.port();
    QSignalSpy answered(&scan, &NetworkScan::HostAnswered);
    QSignalSpy finished(&scan, &NetworkScan::Finished);
    // Only 127.0.0.1 listens; every other loopback host refuses at once.
    ASSERT_TRUE(scan.Start(u"127.0.0.77"_s));
    EXPECT_TRUE(scan.Running());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_FALSE(scan.Running());
    EXPECT_EQ(scan.CurrentHost(), NetworkScan::kLastHost);
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered.at(0).at(0).toString(), u"127.0.0.1"_s);
    EXPECT_TRUE(answered.at(0).at(1).toString().contains(u".sernum=42"_s));
    EXPECT_EQ(http.requests(), QStringList{u"/config/geraet.vrs"_s});

    // A scan that is cancelled, or whose owner goes, asks nothing more and says nothing.
    http.clearRequests();
    http.setDelay(u"/config/geraet.vrs"_s, 300);
    auto *owned = new NetworkScan();
    owned->port = http.port();
    ASSERT_TRUE(owned->Start(u"127.0.0.9"_s));
    QSignalSpy request(&http, &testsupport::FakeHttpServer::requestReceived);
    ASSERT_TRUE(request.wait(5000));
    delete owned;
    // Nothing to wait on: the delayed answer would have come by now.
    QTest::qWait(500);
    EXPECT_EQ(http.requests().size(), 1);

    EXPECT_FALSE(scan.Start(u"fe80::1"_s));
    EXPECT_FALSE(scan.Running());
}

TEST(NetworkScan, OnANetworkSmallerThanItsSubnetOnlyTheNetworksHostsAreAsked)
{
    App::resetForTests();
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.setBody(u"/config/geraet.vrs"_s, "[geraet]\n .sernum=42\n");

    // A card of 127.0.0.2 with the prefix length 30: its network is 127.0.0.0 to 127.0.0.3,
    // whose hosts are 127.0.0.1 and 127.0.0.2; 127.0.0.3 to 127.0.0.254 lie outside it.
    NetworkScan scan;
    scan.port = http.port();
    QSignalSpy answered(&scan, &NetworkScan::HostAnswered);
    QSignalSpy finished(&scan, &NetworkScan::Finished);
    ASSERT_TRUE(scan.Start(u"127.0.0.2"_s, 30));
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(scan.CurrentHost(), 2);
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered.at(0).at(0).toString(), u"127.0.0.1"_s);

    // The hosts asked, first and last, for networks of every size around the subnet of 256
    // addresses; a network as large as it or larger (or an unknown prefix) keeps 1 to 254, and
    // a network without a host among them asks none (first after last).
    struct Case
    {
        QString address;
        int prefix;
        int first, last;
    };
    const Case cases[] = {
        {u"192.168.1.23"_s, 24, 1, 254},   {u"192.168.1.23"_s, 16, 1, 254},
        {u"10.0.0.5"_s, 8, 1, 254},        {u"192.168.1.23"_s, -1, 1, 254},
        {u"192.168.1.23"_s, 25, 1, 126},   {u"192.168.1.200"_s, 25, 129, 254},
        {u"192.168.1.23"_s, 28, 17, 30},   {u"192.168.1.23"_s, 30, 21, 22},
        {u"10.0.0.4"_s, 31, 4, 5},         {u"10.0.0.0"_s, 31, 1, 1},
        {u"192.168.1.23"_s, 32, 23, 23},   {u"192.168.1.255"_s, 32, 1, 0},
        {u"192.168.1.128"_s, 26, 129, 190},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.address + u'/' + QString::number(c.prefix)).toStdString());
        const NetworkScan::Hosts hosts = NetworkScan::HostsToAsk(c.address, c.prefix);
        EXPECT_EQ(hosts.first, c.first);
        EXPECT_EQ(hosts.last, c.last);
    }
}
