// Every real config file reads and writes back byte for byte; files of other sources may differ
// only where the format fixes the written form (LF line ends, UTF-8).
#include "app/App.h"
#include "app/TextInputString.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Lasting.h"
#include "documents/Cs2Text.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <memory>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList cs2FilesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, {"*.cs2", "*.CS2"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// The written form the format rules give a text: LF after every line and UTF-8 without a byte
// order mark; every line itself stays as it was.
QByteArray formatRulesApplied(const QString &text)
{
    TextInputString reader;
    reader.SetContents(text);
    QByteArray out;
    while (!reader.AtEOF())
        out += reader.ReadLine().toUtf8() + '\n';
    return out;
}

QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < qMax(la.size(), lb.size()); ++i) {
        const QByteArray x = i < la.size() ? la.at(i) : "<end>";
        const QByteArray y = i < lb.size() ? lb.at(i) : "<end>";
        if (x != y)
            return QStringLiteral("line %1: written '%2', expected '%3'")
                .arg(i + 1)
                .arg(QString::fromUtf8(x), QString::fromUtf8(y));
    }
    return {};
}

// Reads a file as the program opens it; empty kind when it is no config text of a known kind.
QString readDocument(const QByteArray &bytes, Cs2Document *doc)
{
    const QString text = cs2::decodeConfigBytes(bytes);
    const QString kind = App::get().Analyze60214File(text, doc);
    if (kind.isEmpty())
        return {};
    EXPECT_TRUE(doc->Load60213File(text, kind));
    return kind;
}

} // namespace

TEST(Cs2RoundTrip, RealCentralFilesComeBackByteForByte)
{
    App::resetForTests();
    const QStringList files = cs2FilesBelow(testsupport::fixturePath(QString()));
    ASSERT_GE(files.size(), 8);
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = readBytes(path);
        Cs2Document doc;
        const QString kind = readDocument(original, &doc);
        if (path.endsWith("lokstat.cs2")) {
            // Its first line names "lokstatus", none of the eighteen kinds: the file is refused
            // as not identified, and nothing is read or written.
            EXPECT_TRUE(kind.isEmpty());
            EXPECT_FALSE(Cs2Document().Load60213File(cs2::decodeConfigBytes(original), "lokstatus"));
            continue;
        }
        ASSERT_FALSE(kind.isEmpty());
        EXPECT_FALSE(doc.records.isEmpty());
        const QByteArray written = doc.toBytes();
        EXPECT_TRUE(written == original) << firstDifference(written, original).toStdString();

        // Opening a file reads the records and derives the columns in one pass: the same
        // columns and records as the analysis and the reading one after the other.
        Cs2Document opened;
        bool read = false;
        EXPECT_EQ(opened.readWithColumns(cs2::decodeConfigBytes(original), &read), kind);
        EXPECT_TRUE(read);
        EXPECT_EQ(opened.columns.keys, doc.columns.keys);
        EXPECT_EQ(opened.columns.structKeys, doc.columns.structKeys);
        EXPECT_EQ(opened.columns.subKeys, doc.columns.subKeys);
        EXPECT_TRUE(opened.records == doc.records);
        EXPECT_TRUE(opened.toBytes() == original);
        Cs2Document fromBytes;
        EXPECT_EQ(fromBytes.readFileWithColumns(original), kind);
        EXPECT_TRUE(fromBytes.toBytes() == original);

        // Read on a worker from a plan taken here, as arrived content is: the same document,
        // and nothing this thread keeps for its reads is touched there.
        const QString decoded = cs2::decodeConfigBytes(original);
        const QByteArray utf8 = decoded.toUtf8();
        qsizetype end = 0;
        while (end < utf8.size() && utf8[end] != '\n' && utf8[end] != '\r')
            ++end;
        const std::shared_ptr<Cs2ReadPlan> plan = Cs2Document::planRead(utf8.first(end));
        ASSERT_TRUE(plan);
        const qsizetype kept = cs2::lastingBytes();
        Cs2Document planned;
        bool plannedRead = false, fits = false;
        QString plannedKind;
        std::unique_ptr<QThread> worker(QThread::create(
            [&] { plannedKind = planned.readWithPlan(decoded, *plan, &plannedRead, &fits); }));
        worker->start();
        ASSERT_TRUE(worker->wait(60000));
        EXPECT_TRUE(fits);
        EXPECT_EQ(plannedKind, kind);
        EXPECT_TRUE(plannedRead);
        EXPECT_EQ(planned.columns.keys, doc.columns.keys);
        EXPECT_EQ(planned.columns.structKeys, doc.columns.structKeys);
        EXPECT_EQ(planned.columns.subKeys, doc.columns.subKeys);
        EXPECT_TRUE(planned.records == doc.records);
        EXPECT_TRUE(planned.toBytes() == original);
        EXPECT_EQ(cs2::lastingBytes(), kept);
    }
}

// A plan serves only a text whose first line is the one it was made for; a line of no known kind
// gives none.
TEST(Cs2RoundTrip, APlanServesOnlyTheTextItWasMadeFor)
{
    App::resetForTests();
    EXPECT_FALSE(Cs2Document::planRead("[lokstatus]"));
    EXPECT_FALSE(Cs2Document::planRead("{\"lokomotive\":1}"));
    const struct {
        QByteArray planned;
        QString text;
        bool fits;
    } cases[] = {
        {"[lokomotive]", QStringLiteral("[lokomotive]\nlokomotive\n .name=A\n"), true},
        {"[lokomotive]", QStringLiteral("[magnetartikel]\nartikel\n .id=1\n"), false},
        {"[lokomotive]", QStringLiteral("[Lokomotive]\nlokomotive\n .name=A\n"), false},
        {"[magnetartikel]", QStringLiteral("[magnetartikel]\r\nartikel\r\n .id=1\r\n"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::shared_ptr<Cs2ReadPlan> plan = Cs2Document::planRead(c.planned);
        ASSERT_TRUE(plan);
        Cs2Document planned;
        bool read = !c.fits, fits = !c.fits;
        const QString kind = planned.readWithPlan(c.text, *plan, &read, &fits);
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(read, c.fits);
        EXPECT_EQ(kind, c.fits ? QString::fromLatin1(c.planned.sliced(1, c.planned.size() - 2)) : QString());
        EXPECT_EQ(planned.records.size(), c.fits ? 1 : 0);
    }
}

// The read text of a document read on a worker is shared by its records without atomic counts:
// the document goes to the UI thread whole, and is copied and dropped there at will. A copy
// left behind on the worker, with the UI thread counting the same text, stops a build with
// asserts at once rather than corrupting the count.
TEST(Cs2RoundTripDeathTest, ACopyLeftOnTheWorkerStopsTheProgramWhenTheUiThreadCountsTheRead)
{
#ifdef NDEBUG
    GTEST_SKIP() << "checked in builds with asserts only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    App::resetForTests();
    const QString text = QStringLiteral("[lokomotive]\nlokomotive\n .name=A\nlokomotive\n .name=B\n");
    const auto readOnWorker = [&text](Cs2Document *read, Cs2Document *left) {
        std::shared_ptr<Cs2ReadPlan> plan = Cs2Document::planRead("[lokomotive]");
        std::unique_ptr<QThread> worker(QThread::create([&] {
            bool done = false, fits = false;
            read->readWithPlan(text, *plan, &done, &fits);
            if (left)
                *left = *read;
        }));
        worker->start();
        worker->wait();
    };
    {
        Cs2Document read;
        readOnWorker(&read, nullptr);
        Cs2Document shown = std::move(read);
        Cs2Document copy = shown;
        copy.records.removeFirst();
        EXPECT_EQ(shown.toBytes(), text.toUtf8());
        EXPECT_EQ(copy.toBytes(), "[lokomotive]\nlokomotive\n .name=B\n");
    }
    const auto copyLeftBehind = [&] {
        Cs2Document read;
        Cs2Document left;
        readOnWorker(&read, &left);
        Cs2Document shown = std::move(read);
        Cs2Document copy = shown;
    };
    EXPECT_DEATH(copyLeftBehind(), "counted on two threads");
#endif
}

// A file read from its bytes reads as its decoded text does: a byte-order mark dropped, a line
// that is not UTF-8 taken as Windows-1252.
TEST(Cs2RoundTrip, FileBytesReadAsTheirDecodedText)
{
    App::resetForTests();
    const QByteArray cases[] = {
        "\xEF\xBB\xBF[lokomotive]\nlokomotive\n .name=K\xC3\xB6" "f\n",
        "[lokomotive]\nlokomotive\n .name=K\xF6" "f \x80\n .uid=0x1\r\n",
    };
    for (const QByteArray &bytes : cases) {
        Cs2Document direct;
        bool read = false;
        EXPECT_EQ(direct.readFileWithColumns(bytes, &read), "lokomotive");
        EXPECT_TRUE(read);
        EXPECT_EQ(direct.records.at(0).value(u"name").left(3), QStringLiteral("Köf").left(3));
        Cs2Document decoded;
        decoded.readWithColumns(cs2::decodeConfigBytes(bytes));
        EXPECT_TRUE(direct.toBytes() == decoded.toBytes());
        EXPECT_TRUE(direct.records == decoded.records);
    }
}

// Bytes that are not UTF-8 anywhere in a file (before its records, among them, in a file
// with no record, in a document read before) read as their decoded text does.
TEST(Cs2RoundTrip, BytesNotUtf8AnywhereReadAsTheirDecodedText)
{
    App::resetForTests();
    const QByteArray cases[] = {
        "[lokomotive]\nv\xF6rher\nlokomotive\n .name=a\n .uid=1\n",
        "[lokomotive]\nlokomotive\n .name=a\nlokomotive\n .name=K\xF6" "f\n",
        "[lokomotive]\nversion\n .minor=\xFC\n",
        "[lok\xF6motive]\nlokomotive\n .name=a\n",
    };
    for (const QByteArray &bytes : cases) {
        Cs2Document decoded;
        bool decodedRead = false;
        const QString kind = decoded.readWithColumns(cs2::decodeConfigBytes(bytes), &decodedRead);
        for (const bool readBefore : {false, true}) {
            Cs2Document direct;
            if (readBefore)
                direct.readFileWithColumns("[magnetartikel]\nartikel\n .id=1\n");
            Cs2Document expected;
            if (readBefore)
                expected.readFileWithColumns("[magnetartikel]\nartikel\n .id=1\n");
            expected.readWithColumns(cs2::decodeConfigBytes(bytes));
            bool read = !decodedRead;
            EXPECT_EQ(direct.readFileWithColumns(bytes, &read), kind) << bytes.constData();
            EXPECT_EQ(read, decodedRead) << bytes.constData();
            EXPECT_EQ(direct.kind, expected.kind) << bytes.constData();
            EXPECT_EQ(direct.preface, expected.preface.toList()) << bytes.constData();
            EXPECT_TRUE(direct.records == expected.records) << bytes.constData();
            EXPECT_EQ(direct.columns.keys, expected.columns.keys) << bytes.constData();
            EXPECT_EQ(direct.thisBackupEntryId[0], expected.thisBackupEntryId[0]);
            EXPECT_TRUE(direct.toBytes() == expected.toBytes()) << bytes.constData();
        }
    }
}

TEST(Cs2RoundTrip, LinesTheReaderCannotReadComeBackWhereTheyStood)
{
    App::resetForTests();
    // Lines of every kind the reader has no place for, and lines in another form than the
    // writer's, mixed into the real files after every few lines.
    const QByteArray odd[] = {"...", " ....x", "# Kommentar, Stand 1.5", "Freitext ohne Punkt",
                              " ..waise=1", "[lokomotive]", "", "   ", "\t.tab=1", "  ..zwei=2",
                              "x=1.5", " ...drei=3"};
    int n = 0;
    for (const QString &path : cs2FilesBelow(testsupport::fixturePath(QString()))) {
        if (path.endsWith("lokstat.cs2"))
            continue; // not a kind the program reads
        SCOPED_TRACE(path.toStdString());
        const QList<QByteArray> lines = readBytes(path).split('\n');
        QByteArray mixed;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            mixed += lines.at(i) + '\n';
            if (i % 5 == 2)
                mixed += odd[n++ % std::size(odd)] + '\n';
        }
        Cs2Document doc;
        ASSERT_FALSE(readDocument(mixed, &doc).isEmpty());
        const QByteArray written = doc.toBytes();
        EXPECT_TRUE(written == mixed) << firstDifference(written, mixed).toStdString();
    }
    EXPECT_GT(n, 100); // every odd line was mixed in many times
}

TEST(Cs2RoundTrip, ExtraFilesDifferOnlyByTheWrittenForm)
{
    const QString dir = qEnvironmentVariable("BRWD_EXTRA_FIXTURES");
    if (dir.isEmpty())
        GTEST_SKIP() << "BRWD_EXTRA_FIXTURES not set";
    App::resetForTests();
    for (const QString &path : cs2FilesBelow(dir)) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = readBytes(path);
        Cs2Document doc;
        const QString kind = readDocument(original, &doc);
        if (kind.isEmpty()) {
            ADD_FAILURE() << "not a config text of a known kind (refused when opened)";
            continue;
        }
        const QByteArray written = doc.toBytes();
        const QByteArray expected = formatRulesApplied(cs2::decodeConfigBytes(original));
        EXPECT_TRUE(written == expected) << firstDifference(written, expected).toStdString();
        // Written once, the text is stable.
        Cs2Document again;
        readDocument(written, &again);
        EXPECT_TRUE(again.toBytes() == written);
    }
}

TEST(Cs2RoundTrip, OtherLineEndsAndEncodingsTakeTheWrittenForm)
{
    App::resetForTests();
    const QByteArray lf = "[magnetartikel]\nversion\n .minor=1\n\nartikel\n .id=1\n .name=K\xC3\xA4se\n";
    const QByteArray cases[] = {
        QByteArray(lf).replace("\n", "\r\n"),
        QByteArray(lf).replace("\n", "\r"),
        QByteArray("\xEF\xBB\xBF") + lf,
        QByteArray(lf).replace("\xC3\xA4", "\xE4"), // the umlaut as a Windows-1252 byte
        QByteArray(lf).chopped(1),                  // no line end after the last line
    };
    for (const QByteArray &bytes : cases) {
        Cs2Document doc;
        ASSERT_EQ(readDocument(bytes, &doc), "magnetartikel") << bytes.toStdString();
        EXPECT_EQ(doc.toBytes(), lf) << bytes.toStdString();
    }
}
