#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>

#include "app/ui/ProgramWindow.h"

class NetworkScan;
class QProgressBar;
class QPushButton;
class QTableWidget;
class StaticTextExt;

// The network scan: on a press of Scan every host 1 to 254 of the subnet of the chosen network
// card is asked for the central's device file; each host that answers becomes a row (address,
// device label, hardware version). A click on a row, while the setup window is visible, takes
// its address over into the setup window and closes the scan. At most one exists; closing it
// discards it and ends a running scan.
class WindowCS2SuchFenster : public QWidget, public ProgramWindow
{
    Q_OBJECT
public:
    // The open window, or a new, hidden and empty one.
    static WindowCS2SuchFenster *instance();
    // The open window; nullptr when there is none.
    static WindowCS2SuchFenster *existing();
    // Hands a chosen address to the setup window; false when that window is not shown. The
    // top floor (src/shell), which knows the setup window, installs it; until then a click
    // takes nothing over.
    static std::function<bool(const QString &address)> takeAddress;

    QTableWidget *Listbox1 = nullptr;
    QPushButton *PushButtonScan = nullptr;
    QProgressBar *ProgressWheelScanningNet = nullptr;
    StaticTextExt *StaticTextInfoText = nullptr;

    // The window's HTTP client for the scan; created by the first scan.
    NetworkScan *thisHTTPGetURL = nullptr;
    // The web server port the scan asks (0: the HTTP default). Tests set their own.
    static int pHttpPort;

    void PushButtonScan_Action();
    // Empties the list and starts walking the hosts of the subnet.
    void ScanNetworkForCS2();
    // Lists one answering host.
    void RespondToGeraeteVRS(const QString &address, const QString &answer);
    bool Listbox1_CellClick(int row, int column);
    void AdjustToLanguage();
    void AdjustControlsToWindowSize();

    void LanguageChanged() override { AdjustToLanguage(); }
    void EnableMenuItems() override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Return and Enter press Scan, the default button: a plain window has no default button of
    // its own, so the keys that its controls leave reach it here.
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit WindowCS2SuchFenster(QWidget *parent = nullptr);
    void CreateControls();

    bool pClosing = false;
    bool pShown = false;
};
