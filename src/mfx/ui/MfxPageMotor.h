#pragma once
#include "mfx/ui/MfxPage.h"

#include <QtGlobal>

#include <array>

class MfxDecoderModel;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Page 2 ("Motor"): one row per motor setting, read and written through the window's engine (whose
// model holds the start CVs the walk found); row n's group box, read and write buttons, value
// field and slider share the index n. What each row stands for is mfxmotor::RowOf (MfxMotorRows.h).
//
// A field shows "unknown" from its read request until the answer arrives, and a write sends
// only a value that is valid for its element; a byte whose bits are shown by check boxes keeps
// the bits that have no box.
class MfxPageMotor : public MfxPage
{
public:
    using MfxPage::MfxPage;

    void BindHandlers(MfxHandlers &h) override;
    // The window opens: the page is emptied and every row disabled.
    void InitPage() override { ClearAllMotorCVInputFields(); }
    void Layout(int windowWidth, int windowHeight) override;

    // The window's engine hands over the walk's enabling calls and the motor answers.
    void PageCall(const MfxPageCall &call) override;
    void PageValue(const MfxPageValue &value) override;

    // A read answer of a motor element (the engine's SetMFXMotorValue receiver).
    void SetMFXMotorValue(qint64 cv, qint64 index, qint64 value);
    // The walk found a motor element: rows first..last read and write (cv, firstIndex + row -
    // first, count). First 999: the speed table's read-all and write-selected buttons.
    void EnableGroupBoxMotor(qint64 cv, qint64 firstGroup, qint64 lastGroup, qint64 firstIndex, qint64 count,
                             bool enable);
    void ClearAllMotorCVInputFields();

    // The row buttons. False when nothing went out (element not found, invalid value, busy).
    bool ReadRow(int row);
    bool WriteRow(int row);

    // The popup and bit setters (from a number text or value).
    void SetMFXMotorTypePopupMenu(const QString &text);
    void SetMFXMotorAnalogReglerPopupMenu(const QString &text);
    void SetMFXMotorAnalogTypPopupMenu(const QString &text);
    void SetMFXMotorBremsstreckenValue(qint64 value);
    void SetMFXMotorBremswegKonfigValue(qint64 value);
    void AdjustMotorGearByteToLittleEndian();

private:
    const MfxDecoderModel *model() const;
    qint64 startCV(int row) const;
    QLineEdit *field(int row) const;
    void setField(int row, const QString &text);
    void fieldChanged(int row, const QString &text);
    void bitBoxChanged(const QString &name, int bit);
    void setPwmLabel(const QString &text);

    // The two bytes of the 16-bit rows (16 EMK-Max, 28 wheel) as they arrive; the row shows
    // its value once both have come.
    struct Halves
    {
        qint64 high = 0, low = 0;
        bool haveHigh = false, haveLow = false;
    };
    std::array<Halves, 2> pHalves;
};
