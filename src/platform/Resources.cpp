#include "platform/Resources.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

QString resourcePath(const QString &name)
{
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/") + name;
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QStringLiteral(BRWD_SOURCE_DIR "/resources/") + name;
}

} // namespace platform
