/*
 * Shows and operates a stopwatch whose timekeeping, run list and trigger registration live in a
 * StopWatch object. Button clicks, and sensor reports that SetSensorAction turns into the same
 * clicks, pass the distance, unit and scale to the watch; syncTimer then brings the refresh timer
 * and the display in line with it. Event_Open restores placement, fields and triggers from App's
 * settings at the end of construction, and Event_Close writes them back when the window closes.
 * Resizing, zooming and a change of language all lead to FitCaptions, which relies on the
 * positions set by AdjustControlsToWindowSize.
 */
#include "tools/ui/WindowStopWatch.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/ListBoxExt.h"
#include "controls/SmallControls.h"
#include "tools/StopWatch.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

// Becomes null by itself when the window is destroyed, so after a real close the next instance()
// builds a new one.
QPointer<WindowStopWatch> gWindow;

// Names and places a widget and returns it. The font is touched only on request: a point size of 0
// without bold leaves the widget with the font it inherits.
template <typename W>
W *place(W *widget, const char *name, int left, int top, int width, int height, int pointSize = 0,
         bool bold = false)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    if (pointSize > 0 || bold) {
        QFont font = widget->font();
        if (pointSize > 0)
            font.setPointSize(pointSize);
        font.setBold(bold);
        widget->setFont(font);
    }
    return widget;
}

// The wrapping set here is only the start; FitCaptions decides it again from the caption's length.
StaticTextExt *label(QWidget *parent, const char *name, int left, int top, int width, int height,
                     const QString &text, bool wrap = false)
{
    auto *l = place(new StaticTextExt(text, parent), name, left, top, width, height);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setWordWrap(wrap);
    return l;
}

QComboBox *popup(QWidget *parent, const char *name, int left, int top, int width, int height,
                 const QStringList &rows, int pointSize = 0)
{
    auto *p = place(new QComboBox(parent), name, left, top, width, height, pointSize);
    p->addItems(rows);
    p->setCurrentIndex(0);
    return p;
}

QLineEdit *field(QWidget *parent, const char *name, int left, int top, int width, int height,
                 const QString &text = QString())
{
    auto *f = place(new QLineEdit(text, parent), name, left, top, width, height);
    f->setAlignment(Qt::AlignLeft);
    return f;
}

// A missing item gives an empty caption. UnifiedCMMAction refuses empty texts, so such an item can
// never be matched by accident.
QString itemCaption(MenuBarModel &bar, const char *name)
{
    const QAction *item = bar.item(QString::fromLatin1(name));
    return item ? item->text() : QString();
}

void enable(MenuBarModel &bar, const char *name, bool on)
{
    if (QAction *item = bar.item(QString::fromLatin1(name)))
        item->setEnabled(on);
}

} // namespace

// Creates the window without showing it. It works hidden too, because its constructor already
// restores the trigger fields and the list.
WindowStopWatch *WindowStopWatch::instance()
{
    if (!gWindow)
        gWindow = new WindowStopWatch();
    return gWindow;
}

WindowStopWatch *WindowStopWatch::existing() { return gWindow; }

// A call through this hook builds the window when there is none, so a sensor report can start a
// measurement from the stored trigger addresses before the user has ever opened the window.
void WindowStopWatch::InstallSensorHook()
{
    KeyboardKeys::stopWatchWindow = []() -> StopWatchSink * { return WindowStopWatch::instance(); };
}

// Builds a throwaway window and paints it into a pixmap, so that work done once per process, such
// as loading fonts, is over before the real window opens. With a window already there nothing is
// left to prepare.
void WindowStopWatch::PrepareFirstWindow()
{
    if (gWindow)
        return;
    // A local object that gWindow never learns of. It must not be closed: WA_DeleteOnClose would
    // delete an object on the stack, and closeEvent would write its state into the settings.
    WindowStopWatch window;
    QPixmap canvas(window.size());
    window.render(&canvas);
}

WindowStopWatch::WindowStopWatch(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowStopWatch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Comes before the size calculations in this constructor and in Event_Open, which add the menu
    // bar's height.
    useMenuBar(MenuBarCommunicateWindows::get());
    setWindowTitle(QStringLiteral("Stoppuhr"));

    auto *content = new QWidget(this);
    setCentralWidget(content);
    content->setMinimumSize(64, 64);
    content->setMaximumSize(32000, 32000);
    // The controls sit in no layout. The filter places them by hand whenever the content area
    // changes its size.
    content->installEventFilter(this);

    StaticTextZeit = place(new StaticTextExt(QString::fromLatin1(stopwatch::kInitialDisplay), content),
                           "StaticTextZeit", 0, 0, 400, 120, 40, true);
    StaticTextZeit->setAlignment(Qt::AlignCenter);
    StaticTextSensorkennung = label(content, "StaticTextSensorkennung", 20, 223, 100, 20, QStringLiteral("Kontakt-Nr:"));
    StaticTextGeraetekenner = label(content, "StaticTextGeraetekenner", 20, 198, 100, 20, QStringLiteral("Gerätekenner:"));
    StaticTextOderSensor = label(content, "StaticTextOderSensor", 20, 173, 360, 21, QStringLiteral("...oder durch Rückmelder:"), true);
    StaticTextManuell = label(content, "StaticTextManuell", 20, 124, 148, 36, QStringLiteral("Stoppuhr starten manuell:"), true);
    PushButtonStart = place(new QPushButton(QStringLiteral("Start"), content), "PushButtonStart", 172, 135, 80, 20);
    PushButtonStop = place(new QPushButton(QStringLiteral("Stop"), content), "PushButtonStop", 301, 135, 80, 20);
    for (QPushButton *b : {PushButtonStart, PushButtonStop}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    TimerStoppUhr = new QTimer(this);
    TimerStoppUhr->setObjectName(QStringLiteral("TimerStoppUhr"));
    // Only the rate at which the display is refreshed. The time shown comes from the watch's own
    // ticks, so a late timeout does not distort a measurement.
    TimerStoppUhr->setInterval(500);
    TimerStoppUhr->setSingleShot(false);

    ListboxElapsedTimes = place(new ListBoxExt(3, content), "ListboxElapsedTimes", 20, 315, 360, 75, 10);
    ListboxElapsedTimes->SetHasHeading(true);
    ListboxElapsedTimes->SetMultipleSelection(false);
    ListboxElapsedTimes->RowBackColorAlternating = false;
    ListboxElapsedTimes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListboxElapsedTimes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListboxElapsedTimes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListboxElapsedTimes->setDragEnabled(false);
    // The three columns share the list's width (FitCaptions), the last one taking what is left;
    // the rows follow the text size.
    ListboxElapsedTimes->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListboxElapsedTimes->horizontalHeader()->setStretchLastSection(true);
    ListboxElapsedTimes->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    EditFieldDistance = field(content, "EditFieldDistance", 124, 256, 57, 22);
    StaticTextDistance = label(content, "StaticTextDistance", 20, 256, 100, 20, QStringLiteral("Distance:"));
    PopupMenuDistance = popup(content, "PopupMenuDistance", 187, 256, 82, 20,
                              {QStringLiteral("[mm]"), QStringLiteral("[cm]"), QStringLiteral("[inch]")});
    StaticTextScale = label(content, "StaticTextScale", 20, 282, 100, 20, QStringLiteral("Scale:"));
    StaticTextPrefix = label(content, "StaticTextPrefix", 126, 283, 23, 20, QStringLiteral("1/"));
    EditFieldScale = field(content, "EditFieldScale", 144, 282, 37, 22, QStringLiteral("87"));
    // In these pairs, as in the watch's arrays, index 0 is the start trigger and index 1 the stop
    // trigger. The form has room for them side by side, start on the left.
    EditFieldSensorStartStop[0] = field(content, "EditFieldSensorStartStop", 137, 221, 50, 22);
    EditFieldSensorStartStop[1] = field(content, "EditFieldSensorStartStop", 266, 221, 50, 22);
    const QStringList modes{QStringLiteral("ON"), QStringLiteral("OFF")};
    PopupMenuSensorStartStop[0] = popup(content, "PopupMenuSensorStartStop", 192, 221, 60, 22, modes, 12);
    PopupMenuSensorStartStop[1] = popup(content, "PopupMenuSensorStartStop", 321, 221, 60, 22, modes, 12);
    EditFieldGeraetekennerStartStop[0] = field(content, "EditFieldGeraetekennerStartStop", 137, 196, 50, 22);
    EditFieldGeraetekennerStartStop[1] = field(content, "EditFieldGeraetekennerStartStop", 266, 196, 50, 22);
    for (int i = 0; i < 2; ++i) {
        // Both fields of a pair carry the same object name; this property tells them apart.
        EditFieldSensorStartStop[i]->setProperty("index", i);
        EditFieldGeraetekennerStartStop[i]->setProperty("index", i);
        PopupMenuSensorStartStop[i]->setProperty("index", i);
        // The filter commits a typed number on Return or when the mouse leaves the field. The
        // ON/OFF popups need none, as their state is read when a sensor reports.
        EditFieldSensorStartStop[i]->installEventFilter(this);
        EditFieldGeraetekennerStartStop[i]->installEventFilter(this);
    }

    // Each call puts its second widget right after its first, so the calls form one chain and
    // their order matters.
    setTabOrder(PushButtonStart, PushButtonStop);
    setTabOrder(PushButtonStop, EditFieldDistance);
    setTabOrder(EditFieldDistance, ListboxElapsedTimes);
    setTabOrder(ListboxElapsedTimes, PopupMenuDistance);
    setTabOrder(PopupMenuDistance, EditFieldScale);
    setTabOrder(EditFieldScale, EditFieldSensorStartStop[0]);
    setTabOrder(EditFieldSensorStartStop[0], EditFieldSensorStartStop[1]);
    setTabOrder(EditFieldSensorStartStop[1], PopupMenuSensorStartStop[0]);
    setTabOrder(PopupMenuSensorStartStop[0], PopupMenuSensorStartStop[1]);
    setTabOrder(PopupMenuSensorStartStop[1], EditFieldGeraetekennerStartStop[0]);
    setTabOrder(EditFieldGeraetekennerStartStop[0], EditFieldGeraetekennerStartStop[1]);

    // The watch works on the list's model, so the list has to exist first. As a member the watch
    // is destroyed before the window's child widgets, and therefore before that model's list.
    pWatch = std::make_unique<StopWatch>(ListboxElapsedTimes->Model());

    connect(PushButtonStart, &QPushButton::clicked, this, &WindowStopWatch::PushButtonStart_Action);
    connect(PushButtonStop, &QPushButton::clicked, this, &WindowStopWatch::PushButtonStop_Action);
    connect(TimerStoppUhr, &QTimer::timeout, this, &WindowStopWatch::TimerStoppUhr_Action);
    // Builds a fresh menu for each request, so the entries follow the current selection, row count
    // and language.
    ListboxElapsedTimes->onMouseDownContextualMenu = [this](QMenu *menu, int) {
        if (!ListboxElapsedTimes_ConstructContextualMenu(menu) || menu->isEmpty())
            return false;
        // The window may be closed while the menu is open.
        QPointer<WindowStopWatch> self(this);
        // exec() runs its own event loop until the menu closes and gives nullptr when nothing was
        // chosen.
        const QAction *chosen = menu->exec(QCursor::pos());
        if (self && chosen)
            ListboxElapsedTimes_ContextualMenuAction(chosen);
        return true;
    };

    // gWindow stays set after this, so sensor reports still reach the window. The close box in the
    // title bar goes through closeEvent instead and ends the window.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        // Hidden, not closed: the runs, the fields and a running measurement stay.
        hide();
        return true;
    });
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    // The caption is looked up when the command runs, not when it is bound, so it still matches
    // after a change of language. The captured name points to a string literal, which lives as
    // long as the program.
    for (const char *name : {"EditClear", "EditCopy", "EditCut", "EditSelectAll"})
        bindMenuHandler(QString::fromLatin1(name), [this, &own, name] {
            return UnifiedCMMAction(itemCaption(own, name), ListboxElapsedTimes);
        });
    // The zoom items belong to the main menu bar, not to this window's own; UnifiedCMMAction looks
    // their captions up in the same place.
    for (const char *name : {"ViewZoomIn", "ViewZoomOut"})
        bindMenuHandler(QString::fromLatin1(name), [this, name] {
            return UnifiedCMMAction(itemCaption(MenuBar1::get(), name), ListboxElapsedTimes);
        });

    content->resize(400, 400);
    resize(400, 400 + (menuBar() ? menuBar()->sizeHint().height() : 0));
    // Has to be last: it fills the controls, registers triggers with the watch and lays everything
    // out.
    Event_Open();
}

// Defined here because std::unique_ptr needs the complete StopWatch type to destroy it, and its
// header is included above.
WindowStopWatch::~WindowStopWatch() = default;

StopWatch &WindowStopWatch::watch() const { return *pWatch; }

// The area below the menu bar. This is the size that is stored and that the layout works with.
QSize WindowStopWatch::contentSize() const { return centralWidget()->size(); }

void WindowStopWatch::Event_Open()
{
    App &app = App::get();
    // The stored values are 64 bits wide; clamping comes before the cast so that an absurd setting
    // cannot wrap into another position.
    move(int(std::clamp<qint64>(app.gStoppuhrFensterX0, -32000, 32000)),
         int(std::clamp<qint64>(app.gStoppuhrFensterY0, -32000, 32000)));
    // The stored size is that of the content area, within the window's limits.
    const int width = int(std::clamp<qint64>(app.gStoppuhrFensterWidth, 64, 32000));
    const int height = int(std::clamp<qint64>(app.gStoppuhrFensterHeight, 64, 32000));
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    // A stored height of 400 with a menu bar 22 pixels high gives a window of 422. Event_Close
    // stores the content's 400 again, so the window does not grow from one opening to the next.
    resize(width, height + menuHeight);
    // While the window is hidden its layout has not yet sized the content area, so this is done
    // directly for the layout step at the end.
    centralWidget()->resize(width, height);

    QFont font = ListboxElapsedTimes->font();
    // Qt accepts only point sizes above 0, hence the lower limit of 1.
    font.setPointSizeF(double(std::clamp<qint64>(app.gStoppuhrFensterTextSize, 1, 1000)));
    ListboxElapsedTimes->setFont(font);

    // A stored distance below 1 leaves the field empty, and a scale below 1 leaves the 87 from the
    // constructor.
    if (app.gStoppuhrFensterDistance >= 1)
        EditFieldDistance->setText(QString::number(app.gStoppuhrFensterDistance));
    // An index outside the popup's rows is ignored, which leaves the first unit selected.
    if (app.gStoppuhrFensterUnit >= 0 && app.gStoppuhrFensterUnit < PopupMenuDistance->count())
        PopupMenuDistance->setCurrentIndex(int(app.gStoppuhrFensterUnit));
    if (app.gStoppuhrFensterScale >= 1)
        EditFieldScale->setText(QString::number(app.gStoppuhrFensterScale));
    // Only a stored 1 selects OFF; any other value counts as ON.
    PopupMenuSensorStartStop[0]->setCurrentIndex(app.gStoppuhrFensterStartSenseMode == 1 ? 1 : 0);
    PopupMenuSensorStartStop[1]->setCurrentIndex(app.gStoppuhrFensterStopSenseMode == 1 ? 1 : 0);

    // The stored triggers go to the watch first, and the fields are then filled from what the
    // watch holds. Values below 1 are not written, so an id of 0 shows as an empty field.
    RegisterSingleSensorGeraetekenner(0, app.gStoppuhrFensterStartGeraetekenner, true);
    RegisterSingleSensorGeraetekenner(1, app.gStoppuhrFensterStopGeraetekenner, true);
    RegisterSingleSensorAddr(0, app.gStoppuhrFensterStartSensor, true);
    RegisterSingleSensorAddr(1, app.gStoppuhrFensterStopSensor, true);
    for (int i = 0; i < 2; ++i) {
        if (pWatch->myGeraetekennerID[i] >= 1)
            EditFieldGeraetekennerStartStop[i]->setText(QString::number(pWatch->myGeraetekennerID[i]));
        if (pWatch->mySensorAddr[i] >= 1)
            EditFieldSensorStartStop[i]->setText(QString::number(pWatch->mySensorAddr[i]));
    }
    // A hidden window gets no resize event for the restored size until it shows.
    AdjustControlsToWindowSize();
}

void WindowStopWatch::Event_Close()
{
    App &app = App::get();
    // x() and y() include the window frame, just as move() does in Event_Open, so the window comes
    // back to the same place.
    app.gStoppuhrFensterY0 = y();
    app.gStoppuhrFensterX0 = x();
    app.gStoppuhrFensterWidth = contentSize().width();
    app.gStoppuhrFensterHeight = contentSize().height();
    // The cast drops a fraction: 10.5 points are stored as 10.
    app.gStoppuhrFensterTextSize = qint64(ListboxElapsedTimes->font().pointSizeF());
    app.gStoppuhrFensterDistance = stopwatch::ReadWhole(EditFieldDistance->text());
    app.gStoppuhrFensterUnit = PopupMenuDistance->currentIndex();
    app.gStoppuhrFensterScale = stopwatch::ReadWhole(EditFieldScale->text());
    // Reads the fields with the same functions that commit them, so a number that was typed but
    // not yet committed is stored as well.
    app.gStoppuhrFensterStartGeraetekenner = stopwatch::CommittedDeviceId(EditFieldGeraetekennerStartStop[0]->text());
    app.gStoppuhrFensterStopGeraetekenner = stopwatch::CommittedDeviceId(EditFieldGeraetekennerStartStop[1]->text());
    app.gStoppuhrFensterStartSensor = stopwatch::CommittedSensorAddr(EditFieldSensorStartStop[0]->text());
    app.gStoppuhrFensterStopSensor = stopwatch::CommittedSensorAddr(EditFieldSensorStartStop[1]->text());
    app.gStoppuhrFensterStartSenseMode = PopupMenuSensorStartStop[0]->currentIndex();
    app.gStoppuhrFensterStopSenseMode = PopupMenuSensorStartStop[1]->currentIndex();
}

void WindowStopWatch::closeEvent(QCloseEvent *event)
{
    // Saved while the controls still exist, since the accepted close leads to the window's
    // deletion. Hiding through the FileClose command does not come by here.
    Event_Close();
    TimerStoppUhr->stop();
    event->accept();
    QMainWindow::closeEvent(event);
}

bool WindowStopWatch::event(QEvent *event)
{
    // The texts are refreshed at each activation, so a language changed while the window was in
    // the background shows as soon as it comes to the front.
    if (event->type() == QEvent::WindowActivate) {
        AdjustToLanguage();
        App::get().SetMenuFensterSchliessenStandardText();
    }
    return QMainWindow::event(event);
}

bool WindowStopWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Resizing through the user, the layout or the code ends up here, as the filter watches the
    // content area and not the window.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        AdjustControlsToWindowSize();
        centralWidget()->update();
    }
    // Finds out which of the four trigger fields sent the event; i tells start from stop and the
    // two flags tell sensor number from device id.
    for (int i = 0; i < 2; ++i) {
        const bool sensor = watched == EditFieldSensorStartStop[i];
        const bool device = watched == EditFieldGeraetekennerStartStop[i];
        if (!sensor && !device)
            continue;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Never swallowed: the key goes on to the field.
            if (sensor)
                EditFieldSensorStartStop_KeyDown(i, key);
            else
                EditFieldGeraetekennerStartStop_KeyDown(i, key);
        } else if (event->type() == QEvent::Leave) {
            if (sensor)
                EditFieldSensorStartStop_MouseExit(i);
            else
                EditFieldGeraetekennerStartStop_MouseExit(i);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- timing ----

void WindowStopWatch::syncTimer()
{
    // The timer runs exactly while the watch runs.
    if (pWatch->IsRunning() && !TimerStoppUhr->isActive())
        TimerStoppUhr->start();
    else if (!pWatch->IsRunning())
        TimerStoppUhr->stop();
    // Also needed after a stop: the timer is off by then, so no further timeout would bring the
    // final time onto the display.
    StaticTextZeit->setText(pWatch->Display());
}

// Read anew at each press, so a distance or scale edited during a run reaches the watch with the
// Stop press. The texts go over as typed.
static StopWatch::Inputs currentInputs(const WindowStopWatch &w)
{
    return {w.EditFieldDistance->text(), w.PopupMenuDistance->currentIndex(), w.EditFieldScale->text()};
}

// What a press means in the current state is up to the watch. syncTimer afterwards asks whether it
// runs instead of assuming that the press took effect.
void WindowStopWatch::PushButtonStart_Action()
{
    pWatch->PressStart(currentInputs(*this));
    syncTimer();
}

void WindowStopWatch::PushButtonStop_Action()
{
    pWatch->PressStop(currentInputs(*this));
    syncTimer();
}

void WindowStopWatch::TimerStoppUhr_Action()
{
    RefreshTimeDisplay(pWatch->ticks());
    // Paints at once instead of waiting for the next paint event.
    repaint();
}

// The watch formats the time and the label only copies its text, which keeps the display the same
// whether a timeout or a press updates it.
void WindowStopWatch::RefreshTimeDisplay(qint64 ticks)
{
    pWatch->RefreshTimeDisplay(ticks);
    StaticTextZeit->setText(pWatch->Display());
}

// ---- sensor triggers ----

bool WindowStopWatch::EditFieldSensorStartStop_KeyDown(int index, int key)
{
    // Return is the key of the main block, Enter that of the number pad. The result is false
    // either way, so the field still gets the key.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        EditFieldSensorStartStop_MouseExit(index);
    return false;
}

// Commits the field: the old registration is dropped first, then the new address is entered. If
// the start field yields 12, the watch gets (0, 0, false) and then (0, 12, true). A text that
// yields no address above 0 leaves the trigger switched off.
void WindowStopWatch::EditFieldSensorStartStop_MouseExit(int index)
{
    // The pairs have two elements; another index would read past them.
    if (index < 0 || index > 1)
        return;
    RegisterSingleSensorAddr(index, 0, false);
    const qint64 address = stopwatch::CommittedSensorAddr(EditFieldSensorStartStop[index]->text());
    if (address > 0)
        RegisterSingleSensorAddr(index, address, true);
}

bool WindowStopWatch::EditFieldGeraetekennerStartStop_KeyDown(int index, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        EditFieldGeraetekennerStartStop_MouseExit(index);
    return false;
}

// Works like the commit of a sensor number, except that 0 is a valid device id. Only a negative
// result leaves the registration off.
void WindowStopWatch::EditFieldGeraetekennerStartStop_MouseExit(int index)
{
    if (index < 0 || index > 1)
        return;
    RegisterSingleSensorGeraetekenner(index, 0, false);
    const qint64 id = stopwatch::CommittedDeviceId(EditFieldGeraetekennerStartStop[index]->text());
    if (id >= 0)
        RegisterSingleSensorGeraetekenner(index, id, true);
}

void WindowStopWatch::RegisterSingleSensorAddr(qint64 index, qint64 address, bool enable)
{
    pWatch->RegisterSingleSensorAddr(index, address, enable);
}

void WindowStopWatch::RegisterSingleSensorGeraetekenner(qint64 index, qint64 id, bool enable)
{
    pWatch->RegisterSingleSensorGeraetekenner(index, id, enable);
}

qint64 WindowStopWatch::GetSensorAddr(qint64 index) const { return pWatch->GetSensorAddr(index); }

qint64 WindowStopWatch::GetGeraetekennerID(qint64 index) const { return pWatch->GetGeraetekennerID(index); }

void WindowStopWatch::SetSensorAction(qint64 address, bool occupied)
{
    // Takes the numbers straight from the fields, so a trigger follows an edit even before it is
    // committed. Row 0 of the popups is ON, which makes the two flags true for a trigger on
    // occupation.
    const stopwatch::TriggerFields fields{EditFieldSensorStartStop[0]->text(),
                                          EditFieldSensorStartStop[1]->text(),
                                          PopupMenuSensorStartStop[0]->currentIndex() == 0,
                                          PopupMenuSensorStartStop[1]->currentIndex() == 0};
    // A press runs the button's handler, exactly as a click.
    switch (stopwatch::DecideSensorAction(pWatch->IsRunning(), address, occupied, fields)) {
    case stopwatch::Press::Start:
        PushButtonStart->click();
        break;
    case stopwatch::Press::Stop:
        PushButtonStop->click();
        break;
    case stopwatch::Press::None:
        break;
    }
}

// ---- list actions ----

bool WindowStopWatch::ListboxElapsedTimes_ConstructContextualMenu(QMenu *base)
{
    if (!base)
        return false;
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    // The entries are bare captions without data; the chosen one is recognised later by its text.
    // An empty list gets just the two zoom entries, a list without a selection also Select All.
    if (ListboxElapsedTimes->SelCount() > 0)
        for (const char *name : {"EditCut", "EditCopy", "EditClear"})
            base->addAction(itemCaption(own, name));
    if (ListboxElapsedTimes->RowCount() > 0) {
        base->addAction(itemCaption(own, "EditSelectAll"));
        base->addSeparator();
    }
    base->addAction(itemCaption(MenuBar1::get(), "ViewZoomIn"));
    base->addAction(itemCaption(MenuBar1::get(), "ViewZoomOut"));
    return true;
}

bool WindowStopWatch::ListboxElapsedTimes_ContextualMenuAction(const QAction *item)
{
    if (!item || item->isSeparator())
        return false;
    return UnifiedCMMAction(item->text(), ListboxElapsedTimes);
}

// The common end of menu bar and contextual menu: the command is found by comparing the text with
// the current captions of the menu items. The first match wins, so these captions must differ from
// each other in every language. An unknown text changes nothing and gives false.
bool WindowStopWatch::UnifiedCMMAction(const QString &text, ListBoxExt *list)
{
    if (!list || text.isEmpty())
        return false;
    App &app = App::get();
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    // Steps by one point: 10 becomes 11 or 9, and at 1 a further step down gives max(1, 0) = 1.
    const auto zoom = [this, list](double step) {
        QFont font = list->font();
        // Sizes below 1 point cannot be shown: the list stays at 1.
        font.setPointSizeF(std::max(1.0, font.pointSizeF() + step));
        list->setFont(font);
        // The columns follow the headings' new size.
        FitCaptions();
    };
    // The first flag stands for copying and the second for clearing: Clear sets only the second,
    // Copy only the first, and Cut both.
    if (text == itemCaption(own, "EditClear"))
        app.gmEditCutCopyClearAction(list, false, true);
    else if (text == itemCaption(own, "EditCopy"))
        app.gmEditCutCopyClearAction(list, true, false);
    else if (text == itemCaption(own, "EditCut"))
        app.gmEditCutCopyClearAction(list, true, true);
    else if (text == itemCaption(own, "EditSelectAll"))
        app.gmSelectAllAction(list);
    else if (text == itemCaption(MenuBar1::get(), "ViewZoomIn"))
        zoom(1);
    else if (text == itemCaption(MenuBar1::get(), "ViewZoomOut"))
        zoom(-1);
    else
        return false;
    return true;
}

void WindowStopWatch::EnableMenuItems()
{
    MenuBarCommunicateWindows &own = MenuBarCommunicateWindows::get();
    enable(own, "FileClose", true);
    // Copy, Clear and Cut need a selected row, Select All merely a row. The contextual menu
    // follows the same conditions, so both offer the same commands.
    const bool selected = ListboxElapsedTimes->SelCount() > 0;
    enable(own, "EditCopy", selected);
    enable(own, "EditClear", selected);
    enable(own, "EditCut", selected);
    enable(own, "EditSelectAll", ListboxElapsedTimes->RowCount() > 0);
    enable(MenuBar1::get(), "ViewZoomIn", true);
    enable(MenuBar1::get(), "ViewZoomOut", true);
    ProgramWindow::EnableMenuItems();
}

// ---- texts and layout ----

void WindowStopWatch::AdjustToLanguage()
{
    App &app = App::get();
    QString title = itemCaption(MenuBar1::get(), "ExtrasStoppuhr");
    // Drops the last three characters of the menu caption, so "Stoppuhr..." gives "Stoppuhr". A
    // caption of three characters or fewer would leave the title empty.
    title.chop(3);
    setWindowTitle(title);
    PushButtonStart->setText(app.LanguageStringStart());
    PushButtonStop->setText(app.LanguageStringStop());
    StaticTextManuell->setText(app.LanguageStringStoppuhrStartenManuell() + QStringLiteral(":"));
    StaticTextOderSensor->setText(QStringLiteral("... ") + app.LanguageStringOderDurchRueckmelder() + QStringLiteral(":"));
    StaticTextDistance->setText(app.LanguageStringDistance() + QStringLiteral(":"));
    StaticTextScale->setText(app.LanguageStringScale() + QStringLiteral(":"));
    StaticTextGeraetekenner->setText(app.LanguageStringGeraetekenner() + QStringLiteral(":"));
    StaticTextSensorkennung->setText(app.LanguageStringSensorNumber() + QStringLiteral(":"));
    ListboxElapsedTimes->SetHeading(0, app.LanguageStringStart());
    ListboxElapsedTimes->SetHeading(1, app.LanguageStringElapsedTime());
    ListboxElapsedTimes->SetHeading(2, app.LanguageStringSpeed());
    EditFieldSensorStartStop[0]->setToolTip(app.LanguageStringAusloesenderSensorFuer() + QStringLiteral(": ") + app.LanguageStringStart());
    EditFieldSensorStartStop[1]->setToolTip(app.LanguageStringAusloesenderSensorFuer() + QStringLiteral(": ") + app.LanguageStringStop());
    // Comes last because it measures the labels and headings set above.
    FitCaptions();
}

void WindowStopWatch::FitCaptions()
{
    // Each label keeps its place from the form and at least its size there; it widens up to the
    // control on its right, and where its caption needs more lines it grows around its row's
    // middle, within the free band between the rows above and below it. When the window is
    // narrower than the form, the columns slide over the labels as they always have.
    struct Row
    {
        QLabel *label;
        // The place in the form at its design size, not the current one. Starting from it each
        // time keeps repeated calls from adding up.
        QRect form;
        int right; // the left edge of the control beside it
    };
    const int left = 20;
    // Ordered from top to bottom, as the loop needs: each row is limited by the next one's place
    // in the form. The second row has no control beside it; left + 364, less the gap of 4, gives
    // its form width of 360.
    const Row rows[] = {
        {StaticTextManuell, {left, 124, 148, 36}, PushButtonStart->x()},
        {StaticTextOderSensor, {left, 173, 360, 21}, left + 364},
        {StaticTextGeraetekenner, {left, 198, 100, 20}, EditFieldGeraetekennerStartStop[0]->x()},
        {StaticTextSensorkennung, {left, 223, 100, 20}, EditFieldSensorStartStop[0]->x()},
        {StaticTextDistance, {left, 256, 100, 20}, EditFieldDistance->x()},
        {StaticTextScale, {left, 282, 100, 20}, StaticTextPrefix->x()},
    };
    // The first free line below the display; after each row it moves to just under that row's
    // label.
    int above = StaticTextZeit->y() + StaticTextZeit->height();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row &r = rows[i];
        const int below = i + 1 < std::size(rows) ? rows[i + 1].form.y() : ListboxElapsedTimes->y();
        // Keeps 4 pixels free before the control. With the start button at 172 the first label
        // gets 172 - 4 - 20 = 148, exactly its form width; with the device field at 137 the third
        // gets 113 instead of 100.
        const int width = std::max(r.form.width(), r.right - 4 - left);
        const QFontMetrics metrics(r.label->font());
        const bool oneLine = metrics.horizontalAdvance(r.label->text()) <= width;
        r.label->setWordWrap(!oneLine || r.label == StaticTextManuell || r.label == StaticTextOderSensor);
        int height = r.form.height();
        // Measured in a rectangle far taller than any caption, so that only the width limits the
        // wrapping.
        if (!oneLine)
            height = std::max(height, metrics.boundingRect(QRect(0, 0, width, 10000),
                                                           Qt::TextWordWrap, r.label->text()).height());
        // Suppose the distance caption (form y 256, height 20) needs 32 pixels. Its middle is 266,
        // which gives a top of 250, but the next row begins at 282, so the top may be at most 282
        // - 1 - 32 = 249. The inner max keeps the clamp's limits in order when the band is too
        // small.
        const int middle = r.form.y() + r.form.height() / 2;
        const int top = std::clamp(middle - height / 2, above, std::max(above, below - 1 - height));
        // A caption taller than its band is cut to it, though never below the form's height.
        r.label->setGeometry(left, top, width, std::min(height, std::max(r.form.height(), below - 1 - top)));
        above = r.label->y() + r.label->height() + 1;
    }
    // "1/" ends where the scale field begins.
    StaticTextPrefix->resize(std::max(0, EditFieldScale->x() - StaticTextPrefix->x()), StaticTextPrefix->height());

    // The list's three columns share its width, each at least as wide as its heading and as
    // the times it shows: the start time of day and the time a run took, with the cell margins
    // of the list's style, in the list's font (which the zoom changes).
    QHeaderView *heads = ListboxElapsedTimes->horizontalHeader();
    const int columns = heads->count();
    if (columns == 0)
        return;
    // Asking the style for the size of a real item includes its margins, which the font's text
    // width alone would miss.
    QStyleOptionViewItem cell;
    cell.initFrom(ListboxElapsedTimes);
    cell.font = ListboxElapsedTimes->font();
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.features = QStyleOptionViewItem::HasDisplay;
    const auto cellWidth = [&](const QString &text) {
        cell.text = text;
        return ListboxElapsedTimes->style()
            ->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), ListboxElapsedTimes)
            .width();
    };
    // Samples for the first two columns, so that these are wide enough while the list is still
    // empty. The third has none and goes by its heading and its rows.
    const QString widest[] = {stopwatch::TimeOfDayText(QTime(0, 0, 0)), stopwatch::ElapsedText(0)};
    QList<int> least;
    int sum = 0;
    for (int i = 0; i < columns; ++i) {
        int width = std::max(0, heads->sectionSizeHint(i));
        if (i < int(std::size(widest)))
            width = std::max(width, cellWidth(widest[i]));
        for (int r = 0; r < ListboxElapsedTimes->RowCount(); ++r)
            width = std::max(width, cellWidth(ListboxElapsedTimes->Cell(r, i)));
        least << width;
        sum += least.last();
    }
    // The scroll bar's width is always taken off, even while the bar is hidden, so the columns
    // still fit when a further run makes it appear.
    const int room = ListboxElapsedTimes->width() - 2 * ListboxElapsedTimes->frameWidth()
                     - ListboxElapsedTimes->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                 ListboxElapsedTimes);
    // With 330 pixels of room and least widths of 90, 80 and 70, the spare 90 gives each column 30
    // more. When the least widths already exceed the room, nothing is added.
    const int spare = std::max(0, room - sum);
    // The last column is left out: it stretches over what remains, including the remainder of the
    // division.
    for (int i = 0; i + 1 < columns; ++i)
        heads->resizeSection(i, least.at(i) + spare / columns);
}

void WindowStopWatch::AdjustControlsToWindowSize()
{
    const int w = contentSize().width();
    const int h = contentSize().height();
    StaticTextZeit->resize(w, StaticTextZeit->height());
    // The display grows with the width, in pixels, as far as the label holds the time.
    QFont font = StaticTextZeit->font();
    // Takes the longer of the current time and the initial display, by number of characters, so
    // the font also fits a time that has grown longer. The result is copied, because std::max
    // returns a reference to a temporary here.
    const QString sample = std::max(StaticTextZeit->text(), QString::fromLatin1(stopwatch::kInitialDisplay),
                                    [](const QString &a, const QString &b) { return a.size() < b.size(); });
    // A width of 400 starts at 1600 / 30 + 1 = 54 pixels, limited by the label's height. The loop
    // then goes down one pixel at a time until the sample fits both ways.
    int pixels = std::min(w * 4 / 30 + 1, StaticTextZeit->height());
    for (; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(sample) <= w && metrics.height() <= StaticTextZeit->height())
            break;
    }
    // Qt needs a pixel size above 0, even for a window without any width.
    font.setPixelSize(std::max(1, pixels));
    StaticTextZeit->setFont(font);
    // At a width of 400 this gives 172 and 301, the same places as in the other branch, so nothing
    // jumps at the limit. A width of 300 moves the buttons to 72 and 201; wider windows leave them
    // where they are.
    if (w < 401) {
        PushButtonStart->move(w - 228, PushButtonStart->y());
        PushButtonStop->move(w - 99, PushButtonStop->y());
    } else {
        PushButtonStart->move(172, PushButtonStart->y());
        PushButtonStop->move(301, PushButtonStop->y());
    }
    const auto moveX = [](QWidget *widget, int x) { widget->move(x, widget->y()); };
    // The trigger fields hang on the buttons: 172 - 35 = 137 for the start field, and its popup
    // follows at 137 + 50 + 5 = 192. The buttons therefore have to be moved first, and the sensor
    // fields before the device fields that copy their x.
    moveX(EditFieldSensorStartStop[0], PushButtonStart->x() - 35);
    moveX(PopupMenuSensorStartStop[0], EditFieldSensorStartStop[0]->x() + EditFieldSensorStartStop[0]->width() + 5);
    moveX(EditFieldSensorStartStop[1], PushButtonStop->x() - 35);
    moveX(PopupMenuSensorStartStop[1], EditFieldSensorStartStop[1]->x() + EditFieldSensorStartStop[1]->width() + 5);
    moveX(EditFieldGeraetekennerStartStop[0], EditFieldSensorStartStop[0]->x());
    moveX(EditFieldGeraetekennerStartStop[1], EditFieldSensorStartStop[1]->x());
    // A window of 325 pixels or less leaves the list no room: it keeps a height of zero.
    const int left = ListboxElapsedTimes->x();
    // The list keeps its left margin on the right as well and half of it below: a content area of
    // 400 by 400 gives 360 by 400 - 315 - 10 = 75.
    ListboxElapsedTimes->resize(std::max(0, w - 2 * left), std::max(0, h - ListboxElapsedTimes->y() - left / 2));
    // Last, because it reads the new positions of the buttons and fields and the new width of the
    // list.
    FitCaptions();
}
