#pragma once
// The program's real boxes (the widget dialogs) for the lifetime of the object, then the dialogs
// the test had before; the boxes still up are gone with it.
#include "controls/WindowYesNoCancel.h"
#include "platform/Dialogs.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

namespace testsupport {

class RealBoxes
{
public:
    explicit RealBoxes(platform::Dialogs *after) : pAfter(after) { platform::setDialogs(&pWidgets); }
    ~RealBoxes()
    {
        platform::setDialogs(pAfter);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(top))
                top->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

private:
    platform::WidgetDialogs pWidgets{WindowYesNoCancel::Make};
    platform::Dialogs *pAfter;
};

} // namespace testsupport
