/*
 * Forks the test process and brings a byte array computed in the child back to the parent over a
 * pipe. Running as another user takes the same path, with a first step in the child that gives up
 * root's rights.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

QByteArray runInChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "<child not started: no pipe>";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "<child not started: no fork>";
    }
    if (child == 0) {
        ::close(channel[0]);
        if (prepare && !prepare())
            ::_exit(3);
        const QByteArray result = body();
        qsizetype sent = 0;
        while (sent < result.size()) {
            const ssize_t n = ::write(channel[1], result.constData() + sent, result.size() - sent);
            if (n <= 0)
                ::_exit(4);
            sent += n;
        }
        // No destructors or exit handlers: they belong to the parent's objects.
        ::_exit(0);
    }
    ::close(channel[1]);
    // Reading to the end comes before waitpid: a child whose result is larger than the pipe holds
    // would block in write while the parent waited for it to end.
    QByteArray result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            result.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The text carries the raw wait status, so on Linux a child that left with _exit(3) shows as
    // 768, which is 3 * 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child ended with status " + QByteArray::number(status) + ">";
    return result;
}

QByteArray runAsAnotherUser(const std::function<QByteArray()> &body)
{
    return runInChild(
        [] {
            if (::geteuid() != 0)
                return true;
            const uid_t nobody = 65534;
            // The user changes last, because after setuid the process has no right left to change
            // its groups.
            return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        },
        body);
}

} // namespace testsupport
