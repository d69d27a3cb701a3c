// The cost of building the function icon tables (done on their first use, not at start) and of
// an icon lookup by name.
#include "app/App.h"
#include "platform/Pictures.h"

#include "FixturePaths.h"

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
    // The pictures the program finds beside it when it runs from the build folder.
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
