#include "documents/DocumentTexts.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"

namespace doctexts {

namespace {

bool german()
{
    return App::get().gLanguage == 2;
}

QString names(const QStringList &list)
{
    return list.join(QStringLiteral(", "));
}

} // namespace

using namespace Sonderzeichen;

QString unsavedQuestion(const QString &name, bool quitting)
{
    if (german())
        return "\"" + name + "\" hat ungesicherte " + cGAe + "nderungen.\nVor dem "
               + (quitting ? QStringLiteral("Beenden") : "Schlie" + csz + "en") + " sichern?";
    return "\"" + name + "\" has unsaved changes.\nSave them before "
           + (quitting ? QStringLiteral("quitting") : QStringLiteral("closing")) + "?";
}

QString saveCaption()
{
    return german() ? QStringLiteral("Sichern") : QStringLiteral("Save");
}

QString discardCaption()
{
    return german() ? QStringLiteral("Verwerfen") : QStringLiteral("Discard");
}

QString replaceQuestion(const QString &name)
{
    return german() ? "Neue Daten f" + ckue + "r \"" + name + "\" sind angekommen, aber das Fenster hat ungesicherte "
                          + cGAe + "nderungen.\nDie " + cGAe
                          + "nderungen ersetzen oder die Daten in einem neuen Fenster zeigen?"
                    : "New data for \"" + name
                          + "\" has arrived, but its window has unsaved changes.\nReplace the "
                            "changes, or show the data in a new window?";
}

QString replaceCaption()
{
    return german() ? QStringLiteral("Ersetzen") : QStringLiteral("Replace");
}

QString newWindowCaption()
{
    return german() ? QStringLiteral("Neues Fenster") : QStringLiteral("New window");
}

QString uploadSent(const QStringList &list)
{
    return (german() ? QStringLiteral("Hochgeladen: ") : QStringLiteral("Uploaded: ")) + names(list);
}

QString uploadNotSent(const QStringList &list)
{
    return (german() ? QStringLiteral("Nicht gesendet (keine Netzwerkverbindung): ")
                     : QStringLiteral("Not sent (no network connection): "))
           + names(list);
}

QString saveFailed(const QString &path, const QString &reason)
{
    return (german() ? QStringLiteral("Die Datei konnte nicht gesichert werden: ")
                     : QStringLiteral("The file could not be saved: "))
           + path + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason);
}

QString changedOnDiskQuestion(const QString &path)
{
    return german() ? "\"" + path + "\" wurde ge" + ckae + "ndert, seit dieses Fenster die Datei gelesen "
                          "oder gesichert hat (von einem anderen Fenster oder Programm).\nTrotzdem "
                          + ckue + "berschreiben?"
                    : "\"" + path + "\" was changed since this window read or saved it (by another "
                                   "window or program).\nOverwrite it all the same?";
}

} // namespace doctexts
