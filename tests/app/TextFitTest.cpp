// The program's one way of fitting a text, as every window uses it: the shrink loop, the line
// breaker, and the tool tip that shows a text whole wherever its control shows it otherwise than
// given, pointed at as the user points.
#include "app/ui/CaptionFit.h"
#include "support/CaptionFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

inline void PrintTo(const QStringList &lines, std::ostream *os) { *os << '[' << lines.join(u'|').toStdString() << ']'; }

namespace {

TEST(ShrinkLoop, AsksFromTheGivenSizeDownAndLastForTheSizeItGives)
{
    struct Case
    {
        int from, largestFitting;
        QList<int> asked;
        int given;
    } cases[] = {
        {12, 12, {12}, 12},
        {12, 10, {12, 11, 10}, 10},
        // Nothing fits: the smallest readable size, 8 pixels.
        {12, 0, {12, 11, 10, 9, 8}, 8},
        // Given below it, the text keeps its size.
        {6, 0, {6}, 6},
    };
    for (const Case &c : cases) {
        QList<int> asked;
        const int given = LargestFittingSize(c.from, [&](int pixels) {
            asked << pixels;
            return pixels <= c.largestFitting;
        });
        EXPECT_EQ(given, c.given) << c.from << " " << c.largestFitting;
        EXPECT_EQ(asked, c.asked) << c.from << " " << c.largestFitting;
    }
}

// The program's one line breaker, as headings, check box captions and questions use it: between
// words where they fit, after a hyphen or a slash, between two characters of a script without
// blanks (never before a small kana or the long vowel mark), never before the dots that end a
// text, and inside a word only where the word is wider than a line, as many letters as fit; the
// text's own line breaks stay.
TEST(LineBreaker, WordsFirstThenAfterTheirMarksThenWhereAWordMust)
{
    QFont font;
    font.setPixelSize(11);
    // Room for a text and two pixels more (a letter's overhang; less than any letter's width).
    const QFontMetrics m(font);
    const auto w = [&m](const char *text) { return m.horizontalAdvance(QString::fromUtf8(text)) + 2; };
    struct Case
    {
        const char *text;
        int room;
        QStringList lines;
        int brokenWords;
    };
    const Case cases[] = {
        {"Idx", 200, {"Idx"}, 0},
        {"ant. Light", w("Light"), {"ant.", "Light"}, 0},
        {"Style clignotant", w("clignotant"), {"Style", "clignotant"}, 0},
        {"Snd-Slot", std::max(w("Snd-"), w("Slot")), {"Snd-", "Slot"}, 0},
        {"Acc/Dec", std::max(w("Acc/"), w("Dec")), {"Acc/", "Dec"}, 0},
        {"Lautstaerke", w("Lautst"), {"Lautst", "aerke"}, 1},
        // Breaks between ボ and リ and before ム only: a small kana and the long vowel mark keep to
        // the letter before them.
        {"ボリューム", w("ボリュ"), {"ボ", "リュー", "ム"}, 0},
        {"Datei\nsichern", 200, {"Datei", "sichern"}, 0},
        // Dots that end a text go with the word before them, never on a line of their own.
        {"port 4711 ...", w("port 4711"), {"port", "4711 ..."}, 0},
        {"Port opening...", w("opening..."), {"Port", "opening..."}, 0},
        {" ", 20, {" "}, 0},
    };
    for (const Case &c : cases) {
        const TextLines laid = BreakIntoLines(QString::fromUtf8(c.text), font, c.room);
        EXPECT_EQ(laid.lines, c.lines) << c.text;
        EXPECT_EQ(laid.brokenWords, c.brokenWords) << c.text;
    }
}

class TextTips : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        window.show();
    }
    static QString tip(QWidget *control, QPoint at) { return testsupport::shownToolTip(control, at); }
    static QString tip(QWidget *control) { return tip(control, control->rect().center()); }

    QWidget window;
};

TEST_F(TextTips, ACaptionShownOtherwiseThanGivenShowsWholeBeforeItsHelpTag)
{
    auto *label = new QLabel(u"Lautstaerke der Geraeusche"_s, &window);
    label->setGeometry(10, 10, 60, 20);
    auto *button = new QPushButton(u"Lesen"_s, &window);
    button->setGeometry(10, 40, 100, 24);
    button->setToolTip(u"reads the values"_s);
    auto *shrunk = new QLabel(u"Bremszeit"_s, &window);
    shrunk->setGeometry(10, 70, 90, 20);
    label->show();
    button->show();
    shrunk->show();
    QApplication::processEvents();

    // Cut by its label: whole as the tip.
    EXPECT_EQ(tip(label), u"Lautstaerke der Geraeusche"_s);
    // Whole: only the help tag.
    EXPECT_EQ(tip(button), u"reads the values"_s);
    button->setText(u"Alle Werte vom Decoder lesen"_s);
    EXPECT_EQ(tip(button), u"Alle Werte vom Decoder lesen\n\nreads the values"_s);
    // Set smaller to fit: whole as the tip, until the caption fits at the size it was given.
    FitCaptionSize(shrunk, 40);
    ASSERT_LT(shrunk->font().pixelSize(), 40);
    EXPECT_EQ(tip(shrunk), u"Bremszeit"_s);
    shrunk->setText(u"Zeit"_s);
    EXPECT_EQ(tip(shrunk), QString());
    FitCaptionSize(shrunk, 12);
    EXPECT_EQ(shrunk->font().pixelSize(), 12);
    EXPECT_EQ(tip(shrunk), QString());
    // A label that shows its whole text itself is left alone.
    MarkShowsWholeText(label);
    EXPECT_EQ(tip(label), QString());
}

// A caption that may take more lines: on one line where it fits, else on the line breaker's lines
// where the control is tall enough for them, else smaller; shown otherwise than given, it shows
// whole as its tool tip.
TEST_F(TextTips, ACaptionOnLinesOfTheFittingsMakingOrSmallerShowsWhole)
{
    QFont ten;
    ten.setPixelSize(10);
    const QFontMetrics m(ten);
    const QString caption = u"Ping all devices when opening"_s;
    const int lineHeight = m.height();
    struct Case
    {
        const char *name;
        QString text;
        QSize size;
        QString shown;    // null: one line, set smaller
        bool tip;
    };
    const Case cases[] = {
        {"fits", caption, {m.horizontalAdvance(caption) + 4, lineHeight + 2}, caption, false},
        {"two lines", caption, {m.horizontalAdvance(u"Ping all devices"_s) + 2, 2 * lineHeight + 2},
         u"Ping all devices\nwhen opening"_s, true},
        {"one line high", caption, {m.horizontalAdvance(u"Ping all devices"_s) + 2, lineHeight + 2}, QString(), true},
        // A word is never broken to make lines: set smaller instead.
        {"one word", u"Abfragekanaele"_s, {m.horizontalAdvance(u"Abfragekanaele"_s) - 6, 3 * lineHeight}, QString(),
         true},
        // Nothing to fit yet: the designed size stays for the caption given later.
        {"no caption yet", QString(), {40, lineHeight + 2}, u""_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *label = new QLabel(&window);
        label->setGeometry(QRect(QPoint(10, 10), c.size));
        label->show();
        FitCaptionOnLines(label, 10, c.text);
        QApplication::processEvents();
        if (c.shown.isNull()) {
            EXPECT_EQ(label->text(), c.text);
            EXPECT_LT(label->font().pixelSize(), 10);
            EXPECT_GE(label->font().pixelSize(), 8);
        } else {
            EXPECT_EQ(label->text(), c.shown);
            EXPECT_EQ(label->font().pixelSize(), 10);
        }
        EXPECT_EQ(tip(label), c.tip ? c.text : QString());
        // Given anew in a room where it fits, it is shown as given again.
        label->resize(300, 3 * lineHeight);
        FitCaptionOnLines(label, 10, c.text);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->font().pixelSize(), 10);
        EXPECT_EQ(tip(label), QString());
        delete label;
    }
}

// A caption the form gives in points keeps them where it fits; else it is set in the largest
// whole pixel size below them that fits, and shows whole as its tool tip.
TEST_F(TextTips, ACaptionGivenInPointsKeepsThemWhereItFits)
{
    QFont design;
    design.setPointSize(10);
    const QString text = u"Nicht gesendet: keine Verbindung zur Zentrale."_s;
    const int needed = QFontMetrics(design).horizontalAdvance(text);
    auto *label = new QLabel(text, &window);
    label->setGeometry(10, 10, needed + 4, 23);
    label->show();
    FitCaptionFont(label, design);
    EXPECT_EQ(label->font().pointSize(), 10);
    EXPECT_EQ(tip(label), QString());
    label->resize(needed * 3 / 4, 23);
    FitCaptionFont(label, design);
    EXPECT_LT(QFontInfo(label->font()).pointSizeF(), 10.0);
    EXPECT_GE(label->font().pixelSize(), 8);
    EXPECT_EQ(tip(label), text);
}

TEST_F(TextTips, APopUpsChosenRowCellsAndHeadingsCutShowWhole)
{
    auto *popup = new QComboBox(&window);
    popup->setGeometry(10, 10, 90, 22);
    popup->addItems({u"eth0"_s, u"Ethernet (integriert)   [192.168.100.200]"_s});
    popup->setToolTip(u"card to use"_s);
    auto *list = new QTableWidget(2, 2, &window);
    list->setGeometry(10, 50, 200, 120);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalHeaderLabels({u"UID"_s, u"Geraetekennung"_s});
    list->setColumnWidth(0, 40);
    list->setColumnWidth(1, 60);
    list->setItem(0, 0, new QTableWidgetItem(u"47463ABC"_s));
    list->setItem(1, 0, new QTableWidgetItem(u"7"_s));
    auto *tagged = new QTableWidgetItem(u"47463ABD"_s);
    tagged->setToolTip(u"a central"_s);
    list->setItem(0, 1, tagged);
    popup->show();
    list->show();
    QApplication::processEvents();

    EXPECT_EQ(tip(popup), u"card to use"_s);
    popup->setCurrentIndex(1);
    EXPECT_EQ(tip(popup), u"Ethernet (integriert)   [192.168.100.200]\n\ncard to use"_s);

    QWidget *cells = list->viewport();
    const auto at = [list](int row, int column) { return list->visualRect(list->model()->index(row, column)).center(); };
    EXPECT_EQ(tip(cells, at(0, 0)), u"47463ABC"_s);
    EXPECT_EQ(tip(cells, at(1, 0)), QString());
    EXPECT_EQ(tip(cells, at(0, 1)), u"47463ABD\n\na central"_s);

    QHeaderView *heads = list->horizontalHeader();
    const auto heading = [heads](int section) {
        return QPoint(heads->sectionViewportPosition(section) + heads->sectionSize(section) / 2, heads->height() / 2);
    };
    EXPECT_EQ(tip(heads->viewport(), heading(0)), QString());
    EXPECT_EQ(tip(heads->viewport(), heading(1)), u"Geraetekennung"_s);
    list->setColumnWidth(1, 150);
    EXPECT_EQ(tip(heads->viewport(), heading(1)), QString());
}

} // namespace
