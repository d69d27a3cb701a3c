#include "platform/Ticks.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

TEST(Ticks, MillisecondsToTicksUsesIntegerDivisionBy166)
{
    const struct { qint64 ms, ticks; } cases[] = {
        {0, 0}, {16, 0}, {17, 1}, {100, 6}, {166, 10}, {1000, 60}, {50000, 3012},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::msToTicks(c.ms), c.ticks) << c.ms;
}

TEST(Ticks, WaitKeepsTheEventLoopRunningAndFollowsTheTimeScale)
{
    platform::setTimeScale(0.01);
    const qint64 before = platform::ticks();
    QElapsedTimer real;
    real.start();
    platform::waitTicks(600); // ten seconds of program time
    EXPECT_GE(platform::ticks() - before, 590);
    EXPECT_LT(real.elapsed(), 2000);
    platform::setTimeScale(1.0);
}
