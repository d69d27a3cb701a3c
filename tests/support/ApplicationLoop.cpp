#include "support/ApplicationLoop.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace testsupport {

namespace {
// Steps that hand on further steps are followed this many turns at most.
constexpr int kMostTurnsAfterTheEnd = 100;
} // namespace

int runApplicationLoop()
{
    const int code = QApplication::exec();
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    // What the program handed on before its loop ended runs now, each turn in a loop of this
    // function's own that it may end: its own request to end the loop (handed on until its
    // links have ended) among it, when Qt's request came first.
    for (int turn = 0; turn < kMostTurnsAfterTheEnd && platform::handedOnWaiting() > 0; ++turn) {
        QTimer turnOver;
        turnOver.setSingleShot(true);
        QObject::connect(&turnOver, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        turnOver.start(0);
        QApplication::exec();
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    }
    return code;
}

} // namespace testsupport
