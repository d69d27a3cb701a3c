#include "documents/ui/WindowMetaInfos.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ui/ChangeMarkTitle.h"
#include "app/ui/MenuBar1.h"
#include "app/ShellHooks.h"
#include "documents/Cs2Text.h"
#include "documents/DocumentTexts.h"
#include "documents/MetaInfosHelpTags.h"
#include "documents/MetaInfosModels.h"
#include "documents/RecordUpload.h"
#include "documents/DocumentEdit.h"
#include "documents/DocumentSave.h"
#include "documents/ui/MetaInfosEditing.h"
#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/ui/ItemViews.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringListModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <utility>

using cs2::sameText;

namespace {

const QPixmap &picture(const QString &name)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QPixmap(platform::resourcePath(name)));
    return *it;
}

// The leading decimal number of a width field after any blanks; 0 when it has none.
double widthNumber(const QString &field)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(field);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// A heading with its label in the user's language: "id (Identity)"; the bare key when the
// dictionary has none.
QString withLabel(const QString &key)
{
    const App &app = App::get();
    const QString label = app.DictionaryTranslation(key, app.gLanguage);
    return label.isEmpty() ? key : key + QStringLiteral(" (") + label + u')';
}

QTableView *makeList(QWidget *parent, const QRect &geometry, MetaListModel *model, bool visible)
{
    auto *list = new QTableView(parent);
    list->setGeometry(geometry);
    list->setModel(model);
    // The list shows the model's own selection, which the list commands read and set.
    QItemSelectionModel *own = list->selectionModel();
    list->setSelectionModel(model->selection());
    delete own;
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->horizontalHeader()->setStretchLastSection(false);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->setVisible(visible);
    return list;
}

QListView *makeLineStore(QWidget *parent, const QRect &geometry, QStringListModel *model)
{
    auto *list = new QListView(parent);
    list->setGeometry(geometry);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVisible(false);
    return list;
}

} // namespace

// ---------------------------------------------------------------------------------------------
BackdropCanvas::BackdropCanvas(const QString &picture, QWidget *parent)
    : QWidget(parent), pPicture(picture)
{
    setFocusPolicy(Qt::NoFocus);
}

void BackdropCanvas::setBackdrop(const QString &name)
{
    pPicture = name;
    update();
}

void BackdropCanvas::paintEvent(QPaintEvent *)
{
    const QPixmap &pixmap = picture(pPicture);
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    // Repeated side by side from the left, as wide as the control.
    for (int x = 0; x < width(); x += pixmap.width())
        painter.drawPixmap(x, 0, pixmap);
}

// ---------------------------------------------------------------------------------------------
void WindowMetaInfos::installWindowFactory()
{
    DocumentWindows &windows = DocumentWindows::get();
    windows.create = [] { return static_cast<MetaInfosWindow *>(new WindowMetaInfos()); };
}

WindowMetaInfos::WindowMetaInfos(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowMetaInfos"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    for (QString &key : pSubTitleKeys)
        key = QStringLiteral("Ohne Titel");
    pKindTitle = QStringLiteral("Meta infos");
    pTitle = pKindTitle;
    useMenuBar(MenuBarMetaInfos::get());
    bindMenuHandlers();
    CreateControls();
    setMinimumSize(180, 180);
    setMaximumSize(1600, 2048);
    resize(500, 474 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    DocumentWindows::get().add(this);

    // Open: reset to an empty new document and lay out.
    InitMe();
    InitMyValues();
    applyTitle();
    AdjustControlsToWindowSize();
    show();
}

WindowMetaInfos::~WindowMetaInfos()
{
    DocumentWindows::get().remove(this);
    // The editing part watches the lists and handles; it goes before the children do, so no
    // event of a child being destroyed reaches it while this window is half gone.
    delete pEditing;
    pEditing = nullptr;
    // The lists let go of their models before the document they show goes with this window's
    // members: a cell editor still open is closed without writing into it.
    platform::releaseItemViews(this);
}

void WindowMetaInfos::CreateControls()
{
    Content = new QWidget(this);
    setCentralWidget(Content);
    Content->installEventFilter(this);
    // The status line (what an upload sent) takes its room from the start: a text shown there
    // later moves no list or button away from under the mouse.
    statusBar();

    CanvasBorder = new BackdropCanvas(QStringLiteral("greyborder800.png"), Content);
    CanvasBorder->setGeometry(0, 400, 1600, 35);

    // Task buttons in the order the bar shows them: 0, 1, 2, 3, 9, 7, 8, 4, 5, 6.
    static const struct { int index; int left; const char *icon; } buttons[] = {
        {0, 12, "greybuttonPlusAbove.png"},  {1, 47, "greybuttonPlusBelow.png"},
        {3, 117, "greybuttonMinus.png"},     {4, 267, "greybuttonASmall.png"},
        {5, 302, "greybuttonABig.png"},      {6, 337, "greybuttonQuestion.png"},
        {2, 82, "greybuttonDuplicate.png"},  {7, 192, "greybuttonLocoLoad.png"},
        {8, 227, "greybuttonLocoM4CV.png"},  {9, 157, "greybuttonUpload.png"},
    };
    for (const auto &b : buttons) {
        if (b.index == 2) {
            CanvasEnableDragReorder =
                new BackdropCanvas(QStringLiteral("greybuttonDragReorderOFF.png"), CanvasBorder);
            CanvasEnableDragReorder->setGeometry(383, 4, 125, 26);
        }
        auto *button = new QToolButton(CanvasBorder);
        button->setObjectName(QStringLiteral("BevelButtonTasks%1").arg(b.index));
        button->setGeometry(b.left, 3, 35, 29);
        button->setIcon(QIcon(picture(QString::fromLatin1(b.icon))));
        button->setIconSize(QSize(35, 29));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        const int index = b.index;
        connect(button, &QToolButton::clicked, this, [this, index] { ThisBevelButtonTask(index); });
        BevelButtonTasks[b.index] = button;
    }

    pMainModel = new MetaMainListModel(&document, this);
    pMainModel->setHeadings({QStringLiteral("Meta tag"), QStringLiteral("Value")});
    ListBox1 = makeList(Content, QRect(0, 0, 250, 398), pMainModel, true);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Without a selected record the sub lists keep what they show.
        const int first = pMainModel->ListIndex();
        if (first >= 0)
            showSubListsForRow(first);
    });

    static const int subLefts[kSubLists] = {260, 500, 740, 982, 1222, 1464, 1294};
    static const int handleLefts[kSubLists] = {557, 590, 623, 656, 689, 720, 753};
    pPrefaceModel = new QStringListModel(this);
    pEpilogModel = new QStringListModel(this);
    auto makeSub = [&](int i) {
        pSubModels[i] = new MetaSubListModel(&document, this);
        pSubModels[i]->show(QString(), {QStringLiteral("Meta tag"), QStringLiteral("Value")}, -1);
        ListBoxSub[i] = makeList(Content, QRect(subLefts[i], 77, 230, 226), pSubModels[i], false);
        ListBoxSub[i]->setObjectName(QStringLiteral("ListBoxSub%1").arg(i));
        StaticTextSub[i] = new QLabel(pSubTitleKeys[i], Content);
        StaticTextSub[i]->setGeometry(subLefts[i], 55, 230, 20);
        StaticTextSub[i]->setTextInteractionFlags(Qt::NoTextInteraction);
        StaticTextSub[i]->setVisible(false);
    };
    auto makeHandle = [&](int left) {
        auto *handle = new BackdropCanvas(QStringLiteral("horizontalresizerLight.png"), Content);
        handle->setGeometry(left, 353, 10, 22);
        handle->setCursor(Qt::SplitHCursor);
        return handle;
    };
    makeSub(0);
    ListBoxPreface = makeLineStore(Content, QRect(260, 310, 230, 35), pPrefaceModel);
    ListBoxEpilog = makeLineStore(Content, QRect(260, 353, 230, 35), pEpilogModel);
    makeSub(1);
    makeSub(2);
    CanvasExpandMain = makeHandle(523);
    CanvasExpandSub[0] = makeHandle(handleLefts[0]);
    makeSub(3);
    makeSub(4);
    for (int i = 1; i <= 4; ++i)
        CanvasExpandSub[i] = makeHandle(handleLefts[i]);
    makeSub(5);
    makeSub(6);
    CanvasExpandSub[5] = makeHandle(handleLefts[5]);
    CanvasExpandSub[6] = makeHandle(handleLefts[6]);

    // The list last pressed is the one the Edit commands and the row tasks act on.
    ListBox1->viewport()->installEventFilter(this);
    for (QTableView *sub : ListBoxSub)
        sub->viewport()->installEventFilter(this);
    for (QTableView *list : {ListBox1, ListBoxSub[0], ListBoxSub[1], ListBoxSub[2], ListBoxSub[3],
                             ListBoxSub[4], ListBoxSub[5], ListBoxSub[6]}) {
        connect(list->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this, list](int, int, int) {
                    if (!pApplyingWidths)
                        list->setProperty("widthsText", QVariant());
                });
    }
    pEditing = new MetaInfosEditing(this);
}

void WindowMetaInfos::bindMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    bindMenuHandler(QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
    bindMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    for (const QString &name : MetaInfosEditing::MenuItemNames())
        bindMenuHandler(name, [this, name] { return pEditing->MenuAction(name); });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().PreferencesWindow());
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().StartWindow());
        return true;
    });
}

QAction *WindowMetaInfos::menuItem(const QString &name) const
{
    return MenuBarMetaInfos::get().item(name);
}

void WindowMetaInfos::LanguageChanged()
{
    AdjustHeadingsToLanguage();
    AdjustHelpTagsToLanguage();
}

qint64 WindowMetaInfos::MainListSelectedRow() const
{
    return pMainModel->ListIndex();
}

QStringList WindowMetaInfos::MainListHeadings() const
{
    return pMainModel->headings();
}

bool WindowMetaInfos::MainListHasColumn(const QString &key) const
{
    return App::get().IdentifyListBoxColumnByHeadingID(MainListHeadings(), key, 0) >= 0;
}

// --- frame ------------------------------------------------------------------------------------

void WindowMetaInfos::InitMe() {}

void WindowMetaInfos::InitMyValues()
{
    ++pRefills;
    pChanged = false;
    setChangeMark(this, false);
    pEditing->editor().ClearUndo();
    thisListBoxHasFocus = ListBox1;
    ListBox1->clearSelection();
    document.records.clear();
    document.preface.clear();
    document.groupLines.clear();
    document.thisBackupEntryId[0].clear();
    document.thisBackupEntryId[1].clear();
    document.columns.specialColumnsGBSseite = 2;
    document.columns.specialColumnGBSelementID = 2;
    document.columns.specialColumnGBSseitenID = 3;
    document.columns.specialColumnGBSkoordY = 4;
    document.columns.specialColumnGBSkoordX = 5;
    pMainModel->reloadRows();
    pPrefaceModel->setStringList({});
    showSubListsForRow(-1);
    thisFileType.clear();
    thisAbsolutePath.clear();
    rememberFileState();
    pFileName = App::get().LanguageStringNewFile();
}

void WindowMetaInfos::ShowLoadedDocument(const Cs2Document &loaded, const QString &fileName,
                                         const QString &absolutePath, const QString &fileType)
{
    App &app = App::get();
    ListBox1->clearSelection();
    document = loaded;
    const Cs2Columns &columns = document.columns;
    pKindTitle = columns.kind;

    const bool loco = sameText(columns.kind, app.gMetaFileIDLokomotive)
                      || sameText(columns.kind, app.gMetaFileIDLokliste);
    BevelButtonTasks[7]->setVisible(loco);
    BevelButtonTasks[8]->setVisible(loco);
    BevelButtonTasks[9]->setVisible(app.UploadingIsSupported(columns.kind));

    // A copy from the document shown before must not go back into this one.
    pEditing->editor().ClearUndo();
    pMainModel->setHeadings(columns.headings());
    pMainModel->reload();
    setColumnWidths(ListBox1, columns.widthsText());

    // One sub list per struct key; lists left over from an earlier document are hidden, so no
    // list shows data that is not in this one.
    const int shown = columns.visibleSubLists();
    for (int i = 0; i < kSubLists; ++i) {
        const bool used = i < shown;
        if (used) {
            pSubTitleKeys[i] = columns.structKeys.at(i);
            pSubModels[i]->show(columns.structKeys.at(i), columns.subKeys.at(i), -1);
            setColumnWidths(ListBoxSub[i], columns.subWidthsText(i));
            ListBoxSub[i]->horizontalScrollBar()->setValue(0);
        }
        ListBoxSub[i]->setVisible(used);
        StaticTextSub[i]->setVisible(used);
    }
    pPrefaceModel->setStringList(document.preface);
    pEpilogModel->setStringList(document.epilog);

    pFileName = fileName;
    thisAbsolutePath = absolutePath;
    rememberFileState();
    thisFileType = fileType;
    pChanged = false;
    setChangeMark(this, false);
    pEditing->AllColumnsEditable(true);
    AdjustHeadingsToLanguage();
    AdjustControlsToWindowSize();
}

void WindowMetaInfos::ShowAgain()
{
    if (!isVisible())
        show();
}

void WindowMetaInfos::setThisFileName(const QString &name)
{
    pFileName = name;
}

void WindowMetaInfos::MarkChanged(bool changed)
{
    if (changed)
        ++pEdits;
    if (changed == pChanged)
        return;
    pChanged = changed;
    App::get().SetWindowModified(this, changed);
    // The start window shows that some document has unsaved edits.
    if (changed)
        App::get().SetWindowModified(ShellHooks::get().StartWindow(), true);
}

void WindowMetaInfos::showSubListsForRow(int row)
{
    pEditing->editor().ShowRecord(row);
}

// --- layout -----------------------------------------------------------------------------------

void WindowMetaInfos::AdjustControlsToWindowSize()
{
    const int W = Content->width();
    const int H = Content->height();
    const int B = CanvasBorder->height();
    int n = 0;
    for (QTableView *sub : ListBoxSub)
        n += sub->isVisibleTo(this) ? 1 : 0;
    const int k = n + 1;
    ListBox1->resize(W / k, H - B);
    if (n == 0) {
        CanvasExpandMain->hide();
        for (BackdropCanvas *handle : CanvasExpandSub)
            handle->hide();
    } else {
        CanvasExpandMain->show();
        CanvasExpandMain->move(ListBox1->width(), ListBox1->height() - CanvasExpandMain->height());
        const int s = (W - ListBox1->width()) / n - 10;
        for (int j = 0; j < n; ++j) {
            QTableView *sub = ListBoxSub[j];
            const int left = ListBox1->width() + 10 + j * 10 + j * s;
            sub->setGeometry(left, sub->y(), s, H - B - sub->y());
            StaticTextSub[j]->move(left, StaticTextSub[j]->y());
            if (j < n - 1) {
                CanvasExpandSub[j]->show();
                CanvasExpandSub[j]->move(left + s, CanvasExpandMain->y());
            } else {
                CanvasExpandSub[j]->hide();
            }
        }
        for (int j = n; j < kSubLists; ++j)
            CanvasExpandSub[j]->hide();
    }
    AdjustColumnWidths();
    CanvasBorder->move(CanvasBorder->x(), ListBox1->height() + 1);
    // The buttons and the switch are children of the bar: centred in it vertically.
    for (QToolButton *button : BevelButtonTasks)
        button->move(button->x(), (B - button->height()) / 2);
    CanvasEnableDragReorder->move(CanvasEnableDragReorder->x(),
                                  (B - CanvasEnableDragReorder->height()) / 2);
}

void WindowMetaInfos::AdjustColumnWidths()
{
    auto adjust = [this](QTableView *list, int minimum) {
        setColumnWidths(list, AdjustListBoxColumnWidthToListBoxWidth(
                                  columnWidths(list), list->model()->columnCount(), list->width(),
                                  minimum, 20));
    };
    adjust(ListBox1, 100);
    for (QTableView *sub : ListBoxSub)
        if (sub->isVisibleTo(this))
            adjust(sub, 80);
}

QString WindowMetaInfos::AdjustListBoxColumnWidthToListBoxWidth(const QString &widths,
                                                                int columns, int listWidth,
                                                                int minimum, int margin)
{
    const QStringList fields = widths.split(u',');
    QList<double> numbers;
    int hidden = 0;
    for (int c = 0; c < columns; ++c) {
        const double number = c < fields.size() ? widthNumber(fields.at(c)) : 0.0;
        numbers << number;
        if (qint64(number) <= 0)
            ++hidden;
    }
    const int visible = columns - hidden;
    int share = visible != 0 ? (listWidth - margin) / visible : 0;
    if (share < minimum)
        share = minimum;
    QStringList result;
    for (double number : std::as_const(numbers))
        result << (number <= 0 ? QStringLiteral("0") : QString::number(share));
    return result.join(u',');
}

QString WindowMetaInfos::columnWidths(const QTableView *list) const
{
    const QVariant stored = list->property("widthsText");
    if (stored.isValid())
        return stored.toString();
    QStringList widths;
    const QHeaderView *header = list->horizontalHeader();
    for (int c = 0; c < list->model()->columnCount(); ++c)
        widths << QString::number(header->isSectionHidden(c) ? 0 : header->sectionSize(c));
    return widths.join(u',');
}

void WindowMetaInfos::setColumnWidths(QTableView *list, const QString &widths)
{
    pApplyingWidths = true;
    const QStringList fields = widths.split(u',');
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const double number = c < fields.size() ? widthNumber(fields.at(c)) : 0.0;
        // Zero-width columns (struct keys) stay hidden; their data shows in the sub lists.
        list->setColumnHidden(c, number <= 0);
        if (number > 0)
            list->setColumnWidth(c, int(number));
    }
    list->setProperty("widthsText", widths);
    pApplyingWidths = false;
}

// --- language ---------------------------------------------------------------------------------

void WindowMetaInfos::AdjustHeadingsToLanguage()
{
    const App &app = App::get();
    QStringList headings;
    const QStringList mainKeys = document.columns.kind.isEmpty()
                                     ? QStringList{QStringLiteral("Meta tag"), QStringLiteral("Value")}
                                     : document.columns.headings();
    for (const QString &key : mainKeys)
        headings << withLabel(key);
    pMainModel->setHeadings(headings);
    for (int j = 0; j < kSubLists; ++j) {
        if (ListBoxSub[j]->isVisibleTo(this)) {
            const int s = document.columns.structIndex(pSubModels[j]->structKey());
            QStringList subHeadings;
            for (const QString &key : document.columns.subKeys.value(s))
                subHeadings << withLabel(key);
            pSubModels[j]->setHeadings(subHeadings);
        }
        StaticTextSub[j]->setText(MetaListModel::shownText(withLabel(pSubTitleKeys[j])));
    }

    QString title = withLabel(pKindTitle);
    const qsizetype slash = pFileName.indexOf(u'/');
    const QString namePart = slash < 0 ? pFileName : pFileName.mid(slash + 1);
    // CV files and track-diagram pages show their file name after the kind.
    if ((pFileName.right(3).compare(app.gMetaFileTypeExtensionCV, Qt::CaseInsensitive) == 0
         && title.right(3).compare(app.gMetaFileTypeExtensionCV, Qt::CaseInsensitive) != 0)
        || title.compare(app.gMetaFileIDSeiteGleisBild, Qt::CaseInsensitive) == 0)
        title += QStringLiteral("   ") + namePart;
    if (pNotAskedFor)
        title += QStringLiteral(" \u2013 ") + doctexts::notAskedForNote(pSentFrom);
    pTitle = title;
    applyTitle();
}

void WindowMetaInfos::MarkNotAskedFor(const QString &from)
{
    pNotAskedFor = true;
    pSentFrom = from;
    AdjustHeadingsToLanguage();
}

void WindowMetaInfos::applyTitle()
{
    setTitleWithChangeMark(this, pTitle);
}

void WindowMetaInfos::AdjustHelpTagsToLanguage()
{
    const App &app = App::get();
    BevelButtonTasks[3]->setToolTip(app.LanguageStringDeleteRow());
    BevelButtonTasks[4]->setToolTip(app.LanguageStringTextSizeDecrease());
    BevelButtonTasks[5]->setToolTip(app.LanguageStringTextSizeIncrease());
    BevelButtonTasks[6]->setToolTip(app.LanguageStringShowHelpWindow());
    const QStringList tags = metaInfosHelpTags(app.gLanguage);
    const int order[] = {0, 1, 2, 7, 8, 9};
    for (int i = 0; i < 6; ++i)
        BevelButtonTasks[order[i]]->setToolTip(tags.at(i));
    CanvasEnableDragReorder->setToolTip(tags.at(6));
}

void WindowMetaInfos::Event_Activate()
{
    AdjustHeadingsToLanguage();
    AdjustHelpTagsToLanguage();
}

// --- records ----------------------------------------------------------------------------------

qint64 WindowMetaInfos::GetColumnByIdentifierInHeading(const QString &id) const
{
    const QStringList &headings = pMainModel->headings();
    for (qsizetype c = 0; c < headings.size(); ++c)
        if (headings.at(c).startsWith(id, Qt::CaseInsensitive))
            return c;
    return -1;
}

QString WindowMetaInfos::GetActualSelectedName(qint64 row) const
{
    if (row < 0 || row >= document.records.size())
        return {};
    return document.records.at(row).value(App::get().gMetaKeywordName);
}

QString WindowMetaInfos::GetActualSelectedVorName(qint64 row) const
{
    if (row < 0 || row >= document.records.size() || !document.records.at(row).hasPreviousName())
        return {};
    return document.records.at(row).previousName();
}

void WindowMetaInfos::SetActualSelectedVorName(qint64 row, const QString &name)
{
    if (row < 0 || row >= document.records.size())
        return;
    Cs2Record &record = document.records[row];
    record.setPreviousName(name);
}

QList<int> WindowMetaInfos::selectedRows() const
{
    return pMainModel->SelectedRows();
}

// --- commands ---------------------------------------------------------------------------------

void WindowMetaInfos::ThisBevelButtonTask(qint64 task)
{
    if (task != 9)
        pEditing->ThisBevelButtonTask(task);
    else if (pMainModel->ListIndex() >= 0)
        Upload60213Entries(thisFileType);
}

namespace {
// A step of an upload prepares and queues at most this many records, and fewer once it has taken
// kUploadStepMs: a Stop clicked meanwhile waits for a step or two at most, however long the list.
constexpr qsizetype kUploadStepRecords = 40;
constexpr qint64 kUploadStepMs = 4;
} // namespace

struct WindowMetaInfos::UploadRun
{
    QString kind;
    // The document as it was at the click; it shares its records with the window's until one
    // side changes. Every record goes out as it was then.
    Cs2Document document;
    QList<int> rows; // rows of `document`, ascending
    // Where each of those records stands in the list now; invalid once it was deleted or the
    // window shows other content.
    QList<QPersistentModelIndex> shownAt;
    qsizetype next = 0;
    QStringList sent, notSent;
    // Taken at the click: a quit asked since (or asking then) ends the run; so does the window's
    // leaving the document windows (its edits thrown away).
    AskedAbout asked;
    bool listed = false;
    // Started at the click: the first step's time counts from there.
    QElapsedTimer clicked;
};

void WindowMetaInfos::Upload60213Entries(const QString &kind)
{
    QElapsedTimer clicked;
    clicked.start();
    // A name still being typed is the name the record goes out with.
    CommitOpenEdit();
    if (!pUpload.expired()) {
        // Its records would go out twice where both runs hold them.
        pUploadStatus = doctexts::uploadStillRunning();
        showInStatusLine(pUploadStatus);
        return;
    }
    auto run = std::make_shared<UploadRun>();
    run->clicked = clicked;
    run->kind = kind;
    run->document = document;
    run->listed = DocumentWindows::get().windows().contains(this);
    run->rows = selectedRows();
    run->shownAt.reserve(run->rows.size());
    for (int row : std::as_const(run->rows))
        run->shownAt << QPersistentModelIndex(pMainModel->index(row, 0));
    pUpload = run;
    uploadRows(run);
}

void WindowMetaInfos::uploadRows(const std::shared_ptr<UploadRun> &run)
{
    App &app = App::get();
    // Nothing more goes out once the user asked to quit, also when he then cancels the quit;
    // nor from a window whose edits were thrown away with it.
    if (run->asked.endedByQuit()) {
        showUploadStatus(*run, true);
        return;
    }
    if (run->listed && !DocumentWindows::get().windows().contains(this))
        return;
    QElapsedTimer step = std::exchange(run->clicked, QElapsedTimer());
    if (!step.isValid())
        step.start();
    for (qsizetype taken = 0; run->next < run->rows.size(); ++taken) {
        if (taken == kUploadStepRecords || step.elapsed() >= kUploadStepMs) {
            platform::handOn([self = QPointer<WindowMetaInfos>(this), run] {
                if (self)
                    self->uploadRows(run);
            });
            return;
        }
        if (!recordUploadLinkHasRoom()) {
            // The next record waits for the wire.
            recordUploadWhenLinkHasRoom(this, [this, run] { uploadRows(run); });
            return;
        }
        const qsizetype at = run->next++;
        const int row = run->rows.at(at);
        if (row >= run->document.records.size())
            continue;
        const QString name = run->document.records.at(row).value(app.gMetaKeywordName);
        if (name.isEmpty()) {
            // The rest waits until the user has read the report. Content that refilled the
            // window, the window's going and the program's end end the run; so does a quit asked
            // for meanwhile, also one the user then cancels: the rest was not asked for any more.
            app.WarningMsgBoxThen(app.LanguageStringCannotUploadEmptyNames() + QStringLiteral("   (")
                                      + QString::number(row) + u')',
                                  this, [this, run, asked = askedAbout()] {
                                      if (!asked.still())
                                          return;
                                      if (asked.endedByQuit())
                                          showUploadStatus(*run, true);
                                      else
                                          uploadRows(run);
                                  });
            return;
        }
        const QString text = run->document.Save60213Entry(row, run->kind, false, false);
        if (sendRecordUpload(run->kind, text)) {
            // The central knows the record by its new name only once it has received it; a
            // record deleted meanwhile has no row to remember it.
            if (const QPersistentModelIndex &shown = run->shownAt.at(at); shown.isValid())
                SetActualSelectedVorName(shown.row(), name);
            run->sent << name;
        } else {
            run->notSent << name;
        }
    }
    showUploadStatus(*run, false);
}

void WindowMetaInfos::showUploadStatus(const UploadRun &run, bool endedByQuit)
{
    QStringList status;
    if (!run.sent.isEmpty())
        status << doctexts::uploadSent(run.sent);
    if (!run.notSent.isEmpty())
        status << doctexts::uploadNotSent(run.notSent);
    if (endedByQuit) {
        // The records the run had still to send.
        QStringList left;
        const QString &nameKey = App::get().gMetaKeywordName;
        for (qsizetype i = run.next; i < run.rows.size(); ++i)
            if (const int row = run.rows.at(i); row < run.document.records.size())
                if (const QString name = run.document.records.at(row).value(nameKey); !name.isEmpty())
                    left << name;
        status << doctexts::uploadEndedByQuit(left);
    }
    if (!status.isEmpty()) {
        pUploadStatus = status.join(QStringLiteral("; "));
        showInStatusLine(pUploadStatus);
    }
}

void WindowMetaInfos::showInStatusLine(const QString &text)
{
    // No screen is wide enough for more of one line; each paint would lay out the rest too (the
    // names of thousands of records take it tens of milliseconds).
    constexpr qsizetype kMostShown = 4096;
    if (text.size() <= kMostShown) {
        statusBar()->showMessage(text);
        return;
    }
    qsizetype end = kMostShown;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    statusBar()->showMessage(text.left(end));
}

void WindowMetaInfos::CommitOpenEdit()
{
    for (QTableView *list : {ListBox1, ListBoxSub[0], ListBoxSub[1], ListBoxSub[2], ListBoxSub[3],
                             ListBoxSub[4], ListBoxSub[5], ListBoxSub[6]}) {
        // A cell editor is the one widget the delegate puts on a list's viewport.
        const QList<QWidget *> editors =
            list->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *editor : editors) {
            QAbstractItemDelegate *delegate = list->itemDelegate();
            if (!editor->isVisible() || !delegate)
                continue;
            const auto *line = qobject_cast<QLineEdit *>(editor);
            if (!line || line->isModified())
                emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

void WindowMetaInfos::SaveAktion(std::function<void(bool)> done)
{
    if (!done)
        done = [](bool) {};
    CommitOpenEdit();
    // The file stays this window's until Save As writes elsewhere: the dialog opens in its
    // folder, and a Save As cancelled leaves the window as it was.
    if (docsave::saveAsksWhere(thisAbsolutePath)) {
        SaveAsAktion(std::move(done));
        return;
    }
    const QPointer<WindowMetaInfos> self(this);
    const QString path = thisAbsolutePath;
    mayOverwriteFile([self, path, asked = askedAbout(), done](bool may) {
        // The answer is about this document and this file: a window that went, was refilled
        // or saved elsewhere meanwhile writes nothing.
        if (!may || !asked.still()) {
            done(false);
            return;
        }
        done(self->writeTo(path, true));
    });
}

bool WindowMetaInfos::writeTo(const QString &path, bool withBackup)
{
    QString error;
    if (!document.saveToPath(path, &error, withBackup)) {
        App::get().ErrorMsgBox(doctexts::saveFailed(path, error));
        return false;
    }
    thisAbsolutePath = path;
    rememberFileState();
    MarkChanged(false);
    return true;
}

AskedAbout WindowMetaInfos::askedAbout()
{
    // The document (a refill makes another one), its file, and the window still among the
    // document windows (discarded edits take it out).
    return AskedAbout(this, [this] {
        return QVariantList{pRefills, thisAbsolutePath, DocumentWindows::get().windows().contains(this)};
    });
}

void WindowMetaInfos::rememberFileState()
{
    const QFileInfo file(thisAbsolutePath);
    const bool known = !thisAbsolutePath.isEmpty() && file.isFile();
    pFileSize = known ? file.size() : -1;
    pFileTime = known ? file.lastModified() : QDateTime();
}

void WindowMetaInfos::mayOverwriteFile(std::function<void(bool)> then)
{
    const QFileInfo file(thisAbsolutePath);
    // A file this window never saw whole (or one that is gone) holds nothing of another's to lose.
    if (pFileSize < 0 || !file.isFile()
        || (file.size() == pFileSize && file.lastModified() == pFileTime)) {
        platform::handOn([then = std::move(then)] { then(true); });
        return;
    }
    platform::dialogs().yesCancel(doctexts::changedOnDiskQuestion(thisAbsolutePath),
                                  doctexts::saveCaption(), App::get().LanguageStringCancel(), this,
                                  std::move(then));
}

void WindowMetaInfos::SaveAsAktion(std::function<void(bool)> done)
{
    if (!done)
        done = [](bool) {};
    CommitOpenEdit();
    App &app = App::get();
    const bool cv = pFileName.right(3).compare(app.gMetaFileTypeExtensionCV, Qt::CaseInsensitive) == 0;
    const QString filter = FileTypes::DialogFilter(
        cv ? QStringLiteral("special/CV;special/CS2;any file")
           : QStringLiteral("special/CS2;special/CV;any file"));
    // The window's own file; without one, a downloaded document is named by its request path,
    // and only its file name is suggested.
    const QString suggested = docsave::saveAsSuggestion(thisAbsolutePath, QFileInfo(pFileName).fileName());
    const QPointer<WindowMetaInfos> self(this);
    platform::dialogs().saveFile(
        app.LanguageStringTitleDatenSichernUnterNeuemNamen(), suggested, filter, this,
        [self, asked = askedAbout(), done](const QString &chosen) {
            // The name was chosen for the document the window showed when it asked.
            if (chosen.isEmpty() || !asked.still()) {
                done(false);
                return;
            }
            // No backup: what stood at the chosen place is what the user chose to replace. A
            // place that cannot take the file (a folder, a missing folder) is said by the save.
            done(self->writeTo(QFileInfo(chosen).absoluteFilePath(), false));
        });
}

bool WindowMetaInfos::_FileSave_Action()
{
    SaveAktion();
    return true;
}

bool WindowMetaInfos::_FileSaveAs_Action()
{
    SaveAsAktion();
    return true;
}

bool WindowMetaInfos::_FileClose_Action()
{
    close();
    return true;
}

void WindowMetaInfos::EnableMenuItems()
{
    App &app = App::get();
    if (!thisListBoxHasFocus)
        thisListBoxHasFocus = ListBox1;
    QAbstractItemView *list = thisListBoxHasFocus;
    const int rows = list->model() ? list->model()->rowCount() : 0;
    // Found from the selection's ranges: a question per row takes long in a list of thousands.
    const auto *rowsOf = qobject_cast<const MetaListModel *>(list->model());
    const bool selected = rowsOf ? rowsOf->ListIndex() >= 0
                                 : list->selectionModel() && !list->selectionModel()->selectedRows().isEmpty();
    auto enable = [this](const char *name, bool on) {
        if (QAction *item = menuItem(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    enable("EditUndo", pEditing->editor().CanUndo());
    enable("EditSelectAll", rows > 0);
    enable("EditCopyAllWithHeader", rows > 0);
    enable("EditCopy", selected);
    enable("EditClear", selected);
    enable("EditCut", selected);
    enable("EditRecalcSensorAddr", sameText(thisFileType, app.gMetaFileIDSeiteGleisBild));
    enable("EditShowInWindow", selected && BevelButtonTasks[7]->isVisibleTo(this));
    // The mfx programming command sits on the application bar only.
    if (QAction *m4 = MenuBar1::get().item(QStringLiteral("EditShowInM4CVWin")))
        m4->setEnabled(selected && BevelButtonTasks[8]->isVisibleTo(this));
    enable("FileSave", pChanged && !thisAbsolutePath.isEmpty());
    enable("FileClose", true);
    enable("PreferencesMenuItem", true);
    enable("AboutMenuItem", true);
    ProgramWindow::EnableMenuItems();
}

// --- events -----------------------------------------------------------------------------------

void WindowMetaInfos::closeEvent(QCloseEvent *event)
{
    if (App::get().gAppIsQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    CommitOpenEdit();
    if (!pChanged) {
        finishClose();
        return;
    }
    const QPointer<WindowMetaInfos> self(this);
    ResolveUnsavedEdits(false, [self](bool resolved) {
        // A program that began to end meanwhile closes the window itself.
        if (self && resolved && !App::get().gAppIsQuitting())
            self->finishClose();
    });
}

void WindowMetaInfos::finishClose()
{
    if (pReleaseWhenClosed) {
        // Opened by content nobody asked for: its memory goes with it.
        hide();
        deleteLater();
        return;
    }
    // Hidden, not destroyed: the window keeps its document and is found again by name.
    hide();
}

void WindowMetaInfos::ResolveUnsavedEdits(bool quitting, std::function<void(bool)> then)
{
    if (!pChanged) {
        platform::handOn([then = std::move(then)] { then(true); });
        return;
    }
    // The user sees the document that is asked about, also when it had been closed.
    ProgramWindow::bringToFront(this);
    const QPointer<WindowMetaInfos> self(this);
    platform::dialogs().saveDiscardCancel(
        doctexts::unsavedQuestion(pFileName, quitting), doctexts::saveCaption(),
        doctexts::discardCaption(), App::get().LanguageStringCancel(), this,
        [self, quitting, asked = askedAbout(), then](platform::Dialogs::SaveChoice choice) {
            // The answer is about the edits the window held when it asked.
            if (!asked.still()) {
                then(false);
                return;
            }
            switch (choice) {
            case platform::Dialogs::SaveChoice::Save:
                // A cancelled or failed save keeps the window and its edits.
                self->SaveAktion([self, then](bool) { then(self && !self->pChanged); });
                return;
            case platform::Dialogs::SaveChoice::Discard:
                if (!quitting) {
                    // The edits are thrown away with the window: nothing shows them again, and
                    // content arriving under this name gets a fresh window.
                    DocumentWindows::get().remove(self);
                    self->deleteLater();
                }
                then(true);
                return;
            case platform::Dialogs::SaveChoice::Cancel:
                break;
            }
            then(false);
        });
}

bool WindowMetaInfos::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QMainWindow::event(event);
}

bool WindowMetaInfos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Content && event->type() == QEvent::Resize) {
        AdjustControlsToWindowSize();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ListBox1->viewport())
            thisListBoxHasFocus = ListBox1;
        for (QTableView *sub : ListBoxSub)
            if (watched == sub->viewport())
                thisListBoxHasFocus = sub;
    }
    return QMainWindow::eventFilter(watched, event);
}
