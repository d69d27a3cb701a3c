// The speed table without widgets: the seven templates, matching a table against them, and the
// writes of a selection with its refusals.
#include "mfx/MfxSpeedTable.h"

#include <gtest/gtest.h>

namespace {

QStringList table(const QString &joined)
{
    return joined.split(u',');
}

TEST(MfxSpeedTable, TemplatesRiseFrom1To255)
{
    for (int n = 0; n < mfxspeed::kTemplates; ++n) {
        const QStringList v = table(mfxspeed::gmGetSpeedTableTemplate(n));
        ASSERT_EQ(v.size(), 28) << n;
        EXPECT_EQ(v.first(), QStringLiteral("1")) << n;
        EXPECT_EQ(v.last(), QStringLiteral("255")) << n;
        for (int k = 1; k < 28; ++k)
            EXPECT_LE(v.at(k - 1).toInt(), v.at(k).toInt()) << n << " " << k;
    }
    EXPECT_EQ(mfxspeed::gmGetSpeedTableTemplate(3).left(18), QStringLiteral("1,35,54,69,81,93,1"));
    EXPECT_EQ(mfxspeed::gmGetSpeedTableTemplate(-1), QString());
    EXPECT_EQ(mfxspeed::gmGetSpeedTableTemplate(7), QString());
}

TEST(MfxSpeedTable, MatchingComparesTexts)
{
    for (int n = 0; n < mfxspeed::kTemplates; ++n)
        EXPECT_EQ(mfxspeed::MatchingTemplate(table(mfxspeed::gmGetSpeedTableTemplate(n))), n);
    QStringList v = table(mfxspeed::gmGetSpeedTableTemplate(0));
    v[1] = QStringLiteral("09");            // 9 written with a leading zero
    EXPECT_EQ(mfxspeed::MatchingTemplate(v), -1);
    v[1] = QStringLiteral("9");
    v[27] = QString();                       // the last row takes part
    EXPECT_EQ(mfxspeed::MatchingTemplate(v), -1);
    EXPECT_EQ(mfxspeed::MatchingTemplate(QStringList(28, QString())), -1);
}

TEST(MfxSpeedTable, SelectedRowsAndTheirRefusals)
{
    QStringList v = table(mfxspeed::gmGetSpeedTableTemplate(1));
    QList<mfxspeed::StepWrite> writes;
    QString error;
    // Rows 0, 5 and 27: only row 5, to index 7.
    ASSERT_TRUE(mfxspeed::SelectedWrites(v, {27, 5, 0}, 0, &writes, &error));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].row, 5);
    EXPECT_EQ(writes[0].index, 7);
    EXPECT_EQ(writes[0].value, 14);
    ASSERT_TRUE(mfxspeed::SelectedWrites(v, {26, 1}, 0, &writes, &error));
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].index, 3);
    EXPECT_EQ(writes[1].index, 28);
    EXPECT_EQ(writes[1].value, 233);

    const struct { QList<int> rows; qint64 language; const char *error; } refused[] = {
        {{}, 0, "No line(s) selected."},
        {{27}, 0, "Speed step 1 and 28 cannot be changed."},
        {{0, 27}, 2, "Fahrstufe 1 und 28 sind nicht aenderbar."},
        {{0}, 1, "Etape 1 et 28 de vitesse ne peut pas etre changee."},
    };
    for (const auto &c : refused) {
        EXPECT_FALSE(mfxspeed::SelectedWrites(v, c.rows, c.language, &writes, &error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_TRUE(writes.isEmpty());
    }
    // A bad value in any selected row refuses the whole write: text, or a number above a byte.
    for (const char *bad : {"300", "256", "255.5x", "abc", "-x", "12,9", "1e2", "12.9.1", ".", "&H10"}) {
        v[4] = QString::fromLatin1(bad);
        EXPECT_FALSE(mfxspeed::SelectedWrites(v, {3, 4}, 0, &writes, &error)) << bad;
        EXPECT_EQ(error, QStringLiteral("Error: speed step 5: enter a whole number from 0 to 255")) << bad;
        EXPECT_TRUE(writes.isEmpty()) << bad;
    }
}

TEST(MfxSpeedTable, EmptyStepsArePassedOver)
{
    // Steps 4 and 10 hold values, the others were never read.
    QStringList v(28, QString());
    v[0] = QStringLiteral("1");
    v[27] = QStringLiteral("255");
    v[3] = QStringLiteral("40");
    v[9] = QStringLiteral("0");
    v[12] = QStringLiteral("  ");
    v[15] = QStringLiteral("-3");   // a negative step is passed over like an empty one
    QList<int> all;
    for (int r = 0; r < 28; ++r)
        all << r;
    QList<mfxspeed::StepWrite> writes;
    QString error = QStringLiteral("untouched");
    ASSERT_TRUE(mfxspeed::SelectedWrites(v, all, 0, &writes, &error));
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].row, 3);
    EXPECT_EQ(writes[0].index, 5);
    EXPECT_EQ(writes[0].value, 40);
    EXPECT_EQ(writes[1].row, 9);
    EXPECT_EQ(writes[1].index, 11);
    EXPECT_EQ(writes[1].value, 0);
    EXPECT_EQ(error, QStringLiteral("untouched"));

    // Only empty steps selected (with or without a fixed one): no write and no message.
    for (const QList<int> &rows : {QList<int>{4}, QList<int>{4, 12}, QList<int>{0, 5}, QList<int>{15}}) {
        EXPECT_TRUE(mfxspeed::SelectedWrites(v, rows, 0, &writes, &error)) << rows.size();
        EXPECT_TRUE(writes.isEmpty()) << rows.size();
        EXPECT_EQ(error, QStringLiteral("untouched"));
    }
    // An empty step beside a bad one still refuses the whole write.
    v[5] = QStringLiteral("abc");
    EXPECT_FALSE(mfxspeed::SelectedWrites(v, all, 0, &writes, &error));
    EXPECT_EQ(error, QStringLiteral("Error: speed step 6: enter a whole number from 0 to 255"));
    EXPECT_TRUE(writes.isEmpty());
}

// A step's number is cut toward zero: a fraction writes its whole part, and what is then below
// 0 is passed over.
TEST(MfxSpeedTable, FractionsAreCutTowardZero)
{
    const struct { const char *text; qint64 written; } cases[] = {
        {"12.9", 12}, {"-0.5", 0}, {"0.99", 0}, {"255.9", 255}, {" 7 ", 7}, {"+8", 8},
        {"40.", 40}, {".5", 0}, {"-0", 0}, {"-3", -1}, {"-3.7", -1}, {"-99999999999999999999", -1},
    };
    for (const auto &c : cases) {
        QStringList v = table(mfxspeed::gmGetSpeedTableTemplate(0));
        v[4] = QString::fromLatin1(c.text);
        QList<mfxspeed::StepWrite> writes;
        QString error = QStringLiteral("untouched");
        ASSERT_TRUE(mfxspeed::SelectedWrites(v, {3, 4}, 0, &writes, &error)) << c.text;
        EXPECT_EQ(error, QStringLiteral("untouched")) << c.text;
        ASSERT_EQ(writes.size(), c.written < 0 ? 1 : 2) << c.text;
        EXPECT_EQ(writes[0].row, 3) << c.text;
        EXPECT_EQ(writes[0].value, 28) << c.text;
        if (c.written >= 0) {
            EXPECT_EQ(writes[1].index, 6) << c.text;
            EXPECT_EQ(writes[1].value, c.written) << c.text;
        }
    }
}

} // namespace
