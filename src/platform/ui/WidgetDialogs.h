#pragma once
#include "platform/Dialogs.h"

#include <functional>

namespace platform {

// The widget implementation of the modal interactions, installed by main(). The yes/cancel
// question is the program's own window (WindowYesNoCancel::Ask), handed in when it is made.
class WidgetDialogs : public Dialogs
{
public:
    using YesCancelQuestion =
        std::function<bool(const QString &text, const QString &yesCaption, const QString &cancelCaption)>;
    explicit WidgetDialogs(YesCancelQuestion yesCancelQuestion);

    void message(const QString &text) override;
    void waitForMessages() override;
    void beep() override;
    bool yesCancel(const QString &text, const QString &yesCaption,
                   const QString &cancelCaption) override;
    SaveChoice saveDiscardCancel(const QString &text, const QString &saveCaption,
                                 const QString &discardCaption,
                                 const QString &cancelCaption) override;
    QString openFile(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &suggestedPath,
                     const QString &filter) override;
    QString openFolder(const QString &caption, const QString &dir) override;
    std::unique_ptr<ProgressNote> progress(const QString &text, const QString &cancelCaption,
                                           std::function<void()> cancel) override;

private:
    YesCancelQuestion pYesCancel;
};

} // namespace platform
