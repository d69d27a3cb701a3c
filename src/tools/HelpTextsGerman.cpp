// The German help texts, with the German version notes and repacking guide.
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;

namespace helptexts {

namespace {

// Builds the German repacking guide as a list of lines and joins them into one text. Keeping one
// list entry per output line makes the embedded shell script readable here and leaves its line
// breaks exact, which matters because the user is meant to run it. It takes no input and changes
// nothing outside itself, and German calls it to fill the repack slot.
QString germanRepack()
{
    // Each comma ends an output line and each QString() gives an empty one: the two after step 6
    // leave two blank lines above #!/bin/sh. Between two _s literals a forgotten comma still
    // compiles and merges the lines, so chown and chgrp would become one broken command. In the
    // script f is set before its first use, and owner and mode are changed before tar runs because
    // the archive records them. Step 5 joins the site address between two J calls, so the address
    // itself is not searched for marks.
    const QStringList lines = {
        u"Ein geeigneter Weg, die Datei \"backup.tgz\" zu modifizieren und wieder in die \"CS2\" "
        u"(60213) hochzuladen ist wie folgt:"_s,
        QString(),
        u"1. In der \"CS2\" eine neue Datei \"backup.tgz\" erzeugen und auf dem USB-Stick "
        u"speichern."_s,
        u"2. Die Datei \"backup.tgz\" vom USB-Stick auf die Festplatte des PC/Mac kopieren."_s,
        u"3. Die Datei entpacken, um die enthaltenen \".cs2\"-Dateien zu erhalten."_s,
        u"4. Die \".cs2\"-Dateien mit diesem Programm editieren."_s,
        J(u"5. PC-Benutzer: die UNIX-Umgebung \"Cygwin\" (") + QString::fromLatin1(kCygwinSite)
            + J(u") muss installiert sein. Die Cygwin-Shell {oe}ffnen. --- Mac-Benutzer: das "
                u"Programm Terminal starten, um Zugang zu einer Kommando-Shell zu bekommen."),
        J(u"6. Mit dem folgenden Shell-Skript ein neues TGZ-Archiv namens \"newbackup.tgz\" "
          u"erzeugen, in das alle \".cs2\"-Dateien der obersten Ebene {ue}bernommen werden:"),
        QString(), QString(),
        u"#!/bin/sh"_s, QString(), u"set -x"_s, QString(), u"f=newbackup.tgz"_s, QString(),
        u"rm -f $f"_s, QString(), u"chown root *.cs2"_s, u"chgrp root *.cs2"_s,
        u"chmod 755 *.cs2"_s, QString(), u"tar -cvzf $f ./*.cs2"_s, QString(),
        u"tar -tvzf backup.tgz"_s, u"tar -tvzf $f"_s, QString(), QString(),
        u"7. Die neue Datei \"newbackup.tgz\" von der Festplatte auf den USB-Stick kopieren."_s,
        J(u"8. In der \"CS2\" ein \"Restore\" durchf{ue}hren und dabei die neue Datei "
          u"\"newbackup.tgz\" ausw{ae}hlen."),
        QString(),
        J(u"PC-Benutzer: da das Shell-Skript ein \"chown root\"-Kommando ausf{ue}hrt, m{ue}ssen "
          u"die \".cs2\"-Dateien auf der Festplatte (NTFS-Laufwerk) liegen; auf einem USB-Stick "
          u"k{oe}nnen sie so nicht ge{ae}ndert werden. Wenn in \"Cygwin\" kein Benutzer \"root\" "
          u"definiert ist, muss ein solcher Benutzer in Windows selbst angelegt werden. Dann in "
          u"\"Cygwin\" folgendes Kommando eingeben: \"mkpasswd -l >.etc/passwd\". "
          u"Anschlie{sz}end kann dieser Windows-Benutzer \"root\" wieder gel{oe}scht werden."),
        QString(),
        u"Mac- und Linux-Benutzer: bei fehlenden Zugriffsrechten als Benutzer \"root\" "
        u"anmelden."_s,
    };
    // The newline goes between entries only, so the guide has no line break after its last
    // sentence. Text that is to follow it would have to bring its own.
    return lines.join(u'\n');
}

} // namespace

// Writes the German wording into t, including the repacking guide, which the French and Italian
// functions leave alone. No language number is read, because the German text names the table
// columns directly and needs no translated labels. From in it uses only the application name and
// what EditUndoPath derives for the undo entry. As in the other languages, taskEdit[2] and
// taskEdit[4] are not assigned and keep their earlier content, and editor slots 5 and 8 are
// completed by later appends.
void German(HelpTexts &t, const HelpTextInputs &in)
{
    // The first caption belongs to the purpose of the program and the second to the use of the
    // editor. The order is the same in the French and Italian functions, so the two must not be
    // exchanged in one language alone.
    t.tabCaptions[0] = u"Aufgabenstellung"_s;
    t.tabCaptions[1] = u"Benutzung des Editors"_s;

    // Capital letters have marks of their own: {Ue}bersetzungstexte starts with a capital, while
    // Spalten{ue}berschriften has the small letter inside the word. When a sentence is reworded, a
    // word that moves to its start or becomes a noun needs the other mark.
    t.terrEdit[0] = J(
        u"Die meisten, aber nicht alle Werte der ausgew{ae}hlten Backup-Datei werden in der "
        u"Haupttabelle angezeigt. Diese Werte k{oe}nnen zugeh{oe}rige Untereintr{ae}ge haben, die "
        u"in einer zweiten Tabelle auf der rechten Seite angezeigt werden, sobald ein Eintrag in "
        u"der Haupttabelle ausgew{ae}hlt wird. Die Breite der Spalten kann durch Ziehen mit der "
        u"Maus ver{ae}ndert werden, um die Spalten{ue}berschriften vollst{ae}ndig lesen zu "
        u"k{oe}nnen oder um die {Ue}bersetzungstexte in den Tabellenk{oe}pfen zu sehen.");
    t.terrEdit[1] = u"Editieren der Tabellen:"_s;
    // "oberhalb" must stay in slot 2 and "unterhalb" in slot 3. The sentences are otherwise the
    // same, so a mix-up is easy to miss when editing.
    t.terrEdit[2] = J(u"eine Zeile hinzuf{ue}gen/einf{ue}gen oberhalb der aktuell gew{ae}hlten Zeile.");
    t.terrEdit[3] = J(u"eine Zeile hinzuf{ue}gen/einf{ue}gen unterhalb der aktuell gew{ae}hlten Zeile.");
    t.terrEdit[4] = J(u"die aktuell gew{ae}hlte Zeile verdoppeln.");
    // The path comes from EditUndoPath instead of being typed here, so this text holds no menu
    // names of its own. The quotes around it are split over the literals on both sides, and the
    // trailing "oder" with its space waits for the shortcut that is appended after slot 8.
    t.terrEdit[5] = J(u"die aktuell gew{ae}hlte Zeile(n) l{oe}schen. Das kann r{ue}ckg{ae}ngig gemacht "
                      u"werden {ue}ber den Men{ue}leistenpunkt \"")
                    + EditUndoPath(in) + u"\" oder "_s;
    // The checkbox caption is quoted in English inside the German sentence and is typed in, not
    // fetched. If the caption in the window changes, this quotation has to be changed by hand or
    // readers will look for a control that is not there.
    t.terrEdit[6] = J(
        u"Das Umsortieren durch Ziehen (drag-reorder) ist nur m{oe}glich, wenn das direkte "
        u"Editieren der Tabellenwerte ausgeschaltet ist. Dazu dient die Checkbox "
        u"\"Enable/Disable drag-reorder\" am unteren rechten Rand des Fensters.");
    t.terrEdit[7] = J(
        u"Die Breite der Tabellen kann ver{ae}ndert werden durch Mausverschiebung des kleinen "
        u"Gitters zwischen den Tabellen auf H{oe}he der horizontalen Scrollbalken.");
    // The closing "per" and its space are the joint for the mouse gesture appended below. Dropping
    // the space would give "perrechter Mausklick".
    t.terrEdit[8] = J(
        u"Mehrere Zeilen k{oe}nnen mit UMSCHALT und den Pfeiltasten ausgew{ae}hlt werden, nachdem "
        u"ein Eintrag ausgew{ae}hlt wurde. Die Tabelle kann auch durch Klicken in die "
        u"Spalten{ue}berschrift sortiert werden (das ist aber f{ue}r die meisten Backup-Dateien "
        u"nicht zu empfehlen). Ein Kontextmen{ue} innerhalb der Tabelle erh{ae}lt man per ");
    // Completes the sentences begun in slots 5 and 8. The appends rely on both slots having been
    // assigned earlier in this call; placed above those assignments, their text would be lost.
    // Neither ending contains a mark, so no J is needed, whereas the French ending of slot 8 has
    // accents and goes through it.
    t.terrEdit[5] += u"Ctrl-Z."_s;
    t.terrEdit[8] += u"rechter Mausklick / Ctrl-Mausklick."_s;

    // The same five slots as in the other languages: heading and text for the upload, then a
    // heading followed by the programming and the control window. The texts under the headings
    // start in lower case, so a reworded one should still read as a continuation.
    t.terrUpload[0] = u"Aus der Tabelle Werte in die CS2 direkt hochladen:"_s;
    t.terrUpload[1] = J(
        u"f{ue}r einige Backup-Dateitypen k{oe}nnen aus der Haupttabelle heraus die "
        u"ausgew{ae}hlte(n) Zeile(n) direkt in die verbundene CS2 hochgeladen werden. Dazu werden "
        u"vor dem Klick auf diesen Knopf eine oder mehrere Datenzeilen in der Haupttabelle "
        u"ausgew{ae}hlt. Es ist eine bestehende UDP- oder TCP/IP-Verbindung zur CS2 n{oe}tig. Die "
        u"hochgeladenen {Ae}nderungen werden sofort im RAM der CS2 wirksam; damit sie aber wieder "
        u"zum Herunterladen bereitstehen, muss in der CS2 selbst eine neue interne Sicherung "
        u"durchgef{ue}hrt werden.");
    t.terrUpload[2] = u"Loksteuerung / Decoderprogrammierung:"_s;
    // States two conditions for the user, a single vehicle on the programming track and a live UDP
    // or TCP/IP connection. This is wording only: nothing in this function tests either one, so a
    // change in what the window requires has to be carried over by hand.
    t.terrUpload[3] = J(
        u"nur f{ue}r Lokomotiven: zeigt ein M4-Programmierfenster f{ue}r das ausgew{ae}hlte "
        u"Fahrzeug. In diesem Fenster ist die Kennung des Fahrzeugs bereits eingetragen, und die "
        u"vorhandenen Einstellungen der Motorregelung k{oe}nnen direkt aus dem Decoder des "
        u"Fahrzeugs geladen werden. Dazu darf nur dieses Fahrzeug auf dem Programmiergleis der "
        u"CS2 stehen, und es muss eine UDP- oder TCP/IP-Verbindung zur CS2 bestehen.");
    // The one German text that holds its umlauts itself.
    t.terrUpload[4] =
        u"nur f\u00fcr Lokomotiven: zeigt Steuerfenster f\u00fcr die ausgew\u00e4hlte(n) "
        u"Lokomotive(n). Dazu m\u00fcssen die ausgew\u00e4hlten Fahrzeuge auf den an die CS2 "
        u"angeschlossenen Gleisen stehen, und es muss eine UDP- oder TCP/IP-Verbindung zur CS2 "
        u"bestehen. BRWD l\u00e4dt die Fahrzeugbilder automatisch aus der CS2."_s;

    t.taskEdit[0] = J(
        u"Die Aufgabe dieses Programms ist es, beim Editieren der Backup-Dateien der m60213 zu "
        u"helfen. Diese Dateien k{oe}nnen von der digitalen Zentrale 60213 \"CS2\" auf einen "
        u"USB-Stick exportiert werden. Sie sind in eine komprimierte Datei namens \"backup.tgz\" "
        u"gepackt, da die 60213 ein Linux-basiertes System ist. Das Entpacken von \"backup.tgz\" "
        u"liefert mehrere Dateien mit der Endung \".cs2\". Das sind einfache ASCII-Dateien im "
        u"UNIX-Stil mit LF-Zeichen als Zeilenende. Sie lassen sich leicht editieren, aber beim "
        u"Zur{ue}ckschreiben darf sich das Dateiformat nicht {ae}ndern. Dieses Programm bietet "
        u"einen bequemen Weg, die meisten Eintr{ae}ge dieser \".cs2\"-Dateien zu bearbeiten, und "
        u"zeigt die Beziehung zwischen Haupteintr{ae}gen und ihren Untereintr{ae}gen.");
    // Ends in "durch" and a space so that the name can follow directly. With an application name N
    // the line reads "durch N:". The name is joined on outside J and so appears exactly as given.
    t.taskEdit[1] = J(u"Einige \".cs2\"-Dateien ben{oe}tigen eine spezielle Verarbeitung durch ")
                    + in.appName + u":"_s;
    // One unbroken J call, unlike the French and Italian versions, because nothing is inserted.
    // Seiten-ID, X and Y are already the words a German reader needs, so the bracketed
    // translations are left out. If one of these column names changes, the keys passed to Label in
    // the other two functions should be checked as well.
    t.taskEdit[3] = J(
        u"Die Datei \"gleisbild.cs2\" enth{ae}lt Informationen {ue}ber die "
        u"Gleisbild-Definitionen in der \"CS2\". Die Haupttabelle des Editors zeigt beide Arten "
        u"von Eintr{ae}gen: oben die Eintr{ae}ge vom Typ \"seite\", darauf folgend die "
        u"Eintr{ae}ge vom Typ \"element\". Ein Eintrag vom Typ \"seite\" enth{ae}lt meist nur die "
        u"Benennung der Gleisbildseiten und ihre Reihenfolge (\"id\" und \"name\"), aufgelistet "
        u"in den beiden linken Spalten. Ein Eintrag vom Typ \"element\" hat vier "
        u"Untereintr{ae}ge (\"id\", \"typ\", \"drehung\", \"artikel\"), aufgelistet in den "
        u"rechten Spalten. Zum besseren Editieren der Spalte \"typ\", die immer hexadezimal "
        u"eingetragen wird, erzeugt dieses Programm drei zus{ae}tzliche Spalten: \"Seiten-ID\", "
        u"\"X\" und \"Y\". Die in diese Spalten eingetragenen Werte werden von diesem Programm "
        u"benutzt, um korrekte Eintr{ae}ge f{ue}r die eigentliche Spalte \"typ\" der Eintr{ae}ge "
        u"vom Typ \"element\" zu erzeugen.");
    // The firmware number is plain text and is not compared with anything here. The French and
    // Italian versions carry the same number in the same slot, so all three have to change
    // together.
    t.taskEdit[5] = J(
        u"Die Datei \"prefs.cs2\" enth{ae}lt die Voreinstellungen der \"CS2\". Alle Abschnitte der "
        u"Hauptebene werden in der Haupttabelle auf der linken Seite aufgelistet, und alle ihre "
        u"editierbaren Untereintr{ae}ge in der Tabelle auf der rechten Seite. Kompatibel zur "
        u"CS2-Firmware 1.2.5 oder neuer.");

    // Overwrites whatever guide t held before. The guide is built afresh on each call, and its
    // order relative to the other assignments does not matter.
    t.repack = germanRepack();

    // Replaces the list as a whole. Its eleven entries match the French ones in order, though not
    // word for word: the last one, for example, adds sample folders for locomotive icons. The
    // fifth entry has no umlaut and is a plain _s literal among J calls, and both kinds may stand
    // side by side. Quoted captions such as "Sichern als..." are fixed text and must be kept in
    // step with the menus by hand.
    t.versionNotes = {
        J(u"Im Okt. 2009 hat sich das interne Format der Datei \"prefs.cs2\" etwas ge{ae}ndert: "
          u"das Meta-Tag \"lokId\" wurde durch das neue Meta-Tag \"name\" ersetzt. Anfang 2010 "
          u"wurde klar, dass die Backup-Dateien keine unn{oe}tigen Nullwerte mehr enthalten "
          u"werden, um Zeit beim Packen, beim {Ue}bertragen per USB und beim Entpacken zu sparen. "
          u"Deshalb zeigt dieses Programm seit Version 0.11 nicht exportierte, undefinierte Werte "
          u"als leere Zellen an, und solche leeren Zellen werden beim Sichern mit \"Sichern\" oder "
          u"\"Sichern als...\" nicht in die Datei zur{ue}ckgeschrieben. Folglich ist dieses "
          u"Programm nur mit Backup-Dateien der CS2-Firmware v1.3.0 oder neuer kompatibel!"),
        J(u"Neu: Keyboard-Fenster f{ue}r MM2- und DCC-Zubeh{oe}r zur leichteren Beobachtung der "
          u"eingehenden Daten (und f{ue}r ein einfaches Schalten von Zubeh{oe}r)."),
        J(u"Neu: Fenster \"CS2-Spezial: Status\" zum Abfragen der 'Status-Kan{ae}le'. "
          u"Nothalt-Befehle f{ue}r Loks werden jetzt als Geschwindigkeit 0 {ue}bernommen. Der "
          u"Adressbereich der DCC-Lokdecoder wurde korrigiert. \"Portugiesisch\" "
          u"hinzugef{ue}gt."),
        J(u"Neu: Fenster 'M4-CV-Programmierung', erreichbar, wenn eine mfx/M4-Lok ausgew{ae}hlt "
          u"ist, {ue}ber den neuen Knopf 'CV' in einem 'lokomotive.cs2'-Fenster. \"D{ae}nisch\" "
          u"und \"Norwegisch\" hinzugef{ue}gt."),
        u"Neu: CS2-Dateien der Ordner 'gleisbilder' (gleisbildseite) und 'lokcvs', sowie die "
        u"Dateien 'automatik' und 'geraete' der CS2-Firmware v2.0.1."_s,
        J(u"Neu: Herunterladen von CS2-Dateien direkt aus der CS2. Das Lokbild wird aus der CS2 "
          u"geladen, wenn ein Loksteuerungsfenster ge{oe}ffnet wird. Eigenes Fenster zum "
          u"Aktivieren von Memory-Fahrstra{sz}en."),
        J(u"Neu: Hochladen von Lok- oder Zubeh{oe}r-Eintr{ae}gen und einigen anderen Daten direkt "
          u"in die CS2 {ue}ber die UDP- oder TCP/IP-Verbindung. Anzeige des aktuellen Vorrats, "
          u"wenn der Decoder ihn meldet und die Lok von der CS2 gesteuert wird."),
        J(u"Neu: Stoppuhr-Fenster. Die Stoppuhr kann durch R{ue}ckmelder ausgel{oe}st werden. "
          u"ZazuD88-R{ue}ckmeldelisten hinzugef{ue}gt. BRWD antwortet jetzt auf Pings der CS2."),
        J(u"Umstellung auf 64-Bit-Programm. TCP/IP-Unterst{ue}tzung hinzugef{ue}gt. Wesentlich "
          u"mehr Programmierzugriffe auf den mfx/M4-ConfigSpace."),
        J(u"Herunterladen von Dateien auf synchronen http-1.1-Zugriff umgestellt. "
          u"zlibModule-Zugriff 64-Bit-f{ae}hig. Gr{oe}{sz}ere CS3-Lokbilder mit Alphakanal werden "
          u"akzeptiert. Das Loksteuerungsfenster holt beim {Oe}ffnen den Stop/Go-Zustand des "
          u"Ger{ae}ts. Fenster \"CS2-Spezial: Status\" verbessert und um weitere "
          u"Kontextmen{ue}punkte erg{ae}nzt. Men{ue}punkt 'Fenster' korrigiert."),
        J(u"Bei Verbindung mit einer CS3 schlie{sz}t die Suche nach Lokbildern eingesteckte "
          u"USB-Sticks und Flash-Medien ein, z.B. '/media/usb0/cs3/lokicons', "
          u"'/media/usb1/cs3/lokicons' oder '/media/sd-mmcblk1p1/cs3/lokicons'. Weitere "
          u"Download-M{oe}glichkeiten f{ue}r die CS3: die Abfrage des Konfigurationsdatenstroms "
          u"per Befehl 0x20 und JSON-Abfragen.  Der Men{ue}punkt 'Datei > {Oe}ffnen' interpretiert "
          u"jetzt Textdateien im JSON-Format.  Sensorfenster: die Ger{ae}tekenner-ID ist jetzt "
          u"editierbar. Fenster \"CS2-Spezial: Status\": der Knopf 'PingAll' holt jetzt nach "
          u"500 ms Wartezeit automatisch die Konfigurationskan{ae}le. mfx/M4-Programmierung: "
          u"Schaltjahr-Fehler korrigiert. Funktionsbilder hinzugef{ue}gt. Spielwelt-Fahrpulte "
          u"('Zuzizuviru-Fahrpulte') auf CS3 v2.5.1(0) eingestellt. Mai 2026: Auswertung der "
          u"CS3-Datei 'devs.json' aktualisiert; mehrere Fenster f{ue}r dieselbe Art von "
          u"Datenstrom werden vermieden."),
    };
}

} // namespace helptexts
