/*
 * Sends payloads one at a time through a writer callback and keeps the pause each asks for before
 * the next command. Urgent and command items share one list, urgent ones in front; answers wait in
 * a second list with a clock of their own and go only when the first is empty. Payloads enter
 * through enqueue(), alone or gathered between beginGroup() and endGroup(). pump() writes what is
 * due, then arm() sets the timer that calls pump() again.
 */
#include "links/PacedSendQueue.h"

#include "links/KeptAtTheEnd.h"
#include "platform/Ticks.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
qint64 monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// The least silence after each answer on the answer clock: answers never take more of the
// wire than one a tick, also on a link whose commands need no pause.
constexpr qint64 kAnswerGapTicks = 1;
} // namespace

PacedSendQueue::PacedSendQueue(Writer writer, QObject *parent)
    : QObject(parent), pWriter(std::move(writer)), pTimer(new QTimer(this))
{
    pTimer->setSingleShot(true);
    pTimer->setTimerType(Qt::PreciseTimer);
    connect(pTimer, &QTimer::timeout, this, &PacedSendQueue::pump);
    // Far enough in the past that the first item is due at once, yet halved so that adding a pause
    // or subtracting the present time cannot overflow.
    pLastWriteMs = pNextDueMs = pAnswerDueMs = std::numeric_limits<qint64>::min() / 2;
}

PacedSendQueue::~PacedSendQueue() = default;

qint64 PacedSendQueue::pauseMs(qint64 ticks)
{
    if (ticks <= 0)
        return 0;
    const double ms = double(ticks) * 1000.0 / double(platform::kTicksPerSecond) * platform::timeScale();
    // Rounded up so that a pause is never shortened, 50.2 ms becoming 51; the 1e-9 keeps rounding
    // noise such as 50.0000000001 from costing a whole extra millisecond.
    return qint64(std::ceil(std::min(ms, 2.0e9) - 1e-9));
}

void PacedSendQueue::setClock(Clock clock) { pClock = std::move(clock); }

qint64 PacedSendQueue::now() const { return pClock ? pClock() : monotonicMs(); }

void PacedSendQueue::enqueue(const QByteArray &payload, int kind, qint64 pauseTicks)
{
    Item item{payload, kind, std::max<qint64>(0, pauseTicks)};
    item.mark = pMark;
    if (pGroupDepth > 0) {
        pGroup.append(item);
        return;
    }
    if (pEnding)
        return; // only a Stop still goes
    pItems.append(item);
    pBytes += item.payload.size();
    pump();
}

// The extra pause goes to the last item still held, so it takes effect once that item is written.
// With no command or urgent item held it runs from the last such write, and max() keeps a longer
// pause already under way.
void PacedSendQueue::pauseAfterLast(qint64 ticks)
{
    if (ticks <= 0)
        return;
    if (pGroupDepth > 0 && !pGroup.isEmpty()) {
        pGroup.last().pauseTicks += ticks;
        return;
    }
    if (!pItems.isEmpty()) {
        pItems.last().pauseTicks += ticks;
        return;
    }
    pNextDueMs = std::max(pNextDueMs, pLastWriteMs + pauseMs(ticks));
    arm();
}

void PacedSendQueue::beginGroup(Lane lane, quint64 foldKey)
{
    // Only the outermost call picks the lane and key; nested groups join it, whatever lane they
    // name.
    if (pGroupDepth++ > 0)
        return;
    pGroupLane = lane;
    pGroupKey = foldKey;
    pGroup.clear();
}

bool PacedSendQueue::answerWaitsWhole(quint64 foldKey) const
{
    if (foldKey == 0)
        return false;
    // The flag sits on a group's first item and leaves with it, so an answer already partly
    // written no longer absorbs a repeat.
    for (const Item &item : pAnswers)
        if (item.groupStart && item.foldKey == foldKey)
            return true;
    return false;
}

// False means the whole group was discarded. An inner call returns true before the outcome of the
// outer group is known.
bool PacedSendQueue::endGroup()
{
    if (pGroupDepth <= 0 || --pGroupDepth > 0)
        return true;
    QList<Item> group;
    group.swap(pGroup);
    if (group.isEmpty())
        return true;
    if (pEnding && pGroupLane != Lane::Stop)
        return false;
    qsizetype bytes = 0;
    for (const Item &item : std::as_const(group))
        bytes += item.payload.size();
    switch (pGroupLane) {
    case Lane::Command:
        ++pGroups;
        for (Item &item : group)
            item.group = pGroups;
        pItems.append(group);
        pBytes += bytes;
        break;
    case Lane::Urgent:
    case Lane::Stop:
        // After the urgent items still waiting, before every command.
        for (Item &item : group) {
            item.urgent = true;
            item.stop = pGroupLane == Lane::Stop;
            // With U waiting before C1 and C2, a group A, B goes in at indexes 1 and 2, giving U,
            // A, B, C1, C2.
            pItems.insert(pUrgentWaiting++, item);
        }
        pBytes += bytes;
        break;
    case Lane::Answer:
        if (answerWaitsWhole(pGroupKey))
            return false;
        group.first().groupStart = true;
        group.first().foldKey = pGroupKey;
        pAnswers.append(group);
        pBytes += bytes;
        break;
    }
    pump();
    return true;
}

void PacedSendQueue::writeFront()
{
    const Item item = pItems.takeFirst();
    pBytes -= item.payload.size();
    if (item.urgent && pUrgentWaiting > 0)
        --pUrgentWaiting;
    pLastWriteMs = now();
    // If an urgent item with a 50 ms pause is written at 900 while the next command is due at
    // 1000, the later time, 1000, stands.
    const qint64 after = pLastWriteMs + pauseMs(item.pauseTicks);
    // An urgent item may go within the pause of the frame before it; what follows still waits
    // for that pause (an accessory's on-time is never cut short).
    pNextDueMs = item.urgent ? std::max(pNextDueMs, after) : after;
    write(item);
}

void PacedSendQueue::write(const Item &item)
{
    const Writing outer = pWriting;
    pWriting = {item.mark, item.group, item.urgent, item.stop};
    // Stop and Go go between the frames of a record; the record stays the one on the wire.
    if (!item.urgent)
        pLastGroup = item.group;
    if (pWriter)
        pWriter(item.payload, item.kind);
    pWriting = outer;
}

bool PacedSendQueue::holdsGroup(quint64 group) const
{
    return group != 0
           && std::any_of(pItems.begin(), pItems.end(), [group](const Item &item) { return item.group == group; });
}

void PacedSendQueue::endForQuit(quint64 keepGroup)
{
    // Set before pumping, so that anything a writer queues during that pass is already refused,
    // Stop groups excepted.
    pEnding = true;
    keepOnly(keepGroup);
    pump();
}

void PacedSendQueue::keepOnly(quint64 keepGroup)
{
    // Nothing here is begun: the writer takes each item whole.
    pItems = keptAtTheEnd(pItems, false, [](const Item &item) { return item.stop; },
                          [keepGroup](const Item &item) { return keepGroup != 0 && item.group == keepGroup; });
    // endGroup() inserts at this index, so it must match the urgent items now left at the front.
    pUrgentWaiting = std::count_if(pItems.begin(), pItems.end(), [](const Item &item) { return item.urgent; });
    pAnswers.clear();
    pBytes = 0;
    for (const Item &item : std::as_const(pItems))
        pBytes += item.payload.size();
}

bool PacedSendQueue::holdsMark(quint64 mark) const
{
    if (mark == 0)
        return false;
    const auto marked = [mark](const Item &item) { return item.mark == mark; };
    return std::any_of(pItems.begin(), pItems.end(), marked) || std::any_of(pAnswers.begin(), pAnswers.end(), marked)
           || std::any_of(pGroup.begin(), pGroup.end(), marked);
}

// An answer leaves pNextDueMs alone, so its pause does not delay a command. Between the frames of
// one answer the item's own pause applies, even zero; the one-tick minimum follows the last frame.
void PacedSendQueue::writeAnswer()
{
    const Item item = pAnswers.takeFirst();
    pBytes -= item.payload.size();
    const qint64 at = now();
    const bool groupEnds = pAnswers.isEmpty() || pAnswers.first().groupStart;
    const qint64 gap = groupEnds ? std::max(item.pauseTicks, kAnswerGapTicks) : item.pauseTicks;
    pAnswerDueMs = at + pauseMs(gap);
    write(item);
}

// A hold stops urgent items too, whereas congestion still lets them through.
void PacedSendQueue::setHeld(bool held)
{
    if (held == pHeld)
        return;
    pHeld = held;
    if (held)
        pTimer->stop();
    else
        pump();
}

void PacedSendQueue::setCongested(bool congested)
{
    if (congested == pCongested)
        return;
    pCongested = congested;
    if (congested)
        arm();
    else
        pump();
}

void PacedSendQueue::pump()
{
    // A writer may queue more (a log line handler, a nested event loop): the loop below picks
    // it up instead of writing from inside another write.
    if (pPumping || pHeld)
        return;
    pPumping = true;
    bool wrote = false;
    // A write may hold the queue (the link cannot take more now): the rest waits for the hold
    // to end.
    while (!pHeld) {
        if (!pItems.isEmpty()) {
            if (!pItems.first().urgent && (pCongested || now() < pNextDueMs))
                break;
            writeFront();
            wrote = true;
            continue;
        }
        const qint64 t = now();
        if (pCongested || pAnswers.isEmpty() || t < pNextDueMs || t < pAnswerDueMs)
            break;
        writeAnswer();
        wrote = true;
    }
    pPumping = false;
    arm();
    passEnded(wrote);
}

void PacedSendQueue::passEnded(bool wrote)
{
    if (wrote && pAfterWrites)
        pAfterWrites();
    if (pRoomThen && pending() < pRoomBelow) {
        // Taken out first, so it is scheduled once and may itself register a new wait. It runs
        // from the event loop, and not at all if the context is gone by then.
        std::function<void()> then = std::exchange(pRoomThen, nullptr);
        if (pRoomContext)
            QTimer::singleShot(0, pRoomContext.data(), std::move(then));
    }
}

// One waiter is kept, a later call replacing the earlier. The check at the end covers room that
// exists already: for a limit of 3, two pending items schedule the callback at once.
void PacedSendQueue::whenFewerThan(qsizetype items, QObject *context, std::function<void()> then)
{
    pRoomBelow = items;
    pRoomContext = context;
    pRoomThen = std::move(then);
    passEnded(false);
}

// Ignores pauses, hold and congestion. Called from inside a writer it does nothing, as the pass
// already running goes on.
void PacedSendQueue::flush()
{
    if (pPumping)
        return;
    pPumping = true;
    const bool wrote = pending() > 0;
    while (!pItems.isEmpty())
        writeFront();
    while (!pAnswers.isEmpty())
        writeAnswer();
    pPumping = false;
    pTimer->stop();
    passEnded(wrote);
}

// The deadlines stay, so the next command still waits out the pause of the last frame written.
void PacedSendQueue::clear()
{
    pItems.clear();
    pAnswers.clear();
    pBytes = 0;
    pUrgentWaiting = 0;
    pTimer->stop();
    passEnded(false);
}

void PacedSendQueue::arm()
{
    if (pHeld) {
        pTimer->stop();
        return;
    }
    qint64 due = 0;
    if (!pItems.isEmpty() && pItems.first().urgent)
        due = now();
    else if (pCongested) {
        // The link ends the congestion and pumps.
        pTimer->stop();
        return;
    } else if (!pItems.isEmpty())
        due = pNextDueMs;
    else if (!pAnswers.isEmpty())
        due = std::max(pNextDueMs, pAnswerDueMs);
    else {
        pTimer->stop();
        return;
    }
    // An overdue time gives 0, and the cap fits the timer's int. pump() checks the clock again, so
    // waking too early only arms the timer anew.
    const qint64 wait = std::clamp<qint64>(due - now(), 0, 2000000000);
    pTimer->start(int(wait));
}
