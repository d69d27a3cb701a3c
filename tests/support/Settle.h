#pragma once
// How a test proves that nothing more happens: not by waiting a while, which a slow machine
// outlasts with the fault still to come, but by running the event loop until every step the
// program handed on has had its turn, and then turning it once more.
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace testsupport {

// Runs the event loop until no handed-on step waits (a step may hand on the next, and that one
// is waited for too), then turns it once, as QTest's waits do (events, then deferred
// deletions); when that turn hands on more (a request that comes through the loop, such as a
// quit, starts its work there), the same again. What the work so far led to has happened, and
// what has not will not. False when steps still wait after `ms`.
inline bool settle(int ms = 5000)
{
    // Every step waits in the event queue already: nothing from outside is waited for.
    QElapsedTimer clock;
    clock.start();
    do {
        while (platform::handedOnWaiting() > 0 && clock.elapsed() < ms)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (platform::handedOnWaiting() > 0 && clock.elapsed() < ms);
    return platform::handedOnWaiting() == 0;
}

} // namespace testsupport
