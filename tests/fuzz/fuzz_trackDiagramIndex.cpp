// The central's track-diagram folder page (HTML from the network): nothing may crash, and the
// pages taken from it are bounded in number and are plain ".cs2" names of that folder.
#include "app/App.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    App &app = App::get();
    app.ParseCS2GleisBilderDirectory(text);
    if (app.gleisbilderPages.size() > AppConnection::kMaxGleisbilderPages)
        std::abort();
    for (const QString &name : app.gleisbilderPages)
        if (name.contains(u'/') || name.contains(u'\\')
            || !name.endsWith(QStringLiteral(".cs2"), Qt::CaseInsensitive))
            std::abort();
    return 0;
}
