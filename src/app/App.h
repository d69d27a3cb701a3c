#pragma once
#include <QObject>
#include <QString>

#include "app/AppConnection.h"
#include "app/AppFiles.h"
#include "app/AppIcons.h"
#include "app/AppListUtils.h"
#include "app/AppMenus.h"
#include "app/AppSettings.h"
#include "app/AppTexts.h"

// The one application object: every global setting, the link objects, and the shared
// operations of the program. It lives for the whole run and is reached through App::get().
class App : public QObject,
            public AppSettings,
            public AppTexts,
            public AppListUtils,
            public AppIcons,
            public AppConnection,
            public AppFiles,
            public AppMenus
{
    Q_OBJECT
public:
    // The single instance, created with every default on first use.
    static App &get();
    // Replaces the instance with a freshly constructed one (every default again); for tests.
    static App &resetForTests();

    ~App() override;

    // Sets every default and builds the shared tables.
    void AppConstructor();

    // Waits that keep the event loop running (60 ticks a second; n ms = n*10\166 ticks).
    // After a wait the caller re-checks its window: it may have closed meanwhile.
    void gmWaitTicks(qint64 ticks);
    void gmWaitMilliseconds(qint64 ms);

    // Version data.
    int versionMajor = 0;
    int versionMinor = 2;
    int versionRevision = 2;
    int versionNonRelease = 7;
    int versionStage = 1; // alpha
    QString versionCopyright;
    QString versionShort = QStringLiteral("v0.22a7");
    QString versionStageText = QStringLiteral("alpha");

private:
    App();
};
