// The help window driven offscreen: its texts in every language and after a language switch,
// the sizes of its controls as the window is resized, and closing it for good.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/ui/WindowDirectSending.h"
#include "support/CaptionFit.h"
#include "tools/ui/WindowHelp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Fixture for every test here. The help window and the sending window are reached through
// instance() and existing(), so one left over would carry its page, size and texts into the next
// test; SetUp and TearDown keep the tests independent. The static helpers split the text checks:
// expectedFor builds what must be shown, holds compares one text, and expectShows reads the window
// and joins the two.
class HelpWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application state is reset before a test touches either window. The sending window
        // is deleted as well because one test asserts that the help window itself brings it into
        // being. existing() gives null when there is none, and deleting null does nothing.
        App::resetForTests();
        delete WindowDirectSending::existing();
    }
    void TearDown() override
    {
        // The windows go first, while the application state they were built on still stands; that
        // state is reset last. A window closed through its menu is no longer returned by
        // existing() yet may still await its deferred deletion, so the pending deletions are
        // delivered before the reset.
        delete WindowHelp::existing();
        delete WindowDirectSending::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetForTests();
    }

    // What each control must show, as words the help texts give for a language: the whole
    // text, its opening, its ending or words it holds. Joined letters show as their plain
    // transliterations (e with an accent as e, a with an umlaut as ae). The menu path in the
    // removal text and the tab captions the shared texts give in languages whose words are not
    // written down here come from the menu bar and the shared texts as they read now.
    struct Check
    {
        // How a check compares its text with the shown one. A failure message prints the kind as a
        // number in this order: 0 whole, 1 start, 2 end, 3 held words. Reordering the names
        // changes those numbers.
        enum Kind { Whole, Starts, Ends, Holds } kind;
        QString text;
    };
    using Checks = QMap<QString, QList<Check>>;

    // Builds the table in layers, each overriding the one before: captions for every language, the
    // English texts, the texts a language has of its own, then the per-language switch. Assigning
    // to a key replaces its checks, while << adds one to those already there, so the order of the
    // layers matters. The application must already be set to the language of code, because some
    // captions are read live from it.
    static Checks expectedFor(qint64 code)
    {
        // Keys are a control group and an index, such as "edit5" for StaticTextTerrEdit[5];
        // expectShows puts the same names together when it looks them up. "title", "repack" and
        // "news" stand alone.
        const App &app = App::get();
        // A list with a single exact comparison. Controls that need several checks, such as a
        // start and an end, spell out their list instead.
        const auto whole = [](const QString &t) { return QList<Check>{{Check::Whole, t}}; };
        Checks c;
        // Every language: the fixed captions and headings.
        c[u"tab3"_s] = whole(u"Repacking TGZ"_s);
        c[u"task2"_s] = whole(u"gleisbild.cs2"_s);
        c[u"task4"_s] = whole(u"prefs.cs2"_s);
        // These captions are written down even for languages whose long texts stay English, such
        // as 5, 7 and 9. A code absent from the map expects the English "Upload".
        const QMap<qint64, QString> upload{{0, u"Upload"_s},     {1, u"Telecharger"_s}, {2, u"Hochladen"_s},
                                           {3, u"Caricare"_s},   {4, u"Uploaden"_s},    {5, u"Ladda upp"_s},
                                           {6, u"Subir"_s},      {7, u"Uploade"_s},     {8, u"Fazer upload"_s},
                                           {9, u"Laste opp"_s},  {11, u"アップロード"_s}};
        c[u"tab2"_s] = whole(upload.value(code, u"Upload"_s));
        // For the codes missing here, such as 1 or 5, the expected caption is whatever the shared
        // text reads now, so the check proves that the tab agrees with that text, not that the
        // wording is right.
        const QMap<qint64, QString> sending{{0, u"Sending"_s}, {2, u"Senden"_s}, {3, u"Inviare"_s}, {4, u"Verzenden"_s}};
        c[u"tab4"_s] = whole(sending.value(code, app.LanguageStringSending()));
        const QMap<qint64, QString> news{{0, u"News"_s}, {2, u"Neues"_s}, {3, u"Notizie"_s}, {4, u"Nieuws"_s}};
        // For other languages the tab must read like the news item in the menu bar without its
        // last three characters. The fallback argument is evaluated for every code, even those in
        // the map, so the item must exist and its text must have at least three characters in all
        // languages.
        c[u"tab5"_s] = whole(news.value(code, MenuBar1::get().item(u"HelpMenuGeneralNews"_s)->text().chopped(3)));
        // Only the English and German titles are pinned down. Elsewhere the title must begin with
        // "BRWD " including the space, and the word after it is left open.
        c[u"title"_s] = code == 0 ? whole(u"BRWD Help"_s)
                        : code == 2 ? whole(u"BRWD Hilfe"_s)
                                    : QList<Check>{{Check::Starts, u"BRWD "_s}};
        // A minimum for languages whose wording is not written down. English and German replace it
        // below with their full text.
        c[u"upload5"_s] = {{Check::Holds, u"UDP"_s}};

        // The English texts, for English and every language without texts of its own.
        c[u"tab0"_s] = whole(u"What to edit"_s);
        c[u"tab1"_s] = whole(u"Using the editor"_s);
        // Compared to the last character, so any edit of the shown text, even of a space or a
        // quote, has to be repeated here.
        c[u"edit0"_s] = whole(
            u"Most of the values of the selected backup-file will be presented within the main listbox. Those values "
            "might have associated sub-entries, which will be displayed in a second listbox on the right side, once an "
            "item within the main listbox is selected by the user. The columns' width can be changed by mouse-dragging, "
            "for example to see the translation texts displayed in the listboxes' headers."_s);
        c[u"edit1"_s] = whole(u"Editing the listbox:"_s);
        c[u"edit2"_s] = whole(u"adding/inserting a row above the currently selected row."_s);
        c[u"edit3"_s] = whole(u"adding/inserting a row below the currently selected row."_s);
        c[u"edit4"_s] = whole(u"duplicating the actually selected row."_s);
        // Two checks for one label: the menu path stands between the fixed start and the fixed
        // end, and that middle part is not compared. A label passes only if both ends match.
        c[u"edit5"_s] = {{Check::Starts, u"removing the currently selected row(s). This can be made undone via menubar "_s},
                         {Check::Ends, u" or Ctrl-Z."_s}};
        c[u"edit6"_s] = whole(
            u"Drag-reorder is possible only when inline-editing of the listboxes' values is disabled. Use the checkbox "
            "in the area below the listbox to enable/disable drag-reorder."_s);
        c[u"edit7"_s] = whole(u"Resizing the table-width can be done by mouse-dragging the small grills between the "
                              "tables' horizontal scrollbars."_s);
        c[u"edit8"_s] = whole(
            u"Multiline selecting is possible by using SHIFT and the arrow keys after selecting one entry. You can also "
            "sort the listbox by clicking into the heading of the columns (but this is not recommended for most of the "
            "backup-files). A contextual popupmenu within the listbox is available via right-mouse click / Ctrl-mouse "
            "click."_s);
        c[u"upload0"_s] = whole(u"Uploading from the listbox directly to the CS2:"_s);
        // Only the opening is compared, up to and including the space after "itself.". English
        // adds a second check further down for what follows it.
        c[u"upload1"_s] = {{Check::Starts,
                            u"for some backup file types, it is possible from within the main editing listbox to upload "
                            "the selected line(s) directly into the connected CS2. To do so, an established UDP- or "
                            "TCP/IP-connection to the CS2 is required. The uploaded data changes will take effect in the "
                            "RAM of the CS2 immediately, but to have them available for download again, you must perform "
                            "a fresh internal backup in the CS2 itself. "_s}};
        c[u"upload2"_s] = whole(u"Commanding / programming locomotives:"_s);
        c[u"upload3"_s] = whole(
            u"for locomotives only: show a M4-programming window for the selected vehicle. In this window, the vehicle's "
            "id is already entered and you can then download the available motor regulation configurations from the "
            "vehicle's decoder directly. This requires that only this vehicle is placed on the CS2's programming track "
            "and that an UDP- or TCP/IP-connection to the CS2 is established."_s);
        // The double space in "requires that  the" is part of the expected text. Tidying it here
        // alone would make the exact comparison fail.
        c[u"upload4"_s] = whole(
            u"for locomotives only: show commanding window(s) for the selected locomotive(s). This requires that  the "
            "selected vehicle(s) is/are placed on the tracks connected to the CS2 and that an UDP- or TCP/IP-connection "
            "to the CS2 is established. BRWD will try to download the vehicle(s) icons automatically."_s);
        c[u"task0"_s] = {{Check::Starts, u"The task of this tool is to help editing the m60213's backup-files."_s},
                         {Check::Holds, u"\"backup.tgz\""_s}};
        c[u"task1"_s] = whole(u"Some \".cs2\" files will be treated in a special way by this tool:"_s);
        // Start and end are fixed for every language that falls back to English. The column names
        // in the middle are checked for English alone, in the block for code 0.
        c[u"task3"_s] = {{Check::Starts, u"The file \"gleisbild.cs2\" contains information about the layout definitions "
                                         "set by the user within the \"CS2\"."_s},
                         {Check::Ends, u"\". Values entered in these columns will be used by this tool to generate "
                                       "correct entries for the originally intended column \"typ\" of entries of type "
                                       "\"element\"."_s}};
        c[u"task5"_s] = whole(
            u"The file \"prefs.cs2\" contains the preferences settings of the \"CS2\". All main level sections will be "
            "listed in the main listbox on the left side, and all their editable subentries are listed in the listbox at "
            "the right side. Compatible to CS2-firmware 1.2.5 or newer."_s);
        // The text is compared up to the opening bracket after "Cygwin" and again from the closing
        // bracket on; what stands between the brackets is left out. Line breaks count, so the
        // shell script must keep its empty lines. Of the languages with texts of their own only
        // German replaces this entry, so French, Italian, Dutch, Spanish and Portuguese must show
        // the English page.
        c[u"repack"_s] = {
            {Check::Starts,
             u"A suitable way to retrieve the file \"backup.tgz\", modify it and upload it to the 60213 for PC-users is as "
             "follows:\n\n1. Generate a new file \"backup.tgz\" in the \"CS2\" and save it to the USB-stick.\n2. Copy the "
             "file \"backup.tgz\" from the USB-stick to your hard disk.\n3. Unpack the file to get the containing \".cs2\" "
             "files.\n4. Edit the \".cs2\" files with this program.\n5. PC-users: you must have the UNIX-environment "
             "\"Cygwin\" ("_s},
            {Check::Ends,
             u") installed. Open the Cygwin-Shell. --- Mac-users: start the terminal program to have access to a command "
             "shell.\n6. Use the following shell-script to generate a new TGZ-archive named \"newbackup.tgz\", importing "
             "all root-level \".cs2\"-files:\n\n\n#!/bin/sh\n\nset -x\n\nf=newbackup.tgz\n\nrm -f $f\n\nchown root "
             "*.cs2\nchgrp root *.cs2\nchmod 755 *.cs2\n\ntar -cvzf $f ./*.cs2\n\ntar -tvzf backup.tgz\ntar -tvzf "
             "$f\n\n\n7. Copy the new file \"newbackup.tgz\" from your hard disk to the USB-stick.\n8. Perform a "
             "\"Restore\" inside the \"CS2\" selecting the new file \"newbackup.tgz\".\n\nPC-users: because the shell "
             "script is performing a \"chown root\"-command, the \".cs2\"-files must be placed on your hard disk "
             "(NTFS-drive), they cannot be altered this way on an USB-stick. If there is no user \"root\" defined in "
             "\"Cygwin\", you must define such a user inside  Windows itself. Then enter the following command in "
             "\"Cygwin\": \"mkpasswd -l >.etc/passwd\". Afterwards you can delete this Windows-user \"root\".\n\nMac- and "
             "Linux-users: login as user \"root\" in case of missing access privileges."_s}};
        // The notes are sampled, not compared in full: the newest entry at the very start, two
        // runs of consecutive entries, and the closing "!" with its empty line. The held runs may
        // stand anywhere, so entries missing between them are noticed only by the count in
        // expectShows. French and German have their own samples.
        c[u"news"_s] = {
            {Check::Starts, u"v0.22 - 2024-01-02\nWhen connected to a CS3 the loco icon search will include inserted usb "
                            "sticks and flash media"_s},
            {Check::Holds, u"\n\nv0.21 - 2021-10-17\nChanged file download to synchronous http-1.1-access. "
                           "zlibModule-access 64-bit ready. Accept larger CS3-loco-icons with alphachannel. Loco control "
                           "window will retrieve stop/go-state of device on window opening. Window 'CS2-Specials' improved "
                           "and added more contextual menu items. Menuitem 'Windows' debugged.\n\nv0.20 - 2019-03-31\n"
                           "Converted to 64bit app. Added TCP/IP-support. Added much more mfx/M4-ConfigSpace programming "
                           "access.\n\nv0.18 - 2015-03-01\nAdded a stopwatch window. Stopwatch can be triggered by feedback "
                           "sensors. ZazuD88-support added. BRWD will now respond to pings from the CS2.\n\n"_s},
            {Check::Holds, u"\n\nv0.13 - 2012-01-05\nAdded 'CS2-Specials' window to request the 'Status channels'. "
                           "Corrected responding to loco emergency speed stop. Debugging the DCC-loco decoder address "
                           "offset. \"Portugues\" added.\n\nv0.12 - 2011-07-09\nAdded Keyboard-windows for MM2- and "
                           "DCC-accessories for easier watching the incoming data (and for a tiny accessory switching "
                           "capability).\n\nv0.11 - 2010-03-17\nIn Oct. 2009 the file format of the file \"prefs.cs2\" "
                           "changed a little bit"_s},
            {Check::Ends, u"!\n\n"_s}};
        // English goes beyond the fallback: upload5 is replaced by its full text, while upload1
        // and task3 keep the checks above and gain one each. Languages such as 5 or 7 do not get
        // these extra checks although they share the English texts.
        if (code == 0) {
            c[u"upload5"_s] = whole(u"In case of troubles with sending data please check the firewall settings of your "
                                    "operating system. The firewall must allow UDP traffic! Further, it may be that "
                                    "concurrent programs that also access the CS2 are blocking the UDP traffic."_s);
            c[u"upload1"_s] << Check{Check::Holds, u" Requires installed ZLIB-library for uploading data to the CS2: "_s};
            c[u"task3"_s] << Check{Check::Holds, u"\"Seiten-ID (Page-ID)\", \"X (horizontally)\" and \"Y (vertically)\""_s};
        }
        // Languages without long texts of their own stop here with the English expectations. A
        // code added to this list also needs a row in the table below and a case in the switch;
        // without a case it would run into the default branch, which holds the words of language
        // 8.
        if (!QList<qint64>{1, 2, 3, 4, 6, 8}.contains(code))
            return c;

        // The long texts of a language of its own: their opening, ending or the words they must hold.
        struct Own
        {
            // Thirteen pointers filled by position. The rows below must keep this order, and the
            // compiler cannot notice two swapped texts because all members have the same type.
            const char *tab0, *tab1, *edit1, *edit2, *edit3, *edit4, *edit5Start, *edit5End, *edit7, *edit8End,
                *upload0, *upload2, *task1;
        };
        // Adjacent literals join into one string, so only a comma ends a member. Losing one would
        // merge two texts, shift the rest of the row by one member and leave the last pointer
        // null. In the fr, de and pt rows the start of the removal text ends with a quote and its
        // end begins with one, as the menu path between them is quoted; the others have it without
        // quotes.
        const QMap<qint64, Own> own{
            {1, {"Ce qui a editer", "Utilisant les tables de edition", "Editier le listbox:",
                 "s'ajouter/insertion d'une rangee au-dessus de la rangee actuellement choisie.",
                 "s'ajouter/insertion d'une rangee au-dessous de la rangee actuellement choisie.",
                 "duplication de la rangee actuellement choisie.",
                 "elimination des rangees actuellement choisies. Il est possible de defait ceci par l'intermediaire du \"",
                 "\" ou Ctrl-Z.",
                 "Remettre a la cote la table-largeur peut etre fait souris-en trainant les petits grils entre les tables a "
                 "leur resultat.",
                 "par l'intermediaire de cote droit-souris-clic / Ctrl-souris-clic.",
                 "Telechargement dans la liste directement a la CS2:", "Commandant / programmation:",
                 "Quelques dossiers de \".cs2\" seront traites d'une maniere speciale par BRWD:"}},
            {2, {"Aufgabenstellung", "Benutzung des Editors", "Editieren der Tabellen:",
                 "eine Zeile hinzufuegen/einfuegen oberhalb der aktuell gewaehlten Zeile.",
                 "eine Zeile hinzufuegen/einfuegen unterhalb der aktuell gewaehlten Zeile.",
                 "die aktuell gewaehlte Zeile verdoppeln.",
                 "die aktuell gewaehlte Zeile(n) loeschen. Das kann rueckgaengig gemacht werden ueber den "
                 "Menueleistenpunkt \"",
                 "\" oder Ctrl-Z.",
                 "Die Breite der Tabellen kann veraendert werden durch Mausverschiebung des kleinen Gitters zwischen den "
                 "Tabellen auf Hoehe der horizontalen Scrollbalken.",
                 "rechter Mausklick / Ctrl-Mausklick.", "Aus der Tabelle Werte in die CS2 direkt hochladen:",
                 "Loksteuerung / Decoderprogrammierung:",
                 "Einige \".cs2\"-Dateien benoetigen eine spezielle Verarbeitung durch BRWD:"}},
            {3, {"Scopo di programma", "Come cambiare i valori", "Valori cambianti nel listbox:",
                 "aggiunta/inserire una fila sopra la fila attualmente selezionata.",
                 "aggiunta/inserire una fila sotto la fila attualmente selezionata.",
                 "duplicazione della fila realmente selezionata.",
                 "eliminazione delle file attualmente selezionate. E possibile farlo disfatto via l'entrata nel menubar ",
                 " o Ctrl-Z.",
                 "Ridimensionare la tabella-larghezza puo essere fatto mouse-trascinando le piccole griglie fra le tabelle "
                 "alla loro base.",
                 "destra-scatto di topo / Ctrl-scatto di topo.",
                 "Caricamento dalla casella di riepilogo direttamente alla CS2:", "Comandante e programmazione locomotive:",
                 "Alcune cartelle di \".cs2\" saranno trattate d'un modo speciale con BRWD:"}},
            {4, {"Doel van het programma", "Het gebruiken van de editor", "Veranderende waarden in listbox:",
                 "het toevoegen van/het opnemen van een rij boven de momenteel geselecteerde rij.",
                 "het toevoegen van/het opnemen van een rij onder de momenteel geselecteerde rij.",
                 "het dupliceren van de eigenlijk geselecteerde rij.",
                 "het verwijderen van de momenteel geselecteerde rijen. Het is mogelijk ongedaan gemaakt te maken om het "
                 "via menubar ",
                 " of Ctrl-Z.",
                 "Het veranderen van de lijst-breedte kan gedaan worden door muis-te slepen de kleine grills tussen de "
                 "lijsten bij hun basis.",
                 "recht-muis klikt / Ctrl-muis klikt.", "Het uploaden van de listbox direct naar de CS2:",
                 "Commandant en programmeren van locomotieven:",
                 "Sommige \".cs2\"-dossiers zullen op een speciale manier door dit programma worden behandeld:"}},
            {6, {"Proposito del programa", "Corregir valores", "Valores cambiantes en el listbox:",
                 "adicion/insercion de una fila sobre la fila actualmente seleccionada.",
                 "adicion/insercion de una fila debajo de la fila actualmente seleccionada.",
                 "duplicacion de la fila realmente seleccionada.",
                 "eliminacion de las filas actualmente seleccionadas. Es posible hacerlo deshecho via la entrada en el "
                 "menubar ",
                 " o Ctrl-Z.",
                 "Volver a clasificar segun el tamano la tabla-anchura puede ser hecha raton-arrastrando las pequenas "
                 "parrillas entre las tablas en su base.",
                 "derecha-tecleo de raton / Ctrl-tecleo de raton.",
                 "Subida desde el cuadro de lista directamente a la CS2:", "Al mando de locomotoras y programacion:",
                 "Se trataran algunos expedientes de \".cs2\" d'una manera especial por esta herramienta:"}},
            {8, {"O que editar", "Utilizando as mesas de edicao", "Editier a listbox:",
                 "s'acrescentar onde insercao d'um alinhamento acima o alinhamento actualmente escolhido.",
                 "s'acrescentar onde insercao d'um alinhamento abaixo do alinhamento actualmente escolhido.",
                 "duplicacao do alinhamento actualmente escolhido.",
                 "Eliminacao dos alinhamentos actualmente escolhidos. E possivel desfaz isto por l'intermediario \"",
                 "\" ou Ctrl-Z.",
                 "Entregar a costa a mesa-amplitude pode ser feita ratos arrastando pequenos grils entre as mesas ao seu "
                 "resultado.",
                 "lado direito rato-clique / Ctrl-rato-clique.", "O upload do listbox diretamente para o CS2:",
                 "Comandando a programacao e locomotivas:",
                 "Alguns ficheiros de \".cs2\" serao tratados d'uma maneira especial BRWD:"}},
        };
        // A code without a row would yield null pointers, which fromUtf8 turns into empty strings:
        // exact checks would then fail, but a check for an empty start or end would pass for
        // whatever is shown. The list tested above therefore has to match the rows.
        const Own o = own.value(code);
        const auto text = [](const char *t) { return QString::fromUtf8(t); };
        c[u"tab0"_s] = whole(text(o.tab0));
        c[u"tab1"_s] = whole(text(o.tab1));
        c[u"edit1"_s] = whole(text(o.edit1));
        c[u"edit2"_s] = whole(text(o.edit2));
        c[u"edit3"_s] = whole(text(o.edit3));
        c[u"edit4"_s] = whole(text(o.edit4));
        // From here on the English expectation is replaced as a whole. Adding with << would leave
        // the English start and end in force, and a translated label could never meet both.
        c[u"edit5"_s] = {{Check::Starts, text(o.edit5Start)}, {Check::Ends, text(o.edit5End)}};
        c[u"edit7"_s] = whole(text(o.edit7));
        // Only the closing words are fixed, since this long paragraph differs from one translation
        // to the next. German adds one more word to look for in the switch.
        c[u"edit8"_s] = {{Check::Ends, text(o.edit8End)}};
        c[u"upload0"_s] = whole(text(o.upload0));
        c[u"upload2"_s] = whole(text(o.upload2));
        c[u"task1"_s] = whole(text(o.task1));
        // Told by what they say: the words each must hold.
        c[u"edit0"_s] = {{Check::Holds, code == 2 ? u"Haupttabelle"_s : u"listbox"_s}};
        // The comparison is case-sensitive, hence the separate capital form for Dutch. In German
        // the phrase must appear in English and inside quotes.
        c[u"edit6"_s] = {{Check::Holds, code == 2 ? u"\"Enable/Disable drag-reorder\""_s
                                        : code == 4 ? u"Drag-reorder"_s
                                                    : u"drag-reorder"_s}};
        // Two checks that must both hold, in whichever order the words appear. They remain the
        // only ones on this label for 3, 4, 6 and 8; French replaces them and German adds to them.
        c[u"upload1"_s] = {{Check::Holds, u"RAM"_s}, {Check::Holds, u"CS2"_s}};
        c[u"upload3"_s] = {{Check::Holds, u"M4"_s}};
        c[u"upload4"_s] = {{Check::Holds, u"BRWD"_s}};
        c[u"task0"_s] = {{Check::Holds, u"m60213"_s}, {Check::Holds, u"\"backup.tgz\""_s}};
        c[u"task5"_s] = {{Check::Holds, u"\"prefs.cs2\""_s}, {Check::Holds, u"1.2.5"_s}};
        // Last layer, for what a single language has beyond the common words. Each of the six
        // languages sets task3 here, because until this point the entry still holds the English
        // start and end, which no translation could meet.
        switch (code) {
        case 1:
            // French gives the opening of most long texts, which is stricter than the held words
            // above and takes their place.
            c[u"edit0"_s] = {{Check::Starts, u"La plupart des valeurs du backup-dossier choisi seront presentees dans le "
                                             "listbox principal."_s}};
            c[u"edit6"_s] = {{Check::Starts, u"Drag-reorder est possible seulement quand l'en ligne-edition"_s}};
            c[u"upload1"_s] = {{Check::Starts, u"pour certains types de fichiers de sauvegarde (backup-dossiers), il est "
                                               "possible au sein de la principale zone de liste d'edition"_s}};
            c[u"upload3"_s] = {{Check::Starts, u"seulement pour les locomotives: afficher une fenetre M4-programmation "
                                               "pour le vehicule"_s}};
            c[u"upload4"_s] = {{Check::Starts, u"seulement pour les locomotives: afficher une fenetre commandant de la "
                                               "locomotive selectionnee."_s}};
            c[u"task0"_s] = {{Check::Starts, u"La tache de cet outil est d'aider a editer les backup-dossiers du m60213."_s}};
            c[u"task3"_s] = {{Check::Starts, u"Le dossier \"gleisbild.cs2\" contient des informations sur les definitions"_s},
                             {Check::Holds, u"(Page-ID)"_s}, {Check::Holds, u"(horizontalement)"_s}};
            c[u"task5"_s] = {{Check::Starts, u"Le dossier \"prefs.cs2\" contient les arrangements de preferences"_s}};
            // Menu names inside the notes are translated too, so 'Fichier > Ouvrir' must appear in
            // French. The last check also proves that the 2010 entry is present and set off by an
            // empty line.
            c[u"news"_s] = {{Check::Starts, u"v0.22 - 2024-01-02\n"_s}, {Check::Holds, u"'Fichier > Ouvrir'"_s},
                            {Check::Holds, u"'Specialement pour CS2'"_s}, {Check::Holds, u"capteur: "_s},
                            {Check::Holds, u"\n\nv0.11 - 2010-03-17\n"_s}};
            break;
        case 2:
            // Added to the ending already set from the table, so the German label must both end
            // with "Ctrl-Mausklick." and hold this word.
            c[u"edit8"_s] << Check{Check::Holds, u"UMSCHALT"_s};
            c[u"upload1"_s] << Check{Check::Holds, u" Das Hochladen von Daten in die CS2 erfordert die Installation der "
                                                   "ZLIB-Bibliothek: "_s};
            // This label must show real umlauts, while other German texts, such as upload5 just
            // below, are expected with "ue" and "ae". The spellings are not interchangeable: "für"
            // does not match "fuer".
            c[u"upload4"_s] << Check{Check::Holds, u"für"_s} << Check{Check::Holds, u"ä"_s};
            c[u"upload5"_s] = whole(u"Bei Problemen mit dem Senden von Daten pruefen Sie bitte die Einstellungen der "
                                    "Firewall Ihres Betriebssystems. Diese muss UDP-Verkehr erlauben! Ferner kann es sein, "
                                    "dass gleichzeitig laufende Programme, die auch auf die CS2 zugreifen, den UDP-Zugriff "
                                    "blockieren."_s);
            c[u"task3"_s] = {{Check::Holds, u"\"Seiten-ID\", \"X\" und \"Y\""_s}, {Check::Holds, u"\"element\""_s}};
            // The script is checked from the empty lines before it through to step 7, so the
            // translated instructions around it may vary but its commands may not.
            c[u"repack"_s] = {{Check::Starts, u"Ein geeigneter Weg, die Datei \"backup.tgz\" zu modifizieren und wieder in "
                                              "die \"CS2\" (60213) hochzuladen ist wie folgt:\n\n1. "_s},
                              {Check::Holds, u"\n\n\n#!/bin/sh\n\nset -x\n\nf=newbackup.tgz\n\nrm -f $f\n\nchown root "
                                             "*.cs2\nchgrp root *.cs2\nchmod 755 *.cs2\n\ntar -cvzf $f ./*.cs2\n\ntar "
                                             "-tvzf backup.tgz\ntar -tvzf $f\n\n\n7. "_s},
                              {Check::Holds, u"\"mkpasswd -l >.etc/passwd\""_s}};
            // The 2012-05-09 entry is compared in full, together with the empty lines on both
            // sides, which proves that it stands as an entry of its own. The others are checked by
            // their first words.
            c[u"news"_s] = {{Check::Starts, u"v0.22 - 2024-01-02\n"_s},
                            {Check::Holds, u"\n\nv0.15 - 2012-05-09\nNeu: CS2-Dateien der Ordner 'gleisbilder' "
                                           "(gleisbildseite) und 'lokcvs', sowie die Dateien 'automatik' und 'geraete' der "
                                           "CS2-Firmware v2.0.1.\n\n"_s},
                            {Check::Holds, u"'Datei > Oeffnen'"_s}, {Check::Holds, u"\n\nv0.12 - 2011-07-09\nNeu: "_s}};
            break;
        case 3:
            // Added to the "listbox" check. The accented letter must arrive as itself and not as a
            // plain e.
            c[u"edit0"_s] << Check{Check::Holds, u"è"_s};
            c[u"task3"_s] = {{Check::Holds, u"(Pagina-ID)"_s}, {Check::Holds, u"(orizzontalmente)"_s},
                             {Check::Holds, u"(verticalmente)"_s}};
            break;
        case 4:
            c[u"task3"_s] = {{Check::Holds, u"(Pagina-ID)"_s}, {Check::Holds, u"(horizontaal)"_s},
                             {Check::Holds, u"(verticaal)"_s}};
            break;
        case 6:
            c[u"task3"_s] = {{Check::Holds, u"(Pagina-ID)"_s}, {Check::Holds, u"(horizontalmente)"_s},
                             {Check::Holds, u"(verticalmente)"_s}};
            break;
        // Reached by language 8 alone, the one code of the six without its own case. Its words
        // differ by a letter from the Spanish ones: "horizontalemente" against "horizontalmente",
        // so the two cases cannot be merged.
        default:
            c[u"task3"_s] = {{Check::Holds, u"(Pagina-ID)"_s}, {Check::Holds, u"(horizontalemente)"_s},
                             {Check::Holds, u"(verticalemente)"_s}};
            break;
        }
        return c;
    }

    // Exact and case-sensitive, with no trimming of spaces. An empty expected text would satisfy
    // every kind except Whole, so expected texts should never be empty.
    static bool holds(const QString &shown, const Check &c)
    {
        switch (c.kind) {
        case Check::Whole: return shown == c.text;
        case Check::Starts: return shown.startsWith(c.text);
        case Check::Ends: return shown.endsWith(c.text);
        default: return shown.contains(c.text);
        }
    }

    // Compares the window's title, tabs, labels and text areas with the table for code. Call it
    // with the language already set to code: the function does not switch it, and the live
    // captions in the table would otherwise belong to another language.
    static void expectShows(const WindowHelp *w, qint64 code)
    {
        const Checks expected = expectedFor(code);
        const auto expect = [&](const QString &control, const QString &shown) {
            // A control missing from the table ends this one lookup only, because the assertion
            // returns from the lambda. The remaining controls are still compared, so one run
            // reports all differences.
            ASSERT_TRUE(expected.contains(control)) << control.toStdString();
            for (const Check &c : expected.value(control))
                EXPECT_TRUE(holds(shown, c)) << control.toStdString() << " shows \"" << shown.toStdString()
                                             << "\"\n  expected (" << int(c.kind) << "): \"" << c.text.toStdString()
                                             << '"';
        };
        expect(u"title"_s, w->windowTitle());
        for (int i = 0; i < 6; ++i)
            expect(u"tab"_s + QString::number(i), w->TabPanelHelp->tabText(i));
        for (int i = 0; i < 6; ++i)
            expect(u"task"_s + QString::number(i), w->StaticTextTaskEdit[i]->text());
        for (int i = 0; i < 9; ++i)
            expect(u"edit"_s + QString::number(i), w->StaticTextTerrEdit[i]->text());
        for (int i = 0; i < 6; ++i)
            expect(u"upload"_s + QString::number(i), w->StaticTextTerrUpload[i]->text());
        expect(u"repack"_s, w->EditFieldAreaRepack->toPlainText());
        // (the text area's plain text gives a no-break space as a plain one)
        expect(u"news"_s, w->EditFieldAreaNews->toPlainText());
        // Each note once: eleven entries, the last one ending the page with an empty line.
        EXPECT_EQ(w->EditFieldAreaNews->toPlainText().count(u"\n\nv0."_s), 10);
        // The sending page has no entry in the table; it must equal the text the sending window
        // gives now. That window is dereferenced on the next line, so its absence has to end the
        // function here.
        ASSERT_NE(WindowDirectSending::existing(), nullptr);
        EXPECT_EQ(w->StaticTextSending[0]->text(), WindowDirectSending::existing()->GetLongHelpTextCS2());
    }

    static void activate(WindowHelp *w)
    {
        // Sent straight to the window and handled before the call returns, so the test depends
        // neither on a window system granting focus nor on an event loop. sendEvent does not take
        // ownership, which is why the event may live on the stack.
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activation);
    }
};

} // namespace

TEST_F(HelpWindow, ShowsEveryPageInTheLanguageAndFollowsALanguageSwitch)
{
    App &app = App::get();
    app.SetLanguage(0);
    // Asking for the window creates it hidden; ShowMeNow is what brings it up. The two steps are
    // checked apart.
    WindowHelp *w = WindowHelp::instance();
    EXPECT_FALSE(w->isVisible());
    w->ShowMeNow();
    ASSERT_TRUE(w->isVisible());
    // The sending page asked the raw sending window for its help text: it exists, unseen.
    ASSERT_NE(WindowDirectSending::existing(), nullptr);
    EXPECT_FALSE(WindowDirectSending::existing()->isVisible());
    // Written out here as well as in the table, so that the starting language is proven by plain
    // words even if the table were built for the wrong one.
    EXPECT_EQ(w->windowTitle(), u"BRWD Help"_s);
    EXPECT_EQ(w->TabPanelHelp->tabText(5), u"News"_s);
    EXPECT_TRUE(w->StaticTextSending[0]->text().startsWith(u"Enter "_s));
    expectShows(w, 0);

    // Each switch re-fills the open window at once, without an activation.
    for (const qint64 code : {2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 0, 2}) {
        SCOPED_TRACE(code);
        app.SetLanguage(code);
        expectShows(w, code);
        EXPECT_EQ(w->TabPanelHelp->tabText(3), u"Repacking TGZ"_s);
        EXPECT_EQ(w->StaticTextTaskEdit[2]->text(), u"gleisbild.cs2"_s);
    }
    EXPECT_EQ(w->windowTitle(), u"BRWD Hilfe"_s);
    EXPECT_EQ(w->TabPanelHelp->tabText(5), u"Neues"_s);
    EXPECT_EQ(w->TabPanelHelp->tabText(2), u"Hochladen"_s);

    // What the user typed into a text area lasts until the next activation; activating twice
    // gives the same texts, nothing appended twice.
    w->EditFieldAreaNews->setPlainText(u"typed"_s);
    w->EditFieldAreaRepack->setPlainText(u"typed"_s);
    activate(w);
    activate(w);
    expectShows(w, 2);
}

TEST_F(HelpWindow, EveryTabAndEveryLabelShowsWholeInEveryLanguage)
{
    // At the layout size, in each language with texts of its own and in two without: all six
    // tab captions lie within the tab bar (no tab scrolled out of sight), and every label of
    // every page shows its whole text.
    App &app = App::get();
    WindowHelp *w = WindowHelp::instance();
    w->ShowMeNow();
    for (const qint64 code : {0, 1, 2, 3, 4, 6, 8, 11}) {
        app.SetLanguage(code);
        activate(w);
        // Changed captions alter the tab widths, and the pending layout work has to run before
        // tabRect is read; otherwise the old positions could be measured.
        QApplication::processEvents();
        const QTabBar *bar = w->TabPanelHelp->tabBar();
        // The whole rectangle must lie inside the bar, so a tab cut off at the edge fails as well.
        // A missing tab gives a null rectangle, which is never contained.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << "language " << code << ", tab " << i;
        for (int page = 0; page < 6; ++page) {
            // A tab widget shows only its current page, so each page is brought to the front and
            // laid out before its labels are measured. The helper returns a list of problems, and
            // comparing it with an empty list prints them all on failure.
            w->TabPanelHelp->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(testsupport::captionProblems(w), QStringList()) << "language " << code << ", page " << page;
        }
    }
}

TEST_F(HelpWindow, ControlsFollowTheWindowSize)
{
    WindowHelp *w = WindowHelp::instance();
    // The layout lies below the application bar at the window's top.
    const int bar = w->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)->height();
    EXPECT_EQ(w->TabPanelHelp->pos(), QPoint(4, 4 + bar));
    struct Case
    {
        int width, height;
    };
    // Width and height of the sized controls at the layout size; a wider window widens each by
    // the difference, a taller one lengthens only the bottom ones.
    for (const Case c : {Case{632, 500}, Case{732, 500}, Case{632, 560}, Case{900, 700}}) {
        SCOPED_TRACE(QString(u"%1x%2"_s.arg(c.width).arg(c.height)).toStdString());
        const int dw = c.width - 632;
        const int dh = c.height - 500;
        w->resize(c.width, c.height + bar);
        // The window is not shown in this test, and Qt holds back the resize event of a hidden
        // widget until it is shown. The sizes are therefore adjusted by an explicit call.
        w->AdjustTabPanelSize();
        // Each row gives the size at 632 x 500 plus the differences it must follow. At 900 x 700,
        // dw is 268 and dh is 200, so the tab panel must be 892 x 692 and StaticTextTerrEdit[8]
        // 866 x 291. Rows without dw or dh must keep their size, such as the buttons and the 93 x
        // 19 file names.
        const struct
        {
            QWidget *control;
            int width, height;
        } sizes[] = {
            {w->TabPanelHelp, 624 + dw, 492 + dh},
            {w->StaticTextTerrEdit[0], 592 + dw, 120},
            {w->StaticTextTerrEdit[2], 227, 29},
            {w->StaticTextTerrEdit[3], 262 + dw, 29},
            {w->StaticTextTerrEdit[4], 502 + dw, 29},
            {w->StaticTextTerrEdit[6], 462 + dw, 56},
            {w->StaticTextTerrEdit[8], 598 + dw, 91 + dh},
            {w->StaticTextTerrUpload[1], 547 + dw, 113},
            {w->StaticTextTerrUpload[5], 592 + dw, 55 + dh},
            {w->StaticTextTaskEdit[2], 93, 19},
            {w->StaticTextTaskEdit[3], 504 + dw, 225},
            {w->StaticTextTaskEdit[4], 93, 19},
            {w->StaticTextTaskEdit[5], 504 + dw, 57 + dh},
            {w->EditFieldAreaRepack, 598 + dw, 440 + dh},
            {w->EditFieldAreaNews, 598 + dw, 440 + dh},
            {w->StaticTextSending[0], 598 + dw, 451 + dh},
            {w->BevelButtonTerrEdit[0], 35, 29},
            {w->BevelButtonTerrEdit[6], 35, 29},
            {w->CanvasTerrEdit[1], 118, 35},
        };
        for (const auto &s : sizes)
            EXPECT_EQ(s.control->size(), QSize(s.width, s.height)) << s.control->objectName().toStdString();
    }
    // At the smallest window no size goes below zero.
    w->resize(64, 64);
    // The height asked for leaves out the menu bar, yet the window ends up taller by it: it does
    // not shrink below 64 x 64 of layout space under the bar.
    EXPECT_EQ(w->size(), QSize(64, 64 + bar));
    w->AdjustTabPanelSize();
    // The same sums with dw = -568 and dh = -436. The panel gets 624 - 568 = 56 and 492 - 436 =
    // 56. StaticTextTerrEdit[8] gets a width of 30, but 91 - 436 is negative and becomes 0;
    // StaticTextTaskEdit[3] likewise has 504 - 568 cut to 0 while its fixed height of 225 stays.
    EXPECT_EQ(w->TabPanelHelp->size(), QSize(56, 56));
    EXPECT_EQ(w->StaticTextTerrEdit[8]->size(), QSize(30, 0));
    EXPECT_EQ(w->StaticTextTaskEdit[3]->size(), QSize(0, 225));
}

TEST_F(HelpWindow, ClosingDestroysItAndTheNextUseStartsAnew)
{
    App::get().SetLanguage(0);
    // A guarded pointer, which turns null when the window is destroyed. A plain pointer would
    // dangle after the close and could not tell whether the window is gone.
    QPointer<WindowHelp> first = WindowHelp::instance();
    first->ShowMeNow();
    // Page and size are moved away from their starting values so that a second window that
    // inherited either of them would be noticed below.
    first->TabPanelHelp->setCurrentIndex(3);
    first->resize(800, 650);
    // While it is open every caller gets the same window, on the page it was left on.
    EXPECT_EQ(WindowHelp::instance(), first.data());
    EXPECT_EQ(first->TabPanelHelp->currentIndex(), 3);

    // Closes through the menu command, as a user would. The result must be true, meaning that the
    // command was handled; otherwise the checks that follow would say nothing about closing.
    ASSERT_TRUE(first->runMenuHandler(u"FileClose"_s, -1));
    // The window is given up at once, before its memory is freed, so a caller asking for it in
    // between gets a new one and not the one being closed.
    EXPECT_EQ(WindowHelp::existing(), nullptr);
    // A deferred deletion waits for the event loop, which does not run here, so it is delivered by
    // hand before the guarded pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    WindowHelp *second = WindowHelp::instance();
    EXPECT_FALSE(second->isVisible());
    // The starting size is 632 x 500 of layout plus the menu bar, not the 800 x 650 given to the
    // first window.
    EXPECT_EQ(second->size(),
              QSize(632, 500 + second->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)->height()));
    EXPECT_EQ(second->TabPanelHelp->currentIndex(), 0);
    // Choosing the news page alone shows nothing.
    second->ShowNews();
    EXPECT_EQ(second->TabPanelHelp->currentIndex(), WindowHelp::kNewsPage);
    EXPECT_FALSE(second->isVisible());
}
