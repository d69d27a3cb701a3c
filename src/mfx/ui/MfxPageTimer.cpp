#include "mfx/ui/MfxBlockPages.h"

#include "mfx/ui/WindowMfxProgramming.h"

#include <QLabel>

MfxPageTimer::MfxPageTimer(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::TimerPage()) {}

QString MfxPageTimer::TimeText(double seconds)
{
    QString text = QString::number(seconds, 'f', 2);
    // No digit before the decimal point when the whole part is 0.
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    return text + QStringLiteral(" sec.");
}

void MfxPageTimer::SliderChanged(int section, int member, int value)
{
    // Section 0: timer lines, a step is 0.25 s; section 1: random lines, a step is 0.01 s.
    const QString label = section == 0 ? QStringLiteral("StaticTextExplainTimerCV") : QStringLiteral("StaticTextExplainRandomCV");
    if (auto *text = qobject_cast<QLabel *>(control(label, member)))
        text->setText(TimeText(section == 0 ? value * 0.25 : value / 100.0));
}
