#pragma once
// A central for the TCP benchmarks: a bare socket on a thread of its own, so that the time a
// frame arrives is taken as it arrives, whatever the program's event loop does. It takes one
// connection with a small receive buffer, as a central with little memory has, and reads it at a
// given pace: `bytesPerSecond` a second, 0 nothing at all, kFullSpeed as fast as it can. It
// notes when the first Stop frame arrives and counts the config data streams that arrive whole
// (an announce frame with the stream's length, then its data frames).
// And the program's TCP link connected to it.
#include "app/App.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"

#include "EventLoopWait.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace benchtcp {

// Steady-clock nanoseconds, the same clock on every thread.
inline qint64 nowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

inline const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");

class BareTcpCentral
{
public:
    static constexpr int kFullSpeed = -1;

    explicit BareTcpCentral(int bytesPerSecond, int receiveBuffer = 4096) : pRate(bytesPerSecond)
    {
        pListening = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
            setsockopt(pListening, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(pListening, reinterpret_cast<sockaddr *>(&at), sizeof at);
        ::listen(pListening, 1);
        socklen_t size = sizeof at;
        getsockname(pListening, reinterpret_cast<sockaddr *>(&at), &size);
        port = ntohs(at.sin_port);
        pThread = std::thread([this] { run(); });
    }
    ~BareTcpCentral()
    {
        pQuit = true;
        pThread.join();
        if (pClient >= 0)
            ::close(pClient);
        ::close(pListening);
    }
    BareTcpCentral(const BareTcpCentral &) = delete;
    BareTcpCentral &operator=(const BareTcpCentral &) = delete;

    // When the first Stop frame arrived (nowNs; -1: none yet).
    qint64 stopAtNs() const { return pStopAt; }
    // Config data streams received whole, and when the last of them ended.
    int streams() const { return pStreams; }
    qint64 lastStreamAtNs() const { return pLastStreamAt; }
    quint16 port = 0;

private:
    void run()
    {
        pollfd waiting{pListening, POLLIN, 0};
        while (!pQuit && ::poll(&waiting, 1, 10) <= 0) {
        }
        if (pQuit)
            return;
        pClient = ::accept(pListening, nullptr, nullptr);
        char buffer[4096];
        while (!pQuit) {
            if (pRate == kFullSpeed) {
                pollfd readable{pClient, POLLIN, 0};
                if (::poll(&readable, 1, 10) <= 0)
                    continue;
                const ssize_t n = ::recv(pClient, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n == 0)
                    return; // the program closed the connection
                if (n > 0)
                    take(buffer, n);
                continue;
            }
            ::usleep(10'000);
            if (pRate <= 0)
                continue;
            qint64 budget = pRate / 100;
            while (budget > 0) {
                const ssize_t n = ::recv(pClient, buffer, size_t(std::min<qint64>(budget, sizeof buffer)), MSG_DONTWAIT);
                if (n <= 0)
                    break;
                budget -= n;
                take(buffer, n);
            }
        }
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
        if (f == kStop && pStopAt < 0)
            pStopAt = nowNs();
        // Command 0x21 without the response bit: an announce (DLC 6 or 7: the stream's length
        // and CRC) or one of its data frames (DLC 8).
        if (quint8(f.at(1)) != 0x42)
            return;
        const int dlc = f.at(4);
        if (dlc == 6 || dlc == 7) {
            const quint32 length = (quint32(quint8(f.at(5))) << 24) | (quint32(quint8(f.at(6))) << 16)
                                   | (quint32(quint8(f.at(7))) << 8) | quint32(quint8(f.at(8)));
            pDataFramesLeft = qint64(length + 7) / 8;
        } else if (dlc == 8 && pDataFramesLeft > 0 && --pDataFramesLeft == 0) {
            pLastStreamAt = nowNs();
            ++pStreams;
        }
    }

    int pRate = 0;
    int pListening = -1;
    int pClient = -1;
    QByteArray pFrame;
    qint64 pDataFramesLeft = 0;
    std::thread pThread;
    std::atomic<bool> pQuit{false};
    std::atomic<qint64> pStopAt{-1};
    std::atomic<int> pStreams{0};
    std::atomic<qint64> pLastStreamAt{-1};
};

// The program's TCP link to a new central, as the settings choose it; nullptr when it did not
// connect.
inline EthernetCU *connectTo(BareTcpCentral &central)
{
    App &app = App::get();
    app.gDevice = 13;
    app.gEthernetProtocol = 0;
    app.gEthernetAddr = QStringLiteral("127.0.0.1");
    app.ReserveEthernetTCPSocketsInRAM();
    EthernetCU *tcp = app.gEthernetDevice;
    tcp->InitEthernet();
    tcp->pAddress = app.gEthernetAddr;
    tcp->pPort = central.port;
    tcp->Connect();
    return benchwait::runUntil([tcp] { return tcp->CheckPort(); }, 5000) ? tcp : nullptr;
}

inline void disconnect(EthernetCU *tcp)
{
    tcp->sendQueue().clear();
    tcp->TerminateConnection(51);
    tcp->DoDisconnection(true);
    benchwait::idle(20);
}

} // namespace benchtcp
