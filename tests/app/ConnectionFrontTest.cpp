// The connection front against the fake central: downloads from its web server, the ping list
// with its identifier queries, node answers, data-stream requests, device status and raw bytes,
// through the link in use.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingDocumentWindow.h"
#include "support/RefusingPort.h"
#include "app/TrafficLog.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {


// Drives the application's connection code against a fake central on the loopback address and
// checks both ends: what the central received and what reached the user. SetUp() only enters the
// addresses and ports and creates the links; a test that needs traffic calls connectUdp() first. A
// test then triggers a menu action, which returns before its answer is there, and waits for a
// document in arrived or a message in dialogs. App and ReplyRoutes are shared by the whole
// process, so they are reset before and after each test.
class ConnectionFront : public ::testing::Test
{
protected:
    FakeCentral central;
    RecordingDialogs dialogs;
    RecordingDocumentWindow window;
    // An alias for the window's own list: clearing arrived clears what the window has recorded.
    QList<RecordingDocumentWindow::Arrival> &arrived = window.arrivals;

    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        // The central has to know the port the application listens on, so the port is picked first
        // and given to both sides: here to startUdp() and below to gBroadcastPortIn.
        const quint16 inPort = FakeCentral::freeUdpPort();
        ASSERT_TRUE(central.startUdp(inPort));
        ASSERT_TRUE(central.http().start());
        app.gEthernetAddr = QStringLiteral("127.0.0.1");
        app.gEthernetProtocol = 1;
        app.gDevice = 13;
        app.gSyntax = 61;
        app.gBroadcastPortOut = central.udpPort();
        app.gBroadcastPortIn = inPort;
        app.pCentralHttpPort = central.http().port();
        // connectUdp() dereferences the broadcast links, so they must exist before a test calls
        // it.
        app.ReserveBroadcastSocketsInRAM();
        app.ReserveEthernetTCPSocketsInRAM();
        app.ReserveSerialDeviceInRAM();
    }

    void TearDown() override
    {
        // Some tests shrink the time scale to 0.01 to reach time-outs quickly; left that way, it
        // would shorten the waits of later tests as well.
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // The setup window's connect sequence for UDP.
    void connectUdp()
    {
        App &app = App::get();
        BroadcastCU &out = *app.gBroadcastOutDevice;
        BroadcastCU &in = *app.gBroadcastInDevice;
        out.pAddress = in.pAddress = app.gEthernetAddr;
        out.SetPort(app.gBroadcastPortOut);
        out.SetExclusivelyAsPortOut();
        out.DoConnection();
        in.SetPort(app.gBroadcastPortIn);
        in.SetExclusivelyAsPortIn();
        in.DoConnection();
        // A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling
        // test carries on.
        ASSERT_TRUE(out.CheckPort());
    }

    // The user's downloads run without waiting; a test waits for what the user waits for: the
    // window of what came (read on a worker after the download itself has ended), or the
    // message that says why nothing came.
    bool arrives(qsizetype count = 1)
    {
        // The comparison is >=, so a surplus document does not make the wait fail; tests that
        // expect exactly one check the size themselves. The count runs from the last clear(), not
        // from the last action.
        return waitUntil([&] { return arrived.size() >= count; }, 20000);
    }
    bool said(qsizetype count = 1)
    {
        return waitUntil([&] { return dialogs.messages.size() >= count; }, 20000);
    }

    // The prefix is 8 characters of time and 3 of separator, hence 11. Without it a line can be
    // compared with a fixed text.
    static QStringList logLines()
    {
        QStringList lines;
        for (const QString &line : App::get().trafficLog().lines())
            lines << line.mid(11); // without "hh:mm:ss - "
        return lines;
    }
};

} // namespace

TEST_F(ConnectionFront, EachDownloadItemFetchesItsPathAndRoutesTheAnswer)
{
    connectUdp();
    App &app = App::get();
    FakeHttpServer &http = central.http();
    http.setFixture("/config/lokomotive.cs2", "lokomotive.cs2");
    http.setBody("/config/geraet.vrs", "[geraet]\nversion\n");
    http.setBody("/config/mfxdefs.cs", "[mfxcs2]\n");
    http.setBody("/app/api/devs/gfp", R"({"gfp":1})", 200, "application/json");
    http.setBody("/app/api/helps", R"({"helps":[]})", 200, "application/json");

    enum Family { File, Json };
    // The index is the item's number within its own submenu, so File 1 and Json 1 are different
    // downloads. The path serves twice: as the only request the server may see and as the name of
    // the document that arrives.
    const struct { Family family; qint64 index; QString path; } cases[] = {
        {File, 1, "/config/lokomotive.cs2"},
        {File, 15, "/config/lokomotive.cs2"}, // the CS3 item of the same file
        {File, 13, "/config/geraet.vrs"},
        {File, 14, "/config/mfxdefs.cs"},
        {Json, 1, "/app/api/devs/gfp"},
        {Json, 12, "/app/api/helps"},
    };
    for (const auto &c : cases) {
        // Without this, the previous row's document would satisfy arrives() at once and the checks
        // would run before this row's answer is there.
        arrived.clear();
        http.clearRequests();
        const bool handled = c.family == File ? app._DownloadFileSubMenuItem_Action(c.index)
                                              : app._DownloadJsonSubMenuItem_Action(c.index);
        EXPECT_TRUE(handled);
        ASSERT_TRUE(arrives()) << c.path.toStdString();
        EXPECT_EQ(http.requests(), QStringList{c.path}) << c.path.toStdString();
        ASSERT_EQ(arrived.size(), 1) << c.path.toStdString();
        EXPECT_EQ(arrived.first().json, c.family == Json);
        EXPECT_EQ(arrived.first().name, c.path);
    }
    // arrived is cleared only at the start of a row, so it still holds the document of the last
    // one, /app/api/helps.
    EXPECT_EQ(arrived.first().content, QStringLiteral(R"({"helps":[]})"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConnectionFront, DownloadedTextArrivesAsUnicode)
{
    connectUdp();
    // The server sends the two UTF-8 bytes C3 A4, which must arrive as the single character
    // U+00E4. Read as Latin-1 they would become two characters.
    central.http().setBody("/config/prefs.cs2", "[lokomotive]\nlok\n .name=Gleis \xC3\xA4\n");
    App::get()._DownloadFileSubMenuItem_Action(12);
    ASSERT_TRUE(arrives());
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.first().content, QStringLiteral("[lokomotive]\nlok\n .name=Gleis \u00e4\n"));
}

TEST_F(ConnectionFront, TrackDiagramSubmenuIsRebuiltFromTheIndexPage)
{
    connectUdp();
    App &app = App::get();
    FakeHttpServer &http = central.http();
    http.addGleisbildPage("Bahnhof.cs2", "[gleisbildseite]\n");
    http.addGleisbildPage("Ost & West.cs2", "[gleisbildseite]\nost\n");
    // notes.txt stands in the index but in none of the expected lists: entries that are not .cs2
    // pages must be left out.
    http.setGleisbildPageNames({"Bahnhof.cs2", "notes.txt", "Ost & West.cs2"});

    // Through the application bar: "none" asks for the index, the submenu shows the pages
    // (decoded, "&" not taken as an access key), and asking again lists each page once, the
    // new one too.
    MenuBar1 &bar = MenuBar1::get();
    // Flattens the submenu into strings. A disabled item gets " (off)", so comparing with plain
    // captions also checks that each item is enabled.
    const auto submenu = [&bar] {
        QStringList captions;
        for (const QAction *a : bar.menu(QStringLiteral("DownloadFileGleisbilderMenuItem"))->actions())
            captions << (a->isSeparator() ? QStringLiteral("-")
                                          : a->text() + (a->isEnabled() ? "" : " (off)"));
        return captions;
    };
    // The first item's caption follows the language; it never changes here.
    const QString none = bar.item(QStringLiteral("DownloadGleisbilderSubMenuItem"), 0)->text();
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            http.addGleisbildPage("Nord.cs2", "[gleisbildseite]\n");
            http.setGleisbildPageNames({"Bahnhof.cs2", "notes.txt", "Ost & West.cs2", "Nord.cs2"});
        }
        // The wait needs a name that only this round's answer can bring. In the second round the
        // first two pages are already listed, so waiting for one of them would end before the new
        // index has been read.
        const QString newest = round == 0 ? QStringLiteral("Ost & West.cs2") : QStringLiteral("Nord.cs2");
        EXPECT_TRUE(MenuBarModel::dispatch(bar.item(QStringLiteral("DownloadGleisbilderSubMenuItem"), 0)));
        // The user waits for the submenu to list the pages.
        ASSERT_TRUE(waitUntil([&] { return app.gleisbilderPages.contains(newest); }, 20000)) << round;
        QStringList pages{"Bahnhof.cs2", "Ost & West.cs2"};
        if (round == 1)
            pages << "Nord.cs2";
        EXPECT_EQ(app.gleisbilderPages, pages);
        // The submenu is read only after this call, which brings its items in line with
        // gleisbilderPages.
        bar.Event_EnableMenuItems();
        // In a Qt menu caption "&&" stands for a literal ampersand, so the page "Ost & West.cs2"
        // has to appear here with two.
        QStringList items{none, "-", "Bahnhof.cs2", "Ost && West.cs2"};
        if (round == 1)
            items << "Nord.cs2";
        EXPECT_EQ(submenu(), items);
    }
    EXPECT_TRUE(arrived.isEmpty()); // the index page is no document

    http.clearRequests();
    // Item 0 is "none", item 1 the separator, and the pages start at 2, so item 3 is the second
    // page, "Ost & West.cs2". Its name is percent-encoded in the request, with %26 for the
    // ampersand, but arrives decoded as the document's name.
    EXPECT_TRUE(MenuBarModel::dispatch(bar.item(QStringLiteral("DownloadGleisbilderSubMenuItem"), 3)));
    ASSERT_TRUE(arrives());
    EXPECT_EQ(http.requests(), QStringList{"/config/gleisbilder/Ost%20%26%20West.cs2"});
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.first().name, QStringLiteral("/config/gleisbilder/Ost & West.cs2"));
    EXPECT_EQ(arrived.first().content, QStringLiteral("[gleisbildseite]\nost\n"));

    // The separator and items past the list do nothing.
    http.clearRequests();
    EXPECT_TRUE(app._DownloadGleisbilderSubMenuItem_Action(1));
    // With three pages the items run from 0 to 4, so 9 lies past the end. Both calls still return
    // true: the item counts as handled although nothing is fetched.
    EXPECT_TRUE(app._DownloadGleisbilderSubMenuItem_Action(9));
    EXPECT_TRUE(http.requests().isEmpty());

    // A refresh that fetches nothing says so and keeps the list.
    http.setStatus("/config/gleisbilder/", 404, "not found");
    app._DownloadGleisbilderSubMenuItem_Action(0);
    ASSERT_TRUE(said());
    EXPECT_EQ(app.gleisbilderPages.size(), 3);

    // An index without pages leaves "none" alone.
    app.ParseCS2GleisBilderDirectory(QStringLiteral("<title>Index of /config/gleisbilder/</title>"));
    bar.Event_EnableMenuItems();
    // The title names the directory but there are no entries, so the three pages from before are
    // dropped, and the separator goes with them.
    EXPECT_EQ(submenu(), QStringList{none});
}

TEST_F(ConnectionFront, FailedDownloadsSayWhatFailedAndShowNoDocument)
{
    connectUdp();
    App &app = App::get();
    app.gLanguage = 0;
    FakeHttpServer &http = central.http();
    http.setStatus("/config/automatik.cs2", 500, "[automatik]\n");
    http.setBody("/config/cs1.cs2", "[cs1]\n");
    // The answer must come later than the time-out. At the scale of 0.01 set below, a limit of 30
    // seconds shrinks to 300 milliseconds, well under this delay; at full scale the answer would
    // still be in time.
    http.setDelay("/config/cs1.cs2", 3000);
    // One MiB above the 16 MiB limit that the expected message names.
    http.setOversized("/config/fahrstrassen.cs2", 17 * 1024 * 1024);
    http.setRedirect("/config/connect6021.cs2", "/config/connect6021.cs2");
    http.setRedirect("/config/geraete.cs2", "http://127.0.0.2/config/geraete.cs2");
    // A port where nobody listens.
    RefusingPort closed;
    // In the table below port 0 means "use the fake server's port", so a closed port of 0 would
    // silently turn the refused-connection row into an ordinary request.
    ASSERT_NE(closed.port(), 0);

    const QString failed = QStringLiteral("The download of %1 failed:\n");
    const struct { qint64 index; quint16 port; QString expected; } cases[] = {
        {3, 0, failed.arg("/config/adapter6021.cs2") + "the central has no such file"}, // never set: 404
        {4, 0, failed.arg("/config/automatik.cs2") + "127.0.0.1 answered with HTTP status 500"},
        {6, 0, failed.arg("/config/cs1.cs2") + "no complete answer from 127.0.0.1 in time"},
        {7, 0, failed.arg("/config/fahrstrassen.cs2") + "the answer is larger than 16 MiB"},
        {5, 0, failed.arg("/config/connect6021.cs2") + "redirect loop"},
        {8, 0, failed.arg("/config/geraete.cs2") + "redirect to another host not followed"},
        {9, closed.port(), failed.arg("/config/gleisbild.cs2") + "connection refused by 127.0.0.1"},
    };
    platform::setTimeScale(0.01);
    for (const auto &c : cases) {
        dialogs.messages.clear();
        // Set for every row, because the last one points it at the closed port. For the same
        // reason it is set back once more before the languages are tried.
        app.pCentralHttpPort = c.port ? c.port : http.port();
        EXPECT_TRUE(app._DownloadFileSubMenuItem_Action(c.index));
        ASSERT_TRUE(said()) << c.expected.toStdString();
        // Comparing with a one-element list also shows that a failure gives one message and not
        // several.
        EXPECT_EQ(dialogs.messages, QStringList{c.expected});
    }
    EXPECT_TRUE(arrived.isEmpty());
    EXPECT_TRUE(logLines().contains("http: not found - /config/adapter6021.cs2"));

    // The same in the user's language: every language has its own words for each reason.
    app.pCentralHttpPort = http.port();
    // Language 0 is left out because its wording is the English one. The check looks only for the
    // absence of the English reason and the presence of the path, so it does not depend on the
    // exact translations.
    for (const qint64 language : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        app.gLanguage = language;
        dialogs.messages.clear();
        app._DownloadFileSubMenuItem_Action(5);
        ASSERT_TRUE(said()) << language;
        ASSERT_EQ(dialogs.messages.size(), 1) << language;
        EXPECT_FALSE(dialogs.messages.first().contains("redirect loop")) << language;
        EXPECT_TRUE(dialogs.messages.first().contains("/config/connect6021.cs2")) << language;
    }
    // A missing file too.
    app.gLanguage = 1;
    dialogs.messages.clear();
    app._DownloadFileSubMenuItem_Action(3);
    ASSERT_TRUE(said());
    EXPECT_EQ(dialogs.messages, QStringList{"Le telechargement de /config/adapter6021.cs2 a echoue :\n"
                                            "la centrale n'a pas ce fichier"});
}

TEST_F(ConnectionFront, NothingIsFetchedWithoutAConnectedNetworkLink)
{
    App &app = App::get();
    FakeHttpServer &http = central.http();
    // The file is there to be had, so an empty request list at the end means that no request was
    // made, not that one failed.
    http.setBody("/config/lokomotive.cs2", "[lokomotive]\n");

    // Protocol UDP but nothing bound; then a protocol that names no link at all.
    EXPECT_EQ(app.GetEthernetRemoteAddr(), QString());
    EXPECT_TRUE(app._DownloadFileSubMenuItem_Action(1));
    connectUdp();
    // gEthernetAddr has held this address since SetUp(), yet it is reported only once the link is
    // bound: the result follows the state of the link, not the setting alone.
    EXPECT_EQ(app.GetEthernetRemoteAddr(), QStringLiteral("127.0.0.1"));
    app.gEthernetProtocol = -1;
    EXPECT_EQ(app.GetEthernetRemoteAddr(), QString());
    EXPECT_TRUE(app._DownloadFileSubMenuItem_Action(1));
    EXPECT_TRUE(http.requests().isEmpty());
    // Having no link is no failed download: the action returns true and the user gets no message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(arrived.isEmpty());
}

TEST_F(ConnectionFront, LocoPicturesAreRetriedInEveryTickedFolder)
{
    connectUdp();
    App &app = App::get();
    FakeHttpServer &http = central.http();
    // Begins with the eight-byte PNG signature; the rest is filler, as no real image is needed to
    // tell it from HTML or an empty body.
    const QByteArray png = "\x89PNG\r\n\x1a\nfake";
    const QByteArray html = "<!DOCTYPE html><html>no</html>";
    using Row = AppConnection::IconPathRow;
    const QString icon = QStringLiteral("/icons/BR 01.png");
    const QString retry = QStringLiteral("/app/assets/lok/BR%2001.png?path=");

    struct Case {
        const char *what;
        QList<Row> rows;
        QList<QPair<QString, QByteArray>> answers; // path as requested -> body (404 when absent)
        QStringList requests;
        QByteArray result;
    };
    // An empty list and a list with nothing ticked differ: the first still sends the plain
    // request, the second sends none. In the fourth row the plain path gives HTML, "/a b" gives an
    // empty body and "/c" the picture, which makes three requests; the unticked "/skip" is passed
    // over. HTML or an empty body moves the search on, while the text "Not Found" in the last row
    // stops it before "/a".
    const QList<Case> cases = {
        {"no list: the plain request only", {}, {{icon, png}}, {"/icons/BR%2001.png"}, png},
        {"no list, not found", {}, {}, {"/icons/BR%2001.png"}, {}},
        {"nothing ticked: no request", {{false, "/icons/"}, {false, "/a"}}, {}, {}, {}},
        {"HTML, then an empty folder, then the picture",
         {{true, "/icons/"}, {true, "/a b"}, {false, "/skip"}, {true, "/c"}},
         {{icon, html}, {"/app/assets/lok/BR 01.png?path=/a b", ""},
          {"/app/assets/lok/BR 01.png?path=/c", png}},
         {"/icons/BR%2001.png", retry + "%2Fa%20b", retry + "%2Fc"}, png},
        {"a plain not found ends the search", {{true, "/icons/"}, {true, "/a"}},
         {{icon, "Not Found"}}, {"/icons/BR%2001.png"}, {}},
    };
    for (const Case &c : cases) {
        http.clearRequests();
        // Bodies stay on the server until removed. The picture served for the first case would
        // otherwise also be found by the second, which expects nothing.
        for (const Case &other : cases)
            for (const auto &a : other.answers)
                http.remove(a.first);
        for (const auto &a : c.answers)
            http.setBody(a.first, a.second);
        app.iconPathRows = [rows = c.rows] { return rows; };
        app.trafficLog().Clear();
        EXPECT_EQ(fetchPictureAndWait(icon), c.result) << c.what;
        EXPECT_EQ(http.requests(), c.requests) << c.what;
        // The log line must appear exactly when no picture came back. That includes the case with
        // nothing ticked, where not even a request was sent.
        EXPECT_EQ(logLines().contains("http: not found - " + icon), c.result.isEmpty()) << c.what;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A time-out ends the search at once, with one line in the traffic log and no box: a
    // picture the central does not give changes nothing in the window.
    http.setBody(icon, png);
    http.setDelay(icon, 3000);
    app.iconPathRows = [] { return QList<Row>{{true, "/icons/"}, {true, "/a"}}; };
    http.clearRequests();
    app.trafficLog().Clear();
    platform::setTimeScale(0.01);
    app.gLanguage = 0;
    EXPECT_TRUE(fetchPictureAndWait(icon).isEmpty());
    // "/a" is ticked too and would be the next folder to try, so a single request shows that the
    // time-out did not move the search on.
    EXPECT_EQ(http.requests().size(), 1);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(logLines(), QStringList{"http: no complete answer within 30 seconds - /icons/BR 01.png"});
}

TEST_F(ConnectionFront, DevicesThatAnswerAPingAreListedOnceAndAskedForTheirIdentifier)
{
    connectUdp();
    App &app = App::get();
    BusDevice zazu(0x53383801, 0x0040);
    zazu.identifier = 5;
    central.addBusDevice(zazu);
    central.addBusDevice(BusDevice(0x00000010, 0x0010)); // a Gleisbox: asked too, answers not
    const PingResultList &list = ReplyRoutes::get().pingResults;

    // The second round lets the same devices answer again. Its wait is already satisfied by the
    // first round's rows, so the check for two pings after the loop is what makes sure the second
    // ping went out.
    for (int round = 0; round < 2; ++round) {
        app.gBroadcastOutDevice->DevicePingAll(61);
        ASSERT_TRUE(central.waitUntil([&] {
            return list.rows().size() == 2 && list.rows().first().identifier == QStringLiteral("5");
        }));
    }
    ASSERT_TRUE(central.waitForCommand(cmd::Ping, 2));
    // The queries wait behind commands: once the link has written all it holds, a marker
    // written after them shows they have arrived.
    ASSERT_TRUE(central.waitUntil([&] { return app.gBroadcastOutDevice->sendQueue().pending() == 0; }));
    app.gBroadcastOutDevice->SendBytesCS2(makeFrame(0x7E, false, 0x0300, fromHex("4D 41 52 4B")));
    ASSERT_TRUE(central.waitForCommand(0x7E));
    // One identifier query per device, however often it answers.
    int queries = 0;
    // Other system frames may be recorded as well. An identifier query is told by its length of 5
    // and by 0x0C in the fifth data byte.
    for (const RecordedFrame &f : central.frames(cmd::System))
        queries += f.parsed().dlc == 5 && f.parsed().data[4] == 0x0C ? 1 : 0;
    // Two devices and one query each; asking again in the second round would give 4. The device
    // that never answers is not asked again either.
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(list.rows().at(0).uidText, QStringLiteral("53383801"));
    EXPECT_EQ(list.rows().at(1).type, 16);
    // Only the first device appears, as its UID in hex and its identifier joined by a bar. The
    // other one is in the ping list, but not in this result.
    EXPECT_EQ(app.GetZazuD88FromPingList(), QStringLiteral("53383801|5"));
}

TEST_F(ConnectionFront, NewDevicesAreNotAskedWhileQuittingOrWithoutALinkInUse)
{
    connectUdp();
    App &app = App::get();
    const struct { bool quitting; qint64 device; } cases[] = {{true, 13}, {false, 14}, {false, 9}};
    // Raised before each use, so the rows take 0x1001, 0x1002 and 0x1003. Each must be new to the
    // list: a device already listed is not asked again, and the row would then pass for the wrong
    // reason.
    qint64 uid = 0x1000;
    for (const auto &c : cases) {
        app.gQuitStage = (c.quitting ? QuitStage::Ending : QuitStage::Running);
        app.gDevice = c.device;
        central.clearRecords();
        app.AddPingResult(++uid, 0x40);
        // A marker shows that whatever was sent before it has arrived.
        app.gQuitStage = QuitStage::Running;
        app.gDevice = 13;
        app.CheckDeviceStatus();
        ASSERT_TRUE(central.waitForCommand(cmd::System));
        // The one frame is the marker; an identifier query would be a second. The device is still
        // entered, as the newest row: only the question is held back.
        EXPECT_EQ(central.frames().size(), 1) << c.device;
        EXPECT_EQ(ReplyRoutes::get().pingResults.RowOf(uid), ReplyRoutes::get().pingResults.rows().size() - 1);
    }
}

TEST_F(ConnectionFront, PingsAndDescriptionQueriesAreAnsweredThroughTheLinkInUse)
{
    connectUdp();
    App &app = App::get();
    // The ping answer must carry this ID, and the description query below must name it.
    const quint32 own = quint32(app.gBroadcastOutDevice->myCAN->pCS2LocalID);
    central.inject(makeFrame(cmd::Ping, false, 0x4711, {}, 0));
    ASSERT_TRUE(central.waitUntil([&] { return !central.frames(cmd::Ping).isEmpty(); }));
    const ParsedFrame answer = central.frames(cmd::Ping).first().parsed();
    EXPECT_TRUE(answer.response);
    EXPECT_EQ(answer.dlc, 8);
    EXPECT_EQ(answer.uid(), own);

    central.inject(makeFrame(cmd::StatusData, false, 0x4711, be32(own) + QByteArray(1, '\0')));
    ASSERT_TRUE(central.waitForCommand(cmd::StatusData, 5));
    QByteArray packets;
    // Byte 3 is the last of the four ID bytes at the head of the datagram, and in these answers it
    // numbers the packets. The comparison with 1 to 5 therefore checks that none is missing,
    // doubled or out of order.
    for (const RecordedFrame &f : central.frames(cmd::StatusData))
        packets.append(f.bytes.at(3));
    EXPECT_EQ(packets, QByteArray("\x01\x02\x03\x04\x05", 5));

    // While quitting nothing is answered (a device's ping answer behind the request shows that
    // the request has been handled).
    app.gQuitStage = QuitStage::Ending;
    central.clearRecords();
    central.inject(makeFrame(cmd::Ping, false, 0x4711, {}, 0));
    // Eight data bytes: four for the UID, two for the version and two for the device type. The UID
    // 0x1234 is not listed yet, so its row can only come from this frame.
    central.inject(makeFrame(cmd::Ping, true, 0x4711, be32(0x1234) + QByteArray("\x01\x00", 2) + be16(0x10)));
    ASSERT_TRUE(central.waitUntil([] { return ReplyRoutes::get().pingResults.RowOf(0x1234) >= 0; }));
    // The request has been handled by now, so going back to Running cannot bring a late answer to
    // it. The marker that follows would not go out otherwise.
    app.gQuitStage = QuitStage::Running;
    app.CheckDeviceStatus();
    ASSERT_TRUE(central.waitForCommand(cmd::System));
    EXPECT_TRUE(central.frames(cmd::Ping).isEmpty());
}

TEST_F(ConnectionFront, DataStreamItemRequestsItsFileOnTheActiveLink)
{
    connectUdp();
    App &app = App::get();
    central.setConfigStream("loks", "[lokomotive]\nlok\n .name=BR 01\n");
    bool lokinfo = false;
    app.loadLokinfoOfFrontDocument = [&] { lokinfo = true; };

    EXPECT_TRUE(app._GetDatastreamCS3SubMenuItem_Action(7));
    ASSERT_TRUE(central.waitUntil([&] { return arrived.size() == 1; }));
    // Item 7 has to ask for the stream by the name "loks", the one that was set up above.
    EXPECT_EQ(central.configQueries(), QList<QString>{"loks"});
    EXPECT_FALSE(arrived.first().json);
    EXPECT_TRUE(arrived.first().content.contains(QStringLiteral("BR 01")));

    // Item 0 goes to the front document; items outside the list, another kind or an unbound
    // link send nothing.
    EXPECT_TRUE(app._GetDatastreamCS3SubMenuItem_Action(0));
    EXPECT_TRUE(lokinfo);
    EXPECT_TRUE(app._GetDatastreamCS3SubMenuItem_Action(19));
    app.gDevice = 9;
    EXPECT_TRUE(app._GetDatastreamCS3SubMenuItem_Action(8));
    app.gDevice = 14;
    // Closing the link comes last, as nothing after it could be sent. With gDevice at 14 it is the
    // closed link that stops the request, while in the step before it was the device 9.
    app.gBroadcastOutDevice->Close();
    EXPECT_TRUE(app._GetDatastreamCS3SubMenuItem_Action(8));
    // The one query is still the first, for "loks": none of the later items added another.
    EXPECT_EQ(central.configQueries().size(), 1);
}

TEST_F(ConnectionFront, RawBytesGoOutUnchangedOnTheUdpLink)
{
    connectUdp();
    App &app = App::get();
    // The first row's 5 bytes go out filled with 8 zeros to the 13 bytes of a frame. The 20 bytes
    // of the second row and the 4 of the third are neither cut nor filled.
    const struct { qint64 device; QByteArray bytes; QByteArray datagram; } cases[] = {
        {13, QByteArray("\x00\x30\x47\x11\x00", 5), QByteArray("\x00\x30\x47\x11\x00", 5) + QByteArray(8, '\0')},
        {14, QByteArray(20, '\x01'), QByteArray(20, '\x01')},
        {9, QByteArray("\x04\x00\x85\x00", 4), QByteArray("\x04\x00\x85\x00", 4)}, // Z21: as it is
    };
    for (const auto &c : cases) {
        central.clearRecords();
        app.gDevice = c.device;
        app.ChangeDeviceSendRawString(c.bytes);
        ASSERT_TRUE(central.waitUntil([&] { return !central.datagrams().isEmpty(); })) << c.device;
        // Compared as spaced hex so that a failure shows readable bytes.
        EXPECT_EQ(central.datagrams().first().bytes.toHex(' '), c.datagram.toHex(' '));
    }
    // Typed hex with the LocoNet check byte.
    central.clearRecords();
    app.gDevice = 9;
    // The check byte makes the XOR of the whole message FF: b0 ^ 01 ^ 30 is 81, and FF ^ 81 is 7e,
    // which is appended as the fourth byte.
    app.ChangeDeviceSendRawString(
        AppConnection::ExtendStringByLocoNetChecksum(AppConnection::HexToString("b0 01 30")));
    ASSERT_TRUE(central.waitUntil([&] { return !central.datagrams().isEmpty(); }));
    EXPECT_EQ(central.datagrams().first().bytes.toHex(' '), QByteArray("b0 01 30 7e"));

    // No network protocol chosen: nothing.
    central.clearRecords();
    app.gEthernetProtocol = -1;
    app.ChangeDeviceSendRawString(QByteArray("\x01", 1));
    // The protocol and device are put back so that the marker can be sent. It is then the only
    // datagram, which shows that the raw byte before it never left.
    app.gEthernetProtocol = 1;
    app.gDevice = 13;
    app.CheckDeviceStatus();
    ASSERT_TRUE(central.waitForCommand(cmd::System));
    EXPECT_EQ(central.datagrams().size(), 1);
}
