// The rows of the mfx outputs list without widgets: names, kinds and sizes of the rows the walk
// adds, where read bytes go, how an edited value is checked, and what a write sends.
#include "mfx/MfxOutputs.h"

#include "app/App.h"
#include "app/ListBoxModel.h"
#include "mfx/MfxTestSupport.h"

#include <gtest/gtest.h>

using namespace mfxoutputs;

namespace {

class MfxOutputsRows : public ::testing::Test
{
protected:
    void SetUp() override { rows.InitListboxOutputs(); }
    void add(qint64 cv, qint64 number, qint64 type, qint64 size)
    {
        rows.EnableOutputs(cv, number, type, size, QStringLiteral("Light"), QStringLiteral("front"),
                           QStringLiteral("back"));
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < kColumns; ++c)
            cells << model.Cell(r, c);
        return cells;
    }
    QStringList steps(const QList<int> &which) const
    {
        QStringList list;
        for (const MfxStep &s : rows.PlanWrite(which).steps)
            list << mfxtest::text(s);
        return list;
    }

    ListBoxModel model{kColumns};
    OutputsList rows{model};
};

TEST(MfxOutputsValues, EditedValuesAreCheckedNeverWrapped)
{
    // The refusals are worded in the user's language: English here.
    App::resetForTests().gLanguage = 0;
    const struct { const char *typed; bool ok; const char *shown; } cases[] = {
        {"7", true, "7"},     {" 42 ", true, "42"},   {"255", true, "255"}, {"0", true, "0"},
        {"12.9", true, "12"}, {"12abc", true, "12"}, {"", true, ""},
        {"256", false, "256"}, {"300", false, "300"}, {"-1", false, "-1"}, {"-300", false, "-300"},
        {"abc", false, "abc"}, {"99999999999", false, "99999999999"},
    };
    for (const auto &c : cases) {
        const EditResult r = CleanEditedValue(QString::fromLatin1(c.typed));
        EXPECT_EQ(r.ok, c.ok) << c.typed;
        EXPECT_EQ(r.text, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(r.error.isEmpty(), c.ok) << c.typed;
    }
    EXPECT_EQ(CleanEditedValue(QStringLiteral("300")).error, QStringLiteral("Error: '300' is no value from 0 to 255"));
}

TEST(MfxOutputsValues, FunctionNamesOfLogicalOutputs)
{
    EXPECT_EQ(LogicalFunctionName(1), QStringLiteral("ABV"));
    EXPECT_EQ(LogicalFunctionName(7), QStringLiteral("Bremsdynamik Zuzizuviru"));
    EXPECT_EQ(LogicalFunctionName(12), QStringLiteral("Alt. Motorsound"));
    for (qint64 v : {0, 13, 255})
        EXPECT_EQ(LogicalFunctionName(v), QStringLiteral("undefined in v3")) << v;
}

TEST_F(MfxOutputsRows, RowsAreNamedByKindAndOrdinal)
{
    add(105, 1, 16, 6);
    add(106, 2, 16, 6);
    add(107, 3, 16, 6);
    add(108, 4, 18, 3);
    add(109, 5, 18, 3);
    add(110, 7, 16, 6);
    add(111, 9, 19, 2);
    add(112, 10, 25, 4);
    add(113, 11, 21, 1);
    add(114, 12, 17, 3);
    add(227, 123, 26, 2);
    ASSERT_EQ(model.RowCount(), 11);
    EXPECT_EQ(row(0), QStringList({"#01", "Light front", "Physical", "6", "", "", "", "", "", "", ""}));
    EXPECT_EQ(row(1).mid(0, 2), QStringList({"#02", "Light back"}));
    EXPECT_EQ(row(2).mid(0, 2), QStringList({"#03", "AUX1"}));
    EXPECT_EQ(row(3).mid(0, 4), QStringList({"#04", "Sound-Slot 1", "Sound", "3"}));
    EXPECT_EQ(row(4).mid(0, 2), QStringList({"#05", "Sound-Slot 2"}));
    EXPECT_EQ(row(5).mid(0, 2), QStringList({"#07", "AUX5"}));
    EXPECT_EQ(row(6).mid(0, 3), QStringList({"#09", "Servo  #1", "Servo"}));
    EXPECT_EQ(row(7).mid(0, 3), QStringList({"#10", "'Flip-Flop' #1", "FlipFlop"}));
    EXPECT_EQ(row(8).mid(0, 3), QStringList({"#11", "", "Hobby Light"}));
    EXPECT_EQ(row(9).mid(0, 3), QStringList({"#12", "", "Logical"}));
    EXPECT_EQ(row(10).mid(0, 3), QStringList({"#123", "'Bus-Function' #1", "Bus-Func"}));
    EXPECT_EQ(model.CellTag(3, kIndexColumn).toLongLong(), 108);
    EXPECT_EQ(model.CellTag(3, kKindColumn).toLongLong(), 18);
    EXPECT_EQ(model.CellTag(7, kSizeColumn).toLongLong(), 4);

    // Which value cells can be edited in place, per kind.
    const auto editable = [&](int r) {
        QList<int> columns;
        for (int c = kFirstValueColumn; c <= kLastValueColumn; ++c)
            if (model.EffectiveCellType(r, c) == ListCellType::Editable)
                columns << c;
        return columns;
    };
    EXPECT_EQ(editable(0), QList<int>({4, 5, 6}));
    EXPECT_EQ(editable(3), QList<int>({8, 9}));
    EXPECT_EQ(editable(6), QList<int>());
    EXPECT_EQ(editable(7), QList<int>());
    EXPECT_EQ(editable(8), QList<int>({5}));
    EXPECT_EQ(editable(9), QList<int>({4, 7}));

    // The same element again updates its row in place.
    add(109, 5, 18, 3);
    EXPECT_EQ(model.RowCount(), 11);
    EXPECT_EQ(row(4).mid(0, 2), QStringList({"#05", "Sound-Slot 2"}));
    // A type the list does not know keeps only its index cell and key.
    add(300, 200, 40, 1);
    EXPECT_EQ(row(11), QStringList({"#200", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(MfxOutputsRows, ReadBytesGoToTheCellOfTheirKind)
{
    add(105, 1, 16, 6);
    add(106, 2, 17, 2);
    add(107, 3, 18, 2);
    add(108, 4, 21, 1);
    add(109, 5, 20, 2);
    for (qint64 cv = 105; cv <= 109; ++cv)
        for (qint64 index = 1; index <= 6; ++index)
            rows.SetMFXOutputsValue(cv, index, cv - 100 + index * 10);
    EXPECT_EQ(row(0).mid(4, 6), QStringList({"15", "25", "35", "", "", ""}));
    EXPECT_EQ(row(1).mid(4, 6), QStringList({"16", "", "", "26", "", ""}));
    EXPECT_EQ(row(1).at(1), QStringLiteral("undefined in v3"));
    EXPECT_EQ(row(2).mid(4, 6), QStringList({"", "", "", "", "17", "27"}));
    EXPECT_EQ(row(3).mid(4, 6), QStringList({"", "18", "", "", "", ""}));
    EXPECT_EQ(row(4).mid(4, 6), QStringList({"", "", "", "", "", ""}));
    rows.SetMFXOutputsValue(106, 1, 12);
    EXPECT_EQ(row(1).at(1), QStringLiteral("Alt. Motorsound"));
    EXPECT_EQ(row(1).at(4), QStringLiteral("12"));
    // Values that arrive are no user changes; clearing keeps the rows and drops the marks.
    EXPECT_FALSE(rows.ListBoxOutputsIsChanged(0));
    rows.ListboxOutputsMarkAsChanged(0, true);
    EXPECT_TRUE(rows.ListBoxOutputsIsChanged(0));
    rows.ClearAllOutputsCVs();
    EXPECT_FALSE(rows.ListBoxOutputsIsChanged(0));
    EXPECT_EQ(model.RowCount(), 5);
    EXPECT_EQ(row(1).mid(0, 6), QStringList({"#02", "Alt. Motorsound", "Logical", "2", "", ""}));
}

TEST_F(MfxOutputsRows, WritePlanSendsOnlyShownFilledCells)
{
    add(105, 1, 16, 6);
    add(106, 2, 17, 3);
    add(107, 3, 18, 3);
    add(108, 4, 21, 1);
    add(109, 5, 19, 2);
    const auto set = [&](int r, int c, const char *text) { model.SetCell(r, c, QString::fromLatin1(text)); };
    set(0, 4, "5");
    set(0, 6, "200");            // column 5 never read: not written
    set(1, 4, "9");
    set(1, 7, "3");
    set(2, 8, "1");
    set(2, 9, "255");
    set(3, 5, "0");
    EXPECT_EQ(steps({0}), QStringList({"write 105/1=5", "write 105/3=200"}));
    EXPECT_EQ(steps({1, 2, 3, 4}), QStringList({"write 106/1=9", "write 106/2=3", "write 107/1=1",
                                                "write 107/2=255", "write 108/1=0"}));
    const WritePlan plan = rows.PlanWrite({0, 4});
    EXPECT_EQ(plan.rowCVs, QList<qint64>({105, 109}));
    EXPECT_EQ(plan.bytesPerRow, QList<int>({2, 0}));
    // A cell that holds no byte value stops the whole write.
    set(2, 9, "256");
    const WritePlan refused = rows.PlanWrite({0, 2});
    EXPECT_TRUE(refused.steps.isEmpty());
    EXPECT_EQ(refused.errorRow, 2);
    EXPECT_EQ(refused.errorColumn, 9);
    EXPECT_FALSE(refused.error.isEmpty());
}

TEST_F(MfxOutputsRows, AValueCellTheUserEmptiedIsWrittenAsZero)
{
    add(105, 1, 16, 6);
    add(106, 2, 17, 3);
    model.SetCell(0, 4, QStringLiteral("5"));
    // The dimmer (index 2) emptied by the user, the blinking style (index 3) never read.
    rows.MarkValueEdited(0, 5);
    // Index 2 of a logical row lies in column 7; column 5 has no byte there.
    rows.MarkValueEdited(1, 7);
    rows.MarkValueEdited(1, 5);
    // Columns outside the values take no mark.
    rows.MarkValueEdited(1, kChangedColumn);
    rows.MarkValueEdited(1, kNameColumn);
    EXPECT_EQ(steps({0, 1}), QStringList({"write 105/1=5", "write 105/2=0", "write 106/2=0"}));
    EXPECT_EQ(rows.PlanWrite({0, 1}).bytesPerRow, QList<int>({2, 1}));
    EXPECT_FALSE(rows.ListBoxOutputsIsChanged(1));
    // A new read empties the record with the values: nothing is written until read or edited.
    rows.ClearAllOutputsCVs();
    EXPECT_EQ(steps({0, 1}), QStringList());
}

} // namespace
