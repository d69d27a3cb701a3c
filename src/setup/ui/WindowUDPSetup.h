#pragma once
#include <QFont>
#include <QMainWindow>
#include <QString>

#include <functional>

#include "app/ui/ProgramWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

// The interface setup window: device kind, protocol, network card or serial port, address,
// ports and serial parameters; connects and disconnects the links, shows the connection status
// and the devices that answered a ping. One instance, created hidden on first use; closing it
// hides it. Controls stand at fixed places in the window's content area.
class WindowUDPSetup : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    static WindowUDPSetup *instance();
    static WindowUDPSetup *existing();
    ~WindowUDPSetup() override;

    // Opens the network scan window; filled in by that window's side (nothing happens without).
    static std::function<void()> showScanWindow;

    // ---- controls, in the order the form creates them ----
    QLabel *StaticTextUnit = nullptr;
    QLabel *StaticTextProtocol = nullptr;
    QComboBox *PopupMenuProtocol = nullptr;
    QComboBox *PopupMenuUnit = nullptr;
    QLabel *StaticTextEthernetPort = nullptr;
    QLabel *StaticTextEthernetIncoming = nullptr;
    QLabel *StaticTextEthernetOutgoing = nullptr;
    QPushButton *PushButtonEthernetConnect = nullptr;
    QLabel *StaticTextEthernetIP = nullptr;
    QPushButton *PushButtonEthernetDisconnect = nullptr;
    QLabel *StaticTextEthernetIPHint = nullptr;
    QCheckBox *CheckBoxEthernetAutomaticStartup = nullptr;
    QToolButton *BevelButtonScanNetwork = nullptr;
    QLabel *StaticTextEthernetAdapter = nullptr;
    QComboBox *PopupMenuEthernetAdapter = nullptr;
    QTableView *ListBoxPingResults = nullptr;
    QLabel *StaticTextBaudrate = nullptr;
    QLabel *StaticTextDatabits = nullptr;
    QLabel *StaticTextParity = nullptr;
    QLabel *StaticTextStoppbits = nullptr;
    QComboBox *PopupMenuBaud = nullptr;
    QComboBox *PopupMenuData = nullptr;
    QComboBox *PopupMenuParity = nullptr;
    QComboBox *PopupMenuStop = nullptr;
    QCheckBox *CheckBoxDTRon = nullptr;
    QCheckBox *CheckBoxCTSon = nullptr;
    QCheckBox *CheckBoxLeaveDTRon = nullptr;
    QCheckBox *CheckBoxInitByBreak = nullptr;
    QLineEdit *EditFieldServerIP = nullptr;
    QLineEdit *EditFieldBroadcastPortOut = nullptr;
    QLineEdit *EditFieldBroadcastPortIn = nullptr;
    QCheckBox *CheckBoxCCSchnitteBootloaderOnInit = nullptr;
    QLabel *StaticTextEthernetStatus = nullptr;
    // The Stop line: the news of the followed Stops, above the status line.
    QLabel *StaticTextStopNews = nullptr;
    QGroupBox *GroupBoxIconPaths = nullptr;
    // Use, name, shown path; the key path is the path cell's tag (Qt::UserRole).
    QTableWidget *ListBoxIconPaths = nullptr;

    // ---- the adapter pop-up's rows ----
    static constexpr int kMenuPortsRows = 41;
    bool WeAreInitialisingPopupMenus = false;
    qint64 MenuPortsPortNumbers[kMenuPortsRows] = {};
    QString MenuPortsItemText[kMenuPortsRows];

    // ---- window methods ----
    // Enables Connect (and Disconnect alike) when the fields can be connected to.
    void CheckForValidInputData();
    void AdjustControlsToLanguage();
    void AdjustPortLabelToLanguage();
    // Shows the network or the serial controls for gDevice and gEthernetProtocol.
    void AdjustControlsToSelectedProtocol();
    // Sizes the captions for the current language and moves the controls beside them.
    void FitCaptions();
    // The card or port pop-up as wide as its rows need (within the room before the ping list);
    // its help tag carries the chosen row when the face cannot show it whole.
    void FitAdapterPopup();
    // The icon-path list with every heading whole beside its scroll bar.
    void FitIconPathList();
    // The ping list as wide as its headings need, each column at least its heading's width.
    void FitPingListColumns();
    // The status line and the Stop line as large as their texts need, in the free room above
    // the Connect button.
    void FitStatusLine();
    void PopupMenuEthernetAdapterAddingRow(const QString &text);
    // Rebuilds the adapter pop-up for gDevice and selects the stored card or port.
    void InitPopupMenuEthernetAdapaterToPortType();
    void AdjustMenuEthernetAdapterToLanguage();

    // ---- loco icon search paths ----
    static constexpr int kIconPathSlots = 10;
    // The list grows by what centrals report; it stays at a size a user can look through.
    static constexpr int kMaxIconPathRows = 64;
    // The three fixed rows, then the stored slots.
    void InitListboxIconPaths();
    void AddRowToListboxIconPaths(const QString &name, const QString &keyPath, bool storageDevice);
    // The row whose key path equals `keyPath` (letter case ignored); -1 when none.
    qint64 GetRowListboxIconPaths(const QString &keyPath) const;
    void SetRowListboxIconPaths(bool use, const QString &name, const QString &keyPath);
    // Asks the connected central for its storage devices ("/app/api/devs") without waiting;
    // the answer goes to AddIconPathsFromDevices. Nothing is asked without a connection.
    void GetIconPathsFromCS3();
    // Adds a row for each new storage device of a CS3's device list answer; an error answer
    // only goes to the traffic log.
    void AddIconPathsFromDevices(const QByteArray &answer);
    // Copies rows 0 to 9 into the stored slots (the rest of the slots are cleared).
    void StoreIconPaths();
    // The list's contextual menu: Clear and Copy while a row is chosen.
    void PopupMenuListBoxContextual(QMenu *menu);
    // Runs the list action named by a menu caption; false when the caption names none.
    bool UnifiedCMMAction(const QString &caption);

    void LanguageChanged() override { AdjustControlsToLanguage(); }
    void EnableMenuItems() override;

public slots:
    void PopupMenuProtocol_Change();
    void PopupMenuUnit_Change();
    void PopupMenuEthernetAdapter_Change();
    void PushButtonEthernetConnect_Action();
    void PushButtonEthernetDisconnect_Action();
    void CheckBoxEthernetAutomaticStartup_Action();
    void BevelButtonScanNetwork_Action();
    void EditFieldServerIP_TextChange();
    void EditFieldBroadcastPortOut_TextChange();
    void EditFieldBroadcastPortIn_TextChange();
    void PopupMenuBaud_Change();
    void PopupMenuData_Change();
    void PopupMenuParity_Change();
    void PopupMenuStop_Change();
    void CheckBoxDTRon_Action();
    void CheckBoxCTSon_Action();
    void CheckBoxLeaveDTRon_Action();
    void CheckBoxInitByBreak_Action();
    void CheckBoxCCSchnitteBootloaderOnInit_Action();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowUDPSetup(QWidget *parent = nullptr);
    void buildForm();
    void Event_Open();
    void setStatusLine(const QString &text, const QColor &colour);
    void setStopLine(const QString &text, const QColor &colour);
    // The TCP branch of Connect, once the connection attempt has been started.
    void afterTcpConnectStarted();
    // Connect comes back once the serial port's opening has ended.
    void endConnecting();

    QWidget *pForm = nullptr;
    // The status and Stop lines' font as designed; FitStatusLine sets them smaller where needed.
    QFont pStatusFont;
    // The serial port is being opened (its break waits with the event loop running).
    bool pConnecting = false;
    // What waits for the TCP attempt under way to end.
    QMetaObject::Connection pTcpAttempt;
    bool pConnectWasEnabled = false;
    bool pFetchingIconPaths = false;
    // What the ping list's columns were last fitted for: headings and text size, list width.
    QString pPingColumnsFor;
    int pPingListWidth = -1;
    // What the icon-path list's columns were last fitted for: headings and list width.
    QString pIconColumnsFor;
};
