#pragma once
#include "platform/Dialogs.h"

#include <functional>

class QWidget;

namespace platform {

// The widget implementation of the modal interactions, installed by main(). The yes/cancel
// question is the program's own window (WindowYesNoCancel::Ask), handed in when it is made, and
// asked modal to `owner` (null: to no window). A report that finds too many open is handed to
// `notShown` (the traffic log) instead.
class WidgetDialogs : public Dialogs
{
public:
    using YesCancelQuestion = std::function<bool(const QString &text, const QString &yesCaption,
                                                 const QString &cancelCaption, QWidget *owner)>;
    // The report, and how many are open.
    using NotShown = std::function<void(const QString &text, qint64 open)>;
    explicit WidgetDialogs(YesCancelQuestion yesCancelQuestion, NotShown notShown = {});

    void message(const QString &text) override;
    void warnThen(const QString &text, QObject *about, std::function<void()> then) override;
    void waitForMessages() override;
    void beep() override;
    bool yesCancel(const QString &text, const QString &yesCaption, const QString &cancelCaption,
                   QObject *about) override;
    SaveChoice saveDiscardCancel(const QString &text, const QString &saveCaption,
                                 const QString &discardCaption, const QString &cancelCaption,
                                 QObject *about) override;
    QString openFile(const QString &caption, const QString &dir, const QString &filter,
                     QObject *about) override;
    QString saveFile(const QString &caption, const QString &suggestedPath, const QString &filter,
                     QObject *about) override;
    QString openFolder(const QString &caption, const QString &dir, QObject *about) override;
    std::unique_ptr<ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                           std::function<void()> cancel) override;

private:
    YesCancelQuestion pYesCancel;
    NotShown pNotShown;
};

} // namespace platform
