// The central's answer to "/app/api/devs" (JSON from the network, read on every TCP connect):
// nothing may crash, only a device list lists devices, and a refused answer says why.
#include "setup/IconDevices.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const IconDevicesAnswer answer = parseIconDevices(body);
    switch (answer.outcome) {
    case IconDevicesAnswer::Outcome::Devices:
        break;
    case IconDevicesAnswer::Outcome::Malformed:
        if (answer.problem.isEmpty() || !answer.devices.isEmpty())
            std::abort();
        break;
    case IconDevicesAnswer::Outcome::ErrorAnswer:
        if (!answer.devices.isEmpty())
            std::abort();
        break;
    }
    return 0;
}
