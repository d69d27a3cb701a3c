/*
 * Runs the programming window: it builds the frame, makes pages when they are first needed, and
 * passes engine answers and user commands on to them. The page objects exist from the constructor
 * on, but their controls are made in EnsurePage. setUpLatePages then brings those controls to the
 * state they would have had since the opening, from pOpening (what the opening found) and pPast
 * (the captionings and emptyings since). Engine answers go through deliver, commands through
 * UnifiedCMMAction. pPages and pObjectPages run in parallel, so an index into one is an index into
 * the other.
 */
#include "mfx/ui/WindowMfxProgramming.h"

#include "app/AdditionalColorCursors.h"
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/BottomButton.h"
#include "controls/CVCanvas.h"
#include "controls/ListBoxExt.h"
#include "documents/DocumentEdit.h"
#include "mfx/MfxBlockValues.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxStatusTexts.h"
#include "mfx/form/MfxExports.h"
#include "mfx/ui/MfxBlockPages.h"
#include "mfx/ui/MfxPage.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "platform/ui/ItemViews.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <utility>

// The page objects and their page numbers come from two separate functions that must keep the same
// order. Inserting a page class in one of them only would make EnsurePage build the pages of the
// wrong object.
std::vector<std::unique_ptr<MfxPage>> CreateMfxPages(WindowMfxProgramming &window);
std::vector<QList<int>> MfxPageObjectPages();
bool MfxPageShows(const MfxPage &page, const MfxPageValue &value);
bool MfxPageShows(const MfxPage &page, const MfxPageCall &call);

namespace {

// Windows delete themselves on closing and leave a null QPointer behind. Each call drops those
// entries first, so callers can use what they iterate over without a null test. The list may
// therefore change at a call; don't call this while iterating over its result.
QList<QPointer<WindowMfxProgramming>> &allWindows()
{
    static QList<QPointer<WindowMfxProgramming>> windows;
    windows.removeIf([](const QPointer<WindowMfxProgramming> &w) { return w.isNull(); });
    return windows;
}

QPointer<WindowMfxProgramming> &defaultWindow()
{
    static QPointer<WindowMfxProgramming> window;
    return window;
}

// The accepted addresses are 16384 to 32767, both ends included: 16383 and 32768 are refused. The
// address methods below answer -1 for anything outside, so a negative value can stand for "no
// address".
bool isMfxUID(qint64 uid)
{
    return uid >= 0x4000 && uid <= 0x7FFF;
}

// The item names of the commands, and the commands they stand for.
struct CommandItem
{
    // The key handed to gmMenuItemCaption and bindMenuHandler, not the text the user sees. The
    // caption follows from it, so the table holds for any language.
    const char *item;
    MfxCommand command;
};
constexpr CommandItem kCommandItems[] = {
    {"EditCut", MfxCommand::Cut},
    {"EditCopy", MfxCommand::Copy},
    {"EditCopySpecial", MfxCommand::CopySpecial},
    {"EditClear", MfxCommand::Clear},
    {"EditSelectAll", MfxCommand::SelectAll},
    {"EditDeselectAll", MfxCommand::DeselectAll},
    {"ViewZoomIn", MfxCommand::ZoomIn},
    {"ViewZoomOut", MfxCommand::ZoomOut},
    {"ViewZoomDefault", MfxCommand::ZoomDefault},
};

// The dynamic property that carries a command on a menu action, stored as an int. TagMenuCommands
// writes it and CommandOf reads it before it falls back on comparing captions.
const char *const kCommandProperty = "mfxCommand";

// The fourteen scrolling pages: scroll bar and canvas.
constexpr const char *kScrollPages[][2] = {
    {"ScrollBarIdentifyRoots", "CanvasIdentifyRoots"},
    {"ScrollBarRootInfo", "CanvasRootInfo"},
    {"ScrollBarMotors", "CanvasMotors"},
    {"ScrollBarTimer1", "CanvasTimer1"},
    {"ScrollBarLegacyAnalog", "CanvasLegacyAnalog"},
    {"ScrollBarLegacyMMDCC", "CanvasLegacyMMDCC"},
    {"ScrollBarSounds", "CanvasSounds"},
    {"ScrollBarMisc", "CanvasMisc"},
    {"ScrollBarZuzizuviruSim", "CanvasZuzizuviruSim"},
    {"ScrollBarSemaphoreKonfig", "CanvasSemaphoreKonfig"},
    {"ScrollBarSemaphoreServo", "CanvasSemaphoreServo"},
    {"ScrollBarTelemetry", "CanvasTelemetry"},
    {"ScrollBarEnergy", "CanvasEnergy"},
    {"ScrollBarSUSI", "CanvasSUSI"},
};

} // namespace

WindowMfxProgramming::WindowMfxProgramming(QWidget *parent)
    : QMainWindow(parent), ProgramWindow(this)
{
    // The window is deleted after it closes, which is why the window lists hold QPointers and why
    // pClosed exists for the time between closing and deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    // A document window that can be closed, resized, maximised and shown full screen, but has
    // no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint);
    setWindowTitle(QStringLiteral("M4 CV Programming"));
    pContent = new QWidget(this);
    pContent->setObjectName(QStringLiteral("content"));
    QFont font = pContent->font();
    font.setPixelSize(MfxForm::kDefaultTextSize);
    pContent->setFont(font);
    setCentralWidget(pContent);
    useMenuBar(MenuBar1::get());

    pForm = new MfxForm(pContent, &pHandlers, this);
    // Filled before the callback below is installed and before Build runs, because EnsurePage
    // looks up the owner of a page here. The form counts its pages from 1 and this class from 0,
    // hence the minus 1 in the callback.
    pObjectPages = MfxPageObjectPages();
    pForm->onPageNeeded = [this](int page) { EnsurePage(page - 1); };
    const mfxform::FormTables &tables = mfxform::WindowTables();
    pForm->Build(tables.rows);
    for (const QString &e : tables.errors + pForm->errors())
        qWarning("mfx form: %s", qPrintable(e));

    bindFrameHandlers();
    connectEngine();
    // Until this line pPages is empty, and EnsurePage takes that as the sign that there are no
    // page handlers to wire yet. A page made during Build is wired by the loop below instead.
    pPages = CreateMfxPages(*this);
    {
        // What the pages wire on their controls beside the handlers is wired for the pages
        // not made yet when they are made (EnsurePage).
        const MfxForm::Scope hold(*pForm);
        for (const auto &page : pPages)
            page->BindHandlers(pHandlers);
    }
    bindMenuCommands();

    pContent->installEventFilter(this);
    setMinimumSize(kMinWidth, kMinHeight);
    // The menu bar's height is added on top, so that it takes nothing away from the height meant
    // for the content.
    resize(kDesignWidth, kOpenHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));
    allWindows().append(this);
}

WindowMfxProgramming::~WindowMfxProgramming()
{
    // The controls outlive the pages and the handlers: what they raise while they go (a list
    // cell being edited commits its text) reaches no handler, and no page is made any more.
    pForm->Detach();
    platform::releaseItemViews(this);
    // The engine goes first (nothing it says may reach a page being destroyed), then the
    // pages: they may refer to controls.
    delete pEngine;
    // Set to null before the pages go, so that the pointer does not dangle while their destructors
    // run.
    pEngine = nullptr;
    pPages.clear();
}

// ---------------------------------------------------------------------------------------------
// the windows

WindowMfxProgramming *WindowMfxProgramming::ShowDefault()
{
    // A reference to the stored pointer, so assigning the new window below also remembers it. It
    // is null at the first call and again once the earlier window has been deleted.
    QPointer<WindowMfxProgramming> &w = defaultWindow();
    if (!w)
        w = new WindowMfxProgramming();
    ProgramWindow::bringToFront(w);
    return w;
}

WindowMfxProgramming *WindowMfxProgramming::ShowForUID(qint64 uid)
{
    if (!isMfxUID(uid))
        return nullptr;
    // PeekLocalID is used because the search must leave the other windows alone: GetLocalID would
    // clear a window's address field and report an error there when the field holds no valid
    // address.
    for (WindowMfxProgramming *w : openWindows())
        if (w->PeekLocalID() == uid) {
            ProgramWindow::bringToFront(w);
            return w;
        }
    auto *w = new WindowMfxProgramming();
    ProgramWindow::bringToFront(w);
    // The address is entered after the window has been brought to the front. The opening in
    // showEvent empties the pages and resets the state, and the address should not have to survive
    // that.
    w->SetLocalID(uid);
    return w;
}

QList<WindowMfxProgramming *> WindowMfxProgramming::openWindows()
{
    // The result is a snapshot of plain pointers. It stays unchanged when a window is opened
    // meanwhile, but a pointer in it is good only as long as its window is not deleted.
    QList<WindowMfxProgramming *> list;
    for (const QPointer<WindowMfxProgramming> &w : allWindows())
        list << w.data();
    return list;
}

void WindowMfxProgramming::InstallWindowCreation()
{
    // Fills the hook through which the document side opens a window for an address. The result of
    // ShowForUID is dropped, so an address out of range opens nothing and reports nothing.
    docedit::MfxWindowOpener() = [](qint64 uid) { ShowForUID(uid); };
}

// ---------------------------------------------------------------------------------------------
// lifecycle

void WindowMfxProgramming::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The opening runs at the first showing only. pOpened is raised before it, because remember,
    // LanguageChanged and Event_Resized do nothing while it is false. pSetUp follows last: until
    // then EnsurePage merely builds and wires a page, since InitWindow does the rest itself.
    if (!pOpened) {
        pOpened = true;
        Event_Open();
        Event_Activate();
        pOpenTexts = {true, App::get().gLanguage, thisDeviceConnected};
        pSetUp = true;
    }
}

void WindowMfxProgramming::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && pOpened) {
        // The activation that follows the opening finds the texts the opening made: they need
        // no second run while the language and the device are still the same.
        const OpenTexts made = std::exchange(pOpenTexts, OpenTexts());
        // The exchange above uses the saved texts up, so at most one activation is skipped. If the
        // language changed between opening and activation, the comparison fails and the window is
        // captioned again.
        if (!made.pending || made.language != App::get().gLanguage || made.device != App::get().gDevice)
            Event_Activate();
    }
}

AskedAbout WindowMfxProgramming::askedAbout(std::function<QVariant()> shown)
{
    // A closed window only waits for its deletion: nothing asked there goes on.
    return AskedAbout(this, [this, shown = std::move(shown)] {
        // The closed state comes first and the caller's own value second. A caller that passes no
        // function gets an invalid QVariant in its place, as calling an empty std::function would
        // throw.
        return QVariantList{pClosed, shown ? shown() : QVariant()};
    });
}

void WindowMfxProgramming::closeEvent(QCloseEvent *event)
{
    // The running request sequence stops first; the engine then says nothing more to this
    // window and answers no UID, so a late answer reaches nothing.
    pClosed = true;
    endLocoValues();
    thisReadingIsPending = false;
    // The engine is cancelled while still connected and cut off afterwards, so what it reports on
    // cancelling can still arrive. Clearing its address comes last; pClosed, raised above, keeps
    // SetLocalID from giving it a new one.
    pEngine->ResponseToUserCancellation();
    pEngine->disconnect(this);
    pEngine->SetLocalID(-1);
    QMainWindow::closeEvent(event);
}

bool WindowMfxProgramming::eventFilter(QObject *watched, QEvent *event)
{
    // The content widget is watched, not the window, because the layout works with the content's
    // width and height, which also change when the menu bar or frame takes more or less room. The
    // event itself always goes on to the base class.
    if (watched == pContent && event->type() == QEvent::Resize)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

void WindowMfxProgramming::Event_Open()
{
    // The layout comes second: InitWindow makes the first page and sets the text size, and both
    // have to be there before places are worked out.
    InitWindow();
    AdjustControlsToWindowSize();
}

void WindowMfxProgramming::InitWindow()
{
    App &app = App::get();
    // Stays raised until the last line of this method, over everything that empties or fills
    // lists. setUpLatePages raises it around the same calls, so that a page made late is emptied
    // under the same conditions.
    WeAreReInitializingListBox = true;
    WeAreFillingEditField = false;
    WeAreAdjustingToLanguage = false;
    thisUsercancelOccured = false;
    thisReadingIsPending = false;
    thisFocussedListBox = nullptr;
    pActualDecoderManID = -1;
    pActiveSpeedTableTemplate = -1;
    pEngine->model().InitPrivateM4CVProperties();
    pScrollTops.clear();
    pRootIncomingStringName.clear();
    pRootIncomingStringUser.clear();

    DetectDeviceConnected();
    // Keeps what the opening finds, so that a page made later is set up from the same device,
    // language and debugging state even if the application's settings have changed since. pPast
    // starts anew with it, because the steps in it count from this opening.
    pOpening = Opening();
    pOpening.debugging = app.gDebugging;
    pOpening.device = thisDeviceConnected;
    pOpening.language = app.gLanguage;
    pPast.clear();
    if (thisDeviceConnected == 13 || thisDeviceConnected == 14 || thisDeviceConnected == 9) {
        // The timing pop-ups show the shared settings; a setting beyond the rows shows the
        // nearest row but stays as stored (the engine takes a safe value of its own). The rows
        // are the table's, whether the preferences page is made yet or not.
        const struct { const char *name; qint64 ticks; int *row; } timings[] = {
            {"PopupMenuDelayBetweenTwoCVReads", app.gDelayTicksBetweenMfxCVRead, &pOpening.readDelayRow},
            {"PopupMenuTimeOutWriteCV", app.gDelayTicksTimeoutMfxCVWrite, &pOpening.writeTimeoutRow}};
        for (const auto &t : timings)
            if (const MfxFormRow *row = pForm->tableRow(QString::fromLatin1(t.name))) {
                // The rows of a pop-up are the lines of its caption, so two line breaks mean three
                // rows. With three rows a setting of 5 gives row 2 and a negative one gives row 0.
                // An empty caption counts as no rows and is skipped, since clamping to an upper
                // end of -1 would be undefined.
                const int count = row->caption.isEmpty() ? 0 : int(row->caption.count(u'\n')) + 1;
                if (count > 0)
                    *t.row = int(std::clamp<qint64>(t.ticks, 0, count - 1));
            }
    }
    // Makes the first page if it is not there yet. During the first opening pSetUp is still false,
    // so its emptying is left to the loop below and does not happen twice.
    ShowPage(0);

    // Every page object empties what it holds; the pages not made yet are empty already and
    // get what their opening sets when they are made.
    for (size_t i = 0; i < pPages.size(); ++i) {
        if (objectBuilt(i)) {
            pPages[i]->InitPage();
        } else {
            // Without the hold, a control that InitPage asks for would make its page through
            // onPageNeeded, and the opening would end up making pages nobody has looked at.
            const MfxForm::Scope hold(*pForm);
            pPages[i]->InitPage();
        }
    }

    if (QWidget *expert = pForm->control(QStringLiteral("GroupBoxM4RootExpertMode")))
        expert->setEnabled(true);
    if (thisDeviceConnected == 13 || thisDeviceConnected == 14 || thisDeviceConnected == 9) {
        if (auto *cancel = ctl<QWidget>(QStringLiteral("PushButtonM4Cancel")))
            cancel->setEnabled(false);
        // For this device the first of the two radio buttons (index 0) is chosen, and the second
        // can be seen and used only while debugging is on.
        if (thisDeviceConnected == 9) {
            if (auto *loco = ctl<QAbstractButton>(QStringLiteral("RadioButtonM4RootReadLocoOrSignal"), 0))
                loco->setChecked(true);
            if (auto *signal = ctl<QWidget>(QStringLiteral("RadioButtonM4RootReadLocoOrSignal"), 1)) {
                signal->setEnabled(app.gDebugging);
                signal->setVisible(app.gDebugging);
            }
        }
    }
    // Pages not made yet are passed over here; setUpLatePages calls initFramePage for them with
    // the same pOpening values.
    for (int page = 0; page < kPageCount; ++page)
        if (PageBuilt(page))
            initFramePage(page);

    SetToFontSize(kDefaultTextSize);
    if (auto *back = ctl<MfxCanvas>(QStringLiteral("ListBottomBack")))
        back->FillBackdrop(platform::picture(QStringLiteral("listbottombackground100.png")));
    const std::pair<const char *, int> tags[] = {
        {"ListBottomCharSizeDec", 4}, {"ListBottomCharSizeInc", 3}, {"ListBottomShowTaskmenu", 5}};
    for (const auto &[name, type] : tags)
        if (auto *b = ctl<BottomButton>(QString::fromLatin1(name)))
            b->SetHelpTag(type);
    WeAreReInitializingListBox = false;
}

void WindowMfxProgramming::initFramePage(int page)
{
    // The settings on a page that belong to the window and not to a page object. They are read
    // from pOpening, not from App, as this may run long after the opening. Pages other than 1 and
    // 17 have none.
    if (page == 1)
        for (const char *name : {"StaticTextHiddenLegacyCalcMM2", "StaticTextHiddenLegacyCalcBinary",
                                 "EditFieldHiddenLegacyCalcMM2", "EditFieldHiddenLegacyCalcBinary",
                                 "PushButtonHiddenLegacyCalcMM2", "PushButtonHiddenLegacyCalcBinary"})
            if (QWidget *c = pForm->made(QString::fromLatin1(name)))
                c->setVisible(pOpening.debugging);
    if (page == 17 && (pOpening.device == 13 || pOpening.device == 14 || pOpening.device == 9)) {
        // The rows the opening chose; choosing one stores it.
        const std::pair<const char *, int> timings[] = {{"PopupMenuDelayBetweenTwoCVReads", pOpening.readDelayRow},
                                                        {"PopupMenuTimeOutWriteCV", pOpening.writeTimeoutRow}};
        for (const auto &[name, row] : timings)
            if (auto *popup = qobject_cast<QComboBox *>(pForm->made(QString::fromLatin1(name)))) {
                popup->setVisible(true);
                if (row >= 0) {
                    // Choosing a row would store it as the setting. With the signals blocked, a
                    // stored 12 shown in a pop-up of eight rows appears as row 7 but stays 12.
                    const QSignalBlocker quiet(popup);
                    popup->setCurrentIndex(row);
                }
            }
        for (const char *name : {"HinweisTextDelayBetweenTwoCVReads", "HinweisTextTimeOutWriteCV"})
            if (QWidget *hint = pForm->made(QString::fromLatin1(name)))
                hint->setVisible(true);
    }
}

// Page and object numbers part after page 7, because one object shows pages 7 and 8: page 8
// belongs to object 7 and page 9 to object 8. The answer is -1 for a page that no object shows.
int WindowMfxProgramming::objectOf(int page) const
{
    for (size_t i = 0; i < pObjectPages.size(); ++i)
        if (pObjectPages[i].contains(page))
            return int(i);
    return -1;
}

// Testing the first page is enough, since EnsurePage makes the pages of an object together. An
// index beyond the table or an object without pages counts as not built.
bool WindowMfxProgramming::objectBuilt(size_t object) const
{
    return object < pObjectPages.size() && !pObjectPages[object].isEmpty() && PageBuilt(pObjectPages[object].first());
}

// Makes a page and its sister pages if they are missing, wires them, and after the opening also
// brings them up to date. Calling it for a page already made costs nothing and changes nothing, so
// callers need not test first. A page without a page object is just built.
void WindowMfxProgramming::EnsurePage(int page)
{
    if (page < 0 || PageBuilt(page))
        return;
    const int object = objectOf(page);
    if (object < 0) {
        pForm->BuildPage(page + 1);
        return;
    }
    QList<int> formPages;
    // Asking for page 8 makes pages 7 and 8, which are pages 8 and 9 in the form's own count.
    for (int p : pObjectPages[size_t(object)]) {
        pForm->BuildPage(p + 1);
        formPages << p + 1;
    }
    if (!pPages.empty()) {
        // The pages wire their new controls (their handlers are bound already).
        const MfxForm::Scope only(*pForm, formPages);
        pHandlers.keepBound(true);
        // Each page object is asked, not just the owner, because one may also wire controls that
        // sit on another's page. The scope limits this to the new pages, so that controls wired
        // earlier are not wired a second time.
        for (const auto &p : pPages)
            p->BindHandlers(pHandlers);
        pHandlers.keepBound(false);
    }
    if (pSetUp && size_t(object) < pPages.size())
        setUpLatePages(size_t(object));
}

// Gives pages made after the opening the state they would have had if made with it. First they are
// emptied in the opening's language, then they get the present text size and layout, and at last
// the steps kept in pPast are run again on them. The order matters, as later steps write over what
// earlier ones put in.
void WindowMfxProgramming::setUpLatePages(size_t object)
{
    const QList<int> &pages = pObjectPages[object];
    QList<int> formPages;
    for (int p : pages)
        formPages << p + 1;
    // A page that another one's emptying makes on the way is emptied then, and gets its text
    // size, layout and texts with that one, after every emptying (as at the opening).
    QList<int> made;
    // Emptying a page can make another one, which calls this method again. The inner call adds its
    // pages to the outer call's list through pMadeLate and returns after emptying; the outer call
    // then does size, layout and replay once for all of them.
    const bool outermost = !pMadeLate;
    if (outermost)
        pMadeLate = &made;
    pMadeLate->append(formPages);
    // Emptied as at the opening: the page object itself (a control of another page it empties
    // makes that page too), then what the page objects not made yet empty on these pages.
    const bool was[] = {WeAreReInitializingListBox, WeAreFillingEditField, WeAreAdjustingToLanguage};
    // The earlier values are put back afterwards, not simply set to false: an inner call, or one
    // made in the middle of another fill, must leave the flags as its caller had them.
    WeAreReInitializingListBox = true;
    WeAreFillingEditField = WeAreAdjustingToLanguage = false;
    // The words the opening put in are in the language of the opening.
    qint64 &language = App::get().gLanguage;
    // This changes the application's own language for a while, not a copy, so whatever InitPage
    // calls sees the opening's language. It must be restored before the method can return.
    const qint64 languageNow = std::exchange(language, pOpening.language);
    {
        const MfxForm::Scope plain(*pForm, {}, true);
        for (int p : pages)
            initFramePage(p);
        for (size_t i = 0; i < pPages.size(); ++i) {
            if (i == object) {
                pPages[i]->InitPage();
            } else if (!objectBuilt(i)) {
                // The owner empties itself in full. Another object that is not built may also have
                // something to empty here, but only on these pages. Objects already built are left
                // out, as they were emptied before and may hold values by now.
                const MfxForm::Scope only(*pForm, formPages);
                pPages[i]->InitPage();
            }
        }
    }
    language = languageNow;
    WeAreReInitializingListBox = was[0];
    WeAreFillingEditField = was[1];
    WeAreAdjustingToLanguage = was[2];
    if (!outermost)
        return;
    // The pointer leads to a local list of this call, so it must not outlive it. From here on, a
    // page made on the way starts a run of its own.
    pMadeLate = nullptr;
    // The text size and layout the window has now.
    QList<QWidget *> controls;
    for (int p : std::as_const(made))
        controls += pForm->madeControls(p);
    // Takes the size the user has zoomed to, not the default, and touches only the new controls.
    applyTextSize(controls, TextSize());
    {
        // Form page 0 is added because layoutWindow also measures the page panel and the main
        // list, which stand on no page.
        const MfxForm::Scope only(*pForm, made + QList<int>{0});
        layoutWindow();
    }
    // Then what every page went through since the opening, on these pages only: the
    // captionings (the last one's language and device are what the window shows; a language
    // chosen since then reaches it with its next one) and the emptyings before a walk.
    const MfxForm::Scope only(*pForm, made);
    // Tells whether an object got its pages in this run. The replay uses it to tell new pages,
    // which must be cleared, from older ones, whose values must stay.
    const auto madeNow = [this, &made](size_t object) {
        for (int p : pObjectPages[object])
            if (made.contains(p + 1))
                return true;
        return false;
    };
    // While this is set, remember returns at once. Otherwise a step run again here could be added
    // to pPast while the loop is still going through it.
    pReplaying = true;
    for (const PastStep &step : std::as_const(pPast)) {
        if (step.kind == PastStep::Captioned) {
            const qint64 languageThen = std::exchange(language, step.language);
            AdjustToLanguage(step.device);
            language = languageThen;
            continue;
        }
        const bool wasClearing = WeAreReInitializingListBox;
        WeAreReInitializingListBox = true;
        // A step of the short way clears just the pages that take part in it. In either case an
        // object that was built before this run is skipped, because it went through the step when
        // it happened and may have been filled since.
        for (size_t i = 0; i < pPages.size(); ++i)
            if ((!step.shortWay || pPages[i]->ClearedByShortWay())
                && (!objectBuilt(i) || madeNow(i)))
                pPages[i]->ClearValues();
        WeAreReInitializingListBox = wasClearing;
    }
    pReplaying = false;
}

// Keeps the steps that setUpLatePages has to repeat, and keeps them few. Steps during a replay or
// before the opening are not recorded, and a step equal to the last one adds nothing.
void WindowMfxProgramming::remember(const PastStep &step)
{
    if (pReplaying || !pOpened)
        return;
    if (!pPast.isEmpty() && pPast.last() == step)
        return;
    pPast.append(step);
    // Drops a repeated pair: after A, B a further A, B makes four entries, the last two equal the
    // two before, and A, B remains. Repeating such a pair would end in the same state, so the list
    // does not grow when the same two steps alternate.
    const qsizetype n = pPast.size();
    if (n >= 4 && pPast.at(n - 1) == pPast.at(n - 3) && pPast.at(n - 2) == pPast.at(n - 4))
        pPast.remove(n - 2, 2);
}

void WindowMfxProgramming::deliver(const MfxPageValue &value)
{
    // The pages that show this value are made before it is handed out, so their controls are there
    // to take it. A motor value, for example, makes page 2 if nobody has opened it. The value then
    // goes to every page object, and each decides for itself.
    for (size_t i = 0; i < pPages.size(); ++i)
        if (!objectBuilt(i) && MfxPageShows(*pPages[i], value))
            EnsurePage(pObjectPages[i].first());
    for (const auto &page : pPages)
        page->PageValue(value);
}

// The same two passes as for a value, but for calls that enable or adjust something: EnableOutputs
// makes page 6 first, so that the enabling is not lost on controls that do not exist.
void WindowMfxProgramming::deliver(const MfxPageCall &call)
{
    for (size_t i = 0; i < pPages.size(); ++i)
        if (!objectBuilt(i) && MfxPageShows(*pPages[i], call))
            EnsurePage(pObjectPages[i].first());
    for (const auto &page : pPages)
        page->PageCall(call);
}

void WindowMfxProgramming::DetectDeviceConnected()
{
    // A copy, refreshed at the opening and at activations. Between those the window keeps to the
    // device it was captioned for, even if the application's has changed.
    thisDeviceConnected = App::get().gDevice;
}

void WindowMfxProgramming::Event_Activate()
{
    // The device is read first, since the captions depend on it.
    DetectDeviceConnected();
    AdjustToLanguage(thisDeviceConnected);
}

void WindowMfxProgramming::Event_Resized()
{
    // The size the window shows with comes before its opening, which lays it out anyway.
    if (!pOpened)
        return;
    // A new size lays the servo curves and lists out evenly again.
    for (const auto &page : pPages)
        if (auto *servo = dynamic_cast<MfxPageServo *>(page.get()))
            servo->ForgetSplits();
    AdjustControlsToWindowSize();
    update();
}

// ---------------------------------------------------------------------------------------------
// address, status, busy

qint64 WindowMfxProgramming::PeekLocalID() const
{
    // Only looks: neither the field nor the status line changes, which makes it fit for searching
    // through windows. A missing field and an address out of range both give -1.
    auto *field = ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    if (!field)
        return -1;
    const qint64 uid = App::StringToAddress(field->text(), 0);
    return isMfxUID(uid) ? uid : -1;
}

// The variant for an action that needs an address now. Unlike PeekLocalID it clears an invalid
// entry, reports the error and rewrites a valid one as a plain decimal number. The caller has to
// stop on -1.
qint64 WindowMfxProgramming::GetLocalID()
{
    const qint64 uid = PeekLocalID();
    if (uid < 0) {
        if (auto *field = ctl<QLineEdit>(QStringLiteral("EditValueMainAddr")))
            field->clear();
        SetStatusText(QStringLiteral("Error: invalid address"), true);
        return -1;
    }
    // The field shows the address as a decimal number.
    if (auto *field = ctl<QLineEdit>(QStringLiteral("EditValueMainAddr")))
        if (field->text() != QString::number(uid))
            field->setText(QString::number(uid));
    return uid;
}

// An invalid address empties the field but leaves the engine with the one it had. A valid one is
// shown at once, yet a busy engine keeps its own, so that a running sequence does not change
// decoder halfway.
void WindowMfxProgramming::SetLocalID(qint64 uid)
{
    auto *field = ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    if (!isMfxUID(uid)) {
        if (field)
            field->clear();
        SetStatusText(QStringLiteral("Error: invalid address"), true);
        return;
    }
    if (field)
        field->setText(QString::number(uid));
    // Answers for this decoder reach the window from now on, also those another window asked for.
    if (!pEngine->busy() && !pClosed)
        pEngine->SetLocalID(uid);
}

bool WindowMfxProgramming::SolveAddressEditFieldEntry(QLineEdit *field)
{
    if (!field)
        return false;
    // The entry is turned into a number before it is checked, so the user sees what was understood
    // even when it is refused. An empty field stays empty and goes straight to the check.
    if (!field->text().isEmpty())
        field->setText(QString::number(App::StringToAddress(field->text(), 61)));
    if (isMfxUID(MfxBlockValues::LeadingNumber(field->text()))) {
        // The report goes; its colour and weight stay until the next one.
        if (auto *label = ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg")))
            label->clear();
        return true;
    }
    ResponseToNoValidMfxAddress();
    return false;
}

void WindowMfxProgramming::ResponseToNoValidMfxAddress()
{
    SetStatusText(mfxtexts::NoValidMfxAddress(App::get().gLanguage), true);
    showBusy();
}

void WindowMfxProgramming::ResponseToNoEntrySelected()
{
    SetStatusText(mfxtexts::NoEntrySelected(App::get().gLanguage), true);
    platform::dialogs().beep();
    showBusy();
}

void WindowMfxProgramming::SetStatusText(const QString &text, bool error)
{
    auto *label = ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg"));
    if (!label)
        return;
    // An empty text is never recorded as an error, whatever the caller passes. Colour and weight
    // below follow the argument alone.
    pStatusIsError = error && !text.isEmpty();
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, error ? QColor(0xFF, 0x01, 0x01) : QColor(Qt::black));
    label->setPalette(p);
    // Errors are bold, but for Japanese, whose bold glyphs run together at this size.
    QFont font = label->font();
    font.setBold(error && App::get().gLanguage != 11);
    label->setFont(font);
    label->setText(text);
    // The line is small: a long report is set smaller, and one that still does not fit is read
    // whole as its tool tip.
    MfxForm::fitCaption(label);
}

// Asks captionOf and not the label's text, because a long report has gone through fitCaption and
// the label may show less than was set. Without the label the answer is an empty string.
QString WindowMfxProgramming::StatusText() const
{
    auto *label = ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg"));
    return label ? MfxForm::captionOf(label) : QString();
}

// The wheel's visibility is itself the busy state, which IsBusy reads back. Wheel and cancel
// button are switched together, so that cancelling is possible just while something runs.
void WindowMfxProgramming::SetBusy(bool busy)
{
    if (QWidget *wheel = pForm->control(QStringLiteral("ChasingArrows1")))
        wheel->setVisible(busy);
    if (QWidget *cancel = pForm->control(QStringLiteral("PushButtonM4Cancel")))
        cancel->setEnabled(busy);
}

// ownVisible is used in place of isVisible, which would also be false while the window itself is
// hidden. Without a wheel the window counts as not busy.
bool WindowMfxProgramming::IsBusy() const
{
    QWidget *wheel = pForm->control(QStringLiteral("ChasingArrows1"));
    return wheel && MfxForm::ownVisible(wheel);
}

void WindowMfxProgramming::ResponseToUserCancellation()
{
    // The window's own flags are set before the engine is told, so that anything the engine
    // reports while cancelling already finds them. The status line is cleared last and so also
    // loses a report that came in on the way.
    thisUsercancelOccured = true;
    ++thisCancelCount;
    pCollectNotRead = false;
    pNotReadPending = false;
    thisReadingIsPending = false;
    // The loco-value reads run their current step to its end and then stop sending.
    if (pLocoValueStep >= 0)
        pLocoValuesCancelled = true;
    pEngine->ResponseToUserCancellation();
    SetBusy(false);
    SetStatusText(QString());
}

// ---------------------------------------------------------------------------------------------
// navigation and text size

QString WindowMfxProgramming::GetTabPanelCaption(int index) const
{
    // Looks for the list only among the controls already made, so a mere question makes nothing.
    // An index outside the list gives an empty text.
    auto *list = qobject_cast<ListBoxBasic *>(pForm->made(QStringLiteral("ListBoxMainLeft")));
    if (!list || index < 0 || index >= list->RowCount())
        return {};
    return list->Cell(index, 0);
}

void WindowMfxProgramming::SetTabPanelCaption(int index, const QString &text)
{
    auto *list = ctl<ListBoxBasic>(QStringLiteral("ListBoxMainLeft"));
    if (!list || index < 0 || index >= list->RowCount())
        return;
    list->SetCell(index, 0, text);
}

int WindowMfxProgramming::CurrentPage() const
{
    return pForm->pagePanel() ? pForm->pagePanel()->Value() : -1;
}

void WindowMfxProgramming::ShowPage(int page)
{
    // Goes through the navigation list where it can, so that the marked row and the page stay
    // together; the list's change handler then moves the panel. The panel is set directly only if
    // the list is missing or has no such row.
    auto *list = ctl<ListBoxBasic>(QStringLiteral("ListBoxMainLeft"));
    if (list && page >= 0 && page < list->RowCount())
        list->SetListIndex(page);
    else if (pForm->pagePanel())
        pForm->pagePanel()->SetValue(page);
}

// Resizes the controls that exist. Pages made later take the size from TextSize in setUpLatePages,
// so the two paths must go on sharing applyTextSize.
void WindowMfxProgramming::SetToFontSize(qint64 size)
{
    // Sizes outside 8..24 make lists unreadable or the pages overflow: they are clamped.
    applyTextSize(pForm->madeControls(), int(std::clamp<qint64>(size, kMinTextSize, kMaxTextSize)));
}

// Derives the size of each kind of control from one number. With s = 12, ordinary lists get 12,
// the mapping lists 11 and the structure lists 10, while group boxes, check boxes and labels get
// 11. Labels directly inside GroupBoxM4RootWhatToRead are left as they are.
void WindowMfxProgramming::applyTextSize(const QList<QWidget *> &controls, int s)
{
    QWidget *whatToRead = pForm->made(QStringLiteral("GroupBoxM4RootWhatToRead"));
    static const QStringList mapping = {QStringLiteral("ListboxFuncBasic"), QStringLiteral("ListboxFuncMapping16"),
                                        QStringLiteral("ListboxFuncMapping64")};
    static const QStringList structure = {QStringLiteral("ListboxM4RootElements"),
                                          QStringLiteral("ListboxM4RootBlockbeschreibung"),
                                          QStringLiteral("ListboxM4RootGroupOffsets"),
                                          QStringLiteral("ListboxM4Directory")};
    for (QWidget *c : controls) {
        const QString &name = pForm->rowOf(c)->name;
        if (qobject_cast<QAbstractItemView *>(c)) {
            MfxForm::setTextSize(c, mapping.contains(name) ? s - 1 : structure.contains(name) ? s - 2 : s);
        } else if (qobject_cast<QGroupBox *>(c) || qobject_cast<QCheckBox *>(c)) {
            MfxForm::setTextSize(c, s - 1);
        } else if (qobject_cast<QLabel *>(c)) {
            if (!whatToRead || c->parentWidget() != whatToRead)
                MfxForm::setTextSize(c, s - 1);
        }
    }
    // Captions that follow their group's size fit again.
    for (QWidget *c : controls)
        MfxForm::fitCaption(c);
    // The marks in the speed curve are six smaller than the text: 12 gives 6, and the smallest
    // text size of 8 still gives 2, so the value stays positive.
    for (QWidget *c : controls)
        if (auto *speed = qobject_cast<CVCanvas *>(c); speed && pForm->rowOf(c)->name == u"CanvasCVSpeed")
            speed->SetAsterixSize(s - 6);
}

int WindowMfxProgramming::TextSize() const
{
    // The size is read back from the navigation list because it gets s unchanged; the mapping and
    // structure lists would give a value one or two too small, and each zoom step would start from
    // there.
    QWidget *list = pForm->control(QStringLiteral("ListBoxMainLeft"));
    const int size = list ? MfxForm::textSize(list) : 0;
    return size > 0 ? size : kDefaultTextSize;
}

// ---------------------------------------------------------------------------------------------
// layout

int WindowMfxProgramming::ValueWidth(int pageWidth)
{
    // Never narrower for a wider page: no step back from 90 to 80 at a page width of 500.
    return std::max(90, pageWidth - 420);
}

// Stretches a scrolling page's canvas to the window and puts its scroll bar beside it. The
// returned width is what the pages use to place their other controls, so it is worked out even
// when the page is not made.
int WindowMfxProgramming::ApplyPageRule(const QString &canvasName, const QString &barName, bool evenMargins)
{
    QWidget *canvas = pForm->control(canvasName);
    QWidget *bar = pForm->control(barName);
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge itself.
    // Without a page panel the content's width serves as the edge.
    const int right = pForm->pagePanel() ? pForm->windowRect(pForm->pagePanel()).right() + 1 : pContent->width();
    if (!canvas) {
        // A page not made yet: its width all the same, from the places the rule keeps (the
        // canvas's left edge, the scroll bar's width), for what lies off the page.
        const MfxFormRow *c = pForm->tableRow(canvasName);
        if (!c)
            return 0;
        // Follows the same formula as below, with the left edge and bar width from the form table.
        // Both must be changed together, or a page would get another width once it is made.
        const MfxFormRow *b = pForm->tableRow(barName);
        return right - c->left - (b ? b->width : 16) - 2;
    }
    const QRect c = pForm->windowRect(canvas);
    const int barWidth = bar ? bar->width() : 16;
    // The bar ends at the right edge with a gap of 2 before it. With an edge at 900, a canvas
    // starting at 200 and a bar 16 wide, the width is 682; the bar then starts at 884 and ends at
    // 900.
    const int width = right - c.left() - barWidth - 2;
    // Either the bottom margin equals the top one or it is fixed at 15. With a content height of
    // 700 and a top of 20, that makes 660 or 665.
    const int height = evenMargins ? pContent->height() - 2 * c.top() : pContent->height() - c.top() - 15;
    pForm->setWindowRect(canvas, QRect(c.left(), c.top(), width, height));
    if (bar) {
        const QRect b = pForm->windowRect(bar);
        // In a very narrow window the width can fall below zero; the limit keeps the bar from
        // sliding left past the canvas's own edge.
        pForm->setWindowRect(bar, QRect(c.left() + std::max(0, width) + 2, b.top(), b.width(), std::max(0, height)));
    }
    return width;
}

void WindowMfxProgramming::AdjustControlsToWindowSize()
{
    // The pages not made yet are laid out when they are made.
    const MfxForm::Scope hold(*pForm);
    layoutWindow();
}

void WindowMfxProgramming::layoutWindow()
{
    const int W = pContent->width();
    const int H = pContent->height();
    // The panel is sized first, because ApplyPageRule measures each page against the panel's right
    // edge. Laying out the pages before this would use the edge of the previous window size.
    if (MfxPagePanel *panel = pForm->pagePanel()) {
        const QRect p = pForm->windowRect(panel);
        pForm->setWindowRect(panel, QRect(p.left(), p.top(), W - p.left(), H));
    }
    for (const char *name : {"HinweisTextLesenSchreiben", "HinweisTextDelayBetweenTwoCVReads", "HinweisTextTimeOutWriteCV"})
        if (QWidget *label = pForm->control(QString::fromLatin1(name)))
            pForm->setWidth(label, W - pForm->windowRect(label).left() - 25);
    QWidget *list = pForm->control(QStringLiteral("ListBoxMainLeft"));
    QWidget *back = pForm->control(QStringLiteral("ListBottomBack"));
    if (list && back) {
        const QRect l = pForm->windowRect(list);
        // The list takes the height left above its button bar. With H = 700, a list top of 40 and
        // a bar 23 high, the list gets 637 and the bar and its buttons are put at 678.
        const int height = H - l.top() - back->height();
        pForm->setHeight(list, height);
        const int top = l.top() + std::max(0, height) + 1;
        pForm->setTop(back, top);
        for (const char *name : {"ListBottomCharSizeDec", "ListBottomCharSizeInc", "ListBottomShowTaskmenu"})
            if (QWidget *b = pForm->control(QString::fromLatin1(name)))
                pForm->setTop(b, top);
    }
    for (const auto &page : pPages)
        page->Layout(W, H);
    LayoutBlockPages();
}

// ---------------------------------------------------------------------------------------------
// language

void WindowMfxProgramming::LanguageChanged()
{
    // Before the opening there is nothing to do: the opening captions the window itself, in the
    // language of that moment.
    if (pOpened)
        AdjustToLanguage(thisDeviceConnected);
}

// ---------------------------------------------------------------------------------------------
// frame handlers

void WindowMfxProgramming::bindFrameHandlers()
{
    // Handlers are found by the control's name, an underscore and the event, so renaming a control
    // in the form table silently unbinds it here. A handler answers true if it dealt with the
    // event; the shared "nothing" answers false.
    MfxHandlers &h = pHandlers;
    const auto nothing = [](MfxEvent &) { return false; };
    h.bind(QStringLiteral("CanvasPopAdr_MouseDown"), [](MfxEvent &) { return true; });
    h.bind(QStringLiteral("CanvasPopAdr_Open"), nothing);
    h.bind(QStringLiteral("EditValueMainAddr_KeyDown"), [this](MfxEvent &e) {
        // Reacts to Return alone and lets other keys through to the field. The engine is bound to
        // the address only if the entry proved valid, as the && stops otherwise.
        if (e.text != u"\r")
            return false;
        return SolveAddressEditFieldEntry(qobject_cast<QLineEdit *>(e.control)) && BindEngineToAddress();
    });
    h.bind(QStringLiteral("BevelButtonHelp_Action"), nothing);
    h.bind(QStringLiteral("PushButtonM4Cancel_Action"), [this](MfxEvent &) {
        ResponseToUserCancellation();
        return true;
    });
    h.bind(QStringLiteral("PagePanelCV_Change"), [this](MfxEvent &) {
        // A list on the page just left must not remain the target of Copy, Clear and the other
        // list commands.
        thisFocussedListBox = nullptr;
        return true;
    });
    h.bind(QStringLiteral("ListBoxMainLeft_Change"), [this](MfxEvent &e) {
        auto *list = qobject_cast<ListBoxBasic *>(e.control);
        const int row = list ? list->ListIndex() : -1;
        if (row >= 0 && row < list->RowCount() && pForm->pagePanel()) {
            // A list of a page shown for the first time takes the keyboard focus as it opens;
            // the focus stays where the user had it, so that the user's own click into a list
            // makes it the one the list commands act on.
            const QPointer<QWidget> before = QApplication::focusWidget();
            pForm->pagePanel()->SetValue(row);
            QWidget *now = QApplication::focusWidget();
            // The focus is given back only if the new page took it and the old holder can still be
            // seen. If the old holder was on the page now hidden, the focus stays where it went.
            if (before && now != before && before->isVisible() && now && pForm->pagePanel()->isAncestorOf(now))
                before->setFocus(Qt::OtherFocusReason);
        }
        return true;
    });
    h.bind(QStringLiteral("ListBoxMainLeft_CellBackgroundPaint"), [](MfxEvent &e) {
        auto *list = qobject_cast<ListBoxBasic *>(e.control);
        if (!e.painter || !list)
            return false;
        // The row is checked against the row count first, as the background may also be painted
        // below the last row, where there is nothing to ask Selected about.
        if (e.row >= 0 && e.row < list->RowCount() && list->Selected(e.row)) {
            e.painter->drawImage(e.rect.topLeft(), platform::picture(QStringLiteral("bluebarleopard.png")));
            return true;
        }
        e.painter->fillRect(e.rect, QColor(212, 221, 230));
        return true;
    });
    h.bind(QStringLiteral("ListBoxMainLeft_MouseWheel"), [](MfxEvent &e) {
        auto *list = qobject_cast<ListBoxBasic *>(e.control);
        // A list without a scroll bar is not moved. The position stops at the top: from row 3,
        // turning by 5 gives 0 and not -2.
        if (list && list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            list->SetScrollPosition(std::max(0, list->ScrollPosition() - e.value));
        if (list && list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->value() - e.x);
        return true;
    });
    for (const char *name : {"ListBoxMainLeft_CollapseRow", "ListBoxMainLeft_ExpandRow", "ListBoxMainLeft_DoubleClick"})
        h.bind(QString::fromLatin1(name), nothing);
    h.bind(QStringLiteral("ListBottomCharSizeInc_MouseDown"),
           [this](MfxEvent &) { return UnifiedCMMAction(MfxCommand::ZoomIn); });
    h.bind(QStringLiteral("ListBottomCharSizeDec_MouseDown"),
           [this](MfxEvent &) { return UnifiedCMMAction(MfxCommand::ZoomOut); });
    h.bind(QStringLiteral("ListBottomShowTaskmenu_MouseEnter"), [this](MfxEvent &) {
        setCursor(AdditionalColorCursors::MenuCursor);
        return true;
    });
    h.bind(QStringLiteral("ListBottomShowTaskmenu_MouseExit"), [this](MfxEvent &) {
        setCursor(AdditionalColorCursors::StandardCursor);
        return true;
    });
    h.bind(QStringLiteral("ListBottomShowTaskmenu_MouseDown"), [this](MfxEvent &e) {
        QMenu menu(this);
        App::get().SetupContextualMenuView(&menu);
        TagMenuCommands(&menu);
        // exec runs an event loop of its own, in which this window may be closed. That is why the
        // pointer is tested before the chosen command is carried out.
        QPointer<WindowMfxProgramming> self(this);
        QAction *chosen = menu.exec(e.control->mapToGlobal(QPoint(e.x, e.y)));
        if (!self || !chosen)
            return false;
        return UnifiedCMMAction(CommandOf(chosen));
    });
    h.bind(QStringLiteral("BevelButtonRepeatGetCV_Action"), [this](MfxEvent &) {
        RepeatLastRequest();
        return true;
    });
    // A slider writes its value into the field of the same index and shows it as its help tag.
    for (const auto &[slider, field] : {std::pair{"SliderSoundCV", "EditFieldSoundCV"},
                                        std::pair{"SliderMotorCV", "EditFieldMotorCV"}}) {
        const QString fieldName = QString::fromLatin1(field);
        h.bind(QString::fromLatin1(slider) + QStringLiteral("_ValueChanged"), [this, fieldName](MfxEvent &e) {
            // Slider and field are paired by index. While the fields are being filled, the slider
            // does not write back, so a value just put in is not replaced by the slider's version
            // of it. The tool tip then shows the field's text.
            QLineEdit *edit = ctl<QLineEdit>(fieldName, e.index);
            if (!WeAreFillingEditField && edit)
                edit->setText(QString::number(e.value));
            e.control->setToolTip(edit ? edit->text() : QString::number(e.value));
            return true;
        });
    }
    // The page scroll bars move their canvas's content.
    for (const auto &page : kScrollPages) {
        const QString bar = QString::fromLatin1(page[0]);
        const QString canvas = QString::fromLatin1(page[1]);
        h.bind(bar + QStringLiteral("_ValueChanged"), [this, bar, canvas](MfxEvent &e) {
            const MfxFormRow *row = pForm->row(canvas);
            auto *scroll = qobject_cast<QScrollBar *>(e.control);
            if (!row || !scroll)
                return false;
            // gmScrollCanvas gets the top it returned last time for this bar, and its new answer
            // is kept under the bar's name. InitWindow empties the table, so after an opening each
            // bar starts from the default value.
            pScrollTops[bar] = App::get().gmScrollCanvas(pForm->control(canvas), scroll, row->height,
                                                         pScrollTops.value(bar));
            return true;
        });
    }
}

// ---------------------------------------------------------------------------------------------
// commands

void WindowMfxProgramming::bindMenuCommands()
{
    // Menu items, the context menu and the zoom buttons all end in UnifiedCMMAction, so a command
    // behaves alike wherever it comes from.
    for (const CommandItem &c : kCommandItems) {
        const MfxCommand command = c.command;
        bindMenuHandler(QString::fromLatin1(c.item), [this, command] { return UnifiedCMMAction(command); });
    }
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return false;
    });
}

void WindowMfxProgramming::TagMenuCommands(QMenu *menu) const
{
    if (!menu)
        return;
    App &app = App::get();
    for (QAction *a : menu->actions()) {
        // Separators are skipped, and so are actions that already carry a command, which makes a
        // second call harmless. Just the menu's own actions are looked at, not those of submenus.
        if (a->isSeparator() || a->property(kCommandProperty).isValid())
            continue;
        for (const CommandItem &c : kCommandItems)
            if (a->text() == app.gmMenuItemCaption(QString::fromLatin1(c.item))) {
                a->setProperty(kCommandProperty, int(c.command));
                break;
            }
    }
}

MfxCommand WindowMfxProgramming::CommandOf(const QObject *item) const
{
    if (!item)
        return MfxCommand::None;
    const QVariant tag = item->property(kCommandProperty);
    // The tag is preferred because it still holds when the caption has changed since. Comparing
    // captions is the second try, for actions that were never tagged.
    if (tag.isValid())
        return MfxCommand(tag.toInt());
    if (auto *a = qobject_cast<const QAction *>(item)) {
        App &app = App::get();
        for (const CommandItem &c : kCommandItems)
            if (a->text() == app.gmMenuItemCaption(QString::fromLatin1(c.item)))
                return c.command;
    }
    return MfxCommand::None;
}

ListRows *WindowMfxProgramming::focussedRows() const
{
    return thisFocussedListBox.data();
}

// The first page object that claims the command decides; if none does, the list in focus is the
// target, which may be null. The search must match the one in clearOnPage, since Cut copies from
// this list and then clears through the other method.
ListRows *WindowMfxProgramming::clearTarget() const
{
    // The list acted on is on the page shown or has the focus: both are made.
    const MfxForm::Scope hold(*pForm);
    const int page = CurrentPage();
    for (const auto &p : pPages)
        if (ListRows *target = p->ClearTarget(page, focussedRows()))
            return target;
    return focussedRows();
}

void WindowMfxProgramming::clearOnPage()
{
    const MfxForm::Scope hold(*pForm);
    const int page = CurrentPage();
    for (const auto &p : pPages)
        if (ListRows *target = p->ClearTarget(page, focussedRows())) {
            // The page clears its own list, so it can do what belongs to its rows. A list that no
            // page claims is cleared in the general way below.
            p->ClearSelectedRows(target);
            return;
        }
    if (ListRows *focus = focussedRows())
        App::get().gmEditCutCopyClearAction(focus, false, true);
}

// Carries out a command and tells whether it was taken. False means there was nothing to act on,
// as with Copy without a list in focus.
bool WindowMfxProgramming::UnifiedCMMAction(MfxCommand command)
{
    App &app = App::get();
    const int page = CurrentPage();
    ListRows *focus = focussedRows();
    switch (command) {
    case MfxCommand::Cut:
    case MfxCommand::Clear: {
        ListRows *target = clearTarget();
        // The mapping page clears its mapping list, also when neither list is in focus and no
        // mapping block was read: then nothing is cleared, yet the command was the page's.
        if (!target)
            return page == 4;
        // Cut copies what it is about to clear, also where the page's own list is cleared
        // without having the focus.
        if (command == MfxCommand::Cut)
            app.gmEditCutCopyClearAction(target, true, false);
        clearOnPage();
        return true;
    }
    case MfxCommand::CopySpecial:
        // With a list in focus its rows are copied as CVs. The first page that knows the list sets
        // the starting CV and offset; if none does, 79 and 1 remain. On page 16, or without focus,
        // the values of the whole page are copied.
        if (focus && page != 16) {
            qint64 cv = 79, offset = 1;
            const MfxForm::Scope hold(*pForm);
            for (const auto &p : pPages)
                if (p->ListCVMapping(focus, &cv, &offset))
                    break;
            EditCopySpecialActionCVlist(focus, cv, offset);
        } else {
            EditCopySpecialActionPanelM4values(page);
        }
        return true;
    case MfxCommand::CopyAsSequence:
        if (!focus)
            return false;
        EditCopySpecialActionCValueSequence(focus, 1);
        return true;
    case MfxCommand::Copy:
        if (!focus)
            return false;
        app.gmEditCutCopyClearAction(focus, true, false);
        return true;
    // A servo list in focus chooses the curve with the same index; in any other case the speed
    // curve is taken. An empty curve leaves the clipboard alone, but the command still counts as
    // done.
    case MfxCommand::CopyGraphic: {
        CVCanvas *canvas = nullptr;
        for (int i : {0, 1})
            if (focus && focus == ctl<ListBoxBasic>(QStringLiteral("ListboxCVServo"), i))
                canvas = ctl<CVCanvas>(QStringLiteral("CanvasCVServo"), i);
        if (!canvas)
            canvas = ctl<CVCanvas>(QStringLiteral("CanvasCVSpeed"));
        if (canvas && !canvas->Backdrop().isNull())
            QGuiApplication::clipboard()->setImage(canvas->Backdrop());
        return true;
    }
    case MfxCommand::SelectAll:
    case MfxCommand::DeselectAll: {
        QList<ListRows *> targets;
        const MfxForm::Scope hold(*pForm);
        for (const auto &p : pPages) {
            targets = p->SelectTargets(page, focus);
            if (!targets.isEmpty())
                break;
        }
        // The page's own choice of lists goes first, and the list in focus is used only if no page
        // names one.
        if (targets.isEmpty()) {
            if (!focus)
                return false;
            targets << focus;
        }
        for (ListRows *t : std::as_const(targets)) {
            if (command == MfxCommand::SelectAll)
                app.gmSelectAllAction(t);
            else
                app.gmDeSelectAllAction(t);
        }
        return true;
    }
    case MfxCommand::ZoomIn:
        // SetToFontSize clamps, so at the largest size of 24 the 25 asked for here becomes 24
        // again and the command has no effect.
        SetToFontSize(TextSize() + 1);
        return true;
    case MfxCommand::ZoomOut:
        SetToFontSize(TextSize() - 1);
        return true;
    case MfxCommand::ZoomDefault:
        SetToFontSize(kDefaultTextSize);
        return true;
    case MfxCommand::None:
        break;
    }
    return false;
}

// Tells the menu whether the shown page has a list worth acting on even without focus.
// selectedOnly asks for selected rows rather than any rows; versionAnyRow lifts that for the
// version list on page 1 alone.
bool WindowMfxProgramming::pageListHasRows(bool selectedOnly, bool versionAnyRow) const
{
    const int page = CurrentPage();
    const auto has = [selectedOnly](const ListBoxBasic *l, bool anyRow = false) {
        return l && (selectedOnly && !anyRow ? l->SelCount() > 0 : l->RowCount() > 0);
    };
    const auto shown = [](const ListBoxBasic *l) { return l && MfxForm::ownVisible(l); };
    if (page == 3 && has(ctl<ListBoxBasic>(QStringLiteral("ListboxCVSpeed"))))
        return true;
    if (page == 1 && has(ctl<ListBoxBasic>(QStringLiteral("ListboxM4VersionStrings")), versionAnyRow))
        return true;
    // Page 4 has two mapping lists, and the hidden one may still hold rows from before. Only a
    // list that is shown counts.
    if (page == 4) {
        auto *m16 = ctl<ListBoxBasic>(QStringLiteral("ListboxFuncMapping16"));
        auto *m64 = ctl<ListBoxBasic>(QStringLiteral("ListboxFuncMapping64"));
        return (shown(m16) && has(m16)) || (shown(m64) && has(m64));
    }
    return false;
}

void WindowMfxProgramming::EnableMenuItems()
{
    // A page not made yet has nothing selected.
    const MfxForm::Scope hold(*pForm);
    MenuBar1 &bar = MenuBar1::get();
    const auto set = [&bar](const char *name, bool on) {
        if (QAction *a = bar.item(QString::fromLatin1(name)))
            a->setEnabled(on);
    };
    const ListRows *focus = focussedRows();
    const int page = CurrentPage();
    for (const char *name : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"})
        set(name, true);
    set("EditSelectAll", (focus && focus->RowCount() > 0) || pageListHasRows(false, false));
    // This differs from the copy test below in the version list: its rows can be copied without a
    // selection, but deselecting needs one.
    const bool selected = (focus && focus->SelCount() > 0) || pageListHasRows(true, false);
    set("EditDeselectAll", selected);
    // Copy, Cut and Clear share one condition, so all three go on and off together.
    const bool copy = (focus && focus->SelCount() > 0) || pageListHasRows(true, true);
    for (const char *name : {"EditCopy", "EditClear", "EditCut"})
        set(name, copy);
    auto *speed = ctl<ListBoxBasic>(QStringLiteral("ListboxCVSpeed"));
    // On page 3 a copy special needs selected rows in the speed list. The pages listed below allow
    // it at any time, because their values are copied as a whole.
    const bool speedSelected = speed && speed->SelCount() > 0;
    set("EditCopySpecial", (focus && focus == speed && speedSelected) || (page == 3 && speedSelected) ||
                               QList<int>{2, 5, 9, 10, 11, 12, 13, 14, 15, 16}.contains(page));
    ProgramWindow::EnableMenuItems();
}

void WindowMfxProgramming::EditCopySpecialActionCVlist(const ListRows *list, qint64 cv, qint64 indexOffset)
{
    // The clipboard is written only if the export succeeds, so a failed copy leaves the user's
    // earlier content in place.
    QString text;
    if (mfxexport::CVListText(list, cv, indexOffset, &text))
        QGuiApplication::clipboard()->setText(text);
}

void WindowMfxProgramming::EditCopySpecialActionCValueSequence(const ListRows *list, qint64 column)
{
    QString text;
    if (mfxexport::ValueSequenceText(list, column, &text))
        QGuiApplication::clipboard()->setText(text);
}

void WindowMfxProgramming::EditCopySpecialActionPanelM4values(qint64 page)
{
    // Unlike the two list copies above, this always replaces the clipboard, whatever text the page
    // yields.
    QGuiApplication::clipboard()->setText(PageValuesText(page));
}

void WindowMfxProgramming::SetActualDecoderManufacturer(qint64 id)
{
    // Zero means nothing new and keeps the known manufacturer: after 5, a 0 leaves 5. Any negative
    // number becomes -1, the value InitWindow sets for an unknown one.
    if (id > 0)
        pActualDecoderManID = id;
    else if (id < 0)
        pActualDecoderManID = -1;
}
