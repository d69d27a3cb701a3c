#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform {
namespace {
HeadlessDialogs gHeadless;
Dialogs *gCurrent = &gHeadless;
int gWaiting = 0;

// A piece of work and the steps it handed on, still to run or running.
struct Work
{
    int steps = 0;
    std::function<void()> done;
};

// The work the step that runs now belongs to; none between steps.
std::shared_ptr<Work> gWork;

void stepEnded(const std::shared_ptr<Work> &work)
{
    if (!work || --work->steps > 0)
        return;
    const std::function<void()> done = std::exchange(work->done, nullptr);
    if (!done)
        return;
    const std::shared_ptr<Work> outer = std::exchange(gWork, nullptr);
    done();
    gWork = outer;
}

// Runs `step` as a step of `work` (of none, when null), also inside a loop that another step runs.
void runAsStepOf(const std::shared_ptr<Work> &work, const std::function<void()> &step)
{
    const std::shared_ptr<Work> outer = std::exchange(gWork, work);
    step();
    gWork = outer;
    stepEnded(work);
}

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
    // The step belongs to the work that hands it on.
    const std::shared_ptr<Work> work = gWork;
    if (work)
        ++work->steps;
    ++gWaiting;
    QTimer::singleShot(0, app, [then = std::move(then), work] {
        --gWaiting;
        runAsStepOf(work, then);
    });
}

int handedOnWaiting() { return gWaiting; }

void afterAllWorkOf(const std::function<void()> &work, std::function<void()> then)
{
    auto own = std::make_shared<Work>();
    own->steps = 1;
    own->done = std::move(then);
    runAsStepOf(own, work);
}

namespace {

// The questions open about one window, and what waits until they are answered.
struct OpenQuestions
{
    QPointer<QObject> window;
    int open = 0;
    std::vector<std::function<void()>> waiting;
};

std::vector<std::shared_ptr<OpenQuestions>> &openQuestions()
{
    static std::vector<std::shared_ptr<OpenQuestions>> list;
    return list;
}

// The entry of a window that is still there (a window that went keeps its entry, unfound, until
// its questions have answered).
std::shared_ptr<OpenQuestions> questionsAbout(const QObject *window, bool make)
{
    for (const std::shared_ptr<OpenQuestions> &entry : openQuestions())
        if (entry->window && entry->window == window)
            return entry;
    if (!make)
        return nullptr;
    auto entry = std::make_shared<OpenQuestions>();
    entry->window = const_cast<QObject *>(window);
    openQuestions().push_back(entry);
    return entry;
}

// One question of the window is answered and all its answer's work has run: with none open any
// more, what waited goes on.
void questionAnswered(const std::shared_ptr<OpenQuestions> &entry)
{
    if (--entry->open > 0)
        return;
    std::erase(openQuestions(), entry);
    const std::vector<std::function<void()>> waiting = std::move(entry->waiting);
    for (const std::function<void()> &then : waiting)
        then();
}

} // namespace

std::function<void(std::function<void()>)> Dialogs::openQuestionAbout(QObject *window)
{
    const std::shared_ptr<OpenQuestions> entry = window ? questionsAbout(window, true) : nullptr;
    if (entry)
        ++entry->open;
    auto given = std::make_shared<bool>(false);
    return [entry, given](std::function<void()> answer) {
        if (std::exchange(*given, true))
            return;
        handOn([entry, answer = std::move(answer)] {
            afterAllWorkOf(answer, [entry] {
                if (entry)
                    questionAnswered(entry);
            });
        });
    };
}

QObject *Dialogs::questionWindow(QObject *about) const
{
    QObject *window = about;
    while (window && window->parent())
        window = window->parent();
    return window;
}

void Dialogs::afterQuestionsAbout(QObject *about, std::function<void()> then)
{
    QObject *window = questionWindow(about);
    const std::shared_ptr<OpenQuestions> open = window ? questionsAbout(window, false) : nullptr;
    if (!open) {
        handOn(std::move(then));
        return;
    }
    open->waiting.push_back(std::move(then));
}

Dialogs &dialogs() { return *gCurrent; }

void setDialogs(Dialogs *d) { gCurrent = d ? d : &gHeadless; }

void HeadlessDialogs::message(const QString &text) { qWarning().noquote() << "message:" << text; }

void HeadlessDialogs::beep() {}

void HeadlessDialogs::yesCancel(const QString &text, const QString &, const QString &, QObject *about,
                                std::function<void(bool)> then)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    answerAtOnce(about, std::move(then), false);
}

void HeadlessDialogs::openFile(const QString &, const QString &, const QString &, QObject *about,
                               Chosen then)
{
    answerAtOnce(about, std::move(then), QString());
}

void HeadlessDialogs::saveFile(const QString &, const QString &, const QString &, QObject *about,
                               Chosen then)
{
    answerAtOnce(about, std::move(then), QString());
}

void HeadlessDialogs::openFolder(const QString &, const QString &, QObject *about, Chosen then)
{
    answerAtOnce(about, std::move(then), QString());
}

void Dialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    message(text);
    // Counted among the window's questions, as a box the user must read is.
    answerAtOnce<bool>(about, [read = afterWarningRead(about, std::move(then))](bool) {
        if (read)
            read();
    }, true);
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
                                QObject *about, std::function<void(SaveChoice)> then)
{
    answerAtOnce(about, std::move(then), SaveChoice::Cancel);
}

void HeadlessDialogs::saveDiscardCancel(const QString &text, const QString &, const QString &,
                                        const QString &, QObject *about,
                                        std::function<void(SaveChoice)> then)
{
    qWarning().noquote() << "question answered Cancel:" << text;
    answerAtOnce(about, std::move(then), SaveChoice::Cancel);
}

std::unique_ptr<ReportNote> Dialogs::report()
{
    class Messages : public ReportNote
    {
    public:
        void say(const QString &text) override { dialogs().message(text); }
        // A message shown stays as it is: another in other words would be news of its own.
    };
    return std::make_unique<Messages>();
}

std::unique_ptr<ProgressNote> Dialogs::progress(const QString &, const QString &,
                                                std::function<void()>)
{
    return std::make_unique<ProgressNote>();
}

} // namespace platform
