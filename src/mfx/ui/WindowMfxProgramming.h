#pragma once
// The mfx programming window: one window per decoder UID. Its form (the controls of the 18
// pages, the navigation list, the status line, busy indicator and Cancel) is made from the form
// tables by MfxForm; the page classes (MfxPage) hold each page's code. The window itself is the
// frame: opening, activation, resizing, navigation, text size, the menus and command dispatch,
// and the clipboard exports.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "app/ui/ProgramWindow.h"
#include "mfx/ui/MfxForm.h"

class ListBoxBasic;
class ListRows;
class MfxPage;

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
    static constexpr int kMinWidth = 480;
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

    // ---- the form ----
    MfxForm &form() const { return *pForm; }
    MfxHandlers &handlers() { return pHandlers; }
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
    bool thisUsercancelOccured = false;
    bool WeAreAdjustingToLanguage = false;
    bool WeAreFillingEditField = false;
    bool WeAreReInitializingListBox = false;
    qint64 pWaitingForThisCVBlockDescription = -1;
    qint64 pActualDecoderManID = -1;
    qint64 pIdentifiedRootGroupOffsetCV = -1;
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
    // The status line's text; red for an error.
    void SetStatusText(const QString &text, bool error = false);
    QString StatusText() const;
    // Shows the busy indicator and enables Cancel while a request sequence runs.
    void SetBusy(bool busy);
    bool IsBusy() const;
    void ResponseToUserCancellation();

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
    // The shared value-column width of a page: max(90, page width - 420).
    static int ValueWidth(int pageWidth);

    // ---- language ----
    void AdjustToLanguage(qint64 deviceKind);
    void LanguageChanged() override;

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
    // Reads count indexes of cv from index; false when nothing went out.
    bool RequestCVs(qint64 cv, qint64 index, qint64 count);
    // Writes count indexes of cv from index, hex: two digits a value; false when nothing went out.
    bool WriteCVs(qint64 cv, qint64 index, qint64 count, const QString &hex);

    // Starts the structure read of the decoder in the address field (the structure page's Read
    // button). Set by the request engine's side; nothing while unset.
    std::function<void()> onStructureRead;
    // Stops the running request sequence (Cancel, closing the window).
    std::function<void()> onCancel;
    // The expert-mode shortcut walks: 0 up to the motor blocks, 1 up to the simulation block.
    std::function<void(int)> onShortWay;
    // Repeats the last read request (the "R" button).
    std::function<void()> onRepeatRequest;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindFrameHandlers();
    void bindMenuCommands();
    // The list that Clear and Cut act on, and whether the page's own clearing applies.
    ListRows *clearTarget() const;
    void clearOnPage();
    ListRows *focussedRows() const;
    bool pageListHasRows(bool selectedOnly, bool versionAnyRow) const;

    MfxHandlers pHandlers;
    QWidget *pContent = nullptr;
    MfxForm *pForm = nullptr;
    std::vector<std::unique_ptr<MfxPage>> pPages;
    bool pOpened = false;
};
