#pragma once
// The one block page mechanism of the mfx window: a page whose values are described by an
// MfxBlockTable (mfx/MfxBlockValues.h) gets its read and write buttons, value fields, sliders,
// pop-up menus and bit check boxes working from that table alone:
//
// - Enabling: an enabling call of the walk for the page (MfxBlockTable::calls) enables the group
//   box of every value whose element the decoder model holds and binds its read and write
//   buttons (CVReadWritePushButton::SetToM4CV: CV, first index, byte count, help tag). A
//   read-only value's write button stays disabled.
// - Read button: beeps for an absent element; else asks the engine for the value's bytes and,
//   once the request was taken (not while another run goes on), shows "0" (slider 0). The
//   answers come back through PageValue and are shown once complete; a read that ends without
//   all its bytes empties the fields (PageReadFailed), so Write refuses them.
// - Write button: beeps for an absent element; refuses a field that holds no value of the
//   value's width (message on the status line); else writes the bytes, first index first. A list
//   (Custom) writes only the cells that hold a byte.
// - Field: every change of its text (by the user or the program) moves the slider, selects the
//   pop-up row and sets the bit boxes of the same value, with WeAreFillingEditField set so that
//   they do not write back. Slider and pop-up changes made by the user write the field; a bit
//   box click changes its own bit only.
// - Clear (ClearValues, at opening and before a walk with "clear values" ticked): every group
//   disabled, its buttons unbound, every field empty.
//
// A page with controls of its own (lists, labels that show a value as a time, composite bytes)
// derives from this class and adds them through the hooks below; it keeps the steps above.
#include "mfx/MfxBlockValues.h"
#include "mfx/ui/MfxPage.h"

#include <functional>

struct MfxStep;
class QAbstractButton;
class QLineEdit;
class QWidget;

class MfxBlockPage : public MfxPage
{
public:
    MfxBlockPage(WindowMfxProgramming &window, const MfxBlockTable &table);

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override { ClearValues(); }
    void PageValue(const MfxPageValue &value) override;
    void PageReadFailed(qint64 cv, qint64 index, qint64 count) override;
    void PageCall(const MfxPageCall &call) override;
    void ClearValues() override;
    // The telemetry, energy and SUSI pages (14, 15, 16) keep their values on the short way.
    bool ClearedByShortWay() const override { return table().page < 14 || table().page > 16; }
    void Layout(int windowWidth, int windowHeight) override;

    // The steps, by section and member index (what a button press runs).
    void Read(int section, int member);
    void Write(int section, int member);
    // Enables and binds the values whose elements the decoder model holds.
    void EnablePresentValues();

    const MfxBlockTable &table() const { return pValues.table(); }
    const MfxDecoderModel &model() const;
    QLineEdit *field(int section, int member) const;
    QWidget *control(const QString &name, int index) const;
    // A run of row writes is going on (RunRowWrites).
    bool RowWritesRunning() const { return pRowWritesRunning; }

protected:
    // After the field's own dependents followed a new text (number: its leading number).
    virtual void FieldChanged(int /*section*/, int /*member*/, const QString & /*text*/) {}
    // After a slider's value changed (the field has followed unless the field moved it).
    virtual void SliderChanged(int /*section*/, int /*member*/, int /*value*/) {}
    // A byte of a Custom value arrived (position from 0).
    virtual void ShowCustom(const MfxBlockShown & /*shown*/) {}
    // Before a Custom value is read: empty what shows it.
    virtual void ResetCustom(int /*section*/, int /*member*/) {}
    // The texts of a Custom value's bytes for a write.
    virtual QStringList CustomTexts(int /*section*/, int /*member*/) const { return {}; }
    // After the generic clearing.
    virtual void Cleared() {}
    // The text a field shows for an arrived byte or number (by default the number in decimal).
    virtual QString ShownText(const MfxBlockShown &shown) const { return QString::number(shown.number); }
    // The texts of a value's fields as the write turns them into bytes (by default unchanged).
    virtual QStringList WriteTexts(int /*section*/, int /*member*/, const QStringList &texts) const { return texts; }

    // Sets a field's text (its text handler runs and the dependents follow).
    void SetField(int section, int member, const QString &text);
    // Writes rows one after the other (one step a row). `lock` (true) locks the buttons that
    // start such runs until the run has ended (false); the status line then says how many rows
    // failed, unless the user cancelled. False when nothing was started (a run or request still
    // going on: beep; no valid decoder address).
    bool RunRowWrites(const QList<MfxStep> &steps, const std::function<void(bool locked)> &lock);

    MfxBlockValues pValues;

private:
    void onFieldText(int section, int member, const QString &text);
    void bindButtons(int section, const MfxBlockValue &v, qint64 cv, bool enable);
    QWidget *sectionControl(int section, const QString MfxBlockSection::*name, int index) const;
    QAbstractButton *bitBox(const MfxBlockValue &v, int bit) const;

    bool pRowWritesRunning = false;
};
