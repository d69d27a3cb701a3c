#pragma once
#include <QWidget>

#include "app/ui/ProgramWindow.h"

class QTabWidget;

// The help window: six pages, the last one the news (version history). One instance, created
// on first use; closing it hides it.
class WindowHelp : public QWidget, public ProgramWindow
{
    Q_OBJECT
public:
    static WindowHelp *instance();
    static WindowHelp *existing();

    static constexpr int kNewsPage = 5;

    QTabWidget *PagePanel = nullptr;

    // Makes the window visible and brings it to the front; selects no page.
    void ShowMeNow();
    // Selects the news page without showing the window.
    void ShowNews();
    // Enables the application bar's File > Close, then the window-list check.
    void EnableMenuItems() override;

private:
    explicit WindowHelp(QWidget *parent = nullptr);
};
