// The TCP link object: construction, connecting and disconnecting, the receive path and the
// paced send path.
#include "links/EthernetCU.h"

#include "can/CANMaster13.h"
#include "can/LoggedFrame.h"
#include "can/ReplySinks.h"
#include "links/FrameStreamReceiver.h"
#include "links/LinkFront.h"
#include "links/LinkSettings.h"
#include "links/PacedSendQueue.h"
#include "platform/NetworkCards.h"
#include "platform/SocketReports.h"
#include "platform/Sonderzeichen.h"
#include "platform/Ticks.h"

#include <QColor>
#include <QTcpSocket>
#include <QTimer>

EthernetCU::EthernetCU(LinkSettings &settings, LinkFront &front, QObject *parent)
    : QObject(parent), CommandLink(settings, front), pSocket(new QTcpSocket(this)),
      pReceiver(std::make_unique<FrameStreamReceiver>(false))
{
    pSocket->setReadBufferSize(kMaxUnreadBytes);
    pQueue = new PacedSendQueue(
        [this](const QByteArray &payload, int kind) { writeQueued(payload, kind); }, this);
    pQueue->setAfterWrites([this] { handOnGathered(); });
    connect(pSocket, &QTcpSocket::connected, this, &EthernetCU::Event_Connected);
    connect(pSocket, &QTcpSocket::readyRead, this, &EthernetCU::Event_DataAvailable);
    connect(pSocket, &QTcpSocket::bytesWritten, this, [this] { updateCongestion(); });
    pWriteNotice = std::make_unique<platform::SocketWriteNotice>([this] { updateCongestion(); });
    // The notice's own descriptor must not keep a connection open that the socket has closed.
    connect(pSocket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state != QAbstractSocket::ConnectedState)
            releaseWriteNotice();
    });
    pConnectLimit = new QTimer(this);
    pConnectLimit->setSingleShot(true);
    connect(pConnectLimit, &QTimer::timeout, this, [this] {
        const QAbstractSocket::SocketState state = pSocket->state();
        if (state != QAbstractSocket::HostLookupState && state != QAbstractSocket::ConnectingState)
            return;
        // A timer may run out early (a clock moved by hand): the deadline counts.
        const qint64 left = pConnectDeadline - platform::ticks();
        if (left > 0)
            pConnectLimit->start(platform::ticksToTimerMs(left));
        else
            connectAttemptUnanswered();
    });
    pReadMore = NewReadMoreTimer(this, [this] { Event_DataAvailable(); });
    connect(pSocket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { Event_Error(); });
    EthernetCUConstructor();
}

EthernetCU::~EthernetCU() { releaseWriteNotice(); }

void EthernetCU::EthernetCUConstructor()
{
    Vstop = 0;
    VstopPriorToTurn = 0;
    FlushBuffersAfterCommand = true;
    pDisconnectedByUser = false;
    SendVstopPriorToTurn = true;
    SendOldSpeedAfterTurn = true;
    myCAN = std::make_unique<CANMaster13>(pSettings);
    myCAN->Init();
    // The node answers are built by the builder that exists now.
    if (CarriesNodeAnswers())
        RegisterNodeAnswers();
}

void EthernetCU::InitEthernet()
{
    const qint64 card = pSettings.gEthernetCard;
    if (card >= 0 && card < platform::networkCardCount()) {
        // A loopback card reaches no central elsewhere: binding to it would make every
        // connection to the network fail, so it leaves the choice open.
        const QHostAddress address(platform::networkCardAddress(card));
        pInterfaceAddress = address.isLoopback() ? QHostAddress() : address;
    }
    pDisconnectedByUser = false;
}

void EthernetCU::Connect()
{
    // What waits for a connection that is up goes out on it before it closes, so no accessory
    // output is left switched on; for one that is not up, nothing could send it.
    if (CheckPort()) {
        pQueue->flush();
        pSocket->flush();
    }
    settleStops(StopFault::LinkClosed, stopsOnWire());
    pConnectLimit->stop();
    releaseWriteNotice();
    if (pSocket->state() != QAbstractSocket::UnconnectedState)
        pSocket->abort();
    pQueue->clear();
    pQueue->setCongested(false);
    pWrittenTotal = 0;
    pGathered = 0;
    pReceiver->clear();
    if (!pInterfaceAddress.isNull())
        pSocket->bind(pInterfaceAddress, 0); // a card without that address any more: any
    if (pPort < 1 || pPort > 65535) {
        pFront.ShowConnectionResult(false, pPort);
        return;
    }
    pFront.ShowStatusLine(pFront.TextOf(LinkFront::Text::Connecting, pPort, pAddress), QColor(65, 65, 65));
    pSocket->connectToHost(pAddress, quint16(pPort));
    if (pSocket->state() == QAbstractSocket::UnconnectedState)
        return; // failed at once; the error says so
    const qint64 limit = kConnectTimeLimitMs * platform::kTicksPerSecond / 1000;
    pConnectDeadline = platform::ticks() + limit;
    pConnectLimit->start(platform::ticksToTimerMs(limit));
}

void EthernetCU::connectAttemptUnanswered()
{
    pSocket->abort();
    pReceiver->clear();
    logLine(QStringLiteral("not connected - TCP/IP, no answer from ") + pAddress + QStringLiteral(", Port ")
            + QString::number(pPort) + QStringLiteral(" within ") + QString::number(kConnectTimeLimitMs / 1000)
            + QStringLiteral(" s"));
    pFront.ShowStatusLine(pFront.TextOf(LinkFront::Text::NoAnswerToConnect, pPort, pAddress), QColor(200, 2, 11));
}

void EthernetCU::Event_Connected()
{
    pConnectLimit->stop();
    // A host name typed by the user becomes the address it led to.
    QHostAddress peer = pSocket->peerAddress();
    bool ok = false;
    const QHostAddress v4(peer.toIPv4Address(&ok));
    if (ok)
        peer = v4;
    pSettings.gEthernetAddr = peer.toString();
    pSettings.gEthernetPort = pSocket->peerPort();
    pReceiver->clear();
    // A frame goes at once, not held back for a reply to the one before (a central that delays
    // its acknowledgements would otherwise hold a Stop for them).
    pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    pLowWater = platform::setUnsentLowWater(pSocket->socketDescriptor(), int(kMaxSystemBytes)) ? int(kMaxSystemBytes) : 0;
    pWriteNotice->watch(pSocket->socketDescriptor());
    if (myCAN) {
        myCAN->Init();
        // Every frame on this connection comes from the central it leads to.
        myCAN->SetFrameSender(peer.toString(), true);
    }
    pFront.ShowConnectionResult(CheckPort(), pSocket->peerPort());
}

void EthernetCU::Event_Error()
{
    pConnectLimit->stop();
    // The socket tells of the error before it closes: what waits can no longer be written.
    endConnection(false, false);
}

void EthernetCU::TerminateConnection(qint64 /*code*/)
{
    pDisconnectedByUser = true;
}

void EthernetCU::DoDisconnection(bool byUser) { endConnection(CheckPort(), byUser); }

void EthernetCU::endConnection(bool writeWaiting, bool byUser)
{
    const qint64 port = pSocket->peerPort() ? pSocket->peerPort() : pPort;
    if (writeWaiting) {
        // What is still queued goes out first, so no accessory output is left switched on; the
        // socket closes once it is written.
        pQueue->flush();
        pSocket->flush();
    } else {
        // The connection has gone already: nothing queued can reach the central any more.
        pQueue->clear();
    }
    pQueue->setCongested(false);
    // A connection that failed took nothing more: what the system still held is lost with it.
    const QList<quint64> onWire = writeWaiting ? stopsOnWire() : QList<quint64>();
    releaseWriteNotice();
    pSocket->disconnectFromHost();
    receiveRestOfConnection();
    pFront.ShowEthernetStatusInSetupWindow(CheckPort());
    pFront.ShowDisconnectionResult(byUser || pDisconnectedByUser, port);
    // Said after the disconnection, so the setup window's status line ends with the Stop's fate.
    settleStops(StopFault::LinkClosed, onWire);
}

void EthernetCU::receiveRestOfConnection()
{
    // Dropping the bytes held for an unfinished frame while more of the same stream waits unread
    // would cut every frame after them from the wrong place.
    if (pSocket->isOpen() && pSocket->bytesAvailable() > 0)
        pReadMore->start();
    else
        pReceiver->clear();
}

bool EthernetCU::CheckPort() const
{
    return pSocket->state() == QAbstractSocket::ConnectedState;
}

QString EthernetCU::GetFullStatusText() const
{
    const bool german = pSettings.gLanguage == 2;
    const QString cr(QChar(13));
    QString text;
    text += (german ? QStringLiteral("gefundene Ethernet-Anschl") + Sonderzeichen::ckue
                          + QStringLiteral("sse: ")
                    : QStringLiteral("installed Ethernet cards: "))
            + QString::number(platform::networkCardCount()) + cr;
    text += (german ? QStringLiteral("verbunden mit Adresse: ")
                    : QStringLiteral("connected to address: "))
            + (pSocket->peerName().isEmpty() ? pAddress : pSocket->peerName()) + cr;
    text += (german ? QStringLiteral("entfernte Adresse: ") : QStringLiteral("remote address: "))
            + pSocket->peerAddress().toString() + cr;
    text += (german ? QStringLiteral("hereinkommende Bytes: ")
                    : QStringLiteral("bytes available: "))
            + QString::number(pSocket->bytesAvailable()) + cr;
    text += (german ? QStringLiteral("eigene Adresse: ") : QStringLiteral("local address: "))
            + pSocket->localAddress().toString() + cr;
    if (CheckPort())
        text += german ? QStringLiteral("ist verbunden mit ") : QStringLiteral("is connected to ");
    text += (german ? QStringLiteral("Port: ") : QStringLiteral("port: "))
            + QString::number(pSocket->peerPort() ? pSocket->peerPort() : pPort) + cr;
    text += (german ? QStringLiteral("letzter Fehler: ") : QStringLiteral("last error: "))
            + QString::number(int(pSocket->error())) + cr;
    return text;
}

// --- receive path ---

void EthernetCU::Event_DataAvailable()
{
    if (!pSocket->isOpen())
        return;
    // A bounded share a turn: the rest after the other events waiting.
    pReceiver->receive(pSocket->read(ReceiveBudget::kStreamBytes), [this](const QByteArray &frame) {
        HandleReceivedLinkFrame(myCAN.get(), frame, pFront);
    });
    if (pSocket->isOpen() && pSocket->bytesAvailable() > 0)
        pReadMore->start();
    else if (!CheckPort())
        pReceiver->clear(); // the connection has ended: an unfinished frame never completes
}

QByteArray EthernetCU::pendingBytes() const { return pReceiver->pending(); }

void EthernetCU::ParseReplyCS2(const QByteArray &frame)
{
    if (myCAN && !frame.isEmpty())
        myCAN->ParseReplyBRWD(frame);
}

void EthernetCU::ParseCANdigitalBahnReply(const QByteArray &frame)
{
    if (myCAN && !frame.isEmpty())
        myCAN->cdbParseReply(frame);
}

// --- send path ---

void EthernetCU::SendBytesCS2(const QByteArray &frame)
{
    if (frame.isEmpty() || frame == QByteArray(13, '\0'))
        return; // nothing, or a builder's refusal
    if (!CheckPort()) {
        logLine(QStringLiteral("sending failed - not connected"));
        return;
    }
    // Stop and Go may always wait: they are small and leave first.
    if (!pQueue->gatheringUrgent() && !roomFor(frame))
        return;
    pQueue->enqueue(frame, KindFrame);
}

void EthernetCU::WriteString(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (!CheckPort()) {
        logLine(QStringLiteral("sending failed - not connected"));
        return;
    }
    if (!roomFor(bytes))
        return;
    pQueue->enqueue(bytes, KindRaw);
}

bool EthernetCU::SendRawBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || isRefusal(bytes))
        return false;
    // A whole frame is written as a frame, so the log shows its CAN view.
    if (bytes.size() == 13)
        SendBytesCS2(bytes);
    else
        WriteString(bytes);
    FlushBuffer();
    return true;
}

void EthernetCU::writeQueued(const QByteArray &payload, int kind)
{
    // The connection may have ended while the item waited for its turn.
    if (!CheckPort()) {
        logLine(QStringLiteral("sending failed - not connected"));
        return;
    }
    pSocket->write(payload);
    pWrittenTotal += payload.size();
    pGathered += payload.size();
    if (FollowedStop *stop = followedStop(pQueue->writingMark())) {
        stop->written = true;
        stop->streamEnd = pWrittenTotal;
    }
    // What one pass of the queue writes goes to the system together (a frame at a time would
    // cost a segment and a call each); once the system holds enough, the items after it wait
    // in the queue, where Stop and Go still go before them.
    if (pGathered >= kGatheredBytes)
        handOnGathered();
    if (kind == KindRaw) {
        if (ReplyRoutes::ProtocolLogOn())
            logLine(QStringLiteral("out: ") + QString::fromLatin1(payload));
    } else {
        ReplyRoutes::get().AddProtocolFrame(LoggedFrame::Out, payload);
    }
}

void EthernetCU::handOnGathered()
{
    if (pGathered == 0)
        return;
    pGathered = 0;
    FlushBuffer();
    updateCongestion();
}

bool EthernetCU::roomFor(const QByteArray &bytes)
{
    if (pSocket->bytesToWrite() + pQueue->pendingBytes() + bytes.size() <= kMaxWaitingBytes)
        return true;
    dropStalledConnection();
    return false;
}

qint64 EthernetCU::systemHolds() const
{
    return pSocket->bytesToWrite() + std::max<qint64>(0, platform::unsentBytes(pSocket->socketDescriptor()));
}

void EthernetCU::updateCongestion()
{
    if (!CheckPort()) {
        pWriteNotice->setArmed(false);
        return;
    }
    const qint64 inSocket = pSocket->bytesToWrite();
    const qint64 inSystem = std::max<qint64>(0, platform::unsentBytes(pSocket->socketDescriptor()));
    const qint64 onWire = pWrittenTotal - inSocket - inSystem;
    QList<quint64> out;
    qint64 waitingEnd = -1; // the end of the last Stop still waiting in the system
    for (const FollowedStop &stop : std::as_const(followedStops())) {
        if (!stop.written)
            continue;
        if (stop.streamEnd <= onWire)
            out << stop.mark;
        else if (stop.streamEnd <= pWrittenTotal - inSocket)
            waitingEnd = std::max(waitingEnd, stop.streamEnd);
    }
    for (const quint64 mark : std::as_const(out))
        StopWentOut(mark);
    // While a Stop waits in the system nothing more goes in after it, and the system reports the
    // socket writable exactly once the Stop has left (what follows it there is all it holds
    // then).
    const qint64 after = waitingEnd >= 0 ? pWrittenTotal - inSocket - waitingEnd : 0;
    const int lowWater = waitingEnd >= 0 ? int(std::min<qint64>(2 * after + 1, kMaxSystemBytes)) : int(kMaxSystemBytes);
    if (pLowWater != 0 && lowWater != pLowWater && platform::setUnsentLowWater(pSocket->socketDescriptor(), lowWater))
        pLowWater = lowWater;
    const bool congested = inSocket > 0 || inSystem >= kMaxSystemBytes || waitingEnd >= 0;
    // The socket's own notice comes while it has something left over; else the system's.
    pWriteNotice->setArmed(inSocket == 0 && (inSystem >= kMaxSystemBytes || waitingEnd >= 0));
    pQueue->setCongested(congested);
}

void EthernetCU::releaseWriteNotice()
{
    if (pWriteNotice)
        pWriteNotice->release();
    pLowWater = 0;
}

QList<quint64> EthernetCU::stopsOnWire() const
{
    QList<quint64> out;
    if (!CheckPort())
        return out;
    const qint64 onWire = pWrittenTotal - systemHolds();
    for (const FollowedStop &stop : followedStops())
        if (stop.written && stop.streamEnd <= onWire)
            out << stop.mark;
    return out;
}

void EthernetCU::settleStops(StopFault fault, const QList<quint64> &onWire)
{
    const QList<FollowedStop> stops = followedStops();
    for (const FollowedStop &stop : stops) {
        if (onWire.contains(stop.mark))
            StopWentOut(stop.mark);
        else
            StopNotSent(stop.mark, fault);
    }
}

CommandLink::StopState EthernetCU::StopVerdict(const FollowedStop &stop)
{
    if (!CheckPort())
        return {StopState::Is::NotSent, StopFault::LinkClosed};
    // What the system holds now: a Stop on the wire is decided by this.
    updateCongestion();
    if (!followedStop(stop.mark))
        return {};
    // Still in the connection: followed until it leaves or the connection ends.
    return {StopState::Is::Waiting, StopWait::CentralNotReading};
}

void EthernetCU::dropStalledConnection()
{
    const qint64 port = pSocket->peerPort() ? pSocket->peerPort() : pPort;
    const QList<quint64> onWire = stopsOnWire();
    pQueue->clear();
    pQueue->setCongested(false);
    releaseWriteNotice();
    pSocket->abort();
    pReceiver->clear();
    pFront.ShowEthernetStatusInSetupWindow(CheckPort());
    pFront.ShowDisconnectionResult(false, port);
    logLine(QStringLiteral("connection closed - the central stopped reading: more than ")
            + QString::number(kMaxWaitingBytes) + QStringLiteral(" bytes waiting"));
    pFront.ShowStatusLine(pFront.TextOf(LinkFront::Text::CentralStoppedReading), QColor(200, 2, 11));
    settleStops(StopFault::CentralNotReading, onWire);
}

void EthernetCU::FlushBuffer()
{
    if (FlushBuffersAfterCommand)
        pSocket->flush();
}

bool EthernetCU::sendFrame(const QByteArray &frame, Pace pace)
{
    if (frame.isEmpty() || isRefusal(frame))
        return false;
    // Not connected: the send path logs it, and the command goes on as if sent.
    SendBytesCS2(frame);
    FlushBuffer();
    if (pace == Pace::Waited)
        WaitAfterSendingCommand();
    return true;
}

void EthernetCU::logLine(const QString &line) const { ReplyRoutes::get().AddProtocolLine(line); }

bool EthernetCU::Carries(Family family, qint64 code) const
{
    switch (family) {
    case Family::Plain: return code == 51;
    case Family::Accessory: return code >= 51 && code <= 53;
    case Family::Route: return code >= 51 && code <= 56;
    case Family::Sensor: return code == 51 || code == 56;
    case Family::Module: return code == 51 || (code >= 220 && code <= 223);
    }
    return false;
}

qint64 EthernetCU::KeyboardCode(qint64 kindCode) const
{
    switch (kindCode) {
    case 62: case 63: case 65: case 66: return kindCode - 10;
    default: return kindCode;
    }
}

qint64 EthernetCU::GetVmax(qint64 code) const
{
    if (code >= 51 && code <= 53)
        return myCAN ? myCAN->GetVmax() : 126;
    return 127;
}

qint64 EthernetCU::GetVmin(qint64 code) const
{
    if (code >= 51 && code <= 53 && myCAN)
        return myCAN->GetVmin();
    return 1;
}

void EthernetCU::GetCVsingle(qint64 uid, qint64 cv, qint64 code, qint64 /*unused*/, bool skip)
{
    if (!skip)
        GetCVsingle(uid, cv, code);
}

void EthernetCU::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, qint64 /*unused*/,
                             bool flag)
{
    SetCVsingle(uid, cv, value, code, flag);
}
