#pragma once
#include <QMainWindow>

#include "app/ui/ProgramWindow.h"

class QTableView;

// The traffic log window: shows the application's traffic log (App::trafficLog) in one list.
// One instance, created hidden on first use and shown only by the application's command; closing
// it hides it (unless the program quits), and the log goes on filling meanwhile. New lines leave
// the operator's selection alone, and the list follows them only while it is scrolled to the end.
class WindowEthernetProtocol : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    static WindowEthernetProtocol *instance();
    static WindowEthernetProtocol *existing();

    // A one-column table with a fixed row height: new rows cost it their own number, where a list
    // view would lay out every row again for each batch.
    QTableView *ListBoxIncoming = nullptr;

    // The title is the application bar's traffic-log caption without its "...".
    void AdjustToLanguage();
    // Select All while there are rows; Copy, Cut and Clear while rows are selected.
    void EnableMenuItems() override;
    // The list's place: 8 pixels from every edge of the content area.
    void AdjustControlsToWindowSize();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowEthernetProtocol(QWidget *parent = nullptr);
};
