// The older reader over a byte stream: its line reader, what its analyser sets up in the
// document window from the first record, and the documents its loader builds, each compared with
// expectations written out by hand.
#include "app/App.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2OlderReader.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

namespace {

QStringList readAllLines(const QByteArray &bytes, qint64 mode)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    while (!buffer.atEnd())
        lines << QString::fromLatin1(App::get().gmReadLine(&buffer, mode));
    return lines;
}

// A stream over a copy of the bytes, open for reading.
struct Stream
{
    QByteArray data;
    QBuffer buffer;
    explicit Stream(const QByteArray &bytes) : data(bytes), buffer(&data) { buffer.open(QIODevice::ReadOnly); }
};

// A record written out as "entry line|key=value|struct{sub=value;sub=value}|...", a line kept
// as it stood (shown in no column) as "#" and the line.
QString recordText(const Cs2Record &record)
{
    QStringList parts{record.entryLine()};
    for (const Cs2Item &item : record.items()) {
        if (item.type == Cs2Item::Key) {
            parts << item.key + u'=' + item.value;
            continue;
        }
        if (item.type == Cs2Item::Line) {
            parts << u'#' + item.asRead;
            continue;
        }
        QStringList fields;
        for (const Cs2Field &f : item.fields)
            fields << (f.kept ? u'#' + f.asRead : f.key + u'=' + f.value);
        parts << item.key + u'{' + fields.join(u';') + u'}';
    }
    return parts.join(u'|');
}

QStringList recordTexts(const Cs2Document &doc)
{
    QStringList out;
    for (const Cs2Record &r : doc.records)
        out << recordText(r);
    return out;
}

QStringList list(const char *joined)
{
    return *joined ? QString::fromUtf8(joined).split(u'~') : QStringList();
}

} // namespace

TEST(Cs2OlderReader, ByteStreamLinesByMode)
{
    App::resetForTests();
    const struct {
        QByteArray bytes;
        qint64 mode;
        QStringList lines;
    } cases[] = {
        {"", 0, {}},
        {"a\r\nb", 0, {"a", "b"}},
        {"a\rb\n", 0, {"ab"}}, // a lone CR never ends a line here
        {"a\n\nb", 0, {"a", "", "b"}},
        {"a\n", 0, {"a"}},
        {"a\r\nb\r", 2, {"a", "b"}},
        {"a\r\nb", 3, {"a", "b"}},
        {"a\nb\r\nc", 1, {"abc"}},
        {"\xC3\xA4\n", 0, {QString::fromLatin1("\xC3\xA4")}}, // bytes stay as they are
    };
    for (const auto &c : cases)
        EXPECT_EQ(readAllLines(c.bytes, c.mode), c.lines) << c.bytes.toStdString() << c.mode;
    EXPECT_TRUE(App::get().gmReadLine(nullptr, 0).isEmpty());
}

TEST(Cs2OlderReader, TheAnalyserSetsUpTheWindowFromTheFirstRecord)
{
    App &app = App::resetForTests();
    // Lists joined by "~"; widths as the list takes them.
    const struct {
        const char *what;
        const char *text;
        const char *kind;
        bool locoButtons, uploadButton, columnsSet;
        const char *headings;
        const char *widths;
        const char *caption;
        const char *subHeadings; // "": the sub list is hidden and the main list takes the window
    } cases[] = {
        {"loco file, capitals kept", "[LOKOMOTIVE]\nversion\nlokomotive\n .uid=1\n .name=a\n .funktionen\n"
         " ..nr=0\n ..typ=1\n .funktionen\n ..nr=1\n .vmax=5\nlokomotive\n .neu=1\n",
         "LOKOMOTIVE", true, true, true, "uid~name~funktionen~vmax", "120,120,0,120", "funktionen", "nr"},
        {"accessories: upload only", "[magnetartikel]\nartikel\n .id=1\n .name=W1\n",
         "magnetartikel", false, true, true, "id~name", "120,120", "", ""},
        {"routes: upload only", "[fahrstrassen]\nfahrstrasse\n .id=1\n", "fahrstrassen", false, true,
         true, "id", "120", "", ""},
        {"two struct columns, a third adds none", "[lokomotive]\nlokomotive\n .prg\n .reg\n .traktion\n ..lok=1\n",
         "lokomotive", true, true, true, "prg~reg", "0,0", "reg", "lok"},
        {"a struct after a struct column adds no column", "[lokomotive]\nlokomotive\n .name=a\n .prg\n ..a=1\n"
         " .reg\n ..b=2\n", "lokomotive", true, true, true, "name~prg", "120,0", "prg", "b"},
        {"the same key twice", "[lokomotive]\nlokomotive\n .name=a\n .name=b\n", "lokomotive", true,
         true, true, "name~name", "120,120", "", ""},
        {"a kind without record words", "[automatik]\n .name=a\nlokomotive\n .x=1\n", "automatik",
         false, false, false, "", "", "", ""},
        {"no record", "[lokomotive]\nversion\n .major=1\n", "lokomotive", true, true, false, "", "", "", ""},
        {"record start on the last line", "[lokomotive]\nlokomotive", "lokomotive", true, true, false,
         "", "", "", ""},
        {"preferences end in the page column", "[Preferences]\npage\n .entry\n ..key=a\n ..value=b\npage\n",
         "Preferences", false, false, true, "entry~Page", "0,120", "entry", "key~value"},
        {"CV group with sub-keys", "[cvgruppe]\ngruppe\n .name=g\n .prg\n ..adresse=1\n ..wert=2\n",
         "cvgruppe", false, false, true, "prg/reg~adresse~wert", "", "prg", ""},
        {"CV group without sub-keys", "[cvgruppe]\ngruppe\n .name=g\n", "cvgruppe", false, false, true,
         "prg/reg~", "", "", ""},
        {"track diagram", "[gleisbild]\nseite\n .id=1\n .name=a\nelement\n .id=0x10203\n .typ=gerade\n"
         "element\n .id=2\n .drehung=1\n", "gleisbild", false, false, true,
         "id~name~id~Seiten-ID~Y~X~typ", "120,120,120,120,120,120,120", "", ""},
        {"track diagram, the first key is the element's id", "[gleisbild]\nseite\nelement\n .id=5\n .typ=x\nelement\n",
         "gleisbild", false, false, true, "id~typ", "120,120", "", ""},
        // A line is an element line only when it begins with the element word: a page value that
        // holds the word leaves the page's keys in the page part.
        {"a value holding the element word starts no element", "[gleisbild]\nseite\n .id=1\n .name=Seite element\n"
         " .x=2\nelement\n .id=5\nelement\n", "gleisbild", false, false, true, "id~name~x~id~Seiten-ID~Y~X",
         "120,120,120,120,120,120,120", "", ""},
        // Two dots after the "=" belong to the value: the line is a key line.
        {"two dots in a value", "[lokomotive]\nlokomotive\n .name=a..b\n .uid=1\n", "lokomotive", true, true, true,
         "name~uid", "120,120", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Stream in(c.text);
        Cs2Document doc;
        Cs2OlderLayout layout;
        EXPECT_EQ(cs2::analyzeOlder(&in.buffer, &doc, &layout), QString::fromUtf8(c.kind));
        EXPECT_EQ(layout.title, QString::fromUtf8(c.kind));
        EXPECT_EQ(layout.locoTaskButtons, c.locoButtons);
        EXPECT_EQ(layout.uploadTaskButton, c.uploadButton);
        EXPECT_EQ(layout.columnsSet, c.columnsSet);
        EXPECT_EQ(layout.allColumnsEditable, c.columnsSet);
        EXPECT_EQ(layout.headings, list(c.headings));
        EXPECT_EQ(Cs2OlderLayout::widthsText(layout.widths), QString::fromUtf8(c.widths));
        EXPECT_EQ(layout.subCaption, QString::fromUtf8(c.caption));
        const bool sub = *c.subHeadings;
        EXPECT_EQ(layout.subListVisible, sub);
        EXPECT_EQ(layout.mainListHalfWidth, sub);
        EXPECT_EQ(layout.subHeadings, list(c.subHeadings));
        EXPECT_EQ(Cs2OlderLayout::widthsText(layout.subWidths),
                  QStringList(layout.subHeadings.size(), QStringLiteral("100")).join(u','));
    }

    // Nothing recognised: no kind, nothing set.
    for (const QByteArray &text : {QByteArray(), QByteArray("[lokstatus]\nlokomotive\n .name=a\n")}) {
        Stream in(text);
        Cs2Document doc;
        Cs2OlderLayout layout;
        EXPECT_EQ(cs2::analyzeOlder(&in.buffer, &doc, &layout), QString());
        EXPECT_TRUE(layout.title.isEmpty());
        EXPECT_TRUE(doc.columns.kind.isEmpty());
    }
    Cs2Document doc;
    EXPECT_EQ(app.Analyze60213File_obsolete(nullptr, &doc), QString());
}

TEST(Cs2OlderReader, TrackDiagramColumnsAndWhereTheScanEnds)
{
    App &app = App::resetForTests();
    const QByteArray text("[gleisbild]\nseite\n .id=1\n .name=a\nelement\n .id=0x10203\n .typ=gerade\n"
                          "element\n .id=2\nafter\n");
    {
        Stream in(text);
        Cs2Document doc;
        app.Analyze60213File_obsolete(&in.buffer, &doc);
        EXPECT_EQ(doc.columns.specialColumnsGBSseite, 2);
        EXPECT_EQ(doc.columns.specialColumnGBSelementID, 2);
        // The stream stands right behind the second element line.
        EXPECT_EQ(app.gmReadLine(&in.buffer, 0), QByteArray(" .id=2"));
    }
    // The page part is what the page record holds before the first element: three page keys
    // give three page columns; a further page record before the first element, or after it,
    // is passed over up to the next element line.
    const struct {
        const char *text;
        const char *headings;
        int pageColumns, elementIdColumn;
    } pages[] = {
        {"[gleisbild]\nseite\n .id=1\n .name=a\n .major=2\nelement\n .id=0x10203\n .typ=gerade\nelement\n",
         "id~name~major~id~Seiten-ID~Y~X~typ", 3, 3},
        {"[gleisbild]\nseite\n .id=1\nseite\n .name=b\nelement\n .id=5\n .typ=x\nelement\n",
         "id~id~Seiten-ID~Y~X~typ", 1, 1},
        {"[gleisbild]\nseite\n .id=1\nelement\n .id=5\nseite\n .name=b\nelement\n .typ=x\n",
         "id~id~Seiten-ID~Y~X", 1, 1},
    };
    for (const auto &c : pages) {
        SCOPED_TRACE(c.text);
        Stream in(c.text);
        Cs2Document doc;
        Cs2OlderLayout layout;
        cs2::analyzeOlder(&in.buffer, &doc, &layout);
        EXPECT_EQ(layout.headings, list(c.headings));
        EXPECT_EQ(doc.columns.specialColumnsGBSseite, c.pageColumns);
        EXPECT_EQ(doc.columns.specialColumnGBSelementID, c.elementIdColumn);
    }

    // Without the coordinate columns the element id column keeps its value.
    app.gMetaAddGleisBildCoords = false;
    Stream in(text);
    Cs2Document doc;
    doc.columns.specialColumnGBSelementID = 7;
    Cs2OlderLayout layout;
    cs2::analyzeOlder(&in.buffer, &doc, &layout);
    EXPECT_EQ(layout.headings, list("id~name~id~typ"));
    EXPECT_EQ(doc.columns.specialColumnGBSelementID, 7);
    EXPECT_EQ(doc.columns.specialColumnsGBSseite, 2);
}

TEST(Cs2OlderReader, TheLoaderBuildsTheDocumentByItsOwnRules)
{
    App::resetForTests();
    const struct {
        const char *what;
        QByteArray text;
        const char *fileKind;
        bool result;
        const char *preface;
        const char *records;      // records joined by "~"
        const char *entryIds;     // thisBackupEntryId[0] "~" [1]
        const char *groupLines = "";
    } cases[] = {
        {"a CR inside a line is dropped, not a line end",
         "[lokomotive]\r\nlokomotive\r\n .name=BR\r01\r\n .uid=5\n", "lokomotive", true, "[lokomotive]",
         "lokomotive|name=BR01|uid=5", "lokomotive~"},
        {"LF CR line ends", "[lokomotive]\n\rversion\n\rlokomotive\n\r .name=a\n\r", "lokomotive", true,
         "[lokomotive]~version", "lokomotive|name=a", "lokomotive~"},
        {"CR-only line ends make one line", "[lokomotive]\rlokomotive\r .name=a\r", "lokomotive", false,
         "[lokomotive]lokomotive .name=a", "", "~"},
        {"kind in other letter case, kept as written", "[Lokomotive]\nlokomotive\n .name=a\n", "lokomotive",
         true, "[Lokomotive]", "lokomotive|name=a", "lokomotive~"},
        {"kind mismatch: line 1 only", "[magnetartikel]\nartikel\n .id=1\n", "lokomotive", false,
         "[magnetartikel]", "", "~"},
        {"empty stream", "", "", false, "", "", "~"},
        {"preface only", "[lokomotive]\nversion\n .minor=3\n", "lokomotive", false,
         "[lokomotive]~version~ .minor=3", "", "~"},
        {"the only record start is the last line", "[lokomotive]\nversion\nlokomotive", "lokomotive", false,
         "[lokomotive]~version", "", "~"},
        {"every record start is kept: the last one in element 1",
         "[lokomotive]\nlokomotive\n .name=a\nlokomotive\n .name=b\nlokomotive\n .name=c\n", "lokomotive",
         true, "[lokomotive]", "lokomotive|name=a~lokomotive|name=b~lokomotive|name=c",
         "lokomotive~lokomotive"},
        {"struct keys and sub-keys keep their names and every occurrence",
         "[lokomotive]\nlokomotive\n .name=a\n .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n ..nr=1\n"
         " ..nr=2\n .vmax=5\n .funktionen\n ..typ=3\n", "lokomotive", true, "[lokomotive]",
         "lokomotive|name=a|funktionen{nr=0;typ=1}|funktionen{nr=1;nr=2}|vmax=5|funktionen{typ=3}",
         "lokomotive~"},
        {"track diagram: pages and elements start records, words inside values do not",
         "[gleisbild]\nversion\nseite\n .id=1\n .name=Seite element\nelement\n .id=0x10203\n .text=seite\n"
         "  element\n .id=2\n", "gleisbild", true, "[gleisbild]~version",
         "seite|id=1|name=Seite element~element|id=0x10203|text=seite~  element|id=2", "seite~  element"},
        {"preferences", "[Preferences]\nversion\n .major=0\npage\n .entry\n ..key=a\n ..value=b\n .entry\n"
         " ..key=c\nusedLoks\n .name=x\n", "Preferences", true, "[Preferences]~version~ .major=0",
         "page|entry{key=a;value=b}|entry{key=c}~usedLoks|name=x", "page~usedLoks"},
        {"CV groups: the group line opens no row, each prg and reg structure does",
         "[cvgruppe]\ngruppe\n .name=g\n .prg\n ..adresse=1\n ..wert=2\n .REG\n ..adresse=3\n .name=x\n",
         "cvgruppe", true, "[cvgruppe]", "|prg{adresse=1;wert=2}~|REG{adresse=3}|name=x", "gruppe~ .REG",
         "gruppe~ .name=g"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Stream in(c.text);
        Cs2Document doc;
        EXPECT_EQ(doc.Load60213File_old(&in.buffer, QString::fromUtf8(c.fileKind)), c.result);
        EXPECT_EQ(doc.preface, list(c.preface));
        EXPECT_EQ(recordTexts(doc), list(c.records));
        EXPECT_EQ(doc.thisBackupEntryId[0] + u'~' + doc.thisBackupEntryId[1], QString::fromUtf8(c.entryIds));
        EXPECT_EQ(doc.groupLines, list(c.groupLines));
    }

    // A record-start line kept from an earlier load stays in element 0.
    Stream in("[lokomotive]\nlokomotive\n .name=a\nlok\n .name=b\n");
    Cs2Document doc;
    doc.thisBackupEntryId[0] = QStringLiteral("lok");
    ASSERT_TRUE(doc.Load60213File_old(&in.buffer, QStringLiteral("lokomotive")));
    EXPECT_EQ(doc.thisBackupEntryId[0], QStringLiteral("lok"));
    EXPECT_EQ(doc.thisBackupEntryId[1], QStringLiteral("lok"));
    Cs2Document none;
    EXPECT_FALSE(none.Load60213File_old(nullptr, QStringLiteral("lokomotive")));
    EXPECT_TRUE(none.preface.isEmpty());
}

TEST(Cs2OlderReader, AnalysedAndLoadedDocumentsShowTheirCellsAndSaveUnchanged)
{
    App &app = App::resetForTests();
    // A preference document shows its record label in the page column.
    {
        const QByteArray text("[Preferences]\npage\n .entry\n ..key=a\npage\n .entry\n ..key=b\n");
        Stream analysed(text);
        Cs2Document doc;
        ASSERT_EQ(app.Analyze60213File_obsolete(&analysed.buffer, &doc), QStringLiteral("Preferences"));
        Stream loaded(text);
        ASSERT_TRUE(doc.Load60213File_old(&loaded.buffer, QStringLiteral("Preferences")));
        EXPECT_EQ(doc.cellText(1, 0), QStringLiteral("page  #1"));
    }
    // Real files: the analyser's columns show the first record's values; saving gives the file.
    for (const char *name : {"lokomotive.cs2", "prefs.cs2", "gleisbild.cs2", "gbs-0.cs2",
                             "magnetartikel.cs2", "fahrstrassen.cs2"}) {
        SCOPED_TRACE(name);
        QFile file(testsupport::fixturePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        Stream analysed(bytes);
        Cs2Document doc;
        const QString kind = app.Analyze60213File_obsolete(&analysed.buffer, &doc);
        ASSERT_FALSE(kind.isEmpty());
        Stream loaded(bytes);
        ASSERT_TRUE(doc.Load60213File_old(&loaded.buffer, kind));
        EXPECT_EQ(doc.toBytes().toStdString(), bytes.toStdString());
    }
    // The first loco of the loco file, column by column.
    QFile file(testsupport::fixturePath(QStringLiteral("lokomotive.cs2")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    Stream analysed(bytes);
    Cs2Document doc;
    app.Analyze60213File_obsolete(&analysed.buffer, &doc);
    Stream loaded(bytes);
    ASSERT_TRUE(doc.Load60213File_old(&loaded.buffer, QStringLiteral("lokomotive")));
    ASSERT_GE(doc.columns.keys.size(), 3);
    EXPECT_EQ(doc.columns.keys.at(0), QStringLiteral("name"));
    EXPECT_EQ(doc.columns.keys.at(2), QStringLiteral("uid"));
    EXPECT_EQ(doc.cellText(0, 0), QStringLiteral("Lokliste"));
    EXPECT_EQ(doc.cellText(0, 2), QStringLiteral("0x1"));
}

TEST(Cs2OlderReader, TheLoaderPlacesValuesByTheColumnsTheAnalyserSetUp)
{
    // Each text is analysed (the columns come from its first record) and then loaded. A record
    // shows each value under the heading of the column its rule reaches; a line shown under
    // another name is written back as it was read, and a line whose value a later line replaced
    // is kept where it stood ("#"), so every text saves back unchanged.
    App::resetForTests();
    const struct {
        const char *what;
        QByteArray text;
        const char *records; // records joined by "~"
        const char *cells = ""; // "row,column=text" joined by "~", as the main list shows them
    } cases[] = {
        // Preferences: columns entry (struct), entry, Page; the first sub list shows key, value.
        {"preferences: a run of struct keys packs into one column, values by line order",
         "[Preferences]\npage\n .entry\n ..key=a\n ..value=b\npage\n .entry\n ..value=x\n ..key=y\n .other\n"
         " ..k=1\n .entry\n ..key=\n ..value=c;d|e\n",
         "page|entry{key=a;value=b}~page|entry{key=x;value=y}|entry{key=1}|entry{key=;value=c;d|e}"},
        // Columns name, entry, Page: a key that names no column writes into the current column,
        // which stays on the column written last; a struct key after a key line starts afresh.
        {"preferences: a key that names no column, and a struct key after a key line",
         "[Preferences]\npage\n .name=p\n .entry\n ..key=a\npage\n .titel=T\n .entry\n ..key=c\n .name=q\n"
         " .zusatz=Z\n .entry\n ..key=d\n",
         "page|name=p|entry{key=a}~page|# .titel=T|# .entry|# ..key=c|# .name=q|name=Z|entry{key=d}",
         "0,0=p~1,0=Z"},
        // Track diagram: columns id, name (page), id, Seiten-ID, Y, X, typ, a, c, d; the sub list
        // of d shows u, v. An element's first key that no column from the X column on names is
        // its id; keys are looked up from the column after X; a struct key's tag sits two
        // columns right of the column it names, and further struct keys go on in it.
        {"track diagram: the id and the tag offset are decided by position",
         "[gleisbild]\nseite\n .id=1\n .name=a\nelement\n .id=0x101\n .typ=x\n .a\n ..s=1\n .c=3\n .d\n ..u=1\n"
         " ..v=2\nelement\n .foo=FF0A0B\n .bar=7\nelement\n .typ=kurve\n .id=0x20304\nelement\n .id=0x2\n .a\n"
         " ..x=1\n ..y=2\n .q\n ..z=3\n",
         "seite|id=1|name=a~element|id=0x101|typ=x|d{u=1}|c=3|d{u=1;v=2}~element|id=FF0A0B|# .bar=7"
         "~element|typ=kurve|# .id=0x20304~element|id=0x2|d{u=1;v=2}|d{u=3}",
         "2,2=FF0A0B~2,3=255~2,4=10~2,5=11~3,2=~3,6=kurve~1,7=3"},
        // Locos: columns name, uid, adresse, funktionen (struct), vmax; the sub list shows nr, typ.
        {"locos: keys by their columns, a key that names none into the next column",
         "[lokomotive]\nlokomotive\n .name=A\n .uid=0x1\n .adresse=0x1\n .funktionen\n ..nr=0\n ..typ=1\n"
         " .vmax=63\nlokomotive\n .name=C..D\n .sid=0x9\nlokomotive\n .name=B\n .sid=0x5\n .uid=0x4005\n"
         " .mfxuid=0x7\n .adresse=0x2\nlokomotive\n .u=7\n",
         "lokomotive|name=A|uid=0x1|adresse=0x1|funktionen{nr=0;typ=1}|vmax=63~lokomotive|name=C..D|uid=0x9"
         "~lokomotive|name=B|# .sid=0x5|uid=0x4005|# .mfxuid=0x7|adresse=0x2~lokomotive|uid=7",
         "1,1=0x9~3,0=~3,1=7"},
        {"locos: sub-key fields by their sub-list column, struct keys repeated and reopened",
         "[lokomotive]\nlokomotive\n .name=A\n .funktionen\n ..nr=0\n ..typ=1\nlokomotive\n .funktionen\n"
         " ..typ=9\n ..NR=2\n ..n=3\n ..wert=1\n .funktionen\n ..typ=4\n .name=E\n .funktionen\n ..nr=5\n",
         "lokomotive|name=A|funktionen{nr=0;typ=1}~lokomotive|# .funktionen|# ..typ=9|# ..NR=2|# ..n=3"
         "|# ..wert=1|# .funktionen|# ..typ=4|name=E|funktionen{nr=5}"},
        {"locos: one occurrence keeps the value of each sub-list column",
         "[lokomotive]\nlokomotive\n .name=A\n .funktionen\n ..nr=0\n ..typ=1\nlokomotive\n .name=F\n"
         " .funktionen\n ..typ=9\n ..NR=2\n ..n=3\n ..wert=1\n .funktionen\n ..typ=4\n",
         "lokomotive|name=A|funktionen{nr=0;typ=1}~lokomotive|name=F|funktionen{typ=9;# ..NR=2;nr=3;wert=1}"
         "|funktionen{typ=4}"},
        // CV groups: columns prg/reg, adresse, wert. A row's values fill its cells from left to
        // right whatever their names; a key line moves to its key's column first.
        {"CV groups: values fill the row from left to right",
         "[cvgruppe]\ngruppe\n .prg\n ..wert=5\n ..adresse=6\n .reg\n .wert=7\n ..x=8\n .prg\n ..adresse=1\n"
         " ..wert=2\n",
         "|prg{adresse=5;wert=6}~|reg{wert=7;x=8}~|prg{adresse=1;wert=2}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Stream analysed(c.text);
        Cs2Document doc;
        const QString kind = cs2::analyzeOlder(&analysed.buffer, &doc, nullptr);
        ASSERT_FALSE(kind.isEmpty());
        Stream loaded(c.text);
        ASSERT_TRUE(doc.Load60213File_old(&loaded.buffer, kind));
        EXPECT_EQ(recordTexts(doc), list(c.records));
        for (const QString &cell : list(c.cells)) {
            const qsizetype comma = cell.indexOf(u','), equals = cell.indexOf(u'=');
            EXPECT_EQ(doc.cellText(cell.left(comma).toInt(), cell.mid(comma + 1, equals - comma - 1).toInt()),
                      cell.mid(equals + 1))
                << cell.toStdString();
        }
        for (const QString &cell : list(c.cells)) {
            const qsizetype comma = cell.indexOf(u','), equals = cell.indexOf(u'=');
            EXPECT_EQ(doc.cellText(cell.left(comma).toInt(), cell.mid(comma + 1, equals - comma - 1).toInt()),
                      cell.mid(equals + 1))
                << cell.toStdString();
        }
        EXPECT_EQ(doc.toBytes().toStdString(), c.text.toStdString());
    }
}
