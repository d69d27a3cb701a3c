/*
 * Keeps a list of 30 rows in which each row holds a number and two ticks that mirror its two
 * lowest bits. User changes arrive through the model's CellAction and values from the block
 * through ShowCustom; both end in SetListBoxSemaphoreKonfigSidingsValue, which sets number and
 * ticks together. While the program changes cells it sets WeAreReInitializingListBox, so that the
 * CellAction handler ignores them. CustomTexts hands the numbers back as texts.
 */
#include "mfx/ui/MfxBlockPages.h"

#include "controls/ListBoxBasic.h"
#include "mfx/ui/WindowMfxProgramming.h"

namespace {
const QString kSidings = QStringLiteral("ListBoxSemaphoreKonfigSidings");
constexpr int kRows = 30;
constexpr int kTrack = 1, kPolarity = 2, kValue = 3;
} // namespace

MfxPageSignal::MfxPageSignal(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::SignalPage()) {}

void MfxPageSignal::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    BindListMenu(h, kSidings);
    // A user's tick or edit in the list (never a change made by the program).
    if (auto *list = w.ctl<ListBoxBasic>(kSidings))
        QObject::connect(list->Model(), &ListBoxModel::CellAction, &pLife, [this, list](int row, int column) {
            if (w.WeAreReInitializingListBox || row < 0 || row >= list->RowCount())
                return;
            // A tick builds the number anew from both boxes: track counts 1 and polarity 2, so
            // both together give 3.
            if (column == kTrack || column == kPolarity)
                SetListBoxSemaphoreKonfigSidingsValue(row, (list->CellCheck(row, kTrack) ? 1 : 0)
                                                               + (list->CellCheck(row, kPolarity) ? 2 : 0));
            else if (column == kValue)
                SetListBoxSemaphoreKonfigSidingsValue(row, MfxBlockValues::LeadingNumber(list->Cell(row, kValue)));
        });
}

void MfxPageSignal::InitPage()
{
    if (auto *list = w.ctl<ListBoxBasic>(kSidings)) {
        const bool was = w.WeAreReInitializingListBox;
        w.WeAreReInitializingListBox = true;
        list->DeleteAllRows();
        list->SetColumnType(0, ListCellType::Normal);
        list->SetColumnType(kTrack, ListCellType::CheckBox);
        list->SetColumnType(kPolarity, ListCellType::CheckBox);
        list->SetColumnType(kValue, ListCellType::Editable);
        for (int r = 0; r < kRows; ++r)
            list->AddRow(QStringLiteral("#") + QString::number(r + 1));
        w.WeAreReInitializingListBox = was;
    }
    MfxBlockPage::InitPage();
}

// Leaves the number cell empty rather than 0, and unticks both boxes, in all rows or only in the
// selected ones.
void MfxPageSignal::ReInitListBoxSemaphoreKonfigSidings(bool allRows)
{
    auto *list = w.ctl<ListBoxBasic>(kSidings);
    if (!list)
        return;
    // Saved and restored, so that a call made while the flag is already set doesn't clear it too
    // early.
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    for (int r = 0; r < list->RowCount(); ++r)
        if (allRows || list->Selected(r)) {
            list->SetCellCheck(r, kTrack, false);
            list->SetCellCheck(r, kPolarity, false);
            list->SetCell(r, kValue, QString());
        }
    w.WeAreReInitializingListBox = was;
}

// A row outside the list is ignored.
void MfxPageSignal::SetListBoxSemaphoreKonfigSidingsValue(int row, qint64 value)
{
    auto *list = w.ctl<ListBoxBasic>(kSidings);
    if (!list || row < 0 || row >= list->RowCount())
        return;
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    list->SetCell(row, kValue, QString::number(value));
    // Only bits 0 and 1 reach the ticks; the number keeps its higher bits. A 6 shows as 6 with
    // polarity ticked and track not.
    list->SetCellCheck(row, kTrack, value & 1);
    list->SetCellCheck(row, kPolarity, value & 2);
    w.WeAreReInitializingListBox = was;
}

ListRows *MfxPageSignal::ClearTarget(int page, ListRows *focus) const
{
    auto *list = w.ctl<ListBoxBasic>(kSidings);
    // The list counts as the target only on this page and when it is the focus passed in.
    return list && page == table().page && focus == list ? list : nullptr;
}

void MfxPageSignal::ClearSelectedRows(ListRows *target)
{
    if (target && target == w.ctl<ListBoxBasic>(kSidings))
        ReInitListBoxSemaphoreKonfigSidings(false);
}

void MfxPageSignal::ShowCustom(const MfxBlockShown &shown)
{
    // Section and member aren't looked at: the position alone selects the row, counted from 0.
    SetListBoxSemaphoreKonfigSidingsValue(shown.position, shown.number);
}

void MfxPageSignal::Cleared()
{
    ReInitListBoxSemaphoreKonfigSidings(true);
}

// Whichever block is reset, the whole list is emptied.
void MfxPageSignal::ResetCustom(int, int)
{
    ReInitListBoxSemaphoreKonfigSidings(true);
}

QStringList MfxPageSignal::CustomTexts(int, int) const
{
    QStringList texts;
    auto *list = w.ctl<ListBoxBasic>(kSidings);
    // There are 30 texts in every case, with an empty one for a missing list or row, so that the
    // index of a text is its row.
    for (int r = 0; r < kRows; ++r)
        texts << (list && r < list->RowCount() ? list->Cell(r, kValue) : QString());
    return texts;
}
