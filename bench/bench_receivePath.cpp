// The receive path as it runs: frames sent by other threads through a real loopback UDP socket
// into a bound link, read by the event loop, logged and parsed, in a program started as the user
// starts it (its start window, its idle work done). Reports frames per second with the traffic
// log window closed and open, and for a burst of 300 000 frames sent at once (far more than the
// socket buffer holds) the frames the program takes beside a bare receiver with the same socket
// buffer, and the worst gap between the firings of a 2 ms timer (what a user waits for a window
// to answer). The program's start has a benchmark of its own (bench_start).
//
// The receiving thread keeps to one half of the CPUs the benchmark was started on and the
// sending threads to the other, so the senders take no time from the receiver (the machine is
// shared: the figures still move with its load).
#include "app/App.h"
#include "shell/IconPopupMenu.h"
#include "shell/WindowMain.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/FrameStreamReceiver.h"
#include "operation/KeyboardKeys.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowKeyboard.h"
#include "app/TrafficLog.h"
#include "tools/ui/WindowEthernetProtocol.h"
#include "platform/Pictures.h"
#include "platform/PopupMenu.h"

#include "StartedProgram.h"
#include "FixturePaths.h"

#include <QApplication>
#include <QToolButton>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <pthread.h>
#include <sched.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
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

// The CPUs the benchmark was started on (its affinity, as `taskset` gave it), in order; taken
// before any thread is kept to a part of them.
std::vector<int> startedOnCpus()
{
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                cpus.push_back(c);
    }
    if (cpus.empty())
        cpus.push_back(0);
    return cpus;
}
const std::vector<int> kStartedOn = startedOnCpus();

// The receiver's half of those CPUs: the first half (at least one).
int receiverCpus()
{
    return std::max<int>(1, int(kStartedOn.size()) / 2);
}

void keepTo(const std::vector<int> &cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus)
        CPU_SET(c, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

// The calling thread on the first half of the CPUs it was started on (the receiver) or the
// second (the senders; on the only one, when it was started on one).
void keepToHalf(bool receiver)
{
    const auto middle = kStartedOn.begin() + receiverCpus();
    if (receiver || middle == kStartedOn.end())
        keepTo(std::vector<int>(kStartedOn.begin(), middle));
    else
        keepTo(std::vector<int>(middle, kStartedOn.end()));
}

using benchwait::idle;

// A link bound on a free loopback port that only receives; the log keeps every row.
struct ReceivingLink
{
    BroadcastCU link{App::get(), App::get().linkFront()};
    quint16 port = 0;

    // With `everyRow` the log keeps a row for every frame (the frames are counted there);
    // otherwise it keeps the user's limit.
    explicit ReceivingLink(bool everyRow = true)
    {
        App &app = App::get();
        if (everyRow)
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
        keepToHalf(false);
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
qint64 receiveUntil(Sender &sender, qint64 base, qint64 frames,
                    const std::function<qint64()> &count = [] { return App::get().trafficLog().count(); })
{
    QTimer wake; // wakes the loop even when nothing arrives
    wake.start(5);
    qint64 got = 0;
    qint64 lastProgress = nowNs();
    while (got < frames) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 now = count() - base;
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

// A bare receiver: a loopback UDP socket with the given buffer, read in batches of 64 datagrams
// by a loop that does nothing else.
class BareReceiver
{
public:
    BareReceiver(int bufferBytes, timeval patience)
    {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
        socklen_t sizeLength = sizeof granted;
        ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &sizeLength);
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        ::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at);
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &length);
        port = ntohs(at.sin_port);
    }
    ~BareReceiver() { ::close(fd); }
    BareReceiver(const BareReceiver &) = delete;
    BareReceiver &operator=(const BareReceiver &) = delete;

    // The datagrams of one batch (waiting for the first at most the patience), <= 0 for none.
    int readBatch()
    {
        for (int k = 0; k < kBatch; ++k) {
            vectors[k] = {buffers[k], sizeof buffers[k]};
            headers[k] = mmsghdr{};
            headers[k].msg_hdr.msg_iov = &vectors[k];
            headers[k].msg_hdr.msg_iovlen = 1;
        }
        return ::recvmmsg(fd, headers, kBatch, MSG_WAITFORONE, nullptr);
    }

    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    quint16 port = 0;
    int granted = 0; // the buffer size the system granted

private:
    static constexpr int kBatch = 64;
    char buffers[kBatch][2048];
    iovec vectors[kBatch];
    mmsghdr headers[kBatch];
};

// What a bare receiver takes of a burst: a socket with the link's buffer size on loopback, read
// in batches by a loop that does nothing else, on the receiver's half of the CPUs.
qint64 bareBurst(qint64 frames, int *bufferBytes)
{
    // The link's buffer size, as the link asks for it.
    BareReceiver bare(ReceiveBudget::kSocketBufferBytes, timeval{0, 200'000});
    *bufferBytes = bare.granted;
    qint64 got = 0;
    Sender sender(bare.port, frames, 0);
    for (;;) {
        const int n = bare.readBatch();
        if (n > 0)
            got += n;
        else if (sender.done())
            break;
    }
    return got;
}

// A burst of 300 000 frames sent at once (far more than the socket buffer holds), into the
// program's link with the log window closed, and the same burst into a bare receiver with the
// same socket buffer just before, in every iteration. "x bare": the frames the program took
// over those the bare receiver took (all iterations); "first worst ms": the longest gap
// between the firings of a 2 ms timer during the program's first burst (the first sensor list
// opens then), "later worst ms" the longest of the later bursts, "worst at ms" how far into its
// burst the longest gap of all began, "worst busy ms" the receiving thread's CPU time in it.
static void BM_BurstBesideBareReceiver(benchmark::State &state)
{
    const qint64 frames = framesPerRun(300'000);
    // The log keeps the user's number of rows; the frames taken are counted as their reports
    // reach the sensor list (each passes the stopwatch's sensor check once).
    App::get().gEtherProtFensterClearingLimit = AppSettings().gEtherProtFensterClearingLimit;
    ReceivingLink receiver(false);
    static qint64 reports = 0;
    const std::function<StopWatchSink *()> watch = KeyboardKeys::stopWatchWindow;
    KeyboardKeys::stopWatchWindow = [watch]() -> StopWatchSink * {
        ++reports;
        return watch ? watch() : nullptr;
    };
    showLog(false);
    qint64 taken = 0;
    qint64 bareTaken = 0;
    double firstWorstMs = 0;
    double laterWorstMs = 0;
    double worstAtMs = 0;
    double worstOfAll = 0;
    double worstBusyMs = 0;
    double firstBusiestMs = 0;
    double laterBusiestMs = 0;
    int bufferBytes = 0;
    int iteration = 0;
    for (auto _ : state) {
        bareTaken += bareBurst(frames, &bufferBytes);
        App::get().trafficLog().Clear();
        idle(50);
        QElapsedTimer clock;
        qint64 last = -1;
        qint64 lastCpu = 0;
        qint64 worst = 0;
        qint64 worstAt = 0;
        qint64 worstCpu = 0;
        qint64 busiest = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 t = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            if (last >= 0 && t - last > worst) {
                worst = t - last;
                worstAt = last;
                worstCpu = cpu - lastCpu;
            }
            if (last >= 0)
                busiest = std::max(busiest, cpu - lastCpu);
            last = t;
            lastCpu = cpu;
        });
        clock.start();
        probe.start(2);
        {
            Sender sender(receiver.port, frames, 0);
            taken += receiveUntil(sender, reports, frames, [] { return reports; });
        }
        probe.stop();
        const double worstMs = double(worst) / 1e6;
        const double busiestMs = double(busiest) / 1e6;
        if (iteration++ == 0) {
            firstWorstMs = worstMs;
            firstBusiestMs = busiestMs;
        } else {
            laterWorstMs = std::max(laterWorstMs, worstMs);
            laterBusiestMs = std::max(laterBusiestMs, busiestMs);
        }
        if (worstMs > worstOfAll) {
            worstOfAll = worstMs;
            worstAtMs = double(worstAt) / 1e6;
            worstBusyMs = double(worstCpu) / 1e6;
        }
    }
    const double n = double(std::max<qint64>(1, state.iterations()));
    state.counters["frames"] = double(taken) / n;
    state.counters["bare frames"] = double(bareTaken) / n;
    state.counters["x bare"] = double(taken) / double(std::max<qint64>(1, bareTaken));
    state.counters["first worst ms"] = firstWorstMs;
    state.counters["later worst ms"] = laterWorstMs;
    state.counters["worst at ms"] = worstAtMs;
    // The CPU the event loop's thread spent in that gap: the program's own part of it (the rest
    // is time the system gave to other work).
    state.counters["worst busy ms"] = worstBusyMs;
    // The most CPU the thread spent between two firings, wherever that gap fell: the longest the
    // program itself held the loop, first burst and later ones.
    state.counters["first busiest ms"] = firstBusiestMs;
    state.counters["later busiest ms"] = laterBusiestMs;
    state.counters["buffer KiB"] = bufferBytes / 1024.0;
    KeyboardKeys::stopWatchWindow = watch;
}
BENCHMARK(BM_BurstBesideBareReceiver)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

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

// The floor under the figures above: the same frames through the same loopback socket, taken by
// a bare loop that reads them in batches and does nothing else. What the system's network code
// costs a frame on this machine now; the program's receive path costs that plus its own part.
static void BM_BareSocketFloor(benchmark::State &state)
{
    const qint64 frames = framesPerRun(200'000);
    // A lost frame ends the run instead of blocking it.
    BareReceiver bare(4 * 1024 * 1024, timeval{2, 0});
    qint64 received = 0;
    qint64 cpu = 0;
    for (auto _ : state) {
        const qint64 cpuBefore = threadCpuNs();
        Sender sender(bare.port, frames, 4096);
        qint64 got = 0;
        while (got < frames) {
            const int n = bare.readBatch();
            if (n <= 0)
                break;
            got += n;
            sender.taken.store(got);
        }
        cpu += threadCpuNs() - cpuBefore;
        received += got;
    }
    state.counters["frames/s"] = benchmark::Counter(double(received), benchmark::Counter::kIsRate);
    state.counters["cpu ns/frame"] = double(cpu) / double(std::max<qint64>(1, received));
}
BENCHMARK(BM_BareSocketFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// --- a host flooding sensor events ---

namespace {

// The calling thread on two of the CPUs it was started on (the last two of the receiver's half,
// away from the other half's senders when it has more): the program as on a two-core computer.
void keepToTwo()
{
    const int last = receiverCpus() - 1;
    keepTo({kStartedOn[size_t(std::max(0, last - 1))], kStartedOn[size_t(last)]});
}

// Datagrams of 5000 frames (65 000 bytes): sensor events of random devices and contacts, and
// between them pings of random nodes, asked and answered.
std::vector<QByteArray> floodDatagrams(int count)
{
    QRandomGenerator random(20261219);
    std::vector<QByteArray> datagrams;
    const auto frame = [](quint8 command, bool response, quint16 hash, int dlc, quint64 data) {
        QByteArray f(13, '\0');
        f[1] = char(command << 1 | (response ? 1 : 0));
        f[2] = char(hash >> 8);
        f[3] = char(hash);
        f[4] = char(dlc);
        for (int i = 0; i < 8; ++i)
            f[5 + i] = char(data >> (56 - 8 * i));
        return f;
    };
    for (int d = 0; d < count; ++d) {
        QByteArray bytes;
        for (int f = 0; f < 5000; ++f) {
            const quint64 r = random.generate();
            if (f % 2 == 0)
                bytes += frame(0x11, true, 0x4711, 8, (r & 0xFFFFFFFF) << 32 | 0x0001000A);
            else if (f % 4 == 1)
                bytes += frame(0x18, false, quint16(r | 1), 0, 0);
            else
                bytes += frame(0x18, true, quint16(r | 1), 8, (r | 0x10000000) << 32 | 0x01000040);
        }
        datagrams.push_back(bytes);
    }
    return datagrams;
}

// The central's side: a loopback socket that notes when each Stop frame arrives, on a thread of
// its own (so the time is the wire's, not the program's).
class StopWatcher
{
public:
    explicit StopWatcher(QByteArray stop) : pStop(std::move(stop))
    {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The program's sending socket binds the same port number (sharing it), as a central's
        // own socket on this computer would be.
        const int share = 1;
        ::setsockopt(pFd, SOL_SOCKET, SO_REUSEADDR, &share, sizeof share);
        ::bind(pFd, reinterpret_cast<sockaddr *>(&at), sizeof at);
        socklen_t length = sizeof at;
        ::getsockname(pFd, reinterpret_cast<sockaddr *>(&at), &length);
        port = ntohs(at.sin_port);
        timeval patience{0, 50'000};
        ::setsockopt(pFd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        pThread = std::thread([this] {
            char buffer[2048];
            while (!pEnd) {
                const ssize_t n = ::recv(pFd, buffer, sizeof buffer, 0);
                if (n == pStop.size() && std::memcmp(buffer, pStop.constData(), size_t(n)) == 0) {
                    const std::lock_guard<std::mutex> lock(pLock);
                    pArrivals.push_back(nowNs());
                }
            }
        });
    }
    ~StopWatcher()
    {
        pEnd = true;
        pThread.join();
        ::close(pFd);
    }
    std::vector<qint64> arrivals()
    {
        const std::lock_guard<std::mutex> lock(pLock);
        return pArrivals;
    }
    quint16 port = 0;

private:
    const int pFd = ::socket(AF_INET, SOCK_DGRAM, 0);
    QByteArray pStop;
    std::atomic<bool> pEnd{false};
    std::mutex pLock;
    std::vector<qint64> pArrivals;
    std::thread pThread;
};

QList<WindowKeyboard *> sensorLists()
{
    QList<WindowKeyboard *> lists;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<WindowKeyboard *>(w); k && k->IsSensorList())
            lists << k;
    return lists;
}

} // namespace

// A host floods the program, kept to two cores, with 65 000-byte datagrams of sensor events of
// new devices and pings (one every half millisecond for 1.2 s, from 127.0.0.2): the first opens
// 32 sensor lists. Stop is clicked in the status window as the first list is made and then
// every 150 ms, each click queued as the window system queues it. "Stop worst ms": the longest
// from a click to its Stop frame at the central's socket; "worst gap ms": the longest between
// the firings of a 2 ms timer, from the flood's start until every Stop arrived and the lists
// show; "busiest ms": the most CPU the event loop's thread spent between two firings. flood:0
// is the floor: the same clicks and timer in the same program with nothing sent. Each
// iteration starts with no sensor list open.
static void BM_SensorFloodStopAndStall(benchmark::State &state)
{
    const bool flood = state.range(0) != 0;
    App &app = App::get();
    WindowCS2Specials::InstallReplyHook();
    WindowCS2Specials *specials = WindowCS2Specials::instance();
    specials->show();
    QApplication::processEvents();
    const std::vector<QByteArray> datagrams = floodDatagrams(flood ? 16 : 0);
    double stopWorst = 0;
    double gapWorst = 0;
    double busiest = 0;
    for (auto _ : state) {
        for (WindowKeyboard *list : sensorLists())
            delete list;
        ReceivingLink receiver(false);
        // The program's sending link, as the setup window connects it.
        app.gEthernetAddr = QStringLiteral("127.0.0.1");
        app.gEthernetProtocol = 1;
        app.gDevice = 13;
        app.ReserveBroadcastSocketsInRAM();
        BroadcastCU &out = *app.gBroadcastOutDevice;
        StopWatcher central(out.myCAN->Nothalt());
        app.gBroadcastPortOut = central.port;
        out.pAddress = app.gEthernetAddr;
        out.SetPort(central.port);
        out.SetExclusivelyAsPortOut();
        out.DoConnection();
        idle(100);

        keepToTwo();
        std::mutex clicksLock;
        std::vector<qint64> clicks;
        const auto click = [&] {
            {
                const std::lock_guard<std::mutex> lock(clicksLock);
                clicks.push_back(nowNs());
            }
            QToolButton *button = specials->ButtonStop;
            QMetaObject::invokeMethod(button, [button] { button->click(); }, Qt::QueuedConnection);
        };
        ReplyRoutes &routes = ReplyRoutes::get();
        const auto create = routes.createSensorListWindow;
        bool first = true;
        routes.createSensorListWindow = [&](qint64 id) {
            if (first)
                click();
            first = false;
            return create(id);
        };
        QElapsedTimer clock;
        qint64 last = -1;
        qint64 lastCpu = 0;
        qint64 worst = 0;
        qint64 held = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 t = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            if (last >= 0) {
                worst = std::max(worst, t - last);
                held = std::max(held, cpu - lastCpu);
            }
            last = t;
            lastCpu = cpu;
        });
        clock.start();
        probe.start(2);
        std::atomic<bool> done{false};
        std::thread host([&] {
            keepToTwo();
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in from{};
            from.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl(0x7F000002);
            ::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(receiver.port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const auto start = std::chrono::steady_clock::now();
            const auto elapsedMs = [&] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count();
            };
            if (!flood)
                click(); // the moment the first list would open
            qint64 nextClick = 150;
            for (int i = 0; i < 2400 && elapsedMs() < 1200; ++i) {
                if (flood) {
                    const QByteArray &bytes = datagrams[size_t(i) % datagrams.size()];
                    ::sendto(fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<sockaddr *>(&to),
                             sizeof to);
                }
                if (elapsedMs() >= nextClick) {
                    click();
                    nextClick += 150;
                }
                std::this_thread::sleep_until(start + (i + 1) * std::chrono::microseconds(500));
            }
            ::close(fd);
            done = true;
        });
        const qint64 deadline = nowNs() + 10'000'000'000;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            size_t clicked = 0;
            {
                const std::lock_guard<std::mutex> lock(clicksLock);
                clicked = clicks.size();
            }
            const bool listsShown = !flood || sensorLists().size() >= ReplyRoutes::kMaxSensorLists;
            if ((done && central.arrivals().size() >= clicked && listsShown) || nowNs() > deadline)
                break;
        }
        host.join();
        probe.stop();
        keepToHalf(true);
        routes.createSensorListWindow = create;
        const std::vector<qint64> arrived = central.arrivals();
        for (size_t i = 0; i < clicks.size(); ++i) {
            const double ms = i < arrived.size() ? double(arrived[i] - clicks[i]) / 1e6 : 1e4;
            stopWorst = std::max(stopWorst, ms);
        }
        gapWorst = std::max(gapWorst, double(worst) / 1e6);
        busiest = std::max(busiest, double(held) / 1e6);
        out.Close();
    }
    state.counters["Stop worst ms"] = stopWorst;
    state.counters["worst gap ms"] = gapWorst;
    state.counters["busiest ms"] = busiest;
}
BENCHMARK(BM_SensorFloodStopAndStall)->ArgName("flood")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    keepToHalf(true);
    benchwait::runInStartedProgram(argc, argv);
}
