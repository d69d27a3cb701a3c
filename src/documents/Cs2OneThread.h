#pragma once
// Internal to the reader, the document and the column deriver: the check, in builds with
// asserts, that a share counted without atomic operations is counted on one thread at a time.
#include <QThread>

#include <atomic>

namespace cs2 {

#ifndef NDEBUG
// The thread that counts a share. A share made on one thread is counted there until it is
// handed over whole (a document read on a worker, moved to the UI thread; a read plan taken on
// the UI thread, used on a worker): the next thread that counts it takes it. A count on another
// thread means a copy crossed threads while the first one still held the share, and two threads
// would count it at once: that stops the program at once, with a message, rather than
// corrupting a count some time later.
class CountingThread
{
public:
    CountingThread() : m_thread(QThread::currentThreadId()) {}
    CountingThread(const CountingThread &) = delete;
    CountingThread &operator=(const CountingThread &) = delete;
    void handOver()
    {
        counted();
        m_thread.store(nullptr, std::memory_order_relaxed);
    }
    void counted()
    {
        const Qt::HANDLE here = QThread::currentThreadId();
        Qt::HANDLE was = nullptr;
        if (!m_thread.compare_exchange_strong(was, here, std::memory_order_relaxed) && was != here)
            qFatal("A share of a config document or its column derivation was counted on two "
                   "threads: a copy crossed threads before the share was handed over whole");
    }

private:
    std::atomic<Qt::HANDLE> m_thread;
};
#endif

} // namespace cs2
