#pragma once
// A loco list of many locos taken in turn from the real lokomotive.cs2 of the fixtures, each
// under a name of its own.
#include "FixturePaths.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace benchsupport {

inline QByteArray locoListFromFixture(int locoCount = 5000)
{
    QFile file(QStringLiteral(BRWD_FIXTURES_DIR "/central-config/lokomotive.cs2"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    QByteArray head;
    QList<QList<QByteArray>> locos;
    for (const QByteArray &line : lines) {
        if (line == "lokomotive")
            locos.append(QList<QByteArray>());
        if (locos.isEmpty())
            head += line + '\n';
        else if (!line.isEmpty())
            locos.last().append(line);
    }
    QByteArray out = head;
    for (int n = 0; n < locoCount && !locos.isEmpty(); ++n)
        for (const QByteArray &line : locos.at(n % locos.size()))
            out += (line.startsWith(" .name=") ? line + ' ' + QByteArray::number(n) : line) + '\n';
    return out;
}

} // namespace benchsupport
