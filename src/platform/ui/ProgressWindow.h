#pragma once
#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QProgressBar;
class QPushButton;

namespace platform {

// A small window beside the others that says what runs, how far it is and offers Cancel. It
// is not modal. It shows only when the work takes longer than a moment, so a quick download
// does not flash a window.
class ProgressWindow : public QWidget
{
public:
    ProgressWindow(const QString &text, const QString &cancelCaption, std::function<void()> cancel);

    void setProgress(qint64 done, qint64 total);
    // The work is over: the window goes (and never shows, if it has not yet).
    void dismiss();

    QLabel *StaticTextWhat = nullptr;
    QProgressBar *ProgressBarDone = nullptr;
    QPushButton *PushButtonCancel = nullptr;

    // How long the work runs before the window shows (before the time scale).
    static constexpr int kShowAfterMs = 400;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> pCancel;
    QTimer *pShowTimer = nullptr;
};

// The ProgressNote that holds a ProgressWindow: the window goes when the note does.
class ProgressWindowNote : public ProgressNote
{
public:
    ProgressWindowNote(const QString &text, const QString &cancelCaption, std::function<void()> cancel);
    ~ProgressWindowNote() override;
    void setProgress(qint64 done, qint64 total) override;
    ProgressWindow *window() const { return pWindow; }

private:
    QPointer<ProgressWindow> pWindow;
};

} // namespace platform
