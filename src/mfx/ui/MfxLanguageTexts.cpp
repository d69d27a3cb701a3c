#include "mfx/ui/MfxLanguageTexts.h"

#include "app/App.h"
#include "app/Sonderzeichen.h"

namespace mfxtext {

QString LanguageTextOil()
{
    using namespace Sonderzeichen;
    switch (App::get().gLanguage) {
    case 1: return QStringLiteral("l'Huile");
    case 2: return cGOe + QStringLiteral("l");
    case 3: return QStringLiteral("Olio");
    case 4: case 7: return QStringLiteral("Olie");
    case 5: return QStringLiteral("Olja");
    case 6: case 8: return QStringLiteral("Oleo");
    case 9: return QStringLiteral("Olje");
    case 11: return QStringLiteral("オイル");
    default: return QStringLiteral("Oil");
    }
}


} // namespace mfxtext
