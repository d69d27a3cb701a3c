#pragma once
#include <QByteArray>
#include <QString>

namespace testsupport {

// Path of a file of the real central config fixtures (read-only: copy before writing beside it).
inline QString fixturePath(const QString &relative)
{
    return QStringLiteral(BRWD_FIXTURES_DIR "/central-config/") + relative;
}

// The bytes of a fixture file ("gleisbilder/karben.cs2" for a page); a missing file fails the
// running test and gives an empty array.
QByteArray fixtureBytes(const QString &relative);
// The same, read as UTF-8.
QString fixtureText(const QString &relative);

} // namespace testsupport
