// Appending frames to the traffic log while its window is open: the rate at which lines reach
// the shown list, with the list following the end as it does while the operator watches.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "can/LoggedFrame.h"
#include "app/TrafficLog.h"
#include "tools/ui/WindowEthernetProtocol.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <time.h>

static void BM_AppendFramesToOpenLog(benchmark::State &state)
{
    const int frames = int(state.range(0));
    App &app = App::get();
    WindowEthernetProtocol *window = WindowEthernetProtocol::instance();
    window->show();
    QByteArray frame = QByteArray::fromHex("000e6f6a07000040010c4f1a00");
    for (auto _ : state) {
        state.PauseTiming();
        app.trafficLog().Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) {
            frame[8] = char(i);
            ReplyRoutes::get().AddProtocolFrame(LoggedFrame::In, frame);
            // The event loop runs between datagrams: let the view catch up now and then.
            if (i % 256 == 255)
                QApplication::processEvents();
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(app.trafficLog().count());
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["frames/s"] = benchmark::Counter(double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rows kept"] = double(app.trafficLog().count());
}
BENCHMARK(BM_AppendFramesToOpenLog)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The log with no window open: what each received or sent frame costs the receive path.
static void BM_AppendFramesToClosedLog(benchmark::State &state)
{
    App &app = App::get();
    const QString line = QStringLiteral("in: ") + App::gmConvertToCANviewString(QByteArray::fromHex("000e6f6a07000040010c4f1a00"));
    qint64 frames = 0;
    for (auto _ : state) {
        app.trafficLog().AddLine(line);
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AppendFramesToClosedLog);

// A received frame as the links log it: its bytes and time, the text made only when shown.
static void BM_AppendFrameRowsToClosedLog(benchmark::State &state)
{
    App &app = App::get();
    const QByteArray frame = QByteArray::fromHex("000e6f6a07000040010c4f1a00");
    qint64 frames = 0;
    for (auto _ : state) {
        app.trafficLog().AddFrame(LoggedFrame::In, frame.constData(), frame.size());
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AppendFrameRowsToClosedLog);

// The log at its bound (Arg: the rows it keeps), each new frame row dropping the oldest: the
// most CPU time one row took beside the mean, over as many rows again as the bound keeps (the
// thread's own time: on a shared machine the wall clock mostly shows the other work).
static qint64 threadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

static void BM_OneRowAtTheBound(benchmark::State &state)
{
    const qint64 limit = state.range(0);
    App &app = App::get();
    const qint64 setting = app.gEtherProtFensterClearingLimit;
    app.gEtherProtFensterClearingLimit = limit;
    QByteArray frame = QByteArray::fromHex("000e6f6a07000040010c4f1a00");
    qint64 worst = 0;
    qint64 total = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.trafficLog().Clear();
        for (qint64 i = 0; i < limit; ++i)
            app.trafficLog().AddFrame(LoggedFrame::In, frame.constData(), frame.size());
        state.ResumeTiming();
        for (qint64 i = 0; i < limit; ++i) {
            frame[8] = char(i);
            const qint64 start = threadNs();
            app.trafficLog().AddFrame(LoggedFrame::In, frame.constData(), frame.size());
            const qint64 ns = threadNs() - start;
            worst = std::max(worst, ns);
            total += ns;
        }
        rows += limit;
    }
    app.trafficLog().Clear();
    app.gEtherProtFensterClearingLimit = setting;
    state.counters["worst row us"] = double(worst) / 1000.0;
    state.counters["mean row ns"] = double(total) / double(std::max<qint64>(1, rows));
}
BENCHMARK(BM_OneRowAtTheBound)->Arg(5000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A flood of the largest datagrams a UDP socket takes, into the open log at its default bound:
// how fast they are logged, what their rows keep, and one repaint of the shown list.
static void BM_HugeDatagramsToOpenLog(benchmark::State &state)
{
    const int datagrams = int(state.range(0));
    App &app = App::get();
    WindowEthernetProtocol *window = WindowEthernetProtocol::instance();
    window->show();
    window->resize(800, 500);
    const QByteArray huge(65536, '\x11');
    double repaintMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.trafficLog().Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < datagrams; ++i) {
            ReplyRoutes::get().AddProtocolFrame(LoggedFrame::In, huge);
            if (i % 256 == 255)
                QApplication::processEvents();
        }
        app.trafficLog().DeliverToViews();
        QApplication::processEvents();
        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        window->ListBoxIncoming->viewport()->repaint();
        repaintMs = double(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    qint64 kept = 0;
    for (const QString &row : app.trafficLog().lines())
        kept += row.size() * qint64(sizeof(QChar));
    state.counters["datagrams/s"] = benchmark::Counter(double(datagrams) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["row text MiB"] = double(kept) / (1024.0 * 1024.0);
    state.counters["repaint ms"] = repaintMs;
}
BENCHMARK(BM_HugeDatagramsToOpenLog)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete WindowEthernetProtocol::existing();
    return 0;
}
