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

#include "LocoListWindow.h"

namespace {

using locolist::clickFirstRow;
using locolist::closeAll;
using locolist::LoopGaps;
using locolist::untilListPainted;
using menuwindow::nowNs;

testsupport::RecordingDialogs *dialogs = nullptr;

WindowMetaInfos *openList(int locos, qint64 *ns = nullptr)
{
    return locolist::openList(*dialogs, locos, ns);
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
            double gap = 0;
            const qint64 took = locolist::selectAll(w, &gap);
            worstGap = std::max(worstGap, gap);
            if (took < 0) {
                state.SkipWithError("not every row selected");
                return;
            }
            state.SetIterationTime(double(took) / 1e9);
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
