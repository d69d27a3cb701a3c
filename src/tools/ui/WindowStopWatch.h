#pragma once
#include <QMainWindow>

#include <memory>

#include "app/ui/ProgramWindow.h"
#include "operation/KeyboardKeys.h"

class ListBoxExt;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class StaticTextExt;
class StopWatch;

// The stopwatch window: times a train between Start and Stop, pressed by hand or by two S88
// sensors, lists every run with its time of day, elapsed time and scale speed. One instance,
// created hidden on first use (by the menu command or by a sensor list) with the stored
// settings; File > Close hides it, the close box stores the settings and destroys it.
class WindowStopWatch : public QMainWindow, public ProgramWindow, public StopWatchSink
{
    Q_OBJECT
public:
    // The single window, created hidden (and restored from the settings) when there is none.
    static WindowStopWatch *instance();
    static WindowStopWatch *existing();
    // Lets the sensor lists reach the window.
    static void InstallSensorHook();
    // Builds a stopwatch window and paints it off screen, then drops it: the first sensor report
    // of a run, which makes the window (hidden), then pays only for its own.
    static void PrepareFirstWindow();
    ~WindowStopWatch() override;

    StaticTextExt *StaticTextZeit = nullptr;
    StaticTextExt *StaticTextSensorkennung = nullptr;
    StaticTextExt *StaticTextGeraetekenner = nullptr;
    StaticTextExt *StaticTextOderSensor = nullptr;
    StaticTextExt *StaticTextManuell = nullptr;
    QPushButton *PushButtonStart = nullptr;
    QPushButton *PushButtonStop = nullptr;
    QTimer *TimerStoppUhr = nullptr;
    ListBoxExt *ListboxElapsedTimes = nullptr;
    QLineEdit *EditFieldDistance = nullptr;
    StaticTextExt *StaticTextDistance = nullptr;
    QComboBox *PopupMenuDistance = nullptr;
    StaticTextExt *StaticTextScale = nullptr;
    StaticTextExt *StaticTextPrefix = nullptr;
    QLineEdit *EditFieldScale = nullptr;
    // Member 0 belongs to the start trigger, member 1 to the stop trigger.
    QLineEdit *EditFieldSensorStartStop[2] = {nullptr, nullptr};
    QComboBox *PopupMenuSensorStartStop[2] = {nullptr, nullptr};
    QLineEdit *EditFieldGeraetekennerStartStop[2] = {nullptr, nullptr};

    // The timing and the registrations.
    StopWatch &watch() const;

    void PushButtonStart_Action();
    void PushButtonStop_Action();
    void TimerStoppUhr_Action();
    void RefreshTimeDisplay(qint64 ticks);

    // Sensor trigger fields (index 0 start, 1 stop): Return (which still reaches the field) and
    // the mouse pointer leaving the field commit it into its registration.
    bool EditFieldSensorStartStop_KeyDown(int index, int key);
    void EditFieldSensorStartStop_MouseExit(int index);
    bool EditFieldGeraetekennerStartStop_KeyDown(int index, int key);
    void EditFieldGeraetekennerStartStop_MouseExit(int index);
    void RegisterSingleSensorAddr(qint64 index, qint64 address, bool enable);
    void RegisterSingleSensorGeraetekenner(qint64 index, qint64 id, bool enable);
    qint64 GetSensorAddr(qint64 index) const override;
    qint64 GetGeraetekennerID(qint64 index) const override;
    void SetSensorAction(qint64 address, bool occupied) override;

    // The list's contextual menu: Cut, Copy, Clear with a selected row, Select All and a
    // separator with rows, then Zoom in and Zoom out, captioned as those menu items are now.
    bool ListboxElapsedTimes_ConstructContextualMenu(QMenu *base);
    bool ListboxElapsedTimes_ContextualMenuAction(const QAction *item);
    // Runs the list action whose menu item has the caption `text` now; false when none has.
    bool UnifiedCMMAction(const QString &text, ListBoxExt *list);

    void AdjustToLanguage();
    void AdjustControlsToWindowSize();
    // The labels at the left take the room up to the fields beside them; a caption that needs
    // more than one line there gets its lines, centred on its row.
    void FitCaptions();

    void EnableMenuItems() override;
    void LanguageChanged() override { AdjustToLanguage(); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit WindowStopWatch(QWidget *parent = nullptr);
    void Event_Open();
    void Event_Close();
    void showContextMenu(const QPoint &at);
    void syncTimer();
    QSize contentSize() const;

    std::unique_ptr<StopWatch> pWatch;
};
