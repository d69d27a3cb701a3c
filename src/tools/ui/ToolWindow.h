#pragma once
#include <QPointer>
#include <QWidget>

#include "app/ui/ProgramWindow.h"

// A small tool window of which at most one exists. File > Close is on while it is in front, its
// texts follow the language whenever it is shown (with or without the focus) or activated, and
// a window that is closing is never handed out again.
class ToolWindow : public QWidget, public ProgramWindow
{
    Q_OBJECT
public:
    // Sets the window's texts for the current language.
    virtual void AdjustToLanguage() = 0;

    void LanguageChanged() override { AdjustToLanguage(); }
    void EnableMenuItems() override;
    bool isClosing() const { return pClosing; }

protected:
    explicit ToolWindow(QWidget *parent = nullptr);
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The open window held in `slot`, or nullptr when there is none or it is closing.
    template <class W> static W *live(const QPointer<W> &slot)
    {
        return slot && !slot->isClosing() ? slot.data() : nullptr;
    }

private:
    bool pClosing = false;
};
