/*
 * Both functions put QDir::tempPath to the same test, so Qt and the program settle on one folder,
 * falling back to /tmp together.
 */
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
constexpr char kFallback[] = "/tmp";
}

QString temporaryFolder()
{
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir())
        return QString::fromLatin1(kFallback);
    return temp;
}

void useTemporaryFolderForQt()
{
    if (temporaryFolder() != QDir::tempPath())
        qputenv("TMPDIR", kFallback);
}

} // namespace platform
