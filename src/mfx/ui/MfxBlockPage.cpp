/*
 * Drives a page of decoder values from a table that names the controls of each section. The edit
 * field is the centre: sliders, pop-ups and bit boxes write their number into it, and its text
 * change sets them in turn, with WeAreFillingEditField keeping the slider and pop-up from writing
 * back. Read and Write turn a section and member into a CV request through pValues, and arriving
 * values or failed reads end up in the fields again. Values with Custom coding bypass the fields
 * and go through the Custom functions instead.
 */
#include "mfx/ui/MfxBlockPage.h"
#include "mfx/MfxStatusTexts.h"
#include "app/App.h"

#include "controls/SmallControls.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <memory>

namespace {

// Sets a flag for the length of a scope and puts the old state back.
class FlagScope
{
public:
    // Restoring the earlier state instead of false matters when scopes nest: the end of an inner
    // one must not clear the flag for the outer one.
    explicit FlagScope(bool &flag) : f(flag), was(flag) { f = true; }
    ~FlagScope() { f = was; }

private:
    bool &f;
    bool was;
};

} // namespace

MfxBlockPage::MfxBlockPage(WindowMfxProgramming &window, const MfxBlockTable &table)
    : MfxPage(window), pValues(table)
{
}

const MfxDecoderModel &MfxBlockPage::model() const
{
    return w.engine().model();
}

QWidget *MfxBlockPage::control(const QString &name, int index) const
{
    // An empty name means that the table gives no such control. It yields null like a failed cast
    // does, so callers need just one check.
    return name.isEmpty() ? nullptr : w.form().control(name, index);
}

// The member pointer selects which of the section's control names is meant, so one range check
// serves fields, sliders, buttons and groups alike.
QWidget *MfxBlockPage::sectionControl(int section, const QString MfxBlockSection::*name, int index) const
{
    if (section < 0 || section >= table().sections.size())
        return nullptr;
    return control(table().sections.at(section).*name, index);
}

QAbstractButton *MfxBlockPage::bitBox(const MfxBlockValue &v, int bit) const
{
    // Boxes of several values can share one control array. With bitsBase 8, bit 3 is the box with
    // index 11. A single box without an index can stand for bit 0 only.
    if (auto *box = qobject_cast<QAbstractButton *>(control(v.bits, v.bitsBase + bit)))
        return box;
    return bit == 0 ? qobject_cast<QAbstractButton *>(control(v.bits, MfxForm::kNoIndex)) : nullptr;
}

QLineEdit *MfxBlockPage::field(int section, int member) const
{
    return qobject_cast<QLineEdit *>(sectionControl(section, &MfxBlockSection::field, member));
}

// The handlers capture the section number and look the section up again when the event comes. They
// also capture this, so the page has to live as long as they can be called.
void MfxBlockPage::BindHandlers(MfxHandlers &h)
{
    // Several values may use the same pop-up or box name. The names are collected first so that
    // each is bound once, and its handler then searches all values for those concerned.
    QStringList popups, bitBoxes;
    for (int s = 0; s < table().sections.size(); ++s) {
        const MfxBlockSection &sec = table().sections.at(s);
        if (!sec.read.isEmpty())
            h.bind(sec.read + QStringLiteral("_Action"), [this, s](MfxEvent &e) {
                Read(s, e.index);
                return true;
            });
        if (!sec.write.isEmpty())
            h.bind(sec.write + QStringLiteral("_Action"), [this, s](MfxEvent &e) {
                Write(s, e.index);
                return true;
            });
        if (!sec.field.isEmpty())
            h.bind(sec.field + QStringLiteral("_TextChange"), [this, s](MfxEvent &e) {
                onFieldText(s, e.index, e.text);
                return true;
            });
        if (!sec.slider.isEmpty())
            h.bind(sec.slider + QStringLiteral("_ValueChanged"), [this, s](MfxEvent &e) {
                QLineEdit *edit = field(s, e.index);
                // While the field itself is setting the slider, the text must stay. Otherwise 300
                // typed beside a slider ending at 255 would be replaced by the clamped 255.
                if (!w.WeAreFillingEditField && edit)
                    edit->setText(QString::number(e.value));
                e.control->setToolTip(edit ? edit->text() : QString());
                SliderChanged(s, e.index, e.value);
                return true;
            });
        for (const MfxBlockValue &v : sec.values) {
            if (!v.popup.isEmpty() && !popups.contains(v.popup))
                popups << v.popup;
            if (!v.bits.isEmpty() && !bitBoxes.contains(v.bits))
                bitBoxes << v.bits;
        }
    }
    // A pop-up row chosen (not while its field fills it) writes the row number into the field.
    for (const QString &popup : popups)
        h.bind(popup + QStringLiteral("_Change"), [this, popup](MfxEvent &e) {
            // A negative row means that nothing is selected, which is also what onFieldText sets
            // for a number without a row.
            if (w.WeAreFillingEditField || e.row < 0)
                return true;
            for (int s = 0; s < table().sections.size(); ++s)
                for (const MfxBlockValue &v : table().sections.at(s).values)
                    if (v.popup == popup && v.popupIndex == e.index)
                        SetField(s, v.member, QString::number(e.row));
            return true;
        });
    // A bit box the user clicks changes its own bit of the field's number.
    for (const QString &boxes : bitBoxes)
        h.bind(boxes + QStringLiteral("_Action"), [this, boxes](MfxEvent &e) {
            auto *box = qobject_cast<QAbstractButton *>(e.control);
            for (int s = 0; s < table().sections.size() && box; ++s)
                for (const MfxBlockValue &v : table().sections.at(s).values) {
                    // With two values at bitsBase 0 and 8, box index 11 is bit 11 for the first,
                    // which is skipped, and bit 3 for the second.
                    const int bit = e.index == MfxForm::kNoIndex ? 0 : e.index - v.bitsBase;
                    if (v.bits != boxes || bit < 0 || bit > 7)
                        continue;
                    QLineEdit *edit = field(s, v.member);
                    const qint64 n = MfxBlockValues::LeadingNumber(edit ? edit->text() : QString());
                    SetField(s, v.member, QString::number(MfxBlockValues::WithBit(n, bit, box->isChecked())));
                }
            return true;
        });
}

void MfxBlockPage::SetField(int section, int member, const QString &text)
{
    if (QLineEdit *edit = field(section, member))
        edit->setText(text);
}

// Brings the other controls of a value in line with its field. Only a Number value whose first
// field changed has such dependents; for other fields just FieldChanged is called. That call comes
// after the scope of the flag, so it sees the flag as it was before.
void MfxBlockPage::onFieldText(int section, int member, const QString &text)
{
    // The value whose own field this is (a value's dependents follow its first field).
    const MfxBlockValue *v = nullptr;
    if (section >= 0 && section < table().sections.size())
        for (const MfxBlockValue &x : table().sections.at(section).values)
            if (x.firstField() == member && x.coding == MfxBlockValue::Number)
                v = &x;
    if (v) {
        FlagScope filling(w.WeAreFillingEditField);
        // An empty field is not the number 0: the pop-up loses its selection, the boxes are
        // unchecked, and the slider keeps its place unless the table asks for a reset.
        const bool empty = text.trimmed().isEmpty();
        const qint64 n = MfxBlockValues::LeadingNumber(text);
        if (v->has(MfxBlockValue::Slider))
            if (auto *slider = qobject_cast<QSlider *>(sectionControl(section, &MfxBlockSection::slider, member)))
                if (!empty || table().clearResetsSliders)
                    slider->setValue(int(std::clamp<qint64>(n, slider->minimum(), slider->maximum())));
        if (!v->popup.isEmpty())
            if (auto *popup = qobject_cast<QComboBox *>(control(v->popup, v->popupIndex)))
                popup->setCurrentIndex(!empty && n >= 0 && n < popup->count() ? int(n) : -1);
        if (!v->bits.isEmpty())
            for (int bit = 0; bit < 8; ++bit)
                if (QAbstractButton *box = bitBox(*v, bit)) {
                    // The handler of the boxes does not look at the filling flag, so their signals
                    // are held back here. For n = 5 the boxes of bits 0 and 2 are checked.
                    const QSignalBlocker quiet(box);
                    box->setChecked(!empty && ((n >> bit) & 1));
                }
    }
    FieldChanged(section, member, text);
}

void MfxBlockPage::bindButtons(int section, const MfxBlockValue &v, qint64 cv, bool enable)
{
    // The span from the model is used only when it belongs to the CV being bound. Otherwise, and
    // when disabling, the index and byte count come from the table.
    MfxBlockSpan span = MfxBlockValues::Span(model(), v);
    if (!enable || span.cv != cv)
        span = {cv, v.index, v.bytes, v.firstField()};
    if (auto *read = qobject_cast<CVReadWritePushButton *>(sectionControl(section, &MfxBlockSection::read, v.member)))
        read->SetToM4CV(cv, span.index, span.count, enable);
    if (auto *write = qobject_cast<CVReadWritePushButton *>(sectionControl(section, &MfxBlockSection::write, v.member))) {
        write->SetToM4CV(cv, span.index, span.count, enable);
        // Must follow SetToM4CV, which is given the general enable state, so that the write button
        // of a read-only value ends up disabled.
        if (v.has(MfxBlockValue::ReadOnly))
            write->setEnabled(false);
    }
}

void MfxBlockPage::EnablePresentValues()
{
    const MfxDecoderModel &m = model();
    for (int s = 0; s < table().sections.size(); ++s)
        for (const MfxBlockValue &v : table().sections.at(s).values) {
            // A negative CV means that this decoder has no such element. Its controls are left as
            // they are, since disabling is the work of ClearValues.
            const qint64 cv = v.element.cv(m);
            if (cv < 0)
                continue;
            if (QWidget *group = sectionControl(s, &MfxBlockSection::group, v.group))
                group->setEnabled(true);
            bindButtons(s, v, cv, true);
        }
}

void MfxBlockPage::PageCall(const MfxPageCall &call)
{
    if (table().calls.contains(call.kind))
        EnablePresentValues();
}

void MfxBlockPage::PageValue(const MfxPageValue &value)
{
    if (!table().receivers.contains(value.receiver))
        return;
    // One received byte run can touch several values. A negative field marks a value without an
    // edit field of its own.
    for (const MfxBlockShown &shown : pValues.Take(model(), value.cv, value.index, value.value)) {
        if (shown.field < 0)
            ShowCustom(shown);
        else
            SetField(shown.section, shown.field, ShownText(shown));
    }
}

void MfxBlockPage::PageReadFailed(qint64 cv, qint64 index, qint64 count)
{
    // Every value that has a byte in the failed read shows nothing (a write then refuses it).
    for (int s = 0; s < table().sections.size(); ++s)
        for (const MfxBlockValue &v : table().sections.at(s).values) {
            const MfxBlockSpan span = MfxBlockValues::Span(model(), v);
            // Skips spans that do not overlap the failed read. Bytes 4 and 5 (index 4, count 2)
            // are hit by a read of index 5, but not by one that starts at 6, because 4 + 2 <= 6.
            if (span.cv != cv || span.index + span.count <= index || index + count <= span.index)
                continue;
            if (v.coding == MfxBlockValue::Custom) {
                ResetCustom(s, v.member);
                continue;
            }
            // A ByteFields value shows each byte in its own field, any other coding uses one field
            // for the whole span.
            const int fields = v.coding == MfxBlockValue::ByteFields ? span.count : 1;
            for (int k = 0; k < fields; ++k)
                SetField(s, span.field + k, QString());
        }
}

void MfxBlockPage::Read(int section, int member)
{
    MfxBlockRequest r;
    if (!pValues.Read(model(), section, member, &r)) {
        platform::dialogs().beep();
        return;
    }
    // What the value shows is reset only once its request was taken: a refused read (a run
    // still going on, another decoder) leaves it as it was.
    if (!w.RequestCVs(r.cv, r.index, r.count))
        return;
    // There is no null check here: the value is taken to exist because pValues.Read has accepted
    // the same section and member.
    const MfxBlockValue *v = table().value(section, member);
    if (v->coding == MfxBlockValue::Custom) {
        ResetCustom(section, member);
    } else {
        const int fields = v->coding == MfxBlockValue::ByteFields ? int(r.count) : 1;
        const int first = MfxBlockValues::Span(model(), *v).field;
        // The fields show 0 until the answer arrives through PageValue; if the read fails,
        // PageReadFailed empties them.
        for (int k = 0; k < fields; ++k)
            SetField(section, first + k, QStringLiteral("0"));
        if (auto *slider = qobject_cast<QSlider *>(sectionControl(section, &MfxBlockSection::slider, member)))
            slider->setValue(0);
    }
}

void MfxBlockPage::Write(int section, int member)
{
    // May be null for an unknown member. The texts then stay empty, and the code after the check
    // relies on pValues.Write refusing the request.
    const MfxBlockValue *v = table().value(section, member);
    QStringList texts;
    if (v && v->coding == MfxBlockValue::Custom) {
        texts = CustomTexts(section, member);
    } else if (v) {
        const MfxBlockSpan span = MfxBlockValues::Span(model(), *v);
        const int fields = v->coding == MfxBlockValue::ByteFields ? span.count : 1;
        for (int k = 0; k < fields; ++k) {
            QLineEdit *edit = field(section, span.field + k);
            // A missing field still adds an empty text, which keeps the texts in step with the
            // bytes of the span.
            texts << (edit ? edit->text() : QString());
        }
        texts = WriteTexts(section, member, texts);
    }
    MfxBlockRequest r;
    QString error;
    if (!pValues.Write(model(), section, member, texts, &r, &error)) {
        platform::dialogs().beep();
        if (!error.isEmpty())
            w.SetStatusText(error, true);
        return;
    }
    if (v->coding == MfxBlockValue::Custom) {
        // Only the cells that hold a byte, each its own write.
        QList<MfxStep> steps;
        // A negative entry marks a cell without a byte. Bytes 5, -1, 7 from index 10 on become two
        // writes, at 10 and 12, and the cell at 11 is not touched.
        for (int k = 0; k < r.bytes.size(); ++k)
            if (r.bytes[k] >= 0)
                steps << MfxStep::write(r.cv, r.index + k, r.bytes[k]);
        if (!w.BindEngineToAddress())
            return;
        if (!w.engine().Run(steps) && w.engine().busy())
            platform::dialogs().beep();
        return;
    }
    w.WriteCVs(r.cv, r.index, r.count, r.hex);
}

bool MfxBlockPage::RunRowWrites(const QList<MfxStep> &steps, const std::function<void(bool)> &lock)
{
    // One run of row writes at a time. The result is true only if the run was started, and only
    // then is lock called, with true now and with false at the end.
    if (pRowWritesRunning || steps.isEmpty() || !w.BindEngineToAddress())
        return false;
    // The callbacks run after this function has returned, so the counter is shared between them
    // instead of being a local variable.
    auto failed = std::make_shared<int>(0);
    QPointer<WindowMfxProgramming> win(&w);
    const int total = int(steps.size());
    const bool started = w.engine().Run(
        steps, [failed](const MfxResult &r) { *failed += r.ok() ? 0 : 1; },
        [this, win, failed, total, lock](const MfxResult &last) {
            // The window may be gone when the run ends. This test has to come before any use of
            // the page or the window.
            if (!win)
                return;
            pRowWritesRunning = false;
            lock(false);
            // A cancelled run unlocks the rows like any other but shows no count of failures.
            if (last.outcome != MfxResult::Cancelled && *failed > 0)
                w.SetStatusText(mfxtexts::Error(App::get().gLanguage,
                                                mfxtexts::RowsNotWritten(App::get().gLanguage, *failed, total)),
                                true);
        });
    if (!started) {
        // A refusal for another decoder has beeped already.
        if (w.engine().busy())
            platform::dialogs().beep();
        return false;
    }
    // Set only after Run has returned, so this relies on the final callback coming later than
    // that; it is the callback that clears the flag.
    pRowWritesRunning = true;
    lock(true);
    return true;
}

// Brings the page back to the state without a decoder: stored bytes forgotten, groups and buttons
// disabled, fields emptied. Cleared comes last and so finds all of this done.
void MfxBlockPage::ClearValues()
{
    pValues.Forget();
    for (int s = 0; s < table().sections.size(); ++s)
        for (const MfxBlockValue &v : table().sections.at(s).values) {
            if (QWidget *group = sectionControl(s, &MfxBlockSection::group, v.group))
                group->setEnabled(false);
            bindButtons(s, v, -1, false);
            if (table().clearResetsSliders)
                if (auto *slider = qobject_cast<QSlider *>(sectionControl(s, &MfxBlockSection::slider, v.member))) {
                    // Without the flag the slider's handler would write its number into the field.
                    FlagScope filling(w.WeAreFillingEditField);
                    slider->setValue(0);
                }
            for (int k = 0; k < v.fieldCount(); ++k)
                SetField(s, v.firstField() + k, QString());
        }
    Cleared();
}

void MfxBlockPage::Layout(int, int)
{
    // The two size arguments are not used; a table without a canvas name has nothing to lay out.
    if (!table().canvas.isEmpty())
        w.ApplyPageRule(table().canvas, table().scrollBar, true);
}
