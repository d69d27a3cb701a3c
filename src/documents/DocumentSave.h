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
// is missing or is a file, or the user may not write there. Otherwise `systemReason`.
QString whyNotWritable(const QString &path, const QString &systemReason);

} // namespace docsave
