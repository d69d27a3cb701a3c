// Shared texts for documents, the JSON tree and file dialogs.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// Returns one fixed phrase per method in the language selected by App's gLanguage. Each method
// reads that setting afresh on each call, switches on it and returns a new QString by value, so a
// language change shows up at the next call, while strings fetched earlier keep their old wording.
// The methods share no state except this setting and can be called in any order. A language number
// must mean the same language in each switch, and a number that a switch doesn't list gets the
// English default.
QString AppTexts::LanguageStringCannotUploadEmptyNames() const
{
    // The branches return directly, so no break is needed. A case added without its own return
    // would run on into the next language's text.
    switch (App::get().gLanguage) {
    case 1:
        // Joins left to right into "Aucun téléchargement possible.", with ckea supplying both
        // accented letters.
        return u"Le nom manque. Aucun t"_s + ckea + u"l"_s + ckea + u"chargement possible."_s;
    case 2:
        return u"Der Name fehlt. Der Eintrag kann nicht hochgeladen werden."_s;
    case 3:
        return u"Manca il nome. Caricamento impossibile."_s;
    case 4:
        return u"De naam ontbreekt. Uploaden niet mogelijk."_s;
    case 5:
        return u"Namnet saknas. Ingen uppladdning m"_s + ckoe + u"jlig."_s;
    case 6:
        return u"Falta el nombre. No es posible subirlo."_s;
    case 7:
        return u"Navnet mangler. Upload ikke mulig."_s;
    case 8:
        // Spaces belong to the literals, not to the entries: "N" + ckan + "o " + ckea + " poss" +
        // ckia + "vel" reads "Não é possível". Dropping the trailing or leading blank would glue
        // the words together.
        return u"Falta o nome. N"_s + ckan + u"o "_s + ckea + u" poss"_s + ckia + u"vel fazer upload."_s;
    case 9:
        return u"Navnet mangler. Opplasting ikke mulig."_s;
    // The Japanese text stands directly in the literal, so the compiler has to read this source in
    // the encoding it is saved in, or the characters come out garbled.
    case 11:
        return u"名前がありません。アップロードできません。"_s;
    // Catches unlisted numbers, such as 10, 25 or 26 here, so the method returns readable text for
    // them as well.
    default:
        return u"The Name is missing. No upload possible."_s;
    }
}

// Besides the languages of the method above, this switch has Polish (25) and Hungarian (26). Just
// four methods have these two cases: this one and the three that ask for a backup file or a
// folder. Elsewhere both numbers end in the English default.
QString AppTexts::LanguageStringLoadLokinfoFromDataStream() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Charger via flux de donn"_s + ckea + u"es les infos d'une seule locomotive depuis la MS2"_s;
    case 2:
        return u"Lade via Data-Stream eine einzelne Lokinfo aus der MS2"_s;
    case 3:
        return u"Caricare tramite flusso di dati le informazioni di una singola locomotiva dalla MS2"_s;
    case 4:
        return u"Laad via datastroom de info van een enkele locomotief uit de MS2"_s;
    case 5:
        // Four different entries are easy to mix up here: ckae and ckoe give the letters in "Läs"
        // and "för", ckao the one in "från", and ckoe again the one in "dataström".
        return u"L"_s + ckae + u"s in info f"_s + ckoe + u"r ett enskilt lok fr"_s + ckao + u"n MS2 via datastr"_s + ckoe + u"m"_s;
    case 6:
        return u"Cargar v"_s + ckia + u"a flujo de datos la informaci"_s + ckoa + u"n de una sola locomotora desde la MS2"_s;
    case 7:
        return u"Indl"_s + ckalige + u"s info om et enkelt lokomotiv fra MS2 via datastr"_s + ckoo + u"m"_s;
    case 8:
        // Two entries can follow each other without a literal between them: "informa" + ckccedille
        // + ckan + "o" gives "informação".
        return u"Carregar via fluxo de dados a informa"_s + ckccedille + ckan + u"o de uma "_s + ckua + u"nica locomotiva a partir da MS2"_s;
    case 9:
        return u"Last inn info om ett enkelt lokomotiv fra MS2 via datastr"_s + ckoo + u"m"_s;
    case 11:
        return u"データストリームでMS2から1台の機関車情報を読み込む"_s;
    case 25:
        return u"Wczytaj przez strumień danych informacje o jednej lokomotywie z MS2"_s;
    case 26:
        // Mixes both ways of writing special letters: the ő in "ből" stands in the literal, while
        // ckoe, ckea and ckue fill in "betöltése" and "keresztül". The resulting string has no
        // trace of which way was used.
        return u"Egyetlen mozdony adatainak bet"_s + ckoe + u"lt"_s + ckea + u"se az MS2-ből adatfolyamon kereszt"_s + ckue + u"l"_s;
    default:
        return u"Load via data-stream one single loco info from the MS2"_s;
    }
}

// Has no case for 11, unlike the other methods, so Japanese users get the English "New file" here.
QString AppTexts::LanguageStringNewFile() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Fichier nouveau"_s;
    case 2:
        return u"Neue Datei"_s;
    case 3:
        return u"Nuovo Titolo"_s;
    case 4:
        return u"Nieuw Dossier"_s;
    case 5:
        return u"Ny arkivera"_s;
    case 6:
        return u"Nuevo Archivo"_s;
    // Danish and Norwegian share this return through two stacked labels. If the wording has to
    // differ for one of them, split the labels and give each its own return.
    case 7: case 9:
        return u"Ny arkiv"_s;
    case 8:
        return u"Ficheiro novo"_s;
    default:
        return u"New file"_s;
    }
}

// The file type and the device label stay untranslated in each language; only the words around
// them change.
QString AppTexts::LanguageStringReloadJSON() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Recharger le fichier JSON depuis la CS3"_s;
    case 2:
        return u"Lese JSON-Datei erneut von der CS3"_s;
    case 3:
        return u"Ricaricare il file JSON dalla CS3"_s;
    case 4:
        return u"JSON-bestand opnieuw laden van de CS3"_s;
    case 5:
        return u"L"_s + ckae + u"s in JSON-filen fr"_s + ckao + u"n CS3 igen"_s;
    case 6:
        return u"Volver a cargar el archivo JSON desde la CS3"_s;
    case 7:
        return u"Genindl"_s + ckalige + u"s JSON-fil fra CS3"_s;
    case 8:
        return u"Recarregar o ficheiro JSON da CS3"_s;
    case 9:
        // The blank before "nytt" separates it from the word that ends in ckao, giving "på nytt".
        return u"Last inn JSON-filen fra CS3 p"_s + ckao + u" nytt"_s;
    case 11:
        return u"CS3からJSONファイルを再読み込み"_s;
    default:
        return u"Reload JSON file from CS3"_s;
    }
}

// The short form for the save-under-a-new-name step. The next method holds the matching
// instruction to the user and covers the same language numbers, so a language added to one should
// be added to both, or the pair would appear in two languages.
QString AppTexts::LanguageStringTitleDatenSichernUnterNeuemNamen() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Enregistrer les donn"_s + ckea + u"es sous un nouveau nom"_s;
    case 2:
        return u"Daten sichern unter neuem Namen"_s;
    case 3:
        return u"Salvare i dati come nuovo file"_s;
    case 4:
        return u"Gegevens opslaan als nieuw bestand"_s;
    case 5:
        return u"Spara data som ny fil"_s;
    case 6:
        return u"Guardar los datos como archivo nuevo"_s;
    case 7:
        return u"Gem data som ny fil"_s;
    case 8:
        return u"Guardar os dados como ficheiro novo"_s;
    case 9:
        return u"Lagre data som ny fil"_s;
    case 11:
        return u"新しいファイルとしてデータを保存"_s;
    default:
        return u"Saving data as new file"_s;
    }
}

// The instruction asks for a name or a path, in each language, so its wording promises that both
// are accepted as input.
QString AppTexts::LanguageStringTextDatenSichernUnterNeuemNamen() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Saisissez un nouveau nom/chemin pour enregistrer les donn"_s + ckea + u"es"_s;
    case 2:
        return u"Geben Sie einen neuen Pfad/Namen an zum Sichern der Daten"_s;
    case 3:
        return u"Inserire un nuovo nome/percorso per salvare i dati"_s;
    case 4:
        return u"Voer een nieuwe naam/pad in voor het opslaan van de gegevens"_s;
    case 5:
        return u"Ange ett nytt namn/s"_s + ckoe + u"kv"_s + ckae + u"g f"_s + ckoe + u"r att spara data"_s;
    case 6:
        return u"Introduzca un nuevo nombre/ruta para guardar los datos"_s;
    case 7:
        return u"Angiv et nyt navn/sti for at gemme data"_s;
    case 8:
        return u"Introduza um novo nome/caminho para guardar os dados"_s;
    case 9:
        // Here ckao is a word of its own, "å", so it needs a blank on both sides: "for " before it
        // and " lagre" after it.
        return u"Angi et nytt navn/sti for "_s + ckao + u" lagre dataene"_s;
    case 11:
        return u"データを保存する新しい名前/パスを入力してください"_s;
    default:
        return u"Enter a new name/path for saving the data"_s;
    }
}

// Starts in lower case in each language that has capitals, as do the two text size methods below,
// whereas the title texts start with a capital. A new translation should follow the same pattern.
QString AppTexts::LanguageStringShowHelpWindow() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"afficher la fen"_s + ckec + u"tre d'aide"_s;
    case 2:
        return u"Hilfe-Fenster anzeigen"_s;
    case 3:
        return u"mostra la finestra di aiuto"_s;
    case 4:
        return u"helpvenster tonen"_s;
    case 5:
        return u"visa hj"_s + ckae + u"lpf"_s + ckoe + u"nstret"_s;
    case 6:
        return u"mostrar la ventana de ayuda"_s;
    case 7:
        return u"vis hj"_s + ckalige + u"lpevinduet"_s;
    case 8:
        return u"mostrar a janela de ajuda"_s;
    case 9:
        return u"vis hjelpevinduet"_s;
    case 11:
        return u"ヘルプウィンドウを表示"_s;
    default:
        return u"show help window"_s;
    }
}

// Counterpart of LanguageStringTextSizeIncrease; both list the same language numbers, so the two
// labels appear in the same language.
QString AppTexts::LanguageStringTextSizeDecrease() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"r"_s + ckea + u"duire la taille du texte"_s;
    case 2:
        // The entries ckoe and csz stand side by side: "Textgr" + ckoe + csz + "e" gives
        // "Textgröße".
        return u"Textgr"_s + ckoe + csz + u"e verkleinern"_s;
    case 3:
        return u"riduca il formato del testo"_s;
    case 4:
        return u"verlaag de grootte van tekst"_s;
    case 5:
        return u"minska storlek om boxen text"_s;
    case 6:
        return u"reduzca el tama"_s + cknt + u"o del texto"_s;
    case 7:
        return u"formindsk den h"_s + ckoo + u"jde i tekst"_s;
    case 8:
        return u"diminua o tamanho do texto"_s;
    case 9:
        return u"reduser h"_s + ckoo + u"yden av tekst"_s;
    case 11:
        return u"テキストのサイズを減少しなさい"_s;
    default:
        return u"decrease text size"_s;
    }
}

// Mirrors the decrease text case by case. A change to how the text size is named in one of them
// belongs in the other too.
QString AppTexts::LanguageStringTextSizeIncrease() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"augmenter la taille du texte"_s;
    case 2:
        // The same pair of entries is used twice, once in "Textgröße" and once in "vergrößern".
        return u"Textgr"_s + ckoe + csz + u"e vergr"_s + ckoe + csz + u"ern"_s;
    case 3:
        return u"aumenti il formato del testo"_s;
    case 4:
        return u"verhoog de grootte van tekst"_s;
    case 5:
        // The sentence begins with a special letter, so the entry is the left operand of the join.
        // The literal after it is already a QString, which makes this a string concatenation.
        return ckoe + u"ka storlek om boxen text"_s;
    case 6:
        return u"aumente el tama"_s + cknt + u"o del texto"_s;
    case 7:
        return u"forh"_s + ckoo + u"je den h"_s + ckoo + u"jde i tekst"_s;
    case 8:
        return u"aumente o tamanho do texto"_s;
    case 9:
        return u"forh"_s + ckoo + u"ye h"_s + ckoo + u"yden av tekst"_s;
    case 11:
        return u"テキストのサイズを増加しなさい"_s;
    default:
        return u"increase text size"_s;
    }
}

// Asks for a single file, while the next method asks for a folder holding such files.
QString AppTexts::LanguageStringTitleSelectACS2BackupFile() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"S"_s + ckea + u"lectionnez un fichier de sauvegarde CS2"_s;
    case 2:
        return u"W"_s + ckae + u"hle eine CS2-Backupdatei"_s;
    case 3:
        return u"Seleziona un file di backup CS2"_s;
    case 4:
        return u"Selecteer een CS2-backupbestand"_s;
    case 5:
        return u"V"_s + ckae + u"lj en CS2-s"_s + ckae + u"kerhetskopia"_s;
    case 6:
        return u"Seleccione un archivo de copia de seguridad CS2"_s;
    case 7:
        return u"V"_s + ckalige + u"lg en CS2-backupfil"_s;
    case 8:
        return u"Selecione um ficheiro de c"_s + ckoa + u"pia de seguran"_s + ckccedille + u"a CS2"_s;
    case 9:
        return u"Velg en CS2-sikkerhetskopifil"_s;
    case 11:
        return u"CS2バックアップファイルを選択してください"_s;
    case 25:
        return u"Wybierz plik kopii zapasowej CS2"_s;
    case 26:
        // Ten pieces joined from left to right; ckaa appears three times and ckea once, giving
        // "Válasszon ki egy CS2-biztonsági mentésfájlt".
        return u"V"_s + ckaa + u"lasszon ki egy CS2-biztons"_s + ckaa + u"gi ment"_s + ckea + u"sf"_s + ckaa + u"jlt"_s;
    default:
        return u"Select a CS2-backup file"_s;
    }
}

// Names the expected content of the folder. LanguageStringTitleSelectAFolder is the neutral
// wording for a folder of any content.
QString AppTexts::LanguageStringTitleSelectACS2Folder() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"S"_s + ckea + u"lectionnez un dossier contenant des fichiers de sauvegarde CS2"_s;
    case 2:
        return u"W"_s + ckae + u"hle einen Ordner mit CS2-Backupdateien aus"_s;
    case 3:
        return u"Seleziona una cartella contenente file di backup CS2"_s;
    case 4:
        return u"Selecteer een map met CS2-backupbestanden"_s;
    case 5:
        return u"V"_s + ckae + u"lj en mapp med CS2-s"_s + ckae + u"kerhetskopior"_s;
    case 6:
        return u"Seleccione una carpeta que contenga copias de seguridad CS2"_s;
    case 7:
        return u"V"_s + ckalige + u"lg en mappe med CS2-backupfiler"_s;
    case 8:
        return u"Selecione uma pasta com ficheiros de c"_s + ckoa + u"pia de seguran"_s + ckccedille + u"a CS2"_s;
    case 9:
        return u"Velg en mappe med CS2-sikkerhetskopifiler"_s;
    case 11:
        return u"CS2バックアップファイルを含むフォルダーを選択してください"_s;
    case 25:
        return u"Wybierz folder zawierający pliki kopii zapasowej CS2"_s;
    case 26:
        // The blank in " mapp" keeps the two last words apart: "tartalmaz" + ckoa + " mapp" + ckaa
        // + "t" reads "tartalmazó mappát".
        return u"V"_s + ckaa + u"lasszon ki egy CS2-biztons"_s + ckaa + u"gi ment"_s + ckea + u"seket tartalmaz"_s + ckoa + u" mapp"_s + ckaa + u"t"_s;
    default:
        return u"Select a folder containing CS2-backup files"_s;
    }
}

// Covers the same languages as the two selection titles above, including 25 and 26.
QString AppTexts::LanguageStringTitleSelectAFolder() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"S"_s + ckea + u"lectionnez un dossier"_s;
    case 2:
        return u"W"_s + ckae + u"hle einen Ordner aus"_s;
    case 3:
        return u"Seleziona una cartella"_s;
    case 4:
        return u"Selecteer een map"_s;
    case 5:
        return u"V"_s + ckae + u"lj en mapp"_s;
    case 6:
        return u"Seleccione una carpeta"_s;
    case 7:
        return u"V"_s + ckalige + u"lg en mappe"_s;
    case 8:
        return u"Selecione uma pasta"_s;
    case 9:
        return u"Velg en mappe"_s;
    case 11:
        return u"フォルダーを選択してください"_s;
    case 25:
        return u"Wybierz folder"_s;
    case 26:
        // Written as one literal with its accents in place; the two methods above build the same
        // opening word "Válasszon" from "V" + ckaa + "lasszon".
        return u"Válasszon ki egy mappát"_s;
    default:
        return u"Select a folder"_s;
    }
}

// Returns a description without a wildcard pattern, as do the other filter texts below. Qt file
// dialogs take the patterns from parentheses, as in "text files (*.txt)", so this text alone does
// not say which files match.
QString AppTexts::LanguageStringFilterCS2Files() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"fichiers de configuration .cs2"_s;
    case 2:
        return u".cs2-Konfigurationsdateien"_s;
    case 3:
        return u"file di configurazione .cs2"_s;
    case 4:
        return u".cs2-configuratiebestanden"_s;
    case 5:
        return u".cs2-konfigurationsfiler"_s;
    case 6:
        return u"archivos de configuraci"_s + ckoa + u"n .cs2"_s;
    case 7:
        return u".cs2-konfigurationsfiler"_s;
    case 8:
        return u"ficheiros de configura"_s + ckccedille + ckan + u"o .cs2"_s;
    case 9:
        return u".cs2-konfigurasjonsfiler"_s;
    case 11:
        return u".cs2 設定ファイル"_s;
    default:
        return u".cs2 config files"_s;
    }
}

// Wider than the filter text above, as it names JSON files too. The extension and the word JSON
// stay the same in each language.
QString AppTexts::LanguageStringFilterCS2AndJSONFiles() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"fichiers .cs2 et JSON"_s;
    case 2:
        return u".cs2-Konfigurationsdateien und JSON"_s;
    case 3:
        return u"file .cs2 e JSON"_s;
    case 4:
        return u".cs2- en JSON-bestanden"_s;
    case 5:
        return u".cs2- och JSON-filer"_s;
    case 6:
        return u"archivos .cs2 y JSON"_s;
    case 7:
        return u".cs2- og JSON-filer"_s;
    case 8:
        return u"ficheiros .cs2 e JSON"_s;
    case 9:
        return u".cs2- og JSON-filer"_s;
    case 11:
        return u".cs2 と JSON ファイル"_s;
    default:
        return u".cs2 config files and JSON"_s;
    }
}

// Names no extension, unlike the two filter texts above, so the wording does not tie the filter to
// one file ending.
QString AppTexts::LanguageStringFilterTextFiles() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"fichiers texte"_s;
    case 2:
        return u"Textdateien"_s;
    case 3:
        return u"file di testo"_s;
    case 4:
        return u"tekstbestanden"_s;
    case 5:
        return u"textfiler"_s;
    case 6:
        return u"archivos de texto"_s;
    case 7:
        // Danish and Norwegian read the same here but keep separate returns, so one can be changed
        // without touching the other.
        return u"tekstfiler"_s;
    case 8:
        return u"ficheiros de texto"_s;
    case 9:
        return u"tekstfiler"_s;
    case 11:
        return u"テキストファイル"_s;
    default:
        return u"text files"_s;
    }
}

// The extension .cv and the abbreviation CV both stay in each translation, placed before or after
// the noun as the language needs.
QString AppTexts::LanguageStringFilterCVLists() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"listes de CV .cv"_s;
    case 2:
        return u".cv-CV-Listen"_s;
    case 3:
        return u"elenchi di CV .cv"_s;
    case 4:
        return u".cv-CV-lijsten"_s;
    case 5:
        return u".cv-CV-listor"_s;
    case 6:
        return u"listas de CV .cv"_s;
    case 7:
        return u".cv-CV-lister"_s;
    case 8:
        return u"listas de CV .cv"_s;
    case 9:
        return u".cv-CV-lister"_s;
    case 11:
        return u".cv CVリスト"_s;
    default:
        return u".cv CV lists"_s;
    }
}

// The broadest of the filter texts, naming neither a type nor an extension.
QString AppTexts::LanguageStringFilterAnyFile() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"tous les fichiers"_s;
    case 2:
        return u"alle Dateien"_s;
    case 3:
        return u"tutti i file"_s;
    case 4:
        return u"alle bestanden"_s;
    case 5:
        return u"alla filer"_s;
    case 6:
        return u"todos los archivos"_s;
    case 7:
        return u"alle filer"_s;
    case 8:
        return u"todos os ficheiros"_s;
    case 9:
        return u"alle filer"_s;
    case 11:
        return u"すべてのファイル"_s;
    default:
        return u"any file"_s;
    }
}
