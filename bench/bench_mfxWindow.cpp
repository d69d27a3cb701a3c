// Cost of an mfx programming window: building the whole form from its tables (every page's
// controls), opening it (initial state, text size, first layout) and a re-layout on resize; the
// memory a window adds is reported as counters in MiB (resident set growth of the first window
// and of each further one, and heap in use of each further one).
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

// The memory the windows add, measured once per run (a later run would see the memory the
// allocator kept from an earlier one): the first shown window with what it loads once (the form
// tables, fonts, pictures, the style), then what each further window adds, as the growth of five
// more shown windows, a fifth of it, while they all live.
struct WindowMemory
{
    double firstMiB = 0;
    double eachMiB = 0;
    double eachHeapMiB = 0;
};

const WindowMemory &windowMemory()
{
    static const WindowMemory measured = [] {
        constexpr double kMiB = 1024.0 * 1024.0;
        constexpr int kProbes = 5;
        App::get();   // the program's own state is there before any window
        WindowMemory m;
        QList<WindowMfxProgramming *> windows;
        const auto addShown = [&windows] {
            windows << new WindowMfxProgramming();
            windows.last()->show();
            QApplication::processEvents();
        };
        const qint64 start = residentKiB();
        addShown();
        m.firstMiB = double(residentKiB() - start) / 1024.0;
        const qint64 before = residentKiB();
        const qint64 heapBefore = heapInUse();
        for (int i = 0; i < kProbes; ++i)
            addShown();
        m.eachMiB = double(residentKiB() - before) / 1024.0 / kProbes;
        m.eachHeapMiB = double(heapInUse() - heapBefore) / kProbes / kMiB;
        qDeleteAll(windows);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m;
    }();
    return measured;
}

void BM_MfxWindowBuild(benchmark::State &state)
{
    const WindowMemory &memory = windowMemory();
    state.counters["firstMiB"] = memory.firstMiB;
    state.counters["MiB"] = memory.eachMiB;
    state.counters["heapMiB"] = memory.eachHeapMiB;
    for (auto _ : state) {
        auto *w = new WindowMfxProgramming();
        benchmark::DoNotOptimize(w->form().controls().size());
        state.PauseTiming();
        state.counters["controls"] = double(w->form().controls().size());
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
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
