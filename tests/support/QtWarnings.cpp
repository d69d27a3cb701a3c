#include "support/QtWarnings.h"

#include <QtGlobal>

namespace testsupport {

namespace {
QtWarnings *gRecorder = nullptr;
QtMessageHandler gPrevious = nullptr;

void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The offscreen platform of the tests says so for what a desktop does (raising a window):
    // that is no message of the program's use.
    const bool platformNotice = text.startsWith(QStringLiteral("This plugin does not support"));
    if (gRecorder && type != QtDebugMsg && type != QtInfoMsg && !platformNotice) {
        gRecorder->add(text);
        return;
    }
    if (gPrevious)
        gPrevious(type, context, text);
}
} // namespace

QtWarnings::QtWarnings()
{
    gRecorder = this;
    gPrevious = qInstallMessageHandler(record);
}

QtWarnings::~QtWarnings()
{
    qInstallMessageHandler(gPrevious);
    gRecorder = nullptr;
}

} // namespace testsupport
