// The files mixin's operations that touch windows.
#include "app/App.h"
#include "app/ui/WindowMain.h"

#include <QWidget>

void AppFiles::SetWindowModified(QObject *window, bool changed)
{
    if (auto *widget = qobject_cast<QWidget *>(window))
        widget->setWindowModified(changed);
    if (changed)
        if (WindowMain *main = WindowMain::existing())
            main->setWindowModified(true);
}
