// The raw-sending window's words in eleven languages. Each language is one block of literal
// texts; accented letters are joined in from the special characters at call time.
#include "tools/DirectSendingTexts.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

namespace {

// The parts of one language block that the long help text and the hint are built from.
struct Block
{
    QString title, send, mode, cr, lf, xorByte;
    QString network, serial;
    QString asciiHintHead, asciiHintTail; // the hint is head + interface + tail
    QString hexHintHead, hexHintTail;
    QString asciiHelpHead, asciiHelpTail; // the help paragraph likewise
    QString hexHelpHead, hexHelpTail;
    QString heading, sentence, rules;
};

Block english()
{
    Block b;
    b.title = u"Sending Command Directly"_s;
    b.send = u"Send:"_s;
    b.mode = u"Data entering- and display-mode:"_s;
    b.cr = u"append CR-char to the text when sending"_s;
    b.lf = u"append LF-char to the text when sending"_s;
    b.xorByte = u"append XOR-complement to the binary input when sending"_s;
    b.network = u"Ethernet port"_s;
    b.serial = u"serial port"_s;
    b.asciiHintHead = u"Entered text will be send through the selected "_s;
    b.asciiHintTail = u" as pure ASCII-chars by pressing the button below:"_s;
    b.hexHintHead = u"By pressing the button below, the entered hexadecimal data will be send as pure binary data through the selected "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Enter ASCII-Text in the input field, press button <Send:> to send the text through the "_s;
    b.asciiHelpTail = u" to the controlling device. Its respond will be shown below. The kind of the line-end delimiter can be selected (for the CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Enter binary data in hexadecimal encoding in the input field, press button <Send:> to send the data through the "_s;
    b.hexHelpTail = u" to the controlling device. Its respond will be shown below. The kind of the line-end delimiter can be selected (for the CS2 -> no delimiter to be added, packet size must be always 13 bytes!)."_s;
    b.heading = u"Examples for the input of hexadecimal-coded commands using the CS2:"_s;
    b.sentence = u"is in each case the same byte sequence which will be sent to the CS2"_s;
    b.rules = u"Missing zero bytes at the end will be added automatically, until the instruction is 13 bytes long. Additional trailing bytes will be cut off. If blank-chars are inserted between the bytes, leading zeros can be omitted."_s;
    return b;
}

Block german()
{
    Block b;
    b.title = u"Befehle senden"_s;
    b.send = u"Sende:"_s;
    b.mode = u"Eingabe- und Anzeigemodus:"_s;
    b.cr = u"CR-Zeichen beim Senden anf"_s + ckue + u"gen"_s;
    b.lf = u"LF-Zeichen beim Senden anf"_s + ckue + u"gen"_s;
    b.xorByte = u"bin"_s + ckae + u"res XOR-Komplement beim Senden anf"_s + ckue + u"gen"_s;
    b.network = u"Ethernet-Schnittstelle"_s;
    b.serial = u"serielle Schnittstelle"_s;
    b.asciiHintHead = u"Die eingegebenen Zeichen werden mit dem Button <Sende:> als ASCII-Klartext "_s + ckue + u"ber die "_s;
    b.asciiHintTail = u" gesendet:"_s;
    b.hexHintHead = u"Der eingegebene Hex-Code wird mit dem Button <Sende:> als Bin"_s + ckae + u"rdaten "_s + ckue + u"ber die "_s;
    b.hexHintTail = u" gesendet:"_s;
    b.asciiHelpHead = u"Im Eingabefeld Text eingeben, auf Button <Sende:> dr"_s + ckue + u"cken, um den Text "_s + ckue + u"ber die "_s;
    b.asciiHelpTail = u" zu senden. Die Antwort des Steuerger"_s + ckae + u"tes wird unten angezeigt. Die Art des Zeilenendezeichens kann selektiert werden (f"_s + ckue + u"r die CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Die Daten im Eingabefeld hexadezimal eingeben, auf Button <Sende:> dr"_s + ckue + u"cken, um die Daten "_s + ckue + u"ber die "_s;
    b.hexHelpTail = u" zu senden. Die Antwort des Steuerger"_s + ckae + u"tes wird unten angezeigt. Die Art des Zeilenendezeichens kann selektiert werden (f"_s + ckue + u"r die CS2 -> kein Zeichen anf"_s + ckue + u"gen, Datenpakete m"_s + ckue + u"ssen immer 13 Bytes lang sein!)."_s;
    b.heading = u"Beispiele zur hexadezimalen Befehlseingabe f"_s + ckue + u"r die CS2:"_s;
    b.sentence = u"ergibt jeweils die gleiche zu sendende Bytefolge"_s;
    b.rules = u"Fehlende Null-Bytes am Ende werden angef"_s + ckue + u"gt, bis der Befehl 13 Bytes lang ist. Befehle l"_s + ckae + u"nger als 13 Bytes werden entsprechend gek"_s + ckue + u"rzt. Wenn zwischen den Bytes Leerzeichen eingef"_s + ckue + u"gt sind, d"_s + ckue + u"rfen f"_s + ckue + u"hrende Nullen weggelassen werden."_s;
    return b;
}

Block french()
{
    Block b;
    b.title = u"Transmission directement"_s;
    b.send = u"Envoie:"_s;
    b.mode = u"Mode pour entrer dans et montrer le texte:"_s;
    b.cr = u"envoyer avec CR"_s;
    b.lf = u"envoyer avec LF"_s;
    b.xorByte = u"envoyer avec binaire XOR-complement"_s;
    b.network = u"l'interface Ethernet"_s;
    b.serial = u"l'interface s"_s + ckea + u"rie"_s;
    b.asciiHintHead = u"Le signes du texte envoy"_s + ckea + u" en clair ASCII-texte sur "_s;
    b.asciiHintTail = u":"_s;
    b.hexHintHead = u"Le hex-code envoy"_s + ckea + u" en donn"_s + ckea + u"es binaires sur "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Saisissez le texte ASCII dans le champ de saisie et appuyez sur le bouton <Envoie:> pour envoyer le texte par "_s;
    b.asciiHelpTail = u" "_s + ckag + u" la centrale. Sa r"_s + ckea + u"ponse s'affiche ci-dessous. Le caract"_s + ckeg + u"re de fin de ligne peut "_s + ckec + u"tre choisi (pour la CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Saisissez les donn"_s + ckea + u"es binaires en hexad"_s + ckea + u"cimal dans le champ de saisie et appuyez sur le bouton <Envoie:> pour envoyer les donn"_s + ckea + u"es par "_s;
    b.hexHelpTail = u" "_s + ckag + u" la centrale. Sa r"_s + ckea + u"ponse s'affiche ci-dessous. Le caract"_s + ckeg + u"re de fin de ligne peut "_s + ckec + u"tre choisi (pour la CS2 -> aucun caract"_s + ckeg + u"re, les paquets font toujours 13 octets !)."_s;
    b.heading = u"Exemples de saisie hexad"_s + ckea + u"cimale de commandes pour la CS2:"_s;
    b.sentence = u"donne chaque fois la m"_s + ckec + u"me suite d'octets envoy"_s + ckea + u"e "_s + ckag + u" la CS2"_s;
    b.rules = u"Les octets nuls manquants "_s + ckag + u" la fin sont ajout"_s + ckea + u"s jusqu'"_s + ckag + u" ce que la commande fasse 13 octets. Les octets en trop sont coup"_s + ckea + u"s. Si des espaces s"_s + ckea + u"parent les octets, les z"_s + ckea + u"ros de t"_s + ckec + u"te peuvent "_s + ckec + u"tre omis."_s;
    return b;
}

Block italian()
{
    Block b;
    b.title = u"Trasmissione directement"_s;
    b.send = u"Invia:"_s;
    b.mode = u"Modo entrare in e mostrare il testo:"_s;
    b.cr = u"inviare con CR"_s;
    b.lf = u"inviare con LF"_s;
    b.xorByte = u"inviare binario con XOR-complement"_s;
    b.network = u"l'interfaccia Ethernet"_s;
    b.serial = u"l'interfaccia seria"_s;
    b.asciiHintHead = u"I segni del testo inviato in chiaro ASCII su "_s;
    b.asciiHintTail = u":"_s;
    b.hexHintHead = u"Il hex-codice inviato in dati binari su "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Inserire il testo ASCII nel campo di immissione e premere il pulsante <Invia:> per inviare il testo tramite "_s;
    b.asciiHelpTail = u" alla centrale. La risposta viene mostrata sotto. Il carattere di fine riga pu"_s + ckog + u" essere scelto (per la CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Inserire i dati binari in esadecimale nel campo di immissione e premere il pulsante <Invia:> per inviare i dati tramite "_s;
    b.hexHelpTail = u" alla centrale. La risposta viene mostrata sotto. Il carattere di fine riga pu"_s + ckog + u" essere scelto (per la CS2 -> nessun carattere, i pacchetti sono sempre lunghi 13 byte!)."_s;
    b.heading = u"Esempi di inserimento esadecimale di comandi per la CS2:"_s;
    b.sentence = u"d"_s + ckag + u" ogni volta la stessa sequenza di byte inviata alla CS2"_s;
    b.rules = u"I byte zero mancanti alla fine vengono aggiunti finch"_s + ckea + u" il comando "_s + ckeg + u" lungo 13 byte. I byte in pi"_s + ckug + u" vengono tagliati. Se tra i byte ci sono spazi, gli zeri iniziali possono essere omessi."_s;
    return b;
}

Block dutch()
{
    Block b;
    b.title = u"Direct verzendend bevel"_s;
    b.send = u"Verzenden:"_s;
    b.mode = u"De manier om in te gaan en de tekst te tonen:"_s;
    b.cr = u"voeg CR-klusje aan tekst toe wanneer het verzenden"_s;
    b.lf = u"voeg LF-klusje aan tekst toe wanneer het verzenden"_s;
    b.xorByte = u"voeg XOR-complement aan binaire input toe wanneer het verzenden"_s;
    b.network = u"Ethernet port"_s;
    b.serial = u"Serial port"_s;
    b.asciiHintHead = u"De ingegane tekst zal verzendt zijn door geselecteerde "_s;
    b.asciiHintTail = u" zoals zuivere ASCII-klusjes door de knoop te drukken hieronder:"_s;
    b.hexHintHead = u"Door de knoop te drukken hieronder, zullen de ingegane hexadecimale gegevens verzenden als zuivere binaire gegevens door geselecteerde "_s;
    b.hexHintTail = u" zijn:"_s;
    b.asciiHelpHead = u"Voer ASCII-tekst in het invoerveld in en druk op de knop <Verzenden:> om de tekst via "_s;
    b.asciiHelpTail = u" naar de centrale te sturen. Het antwoord wordt hieronder getoond. Het regeleindeteken kan worden gekozen (voor de CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Voer binaire gegevens hexadecimaal in het invoerveld in en druk op de knop <Verzenden:> om de gegevens via "_s;
    b.hexHelpTail = u" naar de centrale te sturen. Het antwoord wordt hieronder getoond. Het regeleindeteken kan worden gekozen (voor de CS2 -> geen teken toevoegen, pakketten zijn altijd 13 bytes lang!)."_s;
    b.heading = u"Voorbeelden van hexadecimale invoer van commando's voor de CS2:"_s;
    b.sentence = u"geeft telkens dezelfde bytereeks die naar de CS2 wordt gestuurd"_s;
    b.rules = u"Ontbrekende nulbytes aan het eind worden toegevoegd tot het commando 13 bytes lang is. Extra bytes worden afgesneden. Als er spaties tussen de bytes staan, mogen voorloopnullen worden weggelaten."_s;
    return b;
}

Block swedish()
{
    Block b;
    b.title = u"S"_s + ckae + u"ndande befalla direkt"_s;
    b.send = u"S"_s + ckae + u"nda:"_s;
    b.mode = u"S"_s + ckae + u"tt av inl"_s + ckao + u"tande datan och f"_s + ckoe + u"revisande dem:"_s;
    b.cr = u"till"_s + ckae + u"gga CR-r"_s + ckoe + u"dingen till text n"_s + ckae + u"r s"_s + ckae + u"ndande"_s;
    b.lf = u"till"_s + ckae + u"gga LF-r"_s + ckoe + u"dingen till text n"_s + ckae + u"r s"_s + ckae + u"ndande"_s;
    b.xorByte = u"till"_s + ckae + u"gga XOR-complement till bin"_s + ckae + u"r insatsen n"_s + ckae + u"r s"_s + ckae + u"ndande"_s;
    b.network = u"Ethernet port"_s;
    b.serial = u"Serial port"_s;
    b.asciiHintHead = u"Texten anklagade vilja bli s"_s + ckae + u"nda igenom den valde "_s;
    b.asciiHintTail = u" s"_s + ckao + u" ren ASCII-karakt"_s + ckae + u"rer vid pressande knappen nedan:"_s;
    b.hexHintHead = u"Vid pressande knappen nedan, den anklagade hexadecimal datan vilja bli s"_s + ckae + u"nda s"_s + ckao + u" ren bin"_s + ckae + u"r datan igenom den valde "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Skriv ASCII-text i inmatningsf"_s + ckae + u"ltet och tryck p"_s + ckao + u" knappen <S"_s + ckae + u"nda:> f"_s + ckoe + u"r att skicka texten via "_s;
    b.asciiHelpTail = u" till centralen. Svaret visas nedan. Radslutstecknet kan v"_s + ckae + u"ljas (f"_s + ckoe + u"r CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Skriv bin"_s + ckae + u"ra data hexadecimalt i inmatningsf"_s + ckae + u"ltet och tryck p"_s + ckao + u" knappen <S"_s + ckae + u"nda:> f"_s + ckoe + u"r att skicka data via "_s;
    b.hexHelpTail = u" till centralen. Svaret visas nedan. Radslutstecknet kan v"_s + ckae + u"ljas (f"_s + ckoe + u"r CS2 -> inget tecken, paketen "_s + ckae + u"r alltid 13 byte l"_s + ckao + u"nga!)."_s;
    b.heading = u"Exempel p"_s + ckao + u" hexadecimal inmatning av kommandon f"_s + ckoe + u"r CS2:"_s;
    b.sentence = u"ger varje g"_s + ckao + u"ng samma bytef"_s + ckoe + u"ljd som skickas till CS2"_s;
    b.rules = u"Saknade nollbyte i slutet l"_s + ckae + u"ggs till tills kommandot "_s + ckae + u"r 13 byte l"_s + ckao + u"ngt. Byte d"_s + ckae + u"rut"_s + ckoe + u"ver sk"_s + ckae + u"rs bort. Om det st"_s + ckao + u"r mellanslag mellan byten f"_s + ckao + u"r inledande nollor utel"_s + ckae + u"mnas."_s;
    return b;
}

Block spanish()
{
    Block b;
    b.title = u"Transmisi"_s + ckoa + u"n directement"_s;
    b.send = u"Env"_s + ckia + u"a:"_s;
    b.mode = u"M"_s + ckea + u"todo para entrar en y mostrar el texto:"_s;
    b.cr = u"enviar con CR"_s;
    b.lf = u"enviar con LF"_s;
    b.xorByte = u"enviar con binario XOR-complement"_s;
    b.network = u"l'interfaz Ethernet"_s;
    b.serial = u"l'interfaz seria"_s;
    b.asciiHintHead = u"Las se"_s + cknt + u"ales del texto enviado en claro ASCII-texto sobre "_s;
    b.asciiHintTail = u":"_s;
    b.hexHintHead = u"El hex-c"_s + ckoa + u"digo enviado en datos binarios sobre "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Introduzca texto ASCII en el campo de entrada y pulse el bot"_s + ckoa + u"n <Env"_s + ckia + u"a:> para enviar el texto por "_s;
    b.asciiHelpTail = u" a la central. Su respuesta se muestra abajo. El car"_s + ckaa + u"cter de fin de l"_s + ckia + u"nea se puede elegir (para la CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Introduzca datos binarios en hexadecimal en el campo de entrada y pulse el bot"_s + ckoa + u"n <Env"_s + ckia + u"a:> para enviar los datos por "_s;
    b.hexHelpTail = u" a la central. Su respuesta se muestra abajo. El car"_s + ckaa + u"cter de fin de l"_s + ckia + u"nea se puede elegir (para la CS2 -> ning"_s + ckua + u"n car"_s + ckaa + u"cter, los paquetes siempre tienen 13 bytes!)."_s;
    b.heading = u"Ejemplos de introducci"_s + ckoa + u"n hexadecimal de comandos para la CS2:"_s;
    b.sentence = u"da en cada caso la misma secuencia de bytes que se env"_s + ckia + u"a a la CS2"_s;
    b.rules = u"Los bytes cero que falten al final se a"_s + cknt + u"aden hasta que el comando tenga 13 bytes. Los bytes sobrantes se cortan. Si hay espacios entre los bytes, se pueden omitir los ceros iniciales."_s;
    return b;
}

Block danish()
{
    Block b;
    b.title = u"Sende befalinger direkte"_s;
    b.send = u"Sende:"_s;
    b.mode = u"Data indstigning- og display-m"_s + ckao + u"de:"_s;
    b.cr = u"vedh"_s + ckalige + u"fte CR-karakter hen til den tekst hvor indsendelse"_s;
    b.lf = u"vedh"_s + ckalige + u"fte LF-karakter hen til den tekst hvor indsendelse"_s;
    b.xorByte = u"vedh"_s + ckalige + u"fte XOR-complement hen til den bin"_s + ckalige + u"r data hvor indsendelse"_s;
    b.network = u"Ethernet port"_s;
    b.serial = u"Serial port"_s;
    b.asciiHintHead = u"Tekst noterede savn blive sende igennem den valgt "_s;
    b.asciiHintTail = u" alts"_s + ckao + u" ren ASCII-karakteristikker omfattende tvinger knap neden for:"_s;
    b.hexHintHead = u"Omfattende tvinger knap neden for, anklaget hexadecimal data savn blive sende alts"_s + ckao + u" ren bin"_s + ckalige + u"r data igennem den valgt "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Skriv ASCII-tekst i indtastningsfeltet og tryk p"_s + ckao + u" knappen <Sende:> for at sende teksten via "_s;
    b.asciiHelpTail = u" til centralen. Svaret vises nedenfor. Linjeafslutningstegnet kan v"_s + ckalige + u"lges (for CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Skriv bin"_s + ckalige + u"re data hexadecimalt i indtastningsfeltet og tryk p"_s + ckao + u" knappen <Sende:> for at sende data via "_s;
    b.hexHelpTail = u" til centralen. Svaret vises nedenfor. Linjeafslutningstegnet kan v"_s + ckalige + u"lges (for CS2 -> intet tegn, pakker er altid 13 bytes lange!)."_s;
    b.heading = u"Eksempler p"_s + ckao + u" hexadecimal indtastning af kommandoer til CS2:"_s;
    b.sentence = u"giver hver gang den samme bytesekvens, der sendes til CS2"_s;
    b.rules = u"Manglende nul-bytes i slutningen tilf"_s + ckoo + u"jes, indtil kommandoen er 13 bytes lang. Overskydende bytes sk"_s + ckalige + u"res fra. Hvis der st"_s + ckao + u"r mellemrum mellem bytes, kan foranstillede nuller udelades."_s;
    return b;
}

Block portuguese()
{
    Block b;
    b.title = u"Transmiss"_s + ckan + u"o directamente"_s;
    b.send = u"Envie:"_s;
    b.mode = u"Modo para entrar em e mostrar o texto:"_s;
    b.cr = u"enviar com CR"_s;
    b.lf = u"enviar com LF"_s;
    b.xorByte = u"enviar com bin"_s + ckaa + u"rio XOR-complement"_s;
    b.network = u"l'convers"_s + ckan + u"o Ethernet"_s;
    b.serial = u"l'convers"_s + ckan + u"o s"_s + ckea + u"rie"_s;
    b.asciiHintHead = u"Os sinais do texto enviado em claro ASCII-texto amargo "_s;
    b.asciiHintTail = u":"_s;
    b.hexHintHead = u"O hex-c"_s + ckoa + u"digo enviado em dados bin"_s + ckaa + u"rios sobre "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Introduza texto ASCII no campo de entrada e prima o bot"_s + ckan + u"o <Envie:> para enviar o texto por "_s;
    b.asciiHelpTail = u" para a central. A resposta aparece em baixo. O car"_s + ckaa + u"cter de fim de linha pode ser escolhido (para a CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Introduza dados bin"_s + ckaa + u"rios em hexadecimal no campo de entrada e prima o bot"_s + ckan + u"o <Envie:> para enviar os dados por "_s;
    b.hexHelpTail = u" para a central. A resposta aparece em baixo. O car"_s + ckaa + u"cter de fim de linha pode ser escolhido (para a CS2 -> nenhum car"_s + ckaa + u"cter, os pacotes t"_s + ckec + u"m sempre 13 bytes!)."_s;
    b.heading = u"Exemplos de introdu"_s + ckccedille + ckan + u"o hexadecimal de comandos para a CS2:"_s;
    b.sentence = u"d"_s + ckaa + u" sempre a mesma sequ"_s + ckec + u"ncia de bytes enviada "_s + ckag + u" CS2"_s;
    b.rules = u"Os bytes zero em falta no fim s"_s + ckan + u"o acrescentados at"_s + ckea + u" o comando ter 13 bytes. Os bytes a mais s"_s + ckan + u"o cortados. Se houver espa"_s + ckccedille + u"os entre os bytes, os zeros iniciais podem ser omitidos."_s;
    return b;
}

Block norwegian()
{
    Block b;
    b.title = u"Sende kommandoene direkte"_s;
    b.send = u"Sende:"_s;
    b.mode = u"Data innstigning- og utfoldelse-m"_s + ckao + u"te:"_s;
    b.cr = u"tilf"_s + ckoo + u"ye CR-karakteren "_s + ckao + u" teksten n"_s + ckao + u"r sender"_s;
    b.lf = u"tilf"_s + ckoo + u"ye LF-karakteren "_s + ckao + u" teksten n"_s + ckao + u"r sender"_s;
    b.xorByte = u"tilf"_s + ckoo + u"ye XOR-complement "_s + ckao + u" det bin"_s + ckalige + u"r data n"_s + ckao + u"r sender"_s;
    b.network = u"Ethernet port"_s;
    b.serial = u"Serial port"_s;
    b.asciiHintHead = u"Inngikk tekst ville v"_s + ckalige + u"re sende igjennom det valgt "_s;
    b.asciiHintTail = u" idet ren ASCII-bokstaver av trykker knappen neden:"_s;
    b.hexHintHead = u"Af trykker den knap nedenst"_s + ckao + u"ende, den noterede hexadecimal data vil v"_s + ckalige + u"re sende nemlig ren bin"_s + ckalige + u"r data igennem den uds"_s + ckoo + u"gt "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"Skriv ASCII-tekst i inntastingsfeltet og trykk p"_s + ckao + u" knappen <Sende:> for "_s + ckao + u" sende teksten via "_s;
    b.asciiHelpTail = u" til sentralen. Svaret vises nedenfor. Linjesluttegnet kan velges (for CS1/ECoS -> LF)."_s;
    b.hexHelpHead = u"Skriv bin"_s + ckalige + u"re data heksadesimalt i inntastingsfeltet og trykk p"_s + ckao + u" knappen <Sende:> for "_s + ckao + u" sende dataene via "_s;
    b.hexHelpTail = u" til sentralen. Svaret vises nedenfor. Linjesluttegnet kan velges (for CS2 -> ingen tegn, pakkene er alltid 13 byte lange!)."_s;
    b.heading = u"Eksempler p"_s + ckao + u" heksadesimal inntasting av kommandoer for CS2:"_s;
    b.sentence = u"gir hver gang den samme bytesekvensen som sendes til CS2"_s;
    b.rules = u"Manglende nullbyte p"_s + ckao + u" slutten legges til til kommandoen er 13 byte lang. Overskytende byte kuttes. Hvis det st"_s + ckao + u"r mellomrom mellom bytene, kan innledende nuller utelates."_s;
    return b;
}

Block japanese()
{
    Block b;
    b.title = u"命令を直接送る"_s;
    b.send = u"送りなさい"_s;
    b.mode = u"データ入モードおよびデータ表示モード:"_s;
    b.cr = u"送った場合CR焦げるテキストに付けなさい"_s;
    b.lf = u"送った場合LF焦げるテキストに付けなさい"_s;
    b.xorByte = u"送った場合二進入力にXOR-complementを付けなさい"_s;
    b.network = u"港 Ethernet"_s;
    b.serial = u"シリアルポート"_s;
    b.asciiHintHead = u"書き入れられたテキストは指定を通って送るある "_s;
    b.asciiHintTail = u" 純粋ように下記のようにボタンを押すことによってASCII焦げる:"_s;
    b.hexHintHead = u"次ボタンを押すことによって、入力された16進法データは指定 を通って純粋なバイナリーデータとして送るある "_s;
    b.hexHintTail = u":"_s;
    b.asciiHelpHead = u"入力欄にASCIIテキストを入力し、ボタン<送りなさい>を押すと、テキストが "_s;
    b.asciiHelpTail = u" を通って制御装置へ送られます。応答は下に表示されます。行末文字を選択できます（CS1/ECoS -> LF）。"_s;
    b.hexHelpHead = u"入力欄に16進数でバイナリーデータを入力し、ボタン<送りなさい>を押すと、データが "_s;
    b.hexHelpTail = u" を通って制御装置へ送られます。応答は下に表示されます。行末文字を選択できます（CS2 -> 行末文字なし、パケットは常に13バイト！）。"_s;
    b.heading = u"CS2 向け16進数コマンド入力の例:"_s;
    b.sentence = u"いずれもCS2へ送られる同じバイト列になります"_s;
    b.rules = u"末尾の足りないゼロバイトは命令が13バイトになるまで自動的に追加されます。13バイトを超える部分は切り捨てられます。バイトの間に空白を入れれば、先頭のゼロは省略できます。"_s;
    return b;
}

Block blockFor(qint64 language)
{
    switch (language) {
    case 1:
        return french();
    case 2:
        return german();
    case 3:
        return italian();
    case 4:
        return dutch();
    case 5:
        return swedish();
    case 6:
        return spanish();
    case 7:
        return danish();
    case 8:
        return portuguese();
    case 9:
        return norwegian();
    case 11:
        return japanese();
    default:
        return english();
    }
}

} // namespace

DirectSendingTexts DirectSendingTexts::For(bool asciiMode, bool serial)
{
    const Block b = blockFor(App::get().gLanguage);
    DirectSendingTexts t;
    t.title = b.title;
    t.sendCaption = b.send;
    t.modeLabel = b.mode;
    t.appendCR = b.cr;
    t.appendLF = b.lf;
    t.appendXOR = b.xorByte;
    t.interfaceName = serial ? b.serial : b.network;
    const QString &name = t.interfaceName;
    if (asciiMode) {
        t.hint = b.asciiHintHead + name + b.asciiHintTail;
        t.helpParagraph = b.asciiHelpHead + name + b.asciiHelpTail;
    } else {
        t.hint = b.hexHintHead + name + b.hexHintTail;
        t.helpParagraph = b.hexHelpHead + name + b.hexHelpTail;
    }
    const QString &nl = cCR;
    static const char *const examples[] = {
        "000e6f6a 7 00 00 40 01 0c 4f 1a 00",
        "000e6f6a 07 00 00 40 01 0c 4f 1a 00",
        "000e6f6a07000040010c4f1a00",
        "000e 6f6a 0700 00 4001 0c4f 1a00",
        "000e 6f6a 0700 00 4001 0c4f 1a",
    };
    QString help = t.helpParagraph + nl + nl + b.heading + nl + nl;
    for (const char *example : examples)
        help += QString::fromLatin1(example) + nl;
    help += nl + b.sentence + nl + nl + u"00 0e 6f 6a 07 00 00 40 01 0c 4f 1a 00"_s + nl + nl + b.rules
            + nl + nl + App::get().LanguageStringCheckFirewallLongText();
    t.longHelp = help;
    return t;
}

QString DirectSendingTexts::NotSent()
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"non envoy"_s + ckea + u" : pas de connexion"_s;
        break;
    case 2:
        text = u"nicht gesendet: keine Verbindung"_s;
        break;
    case 3:
        text = u"non inviato: nessuna connessione"_s;
        break;
    case 4:
        text = u"niet verzonden: geen verbinding"_s;
        break;
    case 5:
        text = u"inte skickat: ingen anslutning"_s;
        break;
    case 6:
        text = u"no enviado: sin conexi"_s + ckoa + u"n"_s;
        break;
    case 7:
        text = u"ikke sendt: ingen forbindelse"_s;
        break;
    case 8:
        text = u"n"_s + ckan + u"o enviado: sem liga"_s + ckccedille + ckan + u"o"_s;
        break;
    case 9:
        text = u"ikke sendt: ingen tilkobling"_s;
        break;
    case 11:
        text = u"未送信: 接続されていません"_s;
        break;
    default:
        text = u"not sent: not connected"_s;
        break;
    }
    return text;
}

QString DirectSendingTexts::NothingToSend()
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"non envoy"_s + ckea + u" : rien "_s + ckag + u" envoyer"_s;
        break;
    case 2:
        text = u"nicht gesendet: nichts zu senden"_s;
        break;
    case 3:
        text = u"non inviato: niente da inviare"_s;
        break;
    case 4:
        text = u"niet verzonden: niets te verzenden"_s;
        break;
    case 5:
        text = u"inte skickat: inget att skicka"_s;
        break;
    case 6:
        text = u"no enviado: nada que enviar"_s;
        break;
    case 7:
        text = u"ikke sendt: intet at sende"_s;
        break;
    case 8:
        text = u"n"_s + ckan + u"o enviado: nada para enviar"_s;
        break;
    case 9:
        text = u"ikke sendt: ingenting "_s + ckao + u" sende"_s;
        break;
    case 11:
        text = u"未送信: 送信するデータがありません"_s;
        break;
    default:
        text = u"not sent: nothing to send"_s;
        break;
    }
    return text;
}

QString DirectSendingTexts::NoReply(qint64 seconds)
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"pas de r"_s + ckea + u"ponse dans les %1 s"_s;
        break;
    case 2:
        text = u"keine Antwort innerhalb von %1 s"_s;
        break;
    case 3:
        text = u"nessuna risposta entro %1 s"_s;
        break;
    case 4:
        text = u"geen antwoord binnen %1 s"_s;
        break;
    case 5:
        text = u"inget svar inom %1 s"_s;
        break;
    case 6:
        text = u"sin respuesta en %1 s"_s;
        break;
    case 7:
        text = u"intet svar inden for %1 s"_s;
        break;
    case 8:
        text = u"sem resposta em %1 s"_s;
        break;
    case 9:
        text = u"intet svar innen %1 s"_s;
        break;
    case 11:
        text = u"%1 秒以内に応答がありません"_s;
        break;
    default:
        text = u"no reply within %1 s"_s;
        break;
    }
    return text.arg(seconds);
}

QString DirectSendingTexts::InvalidCharacter(qint64 line, const QString &where)
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"ligne %1 : caract"_s + ckeg + u"re non valide %2 - rien n'a "_s + ckea + u"t"_s + ckea + u" envoy"_s + ckea;
        break;
    case 2:
        text = u"Zeile %1: ung"_s + ckue + u"ltiges Zeichen %2 - nichts gesendet"_s;
        break;
    case 3:
        text = u"riga %1: carattere non valido %2 - niente inviato"_s;
        break;
    case 4:
        text = u"regel %1: ongeldig teken %2 - niets verzonden"_s;
        break;
    case 5:
        text = u"rad %1: ogiltigt tecken %2 - inget skickat"_s;
        break;
    case 6:
        text = u"l"_s + ckia + u"nea %1: car"_s + ckaa + u"cter no v"_s + ckaa + u"lido %2 - no se envi"_s + ckoa + u" nada"_s;
        break;
    case 7:
        text = u"linje %1: ugyldigt tegn %2 - intet sendt"_s;
        break;
    case 8:
        text = u"linha %1: car"_s + ckaa + u"cter inv"_s + ckaa + u"lido %2 - nada enviado"_s;
        break;
    case 9:
        text = u"linje %1: ugyldig tegn %2 - ingenting sendt"_s;
        break;
    case 11:
        text = u"%1 行目: 無効な文字 %2 - 送信しませんでした"_s;
        break;
    default:
        text = u"line %1: invalid character %2 - nothing sent"_s;
        break;
    }
    return text.arg(line).arg(where);
}

QString DirectSendingTexts::EmptyFrame()
{
    QString text;
    switch (App::get().gLanguage) {
    case 1:
        text = u"non envoy"_s + ckea + u" : une trame de z"_s + ckea + u"ros seulement n'est jamais envoy"_s + ckea + u"e"_s;
        break;
    case 2:
        text = u"nicht gesendet: ein Rahmen aus lauter Null-Bytes wird nie gesendet"_s;
        break;
    case 3:
        text = u"non inviato: un frame di soli byte zero non viene mai inviato"_s;
        break;
    case 4:
        text = u"niet verzonden: een frame van alleen nulbytes wordt nooit verzonden"_s;
        break;
    case 5:
        text = u"inte skickat: en ram med bara nollbyte skickas aldrig"_s;
        break;
    case 6:
        text = u"no enviado: una trama solo de bytes cero nunca se env"_s + ckia + u"a"_s;
        break;
    case 7:
        text = u"ikke sendt: en ramme kun af nul-bytes sendes aldrig"_s;
        break;
    case 8:
        text = u"n"_s + ckan + u"o enviado: uma trama s"_s + ckoa + u" de bytes zero nunca "_s + ckea + u" enviada"_s;
        break;
    case 9:
        text = u"ikke sendt: en ramme med bare null-byte sendes aldri"_s;
        break;
    case 11:
        text = u"未送信: ゼロのバイトだけのフレームは送信されません"_s;
        break;
    default:
        text = u"not sent: a frame of zero bytes only is never sent"_s;
        break;
    }
    return text;
}
