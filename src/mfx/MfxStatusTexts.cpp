#include "mfx/MfxStatusTexts.h"

#include "platform/Sonderzeichen.h"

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

namespace mfxtexts {

namespace {

QString hexOf(qint64 value)
{
    return QString::number(value, 16).toUpper();
}

} // namespace

QString WalkStopped(qint64 language, WalkFault fault, qint64 cv, qint64 budget)
{
    const int f = int(fault);
    QString prefix;
    QString phrase;
    switch (language) {
    case 1: {
        prefix = u"Erreur : lecture de structure arr"_s + ckea + u"t"_s + ckea + u"e : "_s;
        const QString p[] = {u"le bloc au CV %1h chevauche des CV d"_s + ckea + u"j"_s + ckag + u" lus"_s,
                             u"le groupe au CV %1h se trouve parmi les "_s + ckea + u"l"_s + ckea + u"ments racine"_s,
                             u"le groupe au CV %1h figure deux fois"_s,
                             u"le bloc au CV %1h d"_s + ckea + u"passe le CV 3FFh"_s,
                             u"%2 requ"_s + ckec + u"tes "_s + ckea + u"puis"_s + ckea + u"es au CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 2: {
        prefix = u"Fehler: Strukturlesen abgebrochen: "_s;
        const QString p[] = {u"der Block bei CV %1h "_s + ckue + u"berschneidet bereits gelesene CVs"_s,
                             u"die Gruppe bei CV %1h liegt zwischen den Wurzelelementen"_s,
                             u"die Gruppe bei CV %1h ist doppelt aufgef"_s + ckue + u"hrt"_s,
                             u"der Block bei CV %1h reicht "_s + ckue + u"ber CV 3FFh hinaus"_s,
                             u"%2 Anfragen verbraucht bei CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 3: {
        prefix = u"Errore: lettura della struttura interrotta: "_s;
        const QString p[] = {u"il blocco al CV %1h si sovrappone a CV gi"_s + ckag + u" letti"_s,
                             u"il gruppo al CV %1h si trova tra gli elementi radice"_s,
                             u"il gruppo al CV %1h "_s + ckeg + u" elencato due volte"_s,
                             u"il blocco al CV %1h va oltre il CV 3FFh"_s,
                             u"%2 richieste esaurite al CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 4: {
        prefix = u"Fout: structuur lezen gestopt: "_s;
        const QString p[] = {u"het blok bij CV %1h overlapt reeds gelezen CV's"_s,
                             u"de groep bij CV %1h ligt tussen de root-elementen"_s,
                             u"de groep bij CV %1h staat twee keer vermeld"_s,
                             u"het blok bij CV %1h reikt voorbij CV 3FFh"_s,
                             u"%2 verzoeken verbruikt bij CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 5: {
        prefix = u"Fel: strukturl"_s + ckae + u"sning stoppad: "_s;
        const QString p[] = {u"blocket vid CV %1h "_s + ckoe + u"verlappar redan l"_s + ckae + u"sta CV"_s,
                             u"gruppen vid CV %1h ligger bland rotelementen"_s,
                             u"gruppen vid CV %1h finns med tv"_s + ckao + u" g"_s + ckao + u"nger"_s,
                             u"blocket vid CV %1h n"_s + ckao + u"r bortom CV 3FFh"_s,
                             u"%2 f"_s + ckoe + u"rfr"_s + ckao + u"gningar f"_s + ckoe + u"rbrukade vid CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 6: {
        prefix = u"Error: lectura de estructura detenida: "_s;
        const QString p[] = {u"el bloque en el CV %1h se solapa con CV ya le"_s + ckia + u"dos"_s,
                             u"el grupo en el CV %1h est"_s + ckaa + u" entre los elementos ra"_s + ckia + u"z"_s,
                             u"el grupo en el CV %1h figura dos veces"_s,
                             u"el bloque en el CV %1h va m"_s + ckaa + u"s all"_s + ckaa + u" del CV 3FFh"_s,
                             u"%2 peticiones agotadas en el CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 7: {
        prefix = u"Fejl: strukturl"_s + ckalige + u"sning stoppet: "_s;
        const QString p[] = {u"blokken ved CV %1h overlapper allerede l"_s + ckalige + u"ste CV'er"_s,
                             u"gruppen ved CV %1h ligger blandt rodelementerne"_s,
                             u"gruppen ved CV %1h er angivet to gange"_s,
                             u"blokken ved CV %1h r"_s + ckalige + u"kker ud over CV 3FFh"_s,
                             u"%2 foresp"_s + ckoo + u"rgsler brugt ved CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 8: {
        prefix = u"Erro: leitura da estrutura interrompida: "_s;
        const QString p[] = {u"o bloco no CV %1h sobrep"_s + ckon + u"e-se a CV j"_s + ckaa + u" lidos"_s,
                             u"o grupo no CV %1h est"_s + ckaa + u" entre os elementos raiz"_s,
                             u"o grupo no CV %1h aparece duas vezes"_s,
                             u"o bloco no CV %1h ultrapassa o CV 3FFh"_s,
                             u"%2 pedidos esgotados no CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 9: {
        prefix = u"Feil: strukturlesing stoppet: "_s;
        const QString p[] = {u"blokken ved CV %1h overlapper allerede leste CV-er"_s,
                             u"gruppen ved CV %1h ligger blant rotelementene"_s,
                             u"gruppen ved CV %1h er oppf"_s + ckoo + u"rt to ganger"_s,
                             u"blokken ved CV %1h g"_s + ckao + u"r forbi CV 3FFh"_s,
                             u"%2 foresp"_s + ckoo + u"rsler brukt opp ved CV %1h"_s};
        phrase = p[f];
        break;
    }
    case 11: {
        prefix = u"エラー: 構造の読み取りを中止しました: "_s;
        const QString p[] = {u"CV %1h のブロックは既に読み取ったCVと重なっています"_s,
                             u"CV %1h のグループはルート要素の中にあります"_s,
                             u"CV %1h のグループが二重に登録されています"_s,
                             u"CV %1h のブロックはCV 3FFhを超えています"_s,
                             u"CV %1h で要求の上限%2回に達しました"_s};
        phrase = p[f];
        break;
    }
    default: {
        prefix = u"Error: structure read stopped: "_s;
        const QString p[] = {u"the block at CV %1h overlaps CVs already read"_s,
                             u"the group at CV %1h lies among the root elements"_s,
                             u"the group at CV %1h is listed twice"_s,
                             u"the block at CV %1h reaches past CV 3FFh"_s,
                             u"%2 requests spent at CV %1h"_s};
        phrase = p[f];
        break;
    }
    }
    phrase.replace(u"%1"_s, hexOf(cv));
    phrase.replace(u"%2"_s, QString::number(budget));
    return prefix + phrase;
}

QString OtherDecoder(qint64 language, qint64 readFrom, qint64 uid)
{
    QString t;
    switch (language) {
    case 1: t = u"Erreur : les valeurs affich"_s + ckea + u"es ont "_s + ckea + u"t"_s + ckea
                + u" lues de %1h, pas de %2h : lisez d'abord %2h"_s; break;
    case 2: t = u"Fehler: die angezeigten Werte wurden von %1h gelesen, nicht von %2h: zuerst %2h lesen"_s; break;
    case 3: t = u"Errore: i valori mostrati sono stati letti da %1h, non da %2h: leggere prima %2h"_s; break;
    case 4: t = u"Fout: de getoonde waarden zijn gelezen van %1h, niet van %2h: lees eerst %2h"_s; break;
    case 5: t = u"Fel: de visade v"_s + ckae + u"rdena l"_s + ckae + u"stes fr"_s + ckao + u"n %1h, inte fr"_s
                + ckao + u"n %2h: l"_s + ckae + u"s %2h f"_s + ckoe + u"rst"_s; break;
    case 6: t = u"Error: los valores mostrados se leyeron de %1h, no de %2h: lea primero %2h"_s; break;
    case 7: t = u"Fejl: de viste v"_s + ckalige + u"rdier blev l"_s + ckalige + u"st fra %1h, ikke fra %2h: l"_s
                + ckalige + u"s %2h f"_s + ckoo + u"rst"_s; break;
    case 8: t = u"Erro: os valores mostrados foram lidos de %1h, n"_s + ckan + u"o de %2h: leia primeiro %2h"_s; break;
    case 9: t = u"Feil: verdiene som vises ble lest fra %1h, ikke fra %2h: les %2h f"_s + ckoo + u"rst"_s; break;
    case 11: t = u"エラー: 表示中の値は%1hから読み取ったもので、%2hのものではありません。先に%2hを読み取ってください"_s; break;
    default: t = u"Error: the values shown were read from %1h, not from %2h: read %2h first"_s; break;
    }
    t.replace(u"%1"_s, hexOf(readFrom));
    t.replace(u"%2"_s, hexOf(uid));
    return t;
}

} // namespace mfxtexts
