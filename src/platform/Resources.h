#pragma once
#include <QString>

namespace platform {

// Path of one of the program's pictures: the resources folder beside the executable, or the
// source tree's resources folder when the program runs from elsewhere (tests, benchmarks).
QString resourcePath(const QString &name);

} // namespace platform
