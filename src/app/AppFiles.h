#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// Opening config files and folders, and routing arrived content (HTTP replies, config data streams) to the windows that show it.
// App inherits this class, so its members are called as App::get().Member(...).
class AppFiles
{
public:
    // Opens a file as a document. An empty path asks the user with the open dialog. A file that
    // does not exist, cannot be read or is a folder is left alone without a message. Once the
    // file has been read and shown it goes on top of the recent files.
    void OpenFile(const QString &path);

    // Shows the contents of an opened file in a window; filled in by the window side. Returns
    // false when nothing could be shown. Without it, a read file only enters the recent files.
    std::function<bool(const QString &path, const QByteArray &contents)> showOpenedDocument;
};
