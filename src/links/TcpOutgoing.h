#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>

#include "platform/SocketReports.h"

#include <functional>

class QTimer;

// What one TCP connection still has to put on the wire: the items the link's queue wrote, held
// by the program until the system takes them, then followed in the system until they have left.
// It is the one place that decides when the connection is written (a pass of the queue hands on
// what it gathered; the system's notice that it takes more hands on the rest), and it writes
// through a descriptor of its own, so it outlives the toolkit's socket: a connection that the
// user ends, or that the program ends, still delivers what it holds, Stop above all.
//
// Stop and Go go ahead of every item still held whole; a Stop is followed (by its mark) until
// the system has put it on the wire, and while it waits there nothing more goes in after it but
// Stop and Go, so that the system's notice that it is writable means exactly that the Stop has
// left (its low-water mark of unsent bytes is set so).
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
// Every wait is on the system's notices (writable, readable, end of stream), never on a clock.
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
        return pHeldBytes > 0 || (paced() && (pInSystem >= kMaxSystemBytes || pStopWaits));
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
    // with a Stop still not out, that Stop is lost (past the bound the connection is reset, so
    // that nothing arrives later). Past the bound with the Stops out, what is still held here is
    // given up and the sending side shut after what the system has; the connection still waits
    // for the central to close its side, and is closed only once the central has taken nothing
    // of what the system holds for `quietMs` (or the program ends: endForQuit ends both bounds).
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
    // The central stopped reading: the connection is reset, the Stops not out are lost.
    void dropStalled();

private:
    struct Piece
    {
        QByteArray bytes;
        quint64 mark = 0;
        quint64 group = 0;
        bool urgent = false;
        bool stop = false;
    };
    // A followed Stop the system has taken: where it ends in the stream.
    struct Followed
    {
        quint64 mark = 0;
        qint64 end = 0;
    };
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
    bool handedAll() const { return pHeldBytes == 0 && !(paced() && pStopWaits); }
    void shutDown();
    // Whether a followed Stop is still held here or in the system.
    bool followsStops() const;
    void boundPassed();
    void quietPassed();
    // Whether a Go is held here (looked for among the Stops and Gos at the front alone: it runs
    // at every look, while a megabyte of commands may be held).
    bool holdsGo() const;
    // The connection failed: nothing more reaches the central, the Stops in it are lost.
    void drop();
    // The connection ends without what it still holds, its Stops not out lost for `why` (by a
    // reset: none of it reaches the central later).
    void endWithout(Tells::Lost why, bool reset);
    // Every way the connection ends: the Stops that have left are told out, then (but for a
    // graceful close, where the system still delivers them) those not out are lost for `why`,
    // what is held here is dropped, and the descriptor closes as `how` says.
    enum class End { Gracefully, Released, Reset };
    void end(End how, Tells::Lost why);
    void dropHeld();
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
    QList<Piece> pPieces;
    qsizetype pHeadSent = 0; // of the first piece
    qint64 pHeldBytes = 0;
    qint64 pHanded = 0; // bytes the system has taken on this connection
    qint64 pInSystem = 0;
    QList<Followed> pFollowed;
    quint64 pLastGroup = 0;
    bool pStopWaits = false;
    bool pRefused = false; // the system took less than it was given
    int pLowWater = 0;     // the mark last given to the system (0: the system takes none)
    bool pHandingOn = false;
    // After a close: the bound on following its Stops, then, once passed, on a central that
    // takes nothing (by the system's count of what it has not acknowledged).
    QTimer *pBound = nullptr;
    bool pPastBound = false;
    int pQuietMs = 0;
    qint64 pQuietUnacknowledged = -1;
};
