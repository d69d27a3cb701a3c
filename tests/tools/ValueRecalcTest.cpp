// The address shift of track-diagram pages: reading the dialog's numbers, the address cells and
// which rows take part; and the dialog's texts per language.
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "platform/Sonderzeichen.h"
#include "tools/ValueRecalc.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ValueRecalcLogic : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override { App::resetForTests(); }
};

} // namespace

TEST_F(ValueRecalcLogic, TheFieldsGiveTheOffsetAndTheRange)
{
    struct Case
    {
        ValueRecalc::Request request;
        qint64 offset, start, end;
        bool readable;
        QString offsetText, startText, endText;
    };
    const auto req = [](QString offset, bool math, bool minus, QString start, bool endOn, QString end) {
        return ValueRecalc::Request{offset, math, minus, start, endOn, end};
    };
    const Case cases[] = {
        {req(u"10"_s, true, false, u""_s, false, u""_s), 10, -1, -1, true, u"10"_s, u""_s, u""_s},
        {req(u"10"_s, true, true, u"100"_s, true, u"200"_s), -10, 100, 200, true, u"-10"_s, u"100"_s, u"200"_s},
        {req(u"0x0A"_s, true, false, u""_s, false, u""_s), 10, -1, -1, true, u"10"_s, u""_s, u""_s},
        {req(u"-5"_s, true, false, u""_s, false, u""_s), 5, -1, -1, true, u"5"_s, u""_s, u""_s},
        // A negated offset echoed by a stopped run reads back as the same amount.
        {req(u"-10"_s, true, true, u""_s, false, u""_s), -10, -1, -1, true, u"-10"_s, u""_s, u""_s},
        {req(u"25"_s, false, false, u""_s, false, u""_s), 0, -1, -1, true, u"0"_s, u""_s, u""_s},
        {req(u""_s, true, false, u"abc"_s, true, u"0"_s), 0, -1, -1, true, u"0"_s, u""_s, u""_s},
        {req(u""_s, true, false, u"5"_s, true, u""_s), 0, 5, -1, true, u"0"_s, u"5"_s, u""_s},
        // The end counts only while switched on.
        {req(u"1"_s, true, false, u""_s, false, u"200"_s), 1, -1, -1, true, u"1"_s, u""_s, u""_s},
        // An offset without a number is refused rather than read as -1.
        {req(u"abc"_s, true, false, u""_s, false, u""_s), 0, -1, -1, false, u"abc"_s, u""_s, u""_s},
        {req(u"   "_s, true, false, u""_s, false, u""_s), 0, -1, -1, false, u"   "_s, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request.offsetText.toStdString() + " / " + c.request.startText.toStdString());
        const ValueRecalc::Bounds b = ValueRecalc::Normalise(c.request);
        EXPECT_EQ(b.offset, c.offset);
        EXPECT_EQ(b.start, c.start);
        EXPECT_EQ(b.end, c.end);
        EXPECT_EQ(b.offsetReadable, c.readable);
        EXPECT_EQ(b.offsetText, c.offsetText);
        EXPECT_EQ(b.startText, c.startText);
        EXPECT_EQ(b.endText, c.endText);
    }
}

TEST_F(ValueRecalcLogic, AddressCellsAndRowsThatTakePart)
{
    struct Cell
    {
        QString text;
        bool number;
        qint64 value;
    };
    const Cell cells[] = {
        {u"12"_s, true, 12},  {u"12.7"_s, true, 12}, {u"&H10"_s, true, 16}, {u" 7x"_s, true, 7},
        {u"-3"_s, true, -3},  {u""_s, false, 0},     {u"abc"_s, false, 0},  {u"99999999999999999999"_s, false, 0},
    };
    for (const Cell &c : cells) {
        qint64 v = -99;
        EXPECT_EQ(ValueRecalc::ReadAddressCell(c.text, &v), c.number) << c.text.toStdString();
        if (c.number) {
            EXPECT_EQ(v, c.value) << c.text.toStdString();
        }
    }

    ListBoxModel list(2);
    for (const QString &kind : {u"s88kontakt"_s, u"S88Kontakt"_s, u"signal"_s, u""_s}) {
        list.AddRow(kind);
        list.SetCell(list.RowCount() - 1, 1, u"5"_s);
    }
    using K = ValueRecalc::AddressKind;
    const bool sensors[] = {true, true, false, false};
    const bool accessories[] = {false, false, true, false};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(ValueRecalc::RowOfKind(list, row, 0, K::Sensors, false), sensors[row]) << row;
        EXPECT_EQ(ValueRecalc::RowOfKind(list, row, 0, K::Accessories, false), accessories[row]) << row;
        EXPECT_FALSE(ValueRecalc::RowOfKind(list, row, 0, K::None, false)) << row;
        EXPECT_FALSE(ValueRecalc::RowOfKind(list, row, 0, K::Sensors, true)) << row;
    }
    list.SetSelected(1, true);
    EXPECT_TRUE(ValueRecalc::RowOfKind(list, 1, 0, K::Sensors, true));

    ValueRecalc::Bounds b;
    b.start = 100;
    b.end = 200;
    for (const auto &[address, in] : {std::pair{qint64(99), false}, {100, true}, {200, true}, {201, false}})
        EXPECT_EQ(ValueRecalc::InRange(address, b), in) << address;
    b.start = -1;
    b.end = -1;
    EXPECT_TRUE(ValueRecalc::InRange(0, b));
    EXPECT_TRUE(ValueRecalc::InRange(1 << 30, b));
    // -1 marks an element without an address.
    EXPECT_FALSE(ValueRecalc::InRange(-1, b));
    EXPECT_FALSE(ValueRecalc::InRange(-3, b));
}

TEST_F(ValueRecalcLogic, TextsPerLanguage)
{
    const ValueRecalc::Texts german = ValueRecalc::Texts::For(2);
    EXPECT_EQ(german.rowSensors, u"R"_s + Sonderzeichen::ckue + u"ckmeldeadressen"_s);
    EXPECT_EQ(german.rowAccessories, u"Magnetartikeladressen"_s);
    EXPECT_EQ(german.recalc, u"Adressen aendern"_s);
    for (const qint64 code : {0, 10, 12, 25, -1}) {
        const ValueRecalc::Texts t = ValueRecalc::Texts::For(code);
        EXPECT_EQ(t.titleSensors, u"Recalculating the sensor addresses for all elements of the switchboard"_s) << code;
        EXPECT_EQ(t.rowAccessories, u"Accessory addresses"_s) << code;
    }
    // French and German have a help tag of their own for the selected-lines box; the others
    // repeat its caption.
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        const ValueRecalc::Texts t = ValueRecalc::Texts::For(code);
        EXPECT_EQ(t.tagOnlySelected == t.onlySelected, code != 1 && code != 2) << code;
        for (const QString *s : {&t.titleSensors, &t.titleAccessories, &t.recalc, &t.rowSensors, &t.rowAccessories,
                                 &t.tagAddressType, &t.tagStart, &t.tagEnd, &t.tagOffset, &t.onlySelected,
                                 &t.tagLogical, &t.tagTakeOver, &t.tagMath})
            EXPECT_FALSE(s->isEmpty()) << code;
    }
    EXPECT_TRUE(ValueRecalc::Texts::For(7).tagLogical.contains(u"af \u200B\u200Ben adresse"_s));
    EXPECT_TRUE(ValueRecalc::Texts::For(11).tagEnd.contains(u"再計算 が"_s));
}
