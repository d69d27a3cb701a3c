#include "links/TcpOutgoing.h"

#include "links/KeptAtTheEnd.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// What the system may take at the program's end: all it can buffer.
constexpr int kNoLowWater = 1 << 30;
} // namespace

TcpOutgoing::TcpOutgoing(QObject *parent) : QObject(parent) {}

TcpOutgoing::~TcpOutgoing()
{
    if (!pOut.isOpen())
        return;
    // Nobody is told any more: the link goes.
    pTells = {};
    endForQuit(0);
    if (!pOut.isOpen())
        return;
    handOn();
    pOut.closeGracefully();
}

bool TcpOutgoing::open(qintptr socket)
{
    if (!pOut.open(socket))
        return false;
    pLowWater = pOut.setLowWater(int(kMaxSystemBytes)) ? int(kMaxSystemBytes) : 0;
    pOut.notice(true, [this] { noticed(); }, false);
    return true;
}

void TcpOutgoing::take(const QByteArray &bytes, quint64 mark, quint64 group, bool urgent, bool stop)
{
    if (bytes.isEmpty())
        return;
    Piece piece{bytes, mark, group, urgent, stop};
    pHeldBytes += bytes.size();
    if (!urgent) {
        pPieces.append(std::move(piece));
        return;
    }
    // After the rest of an item begun and the Stops and Gos held already.
    qsizetype at = pHeadSent > 0 ? 1 : 0;
    while (at < pPieces.size() && pPieces.at(at).urgent)
        ++at;
    pPieces.insert(at, std::move(piece));
}

bool TcpOutgoing::follows(quint64 mark) const
{
    if (mark == 0)
        return false;
    return std::any_of(pFollowed.begin(), pFollowed.end(), [mark](const Followed &f) { return f.mark == mark; })
           || std::any_of(pPieces.begin(), pPieces.end(), [mark](const Piece &p) { return p.mark == mark; });
}

bool TcpOutgoing::holdsRecord(quint64 group) const
{
    return group != 0
           && std::any_of(pPieces.begin(), pPieces.end(), [group](const Piece &p) { return !p.urgent && p.group == group; });
}

bool TcpOutgoing::handOn()
{
    if (!pOut.isOpen())
        return false;
    if (pHandingOn)
        return true; // a Stop's news told from inside: the pass under way takes what came
    pHandingOn = true;
    bool failed = false;
    // What has left first: a Stop that has lets what waits behind it go.
    look();
    for (;;) {
        QList<QByteArrayView> pieces;
        qint64 offered = 0;
        for (qsizetype i = 0; i < pPieces.size() && pieces.size() < 64; ++i) {
            const Piece &piece = pPieces.at(i);
            const bool begun = i == 0 && pHeadSent > 0;
            if (paced() && !begun) {
                // A Go stays here while the system holds anything unsent ahead of it, so that
                // the program's end can still withdraw it (in the system it would reach the
                // central after the end); it could not leave sooner anyway.
                if (!piece.stop && piece.urgent && (pInSystem > 0 || offered > 0))
                    break;
                // While a Stop waits in the system only Stops follow it there.
                if (pStopWaits && !piece.stop)
                    break;
            }
            const QByteArrayView view = QByteArrayView(piece.bytes).sliced(i == 0 ? pHeadSent : 0);
            pieces << view;
            offered += view.size();
            // A followed Stop goes in last: what comes after it waits until it has left.
            if (piece.mark != 0 && paced())
                break;
        }
        if (offered == 0)
            break;
        const qint64 sent = pOut.send(pieces);
        if (sent < 0) {
            failed = true;
            break;
        }
        taken(sent);
        pRefused = sent < offered;
        look();
        if (pRefused)
            break;
    }
    pHandingOn = false;
    return !failed;
}

void TcpOutgoing::taken(qint64 bytes)
{
    while (bytes > 0 && !pPieces.isEmpty()) {
        Piece &head = pPieces.first();
        const qint64 rest = head.bytes.size() - pHeadSent;
        const qint64 now = std::min(bytes, rest);
        bytes -= now;
        pHanded += now;
        pHeldBytes -= now;
        if (!head.urgent)
            pLastGroup = head.group;
        if (now < rest) {
            pHeadSent += now;
            break;
        }
        if (head.mark != 0)
            pFollowed.append({head.mark, pHanded});
        pPieces.removeFirst();
        pHeadSent = 0;
    }
}

void TcpOutgoing::look()
{
    if (!pOut.isOpen())
        return;
    pInSystem = std::max<qint64>(0, pOut.unsent());
    const qint64 onWire = pHanded - pInSystem;
    QList<quint64> out;
    qint64 waitingEnd = -1;
    for (const Followed &f : std::as_const(pFollowed)) {
        if (f.end <= onWire)
            out << f.mark;
        else
            waitingEnd = std::max(waitingEnd, f.end);
    }
    pFollowed.removeIf([onWire](const Followed &f) { return f.end <= onWire; });
    pStopWaits = waitingEnd >= 0;
    const bool goHeld = paced() && pInSystem > 0 && holdsGo();
    if (paced()) {
        // While a Stop waits in the system nothing goes in after it but Stops: the system reports
        // the connection writable (below half its mark) exactly once the Stop has left; while a
        // Go is held here, once nothing is left unsent.
        const qint64 after = pHanded - waitingEnd;
        const int lowWater = pStopWaits ? int(std::min<qint64>(2 * after + 1, kMaxSystemBytes))
                             : goHeld   ? 1
                                        : int(kMaxSystemBytes);
        if (lowWater != pLowWater && pOut.setLowWater(lowWater))
            pLowWater = lowWater;
    }
    // Without a low-water mark the system's notice says only that its buffer has room: it would
    // come at every turn while a Stop waits or the system holds much, so only a refusal waits for
    // it. Once the sending side is shut the system says writable at every turn: nothing waits for it.
    pOut.setArmed(true, pPhase != Phase::ShutDown
                            && ((pHeldBytes > 0 && pRefused)
                                || (paced() && (pInSystem >= kMaxSystemBytes || pStopWaits || goHeld))));
    for (const quint64 mark : std::as_const(out))
        if (pTells.stopOut)
            pTells.stopOut(mark);
}

void TcpOutgoing::noticed()
{
    if (pPhase == Phase::Open) {
        if (pTells.noticed)
            pTells.noticed();
        return;
    }
    moveOn();
}

void TcpOutgoing::received()
{
    switch (pOut.dropReceived()) {
    case platform::TcpOutgoingDescriptor::Received::Read:
        break;
    case platform::TcpOutgoingDescriptor::Received::EndOfStream:
        // The central has closed its side; it may still read ours. The end stays readable.
        pPeerEnded = true;
        pOut.setArmed(false, false);
        break;
    case platform::TcpOutgoingDescriptor::Received::Failed:
        drop();
        return;
    }
    moveOn();
}

void TcpOutgoing::close(int boundMs, int quietMs)
{
    if (pPhase != Phase::Open || !pOut.isOpen())
        return;
    pPhase = Phase::Closing;
    pQuietMs = quietMs;
    pBound = new QTimer(this);
    pBound->setSingleShot(true);
    pBound->setTimerType(Qt::PreciseTimer);
    connect(pBound, &QTimer::timeout, this, [this] {
        if (pPastBound)
            quietPassed();
        else
            boundPassed();
    });
    pBound->start(boundMs);
    beginClosing();
    moveOn();
}

void TcpOutgoing::boundPassed()
{
    // What has left by now is out: only a Stop still here or in the system is not.
    look();
    if (!pOut.isOpen())
        return;
    if (followsStops()) {
        endWithout(Tells::Lost::OutOfTime, true); // a Stop must not reach the central after it was said not sent
        return;
    }
    // The Stops are out, and may still lie unread in the central's buffer: closing now would
    // answer the central's next frame with a reset, and a central that meets one gives up on the
    // connection with what it has not read. Only what the program still holds is given up; the
    // central reads what the system has, then the end, and closes its side.
    pPastBound = true;
    dropHeld();
    if (pPhase == Phase::Closing)
        shutDown();
    pQuietUnacknowledged = pOut.unacknowledged();
    pBound->start(pQuietMs);
    moveOn();
}

void TcpOutgoing::quietPassed()
{
    // A central that took more of what the system holds meanwhile reads on (and one that took
    // the last of it may still be reading it); one that neither reads nor closes its side is
    // given up on.
    const qint64 unacknowledged = pOut.unacknowledged();
    if (unacknowledged >= 0 && pQuietUnacknowledged >= 0 && unacknowledged < pQuietUnacknowledged) {
        pQuietUnacknowledged = unacknowledged;
        pBound->start(pQuietMs);
        return;
    }
    closeNow();
}

void TcpOutgoing::closeWhenDelivered()
{
    if (pPhase != Phase::Open || !pOut.isOpen())
        return;
    pPhase = Phase::Closing;
    beginClosing();
    moveOn();
}

void TcpOutgoing::beginClosing()
{
    // What arrives is dropped: left unread, it would make the system reset the connection.
    pOut.notice(false, [this] { received(); }, !pPeerEnded);
}

void TcpOutgoing::moveOn()
{
    if (!pOut.isOpen())
        return;
    if (pPhase == Phase::Closing) {
        if (!handOn() || pOut.ended()) {
            drop();
            return;
        }
        if (!handedAll())
            return; // the system's notice that it takes more, or that a Stop has left, moves it on
        shutDown();
    }
    if (pPhase != Phase::ShutDown)
        return;
    // The central reads what it was handed: the Stops that have left are told out as it does.
    look();
    if (pOut.isOpen() && pPeerEnded) {
        // The central has closed its side once it read the end: it has everything, and nothing
        // more can arrive to be answered by a reset.
        closeNow();
    }
}

void TcpOutgoing::shutDown()
{
    pPhase = Phase::ShutDown;
    pOut.setArmed(true, false);
    pOut.shutDownSending();
}

void TcpOutgoing::keepOnly(quint64 keepGroup)
{
    pPieces = keptAtTheEnd(pPieces, pHeadSent > 0, [](const Piece &piece) { return piece.stop; },
                           [keepGroup](const Piece &piece) {
                               return keepGroup != 0 && !piece.urgent && piece.group == keepGroup;
                           });
    pHeldBytes = -pHeadSent;
    for (const Piece &piece : std::as_const(pPieces))
        pHeldBytes += piece.bytes.size();
}

void TcpOutgoing::endForQuit(quint64 keepGroup)
{
    pProgramEnds = true;
    // From now on only the program's own bound on its end ends the connection: its central gets
    // at least that long.
    if (pBound)
        pBound->stop();
    keepOnly(keepGroup);
    if (pLowWater != 0 && pOut.setLowWater(kNoLowWater))
        pLowWater = kNoLowWater;
    if (!pOut.isOpen())
        return;
    if (pPhase != Phase::Open)
        moveOn();
    else if (!handOn()) // what waited behind a Stop goes now
        drop();
}

bool TcpOutgoing::holdsGo() const
{
    // Stop and Go stand ahead of every item held whole (behind the rest of one begun).
    for (qsizetype i = pHeadSent > 0 ? 1 : 0; i < pPieces.size() && pPieces.at(i).urgent; ++i)
        if (!pPieces.at(i).stop)
            return true;
    return false;
}

bool TcpOutgoing::followsStops() const
{
    return !pFollowed.isEmpty() || std::any_of(pPieces.begin(), pPieces.end(), [](const Piece &p) { return p.mark != 0; });
}

void TcpOutgoing::closeNow()
{
    // What was handed on still goes; what was held here does not.
    end(End::Gracefully, {});
}

void TcpOutgoing::drop() { endWithout(Tells::Lost::Failed, false); }

void TcpOutgoing::dropStalled() { endWithout(Tells::Lost::Stalled, true); }

void TcpOutgoing::endWithout(Tells::Lost why, bool reset) { end(reset ? End::Reset : End::Released, why); }

void TcpOutgoing::end(End how, Tells::Lost why)
{
    if (!pOut.isOpen())
        return;
    // What has left is told first, whatever ends the connection: a Stop that left as it ended
    // was sent.
    look();
    if (!pOut.isOpen())
        return; // told from inside, and closed there
    if (how != End::Gracefully)
        loseStops(why);
    dropHeld();
    switch (how) {
    case End::Gracefully: pOut.closeGracefully(); break;
    case End::Released: pOut.release(); break;
    case End::Reset: pOut.closeByReset(); break;
    }
    finish();
}

void TcpOutgoing::dropHeld()
{
    pPieces.clear();
    pHeadSent = 0;
    pHeldBytes = 0;
}

void TcpOutgoing::loseStops(Tells::Lost why)
{
    QList<quint64> lost;
    for (const Followed &f : std::as_const(pFollowed))
        lost << f.mark;
    for (const Piece &p : std::as_const(pPieces))
        if (p.mark != 0)
            lost << p.mark;
    pFollowed.clear();
    for (const quint64 mark : std::as_const(lost))
        if (pTells.stopLost)
            pTells.stopLost(mark, why);
}

void TcpOutgoing::finish()
{
    if (pBound)
        pBound->stop();
    pStopWaits = false;
    pInSystem = 0;
    // A followed Stop the graceful close still delivers stays with the system: nothing here
    // can tell any more when it leaves.
    pFollowed.clear();
    if (pTells.closed)
        pTells.closed();
}
