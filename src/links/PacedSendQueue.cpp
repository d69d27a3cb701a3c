#include "links/PacedSendQueue.h"

#include "platform/Ticks.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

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
} // namespace

PacedSendQueue::PacedSendQueue(Writer writer, QObject *parent)
    : QObject(parent), pWriter(std::move(writer)), pTimer(new QTimer(this))
{
    pTimer->setSingleShot(true);
    pTimer->setTimerType(Qt::PreciseTimer);
    connect(pTimer, &QTimer::timeout, this, &PacedSendQueue::pump);
    pLastWriteMs = pNextDueMs = std::numeric_limits<qint64>::min() / 2;
}

PacedSendQueue::~PacedSendQueue() = default;

qint64 PacedSendQueue::pauseMs(qint64 ticks)
{
    if (ticks <= 0)
        return 0;
    const double ms = double(ticks) * 1000.0 / double(platform::kTicksPerSecond) * platform::timeScale();
    return qint64(std::ceil(std::min(ms, 2.0e9) - 1e-9));
}

void PacedSendQueue::setClock(Clock clock) { pClock = std::move(clock); }

qint64 PacedSendQueue::now() const { return pClock ? pClock() : monotonicMs(); }

void PacedSendQueue::enqueue(const QByteArray &payload, int kind, qint64 pauseTicks)
{
    pItems.append(Item{payload, kind, std::max<qint64>(0, pauseTicks)});
    pump();
}

void PacedSendQueue::pauseAfterLast(qint64 ticks)
{
    if (ticks <= 0)
        return;
    if (!pItems.isEmpty()) {
        pItems.last().pauseTicks += ticks;
        return;
    }
    pNextDueMs = std::max(pNextDueMs, pLastWriteMs + pauseMs(ticks));
    arm();
}

void PacedSendQueue::writeFront()
{
    const Item item = pItems.takeFirst();
    pLastWriteMs = now();
    pNextDueMs = pLastWriteMs + pauseMs(item.pauseTicks);
    if (pWriter)
        pWriter(item.payload, item.kind);
}

void PacedSendQueue::pump()
{
    // A writer may queue more (a log line handler, a nested event loop): the loop below picks
    // it up instead of writing from inside another write.
    if (pPumping)
        return;
    pPumping = true;
    while (!pItems.isEmpty() && now() >= pNextDueMs)
        writeFront();
    pPumping = false;
    arm();
}

void PacedSendQueue::flush()
{
    if (pPumping)
        return;
    pPumping = true;
    while (!pItems.isEmpty())
        writeFront();
    pPumping = false;
    pTimer->stop();
}

void PacedSendQueue::clear()
{
    pItems.clear();
    pTimer->stop();
}

void PacedSendQueue::arm()
{
    if (pItems.isEmpty()) {
        pTimer->stop();
        return;
    }
    const qint64 wait = std::clamp<qint64>(pNextDueMs - now(), 0, 2000000000);
    pTimer->start(int(wait));
}
