/*
 * Picks short texts in the current language: one is looked up by its name in the language tables,
 * the others come from a switch on App::gLanguage at the moment of the call. Nothing is kept here
 * between calls, so a caller must ask again after a change of language.
 */
#include "mfx/ui/MfxLanguageTexts.h"

#include "app/App.h"
#include "mfx/form/MfxLanguageTables.h"

namespace mfxtext {

QString LanguageTextOil()
{
    return mfxlang::Text(QStringLiteral("LanguageTextOil"));
}

QString LanguageTextPerformResetOfDecoder()
{
    switch (App::get().gLanguage) {
    case 1: return QStringLiteral("Effectuer la réinitialisation du décodeur");
    case 2: return QStringLiteral("Reset des Decoders durchführen");
    case 3: return QStringLiteral("Eseguire il reset del decoder");
    case 4: return QStringLiteral("Reset van de decoder uitvoeren");
    case 5: return QStringLiteral("Utför återställning av dekodern");
    case 6: return QStringLiteral("Realizar el reinicio del decodificador");
    case 7: return QStringLiteral("Udfør nulstilling af dekoderen");
    case 8: return QStringLiteral("Efetuar a reposição do descodificador");
    case 9: return QStringLiteral("Utfør tilbakestilling av dekoderen");
    case 11: return QStringLiteral("デコーダーをリセットします");
    // Taken for 10 too, which has no case above, and for numbers outside the list: the caller gets
    // English, not an empty text.
    default: return QStringLiteral("Perform the reset of the decoder");
    }
}

QString LanguageTextHersteller()
{
    switch (App::get().gLanguage) {
    case 1: return QStringLiteral("Fabricant");
    case 2: return QStringLiteral("Hersteller");
    case 3: return QStringLiteral("Produttore");
    case 4: return QStringLiteral("Fabrikant");
    case 5: return QStringLiteral("Tillverkare");
    // One word serves 6 and 8 here; the reset text above differs between them.
    case 6: case 8: return QStringLiteral("Fabricante");
    case 7: return QStringLiteral("Producent");
    case 9: return QStringLiteral("Produsent");
    case 11: return QStringLiteral("メーカー");
    default: return QStringLiteral("Manufacturer");
    }
}

} // namespace mfxtext
