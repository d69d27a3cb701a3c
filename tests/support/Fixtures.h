#pragma once
#include <QString>

namespace testsupport {

// Path of a file of the real central config fixtures (read-only: copy before writing beside it).
inline QString fixturePath(const QString &relative)
{
    return QStringLiteral(BRWD_FIXTURES_DIR "/central-config/") + relative;
}

} // namespace testsupport
