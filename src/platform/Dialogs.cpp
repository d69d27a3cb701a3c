#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace platform {
namespace {
HeadlessDialogs gHeadless;
Dialogs *gCurrent = &gHeadless;
int gWaiting = 0;
} // namespace

void handOn(std::function<void()> then)
{
    if (!then)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        then();
        return;
    }
    ++gWaiting;
    QTimer::singleShot(0, app, [then = std::move(then)] {
        --gWaiting;
        then();
    });
}

int handedOnWaiting() { return gWaiting; }

Dialogs &dialogs() { return *gCurrent; }

void setDialogs(Dialogs *d) { gCurrent = d ? d : &gHeadless; }

void HeadlessDialogs::message(const QString &text) { qWarning().noquote() << "message:" << text; }

void HeadlessDialogs::beep() {}

void HeadlessDialogs::yesCancel(const QString &text, const QString &, const QString &, QObject *,
                                std::function<void(bool)> then)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    if (then)
        handOn([then = std::move(then)] { then(false); });
}

void HeadlessDialogs::openFile(const QString &, const QString &, const QString &, QObject *,
                               Chosen then)
{
    if (then)
        handOn([then = std::move(then)] { then(QString()); });
}

void HeadlessDialogs::saveFile(const QString &, const QString &, const QString &, QObject *,
                               Chosen then)
{
    if (then)
        handOn([then = std::move(then)] { then(QString()); });
}

void HeadlessDialogs::openFolder(const QString &, const QString &, QObject *, Chosen then)
{
    if (then)
        handOn([then = std::move(then)] { then(QString()); });
}

void Dialogs::afterQuestionsAbout(QObject *, std::function<void()> then)
{
    handOn(std::move(then));
}

void Dialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    message(text);
    handOn(afterWarningRead(about, std::move(then)));
}

namespace {
std::function<bool()> &endingTest()
{
    static std::function<bool()> ending;
    return ending;
}

// Whether the nearest widget (`about` itself, or the one it lies in) is shown; with no widget,
// whether `about` is there at all. Read through the property, as this floor knows no widgets.
bool shown(const QObject *about)
{
    for (const QObject *o = about; o; o = o->parent())
        if (o->isWidgetType())
            return o->property("visible").toBool();
    return about != nullptr;
}
} // namespace

void setProgramEnding(std::function<bool()> ending) { endingTest() = std::move(ending); }

bool programEnding() { return endingTest() && endingTest()(); }

std::function<void()> afterWarningRead(QObject *about, std::function<void()> then)
{
    if (!then)
        return {};
    return [window = QPointer<QObject>(about), aboutSomething = about != nullptr,
            shownThen = shown(about), then = std::move(then)] {
        if (programEnding())
            return;
        if (aboutSomething && (!window || (shownThen && !shown(window))))
            return;
        then();
    };
}

void Dialogs::saveDiscardCancel(const QString &, const QString &, const QString &, const QString &,
                                QObject *, std::function<void(SaveChoice)> then)
{
    if (then)
        handOn([then = std::move(then)] { then(SaveChoice::Cancel); });
}

void HeadlessDialogs::saveDiscardCancel(const QString &text, const QString &, const QString &,
                                        const QString &, QObject *,
                                        std::function<void(SaveChoice)> then)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    if (then)
        handOn([then = std::move(then)] { then(SaveChoice::Cancel); });
}

std::unique_ptr<ProgressNote> Dialogs::progress(const QString &, const QString &,
                                                std::function<void()>)
{
    return std::make_unique<ProgressNote>();
}

} // namespace platform
