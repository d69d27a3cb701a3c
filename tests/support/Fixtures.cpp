#include "Fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

QByteArray fixtureBytes(const QString &relative)
{
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
        return {};
    }
    return file.readAll();
}

QString fixtureText(const QString &relative)
{
    return QString::fromUtf8(fixtureBytes(relative));
}

} // namespace testsupport
