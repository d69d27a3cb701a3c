#pragma once
#include <QByteArray>

#include <functional>

namespace testsupport {

// Runs `body` in a forked child in which no file may grow beyond `limitBytes`: a write past the
// limit fails with "File too large" (SIGXFSZ is ignored there) as on a full disk. Returns what
// the body returned, or a text starting with "<child" when the child did not end normally.
// The body must not use gtest assertions (the child's results are not reported); it returns
// what the parent should check.
QByteArray runWithFileSizeLimit(long long limitBytes, const std::function<QByteArray()> &body);

} // namespace testsupport
