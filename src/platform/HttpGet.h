#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The program's one HTTP client: a GET that never waits. It runs on the UI thread beside
// everything else (clicks, frames, Stop), bounded in time and in what it keeps: the answer's
// head, each of its lines and its body have limits, and a time-out or a cancel closes the
// connection at once.
namespace platform {

// Largest body accepted; a bigger answer is an error, never a truncated document.
constexpr qint64 kMaxHttpBody = 16 * 1024 * 1024;
// Longest line of an answer's head (status line, header line, chunk size line).
constexpr qint64 kMaxHttpHeadLine = 8 * 1024;
// Largest head of an answer (status line and header lines together, interim answers included).
constexpr qint64 kMaxHttpHead = 64 * 1024;
// Redirects followed within one request, all to the same host and port.
constexpr int kMaxHttpRedirects = 5;

struct HttpResult
{
    enum class Outcome {
        Ok,                // a 2xx answer arrived whole
        HttpStatus,        // the server answered with another status (body kept for the log)
        Timeout,           // no complete answer within the time-out
        TooLarge,          // the body is larger than kMaxHttpBody
        Refused,           // the host refused the connection
        HostNotFound,      // the host name is not known
        RedirectLoop,      // a redirect led back to an address already asked
        RedirectElsewhere, // a redirect to another host, port or scheme (not followed)
        TooManyRedirects,  // more than kMaxHttpRedirects redirects
        BadAnswer,         // not HTTP, a head or a line past its limit, broken framing
        ClosedWithoutAnswer, // the server closed the connection before answering
        ClosedEarly,       // the server closed the connection before the whole answer came
        NetworkError,      // no answer or a lost connection (unreachable, bad address)
    };
    Outcome outcome = Outcome::NetworkError;
    int status = 0;      // the HTTP status code; 0 when no answer came
    QByteArray body;     // the body of a 2xx answer, or of an error page (up to the limit)
    QString host;        // the host asked (for the messages)
    QString errorText;   // what went wrong, in English, for the traffic log; empty when Ok

    bool ok() const { return outcome == Outcome::Ok; }
};

// "http://" + host (+ ":" + port when port > 0) + path (+ "?" + query). Every part of the path
// between "/" and every query name and value are percent-encoded, so blanks, "&", "?", "#" and
// "%" in names cannot change what is requested. An invalid host gives an invalid URL.
QUrl httpUrl(const QString &host, int port, const QString &path,
             const QList<QPair<QString, QString>> &query = {});

// How far an answer is: body bytes received, and the whole length (-1 when the answer does not
// say).
using HttpProgress = std::function<void(qint64 received, qint64 total)>;

// GETs the URL without waiting: returns at once, and `done` runs once with the result later,
// on the UI thread, while the program goes on normally. The time-out counts from the start to
// the complete answer and follows the time scale (platform::scaledMs). Redirects are followed
// only to the same host and port. The request belongs to `context`: when that object goes
// first, the connection is closed and `done` never runs (this is how a request is cancelled).
// `progress`, when given, runs as body bytes arrive.
void httpGetAsync(const QUrl &url, int timeoutSeconds, QObject *context,
                  std::function<void(const HttpResult &)> done, HttpProgress progress = {});

} // namespace platform
