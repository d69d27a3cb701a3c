// Shared texts for connecting to a central: the interface setup and network scan windows and the network adapters.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// Turns the App object's current gLanguage code into the wording for connection setup, network
// search and what became of a Go or Stop command. Each method reads the code anew on every call
// and changes nothing, so a text already handed out keeps its language until the caller asks
// again. A code without a case of its own gets the English default. Labels come straight out of
// the switch, while messages about a port, an address, a delay or a command take these as
// parameters and are concatenated or filled in through %1 to %3. No method here calls another, so
// the order of calls is free.
QString AppTexts::LanguageStringInterfaceSetup() const
{
    // The texts show which code is which: 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6
    // Spanish, 7 Danish, 8 Portuguese, 9 Norwegian and 11 Japanese. There is no case 10. Codes 25
    // (Polish) and 26 (Hungarian) have cases in only a few of the methods, so with gLanguage at 26
    // this switch takes the default and returns "Interface setup".
    switch (App::get().gLanguage) {
    case 1:
        return u"Configuration de l'interface"_s;
    case 2:
        return u"Schnittstelle einstellen"_s;
    case 3:
        return u"Impostazione dell'interfaccia"_s;
    case 4:
        return u"Interface instellen"_s;
    case 5:
        return u"Gr"_s + ckae + u"nssnittsinst"_s + ckae + u"llningar"_s;
    case 6:
        return u"Configuraci"_s + ckoa + u"n de la interfaz"_s;
    case 7:
        return u"Ops"_s + ckalige + u"tning af gr"_s + ckalige + u"nseflade"_s;
    case 8:
        // Two entries stand side by side here. That works because + groups from the left: the sum
        // is already a QString when ckan is appended to it. A text that opened with two entries
        // would add those two to each other first, so keep a literal or another QString in front.
        return u"Configura"_s + ckccedille + ckan + u"o da interface"_s;
    case 9:
        return u"Oppsett av grensesnitt"_s;
    case 11:
        // The Japanese characters stand directly in the literal, without entries. The file
        // therefore has to be saved and compiled as UTF-8; under another encoding these texts
        // would come out garbled, while those built from plain letters and entries would survive.
        return u"インターフェイスの設定"_s;
    default:
        return u"Interface setup"_s;
    }
}

// The phrases have no full stop and, where the script has capitals, begin in lower case, so they
// read as a label or as the tail of a sentence. A new translation should keep that form. German is
// narrower than the rest: it speaks of the type of digital central, where the others say device.
QString AppTexts::LanguageStringDeviceTypeToBeUsed() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"type d'appareil "_s + ckag + u" connecter "_s + ckag + u" l'ordinateur"_s;
    case 2:
        return u"der Digitalzentralen-Typ, der mit dem Computer verbunden werden soll"_s;
    case 3:
        return u"tipo di dispositivo da collegare al computer"_s;
    case 4:
        return u"type apparaat dat met de computer verbonden moet worden"_s;
    case 5:
        return u"enhetstyp som ska anslutas till datorn"_s;
    case 6:
        return u"tipo de dispositivo que se conectar"_s + ckaa + u" al ordenador"_s;
    case 7:
        return u"enhedstype, der skal forbindes med computeren"_s;
    case 8:
        return u"tipo de dispositivo a ligar ao computador"_s;
    case 9:
        return u"enhetstype som skal kobles til datamaskinen"_s;
    case 11:
        return u"コンピュータに接続する機器の種類"_s;
    default:
        return u"device type to be connected to the computer"_s;
    }
}

// Although the method is named for Ethernet, the texts speak only of the protocol, and the German
// one of the interface protocol. They stay correct for whatever protocols are listed next to them.
QString AppTexts::LanguageStringEthernetProtocolToBeUsed() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"protocole "_s + ckag + u" utiliser"_s;
    case 2:
        return u"das zu verwendende Schnittstellenprotokoll"_s;
    case 3:
        return u"protocollo da utilizzare"_s;
    case 4:
        return u"te gebruiken protocol"_s;
    case 5:
        return u"protokoll som ska anv"_s + ckae + u"ndas"_s;
    case 6:
        return u"protocolo a utilizar"_s;
    case 7:
        return u"protokol, der skal bruges"_s;
    case 8:
        return u"protocolo a usar"_s;
    case 9:
        return u"protokoll som skal brukes"_s;
    case 11:
        return u"使用するプロトコル"_s;
    default:
        return u"protocol to be used"_s;
    }
}

// Most languages offer port and card as alternatives, because the user may know the adapter under
// either name. German covers both with the single word for interface.
QString AppTexts::LanguageStringEthernetCardToConnectTo() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"port/carte Ethernet "_s + ckag + u" utiliser"_s;
    case 2:
        return u"die zu verwendende Ethernet-Schnittstelle"_s;
    case 3:
        return u"porta/scheda Ethernet da utilizzare"_s;
    case 4:
        return u"te gebruiken Ethernet-poort/kaart"_s;
    case 5:
        return u"Ethernet-port/kort att ansluta till"_s;
    case 6:
        return u"puerto/tarjeta Ethernet a utilizar"_s;
    case 7:
        return u"Ethernet-port/kort, der skal bruges"_s;
    case 8:
        return u"porta/placa Ethernet a usar"_s;
    case 9:
        return u"Ethernet-port/kort som skal brukes"_s;
    case 11:
        return u"接続するイーサネットポート/カード"_s;
    default:
        return u"Ethernet port/card to connect to"_s;
    }
}

// The English default capitalises its main words as a heading does, unlike the lower-case prompts
// around it.
QString AppTexts::LanguageStringSearchForNetworkDevices() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Recherche de p"_s + ckea + u"riph"_s + ckea + u"riques r"_s + ckea + u"seau"_s;
    case 2:
        return u"Suche nach Netzwerk-Ger"_s + ckae + u"ten"_s;
    case 3:
        return u"Ricerca di dispositivi di rete"_s;
    case 4:
        return u"Zoeken naar netwerkapparaten"_s;
    case 5:
        return u"S"_s + ckoe + u"k efter n"_s + ckae + u"tverksenheter"_s;
    case 6:
        return u"B"_s + ckua + u"squeda de dispositivos de red"_s;
    case 7:
        // Danish and Norwegian take ckoo where Swedish takes ckoe in nearly the same word. The
        // entries follow the spelling of each language, so a fragment copied from a neighbouring
        // case needs its entries checked one by one.
        return u"S"_s + ckoo + u"g for netv"_s + ckalige + u"rksenheder"_s;
    case 8:
        return u"Pesquisa para dispositivos de rede"_s;
    case 9:
        return u"S"_s + ckoo + u"k etter nettverksenheter"_s;
    case 11:
        return u"ネットワークデバイスの検索"_s;
    default:
        return u"Search for Network Devices"_s;
    }
}

// The name is joined in by concatenation and not through a %1 marker, so a percent sign in
// deviceName comes out unchanged. Several languages have a fixed article before it ("the", "der",
// "au", "a la"), so the name has to be passed without one. An empty name is not caught: English
// would then end in "connect to the " with a trailing blank.
QString AppTexts::LanguageStringPressHereToConnectTo(const QString &deviceName) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"appuyer ici pour se relier au "_s + deviceName;
    case 2:
        // German puts the verb last, so the name lands in the middle and the second fragment must
        // begin with a blank to keep the words apart.
        return u"dr"_s + ckue + u"cke diesen Knopf um das Programm mit der "_s + deviceName + u" zu verbinden"_s;
    case 3:
        return u"cliccare qui per collegarsi al "_s + deviceName;
    case 4:
        return u"druk hier om verbinding te maken met de "_s + deviceName;
    case 5:
        return u"tryck h"_s + ckae + u"r f"_s + ckoe + u"r att ansluta till "_s + deviceName;
    case 6:
        return u"pulse aqu"_s + ckia + u" para conectarse a la "_s + deviceName;
    case 7:
        return u"tryk her for at oprette forbindelse til "_s + deviceName;
    case 8:
        return u"carregue aqui para se conectar ao "_s + deviceName;
    case 9:
        return u"trykk her for "_s + ckao + u" koble til "_s + deviceName;
    case 11:
        // In Japanese the name comes first, since the particle that marks it as the target follows
        // it. This is why the name cannot simply be appended after the switch for every language.
        return deviceName + u"に接続するためにここを押す"_s;
    default:
        return u"press here to connect to the "_s + deviceName;
    }
}

// Takes no device name, unlike the connect prompt, so the same text fits whichever device is
// connected at the time.
QString AppTexts::LanguageStringPressHereToDisconnect() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"appuyer ici pour se d"_s + ckea + u"connecter"_s;
    case 2:
        return u"dr"_s + ckue + u"cke diesen Knopf um die Verbindung zu trennen"_s;
    case 3:
        return u"cliccare qui per scollegarsi"_s;
    case 4:
        return u"druk hier om de verbinding te verbreken"_s;
    case 5:
        return u"tryck h"_s + ckae + u"r f"_s + ckoe + u"r att koppla fr"_s + ckao + u"n"_s;
    case 6:
        return u"pulse aqu"_s + ckia + u" para desconectarse"_s;
    case 7:
        return u"tryk her for at afbryde forbindelsen"_s;
    case 8:
        return u"carregue aqui para se desconectar"_s;
    case 9:
        return u"trykk her for "_s + ckao + u" koble fra"_s;
    case 11:
        return u"切断するためにここを押す"_s;
    default:
        return u"press here to disconnect"_s;
    }
}

// Each text holds exactly one cCR, at a point chosen for that language, so that the long label is
// divided in two parts. Keep one per translation, and keep the blank before it where there is one:
// it separates the words if the entry is shown as nothing. 'Boot' and GleisBox2 stay untranslated
// throughout.
QString AppTexts::LanguageStringSendeBootNachInit() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Envoyer le 'Boot' apr"_s + ckeg + u"s l'initialisation "_s + cCR + u"pour activer la GleisBox2"_s;
    case 2:
        return u"sende 'Boot' nach der Initialisierung, "_s + cCR + u"um die GleisBox2 einzuschalten"_s;
    case 3:
        return u"inviare 'Boot'-cmd dopo l'inizializzazione "_s + cCR + u"per attivare la GleisBox2"_s;
    case 4:
        return u"verzenden 'Boot' na initialisatie, "_s + cCR + u"aan te zetten de GleisBox2"_s;
    case 5:
        return u"skicka 'Boot' efter initiering f"_s + ckoe + u"r "_s + cCR + u"att sl"_s + ckao + u" p"_s + ckao + u" GleisBox2"_s;
    case 6:
        return u"enviar 'Boot'-cmd despu"_s + ckea + u"s de la "_s + cCR + u"inicializaci"_s + ckoa + u"n para activar el GleisBox2"_s;
    case 7:
        return u"send 'Boot' efter initialisering "_s + cCR + u"at t"_s + ckalige + u"nde GleisBox2"_s;
    case 8:
        return u"enviar 'Boot' ap"_s + ckoa + u"s a inicializa"_s + ckccedille + ckan + u"o "_s + cCR + u"para ligar o GleisBox2"_s;
    case 9:
        return u"send 'Boot' etter initialisering for "_s + ckao + u" "_s + cCR + u"sl"_s + ckao + u" p"_s + ckao + u" GleisBox2"_s;
    case 11:
        return u"GleisBox2を活性化するために初期"_s + cCR + u"化した後に 'Boot'-CMDを送信"_s;
    case 25:
        // Polish and Hungarian have their own cases here and in the help text, the icon paths, the
        // "use it" label and the search path label. The Polish letters are written directly, as
        // the Japanese ones are, while Hungarian goes through the entries; both ways give an
        // ordinary QString.
        return u"wysłać polecenie 'Boot' po inicjalizacji, "_s + cCR + u"aby aktywować GleisBox2"_s;
    case 26:
        return u"k"_s + ckue + u"ldj"_s + ckoe + u"n egy 'Boot'-parancsot az inicializ"_s + ckaa + u"l"_s + ckaa + u"s "_s + cCR + u"ut"_s + ckaa + u"n a GleisBox2 aktiv"_s + ckaa + u"l"_s + ckaa + u"s"_s + ckaa + u"hoz"_s;
    default:
        return u"send a 'Boot'-cmd after initialisation "_s + cCR + u"to activate the GleisBox2"_s;
    }
}

// Gives the reason for the 'Boot' option: with no MS2 connected, the GleisBox2 stays inactive
// until it gets a CAN bootloader command. It covers the same languages as the option's label,
// including 25 and 26. A language added to one should be added to the other, or the label and its
// explanation would appear in different languages.
QString AppTexts::LanguageStringSendeBootHelpTag() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"si aucune MS2 n'est reli"_s + ckea + u"e "_s + ckag + u" la GleisBox2, l'appareil reste inactif jusqu'"_s + ckag + u" l'envoi d'une commande CAN-bootloader."_s;
    case 2:
        return u"wenn keine MS2 an der GleisBox2 angeschlossen ist, bleibt die GleisBox2 inaktiv bis ein CAN-Bootloader-Befehl gesendet wurde."_s;
    case 3:
        return u"se nessuna MS2 "_s + ckeg + u" collegata alla GleisBox2, il dispositivo resta inattivo finch"_s + ckea + u" non viene inviato un comando CAN-bootloader."_s;
    case 4:
        return u"als er geen MS2 op de GleisBox2 aangesloten is, blijft het apparaat inactief totdat een CAN-bootloader-commando verzonden is."_s;
    case 5:
        return u"om ingen MS2 "_s + ckae + u"r ansluten till GleisBox2 f"_s + ckoe + u"rblir enheten inaktiv tills ett CAN-bootloader-kommando har skickats."_s;
    case 6:
        return u"si no hay ninguna MS2 conectada a la GleisBox2, el dispositivo permanece inactivo hasta que se env"_s + ckia + u"e un comando CAN-bootloader."_s;
    case 7:
        return u"hvis der ikke er tilsluttet en MS2 til GleisBox2, forbliver enheden inaktiv, indtil en CAN-bootloader-kommando er sendt."_s;
    case 8:
        return u"se n"_s + ckan + u"o houver nenhuma MS2 ligada "_s + ckag + u" GleisBox2, o dispositivo fica inativo at"_s + ckea + u" ser enviado um comando CAN-bootloader."_s;
    case 9:
        return u"hvis ingen MS2 er koblet til GleisBox2, forblir enheten inaktiv til en CAN-bootloader-kommando er sendt."_s;
    case 11:
        return u"GleisBox2にMS2が接続されていない場合、CANブートローダーコマンドが送信されるまで機器は非アクティブのままです。"_s;
    case 25:
        return u"jeśli do GleisBox2 nie jest podłączona żadna MS2, urządzenie pozostaje nieaktywne, dopóki nie zostanie wysłane polecenie CAN-bootloader."_s;
    case 26:
        return u"ha nincs MS2 csatlakoztatva a GleisBox2-h"_s + ckoe + u"z, az eszk"_s + ckoe + u"z inakt"_s + ckia + u"v marad, am"_s + ckia + u"g nem k"_s + ckue + u"ldenek CAN-bootloader parancsot."_s;
    default:
        return u"if there is no MS2 connected to the GleisBox2, the device will stay inactive until a CAN-bootloader command was sent."_s;
    }
}

// This is the plural, for the whole list of paths. LanguageStringSearchPath gives the singular for
// one entry, and the two are worded alike in each language, so a change of term belongs in both.
QString AppTexts::LanguageStringPathForLocoIcons() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Chemins de recherche des ic"_s + ckoc + u"nes de locomotives"_s;
    case 2:
        return u"Suchpfade f"_s + ckue + u"r Lok-Icons"_s;
    case 3:
        return u"Percorsi di ricerca delle icone delle locomotive"_s;
    case 4:
        return u"Zoekpaden voor locomotiefpictogrammen"_s;
    case 5:
        return u"S"_s + ckoe + u"kv"_s + ckae + u"gar f"_s + ckoe + u"r lokikoner"_s;
    case 6:
        return u"Rutas de b"_s + ckua + u"squeda de los iconos de locomotoras"_s;
    case 7:
        return u"S"_s + ckoo + u"gestier til lokomotivikoner"_s;
    case 8:
        return u"Caminhos de pesquisa dos "_s + ckia + u"cones de locomotivas"_s;
    case 9:
        return u"S"_s + ckoo + u"kestier for lokomotivikoner"_s;
    case 11:
        return u"機関車アイコンの検索パス"_s;
    case 25:
        return u"Ścieżki wyszukiwania ikon lokomotyw"_s;
    case 26:
        return u"Mozdonyikonok keres"_s + ckea + u"si "_s + ckua + u"tvonalai"_s;
    default:
        return u"Search paths for loco icons"_s;
    }
}

QString AppTexts::LanguageStringUseIt() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Utiliser"_s;
    case 2:
        return u"Benutzen"_s;
    case 3:
        return u"Usare"_s;
    case 4:
        return u"Gebruiken"_s;
    case 5:
        return u"Anv"_s + ckae + u"nd"_s;
    // Spanish and Portuguese use the same word and share one return. If one of them has to change,
    // split the labels first, or the other language changes with it.
    case 6: case 8:
        return u"Usar"_s;
    case 7:
        return u"Brug"_s;
    case 9:
        return u"Bruk"_s;
    case 11:
        return u"使用する"_s;
    case 25:
        return u"Używaj"_s;
    case 26:
        return u"Haszn"_s + ckaa + u"lat"_s;
    default:
        return u"Use it"_s;
    }
}

// Covers the same languages as the plural text for the icon paths, so a window showing both stays
// in one language, with codes 25 and 26 too.
QString AppTexts::LanguageStringSearchPath() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Chemin de recherche"_s;
    case 2:
        return u"Suchpfad"_s;
    case 3:
        return u"Percorso di ricerca"_s;
    case 4:
        return u"Zoekpad"_s;
    case 5:
        return u"S"_s + ckoe + u"kv"_s + ckae + u"g"_s;
    case 6:
        return u"Ruta de b"_s + ckua + u"squeda"_s;
    case 7:
        return u"S"_s + ckoo + u"gesti"_s;
    case 8:
        return u"Caminho de pesquisa"_s;
    case 9:
        return u"S"_s + ckoo + u"kesti"_s;
    case 11:
        return u"検索パス"_s;
    case 25:
        return u"Ścieżka wyszukiwania"_s;
    case 26:
        return u"Keres"_s + ckea + u"si "_s + ckua + u"tvonal"_s;
    default:
        return u"Search path"_s;
    }
}

QString AppTexts::LanguageStringNoPortSelected() const
{
    switch (App::get().gLanguage) {
    case 1:
        // The chain may end in an entry with no literal after it, because its type is settled by
        // the QString on the left.
        return u"aucun port s"_s + ckea + u"lectionn"_s + ckea;
    case 2:
        return u"kein Port ausgew"_s + ckae + u"hlt"_s;
    case 3:
        return u"nessuna porta selezionata"_s;
    case 4:
        return u"geen poort geselecteerd"_s;
    case 5:
        return u"ingen port vald"_s;
    case 6:
        return u"ning"_s + ckua + u"n puerto seleccionado"_s;
    // Danish and Norwegian agree word for word here, though they differ in most other texts, so
    // the shared case is no sign that one code can stand in for the other.
    case 7: case 9:
        return u"ingen port valgt"_s;
    case 8:
        return u"nenhuma porta selecionada"_s;
    case 11:
        return u"ポートが選択されていません"_s;
    default:
        return u"no port selected"_s;
    }
}

// Tells the user two things in one line: the connection is closed, and the cause was the central
// no longer reading. The result comes first and the cause after the colon, a pattern that the
// command messages further down follow as well.
QString AppTexts::LanguageStringCentralStoppedReading() const
{
    switch (App::get().gLanguage) {
    case 1:
        // French puts a blank before the colon, as its typography requires, while the other
        // languages set the colon right after the word. The same holds for the French semicolon in
        // LanguageStringAboutAnEarlier.
        return u"connexion ferm"_s + ckea + u"e : la centrale ne lit plus"_s;
    case 2:
        return u"Verbindung getrennt: die Zentrale liest nicht mehr"_s;
    case 3:
        return u"connessione chiusa: la centrale non legge pi"_s + ckug;
    case 4:
        return u"verbinding verbroken: de centrale leest niet meer"_s;
    case 5:
        return u"anslutningen st"_s + ckae + u"ngd: centralen l"_s + ckae + u"ser inte l"_s + ckae
               + u"ngre"_s;
    case 6:
        return u"conexi"_s + ckoa + u"n cerrada: la central ya no lee"_s;
    case 7:
        return u"forbindelsen lukket: centralen l"_s + ckalige + u"ser ikke mere"_s;
    case 8:
        return u"liga"_s + ckccedille + ckan + u"o fechada: a central deixou de ler"_s;
    case 9:
        return u"forbindelsen stengt: sentralen leser ikke lenger"_s;
    case 11:
        return u"接続を切断しました: セントラルが受信を停止しました"_s;
    default:
        return u"connection closed: the central stopped reading"_s;
    }
}

// Labels the adapter that is part of the computer. It needs no number, in contrast to the card
// text that follows.
QString AppTexts::LanguageStringEthernetBuiltIn() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Ethernet (int"_s + ckea + u"gr"_s + ckea + u")"_s;
    case 2:
        return u"Ethernet (integriert)"_s;
    case 3:
        return u"Ethernet (integrata)"_s;
    case 4:
        return u"Ethernet (ingebouwd)"_s;
    case 5:
        return u"Ethernet (inbyggd)"_s;
    case 6: case 8:
        return u"Ethernet (integrada)"_s;
    case 7:
        return u"Ethernet (indbygget)"_s;
    case 9:
        return u"Ethernet (innebygd)"_s;
    case 11:
        return u"イーサネット (内蔵)"_s;
    default:
        return u"Ethernet (built-in)"_s;
    }
}

// Returns only the front part of a label: the text ends in "#" or, in Japanese, in a blank, ready
// for a number to be appended. The number is not a parameter, so the caller has to add it. Every
// code except 11 gets the English wording, French and German included.
QString AppTexts::LanguageStringEthernetCardNr() const
{
    switch (App::get().gLanguage) {
    case 11:
        // The blank at the end belongs to the text: it separates the word from the number that is
        // appended, a job that "#" does in the default.
        return u"イーサネットカード "_s;
    default:
        return u"Ethernet card #"_s;
    }
}

QString AppTexts::LanguageStringAdresse() const
{
    switch (App::get().gLanguage) {
    // French, German and Norwegian spell the word alike. The case labels in this switch are not in
    // numerical order; that has no effect, since each branch returns and none falls into the next.
    case 1: case 2: case 9:
        return u"Adresse"_s;
    case 7:
        return u"Addresse"_s;
    case 3:
        return u"Indirizzo"_s;
    case 4:
        return u"Adres"_s;
    case 5:
        return u"Adress"_s;
    case 6:
        return u"Direcci"_s + ckoa + u"n"_s;
    case 8:
        return u"Endere"_s + ckccedille + u"o"_s;
    case 11:
        return u"アドレス"_s;
    default:
        return u"Address"_s;
    }
}

// A one-word heading like the address, version and scan texts around it. Spanish, Italian and
// Portuguese share a word, whereas the Danish and Norwegian ones differ by a single letter and
// need separate cases.
QString AppTexts::LanguageStringDevice() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Appareil"_s;
    case 2:
        return u"Ger"_s + ckae + u"t"_s;
    case 3: case 6: case 8:
        return u"Dispositivo"_s;
    case 4:
        return u"Apparaat"_s;
    case 5:
        return u"Anordning"_s;
    case 9:
        return u"Enhet"_s;
    case 7:
        return u"Enhed"_s;
    case 11:
        return u"デバイス"_s;
    default:
        return u"Device"_s;
    }
}

QString AppTexts::LanguageStringVersion() const
{
    switch (App::get().gLanguage) {
    // These four return the same word as the default, but through a branch of their own. Rewording
    // the English default would therefore leave French, German, Swedish and Danish as they are.
    case 1: case 2: case 5: case 7:
        return u"Version"_s;
    case 3:
        return u"Versione"_s;
    case 4:
        return u"Versie"_s;
    case 6:
        return u"Versi"_s + ckoa + u"n"_s;
    case 8:
        return u"Vers"_s + ckan + u"o"_s;
    case 9:
        return u"Versjon"_s;
    case 11:
        return u"バージョン"_s;
    default:
        return u"Version"_s;
    }
}

// Some languages use a noun here (German "Suche") and others a verb (French "Rechercher"). English
// says "Scan", while most of the others use their ordinary word for searching.
QString AppTexts::LanguageStringScan() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Rechercher"_s;
    case 2:
        return u"Suche"_s;
    case 3:
        return u"Ricerca"_s;
    case 4:
        return u"Zoeken"_s;
    case 5:
        return u"S"_s + ckoe + u"k"_s;
    case 6:
        return u"Buscar"_s;
    case 7:
        return u"S"_s + ckoo + u"g"_s;
    case 8:
        return u"Procurar"_s;
    case 9:
        return u"S"_s + ckoo + u"k"_s;
    case 11:
        return u"検索"_s;
    default:
        return u"Scan"_s;
    }
}

// A full sentence with a full stop, as it gives an instruction and is not a label. It speaks of a
// single address found, whatever the number of hits.
QString AppTexts::LanguageStringSelectElementFound() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Cliquez sur l'adresse IP trouv"_s + ckea + u"e "_s + ckag + u" prendre la rel"_s + ckeg + u"ve."_s;
    case 2:
        return u"Klicken Sie auf die gefundene IP-Adresse, um diese zu "_s + ckue + u"bernehmen."_s;
    case 3:
        return u"Fare clic sull'indirizzo IP trovato per prenderne il controllo."_s;
    case 4:
        return u"Klik op het IP-adres gevonden om het over te nemen."_s;
    case 5:
        return u"Klicka p"_s + ckao + u" IP-adressen fann att ta "_s + ckoe + u"ver."_s;
    case 6:
        return u"Haga clic en la direcci"_s + ckoa + u"n IP se encuentra a apoderarse de ella."_s;
    case 7:
        return u"Klik p"_s + ckao + u" den IP-adresse til at overtage den."_s;
    case 8:
        return u"Clique no endere"_s + ckccedille + u"o IP encontrado para assumi-la."_s;
    case 9:
        return u"Klikk p"_s + ckao + u" IP-adressen funnet "_s + ckao + u" ta det over."_s;
    case 11:
        return u"それを引き継ぐことが判明したIPアドレスをクリックします。"_s;
    default:
        return u"Click on the IP address found to take it over."_s;
    }
}

// Picks a template with two markers and fills it after the switch, so each language can place the
// values where its grammar wants them. The reason is inserted as it comes and is not translated
// here; the caller has to supply it in the right language. With port 5000 and the reason "in use",
// English gives "UDP port 5000 could not be bound: in use".
QString AppTexts::LanguageStringUdpPortNotBound(qint64 port, const QString &reason) const
{
    // Every branch, the default included, assigns text, so it is never empty when the values are
    // filled in. Unlike the switches that return, this one depends on each break: without it the
    // next language would overwrite the template.
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"le port UDP %1 est indisponible : %2"_s;
        break;
    case 2:
        text = u"UDP-Port %1 konnte nicht reserviert werden: %2"_s;
        break;
    case 3:
        text = u"la porta UDP %1 non "_s + ckeg + u" disponibile: %2"_s;
        break;
    case 4:
        text = u"UDP-poort %1 kon niet worden gereserveerd: %2"_s;
        break;
    case 5:
        text = u"UDP-port %1 kunde inte reserveras: %2"_s;
        break;
    case 6:
        text = u"el puerto UDP %1 no est"_s + ckaa + u" disponible: %2"_s;
        break;
    case 7:
        text = u"UDP-port %1 kunne ikke reserveres: %2"_s;
        break;
    case 8:
        text = u"a porta UDP %1 n"_s + ckan + u"o est"_s + ckaa + u" dispon"_s + ckia + u"vel: %2"_s;
        break;
    case 9:
        text = u"UDP-port %1 kunne ikke reserveres: %2"_s;
        break;
    case 11:
        text = u"UDPポート %1 を使用できません: %2"_s;
        break;
    default:
        text = u"UDP port %1 could not be bound: %2"_s;
        break;
    }
    // The order matters, because arg() replaces the lowest-numbered marker that is left: the port
    // takes %1 and the reason then takes %2. The port yields only digits and perhaps a minus sign,
    // so it cannot bring in a marker. The reason goes in last, so a "%1" inside it is not scanned
    // again. A template that lacked %1 would get the port in the place of the reason.
    return text.arg(port).arg(reason);
}

// A clause in lower case without a full stop, so it can follow a colon, as in the %2 of
// LanguageStringUdpPortNotBound. The same goes for the two texts after it; a translation that
// began like a new sentence would read wrongly there.
QString AppTexts::LanguageStringPortInUse() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"le port est d"_s + ckea + u"j"_s + ckag + u" utilis"_s + ckea + u" par un autre programme"_s;
    case 2:
        return u"der Port wird bereits von einem anderen Programm benutzt"_s;
    case 3:
        return u"la porta "_s + ckeg + u" gi"_s + ckag + u" usata da un altro programma"_s;
    case 4:
        return u"de poort wordt al door een ander programma gebruikt"_s;
    case 5:
        return u"porten anv"_s + ckae + u"nds redan av ett annat program"_s;
    case 6:
        return u"otro programa ya usa el puerto"_s;
    case 7:
        return u"porten bruges allerede af et andet program"_s;
    case 8:
        return u"a porta j"_s + ckaa + u" est"_s + ckaa + u" a ser usada por outro programa"_s;
    case 9:
        return u"porten brukes allerede av et annet program"_s;
    case 11:
        return u"このポートは既に別のプログラムが使用しています"_s;
    default:
        return u"the port is already in use by another program"_s;
    }
}

// Concerns missing rights to the port, not a port that is taken. Keeping the two apart matters to
// the user: closing another program helps in the one case and not in the other.
QString AppTexts::LanguageStringPortAccessDenied() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"pas d'autorisation d'utiliser ce port"_s;
    case 2:
        return u"keine Berechtigung f"_s + ckue + u"r diesen Port"_s;
    case 3:
        return u"nessun permesso per usare questa porta"_s;
    case 4:
        return u"geen toestemming om deze poort te gebruiken"_s;
    case 5:
        return u"ingen beh"_s + ckoe + u"righet att anv"_s + ckae + u"nda porten"_s;
    case 6:
        return u"sin permiso para usar este puerto"_s;
    case 7:
        return u"ingen tilladelse til at bruge porten"_s;
    case 8:
        return u"sem permiss"_s + ckan + u"o para usar esta porta"_s;
    case 9:
        return u"ingen tillatelse til "_s + ckao + u" bruke porten"_s;
    case 11:
        return u"このポートを使用する権限がありません"_s;
    default:
        return u"no permission to use this port"_s;
    }
}

// Concerns the number itself, before the question of who uses the port arises. The text does not
// repeat the number or name a permitted range, so it stays true whatever limits the check applies.
QString AppTexts::LanguageStringNoValidPort() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"num"_s + ckea + u"ro de port non valide"_s;
    case 2:
        return u"keine g"_s + ckue + u"ltige Portnummer"_s;
    case 3:
        return u"numero di porta non valido"_s;
    case 4:
        return u"geen geldig poortnummer"_s;
    case 5:
        return u"inget giltigt portnummer"_s;
    case 6:
        return u"n"_s + ckua + u"mero de puerto no v"_s + ckaa + u"lido"_s;
    case 7:
        return u"intet gyldigt portnummer"_s;
    case 8:
        return u"n"_s + ckua + u"mero de porta inv"_s + ckaa + u"lido"_s;
    case 9:
        return u"ikke et gyldig portnummer"_s;
    case 11:
        return u"有効なポート番号ではありません"_s;
    default:
        return u"no valid port number"_s;
    }
}

// Despite its name, the method serves both commands: go selects "Go", and false selects "Stop".
// The wording "not sent" says that the command never left, in contrast to "did not arrive" in
// other messages. Which one is true decides what the user may expect of the trains, so the two
// must not be swapped in a translation.
QString AppTexts::LanguageStringStopCentralNotReading(bool go) const
{
    // The command words are the same in every language. Each message about the outcome of a
    // command opens with this word, so the user sees first which command is meant.
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non envoy"_s + ckea + u" : la centrale ne prend aucune donn"_s + ckea + u"e"_s;
    case 2:
        return command + u" nicht gesendet: die Zentrale nimmt keine Daten an"_s;
    case 3:
        return command + u" non inviato: la centrale non accetta dati"_s;
    case 4:
        return command + u" niet verzonden: de centrale neemt geen gegevens aan"_s;
    case 5:
        return command + u" inte skickat: centralen tar inte emot n"_s + ckao + u"gra data"_s;
    case 6:
        return command + u" no enviado: la central no acepta datos"_s;
    case 7:
        return command + u" ikke sendt: centralen modtager ingen data"_s;
    case 8:
        return command + u" n"_s + ckan + u"o enviado: a central n"_s + ckan + u"o aceita dados"_s;
    case 9:
        return command + u" ikke sendt: sentralen tar ikke imot data"_s;
    case 11:
        return command + u" は送信されていません: セントラルがデータを受け取りません"_s;
    default:
        return command + u" not sent: the central takes no data"_s;
    }
}

// Here it is the interface that takes no data, not the central. CTS is the serial handshake signal
// by which the other side permits sending; naming it in the text points the user to the cable or
// the interface.
QString AppTexts::LanguageStringStopInterfaceTakesNothing(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non envoy"_s + ckea + u" : l'interface ne prend aucune donn"_s + ckea + u"e (CTS inactif)"_s;
    case 2:
        return command + u" nicht gesendet: die Schnittstelle nimmt keine Daten an (CTS aus)"_s;
    case 3:
        return command + u" non inviato: l'interfaccia non accetta dati (CTS spento)"_s;
    case 4:
        return command + u" niet verzonden: de interface neemt geen gegevens aan (CTS uit)"_s;
    case 5:
        return command + u" inte skickat: gr"_s + ckae + u"nssnittet tar inte emot n"_s + ckao + u"gra data (CTS av)"_s;
    case 6:
        return command + u" no enviado: la interfaz no acepta datos (CTS apagado)"_s;
    case 7:
        return command + u" ikke sendt: gr"_s + ckalige + u"nsefladen modtager ingen data (CTS slukket)"_s;
    case 8:
        return command + u" n"_s + ckan + u"o enviado: a interface n"_s + ckan + u"o aceita dados (CTS desligado)"_s;
    case 9:
        return command + u" ikke sendt: grensesnittet tar ikke imot data (CTS av)"_s;
    case 11:
        return command + u" は送信されていません: インターフェースがデータを受け取りません (CTS オフ)"_s;
    default:
        return command + u" not sent: the interface takes no data (CTS off)"_s;
    }
}

// Combines both techniques: the command word is concatenated into the template, and the port is
// filled in at the end. For go = false and port 5000 the English template becomes "Stop did not
// arrive: the central cannot be reached at port %1", and then the marker turns into 5000.
QString AppTexts::LanguageStringStopPortUnreachable(qint64 port, bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    // The port stands mid-sentence in some languages and at the end in others, so the switch
    // collects a template and does not return at once.
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = command + u" non re"_s + ckccedille + u"u : la centrale est injoignable sur le port %1"_s;
        break;
    case 2:
        text = command + u" nicht angekommen: die Zentrale ist an Port %1 nicht erreichbar"_s;
        break;
    case 3:
        text = command + u" non arrivato: la centrale non "_s + ckeg + u" raggiungibile sulla porta %1"_s;
        break;
    case 4:
        text = command + u" niet aangekomen: de centrale is op poort %1 niet bereikbaar"_s;
        break;
    case 5:
        text = command + u" kom inte fram: centralen kan inte n"_s + ckao + u"s p"_s + ckao + u" port %1"_s;
        break;
    case 6:
        text = command + u" no recibido: la central no es accesible en el puerto %1"_s;
        break;
    case 7:
        text = command + u" ikke modtaget: centralen kan ikke n"_s + ckao + u"s p"_s + ckao + u" port %1"_s;
        break;
    case 8:
        text = command + u" n"_s + ckan + u"o recebido: a central n"_s + ckan + u"o est"_s + ckaa + u" acess"_s + ckia
               + u"vel na porta %1"_s;
        break;
    case 9:
        text = command + u" kom ikke fram: sentralen kan ikke n"_s + ckao + u"s p"_s + ckao + u" port %1"_s;
        break;
    case 11:
        text = command + u" は届いていません: ポート %1 でセントラルに到達できません"_s;
        break;
    default:
        text = command + u" did not arrive: the central cannot be reached at port %1"_s;
        break;
    }
    // The command is only ever "Go" or "Stop" and contains no percent sign, so %1 is the only
    // marker. A plain %1 prints the number without thousands separators, which is what a port
    // number needs; %L1 could insert them. The port's range is not checked here.
    return text.arg(port);
}

// For the case that there is no connection at all. The next method is worded for a connection that
// existed and ended, so the choice between them tells the user whether something was lost.
QString AppTexts::LanguageStringStopLinkClosed(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non envoy"_s + ckea + u" : pas de connexion "_s + ckag + u" la centrale"_s;
    case 2:
        return command + u" nicht gesendet: keine Verbindung zur Zentrale"_s;
    case 3:
        return command + u" non inviato: nessuna connessione alla centrale"_s;
    case 4:
        return command + u" niet verzonden: geen verbinding met de centrale"_s;
    case 5:
        return command + u" inte skickat: ingen anslutning till centralen"_s;
    case 6:
        return command + u" no enviado: no hay conexi"_s + ckoa + u"n con la central"_s;
    case 7:
        return command + u" ikke sendt: ingen forbindelse til centralen"_s;
    case 8:
        return command + u" n"_s + ckan + u"o enviado: sem liga"_s + ckccedille + ckan + u"o "_s + ckag + u" central"_s;
    case 9:
        return command + u" ikke sendt: ingen forbindelse til sentralen"_s;
    case 11:
        return command + u" は送信されていません: セントラルに接続していません"_s;
    default:
        return command + u" not sent: no connection to the central"_s;
    }
}

// Speaks of "its" connection, the one the command belonged to. The message thus remains true even
// if another connection to the central exists by the time it is read.
QString AppTexts::LanguageStringStopConnectionEnded(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non envoy"_s + ckea + u" : sa connexion "_s + ckag + u" la centrale a pris fin"_s;
    case 2:
        return command + u" nicht gesendet: seine Verbindung zur Zentrale wurde beendet"_s;
    case 3:
        return command + u" non inviato: la sua connessione alla centrale "_s + ckeg + u" terminata"_s;
    case 4:
        return command + u" niet verzonden: de verbinding met de centrale is be"_s + cked + u"indigd"_s;
    case 5:
        return command + u" inte skickat: dess anslutning till centralen avslutades"_s;
    case 6:
        return command + u" no enviado: su conexi"_s + ckoa + u"n con la central termin"_s + ckoa;
    case 7:
        return command + u" ikke sendt: forbindelsen til centralen blev afsluttet"_s;
    case 8:
        return command + u" n"_s + ckan + u"o enviado: a sua liga"_s + ckccedille + ckan + u"o "_s + ckag
               + u" central terminou"_s;
    case 9:
        return command + u" ikke sendt: forbindelsen til sentralen ble avsluttet"_s;
    case 11:
        return command + u" は送信されていません: セントラルへの接続が終了しました"_s;
    default:
        return command + u" not sent: its connection to the central ended"_s;
    }
}

// Reports an attempt in progress, hence the three dots at the end of each text. Address and port
// are shown as passed in, with no check of either.
QString AppTexts::LanguageStringConnectingTo(const QString &address, qint64 port) const
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"connexion "_s + ckag + u" %1, port %2 ..."_s;
        break;
    case 2:
        text = u"Verbindung zu %1, Port %2 wird aufgebaut ..."_s;
        break;
    case 3:
        text = u"connessione a %1, porta %2 ..."_s;
        break;
    case 4:
        text = u"verbinden met %1, poort %2 ..."_s;
        break;
    case 5:
        text = u"ansluter till %1, port %2 ..."_s;
        break;
    case 6:
        text = u"conectando con %1, puerto %2 ..."_s;
        break;
    case 7:
        text = u"forbinder til %1, port %2 ..."_s;
        break;
    case 8:
        text = u"a ligar a %1, porta %2 ..."_s;
        break;
    case 9:
        text = u"kobler til %1, port %2 ..."_s;
        break;
    case 11:
        // The Japanese text opens with the address and puts the port in brackets. The markers are
        // matched by number and not by position, so a translation may reorder them freely.
        text = u"%1 (ポート %2) に接続中 ..."_s;
        break;
    default:
        text = u"connecting to %1, port %2 ..."_s;
        break;
    }
    // In one step: an address holding "%2" keeps it.
    return text.arg(address, QString::number(port));
}

// The waiting time is a parameter and is not measured here, so the caller must pass the limit that
// really applied. It is printed in whole seconds: with 5, the English text ends in "within 5 s".
QString AppTexts::LanguageStringNoAnswerToConnect(const QString &address, qint64 port, qint64 seconds) const
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"pas de r"_s + ckea + u"ponse de %1, port %2, en %3 s"_s;
        break;
    case 2:
        text = u"keine Antwort von %1, Port %2, innerhalb von %3 s"_s;
        break;
    case 3:
        text = u"nessuna risposta da %1, porta %2, entro %3 s"_s;
        break;
    case 4:
        text = u"geen antwoord van %1, poort %2, binnen %3 s"_s;
        break;
    case 5:
        text = u"inget svar fr"_s + ckao + u"n %1, port %2, inom %3 s"_s;
        break;
    case 6:
        text = u"ninguna respuesta de %1, puerto %2, en %3 s"_s;
        break;
    case 7:
        text = u"intet svar fra %1, port %2, inden for %3 s"_s;
        break;
    case 8:
        text = u"nenhuma resposta de %1, porta %2, em %3 s"_s;
        break;
    case 9:
        text = u"ikke noe svar fra %1, port %2, innen %3 s"_s;
        break;
    case 11:
        text = u"%1 (ポート %2) から %3 秒以内に応答がありません"_s;
        break;
    default:
        text = u"no answer from %1, port %2, within %3 s"_s;
        break;
    }
    // All three values go in at once, as in LanguageStringConnectingTo, and this overload takes
    // strings only, hence the conversions. With chained calls an address such as "a%3b" would go
    // wrong: its %3 would be replaced by the seconds along with the real marker. QString::number
    // also keeps the digits free of any locale's grouping.
    return text.arg(address, QString::number(port), QString::number(seconds));
}

// An interim state, not a result: the command is still pending. The "yet" carries that meaning and
// sets the text apart from LanguageStringStopCentralNotReading, where the command has been given
// up as not sent.
QString AppTexts::LanguageStringStopWaitingForCentral(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" en attente : la centrale ne prend pas encore de donn"_s + ckea + u"es"_s;
    case 2:
        return command + u" wartet: die Zentrale nimmt noch keine Daten an"_s;
    case 3:
        return command + u" in attesa: la centrale non accetta ancora dati"_s;
    case 4:
        return command + u" wacht: de centrale neemt nog geen gegevens aan"_s;
    case 5:
        return command + u" v"_s + ckae + u"ntar: centralen tar "_s + ckae + u"nnu inte emot n"_s + ckao + u"gra data"_s;
    case 6:
        return command + u" en espera: la central a"_s + ckua + u"n no acepta datos"_s;
    case 7:
        return command + u" venter: centralen modtager endnu ingen data"_s;
    case 8:
        return command + u" em espera: a central ainda n"_s + ckan + u"o aceita dados"_s;
    case 9:
        return command + u" venter: sentralen tar enn"_s + ckao + u" ikke imot data"_s;
    case 11:
        return command + u" は待機中です: セントラルがまだデータを受け取りません"_s;
    default:
        return command + u" waiting: the central takes no data yet"_s;
    }
}

// Reports that a command went out after all, with its delay if that reaches a tenth of a second.
// The delay is cut to tenths and never rounded up: 1999 ms gives 19 tenths and is shown as 1.9 s.
// A negative lateMs counts as 0, so it yields the plain "sent" without a time.
QString AppTexts::LanguageStringStopOutLate(qint64 lateMs, bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    // Held in a local because three decisions depend on it: the decimal sign, the short text and
    // the long text. With a single read they all use the same language.
    const qint64 language = App::get().gLanguage;
    // Whole tenths of a second: never later than the Stop was.
    const qint64 tenths = std::max<qint64>(0, lateMs) / 100;
    // The decimal sign follows the language of the text. Codes 1 to 9 write a comma; Japanese and
    // every code that falls back to English write a point. Code 25, for example, gets the English
    // sentence and therefore "1.2", not "1,2". A new European language added to the switches would
    // need to be added to this condition too.
    const QChar point = language >= 1 && language <= 9 ? u',' : u'.';
    // Built from integers, so no floating-point rounding can creep in. For 1250 ms, tenths is 12:
    // 12 / 10 gives "1" and 12 % 10 gives "2", so German shows "1,2". For 60000 ms the result is
    // "60,0"; minutes are not split off.
    const QString seconds = QString::number(tenths / 10) + point + QString::number(tenths % 10);
    // Under a tenth it was sent as good as in time: "0.0 s late" right after "waiting" would read
    // as a contradiction.
    if (tenths == 0) {
        // Every branch returns, the default included, so control never gets from here to the long
        // texts below. Lateness from 0 to 99 ms ends up here, and 100 ms is the first value shown,
        // as 0.1.
        switch (language) {
        case 1: return command + u" envoy"_s + ckea;
        case 2: return command + u" gesendet"_s;
        case 3: return command + u" inviato"_s;
        case 4: return command + u" verzonden"_s;
        case 5: return command + u" skickat"_s;
        case 6: return command + u" enviado"_s;
        case 7: return command + u" sendt"_s;
        case 8: return command + u" enviado"_s;
        case 9: return command + u" sendt"_s;
        case 11: return command + u" を送信しました"_s;
        default: return command + u" sent"_s;
        }
    }
    // Reached only when the delay is at least one tenth, so these templates never show a zero.
    QString text;
    switch (language) {
    case 1:
        text = command + u" envoy"_s + ckea + u" avec %1 s de retard"_s;
        break;
    case 2:
        text = command + u" gesendet, %1 s versp"_s + ckae + u"tet"_s;
        break;
    case 3:
        text = command + u" inviato con %1 s di ritardo"_s;
        break;
    case 4:
        text = command + u" verzonden, %1 s te laat"_s;
        break;
    case 5:
        text = command + u" skickat, %1 s f"_s + ckoe + u"r sent"_s;
        break;
    case 6:
        text = command + u" enviado con %1 s de retraso"_s;
        break;
    case 7:
        text = command + u" sendt, %1 s forsinket"_s;
        break;
    case 8:
        text = command + u" enviado com %1 s de atraso"_s;
        break;
    case 9:
        text = command + u" sendt, %1 s forsinket"_s;
        break;
    case 11:
        text = command + u" を %1 秒遅れで送信しました"_s;
        break;
    default:
        text = command + u" sent, %1 s late"_s;
        break;
    }
    // The seconds go in as a ready-made string and not as a number, so that the chosen decimal
    // sign is kept.
    return text.arg(seconds);
}

// Here the address itself cannot be reached, whereas LanguageStringStopPortUnreachable names a
// port at which the central does not answer. No port is mentioned, since changing it would not
// help.
QString AppTexts::LanguageStringStopHostUnreachable(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non re"_s + ckccedille + u"u : l'adresse de la centrale est injoignable"_s;
    case 2:
        return command + u" nicht angekommen: die Adresse der Zentrale ist nicht erreichbar"_s;
    case 3:
        return command + u" non arrivato: l'indirizzo della centrale non "_s + ckeg + u" raggiungibile"_s;
    case 4:
        return command + u" niet aangekomen: het adres van de centrale is niet bereikbaar"_s;
    case 5:
        return command + u" kom inte fram: centralens adress kan inte n"_s + ckao + u"s"_s;
    case 6:
        return command + u" no recibido: la direcci"_s + ckoa + u"n de la central no es accesible"_s;
    case 7:
        return command + u" ikke modtaget: centralens adresse kan ikke n"_s + ckao + u"s"_s;
    case 8:
        return command + u" n"_s + ckan + u"o recebido: o endere"_s + ckccedille + u"o da central n"_s + ckan + u"o est"_s
               + ckaa + u" acess"_s + ckia + u"vel"_s;
    case 9:
        return command + u" kom ikke fram: sentralens adresse kan ikke n"_s + ckao + u"s"_s;
    case 11:
        return command + u" は届いていません: セントラルのアドレスに到達できません"_s;
    default:
        return command + u" did not arrive: the central's address cannot be reached"_s;
    }
}

// The general message for an error that the system reports in sending, with no closer cause given.
// It says "did not arrive", and so does not claim that the command never left.
QString AppTexts::LanguageStringStopSendFault(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non re"_s + ckccedille + u"u : le syst"_s + ckeg + u"me signale une erreur d'envoi"_s;
    case 2:
        return command + u" nicht angekommen: das System meldet einen Fehler beim Senden"_s;
    case 3:
        return command + u" non arrivato: il sistema segnala un errore di invio"_s;
    case 4:
        return command + u" niet aangekomen: het systeem meldt een fout bij het verzenden"_s;
    case 5:
        return command + u" kom inte fram: systemet rapporterar ett fel vid s"_s + ckae + u"ndningen"_s;
    case 6:
        return command + u" no recibido: el sistema informa de un error al enviarlo"_s;
    case 7:
        return command + u" ikke modtaget: systemet melder en fejl ved afsendelsen"_s;
    case 8:
        return command + u" n"_s + ckan + u"o recebido: o sistema comunica um erro no envio"_s;
    case 9:
        return command + u" kom ikke fram: systemet melder en feil ved sendingen"_s;
    case 11:
        return command + u" は届いていません: システムが送信エラーを報告しています"_s;
    default:
        return command + u" did not arrive: the system reports an error in sending it"_s;
    }
}

// Here the system could not send the command at all, so the text says "not sent". That is the
// difference from LanguageStringStopSendFault, which reports an error in the sending.
QString AppTexts::LanguageStringStopNotWritten(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non envoy"_s + ckea + u" : le syst"_s + ckeg + u"me n'a pas pu l'envoyer"_s;
    case 2:
        // German needs a pronoun that agrees with the command: "es" for the neuter Go and "ihn"
        // for the masculine Stop. The brackets around the choice are required, because + binds
        // more tightly than ?: and would otherwise pull the text before it into the condition.
        return command + u" nicht gesendet: das System konnte "_s + (go ? u"es"_s : u"ihn"_s) + u" nicht senden"_s;
    case 3:
        return command + u" non inviato: il sistema non ha potuto inviarlo"_s;
    case 4:
        return command + u" niet verzonden: het systeem kon het niet verzenden"_s;
    case 5:
        return command + u" inte skickat: systemet kunde inte skicka det"_s;
    case 6:
        return command + u" no enviado: el sistema no pudo enviarlo"_s;
    case 7:
        return command + u" ikke sendt: systemet kunne ikke sende det"_s;
    case 8:
        return command + u" n"_s + ckan + u"o enviado: o sistema n"_s + ckan + u"o conseguiu envi"_s + ckaa + u"-lo"_s;
    case 9:
        return command + u" ikke sendt: systemet kunne ikke sende det"_s;
    case 11:
        return command + u" は送信されていません: システムが送信できませんでした"_s;
    default:
        return command + u" not sent: the system could not send it"_s;
    }
}

// Another interim state: the command is held up while the central's address is still being looked
// up. It differs from LanguageStringStopWaitingForCentral, where the address is no longer the
// question but the central is not taking data yet.
QString AppTexts::LanguageStringStopWaitingForAddress(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" en attente : recherche de l'adresse de la centrale"_s;
    case 2:
        return command + u" wartet: die Adresse der Zentrale wird gesucht"_s;
    case 3:
        return command + u" in attesa: ricerca dell'indirizzo della centrale"_s;
    case 4:
        return command + u" wacht: het adres van de centrale wordt opgezocht"_s;
    case 5:
        return command + u" v"_s + ckae + u"ntar: centralens adress sl"_s + ckao + u"s upp"_s;
    case 6:
        return command + u" en espera: buscando la direcci"_s + ckoa + u"n de la central"_s;
    case 7:
        return command + u" venter: centralens adresse sl"_s + ckao + u"s op"_s;
    case 8:
        return command + u" em espera: a procurar o endere"_s + ckccedille + u"o da central"_s;
    case 9:
        return command + u" venter: sentralens adresse sl"_s + ckao + u"s opp"_s;
    case 11:
        return command + u" は待機中です: セントラルのアドレスを検索しています"_s;
    default:
        return command + u" waiting: looking up the central's address"_s;
    }
}

// The result for a lookup that yields nothing: the central's name has no address, so the command
// had nowhere to go and counts as not sent. The text points at the name because that is the
// setting the user can correct.
QString AppTexts::LanguageStringStopCentralNotFound(bool go) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        return command + u" non envoy"_s + ckea + u" : le nom de la centrale ne m"_s + ckeg + u"ne "_s + ckag
               + u" aucune adresse"_s;
    case 2:
        return command + u" nicht gesendet: zum Namen der Zentrale gibt es keine Adresse"_s;
    case 3:
        return command + u" non inviato: il nome della centrale non porta a nessun indirizzo"_s;
    case 4:
        return command + u" niet verzonden: de naam van de centrale leidt naar geen adres"_s;
    case 5:
        return command + u" inte skickat: centralens namn leder inte till n"_s + ckao + u"gon adress"_s;
    case 6:
        return command + u" no enviado: el nombre de la central no lleva a ninguna direcci"_s + ckoa + u"n"_s;
    case 7:
        return command + u" ikke sendt: centralens navn f"_s + ckoo + u"rer ikke til nogen adresse"_s;
    case 8:
        return command + u" n"_s + ckan + u"o enviado: o nome da central n"_s + ckan + u"o leva a nenhum endere"_s
               + ckccedille + u"o"_s;
    case 9:
        return command + u" ikke sendt: sentralens navn f"_s + ckoo + u"rer ikke til noen adresse"_s;
    case 11:
        return command + u" は送信されていません: セントラルの名前に対応するアドレスがありません"_s;
    default:
        return command + u" not sent: the central's name leads to no address"_s;
    }
}

// Builds a bracketed remark saying that a message is about an earlier command and, if laterSent is
// set, that a later one has gone out since. With go = false, laterSent = true and laterGo = true,
// English gives "(about an earlier Stop; a later Go was sent)"; with laterSent = false it is
// "(about an earlier Stop)". laterGo then has no effect. There is no blank in front, so whoever
// appends the remark must add one.
QString AppTexts::LanguageStringAboutAnEarlier(bool go, bool laterSent, bool laterGo) const
{
    const QString command = go ? u"Go"_s : u"Stop"_s;
    // Computed even when laterSent is false; the word is simply not used then. German and Italian
    // do not use it at all, because there the article or ending changes with the command.
    const QString later = laterGo ? u"Go"_s : u"Stop"_s;
    switch (App::get().gLanguage) {
    case 1:
        // The later part is a bracketed condition whose other branch is an empty QString, which
        // adds nothing to the sum. Both branches must be strings for this to compile. The closing
        // bracket of the remark stands outside the condition, so it is added with or without the
        // later part.
        return u"(concerne un "_s + command + u" ant"_s + ckea + u"rieur"_s
               + (laterSent ? u" ; un "_s + later + u" ult"_s + ckea + u"rieur a "_s + ckea + u"t"_s + ckea + u" envoy"_s
                                  + ckea
                            : QString())
               + u")"_s;
    case 2:
        // German inflects for gender and case, so whole phrases are chosen and not just the
        // command word. The earlier command is an object ("ein früheres Go", "einen früheren
        // Stop"), while the later one is a subject ("ein späteres Go", "ein späterer Stop").
        // Putting a bare command word into one fixed phrase would be wrong for one of the two.
        return u"(betrifft "_s + (go ? u"ein fr"_s + ckue + u"heres Go"_s : u"einen fr"_s + ckue + u"heren Stop"_s)
               + (laterSent ? u"; "_s + (laterGo ? u"ein sp"_s + ckae + u"teres Go"_s : u"ein sp"_s + ckae + u"terer Stop"_s)
                                  + u" wurde gesendet"_s
                            : QString())
               + u")"_s;
    case 3:
        // Italian changes the article with the sound that follows: "un Go" but "uno Stop". The
        // adjectives after it fit both, so only the article and the command word are chosen
        // together.
        return u"(riguarda "_s + (go ? u"un Go"_s : u"uno Stop"_s) + u" precedente"_s
               + (laterSent ? u"; "_s + (laterGo ? u"un Go"_s : u"uno Stop"_s) + u" successivo "_s + ckeg
                                  + u" stato inviato"_s
                            : QString())
               + u")"_s;
    case 4:
        return u"(betreft een eerdere "_s + command + (laterSent ? u"; een latere "_s + later + u" is verzonden"_s : QString())
               + u")"_s;
    case 5:
        return u"(g"_s + ckae + u"ller ett tidigare "_s + command
               + (laterSent ? u"; ett senare "_s + later + u" har skickats"_s : QString()) + u")"_s;
    case 6:
        return u"(se refiere a un "_s + command + u" anterior"_s
               + (laterSent ? u"; un "_s + later + u" posterior fue enviado"_s : QString()) + u")"_s;
    case 7:
        return u"(g"_s + ckalige + u"lder et tidligere "_s + command
               + (laterSent ? u"; et senere "_s + later + u" er sendt"_s : QString()) + u")"_s;
    case 8:
        return u"(refere-se a um "_s + command + u" anterior"_s
               + (laterSent ? u"; um "_s + later + u" posterior foi enviado"_s : QString()) + u")"_s;
    case 9:
        return u"(gjelder et tidligere "_s + command + (laterSent ? u"; et senere "_s + later + u" er sendt"_s : QString())
               + u")"_s;
    case 11:
        return u"(以前の "_s + command + u" についてです"_s
               + (laterSent ? u"。その後の "_s + later + u" は送信されました"_s : QString()) + u")"_s;
    default:
        // The semicolon belongs to the optional part, so it disappears together with it. The other
        // languages follow the same pattern, and a new translation should too, or a remark without
        // a later command would end in a stray separator.
        return u"(about an earlier "_s + command + (laterSent ? u"; a later "_s + later + u" was sent"_s : QString())
               + u")"_s;
    }
}
