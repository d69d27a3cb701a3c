#include "support/FifoUnblocker.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

FifoUnblocker::FifoUnblocker(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    pThread = std::thread([this, name] {
        while (!pStop) {
            // Opening for writing without blocking succeeds only while a reader has it open.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}

FifoUnblocker::~FifoUnblocker()
{
    pStop = true;
    pThread.join();
}

} // namespace testsupport
