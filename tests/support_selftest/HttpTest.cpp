// The fake central's web server, driven by Qt's own HTTP client.
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"
#include "support/Fixtures.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>
#include <memory>

using namespace testsupport;

namespace {

// Runs the fake web server and a real QNetworkAccessManager in one event loop and compares what
// arrives with what was registered. Client sends the requests: get waits for the whole answer,
// while start hands back the running reply for tests that look at it midway. Replies come from the
// manager, so the tests declare the Client first and hold each reply in a unique_ptr that is
// destroyed before it. A server must be started before its base URL is used.
struct Client
{
    QNetworkAccessManager manager;
    // Without this a proxy set for the system or application could take the loopback requests.
    Client() { manager.setProxy(QNetworkProxy::NoProxy); }

    QNetworkReply *start(const FakeHttpServer &http, const QString &target)
    {
        return manager.get(QNetworkRequest(QUrl(http.baseUrl() + target)));
    }
    std::pair<int, QByteArray> get(const FakeHttpServer &http, const QString &target)
    {
        std::unique_ptr<QNetworkReply> reply(start(http, target));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a timeout the missing status attribute reads as 0.
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }
};

} // namespace

TEST(FakeHttpServer, AnswersRegisteredPathsAndStatuses)
{
    FakeCentral central;
    FakeHttpServer &http = central.http();
    ASSERT_TRUE(http.start());
    http.setFixture("/config/lokomotive.cs2", "lokomotive.cs2");
    http.setBody("/app/api/devs", R"({"devs":[]})", 200, "application/json");
    http.setStatus("/config/prefs.cs2", 500, "broken");
    // No body is given, so the answer carries the default "not found", the same as for a path that
    // was not registered.
    http.setStatus("/config/cs1.cs2", 404);
    // Paths are registered decoded, with a real space, while the client asks with %20. In the next
    // entry the query string is part of the key.
    http.setBody("/config/gleisbilder/my page.cs2", "[gleisbild]\n");
    http.setBody("/app/assets/lok/BR 01.png?path=lokpics", "PNG");

    struct Case
    {
        const char *target;
        int status;
        QByteArray body;
    };
    const QList<Case> cases = {
        {"/config/lokomotive.cs2", 200, fixtureBytes("lokomotive.cs2")},
        {"/app/api/devs", 200, R"({"devs":[]})"},
        {"/config/prefs.cs2", 500, "broken"},
        {"/config/cs1.cs2", 404, "not found"},
        {"/config/geraet.vrs", 404, "not found"}, // never set
        {"/config/gleisbilder/my%20page.cs2", 200, "[gleisbild]\n"},
        {"/app/assets/lok/BR%2001.png?path=lokpics", 200, "PNG"},
    };
    Client client;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const auto [status, body] = client.get(http, c.target);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(body, c.body);
    }
    // The log keeps the targets as sent, with %20 still encoded, in order of arrival and including
    // those answered with 404 or 500.
    QStringList expected;
    for (const Case &c : cases)
        expected << c.target;
    EXPECT_EQ(http.requests(), expected);
    EXPECT_EQ(http.requestCount("/config/prefs.cs2"), 1);
}

TEST(FakeHttpServer, ListsTrackDiagramPages)
{
    FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.addGleisbildPage("karben.cs2", fixtureBytes("gleisbilder/karben.cs2"));
    // The listing follows the order given here: sorted by name, "Bahnhof" would come before
    // "karben". Names without the .cs2 ending are listed too.
    http.setGleisbildPageNames({"karben.cs2", "Bahnhof Süd.cs2", "notes.txt"});
    Client client;
    const auto [status, page] = client.get(http, "/config/gleisbilder/");
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(page.contains("<title>Index of /config/gleisbilder/</title>"));
    const qsizetype parent = page.indexOf("<a href=\"../\">");
    const qsizetype karben = page.indexOf("<a href=\"karben.cs2\">");
    // The literal is split because the d would otherwise be read as another digit of the hex
    // escape \xBC.
    const qsizetype sued = page.indexOf("<a href=\"Bahnhof S\xC3\xBC" "d.cs2\">");
    EXPECT_TRUE(parent >= 0 && parent < karben && karben < sued) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"notes.txt\">"));
    EXPECT_EQ(client.get(http, "/config/gleisbilder/karben.cs2").second, fixtureBytes("gleisbilder/karben.cs2"));
}

TEST(FakeHttpServer, DelaysAnAnswerOnDemand)
{
    FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.setBody("/slow", "slow");
    http.setDelay("/slow", 200);
    http.setBody("/fast", "fast");
    Client client;
    std::unique_ptr<QNetworkReply> slow(client.start(http, "/slow"));
    // A request is counted on arrival, before its answer is due. Waiting for that makes sure the
    // slow request came first when the fast one overtakes it.
    ASSERT_TRUE(waitUntil([&] { return http.requestCount("/slow") == 1; }));
    std::unique_ptr<QNetworkReply> fast(client.start(http, "/fast"));
    ASSERT_TRUE(waitUntil([&] { return fast->isFinished(); }));
    EXPECT_FALSE(slow->isFinished());
    ASSERT_TRUE(waitUntil([&] { return slow->isFinished(); }));
    EXPECT_EQ(slow->readAll(), "slow");
}

TEST(FakeHttpServer, StreamsAnOversizedBodyUntilTheClientStops)
{
    constexpr qint64 kLimit = 16 * 1024 * 1024;
    FakeHttpServer http;
    ASSERT_TRUE(http.start());
    // The body is 17 MiB, one more than the limit, so the client can pass the limit while data is
    // still to come.
    http.setOversized("/config/lokomotive.cs2", kLimit + 1024 * 1024);
    Client client;
    std::unique_ptr<QNetworkReply> reply(client.start(http, "/config/lokomotive.cs2"));
    qint64 got = 0;
    // Each chunk is taken out of the reply at once and only counted. The abort finishes the reply,
    // which ends the wait below.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        got += reply->readAll().size();
        if (got > kLimit)
            reply->abort();
    });
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, 20000));
    EXPECT_GT(got, kLimit);
    // The announced length is the full 17 MiB, although the client stopped reading earlier.
    EXPECT_EQ(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), kLimit + 1024 * 1024);
}
