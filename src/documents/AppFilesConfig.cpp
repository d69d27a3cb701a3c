// The application's side of CS2 config text: kind and record recognition, column derivation,
// heading lookups, the line writer and backups, and the older byte-stream reader.
#include "app/App.h"

#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"
#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

using cs2::sameText;

// Takes the text between the first "[" and the first "]", so "[abc]" is compared as "abc"; a line
// without such a pair is compared whole. The result keeps the line's own spelling, not that of the
// known id, and is empty when no id matches.
QString AppFiles::Identify60213BackupFile(const QString &line) const
{
    const qsizetype open = line.indexOf(u'[');
    const qsizetype close = line.indexOf(u']');
    const QString candidate =
        open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : line;
    if (candidate.isEmpty())
        return {};
    for (const QString *id : cs2::fileKindIds())
        if (sameText(candidate, *id))
            return candidate;
    return {};
}

bool AppFiles::Identify60213BackupEntry(const QString &kind, const QString &line) const
{
    return cs2::EntryMatcher(kind).matches(line);
}

// The document is changed only once the columns have been derived; on failure it keeps its old
// ones and the result is empty. Too many struct keys bring a warning but still count as success.
QString AppFiles::Analyze60214File(const QString &text, Cs2Document *document)
{
    if (!document)
        return {};
    Cs2Columns columns;
    if (!cs2::deriveColumns(text, &columns))
        return {};
    document->columns = columns;
    if (columns.tooManyStructKeys())
        App::get().ErrorMsgBox(cs2::tooManyStructKeysWarning());
    return columns.kind;
}

qint64 AppFiles::IdentifyListBoxColumnByHeadingID(const QStringList &headings, const QString &key,
                                                  qint64 startColumn) const
{
    const qint64 count = headings.size();
    // A start outside 1 to count - 1 means a search from the first column: with 5 headings, 3
    // searches columns 3 and 4, while 5 or -1 searches all five. Columns before a valid start are
    // not tried.
    const qint64 first = startColumn >= 1 && startColumn < count ? startColumn : 0;
    for (qint64 c = first; c < count; ++c)
        if (sameText(cs2::headingKey(headings.at(c)), key))
            return c;
    return -1;
}

qint64 AppFiles::IdentifySubListBoxByHeadingID(const QStringList &captions,
                                               const QString &key) const
{
    // Captions beyond the sub-list count are ignored, so a returned index is below that count.
    const qint64 count = qMin<qint64>(captions.size(), Cs2Columns::kSubListCount);
    for (qint64 i = 0; i < count; ++i)
        if (sameText(cs2::headingKey(captions.at(i)), key))
            return i;
    return -1;
}

bool AppFiles::gmWriteLine(QIODevice *stream, qint64 mode, const QString &line)
{
    if (!stream)
        return false;
    QByteArray bytes = line.toUtf8();
    if (mode == 0)
        bytes += '\n';
    else if (mode == 2)
        bytes += '\r';
    else
        bytes += "\r\n";
    // The count is in UTF-8 bytes with the line end included; a partial write is a failure, as is
    // an error's -1.
    return stream->write(bytes) == bytes.size();
}

bool AppFiles::CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(const QString &path,
                                                                      QString *reason)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return refuse(App::get().LanguageStringNotAReadableFile(path));
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return refuse(source.errorString());
    // The backup is replaced atomically too: a failed copy leaves the previous backup whole.
    platform::SafeSave backup(path + App::get().gFileTypeBackup);
    // The backup holds what the file holds: nobody may read it who may not read the file.
    if (!backup.open() || !backup.takePermissionsOf(path))
        return refuse(backup.reason());
    QByteArray chunk;
    while (!(chunk = source.read(1 << 16)).isEmpty())
        if (!backup.write(chunk))
            return refuse(backup.reason());
    // An empty chunk ends the loop at the file's end and on a read error alike, so the error is
    // checked before the commit; otherwise a truncated copy could replace the previous backup.
    if (source.error() != QFileDevice::NoError)
        return refuse(source.errorString());
    if (!backup.commit())
        return refuse(backup.reason());
    return true;
}

// In modes 0 and 3 LF ends the line and CR is dropped, so "a\r\nb" gives "a", then "b"; mode 2
// swaps the roles. An empty result can be an empty line or the stream's end.
QByteArray AppFiles::gmReadLine(QIODevice *stream, qint64 mode)
{
    QByteArray line;
    if (!stream)
        return line;
    const bool lfEnds = mode == 0 || mode == 3;
    const bool crEnds = mode == 2;
    char c = 0;
    // The size is tested before a byte is taken, so at the limit nothing is lost: the next call
    // goes on from there.
    while (line.size() < cs2::kMaxConfigBytes && stream->getChar(&c)) {
        if (c == '\n') {
            if (lfEnds)
                break;
            continue;
        }
        if (c == '\r') {
            if (crEnds)
                break;
            continue;
        }
        line += c;
    }
    return line;
}
