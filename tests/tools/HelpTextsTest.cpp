// The help texts without a window: which language gets which texts, the joined fragments (menu
// captions, keyword labels, shared texts), the version history page and the repacking guide.
#include "app/App.h"
#include "tools/HelpTexts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HelpTextsTest : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override { App::resetForTests(); }

    static HelpTexts textsFor(qint64 code, const QString &news = u"News..."_s)
    {
        App::get().gLanguage = code;
        HelpTextInputs in;
        in.appName = App::get().gAppName;
        in.helpMenuCaption = u"Help"_s;
        in.newsItemCaption = news;
        in.editMenuCaption = u"&Bearbeiten"_s;
        in.editUndoCaption = u"&R\u00fcckg\u00e4ngig"_s;
        return HelpTexts::For(in);
    }
};

} // namespace

TEST_F(HelpTextsTest, EachLanguageGetsItsOwnTextsAndEveryOtherCodeTheEnglishOnes)
{
    const HelpTexts english = textsFor(0);
    const QString englishZlibNote = u" "_s + App::get().LanguageStringRequiresZLIB();
    struct Case
    {
        qint64 code;
        QString tab0;
        QString firstNoteStart; // the oldest version note
        bool germanRepack;
    };
    const Case cases[] = {
        {0, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {1, u"Ce qui a editer"_s, u"En oct. 2009"_s, false},
        {2, u"Aufgabenstellung"_s, u"Im Okt. 2009"_s, true},
        {3, u"Scopo di programma"_s, u"In Oct. 2009"_s, false},
        {4, u"Doel van het programma"_s, u"In Oct. 2009"_s, false},
        {5, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {6, u"Proposito del programa"_s, u"In Oct. 2009"_s, false},
        {7, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {8, u"O que editar"_s, u"In Oct. 2009"_s, false},
        {9, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {10, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {11, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {25, u"What to edit"_s, u"In Oct. 2009"_s, false},
        {-1, u"What to edit"_s, u"In Oct. 2009"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const HelpTexts t = textsFor(c.code);
        const bool ownTexts = QList<qint64>{1, 2, 3, 4, 6, 8}.contains(c.code);
        EXPECT_EQ(t.title, u"BRWD Help"_s);
        EXPECT_EQ(t.tabCaptions[0], c.tab0);
        EXPECT_EQ(t.tabCaptions[2], App::get().LanguageStringUpload());
        EXPECT_EQ(t.tabCaptions[3], u"Repacking TGZ"_s);
        EXPECT_EQ(t.tabCaptions[4], App::get().LanguageStringSending());
        EXPECT_EQ(t.taskEdit[2], u"gleisbild.cs2"_s);
        EXPECT_EQ(t.taskEdit[4], u"prefs.cs2"_s);
        EXPECT_EQ(t.terrUpload[5], App::get().LanguageStringCheckFirewallLongText());
        // Every text of the three label pages is set, and a language of its own words them all.
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(t.taskEdit[i].isEmpty()) << i;
        for (int i = 0; i < 9; ++i) {
            EXPECT_FALSE(t.terrEdit[i].isEmpty()) << i;
            EXPECT_EQ(t.terrEdit[i] != english.terrEdit[i], ownTexts) << i;
        }
        // (the upload paragraph compared without the zlib note, which every code words itself)
        const QString zlibNote = u" "_s + App::get().LanguageStringRequiresZLIB();
        for (int i = 0; i < 5; ++i) {
            const QString own = i == 1 ? t.terrUpload[1].chopped(zlibNote.size()) : t.terrUpload[i];
            const QString base = i == 1 ? english.terrUpload[1].chopped(englishZlibNote.size()) : english.terrUpload[i];
            EXPECT_EQ(own != base, ownTexts) << i;
        }
        for (const int i : {0, 1, 5})
            EXPECT_EQ(t.taskEdit[i] != english.taskEdit[i], ownTexts) << i;
        // The removal text ends with "Ctrl-Z." and the zlib note follows the upload paragraph,
        // each once.
        EXPECT_TRUE(t.terrEdit[5].endsWith(u"Ctrl-Z."_s));
        EXPECT_EQ(t.terrEdit[5].count(u"Ctrl-Z."_s), 1);
        const QString zlib = u" "_s + App::get().LanguageStringRequiresZLIB();
        EXPECT_TRUE(t.terrUpload[1].endsWith(zlib));
        EXPECT_EQ(t.terrUpload[1].count(zlib), 1);
        // The version history: eleven entries whose notes are the language's own only for
        // French and German; the repacking guide is German under German only.
        ASSERT_EQ(t.versionNotes.size(), 11);
        EXPECT_TRUE(t.versionNotes.at(0).startsWith(c.firstNoteStart)) << t.versionNotes.at(0).left(20).toStdString();
        EXPECT_EQ(t.repack.startsWith(u"Ein geeigneter Weg"_s), c.germanRepack);
        EXPECT_EQ(t.repack == english.repack, !c.germanRepack);
        EXPECT_EQ(t.news, HelpTexts::NewsPage(t.versionLabels, t.versionNotes));
    }
}

TEST_F(HelpTextsTest, JoinedFragmentsFollowTheMenuCaptionsAndTheKeywordDictionary)
{
    // The Edit menu path without its accelerator marks; the language decides on quotes.
    const QString path = u"Bearbeiten>R\u00fcckg\u00e4ngig"_s;
    struct Ending
    {
        qint64 code;
        QString removal;  // the end of StaticTextTerrEdit(5)
        QString contextual; // the end of StaticTextTerrEdit(8)
    };
    const Ending endings[] = {
        {0, u"menubar "_s + path + u" or Ctrl-Z."_s, u"available via right-mouse click / Ctrl-mouse click."_s},
        {1, u"du \""_s + path + u"\" ou Ctrl-Z."_s, u"de cote droit-souris-clic / Ctrl-souris-clic."_s},
        {2, u"punkt \""_s + path + u"\" oder Ctrl-Z."_s, u"per rechter Mausklick / Ctrl-Mausklick."_s},
        {3, u"menubar "_s + path + u" o Ctrl-Z."_s, u"via destra-scatto di topo / Ctrl-scatto di topo."_s},
        {4, u"menubar "_s + path + u" of Ctrl-Z."_s, u"via recht-muis klikt / Ctrl-muis klikt."_s},
        {6, u"menubar "_s + path + u" o Ctrl-Z."_s, u"via derecha-tecleo de raton / Ctrl-tecleo de raton."_s},
        {8, u"rio \""_s + path + u"\" ou Ctrl-Z."_s, u"de lado direito rato-clique / Ctrl-rato-clique."_s},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.code);
        const HelpTexts t = textsFor(e.code);
        EXPECT_TRUE(t.terrEdit[5].endsWith(e.removal)) << t.terrEdit[5].toStdString();
        EXPECT_TRUE(t.terrEdit[8].endsWith(e.contextual)) << t.terrEdit[8].toStdString();
    }

    // The "gleisbild.cs2" text carries the keyword labels of the current code, also inside the
    // English text; a code the dictionary does not know leaves empty parentheses; German has none.
    struct Labels
    {
        qint64 code;
        QString columns;
    };
    const Labels labels[] = {
        {0, u"\"Seiten-ID (Page-ID)\", \"X (horizontally)\" and \"Y (vertically)\""_s},
        {1, u"\"Seiten-ID (Page-ID)\", \"X (horizontalement)\" et \"Y (verticalement)\""_s},
        {3, u"\"Seiten-ID (Pagina-ID)\", \"X (orizzontalmente)\" e \"Y (verticalmente)\""_s},
        {6, u"\"Seiten-ID (Pagina-ID)\", \"X (horizontalmente)\" y \"Y (verticalmente)\""_s},
        {8, u"\"Seiten-ID (Pagina-ID)\", \"X (horizontalemente)\" e \"Y (verticalemente)\""_s},
        {10, u"\"Seiten-ID ()\", \"X ()\" and \"Y ()\""_s},
        {2, u"\"Seiten-ID\", \"X\" und \"Y\""_s},
    };
    for (const Labels &l : labels) {
        SCOPED_TRACE(l.code);
        EXPECT_TRUE(textsFor(l.code).taskEdit[3].contains(l.columns));
    }
    for (const qint64 code : {5, 7, 9, 11}) {
        const QString page = App::get().DictionaryTranslation(u"seite"_s, code);
        ASSERT_FALSE(page.isEmpty()) << code;
        EXPECT_TRUE(textsFor(code).taskEdit[3].contains(u"\"seite\" ("_s + page + u")"_s)) << code;
    }

    // The application name where the language puts it; the News tab is the menu caption less
    // exactly three characters.
    App::get().gAppName = u"Zug"_s;
    EXPECT_TRUE(textsFor(3).taskEdit[1].endsWith(u"con Zug:"_s));
    EXPECT_TRUE(textsFor(8).taskEdit[1].endsWith(u"especial Zug:"_s));
    EXPECT_FALSE(textsFor(4).taskEdit[1].contains(u"Zug"_s));
    EXPECT_FALSE(textsFor(6).taskEdit[1].contains(u"Zug"_s));
    EXPECT_EQ(textsFor(0).tabCaptions[5], u"News"_s);
    EXPECT_EQ(textsFor(2, u"Neues..."_s).tabCaptions[5], u"Neues"_s);
    EXPECT_EQ(textsFor(0, u"ab"_s).tabCaptions[5], QString());
    EXPECT_EQ(HelpTexts::PlainCaption(u"A&&B &Close"_s), u"A&B Close"_s);
}

TEST_F(HelpTextsTest, TheNewsPageListsElevenVersionsNewestFirst)
{
    EXPECT_EQ(HelpTexts::NewsPage({u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}), u"b\n2\n\na\n1\n\n"_s);

    const HelpTexts t = textsFor(0);
    const QStringList blocks = t.news.split(u"\n\n"_s);
    ASSERT_EQ(blocks.size(), 12); // eleven entries and the empty rest after the last
    EXPECT_TRUE(blocks.last().isEmpty());
    EXPECT_TRUE(blocks.first().startsWith(u"v0.22 - 2024-01-02\nWhen connected to a CS3"_s));
    EXPECT_TRUE(blocks.at(10).startsWith(u"v0.11 - 2010-03-17\n"_s));
    EXPECT_TRUE(blocks.at(2).startsWith(u"v0.20 - 2019-03-31\n"_s));
    EXPECT_TRUE(blocks.at(3).startsWith(u"v0.18 - 2015-03-01\n"_s));
    EXPECT_FALSE(t.news.contains(u"v0.19"_s));
    // Joined letters show their transliterations.
    EXPECT_TRUE(t.news.contains(u"\"Portugues\" added."_s));
    EXPECT_TRUE(t.news.contains(u"(Geraetekenner-ID)"_s));
    EXPECT_TRUE(t.news.contains(u"JSON-requests.  Menuitem"_s));
    // The labels are the same in French and German, the notes their own.
    for (const qint64 code : {1, 2}) {
        const HelpTexts own = textsFor(code);
        EXPECT_EQ(own.versionLabels, t.versionLabels);
        for (int i = 0; i < 11; ++i)
            EXPECT_NE(own.versionNotes.at(i), t.versionNotes.at(i)) << code << " " << i;
    }
    EXPECT_TRUE(textsFor(2).news.contains(u"'Datei > Oeffnen'"_s));
    EXPECT_TRUE(textsFor(1).news.contains(u"capteur:\u00a0"_s));
}

TEST_F(HelpTextsTest, TheRepackingGuideKeepsItsLinesInEnglishAndGerman)
{
    for (const qint64 code : {0, 2}) {
        SCOPED_TRACE(code);
        const QStringList lines = textsFor(code).repack.split(u'\n');
        ASSERT_EQ(lines.size(), 34);
        EXPECT_FALSE(lines.last().isEmpty()); // no line feed after the last line
        for (const int empty : {2, 9, 10, 12, 14, 16, 18, 22, 24, 27, 28, 31, 33})
            EXPECT_TRUE(lines.at(empty - 1).isEmpty()) << empty;
        EXPECT_EQ(lines.at(10), u"#!/bin/sh"_s);
        EXPECT_EQ(lines.at(22), u"tar -cvzf $f ./*.cs2"_s);
        EXPECT_EQ(lines.at(25), u"tar -tvzf $f"_s);
        EXPECT_TRUE(lines.at(6).contains(u"cygwin"_s));
        EXPECT_TRUE(lines.at(31).contains(u"\"mkpasswd -l >.etc/passwd\""_s));
    }
    EXPECT_TRUE(textsFor(0).repack.contains(u"inside  Windows itself"_s));
}
