// The whole-text checks of the window tests, each shown to find what a user cannot read whole,
// so a window that passes them can be trusted to show its texts.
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
    // Short chosen row: the open list is made as wide as the longest row, the face shows "one".
    EXPECT_EQ(testsupport::popupProblems(popup), QStringList());

    popup->setCurrentIndex(1);
    EXPECT_EQ(testsupport::popupProblems(popup).size(), 1);
    // Carried whole by the tool tip, the chosen row is read there.
    popup->setToolTip(u"card to use\n"_s + kLong);
    EXPECT_EQ(testsupport::popupProblems(popup), QStringList());

    // An open list held narrower than the long row cuts it.
    popup->setCurrentIndex(0);
    popup->view()->parentWidget()->setMaximumWidth(120);
    const QStringList cut = testsupport::popupProblems(popup);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut.first().contains(kLong)) << cut.first().toStdString();
}

TEST(WholeTexts, SmallTextsCutHeadingsAndControlsPastTheEdgeAreFound)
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
    auto *list = new QTableWidget(0, 2, &window);
    list->setObjectName(u"list"_s);
    list->setGeometry(10, 70, 120, 100);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalHeaderLabels({u"Gebruiken"_s, u"Suchpfad"_s});
    list->setColumnWidth(0, 40);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(testsupport::smallTextProblems(&window).size(), 1);
    const QStringList past = testsupport::beyondEdgeProblems(&window);
    ASSERT_EQ(past.size(), 1);
    EXPECT_TRUE(past.first().startsWith(u"box"_s)) << past.first().toStdString();
    const QStringList headings = testsupport::headingProblemsUnlessToolTip(&window);
    ASSERT_FALSE(headings.isEmpty());
    EXPECT_TRUE(headings.first().contains(u"Gebruiken"_s)) << headings.join(u'\n').toStdString();

    // The control moved in and set readable, the heading given room: nothing is left.
    label->setFont(QFont());
    box->setGeometry(10, 40, 280, 20);
    list->setColumnWidth(0, 80);
    list->horizontalHeader()->setStretchLastSection(true);
    list->resize(220, 100);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::smallTextProblems(&window), QStringList());
    EXPECT_EQ(testsupport::beyondEdgeProblems(&window), QStringList());
    EXPECT_EQ(testsupport::headingProblemsUnlessToolTip(&window), QStringList());
}
