#pragma once
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

#include "app/AppConnection.h"
#include "app/AppFiles.h"
#include "app/AppIcons.h"
#include "app/AppListUtils.h"
#include "app/AppMenus.h"
#include "app/AppSettings.h"
#include "app/AppTexts.h"
#include "app/RecentFileList.h"

// The end of the program, in one place: running; asking about unsaved edits (every window stays
// live, arrivals wait); ending (every answer given: the windows close, the settings are written).
enum class QuitStage { Running, Asking, Ending };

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
    // Sets the mouse-cursor roles; a failure is reported and construction goes on.
    void InitMyCursors();

    // Start-up sequence, run once when the event loop is about to start: reads the preferences,
    // applies the language, shows the start window and the interface setup window, reopens
    // recent files, creates the links, connects when so stored, and shows the news once.
    void Event_Open();
    // Shutdown: marks the program as quitting, then writes the preferences file.
    void Event_Close();
    // Where the quit stands; every way to quit goes through QuitProgram (shell/AppQuit.h). The
    // floors below the application see only whether it is ending.
    QuitStage gQuitStage = QuitStage::Running;
    bool gAppIsQuitting() const override { return gQuitStage == QuitStage::Ending; }
    // How many quits have begun to ask. Work that a question or warning holds notes it when it is
    // held: a quit asked for meanwhile ends that work (AskedAbout::endedByQuit).
    quint64 gQuitsAsked = 0;
    // A file handed over by the desktop: opened like File > Open when its name ends in ".cs2"
    // (any case); any other file is ignored.
    void Event_OpenDocument(const QString &path);

    // Waits that keep the event loop running (60 ticks a second; n ms = n*10\166 ticks).
    // After a wait the caller re-checks its window: it may have closed meanwhile.
    void gmWaitTicks(qint64 ticks);
    void gmWaitMilliseconds(qint64 ms);

    // Preferences file and folders.
    // The user's config folder (XDG_CONFIG_HOME moves it); empty when there is none.
    QString gmGetPreferencesFolder() const;
    // Folder of the executable, ending in "/"; empty when unknown.
    QString gmGetProgramHomeFolder() const;
    QString gmPreferencesFileNativePath() const;
    // The file-system item for a native path, whether or not it exists; an empty QFileInfo
    // (no file path) stands for none.
    QFileInfo gmGetFolderItem(const QString &path) const;
    // The item's absolute native path; empty for none.
    QString gmAbsolutePath(const QFileInfo &item) const;
    void ReadPreferencesFileAsPList();
    // Writes every stored setting, replacing the file; false (after an error box) on failure.
    bool WritePreferencesFileAsPList();

    // Recent files ("Open recent file" menu).
    void RecentFileMenuAdd(const QString &path, bool onTop);
    void RecentFileMenuClearAll();
    void RecentFileLoad(qint64 count);
    bool _FileOpenRecentFileItem_Action(qint64 index);
    bool _FileOpenRecentFileClear_Action();
    RecentFileList recentFiles;

    // Message and exception boxes.
    // Beeps, then shows the text in a modal message box.
    void ErrorMsgBox(const QString &text);
    // A warning that must be read before the program goes on: beeps and shows the text modal
    // to `window` alone; `then` runs once the box is closed (not when the window is gone).
    void WarningMsgBoxThen(const QString &text, QObject *window, std::function<void()> then);
    // The traffic-log line of a report that was not shown because `open` reports are on the
    // screen, in the user's language.
    QString ReportNotShownLine(const QString &text, qint64 open) const;
    // Reports a caught error in the user's language, prefixed by `where` when given.
    void HandleException(std::exception_ptr error, const QString &where);
    // The text HandleException shows.
    QString ExceptionReport(std::exception_ptr error, const QString &where) const;

    // Version data, from the build's one version (AppConstructor); the major and minor version
    // and the revision are CanSettings' (the node answers carry them).
    int versionNonRelease = 0;
    int versionStage = 0;
    QString versionCopyright;
    QString versionShort;
    QString versionStageText;

signals:
    // A quit has begun to ask (gQuitsAsked counts it): the work questions and warnings hold is
    // ended by it, and a question about nothing but such work closes now rather than wait for an
    // answer that can no longer start it.
    void quitAsked();
    // The user picked another language, and the menus and the open windows follow it: what is
    // still said elsewhere of news in the user's language says it in the new one.
    void languageChanged();

private:
    App();
};
