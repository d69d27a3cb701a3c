/*
 * Builds the texts an mfx screen shows for refusals, faults and results, in eleven languages
 * picked by a number the caller passes on every call. The functions keep no state, write nothing
 * and read no decoder; they turn their arguments into a string and return it. Some texts are full
 * messages with their own error word, while others are lower-case fragments meant to stand behind
 * one. Error puts the word in front, WithoutError takes it off again, and RowProblem and
 * ResetNotSent build on Error. Numbers and names go into numbered markers, so that each language
 * can place them where its grammar needs them.
 */
#include "mfx/MfxStatusTexts.h"

#include "app/LanguageWords.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

namespace mfxtexts {

// A finished sentence with its full stop and no error word, so WithoutError hands it back
// unchanged. It should not be joined behind a row or step prefix as the lower-case fragments
// further down can be.
QString NoEntrySelected(qint64 language)
{
    // The numbers are fixed codes, not positions in a list: 1 to 9 and 11 have a text of their
    // own. There is no case 10, so 10 gets the English default just like 0 or a negative number.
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

// Also a full sentence; InvalidAddress is the short lower-case counterpart for use inside a longer
// message. The Danish text says a little more than the others, as it also asks to try again.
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

// Upper-case hexadecimal without leading zeros or a base mark: 10 gives "A" and 1008 gives "3F0".
// The "h" behind the number belongs to the message texts, so adding it here would show it twice.
QString hexOf(qint64 value)
{
    return QString::number(value, 16).toUpper();
}

} // namespace

// Picks the prefix and phrase of the language, then fills in the place and the request count. The
// result already starts with the error word, so it must not go through Error again. Example: the
// last phrase with cv 1008 and budget 200 gives "Error: structure read stopped: 200 requests spent
// at CV 3F0h".
QString WalkStopped(qint64 language, WalkFault fault, qint64 cv, qint64 budget)
{
    // The numeric value of the fault is the index into the five phrases of every language, with no
    // check on it, so it must lie in 0 to 4. The enumerators have to keep the order overlap, among
    // the roots, listed twice, past the end, requests spent. A new fault needs a phrase at the
    // same position in all eleven arrays.
    const int f = int(fault);
    QString prefix;
    QString phrase;
    switch (language) {
    // The braces are needed: the array is initialised inside the case, and C++ does not let a jump
    // to a later case label pass over such a declaration in the same scope.
    case 1: {
        prefix = u"Erreur : lecture de structure arr"_s + ckea + u"t"_s + ckea + u"e : "_s;
        // The upper limit 3FFh (1023) is spelt out in the fourth phrase of each language and is
        // not a parameter. If the limit changes, all eleven arrays have to follow.
        const QString p[] = {u"le bloc au CV %1h chevauche des CV d"_s + ckea + u"j"_s + ckag + u" lus"_s,
                             u"le groupe au CV %1h se trouve parmi les "_s + ckea + u"l"_s + ckea + u"ments racine"_s,
                             u"le groupe au CV %1h figure deux fois"_s,
                             u"le bloc au CV %1h d"_s + ckea + u"passe le CV 3FFh"_s,
                             u"%2 requ"_s + ckec + u"tes "_s + ckea + u"puis"_s + ckea + u"es au CV %1h"_s};
        // The array ends with this block, so the chosen phrase is copied to the variable outside
        // it, where the markers are filled once for all languages.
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
        // In the last phrase the CV comes before the count here, while the other languages name
        // the count first. That works because the markers are replaced by their number and not by
        // their place in the text.
        const QString p[] = {u"CV %1h のブロックは既に読み取ったCVと重なっています"_s,
                             u"CV %1h のグループはルート要素の中にあります"_s,
                             u"CV %1h のグループが二重に登録されています"_s,
                             u"CV %1h のブロックはCV 3FFhを超えています"_s,
                             u"CV %1h で要求の上限%2回に達しました"_s};
        phrase = p[f];
        break;
    }
    // Serves 0, 10 and every other number without a case, so prefix and phrase are set on every
    // path before the replacements below.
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
    // Plain replacement is used because only the fifth phrase holds a %2; QString::arg would log a
    // warning for a marker that is not there. The inserted hex digits contain no percent sign, so
    // the second replacement cannot hit them.
    phrase.replace(u"%1"_s, hexOf(cv));
    // The count is shown in decimal, unlike the CV. For the first four phrases this line changes
    // nothing.
    phrase.replace(u"%2"_s, QString::number(budget));
    return prefix + phrase;
}

// Both numbers are shown in hexadecimal. With readFrom 6699 and uid 15437 the English text reads
// "Error: the values shown were read from 1A2Bh, not from 3C4Dh: read 3C4Dh first". Swapping the
// two arguments would still give a well-formed sentence, but one that sends the user to the wrong
// decoder. The error word is part of each text, so Error must not be applied to the result.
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
    // %2 stands twice in each text, once for the decoder now meant and once in the advice to read
    // it first; replace fills both.
    t.replace(u"%2"_s, hexOf(uid));
    return t;
}

} // namespace mfxtexts

namespace mfxtexts {

namespace {

// The one way from the word lists below to PickLanguage. The lists bind by position, in the order
// English, French, German, Italian, Dutch, Swedish, Spanish, Danish, Portuguese, Norwegian,
// Japanese. English comes first here, whereas in the switches above it is the default. Within a
// list a plus sign continues the text of one language and a comma starts the next, so a mix-up
// shifts every language after it.
QString pick(qint64 language, const LanguageWords &w)
{
    return PickLanguage(language, w);
}

// The trailing space belongs to the word, and French also has a space before the colon. Error and
// WithoutError both depend on this exact spelling, and the prefixes written out in WalkStopped and
// OtherDecoder match it. Changing a word here alone would stop WithoutError from recognising those
// messages.
QString errorWord(qint64 language)
{
    return pick(language, {u"Error: "_s, u"Erreur : "_s, u"Fehler: "_s, u"Errore: "_s, u"Fout: "_s,
                           u"Fel: "_s, u"Error: "_s, u"Fejl: "_s, u"Erro: "_s, u"Feil: "_s, u"エラー: "_s});
}

} // namespace

// The text is not looked at first: one that already begins with an error word gets a second one,
// as in "Error: Error: ...". Pass a fragment, or run the text through WithoutError before.
QString Error(qint64 language, const QString &what)
{
    return errorWord(language) + what;
}

// Undoes Error, for example to use a finished message as the reason inside another one. "Error:
// invalid address" becomes "invalid address". One word at most is removed, and only at the very
// start of the text.
QString WithoutError(qint64 language, const QString &text)
{
    // The word of the current language is tried first, then that of language 0, so a message built
    // in that language is stripped too. The comparison is exact, including case and the trailing
    // space.
    for (const QString &word : {errorWord(language), errorWord(0)})
        if (text.startsWith(word))
            return text.mid(word.size());
    return text;
}

// A fragment without an error word. The typed text is shown unchanged between quotes, so an empty
// entry appears as '' and stays visible as such. Typed "300" with maximum 255 gives "'300' is no
// value from 0 to 255".
QString NotAValue(qint64 language, const QString &typed, qint64 maximum)
{
    // Both values go into a single arg call, which fills the markers in one pass. With two chained
    // calls a "%2" typed by the user would itself be taken for a marker and replaced by the
    // maximum. The maximum is turned into a string first because this form of arg takes strings.
    return pick(language,
                {u"'%1' is no value from 0 to %2"_s,
                 u"'%1' n'est pas une valeur de 0 "_s + ckag + u" %2"_s,
                 u"'%1' ist kein Wert von 0 bis %2"_s,
                 u"'%1' non "_s + ckeg + u" un valore da 0 a %2"_s,
                 u"'%1' is geen waarde van 0 tot en met %2"_s,
                 u"'%1' "_s + ckae + u"r inget v"_s + ckae + u"rde fr"_s + ckao + u"n 0 till %2"_s,
                 u"'%1' no es un valor de 0 a %2"_s,
                 u"'%1' er ikke en v"_s + ckalige + u"rdi fra 0 til %2"_s,
                 u"'%1' n"_s + ckan + u"o "_s + ckea + u" um valor de 0 a %2"_s,
                 u"'%1' er ikke en verdi fra 0 til %2"_s,
                 u"'%1' は0から%2までの値ではありません"_s})
        .arg(typed, QString::number(maximum));
}

QString ValueReadOnly(qint64 language)
{
    return pick(language,
                {u"this value is read only"_s, u"cette valeur est en lecture seule"_s,
                 u"dieser Wert ist nur lesbar"_s, u"questo valore "_s + ckeg + u" di sola lettura"_s,
                 u"deze waarde kan alleen gelezen worden"_s,
                 u"detta v"_s + ckae + u"rde kan bara l"_s + ckae + u"sas"_s,
                 u"este valor es de solo lectura"_s,
                 u"denne v"_s + ckalige + u"rdi kan kun l"_s + ckalige + u"ses"_s,
                 u"este valor "_s + ckea + u" s"_s + ckoa + u" de leitura"_s,
                 u"denne verdien kan bare leses"_s, u"この値は読み取り専用です"_s});
}

// Tells the user what to enter without repeating what was typed, which is how it differs from
// NotAValue. The lower bound 0 is fixed in the texts and only the upper one is passed in.
QString EnterWholeNumber(qint64 language, qint64 maximum)
{
    return pick(language,
                {u"enter a whole number from 0 to %1"_s,
                 u"saisissez un nombre entier de 0 "_s + ckag + u" %1"_s,
                 u"geben Sie eine ganze Zahl von 0 bis %1 ein"_s,
                 u"inserire un numero intero da 0 a %1"_s,
                 u"voer een geheel getal van 0 tot en met %1 in"_s,
                 u"ange ett heltal fr"_s + ckao + u"n 0 till %1"_s,
                 u"introduzca un n"_s + ckua + u"mero entero de 0 a %1"_s,
                 u"indtast et helt tal fra 0 til %1"_s,
                 u"introduza um n"_s + ckua + u"mero inteiro de 0 a %1"_s,
                 u"skriv inn et heltall fra 0 til %1"_s,
                 u"0から%1までの整数を入力してください"_s})
        .arg(maximum);
}

// Has no markers and no error word; Error turns it into "Error: choose a PWM frequency first".
QString ChoosePwmFrequencyFirst(qint64 language)
{
    return pick(language,
                {u"choose a PWM frequency first"_s,
                 u"choisissez d'abord une fr"_s + ckea + u"quence PWM"_s,
                 u"w"_s + ckae + u"hlen Sie zuerst eine PWM-Frequenz"_s,
                 u"scegliere prima una frequenza PWM"_s, u"kies eerst een PWM-frequentie"_s,
                 u"v"_s + ckae + u"lj f"_s + ckoe + u"rst en PWM-frekvens"_s,
                 u"elija primero una frecuencia PWM"_s,
                 u"v"_s + ckalige + u"lg f"_s + ckoo + u"rst en PWM-frekvens"_s,
                 u"escolha primeiro uma frequ"_s + ckec + u"ncia PWM"_s,
                 u"velg f"_s + ckoo + u"rst en PWM-frekvens"_s, u"先にPWM周波数を選んでください"_s});
}

// The step is printed as given. No shift from a row counted from 0 to a step counted from 1
// happens here, so the caller must pass the number the user sees.
QString SpeedStepNotAByte(qint64 language, qint64 step)
{
    // The step is filled into the prefix alone, before the advice is appended with its own number
    // already in place. Step 5 gives "speed step 5: enter a whole number from 0 to 255".
    return pick(language,
                {u"speed step %1: "_s, u"cran de vitesse %1 : "_s, u"Fahrstufe %1: "_s,
                 u"gradino di velocit"_s + ckag + u" %1: "_s, u"snelheidsstap %1: "_s,
                 u"hastighetssteg %1: "_s, u"paso de velocidad %1: "_s, u"hastighedstrin %1: "_s,
                 u"degrau de velocidade %1: "_s, u"hastighetstrinn %1: "_s, u"速度ステップ %1: "_s})
               .arg(step)
           + EnterWholeNumber(language, 255);
}

// The names are appended behind the picked words and not put into a marker, so a percent sign in
// them does no harm. They are shown in list order: "A" and "B" give "not read: A; B". An empty
// list leaves "not read: " with nothing behind it, so call this only when something failed.
QString NotRead(qint64 language, const QStringList &reads)
{
    return pick(language,
                {u"not read: "_s, u"non lu : "_s, u"nicht gelesen: "_s, u"non letti: "_s,
                 u"niet gelezen: "_s, u"inte l"_s + ckae + u"sta: "_s, u"no le"_s + ckia + u"dos: "_s,
                 u"ikke l"_s + ckalige + u"st: "_s, u"n"_s + ckan + u"o lidos: "_s, u"ikke lest: "_s,
                 u"読み取れなかったもの: "_s})
           + reads.join(u"; "_s);
}

// Takes both numbers as finished hexadecimal text, unlike WalkStopped, which converts them itself.
// The texts add the "h": "3F0" and "1" give "CV 3F0h, idx 1h out of range". A decimal string would
// be shown as if it were hexadecimal.
QString CvOutOfRange(qint64 language, const QString &cvHex, const QString &indexHex)
{
    return pick(language,
                {u"CV %1h, idx %2h out of range"_s, u"CV %1h, idx %2h hors limites"_s,
                 u"CV %1h, idx %2h au"_s + csz + u"erhalb des Bereichs"_s,
                 u"CV %1h, idx %2h fuori intervallo"_s, u"CV %1h, idx %2h buiten bereik"_s,
                 u"CV %1h, idx %2h utanf"_s + ckoe + u"r omr"_s + ckao + u"det"_s,
                 u"CV %1h, idx %2h fuera de rango"_s,
                 u"CV %1h, idx %2h uden for omr"_s + ckao + u"det"_s,
                 u"CV %1h, idx %2h fora do intervalo"_s,
                 u"CV %1h, idx %2h utenfor omr"_s + ckao + u"det"_s,
                 u"CV %1h, idx %2h は範囲外です"_s})
        .arg(cvHex, indexHex);
}

// As in CvOutOfRange, the CV must arrive as hexadecimal text without its "h".
QString CvOutsideEveryBlock(qint64 language, const QString &cvHex)
{
    return pick(language,
                {u"CV %1h outside every block"_s, u"CV %1h hors de tout bloc"_s,
                 u"CV %1h liegt in keinem Block"_s, u"CV %1h fuori da ogni blocco"_s,
                 u"CV %1h ligt in geen enkel blok"_s,
                 u"CV %1h ligger utanf"_s + ckoe + u"r alla block"_s, u"CV %1h fuera de todo bloque"_s,
                 u"CV %1h ligger uden for alle blokke"_s, u"CV %1h fora de qualquer bloco"_s,
                 u"CV %1h ligger utenfor alle blokker"_s, u"CV %1h はどのブロックにも属しません"_s})
        .arg(cvHex);
}

// Speaks of all the changed lines together and names none, so it fits only when not a single one
// of them holds a value that was read. For a problem with one line RowProblem gives the number.
QString ChangedLinesHoldNoValue(qint64 language)
{
    return pick(language,
                {u"the changed lines hold no value read from the decoder"_s,
                 u"les lignes modifi"_s + ckea + u"es ne contiennent aucune valeur lue dans le d"_s + ckea
                     + u"codeur"_s,
                 u"die ge"_s + ckae + u"nderten Zeilen enthalten keinen vom Decoder gelesenen Wert"_s,
                 u"le righe modificate non contengono alcun valore letto dal decoder"_s,
                 u"de gewijzigde regels bevatten geen waarde die uit de decoder is gelezen"_s,
                 u"de "_s + ckae + u"ndrade raderna inneh"_s + ckao + u"ller inget v"_s + ckae
                     + u"rde som l"_s + ckae + u"sts fr"_s + ckao + u"n dekodern"_s,
                 u"las l"_s + ckia + u"neas cambiadas no contienen ning"_s + ckua + u"n valor le"_s + ckia
                     + u"do del decodificador"_s,
                 u"de "_s + ckalige + u"ndrede linjer indeholder ingen v"_s + ckalige + u"rdi l"_s
                     + ckalige + u"st fra dekoderen"_s,
                 u"as linhas alteradas n"_s + ckan + u"o cont"_s + ckec
                     + u"m nenhum valor lido do descodificador"_s,
                 u"de endrede linjene inneholder ingen verdi lest fra dekoderen"_s,
                 u"変更した行にはデコーダーから読み取った値がありません"_s});
}

// The text promises that nothing was written, so it may only be used when the check of all marked
// values ends before the first write. Once some rows have gone out, RowsNotWritten is the text
// that stays true. The range 0 to 255 is part of the words and not a parameter.
QString MarkedValuesNotBytes(qint64 language)
{
    return pick(language,
                {u"the marked values are no values from 0 to 255; nothing was written"_s,
                 u"les valeurs marqu"_s + ckea + u"es ne sont pas des valeurs de 0 "_s + ckag
                     + u" 255 ; rien n'a "_s + ckea + u"t"_s + ckea + u" "_s + ckea + u"crit"_s,
                 u"die markierten Werte sind keine Werte von 0 bis 255; es wurde nichts geschrieben"_s,
                 u"i valori segnati non sono valori da 0 a 255; non "_s + ckeg + u" stato scritto nulla"_s,
                 u"de gemarkeerde waarden zijn geen waarden van 0 tot en met 255; er is niets geschreven"_s,
                 u"de markerade v"_s + ckae + u"rdena "_s + ckae + u"r inte v"_s + ckae + u"rden fr"_s + ckao
                     + u"n 0 till 255; inget skrevs"_s,
                 u"los valores marcados no son valores de 0 a 255; no se escribi"_s + ckoa + u" nada"_s,
                 u"de markerede v"_s + ckalige + u"rdier er ikke v"_s + ckalige
                     + u"rdier fra 0 til 255; intet blev skrevet"_s,
                 u"os valores marcados n"_s + ckan + u"o s"_s + ckan + u"o valores de 0 a 255; nada foi escrito"_s,
                 u"de merkede verdiene er ikke verdier fra 0 til 255; ingenting ble skrevet"_s,
                 u"マークした値は0から255までの値ではありません。何も書き込んでいません"_s});
}

// Carries the same promise as MarkedValuesNotBytes and is likewise true only before the first
// write. It is about where the text came from, not about its content.
QString TextNeitherReadNorTyped(qint64 language)
{
    return pick(language,
                {u"this text was neither read from the decoder nor typed in; nothing was written"_s,
                 u"ce texte n'a "_s + ckea + u"t"_s + ckea + u" ni lu dans le d"_s + ckea
                     + u"codeur ni saisi ; rien n'a "_s + ckea + u"t"_s + ckea + u" "_s + ckea + u"crit"_s,
                 u"dieser Text wurde weder vom Decoder gelesen noch eingegeben; es wurde nichts geschrieben"_s,
                 u"questo testo non "_s + ckeg + u" stato n"_s + ckea + u" letto dal decoder n"_s + ckea
                     + u" digitato; non "_s + ckeg + u" stato scritto nulla"_s,
                 u"deze tekst is niet uit de decoder gelezen en ook niet ingetypt; er is niets geschreven"_s,
                 u"den h"_s + ckae + u"r texten har varken l"_s + ckae + u"sts fr"_s + ckao
                     + u"n dekodern eller skrivits in; inget skrevs"_s,
                 u"este texto no se ley"_s + ckoa + u" del decodificador ni se introdujo; no se escribi"_s
                     + ckoa + u" nada"_s,
                 u"denne tekst er hverken l"_s + ckalige
                     + u"st fra dekoderen eller indtastet; intet blev skrevet"_s,
                 u"este texto n"_s + ckan + u"o foi lido do descodificador nem introduzido; nada foi escrito"_s,
                 u"denne teksten er verken lest fra dekoderen eller skrevet inn; ingenting ble skrevet"_s,
                 u"このテキストはデコーダーから読み取ったものでも入力したものでもありません。何も書き込んでいません"_s});
}

// Reports a partial result: failed comes first, then the total. With 2 and 5 the English text is
// "2 of 5 rows not written". The wording does not change for a single row, and a count of 0 still
// gives a sentence, so the caller decides whether there is anything to report.
QString RowsNotWritten(qint64 language, qint64 failed, qint64 total)
{
    // The Japanese text names the total before the failed rows. The markers are matched by number,
    // so the order of the arguments stays the same for all languages.
    return pick(language,
                {u"%1 of %2 rows not written"_s, u"%1 lignes sur %2 non "_s + ckea + u"crites"_s,
                 u"%1 von %2 Zeilen nicht geschrieben"_s, u"%1 righe su %2 non scritte"_s,
                 u"%1 van %2 regels niet geschreven"_s, u"%1 av %2 rader skrevs inte"_s,
                 u"%1 de %2 filas no escritas"_s, u"%1 af %2 r"_s + ckalige + u"kker ikke skrevet"_s,
                 u"%1 de %2 linhas n"_s + ckan + u"o escritas"_s, u"%1 av %2 rader ikke skrevet"_s,
                 u"%2行のうち%1行を書き込めませんでした"_s})
        .arg(QString::number(failed), QString::number(total));
}

// Pass the reason without an error word, since Error adds one in front of the row. Row 3 with the
// reason from NotAValue gives "Error: row 3: '300' is no value from 0 to 255". The row number is
// printed as given, without a shift from 0 to 1.
QString RowProblem(qint64 language, qint64 row, const QString &why)
{
    // The row number is filled in before the reason is appended. If arg ran over the joined text,
    // a marker in the reason could be replaced as well.
    return Error(language,
                 pick(language,
                      {u"row %1: "_s, u"ligne %1 : "_s, u"Zeile %1: "_s, u"riga %1: "_s, u"regel %1: "_s,
                       u"rad %1: "_s, u"fila %1: "_s, u"r"_s + ckalige + u"kke %1: "_s, u"linha %1: "_s,
                       u"rad %1: "_s, u"%1行目: "_s})
                         .arg(row)
                     + why);
}

// A notice rather than an error: it has no error word and starts with a capital, like ResetNotSent
// with error false, but it also gives the user's wish to quit as the cause.
QString ResetEndedByQuit(qint64 language)
{
    return pick(language,
                {u"Decoder reset not sent because you asked to quit"_s,
                 u"R"_s + ckea + u"initialisation du d"_s + ckea + u"codeur non envoy"_s + ckea
                     + u"e parce que vous avez demand"_s + ckea + u" de quitter"_s,
                 u"Decoder-Reset nicht gesendet, weil Sie das Programm beenden wollten"_s,
                 u"Reset del decoder non inviato perch"_s + ckea + u" ha chiesto di uscire"_s,
                 u"Decoder-reset niet verzonden omdat u vroeg om af te sluiten"_s,
                 u"Dekoder"_s + ckao + u"terst"_s + ckae + u"llningen skickades inte eftersom du bad om att avsluta"_s,
                 u"Reinicio del decodificador no enviado porque pidi"_s + ckoa + u" salir"_s,
                 u"Nulstilling af dekoderen ikke sendt, fordi du bad om at afslutte"_s,
                 u"Reposi"_s + ckccedille + ckan + u"o do descodificador n"_s + ckan
                     + u"o enviada porque pediu para sair"_s,
                 u"Tilbakestilling av dekoderen ikke sendt fordi du ba om "_s + ckao + u" avslutte"_s,
                 u"終了が指示されたため、デコーダーのリセットは送信されていません"_s});
}

// The counterpart of ResetEndedByQuit for the structure read. It says the read was not started, so
// it does not fit a read that was broken off halfway.
QString ReadEndedByQuit(qint64 language)
{
    return pick(language,
                {u"Structure read not started because you asked to quit"_s,
                 u"Lecture de structure non lanc"_s + ckea + u"e parce que vous avez demand"_s + ckea
                     + u" de quitter"_s,
                 u"Strukturlesen nicht gestartet, weil Sie das Programm beenden wollten"_s,
                 u"Lettura della struttura non avviata perch"_s + ckea + u" ha chiesto di uscire"_s,
                 u"Structuur lezen niet gestart omdat u vroeg om af te sluiten"_s,
                 u"Strukturl"_s + ckae + u"sning startades inte eftersom du bad om att avsluta"_s,
                 u"Lectura de estructura no iniciada porque pidi"_s + ckoa + u" salir"_s,
                 u"Strukturl"_s + ckalige + u"sning ikke startet, fordi du bad om at afslutte"_s,
                 u"Leitura da estrutura n"_s + ckan + u"o iniciada porque pediu para sair"_s,
                 u"Strukturlesing ikke startet fordi du ba om "_s + ckao + u" avslutte"_s,
                 u"終了が指示されたため、構造の読み取りは開始されていません"_s});
}

// Gives either a plain notice or an error with an optional reason. With error true and the reason
// from RequestStillRunning the result is "Error: decoder reset not sent: a request is still
// running".
QString ResetNotSent(qint64 language, bool error, const QString &why)
{
    // In this branch the reason is dropped even when it is not empty. A caller who wants it shown
    // has to pass error as true.
    if (!error)
        return pick(language,
                    {u"Decoder reset not sent"_s,
                     u"R"_s + ckea + u"initialisation du d"_s + ckea + u"codeur non envoy"_s + ckea + u"e"_s,
                     u"Decoder-Reset nicht gesendet"_s, u"Reset del decoder non inviato"_s,
                     u"Decoder-reset niet verzonden"_s,
                     u"Dekoder"_s + ckao + u"terst"_s + ckae + u"llningen skickades inte"_s,
                     u"Reinicio del decodificador no enviado"_s,
                     u"Nulstilling af dekoderen ikke sendt"_s,
                     u"Reposi"_s + ckccedille + ckan + u"o do descodificador n"_s + ckan + u"o enviada"_s,
                     u"Tilbakestilling av dekoderen ikke sendt"_s,
                     u"デコーダーのリセットは送信されていません"_s});
    // The same words as in the notice above, but starting in lower case because they follow the
    // error word; German keeps its capital for the noun. A change of wording has to be made in
    // both lists.
    const QString what = pick(
        language,
        {u"decoder reset not sent"_s,
         u"r"_s + ckea + u"initialisation du d"_s + ckea + u"codeur non envoy"_s + ckea + u"e"_s,
         u"Decoder-Reset nicht gesendet"_s, u"reset del decoder non inviato"_s,
         u"decoder-reset niet verzonden"_s,
         u"dekoder"_s + ckao + u"terst"_s + ckae + u"llningen skickades inte"_s,
         u"reinicio del decodificador no enviado"_s, u"nulstilling af dekoderen ikke sendt"_s,
         u"reposi"_s + ckccedille + ckan + u"o do descodificador n"_s + ckan + u"o enviada"_s,
         u"tilbakestilling av dekoderen ikke sendt"_s, u"デコーダーのリセットは送信されていません"_s});
    // The separator is added only together with a reason, so an empty one leaves no dangling
    // colon. It is picked by language because French puts a space before the colon. The brackets
    // around the condition are needed, since plus binds tighter than the question mark.
    return Error(language, what + (why.isEmpty() ? QString() : pick(language, {u": "_s, u" : "_s, u": "_s,
                                                                                u": "_s, u": "_s, u": "_s,
                                                                                u": "_s, u": "_s, u": "_s,
                                                                                u": "_s, u": "_s})
                                                                          + why));
}

// A short fragment to be used as a reason, for example behind Error or RowProblem. It does not
// contain the address itself.
QString InvalidAddress(qint64 language)
{
    return pick(language,
                {u"invalid address"_s, u"adresse non valide"_s, u"ung"_s + ckue + u"ltige Adresse"_s,
                 u"indirizzo non valido"_s, u"ongeldig adres"_s, u"ogiltig adress"_s,
                 u"direcci"_s + ckoa + u"n no v"_s + ckaa + u"lida"_s, u"ugyldig adresse"_s,
                 u"endere"_s + ckccedille + u"o inv"_s + ckaa + u"lido"_s, u"ugyldig adresse"_s,
                 u"無効なアドレス"_s});
}

// Also a fragment without an error word or full stop, so it can stand as the reason in
// ResetNotSent or behind Error.
QString RequestStillRunning(qint64 language)
{
    return pick(language,
                {u"a request is still running"_s, u"une requ"_s + ckec + u"te est encore en cours"_s,
                 u"eine Anfrage l"_s + ckae + u"uft noch"_s,
                 u"una richiesta "_s + ckeg + u" ancora in corso"_s, u"er loopt nog een verzoek"_s,
                 u"en f"_s + ckoe + u"rfr"_s + ckao + u"gan p"_s + ckao + u"g"_s + ckao + u"r fortfarande"_s,
                 u"todav"_s + ckia + u"a hay una petici"_s + ckoa + u"n en curso"_s,
                 u"en foresp"_s + ckoo + u"rgsel k"_s + ckoo + u"rer stadig"_s,
                 u"ainda h"_s + ckaa + u" um pedido em curso"_s,
                 u"en foresp"_s + ckoo + u"rsel p"_s + ckao + u"g"_s + ckao + u"r fortsatt"_s,
                 u"要求がまだ実行中です"_s});
}

} // namespace mfxtexts
