#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class CANMaster13;
class LinkFront;
class QColor;
class QObject;
struct LinkSettings;
class PacedSendQueue;

// What a sender is about to hand the link it asks for (the application's GetActiveLink). A
// command needs a connected link; a link's own rule may take a direction change or a supply
// request (an mfx read or write of the loco window's fuel display) while it is not connected.
// Raw bytes go to the connected link of the kind the user last connected (gUseEthernet).
enum class LinkUse { Command, Turn, Supply, Raw };

// The device commands every link carries (UDP, TCP, serial), written once. A sender takes the
// link in use from the application's GetActiveLink() and makes one call:
//     if (auto *link = app.GetActiveLink()) link->LokBefehl(uid, step, link->ProtocolCode());
//
// A link is made with the settings it reads (LinkSettings) and the front it reports to
// (LinkFront); both must outlive it.
//
// Every command checks its link protocol code against the link's own rule (which codes the link
// carries for that kind of command) and its arguments, builds its frames with the link's frame
// builder (myCAN) and hands them to the link's send path with the pause the command asks for.
// Nothing blocks or waits; a command given an unaccepted code or arguments sends nothing, and a
// builder's refusal frame (13 zero bytes) never goes out. The UDP link adds its Z21 datagrams
// for the Z21 codes (1290, 1291) by overriding the commands that have them.
class CommandLink
{
public:
    enum class Kind { Udp, Tcp, Serial };

    CommandLink(LinkSettings &settings, LinkFront &front);
    virtual ~CommandLink();
    CommandLink(const CommandLink &) = delete;
    CommandLink &operator=(const CommandLink &) = delete;

    // The link's own protocol code for plain commands: 61 over UDP, 51 over TCP, 201 serial.
    virtual qint64 ProtocolCode() const = 0;
    // Whether the link is up (socket connected or bound, serial port open).
    virtual bool IsConnected() const = 0;

    // --- the link's rules for its senders ---
    // Whether a sender still hands `use` to this link while it is not connected (see LinkUse).
    virtual bool TakesWhileDisconnected(LinkUse use) const;
    // The code a keyboard window of a kind passes on this link, from either of the kind's codes
    // (52/62 MM2, 53/63 DCC, 55/65 memory routes, 56/66 sensors): each network link takes its
    // own family's (5x TCP, 6x UDP); -1 when the link has no command for that window.
    virtual qint64 KeyboardCode(qint64 kindCode) const = 0;
    // The code a sender that follows the user's chosen code (gSyntax) passes: the network
    // links take the chosen code as it is, the serial link its own.
    virtual qint64 CodeForChosen(qint64 chosen) const { return chosen; }

    // --- locos ---
    void LokBefehl(qint64 uid, qint64 speed, qint64 code);
    // The stop speed (when SendVstopPriorToTurn), the direction, then the caller's speed again
    // (when SendOldSpeedAfterTurn).
    virtual void LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code);
    // The speed Vstop.
    void LokHalt(qint64 uid, qint64 code);
    // The emergency halt frame with the setting gSyntaxEmergencySpeedUse; else two direction
    // changes at the stop speed, ending facing `direction`.
    virtual void LokSofortHalt(qint64 uid, qint64 direction, qint64 code);
    // Functions 0..31.
    virtual void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code);
    void LokDecoderReset(qint64 uid, qint64 code);
    virtual qint64 GetVmax(qint64 code) const;
    virtual qint64 GetVmin(qint64 code) const;
    bool CheckLocalIDisValidVehicleID(qint64 uid) const;

    // --- accessories, routes and feedback ---
    // On frame, the on-time (ms, or the switching time when negative), off frame; queued
    // together, so the off frame follows its on frame whatever else is sent meanwhile.
    virtual void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 ms);
    void MagnetRot(qint64 address, qint64 code, qint64 ms);
    void MagnetGruen(qint64 address, qint64 code, qint64 ms);
    void MagnetGelb(qint64 address, qint64 code, qint64 ms);
    void MagnetBlau(qint64 address, qint64 code, qint64 ms);
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 code);
    void S88Auslesen(qint64 modules, qint64 code);
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState,
                          qint64 code);
    void S88AbfrageGeraetekenner(qint64 uid, qint64 code);

    // --- system and bus devices ---
    virtual void Nothalt(qint64 code);
    // Why a Stop does not go out yet: the link follows it until it goes out or can no longer go.
    enum class StopWait {
        CentralNotReading, // TCP: the central takes no data yet; the Stop waits in the connection
        LookingUpCentral,  // UDP: the central's name is being looked up; the Stop waits for it
    };
    // Why a Stop was not sent, or did not arrive.
    enum class StopFault {
        CentralNotReading,     // TCP: the link gave up on a central that stopped reading
        InterfaceTakesNothing, // serial: the interface keeps clear-to-send off; the Stop is dropped
        PortUnreachable,       // UDP: the system reports that nothing receives at the central's port
        HostUnreachable,       // UDP: the system reports the central's host or network unreachable
        SendFault,             // UDP: the system reports another fault with the datagram
        NotWritten,            // UDP: the system took no datagram of the Stop
        CentralNotFound,       // UDP: the central's name led to no address
        LinkClosed,            // the link closed before the Stop went out (or was never open)
        ConnectionEnded,       // TCP: a connection that ended had to close without it (its bound passed)
    };
    // What the one who gave a followed Stop (or Go) is told. Within kStopDecidedMs of the Stop
    // given, the link tells whether it could not put it out yet (Waiting) or not at all
    // (NotSent); a Stop said to wait is told again once it went out (Out) or can no longer go
    // (NotSent). A Stop that went out in time is told so with no text (InTime): nothing is said of
    // it, and what is still said of older Stops decided is over, since this one reached the
    // central (StopBoard). A followed Go is told of alike, in the Go's own words.
    struct StopNews
    {
        enum class Stage { Waiting, Out, InTime, NotSent };
        Stage stage = Stage::NotSent;
        QString text; // in the user's language, as the setup window's Stop line says it
        // The text again, in the user's language of the moment it is asked (none: the text stays).
        std::function<QString()> words;
        bool go = false; // news of a Go
    };
    using StopTold = std::function<void(const StopNews &news)>;
    // What one place says of the followed Stops and Gos given through it (the setup window's Stop
    // line for a link, a window's box for those clicked there), fed with their news: the news of
    // one at a time, the last that came, followed by which one it is about where a later Stop or
    // Go was given (and whether a later one was sent), so that it never reads as news of the last
    // one. It stops saying anything only once one sent in time leaves none of those it told of
    // undecided, or once nobody follows the one it says waits (and no other waits).
    class StopBoard
    {
    public:
        struct Say
        {
            enum class Do { Keep, Show, End };
            Do what = Do::Keep;
            QString text;            // Show: the whole text
            bool sent = false;       // Show: news of one that went out (not a fault)
            // Show: the whole text again, of the same news, in the user's language of the moment.
            std::function<QString()> words;
        };
        // The words that follow news of an earlier Stop (a Go when `go`); `laterSent`: a later
        // Stop (a Go when `laterGo`) was sent.
        using Earlier = std::function<QString(bool go, bool laterSent, bool laterGo)>;
        explicit StopBoard(Earlier earlier) : pEarlier(std::move(earlier)) {}
        // A Stop or Go given through this place; a later one has a greater number.
        void given(quint64 number)
        {
            pBeforeLast = pLast;
            pLast = std::max(pLast, number);
        }
        // The one given last sent nothing after all: it was not given.
        void withdrawn(quint64 number)
        {
            if (pLast == number)
                pLast = pBeforeLast;
        }
        Say told(quint64 number, const StopNews &news);
        // Nobody follows that one any more, and it was not decided.
        Say gone(quint64 number);

        // What one place says now of what a board said, with the words to say the same news
        // again when the user's language changes.
        class Said
        {
        public:
            // A Show: its text, worded as it is shown (news that waited for its turn while the
            // language changed comes in the new one).
            const QString &show(const Say &say);
            // An End: nothing is said any more; what was said (empty: nothing).
            QString end();
            // The user's language changed: true where the same news reads otherwise in it (then
            // `text` is the new wording).
            bool again();
            const QString &text() const { return pText; }

        private:
            QString pText;
            std::function<QString()> pWords;
        };

    private:
        struct Waits
        {
            std::function<QString()> words; // what was said of it, in the language of the moment
            bool go = false;
        };
        Say show(quint64 number, const Waits &said, bool waiting, bool sent);
        Earlier pEarlier;
        quint64 pLast = 0;      // the last one given
        quint64 pBeforeLast = 0;
        quint64 pLastSent = 0;  // the last one known to have gone out
        bool pLastSentGo = false;
        QMap<quint64, Waits> pWaiting; // the undecided ones said to wait
        quint64 pShown = 0;     // the one whose news is said (0: nothing is)
        bool pShownWaits = false;
    };
    // By then the link has said what became of a Stop that is not out. A box shown then must be
    // on the screen within 100 ms of the click, also on a busy machine.
    static constexpr qint64 kStopDecidedMs = 40;
    // Nothalt, followed until it is out or can no longer go: each news goes to the setup
    // window's Stop line (as this link's StopBoard says it), the traffic log and `told` (which
    // runs from the event loop); the news of a Stop in time goes to `told` alone, and may end
    // what the Stop line says of this link's Stops (if it still says it).
    void NothaltFollowed(qint64 code, StopTold told);
    // The user's language changed: where the setup window's Stop line still says what this link
    // wrote there, it says the same news in the new language.
    void SayStopLineAgain();
    // The followed Stops and Gos whose fate is not decided yet.
    qsizetype StopsUndecided() const { return pStops.size(); }
    virtual void Freigabe(qint64 code);
    // Freigabe, followed as a Stop is (NothaltFollowed), its news in the Go's own words. It never
    // goes ahead of a Stop given before it, and is withdrawn at the program's end.
    void FreigabeFollowed(qint64 code, StopTold told);
    void GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 code);
    virtual void DeviceStatus(qint64 code);
    // Asks for the description of the builder's own device.
    virtual void DeviceInfo(qint64 code);
    void DevicePingAll(qint64 code);
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64 code);
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 code);
    void DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 code);
    void DeviceReset(qint64 uid, qint64 code);
    void DeviceSetGeraetekenner(qint64 uid, qint64 identifier, qint64 code);
    qint64 DeviceGetNAZ(qint64 code) const;
    void DeviceSetNAZ(qint64 counter, qint64 code);
    void DeviceSetMfxAccessoryWakeUp(qint64 code);
    void DeviceBootAll(qint64 code);
    void DeviceBoot(qint64 uid, qint64 code);
    void DeviceBootNoUpdate(qint64 uid, qint64 code);
    void DeviceBootRequestAll(qint64 code);
    void DeviceShutDown(qint64 code);
    void ReplyToDevicePing(qint64 code);
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 code);

    // --- the program's own answers as a bus node ---
    // Makes this link the one that carries the node answers for its kind of link, built by its
    // present frame builder; the registration ends with the link. Links that replace their
    // builder register again.
    void RegisterNodeAnswers();
    // Queues one answer (the ping answer, or the five frames of the own description) to a
    // question of `question` kind (1 ping, 2 description) from `asker` (the question's sender
    // hash). Answers have a lane of their own that never delays a command; answers to one asker
    // are bounded per second, and a question whose answer still waits whole gets no second one.
    void AnswerNodeQuestion(const QList<QByteArray> &frames, int question, quint16 asker);
    // The identifier query the program sends by itself to a device seen on the bus for the
    // first time: the same frame as S88AbfrageGeraetekenner, but in the answer lane, so a host
    // that floods the bus with new devices never puts these queries in front of a command. A
    // query to a UID that still waits is not queued twice.
    void AskNewDeviceForIdentifier(qint64 uid, qint64 code);
    bool CarriesNodeAnswers() const { return pCarriesNodeAnswers; }
    // Answers to one asker and question kind within one second.
    static constexpr int kAnswersPerAskerPerSecond = 4;

    // --- track-reporter modules (CAN digital Bahn, codes 220..223 too) ---
    void PingAllGleisReporterDeLuxeCCSchnitte2(qint64 code);
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 code);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier,
                                                       qint64 code);

    // --- config reads and writes (mfx UIDs from 0x4000, CV 0..1024, index 0..63) ---
    void GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 code);
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 code);
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 code);
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 code);
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 code);
    void GetCVmfxLokName(qint64 uid, qint64 code);
    virtual void GetCVsingle(qint64 uid, qint64 cv, qint64 code);
    virtual void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, bool flag);

    // --- config data upload and download ---
    // Uploads "[" + kind + "]" + LF + text as one config data stream.
    void EntryUpload(const QString &kind, const QString &text, qint64 code);
    // The same under "[lokomotive]", with the command pause after every frame.
    void LokUpload(const QString &text, qint64 code);
    // Asks for file `index` (0..18) of the config file list.
    void GetConfigFileFromDevice(qint64 index, qint64 code);
    // Asks for one loco's lokinfo: "lokinfo", then the name in 16 bytes of UTF-8.
    void GetConfigLokinfoFromDevice(const QString &name, qint64 code);

    // Bytes typed by the user, written unchanged by the link's own rule (a whole frame as a
    // frame, anything else as it is); false, and nothing sent, for bytes the link would not put
    // on the wire (the refusal frame, or what it would fill up to one).
    virtual bool SendRawBytes(const QByteArray &bytes) = 0;

    // A frame the caller built (an addressed command no builder here makes), sent as a plain
    // command when the link carries `code`; false when it sent nothing.
    bool SendPlainFrame(const QByteArray &frame, qint64 code);

    // --- the program's end ---
    // The quit is decided: from now on nothing but Stop goes out, and the rest of a record already
    // on the wire, so that the central never gets a cut record; everything else that waits is
    // withdrawn. `ended` runs once the link has handed all that to the system and closed so that
    // the system still delivers it (at once when nothing waits).
    void EndForQuit(std::function<void()> ended);
    // The end waits no longer: what the link could not hand on yet stays with it, and it closes
    // now; what the system took still goes. `ended` of EndForQuit does not run any more.
    void EndNow();
    bool Ending() const;

    // --- pauses on the link's send queue, after what was queued last ---
    void WaitAfterSendingCommand();
    void WaitMagnetSwitchingTime();
    void WaitMilliseconds(qint64 ms);
    PacedSendQueue &sendQueue() { return *pQueue; }

    // --- data ---
    std::unique_ptr<CANMaster13> myCAN;
    qint64 Vstop = 0;
    qint64 VstopPriorToTurn = 0;
    bool SendVstopPriorToTurn = true;
    bool SendOldSpeedAfterTurn = true;

protected:
    // Which link this is: for the link's own bookkeeping only; senders ask the rules above.
    virtual Kind LinkKind() const = 0;
    // The kinds of command a link tells apart by their protocol codes.
    enum class Family { Plain, Accessory, Route, Sensor, Module };
    // The link's rule: whether it carries `code` for commands of that family.
    virtual bool Carries(Family family, qint64 code) const = 0;
    CANMaster13 *canFor(Family family, qint64 code) const;

    // What follows a frame on the link: each link maps these to its own pauses.
    enum class Pace {
        Bare,     // nothing (a frame whose pause the command sets itself)
        Command,  // a plain command
        Read,     // a config read or write, paced by its answers
        Waited,   // a command that always waits the command pause after it
        Unlogged, // a plain command that the serial link writes without a log line
    };
    // Queues one frame; false when the link takes none (the refusal frame, a link that does
    // not send).
    virtual bool sendFrame(const QByteArray &frame, Pace pace) = 0;
    // Extra pauses of the links that need them: between the frames of a direction change, and
    // between the two direction changes of a halt.
    virtual void pauseInTurn() {}
    virtual void pauseBetweenHaltSteps() {}
    // Whether a direction change sends the caller's speed again.
    virtual bool resumesAfterTurn(qint64 speed) const;
    // The halt by two direction changes at the stop speed.
    void haltByTurning(qint64 uid, qint64 direction, qint64 code);

    static bool isRefusal(const QByteArray &frame);
    // Stop and go go first (the urgent lanes of the send queue); a Stop still goes at the end.
    void sendUrgent(const QByteArray &frame, bool stop);

    // The link's own part of its end (see EndForQuit). The record whose frames the link has begun
    // to put on the wire and still holds more of (0: none); the queue's last one by default.
    virtual quint64 recordOnTheWire() const;
    // The end begins with `record` (recordOnTheWire) kept: the link withdraws what it holds itself.
    virtual void endingBegins(quint64 /*record*/) {}
    // What the link still holds to hand to the system besides its queue; the link calls
    // endingMoved() whenever that may have changed.
    virtual bool holdsAtEnd() const { return false; }
    // Closes the link at the end, so that the system still delivers what it took: true once it
    // has closed; false while it still delivers (it calls endingMoved() once it has closed).
    // Called again at each endingMoved until it is done.
    virtual bool closeAtEnd() { return true; }
    // The end waits no longer: closes at once, what the system took still going.
    virtual void closeNowAtEnd() { closeAtEnd(); }
    // What the link holds at its end may have gone: the end looks again.
    void endingMoved();

    // A Stop followed by NothaltFollowed, or a Go by FreigabeFollowed; its frames carry its mark
    // through the send queue.
    struct FollowedStop
    {
        quint64 mark = 0;
        bool go = false;
        StopTold told;
        qint64 givenMs = 0;     // when it was given (the send queue's clock)
        bool waitingSaid = false;
        bool written = false;   // the link's writer has handed it on
        qint64 writtenMs = 0;   // UDP: when it was written (the send queue's clock)
    };
    // What the link finds of a Stop still undecided when its time is up.
    struct StopState
    {
        enum class Is { Out, Waiting, NotSent };
        StopState() = default;
        StopState(Is state, StopWait wait) : is(state), waits(wait) {}
        StopState(Is state, StopFault fault) : is(state), why(fault) {}
        Is is = Is::Out;
        StopWait waits = StopWait::CentralNotReading; // Waiting
        StopFault why = StopFault::LinkClosed;        // NotSent
    };
    // The undecided Stop of that mark (the send queue's writing mark); nullptr when none.
    FollowedStop *followedStop(quint64 mark);
    QList<FollowedStop> &followedStops() { return pStops; }
    const QList<FollowedStop> &followedStops() const { return pStops; }
    // The link's writer decides: the Stop is out, at `outMs` on the send queue's clock (-1: now;
    // a Stop said to wait is told how late it went out by that), or it is not and why (told at
    // once; also of a Stop out within StopAnswerableMs).
    void StopWentOut(quint64 mark, qint64 outMs = -1);
    void StopNotSent(quint64 mark, StopFault fault);
    // The link's finding on a Stop still undecided when its time is up. A Stop found Waiting stays
    // followed: the link then decides it with StopWentOut or StopNotSent.
    virtual StopState StopVerdict(const FollowedStop &stop) = 0;
    // The central's port, as the reports name it.
    virtual qint64 StopPort() const { return 0; }
    // How long after a Stop went out the link may still learn that it did not arrive (the
    // system's report about a datagram may come seconds later); StopNotSent then still tells
    // it. 0: once out, a Stop is decided.
    virtual qint64 StopAnswerableMs() const { return 0; }

    PacedSendQueue *pQueue = nullptr;
    LinkSettings &pSettings;
    LinkFront &pFront;

private:
    // Whether an answer to `asker` for `question` may go now; counts it when it may.
    bool answerBudget(int question, quint16 asker);
    // Nothalt or Freigabe, followed.
    void follow(qint64 code, StopTold told, bool go);
    // The end withdraws the followed Gos: nothing is said of them any more.
    void withdrawGos();
    // Shows `say` on the setup window's Stop line, or empties it of what this link wrote there.
    void sayOnStopLine(const StopBoard::Say &say, const QColor &colour);
    // "Stop" or "Go", as the traffic log names it.
    static QString commandWord(const FollowedStop &stop);
    void decideStop(quint64 mark);
    // Says the news everywhere it is said, and hands it to the one who gave the Stop.
    void tellWaiting(const FollowedStop &stop, StopWait waits);
    void tellOut(const FollowedStop &stop, qint64 outMs);
    void tellNotSent(const FollowedStop &stop, StopFault why);
    // `words` give the news' text in the user's language (none: a Stop in time, said with none).
    void tellStop(const FollowedStop &stop, StopNews::Stage stage, std::function<QString()> words);

    QList<FollowedStop> pStops;
    // Stops that went out, while the link may still learn that they did not arrive.
    struct SentStop
    {
        FollowedStop stop;
        qint64 untilMs = 0;
    };
    QList<SentStop> pSentStops;
    quint64 pLastStopMark = 0;
    // What the setup window's Stop line says of this link's Stops, and the text this link wrote
    // there last (empty: none, or ended), with its words to say it again in another language.
    StopBoard pStopLine;
    StopBoard::Said pStopLineSaid;
    // The deadlines of the followed Stops run on it; they end with the link.
    std::unique_ptr<QObject> pStopTimers;
    // Runs once the link's end has handed on what it had to.
    std::function<void()> pEnded;
    // Gone with the link: what it handed on no longer reaches its front then.
    std::shared_ptr<bool> pAlive = std::make_shared<bool>(true);

    struct AskerWindow
    {
        qint64 startMs = 0;
        int count = 0;
    };
    QHash<quint32, AskerWindow> pAskers;
    // While the table is full: when that was found, and for how long no window in it is over.
    qint64 pAskersFullSince = 0;
    qint64 pAskersFullFor = 0;
    bool pCarriesNodeAnswers = false;
    int pNodeAnswerKind = -1;
};
