// The mfx window's texts as its user reads them, in all eleven interface languages: on every page,
// at the size the window opens at and at its smallest, every caption shows whole and at a legible
// size, every list heading whole on its lines, and every row of a pop-up whole, in the opened list
// and, once chosen, on its face or as its tool tip; the mapping page's lists so for every decoder
// type the page offers, with their columns as wide as designed. And the form's fitting of a single
// caption: smaller down to 8 pixels, then on two lines, then whole as the tool tip.
#include "controls/FuncMapListBox.h"
#include "controls/ListHeading.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/MfxPageFixture.h"
#include "mfx/ui/MfxPageMapping.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/CaptionFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const qint64 kLanguages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

// What a user cannot read whole inside `area`, one line each: captions, text sizes, headings,
// cells and pop-up rows (the pages' canvases reach beyond the window, which the user scrolls).
QStringList notWhole(QWidget *area)
{
    QStringList problems = testsupport::captionProblems(area);
    problems += testsupport::smallTextProblems(area);
    problems += testsupport::headingProblems(area);
    problems += testsupport::cellProblems(area);
    for (QComboBox *popup : area->findChildren<QComboBox *>())
        if (popup->isVisibleTo(area))
            problems += testsupport::popupProblems(popup);
    return problems;
}

class MfxWholeTexts : public mfxtest::MfxOpenWindow
{
protected:
    // The page as the navigation list counts it; page 0 with the window's head around it.
    static QWidget *area(WindowMfxProgramming *w, int page)
    {
        return page == 0 ? w->content() : w->form().pagePanel()->page(page);
    }
    static void language(WindowMfxProgramming *w, qint64 code, qint64 device = 13)
    {
        App::get().gLanguage = code;
        w->AdjustToLanguage(device);
    }
};

TEST_F(MfxWholeTexts, EveryPageShowsEveryTextWholeInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    struct Pass
    {
        int width, height;
        qint64 device;
        int firstPage, lastPage;
    };
    // As the window opens, for a central; for a serial interface the preferences page's hint
    // (the only text the device changes on the pages); and at the smallest size.
    const int last = WindowMfxProgramming::kPageCount - 1;
    const Pass passes[] = {{WindowMfxProgramming::kDesignWidth, WindowMfxProgramming::kOpenHeight, 13, 0, last},
                           {WindowMfxProgramming::kDesignWidth, WindowMfxProgramming::kOpenHeight, 9, last, last},
                           {w->minimumWidth(), w->minimumHeight(), 13, 0, last}};
    for (const Pass &pass : passes) {
        resizeContent(w, pass.width, pass.height);
        for (const qint64 code : kLanguages) {
            language(w, code, pass.device);
            for (int page = pass.firstPage; page <= pass.lastPage; ++page) {
                w->ShowPage(page);
                QApplication::processEvents();
                const QStringList problems = notWhole(area(w, page));
                EXPECT_TRUE(problems.isEmpty()) << pass.width << " x " << pass.height << ", device " << pass.device
                                                << ", language " << code << ", page " << page << ":\n"
                                                << problems.join(u'\n').toStdString();
            }
        }
    }
}

// The pages as they are once a decoder is read: its outputs, mappings and values in the lists,
// every cell read whole (or whole as its tool tip) beside every other text, in every language.
class MfxWholeTextsOfADecoder : public mfxtest::MfxPageFixture
{
};

TEST_F(MfxWholeTextsOfADecoder, EveryPageWithTheRowsOfADecoderShowsEveryTextWholeInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    for (const qint64 code : kLanguages) {
        App::get().gLanguage = code;
        w->AdjustToLanguage(13);
        for (int page = 0; page < WindowMfxProgramming::kPageCount; ++page) {
            w->ShowPage(page);
            QApplication::processEvents();
            QWidget *area = page == 0 ? w->content() : w->form().pagePanel()->page(page);
            const QStringList problems = notWhole(area);
            EXPECT_TRUE(problems.isEmpty()) << "language " << code << ", page " << page << ":\n"
                                            << problems.join(u'\n').toStdString();
        }
    }
}

// The mapping page for each decoder type of its pop-up, a 16-entry and a 64-entry mapping: the
// headings of the shown lists read whole, the columns keep their designed widths, and the icon
// list's rows stay level with the 16-entry list's however many lines the headings take.
TEST_F(MfxWholeTexts, TheMappingListsReadWholeForEveryDecoderType)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    w->ShowPage(MfxPageMapping::kPage);
    QWidget *page = area(w, MfxPageMapping::kPage);
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    auto *icons = w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    auto *m64 = w->ctl<FuncMapMSD3ListBox>(QStringLiteral("ListboxFuncMapping64"));
    ASSERT_TRUE(popup && icons && m16 && m64);
    // The widths the designed layouts give the 16-entry list's columns 2 to 18 (0: hidden).
    struct Layout
    {
        const char *type;
        QList<int> widths;
    };
    const Layout layouts[] = {
        {"LoPi 2/3 M4", {45, 45, 45, 45, 45, 45, 0, 0, 45, 45, 0, 0, 0, 0, 0, 0, 0}},
        {"Mrkl. M4 (2010)", {45, 45, 45, 45, 45, 45, 0, 0, 45, 45, 0, 0, 0, 0, 0, 0, 0}},
        {"LokSnd 3 M4", {45, 45, 45, 45, 45, 45, 0, 0, 45, 45, 45, 45, 0, 0, 0, 45, 60}},
        {"Mrkl. Snd M4 (2010)", {45, 45, 45, 45, 45, 45, 0, 0, 45, 45, 45, 0, 0, 0, 0, 45, 60}},
        {"Mrkl. SUSI/TELEX M4 (2012)", {45, 45, 45, 45, 45, 45, 0, 0, 45, 45, 45, 0, 0, 0, 0, 45, 60}},
        {"Mrkl. Zuzizuviru M4 (2014)", {45, 45, 45, 45, 45, 45, 0, 0, 45, 45, 45, 45, 0, 0, 0, 45, 60}},
        {"LokSnd 4 M4", {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60}},
        {"Mrkl. mLD1/mSD1 M4 (16 Func.)", {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60}},
    };
    const auto widths = [m16] {
        QList<int> out;
        for (int c = 2; c <= 18; ++c)
            out << (m16->isColumnHidden(c) ? 0 : m16->columnWidth(c));
        return out;
    };
    const auto choose = [&](const char *type) {
        const int row = popup->findText(QString::fromLatin1(type));
        ASSERT_GE(row, 0) << type;
        popup->setCurrentIndex(row);
        QApplication::processEvents();
    };
    for (const qint64 code : kLanguages) {
        language(w, code);
        w->engine().model().SetBlockVersion(4, 1);
        w->AdjustSelectDecoderTypePopupToLanguage(popup);
        for (const Layout &l : layouts) {
            choose(l.type);
            ASSERT_TRUE(m16->isVisible() && !m64->isVisible()) << l.type;
            EXPECT_EQ(widths(), l.widths) << l.type;
            EXPECT_EQ(icons->columnWidth(4), 50);
            const QStringList problems = testsupport::headingProblems(page);
            EXPECT_TRUE(problems.isEmpty()) << l.type << ", language " << code << ":\n" << problems.join(u'\n').toStdString();
            EXPECT_EQ(icons->viewport()->mapTo(page, QPoint()).y(), m16->viewport()->mapTo(page, QPoint()).y())
                << l.type << ", language " << code;
        }
        w->engine().model().SetBlockVersion(4, 2);
        w->AdjustSelectDecoderTypePopupToLanguage(popup);
        for (const char *type : {"Mrkl. mLD3/mSD3 M4 (64 Func.)", "LokSnd 5 M4 (32 Func.)", "Zimo MS450P22 M4 (32 Func.)"}) {
            choose(type);
            ASSERT_TRUE(m64->isVisible() && !m16->isVisible()) << type;
            const QStringList problems = testsupport::headingProblems(page);
            EXPECT_TRUE(problems.isEmpty()) << type << ", language " << code << ":\n" << problems.join(u'\n').toStdString();
        }
    }
}

// The headings a user met cut: each whole on its lines, in the columns as designed, with the
// whole heading as its tool tip where it takes two lines.
TEST_F(MfxWholeTexts, TheHeadingsOnceCutTakeTwoLinesAndShowWholeAsATip)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    struct Case
    {
        qint64 language;
        int page;
        const char *list;
        int column;
        QString heading;
    };
    const Case cases[] = {
        {0, MfxPageMapping::kPage, "ListboxFuncMapping16", 2, QStringLiteral("ant. Light")},
        {0, MfxPageMapping::kPage, "ListboxFuncMapping16", 3, QStringLiteral("post. Light")},
        {1, 6, "ListboxOutputs", 6, QStringLiteral("Style clignotant")},
        {4, 6, "ListboxOutputs", 6, QStringLiteral("Knipperende stijl")},
        {3, 6, "ListboxOutputs", 6, QStringLiteral("Stile lampeggio")},
        {7, 6, "ListboxOutputs", 6, QStringLiteral("Blinkende typografi")},
    };
    for (const Case &c : cases) {
        language(w, c.language);
        w->ShowPage(c.page);
        QApplication::processEvents();
        auto *list = w->ctl<ListBoxBasic>(QString::fromLatin1(c.list));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->Heading(c.column), c.heading);
        const auto *heading = qobject_cast<const ListHeading *>(list->horizontalHeader());
        const QStringList lines = heading ? heading->ShownLines(c.column) : QStringList{c.heading};
        EXPECT_EQ(lines, c.heading.split(u' ')) << c.list;
        const QRect section(list->horizontalHeader()->sectionViewportPosition(c.column), 0,
                            list->horizontalHeader()->sectionSize(c.column), list->horizontalHeader()->height());
        EXPECT_EQ(testsupport::shownToolTip(list->horizontalHeader()->viewport(), section.center()), c.heading);
    }
}

// ---------------------------------------------------------------------------------------------
// one caption

class MfxCaptionFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        root.resize(400, 200);
        QFont font = root.font();
        font.setPixelSize(12);
        root.setFont(font);
        QStringList errors;
        const QList<MfxFormRow> rows = mfxform::ParseTable(
            QStringLiteral("name\tindex\tkind\tparent\tpage\tleft\ttop\twidth\theight\ttab\ttextsize\tcaption\tvalues\tevents\n"
                           "Label\t-\tlabel\twindow\t0\t10\t10\t60\t24\t0\t11\tIdx 6:\tMultiline=false\t-\n"
                           "Box\t-\tcheckbox\twindow\t0\t10\t40\t60\t20\t1\t11\tok\t-\t-\n"
                           "Button\t-\tpushbutton\twindow\t0\t10\t70\t80\t20\t2\t12\tRead\t-\t-\n"),
            QStringLiteral("fit.tsv"), &errors);
        ASSERT_TRUE(errors.isEmpty());
        form = std::make_unique<MfxForm>(&root, &handlers);
        form->Build(rows);
        root.show();
    }
    QWidget *control(const char *name) { return form->control(QString::fromLatin1(name)); }
    static int size(const QWidget *c) { return QFontInfo(c->font()).pixelSize(); }

    QWidget root;
    MfxHandlers handlers;
    std::unique_ptr<MfxForm> form;
};

TEST_F(MfxCaptionFit, ACaptionShrinksToEightPixelsAtMostThenTakesTwoLinesThenShowsWholeAsATip)
{
    auto *label = qobject_cast<QLabel *>(control("Label"));
    auto *box = qobject_cast<QCheckBox *>(control("Box"));
    auto *button = qobject_cast<QPushButton *>(control("Button"));
    ASSERT_TRUE(label && box && button);
    // Short captions keep the size they were given and need no tip.
    EXPECT_EQ(size(label), 11);
    EXPECT_EQ(size(box), 11);
    EXPECT_EQ(size(button), 12);
    for (QWidget *c : {static_cast<QWidget *>(label), static_cast<QWidget *>(box), static_cast<QWidget *>(button)})
        EXPECT_EQ(testsupport::shownToolTip(c, c->rect().center()), QString()) << c->objectName().toStdString();

    // Too long for one line even at 8 pixels: on two lines, at 8 pixels or more, and whole on
    // one line as the tip.
    MfxForm::setCaption(label, QStringLiteral("Numero de articulo"));
    EXPECT_EQ(testsupport::captionProblem(label), QString());
    EXPECT_GE(size(label), 8);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(testsupport::shownToolTip(label, label->rect().center()), QStringLiteral("Numero de articulo"));
    // Too long for two lines: 8 pixels, cut, and whole as the tip.
    const QString longer = QStringLiteral("Apres une coupure, demarrer avec temporisation");
    MfxForm::setCaption(label, longer);
    EXPECT_EQ(size(label), 8);
    EXPECT_EQ(testsupport::shownToolTip(label, label->rect().center()), longer);
    // Back to a short caption: the size given, one line, no tip.
    MfxForm::setCaption(label, QStringLiteral("Idx 6:"));
    EXPECT_EQ(size(label), 11);
    EXPECT_FALSE(label->wordWrap());
    EXPECT_EQ(testsupport::shownToolTip(label, label->rect().center()), QString());

    // A check box and a button cannot take a second line: 8 pixels and the tip, whose help tag
    // follows the caption.
    MfxForm::setCaption(box, longer);
    box->setToolTip(QStringLiteral("keeps the brake time"));
    EXPECT_EQ(size(box), 8);
    EXPECT_EQ(testsupport::shownToolTip(box, box->rect().center()), longer + QStringLiteral("\n\nkeeps the brake time"));
    MfxForm::setCaption(button, QStringLiteral("Modificar a CVs cambiado"));
    EXPECT_EQ(size(button), 8);
    EXPECT_EQ(testsupport::shownToolTip(button, button->rect().center()), QStringLiteral("Modificar a CVs cambiado"));
    MfxForm::setCaption(button, QStringLiteral("Read"));
    EXPECT_EQ(size(button), 12);
    EXPECT_EQ(testsupport::shownToolTip(button, button->rect().center()), QString());
}

} // namespace
