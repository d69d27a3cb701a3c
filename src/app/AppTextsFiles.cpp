// Texts of opening files and reading the preferences file: what keeps a file from being read.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "app/LanguageWords.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

namespace {

// Reads the language anew at each call and lets PickLanguage choose one entry. The words are built
// as a temporary in the caller's expression; the result is returned as a QString by value, so it
// stays valid after that temporary is gone. Markers such as %1 are still unfilled in the result,
// and callers fill them afterwards.
QString pick(const LanguageWords &w)
{
    return PickLanguage(App::get().gLanguage, w);
}

} // namespace

// The full stop is set off from the path by a blank in every language, so that it cannot be taken
// for part of the file name.
QString AppTexts::LanguageStringNotARegularFile(const QString &path) const
{
    // The entries have no labels and count by position: English, French, German, Italian, Dutch,
    // Swedish, Spanish, Danish, Portuguese, Norwegian, Japanese. Japanese is eleventh, at index 10
    // when counted from 0, though its language number is 11, so position and number are not the
    // same thing. Swapping two entries still compiles and shows users the wrong language. All
    // eleven strings are built at each call, even though one is used.
    return pick({u"not a regular file, not opened: %1 ."_s,
                 u"pas un fichier ordinaire, non ouvert : %1 ."_s,
                 u"keine gew"_s + ckoe + u"hnliche Datei, nicht ge"_s + ckoe + u"ffnet: %1 ."_s,
                 u"non "_s + ckeg + u" un file normale, non aperto: %1 ."_s,
                 u"geen gewoon bestand, niet geopend: %1 ."_s,
                 u"inte en vanlig fil, inte "_s + ckoe + u"ppnad: %1 ."_s,
                 u"no es un archivo normal, no se ha abierto: %1 ."_s,
                 u"ikke en almindelig fil, ikke "_s + ckao + u"bnet: %1 ."_s,
                 u"n"_s + ckan + u"o "_s + ckea + u" um ficheiro normal, n"_s + ckan + u"o aberto: %1 ."_s,
                 u"ikke en vanlig fil, ikke "_s + ckao + u"pnet: %1 ."_s,
                 u"通常のファイルではないため開きません: %1 ."_s})
        .arg(path);
}

// The limit of 16 MiB is part of the words in all eleven entries, with "Mio" as the French unit,
// and must be kept equal to the limit that is really applied. The path goes on a line of its own
// after \n, so the place that shows this text has to cope with two lines.
QString AppTexts::LanguageStringFileTooLarge(const QString &path) const
{
    return pick({u"The file is too large to be opened (more than 16 MiB):\n%1"_s,
                 u"Le fichier est trop volumineux pour "_s + ckec + u"tre ouvert (plus de 16 Mio) :\n%1"_s,
                 u"Die Datei ist zu gro"_s + csz + u", um ge"_s + ckoe + u"ffnet zu werden (mehr als 16 MiB):\n%1"_s,
                 u"Il file "_s + ckeg + u" troppo grande per essere aperto (oltre 16 MiB):\n%1"_s,
                 u"Het bestand is te groot om te openen (meer dan 16 MiB):\n%1"_s,
                 u"Filen "_s + ckae + u"r f"_s + ckoe + u"r stor f"_s + ckoe + u"r att "_s + ckoe
                     + u"ppnas (mer "_s + ckae + u"n 16 MiB):\n%1"_s,
                 u"El archivo es demasiado grande para abrirlo (m"_s + ckaa + u"s de 16 MiB):\n%1"_s,
                 u"Filen er for stor til at blive "_s + ckao + u"bnet (mere end 16 MiB):\n%1"_s,
                 u"O ficheiro "_s + ckea + u" demasiado grande para ser aberto (mais de 16 MiB):\n%1"_s,
                 u"Filen er for stor til "_s + ckao + u" bli "_s + ckao + u"pnet (mer enn 16 MiB):\n%1"_s,
                 u"ファイルが大きすぎて開けません（16 MiB超）:\n%1"_s})
        .arg(path);
}

// The problem is inserted as it was passed, so it appears in whatever language the caller
// supplies, even inside a translated sentence. Path a.json, problem "bad value" and offset 12 give
// "file not valid JSON: a.json (bad value at offset 12)." in English.
QString AppTexts::LanguageStringNotValidJson(const QString &path, const QString &problem, qint64 offset) const
{
    // The call of arg with three strings fills %1, %2 and %3 in a single pass. Three chained calls
    // would search the inserted text again, so a path containing "%2" would have the problem
    // written into it. This form takes strings only, which is why the offset is turned into one
    // first.
    return pick({u"file not valid JSON: %1 (%2 at offset %3)."_s,
                 u"fichier JSON non valide : %1 (%2 "_s + ckag + u" la position %3)."_s,
                 u"keine g"_s + ckue + u"ltige JSON-Datei: %1 (%2 an Position %3)."_s,
                 u"file JSON non valido: %1 (%2 alla posizione %3)."_s,
                 u"geen geldig JSON-bestand: %1 (%2 op positie %3)."_s,
                 u"ingen giltig JSON-fil: %1 (%2 vid position %3)."_s,
                 u"archivo JSON no v"_s + ckaa + u"lido: %1 (%2 en la posici"_s + ckoa + u"n %3)."_s,
                 u"ingen gyldig JSON-fil: %1 (%2 ved position %3)."_s,
                 u"ficheiro JSON inv"_s + ckaa + u"lido: %1 (%2 na posi"_s + ckccedille + ckan + u"o %3)."_s,
                 u"ikke en gyldig JSON-fil: %1 (%2 ved posisjon %3)."_s,
                 u"有効なJSONファイルではありません: %1 (%2、位置 %3)。"_s})
        .arg(path, problem, QString::number(offset));
}

QString AppTexts::LanguageStringNotAReadableFile(const QString &path) const
{
    // Several entries share a line here, so count them by their commas and not by lines when
    // changing one. The order is the same as in the other lists.
    return pick({u"not a readable file: %1"_s, u"fichier illisible : %1"_s, u"keine lesbare Datei: %1"_s,
                 u"file non leggibile: %1"_s, u"geen leesbaar bestand: %1"_s,
                 u"ingen l"_s + ckae + u"sbar fil: %1"_s, u"archivo no legible: %1"_s,
                 u"ingen l"_s + ckalige + u"sbar fil: %1"_s, u"ficheiro ileg"_s + ckia + u"vel: %1"_s,
                 u"ikke en lesbar fil: %1"_s, u"読み取れないファイル: %1"_s})
        .arg(path);
}

// The entries have no marker and the result gets no arg call. If a path or limit is added to the
// words, arg must be added too, or users will see a bare "%1".
QString AppTexts::LanguageStringPreferencesTooLarge() const
{
    return pick({u"Preferences file is too large; it will not be read."_s,
                 u"Le fichier de pr"_s + ckea + u"f"_s + ckea + u"rences est trop volumineux ; il ne sera pas lu."_s,
                 u"Die Einstellungsdatei ist zu gro"_s + csz + u"; sie wird nicht gelesen."_s,
                 u"Il file delle preferenze "_s + ckeg + u" troppo grande; non verr"_s + ckag + u" letto."_s,
                 u"Het voorkeurenbestand is te groot; het wordt niet gelezen."_s,
                 u"Inst"_s + ckae + u"llningsfilen "_s + ckae + u"r f"_s + ckoe + u"r stor; den l"_s + ckae
                     + u"ses inte."_s,
                 u"El archivo de preferencias es demasiado grande; no se leer"_s + ckaa + u"."_s,
                 u"Indstillingsfilen er for stor; den bliver ikke l"_s + ckalige + u"st."_s,
                 u"O ficheiro de prefer"_s + ckec + u"ncias "_s + ckea + u" demasiado grande; n"_s + ckan
                     + u"o ser"_s + ckaa + u" lido."_s,
                 u"Innstillingsfilen er for stor; den blir ikke lest."_s,
                 u"設定ファイルが大きすぎるため読み込みません。"_s});
}

// The wording promises that only the unreadable settings fall back to their defaults, so it is
// true where the rest of the file was taken over. The texts for a file too large or with a wrong
// version-ID say instead that nothing is read.
QString AppTexts::LanguageStringPreferencesDamaged() const
{
    // An entry ends at its comma, not at the end of a line: a line starting with + continues the
    // one above. The Dutch and Norwegian entries are split into two neighbouring literals, which
    // the compiler joins into one before _s applies, with the u prefix covering both. A comma
    // between the halves would split the entry and break the order of the languages.
    return pick({u"Preferences file is damaged; settings that could not be read keep their defaults."_s,
                 u"Le fichier de pr"_s + ckea + u"f"_s + ckea + u"rences est endommag"_s + ckea + u" ; les r"_s
                     + ckea + u"glages illisibles gardent leur valeur par d"_s + ckea + u"faut."_s,
                 u"Die Einstellungsdatei ist besch"_s + ckae
                     + u"digt; Einstellungen, die nicht gelesen werden konnten, behalten ihre Standardwerte."_s,
                 u"Il file delle preferenze "_s + ckeg
                     + u" danneggiato; le impostazioni illeggibili mantengono i valori predefiniti."_s,
                 u"Het voorkeurenbestand is beschadigd; instellingen die niet gelezen konden worden, houden "
                 "hun standaardwaarde."_s,
                 u"Inst"_s + ckae + u"llningsfilen "_s + ckae + u"r skadad; inst"_s + ckae
                     + u"llningar som inte kunde l"_s + ckae + u"sas beh"_s + ckao + u"ller sina standardv"_s
                     + ckae + u"rden."_s,
                 u"El archivo de preferencias est"_s + ckaa + u" da"_s + cknt
                     + u"ado; los ajustes que no se pudieron leer conservan sus valores predeterminados."_s,
                 u"Indstillingsfilen er beskadiget; indstillinger, der ikke kunne l"_s + ckalige
                     + u"ses, beholder deres standardv"_s + ckalige + u"rdier."_s,
                 u"O ficheiro de prefer"_s + ckec + u"ncias est"_s + ckaa + u" danificado; as defini"_s + ckccedille
                     + ckon + u"es que n"_s + ckan + u"o foi poss"_s + ckia + u"vel ler mant"_s + ckec
                     + u"m os valores predefinidos."_s,
                 u"Innstillingsfilen er skadet; innstillinger som ikke kunne leses, beholder "
                 "standardverdiene."_s,
                 u"設定ファイルが壊れています。読み込めなかった設定は既定値のままです。"_s});
}

// The text gives no cause. Where the cause is known to be size, an empty file, damage or a wrong
// version-ID, the text made for that case tells the user more.
QString AppTexts::LanguageStringPreferencesCannotBeRead() const
{
    return pick({u"Preferences file cannot be read."_s,
                 u"Le fichier de pr"_s + ckea + u"f"_s + ckea + u"rences ne peut pas "_s + ckec + u"tre lu."_s,
                 u"Die Einstellungsdatei kann nicht gelesen werden."_s,
                 u"Il file delle preferenze non pu"_s + ckog + u" essere letto."_s,
                 u"Het voorkeurenbestand kan niet worden gelezen."_s,
                 u"Inst"_s + ckae + u"llningsfilen kan inte l"_s + ckae + u"sas."_s,
                 u"No se puede leer el archivo de preferencias."_s,
                 u"Indstillingsfilen kan ikke l"_s + ckalige + u"ses."_s,
                 u"O ficheiro de prefer"_s + ckec + u"ncias n"_s + ckan + u"o pode ser lido."_s,
                 u"Innstillingsfilen kan ikke leses."_s,
                 u"設定ファイルを読み込めません。"_s});
}

// This states only the condition of the file and, unlike the text for a damaged one, says nothing
// about what happens to the settings.
QString AppTexts::LanguageStringPreferencesEmpty() const
{
    return pick({u"Preferences file is empty."_s,
                 u"Le fichier de pr"_s + ckea + u"f"_s + ckea + u"rences est vide."_s,
                 u"Die Einstellungsdatei ist leer."_s,
                 u"Il file delle preferenze "_s + ckeg + u" vuoto."_s,
                 u"Het voorkeurenbestand is leeg."_s,
                 u"Inst"_s + ckae + u"llningsfilen "_s + ckae + u"r tom."_s,
                 u"El archivo de preferencias est"_s + ckaa + u" vac"_s + ckia + u"o."_s,
                 u"Indstillingsfilen er tom."_s,
                 u"O ficheiro de prefer"_s + ckec + u"ncias est"_s + ckaa + u" vazio."_s,
                 u"Innstillingsfilen er tom."_s,
                 u"設定ファイルが空です。"_s});
}

// Neither the ID found nor the one expected is named, so the texts stay true when the expected ID
// changes. They do say that the file will not be read, which ties them to a caller that gives up
// on the whole file.
QString AppTexts::LanguageStringPreferencesWrongVersionId() const
{
    // Words are cut wherever a special character falls, so a blank may open the next fragment:
    // after "erron" and é comes " ; il ne sera pas lu.", with the blank French sets before a
    // semicolon. Keep such leading blanks when rewording.
    return pick({u"Preferences file has wrong version-ID; will not be read."_s,
                 u"Le fichier de pr"_s + ckea + u"f"_s + ckea + u"rences a un identifiant de version erron"_s
                     + ckea + u" ; il ne sera pas lu."_s,
                 u"Die Einstellungsdatei hat eine falsche Versionskennung; sie wird nicht gelesen."_s,
                 u"Il file delle preferenze ha un identificativo di versione errato; non verr"_s + ckag
                     + u" letto."_s,
                 u"Het voorkeurenbestand heeft een verkeerde versie-ID; het wordt niet gelezen."_s,
                 u"Inst"_s + ckae + u"llningsfilen har fel versions-ID; den l"_s + ckae + u"ses inte."_s,
                 u"El archivo de preferencias tiene un identificador de versi"_s + ckoa
                     + u"n err"_s + ckoa + u"neo; no se leer"_s + ckaa + u"."_s,
                 u"Indstillingsfilen har et forkert versions-id; den bliver ikke l"_s + ckalige + u"st."_s,
                 u"O ficheiro de prefer"_s + ckec + u"ncias tem um identificador de vers"_s + ckan
                     + u"o errado; n"_s + ckan + u"o ser"_s + ckaa + u" lido."_s,
                 u"Innstillingsfilen har feil versjons-ID; den blir ikke lest."_s,
                 u"設定ファイルのバージョンIDが正しくないため読み込みません。"_s});
}
