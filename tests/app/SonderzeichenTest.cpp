/*
 * Compares the character constants with their plain ASCII texts, alone and joined into words, and
 * the cursor roles with Qt's standard cursor shapes. Each test first calls the init function of
 * the part it reads, so it does not depend on another test having run before it.
 */
#include "app/AdditionalColorCursors.h"
#include "platform/Sonderzeichen.h"

#include <QCursor>

#include <gtest/gtest.h>

using namespace Sonderzeichen;

TEST(Sonderzeichen, EveryEntryHoldsItsTransliteration)
{
    InitSonderzeichen();
    const struct
    {
        // A reference, so the table reads the constants themselves; it is built after
        // InitSonderzeichen() has run.
        const QString &entry;
        const char *text;
    } cases[] = {
        {cCR, "\n"},      {cCmdSign, "A"}, {cDegree, "*"}, {cDot, "*"},      {cGAa, "A"},
        {cGAe, "Ae"},     {cGAg, "A"},     {cGAO, "A"},    {cGEa, "E"},      {cGEg, "E"},
        {cGOe, "Oe"},     {cGUa, "U"},     {cGUe, "Ue"},   {ckaa, "a"},      {ckac, "a"},
        {ckae, "ae"},     {ckag, "a"},     {ckalige, "ae"}, {ckan, "a"},     {ckao, "a"},
        {ckccedille, "c"}, {ckea, "e"},    {ckec, "e"},    {cked, "e"},      {ckeg, "e"},
        {ckia, "i"},      {ckic, "i"},     {ckid, "i"},    {cknt, "n"},      {ckoa, "o"},
        {ckoc, "o"},      {ckoe, "oe"},    {ckog, "o"},    {ckon, "o"},      {ckoo, "o"},
        {ckua, "u"},      {ckue, "ue"},    {ckug, "u"},    {csz, "ss"},
    };
    // Catches a row lost from the table; a new constant needs both a row above and a higher count
    // here.
    EXPECT_EQ(std::size(cases), 39u);
    for (const auto &c : cases)
        EXPECT_EQ(c.entry, QString::fromLatin1(c.text)) << c.text;
}

TEST(Sonderzeichen, JoinedTextsReadAsAscii)
{
    InitSonderzeichen();
    EXPECT_EQ("r" + ckue + "ckw" + ckae + "rts", QStringLiteral("rueckwaerts"));
    EXPECT_EQ("Ma" + csz + "stab", QStringLiteral("Massstab"));
    const QString twoBreaks = "a" + cCR + "b" + cCR + "c";
    EXPECT_EQ(twoBreaks.count(QLatin1Char('\n')), 2);
    // Two breaks give three pieces. A carriage return beside the line feed would stay in the
    // pieces and fail the comparison.
    EXPECT_EQ(twoBreaks.split(QLatin1Char('\n')), QStringList({"a", "b", "c"}));
}

TEST(AdditionalColorCursors, RolesUseTheirStandardCursors)
{
    AdditionalColorCursors::InitAdditionalCursors();
    EXPECT_EQ(AdditionalColorCursors::StandardCursor, Qt::ArrowCursor);
    EXPECT_EQ(AdditionalColorCursors::MoveCursor, Qt::ClosedHandCursor);
    EXPECT_EQ(AdditionalColorCursors::MenuCursor, Qt::PointingHandCursor);
    EXPECT_EQ(AdditionalColorCursors::SplitterEastWestCursor, Qt::SplitHCursor);
    // A role converts to the cursor a widget is given.
    EXPECT_EQ(QCursor(AdditionalColorCursors::MoveCursor).shape(), Qt::ClosedHandCursor);
}
