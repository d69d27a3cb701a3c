#pragma once
// The byte codecs of the function mapping lists, without widgets: how the bytes of a mapping
// line spread over the check boxes and the sound-slot text of a row of the 16-entry list (per
// decoder family, and for the DCC row layouts), the names and condition bits of the 64-entry
// lines, and the three bytes of a function's icon entry. The list controls
// (controls/FuncMapListBox.h ...) keep their rows in list cells and call these.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

namespace funcmap {

// ---------------------------------------------------------------------------------------------
// 16-entry mapping lines

// The byte layout of a decoder family. The decoder kind (the decoder-type choice of the mapping
// page) selects it: 0, 1, 11 LS3; 2 LS4; 12 Insolvenz; 24 SpWv2; every other kind MSD.
enum class Family { LS3, LS4, Insolvenz, SpWv2, MSD };
Family FamilyOfKind(qint64 kind);
// The byte indexes a family has: 1..4, 1..5 for MSD.
int ByteCount(Family family);

// The columns of the 16-entry list that the codecs use.
constexpr int kFirstBoxColumn = 2;   // check boxes in columns 2..17
constexpr int kLastBoxColumn = 17;
constexpr int kSlotColumn = 18;      // the sound-slot text
constexpr int kColumns = 20;

// The part of one row a codec reads and writes: the check boxes (by column) and the sound-slot
// text ("1, 2, 5": decimal slot numbers, ", " between them).
struct MappingRow
{
    std::array<bool, kColumns> box{};
    QString slotText;
    bool operator==(const MappingRow &o) const { return box == o.box && slotText == o.slotText; }
};

// How one byte of a family lies in a row: the check-box column of each bit (-1: a slot bit or
// none), and the slot numbers of the bits firstSlotBit..lastSlotBit (slot firstSlot and up).
struct ByteLayout
{
    std::array<int, 8> boxColumn{-1, -1, -1, -1, -1, -1, -1, -1};
    int firstSlotBit = -1;   // -1: no slot bits
    int lastSlotBit = -1;
    int firstSlot = 0;       // slot number of firstSlotBit
    bool emptiesSlots = false; // the byte that starts the slot text anew (byte 2)
};
// The layout of byte `index` of a family; a layout without bits for an index the family lacks.
ByteLayout LayoutOf(Family family, int index);
bool HasByte(Family family, int index);

// Files a byte read from the decoder into the row (only bits 0..7 count). An index the family
// lacks changes nothing and returns false.
bool ApplyByte(Family family, int index, qint64 value, MappingRow &row);
// The byte rebuilt from the row, 0..255; 0 for an index the family lacks.
qint64 EncodeByte(Family family, int index, const MappingRow &row);
// The same for one layout.
void ApplyLayout(const ByteLayout &layout, qint64 value, MappingRow &row);
qint64 EncodeLayout(const ByteLayout &layout, const MappingRow &row);

// The slot numbers a sound-slot text lists, in order: the text is split at ","; each piece is
// read as the number at its start (blanks skipped, a fraction cut off, 0 when there is none).
QList<qint64> SlotNumbers(const QString &text);
// Appends a slot number to a sound-slot text.
void AppendSlot(QString &text, qint64 slot);

// ---------------------------------------------------------------------------------------------
// DCC row layouts of the 16-entry list (each byte its own DCC CV)

// A row of a layout: its label and the CV of its first byte.
struct DccRow
{
    QString label;
    qint64 cv = 0;
};
// The row-label words of the list (the list keeps them per language).
struct RowWords
{
    QString stand = QStringLiteral("Stand");
    QString fahrt = QStringLiteral("Fahrt");
    QString forward = QStringLiteral(" v");
    QString reverse = QStringLiteral(" r");
};
// LoPi3: three bytes a row (A bits to columns 2..9, B bits to 10..17, C a number in column 18).
QList<DccRow> RowsLoPi3(qint64 firstCV, qint64 lastCV, const RowWords &words);
// Trix49: one byte a row; the bit layout depends on the CV number of the byte.
QList<DccRow> RowsTrix49(qint64 firstCV, qint64 lastCV, const RowWords &words);
// MSD2011DCC: five bytes a row with the MSD byte layouts; 40 rows.
QList<DccRow> RowsMSD2011DCC(qint64 firstCV, const RowWords &words);
// The check-box column of bits 0..7 of a Trix49 byte of that CV.
std::array<int, 8> Trix49Columns(qint64 cv);
// The byte (0 for A, 1 for B ...) that CV v is of a row layout whose rows are `stride` bytes
// apart starting at firstCV, counting `bytes` bytes a row; -1 when v is before firstCV or is a
// byte the dispatcher does not take (the remainder not below `bytes`).
int DccByteOf(qint64 firstCV, qint64 v, int stride, int bytes);

// ---------------------------------------------------------------------------------------------
// 64-entry mapping lines: trigger, condition, effect

// The name of a trigger or effect code ("F12", "immer", "Sound3" ... "reserved").
QString TextTriggerMSD3(qint64 code);

// The condition byte's bits.
bool IsConditionNurImStand(qint64 c);
bool IsConditionNurBeiFahrt(qint64 c);
bool IsConditionNurBeiVorwaerts(qint64 c);
bool IsConditionNurBeiRueckwaerts(qint64 c);
bool IsConditionPegelEin(qint64 c);
bool IsConditionPegelAus(qint64 c);
bool IsConditionFlankeSteigend(qint64 c);
bool IsConditionFlankeFallend(qint64 c);

// The ten condition entries of the condition menu (entry 5 the separator): their tags, whether
// entry e is ticked for the byte c, and what choosing an entry with tag t gives.
constexpr std::array<qint64, 10> kConditionTags{-96, 4, 8, 16, 32, 0, -95, 64, 128, 192};
bool ConditionEntryTicked(int entry, qint64 c);
qint64 ConditionResult(qint64 c, qint64 tag);

// ---------------------------------------------------------------------------------------------
// icon entries

// The three bytes of a function's Info element: byte 1 group (bits 0..6) and pulse (bit 7),
// bytes 2 and 3 the icon number's low and high byte.
struct IconBytes
{
    qint64 group = 0;    // 0..127
    bool pulse = false;
    qint64 low = 0;      // 0..255
    qint64 high = 0;     // 0..255
    qint64 icon() const { return high * 256 + low; }
    // Sets both bytes; false (nothing changed) for a number outside 0..65535.
    bool setIcon(qint64 number);
};
qint64 IconByte(const IconBytes &entry, int index);   // 0 for an index other than 1..3
void ApplyIconByte(IconBytes &entry, int index, qint64 value);

} // namespace funcmap
