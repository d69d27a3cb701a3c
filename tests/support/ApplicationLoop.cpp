#include "support/ApplicationLoop.h"

#include <QApplication>
#include <QEvent>

namespace testsupport {

int runApplicationLoop()
{
    const int code = QApplication::exec();
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return code;
}

} // namespace testsupport
