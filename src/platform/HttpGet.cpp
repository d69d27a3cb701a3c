#include "platform/HttpGet.h"

#include "platform/Ticks.h"

#include <QByteArrayView>
#include <QNetworkProxy>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

namespace platform {

QUrl httpUrl(const QString &host, int port, const QString &path,
             const QList<QPair<QString, QString>> &query)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (port > 0 && port <= 65535)
        url.setPort(port);
    QByteArray encodedPath;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            encodedPath += '/';
        encodedPath += QUrl::toPercentEncoding(parts.at(i));
    }
    if (!encodedPath.startsWith('/'))
        encodedPath.prepend('/');
    url.setPath(QString::fromLatin1(encodedPath), QUrl::TolerantMode);
    if (!query.isEmpty()) {
        QByteArray encodedQuery;
        for (const auto &item : query) {
            if (!encodedQuery.isEmpty())
                encodedQuery += '&';
            encodedQuery += QUrl::toPercentEncoding(item.first) + '='
                            + QUrl::toPercentEncoding(item.second);
        }
        url.setQuery(QString::fromLatin1(encodedQuery), QUrl::TolerantMode);
    }
    return url;
}

namespace {

// What is read from the socket in one go; the socket buffers no more than this either.
constexpr qint64 kReadChunk = 64 * 1024;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The parts of an address that decide where a request goes; a redirect must keep them.
QString origin(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + u':'
           + QString::number(url.port(80));
}

// One GET from its start to its result, over a socket of its own on the UI thread. The result
// is handed over once, by `done`, after which the run touches nothing of itself (the receiver
// may delete it).
class HttpGetRun : public QObject
{
public:
    HttpGetRun(const QUrl &url, int timeoutSeconds, QObject *parent)
        : QObject(parent), pUrl(url), pTimeoutSeconds(timeoutSeconds)
    {
        pResult.host = url.host();
    }

    ~HttpGetRun() override
    {
        pDone = nullptr;
        pProgress = nullptr;
        dropSocket();
    }

    std::function<void(const HttpResult &)> pDone;
    HttpProgress pProgress;

    void start()
    {
        if (!pUrl.isValid() || pUrl.host().isEmpty() || pUrl.scheme() != QLatin1String("http")) {
            fail(HttpResult::Outcome::NetworkError,
                 QStringLiteral("invalid address: ") + pUrl.toDisplayString());
            return;
        }
        pTimer.setSingleShot(true);
        connect(&pTimer, &QTimer::timeout, this, [this] {
            fail(HttpResult::Outcome::Timeout,
                 QStringLiteral("no complete answer within %1 seconds").arg(pTimeoutSeconds));
        });
        pTimer.start(int(qMin<qint64>(scaledMs(qint64(pTimeoutSeconds) * 1000), INT_MAX)));
        ask(pUrl);
    }

private:
    enum class Stage { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };

    void ask(const QUrl &url)
    {
        dropSocket();
        pUrl = url;
        pAsked.insert(url.toString(QUrl::FullyEncoded | QUrl::RemoveFragment));
        pStage = Stage::StatusLine;
        pPending.clear();
        pPos = 0;
        pHeadBytes = 0;
        pStatus = 0;
        pReason.clear();
        pLocation.clear();
        pContentLength = -1;
        pChunked = false;
        pChunkLeft = 0;
        pBody.clear();
        pAnswered = false;

        pSocket = new QTcpSocket(this);
        // The central sits on the local network: never go through a proxy.
        pSocket->setProxy(QNetworkProxy::NoProxy);
        // What the socket holds unread stays small whatever the server sends.
        pSocket->setReadBufferSize(kReadChunk);
        connect(pSocket, &QTcpSocket::connected, this, [this] { sendRequest(); });
        connect(pSocket, &QTcpSocket::readyRead, this, [this] { readAvailable(); });
        connect(pSocket, &QTcpSocket::disconnected, this, [this] { closedByServer(); });
        connect(pSocket, &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) { socketError(error); });
        pSocket->connectToHost(url.host(), quint16(url.port(80)));
    }

    void sendRequest()
    {
        if (!pSocket)
            return;
        QByteArray target = pUrl.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (pUrl.hasQuery())
            target += '?' + pUrl.query(QUrl::FullyEncoded).toLatin1();
        QString host = pUrl.host(QUrl::FullyEncoded);
        if (host.contains(u':'))
            host = u'[' + host + u']';
        if (pUrl.port(80) != 80)
            host += u':' + QString::number(pUrl.port());
        pSocket->write("GET " + target + " HTTP/1.1\r\nHost: " + host.toLatin1()
                       + "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
    }

    // Closes the connection now: nothing more is read or written on it.
    void dropSocket()
    {
        if (!pSocket)
            return;
        QTcpSocket *socket = pSocket;
        pSocket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    void readAvailable()
    {
        while (pSocket && !pFinished && pSocket->bytesAvailable() > 0) {
            const QByteArray bytes = pSocket->read(kReadChunk);
            if (bytes.isEmpty())
                break;
            pAnswered = true;
            // What was taken goes once per read, not once per line.
            pPending.remove(0, pPos);
            pPos = 0;
            pPending += bytes;
            if (!parse())
                return;
        }
    }

    // One line of the head from the pending bytes, without its line end; false when it is not
    // complete yet (or too long: the run then fails).
    bool takeLine(QByteArray *line, bool countsForHead)
    {
        const qsizetype end = pPending.indexOf('\n', pPos);
        if ((end < 0 ? pPending.size() : end) - pPos > kMaxHttpHeadLine) {
            fail(HttpResult::Outcome::BadAnswer,
                 QStringLiteral("answer line longer than %1 bytes").arg(kMaxHttpHeadLine));
            return false;
        }
        const qsizetype length = (end < 0 ? pPending.size() : end + 1) - pPos;
        if (countsForHead && pHeadBytes + length > kMaxHttpHead) {
            fail(HttpResult::Outcome::BadAnswer,
                 QStringLiteral("answer head larger than %1 bytes").arg(kMaxHttpHead));
            return false;
        }
        if (end < 0)
            return false;
        *line = pPending.mid(pPos, end - pPos);
        if (line->endsWith('\r'))
            line->chop(1);
        pPos = end + 1;
        if (countsForHead)
            pHeadBytes += length;
        return true;
    }

    // Works through the pending bytes; false once the run is over or has moved on.
    bool parse()
    {
        for (;;) {
            if (pFinished || !pSocket)
                return false;
            QByteArray line;
            switch (pStage) {
            case Stage::StatusLine:
                if (!takeLine(&line, true))
                    return !pFinished;
                if (!takeStatusLine(line))
                    return false;
                break;
            case Stage::Headers:
                if (!takeLine(&line, true))
                    return !pFinished;
                if (line.isEmpty()) {
                    if (!headDone())
                        return false;
                } else if (!takeHeader(line)) {
                    return false;
                }
                break;
            case Stage::Body:
                if (pPos >= pPending.size())
                    return true;
                if (pContentLength >= 0) {
                    const qint64 n =
                        qMin<qint64>(pPending.size() - pPos, pContentLength - pBody.size());
                    pBody.append(QByteArrayView(pPending).sliced(pPos, n));
                    pPos = pPending.size(); // bytes past the announced length belong to nothing
                    reportProgress();
                    if (pBody.size() >= pContentLength) {
                        succeed();
                        return false;
                    }
                } else {
                    if (!addBody(QByteArrayView(pPending).sliced(pPos)))
                        return false;
                    pPos = pPending.size();
                }
                break;
            case Stage::ChunkSize: {
                if (!takeLine(&line, false))
                    return !pFinished;
                const qsizetype semicolon = line.indexOf(';');
                const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
                bool ok = !digits.isEmpty() && digits.size() <= 16;
                const qint64 size = ok ? digits.toLongLong(&ok, 16) : -1;
                if (!ok || size < 0) {
                    fail(HttpResult::Outcome::BadAnswer, QStringLiteral("bad chunk size line"));
                    return false;
                }
                if (size == 0) {
                    pStage = Stage::Trailers;
                } else if (pBody.size() + size > kMaxHttpBody) {
                    tooLarge();
                    return false;
                } else {
                    pChunkLeft = size;
                    pStage = Stage::ChunkData;
                }
                break;
            }
            case Stage::ChunkData: {
                if (pPos >= pPending.size())
                    return true;
                const qint64 n = qMin<qint64>(pPending.size() - pPos, pChunkLeft);
                if (!addBody(QByteArrayView(pPending).sliced(pPos, n)))
                    return false;
                pPos += n;
                pChunkLeft -= n;
                if (pChunkLeft == 0)
                    pStage = Stage::ChunkEnd;
                break;
            }
            case Stage::ChunkEnd:
                if (!takeLine(&line, false))
                    return !pFinished;
                if (!line.isEmpty()) {
                    fail(HttpResult::Outcome::BadAnswer, QStringLiteral("chunk not ended by a line end"));
                    return false;
                }
                pStage = Stage::ChunkSize;
                break;
            case Stage::Trailers:
                if (!takeLine(&line, true))
                    return !pFinished;
                if (line.isEmpty()) {
                    succeed();
                    return false;
                }
                break;
            }
        }
    }

    bool takeStatusLine(const QByteArray &line)
    {
        // "HTTP/1.1 200 OK": the version, a blank, three digits, then the reason (optional).
        const bool shaped = line.startsWith("HTTP/1.") && line.size() >= 12 && line.at(8) == ' '
                            && (line.size() == 12 || line.at(12) == ' ');
        bool ok = false;
        const int status = shaped ? line.mid(9, 3).toInt(&ok) : 0;
        if (!ok || status < 100 || status > 999) {
            fail(HttpResult::Outcome::BadAnswer, QStringLiteral("not an HTTP answer"));
            return false;
        }
        pStatus = status;
        pReason = QString::fromLatin1(line.mid(13)).trimmed();
        pLocation.clear();
        pContentLength = -1;
        pChunked = false;
        pStage = Stage::Headers;
        return true;
    }

    bool takeHeader(const QByteArray &line)
    {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return true; // not a header field; nothing here depends on it
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "location") {
            pLocation = value;
        } else if (name == "transfer-encoding") {
            if (value.toLower().contains("chunked"))
                pChunked = true;
        } else if (name == "content-length") {
            bool ok = !value.isEmpty() && value.size() <= 18;
            for (const char c : value)
                ok = ok && c >= '0' && c <= '9';
            const qint64 length = ok ? value.toLongLong(&ok) : -1;
            if (!ok || (pContentLength >= 0 && pContentLength != length)) {
                fail(HttpResult::Outcome::BadAnswer, QStringLiteral("bad Content-Length"));
                return false;
            }
            pContentLength = length;
        }
        return true;
    }

    bool headDone()
    {
        if (pStatus < 200) {
            // An interim answer ("100 Continue"): the real one follows. Its head counts too.
            pStage = Stage::StatusLine;
            return true;
        }
        if (isRedirect(pStatus) && !pLocation.isEmpty()) {
            redirect();
            return false;
        }
        if (pChunked) {
            pContentLength = -1;
            pStage = Stage::ChunkSize;
            return true;
        }
        if (pStatus == 204 || pStatus == 304 || pContentLength == 0) {
            succeed();
            return false;
        }
        if (pContentLength > kMaxHttpBody) {
            tooLarge();
            return false;
        }
        pStage = Stage::Body;
        reportProgress();
        return true;
    }

    void redirect()
    {
        const QUrl next = pUrl.resolved(QUrl::fromEncoded(pLocation, QUrl::TolerantMode));
        if (!next.isValid() || origin(next) != origin(pUrl)) {
            fail(HttpResult::Outcome::RedirectElsewhere,
                 QStringLiteral("redirect to another host not followed: ")
                     + next.toDisplayString(QUrl::RemoveUserInfo));
            return;
        }
        if (pAsked.contains(next.toString(QUrl::FullyEncoded | QUrl::RemoveFragment))) {
            fail(HttpResult::Outcome::RedirectLoop,
                 QStringLiteral("redirect loop at ") + next.toDisplayString(QUrl::RemoveUserInfo));
            return;
        }
        if (++pRedirects > kMaxHttpRedirects) {
            fail(HttpResult::Outcome::TooManyRedirects,
                 QStringLiteral("more than %1 redirects").arg(kMaxHttpRedirects));
            return;
        }
        ask(next);
    }

    bool addBody(QByteArrayView bytes)
    {
        if (pBody.size() + bytes.size() > kMaxHttpBody) {
            tooLarge();
            return false;
        }
        pBody.append(bytes);
        reportProgress();
        return true;
    }

    void reportProgress()
    {
        if (pProgress)
            pProgress(pBody.size(), pChunked ? -1 : pContentLength);
    }

    void tooLarge()
    {
        pBody.clear();
        fail(HttpResult::Outcome::TooLarge,
             QStringLiteral("answer larger than %1 bytes").arg(kMaxHttpBody));
    }

    void socketError(QAbstractSocket::SocketError error)
    {
        if (pFinished || !pSocket)
            return;
        const QString host = pUrl.host();
        switch (error) {
        case QAbstractSocket::RemoteHostClosedError:
            closedByServer();
            return;
        case QAbstractSocket::ConnectionRefusedError:
            fail(HttpResult::Outcome::Refused, QStringLiteral("connection refused by ") + host);
            return;
        case QAbstractSocket::HostNotFoundError:
            fail(HttpResult::Outcome::HostNotFound, QStringLiteral("host not found: ") + host);
            return;
        default:
            fail(HttpResult::Outcome::NetworkError, pSocket->errorString());
            return;
        }
    }

    void closedByServer()
    {
        if (pFinished || !pSocket)
            return;
        readAvailable(); // what came before the closing
        if (pFinished || !pSocket)
            return;
        // Without a length or chunks, the closing ends the body.
        if (pStage == Stage::Body && pContentLength < 0) {
            succeed();
            return;
        }
        if (pAnswered)
            fail(HttpResult::Outcome::ClosedEarly,
                 QStringLiteral("connection closed by %1 before the answer was complete").arg(pUrl.host()));
        else
            fail(HttpResult::Outcome::ClosedWithoutAnswer,
                 QStringLiteral("connection closed by %1 without an answer").arg(pUrl.host()));
    }

    void succeed()
    {
        HttpResult &result = pResult;
        result.status = pStatus;
        result.body = pBody;
        if (pStatus >= 200 && pStatus <= 299) {
            result.outcome = HttpResult::Outcome::Ok;
            result.errorText.clear();
        } else {
            result.outcome = HttpResult::Outcome::HttpStatus;
            result.errorText = QStringLiteral("HTTP %1").arg(pStatus)
                               + (pReason.isEmpty() ? QString() : QStringLiteral(" ") + pReason);
        }
        finish();
    }

    void fail(HttpResult::Outcome outcome, const QString &why)
    {
        if (pFinished)
            return;
        pResult.outcome = outcome;
        pResult.status = outcome == HttpResult::Outcome::TooLarge ? pStatus : 0;
        pResult.body.clear();
        pResult.errorText = why;
        finish();
    }

    void finish()
    {
        if (pFinished)
            return;
        pFinished = true;
        pTimer.stop();
        dropSocket();
        pPending.clear();
        pPos = 0;
        pBody.clear();
        // Handed over from the event loop, not from inside a socket signal: the receiver may
        // delete this run.
        QTimer::singleShot(0, this, [this] { deliver(); });
    }

    void deliver()
    {
        pProgress = nullptr;
        if (auto done = std::move(pDone)) {
            pDone = nullptr;
            const HttpResult handed = pResult;
            done(handed); // last: the receiver may delete this run
        }
    }

    QUrl pUrl;
    int pTimeoutSeconds;
    QPointer<QTcpSocket> pSocket;
    QTimer pTimer;
    QSet<QString> pAsked;
    int pRedirects = 0;

    Stage pStage = Stage::StatusLine;
    QByteArray pPending; // bytes read; those before pPos are taken
    qsizetype pPos = 0;
    qint64 pHeadBytes = 0;
    int pStatus = 0;
    QString pReason;
    QByteArray pLocation;
    qint64 pContentLength = -1;
    bool pChunked = false;
    qint64 pChunkLeft = 0;
    QByteArray pBody;
    bool pAnswered = false;

    HttpResult pResult;
    bool pFinished = false;
};

} // namespace

void httpGetAsync(const QUrl &url, int timeoutSeconds, QObject *context,
                  std::function<void(const HttpResult &)> done, HttpProgress progress)
{
    auto *run = new HttpGetRun(url, timeoutSeconds, context);
    run->pDone = [run, done = std::move(done)](const HttpResult &r) {
        run->deleteLater();
        if (done)
            done(r);
    };
    run->pProgress = std::move(progress);
    run->start(); // an address that cannot be asked is handed over later too
}

} // namespace platform
