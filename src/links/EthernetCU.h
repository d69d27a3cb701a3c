#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include "links/CommandLink.h"

#include <functional>
#include <memory>

class CANMaster13;
class FrameStreamReceiver;
class PacedSendQueue;
class QTcpSocket;
class QTimer;
class TcpOutgoing;

// The TCP link to the central: CAN frames back to back over one TCP connection (link protocol
// code 51). The program keeps one, gEthernetDevice. It owns its frame builder and parser
// (myCAN). It never connects, reconnects or disconnects by itself: the interface setup window
// asks, and the outcome arrives as the socket's connected or error event, or as the end of the
// attempt's time limit.
//
// The device commands are the links' common ones (CommandLink).
class EthernetCU : public QObject, public CommandLink
{
    Q_OBJECT
public:
    EthernetCU(LinkSettings &settings, LinkFront &front, QObject *parent = nullptr);
    ~EthernetCU() override;

    // --- object and connection ---
    // Sets the defaults and makes a new, initialised frame builder.
    void EthernetCUConstructor();
    // Takes the network card gEthernetCard for the next connection (when it exists) and
    // forgets an earlier disconnection by the user.
    void InitEthernet();
    // Connects to pAddress:pPort through the chosen card; returns at once. The setup window's
    // status line says that the attempt is under way, and that it ended when the central has not
    // answered within kConnectTimeLimitMs (counted on the program's clock).
    void Connect();
    static constexpr qint64 kConnectTimeLimitMs = 5000;
    void Event_Connected();
    void Event_Error();
    // Marks the coming disconnection as the user's; does not disconnect.
    void TerminateConnection(qint64 code);
    // Closes the connection (what is queued still goes out first) and reports it. The Stops
    // still in it are followed until they have left, or until the connection ended without them
    // or kClosingBoundMs passed; the setup window says the disconnection in its status line, and
    // the news of those Stops in its Stop line. At that bound what the link still holds for it is
    // given up (its Stops and Gos not sent); a Stop the system still holds is cut by a reset only
    // where nothing said sent on the connection could be lost by it, and is followed on
    // otherwise. The connection stays open until the central has read the rest and closed its
    // side, or has taken nothing for kQuietBoundMs.
    void DoDisconnection(bool byUser);
    static constexpr int kClosingBoundMs = 10000;
    static constexpr int kQuietBoundMs = 60000;
    // True while the connection is up.
    bool CheckPort() const;
    bool IsConnected() const override { return CheckPort(); }
    QString GetFullStatusText() const;

    // --- receive path ---
    void Event_DataAvailable();
    void ParseReplyCS2(const QByteArray &frame);
    void ParseCANdigitalBahnReply(const QByteArray &frame);

    // --- send path ---
    // Queues one frame as it is (no framing, length or line end); logs the failure instead
    // when the link is not connected. Empty frames and the refusal frame are not sent.
    void SendBytesCS2(const QByteArray &frame);
    // Raw bytes from the raw-sending window, unchanged; logged as they are.
    void WriteString(const QByteArray &bytes);
    // Pushes written bytes out at once (while FlushBuffersAfterCommand is set); the queue's pass
    // does so anyway, with what it gathered.
    void FlushBuffer();
    bool SendRawBytes(const QByteArray &bytes) override;

    // --- the common commands (CommandLink), with the TCP link's own forms ---
    qint64 ProtocolCode() const override { return 51; }
    // A direction change and a supply request are handed over while the connection is down:
    // the send path notes in the traffic log that it could not send them.
    bool TakesWhileDisconnected(LinkUse use) const override
    {
        return use == LinkUse::Turn || use == LinkUse::Supply;
    }
    // The 5x code of the kind.
    qint64 KeyboardCode(qint64 kindCode) const override;
    // Codes 51..53: the builder's range; any other code: 127 and 1.
    qint64 GetVmax(qint64 code) const override;
    qint64 GetVmin(qint64 code) const override;
    using CommandLink::GetCVsingle;
    using CommandLink::SetCVsingle;
    // The same without sending when `skip` is set; the fourth argument is not used.
    void GetCVsingle(qint64 uid, qint64 cv, qint64 code, qint64 unused, bool skip);
    void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, qint64 unused, bool flag);

    // What may wait, in the send queue and the socket, for the central to take it. A central
    // that stops reading would otherwise let it grow without end: past it the link is closed,
    // with a message. Stop and Go are let through past it.
    static constexpr qint64 kMaxWaitingBytes = qint64(1) << 20;
    // What a pass of the queue gathers at most before it hands it to the system.
    static constexpr qint64 kGatheredBytes = 1024;
    // What the socket reads ahead of the receive path. A central that sends faster than the
    // frames are handled waits in the system's buffers, held back by the connection, instead of
    // piling up here.
    static constexpr qint64 kMaxUnreadBytes = 64 * 1024;

    // --- data ---
    bool FlushBuffersAfterCommand = true;
    bool pDisconnectedByUser = false;
    // Where Connect goes; the setup window sets them from its fields.
    QString pAddress;
    qint64 pPort = 15731;

    QTcpSocket &socket() { return *pSocket; }
    // Bytes received that do not make a whole frame yet.
    QByteArray pendingBytes() const;
    // Bytes the link holds for the central, queued or written and not yet taken by the system.
    qint64 bytesHeld() const;
    // Connections ended that still deliver what they hold.
    qsizetype connectionsClosing() const { return pClosing.size(); }

private:
    CommandLink::Kind LinkKind() const override { return CommandLink::Kind::Tcp; }
    enum Kind { KindFrame = 0, KindRaw = 1 };
    void writeQueued(const QByteArray &payload, int kind);
    // Hands what the queue's pass gathered to the system, and looks at what it holds then.
    void handOnGathered();
    // Code 51 for plain commands; accessories 51..53, routes 51..56, sensors and node answers
    // 51 and 56, track-reporter modules also 220..223.
    bool Carries(Family family, qint64 code) const override;
    // SendBytesCS2; only the waiting commands pause after their frames.
    bool sendFrame(const QByteArray &frame, Pace pace) override;
    void pauseBetweenHaltSteps() override { WaitAfterSendingCommand(); }
    void logLine(const QString &line) const;
    // Holds the queue while the connection holds what it may (see TcpOutgoing::congested).
    void updateCongestion();
    // What of the queue goes with a connection that ends: all of it (the user ends it), the
    // Stops and the rest of the record on the wire (the central closed its side, and may still
    // read ours: the rule of the program's end), or nothing (it failed).
    enum class Rest { All, StopsAndRecord, Nothing };
    // Ends the connection (writing what waits first, where it still can) and reports it.
    void endConnection(Rest rest, bool byUser);
    // Hands the connection's outgoing side over to its closing, with `rest` of what the queue
    // holds, and closes the socket.
    void closeConnection(Rest rest);
    // Ends the connection by `close`, and says so by `say`: at once, or, where followed Stops'
    // news comes in the next turn, in that turn right before it.
    void sayEnded(const std::function<void()> &close, std::function<void()> say);
    TcpOutgoing *newOutgoing();
    StopState StopVerdict(const FollowedStop &stop) override;
    qint64 StopPort() const override { return pPort; }
    quint64 recordOnTheWire() const override;
    void endingBegins(quint64 record) override;
    bool holdsAtEnd() const override;
    bool closeAtEnd() override;
    void closeNowAtEnd() override;
    // The attempt's time is up without an answer: it ends, and the setup window says so.
    void connectAttemptUnanswered();
    // Closes the connection of a central that stopped reading, dropping what waits, and says so.
    void dropStalledConnection();
    // Whether `bytes` may still wait to be sent; else drops the stalled connection.
    bool roomFor(const QByteArray &bytes);
    // The connection has ended: the bytes it left unread are still cut from where the received
    // ones end (the receive path takes them); once none is left, an unfinished frame is dropped.
    void receiveRestOfConnection();

    QTcpSocket *pSocket = nullptr;
    std::unique_ptr<FrameStreamReceiver> pReceiver;
    // Reads the bytes that one turn's budget left waiting.
    QTimer *pReadMore = nullptr;
    QHostAddress pInterfaceAddress;
    // The bytes on their way to the central on this connection (none while not connected), and
    // those of connections ended that still deliver what they hold.
    TcpOutgoing *pOut = nullptr;
    QList<TcpOutgoing *> pClosing;
    // Bytes gathered in this pass of the queue.
    qint64 pGathered = 0;
    // The queue writes the rest it hands over to a connection that ends.
    bool pWritingRest = false;
    QTimer *pConnectLimit = nullptr;
    qint64 pConnectDeadline = 0; // ticks
};
