#include "app/App.h"
#include "app/ui/ProgramWindow.h"
#include "can/ReplySinks.h"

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
    LocoWindowSlots &locoSlots = app.locoWindowSlots;
    qsizetype slot = 0;
    while (slot < locoSlots.count() && locoSlots.window(slot))
        ++slot;
    // At most gControlFensterMax loco windows. Pop-up menus are no scarce resource here, so
    // their number does not cut the loco windows short of that.
    if (slot >= app.gControlFensterMax)
        return nullptr;
    QObject *window = NewControlLocoWindow ? NewControlLocoWindow() : nullptr;
    if (!window)
        return nullptr;
    // Making the window may have run events: the slot is taken again, within the same limit.
    slot = locoSlots.take(window, app.gControlFensterMax - 1);
    if (slot < 0) {
        window->deleteLater();
        return nullptr;
    }
    app.gControlLocoMenuItemCount = locoSlots.count();
    auto *widget = qobject_cast<QWidget *>(window);
    if (slot == 0 && widget)
        widget->move(int(app.gControlFensterX0), int(app.gControlFensterY0));
    SyncLocoWindowRoutes();
    app.ShowRegistriesInMenus();
    if (widget) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
    return window;
}

bool AppListUtils::_ComSensorListMenuItem_Action(qint64 index)
{
    SensorListEntries &entries = App::get().sensorListEntries;
    if (index < 0 || index >= entries.count())
        return true;
    QObject *current = entries.entries().at(index).window.data();
    if (current && dynamic_cast<KeyboardSink *>(current)) {
        ProgramWindow::bringToFront(qobject_cast<QWidget *>(current));
        return true;
    }
    if (!NewSensorListWindow)
        return true;
    const QString caption = entries.entries().at(index).caption;
    QObject *window = index == 0 ? NewSensorListWindow(0, QString())
                                 : NewSensorListWindow(gmCaptionBracketNumber(caption),
                                                       gmCaptionZazuD88Uid(caption));
    if (!window)
        return true;
    // Shown in front and given the focus.
    ProgramWindow::bringToFront(qobject_cast<QWidget *>(window));
    // Making the window may have run events that changed the entries: find the entry again.
    for (qsizetype i = 0; i < entries.count(); ++i) {
        if (entries.entries().at(i).caption == caption && !entries.entries().at(i).window) {
            entries.setWindow(i, window);
            break;
        }
    }
    ReplyRoutes::get().keyboards.add(window);
    return true;
}
