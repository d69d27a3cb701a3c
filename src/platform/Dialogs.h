#pragma once
#include <QString>
#include <QStringList>

class QObject;

#include <functional>
#include <memory>

// The few interactions with the user the program needs (message box, beep, yes/cancel question,
// file dialogs), behind one interface. None is application-modal: a message shows beside the
// windows and returns at once, a question waits only in the window it is about (`about`: that
// window or anything inside it; null for a question about no window, which blocks none), so
// Stop and Go of every other window stay served. The application installs the widget implementation at start;
// without it (tests, headless use) messages go to the log and questions get the safe answer.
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

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Shows the text and returns at once; nothing waits for the box to be closed.
    virtual void message(const QString &text) = 0;
    // Returns once every message shown is closed (the event loop runs meanwhile): for the end of
    // the program, whose last words would otherwise go with it.
    virtual void waitForMessages() {}
    virtual void beep() = 0;
    // A warning that must be read before the program goes on: it shows modal to the window it
    // is about alone and returns at once; `then` runs once it is closed, and not at all when
    // `about` is gone by then. Without a window system `then` runs at once.
    virtual void warnThen(const QString &text, QObject *about, std::function<void()> then);
    // true for Yes; the default button is the non-destructive answer.
    virtual bool yesCancel(const QString &text, const QString &yesCaption,
                           const QString &cancelCaption, QObject *about) = 0;
    // What to do with unsaved edits. The default button is Cancel, which keeps everything;
    // without a dialog the answer is Cancel.
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice saveDiscardCancel(const QString &text, const QString &saveCaption,
                                         const QString &discardCaption,
                                         const QString &cancelCaption, QObject *about);
    // Empty text when the user cancels. `filter` uses Qt's "Name (*.ext)" form.
    virtual QString openFile(const QString &caption, const QString &dir, const QString &filter,
                             QObject *about) = 0;
    virtual QString saveFile(const QString &caption, const QString &suggestedPath,
                             const QString &filter, QObject *about) = 0;
    virtual QString openFolder(const QString &caption, const QString &dir, QObject *about) = 0;
    // Shows `text` with a progress bar and a Cancel button labelled `cancelCaption`, which calls
    // `cancel` (later, from the event loop). Without a window system nothing shows.
    virtual std::unique_ptr<ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                                   std::function<void()> cancel);
};

// The current implementation; never null.
Dialogs &dialogs();
// Installs `d` (not owned); nullptr restores the headless implementation.
void setDialogs(Dialogs *d);

// Headless implementation: logs messages and warnings, answers Cancel, chooses no file.
class HeadlessDialogs : public Dialogs
{
public:
    void message(const QString &text) override;
    void beep() override;
    bool yesCancel(const QString &text, const QString &, const QString &, QObject *) override;
    SaveChoice saveDiscardCancel(const QString &text, const QString &, const QString &,
                                 const QString &, QObject *) override;
    QString openFile(const QString &, const QString &, const QString &, QObject *) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &, QObject *) override { return {}; }
    QString openFolder(const QString &, const QString &, QObject *) override { return {}; }
};

} // namespace platform
