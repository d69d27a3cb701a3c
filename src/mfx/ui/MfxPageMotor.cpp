#include "mfx/ui/MfxPageMotor.h"

#include "app/App.h"

#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

bool MfxPageMotor::RowElement(int row, qint64 *cv, qint64 *index, qint64 *count) const
{
    // Rows 7 to 9: the regulation reference and parameters K and I, one byte each at indexes
    // 2 to 4 of the control element; row 20: the PWM element, two bytes from index 1.
    if (row >= 7 && row <= 9) {
        *cv = w.MotorElementCV(WindowMfxProgramming::MotorControl);
        *index = row - 5;
        *count = 1;
        return true;
    }
    if (row == 20) {
        *cv = w.MotorElementCV(WindowMfxProgramming::MotorPWM);
        *index = 1;
        *count = 2;
        return true;
    }
    return false;
}

void MfxPageMotor::BindHandlers(MfxHandlers &h)
{
    WindowMfxProgramming *win = &w;
    h.bind(QStringLiteral("PushButtonMotorReadCV_Action"), [this, win](MfxEvent &e) {
        qint64 cv = -1, index = 0, count = 0;
        if (!RowElement(e.index, &cv, &index, &count) || cv < 0) {
            platform::dialogs().beep();
            return true;
        }
        const bool was = win->WeAreFillingEditField;
        win->WeAreFillingEditField = true;
        if (auto *slider = win->ctl<QSlider>(QStringLiteral("SliderMotorCV"), e.index))
            slider->setValue(0);
        if (auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldMotorCV"), e.index))
            field->setText(QStringLiteral("0"));
        win->WeAreFillingEditField = was;
        win->RequestCVs(cv, index, count);
        return true;
    });
    h.bind(QStringLiteral("PushButtonMotorWriteCV_Action"), [this, win](MfxEvent &e) {
        qint64 cv = -1, index = 0, count = 0;
        if (!RowElement(e.index, &cv, &index, &count) || cv < 0) {
            platform::dialogs().beep();
            return true;
        }
        if (count == 1) {
            auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldMotorCV"), e.index);
            const qint64 value = (field ? field->text().trimmed().toLongLong() : 0) & 0xFF;
            win->WriteCVs(cv, index, 1, App::HexFormat(value, 2));
        } else {
            auto *label = win->ctl<QLabel>(QStringLiteral("StaticTextMotorCVPWM"));
            const QString hex = label ? label->text().left(4) : QString();
            if (hex.size() == 4)
                win->WriteCVs(cv, 1, 2, hex);
            else
                platform::dialogs().beep();
        }
        return true;
    });
    h.bind(QStringLiteral("RadioButtonMotorCVPWM_Action"), [win](MfxEvent &e) {
        auto *label = win->ctl<QLabel>(QStringLiteral("StaticTextMotorCVPWM"));
        if (!label)
            return true;
        const bool fast = label->text() == u"07A1h" || label->text() == u"0F42h";
        if (e.index == 0)
            label->setText(fast ? QStringLiteral("07A1h") : QStringLiteral("061Ah"));
        else
            label->setText(fast ? QStringLiteral("0F42h") : QStringLiteral("0C35h"));
        return true;
    });
    // A value typed into a standard row's field moves its slider, without the slider writing
    // back into the field.
    h.bind(QStringLiteral("EditFieldMotorCV_TextChange"), [win](MfxEvent &e) {
        const bool was = win->WeAreFillingEditField;
        win->WeAreFillingEditField = true;
        if (auto *slider = win->ctl<QSlider>(QStringLiteral("SliderMotorCV"), e.index))
            slider->setValue(int(e.text.trimmed().toLongLong()));
        win->WeAreFillingEditField = was;
        return true;
    });
}

void MfxPageMotor::Layout(int, int)
{
    w.ApplyPageRule(QStringLiteral("CanvasMotors"), QStringLiteral("ScrollBarMotors"), true);
}
