// Column derivation: key order across records, struct keys and their sub-keys, kind defaults.
#include "app/App.h"
#include "documents/Cs2ColumnDeriver.h"
#include "documents/Cs2Columns.h"
#include "documents/Cs2Document.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>
#include <memory>

namespace {

Cs2Columns derive(const QString &text)
{
    Cs2Columns c;
    EXPECT_TRUE(cs2::deriveColumns(text, &c)) << text.left(40).toStdString();
    return c;
}

class RecordingDialogs : public platform::HeadlessDialogs
{
public:
    void message(const QString &text) override { messages << text; }
    QStringList messages;
};

} // namespace

TEST(Cs2Columns, NewKeysLandBehindTheKeyReadBeforeThem)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = false;
    const struct {
        const char *text;
        const char *keys;
    } cases[] = {
        // The worked example: dectyp is new in the second record and lands behind id.
        {"[magnetartikel]\nartikel\n .id=1\n .name=A\n .typ=std\nartikel\n .id=2\n .dectyp=mm2\n .name=B\n",
         "id;dectyp;name;typ"},
        // A new first key of a record lands in front.
        {"[magnetartikel]\nartikel\n .id=1\nartikel\n .neu=1\n .id=2\n", "neu;id"},
        // A struct line counts as a position.
        {"[magnetartikel]\nartikel\n .uid=1\n .name=a\nartikel\n .uid=1\n .funktionen\n .xyz=5\n",
         "uid;name;xyz"},
        // Keys are whole names: typ is not typname, uid is not mfxuid.
        {"[magnetartikel]\nartikel\n .typname=a\nartikel\n .typname=b\n .typ=c\n", "typname;typ"},
        {"[magnetartikel]\nartikel\n .mfxuid=1\n .uid=2\n", "mfxuid;uid"},
        // A key line whose value holds ".." adds its key; letters as first met.
        {"[magnetartikel]\nartikel\n .Name=a..b\n .name=x\n", "Name"},
        // No record: the initial columns only.
        {"[magnetartikel]\nversion\n .minor=1\n", ""},
        // Records that give their keys in another order than the columns: a key is found where
        // it stands, whatever letters it was found in before, and a new key lands behind it.
        {"[magnetartikel]\nartikel\n .a=1\n .b=1\n .c=1\nartikel\n .c=1\n .a=1\n .b=1\n"
         "artikel\n .c=1\n .A=1\n .d=1\n",
         "a;d;b;c"},
        {"[magnetartikel]\nartikel\n .a=1\n .b=1\n .c=1\nartikel\n .c=1\n .a=1\nartikel\n .x=1\n"
         " .c=1\nartikel\n .c=1\n .e=1\n",
         "x;a;b;c;e"},
    };
    for (const auto &c : cases) {
        const Cs2Columns cols = derive(QString::fromUtf8(c.text));
        EXPECT_EQ(cols.keys.join(u';'), QString::fromUtf8(c.keys)) << c.text;
    }
}

TEST(Cs2Columns, WidthsTexts)
{
    App::resetForTests().gMetaColumnPrefillWithDefaults = false;
    Cs2Columns c = derive("[magnetartikel]\nartikel\n .a=1\n .b=2\n .c=3\n .s\n ..x=1\n ..y=2\n ..z=3\n ..w=4\n .t\n");
    EXPECT_EQ(c.widthsText(), "100, 100, 100, 0, 0");
    EXPECT_EQ(c.subWidthsText(0), "80, 80, 80, 80");
    EXPECT_EQ(c.subWidthsText(1), "");
    EXPECT_EQ(c.headings().join(u';'), "a;b;c;s;t");
    c = derive("[magnetartikel]\nartikel\n .s\n");
    EXPECT_EQ(c.widthsText(), "0");
}

TEST(Cs2Columns, StructKeysAndSubKeysPairByExactName)
{
    App::resetForTests().gMetaColumnPrefillWithDefaults = false;
    const Cs2Columns c = derive("[lokomotive]\nlokomotive\n .name=a\n .funktionen\n ..nr=0\n ..typ=1\n"
                                " .Funktionen\n ..nr=1\n ..typname=x\n .prg\n ..adresse=1\n"
                                " .funktionen\n ..wert=2\n ..nr\nlokomotive\n .traktion\n ..lok=3\n");
    EXPECT_EQ(c.structKeys, (QStringList{"funktionen", "prg", "traktion"}));
    EXPECT_EQ(c.subKeys.at(0), (QStringList{"nr", "typ", "typname", "wert"}));
    EXPECT_EQ(c.subKeys.at(1), QStringList{"adresse"});
    EXPECT_EQ(c.subKeys.at(2), QStringList{"lok"});
    EXPECT_EQ(c.structIndex("PRG"), 1);
}

TEST(Cs2Columns, KindDefaultsAndSpecialColumns)
{
    App &app = App::resetForTests();
    // Loco prefill: plain, then extended (which alone switches the plain prefill on).
    Cs2Columns c = derive("[lokomotive]\nlokomotive\n .name=x\n");
    EXPECT_EQ(c.keys.join(u';') + u';', app.gMetaColumnDefaults1Lokomotive);
    EXPECT_EQ(c.structKeys, QStringList{"funktionen"});
    EXPECT_EQ(c.subKeys.at(0), (QStringList{"nr", "typ", "dauer", "wert", "fs"}));
    app.gMetaColumnPrefillWithDefaults = false;
    app.gMetaColumnPrefillWithExtDefaults = true;
    c = derive("[lokomotive]\n");
    EXPECT_EQ(c.structKeys, (QStringList{"funktionen", "traktion", "prg", "reg"}));
    EXPECT_EQ(c.subKeys.at(1), (QStringList{"lok", "inv", "vfac", "lokname"}));
    app.gMetaColumnPrefillWithExtDefaults = false;

    // Track diagrams and mfx definitions always start from their defaults.
    c = derive("[gleisbild]\nversion\n");
    EXPECT_EQ(c.keys.join(u';'), "id;name;id;Seiten-ID;Y;X;typ;drehung;artikel;text");
    EXPECT_TRUE(c.gleisbild);
    // A new key never moves the page, element id and coordinate columns.
    c = derive("[gleisbild]\nseite\n .id=1\n .neu=2\nelement\n .vorne=1\n .id=0x101\n .typ=gerade\n .zustand=1\n");
    EXPECT_EQ(c.keys.join(u';'), "id;name;id;Seiten-ID;Y;X;vorne;neu;typ;zustand;drehung;artikel;text");
    c = derive("[mfxcs2]\n");
    EXPECT_EQ(c.keys.join(u';'), "name;id;editable;required");

    // Preferences: no sub columns for lokId and name; "Page" after the keys.
    c = derive("[Preferences]\npage\n .entry\n ..key=a\n ..value=b\n ..lokId=1\nusedLoks\n .entry\n ..name=x\n");
    EXPECT_EQ(c.keys, QStringList{"Page"});
    EXPECT_EQ(c.subKeys.at(0), (QStringList{"key", "value"}));

    // cvgruppe: one row per prg/reg struct; the sub-keys of both become the main columns.
    c = derive("[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=x\n .reg\n ..adresse=2\n ..maske=3\n");
    EXPECT_EQ(c.keys.join(u';'), "prg/reg;adresse;name;maske");
    EXPECT_TRUE(c.structKeys.isEmpty());
}

TEST(Cs2Columns, EveryStructKeyIsKeptBeyondTheSubLists)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = false;
    RecordingDialogs dialogs;
    platform::setDialogs(&dialogs);
    QString text = "[magnetartikel]\nartikel\n";
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral(" .s%1\n ..f=%1\n").arg(i);
    Cs2Document doc;
    EXPECT_EQ(app.Analyze60214File(text, &doc), "magnetartikel");
    platform::setDialogs(nullptr);
    EXPECT_EQ(doc.columns.structKeys.size(), 12);
    EXPECT_EQ(doc.columns.subKeys.at(11), QStringList{"f"});
    EXPECT_EQ(doc.columns.visibleSubLists(), 7);
    EXPECT_EQ(dialogs.messages, QStringList{cs2::tooManyStructKeysWarning()});
}

TEST(Cs2Columns, ColumnsAreCappedWhileRecordsKeepEveryKey)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = false;
    QString text = "[magnetartikel]\nartikel\n";
    for (int i = 0; i < Cs2Columns::kMaxNames + 100; ++i)
        text += QStringLiteral(" .k%1=%1\n .s%1\n ..f%1=%1\n").arg(i);
    Cs2Document doc;
    ASSERT_EQ(app.Analyze60214File(text, &doc), "magnetartikel");
    EXPECT_EQ(doc.columns.keys.size(), Cs2Columns::kMaxNames);
    EXPECT_EQ(doc.columns.structKeys.size(), Cs2Columns::kMaxNames);
    EXPECT_EQ(doc.columns.subKeys.last(), QStringList{QStringLiteral("f%1").arg(Cs2Columns::kMaxNames - 1)});
    ASSERT_TRUE(doc.Load60213File(text, "magnetartikel"));
    EXPECT_EQ(QString::fromUtf8(doc.toBytes()), text);
}

TEST(Cs2Columns, UnknownKindLeavesTheDocumentAlone)
{
    App &app = App::resetForTests();
    Cs2Document doc;
    doc.columns.keys = QStringList{"kept"};
    EXPECT_EQ(app.Analyze60214File("", &doc), "");
    EXPECT_EQ(app.Analyze60214File("[lokstatus]\nlokomotive\n .name=x\n", &doc), "");
    EXPECT_EQ(app.Analyze60214File("[lokomotive]\n", nullptr), "");
    EXPECT_EQ(doc.columns.keys, QStringList{"kept"});
}

// Short lists are searched in place, long ones through their case-folded table: a lookup gives
// the same first equal name on either side of that length, also after a name is put in front.
TEST(Cs2Columns, NameListsFindTheFirstEqualNameAtAnyLength)
{
    for (const int count : {3, 47, 48, 49, 120}) {
        SCOPED_TRACE(count);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("Key%1").arg(i);
        cs2::NameList list(names);
        list.append(QStringLiteral("KEY0")); // equal but for letter case: the first one counts
        EXPECT_EQ(list.size(), count + 1);
        EXPECT_EQ(list.indexOf(QStringLiteral("key0")), 0);
        EXPECT_EQ(list.indexOf(QUtf8StringView("KEY0")), 0);
        EXPECT_EQ(list.indexOf(QStringLiteral("kEy%1").arg(count - 1)), count - 1);
        EXPECT_EQ(list.indexOf(QStringLiteral("Key%1").arg(count)), -1);

        list.insert(0, QStringLiteral("Überhöhe"));
        EXPECT_EQ(list.indexOf(QStringLiteral("ÜBERHÖHE")), 0);
        EXPECT_EQ(list.indexOf(QUtf8StringView(u8"überhöhe")), 0);
        EXPECT_EQ(list.indexOf(QStringLiteral("key0")), 1);
        EXPECT_EQ(list.indexOf(QStringLiteral("KEY%1").arg(count - 1)), count);
        EXPECT_EQ(list.names().at(count + 1), QStringLiteral("KEY0"));
    }
}

// Reading keeps the names met for later reads of the same kind: every read still derives the
// columns of its own text, each name in the letters its own text first writes it in.
TEST(Cs2Columns, EachReadDerivesTheColumnsOfItsOwnText)
{
    App &app = App::resetForTests();
    app.gMetaColumnPrefillWithDefaults = false;
    const struct {
        const char *text;
        const char *keys;
        const char *structKeys;
        const char *subKeys; // of the first struct key
    } reads[] = {
        {"[magnetartikel]\nartikel\n .Name=a\n .id=1\n .Stellung\n ..Nr=1\n", "Name;id", "Stellung", "Nr"},
        {"[magnetartikel]\nartikel\n .name=b\n .typ=x\n .stellung\n ..nr=2\n ..wert=0\n", "name;typ",
         "stellung", "nr;wert"},
        {"[magnetartikel]\nartikel\n .id=1\n .NAME=c\n", "id;NAME", "", ""},
        {"[magnetartikel]\nartikel\n .Name=a\n .id=1\n .Stellung\n ..Nr=1\n", "Name;id", "Stellung", "Nr"},
        {"[magnetartikel]\nartikel\n .Überhöhe=1\n .ÜBERHÖHE=2\n .s\n ..Ä=1\nartikel\n .überhöhe=3\n .s\n ..ä=2\n",
         "Überhöhe", "s", "Ä"},
        {"[magnetartikel]\nartikel\n .überHÖHE=1\n", "überHÖHE", "", ""},
        {"[magnetartikel]\nversion\n .minor=1\n", "", "", ""},
        // The struct key takes the letters of its latest line, in each read anew.
        {"[magnetartikel]\nartikel\n .stellung\n ..nr=1\n .Stellung\n", "", "Stellung", "nr"},
        {"[magnetartikel]\nartikel\n .Stellung\n ..nr=1\n .stellung\n", "", "stellung", "nr"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto &r : reads) {
            SCOPED_TRACE(r.text);
            Cs2Document doc;
            ASSERT_EQ(doc.readFileWithColumns(QByteArray(r.text)), "magnetartikel");
            EXPECT_EQ(doc.columns.keys.join(u';'), QString::fromUtf8(r.keys));
            EXPECT_EQ(doc.columns.structKeys.join(u';'), QString::fromUtf8(r.structKeys));
            EXPECT_EQ(doc.columns.subKeys.value(0).join(u';'), QString::fromUtf8(r.subKeys));
            EXPECT_EQ(doc.columns.subKeys.size(), doc.columns.structKeys.size());
        }
    }
}

// A copy of a prepared derivation shares the names it meets with later copies, up to a bound:
// a text of many names leaves no more names kept than the bound, and a copy still deriving
// keeps its names however many another one met.
TEST(Cs2Columns, NamesKeptForLaterReadsAreBounded)
{
    App::resetForTests().gMetaColumnPrefillWithDefaults = true;
    using cs2::BodyLine;
    const cs2::ColumnDeriver prepared(QStringLiteral("lokomotive"));
    const qsizetype preparedNames = prepared.keptNames();

    {
        cs2::ColumnDeriver slow(prepared); // still deriving while the other one finishes
        slow.bodyLine(BodyLine::Key, QUtf8StringView("alpha"));
        {
            cs2::ColumnDeriver many(prepared);
            for (int i = 0; i < 3 * int(cs2::ColumnDeriver::kKeptNames); ++i) {
                const QByteArray key = "k" + QByteArray::number(i);
                many.bodyLine(BodyLine::Key, QUtf8StringView(key));
                many.bodyLine(BodyLine::SubKey, QUtf8StringView(key));
            }
            EXPECT_EQ(many.finish().keys.size(), Cs2Columns::kMaxNames);
        }
        slow.bodyLine(BodyLine::Key, QUtf8StringView("beta"));
        const Cs2Columns columns = slow.finish();
        EXPECT_EQ(columns.keys.mid(0, 2), (QStringList{"alpha", "beta"}));
        EXPECT_EQ(columns.keys.last(), "inTraktion");
        EXPECT_EQ(columns.subKeys.at(0), (QStringList{"nr", "typ", "dauer", "wert", "fs"}));
    }
    EXPECT_LE(prepared.keptNames(), cs2::ColumnDeriver::kKeptNames);

    // A text of few names leaves them kept; they stay once the bound is passed no more.
    {
        cs2::ColumnDeriver few(prepared);
        few.bodyLine(BodyLine::Key, QUtf8StringView("gamma"));
        EXPECT_EQ(few.finish().keys.first(), "gamma");
    }
    EXPECT_GT(prepared.keptNames(), preparedNames);
    for (int round = 0; round < 3; ++round) {
        cs2::ColumnDeriver many(prepared);
        for (int i = 0; i < 2 * int(cs2::ColumnDeriver::kKeptNames); ++i) {
            const QByteArray key = "s" + QByteArray::number(round) + "_" + QByteArray::number(i);
            many.bodyLine(BodyLine::Struct, QUtf8StringView(key));
        }
        EXPECT_EQ(many.finish().structKeys.size(), Cs2Columns::kMaxNames);
    }
    EXPECT_EQ(prepared.keptNames(), preparedNames);

    // A name met after the trim is its own, not one kept before it under the same number, and
    // the prepared names read as they did.
    {
        cs2::ColumnDeriver again(prepared);
        again.bodyLine(BodyLine::Key, QUtf8StringView("delta"));
        const Cs2Columns columns = again.finish();
        EXPECT_EQ(columns.keys.first(), "delta");
        EXPECT_EQ(columns.keys.last(), "inTraktion");
    }
}

// A derivation shares its names with its copies, counted without atomic operations: one handed
// over whole is copied, used and handed back on a worker; a copy made on a worker of one still
// held here stops a build with asserts at once.
TEST(Cs2ColumnsDeathTest, ACopyOnAWorkerOfADerivationHeldHereStopsTheProgram)
{
#ifdef NDEBUG
    GTEST_SKIP() << "checked in builds with asserts only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    App::resetForTests();
    using cs2::BodyLine;
    const auto onWorker = [](const std::function<void()> &work) {
        std::unique_ptr<QThread> worker(QThread::create(work));
        worker->start();
        worker->wait();
    };
    auto prepared = std::make_unique<cs2::ColumnDeriver>(QStringLiteral("magnetartikel"));
    prepared->handOver();
    Cs2Columns columns;
    onWorker([&] {
        {
            cs2::ColumnDeriver copy(*prepared);
            copy.bodyLine(BodyLine::Key, QUtf8StringView("id"));
            copy.bodyLine(BodyLine::Key, QUtf8StringView("name"));
            columns = copy.finish();
        }
        prepared->handOver();
    });
    EXPECT_EQ(columns.keys, (QStringList{"id", "name"}));
    prepared.reset(); // dropped here, after it was handed back

    EXPECT_DEATH(
        {
            const cs2::ColumnDeriver held(QStringLiteral("magnetartikel"));
            onWorker([&] { cs2::ColumnDeriver copy(held); });
        },
        "counted on two threads");
#endif
}
