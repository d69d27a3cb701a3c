#pragma once
#include "platform/Dialogs.h"
#include "platform/ui/ProgressWindow.h"

#include <QStringList>

namespace testsupport {

// Installs itself for its lifetime: records every message, beep, question and progress note (a warning
// is a message, closed at once), answers questions at once
// with `answer` (`saveChoice` for what to do with unsaved edits), and returns `fileToOpen` from the open dialog.
class RecordingDialogs : public platform::Dialogs
{
public:
    RecordingDialogs() { platform::setDialogs(this); }
    ~RecordingDialogs() override { platform::setDialogs(nullptr); }

    void message(const QString &text) override { messages << text; }
    void beep() override { ++beeps; }
    void yesCancel(const QString &text, const QString &yesCaption, const QString &cancelCaption,
                   QObject *about, std::function<void(bool)> then) override
    {
        questions << text;
        lastAbout = about;
        lastYesCaption = yesCaption;
        lastCancelCaption = cancelCaption;
        if (then)
            then(answer);
    }
    void saveDiscardCancel(const QString &text, const QString &, const QString &, const QString &,
                           QObject *about, std::function<void(SaveChoice)> then) override
    {
        questions << text;
        lastAbout = about;
        if (then)
            then(saveChoice);
    }
    void openFile(const QString &caption, const QString &, const QString &filter, QObject *,
                  Chosen then) override
    {
        lastCaption = caption;
        lastFilter = filter;
        if (then)
            then(fileToOpen);
    }
    void saveFile(const QString &, const QString &, const QString &filter, QObject *,
                  Chosen then) override
    {
        lastFilter = filter;
        if (then)
            then(fileToSave);
    }
    void openFolder(const QString &, const QString &, QObject *, Chosen then) override
    {
        if (then)
            then(folderToOpen);
    }
    // The program's real progress window, so that a test clicks its Cancel button.
    std::unique_ptr<platform::ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                                     std::function<void()> cancel) override
    {
        progressTexts << text;
        return std::make_unique<platform::ProgressWindowNote>(text, cancelCaption, std::move(cancel));
    }

    QStringList messages;
    QStringList questions;
    QStringList progressTexts; // every progress note shown
    int beeps = 0;
    bool answer = false;
    SaveChoice saveChoice = SaveChoice::Cancel;
    QString lastYesCaption, lastCancelCaption, lastFilter, lastCaption;
    QObject *lastAbout = nullptr; // the window the last question was about
    QString fileToOpen, fileToSave, folderToOpen;
};

} // namespace testsupport
