// The captions the language switch gives the application menu bar, one list per language in
// the order of LanguageCaptionItems. Accented letters are joined from the special characters
// (ASCII transliterations at run time); Japanese is written out.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

namespace {

using namespace Sonderzeichen;

// Also serves as the fallback for codes without a list of their own. Like the other lists it has
// 33 entries, and an entry's position alone ties it to its item.
QStringList english(const QString &n)
{
    // Every comma counts: C++ joins neighbouring literals silently. Without the one after "Save",
    // entry 8 would read "SaveSave as..." and each later caption would move up, so that FileSaveAs
    // showed "Close".
    return {"File", "Quit " + n, "Help", "About " + n + "...", "Set language",
            "How to use " + n + "...", "M4-CV-Programming...", "News...", "Save", "Save as...",
            "Close", "Open...", "Open all files...", "Open recent file", "clear this menu",
            "Select all", "Copy all including headings",
            "Recalculate the addresses of the sensors...", "Show in Control-window...",
            "Show in M4-CV-window...", "Connection", "Initialising the connection...",
            "Download a file from the CS2 directly", "Download a file from the CS3 directly",
            "Show the data traffic...", "Sending command directly...", "Keyboard   MM2...",
            "Keyboard   DCC...", "Memory  routes...", "Preferences...",
            "DCC long address to CV calculation...", "CS2-Specials...", "M4 CV programming..."};
}

// Pieces joined by + form one entry, so count commas and not strings: the five pieces from "Pr" to
// "rences..." are entry 29 alone, the caption of PreferencesMenuItem.
QStringList french(const QString &n)
{
    return {"Fichier", "Quitter " + n, "Aide", cGAg + " propos " + n + "...", "Placer la langue",
            "Comment employer " + n + "...", "M4-CV-Programmation...",
            "Actualit" + ckea + "s...", "Enregistrer", "Enregistrer sous...", "Fermer",
            "Ouvrir...", "Ouvrir toutes les fiches...", "Ouvrir r" + ckea + "cent",
            "d" + ckea + "gagez ce menu", "Selectioner tous", "Copier tous comprenant des titres",
            "Recalculer les adresses de sondes...",
            "Montrer dans la Commande-fen" + ckec + "tre...",
            "Montrer dans la M4-CV-fen" + ckec + "tre...", "Relation",
            "Initialiser la relation...", "Charger un fichier " + ckag + " partir de CS2",
            "Charger un fichier " + ckag + " partir de CS3",
            "Montre le flux de donn" + ckea + "es...", "Transmission directement...",
            "Keyboard   MM2...", "Keyboard   DCC...",
            "M" + ckea + "moire-itin" + ckea + "raires...",
            "Pr" + ckea + "f" + ckea + "rences...", "Adresse-DCC longue translater en CVs...",
            "Sp" + ckea + "cialement pour CS2...", "Programmation M4 CV..."};
}

// The program name appears only in entries 1 and 3 here; entry 5, which carries it in the other
// lists, does without.
QStringList german(const QString &n)
{
    // Traced for FileClose: the item is at index 10, so code 2 gives "Schlie" + csz + "en" as a
    // single caption.
    return {"Ablage", "Beende " + n, "Hilfe", cGUe + "ber " + n + "...", "Sprachauswahl",
            "Programmbenutzung...", "M4-CV-Programmierung...", "Neues...", "Sichern",
            "Sichern unter...", "Schlie" + csz + "en", cGOe + "ffne...",
            cGOe + "ffne alle Dateien...", "Zuletzt verwendete " + ckoe + "ffnen",
            "leere dieses Menu", "Alles ausw" + ckae + "hlen", "Alles kopieren mit Titelzeile",
            "Sensoradressen verschieben...", "Zeige in Control-Fenster...",
            "Zeige in M4-CV-Fenster...", "Verbindung", "Verbindung initialisieren...",
            "Lade Datei von der CS2 direkt", "Lade Datei von der CS3 direkt",
            "Datenverkehr anzeigen...", "Befehle senden...", "Keyboard   MM2...",
            "Keyboard   DCC...", "Memory  Fahrstrassen...", "Einstellungen...",
            "DCC lange Adresse in CVs umrechnen...", "CS2-Spezial: Status...",
            "M4 CV-Programmierung..."};
}

// Uses no special characters, so apart from the program name the text is fixed, whatever form
// Sonderzeichen supplies.
QStringList italian(const QString &n)
{
    // FileOpenFolder is at index 12, which makes "Apri tutti..." its caption; the shorter
    // "Apri..." before it belongs to FileOpen.
    return {"Archivio", "Esci " + n, "Aiuto", "Info su " + n + "...", "Selezioni la lingua",
            "Come usare " + n + "...", "M4-CV-Programmazione...", "Notizie...", "Registra",
            "Registra come...", "Chiudi", "Apri...", "Apri tutti...", "Apra la lima recente",
            "rimuova questo menu", "Seleziona tutto", "Copi tutto con rubriche",
            "Ricalcolo gli indirizzi dei sensori...", "Mostrare nel Comando-Finestra...",
            "Mostrare nel M4-CV-Finestra...", "Relazione", "Inizializzare la relazione...",
            "Scaricare un file dalla CS2 direttamente", "Scaricare un file dalla CS3 direttamente",
            "Mostra il flusso di dati...", "Trasmissione directement...", "Keyboard   MM2...",
            "Keyboard   DCC...", "Memory  routes...", "Preferenze...",
            "Adresse-DCC lunga riassegnare in CVs...", "Specialmente per CS2...",
            "Programmazione M4 CV..."};
}

// The name can stand inside a sentence, as in entry 5, which is why each list receives it and
// places it itself.
QStringList dutch(const QString &n)
{
    // Some captions equal the English ones, such as "Open..." and "Preferences...", so neither the
    // language nor a changed caption can be inferred from the text. Identify an entry by its item
    // name.
    return {"Archief", "Stop " + n, "Hulp", "Over " + n + "...", "Selecteer taal",
            "Hoe te om " + n + " te gebruiken...", "M4-CV-Programmering...", "Nieuws...",
            "Bewaar", "Bewaar als...", "Sluit", "Open...", "Open alles...",
            "Open recent dossier", "ontruim dit menu", "Selecteer alles",
            "Kopi" + cked + "r allen met inbegrip van rubrieke",
            "Herberekenen de adressen van sensoren...", "Toon in Controle-Venster...",
            "Toon in M4-CV-Venster...", "Verbinding", "Initialiseren van de verbinding...",
            "Laad bestand rechtstreeks vanuit de CS2", "Laad bestand rechtstreeks vanuit de CS3",
            "Toon het gegevensverkeer...", "Direct verzendend bevel...", "Keyboard   MM2...",
            "Keyboard   DCC...", "Memory  routes...", "Preferences...",
            "DCC lange adres omzetten in CVs...", "Speciaal voor CS2...",
            "M4 CV programmering..."};
}

// Entry 0, "Arkiv", is the same in the Danish and Norwegian lists, although later entries differ;
// a matching first caption does not prove that two lists are equal.
QStringList swedish(const QString &n)
{
    return {"Arkiv", "Avsluta " + n, "Hj" + ckae + "lp", "Om " + n + "...", "Spr" + ckao + "k",
            "Hj" + ckae + "lp om " + n + "...", "M4-CV-Programmerande...", "Neyheter...",
            "Spara", "Spara som...", "St" + ckae + "ng", cGOe + "ppna...", cGOe + "ppna alla...",
            cGOe + "ppna redan anv" + ckae + "nd", "klar den h" + ckae + "r menyn",
            "Markera allt", "Kopia all inklusive titeln",
            "R" + ckae + "kna adresserna till sensorerna...",
            "Utst" + ckae + "llning i Kontroll-F" + ckoe + "nster...",
            "Utst" + ckae + "llning i M4-CV-F" + ckoe + "nster...", "Koppling",
            "Starta f" + ckoe + "rbindelsen...", "Ladda ner en fil fr" + ckao + "n CS2 direkt",
            "Ladda ner en fil fr" + ckao + "n CS3 direkt",
            "Utst" + ckae + "llning datan trafik...", "S" + ckae + "ndande befalla direkt...",
            "Keyboard   MM2...", "Keyboard   DCC...", "Memory  routes...", "Preferensen...",
            "DCC l" + ckao + "ng adress till CV ber" + ckae + "kningen...", "CS2 Speciell...",
            "M4 CV programmering..."};
}

// The blank before the name belongs to the literal. Without it "Salir " and the name would run
// together, and with an empty name the blank stays at the end.
QStringList spanish(const QString &n)
{
    // Entries 6 and 32 are different items whose captions differ only in hyphens and blanks: the
    // first goes to HelpMenuGeneralM4CV, the last to CommunicateCS2MfxCVProg. Keep them apart when
    // editing.
    return {"Archivo", "Salir " + n, "Ayuda", "Acerca de " + n + "...", "Seleccione la lengua",
            "C" + ckoa + "mo utiliza " + n + "...", "M4-CV-Programaci" + ckoa + "n...",
            "Noticias...", "Guardar", "Guardar como...", "Cerrar", "Abrir...", "Abrir todos...",
            "Abra reciente", "despeje este men" + ckua, "Seleccionar todo",
            "Copie todos incluyendo t" + ckia + "tulos",
            "Volver a calcular los datos de los sensores...", "Mostrar en el Pedido-ventana...",
            "Mostrar en el M4-CV-ventana...", "Relaci" + ckoa + "n",
            "Inicializar la relaci" + ckoa + "n...", "Descarga un archivo desde el CS2 ",
            "Descarga un archivo desde el CS3 ", "Muestra el flujo de datos...",
            "Transmisi" + ckoa + "n directement...", "Keyboard   MM2...", "Keyboard   DCC...",
            "Memory  routes...", "Preferencias...", "Adresse-DCC larga vuelv a poner en CVs...",
            "Especialmente para CS2...", "M4 CV Programaci" + ckoa + "n..."};
}

// Uses ckalige and ckoo where the Swedish list has ckae and ckoe: entry 2 is "Hj" + ckalige + "lp"
// here and "Hj" + ckae + "lp" there. A word copied between the two needs its constants changed as
// well.
QStringList danish(const QString &n)
{
    return {"Arkiv", "Slut " + n, "Hj" + ckalige + "lp", "Om " + n + "...", "Placere sprog",
            "Hvor hen til hj" + ckalige + "lp " + n + "...", "M4-CV-Programmerer...",
            "Nyheder...", "Arkiver", "Arkiver som...", "Luk", cGAO + "bn...",
            cGAO + "bn al arkiver...", cGAO + "bn seneste", "slet menu", "V" + ckalige + "lg alt",
            "Kopier alt heri indbefattet den titler",
            "Genberegne adresserne p" + ckao + " de sensorer...",
            "R" + ckoo + "be sig i Kontrol-vindue...", "R" + ckoo + "be sig i M4-CV-vindue...",
            "Forbindelse", "Igangs" + ckalige + "tning den forbindelse...",
            "Download en fil fra CS2 direkte", "Download en fil fra CS3 direkte",
            "R" + ckoo + "be sig den data trafik...", "Sende befalinger direkte...",
            "Keyboard   MM2...", "Keyboard   DCC...", "Memory  routes...", "Indstillinger...",
            "DCC l" + ckalige + "nge rette til CV beregning...", "CS2-Speciel...",
            "M4 CV programmering..."};
}

// Two constants may follow each other within a word, as in "Rela" + ckccedille + ckan + "o", which
// is still one entry, number 20.
QStringList portuguese(const QString &n)
{
    return {"Ficheiro", "Quitter " + n, "Ajuda", cGAg + " prop" + ckoa + "sitos " + n + "...",
            "Colocar a l" + ckia + "ngua", "Como empregar " + n + "...",
            "M4-CV-Programa" + ckccedille + ckan + "o...", "Actualidades...", "Registar",
            "Registar sob...", "Fechar", "Abrir...", "Abrir todas as fichas...", "Abrir recente",
            "libertem esta ementa", "Seleccionar todos",
            "Copiar todos que compreendem t" + ckia + "tulos",
            "Recalcular os endere" + ckccedille + "os dos sensores...",
            "Mostrar na Encomenda-janela...", "Mostrar na M4-CV-janela...",
            "Rela" + ckccedille + ckan + "o", "Initialiser a rela" + ckccedille + ckan + "o...",
            "Baixar um arquivo a partir do CS2", "Baixar um arquivo a partir do CS3",
            "Mostra o fluxo de dados...", "Transmiss" + ckan + "o directamente...",
            "Keyboard   MM2...", "Keyboard   DCC...", "Memory  routes...",
            "Prefer" + ckec + "ncias...",
            "DCC-endere" + ckccedille + "o longo translater em CVs...",
            "Especialmente para CS2...", "M4 CV Programaci" + ckoa + "n..."};
}

// Belongs to code 9; the next list in use is code 11, so the order of these functions does not
// give the code.
QStringList norwegian(const QString &n)
{
    // In entry 5 the constant ckao is a word of its own, so the blanks on both sides, held by the
    // neighbouring literals, must stay.
    return {"Arkiv", "Avslutt " + n, "Hjelp", "Om " + n + "...", "Velge spr" + ckao + "k",
            "Hvor " + ckao + " bruk " + n + "...", "M4-CV-Programmerer...", "Nyheter...",
            "Arkiver", "Arkiver som...", "Lukk", cGAO + "pne...", cGAO + "pne helhet arkiv...",
            cGAO + "pne siste", "losser denne meny", "Marker alt",
            "Kopier al sild indbefattet den titler", "Omberegne adressene til sensorene...",
            "Viser inne Control-vindu...", "Viser inne M4-CV-vindu...", "Forbindelse",
            "Begynner forbindelsen...", "Laste ned en fil fra CS2 direkte",
            "Laste ned en fil fra CS3 direkte", "Forr" + ckao + "de databasen trafikk...",
            "Sende kommandoene direkte...", "Keyboard   MM2...", "Keyboard   DCC...",
            "Memory  routes...", "Innstillinger...", "DCC lang rette til CV beregning...",
            "CS2-Spesial...", "M4 CV programmering..."};
}

// QString decodes these narrow literals as UTF-8. The source must stay saved in UTF-8 and be
// compiled so that the bytes are kept, or the captions turn to garbage.
QStringList japanese(const QString &n)
{
    // In entry 3 the name comes first, followed by a literal that begins with the separating
    // blank; the other lists put words before it.
    return {"ファイル", "終了 " + n, "ヘルプ", n + " について...", "言語を選びなさい",
            "多くは助ける " + n + "...", "M4 CVプログラミング...", "ニュース...", "保存",
            "別名で保存...", "閉じる", "開く...", "すべてを開ける...", "最近のファイルを開けなさい",
            "このメニューを取り除きなさい", "すべてを選ぶ", "ヘッディングを含んですべてをコピーしなさい",
            "センサーのアドレスを再計算...", "制御窓のショー...", "M4 CVプログラミングの窓のショー...",
            "関係", "関係の初期設定...", "直接CS2からファイルをダウンロードします",
            "直接CS3からファイルをダウンロードします", "データトラヒックを示しなさい...",
            "命令を直接送る...", "キーボード   MM2...", "キーボード   DCC...",
            "メモリのルート   Memory  routes...", "好み...", "CV の計算への DCC の長い住所...",
            "CS2 スペシャル...", "M4 CV プログラミング..."};
}

} // namespace

// This order is the key to all eleven caption lists. A new item needs a caption at the same index
// in each of them; adding it in the middle of this list alone would shift the captions of all
// later items.
const QStringList &AppMenus::LanguageCaptionItems()
{
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held.
    static const QStringList items = {
        "FileMenu", "FileQuit", "HelpMenu", "AboutMenuItem", "HelpSetLanguage",
        "HelpMenuGeneralHelp", "HelpMenuGeneralM4CV", "HelpMenuGeneralNews", "FileSave",
        "FileSaveAs", "FileClose", "FileOpen", "FileOpenFolder", "FileOpenRecentFiles",
        "FileOpenRecentFileClear", "EditSelectAll", "EditCopyAllWithHeader",
        "EditRecalcSensorAddr", "EditShowInWindow", "EditShowInM4CVWin", "CommunicateMenu",
        "CommunicateSetupMenuitem", "CommunicateDownloadFilesCS2MenuItem",
        "CommunicateDownloadFilesCS3MenuItem", "CommunicateProtocolMenuItem",
        "CommunicateCommandsendMenuItem", "CommunicateKeyboardMM2", "CommunicateKeyboardDCC",
        "CommunicateMemoryRoutes", "PreferencesMenuItem", "HelpMenuLongAdr",
        "CommunicateCS2Specials", "CommunicateCS2MfxCVProg"};
    return items;
}

// Builds the list anew on each call, so a changed gAppName shows in the next result; lists handed
// out earlier keep the old name.
QStringList AppMenus::LanguageCaptions(qint64 code) const
{
    const QString &n = App::get().gAppName;
    // There is no error for an unknown code: 0, 10 and negative values all give English.
    switch (code) {
    case 1: return french(n);
    case 2: return german(n);
    case 3: return italian(n);
    case 4: return dutch(n);
    case 5: return swedish(n);
    case 6: return spanish(n);
    case 7: return danish(n);
    case 8: return portuguese(n);
    case 9: return norwegian(n);
    case 11: return japanese(n);
    default: return english(n);
    }
}

// Pairs the item's index with the caption at that index: "FileSave" is at 8, so code 2 gives
// "Sichern". The whole list is built for one caption; to set many, fetch LanguageCaptions once and
// walk both lists together.
QString AppMenus::LanguageCaption(const QString &item, qint64 code) const
{
    // The name must match exactly, including case; an unknown one gives a null text. value()
    // likewise returns an empty text instead of failing if a list is shorter than the item list.
    const qsizetype i = LanguageCaptionItems().indexOf(item);
    return i < 0 ? QString() : LanguageCaptions(code).value(i);
}
