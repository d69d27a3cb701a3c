/*
 * Ties a mode check box and six percent labels to the fields and sliders of the block page. A
 * click on the box writes 1 or 0 into field 0, and FieldChanged carries that field's text back to
 * the box. SliderChanged passes a slider's value to PercentText and shows the result in the
 * matching label.
 */
#include "mfx/ui/MfxBlockPages.h"

#include "app/App.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QAbstractButton>
#include <QLabel>

#include <cmath>

namespace {
const QString kMode = QStringLiteral("CheckBoxZuzizuviruSimMode");
} // namespace

MfxPageSimulation::MfxPageSimulation(WindowMfxProgramming &window)
    : MfxBlockPage(window, mfxblocks::SimulationPage())
{
}

QString MfxPageSimulation::PercentText(int slider, int value)
{
    const App &app = App::get();
    QString name;
    switch (slider) {
    case 1: case 13: name = app.LanguageStringWater() + QStringLiteral(" / ") + app.LanguageStringDiesel(); break;
    case 2: case 14: name = app.LanguageStringKohle() + QStringLiteral(" / ") + WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextOil")); break;
    case 3: case 15: name = app.LanguageStringSand(); break;
    default: return {};
    }
    // The full scale is 255, rounded to whole percent: 128 gives 50 and 255 gives 100.
    return name + QStringLiteral(":  ") + QString::number(std::lround(value * 100.0 / 255.0)) + QStringLiteral(" %");
}

void MfxPageSimulation::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    // Only a click of the user changes the mode field; the field's own changes set the box
    // without coming back here.
    h.bind(kMode + QStringLiteral("_Action"), [this](MfxEvent &e) {
        auto *box = qobject_cast<QAbstractButton *>(e.control);
        SetField(0, 0, box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    });
    // The simulation shortcut walks all nine fixed groups; the motor shortcut (their first
    // four) stays with the motor page.
    w.onShortWay = [win = &w, other = w.onShortWay](int which) {
        // The handler found here before is kept in the capture and still gets each number other
        // than 1, so this has to run after that handler was set.
        if (which == 1)
            win->StartShortWay(MfxEngine::ShortWayGroupOffsets());
        else if (other)
            other(which);
    };
}

void MfxPageSimulation::FieldChanged(int, int member, const QString &text)
{
    // Any number from 1 up ticks the box; 0 or a negative one unticks it.
    if (member == 0)
        if (auto *box = qobject_cast<QAbstractButton *>(control(kMode, -1)))
            box->setChecked(MfxBlockValues::LeadingNumber(text) >= 1);
}

void MfxPageSimulation::SliderChanged(int, int member, int value)
{
    static const char *const labels[] = {"StaticTextExplainFuelActualACV", "StaticTextExplainFuelActualBCV",
                                         "StaticTextExplainFuelActualCCV", "StaticTextExplainNotlaufschwelleACV",
                                         "StaticTextExplainNotlaufschwelleBCV", "StaticTextExplainNotlaufschwelleCCV"};
    // Sliders 1 to 3 map to labels 0 to 2 and sliders 13 to 15 to labels 3 to 5, so 14 gives 4.
    // These are the same six numbers that PercentText has a name for.
    const int k = member >= 1 && member <= 3 ? member - 1 : member >= 13 && member <= 15 ? member - 10 : -1;
    if (k < 0)
        return;
    if (auto *label = qobject_cast<QLabel *>(control(QString::fromLatin1(labels[k]), -1)))
        label->setText(PercentText(member, value));
}
