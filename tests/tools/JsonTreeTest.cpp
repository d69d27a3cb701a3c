// The JSON tree's rows: row texts by kind of value, number patterns, escapes, expansion in
// batches, collapsing, and texts that are not JSON or are built to hurt.
#include "tools/JsonTree.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace jsontree;
using namespace Qt::StringLiterals;

namespace {

// The model of a text with its root row expanded (all batches fetched).
struct Tree
{
    JsonTreeModel model;
    bool ok = false;

    // Only the root row is expanded; nested objects and arrays stay unfetched until a test calls
    // expandAll on them. When the text does not parse, the model never receives a root, so check
    // ok before reading any rows.
    explicit Tree(const QString &text)
    {
        QJsonValue root;
        ok = Parse(text, &root);
        if (!ok)
            return;
        model.SetRoot(root);
        expandAll(model.index(0, 0));
    }
    // One fetchMore call adds at most one batch, so the loop runs until nothing is left to fetch.
    // It goes one level deep and does not descend into the new rows.
    void expandAll(const QModelIndex &index)
    {
        while (model.canFetchMore(index))
            model.fetchMore(index);
    }
    // Lists only the rows fetched so far: a node that was never expanded, or was collapsed, gives
    // an empty list even if its value has elements.
    QStringList children(const QModelIndex &parent) const
    {
        QStringList texts;
        for (int r = 0; r < model.rowCount(parent); ++r)
            texts << model.Text(model.index(r, 0, parent));
        return texts;
    }
    QModelIndex root() const { return model.index(0, 0); }
};

} // namespace

TEST(JsonTree, RowsOfObjectsArraysAndNesting)
{
    struct Case
    {
        QString text;
        QString root;
        QStringList children;
    };
    const Case cases[] = {
        {u"{}"_s, u"{0}"_s, {}},
        {u"[]"_s, u"[0]"_s, {}},
        {uR"({"a": 1, "b": [true, null]})"_s, u"{2}"_s, {uR"("a": 1)"_s, uR"("b": [2])"_s}},
        {uR"([{"x": {}}, [], "s", false, 0])"_s, u"[5]"_s,
         {u"{1}"_s, u"[0]"_s, uR"("s")"_s, u"false"_s, u"0"_s}},
        {u"  [ 1 ]\n"_s, u"[1]"_s, {u"1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Tree tree(c.text);
        ASSERT_TRUE(tree.ok);
        ASSERT_EQ(tree.model.rowCount(), 1);
        EXPECT_EQ(tree.model.Text(tree.root()), c.root);
        // An empty object or array counts as a folder too: the cases {} and [] have no child rows,
        // yet both checks must hold for them.
        EXPECT_TRUE(tree.model.IsFolder(tree.root()));
        EXPECT_TRUE(tree.model.hasChildren(tree.root()));
        EXPECT_EQ(tree.children(tree.root()), c.children);
    }

    // Deeper levels exist only once expanded; the array's elements sit one level deeper.
    Tree tree(uR"({"a": 1, "b": [true, null]})"_s);
    const QModelIndex b = tree.model.index(1, 0, tree.root());
    EXPECT_TRUE(tree.model.IsFolder(b));
    EXPECT_FALSE(tree.model.IsFolder(tree.model.index(0, 0, tree.root())));
    // The row text already says [2], because the count comes from the value and not from the rows
    // present.
    EXPECT_EQ(tree.model.rowCount(b), 0);
    tree.expandAll(b);
    EXPECT_EQ(tree.children(b), (QStringList{u"true"_s, u"null"_s}));
    EXPECT_EQ(tree.model.parent(tree.model.index(0, 0, b)), b);

    // Collapsing drops the rows (and any edit); expanding again builds the same ones.
    ASSERT_TRUE(tree.model.setData(tree.model.index(0, 0, b), u"edited"_s, Qt::EditRole) == false);
    // The same setData call was refused just above; only after this switch does the model accept
    // an edit.
    tree.model.SetEditable(true);
    EXPECT_TRUE(tree.model.setData(tree.model.index(0, 0, b), u"edited"_s, Qt::EditRole));
    EXPECT_EQ(tree.children(b), (QStringList{u"edited"_s, u"null"_s}));
    tree.model.Collapse(b);
    EXPECT_EQ(tree.model.rowCount(b), 0);
    tree.expandAll(b);
    EXPECT_EQ(tree.children(b), (QStringList{u"true"_s, u"null"_s}));
}

TEST(JsonTree, NumbersAndStringsAreShownByTheirKind)
{
    // A number written with a fraction or exponent is shown grouped and with at least one decimal,
    // so 1e3 becomes 1,000.0. A plain integer keeps its digits ungrouped: 9007199254740993 is 2^53
    // + 1, which a double cannot hold, so it shows that integers do not pass through one. The last
    // number exceeds 64 bits and is shown in the grouped form instead.
    Tree tree(uR"([2.0, 1234.5, 1e3, -7, 2147483648, 12, "12", 0.1, 1234567.25, -1500.5,
                   9007199254740993, 0.33333333333333333, 1E-20, 100000000000000000000])"_s);
    ASSERT_TRUE(tree.ok);
    EXPECT_EQ(tree.children(tree.root()),
              (QStringList{u"2.0"_s, u"1,234.5"_s, u"1,000.0"_s, u"-7"_s, u"2147483648"_s,
                           u"12"_s, uR"("12")"_s, u"0.1"_s, u"1,234,567.25"_s, u"-1,500.5"_s,
                           u"9007199254740993"_s, u"0.3333333333333"_s, u"0.0"_s,
                           u"100,000,000,000,000,000,000.0"_s}));

    // Strings that begin with a NUL stay strings, whatever follows; names too.
    Tree marked(uR"({"\u0000k": ["\u00001.5", "\u0000", "\u0000\u0000x", -0.5e1]})"_s);
    ASSERT_TRUE(marked.ok);
    const QString nul(QChar(0));
    // The NUL in the name appears as it is in the row text, not as an escape.
    EXPECT_EQ(marked.children(marked.root()), QStringList{u"\""_s + nul + u"k\": [4]"_s});
    const QModelIndex list = marked.model.index(0, 0, marked.root());
    marked.expandAll(list);
    EXPECT_EQ(marked.children(list), (QStringList{u"\""_s + nul + u"1.5\""_s, u"\""_s + nul + u"\""_s,
                                                  u"\""_s + nul + nul + u"x\""_s, u"-5.0"_s}));

    // Numbers that are not valid JSON stay errors.
    for (const QString &bad : {u"[1.2.3]"_s, u"[01]"_s, u"[1e]"_s, u"[-]"_s})
        EXPECT_FALSE(Tree(bad).ok) << bad.toStdString();

    EXPECT_EQ(GroupedCount(0), u"0"_s);
    EXPECT_EQ(GroupedCount(1500), u"1,500"_s);
    EXPECT_EQ(GroupedCount(1234567), u"1,234,567"_s);
}

TEST(JsonTree, NamesAndStringsAreEscapedOnOneLine)
{
    // The slash and the accented letter pass through unchanged.
    EXPECT_EQ(ToJSONString(u"a\"b\\c\nd\re\tf/g\u00e9"_s), u"\"a\\\"b\\\\c\\nd\\re\\tf/g\u00e9\""_s);
    // The backslash goes first, so the escapes brought in are not doubled.
    EXPECT_EQ(ToJSONString(u"\\n"_s), u"\"\\\\n\""_s);
    EXPECT_EQ(ToJSONString(QString()), u"\"\""_s);

    // In this raw string the backslashes belong to the JSON text. Parsing decodes them and the row
    // text encodes them again, so name and value come back in the spelling they had here.
    Tree tree(uR"({"q\"b\\l\nc\rt\t": "q\"b\\l\nc\rt\t"})"_s);
    ASSERT_TRUE(tree.ok);
    const QString escaped = uR"("q\"b\\l\nc\rt\t")"_s;
    EXPECT_EQ(tree.children(tree.root()), QStringList{escaped + u": "_s + escaped});
}

TEST(JsonTree, LargeNodesExpandInBatches)
{
    QJsonArray numbers;
    for (int i = 0; i < 1500; ++i)
        numbers.append(i);
    JsonTreeModel model;
    model.SetRoot(numbers);
    EXPECT_EQ(model.Text(model.index(0, 0)), u"[1,500]"_s);

    // Two full batches and a rest of 7, so the third fetch is a partial one.
    const int big = kFetchBatch * 2 + 7;
    QString text = u"["_s;
    for (int i = 0; i < big; ++i)
        text += (i ? u","_s : QString()) + QString::number(i);
    text += u"]"_s;
    QJsonValue root;
    ASSERT_TRUE(Parse(text, &root));
    model.SetRoot(root);
    const QModelIndex top = model.index(0, 0);
    // The full count is known before any row has been fetched.
    EXPECT_EQ(model.NodeCount(top), big);
    model.fetchMore(top);
    EXPECT_EQ(model.rowCount(top), kFetchBatch);
    EXPECT_TRUE(model.canFetchMore(top));
    while (model.canFetchMore(top))
        model.fetchMore(top);
    EXPECT_EQ(model.rowCount(top), big);
    EXPECT_EQ(model.Text(model.index(big - 1, 0, top)), QString::number(big - 1));

    // A megabyte string is shown cut, but kept whole for copying and editing.
    const QString longText(1 << 20, u'x');
    model.SetRoot(QJsonArray{longText});
    model.fetchMore(model.index(0, 0));
    const QModelIndex cell = model.index(0, 0, model.index(0, 0));
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString().size(), kMaxRowChars + 1);
    // The edit text is the whole string plus its two quotes: 1048576 + 2 characters.
    EXPECT_EQ(model.data(cell, Qt::EditRole).toString().size(), longText.size() + 2);
}

TEST(JsonTree, TextsThatAreNotJsonAreRefusedWithoutHarm)
{
    // The brackets balance, so the nesting depth is the only reason to refuse this text.
    const QString deep = QString(100000, u'[') + QString(100000, u']');
    const QString bad[] = {u""_s, u"{"_s, uR"({"a": })"_s, u"[1,]"_s, u"{'a': 1}"_s,
                           u"[1] trailing"_s, deep};
    for (const QString &text : bad) {
        SCOPED_TRACE(text.left(20).toStdString());
        // The preset value shows that a failed Parse leaves the caller's root untouched.
        QJsonValue root = QJsonValue(u"kept"_s);
        QString error;
        EXPECT_FALSE(Parse(text, &root, &error));
        EXPECT_EQ(root.toString(), u"kept"_s);
        EXPECT_FALSE(error.isEmpty());
    }
}
