// Provisional texts until the shared text catalogue provides them: English, and German where
// known; every other language shows the English text.
#include "app/App.h"

namespace {
// Both wordings come in as UTF-8, and only the one returned is converted. Code 2 alone selects the
// German text, so with code 1 or 11 pick("none", "keine") gives "none".
QString pick(const char *english, const char *german)
{
    return App::get().gLanguage == 2 ? QString::fromUtf8(german) : QString::fromUtf8(english);
}
} // namespace

// The language is read on each call, so a change of gLanguage shows the next time the text is
// fetched. A code without a case, such as 10 or 25, gets the English word.
QString AppTexts::LanguageStringCancel() const
{
    switch (App::get().gLanguage) {
    case 1: return QStringLiteral("Annuler");
    case 2: return QStringLiteral("Abbruch");
    case 3: return QStringLiteral("Annullare");
    case 4: return QStringLiteral("Vernietigen");
    case 5: return QStringLiteral("Stryka");
    case 6: return QStringLiteral("Cancelar");
    case 7: return QStringLiteral("Stryge");
    case 8: return QStringLiteral("Anular");
    case 9: return QStringLiteral("Stryke");
    // A narrow literal: its bytes in this source must be UTF-8 for the conversion to give the
    // right characters.
    case 11: return QString::fromUtf8("取り消し");
    default: return QStringLiteral("Cancel");
    }
}

// In English this reads the same as LanguageStringNone, but elsewhere the two differ: code 2 gives
// "leer" here and "keine" there. One cannot stand in for the other.
QString AppTexts::LanguageStringLeer() const
{
    switch (App::get().gLanguage) {
    case 1: return QStringLiteral("rien");
    case 2: return QStringLiteral("leer");
    case 3: return QStringLiteral("vuoto");
    case 4: return QStringLiteral("leeg");
    case 5: return QStringLiteral("tom");
    case 6: return QStringLiteral("vacio");
    case 7: return QStringLiteral("indholdslos");
    case 8: return QStringLiteral("vazio");
    case 9: return QStringLiteral("blank");
    case 11: return QString::fromUtf8("空");
    case 25: return QStringLiteral("pusty");
    case 26: return QStringLiteral("ueres");
    default: return QStringLiteral("none");
    }
}

QString AppTexts::LanguageStringNone() const { return pick("none", "keine"); }
QString AppTexts::LanguageStringFound() const { return pick("found", "gefunden"); }
QString AppTexts::LanguageStringVersion() const { return pick("Version", "Version"); }
QString AppTexts::LanguageStringPathToZlibLibrary() const
{
    return pick("Expected path to the zlib-library", "Erwarteter Pfad zur zlib-Bibliothek");
}
QString AppTexts::LanguageStringFuelActual() const
{
    // The German text spells its umlaut as "ae", which keeps the literal plain ASCII.
    return pick("Current fuel", "Aktuelle Betriebsstoffvorraete");
}
QString AppTexts::LanguageStringPollRate() const { return pick("Polling rate", "Abfragerate"); }
QString AppTexts::LanguageStringInterfaceSetup() const
{
    return pick("Interface setup", "Schnittstelle einstellen");
}
QString AppTexts::LanguageStringIgnoreSensorEvents() const
{
    return pick("Ignore incoming sensor events", "Ignoriere Rueckmelder-Ereignisse");
}
