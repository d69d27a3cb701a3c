#pragma once
#include <QByteArray>

#include <functional>

namespace testsupport {

// Runs `body` in a forked child, once `prepare` has set the child up (false: the child ends
// without running it). Returns what the body returned, or a text starting with "<child" when
// the child did not end normally. The body must not use gtest assertions (the child's results
// are not reported); it returns what the parent should check.
QByteArray runInChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &body);

// Runs `body` in a forked child as a user who owns none of the files the test made: the test's
// own user when it is not the system administrator, who may write any file; otherwise the
// system's user without rights ("nobody", 65534), who can only read what others may read.
QByteArray runAsAnotherUser(const std::function<QByteArray()> &body);

} // namespace testsupport
