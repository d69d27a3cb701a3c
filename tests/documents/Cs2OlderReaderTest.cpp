// The older reader over a byte stream: its line reader, its first-record columns, and loading
// into the same model as the current reader.
#include "app/App.h"
#include "documents/Cs2Document.h"
#include "documents/Cs2Text.h"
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

TEST(Cs2OlderReader, ColumnsComeFromTheFirstRecord)
{
    App &app = App::resetForTests();
    const struct {
        const char *text;
        const char *kind;
        const char *keys;
        const char *structKeys;
        const char *subKeys;
    } cases[] = {
        {"[lokomotive]\nversion\nlokomotive\n .name=a\n .uid=1\n .funktionen\n ..nr=0\n ..typ=1\n"
         " .funktionen\n ..nr=1\n .adresse=3\nlokomotive\n .neu=1\n",
         "lokomotive", "name;uid;adresse", "funktionen", "nr"},
        {"[gleisbild]\nseite\n .id=1\n .name=a\nelement\n .id=0x101\n .typ=gerade\nelement\n .id=2\n",
         "gleisbild", "id;name;id;Seiten-ID;Y;X;typ", "", ""},
        {"[Preferences]\npage\n .entry\n ..key=a\n ..value=b\npage\n", "Preferences", "Page", "entry",
         "key;value"},
        {"[cvgruppe]\ngruppe\n .prg\n ..adresse=1\n ..name=x\n", "cvgruppe", "prg/reg;adresse;name", "", ""},
        {"[lokomotive]\nversion\n", "lokomotive", "", "", ""},
        {"[lokstatus]\nlokomotive\n .name=a\n", "", "", "", ""},
    };
    for (const auto &c : cases) {
        QByteArray data(c.text);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        Cs2Document doc;
        EXPECT_EQ(app.Analyze60213File_obsolete(&buffer, &doc), QString::fromUtf8(c.kind)) << c.text;
        EXPECT_EQ(doc.columns.keys.join(u';'), QString::fromUtf8(c.keys)) << c.text;
        EXPECT_EQ(doc.columns.structKeys.join(u';'), QString::fromUtf8(c.structKeys)) << c.text;
        EXPECT_EQ(doc.columns.subKeys.value(0).join(u';'), QString::fromUtf8(c.subKeys)) << c.text;
    }
    Cs2Document doc;
    EXPECT_EQ(app.Analyze60213File_obsolete(nullptr, &doc), "");
}

TEST(Cs2OlderReader, LoadsTheSameDocumentAsTheCurrentReader)
{
    App::resetForTests();
    for (const char *name : {"lokomotive.cs2", "prefs.cs2", "gleisbild.cs2", "gbs-0.cs2",
                             "magnetartikel.cs2", "fahrstrassen.cs2"}) {
        QFile file(testsupport::fixturePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        const QString text = cs2::decodeConfigBytes(bytes);
        const QString kind = App::get().Identify60213BackupFile(text.section(u'\n', 0, 0));
        Cs2Document current;
        ASSERT_TRUE(current.Load60213File(text, kind)) << name;
        QByteArray data(bytes);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        Cs2Document older;
        ASSERT_TRUE(older.Load60213File_old(&buffer, kind)) << name;
        EXPECT_EQ(older.preface, current.preface) << name;
        EXPECT_TRUE(older.records == current.records) << name;
        EXPECT_EQ(older.toBytes(), bytes) << name;
    }
    Cs2Document doc;
    EXPECT_FALSE(doc.Load60213File_old(nullptr, "lokomotive"));
    QByteArray lone("[lokomotive]\nlokomotive\n");
    QBuffer buffer(&lone);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(doc.Load60213File_old(&buffer, "lokomotive"));
    EXPECT_TRUE(doc.records.isEmpty());
}
