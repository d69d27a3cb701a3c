// Fetching files from the central's web server: the address of the connected network link, and
// the GETs with their "not found" log lines, error reports and loco-picture retries.
#include "app/App.h"
#include "app/AppException.h"

#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "platform/HttpGet.h"

namespace {

constexpr int kHttpTimeoutSeconds = 30;
const QString kIcons = QStringLiteral("/icons/");

void logNotFound(const QString &reply, const QString &path)
{
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("http: ") + reply + QStringLiteral(" - ")
                                       + path);
}

void reportError(const platform::HttpResult &result, const QString &path, const QString &place)
{
    const AppException error(AppException::Kind::Runtime, result.errorText + QStringLiteral(" - ") + path,
                             result.status);
    App::get().HandleException(std::make_exception_ptr(error), place);
}

// A body that stands for "nothing here": empty, or an HTML page where a picture was asked for.
bool useless(const QByteArray &reply)
{
    return reply.isEmpty() || reply.left(15).toLower() == "<!doctype html>";
}

} // namespace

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

AppConnection::CentralFetch AppConnection::FetchFromCentral(const QString &path)
{
    CentralFetch fetch;
    const QString address = GetEthernetRemoteAddr();
    if (address.isEmpty())
        return fetch;
    const platform::HttpResult result =
        platform::httpGet(platform::httpUrl(address, int(pCentralHttpPort), path), kHttpTimeoutSeconds);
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
    reportError(result, path, QStringLiteral("GetFileFromURLCS2"));
    fetch.failed = true;
    return fetch;
}

QByteArray AppConnection::GetFileFromURLCS2(const QString &path) { return FetchFromCentral(path).body; }

QByteArray AppConnection::GetFileFromURLCS3(const QString &path)
{
    const QString address = GetEthernetRemoteAddr();
    if (address.isEmpty())
        return QByteArray();
    const QList<IconPathRow> rows = iconPathRows ? iconPathRows() : QList<IconPathRow>();
    const bool iconPath = path.count(kIcons) == 1;
    const QString place = QStringLiteral("GetFileFromURLCS3");

    // One request; false when it failed (reported) and the whole fetch ends.
    const auto request = [&](const QString &requestPath, const QList<QPair<QString, QString>> &query,
                             QByteArray *reply) {
        const platform::HttpResult result = platform::httpGet(
            platform::httpUrl(address, int(pCentralHttpPort), requestPath, query), kHttpTimeoutSeconds);
        if (result.ok()) {
            *reply = result.body;
            return true;
        }
        if (result.outcome == platform::HttpResult::Outcome::HttpStatus && result.status == 404) {
            // A plain "not found" stays an answer (it ends the search); an error page counts as
            // nothing found, so the next folder is tried.
            *reply = result.body.toLower() == "not found" ? result.body : QByteArray();
            return true;
        }
        reportError(result, requestPath, place);
        return false;
    };

    QByteArray reply;
    if (rows.isEmpty() || rows.first().use) {
        if (!request(path, {}, &reply))
            return QByteArray();
        if (iconPath && useless(reply))
            reply.clear();
    }
    if (reply.isEmpty() && !rows.isEmpty()) {
        // The picture's path below "/app/assets/lok/", searched in each ticked folder.
        const qsizetype at = path.indexOf(kIcons);
        QString retryPath = path;
        if (at >= 0) {
            QString rest = path.mid(at + kIcons.size());
            const qsizetype second = rest.indexOf(kIcons);
            if (second >= 0)
                rest.truncate(second);
            retryPath = path.left(at) + QStringLiteral("/app/assets/lok/") + rest;
        }
        const qsizetype count = rows.size();
        for (qsizetype i = 1; i < count; ++i) {
            if (!rows.at(i).use)
                continue;
            QByteArray answer;
            if (!request(retryPath, {{QStringLiteral("path"), rows.at(i).path}}, &answer))
                return QByteArray();
            if (!useless(answer)) {
                reply = answer;
                break;
            }
            if (!iconPath) {
                reply = answer;
                break;
            }
        }
    }
    if (reply.isEmpty() || reply.toLower() == "not found") {
        logNotFound(QStringLiteral("not found"), path);
        return QByteArray();
    }
    return reply;
}
