// Controls of the mfx pages that other controls or the page's clearing set, against the fake
// central's decoders: Select all and Deselect all on the mapping page (one selection change per
// list), the target group of the info page (its clearing and its number fields), the
// analog-command read button, the LED slider of the signal page and the announcement field of
// the sound page after a clear.
#include "mfx/ui/MfxPageFixture.h"

#include "controls/FuncMapListBox.h"
#include "controls/SmallControls.h"
#include "mfx/ui/MfxForm.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using MfxPageControls = mfxtest::MfxPageFixture;

// A click into a list row, as the user gives a list the focus.
void clickRow(ListBoxBasic *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(list->Model()->index(row, 1)).center());
}

TEST_F(MfxPageControls, SelectAllOnTheMappingPageTakesTheIconListAlong)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    for (const char *image : {"mapping-16.txt", "mapping-64.txt"}) {
        ASSERT_TRUE(walk(w, image)) << image;
        w->ShowPage(4);
        // The decoder type shows the mapping list of the block's version.
        auto *type = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
        ASSERT_TRUE(type);
        type->setCurrentIndex(type->findText(QByteArray(image) == "mapping-16.txt"
                                                 ? QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)")
                                                 : QStringLiteral("Mrkl. mLD3/mSD3 M4 (64 Func.)")));
        auto *icons = w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
        ListBoxBasic *mapping = QByteArray(image) == "mapping-16.txt"
                                    ? static_cast<ListBoxBasic *>(w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16")))
                                    : w->ctl<FuncMapMSD3ListBox>(QStringLiteral("ListboxFuncMapping64"));
        ASSERT_TRUE(icons && mapping);
        ASSERT_GT(icons->RowCount(), 2) << image;
        ASSERT_GT(mapping->RowCount(), 2) << image;
        // Whichever of the two lists the user clicked into: the icon list gives the focus to
        // the mapping list shown.
        for (ListBoxBasic *clicked : {static_cast<ListBoxBasic *>(icons), mapping}) {
            clickRow(clicked, 1);
            EXPECT_EQ(w->thisFocussedListBox.data(), mapping) << image;
            // Each list selects and deselects all its rows in one selection change.
            QSignalSpy iconChanges(icons->Model()->selection(), &QItemSelectionModel::selectionChanged);
            QSignalSpy mappingChanges(mapping->Model()->selection(), &QItemSelectionModel::selectionChanged);
            EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::SelectAll));
            EXPECT_EQ(icons->SelCount(), icons->RowCount()) << image;
            EXPECT_EQ(mapping->SelCount(), mapping->RowCount()) << image;
            EXPECT_EQ(iconChanges.size(), 1) << image;
            EXPECT_EQ(mappingChanges.size(), 1) << image;
            EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::DeselectAll));
            EXPECT_EQ(icons->SelCount(), 0) << image;
            EXPECT_EQ(mapping->SelCount(), 0) << image;
            EXPECT_EQ(iconChanges.size(), 2) << image;
            EXPECT_EQ(mappingChanges.size(), 2) << image;
        }
    }
}

TEST_F(MfxPageControls, ClearingTheTargetLeavesNoManufacturerAndNoSymbol)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    // The Target element (CV 7): MS1 on with symbol 10, symbol kind 0x20, symbol 4, ESU's
    // maker 151, article 0x010203.
    const int bytes[] = {1, 10, 0x20, 4, 151, 1, 2, 3};
    for (int k = 0; k < 8; ++k)
        decoder->setCv(7, k + 1, quint8(bytes[k]));
    w->ShowPage(1);
    click(w, "PushButtonRootInfoReadCV", 2);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 7/1x8"}));
    auto *makers = w->ctl<QComboBox>(QStringLiteral("PopupMenuTargetManufacturer"));
    auto *symbol = w->ctl<MfxCanvas>(QStringLiteral("CanvasRootTargetMS1"));
    ASSERT_TRUE(makers && symbol);
    EXPECT_EQ(makers->currentIndex(), 3);
    EXPECT_EQ(w->GetActualDecoderManufacturer(), 151);
    EXPECT_EQ(text(w, "EditFieldRootTargetMS1"), QStringLiteral("10"));
    EXPECT_EQ(text(w, "ExplanationFieldRootTargetCS2"), QStringLiteral("66051"));
    EXPECT_FALSE(symbol->backdrop.isNull());

    // A new read with "clear values" empties the target group.
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    EXPECT_EQ(makers->currentIndex(), -1);
    EXPECT_EQ(w->GetActualDecoderManufacturer(), -1);
    EXPECT_TRUE(symbol->backdrop.isNull());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(w, "EditFieldRootTargetCS2", i), QString()) << i;
    EXPECT_EQ(text(w, "EditFieldRootTargetMS1"), QString());
    EXPECT_EQ(text(w, "ExplanationFieldRootTargetCS2"), QString());
    EXPECT_FALSE(w->ctl<QAbstractButton>(QStringLiteral("CheckBoxRootTargetMS1"))->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->ctl<QRadioButton>(QStringLiteral("RadioButtonTargetESU"), i)->isChecked()) << i;
}

TEST_F(MfxPageControls, TargetFieldsReadTheNumberTheirTextStartsWith)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    w->ShowPage(1);
    type(w, "EditFieldRootTargetMS1", MfxForm::kNoIndex, QStringLiteral("9x"));
    EXPECT_FALSE(w->ctl<MfxCanvas>(QStringLiteral("CanvasRootTargetMS1"))->backdrop.isNull());
    type(w, "EditFieldRootTargetESU", 0, QStringLiteral("5z"));
    type(w, "EditFieldRootTargetESU", 1, QStringLiteral("7 "));
    type(w, "EditFieldRootTargetCS2", 0, QStringLiteral("12x"));
    EXPECT_EQ(w->GetActualDecoderManufacturer(), 12);
    type(w, "EditFieldRootTargetCS2", 1, QStringLiteral("1x"));
    type(w, "EditFieldRootTargetCS2", 2, QStringLiteral("2.9"));
    type(w, "EditFieldRootTargetCS2", 3, QStringLiteral("3abc"));
    EXPECT_EQ(text(w, "ExplanationFieldRootTargetCS2"), QStringLiteral("66051"));
    click(w, "PushButtonRootInfoWriteCV", 2);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 7/1=0", "write 7/2=9", "write 7/3=5", "write 7/4=7", "write 7/5=12",
                                       "write 7/6=1", "write 7/7=2", "write 7/8=3"}));
}

TEST_F(MfxPageControls, TheAnalogCommandReadButtonIsBoundToItsElement)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *read = w->ctl<CVReadWritePushButton>(QStringLiteral("PushButtonM4CmdAnalogInfoScan"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toolTip(), QString());
    // The "Command analog" element of the function-mapping block lies at CV 95.
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    EXPECT_EQ(read->toolTip(), QStringLiteral("CV 95, Idx 1 - 3"));
    EXPECT_EQ(read->CVnr, 95);
    EXPECT_EQ(read->CVStartIndex, 1);
    EXPECT_EQ(read->CVByteCount, 3);
    w->ShowPage(1);
    click(w, "PushButtonM4CmdAnalogInfoScan");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 95/1x3"}));
    EXPECT_EQ(text(w, "EditFieldRootCmdAnalogInfo", 0), QStringLiteral("7"));
    EXPECT_EQ(text(w, "EditFieldRootCmdAnalogInfo", 2), QStringLiteral("9"));
}

TEST_F(MfxPageControls, ClearingPutsTheLedSliderToZero)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    auto *slider = w->ctl<QSlider>(QStringLiteral("SliderSemaphoreKonfigCV"), 4);
    ASSERT_TRUE(slider);
    w->ShowPage(12);
    type(w, "EditFieldSemaphoreKonfigCV", 4, QStringLiteral("9"));
    EXPECT_EQ(slider->value(), 9);
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    EXPECT_EQ(text(w, "EditFieldSemaphoreKonfigCV", 4), QString());
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(MfxPageControls, AfterAClearTheAnnouncementFieldShowsZero)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    // At opening, the page was cleared once already.
    EXPECT_EQ(text(w, "EditFieldSoundCV", 9), QStringLiteral("0"));
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    w->ShowPage(9);
    auto *volume = w->ctl<QSlider>(QStringLiteral("SliderSoundCV"), 0);
    ASSERT_TRUE(volume);
    type(w, "EditFieldSoundCV", 0, QStringLiteral("40"));
    type(w, "EditFieldSoundCV", 9, QStringLiteral("53"));
    auto *amount = w->ctl<QComboBox>(QStringLiteral("PopupMenuSoundCVMultiAnzahl"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->currentIndex(), 5);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    EXPECT_EQ(text(w, "EditFieldSoundCV", 9), QStringLiteral("0"));
    EXPECT_EQ(amount->currentIndex(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->ctl<QAbstractButton>(QStringLiteral("CheckBoxSoundCVMultiBahnhof"), i)->isChecked()) << i;
    for (int k : {0, 8, 10, 14})
        EXPECT_EQ(text(w, "EditFieldSoundCV", k), QString()) << k;
    // The sliders keep their positions.
    EXPECT_EQ(volume->value(), 40);
}

} // namespace
