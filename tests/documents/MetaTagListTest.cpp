/*
 * Checks how tagged text becomes rows of key and value, and how rows become text again. Tabs part
 * the fields, a value joins the row of the key before it, and a value with no key at all becomes a
 * key itself. Parsing adds to the rows a list already holds, so the result can depend on them.
 */
#include "documents/MetaTagList.h"

#include <gtest/gtest.h>

namespace {

using Pair = MetaTagList::Pair;

QList<Pair> parsed(const QString &text)
{
    MetaTagList list;
    list.MetaTagParseAndAddString(text);
    return list.pairs;
}

} // namespace

TEST(MetaTagList, ParsesTaggedPieces)
{
    const struct {
        const char *text;
        QList<Pair> pairs;
    } cases[] = {
        {"", {}},
        {"<KEY>k</KEY>\t<STRING>v</STRING>", {{"k", "v"}}},
        {"<STRING>v</STRING><KEY>k</KEY>", {{"k", "v"}}}, // key part of a field first
        {"<key>Kk</Key>\t<string>Vv</STRING>", {{"Kk", "Vv"}}},
        {"<KEY>k</KEY>", {{"k", ""}}},
        {"<KEY>a</KEY>\t<KEY>b</KEY>\t<STRING>v</STRING>", {{"a", ""}, {"b", "v"}}},
        {"<STRING>s</STRING>", {{"s", ""}}},
        {"<KEY>a</KEY><KEY>b</KEY>", {{"a", ""}}}, // only the first pair of tags counts
        {"</KEY>x<KEY>k</KEY>", {}}, // closing tag first: no row
        {"<KEY> </KEY>\t<KEY></KEY>", {{" ", ""}, {"", ""}}},
        {"<KEY>open\t<STRING>v</STRING>", {{"", "v"}}}, // a pending key with no row to take it
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsed(QString::fromUtf8(c.text)), c.pairs) << c.text;

    // The same text as in the last case above, now with rows present: the unclosed key adds none,
    // so "v" fills the empty value of "b".
    MetaTagList list;
    list.pairs = {{"a", "1"}, {"", ""}, {"b", ""}};
    list.MetaTagParseAndAddString("<KEY>open\t<STRING>v</STRING>"); // goes to the last row
    EXPECT_EQ(list.pairs.last(), (Pair{"b", "v"}));
}

TEST(MetaTagList, GeneratesWhatParsesBack)
{
    MetaTagList list;
    // The second row is empty in both halves. It counts among the 4 but is not written, so only
    // three rows come back.
    list.pairs = {{"a", "1"}, {"", ""}, {"b", ""}, {"", "c"}};
    EXPECT_EQ(list.MetaTagCount(), 4);
    const QString text = list.MetaTagGenerateString();
    EXPECT_EQ(text, "<KEY>a</KEY>\t<STRING>1</STRING>\t<KEY>b</KEY>\t<STRING></STRING>\t"
                    "<KEY></KEY>\t<STRING>c</STRING>");
    MetaTagList again;
    again.MetaTagParseAndAddString(text);
    EXPECT_EQ(again.pairs, (QList<Pair>{{"a", "1"}, {"b", ""}, {"", "c"}}));
    again.MetaTagInitList();
    EXPECT_EQ(again.MetaTagCount(), 0);
}
