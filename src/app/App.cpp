#include "app/App.h"

#include "app/AdditionalColorCursors.h"
#include "app/BuildVersion.h"
#include "app/ShellHooks.h"
#include "platform/Sonderzeichen.h"
#include "platform/zlibModule.h"

#include "platform/Dialogs.h"
#include "platform/Ticks.h"

namespace {
App *gInstance = nullptr;
} // namespace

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
    gInstance = this;
    // A warning closed by the program's end was not read: the dialogs, a floor below, learn of
    // the end from the one application object there is.
    platform::setProgramEnding([] { return gInstance && gInstance->gAppIsQuitting(); });
    AppConstructor();
}

App::~App()
{
    // The links go first, while everything they report to is still whole.
    ReleaseLinks();
    if (gInstance == this)
        gInstance = nullptr;
}

void App::AppConstructor()
{
    // Identity; every other default is set where the setting is declared.
    gAppName = QStringLiteral("BRWD");
    gMyVersion = buildversion::text();
    // The version data, from the build's one version.
    versionMajor = buildversion::versionMajor();
    versionMinor = buildversion::versionMinor();
    versionRevision = buildversion::versionRevision();
    versionNonRelease = buildversion::versionNonRelease();
    versionStage = buildversion::versionStage();
    versionShort = buildversion::text();
    versionStageText = buildversion::versionStageText();
    gNewsRead = false;
    gPrefsFileName = QStringLiteral("BRWDPrefs.plist");

    // gComPortCount is set when the serial link object is created: the ports are not
    // enumerated for a run that never needs them.
    gLanguage = 2;

    // zlib is linked: show the library actually loaded and its version.
    const QString zlibPath = zlibModule::LibraryPath();
    if (!zlibPath.isEmpty())
        gZLIBexpectedPath = zlibPath;
    const QString version = zlibModule::Version();
    gZLIBversionFound = version.isEmpty() ? QStringLiteral("not found") : version;

    InitMyCursors();
    // The function-icon catalogue, the function icon tables and the accessory icons are built
    // on their first read (AppIcons).
    InitMyCS3IconPaths();
    InstallWindowRoutes();

    try {
        Sonderzeichen::InitSonderzeichen();
    } catch (...) {
        HandleException(std::current_exception(), QStringLiteral("InitSonderzeichen"));
    }
}

void App::InitMyCursors()
{
    try {
        AdditionalColorCursors::InitAdditionalCursors();
    } catch (...) {
        HandleException(std::current_exception(), QStringLiteral("App.InitMyCursors"));
    }
}

void App::Event_Close()
{
    gQuitStage = QuitStage::Ending;
    WritePreferencesFileAsPList();
}

void App::Event_OpenDocument(const QString &path)
{
    const QFileInfo item = gmGetFolderItem(path);
    const QString name = item.fileName();
    if (name.size() < 4 || name.right(4).toUpper() != QLatin1StringView(".CS2"))
        return;
    ShellHooks::get().OpenFile(gmAbsolutePath(item));
}

void App::gmWaitTicks(qint64 ticks) { platform::waitTicks(ticks); }

void App::gmWaitMilliseconds(qint64 ms) { platform::waitMilliseconds(ms); }
