/*
 * Runs a loco window's delayed work on single-shot timers: one switch-off per function, and a
 * refill that writes the supplies one after another. start() makes the first refill write itself,
 * then each timer expiry re-enters step() until the slots run out. The refill reads capacities
 * through a pointer into its owner's data, so detach() must run before that data goes.
 */
#include "operation/LocoSequences.h"

#include "app/App.h"
#include "operation/LocoCommands.h"
#include "operation/LocoControl.h"
#include "platform/Ticks.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

LocoTimedFunctions::LocoTimedFunctions(QObject *parent) : QObject(parent) {}

void LocoTimedFunctions::start(qint64 function, qint64 seconds)
{
    // The reference is into the hash, so the new timer is stored by assigning it; later starts
    // reuse and restart it.
    QTimer *&timer = pTimers[function];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, function] {
            if (switchOff)
                switchOff(function);
        });
    }
    // Counted in ticks as every wait of the program; a duration beyond a few years is cut.
    const qint64 ms = std::clamp<qint64>(seconds, 0, 100'000'000) * 1000;
    timer->start(platform::ticksToTimerMs(platform::msToTicks(ms)));
}

bool LocoTimedFunctions::pending(qint64 function) const
{
    const QTimer *timer = pTimers.value(function);
    return timer && timer->isActive();
}

void LocoTimedFunctions::cancelAll()
{
    for (QTimer *timer : std::as_const(pTimers))
        timer->stop();
}

LocoFuelRefill::LocoFuelRefill(const loco::Fuel &fuel, QObject *parent)
    : QObject(parent), pFuel(&fuel), pTimer(new QTimer(this))
{
    pTimer->setSingleShot(true);
    connect(pTimer, &QTimer::timeout, this, &LocoFuelRefill::step);
}

bool LocoFuelRefill::start(qint64 uid)
{
    if (pRunning)
        return false;
    if (LocoCommands::FuelLinkReady(uid) != LocoCommands::FuelOutcome::Sent)
        return false;
    pUID = uid;
    pNextSlot = 0;
    pRunning = true;
    // With no capacity above 0, finished() is emitted in here, before start() returns true.
    step();
    return true;
}

void LocoFuelRefill::cancel()
{
    pTimer->stop();
    if (!pRunning)
        return;
    // No finished() follows a cancel, so the deletion detach() tied to that signal has to be done
    // here.
    pRunning = false;
    // A detached refill goes with its end.
    if (parent() == QCoreApplication::instance())
        deleteLater();
}

void LocoFuelRefill::detach()
{
    if (!pRunning)
        return;
    pOwnFuel = *pFuel;
    pFuel = &pOwnFuel;
    setParent(QCoreApplication::instance());
    connect(this, &LocoFuelRefill::finished, this, &QObject::deleteLater);
}

void LocoFuelRefill::step()
{
    if (App::get().gAppIsQuitting())
        cancel();
    while (pRunning && pNextSlot < loco::kFuelSlots) {
        // Advanced before the check, so a skipped slot costs no pause: capacities 5000, -1, 300
        // write slot 0, pause, write slot 2, pause, finish.
        const qint64 slot = pNextSlot++;
        if (pFuel->pFuelCapacity[slot] < 1)
            continue;
        LocoCommands::FuelWrite(pUID, 0x91, slot + 1, 255);
        pTimer->start(platform::ticksToTimerMs(App::get().gDelayTicksBetweenMfxCVRead));
        return;
    }
    if (!pRunning)
        return;
    pRunning = false;
    emit finished();
}
