// The CV-list and value-sequence texts, byte for byte, on the lists they are used on.
#include "app/ListBoxModel.h"
#include "mfx/form/MfxExports.h"

#include <gtest/gtest.h>

// Checks the two texts made from a ListBoxModel: one line per selected row, and one bracketed
// sequence of a whole column. fillSpeedTable supplies the 28-row list that two of the tests share;
// they select rows or blank a cell and compare the output. Both functions return whether they
// wrote a text, and a string preset to "unchanged" shows that a refusal leaves it alone. PrintTo
// stands in the global namespace beside QString, where gtest finds it by argument lookup and
// prints readable text on a failure.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The speed table: steps "1" to "28" with the values 1, 8, 16 ... 216, 255.
void fillSpeedTable(ListBoxModel &list)
{
    for (int step = 1; step <= 28; ++step) {
        list.AddRow(QString::number(step));
        // Rows count from 0 and steps from 1, hence step - 1. Step 5 gives 4 * 8 = 32; the first
        // and last steps leave the multiples of 8.
        list.SetCell(step - 1, 1, step == 1 ? QStringLiteral("1") : step == 28 ? QStringLiteral("255")
                                                                              : QString::number((step - 1) * 8));
    }
}

TEST(MfxExports, CVListOfTheSelectedRows)
{
    struct Case
    {
        QList<int> selectedSteps;   // in the order they are selected
        const char *text;           // nullptr: nothing exported
    };
    // Idx is the number in the first cell plus 1, so step 5 gives Idx 6. A single line has no line
    // end, while several each end in \r\n. Lines follow the row order: 28, 1, 3 come out as 1, 3,
    // 28.
    const Case cases[] = {
        {{5}, "CV 79, Idx 6 =\t32"},
        {{5, 6}, "CV 79, Idx 6 =\t32\r\nCV 79, Idx 7 =\t40\r\n"},
        {{28, 1, 3}, "CV 79, Idx 2 =\t1\r\nCV 79, Idx 4 =\t16\r\nCV 79, Idx 29 =\t255\r\n"},
        {{}, nullptr},
    };
    for (const Case &c : cases) {
        ListBoxModel list(2);
        fillSpeedTable(list);
        for (int step : c.selectedSteps)
            list.SetSelected(step - 1, true);
        QString text = QStringLiteral("unchanged");
        const bool exported = mfxexport::CVListText(&list, 79, 1, &text);
        EXPECT_EQ(exported, c.text != nullptr);
        EXPECT_EQ(text, c.text ? QString::fromUtf8(c.text) : QStringLiteral("unchanged"));
    }
}

TEST(MfxExports, CVListOfRowsWhoseFirstCellIsNoNumber)
{
    ListBoxModel sidings(4);
    for (int i = 1; i <= 30; ++i)
        sidings.AddRowCells({QStringLiteral("#%1").arg(i), QString(), QString(), QString::number(i * 3)});
    sidings.SetSelected(0, true);
    sidings.SetSelected(1, true);
    QString text;
    ASSERT_TRUE(mfxexport::CVListText(&sidings, 79, 1, &text));
    // "#1" and "#2" both read as 0, so both lines say Idx 1. Empty cells keep their tab, which
    // puts three tabs before the 3.
    EXPECT_EQ(text, QStringLiteral("CV 79, Idx 1 =\t\t\t3\r\nCV 79, Idx 1 =\t\t\t6\r\n"));
    EXPECT_FALSE(mfxexport::CVListText(nullptr, 79, 1, &text));
    ListBoxModel empty(2);
    EXPECT_FALSE(mfxexport::CVListText(&empty, 79, 1, &text));
}

TEST(MfxExports, ValueSequence)
{
    ListBoxModel speed(2);
    fillSpeedTable(speed);
    speed.SetSelected(3, true);
    QString text;
    ASSERT_TRUE(mfxexport::ValueSequenceText(&speed, 1, &text));
    // Selecting row 3 makes no difference: the sequence takes all rows.
    EXPECT_EQ(text, QStringLiteral("(1,8,16,24,32,40,48,56,64,72,80,88,96,104,112,120,128,136,144,152,160,168,176,"
                                   "184,192,200,208,255)"));
    speed.SetCell(2, 1, QString());
    ASSERT_TRUE(mfxexport::ValueSequenceText(&speed, 1, &text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("(1,8,,24,")));

    ListBoxModel one(2);
    one.AddRowCells({QStringLiteral("1"), QStringLiteral("7")});
    ASSERT_TRUE(mfxexport::ValueSequenceText(&one, 1, &text));
    EXPECT_EQ(text, u"(7)");
    text = QStringLiteral("unchanged");
    // Two columns allow only 0 and 1 here; 2 and -1 are refused.
    EXPECT_FALSE(mfxexport::ValueSequenceText(&one, 2, &text));
    EXPECT_FALSE(mfxexport::ValueSequenceText(&one, -1, &text));
    EXPECT_EQ(text, u"unchanged");
}

} // namespace
