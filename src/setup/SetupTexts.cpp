/*
 * Supplies the setup window's texts in eleven languages, chosen by a numeric language code.
 * setupWindowTexts maps the code to a builder function, which fills a whole SetupWindowTexts and
 * returns it by value. The adapter rows choose their wording by themselves, while the two problem
 * messages hand a full word list through pick to PickLanguage and then put the field's text in
 * place of %1. Accented letters come from the Sonderzeichen constants, Japanese from literals. No
 * text is cached here, so a call with another code builds its texts anew.
 */
#include "setup/SetupTexts.h"

#include "app/App.h"
#include "app/LanguageWords.h"
#include "platform/Sonderzeichen.h"

using namespace Sonderzeichen;

namespace {

// Fallback builder; the ten others set the same 23 fields. A field added to SetupWindowTexts has
// to be set in all eleven, because one left out stays a null QString and reads as empty text, with
// no compile error to point at it.
SetupWindowTexts english()
{
    SetupWindowTexts t;
    t.unit = "Unit:";
    t.protocol = "Protocol:";
    t.port = "Port to connect to:";
    t.outgoing = "outgoing:";
    t.incoming = "incoming:";
    t.ip = "IP-address to connect to:";
    t.ipHint = "(you can use here the broadcast-address of your subnet: #.#.#.255)";
    t.connect = "Connect to CS2";
    t.disconnect = "Disconnect";
    // cCR divides the caption into two parts, and the blank before it belongs to the first. Its
    // place depends on each language's wording, so it has to be set anew when a caption is
    // reworded.
    t.autoStart = "automatic connection " + cCR + "on next startup";
    t.baud = "Baud:";
    t.dataBits = "Data bits:";
    t.parity = "Parity:";
    t.stopBits = "Stop bits:";
    t.ctsCaption = "CTS flow control";
    // The advice in this text is wording only; the rules in SetupRules.cpp look at neither CTS nor
    // DTR.
    t.ctsTag = "enable / disable CTS flow control - must be 'off' for Selectrix.";
    t.breakCaption = "Initialisation using" + cCR + "'break'";
    // 'SetBreak' and 'ClearBreak' stay untranslated in all eleven languages; only the words around
    // them change.
    t.breakTag = "sending 'SetBreak' and 'ClearBreak' to the interface";
    t.leaveDtrCaption = "don't negate DTR" + cCR + "on close";
    t.leaveDtrTag = "leave DTR 'on', even on closing the interface";
    t.dtrCaption = "DTR flow control";
    t.dtrTag = "enable / disable DTR flow control - should be 'off' for any device.";
    t.pingType = "Ping type";
    return t;
}

// Chosen by code 2. Letters outside ASCII are joined in as constants, which keeps the narrow
// literals plain ASCII and so independent of the source file's encoding: "Parit" + ckae + "t:"
// reads "Parität:".
SetupWindowTexts german()
{
    SetupWindowTexts t;
    t.unit = "Zentrale:";
    t.protocol = "Protokoll:";
    t.port = "zu verbinden mit Port:";
    t.outgoing = "zum Senden:";
    t.incoming = "zum Empfangen:";
    t.ip = "zu verbinden mit IP-Adresse:";
    t.ipHint = "(es kann auch die Broadcast-Adresse des Subnetzes eingetragen werden: #.#.#.255)";
    t.connect = "Verbinden mit CS2";
    t.disconnect = "Trennen";
    // The second part reads "nächsten Programmstart". Its "n" needs a literal of its own because
    // ckae has to come between it and the rest of the word.
    t.autoStart = "automatische Wiederverbindung beim " + cCR + "n" + ckae + "chsten Programmstart";
    t.baud = "Baud:";
    t.dataBits = "Daten-Bits:";
    t.parity = "Parit" + ckae + "t:";
    t.stopBits = "Stopp-Bits:";
    t.ctsCaption = "CTS Kontrolle";
    t.ctsTag = "CTS Portsteuerung an/aus - muss 'aus' f" + ckue + "r Selectrix.";
    t.breakCaption = "Initialisierung mittels" + cCR + "'Break'";
    t.breakTag = "sendet 'SetBreak' und 'ClearBreak' an die Schnittstelle";
    t.leaveDtrCaption = "DTR bleibt immer" + cCR + "eingeschaltet";
    t.leaveDtrTag = "an der Schnittstelle bleibt DTR immer 'an' (auch bei Unterbrechung)";
    t.dtrCaption = "DTR Kontrolle";
    t.dtrTag = "DTR Portsteuerung an/aus - sollte 'aus' sein f" + ckue + "r alle Zentralentypen.";
    t.pingType = "Ping-Typ";
    return t;
}

// Chosen by code 1. Several accents meet here: ckea is the é of "Unité", ckec the ê of "arrêt",
// ckoc the ô of "contrôle" and ckag the à before "la fermeture". A mix-up still compiles and shows
// only in the finished text.
SetupWindowTexts french()
{
    SetupWindowTexts t;
    t.unit = "Unit" + ckea + ":";
    t.protocol = "Protocole:";
    t.port = "Port de connexion:";
    t.outgoing = "sortant:";
    t.incoming = "entrant:";
    t.ip = "Adresse IP de connexion:";
    // The word "réseau" runs across the line break: "r", ckea, then "seau". Two bare literals
    // cannot be added with +, so a constant has to stay between them when the text is split
    // differently.
    t.ipHint = "(vous pouvez utiliser ici l'adresse de diffusion de votre sous-r" + ckea
               + "seau: #.#.#.255)";
    t.connect = "Relier avec CS2";
    t.disconnect = "D" + ckea + "connecter";
    t.autoStart = "machinal relation one " + cCR + "suvant commencer";
    t.baud = "Taux d. baud:";
    t.dataBits = "Bits de donn" + ckea + "es:";
    t.parity = "Parit" + ckea + ":";
    t.stopBits = "Bits d'arr" + ckec + "t:";
    t.ctsCaption = "Contr" + ckoc + "le CTS";
    t.ctsTag = "activer / d" + ckea + "sactiver le contr" + ckoc + "le CTS - doit " + ckec
               + "tre 'off' pour Selectrix.";
    t.breakCaption = "Initialisation par" + cCR + "'break'";
    t.breakTag = "envoie 'SetBreak' et 'ClearBreak' " + ckag + " l'interface";
    t.leaveDtrCaption = "laissez DTR toujours" + cCR + "en circuit";
    t.leaveDtrTag = "laisser DTR 'on', m" + ckec + "me " + ckag + " la fermeture de l'interface";
    t.dtrCaption = "Contr" + ckoc + "le DTR";
    t.dtrTag = "activer / d" + ckea + "sactiver le contr" + ckoc + "le DTR - devrait " + ckec
               + "tre 'off' pour tous les appareils.";
    t.pingType = "Type de ping";
    return t;
}

// Chosen by code 3. The accents here are grave ones: ckag gives the à of "Unità" and "Parità",
// ckog the ò of "può".
SetupWindowTexts italian()
{
    SetupWindowTexts t;
    t.unit = "Unit" + ckag + ":";
    t.protocol = "Protocollo:";
    t.port = "Porta di connessione:";
    t.outgoing = "in uscita:";
    t.incoming = "in entrata:";
    t.ip = "Indirizzo IP di connessione:";
    t.ipHint = "(qui si pu" + ckog + " usare l'indirizzo broadcast della sottorete: #.#.#.255)";
    t.connect = "Colleghi al CS2";
    t.disconnect = "Scollegare";
    t.autoStart = "automatico connessione acceso " + cCR + "prossimo inizio";
    t.baud = "Velocit" + ckag + " baud";
    t.dataBits = "Bit di dati:";
    t.parity = "Parit" + ckag + ":";
    t.stopBits = "Bit di stop:";
    t.ctsCaption = "Controllo CTS";
    t.ctsTag = "attivare / disattivare il controllo CTS - deve essere 'off' per Selectrix.";
    t.breakCaption = "Inizializzazione con" + cCR + "'break'";
    t.breakTag = "invia 'SetBreak' e 'ClearBreak' all'interfaccia";
    t.leaveDtrCaption = "lasciare sempre il" + cCR + "circuito DTR";
    t.leaveDtrTag = "lasciare DTR 'on', anche alla chiusura dell'interfaccia";
    t.dtrCaption = "Controllo DTR";
    t.dtrTag = "attivare / disattivare il controllo DTR - dovrebbe essere 'off' per ogni apparecchio.";
    t.pingType = "Tipo di ping";
    return t;
}

// Chosen by code 4. These texts need no accented letter, so cCR is the only constant used.
SetupWindowTexts dutch()
{
    SetupWindowTexts t;
    t.unit = "Apparaat:";
    t.protocol = "Protocol:";
    t.port = "Verbinden met poort:";
    t.outgoing = "uitgaand:";
    t.incoming = "inkomend:";
    t.ip = "Verbinden met IP-adres:";
    t.ipHint = "(hier kan ook het broadcast-adres van het subnet staan: #.#.#.255)";
    t.connect = "Verbind met CS2";
    t.disconnect = "Verbreken";
    t.autoStart = "zelfwerkend verbinding voort " + cCR + "volgende programma barkas";
    t.baud = "Baud:";
    t.dataBits = "Databits:";
    t.parity = "Pariteit:";
    t.stopBits = "Stopbits:";
    t.ctsCaption = "CTS-besturing";
    t.ctsTag = "CTS-besturing aan / uit - moet 'uit' zijn voor Selectrix.";
    t.breakCaption = "Initialisatie met" + cCR + "'break'";
    t.breakTag = "stuurt 'SetBreak' en 'ClearBreak' naar de interface";
    // This caption has a single part without cCR, as it does in Swedish, Danish and Norwegian.
    // Code that lays out the captions cannot count on two parts in each language.
    t.leaveDtrCaption = "DTR is altijd op";
    t.leaveDtrTag = "DTR blijft 'aan', ook bij het sluiten van de interface";
    t.dtrCaption = "DTR-besturing";
    t.dtrTag = "DTR-besturing aan / uit - hoort voor elk apparaat 'uit' te zijn.";
    t.pingType = "Ping-type";
    return t;
}

// Chosen by code 5. ckao is å, ckae is ä and ckoe is ö, so "F" + ckoe + "rbinda" reads "Förbinda".
SetupWindowTexts swedish()
{
    SetupWindowTexts t;
    t.unit = "Enhet:";
    t.protocol = "Protokoll:";
    t.port = "Anslut till port:";
    t.outgoing = "utg" + ckao + "ende:";
    t.incoming = "inkommande:";
    t.ip = "Anslut till IP-adress:";
    t.ipHint = "(h" + ckae + "r kan ocks" + ckao + " subn" + ckae + "tets broadcast-adress anges: #.#.#.255)";
    t.connect = "F" + ckoe + "rbinda till CS2";
    t.disconnect = "Koppla fr" + ckao + "n";
    t.autoStart = "automatisk f" + ckoe + "rbindelsen " + cCR + "p" + ckao + " n" + ckae + "sta uppst"
                  + ckao + "tt";
    t.baud = "Baud:";
    t.dataBits = "Databitar:";
    t.parity = "Paritet:";
    t.stopBits = "Stoppbitar:";
    t.ctsCaption = "CTS-styrning";
    t.ctsTag = "CTS-styrning p" + ckao + " / av - m" + ckao + "ste vara 'av' f" + ckoe + "r Selectrix.";
    t.breakCaption = "Initiering med" + cCR + "'break'";
    t.breakTag = "skickar 'SetBreak' och 'ClearBreak' till gr" + ckae + "nssnittet";
    t.leaveDtrCaption = "DTR " + ckae + "r alltid p" + ckao;
    // The single quotes around "på" belong to the text. The opening one ends the literal before
    // the p's constant, the closing one starts the literal after it, so both literals have to be
    // changed together.
    t.leaveDtrTag = "DTR f" + ckoe + "rblir 'p" + ckao + "', " + ckae + "ven n" + ckae
                    + "r gr" + ckae + "nssnittet st" + ckae + "ngs";
    t.dtrCaption = "DTR-styrning";
    t.dtrTag = "DTR-styrning p" + ckao + " / av - b" + ckoe + "r vara 'av' f" + ckoe + "r alla enheter.";
    t.pingType = "Ping-typ";
    return t;
}

// Chosen by code 6. Each acute vowel has its own constant: ckoa in "conexión", ckia in "aquí",
// ckaa in "está", ckea in "también". ckoa is easily confused with ckao, which gives the å of the
// Scandinavian texts.
SetupWindowTexts spanish()
{
    SetupWindowTexts t;
    t.unit = "Unidad:";
    t.protocol = "Protocolo:";
    t.port = "Puerto de conexi" + ckoa + "n:";
    t.outgoing = "saliente:";
    t.incoming = "entrante:";
    t.ip = "Direcci" + ckoa + "n IP de conexi" + ckoa + "n:";
    t.ipHint = "(aqu" + ckia + " puede usar la direcci" + ckoa + "n de difusi" + ckoa
               + "n de su subred: #.#.#.255)";
    t.connect = "Conecte con CS2";
    t.disconnect = "Desconectar";
    t.autoStart = "autom" + ckaa + "tico conexi" + ckoa + "n en " + cCR + "siguiente programa lancha";
    t.baud = "Baudios:";
    t.dataBits = "Bits de datos:";
    t.parity = "Paridad:";
    t.stopBits = "Bits de parada:";
    t.ctsCaption = "Control CTS";
    t.ctsTag = "activar / desactivar el control CTS - debe estar 'off' para Selectrix.";
    t.breakCaption = "Inicializaci" + ckoa + "n con" + cCR + "'break'";
    t.breakTag = "env" + ckia + "a 'SetBreak' y 'ClearBreak' a la interfaz";
    t.leaveDtrCaption = "DTR est" + ckaa + " siempre" + cCR + "en ('on')";
    t.leaveDtrTag = "DTR queda 'on', tambi" + ckea + "n al cerrar la interfaz";
    t.dtrCaption = "Control DTR";
    t.dtrTag = "activar / desactivar el control DTR - deber" + ckia
               + "a estar 'off' para todos los aparatos.";
    t.pingType = "Tipo de ping";
    return t;
}

// Chosen by code 7. Danish takes æ from ckalige and ø from ckoo, where Swedish has ckae and ckoe.
// A line carried over from the Swedish builder needs both constants changed: "b" + ckoo + "r v" +
// ckalige + "re" reads "bør være".
SetupWindowTexts danish()
{
    SetupWindowTexts t;
    t.unit = "Apparatet:";
    t.protocol = "Protokol:";
    t.port = "Forbind til port:";
    t.outgoing = "udg" + ckao + "ende:";
    t.incoming = "indg" + ckao + "ende:";
    t.ip = "Forbind til IP-adresse:";
    t.ipHint = "(her kan ogs" + ckao + " undernettets broadcast-adresse bruges: #.#.#.255)";
    t.connect = "Sammenknytte hos CS2";
    t.disconnect = "Afbryd";
    t.autoStart = "automatisk sammenknytte p" + ckao + " " + cCR + "n" + ckalige + "ste begynder";
    t.baud = "Baud:";
    t.dataBits = "Databit:";
    t.parity = "Paritet:";
    t.stopBits = "Stopbit:";
    t.ctsCaption = "CTS-styring";
    t.ctsTag = "CTS-styring til / fra - skal v" + ckalige + "re 'fra' for Selectrix.";
    t.breakCaption = "Initialisering med" + cCR + "'break'";
    t.breakTag = "sender 'SetBreak' og 'ClearBreak' til gr" + ckalige + "nsefladen";
    t.leaveDtrCaption = "DTR er altid p" + ckao;
    t.leaveDtrTag = "DTR forbliver 'til', ogs" + ckao + " n" + ckao + "r gr" + ckalige
                    + "nsefladen lukkes";
    t.dtrCaption = "DTR-styring";
    t.dtrTag = "DTR-styring til / fra - b" + ckoo + "r v" + ckalige + "re 'fra' for alle apparater.";
    t.pingType = "Ping-type";
    return t;
}

// Chosen by code 8. Two constants can follow each other directly: "liga" + ckccedille + ckan + "o"
// reads "ligação".
SetupWindowTexts portuguese()
{
    SetupWindowTexts t;
    t.unit = "Unidade:";
    t.protocol = "Protocolo:";
    t.port = "Porta de liga" + ckccedille + ckan + "o:";
    t.outgoing = "de sa" + ckia + "da:";
    t.incoming = "de entrada:";
    t.ip = "Endere" + ckccedille + "o IP de liga" + ckccedille + ckan + "o:";
    t.ipHint = "(pode usar aqui o endere" + ckccedille + "o de difus" + ckan + "o da sua sub-rede: #.#.#.255)";
    t.connect = "Ligar com CS2";
    t.disconnect = "Desligar";
    t.autoStart = "conex" + ckan + "o autom" + ckaa + "tica " + cCR + "na partida seguinte";
    t.baud = "Baud:";
    t.dataBits = "Bits de dados:";
    t.parity = "Paridade:";
    t.stopBits = "Bits de paragem:";
    t.ctsCaption = "Controlo CTS";
    t.ctsTag = "ligar / desligar o controlo CTS - tem de estar 'off' para Selectrix.";
    t.breakCaption = "Inicializa" + ckccedille + ckan + "o com" + cCR + "'break'";
    // Here ckag is a word by itself, "à", so the blanks on both sides have to stay in the
    // neighbouring literals.
    t.breakTag = "envia 'SetBreak' e 'ClearBreak' " + ckag + " interface";
    t.leaveDtrCaption = "DTR est" + ckaa + " sempre" + cCR + "em ('on')";
    t.leaveDtrTag = "DTR fica 'on', mesmo ao fechar a interface";
    t.dtrCaption = "Controlo DTR";
    t.dtrTag = "ligar / desligar o controlo DTR - deve estar 'off' para todos os aparelhos.";
    t.pingType = "Tipo de ping";
    return t;
}

// Chosen by code 9. It shares the constants for å, æ and ø with Danish but not the words: "off" is
// 'av' here and 'fra' there.
SetupWindowTexts norwegian()
{
    SetupWindowTexts t;
    t.unit = "Apparat:";
    t.protocol = "Protokoll:";
    t.port = "Koble til port:";
    t.outgoing = "utg" + ckao + "ende:";
    t.incoming = "inng" + ckao + "ende:";
    t.ip = "Koble til IP-adresse:";
    t.ipHint = "(her kan ogs" + ckao + " subnettets broadcast-adresse brukes: #.#.#.255)";
    t.connect = "Forbinde med CS2";
    t.disconnect = "Koble fra";
    t.autoStart = "automatisk forbindelse opp p" + ckao + " " + cCR + "neste oppstart";
    t.baud = "Baud:";
    t.dataBits = "Databiter:";
    t.parity = "Paritet:";
    t.stopBits = "Stoppbiter:";
    t.ctsCaption = "CTS-styring";
    t.ctsTag = "CTS-styring p" + ckao + " / av - m" + ckao + " v" + ckalige + "re 'av' for Selectrix.";
    t.breakCaption = "Initialisering med" + cCR + "'break'";
    t.breakTag = "sender 'SetBreak' og 'ClearBreak' til grensesnittet";
    t.leaveDtrCaption = "DTR er alltid p" + ckao;
    t.leaveDtrTag = "DTR forblir 'p" + ckao + "', ogs" + ckao + " n" + ckao + "r grensesnittet lukkes";
    t.dtrCaption = "DTR-styring";
    t.dtrTag = "DTR-styring p" + ckao + " / av - b" + ckoo + "r v" + ckalige + "re 'av' for alle apparater.";
    t.pingType = "Ping-type";
    return t;
}

// Chosen by code 11, not 10. The characters stand directly in the literals, and QStringLiteral
// turns them into UTF-16 at compile time, so the file has to be saved in the encoding the compiler
// expects.
SetupWindowTexts japanese()
{
    SetupWindowTexts t;
    t.unit = QStringLiteral("装置:");
    t.protocol = QStringLiteral("プロトコル:");
    t.port = QStringLiteral("接続先ポート:");
    t.outgoing = QStringLiteral("送信:");
    t.incoming = QStringLiteral("受信:");
    t.ip = QStringLiteral("接続先IPアドレス:");
    t.ipHint = QStringLiteral("(サブネットのブロードキャストアドレスも使えます: #.#.#.255)");
    t.connect = QStringLiteral("接続しなさい CS2");
    t.disconnect = QStringLiteral("切断");
    t.autoStart = QStringLiteral("自動的 連絡 於いて 明くる 予定案 内火艇");
    t.baud = QStringLiteral("ボーレート ");
    t.dataBits = QStringLiteral("データビット:");
    t.parity = QStringLiteral("パリティ:");
    t.stopBits = QStringLiteral("ストップビット:");
    t.ctsCaption = QStringLiteral("CTS フロー制御");
    t.ctsTag = QStringLiteral("CTS フロー制御のオン/オフ - Selectrix では 'オフ' にしてください。");
    // This caption and autoStart have no cCR in Japanese; leaveDtrCaption is the one text of this
    // builder that does.
    t.breakCaption = QStringLiteral("'break' で初期化");
    t.breakTag = QStringLiteral("インターフェイスに 'SetBreak' と 'ClearBreak' を送ります");
    // QStringLiteral takes only a literal, so cCR cannot go inside it and the caption is joined
    // from three pieces at run time.
    t.leaveDtrCaption = QStringLiteral("閉鎖に DTR ") + cCR + QStringLiteral("を否定しません");
    t.leaveDtrTag = QStringLiteral("インターフェイスを閉じても DTR を 'オン' のままにします");
    t.dtrCaption = QStringLiteral("DTR フロー制御");
    t.dtrTag = QStringLiteral("DTR フロー制御のオン/オフ - どの装置でも 'オフ' にしてください。");
    t.pingType = QStringLiteral("Pingの種類");
    return t;
}

} // namespace

// The codes have a gap: 9 is Norwegian, 10 has no case and 11 is Japanese. A further language
// needs a builder and a case here, a case in adapterRescanText and an entry in both word lists
// given to pick.
SetupWindowTexts setupWindowTexts(qint64 language)
{
    switch (language) {
    case 1: return french();
    case 2: return german();
    case 3: return italian();
    case 4: return dutch();
    case 5: return swedish();
    case 6: return spanish();
    case 7: return danish();
    case 8: return portuguese();
    case 9: return norwegian();
    case 11: return japanese();
    default: return english();
    }
}

// Repeats the language codes of setupWindowTexts in a switch of its own, since this row is no
// field of SetupWindowTexts. The two switches have to stay in step, or the window would mix
// languages. Code 2 gives "erneute Schnittstellensuche", code 10 falls through to "rescan for
// ports".
QString adapterRescanText(qint64 language)
{
    switch (language) {
    case 1: return QStringLiteral("recherche d'interface encore un fois");
    case 2: return QStringLiteral("erneute Schnittstellensuche");
    case 3: return QStringLiteral("interfaccia di ricerca ancora in tempo");
    case 4: return QStringLiteral("nieuwe zoekopdracht interfaces");
    case 5: return "re s" + ckoe + "ka efter en interface";
    // Joined at run time because of ckoe, so this return and the Danish one cannot be a
    // QStringLiteral like the rest.
    case 6: return QStringLiteral("re buscando una interfaz");
    case 7: return "re p" + ckao + " udkig efter en interface";
    case 8: return QStringLiteral("re procurando uma interface");
    case 9: return QStringLiteral("re leter etter en interface");
    case 11: return QStringLiteral("使用可能なインターフェイスのために再度スキャン");
    default: return QStringLiteral("rescan for ports");
    }
}

// Only German and Dutch have their own wording here. With any other code the text comes from App,
// whose function is not handed `language`, so the parameter decides nothing beyond these two
// cases.
QString adapterNoneText(qint64 language)
{
    if (language == 2)
        return "keine Schnittstelle gew" + ckae + "hlt";
    if (language == 4)
        return QStringLiteral("geen interface geselecteerd");
    return App::get().LanguageStringNoPortSelected();
}

namespace {

// Lets the message functions pass a braced list, from which a temporary LanguageWords is built and
// bound to w. It lives until the end of the caller's full expression, and the QString returned by
// value outlives it.
QString pick(qint64 language, const LanguageWords &w)
{
    return PickLanguage(language, w);
}

} // namespace

// inputProblem asks for this text when isValidAddress refuses the address. "host_1", for example,
// fails as a label because of its underscore, and the English message then begins: The address
// "host_1" is neither an IPv4 address.
QString addressProblemText(qint64 language, const QString &address)
{
    // The entries are told apart by position alone: English, French, German, Italian, Dutch,
    // Swedish, Spanish, Danish, Portuguese, Norwegian, Japanese. Swapping two would show the wrong
    // language without a compile error. arg runs after the choice, so only the chosen text is
    // filled in.
    return pick(language,
                {"The address \"%1\" is neither an IPv4 address (such as 192.168.1.20) nor a host name.",
                 "L'adresse \"%1\" n'est ni une adresse IPv4 (par exemple 192.168.1.20) ni un nom d'h" + ckoc
                     + "te.",
                 "Die Adresse \"%1\" ist weder eine IPv4-Adresse (etwa 192.168.1.20) noch ein Rechnername.",
                 "L'indirizzo \"%1\" non " + ckeg + " n" + ckea + " un indirizzo IPv4 (ad esempio 192.168.1.20) n"
                     + ckea + " un nome host.",
                 "Het adres \"%1\" is geen IPv4-adres (zoals 192.168.1.20) en ook geen hostnaam.",
                 "Adressen \"%1\" " + ckae + "r varken en IPv4-adress (till exempel 192.168.1.20) eller ett v"
                     + ckae + "rdnamn.",
                 "La direcci" + ckoa + "n \"%1\" no es ni una direcci" + ckoa
                     + "n IPv4 (por ejemplo 192.168.1.20) ni un nombre de host.",
                 "Adressen \"%1\" er hverken en IPv4-adresse (f.eks. 192.168.1.20) eller et v" + ckalige
                     + "rtsnavn.",
                 "O endere" + ckccedille + "o \"%1\" n" + ckan + "o " + ckea + " um endere" + ckccedille
                     + "o IPv4 (por exemplo 192.168.1.20) nem um nome de anfitri" + ckan + "o.",
                 "Adressen \"%1\" er verken en IPv4-adresse (for eksempel 192.168.1.20) eller et vertsnavn.",
                 QStringLiteral("アドレス「%1」はIPv4アドレス（例: 192.168.1.20）でもホスト名でもありません。")})
        .arg(address);
}

// Serves the outgoing and the incoming port alike. inputProblem passes the field's text untrimmed,
// so the message quotes exactly what was entered: "70000" is made of digits but lies above 65535,
// and an empty field appears as a pair of empty quotes.
QString portProblemText(qint64 language, const QString &port)
{
    // The order of languages is that of addressProblemText. Each entry needs its %1, because arg
    // leaves a text without a placeholder as it is and the port would be missing. The limits 1 and
    // 65535 repeat those in portFromText, so a change there has to be made in all eleven entries
    // too.
    return pick(language,
                {"The port \"%1\" is not a number from 1 to 65535.",
                 "Le port \"%1\" n'est pas un nombre de 1 " + ckag + " 65535.",
                 "Der Port \"%1\" ist keine Zahl von 1 bis 65535.",
                 "La porta \"%1\" non " + ckeg + " un numero da 1 a 65535.",
                 "De poort \"%1\" is geen getal van 1 tot en met 65535.",
                 "Porten \"%1\" " + ckae + "r inget tal fr" + ckao + "n 1 till 65535.",
                 "El puerto \"%1\" no es un n" + ckua + "mero de 1 a 65535.",
                 "Porten \"%1\" er ikke et tal fra 1 til 65535.",
                 "A porta \"%1\" n" + ckan + "o " + ckea + " um n" + ckua + "mero de 1 a 65535.",
                 "Porten \"%1\" er ikke et tall fra 1 til 65535.",
                 QStringLiteral("ポート「%1」は1から65535までの数値ではありません。")})
        .arg(port);
}
