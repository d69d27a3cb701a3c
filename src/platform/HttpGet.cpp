#include "platform/HttpGet.h"

#include "platform/Ticks.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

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

// What a reply may hold unread before the socket is no longer read.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// One GET from its start to its result. The result is handed over once, by `done`, after which
// the run touches nothing of itself (the receiver may delete it).
class HttpGetRun : public QObject
{
public:
    HttpGetRun(const QUrl &url, int timeoutSeconds, QObject *parent)
        : QObject(parent), pUrl(url), pTimeoutSeconds(timeoutSeconds)
    {
        // The central sits on the local network: never go through a proxy.
        pManager.setProxy(QNetworkProxy::NoProxy);
    }

    ~HttpGetRun() override
    {
        pDone = nullptr;
        if (pReply) {
            pReply->disconnect(this);
            pReply->abort();
        }
    }

    std::function<void(const HttpResult &)> pDone;

    // False when the URL cannot be asked; the result is then ready at once (result()).
    bool start()
    {
        if (!pUrl.isValid() || pUrl.host().isEmpty()) {
            pResult.errorText = QStringLiteral("invalid address: ") + pUrl.toDisplayString();
            pFinished = true;
            QTimer::singleShot(0, this, [this] { deliver(); });
            return false;
        }
        QNetworkRequest request(pUrl);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        pReply = pManager.get(request);
        // Memory stays bounded whatever the framing of the body (a length, chunks, or up to
        // the closing): the reply buffers at most this much, and every byte past the limit
        // ends the transfer at once.
        pReply->setReadBufferSize(kReadBufferBytes);
        connect(pReply, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = pReply ? pReply->header(QNetworkRequest::ContentLengthHeader)
                                           : QVariant();
            if (length.isValid() && length.toLongLong() > kMaxHttpBody)
                refuseAsTooLarge();
        });
        connect(pReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > kMaxHttpBody)
                refuseAsTooLarge();
        });
        connect(pReply, &QNetworkReply::readyRead, this, [this] { readAvailable(); });
        connect(pReply, &QNetworkReply::finished, this, [this] { finish(); });
        pTimer.setSingleShot(true);
        connect(&pTimer, &QTimer::timeout, this, [this] {
            pTimedOut = true;
            const QPointer<HttpGetRun> self(this);
            if (pReply)
                pReply->abort(); // reports finished, which may end this run
            if (self)
                finish();
        });
        pTimer.start(scaledMs(qint64(pTimeoutSeconds) * 1000));
        return true;
    }

    const HttpResult &result() const { return pResult; }

private:
    void refuseAsTooLarge()
    {
        if (pTooLarge || !pReply)
            return;
        pTooLarge = true;
        pBody.clear();
        pReply->abort(); // reports finished, which ends this run
    }

    void readAvailable()
    {
        if (!pReply || pTooLarge)
            return;
        const qint64 room = kMaxHttpBody - pBody.size();
        if (pReply->bytesAvailable() > room) {
            refuseAsTooLarge();
            return;
        }
        pBody += pReply->readAll();
    }

    void finish()
    {
        if (pFinished)
            return;
        pFinished = true;
        pTimer.stop();
        if (!pTimedOut)
            readAvailable(); // an aborted reply has nothing more to read
        HttpResult &result = pResult;
        const QVariant status = pReply ? pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute)
                                       : QVariant();
        result.status = status.isValid() ? status.toInt() : 0;
        if (pTooLarge) {
            result.outcome = HttpResult::Outcome::TooLarge;
            result.errorText = QStringLiteral("answer larger than %1 bytes").arg(kMaxHttpBody);
        } else if (pTimedOut) {
            result.outcome = HttpResult::Outcome::Timeout;
            result.errorText =
                QStringLiteral("no complete answer within %1 seconds").arg(pTimeoutSeconds);
        } else if (result.status >= 200 && result.status <= 299
                   && pReply->error() == QNetworkReply::NoError) {
            result.outcome = HttpResult::Outcome::Ok;
            result.body = pBody;
        } else if (result.status != 0) {
            result.outcome = HttpResult::Outcome::HttpStatus;
            result.body = pBody;
            const QString reason =
                pReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            result.errorText = QStringLiteral("HTTP %1").arg(result.status)
                               + (reason.isEmpty() ? QString() : QStringLiteral(" ") + reason);
        } else {
            result.outcome = HttpResult::Outcome::NetworkError;
            result.errorText = pReply ? pReply->errorString() : QStringLiteral("no answer");
        }
        if (pReply) {
            pReply->disconnect(this);
            pReply->deleteLater();
            pReply = nullptr;
        }
        // Handed over from the event loop, not from inside the reply's own signal: the receiver
        // may delete this run, and the reply with it.
        QTimer::singleShot(0, this, [this] { deliver(); });
    }

    void deliver()
    {
        if (auto done = std::move(pDone)) {
            pDone = nullptr;
            const HttpResult handed = pResult;
            done(handed); // last: the receiver may delete this run
        }
    }

    QUrl pUrl;
    int pTimeoutSeconds;
    QNetworkAccessManager pManager;
    QPointer<QNetworkReply> pReply;
    QTimer pTimer;
    QByteArray pBody;
    HttpResult pResult;
    bool pTimedOut = false;
    bool pTooLarge = false;
    bool pFinished = false;
};

} // namespace

HttpResult httpGet(const QUrl &url, int timeoutSeconds)
{
    HttpGetRun run(url, timeoutSeconds, nullptr);
    QEventLoop loop;
    bool over = false;
    HttpResult result;
    run.pDone = [&](const HttpResult &r) {
        result = r;
        over = true;
        loop.quit();
    };
    if (!run.start())
        return run.result();
    if (!over)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

void httpGetAsync(const QUrl &url, int timeoutSeconds, QObject *context,
                  std::function<void(const HttpResult &)> done)
{
    auto *run = new HttpGetRun(url, timeoutSeconds, context);
    run->pDone = [run, done = std::move(done)](const HttpResult &r) {
        run->deleteLater();
        if (done)
            done(r);
    };
    run->start(); // an address that cannot be asked is handed over later too
}

} // namespace platform
