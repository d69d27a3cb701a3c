#include "shell/AppQuit.h"

#include "app/App.h"
#include "platform/Dialogs.h"
#include "shell/RunningProgram.h"
#include "tools/ui/WindowStopWatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class QuitRequests : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every quit, wherever it comes from, goes the one way; a quit already asking takes it in.
        if (event->type() == QEvent::Quit && watched == qApp) {
            if (!App::get().gAppIsQuitting()) {
                QuitProgram();
                return true;
            }
            // The last window closed asks too: the program ends once its links have, not before.
            if (App::get().LinksEnding())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

namespace {

// Every question is answered and nothing unsaved is left to keep: the windows close, the
// settings are written and the event loop ends.
void EndProgram()
{
    App &app = App::get();
    app.gQuitStage = QuitStage::Ending;
    // From now on nothing but Stop goes out, and the rest of a record already on the wire.
    app.EndLinks();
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
    // The preferences are written: a start from now on reads them and becomes the running
    // program itself while the links here still end (they give up the ports they receive on as
    // each ends, BroadcastCU::closeAtEnd).
    RunningProgram::endOfRun();
    // Every window is closed: a last report (the settings could not be stored) is read
    // before the program ends.
    platform::dialogs().waitForMessages();
    // The links have handed the system their Stops (waited for briefly where they must).
    app.AfterLinksEnded([] { QCoreApplication::exit(0); });
}

} // namespace

void QuitProgram()
{
    App &app = App::get();
    if (app.gAppIsQuitting()) {
        app.AfterLinksEnded([] { QCoreApplication::exit(0); });
        return;
    }
    // A second request while the questions show waits for their answer.
    if (app.gQuitStage == QuitStage::Asking)
        return;
    app.gQuitStage = QuitStage::Asking;
    // A file a later start hands over opens only if the program goes on.
    RunningProgram::holdFiles(true);
    ++app.gQuitsAsked;
    emit app.quitAsked();
    app.AskBeforeQuit([](bool allowed) {
        if (!allowed) {
            App::get().gQuitStage = QuitStage::Running;
            // What arrived while the questions were open is shown now.
            App::get().ResumeArrivals();
            RunningProgram::holdFiles(false);
            return;
        }
        // Decided in the turn that found nothing unanswered: no edit can come in between.
        EndProgram();
    });
}

void InstallQuitRequests()
{
    static QuitRequests *filter = nullptr;
    if (!filter && qApp) {
        filter = new QuitRequests(qApp);
        qApp->installEventFilter(filter);
    }
}
