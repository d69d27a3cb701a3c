// Shared texts for the function mapping lists of the mfx window.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// Turns a language number into the display texts for decoder functions: triggers, conditions,
// effects, ranges and the limits set by driving state, direction and voltage. Each method reads
// gLanguage from the object that App::get() gives, switches on it and returns a QString from the
// matching case. Nothing is stored between calls, so the methods can run in any order. A number
// without a case falls to the default, which holds the English text. As the number is read anew on
// each call, a change shows in the next call only; a caller that keeps a string must fetch it
// again.
QString AppTexts::LanguageStringTrigger() const
{
    // Each case returns at once, so no break is needed, and the default returns too, so no path
    // ends without a value. With gLanguage 2 the result is "Ausl" + ckoe + "ser"; 10 has no case
    // and gives "Trigger". A new language needs its own case in each method, or it gets the
    // default there.
    switch (App::get().gLanguage) {
    case 1:
        return u"D"_s + ckea + u"clencheur"_s;
    case 2:
        return u"Ausl"_s + ckoe + u"ser"_s;
    // 3 and 4 give the same word as the default but keep their own label, so a later change of the
    // default text leaves them as they are.
    case 3: case 4:
        return u"Trigger"_s;
    case 5:
        return u"Utl"_s + ckoe + u"sare"_s;
    case 6:
        return u"Disparador"_s;
    case 7:
        return u"Udl"_s + ckoo + u"ser"_s;
    case 8:
        return u"Gatilho"_s;
    // 7 and 9 take ckoo where 5 takes ckoe in the same place of the word. The entries are not
    // interchangeable, so a text copied from one of these languages to another needs its entry
    // changed as well.
    case 9:
        return u"Utl"_s + ckoo + u"ser"_s;
    case 11:
        // These characters stand directly in the literal instead of coming from entries. The file
        // must be saved in the encoding the compiler reads, or the window shows wrong characters.
        return u"トリガー"_s;
    case 25:
        return u"Wyzwalacz"_s;
    case 26:
        // An entry may end a text. No empty literal is needed after it, because the chain already
        // began with a QString.
        return u"Kiv"_s + ckaa + u"lt"_s + ckoa;
    default:
        return u"Trigger"_s;
    }
}

// 7 and 9 share one return. To reword only one of them, split the label first, or the other
// language changes with it.
QString AppTexts::LanguageStringCondition() const
{
    switch (App::get().gLanguage) {
    case 1:
        // The entry opens the word, so it is the left operand of the first +. This needs a + that
        // accepts the entry before a QString, whereas the other joined texts in this method start
        // with a literal.
        return cGEa + u"tat"_s;
    case 2:
        return u"Bedingung"_s;
    case 3:
        return u"Condizione"_s;
    case 4:
        return u"Conditie"_s;
    case 5:
        return u"Tillst"_s + ckao + u"nd"_s;
    case 6:
        return u"Condici"_s + ckoa + u"n"_s;
    case 7: case 9:
        return u"Tilstand"_s;
    case 8:
        // Two entries follow each other, and their order matters. The + groups from the left, so
        // the literal takes ckccedille and that result takes ckan; the two entries are never added
        // to each other.
        return u"Condi"_s + ckccedille + ckan + u"o"_s;
    case 11:
        return u"調子"_s;
    case 25:
        return u"Warunek"_s;
    case 26:
        return u"Felt"_s + ckea + u"tel"_s;
    default:
        return u"Condition"_s;
    }
}

// 2, 5, 7 and 9 share "Effekt", while 25 has "Efekt" with a single f. That is the Polish spelling,
// so 25 cannot join the shared label.
QString AppTexts::LanguageStringEffect() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Effet"_s;
    case 2: case 5: case 7: case 9:
        return u"Effekt"_s;
    case 3:
        return u"Effetto"_s;
    case 4:
        return u"Effect"_s;
    case 6:
        return u"Efecto"_s;
    case 8:
        return u"Efeito"_s;
    case 11:
        return u"効果"_s;
    case 25:
        return u"Efekt"_s;
    case 26:
        return u"Hat"_s + ckaa + u"s"_s;
    default:
        return u"Effect"_s;
    }
}

// The set of languages differs between methods. 25 and 26 have cases in LanguageStringTrigger but
// none here, so both get "Name". Check each switch by itself before relying on a translation.
QString AppTexts::LanguageStringName() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Nom"_s;
    case 2:
        return u"Name"_s;
    case 3: case 8:
        return u"Nome"_s;
    case 4:
        return u"Naam"_s;
    case 5:
        return u"Namn"_s;
    case 6:
        // "Nombre" is also what LanguageStringAnzahl returns for 1, with another meaning. A text
        // does not tell which method it came from, so it serves for display and not as a key.
        return u"Nombre"_s;
    case 7: case 9:
        return u"Navn"_s;
    case 11:
        return u"名前"_s;
    default:
        return u"Name"_s;
    }
}

// Only 2 needs a join here. The other returns hand out one literal, for which the Qt suffix _s
// builds a QString over static data without copying characters at run time; a joined text is put
// together on each call.
QString AppTexts::LanguageStringVolume() const
{
    switch (App::get().gLanguage) {
    case 1: case 3: case 4: case 8:
        return u"Volume"_s;
    case 2:
        return u"Lautst"_s + ckae + u"rke"_s;
    case 5:
        return u"Volym"_s;
    case 6:
        return u"Volumen"_s;
    case 7:
        return u"Bind"_s;
    case 9:
        return u"Volum"_s;
    case 11:
        return u"ボリューム"_s;
    default:
        return u"Volume"_s;
    }
}

// "Gruppe", "Gruppo", "Groep", "Grupp" and "Grupo" differ by a letter or two, so go by the case
// number and not by the look of the word when changing one.
QString AppTexts::LanguageStringGroup() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Groupe"_s;
    case 2: case 7: case 9:
        return u"Gruppe"_s;
    case 3:
        return u"Gruppo"_s;
    case 4:
        return u"Groep"_s;
    case 5:
        return u"Grupp"_s;
    case 6: case 8:
        return u"Grupo"_s;
    case 11:
        return u"グループ"_s;
    default:
        return u"Group"_s;
    }
}

// 4, 5, 7 and 9 share "Puls", and 6 and 8 share "Pulso". 25 and 26 have no case and get "Pulse".
QString AppTexts::LanguageStringPulse() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Impulsion"_s;
    case 2:
        return u"Moment"_s;
    case 3:
        return u"Pulse"_s;
    case 4: case 5: case 7: case 9:
        return u"Puls"_s;
    case 6: case 8:
        return u"Pulso"_s;
    case 11:
        return u"パルス"_s;
    default:
        return u"Pulse"_s;
    }
}

// These are whole phrases, so the gaps between words matter. They sit inside the literals, as in
// "lectionner le type de d"; an entry replaces a letter and does not bring a space along.
QString AppTexts::LanguageStringSelectDecoderType() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"s"_s + ckea + u"lectionner le type de d"_s + ckea + u"codeur"_s;
    case 2:
        return u"Decoder-Typ ausw"_s + ckae + u"hlen"_s;
    case 3:
        return u"elezionare il tipo di decodificatore"_s;
    case 4:
        return u"selecteer het type decoder"_s;
    case 5:
        return u"v"_s + ckae + u"lj typ av avkodare"_s;
    case 6:
        return u"seleccione el tipo de decodificador"_s;
    case 7:
        return u"v"_s + ckalige + u"lg type dekoder"_s;
    case 8:
        return u"selecione o tipo de decodificador"_s;
    case 9:
        return u"velg type dekoder"_s;
    case 11:
        return u"デコーダの種類を選択"_s;
    case 25:
        return u"wybierz typ dekodera"_s;
    case 26:
        // Nine pieces join from left to right, five literals and four entries. The breaks fall
        // inside words: "dek" + ckoa + "der" is one word, and the space in "der t" separates it
        // from the next.
        return u"v"_s + ckaa + u"lassza ki a dek"_s + ckoa + u"der t"_s + ckia + u"pus"_s + ckaa + u"t"_s;
    default:
        return u"select type of decoder"_s;
    }
}

QString AppTexts::LanguageStringFunctionRange() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Gamme de fonctions"_s;
    case 2:
        return u"Funktionsbereich"_s;
    case 3:
        return u"Gamma di funzioni"_s;
    case 4:
        return u"Bereik van functies"_s;
    case 5:
        return u"Utbud av funktioner"_s;
    case 6:
        return u"Rango de funciones"_s;
    case 7:
        return u"R"_s + ckalige + u"kke funktioner"_s;
    case 8:
        // The plural takes ckon + "es" after ckccedille, while the singular in
        // LanguageStringCondition takes ckan + "o". Entry and ending belong together, so change
        // both or neither.
        return u"Gama de fun"_s + ckccedille + ckon + u"es"_s;
    case 9:
        return u"Funksjonen utvalg"_s;
    case 11:
        return u"機能範囲"_s;
    default:
        return u"Function range"_s;
    }
}

// 2 and the default both give "Mapping", through separate returns, and 5 has "Mappning" with one
// letter more, which is the Swedish word.
QString AppTexts::LanguageStringFunctionMapping() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Affectation"_s;
    case 2:
        return u"Mapping"_s;
    case 3:
        return u"Mappatura"_s;
    case 4:
        return u"Toewijzing"_s;
    case 5:
        return u"Mappning"_s;
    case 6:
        return u"Asignaci"_s + ckoa + u"n"_s;
    case 7:
        return u"Tildeling"_s;
    case 8:
        return u"Mapeamento"_s;
    case 9:
        return u"Tilordning"_s;
    case 11:
        return u"マッピング"_s;
    default:
        return u"Mapping"_s;
    }
}

// 7 and 9 use the same compound but spell it differently: 7 needs ckalige, 9 is the plain literal
// "Standardverdier". That is why they have separate cases here, although LanguageStringCondition
// lets them share one.
QString AppTexts::LanguageStringDefaults() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Valeurs par d"_s + ckea + u"faut"_s;
    case 2:
        return u"Werkswerte"_s;
    case 3:
        return u"Valori predefiniti"_s;
    case 4:
        return u"Standaard"_s;
    case 5:
        return u"Standardv"_s + ckae + u"rden"_s;
    case 6:
        return u"Valores predeterminados"_s;
    case 7:
        return u"Standardv"_s + ckalige + u"rdier"_s;
    case 8:
        return u"Valores predefinidos"_s;
    case 9:
        return u"Standardverdier"_s;
    case 11:
        return u"初期値"_s;
    default:
        return u"Defaults"_s;
    }
}

// Counterpart of LanguageStringNurBeiFahrt, standing against driving. In each language both use
// the same limiting word, as in "nur im Stand" and "nur bei Fahrt"; in the Japanese text it comes
// last. Reword the two together so that they still read as a pair.
QString AppTexts::LanguageStringNurImStand() const
{
    switch (App::get().gLanguage) {
    case 1:
        // Here ckag is a word of its own. The space at the end of "seulement " and the one at the
        // start of " l'arr" keep it apart; without them three words would run together.
        return u"seulement "_s + ckag + u" l'arr"_s + ckec + u"t"_s;
    case 2:
        return u"nur im Stand"_s;
    case 3:
        return u"solo da fermo"_s;
    case 4:
        return u"alleen bij stilstand"_s;
    case 5:
        return u"endast vid stillast"_s + ckao + u"ende"_s;
    case 6:
        return u"solo en parada"_s;
    case 7:
        return u"kun ved stilstand"_s;
    case 8:
        return u"apenas parado"_s;
    case 9:
        return u"bare ved stillstand"_s;
    case 11:
        return u"停止中のみ"_s;
    case 25:
        return u"tylko podczas postoju"_s;
    case 26:
        return u"csak "_s + ckaa + u"ll"_s + ckaa + u"s k"_s + ckoe + u"zben"_s;
    default:
        return u"only while standing"_s;
    }
}

// The cases cover the same languages as those of LanguageStringNurImStand. A caller that picks one
// of the two by driving state therefore never gets a translated text for one and the default for
// the other.
QString AppTexts::LanguageStringNurBeiFahrt() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"seulement en marche"_s;
    case 2:
        return u"nur bei Fahrt"_s;
    case 3:
        return u"solo in marcia"_s;
    case 4:
        return u"alleen tijdens het rijden"_s;
    case 5:
        return u"endast under k"_s + ckoe + u"rning"_s;
    case 6:
        return u"solo en marcha"_s;
    case 7:
        return u"kun under k"_s + ckoo + u"rsel"_s;
    case 8:
        return u"apenas em marcha"_s;
    case 9:
        return u"bare under kj"_s + ckoo + u"ring"_s;
    case 11:
        return u"走行中のみ"_s;
    case 25:
        return u"tylko podczas jazdy"_s;
    case 26:
        return u"csak menet k"_s + ckoe + u"zben"_s;
    default:
        return u"only while driving"_s;
    }
}

// Counterpart of LanguageStringNurRueckwaerts. Both limit by direction, while the two methods
// before them limit by movement, and all four use the same limiting word within a language.
QString AppTexts::LanguageStringNurVorwaerts() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"seulement en marche avant"_s;
    case 2:
        return u"nur Vorw"_s + ckae + u"rts"_s;
    case 3:
        return u"solo in avanti"_s;
    case 4:
        return u"alleen vooruit"_s;
    case 5:
        return u"endast fram"_s + ckao + u"t"_s;
    case 6:
        return u"solo hacia adelante"_s;
    case 7:
        return u"kun fremad"_s;
    case 8:
        return u"apenas para a frente"_s;
    case 9:
        return u"bare forover"_s;
    case 11:
        return u"前進時のみ"_s;
    case 25:
        return u"tylko do przodu"_s;
    case 26:
        // The ő stands directly in the literal, while ckaa supplies another accented letter of the
        // same text. Both ways can be mixed in one string, so do not expect each special letter to
        // come from an entry.
        return u"csak előre ir"_s + ckaa + u"nyban"_s;
    default:
        return u"only in forward direction"_s;
    }
}

QString AppTexts::LanguageStringNurRueckwaerts() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"seulement en marche arri"_s + ckeg + u"re"_s;
    case 2:
        // One word with two different entries. Exchanging ckue and ckae would still compile and
        // only show as a wrong word on screen, so check such joins by reading the result.
        return u"nur R"_s + ckue + u"ckw"_s + ckae + u"rts"_s;
    case 3:
        return u"solo all'indietro"_s;
    case 4:
        return u"alleen achteruit"_s;
    case 5:
        return u"endast bak"_s + ckao + u"t"_s;
    case 6:
        return u"solo hacia atr"_s + ckaa + u"s"_s;
    case 7:
        return u"kun bagl"_s + ckalige + u"ns"_s;
    case 8:
        return u"apenas para tr"_s + ckaa + u"s"_s;
    case 9:
        return u"bare bakover"_s;
    case 11:
        return u"後進時のみ"_s;
    case 25:
        return u"tylko do tyłu"_s;
    case 26:
        return u"csak h"_s + ckaa + u"tra ir"_s + ckaa + u"nyban"_s;
    default:
        return u"only in reverse direction"_s;
    }
}

// Partner of LanguageStringPegelOhne. The text for 2 says that a level is present, "mit Pegel",
// while the others speak of high voltage. Each language must keep the same point of view in both
// methods, or the contrast is lost.
QString AppTexts::LanguageStringPegelMit() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"tension "_s + ckea + u"lev"_s + ckea + u"e"_s;
    case 2:
        return u"mit Pegel"_s;
    case 3:
        return u"tensione alta"_s;
    case 4:
        return u"spanning hoog"_s;
    case 5:
        return u"sp"_s + ckae + u"nning h"_s + ckoe + u"g"_s;
    case 6:
        return u"alto voltaje"_s;
    case 7:
        return u"sp"_s + ckalige + u"nding h"_s + ckoo + u"j"_s;
    case 8:
        return u"tens"_s + ckan + u"o alta"_s;
    case 9:
        return u"spenning h"_s + ckoo + u"y"_s;
    case 11:
        return u"高電圧"_s;
    case 25:
        return u"wysokie napięcie"_s;
    case 26:
        return u"magas fesz"_s + ckue + u"lts"_s + ckea + u"g"_s;
    default:
        return u"voltage high"_s;
    }
}

QString AppTexts::LanguageStringPegelOhne() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"tension basse"_s;
    case 2:
        return u"ohne Pegel"_s;
    case 3:
        return u"tensione bassa"_s;
    case 4:
        return u"spanning laag"_s;
    case 5:
        // Low is "l" + ckao + "g" here, and high is "h" + ckoe + "g" in LanguageStringPegelMit.
        // The two words differ in their first letter and in the entry, so copying one means
        // changing both.
        return u"sp"_s + ckae + u"nning l"_s + ckao + u"g"_s;
    case 6:
        return u"bajo voltaje"_s;
    case 7:
        return u"sp"_s + ckalige + u"nding lav"_s;
    case 8:
        return u"tens"_s + ckan + u"o baixa"_s;
    case 9:
        return u"spenning lav"_s;
    case 11:
        return u"低電圧"_s;
    case 25:
        return u"niskie napięcie"_s;
    case 26:
        return u"alacsony fesz"_s + ckue + u"lts"_s + ckea + u"g"_s;
    default:
        return u"voltage low"_s;
    }
}

// 6 and 8 share one text, and so do 7 and 9. LanguageStringFlankeFallend keeps only the first of
// these pairs together.
QString AppTexts::LanguageStringFlankeSteigend() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"front montant"_s;
    case 2:
        return u"steigende Flanke"_s;
    case 3:
        return u"fronte di salita"_s;
    case 4:
        return u"stijgende flank"_s;
    case 5:
        return u"stigande flank"_s;
    case 6: case 8:
        return u"flanco ascendente"_s;
    case 7: case 9:
        return u"stigende flanke"_s;
    case 11:
        return u"立ち上がりエッジ"_s;
    case 25:
        return u"zbocze narastające"_s;
    case 26:
        // The literal with a single space is all that separates the two words: ckoa ends the first
        // and ckea opens the second. Dropping it as if it were empty would join them.
        return u"felfut"_s + ckoa + u" "_s + ckea + u"l"_s;
    default:
        return u"rising flank"_s;
    }
}

QString AppTexts::LanguageStringFlankeFallend() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"front descendant"_s;
    case 2:
        return u"fallende Flanke"_s;
    case 3:
        return u"fronte di discesa"_s;
    case 4:
        return u"dalende flank"_s;
    case 5:
        return u"fallande flank"_s;
    case 6: case 8:
        return u"flanco descendente"_s;
    // 7 has "faldende" and 9 has "fallende", so they need a case each, whereas "stigende" in
    // LanguageStringFlankeSteigend is the same word in both languages.
    case 7:
        return u"faldende flanke"_s;
    case 9:
        return u"fallende flanke"_s;
    case 11:
        return u"立ち下がりエッジ"_s;
    case 25:
        return u"zbocze opadające"_s;
    case 26:
        return u"lefut"_s + ckoa + u" "_s + ckea + u"l"_s;
    default:
        return u"falling flank"_s;
    }
}
