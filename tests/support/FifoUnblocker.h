#pragma once
#include <QString>

#include <atomic>
#include <thread>

namespace testsupport {

// While it lives, keeps opening the FIFO at `path` for writing and closing it again, so a
// reader that blocked in opening or reading it gets an end of file instead of waiting for
// ever. A test that must not block on a FIFO then fails by its expectations, not by hanging.
class FifoUnblocker
{
public:
    explicit FifoUnblocker(const QString &path);
    ~FifoUnblocker();

private:
    std::atomic<bool> pStop{false};
    std::thread pThread;
};

} // namespace testsupport
