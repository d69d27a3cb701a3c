#include "support/FileSizeLimit.h"

#include "support/ChildProcess.h"

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

QByteArray runWithFileSizeLimit(long long limitBytes, const std::function<QByteArray()> &body,
                                FileSizeSignal signal)
{
    return runInChild(
        [limitBytes, signal] {
            std::signal(SIGXFSZ, signal == FileSizeSignal::Ignored ? SIG_IGN : SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(limitBytes);
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        body);
}

} // namespace testsupport
