#include "can/CANMaster13.h"
#include "can/CanSettings.h"
#include "can/ProtocolLog.h"
#include "can/ReplySinks.h"

#include <QSysInfo>

namespace {
// Like the application object, the routes live as long as the process: windows that are still
// there when the event loop has ended watch their lists (the setup window's ping list), and
// tearing those down after the QApplication is gone would reset views without an event
// dispatcher.
ReplyRoutes *gRoutes = nullptr;
}

ReplyRoutes &ReplyRoutes::get()
{
    if (!gRoutes)
        gRoutes = new ReplyRoutes();
    return *gRoutes;
}

void ReplyRoutes::resetForTests()
{
    // The new routes are in place while the old ones go, as their watchers may ask for them.
    ReplyRoutes *old = gRoutes;
    gRoutes = new ReplyRoutes();
    delete old;
}

SpecialsWindowSink *ReplyRoutes::SpecialsWindow() const
{
    if (!specialsWindow)
        return nullptr;
    QObject *window = specialsWindow();
    return window ? dynamic_cast<SpecialsWindowSink *>(window) : nullptr;
}

KeyboardSink *ReplyRoutes::FindSensorListWindow(qint64 deviceId)
{
    KeyboardSink *found = nullptr;
    int sensorLists = 0;
    keyboards.forEach([&](KeyboardSink *k) {
        if (!k->IsSensorList())
            return;
        ++sensorLists;
        if (!found && k->GetGeraeteKenner() == deviceId)
            found = k;
    });
    if (found)
        return found;
    // Every new identifier on the bus would open a window: keep their number bounded.
    if (sensorLists >= kMaxSensorLists || !createSensorListWindow)
        return nullptr;
    QObject *window = createSensorListWindow(deviceId);
    if (!window)
        return nullptr;
    keyboards.add(window);
    return dynamic_cast<KeyboardSink *>(window);
}

void ReplyRoutes::AddPingResult(qint64 uid, qint64 type)
{
    if (pingResults.AddPingResult(uid, type) && requestGeraetekenner)
        requestGeraetekenner(uid);
}

void ReplyRoutes::AddProtocolLine(const QString &line) const
{
    ProtocolLog *log = ProtocolLog::Installed();
    if (!log || !log->IsOn())
        return;
    if (protocolLog)
        protocolLog(line);
    else
        log->AddLine(line);
}

void ReplyRoutes::AddProtocolFrame(LoggedFrame kind, const QByteArray &bytes) const
{
    ProtocolLog *log = ProtocolLog::Installed();
    if (!log || !log->IsOn())
        return;
    if (protocolLog)
        protocolLog(LoggedFrameText(kind, bytes.constData(), bytes.size()));
    else
        log->AddFrame(kind, bytes.constData(), bytes.size());
}

bool ReplyRoutes::ProtocolLogOn()
{
    const ProtocolLog *log = ProtocolLog::Installed();
    return log && log->IsOn();
}

void ReplyRoutes::ResponseToDataAvailable(int status, const QByteArray &content, int kind,
                                          const QString &name) const
{
    if (responseToDataAvailable)
        responseToDataAvailable(status, content, kind, name);
}

bool ReplyRoutes::StreamRoom(const QString &name, qint64 bytes) const
{
    return !streamRoom || streamRoom(name, bytes);
}

void ReplyRoutes::ConfigStreamFailed(const QString &name, StreamFault fault) const
{
    if (configStreamFailed)
        configStreamFailed(name, fault);
}

void ReplyRoutes::ExpectStream(const QString &name)
{
    if (name.isEmpty())
        return;
    if (pExpectedStreams.size() >= kMaxExpectedStreams)
        pExpectedStreams.removeFirst();
    pExpectedStreams.append(name);
}

bool ReplyRoutes::TakeExpectedStream(const QString &name)
{
    for (qsizetype i = 0; i < pExpectedStreams.size(); ++i) {
        if (pExpectedStreams.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            pExpectedStreams.removeAt(i);
            return true;
        }
    }
    return false;
}

bool ReplyRoutes::StreamExpected(const QString &name) const
{
    for (const QString &expected : pExpectedStreams)
        if (expected.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ReplyRoutes::setNodeAnswerLink(NodeAnswerLinkKind kind, const NodeAnswerLink &link)
{
    pNodeLinks[int(kind)] = link;
}

void ReplyRoutes::clearNodeAnswerLink(NodeAnswerLinkKind kind)
{
    pNodeLinks[int(kind)] = NodeAnswerLink{};
}

const NodeAnswerLink *ReplyRoutes::activeNodeAnswerLink(const CanSettings &settings) const
{
    if (settings.gAppIsQuitting)
        return nullptr;
    const NodeAnswerLink *link = nullptr;
    if (settings.gDevice == 13 && settings.gEthernetProtocol == 1)
        link = &pNodeLinks[int(NodeAnswerLinkKind::Udp)];
    else if (settings.gDevice == 13 && settings.gEthernetProtocol == 0)
        link = &pNodeLinks[int(NodeAnswerLinkKind::Tcp)];
    else if (settings.gDevice == 9)
        // A port chosen from the list or opened by its stored name alone: the open port counts.
        link = &pNodeLinks[int(NodeAnswerLinkKind::Serial)];
    if (!link || !link->can || !link->send || !link->CheckPort || !link->CheckPort())
        return nullptr;
    return link;
}

void ReplyRoutes::CheckCS2ReplyToPing(const CanSettings &settings, quint16 asker) const
{
    if (const NodeAnswerLink *link = activeNodeAnswerLink(settings))
        link->send({link->can->ReplyToPing()}, NodeAnswerLink::Ping, asker);
}

void ReplyRoutes::CheckCS2ReplyToAbfrageStatusDatenKonfiguration(const CanSettings &settings,
                                                                 quint16 asker) const
{
    const NodeAnswerLink *link = activeNodeAnswerLink(settings);
    if (!link)
        return;
    // Build all five first: the host name and network card are read once for the answer.
    QList<QByteArray> frames;
    for (int packet = 0; packet <= 4; ++packet)
        frames.append(link->can->ReplyToAbfrageStatusDatenKonfiguration(0, packet));
    link->send(frames, NodeAnswerLink::Description, asker);
}
