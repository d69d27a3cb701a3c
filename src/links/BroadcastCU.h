#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include "links/CommandLink.h"
#include "platform/DatagramQueue.h"

#include <functional>
#include <memory>

class CANMaster13;
class DatagramBatch;
class PacedSendQueue;
class QElapsedTimer;
class QTimer;
class QUdpSocket;
class Z21LAN;
namespace platform {
class DatagramFaultNotice;
}

// The UDP link to the central: CAN frames (and, for the link protocol codes 1290 and 1291, Z21
// LAN datagrams) in UDP datagrams. The program keeps two: the out link sends every command to
// the central's address at the link's own port number, the in link receives the central's
// datagrams. Each owns its frame builder and parser (myCAN) and its Z21 builder (myZ21).
//
// The device commands are the links' common ones (CommandLink); the UDP link adds the Z21
// datagrams for the link protocol codes 1290 and 1291.
class BroadcastCU : public QObject, public CommandLink
{
    Q_OBJECT
public:
    BroadcastCU(LinkSettings &settings, LinkFront &front, QObject *parent = nullptr);
    ~BroadcastCU() override;

    // --- object, ports and connection ---
    void BroadcastCUConstructor();
    void SetPort(qint64 port);
    void SetExclusivelyAsPortIn();
    void SetExclusivelyAsPortOut();
    void SetAsPortInAndAsPortOut();
    // Binds the socket to pPort (closing it first when it is bound), sets the builders up
    // afresh and reports the result.
    void DoConnection();
    // True while the socket is bound; then also clears pReconnectingAttempt.
    bool CheckPort();
    bool IsConnected() const override;
    // Marks the coming disconnection as the user's (Z21 codes: sends the logoff first).
    void TerminateConnection(qint64 code);
    // Reports a disconnection; does not close the socket.
    void DoDisconnection(bool byUser);
    // Writes what is still queued at once, then unbinds the socket.
    void Close();
    // Datagrams leave when written; kept for the callers' send sequence.
    void Poll() {}
    QString GetFullStatusText() const;

    // --- receive path ---
    void Event_DataAvailable();
    void Event_Error();
    void ParseReplyCS2(const QByteArray &frame);
    // Sender filter of the receive path, from the settings.
    bool AcceptsSender(const QHostAddress &sender) const;

    // --- send path ---
    // Queues one CAN frame (padded to 13 bytes) or one Z21 datagram, without a pause after it.
    // The refusal frame (13 zero bytes) is never queued.
    void SendBytesCS2(const QByteArray &frame);
    void SendBytesZ21(const QByteArray &bytes);
    bool SendRawBytes(const QByteArray &bytes) override;

    // --- the commands with Z21 datagrams for the codes 1290 and 1291 ---
    qint64 ProtocolCode() const override { return 61; }
    // A supply request is handed over while the socket is not bound (it then sends nothing).
    bool TakesWhileDisconnected(LinkUse use) const override { return use == LinkUse::Supply; }
    // The 6x code of the kind.
    qint64 KeyboardCode(qint64 kindCode) const override;
    void LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code) override;
    void LokSofortHalt(qint64 uid, qint64 direction, qint64 code) override;
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code) override;
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 duration) override;
    void Nothalt(qint64 code) override;
    void Freigabe(qint64 code) override;
    void DeviceStatus(qint64 code) override;
    void DeviceInfo(qint64 code) override;
    // Z21: below address 1 the programming track, else on the main track.
    void GetCVsingle(qint64 uid, qint64 cv, qint64 code) override;
    // Z21: 1290 writes on the programming track unless `flag`; 1291 writes Motorola register cv.
    void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, bool flag) override;
    // The top speed a caller sends: 126 for CAN, 127 for 1290 (128 steps), 28 for 1291 (28 steps).
    qint64 GetVmax(qint64 code) const override;
    qint64 GetVmin(qint64 code) const override;

    // --- Z21-only commands (codes 1290 and 1291) ---
    void XLokBefehl(qint64 address, qint64 speed, qint64 direction, qint64 code);
    void XLokProtocolRequest(qint64 address, qint64 code);
    void XLokProtocolSet(qint64 address, const QString &protocol, qint64 code);
    void XLokStatusRequest(qint64 address, qint64 code);
    void XMagnetProtocolRequest(qint64 address, qint64 code);
    void XMagnetProtocolSet(qint64 address, const QString &protocol, qint64 code);
    void XMagnetStatusRequest(qint64 address, qint64 code);
    void ZLogoff(qint64 code);
    void ZRequestViewAllLocosAndMagnet(qint64 code);
    void ZRequestViewAllSensors(qint64 code);

    // --- older reply parser (nothing calls it) ---
    void ParseReply_old(const QByteArray &frame);

    // --- data ---
    QString pAddress;
    qint64 pReconnectingAttempt = 0;
    bool pDisconnectedByUser = false;
    QByteArray pStatusDatenBuffer;
    bool meIsPortIn = true;
    bool meIsPortOut = true;
    qint64 pPort = 0;
    std::unique_ptr<Z21LAN> myZ21;

    // Looks a host name up without blocking: `found` runs from the event loop with the name's
    // addresses (none when it leads nowhere), unless `context` is gone by then.
    using HostLookup = std::function<void(const QString &name, QObject *context,
                                          std::function<void(const QList<QHostAddress> &)> found)>;
    // The system's lookup unless replaced (tests pace their own); nullptr: the system's again.
    void SetHostLookup(HostLookup lookup);

    QUdpSocket &socket() { return *pSocket; }
    // The network's broadcast address (of the network card gEthernetCard) and the computer's
    // own addresses, as the filters and the broadcast setting use them.
    QHostAddress BroadcastAddress() const;
    static QList<QHostAddress> LocalAddresses();

private:
    CommandLink::Kind LinkKind() const override { return CommandLink::Kind::Udp; }
    enum Kind { KindCAN = 0, KindZ21 = 1 };
    void writeQueued(const QByteArray &payload, int kind);
    QHostAddress destination() const;
    // CAN codes: 61, 64, 67 for plain commands; accessories 61..69, routes 61..66, sensors
    // and node answers 61, 64, 66, 67, track-reporter modules also 220..223.
    bool Carries(Family family, qint64 code) const override;
    // Every command but the config reads and writes waits the command pause.
    bool sendFrame(const QByteArray &frame, Pace pace) override;
    // At the program's end, once the link has written what it still had to (a receiving link
    // at once): the socket closes and its port is free, so that a start during the rest of the
    // end binds it and receives there; what the system took still goes out.
    bool closeAtEnd() override
    {
        Close();
        return true;
    }
    Z21LAN *z21For(qint64 code) const;
    // The central's host name led to no address: reports it and unbinds the link.
    void centralNotFound(const QString &name);
    // Whether the central's name is being looked up (what is sent meanwhile waits for it).
    bool lookingUp() const { return bool(pLookup); }
    // Queues a frame; false when nothing was queued (not sending, or a refusal frame).
    bool queueFrame(const QByteArray &frame);
    // Queues a Z21 datagram followed by the command wait.
    void sendZ21Command(const QByteArray &bytes);
    // One received datagram from an accepted sender: logged, then its first frame parsed; the
    // frames after it wait in pTaking.
    void takeDatagram(const char *bytes, qint64 size);
    // Parses the next frame waiting in pTaking; false when none waits.
    bool takeNextFrame();
    // One frame: shown to a waiting raw-sending window, then parsed.
    void takeFrame(const QByteArray &frame);
    // Tells the parser who sent the datagram handed to it next, and whether that is the central.
    void NoteSender(const DatagramQueue::Sender &sender);
    // Takes what the system reported about the datagrams sent to the central: a report about a
    // followed Stop decides it. False when there was none.
    bool takeDatagramFaults();
    // A datagram written to the central, kept while a report may still come for it: reports come
    // in the order of their datagrams, so a report belongs to one written after the datagram the
    // report before it was about.
    struct Written
    {
        QByteArray bytes;
        qint64 ms = 0;    // when it was written (the send queue's clock, as a followed Stop's)
        quint64 mark = 0; // the followed Stop it carries (0: none)
    };
    void noteWritten(const QByteArray &bytes, quint64 mark);
    // Reads a datagram after a report woke the reading: the reading's notice is armed again.
    void readAfterReport();
    // One datagram read into the receive queue (none may wait); false, reading nothing, when the
    // queue has no room for the largest.
    bool readOneDatagram();
    StopState StopVerdict(const FollowedStop &stop) override;
    // What became of a written Stop without a report of its own: a host limits how often it
    // answers that it or its port cannot be reached, so a Stop written shortly after (or before)
    // a datagram reported so may have found the central away as well, unanswered.
    StopState writtenStopFinding(const FollowedStop &stop) const;
    // A Stop that waited for the central's address, a while after it was written.
    void decideWrittenStop(quint64 mark);
    // Every followed Stop not written yet can no longer go.
    void unwrittenStopsNotSent(StopFault fault);
    qint64 StopPort() const override { return pPort; }
    // A host that is away may be found so only after the system has asked for it for seconds.
    qint64 StopAnswerableMs() const override { return kReportsComeWithinMs; }
    static constexpr qint64 kReportsComeWithinMs = 5000;
    // How far from a datagram reported unreachable another written without a report of its own
    // counts as unreachable too.
    static constexpr qint64 kUnreachableMs = 1500;
    // The newest datagram reported unreachable on this binding: when it was written (-1: none),
    // and what the report said.
    qint64 pUnreachableAt = -1;
    StopFault pUnreachableFault = StopFault::PortUnreachable;
    // Written after the newest datagram reported, oldest first: those the next reports can be
    // about (the newest kWrittenKept, none older than kReportsComeWithinMs).
    QList<Written> pWritten;
    static constexpr qsizetype kWrittenKept = 512;
    // Takes the reports as they come, whether the link reads what it receives or not.
    std::unique_ptr<platform::DatagramFaultNotice> pFaultNotice;
    quint64 pNotedSender = 0; // the sender last told, within a turn
    // Reads what waits on the socket into pReceived until the turn's budget is spent or the
    // queue is full. True when datagrams still wait on the socket.
    bool readWaiting(const QElapsedTimer &clock);
    // Handles queued datagrams, in order, with what is left of the turn's budget.
    void handleQueued(const QElapsedTimer &clock);

    QUdpSocket *pSocket = nullptr;
    // One datagram at a time is read into this, kept for the run.
    QByteArray pReadBuffer;
    // The last single-frame datagram or frame taken from a datagram, reused for the next one.
    QByteArray pFrame;
    // The datagram of several frames being handled, and where its next frame starts.
    QByteArray pTaking;
    qsizetype pTakingAt = 0;
    // The datagrams after a turn's first, read many at a time.
    std::unique_ptr<DatagramBatch> pBatch;
    // Read and not yet handled, oldest first.
    DatagramQueue pReceived;
    // True while handleQueued runs (a handler may run the event loop and come back here).
    bool pHandling = false;
    // Reads the datagrams that one turn's budget left waiting.
    QTimer *pReadMore = nullptr;
    QString pResolvedName;
    QHostAddress pResolvedAddress;
    HostLookup pHostLookup;
    // The lookup under way answers to it; gone, its answer no longer counts.
    std::unique_ptr<QObject> pLookup;
};
