/*
 * Builds the start window at the size held in App, and on closing writes the current size back
 * there before it quits.
 */
#include "app/ui/WindowMain.h"

#include "app/App.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

WindowMain::WindowMain(QWidget *parent) : QWidget(parent)
{
    App &app = App::get();
    setWindowTitle(app.gAppName);
    auto *layout = new QVBoxLayout(this);
    StaticTextVersion = new QLabel(app.gMyVersion, this);
    layout->addWidget(StaticTextVersion);
    resize(int(app.gWindowMainWidth), int(app.gWindowMainHeight));
}

void WindowMain::closeEvent(QCloseEvent *event)
{
    App &app = App::get();
    app.gWindowMainWidth = width();
    app.gWindowMainHeight = height();
    event->accept();
    // Quits explicitly, so other windows still open do not keep the program running.
    QApplication::quit();
}
