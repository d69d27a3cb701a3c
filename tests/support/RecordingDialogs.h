#pragma once
#include "platform/Dialogs.h"
#include "platform/ui/ProgressWindow.h"

#include <QStringList>

namespace testsupport {

// Installs itself for its lifetime: records every message, beep, question and progress note (a warning
// is a message, closed at once), answers questions
// with `answer` (`saveChoice` for what to do with unsaved edits), and returns `fileToOpen` from the open dialog.
class RecordingDialogs : public platform::Dialogs
{
public:
    RecordingDialogs() { platform::setDialogs(this); }
    ~RecordingDialogs() override { platform::setDialogs(nullptr); }

    void message(const QString &text) override { messages << text; }
    void beep() override { ++beeps; }
    bool yesCancel(const QString &text, const QString &yesCaption, const QString &cancelCaption,
                   QObject *about) override
    {
        questions << text;
        lastAbout = about;
        lastYesCaption = yesCaption;
        lastCancelCaption = cancelCaption;
        return answer;
    }
    SaveChoice saveDiscardCancel(const QString &text, const QString &, const QString &,
                                 const QString &, QObject *about) override
    {
        questions << text;
        lastAbout = about;
        return saveChoice;
    }
    QString openFile(const QString &caption, const QString &, const QString &filter, QObject *) override
    {
        lastCaption = caption;
        lastFilter = filter;
        return fileToOpen;
    }
    QString saveFile(const QString &, const QString &, const QString &filter, QObject *) override
    {
        lastFilter = filter;
        return fileToSave;
    }
    QString openFolder(const QString &, const QString &, QObject *) override { return folderToOpen; }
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
