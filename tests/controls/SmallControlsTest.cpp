/*
 * Drives small controls directly, without the windows that normally hold them, and reads back
 * their public state. The CV buttons are bound and unbound, the scroll bar gets hand-made wheel
 * events, and the SUSI list has its values set, typed, cleared and read out as hex. The tests of
 * the full list share the layout that fill() gives: 40 rows counted from 0, with the name in
 * column 0 and the value in column 1.
 */
#include "app/App.h"
#include "controls/SUSIListBox.h"
#include "controls/SmallControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

TEST(CVButtons, BindingSetsTheHelpTagAndEnabledState)
{
    CVReadPushButton read;
    CVWritePushButton write;
    EXPECT_EQ(read.Rangfolge, 0);
    EXPECT_EQ(write.Rangfolge, 1);
    // Never bound: CV 0, not -1.
    EXPECT_EQ(read.CVnr, 0);
    EXPECT_EQ(read.CVByteCount, 0);

    // The last index in the tag is index + count - 1, so index 3 with count 4 reads "3 - 6".
    // Counts 0 and 1 show a single index, and negative numbers are shown as they are.
    const struct { qint64 cv, index, count; const char *tag; } cases[] = {
        {12, 3, 1, "CV 12, Idx 3"}, {12, 3, 4, "CV 12, Idx 3 - 6"}, {12, 3, 0, "CV 12, Idx 3"},
        {5, 0, 2, "CV 5, Idx 0 - 1"}, {-3, -1, 1, "CV -3, Idx -1"},
    };
    for (const auto &c : cases) {
        read.SetToM4CV(c.cv, c.index, c.count, true);
        EXPECT_EQ(read.toolTip(), QString::fromLatin1(c.tag));
        EXPECT_EQ(read.CVnr, c.cv);
        EXPECT_EQ(read.CVStartIndex, c.index);
        EXPECT_EQ(read.CVByteCount, c.count);
        EXPECT_TRUE(read.isEnabled());
    }
    // Disabling ignores the numbers passed in: CVnr becomes -1, not 7, which also differs from the
    // 0 of a button that was never bound.
    read.SetToM4CV(7, 8, 9, false);
    EXPECT_EQ(read.CVnr, -1);
    EXPECT_EQ(read.CVStartIndex, 0);
    EXPECT_EQ(read.CVByteCount, 0);
    EXPECT_TRUE(read.toolTip().isEmpty());
    EXPECT_FALSE(read.isEnabled());

    BevelButtonExt function;
    EXPECT_EQ(function.MemoryRouteCall, -1);
    EXPECT_EQ(function.Dauer, -1);
    EXPECT_EQ(function.FuncIconID, -1);
}

TEST(ScrollBarExtVertically, TheWheelMovesTheValueAndStopsThere)
{
    ScrollBarExtVertically bar;
    bar.setRange(0, 20);
    bar.setValue(10);
    // Positive means up, which lowers the value by one per pixel: from 10, -3 gives 13. Results
    // past the range stop at its ends, so 13 with -30 gives 20 and 20 with 50 gives 0.
    const auto wheel = [&bar](int pixelsUp) {
        QWheelEvent event(QPointF(2, 2), QPointF(2, 2), QPoint(0, pixelsUp), QPoint(0, pixelsUp * 8),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(wheel(-3));
    EXPECT_EQ(bar.value(), 13);
    wheel(-30);
    EXPECT_EQ(bar.value(), 20);
    wheel(-3);
    EXPECT_EQ(bar.value(), 20);
    wheel(50);
    EXPECT_EQ(bar.value(), 0);
}

namespace {

// A SUSI list as the mfx window places it: 40 rows "CV #900" .. "CV #939".
void fill(SUSIListBox &list)
{
    for (int r = 0; r < 40; ++r) {
        list.AddingRow(QStringLiteral("CV #%1").arg(900 + r));
        list.SetSUSICVValue(r, 0);
    }
}

} // namespace

TEST(SUSIListBox, ValuesAreClearedSetAndHandedOverAsHex)
{
    App::resetForTests();
    SUSIListBox list;
    fill(list);
    list.show();
    EXPECT_EQ(list.Model()->EffectiveCellType(1, 1), ListCellType::Normal);
    EXPECT_EQ(list.Model()->EffectiveCellType(2, 1), ListCellType::Editable);
    EXPECT_EQ(list.Model()->EffectiveCellType(2, 0), ListCellType::Normal);

    // Rows 40 and -1 lie just outside the 40 rows; the hex string below shows that neither call
    // reaches a writable row.
    list.SetSUSICVValue(40, 12);
    list.SetSUSICVValue(-1, 12);
    list.SetSUSICVValue(0, 12);
    list.SetSUSICVValue(1, 99);
    list.SetSUSICVValue(2, 17);
    list.SetSUSICVValue(39, 255);
    EXPECT_EQ(list.Cell(0, 1), "12");
    // Rows 0 and 1 are not part of the string, so the 99 in row 1 does not appear. Rows 2 to 39
    // give two digits each: 17 is 11, 36 zero rows make 72 digits, and 255 is FF.
    EXPECT_EQ(list.GetWritableSUSICVValueHexed(), "11" + QString(72, u'0') + "FF");

    list.SetMultipleSelection(true);
    list.SetSelected(3, true);
    list.SetSelected(5, true);
    list.SetSUSICVValue(3, 1);
    list.SetSUSICVValue(4, 1);
    list.SetSUSICVValue(5, 1);
    // With false only the selected rows 3 and 5 lose their value, and their names stay; with true
    // the unselected row 0 is emptied too.
    list.ClearSUSICVvalues(false);
    EXPECT_EQ(list.Cell(3, 1), "");
    EXPECT_EQ(list.Cell(4, 1), "1");
    EXPECT_EQ(list.Cell(5, 1), "");
    EXPECT_EQ(list.Cell(3, 0), "CV #903");
    list.ClearSUSICVvalues(true);
    EXPECT_EQ(list.Cell(0, 1), "");

    SUSIListBox small;
    small.AddingRow(QStringLiteral("a"));
    small.AddingRow(QStringLiteral("b"));
    EXPECT_EQ(small.GetWritableSUSICVValueHexed(), "");
}

TEST(SUSIListBox, ValuesOutsideAByteAreRefusedAndMarkedNeverWrapped)
{
    App::resetForTests();
    SUSIListBox list;
    fill(list);
    list.show();

    // Typed into the editor: refused and marked at once.
    list.EditCell(6, 1);
    auto *editor = qobject_cast<QLineEdit *>(list.ActiveCellEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("300"));
    list.FinishEditingCellIfNecessary();
    EXPECT_EQ(list.Cell(6, 1), "300");
    EXPECT_TRUE(list.Model()->CellMarked(6, 1));
    // Written: nothing at all rather than 2C.
    EXPECT_EQ(list.GetWritableSUSICVValueHexed(), "");

    for (const char *bad : {"-1", "abc", "", "1.5"}) {
        list.SetCell(6, 1, QString::fromLatin1(bad));
        // SetCell removes the mark left by the step before, and asking for the hex string sets it
        // again, so these checks must stay on either side of that call.
        EXPECT_FALSE(list.Model()->CellMarked(6, 1));
        EXPECT_EQ(list.GetWritableSUSICVValueHexed(), "") << bad;
        EXPECT_TRUE(list.Model()->CellMarked(6, 1)) << bad;
    }

    list.EditCell(6, 1);
    editor = qobject_cast<QLineEdit *>(list.ActiveCellEditor());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("255"));
    list.FinishEditingCellIfNecessary();
    EXPECT_FALSE(list.Model()->CellMarked(6, 1));
    // Row 6 is the fifth writable row, so its digits start at (6 - 2) * 2 = 8.
    EXPECT_EQ(list.GetWritableSUSICVValueHexed().mid(8, 2), "FF");
    EXPECT_EQ(list.GetWritableSUSICVValueHexed().size(), 76);
}
