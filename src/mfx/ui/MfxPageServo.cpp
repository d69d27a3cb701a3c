/*
 * Shows two servo curves, each as a list of numbered rows beside a graph drawn from that list.
 * Values read from the decoder come in through ShowCustom, typed ones through the list itself, and
 * a change in the list's model repaints the graph. MakeAllServoListMFXRequest reads a whole curve,
 * while SendAllServoListMFXValues writes the selected rows. The window's
 * WeAreReInitializingListBox flag holds back those repaints while rows are being emptied. The
 * splitter handles shift width between a graph and its list.
 */
#include "mfx/ui/MfxBlockPages.h"
#include "mfx/MfxStatusTexts.h"

#include "app/App.h"
#include "controls/CVCanvas.h"
#include "controls/ListBoxBasic.h"
#include "controls/SmallControls.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QMouseEvent>
#include <QPointer>

namespace {
const QString kList = QStringLiteral("ListboxCVServo");
const QString kGraph = QStringLiteral("CanvasCVServo");
const QString kReadAll = QStringLiteral("PushButtonServoReadAllServoCV");
const QString kWriteSelected = QStringLiteral("PushButtonServoWriteSelectedServoCV");
const QString kSplitter = QStringLiteral("CanvasHorizontalSliderCVServo");
constexpr int kCurves = 1;   // the section of the two servo curves

// The splitter handle between a servo graph and its list: a press is taken so that the drag
// follows; every move with the left button held reports the pointer's distance from the
// handle's left edge.
class SplitterDrag : public QObject
{
public:
    SplitterDrag(QObject *parent, std::function<void(int)> drag) : QObject(parent), pDrag(std::move(drag)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        if (event->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(event);
            if (!m->buttons().testFlag(Qt::LeftButton))
                return false;
            // The position is relative to the handle, which DragSplitter moves along by the same
            // distance, so each report is a further step and not the total since the press.
            pDrag(int(m->position().x()));
            return true;
        }
        return false;
    }

private:
    std::function<void(int)> pDrag;
};
} // namespace

MfxPageServo::MfxPageServo(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::ServoPage()) {}

void MfxPageServo::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    h.bind(kReadAll + QStringLiteral("_Action"), [this](MfxEvent &e) {
        MakeAllServoListMFXRequest(e.index);
        return true;
    });
    h.bind(kWriteSelected + QStringLiteral("_Action"), [this](MfxEvent &e) {
        SendAllServoListMFXValues(e.index);
        return true;
    });
    h.bind(QStringLiteral("EditFieldSemaphoreServoCV_TextChange"), [](MfxEvent &) { return true; });
    // The graph follows its list's model (below), typed and read values alike.
    h.bind(kList + QStringLiteral("_CellTextChange"), [](MfxEvent &) { return true; });
    BindCurveListMenus(h, kList, kGraph);
    for (int n = 0; n < 2; ++n)
        if (QWidget *handle = control(kSplitter, n)) {
            handle->setCursor(Qt::SplitHCursor);
            // The filter is a child of the handle, so Qt deletes it together with the handle.
            handle->installEventFilter(new SplitterDrag(handle, [this, n](int x) { DragSplitter(n, x); }));
        }
    for (int n = 0; n < 2; ++n)
        if (auto *list = qobject_cast<ListBoxBasic *>(control(kList, n)))
            QObject::connect(list->Model(), &QAbstractItemModel::dataChanged, &pLife, [this, n] {
                // Emptying the rows changes many cells in a row; ReInitListBoxServo asks for one
                // repaint itself once it is done.
                if (!w.WeAreReInitializingListBox)
                    if (QWidget *graph = control(kGraph, n))
                        graph->update();
            });
}

void MfxPageServo::InitPage()
{
    for (int n = 0; n < 2; ++n) {
        auto *list = qobject_cast<ListBoxBasic *>(control(kList, n));
        if (!list)
            continue;
        list->DeleteAllRows();
        list->SetColumnType(0, ListCellType::Normal);
        for (int r = 0; r < kRows; ++r) {
            list->AddRow(QString::number(r + 1));
            // The first and last support points can't be typed, but they still show values that
            // were read and are still written when selected.
            list->SetCellType(r, 1, r == 0 || r == kRows - 1 ? ListCellType::Normal : ListCellType::Editable);
        }
        if (auto *graph = qobject_cast<CVCanvas *>(control(kGraph, n))) {
            graph->InitCVCanvas(list, 1, 6);
            graph->SetGrid(true);
        }
    }
    MfxBlockPage::InitPage();
}

void MfxPageServo::Cleared()
{
    ReInitListBoxServo(0, true);
    ReInitListBoxServo(1, true);
    // The buttons of the curves are usable only with their group.
    lockButtons(false);
}

// Empties the value column of all rows or of the selected ones; the row numbers in column 0 stay.
void MfxPageServo::ReInitListBoxServo(int n, bool all)
{
    auto *list = qobject_cast<ListBoxBasic *>(control(kList, n));
    if (!list)
        return;
    // The former state is put back at the end rather than false, so a caller that has already set
    // the flag keeps it set.
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    for (int r = 0; r < list->RowCount(); ++r)
        if (all || list->Selected(r))
            list->SetCell(r, 1, QString());
    w.WeAreReInitializingListBox = was;
    if (QWidget *graph = control(kGraph, n))
        graph->update();
}

void MfxPageServo::ShowCustom(const MfxBlockShown &shown)
{
    // Only the first 16 bytes of a curve are support points.
    auto *list = qobject_cast<ListBoxBasic *>(control(kList, shown.member));
    // Blocks of other sections and bytes beyond the last row are dropped here, because the member
    // number alone would also pick a list for them.
    if (!list || shown.section != kCurves || shown.position >= list->RowCount())
        return;
    list->SetCell(shown.position, 1, QString::number(shown.number));
    if (QWidget *graph = control(kGraph, shown.member))
        graph->update();
}

// Returns a list only when the page number is this page's and that list is the focus passed in;
// otherwise null.
ListRows *MfxPageServo::ClearTarget(int page, ListRows *focus) const
{
    for (int n = 0; n < 2; ++n)
        if (auto *list = qobject_cast<ListBoxBasic *>(control(kList, n)); list && page == table().page && focus == list)
            return list;
    return nullptr;
}

void MfxPageServo::ClearSelectedRows(ListRows *target)
{
    // The null check comes first because a list that can't be found also casts to null and would
    // compare equal to a null target.
    for (int n = 0; n < 2; ++n)
        if (target && target == qobject_cast<ListBoxBasic *>(control(kList, n)))
            ReInitListBoxServo(n, false);
}

void MfxPageServo::MakeAllServoListMFXRequest(int n)
{
    if (RowWritesRunning())
        return;
    // Takes away an earlier message, such as the refusal of a row by SendAllServoListMFXValues.
    w.SetStatusText(QString());
    // A start below 1 sends no request, and the list then keeps its values. Positions within the
    // curve count from 1, so the request begins at 1 while the rows begin at 0.
    const qint64 cv = pValues.startCV(model(), kCurves, n);
    // The curve is emptied only once its read was taken.
    if (cv >= 1 && w.RequestCVs(cv, 1, kRows))
        ReInitListBoxServo(n, true);
}

// Unlocking doesn't simply enable: a button also needs a CVnr of its own and a start CV for its
// curve, neither of them negative. Cleared calls this with false to have both conditions checked
// again.
void MfxPageServo::lockButtons(bool locked)
{
    for (int n = 0; n < 2; ++n)
        for (const QString &name : {kReadAll, kWriteSelected})
            if (auto *b = qobject_cast<CVReadWritePushButton *>(control(name, n)))
                b->setEnabled(!locked && b->CVnr >= 0 && pValues.startCV(model(), kCurves, n) >= 0);
}

void MfxPageServo::SendAllServoListMFXValues(int n)
{
    if (RowWritesRunning())
        return;
    w.SetStatusText(QString());
    const qint64 cv = pValues.startCV(model(), kCurves, n);
    auto *list = qobject_cast<ListBoxBasic *>(control(kList, n));
    if (cv < 1 || !list)
        return;
    if (list->SelCount() == 0) {
        w.ResponseToNoEntrySelected();
        return;
    }
    // The rows to write, checked before anything is sent: an empty or negative row is skipped,
    // a row that holds no byte value stops the run before it starts.
    QList<MfxStep> steps;
    for (int r = 0; r < list->RowCount(); ++r) {
        // A cell with nothing but spaces counts as empty.
        if (!list->Selected(r) || list->Cell(r, 1).trimmed().isEmpty())
            continue;
        bool ok = false;
        // With selected rows holding -5, 255 and 256, the first is skipped, the second is queued,
        // and the third ends the method with nothing sent, not even the 255.
        const qint64 value = MfxBlockValues::ParseNumber(list->Cell(r, 1), &ok);
        if (ok && value < 0)
            continue;
        if (!ok || value > 255) {
            platform::dialogs().beep();
            const qint64 language = App::get().gLanguage;
            // Names the row as column 0 labels it, counted from 1.
            w.SetStatusText(mfxtexts::RowProblem(language, r + 1, mfxtexts::NotAValue(language, list->Cell(r, 1), 255)),
                            true);
            return;
        }
        // The position is the row plus 1: the fifth row, r = 4, is written at position 5.
        steps << MfxStep::write(cv, r + 1, value);
    }
    // The steps can be empty here, when each selected row was empty or negative. The callback lets
    // the run lock and unlock the buttons of both curves.
    RunRowWrites(steps, [this](bool locked) { lockButtons(locked); });
}

// Moves the border by x pixels: the graph grows by x, the list shrinks by x, and the list's right
// edge stays where it was.
void MfxPageServo::DragSplitter(int n, int x)
{
    QWidget *handle = control(kSplitter, n);
    QWidget *graph = control(kGraph, n);
    QWidget *list = control(kList, n);
    if (!handle || !graph || !list)
        return;
    MfxForm &f = w.form();
    // Both rectangles are taken before anything moves, so the checks and the new sizes rest on the
    // same starting widths.
    const QRect g = f.windowRect(graph);
    const QRect l = f.windowRect(list);
    // Neither side may become 80 pixels wide or narrower.
    if (g.width() + x <= 80 || l.width() - x <= 80)
        return;
    // A move that fails the check above is dropped whole, not cut to fit. With a graph of 300 and
    // a list of 200, x = 50 gives 350 and 150, while x = 120 would leave the list 80 and changes
    // nothing.
    f.setLeft(handle, f.windowRect(handle).left() + x);
    f.setWidth(graph, g.width() + x);
    f.setWidth(list, l.width() - x);
    f.setLeft(list, l.left() + x);
    // Sums up only the moves that were carried out, so it is the net shift of this splitter.
    if (n >= 0 && n < 2)
        pSplit[n] += x;
}
