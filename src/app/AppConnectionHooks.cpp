// What the reply parser reaches of the application: the router of arrived content, the
// identifier query for newly listed devices, and the host name. (Log lines reach the
// application's traffic log by themselves.)
#include "app/App.h"
#include "app/ShellHooks.h"

#include "can/ReplySinks.h"

void AppConnection::InstallReplyHooks()
{
    ReplyRoutes &routes = ReplyRoutes::get();
    if (!routes.responseToDataAvailable)
        routes.responseToDataAvailable = [](int status, const QByteArray &content, int kind,
                                            const QString &name) {
            ShellHooks::get().StreamArrived(status, content, kind, name);
        };
    if (!routes.streamRoom)
        routes.streamRoom = [](const QString &name, qint64 bytes) {
            return ShellHooks::get().StreamAnnounced(name, bytes);
        };
    if (!routes.configStreamFailed)
        routes.configStreamFailed = [](const QString &name, ReplyRoutes::StreamFault fault) {
            ShellHooks::get().StreamFailed(name, int(fault));
        };
    if (!routes.requestGeraetekenner)
        routes.requestGeraetekenner = [](qint64 uid) { App::get().CheckCS2RequestGeraetekenner(uid); };
    if (!routes.computerName)
        routes.computerName = [] { return App::get().GetComputerName(); };
}
