/*
 * Checks the property list text layer in both directions: what the writers put into a device, byte
 * for byte, and what ReadPListEntry takes back out of a text. The escaping between the two is
 * tested on its own, as a round trip. Reading goes through readAll, which turns a text into a list
 * of Read pairs that a test compares with its expected list.
 */
#include "app/PListAccess.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace PListAccess;

namespace {
struct Read
{
    QString key;
    QVariant value;
};

// An empty key from ReadPListEntry means no usable entry, so the loop goes on instead of ending;
// only atEnd ends it.
QList<Read> readAll(const QString &text)
{
    TextInput in(text);
    QList<Read> entries;
    while (!in.atEnd()) {
        const QString key = ReadPListEntry(&in);
        if (!key.isEmpty())
            entries.append({key, in.VariantPListValue});
    }
    return entries;
}
} // namespace

TEST(PListAccess, EntryLinesAreWrittenExactly)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The key goes in with a small letter and comes out as "Version".
    WritePListStringValue(&buffer, QStringLiteral("version"), QStringLiteral("a&b<c>"));
    WritePListIntegerValue(&buffer, QStringLiteral("n"), -1);
    WritePListBoolValue(&buffer, QStringLiteral("flag"), true);
    // An empty key and a null device each write nothing, so three entries are expected from five
    // calls.
    WritePListStringValue(&buffer, QString(), QStringLiteral("dropped"));
    WritePListStringValue(nullptr, QStringLiteral("k"), QStringLiteral("no stream"));
    EXPECT_EQ(buffer.data(), QByteArray("\t<key>Version</key>\t<string>a&amp;b&lt;c&gt;</string>\n"
                                        "\t<key>N</key>\t<integer>-1</integer>\n"
                                        "\t<key>Flag</key>\t<true/>\n"));
}

TEST(PListAccess, EscapingRoundTripsAnyText)
{
    const QString texts[] = {
        QString(), QStringLiteral("&amp; stays literal"), QStringLiteral("</string><dict>"),
        QStringLiteral("tab\there\r\nCRLF"), QStringLiteral("ümlaut 日本 \U0001F682"),
        QStringLiteral("&#38; &#x26; &unknown; & ;"),
    };
    for (const QString &t : texts)
        EXPECT_EQ(UnescapeText(EscapeText(t)), t) << t.toStdString();
    // Text written before escaping keeps its bare ampersands.
    EXPECT_EQ(UnescapeText(QStringLiteral("a & b &c")), QStringLiteral("a & b &c"));
    // Numeric references count in decimal and in hex: &#65; is A, &#x42; is B.
    EXPECT_EQ(UnescapeText(QStringLiteral("&lt;&#65;&#x42;&quot;&apos;")), QStringLiteral("<AB\"'"));
}

TEST(PListAccess, ReaderTakesTheCommonLayoutsAndSkipsBrokenEntries)
{
    // F has no value before the next key, so F alone drops out and G is still read.
    const QList<Read> entries = readAll(QStringLiteral(
        "\t<key>A</key>\t<integer>12abc</integer>\n"
        "<key>B</key>\n<string>on the next line</string>\n"
        "\t<key>C</key><string>no tab</string>\r\n"
        "\t<key>D</key>\t<string>spread over\r two lines</string>\r"
        "\t<key>E</key>\t<string/>\n"
        "\t<key>F</key>\n"
        "\t<key>G</key>\t<false/>\n"
        "\t<key>H</key>\t<integer>-9223372036854775808</integer>\n"
        "\t<key>I</key>\t<string>closes only at the end</string>"));
    const QList<Read> expected = {
        {"A", qint64(12)}, {"B", QStringLiteral("on the next line")},
        {"C", QStringLiteral("no tab")}, {"D", QStringLiteral("spread over two lines")},
        {"E", QString()}, {"G", false}, {"H", std::numeric_limits<qint64>::min()},
        {"I", QStringLiteral("closes only at the end")},
    };
    // The loop below indexes both lists, so unequal sizes must end the test here.
    ASSERT_EQ(entries.size(), expected.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].value, expected[i].value) << entries[i].key.toStdString();
    }
}
