#include "app/App.h"
#include "app/ShellHooks.h"

void App::RecentFileMenuAdd(const QString &path, bool onTop)
{
    recentFiles.add(path, onTop, gMenuSizeRecentFiles);
}

void App::RecentFileMenuClearAll() { recentFiles.clearAll(LanguageStringLeer()); }

void App::RecentFileLoad(qint64 count)
{
    // Each successful open puts its file on top, so entry i is still the one that was at i.
    for (qint64 i = 0; i < count; ++i) {
        if (!recentFiles.exists(i))
            break;
        const QString path = recentFiles.tag(i);
        if (!path.isEmpty())
            ShellHooks::get().OpenFile(path);
    }
}

bool App::_FileOpenRecentFileItem_Action(qint64 index)
{
    const QString path = recentFiles.tag(index);
    if (!path.isEmpty())
        ShellHooks::get().OpenFile(path);
    return true;
}

bool App::_FileOpenRecentFileClear_Action()
{
    RecentFileMenuClearAll();
    return true;
}
