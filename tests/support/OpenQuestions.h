#pragma once
// The questions and dialogs the program has open, found as the user sees them: visible windows
// of their kind. A question opens and returns at once; the user answers it later, and the work
// goes on from the answer once the event loop runs.
#include "platform/Dialogs.h"
#include "support/Settle.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <functional>

namespace testsupport {

// The visible windows of kind T, in the order Qt lists them; with `owner`, only those that
// belong to its window (a question about it).
template <class T>
QList<T *> shownQuestions(const QWidget *owner = nullptr)
{
    QList<T *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *w = qobject_cast<T *>(top);
        if (!w || !w->isVisible())
            continue;
        if (owner && (!w->parentWidget() || w->parentWidget()->window() != owner->window()))
            continue;
        shown << w;
    }
    return shown;
}

// Runs the event loop until a window of kind T shows (about `owner` when given); the one that
// shows, or null after `ms`.
template <class T>
T *waitForQuestion(const QWidget *owner = nullptr, int ms = 5000)
{
    T *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            const QList<T *> shown = shownQuestions<T>(owner);
            found = shown.isEmpty() ? nullptr : shown.last();
            return found != nullptr;
        },
        ms);
    return found;
}

// The user reads a question before answering it: a question that has just come to the front
// (it opened, or a window above it went) takes no click or key for the double-click interval.
inline void readQuestion()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
}

// While it lives, the double-click interval is short, so that tests that answer many questions
// read each one quickly; then the system's again.
struct ShortDoubleClickInterval
{
    explicit ShortDoubleClickInterval(int ms = 40) { QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms); }
    ~ShortDoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1); }
    ShortDoubleClickInterval(const ShortDoubleClickInterval &) = delete;
    ShortDoubleClickInterval &operator=(const ShortDoubleClickInterval &) = delete;
};

// Answers `question` with `answer` (a click, a key) and runs the event loop until it has gone
// and the work its answer leads to has run; false when it is still there after `ms`.
inline bool answer(QWidget *question, const std::function<void()> &answer, int ms = 5000)
{
    const QPointer<QWidget> asked(question);
    answer();
    const bool gone = QTest::qWaitFor([&asked] { return asked.isNull(); }, ms);
    // Every step the answer handed on has had its turn.
    (void)settle(ms);
    return gone;
}

} // namespace testsupport
