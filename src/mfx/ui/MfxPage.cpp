#include "mfx/ui/MfxPage.h"

#include "controls/ListBoxBasic.h"
#include "mfx/ui/WindowMfxProgramming.h"

void MfxPage::BindListMenu(MfxHandlers &h, const QString &list)
{
    WindowMfxProgramming *win = &w;
    h.bind(list + QStringLiteral("_GotFocus"), [win](MfxEvent &e) {
        win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
        return true;
    });
    h.bind(list + QStringLiteral("_ConstructContextualMenu"), [win](MfxEvent &e) {
        auto *l = qobject_cast<ListBoxBasic *>(e.control);
        if (!l || !e.menu)
            return false;
        l->SetupContextualMenuCopyClearCutSelect(e.menu);
        win->TagMenuCommands(e.menu);
        return true;
    });
    h.bind(list + QStringLiteral("_ContextualMenuAction"), [win](MfxEvent &e) {
        if (!e.item)
            return false;
        win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
        return win->UnifiedCMMAction(win->CommandOf(e.item));
    });
}
