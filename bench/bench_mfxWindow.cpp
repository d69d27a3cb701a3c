// Cost of an mfx programming window: building the whole form from its tables (every page's
// controls), opening it (initial state, text size, first layout) and a re-layout on resize; the
// memory a window adds is reported as counters (resident set growth and heap in use, in MiB).
#include "FixturePaths.h"
#include "app/App.h"
#include "mfx/form/MfxFormTable.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Pictures.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Resident set size of the process in KiB (0 where /proc is not there).
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Bytes the heap has handed out and not taken back (0 where the C library does not tell).
qint64 heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return qint64(mallinfo2().uordblks);
#else
    return 0;
#endif
}

void BM_MfxWindowBuild(benchmark::State &state)
{
    mfxform::WindowTables();   // the tables are read once per run
    // What one more open window adds: the growth of five shown windows, a fifth of it, measured
    // while they live and before the timed windows (whose memory the allocator hands out again).
    constexpr int kProbes = 5;
    const qint64 before = residentKiB();
    const qint64 heapBefore = heapInUse();
    QList<WindowMfxProgramming *> probes;
    for (int i = 0; i < kProbes; ++i) {
        probes << new WindowMfxProgramming();
        probes.last()->show();
        QApplication::processEvents();
    }
    const qint64 grown = (residentKiB() - before) / kProbes;
    state.counters["heapMiB"] = double(heapInUse() - heapBefore) / kProbes / (1024.0 * 1024.0);
    state.counters["controls"] = double(probes.first()->form().controls().size());
    state.counters["MiB"] = double(grown) / 1024.0;
    for (auto _ : state) {
        auto *w = new WindowMfxProgramming();
        benchmark::DoNotOptimize(w->form().controls().size());
        state.PauseTiming();
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    qDeleteAll(probes);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_MfxWindowBuild)->Unit(benchmark::kMillisecond);

void BM_MfxWindowOpen(benchmark::State &state)
{
    for (auto _ : state) {
        auto *w = new WindowMfxProgramming();
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->CurrentPage());
        state.PauseTiming();
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MfxWindowOpen)->Unit(benchmark::kMillisecond);

void BM_MfxWindowLayout(benchmark::State &state)
{
    WindowMfxProgramming w;
    w.show();
    QApplication::processEvents();
    for (auto _ : state)
        w.AdjustControlsToWindowSize();
}
BENCHMARK(BM_MfxWindowLayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The form tables and pictures of the source tree.
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
