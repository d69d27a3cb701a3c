#include "platform/HttpGet.h"

#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"
#include "support/RefusingPort.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

using platform::HttpResult;
using Outcome = platform::HttpResult::Outcome;

namespace {

// Runs program time at a fraction of real time while the object lives. The destructor sets 1.0 and
// not the earlier value, so two of these must not be nested: the end of the inner one would end
// the outer one's scale as well.
struct TimeScale
{
    explicit TimeScale(double scale) { platform::setTimeScale(scale); }
    // Runs also when a failed ASSERT leaves the test early, so a shortened time does not reach the
    // tests that follow.
    ~TimeScale() { platform::setTimeScale(1.0); }
};

} // namespace

TEST(HttpGet, UrlEncodesEveryPathPartAndQueryValue)
{
    // Paths and values go in unencoded. A slash separates path parts and stays as it is, but
    // inside a query value it becomes %2F. The a with two dots becomes its two UTF-8 bytes,
    // %C3%A4.
    const struct { QString path; QList<QPair<QString, QString>> query; QString expected; } cases[] = {
        {"/config/lokomotive.cs2", {}, "http://10.0.0.2:8080/config/lokomotive.cs2"},
        {"/config/gleisbilder/my page.cs2", {}, "http://10.0.0.2:8080/config/gleisbilder/my%20page.cs2"},
        {"/config/a&b?c#d%e.cs2", {}, "http://10.0.0.2:8080/config/a%26b%3Fc%23d%25e.cs2"},
        {"/config/Gleis\u00e4.cs2", {}, "http://10.0.0.2:8080/config/Gleis%C3%A4.cs2"},
        {"/app/assets/lok/x.png", {{"path", "/home/cs3/a b&c=d"}},
         "http://10.0.0.2:8080/app/assets/lok/x.png?path=%2Fhome%2Fcs3%2Fa%20b%26c%3Dd"},
    };
    // The comparison needs FullyEncoded: by default QUrl::toString shows some escapes decoded,
    // such as %20 as a space.
    for (const auto &c : cases)
        EXPECT_EQ(platform::httpUrl("10.0.0.2", 8080, c.path, c.query).toString(QUrl::FullyEncoded),
                  c.expected)
            << c.path.toStdString();
    // No port: the URL names none (the HTTP default).
    EXPECT_EQ(platform::httpUrl("cs3", 0, "/x").toString(QUrl::FullyEncoded), "http://cs3/x");
    // An address that is no host name gives no URL, so nothing is requested.
    EXPECT_FALSE(platform::httpUrl("cs3/evil path", 0, "/x").isValid());
    // An empty host is refused as well. The asynchronous test below uses this same call to get a
    // request that cannot be sent.
    EXPECT_FALSE(platform::httpUrl("", 0, "/x").isValid());
}

TEST(HttpGet, TheStatusCodeDecidesWhatCountsAsAnAnswer)
{
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    // /config/missing.cs2 is not registered: the server answers such a path with 404 and the body
    // "not found".
    http.setBody("/config/ok.cs2", "[lokomotive]\n");
    http.setStatus("/config/broken.cs2", 500, "[lokomotive]\n");
    http.setBody("/empty", "");

    const struct { QString path; Outcome outcome; int status; QByteArray body; } cases[] = {
        {"/config/ok.cs2", Outcome::Ok, 200, "[lokomotive]\n"},
        {"/empty", Outcome::Ok, 200, ""},
        // An error page never passes for a document, even when it looks like one.
        {"/config/broken.cs2", Outcome::HttpStatus, 500, "[lokomotive]\n"},
        {"/config/missing.cs2", Outcome::HttpStatus, 404, "not found"},
    };
    for (const auto &c : cases) {
        const HttpResult r = testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), c.path), 30);
        EXPECT_EQ(r.outcome, c.outcome) << c.path.toStdString();
        EXPECT_EQ(r.status, c.status) << c.path.toStdString();
        EXPECT_EQ(r.body, c.body) << c.path.toStdString();
        // An error text comes with each outcome but Ok. The body is kept even so: for an HTTP
        // error the caller still gets what the server wrote.
        EXPECT_EQ(r.errorText.isEmpty(), c.outcome == Outcome::Ok) << c.path.toStdString();
    }
    // One request for each of the four cases: an error status does not make the client ask again.
    EXPECT_EQ(http.requests().size(), 4);
}

TEST(HttpGet, SlowOversizedAndRefusedAnswersAreErrors)
{
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.setBody("/slow", "late");
    // The delay has to outlast the scaled time-out, or the answer would arrive first and the
    // outcome would be Ok.
    http.setDelay("/slow", 3000);
    // These two mark the edge of the limit: kMaxHttpBody bytes still pass, one byte more does not.
    http.setOversized("/big", platform::kMaxHttpBody + 1);
    http.setOversized("/limit", platform::kMaxHttpBody);

    {
        // 30 seconds of program time pass in 0.3 s.
        TimeScale fast(0.01);
        const HttpResult r = testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), "/slow"), 30);
        EXPECT_EQ(r.outcome, Outcome::Timeout);
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_FALSE(r.errorText.isEmpty());
    }

    // The block above has ended and with it the scale, so the large transfers have their full 30
    // seconds.
    const HttpResult big = testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), "/big"), 30);
    EXPECT_EQ(big.outcome, Outcome::TooLarge);
    // No part of the body is handed on, so a cut-off document cannot be taken for a whole one.
    EXPECT_TRUE(big.body.isEmpty());

    const HttpResult limit = testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), "/limit"), 30);
    EXPECT_EQ(limit.outcome, Outcome::Ok);
    EXPECT_EQ(limit.body.size(), platform::kMaxHttpBody);

    // A port where nobody listens.
    testsupport::RefusingPort closed;
    // httpUrl leaves port 0 out of the URL, so with a 0 here the request would go to the default
    // HTTP port and test something else.
    ASSERT_NE(closed.port(), 0);
    const HttpResult refused = testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", closed.port(), "/x"), 30);
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.errorText, "connection refused by 127.0.0.1");
    EXPECT_EQ(refused.host, "127.0.0.1");
    // No answer came to take a status from, so it stays 0.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.errorText.isEmpty());
}

TEST(HttpGet, AnAnswerPastTheLimitEndsTheTransferAtOnceWhateverItsFraming)
{
    using Framing = testsupport::FakeHttpServer::Framing;
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    // The server would send 32 times the limit; the client must stop it long before the end.
    const qint64 offered = 32 * platform::kMaxHttpBody;
    // What the server manages to write before it sees the end: the loopback socket buffers of
    // both ends, and on a loaded machine whatever it writes before the client's thread runs
    // again (measured up to about 4 times the limit). Still a small part of the offer.
    const qint64 slack = 7 * platform::kMaxHttpBody;
    // The framing decides when the client can know the size: a length in the head tells it
    // beforehand, chunks only as they come, a body that runs to the closing only at its end. The
    // limit must therefore also hold for the bytes counted on arrival. The last two cases end
    // exactly at the limit and must pass.
    const struct {
        const char *name;
        Framing framing;
        qint64 bytes;
        Outcome outcome;
    } cases[] = {
        {"length in the head", Framing::ContentLength, offered, Outcome::TooLarge},
        {"chunks", Framing::Chunked, offered, Outcome::TooLarge},
        {"up to the closing", Framing::UntilClose, offered, Outcome::TooLarge},
        {"chunks up to the limit", Framing::Chunked, platform::kMaxHttpBody, Outcome::Ok},
        {"closing at the limit", Framing::UntilClose, platform::kMaxHttpBody, Outcome::Ok},
    };
    for (const auto &c : cases) {
        const QString path = QStringLiteral("/app/api/devs");
        http.setOversized(path, c.bytes, c.framing);
        const HttpResult r = testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), path), 60);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << " " << qPrintable(r.errorText);
        if (c.outcome == Outcome::TooLarge) {
            EXPECT_TRUE(r.body.isEmpty()) << c.name;
            // The bound is 1 + 7 = 8 times the limit, a quarter of what is offered. A client that
            // read to the end and refused only then would go past it.
            EXPECT_LT(http.bodyBytesSent(path), platform::kMaxHttpBody + slack) << c.name;
        } else {
            // The server fills the body with the letter x. Comparing the whole body checks its
            // length and also that no chunk header has got into it.
            EXPECT_EQ(r.body, QByteArray(qsizetype(c.bytes), 'x')) << c.name;
        }
    }
}

TEST(HttpGet, AHeadThatNeverEndsOrATimeOutClosesTheConnection)
{
    using EndlessHead = testsupport::FakeHttpServer::EndlessHead;
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.setEndlessHead("/lines", EndlessHead::ManyLines);
    http.setEndlessHead("/line", EndlessHead::OneLine);
    http.setEndlessHead("/trickle", EndlessHead::Trickle);
    // The lines of /lines are each short enough, so the head as a whole reaches its limit of 65536
    // bytes. The single line of /line meets the smaller limit of 8192 first.
    const struct {
        const char *path;
        Outcome outcome;
        const char *errorText;
    } cases[] = {
        // Refused as soon as the head outgrows its limit, long before the time-out.
        {"/lines", Outcome::BadAnswer, "answer head larger than 65536 bytes"},
        {"/line", Outcome::BadAnswer, "answer line longer than 8192 bytes"},
        // A line now and then stays within every limit; the time-out ends it.
        {"/trickle", Outcome::Timeout, "no complete answer within 30 seconds"},
    };
    // The scale holds for the whole loop. The expected text still says 30 seconds, because the
    // message gives program time and not the time on the clock.
    TimeScale fast(0.02); // 30 seconds of program time pass in 0.6 s
    for (const auto &c : cases) {
        const HttpResult r =
            testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), c.path), 30);
        EXPECT_EQ(r.outcome, c.outcome) << c.path;
        EXPECT_EQ(r.errorText, c.errorText) << c.path;
        EXPECT_TRUE(r.body.isEmpty()) << c.path;
        // The program has let go of the connection: the server sees it closed and stops.
        EXPECT_TRUE(testsupport::waitUntil([&] { return http.openConnections() == 0; }, 3000)) << c.path;
        const qint64 sent = http.bodyBytesSent(c.path);
        // Passes only when the 200 ms run out without another byte, so each case takes that long
        // even when all is well.
        EXPECT_FALSE(testsupport::waitUntil([&] { return http.bodyBytesSent(c.path) > sent; }, 200))
            << c.path << ": the server goes on writing";
    }
}

TEST(HttpGet, RedirectsAreFollowedOnlyOnTheSameHostAndNeverInALoop)
{
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    const QByteArray self = "http://127.0.0.1:" + QByteArray::number(http.port());
    http.setBody("/config/lokomotive.cs2", "[lokomotive]\n");
    http.setRedirect("/moved", "/config/lokomotive.cs2", 301);
    // A full URL is followed when it names the same host and port; the bare path in /moved is
    // resolved against the URL that was asked.
    http.setRedirect("/moved-full", self + "/config/lokomotive.cs2", 307);
    http.setRedirect("/a", "/b");
    http.setRedirect("/b", "/a");
    http.setRedirect("/self", "/self");
    http.setRedirect("/elsewhere", "http://127.0.0.2:" + QByteArray::number(http.port()) + "/x");
    http.setRedirect("/other-port", "http://127.0.0.1:1/x");
    http.setRedirect("/https", "https://127.0.0.1/x");
    // /chain0 to /chain6 each lead one step on. The client follows five redirects: /chain5 is the
    // sixth request, and its redirect is no longer followed.
    for (int i = 0; i < 7; ++i)
        http.setRedirect("/chain" + QString::number(i), "/chain" + QByteArray::number(i + 1));

    // A loop is noticed before a URL is asked a second time: /a leads to /b, whose redirect back
    // to /a is not followed, which leaves two requests and not three.
    const struct {
        const char *path;
        Outcome outcome;
        QStringList requests; // what reached the server, in order
    } cases[] = {
        {"/moved", Outcome::Ok, {"/moved", "/config/lokomotive.cs2"}},
        {"/moved-full", Outcome::Ok, {"/moved-full", "/config/lokomotive.cs2"}},
        {"/a", Outcome::RedirectLoop, {"/a", "/b"}},
        {"/self", Outcome::RedirectLoop, {"/self"}},
        {"/elsewhere", Outcome::RedirectElsewhere, {"/elsewhere"}},
        {"/other-port", Outcome::RedirectElsewhere, {"/other-port"}},
        {"/https", Outcome::RedirectElsewhere, {"/https"}},
        {"/chain0", Outcome::TooManyRedirects,
         {"/chain0", "/chain1", "/chain2", "/chain3", "/chain4", "/chain5"}},
    };
    for (const auto &c : cases) {
        // Without this the list would still hold the requests of the cases before, and the
        // comparison below would fail from the second case on.
        http.clearRequests();
        const HttpResult r =
            testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", http.port(), c.path), 30);
        EXPECT_EQ(r.outcome, c.outcome) << c.path << " " << qPrintable(r.errorText);
        EXPECT_EQ(http.requests(), c.requests) << c.path;
        EXPECT_EQ(r.body, c.outcome == Outcome::Ok ? QByteArray("[lokomotive]\n") : QByteArray()) << c.path;
    }
}

TEST(HttpGet, WithoutWaitingTheAnswerComesLaterAndOnlyWhileItsOwnerLives)
{
    testsupport::FakeHttpServer http;
    ASSERT_TRUE(http.start());
    http.setBody("/icons/a.png", "picture");
    http.setBody("/slow", "late");
    http.setDelay("/slow", 300);

    const struct { QString path; Outcome outcome; QByteArray body; } cases[] = {
        {"/icons/a.png", Outcome::Ok, "picture"},
        {"/icons/b.png", Outcome::HttpStatus, "not found"},
        {"/slow", Outcome::Ok, "late"},
    };
    for (const auto &c : cases) {
        // The callback writes into locals by reference. The owner ends with them, so when a failed
        // ASSERT leaves the loop early, no late answer can write to variables that are gone.
        QObject owner;
        bool done = false;
        HttpResult result;
        platform::httpGetAsync(platform::httpUrl("127.0.0.1", http.port(), c.path), 30, &owner,
                               [&](const HttpResult &r) {
                                   result = r;
                                   done = true;
                               });
        // The callback must not run inside httpGetAsync itself; it comes once waitUntil lets
        // events be handled.
        EXPECT_FALSE(done) << c.path.toStdString(); // returns at once
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; })) << c.path.toStdString();
        EXPECT_EQ(result.outcome, c.outcome) << c.path.toStdString();
        EXPECT_EQ(result.body, c.body) << c.path.toStdString();
    }

    // An address that cannot be asked is an error, handed over later like any answer.
    {
        QObject owner;
        bool done = false;
        HttpResult result;
        platform::httpGetAsync(platform::httpUrl("", 0, "/x"), 30, &owner, [&](const HttpResult &r) {
            result = r;
            done = true;
        });
        EXPECT_FALSE(done);
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
        EXPECT_EQ(result.outcome, Outcome::NetworkError);
    }

    // The owner goes before the answer: the request is dropped and nothing runs. A second
    // request asked after it comes back, later than the first answer would have.
    bool late = false;
    {
        // On the heap, so that it can go while the request is under way. The flag the callback
        // sets lives outside this block: a callback that ran in spite of the delete would be
        // noticed at the end.
        auto *owner = new QObject;
        platform::httpGetAsync(platform::httpUrl("127.0.0.1", http.port(), "/slow"), 30, owner,
                               [&](const HttpResult &) { late = true; });
        delete owner;
    }
    QObject second;
    bool secondDone = false;
    platform::httpGetAsync(platform::httpUrl("127.0.0.1", http.port(), "/slow"), 30, &second,
                           [&](const HttpResult &) { secondDone = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return secondDone; }));
    EXPECT_FALSE(late);
}

// A server that reads the request and then closes the connection, after writing `reply` (which
// may be nothing or a part of an answer).
TEST(HttpGet, AConnectionClosedBeforeTheWholeAnswerSaysSo)
{
    // ClosedWithoutAnswer is for a connection that brought not a single byte; once something has
    // come, in the head or in the body, the outcome is ClosedEarly. The last reply promises 100
    // bytes and brings 3.
    const struct {
        const char *name;
        QByteArray reply;
        Outcome outcome;
    } cases[] = {
        {"nothing", "", Outcome::ClosedWithoutAnswer},
        {"a part of the head", "HTTP/1.1 200 OK\r\nContent-Le", Outcome::ClosedEarly},
        {"a part of the body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc", Outcome::ClosedEarly},
    };
    for (const auto &c : cases) {
        QTcpServer server;
        // With no port given the system picks a free one, which serverPort() puts into the URL
        // below.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        // The lambdas keep their own copy of the reply, since they run later, while httpGetAndWait
        // is waiting.
        QObject::connect(&server, &QTcpServer::newConnection, [&server, reply = c.reply] {
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply] {
                // The blank line ends the head of the request; a read without it gets no reply.
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write(reply);
                socket->flush();
                // Closes only after the bytes still waiting have been written, so the client gets
                // the whole reply before the end; abort() would throw them away.
                socket->disconnectFromHost();
            });
        });
        const HttpResult r =
            testsupport::httpGetAndWait(platform::httpUrl("127.0.0.1", server.serverPort(), "/config/a.cs2"), 30);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << " " << qPrintable(r.errorText);
        // The three bytes of the body that did arrive are held back too.
        EXPECT_TRUE(r.body.isEmpty()) << c.name;
        EXPECT_TRUE(r.errorText.contains("127.0.0.1")) << c.name << " " << qPrintable(r.errorText);
    }
}
