/*
 * Answers HTTP requests on loopback from a table of scripted routes, so a test can serve bodies,
 * failures, redirects, slow replies and answers that run on. The setters write into that table.
 * When a request head is complete, its target is recorded and announced, the matching route is
 * copied, and the copy is answered at once or after its delay. Long answers are fed to the socket
 * piece by piece as it drains, so everything depends on a running event loop on the test's thread.
 * Each connection carries one request and is closed after its answer.
 */
#include "FakeHttpServer.h"

#include "FakeCentral.h"
#include "Fixtures.h"

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace testsupport {

namespace {

constexpr qsizetype kMaxRequestHead = 64 * 1024;
// Serves both as the size of one block of a long answer and as the limit of unsent bytes above
// which no further block is queued, so memory use stays small whatever length a test asks for.
constexpr qint64 kOversizeChunk = 64 * 1024;
const QString kGleisbilder = QStringLiteral("/config/gleisbilder/");

// One scripted answer. The kinds are tried in a fixed order: a non-empty location, then
// endlessHead >= 0, then oversized >= 0, else the plain body. The setters that choose a kind
// therefore reset the markers of the kinds tried before it; a forgotten reset would let the older
// script win.
struct Route
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    int delayMs = 0;
    qint64 oversized = -1;
    FakeHttpServer::Framing framing = FakeHttpServer::Framing::ContentLength;
    qint64 endlessHead = -1; // bytes of head to offer at most
    FakeHttpServer::EndlessHead endlessForm = FakeHttpServer::EndlessHead::ManyLines;
    QByteArray location;
    // Shared on purpose: each request works on a copy of its Route, and through this pointer the
    // copy's progress stays visible to bodyBytesSent(). Only the endless and oversized answers
    // touch it, and each sets it back to 0 when it starts.
    std::shared_ptr<qint64> bodySent = std::make_shared<qint64>(0);
};

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Keeps the status line well formed for codes not listed: 418 goes out as "HTTP/1.1 418
    // Status".
    default: return "Status";
    }
}

QByteArray head(int status, const QByteArray &contentType, qint64 length,
                FakeHttpServer::Framing framing = FakeHttpServer::Framing::ContentLength)
{
    // Stays empty for a framing that is neither ContentLength nor Chunked; the client then learns
    // the end of the body only from the closing connection.
    QByteArray framingLine;
    if (framing == FakeHttpServer::Framing::ContentLength)
        framingLine = "Content-Length: " + QByteArray::number(length) + "\r\n";
    else if (framing == FakeHttpServer::Framing::Chunked)
        framingLine = "Transfer-Encoding: chunked\r\n";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n"
        + "Content-Type: " + contentType + "\r\n" + framingLine
        + "Connection: close\r\n\r\n";
}

} // namespace

struct FakeHttpServer::Private
{
    QTcpServer server;
    QHash<QString, Route> routes;
    QStringList pageNames;
    QStringList requests;

    // Looks the target up as sent first, then percent-decoded, so "/a%20b" finds a route set as
    // "/a b". A query string is part of the target and must be part of the route's path too. The
    // pointer is good only until the table changes.
    Route *find(const QString &target)
    {
        auto it = routes.find(target);
        if (it == routes.end())
            it = routes.find(QUrl::fromPercentEncoding(target.toUtf8()));
        return it == routes.end() ? nullptr : &it.value();
    }

    // Creates the route when it is missing, as status 200 with an empty body. The reference must
    // not be kept across another insertion, which may move the entries.
    Route &routeFor(const QString &path)
    {
        return routes[path];
    }
};

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    connect(&d->server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = d->server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // One answer per connection: whatever arrives after the first complete head is
                // read and dropped, so it cannot start a second answer.
                if (socket->property("answered").toBool()) {
                    socket->readAll();
                    return;
                }
                // A head may arrive in several pieces; what came so far is kept on the socket
                // itself, so connections do not mix and the buffer goes away with its socket.
                QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0) {
                    if (buffer.size() > kMaxRequestHead)
                        socket->abort();
                    else
                        socket->setProperty("buffer", buffer);
                    return;
                }
                socket->setProperty("answered", true);
                // "GET /a HTTP/1.1" splits into three parts, of which the second is the target.
                // The method is not looked at. A line without a space gives an empty target, which
                // is still recorded.
                const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
                const QString target = requestLine.size() >= 2 ? QString::fromUtf8(requestLine[1])
                                                               : QString();
                // Recorded before the signal, so a slot already finds the target in requests().
                // The route is looked up only after the signal, so a directly connected slot can
                // still script the answer to this very request.
                d->requests.append(target);
                emit requestReceived(target);

                // A copy, so that a delayed or streamed answer keeps the script it had when the
                // request came, even if the test changes or removes the route meanwhile.
                Route route;
                // An explicit route for the index path wins over the generated page. With neither
                // a route nor page names, the index is a 404 like other unknown paths.
                if (const Route *found = d->find(target)) {
                    route = *found;
                } else if (target == kGleisbilder && !d->pageNames.isEmpty()) {
                    route.body = gleisbilderIndexPage(d->pageNames);
                    route.contentType = "text/html; charset=utf-8";
                } else {
                    route.status = 404;
                    route.body = "not found";
                }

                // The client may hang up before a delayed or streamed answer is finished, and the
                // socket then deletes itself; the guard turns null instead of dangling.
                QPointer<QTcpSocket> guard(socket);
                auto answer = [guard, route] {
                    if (!guard)
                        return;
                    if (!route.location.isEmpty()) {
                        guard->write("HTTP/1.1 " + QByteArray::number(route.status) + ' '
                                     + reason(route.status) + "\r\nLocation: " + route.location
                                     + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        // Closes only after the bytes still queued have been written, so the
                        // answer is not cut off.
                        guard->disconnectFromHost();
                        return;
                    }
                    if (route.endlessHead >= 0) {
                        // A head that never ends, offered as fast as the client takes it.
                        *route.bodySent = 0;
                        guard->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n");
                        const bool oneLine = route.endlessForm == EndlessHead::OneLine;
                        if (oneLine)
                            guard->write("X-Endless: ");
                        // Paced by a timer instead of by the client's reading: one short line
                        // every 20 ms. The number in a line is the count sent before it: "X-Slow:
                        // 0" is 11 bytes with its line end, so the next line is "X-Slow: 11". The
                        // timer is a child of the socket and ends with it.
                        if (route.endlessForm == EndlessHead::Trickle) {
                            auto *timer = new QTimer(guard.data());
                            QObject::connect(timer, &QTimer::timeout, guard.data(),
                                             [guard, limit = route.endlessHead, sent = route.bodySent] {
                                                 if (!guard)
                                                     return;
                                                 if (*sent >= limit) {
                                                     guard->disconnectFromHost();
                                                     return;
                                                 }
                                                 const QByteArray line = "X-Slow: " + QByteArray::number(*sent) + "\r\n";
                                                 guard->write(line);
                                                 *sent += line.size();
                                             });
                            timer->start(20);
                            return;
                        }
                        auto more = [guard, oneLine, limit = route.endlessHead, sent = route.bodySent] {
                            if (!guard || guard->bytesToWrite() > kOversizeChunk)
                                return;
                            // Tested before a block is written, so the total may pass the limit by
                            // up to a block: with OneLine and a limit of 100000, two blocks of
                            // 65536 go out, then the connection closes. The blank line that would
                            // end the head is never sent.
                            if (*sent >= limit) {
                                guard->disconnectFromHost();
                                return;
                            }
                            QByteArray data;
                            if (oneLine) {
                                data = QByteArray(kOversizeChunk, 'x');
                            } else {
                                // The last line starts below the block size and may run past it,
                                // hence the spare room. The running offset in each header name
                                // keeps the names distinct.
                                data.reserve(kOversizeChunk + 64);
                                while (data.size() < kOversizeChunk)
                                    data += "X-Pad-" + QByteArray::number(*sent + data.size())
                                            + ": padding\r\n";
                            }
                            guard->write(data);
                            *sent += data.size();
                        };
                        // The direct call queues the first block; after that, each bytesWritten
                        // signal asks for the next one, so the pace follows the client.
                        QObject::connect(guard.data(), &QTcpSocket::bytesWritten, guard.data(), more);
                        more();
                        return;
                    }
                    if (route.oversized < 0) {
                        guard->write(head(route.status, route.contentType, route.body.size()) + route.body);
                        guard->disconnectFromHost();
                        return;
                    }
                    // Streams the promised bytes in chunks as the client takes them.
                    guard->setProperty("left", route.oversized);
                    *route.bodySent = 0;
                    guard->write(head(route.status, route.contentType, route.oversized,
                                      route.framing));
                    const bool chunked = route.framing == Framing::Chunked;
                    auto more = [guard, chunked, sent = route.bodySent] {
                        if (!guard || guard->bytesToWrite() > kOversizeChunk)
                            return;
                        const qint64 left = guard->property("left").toLongLong();
                        if (left <= 0) {
                            // This runs again for bytes written after the end was reached, those
                            // of the terminator included; the "ended" mark keeps the closing zero
                            // chunk from being sent twice.
                            if (chunked && !guard->property("ended").toBool()) {
                                guard->setProperty("ended", true);
                                guard->write("0\r\n\r\n");
                            }
                            guard->disconnectFromHost();
                            return;
                        }
                        // For 100000 promised bytes the blocks are 65536 and 34464, with chunk
                        // sizes "10000" and "86a0" in hex when chunked. The sent counter takes in
                        // these payload bytes only, not the chunk framing.
                        const qint64 n = qMin(left, kOversizeChunk);
                        guard->setProperty("left", left - n);
                        const QByteArray data(qsizetype(n), 'x');
                        if (chunked)
                            guard->write(QByteArray::number(n, 16) + "\r\n" + data + "\r\n");
                        else
                            guard->write(data);
                        *sent += n;
                    };
                    QObject::connect(guard.data(), &QTcpSocket::bytesWritten, guard.data(), more);
                    more();
                };
                // With the socket as context, the timer's call is dropped if the socket is deleted
                // first.
                if (route.delayMs > 0)
                    QTimer::singleShot(route.delayMs, socket, answer);
                else
                    answer();
            });
        }
    });
}

FakeHttpServer::~FakeHttpServer()
{
    // The accepted sockets are children of the server, which is the first member of Private and so
    // is destroyed last. Without this, a signal from a closing socket could run the handler above
    // when the routes and the request list are already gone.
    for (QObject *socket : d->server.children())
        disconnect(socket, nullptr, this, nullptr);
}

bool FakeHttpServer::start(quint16 port)
{
    // A repeated call succeeds without rebinding: the port passed then is ignored. Port 0 lets the
    // system pick a free one.
    return d->server.isListening() || d->server.listen(QHostAddress::LocalHost, port);
}

quint16 FakeHttpServer::port() const
{
    return d->server.serverPort();
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FakeHttpServer::setBody(const QString &path, const QByteArray &body, int status,
                             const QByteArray &contentType)
{
    // Puts the path back to a plain answer from any other kind. A delay set earlier stays in
    // force.
    Route &route = d->routeFor(path);
    route.status = status;
    route.body = body;
    route.contentType = contentType;
    route.oversized = -1;
    route.endlessHead = -1;
    route.location.clear();
}

void FakeHttpServer::setFixture(const QString &path, const QString &fixtureName)
{
    setBody(path, fixtureBytes(fixtureName));
}

void FakeHttpServer::setStatus(const QString &path, int status, const QByteArray &body)
{
    Route &route = d->routeFor(path);
    route.status = status;
    // An empty 404 gets the same text as an unknown path; other statuses send an empty body as it
    // is. The content type of an earlier setBody() is kept.
    route.body = body.isEmpty() && status == 404 ? QByteArray("not found") : body;
    route.oversized = -1;
    route.endlessHead = -1;
    route.location.clear();
}

void FakeHttpServer::setDelay(const QString &path, int delayMs)
{
    // On a path without a route this also creates one, which then answers 200 with an empty body
    // instead of 404.
    d->routeFor(path).delayMs = delayMs;
}

void FakeHttpServer::setOversized(const QString &path, qint64 bytes, Framing framing)
{
    Route &route = d->routeFor(path);
    route.status = 200;
    route.oversized = bytes;
    route.framing = framing;
    route.endlessHead = -1;
    route.location.clear();
}

qint64 FakeHttpServer::bodyBytesSent(const QString &path) const
{
    // Needs the path exactly as it was set, without the percent-decoding of find(). The count
    // covers the latest long answer and grows as bytes are handed to the socket, which can be
    // ahead of what the client has read.
    const auto it = d->routes.constFind(path);
    return it == d->routes.cend() ? 0 : *it->bodySent;
}

void FakeHttpServer::setEndlessHead(const QString &path, EndlessHead form, qint64 limitBytes)
{
    Route &route = d->routeFor(path);
    route.oversized = -1;
    route.location.clear();
    // The status of the route plays no part here, as the endless head is sent as 200. A limit of 0
    // closes right after the opening lines.
    route.endlessHead = limitBytes;
    route.endlessForm = form;
}

void FakeHttpServer::setRedirect(const QString &path, const QByteArray &location, int status)
{
    Route &route = d->routeFor(path);
    route.oversized = -1;
    route.endlessHead = -1;
    route.status = status;
    // An empty location does not redirect: the answer then falls through to the plain body with
    // this status.
    route.location = location;
}

int FakeHttpServer::openConnections() const
{
    int n = 0;
    // Sockets that are closing, or closed and waiting for their deletion, still exist as children
    // but are not counted.
    for (const QTcpSocket *socket : d->server.findChildren<QTcpSocket *>())
        n += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return n;
}

void FakeHttpServer::remove(const QString &path)
{
    // Leaves the page names alone, so a removed Gleisbild page is still linked from the index and
    // answers 404.
    d->routes.remove(path);
}

void FakeHttpServer::addGleisbildPage(const QString &name, const QByteArray &body)
{
    // Adding a name again replaces its body but lists it twice in the index.
    d->pageNames.append(name);
    setBody(kGleisbilder + name, body);
}

void FakeHttpServer::setGleisbildPageNames(const QStringList &names)
{
    // Changes the index only: a listed name without a route answers 404, which lets a test offer
    // dead links.
    d->pageNames = names;
}

QByteArray FakeHttpServer::gleisbilderIndexPage(const QStringList &names)
{
    QByteArray page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n"
                      "<html>\n <head>\n  <title>Index of /config/gleisbilder/</title>\n </head>\n"
                      " <body>\n<h1>Index of /config/gleisbilder/</h1>\n<ul>"
                      "<li><a href=\"../\"> Parent Directory</a></li>\n";
    for (const QString &name : names) {
        const QByteArray n = name.toUtf8();
        page += "<li><a href=\"" + n + "\"> " + n + "</a></li>\n";
    }
    page += "</ul>\n</body></html>\n";
    return page;
}

QStringList FakeHttpServer::requests() const
{
    return d->requests;
}

int FakeHttpServer::requestCount(const QString &target) const
{
    // Compares with the target as it was sent, percent-encoding and query string included.
    return int(d->requests.count(target));
}

void FakeHttpServer::clearRequests()
{
    d->requests.clear();
}

platform::HttpResult httpGetAndWait(const QUrl &url, int timeoutSeconds)
{
    QObject owner;
    bool done = false;
    platform::HttpResult result;
    // The callback writes into locals of this function, so the function must not return before it
    // has run. The wait spins the event loop, which also lets a fake server on this thread answer.
    // If the wait itself runs out, a default-constructed result is returned.
    platform::httpGetAsync(url, timeoutSeconds, &owner, [&](const platform::HttpResult &r) {
        result = r;
        done = true;
    });
    // Longer than any time-out a test sets (scaled or not), so the client's own ends it.
    waitUntil([&] { return done; }, 120000);
    return result;
}

} // namespace testsupport
