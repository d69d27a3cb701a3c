#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class QTimer;

// The outgoing items of one link, in order, each followed by its pause. Queuing never blocks:
// an item is written at once when nothing is waiting and the pause of the item before it has
// passed, otherwise a timer writes it when its turn comes. So the timing on the wire stays as
// wanted (a pause after every command, an accessory's on-time before its off frame) even when
// several commands are given at once, and items never overtake each other.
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

    explicit PacedSendQueue(Writer writer, QObject *parent = nullptr);
    ~PacedSendQueue() override;

    // Queues one item followed by `pauseTicks` of silence (0: none).
    void enqueue(const QByteArray &payload, int kind, qint64 pauseTicks = 0);
    // Lengthens the pause after the item queued last, or, when everything has been written,
    // after the item written last.
    void pauseAfterLast(qint64 ticks);

    // Writes every item whose turn has come; the timer calls it, tests may too.
    void pump();
    // Writes everything still waiting at once, ignoring the pauses (before the link closes, so
    // that no accessory output is left on).
    void flush();
    // Drops everything still waiting.
    void clear();
    qsizetype pending() const { return pItems.size(); }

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
    };
    void writeFront();
    void arm();

    Writer pWriter;
    Clock pClock;
    QList<Item> pItems;
    QTimer *pTimer = nullptr;
    qint64 pLastWriteMs = 0;
    qint64 pNextDueMs = 0; // nothing may be written before this time
    bool pPumping = false;
};
