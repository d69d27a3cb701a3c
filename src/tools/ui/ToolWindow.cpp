/*
 * Gives tool windows their shared behaviour: show and activate events refresh the language texts,
 * and closing sets the flag that live() tests.
 */
#include "tools/ui/ToolWindow.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>

using namespace Qt::StringLiterals;

ToolWindow::ToolWindow(QWidget *parent) : QWidget(parent, Qt::Window), ProgramWindow(this) {}

void ToolWindow::EnableMenuItems()
{
    if (QAction *close = MenuBar1::get().item(u"FileClose"_s))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

bool ToolWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        App::get().SetMenuFensterSchliessenStandardText();
        AdjustToLanguage();
    } else if (event->type() == QEvent::Show) {
        AdjustToLanguage();
    }
    return QWidget::event(event);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    // Set before the base handler: a window that deletes itself on close goes later, and until
    // then a QPointer to it is not null.
    pClosing = true;
    QWidget::closeEvent(event);
}
