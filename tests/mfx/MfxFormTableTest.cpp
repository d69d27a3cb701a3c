// The form tables read without widgets: the header, the fields, escapes, and the faults a table
// can have, each reported with file and line and the row left out.
#include "mfx/form/MfxFormTable.h"

#include <gtest/gtest.h>

// Runs mfxform::ParseTable on small tables held in strings and compares the rows and error texts
// it hands back, then checks the real tables through WindowTables. table() puts a fixed head
// before the rows under test, so the line numbers in the expected errors depend on it. Faults do
// not stop the reading of later rows, but a missing header does. Escape and Unescape are also
// tested by themselves, since captions and settings rely on the same notation. PrintTo stays
// outside the unnamed namespace so that gtest finds it for QString and prints text on a failure.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Fourteen tab-separated names, in the order in which the rows below give their fields; the error
// "8 fields instead of 14" counts against this number.
const QString kHeader = QStringLiteral(
    "name\tindex\tkind\tparent\tpage\tleft\ttop\twidth\theight\ttab\ttextsize\tcaption\tvalues\tevents\n");

QString table(const QString &rows)
{
    return QStringLiteral("# a comment\n\n") + kHeader + rows;
}

TEST(MfxFormTable, ReadsEveryFieldOfARow)
{
    QStringList errors;
    // A doubled backslash in this source is one backslash in the table. HelpTag therefore holds
    // a\;b\\c: the escaped semicolon does not end the setting, and the value becomes a;b\c. The
    // plain semicolon after ListIndex=4 does separate two settings.
    const QList<MfxFormRow> rows = mfxform::ParseTable(
        table(QStringLiteral("PopupMenuPrefixByte\t-\tpopupmenu\tGroupBoxM4Directory$10\t1\t288\t71\t59\t20\t6\t10\t"
                             "F15 - send byte 01h\\nno changes\tListIndex=4;HelpTag=a\\;b\\\\c\tChange:P_Change;Activated:P_Act\n"
                             "ListboxM4Directory\t3\tlistbox\tGroupBoxM4Directory$3\t1\t199\t619\t290\t157\t7\t-\t\t-\t-\n")),
        QStringLiteral("t.tsv"), &errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // An ASSERT, because at(0) and at(1) below need both rows to exist.
    ASSERT_EQ(rows.size(), 2);
    const MfxFormRow &r = rows.at(0);
    EXPECT_EQ(r.name, u"PopupMenuPrefixByte");
    // A "-" in the index field means no index, and displayName() is then the bare name; index 3 in
    // the second row gives "ListboxM4Directory[3]". The number after $ in the parent field is the
    // parent's index, split off into parentIndex.
    EXPECT_EQ(r.index, MfxFormRow::kNoIndex);
    EXPECT_EQ(r.displayName(), u"PopupMenuPrefixByte");
    EXPECT_EQ(r.parent, u"GroupBoxM4Directory");
    EXPECT_EQ(r.parentIndex, 10);
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(QList<int>({r.left, r.top, r.width, r.height, r.tab}), QList<int>({288, 71, 59, 20, 6}));
    EXPECT_TRUE(r.hasText);
    EXPECT_EQ(r.textSize, 10);
    EXPECT_EQ(r.caption, QStringLiteral("F15 - send byte 01h\nno changes"));
    EXPECT_EQ(r.value(QStringLiteral("ListIndex")), u"4");
    EXPECT_EQ(r.value(QStringLiteral("HelpTag")), QStringLiteral("a;b\\c"));
    EXPECT_EQ(r.events.size(), 2);
    EXPECT_EQ(r.events.at(1).first, u"Activated");
    EXPECT_EQ(r.events.at(1).second, u"P_Act");
    EXPECT_EQ(rows.at(1).displayName(), u"ListboxM4Directory[3]");
    // The second row has "-" for text size, settings and events, which reads as no text and two
    // empty lists, not as faults.
    EXPECT_FALSE(rows.at(1).hasText);
    EXPECT_TRUE(rows.at(1).values.isEmpty());
    EXPECT_TRUE(rows.at(1).events.isEmpty());
}

TEST(MfxFormTable, FaultyRowsAreLeftOutAndNamed)
{
    struct Case
    {
        const char *row;
        const char *error;
    };
    // Each row has one fault only, so the expected message is not in doubt. An index must not be
    // negative, page 19 is out of range, a setting needs a known name, a value and no repeat, and
    // an event needs a handler and must be accepted for the kind: a label refuses Action.
    const Case cases[] = {
        {"A\t-\tcanvas\twindow\t0\t1\t2\t3\n", "8 fields instead of 14"},
        {"\t-\tcanvas\twindow\t0\t1\t2\t3\t4\t0\t-\t\t-\t-\n", "no name"},
        {"A\tx\tcanvas\twindow\t0\t1\t2\t3\t4\t0\t-\t\t-\t-\n", "bad index x"},
        {"A\t-1\tcanvas\twindow\t0\t1\t2\t3\t4\t0\t-\t\t-\t-\n", "bad index -1"},
        {"A\t-\tknob\twindow\t0\t1\t2\t3\t4\t0\t-\t\t-\t-\n", "unknown kind knob"},
        {"A\t-\tcanvas\tG$x\t0\t1\t2\t3\t4\t0\t-\t\t-\t-\n", "bad parent G$x"},
        {"A\t-\tcanvas\twindow\t19\t1\t2\t3\t4\t0\t-\t\t-\t-\n", "bad page or geometry"},
        {"A\t-\tcanvas\twindow\t0\t1\tten\t3\t4\t0\t-\t\t-\t-\n", "bad page or geometry"},
        {"A\t-\tlabel\twindow\t0\t1\t2\t3\t4\t0\tbig\t\t-\t-\n", "bad text size big"},
        {"A\t-\tlabel\twindow\t0\t1\t2\t3\t4\t0\t9\t\tColour=red\t-\n", "bad or repeated setting Colour=red"},
        {"A\t-\tlabel\twindow\t0\t1\t2\t3\t4\t0\t9\t\tVisible=false;Visible=true\t-\n",
         "bad or repeated setting Visible=true"},
        {"A\t-\tlabel\twindow\t0\t1\t2\t3\t4\t0\t9\t\tVisible\t-\n", "bad or repeated setting Visible"},
        {"A\t-\tlabel\twindow\t0\t1\t2\t3\t4\t0\t9\t\t-\tAction:A_Action\n", "bad event Action:A_Action"},
        {"A\t-\tpushbutton\twindow\t0\t1\t2\t3\t4\t0\t9\t\t-\tAction\n", "bad event Action"},
    };
    for (const Case &c : cases) {
        QStringList errors;
        // The sound row B follows the faulty one and must still be read, with nothing reported for
        // it.
        const QString text = table(QString::fromUtf8(c.row) +
                                   QStringLiteral("B\t-\tcanvas\twindow\t0\t0\t0\t1\t1\t0\t-\t\t-\t-\n"));
        const QList<MfxFormRow> rows = mfxform::ParseTable(text, QStringLiteral("p.tsv"), &errors);
        ASSERT_EQ(errors.size(), 1) << c.row;
        EXPECT_EQ(errors.at(0), QStringLiteral("p.tsv:4: ") + QString::fromUtf8(c.error)) << c.row;
        ASSERT_EQ(rows.size(), 1) << c.row;
        EXPECT_EQ(rows.at(0).name, u"B");
    }
}

TEST(MfxFormTable, AMissingOrWrongHeaderReadsNothing)
{
    QStringList errors;
    EXPECT_TRUE(mfxform::ParseTable(QStringLiteral("A\t-\tcanvas\twindow\t0\t1\t2\t3\t4\t0\t-\t\t-\t-\n"),
                                    QStringLiteral("h.tsv"), &errors)
                    .isEmpty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("h.tsv:1: the first line must be the header")});
    errors.clear();
    EXPECT_TRUE(mfxform::ParseTable(QStringLiteral("# only a comment\n"), QStringLiteral("e.tsv"), &errors).isEmpty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("e.tsv:1: no header")});
}

TEST(MfxFormTable, EscapesRoundTrip)
{
    const QString text = QStringLiteral("a\nb\tc\\d;e");
    // Escape leaves the semicolon as it is, but Unescape also takes \; and turns it into a plain
    // one. A lone backslash at the end has nothing to escape and stays.
    EXPECT_EQ(mfxform::Escape(text), QStringLiteral("a\\nb\\tc\\\\d;e"));
    EXPECT_EQ(mfxform::Unescape(mfxform::Escape(text)), text);
    EXPECT_EQ(mfxform::Unescape(QStringLiteral("x\\;y\\")), QStringLiteral("x;y\\"));
}

TEST(MfxFormTable, TheShippedTablesReadWithoutFault)
{
    const mfxform::FormTables &t = mfxform::WindowTables();
    EXPECT_TRUE(t.errors.isEmpty()) << t.errors.join(u'\n').toStdString();
    // first() needs a list that is not empty, so the test stops here if no file was read.
    ASSERT_FALSE(t.files.isEmpty());
    EXPECT_EQ(t.files.first(), u"window.tsv");
    EXPECT_TRUE(t.files.contains(QStringLiteral("page00-identify.tsv")));
}

} // namespace
