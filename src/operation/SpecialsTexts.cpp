/*
 * Builds the window's captions, help texts and list headings on request, with one switch for the
 * labels and a second one for the headings. Nothing is cached: the language code is the only input
 * and each call returns fresh strings, so a change of language shows only once the caller asks
 * again. Entries are tied to their fields and columns by position alone. Both switches handle the
 * same codes, which keeps labels and headings in one language.
 */
#include "operation/SpecialsTexts.h"

#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// Each return fills the struct by aggregate initialisation, in the order in which the header
// declares the fields. All ten are QStrings, so the compiler accepts two swapped entries, and a
// list that is one short leaves autoPing empty. A field added or moved in the struct has to be
// added or moved at the same place in every case here.
SpecialsTexts SpecialsTexts::For(qint64 language)
{
    switch (language) {
    // The _s suffix makes each piece a QString, so + joins text. Joined pieces count as one entry
    // and only a comma starts the next field: the first three pieces here are the title.
    case 1:
        return {u"Sp"_s + ckea + u"cialement pour CS2"_s,
                u"Protocoles activ"_s + ckea + u"s de voies:"_s,
                u"Appareils attach"_s + ckea + u"s:"_s,
                u"Ping "_s + ckag + u" tous"_s,
                u"rechercher les appareils reli"_s + ckea + u"s aux CAN-bus utilisant le 'ping'- commande"_s,
                u"Valeurs"_s,
                u"une demande simple de tous les canaux de statut"_s,
                u"le taux de demande pour les canaux de statut du CS2"_s,
                u"Copier cette image"_s,
                u"envoyer 'Ping' automatiquement en ouvrant cette fen"_s + ckec + u"tre"_s};
    // The seventh entry explains the button that asks once, the eighth the rate of repeated
    // asking. Both speak of the same channels, so their order is easily mixed up when editing.
    case 2:
        return {u"CS2-Spezial: Status"_s,
                u"Freigeschaltete Gleisprotokolle:"_s,
                u"Angeschlossene Ger"_s + ckae + u"te:"_s,
                u"Ping alle"_s,
                u"am CAN-Bus nach angeschlossenen Ger"_s + ckae + u"ten mittels 'Ping'-Befehl suchen"_s,
                u"Messwerte"_s,
                u"einmal die Messwerte aller Abfragekan"_s + ckae + u"le abfragen"_s,
                u"Abfragerate der Abfragekan"_s + ckae + u"le"_s,
                u"Kopieren der Grafik"_s,
                u"sende 'Ping'-Befehl automatisch beim "_s + cGOe + u"ffnen dieses Fensters"_s};
    case 3:
        return {u"Specialmente per CS2"_s,
                u"Protocolli attive di vie:"_s,
                u"Apparecchi legami:"_s,
                u"Ping tutti"_s,
                u"ricercare gli apparecchi collegati ai CAN-bus che utilizzano il 'ping'-comando"_s,
                u"Valori"_s,
                u"una domanda semplice di tutti i canali di statuto"_s,
                u"il tasso di domanda per i canali di statuto del CS2"_s,
                u"Copiare quest immagine"_s,
                u"trasmetta 'Ping' automaticamente quando aprono questa finestra"_s};
    case 4:
        return {u"Speciaal voor CS2"_s,
                u"Protocollen actief van wegen:"_s,
                u"Apparaten banden:"_s,
                u"Ping allen"_s,
                u"naar de apparaten zoeken die met de CAN-Bus verbonden worden; gebruikend het 'ping'-bevel"_s,
                u"Waarden"_s,
                u"een eenvoudige vraag van alle kanalen van statuut"_s,
                u"het niveau van vraag voor de kanalen van statuut van CS2"_s,
                u"Dit beeld kopi"_s + cked + u"ren"_s,
                u"verzend 'Ping' automatisch wanneer het openen van dit venster"_s};
    // A line that starts with + continues the string above it. pingHelp and autoPing are split
    // that way here, so twelve lines still give ten entries.
    case 5:
        return {u"CS2 Speciell"_s,
                u"Protokollen p"_s + ckao + u" det sp"_s + ckao + u"ren:"_s,
                u"Kopplet anordningen:"_s,
                u"Ping alla"_s,
                u"s"_s + ckoe + u"ka den CAN-bus f"_s + ckoe + u"r kopplet anordningen anv"_s + ckae
                    + u"ndande den 'ping'-befalla"_s,
                u"V"_s + ckae + u"rden"_s,
                u"enkel anh"_s + ckao + u"lla om om alla st"_s + ckae + u"llningen kanalerna"_s,
                u"anh"_s + ckao + u"lla om frekvens f"_s + ckoe + u"r st"_s + ckae + u"llningen kanalerna om CS2"_s,
                u"Kopia den h"_s + ckae + u"r grafiken"_s,
                u"s"_s + ckae + u"nda 'Ping' automatisk n"_s + ckae + u"r "_s + ckoe + u"ppnandet den h"_s + ckae
                    + u"r f"_s + ckoe + u"nster"_s};
    case 6:
        return {u"Especialmente para CS2"_s,
                u"Protocolos activas de v"_s + ckia + u"as:"_s,
                u"Aparatos conectados:"_s,
                u"Ping todos"_s,
                u"buscar los aparatos conectados a los CAN-bus que utilizan el 'ping'-pedido"_s,
                u"Valores"_s,
                u"una demanda simple de todos los canales de estatuto"_s,
                u"el tipo de demanda para los canales de estatuto del CS2"_s,
                u"Copiar esta imagen"_s,
                u"env"_s + ckia + u"e 'Ping' autom"_s + ckaa + u"ticamente al abrir esta ventana"_s};
    case 7:
        return {u"CS2-Speciel"_s,
                u"Sat i stand til protokollen oven p"_s + ckao + u" den spor:"_s,
                u"Sammenh"_s + ckalige + u"ngende apparatet:"_s,
                u"Ping til al"_s,
                u"ransage den CAN-bus nemlig sammenh"_s + ckalige + u"ngende apparatet benytter den 'ping'-cmd"_s,
                u"Status"_s,
                u"ugifte opfordre alles status kanaler"_s,
                u"opfordre hyppighed i den status kanaler i den CS2"_s,
                u"Kopier billed"_s,
                u"sende 'Ping' automatisk hvor opslag indev"_s + ckalige + u"rende vindue"_s};
    case 8:
        return {u"Especialmente para CS2"_s,
                u"Protocolos activados de vias:"_s,
                u"Aparelhos conectados:"_s,
                u"Ping a tudo"_s,
                u"procurar os aparelhos ligar aos CAN-bus que utilizam o 'ping'-encomenda"_s,
                u"Valores"_s,
                u"um pedido simples dos canais de estatuto"_s,
                u"a taxa de pedido para os canais de estatuto do CS2"_s,
                u"Copiar esta imagem"_s,
                u"emita 'Ping' automaticamente ao abrir esta janela"_s};
    case 9:
        return {u"CS2-Spesial"_s,
                u"Satt i stand til protokoller p"_s + ckao + u" spor:"_s,
                u"Koplet anordninger:"_s,
                u"Ping alle"_s,
                u"s"_s + ckoo + u"ke det CAN-bus for koplet anordninger benytter det 'ping'-cmd"_s,
                u"Status"_s,
                u"enkelt anmodning av alle beskjed kanalene"_s,
                u"anmodning hyppigheten av informasjonen kanalene av det CS2"_s,
                u"Kopier bilde"_s,
                u"sende 'Ping' automatisk n"_s + ckao + u"r "_s + ckao + u"pning denne vindu"_s};
    // Code 10 has no case and goes to the default. The Japanese stands directly in the literals,
    // without table constants, so the file has to be saved and compiled as UTF-8.
    case 11:
        return {u"CS2 スペシャル"_s,
                u"トラックの可能にされた議定書:"_s,
                u"接続された装置:"_s,
                u"ポーン"_s,
                u"ポーンと音が命令を使用して接続された装置をできバスを捜しなさい"_s,
                u"状態"_s,
                u"すべての状態チャネルの要求を選抜しなさい"_s,
                u"CS2の状態チャネルのための要求頻度"_s,
                u"グラフィックをコピーしなさい"_s,
                u"この窓を開けた場合ポーンと音が命令を自動的に送りなさい"_s};
    // Zero and negative codes end here too, so every path returns and nothing has to follow the
    // switch.
    default:
        return {u"CS2-Specials"_s,
                u"Enabled protocols on the tracks:"_s,
                u"Connected devices:"_s,
                u"Ping all"_s,
                u"search the CAN-bus for connected devices using the 'ping'-cmd"_s,
                u"Status"_s,
                u"single request of all status channels"_s,
                u"poll rate for the status channels of the CS2"_s,
                u"Copy graphic"_s,
                u"send 'Ping' automatically when opening this window"_s};
    }
}

// The position in the list is the column number, so each case must give exactly seven entries.
// With six, "Status 1" would land in column 6 instead of 7 and the list would end with 14 entries.
QStringList SpecialsTexts::Headings(qint64 language)
{
    // UID, type, name, serial number, version, channels, count.
    QStringList h;
    // A new language needs a case here as well as in For(); with only one of them the window would
    // mix that language with English. Each case needs its break, or the next one would overwrite
    // h.
    switch (language) {
    case 1:
        h = {u"Device UID"_s, u"Device Type"_s, u"Nom d'appareil"_s, u"No. de s"_s + ckea + u"rie"_s,
             u"Version"_s, u"Canaux"_s, u"Nombre"_s};
        break;
    case 2:
        h = {u"Device UID"_s, u"Device Type"_s, u"Ger"_s + ckae + u"tename"_s, u"Serien-Nr."_s,
             u"Version"_s, u"Abfragekan"_s + ckae + u"le"_s, u"Anzahl"_s};
        break;
    case 3:
        h = {u"Device UID"_s, u"Device Type"_s, u"Nome d'apparecchio"_s, u"Nro. di serie"_s,
             u"Versione"_s, u"Canali"_s, u"Numero"_s};
        break;
    case 4:
        h = {u"Device UID"_s, u"Device Type"_s, u"Naam van het apparaat"_s, u"Serien-Nr."_s,
             u"Versie"_s, u"Kanalen"_s, u"Aantal"_s};
        break;
    // The second heading is "Device Type" in some languages and "Device type" in others, as here,
    // so a column has to be found by its index, not by its text.
    case 5:
        h = {u"Device UID"_s, u"Device type"_s, u"Apparat namn"_s, u"Id. antal"_s, u"Version"_s,
             u"Kanalen"_s, u"Antal"_s};
        break;
    // Serial number, version and count are each joined from three pieces, yet remain one entry
    // each.
    case 6:
        h = {u"Device UID"_s, u"Device Type"_s, u"Nombre d'aparato"_s, u"No. de s"_s + ckea + u"rie"_s,
             u"Versi"_s + ckoa + u"n"_s, u"Canales"_s, u"N"_s + ckua + u"mero"_s};
        break;
    case 7:
        h = {u"Device UID"_s, u"Device type"_s, u"Apparatet ben"_s + ckalige + u"vne"_s,
             u"L"_s + ckoo + u"benr."_s, u"Version"_s, u"Kanaler"_s, u"Sum"_s};
        break;
    case 8:
        h = {u"Device UID"_s, u"Device type"_s, u"Nome de dispositivo"_s, u"No. de s"_s + ckea + u"rie"_s,
             u"Vers"_s + ckan + u"o"_s, u"Canaletas"_s, u"N"_s + ckua + u"mero"_s};
        break;
    case 9:
        h = {u"Device UID"_s, u"Device type"_s, u"Apparat navnet"_s, u"L"_s + ckoo + u"penr."_s,
             u"Versjon"_s, u"Kanalene"_s, u"Antall"_s};
        break;
    case 11:
        h = {u"Device UID"_s, u"Device type"_s, u"商品名"_s, u"通し番号"_s, u"版"_s, u"チャネル"_s,
             u"計算"_s};
        break;
    default:
        h = {u"Device UID"_s, u"Device type"_s, u"Device name"_s, u"Serial #"_s, u"Version"_s,
             u"Channels"_s, u"Count"_s};
        break;
    }
    // Column order: 0 UID, 1 type, 2 name, 3 serial, 4 version, 5 channels, 6 count.
    QStringList headings = h;
    // c is the column being filled: 7 gives "Status 1" and 14 gives "Status 8". These headings are
    // the same in each language, so they are added once after the switch.
    for (int c = 7; c < 15; ++c)
        headings.append(u"Status "_s + QString::number(c - 6));
    return headings;
}
