#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;

// The outgoing items of one link, in order, each followed by its pause. Queuing never blocks:
// an item is written at once when nothing is waiting and the pause of the item before it has
// passed, otherwise a timer writes it when its turn comes. So the timing on the wire stays as
// wanted (a pause after every command, an accessory's on-time before its off frame) even when
// several commands are given at once, and items never overtake each other.
//
// Items wait in one of three lanes:
//  - Command: the user's commands, in order, each after the pause of the one before.
//  - Urgent: go. It goes before every command still waiting, without waiting for the pause of
//    the frame written before it or for a link that is slow to take more; what follows it still
//    keeps its own pause.
//  - Stop: as urgent, and the one thing that still goes once the link ends (endForQuit).
//  - Answer: the program's answers as a bus node and the queries it sends by itself. They
//    leave only while no command waits and its pause is over, and are paced on a clock of
//    their own, so writing one never delays a command. An answer group is dropped when a group
//    with the same fold key still waits whole: the one waiting answers the same question.
//
// Pauses are counted in ticks (60 a second) and turned into real time with the platform's time
// scale when the item is written. The clock is injectable so tests can step time by hand.
class PacedSendQueue : public QObject
{
    Q_OBJECT
public:
    // Writes one item; `kind` is the caller's tag (for instance CAN frame or Z21 datagram).
    using Writer = std::function<void(const QByteArray &payload, int kind)>;
    // A monotonic clock in milliseconds.
    using Clock = std::function<qint64()>;

    enum class Lane { Command, Urgent, Stop, Answer };

    explicit PacedSendQueue(Writer writer, QObject *parent = nullptr);
    ~PacedSendQueue() override;

    // Queues one item followed by `pauseTicks` of silence (0: none).
    void enqueue(const QByteArray &payload, int kind, qint64 pauseTicks = 0);
    // Lengthens the pause after the item queued last, or, when everything has been written,
    // after the item written last.
    void pauseAfterLast(qint64 ticks);

    // What is queued (and paused after) between beginGroup and endGroup forms one group of
    // that lane, queued whole at endGroup. A group begun while another is open joins it. The
    // items of a group of commands carry its number (writingGroup), so that a link can tell a
    // record begun on the wire from one not begun.
    // endGroup returns false when the group was dropped (an answer folded into a waiting one).
    void beginGroup(Lane lane, quint64 foldKey = 0);
    bool endGroup();
    // Opens a group for its lifetime.
    class Group
    {
    public:
        Group(PacedSendQueue &queue, Lane lane, quint64 foldKey = 0) : pQueue(queue)
        {
            pQueue.beginGroup(lane, foldKey);
        }
        ~Group() { pQueue.endGroup(); }
        Group(const Group &) = delete;
        Group &operator=(const Group &) = delete;

    private:
        PacedSendQueue &pQueue;
    };

    // While held nothing is written (the link cannot reach its central yet); the items keep
    // their order and their pauses, and go when the hold ends.
    void setHeld(bool held);
    // While congested (the link holds as much as it lets wait for a slow central) the commands
    // and answers wait; stop and go still go, right behind what the link holds already.
    void setCongested(bool congested);
    // Whether an urgent group is being gathered (what is queued now is stop or go).
    bool gatheringUrgent() const
    {
        return pGroupDepth > 0 && (pGroupLane == Lane::Urgent || pGroupLane == Lane::Stop);
    }

    // Items queued while a mark is set carry it (0: none), so that the link can tell which of
    // them it writes: writingMark() is the mark of the item the writer is writing now.
    void setMark(quint64 mark) { pMark = mark; }
    quint64 writingMark() const { return pWriting.mark; }
    // The group of commands of the item being written (0: none), and whether it is stop or go,
    // or a Stop.
    quint64 writingGroup() const { return pWriting.group; }
    bool writingUrgent() const { return pWriting.urgent; }
    bool writingStop() const { return pWriting.stop; }
    // The group of commands of the item written last (0: none, or it was no command).
    quint64 lastWrittenGroup() const { return pLastGroup; }
    // Whether an item of that group of commands still waits.
    bool holdsGroup(quint64 group) const;
    // Whether an item with that mark still waits.
    bool holdsMark(quint64 mark) const;

    // Runs once after the items of one pass were written (a link that gathers what it writes
    // hands it on then, Stop and Go among it, in the same call).
    void setAfterWrites(std::function<void()> afterWrites) { pAfterWrites = std::move(afterWrites); }
    // Runs `then` once, from the event loop, as soon as fewer than `items` wait (at once when so
    // now): for work that hands the link more while it has room. One waits at a time: a later
    // call replaces it; it is dropped with `context`.
    void whenFewerThan(qsizetype items, QObject *context, std::function<void()> then);

    // Writes every item whose turn has come; the timer calls it, tests may too.
    void pump();
    // Writes everything still waiting at once, ignoring the pauses, a hold and a congestion
    // (before the link closes, so that no accessory output is left on): the commands first, then
    // the answers.
    void flush();
    // Drops everything still waiting.
    void clear();
    // The program ends: from now on nothing is queued but Stop. Of what waits, the Stops go first,
    // at once, and the rest of `keepGroup` (a record begun on the wire, 0: none) after them, with
    // its pauses; everything else is withdrawn.
    void endForQuit(quint64 keepGroup);
    bool ending() const { return pEnding; }
    // Of what waits only the Stops and the rest of `keepGroup` stay, in the order of the end
    // (endForQuit), without writing anything.
    void keepOnly(quint64 keepGroup);
    // Items waiting in all lanes, and in the answer lane alone.
    qsizetype pending() const { return pItems.size() + pAnswers.size(); }
    qsizetype pendingAnswers() const { return pAnswers.size(); }
    // Bytes of the items waiting in all lanes.
    qsizetype pendingBytes() const { return pBytes; }

    // Replaces the clock (nullptr: the real monotonic clock).
    void setClock(Clock clock);
    qint64 now() const;

    // Real milliseconds a pause of `ticks` lasts under the current time scale, rounded up so
    // that the silence on the wire is never shorter than the pause.
    static qint64 pauseMs(qint64 ticks);

private:
    struct Item
    {
        QByteArray payload;
        int kind = 0;
        qint64 pauseTicks = 0;
        bool urgent = false;
        bool stop = false;
        quint64 group = 0; // commands: the group's number (0: queued alone)
        // Answers: the first item of a group still carries the group's fold key (0: none).
        bool groupStart = false;
        quint64 foldKey = 0;
        quint64 mark = 0;
    };
    void write(const Item &item);
    void writeFront();
    void writeAnswer();
    void arm();
    bool answerWaitsWhole(quint64 foldKey) const;
    // The end of a pass: what was written is handed on, and a wait for room may end.
    void passEnded(bool wrote);

    Writer pWriter;
    Clock pClock;
    std::function<void()> pAfterWrites;
    qsizetype pRoomBelow = 0;
    QPointer<QObject> pRoomContext;
    std::function<void()> pRoomThen;
    QList<Item> pItems;   // urgent items first, then the commands
    QList<Item> pAnswers;
    qsizetype pUrgentWaiting = 0;
    qsizetype pBytes = 0;
    QTimer *pTimer = nullptr;
    qint64 pLastWriteMs = 0;
    qint64 pNextDueMs = 0;   // no command may be written before this time
    qint64 pAnswerDueMs = 0; // no answer may be written before this time
    bool pPumping = false;
    bool pHeld = false;
    bool pCongested = false;
    quint64 pMark = 0;
    // The item being written, as the writer may ask about it.
    struct Writing
    {
        quint64 mark = 0;
        quint64 group = 0;
        bool urgent = false;
        bool stop = false;
    };
    Writing pWriting;
    quint64 pLastGroup = 0;
    quint64 pGroups = 0; // groups of commands numbered so far
    bool pEnding = false;
    // The group being gathered.
    int pGroupDepth = 0;
    Lane pGroupLane = Lane::Command;
    quint64 pGroupKey = 0;
    QList<Item> pGroup;
};
