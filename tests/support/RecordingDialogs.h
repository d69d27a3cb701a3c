#pragma once
#include "platform/Dialogs.h"
#include "platform/ui/ProgressWindow.h"
#include "support/Settle.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace testsupport {

// Installs itself for its lifetime: records every message, beep, question and progress note (a warning
// is a message, closed at once), answers questions with `answer` (`saveChoice` for what to do with
// unsaved edits) and returns `fileToOpen` from the open dialog, each as the program's dialogs do:
// from the event loop, after the call that asked has returned (`settle()` runs the loop until
// every answer given has had its work done).
class RecordingDialogs : public platform::Dialogs
{
public:
    RecordingDialogs() { platform::setDialogs(this); }
    ~RecordingDialogs() override { platform::setDialogs(nullptr); }

    void message(const QString &text) override { messages << text; }
    // A report whose text changes: each text is recorded among the messages too, and `reports`
    // holds what each report shows now (empty once closed), in the order they first spoke; the
    // same news reworded shows there alone (it is no message of its own).
    std::unique_ptr<platform::ReportNote> report() override
    {
        class Note : public platform::ReportNote
        {
        public:
            Note(std::weak_ptr<bool> alive, RecordingDialogs &dialogs) : pAlive(std::move(alive)), pDialogs(dialogs) {}
            void say(const QString &text) override
            {
                if (!pAlive.lock())
                    return;
                pDialogs.messages << text;
                if (pAt < 0) {
                    pAt = pDialogs.reports.size();
                    pDialogs.reports << text;
                } else {
                    pDialogs.reports[pAt] = text;
                }
            }
            void reword(const QString &text) override
            {
                if (pAlive.lock() && pAt >= 0)
                    pDialogs.reports[pAt] = text;
            }
            // A closed report shows no text; the next text is a report of its own.
            void close() override
            {
                if (!pAlive.lock() || pAt < 0)
                    return;
                pDialogs.reports[pAt].clear();
                pAt = -1;
            }

        private:
            std::weak_ptr<bool> pAlive;
            RecordingDialogs &pDialogs;
            qsizetype pAt = -1;
        };
        return std::make_unique<Note>(pAlive, *this);
    }
    void warnThen(const QString &text, QObject *about, std::function<void()> then) override
    {
        messages << text;
        if (!then)
            return;
        // Read at once, unless the program's end or the window's going closes it first.
        answerLater(about,
                    std::function<void(bool)>(
                        [read = platform::afterWarningRead(about, std::move(then))](bool) { read(); }),
                    true);
    }
    void beep() override { ++beeps; }
    void yesCancel(const QString &text, const QString &yesCaption, const QString &cancelCaption,
                   QObject *about, std::function<void(bool)> then) override
    {
        questions << text;
        lastAbout = about;
        lastYesCaption = yesCaption;
        lastCancelCaption = cancelCaption;
        answerLater(about, std::move(then), answer);
    }
    void saveDiscardCancel(const QString &text, const QString &, const QString &, const QString &,
                           QObject *about, std::function<void(SaveChoice)> then) override
    {
        questions << text;
        lastAbout = about;
        answerLater(about, std::move(then), saveChoice);
    }
    void openFile(const QString &caption, const QString &, const QString &filter, QObject *about,
                  Chosen then) override
    {
        lastCaption = caption;
        lastFilter = filter;
        answerLater(about, std::move(then), fileToOpen);
    }
    void saveFile(const QString &, const QString &, const QString &filter, QObject *about,
                  Chosen then) override
    {
        lastFilter = filter;
        answerLater(about, std::move(then), fileToSave);
    }
    void openFolder(const QString &, const QString &, QObject *about, Chosen then) override
    {
        answerLater(about, std::move(then), folderToOpen);
    }
    // The program's real progress window, so that a test clicks its Cancel button.
    std::unique_ptr<platform::ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                                     std::function<void()> cancel) override
    {
        progressTexts << text;
        return std::make_unique<platform::ProgressWindowNote>(text, cancelCaption, std::move(cancel));
    }

    // Runs the event loop until every answer handed out has been delivered and every step the
    // work after it handed on has run; false when some is still waiting after `ms`.
    bool settle(int ms = 5000) { return testsupport::settle(ms); }

    QStringList messages;
    QStringList reports;
    QStringList questions;
    QStringList progressTexts; // every progress note shown
    int beeps = 0;
    bool answer = false;
    SaveChoice saveChoice = SaveChoice::Cancel;
    QString lastYesCaption, lastCancelCaption, lastFilter, lastCaption;
    QObject *lastAbout = nullptr; // the window the last question was about
    QString fileToOpen, fileToSave, folderToOpen;

private:
    // An answer still on its way when the test that asked has ended is dropped with the dialogs.
    template <class F, class A>
    void answerLater(QObject *about, F then, A value)
    {
        answerAtOnce<A>(about, [alive = std::weak_ptr<bool>(pAlive), then = std::move(then)](A given) {
            if (then && alive.lock())
                then(given);
        }, value);
    }

    std::shared_ptr<bool> pAlive = std::make_shared<bool>(true); // gone with the dialogs
};

} // namespace testsupport
