/*
 * Joins a picture's name to the resources folder without checking that the file exists.
 */
#include "platform/Resources.h"

#include "platform/Pictures.h"

#include <QDir>

namespace platform {

QString resourcePath(const QString &name)
{
    const QString folder = resourcesFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace platform
