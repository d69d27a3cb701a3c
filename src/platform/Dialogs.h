#pragma once
#include <QString>
#include <QStringList>

class QObject;

#include <functional>
#include <memory>
#include <type_traits>

// The few interactions with the user the program needs (message box, beep, questions, file
// dialogs), behind one interface. None is application-modal and none runs an event loop of its
// own: a message shows beside the windows and returns at once; a question opens, waits only in the
// window it is about (`about`: that window or anything inside it; null for a question about no
// window, which blocks none) and returns at once, and the work goes on from its answer. So Stop and
// Go of every other window stay served, and two questions open at once are answered each in its
// own turn, each with its own answer. The application installs the widget implementation at
// start; without it (tests, headless use) messages go to the log and questions get the safe
// answer at once.
namespace platform {

// A note that work the user started is under way, with its progress and a Cancel button. It
// is never modal: everything else goes on while it shows. It goes away with the object.
class ProgressNote
{
public:
    virtual ~ProgressNote() = default;
    // `done` of `total`; a total below 0 means not known yet.
    virtual void setProgress(qint64 done, qint64 total) { (void)done, (void)total; }
};

// A box that tells where something the user started stands, and tells it again as that changes:
// each text replaces the one an open box shows; once the user has closed the box, the next text
// opens a new one. It is never modal, and the box stays when the note goes (its last text is
// left to be read); `close` takes it away once what it says is over, and the next text opens a
// new one. `reword` puts the same news in other words (the user's language changed) into a box
// still open, and does nothing else: a closed box stays closed, and nothing new is shown.
class ReportNote
{
public:
    virtual ~ReportNote() = default;
    virtual void say(const QString &text) = 0;
    virtual void reword(const QString &text) { (void)text; }
    virtual void close() {}
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Shows the text and returns at once; nothing waits for the box to be closed.
    virtual void message(const QString &text) = 0;
    // Returns once every message shown is closed (the event loop runs meanwhile): for the end of
    // the program, whose last words would otherwise go with it.
    virtual void waitForMessages() {}
    // A report whose text may change (nothing shows before its first text); by default each text
    // is a message of its own.
    virtual std::unique_ptr<ReportNote> report();
    virtual void beep() = 0;
    // A warning that must be read before the program goes on: it opens as the questions do
    // (modal to the window it is about alone, counted among its open questions) and returns at
    // once; `then` runs from the event loop once the user has closed it. A warning closed by the
    // program's end, or by its window's going, was not read, and `then` does not run at all
    // (`afterWarningRead`). Without a window system it is logged and `then` follows.
    virtual void warnThen(const QString &text, QObject *about, std::function<void()> then);
    // The questions. Each returns at once; `then` runs exactly once, from the event loop, with the
    // answer the user gave to this question (Escape, the close box, or the question going with its
    // window, with `about` itself or with the program answer the safe way: Cancel, no file). A
    // question about a piece of work in a window, not about the window, is about an object of that
    // work inside the window: it goes when the work ends. Whatever the answer is about may have
    // changed meanwhile (the window gone, another file shown, the quit begun): `then` checks it
    // again.
    // Yes (true) or Cancel; the default button is the non-destructive answer.
    virtual void yesCancel(const QString &text, const QString &yesCaption,
                           const QString &cancelCaption, QObject *about,
                           std::function<void(bool yes)> then) = 0;
    // What to do with unsaved edits. The default button is Cancel, which keeps everything;
    // without a dialog the answer is Cancel.
    enum class SaveChoice { Save, Discard, Cancel };
    virtual void saveDiscardCancel(const QString &text, const QString &saveCaption,
                                   const QString &discardCaption, const QString &cancelCaption,
                                   QObject *about, std::function<void(SaveChoice)> then);
    // The chosen path; empty text when the user cancels. `filter` uses Qt's "Name (*.ext)" form.
    using Chosen = std::function<void(const QString &path)>;
    virtual void openFile(const QString &caption, const QString &dir, const QString &filter,
                          QObject *about, Chosen then) = 0;
    // `suggestedPath` names a file: the dialog opens in its folder with its name filled in (a
    // bare name: in the dialog's own folder).
    virtual void saveFile(const QString &caption, const QString &suggestedPath,
                          const QString &filter, QObject *about, Chosen then) = 0;
    virtual void openFolder(const QString &caption, const QString &dir, QObject *about,
                            Chosen then) = 0;
    // Runs `then` from the event loop once no question about `about`'s window is open any more
    // and the work their answers led to has run, every step that work handed on included (at
    // once when none is open): what must ask about a window itself (the quit) asks after the user
    // has answered what is already open there, and finds it as those answers left it.
    void afterQuestionsAbout(QObject *about, std::function<void()> then);
    // Shows `text` with a progress bar and a Cancel button labelled `cancelCaption`, which calls
    // `cancel` (later, from the event loop). Without a window system nothing shows.
    virtual std::unique_ptr<ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                                   std::function<void()> cancel);

protected:
    // How every implementation answers. A question about `about` is open from this call; the
    // function returned takes its answer (only the first call counts) and hands it on: `then`
    // runs from the event loop, and the question counts as answered once that and every step it
    // handed on have run. Only then does what waits for the window's questions go on.
    template <class Answer>
    std::function<void(Answer)> questionOpened(QObject *about,
                                               std::type_identity_t<std::function<void(Answer)>> then)
    {
        const std::function<void(std::function<void()>)> answered = openQuestionAbout(questionWindow(about));
        return [answered, then = std::move(then)](Answer answer) {
            answered([then, answer] {
                if (then)
                    then(answer);
            });
        };
    }
    // A question answered as soon as it is asked, the same way.
    template <class Answer>
    void answerAtOnce(QObject *about, std::type_identity_t<std::function<void(Answer)>> then, Answer answer)
    {
        questionOpened<Answer>(about, std::move(then))(answer);
    }
    // The window whose questions a question about `about` counts among: here the outermost
    // object `about` belongs to.
    virtual QObject *questionWindow(QObject *about) const;

private:
    static std::function<void(std::function<void()>)> openQuestionAbout(QObject *window);
};

// Runs `then` from the event loop, behind what is queued already: how every answer is handed on,
// also one that needs no question, so that the code after a call that asks always runs before
// its answer, in the program as in its tests. Without an application object nothing runs a loop,
// and it runs at once.
void handOn(std::function<void()> then);
// How many handed-on steps wait for their turn (a test runs the loop until none does).
int handedOnWaiting();
// Runs `work` now, and `then` right after the last of `work` and every step it handed on (and
// they handed on in turn) has run: the end of all the work an answer led to. `then` belongs to
// no work.
void afterAllWorkOf(const std::function<void()> &work, std::function<void()> then);

// The current implementation; never null.
Dialogs &dialogs();
// Installs `d` (not owned); nullptr restores the headless implementation.
void setDialogs(Dialogs *d);

// Whether the program has begun to end. The end is the application's own state: it installs how
// to read it (`ending`; empty: never), and the dialogs read it through `programEnding`.
void setProgramEnding(std::function<bool()> ending);
bool programEnding();

// What waits for a warning about `about`, as every implementation of `warnThen` runs it once the
// warning is closed: only when it was read. It does nothing when, by then, the program has begun
// to end or `about` has gone (destroyed, or its widget not shown any more though it was when the
// warning opened: its window closed); empty for an empty `then`.
std::function<void()> afterWarningRead(QObject *about, std::function<void()> then);

// Headless implementation: logs messages and warnings, answers Cancel, chooses no file, each
// answer from the event loop.
class HeadlessDialogs : public Dialogs
{
public:
    void message(const QString &text) override;
    void beep() override;
    void yesCancel(const QString &text, const QString &, const QString &, QObject *,
                   std::function<void(bool)> then) override;
    void saveDiscardCancel(const QString &text, const QString &, const QString &, const QString &,
                           QObject *, std::function<void(SaveChoice)> then) override;
    void openFile(const QString &, const QString &, const QString &, QObject *, Chosen then) override;
    void saveFile(const QString &, const QString &, const QString &, QObject *, Chosen then) override;
    void openFolder(const QString &, const QString &, QObject *, Chosen then) override;
};

} // namespace platform
