/*
 * Keeps one list of the program's windows, front first, and runs the menu handlers a window has
 * bound by item name. Constructing a window appends it to the list and puts the shared event
 * filter on its widget. From then on an activation or show moves it to the head, so finding the
 * front window means taking the first visible entry.
 */
#include "app/ui/ProgramWindow.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"

#include <QEvent>
#include <QWidget>

namespace {

// Front first.
QList<ProgramWindow *> &order()
{
    static QList<ProgramWindow *> windows;
    return windows;
}

// Moves a window to the front of the list when it is activated or shown.
class ActivationTracker : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
            if (ProgramWindow *w = ProgramWindow::of(static_cast<QWidget *>(watched)))
                ProgramWindow::markFront(w);
        }
        // The filter only watches: false lets the event go on to the window.
        return false;
    }
};

ActivationTracker &tracker()
{
    // Never deleted, so the filter is still there for windows that close while the program ends.
    static ActivationTracker *t = new ActivationTracker();
    return *t;
}

} // namespace

ProgramWindow::ProgramWindow(QWidget *window) : pWidget(window)
{
    // A new window joins at the back; its first show moves it forward.
    order().append(this);
    window->installEventFilter(&tracker());
    // Until the window shows a bar of its own, the application bar's shortcuts reach it.
    window->addActions(MenuBar1::get().shortcutItems());
}

ProgramWindow::~ProgramWindow() { order().removeAll(this); }

void ProgramWindow::EnableMenuItems() { App::get().CheckWindowListMenu(pWidget); }

bool ProgramWindow::servesBar(const MenuBarModel *bar) const
{
    // Without a bar of its own a window serves the application bar; a null bar is served by none.
    return bar && (pBar ? bar == pBar : bar == &MenuBar1::get());
}

bool ProgramWindow::runMenuHandler(const QString &name, qint64 index)
{
    const auto it = pHandlers.constFind(name);
    return it != pHandlers.constEnd() && (*it)(index);
}

void ProgramWindow::useMenuBar(MenuBarModel &bar)
{
    // The constructor's shortcuts must go first: Qt treats a key shared by two actions of a window
    // as ambiguous and triggers neither.
    for (QAction *a : MenuBar1::get().shortcutItems())
        pWidget->removeAction(a);
    pBar = &bar;
    bar.attachTo(pWidget);
}

void ProgramWindow::bindMenuHandler(const QString &name, std::function<bool(qint64)> handler)
{
    pHandlers.insert(name, std::move(handler));
}

void ProgramWindow::bindMenuHandler(const QString &name, std::function<bool()> handler)
{
    pHandlers.insert(name, [h = std::move(handler)](qint64) { return h(); });
}

QList<ProgramWindow *> ProgramWindow::windows() { return order(); }

ProgramWindow *ProgramWindow::front()
{
    for (ProgramWindow *w : std::as_const(order()))
        if (w->pWidget->isVisible())
            return w;
    return nullptr;
}

ProgramWindow *ProgramWindow::of(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    for (ProgramWindow *w : std::as_const(order()))
        if (w->pWidget == widget)
            return w;
    return nullptr;
}

void ProgramWindow::markFront(ProgramWindow *window)
{
    QList<ProgramWindow *> &list = order();
    const qsizetype i = list.indexOf(window);
    // Covers two cases at once: -1 is an unregistered window, 0 one already in front.
    if (i > 0)
        list.move(i, 0);
}

void ProgramWindow::bringToFront(QWidget *widget)
{
    if (!widget)
        return;
    widget->show();
    widget->raise();
    widget->activateWindow();
    // Done at once because the activation event comes later, if the window system grants it, and
    // show() on a visible window sends no show event.
    if (ProgramWindow *w = of(widget))
        markFront(w);
}
