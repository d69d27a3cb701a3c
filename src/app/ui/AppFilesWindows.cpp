// The files mixin's operations that touch windows.
#include "app/App.h"
#include "app/ui/ChangeMarkTitle.h"
#include "app/ShellHooks.h"

#include <QWidget>

// Clearing the mark on one window leaves the start window's mark as it is; only a change is passed
// on to it.
void AppFiles::SetWindowModified(QObject *window, bool changed)
{
    if (auto *widget = qobject_cast<QWidget *>(window))
        setChangeMark(widget, changed);
    if (changed)
        if (QWidget *main = ShellHooks::get().ExistingStartWindow())
            setChangeMark(main, true);
}
