// The files mixin's operations that touch windows.
#include "app/App.h"
#include "app/ui/WindowMain.h"

#include <QWidget>

namespace {
// A title without a place for the change mark keeps only the state (Qt would warn on each
// change otherwise).
void markModified(QWidget *widget, bool changed)
{
    if (widget->windowTitle().contains(QStringLiteral("[*]")))
        widget->setWindowModified(changed);
    else
        widget->setAttribute(Qt::WA_WindowModified, changed);
}
} // namespace

void AppFiles::SetWindowModified(QObject *window, bool changed)
{
    if (auto *widget = qobject_cast<QWidget *>(window))
        markModified(widget, changed);
    if (changed)
        if (WindowMain *main = WindowMain::existing())
            markModified(main, true);
}
