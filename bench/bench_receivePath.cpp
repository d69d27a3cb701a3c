// The receive path as it runs: frames sent by another thread through a real loopback UDP socket
// into a bound link, read by the event loop, logged and parsed. Reports frames per second with
// the traffic log window closed and open, the worst event-loop latency while a burst of
// 300 000 frames arrives. The program's start has a benchmark of its own (bench_start).
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "tools/TrafficLog.h"
#include "tools/ui/WindowEthernetProtocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {
// A feedback event answer (contact changed), the commonest traffic on a busy layout.
const unsigned char kFrame[13] = {0x00, 0x23, 0x7b, 0x79, 0x08, 0x00, 0x00, 0x00,
                                  0x01, 0x00, 0x01, 0x00, 0x0a};

// CPU time of the calling thread (the event loop's): what the receive path costs, whatever the
// load of the machine.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A link bound on a free loopback port that only receives; the log keeps every row.
struct ReceivingLink
{
    BroadcastCU link;
    quint16 port = 0;

    ReceivingLink()
    {
        App &app = App::get();
        app.gEtherProtFensterClearingLimit = 10'000'000;
        app.gBroadCastAcceptInFromAll = true;
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        port = probe.localPort();
        probe.close();
        link.pAddress = QStringLiteral("127.0.0.1");
        link.SetPort(port);
        link.SetExclusivelyAsPortIn();
        link.DoConnection();
    }
};

// Sends `frames` datagrams to the port from threads of its own. With a window, it keeps at most
// that many frames ahead of what the receiver has taken (so none is dropped for a full buffer);
// without one it sends as fast as it can. On loopback the sending thread does most of the
// system's delivery work, so one thread alone sends fewer frames a second than a receiver can
// take: several threads send at once, so the sender is not what limits the rate.
class Sender
{
public:
    Sender(quint16 port, qint64 frames, qint64 window, int threads = 4)
        : pFrames(frames), pWindow(window)
    {
        for (int t = 0; t < threads; ++t)
            pThreads.emplace_back([this, port] { run(port); });
    }
    ~Sender()
    {
        pStop = true;
        for (std::thread &t : pThreads)
            t.join();
    }
    std::atomic<qint64> taken{0};
    bool done() const { return pDone.load() == int(pThreads.size()); }

private:
    void run(quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Many datagrams a system call.
        constexpr int kBatch = 32;
        unsigned char frames[kBatch][13];
        iovec vectors[kBatch];
        mmsghdr headers[kBatch];
        for (int k = 0; k < kBatch; ++k) {
            std::memcpy(frames[k], kFrame, sizeof kFrame);
            vectors[k] = {frames[k], sizeof kFrame};
            headers[k] = mmsghdr{};
            headers[k].msg_hdr.msg_name = &to;
            headers[k].msg_hdr.msg_namelen = sizeof to;
            headers[k].msg_hdr.msg_iov = &vectors[k];
            headers[k].msg_hdr.msg_iovlen = 1;
        }
        while (!pStop) {
            while (pWindow > 0 && pSent.load() - taken.load() >= pWindow && !pStop)
                std::this_thread::yield();
            // The frames this batch sends, claimed from what all threads still have to send.
            const qint64 first = pClaimed.fetch_add(kBatch);
            if (first >= pFrames)
                break;
            const int n = int(std::min<qint64>(kBatch, pFrames - first));
            for (int k = 0; k < n; ++k) {
                frames[k][9] = char((first + k) >> 8);
                frames[k][10] = char(first + k);
            }
            for (int done = 0; done < n && !pStop;) {
                const int sent = ::sendmmsg(fd, headers + done, unsigned(n - done), 0);
                if (sent > 0) {
                    done += sent;
                    pSent += sent;
                }
            }
        }
        ::close(fd);
        ++pDone;
    }

    qint64 pFrames;
    qint64 pWindow;
    std::atomic<qint64> pClaimed{0};
    std::atomic<qint64> pSent{0};
    std::atomic<bool> pStop{false};
    std::atomic<int> pDone{0};
    std::vector<std::thread> pThreads;
};

// Runs the event loop until `frames` rows more than `base` are in the log, or nothing has come
// for a second after the sender finished. Returns the rows that came.
qint64 receiveUntil(Sender &sender, qint64 base, qint64 frames)
{
    TrafficLog &log = App::get().trafficLog();
    QTimer wake; // wakes the loop even when nothing arrives
    wake.start(5);
    qint64 got = 0;
    qint64 lastProgress = nowNs();
    while (got < frames) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 now = log.count() - base;
        if (now != got)
            lastProgress = nowNs();
        got = now;
        sender.taken.store(got);
        if (sender.done() && nowNs() - lastProgress > 1'000'000'000)
            break;
    }
    return got;
}

// The frames of one run; BRWD_BENCH_FRAMES makes it smaller (a run under callgrind).
qint64 framesPerRun(qint64 normal)
{
    const qint64 asked = qEnvironmentVariableIntValue("BRWD_BENCH_FRAMES");
    return asked > 0 ? asked : normal;
}

void showLog(bool open)
{
    if (open)
        WindowEthernetProtocol::instance()->show();
    else if (WindowEthernetProtocol *w = WindowEthernetProtocol::existing())
        w->hide();
    QApplication::processEvents();
}
} // namespace

// Arg 0: log window closed; 1: open.
static void BM_UdpFramesThroughReceivePath(benchmark::State &state)
{
    const bool open = state.range(0) != 0;
    const qint64 frames = framesPerRun(200'000);
    ReceivingLink receiver;
    showLog(open);
    qint64 received = 0;
    qint64 sent = 0;
    qint64 cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        App::get().trafficLog().Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        const qint64 cpuBefore = threadCpuNs();
        Sender sender(receiver.port, frames, 4096);
        received += receiveUntil(sender, 0, frames);
        cpu += threadCpuNs() - cpuBefore;
        sent += frames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(received), benchmark::Counter::kIsRate);
    state.counters["lost"] = double(sent - received);
    // The event loop's CPU a frame (system calls included), and the rate that allows.
    state.counters["cpu ns/frame"] = double(cpu) / double(std::max<qint64>(1, received));
    state.counters["frames/s of cpu"] = 1e9 * double(received) / double(std::max<qint64>(1, cpu));
    showLog(false);
}
BENCHMARK(BM_UdpFramesThroughReceivePath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Arg 0: log window closed; 1: open. The worst gap between the firings of a 1 ms timer while
// 300 000 frames are sent at once (far more than the socket buffer holds).
static void BM_EventLoopLatencyDuringBurst(benchmark::State &state)
{
    const bool open = state.range(0) != 0;
    const qint64 frames = 300'000;
    ReceivingLink receiver;
    showLog(open);
    double worstMs = 0;
    // The most CPU the event loop spent between two firings: the part of a gap that is the
    // program's own work, not the time the system gave other programs.
    qint64 worstCpu = 0;
    qint64 received = 0;
    for (auto _ : state) {
        App::get().trafficLog().Clear();
        QApplication::processEvents();
        QElapsedTimer clock;
        qint64 last = -1;
        qint64 worst = 0;
        qint64 lastCpu = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 t = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            if (last >= 0) {
                worst = std::max(worst, t - last);
                worstCpu = std::max(worstCpu, cpu - lastCpu);
            }
            lastCpu = cpu;
            last = t;
        });
        clock.start();
        tick.start(1);
        Sender sender(receiver.port, frames, 0);
        received += receiveUntil(sender, 0, frames);
        tick.stop();
        worstMs = std::max(worstMs, double(worst) / 1e6);
    }
    state.counters["worst latency ms"] = worstMs;
    state.counters["worst busy ms"] = double(worstCpu) / 1e6;
    state.counters["frames taken"] = double(received) / double(state.iterations());
    showLog(false);
}
BENCHMARK(BM_EventLoopLatencyDuringBurst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The floor under the figures above: the same frames through the same loopback socket, taken by
// a bare loop that reads them in batches and does nothing else. What the system's network code
// costs a frame on this machine now; the program's receive path costs that plus its own part.
static void BM_BareSocketFloor(benchmark::State &state)
{
    const qint64 frames = framesPerRun(200'000);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int size = 4 * 1024 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    const timeval patience{2, 0}; // a lost frame ends the run instead of blocking it
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &length);
    constexpr int kBatch = 64;
    static char buffers[kBatch][2048];
    iovec vectors[kBatch];
    mmsghdr headers[kBatch];
    qint64 received = 0;
    qint64 cpu = 0;
    for (auto _ : state) {
        const qint64 cpuBefore = threadCpuNs();
        Sender sender(ntohs(at.sin_port), frames, 4096);
        qint64 got = 0;
        while (got < frames) {
            for (int k = 0; k < kBatch; ++k) {
                vectors[k] = {buffers[k], sizeof buffers[k]};
                headers[k] = mmsghdr{};
                headers[k].msg_hdr.msg_iov = &vectors[k];
                headers[k].msg_hdr.msg_iovlen = 1;
            }
            const int n = ::recvmmsg(fd, headers, kBatch, MSG_WAITFORONE, nullptr);
            if (n <= 0)
                break;
            got += n;
            sender.taken.store(got);
        }
        cpu += threadCpuNs() - cpuBefore;
        received += got;
    }
    ::close(fd);
    state.counters["frames/s"] = benchmark::Counter(double(received), benchmark::Counter::kIsRate);
    state.counters["cpu ns/frame"] = double(cpu) / double(std::max<qint64>(1, received));
}
BENCHMARK(BM_BareSocketFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config; // the benchmark's preferences stay away from the user's
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete WindowEthernetProtocol::existing();
    return 0;
}
