// The Dutch help texts; the repacking guide and the version notes stay English.
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;

namespace helptexts {

// Writes the Dutch wording into a HelpTexts that For has already partly filled, and is reached for
// language code 4. Texts without marks are plain strings, while J handles those that carry letter
// marks and several that have none. Elements 5 and 8 of terrEdit are built in two steps, the
// second adding the shortcut or mouse action. Tab captions 2 to 5, taskEdit 2 and 4, terrUpload 5,
// the repacking guide and the version notes are left as For set them.
void Dutch(HelpTexts &t, const HelpTextInputs &in)
{
    // Used only for the Label calls. It is 4 when For makes the call, so the bracketed dictionary
    // words are requested in the same language as the sentences around them.
    const qint64 lang = in.language;
    t.tabCaptions[0] = u"Doel van het programma"_s;
    t.tabCaptions[1] = u"Het gebruiken van de editor"_s;

    // J takes a string view and returns a new QString, so its literals need no _s suffix. This
    // text has no mark and comes back unchanged; a mark can be added later without altering the
    // call.
    t.terrEdit[0] = J(
        u"De meeste waarden van het geselecteerde backup-dossier zullen in de hoofdlistbox worden "
        u"getoond. Deze waarden kunnen bijbehorende sub-items hebben, die in een tweede listbox "
        u"aan de rechterkant worden getoond, zodra een item in de hoofdlistbox door de gebruiker "
        u"is geselecteerd. De breedte van de kolommen kan door muis-slepen worden veranderd, "
        u"bijvoorbeeld om de vertaalteksten in de koppen van de listboxen te zien.");
    t.terrEdit[1] = u"Veranderende waarden in listbox:"_s;
    t.terrEdit[2] = u"het toevoegen van/het opnemen van een rij boven de momenteel geselecteerde rij."_s;
    t.terrEdit[3] = u"het toevoegen van/het opnemen van een rij onder de momenteel geselecteerde rij."_s;
    t.terrEdit[4] = u"het dupliceren van de eigenlijk geselecteerde rij."_s;
    // Does not go through J, so a mark such as "{ea}" written here would appear literally. The
    // text stops at " of " and waits for the shortcut added below.
    t.terrEdit[5] = u"het verwijderen van de momenteel geselecteerde rijen. Het is mogelijk ongedaan "
                    u"gemaakt te maken om het via menubar "_s
                    + EditUndoPath(in) + u" of "_s;
    t.terrEdit[6] = J(
        u"Drag-reorder is alleen mogelijk wanneer het direct bewerken van de waarden in de "
        u"listboxen is uitgeschakeld. Gebruik het selectievakje onder de listbox om drag-reorder "
        u"aan of uit te zetten.");
    t.terrEdit[7] = u"Het veranderen van de lijst-breedte kan gedaan worden door muis-te slepen de "
                    u"kleine grills tussen de lijsten bij hun basis."_s;
    // The space after "via" is deliberate: J copies it, and the mouse action is appended straight
    // behind it.
    t.terrEdit[8] = J(
        u"Het selecteren van meerdere regels is mogelijk met SHIFT en de pijltoetsen na het "
        u"selecteren van een item. U kunt de listbox ook sorteren door in de kop van de kolommen "
        u"te klikken (maar dit wordt voor de meeste backup-dossiers niet aanbevolen). Een "
        u"contextueel popupmenu in de listbox is beschikbaar via ");
    // Both additions need their elements assigned first. With the captions "&Edit" and "&Undo",
    // element 5 then ends in "Edit>Undo of Ctrl-Z."
    t.terrEdit[5] += u"Ctrl-Z."_s;
    t.terrEdit[8] += u"recht-muis klikt / Ctrl-muis klikt."_s;

    t.terrUpload[0] = u"Het uploaden van de listbox direct naar de CS2:"_s;
    // "ge{ue}ploade" needs J: the four characters of the mark are replaced by the stored letter
    // and the scan resumes at "ploade". The text must end in its full stop without a space,
    // because For adds the space and a further sentence.
    t.terrUpload[1] = J(
        u"voor sommige soorten backup-dossiers is het mogelijk om vanuit de hoofdlistbox de "
        u"geselecteerde regel(s) direct in de verbonden CS2 te uploaden. Selecteer daarvoor in de "
        u"hoofdtabel een of meer gegevensrijen voordat op deze knop wordt geklikt. Hiervoor is "
        u"een bestaande UDP- of TCP/IP-verbinding met de CS2 nodig. De ge{ue}ploade wijzigingen "
        u"werken direct in het RAM van de CS2, maar om ze weer beschikbaar te hebben voor "
        u"downloaden, moet in de CS2 zelf een nieuwe interne backup worden gemaakt.");
    t.terrUpload[2] = u"Commandant en programmeren van locomotieven:"_s;
    t.terrUpload[3] = J(
        u"alleen voor locomotieven: toont een M4-programmeervenster voor het geselecteerde "
        u"voertuig. In dit venster is de id van het voertuig al ingevuld, en het noemt de "
        u"parameters van de motorregeling op de decoder van het voertuig. Dit vereist dat alleen "
        u"dit voertuig op het programmeerspoor van de CS2 staat en dat een UDP- of "
        u"TCP/IP-verbinding met de CS2 bestaat.");
    t.terrUpload[4] = J(
        u"alleen voor locomotieven: toont een bedieningsvenster voor de geselecteerde "
        u"locomotief. Dit vereist dat het geselecteerde voertuig op de sporen staat die met de "
        u"CS2 verbonden zijn en dat een UDP- of TCP/IP-verbinding met de CS2 bestaat. BRWD laadt "
        u"de afbeeldingen van het voertuig uit de CS2.");

    // Two marks can stand side by side. In "{ea}{ea}n" J replaces the first, moves on four
    // characters, lands on the next opening brace and replaces that too, then copies the "n". The
    // escaped quotes and the file names pass through untouched.
    t.taskEdit[0] = J(
        u"De taak van dit programma is te helpen bij het bewerken van de backup-dossiers van de "
        u"m60213. Deze dossiers kunnen door de digitale centrale 60213 \"CS2\" naar een USB-stick "
        u"worden ge{ed}xporteerd. Ze zijn verpakt in {ea}{ea}n bestand met de naam "
        u"\"backup.tgz\", omdat de 60213 een op Linux gebaseerd systeem is. Het uitpakken van "
        u"\"backup.tgz\" levert verschillende bestanden met de extensie \".cs2\". Dit zijn "
        u"eenvoudige ASCII-bestanden in UNIX-stijl, met LF-tekens als regeleinde. Ze kunnen "
        u"gemakkelijk worden bewerkt, maar bij het terugschrijven mag het bestandsformaat (door "
        u"LF gescheiden regels) niet veranderen. Dit programma biedt een handige manier om de "
        u"meeste items van deze \".cs2\"-bestanden te behandelen en toont de relatie tussen "
        u"hoofditems en hun sub-items.");
    // The index goes from 1 to 3 on purpose: element 2 is the file name heading between these
    // paragraphs, already set by For.
    t.taskEdit[1] = u"Sommige \".cs2\"-dossiers zullen op een speciale manier door dit programma "
                    u"worden behandeld:"_s;
    // Joined from pieces because the dictionary words are known only at run time. Each Label call
    // sits between an opening and a closing bracket held by the neighbouring literals, so both
    // brackets must survive when the wording changes. The column names in quotes stay as they are
    // in the file or the editor, even in the Dutch sentence.
    t.taskEdit[3] =
        u"Het dossier \"gleisbild.cs2\" bevat informatie over de definities van de baan die de "
        u"gebruiker in de \"CS2\" heeft ingesteld. De hoofdlistbox van de editor toont beide "
        u"soorten items, die van type \"seite\" ("_s
        + Label("seite", lang)
        + u") en die van type \"element\". Een item van type \"seite\" bevat meestal alleen de "
          u"namen van de baanpagina's en hun volgorde (\"id\" en \"name\"), getoond in de twee "
          u"linkerkolommen. Items van type \"seite\" komen meestal eerst, gevolgd door die van "
          u"type \"element\". Een item van type \"element\" heeft vier sub-items (\"id\", "
          u"\"typ\", \"drehung\", \"artikel\"), getoond in de rechterkolommen. Voor het beter "
          u"bewerken van de kolom \"typ\", die altijd hexadecimaal wordt ingevoerd, maakt dit "
          u"programma drie extra kolommen: \"Seiten-ID ("_s
        + Label("Seiten-ID", lang) + u")\", \"X ("_s + Label("X", lang) + u")\" en \"Y ("_s
        + Label("Y", lang)
        + u")\". Waarden die in deze kolommen worden ingevoerd, worden door dit programma "
          u"gebruikt om correcte items te maken voor de oorspronkelijke kolom \"typ\" van items "
          u"van type \"element\"."_s;
    // The paragraph under heading element 4. It is the last element this function writes; For then
    // goes on to build the news page.
    t.taskEdit[5] =
        u"Het dossier \"prefs.cs2\" bevat de voorkeursinstellingen van de \"CS2\". Alle secties "
        u"van het hoofdniveau worden in de hoofdlistbox aan de linkerkant getoond, en al hun "
        u"bewerkbare sub-items in de listbox aan de rechterkant. Compatibel met CS2-firmware "
        u"1.2.5 of nieuwer."_s;
}

} // namespace helptexts
