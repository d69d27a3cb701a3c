// The heading row that shows every heading whole: a list's row growing and shrinking with its
// headings, shared by lists that stand side by side.
#include "app/App.h"
#include "controls/ListBoxExt.h"
#include "controls/ListHeading.h"
#include "support/CaptionFit.h"

#include <QApplication>

#include <gtest/gtest.h>

inline void PrintTo(const QStringList &lines, std::ostream *os) { *os << '[' << lines.join(u'|').toStdString() << ']'; }

namespace {

class ListHeadingRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        page.resize(400, 300);
        QFont font = page.font();
        font.setPixelSize(11);
        page.setFont(font);
        for (ListBoxExt *l : {&left, &right}) {
            l->SetColumnCount(2);
            l->SetHasHeading(true);
            l->SetHeadingsWrap(true);
            l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            for (int r = 0; r < 3; ++r)
                l->AddRow(QStringLiteral("row %1").arg(r));
        }
        left.setObjectName(QStringLiteral("left"));
        right.setObjectName(QStringLiteral("right"));
        left.setGeometry(0, 0, 150, 200);
        right.setGeometry(160, 0, 150, 200);
        left.SetColumnWidths({100, 45});
        right.SetColumnWidths({100, 45});
        left.SetHeading(0, QStringLiteral("Name"));
        right.SetHeading(0, QStringLiteral("Name"));
        page.show();
        settle();
    }
    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    int heading(const ListBoxExt &l) const { return l.horizontalHeader()->height(); }

    QWidget page;
    ListBoxExt left{2, &page};
    ListBoxExt right{2, &page};
};

TEST_F(ListHeadingRow, TheRowGrowsForATwoLineHeadingAndShrinksBackAndSharesItsHeight)
{
    right.SetHeading(1, QStringLiteral("Ok"));
    settle();
    const int oneLine = heading(right);
    EXPECT_EQ(testsupport::headingProblems(&page), QStringList());
    // Two words too wide for the narrow column: two lines, a taller row, the whole as a tip.
    right.SetHeading(1, QStringLiteral("post. Light"));
    settle();
    EXPECT_EQ(right.Headings()->ShownLines(1), QStringList({QStringLiteral("post."), QStringLiteral("Light")}));
    EXPECT_GT(heading(right), oneLine);
    EXPECT_EQ(testsupport::headingProblems(&page), QStringList());
    // The list beside it keeps its one line until the two share a height.
    EXPECT_EQ(heading(left), oneLine);
    ListHeading::ShareHeight({left.Headings(), right.Headings()});
    settle();
    EXPECT_EQ(heading(left), heading(right));
    EXPECT_EQ(left.viewport()->mapTo(&page, QPoint()).y(), right.viewport()->mapTo(&page, QPoint()).y());
    // A short heading again: both rows back to one line.
    right.SetHeading(1, QStringLiteral("Ok"));
    settle();
    EXPECT_EQ(heading(right), oneLine);
    EXPECT_EQ(heading(left), oneLine);
    EXPECT_EQ(testsupport::shownToolTip(right.horizontalHeader()->viewport(), QPoint(120, 5)), QString());
    // Plain again, the row is Qt's own.
    right.SetHeading(1, QStringLiteral("post. Light"));
    right.SetHeadingsWrap(false);
    settle();
    EXPECT_EQ(right.Headings()->ShownLines(1), QStringList({QStringLiteral("post. Light")}));
    EXPECT_EQ(heading(right), oneLine);
}

} // namespace
