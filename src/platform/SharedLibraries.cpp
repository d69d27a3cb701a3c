/*
 * Asks the dynamic loader which file an address was loaded from.
 */
#include "platform/SharedLibraries.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace platform {

QString libraryPathOf(const void *address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    const QString path = QString::fromLocal8Bit(info.dli_fname);
    // Follows links; empty when the file does not exist, and then the loader's text serves.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

} // namespace platform
