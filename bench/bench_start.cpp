// Program start: from launching the program (this benchmark run with --start-child, in a child
// process) to its start window shown (its first expose handled, so its first painting done,
// whatever the program does after). Arg
// 0: a first start (no preferences: the setup and news windows open too); arg 1: a later start
// of a network central with a serial port stored from earlier use and the setup window shown.
// Each iteration first launches the floors, a Qt program that shows one empty window, one that
// shows a window with one line of text and one that adds a menu bar to that, timed the same way,
// so each start is compared with floors of the same moment (this machine's speed changes a lot
// over the day). "x empty", "x text" and "x menu" are the medians of the start over those
// floors, the "ms" counters the medians of the times.
#include "app/App.h"
#include "shell/IconPopupMenu.h"
#include "shell/WindowMain.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/PopupMenu.h"
#include "platform/SingleInstance.h"

#include "FixturePaths.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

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

// Watches every window's events: once the window that `target` names has handled its first
// expose (its first painting done), prints the time on stdout and leaves at once (tearing down
// is not part of the start, nor is what the program does after).
class ShownClock : public QObject
{
public:
    explicit ShownClock(std::function<QWidget *()> target) : pTarget(std::move(target))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        QWidget *target = pTarget();
        if (!target || watched != target->windowHandle())
            return false;
        static_cast<QObject *>(watched)->event(event); // handled here, then timed
        if (!target->windowHandle()->isExposed())
            return true;
        std::printf("%lld\n", static_cast<long long>(nowNs()));
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    std::function<QWidget *()> pTarget;
};

// What main() does up to the start window shown.
int startChild(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    // The pictures the program finds beside it when it runs from the build folder.
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    ProgramWidgetServices services;
    App &app = App::get();
    platform::SingleInstance instance(platform::SingleInstance::runtimeFolder(),
                                      platform::SingleInstance::fileKey(app.gmPreferencesFileNativePath()));
    if (instance.start({}) != platform::SingleInstance::Outcome::Running)
        return 1;
    ShownClock clock([] { return static_cast<QWidget *>(WindowMain::existing()); });
    app.Event_Open();
    // A start window shown after the start's own work (the start did not wait for it).
    QApplication::exec();
    return 1;
}

// The floors: a Qt program that shows one empty window, a window with one line of text (Qt's
// font set-up, which the first text pays), or that and a menu bar with one menu (Qt's menu bar
// set-up too).
enum class Floor { Empty, Text, Menu };
int floorChild(int argc, char **argv, Floor floor)
{
    QApplication application(argc, argv);
    QMainWindow window;
    ShownClock clock([&window] { return &window; });
    if (floor != Floor::Empty) {
        auto *line = new QLabel(QStringLiteral("Bramwinde"));
        window.setCentralWidget(line);
    }
    if (floor == Floor::Menu)
        window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    window.show();
    QApplication::exec();
    return 1;
}

QProcessEnvironment childEnvironment(const QTemporaryDir &config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}
} // namespace

// Launches the benchmark program with `argument` and returns the seconds to its window shown,
// or a negative value when it showed none.
double launch(const QTemporaryDir &config, const QString &argument)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment(config));
    const qint64 launched = nowNs();
    child.start(QCoreApplication::applicationFilePath(), {argument});
    child.waitForFinished(60'000);
    const qint64 shown = child.readAllStandardOutput().trimmed().toLongLong();
    return shown > 0 ? double(shown - launched) / 1e9 : -1;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static void BM_StartToStartWindowShown(benchmark::State &state)
{
    QTemporaryDir config;
    QTemporaryDir floorConfig;
    if (state.range(0) == 1) {
        QProcess writer;
        writer.setProcessEnvironment(childEnvironment(config));
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-preferences")});
        if (!writer.waitForFinished(60'000) || writer.exitCode() != 0) {
            state.SkipWithError("the preferences could not be written");
            return;
        }
    }
    std::vector<double> starts, empties, texts, menus, overEmpty, overText, overMenu;
    for (auto _ : state) {
        const double empty = launch(floorConfig, QStringLiteral("--empty-window-child"));
        const double text = launch(floorConfig, QStringLiteral("--text-window-child"));
        const double menu = launch(floorConfig, QStringLiteral("--menu-window-child"));
        const double start = launch(config, QStringLiteral("--start-child"));
        if (start <= 0 || empty <= 0 || text <= 0 || menu <= 0) {
            state.SkipWithError("a window was not shown");
            return;
        }
        state.SetIterationTime(start);
        starts.push_back(start);
        empties.push_back(empty);
        texts.push_back(text);
        menus.push_back(menu);
        overEmpty.push_back(start / empty);
        overText.push_back(start / text);
        overMenu.push_back(start / menu);
    }
    state.counters["start ms"] = 1000.0 * median(starts);
    state.counters["empty ms"] = 1000.0 * median(empties);
    state.counters["text ms"] = 1000.0 * median(texts);
    state.counters["menu ms"] = 1000.0 * median(menus);
    state.counters["x empty"] = median(overEmpty);
    state.counters["x text"] = median(overText);
    state.counters["x menu"] = median(overMenu);
}
BENCHMARK(BM_StartToStartWindowShown)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--start-child") == 0)
        return startChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--empty-window-child") == 0)
        return floorChild(argc, argv, Floor::Empty);
    if (argc > 1 && std::strcmp(argv[1], "--text-window-child") == 0)
        return floorChild(argc, argv, Floor::Text);
    if (argc > 1 && std::strcmp(argv[1], "--menu-window-child") == 0)
        return floorChild(argc, argv, Floor::Menu);
    if (argc > 1 && std::strcmp(argv[1], "--write-preferences") == 0)
        return writeLaterStartPreferences(argc, argv);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
