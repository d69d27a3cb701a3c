/*
 * Translates the bytes of a mapping line to and from row data, names trigger codes, combines
 * condition bits and packs icon entries. ApplyByte and EncodeByte both look up the same ByteLayout
 * through LayoutOf, so reading and writing follow one table and cannot drift apart. Nothing is
 * kept between calls; rows and entries belong to the caller. When a whole line is applied, byte 2
 * has to come before the bytes with higher indexes, because it empties the slot text to which they
 * append.
 */
#include "mfx/MfxFuncMapCodec.h"

#include "platform/Sonderzeichen.h"
#include "tools/CalcNumbers.h"

#include <QStringList>

namespace funcmap {

namespace {

// Bits 0..5 to columns 2..7, bit 6 to "Acc/Dec", bit 7 to "Shunt": byte 1 of every family but
// LS4 and MSD.
ByteLayout lightsAux4()
{
    ByteLayout l;
    l.boxColumn = {2, 3, 4, 5, 6, 7, 10, 11};
    return l;
}

ByteLayout lightsAux6()
{
    ByteLayout l;
    l.boxColumn = {2, 3, 4, 5, 6, 7, 8, 9};
    return l;
}

// Leaves every boxColumn at -1, so applying such a byte touches no check box and only appends
// slots.
ByteLayout slotsOnly(int firstBit, int lastBit, int firstSlot)
{
    ByteLayout l;
    l.firstSlotBit = firstBit;
    l.lastSlotBit = lastBit;
    l.firstSlot = firstSlot;
    return l;
}

// Low bits are check boxes and the bits from firstSlotBit up to 7 are slots. For LS3 the value 9
// (bits 0 and 3) ticks column 17 and lists slot 2.
ByteLayout byte2(std::array<int, 8> boxes, int firstSlotBit, int firstSlot)
{
    ByteLayout l;
    l.boxColumn = boxes;
    l.firstSlotBit = firstSlotBit;
    l.lastSlotBit = 7;
    l.firstSlot = firstSlot;
    // Without this, applying a line a second time would append its slots to those already in the
    // text.
    l.emptiesSlots = true;
    return l;
}

bool bit(qint64 value, int k)
{
    // The unsigned cast keeps the sign of a negative value out of the shift.
    return ((quint64(value) >> k) & 1U) != 0;
}

} // namespace

Family FamilyOfKind(qint64 kind)
{
    switch (kind) {
    case 0: case 1: case 11: return Family::LS3;
    case 2: return Family::LS4;
    case 12: return Family::Insolvenz;
    case 24: return Family::SpWv2;
    default: return Family::MSD;
    }
}

int ByteCount(Family family)
{
    return family == Family::MSD ? 5 : 4;
}

bool HasByte(Family family, int index)
{
    return index >= 1 && index <= ByteCount(family);
}

// Within a family each slot byte starts right after the last slot of the byte before it. For MSD,
// bits 4..7 of byte 2 are slots 1..4, byte 3 holds 5..12, byte 4 13..20 and byte 5 21..28. Moving
// one firstSlot means moving those that follow, or slots overlap or get lost.
ByteLayout LayoutOf(Family family, int index)
{
    if (!HasByte(family, index))
        return {};
    // The upper bits of byte 4 count in both directions in every family but LS3: a slot the
    // decoder reports is written back as it was read (LS3 shows and writes slots 15 and 16 only).
    switch (family) {
    case Family::LS3:
        switch (index) {
        case 1: return lightsAux4();
        case 2: return byte2({17, 13, 12, -1, -1, -1, -1, -1}, 3, 2);
        case 3: return slotsOnly(0, 7, 7);
        default: return slotsOnly(0, 1, 15);
        }
    case Family::LS4:
        switch (index) {
        case 1: return lightsAux6();
        case 2: return byte2({10, 11, 17, 12, -1, -1, -1, -1}, 4, 3);
        case 3: return slotsOnly(0, 7, 7);
        default: return slotsOnly(0, 7, 15);
        }
    case Family::Insolvenz:
        switch (index) {
        case 1: return lightsAux4();
        case 2: return byte2({17, 12, -1, -1, -1, -1, -1, -1}, 2, 1);
        case 3: return slotsOnly(0, 7, 7);
        default: return slotsOnly(0, 7, 15);
        }
    case Family::SpWv2:
        switch (index) {
        case 1: return lightsAux4();
        case 2: return byte2({17, 13, 12, -1, -1, -1, -1, -1}, 3, 1);
        case 3: return slotsOnly(0, 7, 6);
        default: return slotsOnly(0, 7, 14);
        }
    case Family::MSD:
        switch (index) {
        case 1: return lightsAux6();
        case 2: return byte2({10, 11, 17, 12, -1, -1, -1, -1}, 4, 1);
        case 3: return slotsOnly(0, 7, 5);
        case 4: return slotsOnly(0, 7, 13);
        default: return slotsOnly(0, 7, 21);
        }
    }
    return {};
}

// Boxes named by the layout are set or cleared, the others keep their state, while slots are only
// ever appended. MSD byte 2 with value 53 (bits 0, 2, 4, 5) ticks columns 10 and 17, clears 11 and
// 12 and leaves the text "1, 2".
void ApplyLayout(const ByteLayout &layout, qint64 value, MappingRow &row)
{
    for (int k = 0; k < 8; ++k)
        if (layout.boxColumn[k] >= 0 && layout.boxColumn[k] < kColumns)
            row.box[size_t(layout.boxColumn[k])] = bit(value, k);
    // Has to run before the append loop; a byte 2 without slot bits then leaves the text empty.
    if (layout.emptiesSlots)
        row.slotText.clear();
    if (layout.firstSlotBit < 0)
        return;
    for (int k = layout.firstSlotBit; k <= layout.lastSlotBit; ++k)
        if (bit(value, k))
            AppendSlot(row.slotText, layout.firstSlot + (k - layout.firstSlotBit));
}

// The reverse of ApplyLayout for the bits the layout names; bits it does not name come out as 0.
// LS3 byte 3 with the text "8, 14" gives bits 1 and 7, so 130.
qint64 EncodeLayout(const ByteLayout &layout, const MappingRow &row)
{
    qint64 result = 0;
    for (int k = 0; k < 8; ++k)
        if (layout.boxColumn[k] >= 0 && layout.boxColumn[k] < kColumns && row.box[size_t(layout.boxColumn[k])])
            result |= qint64(1) << k;
    if (layout.firstSlotBit < 0)
        return result;
    const qint64 lastSlot = layout.firstSlot + (layout.lastSlotBit - layout.firstSlotBit);
    // Every byte scans the whole text and takes only its own range, so numbers of other bytes are
    // skipped here. Order and duplicates do not matter, since the bits are combined with OR.
    for (qint64 n : SlotNumbers(row.slotText))
        if (n >= layout.firstSlot && n <= lastSlot)
            result |= qint64(1) << (layout.firstSlotBit + (n - layout.firstSlot));
    return result;
}

bool ApplyByte(Family family, int index, qint64 value, MappingRow &row)
{
    if (!HasByte(family, index))
        return false;
    ApplyLayout(LayoutOf(family, index), value, row);
    return true;
}

qint64 EncodeByte(Family family, int index, const MappingRow &row)
{
    return HasByte(family, index) ? EncodeLayout(LayoutOf(family, index), row) : 0;
}

QList<qint64> SlotNumbers(const QString &text)
{
    QList<qint64> numbers;
    // Splitting an empty text would still yield one empty piece, which would be listed as slot 0.
    if (text.trimmed().isEmpty())
        return numbers;
    for (const QString &piece : text.split(u','))
        numbers << CalcNumbers::Val(piece);
    return numbers;
}

void AppendSlot(QString &text, qint64 slot)
{
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += QString::number(slot);
}

// ---------------------------------------------------------------------------------------------
// DCC row layouts

QList<DccRow> RowsLoPi3(qint64 f, qint64 l, const RowWords &w)
{
    // Each entry takes six CVs, three for the forward row and three for the reverse row. Stand,
    // Fahrt and F0 fill f..f+17 whatever l is, so the numbered functions start at f + 18.
    QList<DccRow> rows;
    const auto pair = [&](const QString &entry, qint64 cv) {
        rows.append({entry + w.forward, cv});
        rows.append({entry + w.reverse, cv + 3});
    };
    pair(w.stand, f);
    pair(w.fahrt, f + 6);
    pair(QStringLiteral("F0"), f + 12);
    for (qint64 p = f + 18; p <= l; p += 6) {
        const qint64 k = (p - f - 18) / 6;
        // Offsets up to 89 cover k = 0..14, which become F1..F15; offset 90 gives k = 15 and
        // starts again at "Sensor 1".
        pair(p - f - 18 <= 89 ? QStringLiteral("F") + QString::number(k + 1)
                              : QStringLiteral("Sensor ") + QString::number(k - 14),
             p);
    }
    return rows;
}

QList<DccRow> RowsTrix49(qint64 f, qint64 l, const RowWords &w)
{
    QList<DccRow> rows{{QStringLiteral("F0") + w.forward, f}, {QStringLiteral("F0") + w.reverse, f + 1}};
    // F1 sits at f + 2 because F0 takes two CVs; the second condition ends the list at F12 (f +
    // 13) even if l lies higher.
    for (qint64 c = f + 2; c <= l && c - f - 1 <= 12; ++c)
        rows.append({QStringLiteral("F") + QString::number(c - f - 1), c});
    return rows;
}

// Twenty entries of five CVs fill f..f+99 with the forward rows, which is why the reverse rows
// begin at f + 100. F2 lands at f + 10 and f + 110. Rows alternate between both blocks, so their
// CVs are not ascending.
QList<DccRow> RowsMSD2011DCC(qint64 f, const RowWords &w)
{
    QStringList entries;
    for (int n = 0; n <= 15; ++n)
        entries << QStringLiteral("F") + QString::number(n);
    entries << w.stand << w.fahrt << QStringLiteral("Sensor 1") << QStringLiteral("Sensor 2");
    QList<DccRow> rows;
    for (int i = 0; i < entries.size(); ++i) {
        rows.append({entries[i] + w.forward, f + 5 * i});
        rows.append({entries[i] + w.reverse, f + 100 + 5 * i});
    }
    return rows;
}

// All three ranges use the same eight columns, only rotated: bit 0 is column 2 below CV 38, column
// 5 for 38..42 and column 10 above.
std::array<int, 8> Trix49Columns(qint64 cv)
{
    if (cv < 38)
        return {2, 3, 4, 5, 6, 7, 10, 11};
    if (cv <= 42)
        return {5, 6, 7, 10, 11, 2, 3, 4};
    return {10, 11, 2, 3, 4, 5, 6, 7};
}

// Gives only the place within a row, not the row itself. With firstCV 100, stride 3 and bytes 2,
// CV 104 gives 1, while CV 105 leaves remainder 2 and gives -1.
int DccByteOf(qint64 firstCV, qint64 v, int stride, int bytes)
{
    if (firstCV < 0 || stride < 1)
        return -1;
    // The remainder takes the sign of v - firstCV: a CV below the first one is taken only when
    // it divides evenly.
    const qint64 r = (v - firstCV) % stride;
    return r < 0 || r >= bytes ? -1 : int(r);
}

// ---------------------------------------------------------------------------------------------
// 64-entry lines

QString TextTriggerMSD3(qint64 c)
{
    const auto n = [](const char *text, qint64 number) { return QString::fromLatin1(text) + QString::number(number); };
    if (c >= 0 && c <= 63)
        return n("F", c);
    if (c >= 82 && c <= 87)
        return n("AUX", c - 81);
    // Counts from 0 like the F codes (128 is "SUSI-0"), whereas the other numbered ranges start at
    // 1.
    if (c >= 128 && c <= 148)
        return n("SUSI-", c - 128);
    if (c >= 160 && c <= 167)
        return n("Und", c - 159);
    if (c >= 168 && c <= 171)
        return n("Timer", c - 167);
    if (c >= 177 && c <= 204)
        return n("Sound", c - 176);
    if (c >= 208 && c <= 215)
        return n("Oder", c - 207);
    if (c >= 216 && c <= 219)
        return n("Xoder", c - 215);
    // Continues the numbering of 160..167, which ends at Und8: code 224 is Und9 and 231 is Und16.
    if (c >= 224 && c <= 231)
        return n("Und", c - 215);
    // Codes come in pairs, the even one setting and the odd one resetting the same flipflop: 240
    // and 241 both give number 1, 246 and 247 number 4.
    if (c >= 240 && c <= 247) {
        if (c % 2 == 0)
            return n("Flipflop ", c / 2 - 119) + QStringLiteral(" setzen");
        return n("Flipflop ", (c - 1) / 2 - 119) + QStringLiteral(" r") + Sonderzeichen::ckue + QStringLiteral("cksetzen");
    }
    // Codes in the gaps between the ranges, and those outside a byte, end in the default
    // "reserved".
    switch (c) {
    case 64: return QStringLiteral("immer");
    case 66: return QStringLiteral("Fahrtwechsel");
    case 67: return QStringLiteral("Richtungswechsel");
    case 68: return QStringLiteral("Sensor1");
    case 69: return QStringLiteral("Sensor2");
    case 74: return QStringLiteral("bei Dampfstoss (Wuff1)");
    case 75: return QStringLiteral("zwischen Dampfst") + Sonderzeichen::ckoe + QStringLiteral("ssen (Wuff2)");
    case 79: return QStringLiteral("Random");
    case 80: return QStringLiteral("Licht vorne");
    case 81: return QStringLiteral("Licht hinten");
    case 112: return QStringLiteral("ABV aus");
    case 113: return QStringLiteral("Rangiergang");
    case 114: return QStringLiteral("Bremsenquietschen aus");
    case 117: return QStringLiteral("Sound Mute");
    case 118: return QStringLiteral("Bremsenquietschen Zuzizuviru");
    case 119: return QStringLiteral("Motor halten");
    case 120: return QStringLiteral("Sound halten");
    case 121: return QStringLiteral("Alt. Motorsound");
    case 176: return QStringLiteral("Fahrsound");
    case 255: return QStringLiteral("<empty>");
    default: return QStringLiteral("reserved");
    }
}

namespace {
// Compares the whole masked field, so it can also test for bits that are clear, as the value 0
// under mask 192 does.
bool masked(qint64 c, quint64 mask, quint64 value)
{
    return (quint64(c) & mask) == value;
}
} // namespace

bool IsConditionNurImStand(qint64 c) { return masked(c, 4, 4); }
bool IsConditionNurBeiFahrt(qint64 c) { return masked(c, 8, 8); }
bool IsConditionNurBeiVorwaerts(qint64 c) { return masked(c, 16, 16); }
bool IsConditionNurBeiRueckwaerts(qint64 c) { return masked(c, 32, 32); }
// Bits 6 and 7 are read as one two-bit field, so exactly one of these four tests holds for each c.
bool IsConditionPegelEin(qint64 c) { return masked(c, 192, 0); }
bool IsConditionPegelAus(qint64 c) { return masked(c, 192, 64); }
bool IsConditionFlankeSteigend(qint64 c) { return masked(c, 192, 128); }
bool IsConditionFlankeFallend(qint64 c) { return masked(c, 192, 192); }

// The masks cover whole pairs, which makes this stricter than the single-bit tests above: c = 12
// ticks neither entry 1 nor entry 2. Entry 5 is refused explicitly because its zero mask would
// match every byte.
bool ConditionEntryTicked(int entry, qint64 c)
{
    static constexpr quint64 kValues[10] = {0, 4, 8, 16, 32, 0, 0, 64, 128, 192};
    static constexpr quint64 kMasks[10] = {63, 12, 12, 48, 48, 0, 192, 192, 192, 192};
    if (entry < 0 || entry >= 10 || entry == 5)
        return false;
    return masked(c, kMasks[entry], kValues[entry]);
}

// The new choice replaces the bits of its own group and keeps the rest, so the addition never
// carries. With c = 72 and t = 4, the mask 243 leaves 64 and the result is 68.
qint64 ConditionResult(qint64 c, qint64 t)
{
    const quint64 u = quint64(c);
    if (t == -95)
        return qint64(u & 63);
    if (t == -96)
        return qint64(u & 192);
    if (t <= 0)
        return t;
    // The thresholds have to be tested from high to low, since a tag of 64 or more would also pass
    // the test for 16.
    if (t >= 64)
        return qint64(u & 63) + t;
    if (t >= 16)
        return qint64(u & 207) + t;
    return qint64(u & 243) + t;
}

// ---------------------------------------------------------------------------------------------
// icon entries

bool IconBytes::setIcon(qint64 number)
{
    // Checked before either byte is written, so a refused number leaves the old icon whole. 300 is
    // stored as low 44 and high 1.
    if (number < 0 || number > 65535)
        return false;
    low = number & 255;
    high = number >> 8;
    return true;
}

// Masks each field, so the result stays within 0..255 whatever the entry holds. Group 5 with pulse
// gives 133.
qint64 IconByte(const IconBytes &e, int index)
{
    switch (index) {
    case 1: return (e.group & 127) + (e.pulse ? 128 : 0);
    case 2: return e.low & 255;
    case 3: return e.high & 255;
    default: return 0;
    }
}

void ApplyIconByte(IconBytes &e, int index, qint64 value)
{
    // Cutting to eight bits first keeps the stored fields in the ranges IconByte expects; other
    // indexes leave the entry unchanged.
    value &= 255;
    switch (index) {
    case 1:
        e.pulse = (value & 128) != 0;
        e.group = value & 127;
        break;
    case 2: e.low = value; break;
    case 3: e.high = value; break;
    default: break;
    }
}

} // namespace funcmap
