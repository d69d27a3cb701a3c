#include "shell/AppQuit.h"

#include "app/App.h"
#include "platform/Dialogs.h"
#include "tools/ui/WindowStopWatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
bool gAsking = false;

class QuitRequests : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == qApp && !App::get().gAppIsQuitting) {
            QuitProgram();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

bool QuitProgram()
{
    App &app = App::get();
    if (!app.gAppIsQuitting) {
        // A second request while the questions show waits for their answer.
        if (gAsking)
            return false;
        gAsking = true;
        const bool allowed = app.QuitAllowed();
        gAsking = false;
        if (!allowed) {
            // What arrived while the questions were open is shown now.
            app.ResumeArrivals();
            return false;
        }
        app.gAppIsQuitting = true;
        // Nothing opens any more: what arrived and waits is dropped (and logged).
        app.ResumeArrivals();
        // Each window's close handler stores its settings; the flag lets the windows that
        // otherwise only hide close for good.
        QApplication::closeAllWindows();
        // Closing all passes hidden windows by; a stopwatch hidden by File > Close still holds
        // the distance, scale and triggers the user gave it.
        if (WindowStopWatch *watch = WindowStopWatch::existing(); watch && watch->isHidden())
            watch->close();
        app.Event_Close();
        // Every window is closed: a last report (the settings could not be stored) is read
        // before the program ends.
        platform::dialogs().waitForMessages();
    }
    QCoreApplication::exit(0);
    return true;
}

bool QuitQuestionsOpen() { return gAsking; }

void InstallQuitRequests()
{
    static QuitRequests *filter = nullptr;
    if (!filter && qApp) {
        filter = new QuitRequests(qApp);
        qApp->installEventFilter(filter);
    }
}
