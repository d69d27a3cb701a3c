/*
 * Turns the texts of the address-shift dialog into numbers, decides which list rows and addresses
 * a shift applies to, and supplies the dialog's captions in the chosen language. Normalise comes
 * first: the Bounds it returns are what InRange expects, with -1 as the one mark for an open end.
 * For a row, RowOfKind checks highlight and kind, ReadAddressCell gets the number out of the value
 * cell, and InRange compares that number with the bounds. The functions here keep no state between
 * calls and change no row; adding the offset and writing the cell is left to the caller.
 */
#include "tools/ValueRecalc.h"

#include "app/App.h"
#include "app/ListRows.h"
#include "platform/Sonderzeichen.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace ValueRecalc {

namespace {

// The fields hold amounts; a leading minus (as the offset field shows after a subtraction) is
// not part of the amount, the sign comes from the operator pop-up.
qint64 amount(const QString &text)
{
    // Trimming comes first so that a minus behind blanks is still at the front: " -20" and "-20"
    // both go on as "20". One minus is dropped, not a series of them, so "--5" goes on as "-5".
    QString t = text.trimmed();
    if (t.startsWith(u'-'))
        t.remove(0, 1);
    // Normalise takes a negative result as "no number here", which is why the sign has to be gone
    // before this call.
    return App::get().StringToAddress(t, 61);
}

} // namespace

// Reads each field, brings the special cases to one form and then rebuilds the field texts from
// the numbers, so the dialog shows what the run will use. Feeding the result back in is stable:
// offset text "-20" with subtract on gives the amount 20, then the offset -20 and the text "-20"
// again.
Bounds Normalise(const Request &request)
{
    Bounds b;
    // With the operation off or the field empty, the offset stays 0 and still counts as readable,
    // so the field text comes back as "0".
    if (request.mathOperation && !request.offsetText.isEmpty()) {
        b.offset = amount(request.offsetText);
        // A text without a number would read as -1 and shift every address by one.
        if (b.offset < 0) {
            // The flag is what tells an unreadable text apart from a typed 0, since both leave the
            // offset at 0.
            b.offsetReadable = false;
            b.offset = 0;
        }
    }
    // The sign is applied after the test for an unreadable text; done earlier, each subtraction
    // would look like a missing number and end as 0.
    if (request.subtract)
        b.offset = -b.offset;
    // A start of 0 is kept and shown as "0". A negative reading of whatever size becomes -1, the
    // value the text step below compares with to leave the field empty.
    b.start = amount(request.startText);
    if (b.start < 0)
        b.start = -1;
    // While the end is switched off its text is not even read: the end stays -1 and the returned
    // end text is empty, whatever was typed.
    if (request.endOn) {
        b.end = amount(request.endText);
        // Unlike the start, an end of 0 means "no upper bound", as does an unreadable text. An end
        // below the start is passed on as it is; with start 50 and end 20, InRange then accepts no
        // address.
        if (b.end <= 0)
            b.end = -1;
    }
    // An unreadable offset text goes back as typed, so the input is not replaced by a 0 the user
    // never entered. A readable one is rewritten with its final sign.
    b.offsetText = b.offsetReadable ? QString::number(b.offset) : request.offsetText;
    b.startText = b.start == -1 ? QString() : QString::number(b.start);
    b.endText = b.end == -1 ? QString() : QString::number(b.end);
    return b;
}

// Parses from left to right: blanks, one sign, an optional hex prefix, then digits up to the first
// character that is none. "12.7" gives 12, "-&H1F" gives -31, "abc" gives false. The target is
// written only on success, so after false it still holds what the caller put there.
bool ReadAddressCell(const QString &cell, qint64 *address)
{
    // Space and tab are the only blanks skipped; a line break in front of the number ends the
    // digit loop at once and the result is false.
    qsizetype i = 0;
    while (i < cell.size() && (cell.at(i) == u' ' || cell.at(i) == u'\t'))
        ++i;
    bool negative = false;
    // The sign stands before the hex prefix. In "&H-5" the minus comes where a digit is due, so no
    // number is found.
    if (i < cell.size() && (cell.at(i) == u'-' || cell.at(i) == u'+')) {
        negative = cell.at(i) == u'-';
        ++i;
    }
    int base = 10;
    // The length test makes sure both characters of the prefix exist before they are read. A lone
    // "&" stays in base 10, matches no digit and gives false.
    if (i + 1 < cell.size() && cell.at(i) == u'&' && cell.at(i + 1).toLower() == u'h') {
        base = 16;
        i += 2;
    }
    qint64 value = 0;
    bool digits = false;
    // Which characters count as digits depends on the base: "12a" stops at the letter and gives
    // 12, while "&H12a" takes it in and gives 298.
    for (; i < cell.size(); ++i) {
        const QChar c = cell.at(i).toLower();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        if (d < 0)
            break;
        digits = true;
        // Tested before the multiplication, because signed overflow is undefined in C++ and could
        // not be detected afterwards. With value 922337203685477580 in base 10, a next digit 7
        // still passes and gives exactly the largest qint64; an 8 lowers the quotient to
        // 922337203685477579 and returns false.
        if (value > (std::numeric_limits<qint64>::max() - d) / base)
            return false; // beyond any address
        value = value * base + d;
    }
    // An empty cell, a lone sign or a bare "&H" ends here. Returning 0 instead would pass for a
    // real address, since InRange accepts 0.
    if (!digits)
        return false;
    *address = negative ? -value : value;
    // True means "a number was read", not "an address to shift": a cell with "-1" succeeds with
    // -1, and it is InRange that turns it down. The negation cannot overflow, as the value is at
    // most the largest qint64.
    return true;
}

// The highlight test comes first, so a row outside the selection is refused before its keyword is
// read. A keyword that is neither empty nor the sensor word counts as an accessory, so a new kind
// of element joins the accessories without a change here.
bool RowOfKind(const ListRows &list, int row, int keywordColumn, AddressKind kind, bool onlySelected)
{
    if (onlySelected && !list.Selected(row))
        return false;
    // Lower-casing the cell lets the literals below match in any letter case; they must stay lower
    // case themselves or they would match nothing.
    const QString keyword = list.Cell(row, keywordColumn).toLower();
    switch (kind) {
    case AddressKind::Sensors: return keyword == u"s88kontakt"_s;
    case AddressKind::Accessories: return !keyword.isEmpty() && keyword != u"s88kontakt"_s;
    // With no kind chosen, no row takes part, highlighted or not.
    case AddressKind::None: break;
    }
    return false;
}

// Both limits are inclusive: with start 10 and end 20, the addresses 10 and 20 pass and 21 does
// not. A start of -1 needs no test of its own because an address of 0 or more is above it, but an
// end of -1 does, since otherwise no address could be below it.
bool InRange(qint64 address, const Bounds &bounds)
{
    // Below 0 is no address (the central writes -1 for a track without one): nothing to shift,
    // also when no start is given.
    return address >= 0 && address >= bounds.start && (bounds.end == -1 || address <= bounds.end);
}

// Fills a new Texts for the language number and returns it by value. Letters outside ASCII mostly
// come from the Sonderzeichen constants, joined in between the literals. A new field needs a line
// in each block: one that is left out stays empty, with no fallback to English.
Texts Texts::For(qint64 language)
{
    using namespace Sonderzeichen;
    Texts t;
    switch (language) {
    case 2: // German
        // The _s suffix makes each piece a QString, which is what lets + join them; plain u""
        // literals are arrays and cannot be added to each other.
        t.titleSensors = u"Bei allen Elementen des GBS die R"_s + ckue + u"ckmelderadressen "_s + ckae + u"ndern"_s;
        t.titleAccessories = u"Bei allen Elementen des GBS die Magnetartikeladressen "_s + ckae + u"ndern"_s;
        t.recalc = u"Adressen "_s + ckae + u"ndern"_s;
        t.rowSensors = u"R"_s + ckue + u"ckmeldeadressen"_s;
        t.rowAccessories = u"Magnetartikeladressen"_s;
        t.tagAddressType = u"hier muss eine Sorte von Adressen ausgew"_s + ckae + u"hlt werden"_s;
        t.tagStart = u"Anfangspunkt des zu ver"_s + ckae + u"ndernden Bereichs"_s;
        t.tagEnd = u"Endpunkt des zu ver"_s + ckae + u"ndernden Bereichs; wenn nicht angegeben, dann bis zur h"_s + ckoe + u"chsten vorhandenen Adresse"_s;
        t.tagOffset = u"der zu addierende Wert"_s;
        t.onlySelected = ckae + u"ndere nur die ausgew"_s + ckae + u"hlten Zeilen"_s;
        // German and French have a help tag worded differently from the caption; the blocks after
        // them leave this field empty for the step behind the switch.
        t.tagOnlySelected = u"Eingrenzung auf die ausgew"_s + ckae + u"hlten Zeilen der Tabelle"_s;
        t.tagLogical = u"erlaubt die Definition einer Endadresse zur Begrenzung des Adressbereichs"_s;
        t.tagTakeOver = u"erlaubt die "_s + cGUe + u"bernahme von korrespondierenden Werten aus anderen Spalten/Tabellen vor dem Verschieben der Adresse"_s;
        t.tagMath = u"erlaubt die Addition/Subtraktion eines Wertes zu der Adresse"_s;
        break;
    case 1: // French
        t.titleSensors = u"Recalculer les adresses de sondes pour tous les "_s + ckea + u"l"_s + ckea + u"ments du TCO"_s;
        t.titleAccessories = u"Recalculer les adresses d'accessoires pour tous les "_s + ckea + u"l"_s + ckea + u"ments du TCO"_s;
        t.recalc = u"Recalculer adresses"_s;
        t.rowSensors = u"Adresses des sondes"_s;
        t.rowAccessories = u"Adresses des accessoires"_s;
        t.tagAddressType = u"ici, vous devez s"_s + ckea + u"lectionner un type d'adresses"_s;
        // The + adds no blanks, so each piece carries its own: a constant that forms a word by
        // itself needs one at the end of the piece before it and one at the start of the piece
        // after it.
        t.tagStart = u"l'adresse de d"_s + ckea + u"part de la plage "_s + ckag + u" modifier"_s;
        t.tagEnd = u"l'adresse de fin de la plage "_s + ckag + u" chang"_s + ckea + u", si rien n'est entr"_s + ckea + u" ici, le calcul va monter "_s + ckag + u" la plus haute adresse disponible"_s;
        t.tagOffset = u"la valeur "_s + ckag + u" ajouter"_s;
        t.onlySelected = u"recalculer seulement les lignes s"_s + ckea + u"lectionn"_s + ckea + u"es"_s;
        t.tagOnlySelected = u"restriction sur les lignes s"_s + ckea + u"lectionn"_s + ckea + u"es de la table"_s;
        t.tagLogical = u"permet la d"_s + ckea + u"finition d'une adresse se terminant la plage d'adresses "_s + ckag + u" analyser"_s;
        t.tagTakeOver = u"permet la prise de contr"_s + ckoc + u"le de valeurs correspondantes des autres colonnes/tables avant de passer l'adresse"_s;
        t.tagMath = u"permet l'addition/soustraction de valeurs "_s + ckag + u" l'adresse"_s;
        break;
    case 3: // Italian
        t.titleSensors = u"Ricalcolo gli indirizzi dei sensori per tutti gli elementi del quadro do controllo"_s;
        t.titleAccessories = u"Ricalcolo gli indirizzi di accessori per tutti gli elementi del quadro do controllo"_s;
        t.recalc = u"Ricalcolo indirizzi"_s;
        t.rowSensors = u"Indirizzi di sensore"_s;
        t.rowAccessories = u"Indirizzi di accessori"_s;
        t.tagAddressType = u"qui "_s + ckeg + u" necessario selezionare un tipo di indirizzi"_s;
        t.tagStart = u"indirizzo iniziale dell'intervallo per essere cambiato"_s;
        t.tagEnd = u"indirizzo finale dell'intervallo per essere cambiato; se nulla "_s + ckeg + u" entrato qui, quindi il ricalcolo salir"_s + ckag + u" al pi"_s + ckug + u" alto indirizzo disponibile"_s;
        t.tagOffset = u"il valore da aggiungere"_s;
        t.onlySelected = u"ricalcolare solo le linee selezionate"_s;
        t.tagLogical = u"consente la definizione di l'ultimo indirizzo nell'intervallo di indirizzi da filtrare"_s;
        t.tagTakeOver = u"consente l'acquisizione di valori corrispondenti da altre colonne/tabelle prima di spostare l'indirizzo"_s;
        t.tagMath = u"consente l'aggiunta/sottrazione di valori all'indirizzo"_s;
        break;
    case 4: // Dutch
        t.titleSensors = u"Herberekening van de sensor-adressen voor alle elementen van het schakelbord"_s;
        t.titleAccessories = u"Herberekening van de accessoire adressen voor alle elementen van het schakelbord"_s;
        t.recalc = u"Herberekenen adressen"_s;
        t.rowSensors = u"Sensor adressen"_s;
        t.rowAccessories = u"Accessoire adressen"_s;
        t.tagAddressType = u"hier moet u selecteert u een adrestype"_s;
        t.tagStart = u"beginadres van het bereik te veranderen"_s;
        t.tagEnd = u"eindadres van het bereik te wijzigen; als hier niets wordt ingevoerd, dan is de herberekening zal omhoog gaan naar de hoogste beschikbare adres"_s;
        t.tagOffset = u"de waarde toe te voegen"_s;
        t.onlySelected = u"herberekenen alleen geselecteerd (gemarkeerd) lijnen"_s;
        t.tagLogical = u"maakt de definitie van een adres be"_s + cked + u"indiging van het bereik van adressen worden veranderd"_s;
        t.tagTakeOver = u"de overname van de desbetreffende waarden uit andere kolommen/tabellen ingeschakeld voordat het verschuiven van het adres"_s;
        t.tagMath = u"de optellen/aftrekken van waarden naar het adres in staat stelt"_s;
        break;
    case 5: // Swedish
        t.titleSensors = u"Omber"_s + ckae + u"kna sensor adresserna f"_s + ckoe + u"r alla element i v"_s + ckae + u"xeln"_s;
        // One letter outside ASCII is typed straight into this literal, so the compiler has to
        // read the source as UTF-8, as it must for the Japanese block.
        t.titleAccessories = u"Omber"_s + ckae + u"kna tillbeh"_s + ckoe + u"r adresserna för alla element i v"_s + ckae + u"xeln"_s;
        t.recalc = u"Ber"_s + ckae + u"kna om adresser"_s;
        t.rowSensors = u"Sensor adresserna"_s;
        t.rowAccessories = u"Tillbeh"_s + ckoe + u"r adresserna"_s;
        t.tagAddressType = u"h"_s + ckae + u"r m"_s + ckao + u"ste du v"_s + ckae + u"lja en adresstyp"_s;
        t.tagStart = u"startadress av sortimentet som ska "_s + ckae + u"ndras"_s;
        t.tagEnd = u"slutadress av sortimentet som ska "_s + ckae + u"ndras; om inget anges h"_s + ckae + u"r, d"_s + ckao + u" omr"_s + ckae + u"kning kommer att g"_s + ckao + u" upp till den h"_s + ckoe + u"gsta tillg"_s + ckae + u"ngliga adress"_s;
        t.tagOffset = u"v"_s + ckae + u"rdet att l"_s + ckae + u"gga till"_s;
        t.onlySelected = u"r"_s + ckae + u"kna om endast utvalda (markerade) linjer"_s;
        t.tagLogical = u"m"_s + ckoe + u"jligg"_s + ckoe + u"r definitionen av en adress avslutande av adressintervall som ska "_s + ckae + u"ndras"_s;
        t.tagTakeOver = u"g"_s + ckoe + u"r att "_s + ckoe + u"vertagandet av motsvarande v"_s + ckae + u"rden i andra kolumner/tabellerna innan man "_s + ckoe + u"verg"_s + ckao + u"r adressen"_s;
        t.tagMath = u"g"_s + ckoe + u"r till"_s + ckae + u"gg/subtraktion av v"_s + ckae + u"rden till adressen"_s;
        break;
    case 6: // Spanish
        t.titleSensors = u"Recalculando las direcciones del sensor para todos los elementos del tablero de distribuci"_s + ckoa + u"n"_s;
        t.titleAccessories = u"Recalculando las direcciones de accesorias para todos los elementos del tablero de distribuci"_s + ckoa + u"n"_s;
        t.recalc = u"Rec"_s + ckaa + u"lculo de direcciones"_s;
        t.rowSensors = u"Direcciones del sensor"_s;
        t.rowAccessories = u"Direcciones de accesorias"_s;
        t.tagAddressType = u"aqu"_s + ckia + u" tienes que seleccionar un tipo de direcci"_s + ckoa + u"n"_s;
        t.tagStart = u"direcci"_s + ckoa + u"n de inicio del rango que desea cambiar"_s;
        t.tagEnd = u"terminando direcci"_s + ckoa + u"n del rango que va a cambiar; si no se introduce nada aqu"_s + ckia + u", entonces el nuevo c"_s + ckaa + u"lculo va a subir a la m"_s + ckaa + u"xima direcci"_s + ckoa + u"n disponible"_s;
        t.tagOffset = u"el valor para agregar"_s;
        t.onlySelected = u"recalcular (resaltados) l"_s + ckia + u"neas seleccionadas"_s;
        t.tagLogical = u"permite la definici"_s + ckoa + u"n de una direcci"_s + ckoa + u"n que termina el rango de direcciones que desea cambiar"_s;
        t.tagTakeOver = u"permite la adquisici"_s + ckoa + u"n de los valores correspondientes de otras columnas/tablas antes de cambiar la direcci"_s + ckoa + u"n"_s;
        t.tagMath = u"permite la adici"_s + ckoa + u"n/sustracci"_s + ckoa + u"n de valores a la direcci"_s + ckoa + u"n"_s;
        break;
    case 7: // Danish
        t.titleSensors = u"Genberegne sensor-adresser for alle elementer i oversigten"_s;
        // Danish and Norwegian take ckoo where the Swedish block has ckoe in the same word, so
        // pieces cannot be copied between these blocks unchanged.
        t.titleAccessories = u"Genberegne tilbeh"_s + ckoo + u"r adresserne for alle elementer i oversigten"_s;
        t.recalc = u"Genberegne adresser"_s;
        t.rowSensors = u"Sensor adresserne"_s;
        t.rowAccessories = u"Tilbeh"_s + ckoo + u"r adresserne"_s;
        t.tagAddressType = u"her skal du v"_s + ckalige + u"lge en adressetype"_s;
        t.tagStart = u"startadresse af intervallet "_s + ckalige + u"ndres"_s;
        t.tagEnd = u"slutter adresse p"_s + ckao + u" omr"_s + ckao + u"det, der skal "_s + ckalige + u"ndres; hvis der ikke er indtastet her, og den nye beregning vil g"_s + ckao + u" op til den h"_s + ckoo + u"jeste tilg"_s + ckalige + u"ngelige adresse"_s;
        t.tagOffset = u"v"_s + ckalige + u"rdien for at tilf"_s + ckoo + u"je"_s;
        t.onlySelected = u"genberegne kun udvalgte (fremh"_s + ckalige + u"vet) linjer"_s;
        t.tagLogical = u"muligg"_s + ckoo + u"r definitionen af "_s + u"\u200B\u200B"_s + u"en adresse afslutning af forskellige adresser, der skal "_s + ckalige + u"ndres"_s;
        t.tagTakeOver = u"giver mulighed for overtagelse af tilsvarende v"_s + ckalige + u"rdier fra andre kolonner/borde f"_s + ckoo + u"r flytte adresse"_s;
        t.tagMath = u"g"_s + ckoo + u"r det muligt for addition/subtraktion af v"_s + ckalige + u"rdier til adressen"_s;
        break;
    case 8: // Portuguese
        t.titleSensors = u"Recalcular os endere"_s + ckccedille + u"os de sensor para todos os elementos do quadro"_s;
        t.titleAccessories = u"Recalculando os acess"_s + ckoa + u"rios endere"_s + ckccedille + u"os para todos os elementos do quadro"_s;
        t.recalc = u"Recalcular endere"_s + ckccedille + u"os"_s;
        t.rowSensors = u"Endere"_s + ckccedille + u"os de sensor"_s;
        t.rowAccessories = u"Endere"_s + ckccedille + u"os de acess"_s + ckoa + u"rios"_s;
        t.tagAddressType = u"aqui voc"_s + ckec + u" precisa selecionar um tipo de endere"_s + ckccedille + u"o"_s;
        t.tagStart = u"endere"_s + ckccedille + u"o de partida do intervalo a ser mudado"_s;
        t.tagEnd = u"terminando endere"_s + ckccedille + u"o do intervalo a ser mudado; se nada for digitado aqui, ent"_s + ckan + u"o o rec"_s + ckaa + u"lculo vai subir ao mais alto endere"_s + ckccedille + u"o dispon"_s + ckia + u"vel"_s;
        t.tagOffset = u"o valor a adicionar"_s;
        t.onlySelected = u"recalcular somente selecionado (real"_s + ckccedille + u"ado) linhas"_s;
        // Two constants may follow each other because + works from the left: the QString in front
        // has already taken in the first when the second is added.
        t.tagLogical = u"permite a defini"_s + ckccedille + ckan + u"o de um endere"_s + ckccedille + u"o que encerra o intervalo de endere"_s + ckccedille + u"os a ser alterado"_s;
        t.tagTakeOver = u"permite a aquisi"_s + ckccedille + ckan + u"o de valores correspondentes das outras colunas/tabelas antes de mudar o endere"_s + ckccedille + u"o"_s;
        t.tagMath = u"permite a adi"_s + ckccedille + ckan + u"o/subtra"_s + ckccedille + ckan + u"o de valores para o endere"_s + ckccedille + u"o"_s;
        break;
    case 9: // Norwegian
        t.titleSensors = u"Omberegne sensor adressene for alle elementene p"_s + ckao + u" sentralbordet"_s;
        t.titleAccessories = u"Omberegne tilbeh"_s + ckoo + u"r adressene for alle elementene p"_s + ckao + u" sentralbordet"_s;
        t.recalc = u"Omberegne adresser"_s;
        t.rowSensors = u"Sensor adressene"_s;
        t.rowAccessories = u"Tilbeh"_s + ckoo + u"r adressene"_s;
        t.tagAddressType = u"her m"_s + ckao + u" du velge adressetypen"_s;
        t.tagStart = u"startadressen av omr"_s + ckao + u"det som skal endres"_s;
        t.tagEnd = u"sluttadresse av omr"_s + ckao + u"det som skal endres; hvis ingenting er skrevet inn her, s"_s + ckao + u" omberegning vil g"_s + ckao + u" opp til den h"_s + ckoo + u"yeste tilgjengelige adresse"_s;
        t.tagOffset = u"verdien som skal legges"_s;
        t.onlySelected = u"omberegne bare utvalgte (markerte) linjer"_s;
        t.tagLogical = u"muliggj"_s + ckoo + u"r definisjonen av en adresse som avslutter omr"_s + ckao + u"det av adresser som skal endres"_s;
        t.tagTakeOver = u"gj"_s + ckoo + u"r overtakelsen av tilsvarende verdier fra andre kolonner/tabellene f"_s + ckoo + u"r skiftende adressen"_s;
        t.tagMath = u"muliggj"_s + ckoo + u"r addisjon/subtraksjon av verdier til adressen"_s;
        break;
    // The number 10 has no block, so it gets the English texts like other unlisted numbers.
    case 11: // Japanese
        t.titleSensors = u"スイッチ ボードのすべての要素のアドレスはセンサーの再計算"_s;
        t.titleAccessories = u"配電盤のすべての要素のためのアクセサリーアドレスを再計算"_s;
        t.recalc = u"アドレスを再計算"_s;
        t.rowSensors = u"センサーのアドレス"_s;
        t.rowAccessories = u"アクセサリアドレス"_s;
        t.tagAddressType = u"ここでは、アドレスの種類を選択する必要があります"_s;
        t.tagStart = u"変更する範囲の開始アドレス"_s;
        t.tagEnd = u"変更したい範囲の終了アドレス。何もここに入力されていない場合は、再計算 が最も高い利用可能なアドレスに上がるでしょう。"_s;
        t.tagOffset = u"加算する値"_s;
        t.onlySelected = u"唯一の選択した行を再計算"_s;
        t.tagLogical = u"スキャンするアドレス範囲の終端アドレスの定義を可能にする"_s;
        t.tagTakeOver = u"アドレスをシフトする前に、他の列/テーブルから対応する値の乗っ取りを可 能に"_s;
        t.tagMath = u"アドレスへの値の加算/減算を可能にします"_s;
        break;
    // Also catches 0 and negative numbers, so an unknown language setting still gives a dialog
    // with readable captions.
    default: // English
        t.titleSensors = u"Recalculating the sensor addresses for all elements of the switchboard"_s;
        t.titleAccessories = u"Recalculating the accessory addresses for all elements of the switchboard"_s;
        t.recalc = u"Recalc addresses"_s;
        t.rowSensors = u"Sensor addresses"_s;
        t.rowAccessories = u"Accessory addresses"_s;
        t.tagAddressType = u"here you must select a type of addresses first"_s;
        t.tagStart = u"starting address of the range to be changed"_s;
        t.tagEnd = u"ending address of the range to be changed; if nothing is entered here, then the recalculation will go up to the highest available address"_s;
        t.tagOffset = u"the value to be added"_s;
        t.onlySelected = u"recalculate only selected (highlighted) lines"_s;
        t.tagLogical = u"enables the definition of an address terminating the range of addresses to be changed"_s;
        t.tagTakeOver = u"enables the takeover of corresponding values from other columns/tables before shifting the address"_s;
        t.tagMath = u"enables the addition/subtraction of values to the address"_s;
        break;
    }
    // Has to come after the switch, when onlySelected is filled; before it, an empty text would be
    // copied.
    if (t.tagOnlySelected.isEmpty())
        t.tagOnlySelected = t.onlySelected;
    return t;
}

} // namespace ValueRecalc
