#pragma once
// Timing a menu command to its window shown, as the user meets it: each run is a program of its
// own, started as the user starts it (the preferences of a program used before, the start
// window shown), in which the command is chosen and timed until the first expose of the window
// it opens has been handled (painted); then the same again in the same program. Beside it, in
// the same benchmark, the floor: an empty main window shown and timed the same way.
//
// A benchmark program calls menuwindow::childMain first thing in main(); a benchmark runs
// menuwindow::run with its own child code.
#include "app/App.h"
#include "platform/Heap.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace menuwindow {

inline qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits until a window shown after it was made has had its first expose handled (painted), and
// gives the time then.
class FirstExpose : public QObject
{
public:
    FirstExpose() : m_before(windowsNow()) { qApp->installEventFilter(this); }
    qint64 wait()
    {
        while (!m_exposed)
            QApplication::processEvents(QEventLoop::AllEvents);
        return nowNs();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && !m_before.contains(window) && window->isExposed())
                m_exposed = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static QSet<QWindow *> windowsNow()
    {
        const QWindowList list = QGuiApplication::allWindows();
        return QSet<QWindow *>(list.begin(), list.end());
    }
    QSet<QWindow *> m_before;
    bool m_exposed = false;
};

// What a child does once started: `command` chooses the menu command (or, for the floor, shows
// an empty window) and returns false when it could not; `check` says whether the window came;
// `closeAll` closes what the command opened before the next time.
struct Child
{
    std::function<bool()> command;
    std::function<bool()> check = [] { return true; };
    std::function<void()> closeAll = [] {};
};

// Arguments of a child: "--menu-window-child" <kind> <floor|command> <times> [extra].
// Runs the child when the program was started as one; returns -1 otherwise. `children` makes
// the child of a kind (with the extra argument) once the application and the program's start
// are there.
inline int childMain(int argc, char **argv, const std::function<Child(const char *kind, const char *extra)> &children)
{
    if (argc > 1 && std::strcmp(argv[1], "--write-preferences") == 0) {
        // The preferences of a program used before (no news page at start), written by its
        // own writer.
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Bramwinde"));
        App::get().gNewsRead = true;
        return App::get().WritePreferencesFileAsPList() ? 0 : 1;
    }
    if (argc < 5 || std::strcmp(argv[1], "--menu-window-child") != 0)
        return -1;
    platform::PrepareHeap();   // as the program's main() does
    const bool floor = std::strcmp(argv[3], "floor") == 0;
    const int times = std::atoi(argv[4]);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    Child child = children(argv[2], argc > 5 ? argv[5] : "");
    App::get().Event_Open();
    QApplication::processEvents();
    for (int i = 0; i < times; ++i) {
        QMainWindow *empty = nullptr;
        FirstExpose expose;
        const qint64 command = nowNs();
        if (floor) {
            empty = new QMainWindow;
            empty->resize(500, 500);
            empty->show();
        } else if (!child.command()) {
            return 1;
        }
        const qint64 shown = expose.wait();
        if (!floor && !child.check())
            return 1;
        std::printf("%lld\n", static_cast<long long>(shown - command));
        delete empty;
        child.closeAll();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs a child program per iteration (argument 0: the command, 1: the floor) in a fresh
// preferences folder and reports "first ms" (mean of the first time in a program), "again ms"
// (mean of the times after it) and "best first ms" (the least disturbed run). The iteration
// time is the first time.
inline void run(benchmark::State &state, const char *kind, const QString &extra = {}, int times = 6)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess writer;
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-preferences")});
    if (!writer.waitForFinished(60'000) || writer.exitCode() != 0) {
        state.SkipWithError("the preferences could not be written");
        return;
    }
    double first = 0, again = 0, best = 1e9;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(env);
        QStringList arguments = {QStringLiteral("--menu-window-child"), QString::fromLatin1(kind),
                                 state.range(0) == 0 ? QStringLiteral("command") : QStringLiteral("floor"),
                                 QString::number(times)};
        if (!extra.isEmpty())
            arguments << extra;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(120'000);
        const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
        if (child.exitCode() != 0 || lines.size() != times) {
            state.SkipWithError("the window was not shown");
            return;
        }
        const double firstSeconds = lines.first().toDouble() / 1e9;
        state.SetIterationTime(firstSeconds);
        first += firstSeconds;
        best = std::min(best, firstSeconds);
        for (int i = 1; i < times; ++i)
            again += lines.at(i).toDouble() / 1e9 / (times - 1);
    }
    const double n = double(state.iterations());
    state.counters["first ms"] = 1000.0 * first / n;
    state.counters["again ms"] = 1000.0 * again / n;
    state.counters["best first ms"] = 1000.0 * best;
}

} // namespace menuwindow
