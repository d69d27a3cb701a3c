// The mfx window's texts as its user reads them, in all eleven interface languages: on every page,
// at the size the window opens at and at its smallest, every caption shows whole and at a legible
// size, every list heading whole on its lines, and every row of a pop-up whole, in the opened list
// and, once chosen, on its face or as its tool tip; the mapping page's lists so for every decoder
// type the page offers, with their columns as wide as designed; the outputs list's cells, and every
// caption shown smaller than given. And the form's fitting of a single caption: on the lines of the
// one line breaker where its control is tall enough, else smaller down to 8 pixels, and whole as
// the tool tip.
#include "controls/FuncMapListBox.h"
#include "controls/ListHeading.h"
#include "controls/WindowYesNoCancel.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/MfxPageFixture.h"
#include "mfx/ui/MfxPageMapping.h"
#include "mfx/ui/MfxPageOutputs.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/CaptionFit.h"
#include "support/OpenQuestions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const qint64 kLanguages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

// The captions inside `area` the form shows in a smaller size than it gave them (to make them
// fit, or set smaller by hand) that do not show whole as their tool tip, one line each.
QStringList smallerWithoutTip(QWidget *area)
{
    QStringList problems;
    for (QWidget *c : area->findChildren<QWidget *>()) {
        if ((!qobject_cast<QLabel *>(c) && !qobject_cast<QAbstractButton *>(c)) || !c->isVisibleTo(area)
            || !c->parentWidget())
            continue;
        // What the form gave it, or else what it shows (a caption set past the form).
        QString caption = MfxForm::captionOf(c);
        if (caption.trimmed().isEmpty()) {
            const auto *label = qobject_cast<QLabel *>(c);
            caption = label ? label->text() : static_cast<QAbstractButton *>(c)->text();
        }
        if (caption.trimmed().isEmpty())
            continue;
        // The size the form gave the control, or else the one it shows its parent's in.
        const int given = MfxForm::textSize(c) > 0 ? MfxForm::textSize(c) : QFontInfo(c->parentWidget()->font()).pixelSize();
        const int shown = QFontInfo(c->font()).pixelSize();
        if (shown >= given)
            continue;
        const QString tip = testsupport::shownToolTip(c, c->rect().center());
        if (!tip.simplified().contains(caption.simplified()))
            problems << QStringLiteral("%1 '%2': %3 px of %4, tool tip '%5'").arg(c->objectName(), caption).arg(shown).arg(given).arg(tip);
    }
    return problems;
}

// What a user cannot read whole inside `area`, one line each: captions, text sizes, headings,
// cells and pop-up rows (the pages' canvases reach beyond the window, which the user scrolls),
// and captions set smaller without their tip.
QStringList notWhole(QWidget *area)
{
    QStringList problems = testsupport::captionProblems(area);
    problems += smallerWithoutTip(area);
    problems += testsupport::smallTextProblems(area);
    problems += testsupport::headingProblems(area);
    problems += testsupport::cellProblems(area);
    for (QComboBox *popup : area->findChildren<QComboBox *>())
        if (popup->isVisibleTo(area))
            problems += testsupport::popupProblems(popup);
    return problems;
}

// A cell's text as the list's style paints it (without the cell's background), `width` wide.
QImage paintedCell(const QTableView *list, const QModelIndex &index, int width, int height)
{
    struct Options : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    } options;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.rect = QRect(0, 0, width, height);
    option.state = QStyle::State_Enabled;
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = list->textElideMode();
    const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
    options.initStyleOption(&option, index);
    option.backgroundBrush = QBrush();
    list->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, list);
    return image;
}

// The cells of a list's shown columns that the list paints cut: painted at their column's width
// they differ from the same cell painted far wider, or the far wider one has ink beyond the
// column. One line each: "row r column c 'text'", or with the tool tip the user gets there where
// `tips` is set.
QStringList cellsPaintedCut(QTableView *list, bool tips)
{
    QStringList cut;
    const QAbstractItemModel *model = list->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (list->isColumnHidden(c) || list->columnWidth(c) <= 0)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty() || list->isRowHidden(r))
                continue;
            const int width = list->columnWidth(c);
            const int height = std::max(list->rowHeight(r), 1);
            const int spare = 600;
            const QImage narrow = paintedCell(list, index, width, height);
            const QImage wide = paintedCell(list, index, width + spare, height);
            bool whole = true;
            for (int y = 0; y < height && whole; ++y)
                for (int x = 0; x < width + spare && whole; ++x)
                    whole = x < width ? narrow.pixel(x, y) == wide.pixel(x, y) : qAlpha(wide.pixel(x, y)) == 0;
            if (whole)
                continue;
            QString line = QStringLiteral("%1 row %2 column %3 '%4'").arg(list->objectName()).arg(r).arg(c).arg(text);
            if (tips) {
                list->scrollTo(index);
                const QRect shown = list->visualRect(index).intersected(list->viewport()->rect());
                const QString tip = testsupport::shownToolTip(list->viewport(), shown.center());
                if (tip.contains(text))
                    continue;
                line += QStringLiteral(", tool tip '%1'").arg(tip);
            }
            cut << line;
        }
    }
    return cut;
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
    // A sound decoder with telemetry, and one whose legacy page shows the addresses and speed
    // limits of its older protocols.
    for (const char *decoderImage : {"loco-sound-telemetry.txt", "loco-legacy.txt"}) {
        ASSERT_TRUE(walk(w, decoderImage)) << decoderImage;
        for (const qint64 code : kLanguages) {
            App::get().gLanguage = code;
            w->AdjustToLanguage(13);
            for (int page = 0; page < WindowMfxProgramming::kPageCount; ++page) {
                w->ShowPage(page);
                QApplication::processEvents();
                QWidget *area = page == 0 ? w->content() : w->form().pagePanel()->page(page);
                const QStringList problems = notWhole(area);
                EXPECT_TRUE(problems.isEmpty()) << decoderImage << ", language " << code << ", page " << page
                                                << ":\n" << problems.join(u'\n').toStdString();
            }
        }
    }
}

// The status line after a decoder read, a read of the mapping and of the outputs pages, and a
// decoder reset cancelled on the misc page, in every language: the report of the reset not sent,
// wherever the line shows it smaller than its size or on lines of its own making, shows whole as
// the tool tip where the user points at it.
TEST_F(MfxWholeTextsOfADecoder, TheStatusOfACancelledResetShowsWholeAsItsTipInEveryLanguage)
{
    const struct
    {
        qint64 language;
        QString status;
    } cases[] = {
        {0, u"Decoder reset not sent"_s},
        {1, u"Reinitialisation du decodeur non envoyee"_s},
        {2, u"Decoder-Reset nicht gesendet"_s},
        {3, u"Reset del decoder non inviato"_s},
        {4, u"Decoder-reset niet verzonden"_s},
        {5, u"Dekoderaterstaellningen skickades inte"_s},
        {6, u"Reinicio del decodificador no enviado"_s},
        {7, u"Nulstilling af dekoderen ikke sendt"_s},
        {8, u"Reposicao do descodificador nao enviada"_s},
        {9, u"Tilbakestilling av dekoderen ikke sendt"_s},
        {11, u"デコーダーのリセットは送信されていません"_s},
    };
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    const testsupport::ShortDoubleClickInterval quickReading;
    for (const auto &c : cases) {
        // The program started in the language, its window opened afresh.
        for (WindowMfxProgramming *old : WindowMfxProgramming::openWindows())
            delete old;
        App::get().gLanguage = c.language;
        WindowMfxProgramming *w = open();
        ASSERT_TRUE(w);
        w->show();
        tick(w, "CheckBoxReadBasicM4LocoValues", true);
        ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt")) << c.language;
        w->ShowPage(MfxPageMapping::kPage);
        auto *type = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
        ASSERT_TRUE(type);
        type->setCurrentIndex(type->findText(QStringLiteral("LokSnd 4 M4")));
        click(w, "PushButtonMappingReadAllCVs");
        ASSERT_TRUE(idle(w)) << c.language;
        w->ShowPage(MfxPageOutputs::kPage);
        click(w, "PushButtonOutputsReadAllCVs");
        ASSERT_TRUE(idle(w)) << c.language;
        ASSERT_FALSE(requests().isEmpty()) << c.language;

        // The reset under its cover, its question answered Cancel.
        w->ShowPage(10);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w->ctl<QWidget>(QStringLiteral("CanvasCoveringDecoderReset")), &enter);
        platform::setDialogs(&widgets);
        click(w, "PushButtonM4DecoderReset");
        WindowYesNoCancel *question = testsupport::waitForQuestion<WindowYesNoCancel>(w);
        ASSERT_TRUE(question) << c.language;
        testsupport::readQuestion();
        const bool answered = testsupport::answer(question, [question] { question->PushButtonNo->click(); });
        platform::setDialogs(&dialogs);
        ASSERT_TRUE(answered) << c.language;
        EXPECT_EQ(requests(), QStringList()) << c.language;

        auto *status = w->ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg"));
        ASSERT_TRUE(status);
        EXPECT_EQ(w->StatusText(), c.status) << c.language;
        const int given = MfxForm::textSize(status);
        const int shown = QFontInfo(status->font()).pixelSize();
        const QString tip = testsupport::shownToolTip(status, status->rect().center());
        if (shown < given || status->text() != c.status)
            EXPECT_EQ(tip, c.status) << "language " << c.language << ": '" << status->text().toStdString() << "' at "
                                     << shown << " of " << given << " px";
        else
            EXPECT_EQ(tip, QString()) << c.language;
    }
}

// The outputs list with the rows and values a decoder's answers bring: in its designed text size
// the list has room for every cell, and shows each whole, in every language; in the largest text
// size a cell its column cuts shows whole as its tool tip, as in the mapping page's lists.
TEST_F(MfxWholeTextsOfADecoder, TheOutputsListShowsEveryCellWholeWhereItHasRoomAndACutOneAsItsTip)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    w->ShowPage(MfxPageOutputs::kPage);
    auto *outputs = w->ctl<QTableView>(QStringLiteral("ListboxOutputs"));
    ASSERT_TRUE(outputs);
    auto *read = w->ctl<QAbstractButton>(QStringLiteral("PushButtonOutputsReadAllCVs"));
    ASSERT_TRUE(read && read->isEnabled());
    read->click();
    ASSERT_TRUE(idle(w));
    ASSERT_EQ(outputs->model()->index(3, 1).data().toString(), QStringLiteral("Sound-Slot 1"));
    ASSERT_EQ(outputs->model()->index(5, 2).data().toString(), QStringLiteral("Hobby Light"));
    ASSERT_EQ(outputs->model()->index(2, 1).data().toString(), QStringLiteral("ABV"));
    for (const qint64 code : kLanguages) {
        App::get().gLanguage = code;
        w->AdjustToLanguage(13);
        w->ShowPage(MfxPageOutputs::kPage);
        QApplication::processEvents();
        EXPECT_EQ(cellsPaintedCut(outputs, false), QStringList()) << "language " << code;
        w->ShowPage(MfxPageMapping::kPage);
        QApplication::processEvents();
        for (const char *name : {"ListboxFuncBasic", "ListboxFuncMapping16"})
            EXPECT_EQ(cellsPaintedCut(w->ctl<QTableView>(QString::fromLatin1(name)), true), QStringList()) << "language " << code;
    }
    for (const qint64 code : {0, 2}) {
        App::get().gLanguage = code;
        w->AdjustToLanguage(13);
        w->SetToFontSize(24);
        w->ShowPage(MfxPageOutputs::kPage);
        QApplication::processEvents();
        EXPECT_EQ(cellsPaintedCut(outputs, true), QStringList()) << "language " << code;
        w->SetToFontSize(12);
    }
}

// The mapping page's "Clear all markings" in the largest size its caption fits, never below 8
// pixels; set smaller than its 12 pixels, it shows whole as its tool tip.
TEST_F(MfxWholeTexts, TheClearMarkingsButtonTakesTheLargestSizeItsCaptionFitsInAndShowsWholeAsATip)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    const QString texts[] = {QStringLiteral("Clear all markings"),
                             QStringLiteral("Effacer les marques"),
                             QStringLiteral("Markierungen loeschen"),
                             QStringLiteral("Eliminare i segni"),
                             QStringLiteral("Verwijder de markeringen"),
                             QStringLiteral("Radera alla markeringar"),
                             QStringLiteral("Borrar las marcas"),
                             QStringLiteral("Slette alle markeringer"),
                             QStringLiteral("Excluir as marcacoes"),
                             QStringLiteral("Slette alle markeringer"),
                             QString(),
                             QString::fromUtf8("\u3059\u3079\u3066\u306e\u30de\u30fc\u30ad\u30f3\u30b0\u3092\u6d88\u53bb")};
    for (const qint64 code : kLanguages) {
        language(w, code);
        w->ShowPage(MfxPageMapping::kPage);
        QApplication::processEvents();
        auto *button = w->ctl<QPushButton>(QStringLiteral("PushButtonMappingClearAllMarkings"));
        ASSERT_TRUE(button);
        const QString &text = texts[code];
        const int size = QFontInfo(button->font()).pixelSize();
        const QString tip = testsupport::shownToolTip(button, button->rect().center());
        EXPECT_EQ(button->text(), text) << code;
        EXPECT_EQ(testsupport::captionProblem(button), QString()) << code;
        EXPECT_GE(size, 8) << code;
        EXPECT_LE(size, 12) << code;
        if (size == 12) {
            EXPECT_EQ(tip, QString()) << code;
            continue;
        }
        EXPECT_EQ(tip, text) << code << ": " << size << " px";
        // A pixel larger, the caption would not fit.
        QPushButton larger(text, button->parentWidget());
        larger.setGeometry(button->geometry());
        QFont font = button->font();
        font.setPixelSize(size + 1);
        larger.setFont(font);
        EXPECT_NE(testsupport::captionProblem(&larger), QString()) << code << ": " << size << " px";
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
                           "Button\t-\tpushbutton\twindow\t0\t10\t70\t80\t20\t2\t12\tRead\t-\t-\n"
                           "Wide\t-\tlabel\twindow\t0\t100\t10\t90\t30\t3\t11\tIdx 6:\t-\t-\n"
                           "Multi\t-\tlabel\twindow\t0\t100\t50\t90\t45\t4\t11\tIdx 6:\tMultiline=true\t-\n"),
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
    // one line as the tip; the caption is still the text given.
    MfxForm::setCaption(label, QStringLiteral("Numero de articulo"));
    EXPECT_EQ(testsupport::captionProblem(label), QString());
    EXPECT_GE(size(label), 8);
    EXPECT_EQ(label->text(), QStringLiteral("Numero de\narticulo"));
    EXPECT_EQ(MfxForm::captionOf(label), QStringLiteral("Numero de articulo"));
    EXPECT_EQ(testsupport::shownToolTip(label, label->rect().center()), QStringLiteral("Numero de articulo"));
    // Too long for two lines: 8 pixels, cut, and whole as the tip.
    const QString longer = QStringLiteral("Apres une coupure, demarrer avec temporisation");
    MfxForm::setCaption(label, longer);
    EXPECT_EQ(size(label), 8);
    EXPECT_EQ(testsupport::shownToolTip(label, label->rect().center()), longer);
    // Back to a short caption: the size given, one line, no tip.
    MfxForm::setCaption(label, QStringLiteral("Idx 6:"));
    EXPECT_EQ(size(label), 11);
    EXPECT_EQ(label->text(), QStringLiteral("Idx 6:"));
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

// A caption too wide for its label takes the lines of the program's one line breaker (after a
// hyphen as after a blank) in the size it was given, where the label is tall enough for them,
// rather than one line in a smaller size; a label the tables make multi-line takes the same
// lines. The lines hold the whole caption, the caption is still the text given, and it shows
// whole on one line as the tip.
TEST_F(MfxCaptionFit, ACaptionTooWideTakesTheLinesOfTheOneLineBreakerInItsSize)
{
    auto *wide = qobject_cast<QLabel *>(control("Wide"));
    auto *multi = qobject_cast<QLabel *>(control("Multi"));
    ASSERT_TRUE(wide && multi);
    struct Case
    {
        QLabel *label;
        QString caption;
        QString shown;
    };
    const Case cases[] = {
        // One line only at 8 pixels: two lines at 11.
        {wide, QStringLiteral("Idx 6: Bremsdynamik"), QStringLiteral("Idx 6:\nBremsdynamik")},
        // No blank: broken after the hyphen.
        {wide, QStringLiteral("Zuzizuviru-Bremsdynamik"), QStringLiteral("Zuzizuviru-\nBremsdynamik")},
        {wide, QStringLiteral("Idx 6:"), QStringLiteral("Idx 6:")},
        {multi, QStringLiteral("Idx 6: Bremsdynamik"), QStringLiteral("Idx 6:\nBremsdynamik")},
    };
    for (const Case &c : cases) {
        MfxForm::setCaption(c.label, c.caption);
        const std::string what = c.caption.toStdString();
        EXPECT_EQ(c.label->text(), c.shown) << what;
        EXPECT_EQ(MfxForm::captionOf(c.label), c.caption) << what;
        EXPECT_EQ(testsupport::captionProblem(c.label), QString()) << what;
        EXPECT_EQ(size(c.label), 11) << what;
        EXPECT_EQ(testsupport::shownToolTip(c.label, c.label->rect().center()), c.shown == c.caption ? QString() : c.caption)
            << what;
    }
}

} // namespace
