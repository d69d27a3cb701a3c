// Reading into the model, writing back, record texts, cells and saving with a backup.
#include "app/App.h"
#include "documents/Cs2Document.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

Cs2Document load(const QString &text, bool *ok = nullptr)
{
    Cs2Document doc;
    const QString kind = App::get().Analyze60214File(text, &doc);
    const bool read = doc.Load60213File(text, kind);
    if (ok)
        *ok = read;
    else
        EXPECT_TRUE(read) << text.left(60).toStdString();
    return doc;
}

QString written(const Cs2Document &doc)
{
    return QString::fromUtf8(doc.toBytes());
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class FailingDevice : public QIODevice
{
public:
    FailingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

TEST(Cs2Document, WritesWhatWasReadLineForLine)
{
    App::resetForTests();
    // The file is the user's: every line comes back where it stood, also the lines that fit no
    // line kind and the lines in another form than the writer's.
    const char *const cases[] = {
        // Empty lines, in the preface and inside a record.
        "[magnetartikel]\n\nversion\n\nartikel\n .id=1\n\n .name=a\n",
        // Empty values survive; values keep "=", ";", "|" and trailing blanks.
        "[magnetartikel]\nartikel\n .name=\n .text=a=b;c|d \n .s\n ..v=1;2|3\n ..w=\n",
        // A struct key keeps every occurrence, also apart from each other and without sub-keys.
        "[lokomotive]\nlokomotive\n .funktionen\n ..nr=0\n .funktionen\n .name=x\n .funktionen\n ..nr=2\n ..typ=1\n",
        // Keys keep their own order per record and whatever stands before their dot.
        "[magnetartikel]\nartikel\n .b=1\n .a=2\nartikel\n\t.a=3\n.b=4\n   .c\n",
        // Sub-key lines with no struct key line above them, and one without a value.
        "[magnetartikel]\nartikel\n ..x=1\n .id=1\n ..y=2\n .s\n ..z=3\n ..novalue\n",
        // ".." after the first "=" is part of a value; "=" before the first "." fits no kind.
        "[magnetartikel]\nartikel\n .name=ende..\nx=1.5\nnodot\n",
        // Lines of three or more dots, comments, free text and a repeated kind line.
        "[lokomotive]\nlokomotive\n .name=a\n...\n ....\n# Stand 2.1\n; ohne Punkt\n"
        "Freier Text, mit Punkt.\n[lokomotive]\n .funktionen\n ..nr=0\n# mitten drin\n ..typ=1\n"
        " ...tief=2\n",
        // Every record keeps its own entry line.
        "[cs1]\nadapter\n .a=1\ncentralstation\n .b=2\ncs1\n .c=3\n",
        "[Preferences]\npage\n .entry\n ..key=a\n ..value=\nlruLoksLinks\n .entry\n ..name=\nusedLoks\n .entry\n ..name=x\n",
        // In a track diagram only a line that begins with the word opens a record.
        "[gleisbild]\nversion\nseite\n .name=seite 2\n .text=element 3\nelement\n .id=0x101\n  seite\n .id=2\n",
        // In loco lists a line beginning with .idx opens a record.
        "[lokomotive]\nlokomotive\n .name=a\n.idx\n .name=b\n",
        // cvgruppe: the group line, then one row per prg or reg struct, empty values included.
        "[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=x\n .reg\n ..adresse=2\n ..name=\n",
        "[cvgruppe]\ngruppe\n# Kopf\n  .prg\n ..adresse=1\nfrei\n .reg\n\t..name=\n",
    };
    for (const char *c : cases) {
        const QString in = QString::fromUtf8(c);
        EXPECT_EQ(written(load(in)), in) << c;
    }
}

TEST(Cs2Document, LinesThatFitNoLineKindStayOutOfTheListsAndTheUpload)
{
    App::resetForTests();
    Cs2Document doc = load("[lokomotive]\nlokomotive\n ..vorher=1\n .name=a\n# Notiz\n"
                           " .funktionen\n ..nr=0\n...\n ..typ=7\n\t.uid=0x5\n");
    ASSERT_EQ(doc.records.size(), 1);
    Cs2Record &r = doc.records[0];
    EXPECT_EQ(r.value(u"name"), "a");
    EXPECT_EQ(r.value(u"uid"), "0x5");
    EXPECT_FALSE(r.hasKey(u"vorher"));
    // The occurrence has both its sub-keys, the line between them is no field of its own.
    const QList<QList<Cs2Field>> functions = r.occurrences(u"funktionen");
    ASSERT_EQ(functions.size(), 1);
    Cs2Item occurrence;
    occurrence.fields = functions.first();
    EXPECT_EQ(occurrence.fieldValue(u"nr"), "0");
    EXPECT_EQ(occurrence.fieldValue(u"typ"), "7");
    EXPECT_EQ(occurrence.indexOfField(u""), -1);

    // An edited line takes the written form; the kept lines stay where they stood.
    r.setValue("uid", "0x6");
    r.setValue("name", "b");
    occurrence.setFieldValue("typ", "8");
    r.setOccurrences("funktionen", {occurrence.fields});
    EXPECT_EQ(written(doc), "[lokomotive]\nlokomotive\n ..vorher=1\n .name=b\n# Notiz\n"
                            " .funktionen\n ..nr=0\n...\n ..typ=8\n .uid=0x6\n");
    // The central gets the record as the writer builds it, without the kept lines.
    EXPECT_EQ(doc.Save60213Entry(0, "lokomotive", false, false),
              "lokomotive\n .name=b\n .vorname=a\n .funktionen\n ..nr=0\n ..typ=8\n .uid=0x6\n");
}

TEST(Cs2Document, ReaderResults)
{
    App::resetForTests();
    const struct {
        const char *text;
        const char *kind;
        bool ok;
        int prefaceLines;
        int records;
    } cases[] = {
        {"", "lokomotive", false, 0, 0},
        {"[magnetartikel]\nartikel\n .id=1\n", "lokomotive", false, 1, 0}, // another kind
        {"[lokomotive]\nversion\n .minor=3\n", "lokomotive", false, 3, 0}, // no record
        {"[lokomotive]\nversion\nlokomotive\n", "lokomotive", false, 2, 0}, // lone entry line
        {"[Lokomotive]\nlokomotive\n .name=a\n", "lokomotive", true, 1, 1},
        {"[automatik]\nlok\n .a=1\n", "automatik", false, 3, 0}, // no entry words: all preface
    };
    for (const auto &c : cases) {
        Cs2Document doc;
        EXPECT_EQ(doc.Load60213File(QString::fromUtf8(c.text), QString::fromUtf8(c.kind)), c.ok) << c.text;
        EXPECT_EQ(doc.preface.size(), c.prefaceLines) << c.text;
        EXPECT_EQ(doc.records.size(), c.records) << c.text;
    }

    // Seven lines: three preface lines, two records with their names kept as previous names.
    const Cs2Document doc =
        load("[lokomotive]\nversion\n .minor=3\nlokomotive\n .name=BR 01\nlokomotive\n .name=V 200\n");
    EXPECT_EQ(doc.preface, (QStringList{"[lokomotive]", "version", " .minor=3"}));
    ASSERT_EQ(doc.records.size(), 2);
    EXPECT_EQ(doc.records.at(1).value(u"NAME"), "V 200");
    EXPECT_EQ(doc.records.at(0).previousName(), "BR 01");
    EXPECT_EQ(doc.thisBackupEntryId[0], "lokomotive");
    EXPECT_EQ(doc.thisBackupEntryId[1], "");
    const int nameColumn = int(doc.columns.keys.indexOf("name"));
    EXPECT_EQ(doc.cellText(0, nameColumn), "BR 01");
}

TEST(Cs2Document, CellsOfTrackDiagramsCvGroupsAndPreferences)
{
    App::resetForTests();
    Cs2Document g = load("[gleisbild]\nversion\nseite\n .id=1\n .name=Haupt\nelement\n .id=0x10203\n .typ=gerade\n");
    const auto row = [](const Cs2Document &d, int r) {
        QStringList cells;
        for (int c = 0; c < d.columns.keys.size(); ++c)
            cells << d.cellText(r, c);
        return cells.join(u'|');
    };
    EXPECT_EQ(row(g, 0), "1|Haupt||||||||");
    EXPECT_EQ(row(g, 1), "||0x10203|1|2|3|gerade|||");
    g.setCellText(1, 4, "16"); // Y
    EXPECT_EQ(g.records.at(1).value(u"id"), "0x11003");
    g.setCellText(1, 5, "-1"); // a negative coordinate leaves the id alone
    EXPECT_EQ(g.records.at(1).value(u"id"), "0x11003");
    g.setCellText(1, 2, "0x305");
    EXPECT_EQ(row(g, 1), "||0x305|0|3|5|gerade|||");
    g.setCellText(1, 7, "2"); // drehung is added after typ, in column order
    EXPECT_EQ(written(g), "[gleisbild]\nversion\nseite\n .id=1\n .name=Haupt\nelement\n .id=0x305\n .typ=gerade\n .drehung=2\n");

    Cs2Document cv = load("[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=x\n .reg\n ..adresse=2\n");
    EXPECT_EQ(row(cv, 0), "prg|1|x");
    EXPECT_EQ(row(cv, 1), "reg|2|");
    cv.setCellText(1, 2, "y");
    EXPECT_EQ(written(cv), "[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=x\n .reg\n ..adresse=2\n ..name=y\n");

    const Cs2Document p = load("[Preferences]\npage\n .entry\n ..key=a\npage\n .entry\n ..key=b\n");
    EXPECT_EQ(p.cellText(1, int(p.columns.keys.size()) - 1), "page  #1");
}

TEST(Cs2Document, EditsKeepPresenceOrderAndOccurrences)
{
    App::resetForTests();
    Cs2Document doc = load("[magnetartikel]\nartikel\n .id=1\n .typ=x\n .leer=\n .s\n ..a=1\n .s\n ..a=2\nartikel\n .id=2\n");
    Cs2Record &r = doc.records[0];
    EXPECT_TRUE(r.hasKey(u"leer"));
    EXPECT_FALSE(r.hasKey(u"name"));
    r.setValue("name", "N", {"id", "name", "typ"});
    r.setValue("typ", "");                    // present and empty: still written
    EXPECT_TRUE(r.removeKey(u"leer"));
    EXPECT_EQ(r.occurrences(u"S").size(), 2);
    r.setOccurrences("s", {{{"a", "9", {}, false}, {"b", "x;y|z", {}, false}}});
    doc.setCellText(1, int(doc.columns.keys.indexOf("typ")), ""); // absent stays absent
    EXPECT_EQ(written(doc), "[magnetartikel]\nartikel\n .id=1\n .name=N\n .typ=\n .s\n ..a=9\n ..b=x;y|z\nartikel\n .id=2\n");
}

// Records keep the text they were read from: a copy (a copied row, a row pasted into another
// window) outlives its document, and an edit of one copy leaves the other as it was.
TEST(Cs2Document, CopiedRecordsOutliveTheirDocumentAndEditApart)
{
    App::resetForTests();
    QList<Cs2Record> copies;
    {
        const Cs2Document doc = load(QStringLiteral("[lokomotive]\nlokomotive\n .name=Köf\n  .uid=0x5\n"
                                                    " .funktionen\n ..nr=0\n#x\n"));
        copies = doc.records;
    }
    Cs2Document other = load("[lokomotive]\nlokomotive\n .name=b\n");
    other.records << copies.first() << copies.first();
    other.records[2].setValue("name", "V 60");
    QList<QList<Cs2Field>> functions = other.records.at(2).occurrences(u"funktionen");
    ASSERT_EQ(functions.size(), 1);
    ASSERT_EQ(functions.first().size(), 2); // the kept line goes with its occurrence
    functions.first().first().value = "1";
    other.records[2].setOccurrences("funktionen", functions);
    EXPECT_EQ(written(other), QStringLiteral("[lokomotive]\nlokomotive\n .name=b\n"
                                             "lokomotive\n .name=Köf\n  .uid=0x5\n .funktionen\n ..nr=0\n#x\n"
                                             "lokomotive\n .name=V 60\n  .uid=0x5\n .funktionen\n ..nr=1\n#x\n"));
    EXPECT_EQ(other.records.at(1).value(u"NAME"), QStringLiteral("Köf"));
    EXPECT_EQ(other.records.at(1).previousName(), QStringLiteral("Köf"));
    EXPECT_FALSE(other.records.at(1) == other.records.at(2));
    EXPECT_TRUE(other.records.at(1) == copies.first());
}

// The records of one text share the lines read: a record edited while its neighbours still
// share them, or outliving them all, grows and shrinks on its own.
TEST(Cs2Document, RecordsReadTogetherEditApart)
{
    App::resetForTests();
    const QString text = "[magnetartikel]\nartikel\n .id=1\n .name=A\nartikel\n .id=2\n .s\n ..a=1\n"
                         "artikel\n .id=3\n .name=C\n";
    Cs2Record middle;
    {
        Cs2Document doc = load(text);
        ASSERT_EQ(doc.records.size(), 3);
        doc.records[0].setValue("typ", "x", {"id", "name", "typ"});
        doc.records[0].removeKey(u"id");
        EXPECT_EQ(written(doc), "[magnetartikel]\nartikel\n .name=A\n .typ=x\nartikel\n .id=2\n .s\n"
                                " ..a=1\nartikel\n .id=3\n .name=C\n");
        middle = doc.records.at(1);
    }
    // The last holder of the shared lines: growing it must not take what stood beside it.
    middle.setValue("name", "B", {"id", "name"});
    middle.setValue("zz", "9");
    middle.setFieldValue(middle.firstStruct(), "b", "2");
    Cs2Document alone = load("[magnetartikel]\nartikel\n .id=0\n");
    alone.records = {middle};
    EXPECT_EQ(written(alone), "[magnetartikel]\nartikel\n .id=2\n .name=B\n .zz=9\n .s\n ..a=1\n ..b=2\n");
}

// The head of a document and the entry lines stay parts of the text read: they split at every
// kind of line end as the records do, and come back with LF line ends.
TEST(Cs2Document, HeadAndEntryLinesSplitAtEveryLineEnd)
{
    App::resetForTests();
    const struct {
        const char *text;
        QStringList preface;
        QStringList groupLines;
        const char *entryLine;
        const char *written;
    } cases[] = {
        {"[lokomotive]\r\nversion\r\n\r\nlokomotive\r\n .name=a\r\n .uid=1", {"[lokomotive]", "version", ""},
         {}, "lokomotive", "[lokomotive]\nversion\n\nlokomotive\n .name=a\n .uid=1\n"},
        {"[magnetartikel]\n\r\n\nartikel\n\r .id=1\n\r", {"[magnetartikel]", "", ""}, {}, "artikel",
         "[magnetartikel]\n\n\nartikel\n .id=1\n"},
        {"[cvgruppe]\rpre\rgruppe\rx\r\r .prg\r ..name=a\r", {"[cvgruppe]", "pre"}, {"gruppe", "x", ""}, "",
         "[cvgruppe]\npre\ngruppe\nx\n\n .prg\n ..name=a\n"},
        {"[magnetartikel]\nv\nartikel\n .id=1\n\n .s", {"[magnetartikel]", "v"}, {}, "artikel",
         "[magnetartikel]\nv\nartikel\n .id=1\n\n .s\n"},
        {"[cvgruppe]\ngruppe\n", {"[cvgruppe]"}, {}, "", nullptr}, // a lone group line opens nothing
        {"[cvgruppe]\ngruppe\nx\r .reg", {"[cvgruppe]"}, {"gruppe", "x"}, "", "[cvgruppe]\ngruppe\nx\n .reg\n"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        bool ok = false;
        Cs2Document doc = load(text, &ok);
        EXPECT_EQ(ok, c.written != nullptr) << c.text;
        EXPECT_EQ(doc.preface, c.preface) << c.text;
        EXPECT_EQ(doc.preface.size(), c.preface.size()) << c.text;
        EXPECT_EQ(doc.groupLines, c.groupLines) << c.text;
        if (!c.written)
            continue;
        ASSERT_EQ(doc.records.size(), 1) << c.text;
        EXPECT_EQ(doc.records.at(0).entryLine(), QString::fromUtf8(c.entryLine)) << c.text;
        EXPECT_EQ(written(doc), QString::fromUtf8(c.written)) << c.text;
        // A copy of the document changes its head apart.
        Cs2Document copy = doc;
        copy.preface << QStringLiteral("more");
        EXPECT_EQ(copy.preface.at(copy.preface.size() - 1), "more");
        EXPECT_EQ(doc.preface, c.preface) << c.text;
    }
}

// A line whose key stands too far out for a place in the text is read from a copy of its own; the
// record that holds it reads on as before, and the next record is not disturbed.
TEST(Cs2Document, KeysFarOutInALineAreReadFromACopy)
{
    App::resetForTests();
    const QString far = QString(300, u' ') + QStringLiteral(".far=v");
    const QString text = "[lokomotive]\nlokomotive\n .name=A\n .uid=1\n" + far
                         + "\n .vmax=5\n .funktionen\n ..nr=0\nlokomotive\n .name=B\n .uid=2\n";
    for (const bool withColumns : {false, true}) {
        Cs2Document doc;
        if (withColumns)
            ASSERT_EQ(doc.readWithColumns(text), "lokomotive");
        else
            doc = load(text);
        ASSERT_EQ(doc.records.size(), 2);
        const Cs2Record &first = doc.records.at(0);
        EXPECT_EQ(first.previousName(), "A");
        EXPECT_EQ(first.value(u"far"), "v");
        EXPECT_EQ(first.value(u"vmax"), "5");
        EXPECT_EQ(first.occurrences(u"funktionen").size(), 1);
        EXPECT_EQ(doc.records.at(1).value(u"uid"), "2");
        EXPECT_EQ(doc.records.at(1).previousName(), "B");
        EXPECT_EQ(written(doc), text);
        doc.records[0].setValue("name", "C");
        EXPECT_EQ(doc.Save60213Entry(0, "lokomotive", false, false),
                  "lokomotive\n .name=C\n .vorname=A\n .uid=1\n .far=v\n .vmax=5\n .funktionen\n ..nr=0\n");
    }
}

// A duplicated row is known to the central by no name; the row it was copied from still is.
TEST(Cs2Document, ACopyForgetsThePreviousNameAlone)
{
    App::resetForTests();
    Cs2Document doc = load("[lokomotive]\nlokomotive\n .name=A\n");
    for (const bool edited : {false, true}) {
        if (edited)
            doc.records[0].setValue("uid", "7");
        Cs2Record copy = doc.records.at(0);
        copy.forgetPreviousName();
        EXPECT_FALSE(copy.hasPreviousName());
        EXPECT_TRUE(doc.records.at(0).hasPreviousName());
        EXPECT_EQ(doc.records.at(0).previousName(), "A");
        doc.records.append(copy);
        doc.records.last().setValue("name", "B");
        EXPECT_EQ(doc.Save60213Entry(doc.records.size() - 1, "lokomotive", false, false),
                  edited ? "lokomotive\n .name=B\n .uid=7\n" : "lokomotive\n .name=B\n");
        doc.records[0].setValue("name", "Z");
        EXPECT_EQ(doc.Save60213Entry(0, "lokomotive", false, false),
                  edited ? "lokomotive\n .name=Z\n .vorname=A\n .uid=7\n"
                         : "lokomotive\n .name=Z\n .vorname=A\n");
        doc.records[0].setValue("name", "A");
    }
}

// Reading follows the settings it depends on: a changed file kind id, entry word or default
// column takes effect at the next read.
TEST(Cs2Document, ReadingFollowsChangedSettings)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = true;
    const QByteArray text = "[lokomotive]\nlokomotive\n .name=a\nlok\n .name=b\n";
    Cs2Document before;
    ASSERT_EQ(before.readFileWithColumns(text), "lokomotive");
    EXPECT_EQ(before.records.size(), 2);
    EXPECT_EQ(before.columns.keys.first(), app.gMetaColumnDefaults1Lokomotive.section(u';', 0, 0));

    app.gMetaColumnDefaults1Lokomotive = QStringLiteral("vmax;name;");
    app.gMetaEntryLok = QStringLiteral("lokx");
    Cs2Document after;
    ASSERT_EQ(after.readFileWithColumns(text), "lokomotive");
    EXPECT_EQ(after.records.size(), 1); // "lok" no longer starts a record
    EXPECT_EQ(after.columns.keys, QStringList({"vmax", "name"}));

    app.gMetaFileIDLokomotive = QStringLiteral("loks");
    Cs2Document renamed;
    EXPECT_EQ(renamed.readFileWithColumns(text), "");
    EXPECT_EQ(renamed.readFileWithColumns("[LOKS]\nlokomotive\n .name=a\n"), "LOKS");
    EXPECT_EQ(renamed.kind, "LOKS");
}

// A kind's own settings (its entry words, its record starts, its default columns) are followed
// at the next read of that kind, the same application object kept; the other kinds read as before.
TEST(Cs2Document, ReadingFollowsAKindsOwnChangedSettings)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = false;
    const QByteArray routes = "[fahrstrassen]\nfahrstrasse\n .id=1\nweg\n .id=2\nweg\n .id=3\n";
    const QByteArray diagram =
        "[gleisbild]\nseite\n .name=a\nelement\n .id=0x1\nteil\n .id=0x2\nteil\n .id=0x3\n";
    const QByteArray articles = "[magnetartikel]\nartikel\n .id=1\nartikel\n .id=2\n";
    const struct {
        const char *what;
        QString *setting;
        QString value;
        const QByteArray *text;
        qsizetype recordsBefore, recordsAfter;
        QStringList keysAfter; // empty: as before
    } cases[] = {
        {"an entry word", &app.gMetaEntryFahrstrasse, "weg", &routes, 1, 2, {}},
        {"a record start of a track diagram", &app.gMetaEntryElement, "teil", &diagram, 2, 3, {}},
        {"the default columns of a track diagram", &app.gMetaColumnDefaults1Gleisbild, "id;name;",
         &diagram, 2, 2, {"id", "name"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString was = *c.setting;
        Cs2Document before, other;
        ASSERT_FALSE(before.readFileWithColumns(*c.text).isEmpty());
        ASSERT_EQ(other.readFileWithColumns(articles), "magnetartikel");
        EXPECT_EQ(before.records.size(), c.recordsBefore);
        *c.setting = c.value;
        Cs2Document after, otherAfter;
        ASSERT_FALSE(after.readFileWithColumns(*c.text).isEmpty());
        EXPECT_EQ(after.records.size(), c.recordsAfter);
        if (!c.keysAfter.isEmpty()) {
            EXPECT_EQ(after.columns.keys, c.keysAfter);
        }
        ASSERT_EQ(otherAfter.readFileWithColumns(articles), "magnetartikel");
        EXPECT_EQ(otherAfter.records.size(), 2);
        EXPECT_EQ(otherAfter.columns.keys, QStringList{"id"});
        *c.setting = was;
    }
}

// A document keeps its kind, entry lines and columns as read however the settings and the
// texts read after it change, and a copy of its column lists edits apart from it.
TEST(Cs2Document, ADocumentKeepsWhatItReadAfterLaterReadsAndSettingChanges)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = false;
    Cs2Document first;
    ASSERT_EQ(first.readFileWithColumns("[fahrstrassen]\nfahrstrasse\n .id=1\n .name=F\n"
                                        " .item\n ..typ=mag\n ..stellung=1\n"),
              "fahrstrassen");
    const QStringList keys{"id", "name"};
    const QStringList structs{"item"};
    const QList<QStringList> subs{{"typ", "stellung"}};
    app.gMetaFileIDFahrstrassen = QStringLiteral("wege");
    app.gMetaEntryFahrstrasse = QStringLiteral("weg");
    Cs2Document second;
    ASSERT_EQ(second.readFileWithColumns("[wege]\nweg\n .nr=1\n .item\n ..xyz=2\n"), "wege");
    EXPECT_EQ(second.columns.keys, QStringList{"nr"});
    EXPECT_EQ(second.columns.subKeys, QList<QStringList>{{"xyz"}});
    // Many texts with names of their own, more than are kept for sharing.
    for (int n = 0; n < 400; ++n) {
        QByteArray text = "[magnetartikel]\nartikel\n";
        for (int k = 0; k < 24; ++k)
            text += " .key" + QByteArray::number(n) + "x" + QByteArray::number(k) + "=1\n";
        Cs2Document doc;
        ASSERT_EQ(doc.readFileWithColumns(text), "magnetartikel");
        ASSERT_EQ(doc.columns.keys.size(), 24);
        EXPECT_EQ(doc.columns.keys.at(23), "key" + QString::number(n) + "x23");
    }
    EXPECT_EQ(first.kind, "fahrstrassen");
    EXPECT_EQ(first.thisBackupEntryId[0], "fahrstrasse");
    EXPECT_EQ(first.columns.kind, "fahrstrassen");
    EXPECT_EQ(first.columns.keys, keys);
    EXPECT_EQ(first.columns.structKeys, structs);
    EXPECT_EQ(first.columns.subKeys, subs);

    Cs2Columns copy = first.columns;
    copy.keys << "extra";
    copy.subKeys[0][0] = "changed";
    EXPECT_EQ(first.columns.keys, keys);
    EXPECT_EQ(first.columns.subKeys, subs);
    app.gMetaFileIDFahrstrassen = QStringLiteral("fahrstrassen");
    app.gMetaEntryFahrstrasse = QStringLiteral("fahrstrasse");
    Cs2Document again;
    ASSERT_EQ(again.readFileWithColumns("[fahrstrassen]\nfahrstrasse\n .id=1\n .name=F\n"
                                        " .item\n ..typ=mag\n ..stellung=1\n"),
              "fahrstrassen");
    EXPECT_EQ(again.columns.keys, keys);
    EXPECT_EQ(again.columns.subKeys, subs);
}

// A record edited anywhere is written with its unedited lines as they were read and the edited
// ones in the writer's form, whether the text ends its lines with LF or not.
TEST(Cs2Document, EditedRecordsKeepTheirOtherLinesAsRead)
{
    App::resetForTests();
    const QString twoRecords = "[magnetartikel]\nartikel\n .id=1\n .name=A\n .typ=x\nartikel\n .id=2\n";
    const struct {
        const char *what;
        QString text;
        std::function<void(Cs2Record &)> edit; // of the first record
        QString written;
    } cases[] = {
        {"a line between others", twoRecords, [](Cs2Record &r) { r.setValue("name", "B"); },
         "[magnetartikel]\nartikel\n .id=1\n .name=B\n .typ=x\nartikel\n .id=2\n"},
        {"the first line", twoRecords, [](Cs2Record &r) { r.setValue("id", "7"); },
         "[magnetartikel]\nartikel\n .id=7\n .name=A\n .typ=x\nartikel\n .id=2\n"},
        {"the last line", twoRecords, [](Cs2Record &r) { r.setValue("typ", "y"); },
         "[magnetartikel]\nartikel\n .id=1\n .name=A\n .typ=y\nartikel\n .id=2\n"},
        {"a new line in front", twoRecords,
         [](Cs2Record &r) { r.setValue("aa", "0", {"aa", "id"}); },
         "[magnetartikel]\nartikel\n .aa=0\n .id=1\n .name=A\n .typ=x\nartikel\n .id=2\n"},
        {"a line removed", twoRecords, [](Cs2Record &r) { r.removeKey(u"name"); },
         "[magnetartikel]\nartikel\n .id=1\n .typ=x\nartikel\n .id=2\n"},
        {"lines removed and one added", twoRecords,
         [](Cs2Record &r) {
             r.removeKey(u"id");
             r.removeKey(u"typ");
             r.setValue("z", "1");
         },
         "[magnetartikel]\nartikel\n .name=A\n .z=1\nartikel\n .id=2\n"},
        {"the entry line", twoRecords, [](Cs2Record &r) { r.setEntryLine("artikel 1"); },
         "[magnetartikel]\nartikel 1\n .id=1\n .name=A\n .typ=x\nartikel\n .id=2\n"},
        {"line breaks and letters beyond ASCII", twoRecords,
         [](Cs2Record &r) {
             r.setValue("name", QStringLiteral("K\u00f6f\nII\r"));
             r.setValue("typ", "a\r\nb");
         },
         QStringLiteral("[magnetartikel]\nartikel\n .id=1\n .name=K\u00f6f II \n .typ=a  b\n"
                        "artikel\n .id=2\n")},
        {"the last line of a text without a last line end",
         "[magnetartikel]\nartikel\n .id=1\n .name=A", [](Cs2Record &r) { r.setValue("id", "2"); },
         "[magnetartikel]\nartikel\n .id=2\n .name=A\n"},
        {"a text with CR LF line ends",
         "[magnetartikel]\r\nartikel\r\n .id=1\r\n .name=A\r\n .typ=x\r\nartikel\r\n .id=2\r\n",
         [](Cs2Record &r) { r.setValue("name", "B"); },
         "[magnetartikel]\nartikel\n .id=1\n .name=B\n .typ=x\nartikel\n .id=2\n"},
        {"kept lines and lines in another form",
         "[magnetartikel]\nartikel\n# a\n\t.id=1\n\n .name=A\n..x\n  .typ=x\n",
         [](Cs2Record &r) { r.setValue("name", "B"); },
         "[magnetartikel]\nartikel\n# a\n\t.id=1\n\n .name=B\n..x\n  .typ=x\n"},
        {"a line in another form", "[magnetartikel]\nartikel\n\t.id=1\n  .name=A\n",
         [](Cs2Record &r) { r.setValue("name", "B"); },
         "[magnetartikel]\nartikel\n\t.id=1\n .name=B\n"},
        {"a field", "[magnetartikel]\nartikel\n .id=1\n .s\n ..a=1\n ..b=2\n .name=A\n",
         [](Cs2Record &r) { r.setFieldValue(r.firstStruct(), "b", "3"); },
         "[magnetartikel]\nartikel\n .id=1\n .s\n ..a=1\n ..b=3\n .name=A\n"},
    };
    for (const auto &c : cases) {
        Cs2Document doc = load(c.text);
        c.edit(doc.records[0]);
        EXPECT_EQ(written(doc), c.written) << c.what;
        // Written again, and from a copy of the record in a document of another text.
        EXPECT_EQ(written(doc), c.written) << c.what;
        Cs2Document other = load("[magnetartikel]\nartikel\n .id=9\n");
        other.records = {doc.records.at(0)};
        const QString second = "artikel\n .id=2\n";
        EXPECT_EQ(written(other),
                  doc.records.size() == 2 ? c.written.chopped(second.size()) : c.written)
            << c.what;
    }
}

TEST(Cs2Document, RecordTextCarriesThePreviousName)
{
    App::resetForTests();
    Cs2Document doc = load("[lokomotive]\nversion\nlokomotive\n .uid=1\n .name=BR 01\n .funktionen\n ..nr=0\n"
                           "lokomotive\n .Name=V 200\n");
    EXPECT_EQ(doc.Save60213Entry(0, "lokomotive", false, false),
              "lokomotive\n .uid=1\n .name=BR 01\n .funktionen\n ..nr=0\n");
    doc.records[0].setValue("name", "BR 02");
    doc.records[1].setValue("Name", "V 201");
    EXPECT_EQ(doc.Save60213Entry(0, "lokomotive", false, false),
              "lokomotive\n .uid=1\n .name=BR 02\n .vorname=BR 01\n .funktionen\n ..nr=0\n");
    EXPECT_EQ(doc.Save60213Entry(1, "lokomotive", true, true),
              "[lokomotive]\nversion\nlokomotive\n .Name=V 201\n .vorName=V 200\n");
    doc.records[1].setValue("Name", "v 200"); // only the letter case changed
    EXPECT_EQ(doc.Save60213Entry(1, "lokomotive", false, false), "lokomotive\n .Name=v 200\n");
    doc.records[1].setValue("Name", "");
    EXPECT_EQ(doc.Save60213Entry(1, "lokomotive", false, false), "lokomotive\n .Name=\n");
    EXPECT_EQ(doc.Save60213Entry(2, "lokomotive", true, true), "");
    EXPECT_EQ(doc.Save60213Entry(-1, "lokomotive", true, true), "");
    // A record added by the user gets the document's entry line.
    doc.records.append(Cs2Record{});
    doc.records.last().setValue("name", "neu");
    EXPECT_EQ(doc.Save60213Entry(2, "lokomotive", false, false), "lokomotive\n .name=neu\n");

    Cs2Document cv = load("[cvgruppe]\npre\ngruppe\n .prg\n ..name=a\n");
    cv.records[0].setFieldValue(cv.records[0].firstStruct(), "name", "b");
    EXPECT_EQ(cv.Save60213Entry(0, "cvgruppe", false, false), " .prg\n ..name=b\n");
    EXPECT_EQ(cv.Save60213Entry(0, "cvgruppe", true, false), "[cvgruppe]\npre\ngruppe\n .prg\n ..name=b\n");
}

TEST(Cs2Document, SavingMakesABackupCopyAndReportsFailures)
{
    App &app = App::resetForTests();
    QTemporaryDir dir;
    const QString path = dir.filePath("magnetartikel.cs2");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    Cs2Document doc = load("[magnetartikel]\nartikel\n .id=1\n");
    QString error;
    EXPECT_TRUE(doc.saveToPath(path, &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), "[magnetartikel]\nartikel\n .id=1\n");
    EXPECT_EQ(fileBytes(path + ".bak"), "old");

    // No backup possible: the file is not saved over.
    const QString blocked = dir.filePath("blocked.cs2");
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    QDir(dir.path()).mkdir("blocked.cs2.bak");
    EXPECT_FALSE(doc.saveToPath(blocked, &error));
    EXPECT_EQ(fileBytes(blocked), "keep");
    app.gCreateBackupsWhenSaving = false;
    EXPECT_TRUE(doc.saveToPath(blocked, &error));
    EXPECT_EQ(fileBytes(blocked), "[magnetartikel]\nartikel\n .id=1\n");

    EXPECT_FALSE(doc.Save60213File(nullptr, "magnetartikel"));
    FailingDevice failing;
    EXPECT_FALSE(doc.Save60213File(&failing, "magnetartikel"));
    EXPECT_FALSE(doc.saveToPath(dir.filePath("missing/folder/x.cs2"), &error));
}

// Every line shape, with its line ends at every place within sixteen and thirty-two bytes and
// each kind of line end, is read as a plain reading of its text tells it: the line kind from what
// stands before its first "=", the key and the value; and it is written back as it stood.
TEST(Cs2Document, BodyLinesReadFromBytesAsTheirTextTellsThem)
{
    App::resetForTests();
    struct Expected {
        cs2::LineRef::Type type;
        QString key;
        QString value;
    };
    // The line as this test reads it, independently of the reader: what stands before the
    // first "=" decides; `open`: a struct key line or a field stands before it.
    const auto plain = [](const QString &line, bool open) {
        const qsizetype eq = line.indexOf(u'=');
        const QString head = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        const qsizetype dd = head.indexOf(QStringLiteral(".."));
        const qsizetype dot = head.indexOf(u'.');
        const auto kept = open ? cs2::LineRef::KeptField : cs2::LineRef::KeptLine;
        if (dd >= 0)
            return eq >= 0 && open ? Expected{cs2::LineRef::SubKey, head.mid(dd + 2), value}
                                   : Expected{kept, {}, {}};
        if (dot < 0)
            return Expected{kept, {}, {}};
        return eq < 0 ? Expected{cs2::LineRef::Struct, head.mid(dot + 1), {}}
                      : Expected{cs2::LineRef::Key, head.mid(dot + 1), value};
    };
    // Line shapes, each with a key and a value of a given length.
    const auto shape = [](int kind, int n) {
        const QString k = QStringLiteral("k") + QString(n, u'x');
        const QString v = QString((n * 7) % 23, u'v');
        switch (kind % 8) {
        case 0: return QStringLiteral(" .") + k + u'=' + v;
        case 1: return QStringLiteral(" .") + k;                      // a struct key
        case 2: return QStringLiteral(" ..") + k + u'=' + v;          // its field
        case 3: return QStringLiteral("   .") + k + u'=' + v + u'.'; // blanks before the dot
        case 4: return QStringLiteral(" ..") + k;                     // a field without "="
        case 5: return QStringLiteral("x") + k + QStringLiteral(".y=") + v + QStringLiteral("..");
        case 6: return k + u'=' + v + QStringLiteral(".z");            // no dot before "="
        default: return QString(n, u' ');                             // blanks only, or empty
        }
    };
    for (const char *end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end);
        QStringList lines;
        for (int n = 0; n < 48; ++n)
            for (int kind = 0; kind < 8; ++kind)
                lines << shape(kind + n, (n * 5 + kind) % 40);
        QByteArray bytes = "[lokomotive]" + QByteArray(end) + "lokomotive" + QByteArray(end);
        for (const QString &line : std::as_const(lines))
            bytes += line.toUtf8() + QByteArray(end);
        bytes.chop(qstrlen(end)); // the last line without an end
        Cs2Document doc;
        bool read = false;
        ASSERT_EQ(doc.readFileWithColumns(bytes, &read), "lokomotive");
        ASSERT_TRUE(read);
        ASSERT_EQ(doc.records.size(), 1);
        const Cs2Record &record = doc.records.at(0);
        ASSERT_EQ(record.lineCount(), lines.size());
        bool open = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines.at(i).toStdString());
            const Expected e = plain(lines.at(i), open);
            EXPECT_EQ(record.lineRef(i).type(), e.type);
            EXPECT_EQ(record.lineKey(i).toString(), e.key);
            EXPECT_EQ(record.lineValue(i).toString(), e.value);
            open = e.type != cs2::LineRef::Key && e.type != cs2::LineRef::KeptLine;
        }
        EXPECT_EQ(QString::fromUtf8(doc.toBytes()),
                  QStringLiteral("[lokomotive]\nlokomotive\n") + lines.join(u'\n') + u'\n');
    }
}
