// The value recalculation dialog driven offscreen on a track-diagram page list: prepared texts
// and state, shifting sensor and accessory addresses within a range or for highlighted rows,
// and the beep for what it cannot do.
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "controls/SmallControls.h"
#include "support/RecordingDialogs.h"
#include "tools/ui/WindowSheetValueRecalc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class ValueRecalcDialog : public ::testing::Test
{
protected:
    std::unique_ptr<QWidget> document;
    ListBoxModel page{3};
    testsupport::RecordingDialogs dialogs;

    void SetUp() override
    {
        App::resetForTests();
        document = std::make_unique<QWidget>(nullptr, Qt::Window);
        // typ, artikel, and a cell that no run touches.
        const QStringList rows[] = {{u"s88kontakt"_s, u"5"_s, u"a"_s},  {u"gerade"_s, u"100"_s, u"b"_s},
                                    {u"S88Kontakt"_s, u"12.7"_s, u"c"_s}, {u"signal"_s, u"200"_s, u"d"_s},
                                    {u""_s, u"150"_s, u"e"_s},            {u"weiche"_s, u"99"_s, u"f"_s},
                                    {u"weiche"_s, u"201"_s, u"g"_s},      {u"s88kontakt"_s, u""_s, u"h"_s}};
        for (const QStringList &r : rows) {
            page.AddRow(r[0]);
            for (int c = 1; c < 3; ++c)
                page.SetCell(page.RowCount() - 1, c, r[c]);
        }
    }
    void TearDown() override
    {
        delete WindowSheetValueRecalc::existing();
        document.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetForTests();
    }

    WindowSheetValueRecalc *open(int keyword = 0, int value = 1)
    {
        WindowSheetValueRecalc::ShowFor(document.get(), &page, keyword, value);
        return WindowSheetValueRecalc::existing();
    }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 0; r < page.RowCount(); ++r)
            cells << page.Cell(r, c);
        return cells;
    }
};

} // namespace

TEST_F(ValueRecalcDialog, PreparedForSensorsInTheChosenLanguage)
{
    App::get().gLanguage = 2;
    WindowSheetValueRecalc *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->size(), QSize(405, 270));
    EXPECT_EQ(d->PopupMenuAddressTyp->count(), 2);
    EXPECT_EQ(d->PopupMenuAddressTyp->currentIndex(), 0);
    EXPECT_EQ(d->PopupMenuAddressTyp->itemText(1), u"Magnetartikeladressen"_s);
    EXPECT_EQ(d->PushButtonCancel->text(), u"Abbruch"_s);
    EXPECT_EQ(d->windowTitle(), d->pTitleSensors);
    EXPECT_EQ(d->StaticTextTitle->text(), d->pTitleSensors);
    EXPECT_TRUE(d->PushButtonDoRecalc->isEnabled());
    EXPECT_FALSE(d->EditFieldEndingPoint->isEnabled());
    EXPECT_FALSE(d->ProgressBar1->isVisibleTo(d));
    EXPECT_FALSE(d->CheckBoxTakeFromOtherColumn->isVisibleTo(d));

    // The accessory type retitles the sheet; preparing again starts over with two rows.
    d->PopupMenuAddressTyp->setCurrentIndex(1);
    EXPECT_EQ(d->StaticTextTitle->text(), d->pTitleAccessories);
    d->CheckBoxLogicalConnection->click();
    EXPECT_TRUE(d->EditFieldEndingPoint->isEnabled());
    d->CheckBoxMathOperation->click();
    EXPECT_FALSE(d->EditFieldValueToBeAdded->isEnabled());
    App::get().gLanguage = 0;
    EXPECT_EQ(open(), d);
    EXPECT_EQ(d->PopupMenuAddressTyp->count(), 2);
    EXPECT_EQ(d->PopupMenuAddressTyp->currentIndex(), 0);
    EXPECT_EQ(d->windowTitle(), u"Recalculating the sensor addresses for all elements of the switchboard"_s);
    EXPECT_EQ(d->PushButtonCancel->text(), u"Cancel"_s);
}

TEST_F(ValueRecalcDialog, AddsTheOffsetToEverySensorAddressAndCloses)
{
    QPointer<WindowSheetValueRecalc> d = open();
    d->EditFieldValueToBeAdded->setText(u"10"_s);
    d->PushButtonDoRecalc->click();
    EXPECT_EQ(column(1), (QStringList{u"15"_s, u"100"_s, u"22"_s, u"200"_s, u"150"_s, u"99"_s, u"201"_s, u""_s}));
    EXPECT_EQ(column(2), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s}));
    EXPECT_EQ(dialogs.beeps, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

TEST_F(ValueRecalcDialog, SubtractsWithinARangeFromAccessoriesOnly)
{
    WindowSheetValueRecalc *d = open();
    d->PopupMenuAddressTyp->setCurrentIndex(1);
    d->EditFieldValueToBeAdded->setText(u"10"_s);
    d->PopupMenuMathOperator->setCurrentIndex(1);
    d->EditFieldStartingPoint->setText(u"100"_s);
    d->CheckBoxLogicalConnection->click();
    d->EditFieldEndingPoint->setText(u"200"_s);
    d->PushButtonDoRecalc->click();
    // Rows of no kind (empty) and out of range (99, 201) keep their addresses.
    EXPECT_EQ(column(1), (QStringList{u"5"_s, u"90"_s, u"12.7"_s, u"190"_s, u"150"_s, u"99"_s, u"201"_s, u""_s}));
}

TEST_F(ValueRecalcDialog, OnlyHighlightedRowsWhenAskedAndTheOffsetSwitchedOffNormalises)
{
    WindowSheetValueRecalc *d = open();
    d->CheckBoxUseOnlySelectedLines->click();
    d->EditFieldValueToBeAdded->setText(u"25"_s);
    d->CheckBoxMathOperation->click();
    page.SetSelected(2, true);
    d->PushButtonDoRecalc->click();
    EXPECT_EQ(column(1), (QStringList{u"5"_s, u"100"_s, u"12"_s, u"200"_s, u"150"_s, u"99"_s, u"201"_s, u""_s}));

    // No row highlighted: nothing changes, and the dialog still closes.
    page.SetSelected(2, false);
    d = open();
    d->CheckBoxUseOnlySelectedLines->click();
    d->EditFieldValueToBeAdded->setText(u"1"_s);
    d->PushButtonDoRecalc->click();
    EXPECT_EQ(column(1), (QStringList{u"5"_s, u"100"_s, u"12"_s, u"200"_s, u"150"_s, u"99"_s, u"201"_s, u""_s}));
    EXPECT_EQ(WindowSheetValueRecalc::existing(), nullptr);
}

TEST_F(ValueRecalcDialog, BeepsAndStaysOpenForWhatItCannotDo)
{
    const QStringList before = column(1);
    struct Case
    {
        int keyword, value;
        QString offset;
        bool subtract;
    };
    const Case cases[] = {
        {-1, 1, u"1"_s, false},   // no "typ" column
        {0, 3, u"1"_s, false},    // value column beyond the list
        {0, 1, u"abc"_s, false},  // an offset without a number
        {0, 1, u"10"_s, true},    // 5 - 10 would leave a negative address
    };
    int beeps = 0;
    for (const Case &c : cases) {
        WindowSheetValueRecalc *d = open(c.keyword, c.value);
        d->EditFieldValueToBeAdded->setText(c.offset);
        d->PopupMenuMathOperator->setCurrentIndex(c.subtract ? 1 : 0);
        d->PushButtonDoRecalc->click();
        EXPECT_EQ(dialogs.beeps, ++beeps) << c.offset.toStdString();
        EXPECT_EQ(WindowSheetValueRecalc::existing(), d);
        EXPECT_EQ(column(1), before);
    }
    // The negated offset shown after a stopped run reads back as the same amount.
    WindowSheetValueRecalc *d = WindowSheetValueRecalc::existing();
    EXPECT_EQ(d->EditFieldValueToBeAdded->text(), u"-10"_s);
    d->PushButtonCancel->click();
    EXPECT_EQ(WindowSheetValueRecalc::existing(), nullptr);
    EXPECT_EQ(column(1), before);
}
