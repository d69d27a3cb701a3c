#include "documents/DocumentTexts.h"

#include "app/App.h"
#include "app/Sonderzeichen.h"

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

QString quitQuestion(const QStringList &list)
{
    return german() ? "Ungesicherte " + cGAe + "nderungen in: " + names(list)
                          + ".\nTrotzdem beenden und die " + cGAe + "nderungen verwerfen?"
                    : "Unsaved changes in: " + names(list)
                          + ".\nQuit anyway and lose these changes?";
}

QString quitCaption()
{
    return german() ? QStringLiteral("Beenden") : QStringLiteral("Quit");
}

QString closeQuestion(const QString &name)
{
    return german() ? "\"" + name + "\" hat ungesicherte " + cGAe
                          + "nderungen.\nTrotzdem schlie" + csz + "en?"
                    : "\"" + name + "\" has unsaved changes.\nClose it anyway?";
}

QString closeCaption()
{
    return german() ? "Schlie" + csz + "en" : QStringLiteral("Close");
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

} // namespace doctexts
