#pragma once
// A TCP central that is a bare socket on a thread of its own, so that when it takes a frame is
// taken as it happens, whatever the program's thread is busy with: it accepts one connection on
// loopback with a small receive buffer (as a central with little memory has) and reads it at a
// pace of its own, in steps of about 10 ms: `bytesPerSecond`, 0 taking nothing (a central that
// hangs), kFullSpeed as fast as it can. Each step reads what the pace allows for the time since
// the last one, so a step that wakes late (a busy machine) does not slow the central for good,
// while what it could have read when it found nothing to read is not made up later. It notes
// when it has read a watched frame whole (at frame boundaries of the stream), counts the config
// data streams that arrive whole (an announce frame with the stream's length, then its data
// frames), and it can close the connection as a central that goes away. Like a real central it
// can answer every frame it reads (the same frame with the answer bit set), and send a frame of
// its own at any moment, also while it reads nothing; like a real one it closes the connection
// once it has read its end, and gives up on the connection at its first write that fails (a
// connection the program reset): what it has not read by then it never reads.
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
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class PacedTcpCentral
{
public:
    static constexpr int kFullSpeed = -1;

    // The program's monotonic clock (the one QElapsedTimer and the links use), the same on every
    // thread.
    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static qint64 nowMs() { return nowNs() / 1'000'000; }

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
    // Reads at `bytesPerSecond` from `atMs` (nowMs) on, whatever the program is doing then.
    void setRateFrom(qint64 atMs, int bytesPerSecond)
    {
        pLaterRate = bytesPerSecond;
        pLaterAt = atMs;
    }
    // When the watched frame was read whole (nowMs, nowNs), -1 not yet.
    qint64 watchedAt() const { return pWatchedAt < 0 ? -1 : pWatchedAt / 1'000'000; }
    qint64 watchedAtNs() const { return pWatchedAt; }
    // Config data streams read whole, and when the last of them ended (nowNs; -1: none).
    int streams() const { return pStreams; }
    // Streams announced after the watched frame, and whether the connection ended (the program
    // closed it) in the middle of a stream.
    int announcedAfterWatched() const { return pAnnouncedAfter; }
    bool endedInAStream() const { return pEndedInStream; }
    // Streams announced in all, and whether the program has closed the connection (read to its
    // end).
    int announced() const { return pAnnounced; }
    bool readToTheEnd() const { return pReadToEnd; }
    // Whether it is done with the connection: it read the end, or gave up on it.
    bool finished() const { return pReadToEnd || pGaveUp; }
    // Whether it gave up on the connection at a write that failed, with what it had not read.
    bool gaveUp() const { return pGaveUp; }
    qint64 lastStreamAtNs() const { return pLastStreamAt; }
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
    // Closes its sending side (the program reads the end of the stream), and reads on as before.
    void closeItsSide() { pCloseItsSide = true; }
    bool closed() const { return pClosed; }
    // Notes when it first reads a frame that `matches` (call before the program connects): the
    // number to ask watchedAt(number) by.
    int alsoWatch(std::function<bool(const QByteArray &frame)> matches)
    {
        const std::lock_guard<std::mutex> lock(pOutLock);
        pAlso.push_back({std::move(matches), -1});
        return int(pAlso.size()) - 1;
    }
    qint64 watchedAt(int number) const
    {
        const std::lock_guard<std::mutex> lock(pOutLock);
        const qint64 at = pAlso.at(size_t(number)).at;
        return at < 0 ? -1 : at / 1'000'000;
    }
    // Answers each frame it reads from now on, as a central does.
    void setAnswering(bool answering) { pAnswering = answering; }
    // Sends `frame` on its next step, whatever it reads.
    void send(const QByteArray &frame)
    {
        const std::lock_guard<std::mutex> lock(pOutLock);
        pOut += frame;
    }
    // Bytes it has sent (answers and frames of its own).
    qint64 bytesSent() const { return pSent; }
    // Whether the program's end of the connection answered with a reset: what the program's
    // system still held for the central is gone then.
    bool wasReset() const { return pReset; }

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
        // The pace's clock: when the last step read (-1: the pace begins afresh at the next
        // step), and what the pace allowed beyond the whole bytes (in billionths of a byte).
        qint64 lastStep = -1;
        qint64 allowedNs = 0;
        qint64 looked = nowNs();
        while (!pQuit && pClient >= 0) {
            const qint64 before = std::exchange(looked, nowNs());
            if (const qint64 at = pLaterAt; at >= 0 && looked >= at * 1'000'000) {
                pRate = int(pLaterRate);
                pLaterAt = -1;
                // It reads from `at` on, however late this loop noticed it, but not from before
                // it last looked (a moment already past when it was asked).
                lastStep = std::max(at * 1'000'000, before);
                allowedNs = 0;
            }
            if (!sendWaiting()) {
                giveUp();
                return;
            }
            if (pCloseItsSide.exchange(false))
                ::shutdown(pClient, SHUT_WR);
            if (pClose) {
                ::close(pClient);
                pClient = -1;
                pClosed = true;
                return;
            }
            const int rate = pRate;
            if (rate <= 0)
                lastStep = -1;
            if (rate == 0) {
                ::usleep(2'000);
                continue;
            }
            qint64 budget = qint64(1) << 30;
            if (rate > 0) {
                if (lastStep < 0) {
                    lastStep = nowNs();
                    allowedNs = 0;
                }
                ::usleep(10'000);
                const qint64 now = nowNs();
                allowedNs += qint64(rate) * (now - lastStep);
                lastStep = now;
                budget = allowedNs / 1'000'000'000;
                allowedNs -= budget * 1'000'000'000;
            } else {
                pollfd readable{pClient, POLLIN, 0};
                ::poll(&readable, 1, 10);
            }
            while (budget > 0) {
                const ssize_t n = ::recv(pClient, buffer, size_t(std::min<qint64>(budget, sizeof buffer)), MSG_DONTWAIT);
                if (n < 0 && errno == ECONNRESET)
                    pReset = true; // what it had received was read before: the connection ends
                if (n == 0 || (n < 0 && errno == ECONNRESET)) {
                    // The program closed the connection: nothing more comes. What the central
                    // still has to say goes, then it closes its side too.
                    pEndedInStream = pDataFramesLeft > 0;
                    pReadToEnd = true;
                    sendWaiting();
                    ::close(pClient);
                    pClient = -1;
                    return;
                }
                if (n <= 0) {
                    // Nothing to read: the pace it did not use is gone.
                    allowedNs = 0;
                    break;
                }
                budget -= n;
                pRead += n;
                take(buffer, n);
                // It answers as it reads.
                if (!sendWaiting()) {
                    giveUp();
                    return;
                }
            }
        }
    }

    // False once a write has failed.
    bool sendWaiting()
    {
        const std::lock_guard<std::mutex> lock(pOutLock);
        if (pOut.isEmpty())
            return true;
        const ssize_t n = ::send(pClient, pOut.constData(), size_t(pOut.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            pOut.remove(0, n);
            pSent += n;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            pReset = pReset || errno == ECONNRESET || errno == EPIPE;
            pOut.clear();
            return false;
        }
        return true;
    }

    // A central's server whose write failed ends that connection: it reads nothing more of it.
    void giveUp()
    {
        pGaveUp = true;
        pEndedInStream = pDataFramesLeft > 0;
        ::close(pClient);
        pClient = -1;
    }

    void take(const char *bytes, ssize_t n)
    {
        for (ssize_t i = 0; i < n; ++i) {
            pFrame += bytes[i];
            if (pFrame.size() < 13)
                continue;
            frame(pFrame);
            pFrame.clear();
        }
    }

    void frame(const QByteArray &f)
    {
        if (f == pWatched && pWatchedAt < 0)
            pWatchedAt = nowNs();
        {
            const std::lock_guard<std::mutex> lock(pOutLock);
            for (Watch &watch : pAlso)
                if (watch.at < 0 && watch.matches(f))
                    watch.at = nowNs();
        }
        if (pAnswering) {
            QByteArray answer = f;
            answer[1] = char(answer.at(1) | 0x01);
            send(answer);
        }
        // Command 0x21 without the response bit: an announce (DLC 6 or 7: the stream's length
        // and CRC) or one of its data frames (DLC 8).
        if (quint8(f.at(1)) != 0x42)
            return;
        const int dlc = f.at(4);
        if (dlc == 6 || dlc == 7) {
            const quint32 length = (quint32(quint8(f.at(5))) << 24) | (quint32(quint8(f.at(6))) << 16)
                                   | (quint32(quint8(f.at(7))) << 8) | quint32(quint8(f.at(8)));
            pDataFramesLeft = qint64(length + 7) / 8;
            ++pAnnounced;
            if (pWatchedAt >= 0)
                ++pAnnouncedAfter;
        } else if (dlc == 8 && pDataFramesLeft > 0 && --pDataFramesLeft == 0) {
            pLastStreamAt = nowNs();
            ++pStreams;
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
    std::atomic<bool> pCloseItsSide{false};
    std::atomic<bool> pClosed{false};
    std::atomic<bool> pAccepted{false};
    std::atomic<qint64> pRead{0};
    std::atomic<qint64> pWatchedAt{-1};
    qint64 pDataFramesLeft = 0;
    std::atomic<int> pStreams{0};
    std::atomic<int> pAnnouncedAfter{0};
    std::atomic<int> pAnnounced{0};
    std::atomic<bool> pReadToEnd{false};
    std::atomic<bool> pGaveUp{false};
    std::atomic<bool> pEndedInStream{false};
    std::atomic<qint64> pLastStreamAt{-1};
    std::atomic<bool> pAnswering{false};
    std::atomic<int> pLaterRate{0};
    std::atomic<qint64> pLaterAt{-1};
    struct Watch
    {
        std::function<bool(const QByteArray &)> matches;
        qint64 at = -1;
    };
    mutable std::mutex pOutLock; // for pOut and pAlso
    std::vector<Watch> pAlso;
    QByteArray pOut;
    std::atomic<qint64> pSent{0};
    std::atomic<bool> pReset{false};
};

} // namespace testsupport
