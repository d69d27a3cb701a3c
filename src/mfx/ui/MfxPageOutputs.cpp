/*
 * Connects the outputs list with the CV engine. Calls from the walk add rows, read answers fill
 * their cells, and an accepted or refused edit marks its row as changed. A write selects the
 * changed rows, plans all their bytes, hands the steps to the engine and clears a mark when the
 * acknowledgements are complete. The window's WeAreReInitializingListBox is raised while the
 * program alters cells, so that the cell handler does not take them for edits. pWriteRunning and
 * pEditedDuringWrite link edits to a write that is still under way.
 */
#include "mfx/ui/MfxPageOutputs.h"
#include "mfx/MfxStatusTexts.h"

#include "app/App.h"
#include "controls/ListBoxExt.h"
#include "mfx/MfxBlockValues.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxPageCalls.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>

#include <memory>

using namespace mfxoutputs;

namespace {
const QString kList = QStringLiteral("ListboxOutputs");
const QString kRead = QStringLiteral("PushButtonOutputsReadAllCVs");
const QString kWrite = QStringLiteral("PushButtonOutputsWriteSelectedCVs");
constexpr qint64 kOutputsBlock = 7;
} // namespace

MfxPageOutputs::MfxPageOutputs(WindowMfxProgramming &window) : MfxPage(window) {}

ListBoxExt *MfxPageOutputs::list() const
{
    return w.ctl<ListBoxExt>(kList);
}

OutputsList MfxPageOutputs::rows() const
{
    // The list has to exist, since its pointer is followed directly; the methods here test list()
    // before they come this way.
    return OutputsList(*list()->Model());
}

QString MfxPageOutputs::LanguageTextVorne()
{
    return WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextVorne"));
}

QString MfxPageOutputs::LanguageTextHinten()
{
    return WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextHinten"));
}

void MfxPageOutputs::BindHandlers(MfxHandlers &h)
{
    h.bind(kRead + QStringLiteral("_Action"), [this](MfxEvent &) {
        ReadAllOutputsGroupEntries();
        return true;
    });
    h.bind(kWrite + QStringLiteral("_Action"), [this](MfxEvent &) {
        SendAllChangedOutputsMFXValues();
        return true;
    });
    // A finished edit of the user runs it, never a cell the program sets while refilling.
    h.bind(kList + QStringLiteral("_CellAction"), [this](MfxEvent &e) {
        if (w.WeAreReInitializingListBox)
            return true;
        ListBoxOutputsCellActions(e.row, e.column);
        return true;
    });
    h.bind(kList + QStringLiteral("_CellClick"),
           [this](MfxEvent &e) { return ListboxOutputs_CellClick(e.row, e.column, e.x, e.y); });
    h.bind(kList + QStringLiteral("_CellBackgroundPaint"), [this](MfxEvent &e) {
        ListBoxExt *l = list();
        // The triangle marks only the cells that have a pop-up. It sits 2 pixels from the right
        // edge of the cell and 1 pixel below its top.
        if (!e.painter || !l || !IsPopupCell(*l->Model(), e.row, e.column))
            return true;
        const QImage triangle = platform::picture(QStringLiteral("blacktriangleformenu.png"));
        e.painter->drawImage(e.rect.left() + e.rect.width() - triangle.width() - 2, e.rect.top() + 1, triangle);
        return true;
    });
    ListMenu menu;
    menu.edit = ListMenu::CopyClearSelect;
    menu.view = true;
    BindListMenu(h, kList, menu);

    ListBoxExt *l = list();
    // Without the list the handlers above stay bound, but there is no mouse hook to set.
    if (!l)
        return;
    // A left click on a cell runs CellClick with the position inside the cell; when it declines,
    // the list handles the click as usual.
    l->onMouseDown = [this, l](int x, int y) {
        // The hook gets the position relative to the list, while indexAt and visualRect count from
        // the viewport, so the viewport's offset comes off first.
        const QPoint at = QPoint(x, y) - l->viewport()->pos();
        const QModelIndex index = l->indexAt(at);
        // A click beside the cells is declined, which leaves it to the list.
        if (!index.isValid())
            return false;
        const QRect cell = l->visualRect(index);
        MfxEvent e;
        e.row = index.row();
        e.column = index.column();
        e.x = at.x() - cell.left();
        e.y = at.y() - cell.top();
        return w.form().Raise(l, QStringLiteral("CellClick"), e);
    };
}

void MfxPageOutputs::InitPage()
{
    InitListboxOutputs();
    ClearAllOutputsCVs();
}

void MfxPageOutputs::ClearValues()
{
    InitListboxOutputs();
}

void MfxPageOutputs::InitListboxOutputs()
{
    if (!list())
        return;
    // The earlier state of the flag is put back instead of false, so that a call made while the
    // flag is already up does not end the outer caller's protection.
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    rows().InitListboxOutputs();
    w.WeAreReInitializingListBox = was;
}

void MfxPageOutputs::ClearAllOutputsCVs()
{
    if (!list())
        return;
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    rows().ClearAllOutputsCVs();
    w.WeAreReInitializingListBox = was;
}

void MfxPageOutputs::StructureChanged(int which)
{
    // A new walk has just reset the root description: the rows of the previous decoder go,
    // whether or not the values are cleared on a new search.
    if (which != -3)
        return;
    // One byte with content means that the description is not freshly reset, and the rows stay. A
    // list without entries counts as reset too.
    for (const QString &byte : w.engine().model().rootDescription)
        if (!byte.isEmpty())
            return;
    InitListboxOutputs();
}

void MfxPageOutputs::PageCall(const MfxPageCall &call)
{
    if (call.kind != MfxPageCall::EnableOutputs || call.args.size() < 4 || !list())
        return;
    // New rows are filled by the program, so the flag keeps their cells from running the edit
    // handler.
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    const bool added = rows().EnableOutputs(call.args[0], call.args[1], call.args[2], call.args[3],
                                            App::get().LanguageStringLicht(), LanguageTextVorne(),
                                            LanguageTextHinten());
    w.WeAreReInitializingListBox = was;
    // The two buttons become usable only when the call really added something; a call that adds
    // nothing leaves them as they are.
    if (added)
        for (const QString &name : {kRead, kWrite})
            if (QWidget *b = w.form().control(name))
                b->setEnabled(true);
}

void MfxPageOutputs::PageValue(const MfxPageValue &value)
{
    if (value.receiver != MfxPageValue::SetMFXOutputsValue || !list())
        return;
    // Without the flag an arriving value could pass for an edit, mark its row as changed and be
    // sent back with the next write.
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    rows().SetMFXOutputsValue(value.cv, value.index, value.value);
    w.WeAreReInitializingListBox = was;
}

void MfxPageOutputs::Layout(int, int windowHeight)
{
    ListBoxExt *l = list();
    MfxPagePanel *panel = w.form().pagePanel();
    if (!l || !panel)
        return;
    const QRect p = w.form().windowRect(panel);
    const QRect r = w.form().windowRect(l);
    // The list keeps its top edge, leaves 9 pixels on both sides and ends 30 above the bottom of
    // the window. A panel 600 wide gives a list 582 wide; a window 500 high with the list at 120
    // gives a height of 350. Tiny windows give 0, never a negative size.
    w.form().setWindowRect(l, QRect(p.left() + 9, r.top(), std::max(0, p.width() - 18),
                                    std::max(0, windowHeight - 30 - r.top())));
}

// ---- reading ----

void MfxPageOutputs::ReadAllOutputsGroupEntries()
{
    ListBoxExt *l = list();
    if (!l)
        return;
    // One run at a time: a read during a write would empty the rows being written.
    if (w.engine().busy()) {
        platform::dialogs().beep();
        return;
    }
    w.SetStatusText(QString());
    OutputsList r = rows();
    QList<MfxStep> steps;
    // A row without a CV or a size has no bytes to ask for and is passed over; every other row
    // becomes one step that starts at index 1.
    for (int row = 0; row < l->RowCount(); ++row)
        if (r.RowCV(row) >= 1 && r.RowSize(row) >= 1)
            steps << MfxStep::read(r.RowCV(row), 1, r.RowSize(row));
    // With nothing to read, the values are emptied without using the engine.
    if (steps.isEmpty()) {
        ClearAllOutputsCVs();
        return;
    }
    if (!w.BindEngineToAddress())
        return;
    // The rows are emptied only once their reads were taken.
    if (w.engine().Run(steps))
        ClearAllOutputsCVs();
}

// ---- writing ----

void MfxPageOutputs::SendAllChangedOutputsMFXValues()
{
    ListBoxExt *l = list();
    if (!l)
        return;
    OutputsList r = rows();
    // The selection is replaced, not extended: a changed row is selected, an unchanged one loses
    // its selection. This hands the rows over, since the method called next writes whatever is
    // selected. When nothing was changed, that method reports an empty selection.
    for (int row = 0; row < l->RowCount(); ++row)
        l->SetSelected(row, r.ListBoxOutputsIsChanged(row));
    SendAllSelectedOutputsMFXValues();
}

void MfxPageOutputs::SendAllSelectedOutputsMFXValues()
{
    ListBoxExt *l = list();
    if (!l)
        return;
    w.SetStatusText(QString());
    // Without a start CV for the block the decoder has no known outputs, and the method ends
    // without a message.
    if (w.engine().model().GetBlockStartCV(kOutputsBlock) < 1)
        return;
    if (w.engine().busy()) {
        platform::dialogs().beep();
        return;
    }
    if (!w.BindEngineToAddress())
        return;
    QList<int> selected;
    for (int row = 0; row < l->RowCount(); ++row)
        if (l->Selected(row))
            selected << row;
    if (selected.isEmpty()) {
        w.ResponseToNoEntrySelected();
        return;
    }
    OutputsList r = rows();
    // All selected rows are planned before the first byte goes out. In the plan, rowCVs and
    // bytesPerRow run in parallel: entry i of both belongs to the same row.
    const WritePlan plan = r.PlanWrite(selected);
    if (!plan.error.isEmpty()) {
        // Checked before anything is sent: a byte that is no value stops the whole write.
        platform::dialogs().beep();
        l->Model()->SetCellMarked(plan.errorRow, plan.errorColumn, true);
        const qint64 language = App::get().gLanguage;
        w.SetStatusText(mfxtexts::Error(language, l->Cell(plan.errorRow, kIndexColumn) + QStringLiteral(": ")
                                                      + mfxtexts::WithoutError(language, plan.error)),
                        true);
        return;
    }
    // Rows that send nothing are done at once.
    for (int i = 0; i < plan.rowCVs.size(); ++i)
        if (plan.bytesPerRow[i] == 0)
            r.ListboxOutputsMarkAsChanged(r.FindRow(plan.rowCVs[i]), false);
    // Nothing is left to send, and the marks have already been cleared above.
    if (plan.steps.isEmpty())
        return;

    // Both handlers below run after this method has returned and must see the same counts, hence a
    // shared table. It counts acknowledged bytes by element CV.
    auto acknowledged = std::make_shared<QHash<qint64, int>>();
    // The window may be closed before the run ends. The final handler tests this pointer before it
    // touches any member of the page.
    QPointer<WindowMfxProgramming> win(&w);
    // Edits noted for an earlier run must not keep marks alive in this one, so the set is emptied
    // before the start.
    pEditedDuringWrite.clear();
    const bool started = w.engine().Run(
        plan.steps,
        [acknowledged](const MfxResult &result) {
            if (result.ok())
                ++(*acknowledged)[result.step.cv];
        },
        [this, win, acknowledged, plan](const MfxResult &last) {
            if (!win)
                return;
            pWriteRunning = false;
            ListBoxExt *l = list();
            if (!l)
                return;
            OutputsList r = rows();
            int failed = 0, written = 0;
            for (int i = 0; i < plan.rowCVs.size(); ++i) {
                const qint64 cv = plan.rowCVs[i];
                if (plan.bytesPerRow[i] == 0)
                    continue;
                // This counts the rows that had bytes to send, failed ones included. With four
                // such rows and one failure the message gets 1 and 4.
                ++written;
                // A row is done only when every planned byte was acknowledged. With 3 bytes
                // planned and 2 acknowledged it counts as failed and keeps its mark, so the next
                // write of changed rows takes it again.
                if (acknowledged->value(cv) < plan.bytesPerRow[i]) {
                    ++failed;
                    continue;
                }
                // A row edited again while it was written keeps its mark for the next write.
                if (!pEditedDuringWrite.contains(cv))
                    r.ListboxOutputsMarkAsChanged(r.FindRow(cv), false);
            }
            pEditedDuringWrite.clear();
            // After a cancel no failure is reported, though rows that were not finished still keep
            // their marks.
            if (failed > 0 && last.outcome != MfxResult::Cancelled)
                w.SetStatusText(mfxtexts::Error(App::get().gLanguage,
                                                mfxtexts::RowsNotWritten(App::get().gLanguage, failed, written)),
                                true);
        });
    if (!started) {
        // Refused for another decoder than the one read: the engine has beeped.
        if (w.engine().busy())
            platform::dialogs().beep();
        return;
    }
    // This relies on the engine calling the final handler only after Run has returned, as that
    // handler takes the flag down again.
    pWriteRunning = true;
}

// ---- editing ----

void MfxPageOutputs::ListBoxOutputsCellActions(int row, int column)
{
    ListBoxExt *l = list();
    if (!l || row < 0 || row >= l->RowCount() || column < 0 || column >= l->ColumnCount())
        return;
    const EditResult edit = CleanEditedValue(l->Cell(row, column));
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    // A good value is written back in its cleaned form and loses an earlier error mark. A refused
    // one stays as typed and gets the mark.
    if (edit.ok)
        l->SetCell(row, column, edit.text);
    l->Model()->SetCellMarked(row, column, !edit.ok);
    w.WeAreReInitializingListBox = was;
    if (!edit.ok) {
        platform::dialogs().beep();
        w.SetStatusText(edit.error, true);
    }
    OutputsList r = rows();
    r.MarkValueEdited(row, column);
    r.ListboxOutputsMarkAsChanged(row, true);
    // The running write was planned with the previous value. Noting the CV keeps the final handler
    // from clearing the mark of this newer one.
    if (pWriteRunning)
        pEditedDuringWrite.insert(r.RowCV(row));
}

bool MfxPageOutputs::ListboxOutputs_CellClick(int row, int column, int x, int)
{
    ListBoxExt *l = list();
    if (!l || !IsPopupCell(*l->Model(), row, column))
        return false;
    l->SetListIndex(row);
    // Only the right end of the cell opens the pop-up. With a column 100 wide and a picture 10
    // wide the zone is 12, so a click at x 87 edits the text and one at 88 opens the menu.
    const int zone = platform::picture(QStringLiteral("blacktriangleforiconmenu.png")).width() + 2;
    if (x < l->columnWidth(column) - zone) {
        l->EditCell(row, column);
        return true;
    }
    const qint64 current = MfxBlockValues::LeadingNumber(l->Cell(row, column));
    // The list may be gone or shorter by the time the pop-up returns, so the pointer and the row
    // are both tested again before use.
    QPointer<ListBoxExt> alive(l);
    const QString picked = column == kModeColumn ? App::get().M4OutputsModusBox(current)
                                                 : App::get().M4OutputsSoundTypeBox(current);
    if (!alive || row >= l->RowCount())
        return true;
    // Without a pick from the menu the cell opens for typing.
    if (picked.isEmpty()) {
        l->EditCell(row, column);
        return true;
    }
    l->SetCell(row, column, picked);
    // A picked value takes the same path as a typed one, including the check and the changed mark.
    ListBoxOutputsCellActions(row, column);
    return true;
}
