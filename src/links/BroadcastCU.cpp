// The UDP link object: ports and roles, connecting and disconnecting, the receive path with its
// sender filter, and the send path with its paced queue.
#include "links/BroadcastCU.h"

#include "can/CANMaster13.h"
#include "can/LoggedFrame.h"
#include "can/ReplySinks.h"
#include "links/FrameStreamReceiver.h"
#include "links/LinkFront.h"
#include "links/LinkSettings.h"
#include "links/PacedSendQueue.h"
#include "links/Z21LAN.h"
#include "platform/DatagramBatch.h"
#include "platform/DatagramQueue.h"
#include "platform/NetworkCards.h"
#include "platform/SocketReports.h"
#include "platform/Sonderzeichen.h"
#include "platform/Ticks.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
// A port that could not be bound: which one and why, in red in the setup window's status line
// (in the user's language) and in the traffic log; no report of success follows.
void reportBindFailure(LinkFront &front, const LinkSettings &settings, qint64 port,
                       const QString &shown, const QString &logged)
{
    front.ShowStatusLine(front.TextOf(LinkFront::Text::UdpPortNotBound, port, shown), QColor(255, 0, 0));
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("not connected - UDP, Port ") + QString::number(port)
                                       + QStringLiteral(" could not be bound: ") + logged
                                       + QStringLiteral(" - ") + settings.gEthernetAddr);
}

// Why a bind failed, in the user's language where the program words the reason itself.
QString bindFailureReason(const LinkFront &front, QAbstractSocket::SocketError error,
                          const QString &systemText)
{
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return front.TextOf(LinkFront::Text::PortInUse);
    case QAbstractSocket::SocketAccessError:
        return front.TextOf(LinkFront::Text::PortAccessDenied);
    default:
        return systemText;
    }
}

void systemHostLookup(const QString &name, QObject *context,
                      std::function<void(const QList<QHostAddress> &)> found)
{
    QHostInfo::lookupHost(name, context,
                          [found = std::move(found)](const QHostInfo &info) { found(info.addresses()); });
}

CommandLink::StopFault stopFaultOf(platform::DatagramFault::Kind kind)
{
    switch (kind) {
    case platform::DatagramFault::Kind::PortUnreachable: return CommandLink::StopFault::PortUnreachable;
    case platform::DatagramFault::Kind::HostUnreachable: return CommandLink::StopFault::HostUnreachable;
    case platform::DatagramFault::Kind::Other: break;
    }
    return CommandLink::StopFault::SendFault;
}
} // namespace

BroadcastCU::BroadcastCU(LinkSettings &settings, LinkFront &front, QObject *parent)
    : QObject(parent), CommandLink(settings, front),
      pFaultNotice(std::make_unique<platform::DatagramFaultNotice>([this] { takeDatagramFaults(); })),
      pSocket(new QUdpSocket(this)), pHostLookup(systemHostLookup)
{
    pQueue = new PacedSendQueue(
        [this](const QByteArray &payload, int kind) { writeQueued(payload, kind); }, this);
    pReadMore = NewReadMoreTimer(this, [this] { Event_DataAvailable(); });
    // One turn of the receive path an event-loop pass: while a turn is due anyway, the socket's
    // notice waits for it (the turn's read arms the notice again).
    connect(pSocket, &QUdpSocket::readyRead, this, [this] {
        // A report about a datagram sent also wakes the reading (the notice of reports may have
        // taken it already); the socket's notice of the next datagram stays armed only once a
        // datagram is read after it.
        takeDatagramFaults();
        if (meIsPortIn && IsConnected() && !pSocket->hasPendingDatagrams())
            readAfterReport();
        if (!pReadMore->isActive() || pHandling)
            Event_DataAvailable();
    });
    connect(pSocket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // No datagram there to read is no fault of the link.
        if (error != QAbstractSocket::TemporaryError)
            Event_Error();
    });
    BroadcastCUConstructor();
}

BroadcastCU::~BroadcastCU() = default;

void BroadcastCU::SetHostLookup(HostLookup lookup)
{
    pHostLookup = lookup ? std::move(lookup) : HostLookup(systemHostLookup);
}

void BroadcastCU::BroadcastCUConstructor()
{
    pDisconnectedByUser = false;
    pReconnectingAttempt = 0;
    VstopPriorToTurn = 0;
    Vstop = 0;
    pAddress = pSettings.gEthernetAddr;
    pPort = pSocket->localPort();
    meIsPortIn = true;
    meIsPortOut = true;
    SendVstopPriorToTurn = true;
    SendOldSpeedAfterTurn = true;
    pStatusDatenBuffer.clear();
    myCAN = std::make_unique<CANMaster13>(pSettings);
    myCAN->Init();
    myZ21 = std::make_unique<Z21LAN>();
    myZ21->Init();
}

void BroadcastCU::SetPort(qint64 port) { pPort = port; }

void BroadcastCU::SetExclusivelyAsPortIn()
{
    meIsPortIn = true;
    meIsPortOut = false;
}

void BroadcastCU::SetExclusivelyAsPortOut()
{
    meIsPortIn = false;
    meIsPortOut = true;
}

void BroadcastCU::SetAsPortInAndAsPortOut()
{
    meIsPortIn = true;
    meIsPortOut = true;
}

bool BroadcastCU::IsConnected() const
{
    return pSocket->state() == QAbstractSocket::BoundState;
}

void BroadcastCU::DoConnection()
{
    pReconnectingAttempt = 0;
    // A new connection is not the user's disconnection any more.
    pDisconnectedByUser = false;
    // Binding again on a bound socket fails: close it first (what is queued still goes out).
    if (pSocket->state() != QAbstractSocket::UnconnectedState)
        Close();
    pReceived.clear();
    pTaking.clear();
    pTakingAt = 0;
    // The central's own sockets may share the port number on this computer, so ask to share.
    QString failure = QStringLiteral("no valid port");
    QString shownFailure = pFront.TextOf(LinkFront::Text::NoValidPort);
    if (pPort >= 1 && pPort <= 65535
        && !pSocket->bind(QHostAddress(QHostAddress::AnyIPv4), quint16(pPort),
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        failure = pSocket->errorString();
        shownFailure = bindFailureReason(pFront, pSocket->error(), failure);
    }
    pUnreachableAt = -1;
    pWritten.clear();
    pFaultNotice->release();
    // What a sending link sends may come back reported as unreachable: taken as it comes, so
    // that each report is matched to the datagrams written before it.
    if (IsConnected() && meIsPortOut && platform::reportDatagramFaults(pSocket->socketDescriptor()))
        pFaultNotice->watch(pSocket->socketDescriptor());
    // A burst then waits in the system's buffer while the event loop does other work.
    if (IsConnected()) {
        pSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                 ReceiveBudget::kSocketBufferBytes);
        // The reading slots and the first blocks of the queue are made now, not by the first
        // burst.
        if (meIsPortIn) {
            if (!pBatch)
                pBatch = std::make_unique<DatagramBatch>();
            pBatch->prepare();
            pReceived.reserve(4);
            pReadBuffer.resize(DatagramBatch::kMaxDatagram);
        }
    }
    if (myCAN)
        myCAN->Init();
    if (myZ21)
        myZ21->Init();
    // A host name is looked up without blocking. What a sending link is given meanwhile waits
    // for the address (a datagram without one would be lost, Stop as well).
    pLookup.reset();
    pQueue->setHeld(false);
    const QHostAddress literal(pAddress);
    if (meIsPortOut && IsConnected() && literal.isNull() && !pAddress.trimmed().isEmpty()
        && pResolvedName != pAddress) {
        const QString name = pAddress;
        pQueue->setHeld(true);
        pLookup = std::make_unique<QObject>();
        QObject *const lookup = pLookup.get();
        pHostLookup(name, lookup, [this, name, lookup](const QList<QHostAddress> &found) {
            if (pLookup.get() != lookup)
                return; // a lookup given up
            // Gone once this answer is handled: it runs inside it now.
            pLookup.release()->deleteLater();
            for (const QHostAddress &a : found)
                if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                    pResolvedName = name;
                    pResolvedAddress = a;
                    pQueue->setHeld(false);
                    return;
                }
            centralNotFound(name);
        });
    }
    // A port held by another program leaves the link unbound: every command would vanish.
    if (IsConnected())
        pFront.ShowConnectionResult(true, pPort);
    else
        reportBindFailure(pFront, pSettings, pPort, shownFailure, failure);
}

bool BroadcastCU::CheckPort()
{
    if (!IsConnected())
        return false;
    pReconnectingAttempt = 0;
    return true;
}

void BroadcastCU::TerminateConnection(qint64 code)
{
    pDisconnectedByUser = true;
    if ((code == 1290 || code == 1291) && myZ21) {
        SendBytesZ21(myZ21->Logoff());
        Poll();
        WaitAfterSendingCommand();
    }
}

void BroadcastCU::DoDisconnection(bool byUser)
{
    pFront.ShowEthernetStatusInSetupWindow(IsConnected());
    pFront.ShowDisconnectionResult(byUser || pDisconnectedByUser, pPort);
}

void BroadcastCU::centralNotFound(const QString &name)
{
    // Nothing could ever leave: what waits is dropped, and the link is no longer connected, so
    // the senders skip their commands as for a port that could not be bound.
    pQueue->clear();
    pQueue->setHeld(false);
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("host not found: ") + name);
    pFaultNotice->release();
    pSocket->close();
    pReceived.clear();
    pTaking.clear();
    pTakingAt = 0;
    DoDisconnection(false);
    // A Stop that waited for the address is said after the disconnection, not hidden by it.
    unwrittenStopsNotSent(StopFault::CentralNotFound);
}

void BroadcastCU::Close()
{
    // Without the central's address what waits is not sent (a Stop says so).
    pLookup.reset();
    pQueue->setHeld(false);
    pQueue->flush();
    pFaultNotice->release();
    pSocket->close();
    // Datagrams read and not yet handled go with the socket, as those still in its buffer do.
    pReceived.clear();
    pTaking.clear();
    pTakingAt = 0;
}

void BroadcastCU::Event_Error()
{
    DoDisconnection(false);
}

QString BroadcastCU::GetFullStatusText() const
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
            + BroadcastAddress().toString() + cr;
    text += (german ? QStringLiteral("hereinkommende Pakete: ") : QStringLiteral("packets available: "))
            + QString::number(pSocket->hasPendingDatagrams() ? 1 : 0) + cr;
    text += (german ? QStringLiteral("eigene Adresse: ") : QStringLiteral("local address: "))
            + pSocket->localAddress().toString() + cr;
    if (IsConnected())
        text += german ? QStringLiteral("ist verbunden mit ") : QStringLiteral("is connected to ");
    text += (german ? QStringLiteral("Port: ") : QStringLiteral("port: "))
            + QString::number(pSocket->localPort()) + cr;
    text += (german ? QStringLiteral("letzter Fehler: ") : QStringLiteral("last error: "))
            + QString::number(int(pSocket->error())) + cr;
    return text;
}

QHostAddress BroadcastCU::BroadcastAddress() const
{
    const QList<QNetworkInterface> cards = QNetworkInterface::allInterfaces();
    const qint64 card = pSettings.gEthernetCard;
    if (card >= 0 && card < cards.size())
        for (const QNetworkAddressEntry &entry : cards.at(card).addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.broadcast().isNull())
                return entry.broadcast();
    return QHostAddress(QHostAddress::Broadcast);
}

QList<QHostAddress> BroadcastCU::LocalAddresses() { return QNetworkInterface::allAddresses(); }

// --- receive path ---

bool BroadcastCU::AcceptsSender(const QHostAddress &sender) const
{
    const LinkSettings &s = pSettings;
    if (s.gBroadCastAcceptInFromAll)
        return true;
    if (s.gBroadCastAcceptInFromRemote) {
        // A host name never equals a sender address; the resolved address does.
        const QHostAddress remote(pAddress);
        if (!remote.isNull() && remote.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    }
    if (s.gBroadCastAcceptInFrom255 && BroadcastAddress().isEqual(sender, QHostAddress::ConvertV4MappedToIPv4))
        return true;
    if (s.gBroadCastAcceptInFromLocal) {
        for (const QHostAddress &own : LocalAddresses())
            if (own.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4))
                return true;
    }
    return false;
}

void BroadcastCU::Event_DataAvailable()
{
    // A link that does not receive leaves its datagrams waiting.
    if (!meIsPortIn || !IsConnected())
        return;
    QElapsedTimer clock;
    clock.start();
    // A frame's handler may run the event loop (a wait somewhere in a window) and so come here
    // again: such a call only reads, and the turn already handling takes the new datagrams after
    // the one it is busy with, so frames are never handled inside one another.
    const bool socketWaits = readWaiting(clock);
    if (pHandling)
        return;
    handleQueued(clock);
    if (!pReceived.isEmpty() || pTakingAt + 13 <= pTaking.size() || socketWaits)
        pReadMore->start();
}

namespace {
// The room the receive queue needs for one datagram of the largest size.
constexpr qsizetype kWorstRecord = std::max(DatagramQueue::kBlockBytes,
                                            DatagramBatch::kMaxDatagram + DatagramQueue::kRecordOverhead);
} // namespace

bool BroadcastCU::readWaiting(const QElapsedTimer &clock)
{
    // Reading comes first: while a burst lasts the system's buffer is emptied at the pace it is
    // filled, and what is read waits here (bounded) for the turns after.
    if (!pSocket->hasPendingDatagrams())
        return false;
    // The first datagram through the socket object, which keeps its notice of the next ones armed.
    if (!readOneDatagram())
        return true; // full: the rest waits with the system (or is lost there, as UDP does)
    if (!pBatch)
        pBatch = std::make_unique<DatagramBatch>();
    for (;;) {
        if (clock.nsecsElapsed() > ReceiveBudget::kNanoseconds)
            return true;
        const int wanted = int(std::min<qsizetype>(DatagramBatch::kCapacity,
                                                   pReceived.room() / kWorstRecord));
        if (wanted <= 0)
            return true;
        const int got = pBatch->read(pSocket->socketDescriptor(), wanted);
        for (int i = 0; i < got; ++i)
            pReceived.push(pBatch->data(i), pBatch->size(i), pBatch->senderOf(i));
        if (got < wanted)
            return false; // none waits now (or the socket's own reading reports an error)
    }
}

void BroadcastCU::handleQueued(const QElapsedTimer &clock)
{
    // Cleared however the turn ends, so a handler's failure does not leave the link reading only.
    struct Handling
    {
        bool &flag;
        explicit Handling(bool &f) : flag(f) { flag = true; }
        ~Handling() { flag = false; }
    } handling(pHandling);
    // One sender is asked about once a turn: the settings hold for a turn.
    const bool fromAll = pSettings.gBroadCastAcceptInFromAll;
    quint64 knownSender = 0;
    bool knownAccepted = false;
    // The share counts frames, not datagrams: one datagram may carry thousands, and the rest of
    // such a datagram waits for the next turn as the rest of the queue does.
    pNotedSender = 0;
    int handled = 0;
    while (meIsPortIn && IsConnected()) {
        // A bounded share a turn: the rest after the other events waiting. A turn whose reading
        // took half the budget handles none (a frame may open a window; the queue filling up
        // ends the reading).
        if (handled >= ReceiveBudget::kFrames
            || clock.nsecsElapsed() > (handled == 0 ? ReceiveBudget::kNanoseconds / 2
                                                    : ReceiveBudget::kNanoseconds))
            break;
        if (takeNextFrame()) {
            ++handled;
            continue;
        }
        if (pReceived.isEmpty())
            break;
        const DatagramQueue::Datagram d = pReceived.front();
        bool accepted = fromAll;
        if (!accepted) {
            const quint64 key = d.sender.key();
            if (key != 0 && key == knownSender) {
                accepted = knownAccepted;
            } else {
                accepted = AcceptsSender(d.sender.toHostAddress());
                knownSender = key;
                knownAccepted = accepted;
            }
        }
        ++handled;
        if (!accepted) {
            pReceived.pop();
            continue;
        }
        NoteSender(d.sender);
        // Copied out before it leaves the queue: a handler may read more into it.
        if (d.size == 13) {
            pFrame.resize(13);
            std::memcpy(pFrame.data(), d.data, 13);
            pReceived.pop();
            takeDatagram(pFrame.constData(), 13);
        } else {
            const QByteArray bytes(d.data, d.size);
            pReceived.pop();
            takeDatagram(bytes.constData(), bytes.size());
        }
    }
}

void BroadcastCU::NoteSender(const DatagramQueue::Sender &sender)
{
    // Told again only when the sender changes within a turn: a flood from one host costs
    // nothing here.
    const quint64 key = sender.key();
    if (!myCAN || (key != 0 && key == pNotedSender))
        return;
    pNotedSender = key;
    const QHostAddress address = sender.toHostAddress();
    // A host name never equals a sender address: then the link does not know the central's.
    const QHostAddress central(pAddress);
    myCAN->SetFrameSender(address.toString(),
                          central.isNull()
                              || central.isEqual(address, QHostAddress::ConvertV4MappedToIPv4));
}

void BroadcastCU::takeDatagram(const char *bytes, qint64 size)
{
    // A bare frame header with data length 0 carries nothing.
    if (size == 5 && bytes[4] == 0)
        return;
    // The common datagram, one frame, goes through a frame kept from the last one: no allocation
    // unless a handler kept a copy of it.
    const bool single = size == 13;
    if (single && bytes != pFrame.constData()) {
        pFrame.resize(13);
        std::memcpy(pFrame.data(), bytes, 13);
    }
    const QByteArray payload = single ? pFrame : QByteArray(bytes, size);
    ReplyRoutes::get().AddProtocolFrame(LoggedFrame::In, payload);
    if (size == 0)
        return; // logged, but no frame to offer
    if (single || size < 13) {
        takeFrame(payload);
        return;
    }
    // A datagram may carry several frames: each is offered and parsed, in order, from here on
    // one at a time (a trailing piece shorter than a frame carries none).
    pTaking = payload;
    pTakingAt = 0;
    takeNextFrame();
}

bool BroadcastCU::takeNextFrame()
{
    if (pTakingAt + 13 > pTaking.size()) {
        if (!pTaking.isEmpty()) {
            pTaking.clear();
            pTakingAt = 0;
        }
        return false;
    }
    // Copied out first: a handler may run the event loop, and the link be closed meanwhile.
    pFrame.resize(13);
    std::memcpy(pFrame.data(), pTaking.constData() + pTakingAt, 13);
    pTakingAt += 13;
    takeFrame(pFrame);
    return true;
}

void BroadcastCU::takeFrame(const QByteArray &frame)
{
    // The raw-sending window's awaited answer, asked afresh for every frame: the window may
    // stop waiting in between.
    if (pFront.WaitsForRawReply())
        pFront.TakeRawReply(frame, CanFrameView(frame));
    // Every frame reaches the parser, pings and description queries included: the program
    // answers the central as a node whatever gBroadcastAcceptPing says.
    ParseReplyCS2(frame);
}

void BroadcastCU::ParseReplyCS2(const QByteArray &frame)
{
    if (myCAN && !frame.isEmpty())
        myCAN->ParseReplyBRWD(frame);
}

// --- send path ---

void BroadcastCU::SendBytesCS2(const QByteArray &frame) { queueFrame(frame); }

bool BroadcastCU::queueFrame(const QByteArray &frame)
{
    if (!meIsPortOut)
        return false;
    QByteArray payload = frame;
    if (payload.size() < 13)
        payload.append(QByteArray(13 - payload.size(), '\0'));
    if (payload == QByteArray(13, '\0'))
        return false; // a builder's refusal is never put on the wire
    pQueue->enqueue(payload, KindCAN);
    return true;
}

void BroadcastCU::SendBytesZ21(const QByteArray &bytes)
{
    if (!meIsPortOut)
        return;
    pQueue->enqueue(bytes, KindZ21);
}

bool BroadcastCU::SendRawBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    const qint64 device = pSettings.gDevice;
    if (device == 13 || device == 14) {
        // A short frame is filled up with zero bytes: one of zeros only would be the refusal.
        if (bytes.size() <= 13 && bytes.count('\0') == bytes.size())
            return false;
        SendBytesCS2(bytes);
    } else {
        SendBytesZ21(bytes);
    }
    Poll();
    return true;
}

QHostAddress BroadcastCU::destination() const
{
    if (pSettings.gBroadCastOutTo255)
        return BroadcastAddress();
    const QHostAddress literal(pAddress);
    if (!literal.isNull())
        return literal;
    if (pResolvedName == pAddress)
        return pResolvedAddress;
    return QHostAddress();
}

void BroadcastCU::writeQueued(const QByteArray &payload, int kind)
{
    const quint64 mark = followedStop(pQueue->writingMark()) ? pQueue->writingMark() : 0;
    // An unbound socket would bind itself to a random port on writing and look connected:
    // a link that is not connected sends nothing.
    const QHostAddress to = IsConnected() ? destination() : QHostAddress();
    if (to.isNull() || pPort < 1 || pPort > 65535) {
        StopNotSent(mark, StopFault::LinkClosed);
        return;
    }
    // A report still waiting would fail this datagram; taken now, it belongs to one before.
    takeDatagramFaults();
    const bool sent = pSocket->writeDatagram(payload, to, quint16(pPort)) == payload.size();
    if (sent)
        noteWritten(payload, mark);
    if (FollowedStop *stop = followedStop(mark)) {
        stop->written = true;
        stop->writtenMs = pQueue->now();
        if (!sent) {
            StopNotSent(mark, StopFault::NotWritten);
        } else if (stop->waitingSaid) {
            // Said to wait (for the address): told again once a report about it had time to come.
            QTimer::singleShot(platform::scaledMs(kStopDecidedMs), Qt::PreciseTimer, this,
                               [this, mark] { decideWrittenStop(mark); });
        }
    }
    if (!payload.isEmpty())
        ReplyRoutes::get().AddProtocolFrame(kind == KindZ21 ? LoggedFrame::OutZ21 : LoggedFrame::Out, payload);
}

void BroadcastCU::noteWritten(const QByteArray &bytes, quint64 mark)
{
    const qint64 now = pQueue->now();
    const qint64 oldest = now - kReportsComeWithinMs;
    while (!pWritten.isEmpty() && (pWritten.size() >= kWrittenKept || pWritten.first().ms < oldest))
        pWritten.removeFirst();
    pWritten.append({bytes, now, mark});
}

bool BroadcastCU::takeDatagramFaults()
{
    if (!IsConnected() || !meIsPortOut)
        return false;
    const QList<platform::DatagramFault> faults = platform::takeDatagramFaults(pSocket->socketDescriptor());
    if (faults.isEmpty())
        return false;
    // What these reports can be about: the datagrams written after the newest one reported
    // before. One written before that has had its report then, or is reported no more.
    const QList<Written> &written = pWritten;
    const QHostAddress to = destination();
    // Reports come in the order of their datagrams: the newest belongs to the newest datagram it
    // quotes, the one before it to one written before that.
    QList<QPair<quint64, StopFault>> stops;
    qsizetype before = written.size();
    qsizetype newest = -1; // the newest datagram reported now
    for (auto fault = faults.crbegin(); fault != faults.crend(); ++fault) {
        if (fault->port != pPort || !fault->to.isEqual(to, QHostAddress::ConvertV4MappedToIPv4))
            continue;
        qsizetype at = before - 1;
        while (at >= 0 && !written.at(at).bytes.startsWith(fault->datagram))
            --at;
        if (at < 0)
            continue;
        before = at;
        newest = std::max(newest, at);
        const Written &datagram = written.at(at);
        const StopFault why = stopFaultOf(fault->kind);
        if (fault->kind != platform::DatagramFault::Kind::Other && datagram.ms > pUnreachableAt) {
            pUnreachableAt = datagram.ms;
            pUnreachableFault = why;
        }
        if (datagram.mark != 0)
            stops.prepend({datagram.mark, why});
    }
    // Those written after the newest reported may still have reports of their own to come.
    if (newest >= 0)
        pWritten.remove(0, newest + 1);
    for (const auto &[mark, why] : std::as_const(stops))
        StopNotSent(mark, why);
    return true;
}

bool BroadcastCU::readOneDatagram()
{
    constexpr qsizetype kMaxDatagram = DatagramBatch::kMaxDatagram;
    if (pReceived.room() < kWorstRecord)
        return false;
    if (pReadBuffer.size() < kMaxDatagram)
        pReadBuffer.resize(kMaxDatagram);
    QHostAddress sender;
    const qint64 size = pSocket->readDatagram(pReadBuffer.data(), kMaxDatagram, &sender);
    if (size >= 0)
        pReceived.push(pReadBuffer.constData(), size, DatagramQueue::Sender::from(sender));
    return true;
}

void BroadcastCU::readAfterReport()
{
    // Mostly none is there; one that came meanwhile is kept as any other. Without room, the
    // reading that frees room reads (and arms) anyway.
    readOneDatagram();
}

CommandLink::StopState BroadcastCU::StopVerdict(const FollowedStop &stop)
{
    // A report about the Stop decides it itself.
    takeDatagramFaults();
    if (!stop.written) {
        if (lookingUp() && pQueue->holdsMark(stop.mark))
            return {StopState::Is::Waiting, StopWait::LookingUpCentral};
        return {StopState::Is::NotSent, StopFault::LinkClosed};
    }
    return writtenStopFinding(stop);
}

CommandLink::StopState BroadcastCU::writtenStopFinding(const FollowedStop &stop) const
{
    if (pUnreachableAt >= 0 && std::abs(stop.writtenMs - pUnreachableAt) < kUnreachableMs)
        return {StopState::Is::NotSent, pUnreachableFault};
    return {};
}

void BroadcastCU::decideWrittenStop(quint64 mark)
{
    takeDatagramFaults();
    const FollowedStop *stop = followedStop(mark);
    if (!stop)
        return;
    const StopState state = writtenStopFinding(*stop);
    if (state.is == StopState::Is::NotSent)
        StopNotSent(mark, state.why);
    else
        StopWentOut(mark, stop->writtenMs); // how late: to its writing, not to this look
}

void BroadcastCU::unwrittenStopsNotSent(StopFault fault)
{
    QList<quint64> marks;
    for (const FollowedStop &stop : std::as_const(followedStops()))
        if (!stop.written)
            marks << stop.mark;
    for (const quint64 mark : std::as_const(marks))
        StopNotSent(mark, fault);
}

bool BroadcastCU::sendFrame(const QByteArray &frame, Pace pace)
{
    if (!queueFrame(frame))
        return false;
    if (pace != Pace::Bare && pace != Pace::Read)
        WaitAfterSendingCommand();
    return true;
}

void BroadcastCU::sendZ21Command(const QByteArray &bytes)
{
    if (!meIsPortOut)
        return;
    SendBytesZ21(bytes);
    WaitAfterSendingCommand();
}

bool BroadcastCU::Carries(Family family, qint64 code) const
{
    const bool plain = code == 61 || code == 64 || code == 67;
    switch (family) {
    case Family::Plain: return plain;
    case Family::Accessory: return code >= 61 && code <= 69;
    case Family::Route: return code >= 61 && code <= 66;
    case Family::Sensor: return plain || code == 66;
    case Family::Module: return plain || (code >= 220 && code <= 223);
    }
    return false;
}

qint64 BroadcastCU::KeyboardCode(qint64 kindCode) const
{
    switch (kindCode) {
    case 52: case 53: case 55: case 56: return kindCode + 10;
    default: return kindCode;
    }
}

Z21LAN *BroadcastCU::z21For(qint64 code) const
{
    return (code == 1290 || code == 1291) ? myZ21.get() : nullptr;
}
