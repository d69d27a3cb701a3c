#pragma once
// Devices that answered the program's ping as a layout's devices answer: a central, a track box
// and a mobile station, two of them with their device identifier.
#include "can/ReplySinks.h"

namespace testsupport {

inline void addPingedDevices()
{
    PingResultList &pings = ReplyRoutes::get().pingResults;
    pings.AddPingResult(0x47463A1B, 0xFFFF);
    pings.AddPingResult(0x5338D2F5, 0x0010);
    pings.AddPingResult(0x4D5FE9C0, 0x0033);
    pings.SetGeraeteKenner(0x47463A1B, 65535);
    pings.SetGeraeteKenner(0x5338D2F5, 21);
}

} // namespace testsupport
