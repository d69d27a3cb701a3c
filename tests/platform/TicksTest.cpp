/*
 * Checks tick conversion, scaled waiting and the manual clock; scale and clock choice outlive a
 * test, so each test that changes them restores them.
 */
#include "platform/Ticks.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

TEST(Ticks, MillisecondsToTicksUsesIntegerDivisionBy166)
{
    // The values fit ms * 10 / 166 rounded down: 16 gives 160 / 166 = 0, 17 gives 170 / 166 = 1.
    const struct { qint64 ms, ticks; } cases[] = {
        {0, 0}, {16, 0}, {17, 1}, {100, 6}, {166, 10}, {1000, 60}, {50000, 3012},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::msToTicks(c.ms), c.ticks) << c.ms;
}

TEST(Ticks, WaitKeepsTheEventLoopRunningAndFollowsTheTimeScale)
{
    // At this scale the ten-second wait takes about 0.1 s of real time.
    platform::setTimeScale(0.01);
    const qint64 before = platform::ticks();
    QElapsedTimer real;
    real.start();
    platform::waitTicks(600); // ten seconds of program time
    EXPECT_GE(platform::ticks() - before, 590);
    EXPECT_LT(real.elapsed(), 2000);
    platform::setTimeScale(1.0);
}

TEST(Ticks, ManualClockMovesOnlyWhenAdvancedAndItsTimersRunAtTheNextTurn)
{
    platform::useManualClock();
    EXPECT_EQ(platform::ticks(), 0);
    platform::advanceClock(5000);
    // 60 ticks a second here; msToTicks(5000) would give 301.
    EXPECT_EQ(platform::ticks(), 300);
    platform::advanceClock(17);
    EXPECT_EQ(platform::ticks(), 301);
    platform::advanceClock(-1000); // time never runs back
    EXPECT_EQ(platform::ticks(), 301);

    // A timer of ten seconds runs out at the next turn, and the clock stays where it is.
    EXPECT_EQ(platform::ticksToTimerMs(600), 0);
    EXPECT_EQ(platform::scaledMs(10000), 0);
    QElapsedTimer real;
    real.start();
    platform::waitTicks(600);
    EXPECT_LT(real.elapsed(), 1000);
    EXPECT_EQ(platform::ticks(), 301);

    platform::useRealClock();
    EXPECT_EQ(platform::ticksToTimerMs(60), 1000);
    const qint64 before = platform::ticks();
    platform::waitMilliseconds(100);
    // 100 ms is about 6 ticks; 5 leaves room for rounding.
    EXPECT_GE(platform::ticks() - before, 5);
}
