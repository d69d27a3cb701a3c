/*
 * Derives ticks and timer lengths from either a monotonic timer with a scale applied or a manual
 * millisecond count. The sign of that count selects the clock, and the waits build on the same
 * conversions.
 */
#include "platform/Ticks.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace platform {
namespace {
QElapsedTimer &clock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
double gScale = 1.0;
// Milliseconds of the manual clock; negative while the real clock runs.
qint64 gManualMs = -1;
} // namespace

qint64 ticks()
{
    if (gManualMs >= 0)
        return gManualMs * kTicksPerSecond / 1000;
    // At scale 0.5, 500 real milliseconds count as 1000 and give 60 ticks.
    const double realMs = double(clock().nsecsElapsed()) / 1e6;
    return qint64(realMs / gScale * kTicksPerSecond / 1000.0);
}

int ticksToTimerMs(qint64 ticks)
{
    if (ticks <= 0 || gManualMs >= 0)
        return 0;
    const double ms = double(ticks) * 1000.0 / kTicksPerSecond * gScale;
    // The cap keeps the value inside int range before the cast.
    return int(std::min(ms, 2.0e9));
}

int scaledMs(qint64 ms)
{
    if (ms <= 0 || gManualMs >= 0)
        return 0;
    return int(std::min(double(ms) * gScale, 2.0e9));
}

void setTimeScale(double scale)
{
    if (scale > 0 && std::isfinite(scale))
        gScale = scale;
}

double timeScale() { return gScale; }

void useManualClock() { gManualMs = 0; }

void advanceClock(qint64 ms)
{
    if (gManualMs >= 0 && ms > 0)
        gManualMs += ms;
}

void useRealClock() { gManualMs = -1; }

void waitTicks(qint64 n)
{
    // Even a zero-length timer fires from within exec, so quit cannot come too early.
    QEventLoop loop;
    QTimer::singleShot(ticksToTimerMs(n), &loop, &QEventLoop::quit);
    loop.exec();
}

void waitMilliseconds(qint64 ms) { waitTicks(msToTicks(ms)); }

} // namespace platform
