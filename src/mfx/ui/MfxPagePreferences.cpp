#include "mfx/ui/MfxPagePreferences.h"

#include "app/App.h"
#include "mfx/ui/MfxForm.h"

#include <QComboBox>

void MfxPagePreferences::BindHandlers(MfxHandlers &h)
{
    // The chosen row is the number of ticks. A write time-out of 0 would fail every write at
    // once: its smallest row is 1.
    h.bind(QStringLiteral("PopupMenuDelayBetweenTwoCVReads_Change"), [](MfxEvent &e) {
        if (e.row >= 0)
            App::get().gDelayTicksBetweenMfxCVRead = e.row;
        return true;
    });
    h.bind(QStringLiteral("PopupMenuTimeOutWriteCV_Change"), [](MfxEvent &e) {
        if (e.row == 0) {
            if (auto *popup = qobject_cast<QComboBox *>(e.control); popup && popup->count() > 1) {
                popup->setCurrentIndex(1);   // raises Change again with row 1
                return true;
            }
        }
        if (e.row >= 1)
            App::get().gDelayTicksTimeoutMfxCVWrite = e.row;
        return true;
    });
}
