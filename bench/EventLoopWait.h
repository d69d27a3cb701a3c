#pragma once
// Waiting in a benchmark the way the program waits: the event loop runs meanwhile.
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

namespace benchwait {

inline qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Runs the event loop for a while, as a program does between the user's actions.
inline void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the condition holds or the time-out passes.
inline bool runUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const qint64 end = nowMs() + timeoutMs;
    while (!condition()) {
        if (nowMs() > end)
            return false;
        idle(2);
    }
    return true;
}

} // namespace benchwait
