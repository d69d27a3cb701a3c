#include "mfx/ui/MfxPagePreferences.h"

#include "app/App.h"
#include "mfx/ui/MfxForm.h"

void MfxPagePreferences::BindHandlers(MfxHandlers &h)
{
    // The chosen row is the number of ticks, "    0 ms" included: the engine never waits less
    // than a tick for an answer, whatever is stored.
    h.bind(QStringLiteral("PopupMenuDelayBetweenTwoCVReads_Change"), [](MfxEvent &e) {
        if (e.row >= 0)
            App::get().gDelayTicksBetweenMfxCVRead = e.row;
        return true;
    });
    h.bind(QStringLiteral("PopupMenuTimeOutWriteCV_Change"), [](MfxEvent &e) {
        if (e.row >= 0)
            App::get().gDelayTicksTimeoutMfxCVWrite = e.row;
        return true;
    });
}
