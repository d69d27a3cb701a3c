#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The program's one HTTP client: a GET that waits for the whole answer in a nested event loop
// (windows keep painting; user input waits), bounded in time and size. Callers re-check their
// windows afterwards: other events ran meanwhile.
namespace platform {

// Largest body accepted; a bigger answer is an error, never a truncated document.
constexpr qint64 kMaxHttpBody = 16 * 1024 * 1024;

struct HttpResult
{
    enum class Outcome {
        Ok,           // a 2xx answer arrived whole
        HttpStatus,   // the server answered with another status (body kept for the log)
        Timeout,      // no complete answer within the time-out
        TooLarge,     // the body is larger than kMaxHttpBody
        NetworkError, // no answer at all (refused, unreachable, bad address)
    };
    Outcome outcome = Outcome::NetworkError;
    int status = 0;      // the HTTP status code; 0 when no answer came
    QByteArray body;     // the body of a 2xx answer, or of an error page (up to the limit)
    QString errorText;   // what went wrong, for the error report; empty when Ok

    bool ok() const { return outcome == Outcome::Ok; }
};

// "http://" + host (+ ":" + port when port > 0) + path (+ "?" + query). Every part of the path
// between "/" and every query name and value are percent-encoded, so blanks, "&", "?", "#" and
// "%" in names cannot change what is requested. An invalid host gives an invalid URL.
QUrl httpUrl(const QString &host, int port, const QString &path,
             const QList<QPair<QString, QString>> &query = {});

// GETs the URL. The time-out counts from the start to the complete answer and follows the time
// scale (platform::scaledMs). Redirects are followed only to the same host and port.
HttpResult httpGet(const QUrl &url, int timeoutSeconds);

// The same GET without waiting: returns at once, and `done` runs once with the result later, on
// the UI thread, while the program goes on normally. The request belongs to `context`: when that
// object goes first, the request is aborted and `done` never runs.
void httpGetAsync(const QUrl &url, int timeoutSeconds, QObject *context,
                  std::function<void(const HttpResult &)> done);

} // namespace platform
