/*
 * Builds the menu bars and compares their whole trees with expected listings, so a change to a
 * name, caption, shortcut, order or special kind shows up as a differing line. outline() turns a
 * bar into such lines, and lines() does the same for a listing written as text. The communication
 * menu, found in two of the bars, is kept as one template that communicateMenu() completes for
 * either bar. Further tests look at behaviour a listing can't show: flags loaded on opening,
 * growing control arrays, and a bar built late catching up with one built earlier.
 */
#include "MenuTestSupport.h"

#include <QIcon>
#include <QImage>
#include <QKeySequence>

#include "platform/Resources.h"

using namespace menutest;

namespace {

// One line per item, depth first: indentation by depth, the item name, "(index)" for a
// control-array member, the caption in quotes, the shortcut, and the kind of the special items.
void outline(QMenu *menu, int depth, QStringList &out)
{
    for (QAction *a : menu->actions()) {
        // Two blanks per level, which the expected listings have to follow exactly, as lines are
        // compared as whole strings.
        QString line = QString(depth * 2, u' ') + a->objectName();
        // Index 0 is a real member of a control array; a negative value means the item belongs to
        // none.
        const qint64 index = MenuBarModel::indexOf(a);
        if (index >= 0)
            line += u'(' + QString::number(index) + u')';
        line += QStringLiteral(" \"") + (a->isSeparator() ? QStringLiteral("-") : a->text()) + u'"';
        // The portable form reads "Ctrl+O" on each platform and in each language, where the native
        // form would differ and break the comparison.
        if (!a->shortcut().isEmpty())
            line += u' ' + a->shortcut().toString(QKeySequence::PortableText);
        // Only these three kinds leave a mark; an item of some other kind looks like an ordinary
        // one in the listing.
        switch (MenuBarModel::kindOf(a)) {
        case MenuBarModel::Quit: line += QStringLiteral(" [quit]"); break;
        case MenuBarModel::Prefs: line += QStringLiteral(" [prefs]"); break;
        case MenuBarModel::About: line += QStringLiteral(" [about]"); break;
        default: break;
        }
        // Written before going down into the submenu, so a parent stands above its entries.
        out << line;
        if (a->menu())
            outline(a->menu(), depth + 1, out);
    }
}

// Writes the top menus without indentation and lets the recursive overload continue at depth 1.
// Shortcut and kind are not written for a top menu.
QStringList outline(const MenuBarModel &bar)
{
    QStringList out;
    for (QMenu *m : bar.topMenus()) {
        out << m->menuAction()->objectName() + QStringLiteral(" \"") + m->title() + u'"';
        outline(m, 1, out);
    }
    return out;
}

// The text after the final line break would give an empty last entry, so empty parts are skipped.
// The captions hold umlauts, hence the decoding as UTF-8.
QStringList lines(const char *text) { return QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts); }


// Names between percent signs are filled in by communicateMenu(). %STREAMS_MS2% and %TAIL% are
// whole blocks that end in a line break of their own, so the next entry has to follow on the same
// line here; the separator marks stand for a name alone. The indices of DownloadFileSubMenuItem
// run on across two submenus, 1 to 14 and then 15 to 19, and inside the first one the folder
// submenu stands between members 9 and 10.
const char kCommunicate[] = R"(CommunicateMenu "Verbindung"
  CommunicateSetupMenuitem "Verbindung initialiseren"
  CommunicateDownloadFilesCS2MenuItem "Download from CS2"
    DownloadFileSubMenuItem(1) "lokomotive.cs2"
    DownloadFileSubMenuItem(2) "magnetartikel.cs2"
    DownloadFileSubMenuItem(3) "adapter6021.cs2"
    DownloadFileSubMenuItem(4) "automatik.cs2"
    DownloadFileSubMenuItem(5) "connect6021.cs2"
    DownloadFileSubMenuItem(6) "cs1.cs2"
    DownloadFileSubMenuItem(7) "fahrstrassen.cs2"
    DownloadFileSubMenuItem(8) "geraete.cs2"
    DownloadFileSubMenuItem(9) "gleisbild.cs2"
    DownloadFileGleisbilderMenuItem "gleisbilder"
      DownloadGleisbilderSubMenuItem(0) "none"
    DownloadFileSubMenuItem(10) "mobilstationen.cs2"
    DownloadFileSubMenuItem(11) "pendelzug.cs2"
    DownloadFileSubMenuItem(12) "prefs.cs2"
    %SEP_CS2% "-"
    DownloadFileSubMenuItem(13) "geraet.vrs"
    DownloadFileSubMenuItem(14) "mfxdefs.cs"
  CommunicateDownloadFilesCS3MenuItem "Download from CS3"
    DownloadFileSubMenuItem(15) "lokomotive.cs2"
    DownloadFileSubMenuItem(16) "magnetartikel.cs2"
    DownloadFileSubMenuItem(17) "fahrstrassen.cs2"
    DownloadFileSubMenuItem(18) "gleisbild.cs2"
    UntitledSeparator5 "-"
    DownloadFileSubMenuItem(19) "geraet.vrs"
    %SEP_JSON% "-"
    DownloadJsonSubMenuItem(0) "devs.json"
    DownloadJsonSubMenuItem(1) "devs/gfp.json"
    DownloadJsonSubMenuItem(2) "prefs.json"
    DownloadJsonSubMenuItem(3) "info.json"
    DownloadJsonSubMenuItem(4) "system.json"
    DownloadJsonSubMenuItem(5) "cs3.json"
    DownloadJsonSubMenuItem(6) "loks.json"
    DownloadJsonSubMenuItem(7) "mags.json"
    DownloadJsonSubMenuItem(8) "automatics.json"
    DownloadJsonSubMenuItem(9) "gbs.json"
    DownloadJsonSubMenuItem(10) "filemanager.json"
    DownloadJsonSubMenuItem(11) "logging.json"
    DownloadJsonSubMenuItem(12) "helps.json"
  CommunicateGetDatastreamCS3MenuItem "Get Datastream"
    GetDatastreamCS3SubMenuItem(0) "lokinfo"
    GetDatastreamCS3SubMenuItem(1) "loknamen  [MS2 < v3.55]"
    GetDatastreamCS3SubMenuItem(2) "maginfo"
    GetDatastreamCS3SubMenuItem(3) "lokdb  [MS2]"
    GetDatastreamCS3SubMenuItem(4) "lang  [MS2]"
    GetDatastreamCS3SubMenuItem(5) "ldbver  [MS2]"
    GetDatastreamCS3SubMenuItem(6) "langver  [MS2]"
    GetDatastreamCS3SubMenuItem(7) "loks  [CS2, CS3]"
    GetDatastreamCS3SubMenuItem(8) "mags  [CS2, CS3]"
    GetDatastreamCS3SubMenuItem(9) "gbs"
    GetDatastreamCS3SubMenuItem(10) "gbs-#"
    GetDatastreamCS3SubMenuItem(11) "fs"
    GetDatastreamCS3SubMenuItem(12) "lokstat"
    GetDatastreamCS3SubMenuItem(13) "magstat"
    GetDatastreamCS3SubMenuItem(14) "gbsstat"
    GetDatastreamCS3SubMenuItem(15) "fsstat"
%STREAMS_MS2%  CommunicateProtocolMenuItem "Datenverkehr anzeigen"
  CommunicateCommandsendMenuItem "Befehle senden"
%TAIL%  UntitledSeparator0 "-"
  ControlLocoItem(0) ""
)";

// In the application bar these three continue the control array after index 15.
const char kApplicationStreams[] = R"(    GetDatastreamCS3SubMenuItem(16) "ms2-conf  [MS2 >= v3.55]"
    GetDatastreamCS3SubMenuItem(17) "lokliste  [MS2 >= v3.55]"
    GetDatastreamCS3SubMenuItem(18) "files  [MS2 >= v3.55]"
)";
// The same captions in the same place, but as items with names of their own and no index, so code
// that looks them up by array member finds them in the application bar and not here.
const char kAboutBoxStreams[] = R"(    GetDatastreamms2confMS2v355 "ms2-conf  [MS2 >= v3.55]"
    GetDatastreamloklisteMS2v355 "lokliste  [MS2 >= v3.55]"
    GetDatastreamfilesMS2v355 "files  [MS2 >= v3.55]"
)";
const char kApplicationTail[] = R"(  CommunicateKeyboardMM2 "Keyboard MM2"
  CommunicateKeyboardDCC "Keyboard DCC"
  CommunicateMemoryRoutes "Memory routes"
  ComFeedbackSensorLists "Feedback sensors lists"
    ComSensorListMenuItem(0) "Master-CS2 #0"
  ExtrasStoppuhr "Stopwatch..."
  CommunicateCS2Specials "CS2 Status..."
  CommunicateCS2Hash "CS2 Hash-Code..."
  CommunicateCS2MfxCVProg "M4 CV-Programming..."
)";
// The two items shared with the longer block keep their names but have other captions.
const char kAboutBoxTail[] = R"(  ExtrasStoppuhr "Stoppuhr"
  CommunicateCS2Specials "CS2 Special"
)";

// Returns the expected lines of the communication menu, for the application bar when the argument
// is true and for the about box bar otherwise. The separators need a replacement too, because
// their numbers differ between the two bars.
QStringList communicateMenu(bool applicationBar)
{
    QString text = QString::fromUtf8(kCommunicate);
    text.replace(QStringLiteral("%SEP_CS2%"),
                 applicationBar ? QStringLiteral("UntitledSeparator4") : QStringLiteral("UntitledSeparator2"));
    text.replace(QStringLiteral("%SEP_JSON%"),
                 applicationBar ? QStringLiteral("UntitledSeparator6") : QStringLiteral("UntitledSeparator3"));
    text.replace(QStringLiteral("%STREAMS_MS2%"),
                 QString::fromUtf8(applicationBar ? kApplicationStreams : kAboutBoxStreams));
    text.replace(QStringLiteral("%TAIL%"), QString::fromUtf8(applicationBar ? kApplicationTail : kAboutBoxTail));
    // Split only after all replacements, since two of them bring in several lines at once.
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST_F(MenuTest, ApplicationBarAsBuilt)
{
    // Captions are listed as stored, with the & that marks the mnemonic letter. Separator names
    // are part of the comparison, so renumbering one counts as a change.
    QStringList expected = lines(R"(FileMenu "&Ablage"
  FileOpen "Open..." Ctrl+O
  FileOpenFolder "Open all files..."
  FileOpenRecentFiles "Open recent file"
    FileOpenRecentFileItem(0) "none"
    UntitledSeparator2 "-"
    FileOpenRecentFileClear "clear this menu"
  FileSave "Save" Ctrl+S
  FileSaveAs "Save as..."
  FileClose "Close" Ctrl+W
  UntitledSeparator1 "-"
  FileQuit "Quit" Ctrl+Q [quit]
)");
    // The blocks are joined in the order of the menus on the bar; moving a menu means moving its
    // block.
    expected << communicateMenu(true);
    expected << lines(R"(EditMenu "&Bearbeiten"
  EditUndo "&Rückgängig" Ctrl+Z
  UntitledMenu1 "-"
  EditCut "&Ausschneiden" Ctrl+X
  EditCopy "&Kopieren" Ctrl+C
  EditCopySpecial "Kopieren mit "CV # = ...""
  EditPaste "&Einfügen" Ctrl+V
  EditClear "&Löschen"
  EditShowInWindow "Zeige in Control-Fenster" Ctrl+J
  EditShowInM4CVWin "Zeige in M4-CV-Fenster" Ctrl+M
  UntitledMenu0 "-"
  EditSelectAll "&Alles auswählen" Ctrl+A
  EditDeselectAll "Deselect all" Ctrl+Shift+A
  EditCopyAllWithHeader "Alles kopieren mit Kopfzeile"
  EditRecalcSensorAddr "Sensoradressen verschieben..."
  UntitledSeparator "-"
  ViewZoomIn "Zoom in" Ctrl++
  ViewZoomOut "Zoom out" Ctrl+-
  ViewZoomDefault "Zoom Standard"
WindowListMenu "Fenster"
  WindowListMenuItem(0) "keine"
HelpMenu "Hilfe"
  HelpMenuLongAdr "DCC long addr..."
  HelpMenuCV29 "DCC CV #29..."
  HelpMenuHexToDec "Hex <--> Dec..."
  HelpMenuGeneralHelp "Programmbenutzung..."
  HelpMenuGeneralM4CV "M4 CV Programmierung..."
  HelpMenuGeneralNews "News..."
  AboutMenuItem "About BRWD..." [about]
  UntitledSeparator3 "-"
  HelpSetLanguage "Spracheinstellung"
    HelpLanguageJapanese "Japanese"
    HelpLanguageGerman "Deutsch"
    HelpLanguageItalian "Italiano"
    HelpLanguageFrench "Francais"
    HelpLanguageDutch "Nederland"
    HelpLanguageSpanish "Espanol"
    HelpLanguageEnglish "English"
    HelpLanguageSwedish "Svenska"
    HelpLanguagePortugues "Portugues"
    HelpLanguageDanish "Dansk"
    HelpLanguageNorwegian "Norsk"
  PreferencesMenuItem "Preferences..." Ctrl+, [prefs]
)");
    // A bar of its own and not the shared instance, so the listing shows the state right after
    // construction, whatever has been done to the shared one.
    MenuBar1 bar;
    EXPECT_EQ(outline(bar), expected);
    // The listing says nothing about an item being checkable, so that is asked separately.
    EXPECT_TRUE(bar.item(QStringLiteral("HelpLanguageGerman"))->isCheckable());
    EXPECT_TRUE(bar.item(QStringLiteral("UntitledSeparator1"))->isSeparator());
    // The shared instance is built once.
    EXPECT_EQ(&MenuBar1::get(), &MenuBar1::get());
}

// The language items carry their country's flag, read when their menu first opens: building the
// bar reads no picture.
TEST_F(MenuTest, LanguageFlagsAreReadWhenTheirMenuFirstOpens)
{
    MenuBar1 bar;
    QMenu *languages = bar.menu(QStringLiteral("HelpSetLanguage"));
    ASSERT_TRUE(languages);
    // Fixes the number first, because the loops over the actions would pass without checking
    // anything if the menu were empty.
    ASSERT_EQ(languages->actions().size(), 11);
    for (const QAction *a : languages->actions())
        EXPECT_TRUE(a->icon().isNull()) << a->objectName().toStdString();
    // popup() shows the menu and returns at once, while exec() would wait for the user. Opening is
    // what makes the icons load, so the checks before and after this line have to stay on their
    // sides of it.
    languages->popup(QPoint(0, 0));
    // Three flags are compared pixel by pixel with their files; for the rest it is enough that an
    // icon is there.
    const struct { const char *item, *picture; } flags[] = {
        {"HelpLanguageJapanese", "JapanFlag.png"}, {"HelpLanguageGerman", "FRGFlag.png"},
        {"HelpLanguageItalian", "ItalianFlag.png"},
    };
    for (const auto &f : flags) {
        const QImage picture(platform::resourcePath(QString::fromLatin1(f.picture)));
        // Without this a picture that could not be read would be compared as an empty image and
        // hide the real cause.
        ASSERT_FALSE(picture.isNull()) << f.picture;
        const QIcon icon = bar.item(QString::fromLatin1(f.item))->icon();
        // value(0) yields an invalid size when the icon offers none, so the comparison fails
        // instead of reading past the end of the list.
        EXPECT_EQ(icon.availableSizes().value(0), picture.size()) << f.item;
        // QImage compares the pixel format as well as the content, so both sides are brought to
        // one format first.
        EXPECT_EQ(icon.pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                  picture.convertToFormat(QImage::Format_ARGB32)) << f.item;
    }
    for (const QAction *a : languages->actions())
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    // The popup would otherwise still be open when the test ends.
    languages->hide();
}

TEST_F(MenuTest, DocumentWindowBarAsBuilt)
{
    MenuBarMetaInfos bar;
    // An item name shared with the application bar does not promise the same caption or shortcut:
    // FileClose is "Schließen" here and "Close" there, and the preferences item has no shortcut.
    EXPECT_EQ(outline(bar), lines(R"(FileMenu "&Ablage"
  FileSave "Save" Ctrl+S
  FileSaveAs "Save as..."
  UntitledSeparator0 "-"
  FileClose "Schließen" Ctrl+W
EditMenu "&Bearbeiten"
  EditUndo "&Rückgängig" Ctrl+Z
  UntitledMenu1 "-"
  EditCut "&Ausschneiden" Ctrl+X
  EditCopy "&Kopieren" Ctrl+C
  EditPaste "&Einfügen" Ctrl+V
  EditClear "&Löschen"
  EditShowInWindow "Zeige in Control-Fenster" Ctrl+J
  UntitledMenu0 "-"
  EditSelectAll "&Alles auswählen" Ctrl+A
  EditDeselectAll "Deselect all" Ctrl+Shift+A
  EditCopyAllWithHeader "Alles kopieren mit Kopfzeile"
  EditRecalcSensorAddr "Sensoradressen verschieben..."
  UntitledSeparator "-"
  ViewZoomIn "Zoom in" Ctrl++
  ViewZoomOut "Zoom out" Ctrl+-
  ViewZommDefault "Zoom Standard"
WindowListMenu "Fenster"
  WindowListMenuItem(0) "keine"
HelpMenu "Hilfe"
  HelpMenuGeneralHelp "Programmbenutzung..."
  AboutMenuItem "About BRWD..." [about]
  UntitledSeparator1 "-"
  PreferencesMenuItem "Preferences..." [prefs]
)"));
}

TEST_F(MenuTest, CommunicationWindowsBarAsBuilt)
{
    // The File menu holds nothing but the close item, and the Edit menu ends after the selection
    // items, without zoom entries.
    MenuBarCommunicateWindows bar;
    EXPECT_EQ(outline(bar), lines(R"(FileMenu "&Ablage"
  FileClose "Schließen" Ctrl+W
EditMenu "&Bearbeiten"
  EditUndo "&Rückgängig" Ctrl+Z
  UntitledMenu1 "-"
  EditCut "&Ausschneiden" Ctrl+X
  EditCopy "&Kopieren" Ctrl+C
  EditPaste "&Einfügen" Ctrl+V
  EditClear "&Löschen"
  UntitledMenu0 "-"
  EditSelectAll "&Alles auswählen" Ctrl+A
  EditDeselectAll "Deselect all" Ctrl+Shift+A
WindowListMenu "Fenster"
  WindowListMenuItem(0) "keine"
HelpMenu "Hilfe"
  HelpMenuGeneralHelp "Programmbenutzung..."
  AboutMenuItem "About BRWD..." [about]
  UntitledSeparator "-"
  PreferencesMenuItem "Preferences..." [prefs]
)"));
}

TEST_F(MenuTest, AboutBoxBarAsBuilt)
{
    QStringList expected = lines(R"(FileMenu "&Ablage"
  FileOpen "Open..." Ctrl+O
  FileOpenFolder "Open all files..."
  UntitledSeparator1 "-"
  FileQuit "Beenden" Ctrl+Q [quit]
)");
    // Asks for the variant with the separately named stream items and the short tail.
    expected << communicateMenu(false);
    expected << lines(R"(EditMenu "&Bearbeiten"
  EditUndo "&Rückgängig" Ctrl+Z
  UntitledMenu1 "-"
  EditCut "&Ausschneiden" Ctrl+X
  EditCopy "&Kopieren" Ctrl+C
  EditPaste "&Einfügen" Ctrl+V
  EditClear "&Löschen"
  EditShowInWindow "Zeige in Control-Fenster" Ctrl+J
  UntitledMenu0 "-"
  EditSelectAll "&Alles auswählen" Ctrl+A
  EditDeselectAll "Deselect all" Ctrl+Shift+A
  UntitledSeparator "-"
  ViewZoomIn "Zoom in" Ctrl++
  ViewZoomOut "Zoom out" Ctrl+-
  ViewZoomDefault "Zoom Standard"
WindowListMenu "Fenster"
  WindowListMenuItem(0) "keine"
HelpMenu "Hilfe"
  HelpMenuGeneralHelp "Programmbenutzung..."
  HelpSetLanguage "Spracheinstellung"
    HelpLanguageJapanese "Japanese"
    HelpLanguageGerman "Deutsch"
    HelpLanguageItalian "Italiano"
    HelpLanguageFrench "Francais"
    HelpLanguageDutch "Nederland"
    HelpLanguageSpanish "Espanol"
    HelpLanguageEnglish "English"
    HelpLanguageSwedish "Svenska"
    HelpLanguagePortugues "Portugues"
    HelpLanguageDanish "Dansk"
    HelpLanguageNorwegian "Norsk"
  AboutMenuItem "About BRWD..." [about]
)");
    // Unlike the other bars built in these tests, this one has no preferences item, so its listing
    // ends with the about item.
    MenuBarAboutBoxWindows bar;
    EXPECT_EQ(outline(bar), expected);
}

TEST_F(MenuTest, ControlArrayGrowsBehindItsLastMember)
{
    MenuBar1 bar;
    // Asking for an index that is not there gives null, which shows that member 1 does not exist
    // before the call below.
    EXPECT_FALSE(bar.item(QStringLiteral("FileOpenRecentFileItem"), 1));
    QAction *added = bar.appendMember(QStringLiteral("FileOpenRecentFileItem"), QStringLiteral("none"));
    ASSERT_TRUE(added);
    EXPECT_EQ(bar.item(QStringLiteral("FileOpenRecentFileItem"), 1), added);
    const QList<QAction *> entries = bar.menu(QStringLiteral("FileOpenRecentFiles"))->actions();
    // Member 0, the new member, the separator and the clear item make four.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(1), added) << "directly below member 0, above the separator";

    // Indices continue above the highest, also for an array spread over two submenus.
    QAction *file = bar.appendMember(QStringLiteral("DownloadFileSubMenuItem"), QStringLiteral("x.cs2"));
    // The highest index is 19, in the CS3 submenu, so the new member gets 20 and goes into that
    // submenu.
    EXPECT_EQ(MenuBarModel::indexOf(file), 20);
    // Positions 0 to 3 hold members 15 to 18, position 4 a separator and position 5 member 19. The
    // new one follows at 6, ahead of the JSON separator and not at the end of the menu.
    EXPECT_EQ(bar.menu(QStringLiteral("CommunicateDownloadFilesCS3MenuItem"))->actions().at(6), file);
    // An unknown name gives null; appending does not start a new array.
    EXPECT_FALSE(bar.appendMember(QStringLiteral("NoSuchArray"), QStringLiteral("x")));
}

// The bars other than the application bar are built when first asked for: one built after the
// language switch and a change of the window list shows what a bar kept in step since the start
// shows.
TEST_F(MenuTest, ABarBuiltLaterShowsWhatABarKeptInStepShows)
{
    App &a = App::get();
    // Has to be fetched before the language and the window list change, so that this bar lives
    // through both changes.
    MenuBarAboutBoxWindows &kept = MenuBarAboutBoxWindows::get();
    a.SetLanguage(0);
    // The window must be there before the list is made, or the list would have no "Layout" entry
    // to compare.
    ProgramWindow::bringToFront(new ScriptedWindow(QStringLiteral("Layout"), nullptr));
    a.CreateWindowListMenuItem();

    MenuBarAboutBoxWindows later;
    // A newly built bar has its built-in captions and window list; this call brings it to the
    // present state in one go.
    FollowTheApplicationBar(later);
    EXPECT_EQ(outline(later), outline(kept));
    // The comparison above would also pass if neither bar had changed. These fixed texts rule that
    // out: as built, the bar shows "keine", "Beenden" and "Stoppuhr".
    EXPECT_EQ(windowMenu(later), QStringList{QStringLiteral("Layout*")});
    EXPECT_EQ(later.item(QStringLiteral("FileQuit"))->text(), QStringLiteral("Quit BRWD"));
    EXPECT_EQ(later.item(QStringLiteral("ExtrasStoppuhr"))->text(), QStringLiteral("Stopwatch..."));
    // The language is state of the shared App and not of the bars made here, so it is set again at
    // the end. The EXPECT checks above carry on after a failure, so a mismatch does not skip this
    // line.
    a.SetLanguage(2);
}
