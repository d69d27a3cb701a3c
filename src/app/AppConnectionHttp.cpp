// Fetching files from the central's web server: the address of the connected network link, and
// the GETs with their "not found" log lines, error reports and loco-picture retries.
#include "app/App.h"

#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "platform/Dialogs.h"
#include "platform/HttpGet.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kHttpTimeoutSeconds = 30;
const QString kIcons = QStringLiteral("/icons/");

void logNotFound(const QString &reply, const QString &path)
{
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("http: ") + reply + QStringLiteral(" - ")
                                       + path);
}

// A failed fetch, reported as asked: a message that says what failed, or a traffic-log line.
void reportError(const platform::HttpResult &result, const QString &path,
                 AppConnection::FetchReport report)
{
    App &app = App::get();
    if (report == AppConnection::FetchReport::LogLine) {
        ReplyRoutes::get().AddProtocolLine(QStringLiteral("http: ") + result.errorText
                                           + QStringLiteral(" - ") + path);
        return;
    }
    app.ErrorMsgBox(app.LanguageStringDownloadFailed(path) + QStringLiteral("\n")
                    + app.HttpProblemText(result));
}

// A body that stands for "nothing here": empty, or an HTML page where a picture was asked for.
bool useless(const QByteArray &reply)
{
    return reply.isEmpty() || reply.left(15).toLower() == "<!doctype html>";
}

} // namespace

QString AppConnection::HttpProblemText(const platform::HttpResult &result) const
{
    using Outcome = platform::HttpResult::Outcome;
    const App &app = App::get();
    const QString &host = result.host;
    switch (result.outcome) {
    case Outcome::Ok:
        return QString();
    case Outcome::HttpStatus:
        return app.LanguageStringServerAnswered(host, result.status);
    case Outcome::Timeout:
        return app.LanguageStringNoAnswerInTime(host);
    case Outcome::TooLarge:
        return app.LanguageStringAnswerTooLarge();
    case Outcome::Refused:
        return app.LanguageStringConnectionRefusedBy(host);
    case Outcome::HostNotFound:
        return app.LanguageStringHostNotFound(host);
    case Outcome::RedirectLoop:
        return app.LanguageStringRedirectLoop();
    case Outcome::RedirectElsewhere:
        return app.LanguageStringRedirectToOtherHost();
    case Outcome::TooManyRedirects:
        return app.LanguageStringTooManyRedirects();
    case Outcome::BadAnswer:
        return app.LanguageStringNotValidHttp(host);
    case Outcome::ClosedWithoutAnswer:
        return app.LanguageStringClosedWithoutAnswer(host);
    case Outcome::ClosedEarly:
        return app.LanguageStringClosedBeforeComplete(host);
    case Outcome::NetworkError:
        break;
    }
    // The system's own words follow, as they came.
    return app.LanguageStringConnectionFailed(host)
           + (result.errorText.isEmpty() ? QString() : QStringLiteral(" (") + result.errorText + u')');
}

QString AppConnection::GetEthernetRemoteAddr()
{
    App &app = App::get();
    if (app.gEthernetProtocol == 0 && app.gEthernetDevice) {
        EthernetCU *tcp = app.gEthernetDevice;
        return tcp->CheckPort() ? tcp->pAddress : QString();
    }
    if (app.gEthernetProtocol == 1) {
        // The receiving link counts only when there is no sending link at all.
        BroadcastCU *udp = app.gBroadcastOutDevice ? app.gBroadcastOutDevice : app.gBroadcastInDevice;
        if (!udp)
            return QString();
        return udp->CheckPort() ? udp->pAddress : QString();
    }
    return QString();
}

namespace {

// What one answer of the central's web server means for a fetch of `path`.
AppConnection::CentralFetch centralFetchOf(const platform::HttpResult &result, const QString &path,
                                           AppConnection::FetchReport report)
{
    AppConnection::CentralFetch fetch;
    if (result.ok()) {
        if (result.body.toLower() == "not found") {
            logNotFound(QString::fromUtf8(result.body), path);
            fetch.notFound = true;
            return fetch;
        }
        fetch.body = result.body;
        return fetch;
    }
    if (result.outcome == platform::HttpResult::Outcome::HttpStatus && result.status == 404) {
        logNotFound(QStringLiteral("not found"), path);
        fetch.notFound = true;
        return fetch;
    }
    reportError(result, path, report);
    fetch.failed = true;
    return fetch;
}

// A download the user started: it owns the request (deleting it closes the connection) and
// the note that shows its progress with a Cancel button.
class DownloadRun : public QObject
{
public:
    DownloadRun(const QString &path, QObject *context) : QObject(context), pPath(path) {}

    void showNote()
    {
        App &app = App::get();
        QPointer<DownloadRun> self(this);
        pNote = platform::dialogs().progress(app.LanguageStringDownloading(pPath),
                                             app.LanguageStringCancel(), [self] {
                                                 if (self)
                                                     self->cancel();
                                             });
    }

    void setProgress(qint64 received, qint64 total)
    {
        if (pNote)
            pNote->setProgress(received, total);
    }

    // Over: the note goes at once, the run with the event loop's next turn.
    void end()
    {
        pNote.reset();
        deleteLater();
    }

    void cancel()
    {
        ReplyRoutes::get().AddProtocolLine(QStringLiteral("http: cancelled - ") + pPath);
        end(); // the request goes with the run, and its answer is never handed over
    }

private:
    QString pPath;
    std::unique_ptr<platform::ProgressNote> pNote;
};

} // namespace

bool AppConnection::FetchFromCentralLater(const QString &path, int timeoutSeconds, QObject *context,
                                          std::function<void(const CentralFetch &)> done,
                                          FetchReport report,
                                          std::function<void(qint64, qint64)> progress)
{
    const QString address = GetEthernetRemoteAddr();
    if (address.isEmpty() || !context)
        return false;
    platform::httpGetAsync(platform::httpUrl(address, int(pCentralHttpPort), path), timeoutSeconds,
                           context,
                           [path, report, done = std::move(done)](const platform::HttpResult &result) {
                               const CentralFetch fetch = centralFetchOf(result, path, report);
                               if (done)
                                   done(fetch);
                           },
                           std::move(progress));
    return true;
}

bool AppConnection::GetFileFromURLCS2(const QString &path, QObject *context,
                                      std::function<void(const QByteArray &)> done)
{
    const QString address = GetEthernetRemoteAddr();
    if (address.isEmpty() || !context)
        return false;
    auto *run = new DownloadRun(path, context);
    pDownloads.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
    pDownloads.append(run);
    platform::httpGetAsync(
        platform::httpUrl(address, int(pCentralHttpPort), path), kHttpTimeoutSeconds, run,
        [run, path, done = std::move(done)](const platform::HttpResult &result) {
            // The note goes before anything is said about the outcome.
            run->end();
            const CentralFetch fetch = centralFetchOf(result, path, FetchReport::Message);
            // The user asked for it: a missing file is said, not only logged.
            if (fetch.notFound) {
                App &app = App::get();
                app.ErrorMsgBox(app.LanguageStringDownloadFailed(path) + QStringLiteral("\n")
                                + app.LanguageStringNoSuchFile());
            } else if (!fetch.failed && fetch.body.isEmpty()) {
                // An answer without a body is no file either; it would otherwise end in silence.
                App &app = App::get();
                app.ErrorMsgBox(app.LanguageStringDownloadFailed(path) + QStringLiteral("\n")
                                + app.LanguageStringContentNotIdentified());
            }
            if (done)
                done(fetch.body);
        },
        [run](qint64 received, qint64 total) { run->setProgress(received, total); });
    run->showNote();
    return true;
}

int AppConnection::DownloadsUnderWay() const
{
    int n = 0;
    for (const QPointer<QObject> &p : pDownloads)
        n += p ? 1 : 0;
    return n;
}

namespace {

// The requests of a loco-picture fetch, one after the other: the plain path (unless the first
// row of the icon-path list is there and not ticked), then, while nothing usable came, the
// picture below "/app/assets/lok/" in each further ticked folder.
class Cs3FileSearch
{
public:
    Cs3FileSearch(const QString &address, int port, const QString &path,
                  const QList<AppConnection::IconPathRow> &rows)
        : pAddress(address), pPort(port), pPath(path), pRows(rows),
          pIconPath(path.count(kIcons) == 1), pRetryPath(path)
    {
        const qsizetype at = path.indexOf(kIcons);
        if (at >= 0) {
            QString rest = path.mid(at + kIcons.size());
            const qsizetype second = rest.indexOf(kIcons);
            if (second >= 0)
                rest.truncate(second);
            pRetryPath = path.left(at) + QStringLiteral("/app/assets/lok/") + rest;
        }
    }

    // The next URL to ask; false when the search is over.
    bool next(QUrl *url)
    {
        if (pOver)
            return false;
        if (pRow < 0) {
            pRow = 0;
            if (pRows.isEmpty() || pRows.first().use) {
                *url = platform::httpUrl(pAddress, pPort, pPath);
                return true;
            }
        }
        if (!pReply.isEmpty() || pRows.isEmpty()) {
            pOver = true;
            return false;
        }
        while (++pRow < pRows.size()) {
            if (pRows.at(pRow).use) {
                *url = platform::httpUrl(pAddress, pPort, pRetryPath,
                                         {{QStringLiteral("path"), pRows.at(pRow).path}});
                return true;
            }
        }
        pOver = true;
        return false;
    }

    // The answer to the last URL; false when it ends the whole fetch with an error (reported).
    bool take(const platform::HttpResult &result)
    {
        QByteArray answer;
        if (result.ok()) {
            answer = result.body;
        } else if (result.outcome == platform::HttpResult::Outcome::HttpStatus && result.status == 404) {
            // A plain "not found" stays an answer (it ends the search); an error page counts as
            // nothing found, so the next folder is tried.
            if (result.body.toLower() == "not found")
                answer = result.body;
        } else {
            // A picture the central does not give changes nothing in the window: a log line,
            // never a box (one per window filled would bury Stop and Go).
            reportError(result, pRow == 0 ? pPath : pRetryPath, AppConnection::FetchReport::LogLine);
            pOver = true;
            pFailed = true;
            return false;
        }
        if (pRow == 0) {
            pReply = pIconPath && useless(answer) ? QByteArray() : answer;
        } else if (!useless(answer) || !pIconPath) {
            pReply = answer;
            pOver = true;
        }
        return true;
    }

    // The body found; empty when nothing was (logged as not found) or the fetch failed.
    QByteArray finish() const
    {
        if (pFailed)
            return QByteArray();
        if (pReply.isEmpty() || pReply.toLower() == "not found") {
            logNotFound(QStringLiteral("not found"), pPath);
            return QByteArray();
        }
        return pReply;
    }

private:
    QString pAddress;
    int pPort;
    QString pPath;
    QList<AppConnection::IconPathRow> pRows;
    bool pIconPath;
    QString pRetryPath;
    qsizetype pRow = -1; // -1 before the first request, 0 the plain path, then the row asked
    QByteArray pReply;
    bool pOver = false;
    bool pFailed = false;
};

// Runs a search request by request without waiting; a child of the caller's context.
class Cs3FetchRun : public QObject
{
public:
    Cs3FetchRun(const Cs3FileSearch &search, QObject *context,
                std::function<void(const QByteArray &)> done)
        : QObject(context), pSearch(search), pDone(std::move(done))
    {
    }

    void endEmpty() { end(QByteArray()); }

    void step()
    {
        QUrl url;
        if (!pSearch.next(&url)) {
            end(pSearch.finish());
            return;
        }
        platform::httpGetAsync(url, kHttpTimeoutSeconds, this, [this](const platform::HttpResult &r) {
            if (pSearch.take(r))
                step();
            else
                end(QByteArray());
        });
    }

private:
    void end(const QByteArray &body)
    {
        deleteLater();
        if (auto done = std::move(pDone)) {
            pDone = nullptr;
            done(body);
        }
    }

    Cs3FileSearch pSearch;
    std::function<void(const QByteArray &)> pDone;
};

} // namespace

void AppConnection::GetFileFromURLCS3(const QString &path, QObject *context,
                                      std::function<void(const QByteArray &)> done)
{
    const QString address = GetEthernetRemoteAddr();
    auto *run = new Cs3FetchRun(Cs3FileSearch(address, int(pCentralHttpPort), path,
                                              iconPathRows ? iconPathRows() : QList<IconPathRow>()),
                                context, std::move(done));
    if (address.isEmpty()) {
        // No central: nothing is asked, and the caller hears so later, as with any answer.
        QTimer::singleShot(0, run, [run] { run->endEmpty(); });
        return;
    }
    run->step();
}
