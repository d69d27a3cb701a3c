// The texts of the help window on mfx CV programming in English, French, German, Italian and
// Dutch.
#include "tools/CVprogHelpTexts.h"

#include "platform/Sonderzeichen.h"
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;
using helptexts::J;

namespace {

// Also serves as the pattern for the other four functions: each one sets the title, both tab
// captions, speedTable 0 to 11 and m4cv 0 to 3. Nothing is filled in beforehand, so an entry left
// out of a translation would stay an empty string instead of showing the English text.
void english(CVprogHelpTexts &t)
{
    // Only the bare word belongs here; For appends the quoted first tab caption, which makes this
    // "Help 'M4-CV-Programming'".
    t.title = u"Help"_s;
    // This caption is used twice, on the tab and inside the title, so changing it changes both.
    t.tabCaptions[0] = u"M4-CV-Programming"_s;
    t.tabCaptions[1] = u"Using mouse"_s;
    // The entries of speedTable have fixed roles. 0, 5 and 10 are headings; 1 and 2, 3 and 4, 6
    // and 7, 8 and 9 pair a mouse gesture with its effect; 11 is the paragraph under the last
    // heading. A translation has to keep each text at its index, or a gesture would stand beside
    // the wrong explanation.
    t.speedTable[0] = u"Within speed table graphic"_s;
    t.speedTable[1] = u"single mouse click"_s;
    // The pieces are joined into one literal and the _s at the end applies to the whole. The joint
    // adds neither a space nor a line break, so each piece must end with its own space.
    t.speedTable[2] = u"placing the rectangle, which is indicating the CV-value, to the position of the "
                      u"mouse pointer within the graphic."_s;
    t.speedTable[3] = u"CTRL + mouse click"_s;
    t.speedTable[4] = u"bringing a contextual popupmenu to front."_s;
    // In Qt captions a single & marks a shortcut letter and a doubled one stands for the character
    // itself, hence the pair here and in entry 9. Translations keep it doubled.
    t.speedTable[5] = u"Drag && Drop"_s;
    t.speedTable[6] = u"mouse dragging"_s;
    t.speedTable[7] = u"moving the rectangle up and down, which is below the mouse pointer, changing "
                      u"simultaneously the corresponding CV-value."_s;
    // The symbol for the key comes from a named constant, so the text is put together from three
    // parts.
    t.speedTable[8] = u"CMD"_s + Sonderzeichen::cCmdSign + u" + mouse drag"_s;
    t.speedTable[9] = u"exporting the entire graphic via drag && drop to another application."_s;
    t.speedTable[10] = u"CV-Lists"_s;
    t.speedTable[11] = u"The mouse-over opening of the CV-value editing cells can be disabled via an entry "
                       u"of a contextual popupmenu. This contextual popupmenu is accessible via CTRL + "
                       u"mouse click."_s;
    // The risk notice has the last index although it is assigned first. The index alone decides
    // its place; the order of the statements has no effect.
    t.m4cv[3] = u"CV-programming by means of this program is done entirely at your own risk!"_s;
    t.m4cv[0] = u"The program supports mfx/M4 CV-programming only with the following digital central "
                u"units: Mrkl. CS2/CS3/CS3+ and CC-Schnitte-2."_s;
    t.m4cv[1] = u"The decoder which should be read/written must be in a locomotive on the programming "
                u"track. The writing of CV-values lasts longer than the reading."_s;
    // The text names a button and a section of the programming window in quotes. If those captions
    // change, this paragraph has to follow in all five languages. The byte range agrees with the
    // stated size: indices 0 to 63 make 64 bytes.
    t.m4cv[2] = u"There exist different mfx/M4-decoder-profiles. All of them are starting with root "
                u"informations in CV '0'. mfx/M4-CVs can contain up to 64 bytes, counted from index "
                u"'0' to index '63'. Therefore it is necessary, before reading or writing CVs, that the "
                u"decoder profile is identified. To do so, press the button 'Read' in the section "
                u"'M4 Profile'. Once the profile is recognised, the CVs and their indices of all "
                u"identified parameters can be read or written."_s;
}

// Texts with a mark in braces, such as {ea} or {ag}, go through J, while those without one are
// plain _s literals. A mark put into a plain literal would stay in the text as typed, so adding
// the first accented letter to a text also means wrapping it in J.
void french(CVprogHelpTexts &t)
{
    t.title = u"Aide"_s;
    t.tabCaptions[0] = u"M4-CV-Programmation"_s;
    t.tabCaptions[1] = u"Avec souris"_s;
    t.speedTable[0] = u"Dans le graphique de table de vitesse"_s;
    t.speedTable[1] = u"souris simple cliquer"_s;
    // J receives the bare u"" literal without the _s suffix, here and in its other calls.
    t.speedTable[2] = J(u"placer le rectangle, qui indique la valeur de CV, {ag} la position du pointeur "
                        u"de souris dans le graphique.");
    t.speedTable[3] = u"CTRL + souris cliquer"_s;
    t.speedTable[4] = u"amener un menu contextuel au premier plan."_s;
    t.speedTable[5] = u"Drag && Drop"_s;
    t.speedTable[6] = J(u"d{ea}placement de souris");
    t.speedTable[7] = J(u"d{ea}placer vers le haut et vers le bas le rectangle qui se trouve sous le "
                        u"pointeur de souris, en changeant simultan{ea}ment la valeur de CV "
                        u"correspondante.");
    t.speedTable[8] = J(u"CMD + d{ea}placement de souris");
    t.speedTable[9] = u"exporter le graphique entier par drag && drop vers une autre application."_s;
    t.speedTable[10] = u"CV-Listes"_s;
    // One text may hold several marks, even within one word, as in d{ea}sactiv{ea}e.
    t.speedTable[11] = J(u"L'ouverture des cellules d'{ea}dition des valeurs de CV au passage de la "
                         u"souris peut {ec}tre d{ea}sactiv{ea}e par une entr{ea}e d'un menu contextuel. Ce "
                         u"menu contextuel est accessible par CTRL + souris cliquer.");
    t.m4cv[3] = J(u"La CV-programmation au moyen de ce programme est faite enti{eg}rement {ag} votre "
                  u"propre risque!");
    t.m4cv[0] = J(u"Le programme supporte la CV-programmation mfx/M4 seulement avec les centrales "
                  u"num{ea}riques suivantes: Mrkl. CS2/CS3/CS3+ et CC-Schnitte-2.");
    t.m4cv[1] = J(u"Le d{ea}codeur qui doit {ec}tre indiqu{ea} ou {ea}crit doit se trouver dans une "
                  u"locomotive sur la voie de programmation. L'{ea}criture des valeurs de CV dure plus "
                  u"longtemps que la lecture.");
    // The button is quoted as 'Charger' here, where the English text has 'Read'. The quoted names
    // are translated along with the sentence, so a search for the English caption will not find
    // them.
    t.m4cv[2] = J(u"Il existe diff{ea}rents profils de d{ea}codeur mfx/M4. Tous commencent par des "
                  u"informations de base dans la CV '0'. Les CVs mfx/M4 peuvent contenir jusqu'{ag} 64 "
                  u"octets, marqu{ea}s '0' .. '63'. Il est donc n{ea}cessaire, avant de lire ou "
                  u"d'{ea}crire des CVs, que le profil du d{ea}codeur soit identifi{ea}. Pour cela, "
                  u"appuyez sur le bouton 'Charger' dans la section 'M4 Profil'. Une fois le profil "
                  u"re{cc}u et reconnu, les CVs et les indices de tous les param{eg}tres identifi{ea}s "
                  u"peuvent {ec}tre lus ou {ea}crits.");
}

// Fills the same entries as english, with marks for umlauts and the sharp s: {ae}, {oe}, {ue} and
// {sz}. Plain letter pairs outside braces are ordinary text.
void german(CVprogHelpTexts &t)
{
    t.title = u"Hilfe"_s;
    t.tabCaptions[0] = u"M4-CV-Programmierung"_s;
    t.tabCaptions[1] = u"Maussteuerung"_s;
    t.speedTable[0] = u"In der Grafik der Motorkennlinie"_s;
    t.speedTable[1] = u"einzelner Mausklick"_s;
    t.speedTable[2] = u"setzt das Rechteck, das den CV-Wert anzeigt, auf die Position des Mauszeigers in "
                      u"der Grafik."_s;
    t.speedTable[3] = u"CTRL + Mausklick"_s;
    t.speedTable[4] = J(u"holt ein Kontext-Popupmen{ue} hervor.");
    t.speedTable[5] = u"Drag && Drop"_s;
    t.speedTable[6] = u"Maus-Drag"_s;
    t.speedTable[7] = J(u"verschiebt das Rechteck, das f{ue}r den Wert der CV in der Grafik steht, "
                        u"sofern sich der Mauszeiger innerhalb eines solchen Rechtecks befindet.");
    // This entry needs no J, as it has no marks; the key symbol is joined in as in the English
    // text.
    t.speedTable[8] = u"CMD"_s + Sonderzeichen::cCmdSign + u" + Maus-Drag"_s;
    t.speedTable[9] = J(u"exportiert die gesamte Grafik per Drag && Drop nach au{sz}en.");
    t.speedTable[10] = u"CV-Wertelisten"_s;
    // Tells the same as the English entry in another order: first that the cells open by
    // themselves, then how to turn that off. The translations match by index and meaning, not
    // sentence by sentence.
    t.speedTable[11] = J(u"Die Eingabezellen {oe}ffnen sich automatisch, wenn der Mauszeiger {ue}ber "
                         u"die CV-Wertelisten gleitet. Ein Eintrag im Popup-Men{ue} schaltet das ab; das "
                         u"Popup-Men{ue} erreicht man per CTRL-Klick innerhalb der Listen.");
    t.m4cv[3] = u"Die CV-Programmierung mit diesem Programms geschieht auf eigenes Risiko!"_s;
    t.m4cv[0] = J(u"Das Programm unterst{ue}tzt die mfx/M4-CV-Programmierung nur mit folgenden "
                  u"Digitalzentralen: Mrkl. CS2/CS3/CS3+ und CC-Schnitte-2.");
    t.m4cv[1] = J(u"Der Decoder, der gelesen oder geschrieben werden soll, muss sich in einer Lok auf "
                  u"dem Programmiergleis befinden. Das Schreiben von CV-Werten dauert l{ae}nger als das "
                  u"Lesen.");
    // Quotes the button as 'Lesen' and the section as 'M4 Profil'.
    t.m4cv[2] = J(u"Es gibt verschiedene mfx/M4-Decoder-Profile. Alle beginnen mit "
                  u"Grundinformationen in CV '0'. mfx/M4-CVs k{oe}nnen bis zu 64 Bytes enthalten, "
                  u"gez{ae}hlt von Index '0' bis Index '63'. Deshalb muss vor dem Lesen oder Schreiben "
                  u"von CVs das Decoder-Profil erkannt werden. Dazu den Knopf 'Lesen' im Abschnitt "
                  u"'M4 Profil' dr{ue}cken. Sobald das Profil erkannt ist, k{oe}nnen die CVs und ihre "
                  u"Indizes aller erkannten Parameter gelesen oder geschrieben werden.");
}

// Works like french, with marks for grave accents only: {ag}, {eg}, {og} and {ug}.
void italian(CVprogHelpTexts &t)
{
    t.title = u"Aiuto"_s;
    t.tabCaptions[0] = u"M4-CV-Programmazione"_s;
    t.tabCaptions[1] = u"Con topo"_s;
    t.speedTable[0] = J(u"Nel grafico di curva velocit{ag}");
    t.speedTable[1] = u"topo semplice premere"_s;
    t.speedTable[2] = u"posiziona il rettangolo, che indica il valore della CV, alla posizione del "
                      u"puntatore del topo nel grafico."_s;
    t.speedTable[3] = u"CTRL + topo premere"_s;
    t.speedTable[4] = u"porta in primo piano un menu contestuale."_s;
    t.speedTable[5] = u"Drag && Drop"_s;
    t.speedTable[6] = u"spostamento di topo"_s;
    t.speedTable[7] = J(u"sposta in su e in gi{ug} il rettangolo che si trova sotto il puntatore del "
                        u"topo, cambiando contemporaneamente il valore della CV corrispondente.");
    t.speedTable[8] = u"CMD + spostamento di topo"_s;
    t.speedTable[9] = u"esporta l'intero grafico tramite drag && drop verso un'altra applicazione."_s;
    t.speedTable[10] = u"CV-Listas"_s;
    t.speedTable[11] = J(u"L'apertura delle celle di modifica dei valori di CV al passaggio del topo "
                         u"pu{og} essere disattivata tramite una voce di un menu contestuale. Questo menu "
                         u"contestuale {eg} accessibile tramite CTRL + topo premere.");
    // The mark {eg} stands alone here as a whole word, so the spaces around it have to stay.
    t.m4cv[3] = J(u"La CV-programmazione tramite questo programma {eg} fatta interamente il vostro "
                  u"rischio!");
    t.m4cv[0] = u"Il programma supporta la CV-programmazione mfx/M4 solo con le seguenti centrali "
                u"digitali: Mrkl. CS2/CS3/CS3+ e CC-Schnitte-2."_s;
    t.m4cv[1] = J(u"Il decoder che deve essere indicato o scritto deve trovarsi in una locomotiva sul "
                  u"binario di programmazione. La scrittura dei valori di CV dura pi{ug} a lungo della "
                  u"lettura.");
    // Apostrophes serve two purposes in this text, elision as in dall'indice and quotes around
    // names and numbers. Neither needs escaping in a double-quoted literal.
    t.m4cv[2] = J(u"Esistono diversi profili di decoder mfx/M4. Tutti cominciano con informazioni di "
                  u"base nella CV '0'. Le CV mfx/M4 possono contenere fino a 64 byte, contati "
                  u"dall'indice '0' all'indice '63'. Perci{og} {eg} necessario, prima di leggere o "
                  u"scrivere CV, che il profilo del decoder sia identificato. A questo scopo premete il "
                  u"bottone 'Leggi' nella sezione 'Profilo M4'. Una volta riconosciuto il profilo, le "
                  u"CV e gli indici di tutti i parametri identificati possono essere letti o scritti.");
}

// Nearly all entries are plain literals, since Dutch seldom needs an accented letter; only the
// last paragraph goes through J.
void dutch(CVprogHelpTexts &t)
{
    t.title = u"Hulp"_s;
    t.tabCaptions[0] = u"M4-CV-programmering"_s;
    t.tabCaptions[1] = u"Hoe de muis te gebruiken"_s;
    t.speedTable[0] = u"Binnen snelheidstabelafbeelding"_s;
    t.speedTable[1] = u"enkele muisklik"_s;
    t.speedTable[2] = u"plaatst de rechthoek, die de CV-waarde aangeeft, op de positie van de "
                      u"muisaanwijzer in de afbeelding."_s;
    t.speedTable[3] = u"CTRL + muisklik"_s;
    t.speedTable[4] = u"brengt een contextueel popupmenu naar voren."_s;
    t.speedTable[5] = u"Drag && Drop"_s;
    t.speedTable[6] = u"muis slepen"_s;
    t.speedTable[7] = u"beweegt de rechthoek onder de muisaanwijzer op en neer, waarbij tegelijk de "
                      u"bijbehorende CV-waarde verandert."_s;
    t.speedTable[8] = u"CMD"_s + Sonderzeichen::cCmdSign + u" + muis slepen"_s;
    t.speedTable[9] = u"exporteert de hele afbeelding via drag && drop naar een andere toepassing."_s;
    t.speedTable[10] = u"CV-lijsten"_s;
    t.speedTable[11] = u"Het openen van de bewerkingscellen van de CV-waarden bij het bewegen van de "
                       u"muis eroverheen kan worden uitgeschakeld via een item van een contextueel "
                       u"popupmenu. Dit contextuele popupmenu is bereikbaar via CTRL + muisklik."_s;
    t.m4cv[3] = u"CV-programmering door middel van dit programma gebeurt geheel op eigen risico!"_s;
    t.m4cv[0] = u"Het programma ondersteunt mfx/M4-CV-programmering alleen met de volgende digitale "
                u"centrales: Mrkl. CS2/CS3/CS3+ en CC-Schnitte-2."_s;
    t.m4cv[1] = u"De decoder die gelezen of geschreven moet worden, moet zich in een locomotief op het "
                u"programmeerspoor bevinden. Het schrijven van CV-waarden duurt langer dan het "
                u"lezen."_s;
    // The single mark {id} in the closing sentence is the reason for J here. It stands for one
    // letter of the word, and the d after the brace is the next one, so it must not be dropped as
    // a repeat.
    t.m4cv[2] = J(u"Er bestaan verschillende mfx/M4-decoderprofielen. Ze beginnen allemaal met "
                  u"basisinformatie in CV '0'. mfx/M4-CV's kunnen tot 64 bytes bevatten, geteld van "
                  u"index '0' tot index '63'. Daarom moet het decoderprofiel herkend zijn voordat CV's "
                  u"worden gelezen of geschreven. Druk daarvoor op de knop 'Lezen' in de sectie "
                  u"'M4 Profiel'. Zodra het profiel is herkend, kunnen de CV's en hun indices van alle "
                  u"ge{id}dentificeerde parameters worden gelezen of geschreven.");
}

} // namespace

// Returns a complete set by value, so the caller can keep or change it without affecting later
// calls. The numbers 1 to 4 mean the same languages as in the two calculators, but those also know
// 5 to 9 and 11; here these get the English texts.
CVprogHelpTexts CVprogHelpTexts::For(qint64 language)
{
    // Starts out with empty strings; exactly one of the five functions then fills it.
    CVprogHelpTexts t;
    // Each case needs its break. Without them, number 1 would run through all the functions in
    // turn and end with the English texts, as each overwrites the same entries.
    switch (language) {
    case 1: french(t); break;
    case 2: german(t); break;
    case 3: italian(t); break;
    case 4: dutch(t); break;
    // Handles 0 and every other number outside 1 to 4, so the title and tab captions are set
    // before the title is extended below.
    default: english(t); break;
    }
    // The title always quotes the first tab's caption, whichever tab is selected.
    t.title += u" '"_s + t.tabCaptions[0] + u"'"_s;
    // By now the title is finished, for example "Hilfe 'M4-CV-Programmierung'" for 2, so a caller
    // should not append the tab caption again.
    return t;
}
