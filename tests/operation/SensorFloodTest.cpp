// A host on the layout's network floods the program with sensor events of devices it never saw
// (and pings between them), in datagrams as large as UDP carries: the program, started as the
// user starts it and kept to two cores, opens the devices' sensor lists one a turn without
// freezing, still brings the reports of the devices of its open lists to them at once while
// thousands of devices beyond its bound report, and a Stop clicked in the status window reaches
// the central within a tenth of a second all along, also in the moment the first list opens.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "operation/KeyboardKeys.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowKeyboard.h"
#include "support/CanFrames.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {

constexpr int kFramesPerDatagram = 5000; // 65 000 bytes, about the most a UDP datagram carries
// The burst of sensor events of devices never seen that opens the lists: this many datagrams.
constexpr int kOpeningDatagrams = 4;
// Then devices beyond the bound report, this many datagrams of nothing but their events, each
// ending with a report of one of the open lists' devices.
constexpr int kReportDatagrams = 10;
static_assert(kReportDatagrams <= ReplyRoutes::kMaxSensorLists);
// The flood's bounds: it ends after this many datagrams or this much time, whichever is first.
// A datagram leaves every half millisecond (in the bursts too): ten times the events the
// program can take.
constexpr int kMaxDatagrams = 2400;
constexpr int kFloodMs = 1200;
constexpr auto kDatagramEvery = std::chrono::microseconds(500);
// Stop is clicked in the moment the first list opens, and during the flood every this many ms.
constexpr int kClickEveryMs = 150;

QByteArray sensorEvent(quint16 device, quint16 contact)
{
    // Occupied now, free before, after 10 ms.
    return makeFrame(cmd::S88Event, true, 0x4711,
                     be16(device) + be16(contact) + QByteArray::fromRawData("\x00\x01\x00\x0a", 4), 8);
}

// Datagrams of the flood, each different: sensor events of random devices and contacts, and
// between them pings of random nodes, asked and answered.
QList<QByteArray> floodDatagrams(int count, quint32 seed)
{
    QRandomGenerator random(seed); // the same flood every run
    QList<QByteArray> datagrams;
    for (int d = 0; d < count; ++d) {
        QByteArray bytes;
        bytes.reserve(13 * kFramesPerDatagram);
        for (int f = 0; f < kFramesPerDatagram; ++f) {
            const quint32 r = random.generate();
            if (f % 2 == 0) {
                bytes += sensorEvent(quint16(r), quint16(r >> 16));
            } else if (f % 4 == 1) {
                bytes += makeFrame(cmd::Ping, false, quint16(r | 1), {}, 0);
            } else {
                bytes += makeFrame(cmd::Ping, true, quint16(r | 1), be32(r | 0x10000000u) + fromHex("01 00 00 40"));
            }
        }
        datagrams << bytes;
    }
    return datagrams;
}

// Datagrams of nothing but sensor events, of random devices (none of those in `besides`) and
// contacts.
QList<QByteArray> eventDatagrams(int count, quint32 seed, const QList<quint16> &besides = {})
{
    QRandomGenerator random(seed);
    QList<QByteArray> datagrams;
    for (int d = 0; d < count; ++d) {
        QByteArray bytes;
        bytes.reserve(13 * kFramesPerDatagram);
        for (int f = 0; f < kFramesPerDatagram; ++f) {
            quint32 r = random.generate();
            while (besides.contains(quint16(r)))
                r = random.generate();
            bytes += sensorEvent(quint16(r), quint16(r >> 16));
        }
        datagrams << bytes;
    }
    return datagrams;
}

// A host on the layout's network: sends the datagrams from 127.0.0.2, on a thread of its own, one
// every half millisecond, `count` of them (from the first again when they run out) or for
// kFloodMs, and asks for a Stop click every kClickEveryMs when given one.
class Flooder
{
public:
    Flooder(quint16 port, QList<QByteArray> datagrams, int count, std::function<void()> click = {})
        : pDatagrams(std::move(datagrams)), pClick(std::move(click))
    {
        pThread = std::thread([this, port, count] { run(port, count); });
    }
    ~Flooder() { pThread.join(); }
    std::atomic<bool> done{false};
    std::atomic<int> sent{0};

private:
    void run(quint16 port, int count)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F000002);
        ::bind(fd, reinterpret_cast<const sockaddr *>(&from), sizeof from);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const auto start = std::chrono::steady_clock::now();
        const auto ms = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        };
        qint64 nextClick = kClickEveryMs;
        for (int i = 0; i < count && ms() < kFloodMs; ++i) {
            const QByteArray &bytes = pDatagrams.at(i % pDatagrams.size());
            if (::sendto(fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<const sockaddr *>(&to),
                         sizeof to)
                == bytes.size())
                ++sent;
            if (pClick && ms() >= nextClick) {
                pClick();
                nextClick += kClickEveryMs;
            }
            std::this_thread::sleep_until(start + (i + 1) * kDatagramEvery);
        }
        ::close(fd);
        done = true;
    }

    QList<QByteArray> pDatagrams;
    std::function<void()> pClick;
    std::thread pThread;
};

// CPU time of the calling thread.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

// Run in a child process kept to two cores (see the test after it).
TEST(SensorFloodInChild, DISABLED_StopAndTheWindowsAnswerWhileAHostFloodsSensorEvents)
{
    RecordingDialogs dialogs;
    FakeCentral central;
    const quint16 inPort = FakeCentral::freeUdpPort();
    ASSERT_TRUE(central.startUdp(inPort));
    {
        App &stored = testsupport::udpCentralAtStart(central, inPort);
        ASSERT_TRUE(stored.WritePreferencesFileAsPList());
    }
    App &app = App::resetForTests();
    app.Event_Open();
    ASSERT_TRUE(app.gBroadcastInDevice && app.gBroadcastInDevice->CheckPort());
    // "CS2 Status..." from its menu, for its Stop button.
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"))));
    const QPointer<WindowCS2Specials> specials = WindowCS2Specials::existing();
    ASSERT_TRUE(specials);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(specials));
    // The program left alone for a moment after its start, as a user's program is before a
    // layout's traffic begins (the start's own work done).
    waitUntil([] { return false; }, 800);

    // Everything the hosts send, made before anything is measured. The lists that open are of
    // the devices the opening burst reports first; the reports after it come from other devices.
    // One device of the layout has its list open before: the program's first window of its kind
    // costs what the first one costs once (its pictures, its fonts), which is not what a turn that
    // opens lists is measured for.
    constexpr quint16 kLayoutDevice = 7;
    const QList<QByteArray> opening = eventDatagrams(kOpeningDatagrams, 20261220, {kLayoutDevice});
    QList<quint16> expected{kLayoutDevice};
    for (const QByteArray &bytes : opening)
        for (qsizetype at = 0; at < bytes.size() && expected.size() < ReplyRoutes::kMaxSensorLists; at += 13)
            if (const quint16 device = parseFrame(bytes.mid(at, 13)).word(0); !expected.contains(device))
                expected << device;
    QList<QByteArray> reports = eventDatagrams(kReportDatagrams, 20261221, expected);
    const QList<QByteArray> flood = floodDatagrams(16, 20261219);
    const QByteArray stop = app.gBroadcastOutDevice->myCAN->Nothalt();
    const qsizetype stopsBefore = central.frames(cmd::System).size();

    // The worst gap between the firings of a 2 ms timer: how long the windows did not answer;
    // and the most CPU time the program's thread spent between two firings: how long the program
    // itself held them, whatever else the two cores had to do. Kept for each stage.
    enum Stage { Before, Opening, Reporting, Flooding, Stages };
    Stage stage = Before;
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 lastCpu = 0;
    qint64 worstGap[Stages] = {};
    qint64 worstHeld[Stages] = {};
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (last >= 0) {
            worstGap[stage] = std::max(worstGap[stage], now - last);
            worstHeld[stage] = std::max(worstHeld[stage], cpu - lastCpu);
        }
        last = now;
        lastCpu = cpu;
    });
    probe.start(2);

    // Each click as the window system hands it over: queued behind whatever the program is busy
    // with, its moment taken on the central's clock.
    std::mutex clicksLock;
    QList<qint64> clickedAt;
    const auto click = [&] {
        {
            const std::lock_guard<std::mutex> lock(clicksLock);
            clickedAt << central.clockMs();
        }
        QMetaObject::invokeMethod(
            specials.data(), [&] { QTest::mouseClick(specials->ButtonStop, Qt::LeftButton); }, Qt::QueuedConnection);
    };
    // The first click as the first list the burst opens is made.
    QList<QPointer<WindowKeyboard>> lists;
    bool clickAtNextList = false;
    ReplyRoutes &routes = ReplyRoutes::get();
    routes.createSensorListWindow = [&, create = routes.createSensorListWindow](qint64 id) {
        if (std::exchange(clickAtNextList, false))
            click();
        QObject *window = create(id);
        lists << qobject_cast<WindowKeyboard *>(window);
        return window;
    };
    auto stopsArrived = [&] {
        QList<qint64> at;
        const QList<RecordedFrame> frames = central.frames(cmd::System);
        for (qsizetype i = stopsBefore; i < frames.size(); ++i)
            if (frames[i].bytes == stop)
                at << frames[i].ms;
        return at;
    };
    const auto shown = [&] {
        return std::count_if(lists.cbegin(), lists.cend(), [](const auto &k) { return k && k->isVisible(); });
    };

    // A burst of thousands of devices never seen: their lists open one a turn while the burst is
    // worked off. Its first device reports once more after it, so its end shows.
    constexpr quint16 kBurstEnd = 40000;
    constexpr quint16 kDatagramEnd = 40001;
    constexpr quint16 kOwnReport = 40002;
    const auto has = [&](int list, quint16 contact) {
        return lists.value(list) && lists[list]->keys.StateOf(contact) == KeyState::Yellow;
    };
    {
        Flooder own(inPort, {sensorEvent(kLayoutDevice, 1)}, 1);
        ASSERT_TRUE(central.waitUntil([&] { return own.done && shown() == 1; }, 20000));
        QCoreApplication::processEvents();
    }
    stage = Opening;
    clickAtNextList = true;
    {
        Flooder burst(inPort, opening + QList<QByteArray>{sensorEvent(expected.at(1), kBurstEnd)},
                      kOpeningDatagrams + 1);
        EXPECT_TRUE(central.waitUntil(
            [&] { return burst.done && shown() >= ReplyRoutes::kMaxSensorLists && has(1, kBurstEnd); }, 20000));
    }
    QList<quint16> devices;
    for (const auto &k : lists)
        devices << quint16(k ? k->GetGeraeteKenner() : -1);
    ASSERT_EQ(devices, expected);

    // Then devices beyond the bound report, fifty thousand times, and after them each device of
    // an open list (the layout's own devices): how much of the program's own work it takes until
    // every list has what its device reported. Finding a report's list must not take longer the
    // more windows are open.
    stage = Reporting;
    for (int d = 0; d < kReportDatagrams; ++d)
        reports[d].replace(13 * (kFramesPerDatagram - 1), 13, sensorEvent(expected[d], kDatagramEnd));
    QByteArray own;
    for (const quint16 device : expected)
        own += sensorEvent(device, kOwnReport);
    reports << own;
    const qint64 reportCpu = threadCpuNs();
    const qint64 reportAt = clock.nsecsElapsed();
    {
        Flooder burst(inPort, reports, kReportDatagrams + 1);
        EXPECT_TRUE(central.waitUntil(
            [&] {
                for (int list = 0; list < lists.size(); ++list)
                    if (!has(list, kOwnReport))
                        return false;
                return burst.done.load();
            },
            20000));
    }
    const qint64 reportedCpu = threadCpuNs() - reportCpu;
    const qint64 reportedIn = clock.nsecsElapsed() - reportAt;
    // Every datagram came through (else the figure would say less).
    for (int d = 0; d < kReportDatagrams; ++d)
        EXPECT_TRUE(has(d, kDatagramEnd)) << "the report ending datagram " << d;
    EXPECT_LT(reportedCpu / 1'000'000, 30) << "ms of the program's own work until the lists had their reports";
    // (Their repaint belongs to this stage.)
    QCoreApplication::processEvents();

    // Then a flood of more devices, and Stop clicked all along.
    stage = Flooding;
    int sent = 0;
    {
        Flooder flooder(inPort, flood, kMaxDatagrams, click);
        ASSERT_TRUE(central.waitUntil([&] { return flooder.done.load(); }, 20000));
        sent = flooder.sent;
    }
    int clicks = 0;
    {
        const std::lock_guard<std::mutex> lock(clicksLock);
        clicks = int(clickedAt.size());
    }
    const bool allStops = central.waitUntil([&] { return stopsArrived().size() >= clicks; }, 20000);
    probe.stop();
    EXPECT_TRUE(allStops);
    EXPECT_GT(sent, 10);
    EXPECT_GE(clicks, 5);

    const QList<qint64> arrived = stopsArrived();
    QStringList figures;
    for (int i = 0; i < clicks && i < arrived.size(); ++i) {
        const qint64 ms = arrived[i] - clickedAt[i];
        figures << QString::number(ms);
        EXPECT_LT(ms, 100) << "ms from Stop click " << i << " to the Stop at the central";
    }
    // While the lists open, a turn makes at most one of them beside its share of frames, never a
    // batch of them.
    const qint64 heldBoundMs[Stages] = {60, 20, 60, 60};
    for (int s = Opening; s < Stages; ++s) {
        EXPECT_LT(worstGap[s] / 1'000'000, 100) << "ms the windows did not answer, stage " << s;
        EXPECT_LT(worstHeld[s] / 1'000'000, heldBoundMs[s])
            << "ms of the program's own work between two firings, stage " << s;
    }
    std::printf("flood: %d datagrams sent; Stop ms: %s; worst gap of a 2 ms timer / of which the program's own "
                "work: %.1f / %.1f ms while the lists open, %.1f / %.1f ms while they get reports, %.1f / %.1f ms "
                "in the flood; %d reports taken in %.1f ms, of which the program's own work %.1f ms\n",
                sent, qPrintable(figures.join(u' ')), double(worstGap[Opening]) / 1e6,
                double(worstHeld[Opening]) / 1e6, double(worstGap[Reporting]) / 1e6,
                double(worstHeld[Reporting]) / 1e6, double(worstGap[Flooding]) / 1e6,
                double(worstHeld[Flooding]) / 1e6, int(kReportDatagrams * kFramesPerDatagram + expected.size()),
                double(reportedIn) / 1e6, double(reportedCpu) / 1e6);
    std::fflush(stdout);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0); // the flood's windows are not torn down
}

TEST(SensorFlood, StopAndTheWindowsAnswerWhileAHostFloodsSensorEventsOnTwoCores)
{
    // The program's process on two of the cores this test may use.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([two] { sched_setaffinity(0, sizeof two, &two); });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SensorFloodInChild.*"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child process did not end";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    const qsizetype figures = out.indexOf(QStringLiteral("flood: "));
    ASSERT_GE(figures, 0) << out.toStdString();
    std::printf("%s", qPrintable(out.mid(figures, out.indexOf(u'\n', figures) + 1 - figures)));
}
