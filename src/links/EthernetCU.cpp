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
#include "links/TcpOutgoing.h"
#include "platform/NetworkCards.h"
#include "platform/Dialogs.h"
#include "platform/Sonderzeichen.h"
#include "platform/Ticks.h"

#include <QColor>
#include <QPointer>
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

EthernetCU::~EthernetCU()
{
    // Each hands the system its Stops and closes so that the system still delivers them.
    delete std::exchange(pOut, nullptr);
    qDeleteAll(std::exchange(pClosing, {}));
}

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
    // output is left switched on, and its Stops are followed to their end; for one that is not
    // up, nothing could send it.
    closeConnection(CheckPort() ? Rest::All : Rest::Nothing);
    pConnectLimit->stop();
    if (pSocket->state() != QAbstractSocket::UnconnectedState)
        pSocket->abort();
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
    delete std::exchange(pOut, nullptr);
    pOut = newOutgoing();
    if (!pOut->open(pSocket->socketDescriptor())) {
        // Nothing could be written on it.
        delete std::exchange(pOut, nullptr);
        pSocket->abort();
        logLine(QStringLiteral("not connected - TCP/IP, no descriptor for the connection"));
        pFront.ShowConnectionResult(false, pPort);
        return;
    }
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
    // The socket tells of the error before it closes: on a connection that failed what waits can
    // no longer be written. A central that closed its side may still read ours: it gets what the
    // program's end would still give it, never a record cut.
    endConnection(pOut && pOut->centralClosedItsSide() ? Rest::StopsAndRecord : Rest::Nothing, false);
}

void EthernetCU::TerminateConnection(qint64 /*code*/)
{
    pDisconnectedByUser = true;
}

void EthernetCU::DoDisconnection(bool byUser) { endConnection(CheckPort() ? Rest::All : Rest::Nothing, byUser); }

void EthernetCU::endConnection(Rest rest, bool byUser)
{
    const qint64 port = pSocket->peerPort() ? pSocket->peerPort() : pPort;
    const bool regular = byUser || pDisconnectedByUser;
    // The setup window's status line says the disconnection, its Stop line what becomes of the
    // Stops the connection still holds; a Stop's news is said in the next turn (with the window
    // where it was given), so then is the disconnection.
    const auto say = [this, port, regular] {
        pFront.ShowEthernetStatusInSetupWindow(CheckPort());
        pFront.ShowDisconnectionResult(regular, port);
    };
    sayEnded(
        [this, rest] {
            closeConnection(rest);
            receiveRestOfConnection();
        },
        say);
}

void EthernetCU::sayEnded(const std::function<void()> &close, std::function<void()> say)
{
    const bool later = StopsUndecided() > 0;
    if (later)
        platform::handOn([link = QPointer<EthernetCU>(this), say] {
            if (link)
                say();
        });
    close();
    if (!later)
        say();
}

void EthernetCU::closeConnection(Rest rest)
{
    TcpOutgoing *out = std::exchange(pOut, nullptr);
    if (out && rest != Rest::Nothing) {
        // What is still queued goes out first, so no accessory output is left switched on; to a
        // central that closed its side only what the program's end would still send.
        pOut = out;
        if (rest == Rest::StopsAndRecord) {
            const quint64 record = recordOnTheWire();
            out->keepOnly(record);
            pQueue->keepOnly(record);
        }
        pWritingRest = true;
        pQueue->flush();
        pWritingRest = false;
        pOut = nullptr;
    }
    pQueue->clear();
    pQueue->setCongested(false);
    pGathered = 0;
    // The toolkit's socket holds nothing to write (this link writes through its own): it closes
    // at once, and the connection stays open while the closing side delivers what it holds.
    if (pSocket->state() != QAbstractSocket::UnconnectedState)
        pSocket->disconnectFromHost();
    if (out) {
        pClosing << out;
        out->close(platform::scaledMs(kClosingBoundMs), platform::scaledMs(kQuietBoundMs));
    }
    // A Stop that no connection holds any more was not sent.
    QList<quint64> gone;
    for (const FollowedStop &stop : std::as_const(followedStops())) {
        bool held = false;
        for (const TcpOutgoing *closing : std::as_const(pClosing))
            held = held || closing->follows(stop.mark);
        if (!held)
            gone << stop.mark;
    }
    for (const quint64 mark : std::as_const(gone))
        StopNotSent(mark, StopFault::LinkClosed);
}

TcpOutgoing *EthernetCU::newOutgoing()
{
    auto *out = new TcpOutgoing(this);
    TcpOutgoing::Tells tells;
    tells.stopOut = [this](quint64 mark) { StopWentOut(mark); };
    tells.stopLost = [this](quint64 mark, TcpOutgoing::Tells::Lost why) {
        switch (why) {
        case TcpOutgoing::Tells::Lost::Stalled: StopNotSent(mark, StopFault::CentralNotReading); return;
        // Past the bound of a connection that ended, while another may be up by now: that one
        // ended without it.
        case TcpOutgoing::Tells::Lost::OutOfTime: StopNotSent(mark, StopFault::ConnectionEnded); return;
        case TcpOutgoing::Tells::Lost::Failed: StopNotSent(mark, StopFault::LinkClosed); return;
        }
    };
    tells.noticed = [this, out] {
        if (out != pOut)
            return;
        if (!out->handOn()) {
            // A write found the connection gone before the socket said so.
            Event_Error();
            return;
        }
        updateCongestion();
        endingMoved();
    };
    tells.closed = [this, out] {
        pClosing.removeAll(out);
        if (pOut == out)
            pOut = nullptr;
        out->deleteLater();
        endingMoved();
    };
    out->setTells(std::move(tells));
    return out;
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
    if (!pOut || (!CheckPort() && !pWritingRest)) {
        logLine(QStringLiteral("sending failed - not connected"));
        return;
    }
    FollowedStop *stop = followedStop(pQueue->writingMark());
    pOut->take(payload, stop ? stop->mark : 0, pQueue->writingGroup(), pQueue->writingUrgent(), pQueue->writingStop());
    pGathered += payload.size();
    if (stop)
        stop->written = true;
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
    if (pOut && !pOut->handOn()) {
        // A write found the connection gone: said as the socket's error is, from the event loop
        // (this runs inside a pass of the queue).
        QTimer::singleShot(0, this, [this, out = QPointer<TcpOutgoing>(pOut)] {
            if (out && out == pOut)
                Event_Error();
        });
        return;
    }
    updateCongestion();
    endingMoved();
}

bool EthernetCU::roomFor(const QByteArray &bytes)
{
    if (bytesHeld() + bytes.size() <= kMaxWaitingBytes)
        return true;
    dropStalledConnection();
    return false;
}

qint64 EthernetCU::bytesHeld() const { return pQueue->pendingBytes() + (pOut ? pOut->held() : 0); }

void EthernetCU::updateCongestion()
{
    if (!pOut)
        return;
    // At the end what is kept goes as fast as the system takes it.
    pQueue->setCongested(!pOut->ending() && pOut->congested());
}

CommandLink::StopState EthernetCU::StopVerdict(const FollowedStop &stop)
{
    // What the system holds now: a Stop on the wire is decided by this.
    bool held = false;
    QList<TcpOutgoing *> outs = pClosing;
    if (pOut)
        outs << pOut;
    for (TcpOutgoing *out : std::as_const(outs)) {
        out->look();
        held = held || out->follows(stop.mark);
    }
    if (!followedStop(stop.mark))
        return {};
    if (!held)
        return {StopState::Is::NotSent, StopFault::LinkClosed};
    // Still in the connection: followed until it leaves or the connection ends.
    return {StopState::Is::Waiting, StopWait::CentralNotReading};
}

quint64 EthernetCU::recordOnTheWire() const
{
    if (!pOut)
        return 0;
    const quint64 record = pOut->lastRecordHandedOn();
    return pOut->holdsRecord(record) || pQueue->holdsGroup(record) ? record : 0;
}

void EthernetCU::endingBegins(quint64 record)
{
    if (pOut)
        pOut->endForQuit(record);
    // A connection ended before keeps the rest of its own record begun.
    for (TcpOutgoing *out : QList<TcpOutgoing *>(pClosing))
        out->endForQuit(out->holdsRecord(out->lastRecordHandedOn()) ? out->lastRecordHandedOn() : 0);
    updateCongestion();
}

bool EthernetCU::holdsAtEnd() const { return pOut && pOut->held() > 0; }

bool EthernetCU::closeAtEnd()
{
    // The toolkit's socket first (it holds nothing to write): the connection then stays open
    // with the outgoing side alone, which closes once the central has read everything it was
    // handed and closed its side.
    if (pSocket->state() != QAbstractSocket::UnconnectedState)
        pSocket->disconnectFromHost();
    if (TcpOutgoing *out = std::exchange(pOut, nullptr)) {
        pClosing << out;
        out->closeWhenDelivered();
    }
    return pClosing.isEmpty();
}

void EthernetCU::closeNowAtEnd()
{
    if (pSocket->state() != QAbstractSocket::UnconnectedState)
        pSocket->disconnectFromHost();
    if (pOut)
        pOut->closeNow();
    for (TcpOutgoing *out : QList<TcpOutgoing *>(pClosing))
        out->closeNow();
}

void EthernetCU::dropStalledConnection()
{
    const qint64 port = pSocket->peerPort() ? pSocket->peerPort() : pPort;
    const auto say = [this, port] {
        pFront.ShowEthernetStatusInSetupWindow(CheckPort());
        pFront.ShowDisconnectionResult(false, port);
        pFront.ShowStatusLine(pFront.TextOf(LinkFront::Text::CentralStoppedReading), QColor(200, 2, 11));
    };
    sayEnded(
        [this] {
            pQueue->clear();
            pQueue->setCongested(false);
            pGathered = 0;
            // What it holds is given up; what the system holds is cut by a reset unless that
            // would cost the central a Stop said sent (then it is followed on, as after a close).
            if (TcpOutgoing *out = std::exchange(pOut, nullptr)) {
                pClosing << out;
                out->dropStalled(platform::scaledMs(kQuietBoundMs));
            }
            pSocket->abort();
            pReceiver->clear();
            logLine(QStringLiteral("connection closed - the central stopped reading: more than ")
                    + QString::number(kMaxWaitingBytes) + QStringLiteral(" bytes waiting"));
        },
        say);
}

void EthernetCU::FlushBuffer()
{
    // The pass of the queue hands on what it gathered; this only hurries a pass still open.
    if (FlushBuffersAfterCommand)
        handOnGathered();
}

bool EthernetCU::sendFrame(const QByteArray &frame, Pace pace)
{
    if (frame.isEmpty() || isRefusal(frame))
        return false;
    // Not connected: the send path logs it, and the command goes on as if sent.
    SendBytesCS2(frame);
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
