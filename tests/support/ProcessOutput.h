#pragma once
// What a child process says on its standard output, read as it comes.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>

namespace testsupport {

// Reads what `process` writes into `said` until it has said `line`, has ended, or `ms` passed;
// whether it has said it.
inline bool hasSaid(QProcess &process, QByteArray &said, const QByteArray &line, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!said.contains(line) && !deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        said += process.readAllStandardOutput();
    }
    return said.contains(line);
}

} // namespace testsupport
