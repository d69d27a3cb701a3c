#pragma once

#include "tools/ui/ToolWindow.h"

class QTabWidget;
class StaticTextExt;

// The help window on mfx CV programming: the rules on its first tab, the mouse gestures of the
// speed-table graphic on the second. Fixed size; at most one exists, created hidden on first
// use and discarded when closed. Every activation and language switch sets its texts afresh.
class WindowCVprogHelp : public ToolWindow
{
    Q_OBJECT
public:
    // The open window, or a new (hidden) one when there is none.
    static WindowCVprogHelp *instance();
    // The open window; nullptr when there is none.
    static WindowCVprogHelp *existing();

    QTabWidget *TabPanelHelps = nullptr;
    StaticTextExt *StaticTextSpeedTable[12] = {};
    StaticTextExt *StaticTextM4CV[4] = {};

    // Sets the title, both tab captions and every label for the current language.
    void AdjustToLanguage() override;

    // Enables the application bar's File > Close, then the window-list check.

private:
    explicit WindowCVprogHelp(QWidget *parent = nullptr);
};
