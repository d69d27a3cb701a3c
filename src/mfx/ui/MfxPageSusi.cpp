#include "mfx/ui/MfxMiscSusiPages.h"

#include "app/App.h"
#include "controls/SmallControls.h"
#include "controls/SUSIListBox.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxLanguageTexts.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QMenu>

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
    WindowMfxProgramming *win = &w;
    h.bind(kList + QStringLiteral("_GotFocus"), [win](MfxEvent &e) {
        win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
        return true;
    });
    h.bind(kList + QStringLiteral("_ConstructContextualMenu"), [win](MfxEvent &e) {
        auto *list = qobject_cast<ListBoxBasic *>(e.control);
        if (!list || !e.menu)
            return false;
        const App &app = App::get();
        const bool selected = list->SelCount() > 0;
        if (selected)
            for (const char *item : {"EditCopy", "EditClear"})
                e.menu->addAction(app.gmMenuItemCaption(QString::fromLatin1(item)));
        if (list->RowCount() > 0) {
            e.menu->addAction(app.gmMenuItemCaption(QStringLiteral("EditSelectAll")));
            if (selected)
                e.menu->addAction(app.gmMenuItemCaption(QStringLiteral("EditDeselectAll")));
        }
        if (!e.menu->isEmpty())
            e.menu->addSeparator();
        app.SetupContextualMenuView(e.menu);
        win->TagMenuCommands(e.menu);
        return true;
    });
    h.bind(kList + QStringLiteral("_ContextualMenuAction"), [win](MfxEvent &e) {
        if (!e.item)
            return false;
        win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
        return win->UnifiedCMMAction(win->CommandOf(e.item));
    });
}

void MfxPageSusi::AdjustToLanguage()
{
    const App &app = App::get();
    for (int k = kFirstModule; k <= kLastModule; ++k) {
        if (auto *group = qobject_cast<QGroupBox *>(control(table().sections.at(0).group, k)))
            group->setTitle(QStringLiteral("SUSI: ") + app.LanguageStringModuleNumber() + u' '
                            + QString::number(k - kFirstModule + 1));
        if (auto *list = qobject_cast<SUSIListBox *>(control(kList, k)); list && list->RowCount() >= 2) {
            list->SetCell(0, 2, mfxtext::LanguageTextHersteller());
            list->SetCell(1, 2, app.LanguageStringVersion());
        }
    }
}

void MfxPageSusi::ShowCustom(const MfxBlockShown &shown)
{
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
    for (int k = kFirstModule; k <= kLastModule; ++k)
        for (const QString &name : {kRead, kWrite})
            if (auto *b = qobject_cast<CVReadWritePushButton *>(control(name, k)))
                b->setEnabled(!locked && b->CVnr >= 0);
}

void MfxPageSusi::WriteModule(int k)
{
    const qint64 cv = pValues.startCV(model(), 0, k);
    auto *list = qobject_cast<SUSIListBox *>(control(kList, k));
    if (cv < 0 || !list || RowWritesRunning()) {
        platform::dialogs().beep();
        return;
    }
    // A value that is no byte is marked in the list and nothing at all is written.
    const QString hex = list->GetWritableSUSICVValueHexed();
    if (hex.size() != 2 * (list->RowCount() - kFirstWritten) || hex.isEmpty()) {
        platform::dialogs().beep();
        w.SetStatusText(QStringLiteral("Error: the marked values are no values from 0 to 255; nothing was written"),
                        true);
        return;
    }
    QList<MfxStep> steps;
    for (int i = 0; i < hex.size() / 2; ++i)
        steps << MfxStep::write(cv, kFirstWritten + 1 + i, hex.mid(2 * i, 2).toInt(nullptr, 16));
    RunRowWrites(steps, [this](bool locked) { lockModuleButtons(locked); });
}
