#include "support/QtWarnings.h"

#include <QtGlobal>

#include <gtest/gtest.h>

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

namespace {
QtMessageHandler gBeforeGuard = nullptr;

void guard(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg
        && text.contains(QStringLiteral("closeEditor called with an editor that does not belong to this view"))
        && ::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "Qt: " << text.toStdString();
    if (gBeforeGuard)
        gBeforeGuard(type, context, text);
}
} // namespace

void failTestsOnForeignEditorClose()
{
    gBeforeGuard = qInstallMessageHandler(guard);
}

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
