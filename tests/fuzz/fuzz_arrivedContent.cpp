// Content from the central's web server or a config stream is routed by what its bytes hold:
// nothing may crash, routed content is never longer than what arrived, and routing it again
// gives the same route (a routed content is already cleaned).
#include "documents/ArrivedContent.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const qint64 kind : {arrived::kConfigText, arrived::kTrackDiagramIndex}) {
        const arrived::Classified first = arrived::classify(bytes, kind);
        if (first.content.size() > bytes.size())
            std::abort();
        if (first.route == arrived::Route::Nothing)
            continue;
        if (first.route == arrived::Route::Document
            && arrived::classify(first.content, kind).route != arrived::Route::Document)
            std::abort();
        (void)arrived::documentName(QString(), QString::fromUtf8(first.content));
    }
    return 0;
}
