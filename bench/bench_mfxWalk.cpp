// The structure walk of the largest fixture decoder with answers that come back at once: the
// time the engine and walker add per request, without the bus.
#include "FixturePaths.h"
#include "app/App.h"
#include "mfx/MfxEngine.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace {

// The decoder image: "CV firstIndex value value ..." lines, "#" comments.
QHash<int, int> loadImage(const QString &path)
{
    QHash<int, int> memory;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return memory;
    // A file that does not open leaves the map empty, which the caller takes as a reason to skip
    // the run.
    for (QByteArray line : file.readAll().split('\n')) {
        if (const qsizetype hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        const QList<QByteArray> words = line.simplified().split(' ');
        // Blank and pure comment lines drop out here, as does a line without any value.
        if (words.size() < 3)
            continue;
        QList<int> n;
        for (const QByteArray &w : words)
            n << (w.startsWith("0x") ? w.mid(2).toInt(nullptr, 16) : w.toInt());
        // The index sits above the low ten bits, which hold the CV, so a CV must stay below 1024.
        // The line "5 2 7 8" stores 7 under 2 << 10 | 5 = 2053 and 8 under 3077. A later line for
        // the same key replaces the earlier value.
        for (int k = 2; k < n.size(); ++k)
            memory.insert((n[1] + k - 2) << 10 | n[0], n[k]);
    }
    return memory;
}

void BM_WalkLargestDecoder(benchmark::State &state)
{
    const QHash<int, int> memory = loadImage(QStringLiteral(BRWD_FIXTURES_DIR "/mfx/loco-sound-telemetry.txt"));
    if (memory.isEmpty()) {
        state.SkipWithError("no decoder image");
        return;
    }
    App::get().gDevice = 13;
    MfxEngine engine;
    engine.SetLocalID(0x4006);
    qint64 requests = 0;
    // Answers each request inside the send call itself, before it returns, so no bus time enters
    // the figure. Cells that the image lacks are answered with 0.
    engine.setSender([&](const MfxStep &step, qint64) {
        ++requests;
        const qint64 count = step.kind == MfxStep::Description ? 6 : step.kind == MfxStep::Read ? step.count : 0;
        for (qint64 k = 0; k < count; ++k)
            engine.ResponseToCVDataAvailable(step.cv, step.index + k,
                                             memory.value(int((step.index + k) << 10 | step.cv), 0));
        if (step.kind == MfxStep::Write || step.kind == MfxStep::Reset)
            engine.ResponseToWriteMfxCV(0x4006, step.cv, step.index, true);
        return true;
    });
    bool finished = false;
    QObject::connect(&engine, &MfxEngine::walkFinished, [&](bool) { finished = true; });
    for (auto _ : state) {
        // Cleared before the start, so that a finish signalled during StartWalk is not lost; the
        // loop below ends on that signal alone.
        finished = false;
        engine.StartWalk({});
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    state.counters["requests_per_walk"] = double(requests) / double(state.iterations());
    // Rate and invert together give elapsed time divided by requests: 2000 requests in 0.5 s show
    // as 0.25 ms.
    state.counters["time_per_request"] =
        benchmark::Counter(double(requests), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkLargestDecoder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
