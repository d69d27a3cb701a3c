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

HttpResult httpGet(const QUrl &url, int timeoutSeconds)
{
    HttpResult result;
    if (!url.isValid() || url.host().isEmpty()) {
        result.errorText = QStringLiteral("invalid address: ") + url.toDisplayString();
        return result;
    }

    QNetworkAccessManager manager;
    // The central sits on the local network: never go through a proxy.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QPointer<QNetworkReply> reply = manager.get(request);

    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray body;

    const auto readAvailable = [&] {
        if (!reply || tooLarge)
            return;
        const qint64 room = kMaxHttpBody - body.size();
        if (reply->bytesAvailable() > room) {
            tooLarge = true;
            reply->abort();
            return;
        }
        body += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply ? reply->header(QNetworkRequest::ContentLengthHeader)
                                      : QVariant();
        if (length.isValid() && length.toLongLong() > kMaxHttpBody) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, readAvailable);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        if (reply)
            reply->abort();
        loop.quit();
    });
    timer.start(scaledMs(qint64(timeoutSeconds) * 1000));

    if (reply && !reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    readAvailable();

    const QVariant status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute)
                                  : QVariant();
    result.status = status.isValid() ? status.toInt() : 0;
    if (tooLarge) {
        result.outcome = HttpResult::Outcome::TooLarge;
        result.errorText = QStringLiteral("answer larger than %1 bytes").arg(kMaxHttpBody);
    } else if (timedOut) {
        result.outcome = HttpResult::Outcome::Timeout;
        result.errorText = QStringLiteral("no complete answer within %1 seconds").arg(timeoutSeconds);
    } else if (result.status >= 200 && result.status <= 299
               && reply->error() == QNetworkReply::NoError) {
        result.outcome = HttpResult::Outcome::Ok;
        result.body = body;
    } else if (result.status != 0) {
        result.outcome = HttpResult::Outcome::HttpStatus;
        result.body = body;
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.errorText = QStringLiteral("HTTP %1").arg(result.status)
                           + (reason.isEmpty() ? QString() : QStringLiteral(" ") + reason);
    } else {
        result.outcome = HttpResult::Outcome::NetworkError;
        result.errorText = reply ? reply->errorString() : QStringLiteral("no answer");
    }
    if (reply)
        reply->deleteLater();
    return result;
}

} // namespace platform
