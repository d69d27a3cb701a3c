/*
 * Shows a JSON text as an expandable tree in a window of its own and lets the user copy rows,
 * change the text size, fetch the data again and save the text. The data arrives through
 * FillInJSONdata, which parses it, or FillInParsedJSONdata, which takes a value already parsed;
 * both end with the model filled and the source text kept in thisOriginalJSONtext, which is what
 * the save commands write. Child rows are built when a row expands and dropped when it collapses.
 * Menu handlers and strip buttons meet in UnifiedCMMAction and ThisBevelButtonTask. List commands
 * see the tree through a short-lived VisibleRows, whose queued selections take effect when it is
 * destroyed.
 */
#include "documents/ui/WindowJSONtree.h"

#include "app/App.h"
#include "app/AskedAbout.h"
#include "app/AppException.h"
#include "app/FileTypes.h"
#include "app/ListRows.h"
#include "app/ui/ChangeMarkTitle.h"
#include "app/ui/MenuBar1.h"
#include "app/ShellHooks.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTexts.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/ui/ItemViews.h"
#include "tools/JsonTree.h"
#include "tools/ui/WindowHelp.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QTreeView>

using jsontree::JsonTreeModel;

namespace {

// The windows register in the constructor and leave in the destructor. QPointer turns null by
// itself when its window is destroyed, so readers test each entry before using it.
QList<QPointer<WindowJSONtree>> &openWindows()
{
    static QList<QPointer<WindowJSONtree>> list;
    return list;
}

// The tree's visible rows (display order) as the shared list actions see a list. Selections
// made through it are gathered and applied in one step when it goes, so selecting all of a
// long expansion stays quick.
class VisibleRows : public ListRows
{
public:
    // Keeps plain QModelIndex values, which hold only until the model gains or loses rows. An
    // object is therefore made for one action and dropped; expanding or collapsing a row while it
    // lives would leave pRows stale.
    explicit VisibleRows(QTreeView *view) : pView(view)
    {
        const QAbstractItemModel *model = view->model();
        // Depth-first over the expanded rows, without recursion: a deep tree cannot overflow.
        QList<QModelIndex> stack;
        // Rows are pushed last to first because takeLast() pops from the end. With top rows A and
        // B, where A is expanded and holds A1 and A2, the stack starts as B, A; A is popped and
        // pushes A2, A1, so pRows becomes A, A1, A2, B, the order on screen.
        for (int r = model->rowCount() - 1; r >= 0; --r)
            stack << model->index(r, 0);
        while (!stack.isEmpty()) {
            const QModelIndex index = stack.takeLast();
            pRows << index;
            if (view->isExpanded(index))
                for (int r = model->rowCount(index) - 1; r >= 0; --r)
                    stack << model->index(r, 0, index);
        }
    }
    ~VisibleRows() override
    {
        // With nothing queued the selection is left alone, so an object made just for reading
        // changes nothing. Otherwise the deselected ranges go first, and a row queued in both ends
        // up selected, whichever call came last.
        if (pPending.isEmpty() && pDeselect.isEmpty())
            return;
        QItemSelectionModel *selection = pView->selectionModel();
        if (!pDeselect.isEmpty())
            selection->select(pDeselect, QItemSelectionModel::Deselect);
        if (!pPending.isEmpty())
            selection->select(pPending, QItemSelectionModel::Select);
    }

    int RowCount() const override { return int(pRows.size()); }
    int ColumnCount() const override { return 1; }
    QString Cell(int row, int column) const override
    {
        // A row or column out of range gives an empty string, not an error.
        if (row < 0 || row >= pRows.size() || column != 0)
            return {};
        return pRows.at(row).data(Qt::EditRole).toString();
    }
    void SetCell(int row, int column, const QString &text) override
    {
        // Writes to the model at once, unlike SetSelected, which waits for the destructor.
        if (row >= 0 && row < pRows.size() && column == 0)
            pView->model()->setData(pRows.at(row), text, Qt::EditRole);
    }
    // The tree gains and loses rows only by expanding and collapsing.
    void AddRow(const QString &) override {}
    void InsertRow(int, const QString &) override {}
    void RemoveRow(int) override {}

    // Reads the view's present selection. A row just passed to SetSelected still answers with its
    // old state until this object is destroyed.
    bool Selected(int row) const override
    {
        return row >= 0 && row < pRows.size() && pView->selectionModel()->isSelected(pRows.at(row));
    }
    void SetSelected(int row, bool selected) override
    {
        if (row < 0 || row >= pRows.size())
            return;
        // Queued instead of applied, because each select() call makes the selection model work
        // through its ranges and notify the view. The two directions are kept apart so that the
        // destructor can apply each in one call.
        QItemSelection &target = selected ? pPending : pDeselect;
        const QModelIndex index = pRows.at(row);
        // Neighbouring rows of one parent join the range before them.
        if (!target.isEmpty()) {
            QItemSelectionRange &last = target.last();
            // Only the latest range is tried, which is enough when rows come in display order.
            // Siblings 0, 1, 2 give a single range; if row 1 is expanded with two children, the
            // order 0, 1, child 0, child 1, 2 gives three: 0 to 1, the children, and 2. A range
            // cannot span two parents.
            if (last.parent() == index.parent() && last.bottom() + 1 == index.row()) {
                last = QItemSelectionRange(last.topLeft(), index);
                return;
            }
        }
        target.select(index, index);
    }
    int SelCount() const override
    {
        return int(pView->selectionModel()->selectedIndexes().size());
    }
    // The first selected row in display order, or -1 without a selection. The selection model
    // returns its indexes in the order of its ranges, so pRows is walked to get the topmost one.
    int ListIndex() const override
    {
        const QSet<QModelIndex> selected = selectedIndexes();
        for (int r = 0; r < pRows.size() && !selected.isEmpty(); ++r)
            if (selected.contains(pRows.at(r)))
                return r;
        return -1;
    }
    QList<int> SelectedRows() const override
    {
        QList<int> rows;
        const QSet<QModelIndex> selected = selectedIndexes();
        for (int r = 0; r < pRows.size() && !selected.isEmpty(); ++r)
            if (selected.contains(pRows.at(r)))
                rows << r;
        return rows;
    }
    // Takes effect immediately and replaces the whole selection; a row out of range, such as -1,
    // just clears it. Anything queued by SetSelected is still applied on top later.
    void SetListIndex(int row) override
    {
        pView->selectionModel()->clearSelection();
        if (row >= 0 && row < pRows.size())
            pView->selectionModel()->select(pRows.at(row), QItemSelectionModel::Select);
    }
    bool HasHeading() const override { return false; }
    QString Heading(int) const override { return {}; }

private:
    // The selected indexes taken from the selection's ranges at once: asking the selection about
    // every row goes through all its ranges each time, one per parent of a long expansion.
    QSet<QModelIndex> selectedIndexes() const
    {
        const QModelIndexList indexes = pView->selectionModel()->selectedIndexes();
        return QSet<QModelIndex>(indexes.begin(), indexes.end());
    }

    QTreeView *pView;
    QList<QModelIndex> pRows;
    QItemSelection pPending;
    QItemSelection pDeselect;
};

} // namespace

void WindowJSONtree::installWindowFactory()
{
    // The two entry points differ in who parses. showJson leaves it to FillInJSONdata, which
    // catches its own exceptions; showParsedJson spares a second parse when the caller already has
    // the root value. In both, the window is filled before it comes to the front and is returned
    // as a plain QObject.
    DocumentWindows::get().showJson = [](const QString &json, const QString &name) -> QObject * {
        auto *window = new WindowJSONtree();
        window->FillInJSONdata(json, name);
        ProgramWindow::bringToFront(window);
        return window;
    };
    DocumentWindows::get().showParsedJson = [](const QString &json, const QString &name,
                                               const QJsonValue &root) -> QObject * {
        auto *window = new WindowJSONtree();
        window->FillInParsedJSONdata(json, name, root);
        ProgramWindow::bringToFront(window);
        return window;
    };
}

QList<WindowJSONtree *> WindowJSONtree::windows()
{
    QList<WindowJSONtree *> list;
    for (const QPointer<WindowJSONtree> &w : std::as_const(openWindows()))
        if (w)
            list << w.data();
    return list;
}

// CreateControls has to run before InitMyValues, AllColumnsEditable and
// AdjustControlsToWindowSize, which use the tree, model and strip it makes. bindMenuHandlers may
// come earlier because its handlers read ListboxJSONTree when a command arrives, not when they are
// bound.
WindowJSONtree::WindowJSONtree(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowJSONtree"));
    // Closing deletes the window, so pointers that may outlive a close are held as QPointer, as in
    // openWindows() and the save dialog's answer.
    setAttribute(Qt::WA_DeleteOnClose, true);
    openWindows() << this;
    useMenuBar(MenuBarMetaInfos::get());
    bindMenuHandlers();
    CreateControls();
    setWindowTitle(QStringLiteral("JSON"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(426, 422 + menuBar()->sizeHint().height());

    // Open: the window's values before any data, then the layout.
    InitMe();
    InitMyValues();
    AllColumnsEditable(true);
    AdjustControlsToWindowSize();
}

WindowJSONtree::~WindowJSONtree()
{
    // The tree lets go of its model while this window's handlers still stand: a cell editor
    // still open is closed without handing its text over.
    platform::releaseItemViews(this);
    openWindows().removeAll(QPointer<WindowJSONtree>(this));
    // Also drops entries whose window has gone and whose pointer is now null.
    openWindows().removeAll(QPointer<WindowJSONtree>());
}

void WindowJSONtree::CreateControls()
{
    Content = new QWidget(this);
    setCentralWidget(Content);
    Content->installEventFilter(this);

    pModel = new JsonTreeModel(this);
    ListboxJSONTree = new QTreeView(Content);
    ListboxJSONTree->setObjectName(QStringLiteral("ListboxJSONTree"));
    ListboxJSONTree->setGeometry(0, 0, 426, 328);
    ListboxJSONTree->setModel(pModel);
    ListboxJSONTree->setHeaderHidden(true);
    // Lets the view take one row's height for the whole tree instead of measuring each row, which
    // matters for long expansions. It holds only while all rows are equally high.
    ListboxJSONTree->setUniformRowHeights(true);
    ListboxJSONTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListboxJSONTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListboxJSONTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListboxJSONTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListboxJSONTree->setDragEnabled(false);
    // The column neither stretches nor follows the mouse: its width comes from AdjustColumnWidths
    // alone, and with the horizontal scroll bar off it has to be fitted again after each resize.
    ListboxJSONTree->header()->setStretchLastSection(false);
    ListboxJSONTree->header()->setSectionResizeMode(QHeaderView::Fixed);
    QFont font = ListboxJSONTree->font();
    font.setPointSize(12);
    ListboxJSONTree->setFont(font);
    connect(ListboxJSONTree, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { ListboxJSONTree_ExpandRow(index); });
    // A collapsed row loses its child rows; expanding it again builds them afresh.
    connect(ListboxJSONTree, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { pModel->Collapse(index); });

    CanvasBorder = new BackdropCanvas(QStringLiteral("greyborder800.png"), Content);
    CanvasBorder->setGeometry(0, 378, 1600, 35);
    // The position in this table is the task number: it is passed to ThisBevelButtonTask, and
    // AdjustHelpTagsToLanguage sets its texts by the same index. Moving an entry means changing
    // both. The English tags stand until the window is first activated.
    static const struct { int left; const char *icon; const char *tag; } buttons[kTaskButtons] = {
        {12, "greybuttonReLoadData.png", "reload JSON data from CS3"},
        {52, "greybuttonASmall.png", "decrease text size"},
        {87, "greybuttonABig.png", "increase text size"},
        {122, "greybuttonQuestion.png", "show help window"},
    };
    for (int i = 0; i < kTaskButtons; ++i) {
        auto *button = new QToolButton(CanvasBorder);
        button->setObjectName(QStringLiteral("BevelButtonTasks%1").arg(i));
        button->setGeometry(buttons[i].left, 3, 35, 29);
        button->setIcon(QIcon(platform::resourcePath(QString::fromLatin1(buttons[i].icon))));
        button->setIconSize(QSize(35, 29));
        // A click on a button leaves the keyboard focus in the tree.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(buttons[i].tag));
        connect(button, &QToolButton::clicked, this, [this, i] { ThisBevelButtonTask(i); });
        BevelButtonTasks[i] = button;
    }
}

// Each handler returns whether it dealt with the command. Copy, Select All and Save As pass the
// item's current caption, which UnifiedCMMAction compares with the same caption, so they keep
// matching after a change of language. If the item is missing, the caption is empty and the
// handler returns false.
void WindowJSONtree::bindMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileSave"), [this] {
        SaveAktion();
        return true;
    });
    bindMenuHandler(QStringLiteral("FileSaveAs"), [this] {
        return UnifiedCMMAction(menuText(QStringLiteral("FileSaveAs")), ListboxJSONTree);
    });
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    bindMenuHandler(QStringLiteral("EditCopy"), [this] {
        return UnifiedCMMAction(menuText(QStringLiteral("EditCopy")), ListboxJSONTree);
    });
    bindMenuHandler(QStringLiteral("EditSelectAll"), [this] {
        return UnifiedCMMAction(menuText(QStringLiteral("EditSelectAll")), ListboxJSONTree);
    });
    bindMenuHandler(QStringLiteral("ViewZoomIn"), [this] {
        ThisBevelButtonTask(2);
        return true;
    });
    bindMenuHandler(QStringLiteral("ViewZoomOut"), [this] {
        ThisBevelButtonTask(1);
        return true;
    });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().PreferencesWindow());
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().StartWindow());
        return true;
    });
}

QString WindowJSONtree::menuText(const QString &name) const
{
    const QAction *item = MenuBarMetaInfos::get().item(name);
    return item ? item->text() : QString();
}

// --- display ----------------------------------------------------------------------------------

void WindowJSONtree::FillInJSONdata(const QString &json, const QString &name)
{
    const QString place = QStringLiteral("WindowJSONtree.FillInJSONdata, file: ") + name
                          + QStringLiteral(".json");
    try {
        // The parse comes first: a text that is not JSON leaves everything as it was.
        QJsonValue root;
        if (!jsontree::Parse(json, &root))
            throw AppException(AppException::Kind::JSON);
        FillInParsedJSONdata(json, name, root);
    } catch (...) {
        App::get().HandleException(std::current_exception(), place);
    }
}

// Expects root to be the parsed form of json; nothing checks that the two agree. It leaves
// thisChanged and thisAbsolutePath alone, so after a reload the window still belongs to the file
// it was saved to.
void WindowJSONtree::FillInParsedJSONdata(const QString &json, const QString &name,
                                          const QJsonValue &root)
{
    pModel->Clear();
    thisOriginalJSONtext = json;
    pModel->SetRoot(root);
    // Name and type must be set before AdjustHeadingsToLanguage, which builds the title from them.
    thisFileName = name;
    thisFileType = QStringLiteral("json");
    AdjustHeadingsToLanguage();
    // Opens the first top row so that the window does not show a single closed line. The expanded
    // signal then runs ListboxJSONTree_ExpandRow, which fetches that row's children; deeper rows
    // wait until they are opened.
    if (pModel->rowCount() > 0)
        ListboxJSONTree->expand(pModel->index(0, 0));
}

void WindowJSONtree::ListboxJSONTree_ExpandRow(const QModelIndex &index)
{
    // A row whose children are already there is not filled a second time.
    if (pModel->canFetchMore(index))
        pModel->fetchMore(index);
}

void WindowJSONtree::AllColumnsEditable(bool editable)
{
    // Model and view are switched together: with no edit triggers, neither a double click nor the
    // edit key opens an editor in the tree.
    pModel->SetEditable(editable);
    ListboxJSONTree->setEditTriggers(editable ? QAbstractItemView::DoubleClicked
                                                    | QAbstractItemView::EditKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
}

// --- frame ------------------------------------------------------------------------------------

void WindowJSONtree::InitMe()
{
    thisWeAreResizingMoving = false;
}

void WindowJSONtree::InitMyValues()
{
    thisListBoxHasFocus = ListboxJSONTree;
    thisFileType.clear();
    thisAbsolutePath.clear();
    thisFileName = App::get().LanguageStringNewFile();
    thisOriginalJSONtext.clear();
    thisChanged = false;
}

void WindowJSONtree::AdjustControlsToWindowSize()
{
    const int W = Content->width();
    const int H = Content->height();
    // The strip keeps its height and the tree gets the rest, never below 0 in a very low window.
    // With a content 422 high and a strip of 35, the tree is 387 high and the strip starts at 388.
    // The tree is resized before AdjustColumnWidths, which reads its new width.
    ListboxJSONTree->resize(W, std::max(0, H - CanvasBorder->height()));
    AdjustColumnWidths();
    CanvasBorder->move(CanvasBorder->x(), ListboxJSONTree->height() + 1);
    // The buttons are children of the strip: centred in it vertically.
    for (QToolButton *button : BevelButtonTasks)
        button->move(button->x(), (CanvasBorder->height() - button->height()) / 2);
}

void WindowJSONtree::AdjustColumnWidths()
{
    const QString widths = AdjustListBoxColumnWidthToListBoxWidth(ListboxJSONTree, 100, 5);
    pColumnWidth = widths.toInt();
    ListboxJSONTree->setColumnWidth(0, pColumnWidth);
}

QString WindowJSONtree::AdjustListBoxColumnWidthToListBoxWidth(QTreeView *list, int minimum,
                                                               int margin) const
{
    if (!list)
        return {};
    // The one column is never hidden.
    int share = (list->width() - margin) / 1;
    if (share < minimum)
        share = minimum;
    return QString::number(share);
}

QString WindowJSONtree::columnWidths() const
{
    return QString::number(pColumnWidth);
}

void WindowJSONtree::AdjustHeadingsToLanguage()
{
    // A name that already contains a dot is shown as it is; otherwise the type is added, so "abc"
    // becomes "abc.json". The title is rebuilt from the fields each time, so the note is never
    // added twice.
    pTitle = thisFileName.contains(u'.') ? thisFileName
                                         : thisFileName + u'.' + thisFileType;
    if (pNotAskedFor)
        pTitle += QStringLiteral(" \u2013 ") + doctexts::notAskedForNote(pSentFrom);
    applyTitle();
}

// Filling in new data leaves the flag alone, so a reload builds the title with the note again.
void WindowJSONtree::MarkNotAskedFor(const QString &from)
{
    pNotAskedFor = true;
    pSentFrom = from;
    AdjustHeadingsToLanguage();
}

void WindowJSONtree::applyTitle()
{
    setTitleWithChangeMark(this, pTitle);
}

void WindowJSONtree::AdjustHelpTagsToLanguage()
{
    const App &app = App::get();
    BevelButtonTasks[0]->setToolTip(app.LanguageStringReloadJSON());
    BevelButtonTasks[1]->setToolTip(app.LanguageStringTextSizeDecrease());
    BevelButtonTasks[2]->setToolTip(app.LanguageStringTextSizeIncrease());
    BevelButtonTasks[3]->setToolTip(app.LanguageStringShowHelpWindow());
}

void WindowJSONtree::MarkChanged(bool changed)
{
    // Repeating the present state does nothing, so SetWindowModified is called on real changes
    // only.
    if (changed == thisChanged)
        return;
    thisChanged = changed;
    App::get().SetWindowModified(this, changed);
}

// Children of collapsed rows are not included, as VisibleRows walks expanded rows only.
QStringList WindowJSONtree::visibleRowTexts() const
{
    VisibleRows rows(ListboxJSONTree);
    QStringList texts;
    for (int r = 0; r < rows.RowCount(); ++r)
        texts << rows.Cell(r, 0);
    return texts;
}

// --- commands ---------------------------------------------------------------------------------

bool WindowJSONtree::UnifiedCMMAction(const QString &text, QTreeView *list)
{
    if (text.isEmpty() || !list)
        return false;
    App &app = App::get();
    if (text == menuText(QStringLiteral("EditSelectAll"))) {
        // Declared inside this block on purpose of scope: the selections gathered by
        // gmSelectAllAction reach the tree when rows is destroyed on return.
        VisibleRows rows(list);
        if (rows.RowCount() > 0)
            app.gmSelectAllAction(&rows);
        return true;
    }
    if (text == menuText(QStringLiteral("EditCopy"))) {
        VisibleRows rows(list);
        if (rows.RowCount() > 0)
            app.gmEditCopyListBoxAction(&rows);
        return true;
    }
    if (text == menuText(QStringLiteral("FileSaveAs"))) {
        SaveAsAktion();
        return true;
    }
    return false;
}

void WindowJSONtree::ThisBevelButtonTask(qint64 task)
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListboxJSONTree;
    try {
        switch (task) {
        case 0: {
            // Copied, because the answer may come after thisFileName has changed; the data is then
            // filled in under the name it was asked for.
            const QString name = thisFileName;
            // Fetched without waiting; the answer belongs to this window and is dropped with it.
            // Without a connected central nothing is asked, and the window is marked as after
            // an empty answer.
            const bool asked = App::get().GetFileFromURLCS2(name, this, [this, name](const QByteArray &answer) {
                // The answer arrives after the outer try has been left, so the callback needs its
                // own handler.
                try {
                    if (!answer.isEmpty())
                        FillInJSONdata(QString::fromUtf8(answer), name);
                    MarkChanged(true);
                } catch (...) {
                    App::get().HandleException(std::current_exception(),
                                               QStringLiteral("WindowJSONtree.ThisBevelButtonTask"));
                }
            });
            if (!asked)
                MarkChanged(true);
            break;
        }
        case 1:
        case 2: {
            QFont font = ListboxJSONTree->font();
            // A size below 1 point shows nothing useful.
            font.setPointSize(std::max(1, font.pointSize() + (task == 2 ? 1 : -1)));
            ListboxJSONTree->setFont(font);
            break;
        }
        case 3: {
            WindowHelp *help = WindowHelp::instance();
            help->ShowMeNow();
            help->TabPanelHelp->setCurrentIndex(WindowHelp::kEditorPage);
            break;
        }
        default:
            break;
        }
    } catch (...) {
        App::get().HandleException(std::current_exception(),
                                   QStringLiteral("WindowJSONtree.ThisBevelButtonTask"));
    }
}

// Returns false after telling the user why the write failed and changes no window state, so
// callers clear the change mark only on true.
bool WindowJSONtree::writeOriginal(const QString &path, bool withBackup)
{
    // The kept text in one piece, nothing added.
    QString reason;
    if (docsave::saveFile(path, thisOriginalJSONtext.toUtf8(), withBackup, &reason))
        return true;
    App::get().ErrorMsgBox(doctexts::saveFailed(path, reason));
    return false;
}

void WindowJSONtree::SaveAsAktion()
{
    App &app = App::get();
    // Compares the last three characters of the name, ignoring case. The outcome only changes the
    // order of the filter entries, CV or CS2 first.
    const bool cv =
        thisFileName.right(3).compare(app.gMetaFileTypeExtensionCV, Qt::CaseInsensitive) == 0;
    const QString filter = FileTypes::DialogFilter(
        cv ? QStringLiteral("special/TXT;special/CV;special/CS2;any file")
           : QStringLiteral("special/TXT;special/CS2;special/CV;any file"));
    // The window's own file; without one, a name made from the request path.
    const qsizetype slash = thisFileName.lastIndexOf(u'/');
    // The part after the last slash is used: "a/b" suggests "b-json.txt". Without a slash
    // lastIndexOf gives -1, so mid(0) keeps the whole name.
    const QString suggested = docsave::saveAsSuggestion(
        thisAbsolutePath, thisFileName.mid(slash + 1) + QStringLiteral("-json.txt"));
    const QPointer<WindowJSONtree> self(this);
    platform::dialogs().saveFile(
        QStringLiteral("JSON: ") + app.LanguageStringTitleDatenSichernUnterNeuemNamen(), suggested,
        filter, this, [self, asked = AskedAbout(this, {})](const QString &chosen) {
            // The window may have gone while the dialog was open; it saves what it shows now.
            // A place that cannot take the file (a folder, a missing folder) is said by the save.
            if (chosen.isEmpty() || !asked.still())
                return;
            const QFileInfo item(chosen);
            // The mark is cleared and the new path taken only after a successful write. A failed
            // one leaves the window tied to its former file and still marked.
            if (!self->writeOriginal(item.absoluteFilePath()))
                return;
            self->MarkChanged(false);
            self->thisAbsolutePath = App::get().gmAbsolutePath(item);
        });
}

void WindowJSONtree::SaveAktion()
{
    App &app = App::get();
    // The file stays this window's until Save As writes elsewhere: the dialog opens in its folder.
    if (docsave::saveAsksWhere(thisAbsolutePath)) {
        SaveAsAktion();
        return;
    }
    // The old file is kept as the backup copy; the new one replaces it in one step, so a failed
    // write never loses it.
    if (writeOriginal(thisAbsolutePath, app.gCreateBackupsWhenSaving))
        MarkChanged(false);
}

// rowCount() counts top rows only, enough to tell an empty tree from a filled one. Save needs both
// a change and a file to write to; a window without a path is left with Save As.
void WindowJSONtree::EnableMenuItems()
{
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListboxJSONTree;
    const int rows = pModel->rowCount();
    const bool selected = ListboxJSONTree->selectionModel()->hasSelection();
    auto enable = [](const char *name, bool on) {
        if (QAction *item = MenuBarMetaInfos::get().item(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    enable("EditSelectAll", rows > 0);
    enable("EditCopy", selected);
    enable("FileSave", thisChanged && !thisAbsolutePath.isEmpty());
    enable("FileSaveAs", rows > 0);
    enable("FileClose", true);
    enable("PreferencesMenuItem", true);
    enable("AboutMenuItem", true);
    ProgramWindow::EnableMenuItems();
}

// --- events -----------------------------------------------------------------------------------

void WindowJSONtree::closeEvent(QCloseEvent *event)
{
    // Closed for good, without a question, also when marked changed.
    event->accept();
}

// The language may have changed while the window was in the background, so title and tool tips are
// refreshed on activation before Qt handles the event as usual.
bool WindowJSONtree::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        AdjustHeadingsToLanguage();
        AdjustHelpTagsToLanguage();
    }
    return QMainWindow::event(event);
}

bool WindowJSONtree::eventFilter(QObject *watched, QEvent *event)
{
    // Content is watched rather than the window, because its size is what remains beside the menu
    // bar. The event is passed on, not consumed.
    if (watched == Content && event->type() == QEvent::Resize)
        AdjustControlsToWindowSize();
    return QMainWindow::eventFilter(watched, event);
}
