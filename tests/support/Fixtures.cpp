/*
 * Resolves a fixture name to a path, then bytes, then text, each step calling the one before.
 */
#include "Fixtures.h"
#include "FixturePaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

// QStringLiteral needs these macros to expand to string literals.
QString fixturesDir() { return QStringLiteral(BRWD_FIXTURES_DIR); }
QString resourcesDir() { return QStringLiteral(BRWD_RESOURCES_DIR); }
QString sourceDir() { return QStringLiteral(BRWD_SOURCE_DIR); }

QString fixturePath(const QString &relative)
{
    return fixturesDir() + QStringLiteral("/central-config/") + relative;
}

QByteArray fixtureBytes(const QString &relative)
{
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        // Non-fatal: the test runs on with the empty array.
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
        return {};
    }
    return file.readAll();
}

QString fixtureText(const QString &relative)
{
    // Malformed UTF-8 becomes replacement characters, so byte-exact checks need fixtureBytes.
    return QString::fromUtf8(fixtureBytes(relative));
}

} // namespace testsupport
