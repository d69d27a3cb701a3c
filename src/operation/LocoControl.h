#pragma once
#include <QString>

// The numbers and texts of a loco control window that need no window: the speed scales, the
// UID and SID texts, function icon values, and the three simulated supplies.
namespace loco {

constexpr qint64 kFunctionCount = 64;     // F0 .. F63
constexpr qint64 kSendableFunctions = 32; // the links carry F0 .. F31
constexpr qint64 kFuelSlots = 3;          // 0 water or diesel, 1 coal, 2 sand
constexpr qint64 kSpeedEntries = 21;      // 0 %, 5 %, .. 100 %
constexpr qint64 kMaxStep = 126;

// Percentage (clamped to 0..100) to speed step: percentage * 126 \ 100.
qint64 PercentToStep(qint64 percent);
// Speed step (clamped to 0..126) to the percentage shown: step * 100 \ 126.
qint64 StepToPercent(qint64 step);
// The speed pop-up entry of a percentage (clamped): the first for 0, the last for 100, else
// percentage * entries \ 100.
qint64 SpeedEntryForPercent(qint64 percent, qint64 entries = kSpeedEntries);

// "UID: 0x4005 (MFX 5)", "UID: 5 (0x5) (MM 5)", "UID: 0x4005 ()" (protocol unknown).
QString UidText(qint64 uid, const QString &protocol);
// "SID: 255 (0xFF)", "SID: 0x100".
QString SidText(qint64 sid);

// The window's own messages in a language (codes without texts of their own give English): a
// command that could not be sent, and a loco window refused because `max` are open.
QString NotSentText(qint64 language);
QString NoMoreWindowsText(qint64 language, qint64 max);
// A function above the ones the links carry was clicked: nothing was sent, and why.
QString FunctionNotCarriedText(qint64 language, qint64 function);

// A function icon value: its remainder by 128 (with the value's sign) is the icon number, valid
// from 1 to 127; bit 7 makes the function momentary (a push button).
struct FunctionIcon
{
    qint64 number = 0;
    bool push = false;
    bool valid() const { return number >= 1; }
};
FunctionIcon DecodeIconValue(qint64 value);
// "F3 = 44", with " / Memory-Route 5" when the function calls a memory route.
QString FunctionHelpTag(qint64 function, qint64 iconNumber, qint64 route);

// The supplies of an mfx loco with a game-world simulation: the last reported level (0..255)
// and capacity of each slot. A capacity arrives as two bytes, in any order; -1 means none
// reported yet.
class Fuel
{
public:
    qint64 pFuelActual[kFuelSlots] = {0, 0, 0};
    qint64 pFuelCapacity[kFuelSlots] = {-1, -1, -1};

    static bool ValidSlot(qint64 slot) { return slot >= 0 && slot < kFuelSlots; }
    // "l" for water or diesel, "kg" for coal and sand.
    static QString Unit(qint64 slot);

    // A level report: stored when it is 0 or more. False for a slot outside 0..2 (nothing
    // changes and nothing is to be shown).
    bool SetActual(qint64 slot, qint64 level);
    // One capacity byte: an odd byte index is the high byte, an even one (0 too) the low byte;
    // a negative byte changes nothing. False for a slot outside 0..2.
    bool SetCapacityByte(qint64 slot, qint64 value, qint64 byteIndex);
    bool CapacityUnknown(qint64 slot) const { return ValidSlot(slot) && pFuelCapacity[slot] < 0; }

    // "50%" for level 128.
    QString ActualText(qint64 slot) const;
    // "2509 l / 5000 l"; empty while the capacity is below 1 (the label keeps its text then).
    QString CapacityText(qint64 slot) const;
};

} // namespace loco
