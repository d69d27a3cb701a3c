// Cost of an mfx programming window: building the whole form from its tables (every page's
// controls), opening it (initial state, text size, first layout) and a re-layout on resize; the
// memory a window adds is reported as a counter (resident set growth in MiB).
#include "FixturePaths.h"
#include "app/App.h"
#include "mfx/form/MfxFormTable.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Pictures.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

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

void BM_MfxWindowBuild(benchmark::State &state)
{
    mfxform::WindowTables();   // the tables are read once per run
    qint64 grown = 0;
    for (auto _ : state) {
        const qint64 before = residentKiB();
        auto *w = new WindowMfxProgramming();
        grown = residentKiB() - before;
        benchmark::DoNotOptimize(w->form().controls().size());
        state.PauseTiming();
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    WindowMfxProgramming probe;
    state.counters["controls"] = double(probe.form().controls().size());
    state.counters["MiB"] = double(grown) / 1024.0;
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
