// Start-up cost of the icon tables (built once per run) and the cost of an icon lookup by name.
#include "app/App.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

static void BM_BuildFunctionIconTables(benchmark::State &state)
{
    App &app = App::get();
    for (auto _ : state) {
        app.InitMyFunctionIcons();
        app.InitMyFuncIcons();
        benchmark::DoNotOptimize(app.gFuncIconActive[296]);
    }
}
BENCHMARK(BM_BuildFunctionIconTables)->Unit(benchmark::kMillisecond);

static void BM_Name2IconLastName(benchmark::State &state)
{
    App &app = App::get();
    for (auto _ : state)
        benchmark::DoNotOptimize(app.Name2Icon(QStringLiteral("#enterf")));
}
BENCHMARK(BM_Name2IconLastName);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
