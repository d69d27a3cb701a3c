#pragma once
#include <QString>

namespace platform {

// Path of one of the program's pictures in the resources folder (see platform::resourcesFolder);
// empty when no folder holds the pictures.
QString resourcePath(const QString &name);

} // namespace platform
