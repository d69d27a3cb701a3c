#pragma once
#include <QByteArray>

#include <functional>

namespace testsupport {

// What the child does with SIGXFSZ before the body runs: ignore it (a write past the limit then
// fails with "File too large", as on a full disk), or keep the system's default, which ends a
// process that writes past the limit unless the program itself sees to it.
enum class FileSizeSignal { Ignored, Default };

// Runs `body` in a forked child in which no file may grow beyond `limitBytes`. Returns what
// the body returned, or a text starting with "<child" when the child did not end normally.
// The body must not use gtest assertions (the child's results are not reported); it returns
// what the parent should check.
QByteArray runWithFileSizeLimit(long long limitBytes, const std::function<QByteArray()> &body,
                                FileSizeSignal signal = FileSizeSignal::Ignored);

} // namespace testsupport
