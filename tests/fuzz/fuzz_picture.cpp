// Picture bytes served by the central (loco pictures) go through the bounded decoder.
#include "platform/Pictures.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QImage image =
        platform::decodePicture(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!image.isNull() && (image.width() > platform::kMaxPictureSide || image.height() > platform::kMaxPictureSide))
        __builtin_trap();
    return 0;
}
