/*
 * Checks the wordings App returns for each language code and the labels of its keyword dictionary.
 * Tests reset the App, set gLanguage and call a text function, which reads the language at the
 * time of the call. The special letters come from the static entries of Sonderzeichen, shared by
 * all tests here, so a test first puts them into a known state, either with markers or with
 * InitSonderzeichen. The tables from the included headers drive checkTable and the dictionary
 * loops, while wordings with a special rule have tests of their own.
 */
#include "AppTextsGivenDictionary.h"
#include "AppTextsGivenTexts.h"
#include "AppTextsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace {

// Codes every text is asked for: the menu languages, the two languages only a stored preference
// can give, and codes that no text function knows.
const qint64 kProbeCodes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 24, 25, 26, 27, 1000};

// Looks a code up in one of a row's code lists; an empty list gives false.
bool has(const std::vector<qint64> &codes, qint64 code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool hasNonAscii(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; });
}

// Used by the line-end test to walk through all tables at once. The spans only view the tables and
// copy no rows. A new table needs an entry here and also its own checkTable test below.
const std::span<const TextFunctionCase> kAllTables[] = {
    kConnectionTexts, kOperationTexts, kMenusTexts, kMfxTexts,
    kPreferencesTexts, kDocumentsTexts, kFunctionMappingTexts,
};

// Per function: every given wording byte for byte (entries as markers); the English text for
// every code without a wording of its own and for the codes whose own wording is the English
// one; a non-empty text for every covered code, in Japanese letters for Japanese, and a text of
// its own for Polish and Hungarian where a function has one.
void checkTable(std::span<const TextFunctionCase> table)
{
    App &app = App::resetForTests();
    MarkedSonderzeichen marked;
    // The failing line is the same for all tables, so the two traces add the function name and the
    // language code to a message.
    for (const TextFunctionCase &c : table) {
        SCOPED_TRACE(c.name);
        app.gLanguage = 0;
        const QString english = c.call();
        // The English text is the yardstick for the row, so an empty one ends the check of the
        // whole table, not just of this row.
        ASSERT_FALSE(english.isEmpty());
        for (const qint64 code : kProbeCodes) {
            SCOPED_TRACE(code);
            app.gLanguage = code;
            const QString text = c.call();
            const bool own = has(c.ownCodes, code);
            EXPECT_FALSE(text.isEmpty());
            // A code in ownCodes may still be in englishCodes when its own wording happens to be
            // the English one. A code in ownCodes alone is not required to differ, except for 25
            // and 26 below.
            if (!own || has(c.englishCodes, code)) {
                EXPECT_EQ(text, english);
            }
            if (own && code == 11) {
                EXPECT_TRUE(hasNonAscii(text)) << text.toStdString();
            }
            if (own && (code == 25 || code == 26)) {
                EXPECT_NE(text, english);
            }
        }
        // Exact wordings are compared last and only where the row gives one; for other codes the
        // looser checks above have to do.
        for (const GivenText &g : c.given) {
            app.gLanguage = g.code;
            EXPECT_EQ(c.call(), QString::fromUtf8(g.text)) << "code " << g.code;
        }
    }
}

} // namespace

TEST(AppTexts, ConnectionTexts) { checkTable(kConnectionTexts); }
TEST(AppTexts, OperationTexts) { checkTable(kOperationTexts); }
TEST(AppTexts, MenuTexts) { checkTable(kMenusTexts); }
TEST(AppTexts, MfxTexts) { checkTable(kMfxTexts); }
TEST(AppTexts, PreferencesTexts) { checkTable(kPreferencesTexts); }
TEST(AppTexts, DocumentTexts) { checkTable(kDocumentsTexts); }
TEST(AppTexts, FunctionMappingTexts) { checkTable(kFunctionMappingTexts); }

// With the start-up values of the special characters, joined texts read as ASCII
// transliterations while letters written directly keep their form.
TEST(AppTexts, JoinedTextsShowTransliterations)
{
    App &app = App::resetForTests();
    // The entries are static, so another test in the same process may have left different ones;
    // the expected words hold only for the start-up values.
    Sonderzeichen::InitSonderzeichen();
    // "csak előre iranyban" shows both kinds in one text: "ő" is written directly and stays, while
    // the "a" in "iranyban" comes from an entry and has lost its accent. The lambdas ask
    // App::get() while the loop sets the language through app, so both must be the same object.
    const struct
    {
        qint64 code;
        std::function<QString()> call;
        const char *shown;
    } cases[] = {
        {2, [] { return App::get().LanguageStringDevice(); }, "Geraet"},
        {2, [] { return App::get().LanguageStringScale(); }, "Massstab"},
        {2, [] { return App::get().LanguageStringBackward(); }, "rueckwaerts"},
        {2, [] { return App::get().LanguageStringZoomIn(); }, "Ansicht vergroessern"},
        {2, [] { return App::get().LanguageStringNoChanges(); }, "keine Aenderung"},
        {2, [] { return App::get().LanguageStringPreferences(true); }, "Praeferenzen"},
        {2, [] { return App::get().LanguageStringTextSizeIncrease(); }, "Textgroesse vergroessern"},
        {2, [] { return App::get().LanguageStringIgnoreSensorEvents(); }, "Ignoriere Rueckmelder-Ereignisse"},
        {1, [] { return App::get().LanguageStringUpload(); }, "Telecharger"},
        {6, [] { return App::get().LanguageStringBackward(); }, "al reves"},
        {8, [] { return App::get().LanguageStringFunctionRange(); }, "Gama de funcoes"},
        {26, [] { return App::get().LanguageStringNurVorwaerts(); }, "csak előre iranyban"},
        {25, [] { return App::get().LanguageStringClearAllMarkings(); }, "Usuń wszystkie oznaczenia"},
        {11, [] { return App::get().LanguageStringStopWatch(); }, "ストップウォッチ"},
    };
    for (const auto &c : cases) {
        app.gLanguage = c.code;
        EXPECT_EQ(c.call(), QString::fromUtf8(c.shown));
    }
}

// Changes one entry between two calls with the same language. The second call must show the new
// letter, so a text function must not keep a finished text from an earlier call.
TEST(AppTexts, TextsAreJoinedFromTheEntriesAtEachCall)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    app.gLanguage = 2;
    EXPECT_EQ(app.LanguageStringDevice(), u"Geraet"_s);
    Sonderzeichen::ckae = u"ä"_s;
    EXPECT_EQ(app.LanguageStringDevice(), u"Gerät"_s);
    // The dictionary joins its labels from the same entries, so the changed letter shows up there
    // as well.
    EXPECT_EQ(app.DictionaryTranslation(u"volume"_s, 2), u"Lautstärke"_s);
    // Brings the start-up letters back, which the last check needs and which keeps the changed
    // entry from reaching later tests.
    Sonderzeichen::InitSonderzeichen();
    EXPECT_EQ(app.LanguageStringDevice(), u"Geraet"_s);
}

// Only the boot-after-initialisation caption breaks its line (once, in every language that
// has it); no other text holds a line end.
TEST(AppTexts, OnlyTheBootCaptionHoldsALineEnd)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    for (const auto &table : kAllTables) {
        for (const TextFunctionCase &c : table) {
            // Wrapped in QByteArray, the name is compared by its characters and not by its
            // address.
            const bool boot = QByteArray(c.name) == "LanguageStringSendeBootNachInit";
            for (const qint64 code : kProbeCodes) {
                app.gLanguage = code;
                // The count is expected for every probe code, so the caption must also break its
                // line where it falls back to English.
                EXPECT_EQ(c.call().count(u'\n'), boot ? 1 : 0) << c.name << " code " << code;
            }
        }
    }
}

TEST(AppTexts, ArgumentsAreJoinedAsGiven)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    app.gLanguage = 0;
    EXPECT_EQ(app.LanguageStringPressHereToConnectTo(u"SerialPort"_s), u"press here to connect to the SerialPort"_s);
    EXPECT_EQ(app.LanguageStringGoToFirstAccAddr(u"DCC"_s), u"go to the first address of DCC-accessories"_s);
    app.gLanguage = 2;
    // With an empty argument the text ends after the last word, without a dangling "of" or blank.
    EXPECT_EQ(app.LanguageStringGoToFirstAccAddr(QString()), u"gehe zur ersten Schaltartikeladresse"_s);
    app.gLanguage = 11;
    // The argument's place depends on the language: in Japanese it comes last in this text and
    // first in the next one, so a caller cannot simply append it.
    EXPECT_TRUE(app.LanguageStringGoToFirstAccAddr(u"DCC"_s).endsWith(u"します DCC"_s));
    EXPECT_TRUE(app.LanguageStringPressHereToConnectTo(u"CS2"_s).startsWith(u"CS2に"_s));

    // The formal wording differs only in German and Norwegian.
    for (const qint64 code : kProbeCodes) {
        app.gLanguage = code;
        if (code == 2 || code == 9) {
            EXPECT_NE(app.LanguageStringPreferences(true), app.LanguageStringPreferences(false));
        } else {
            EXPECT_EQ(app.LanguageStringPreferences(true), app.LanguageStringPreferences(false)) << code;
        }
    }
}

TEST(AppTexts, TextsOthersRelyOn)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    for (const qint64 code : kProbeCodes) {
        app.gLanguage = code;
        // A sensor list's menu item is found again by the number after its first "#".
        EXPECT_FALSE(app.LanguageStringSingleListOfSensors().contains(u'#')) << code;
        // The help window appends the missing-library hint whatever the language.
        EXPECT_TRUE(app.LanguageStringRequiresZLIB().endsWith(u": https://zlib.net/"_s)) << code;
        // The English menu item keeps both ampersands.
        if (code == 0) {
            // In a Qt menu text a single "&" marks the shortcut letter and "&&" shows one
            // ampersand, so dropping one would change the caption.
            EXPECT_EQ(app.LanguageStringDesaktivate(), u"clear && disable"_s);
        }
    }
    // A network adapter number follows the Japanese text after its blank.
    app.gLanguage = 11;
    EXPECT_TRUE(app.LanguageStringEthernetCardNr().endsWith(u' '));
    // Shared wordings.
    for (const qint64 code : {5, 7, 9}) {
        app.gLanguage = code;
        EXPECT_EQ(app.LanguageStringNone(), u"ingen"_s);
        EXPECT_EQ(app.LanguageStringVorsignal(), u"Foersignal"_s);
    }
    app.gLanguage = 7;
    // Kept in a variable because the language changes before the comparison. The test only demands
    // that both languages agree and leaves the wording itself open.
    const QString danishSending = app.LanguageStringSending();
    app.gLanguage = 9;
    EXPECT_EQ(app.LanguageStringSending(), danishSending);
}

TEST(AppTexts, DecimalSeparatorFollowsTheLanguage)
{
    App &app = App::resetForTests();
    const struct
    {
        qint64 code;
        const char *separator;
    } cases[] = {
        {-5, "."}, {-1, "."}, {0, "."},  {1, ","},  {2, ","},  {9, ","},  {10, "."},
        {11, "."}, {12, ","}, {15, ","}, {16, "."}, {17, ","}, {18, ","}, {19, "."},
        {23, "."}, {24, ","}, {25, ","}, {26, ","}, {1000, ","},
    };
    for (const auto &c : cases) {
        app.gLanguage = c.code;
        EXPECT_EQ(app.LanguageDecimalSeparator(), QString::fromLatin1(c.separator)) << c.code;
    }
}

// ---- Keyword dictionary ----

namespace {
// Languages that must label every key of kDictionaryEnglish. Code 2 is left out because its list
// has gaps: "fahrstrasse" has no label there.
const qint64 kFullLists[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 11};
}

TEST(DictionaryTranslation, EnglishAndGermanLabels)
{
    App &app = App::resetForTests();
    MarkedSonderzeichen marked;
    for (const auto &[key, label] : kDictionaryEnglish) {
        EXPECT_EQ(app.DictionaryTranslation(QString::fromLatin1(key), 0), QString::fromUtf8(label));
        // The lower-case key must find the same label, since the lookup ignores case.
        EXPECT_EQ(app.DictionaryTranslation(QString::fromLatin1(key).toLower(), 0), QString::fromUtf8(label));
    }
    for (const auto &[key, label] : kDictionaryGerman)
        EXPECT_EQ(app.DictionaryTranslation(QString::fromLatin1(key), 2), QString::fromUtf8(label));
    // Only the presence of this label is checked, not its wording.
    EXPECT_FALSE(app.DictionaryTranslation(u"tachomax"_s, 2).isEmpty());
    // German words have no German label.
    EXPECT_TRUE(app.DictionaryTranslation(u"fahrstrasse"_s, 2).isEmpty());
    EXPECT_TRUE(app.DictionaryTranslation(u"SEITE"_s, 2).isEmpty());
}

// Here each row carries its own language code, so one table covers labels in several languages.
TEST(DictionaryTranslation, LabelsGivenInEveryLanguage)
{
    App &app = App::resetForTests();
    MarkedSonderzeichen marked;
    for (const auto &[code, key, label] : kDictionaryGivenInFull)
        EXPECT_EQ(app.DictionaryTranslation(QString::fromLatin1(key), code), QString::fromUtf8(label))
            << key << " " << code;
}

TEST(DictionaryTranslation, EveryFullListLabelsEveryKey)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    // Takes app by reference and builds the QString, so the checks below can pass plain keys.
    auto label = [&](const char *key, qint64 code) {
        return app.DictionaryTranslation(QString::fromLatin1(key), code);
    };
    for (const qint64 code : kFullLists) {
        SCOPED_TRACE(code);
        for (const auto &entry : kDictionaryEnglish)
            EXPECT_FALSE(label(entry.first, code).isEmpty()) << entry.first;
        // Technical names stay recognisable in each of these languages: the protocol prefix must
        // survive translation, while the words after it are free.
        EXPECT_EQ(label("SID", code), u"SID"_s);
        EXPECT_TRUE(label("MFXUID", code).startsWith(u"mfx-MAC-"_s));
        EXPECT_TRUE(label("XPROTOKOLL", code).startsWith(u"X-"_s));
        EXPECT_TRUE(label("MFXTYP", code).startsWith(u"mfx-"_s));
        EXPECT_TRUE(label("LRULOKS", code).contains(u"lru"_s, Qt::CaseInsensitive));
    }
    // Different keys may share a Japanese label: singular and plural of "FAHRSTRASSE" give the
    // same word.
    EXPECT_EQ(label("FAHRSTRASSE", 11), label("FAHRSTRASSEN", 11));
    EXPECT_EQ(label("SEITEN-ID", 11), u"ページ"_s);
    EXPECT_EQ(label("x", 11), u"水平に"_s);
}

// The lookup ignores case but otherwise needs the exact keyword. An empty result means that there
// is no label, and this also holds for a language without a list: unlike the text functions, the
// dictionary does not fall back to English, so "name" with code 25 gives nothing.
TEST(DictionaryTranslation, LookupRules)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    const struct
    {
        const char *keyword;
        qint64 code;
        const char *label;
    } cases[] = {
        {"fahrstrasse", 0, "Route"},
        {"fahrstrasse", 1, "Route"},
        {"fahrstrasse", 2, ""},
        {"Seiten-ID", 0, "Page-ID"},
        {"sEITEN-id", 0, "Page-ID"},
        {"seite", 11, "ページ"},
        {"AV", 2, "Anfahrverzoegerung"},
        {"sid", 2, ""},
        {"x", 0, "horizontally"},
        // No trimming, and a heading that already carries its label is no keyword.
        {" fahrstrasse", 0, ""},
        {"fahrstrasse ", 0, ""},
        {"fahrstrasse (Route)", 0, ""},
        {"", 0, ""},
        {"nosuchkey", 0, ""},
        // Languages without a list.
        {"name", 10, ""},
        {"name", 12, ""},
        {"name", 25, ""},
        {"name", 26, ""},
        {"name", -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app.DictionaryTranslation(QString::fromUtf8(c.keyword), c.code), QString::fromUtf8(c.label))
            << c.keyword << " " << c.code;
}
