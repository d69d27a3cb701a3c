#include "app/App.h"

#include "platform/SharedLibraries.h"
#include "platform/Ticks.h"

#include <zlib.h>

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
    AppConstructor();
}

App::~App()
{
    if (gInstance == this)
        gInstance = nullptr;
}

void App::AppConstructor()
{
    // Identity; every other default is set where the setting is declared.
    gAppName = QStringLiteral("BRWD");
    gMyVersion = QStringLiteral("v0.22a7");
    gNewsRead = false;
    gPrefsFileName = QStringLiteral("BRWDPrefs.plist");

    gComPortCount = AnzahlComPorts();
    gLanguage = 2;

    // zlib is linked; record the library actually loaded and its version.
    const QString zlibPath = platform::libraryPathOf(reinterpret_cast<const void *>(&zlibVersion));
    gZLIBexpectedPath = zlibPath.isEmpty() ? QStringLiteral("libz.so.1") : zlibPath;
    const char *version = zlibVersion();
    gZLIBversionFound = version && *version ? QString::fromLatin1(version)
                                             : QStringLiteral("not found");
}

void App::Event_Close()
{
    gAppIsQuitting = true;
    WritePreferencesFileAsPList();
}

void App::Event_OpenDocument(const QString &path)
{
    const QFileInfo item = gmGetFolderItem(path);
    const QString name = item.fileName();
    if (name.size() < 4 || name.right(4).toUpper() != QLatin1StringView(".CS2"))
        return;
    OpenFile(gmAbsolutePath(item));
}

void App::gmWaitTicks(qint64 ticks) { platform::waitTicks(ticks); }

void App::gmWaitMilliseconds(qint64 ms) { platform::waitMilliseconds(ms); }
