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

Dialogs::SaveChoice Dialogs::saveDiscardCancel(const QString &, const QString &, const QString &,
                                               const QString &)
{
    return SaveChoice::Cancel;
}

Dialogs::SaveChoice HeadlessDialogs::saveDiscardCancel(const QString &text, const QString &,
                                                       const QString &, const QString &)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    return SaveChoice::Cancel;
}

std::unique_ptr<ProgressNote> Dialogs::progress(const QString &, const QString &,
                                                std::function<void()>)
{
    return std::make_unique<ProgressNote>();
}

} // namespace platform
