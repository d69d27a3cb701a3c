#pragma once
#include "platform/Dialogs.h"

#include <functional>
#include <type_traits>

class QDialog;
class QWidget;

namespace platform {

// The widget implementation of the interactions, installed by main(). The yes/cancel question
// is the program's own window, made (filled in, not yet shown) by the function handed in when
// this is made; its Yes button accepts it. Every question opens modal to the window it is about
// alone (none: to no window), with no loop of its own, and its answer is handed on from the
// event loop. A report that finds too many open is handed to `notShown` (the traffic log) instead.
class WidgetDialogs : public Dialogs
{
public:
    using YesCancelQuestion = std::function<QDialog *(const QString &text, const QString &yesCaption,
                                                      const QString &cancelCaption, QWidget *owner)>;
    // The report, and how many are open.
    using NotShown = std::function<void(const QString &text, qint64 open)>;
    explicit WidgetDialogs(YesCancelQuestion yesCancelQuestion, NotShown notShown = {});

    void message(const QString &text) override;
    std::unique_ptr<ReportNote> report() override;
    void warnThen(const QString &text, QObject *about, std::function<void()> then) override;
    void waitForMessages() override;
    void beep() override;
    void yesCancel(const QString &text, const QString &yesCaption, const QString &cancelCaption,
                   QObject *about, std::function<void(bool)> then) override;
    void saveDiscardCancel(const QString &text, const QString &saveCaption,
                           const QString &discardCaption, const QString &cancelCaption,
                           QObject *about, std::function<void(SaveChoice)> then) override;
    void openFile(const QString &caption, const QString &dir, const QString &filter,
                  QObject *about, Chosen then) override;
    void saveFile(const QString &caption, const QString &suggestedPath, const QString &filter,
                  QObject *about, Chosen then) override;
    void openFolder(const QString &caption, const QString &dir, QObject *about, Chosen then) override;
    std::unique_ptr<ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                           std::function<void()> cancel) override;

protected:
    // The window a question about `about` is modal to.
    QObject *questionWindow(QObject *about) const override;

private:
    // The hand-on of a question shown over `owner`.
    template <class Answer>
    std::function<void(Answer)> handOnAnswer(QWidget *owner, std::type_identity_t<std::function<void(Answer)>> then);

    YesCancelQuestion pYesCancel;
    NotShown pNotShown;
};

// Moves `window` (by its frame) into the available area of the screen it is mostly on, or of the
// primary screen: a box centred over a window near an edge starts inside the screen.
void keepOnScreen(QWidget *window);

// A box just shown that asks or tells beside a question (the file dialog's own boxes): like every
// question, it takes no press or key (but typing into a field) for the system's double-click
// interval, so the second click or Return meant for what lay there before never answers it.
void takeNoEarlyInput(QWidget *box);

} // namespace platform
