#pragma once
#include <QString>

// The DCC CV 29 calculator's arithmetic and texts. The window shows bits 0 to 5 of CV 29 (the
// direction, speed steps, analogue operation, RailCom, speed curve and address form); bits 6
// and 7 have no controls.
namespace CV29 {

// The value typed in the calculator's field, truncated toward zero; a number of magnitude 2^63
// or more counts as 0 (none of bits 0 to 5 set). A text without a number reads as 0.
qint64 ValueFromText(const QString &text);
// Bit 0 to 5 of the value; a negative value acts as its magnitude.
bool BitIsSet(qint64 value, int bit);
// The value of bits 0 to 5 from their set flags (0 to 63).
qint64 ValueFromBits(const bool set[6]);

struct Texts
{
    QString groupBoxes[6];    // GroupBox1 to GroupBox6
    QString radioButtons[10]; // RadioButtonCV29(0) to (9); 10 and 11 keep their captions
    QString live;             // CheckBoxLive
    QString calculate;        // PushButtonCalc
    QString note;             // HinweisText1
    static Texts For(qint64 language);
};

} // namespace CV29
