// The mfx window's own status reports and refusals in every menu language.
#include "app/App.h"
#include "mfx/MfxStatusTexts.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/LanguageTables.h"

#include <gtest/gtest.h>

using namespace mfxtexts;
using testsupport::expectEveryLanguage;

// Each table row pairs a function, called with a language number l, with eleven expected texts
// ordered by that number: 0 English, 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish,
// 7 Danish, 8 Portuguese, 9 Norwegian, 10 Japanese. The tests go from read and write errors
// through refusals and stopped structure reads to the warnings shown before a read through a
// central. Texts are compared whole, so a changed wording, colon or space in the program has to be
// changed here too. Dropping or swapping one text shifts the ones behind it to the wrong language.
TEST(MfxStatusTexts, ErrorsOfReadsAndWritesInEveryLanguage)
{
    // The value "3%1" looks like a QString placeholder on purpose. If the value were filled in
    // first and the limit by a second arg() call, "'%1' is no value from 0 to %2" would become
    // "'3%1' is no value from 0 to %2" and then "'3255' is no value from 0 to %2", because arg()
    // replaces the lowest marker left. The {6} behind the first row names Spanish, whose "Error:
    // x" equals the English text at 0. The Japanese row count puts the total 38 before the 2, so a
    // translation may need its numbers in another order than the arguments.
    App::resetForTests();
    expectEveryLanguage({
        {"error", [](qint64 l) { return Error(l, "x"); },
         {"Error: x", "Erreur : x", "Fehler: x", "Errore: x", "Fout: x", "Fel: x", "Error: x", "Fejl: x",
          "Erro: x", "Feil: x", "エラー: x"},
         {6}},
        {"not a value", [](qint64 l) { return NotAValue(l, "3%1", 255); },
         {"'3%1' is no value from 0 to 255", "'3%1' n'est pas une valeur de 0 a 255",
          "'3%1' ist kein Wert von 0 bis 255", "'3%1' non e un valore da 0 a 255",
          "'3%1' is geen waarde van 0 tot en met 255", "'3%1' aer inget vaerde fran 0 till 255",
          "'3%1' no es un valor de 0 a 255", "'3%1' er ikke en vaerdi fra 0 til 255",
          "'3%1' nao e um valor de 0 a 255", "'3%1' er ikke en verdi fra 0 til 255",
          "'3%1' は0から255までの値ではありません"}},
        {"read only", [](qint64 l) { return ValueReadOnly(l); },
         {"this value is read only", "cette valeur est en lecture seule", "dieser Wert ist nur lesbar",
          "questo valore e di sola lettura", "deze waarde kan alleen gelezen worden",
          "detta vaerde kan bara laesas", "este valor es de solo lectura", "denne vaerdi kan kun laeses",
          "este valor e so de leitura", "denne verdien kan bare leses", "この値は読み取り専用です"}},
        {"whole number", [](qint64 l) { return EnterWholeNumber(l, 65535); },
         {"enter a whole number from 0 to 65535", "saisissez un nombre entier de 0 a 65535",
          "geben Sie eine ganze Zahl von 0 bis 65535 ein", "inserire un numero intero da 0 a 65535",
          "voer een geheel getal van 0 tot en met 65535 in", "ange ett heltal fran 0 till 65535",
          "introduzca un numero entero de 0 a 65535", "indtast et helt tal fra 0 til 65535",
          "introduza um numero inteiro de 0 a 65535", "skriv inn et heltall fra 0 til 65535",
          "0から65535までの整数を入力してください"}},
        {"PWM first", [](qint64 l) { return ChoosePwmFrequencyFirst(l); },
         {"choose a PWM frequency first", "choisissez d'abord une frequence PWM",
          "waehlen Sie zuerst eine PWM-Frequenz", "scegliere prima una frequenza PWM",
          "kies eerst een PWM-frequentie", "vaelj foerst en PWM-frekvens", "elija primero una frecuencia PWM",
          "vaelg forst en PWM-frekvens", "escolha primeiro uma frequencia PWM", "velg forst en PWM-frekvens",
          "先にPWM周波数を選んでください"}},
        {"speed step", [](qint64 l) { return SpeedStepNotAByte(l, 4); },
         {"speed step 4: enter a whole number from 0 to 255",
          "cran de vitesse 4 : saisissez un nombre entier de 0 a 255",
          "Fahrstufe 4: geben Sie eine ganze Zahl von 0 bis 255 ein",
          "gradino di velocita 4: inserire un numero intero da 0 a 255",
          "snelheidsstap 4: voer een geheel getal van 0 tot en met 255 in",
          "hastighetssteg 4: ange ett heltal fran 0 till 255",
          "paso de velocidad 4: introduzca un numero entero de 0 a 255",
          "hastighedstrin 4: indtast et helt tal fra 0 til 255",
          "degrau de velocidade 4: introduza um numero inteiro de 0 a 255",
          "hastighetstrinn 4: skriv inn et heltall fra 0 til 255",
          "速度ステップ 4: 0から255までの整数を入力してください"}},
        {"not read", [](qint64 l) { return NotRead(l, {"CV 9h, idx 3h", "CV 61h, idx 1h"}); },
         {"not read: CV 9h, idx 3h; CV 61h, idx 1h", "non lu : CV 9h, idx 3h; CV 61h, idx 1h",
          "nicht gelesen: CV 9h, idx 3h; CV 61h, idx 1h", "non letti: CV 9h, idx 3h; CV 61h, idx 1h",
          "niet gelezen: CV 9h, idx 3h; CV 61h, idx 1h", "inte laesta: CV 9h, idx 3h; CV 61h, idx 1h",
          "no leidos: CV 9h, idx 3h; CV 61h, idx 1h", "ikke laest: CV 9h, idx 3h; CV 61h, idx 1h",
          "nao lidos: CV 9h, idx 3h; CV 61h, idx 1h", "ikke lest: CV 9h, idx 3h; CV 61h, idx 1h",
          "読み取れなかったもの: CV 9h, idx 3h; CV 61h, idx 1h"}},
        {"out of range", [](qint64 l) { return CvOutOfRange(l, "400", "0"); },
         {"CV 400h, idx 0h out of range", "CV 400h, idx 0h hors limites",
          "CV 400h, idx 0h ausserhalb des Bereichs", "CV 400h, idx 0h fuori intervallo",
          "CV 400h, idx 0h buiten bereik", "CV 400h, idx 0h utanfoer omradet", "CV 400h, idx 0h fuera de rango",
          "CV 400h, idx 0h uden for omradet", "CV 400h, idx 0h fora do intervalo",
          "CV 400h, idx 0h utenfor omradet", "CV 400h, idx 0h は範囲外です"}},
        {"outside every block", [](qint64 l) { return CvOutsideEveryBlock(l, "3A"); },
         {"CV 3Ah outside every block", "CV 3Ah hors de tout bloc", "CV 3Ah liegt in keinem Block",
          "CV 3Ah fuori da ogni blocco", "CV 3Ah ligt in geen enkel blok", "CV 3Ah ligger utanfoer alla block",
          "CV 3Ah fuera de todo bloque", "CV 3Ah ligger uden for alle blokke", "CV 3Ah fora de qualquer bloco",
          "CV 3Ah ligger utenfor alle blokker", "CV 3Ah はどのブロックにも属しません"}},
        {"rows not written", [](qint64 l) { return RowsNotWritten(l, 2, 38); },
         {"2 of 38 rows not written", "2 lignes sur 38 non ecrites", "2 von 38 Zeilen nicht geschrieben",
          "2 righe su 38 non scritte", "2 van 38 regels niet geschreven", "2 av 38 rader skrevs inte",
          "2 de 38 filas no escritas", "2 af 38 raekker ikke skrevet", "2 de 38 linhas nao escritas",
          "2 av 38 rader ikke skrevet", "38行のうち2行を書き込めませんでした"}},
        {"row problem", [](qint64 l) { return RowProblem(l, 3, "x"); },
         {"Error: row 3: x", "Erreur : ligne 3 : x", "Fehler: Zeile 3: x", "Errore: riga 3: x",
          "Fout: regel 3: x", "Fel: rad 3: x", "Error: fila 3: x", "Fejl: raekke 3: x", "Erro: linha 3: x",
          "Feil: rad 3: x", "エラー: 3行目: x"}},
    });
}

// The refusals here come in two shapes. Those starting in lower case, such as "invalid address",
// carry no error word and read as the tail of a sentence, so Error(0, "invalid address") gives
// "Error: invalid address". Those starting with a capital, such as "Decoder reset not sent because
// you asked to quit", stand alone as a status line. A new text should keep to one shape, or it
// will read wrongly behind the error word. The two refusals ending in "nothing was written" also
// promise that no part of the write went out, so they fit only where the check precedes the first
// write.
TEST(MfxStatusTexts, RefusedWritesAndTheResetInEveryLanguage)
{
    // The reset has to stand before the table because the row functions run inside
    // expectEveryLanguage, and the App keeps settings such as gLanguage and gDevice that another
    // test in the same process may have set. In the table, ResetNotSent is run both ways. With
    // false and an empty reason it gives the bare note "Decoder reset not sent"; with true and "x"
    // it gives "Error: decoder reset not sent: x", with the first letter lowered behind the error
    // word. German keeps "Decoder-Reset" capitalised in both, as it is a noun, so lowering the
    // first letter by rule in each language would break that row.
    App::resetForTests();
    expectEveryLanguage({
        {"changed lines", [](qint64 l) { return ChangedLinesHoldNoValue(l); },
         {"the changed lines hold no value read from the decoder",
          "les lignes modifiees ne contiennent aucune valeur lue dans le decodeur",
          "die geaenderten Zeilen enthalten keinen vom Decoder gelesenen Wert",
          "le righe modificate non contengono alcun valore letto dal decoder",
          "de gewijzigde regels bevatten geen waarde die uit de decoder is gelezen",
          "de aendrade raderna innehaller inget vaerde som laests fran dekodern",
          "las lineas cambiadas no contienen ningun valor leido del decodificador",
          "de aendrede linjer indeholder ingen vaerdi laest fra dekoderen",
          "as linhas alteradas nao contem nenhum valor lido do descodificador",
          "de endrede linjene inneholder ingen verdi lest fra dekoderen",
          "変更した行にはデコーダーから読み取った値がありません"}},
        {"marked values", [](qint64 l) { return MarkedValuesNotBytes(l); },
         {"the marked values are no values from 0 to 255; nothing was written",
          "les valeurs marquees ne sont pas des valeurs de 0 a 255 ; rien n'a ete ecrit",
          "die markierten Werte sind keine Werte von 0 bis 255; es wurde nichts geschrieben",
          "i valori segnati non sono valori da 0 a 255; non e stato scritto nulla",
          "de gemarkeerde waarden zijn geen waarden van 0 tot en met 255; er is niets geschreven",
          "de markerade vaerdena aer inte vaerden fran 0 till 255; inget skrevs",
          "los valores marcados no son valores de 0 a 255; no se escribio nada",
          "de markerede vaerdier er ikke vaerdier fra 0 til 255; intet blev skrevet",
          "os valores marcados nao sao valores de 0 a 255; nada foi escrito",
          "de merkede verdiene er ikke verdier fra 0 til 255; ingenting ble skrevet",
          "マークした値は0から255までの値ではありません。何も書き込んでいません"}},
        {"text neither read nor typed", [](qint64 l) { return TextNeitherReadNorTyped(l); },
         {"this text was neither read from the decoder nor typed in; nothing was written",
          "ce texte n'a ete ni lu dans le decodeur ni saisi ; rien n'a ete ecrit",
          "dieser Text wurde weder vom Decoder gelesen noch eingegeben; es wurde nichts geschrieben",
          "questo testo non e stato ne letto dal decoder ne digitato; non e stato scritto nulla",
          "deze tekst is niet uit de decoder gelezen en ook niet ingetypt; er is niets geschreven",
          "den haer texten har varken laests fran dekodern eller skrivits in; inget skrevs",
          "este texto no se leyo del decodificador ni se introdujo; no se escribio nada",
          "denne tekst er hverken laest fra dekoderen eller indtastet; intet blev skrevet",
          "este texto nao foi lido do descodificador nem introduzido; nada foi escrito",
          "denne teksten er verken lest fra dekoderen eller skrevet inn; ingenting ble skrevet",
          "このテキストはデコーダーから読み取ったものでも入力したものでもありません。何も書き込んでいません"}},
        {"reset not sent, declined", [](qint64 l) { return ResetNotSent(l, false, QString()); },
         {"Decoder reset not sent", "Reinitialisation du decodeur non envoyee", "Decoder-Reset nicht gesendet",
          "Reset del decoder non inviato", "Decoder-reset niet verzonden",
          "Dekoderaterstaellningen skickades inte", "Reinicio del decodificador no enviado",
          "Nulstilling af dekoderen ikke sendt", "Reposicao do descodificador nao enviada",
          "Tilbakestilling av dekoderen ikke sendt", "デコーダーのリセットは送信されていません"}},
        {"reset not sent, failed", [](qint64 l) { return ResetNotSent(l, true, "x"); },
         {"Error: decoder reset not sent: x", "Erreur : reinitialisation du decodeur non envoyee : x",
          "Fehler: Decoder-Reset nicht gesendet: x", "Errore: reset del decoder non inviato: x",
          "Fout: decoder-reset niet verzonden: x", "Fel: dekoderaterstaellningen skickades inte: x",
          "Error: reinicio del decodificador no enviado: x", "Fejl: nulstilling af dekoderen ikke sendt: x",
          "Erro: reposicao do descodificador nao enviada: x", "Feil: tilbakestilling av dekoderen ikke sendt: x",
          "エラー: デコーダーのリセットは送信されていません: x"}},
        {"reset ended by a quit", [](qint64 l) { return ResetEndedByQuit(l); },
         {"Decoder reset not sent because you asked to quit",
          "Reinitialisation du decodeur non envoyee parce que vous avez demande de quitter",
          "Decoder-Reset nicht gesendet, weil Sie das Programm beenden wollten",
          "Reset del decoder non inviato perche ha chiesto di uscire",
          "Decoder-reset niet verzonden omdat u vroeg om af te sluiten",
          "Dekoderaterstaellningen skickades inte eftersom du bad om att avsluta",
          "Reinicio del decodificador no enviado porque pidio salir",
          "Nulstilling af dekoderen ikke sendt, fordi du bad om at afslutte",
          "Reposicao do descodificador nao enviada porque pediu para sair",
          "Tilbakestilling av dekoderen ikke sendt fordi du ba om a avslutte",
          "終了が指示されたため、デコーダーのリセットは送信されていません"}},
        {"read ended by a quit", [](qint64 l) { return ReadEndedByQuit(l); },
         {"Structure read not started because you asked to quit",
          "Lecture de structure non lancee parce que vous avez demande de quitter",
          "Strukturlesen nicht gestartet, weil Sie das Programm beenden wollten",
          "Lettura della struttura non avviata perche ha chiesto di uscire",
          "Structuur lezen niet gestart omdat u vroeg om af te sluiten",
          "Strukturlaesning startades inte eftersom du bad om att avsluta",
          "Lectura de estructura no iniciada porque pidio salir",
          "Strukturlaesning ikke startet, fordi du bad om at afslutte",
          "Leitura da estrutura nao iniciada porque pediu para sair",
          "Strukturlesing ikke startet fordi du ba om a avslutte",
          "終了が指示されたため、構造の読み取りは開始されていません"}},
        {"invalid address", [](qint64 l) { return InvalidAddress(l); },
         {"invalid address", "adresse non valide", "ungueltige Adresse", "indirizzo non valido",
          "ongeldig adres", "ogiltig adress", "direccion no valida", "ugyldig adresse", "endereco invalido",
          "ugyldig adresse", "無効なアドレス"}},
        {"still running", [](qint64 l) { return RequestStillRunning(l); },
         {"a request is still running", "une requete est encore en cours", "eine Anfrage laeuft noch",
          "una richiesta e ancora in corso", "er loopt nog een verzoek", "en foerfragan pagar fortfarande",
          "todavia hay una peticion en curso", "en foresporgsel korer stadig", "ainda ha um pedido em curso",
          "en foresporsel pagar fortsatt", "要求がまだ実行中です"}},
    });
    // The word in front is taken off in the language it was written in, or in English.
    EXPECT_EQ(WithoutError(2, "Fehler: x"), "x");
    // The language is German, yet the text carries the English word, as a message written in
    // English does when the menu language is another. Only the word, colon and space go; the rest
    // stays "invalid address" and is not turned into "ungueltige Adresse". If just the German
    // "Fehler: " were tried, the text would come back whole, and putting it through Error(2, ...)
    // again would show two error words: "Fehler: Error: invalid address".
    EXPECT_EQ(WithoutError(2, "Error: invalid address"), "invalid address");
    // A text without an error word in front must come back unchanged, so the prefix has to be
    // matched before anything is cut. The French prefix "Erreur : " is nine characters long,
    // counting the space before its colon. Cutting nine characters without looking would leave
    // "fline or not supported" here. This also lets a caller pass a message through without
    // knowing whether it already carries the word.
    EXPECT_EQ(WithoutError(1, "Device offline or not supported"), "Device offline or not supported");
}

// WalkStopped takes the same arguments for each fault: the fault, the CV where the walk stopped
// and the number of requests. The CV appears in each of the five messages, in upper-case
// hexadecimal with an h behind it, so 0x2C reads "2Ch". The request count appears only for Budget;
// the other four faults leave it out. Overlap, PastEnd and Budget tell of a block or of the
// requests spent, while GroupInRoot and Duplicate name a group. A new fault needs its own wording
// in eleven languages and a row here. PastEnd names CV 3FFh, decimal 1023, as the last CV, which
// agrees with CV 400h being refused as out of range in the first test.
TEST(MfxStatusTexts, StructureReadStopsAndAnotherDecodersValuesInEveryLanguage)
{
    // The five walk rows share the numbers 0x2C and 96, so their texts differ only through the
    // fault. The numbers also show up a mixed number base: the CV in decimal would read 44, and
    // the count in hexadecimal would read 60. OtherDecoder takes first the address the shown
    // values came from and then the one now asked for. The second is used twice in the sentence:
    // "read from 4006h, not from 4007h: read 4007h first". Two neighbouring but different
    // addresses are used so that a swap fails the row; in use, a swap would send the user to read
    // the wrong decoder.
    App::resetForTests();
    expectEveryLanguage({
        {"walk: overlap", [](qint64 l) { return WalkStopped(l, WalkFault::Overlap, 0x2C, 96); },
         {"Error: structure read stopped: the block at CV 2Ch overlaps CVs already read",
          "Erreur : lecture de structure arretee : le bloc au CV 2Ch chevauche des CV deja lus",
          "Fehler: Strukturlesen abgebrochen: der Block bei CV 2Ch ueberschneidet bereits gelesene CVs",
          "Errore: lettura della struttura interrotta: il blocco al CV 2Ch si sovrappone a CV gia letti",
          "Fout: structuur lezen gestopt: het blok bij CV 2Ch overlapt reeds gelezen CV's",
          "Fel: strukturlaesning stoppad: blocket vid CV 2Ch oeverlappar redan laesta CV",
          "Error: lectura de estructura detenida: el bloque en el CV 2Ch se solapa con CV ya leidos",
          "Fejl: strukturlaesning stoppet: blokken ved CV 2Ch overlapper allerede laeste CV'er",
          "Erro: leitura da estrutura interrompida: o bloco no CV 2Ch sobrepoe-se a CV ja lidos",
          "Feil: strukturlesing stoppet: blokken ved CV 2Ch overlapper allerede leste CV-er",
          "エラー: 構造の読み取りを中止しました: CV 2Ch のブロックは既に読み取ったCVと重なっています"}},
        {"walk: group in root", [](qint64 l) { return WalkStopped(l, WalkFault::GroupInRoot, 0x2C, 96); },
         {"Error: structure read stopped: the group at CV 2Ch lies among the root elements",
          "Erreur : lecture de structure arretee : le groupe au CV 2Ch se trouve parmi les elements racine",
          "Fehler: Strukturlesen abgebrochen: die Gruppe bei CV 2Ch liegt zwischen den Wurzelelementen",
          "Errore: lettura della struttura interrotta: il gruppo al CV 2Ch si trova tra gli elementi radice",
          "Fout: structuur lezen gestopt: de groep bij CV 2Ch ligt tussen de root-elementen",
          "Fel: strukturlaesning stoppad: gruppen vid CV 2Ch ligger bland rotelementen",
          "Error: lectura de estructura detenida: el grupo en el CV 2Ch esta entre los elementos raiz",
          "Fejl: strukturlaesning stoppet: gruppen ved CV 2Ch ligger blandt rodelementerne",
          "Erro: leitura da estrutura interrompida: o grupo no CV 2Ch esta entre os elementos raiz",
          "Feil: strukturlesing stoppet: gruppen ved CV 2Ch ligger blant rotelementene",
          "エラー: 構造の読み取りを中止しました: CV 2Ch のグループはルート要素の中にあります"}},
        {"walk: duplicate", [](qint64 l) { return WalkStopped(l, WalkFault::Duplicate, 0x2C, 96); },
         {"Error: structure read stopped: the group at CV 2Ch is listed twice",
          "Erreur : lecture de structure arretee : le groupe au CV 2Ch figure deux fois",
          "Fehler: Strukturlesen abgebrochen: die Gruppe bei CV 2Ch ist doppelt aufgefuehrt",
          "Errore: lettura della struttura interrotta: il gruppo al CV 2Ch e elencato due volte",
          "Fout: structuur lezen gestopt: de groep bij CV 2Ch staat twee keer vermeld",
          "Fel: strukturlaesning stoppad: gruppen vid CV 2Ch finns med tva ganger",
          "Error: lectura de estructura detenida: el grupo en el CV 2Ch figura dos veces",
          "Fejl: strukturlaesning stoppet: gruppen ved CV 2Ch er angivet to gange",
          "Erro: leitura da estrutura interrompida: o grupo no CV 2Ch aparece duas vezes",
          "Feil: strukturlesing stoppet: gruppen ved CV 2Ch er oppfort to ganger",
          "エラー: 構造の読み取りを中止しました: CV 2Ch のグループが二重に登録されています"}},
        {"walk: past the end", [](qint64 l) { return WalkStopped(l, WalkFault::PastEnd, 0x2C, 96); },
         {"Error: structure read stopped: the block at CV 2Ch reaches past CV 3FFh",
          "Erreur : lecture de structure arretee : le bloc au CV 2Ch depasse le CV 3FFh",
          "Fehler: Strukturlesen abgebrochen: der Block bei CV 2Ch reicht ueber CV 3FFh hinaus",
          "Errore: lettura della struttura interrotta: il blocco al CV 2Ch va oltre il CV 3FFh",
          "Fout: structuur lezen gestopt: het blok bij CV 2Ch reikt voorbij CV 3FFh",
          "Fel: strukturlaesning stoppad: blocket vid CV 2Ch nar bortom CV 3FFh",
          "Error: lectura de estructura detenida: el bloque en el CV 2Ch va mas alla del CV 3FFh",
          "Fejl: strukturlaesning stoppet: blokken ved CV 2Ch raekker ud over CV 3FFh",
          "Erro: leitura da estrutura interrompida: o bloco no CV 2Ch ultrapassa o CV 3FFh",
          "Feil: strukturlesing stoppet: blokken ved CV 2Ch gar forbi CV 3FFh",
          "エラー: 構造の読み取りを中止しました: CV 2Ch のブロックはCV 3FFhを超えています"}},
        {"walk: budget", [](qint64 l) { return WalkStopped(l, WalkFault::Budget, 0x2C, 96); },
         {"Error: structure read stopped: 96 requests spent at CV 2Ch",
          "Erreur : lecture de structure arretee : 96 requetes epuisees au CV 2Ch",
          "Fehler: Strukturlesen abgebrochen: 96 Anfragen verbraucht bei CV 2Ch",
          "Errore: lettura della struttura interrotta: 96 richieste esaurite al CV 2Ch",
          "Fout: structuur lezen gestopt: 96 verzoeken verbruikt bij CV 2Ch",
          "Fel: strukturlaesning stoppad: 96 foerfragningar foerbrukade vid CV 2Ch",
          "Error: lectura de estructura detenida: 96 peticiones agotadas en el CV 2Ch",
          "Fejl: strukturlaesning stoppet: 96 foresporgsler brugt ved CV 2Ch",
          "Erro: leitura da estrutura interrompida: 96 pedidos esgotados no CV 2Ch",
          "Feil: strukturlesing stoppet: 96 foresporsler brukt opp ved CV 2Ch",
          "エラー: 構造の読み取りを中止しました: CV 2Ch で要求の上限96回に達しました"}},
        {"another decoder", [](qint64 l) { return OtherDecoder(l, 0x4006, 0x4007); },
         {"Error: the values shown were read from 4006h, not from 4007h: read 4007h first",
          "Erreur : les valeurs affichees ont ete lues de 4006h, pas de 4007h : lisez d'abord 4007h",
          "Fehler: die angezeigten Werte wurden von 4006h gelesen, nicht von 4007h: zuerst 4007h lesen",
          "Errore: i valori mostrati sono stati letti da 4006h, non da 4007h: leggere prima 4007h",
          "Fout: de getoonde waarden zijn gelezen van 4006h, niet van 4007h: lees eerst 4007h",
          "Fel: de visade vaerdena laestes fran 4006h, inte fran 4007h: laes 4007h foerst",
          "Error: los valores mostrados se leyeron de 4006h, no de 4007h: lea primero 4007h",
          "Fejl: de viste vaerdier blev laest fra 4006h, ikke fra 4007h: laes 4007h forst",
          "Erro: os valores mostrados foram lidos de 4006h, nao de 4007h: leia primeiro 4007h",
          "Feil: verdiene som vises ble lest fra 4006h, ikke fra 4007h: les 4007h forst",
          "エラー: 表示中の値は4006hから読み取ったもので、4007hのものではありません。先に4007hを読み取ってください"}},
    });
}

// The warning before a structure read through a central: the German wording is joined from the
// special characters, and every menu language has its own.
TEST(MfxStatusTexts, CentralWarningInEveryLanguage)
{
    // TextDisableCS2GUI is called without a window object, so it must stay static. With false it
    // gives the dialog warning alone; with true the signal warning follows after a blank line.
    // section("\n\n", 1) drops the part before the first blank line and keeps the rest, so the
    // second row sees just the signal warning. Without that blank line section() returns an empty
    // text and the row fails. Long texts are split into adjacent literals, which join with nothing
    // between them, so the space at the end of "the CS2 " is needed. 'Keyboard' stays untranslated
    // in each language, though Japanese uses its own quotation marks.
    App::resetForTests();
    expectEveryLanguage({
        {"central warning", [](qint64 l) { return WindowMfxProgramming::TextDisableCS2GUI(l, false); },
         {"Please ensure that the CV-programming dialog is not active in the CS2 itself! Otherwise, the CS2 "
          "will crash.",
          "Veuillez vous assurer que le dialogue de programmation des CV n'est pas actif sur la CS2 elle-meme ! "
          "Sinon, la CS2 se plantera.",
          "Bitte stellen Sie sicher, dass an der CS2 selbst der CV-Programmierdialog nicht aktiv ist! "
          "Andernfalls wird die CS2 abstuerzen.",
          "Assicuratevi che la finestra di programmazione delle CV non sia attiva sulla CS2 stessa! Altrimenti "
          "la CS2 si blocchera.",
          "Zorg ervoor dat het CV-programmeervenster op de CS2 zelf niet actief is! Anders loopt de CS2 vast.",
          "Se till att CV-programmeringsdialogen inte aer aktiv i sjaelva CS2! Annars kraschar CS2.",
          "¡Asegurese de que el dialogo de programacion de CV no este activo en la propia CS2! De lo contrario, "
          "la CS2 se bloqueara.",
          "Sorg for, at CV-programmeringsdialogen ikke er aktiv i selve CS2! Ellers gar CS2 ned.",
          "Certifique-se de que o dialogo de programacao de CV nao esta ativo na propria CS2! Caso contrario, a "
          "CS2 ira falhar.",
          "Sorg for at CV-programmeringsdialogen ikke er aktiv i selve CS2! Ellers vil CS2 krasje.",
          "CS2本体のCVプログラミング画面が開いていないことを確認してください。開いているとCS2がクラッシュします。"}},
        {"signal warning",
         [](qint64 l) { return WindowMfxProgramming::TextDisableCS2GUI(l, true).section("\n\n", 1); },
         {"When reading signals, please ensure that the user interface of the CS2 is set to 'Keyboard', "
          "otherwise the signal will be entered as a locomotive into the database of the CS2.",
          "Lors de la lecture de signaux, veuillez vous assurer que l'interface utilisateur de la CS2 est reglee "
          "sur 'Keyboard', sinon le signal sera enregistre comme locomotive dans la base de donnees de la CS2.",
          "Beim Auslesen von Signalen stellen Sie bitte sicher, dass die Benutzeroberflaeche der CS2 auf "
          "'Keyboard' eingestellt ist, andernfalls wird das Signal als Lokomotive in die Datenbank der CS2 "
          "eingetragen.",
          "Durante la lettura dei segnali assicuratevi che l'interfaccia utente della CS2 sia impostata su "
          "'Keyboard', altrimenti il segnale verra inserito come locomotiva nella banca dati della CS2.",
          "Zorg er bij het uitlezen van seinen voor dat de gebruikersinterface van de CS2 op 'Keyboard' staat, "
          "anders wordt het sein als locomotief in de databank van de CS2 opgenomen.",
          "Vid avlaesning av signaler, se till att anvaendargraenssnittet i CS2 aer instaellt pa 'Keyboard', "
          "annars laeggs signalen in som ett lok i CS2:s databas.",
          "Al leer senales, asegurese de que la interfaz de usuario de la CS2 este ajustada a 'Keyboard'; de lo "
          "contrario, la senal se registrara como locomotora en la base de datos de la CS2.",
          "Ved aflaesning af signaler skal du sorge for, at brugerfladen pa CS2 er sat til 'Keyboard', ellers "
          "bliver signalet oprettet som lokomotiv i CS2's database.",
          "Ao ler sinais, certifique-se de que a interface do utilizador da CS2 esta definida como 'Keyboard'; "
          "caso contrario, o sinal sera registado como locomotiva na base de dados da CS2.",
          "Ved avlesing av signaler ma du sorge for at brukergrensesnittet pa CS2 er satt til 'Keyboard', ellers "
          "blir signalet lagt inn som lokomotiv i databasen til CS2.",
          "信号機を読み取るときは、CS2のユーザーインターフェースが「Keyboard」に設定されていることを確認してください。"
          "そうでないと、信号機が機関車としてCS2のデータベースに登録されます。"}},
    });
}
