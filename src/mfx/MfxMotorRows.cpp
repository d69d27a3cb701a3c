/*
 * Links the rows of the motor page with the decoder's motor elements in both directions. Route
 * turns the CV and index of an answer into a row and a part of it, while WriteHex checks the texts
 * of a row and turns them into the hex digits of a write. Both rest on the same row numbers, in
 * kRows and as literals in Route's switch, so the two have to be changed together. The functions
 * keep no state; start CVs come from the model passed in, and the message language is read from
 * App.
 */
#include "mfx/MfxMotorRows.h"
#include "mfx/MfxStatusTexts.h"
#include "app/App.h"

#include <array>

namespace mfxmotor {

namespace {

constexpr qint64 kByte = 255;
constexpr qint64 kWord = 65535;

// RowOf uses the row number as array position, so entries must stay in ascending order without
// gaps. A two-byte row uses up two CV indexes: row 16 starts at index 2, so row 17 starts at 4.
const std::array<Row, kRowCount> kRows = {{
    {0, pMotorSpeedTableCV, 1, 1, Shown::Slider, kByte},
    {1, pMotorSpeedTableCV, 2, 1, Shown::Slider, kByte},
    {2, pMotorXcelCV, 1, 1, Shown::Slider, kByte},
    {3, pMotorXcelCV, 2, 1, Shown::Slider, kByte},
    {4, pMotorTrimCV, 1, 1, Shown::Slider, kByte},
    {5, pMotorTrimCV, 2, 1, Shown::Slider, kByte},
    {6, pMotorControlCV, 1, 1, Shown::Slider, kByte},
    {7, pMotorControlCV, 2, 1, Shown::Slider, kByte},
    {8, pMotorControlCV, 3, 1, Shown::Slider, kByte},
    {9, pMotorControlCV, 4, 1, Shown::Slider, kByte},
    {10, pMotorControlCV, 5, 1, Shown::Slider, kByte},
    {11, pMotorControlCV, 6, 1, Shown::Slider, kByte},
    {12, pMotorControlCV, 7, 1, Shown::Slider, kByte},
    {13, pMotorControlCV, 8, 1, Shown::Slider, kByte},
    {14, pMotorControlCV, 9, 1, Shown::Slider, kByte},
    {15, pMotorExtendedCV, 1, 1, Shown::Slider, kByte},
    {16, pMotorExtendedCV, 2, 2, Shown::Slider, kWord},
    {17, pMotorExtendedCV, 4, 1, Shown::Slider, kByte},
    {18, pMotorReglerAnalogCV, 1, 1, Shown::Popup, kByte},
    {19, pMotorReglerTypCV, 1, 1, Shown::Popup, kByte},
    {20, pMotorPWMCV, 1, 2, Shown::Pwm, kWord},
    {21, pMotorDirectionCV, 1, 1, Shown::Check, kByte},
    {22, pMotorBrakeCV, 1, 1, Shown::Bits, kByte},
    {23, pMotorTypeCV, 1, 1, Shown::Popup, kByte},
    {24, pMotorGearCV, 1, 2, Shown::Gear, kWord},
    {25, pMotorDistanceCV, 1, 1, Shown::Slider, kByte},
    {26, pMotorDistanceCV, 2, 1, Shown::Slider, kByte},
    {27, pMotorDistanceCV, 3, 1, Shown::Slider, kByte},
    {28, pMotorDistanceCV, 4, 2, Shown::Slider, kWord},
    {29, pMotorBrakeDistanceCV, 1, 1, Shown::Bits, kByte},
    {30, pMotorBrakeDistanceCV, 2, 1, Shown::Slider, kByte},
    {31, pMotorBrakeDistanceCV, 3, 1, Shown::Slider, kByte},
    {32, pMotor1ECV, 1, 1, Shown::Slider, kByte},
    {33, pMotor1ECV, 2, 1, Shown::Slider, kByte},
    {34, pMotorBrakeABCCV, 1, 1, Shown::Slider, kByte},
    {35, pMotorBrakeSXCV, 1, 1, Shown::Slider, kByte},
    {36, pMotorControlInfoMTCV, 1, 1, Shown::Slider, kByte},
    {37, pMotorControlInfoMTCV, 2, 1, Shown::Slider, kByte},
    {38, pMotorControlInfoMTCV, 3, 1, Shown::Slider, kByte},
    {39, pMotorControlInfoMTCV, 4, 1, Shown::Slider, kByte},
    {40, pMotorControlInfoMTCV, 5, 1, Shown::Slider, kByte},
}};

// The routing order of the motor elements: the first whose start CV equals the answer's CV.
constexpr MfxStartCV kRouteOrder[] = {
    pMotorSpeedTableCV, pMotorControlCV, pMotorPWMCV, pMotorXcelCV, pMotorTrimCV,
    pMotorDirectionCV, pMotorBrakeCV, pMotorTypeCV, pMotorGearCV, pMotorReglerAnalogCV,
    pMotorReglerTypCV, pMotorExtendedCV, pMotorDistanceCV, pMotorBrakeDistanceCV, pMotor1ECV,
    pMotorBrakeABCCV, pMotorBrakeSXCV, pMotorControlInfoMTCV,
};

// Only the low eight bits count, so a caller can pass a 16-bit value to get its low byte: 300
// gives "2C".
QString hex2(qint64 v)
{
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// An empty text passes, so the caller has to check the length itself.
bool isHexDigits(const QString &t)
{
    for (QChar c : t)
        if (!c.isDigit() && !(c >= u'A' && c <= u'F') && !(c >= u'a' && c <= u'f'))
            return false;
    return true;
}

} // namespace

const Row *RowOf(int row)
{
    // The pointer leads into the constant table, so it stays valid and must not be deleted.
    return row >= 0 && row < kRowCount ? &kRows[size_t(row)] : nullptr;
}

// Finds the element by its start CV first, then places the index within it. An unknown CV or index
// yields the default Target with row -1 and part None.
Target Route(const MfxDecoderModel &model, qint64 cv, qint64 index)
{
    if (cv < 0 || index < 1)
        return {};
    MfxStartCV element = pMotorSpeedTableCV;
    bool found = false;
    // The first match wins, so the order of kRouteOrder decides if two elements have the same
    // start CV.
    for (MfxStartCV e : kRouteOrder) {
        if (model.cv(e) == cv) {
            element = e;
            found = true;
            break;
        }
    }
    if (!found)
        return {};
    // Maps a run of indexes to consecutive rows, row0 standing for the index first. Index 4 of
    // pMotorControlCV gives 6 + 4 - 1 = row 9, the row that kRows lists with index 4.
    auto one = [index](qint64 first, qint64 last, int row0) -> Target {
        if (index < first || index > last)
            return {};
        return {int(row0 + index - first), Target::Whole};
    };
    switch (element) {
    case pMotorSpeedTableCV:
        // Here the row field is a step of the speed table, not a page row: index 3 gives 1.
        // Callers have to look at part before they use row.
        if (index >= 3)
            return {int(index - 2), Target::SpeedTable};
        return one(1, 2, 0);
    case pMotorControlCV: return one(1, 9, 6);
    case pMotorPWMCV:
        if (index == 1)
            return {20, Target::PwmHigh};
        if (index == 2)
            return {20, Target::PwmLow};
        return {};
    case pMotorXcelCV: return one(1, 2, 2);
    case pMotorTrimCV: return one(1, 2, 4);
    case pMotorDirectionCV: return one(1, 1, 21);
    case pMotorBrakeCV: return one(1, 1, 22);
    case pMotorTypeCV: return one(1, 1, 23);
    // The bytes are named by position, not as high and low, because their weight depends on the
    // byte order passed to GearValue.
    case pMotorGearCV:
        if (index == 1)
            return {24, Target::GearByte0};
        if (index == 2)
            return {24, Target::GearByte1};
        return {};
    case pMotorReglerAnalogCV: return one(1, 1, 18);
    case pMotorReglerTypCV: return one(1, 1, 19);
    // Indexes 2 and 3 are the two halves of row 16, so they are taken out before the one-byte
    // rows; any index above 4 falls through to an empty Target.
    case pMotorExtendedCV:
        if (index == 2)
            return {16, Target::High};
        if (index == 3)
            return {16, Target::Low};
        if (index == 4)
            return {17, Target::Whole};
        return one(1, 1, 15);
    case pMotorDistanceCV:
        if (index == 4)
            return {28, Target::High};
        if (index == 5)
            return {28, Target::Low};
        return one(1, 3, 25);
    case pMotorBrakeDistanceCV: return one(1, 3, 29);
    case pMotor1ECV: return one(1, 2, 32);
    case pMotorBrakeABCCV: return one(1, 1, 34);
    case pMotorBrakeSXCV: return one(1, 1, 35);
    case pMotorControlInfoMTCV: return one(1, 5, 36);
    default: return {};
    }
}

QString TextUnknown()
{
    return QStringLiteral("unknown");
}

QString TextValueOutOfRange(qint64 maximum)
{
    const qint64 language = App::get().gLanguage;
    return mfxtexts::Error(language, mfxtexts::EnterWholeNumber(language, maximum));
}

bool ParseValue(const QString &text, qint64 maximum, qint64 *value, QString *error)
{
    const QString t = text.trimmed();
    // Ten digits are far below the limit of qint64, so the conversion cannot overflow. Leading
    // zeros count towards the length.
    bool ok = !t.isEmpty() && t.size() <= 10;
    // Comparing with '0'..'9' refuses signs and decimal points, and also the digits of other
    // scripts that QChar::isDigit would accept.
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    const qint64 v = ok ? t.toLongLong(&ok) : -1;
    // On failure *value keeps what it held; callers must not use it then.
    if (!ok || v < 0 || v > maximum) {
        if (error)
            *error = TextValueOutOfRange(maximum);
        return false;
    }
    *value = v;
    return true;
}

// Four groups of rows lie between the separators, each with its own offset: rows 0..8 are values
// 0..8, 10..14 are 19..23, 16..20 are 35..39 and 22..26 are 51..55.
qint64 TypeValueOfRow(int row)
{
    if (row < 0 || row > 26 || row == 9 || row == 15 || row == 21)
        return -1;
    if (row <= 8)
        return row;
    if (row <= 14)
        return row + 9;
    if (row <= 20)
        return row + 19;
    return row + 29;
}

// The reverse of TypeValueOfRow, so both need the same offsets. Values between the groups, such as
// 9..18, have no row.
int TypeRowOfValue(qint64 value)
{
    if (value >= 0 && value <= 8)
        return int(value);
    if (value >= 19 && value <= 23)
        return int(value - 9);
    if (value >= 35 && value <= 39)
        return int(value - 19);
    if (value >= 51 && value <= 55)
        return int(value - 29);
    return -1;
}

// Replaces one byte's digits and keeps the other part, so the bytes may arrive in either order.
// From "unknown", a high byte 6 gives "06own" and a low byte 26 then gives "061Ah".
QString PwmText(const QString &old, qint64 index, qint64 value)
{
    if (index == 1)
        return hex2(value) + old.right(3);
    if (index == 2)
        return old.left(2) + hex2(value) + QLatin1Char('h');
    return old;
}

// Compares exact text, so the digits have to be upper case, as hex2 writes them. A label with only
// one byte updated may match no button for a while.
int PwmButton(const QString &text)
{
    if (text == u"061Ah" || text == u"07A1h")
        return 0;
    if (text == u"0C35h" || text == u"0F42h")
        return 1;
    return -1;
}

bool PwmIsFastPair(const QString &text)
{
    return text == u"07A1h" || text == u"0F42h";
}

// A label outside the fast pair, an incomplete one included, leads to the other pair. Any button
// but 0 counts as button 1.
QString PwmClicked(const QString &text, int button)
{
    const bool fast = PwmIsFastPair(text);
    if (button == 0)
        return fast ? QStringLiteral("07A1h") : QStringLiteral("061Ah");
    return fast ? QStringLiteral("0F42h") : QStringLiteral("0C35h");
}

bool PwmBytes(const QString &text, qint64 *high, qint64 *low)
{
    // The length is tested first, so at(4) is reached only when that character exists. Both
    // outputs stay untouched when the label is refused.
    if (text.size() != 5 || text.at(4) != u'h' || !isHexDigits(text.left(4)))
        return false;
    *high = text.left(2).toLongLong(nullptr, 16);
    *low = text.mid(2, 2).toLongLong(nullptr, 16);
    return true;
}

// Bytes 1 and 2 give 1 + 512 = 513 in little-endian order and 256 + 2 = 258 otherwise.
qint64 GearValue(qint64 byte0, qint64 byte1, bool littleEndian)
{
    return littleEndian ? byte0 + 256 * byte1 : 256 * byte0 + byte1;
}

// Undoes GearValue for the same littleEndian setting. The value has to lie in 0..65535 for both
// results to be bytes.
void GearBytes(qint64 value, bool littleEndian, qint64 *byte0, qint64 *byte1)
{
    const qint64 high = value / 256, low = value % 256;
    *byte0 = littleEndian ? low : high;
    *byte1 = littleEndian ? high : low;
}

QString SecondsText(qint64 value)
{
    // Quarter seconds with two decimals; the whole part is left out when it is 0 (".25 sec.").
    const qint64 hundredths = value * 25;
    // Integer arithmetic avoids rounding: value 10 is 250 hundredths and gives "2.50 sec.", while
    // 4 gives "1.00 sec." thanks to the zero padding.
    const qint64 whole = hundredths / 100;
    const QString frac = QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return (whole ? QString::number(whole) : QString()) + QLatin1Char('.') + frac + QStringLiteral(" sec.");
}

// Both hex and error have to point to strings. When it returns false, *hex has not been changed.
bool WriteHex(int row, const WriteInput &input, QString *hex, QString *error)
{
    const Row *r = RowOf(row);
    if (!r) {
        *error = TextValueOutOfRange(kByte);
        return false;
    }
    qint64 v = 0;
    switch (r->shown) {
    case Shown::Pwm: {
        qint64 high = 0, low = 0;
        if (!PwmBytes(input.pwmLabel, &high, &low)) {
            *error = mfxtexts::Error(App::get().gLanguage, mfxtexts::ChoosePwmFrequencyFirst(App::get().gLanguage));
            return false;
        }
        *hex = hex2(high) + hex2(low);
        return true;
    }
    case Shown::Gear: {
        qint64 b0 = 0, b1 = 0, g = 0;
        // The combined field has to be valid too, although only the two byte fields are sent, in
        // index order and without regard to the byte order.
        if (!ParseValue(input.field, kWord, &g, error) || !ParseValue(input.gearByte0, kByte, &b0, error)
            || !ParseValue(input.gearByte1, kByte, &b1, error))
            return false;
        *hex = hex2(b0) + hex2(b1);
        return true;
    }
    default:
        // The row's maximum keeps the value within its byte count, so hex2 cuts nothing off. Row
        // 16 with 300 gives "012C", high byte first.
        if (!ParseValue(input.field, r->maximum, &v, error))
            return false;
        *hex = r->bytes == 2 ? hex2(v >> 8) + hex2(v) : hex2(v);
        return true;
    }
}

} // namespace mfxmotor
