// Shared texts of downloads from the central's web server: the progress note, and what made a
// download fail. Each text is joined at call time from literal fragments and the
// special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// The path is joined in with + and not through a %1 marker, so percent signs in it come out
// unchanged. An empty path is not caught: the English text is then "Downloading " with a blank at
// its end.
QString AppTexts::LanguageStringDownloading(const QString &path) const
{
    // The number is read from App at each call, so a language change shows from the next text on,
    // while strings already returned stay as they are. Cases 1 to 9 are French, German, Italian,
    // Dutch, Swedish, Spanish, Danish, Portuguese and Norwegian; 11 is Japanese. 10 has no case
    // and gets the English default, as does 0 or any unknown number. The switches below use the
    // same numbering.
    switch (App::get().gLanguage) {
    case 1:
        // With the path list.csv the pieces T, é, l, é, "chargement de " and the path give
        // "Téléchargement de list.csv". The first piece is a QString, and + works from left to
        // right, so the entries that follow are appended to a string and not added to each other.
        return u"T"_s + ckea + u"l"_s + ckea + u"chargement de "_s + path;
    case 2:
        return u"Herunterladen von "_s + path;
    case 3:
        return u"Scaricamento di "_s + path;
    case 4:
        return u"Downloaden van "_s + path;
    case 5:
        return u"H"_s + ckae + u"mtar "_s + path;
    case 6:
        return u"Descargando "_s + path;
    case 7:
        return u"Henter "_s + path;
    case 8:
        return u"A transferir "_s + path;
    case 9:
        return u"Laster ned "_s + path;
    case 11:
        // Japanese puts the path first, so the order of the pieces differs from the other
        // languages. Its characters stand directly in the literal, so the file must be saved in
        // the encoding the compiler reads it with, or this text is garbled.
        return path + u" をダウンロード中"_s;
    default:
        return u"Downloading "_s + path;
    }
}

// The text ends in a colon and is a lead-in for a reason, such as those the methods below return.
// No blank or line break follows the colon, so whoever appends the reason has to add the
// separator.
QString AppTexts::LanguageStringDownloadFailed(const QString &path) const
{
    switch (App::get().gLanguage) {
    case 1:
        // The blanks belong to the fragments, not to the special characters: " a " brings both of
        // its own, and the é after it starts "échoué" directly. French also sets a blank before
        // the colon, so the last fragment begins with one.
        return u"Le t"_s + ckea + u"l"_s + ckea + u"chargement de "_s + path + u" a "_s + ckea
               + u"chou"_s + ckea + u" :"_s;
    case 2:
        return u"Das Herunterladen von "_s + path + u" ist fehlgeschlagen:"_s;
    case 3:
        // Here è is a whole word, so the fragments on both sides must bring a blank: "non " before
        // it and " riuscito:" after it. Without them the words run together as "nonèriuscito".
        return u"Lo scaricamento di "_s + path + u" non "_s + ckeg + u" riuscito:"_s;
    case 4:
        return u"Het downloaden van "_s + path + u" is mislukt:"_s;
    case 5:
        return u"H"_s + ckae + u"mtningen av "_s + path + u" misslyckades:"_s;
    case 6:
        return u"La descarga de "_s + path + u" ha fallado:"_s;
    case 7:
        return u"Hentningen af "_s + path + u" mislykkedes:"_s;
    case 8:
        return u"A transfer"_s + ckec + u"ncia de "_s + path + u" falhou:"_s;
    case 9:
        return u"Nedlastingen av "_s + path + u" mislyktes:"_s;
    case 11:
        return path + u" のダウンロードに失敗しました:"_s;
    default:
        return u"The download of "_s + path + u" failed:"_s;
    }
}

// A reason text starts in lower case, except where German needs a capital for a noun, and has no
// full stop. That lets it stand after the colon of the failure text; a new reason should keep to
// the same form.
QString AppTexts::LanguageStringConnectionRefusedBy(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"connexion refus"_s + ckea + u"e par "_s + host;
    case 2:
        return u"Verbindung abgelehnt von "_s + host;
    case 3:
        return u"connessione rifiutata da "_s + host;
    case 4:
        return u"verbinding geweigerd door "_s + host;
    case 5:
        return u"anslutningen nekades av "_s + host;
    case 6:
        return u"conexi"_s + ckoa + u"n rechazada por "_s + host;
    case 7:
        return u"forbindelsen blev afvist af "_s + host;
    case 8:
        // Two special characters follow each other here: "liga", ç, ã and "o " make "ligação ".
        // The same split word occurs in the texts for a failed connection and for both kinds of
        // closed connection, so a change of wording has to be made in each of them.
        return u"liga"_s + ckccedille + ckan + u"o recusada por "_s + host;
    case 9:
        return u"tilkoblingen ble avvist av "_s + host;
    case 11:
        return host + u" が接続を拒否しました"_s;
    default:
        return u"connection refused by "_s + host;
    }
}

// In this text the host comes last in every language, Japanese included, after a colon and a
// blank. No word has to agree with it or follow it, so a name of any form fits, but an empty one
// leaves the colon with nothing behind it.
QString AppTexts::LanguageStringHostNotFound(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"h"_s + ckoc + u"te introuvable : "_s + host;
    case 2:
        return u"Rechner nicht gefunden: "_s + host;
    case 3:
        return u"host non trovato: "_s + host;
    case 4:
        return u"host niet gevonden: "_s + host;
    case 5:
        return u"v"_s + ckae + u"rden hittades inte: "_s + host;
    case 6:
        return u"host no encontrado: "_s + host;
    case 7:
        // Danish and Norwegian take æ from ckalige, while Swedish and German take ä from ckae, as
        // in case 5 above. Swapping the two still compiles and only shows as a misspelt word, so
        // check the entry when copying a fragment between these languages.
        return u"v"_s + ckalige + u"rten blev ikke fundet: "_s + host;
    case 8:
        return u"anfitri"_s + ckan + u"o n"_s + ckan + u"o encontrado: "_s + host;
    case 9:
        return u"verten ble ikke funnet: "_s + host;
    case 11:
        return u"ホストが見つかりません: "_s + host;
    default:
        return u"host not found: "_s + host;
    }
}

// The wording says that no complete answer came, so it fits both a silent host and one that sent
// only part of its answer before the time ran out. The length of that time is not named, so
// changing it needs no change here.
QString AppTexts::LanguageStringNoAnswerInTime(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"pas de r"_s + ckea + u"ponse compl"_s + ckeg + u"te de "_s + host + u" "_s + ckag
               + u" temps"_s;
    case 2:
        return u"keine vollst"_s + ckae + u"ndige Antwort von "_s + host + u" in der vorgesehenen Zeit"_s;
    case 3:
        return u"nessuna risposta completa da "_s + host + u" in tempo"_s;
    case 4:
        return u"geen volledig antwoord van "_s + host + u" binnen de tijd"_s;
    case 5:
        // Swedish needs two different letters here: ckae gives the ä in "fullständigt" and ckao
        // the å in "från".
        return u"inget fullst"_s + ckae + u"ndigt svar fr"_s + ckao + u"n "_s + host + u" i tid"_s;
    case 6:
        return u"ninguna respuesta completa de "_s + host + u" a tiempo"_s;
    case 7:
        return u"intet fuldst"_s + ckalige + u"ndigt svar fra "_s + host + u" i tide"_s;
    case 8:
        return u"nenhuma resposta completa de "_s + host + u" a tempo"_s;
    case 9:
        return u"ikke noe fullstendig svar fra "_s + host + u" i tide"_s;
    case 11:
        return host + u" から時間内に完全な応答がありません"_s;
    default:
        return u"no complete answer from "_s + host + u" in time"_s;
    }
}

// The limit of 16 MiB, which is 16 * 1024 * 1024 = 16777216 bytes, is written into each of the
// eleven texts and not passed in. If the limit for an answer changes, all of them must change with
// it. The wording is "larger than", so an answer of exactly 16 MiB is not what it describes.
QString AppTexts::LanguageStringAnswerTooLarge() const
{
    switch (App::get().gLanguage) {
    case 1:
        // French writes the unit as Mio, so a search for "MiB" does not find this text when the
        // number has to be changed.
        return u"la r"_s + ckea + u"ponse d"_s + ckea + u"passe 16 Mio"_s;
    case 2:
        // ö and ß stand next to each other in "größer", so two entries follow one another with no
        // fragment between them.
        return u"die Antwort ist gr"_s + ckoe + csz + u"er als 16 MiB"_s;
    case 3:
        return u"la risposta supera 16 MiB"_s;
    case 4:
        return u"het antwoord is groter dan 16 MiB"_s;
    case 5:
        return u"svaret "_s + ckae + u"r st"_s + ckoe + u"rre "_s + ckae + u"n 16 MiB"_s;
    case 6:
        return u"la respuesta supera los 16 MiB"_s;
    case 7:
        return u"svaret er st"_s + ckoo + u"rre end 16 MiB"_s;
    case 8:
        return u"a resposta "_s + ckea + u" maior do que 16 MiB"_s;
    case 9:
        return u"svaret er st"_s + ckoo + u"rre enn 16 MiB"_s;
    case 11:
        return u"応答が 16 MiB を超えています"_s;
    default:
        return u"the answer is larger than 16 MiB"_s;
    }
}

// Neither host nor path is a parameter here, so the text does not tell which download it is about.
// That has to come from the text put before it.
QString AppTexts::LanguageStringRedirectLoop() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"boucle de redirection"_s;
    case 2:
        return u"Umleitungsschleife"_s;
    case 3:
        return u"ciclo di reindirizzamento"_s;
    case 4:
        return u"omleidingslus"_s;
    case 5:
        return u"omdirigeringsslinga"_s;
    case 6:
        return u"bucle de redirecci"_s + ckoa + u"n"_s;
    case 7:
        return u"omdirigeringsl"_s + ckoo + u"kke"_s;
    case 8:
        return u"ciclo de redirecionamento"_s;
    case 9:
        return u"omdirigeringssl"_s + ckoo + u"yfe"_s;
    case 11:
        return u"リダイレクトのループ"_s;
    default:
        return u"redirect loop"_s;
    }
}

// The text says outright that the redirect was not followed, so it is true only where the download
// stops at a change of host. The other host is not named, as the method takes no parameter.
QString AppTexts::LanguageStringRedirectToOtherHost() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"redirection vers un autre h"_s + ckoc + u"te non suivie"_s;
    case 2:
        return u"Umleitung auf einen anderen Rechner nicht befolgt"_s;
    case 3:
        return u"reindirizzamento verso un altro host non seguito"_s;
    case 4:
        return u"omleiding naar een andere host niet gevolgd"_s;
    case 5:
        return u"omdirigering till en annan v"_s + ckae + u"rd f"_s + ckoe + u"ljdes inte"_s;
    case 6:
        return u"redirecci"_s + ckoa + u"n a otro host no seguida"_s;
    case 7:
        return u"omdirigering til en anden v"_s + ckalige + u"rt blev ikke fulgt"_s;
    case 8:
        return u"redirecionamento para outro anfitri"_s + ckan + u"o n"_s + ckan + u"o seguido"_s;
    case 9:
        return u"omdirigering til en annen vert ble ikke fulgt"_s;
    case 11:
        return u"別のホストへのリダイレクトには従いません"_s;
    default:
        return u"redirect to another host not followed"_s;
    }
}

// This differs from the redirect loop above: it speaks of the number of redirects, not of a return
// to the same place. The permitted number is left out, so it can change without touching the
// texts.
QString AppTexts::LanguageStringTooManyRedirects() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"trop de redirections"_s;
    case 2:
        return u"zu viele Umleitungen"_s;
    case 3:
        return u"troppi reindirizzamenti"_s;
    case 4:
        return u"te veel omleidingen"_s;
    case 5:
        return u"f"_s + ckoe + u"r m"_s + ckao + u"nga omdirigeringar"_s;
    case 6:
        return u"demasiadas redirecciones"_s;
    case 7:
        return u"for mange omdirigeringer"_s;
    case 8:
        return u"demasiados redirecionamentos"_s;
    // The Norwegian text equals the Danish one of case 7. The case is still needed: without it, 9
    // would fall to the default and Norwegian users would read English.
    case 9:
        return u"for mange omdirigeringer"_s;
    case 11:
        return u"リダイレクトが多すぎます"_s;
    default:
        return u"too many redirects"_s;
    }
}

// The complaint is about the form of the answer, not about its status. An answer that can be read
// but reports an error has its own text, which names the status number.
QString AppTexts::LanguageStringNotValidHttp(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"la r"_s + ckea + u"ponse de "_s + host + u" n'est pas du HTTP valide"_s;
    case 2:
        return u"die Antwort von "_s + host + u" ist kein g"_s + ckue + u"ltiges HTTP"_s;
    case 3:
        return u"la risposta di "_s + host + u" non "_s + ckeg + u" HTTP valido"_s;
    case 4:
        return u"het antwoord van "_s + host + u" is geen geldige HTTP"_s;
    case 5:
        // The fragment holding a single blank parts the host from the word "är", whose first
        // letter is a special character. For the host web1 the result is "svaret från web1 är inte
        // giltig HTTP"; without that fragment it would read "web1är".
        return u"svaret fr"_s + ckao + u"n "_s + host + u" "_s + ckae + u"r inte giltig HTTP"_s;
    case 6:
        return u"la respuesta de "_s + host + u" no es HTTP v"_s + ckaa + u"lido"_s;
    case 7:
        return u"svaret fra "_s + host + u" er ikke gyldig HTTP"_s;
    case 8:
        return u"a resposta de "_s + host + u" n"_s + ckan + u"o "_s + ckea + u" HTTP v"_s + ckaa
               + u"lido"_s;
    case 9:
        return u"svaret fra "_s + host + u" er ikke gyldig HTTP"_s;
    case 11:
        return host + u" の応答は有効な HTTP ではありません"_s;
    default:
        return u"the answer of "_s + host + u" is not valid HTTP"_s;
    }
}

// The status is put into the text as it comes, with no check of its range and no explanation in
// words. Host web1 and status 404 give "web1 answered with HTTP status 404" in English.
QString AppTexts::LanguageStringServerAnswered(const QString &host, qint64 status) const
{
    // The conversion stands before the switch because every case uses the result. QString::number
    // writes plain decimal digits without separators for thousands, so the number looks the same
    // in all languages.
    const QString code = QString::number(status);
    switch (App::get().gLanguage) {
    case 1:
        return host + u" a r"_s + ckea + u"pondu avec le statut HTTP "_s + code;
    case 2:
        return host + u" antwortete mit dem HTTP-Status "_s + code;
    case 3:
        return host + u" ha risposto con lo stato HTTP "_s + code;
    case 4:
        return host + u" antwoordde met HTTP-status "_s + code;
    case 5:
        return host + u" svarade med HTTP-status "_s + code;
    case 6:
        return host + u" respondi"_s + ckoa + u" con el estado HTTP "_s + code;
    case 7:
        return host + u" svarede med HTTP-status "_s + code;
    case 8:
        return host + u" respondeu com o estado HTTP "_s + code;
    case 9:
        return host + u" svarte med HTTP-status "_s + code;
    case 11:
        // Only Japanese has words after the number; in the other languages the status ends the
        // text.
        return host + u" が HTTP ステータス "_s + code + u" を返しました"_s;
    default:
        return host + u" answered with HTTP status "_s + code;
    }
}

// This is the general text: it says that the connection failed but gives no cause. Using it where
// the host refused, was not found or did not answer in time would hide what the more exact texts
// above tell the user.
QString AppTexts::LanguageStringConnectionFailed(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        // The à comes from an entry that holds just the letter, so the blank before the host needs
        // a fragment of its own. For web1 this gives "la connexion à web1 a échoué".
        return u"la connexion "_s + ckag + u" "_s + host + u" a "_s + ckea + u"chou"_s + ckea;
    case 2:
        return u"die Verbindung zu "_s + host + u" ist gescheitert"_s;
    case 3:
        return u"la connessione a "_s + host + u" non "_s + ckeg + u" riuscita"_s;
    case 4:
        return u"de verbinding met "_s + host + u" is mislukt"_s;
    case 5:
        return u"anslutningen till "_s + host + u" misslyckades"_s;
    case 6:
        return u"la conexi"_s + ckoa + u"n con "_s + host + u" ha fallado"_s;
    case 7:
        return u"forbindelsen til "_s + host + u" mislykkedes"_s;
    case 8:
        return u"a liga"_s + ckccedille + ckan + u"o a "_s + host + u" falhou"_s;
    case 9:
        return u"tilkoblingen til "_s + host + u" mislyktes"_s;
    case 11:
        return host + u" への接続に失敗しました"_s;
    default:
        return u"the connection to "_s + host + u" failed"_s;
    }
}

// Here nothing at all came before the host closed the connection. If part of an answer had already
// arrived, the text of the next method fits instead; the two wordings differ only in that point,
// so the caller must know whether any data was received.
QString AppTexts::LanguageStringClosedWithoutAnswer(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"connexion ferm"_s + ckea + u"e par "_s + host + u" sans r"_s + ckea + u"ponse"_s;
    case 2:
        return u"Verbindung von "_s + host + u" ohne Antwort getrennt"_s;
    case 3:
        return u"connessione chiusa da "_s + host + u" senza risposta"_s;
    case 4:
        return u"verbinding verbroken door "_s + host + u" zonder antwoord"_s;
    case 5:
        return u"anslutningen st"_s + ckae + u"ngdes av "_s + host + u" utan svar"_s;
    case 6:
        return u"conexi"_s + ckoa + u"n cerrada por "_s + host + u" sin respuesta"_s;
    case 7:
        return u"forbindelsen blev lukket af "_s + host + u" uden svar"_s;
    case 8:
        return u"liga"_s + ckccedille + ckan + u"o fechada por "_s + host + u" sem resposta"_s;
    case 9:
        return u"tilkoblingen ble stengt av "_s + host + u" uten svar"_s;
    case 11:
        return host + u" が応答なしで接続を切断しました"_s;
    default:
        return u"connection closed by "_s + host + u" without an answer"_s;
    }
}

QString AppTexts::LanguageStringClosedBeforeComplete(const QString &host) const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"connexion ferm"_s + ckea + u"e par "_s + host + u" avant la fin de la r"_s + ckea + u"ponse"_s;
    case 2:
        return u"Verbindung von "_s + host + u" getrennt, bevor die Antwort vollst"_s + ckae + u"ndig war"_s;
    case 3:
        return u"connessione chiusa da "_s + host + u" prima che la risposta fosse completa"_s;
    case 4:
        return u"verbinding verbroken door "_s + host + u" voordat het antwoord volledig was"_s;
    case 5:
        return u"anslutningen st"_s + ckae + u"ngdes av "_s + host + u" innan svaret var komplett"_s;
    case 6:
        return u"conexi"_s + ckoa + u"n cerrada por "_s + host + u" antes de que la respuesta estuviera completa"_s;
    case 7:
        // The fragment after the host begins with the comma and has no blank before it, so the
        // comma sits right behind the name. The Norwegian text has no comma there and begins its
        // fragment with a blank instead.
        return u"forbindelsen blev lukket af "_s + host + u", f"_s + ckoo + u"r svaret var fuldst"_s + ckalige
               + u"ndigt"_s;
    case 8:
        return u"liga"_s + ckccedille + ckan + u"o fechada por "_s + host + u" antes de a resposta estar completa"_s;
    case 9:
        return u"tilkoblingen ble stengt av "_s + host + u" f"_s + ckoo + u"r svaret var fullstendig"_s;
    case 11:
        // Here the host stands in the middle of the Japanese sentence, while the other closing
        // text starts with it. The blanks around it are part of the two literals.
        return u"応答が完了する前に "_s + host + u" が接続を切断しました"_s;
    default:
        return u"connection closed by "_s + host + u" before the answer was complete"_s;
    }
}

// The text speaks of the central and names neither host nor file. The words "no such file" need
// the path from the failure text before them to tell which file is meant.
QString AppTexts::LanguageStringNoSuchFile() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"la centrale n'a pas ce fichier"_s;
    case 2:
        return u"die Zentrale hat keine solche Datei"_s;
    case 3:
        return u"la centrale non ha questo file"_s;
    case 4:
        return u"de centrale heeft dit bestand niet"_s;
    case 5:
        return u"centralen har ingen s"_s + ckao + u"dan fil"_s;
    case 6:
        return u"la central no tiene ese archivo"_s;
    case 7:
        return u"centralen har ikke denne fil"_s;
    case 8:
        return u"a central n"_s + ckan + u"o tem este ficheiro"_s;
    case 9:
        return u"sentralen har ikke denne filen"_s;
    case 11:
        return u"セントラルにそのファイルはありません"_s;
    default:
        return u"the central has no such file"_s;
    }
}

// "Its content" points back to a file named earlier, so this text makes no sense alone. It says
// that the kind of content could not be told, not that the data arrived damaged; the two stream
// texts below cover damage.
QString AppTexts::LanguageStringContentNotIdentified() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"son contenu n'a pas "_s + ckea + u"t"_s + ckea + u" reconnu"_s;
    case 2:
        return u"der Inhalt wurde nicht erkannt"_s;
    case 3:
        return u"il contenuto non "_s + ckeg + u" stato riconosciuto"_s;
    case 4:
        return u"de inhoud werd niet herkend"_s;
    case 5:
        return u"inneh"_s + ckao + u"llet k"_s + ckae + u"ndes inte igen"_s;
    case 6:
        return u"el contenido no se ha reconocido"_s;
    case 7:
        return u"indholdet blev ikke genkendt"_s;
    case 8:
        return u"o conte"_s + ckua + u"do n"_s + ckan + u"o foi reconhecido"_s;
    case 9:
        return u"innholdet ble ikke gjenkjent"_s;
    case 11:
        return u"内容を認識できませんでした"_s;
    default:
        return u"its content was not recognised"_s;
    }
}

// This concerns data that arrived but does not match its checksum. No host is named, since the
// text is about the data and not about the connection.
QString AppTexts::LanguageStringStreamChecksumWrong() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"la somme de contr"_s + ckoc + u"le du flux de donn"_s + ckea + u"es est fausse"_s;
    case 2:
        return u"die Pr"_s + ckue + u"fsumme des Datenstroms stimmt nicht"_s;
    case 3:
        return u"il checksum del flusso di dati "_s + ckeg + u" errato"_s;
    case 4:
        return u"de controlesom van de gegevensstroom klopt niet"_s;
    case 5:
        return u"kontrollsumman f"_s + ckoe + u"r datastr"_s + ckoe + u"mmen "_s + ckae + u"r fel"_s;
    case 6:
        return u"la suma de comprobaci"_s + ckoa + u"n del flujo de datos es incorrecta"_s;
    case 7:
        return u"kontrolsummen for datastr"_s + ckoo + u"mmen er forkert"_s;
    case 8:
        return u"a soma de verifica"_s + ckccedille + ckan + u"o do fluxo de dados est"_s + ckaa
               + u" errada"_s;
    case 9:
        return u"kontrollsummen for datastr"_s + ckoo + u"mmen er feil"_s;
    case 11:
        return u"データストリームのチェックサムが正しくありません"_s;
    default:
        return u"the checksum of the data stream is wrong"_s;
    }
}

// Unlike the text for a connection closed too early, this one speaks of the data stream ending
// before its own end and names no host.
QString AppTexts::LanguageStringStreamCutOff() const
{
    switch (App::get().gLanguage) {
    case 1:
        // After "d'" the ê must follow at once, so that fragment ends in the apostrophe without a
        // blank and the result reads "avant d'être complet".
        return u"le flux de donn"_s + ckea + u"es a "_s + ckea + u"t"_s + ckea
               + u" interrompu avant d'"_s + ckec + u"tre complet"_s;
    case 2:
        return u"der Datenstrom brach ab, bevor er vollst"_s + ckae + u"ndig war"_s;
    case 3:
        return u"il flusso di dati si "_s + ckeg + u" interrotto prima di essere completo"_s;
    case 4:
        return u"de gegevensstroom werd afgebroken voordat hij volledig was"_s;
    case 5:
        return u"datastr"_s + ckoe + u"mmen br"_s + ckoe + u"ts innan den var komplett"_s;
    case 6:
        return u"el flujo de datos se cort"_s + ckoa + u" antes de estar completo"_s;
    case 7:
        return u"datastr"_s + ckoo + u"mmen blev afbrudt, f"_s + ckoo + u"r den var komplet"_s;
    case 8:
        return u"o fluxo de dados foi interrompido antes de estar completo"_s;
    case 9:
        return u"datastr"_s + ckoo + u"mmen ble avbrutt f"_s + ckoo + u"r den var fullstendig"_s;
    case 11:
        return u"データストリームが完了する前に途切れました"_s;
    default:
        return u"the data stream was cut off before it was complete"_s;
    }
}

// This is the short form without a host name, for places that know the other side only as the
// central. It mentions neither a time limit nor a partial answer, unlike the text for an answer
// not complete in time.
QString AppTexts::LanguageStringNoAnswerFromCentral() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"pas de r"_s + ckea + u"ponse de la centrale"_s;
    case 2:
        return u"keine Antwort von der Zentrale"_s;
    case 3:
        return u"nessuna risposta dalla centrale"_s;
    case 4:
        return u"geen antwoord van de centrale"_s;
    case 5:
        return u"inget svar fr"_s + ckao + u"n centralen"_s;
    case 6:
        return u"sin respuesta de la central"_s;
    case 7:
        return u"intet svar fra centralen"_s;
    case 8:
        return u"sem resposta da central"_s;
    case 9:
        return u"ingen svar fra sentralen"_s;
    case 11:
        return u"センターからの応答がありません"_s;
    default:
        return u"no answer from the central"_s;
    }
}
