#include "app/App.h"
#include "app/FileTypes.h"

#include "platform/Dialogs.h"

#include <QFile>

namespace {
constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;
}

void AppFiles::OpenFile(const QString &path)
{
    App &app = App::get();
    QString chosen = path;
    if (chosen.isEmpty()) {
        chosen = platform::dialogs().openFile(
            QString(), QString(),
            FileTypes::DialogFilter(QStringLiteral("special/CS2;special/TXT;any file")));
        if (chosen.isEmpty())
            return;
    }
    const QFileInfo item = app.gmGetFolderItem(chosen);
    if (item.filePath().isEmpty() || !item.exists() || item.isDir() || !item.isReadable())
        return;
    QFile file(item.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > kMaxDocumentBytes) {
        app.ErrorMsgBox(QStringLiteral("The file is too large to be opened (more than 16 MiB):\n")
                        + app.gmAbsolutePath(item));
        return;
    }
    const QByteArray contents = file.read(kMaxDocumentBytes);
    const QString absolute = app.gmAbsolutePath(item);
    if (showOpenedDocument && !showOpenedDocument(absolute, contents))
        return;
    app.RecentFileMenuAdd(absolute, true);
}

void AppFiles::ResponseToDataAvailable(qint64 status, const QString &content, qint64 kind,
                                       const QString &name)
{
    if (status != 200)
        return;
    // The track-diagram folder index rebuilds the list of pages.
    if (kind == 51) {
        if (content.contains(QStringLiteral("<title>Index of /config/gleisbilder/</title>"),
                             Qt::CaseInsensitive))
            App::get().ParseCS2GleisBilderDirectory(content);
        return;
    }
    if (showArrivedContent)
        showArrivedContent(content, kind, name);
}
