#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class Cs2Document;
class QIODevice;

// Opening config files and folders, and routing arrived content (HTTP replies, config data streams) to the windows that show it.
// App inherits this class, so its members are called as App::get().Member(...).
class AppFiles
{
public:
    // Opens a file as a document. An empty path asks the user with the open dialog. A file that
    // does not exist, cannot be read or is a folder is left alone without a message. Once the
    // file has been read and shown it goes on top of the recent files.
    void OpenFile(const QString &path);
    // Asks the user for a folder of config files; empty when the dialog is cancelled.
    QString GetDataFolder();
    // Opens every readable file of the folder (not its subfolders) whose name ends in ".CS2" or
    // ".CV", in any letter case, in name order. A folder that is missing or unreadable opens
    // nothing.
    void OpenAllFilesOfFolder(const QString &folder);

    // Shows the contents of an opened file in a window; filled in by the window side. Returns
    // false when nothing could be shown. Without it, a read file only enters the recent files.
    std::function<bool(const QString &path, const QByteArray &contents)> showOpenedDocument;

    // --- CS2 config text: recognition, columns, line writer, backups ---
    // The kind id named by a first line ("[lokomotive]" gives "lokomotive", letters as written),
    // or the empty text when it names none of the eighteen kinds.
    QString Identify60213BackupFile(const QString &line) const;
    // True when the line, without leading blanks, begins with a record entry word of the kind.
    bool Identify60213BackupEntry(const QString &kind, const QString &line) const;
    // Derives the document's columns from the text; returns the kind, empty when the first line
    // names none (the document is then left alone). Warns when the text has more struct keys
    // than the document window has sub lists.
    QString Analyze60214File(const QString &text, Cs2Document *document);
    // The first column from `startColumn` (from 0 when outside 1..count-1) whose heading key (the
    // heading before " (") is the key, letter case ignored; -1 when none.
    qint64 IdentifyListBoxColumnByHeadingID(const QStringList &headings, const QString &key,
                                            qint64 startColumn) const;
    // The first of the sub list captions (at most seven) whose key is the struct key; -1 when none.
    qint64 IdentifySubListBoxByHeadingID(const QStringList &captions, const QString &key) const;
    // Writes the line as UTF-8 followed by LF (mode 0), CR (mode 2) or CR LF (any other mode).
    bool gmWriteLine(QIODevice *stream, qint64 mode, const QString &line);
    // Copies the file at `path` to `path` + gFileTypeBackup before it is saved over; the file
    // itself is left in place for the atomic save. False when no backup was made.
    bool CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(const QString &path);

    // --- older reader over a byte stream ---
    // One line of bytes: mode 0 and 3 end at LF and drop CR, mode 2 ends at CR and drops LF, any
    // other mode reads to the end dropping both. Bounded to 16 MiB.
    QByteArray gmReadLine(QIODevice *stream, qint64 mode);
    // Derives the columns from the first record of a text read from a byte stream at its start.
    QString Analyze60213File_obsolete(QIODevice *stream, Cs2Document *document);

    // Arrived content (HTTP downloads, received config data streams): anything but status 200
    // is ignored; the rest goes to the window side (showArrivedContent), which recognises it and
    // shows it. `kind` 6 is CS2 config text; `name` names the file or stream.
    void ResponseToDataAvailable(qint64 status, const QString &content, qint64 kind,
                                 const QString &name);
    std::function<void(const QString &content, qint64 kind, const QString &name)> showArrivedContent;
};
