// What the program around a frame receiver has, for the fuzz targets of received bus traffic:
// an application object, so that the receiver's timers run (the watch of a stream whose frames
// stop, the time-out of an ask the central never answers), a clock that moves as the input says
// rather than as fast as the machine runs (every run of an input is the same), and the program's
// own asks for config files.
//
// In the input, a length byte of 0 is followed by a control byte c:
// - c below 0x80: c * 50 ms pass (0 to 6.35 s; one step of 100 ms is a pause on a serial line,
//   five seconds end a stalled stream or an unanswered ask), then the event loop turns;
// - c from 0x80: the program asks for a config file, as its download menu does: one of the
//   files of the list by (c & 0x7F) % 20, or for 19 the loco info of one loco, which asks under
//   three names.
// After the last byte a minute passes, so what an input leaves waiting runs out in its own run.
// At exit the target says how often each timer ended something.
#pragma once

#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/LinkText.h"
#include "platform/Ticks.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace receivertime {

constexpr qint64 kStepMs = 50;
constexpr qint64 kAfterInputMs = 60'000;

struct Counts
{
    long long stalls = 0;       // streams cut off by their watch when their frames stopped
    long long unanswered = 0;   // asks ended as "Datastream not announced"
    bool turning = false;       // the event loop turns on behalf of the target now
};

inline Counts &counts()
{
    static Counts c;
    return c;
}

// Once, from LLVMFuzzerInitialize.
inline void start(const char *name)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(name), nullptr};
    new QCoreApplication(argc, argv);
    platform::useManualClock();
    std::atexit([] {
        std::fprintf(stderr, "Timers reached: %lld stalled streams cut off, %lld asks not announced\n",
                     counts().stalls, counts().unanswered);
    });
}

// Time passes, then the timers whose time has come run.
inline void pass(qint64 ms)
{
    platform::advanceClock(ms);
    counts().turning = true;
    QCoreApplication::processEvents();
    counts().turning = false;
}

// Before each input: the routes start afresh, so no ask of an earlier input is still waiting
// (a finding must come again from its input alone).
inline void beginInput(CANMaster13 *can)
{
    ReplyRoutes::resetForTests();
    ReplyRoutes &routes = ReplyRoutes::get();
    // Log lines are built but not kept: a log growing from input to input would make
    // every input look like a leak, and each leak check costs milliseconds.
    routes.protocolLog = [](const QString &) {};
    routes.configStreamFailed = [](const QString &, ReplyRoutes::StreamFault fault) {
        if (fault == ReplyRoutes::StreamFault::NoAnswer)
            ++counts().unanswered;
        // A stream is cut off in a turn of the event loop only by its watch.
        else if (fault == ReplyRoutes::StreamFault::CutOff && counts().turning)
            ++counts().stalls;
    };
    can->InitListBuffer({});
    can->InitStatusDatenBuffer();
}

// A control byte of the input; returns the milliseconds that passed.
inline qint64 control(CANMaster13 *can, uint8_t c)
{
    if (c < 0x80) {
        pass(c * kStepMs);
        return c * kStepMs;
    }
    const int file = (c & 0x7F) % 20;
    if (file < 19) {
        can->GetConfigDataList(can->GetConfigFileName(file).toUtf8());
    } else {
        const QByteArray block = LinkText::LokNameBlock(QStringLiteral("BR 218 Nordbahn"));
        can->GetConfigDataList(can->GetConfigFileName(0).toUtf8());
        can->GetConfigDataListContinued(block.left(8));
        can->GetConfigDataListContinued(block.mid(8, 8));
    }
    return 0;
}

inline void endInput() { pass(kAfterInputMs); }

} // namespace receivertime
