#pragma once
// The central's web server for tests: a minimal HTTP/1.1 server on 127.0.0.1 (a free port
// unless one is given). Each answer carries Content-Length and closes the connection.
//
//   FakeHttpServer &http = central.http();   // or a FakeHttpServer of its own
//   ASSERT_TRUE(http.start());
//   http.setFixture("/config/lokomotive.cs2", "lokomotive.cs2");
//   http.setBody("/app/api/devs", R"({"devs":[]})", 200, "application/json");
//   http.addGleisbildPage("karben.cs2", testsupport::fixtureBytes("gleisbilder/karben.cs2"));
//   http.setStatus("/config/prefs.cs2", 500);
//   ... the program fetches http.baseUrl() + path ...
//   EXPECT_EQ(http.requests(), QStringList{"/config/lokomotive.cs2"});
//
// A request target is looked up as it came ("/config/my%20page.cs2?x=1") and then
// percent-decoded ("/config/my page.cs2?x=1"). Paths never set answer 404 with the body
// "not found". requests() holds the targets as they came.
#include "platform/HttpGet.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace testsupport {

class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool start(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    void setBody(const QString &path, const QByteArray &body, int status = 200,
                 const QByteArray &contentType = "text/plain; charset=utf-8");
    void setFixture(const QString &path, const QString &fixtureName); // 200, the file's bytes
    void setStatus(const QString &path, int status, const QByteArray &body = {}); // e.g. 404, 500
    void setDelay(const QString &path, int delayMs);      // the answer waits that long
    // How a streamed body's end is told: its length in the head, chunks, or the closing.
    enum class Framing { ContentLength, Chunked, UntilClose };
    // 200 with a body of that many bytes, streamed as the client takes it.
    void setOversized(const QString &path, qint64 bytes, Framing framing = Framing::ContentLength);
    // Body bytes of the last streamed answer on that path handed to the socket so far (head
    // bytes for an endless head).
    qint64 bodyBytesSent(const QString &path) const;
    // An answer whose head never ends, written as the client takes it: many short header
    // lines, or one header line that never ends, or a short header line every 20 ms. It stops
    // by itself after `limitBytes`.
    enum class EndlessHead { ManyLines, OneLine, Trickle };
    void setEndlessHead(const QString &path, EndlessHead form, qint64 limitBytes = 256 * 1024 * 1024);
    // Answers with that status (a redirect) and a Location header.
    void setRedirect(const QString &path, const QByteArray &location, int status = 302);
    // Connections from clients that are open now (closed ones drop out once the server sees
    // the closing).
    int openConnections() const;
    void remove(const QString &path);

    // The track-diagram folder: "/config/gleisbilder/" answers an index page listing every
    // page added (a link "../" first, then one link per name, as a web server's index does);
    // each page is served at "/config/gleisbilder/" + name.
    void addGleisbildPage(const QString &name, const QByteArray &body);
    void setGleisbildPageNames(const QStringList &names); // list names without bodies
    static QByteArray gleisbilderIndexPage(const QStringList &names);

    QStringList requests() const;
    int requestCount(const QString &target) const;
    void clearRequests();

signals:
    void requestReceived(const QString &target);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Runs a GET of the program's HTTP client and waits for its result with the event loop running
// (the program itself never waits).
platform::HttpResult httpGetAndWait(const QUrl &url, int timeoutSeconds);
// The program's loco-picture fetch (App::GetFileFromURLCS3), waited for in the same way; in the
// program's test support (ProgramFetch.cpp), as it needs the application.
QByteArray fetchPictureAndWait(const QString &path);

} // namespace testsupport
