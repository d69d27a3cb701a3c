#pragma once
// Another host on the layout's network (127.0.0.2) that sends config data streams to the
// program's UDP "in" port, and a user who clicks a button at a steady pace: each on a thread of
// its own, so neither waits for the program's event loop, as the real ones do not. Header only,
// for the tests and the benchmarks alike; it uses none of the program's code.
#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>

#include <arpa/inet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// CRC-16/CCITT-FALSE (poly 0x1021, init 0xFFFF), bit by bit.
inline quint16 streamHostCrc(const QByteArray &data)
{
    quint16 crc = 0xFFFF;
    for (const char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// The frames of a stream sent uncompressed with no file query before it (so with no name): the
// announce (command 0x21, DLC 6: length, CRC of the zero-padded data), then 8 bytes a frame.
inline QList<QByteArray> unnamedStreamFrames(const QByteArray &text, quint16 hash = 0x4711)
{
    const auto frame = [hash](int dlc, const QByteArray &data) {
        QByteArray f(13, '\0');
        f[1] = char(0x42);
        f[2] = char(hash >> 8);
        f[3] = char(hash & 0xFF);
        f[4] = char(dlc);
        for (int i = 0; i < data.size() && i < 8; ++i)
            f[5 + i] = data[i];
        return f;
    };
    QByteArray padded = text;
    if (padded.size() % 8)
        padded.append(QByteArray(8 - padded.size() % 8, '\0'));
    const quint32 n = quint32(text.size());
    const quint16 crc = streamHostCrc(padded);
    QList<QByteArray> frames;
    frames.reserve(1 + padded.size() / 8);
    const char announce[6] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n),
                              char(crc >> 8), char(crc & 0xFF)};
    frames.append(frame(6, QByteArray(announce, 6)));
    for (qsizetype at = 0; at < padded.size(); at += 8)
        frames.append(frame(8, padded.mid(at, 8)));
    return frames;
}

// Sends frames from 127.0.0.2, `perDatagram` frames to a datagram, to 127.0.0.1:port. It never
// sends more than the receiving socket's buffer takes at the moment (the system tells what that
// buffer holds), so nothing is lost however long the program is busy.
class StreamHost
{
public:
    StreamHost(quint16 port, int receivingSocket, int perDatagram = 64)
        : pPort(port), pReceiving(receivingSocket), pPerDatagram(perDatagram)
    {
    }
    ~StreamHost() { wait(); }

    // Starts sending (after whatever was given before).
    void send(QList<QByteArray> frames)
    {
        wait();
        pDone = false;
        pThread = std::thread([this, frames = std::move(frames)] { run(frames); pDone = true; });
    }
    bool done() const { return pDone; }
    bool ok() const { return pOk; }
    void wait()
    {
        if (pThread.joinable())
            pThread.join();
    }

private:
    // What the receiving socket's buffer holds now, and may hold.
    bool roomFor(int bytes) const
    {
        quint32 info[SK_MEMINFO_VARS] = {};
        socklen_t size = sizeof info;
        if (getsockopt(pReceiving, SOL_SOCKET, SO_MEMINFO, info, &size) != 0)
            return true;
        // A datagram takes more of the buffer than its bytes; half of it is kept free.
        return qint64(info[SK_MEMINFO_RMEM_ALLOC]) + 2 * bytes + 4096 < qint64(info[SK_MEMINFO_RCVBUF]) / 2;
    }

    void run(const QList<QByteArray> &frames)
    {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F000002);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(pPort);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s < 0 || bind(s, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0) {
            pOk = false;
            if (s >= 0)
                close(s);
            return;
        }
        QByteArray datagram;
        for (qsizetype i = 0; i < frames.size(); i += pPerDatagram) {
            datagram.clear();
            for (qsizetype j = i; j < frames.size() && j < i + pPerDatagram; ++j)
                datagram.append(frames.at(j));
            // A pause of the sender while the program is busy, as a host whose sends block.
            while (!roomFor(int(datagram.size())))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (sendto(s, datagram.constData(), size_t(datagram.size()), 0,
                       reinterpret_cast<sockaddr *>(&to), sizeof to) != datagram.size())
                pOk = false;
        }
        close(s);
    }

    quint16 pPort;
    int pReceiving;
    int pPerDatagram;
    std::thread pThread;
    std::atomic<bool> pDone{true};
    std::atomic<bool> pOk{true};
};

// Every `intervalMs` from a thread of its own: notes the time (`clockMs`) and queues `click` to
// the event loop of `context`, as a user's click waits for the loop in the window system.
class SteadyClicker
{
public:
    SteadyClicker(QObject *context, std::function<void()> click, std::function<qint64()> clockMs,
                  int intervalMs)
    {
        pThread = std::thread([=, this] {
            auto next = std::chrono::steady_clock::now();
            while (!pStop) {
                {
                    std::lock_guard<std::mutex> lock(pMutex);
                    pTimes.push_back(clockMs());
                }
                QMetaObject::invokeMethod(context, click, Qt::QueuedConnection);
                next += std::chrono::milliseconds(intervalMs);
                std::this_thread::sleep_until(next);
            }
        });
    }
    ~SteadyClicker() { stop(); }
    void stop()
    {
        pStop = true;
        if (pThread.joinable())
            pThread.join();
    }
    std::vector<qint64> times() const
    {
        std::lock_guard<std::mutex> lock(pMutex);
        return pTimes;
    }

private:
    std::thread pThread;
    std::atomic<bool> pStop{false};
    mutable std::mutex pMutex;
    std::vector<qint64> pTimes;
};

} // namespace testsupport
