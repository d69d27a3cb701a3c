// Inflating untrusted config data streams: the first four bytes play the stream's length
// prefix (the expected size), the rest the zlib data. Nothing may crash or exceed the bound.
#include "platform/zlibModule.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const qint64 expected = (qint64(data[0]) << 24) | (qint64(data[1]) << 16)
                            | (qint64(data[2]) << 8) | qint64(data[3]);
    const QByteArray stream(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    const QByteArray out = zlibModule::zlibUncompress(stream, expected);
    if (out.size() > zlibModule::kMaxInflatedBytes)
        std::abort();
    if (!out.isEmpty() && zlibModule::LastErrorCode() != 0)
        std::abort();
    return 0;
}
