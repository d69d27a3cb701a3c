#pragma once
// The benchmarks of a whole program: run in a program started as the user starts it (a first
// start: the setup and news windows open too), then left alone for a second, as a user's program
// is before the work measured.
#include "app/App.h"
#include "platform/Pictures.h"
#include "shell/IconPopupMenu.h"

#include "EventLoopWait.h"
#include "FixturePaths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace benchwait {

[[noreturn]] inline void runInStartedProgram(int argc, char **argv)
{
    // Offscreen unless a platform is asked for (QT_QPA_PLATFORM=xcb measures on a display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config; // the benchmark's preferences stay away from the user's
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bramwinde"));
    platform::setResourcesFolder(QStringLiteral(BRWD_RESOURCES_DIR));
    ProgramWidgetServices services;
    App::get().Event_Open();
    idle(1000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0); // tearing the started program down is not measured
}

} // namespace benchwait
