// The connection front's own conversions and lists, without any link: raw-send hex and check
// byte, card names, the track-diagram index parser, the ZazuD88 list text and the traffic log.
#include "app/App.h"
#include "can/ReplySinks.h"

#include <gtest/gtest.h>

#include <QHostInfo>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

class ConnectionHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    // The ping list filled here is no test's after this one.
    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
};

} // namespace

TEST_F(ConnectionHelpers, HexTextBecomesBytes)
{
    const struct { QString text; QByteArray expected; } cases[] = {
        {"00 30 3 0", bytes({0x00, 0x30, 0x03, 0x00})},
        {"12 3a", bytes({0x12, 0x3A})},
        {"123", bytes({0x12, 0x03})},
        {"1G2", bytes({0x12})},
        {"abc", bytes({0xAB, 0x0C})},
        {"12\t34\r\n5", bytes({0x12, 0x34, 0x05})},
        {"7", bytes({0x07})},
        {"0x12,0x34", bytes({0x01, 0x20, 0x34})}, // "x" and "," are skipped, not separators
        {"", QByteArray()},
        {"xyz !", QByteArray()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppConnection::HexToString(c.text).toHex(' '), c.expected.toHex(' '))
            << c.text.toStdString();
}

TEST_F(ConnectionHelpers, LocoNetCheckByteIsTheInvertedXorOfAllBytes)
{
    const struct { QByteArray in; QByteArray out; } cases[] = {
        {bytes({0x12, 0x34}), bytes({0x12, 0x34, 0xD9})},
        {QByteArray(), bytes({0xFF})},
        {bytes({0x12, 0x34, 0xD9}), bytes({0x12, 0x34, 0xD9, 0x00})},
        {bytes({0xB0, 0x01, 0x30, 0x0D, 0x0A}), bytes({0xB0, 0x01, 0x30, 0x0D, 0x0A, 0x79})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppConnection::ExtendStringByLocoNetChecksum(c.in).toHex(' '), c.out.toHex(' '));
}

TEST_F(ConnectionHelpers, CardNamesPortNamesAndHostName)
{
    App &app = App::get();
    const struct { qint64 language; qint64 index; QString name; } cases[] = {
        {0, -1, "no port selected"},
        {0, 0, "Ethernet (built-in)"},
        {0, 7, "Ethernet card #7"},
        {2, -1, "kein Port ausgewaehlt"},
        {2, 0, "Ethernet (integriert)"},
        {2, 2, "Ethernet card #2"},
    };
    for (const auto &c : cases) {
        app.gLanguage = c.language;
        EXPECT_EQ(app.GetEthernetCardName(c.index), c.name) << c.language << " " << c.index;
    }
    EXPECT_EQ(app.GetEthernetCardIPAddr(app.AnzahlNetworkCards()), QString());
    EXPECT_EQ(app.GetEthernetCardIPAddr(-1), QString());
    EXPECT_EQ(app.NameComPort(app.AnzahlComPorts()), QString());
    EXPECT_EQ(app.NameComPort(-1), QString());
    EXPECT_EQ(app.GetComputerName(), QHostInfo::localHostName());
}

TEST_F(ConnectionHelpers, TrackDiagramIndexGivesThePagesOfTheFolder)
{
    App &app = App::get();
    const QString page = QStringLiteral(
        "<html><head><title>Index of /config/gleisbilder/</title></head><body><ul>"
        "<li><a href=\"../\"> Parent Directory</a></li>"
        "<li><a href=\"./\">.</a></li>"
        "<li><a href=\"?C=N;O=D\">Name</a></li>"
        "<li><a href=\"readme.txt\">readme.txt</a></li>"
        "<li><a href=\"Bahnhof.cs2\">Bahnhof.cs2</a></li>"
        "<li><A HREF='Schatten.CS2'>Schatten.CS2</A></li>"
        "<li><a href=\"my%20page.cs2\">my page.cs2</a></li>"
        "<li><a href=\"Ost &amp; West.cs2\">Ost &amp; West.cs2</a></li>"
        "<li><a href=\"Gleis&#228;.cs2\">x</a></li>"
        "<li><a href=\"sub/inner.cs2\">sub</a></li>"
        "<li><a href=unquoted.cs2>unquoted.cs2</a></li>"
        "<li><a href=\"Bahnhof.cs2\">again</a></li>"
        "<li><a href=\"open.cs2>open.cs2</a></li>"
        "</ul></body></html>");
    const QStringList expected = {"Bahnhof.cs2", "Schatten.CS2", "my page.cs2", "Ost & West.cs2",
                                  QStringLiteral("Gleis\u00e4.cs2"), "unquoted.cs2", "Bahnhof.cs2",
                                  "open.cs2"};
    app.ParseCS2GleisBilderDirectory(page);
    EXPECT_EQ(app.gleisbilderPages, expected);
    // Rebuilding starts from scratch.
    app.ParseCS2GleisBilderDirectory(page);
    EXPECT_EQ(app.gleisbilderPages, expected);
    // A page without links empties the list; a link without any end is dropped.
    app.ParseCS2GleisBilderDirectory(QStringLiteral("<a href=\""));
    EXPECT_TRUE(app.gleisbilderPages.isEmpty());

    // Bounded: a page listing very many files gives at most the cap.
    QString many;
    for (int i = 0; i < AppConnection::kMaxGleisbilderPages + 50; ++i)
        many += QStringLiteral("<a href=\"p%1.cs2\">").arg(i);
    app.ParseCS2GleisBilderDirectory(many);
    EXPECT_EQ(app.gleisbilderPages.size(), AppConnection::kMaxGleisbilderPages);
}

TEST_F(ConnectionHelpers, ZazuD88ListTextFollowsThePingList)
{
    App &app = App::get();
    PingResultList &list = ReplyRoutes::get().pingResults;
    EXPECT_EQ(app.GetZazuD88FromPingList(), QString());
    list.AddPingResult(0x53383800 + 1, 0x40);
    list.AddPingResult(0x00000010, 0x10); // a Gleisbox: listed, but no ZazuD88
    list.AddPingResult(0x53383800 + 2, 0x40);
    list.SetGeraeteKenner(0x53383801, 5);
    EXPECT_EQ(app.GetZazuD88FromPingList(), QStringLiteral("53383801|5|53383802|"));
}
