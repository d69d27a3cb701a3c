#pragma once
#include <QMainWindow>

#include "app/ui/ProgramWindow.h"

// The traffic log window. One instance, created on first use; closing it hides it (unless the
// program quits), so the log keeps its lines.
class WindowEthernetProtocol : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    static WindowEthernetProtocol *instance();
    static WindowEthernetProtocol *existing();

    // The title is the application bar's traffic-log caption without its "...".
    void AdjustToLanguage();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    explicit WindowEthernetProtocol(QWidget *parent = nullptr);
};
