#pragma once
// What the reply parser reaches when a frame arrives: the windows that show bus events (loco
// windows, keyboards and sensor lists, mfx programming windows, the special functions window),
// the interface setup window's ping list, the traffic log, the router of arrived documents, and
// the links that carry the program's own node answers.
//
// The parser lives in the core library and never calls window code directly. A window class
// implements the interface of its kind (besides being a QObject) and registers itself here when
// it opens; the application's side fills in the hooks. Until then the parser simply finds
// nobody, which is also how tests drive it with recording doubles.
//
// Every setter that can send takes a last argument `send`; the parser always passes false, so a
// state received from the bus is shown and never sent back.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "can/PingResultList.h"

class CANMaster13;
class QTimer;
struct CanSettings;
enum class LoggedFrame : quint8;

// A loco control window (one per loco).
class LocoWindowSink
{
public:
    virtual ~LocoWindowSink() = default;
    // UID of the loco the window controls; -1 when none.
    virtual qint64 GetUID() const = 0;
    virtual void SetSpeed(qint64 percent, bool send) = 0;
    // A speed step (0..126) as the central reported it. A window that keeps the step itself
    // (rather than the rounded percentage) overrides this.
    virtual void SetSpeedStep(qint64 step, bool send) { SetSpeed(step * 100 / 126, send); }
    virtual void SetDirection(bool forward, bool send) = 0;
    virtual void ToggleDirection(bool send) = 0;
    virtual void SetFunc(qint64 number, bool on, bool send) = 0;
    virtual void SetStop(bool send) = 0;
    virtual void SetGo(bool send) = 0;
    virtual void SetUeberlast(const QString &text) = 0;
    virtual void SetFuelActual(qint64 tank, qint64 level) = 0;
    virtual void SetFuelCapacity(qint64 tank, qint64 byte, qint64 bytePosition) = 0;
    virtual void CheckForFuncMemoryRouteCallOff(qint64 route) = 0;
};

// A keyboard window: the MM2 and DCC accessory keyboards, the memory-route keyboard, and the
// S88 sensor lists (a keyboard that shows the contacts of one feedback device).
class KeyboardSink
{
public:
    virtual ~KeyboardSink() = default;
    // Numbers are 1-based (accessory address, route or contact); the window ignores numbers
    // outside its rows.
    virtual void SetWeichenstellungOfButtonsRed(qint64 number) = 0;
    virtual void SetWeichenstellungOfButtonsGreen(qint64 number) = 0;
    virtual void SetWeichenstellungOfButtonsYellow(qint64 number) = 0;
    virtual void SetWeichenstellungOfButtonsBlue(qint64 number) = 0;
    virtual void SetWeichenstellungOfButtonsInvalid(qint64 number) = 0;
    // UID of the ZazuD88 module the window is linked to (0 when none).
    virtual qint64 GetZazuD88UIDInteger() const = 0;
    virtual void SetGeraeteKenner(qint64 identifier) = 0;
    // Sensor lists only: true for a sensor list, and the device identifier it shows.
    virtual bool IsSensorList() const = 0;
    virtual qint64 GetGeraeteKenner() const = 0;
};

// An mfx programming window (one per decoder UID).
class MfxWindowSink
{
public:
    virtual ~MfxWindowSink() = default;
    // The decoder UID of the window's address field when it is a valid mfx UID, else -1.
    // Asked for every answer on the bus, so it must change nothing in the window.
    virtual qint64 PeekLocalID() const = 0;
    virtual void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) = 0;
    // A read answer that carries no value: the decoder could not be read.
    virtual void ResponseToCVReadFailed(qint64 cv, qint64 index) = 0;
    virtual void ResponseToWriteMfxCV(qint64 uid, qint64 cv, qint64 index, bool ok) = 0;
    // The same answer with the byte it says was written, for a window that tells its own write
    // from an earlier one to the same CV and index by it; by default the call above.
    virtual void ResponseToWriteMfxCVValue(qint64 uid, qint64 cv, qint64 index, qint64 value, bool ok)
    {
        ResponseToWriteMfxCV(uid, cv, index, ok);
    }
};

// The special functions window (a single window).
class SpecialsWindowSink
{
public:
    virtual ~SpecialsWindowSink() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetStop(bool send) = 0;
    virtual void SetGo(bool send) = 0;
    virtual void SetUeberlast(const QString &text) = 0;
    // Devices are matched by their full 32-bit UID.
    virtual void AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value) = 0;
    virtual void AddPingReply(qint64 uid, const QString &version, qint64 type) = 0;
    // name: device name, " [", article number, "]", decoded from UTF-8.
    virtual void AddConfigReplyNameSerialNr(qint64 uid, qint64 count, const QString &name,
                                            qint64 serial) = 0;
    // data: the raw channel description (see CS2AbfrageKanal).
    virtual void AddConfigReplyChannelConfig(qint64 uid, qint64 channel, const QByteArray &data) = 0;
};

// The open windows of one kind in the order they registered. Windows are held weakly: a window
// that is destroyed drops out by itself.
template <class Sink>
class SinkList
{
public:
    // `window` must implement Sink; adding it twice keeps one entry.
    void add(QObject *window)
    {
        if (!window || !dynamic_cast<Sink *>(window))
            return;
        pWindows.removeIf([](const QPointer<QObject> &p) { return p.isNull(); });
        for (const QPointer<QObject> &p : std::as_const(pWindows))
            if (p == window)
                return;
        pWindows.append(window);
        ++*pGeneration;
        // A window destroyed without being removed still changes what an index over the list
        // holds; the counter outlives the list, as the window may outlive it.
        QObject::connect(window, &QObject::destroyed, [generation = pGeneration] { ++*generation; });
    }
    void remove(QObject *window)
    {
        pWindows.removeIf([window](const QPointer<QObject> &p) { return p.isNull() || p == window; });
        ++*pGeneration;
    }
    void clear()
    {
        pWindows.clear();
        ++*pGeneration;
    }
    // A window of the list changed what it is found by (a sensor list's device identifier).
    void touch() { ++*pGeneration; }
    // Changes with every add, remove, touch and destruction of a window of the list: an index
    // built over the list holds while it stays the same.
    quint64 generation() const { return *pGeneration; }
    // Number of live windows.
    int count() const
    {
        int n = 0;
        for (const QPointer<QObject> &p : pWindows)
            n += p.isNull() ? 0 : 1;
        return n;
    }
    // Visits the windows. A visited window may open or close windows (its handler can run the
    // event loop): the number of positions is taken once, each position is read as the list is
    // at that moment, and a position that holds no window any more is skipped.
    template <class F>
    void forEach(F visit) const
    {
        const qsizetype n = pWindows.size();
        for (qsizetype i = 0; i < n && i < pWindows.size(); ++i) {
            QObject *object = pWindows.at(i).data();
            if (Sink *sink = object ? dynamic_cast<Sink *>(object) : nullptr)
                visit(sink);
        }
    }
    // The same, with each window's object beside its sink.
    template <class F>
    void forEachWindow(F visit) const
    {
        const qsizetype n = pWindows.size();
        for (qsizetype i = 0; i < n && i < pWindows.size(); ++i) {
            QObject *object = pWindows.at(i).data();
            if (Sink *sink = object ? dynamic_cast<Sink *>(object) : nullptr)
                visit(object, sink);
        }
    }

private:
    QList<QPointer<QObject>> pWindows;
    std::shared_ptr<quint64> pGeneration = std::make_shared<quint64>(0);
};

// Where the program's own node answers go: one entry per kind of link. A link registers while it
// exists and unregisters before it goes away.
struct NodeAnswerLink
{
    // The questions answered, as `send` is told them.
    enum Question { Ping = 1, Description = 2 };
    std::function<bool()> CheckPort; // connected and able to send
    // Queues one whole answer (its frames in order) to a question from the node whose sender
    // hash is `asker`; never blocks. The link may fold or refuse it (its answers are bounded).
    std::function<void(const QList<QByteArray> &frames, int question, quint16 asker)> send;
    const CANMaster13 *can = nullptr; // builds the answers (own UID, sender hash)
};
enum class NodeAnswerLinkKind { Udp, Tcp, Serial };

class ReplyRoutes
{
public:
    ReplyRoutes();
    ~ReplyRoutes();
    ReplyRoutes(const ReplyRoutes &) = delete;
    ReplyRoutes &operator=(const ReplyRoutes &) = delete;
    static ReplyRoutes &get();
    // Drops every registration and hook and empties the ping list (tests).
    static void resetForTests();

    SinkList<LocoWindowSink> locoWindows;   // in the order of the loco-window menu entries
    SinkList<KeyboardSink> keyboards;       // every open keyboard and sensor-list window
    SinkList<MfxWindowSink> mfxWindows;

    // The special functions window's single instance, created hidden when it does not exist.
    std::function<QObject *()> specialsWindow;
    // Creates (and registers in `keyboards`) the sensor-list window of a device identifier.
    std::function<QObject *(qint64 deviceId)> createSensorListWindow;
    // Takes the traffic lines in place of the installed traffic log (tests record them); lines
    // come while the installed log is on (ProtocolLog).
    std::function<void(const QString &line)> protocolLog;
    // The router of arrived content: status, content (UTF-8 text), kind, name.
    std::function<void(int status, const QByteArray &content, int kind, const QString &name)>
        responseToDataAvailable;
    // Asked when a config data stream announces its length, before any of its data is kept:
    // whether a stream of that name and that many bytes may be collected (a refusal writes its
    // traffic-log line). Unset: every stream the receiver's own bound lets through.
    std::function<bool(const QString &name, qint64 bytes)> streamRoom;
    // Why a config data stream came to nothing (its traffic-log line is written already).
    // NoAnswer: an asked stream the central never announced within kAskAnswerMs. TooLarge: one
    // refused for its size before any of it was kept (more than the receiver takes, or no room).
    enum class StreamFault { ChecksumWrong, CutOff, NotIdentified, NoAnswer, TooLarge };
    // Told of a config data stream that came to nothing: its name and why.
    std::function<void(const QString &name, StreamFault fault)> configStreamFailed;
    // Asks a device that was just listed for its device identifier.
    std::function<void(qint64 uid)> requestGeraetekenner;
    // The computer's host name for the own device description (empty when unknown).
    std::function<QString()> computerName;

    // The interface setup window's ping list.
    PingResultList pingResults;

    // --- lookups the parser uses ---

    SpecialsWindowSink *SpecialsWindow() const;
    // The open sensor list of that device (found in constant time), else a new one at once,
    // unless kMaxSensorLists are open or waiting to open.
    KeyboardSink *FindSensorListWindow(qint64 deviceId);
    static constexpr int kMaxSensorLists = 32;
    // Where a state the bus reports for a device's contact goes: the device's open sensor list,
    // else a new one. A flood of new devices must not open its windows all in one go: at most
    // one list opens in each turn of the event loop, the others wait for turns of their own, and
    // until its list opens a device gets a stand-in that keeps what is reported (its last
    // kMaxWaitingReports states, a contact reported again counting once) and hands it on, in
    // order, to the list when it opens. nullptr once kMaxSensorLists are open or waiting.
    KeyboardSink *SensorListForReport(qint64 deviceId);
    static constexpr int kMaxWaitingReports = 4096;
    // Devices whose sensor list waits for its turn.
    int SensorListsWaiting() const { return int(pWaiting.size()); }
    // Lists a device that answered a ping (once per UID) and asks it for its identifier.
    void AddPingResult(qint64 uid, qint64 type);
    // The one entry of the traffic log (the installed ProtocolLog): links, parser, connection
    // front and windows log here. Callers that build a line only to log it ask ProtocolLogOn()
    // first; nothing is logged while no log is installed or it is off.
    void AddProtocolLine(const QString &line) const;
    // A frame row: the log keeps the bytes and makes the text when the row is read; a hook gets
    // the text at once.
    void AddProtocolFrame(LoggedFrame kind, const QByteArray &bytes) const;
    static bool ProtocolLogOn();
    void ResponseToDataAvailable(int status, const QByteArray &content, int kind,
                                 const QString &name) const;
    bool StreamRoom(const QString &name, qint64 bytes) const;
    void ConfigStreamFailed(const QString &name, StreamFault fault) const;

    // --- config data streams the program asked for ---
    // A file request for `name` went out (any link): a stream of that name is expected. An ask
    // whose stream the central has not announced within kAskAnswerMs ends, and then
    // configStreamFailed hears of it (StreamFault::NoAnswer).
    // `sameRequest`: the name continues the request of the ask before (the loco-name frames of a
    // "lokinfo" request): their stream comes under any of the names, and they end together.
    void ExpectStream(const QString &name, bool sameRequest = false);
    // The central announced the stream of that name: its ask no longer runs out (the stream
    // receiver's watch of the frames ends it when they stop).
    void StreamAnnounced(const QString &name);
    // True, once per request, when a stream of that name (letter case ignored) was asked for
    // and it comes from the central; any other stream arrived without anybody here asking.
    bool TakeExpectedStream(const QString &name);
    // Whether TakeExpectedStream would find the name now (for the sender in streamSender);
    // takes nothing.
    bool StreamExpected(const QString &name) const;
    // Requests remembered at most; the oldest goes first.
    static constexpr qsizetype kMaxExpectedStreams = 16;
    static constexpr qint64 kAskAnswerMs = 5000;
    // Who sent the stream (or the stream failure) being handed on now: the address as the link
    // knows it (empty when it does not), and whether that is the central it talks to. Set by
    // the stream receiver while it hands a stream on.
    struct StreamSender
    {
        QString address;
        bool central = true;
    };
    StreamSender streamSender;
    // Sets streamSender for its own lifetime.
    class StreamSenderScope
    {
    public:
        StreamSenderScope(ReplyRoutes &routes, StreamSender sender) : pRoutes(routes)
        {
            pRoutes.streamSender = std::move(sender);
        }
        ~StreamSenderScope() { pRoutes.streamSender = StreamSender{}; }
        StreamSenderScope(const StreamSenderScope &) = delete;
        StreamSenderScope &operator=(const StreamSenderScope &) = delete;

    private:
        ReplyRoutes &pRoutes;
    };

    // --- the program's own node answers ---

    void setNodeAnswerLink(NodeAnswerLinkKind kind, const NodeAnswerLink &link);
    void clearNodeAnswerLink(NodeAnswerLinkKind kind);
    // Send the ping answer, or the five frames of the own device description, to the node whose
    // sender hash is `asker` through the active link (chosen from `settings` as they are now);
    // nothing while the program quits or when that link is missing or not connected.
    void CheckCS2ReplyToPing(const CanSettings &settings, quint16 asker = 0) const;
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration(const CanSettings &settings,
                                                        quint16 asker = 0) const;

private:
    const NodeAnswerLink *activeNodeAnswerLink(const CanSettings &settings) const;
    NodeAnswerLink pNodeLinks[3];
    // --- sensor lists by device ---
    struct SensorListEntry
    {
        QPointer<QObject> window;
        KeyboardSink *sink = nullptr;
    };
    class WaitingSensorList;
    // The open sensor list of the device, nullptr for none.
    KeyboardSink *openSensorList(qint64 deviceId);
    void indexSensorLists();
    // Makes and registers the device's list and hands it what its stand-in kept.
    KeyboardSink *createSensorList(qint64 deviceId);
    // Marks a list opened in this turn; the turn's end is a posted event, which the event loop
    // delivers only after what is waiting now.
    void openedInThisTurn();
    void turnEnded();
    // Device identifier to its first open sensor list, in the order the keyboards registered;
    // built anew when the keyboards' generation moves.
    QHash<qint64, SensorListEntry> pSensorIndex;
    quint64 pSensorIndexGeneration = ~quint64(0);
    int pSensorListCount = 0;
    // Devices waiting for their list, oldest first.
    std::vector<std::unique_ptr<WaitingSensorList>> pWaiting;
    bool pOpenedThisTurn = false;
    std::unique_ptr<QObject> pTurns;
    // (Re)starts the watch for the first ask still waiting for its announce.
    void WatchAsks();
    void EndUnansweredAsks();
    struct Ask
    {
        QString name;
        qint64 deadline = 0; // in ticks
        bool announced = false;
        quint64 request = 0; // the asks of one request share it
    };
    quint64 pLastRequest = 0;
    // Removes every ask of that request.
    void EndRequest(quint64 request);
    QList<Ask> pExpectedStreams;
    std::unique_ptr<QTimer> pAskTimer;
};
