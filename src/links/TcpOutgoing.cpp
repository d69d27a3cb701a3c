#include "links/TcpOutgoing.h"

#include "links/KeptAtTheEnd.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// What the system may take at the program's end: all it can buffer.
constexpr int kNoLowWater = 1 << 30;
// How often a Go that only the windows hold back looks for room on the wire: short against the
// Go's own time to be told (40 ms), and run only while such a Go waits.
constexpr int kRoomLookMs = 5;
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
    pRoomLook = new QTimer(this);
    pRoomLook->setObjectName(QStringLiteral("room look"));
    pRoomLook->setSingleShot(true);
    pRoomLook->setTimerType(Qt::PreciseTimer);
    connect(pRoomLook, &QTimer::timeout, this, [this] { noticed(); });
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

TcpOutgoing::Hold TcpOutgoing::holdOf(qsizetype index, qint64 ahead) const
{
    const Piece &piece = pPieces.at(index);
    if (!paced() || (index == 0 && pHeadSent > 0))
        return Hold::None; // the program's end, or the rest of an item begun
    if (piece.urgent && !piece.stop) {
        // A Go enters the system only to go on the wire at once: there the program's end could
        // no longer withdraw it.
        if (pInSystem > 0 || ahead > 0)
            return Hold::BehindUnsent;
        const qint64 room = pOut.sendRoom();
        if (room >= 0 && room < piece.bytes.size())
            return Hold::NoRoom;
    }
    if (!pFollowed.isEmpty() && !piece.stop)
        return Hold::BehindWaiting;
    return Hold::None;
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
            if (holdOf(i, offered) != Hold::None)
                break;
            const Piece &piece = pPieces.at(i);
            const QByteArrayView view = QByteArrayView(piece.bytes).sliced(i == 0 ? pHeadSent : 0);
            pieces << view;
            offered += view.size();
            // A followed one goes in last: what comes after it is decided once the system says
            // where it is.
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
    pLeft = pLeft || !out.isEmpty();
    // What the first piece held waits for, and the notice or look that ends that wait. Without a
    // low-water mark the system's notice says only that its buffer has room: it would come at
    // every turn while a Stop waits or the system holds much, so only a refusal waits for it. Once
    // the sending side is shut the system says writable at every turn: nothing waits for it.
    const Hold first = pPieces.isEmpty() ? Hold::None : holdOf(0, 0);
    const bool open = pPhase != Phase::ShutDown;
    bool notice = pHeldBytes > 0 && pRefused;
    bool clock = false;
    if (paced()) {
        int lowWater = int(kMaxSystemBytes);
        if (waitingEnd >= 0) {
            // Nothing goes in after a waiting one but Stops: the system reports the connection
            // writable (below half its mark) exactly once it has left.
            lowWater = int(std::min<qint64>(2 * (pHanded - waitingEnd) + 1, kMaxSystemBytes));
            notice = true;
        } else if (first == Hold::BehindUnsent) {
            lowWater = 1; // writable once nothing is left unsent
            notice = true;
        } else if (first == Hold::NoRoom) {
            clock = true; // nothing is unsent: the system would say writable at every turn
        } else if (pHeldBytes > 0 && first == Hold::None && !pHandingOn) {
            notice = true; // it may go now: the next turn hands it on
        }
        notice = notice || pInSystem >= kMaxSystemBytes;
        if (lowWater != pLowWater && pOut.setLowWater(lowWater))
            pLowWater = lowWater;
    }
    pOut.setArmed(true, open && notice && !clock);
    if (pRoomLook) {
        if (!(open && clock))
            pRoomLook->stop();
        else if (!pRoomLook->isActive())
            pRoomLook->start(kRoomLookMs);
    }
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
    startBound(boundMs);
    beginClosing();
    moveOn();
}

void TcpOutgoing::startBound(int ms)
{
    if (!pBound) {
        pBound = new QTimer(this);
        pBound->setObjectName(QStringLiteral("bound"));
        pBound->setSingleShot(true);
        pBound->setTimerType(Qt::PreciseTimer);
        connect(pBound, &QTimer::timeout, this, [this] {
            if (pPastBound)
                quietPassed();
            else
                passBound(Bound::Closing);
        });
    }
    pBound->start(ms);
}

void TcpOutgoing::passBound(Bound bound)
{
    // What has left by now is out.
    look();
    if (!pOut.isOpen())
        return;
    const Tells::Lost why = bound == Bound::Stalled ? Tells::Lost::Stalled : Tells::Lost::OutOfTime;
    // The bound's decision, the same for each bound:
    //   held here (Stop, Go, commands)        given up, said not sent, with no reset: none of it
    //                                         has left
    //   unsent in the system, nothing left    cut by a reset, said not sent: it must not arrive
    //                                         after that (nor commands, where the link gave up)
    //   unsent in the system behind one left  followed on, said sent once it leaves: a reset
    //                                         would cost the central what was said sent
    //   the quiet bound passed                what is still unsent is said not sent, and the
    //                                         connection closes gracefully, for the same reason
    if (!pLeft && (!pFollowed.isEmpty() || bound == Bound::Stalled)) {
        end(End::Reset, why);
        return;
    }
    if (pHeldBytes > 0)
        giveUpHeld(why);
    if (!pOut.isOpen())
        return;
    if (bound == Bound::Quiet) {
        end(End::Gracefully, why);
        return;
    }
    // The central may still read what the system has: closing now would answer its next frame
    // with a reset, and a central that meets one gives up on the connection with what it has not
    // read. It reads what the system has, then the end, and closes its side; a central that
    // takes nothing for the quiet bound is given up on.
    pPastBound = true;
    pQuietUnacknowledged = pOut.unacknowledged();
    startBound(pQuietMs);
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
    passBound(Bound::Quiet);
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
    if (pRoomLook)
        pRoomLook->stop();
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

void TcpOutgoing::closeNow()
{
    // What was handed on still goes; what was held here does not.
    end(End::Gracefully, std::nullopt);
}

void TcpOutgoing::drop() { end(End::Released, Tells::Lost::Failed); }

void TcpOutgoing::dropStalled(int quietMs)
{
    if (!pOut.isOpen())
        return;
    if (pPhase == Phase::Open) {
        pPhase = Phase::Closing;
        pQuietMs = quietMs;
        beginClosing();
    }
    if (pBound)
        pBound->stop();
    passBound(Bound::Stalled);
}

void TcpOutgoing::end(End how, std::optional<Tells::Lost> lost)
{
    if (!pOut.isOpen())
        return;
    // What has left is told first, whatever ends the connection: a Stop that left as it ended
    // was sent.
    look();
    if (!pOut.isOpen())
        return; // told from inside, and closed there
    if (lost)
        loseStops(*lost);
    dropHeld();
    switch (how) {
    case End::Gracefully: pOut.closeGracefully(); break;
    case End::Released: pOut.release(); break;
    case End::Reset: pOut.closeByReset(); break;
    }
    finish();
}

void TcpOutgoing::giveUpHeld(Tells::Lost why)
{
    const QList<quint64> lost = heldMarks();
    dropHeld();
    // What was held no longer waits for a notice or a look.
    look();
    for (const quint64 mark : std::as_const(lost))
        if (pTells.stopLost)
            pTells.stopLost(mark, why);
}

void TcpOutgoing::dropHeld()
{
    pPieces.clear();
    pHeadSent = 0;
    pHeldBytes = 0;
}

QList<quint64> TcpOutgoing::heldMarks() const
{
    // Followed ones are Stops and Gos, and those stand ahead of every item held whole, behind the
    // rest of one begun (which may be one of them): the front alone is looked at, while a
    // megabyte may be held.
    QList<quint64> marks;
    for (qsizetype i = 0; i < pPieces.size() && (pPieces.at(i).urgent || (i == 0 && pHeadSent > 0)); ++i)
        if (pPieces.at(i).mark != 0)
            marks << pPieces.at(i).mark;
    return marks;
}

void TcpOutgoing::loseStops(Tells::Lost why)
{
    QList<quint64> lost;
    for (const Followed &f : std::as_const(pFollowed))
        lost << f.mark;
    lost << heldMarks();
    pFollowed.clear();
    for (const quint64 mark : std::as_const(lost))
        if (pTells.stopLost)
            pTells.stopLost(mark, why);
}

void TcpOutgoing::finish()
{
    if (pBound)
        pBound->stop();
    if (pRoomLook)
        pRoomLook->stop();
    pInSystem = 0;
    // A followed Stop the graceful close still delivers stays with the system: nothing here
    // can tell any more when it leaves.
    pFollowed.clear();
    if (pTells.closed)
        pTells.closed();
}
