#include "app/App.h"

#include "platform/Ticks.h"

namespace {
App *gInstance = nullptr;
}

App &App::get()
{
    if (!gInstance)
        gInstance = new App();
    return *gInstance;
}

App &App::resetForTests()
{
    delete gInstance;
    gInstance = nullptr;
    return get();
}

App::App()
{
    AppConstructor();
}

App::~App()
{
    if (gInstance == this)
        gInstance = nullptr;
}

void App::AppConstructor()
{
    gAppName = QStringLiteral("BRWD");
    gMyVersion = QStringLiteral("v0.22a7");
    gNewsRead = false;
    gPrefsFileName = QStringLiteral("BRWDPrefs.plist");
    gLanguage = 2;
}

void App::gmWaitTicks(qint64 ticks) { platform::waitTicks(ticks); }

void App::gmWaitMilliseconds(qint64 ms) { platform::waitMilliseconds(ms); }
