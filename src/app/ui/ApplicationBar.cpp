/*
 * Places the shared menu bar in a window, makes room for it, and keeps its width in step through
 * an event filter that the bar owns.
 */
#include "app/ui/ApplicationBar.h"

#include "app/ui/MenuBar1.h"

#include <QEvent>
#include <QMenuBar>
#include <QWidget>

namespace {
// Keeps the bar as wide as its window.
class BarWidth : public QObject
{
public:
    BarWidth(QMenuBar *bar, QWidget *window) : QObject(bar), pBar(bar) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            pBar->resize(static_cast<QWidget *>(watched)->width(), pBar->height());
        // The event is only observed; returning true would keep the resize from the window itself.
        return false;
    }

private:
    QMenuBar *pBar;
};
} // namespace

QMenuBar *showApplicationBar(QWidget *window)
{
    QMenuBar *bar = MenuBar1::get().attachTo(window);
    const int height = bar->sizeHint().height();
    for (QObject *child : window->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Child windows such as dialogs are skipped, as their position is on the screen and not
        // inside this window.
        if (control && control != bar && !control->isWindow())
            control->move(control->x(), control->y() + height);
    }
    bar->setGeometry(0, 0, window->width(), height);
    new BarWidth(bar, window);
    // Equal limits mark a fixed size: with a bar 22 high, a fixed 300 by 200 window becomes 300 by
    // 222.
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed) {
        window->setFixedSize(window->width(), window->height() + height);
    } else {
        window->setMinimumHeight(window->minimumHeight() + height);
        window->resize(window->width(), window->height() + height);
    }
    bar->raise();
    return bar;
}

int applicationBarHeight(const QWidget *window)
{
    const auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    return bar ? bar->height() : 0;
}
