// Program start: from launching the program (this benchmark run with --start-child, in a child
// process) to its start window shown. Arg 0: a first start (no preferences: the news window
// opens too); arg 1: a later start of a network central with a serial port stored from earlier
// use and the setup window shown; arg 2: an empty Qt window, the floor any Qt program of this
// machine starts on (this machine's speed changes a lot over the day: compare with it in the
// same run). "start ms" is the mean, "best ms" the fastest run (the least disturbed by other
// load).
#include "app/App.h"
#include "app/ui/IconPopupMenu.h"
#include "app/ui/WindowMain.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/PopupMenu.h"
#include "platform/SingleInstance.h"
#include "platform/ui/WidgetDialogs.h"

#include "FixturePaths.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The preferences of a later start, written by the program's own writer.
int writeLaterStartPreferences(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    App &app = App::get();
    app.gDevice = 13;
    app.gComPort = -1;
    app.gComPortName = QStringLiteral("ttyBrwdNoSuchPort");
    app.gNewsRead = true;
    return app.WritePreferencesFileAsPList() ? 0 : 1;
}

// What main() does up to the start window, then the time it is shown on stdout.
int startChild(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    // The pictures the program finds beside it when it runs from the build folder.
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    platform::WidgetDialogs dialogs;
    platform::setDialogs(&dialogs);
    IconPopupMenus popupMenus;
    platform::setPopupMenus(&popupMenus);
    App &app = App::get();
    platform::SingleInstance instance(platform::SingleInstance::runtimeFolder(),
                                      platform::SingleInstance::fileKey(app.gmPreferencesFileNativePath()));
    if (instance.start({}) != platform::SingleInstance::Outcome::Running)
        return 1;
    app.Event_Open();
    QApplication::processEvents();
    if (!WindowMain::existing() || !WindowMain::existing()->isVisible())
        return 1;
    std::printf("%lld\n", static_cast<long long>(nowNs()));
    std::fflush(stdout);
    std::_Exit(0); // leaving at once: tearing down is not part of the start
}

// The floor: a Qt program that shows one empty window.
int emptyWindowChild(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    QApplication::processEvents();
    std::printf("%lld\n", static_cast<long long>(nowNs()));
    std::fflush(stdout);
    std::_Exit(0);
}

QProcessEnvironment childEnvironment(const QTemporaryDir &config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}
} // namespace

static void BM_StartToStartWindowShown(benchmark::State &state)
{
    QTemporaryDir config;
    if (state.range(0) == 1) {
        QProcess writer;
        writer.setProcessEnvironment(childEnvironment(config));
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-preferences")});
        if (!writer.waitForFinished(60'000) || writer.exitCode() != 0) {
            state.SkipWithError("the preferences could not be written");
            return;
        }
    }
    double total = 0;
    double best = 1e9;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(childEnvironment(config));
        const qint64 launched = nowNs();
        child.start(QCoreApplication::applicationFilePath(),
                    {state.range(0) == 2 ? QStringLiteral("--empty-window-child")
                                         : QStringLiteral("--start-child")});
        child.waitForFinished(60'000);
        const qint64 shown = child.readAllStandardOutput().trimmed().toLongLong();
        if (shown <= 0) {
            state.SkipWithError("the start window was not shown");
            return;
        }
        const double seconds = double(shown - launched) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        best = std::min(best, seconds);
    }
    state.counters["start ms"] = 1000.0 * total / double(state.iterations());
    state.counters["best ms"] = 1000.0 * best;
}
BENCHMARK(BM_StartToStartWindowShown)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--start-child") == 0)
        return startChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--empty-window-child") == 0)
        return emptyWindowChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--write-preferences") == 0)
        return writeLaterStartPreferences(argc, argv);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
