// The connection front's own conversions and lists, without any link: raw-send hex and check
// byte, card names, the track-diagram index parser, the ZazuD88 list text and the traffic log.
#include "app/App.h"
#include "can/ReplySinks.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QHostInfo>

#include <cstring>

namespace {

// The values arrive as int because a literal such as 0xD9 does not fit a signed char and would be
// refused inside a braced list of char; the explicit conversion keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// App and ReplyRoutes are reached through static get() calls and outlive a single test, so both
// are reset before and after each test here. The reset before guards against what earlier tests
// left, the one after keeps changes to language, protocol and lists from reaching later ones.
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
    // Hex digits are paired from the left, and a blank closes a byte early: "3 0" gives 03 00, not
    // 30. A digit left alone becomes the low half of its byte, so "123" gives 12 03. Other
    // characters vanish without closing anything: in "1G2" the 1 and 2 still pair to 12, and
    // "0x12,0x34" leaves the digits 0 1 2 0 3 4, hence 01 20 34. Text without digits gives an
    // empty array.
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
    // Both sides are compared as spaced hex text, so a failure prints readable bytes.
    for (const auto &c : cases)
        EXPECT_EQ(AppConnection::HexToString(c.text).toHex(' '), c.expected.toHex(' '))
            << c.text.toStdString();
}

TEST_F(ConnectionHelpers, LocoNetCheckByteIsTheInvertedXorOfAllBytes)
{
    // Worked example: 12 xor 34 is 26, and its inverse D9 is appended. Without input the xor is 0,
    // so the result is the single byte FF. A message that already ends in its check byte xors to
    // FF and gets 00 appended, so the call does not recognise an existing check byte. The last row
    // shows that trailing 0D and 0A count like other bytes.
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
    // Index -1 means no selection and 0 the built-in card; the higher indexes tried carry their
    // own number in the name. The numbered text is the same in languages 0 and 2, while the other
    // two are translated.
    const struct { qint64 language; qint64 index; QString name; } cases[] = {
        {0, -1, "no port selected"},
        {0, 0, "Ethernet (built-in)"},
        {0, 7, "Ethernet card #7"},
        {2, -1, "kein Port ausgewaehlt"},
        {2, 0, "Ethernet (integriert)"},
        {2, 2, "Ethernet card #2"},
    };
    for (const auto &c : cases) {
        // Assigning the field is enough, since the name is put together with the language in force
        // at the call.
        app.gLanguage = c.language;
        EXPECT_EQ(app.GetEthernetCardName(c.index), c.name) << c.language << " " << c.index;
    }
    // The count itself is the first index past the end, so these checks hold on a computer with no
    // cards or ports as well as on one with several. Out of range on either side gives an empty
    // string.
    EXPECT_EQ(app.GetEthernetCardIPAddr(app.AnzahlNetworkCards()), QString());
    EXPECT_EQ(app.GetEthernetCardIPAddr(-1), QString());
    EXPECT_EQ(app.NameComPort(app.AnzahlComPorts()), QString());
    EXPECT_EQ(app.NameComPort(-1), QString());
    EXPECT_EQ(app.GetComputerName(), QHostInfo::localHostName());
}

TEST_F(ConnectionHelpers, TrackDiagramIndexGivesThePagesOfTheFolder)
{
    App &app = App::get();
    // The links up to readme.txt and the one into a subfolder must yield nothing. The others vary
    // what a server may write: upper-case tag, attribute and suffix, single quotes or none,
    // percent escapes, named and numeric entities, and a quote that is never closed.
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
    // Names come from the href and not from the link text, as the entry shown as "x" proves. Page
    // order and the duplicate Bahnhof.cs2 are kept, and the unclosed value ends at the next ">".
    const QStringList expected = {"Bahnhof.cs2", "Schatten.CS2", "my page.cs2", "Ost & West.cs2",
                                  QStringLiteral("Gleis\u00e4.cs2"), "unquoted.cs2", "Bahnhof.cs2",
                                  "open.cs2"};
    app.ParseCS2GleisBilderDirectory(page);
    EXPECT_EQ(app.gleisbilderPages, expected);
    // Rebuilding starts from scratch.
    app.ParseCS2GleisBilderDirectory(page);
    // Eight names again; appending to the old list would give sixteen.
    EXPECT_EQ(app.gleisbilderPages, expected);
    // A page without links empties the list; a link without any end is dropped.
    app.ParseCS2GleisBilderDirectory(QStringLiteral("<a href=\""));
    EXPECT_TRUE(app.gleisbilderPages.isEmpty());

    // Bounded: a page listing very many files gives at most the cap.
    QString many;
    // Fifty links more than the cap, so the count checked below can only come from the limit.
    for (int i = 0; i < AppConnection::kMaxGleisbilderPages + 50; ++i)
        many += QStringLiteral("<a href=\"p%1.cs2\">").arg(i);
    app.ParseCS2GleisBilderDirectory(many);
    EXPECT_EQ(app.gleisbilderPages.size(), AppConnection::kMaxGleisbilderPages);
}

TEST_F(ConnectionHelpers, ZazuD88ListTextFollowsThePingList)
{
    App &app = App::get();
    // This is the list the App call reads, so rows added here show up in its text at once.
    PingResultList &list = ReplyRoutes::get().pingResults;
    EXPECT_EQ(app.GetZazuD88FromPingList(), QString());
    list.AddPingResult(0x53383800 + 1, 0x40);
    list.AddPingResult(0x00000010, 0x10); // a Gleisbox: listed, but no ZazuD88
    list.AddPingResult(0x53383800 + 2, 0x40);
    // Only the first unit gets an identifier, which lets the text below show both forms.
    list.SetGeraeteKenner(0x53383801, 5);
    // UID in hex and identifier alternate, joined by bars. The second unit has no identifier yet,
    // so its field is empty and the text ends in a bar.
    EXPECT_EQ(app.GetZazuD88FromPingList(), QStringLiteral("53383801|5|53383802|"));
}

// What a connect or disconnect report says: the setup window's status line, its text in the
// user's language and its colour, and the traffic log line, which is English in every language
// and names the protocol, the port and the central's address.
TEST_F(ConnectionHelpers, ConnectionReportsShowInTheStatusLineAndTheTrafficLog)
{
    App &app = App::get();
    QStringList status;
    QList<QColor> colours;
    QStringList log;
    // The callbacks hold references to the local lists, so they must not be called once the test
    // body has ended.
    app.setupStatusLine = [&](const QString &text, const QColor &colour) {
        status << text;
        colours << colour;
    };
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    app.gEthernetAddr = QStringLiteral("192.168.1.70");
    enum Report { Connected, NotConnected, Regular, Error };
    const struct
    {
        const char *what;
        Report report;
        // Protocol 0 is logged as TCP/IP, 1 as UDP and -1 as unknown. The languages used are 0
        // English, 1 French, 2 German, 3 Italian and 11 Japanese; disconnection texts for the last
        // two fall back to English.
        qint64 protocol, language, port;
        const char *text;
        QColor colour;
        const char *logStart; // "" when nothing is logged
    } cases[] = {
        {"TCP connected", Connected, 0, 2, 15731, "Ethernet connected", QColor(60, 200, 60),
         "connected - TCP/IP, Port 15731 - "},
        {"connected, no protocol chosen", Connected, -1, 0, 15731, "Ethernet connected", QColor(60, 200, 60),
         "connected - unknown protocol - "},
        {"not connected", NotConnected, 0, 2, 15731, "Ethernet not connected", QColor(255, 0, 0), ""},
        {"UDP disconnected, German", Regular, 1, 2, 15730, "getrennt", QColor(0, 0, 0),
         "disconnected UDP, 15730 - "},
        {"TCP disconnected, French", Regular, 0, 1, 15731, "interrompre", QColor(0, 0, 0),
         "disconnected TCP/IP, 15731 - "},
        {"disconnected, English", Regular, 1, 0, 15731, "disconnected", QColor(0, 0, 0),
         "disconnected UDP, 15731 - "},
        {"disconnected, Italian", Regular, 1, 3, 15731, "disconnected", QColor(0, 0, 0),
         "disconnected UDP, 15731 - "},
        {"disconnected, no protocol chosen", Regular, -1, 11, 15731, "disconnected", QColor(0, 0, 0),
         "disconnected unknown protocol, 15731 - "},
        {"error, German", Error, 0, 2, 15731, "ein Fehler trat auf", QColor(200, 2, 11),
         "disconnected TCP/IP, 15731 - "},
        {"error, French", Error, 0, 1, 15731, "erreur - interrompre", QColor(200, 2, 11),
         "disconnected TCP/IP, 15731 - "},
        {"error, English", Error, 1, 0, 15730, "an error occured", QColor(200, 2, 11),
         "disconnected UDP, 15730 - "},
        {"error, Italian", Error, 1, 3, 15730, "an error occured", QColor(200, 2, 11),
         "disconnected UDP, 15730 - "},
        {"error, Japanese", Error, 1, 11, 15730, "an error occured", QColor(200, 2, 11),
         "disconnected UDP, 15730 - "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that last() and the log size speak of this report alone.
        status.clear();
        colours.clear();
        log.clear();
        app.gEthernetProtocol = c.protocol;
        app.gLanguage = c.language;
        switch (c.report) {
        case Connected: app.ShowConnectionResult(true, c.port); break;
        case NotConnected: app.ShowConnectionResult(false, c.port); break;
        case Regular:
        case Error:
            // As the links report a disconnection: the state of the socket, then the result.
            app.ShowEthernetStatusInSetupWindow(false);
            // A failed link logs the same "disconnected" line as a regular end; the difference
            // shows only in the status text and colour.
            app.ShowDisconnectionResult(c.report == Regular, c.port);
            break;
        }
        // Stops here when nothing was shown, because last() must not be called on an empty list.
        // Only the last entry counts, as a disconnection makes two calls that may both write.
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last(), QString::fromUtf8(c.text));
        EXPECT_EQ(colours.last(), c.colour);
        if (*c.logStart == '\0') {
            EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(log.size(), 1);
        // Between the two: the time of day and the date, separated by a blank.
        EXPECT_TRUE(log[0].startsWith(QString::fromUtf8(c.logStart))) << log[0].toStdString();
        EXPECT_TRUE(log[0].endsWith(QStringLiteral(" - 192.168.1.70"))) << log[0].toStdString();
        const QString middle = log[0].mid(qsizetype(strlen(c.logStart)),
                                          log[0].size() - qsizetype(strlen(c.logStart)) - 15);
        EXPECT_TRUE(middle.contains(u' ') && !middle.startsWith(u' ')) << middle.toStdString();
    }
    // Removed while the captured lists still exist, since TearDown runs after they are gone.
    app.setupStatusLine = nullptr;
}
