// Cost of an mfx programming window: the Communicate menu's command to the window shown, the
// first window in a program and a reopened one, beside an empty window shown the same way;
// making the window (its frame and the page it opens on) and making every page of its form;
// opening it (initial state, text size, first layout), a re-layout on resize, and the mapping
// page's first show in an open window. The memory a
// window adds is reported as counters in MiB (resident set growth of the first window and of
// each further one, and heap in use of each further one).
#include "FixturePaths.h"
#include "MenuToWindowShown.h"
#include "UntilPainted.h"
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "mfx/form/MfxFormTable.h"
#include "mfx/ui/MfxPageMapping.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Pictures.h"

#include <QAction>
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
        benchmark::DoNotOptimize(w->form().madeControls().size());
        state.PauseTiming();
        state.counters["controls"] = double(w->form().madeControls().size());
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MfxWindowBuild)->Unit(benchmark::kMillisecond);

// The window with every page of its form made (a function of its own, so that callgrind can
// count it alone: --toggle-collect='*buildWithAllPages*').
[[gnu::noinline]] WindowMfxProgramming *buildWithAllPages()
{
    auto *w = new WindowMfxProgramming();
    benchmark::DoNotOptimize(w->form().controls().size());
    return w;
}

// The whole form: the window with every page made.
void BM_MfxWindowBuildAllPages(benchmark::State &state)
{
    for (auto _ : state) {
        WindowMfxProgramming *w = buildWithAllPages();
        state.PauseTiming();
        state.counters["controls"] = double(w->form().controls().size());
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MfxWindowBuildAllPages)->Unit(benchmark::kMillisecond);

// Communicate > mfx CV programming to the window shown (arg 0), the first window in a program
// ("first ms") and, after File > Close, the window opened again ("again ms"), beside the floor:
// an empty window shown the same way (arg 1). Each iteration is a program of its own, started as
// the user starts it.
void BM_MenuToMfxWindowShown(benchmark::State &state)
{
    menuwindow::run(state, "mfx");
}
BENCHMARK(BM_MenuToMfxWindowShown)
    ->ArgName("empty_window_floor")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The child of BM_MenuToMfxWindowShown.
menuwindow::Child mfxChild()
{
    menuwindow::Child child;
    child.command = [] {
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2MfxCVProg"));
        return command && (command->trigger(), true);
    };
    child.check = [] { return WindowMfxProgramming::openWindows().size() == 1; };
    child.closeAll = [] {
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            w->close();
    };
    return child;
}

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

// Shows a page of a shown window as a click in the page list does, until the window has painted
// it and handled what the showing posted (callgrind: --toggle-collect='*showPageUntilPainted*').
[[gnu::noinline]] void showPageUntilPainted(WindowMfxProgramming *w, int page)
{
    benchsupport::untilPainted(w, [w, page] { w->ShowPage(page); });
    QApplication::processEvents();
}

// The mapping page shown the first time in a window that is open on its first page: the page is
// made, laid out and painted (its three mapping lists with their headings).
void BM_MfxMappingPageFirstShow(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto *w = new WindowMfxProgramming();
        w->show();
        QApplication::processEvents();
        QApplication::processEvents();
        state.ResumeTiming();
        showPageUntilPainted(w, MfxPageMapping::kPage);
        state.PauseTiming();
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MfxMappingPageFirstShow)->Unit(benchmark::kMillisecond);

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
    const int child = menuwindow::childMain(argc, argv, [](const char *, const char *) {
        platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
        return mfxChild();
    });
    if (child >= 0)
        return child;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The form tables and pictures of the source tree.
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
