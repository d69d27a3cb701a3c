#pragma once
// What the 41 rows of the mfx window's motor page stand for, without any widget: the element,
// index and byte count of each row, where a read byte of a motor element is shown, how a row's
// value is checked and turned into the bytes a write sends, and the small codings of the page
// (motor type pop-up rows, PWM text, gear byte order, the seconds of the acceleration rows).
#include <QString>
#include <QtGlobal>

#include "mfx/MfxDecoderModel.h"

namespace mfxmotor {

constexpr int kRowCount = 41;

// How a row shows its value.
enum class Shown {
    Slider,      // a slider and the number field
    Popup,       // a pop-up menu and the number field (rows 18, 19, 23)
    Check,       // the direction check box (row 21)
    Bits,        // bit check boxes (rows 22, 29)
    Pwm,         // the PWM label and its two radio buttons (row 20)
    Gear,        // two byte fields and the combined 16-bit field (row 24)
};

struct Row
{
    int row;
    MfxStartCV element;
    qint64 index;     // first CV index
    qint64 bytes;     // 1 or 2; two bytes go high byte first, but for the gear (as entered)
    Shown shown;
    qint64 maximum;   // the largest value the row's field takes
};

// The row table; nullptr for a row outside 0..40.
const Row *RowOf(int row);

// Where one byte of a read answer of a motor element goes.
struct Target
{
    enum Part {
        None,       // no control shows it: nothing changes
        Whole,      // the row's value is the byte
        High,       // the high byte of a 16-bit row
        Low,        // the low byte of a 16-bit row
        GearByte0,  // gear byte field 0 (CV index 1)
        GearByte1,  // gear byte field 1 (CV index 2)
        PwmHigh,    // PWM label digits 1-2
        PwmLow,     // PWM label digits 3-4
        SpeedTable, // a step of the speed table list (index 3 and above)
    };
    int row = -1;
    Part part = None;
};

// The row and part an answer (cv, index) of a motor element goes to, comparing cv with the
// motor start CVs in their order. Each index goes to its own place: an index no control shows
// (such as index 2 of the one-value Regler elements) goes nowhere.
Target Route(const MfxDecoderModel &model, qint64 cv, qint64 index);

// A field's value: a whole decimal number from 0 to maximum, blanks around it allowed. On any
// other text (empty, "unknown", a sign, a fraction, letters, too large) returns false and, when
// `error` is given, the message that tells the user why nothing was written.
bool ParseValue(const QString &text, qint64 maximum, qint64 *value, QString *error = nullptr);
QString TextValueOutOfRange(qint64 maximum);

// The text a field shows from a read request until its answer arrives.
QString TextUnknown();

// The motor type pop-up: the value of a row (-1 for the separator rows 9, 15, 21 and rows outside
// 0..26), and the row of a value (-1 when no row stands for it).
qint64 TypeValueOfRow(int row);
int TypeRowOfValue(qint64 value);

// PWM label: "061Ah" style; the text after a high (index 1) or low (index 2) byte arrived.
QString PwmText(const QString &old, qint64 index, qint64 value);
// The radio button a label selects (0, 1, or -1 for none), whether it belongs to the 20/40 kHz
// pair, and the label after a click on button 0 or 1 (keeping the pair).
int PwmButton(const QString &text);
bool PwmIsFastPair(const QString &text);
QString PwmClicked(const QString &text, int button);
// The two bytes of a complete label ("061Ah" -> 0x06, 0x1A); false for any other text.
bool PwmBytes(const QString &text, qint64 *high, qint64 *low);

// Gear value from its two bytes in the chosen order, and back.
qint64 GearValue(qint64 byte0, qint64 byte1, bool littleEndian);
void GearBytes(qint64 value, bool littleEndian, qint64 *byte0, qint64 *byte1);

// The seconds label of the acceleration rows: value quarter seconds, as "2.50 sec.".
QString SecondsText(qint64 value);

// The write of a row: the values to send from its first index on, as two upper-case hex digits
// each. `field` is the row's number field; the gear row takes its byte fields, the PWM row its
// label. False with a message when a value is not valid (nothing may be written then).
struct WriteInput
{
    QString field;
    QString gearByte0, gearByte1;
    QString pwmLabel;
};
bool WriteHex(int row, const WriteInput &input, QString *hex, QString *error);

} // namespace mfxmotor
