#include "can/CANMaster13.h"
#include "can/CanSettings.h"
#include "can/ProtocolLog.h"
#include "can/ReplySinks.h"

#include "platform/Ticks.h"

#include <QMetaObject>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>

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

// What is reported for a device whose sensor list waits for its turn: the states in the order
// they came, bounded. Only a contact's last state is shown, so when the bound is reached the
// earlier states of contacts reported again go first, and then the oldest.
class ReplyRoutes::WaitingSensorList : public KeyboardSink
{
public:
    explicit WaitingSensorList(qint64 deviceId) : pDeviceId(deviceId) {}

    void SetWeichenstellungOfButtonsRed(qint64 number) override { keep(number, Red); }
    void SetWeichenstellungOfButtonsGreen(qint64 number) override { keep(number, Green); }
    void SetWeichenstellungOfButtonsYellow(qint64 number) override { keep(number, Yellow); }
    void SetWeichenstellungOfButtonsBlue(qint64 number) override { keep(number, Blue); }
    void SetWeichenstellungOfButtonsInvalid(qint64 number) override { keep(number, Invalid); }
    qint64 GetZazuD88UIDInteger() const override { return 0; }
    void SetGeraeteKenner(qint64) override {}
    bool IsSensorList() const override { return true; }
    qint64 GetGeraeteKenner() const override { return pDeviceId; }

    qint64 deviceId() const { return pDeviceId; }
    // Hands the kept states to the device's list, in order.
    void handTo(KeyboardSink *list) const
    {
        for (const Report &r : pReports) {
            switch (r.state) {
            case Red: list->SetWeichenstellungOfButtonsRed(r.number); break;
            case Green: list->SetWeichenstellungOfButtonsGreen(r.number); break;
            case Yellow: list->SetWeichenstellungOfButtonsYellow(r.number); break;
            case Blue: list->SetWeichenstellungOfButtonsBlue(r.number); break;
            default: list->SetWeichenstellungOfButtonsInvalid(r.number); break;
            }
        }
    }

private:
    enum State : qint8 { Invalid, Green, Red, Yellow, Blue };
    struct Report
    {
        qint64 number;
        State state;
    };
    void keep(qint64 number, State state)
    {
        // Folding again only after a quarter of the bound came since: a device reporting ever
        // new contacts costs no more a report than one that repeats them.
        constexpr qsizetype kMax = ReplyRoutes::kMaxWaitingReports;
        if (pReports.size() >= kMax && pSinceCompaction >= kMax / 4) {
            compact();
            pSinceCompaction = 0;
        }
        if (pReports.size() >= kMax)
            pReports.removeFirst();
        pReports.append(Report{number, state});
        ++pSinceCompaction;
    }
    // Keeps the last report of every number, in their order.
    void compact()
    {
        QHash<qint64, qsizetype> last;
        last.reserve(pReports.size());
        for (qsizetype i = 0; i < pReports.size(); ++i)
            last.insert(pReports.at(i).number, i);
        qsizetype kept = 0;
        for (qsizetype i = 0; i < pReports.size(); ++i)
            if (last.value(pReports.at(i).number) == i)
                pReports[kept++] = pReports.at(i);
        pReports.resize(kept);
    }

    qint64 pDeviceId;
    QList<Report> pReports;
    qsizetype pSinceCompaction = 0;
};

ReplyRoutes::ReplyRoutes() : pTurns(std::make_unique<QObject>()) {}

ReplyRoutes::~ReplyRoutes() = default;

void ReplyRoutes::indexSensorLists()
{
    pSensorIndex.clear();
    pSensorListCount = 0;
    keyboards.forEachWindow([this](QObject *window, KeyboardSink *k) {
        if (!k->IsSensorList())
            return;
        ++pSensorListCount;
        // Two lists showing the same device: the first opened is found, as before.
        const qint64 id = k->GetGeraeteKenner();
        if (!pSensorIndex.contains(id))
            pSensorIndex.insert(id, SensorListEntry{window, k});
    });
    pSensorIndexGeneration = keyboards.generation();
}

KeyboardSink *ReplyRoutes::openSensorList(qint64 deviceId)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (pSensorIndexGeneration != keyboards.generation())
            indexSensorLists();
        const auto it = pSensorIndex.constFind(deviceId);
        if (it == pSensorIndex.cend())
            return nullptr;
        // A window that went, or that shows another device now, is never taken: the index is
        // built anew.
        if (it->window && it->sink->IsSensorList() && it->sink->GetGeraeteKenner() == deviceId)
            return it->sink;
        pSensorIndexGeneration = ~quint64(0);
    }
    return nullptr;
}

KeyboardSink *ReplyRoutes::createSensorList(qint64 deviceId)
{
    // The stand-in of the device leaves the queue before its reports are handed on.
    std::unique_ptr<WaitingSensorList> waiting;
    for (auto it = pWaiting.begin(); it != pWaiting.end(); ++it)
        if ((*it)->deviceId() == deviceId) {
            waiting = std::move(*it);
            pWaiting.erase(it);
            break;
        }
    QObject *window = createSensorListWindow ? createSensorListWindow(deviceId) : nullptr;
    KeyboardSink *list = window ? dynamic_cast<KeyboardSink *>(window) : nullptr;
    if (!list)
        return nullptr;
    keyboards.add(window);
    if (waiting)
        waiting->handTo(list);
    return list;
}

KeyboardSink *ReplyRoutes::FindSensorListWindow(qint64 deviceId)
{
    if (KeyboardSink *found = openSensorList(deviceId))
        return found;
    bool waits = false;
    for (const auto &w : pWaiting)
        waits = waits || w->deviceId() == deviceId;
    // Every new identifier on the bus would open a window: keep their number bounded.
    if (!waits && pSensorListCount + int(pWaiting.size()) >= kMaxSensorLists)
        return nullptr;
    return createSensorList(deviceId);
}

KeyboardSink *ReplyRoutes::SensorListForReport(qint64 deviceId)
{
    if (KeyboardSink *found = openSensorList(deviceId))
        return found;
    for (const auto &w : pWaiting)
        if (w->deviceId() == deviceId)
            return w.get();
    if (pSensorListCount + int(pWaiting.size()) >= kMaxSensorLists || !createSensorListWindow)
        return nullptr;
    if (!pOpenedThisTurn) {
        KeyboardSink *list = createSensorList(deviceId);
        if (list)
            openedInThisTurn();
        return list;
    }
    pWaiting.push_back(std::make_unique<WaitingSensorList>(deviceId));
    return pWaiting.back().get();
}

void ReplyRoutes::openedInThisTurn()
{
    if (pOpenedThisTurn)
        return;
    pOpenedThisTurn = true;
    QMetaObject::invokeMethod(pTurns.get(), [this] { turnEnded(); }, Qt::QueuedConnection);
}

void ReplyRoutes::turnEnded()
{
    pOpenedThisTurn = false;
    // The oldest waiting device gets its list now; one that got a list meanwhile (from the menu)
    // only hands its reports on.
    while (!pWaiting.empty()) {
        const qint64 deviceId = pWaiting.front()->deviceId();
        if (KeyboardSink *open = openSensorList(deviceId)) {
            const std::unique_ptr<WaitingSensorList> waiting = std::move(pWaiting.front());
            pWaiting.erase(pWaiting.begin());
            waiting->handTo(open);
            continue;
        }
        // (When no window could be made, what was kept for it is gone with its stand-in.)
        if (createSensorList(deviceId)) {
            openedInThisTurn();
            return;
        }
    }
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

void ReplyRoutes::ExpectStream(const QString &name, bool sameRequest)
{
    if (name.isEmpty())
        return;
    if (pExpectedStreams.size() >= kMaxExpectedStreams)
        pExpectedStreams.removeFirst();
    if (!sameRequest || pExpectedStreams.isEmpty())
        ++pLastRequest;
    const qint64 deadline = platform::ticks() + platform::msToTicks(kAskAnswerMs);
    // The request waits for its stream from its last frame on.
    for (Ask &ask : pExpectedStreams)
        if (ask.request == pLastRequest)
            ask.deadline = deadline;
    pExpectedStreams.append(Ask{name, deadline, false, pLastRequest});
    WatchAsks();
}

void ReplyRoutes::StreamAnnounced(const QString &name)
{
    for (const Ask &ask : std::as_const(pExpectedStreams)) {
        if (!ask.announced && ask.name.compare(name, Qt::CaseInsensitive) == 0) {
            const quint64 request = ask.request;
            for (Ask &other : pExpectedStreams)
                if (other.request == request)
                    other.announced = true;
            break;
        }
    }
    WatchAsks();
}

bool ReplyRoutes::TakeExpectedStream(const QString &name)
{
    // Another host on the network may send a stream of any name: it never answers an ask.
    if (!streamSender.central)
        return false;
    for (const Ask &ask : std::as_const(pExpectedStreams)) {
        if (ask.name.compare(name, Qt::CaseInsensitive) == 0) {
            EndRequest(ask.request);
            WatchAsks();
            return true;
        }
    }
    return false;
}

void ReplyRoutes::EndRequest(quint64 request)
{
    pExpectedStreams.removeIf([request](const Ask &ask) { return ask.request == request; });
}

void ReplyRoutes::WatchAsks()
{
    qint64 next = -1;
    for (const Ask &ask : std::as_const(pExpectedStreams))
        if (!ask.announced && (next < 0 || ask.deadline < next))
            next = ask.deadline;
    if (next < 0) {
        if (pAskTimer)
            pAskTimer->stop();
        return;
    }
    if (!pAskTimer) {
        pAskTimer = std::make_unique<QTimer>();
        pAskTimer->setSingleShot(true);
        QObject::connect(pAskTimer.get(), &QTimer::timeout, pAskTimer.get(),
                         [this] { EndUnansweredAsks(); });
    }
    pAskTimer->start(platform::ticksToTimerMs(qMax<qint64>(0, next - platform::ticks())));
}

void ReplyRoutes::EndUnansweredAsks()
{
    const qint64 now = platform::ticks();
    QStringList ended;
    while (true) {
        const auto due = std::find_if(pExpectedStreams.cbegin(), pExpectedStreams.cend(),
                                      [now](const Ask &ask) { return !ask.announced && ask.deadline <= now; });
        if (due == pExpectedStreams.cend())
            break;
        // A request is said once, under the name it asked for first.
        const quint64 request = due->request;
        for (const Ask &ask : std::as_const(pExpectedStreams)) {
            if (ask.request == request) {
                ended << ask.name;
                break;
            }
        }
        EndRequest(request);
    }
    WatchAsks();
    // Ended first: a stream of that name coming after this is nobody's.
    for (const QString &name : std::as_const(ended)) {
        AddProtocolLine(QStringLiteral("Datastream not announced: ") + name);
        ConfigStreamFailed(name, StreamFault::NoAnswer);
    }
}

bool ReplyRoutes::StreamExpected(const QString &name) const
{
    if (!streamSender.central)
        return false;
    for (const Ask &ask : pExpectedStreams)
        if (ask.name.compare(name, Qt::CaseInsensitive) == 0)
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
    if (settings.gAppIsQuitting())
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
