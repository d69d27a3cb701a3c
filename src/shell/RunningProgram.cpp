/*
 * Ties one single-instance object to the application: start() either hands the files over and
 * returns false, or connects the hand-over signal to openHandedOver, which opens later files and
 * raises a window. The constructor records the object in a file-local pointer, through which the
 * static calls find it; with no object alive they do nothing.
 */
#include "shell/RunningProgram.h"

#include "app/App.h"
#include "app/ui/ProgramWindow.h"
#include "shell/WindowMain.h"

#include <QApplication>
#include <QSet>
#include <QWidget>

namespace {

RunningProgram *gRunning = nullptr;

// Files a later start handed over: opened like File > Open, then the newest window they opened
// (or the start window) comes to the front.
void openHandedOver(const QStringList &paths)
{
    // The windows present now are noted first, as only the difference shows which ones the files
    // opened.
    QSet<QWidget *> before;
    for (QWidget *widget : QApplication::topLevelWidgets())
        before.insert(widget);
    for (const QString &path : paths)
        App::get().OpenFile(path);
    QWidget *front = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isWindow() && widget->isVisible())
            front = widget;
    }
    if (!front)
        front = WindowMain::instance();
    if (front->isMinimized())
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    ProgramWindow::bringToFront(front);
}

} // namespace

RunningProgram::RunningProgram(platform::SingleInstance::Timeouts timeouts)
    : mInstance(platform::SingleInstance::runtimeFolder(),
                platform::SingleInstance::fileKey(App::get().gmPreferencesFileNativePath()), timeouts)
{
    gRunning = this;
}

RunningProgram::~RunningProgram()
{
    // A later object may have taken the pointer over; then it must stay.
    if (gRunning == this)
        gRunning = nullptr;
}

bool RunningProgram::start(const QStringList &files)
{
    if (mInstance.start(files) == platform::SingleInstance::Outcome::HandedOver)
        return false;
    QObject::connect(&mInstance, &platform::SingleInstance::filesHandedOver, &openHandedOver);
    return true;
}

void RunningProgram::holdFiles(bool held)
{
    if (gRunning)
        gRunning->mInstance.holdFiles(held);
}

void RunningProgram::endOfRun()
{
    if (gRunning)
        gRunning->mInstance.release();
}
