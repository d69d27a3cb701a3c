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
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "can/PingResultList.h"

class CANMaster13;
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
    }
    void remove(QObject *window)
    {
        pWindows.removeIf([window](const QPointer<QObject> &p) { return p.isNull() || p == window; });
    }
    void clear() { pWindows.clear(); }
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

private:
    QList<QPointer<QObject>> pWindows;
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
    enum class StreamFault { ChecksumWrong, CutOff, NotIdentified };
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
    // The open sensor list of that device, else a new one, unless kMaxSensorLists are open.
    KeyboardSink *FindSensorListWindow(qint64 deviceId);
    static constexpr int kMaxSensorLists = 32;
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
    // A file request for `name` went out (any link): a stream of that name is expected.
    void ExpectStream(const QString &name);
    // True, once per request, when a stream of that name (letter case ignored) was asked for;
    // any other stream arrived without anybody here asking.
    bool TakeExpectedStream(const QString &name);
    // Whether TakeExpectedStream would find the name now; takes nothing.
    bool StreamExpected(const QString &name) const;
    // Requests remembered at most; the oldest goes first (a request may stay unanswered).
    static constexpr qsizetype kMaxExpectedStreams = 16;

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
    QStringList pExpectedStreams;
};
