#include "mfx/MfxStatusTexts.h"

#include "app/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

namespace mfxtexts {

QString NoEntrySelected(qint64 language)
{
    switch (language) {
    case 1: return u"Pas d'entr"_s + ckea + u"e choisi."_s;
    case 2: return u"Kein Eintrag ausgew"_s + ckae + u"hlt."_s;
    case 3: return u"Non un'entrata scelto."_s;
    case 4: return u"Geen geselecteerde lijn."_s;
    case 5: return u"Nej lina(s) valde."_s;
    case 6: return u"No hay entrada elegido."_s;
    case 7: return u"Ikke k"_s + ckoo + u" uds"_s + ckoo + u"gt."_s;
    case 8: return u"N"_s + ckan + u"o entrada escolhida."_s;
    case 9: return u"Nei line valgt."_s;
    case 11: return u"ラインは選ばなかった。"_s;
    default: return u"No line(s) selected."_s;
    }
}

QString NoValidMfxAddress(qint64 language)
{
    switch (language) {
    case 1: return u"Pas d'adresse M4 valable."_s;
    case 2: return u"Keine g"_s + ckue + u"ltige M4-Adresse."_s;
    case 3: return u"Nessun indirizzo M4 valido."_s;
    case 4: return u"Geen geldig M4-adres."_s;
    case 5: return u"Ingen giltig M4-adress."_s;
    case 6: return u"Ninguna direcci"_s + ckoa + u"n M4 v"_s + ckaa + u"lida."_s;
    case 7: return u"Ingen gyldig M4-adresse angivet, pr"_s + ckoo + u"v igen."_s;
    case 8: return u"Nenhum endere"_s + ckccedille + u"o M4 v"_s + ckaa + u"lido."_s;
    case 9: return u"Ingen gyldig M4-adresse."_s;
    case 11: return u"有効なM4アドレスがありません。"_s;
    default: return u"No valid M4-address."_s;
    }
}

} // namespace mfxtexts
