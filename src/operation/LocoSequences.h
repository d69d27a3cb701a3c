#pragma once
#include <QHash>
#include <QObject>

#include <functional>

#include "operation/LocoControl.h"

class QTimer;

// The timed switch-off of a loco window's functions: one single-shot timer per function. The
// owner (the window) ends every pending switch-off when it goes.
class LocoTimedFunctions : public QObject
{
    Q_OBJECT
public:
    explicit LocoTimedFunctions(QObject *parent = nullptr);

    // Called with the function number when its time is up.
    std::function<void(qint64 function)> switchOff;

    // Starts the switch-off of `function` after `seconds` (scaled by the test time scale); a
    // switch-off already pending for it starts again from now.
    void start(qint64 function, qint64 seconds);
    bool pending(qint64 function) const;
    void cancelAll();

private:
    QHash<qint64, QTimer *> pTimers;
};

// Refilling every supply of a loco: for slot 0, 1, 2, when its capacity is known and above 0
// (read at that step, so an answer that came during an earlier pause counts), the full level 255
// is written, then the sequence pauses App::gDelayTicksBetweenMfxCVRead ticks (at least one
// pass of the event loop). The UID is taken at the start; cancel() ends it at once, and so does
// the program quitting.
class LocoFuelRefill : public QObject
{
    Q_OBJECT
public:
    explicit LocoFuelRefill(const loco::Fuel &fuel, QObject *parent = nullptr);

    // Starts a refill unless one runs. False when none started: not an mfx loco, or no
    // interface (which beeps), or one is running.
    bool start(qint64 uid);
    bool running() const { return pRunning; }
    void cancel();
    // The window goes while the refill runs: the user asked for every supply, so the remaining
    // writes still go out, by the capacities known at this moment. The refill leaves its owner
    // and deletes itself when done; one that is not running is left to its owner.
    void detach();

signals:
    void finished();

private:
    void step();

    const loco::Fuel *pFuel;
    loco::Fuel pOwnFuel; // the capacities a detached refill goes on with
    QTimer *pTimer;
    qint64 pUID = -1;
    qint64 pNextSlot = 0;
    bool pRunning = false;
};
