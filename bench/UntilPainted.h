#pragma once
// Runs what a benchmark times until a window has painted: `act` changes or shows the window, then
// the event loop runs until a paint of the window (or of a control in it) has been handled.
#include <QApplication>
#include <QWidget>

#include <functional>
#include <utility>

namespace benchsupport {

// `act`, then the event loop until a paint of a widget `painting` holds for has been handled.
template <class Act>
void untilPaintOf(const std::function<bool(const QWidget *)> &painting, Act &&act)
{
    struct Painted : QObject
    {
        const std::function<bool(const QWidget *)> *painting = nullptr;
        bool seen = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType()
                && (*painting)(static_cast<QWidget *>(watched)))
                seen = true;
            return false;
        }
    } painted;
    painted.painting = &painting;
    qApp->installEventFilter(&painted);
    std::forward<Act>(act)();
    while (!painted.seen)
        QApplication::processEvents();
    qApp->removeEventFilter(&painted);
}

template <class Act>
void untilPainted(QWidget *window, Act &&act)
{
    untilPaintOf([window](const QWidget *w) { return w->window() == window; }, std::forward<Act>(act));
}

} // namespace benchsupport
