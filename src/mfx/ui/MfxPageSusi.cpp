/*
 * Extends a block page by three module lists, members 3 to 5, next to the plain fields that the
 * base class handles. Shown values are put into the list of their member, and a module write turns
 * the list's hex text into one write step per byte. While such a run is going the modules' read
 * and write buttons are locked, and Cleared both empties the lists and unlocks the buttons.
 */
#include "mfx/ui/MfxMiscSusiPages.h"
#include "mfx/MfxStatusTexts.h"

#include "app/App.h"
#include "controls/SmallControls.h"
#include "controls/SUSIListBox.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QGroupBox>

namespace {
const QString kList = QStringLiteral("ListboxSusiCV");
const QString kRead = QStringLiteral("PushButtonSusiReadCV");
const QString kWrite = QStringLiteral("PushButtonSusiWriteCV");
constexpr int kFirstModule = 3, kLastModule = 5;
constexpr int kFirstWritten = 2;   // rows 0 and 1 (manufacturer, version) are never written
} // namespace

MfxPageSusi::MfxPageSusi(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::SusiPage()) {}

void MfxPageSusi::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    // The module lists write their writable rows as a run; the fields as the mechanism does.
    h.bind(kWrite + QStringLiteral("_Action"), [this](MfxEvent &e) {
        if (e.index >= kFirstModule && e.index <= kLastModule)
            WriteModule(e.index);
        else
            Write(0, e.index);
        return true;
    });
    ListMenu menu;
    menu.edit = ListMenu::CopyClearSelect;
    menu.view = true;
    BindListMenu(h, kList, menu);
}

void MfxPageSusi::ShowCustom(const MfxBlockShown &shown)
{
    // qobject_cast gives null for a missing control as well as for one of another type, and the
    // value is then dropped.
    if (auto *list = qobject_cast<SUSIListBox *>(control(kList, shown.member)))
        list->SetSUSICVValue(shown.position, shown.number);
}

void MfxPageSusi::ResetCustom(int, int member)
{
    if (auto *list = qobject_cast<SUSIListBox *>(control(kList, member)))
        list->ClearSUSICVvalues(true);
}

void MfxPageSusi::Cleared()
{
    for (int k = kFirstModule; k <= kLastModule; ++k)
        ResetCustom(0, k);
    lockModuleButtons(false);
}

ListRows *MfxPageSusi::ClearTarget(int page, ListRows *focus) const
{
    // Unlike a page with a single list, a focused module list is required here, since three lists
    // could be meant.
    if (page != table().page || !focus)
        return nullptr;
    for (int k = kFirstModule; k <= kLastModule; ++k)
        if (auto *list = qobject_cast<SUSIListBox *>(control(kList, k)); list && focus == list)
            return list;
    return nullptr;
}

void MfxPageSusi::ClearSelectedRows(ListRows *target)
{
    for (int k = kFirstModule; k <= kLastModule; ++k)
        if (auto *list = qobject_cast<SUSIListBox *>(control(kList, k)); list && target == list)
            list->ClearSUSICVvalues(false);
}

void MfxPageSusi::lockModuleButtons(bool locked)
{
    // Unlocking enables only buttons that have a CV, so a module the decoder lacks stays disabled
    // after a run.
    for (int k = kFirstModule; k <= kLastModule; ++k)
        for (const QString &name : {kRead, kWrite})
            if (auto *b = qobject_cast<CVReadWritePushButton *>(control(name, k)))
                b->setEnabled(!locked && b->CVnr >= 0);
}

void MfxPageSusi::WriteModule(int k)
{
    const qint64 cv = pValues.startCV(model(), 0, k);
    auto *list = qobject_cast<SUSIListBox *>(control(kList, k));
    // A second run is refused while one is still writing rows.
    if (cv < 0 || !list || RowWritesRunning()) {
        platform::dialogs().beep();
        return;
    }
    // A value that is no byte is marked in the list and nothing at all is written.
    const QString hex = list->GetWritableSUSICVValueHexed();
    // Two hex digits stand for each row from row 2 on, so a list of 10 rows must give 16 digits;
    // another length means that a value was left out. The isEmpty test covers a list with no
    // writable rows, where the expected length is 0 as well.
    if (hex.size() != 2 * (list->RowCount() - kFirstWritten) || hex.isEmpty()) {
        platform::dialogs().beep();
        w.SetStatusText(mfxtexts::Error(App::get().gLanguage, mfxtexts::MarkedValuesNotBytes(App::get().gLanguage)),
                        true);
        return;
    }
    QList<MfxStep> steps;
    // Row 2 is written to index 3, hence the + 1. The text "0AFF" gives 10 for index 3 and 255 for
    // index 4.
    for (int i = 0; i < hex.size() / 2; ++i)
        steps << MfxStep::write(cv, kFirstWritten + 1 + i, hex.mid(2 * i, 2).toInt(nullptr, 16));
    // The page passes its own lock function, so the buttons follow the state reported by the run.
    RunRowWrites(steps, [this](bool locked) { lockModuleButtons(locked); });
}
