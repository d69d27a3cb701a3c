#pragma once
#include <QImage>
#include <QList>
#include <QToolButton>
#include <QWidget>

#include "app/ui/ProgramWindow.h"
#include "can/ReplySinks.h"
#include "operation/LocoControl.h"
#include "operation/StopShown.h"

class LocoFuelRefill;
class LocoTimedFunctions;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
struct LocoControlRecord;
class WindowControlLoco;

// A canvas that shows a picture as its backdrop and reports a mouse press.
class LocoCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit LocoCanvas(QWidget *parent = nullptr);
    void setBackdrop(const QImage &picture);
    const QImage &backdrop() const { return pBackdrop; }

signals:
    void mouseDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage pBackdrop;
};

// One of the 64 function buttons. A push-type button (ButtonType 0) is on while the mouse is
// held: its press and release go to the window, and the button never flips itself. A toggle
// button (ButtonType 1) flips at a click and then reports it.
class ButtonFunc : public QToolButton
{
    Q_OBJECT
public:
    ButtonFunc(WindowControlLoco *window, qint64 index);

    const qint64 index;
    qint64 MemoryRouteCall = -1; // above 0: the button calls this memory route
    qint64 Dauer = -1;           // above 0: seconds until a timed function goes off again
    qint64 FuncIconID = -1;      // icon number, 1 to 127 once assigned
    qint64 ButtonType = 1;       // 0 push, 1 toggle
    bool Value() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    WindowControlLoco *pWindow;
    bool pHeld = false;
};

// The loco control window: one per loco. It drives the loco's speed, direction and functions,
// switches go and stop, shows overload and the simulated supplies, and shows every change that
// the central reports for its loco (those are never sent back). Every command picks the link in
// use at the moment it is sent. Closing deletes the window and frees its place in the list of
// loco windows; its timed switch-offs, refill and polling end with it.
class WindowControlLoco : public QWidget, public ProgramWindow, public LocoWindowSink
{
    Q_OBJECT
public:
    explicit WindowControlLoco(QWidget *parent = nullptr);
    ~WindowControlLoco() override;

    // Shows a loco from a loco list: its open window, else a new one, filled from the record.
    // nullptr (after a message) when no more loco windows can be opened.
    static WindowControlLoco *ShowLoco(const LocoControlRecord &record);
    // Makes the application's loco window registry create loco windows (done at start-up; the
    // opener above does it too when it has not been done).
    static void InstallWindowCreation();

    // --- state ---
    bool WeAreSettingSpeed = false;
    qint64 pUID = -1;
    qint64 pSpeed = 0; // speed step 0..126, as last set or reported
    qint64 pFuncCount = 0;
    qint64 pDirection = 0; // 0 forward, 1 backward
    QString pName;
    bool WeAreSettingDirection = false;
    bool WeAreSettingFunc = false;
    bool WeAreSettingStopOrGo = false;
    qint64 pSID = -1;
    bool pFuncContainsMemoryRouteCall = false;
    bool pShowFuel = false;
    loco::Fuel pFuel; // pFuelActual, pFuelCapacity
    bool pCanHandleFuel = false;

    // --- controls ---
    LocoCanvas *CanvasLokIcon = nullptr;
    LocoCanvas *ButtonBackW = nullptr;
    LocoCanvas *ButtonForW = nullptr;
    QToolButton *ButtonGo = nullptr;
    QToolButton *ButtonStop = nullptr;
    QList<ButtonFunc *> ButtonFuncs; // 0 .. 63
    QSlider *SliderSpeed = nullptr;
    QComboBox *PopupMenuSpeed = nullptr;
    QLabel *StaticTextUID = nullptr;
    QLabel *StaticTextSID = nullptr;
    QList<QLabel *> StaticTextFuelDesc;     // 0 .. 2
    QList<QLabel *> StaticTextFuelActual;   // 0 .. 2
    QList<QLabel *> StaticTextFuelCapacity; // 0 .. 2
    QToolButton *ButtonFuncTanken = nullptr;
    QToolButton *ButtonPollFuel = nullptr;
    QTimer *TimerFuelPoll = nullptr;

    // --- LocoWindowSink: what the central reports (send false) and the window's own setters ---
    qint64 GetUID() const override { return pUID; }
    // A percentage 0..100 (clamped); the step kept is percentage * 126 \ 100.
    void SetSpeed(qint64 percent, bool send) override;
    // A speed step 0..126 (clamped), kept as it is; the controls show its percentage.
    void SetSpeedStep(qint64 step, bool send) override;
    void SetDirection(bool forward, bool send) override;
    void ToggleDirection(bool send) override;
    // Functions 0..63. With send true the button shows the new state only when the command went
    // out (a route button's off needs none); otherwise the window says it was not sent.
    void SetFunc(qint64 number, bool on, bool send) override;
    void SetStop(bool send) override;
    void SetGo(bool send) override;
    void SetUeberlast(const QString &text) override;
    void SetFuelActual(qint64 slot, qint64 level) override;
    void SetFuelCapacity(qint64 slot, qint64 byte, qint64 byteIndex) override;
    void CheckForFuncMemoryRouteCallOff(qint64 route) override;

    // --- the loco's identity and looks ---
    void SetUID(qint64 uid);
    void SetSID(qint64 sid);
    void SetName(const QString &name);
    void SetFuncIcon(qint64 function, qint64 iconValue, qint64 seconds, qint64 route);
    void SetFuncButtonGraphics(qint64 function);
    // Fetches "/icons/" + name + ".png" from the central without waiting and shows it when it
    // arrives; an empty name changes nothing.
    void SetLokIcon(const QString &name);
    // True while the answer to the last picture request has not arrived.
    bool PictureRequestPending() const;
    void AdjustLokPicture(const QImage &picture);
    void AdjustToLanguage();
    void LanguageChanged() override { AdjustToLanguage(); }
    // File > Close stays enabled while the window is in front.
    void EnableMenuItems() override;
    void SetStopAndGoToUndefined();

    // --- supplies ---
    void AdjustFuel();
    void SetFuelHandling(bool on);
    void SetFuelPolling(bool on);
    void RequestFuelActual();
    void RequestFuelCapacity(qint64 slot);
    void RequestFuelRefillAll();
    bool RefillRunning() const;
    bool TimedSwitchOffPending(qint64 function) const;

    // --- handlers ---
    bool ButtonBackW_MouseDown();
    bool ButtonForW_MouseDown();
    void ButtonGo_Action();
    void ButtonStop_Action();
    bool ButtonFunc_MouseDown(ButtonFunc *button);
    bool ButtonFunc_MouseUp(ButtonFunc *button);
    void ButtonFunc_Action(ButtonFunc *button);
    void SliderSpeed_ValueChanged();
    void PopupMenuSpeed_Change();
    void ButtonFuncTanken_Action();
    void ButtonPollFuel_Action();
    void TimerFuelPoll_Action();

    static constexpr int kWidth = 314;
    static constexpr int kHeight = 256;
    static constexpr int kHeightWithFuel = 316;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class StopGo { Undefined, Go, Stop, Overload };

    void CreateControls();
    void InitLocoProperties();
    void InitControlsBasic();
    void ClosingAction();
    // Moves the slider and the list to a percentage; `exact`: the list shows a percentage
    // between two of its entries as it is (a speed the window sends), else the entry below.
    void ShowSpeedPercent(qint64 percent, bool exact);
    void ShowStopGo(StopGo state);
    // A click on Go or Stop: the command followed, the window showing it as it goes.
    void giveFollowed(StopShown::Command command);
    void ShowFunc(qint64 number, bool on);
    void ShowFuelTexts(qint64 slot);
    void NotSent();
    void FunctionNotCarried(qint64 number);

    StopGo pStopGoShown = StopGo::Undefined;
    quint64 pStopGoShowings = 0; // counts ShowStopGo
    StopShown pStopShown;
    QList<bool> pFuncShown; // the state each function button last showed
    LocoTimedFunctions *pTimed = nullptr;
    LocoFuelRefill *pRefill = nullptr;
    quint64 pPictureRequest = 0;
    quint64 pPictureAnswered = 0;
    bool pClosed = false;
};
