#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>

#include "platform/SocketReports.h"

#include <functional>
#include <optional>

class QTimer;

// What one TCP connection still has to put on the wire: the items the link's queue wrote, held
// by the program until the system takes them, then followed in the system until they have left.
// It is the one place that decides when the connection is written (a pass of the queue hands on
// what it gathered; the system's notice that it takes more hands on the rest), and it writes
// through a descriptor of its own, so it outlives the toolkit's socket: a connection that the
// user ends, or that the program ends, still delivers what it holds, Stop above all.
//
// It keeps one account of where each followed Stop and Go is: held here, unsent in the system,
// or left (said sent: it may still lie unread in the central's buffer). What goes into the system,
// which notice or look waits for what is held, and what a bound gives up or cuts are all read off
// that account:
//   - Stop and Go go ahead of every item still held whole. A Stop goes into the system at once;
//     while a followed one waits there nothing goes in after it but Stops, so that the system's
//     notice that it is writable means exactly that it has left (its low-water mark of unsent
//     bytes is set so).
//   - A Go goes into the system only when the system can put it on the wire at once: nothing
//     unsent ahead of it and room for it in the central's window and the connection's congestion
//     window. Until then it stays here, where the program's end can still withdraw it, released
//     by the system's notice that nothing is left unsent, or, while only the windows hold it back,
//     by a short look on the clock (the one wait on a clock, and only then).
//   - A bound gives up what is held here, said not sent, with no reset: none of it has left. What
//     the system holds unsent is cut by a reset only while nothing of this connection that was
//     said sent may still lie unread at the central; otherwise it is followed on, past the bound.
//
// Its life:
//   Open      the link writes on it; once the program ends (endForQuit), of what it holds only
//             the Stops and the rest of the record on the wire still go, as fast as the system
//             takes them, and the link may still hand it a Stop or the rest of that record.
//   Closing   nothing more comes from the link (close, closeWhenDelivered): it hands on what it
//             holds and reads and drops what arrives.
//   ShutDown  the system has all it is to deliver: the sending side is shut, so that the central
//             reads the end after the data. The descriptor stays open, reading and dropping what
//             arrives, until the central closes its side too (it has read everything then). A
//             socket closed while the central still sends would answer it with a reset; a
//             central that writes to a reset connection gives up on it, and what it has not read
//             yet, a Stop among it, is lost. So no bound closes it while its central may still
//             read: only the program's own end, or a central that neither reads nor closes its
//             side for long.
class TcpOutgoing : public QObject
{
    Q_OBJECT
public:
    struct Tells
    {
        std::function<void(quint64 mark)> stopOut;  // a followed Stop has left the system
        // A followed Stop can no longer reach the central: the connection failed, the link gave up
        // on a central that stopped reading, or the connection's bound after its end passed.
        enum class Lost { Failed, Stalled, OutOfTime };
        std::function<void(quint64 mark, Lost why)> stopLost;
        std::function<void()> noticed;              // open: the system's notice came
        std::function<void()> closed;               // the connection is closed now
    };
    // What the commands may leave waiting in the system for the central: the system takes no
    // more while it holds this much unsent (its low-water mark), and the link's queue writes no
    // more while anything is left over, so Stop and Go overtake the rest and follow this little
    // onto the wire even at a slow central's pace. (The system would otherwise take megabytes
    // that a Stop must wait behind.) The system's notice that it takes more again, not a clock,
    // moves the queue on.
    static constexpr qint64 kMaxSystemBytes = 2048;
    explicit TcpOutgoing(QObject *parent);
    void setTells(Tells tells) { pTells = std::move(tells); }
    // Closes what is still open as the program's end does (Stops first, the rest dropped).
    ~TcpOutgoing() override;

    // For the connected `socket`: false when no descriptor of its own could be had.
    bool open(qintptr socket);
    bool isOpen() const { return pOut.isOpen(); }

    // One item the queue writes: `urgent` (Stop or Go) ones go ahead of every item held whole;
    // `mark` is a followed Stop's (0: none), `group` the record the item belongs to (0: none).
    void take(const QByteArray &bytes, quint64 mark, quint64 group, bool urgent, bool stop);
    // Hands the system what it takes now, decides the Stops that have left, and sets what the
    // system reports by its notice; false once the connection has failed.
    bool handOn();
    // Decides the Stops that have left, as the system says now.
    void look();

    // Bytes held by the program.
    qint64 held() const { return pHeldBytes; }
    // Whether the link's queue must wait: something is held, the system holds much, or a Stop
    // waits in the system.
    bool congested() const
    {
        return pHeldBytes > 0 || (paced() && (pInSystem >= kMaxSystemBytes || !pFollowed.isEmpty()));
    }
    // Whether a followed Stop is held here or in the system.
    bool follows(quint64 mark) const;
    // The record of the last byte the system took (0: none): begun on the wire.
    quint64 lastRecordHandedOn() const { return pLastGroup; }
    bool holdsRecord(quint64 group) const;

    // The connection ends (the user's Disconnect, a new Connect, or the central's end of it):
    // what is held still goes as the central takes it, and every Stop in it is followed until it
    // has left; then the sending side is shut, and the connection closes once the central has
    // closed its side. Once the connection has ended without a Stop, or `boundMs` after this call
    // (the bound), what the program still holds is given up, its Stops and Gos said not sent.
    // A Stop the system still holds then is cut by a reset (said not sent) where nothing said
    // sent on this connection could be lost by it; else it is followed on, and the connection
    // waits for the central to close its side. It is closed only once the central has taken
    // nothing of what the system holds for `quietMs` (what is still unsent then is said not
    // sent), or the program ends (endForQuit ends both bounds).
    void close(int boundMs, int quietMs);
    // Of what is held only the rest of an item begun, the Stops and the rest of `keepGroup` still
    // go (the central ended its side while it may still read ours).
    void keepOnly(quint64 keepGroup);
    // The program ends: of what is held only the rest of an item begun, the Stops and the rest
    // of `keepGroup` still go, as fast as the system takes them (the low-water mark is lifted).
    void endForQuit(quint64 keepGroup);
    bool ending() const { return pProgramEnds; }
    // The program ends and the link hands on nothing more: once the system has what is kept, the
    // sending side is shut, and the connection closes once the central has closed its side (the
    // program's own bound ends the wait with closeNow).
    void closeWhenDelivered();
    // Closes now, gracefully: what the system holds still goes, what is held here does not. The
    // Stops that have left are told out first.
    void closeNow();
    // Whether the central has closed its side of the open connection: it may still read ours.
    bool centralClosedItsSide() const { return pOut.otherSideClosed(); }
    // The central stopped reading (the link's queue is full): what is held here is given up, its
    // Stops and Gos said not sent, as at the bound of a close; what the system holds is cut by a
    // reset unless that would cost the central something said sent, and then is followed on for
    // `quietMs` as after that bound.
    void dropStalled(int quietMs);

private:
    struct Piece
    {
        QByteArray bytes;
        quint64 mark = 0;
        quint64 group = 0;
        bool urgent = false;
        bool stop = false;
    };
    // A followed Stop or Go the system has taken: where it ends in the stream.
    struct Followed
    {
        quint64 mark = 0;
        qint64 end = 0;
    };
    // What keeps a held piece from going into the system now (`ahead`: bytes offered before it in
    // the same hand-on): each has the notice or look that ends it.
    enum class Hold {
        None,          // it goes
        BehindWaiting, // a followed one waits unsent in the system: only Stops go in after it
        BehindUnsent,  // a Go, behind what the system holds unsent
        NoRoom,        // a Go, for which the windows have no room on the wire now
    };
    Hold holdOf(qsizetype index, qint64 ahead) const;
    // Whether the low-water mark paces what the system takes (not at the program's end).
    bool paced() const { return pLowWater != 0 && !pProgramEnds; }
    void taken(qint64 bytes);
    void noticed();
    void received();
    // Closing: hands on what the system takes, drops what is left once the connection has ended,
    // and shuts the sending side once the system has it all; shut down: closes once the central
    // has closed its side.
    void moveOn();
    // What arrives is read and dropped from now on.
    void beginClosing();
    // The system has all the connection is to deliver (and no Stop waits in it while its going
    // out can still be told by the system's notice).
    bool handedAll() const { return pHeldBytes == 0 && !(paced() && !pFollowed.isEmpty()); }
    void shutDown();
    // The bound of a close, its further quiet bound, and the link's giving up on a central that
    // stopped reading: each decided here, by the account.
    enum class Bound { Closing, Quiet, Stalled };
    void passBound(Bound bound);
    void startBound(int ms);
    void quietPassed();
    // The connection failed: nothing more reaches the central, the Stops in it are lost.
    void drop();
    // Every way the connection ends: the Stops that have left are told out, then those still
    // followed are lost for `lost` (none: a graceful close at the program's end, where the system
    // still delivers them), what is held here is dropped, and the descriptor closes as `how` says.
    enum class End { Gracefully, Released, Reset };
    void end(End how, std::optional<Tells::Lost> lost);
    // What is held here goes no more: its Stops and Gos are lost for `why`.
    void giveUpHeld(Tells::Lost why);
    void dropHeld();
    // The followed Stops and Gos held here.
    QList<quint64> heldMarks() const;
    void loseStops(Tells::Lost why);
    void finish();

    Tells pTells;
    platform::TcpOutgoingDescriptor pOut;
    enum class Phase { Open, Closing, ShutDown };
    Phase pPhase = Phase::Open;
    // The program ends: only what keptAtTheEnd keeps goes, unpaced.
    bool pProgramEnds = false;
    // The central has closed its side: nothing more arrives.
    bool pPeerEnded = false;
    // The one account of where the followed Stops and Gos are: held here (in pPieces), unsent in
    // the system (pFollowed, as the last look found it), or left (pLeft: one has, on this
    // connection; said sent, it may lie unread at the central).
    QList<Piece> pPieces;
    qsizetype pHeadSent = 0; // of the first piece
    qint64 pHeldBytes = 0;
    qint64 pHanded = 0; // bytes the system has taken on this connection
    qint64 pInSystem = 0;
    QList<Followed> pFollowed;
    bool pLeft = false;
    quint64 pLastGroup = 0;
    bool pRefused = false; // the system took less than it was given
    int pLowWater = 0;     // the mark last given to the system (0: the system takes none)
    bool pHandingOn = false;
    // While a held Go waits for room on the wire alone: the system gives no notice of that.
    QTimer *pRoomLook = nullptr;
    // After a close: the bound on following its Stops, then, once passed, on a central that
    // takes nothing (by the system's count of what it has not acknowledged).
    QTimer *pBound = nullptr;
    bool pPastBound = false;
    int pQuietMs = 0;
    qint64 pQuietUnacknowledged = -1;
};
