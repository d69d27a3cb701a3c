#include "platform/Dialogs.h"

#include <QDebug>
#include <QPointer>

namespace platform {
namespace {
HeadlessDialogs gHeadless;
Dialogs *gCurrent = &gHeadless;
} // namespace

Dialogs &dialogs() { return *gCurrent; }

void setDialogs(Dialogs *d) { gCurrent = d ? d : &gHeadless; }

void HeadlessDialogs::message(const QString &text) { qWarning().noquote() << "message:" << text; }

void HeadlessDialogs::beep() {}

bool HeadlessDialogs::yesCancel(const QString &text, const QString &, const QString &, QObject *)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    return false;
}

void Dialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    const QPointer<QObject> window(about);
    message(text);
    if (then && (!about || window))
        then();
}

Dialogs::SaveChoice Dialogs::saveDiscardCancel(const QString &, const QString &, const QString &,
                                               const QString &, QObject *)
{
    return SaveChoice::Cancel;
}

Dialogs::SaveChoice HeadlessDialogs::saveDiscardCancel(const QString &text, const QString &,
                                                       const QString &, const QString &, QObject *)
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
