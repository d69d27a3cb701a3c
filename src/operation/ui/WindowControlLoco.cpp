#include "operation/ui/WindowControlLoco.h"

#include "app/App.h"
#include "app/ui/ApplicationBar.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "controls/SmallControls.h"
#include "operation/LocoCommands.h"
#include "operation/LocoRecord.h"
#include "operation/LocoSequences.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/Ticks.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

QImage picture(const char *name) { return platform::picture(QString::fromLatin1(name)); }

// The form's type sizes are meant at 72 dots per inch: as pixels they keep the captions within
// the fixed control sizes on any screen ("Stop" in the 30-pixel button).
void setFontSize(QWidget *w, int size)
{
    QFont f = w->font();
    f.setPixelSize(size);
    w->setFont(f);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Controls

LocoCanvas::LocoCanvas(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void LocoCanvas::setBackdrop(const QImage &picture)
{
    pBackdrop = picture;
    update();
}

void LocoCanvas::paintEvent(QPaintEvent *)
{
    if (pBackdrop.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, pBackdrop);
}

void LocoCanvas::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown();
}

ButtonFunc::ButtonFunc(WindowControlLoco *window, qint64 index)
    : QToolButton(window), index(index), pWindow(window)
{
    setObjectName(QStringLiteral("ButtonFunc%1").arg(index));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(int(9 + 37 * (index % 8)), int(101 + 19 * (index / 8)), 36, 18);
    SetBevelButtonLook(this, QStringLiteral("F") + QString::number(index), QImage());
    connect(this, &QToolButton::clicked, pWindow, [this] { pWindow->ButtonFunc_Action(this); });
}

bool ButtonFunc::Value() const { return isChecked(); }

void ButtonFunc::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pWindow->ButtonFunc_MouseDown(this)) {
        pHeld = true;
        event->accept();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void ButtonFunc::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pHeld) {
        pHeld = false;
        event->accept();
        pWindow->ButtonFunc_MouseUp(this);
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void ButtonFunc::mouseMoveEvent(QMouseEvent *event)
{
    if (pHeld) {
        event->accept();
        return;
    }
    QToolButton::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Window frame

WindowControlLoco::WindowControlLoco(QWidget *parent)
    : QWidget(parent, Qt::Window), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowControlLoco"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Locomotive"));
    setFixedSize(kWidth, kHeight);
    pFuncShown = QList<bool>(loco::kFunctionCount, false);
    CreateControls();
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);

    pTimed = new LocoTimedFunctions(this);
    pTimed->switchOff = [this](qint64 function) { SetFunc(function, false, true); };
    pRefill = new LocoFuelRefill(pFuel, this);

    // The open event.
    App &app = App::get();
    pFuncContainsMemoryRouteCall = false;
    pShowFuel = false;
    pCanHandleFuel = false;
    // The setting counts seconds and is read without a range check: below one second would
    // make the timer spin.
    const qint64 seconds = std::clamp<qint64>(app.gSyntaxTimerLookingForCS2FuelActual, 1, 3600);
    TimerFuelPoll->setInterval(platform::scaledMs(seconds * 1000));
    InitLocoProperties();
    InitControlsBasic();
    // The help tags in the user's language from the start, not only from the first activation.
    AdjustToLanguage();
    // Go or stop: the central's answer shows in the window.
    app.CheckDeviceStatus();
}

WindowControlLoco::~WindowControlLoco()
{
    ClosingAction();
}

void WindowControlLoco::CreateControls()
{
    CanvasLokIcon = new LocoCanvas(this);
    CanvasLokIcon->setObjectName(QStringLiteral("CanvasLokIcon"));
    CanvasLokIcon->setGeometry(9, 30, 130, 40);
    CanvasLokIcon->hide();

    ButtonBackW = new LocoCanvas(this);
    ButtonBackW->setObjectName(QStringLiteral("ButtonBackW"));
    ButtonBackW->setGeometry(9, 72, 36, 26);
    ButtonBackW->setBackdrop(picture("aquabuttonLeftWhite.png"));
    ButtonBackW->setToolTip(QStringLiteral("backward"));
    connect(ButtonBackW, &LocoCanvas::mouseDown, this, [this] { ButtonBackW_MouseDown(); });

    const auto stopGoButton = [this](const char *name, const char *caption, int left) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 6, 30, 22);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        setFontSize(b, 10);
        SetBevelButtonLook(b, QString::fromLatin1(caption), QImage());
        return b;
    };
    ButtonGo = stopGoButton("ButtonGo", "Go", 9);
    connect(ButtonGo, &QToolButton::clicked, this, &WindowControlLoco::ButtonGo_Action);
    ButtonStop = stopGoButton("ButtonStop", "Stop", 44);
    connect(ButtonStop, &QToolButton::clicked, this, &WindowControlLoco::ButtonStop_Action);

    for (qint64 n = 0; n < 32; ++n)
        ButtonFuncs.append(new ButtonFunc(this, n));

    ButtonForW = new LocoCanvas(this);
    ButtonForW->setObjectName(QStringLiteral("ButtonForW"));
    ButtonForW->setGeometry(48, 72, 36, 26);
    ButtonForW->setBackdrop(picture("aquabuttonRightBlue.png"));
    ButtonForW->setToolTip(QStringLiteral("forward"));
    connect(ButtonForW, &LocoCanvas::mouseDown, this, [this] { ButtonForW_MouseDown(); });

    SliderSpeed = new QSlider(Qt::Horizontal, this);
    SliderSpeed->setObjectName(QStringLiteral("SliderSpeed"));
    SliderSpeed->setGeometry(90, 75, 212, 16);
    SliderSpeed->setRange(0, 100);
    SliderSpeed->setSingleStep(1);
    SliderSpeed->setPageStep(20);
    SliderSpeed->setTracking(false); // a drag reports its value when the thumb is let go
    connect(SliderSpeed, &QSlider::valueChanged, this, &WindowControlLoco::SliderSpeed_ValueChanged);

    PopupMenuSpeed = new QComboBox(this);
    PopupMenuSpeed->setObjectName(QStringLiteral("PopupMenuSpeed"));
    PopupMenuSpeed->setGeometry(156, 40, 80, 20);
    setFontSize(PopupMenuSpeed, 10);
    connect(PopupMenuSpeed, &QComboBox::currentIndexChanged, this,
            &WindowControlLoco::PopupMenuSpeed_Change);

    const auto label = [this](const char *name, const QRect &r, int size, Qt::Alignment align) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setAlignment(align | Qt::AlignVCenter);
        setFontSize(l, size);
        return l;
    };
    StaticTextUID = label("StaticTextUID", QRect(79, 7, 191, 18), 10, Qt::AlignLeft);
    StaticTextSID = label("StaticTextSID", QRect(81, 20, 191, 18), 10, Qt::AlignLeft);

    const char *const design[] = {"Water / Diesel:", "Coal:", "Sand:"};
    for (int slot = 0; slot < loco::kFuelSlots; ++slot) {
        const int top = 251 + 20 * slot;
        QLabel *desc = label("StaticTextFuelDesc", QRect(8, top, 100, 18), 12, Qt::AlignHCenter);
        desc->setText(QString::fromLatin1(design[slot]));
        QLabel *actual = label("StaticTextFuelActual", QRect(112, top, 40, 18), 12, Qt::AlignLeft);
        actual->setText(QStringLiteral("100%"));
        StaticTextFuelDesc.append(desc);
        StaticTextFuelActual.append(actual);
    }
    for (int slot = 0; slot < loco::kFuelSlots; ++slot) {
        StaticTextFuelCapacity.append(label("StaticTextFuelCapacity",
                                            QRect(156, 251 + 20 * slot, 114, 18), 10, Qt::AlignLeft));
    }
    StaticTextFuelDesc[0]->hide();
    StaticTextFuelActual[0]->hide();
    StaticTextFuelCapacity[0]->hide();

    ButtonFuncTanken = new QToolButton(this);
    ButtonFuncTanken->setObjectName(QStringLiteral("ButtonFuncTanken"));
    ButtonFuncTanken->setGeometry(240, 276, 32, 32);
    ButtonFuncTanken->setFocusPolicy(Qt::NoFocus);
    SetBevelButtonLook(ButtonFuncTanken, QString(), picture("tankanzeige30x22active.png"));
    connect(ButtonFuncTanken, &QToolButton::clicked, this, &WindowControlLoco::ButtonFuncTanken_Action);

    ButtonPollFuel = new QToolButton(this);
    ButtonPollFuel->setObjectName(QStringLiteral("ButtonPollFuel"));
    ButtonPollFuel->setGeometry(250, 39, 32, 26);
    ButtonPollFuel->setCheckable(true);
    ButtonPollFuel->setFocusPolicy(Qt::NoFocus);
    SetBevelButtonLook(ButtonPollFuel, QString(), picture("tankanzeige30x22inactive.png"));
    connect(ButtonPollFuel, &QToolButton::clicked, this, &WindowControlLoco::ButtonPollFuel_Action);

    TimerFuelPoll = new QTimer(this);
    TimerFuelPoll->setObjectName(QStringLiteral("TimerFuelPoll"));
    TimerFuelPoll->setInterval(2000);
    connect(TimerFuelPoll, &QTimer::timeout, this, &WindowControlLoco::TimerFuelPoll_Action);

    for (qint64 n = 32; n < loco::kFunctionCount; ++n)
        ButtonFuncs.append(new ButtonFunc(this, n));
}

void WindowControlLoco::InitLocoProperties()
{
    pUID = -1;
    pSID = -1;
    pName.clear();
    pDirection = 0;
    pFuncCount = 0;
    pSpeed = 0;
    pFuel = loco::Fuel();
}

void WindowControlLoco::InitControlsBasic()
{
    SetStopAndGoToUndefined();
    WeAreSettingSpeed = true;
    PopupMenuSpeed->clear();
    for (int i = 0; i <= 20; ++i)
        PopupMenuSpeed->addItem(QString::number(i * 5) + QStringLiteral(" %"));
    PopupMenuSpeed->setCurrentIndex(0);
    SliderSpeed->setMaximum(100);
    SliderSpeed->setMinimum(0);
    SliderSpeed->setValue(0);
    WeAreSettingSpeed = false;
    WeAreSettingDirection = true;
    SetDirection(true, false);
    WeAreSettingDirection = false;
    StaticTextUID->setText(QString());
    ButtonPollFuel->setVisible(pCanHandleFuel);
    SetFuelPolling(false);
}

void WindowControlLoco::InstallWindowCreation()
{
    App::get().NewControlLocoWindow = []() -> QObject * { return new WindowControlLoco(); };
}

WindowControlLoco *WindowControlLoco::ShowLoco(const LocoControlRecord &record)
{
    App &app = App::get();
    if (!app.NewControlLocoWindow)
        InstallWindowCreation();
    auto *window = qobject_cast<WindowControlLoco *>(app.GetControlLocoWindow(record.uid));
    if (window) {
        ProgramWindow::bringToFront(window);
    } else {
        window = qobject_cast<WindowControlLoco *>(app.NeuesControlLocoFenster());
        if (!window) {
            platform::dialogs().message(loco::NoMoreWindowsText(app.gLanguage, app.gControlFensterMax));
            return nullptr;
        }
    }
    window->SetUID(record.uid);
    window->SetSID(record.sid);
    window->SetName(record.name);
    // The picture arrives later; the window is usable meanwhile.
    window->SetLokIcon(record.icon);
    for (qint64 n = 0; n < loco::kSendableFunctions; ++n) {
        const LocoControlRecord::Function f = record.functions.value(n);
        window->SetFuncIcon(n, f.typ, f.dauer, f.fs);
    }
    if (record.fuelHandling && LocoCommands::IsMfxUID(record.uid))
        window->SetFuelHandling(*record.fuelHandling);
    return window;
}

void WindowControlLoco::SetUID(qint64 uid)
{
    pUID = uid;
    StaticTextUID->setText(loco::UidText(uid, LocoCommands::DecoderProtocol(uid)));
}

void WindowControlLoco::SetSID(qint64 sid)
{
    pSID = sid;
    StaticTextSID->setText(loco::SidText(sid));
}

void WindowControlLoco::SetName(const QString &name)
{
    setWindowTitle(name);
    pName = name;
    App &app = App::get();
    if (app.locoWindowSlots.indexOf(this) >= 0) {
        app.SetControlLocoItemCaption(this, name);
        app.ShowRegistriesInMenus();
    }
}

void WindowControlLoco::ClosingAction()
{
    if (pClosed)
        return;
    pClosed = true;
    if (pTimed)
        pTimed->cancelAll();
    if (pRefill) {
        // A refill that runs goes on without the window (it ends itself when the program quits).
        pRefill->detach();
        if (pRefill->parent() != this)
            pRefill = nullptr;
    }
    if (TimerFuelPoll)
        TimerFuelPoll->stop();
    App &app = App::get();
    if (app.locoWindowSlots.indexOf(this) >= 0) {
        app.ControlLocoWindowClosed(this);
        app.ShowRegistriesInMenus();
    }
    // A reply that is being handed round meanwhile reaches this window no more.
    ReplyRoutes::get().locoWindows.remove(this);
}

void WindowControlLoco::closeEvent(QCloseEvent *event)
{
    ClosingAction();
    event->accept();
}

void WindowControlLoco::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        AdjustToLanguage();
        AdjustFuel();
    }
}

void WindowControlLoco::EnableMenuItems()
{
    if (QAction *close = MenuBar1::get().item(QStringLiteral("FileClose")))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

void WindowControlLoco::NotSent()
{
    platform::dialogs().message(loco::NotSentText(App::get().gLanguage));
}

void WindowControlLoco::FunctionNotCarried(qint64 number)
{
    const QString text = loco::FunctionNotCarriedText(App::get().gLanguage, number);
    platform::dialogs().beep();
    ReplyRoutes::get().AddProtocolLine(text);
    ButtonFunc *button = ButtonFuncs[number];
    QToolTip::showText(button->mapToGlobal(button->rect().center()), text, button);
}

// ---------------------------------------------------------------------------------------------
// Texts

void WindowControlLoco::AdjustToLanguage()
{
    const App &app = App::get();
    ButtonGo->setToolTip(app.LanguageStringHelpTagGo());
    ButtonStop->setToolTip(app.LanguageStringHelpTagStop());
    ButtonBackW->setToolTip(app.LanguageStringBackward());
    ButtonForW->setToolTip(app.LanguageStringForward());
    ButtonFuncTanken->setToolTip(app.LanguageStringRefillAllFuels());
    StaticTextFuelDesc[0]->setText(app.LanguageStringWater() + QStringLiteral(" / ")
                                   + app.LanguageStringDiesel() + u':');
    StaticTextFuelDesc[1]->setText(app.LanguageStringKohle() + u':');
    StaticTextFuelDesc[2]->setText(app.LanguageStringSand() + u':');
}

// ---------------------------------------------------------------------------------------------
// Speed and direction

void WindowControlLoco::ShowSpeedPercent(qint64 percent, bool exact)
{
    WeAreSettingSpeed = true;
    SliderSpeed->setValue(int(percent * ((SliderSpeed->maximum() - SliderSpeed->minimum()) / 100)));
    if (exact && percent % 5 != 0) {
        // A speed sent from the slider between two entries of the list: the list shows that
        // speed, not the entry below it, and selects none.
        PopupMenuSpeed->setPlaceholderText(QString::number(percent) + QStringLiteral(" %"));
        PopupMenuSpeed->setCurrentIndex(-1);
    } else {
        PopupMenuSpeed->setCurrentIndex(int(loco::SpeedEntryForPercent(percent, PopupMenuSpeed->count())));
    }
    WeAreSettingSpeed = false;
}

void WindowControlLoco::SetSpeed(qint64 percent, bool send)
{
    percent = std::clamp<qint64>(percent, 0, 100);
    ShowSpeedPercent(percent, send);
    pSpeed = loco::PercentToStep(percent);
    if (send)
        LocoCommands::Speed(pUID, pSpeed);
}

void WindowControlLoco::SetSpeedStep(qint64 step, bool send)
{
    step = std::clamp<qint64>(step, 0, loco::kMaxStep);
    // The central's answer to the speed this window sent gives back its step: the slider and
    // the list keep showing the percentage that was chosen (a step read back as percent is
    // rounded down and could show the entry below).
    if (!send && step == pSpeed && loco::PercentToStep(SliderSpeed->value()) == step)
        return;
    ShowSpeedPercent(loco::StepToPercent(step), false);
    pSpeed = step;
    if (send)
        LocoCommands::Speed(pUID, pSpeed);
}

void WindowControlLoco::SetDirection(bool forward, bool send)
{
    ButtonBackW->setBackdrop(picture(forward ? "aquabuttonLeftWhite.png" : "aquabuttonLeftBlue.png"));
    ButtonForW->setBackdrop(picture(forward ? "aquabuttonRightBlue.png" : "aquabuttonRightWhite.png"));
    pDirection = forward ? 0 : 1;
    if (send)
        LocoCommands::Direction(pUID, pSpeed, pDirection);
}

void WindowControlLoco::ToggleDirection(bool send) { SetDirection(pDirection != 0, send); }

bool WindowControlLoco::ButtonBackW_MouseDown()
{
    if (!WeAreSettingDirection)
        SetDirection(false, true);
    return false;
}

bool WindowControlLoco::ButtonForW_MouseDown()
{
    if (!WeAreSettingDirection)
        SetDirection(true, true);
    return false;
}

void WindowControlLoco::SliderSpeed_ValueChanged()
{
    if (!WeAreSettingSpeed)
        SetSpeed(SliderSpeed->value(), true);
}

void WindowControlLoco::PopupMenuSpeed_Change()
{
    if (!WeAreSettingSpeed && PopupMenuSpeed->currentIndex() >= 0)
        SetSpeed(qint64(PopupMenuSpeed->currentIndex()) * 5, true);
}

// ---------------------------------------------------------------------------------------------
// Go, stop and overload

void WindowControlLoco::ShowStopGo(StopGo state)
{
    pStopGoShown = state;
    ++pStopGoShowings;
    WeAreSettingStopOrGo = true;
    ButtonStop->setChecked(state == StopGo::Stop || state == StopGo::Overload);
    ButtonGo->setChecked(state == StopGo::Go);
    WeAreSettingStopOrGo = false;
    if (state == StopGo::Undefined)
        return; // the pictures are left as they are
    SetBevelButtonLook(ButtonGo, QStringLiteral("Go"),
              state == StopGo::Go ? picture("funcbuttonactivegreen.png") : QImage());
    QImage stop;
    if (state == StopGo::Stop)
        stop = picture("funcbuttonactivered.png");
    else if (state == StopGo::Overload)
        stop = picture("funcbuttonactiveboosterred.png");
    SetBevelButtonLook(ButtonStop, QStringLiteral("Stop"), stop);
}

void WindowControlLoco::SetStopAndGoToUndefined() { ShowStopGo(StopGo::Undefined); }

// A report from the bus always shows; a click shows its Stop or Go only once it went out, and
// what the window showed before while nothing is known of it, while it waits or once it was not
// sent (or the Stop or Go clicked right before it, once that one went out).
void WindowControlLoco::SetGo(bool send)
{
    if (send)
        giveFollowed(StopShown::Command::Go);
    else
        ShowStopGo(StopGo::Go);
}

void WindowControlLoco::SetStop(bool send)
{
    if (send)
        giveFollowed(StopShown::Command::Stop);
    else
        ShowStopGo(StopGo::Stop);
}

void WindowControlLoco::giveFollowed(StopShown::Command command)
{
    const bool go = command == StopShown::Command::Go;
    const StopGo shown = go ? StopGo::Go : StopGo::Stop;
    const StopGo before = pStopGoShown;
    const QPointer<WindowControlLoco> self(this);
    const bool taken = pStopShown.give(go ? &LocoCommands::Go : &LocoCommands::Stop,
        [self, go, shown, before](bool out) {
            if (!self)
                return;
            self->ShowStopGo(out ? shown : before);
            if (!out && before == StopGo::Undefined)
                SetBevelButtonLook(go ? self->ButtonGo : self->ButtonStop,
                                   go ? QStringLiteral("Go") : QStringLiteral("Stop"), QImage());
        },
        [self] { return self ? self->pStopGoShowings : 0; });
    if (!taken) {
        ShowStopGo(pStopGoShown); // the click has flipped the button: undo that
        NotSent();
    }
}

void WindowControlLoco::SetUeberlast(const QString &) { ShowStopGo(StopGo::Overload); }

void WindowControlLoco::ButtonGo_Action()
{
    if (!WeAreSettingStopOrGo)
        SetGo(true);
}

void WindowControlLoco::ButtonStop_Action()
{
    if (!WeAreSettingStopOrGo)
        SetStop(true);
}

// ---------------------------------------------------------------------------------------------
// Functions

void WindowControlLoco::ShowFunc(qint64 number, bool on)
{
    pFuncShown[number] = on;
    WeAreSettingFunc = true;
    ButtonFuncs[number]->setChecked(on);
    SetFuncButtonGraphics(number);
    WeAreSettingFunc = false;
}

void WindowControlLoco::SetFunc(qint64 number, bool on, bool send)
{
    if (number < 0 || number >= loco::kFunctionCount)
        return;
    ButtonFunc *button = ButtonFuncs[number];
    if (!send) {
        ShowFunc(number, on);
        return;
    }
    const bool route = button->MemoryRouteCall > 0;
    if (!route && number >= loco::kSendableFunctions) {
        // The links carry no function above 31: the button keeps what was sent, and the user is
        // told why at the button, without a box.
        ShowFunc(number, pFuncShown[number]);
        FunctionNotCarried(number);
        return;
    }
    // A route button sends its call when it goes on; going off is the window's own matter.
    const bool sent = route ? (!on || LocoCommands::MemoryRoute(button->MemoryRouteCall))
                            : LocoCommands::Function(pUID, number, on);
    if (!sent) {
        ShowFunc(number, pFuncShown[number]);
        NotSent();
        return;
    }
    ShowFunc(number, on);
    if (!route && on && button->Dauer > 0)
        pTimed->start(number, button->Dauer);
}

bool WindowControlLoco::TimedSwitchOffPending(qint64 function) const
{
    return pTimed->pending(function);
}

void WindowControlLoco::CheckForFuncMemoryRouteCallOff(qint64 route)
{
    if (!pFuncContainsMemoryRouteCall)
        return;
    for (qint64 n = 0; n < loco::kFunctionCount; ++n) {
        if (ButtonFuncs[n]->MemoryRouteCall == route)
            SetFunc(n, false, false);
    }
}

bool WindowControlLoco::ButtonFunc_MouseDown(ButtonFunc *button)
{
    if (button->ButtonType != 0)
        return false;
    if (!WeAreSettingFunc)
        SetFunc(button->index, true, true);
    return true;
}

bool WindowControlLoco::ButtonFunc_MouseUp(ButtonFunc *button)
{
    if (button->ButtonType != 0)
        return false;
    if (!WeAreSettingFunc)
        SetFunc(button->index, false, true);
    return true;
}

void WindowControlLoco::ButtonFunc_Action(ButtonFunc *button)
{
    if (!WeAreSettingFunc)
        SetFunc(button->index, button->Value(), true);
}

void WindowControlLoco::SetFuncIcon(qint64 function, qint64 iconValue, qint64 seconds, qint64 route)
{
    const loco::FunctionIcon icon = loco::DecodeIconValue(iconValue);
    if (function < 0 || function >= loco::kFunctionCount || !icon.valid())
        return;
    App &app = App::get();
    ButtonFunc *button = ButtonFuncs[function];
    const QImage off = app.gFuncIconInactive.value(icon.number);
    if (!off.isNull()) {
        QImage face = app.gmNewPicture(button->width(), button->height(), 32, false);
        if (!face.isNull()) {
            {
                QPainter p(&face);
                p.drawImage(1, 1, off);
            }
            SetBevelButtonLook(button, QString(), face);
            button->ButtonType = icon.push ? 0 : 1;
            button->FuncIconID = icon.number;
            button->Dauer = seconds;
            button->MemoryRouteCall = route;
            if (route >= 1)
                pFuncContainsMemoryRouteCall = true;
        }
    }
    button->setToolTip(loco::FunctionHelpTag(function, icon.number, route));
}

void WindowControlLoco::SetFuncButtonGraphics(qint64 function)
{
    if (function < 0 || function >= loco::kFunctionCount)
        return;
    App &app = App::get();
    ButtonFunc *button = ButtonFuncs[function];
    const bool on = button->Value();
    const qint64 n = button->FuncIconID;
    QImage face;
    if (n >= 1 && n <= 296 && !app.gFuncIconActive.value(n).isNull())
        face = app.gmNewPicture(button->width(), button->height(), 32, false);
    const QString caption = QStringLiteral("F") + QString::number(function);
    if (on) {
        if (face.isNull()) {
            SetBevelButtonLook(button, caption, picture("funcbuttonactiveorange.png"));
            return;
        }
        QPainter p(&face);
        p.drawImage(0, 0, picture("funcbuttonactiveorange.png"));
        p.drawImage(1, 1, app.gFuncIconActive.value(n));
    } else {
        if (face.isNull()) {
            SetBevelButtonLook(button, caption, QImage());
            return;
        }
        QPainter p(&face);
        p.drawImage(1, 1, app.gFuncIconInactive.value(n));
    }
    SetBevelButtonLook(button, QString(), face);
}

// ---------------------------------------------------------------------------------------------
// Loco picture

void WindowControlLoco::SetLokIcon(const QString &name)
{
    if (name.isEmpty())
        return;
    // Fetched without waiting; only the answer to the latest request is shown, and none after
    // the window has closed.
    const quint64 request = ++pPictureRequest;
    App::get().GetFileFromURLCS3(QStringLiteral("/icons/") + name + QStringLiteral(".png"), this,
                                 [this, request](const QByteArray &bytes) {
                                     if (request != pPictureRequest)
                                         return;
                                     pPictureAnswered = request;
                                     if (bytes.isEmpty())
                                         return;
                                     AdjustLokPicture(App::get().gmStringToPicture(bytes));
                                 });
}

bool WindowControlLoco::PictureRequestPending() const { return pPictureRequest != pPictureAnswered; }

void WindowControlLoco::AdjustLokPicture(const QImage &source)
{
    if (source.isNull())
        return;
    App &app = App::get();
    QImage fitted = app.gmAdjustPictToCanvasSize(source, CanvasLokIcon->width(),
                                                 CanvasLokIcon->height(), false, true);
    if (!fitted.hasAlphaChannel())
        app.gmSetTransparency(fitted, 1);
    CanvasLokIcon->show();
    CanvasLokIcon->setBackdrop(fitted);
}

// ---------------------------------------------------------------------------------------------
// Supplies

void WindowControlLoco::ShowFuelTexts(qint64 slot)
{
    StaticTextFuelActual[slot]->setText(pFuel.ActualText(slot));
}

void WindowControlLoco::SetFuelActual(qint64 slot, qint64 level)
{
    if (!loco::Fuel::ValidSlot(slot))
        return;
    if (pFuel.CapacityUnknown(slot))
        RequestFuelCapacity(slot);
    pFuel.SetActual(slot, level);
    ShowFuelTexts(slot);
    if (pFuel.pFuelCapacity[slot] >= 1)
        StaticTextFuelCapacity[slot]->setText(pFuel.CapacityText(slot));
    pShowFuel = true;
    AdjustFuel();
}

void WindowControlLoco::SetFuelCapacity(qint64 slot, qint64 byte, qint64 byteIndex)
{
    if (!pFuel.SetCapacityByte(slot, byte, byteIndex))
        return;
    if (pFuel.pFuelCapacity[slot] >= 1)
        StaticTextFuelCapacity[slot]->setText(pFuel.CapacityText(slot));
    pShowFuel = true;
    AdjustFuel();
}

void WindowControlLoco::AdjustFuel()
{
    // The form's heights are below the application bar.
    const int bar = applicationBarHeight(this);
    if (pShowFuel) {
        if (height() > bar + kHeightWithFuel - 1)
            return;
        setFixedSize(kWidth, bar + kHeightWithFuel);
        StaticTextFuelActual[0]->show();
        StaticTextFuelDesc[0]->show();
        StaticTextFuelCapacity[0]->show();
    } else {
        if (height() < bar + kHeight + 1)
            return;
        setFixedSize(kWidth, bar + kHeight);
        StaticTextFuelActual[0]->hide();
        StaticTextFuelDesc[0]->hide();
        StaticTextFuelCapacity[0]->hide();
    }
}

void WindowControlLoco::SetFuelHandling(bool on)
{
    pCanHandleFuel = on;
    ButtonPollFuel->setVisible(pCanHandleFuel);
    SetFuelPolling(false);
}

void WindowControlLoco::SetFuelPolling(bool on)
{
    const App &app = App::get();
    if (on)
        TimerFuelPoll->start();
    else
        TimerFuelPoll->stop();
    SetBevelButtonLook(ButtonPollFuel, QString(),
              picture(on ? "tankanzeige30x22active.png" : "tankanzeige30x22inactive.png"));
    ButtonPollFuel->setToolTip(app.LanguageStringFuelActual() + QStringLiteral(" - ")
                               + (on ? app.LanguageStringPolling() : app.LanguageStringNoPolling()));
}

void WindowControlLoco::RequestFuelActual() { LocoCommands::FuelRead(pUID, 0x91, 1, 4); }

void WindowControlLoco::RequestFuelCapacity(qint64 slot)
{
    LocoCommands::FuelRead(pUID, 0x92, 2 * slot + 1, 2);
}

void WindowControlLoco::RequestFuelRefillAll()
{
    if (pRefill)
        pRefill->start(pUID);
}

bool WindowControlLoco::RefillRunning() const { return pRefill && pRefill->running(); }

void WindowControlLoco::ButtonFuncTanken_Action() { RequestFuelRefillAll(); }

void WindowControlLoco::ButtonPollFuel_Action() { SetFuelPolling(ButtonPollFuel->isChecked()); }

void WindowControlLoco::TimerFuelPoll_Action() { RequestFuelActual(); }
