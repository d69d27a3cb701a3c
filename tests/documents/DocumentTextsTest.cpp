// The document windows' own questions, notes and refusals in every menu language, and the
// question window's buttons showing their whole captions in every language.
#include "app/App.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentTexts.h"
#include "support/CaptionFit.h"
#include "support/LanguageTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <memory>

using testsupport::expectEveryLanguage;

// Pins the wording of three questions and three button captions, word for word. The bool of
// unsavedQuestion picks the second line only: false asks about saving before closing, true about
// saving before quitting, while the first line naming "Loks" stays the same. The names and paths
// passed in must come back unchanged inside the translated sentence, in plain double quotes,
// except that the Japanese text puts them between 「 and 」.
TEST(DocumentTexts, QuestionsAndTheirButtonsInEveryLanguage)
{
    // The table starts from a fresh application object, so a language or other state left by an
    // earlier test can't decide which texts come back.
    App::resetForTests();
    // Each row holds a label, a call and eleven expected texts, matched by position: English,
    // French, German, Italian, Dutch, Swedish, Spanish, Danish, Portuguese, Norwegian, Japanese.
    // The calls ignore their qint64 argument, so a text can change with the language only through
    // state outside the call. Long texts are built from adjacent literals, which C++ joins: a
    // comma lost between two languages merges them into one entry and moves the later ones up by
    // one place, leaving ten.
    expectEveryLanguage({
        {"unsaved, closing", [](qint64) { return doctexts::unsavedQuestion("Loks", false); },
         {"\"Loks\" has unsaved changes.\nSave them before closing?",
          "\"Loks\" contient des modifications non enregistrees.\nLes enregistrer avant de fermer ?",
          "\"Loks\" hat ungesicherte Aenderungen.\nVor dem Schliessen sichern?",
          "\"Loks\" ha modifiche non salvate.\nSalvarle prima di chiudere?",
          "\"Loks\" heeft niet-opgeslagen wijzigingen.\nOpslaan voor het sluiten?",
          "\"Loks\" har osparade aendringar.\nSpara dem innan du staenger?",
          "\"Loks\" tiene cambios sin guardar.\n¿Guardarlos antes de cerrar?",
          "\"Loks\" har aendringer, der ikke er gemt.\nGem dem, for du lukker?",
          "\"Loks\" tem alteracoes nao guardadas.\nGuarda-las antes de fechar?",
          "\"Loks\" har endringer som ikke er lagret.\nLagre dem for du lukker?",
          "「Loks」には保存されていない変更があります。\n閉じる前に保存しますか？"}},
        {"unsaved, quitting", [](qint64) { return doctexts::unsavedQuestion("Loks", true); },
         {"\"Loks\" has unsaved changes.\nSave them before quitting?",
          "\"Loks\" contient des modifications non enregistrees.\nLes enregistrer avant de quitter ?",
          "\"Loks\" hat ungesicherte Aenderungen.\nVor dem Beenden sichern?",
          "\"Loks\" ha modifiche non salvate.\nSalvarle prima di uscire?",
          "\"Loks\" heeft niet-opgeslagen wijzigingen.\nOpslaan voor het afsluiten?",
          "\"Loks\" har osparade aendringar.\nSpara dem innan du avslutar?",
          "\"Loks\" tiene cambios sin guardar.\n¿Guardarlos antes de salir?",
          "\"Loks\" har aendringer, der ikke er gemt.\nGem dem, for du afslutter?",
          "\"Loks\" tem alteracoes nao guardadas.\nGuarda-las antes de sair?",
          "\"Loks\" har endringer som ikke er lagret.\nLagre dem for du avslutter?",
          "「Loks」には保存されていない変更があります。\n終了する前に保存しますか？"}},
        {"discard", [](qint64) { return doctexts::discardCaption(); },
         {"Discard", "Ne pas enregistrer", "Verwerfen", "Non salvare", "Niet opslaan", "Spara inte",
          "No guardar", "Gem ikke", "Nao guardar", "Ikke lagre", "保存しない"}},
        {"replace question", [](qint64) { return doctexts::replaceQuestion("gleisbild.cs2"); },
         {"New data for \"gleisbild.cs2\" has arrived, but its window has unsaved changes.\nReplace the "
          "changes, or show the data in a new window?",
          "De nouvelles donnees pour \"gleisbild.cs2\" sont arrivees, mais sa fenetre contient des "
          "modifications non enregistrees.\nRemplacer les modifications, ou afficher les donnees dans une "
          "nouvelle fenetre ?",
          "Neue Daten fuer \"gleisbild.cs2\" sind angekommen, aber das Fenster hat ungesicherte "
          "Aenderungen.\nDie Aenderungen ersetzen oder die Daten in einem neuen Fenster zeigen?",
          "Sono arrivati nuovi dati per \"gleisbild.cs2\", ma la sua finestra ha modifiche non "
          "salvate.\nSostituire le modifiche o mostrare i dati in una nuova finestra?",
          "Er zijn nieuwe gegevens voor \"gleisbild.cs2\" binnengekomen, maar het venster heeft "
          "niet-opgeslagen wijzigingen.\nDe wijzigingen vervangen, of de gegevens in een nieuw venster "
          "tonen?",
          "Nya data foer \"gleisbild.cs2\" har kommit, men foenstret har osparade aendringar.\nErsaetta "
          "aendringarna eller visa data i ett nytt foenster?",
          "Han llegado datos nuevos para \"gleisbild.cs2\", pero su ventana tiene cambios sin "
          "guardar.\n¿Reemplazar los cambios o mostrar los datos en una ventana nueva?",
          "Der er kommet nye data for \"gleisbild.cs2\", men vinduet har aendringer, der ikke er "
          "gemt.\nErstat aendringerne, eller vis dataene i et nyt vindue?",
          "Chegaram novos dados para \"gleisbild.cs2\", mas a sua janela tem alteracoes nao "
          "guardadas.\nSubstituir as alteracoes ou mostrar os dados numa nova janela?",
          "Det har kommet nye data for \"gleisbild.cs2\", men vinduet har endringer som ikke er "
          "lagret.\nErstatte endringene, eller vise dataene i et nytt vindu?",
          "「gleisbild.cs2」の新しいデータが届きましたが、そのウィンドウには保存されていない変更があります。\n"
          "変更を置き換えますか、それともデータを新しいウィンドウに表示しますか？"}},
        {"replace", [](qint64) { return doctexts::replaceCaption(); },
         {"Replace", "Remplacer", "Ersetzen", "Sostituisci", "Vervangen", "Ersaett", "Reemplazar",
          "Erstat", "Substituir", "Erstatt", "置き換える"}},
        {"new window", [](qint64) { return doctexts::newWindowCaption(); },
         {"New window", "Nouvelle fenetre", "Neues Fenster", "Nuova finestra", "Nieuw venster",
          "Nytt foenster", "Ventana nueva", "Nyt vindue", "Nova janela", "Nytt vindu",
          "新しいウィンドウ"}},
        {"changed on disk", [](qint64) { return doctexts::changedOnDiskQuestion("/h/a.cs2"); },
         {"\"/h/a.cs2\" was changed since this window read or saved it (by another window or "
          "program).\nOverwrite it all the same?",
          "\"/h/a.cs2\" a ete modifie depuis que cette fenetre l'a lu ou enregistre (par une autre "
          "fenetre ou un autre programme).\nL'ecraser quand meme ?",
          "\"/h/a.cs2\" wurde geaendert, seit dieses Fenster die Datei gelesen oder gesichert hat (von "
          "einem anderen Fenster oder Programm).\nTrotzdem ueberschreiben?",
          "\"/h/a.cs2\" e stato modificato da quando questa finestra lo ha letto o salvato (da "
          "un'altra finestra o da un altro programma).\nSovrascriverlo comunque?",
          "\"/h/a.cs2\" is gewijzigd sinds dit venster het heeft gelezen of opgeslagen (door een ander "
          "venster of programma).\nToch overschrijven?",
          "\"/h/a.cs2\" har aendrats sedan det haer foenstret laeste eller sparade den (av ett annat "
          "foenster eller program).\nSkriva oever den aenda?",
          "\"/h/a.cs2\" ha cambiado desde que esta ventana lo leyo o lo guardo (otra ventana u otro "
          "programa).\n¿Sobrescribirlo de todos modos?",
          "\"/h/a.cs2\" er blevet aendret, siden dette vindue laeste eller gemte den (af et andet "
          "vindue eller program).\nOverskriv den alligevel?",
          "\"/h/a.cs2\" foi alterado desde que esta janela o leu ou guardou (por outra janela ou "
          "programa).\nSubstitui-lo mesmo assim?",
          "\"/h/a.cs2\" er endret siden dette vinduet leste eller lagret den (av et annet vindu eller "
          "program).\nOverskrive den likevel?",
          "「/h/a.cs2」は、このウィンドウが読み込みまたは保存した後に（別のウィンドウまたはプログラムによって）"
          "変更されています。\nそれでも上書きしますか？"}},
    });
}

// Pins the notes on saving and uploading. The reason handed to saveFailed and backupFailed isn't
// translated: "disk full" stands on its own line after the path, "%1 denied" after a colon. That
// second reason carries a %1 on purpose to the check: it must come out as it went in. Were another
// QString::arg call to run after the reason was put in, it would take that %1 for a place marker
// and write its own value there.
TEST(DocumentTexts, SavingAndUploadNotesInEveryLanguage)
{
    // Needed here as well, since the tests of a program may run singly or in another order; none
    // of them may count on the language another one left behind.
    App::resetForTests();
    // Lists of names are joined with a comma and a space, so "BR 89" and "V 60" give "BR 89, V
    // 60", and a single name stands without a separator. uploadEndedByQuit is asked twice because
    // an empty list changes the sentence: with names the English ends in ", not sent: BR 89, V
    // 60", without them it stops after "quit", with no dangling comma or colon. French keeps a
    // space before the colon in these notes, the other languages don't.
    expectEveryLanguage({
        {"save failed", [](qint64) { return doctexts::saveFailed("/h/a.cs2", "disk full"); },
         {"The file could not be saved: /h/a.cs2\ndisk full",
          "Le fichier n'a pas pu etre enregistre : /h/a.cs2\ndisk full",
          "Die Datei konnte nicht gesichert werden: /h/a.cs2\ndisk full",
          "Impossibile salvare il file: /h/a.cs2\ndisk full",
          "Het bestand kon niet worden opgeslagen: /h/a.cs2\ndisk full",
          "Filen kunde inte sparas: /h/a.cs2\ndisk full",
          "No se pudo guardar el archivo: /h/a.cs2\ndisk full",
          "Filen kunne ikke gemmes: /h/a.cs2\ndisk full",
          "Nao foi possivel guardar o ficheiro: /h/a.cs2\ndisk full",
          "Filen kunne ikke lagres: /h/a.cs2\ndisk full",
          "ファイルを保存できませんでした: /h/a.cs2\ndisk full"}},
        {"backup failed", [](qint64) { return doctexts::backupFailed("/h/a.cs2.bak", "%1 denied"); },
         {"could not create the backup /h/a.cs2.bak: %1 denied",
          "impossible de creer la copie de sauvegarde /h/a.cs2.bak : %1 denied",
          "die Sicherungskopie /h/a.cs2.bak konnte nicht angelegt werden: %1 denied",
          "impossibile creare la copia di riserva /h/a.cs2.bak: %1 denied",
          "de reservekopie /h/a.cs2.bak kon niet worden gemaakt: %1 denied",
          "saekerhetskopian /h/a.cs2.bak kunde inte skapas: %1 denied",
          "no se pudo crear la copia de seguridad /h/a.cs2.bak: %1 denied",
          "sikkerhedskopien /h/a.cs2.bak kunne ikke oprettes: %1 denied",
          "nao foi possivel criar a copia de seguranca /h/a.cs2.bak: %1 denied",
          "sikkerhetskopien /h/a.cs2.bak kunne ikke opprettes: %1 denied",
          "バックアップ /h/a.cs2.bak を作成できませんでした: %1 denied"}},
        {"read-only file system", [](qint64) { return doctexts::readOnlyFileSystemReason(); },
         {"The file system is read-only.", "Le systeme de fichiers est en lecture seule.",
          "Das Dateisystem ist schreibgeschuetzt.", "Il file system e di sola lettura.",
          "Het bestandssysteem is alleen-lezen.", "Filsystemet aer skrivskyddat.",
          "El sistema de archivos es de solo lectura.", "Filsystemet er skrivebeskyttet.",
          "O sistema de ficheiros e so de leitura.", "Filsystemet er skrivebeskyttet.",
          "ファイルシステムは読み取り専用です。"}},
        {"uploaded", [](qint64) { return doctexts::uploadSent({"BR 89", "V 60"}); },
         {"Uploaded: BR 89, V 60", "Televerses : BR 89, V 60", "Hochgeladen: BR 89, V 60",
          "Caricati: BR 89, V 60", "Verzonden: BR 89, V 60", "Uppladdade: BR 89, V 60",
          "Subidos: BR 89, V 60", "Uploadet: BR 89, V 60", "Enviados: BR 89, V 60",
          "Lastet opp: BR 89, V 60", "アップロード済み: BR 89, V 60"}},
        {"not sent", [](qint64) { return doctexts::uploadNotSent({"BR 89"}); },
         {"Not sent (no network connection): BR 89",
          "Non envoyes (pas de connexion reseau) : BR 89",
          "Nicht gesendet (keine Netzwerkverbindung): BR 89",
          "Non inviati (nessuna connessione di rete): BR 89",
          "Niet verzonden (geen netwerkverbinding): BR 89",
          "Inte skickade (ingen naetverksanslutning): BR 89",
          "No enviados (sin conexion de red): BR 89",
          "Ikke sendt (ingen netvaerksforbindelse): BR 89",
          "Nao enviados (sem ligacao de rede): BR 89",
          "Ikke sendt (ingen nettverkstilkobling): BR 89",
          "未送信（ネットワーク接続なし）: BR 89"}},
        {"ended by a quit", [](qint64) { return doctexts::uploadEndedByQuit({"BR 89", "V 60"}); },
         {"Upload ended because you asked to quit, not sent: BR 89, V 60",
          "Televersement arrete parce que vous avez demande de quitter, non envoyes : BR 89, V 60",
          "Hochladen abgebrochen, weil Sie das Programm beenden wollten, nicht gesendet: BR 89, V 60",
          "Caricamento interrotto perche ha chiesto di uscire, non inviati: BR 89, V 60",
          "Verzenden gestopt omdat u vroeg om af te sluiten, niet verzonden: BR 89, V 60",
          "Uppladdningen avbroets eftersom du bad om att avsluta, inte skickade: BR 89, V 60",
          "Subida interrumpida porque pidio salir, no enviados: BR 89, V 60",
          "Upload afbrudt, fordi du bad om at afslutte, ikke sendt: BR 89, V 60",
          "Envio interrompido porque pediu para sair, nao enviados: BR 89, V 60",
          "Opplasting avbrutt fordi du ba om a avslutte, ikke sendt: BR 89, V 60",
          "終了が指示されたため、アップロードを中止しました、未送信: BR 89, V 60"}},
        {"ended by a quit, nothing named left", [](qint64) { return doctexts::uploadEndedByQuit({}); },
         {"Upload ended because you asked to quit",
          "Televersement arrete parce que vous avez demande de quitter",
          "Hochladen abgebrochen, weil Sie das Programm beenden wollten",
          "Caricamento interrotto perche ha chiesto di uscire",
          "Verzenden gestopt omdat u vroeg om af te sluiten",
          "Uppladdningen avbroets eftersom du bad om att avsluta",
          "Subida interrumpida porque pidio salir",
          "Upload afbrudt, fordi du bad om at afslutte",
          "Envio interrompido porque pediu para sair",
          "Opplasting avbrutt fordi du ba om a avslutte",
          "終了が指示されたため、アップロードを中止しました"}},
        {"refused while another runs", [](qint64) { return doctexts::uploadStillRunning(); },
         {"Upload not started: an upload is still running",
          "Televersement non lance : un televersement est encore en cours",
          "Hochladen nicht begonnen: ein Hochladen laeuft noch",
          "Caricamento non avviato: un caricamento e ancora in corso",
          "Verzenden niet gestart: er loopt nog een verzending",
          "Uppladdningen startades inte: en uppladdning pagar fortfarande",
          "Subida no iniciada: todavia hay una subida en curso",
          "Upload ikke startet: en upload er stadig i gang",
          "Envio nao iniciado: ainda ha um envio em curso",
          "Opplasting ikke startet: en opplasting pagar fortsatt",
          "アップロードを開始しませんでした: 別のアップロードがまだ実行中です"}},
    });
}

// Pins the refusals for table cells. The first three open with the refused entry in plain double
// quotes and a colon, in French without a space before it and in Japanese without 「」, unlike the
// questions and notes above. The samples break the rule they are shown with: "0xZZ" has no
// hexadecimal digit after its prefix, "300" lies above 255, and "x" begins with neither .prg nor
// .reg.
TEST(DocumentTexts, CellRefusalsInEveryLanguage)
{
    // Again a fresh application object first, so that the refusals are looked up from the same
    // starting state whichever test ran before.
    App::resetForTests();
    // The two row words are arguments, not part of the translations, and must appear in the order
    // given, .prg before .reg, in each language. cvGroupRowWordFirst takes no refused entry, so
    // its text has no quoted start: it tells the user what to fill in first. The sample id 0x10203
    // in the first row has five digits, which fits "at most six".
    expectEveryLanguage({
        {"element id", [](qint64) { return doctexts::elementIdRefusal("0xZZ"); },
         {"\"0xZZ\": The element id must be a hexadecimal number of at most six digits (such as 0x10203).",
          "\"0xZZ\": L'identifiant d'element doit etre un nombre hexadecimal d'au plus six chiffres (par "
          "exemple 0x10203).",
          "\"0xZZ\": Die Element-ID muss eine Hexadezimalzahl mit hoechstens sechs Stellen sein (etwa "
          "0x10203).",
          "\"0xZZ\": L'ID dell'elemento deve essere un numero esadecimale di al massimo sei cifre (ad "
          "esempio 0x10203).",
          "\"0xZZ\": De element-ID moet een hexadecimaal getal van hoogstens zes cijfers zijn (zoals "
          "0x10203).",
          "\"0xZZ\": Element-id:t maste vara ett hexadecimalt tal med hoegst sex siffror (till exempel "
          "0x10203).",
          "\"0xZZ\": El ID del elemento debe ser un numero hexadecimal de seis digitos como maximo (por "
          "ejemplo 0x10203).",
          "\"0xZZ\": Element-id'et skal vaere et hexadecimalt tal med hojst seks cifre (f.eks. 0x10203).",
          "\"0xZZ\": O ID do elemento tem de ser um numero hexadecimal com no maximo seis digitos (por "
          "exemplo 0x10203).",
          "\"0xZZ\": Element-ID-en ma vaere et heksadesimalt tall med hoyst seks sifre (for eksempel "
          "0x10203).",
          "\"0xZZ\": 要素IDは6桁以内の16進数でなければなりません（例: 0x10203）。"}},
        {"coordinates", [](qint64) { return doctexts::coordinateRefusal("300"); },
         {"\"300\": Page, Y and X must be whole numbers from 0 to 255.",
          "\"300\": Page, Y et X doivent etre des nombres entiers de 0 a 255.",
          "\"300\": Seite, Y und X muessen ganze Zahlen von 0 bis 255 sein.",
          "\"300\": Pagina, Y e X devono essere numeri interi da 0 a 255.",
          "\"300\": Pagina, Y en X moeten gehele getallen van 0 tot en met 255 zijn.",
          "\"300\": Blad, Y och X maste vara heltal fran 0 till 255.",
          "\"300\": Pagina, Y y X deben ser numeros enteros de 0 a 255.",
          "\"300\": Side, Y og X skal vaere hele tal fra 0 til 255.",
          "\"300\": Pagina, Y e X tem de ser numeros inteiros de 0 a 255.",
          "\"300\": Side, Y og X ma vaere hele tall fra 0 til 255.",
          "\"300\": ページ、Y、Xは0から255までの整数でなければなりません。"}},
        {"row word", [](qint64) { return doctexts::cvGroupRowWordRefusal("x", ".prg", ".reg"); },
         {"\"x\": The first column of a CV group row must begin with .prg or .reg.",
          "\"x\": La premiere colonne d'une ligne de groupe de CV doit commencer par .prg ou .reg.",
          "\"x\": Die erste Spalte einer CV-Gruppen-Zeile muss mit .prg oder .reg beginnen.",
          "\"x\": La prima colonna di una riga di gruppo CV deve iniziare con .prg o .reg.",
          "\"x\": De eerste kolom van een CV-groepsregel moet met .prg of .reg beginnen.",
          "\"x\": Foersta kolumnen i en CV-grupprad maste boerja med .prg eller .reg.",
          "\"x\": La primera columna de una fila de grupo de CV debe empezar por .prg o .reg.",
          "\"x\": Den forste kolonne i en CV-grupperaekke skal begynde med .prg eller .reg.",
          "\"x\": A primeira coluna de uma linha de grupo de CV tem de comecar por .prg ou .reg.",
          "\"x\": Den forste kolonnen i en CV-grupperad ma begynne med .prg eller .reg.",
          "\"x\": CVグループ行の最初の列は .prg または .reg で始まらなければなりません。"}},
        {"row word first", [](qint64) { return doctexts::cvGroupRowWordFirst(".prg", ".reg"); },
         {"Enter .prg or .reg in the first column of this row first.",
          "Saisissez d'abord .prg ou .reg dans la premiere colonne de cette ligne.",
          "Tragen Sie zuerst .prg oder .reg in die erste Spalte dieser Zeile ein.",
          "Inserire prima .prg o .reg nella prima colonna di questa riga.",
          "Vul eerst .prg of .reg in de eerste kolom van deze regel in.",
          "Skriv foerst .prg eller .reg i den foersta kolumnen pa den haer raden.",
          "Escriba primero .prg o .reg en la primera columna de esta fila.",
          "Skriv forst .prg eller .reg i den forste kolonne i denne raekke.",
          "Introduza primeiro .prg ou .reg na primeira coluna desta linha.",
          "Skriv forst .prg eller .reg i den forste kolonnen i denne raden.",
          "先にこの行の最初の列に .prg または .reg を入力してください。"}},
    });
}

// The question window has small fixed buttons: each language's captions show whole, neither
// button covers the other, and both stay inside the window.
TEST(DocumentTexts, QuestionButtonsShowTheirWholeCaptionsInEveryLanguage)
{
    // The reference is kept because the loop switches the language on this one object. Resetting
    // the application again inside the loop could leave the reference pointing at an object no
    // longer in use.
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    // Runs over the shared list of menu languages, so a language added there is measured here too
    // without a change to this test.
    for (const qint64 code : testsupport::kMenuLanguages) {
        // Must come before the asks are built: their QStrings hold finished text, and a later
        // change of language would not translate them again. Set after them, it would measure the
        // captions of the language before.
        app.gLanguage = code;
        // Two real pairs of captions are measured, since the width needed depends on the words:
        // German, for one, puts "Ersetzen" beside "Neues Fenster". The second pair, from
        // saveCaption and LanguageStringCancel, has no expected wording in the tables above; here
        // it is only checked for its fit and for reaching the buttons unchanged.
        const struct
        {
            // Filled by position, and all three are QStrings, so swapped entries would still
            // compile. The third is whatever the second button says, which for the replace
            // question is "New window" and not a word for cancelling.
            QString question, yes, cancel;
        } asks[] = {
            {doctexts::replaceQuestion("Loks"), doctexts::replaceCaption(), doctexts::newWindowCaption()},
            {doctexts::changedOnDiskQuestion("/h/a.cs2"), doctexts::saveCaption(), app.LanguageStringCancel()},
        };
        // Each question gets its own window, built in the language just set; nothing measured on
        // one is carried over to the next.
        for (const auto &ask : asks) {
            // Fresh for each window, so a failure lists only what is wrong with that window. The
            // faults are gathered first and reported together, not one by one.
            QStringList problems;
            // The test owns the window from here on: the unique_ptr deletes it at the end of each
            // turn, and also when the assertion below leaves the test early. Without that, windows
            // would pile up over all languages and questions.
            const std::unique_ptr<QDialog> dialog(WindowYesNoCancel::Make(ask.question, ask.yes, ask.cancel));
            // The buttons are members of the concrete class, so the QDialog pointer has to be
            // cast. d only borrows the window and must not be deleted or used after this turn.
            auto *d = qobject_cast<WindowYesNoCancel *>(dialog.get());
            // An ASSERT and not an EXPECT, because the lines below follow d. When it fails it ends
            // the whole test, so the remaining languages are not tried; the EXPECTs further down
            // let the loop go on.
            ASSERT_NE(d, nullptr);
            // Shown before anything is measured, because Qt may put off polishing, layout and
            // pending resizes until a widget is shown. show() returns at once, where exec() would
            // wait for an answer nobody gives.
            d->show();
            // Both buttons go through the same two checks, as either may hold the longer caption.
            for (const QPushButton *b : {d->PushButtonYes, d->PushButtonNo}) {
                // An empty answer means the caption shows whole; otherwise the answer is the text
                // of the problem.
                const QString p = testsupport::captionProblem(b);
                // The caption is put in front, so the message tells which of the two buttons is
                // meant.
                if (!p.isEmpty())
                    problems << b->text() + ": " + p;
                // geometry() is counted from the button's parent and rect() from the window's own
                // corner, so the two compare only while the buttons sit directly in the window;
                // inside a container widget they would need mapping first. Touching the edge
                // counts as inside: in a window 200 wide, a button 80 wide fits at x 120, covering
                // 120 to 199, but not at 121.
                if (!d->rect().contains(b->geometry()))
                    problems << b->text() + ": outside the window";
            }
            // Asked once per window, after both buttons were looked at singly. Buttons side by
            // side don't count as overlapping: one at x 10 and 80 wide covers 10 to 89, so a
            // neighbour of the same height may start at 90 but not at 89.
            if (d->PushButtonYes->geometry().intersects(d->PushButtonNo->geometry()))
                problems << "the buttons overlap";
            // A caption cut short or replaced on its way to the button could pass the fit check,
            // so the text itself is compared with what was asked for.
            EXPECT_EQ(d->PushButtonYes->text(), ask.yes);
            // Also proves that the two captions aren't swapped: the third argument of Make belongs
            // on PushButtonNo.
            EXPECT_EQ(d->PushButtonNo->text(), ask.cancel);
            // Reports all faults of the window in one message with its language code, for example
            // "Ersetzen: outside the window; the buttons overlap". toStdString is there because
            // the message is a standard stream, which has no output operator for QString by
            // default.
            EXPECT_TRUE(problems.isEmpty()) << "language " << code << ": " << problems.join("; ").toStdString();
        }
    }
}
