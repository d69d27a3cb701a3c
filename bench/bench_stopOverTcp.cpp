// Stop over the TCP link while an upload fills the connection, in a program started as the user
// starts it, against a central that is a bare socket on a thread of its own (so the time a Stop
// arrives is taken as it arrives) with a small receive buffer, as a central with little memory
// has:
//   BM_StopBehindAnUpload/waiting:N: the central reads at the pace of its bus (26 000 bytes a
//     second); the Stop is given (as the Stop button gives it) 300 ms into an upload of some
//     12 000 frames (waiting:1), or with nothing waiting (waiting:0, the floor). `stop ms`: from
//     the Stop given to its frame read by the central.
//   BM_StopToACentralThatDoesNotRead: the central takes nothing once its buffer is full; the
//     Stop is given then. `report ms`: from the Stop given to the report that it was not sent.
#include "app/App.h"
#include "links/EthernetCU.h"
#include "operation/LocoCommands.h"
#include "links/PacedSendQueue.h"
#include "platform/Pictures.h"
#include "shell/IconPopupMenu.h"

#include "StartedProgram.h"
#include "FixturePaths.h"
#include "support/UploadText.h"

#include <QApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");

using benchwait::idle;
using benchwait::nowMs;
using benchwait::runUntil;

using testsupport::uploadText;

// The central: takes one connection and reads `bytesPerSecond` of it (0: nothing), noting when
// the Stop frame arrives.
class BareTcpCentral
{
public:
    BareTcpCentral(const QByteArray &stop, int bytesPerSecond) : pStop(stop), pRate(bytesPerSecond)
    {
        pListening = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        setsockopt(pListening, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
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
    qint64 stopAt() const { return pStopAt; }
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
        QByteArray frame;
        char buffer[4096];
        while (!pQuit) {
            ::usleep(10'000);
            if (pRate <= 0)
                continue;
            qint64 budget = pRate / 100;
            while (budget > 0) {
                const ssize_t n = ::recv(pClient, buffer, size_t(std::min<qint64>(budget, sizeof buffer)), MSG_DONTWAIT);
                if (n <= 0)
                    break;
                budget -= n;
                for (ssize_t i = 0; i < n; ++i) {
                    frame += buffer[i];
                    if (frame.size() < 13)
                        continue;
                    if (frame == pStop && pStopAt < 0)
                        pStopAt = nowMs();
                    frame.clear();
                }
            }
        }
    }

    QByteArray pStop;
    int pRate = 0;
    int pListening = -1;
    int pClient = -1;
    std::thread pThread;
    std::atomic<bool> pQuit{false};
    std::atomic<qint64> pStopAt{-1};
};

// The program's TCP link to a new central; nullptr when it did not connect.
EthernetCU *connectTo(BareTcpCentral &central)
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
    return runUntil([tcp] { return tcp->CheckPort(); }, 5000) ? tcp : nullptr;
}

void disconnect(EthernetCU *tcp)
{
    tcp->sendQueue().clear();
    tcp->TerminateConnection(51);
    tcp->DoDisconnection(true);
    idle(20);
}

void BM_StopBehindAnUpload(benchmark::State &state)
{
    const bool upload = state.range(0) != 0;
    const QString text = uploadText();
    std::vector<qint64> took;
    for (auto _ : state) {
        BareTcpCentral central(kStop, 26'000);
        EthernetCU *tcp = connectTo(central);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        if (upload) {
            tcp->EntryUpload(QStringLiteral("lokomotive"), text, 51);
            idle(300);
        }
        const qint64 given = nowMs();
        LocoCommands::Stop([](const CommandLink::StopNews &) {});
        if (!runUntil([&] { return central.stopAt() >= 0; }, 20000)) {
            state.SkipWithError("the Stop never reached the central");
            return;
        }
        took.push_back(central.stopAt() - given);
        disconnect(tcp);
    }
    std::sort(took.begin(), took.end());
    state.counters["stop ms"] = took.empty() ? -1.0 : double(took.back());
}
BENCHMARK(BM_StopBehindAnUpload)->ArgName("waiting")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);

void BM_StopToACentralThatDoesNotRead(benchmark::State &state)
{
    const QString text = uploadText();
    std::vector<qint64> took;
    for (auto _ : state) {
        BareTcpCentral central(kStop, 0);
        EthernetCU *tcp = connectTo(central);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        tcp->EntryUpload(QStringLiteral("lokomotive"), text, 51);
        idle(300);
        const qint64 given = nowMs();
        qint64 reported = -1;
        LocoCommands::Stop([&reported](const CommandLink::StopNews &) { reported = nowMs(); });
        if (!runUntil([&] { return reported >= 0; }, 5000)) {
            state.SkipWithError("no report");
            return;
        }
        took.push_back(reported - given);
        disconnect(tcp);
    }
    std::sort(took.begin(), took.end());
    state.counters["report ms"] = took.empty() ? -1.0 : double(took.back());
}
BENCHMARK(BM_StopToACentralThatDoesNotRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchwait::runInStartedProgram(argc, argv);
}
