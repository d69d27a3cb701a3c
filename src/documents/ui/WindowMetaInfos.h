#pragma once
#include <functional>
#include <QDateTime>
#include <QMainWindow>
#include <QString>

#include <memory>

#include "app/ui/DocumentMenuState.h"
#include "app/ui/ProgramWindow.h"
#include "documents/Cs2Document.h"
#include "documents/DocumentWindows.h"

class MetaInfosEditing;
class MetaMainListModel;
class MetaSubListModel;
class QAbstractItemView;
class QLabel;
class QListView;
class QStringListModel;
class QTableView;
class QToolButton;

// A control drawn as its backdrop picture (the task bar, the drag-reorder switch, the splitter
// handles).
class BackdropCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit BackdropCanvas(const QString &picture, QWidget *parent = nullptr);
    void setBackdrop(const QString &picture);
    const QString &backdrop() const { return pPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString pPicture;
};

// The document window ("Meta infos"): one CS2 config document, its records in the main list
// and the struct data of the selected record in up to seven sub lists, with a task bar below.
// The document lives in `document`; the lists show it. Closing hides the window (it is reused
// for content that arrives under its name); it goes away only when the program quits. It shows
// the document menu bar and serves its File and Help commands while it is in front.
class WindowMetaInfos : public QMainWindow,
                        public ProgramWindow,
                        public MetaInfosWindow,
                        public DocumentMenuState
{
    Q_OBJECT
public:
    static constexpr int kSubLists = 7;
    static constexpr int kTaskButtons = 10;

    explicit WindowMetaInfos(QWidget *parent = nullptr);
    ~WindowMetaInfos() override;

    // Lets the loading code make document windows.
    static void installWindowFactory();

    // --- controls, as the layout names them ---
    QWidget *Content = nullptr; // the content area below the menu bar
    BackdropCanvas *CanvasBorder = nullptr;
    QToolButton *BevelButtonTasks[kTaskButtons] = {};
    BackdropCanvas *CanvasEnableDragReorder = nullptr;
    QTableView *ListBox1 = nullptr;
    QTableView *ListBoxSub[kSubLists] = {};
    QLabel *StaticTextSub[kSubLists] = {};
    QListView *ListBoxPreface = nullptr;
    QListView *ListBoxEpilog = nullptr;
    BackdropCanvas *CanvasExpandMain = nullptr;
    BackdropCanvas *CanvasExpandSub[kSubLists] = {};

    // --- document state ---
    Cs2Document document;
    QString thisAbsolutePath;
    QString thisFileType;
    QAbstractItemView *thisListBoxHasFocus = nullptr;
    // Cell editing, row tasks, undo, list commands and record hand-over.
    MetaInfosEditing *editing() const { return pEditing; }

    // --- MetaInfosWindow ---
    QString thisFileName() const override { return pFileName; }
    bool thisChanged() const override { return pChanged; }
    qint64 EditCount() const override { return pEdits; }
    AskedAbout askedAbout() override;
    void InitMyValues() override;
    void ShowLoadedDocument(const Cs2Document &loaded, const QString &fileName,
                            const QString &absolutePath, const QString &fileType) override;
    void ShowAgain() override;
    bool HoldsAFile() const override { return !thisAbsolutePath.isEmpty(); }
    void ResolveUnsavedEdits(bool quitting, std::function<void(bool resolved)> then) override;
    void CommitOpenEdit() override;
    void ReleaseWhenClosed() override { pReleaseWhenClosed = true; }
    void MarkNotAskedFor(const QString &from) override;
    bool NotAskedFor() const override { return pNotAskedFor; }

    void setThisFileName(const QString &name);

    // --- frame ---
    void InitMe();
    // Sets or clears the unsaved-edits state and the title's change mark.
    void MarkChanged(bool changed);
    // Lays out the lists, handles and task bar for the content size.
    void AdjustControlsToWindowSize();
    void AdjustColumnWidths();
    // The new column-width text of a list: every column wider than 0 gets an equal share of the
    // list's width less the margin (at least `minimum`); hidden columns stay 0.
    static QString AdjustListBoxColumnWidthToListBoxWidth(const QString &widths, int columns,
                                                          int listWidth, int minimum, int margin);
    // The column-width text a list shows now ("100,100,0").
    QString columnWidths(const QTableView *list) const;
    void setColumnWidths(QTableView *list, const QString &widths);
    // Headings, sub-list titles and the title in the current language.
    void AdjustHeadingsToLanguage();
    void AdjustHelpTagsToLanguage();
    // The window title without the change mark.
    QString titleText() const { return pTitle; }
    QString subTitleKey(int index) const { return pSubTitleKeys[index]; }

    // --- records ---
    // Index of the first column of the main list whose key begins with `id` (letter case
    // ignored); -1 when none.
    qint64 GetColumnByIdentifierInHeading(const QString &id) const;
    // The record's name; "" outside the list or without a name key.
    QString GetActualSelectedName(qint64 row) const;
    // The name the central knows the record by; "" when it has none.
    QString GetActualSelectedVorName(qint64 row) const;
    void SetActualSelectedVorName(qint64 row, const QString &name);
    // Selected rows of the main list, ascending.
    QList<int> selectedRows() const;

    // --- commands ---
    void ThisBevelButtonTask(qint64 task);
    // Save and Save As. They may ask (the file changed on disk, the name to save under) and
    // return at once; `done` runs once, with true when the document is written.
    void SaveAktion(std::function<void(bool saved)> done = {});
    void SaveAsAktion(std::function<void(bool saved)> done = {});
    // Sends every selected record to the central, one config data stream each, as the records
    // are at this call: the user's edits, deletions and sorting meanwhile change nothing of what
    // goes out. The records are prepared and queued a few at a time, in steps of the event
    // loop, and never far ahead of what the link has written. A record without a name is
    // reported, and the rest go out once the report is closed. A quit asked meanwhile ends the
    // upload, and so does the window's going; a window only closed goes on. One upload at a
    // time: while one is under way, another is refused and the status line says so.
    void Upload60213Entries(const QString &kind);
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileClose_Action();
    // Before a menu shows: enables the window's items for the document and the selection,
    // then lets the application rebuild the window list.
    void EnableMenuItems() override;
    // An item of the document menu bar (shared by every document window).
    QAction *menuItem(const QString &name) const;
    void LanguageChanged() override;

    // --- DocumentMenuState ---
    qint64 MainListSelectedRow() const override;
    QStringList MainListHeadings() const override;
    bool MainListHasColumn(const QString &key) const override;

    // What the last upload said (also shown in the window's status line).
    QString uploadStatus() const { return pUploadStatus; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void bindMenuHandlers();
    void showSubListsForRow(int row);
    void applyTitle();
    void Event_Activate();
    // Keeps the state of the file at thisAbsolutePath as this window last read or wrote it.
    void rememberFileState();
    // `then(false)` when that file has changed since (another window or program wrote it) and
    // the user does not want it overwritten; at once when it has not changed.
    void mayOverwriteFile(std::function<void(bool may)> then);
    // Writes the document to `path` (`withBackup`: keeping the old file as the backup copy);
    // true once written, after the error report otherwise.
    bool writeTo(const QString &path, bool withBackup);
    // Closes the window once its edits are saved or discarded: hidden, or gone when content
    // nobody asked for opened it.
    void finishClose();

    MetaMainListModel *pMainModel = nullptr;
    MetaSubListModel *pSubModels[kSubLists] = {};
    QStringListModel *pPrefaceModel = nullptr;
    QStringListModel *pEpilogModel = nullptr;
    QString pFileName;
    bool pChanged = false;
    qint64 pEdits = 0; // edits so far, also those made while it was marked changed already
    bool pReleaseWhenClosed = false;
    bool pNotAskedFor = false;
    QString pSentFrom; // the sender's address of content nobody asked for
    QString pKindTitle;  // the title the column derivation gave (the kind), before translation
    QString pTitle;      // the shown title, without the change mark
    QString pSubTitleKeys[kSubLists];
    QString pUploadStatus;
    struct UploadRun;
    // The upload under way: alive while a step of it waits (for its turn or for the link) or a
    // report holds it.
    std::weak_ptr<UploadRun> pUpload;
    // One step of the run, handing the next on while records are left.
    void uploadRows(const std::shared_ptr<UploadRun> &run);
    // What the run sent and did not send, in the status line; `endedByQuit`: the rest of it was
    // ended by a quit the user asked for while it ran or waited.
    void showUploadStatus(const UploadRun &run, bool endedByQuit);
    // Shows `text` in the window's status line, as much of it as a line can show.
    void showInStatusLine(const QString &text);
    qint64 pRefills = 0; // InitMyValues so far: an answer about the document before is about no more
    bool pApplyingWidths = false;
    // The file as this window last read or wrote it: its size and time of change (-1: unknown).
    qint64 pFileSize = -1;
    QDateTime pFileTime;
    MetaInfosEditing *pEditing = nullptr;
};
