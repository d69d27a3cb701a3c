/*
 * Hands a folder chosen in the dialog to a callback, and opens the matching files of a given
 * folder through OpenFile.
 */
#include "app/App.h"

#include "platform/Dialogs.h"

#include <QDir>

void AppFiles::GetDataFolder(std::function<void(const QString &)> then)
{
    platform::dialogs().openFolder(App::get().LanguageStringTitleSelectACS2Folder(), QString(),
                                   nullptr, std::move(then));
}

void AppFiles::OpenAllFilesOfFolder(const QString &folder)
{
    App &app = App::get();
    const QFileInfo item(folder);
    if (folder.isEmpty() || !item.exists() || !item.isDir() || !item.isReadable())
        return;
    // Only files directly in the folder are listed, in name order, and the list is complete before
    // the first one opens.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        if (name.endsWith(app.gMetaFileTypeExtensionCS2, Qt::CaseInsensitive)
            || name.endsWith(app.gMetaFileTypeExtensionCV, Qt::CaseInsensitive))
            OpenFile(file.absoluteFilePath());
    }
}
