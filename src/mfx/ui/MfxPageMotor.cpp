/*
 * Shows, reads and writes the motor values of a decoder, one row per setting. The text field of a
 * row holds its value: sliders, pop-ups and bit boxes write into it, and its change event moves
 * them to match, with w.WeAreFillingEditField raised so that they don't write back. The gear row
 * also has two byte fields, and the PWM row keeps its value in a label. Bytes read arrive through
 * PageValue and are routed to a row or part of a row. WriteRow gathers the texts, and nothing is
 * sent if they don't convert.
 */
#include "mfx/ui/MfxPageMotor.h"

#include "controls/SmallControls.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxMotorRows.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

using mfxmotor::RowOf;
using mfxmotor::Shown;

namespace {

const QString kField = QStringLiteral("EditFieldMotorCV");
const QString kSlider = QStringLiteral("SliderMotorCV");
const QString kGearByte = QStringLiteral("EditFieldMotorGearByte");
// bitBoxChanged compares against this name to tell row 22 from row 29, so a further set of bit
// boxes needs its own case there.
const QString kBrakeBits = QStringLiteral("CheckBoxMotorCVMBremsstrecke");
const QString kBrakeWayBits = QStringLiteral("CheckBoxMotorCVBremswegKonfig");
const QString kPwmLabel = QStringLiteral("StaticTextMotorCVPWM");
const QString kPwmButton = QStringLiteral("RadioButtonMotorCVPWM");
const QString kLittleEndian = QStringLiteral("CheckBoxMotorGearByteLittleEndian");

// The number a field holds for showing it on its control: its value when it is a valid one, 0
// for anything else (an empty or "unknown" field shows as nothing chosen).
qint64 shownNumber(const QString &text, qint64 maximum = 0x7FFFFFFF)
{
    qint64 v = 0;
    return mfxmotor::ParseValue(text, maximum, &v) ? v : 0;
}

// Rows 16 and 28 are put together from two separately received bytes; this gives their place in
// pHalves, and -1 for a row that has none.
int halvesSlot(int row)
{
    return row == 16 ? 0 : row == 28 ? 1 : -1;
}

} // namespace

const MfxDecoderModel *MfxPageMotor::model() const
{
    return &w.engine().model();
}

// Calls of another kind, or with fewer than five arguments, are ignored. This way only enables;
// the controls are disabled again in ClearAllMotorCVInputFields.
void MfxPageMotor::PageCall(const MfxPageCall &call)
{
    if (call.kind == MfxPageCall::EnableGroupBoxMotor && call.args.size() >= 5)
        EnableGroupBoxMotor(call.args[0], call.args[1], call.args[2], call.args[3], call.args[4], true);
}

void MfxPageMotor::PageValue(const MfxPageValue &value)
{
    if (value.receiver == MfxPageValue::SetMFXMotorValue)
        SetMFXMotorValue(value.cv, value.index, value.value);
}

// A negative result means the row can't be addressed, because it is unknown or has no CV; ReadRow
// and WriteRow then beep and send nothing.
qint64 MfxPageMotor::startCV(int row) const
{
    const auto *r = RowOf(row);
    const MfxDecoderModel *m = model();
    return r && m ? m->cv(r->element) : -1;
}

QLineEdit *MfxPageMotor::field(int row) const
{
    return w.ctl<QLineEdit>(kField, row);
}

// The text change this causes runs fieldChanged, which brings the row's other controls into line.
// QLineEdit reports no change for an identical text, so in that case they aren't refreshed.
void MfxPageMotor::setField(int row, const QString &text)
{
    if (auto *f = field(row))
        f->setText(text);
}

void MfxPageMotor::BindHandlers(MfxHandlers &h)
{
    // The expert mode's short way to the motor blocks: the first four fixed group offsets (3,
    // 4, 5 and 0x13, CV 12, 16, 20 and 76) in place of the root's. Other short ways stay with
    // their pages.
    w.onShortWay = [win = &w, other = w.onShortWay](int which) {
        // The handler found at binding time is captured by value, so replacing w.onShortWay
        // doesn't lose it.
        if (which == 0)
            win->StartShortWay(MfxEngine::ShortWayGroupOffsets().mid(0, 4));
        else if (other)
            other(which);
    };
    h.bind(QStringLiteral("PushButtonMotorReadCV_Action"), [this](MfxEvent &e) {
        ReadRow(e.index);
        return true;
    });
    h.bind(QStringLiteral("PushButtonMotorWriteCV_Action"), [this](MfxEvent &e) {
        WriteRow(e.index);
        return true;
    });
    h.bind(QStringLiteral("EditFieldMotorCV_TextChange"), [this](MfxEvent &e) {
        fieldChanged(e.index, e.text);
        return true;
    });
    h.bind(QStringLiteral("SliderMotorCV_ValueChanged"), [this](MfxEvent &e) {
        // When the field moves the slider, the field must stay as typed: with a row maximum of
        // 255, a typed 300 puts the slider at 255, and without this check the field would turn
        // into 255 too.
        if (!w.WeAreFillingEditField)
            setField(e.index, QString::number(e.value));
        // Shows the field's text and not the slider's position, as the two differ when the field
        // holds a number above the maximum. This also runs while a field change moves the slider.
        if (auto *slider = w.ctl<QSlider>(kSlider, e.index))
            slider->setToolTip(field(e.index) ? field(e.index)->text() : QString());
        if (e.index == 2 || e.index == 3) {
            const QString name = e.index == 2 ? QStringLiteral("StaticTextExplainMotorCVAcc")
                                              : QStringLiteral("StaticTextExplainMotorCVDec");
            if (auto *label = w.ctl<QLabel>(name))
                MfxForm::setCaption(label, mfxmotor::SecondsText(e.value));
        }
        return true;
    });
    // Builds the handler of a pop-up. Without the type table the chosen line number is itself the
    // value; with it the line is translated first, and a line that translates to a negative number
    // leaves the field alone.
    auto popup = [this](int row, bool typeTable) {
        return [this, row, typeTable](MfxEvent &e) {
            if (w.WeAreFillingEditField || e.row < 0)
                return true;
            const qint64 v = typeTable ? mfxmotor::TypeValueOfRow(e.row) : e.row;
            if (v >= 0)
                setField(row, QString::number(v));
            return true;
        };
    };
    h.bind(QStringLiteral("PopupMenuMotorCVReglerAnalog_Change"), popup(18, false));
    h.bind(QStringLiteral("PopupMenuMotorCVReglerTyp_Change"), popup(19, false));
    h.bind(QStringLiteral("PopupMenuMotorCVType_Change"), popup(23, true));
    h.bind(QStringLiteral("CheckBoxMotorCVDirection_Action"), [this](MfxEvent &e) {
        if (w.WeAreFillingEditField)
            return true;
        auto *box = qobject_cast<QCheckBox *>(e.control);
        setField(21, box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    });
    h.bind(QStringLiteral("CheckBoxMotorCVMBremsstrecke_Action"), [this](MfxEvent &e) {
        bitBoxChanged(kBrakeBits, e.index);
        return true;
    });
    h.bind(QStringLiteral("CheckBoxMotorCVBremswegKonfig_Action"), [this](MfxEvent &e) {
        bitBoxChanged(kBrakeWayBits, e.index);
        return true;
    });
    h.bind(QStringLiteral("RadioButtonMotorCVPWM_Action"), [this](MfxEvent &e) {
        // Keeps the pair of the value shown; nothing is sent before the row's write button.
        if (auto *label = w.ctl<QLabel>(kPwmLabel))
            MfxForm::setCaption(label, mfxmotor::PwmClicked(MfxForm::captionOf(label), e.index));
        return true;
    });
    h.bind(QStringLiteral("EditFieldMotorGearByte_TextChange"), [this](MfxEvent &) {
        if (w.WeAreFillingEditField)
            return true;
        // Raised because the combined value set here is split again by fieldChanged, which writes
        // to the same byte fields.
        w.WeAreFillingEditField = true;
        AdjustMotorGearByteToLittleEndian();
        w.WeAreFillingEditField = false;
        return true;
    });
    // Recombines the two bytes in the new order; the byte fields are the source, so toggling the
    // box changes the combined number.
    h.bind(QStringLiteral("CheckBoxMotorGearByteLittleEndian_Action"), [this](MfxEvent &) {
        AdjustMotorGearByteToLittleEndian();
        return true;
    });
}

void MfxPageMotor::Layout(int, int)
{
    const int width = w.ApplyPageRule(QStringLiteral("CanvasMotors"), QStringLiteral("ScrollBarMotors"), true);
    Q_UNUSED(width);
}

// Carries a row's new text to its pop-up, boxes, byte fields or slider. The raised flag makes
// their handlers return early or skip setField, so the text the user is typing isn't replaced by
// what a control can show.
void MfxPageMotor::fieldChanged(int row, const QString &text)
{
    const auto *r = RowOf(row);
    if (!r)
        return;
    w.WeAreFillingEditField = true;
    switch (row) {
    case 18: SetMFXMotorAnalogReglerPopupMenu(text); break;
    case 19: SetMFXMotorAnalogTypPopupMenu(text); break;
    case 20: break;
    case 21:
        // Any valid number above 0 ticks the box, while the box itself writes just 0 or 1.
        if (auto *box = w.ctl<QCheckBox>(QStringLiteral("CheckBoxMotorCVDirection")))
            box->setChecked(shownNumber(text) > 0);
        break;
    case 22: SetMFXMotorBremsstreckenValue(shownNumber(text)); break;
    case 23: SetMFXMotorTypePopupMenu(text); break;
    case 24: {
        // A valid 16-bit value is split into the byte fields; anything else leaves them alone
        // (and the write refuses the row).
        qint64 g = 0;
        if (mfxmotor::ParseValue(text, 65535, &g)) {
            auto *box = w.ctl<QCheckBox>(kLittleEndian);
            qint64 b0 = 0, b1 = 0;
            mfxmotor::GearBytes(g, box && box->isChecked(), &b0, &b1);
            if (auto *f = w.ctl<QLineEdit>(kGearByte, 1); f && box && box->isChecked())
                f->setText(QString::number(b1));
            if (auto *f = w.ctl<QLineEdit>(kGearByte, 0))
                f->setText(QString::number(b0));
            if (auto *f = w.ctl<QLineEdit>(kGearByte, 1); f && !(box && box->isChecked()))
                f->setText(QString::number(b1));
        }
        break;
    }
    case 29: SetMFXMotorBremswegKonfigValue(shownNumber(text)); break;
    default:
        // A number above the row's maximum parks the slider at its end and stays in the field; an
        // invalid text puts the slider at 0.
        if (auto *slider = w.ctl<QSlider>(kSlider, row))
            slider->setValue(int(qMin<qint64>(shownNumber(text), r->maximum)));
        break;
    }
    w.WeAreFillingEditField = false;
}

// Changes one bit of the number in the field, so bits without a box survive: with 12 in row 29,
// ticking bit 0 gives 13. A field that is empty, unknown or above 255 counts as 0, so the result
// then holds the clicked bit alone.
void MfxPageMotor::bitBoxChanged(const QString &name, int bit)
{
    if (w.WeAreFillingEditField || bit < 0 || bit > 7)
        return;
    const int row = name == kBrakeBits ? 22 : 29;
    auto *box = w.ctl<QCheckBox>(name, bit);
    qint64 v = shownNumber(field(row) ? field(row)->text() : QString(), 255);
    v &= ~(qint64(1) << bit);
    if (box && box->isChecked())
        v |= qint64(1) << bit;
    setField(row, QString::number(v));
}

// Text that isn't a number from 0 to 255 gives index -1, which in a QComboBox means no line is
// chosen. The field keeps its text.
void MfxPageMotor::SetMFXMotorTypePopupMenu(const QString &text)
{
    if (auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuMotorCVType"))) {
        qint64 v = 0;
        popup->setCurrentIndex(mfxmotor::ParseValue(text, 255, &v) ? mfxmotor::TypeRowOfValue(v) : -1);
    }
}

// Values up to 3 are line numbers of the pop-up; a 4 chooses no line.
void MfxPageMotor::SetMFXMotorAnalogReglerPopupMenu(const QString &text)
{
    if (auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuMotorCVReglerAnalog"))) {
        qint64 v = 0;
        popup->setCurrentIndex(mfxmotor::ParseValue(text, 3, &v) ? int(v) : -1);
    }
}

// Works like the pop-up of row 18, with 5 as the highest line.
void MfxPageMotor::SetMFXMotorAnalogTypPopupMenu(const QString &text)
{
    if (auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuMotorCVReglerTyp"))) {
        qint64 v = 0;
        popup->setCurrentIndex(mfxmotor::ParseValue(text, 5, &v) ? int(v) : -1);
    }
}

// Bits 0, 4 and 5 have boxes: 49 (32 + 16 + 1) ticks all three, 33 ticks bits 0 and 5. Other bits
// show nowhere but in the field.
void MfxPageMotor::SetMFXMotorBremsstreckenValue(qint64 value)
{
    for (int bit : {0, 4, 5})
        if (auto *box = w.ctl<QCheckBox>(kBrakeBits, bit))
            box->setChecked((value >> bit) & 1);
}

void MfxPageMotor::SetMFXMotorBremswegKonfigValue(qint64 value)
{
    for (int bit : {0, 1})
        if (auto *box = w.ctl<QCheckBox>(kBrakeWayBits, bit))
            box->setChecked((value >> bit) & 1);
}

// Makes row 24 from the two byte fields and the byte-order box. If one of the bytes isn't a
// number, the row shows unknown, so a half-received pair never looks like a value.
void MfxPageMotor::AdjustMotorGearByteToLittleEndian()
{
    auto *b0 = w.ctl<QLineEdit>(kGearByte, 0);
    auto *b1 = w.ctl<QLineEdit>(kGearByte, 1);
    auto *box = w.ctl<QCheckBox>(kLittleEndian);
    qint64 v0 = 0, v1 = 0;
    // Bytes out of range still show their sum, so the write can name the value it refuses.
    constexpr qint64 kAny = 0xFFFFFF;
    if (b0 && b1 && mfxmotor::ParseValue(b0->text(), kAny, &v0) && mfxmotor::ParseValue(b1->text(), kAny, &v1))
        setField(24, QString::number(mfxmotor::GearValue(v0, v1, box && box->isChecked())));
    else
        setField(24, mfxmotor::TextUnknown());
}

// The label's text is the PWM row's state; the checked button and both captions are derived from
// it. A text that PwmButton assigns to neither button leaves both off.
void MfxPageMotor::setPwmLabel(const QString &text)
{
    if (auto *label = w.ctl<QLabel>(kPwmLabel))
        MfxForm::setCaption(label, text);
    const int chosen = mfxmotor::PwmButton(text);
    const bool fast = mfxmotor::PwmIsFastPair(text);
    for (int k = 0; k < 2; ++k) {
        auto *b = w.ctl<QRadioButton>(kPwmButton, k);
        if (!b)
            continue;
        // Both buttons may be off: exclusivity is lifted while they are set.
        b->setAutoExclusive(false);
        // An auto-exclusive button that is checked ignores setChecked(false) in Qt, so the old
        // choice would stay without lifting exclusivity first.
        b->setChecked(k == chosen);
        b->setAutoExclusive(true);
        MfxForm::setCaption(b, k == 0 ? (fast ? QStringLiteral("20 kHz") : QStringLiteral("15 kHz"))
                                      : (fast ? QStringLiteral("40 kHz") : QStringLiteral("30 kHz")));
    }
}

// Takes one byte read from the decoder. Route decides from CV and index whether it is a row's
// whole value or a part of one; bytes it assigns to no row, or to the speed table, are dropped
// here.
void MfxPageMotor::SetMFXMotorValue(qint64 cv, qint64 index, qint64 value)
{
    const MfxDecoderModel *m = model();
    if (!m || value < 0 || value > 255)
        return;
    const mfxmotor::Target t = mfxmotor::Route(*m, cv, index);
    using T = mfxmotor::Target;
    switch (t.part) {
    case T::None:
    case T::SpeedTable:
        return;
    case T::Whole:
        switch (RowOf(t.row)->shown) {
        case Shown::Slider:
            if (auto *slider = w.ctl<QSlider>(kSlider, t.row)) {
                // The field is set even when the slider already stands there (after "unknown").
                slider->setValue(int(value));
                setField(t.row, QString::number(value));
            }
            break;
        default:
            // Popups, direction and bit rows keep the whole byte in their field; the field's
            // change sets the pop-up or the boxes.
            setField(t.row, QString::number(value));
            break;
        }
        return;
    case T::High:
    case T::Low: {
        // The slot is used unchecked, so the parts High and Low may belong to rows 16 and 28 only.
        Halves &h = pHalves[size_t(halvesSlot(t.row))];
        if (t.part == T::High) {
            h.high = value;
            h.haveHigh = true;
        } else {
            h.low = value;
            h.haveLow = true;
        }
        // The halves may come in either order, and the field waits for both: high 1 and low 44
        // give 300.
        if (h.haveHigh && h.haveLow)
            setField(t.row, QString::number(h.high * 256 + h.low));
        return;
    }
    case T::GearByte0:
    case T::GearByte1: {
        const int k = t.part == T::GearByte0 ? 0 : 1;
        if (auto *f = w.ctl<QLineEdit>(kGearByte, k))
            f->setText(QString::number(value));
        // Byte 1 also decides the byte order: a 0 ticks the box, anything else clears it. Setting
        // the text above has already combined the bytes under the old order, so they are combined
        // once more below.
        if (k == 1)
            if (auto *box = w.ctl<QCheckBox>(kLittleEndian))
                box->setChecked(value == 0);
        AdjustMotorGearByteToLittleEndian();
        return;
    }
    case T::PwmHigh:
    case T::PwmLow: {
        auto *label = w.ctl<QLabel>(kPwmLabel);
        // The label's present text is passed in along with the new byte, since this row has no
        // entry in pHalves to hold the part received earlier.
        setPwmLabel(mfxmotor::PwmText(label ? MfxForm::captionOf(label) : QString(), t.part == T::PwmHigh ? 1 : 2, value));
        return;
    }
    }
}

// Enables or disables the read and write buttons of a range of rows and gives each its CV and
// index. A first group of 999 stands for the two speed table buttons instead. Indexes count on
// from firstIndex: with firstGroup 5 and firstIndex 2, row 7 gets index 4.
void MfxPageMotor::EnableGroupBoxMotor(qint64 cv, qint64 firstGroup, qint64 lastGroup, qint64 firstIndex,
                                       qint64 count, bool enable)
{
    if (firstGroup == 999) {
        for (const QString &name :
             {QStringLiteral("PushButtonSpeedReadAllSpeedCVs"), QStringLiteral("PushButtonSpeedWriteSelectedSpeedCVs")})
            if (auto *b = w.ctl<CVReadWritePushButton>(name))
                b->SetToM4CV(cv, firstIndex, count, enable);
        return;
    }
    // The range is cut to the rows that exist, so a caller may pass a generous end, such as the 40
    // used for clearing.
    for (qint64 i = qMax<qint64>(firstGroup, 0); i <= qMin<qint64>(lastGroup, mfxmotor::kRowCount - 1); ++i) {
        if (auto *box = w.ctl<QWidget>(QStringLiteral("GroupBoxMotor"), int(i)))
            box->setEnabled(enable);
        for (const QString &name : {QStringLiteral("PushButtonMotorReadCV"), QStringLiteral("PushButtonMotorWriteCV")})
            if (auto *b = w.ctl<CVReadWritePushButton>(name, int(i)))
                b->SetToM4CV(cv, firstIndex + i - firstGroup, count, enable);
    }
    // The brake bits a motor block version has: the marker bit before version 2, the two DC
    // bits from version 2 on.
    if (firstGroup <= 22 && lastGroup >= 22) {
        const MfxDecoderModel *m = model();
        const qint64 version = enable && m ? m->GetBlockVersion(0) : 0;
        for (int bit : {0, 4, 5})
            if (auto *box = w.ctl<QCheckBox>(kBrakeBits, bit))
                box->setEnabled(enable && (bit == 0 ? version < 2 : version > 1));
    }
}

// Empties the page and disables its buttons. The controls are reset before the fields, because
// moving a slider writes its 0 into the field; emptied first, the fields could end up showing 0 as
// if it had been read.
void MfxPageMotor::ClearAllMotorCVInputFields()
{
    for (int row = 0; row < mfxmotor::kRowCount; ++row)
        if (auto *slider = w.ctl<QSlider>(kSlider, row))
            slider->setValue(0);
    setPwmLabel(QString());
    for (const QString &name : {QStringLiteral("CheckBoxMotorCVDirection")})
        if (auto *box = w.ctl<QCheckBox>(name))
            box->setChecked(false);
    SetMFXMotorBremsstreckenValue(0);
    SetMFXMotorBremswegKonfigValue(0);
    for (int row = 0; row < mfxmotor::kRowCount; ++row)
        setField(row, QString());
    // Row 24 leaves the byte fields alone when its text is empty, so they are cleared here. The
    // flag stops their change from putting unknown into the row just emptied.
    const bool was = w.WeAreFillingEditField;
    w.WeAreFillingEditField = true;
    for (int k = 0; k < 2; ++k)
        if (auto *f = w.ctl<QLineEdit>(kGearByte, k))
            f->clear();
    w.WeAreFillingEditField = was;
    // Forgets received halves, so that one from the previous decoder is never paired with one from
    // the next.
    pHalves = {};
    EnableGroupBoxMotor(-1, 0, 40, 1, 0, false);
    EnableGroupBoxMotor(-1, 999, 999, 3, 0, false);
}

// Asks for the row's bytes and returns whether the request was accepted, not whether an answer
// came. The values arrive later through SetMFXMotorValue; they must not come before this method
// has blanked the row, or they would be wiped.
bool MfxPageMotor::ReadRow(int row)
{
    const auto *r = RowOf(row);
    const qint64 cv = startCV(row);
    if (!r || cv < 0) {
        platform::dialogs().beep();
        return false;
    }
    // A refused read (a run going on, another decoder) leaves the row as it was.
    if (!w.RequestCVs(cv, r->index, r->bytes))
        return false;
    // Until the answer comes the row shows "unknown", so a lost answer is never taken for a
    // value and written back.
    if (r->shown == Shown::Slider)
        if (auto *slider = w.ctl<QSlider>(kSlider, row))
            slider->setValue(0);
    // Without this, the first new half would join an old one: after 300 (high 1, low 44), a new
    // high byte 2 would briefly show 556.
    if (const int slot = halvesSlot(row); slot >= 0)
        pHalves[size_t(slot)] = {};
    if (row == 24) {
        const bool was = w.WeAreFillingEditField;
        w.WeAreFillingEditField = true;
        for (int k = 0; k < 2; ++k)
            if (auto *f = w.ctl<QLineEdit>(kGearByte, k))
                f->setText(mfxmotor::TextUnknown());
        w.WeAreFillingEditField = was;
    }
    if (row == 20)
        setPwmLabel(QString());
    // Comes last because resetting the slider above writes 0 into the field, which would pass for
    // a value.
    setField(row, mfxmotor::TextUnknown());
    return true;
}

// Sends the row as it is shown now. The result tells whether the write was accepted for sending;
// the shown values aren't changed here.
bool MfxPageMotor::WriteRow(int row)
{
    const auto *r = RowOf(row);
    const qint64 cv = startCV(row);
    if (!r || cv < 0) {
        platform::dialogs().beep();
        return false;
    }
    // The texts of all possible sources are collected whatever the row, unconverted; WriteHex
    // picks by row and can name a text it refuses. On refusal the message goes to the status line
    // and nothing is sent.
    mfxmotor::WriteInput in;
    in.field = field(row) ? field(row)->text() : QString();
    for (int k = 0; k < 2; ++k)
        if (auto *f = w.ctl<QLineEdit>(kGearByte, k))
            (k == 0 ? in.gearByte0 : in.gearByte1) = f->text();
    if (auto *label = w.ctl<QLabel>(kPwmLabel))
        in.pwmLabel = MfxForm::captionOf(label);
    QString hex, error;
    if (!mfxmotor::WriteHex(row, in, &hex, &error)) {
        w.SetStatusText(error, true);
        platform::dialogs().beep();
        return false;
    }
    return w.WriteCVs(cv, r->index, r->bytes, hex);
}
