// Shared texts for preferences, help and direct sending.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

namespace {
// The zlib project's web site, named at the end of every missing-library hint.
const QString zlibSite = QStringLiteral("https://zlib.net/");
} // namespace

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// The language is read again on each call, so a window that already shows the word keeps the old
// one until it asks again. The default covers code 0 and every code without a case, 10 for
// example. A new language therefore needs its own case in each switch of this file; where one is
// forgotten, the text quietly appears in English.
QString AppTexts::LanguageStringNone() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"rien"_s;
    case 2:
        return u"keine"_s;
    case 3:
        return u"niente"_s;
    case 4:
        return u"niets"_s;
    // These three languages share one word, as do 6 and 8 below. If one of them needs another
    // wording, take its label out of the group first, or the others change with it.
    case 5: case 7: case 9:
        return u"ingen"_s;
    case 6: case 8:
        return u"nada"_s;
    case 11:
        return u"なし"_s;
    // Codes 25 and 26 have words of their own here and in LanguageStringIgnoreSensorEvents; the
    // other switches in this file give them the English text.
    case 25:
        return u"nic"_s;
    case 26:
        return u"egyik sem"_s;
    default:
        return u"none"_s;
    }
}

// The text is built from pieces: plain letters as u""_s literals, accented ones as named entries
// from Sonderzeichen. The _s suffix makes each piece a QString, which is what lets + join them;
// two bare u"" literals cannot be added.
QString AppTexts::LanguageStringUpload() const
{
    switch (App::get().gLanguage) {
    case 1:
        // ckea supplies the accented e, so the pieces join to "Télécharger". A word is cut
        // wherever such a letter occurs, so searching the source for the whole word does not find
        // it.
        return u"T"_s + ckea + u"l"_s + ckea + u"charger"_s;
    case 2:
        return u"Hochladen"_s;
    case 3:
        return u"Caricare"_s;
    case 4:
        return u"Uploaden"_s;
    case 5:
        return u"Ladda upp"_s;
    case 6:
        return u"Subir"_s;
    case 7:
        return u"Uploade"_s;
    case 8:
        return u"Fazer upload"_s;
    case 9:
        return u"Laste opp"_s;
    case 11:
        return u"アップロード"_s;
    default:
        return u"Upload"_s;
    }
}

// Only the bare word is returned, without dots or a colon; a caller that wants such marks has to
// add them itself.
QString AppTexts::LanguageStringSending() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Envoi"_s;
    case 2:
        return u"Senden"_s;
    case 3:
        return u"Inviare"_s;
    case 4:
        return u"Verzenden"_s;
    case 5:
        // The entry stands inside the word, so neither neighbouring piece has a space: "S", ckae
        // and "ndning" give "Sändning".
        return u"S"_s + ckae + u"ndning"_s;
    case 6:
        return u"Env"_s + ckia + u"o"_s;
    case 7: case 9:
        return u"Sende"_s;
    case 8:
        return u"Envio"_s;
    case 11:
        return u"送信"_s;
    default:
        return u"Sending"_s;
    }
}

// The message names two possible causes: a firewall that does not allow UDP, and other programs
// using the CS2 at the same time that block it. A change of meaning has to be made in all ten
// cases and in the default. The text is one paragraph without line breaks, so whatever shows it
// must wrap it.
QString AppTexts::LanguageStringCheckFirewallLongText() const
{
    switch (App::get().gLanguage) {
    case 1:
        // Spaces between words belong to the literals, not to the entries: "dent " ends with one
        // because ckea starts the next word, and " la CS2" begins with one because ckag is a word
        // by itself. Without them the words would run together.
        return u"En cas de probl"_s + ckeg + u"mes lors de l'envoi de donn"_s + ckea + u"es, veuillez v"_s + ckea + u"rifier les param"_s + ckeg + u"tres du pare-feu de votre syst"_s + ckeg + u"me d'exploitation. Le pare-feu doit autoriser le trafic UDP ! Il se peut aussi que des programmes concurrents qui acc"_s + ckeg + u"dent "_s + ckea + u"galement "_s + ckag + u" la CS2 bloquent le trafic UDP."_s;
    case 2:
        return u"Bei Problemen mit dem Senden von Daten pr"_s + ckue + u"fen Sie bitte die Einstellungen der Firewall Ihres Betriebssystems. Diese muss UDP-Verkehr erlauben! Ferner kann es sein, dass gleichzeitig laufende Programme, die auch auf die CS2 zugreifen, den UDP-Zugriff blockieren."_s;
    case 3:
        return u"In caso di problemi con l'invio dei dati, controllare le impostazioni del firewall del sistema operativo. Il firewall deve consentire il traffico UDP! Inoltre, "_s + ckeg + u" possibile che programmi concorrenti che accedono anch'essi alla CS2 blocchino il traffico UDP."_s;
    case 4:
        return u"Controleer bij problemen met het verzenden van gegevens de firewall-instellingen van uw besturingssysteem. De firewall moet UDP-verkeer toestaan! Verder kan het zijn dat andere programma's die ook toegang hebben tot de CS2 het UDP-verkeer blokkeren."_s;
    case 5:
        return u"Vid problem med att skicka data, kontrollera brandv"_s + ckae + u"ggsinst"_s + ckae + u"llningarna i ditt operativsystem. Brandv"_s + ckae + u"ggen m"_s + ckao + u"ste till"_s + ckao + u"ta UDP-trafik! Det kan ocks"_s + ckao + u" vara s"_s + ckao + u" att andra program som samtidigt anv"_s + ckae + u"nder CS2 blockerar UDP-trafiken."_s;
    case 6:
        return u"Si tiene problemas al enviar datos, compruebe la configuraci"_s + ckoa + u"n del cortafuegos de su sistema operativo. El cortafuegos debe permitir el tr"_s + ckaa + u"fico UDP. Adem"_s + ckaa + u"s, es posible que otros programas que acceden a la vez a la CS2 bloqueen el tr"_s + ckaa + u"fico UDP."_s;
    case 7:
        return u"Ved problemer med at sende data skal du kontrollere firewall-indstillingerne i dit operativsystem. Firewallen skal tillade UDP-trafik! Desuden kan det v"_s + ckalige + u"re, at andre programmer, der samtidig tilg"_s + ckao + u"r CS2, blokerer UDP-trafikken."_s;
    case 8:
        return u"Em caso de problemas com o envio de dados, verifique as configura"_s + ckccedille + ckon + u"es da firewall do seu sistema operativo. A firewall tem de permitir o tr"_s + ckaa + u"fego UDP! Al"_s + ckea + u"m disso, "_s + ckea + u" poss"_s + ckia + u"vel que programas concorrentes que tamb"_s + ckea + u"m acedem "_s + ckag + u" CS2 estejam a bloquear o tr"_s + ckaa + u"fego UDP."_s;
    // Two entries may follow each other, as in "configurações", because + works from left to
    // right: the QString at the front takes up the first entry, and the result takes up the
    // second.
    case 9:
        return u"Ved problemer med sending av data m"_s + ckao + u" du kontrollere brannmurinnstillingene i operativsystemet ditt. Brannmuren m"_s + ckao + u" tillate UDP-trafikk! Videre kan det v"_s + ckalige + u"re at andre programmer som ogs"_s + ckao + u" bruker CS2, blokkerer UDP-trafikken."_s;
    case 11:
        // These characters stand directly in the literal instead of coming from entries, so the
        // file has to be saved and compiled as UTF-8.
        return u"データの送信に問題がある場合は、オペレーティングシステムのファイアウォール設定を確認してください。ファイアウォールはUDPトラフィックを許可する必要があります。また、CS2に同時にアクセスする他のプログラムがUDPトラフィックをブロックしている可能性があります。"_s;
    default:
        return u"In case of troubles with sending data please check the firewall settings of your operating system. The firewall must allow UDP traffic! Further, it may be that concurrent programs that also access the CS2 are blocking the UDP traffic."_s;
    }
}

// The text names the setting only and gives no unit; a unit shown beside it must come from the
// caller.
QString AppTexts::LanguageStringPollRate() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Fr"_s + ckea + u"quence d'interrogation"_s;
    case 2:
        return u"Abfragerate"_s;
    case 3:
        return u"Frequenza di interrogazione"_s;
    case 4:
        return u"Opvraagfrequentie"_s;
    case 5:
        return u"Avfr"_s + ckao + u"gningsfrekvens"_s;
    case 6:
        return u"Frecuencia de consulta"_s;
    case 7:
        return u"Foresp"_s + ckoo + u"rgselsfrekvens"_s;
    case 8:
        return u"Frequ"_s + ckec + u"ncia de consulta"_s;
    case 9:
        return u"Avlesningsfrekvens"_s;
    case 11:
        return u"ポーリング間隔"_s;
    default:
        return u"Polling rate"_s;
    }
}

// Every wording ends in a colon and a space before zlibSite is appended, so the address stands
// apart as the last word of the message. Keep that ending when changing a translation. Because the
// address comes from the one constant, changing it there changes all eleven texts. zlibSite is an
// object at namespace scope, so do not ask for this text from a static initialiser in another
// file, which may run before the constant is set up.
QString AppTexts::LanguageStringRequiresZLIB() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Le t"_s + ckea + u"l"_s + ckea + u"chargement de donn"_s + ckea + u"es vers la CS2 n"_s + ckea + u"cessite la biblioth"_s + ckeg + u"que ZLIB install"_s + ckea + u"e: "_s + zlibSite;
    case 2:
        return u"Das Hochladen von Daten in die CS2 erfordert die Installation der ZLIB-Bibliothek: "_s + zlibSite;
    case 3:
        return u"Per caricare dati nella CS2 "_s + ckeg + u" necessaria la libreria ZLIB installata: "_s + zlibSite;
    case 4:
        return u"Voor het uploaden van gegevens naar de CS2 moet de ZLIB-bibliotheek aanwezig zijn: "_s + zlibSite;
    case 5:
        return u"Uppladdning av data till CS2 kr"_s + ckae + u"ver att ZLIB-biblioteket "_s + ckae + u"r installerat: "_s + zlibSite;
    case 6:
        return u"Para subir datos a la CS2 se requiere la biblioteca ZLIB instalada: "_s + zlibSite;
    case 7:
        return u"Upload af data til CS2 kr"_s + ckalige + u"ver, at ZLIB-biblioteket er installeret: "_s + zlibSite;
    case 8:
        return u"O envio de dados para a CS2 requer a biblioteca ZLIB instalada: "_s + zlibSite;
    case 9:
        return u"Opplasting av data til CS2 krever at ZLIB-biblioteket er installert: "_s + zlibSite;
    case 11:
        return u"CS2へのデータのアップロードには、ZLIBライブラリのインストールが必要です: "_s + zlibSite;
    default:
        return u"Requires installed ZLIB-library for uploading data to the CS2: "_s + zlibSite;
    }
}

// The result is a label alone: it holds neither the path nor a colon, so the caller has to add
// both if it wants them. Whether the library is there is not looked up here either.
QString AppTexts::LanguageStringPathToZlibLibrary() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Acc"_s + ckeg + u"s pr"_s + ckea + u"vue "_s + ckag + u" la biblioth"_s + ckeg + u"que zlib"_s;
    case 2:
        return u"Erwarteter Pfad zur zlib-Bibliothek"_s;
    case 3:
        return u"Percorso previsto per la libreria zlib"_s;
    case 4:
        return u"Verwachte pad naar de zlib bibliotheek"_s;
    case 5:
        return u"F"_s + ckoe + u"rv"_s + ckae + u"ntade s"_s + ckoe + u"kv"_s + ckae + u"g till zlib-biblioteket"_s;
    case 6:
        return u"Ruta prevista a la biblioteca zlib"_s;
    case 7:
        return u"Forventede stien til biblioteket zlib"_s;
    case 8:
        return u"Caminho esperado para a biblioteca zlib"_s;
    case 9:
        return u"Forventet bane til zlib biblioteket"_s;
    case 11:
        return u"Zlib ライブラリの予想されるパス"_s;
    default:
        return u"Expected path to the zlib-library"_s;
    }
}

// The word begins with a small letter in the languages that have capitals, so it can follow other
// text on a line. Codes 6 and 8 share one spelling.
QString AppTexts::LanguageStringFound() const
{
    switch (App::get().gLanguage) {
    case 1:
        // An entry can also end a text. The literal still has to come first, so that the joining
        // starts from a QString.
        return u"trouv"_s + ckea;
    case 2:
        return u"gefunden"_s;
    case 3:
        return u"trovato"_s;
    case 4:
        return u"gevonden"_s;
    case 5:
        return u"hittad"_s;
    case 6: case 8:
        return u"encontrado"_s;
    case 7:
        return u"fundet"_s;
    case 9:
        return u"funnet"_s;
    case 11:
        return u"見つかりました"_s;
    default:
        return u"found"_s;
    }
}

// This switch knows two codes more than most of its neighbours, 25 and 26. Its code 2 wording
// takes the umlaut from ckue, so it reads "Rückmelder-Ereignisse".
QString AppTexts::LanguageStringIgnoreSensorEvents() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Ignorer les "_s + ckea + u"v"_s + ckea + u"nements de capteurs entrants"_s;
    case 2:
        return u"Ignoriere R"_s + ckue + u"ckmelder-Ereignisse"_s;
    case 3:
        return u"Ignorare gli eventi dei sensori in arrivo"_s;
    case 4:
        return u"Binnenkomende sensorgebeurtenissen negeren"_s;
    case 5:
        return u"Ignorera inkommande sensorh"_s + ckae + u"ndelser"_s;
    case 6:
        return u"Ignorar los eventos de sensores entrantes"_s;
    case 7:
        return u"Ignorer indg"_s + ckao + u"ende sensorh"_s + ckalige + u"ndelser"_s;
    case 8:
        return u"Ignorar eventos de sensores recebidos"_s;
    case 9:
        return u"Ignorer innkommende sensorhendelser"_s;
    case 11:
        return u"受信したセンサーイベントを無視"_s;
    case 25:
        // The special letters are typed straight into the literal here, with no entries used.
        return u"Ignoruj przychodzące zdarzenia czujników"_s;
    case 26:
        // Both ways are mixed in this text: the long ő stands in the literal, while the other
        // accented letters come from entries. When editing, keep the pieces in order, since
        // several of them are only one or two letters long.
        return u"Be"_s + ckea + u"rkező szenzoresem"_s + ckea + u"nyek figyelmen k"_s + ckia + u"v"_s + ckue + u"l hagy"_s + ckaa + u"sa"_s;
    default:
        return u"Ignore incoming sensor events"_s;
    }
}
