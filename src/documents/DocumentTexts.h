#pragma once
#include <QString>
#include <QStringList>

// Texts of the document windows' own questions and notes (unsaved edits, uploads, saving), in
// the user's language: German for code 2, English otherwise.
namespace doctexts {

// Asked before a document with unsaved edits is closed, or the program quits.
QString unsavedQuestion(const QString &name, bool quitting);
QString saveCaption();
QString discardCaption();
QString replaceQuestion(const QString &name);
QString replaceCaption();
QString newWindowCaption();
// After an upload: which records went out, and which did not (no connected network link).
QString uploadSent(const QStringList &names);
QString uploadNotSent(const QStringList &names);
QString saveFailed(const QString &path, const QString &reason);
// Asked before Save writes over a file that changed since the window read or saved it.
QString changedOnDiskQuestion(const QString &path);

} // namespace doctexts
