#pragma once
#include <QtGlobal>

// The program counts time in ticks, 60 a second. All time-dependent logic reads the clock
// through these functions, so tests can run time faster (setTimeScale) without changing
// what the logic computes in ticks.
namespace platform {

constexpr qint64 kTicksPerSecond = 60;

// Ticks since the program started (or since the last resetClock).
qint64 ticks();

// Milliseconds to ticks the way the program always counted them: n * 10 \ 166.
constexpr qint64 msToTicks(qint64 ms) { return ms * 10 / 166; }

// Real milliseconds a timer must run for the given number of ticks under the current scale.
int ticksToTimerMs(qint64 ticks);
// Real milliseconds a timer must run for a span given in milliseconds under the current scale.
int scaledMs(qint64 ms);

// 1.0 is real time; 0.01 lets every tick-based timer and wait run a hundred times faster.
void setTimeScale(double scale);
double timeScale();

// A clock that moves only when told to, for runs where time must pass as the input says and not
// as fast as the machine is (the fuzz targets): from now on ticks() starts at zero and moves by
// advanceClock alone. Every timer started through ticksToTimerMs or scaledMs then runs out at
// the next turn of the event loop, and a wait returns there without moving the clock: logic that
// must not run early reads ticks() when its timer runs out and starts it again (as the watch of
// a stalled stream and the time-out of an ask do). useRealClock goes back to the machine's time.
void useManualClock();
void advanceClock(qint64 ms);
void useRealClock();

// Waits without blocking the event loop: a nested QEventLoop ended by a single-shot timer.
// Events keep being handled while it runs; callers re-check their windows afterwards.
void waitTicks(qint64 ticks);
void waitMilliseconds(qint64 ms);

} // namespace platform
