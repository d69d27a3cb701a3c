#include "documents/DocumentTexts.h"

#include "app/App.h"
#include "app/LanguageWords.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

namespace doctexts {

namespace {

QString pick(const LanguageWords &w)
{
    return PickLanguage(App::get().gLanguage, w);
}

QString names(const QStringList &list)
{
    return list.join(u", "_s);
}

// A refusal names what was typed first, in quotes.
QString refusal(const QString &typed, const QString &why)
{
    return u'"' + typed + u"\": "_s + why;
}

} // namespace

QString unsavedQuestion(const QString &name, bool quitting)
{
    const QString q = u'"' + name + u'"';
    if (quitting)
        return pick({q + u" has unsaved changes.\nSave them before quitting?"_s,
                     q + u" contient des modifications non enregistr"_s + ckea
                         + u"es.\nLes enregistrer avant de quitter ?"_s,
                     q + u" hat ungesicherte "_s + cGAe + u"nderungen.\nVor dem Beenden sichern?"_s,
                     q + u" ha modifiche non salvate.\nSalvarle prima di uscire?"_s,
                     q + u" heeft niet-opgeslagen wijzigingen.\nOpslaan voor het afsluiten?"_s,
                     q + u" har osparade "_s + ckae + u"ndringar.\nSpara dem innan du avslutar?"_s,
                     q + u" tiene cambios sin guardar.\n¿Guardarlos antes de salir?"_s,
                     q + u" har "_s + ckalige + u"ndringer, der ikke er gemt.\nGem dem, f"_s + ckoo
                         + u"r du afslutter?"_s,
                     q + u" tem altera"_s + ckccedille + ckon + u"es n"_s + ckan + u"o guardadas.\nGuard"_s
                         + ckaa + u"-las antes de sair?"_s,
                     q + u" har endringer som ikke er lagret.\nLagre dem f"_s + ckoo + u"r du avslutter?"_s,
                     u"「"_s + name + u"」には保存されていない変更があります。\n終了する前に保存しますか？"_s});
    return pick({q + u" has unsaved changes.\nSave them before closing?"_s,
                 q + u" contient des modifications non enregistr"_s + ckea
                     + u"es.\nLes enregistrer avant de fermer ?"_s,
                 q + u" hat ungesicherte "_s + cGAe + u"nderungen.\nVor dem Schlie"_s + csz + u"en sichern?"_s,
                 q + u" ha modifiche non salvate.\nSalvarle prima di chiudere?"_s,
                 q + u" heeft niet-opgeslagen wijzigingen.\nOpslaan voor het sluiten?"_s,
                 q + u" har osparade "_s + ckae + u"ndringar.\nSpara dem innan du st"_s + ckae + u"nger?"_s,
                 q + u" tiene cambios sin guardar.\n¿Guardarlos antes de cerrar?"_s,
                 q + u" har "_s + ckalige + u"ndringer, der ikke er gemt.\nGem dem, f"_s + ckoo
                     + u"r du lukker?"_s,
                 q + u" tem altera"_s + ckccedille + ckon + u"es n"_s + ckan + u"o guardadas.\nGuard"_s
                     + ckaa + u"-las antes de fechar?"_s,
                 q + u" har endringer som ikke er lagret.\nLagre dem f"_s + ckoo + u"r du lukker?"_s,
                 u"「"_s + name + u"」には保存されていない変更があります。\n閉じる前に保存しますか？"_s});
}

QString saveCaption()
{
    const App &app = App::get();
    return app.LanguageCaption(u"FileSave"_s, app.gLanguage);
}

QString discardCaption()
{
    return pick({u"Discard"_s, u"Ne pas enregistrer"_s, u"Verwerfen"_s, u"Non salvare"_s,
                 u"Niet opslaan"_s, u"Spara inte"_s, u"No guardar"_s, u"Gem ikke"_s,
                 u"N"_s + ckan + u"o guardar"_s, u"Ikke lagre"_s, u"保存しない"_s});
}

QString replaceQuestion(const QString &name)
{
    const QString q = u'"' + name + u'"';
    return pick(
        {u"New data for "_s + q
             + u" has arrived, but its window has unsaved changes.\nReplace the changes, or show the "
               "data in a new window?"_s,
         u"De nouvelles donn"_s + ckea + u"es pour "_s + q + u" sont arriv"_s + ckea + u"es, mais sa fen"_s
             + ckec + u"tre contient des modifications non enregistr"_s + ckea
             + u"es.\nRemplacer les modifications, ou afficher les donn"_s + ckea
             + u"es dans une nouvelle fen"_s + ckec + u"tre ?"_s,
         u"Neue Daten f"_s + ckue + u"r "_s + q + u" sind angekommen, aber das Fenster hat ungesicherte "_s
             + cGAe + u"nderungen.\nDie "_s + cGAe
             + u"nderungen ersetzen oder die Daten in einem neuen Fenster zeigen?"_s,
         u"Sono arrivati nuovi dati per "_s + q
             + u", ma la sua finestra ha modifiche non salvate.\nSostituire le modifiche o mostrare i "
               "dati in una nuova finestra?"_s,
         u"Er zijn nieuwe gegevens voor "_s + q
             + u" binnengekomen, maar het venster heeft niet-opgeslagen wijzigingen.\nDe wijzigingen "
               "vervangen, of de gegevens in een nieuw venster tonen?"_s,
         u"Nya data f"_s + ckoe + u"r "_s + q + u" har kommit, men f"_s + ckoe + u"nstret har osparade "_s
             + ckae + u"ndringar.\nErs"_s + ckae + u"tta "_s + ckae + u"ndringarna eller visa data i ett nytt f"_s
             + ckoe + u"nster?"_s,
         u"Han llegado datos nuevos para "_s + q
             + u", pero su ventana tiene cambios sin guardar.\n¿Reemplazar los cambios o mostrar los "
               "datos en una ventana nueva?"_s,
         u"Der er kommet nye data for "_s + q + u", men vinduet har "_s + ckalige
             + u"ndringer, der ikke er gemt.\nErstat "_s + ckalige
             + u"ndringerne, eller vis dataene i et nyt vindue?"_s,
         u"Chegaram novos dados para "_s + q + u", mas a sua janela tem altera"_s + ckccedille + ckon
             + u"es n"_s + ckan + u"o guardadas.\nSubstituir as altera"_s + ckccedille + ckon
             + u"es ou mostrar os dados numa nova janela?"_s,
         u"Det har kommet nye data for "_s + q
             + u", men vinduet har endringer som ikke er lagret.\nErstatte endringene, eller vise "
               "dataene i et nytt vindu?"_s,
         u"「"_s + name
             + u"」の新しいデータが届きましたが、そのウィンドウには保存されていない変更があります。\n"
               "変更を置き換えますか、それともデータを新しいウィンドウに表示しますか？"_s});
}

QString replaceCaption()
{
    return pick({u"Replace"_s, u"Remplacer"_s, u"Ersetzen"_s, u"Sostituisci"_s, u"Vervangen"_s,
                 u"Ers"_s + ckae + u"tt"_s, u"Reemplazar"_s, u"Erstat"_s, u"Substituir"_s, u"Erstatt"_s,
                 u"置き換える"_s});
}

QString newWindowCaption()
{
    return pick({u"New window"_s, u"Nouvelle fen"_s + ckec + u"tre"_s, u"Neues Fenster"_s,
                 u"Nuova finestra"_s, u"Nieuw venster"_s, u"Nytt f"_s + ckoe + u"nster"_s,
                 u"Ventana nueva"_s, u"Nyt vindue"_s, u"Nova janela"_s, u"Nytt vindu"_s,
                 u"新しいウィンドウ"_s});
}

QString notAskedForNote(const QString &from)
{
    const QString note = pick({u"not asked for"_s, u"non demand"_s + ckea, u"nicht angefordert"_s,
                               u"non richiesto"_s, u"niet gevraagd"_s, u"inte beg"_s + ckae + u"rd"_s,
                               u"no solicitado"_s, u"ikke anmodet"_s, u"n"_s + ckan + u"o pedido"_s,
                               u"ikke bedt om"_s, u"要求していません"_s});
    if (from.isEmpty())
        return note;
    return note + pick({u", from "_s, u", de "_s, u", von "_s, u", da "_s, u", van "_s, u", fr"_s + ckao + u"n "_s,
                        u", de "_s, u", fra "_s, u", de "_s, u", fra "_s, u"、送信元 "_s})
           + from;
}

QString uploadSent(const QStringList &list)
{
    return pick({u"Uploaded: "_s, u"T"_s + ckea + u"l"_s + ckea + u"vers"_s + ckea + u"s : "_s,
                 u"Hochgeladen: "_s, u"Caricati: "_s, u"Verzonden: "_s, u"Uppladdade: "_s,
                 u"Subidos: "_s, u"Uploadet: "_s, u"Enviados: "_s, u"Lastet opp: "_s,
                 u"アップロード済み: "_s})
           + names(list);
}

QString uploadNotSent(const QStringList &list)
{
    return pick({u"Not sent (no network connection): "_s,
                 u"Non envoy"_s + ckea + u"s (pas de connexion r"_s + ckea + u"seau) : "_s,
                 u"Nicht gesendet (keine Netzwerkverbindung): "_s,
                 u"Non inviati (nessuna connessione di rete): "_s,
                 u"Niet verzonden (geen netwerkverbinding): "_s,
                 u"Inte skickade (ingen n"_s + ckae + u"tverksanslutning): "_s,
                 u"No enviados (sin conexi"_s + ckoa + u"n de red): "_s,
                 u"Ikke sendt (ingen netv"_s + ckalige + u"rksforbindelse): "_s,
                 u"N"_s + ckan + u"o enviados (sem liga"_s + ckccedille + ckan + u"o de rede): "_s,
                 u"Ikke sendt (ingen nettverkstilkobling): "_s,
                 u"未送信（ネットワーク接続なし）: "_s})
           + names(list);
}

QString uploadEndedByQuit(const QStringList &list)
{
    const QString ended = pick({u"Upload ended because you asked to quit"_s,
                                u"T"_s + ckea + u"l"_s + ckea + u"versement arr"_s + ckec + u"t"_s + ckea
                                    + u" parce que vous avez demand"_s + ckea + u" de quitter"_s,
                                u"Hochladen abgebrochen, weil Sie das Programm beenden wollten"_s,
                                u"Caricamento interrotto perch"_s + ckea + u" ha chiesto di uscire"_s,
                                u"Verzenden gestopt omdat u vroeg om af te sluiten"_s,
                                u"Uppladdningen avbr"_s + ckoe + u"ts eftersom du bad om att avsluta"_s,
                                u"Subida interrumpida porque pidi"_s + ckoa + u" salir"_s,
                                u"Upload afbrudt, fordi du bad om at afslutte"_s,
                                u"Envio interrompido porque pediu para sair"_s,
                                u"Opplasting avbrutt fordi du ba om "_s + ckao + u" avslutte"_s,
                                u"終了が指示されたため、アップロードを中止しました"_s});
    if (list.isEmpty())
        return ended;
    return ended
           + pick({u", not sent: "_s, u", non envoy"_s + ckea + u"s : "_s, u", nicht gesendet: "_s,
                   u", non inviati: "_s, u", niet verzonden: "_s, u", inte skickade: "_s,
                   u", no enviados: "_s, u", ikke sendt: "_s, u", n"_s + ckan + u"o enviados: "_s,
                   u", ikke sendt: "_s, u"、未送信: "_s})
           + names(list);
}

QString uploadStillRunning()
{
    return pick({u"Upload not started: an upload is still running"_s,
                 u"T"_s + ckea + u"l"_s + ckea + u"versement non lanc"_s + ckea + u" : un t"_s + ckea + u"l"_s
                     + ckea + u"versement est encore en cours"_s,
                 u"Hochladen nicht begonnen: ein Hochladen l"_s + ckae + u"uft noch"_s,
                 u"Caricamento non avviato: un caricamento "_s + ckeg + u" ancora in corso"_s,
                 u"Verzenden niet gestart: er loopt nog een verzending"_s,
                 u"Uppladdningen startades inte: en uppladdning p"_s + ckao + u"g"_s + ckao + u"r fortfarande"_s,
                 u"Subida no iniciada: todav"_s + ckia + u"a hay una subida en curso"_s,
                 u"Upload ikke startet: en upload er stadig i gang"_s,
                 u"Envio n"_s + ckan + u"o iniciado: ainda h"_s + ckaa + u" um envio em curso"_s,
                 u"Opplasting ikke startet: en opplasting p"_s + ckao + u"g"_s + ckao + u"r fortsatt"_s,
                 u"アップロードを開始しませんでした: 別のアップロードがまだ実行中です"_s});
}

QString saveFailed(const QString &path, const QString &reason)
{
    return pick({u"The file could not be saved: "_s,
                 u"Le fichier n'a pas pu "_s + ckec + u"tre enregistr"_s + ckea + u" : "_s,
                 u"Die Datei konnte nicht gesichert werden: "_s,
                 u"Impossibile salvare il file: "_s,
                 u"Het bestand kon niet worden opgeslagen: "_s,
                 u"Filen kunde inte sparas: "_s,
                 u"No se pudo guardar el archivo: "_s,
                 u"Filen kunne ikke gemmes: "_s,
                 u"N"_s + ckan + u"o foi poss"_s + ckia + u"vel guardar o ficheiro: "_s,
                 u"Filen kunne ikke lagres: "_s,
                 u"ファイルを保存できませんでした: "_s})
           + path + (reason.isEmpty() ? QString() : u"\n"_s + reason);
}

QString backupFailed(const QString &backupPath, const QString &why)
{
    return pick({u"could not create the backup %1: %2"_s,
                 u"impossible de cr"_s + ckea + u"er la copie de sauvegarde %1 : %2"_s,
                 u"die Sicherungskopie %1 konnte nicht angelegt werden: %2"_s,
                 u"impossibile creare la copia di riserva %1: %2"_s,
                 u"de reservekopie %1 kon niet worden gemaakt: %2"_s,
                 u"s"_s + ckae + u"kerhetskopian %1 kunde inte skapas: %2"_s,
                 u"no se pudo crear la copia de seguridad %1: %2"_s,
                 u"sikkerhedskopien %1 kunne ikke oprettes: %2"_s,
                 u"n"_s + ckan + u"o foi poss"_s + ckia + u"vel criar a c"_s + ckoa + u"pia de seguran"_s
                     + ckccedille + u"a %1: %2"_s,
                 u"sikkerhetskopien %1 kunne ikke opprettes: %2"_s,
                 u"バックアップ %1 を作成できませんでした: %2"_s})
        .arg(backupPath, why);
}

QString isAFolderReason()
{
    return pick({u"This is a folder, not a file."_s,
                 u"C'est un dossier, pas un fichier."_s,
                 u"Das ist ein Ordner, keine Datei."_s,
                 cGEg + u" una cartella, non un file."_s,
                 u"Dit is een map, geen bestand."_s,
                 u"Det h"_s + ckae + u"r "_s + ckae + u"r en mapp, inte en fil."_s,
                 u"Es una carpeta, no un archivo."_s,
                 u"Dette er en mappe, ikke en fil."_s,
                 cGEa + u" uma pasta, n"_s + ckan + u"o um ficheiro."_s,
                 u"Dette er en mappe, ikke en fil."_s,
                 u"これはファイルではなくフォルダです。"_s});
}

QString folderMissingReason(const QString &folder)
{
    return pick({u"The folder %1 does not exist."_s,
                 u"Le dossier %1 n'existe pas."_s,
                 u"Den Ordner %1 gibt es nicht."_s,
                 u"La cartella %1 non esiste."_s,
                 u"De map %1 bestaat niet."_s,
                 u"Mappen %1 finns inte."_s,
                 u"La carpeta %1 no existe."_s,
                 u"Mappen %1 findes ikke."_s,
                 u"A pasta %1 n"_s + ckan + u"o existe."_s,
                 u"Mappen %1 finnes ikke."_s,
                 u"フォルダ %1 は存在しません。"_s})
        .arg(folder);
}

QString notAFolderReason(const QString &item)
{
    return pick({u"%1 is a file, not a folder."_s,
                 u"%1 est un fichier, pas un dossier."_s,
                 u"%1 ist eine Datei, kein Ordner."_s,
                 u"%1 "_s + ckeg + u" un file, non una cartella."_s,
                 u"%1 is een bestand, geen map."_s,
                 u"%1 "_s + ckae + u"r en fil, inte en mapp."_s,
                 u"%1 es un archivo, no una carpeta."_s,
                 u"%1 er en fil, ikke en mappe."_s,
                 u"%1 "_s + ckea + u" um ficheiro, n"_s + ckan + u"o uma pasta."_s,
                 u"%1 er en fil, ikke en mappe."_s,
                 u"%1 はフォルダではなくファイルです。"_s})
        .arg(item);
}

QString mayNotChangeFileReason()
{
    return pick({u"No permission to change this file."_s,
                 u"Pas d'autorisation pour modifier ce fichier."_s,
                 u"Keine Berechtigung, diese Datei zu "_s + ckae + u"ndern."_s,
                 u"Nessun permesso per modificare questo file."_s,
                 u"Geen toestemming om dit bestand te wijzigen."_s,
                 u"Beh"_s + ckoe + u"righet saknas f"_s + ckoe + u"r att "_s + ckae + u"ndra den h"_s
                     + ckae + u"r filen."_s,
                 u"Sin permiso para modificar este archivo."_s,
                 u"Ingen tilladelse til at "_s + ckalige + u"ndre denne fil."_s,
                 u"Sem permiss"_s + ckan + u"o para alterar este ficheiro."_s,
                 u"Ingen tillatelse til "_s + ckao + u" endre denne filen."_s,
                 u"このファイルを変更する権限がありません。"_s});
}

QString mayNotWriteInFolderReason(const QString &folder)
{
    return pick({u"No permission to write in the folder %1."_s,
                 u"Pas d'autorisation pour "_s + ckea + u"crire dans le dossier %1."_s,
                 u"Keine Berechtigung, im Ordner %1 zu schreiben."_s,
                 u"Nessun permesso per scrivere nella cartella %1."_s,
                 u"Geen toestemming om in de map %1 te schrijven."_s,
                 u"Beh"_s + ckoe + u"righet saknas f"_s + ckoe + u"r att skriva i mappen %1."_s,
                 u"Sin permiso para escribir en la carpeta %1."_s,
                 u"Ingen tilladelse til at skrive i mappen %1."_s,
                 u"Sem permiss"_s + ckan + u"o para escrever na pasta %1."_s,
                 u"Ingen tillatelse til "_s + ckao + u" skrive i mappen %1."_s,
                 u"フォルダ %1 に書き込む権限がありません。"_s})
        .arg(folder);
}

QString readOnlyFileSystemReason()
{
    return pick({u"The file system is read-only."_s,
                 u"Le syst"_s + ckeg + u"me de fichiers est en lecture seule."_s,
                 u"Das Dateisystem ist schreibgesch"_s + ckue + u"tzt."_s,
                 u"Il file system "_s + ckeg + u" di sola lettura."_s,
                 u"Het bestandssysteem is alleen-lezen."_s,
                 u"Filsystemet "_s + ckae + u"r skrivskyddat."_s,
                 u"El sistema de archivos es de solo lectura."_s,
                 u"Filsystemet er skrivebeskyttet."_s,
                 u"O sistema de ficheiros "_s + ckea + u" s"_s + ckoa + u" de leitura."_s,
                 u"Filsystemet er skrivebeskyttet."_s,
                 u"ファイルシステムは読み取り専用です。"_s});
}

QString changedOnDiskQuestion(const QString &path)
{
    const QString q = u'"' + path + u'"';
    return pick(
        {q + u" was changed since this window read or saved it (by another window or program).\n"
             "Overwrite it all the same?"_s,
         q + u" a "_s + ckea + u"t"_s + ckea + u" modifi"_s + ckea + u" depuis que cette fen"_s + ckec
             + u"tre l'a lu ou enregistr"_s + ckea + u" (par une autre fen"_s + ckec
             + u"tre ou un autre programme).\nL'"_s + ckea + u"craser quand m"_s + ckec + u"me ?"_s,
         q + u" wurde ge"_s + ckae
             + u"ndert, seit dieses Fenster die Datei gelesen oder gesichert hat (von einem anderen "
               "Fenster oder Programm).\nTrotzdem "_s
             + ckue + u"berschreiben?"_s,
         q + u" "_s + ckeg
             + u" stato modificato da quando questa finestra lo ha letto o salvato (da un'altra "
               "finestra o da un altro programma).\nSovrascriverlo comunque?"_s,
         q + u" is gewijzigd sinds dit venster het heeft gelezen of opgeslagen (door een ander "
             "venster of programma).\nToch overschrijven?"_s,
         q + u" har "_s + ckae + u"ndrats sedan det h"_s + ckae + u"r f"_s + ckoe + u"nstret l"_s + ckae
             + u"ste eller sparade den (av ett annat f"_s + ckoe + u"nster eller program).\nSkriva "_s
             + ckoe + u"ver den "_s + ckae + u"nd"_s + ckao + u"?"_s,
         q + u" ha cambiado desde que esta ventana lo ley"_s + ckoa + u" o lo guard"_s + ckoa
             + u" (otra ventana u otro programa).\n¿Sobrescribirlo de todos modos?"_s,
         q + u" er blevet "_s + ckalige + u"ndret, siden dette vindue l"_s + ckalige
             + u"ste eller gemte den (af et andet vindue eller program).\nOverskriv den alligevel?"_s,
         q + u" foi alterado desde que esta janela o leu ou guardou (por outra janela ou "
             "programa).\nSubstitu"_s
             + ckia + u"-lo mesmo assim?"_s,
         q + u" er endret siden dette vinduet leste eller lagret den (av et annet vindu eller "
             "program).\nOverskrive den likevel?"_s,
         u"「"_s + path
             + u"」は、このウィンドウが読み込みまたは保存した後に（別のウィンドウまたはプログラムによって）"
               "変更されています。\nそれでも上書きしますか？"_s});
}

QString elementIdRefusal(const QString &typed)
{
    return refusal(
        typed,
        pick({u"The element id must be a hexadecimal number of at most six digits (such as 0x10203)."_s,
              u"L'identifiant d'"_s + ckea + u"l"_s + ckea + u"ment doit "_s + ckec + u"tre un nombre hexad"_s
                  + ckea + u"cimal d'au plus six chiffres (par exemple 0x10203)."_s,
              u"Die Element-ID muss eine Hexadezimalzahl mit h"_s + ckoe
                  + u"chstens sechs Stellen sein (etwa 0x10203)."_s,
              u"L'ID dell'elemento deve essere un numero esadecimale di al massimo sei cifre (ad "
              "esempio 0x10203)."_s,
              u"De element-ID moet een hexadecimaal getal van hoogstens zes cijfers zijn (zoals "
              "0x10203)."_s,
              u"Element-id:t m"_s + ckao + u"ste vara ett hexadecimalt tal med h"_s + ckoe
                  + u"gst sex siffror (till exempel 0x10203)."_s,
              u"El ID del elemento debe ser un n"_s + ckua + u"mero hexadecimal de seis d"_s + ckia
                  + u"gitos como m"_s + ckaa + u"ximo (por ejemplo 0x10203)."_s,
              u"Element-id'et skal v"_s + ckalige + u"re et hexadecimalt tal med h"_s + ckoo
                  + u"jst seks cifre (f.eks. 0x10203)."_s,
              u"O ID do elemento tem de ser um n"_s + ckua + u"mero hexadecimal com no m"_s + ckaa
                  + u"ximo seis d"_s + ckia + u"gitos (por exemplo 0x10203)."_s,
              u"Element-ID-en m"_s + ckao + u" v"_s + ckalige + u"re et heksadesimalt tall med h"_s + ckoo
                  + u"yst seks sifre (for eksempel 0x10203)."_s,
              u"要素IDは6桁以内の16進数でなければなりません（例: 0x10203）。"_s}));
}

QString coordinateRefusal(const QString &typed)
{
    return refusal(typed,
                   pick({u"Page, Y and X must be whole numbers from 0 to 255."_s,
                         u"Page, Y et X doivent "_s + ckec + u"tre des nombres entiers de 0 "_s + ckag
                             + u" 255."_s,
                         u"Seite, Y und X m"_s + ckue + u"ssen ganze Zahlen von 0 bis 255 sein."_s,
                         u"Pagina, Y e X devono essere numeri interi da 0 a 255."_s,
                         u"Pagina, Y en X moeten gehele getallen van 0 tot en met 255 zijn."_s,
                         u"Blad, Y och X m"_s + ckao + u"ste vara heltal fr"_s + ckao + u"n 0 till 255."_s,
                         u"P"_s + ckaa + u"gina, Y y X deben ser n"_s + ckua + u"meros enteros de 0 a 255."_s,
                         u"Side, Y og X skal v"_s + ckalige + u"re hele tal fra 0 til 255."_s,
                         u"P"_s + ckaa + u"gina, Y e X t"_s + ckec + u"m de ser n"_s + ckua
                             + u"meros inteiros de 0 a 255."_s,
                         u"Side, Y og X m"_s + ckao + u" v"_s + ckalige + u"re hele tall fra 0 til 255."_s,
                         u"ページ、Y、Xは0から255までの整数でなければなりません。"_s}));
}

QString cvGroupRowWordRefusal(const QString &typed, const QString &prgWord, const QString &regWord)
{
    return refusal(
        typed,
        pick({u"The first column of a CV group row must begin with %1 or %2."_s,
              u"La premi"_s + ckeg + u"re colonne d'une ligne de groupe de CV doit commencer par %1 ou %2."_s,
              u"Die erste Spalte einer CV-Gruppen-Zeile muss mit %1 oder %2 beginnen."_s,
              u"La prima colonna di una riga di gruppo CV deve iniziare con %1 o %2."_s,
              u"De eerste kolom van een CV-groepsregel moet met %1 of %2 beginnen."_s,
              u"F"_s + ckoe + u"rsta kolumnen i en CV-grupprad m"_s + ckao + u"ste b"_s + ckoe
                  + u"rja med %1 eller %2."_s,
              u"La primera columna de una fila de grupo de CV debe empezar por %1 o %2."_s,
              u"Den f"_s + ckoo + u"rste kolonne i en CV-grupper"_s + ckalige
                  + u"kke skal begynde med %1 eller %2."_s,
              u"A primeira coluna de uma linha de grupo de CV tem de come"_s + ckccedille
                  + u"ar por %1 ou %2."_s,
              u"Den f"_s + ckoo + u"rste kolonnen i en CV-grupperad m"_s + ckao + u" begynne med %1 eller %2."_s,
              u"CVグループ行の最初の列は %1 または %2 で始まらなければなりません。"_s})
            .arg(prgWord, regWord));
}

QString cvGroupRowWordFirst(const QString &prgWord, const QString &regWord)
{
    return pick({u"Enter %1 or %2 in the first column of this row first."_s,
                 u"Saisissez d'abord %1 ou %2 dans la premi"_s + ckeg + u"re colonne de cette ligne."_s,
                 u"Tragen Sie zuerst %1 oder %2 in die erste Spalte dieser Zeile ein."_s,
                 u"Inserire prima %1 o %2 nella prima colonna di questa riga."_s,
                 u"Vul eerst %1 of %2 in de eerste kolom van deze regel in."_s,
                 u"Skriv f"_s + ckoe + u"rst %1 eller %2 i den f"_s + ckoe + u"rsta kolumnen p"_s + ckao
                     + u" den h"_s + ckae + u"r raden."_s,
                 u"Escriba primero %1 o %2 en la primera columna de esta fila."_s,
                 u"Skriv f"_s + ckoo + u"rst %1 eller %2 i den f"_s + ckoo + u"rste kolonne i denne r"_s
                     + ckalige + u"kke."_s,
                 u"Introduza primeiro %1 ou %2 na primeira coluna desta linha."_s,
                 u"Skriv f"_s + ckoo + u"rst %1 eller %2 i den f"_s + ckoo + u"rste kolonnen i denne raden."_s,
                 u"先にこの行の最初の列に %1 または %2 を入力してください。"_s})
        .arg(prgWord, regWord);
}

} // namespace doctexts
