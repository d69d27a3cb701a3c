#pragma once
#include <QByteArray>
#include <QString>

namespace testsupport {

// Folders of the source tree, without a trailing slash. Only Fixtures.cpp knows where the tree
// lies, so every other test object is the same in every checkout (and cached once).
QString fixturesDir();  // tests/fixtures
QString resourcesDir(); // resources
QString sourceDir();    // the project's root

// Path of a file of the real central config fixtures (read-only: copy before writing beside it).
QString fixturePath(const QString &relative);

// The bytes of a fixture file ("gleisbilder/karben.cs2" for a page); a missing file fails the
// running test and gives an empty array.
QByteArray fixtureBytes(const QString &relative);
// The same, read as UTF-8.
QString fixtureText(const QString &relative);

} // namespace testsupport
