// Shared texts for the mfx programming window.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// Provides labels for signals, values, addresses, sounds and the reading and writing of CVs, each
// picked from one switch on gLanguage. The methods neither call each other nor keep a result, so
// their order does not matter and each call reflects the current number. LanguageStringPreferences
// also takes a flag that chooses between two wordings in some languages. 25 and 26 have cases only
// in LanguageStringClearAllMarkings, LanguageStringWait, LanguageStringDrehscheibe and
// LanguageStringConnected; elsewhere they get the English default, like any number without a case.
QString AppTexts::LanguageStringHauptsignal() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Signal principal"_s;
    case 2:
        return u"Hauptsignal"_s;
    case 3:
        return u"Segnale principale"_s;
    case 4:
        return u"Hoofdsein"_s;
    case 5:
        return u"Huvudsignal"_s;
    case 6:
        // cknt replaces one letter inside the word. LanguageStringVorsignal builds the same word
        // from the same three pieces, so a change here has to be made there too.
        return u"Se"_s + cknt + u"al principal"_s;
    case 7: case 9:
        return u"Hovedsignal"_s;
    case 8:
        return u"Sinal principal"_s;
    case 11:
        return u"場内信号機"_s;
    default:
        return u"Home signal"_s;
    }
}

// Partner of LanguageStringHauptsignal. Within each language both use the same word for signal, as
// in "Hoofdsein" and "Voorsein", so that a user sees the two kinds as belonging together.
QString AppTexts::LanguageStringVorsignal() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Signal d'annonce"_s;
    case 2:
        return u"Vorsignal"_s;
    case 3:
        return u"Segnale di avviso"_s;
    case 4:
        return u"Voorsein"_s;
    case 5: case 7: case 9:
        return u"F"_s + ckoe + u"rsignal"_s;
    case 6:
        return u"Se"_s + cknt + u"al de aviso"_s;
    case 8:
        return u"Sinal de alerta"_s;
    case 11:
        return u"遠方信号機"_s;
    default:
        return u"Distant signal"_s;
    }
}

// The texts are in lower case except for "Grafik" under 2, a German noun that needs its capital. A
// caller that wants uniform case cannot simply convert the result.
QString AppTexts::LanguageStringGraphic() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"graphisme"_s;
    case 2:
        return u"Grafik"_s;
    case 3:
        return u"grafica"_s;
    case 4:
        return u"grafisch"_s;
    case 5: case 7: case 9:
        return u"grafisk"_s;
    case 6: case 8:
        return u"gr"_s + ckaa + u"fico"_s;
    case 11:
        return u"グラフィック"_s;
    default:
        return u"graphic"_s;
    }
}

// For 5 and 7 the entry and the ending both differ: "V" + ckae + "rde" against "V" + ckalige +
// "rdi". Replacing only the entry does not turn one word into the other.
QString AppTexts::LanguageStringValue() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Valeur"_s;
    case 2:
        return u"Wert"_s;
    case 3:
        return u"Valore"_s;
    case 4:
        return u"Waarde"_s;
    case 5:
        return u"V"_s + ckae + u"rde"_s;
    case 6: case 8:
        return u"Valor"_s;
    case 7:
        return u"V"_s + ckalige + u"rdi"_s;
    case 9:
        return u"Vurdere"_s;
    case 11:
        return u"価値"_s;
    default:
        return u"Value"_s;
    }
}

QString AppTexts::LanguageStringSize() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Taille"_s;
    case 2:
        // The word needs ckoe and csz directly after each other. As "Gr" comes first, both are
        // appended to a string, and only the final "e" follows as a literal.
        return u"Gr"_s + ckoe + csz + u"e"_s;
    case 3:
        return u"Dimensione"_s;
    case 4:
        return u"Grootte"_s;
    case 5:
        return u"Omf"_s + ckao + u"ng"_s;
    case 6:
        return u"Tama"_s + cknt + u"o"_s;
    // 7 and 9 share the plain word "Omfang", while 5 needs ckao in the same place and therefore
    // has its own case.
    case 7: case 9:
        return u"Omfang"_s;
    case 8:
        return u"Tamanho"_s;
    case 11:
        return u"サイズ"_s;
    default:
        return u"Size"_s;
    }
}

// The texts for 2 and 9 differ only in the capital B, "sende Byte" and "sende byte". German writes
// the noun with a capital and Norwegian does not, so they stay separate.
QString AppTexts::LanguageStringSendByte() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"envoyer l'octet"_s;
    case 2:
        return u"sende Byte"_s;
    case 3:
        return u"inviare il byte"_s;
    case 4:
        return u"byte verzenden"_s;
    case 5:
        return u"skicka byte"_s;
    case 6: case 8:
        return u"enviar byte"_s;
    case 7:
        return u"afsend byte"_s;
    case 9:
        return u"sende byte"_s;
    case 11:
        return u"バイト送信"_s;
    default:
        return u"send byte"_s;
    }
}

// 5, 7 and 9 each begin with "ingen " but spell the second word in three ways: with ckae, with
// ckalige and as the plain "endring". None of them can share a case.
QString AppTexts::LanguageStringNoChanges() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"aucun changement"_s;
    case 2:
        // The space at the end of "keine " separates the words, because the entry that follows
        // opens the noun. The entry here is cGAe, not the ckae used for 5, and the two must not be
        // exchanged.
        return u"keine "_s + cGAe + u"nderung"_s;
    case 3:
        return u"nessuna modifica"_s;
    case 4:
        return u"geen wijziging"_s;
    case 5:
        return u"ingen "_s + ckae + u"ndring"_s;
    case 6:
        return u"sin cambios"_s;
    case 7:
        return u"ingen "_s + ckalige + u"ndring"_s;
    case 8:
        return u"sem altera"_s + ckccedille + ckan + u"o"_s;
    case 9:
        return u"ingen endring"_s;
    case 11:
        return u"変更なし"_s;
    default:
        return u"no change"_s;
    }
}

// Unlike most methods here, this one also has texts for 25 and 26, so a change of meaning has to
// be carried through twelve cases and the default.
QString AppTexts::LanguageStringClearAllMarkings() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Effacer les marques"_s;
    case 2:
        return u"Markierungen l"_s + ckoe + u"schen"_s;
    case 3:
        return u"Eliminare i segni"_s;
    case 4:
        return u"Verwijder de markeringen"_s;
    case 5:
        return u"Radera alla markeringar"_s;
    case 6:
        return u"Borrar las marcas"_s;
    case 7: case 9:
        return u"Slette alle markeringer"_s;
    case 8:
        return u"Excluir as marca"_s + ckccedille + ckon + u"es"_s;
    case 11:
        return u"すべてのマーキングを消去"_s;
    case 25:
        return u"Usuń wszystkie oznaczenia"_s;
    case 26:
        // Eleven pieces, six literals and five entries: ckoe four times and ckea once. The only
        // spaces are those in "lje az ", which separate three words, and the one in "sszes jel",
        // which starts the last word.
        return u"T"_s + ckoe + u"r"_s + ckoe + u"lje az "_s + ckoe + u"sszes jel"_s + ckoe + u"l"_s + ckea + u"st"_s;
    default:
        return u"Clear all markings"_s;
    }
}

// Each language holds the whole phrase, because the word order differs: "lange Adresse" puts the
// adjective first, "adresse longue" puts it last. The text cannot be built from a word for address
// and a fixed prefix.
QString AppTexts::LanguageStringLongAddress() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"adresse longue"_s;
    case 2:
        return u"lange Adresse"_s;
    case 3:
        return u"indirizzo lungo"_s;
    case 4:
        return u"lang adres"_s;
    case 5:
        return u"l"_s + ckao + u"ng adress"_s;
    case 6:
        return u"direcci"_s + ckoa + u"n larga"_s;
    case 7: case 9:
        return u"lang adresse"_s;
    case 8:
        return u"endere"_s + ckccedille + u"o longo"_s;
    case 11:
        return u"ロングアドレス"_s;
    default:
        return u"long address"_s;
    }
}

// Three pairs share a return: 2 and 4, 6 and 8, 7 and 9. Rewording one language of a pair means
// giving it its own case first.
QString AppTexts::LanguageStringLicht() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Lumi"_s + ckeg + u"re"_s;
    case 2: case 4:
        return u"Licht"_s;
    case 3:
        return u"Luce"_s;
    case 5:
        return u"Ljus"_s;
    case 6: case 8:
        return u"Luz"_s;
    case 7: case 9:
        return u"Lys"_s;
    case 11:
        return u"ライト"_s;
    default:
        return u"Light"_s;
    }
}

// The text for 7 and 9 says write-protected where the others say that the value can only be read.
// The meaning for the user is the same, but a literal translation back would not give "read only".
QString AppTexts::LanguageStringReadOnly() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"lecture seule"_s;
    case 2:
        return u"nur lesbar"_s;
    case 3:
        return u"sola lettura"_s;
    case 4:
        return u"alleen lezen"_s;
    case 5:
        return u"endast l"_s + ckae + u"sbar"_s;
    case 6:
        return u"solo lectura"_s;
    case 7: case 9:
        return u"skrivebeskyttet"_s;
    case 8:
        return u"somente leitura"_s;
    case 11:
        return u"読み取り専用"_s;
    default:
        return u"read only"_s;
    }
}

// 6 and 8 have similar words that split at different places: "Inversi" + ckoa + "n" against
// "Invers" + ckan + "o". The i belongs to the literal in the first one only.
QString AppTexts::LanguageStringKehre() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Retournement"_s;
    case 2:
        return u"Kehre"_s;
    case 3:
        return u"Inversione"_s;
    case 4:
        return u"Keren"_s;
    case 5:
        return u"V"_s + ckae + u"ndning"_s;
    case 6:
        return u"Inversi"_s + ckoa + u"n"_s;
    case 7: case 9:
        return u"Vending"_s;
    case 8:
        return u"Invers"_s + ckan + u"o"_s;
    case 11:
        return u"折り返し"_s;
    default:
        return u"Reversal"_s;
    }
}

// "Aantal", "Antal" and "Antall" belong to 4, to 5 and 7, and to 9. They differ by one letter
// each, so match a change to the case number.
QString AppTexts::LanguageStringAnzahl() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Nombre"_s;
    case 2:
        return u"Anzahl"_s;
    case 3:
        return u"Numero"_s;
    case 4:
        return u"Aantal"_s;
    case 5: case 7:
        return u"Antal"_s;
    case 6:
        return u"Cantidad"_s;
    case 8:
        return u"Quantidade"_s;
    case 9:
        return u"Antall"_s;
    case 11:
        return u"数"_s;
    default:
        return u"Amount"_s;
    }
}

// 7 and 9 end alike, in "kkef" + ckoo + "lge", but 7 begins with "R" + ckalige and 9 with the
// plain "Re". The common ending is not enough for a shared case.
QString AppTexts::LanguageStringSequence() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"S"_s + ckea + u"quence"_s;
    case 2:
        return u"Reihenfolge"_s;
    case 3:
        return u"Sequenza"_s;
    case 4:
        return u"Volgorde"_s;
    case 5:
        return u"Ordningsf"_s + ckoe + u"ljd"_s;
    case 6:
        return u"Secuencia"_s;
    case 7:
        return u"R"_s + ckalige + u"kkef"_s + ckoo + u"lge"_s;
    case 8:
        // ckec stands here where the text for 1 has ckea. The words look alike, but the accent
        // differs between the two languages, so the entries must not be swapped.
        return u"Sequ"_s + ckec + u"ncia"_s;
    case 9:
        return u"Rekkef"_s + ckoo + u"lge"_s;
    case 11:
        return u"順序"_s;
    default:
        return u"Sequence"_s;
    }
}

// The single quotes are part of every text, the default included, so the name stands out within a
// sentence. A caller that adds quotes of its own would show them doubled.
QString AppTexts::LanguageStringZuzizuviru() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"'Monde d'exploitation'"_s;
    case 2:
        return u"'Zuzizuviru'"_s;
    case 3:
        return u"'Mondo di esercizio'"_s;
    case 4:
        return u"'Wereld van bedrijf'"_s;
    case 5:
        return u"'Driftv"_s + ckae + u"rld'"_s;
    case 6:
        return u"'Mundo de operaci"_s + ckoa + u"n'"_s;
    case 7: case 9:
        return u"'Driftsverden'"_s;
    case 8:
        // The closing quote sits in the last literal, directly after the o. If the ending is
        // changed, keep the quote, since the opening one is in the first literal.
        return u"'Mundo de opera"_s + ckccedille + ckan + u"o'"_s;
    case 11:
        return u"'運行の世界'"_s;
    default:
        return u"'World of Operation'"_s;
    }
}

// For 8 the word is the plural of the one in LanguageStringLongAddress, "endere" + ckccedille +
// "o", with "Sub" in front and an s at the end. Keep both methods on the same stem.
QString AppTexts::LanguageStringSubAddresses() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Sous-adresses"_s;
    case 2:
        return u"Unteradressen"_s;
    case 3:
        return u"Sottoindirizzi"_s;
    case 4:
        return u"Subadressen"_s;
    case 5: case 7: case 9:
        return u"Underadresser"_s;
    case 6:
        return u"Subdirecciones"_s;
    case 8:
        return u"Subendere"_s + ckccedille + u"os"_s;
    case 11:
        return u"サブアドレス"_s;
    default:
        return u"Sub addresses"_s;
    }
}

// 2, 5 and 9 share "Protokoll"; 7 has a single l at the end and so stands alone. 4 matches the
// default but keeps its own return.
QString AppTexts::LanguageStringProtocol() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Protocole"_s;
    case 2: case 5: case 9:
        return u"Protokoll"_s;
    case 3:
        return u"Protocollo"_s;
    case 4:
        return u"Protocol"_s;
    case 6: case 8:
        return u"Protocolo"_s;
    case 7:
        return u"Protokol"_s;
    case 11:
        return u"プロトコール"_s;
    default:
        return u"Protocol"_s;
    }
}

// 5, 7 and 9 have one word in three spellings: "Hj" + ckae + "lp", "Hj" + ckalige + "lp" and
// "Hjelp". LanguageStringShowHelpText uses the same three stems, so a change here should match
// there.
QString AppTexts::LanguageStringHelp() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Aide"_s;
    case 2:
        return u"Hilfe"_s;
    case 3:
        return u"Aiuto"_s;
    case 4:
        return u"Hulp"_s;
    case 5:
        return u"Hj"_s + ckae + u"lp"_s;
    case 6:
        return u"Ayuda"_s;
    case 7:
        return u"Hj"_s + ckalige + u"lp"_s;
    case 8:
        return u"Ajuda"_s;
    case 9:
        return u"Hjelp"_s;
    case 11:
        return u"ヘルプ"_s;
    default:
        return u"Help"_s;
    }
}

// formal matters only for 2 and 9, which have two wordings; every other language returns the same
// text for true and false. With 9, true gives "Preferanser" and false gives "Innstillinger". These
// two cases come first in the switch, but the order of the cases has no effect on the result.
QString AppTexts::LanguageStringPreferences(bool formal) const
{
    switch (App::get().gLanguage) {
    case 2:
        // The + binds more tightly than the ?:, so the three pieces form one complete text before
        // the choice, and no brackets are needed. With formal false the result is "Einstellungen".
        return formal ? u"Pr"_s + ckae + u"ferenzen"_s : u"Einstellungen"_s;
    case 9:
        return formal ? u"Preferanser"_s : u"Innstillinger"_s;
    case 1:
        return u"Pr"_s + ckea + u"f"_s + ckea + u"rences"_s;
    case 3:
        return u"Preferenze"_s;
    case 4:
        return u"Instellingen"_s;
    case 5:
        return u"Preferenser"_s;
    case 6:
        return u"Preferencias"_s;
    case 7:
        return u"Indstillinger"_s;
    case 8:
        return u"Prefer"_s + ckec + u"ncias"_s;
    case 11:
        return u"設定"_s;
    default:
        return u"Preferences"_s;
    }
}

// Four distinct words cover all cases: "Type", "Typ", "Tipo" and the Japanese one. The first is
// also the default, yet its four languages keep their own label and would not follow a change of
// the English text.
QString AppTexts::LanguageStringType() const
{
    switch (App::get().gLanguage) {
    case 1: case 4: case 7: case 9:
        return u"Type"_s;
    case 2: case 5:
        return u"Typ"_s;
    case 3: case 6: case 8:
        return u"Tipo"_s;
    case 11:
        return u"タイプ"_s;
    default:
        return u"Type"_s;
    }
}

// The texts carry no full stop, so a caller that wants one must add it. The text for 11 is a whole
// word of four full-width characters and takes more room than "Addr", which also has four letters;
// allow for that in narrow columns.
QString AppTexts::LanguageStringAddrAbbreviation() const
{
    switch (App::get().gLanguage) {
    case 1: case 2: case 4: case 5: case 7: case 9:
        return u"Adr"_s;
    case 3:
        return u"Ind"_s;
    case 6:
        return u"Dir"_s;
    case 8:
        return u"End"_s;
    case 11:
        return u"アドレス"_s;
    default:
        return u"Addr"_s;
    }
}

QString AppTexts::LanguageStringRead() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Lire"_s;
    case 2:
        return u"Lesen"_s;
    case 3:
        return u"Leggere"_s;
    case 4:
        return u"Lezen"_s;
    case 5:
        return u"L"_s + ckae + u"s"_s;
    case 6:
        // "Leer" is the Spanish verb for reading. It has nothing to do with LanguageStringLeer,
        // which gives "leer" for 2 in the sense of empty, so go by the method and not by the word.
        return u"Leer"_s;
    case 7:
        return u"L"_s + ckalige + u"s"_s;
    case 8:
        return u"Ler"_s;
    case 9:
        return u"Les"_s;
    case 11:
        return u"読み取り"_s;
    default:
        return u"Read"_s;
    }
}

// The phrase cannot be made by adding words to LanguageStringRead. 2 changes the verb from "Lesen"
// to "Lese alle CVs", and 4 puts it last, "Alle CV's lezen". The plural of CV also differs: "CVs",
// "CV's", "CV'er", "CV-er" or plain "CV".
QString AppTexts::LanguageStringReadAllCVs() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Lire tous les CVs"_s;
    case 2:
        return u"Lese alle CVs"_s;
    case 3:
        return u"Leggere tutti i CV"_s;
    case 4:
        return u"Alle CV's lezen"_s;
    case 5:
        return u"L"_s + ckae + u"s alla CV"_s;
    case 6:
        return u"Leer todos los CVs"_s;
    case 7:
        return u"L"_s + ckalige + u"s alle CV'er"_s;
    case 8:
        return u"Ler todos os CVs"_s;
    case 9:
        return u"Les alle CV-er"_s;
    case 11:
        return u"すべてのCVを読み取り"_s;
    default:
        return u"Read all CVs"_s;
    }
}

QString AppTexts::LanguageStringWrite() const
{
    switch (App::get().gLanguage) {
    case 1:
        return cGEa + u"crire"_s;
    case 2:
        // The text for 2 uses the verb for changing rather than the one for writing, and
        // LanguageStringWriteAllCVs uses the same verb. Replace it in both or in neither, so that
        // the two labels still match.
        return cGAe + u"ndern"_s;
    case 3:
        return u"Scrivere"_s;
    case 4:
        return u"Schrijven"_s;
    case 5: case 7: case 9:
        return u"Skriv"_s;
    case 6:
        return u"Escribir"_s;
    case 8:
        return u"Escrever"_s;
    case 11:
        return u"書き込み"_s;
    default:
        return u"Write"_s;
    }
}

// 5, 7 and 9 share "Skriv" in LanguageStringWrite but need separate cases here, because the words
// that follow differ: "alla CV", "alle CV'er" and "alle CV-er".
QString AppTexts::LanguageStringWriteAllCVs() const
{
    switch (App::get().gLanguage) {
    case 1:
        // The text begins with an entry, so only the rest of the first word is in the literal,
        // together with the spaces of the whole phrase.
        return cGEa + u"crire tous les CVs"_s;
    case 2:
        return cGAe + u"ndere alle CVs"_s;
    case 3:
        return u"Scrivere tutti i CV"_s;
    case 4:
        return u"Alle CV's schrijven"_s;
    case 5:
        return u"Skriv alla CV"_s;
    case 6:
        return u"Escribir todos los CVs"_s;
    case 7:
        return u"Skriv alle CV'er"_s;
    case 8:
        return u"Escrever todos os CVs"_s;
    case 9:
        return u"Skriv alle CV-er"_s;
    case 11:
        return u"すべてのCVを書き込み"_s;
    default:
        return u"Write all CVs"_s;
    }
}

// These are plurals, while LanguageStringPlaySound speaks of one sound: 2 has "T" + ckoe + "ne"
// here and "Ton" there. 7 and 9 share the singular noun "lyden" there but part in the plural,
// "Lyde" and "Lyder".
QString AppTexts::LanguageStringSounds() const
{
    switch (App::get().gLanguage) {
    case 1: case 8:
        return u"Sons"_s;
    case 2:
        return u"T"_s + ckoe + u"ne"_s;
    case 3:
        return u"Suoni"_s;
    case 4:
        return u"Geluiden"_s;
    case 5:
        return u"Ljud"_s;
    case 6:
        return u"Sonidos"_s;
    case 7:
        return u"Lyde"_s;
    case 9:
        return u"Lyder"_s;
    case 11:
        return u"サウンド"_s;
    default:
        return u"Sounds"_s;
    }
}

// Whether the text ends in a full stop depends on the language: "Modul-Nr." for 2 has one, "Modul
// nr" for 5 has none, and 1 writes the word out. The caller should add only the number and a
// space, not another full stop.
QString AppTexts::LanguageStringModuleNumber() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Num"_s + ckea + u"ro de module"_s;
    case 2:
        return u"Modul-Nr."_s;
    case 3:
        return u"Modulo n."_s;
    case 4:
        return u"Module nr."_s;
    case 5:
        return u"Modul nr"_s;
    case 6:
        // Two different entries in one text: ckoa in the first word and ckua in the abbreviation.
        // The space between the words is inside "dulo n".
        return u"M"_s + ckoa + u"dulo n"_s + ckua + u"m."_s;
    case 7: case 9:
        return u"Modul nr."_s;
    case 8:
        return u"M"_s + ckoa + u"dulo n."_s;
    case 11:
        return u"モジュール番号"_s;
    default:
        return u"Module No."_s;
    }
}

// 6 and 8 share "Esperar", and 7 and 9 share "Vent". This method has cases for 25 and 26 as well,
// so those two do not get the default here.
QString AppTexts::LanguageStringWait() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Attendre"_s;
    case 2:
        return u"Warten"_s;
    case 3:
        return u"Attendere"_s;
    case 4:
        return u"Wachten"_s;
    case 5:
        return u"V"_s + ckae + u"nta"_s;
    case 6: case 8:
        return u"Esperar"_s;
    case 7: case 9:
        return u"Vent"_s;
    case 11:
        return u"待機"_s;
    case 25:
        return u"Czekaj"_s;
    case 26:
        return u"V"_s + ckaa + u"rakoz"_s + ckaa + u"s"_s;
    default:
        return u"Wait"_s;
    }
}

QString AppTexts::LanguageStringDrehscheibe() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Plaque tournante"_s;
    case 2:
        return u"Drehscheibe"_s;
    case 3:
        return u"Piattaforma girevole"_s;
    case 4:
        return u"Draaischijf"_s;
    case 5:
        return u"Vridskiva"_s;
    case 6:
        return u"Plataforma giratoria"_s;
    case 7:
        return u"Drejeskive"_s;
    case 8:
        // The text for 6 has a plain o where this one has ckoa, and the rest is the same. That one
        // accent is the reason for two separate cases.
        return u"Plataforma girat"_s + ckoa + u"ria"_s;
    case 9:
        return u"Svingskive"_s;
    case 11:
        return u"転車台"_s;
    case 25:
        return u"Obrotnica"_s;
    case 26:
        // All five pieces make a single word, so there must be no space in any of the literals.
        return u"Ford"_s + ckia + u"t"_s + ckoa + u"korong"_s;
    default:
        return u"Turntable"_s;
    }
}

QString AppTexts::LanguageStringConnected() const
{
    switch (App::get().gLanguage) {
    case 1:
        // The final entry is the whole ending of the word. Without it the text would still compile
        // and show a shortened, different word.
        return u"Raccord"_s + ckea;
    case 2:
        return u"Anschluss"_s;
    case 3:
        return u"Collegato"_s;
    case 4:
        return u"Aangesloten"_s;
    case 5:
        return u"Ansluten"_s;
    case 6:
        return u"Conectado"_s;
    case 7:
        return u"Tilsluttet"_s;
    case 8:
        return u"Ligado"_s;
    case 9:
        return u"Tilkoblet"_s;
    case 11:
        return u"接続"_s;
    case 25:
        // The Polish letters stand directly in the literal. As with the Japanese texts, they come
        // out right only if the compiler reads the file in the encoding in which it was saved.
        return u"Podłączony"_s;
    case 26:
        return u"Csatlakoztatva"_s;
    default:
        return u"Connected"_s;
    }
}
