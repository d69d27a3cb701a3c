#pragma once
#include <QByteArray>

#include <functional>

namespace testsupport {

// What the process does with SIGXFSZ while the body runs: ignore it (a write past the limit then
// fails with "File too large", as on a full disk), or keep the system's default, which ends a
// process that writes past the limit unless the program itself sees to it.
enum class FileSizeSignal { Ignored, Default };

// Runs `body` with no file of this process allowed to grow beyond `limitBytes`, then lifts the
// limit and gives the signal its handling back. Returns what the body returned, or a text
// starting with "<no file-size limit" when the limit could not be set. A program that lets the
// default signal end it ends the test with it.
QByteArray runWithFileSizeLimit(long long limitBytes, const std::function<QByteArray()> &body,
                                FileSizeSignal signal = FileSizeSignal::Ignored);

} // namespace testsupport
