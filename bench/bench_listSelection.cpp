// Selecting, copying and deleting every row of a long loco list as the user does it, in a program
// started as the user starts it: the list opened with File > Open, its first row clicked, then
// Ctrl+A timed from the key to the selection painted, beside its floor: File > Open of the same
// list timed to its window shown. Also Copy (Ctrl+C, to the text on the clipboard) and Edit >
// Clear (to the emptied list painted) of all rows, the rows selected beforehand by the list's own
// selection of all (one selection change, which every program version answers once). And Select
// all and Copy of the visible rows of a JSON tree of many expanded objects. Each figure comes
// with "worst gap ms": the longest the event loop went without turning meanwhile. The first
// argument is the number of locos (320 to 5000) or objects.
#include "FixturePaths.h"
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowJSONtree.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/Pictures.h"
#include "shell/IconPopupMenu.h"
#include "support/RecordingDialogs.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "LocoListFixture.h"
#include "MenuToWindowShown.h"

namespace {

using menuwindow::nowNs;

// The longest the event loop went without turning between start() and stopMs(), seen by a 1 ms
// timer: each firing notes the time since the one before.
class LoopGaps
{
public:
    LoopGaps()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        m_worst = 0;
        m_last = nowNs();
        m_timer.start(1);
    }
    double stopMs()
    {
        note();
        m_timer.stop();
        return double(m_worst) / 1e6;
    }

private:
    void note()
    {
        const qint64 now = nowNs();
        m_worst = std::max(m_worst, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

// Runs `act`, then the event loop until the list's rows have been painted after it.
template <class Act>
void untilListPainted(QTableView *list, Act &&act)
{
    struct Painted : QObject
    {
        QWidget *viewport = nullptr;
        bool seen = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == viewport && event->type() == QEvent::Paint)
                seen = true;
            return false;
        }
    } painted;
    painted.viewport = list->viewport();
    list->viewport()->installEventFilter(&painted);
    std::forward<Act>(act)();
    while (!painted.seen)
        QApplication::processEvents();
    list->viewport()->removeEventFilter(&painted);
}

testsupport::RecordingDialogs *dialogs = nullptr;

// The list of `locos` locos, written once into a folder of its own.
QString listFile(int locos)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto &dir = dirs[locos];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QFile file(dir->filePath(QStringLiteral("lokomotive.cs2")));
        if (!file.open(QIODevice::WriteOnly) || file.write(benchsupport::locoListFromFixture(locos)) < 0)
            return {};
    }
    return dir->filePath(QStringLiteral("lokomotive.cs2"));
}

// File > Open of the list, answered by the test double, to its window shown; the time it took.
WindowMetaInfos *openList(int locos, qint64 *ns = nullptr)
{
    dialogs->fileToOpen = listFile(locos);
    menuwindow::FirstExpose expose;
    const qint64 start = nowNs();
    MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
    const qint64 shown = expose.wait();
    if (ns)
        *ns = shown - start;
    const QList<MetaInfosWindow *> open = DocumentWindows::get().windows();
    auto *w = open.isEmpty() ? nullptr : dynamic_cast<WindowMetaInfos *>(open.last());
    if (!w || w->ListBox1->model()->rowCount() != locos)
        return nullptr;
    return w;
}

// The opened list in front with its first row clicked, as the user has it before the command.
bool clickFirstRow(WindowMetaInfos *w)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    QTableView *list = w->ListBox1;
    const QRect cell = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return w->selectedRows() == QList<int>{0};
}

void closeAll()
{
    for (MetaInfosWindow *w : DocumentWindows::get().windows())
        delete dynamic_cast<WindowMetaInfos *>(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Ctrl+A (arg 1 = 0) beside the floor File > Open (arg 1 = 1).
void BM_SelectAllBesideOpen(benchmark::State &state)
{
    const int locos = int(state.range(0));
    const bool floor = state.range(1) == 1;
    double worstGap = 0;
    for (auto _ : state) {
        qint64 openNs = 0;
        LoopGaps gaps;
        if (floor)
            gaps.start();
        WindowMetaInfos *w = openList(locos, &openNs);
        const double openGap = floor ? gaps.stopMs() : 0;
        if (!w || !clickFirstRow(w)) {
            state.SkipWithError("the list did not open");
            return;
        }
        if (floor) {
            state.SetIterationTime(double(openNs) / 1e9);
            worstGap = std::max(worstGap, openGap);
        } else {
            QTableView *list = w->ListBox1;
            gaps.start();
            const qint64 start = nowNs();
            untilListPainted(list, [&] { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); });
            const qint64 shown = nowNs();
            worstGap = std::max(worstGap, gaps.stopMs());
            state.SetIterationTime(double(shown - start) / 1e9);
            if (w->selectedRows().size() != locos) {
                state.SkipWithError("not every row selected");
                return;
            }
        }
        closeAll();
    }
    state.counters["worst gap ms"] = worstGap;
}

// Copy (arg 1 = 0) or Edit > Clear (arg 1 = 1) of all rows.
void BM_CopyOrClearAll(benchmark::State &state)
{
    const int locos = int(state.range(0));
    const bool clear = state.range(1) == 1;
    double worstGap = 0;
    for (auto _ : state) {
        WindowMetaInfos *w = openList(locos);
        if (!w || !clickFirstRow(w)) {
            state.SkipWithError("the list did not open");
            return;
        }
        QTableView *list = w->ListBox1;
        list->selectAll();
        QApplication::processEvents();
        QGuiApplication::clipboard()->clear();
        LoopGaps gaps;
        gaps.start();
        const qint64 start = nowNs();
        if (clear) {
            untilListPainted(list, [] {
                MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("EditClear")));
            });
        } else {
            QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        }
        const qint64 done = nowNs();
        worstGap = std::max(worstGap, gaps.stopMs());
        state.SetIterationTime(double(done - start) / 1e9);
        const bool right = clear ? list->model()->rowCount() == 0
                                 : QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")) == locos;
        if (!right) {
            state.SkipWithError(clear ? "rows left" : "not every row copied");
            return;
        }
        closeAll();
    }
    state.counters["worst gap ms"] = worstGap;
}

// A JSON answer of `objects` objects of five fields each, every object expanded (six rows an
// object): Select all of the visible rows to the tree painted (arg 1 = 0), or Copy of them all to
// the text on the clipboard (arg 1 = 1).
void BM_JsonTreeSelectAllOrCopy(benchmark::State &state)
{
    const int objects = int(state.range(0));
    const bool copy = state.range(1) == 1;
    QString json = QStringLiteral("[");
    for (int n = 0; n < objects; ++n)
        json += QStringLiteral("%1{\"name\":\"Lok %2\",\"uid\":%2,\"typ\":\"mfx\",\"icon\":\"BR %2\",\"vmax\":60}")
                    .arg(n == 0 ? "" : ",")
                    .arg(n);
    json += u']';
    double worstGap = 0;
    for (auto _ : state) {
        auto *w = qobject_cast<WindowJSONtree *>(DocumentWindows::get().showJson(json, QStringLiteral("/app/api/loks")));
        if (!w) {
            state.SkipWithError("no tree window");
            return;
        }
        QTreeView *tree = w->ListboxJSONTree;
        const QModelIndex root = tree->model()->index(0, 0);
        for (int r = 0; r < tree->model()->rowCount(root); ++r)
            tree->expand(tree->model()->index(r, 0, root));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const int rows = w->visibleRowTexts().size();
        const QString selectAll = w->menuText(QStringLiteral("EditSelectAll"));
        if (copy) {
            w->UnifiedCMMAction(selectAll, tree);
            QApplication::processEvents();
            QGuiApplication::clipboard()->clear();
        }
        LoopGaps gaps;
        gaps.start();
        const qint64 start = nowNs();
        if (copy) {
            w->UnifiedCMMAction(w->menuText(QStringLiteral("EditCopy")), tree);
        } else {
            bool painted = false;
            struct Seen : QObject
            {
                bool *painted;
                bool eventFilter(QObject *, QEvent *event) override
                {
                    if (event->type() == QEvent::Paint)
                        *painted = true;
                    return false;
                }
            } seen;
            seen.painted = &painted;
            tree->viewport()->installEventFilter(&seen);
            w->UnifiedCMMAction(selectAll, tree);
            while (!painted)
                QApplication::processEvents();
            tree->viewport()->removeEventFilter(&seen);
        }
        const qint64 done = nowNs();
        worstGap = std::max(worstGap, gaps.stopMs());
        state.SetIterationTime(double(done - start) / 1e9);
        const bool right = copy ? QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")) == rows
                                : tree->selectionModel()->selectedIndexes().size() == rows;
        if (rows != 1 + 6 * objects || !right) {
            state.SkipWithError("not every row selected or copied");
            return;
        }
        delete w;
        QApplication::processEvents();
    }
    state.counters["worst gap ms"] = worstGap;
}

void sizes(benchmark::internal::Benchmark *b, const char *second)
{
    b->ArgNames({"locos", second});
    for (int locos : {320, 640, 1280, 5000})
        for (int kind : {0, 1})
            b->Args({locos, kind});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_SelectAllBesideOpen)->Apply([](benchmark::internal::Benchmark *b) { sizes(b, "open_floor"); });
BENCHMARK(BM_CopyOrClearAll)->Apply([](benchmark::internal::Benchmark *b) { sizes(b, "clear"); });
BENCHMARK(BM_JsonTreeSelectAllOrCopy)
    ->ArgNames({"objects", "copy"})
    ->ArgsProduct({{500, 2000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // the benchmark's preferences stay away from the user's
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    ProgramWidgetServices services;
    App::get().gNewsRead = true;
    App::get().Event_Open();
    QApplication::processEvents();
    testsupport::RecordingDialogs recording;
    dialogs = &recording;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0); // tearing the started program down is not measured
}
