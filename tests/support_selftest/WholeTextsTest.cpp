// The whole-text checks of the window tests, each shown to find what a user cannot read whole,
// so a window that passes them can be trusted to show its texts: a text cut, too small or past an
// edge is found, unless (where the check allows it) the tool tip the user meets there shows it
// whole, as the program's own tool tips do.
#include "support/CaptionFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLong = u"Ethernet (integriert)   [127.0.0.1]"_s;

} // namespace

TEST(WholeTexts, APopUpRowCutOnItsFaceOrInItsOpenListIsFound)
{
    QWidget window;
    window.resize(400, 200);
    auto *popup = new QComboBox(&window);
    popup->setObjectName(u"popup"_s);
    popup->setGeometry(10, 10, 120, 22);
    popup->addItems({u"one"_s, kLong});
    window.show();
    QApplication::processEvents();
    // The open list is made as wide as the longest row; the face cannot show it, but its tool
    // tip does.
    EXPECT_EQ(testsupport::popupProblems(popup), QStringList());
    {
        const testsupport::ToolTipsOff none(&window);
        const QStringList cut = testsupport::popupProblems(popup);
        ASSERT_EQ(cut.size(), 1);
        EXPECT_TRUE(cut.first().contains(u"face '"_s + kLong)) << cut.first().toStdString();
    }
    // The chosen row stays as it was.
    EXPECT_EQ(popup->currentIndex(), 0);

    // An open list held narrower than the long row cuts it.
    popup->view()->parentWidget()->setMaximumWidth(120);
    const QStringList cut = testsupport::popupProblems(popup);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.first().contains(u"row '"_s + kLong)) << cut.first().toStdString();
}

TEST(WholeTexts, CutCaptionsHeadingsAndCellsAreFoundWhereNoToolTipShowsThemWhole)
{
    QWidget window;
    window.resize(300, 200);
    auto *label = new QLabel(u"Geschwindigkeitsstufen"_s, &window);
    label->setObjectName(u"label"_s);
    label->setGeometry(10, 10, 60, 20);
    auto *list = new QTableWidget(1, 2, &window);
    list->setObjectName(u"list"_s);
    list->setGeometry(10, 40, 280, 100);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalHeaderLabels({u"Gebruiken"_s, u"Pfad"_s});
    list->setColumnWidth(0, 40);
    list->setItem(0, 1, new QTableWidgetItem(u"/home/cs3/lokicons/"_s));
    list->setColumnWidth(1, 60);
    window.show();
    QApplication::processEvents();

    // Each is cut, and read whole in the tool tip the user meets.
    EXPECT_EQ(testsupport::captionProblems(&window), QStringList());
    EXPECT_EQ(testsupport::headingProblems(&window), QStringList());
    EXPECT_EQ(testsupport::cellProblems(&window), QStringList());
    {
        const testsupport::ToolTipsOff none(&window);
        const QStringList captions = testsupport::captionProblems(&window);
        ASSERT_EQ(captions.size(), 1);
        EXPECT_TRUE(captions.first().startsWith(u"label"_s)) << captions.first().toStdString();
        const QStringList headings = testsupport::headingProblems(&window);
        ASSERT_EQ(headings.size(), 1);
        EXPECT_TRUE(headings.first().contains(u"Gebruiken"_s)) << headings.first().toStdString();
        const QStringList cells = testsupport::cellProblems(&window);
        ASSERT_EQ(cells.size(), 1);
        EXPECT_TRUE(cells.first().startsWith(u"list row 0 column 1"_s)) << cells.first().toStdString();
    }

    // Given room, each is whole without a tool tip.
    label->resize(250, 20);
    list->setColumnWidth(0, 80);
    list->setColumnWidth(1, 185);
    QApplication::processEvents();
    const testsupport::ToolTipsOff none(&window);
    EXPECT_EQ(testsupport::captionProblems(&window), QStringList());
    EXPECT_EQ(testsupport::headingProblems(&window), QStringList());
    EXPECT_EQ(testsupport::cellProblems(&window), QStringList());
}

TEST(WholeTexts, SmallTextsAndControlsPastTheEdgeAreFound)
{
    QWidget window;
    window.resize(300, 200);
    auto *label = new QLabel(u"tiny"_s, &window);
    label->setObjectName(u"tiny"_s);
    label->setGeometry(10, 10, 100, 20);
    QFont font = label->font();
    font.setPixelSize(testsupport::kLeastReadablePixels - 1);
    label->setFont(font);
    auto *box = new QCheckBox(u"runs past the right edge of the window"_s, &window);
    box->setObjectName(u"box"_s);
    box->setGeometry(200, 40, 250, 20);
    window.show();
    QApplication::processEvents();

    const QStringList small = testsupport::smallTextProblems(&window);
    ASSERT_EQ(small.size(), 1);
    EXPECT_TRUE(small.first().startsWith(u"tiny"_s)) << small.first().toStdString();
    const QStringList past = testsupport::beyondEdgeProblems(&window);
    ASSERT_EQ(past.size(), 1);
    EXPECT_TRUE(past.first().startsWith(u"box"_s)) << past.first().toStdString();

    // The control moved in and set readable: nothing is left.
    label->setFont(QFont());
    box->setGeometry(10, 40, 280, 20);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::smallTextProblems(&window), QStringList());
    EXPECT_EQ(testsupport::beyondEdgeProblems(&window), QStringList());
}
