// The preferences reader takes whatever a hand-edited file holds.
#include "app/PListAccess.h"

#include <cstddef>
#include <cstdint>

// Decodes the input as UTF-8, skips to the dictionary's start, then reads entry by entry and
// unescapes each value; results are discarded, not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    PListAccess::TextInput in(text);
    PListAccess::ReadUntilDictBegin(&in);
    // Bounds the loop to 999999 reads, so an entry that consumes no text cannot keep it running
    // forever.
    int guard = 0;
    while (!in.atEnd() && ++guard < 1000000) {
        const QString key = PListAccess::ReadPListEntry(&in);
        (void)key;
        (void)PListAccess::UnescapeText(in.VariantPListValue.toString());
    }
    return 0;
}
