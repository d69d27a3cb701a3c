// Uploading every record of a long loco list as the user does it, in a program started as the
// user starts it, over TCP to a central that is a bare socket on a thread of its own reading as
// fast as it can (so the time a frame arrives is taken as it arrives). Each iteration opens the
// list with File > Open, clicks its first row and selects all rows with Ctrl+A, then:
//   BM_UploadBesideSelectAll/locos:N/what:0  the floor: Ctrl+A itself, from the key to the list
//     painted with every row selected; `worst gap ms` the longest the event loop stood still.
//   what:1  Upload clicked (the task bar's button): `queued ms` from the click to the last record
//     queued (the window says what was sent), `last frame ms` to the last frame of the last
//     record read by the central (the time of the iteration), `worst gap ms` the longest the
//     event loop stood still from the click to the last record queued, `worst gap to end ms` to
//     the last frame read. The central has a receive buffer of 4 KiB (a central with little
//     memory).
//   what:2  the same with the system's own receive buffer at the central.
//   what:3  as what:1, and Stop given (as the Stop button gives it) 50 ms after the click:
//     `stop ms` from then to the Stop read by the central.
// Each counter is the median over the iterations; `worst gap max ms` is the worst of them all.
#include "app/App.h"
#include "operation/LocoCommands.h"
#include "support/RecordingDialogs.h"

#include "TcpCentralLink.h"
#include "LocoListWindow.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QEventLoop>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using benchtcp::PacedTcpCentral;

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct UploadTimes
{
    double queuedMs = -1, lastFrameMs = -1, worstGapMs = -1, worstGapToEndMs = -1, stopMs = -1;
};

// Upload clicked in `w` (every row selected), the event loop run until the central has every
// record; false when it did not get them all.
bool upload(WindowMetaInfos *w, const PacedTcpCentral &central, int records, bool stopMeanwhile,
            UploadTimes &times)
{
    constexpr int kStopAfterMs = 50;
    qint64 queuedAt = -1;
    double worstToQueued = -1;
    const QMetaObject::Connection said =
        QObject::connect(w->statusBar(), &QStatusBar::messageChanged, [&](const QString &text) {
            if (queuedAt < 0 && !text.isEmpty())
                queuedAt = PacedTcpCentral::nowNs();
        });
    QEventLoop loop;
    locolist::LoopGaps gaps;
    // The loop's own watch: the first firing after the last record queued takes the worst gap
    // up to it.
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (queuedAt >= 0 && worstToQueued < 0)
            worstToQueued = gaps.worstMs();
        if (central.streams() >= records && (!stopMeanwhile || central.watchedAtNs() >= 0))
            loop.quit();
    });
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    if (stopMeanwhile)
        QTimer::singleShot(kStopAfterMs, [] { LocoCommands::Stop([](const CommandLink::StopNews &) {}); });
    gaps.start();
    look.start(1);
    const qint64 start = PacedTcpCentral::nowNs();
    QTest::mouseClick(w->BevelButtonTasks[9], Qt::LeftButton);
    loop.exec();
    times.worstGapToEndMs = gaps.stopMs();
    QObject::disconnect(said);
    times.queuedMs = queuedAt < 0 ? -1 : double(queuedAt - start) / 1e6;
    times.worstGapMs = worstToQueued;
    times.lastFrameMs = double(central.lastStreamAtNs() - start) / 1e6;
    if (stopMeanwhile)
        times.stopMs = double(central.watchedAtNs() - start) / 1e6 - kStopAfterMs;
    return central.streams() == records && queuedAt >= 0 && worstToQueued >= 0
           && w->uploadStatus().startsWith(QStringLiteral("Uploaded"));
}

void BM_UploadBesideSelectAll(benchmark::State &state)
{
    const int locos = int(state.range(0));
    const int what = int(state.range(1));
    testsupport::RecordingDialogs dialogs;
    App::get().SetLanguage(0);
    std::vector<double> gap, gapToEnd, queued, lastFrame, stop;
    double worstGap = 0;
    for (auto _ : state) {
        PacedTcpCentral central(benchtcp::kStop, PacedTcpCentral::kFullSpeed, what == 2 ? 0 : 4096);
        EthernetCU *tcp = benchtcp::connectTo(central);
        WindowMetaInfos *w = tcp ? locolist::openList(dialogs, locos) : nullptr;
        if (!w || !locolist::clickFirstRow(w)) {
            state.SkipWithError("not connected, or the list did not open");
            return;
        }
        double selectGap = 0;
        const qint64 selected = locolist::selectAll(w, &selectGap);
        if (selected < 0) {
            state.SkipWithError("not every row selected");
            return;
        }
        if (what == 0) {
            state.SetIterationTime(double(selected) / 1e9);
            gap.push_back(selectGap);
        } else {
            benchwait::idle(200);
            UploadTimes times;
            if (!upload(w, central, locos, what == 3, times)) {
                const std::string why = "not every record reached the central: "
                                        + std::to_string(central.streams()) + " did; the window says \""
                                        + w->uploadStatus().left(80).toStdString() + "\"";
                state.SkipWithError(why.c_str());
                return;
            }
            state.SetIterationTime(times.lastFrameMs / 1e3);
            gap.push_back(times.worstGapMs);
            gapToEnd.push_back(times.worstGapToEndMs);
            queued.push_back(times.queuedMs);
            lastFrame.push_back(times.lastFrameMs);
            if (what == 3)
                stop.push_back(times.stopMs);
        }
        worstGap = std::max(worstGap, gap.back());
        benchtcp::disconnect(tcp);
        locolist::closeAll();
    }
    state.counters["worst gap ms"] = median(gap);
    state.counters["worst gap max ms"] = worstGap;
    if (what != 0) {
        state.counters["worst gap to end ms"] = median(gapToEnd);
        state.counters["queued ms"] = median(queued);
        state.counters["last frame ms"] = median(lastFrame);
    }
    if (what == 3)
        state.counters["stop ms"] = median(stop);
}
BENCHMARK(BM_UploadBesideSelectAll)
    ->ArgNames({"locos", "what"})
    ->ArgsProduct({{5000}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchwait::runInStartedProgram(argc, argv);
}
