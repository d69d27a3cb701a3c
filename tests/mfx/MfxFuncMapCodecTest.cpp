// The byte codecs of the function mapping lists against the layouts as documented: every byte
// value of every byte of every family, the sound-slot text rules, the DCC row layouts, the
// 64-entry code names and condition bits, and the icon bytes.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "mfx/MfxFuncMapCodec.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace funcmap;

namespace {

// The documented layout of one byte: what bit 0..7 stands for, "cN" the check box of column N,
// "sN" sound slot N, "-" nothing (read as 0, written as 0). `empties`: the byte starts the slot
// text anew.
struct DocumentedByte
{
    Family family;
    // Byte numbers start at 1 and run to 5 for MSD and to 4 for the other families.
    int index;
    // Entry 0 is the lowest bit. MSD byte 2 with 0x35 has bits 0, 2, 4 and 5 set, which gives
    // columns 10 and 17 and slots 1 and 2.
    const char *bits[8];
    // True for byte 2 of each family, the first byte that holds slots. The later bytes append to
    // the text, so a row has to be filled with byte 2 before bytes 3 and up.
    bool empties;
};

// Written from the byte layout tables (mSD, LS3, LS4, Insolvenz, SpWv2). The upper bits of byte
// 4 of LS4, Insolvenz and SpWv2 are the slots their readers show (one range both ways); LS3
// keeps slots 15 and 16 only.
const DocumentedByte kLayouts[] = {
    {Family::MSD, 1, {"c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"}, false},
    {Family::MSD, 2, {"c10", "c11", "c17", "c12", "s1", "s2", "s3", "s4"}, true},
    {Family::MSD, 3, {"s5", "s6", "s7", "s8", "s9", "s10", "s11", "s12"}, false},
    {Family::MSD, 4, {"s13", "s14", "s15", "s16", "s17", "s18", "s19", "s20"}, false},
    {Family::MSD, 5, {"s21", "s22", "s23", "s24", "s25", "s26", "s27", "s28"}, false},
    {Family::LS3, 1, {"c2", "c3", "c4", "c5", "c6", "c7", "c10", "c11"}, false},
    {Family::LS3, 2, {"c17", "c13", "c12", "s2", "s3", "s4", "s5", "s6"}, true},
    {Family::LS3, 3, {"s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14"}, false},
    {Family::LS3, 4, {"s15", "s16", "-", "-", "-", "-", "-", "-"}, false},
    {Family::LS4, 1, {"c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"}, false},
    {Family::LS4, 2, {"c10", "c11", "c17", "c12", "s3", "s4", "s5", "s6"}, true},
    {Family::LS4, 3, {"s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14"}, false},
    {Family::LS4, 4, {"s15", "s16", "s17", "s18", "s19", "s20", "s21", "s22"}, false},
    {Family::Insolvenz, 1, {"c2", "c3", "c4", "c5", "c6", "c7", "c10", "c11"}, false},
    {Family::Insolvenz, 2, {"c17", "c12", "s1", "s2", "s3", "s4", "s5", "s6"}, true},
    {Family::Insolvenz, 3, {"s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14"}, false},
    {Family::Insolvenz, 4, {"s15", "s16", "s17", "s18", "s19", "s20", "s21", "s22"}, false},
    {Family::SpWv2, 1, {"c2", "c3", "c4", "c5", "c6", "c7", "c10", "c11"}, false},
    {Family::SpWv2, 2, {"c17", "c13", "c12", "s1", "s2", "s3", "s4", "s5"}, true},
    {Family::SpWv2, 3, {"s6", "s7", "s8", "s9", "s10", "s11", "s12", "s13"}, false},
    {Family::SpWv2, 4, {"s14", "s15", "s16", "s17", "s18", "s19", "s20", "s21"}, false},
};

const char *familyName(Family f)
{
    switch (f) {
    case Family::LS3: return "LS3";
    case Family::LS4: return "LS4";
    case Family::Insolvenz: return "Insolvenz";
    case Family::SpWv2: return "SpWv2";
    case Family::MSD: return "MSD";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers that warn about unhandled enumerators can point out a new family.
    return "?";
}

TEST(MfxFuncMapCodec, EveryByteValueOfEveryFamilyLandsAsDocumentedAndReadsBack)
{
    for (const DocumentedByte &d : kLayouts) {
        for (int v = 0; v < 256; ++v) {
            // The checks below run 256 times for each layout from the same source lines; the trace
            // tells which family, byte and value failed.
            SCOPED_TRACE(std::string(familyName(d.family)) + " byte " + std::to_string(d.index) + " value "
                         + std::to_string(v));
            // Expected from the table alone.
            MappingRow expected;
            QStringList slotNames;
            int readBack = 0;
            for (int k = 0; k < 8; ++k) {
                const QString what = QString::fromLatin1(d.bits[k]);
                const bool set = (v >> k) & 1;
                // A check box is written for a clear bit too, while a slot is listed only when its
                // bit is set. The digits after the letter are the index as such: "c17" is box[17],
                // with no shift by one.
                if (what.startsWith(u'c'))
                    expected.box[size_t(what.mid(1).toInt())] = set;
                else if (what.startsWith(u's') && set)
                    slotNames << what.mid(1);
                // Bits marked "-" are lost on the way back, so LS3 byte 4 with 0xFF is expected to
                // encode as 0x03.
                if (what != QLatin1String("-") && set)
                    readBack |= 1 << k;
            }
            // Slots come in rising bit order, joined by a comma and a space; with no slot bit set
            // the text is empty.
            expected.slotText = slotNames.join(QStringLiteral(", "));

            MappingRow row;
            ASSERT_TRUE(ApplyByte(d.family, d.index, v, row));
            EXPECT_EQ(row.box, expected.box);
            EXPECT_EQ(row.slotText, expected.slotText);
            EXPECT_EQ(EncodeByte(d.family, d.index, row), readBack);
            // Only bits 0..7 of a larger value count.
            MappingRow high;
            // 0x300 sets bits 8 and 9 only, so the row must equal the one made from v alone.
            ApplyByte(d.family, d.index, v + 0x300, high);
            EXPECT_EQ(high, row);
        }
    }
}

TEST(MfxFuncMapCodec, ABytesSetterTouchesOnlyItsOwnCellsAndSlotBytesAppend)
{
    for (const DocumentedByte &d : kLayouts) {
        SCOPED_TRACE(std::string(familyName(d.family)) + " byte " + std::to_string(d.index));
        MappingRow row;
        // All boxes start ticked and the byte applied is 0, so exactly the boxes this byte owns
        // must end up cleared. A byte that holds only slots, such as MSD byte 3, clears none.
        row.box.fill(true);
        row.slotText = QStringLiteral("99");
        ApplyByte(d.family, d.index, 0, row);
        for (int c = 0; c < kColumns; ++c) {
            bool own = false;
            for (const char *b : d.bits)
                own = own || QString::fromLatin1(b) == QStringLiteral("c") + QString::number(c);
            EXPECT_EQ(row.box[size_t(c)], !own) << "column " << c;
        }
        // 99 is a slot no layout has. It survives the bytes that append and disappears with the
        // byte that starts the text anew.
        EXPECT_EQ(row.slotText, d.empties ? QString() : QStringLiteral("99"));
    }
}

TEST(MfxFuncMapCodec, FamiliesByDecoderKindAndTheirByteCounts)
{
    // Several kinds share a family. MSD is also the answer for -1, so a negative kind still gets a
    // layout.
    const struct { qint64 kind; Family family; } cases[] = {
        {0, Family::LS3}, {1, Family::LS3}, {11, Family::LS3}, {2, Family::LS4}, {12, Family::Insolvenz},
        {24, Family::SpWv2}, {23, Family::MSD}, {5, Family::MSD}, {-1, Family::MSD}, {21, Family::MSD},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FamilyOfKind(c.kind), c.family) << c.kind;
    MappingRow row;
    // LS3 ends at byte 4. A byte number outside the family's range returns false, leaves the row
    // as it was and encodes as 0.
    EXPECT_FALSE(ApplyByte(Family::LS3, 5, 0xFF, row));
    EXPECT_EQ(row, MappingRow());
    EXPECT_EQ(EncodeByte(Family::LS3, 5, row), 0);
    EXPECT_FALSE(ApplyByte(Family::MSD, 0, 0xFF, row));
    EXPECT_FALSE(ApplyByte(Family::MSD, 6, 0xFF, row));
    row.slotText = QStringLiteral("28");
    // Slot 28 is bit 7 of MSD byte 5, the highest slot in any of the layouts.
    EXPECT_EQ(EncodeByte(Family::MSD, 5, row), 0x80);
}

TEST(MfxFuncMapCodec, TheSlotBytesOfOneRowShareOneText)
{
    // mSD: byte 2 = 0x35, byte 3 = 0x81.
    MappingRow msd;
    // 0x35 brings slots 1 and 2, then 0x81 has bits 0 and 7 set and appends 5 and 12. Reading
    // back, each byte picks its own slots out of the shared text and ignores the rest.
    ApplyByte(Family::MSD, 2, 0x35, msd);
    ApplyByte(Family::MSD, 3, 0x81, msd);
    EXPECT_TRUE(msd.box[10] && msd.box[17]);
    EXPECT_FALSE(msd.box[11] || msd.box[12]);
    EXPECT_EQ(msd.slotText, "1, 2, 5, 12");
    EXPECT_EQ(EncodeByte(Family::MSD, 2, msd), 0x35);
    EXPECT_EQ(EncodeByte(Family::MSD, 3, msd), 0x81);

    // LS3: 0x08, 0x81, 0x03 read back the same.
    MappingRow ls3;
    // 0x08 is bit 3, slot 2; 0x81 adds 7 and 14; 0x03 adds 15 and 16.
    ApplyByte(Family::LS3, 2, 0x08, ls3);
    ApplyByte(Family::LS3, 3, 0x81, ls3);
    ApplyByte(Family::LS3, 4, 0x03, ls3);
    EXPECT_EQ(ls3.slotText, "2, 7, 14, 15, 16");
    EXPECT_EQ(EncodeByte(Family::LS3, 2, ls3), 0x08);
    EXPECT_EQ(EncodeByte(Family::LS3, 3, ls3), 0x81);
    EXPECT_EQ(EncodeByte(Family::LS3, 4, ls3), 0x03);
    // LS3 byte 4 = 0xFC adds nothing.
    MappingRow upper;
    ApplyByte(Family::LS3, 4, 0xFC, upper);
    EXPECT_EQ(upper.slotText, "");

    // Byte 2 again starts anew; byte 3 twice lists its slots twice and still reads back once.
    ApplyByte(Family::LS3, 2, 0x10, ls3);
    // 0x10 is bit 4, slot 3. The slots written by bytes 3 and 4 before it are gone as well, since
    // all of them share the one text.
    EXPECT_EQ(ls3.slotText, "3");
    ApplyByte(Family::LS3, 3, 0x01, ls3);
    ApplyByte(Family::LS3, 3, 0x01, ls3);
    // Appending does not look for duplicates. Encoding sets a bit per slot, so a repeated 7 still
    // gives bit 0 just once.
    EXPECT_EQ(ls3.slotText, "3, 7, 7");
    EXPECT_EQ(EncodeByte(Family::LS3, 3, ls3), 0x01);
    ApplyByte(Family::LS3, 3, 0x02, ls3);
    // The text is now "3, 7, 7, 8": 7 and 8 are bits 0 and 1 of byte 3, and the 3 belongs to byte
    // 2.
    EXPECT_EQ(EncodeByte(Family::LS3, 3, ls3), 0x03);
}

TEST(MfxFuncMapCodec, TypedSlotTextsAreReadPieceByPiece)
{
    // The same text gives different bytes by family: in "9, x, , 7.8" only 9 and 7 count, which
    // are bits 4 and 2 of MSD byte 3 (0x14) but bits 2 and 0 of LS3 byte 3 (0x05). Spaces around a
    // number do no harm, and 0 and 29 lie outside the slots and set nothing.
    const struct { Family family; int index; const char *text; qint64 byte; } cases[] = {
        {Family::MSD, 2, "2, 2", 0x20},
        {Family::MSD, 2, "4, 13, 28", 0x80},
        {Family::MSD, 3, "4, 13, 28", 0x00},
        {Family::MSD, 4, "4, 13, 28", 0x01},
        {Family::MSD, 5, "4, 13, 28", 0x80},
        {Family::MSD, 3, "9, x, , 7.8", 0x14},
        {Family::LS3, 3, "9, x, , 7.8", 0x05},
        {Family::LS3, 2, "5,5", 0x40},
        {Family::LS3, 2, "2, 7, 15", 0x08},
        {Family::LS3, 3, "2, 7, 15", 0x01},
        {Family::LS3, 4, "2, 7, 15", 0x01},
        {Family::MSD, 2, "0, 29", 0x00},
        {Family::MSD, 5, "0, 29", 0x00},
        {Family::MSD, 3, " 5 ,  12 ", 0x81},
        {Family::SpWv2, 4, "21", 0x80},
        {Family::LS4, 4, "22", 0x80},
    };
    for (const auto &c : cases) {
        MappingRow row;
        row.slotText = QString::fromLatin1(c.text);
        EXPECT_EQ(EncodeByte(c.family, c.index, row), c.byte) << familyName(c.family) << " " << c.index << " " << c.text;
    }
    // An unreadable or empty piece becomes 0 and keeps its place in the list, and 7.8 is cut to 7.
    // An empty text gives an empty list instead of a single 0.
    EXPECT_EQ(SlotNumbers(QStringLiteral("9, x, , 7.8")), (QList<qint64>{9, 0, 0, 7}));
    EXPECT_TRUE(SlotNumbers(QString()).isEmpty());
}

TEST(MfxFuncMapCodec, DccRowLayouts)
{
    const RowWords words;
    // The arguments are the first and the last CV. Rows lie three CVs apart, so row 5 is at 257 +
    // 15 = 272. The six rows up to "F0 r" are there even when the last CV equals the first.
    QList<DccRow> rows = RowsLoPi3(257, 257, words);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].label, "Stand v");
    EXPECT_EQ(rows[1].cv, 260);
    EXPECT_EQ(rows[3].label, "Fahrt r");
    EXPECT_EQ(rows[5].label, "F0 r");
    EXPECT_EQ(rows[5].cv, 272);
    rows = RowsLoPi3(257, 275, words);
    // Rows are added in v and r pairs: a last CV of 275 admits "F1 v" and also brings in its
    // partner at 278.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[6].label, "F1 v");
    EXPECT_EQ(rows[6].cv, 275);
    EXPECT_EQ(rows[7].cv, 278);
    rows = RowsLoPi3(257, 376, words);
    // Seventeen pairs follow the first six rows, F1 to F15 and the two sensors. The last row is
    // number 39, at 257 + 3 * 39 = 374, although the range given ends at 376.
    ASSERT_EQ(rows.size(), 6 + 2 * 17);
    EXPECT_EQ(rows[6 + 2 * 14].label, "F15 v");
    EXPECT_EQ(rows[6 + 2 * 15].label, "Sensor 1 v");
    EXPECT_EQ(rows.last().label, "Sensor 2 r");
    EXPECT_EQ(rows.last().cv, 374);

    rows = RowsTrix49(33, 46, words);
    // Here only F0 has a v and an r row; F1 to F12 have one each, and the CV rises by one per row,
    // up to 33 + 13 = 46.
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[0].label, "F0 v");
    EXPECT_EQ(rows[1].label, "F0 r");
    EXPECT_EQ(rows[2].label, "F1");
    EXPECT_EQ(rows[13].label, "F12");
    EXPECT_EQ(rows[13].cv, 46);
    // A range that ends later adds nothing after F12, and one that ends before it starts still
    // gives the two F0 rows.
    EXPECT_EQ(RowsTrix49(33, 100, words).size(), 14);
    EXPECT_EQ(RowsTrix49(33, 30, words).size(), 2);

    // The r row of a pair lies 100 CVs above its v row, and pairs are five apart. Row 39 is the r
    // row of pair 19: 1000 + 100 + 19 * 5 = 1195. The Stand pair comes only after sixteen others,
    // at 1080.
    rows = RowsMSD2011DCC(1000, words);
    ASSERT_EQ(rows.size(), 40);
    EXPECT_EQ(rows[2].label, "F1 v");
    EXPECT_EQ(rows[2].cv, 1005);
    EXPECT_EQ(rows[3].cv, 1105);
    EXPECT_EQ(rows[32].label, "Stand v");
    EXPECT_EQ(rows[32].cv, 1080);
    EXPECT_EQ(rows[33].cv, 1180);
    EXPECT_EQ(rows[39].label, "Sensor 2 r");
    EXPECT_EQ(rows[39].cv, 1195);

    // Trix49: the box of bit 0 by CV, and bit 7 of CV 38.
    EXPECT_EQ(Trix49Columns(33)[0], 2);
    // The array index is the bit and the value is the column of its check box.
    EXPECT_EQ(Trix49Columns(40)[0], 5);
    EXPECT_EQ(Trix49Columns(43)[0], 10);
    EXPECT_EQ(Trix49Columns(38)[7], 4);

    // Dispatch by remainder: mSD rows five apart, bytes A..D taken.
    EXPECT_EQ(DccByteOf(1000, 1001, 5, 4), 1);
    // 1004 leaves remainder 4, which is not below the four bytes taken, so it belongs to no byte.
    EXPECT_EQ(DccByteOf(1000, 1004, 5, 4), -1);
    EXPECT_EQ(DccByteOf(1000, 999, 5, 4), -1);
    // C++ keeps the sign of a remainder: 999 gives -1 and matches nothing, while 995 gives -5 % 5
    // = 0 and counts as byte 0.
    EXPECT_EQ(DccByteOf(1000, 995, 5, 4), 0);
    EXPECT_EQ(DccByteOf(257, 259, 3, 3), 2);
    EXPECT_EQ(DccByteOf(257, 256, 3, 3), -1);
    // By remainder alone this would be 257 % 3 = 2, so the -1 comes from the negative start.
    EXPECT_EQ(DccByteOf(-1, 256, 3, 3), -1);
}

TEST(MfxFuncMapCodec, TriggerAndEffectNames)
{
    // Both calls come before the table of cases, because its expected names read ckoe and ckue
    // while the array is being built.
    App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    const struct { qint64 code; QString name; } cases[] = {
        {0, "F0"}, {12, "F12"}, {63, "F63"}, {64, "immer"}, {65, "reserved"}, {66, "Fahrtwechsel"},
        {67, "Richtungswechsel"}, {68, "Sensor1"}, {69, "Sensor2"}, {74, "bei Dampfstoss (Wuff1)"},
        {75, "zwischen Dampfst" + Sonderzeichen::ckoe + "ssen (Wuff2)"}, {79, "Random"},
        {80, "Licht vorne"}, {81, "Licht hinten"}, {82, "AUX1"}, {87, "AUX6"}, {88, "reserved"},
        {112, "ABV aus"}, {113, "Rangiergang"}, {114, "Bremsenquietschen aus"}, {117, "Sound Mute"},
        {118, "Bremsenquietschen Zuzizuviru"}, {119, "Motor halten"}, {120, "Sound halten"},
        {121, "Alt. Motorsound"}, {128, "SUSI-0"}, {148, "SUSI-20"}, {149, "reserved"},
        {160, "Und1"}, {167, "Und8"}, {168, "Timer1"}, {171, "Timer4"}, {176, "Fahrsound"},
        {177, "Sound1"}, {204, "Sound28"}, {208, "Oder1"}, {215, "Oder8"}, {216, "Xoder1"},
        {219, "Xoder4"}, {224, "Und9"}, {231, "Und16"}, {240, "Flipflop 1 setzen"},
        {241, "Flipflop 1 r" + Sonderzeichen::ckue + "cksetzen"}, {246, "Flipflop 4 setzen"},
        {247, "Flipflop 4 r" + Sonderzeichen::ckue + "cksetzen"}, {248, "reserved"}, {255, "<empty>"},
        {300, "reserved"}, {-1, "reserved"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextTriggerMSD3(c.code), c.name) << c.code;
    // Counts the codes that have a name, so that a name turning up in a gap the cases above do not
    // list is noticed too. 255 is left out: "<empty>" differs from "reserved" and would make it
    // 179.
    int named = 0;
    for (int code = 0; code <= 254; ++code)
        named += TextTriggerMSD3(code) != QLatin1String("reserved");
    EXPECT_EQ(named, 178);
}

TEST(MfxFuncMapCodec, ConditionBitsAndMenuResults)
{
    // Exactly one level/edge test holds for every byte.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsConditionPegelEin(c) + IsConditionPegelAus(c) + IsConditionFlankeSteigend(c)
                      + IsConditionFlankeFallend(c),
                  1)
            << c;
    // 12 has bits 2 and 3 set, and each of the two tests looks at its own bit, so both hold at
    // once.
    EXPECT_TRUE(IsConditionNurImStand(12) && IsConditionNurBeiFahrt(12));
    // 92 is 64 + 16 + 8 + 4: the 64 makes it PegelAus and the 16 Vorwaerts.
    EXPECT_TRUE(IsConditionNurBeiVorwaerts(92) && IsConditionPegelAus(92) && !IsConditionNurBeiRueckwaerts(92));

    // Ticked entries and results by entry (the tags of entries 0..9).
    const auto ticked = [](qint64 c) {
        QList<int> on;
        for (int e = 0; e < 10; ++e)
            if (ConditionEntryTicked(e, c))
                on << e;
        return on;
    };
    // An entry is turned into its tag through kConditionTags; ConditionResult takes the tag, not
    // the entry number.
    const auto pick = [](qint64 c, int entry) { return ConditionResult(c, kConditionTags[size_t(entry)]); };
    // With all bits clear, entry 0 is ticked for the lower six bits and entry 6 for the upper two.
    EXPECT_EQ(ticked(0), (QList<int>{0, 6}));
    EXPECT_EQ(pick(0, 2), 8);
    EXPECT_EQ(pick(0, 9), 192);
    EXPECT_EQ(pick(0, 0), 0);
    EXPECT_EQ(pick(0, 6), 0);
    EXPECT_EQ(ticked(92), (QList<int>{3, 7}));
    // Entries 1 and 2 replace bits 2 and 3 together: entry 1 sets 4 and drops the 8, so 92 becomes
    // 64 + 16 + 4 = 84. Entry 4 does the same for bits 4 and 5, 92 - 16 + 32 = 108.
    EXPECT_EQ(pick(92, 1), 84);
    EXPECT_EQ(pick(92, 2), 88);
    EXPECT_EQ(pick(92, 4), 108);
    // Entry 0 clears the lower six bits and keeps the upper two, and entry 6 does the reverse: 92
    // gives 64 and 28.
    EXPECT_EQ(pick(92, 0), 64);
    EXPECT_EQ(pick(92, 6), 28);
    // Bits 0 and 1 have no entry of their own, but they keep entry 0 from being ticked, and only
    // entry 0 clears them: entry 3 gives 16 + 3 = 19.
    EXPECT_EQ(ticked(3), (QList<int>{6}));
    EXPECT_EQ(pick(3, 0), 0);
    EXPECT_EQ(pick(3, 3), 19);
    EXPECT_EQ(pick(3, 8), 131);
    EXPECT_EQ(ticked(212), (QList<int>{1, 3, 9}));
    EXPECT_EQ(pick(212, 6), 20);
    EXPECT_EQ(pick(212, 0), 192);
    EXPECT_EQ(pick(212, 2), 216);
    // Only the low byte of 300 counts, 44 = 32 + 8 + 4. With both 4 and 8 set, neither entry 1 nor
    // entry 2 is ticked; the same holds for 12 below.
    EXPECT_EQ(ticked(300), (QList<int>{4, 6}));
    EXPECT_EQ(pick(300, 1), 36);
    EXPECT_EQ(pick(300, 7), 108);
    EXPECT_EQ(ticked(12), (QList<int>{6}));
    EXPECT_EQ(ConditionResult(77, -1), -1);
    // Tag 0 clears the upper bits as well, 77 being 64 + 8 + 4 + 1. Entry 0 would keep the 64, so
    // its tag is not 0.
    EXPECT_EQ(ConditionResult(77, 0), 0);
    // A ticked entry gives the byte back; every entry's result is a byte.
    for (int c = 0; c < 256; ++c)
        for (int e = 0; e < 10; ++e) {
            if (e == 5)
                continue;
            const qint64 r = pick(c, e);
            EXPECT_TRUE(r >= 0 && r <= 255) << c << " " << e;
            if (ConditionEntryTicked(e, c)) {
                EXPECT_EQ(r, c) << c << " " << e;
            }
        }
}

TEST(MfxFuncMapCodec, IconBytes)
{
    IconBytes e;
    EXPECT_TRUE(e.setIcon(300));
    e.group = 5;
    e.pulse = true;
    // Byte 1 is the group plus 128 for the pulse, 5 + 128 = 133. The icon is split low byte first:
    // 300 = 1 * 256 + 44.
    EXPECT_EQ(IconByte(e, 1), 133);
    EXPECT_EQ(IconByte(e, 2), 44);
    EXPECT_EQ(IconByte(e, 3), 1);
    EXPECT_EQ(IconByte(e, 4), 0);
    EXPECT_FALSE(e.setIcon(65536));
    EXPECT_FALSE(e.setIcon(-1));
    // The two refused numbers, just outside 0 to 65535, have left the earlier icon in place.
    EXPECT_EQ(e.icon(), 300);
    EXPECT_TRUE(e.setIcon(65535));
    EXPECT_EQ(IconByte(e, 3), 255);
    IconBytes r;
    ApplyIconByte(r, 1, 0x83);
    EXPECT_TRUE(r.pulse);
    EXPECT_EQ(r.group, 3);
    ApplyIconByte(r, 3, 2);
    ApplyIconByte(r, 2, 7);
    // The high byte is applied before the low one here, and neither wipes out the other: 2 * 256 +
    // 7 = 519.
    EXPECT_EQ(r.icon(), 519);
    for (int v = 0; v < 256; ++v)
        for (int index = 1; index <= 3; ++index) {
            IconBytes x;
            ApplyIconByte(x, index, v);
            // Each byte goes into a fresh IconBytes and must come back whole, so in byte 1 the
            // seven bits below the pulse bit have to survive as well.
            EXPECT_EQ(IconByte(x, index), v) << index << " " << v;
        }
}

} // namespace
