#pragma once
// A TCP central that is a bare socket on a thread of its own, so that when it takes a frame is
// taken as it happens, whatever the program's thread is busy with: it accepts one connection on
// loopback with a small receive buffer (as a central with little memory has) and reads it at a
// pace of its own, in steps of 10 ms: `bytesPerSecond`, 0 taking nothing (a central that hangs),
// a negative pace as fast as it can. It notes when it has read a watched frame whole (at frame
// boundaries of the stream), and it can close the connection as a central that goes away.
// Header only: the benchmarks use it too.
#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {

class PacedTcpCentral
{
public:
    // The program's monotonic clock in ms (the one QElapsedTimer and the links use).
    static qint64 nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    PacedTcpCentral(const QByteArray &watched, int bytesPerSecond, int receiveBuffer = 4096)
        : pWatched(watched), pRate(bytesPerSecond)
    {
        pListening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(pListening, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(pListening, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 || ::listen(pListening, 1) != 0)
            return;
        socklen_t size = sizeof at;
        ::getsockname(pListening, reinterpret_cast<sockaddr *>(&at), &size);
        pPort = ntohs(at.sin_port);
        pThread = std::thread([this] { run(); });
    }
    ~PacedTcpCentral()
    {
        pQuit = true;
        if (pThread.joinable())
            pThread.join();
        if (pClient >= 0)
            ::close(pClient);
        ::close(pListening);
    }
    PacedTcpCentral(const PacedTcpCentral &) = delete;
    PacedTcpCentral &operator=(const PacedTcpCentral &) = delete;

    quint16 port() const { return pPort; }
    void setRate(int bytesPerSecond) { pRate = bytesPerSecond; }
    // When the watched frame was read whole (nowMs), -1 not yet.
    qint64 watchedAt() const { return pWatchedAt; }
    qint64 bytesRead() const { return pRead; }
    bool accepted() const { return pAccepted; }
    // What the connection holds that the central has not read yet, as its system says (-1: no
    // connection).
    qint64 unreadBytes() const
    {
        int bytes = 0;
        const int client = pClient;
        return client >= 0 && ::ioctl(client, FIONREAD, &bytes) == 0 ? bytes : -1;
    }
    // Closes the connection with what it has not read: the program's end finds it reset.
    void close() { pClose = true; }
    bool closed() const { return pClosed; }

private:
    void run()
    {
        pollfd waiting{pListening, POLLIN, 0};
        while (!pQuit && ::poll(&waiting, 1, 10) <= 0) {
        }
        if (pQuit)
            return;
        pClient = ::accept4(pListening, nullptr, nullptr, SOCK_CLOEXEC);
        pAccepted = pClient >= 0;
        char buffer[4096];
        while (!pQuit && pClient >= 0) {
            if (pClose) {
                ::close(pClient);
                pClient = -1;
                pClosed = true;
                return;
            }
            const int rate = pRate;
            if (rate == 0) {
                ::usleep(2'000);
                continue;
            }
            if (rate > 0)
                ::usleep(10'000);
            else {
                pollfd readable{pClient, POLLIN, 0};
                ::poll(&readable, 1, 10);
            }
            qint64 budget = rate > 0 ? std::max(1, rate / 100) : qint64(1) << 30;
            while (budget > 0) {
                const ssize_t n = ::recv(pClient, buffer, size_t(std::min<qint64>(budget, sizeof buffer)), MSG_DONTWAIT);
                if (n <= 0)
                    break;
                budget -= n;
                pRead += n;
                for (ssize_t i = 0; i < n; ++i) {
                    pFrame += buffer[i];
                    if (pFrame.size() < pWatched.size())
                        continue;
                    if (pFrame == pWatched && pWatchedAt < 0)
                        pWatchedAt = nowMs();
                    pFrame.clear();
                }
            }
        }
    }

    QByteArray pWatched;
    QByteArray pFrame;
    std::atomic<int> pRate{0};
    int pListening = -1;
    std::atomic<int> pClient{-1};
    quint16 pPort = 0;
    std::thread pThread;
    std::atomic<bool> pQuit{false};
    std::atomic<bool> pClose{false};
    std::atomic<bool> pClosed{false};
    std::atomic<bool> pAccepted{false};
    std::atomic<qint64> pRead{0};
    std::atomic<qint64> pWatchedAt{-1};
};

} // namespace testsupport
