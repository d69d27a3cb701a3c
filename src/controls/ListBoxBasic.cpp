/*
 * Puts a table view on top of a ListBoxModel: rows, cells and selection live in the model, while
 * this code handles what is visible, such as heading, scrolling, widths and cell editors. The
 * constructor makes the view use the model's own selection object, so a click and a call such as
 * SetListIndex change the same state. Editing from code goes through EditCell, which sets an
 * override in the model that closeEditor takes back. The menu methods only add entries; showing
 * the menu and acting on the choice is left to the owner.
 */
#include "controls/ListBoxBasic.h"

#include "app/App.h"
#include "controls/ListHeading.h"
#include "platform/ui/ItemViews.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

ListBoxBasic::ListBoxBasic(int columns, QWidget *parent) : QTableView(parent)
{
    // Qt's own heading row, which can be set to show every heading whole; in place before the
    // model comes, so that only this row takes the model's columns.
    auto *heading = new ListHeading(this);
    heading->setSectionsClickable(true);
    setHorizontalHeader(heading);
    connect(heading, &ListHeading::HeightChanged, this, [this] { updateGeometries(); });
    pModel = new ListBoxModel(columns, this);
    setModel(pModel);
    // setModel() gives the view a selection model of its own. It is fetched before the swap
    // because setSelectionModel() does not delete the one it replaces, and it is deleted only once
    // the view no longer uses it.
    QItemSelectionModel *own = selectionModel();
    setSelectionModel(pModel->selection());
    delete own;

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    // Clicking a heading sorts; enabling sorting must not reorder the rows by itself.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
}

ListBoxBasic::~ListBoxBasic()
{
    // An open cell editor closes while the list is whole, without handing its text over.
    platform::releaseItemView(this);
}

void ListBoxBasic::SetCell(int row, int column, const QString &text)
{
    pModel->SetCell(row, column, text);
}

void ListBoxBasic::SetListIndex(int row)
{
    pModel->SetListIndex(row);
    // An index outside the rows, such as -1, still reaches the model but causes no scrolling.
    if (row >= 0 && row < RowCount())
        scrollTo(pModel->index(row, 0));
}

void ListBoxBasic::SetHasHeading(bool shown)
{
    pModel->SetHasHeading(shown);
    horizontalHeader()->setVisible(shown);
}

ListHeading *ListBoxBasic::Headings() const
{
    // The cast gives nullptr if another kind of header has been set on the view, so callers test
    // the result.
    return qobject_cast<ListHeading *>(horizontalHeader());
}

void ListBoxBasic::SetHeadingsWrap(bool on)
{
    if (ListHeading *h = Headings())
        h->SetWrapping(on);
}

void ListBoxBasic::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The headings follow the list's text size.
    if (event->type() == QEvent::FontChange)
        if (ListHeading *h = Headings())
            h->RefitSoon();
}

void ListBoxBasic::SetMultipleSelection(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

void ListBoxBasic::SetColumnWidths(const QList<int> &widths)
{
    // Stops at the shorter of the two counts and turns negative widths into 0. With three columns,
    // {120, -5} sets column 0 to 120 and column 1 to 0 and does not touch column 2.
    for (int c = 0; c < widths.size() && c < ColumnCount(); ++c)
        setColumnWidth(c, qMax(widths.at(c), 0));
}

void ListBoxBasic::EditCell(int row, int column)
{
    const QModelIndex index = pModel->index(row, column);
    if (!index.isValid())
        return;
    // The override has to be in place before edit(), which asks the model whether the cell may be
    // edited. If no editor opens, closeEditor will not run for it, so the override is taken back
    // here.
    pModel->SetEditOverride(index);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        pModel->SetEditOverride({});
    if (QWidget *editor = indexWidget(index))
        editor->setFocus(Qt::OtherFocusReason);
}

QWidget *ListBoxBasic::ActiveCellEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    // Qt offers no direct call for the open editor, so the cells are tried row by row until one
    // has a widget. The state test above spares this walk over the whole list when nothing is
    // being edited.
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColumnCount(); ++c) {
            if (QWidget *w = indexWidget(pModel->index(r, c)))
                return w;
        }
    }
    return nullptr;
}

void ListBoxBasic::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base class runs, because a hint such as EditNextItem makes the base open
    // another cell, and that cell must not be judged with the override of this one.
    pModel->SetEditOverride({});
    QTableView::closeEditor(editor, hint);
}

int ListBoxBasic::ScrollPosition() const
{
    // rowAt() gives -1 when no row lies at the top edge, as in an empty list; callers then get 0,
    // the same as for a list at its start.
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

void ListBoxBasic::SetScrollPosition(int row)
{
    // The empty list has to leave here: the upper bound below would be -1, and std::clamp needs a
    // lower bound that is not above the upper one. With 10 rows, a request for row 50 becomes row
    // 9.
    if (RowCount() < 1)
        return;
    scrollTo(pModel->index(std::clamp(row, 0, RowCount() - 1), 0), QAbstractItemView::PositionAtTop);
}

void ListBoxBasic::Sort(int column, bool ascending)
{
    sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ListBoxBasic::SetEnableDragReorder(bool on)
{
    pDragReorder = on;
}

void ListBoxBasic::SetupContextualMenuCopyClearCutSelect(QMenu *menu)
{
    App::get().SetupContextualMenuEditCutCopyClearSelect(menu, this, true, false, false);
}

void ListBoxBasic::SetupContextualMenuEditFullView(QMenu *menu)
{
    // Differs from the plain edit menu in the last flag, which asks for the separator between the
    // edit entries and the zoom entries added next.
    App::get().SetupContextualMenuEditCutCopyClearSelect(menu, this, true, false, true);
    App::get().SetupContextualMenuView(menu);
}

void ListBoxBasic::SetupContextualMenuCutCopyClear(QMenu *menu)
{
    // Without a selected row the menu stays as it was, so the owner may find it empty.
    if (!menu || RowCount() < 1 || SelCount() < 1)
        return;
    const App &app = App::get();
    for (const char *item : {"EditCut", "EditCopy", "EditClear"})
        menu->addAction(app.gmMenuItemCaption(QString::fromLatin1(item)));
}

void ListBoxBasic::SetupContextualMenuEnableDragReorder(QMenu *menu)
{
    if (!menu)
        return;
    const App &app = App::get();
    menu->addSeparator();
    // The caption names the mode the entry leads to, not the current one: while dragging is on, it
    // offers full editing.
    menu->addAction(pDragReorder ? app.LanguageStringModusEditingAll()
                                 : app.LanguageStringModusDragReorder());
}

void ListBoxBasic::SetupContextualMenuViewVerticalSep(QMenu *menu, bool flag)
{
    App::get().SetupContextualMenuVerticalSep(menu, flag);
}
