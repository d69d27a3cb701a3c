#pragma once
// Runs what a benchmark times until a window has painted: `act` changes or shows the window, then
// the event loop runs until a paint of the window (or of a control in it) has been handled.
#include <QApplication>
#include <QWidget>

#include <utility>

namespace benchsupport {

template <class Act>
void untilPainted(QWidget *window, Act &&act)
{
    struct Painted : QObject
    {
        QWidget *window = nullptr;
        bool seen = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == window)
                seen = true;
            return false;
        }
    } painted;
    painted.window = window;
    qApp->installEventFilter(&painted);
    std::forward<Act>(act)();
    while (!painted.seen)
        QApplication::processEvents();
    qApp->removeEventFilter(&painted);
}

} // namespace benchsupport
