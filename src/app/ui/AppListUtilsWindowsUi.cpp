#include "app/App.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>

qint64 AppListUtils::GetNumberOfPopupMenus() const
{
    qint64 count = 6;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Windows only: menus and tool tips are top-level widgets too.
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        count += 1 + w->findChildren<QComboBox *>().size();
    }
    return count;
}

QObject *AppListUtils::NeuesControlLocoFenster()
{
    App &app = App::get();
    qint64 slot = 0;
    while (slot < ControlLocoItems.size() && ControlLocoItems.at(slot).window
           && slot <= app.gControlFensterMax)
        ++slot;
    if (GetNumberOfPopupMenus() >= 250 || slot > app.gControlFensterMax)
        return nullptr;
    QObject *window = NewControlLocoWindow ? NewControlLocoWindow() : nullptr;
    if (!window)
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(window);
    if (slot == 0 && widget)
        widget->move(int(app.gControlFensterX0), int(app.gControlFensterY0));
    if (slot >= ControlLocoItems.size()) {
        ControlLocoItems.append(WindowMenuEntry{QString(), true, nullptr});
        app.gControlLocoMenuItemCount = ControlLocoItems.size();
    }
    WindowMenuEntry &entry = ControlLocoItems[slot];
    entry.window = window;
    entry.visible = true;
    SyncLocoWindowRoutes();
    if (windowMenusChanged)
        windowMenusChanged();
    if (widget) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
    return window;
}
