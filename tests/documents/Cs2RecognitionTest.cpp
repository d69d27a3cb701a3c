// Kind and record start recognition, line kinds, heading lookups, text decoding, element ids,
// the line writer and the backup step.
#include "app/App.h"
#include "documents/Cs2Text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// An unopenable file gives the text "<missing>" and not an empty array, so a comparison cannot
// mistake a lost file for an empty one and the failure message shows which it was.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opening with WriteOnly truncates what the file held. QFile closes when the helper returns, so
// the bytes are on hand for the code under test. ASSERT_TRUE needs a void function and leaves this
// helper alone: the calling test goes on after a failed open.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(Cs2Recognition, NamesEveryOneOfTheEighteenKinds)
{
    App &app = App::resetForTests();
    // Two pairs share a beginning, gleisbild with gleisbildseite and geraet with geraete, so a
    // match on the beginning alone could name the wrong kind.
    const char *kinds[] = {"adapter6021", "fahrstrassen", "gleisbildseite", "gleisbild",
                           "lokomotive",  "lokliste",     "magnetartikel",  "mobilstationen",
                           "pendelzug",   "Preferences",  "connect6021",    "cs1",
                           "automatik",   "geraete",      "cvgruppe",       "cvimage",
                           "geraet",      "mfxcs2"};
    for (const char *k : kinds) {
        const QString kind = QString::fromLatin1(k);
        EXPECT_EQ(app.Identify60213BackupFile(u'[' + kind + u']'), kind);
        // Matching ignores letter case, but the result is the id as the line spells it: "[CS1]"
        // gives "CS1", not "cs1". Callers that compare kinds have to ignore case themselves.
        EXPECT_EQ(app.Identify60213BackupFile(u'[' + kind.toUpper() + u']'), kind.toUpper());
        EXPECT_EQ(app.Identify60213BackupFile(kind), kind) << "bare id";
    }
    const struct {
        const char *line;
        const char *kind;
    } cases[] = {
        {"xx[lokomotive]yy", "lokomotive"}, // text around the brackets is ignored
        {"[LokoMotive]", "LokoMotive"},
        {"[ lokomotive]", ""},              // blanks stay part of the id
        {"lokomotive ", ""},
        {"]lokomotive[", ""},               // compared whole
        {"[]", ""},
        {"", ""},
        {"[lokstatus]", ""},                // a central file kind this tool does not know
        {"[geraete]", "geraete"},           // whole-text equality: not geraet
        {"[gleisbild]", "gleisbild"},       // not gleisbildseite
    };
    for (const auto &c : cases)
        EXPECT_EQ(app.Identify60213BackupFile(QString::fromUtf8(c.line)), QString::fromUtf8(c.kind))
            << c.line;
}

TEST(Cs2Recognition, RecordEntryLinesBeginWithAnEntryWordOfTheKind)
{
    App &app = App::resetForTests();
    // The entry word has to stand at the start once leading blanks are gone, and a dot counts as
    // part of the text: " .idx=3" starts with the word ".idx", while " .artikel=1" does not start
    // with "artikel". The kind is compared without regard to case, and an empty or unknown kind
    // has no entry words, so no line matches.
    const struct {
        const char *kind;
        const char *line;
        bool entry;
    } cases[] = {
        {"lokomotive", "   LOK", true},
        {"lokomotive", "\tlok", false}, // only blanks are dropped
        {"lokomotive", "lokomotive", true},
        {"LOKOMOTIVE", "lokomotive", true},
        {"lokomotive", " .idx=3", true}, // .idx is an entry word of loco lists
        {"lokliste", ".idx", true},
        {"lokomotive", " .name=lok", false},
        {"pendelzug", "lok", true},
        {"cs1", "centralstationen", true},
        {"cs1", "adapter", true},
        {"connect6021", "connect", true},
        {"automatik", "automatik", false},
        {"", "lok", false},
        {"unknown", "lok", false},
        {"magnetartikel", " .artikel=1", false},
        {"magnetartikel", "artikel", true},
        {"Preferences", "lruLoksLinks", true},
        {"Preferences", "usedLoks", true},
        {"gleisbild", "seite", true},
        {"gleisbild", "element", false}, // the preface ends at a page only
        {"gleisbildseite", "element", true},
        {"mfxcs2", "block", true},
        {"cvimage", "block", true},
        {"geraet", "geraet", true},
        {"geraete", "device", true},
        {"fahrstrassen", "fahrstrasse", true},
        {"mobilstationen", "mobilstation", true},
        {"cvgruppe", "gruppe", true},
        {"adapter6021", "adapter", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(app.Identify60213BackupEntry(QString::fromUtf8(c.kind), QString::fromUtf8(c.line)),
                  c.entry)
            << c.kind << " / " << c.line;
}

TEST(Cs2Recognition, BodyLinesAreToldByTheirFirstDotsAndEquals)
{
    using cs2::BodyLine;
    // The first "=" divides key from value, and only dots before it decide the type. So "
    // .text=a=b" has the value "a=b", and "x=1.5" is Other because its dot comes after the "=".
    // Without "=", one dot means Struct and two mean SubKeyNoValue. Other leaves key and value
    // empty.
    const struct {
        const char *line;
        BodyLine::Type type;
        const char *key;
        const char *value;
    } cases[] = {
        {" .name=BR 01", BodyLine::Key, "name", "BR 01"},
        {" .text=a=b", BodyLine::Key, "text", "a=b"},
        {" .name=ende..", BodyLine::Key, "name", "ende.."}, // ".." after "=" stays in the value
        {"\t.name=x", BodyLine::Key, "name", "x"},
        {".name=", BodyLine::Key, "name", ""},
        {" .funktionen", BodyLine::Struct, "funktionen", ""},
        {" ..nr=3", BodyLine::SubKey, "nr", "3"},
        {" ..wert=a=b", BodyLine::SubKey, "wert", "a=b"},
        {" ..nr", BodyLine::SubKeyNoValue, "nr", ""},
        {"x=1.5", BodyLine::Other, "", ""},
        {"lokomotive", BodyLine::Other, "", ""},
        {"", BodyLine::Other, "", ""},
    };
    for (const auto &c : cases) {
        // The string has a name so that it lives to the end of the pass: key and value may then be
        // views into it, where a temporary would be gone before the toString() calls below.
        const QString line = QString::fromUtf8(c.line);
        const BodyLine b = cs2::classifyBodyLine(line);
        EXPECT_EQ(b.type, c.type) << c.line;
        EXPECT_EQ(b.key.toString(), QString::fromUtf8(c.key)) << c.line;
        EXPECT_EQ(b.value.toString(), QString::fromUtf8(c.value)) << c.line;
    }
}

TEST(Cs2Recognition, HeadingLookupsMatchTheWholeKey)
{
    App &app = App::resetForTests();
    // The decoys come first on purpose: a search by beginning would stop at "idx" (0) for "id" and
    // at "typname" (3) for "typ". A heading's key ends before the bracketed caption, so "id
    // (Identity)" is found by "id" alone.
    const QStringList headings{"idx", "id (Identity)", "NAME", "typname", "typ"};
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "id", 0), 1); // not idx
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "name", 0), 2);
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "TYP", 0), 4); // not typname
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "Identity", 0), -1);
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "id", 2), -1); // searches 2..4
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "id", 5), 1);  // = count: from 0
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID(headings, "id", -5), 1);
    EXPECT_EQ(app.IdentifyListBoxColumnByHeadingID({}, "id", 0), -1);

    // "late" sits at index 7, one past the last index searched, 6.
    const QStringList captions{"funktionen", "prg (Program)", "reg", "a", "b", "c", "d", "late"};
    EXPECT_EQ(app.IdentifySubListBoxByHeadingID(captions, "PRG"), 1);
    EXPECT_EQ(app.IdentifySubListBoxByHeadingID(captions, "funktion"), -1);
    EXPECT_EQ(app.IdentifySubListBoxByHeadingID(captions, "late"), -1); // only seven sub lists
}

TEST(Cs2Recognition, DecodesUtf8AndKeepsLettersOfOtherLines)
{
    EXPECT_EQ(cs2::decodeConfigBytes("\xEF\xBB\xBF[lokomotive]\n"), "[lokomotive]\n");
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the "c" of "ck" is one. The line end comes through decoding as CR LF.
    EXPECT_EQ(cs2::decodeConfigBytes(" .name=Gl\xC3\xBC" "ck\r\n"), QString::fromUtf8(" .name=Glück\r\n"));
    // A line that is not UTF-8 is read as Windows-1252; the UTF-8 line keeps its reading.
    EXPECT_EQ(cs2::decodeConfigBytes(" .a=Gr\xFC\x80\n .b=\xC3\xA4\r"),
              QString::fromUtf8(" .a=Grü€\n .b=ä\r"));
}

TEST(Cs2Recognition, ElementIdsSplitIntoPageRowAndColumn)
{
    // An id loses its hex prefix or suffix, is filled with zeros on the left or cut to its last
    // six digits, and is then read as three pairs. "1234567" becomes "234567": page 0x23 = 35, y
    // 0x45 = 69, x 0x67 = 103. Letters keep their case, and a pair that is not hex counts as 0, as
    // "ZZ" does.
    const struct {
        const char *id;
        const char *six;
        int page, y, x;
    } cases[] = {
        {"0x10203", "010203", 1, 2, 3}, {"0x305", "000305", 0, 3, 5},
        {"FF0A0B", "FF0A0B", 255, 10, 11}, {"0xFF0A0Bh", "FF0A0B", 255, 10, 11},
        {"203", "000203", 0, 2, 3},    {"X1F", "00001F", 0, 0, 31},
        {"1AHEX", "00001A", 0, 0, 26}, {"&h1a", "00001a", 0, 0, 26},
        {"1234567", "234567", 0x23, 0x45, 0x67}, {"", "000000", 0, 0, 0},
        {"ZZ0102", "ZZ0102", 0, 1, 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cs2::ExpandHexToSixDigits(c.id), QString::fromLatin1(c.six)) << c.id;
        const cs2::ElementCoordinates xy = cs2::elementCoordinatesFromId(c.id);
        EXPECT_EQ(xy.page, c.page) << c.id;
        EXPECT_EQ(xy.y, c.y) << c.id;
        EXPECT_EQ(xy.x, c.x) << c.id;
    }
    // The way back is 1 * 65536 + 2 * 256 + 3 = 66051 = 0x10203, written in lower case without
    // leading zeros. An id such as "FF0A0B" therefore returns with the same value but a different
    // spelling.
    EXPECT_EQ(cs2::elementIdFromCoordinates(1, 2, 3), "0x10203");
    EXPECT_EQ(cs2::elementIdFromCoordinates(0, 0, 0), "0x0");
    EXPECT_EQ(cs2::elementIdFromCoordinates(255, 10, 11), "0xff0a0b");
}

TEST(Cs2Recognition, LineWriterEndsEachLineByMode)
{
    App &app = App::resetForTests();
    // Modes 0 and 2 have their own line end, and the other values tried, negative ones included,
    // give CR LF. The numbers do not mirror gmReadLine, which in mode 1 joins "a\nb\r\nc" into one
    // line.
    const struct {
        qint64 mode;
        QByteArray end;
    } cases[] = {{0, "\n"}, {2, "\r"}, {1, "\r\n"}, {-1, "\r\n"}, {5, "\r\n"}};
    for (const auto &c : cases) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(app.gmWriteLine(&buffer, c.mode, QString::fromUtf8("[lokomotive] ä")));
        // A null string still writes its line end, which is why the expected bytes hold c.end
        // twice.
        EXPECT_TRUE(app.gmWriteLine(&buffer, c.mode, QString()));
        EXPECT_EQ(out, QByteArray("[lokomotive] \xC3\xA4") + c.end + c.end) << c.mode;
    }
    EXPECT_FALSE(app.gmWriteLine(nullptr, 0, "x"));
}

TEST(Cs2Recognition, BackupIsACopyThatKeepsTheOriginal)
{
    App &app = App::resetForTests();
    QTemporaryDir dir;
    const QString file = dir.filePath("x.cs2");
    writeBytes(file, "new");
    // The old backup differs from the new content, so the check below can tell a replaced backup
    // from one left standing.
    writeBytes(file + ".bak", "old backup");
    EXPECT_TRUE(app.CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(file));
    EXPECT_EQ(fileBytes(file), "new"); // never moved or deleted
    EXPECT_EQ(fileBytes(file + ".bak"), "new");

    // Nothing to back up: a missing file or a folder changes nothing.
    EXPECT_FALSE(app.CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(dir.filePath("none")));
    // A failed call must not leave an empty backup behind either.
    EXPECT_FALSE(QFile::exists(dir.filePath("none.bak")));
    QDir(dir.path()).mkdir("folder.cs2");
    EXPECT_FALSE(app.CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(dir.filePath("folder.cs2")));

    // A backup name taken by a folder: no backup, and the original stays.
    const QString blocked = dir.filePath("y.cs2");
    writeBytes(blocked, "data");
    QDir(dir.path()).mkdir("y.cs2.bak");
    EXPECT_FALSE(app.CreateBackupOfThisFileHandleAndClearTheWayForSavingNew(blocked));
    EXPECT_EQ(fileBytes(blocked), "data");
}
