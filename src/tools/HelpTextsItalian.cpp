// The Italian help texts; the repacking guide and the version notes stay English.
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;

namespace helptexts {

// Puts the Italian wording into t and leaves both repack and versionNotes as the caller had them,
// so those two show whatever language was stored before. A t that starts out empty would have
// neither after this call. The rest follows the pattern of the French function: marked text goes
// through J, the undo path, application name and labels are joined on outside it, and editor slots
// 5 and 8 are finished by appends after their assignment.
void Italian(HelpTexts &t, const HelpTextInputs &in)
{
    // Passed to the Label calls in the gleisbild.cs2 text, the one place where German column names
    // get an Italian word beside them.
    const qint64 lang = in.language;
    t.tabCaptions[0] = u"Scopo di programma"_s;
    t.tabCaptions[1] = u"Come cambiare i valori"_s;

    // The one letter written as itself: the è of the second sentence.
    t.terrEdit[0] = J(
        u"La maggior parte dei valori della backup-cartella selezionata sar{ag} presentata nel "
        u"listbox principale. Questi valori possono avere sotto-voci associate, che saranno "
        u"visualizzate in un secondo listbox sul lato destro, quando una voce del listbox "
        u"principale \u00e8 selezionata dall'utente. La larghezza delle colonne pu{og} essere "
        u"cambiata trascinando con il mouse, per esempio per vedere i testi di traduzione "
        u"visualizzati nelle intestazioni dei listbox.");
    t.terrEdit[1] = u"Valori cambianti nel listbox:"_s;
    t.terrEdit[2] = u"aggiunta/inserire una fila sopra la fila attualmente selezionata."_s;
    t.terrEdit[3] = u"aggiunta/inserire una fila sotto la fila attualmente selezionata."_s;
    t.terrEdit[4] = u"duplicazione della fila realmente selezionata."_s;
    // {Eg} is the capital form, used because the letter opens a sentence; inside sentences the
    // text has {eg}. The menu path stands without quotes here, so for a path P the finished text
    // ends in "menubar P o Ctrl-Z." Adding quotes would mean editing the literals on both sides of
    // the path.
    t.terrEdit[5] = J(u"eliminazione delle file attualmente selezionate. {Eg} possibile farlo disfatto "
                      u"via l'entrata nel menubar ")
                    + EditUndoPath(in) + u" o "_s;
    t.terrEdit[6] = J(
        u"Il drag-reorder {eg} possibile solo quando la modifica diretta dei valori dei listbox "
        u"{eg} disattivata. Usate la casella di controllo nella zona sotto il listbox per "
        u"attivare/disattivare il drag-reorder.");
    t.terrEdit[7] = J(
        u"Ridimensionare la tabella-larghezza pu{og} essere fatto mouse-trascinando le piccole "
        u"griglie fra le tabelle alla loro base.");
    // Stops after "via" and a space, leaving the mouse gesture to the append below. The spaces at
    // the end of the inner pieces matter as well, since the literals are joined without a gap.
    t.terrEdit[8] = J(
        u"La selezione di pi{ug} righe {eg} possibile usando SHIFT e i tasti freccia dopo aver "
        u"selezionato una voce. Potete anche ordinare il listbox cliccando nell'intestazione "
        u"delle colonne (ma questo non {eg} consigliato per la maggior parte delle "
        u"backup-cartelle). Un menu contestuale nel listbox {eg} disponibile via ");
    // Both lines extend text assigned above and have to stay below it. Changing either assignment
    // into a complete sentence would leave this ending dangling after the full stop.
    t.terrEdit[5] += u"Ctrl-Z."_s;
    t.terrEdit[8] += u"destra-scatto di topo / Ctrl-scatto di topo."_s;

    t.terrUpload[0] = u"Caricamento dalla casella di riepilogo direttamente alla CS2:"_s;
    t.terrUpload[1] = J(
        u"per alcuni tipi di backup-cartelle {eg} possibile trasferire la selezione dalla zona "
        u"principale del programma di modifica direttamente nella CS2 collegata. Per questo {eg} "
        u"necessaria una connessione UDP o TCP/IP stabilita con la CS2. Le modifiche caricate "
        u"avranno effetto immediatamente nella RAM della CS2, ma per averle di nuovo disponibili "
        u"per lo scaricamento, bisogna eseguire un nuovo backup interno nella CS2 stessa.");
    t.terrUpload[2] = u"Comandante e programmazione locomotive:"_s;
    // The requirement differs from the French and German wording: here the CS2 has to be in
    // programming mode, while the others speak of the vehicle standing on the programming track.
    t.terrUpload[3] = J(
        u"solo per locomotive: mostra una finestra di programmazione M4 per il veicolo "
        u"selezionato. In questa finestra l'id del veicolo {eg} gi{ag} inserito e potete "
        u"scaricare le configurazioni disponibili della regolazione del motore direttamente dal "
        u"decoder del veicolo. Questo richiede che la CS2 sia nel modo di programmazione e che "
        u"una connessione UDP o TCP/IP con la CS2 sia stabilita.");
    t.terrUpload[4] = J(
        u"solo per locomotive: mostra una finestra di comando per la locomotiva selezionata. "
        u"Questo richiede che il veicolo selezionato sia posto sui binari collegati alla CS2 e "
        u"che una connessione UDP o TCP/IP con la CS2 sia stabilita. BRWD prover{ag} a "
        u"scaricare automaticamente l'icona del veicolo.");

    // The word perch{ea} takes the acute mark, whereas the other accented words of this function
    // use grave ones such as {eg}, {ag} and {ug}. The two marks differ by one letter and are
    // easily confused.
    t.taskEdit[0] = J(
        u"Il compito di questo programma {eg} di aiutare a modificare i backup-dossiers del "
        u"m60213. Questi dossiers possono essere esportati dalla centrale digitale 60213 \"CS2\" "
        u"su una chiavetta USB. Sono impacchettati in un solo file chiamato \"backup.tgz\", "
        u"perch{ea} le 60213 {eg} un sistema basato su Linux. Spacchettare \"backup.tgz\" "
        u"fornisce parecchi file con l'estensione \".cs2\". Questi sono semplici file ASCII in "
        u"stile UNIX, con caratteri LF come fine riga. Possono essere modificati facilmente, ma "
        u"salvandoli il formato del file (righe delimitate da LF) non deve cambiare. Questo "
        u"programma offre un modo comodo per trattare la maggior parte delle voci di questi file "
        u"\".cs2\" e mostra la relazione fra le voci principali e le loro sotto-voci.");
    // No accent occurs here, so the literal skips J. It must still be a QString, which _s
    // provides, for the joining with the name to work.
    t.taskEdit[1] = u"Alcune cartelle di \".cs2\" saranno trattate d'un modo speciale con "_s
                    + in.appName + u":"_s;
    // Assembled around four labels. Each bracket is opened at the end of one literal and closed at
    // the start of the next, so with labels A, B and C the columns read "Seiten-ID (A)", "X (B)" e
    // "Y (C)". Only the pieces that contain marks go through J; the last one has none. The quoted
    // German keys are names from the file and stay untranslated.
    t.taskEdit[3] =
        J(u"La cartella \"gleisbild.cs2\" contiene informazioni sulle definizioni del plastico "
          u"impostate dall'utente nella \"CS2\". Il listbox principale dell'editor mostra "
          u"entrambi i tipi di voci, quelle del tipo \"seite\" (")
        + Label("seite", lang)
        + J(u") e quelle del tipo \"element\". Una voce del tipo \"seite\" contiene di solito "
            u"solo i nomi delle pagine del plastico e il loro ordine (\"id\" e \"name\"), elencati "
            u"nelle due colonne di sinistra. Le voci del tipo \"seite\" vengono di solito per "
            u"prime, seguite da quelle del tipo \"element\". Una voce del tipo \"element\" ha "
            u"quattro sotto-voci (\"id\", \"typ\", \"drehung\", \"artikel\"), elencate nelle "
            u"colonne di destra. Per modificare meglio la colonna \"typ\", che {eg} sempre "
            u"inserita in esadecimale, questo programma genera tre colonne supplementari: "
            u"\"Seiten-ID (")
        + Label("Seiten-ID", lang) + u")\", \"X ("_s + Label("X", lang) + u")\" e \"Y ("_s
        + Label("Y", lang)
        + u")\". I valori inseriti in queste colonne saranno usati da questo programma per "
          u"generare voci corrette per la colonna originale \"typ\" delle voci del tipo "
          u"\"element\"."_s;
    t.taskEdit[5] = J(
        u"La cartella \"prefs.cs2\" contiene le impostazioni delle preferenze della \"CS2\". "
        u"Tutte le sezioni del livello principale saranno elencate nel listbox principale sul "
        u"lato sinistro, e tutte le loro sotto-voci modificabili sono elencate nel listbox sul "
        u"lato destro. Compatibile con il firmware CS2 1.2.5 o pi{ug} recente.");
}

} // namespace helptexts
