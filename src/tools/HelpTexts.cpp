// The help texts: the steps every language shares, the English texts (also those of every
// language without texts of its own), the version history and the repacking guide.
#include "tools/HelpTexts.h"
#include "tools/HelpTextsLanguages.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;

namespace helptexts {

// Builds the full text set of the help window for one interface language. HelpTexts::For copies
// the caller's menu captions, puts the application's language code in the copy, fills the parts
// shared by every language, then hands the half-filled HelpTexts to one language function. That
// function writes the remaining elements, drawing on Label for dictionary words, EditUndoPath for
// the menu path and, where a text holds marks such as "{ae}", J for the letters. Afterwards For
// builds the news page and extends one upload text, so both steps depend on the language function
// having run.
QString J(QStringView text)
{
    using namespace Sonderzeichen;
    // The table keeps pointers, not copies, so each call reads the strings as they are at that
    // moment. Keys are case-sensitive: "ae" and "Ae" are separate entries. A key must be exactly
    // two characters, because the scan below compares two characters.
    static const struct { const char *mark; const QString *entry; } marks[] = {
        {"aa", &ckaa}, {"ac", &ckac}, {"ae", &ckae}, {"ag", &ckag}, {"an", &ckan},
        {"cc", &ckccedille}, {"ea", &ckea}, {"ec", &ckec}, {"ed", &cked}, {"eg", &ckeg},
        {"ia", &ckia}, {"ic", &ckic}, {"id", &ckid}, {"nt", &cknt}, {"oa", &ckoa},
        {"oc", &ckoc}, {"oe", &ckoe}, {"og", &ckog}, {"on", &ckon}, {"ua", &ckua},
        {"ue", &ckue}, {"ug", &ckug}, {"sz", &csz}, {"Ae", &cGAe}, {"Ea", &cGEa},
        {"Eg", &cGEg}, {"Oe", &cGOe}, {"Ue", &cGUe},
    };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A mark is four characters: brace, two-letter key, brace. The length test comes before
        // at(i + 3), which would otherwise read past the end: with a size of 10, the last possible
        // start is index 6.
        if (c == u'{' && i + 3 < text.size() && text.at(i + 3) == u'}') {
            const QStringView key = text.mid(i + 1, 2);
            const QString *entry = nullptr;
            for (const auto &m : marks)
                if (key == QLatin1StringView(m.mark))
                    entry = m.entry;
            // Only a known key consumes the four characters. In "Portugu{ec}s" the scan jumps from
            // index 7 to 11 and goes on with "s".
            if (entry) {
                out += *entry;
                i += 4;
                continue;
            }
        }
        // Everything else is copied one character at a time, including the brace of an unknown or
        // incomplete mark. Such a mark therefore stays visible in the text, and a real mark
        // starting directly after a stray brace is still found.
        out += c;
        ++i;
    }
    return out;
}

// Looks the keyword up in the application's dictionary for the given language code. The texts
// print the keyword itself as well and put this result in brackets behind it, so readers can match
// the file's own word with its translation.
QString Label(const char *keyword, qint64 language)
{
    return App::get().DictionaryTranslation(QString::fromLatin1(keyword), language);
}

// Joins the two captions without spaces: "&Edit" and "&Undo" give "Edit>Undo". The accelerator
// marks have to go first, as they would show up as "&" in running text.
QString EditUndoPath(const HelpTextInputs &in)
{
    return HelpTexts::PlainCaption(in.editMenuCaption) + u">"_s + HelpTexts::PlainCaption(in.editUndoCaption);
}

QStringList VersionLabels()
{
    // The position ties a label to its note in EnglishVersionNotes. A new version goes at the end
    // of both lists, because NewsPage reads them backwards to show the newest first.
    return {u"v0.11 - 2010-03-17"_s, u"v0.12 - 2011-07-09"_s, u"v0.13 - 2012-01-05"_s,
            u"v0.14 - 2012-01-14"_s, u"v0.15 - 2012-05-09"_s, u"v0.16 - 2013-10-14"_s,
            u"v0.17 - 2014-11-05"_s, u"v0.18 - 2015-03-01"_s, u"v0.20 - 2019-03-31"_s,
            u"v0.21 - 2021-10-17"_s, u"v0.22 - 2024-01-02"_s};
}

// One list element for each entry of VersionLabels, in the same order. Neighbouring literals
// without a comma merge into one note, so a lost comma would join two notes and shift every later
// one to the wrong label.
QStringList EnglishVersionNotes()
{
    return {
        u"In Oct. 2009 the file format of the file \"prefs.cs2\" changed a little bit: the "
        u"meta-tag \"lokId\" was replaced by the new meta-tag \"name\". At the beginning of 2010 it "
        u"became clear that the backup files will no longer contain unneeded zero values, to save "
        u"time on packing, transferring via USB and repacking. So since version 0.11 this tool "
        u"displays values that were not exported as empty cells, and it no longer writes such "
        u"empty cells back to the file. In consequence this tool is compatible with backup files "
        u"of CS2 firmware v1.3.0 or newer only!"_s,
        u"Added Keyboard-windows for MM2- and DCC-accessories for easier watching the incoming "
        u"data (and for a tiny accessory switching capability)."_s,
        u"Added 'CS2-Specials' window to request the 'Status channels'. Corrected responding to "
        u"loco emergency speed stop. Debugging the DCC-loco decoder address offset. \"Portugu"_s
            + J(u"{ec}") + u"s\" added."_s,
        u"Added 'M4-CV-Editing' window, accessible, if a mfx/M4-locomotive is selected, via the "
        u"new button 'CV' within a 'lokomotive.cs2' editing window. \"Dansk\" and \"Norsk\" "
        u"added."_s,
        u"Added CS2-files out of the folders 'gleisbilder' (gleisbildseite) and 'lokcvs', and "
        u"the files 'automatik' and 'geraete' for compatibility to firmware v2.0.1."_s,
        u"Added download of backup-files from of the CS2 directly. Locomotive icon will be "
        u"downloaded from the CS2 when a loco controlling window is opened. Separate window for "
        u"activating Memory-routes."_s,
        u"Added the upload of selected locomotive or accessory entries and some other datas "
        u"directly to the CS2 using the UDP- or TCP/IP-connection. Showing actual fuel if decoder "
        u"is reporting it and locomotive is controlled by the CS2."_s,
        u"Added a stopwatch window. Stopwatch can be triggered by feedback sensors. "
        u"ZazuD88-support added. BRWD will now respond to pings from the CS2."_s,
        u"Converted to 64bit app. Added TCP/IP-support. Added much more mfx/M4-ConfigSpace "
        u"programming access."_s,
        u"Changed file download to synchronous http-1.1-access. zlibModule-access 64-bit ready. "
        u"Accept larger CS3-loco-icons with alphachannel. Loco control window will retrieve "
        u"stop/go-state of device on window opening. Window 'CS2-Specials' improved and added "
        u"more contextual menu items. Menuitem 'Windows' debugged."_s,
        u"When connected to a CS3 the loco icon search will include inserted usb sticks and "
        u"flash media, e.g. '/media/usb0/cs3/lokicons', '/media/usb1/cs3/lokicons' or "
        u"'/media/sd-mmcblk1p1/cs3/lokicons'. More download capabilities for the CS3 added: the "
        u"config data stream request by command 0x20 and JSON-requests.  Menuitem 'File > Open' "
        u"now interprets text files in JSON-format.  Sensor windows: the device identifier (Ger"_s
            + J(u"{ae}")
            + u"tekenner-ID) is now editable. CS2 special functions window: the button 'PingAll' "
              u"now retrieves the config channels automatically after waiting 500 ms. mfx/M4 "
              u"programming: leap-year fault corrected. Function icons added. Game-world driving "
              u"desks ('Zuzizuviru-Fahrpulte') set to CS3 v2.5.1(0). May 2026: interpretation of "
              u"the CS3 file 'devs.json' updated; several windows holding the same kind of data "
              u"stream are avoided."_s,
    };
}

// For stores this guide before it chooses the language. The shell script in it is only displayed
// as text; nothing here runs it.
QString EnglishRepack()
{
    // One element is one line of the page, and an empty QString gives a blank line. The paired
    // empty elements set the script apart from the numbered steps.
    const QStringList lines = {
        u"A suitable way to retrieve the file \"backup.tgz\", modify it and upload it to the 60213 "
        u"for PC-users is as follows:"_s,
        QString(),
        u"1. Generate a new file \"backup.tgz\" in the \"CS2\" and save it to the USB-stick."_s,
        u"2. Copy the file \"backup.tgz\" from the USB-stick to your hard disk."_s,
        u"3. Unpack the file to get the containing \".cs2\" files."_s,
        u"4. Edit the \".cs2\" files with this program."_s,
        u"5. PC-users: you must have the UNIX-environment \"Cygwin\" ("_s
            + QString::fromLatin1(kCygwinSite)
            + u") installed. Open the Cygwin-Shell. --- Mac-users: start the terminal program to "
              u"have access to a command shell."_s,
        u"6. Use the following shell-script to generate a new TGZ-archive named "
        u"\"newbackup.tgz\", importing all root-level \".cs2\"-files:"_s,
        QString(), QString(),
        u"#!/bin/sh"_s, QString(), u"set -x"_s, QString(), u"f=newbackup.tgz"_s, QString(),
        u"rm -f $f"_s, QString(), u"chown root *.cs2"_s, u"chgrp root *.cs2"_s,
        u"chmod 755 *.cs2"_s, QString(), u"tar -cvzf $f ./*.cs2"_s, QString(),
        u"tar -tvzf backup.tgz"_s, u"tar -tvzf $f"_s, QString(), QString(),
        u"7. Copy the new file \"newbackup.tgz\" from your hard disk to the USB-stick."_s,
        u"8. Perform a \"Restore\" inside the \"CS2\" selecting the new file \"newbackup.tgz\"."_s,
        QString(),
        u"PC-users: because the shell script is performing a \"chown root\"-command, the "
        u"\".cs2\"-files must be placed on your hard disk (NTFS-drive), they cannot be altered "
        u"this way on an USB-stick. If there is no user \"root\" defined in \"Cygwin\", you must "
        u"define such a user inside  Windows itself. Then enter the following command in "
        u"\"Cygwin\": \"mkpasswd -l >.etc/passwd\". Afterwards you can delete this Windows-user "
        u"\"root\"."_s,
        QString(),
        u"Mac- and Linux-users: login as user \"root\" in case of missing access privileges."_s,
    };
    // Line feeds go between the elements only, so the page ends without one.
    return lines.join(u'\n');
}

// Fills just the elements that depend on the language: tab captions 0 and 1, all of terrEdit,
// terrUpload 0 to 4, and taskEdit 0, 1, 3 and 5. The others are set by For before this call and
// must not be overwritten here.
void English(HelpTexts &t, const HelpTextInputs &in)
{
    // This is the application's real code, not a code for English. With code 5, for example, the
    // sentences are English but Label is still asked for language 5.
    const qint64 lang = in.language;
    t.tabCaptions[0] = u"What to edit"_s;
    t.tabCaptions[1] = u"Using the editor"_s;

    t.terrEdit[0] =
        u"Most of the values of the selected backup-file will be presented within the main "
        u"listbox. Those values might have associated sub-entries, which will be displayed in a "
        u"second listbox on the right side, once an item within the main listbox is selected by "
        u"the user. The columns' width can be changed by mouse-dragging, for example to see the "
        u"translation texts displayed in the listboxes' headers."_s;
    t.terrEdit[1] = u"Editing the listbox:"_s;
    t.terrEdit[2] = u"adding/inserting a row above the currently selected row."_s;
    t.terrEdit[3] = u"adding/inserting a row below the currently selected row."_s;
    t.terrEdit[4] = u"duplicating the actually selected row."_s;
    // Ends in an open " or " that the shortcut appended further down completes, giving "... via
    // menubar Edit>Undo or Ctrl-Z." for the captions "&Edit" and "&Undo".
    t.terrEdit[5] = u"removing the currently selected row(s). This can be made undone via menubar "_s
                    + EditUndoPath(in) + u" or "_s;
    t.terrEdit[6] =
        u"Drag-reorder is possible only when inline-editing of the listboxes' values is disabled. "
        u"Use the checkbox in the area below the listbox to enable/disable drag-reorder."_s;
    t.terrEdit[7] = u"Resizing the table-width can be done by mouse-dragging the small grills "
                    u"between the tables' horizontal scrollbars."_s;
    t.terrEdit[8] =
        u"Multiline selecting is possible by using SHIFT and the arrow keys after selecting one "
        u"entry. You can also sort the listbox by clicking into the heading of the columns (but "
        u"this is not recommended for most of the backup-files). A contextual popupmenu within "
        u"the listbox is available via "_s;
    // These two additions must follow the assignments of elements 5 and 8, which would otherwise
    // wipe them out. The leading parts already end in a space.
    t.terrEdit[5] += u"Ctrl-Z."_s;
    t.terrEdit[8] += u"right-mouse click / Ctrl-mouse click."_s;

    t.terrUpload[0] = u"Uploading from the listbox directly to the CS2:"_s;
    // Ends with a full stop and no space, since For later adds a space and one more sentence to
    // this element.
    t.terrUpload[1] =
        u"for some backup file types, it is possible from within the main editing listbox to "
        u"upload the selected line(s) directly into the connected CS2. To do so, an established "
        u"UDP- or TCP/IP-connection to the CS2 is required. The uploaded data changes will take "
        u"effect in the RAM of the CS2 immediately, but to have them available for download "
        u"again, you must perform a fresh internal backup in the CS2 itself."_s;
    t.terrUpload[2] = u"Commanding / programming locomotives:"_s;
    t.terrUpload[3] =
        u"for locomotives only: show a M4-programming window for the selected vehicle. In this "
        u"window, the vehicle's id is already entered and you can then download the available "
        u"motor regulation configurations from the vehicle's decoder directly. This requires "
        u"that only this vehicle is placed on the CS2's programming track and that an UDP- or "
        u"TCP/IP-connection to the CS2 is established."_s;
    t.terrUpload[4] =
        u"for locomotives only: show commanding window(s) for the selected locomotive(s). This "
        u"requires that  the selected vehicle(s) is/are placed on the tracks connected to the CS2 "
        u"and that an UDP- or TCP/IP-connection to the CS2 is established. BRWD will try to "
        u"download the vehicle(s) icons automatically."_s;

    t.taskEdit[0] =
        u"The task of this tool is to help editing the m60213's backup-files. These files can be "
        u"exported by the digital central unit 60213 \"CS2\" to an USB-stick. They are packed "
        u"into one file named \"backup.tgz\", since the 60213 is a Linux-based system. Unpacking "
        u"\"backup.tgz\" delivers several files with the extension \".cs2\". These are plain "
        u"ASCII-files in UNIX-style, with LF-characters as line ends. They can be edited easily, "
        u"but when saving them back, the file format (LF-delimited lines) must not change. This "
        u"tool offers a convenient way to handle most of the entries of these \".cs2\" files and "
        u"shows the relation between main entries and their sub-entries."_s;
    t.taskEdit[1] = u"Some \".cs2\" files will be treated in a special way by this tool:"_s;
    // The quoted words "seite", "element", "typ" and the like are names from the file and stay
    // untranslated in every language. Only the bracketed words come from the dictionary. The file
    // name heading above this paragraph is element 2, set by For.
    t.taskEdit[3] =
        u"The file \"gleisbild.cs2\" contains information about the layout definitions set by the "
        u"user within the \"CS2\". The main listbox of the editor shows both types of entries, "
        u"those of type \"seite\" ("_s
        + Label("seite", lang)
        + u") and those of type \"element\". An entry of type \"seite\" usually holds only the "
          u"naming of the layout pages and their index sequence (\"id\" and \"name\"), listed in "
          u"the two leftmost columns. Entries of type \"seite\" usually come first, followed by "
          u"those of type \"element\". An entry of type \"element\" has four sub-entries (\"id\", "
          u"\"typ\", \"drehung\", \"artikel\"), listed in the rightmost columns. For better editing "
          u"of the column \"typ\", which is always entered in hexadecimal, this tool generates "
          u"three additional columns: \"Seiten-ID ("_s
        + Label("Seiten-ID", lang) + u")\", \"X ("_s + Label("X", lang) + u")\" and \"Y ("_s
        + Label("Y", lang)
        + u")\". Values entered in these columns will be used by this tool to generate correct "
          u"entries for the originally intended column \"typ\" of entries of type \"element\"."_s;
    t.taskEdit[5] =
        u"The file \"prefs.cs2\" contains the preferences settings of the \"CS2\". All main level "
        u"sections will be listed in the main listbox on the left side, and all their editable "
        u"subentries are listed in the listbox at the right side. Compatible to CS2-firmware "
        u"1.2.5 or newer."_s;
}

} // namespace helptexts

QString HelpTexts::PlainCaption(const QString &caption)
{
    // The result is never longer than the caption, so the reserved size is enough.
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skipping the mark and then copying the next character unconditionally handles both
        // cases: "&Edit" gives "Edit", and "A && B" gives "A & B". A single "&" at the very end
        // has nothing to mark and is kept.
        if (caption.at(i) == u'&' && i + 1 < caption.size()) {
            ++i; // "&x" shows x; "&&" shows one "&"
        }
        out += caption.at(i);
    }
    return out;
}

// The labels decide how many entries appear. Labels {"A", "B"} with notes {"a", "b"} give "B",
// "b", a blank line, "A", "a" and a blank line; surplus notes are ignored.
QString HelpTexts::NewsPage(const QStringList &labels, const QStringList &notes)
{
    QString page;
    // The index is signed, so an empty list starts at -1 and yields an empty page. value(i)
    // returns an empty string where a note is missing, while at(i) would go out of range.
    for (qsizetype i = labels.size() - 1; i >= 0; --i)
        page += labels.at(i) + u'\n' + notes.value(i) + u"\n\n"_s;
    return page;
}

HelpTexts HelpTexts::For(const HelpTextInputs &given)
{
    const App &app = App::get();
    // The shared texts follow the application's language, so the help texts do too.
    HelpTextInputs in = given;
    // Replaces whatever code the caller passed. The LanguageString calls below take no language
    // argument, so a different code here could mix two languages in one window.
    in.language = app.gLanguage;
    HelpTexts t;
    t.title = in.appName + u' ' + PlainCaption(in.helpMenuCaption);
    t.versionLabels = helptexts::VersionLabels();
    t.repack = helptexts::EnglishRepack();

    const QString news = PlainCaption(in.newsItemCaption);
    t.tabCaptions[2] = app.LanguageStringUpload();
    t.tabCaptions[3] = u"Repacking TGZ"_s;
    t.tabCaptions[4] = app.LanguageStringSending();
    // Only the caption of the raw sending page is set here; HelpTexts has no field for that page's
    // text.
    t.tabCaptions[5] = news.left(std::max<qsizetype>(0, news.size() - 3));
    // Cuts the three dots of the menu item: "News..." has 7 characters and becomes "News". The
    // clamp gives an empty caption for fewer than three characters, where a negative count would
    // make left() return the whole string.
    t.terrUpload[5] = app.LanguageStringCheckFirewallLongText();
    // Set before the switch, so a language function that leaves the notes alone, as the Dutch one
    // does, keeps the English ones.
    t.versionNotes = helptexts::EnglishVersionNotes();

    // File names are the same in every language, so the two headings are set once here and the
    // language functions skip elements 2 and 4.
    t.taskEdit[2] = u"gleisbild.cs2"_s;
    t.taskEdit[4] = u"prefs.cs2"_s;
    // The codes have gaps: 0, 5, 7 and anything above 8 or below 0 end in the default branch. A
    // new language needs its own case here besides its function.
    switch (in.language) {
    case 1: helptexts::French(t, in); break;
    case 2: helptexts::German(t, in); break;
    case 3: helptexts::Italian(t, in); break;
    case 4: helptexts::Dutch(t, in); break;
    case 6: helptexts::Spanish(t, in); break;
    case 8: helptexts::Portuguese(t, in); break;
    default: helptexts::English(t, in); break;
    }

    // Has to come after the switch, so that the page uses the notes as the language function left
    // them.
    t.news = NewsPage(t.versionLabels, t.versionNotes);
    // Appended last because the language function assigns this element; added earlier, the
    // sentence would be lost.
    t.terrUpload[1] += u' ' + app.LanguageStringRequiresZLIB();
    return t;
}
