#include "platform/Dialogs.h"

#include <QDebug>

namespace platform {
namespace {
HeadlessDialogs gHeadless;
Dialogs *gCurrent = &gHeadless;
} // namespace

Dialogs &dialogs() { return *gCurrent; }

void setDialogs(Dialogs *d) { gCurrent = d ? d : &gHeadless; }

void HeadlessDialogs::message(const QString &text) { qWarning().noquote() << "message:" << text; }

void HeadlessDialogs::beep() {}

bool HeadlessDialogs::yesCancel(const QString &text, const QString &, const QString &)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    return false;
}

} // namespace platform
