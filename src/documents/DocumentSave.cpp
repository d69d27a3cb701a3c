#include "documents/DocumentSave.h"

#include "app/App.h"
#include "documents/DocumentTexts.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFileInfo>

namespace docsave {

bool saveFile(const QString &path, QByteArrayView bytes, bool backup, QString *reason)
{
    App &app = App::get();
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Written in full before anything is touched: a full disk leaves both the file and its
    // previous backup as they were.
    platform::SafeSave file(path);
    if (!file.open())
        return refuse(whyNotWritable(path, file.reason()));
    if (!file.write(bytes))
        return refuse(file.reason());
    QString why;
    if (backup && QFileInfo(path).isFile()
        && !app.CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(path, &why))
        return refuse(doctexts::backupFailed(path + app.gFileTypeBackup, why));
    if (!file.commit())
        return refuse(file.reason());
    return true;
}

QString whyNotWritable(const QString &path, const QString &systemReason)
{
    const QFileInfo item(path);
    if (item.isDir())
        return doctexts::isAFolderReason();
    const QFileInfo folder(item.absolutePath());
    if (!folder.isDir()) {
        // The nearest item on the way that is there tells which: a file, or a missing folder.
        QFileInfo up = folder;
        while (!up.exists() && !up.isRoot())
            up = QFileInfo(up.absolutePath());
        if (up.exists() && !up.isDir())
            return doctexts::notAFolderReason(QDir::toNativeSeparators(up.absoluteFilePath()));
        return doctexts::folderMissingReason(QDir::toNativeSeparators(folder.absoluteFilePath()));
    }
    // A read-only mount refuses everyone: no right is missing there.
    if (item.exists() && !item.isWritable())
        return platform::onReadOnlyFileSystem(path) ? doctexts::readOnlyFileSystemReason()
                                                    : doctexts::mayNotChangeFileReason();
    // The new content is written beside the file first, so the folder must take a file too.
    if (!folder.isWritable())
        return platform::onReadOnlyFileSystem(folder.absoluteFilePath())
                   ? doctexts::readOnlyFileSystemReason()
                   : doctexts::mayNotWriteInFolderReason(
                         QDir::toNativeSeparators(folder.absoluteFilePath()));
    return systemReason;
}

bool saveAsksWhere(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return true;
    const QFileInfo item(path);
    return item.isDir() || (item.exists() && !item.isWritable());
}

QString saveAsSuggestion(const QString &knownFile, const QString &name)
{
    if (knownFile.isEmpty())
        return name;
    return QDir::toNativeSeparators(QFileInfo(knownFile).absoluteFilePath());
}

} // namespace docsave
