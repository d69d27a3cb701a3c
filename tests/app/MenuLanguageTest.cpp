/*
 * Checks that a change of the application language reaches the menu items, the check mark in the
 * language menu, the bars of single windows and the open or hidden windows, and that it survives a
 * restart. Two tables drive the caption checks: kItems names the menu items and kLanguages holds
 * the expected texts, paired by position. The tests switch through App::SetLanguage or by
 * triggering a language item, then read the result back from the live QAction objects. App and the
 * bars are reached through static get() functions, so a language set in one step stays in force
 * for the next steps of the same test.
 */
#include "MenuTestSupport.h"

#include <QMenuBar>

using namespace menutest;

namespace {

// The items the language switch captions, in its order, and their captions per language with
// the special characters as they read at run time.
const char *const kItems[] = {
    "FileMenu", "FileQuit", "HelpMenu", "AboutMenuItem", "HelpSetLanguage", "HelpMenuGeneralHelp",
    "HelpMenuGeneralM4CV", "HelpMenuGeneralNews", "FileSave", "FileSaveAs", "FileClose", "FileOpen",
    "FileOpenFolder", "FileOpenRecentFiles", "FileOpenRecentFileClear", "EditSelectAll",
    "EditCopyAllWithHeader", "EditRecalcSensorAddr", "EditShowInWindow", "EditShowInM4CVWin",
    "CommunicateMenu", "CommunicateSetupMenuitem", "CommunicateDownloadFilesCS2MenuItem",
    "CommunicateDownloadFilesCS3MenuItem", "CommunicateProtocolMenuItem",
    "CommunicateCommandsendMenuItem", "CommunicateKeyboardMM2", "CommunicateKeyboardDCC",
    "CommunicateMemoryRoutes", "PreferencesMenuItem", "HelpMenuLongAdr", "CommunicateCS2Specials",
    "CommunicateCS2MfxCVProg"};

// Paired with kItems by position: entry 10 is "Close" and belongs to "FileClose". An entry added,
// dropped or moved needs the same change in kItems and in each language's list. The definition has
// to stay above kLanguages, because that table copies this list during its own initialisation, and
// such objects in one source file are initialised in the order of their definition.
const QStringList kEnglish = {
    "File", "Quit BRWD", "Help", "About BRWD...", "Set language", "How to use BRWD...",
    "M4-CV-Programming...", "News...", "Save", "Save as...", "Close", "Open...", "Open all files...",
    "Open recent file", "clear this menu", "Select all", "Copy all including headings",
    "Recalculate the addresses of the sensors...", "Show in Control-window...",
    "Show in M4-CV-window...", "Connection", "Initialising the connection...",
    "Download a file from the CS2 directly", "Download a file from the CS3 directly",
    "Show the data traffic...", "Sending command directly...", "Keyboard   MM2...",
    "Keyboard   DCC...", "Memory  routes...", "Preferences...",
    "DCC long address to CV calculation...", "CS2-Specials...", "M4 CV programming..."};

// One row per language code. The row order is part of the test: 10 comes right after 11, so a
// switch that left the Japanese captions standing for a code without a language would fail there.
const struct Language
{
    // Signed, because the table also tries -1. The value goes to SetLanguage as it is.
    qint64 code;
    // Object name of the language item that must carry the mark, or nullptr when no item may carry
    // it. This alone tells the rows 0 and 10 apart in what the menu shows, since both expect the
    // English captions.
    const char *checked;
    // Needs 33 entries in the order of kItems. The literals become QString through its const char
    // * constructor, which reads UTF-8, so the Japanese row must stay UTF-8 in the source.
    QStringList captions;
} kLanguages[] = {
    {0, "HelpLanguageEnglish", kEnglish},
    {1, "HelpLanguageFrench",
     {"Fichier", "Quitter BRWD", "Aide", "A propos BRWD...", "Placer la langue",
      "Comment employer BRWD...", "M4-CV-Programmation...", "Actualites...", "Enregistrer",
      "Enregistrer sous...", "Fermer", "Ouvrir...", "Ouvrir toutes les fiches...", "Ouvrir recent",
      "degagez ce menu", "Selectioner tous", "Copier tous comprenant des titres",
      "Recalculer les adresses de sondes...", "Montrer dans la Commande-fenetre...",
      "Montrer dans la M4-CV-fenetre...", "Relation", "Initialiser la relation...",
      "Charger un fichier a partir de CS2", "Charger un fichier a partir de CS3",
      "Montre le flux de donnees...", "Transmission directement...", "Keyboard   MM2...",
      "Keyboard   DCC...", "Memoire-itineraires...", "Preferences...",
      "Adresse-DCC longue translater en CVs...", "Specialement pour CS2...",
      "Programmation M4 CV..."}},
    {2, "HelpLanguageGerman",
     {"Ablage", "Beende BRWD", "Hilfe", "Ueber BRWD...", "Sprachauswahl", "Programmbenutzung...",
      "M4-CV-Programmierung...", "Neues...", "Sichern", "Sichern unter...", "Schliessen",
      "Oeffne...", "Oeffne alle Dateien...", "Zuletzt verwendete oeffnen", "leere dieses Menu",
      "Alles auswaehlen", "Alles kopieren mit Titelzeile", "Sensoradressen verschieben...",
      "Zeige in Control-Fenster...", "Zeige in M4-CV-Fenster...", "Verbindung",
      "Verbindung initialisieren...", "Lade Datei von der CS2 direkt",
      "Lade Datei von der CS3 direkt", "Datenverkehr anzeigen...", "Befehle senden...",
      "Keyboard   MM2...", "Keyboard   DCC...", "Memory  Fahrstrassen...", "Einstellungen...",
      "DCC lange Adresse in CVs umrechnen...", "CS2-Spezial: Status...",
      "M4 CV-Programmierung..."}},
    {3, "HelpLanguageItalian",
     {"Archivio", "Esci BRWD", "Aiuto", "Info su BRWD...", "Selezioni la lingua",
      "Come usare BRWD...", "M4-CV-Programmazione...", "Notizie...", "Registra",
      "Registra come...", "Chiudi", "Apri...", "Apri tutti...", "Apra la lima recente",
      "rimuova questo menu", "Seleziona tutto", "Copi tutto con rubriche",
      "Ricalcolo gli indirizzi dei sensori...", "Mostrare nel Comando-Finestra...",
      "Mostrare nel M4-CV-Finestra...", "Relazione", "Inizializzare la relazione...",
      "Scaricare un file dalla CS2 direttamente", "Scaricare un file dalla CS3 direttamente",
      "Mostra il flusso di dati...", "Trasmissione directement...", "Keyboard   MM2...",
      "Keyboard   DCC...", "Memory  routes...", "Preferenze...",
      "Adresse-DCC lunga riassegnare in CVs...", "Specialmente per CS2...",
      "Programmazione M4 CV..."}},
    {4, "HelpLanguageDutch",
     {"Archief", "Stop BRWD", "Hulp", "Over BRWD...", "Selecteer taal",
      "Hoe te om BRWD te gebruiken...", "M4-CV-Programmering...", "Nieuws...", "Bewaar",
      "Bewaar als...", "Sluit", "Open...", "Open alles...", "Open recent dossier",
      "ontruim dit menu", "Selecteer alles", "Kopier allen met inbegrip van rubrieke",
      "Herberekenen de adressen van sensoren...", "Toon in Controle-Venster...",
      "Toon in M4-CV-Venster...", "Verbinding", "Initialiseren van de verbinding...",
      "Laad bestand rechtstreeks vanuit de CS2", "Laad bestand rechtstreeks vanuit de CS3",
      "Toon het gegevensverkeer...", "Direct verzendend bevel...", "Keyboard   MM2...",
      "Keyboard   DCC...", "Memory  routes...", "Preferences...",
      "DCC lange adres omzetten in CVs...", "Speciaal voor CS2...", "M4 CV programmering..."}},
    {5, "HelpLanguageSwedish",
     {"Arkiv", "Avsluta BRWD", "Hjaelp", "Om BRWD...", "Sprak", "Hjaelp om BRWD...",
      "M4-CV-Programmerande...", "Neyheter...", "Spara", "Spara som...", "Staeng", "Oeppna...",
      "Oeppna alla...", "Oeppna redan anvaend", "klar den haer menyn", "Markera allt",
      "Kopia all inklusive titeln", "Raekna adresserna till sensorerna...",
      "Utstaellning i Kontroll-Foenster...", "Utstaellning i M4-CV-Foenster...", "Koppling",
      "Starta foerbindelsen...", "Ladda ner en fil fran CS2 direkt",
      "Ladda ner en fil fran CS3 direkt", "Utstaellning datan trafik...",
      "Saendande befalla direkt...", "Keyboard   MM2...", "Keyboard   DCC...",
      "Memory  routes...", "Preferensen...", "DCC lang adress till CV beraekningen...",
      "CS2 Speciell...", "M4 CV programmering..."}},
    {6, "HelpLanguageSpanish",
     {"Archivo", "Salir BRWD", "Ayuda", "Acerca de BRWD...", "Seleccione la lengua",
      "Como utiliza BRWD...", "M4-CV-Programacion...", "Noticias...", "Guardar",
      "Guardar como...", "Cerrar", "Abrir...", "Abrir todos...", "Abra reciente",
      "despeje este menu", "Seleccionar todo", "Copie todos incluyendo titulos",
      "Volver a calcular los datos de los sensores...", "Mostrar en el Pedido-ventana...",
      "Mostrar en el M4-CV-ventana...", "Relacion", "Inicializar la relacion...",
      "Descarga un archivo desde el CS2 ", "Descarga un archivo desde el CS3 ",
      "Muestra el flujo de datos...", "Transmision directement...", "Keyboard   MM2...",
      "Keyboard   DCC...", "Memory  routes...", "Preferencias...",
      "Adresse-DCC larga vuelv a poner en CVs...", "Especialmente para CS2...",
      "M4 CV Programacion..."}},
    {7, "HelpLanguageDanish",
     {"Arkiv", "Slut BRWD", "Hjaelp", "Om BRWD...", "Placere sprog", "Hvor hen til hjaelp BRWD...",
      "M4-CV-Programmerer...", "Nyheder...", "Arkiver", "Arkiver som...", "Luk", "Abn...",
      "Abn al arkiver...", "Abn seneste", "slet menu", "Vaelg alt",
      "Kopier alt heri indbefattet den titler", "Genberegne adresserne pa de sensorer...",
      "Robe sig i Kontrol-vindue...", "Robe sig i M4-CV-vindue...", "Forbindelse",
      "Igangsaetning den forbindelse...", "Download en fil fra CS2 direkte",
      "Download en fil fra CS3 direkte", "Robe sig den data trafik...",
      "Sende befalinger direkte...", "Keyboard   MM2...", "Keyboard   DCC...",
      "Memory  routes...", "Indstillinger...", "DCC laenge rette til CV beregning...",
      "CS2-Speciel...", "M4 CV programmering..."}},
    {8, "HelpLanguagePortugues",
     {"Ficheiro", "Quitter BRWD", "Ajuda", "A propositos BRWD...", "Colocar a lingua",
      "Como empregar BRWD...", "M4-CV-Programacao...", "Actualidades...", "Registar",
      "Registar sob...", "Fechar", "Abrir...", "Abrir todas as fichas...", "Abrir recente",
      "libertem esta ementa", "Seleccionar todos", "Copiar todos que compreendem titulos",
      "Recalcular os enderecos dos sensores...", "Mostrar na Encomenda-janela...",
      "Mostrar na M4-CV-janela...", "Relacao", "Initialiser a relacao...",
      "Baixar um arquivo a partir do CS2", "Baixar um arquivo a partir do CS3",
      "Mostra o fluxo de dados...", "Transmissao directamente...", "Keyboard   MM2...",
      "Keyboard   DCC...", "Memory  routes...", "Preferencias...",
      "DCC-endereco longo translater em CVs...", "Especialmente para CS2...",
      "M4 CV Programacion..."}},
    {9, "HelpLanguageNorwegian",
     {"Arkiv", "Avslutt BRWD", "Hjelp", "Om BRWD...", "Velge sprak", "Hvor a bruk BRWD...",
      "M4-CV-Programmerer...", "Nyheter...", "Arkiver", "Arkiver som...", "Lukk", "Apne...",
      "Apne helhet arkiv...", "Apne siste", "losser denne meny", "Marker alt",
      "Kopier al sild indbefattet den titler", "Omberegne adressene til sensorene...",
      "Viser inne Control-vindu...", "Viser inne M4-CV-vindu...", "Forbindelse",
      "Begynner forbindelsen...", "Laste ned en fil fra CS2 direkte",
      "Laste ned en fil fra CS3 direkte", "Forrade databasen trafikk...",
      "Sende kommandoene direkte...", "Keyboard   MM2...", "Keyboard   DCC...",
      "Memory  routes...", "Innstillinger...", "DCC lang rette til CV beregning...",
      "CS2-Spesial...", "M4 CV programmering..."}},
    {11, "HelpLanguageJapanese",
     {"ファイル", "終了 BRWD", "ヘルプ", "BRWD について...", "言語を選びなさい",
      "多くは助ける BRWD...", "M4 CVプログラミング...", "ニュース...", "保存", "別名で保存...",
      "閉じる", "開く...", "すべてを開ける...", "最近のファイルを開けなさい",
      "このメニューを取り除きなさい", "すべてを選ぶ", "ヘッディングを含んですべてをコピーしなさい",
      "センサーのアドレスを再計算...", "制御窓のショー...", "M4 CVプログラミングの窓のショー...",
      "関係", "関係の初期設定...", "直接CS2からファイルをダウンロードします",
      "直接CS3からファイルをダウンロードします", "データトラヒックを示しなさい...",
      "命令を直接送る...", "キーボード   MM2...", "キーボード   DCC...",
      "メモリのルート   Memory  routes...", "好み...", "CV の計算への DCC の長い住所...",
      "CS2 スペシャル...", "M4 CV プログラミング..."}},
    // Codes without a language of their own read English, and no item carries the mark.
    {10, nullptr, kEnglish},
    {12, nullptr, kEnglish},
    // 25 and 26 take the English captions too; the shared texts keep their own rules for them.
    {25, nullptr, kEnglish},
    {26, nullptr, kEnglish},
    {-1, nullptr, kEnglish},
};

} // namespace

// Walks the whole table and checks four things after each switch: the stored code, the 33
// captions, the mark and the captions taken from the shared texts. What must not change is read
// once at the end, after all switches are done.
TEST_F(MenuTest, LanguageSwitchCaptionsTheApplicationBar)
{
    App &app = App::get();
    MenuBar1 &bar = MenuBar1::get();
    // Switch through the languages twice, so every language follows another one.
    for (int round = 0; round < 2; ++round) {
        // In the second round code 0 follows -1: the captions are English already, but the mark,
        // which -1 took away, has to come back.
        for (const Language &l : kLanguages) {
            app.SetLanguage(l.code);
            // The code is kept as given, even when it has no language of its own: after
            // SetLanguage(12) the captions are English but gLanguage is 12, not 0.
            EXPECT_EQ(app.gLanguage, l.code);
            // Has to be an ASSERT: it leaves the test before the loop below can call at(i) beyond
            // the end of a list that is too short.
            ASSERT_EQ(l.captions.size(), 33);
            // The object names are the fixed key to the items; their texts change with each switch
            // and could not be used to find them.
            for (int i = 0; i < 33; ++i)
                EXPECT_EQ(bar.item(QString::fromLatin1(kItems[i]))->text(), l.captions.at(i))
                    << l.code << ' ' << kItems[i];
            // The whole list is compared, so a mark left on the previous language fails as well as
            // a missing one. A null name has to give an empty list; passed through fromLatin1 it
            // would give a list holding one empty string, which never equals "no mark".
            EXPECT_EQ(checkedLanguages(),
                      l.checked ? QStringList{QString::fromLatin1(l.checked)} : QStringList())
                << l.code;

            // The captions from the shared texts follow the language too.
            const struct { const char *item; QString text; } shared[] = {
                {"EditDeselectAll", app.LanguageStringDeselectAll()},
                {"EditCopySpecial", app.LanguageStringCopySpecialCV()},
                {"ViewZoomIn", app.LanguageStringZoomIn()},
                {"ViewZoomOut", app.LanguageStringZoomOut()},
                {"ViewZoomDefault", app.LanguageStringZoomDefault()},
                {"WindowListMenu", app.LanguageStringWindows()},
                {"ComFeedbackSensorLists", app.LanguageStringListsOfSensors()},
                {"DownloadGleisbilderSubMenuItem", app.LanguageStringScan()},
                {"ExtrasStoppuhr", app.LanguageStringStopWatch() + QStringLiteral("...")},
            };
            // The expected texts are read from App on each pass, after the switch, so the table
            // above must stay inside the loop. Built before it, the table would hold the texts of
            // one language for all rows.
            for (const auto &s : shared)
                EXPECT_EQ(bar.item(QString::fromLatin1(s.item))->text(), s.text) << l.code << ' ' << s.item;
        }
    }
    // The loop ends on code -1. The literals from here on are English, "Quit BRWD" and
    // "Stopwatch..." among them, so the language is set to 0 explicitly.
    app.SetLanguage(0);
    // The loop compares these items only with App's own texts, so a wrong text there would match
    // itself. Two fixed strings pin the wording.
    EXPECT_EQ(bar.item(QStringLiteral("ViewZoomDefault"))->text(), QStringLiteral("Default zoom value"));
    EXPECT_EQ(bar.item(QStringLiteral("WindowListMenu"))->text(), QStringLiteral("Windows"));

    // Items outside the switch keep their captions in every language, in every bar; the other
    // bars follow the switch like the application bar.
    const struct { MenuBarModel *bar; const char *item; const char *caption; } kept[] = {
        {&bar, "EditMenu", "&Bearbeiten"},
        {&bar, "EditCut", "&Ausschneiden"},
        {&bar, "HelpMenuCV29", "DCC CV #29..."},
        {&bar, "CommunicateCS2Hash", "CS2 Hash-Code..."},
        {&bar, "CommunicateGetDatastreamCS3MenuItem", "Get Datastream"},
        {&bar, "HelpLanguageGerman", "Deutsch"},
        {&MenuBarMetaInfos::get(), "EditMenu", "&Bearbeiten"},
        {&MenuBarCommunicateWindows::get(), "EditCut", "&Ausschneiden"},
        {&MenuBarMetaInfos::get(), "FileClose", "Close"},
        {&MenuBarMetaInfos::get(), "FileMenu", "File"},
        {&MenuBarAboutBoxWindows::get(), "FileQuit", "Quit BRWD"},
        {&MenuBarAboutBoxWindows::get(), "ExtrasStoppuhr", "Stopwatch..."},
    };
    // Read after both rounds, so a caption that one switch had changed and no later one restored
    // would show here. The ampersand is part of the expected string because QAction::text()
    // returns the mnemonic marker too.
    for (const auto &k : kept)
        EXPECT_EQ(k.bar->item(QString::fromLatin1(k.item))->text(), QString::fromUtf8(k.caption))
            << k.item;
    // The application bar has English marked at this point; the same items in this bar must stay
    // without a mark.
    for (QAction *a : MenuBarAboutBoxWindows::get().menu(QStringLiteral("HelpSetLanguage"))->actions())
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
}

// Looks at the menu bars the windows really hold, not at the bar models, so a bar that was built
// once and never updated would be found here.
TEST_F(MenuTest, EveryWindowsMenuBarFollowsTheLanguage)
{
    // The menus as the setup window's and a document-style window's own bars show them.
    WindowUDPSetup *setup = WindowUDPSetup::instance();
    auto *document = new ScriptedWindow(QStringLiteral("document"), &MenuBarMetaInfos::get());
    // Gives the top-level titles from left to right. The order counts in the comparison, so a menu
    // that moved fails like one with a wrong title.
    const auto titles = [](QMainWindow *window) {
        QStringList out;
        for (QAction *a : window->menuBar()->actions())
            out << a->text();
        return out;
    };
    // Finds an item by the object names of its menu and of itself and returns its current text.
    // Only the direct entries of a top-level menu are searched, so an item in a submenu is not
    // found.
    const auto itemText = [](QMainWindow *window, const char *menuName, const char *itemName) {
        for (QAction *top : window->menuBar()->actions())
            if (top->objectName() == QLatin1StringView(menuName) && top->menu())
                for (QAction *a : top->menu()->actions())
                    if (a->objectName() == QLatin1StringView(itemName))
                        return a->text();
        // An absent item shows up as a failed comparison with this text, with no null pointer to
        // follow. It has to be a QString like the other return value, since the lambda's return
        // type is deduced from both.
        return QStringLiteral("<missing>");
    };
    const struct
    {
        // Item to trigger, also used as the trace text for failures in its pass.
        const char *languageItem;
        QStringList setupMenus, documentMenus;
        // The first two are looked up in the setup window's bar, saveAs in the document window's.
        const char *close, *generalHelp, *saveAs;
    } cases[] = {
        {"HelpLanguageEnglish", {"File", "&Bearbeiten", "Windows", "Help"},
         {"File", "&Bearbeiten", "Windows", "Help"}, "Close", "How to use BRWD...", "Save as..."},
        {"HelpLanguageFrench", {"Fichier", "&Bearbeiten", "Fenetres", "Aide"},
         {"Fichier", "&Bearbeiten", "Fenetres", "Aide"}, "Fermer", "Comment employer BRWD...",
         "Enregistrer sous..."},
        {"HelpLanguageGerman", {"Ablage", "&Bearbeiten", "Fenster", "Hilfe"},
         {"Ablage", "&Bearbeiten", "Fenster", "Hilfe"}, "Schliessen", "Programmbenutzung...",
         "Sichern unter..."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.languageItem);
        // Switches the way a user does, from the application bar, while the checks read the bars
        // of two other windows. For "HelpLanguageGerman" the setup window's FileClose must then
        // read "Schliessen" and the document window's FileSaveAs "Sichern unter...".
        MenuBar1::get().item(QString::fromLatin1(c.languageItem))->trigger();
        EXPECT_EQ(titles(setup), c.setupMenus);
        EXPECT_EQ(titles(document), c.documentMenus);
        EXPECT_EQ(itemText(setup, "FileMenu", "FileClose"), QString::fromLatin1(c.close));
        EXPECT_EQ(itemText(setup, "HelpMenu", "HelpMenuGeneralHelp"), QString::fromLatin1(c.generalHelp));
        EXPECT_EQ(itemText(document, "FileMenu", "FileSaveAs"), QString::fromLatin1(c.saveAs));
    }
}

// Covers the way from a triggered item to the language code, where the table test calls
// SetLanguage directly.
TEST_F(MenuTest, LanguageItemsSwitchTheLanguage)
{
    App &app = App::get();
    MenuBar1::get().item(QStringLiteral("HelpLanguageSwedish"))->trigger();
    EXPECT_EQ(app.gLanguage, 5);
    EXPECT_EQ(checkedLanguages(), QStringList{"HelpLanguageSwedish"});
    // The same items in a bar no window shows reach the same commands.
    MenuBarAboutBoxWindows::get().item(QStringLiteral("HelpLanguageJapanese"))->trigger();
    // Japanese is 11, not 10: the codes do not run on without a gap, and 10 is one that reads
    // English.
    EXPECT_EQ(app.gLanguage, 11);
    EXPECT_EQ(checkedLanguages(), QStringList{"HelpLanguageJapanese"});
    // Only the application bar carries the mark: the item clicked in the other bar keeps none,
    // there or after the next switch.
    MenuBar1::get().item(QStringLiteral("HelpLanguageEnglish"))->trigger();
    EXPECT_EQ(checkedLanguages(), QStringList{"HelpLanguageEnglish"});
    // The Japanese item is the one to watch: it was triggered in this bar, and Qt toggles a
    // checkable action when it is triggered, so the mark has to be taken off again.
    for (QAction *a : MenuBarAboutBoxWindows::get().menu(QStringLiteral("HelpSetLanguage"))->actions())
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
}

// Covers windows that set their own texts on a switch: one in front, one behind it, one never
// brought forward, one that fails and a closed keyboard.
TEST_F(MenuTest, OpenWindowsRecaptionThemselves)
{
    App &app = App::get();
    auto *first = new ScriptedWindow(QStringLiteral("first"));
    auto *failing = new ScriptedWindow(QStringLiteral("failing"));
    auto *hidden = new ScriptedWindow(QStringLiteral("hidden"));
    // Stays set until the end of the test, so the later switches meet the failing window too. The
    // number of messages is therefore checked before the next SetLanguage.
    failing->failRecaption = true;
    ProgramWindow::bringToFront(first);
    ProgramWindow::bringToFront(failing);
    app._CommunicateKeyboardMM2_Action();
    auto *keyboard = qobject_cast<WindowKeyboard *>(app.gWindowKeyboardMM2.data());
    // Closing only hides the keyboard; the object lives on, and the pointer is used again below.
    keyboard->close();

    app.SetLanguage(0);
    // Exactly 1 means one call per switch, and none caused by opening or closing the keyboard
    // before it.
    EXPECT_EQ(first->recaptions, 1);
    // The attempt counts although it fails, and the failure must not keep the other windows from
    // their turn.
    EXPECT_EQ(failing->recaptions, 1);
    EXPECT_EQ(hidden->recaptions, 1) << "hidden windows follow the language too";
    // An ASSERT, because at(0) in the next check needs an entry.
    ASSERT_EQ(dialogs.messages.size(), 1) << "one report for the failing window";
    EXPECT_TRUE(dialogs.messages.at(0).contains(QStringLiteral("re-captioning failed")));

    // The hidden keyboard re-captioned its bar's Close item and its title.
    EXPECT_EQ(MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose"))->text(), QStringLiteral("Close"));
    // The title has no dots, unlike the menu item "Keyboard   MM2..." that opens the window.
    EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Keyboard   MM2"));
    app.SetLanguage(2);
    EXPECT_EQ(MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose"))->text(), QStringLiteral("Schliessen"));
    EXPECT_EQ(MenuBar1::get().item(QStringLiteral("CommunicateMemoryRoutes"))->text(),
              QStringLiteral("Memory  Fahrstrassen..."));

    // The open keyboard sets the three keyboard items again after the bar's captions: they read
    // as the language's captions, whichever language.
    for (const Language &l : kLanguages) {
        app.SetLanguage(l.code);
        // 26 to 28 are the positions of CommunicateKeyboardMM2, CommunicateKeyboardDCC and
        // CommunicateMemoryRoutes in kItems. An entry put in before them shifts this range. For
        // code 1 the three texts end with "Memoire-itineraires...".
        for (int i = 26; i <= 28; ++i)
            EXPECT_EQ(MenuBar1::get().item(QString::fromLatin1(kItems[i]))->text(), l.captions.at(i))
                << l.code << ' ' << kItems[i];
    }
}

// Plays two sessions in one process: open, switch, close, then a fresh App that opens again.
TEST_F(MenuTest, RestartKeepsTheLanguage)
{
    App &app = App::get();
    app.gNewsRead = true;
    app.Event_Open();
    // Comes after Event_Open, so the value to be kept is one chosen during the session and not one
    // that was there at the start.
    app.SetLanguage(5);
    app.Event_Close();
    closeWindows();

    // From here on the test works with the returned App only and no longer uses the first
    // reference.
    App &restarted = App::resetForTests();
    restarted.Event_Open();
    // Nothing sets a language on the new App, so the 5 has to come from what the first session
    // left behind.
    EXPECT_EQ(restarted.gLanguage, 5);
    EXPECT_EQ(checkedLanguages(), QStringList{"HelpLanguageSwedish"});
    // The stored number is not enough, the captions must be applied as well. "Arkiv" alone would
    // also fit Danish and Norwegian; the code and the mark checked above settle that it is
    // Swedish.
    EXPECT_EQ(MenuBar1::get().item(QStringLiteral("FileMenu"))->text(), QStringLiteral("Arkiv"));
    // Visibility is separate from the caption: restoring the language must not leave this item
    // showing.
    EXPECT_FALSE(MenuBar1::get().item(QStringLiteral("ControlLocoItem"))->isVisible());
}
