/*
 * Feeds texts with CR, LF, CRLF, LFCR and mixed line ends to a TextInputString and checks the
 * lines read back and the line-end type reported. One helper reads a whole text for the table
 * test, while the second test steps a single reader by hand to check its position, its end and its
 * restart on new contents.
 */
#include "app/TextInputString.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// AtEOF is asked before each read, so an empty text gives an empty list and a line end that closes
// the text adds no empty line.
QStringList readAll(const QString &text)
{
    TextInputString reader;
    reader.SetContents(text);
    QStringList lines;
    while (!reader.AtEOF())
        lines << reader.ReadLine();
    return lines;
}

struct LineCase {
    const char *text;
    // Type of the first line end in the text; CRLF is expected where the text has none.
    qint64 eolType;
    QStringList lines;
};

} // namespace

TEST(TextInputString, SplitsAtAnyLineEndWherever)
{
    const LineCase cases[] = {
        {"", TextInputString::EOLCRLF, {}},
        {"abc", TextInputString::EOLCRLF, {"abc"}},
        {"A\r\nB\r\n", TextInputString::EOLCRLF, {"A", "B"}},
        {"A\r\n\r\n", TextInputString::EOLCRLF, {"A", ""}},
        {"\nA", TextInputString::EOLLF, {"", "A"}},
        {"abc\r", TextInputString::EOLCR, {"abc"}},
        {"abc\n", TextInputString::EOLLF, {"abc"}},
        {"A\r\rB", TextInputString::EOLCR, {"A", "", "B"}},
        // Mixed line ends: each one ends its own line, whichever came first.
        {"A\nB\r\nC", TextInputString::EOLLF, {"A", "B", "C"}},
        {"A\r\nB\nC\rD", TextInputString::EOLCRLF, {"A", "B", "C", "D"}},
        // A pair of different line-end characters is one line end, in either order; two equal
        // ones end an empty line between them.
        {"A\n\rB", TextInputString::EOLLFCR, {"A", "B"}},
        {"A\n\rB\n\rC\n\r", TextInputString::EOLLFCR, {"A", "B", "C"}},
        {"A\n\r\n\rB", TextInputString::EOLLFCR, {"A", "", "B"}},
        {"A\r\n\r\nB", TextInputString::EOLCRLF, {"A", "", "B"}},
        {"A\n\nB\r\rC", TextInputString::EOLLF, {"A", "", "B", "", "C"}},
        {"A\n\rB\r\nC\nD\rE", TextInputString::EOLLFCR, {"A", "B", "C", "D", "E"}},
        {"\r\nA", TextInputString::EOLCRLF, {"", "A"}},
        {"A\n\r", TextInputString::EOLLFCR, {"A"}},
    };
    for (const LineCase &c : cases) {
        TextInputString reader;
        reader.SetContents(QString::fromUtf8(c.text));
        // Compared before any ReadLine, so SetContents itself has to settle the type.
        EXPECT_EQ(reader.EOLType, c.eolType) << c.text;
        EXPECT_EQ(readAll(QString::fromUtf8(c.text)), c.lines) << c.text;
    }
}

TEST(TextInputString, KeepsUnicodeAndStartsOverOnNewContents)
{
    TextInputString reader;
    reader.SetContents(QStringLiteral("x\ny"));
    EXPECT_EQ(reader.ReadLine(), QStringLiteral("x"));
    // The literal is split after \xBC because the "c" that follows would be read as one more hex
    // digit.
    reader.SetContents(QString::fromUtf8(" .name=Gl\xC3\xBC" "ckauf \xE2\x82\xAC\r\n"));
    // Positions count from 1, and new contents go back there although a line of the old text was
    // already read.
    EXPECT_EQ(reader.Position, 1);
    EXPECT_EQ(reader.ReadLine(), QString::fromUtf8(" .name=Gl\xC3\xBC" "ckauf \xE2\x82\xAC"));
    EXPECT_TRUE(reader.AtEOF());
    // A read at the end gives an empty string, just as an empty line does, so only AtEOF tells the
    // two apart.
    EXPECT_EQ(reader.ReadLine(), QString());

    // Positions below 1 are raised to 1.
    reader.SetPosition(0);
    EXPECT_EQ(reader.Position, 1);
    reader.SetPosition(-5);
    EXPECT_EQ(reader.Position, 1);
}
