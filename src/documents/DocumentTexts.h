#pragma once
#include <QString>
#include <QStringList>

// Texts of the document windows' own questions, notes and refusals (unsaved edits, uploads,
// saving, cells that cannot take a value), in the user's language (App::gLanguage: the eleven
// menu languages; every other code gets English). Accented letters come from the special
// characters, as in the shared texts.
namespace doctexts {

// Asked before a document with unsaved edits is closed, or the program quits.
QString unsavedQuestion(const QString &name, bool quitting);
// The buttons of that question: saving is the File menu's Save caption.
QString saveCaption();
QString discardCaption();
// Asked when new content arrives for a document whose window has unsaved edits.
QString replaceQuestion(const QString &name);
QString replaceCaption();
QString newWindowCaption();
// Added to the title of a window that content nobody here asked for opened, with the address
// of the host that sent it (empty: not known).
QString notAskedForNote(const QString &from);
// After an upload: which records went out, and which did not (no connected network link).
QString uploadSent(const QStringList &names);
QString uploadNotSent(const QStringList &names);
// An upload whose rest was ended by a quit the user asked for while it ran or a report held
// it, with the records it had still to send (none: nothing named).
QString uploadEndedByQuit(const QStringList &names);
// Upload given while the window's upload before is still under way: nothing is started.
QString uploadStillRunning();
// A save that failed: the file, and on a line of its own why (when known).
QString saveFailed(const QString &path, const QString &reason);
// Why: the backup copy made before saving could not be made.
QString backupFailed(const QString &backupPath, const QString &why);
// Why nothing could be written at the chosen place, when the place itself tells: it is a
// folder; the folder it lies in is not there (`folder`); an item on its way is a file (`item`);
// the user may not change the file, or may not write in its folder; the file system there is
// read-only.
QString isAFolderReason();
QString folderMissingReason(const QString &folder);
QString notAFolderReason(const QString &item);
QString mayNotChangeFileReason();
QString mayNotWriteInFolderReason(const QString &folder);
QString readOnlyFileSystemReason();
// Asked before Save writes over a file that changed since the window read or saved it.
QString changedOnDiskQuestion(const QString &path);

// A cell that refuses what was typed: "\"typed\": " and why.
QString elementIdRefusal(const QString &typed);
QString coordinateRefusal(const QString &typed);
// A CV group row starts with one of its two row words (`prgWord`, `regWord`).
QString cvGroupRowWordRefusal(const QString &typed, const QString &prgWord, const QString &regWord);
QString cvGroupRowWordFirst(const QString &prgWord, const QString &regWord);

} // namespace doctexts
