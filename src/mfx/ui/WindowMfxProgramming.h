#pragma once
// The mfx programming window: one window per decoder UID. Its form (the controls of the 18
// pages, the navigation list, the status line, busy indicator and Cancel) is made from the form
// tables by MfxForm; the page classes (MfxPage) hold each page's code. The window itself is the
// frame: opening, activation, resizing, navigation, text size, the menus and command dispatch,
// and the clipboard exports.
//
// The window makes its frame and the page it opens on; any other page is made when the user
// chooses it, when the engine hands over the first answer or enabling call it shows, or when
// code looks up one of its controls (EnsurePage). A page made later is put into the state it
// would have had from the opening: emptied as at the opening, at the current text size, laid
// out for the current size and captioned in the current language.
//
// Requests go through the window's own MfxEngine (engine()), which is also the window's sink
// for the central's answers; the window registers nothing else. The window shows the engine's
// busy state and status texts, hands its read answers and enabling calls to the pages
// (MfxPage::PageValue, MfxPage::PageCall) and its structure lists to the structure page. A
// page asks for data with RequestCVs / WriteCVs (or engine() for runs of several steps), with
// the start CVs the walk found in engine().model().
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "app/AskedAbout.h"
#include "app/ui/ProgramWindow.h"
#include "mfx/ui/MfxForm.h"

class ListBoxBasic;
class ListRows;
class QComboBox;
class QLineEdit;
namespace mfxlang {
struct CommonRow;
struct Lookup;
} // namespace mfxlang
class MfxEngine;
class MfxPage;
struct MfxPageCall;
struct MfxPageValue;
struct MfxWalkOptions;

// The window's edit and view commands, whatever menu or button chose them.
enum class MfxCommand {
    None,
    Cut,
    Copy,
    CopySpecial,
    CopyAsSequence,
    CopyGraphic,
    Clear,
    SelectAll,
    DeselectAll,
    ZoomIn,
    ZoomOut,
    ZoomDefault,
};

class WindowMfxProgramming : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 868;
    static constexpr int kOpenHeight = 530;
    // The narrowest content area at which every shown control still lies inside its page: the
    // structure page's what-to-read group (right edge 841) and the legacy pages' write buttons
    // keep their designed places, and a page's canvas ends 19 px before the window's right edge.
    static constexpr int kMinWidth = 860;
    static constexpr int kMinHeight = 320;
    static constexpr int kDefaultTextSize = 12;
    static constexpr int kMinTextSize = 8;
    static constexpr int kMaxTextSize = 24;
    static constexpr int kPageCount = 18;

    explicit WindowMfxProgramming(QWidget *parent = nullptr);
    ~WindowMfxProgramming() override;

    // ---- the windows ----
    // The Communicate menu's window: the open one in front, else a new one.
    static WindowMfxProgramming *ShowDefault();
    // The window of a decoder UID: the open window whose address field holds it, else a new
    // window with that address. Nothing for a UID outside 0x4000..0x7FFF (returns nullptr).
    static WindowMfxProgramming *ShowForUID(qint64 uid);
    // The open mfx windows, in the order they were made.
    static QList<WindowMfxProgramming *> openWindows();
    // Lets the document windows open mfx windows (task button 8, Edit > show in mfx window).
    static void InstallWindowCreation();

    // What a question or warning of this window is about, looked at again when its answer comes:
    // the window there and not closed, the program not ending, and what `shown` reads the same.
    AskedAbout askedAbout(std::function<QVariant()> shown = {});

    // ---- the form ----
    MfxForm &form() const { return *pForm; }
    MfxHandlers &handlers() { return pHandlers; }
    // The page objects, in page order (MfxPages.cpp).
    const std::vector<std::unique_ptr<MfxPage>> &pages() const { return pPages; }
    QWidget *content() const { return pContent; }
    template <class T>
    T *ctl(const QString &name, int index = MfxForm::kNoIndex) const
    {
        return pForm->get<T>(name, index);
    }

    // ---- state shared by the pages ----
    qint64 thisDeviceConnected = 0;
    QPointer<ListBoxBasic> thisFocussedListBox;
    bool thisReadingIsPending = false;
    // Set by Cancel, cleared when the next request sequence starts.
    bool thisUsercancelOccured = false;
    // Counts the cancels: a chain of reads (the version strings) goes on only while no cancel
    // came after it started.
    qint64 thisCancelCount = 0;
    bool WeAreAdjustingToLanguage = false;
    bool WeAreFillingEditField = false;
    bool WeAreReInitializingListBox = false;
    // The decoder's structure (block table, element start CVs, the group the walk waits for)
    // lives in engine().model().
    qint64 pActualDecoderManID = -1;
    qint64 pActiveSpeedTableTemplate = -1;
    QString pRootIncomingStringName;
    QString pRootIncomingStringUser;
    // The content offset of each scrolling page, by its scroll bar's name.
    QHash<QString, qint64> pScrollTops;

    // ---- lifecycle ----
    void Event_Open();
    void InitWindow();
    void Event_Activate();
    void Event_Resized();
    void DetectDeviceConnected();

    // ---- decoder address, status line, busy indicator ----
    // The UID in the address field, or -1 (then the field is emptied and the error shown).
    qint64 GetLocalID();
    void SetLocalID(qint64 uid);
    // The Return key, the structure read and the short ways: a typed address is rewritten as
    // its decimal number (a text without one as -1); true, with the status line's text
    // emptied, for an mfx UID, else the invalid-address report and false.
    bool SolveAddressEditFieldEntry(QLineEdit *field);
    // The status line's text; red for an error.
    void SetStatusText(const QString &text, bool error = false);
    // Shared reports: nothing selected to act on (with a beep), no valid address typed. Both
    // red, bold but for Japanese, in the UI language.
    void ResponseToNoEntrySelected();
    void ResponseToNoValidMfxAddress();
    QString StatusText() const;
    // Shows the busy indicator and enables Cancel while a request sequence runs.
    void SetBusy(bool busy);
    bool IsBusy() const;
    // The Cancel button: the engine's run ends after its current step, the loco-value reads
    // stop, the status line is emptied and the busy indicator hidden.
    void ResponseToUserCancellation();

    // ---- pages made when needed ----
    // Makes a page (counted from 0) with the pages its page object shows, as if they had been
    // made at the opening; nothing when it is made.
    void EnsurePage(int page);
    bool PageBuilt(int page) const { return pForm->IsBuilt(page + 1); }

    // ---- navigation and text size ----
    QString GetTabPanelCaption(int index) const;
    void SetTabPanelCaption(int index, const QString &text);
    int CurrentPage() const;
    // Shows a page by selecting its row in the navigation list.
    void ShowPage(int page);
    // Text size of every list, group box, label and check box (clamped to 8..24).
    void SetToFontSize(qint64 size);
    int TextSize() const;

    // ---- layout ----
    void AdjustControlsToWindowSize();
    // The page rule for a page's background canvas and its scroll bar; returns the page width.
    int ApplyPageRule(const QString &canvas, const QString &scrollBar, bool evenMargins);
    // The shared value-column width of a page: page width - 420, at least 90.
    static int ValueWidth(int pageWidth);
    // The block pages 2 to 16 for the window size (run by AdjustControlsToWindowSize).
    void LayoutBlockPages();

    // ---- language ----
    // Every text of the window for App::gLanguage and a device kind (13/14 a central, 9 the
    // serial interface): the language block, then the common rows of the text tables
    // (resources/mfx/language), then each page's own AdjustToLanguage. No change handler runs.
    void AdjustToLanguage(qint64 deviceKind);
    void LanguageChanged() override;
    // A text function of the window ("LanguageTextInfo"; the argument of the two that take one).
    static QString LanguageText(const QString &topic, const QString &argument = {});
    // The word pop-ups, refilled in the current language with the same choice selected.
    void AdjustPrefixBytePopupToLanguage(QComboBox *popup);
    // The decoder-type pop-up of the mapping page, refilled by that page.
    void AdjustSelectDecoderTypePopupToLanguage(QComboBox *popup);
    void AdjustUeberblendenPopupToLanguage(QComboBox *popup);
    void AdjustBewegungsmusterPopupToLanguage(QComboBox *popup);
    // Signal type 0 the home signal, 1 the distant signal; nothing when already in the language.
    void AdjustSignalmastPopupToLanguage(QComboBox *popup, int signalType);
    void AdjustListBoxHeadingsToLanguage();
    void AdjustListBoxRowsToLanguage();

    // ---- commands ----
    bool UnifiedCMMAction(MfxCommand command);
    // The command a menu entry stands for (by its tag, else by its caption now).
    MfxCommand CommandOf(const QObject *menuItem) const;
    // Tags the entries of a contextual menu with their commands (entries captioned like the
    // Edit and View items right now).
    void TagMenuCommands(QMenu *menu) const;
    void EnableMenuItems() override;
    void EditCopySpecialActionCVlist(const ListRows *list, qint64 cv, qint64 indexOffset);
    void EditCopySpecialActionCValueSequence(const ListRows *list, qint64 column);
    void EditCopySpecialActionPanelM4values(qint64 page);
    // The page-values text of a page (what EditCopySpecialActionPanelM4values puts on the clipboard).
    QString PageValuesText(qint64 page) const;

    // The UID the address field holds when it is a valid mfx UID, else -1; changes nothing.
    qint64 PeekLocalID() const;

    // The manufacturer of the decoder read last (-1: none known); a positive id is kept, a
    // negative one gives -1, 0 changes nothing.
    void SetActualDecoderManufacturer(qint64 id);
    qint64 GetActualDecoderManufacturer() const { return pActualDecoderManID; }

    // ---- requests through the engine ----
    // Start CV of a root element: 0 Name, 1 User, 2 Target, 3 Product, 4 analog commands; -1 when
    // the decoder has not shown it.
    qint64 RootElementCV(int element) const;
    enum MotorElement { MotorControl, MotorPWM };
    qint64 MotorElementCV(MotorElement element) const;
    // Reads count indexes of cv from index for the address field's decoder; the answers come
    // back to the pages through MfxPage::PageValue. False when nothing went out (invalid
    // address, a run busy, the values shown read from another decoder, a CV or index out of
    // range).
    bool RequestCVs(qint64 cv, qint64 index, qint64 count);
    // Index 0 of the CVs start .. start + count - 1 for the address field's decoder, one CV a
    // read delay, each CV's element row added as it is asked for (MfxEngine::
    // MakeCVZeroMfxRequest). The status line is emptied first; an invalid address shows
    // "Error: invalid address" once and sends nothing. False when nothing started.
    bool MakeCVZeroMfxRequest(qint64 start, qint64 count);
    // Writes count indexes of cv from index, hex: two digits a value, each write waiting for its
    // acknowledgement; the status line reports each. False when nothing went out.
    bool WriteCVs(qint64 cv, qint64 index, qint64 count, const QString &hex);

    // The request engine of this window (reads, writes, the structure walk, the decoder model).
    MfxEngine &engine() const { return *pEngine; }
    // Binds the engine to the address field's UID (false, with the address error shown, when
    // the field holds none). While a run is busy the engine keeps the UID it works for.
    bool BindEngineToAddress();

    // The structure page's Read button: the address, the prefix byte, the central warning,
    // then the walk over the ticked blocks; the loco values follow a completed walk when their
    // check box is ticked. With a network central the walk starts only once the warning is
    // closed (nothing goes out meanwhile). False when nothing started or will start (invalid
    // address, a run busy, the warning already up).
    bool StartStructureRead();
    // The expert mode's short ways (no root read, no warning): the walk starts from the group
    // offsets given (index 1 first; MfxEngine::ShortWayGroupOffsets or its first four) instead
    // of the root's; the pages that a short way clears are emptied first when "clear all values"
    // is ticked. A running sequence is cancelled. False when nothing started (invalid address).
    bool StartShortWay(const QList<qint64> &groupOffsets);
    // The reads after a walk: name, symbol, the analog command counts (when that group is
    // enabled) and the function icons, one after the other. Each of the first three steps lasts
    // exactly App::gDelayTicksBetweenMfxCVRead ticks from its push, however soon its answer
    // comes; a read still unanswered then is given up and reported once as a read time-out
    // (UID, CV 0, index 0). Cancel lets the running step go on to its end: after the name
    // nothing more is read, after a later step the sequence goes on without sending anything.
    void ReadBasicM4LocoValues();
    bool ReadingLocoValues() const { return pLocoValueStep >= 0; }
    // What a structure read covers, from the structure page's check boxes, function-range
    // pop-up and decoder kind.
    MfxWalkOptions WalkOptions() const;
    // The warning before a structure read through a central station: its own programming
    // dialog must not be open, and for a signal decoder its user interface must be 'Keyboard'.
    static QString TextDisableCS2GUI(qint64 language, bool signalDecoder);
    // Runs the handler a control binds to an event as the event would ("Action": pushes a
    // button). False when the control or its handler is missing.
    bool Raise(const QString &name, int index, const QString &event);
    // Repeats the last read request (the "R" button).
    bool RepeatLastRequest();

    // The expert-mode shortcut walks: 0 up to the motor blocks, 1 up to the simulation block.
    // Set by the pages that own them; nothing while unset.
    std::function<void(int)> onShortWay;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyCommonRow(const mfxlang::CommonRow &row, mfxlang::Lookup &lookup, qint64 language);
    void setText(QWidget *control, const QString &property, const QString &text);
    bool textOf(const mfxlang::Lookup &lookup, const QString &what, const QString &name, int index, QString *text) const;
    void bindFrameHandlers();
    void connectEngine();
    void showBusy();
    void nextLocoValueStep();
    void locoValueWaitEnded();
    // A new walk: a running sequence cancelled, the pages cleared when "clear all values" is
    // ticked (on the short way only those it clears).
    void prepareNewSearch(bool shortWay);
    // The walk of a structure read with the options of the structure page.
    bool beginStructureRead();
    // The central warning of a read is open: set when it opens, cleared when it has gone, read
    // or closed unread.
    bool pStructureWarningUp = false;
    void structureListsChanged();
    void endLocoValues();
    void bindMenuCommands();
    // The list that Clear and Cut act on, and whether the page's own clearing applies.
    ListRows *clearTarget() const;
    void clearOnPage();
    ListRows *focussedRows() const;
    bool pageListHasRows(bool selectedOnly, bool versionAnyRow) const;
    // The page object whose pages include a page (counted from 0); -1 for none.
    int objectOf(int page) const;
    bool objectBuilt(size_t object) const;
    // What the opening sets on a page's controls beside its page object (counted from 0).
    void initFramePage(int page);
    // A page object's pages just made after the opening: their state as from the opening.
    void setUpLatePages(size_t object);
    // The text size rules for some controls.
    void applyTextSize(const QList<QWidget *> &controls, int size);
    // The layout for the window size, of the controls the form lets lookups find.
    void layoutWindow();
    // Hands an answer or a call of the engine to the pages, making those that show it first.
    void deliver(const MfxPageValue &value);
    void deliver(const MfxPageCall &call);

    MfxHandlers pHandlers;
    QWidget *pContent = nullptr;
    MfxForm *pForm = nullptr;
    std::vector<std::unique_ptr<MfxPage>> pPages;
    std::vector<QList<int>> pObjectPages;   // the pages of each page object, as pPages
    // What the opening found, for the pages made after it.
    struct Opening
    {
        bool debugging = false;
        qint64 device = 0;
        qint64 language = 2;
        int readDelayRow = -1;      // rows of the timing pop-ups (-1: not set)
        int writeTimeoutRow = -1;
    };
    Opening pOpening;
    // What happened to every page since the opening, in order, for the pages made later: a
    // captioning (language and device) or an emptying before a walk (short way or not). Repeats
    // are dropped (a step like the one before, a pair like the pair before).
    struct PastStep
    {
        enum Kind { Captioned, Cleared } kind;
        qint64 language = 0;
        qint64 device = 0;
        bool shortWay = false;
        bool operator==(const PastStep &o) const
        {
            return kind == o.kind && language == o.language && device == o.device && shortWay == o.shortWay;
        }
    };
    QList<PastStep> pPast;
    bool pReplaying = false;
    void remember(const PastStep &step);
    MfxEngine *pEngine = nullptr;
    int pLocoValueStep = -1;     // the loco-value read running (-1: none): its next step
    class QTimer *pLocoValueTimer = nullptr; // the wait of the current step
    qint64 pLocoValueDeadline = 0;   // tick at which the current step's wait ends
    qint64 pLocoValueUID = -1;       // the decoder the loco values are read from
    bool pLocoValueAwaited = false;  // the current step's read went out and has not ended
    bool pLocoValuesCancelled = false; // Cancel came during the loco-value reads
    bool pLocoValueDue = false;      // the next step waits for the engine to be free
    // The reads of a structure read (walk and loco values) that failed; named on the status
    // line once the last of them has ended.
    QList<std::pair<qint64, qint64>> pNotRead;
    bool pCollectNotRead = false;
    bool pNotReadPending = false;    // the last loco-value read is running
    void showNotRead();
    bool pOpened = false;
    // The language and device the opening made the texts for, until the first activation.
    struct OpenTexts
    {
        bool pending = false;
        qint64 language = -1;
        qint64 device = -1;
    };
    OpenTexts pOpenTexts;
    bool pClosed = false;        // closed, waiting for its deletion: sends nothing any more
    bool pStatusIsError = false; // the status line shows an error
    bool pSetUp = false;         // opened: a page made from now on gets the opening's state
    QList<int> *pMadeLate = nullptr;   // the pages being set up after the opening (form pages)
};
