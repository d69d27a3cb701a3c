// A host on the layout's network floods the program with sensor events of devices it never saw
// (and pings between them), in datagrams as large as UDP carries: the program, started as the
// user starts it and kept to two cores, opens the devices' sensor lists without freezing, and a
// Stop clicked in the status window reaches the central within a tenth of a second all along,
// also in the moment the flood's first datagram opens its lists.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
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
// The flood's bounds: it ends after this many datagrams or this much time, whichever is first.
// A datagram leaves every half millisecond: ten times the events the program can take.
constexpr int kMaxDatagrams = 2400;
constexpr int kFloodMs = 1200;
constexpr auto kDatagramEvery = std::chrono::microseconds(500);
// Stop is clicked in the moment the flood's first list opens, and then every this many ms.
constexpr int kClickEveryMs = 150;

// Datagrams of the flood, each different: sensor events of random devices and contacts, and
// between them pings of random nodes, asked and answered.
QList<QByteArray> floodDatagrams(int count)
{
    QRandomGenerator random(20261219); // the same flood every run
    QList<QByteArray> datagrams;
    for (int d = 0; d < count; ++d) {
        QByteArray bytes;
        bytes.reserve(13 * kFramesPerDatagram);
        for (int f = 0; f < kFramesPerDatagram; ++f) {
            const quint32 r = random.generate();
            if (f % 2 == 0) {
                const QByteArray event = be16(quint16(r)) + be16(quint16(r >> 16))
                                         + QByteArray::fromRawData("\x00\x01\x00\x0a", 4);
                bytes += makeFrame(cmd::S88Event, true, 0x4711, event, 8);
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

// The flooding host: sends from 127.0.0.2, on a thread of its own, and asks for a Stop click at
// the times given.
class Flooder
{
public:
    Flooder(quint16 port, QList<QByteArray> datagrams, std::function<void()> click)
        : pDatagrams(std::move(datagrams)), pClick(std::move(click))
    {
        pThread = std::thread([this, port] { run(port); });
    }
    ~Flooder() { pThread.join(); }
    std::atomic<bool> done{false};
    std::atomic<int> sent{0};

private:
    void run(quint16 port)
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
        for (int i = 0; i < kMaxDatagrams && ms() < kFloodMs; ++i) {
            const QByteArray &bytes = pDatagrams.at(i % pDatagrams.size());
            if (::sendto(fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<const sockaddr *>(&to),
                         sizeof to)
                == bytes.size())
                ++sent;
            if (ms() >= nextClick) {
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

    const QList<QByteArray> datagrams = floodDatagrams(16);
    const QByteArray stop = app.gBroadcastOutDevice->myCAN->Nothalt();
    const qsizetype stopsBefore = central.frames(cmd::System).size();

    // The worst gap between the firings of a 2 ms timer: how long the windows did not answer;
    // and the most CPU time the program's thread spent between two firings: how long the program
    // itself held them, whatever else the two cores had to do.
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 lastCpu = 0;
    qint64 worstGap = 0;
    qint64 worstHeld = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (last >= 0) {
            worstGap = std::max(worstGap, now - last);
            worstHeld = std::max(worstHeld, cpu - lastCpu);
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
    // The first click as the first list the flood opens is made.
    ReplyRoutes &routes = ReplyRoutes::get();
    routes.createSensorListWindow = [&, create = routes.createSensorListWindow, first = true](qint64 id) mutable {
        if (first)
            click();
        first = false;
        return create(id);
    };
    auto stopsArrived = [&] {
        QList<qint64> at;
        const QList<RecordedFrame> frames = central.frames(cmd::System);
        for (qsizetype i = stopsBefore; i < frames.size(); ++i)
            if (frames[i].bytes == stop)
                at << frames[i].ms;
        return at;
    };
    int sent = 0;
    {
        Flooder flooder(inPort, datagrams, click);
        ASSERT_TRUE(central.waitUntil([&] { return flooder.done.load(); }, 20000));
        sent = flooder.sent;
    }
    int clicks = 0;
    {
        const std::lock_guard<std::mutex> lock(clicksLock);
        clicks = int(clickedAt.size());
    }
    // Every click's Stop, and the lists of the devices the flood reported first.
    const bool allStops = central.waitUntil([&] { return stopsArrived().size() >= clicks; }, 20000);
    const bool listsOpen = central.waitUntil(
        [&] {
            int shown = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *k = qobject_cast<WindowKeyboard *>(w); k && k->IsSensorList() && k->isVisible())
                    ++shown;
            return shown >= ReplyRoutes::kMaxSensorLists;
        },
        20000);
    probe.stop();
    EXPECT_TRUE(allStops);
    EXPECT_TRUE(listsOpen);
    EXPECT_GT(sent, 10);
    EXPECT_GE(clicks, 5);

    const QList<qint64> arrived = stopsArrived();
    QStringList figures;
    for (int i = 0; i < clicks && i < arrived.size(); ++i) {
        const qint64 ms = arrived[i] - clickedAt[i];
        figures << QString::number(ms);
        EXPECT_LT(ms, 100) << "ms from Stop click " << i << " to the Stop at the central";
    }
    EXPECT_LT(worstGap / 1'000'000, 100) << "ms the windows did not answer";
    EXPECT_LT(worstHeld / 1'000'000, 60) << "ms of the program's own work between two firings";
    std::printf("flood: %d datagrams sent; Stop ms: %s; worst gap of a 2 ms timer: %.1f ms, of which the "
                "program's own work %.1f ms\n",
                sent, qPrintable(figures.join(u' ')), double(worstGap) / 1e6, double(worstHeld) / 1e6);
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
