// Reading and writing a generated loco list of 5000 locos with 32 functions each; reports the
// throughput both ways in bytes per second.
#include "app/App.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray generatedLocoList()
{
    QString text = QStringLiteral("[lokomotive]\nversion\n .minor=3\nsession\n .id=1\n");
    for (int loco = 0; loco < 5000; ++loco) {
        text += QStringLiteral("lokomotive\n .name=Lok %1\n .uid=0x%2\n .mfxuid=0x7f%3\n"
                               " .adresse=0x%4\n .typ=mfx\n .sid=0x%4\n .icon=BR %1\n .symbol=2\n"
                               " .av=6\n .bv=3\n .volume=25\n .progmask=0x11\n .velocity=0\n"
                               " .richtung=0\n .tachomax=200\n .vmax=60\n .vmin=3\n .xprot=2\n"
                               " .mfxtyp=0\n")
                    .arg(loco)
                    .arg(0x4000 + loco, 0, 16)
                    .arg(loco, 6, 16, QLatin1Char('0'))
                    .arg(loco + 1, 0, 16);
        for (int f = 0; f < 32; ++f)
            text += QStringLiteral(" .funktionen\n ..nr=%1\n ..typ=%2\n ..dauer=0\n ..wert=%3\n")
                        .arg(f)
                        .arg(f + 1)
                        .arg(f % 2);
    }
    return text.toUtf8();
}

const QByteArray &locoList()
{
    static const QByteArray bytes = generatedLocoList();
    return bytes;
}

void BM_ReadLocoList(benchmark::State &state)
{
    const QByteArray &bytes = locoList();
    for (auto _ : state) {
        Cs2Document doc;
        const QString text = cs2::decodeConfigBytes(bytes);
        const QString kind = App::get().Analyze60214File(text, &doc);
        if (!doc.Load60213File(text, kind) || doc.records.size() != 5000)
            state.SkipWithError("loco list not read");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_WriteLocoList(benchmark::State &state)
{
    const QByteArray &bytes = locoList();
    Cs2Document doc;
    const QString text = cs2::decodeConfigBytes(bytes);
    doc.Load60213File(text, App::get().Analyze60214File(text, &doc));
    for (auto _ : state) {
        const QByteArray written = doc.toBytes();
        if (written.size() != bytes.size())
            state.SkipWithError("loco list not written back whole");
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_ReadLocoList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLocoList)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
