#pragma once
#include <QByteArrayView>
#include <QString>

// How a user's document reaches its file: the one save of the document and JSON tree windows.
namespace docsave {

// Writes `bytes` to `path` in one step: the new content in full beside the file first; with
// `backup`, a file already there is then copied to its backup name; then the new content
// replaces the file. On failure the file and its backup are as they were, and `reason` (when
// given) says why: in the user's language where the place itself tells (see whyNotWritable),
// else in the system's words.
bool saveFile(const QString &path, QByteArrayView bytes, bool backup, QString *reason);

// Why nothing can be written at `path`, when the place tells: a folder stands there, its folder
// is missing or is a file, the file system there is read-only, or the user may not write there.
// Otherwise `systemReason`.
QString whyNotWritable(const QString &path, const QString &systemReason);

// Whether Save asks where to save instead of writing to `path`, the file the document was read
// from or last saved to: there is none, a folder stands there now, or the file cannot be
// changed. A file that is gone is written anew.
bool saveAsksWhere(const QString &path);

// What Save As suggests: `knownFile`, the file the document was read from or last saved to (its
// folder and its name, also after a Save that could not write there), so the dialog opens on
// it; `name` alone when the document has no file.
QString saveAsSuggestion(const QString &knownFile, const QString &name);

} // namespace docsave
