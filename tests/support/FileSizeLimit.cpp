#include "support/FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

QByteArray runWithFileSizeLimit(long long limitBytes, const std::function<QByteArray()> &body,
                                FileSizeSignal signal)
{
    // In this process, not a forked child: a child that paints waits for ever for the painting
    // threads its parent had, which a fork does not copy.
    struct sigaction before {};
    struct sigaction given {};
    given.sa_handler = signal == FileSizeSignal::Ignored ? SIG_IGN : SIG_DFL;
    sigemptyset(&given.sa_mask);
    if (::sigaction(SIGXFSZ, &given, &before) != 0)
        return "<no file-size limit: the signal could not be set>";
    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit limit = unlimited;
    limit.rlim_cur = rlim_t(limitBytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::sigaction(SIGXFSZ, &before, nullptr);
        return "<no file-size limit: it could not be set>";
    }
    const QByteArray result = body();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::sigaction(SIGXFSZ, &before, nullptr);
    return result;
}

} // namespace testsupport
