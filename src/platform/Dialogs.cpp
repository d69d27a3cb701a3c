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

void HeadlessDialogs::yesCancel(const QString &text, const QString &, const QString &, QObject *,
                                std::function<void(bool)> then)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    if (then)
        then(false);
}

void HeadlessDialogs::openFile(const QString &, const QString &, const QString &, QObject *,
                               Chosen then)
{
    if (then)
        then(QString());
}

void HeadlessDialogs::saveFile(const QString &, const QString &, const QString &, QObject *,
                               Chosen then)
{
    if (then)
        then(QString());
}

void HeadlessDialogs::openFolder(const QString &, const QString &, QObject *, Chosen then)
{
    if (then)
        then(QString());
}

void Dialogs::afterQuestionsAbout(QObject *, std::function<void()> then)
{
    if (then)
        then();
}

void Dialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    const QPointer<QObject> window(about);
    message(text);
    if (then && (!about || window))
        then();
}

void Dialogs::saveDiscardCancel(const QString &, const QString &, const QString &, const QString &,
                                QObject *, std::function<void(SaveChoice)> then)
{
    if (then)
        then(SaveChoice::Cancel);
}

void HeadlessDialogs::saveDiscardCancel(const QString &text, const QString &, const QString &,
                                        const QString &, QObject *,
                                        std::function<void(SaveChoice)> then)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    if (then)
        then(SaveChoice::Cancel);
}

std::unique_ptr<ProgressNote> Dialogs::progress(const QString &, const QString &,
                                                std::function<void()>)
{
    return std::make_unique<ProgressNote>();
}

} // namespace platform
