#include "documents/ui/MetaInfosEditing.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "documents/DocumentEdit.h"
#include "documents/MetaInfosModels.h"
#include "documents/ui/WindowMetaInfos.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"
#include "tools/ui/WindowHelp.h"
#include "tools/ui/WindowSheetValueRecalc.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

constexpr QRgb kSelectedColor = 0x4D66F0;
constexpr QRgb kEvenColor = 0xF0F0F0;
constexpr QRgb kOddColor = 0xFFFFFF;

QImage marker()
{
    return platform::picture(QStringLiteral("blacktriangleformenu.png"));
}

// Width of the strip at a cell's right edge that opens the picker.
int markerStrip()
{
    return marker().width() + 4;
}

// The document list colours: the selected rows blue one pixel short of the cell height, the
// others alternately light grey and white, also below the last row.
void paintRowBackground(QPainter &g, const QRect &cell, int row, bool selected)
{
    if (selected)
        g.fillRect(QRect(cell.left(), cell.top(), cell.width(), cell.height() - 1),
                   QColor::fromRgb(kSelectedColor));
    else
        g.fillRect(cell, QColor::fromRgb(row % 2 == 0 ? kEvenColor : kOddColor));
}

class DocumentListDelegate : public QStyledItemDelegate
{
public:
    DocumentListDelegate(MetaInfosEditing *editing, QTableView *list)
        : QStyledItemDelegate(list), pEditing(editing), pList(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const MetaListModel *model = pEditing->modelOf(pList);
        const bool selected = model && model->Selected(index.row());
        paintRowBackground(*painter, option.rect, index.row(), selected);
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = QBrush();
        opt.palette.setColor(QPalette::Text, selected ? Qt::white : Qt::black);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (pEditing->hasPickerMarker(pList, index.column())) {
            const QImage m = marker();
            painter->drawImage(option.rect.right() + 1 - m.width() - 4,
                               option.rect.bottom() + 1 - m.height() - 2, m);
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Typing into a cell is an edit already.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            WindowMetaInfos *window = qobject_cast<WindowMetaInfos *>(pList->window());
            QObject::connect(line, &QLineEdit::textEdited, line, [window] {
                if (window)
                    window->MarkChanged(true);
            });
        }
        return editor;
    }

private:
    MetaInfosEditing *pEditing;
    QTableView *pList;
};

QString itemCaption(const QString &name)
{
    if (QAction *item = MenuBarMetaInfos::get().item(name))
        return item->text();
    if (QAction *item = MenuBar1::get().item(name))
        return item->text();
    return App::get().gmMenuItemCaption(name);
}

QString commandItem(DocumentEditor::Command command)
{
    switch (command) {
    case DocumentEditor::Command::Undo: return QStringLiteral("EditUndo");
    case DocumentEditor::Command::Cut: return QStringLiteral("EditCut");
    case DocumentEditor::Command::Copy: return QStringLiteral("EditCopy");
    case DocumentEditor::Command::Clear: return QStringLiteral("EditClear");
    case DocumentEditor::Command::Paste: return QStringLiteral("EditPaste");
    case DocumentEditor::Command::SelectAll: return QStringLiteral("EditSelectAll");
    case DocumentEditor::Command::CopyAllWithHeader: return QStringLiteral("EditCopyAllWithHeader");
    case DocumentEditor::Command::RecalcSensorAddr: return QStringLiteral("EditRecalcSensorAddr");
    case DocumentEditor::Command::LoadLokinfo:
    case DocumentEditor::Command::Separator: break;
    }
    return {};
}

QString commandCaption(DocumentEditor::Command command)
{
    if (command == DocumentEditor::Command::Separator)
        return QStringLiteral("-");
    if (command == DocumentEditor::Command::LoadLokinfo)
        return App::get().LanguageStringLoadLokinfoFromDataStream();
    return itemCaption(commandItem(command));
}

bool clipboardHasText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() && !data->text().isEmpty();
}

} // namespace

MetaInfosEditing::MetaInfosEditing(WindowMetaInfos *window) : QObject(window), w(window)
{
    QList<MetaSubListModel *> subs;
    for (QTableView *sub : w->ListBoxSub)
        subs << static_cast<MetaSubListModel *>(modelOf(sub));
    auto *main = static_cast<MetaMainListModel *>(modelOf(w->ListBox1));
    pEditor = std::make_unique<DocumentEditor>(&w->document, main, subs);
    pEditor->markChanged = [this](bool changed) { w->MarkChanged(changed); };
    pEditor->fileType = [this] { return w->thisFileType; };
    pEditor->recalcDialog = [this](MetaListModel *list, int keywordColumn, int valueColumn) {
        WindowSheetValueRecalc::ShowFor(w, list, keywordColumn, valueColumn);
        return true;
    };

    // A change of the main list's rows moves records under the sub lists: they show the
    // selected record again.
    auto refresh = [this] { pEditor->ShowRecord(pEditor->main()->ListIndex()); };
    connect(main, &QAbstractItemModel::rowsInserted, this, refresh);
    connect(main, &QAbstractItemModel::rowsRemoved, this, refresh);
    connect(main, &QAbstractItemModel::layoutChanged, this, refresh);
    connect(main, &QAbstractItemModel::modelReset, this, refresh);

    QList<QTableView *> lists{w->ListBox1};
    for (QTableView *sub : w->ListBoxSub)
        lists << sub;
    for (QTableView *list : lists) {
        list->setItemDelegate(new DocumentListDelegate(this, list));
        list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                              | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
        list->setShowGrid(false);
        list->setWordWrap(false);
        list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        list->setSortingEnabled(true);
        list->viewport()->installEventFilter(this);
        MetaListModel *model = modelOf(list);
        connect(model, &MetaListModel::Edited, this, [this] { w->MarkChanged(true); });
        connect(model, &MetaListModel::CellAction, this, [this] { w->MarkChanged(true); });
    }
    w->CanvasEnableDragReorder->installEventFilter(this);
    w->CanvasExpandMain->installEventFilter(this);
    for (QWidget *handle : w->CanvasExpandSub)
        handle->installEventFilter(this);

    // The data-stream menu's "lokinfo" asks the document window in front.
    App::get().loadLokinfoOfFrontDocument = [] {
        ProgramWindow *front = ProgramWindow::front();
        auto *document = front ? dynamic_cast<WindowMetaInfos *>(front) : nullptr;
        if (document && document->editing()->editor().main()->ListIndex() >= 0)
            document->editing()->UnifiedCMMAction(
                App::get().LanguageStringLoadLokinfoFromDataStream(), document->ListBox1);
    };
}

MetaInfosEditing::~MetaInfosEditing() = default;

MetaListModel *MetaInfosEditing::modelOf(const QAbstractItemView *list) const
{
    return list ? qobject_cast<MetaListModel *>(list->model()) : nullptr;
}

QTableView *MetaInfosEditing::targetList() const
{
    if (!w->thisListBoxHasFocus)
        w->thisListBoxHasFocus = w->ListBox1;
    auto *list = qobject_cast<QTableView *>(w->thisListBoxHasFocus);
    return list ? list : w->ListBox1;
}

int MetaInfosEditing::subIndexOf(const QAbstractItemView *list) const
{
    for (int t = 0; t < WindowMetaInfos::kSubLists; ++t)
        if (w->ListBoxSub[t] == list)
            return t;
    return -1;
}

bool MetaInfosEditing::hasPickerMarker(const QAbstractItemView *list, int column) const
{
    const MetaListModel *model = modelOf(list);
    if (!model || column < 0 || column >= model->ColumnCount())
        return false;
    const QString heading = model->Heading(column);
    if (list == w->ListBox1)
        return docedit::IsTypeColumn(w->thisFileType, heading, model->editable());
    return docedit::IsFunctionIconColumn(subIndexOf(list), w->thisFileType, heading,
                                         model->editable());
}

// --- menus ------------------------------------------------------------------------------------

const QStringList &MetaInfosEditing::MenuItemNames()
{
    static const QStringList names{
        QStringLiteral("EditUndo"),          QStringLiteral("EditSelectAll"),
        QStringLiteral("EditCopyAllWithHeader"), QStringLiteral("EditCopy"),
        QStringLiteral("EditPaste"),         QStringLiteral("EditClear"),
        QStringLiteral("EditCut"),           QStringLiteral("EditRecalcSensorAddr"),
        QStringLiteral("ViewZoomIn"),        QStringLiteral("ViewZoomOut"),
        QStringLiteral("EditShowInWindow"),  QStringLiteral("EditShowInM4CVWin")};
    return names;
}

bool MetaInfosEditing::MenuAction(const QString &name)
{
    if (name == QLatin1String("EditUndo") || name == QLatin1String("EditRecalcSensorAddr"))
        return UnifiedCMMAction(itemCaption(name), w->ListBox1);
    if (name == QLatin1String("ViewZoomIn"))
        ThisBevelButtonTask(5);
    else if (name == QLatin1String("ViewZoomOut"))
        ThisBevelButtonTask(4);
    else if (name == QLatin1String("EditShowInWindow"))
        ThisBevelButtonTask(7);
    else if (name == QLatin1String("EditShowInM4CVWin"))
        ThisBevelButtonTask(8);
    else
        return UnifiedCMMAction(itemCaption(name), targetList());
    return true;
}

bool MetaInfosEditing::UnifiedCMMAction(const QString &text, QAbstractItemView *list)
{
    MetaListModel *model = modelOf(list);
    if (text.isEmpty() || !model)
        return false;
    using C = DocumentEditor::Command;
    static const C order[] = {C::SelectAll, C::CopyAllWithHeader, C::Copy,  C::Clear,
                              C::Cut,       C::Paste,             C::Undo, C::RecalcSensorAddr,
                              C::LoadLokinfo};
    for (C command : order) {
        if (commandCaption(command) != text)
            continue;
        if (command == C::Clear || command == C::Cut)
            w->thisListBoxHasFocus = list;
        pEditor->Run(command, model);
        return true;
    }
    return false;
}

void MetaInfosEditing::PopupMenuListBoxContextual(QMenu *base) const
{
    if (!base)
        return;
    for (DocumentEditor::Command command : pEditor->ContextualEntries(clipboardHasText())) {
        if (command == DocumentEditor::Command::Separator)
            base->addSeparator();
        else
            base->addAction(commandCaption(command));
    }
}

// --- tasks ------------------------------------------------------------------------------------

void MetaInfosEditing::ThisBevelButtonTask(qint64 task)
{
    MetaListModel *target = modelOf(targetList());
    switch (task) {
    case 0: pEditor->InsertAbove(target); break;
    case 1: pEditor->InsertBelow(target); break;
    case 2: pEditor->Duplicate(target); break;
    case 3: pEditor->Delete(target); break;
    case 4:
    case 5: {
        const int step = task == 5 ? 1 : -1;
        QList<QTableView *> lists{w->ListBox1};
        for (QTableView *sub : w->ListBoxSub)
            lists << sub;
        for (QTableView *list : lists) {
            QFont font = list->font();
            // A text below one point cannot be shown.
            font.setPointSize(qMax(1, font.pointSize() + step));
            list->setFont(font);
            list->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
        }
        break;
    }
    case 6:
        WindowHelp::instance()->ShowMeNow();
        WindowHelp::instance()->TabPanelHelp->setCurrentIndex(WindowHelp::kEditorPage);
        break;
    case 7:
    case 8: {
        const QList<int> rows = w->selectedRows();
        for (int row : rows) {
            if (task == 7)
                ShowSelectedEntryInControlWindow(row);
            else
                ShowSelectedEntryInM4CVWindow(row);
        }
        break;
    }
    default: break;
    }
}

void MetaInfosEditing::ShowSelectedEntryInControlWindow(int row)
{
    if (row < 0 || row >= w->document.records.size())
        return;
    // Each window gets its own record's values, functions included.
    WindowControlLoco::ShowLoco(docedit::LocoRecordOf(w->document, row));
}

void MetaInfosEditing::ShowSelectedEntryInM4CVWindow(int row)
{
    if (row < 0 || row >= w->document.records.size())
        return;
    const qint64 uid = docedit::LocoRecordOf(w->document, row).uid;
    if (docedit::IsMfxLocoUid(uid) && docedit::MfxWindowOpener())
        docedit::MfxWindowOpener()(uid);
    else
        platform::dialogs().beep();
}

bool MetaInfosEditing::EditSelectAllWithHeaderAction()
{
    MetaListModel *target = modelOf(targetList());
    if (target && target->RowCount() > 0)
        App::get().gmSelectAllWithHeaderAction(target);
    return true;
}

void MetaInfosEditing::CheckBoxDragReorderAction(bool on)
{
    MetaListModel *main = pEditor->main();
    main->setDragReorder(on);
    w->ListBox1->setDragEnabled(on);
    w->ListBox1->setDragDropMode(on ? QAbstractItemView::InternalMove
                                    : QAbstractItemView::NoDragDrop);
    w->ListBox1->setDropIndicatorShown(on);
    w->CanvasEnableDragReorder->setBackdrop(on ? QStringLiteral("greybuttonDragReorderON.png")
                                               : QStringLiteral("greybuttonDragReorderOFF.png"));
    AllColumnsEditable(!on);
}

void MetaInfosEditing::AllColumnsEditable(bool editable)
{
    modelOf(w->ListBox1)->setEditable(editable);
    w->ListBox1->viewport()->update();
    for (QTableView *sub : w->ListBoxSub) {
        if (!sub->isVisibleTo(w))
            continue;
        modelOf(sub)->setEditable(editable);
        sub->viewport()->update();
    }
}

// --- mouse ------------------------------------------------------------------------------------

bool MetaInfosEditing::listMousePress(QTableView *list, QMouseEvent *event)
{
    MetaListModel *model = modelOf(list);
    if (!model)
        return false;
    w->thisListBoxHasFocus = list;
    const bool contextual = App::get().gmIsContextualClick(*event);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = list->indexAt(pos);
    const bool mainList = list == w->ListBox1;
    if (index.isValid() && hasPickerMarker(list, index.column())
        && (!contextual || !mainList)) {
        const QRect cell = list->visualRect(index);
        if (pos.x() >= cell.right() + 1 - markerStrip()) {
            model->SetListIndex(index.row());
            const QString current = model->Cell(index.row(), index.column());
            const QString chosen = mainList ? docedit::PopupMenuMagnetartikelText(current)
                                            : docedit::PopupMenuFunctionIconNumber(current);
            if (!chosen.isEmpty() && chosen != current)
                model->SetCell(index.row(), index.column(), chosen);
            return true;
        }
        // Left of the marker the type or the icon number can be typed freely: the click opens
        // the cell's editor at once.
        if (!contextual) {
            model->SetListIndex(index.row());
            list->setCurrentIndex(index);
            list->edit(index);
            return true;
        }
    }
    if (!contextual)
        return false;
    // The menu acts on the row under the pointer unless that row is part of the selection.
    if (index.isValid() && !model->Selected(index.row()))
        model->SetListIndex(index.row());
    QMenu menu(list);
    PopupMenuListBoxContextual(&menu);
    if (menu.actions().isEmpty())
        return true;
    QPointer<QTableView> alive(list);
    QAction *chosen = menu.exec(event->globalPosition().toPoint());
    if (chosen && alive)
        UnifiedCMMAction(chosen->text(), list);
    return true;
}

void MetaInfosEditing::dragHandle(int handle, int x)
{
    const int width = w->Content->width();
    docedit::ListSpans spans;
    QList<QTableView *> lists{w->ListBox1};
    for (QTableView *sub : w->ListBoxSub)
        if (sub->isVisibleTo(w))
            lists << sub;
    for (QTableView *list : lists) {
        spans.lefts << list->x();
        spans.widths << list->width();
    }
    QWidget *canvas = handle < 0 ? static_cast<QWidget *>(w->CanvasExpandMain)
                                 : static_cast<QWidget *>(w->CanvasExpandSub[handle]);
    const int delta = x - canvas->width() / 2;
    spans = handle < 0 ? docedit::DragMainHandle(spans, width, delta)
                       : docedit::DragSubHandle(spans, width, handle, delta);
    for (int i = 0; i < lists.size(); ++i) {
        QTableView *list = lists.at(i);
        list->setGeometry(spans.lefts.at(i), list->y(), spans.widths.at(i), list->height());
        if (i > 0) {
            QLabel *caption = w->StaticTextSub[i - 1];
            caption->move(spans.lefts.at(i), caption->y());
            QWidget *subHandle = w->CanvasExpandSub[i - 1];
            subHandle->move(spans.lefts.at(i) + spans.widths.at(i), subHandle->y());
        }
    }
    w->CanvasExpandMain->move(w->ListBox1->width(), w->CanvasExpandMain->y());
}

bool MetaInfosEditing::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == w->CanvasEnableDragReorder && type == QEvent::MouseButtonPress) {
        CheckBoxDragReorderAction(!pEditor->main()->dragReorder());
        return true;
    }
    int handle = -2;
    if (watched == w->CanvasExpandMain)
        handle = -1;
    for (int k = 0; k < WindowMetaInfos::kSubLists; ++k)
        if (watched == w->CanvasExpandSub[k])
            handle = k;
    if (handle >= -1) {
        if (type == QEvent::MouseButtonPress)
            return true;
        if (type == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton)
                dragHandle(handle, int(mouse->position().x()));
            return true;
        }
        return false;
    }
    auto *viewport = qobject_cast<QWidget *>(watched);
    auto *list = viewport ? qobject_cast<QTableView *>(viewport->parentWidget()) : nullptr;
    if (!list || list->viewport() != viewport)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress)
        return listMousePress(list, static_cast<QMouseEvent *>(event));
    if (type == QEvent::Paint) {
        // Row positions below the last row keep the alternating colours.
        const MetaListModel *model = modelOf(list);
        const int rows = model->RowCount();
        const int rowHeight = qMax(list->verticalHeader()->defaultSectionSize(), 1);
        int top = rows > 0 ? list->rowViewportPosition(rows - 1) + list->rowHeight(rows - 1) : 0;
        if (top < viewport->height()) {
            QPainter g(viewport);
            for (int row = rows; top < viewport->height(); ++row, top += rowHeight)
                paintRowBackground(g, QRect(0, top, viewport->width(), rowHeight), row, false);
        }
    }
    return QObject::eventFilter(watched, event);
}
