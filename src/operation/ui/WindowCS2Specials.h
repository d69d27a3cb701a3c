#pragma once
#include <QMainWindow>

#include <memory>

#include "app/ui/ProgramWindow.h"
#include "can/ReplySinks.h"
#include "operation/StopShown.h"

class ListBoxExt;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class SpecialsDevices;
class SpecialsRequests;
class StaticTextExt;

// The special functions window: the devices on the central's CAN bus found by ping, with their
// names, serial numbers, versions and measurement channels drawn as gauges; measured values
// polled once or by timer; the track protocols, Go and Stop of the central and its overload
// reports. One instance at a time, created hidden on first use; closing ends it (and with it
// every walk and poll), and the next use starts a fresh one.
//
// The device list and the request sequences live in SpecialsDevices and SpecialsRequests; the
// window shows them and turns clicks and answers into calls.
class WindowCS2Specials : public QMainWindow, public ProgramWindow, public SpecialsWindowSink
{
    Q_OBJECT
public:
    // The single window, created hidden when there is none (or it is closing).
    static WindowCS2Specials *instance();
    static WindowCS2Specials *existing();
    // Lets the reply parser reach the window.
    static void InstallReplyHook();
    ~WindowCS2Specials() override;

    QCheckBox *CheckBoxGFP[3] = {nullptr, nullptr, nullptr};
    ListBoxExt *ListboxConnectedDevices = nullptr;
    QPushButton *PushButtonPingAll = nullptr;
    QPushButton *PushButtonRequestAllMesswerte = nullptr;
    QTimer *TimerRequestMesswerte = nullptr;
    StaticTextExt *StaticTextGFPactive = nullptr;
    QComboBox *PopupMenuPollRate = nullptr;
    QToolButton *ButtonGo = nullptr;
    QToolButton *ButtonStop = nullptr;
    QCheckBox *CheckBoxSendAutoPing = nullptr;
    StaticTextExt *StaticTextBoosterMessage = nullptr;
    StaticTextExt *StaticTextCANdevices = nullptr;

    QString thisTextMenuCopyGraphic;
    QString thisTextRueckmelderPollGeraetebeschreibung;
    QString thisTextRueckmelderPollStatusChannels;

    SpecialsDevices &devices() const { return *pDevices; }
    SpecialsRequests &requests() const { return *pRequests; }
    bool WeAreClosing() const { return pClosing; }

    // --- SpecialsWindowSink ---
    bool IsVisible() const override;
    void SetStop(bool send) override;
    void SetGo(bool send) override;
    void SetUeberlast(const QString &text) override;
    void AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value) override;
    void AddPingReply(qint64 uid, const QString &version, qint64 type) override;
    void AddConfigReplyNameSerialNr(qint64 uid, qint64 count, const QString &name,
                                    qint64 serial) override;
    void AddConfigReplyChannelConfig(qint64 uid, qint64 channel, const QByteArray &data) override;

    void SetStopAndGoToUndefined();
    void ActionPingAllDevices();
    void ActionRequestAllAbfrageKanalStatusConfig(bool withDescription);
    void ActionRequestAllMesswerte();
    void GleisFormatFreigebenAction();
    // Draws the gauges of a row at (0, 0) of the painter.
    void PaintChannelGraphics(int row, QPainter &g);
    // The command whose caption is `text` now; false when none has it.
    bool UnifiedCMMAction(const QString &text);
    bool ListboxConnectedDevices_ConstructContextualMenu(QMenu *base);

    void PushButtonPingAll_Action();
    void PushButtonRequestAllMesswerte_Action();
    void TimerRequestMesswerte_Action();
    void PopupMenuPollRate_Change();
    void CheckBoxSendAutoPing_Action();
    void CheckBoxGFP_Action(int index);
    void ButtonGo_Action();
    void ButtonStop_Action();

    void AdjustToLanguage();
    void InitListBoxHeadings();
    void AdjustControlsToWindowSize();

    void EnableMenuItems() override;
    void LanguageChanged() override { AdjustToLanguage(); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Display { Undefined, Go, Stop, Overload };

    explicit WindowCS2Specials(QWidget *parent = nullptr);
    void Event_Open();
    void InitListBoxColumns();
    void PopupMenuPollRate_Open();
    void showDisplay(Display display, const QString &message = QString());
    // A click on Go or Stop: the command followed, the window showing it as it goes.
    void giveFollowed(StopShown::Command command);
    void fitRowHeight();
    void redrawGauges(int row);
    void copyGraphic();
    bool working() const;

    std::unique_ptr<SpecialsDevices> pDevices;
    SpecialsRequests *pRequests = nullptr;
    Display pDisplay = Display::Undefined;
    quint64 pDisplayShowings = 0; // counts showDisplay
    StopShown pStopShown;
    QString pOverloadText;
    bool pOpened = false;
    bool pClosing = false;
    bool pNamingColumns = false;   // a pass's debug messages are open
    bool pSettingStopOrGo = false;
    int pRowHeight = 41;
};
