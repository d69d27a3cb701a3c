#pragma once
#include <QString>

#include <functional>

#include "links/CommandLink.h"

// What a loco control window sends. Each command picks its link from the settings at the moment
// it is sent (App::GetActiveLink) and passes that link's own protocol code (61 over UDP, 51 over
// TCP, 201 over the serial link). A command that cannot go out (no interface chosen, link
// missing or not connected, arguments the link would refuse) sends nothing and answers false;
// true means the command was handed to the link.
class LocoCommands
{
public:
    // Speed step 0..126.
    static bool Speed(qint64 uid, qint64 step);
    // Direction 0 forward, 1 backward; the link stops the loco, turns it and resumes `step`.
    // A link whose rule takes a turn while it is not connected (the TCP link) gets it and notes
    // the failed send in the traffic log; true only when the link is connected.
    static bool Direction(qint64 uid, qint64 step, qint64 direction);
    // Functions 0..31 only: the links carry no higher number.
    static bool Function(qint64 uid, qint64 function, bool on);
    static bool MemoryRoute(qint64 route);
    // The central-wide go and stop; no loco needed. A Go or a Stop that the link cannot put out at
    // once or at all is told about through `told` (from the event loop; see
    // CommandLink::StopNews), with what the setup window says of it.
    static bool Go(CommandLink::StopTold told = {});
    static bool Stop(CommandLink::StopTold told = {});

    // The decoder's supplies (mfx UIDs 0x4000..0x7FFF only). The link is picked as for the
    // other commands, except that a link whose rule takes supply requests while it is not
    // connected (the network links) gets them, and an interface kind other than 13 and 9 beeps. Nothing waits for the answer: it reaches the
    // window through the reply parser.
    enum class FuelOutcome { Sent, NotMfx, NoInterface, NoLink };
    // Whether a supply request for the UID could go out now (beeps for NoInterface).
    static FuelOutcome FuelLinkReady(qint64 uid);
    static FuelOutcome FuelRead(qint64 uid, qint64 cv, qint64 index, qint64 count);
    static FuelOutcome FuelWrite(qint64 uid, qint64 cv, qint64 index, qint64 value);
    static bool IsMfxUID(qint64 uid) { return (uid & ~qint64(0x3FFF)) == 0x4000; }

    // The decoder protocol of a UID ("MFX", "DCC", ...) when a link is ready; else empty.
    static QString DecoderProtocol(qint64 uid);
};
