/*
 * Adds focus-dependent painting, cell editor keys and owner events to the basic list. The delegate
 * paints each cell by first calling back PaintCellBackground, and it filters the open editor's
 * events into CellKeyDown and CellFocusChanged. The flags HasFocus and HasCellFocus together
 * decide the colours, so the code that changes them also asks for a repaint. Events travel through
 * the virtual Raise functions to the owner's handlers, or leave as signals once the list's state
 * is up to date. The first showing runs OpenList, which sets the starting state.
 */
#include "controls/ListBoxExt.h"

#include "app/App.h"
#include "app/ListRowsSearch.h"
#include "platform/Pictures.h"
#include "platform/ui/ItemViews.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr QRgb kFocusedSelectedLine = 0xABB9F0;
constexpr QRgb kFocusedSelectedColor = 0x1A43F3;
constexpr QRgb kUnfocusedSelectedFill = 0xD0D0D0;
constexpr QRgb kUnfocusedSelectedLine = 0xE0E0E0;
constexpr QRgb kPlainBackground = 0xFFFFFF;

// The selection bar of a focused list (loaded once and kept).
QImage selectionBar() { return platform::picture(QStringLiteral("bluebarleopard.png")); }

// Keeps the lower 24 bits and gives an opaque colour, so values can be written as plain RRGGBB
// without an alpha part.
QColor rgb(quint32 value) { return QColor::fromRgb(QRgb(value & 0xFFFFFF)); }

// The key as the cell key handlers see it: its text, or the control character the program
// has always used for keys without text.
QString keyText(const QKeyEvent *event)
{
    // Return and the keypad's Enter stay distinguishable (13 and 3), while Tab and Backtab both
    // become 9, so a handler cannot tell the direction from the text. Keys not listed give their
    // typed text, which can be empty, as for function keys.
    switch (event->key()) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    default: return event->text();
    }
}

} // namespace

// Paints the list's own cell backgrounds and passes the cell editors' keys and focus changes to
// the list.
class ListBoxExtDelegate : public QStyledItemDelegate
{
public:
    // The list is also the parent, so it owns the delegate and pList stays valid for as long as
    // the delegate is in use.
    explicit ListBoxExtDelegate(ListBoxExt *list) : QStyledItemDelegate(list), pList(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        pList->PaintCellBackground(*painter, option.rect, index.row(), index.column());
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The selection is read before its flag is removed. Without the flags and the background
        // brush, the style draws only the cell's contents and does not cover the background the
        // list has just painted.
        const bool selected = opt.state.testFlag(QStyle::State_Selected);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = QBrush();
        // White text suits the dark bar of a focused list; a cell for which the model gives its
        // own foreground colour keeps that colour even when selected.
        if (selected && pList->IsFocused() && !index.data(Qt::ForegroundRole).isValid())
            opt.palette.setColor(QPalette::Text, Qt::white);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // Drawn through the style directly, because the base paint() would fill the option from
        // the index again and lose the changes made to it above.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Remembers the newest editor and its cell for eventFilter. The index is persistent, so it
        // follows its row when rows are inserted or removed above it.
        pEditor = editor;
        pEditorIndex = index;
        return editor;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && editor == pEditor && pEditorIndex.isValid()) {
            const int row = pEditorIndex.row();
            const int column = pEditorIndex.column();
            switch (event->type()) {
            case QEvent::KeyPress:
                // The list sees the key before Qt's own editor handling. True ends the event here,
                // so a Tab that has moved the editor is not acted on a second time by the base
                // class.
                if (pList->CellKeyDown(row, column, static_cast<QKeyEvent *>(event)))
                    return true;
                break;
            case QEvent::FocusIn:
                // Focus changes are reported but not consumed: the base class still gets them, and
                // it commits and closes the editor when the focus leaves.
                pList->CellFocusChanged(row, column, true);
                break;
            case QEvent::FocusOut:
                pList->CellFocusChanged(row, column, false);
                break;
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

public:
    // Commits the open editor's text and closes it; true when one was open.
    bool commitAndClose()
    {
        QWidget *editor = pEditor.data();
        // An editor that Qt has closed is hidden but exists until its deferred deletion, so
        // pEditor may still point to it; the visibility test keeps it from being committed again.
        if (!editor || !editor->isVisible())
            return false;
        // Cleared before the signals, so that eventFilter no longer matches this editor and passes
        // none of its events to the list while it closes. The commit comes before the close
        // because the view lets go of the editor when closing it.
        pEditor.clear();
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

private:
    ListBoxExt *pList;
    mutable QPointer<QWidget> pEditor;
    mutable QPersistentModelIndex pEditorIndex;
};

ListBoxExt::ListBoxExt(int columns, QWidget *parent) : ListBoxBasic(columns, parent)
{
    pDelegate = new ListBoxExtDelegate(this);
    setItemDelegate(pDelegate);
    // The model asks here when it compares two text cells. Going through the virtual
    // RaiseCompareRows lets a subclass or the owner's handler decide; false means that result was
    // not filled in.
    Model()->compareTextRows = [this](int row1, int row2, int column, int &result) {
        return RaiseCompareRows(row1, row2, column, result);
    };
}

ListBoxExt::~ListBoxExt()
{
    // An open cell editor closes while the list is whole: its losing the focus reaches no
    // handler of a list half gone, and its text is not handed over.
    platform::releaseItemView(this);
    // The model is a child of the list and is destroyed after this destructor has run, so its
    // callback into the list must not stay behind.
    Model()->compareTextRows = nullptr;
}

void ListBoxExt::OpenList()
{
    // Set first, and tested in showEvent: a call made before the list is first shown keeps that
    // showing from opening it again.
    pOpened = true;
    HasCellFocus = false;
    HasFocus = false;
    // The flags are cleared before this call because it can run focusInEvent at once, which sets
    // HasFocus; clearing them afterwards would lose that.
    setFocus(Qt::OtherFocusReason);
    RowBackColorAlternating = true;
    pOldScrollPosition = 0;
    RaiseOpen();
}

void ListBoxExt::showEvent(QShowEvent *event)
{
    ListBoxBasic::showEvent(event);
    if (!pOpened)
        OpenList();
}

void ListBoxExt::AddingRow(const QString &text)
{
    AddRow(text);
    viewport()->update();
    // Raised after the row is in the model, so a receiver can read it and fill its other cells at
    // the given index.
    emit RowAdded(RowCount() - 1);
}

void ListBoxExt::InsertingRow(int row, const QString &text)
{
    InsertRow(row, text);
    viewport()->update();
    emit RowInserted(row);
}

int ListBoxExt::GetWidthOfAllColumns() const
{
    int sum = 0;
    for (int c = ColumnCount() - 1; c >= 0; --c)
        sum += columnWidth(c);
    return sum;
}

QColor ListBoxExt::CellBackgroundColor(int row) const
{
    // Selection wins over the stripes. The range is tested before Selected() because callers also
    // ask for rows below the last one, where the stripes go on.
    if (row >= 0 && row < RowCount() && Selected(row))
        return rgb(IsFocused() ? kFocusedSelectedColor : kUnfocusedSelectedFill);
    if (!RowBackColorAlternating)
        return rgb(kPlainBackground);
    const App &app = App::get();
    const QList<quint32> &colors = IsFocused() ? app.gListBackColorFocussed : app.gListBackColorBehind;
    // Even rows take the first colour and odd rows the second, so row 7 uses entry 1. White stands
    // in if the application's list has no such entry.
    return rgb(colors.value(qAbs(row) % 2, kPlainBackground));
}

void ListBoxExt::PaintCellBackground(QPainter &g, const QRect &cell, int row, int column)
{
    const int w = cell.width();
    const int h = cell.height();
    g.save();
    // From here to restore(), (0, 0) is the cell's top left corner.
    g.translate(cell.topLeft());
    if (row >= 0 && row < RowCount() && Selected(row)) {
        if (IsFocused()) {
            // The picture is stretched to the cell; a plain fill replaces it if it could not be
            // loaded.
            const QImage bar = selectionBar();
            if (bar.isNull())
                g.fillRect(0, 0, w, h, rgb(kFocusedSelectedColor));
            else
                g.drawImage(QRect(0, 0, w, h), bar);
            g.setPen(rgb(kFocusedSelectedLine));
        } else {
            // Leaves the lowest pixel row to the line drawn below: in a cell 20 high the fill
            // covers 0 to 18 and the line lies at 19.
            g.fillRect(0, 0, w, h - 1, rgb(kUnfocusedSelectedFill));
            g.setPen(rgb(kUnfocusedSelectedLine));
        }
        g.drawLine(0, h - 1, w, h - 1);
    } else if (RowBackColorAlternating) {
        g.fillRect(0, 0, w, h, CellBackgroundColor(row));
    }
    g.restore();
    // Called after restore(), so the handler paints in viewport coordinates and has to use the
    // cell rectangle for its position. Its result makes no difference here.
    RaiseCellBackgroundPaint(g, row, column, cell);
}

void ListBoxExt::paintEvent(QPaintEvent *event)
{
    // The empty area under the last row continues the stripes.
    if (RowBackColorAlternating && ColumnCount() > 0) {
        // At least 1, because the loop below advances by this height and would not end with 0.
        const int rowHeight = qMax(verticalHeader()->defaultSectionSize(), 1);
        int top = 0;
        if (RowCount() > 0) {
            const int last = RowCount() - 1;
            top = rowViewportPosition(last) + this->rowHeight(last);
        }
        QPainter g(viewport());
        // Row numbers carry on from the real ones, so the stripes alternate without a break. With
        // 3 rows of 20 pixels, a default height of 20 and a viewport 100 high, rows 3 and 4 are
        // painted at 60 and 80. The painter's block must end before the base class paints, as Qt
        // allows one active painter on a widget at a time.
        for (int row = RowCount(); top < viewport()->height(); ++row, top += rowHeight) {
            if (top + rowHeight < 0)
                continue;
            for (int c = 0; c < ColumnCount(); ++c) {
                if (isColumnHidden(c))
                    continue;
                PaintCellBackground(g, QRect(columnViewportPosition(c), top, columnWidth(c), rowHeight),
                                    row, c);
            }
        }
    }
    ListBoxBasic::paintEvent(event);

    // Scrolling is noticed while painting, so several steps between two paints raise RowScrolled
    // once, and a change that ends on the same first row raises nothing.
    const int first = ScrollPosition();
    if (first != pOldScrollPosition) {
        pOldScrollPosition = first;
        emit RowScrolled();
    }
}

void ListBoxExt::FinishEditingCellIfNecessary()
{
    pDelegate->commitAndClose();
    // Runs even when no editor was open, so the list asks for the focus in either case.
    setFocus(Qt::OtherFocusReason);
}

void ListBoxExt::ShowRowChanged(int row, bool show)
{
    Model()->SetRowMarker(row, show ? ListRowMarker::Changed : ListRowMarker::None);
}

void ListBoxExt::ShowRowUploading(int row, bool show)
{
    Model()->SetRowMarker(row, show ? ListRowMarker::Uploading : ListRowMarker::None);
}

int ListBoxExt::SearchEntry(const QString &text, int column, int startRow)
{
    const int row = ListRowsSearch::SearchEntry(*this, text, column, startRow);
    // Brings the first cell of the found row into view, whichever column matched. A negative row
    // means no match and causes no scrolling here.
    if (row >= 0)
        scrollTo(Model()->index(row, 0));
    return row;
}

int ListBoxExt::DoTolkSearchEntry(const QString &text, const QString &heading)
{
    const int row = ListRowsSearch::DoTolkSearchEntry(*this, text, heading);
    if (row >= 0)
        scrollTo(Model()->index(row, 0));
    return row;
}

QString ListBoxExt::CheckForDuplicates(int column)
{
    return ListRowsSearch::CheckForDuplicates(*this, column);
}

int ListBoxExt::DuplicateCount(int column) const
{
    return ListRowsSearch::DuplicateCount(*this, column);
}

void ListBoxExt::ReplaceEntries(const QString &search, const QString &replacement, int column,
                                int startRow)
{
    ListRowsSearch::ReplaceEntries(*this, search, replacement, column, startRow);
}

bool ListBoxExt::CellKeyDown(int row, int column, QKeyEvent *event)
{
    // Qt usually reports Shift+Tab as Backtab; both forms count as moving left.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool shift = event->key() == Qt::Key_Backtab
                       || event->modifiers().testFlag(Qt::ShiftModifier);
    // With three columns, Tab goes from 0 to 1 to 2. At column 2, or with Shift at column 0, the
    // key falls through to the owner as character 9, and to Qt's own handling if the owner returns
    // false.
    if (tab && !shift && column < ColumnCount() - 1) {
        // The text is committed before the next cell opens. The row and column are plain numbers
        // taken beforehand, so they remain usable after the editor has closed.
        pDelegate->commitAndClose();
        EditCell(row, column + 1);
        return true;
    }
    if (tab && shift && column >= 1) {
        pDelegate->commitAndClose();
        EditCell(row, column - 1);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        // A modifier alone is no key for the owner.
        return false;
    default:
        return RaiseCellKeyDown(row, column, keyText(event));
    }
}

void ListBoxExt::CellFocusChanged(int row, int column, bool gained)
{
    // The flag changes before the signal goes out, so a receiver that asks IsFocused() gets the
    // new state.
    HasCellFocus = gained;
    viewport()->update();
    if (gained)
        emit CellGotFocus(row, column);
    else
        emit CellLostFocus(row, column);
}

void ListBoxExt::focusInEvent(QFocusEvent *event)
{
    ListBoxBasic::focusInEvent(event);
    HasFocus = true;
    viewport()->update();
    emit GotFocus();
}

void ListBoxExt::focusOutEvent(QFocusEvent *event)
{
    ListBoxBasic::focusOutEvent(event);
    HasFocus = false;
    // update() only schedules the painting. When the focus moves from the list into a cell editor,
    // this event is followed by the editor's focus gain, so both flags are normally settled before
    // the rows are drawn, and they keep their focused colours.
    viewport()->update();
    emit LostFocus();
}

void ListBoxExt::wheelEvent(QWheelEvent *event)
{
    // The list scrolls itself by whole rows; the owner never sees the wheel.
    const int lines = QApplication::wheelScrollLines();
    // Qt counts 120 units for one usual wheel notch, positive when turned away from the user. At 3
    // lines per notch, +120 gives -3 and the list moves up. Multiplying before dividing keeps
    // smaller turns: 40 units still give one line, where dividing first would give 0.
    const int dy = -event->angleDelta().y() * lines / 120;
    const int dx = -event->angleDelta().x() * lines / 120;
    if (verticalScrollBar()->isVisible() && dy != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + dy * verticalScrollBar()->singleStep());
    if (horizontalScrollBar()->isVisible() && dx != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                        + dx * horizontalScrollBar()->singleStep());
    event->accept();
}

void ListBoxExt::mousePressEvent(QMouseEvent *event)
{
    // The event's position is relative to the viewport, while the owner expects list coordinates,
    // which include the heading. Below a heading 24 high in a list without a frame, y = 10 becomes
    // 34.
    const QPoint inList = viewport()->mapTo(this, event->position().toPoint());
    if (!App::get().gmIsContextualClick(*event)) {
        // The owner is asked before the base class sees the click, so returning true also prevents
        // the change of selection and the start of editing.
        if (RaiseMouseDown(inList.x(), inList.y())) {
            event->accept();
            return;
        }
        ListBoxBasic::mousePressEvent(event);
        return;
    }
    // The menu acts on the row under the pointer unless that row is part of the selection.
    const QModelIndex under = indexAt(event->position().toPoint());
    // Keeping an existing selection lets the menu act on several rows at once. A click below the
    // last row has no valid index and leaves the selection as it is.
    if (under.isValid() && !Selected(under.row()))
        SetListIndex(under.row());
    // The owner fills and shows the menu; the list only offers it.
    QMenu menu(this);
    // The menu lives on the stack and is gone when this method returns, so the owner has to show
    // it and deal with the choice within the call, and must not keep the pointer.
    RaiseMouseDownContextualMenu(&menu, columnAt(event->position().toPoint().x()));
    event->accept();
}

bool ListBoxExt::RaiseCellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell)
{
    return onCellBackgroundPaint ? onCellBackgroundPaint(g, row, column, cell) : false;
}

bool ListBoxExt::RaiseCellKeyDown(int row, int column, const QString &key)
{
    return onCellKeyDown ? onCellKeyDown(row, column, key) : false;
}

bool ListBoxExt::RaiseMouseDownContextualMenu(QMenu *menu, int column)
{
    return onMouseDownContextualMenu ? onMouseDownContextualMenu(menu, column) : false;
}

bool ListBoxExt::RaiseMouseDown(int x, int y)
{
    return onMouseDown ? onMouseDown(x, y) : false;
}

bool ListBoxExt::RaiseCompareRows(int row1, int row2, int column, int &result)
{
    // When false is returned, whether by the handler or because none is set, result must not be
    // used by the caller.
    return onCompareRows ? onCompareRows(row1, row2, column, result) : false;
}

void ListBoxExt::RaiseOpen()
{
    emit Open();
}
