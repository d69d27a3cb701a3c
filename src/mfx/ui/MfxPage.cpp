/*
 * Wires the contextual menus of lists, and of curves drawn from lists, to the window's commands.
 * One handler fills the menu when it is asked for, from the list's selection and row count at that
 * moment; a second takes the chosen entry, makes the list the focussed one and hands the entry's
 * command to the window. The handlers are bound under names made from the control's name.
 */
#include "mfx/ui/MfxPage.h"

#include "app/App.h"
#include "controls/ListBoxBasic.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QAction>
#include <QMenu>

namespace {
const char *const kCommandProperty = "mfxCommand";

void addCommand(QMenu *menu, const QString &text, MfxCommand command)
{
    menu->addAction(text)->setProperty(kCommandProperty, int(command));
}
} // namespace

void MfxPage::BindListMenu(MfxHandlers &h, const QString &control, const ListMenu &menu)
{
    // The handlers run long after this function has returned, so they hold the window's pointer
    // and copies of menu and listOf, never references to locals.
    WindowMfxProgramming *win = &w;
    const auto listOf = [win, menu](const MfxEvent &e) {
        return qobject_cast<ListBoxBasic *>(menu.list.isEmpty() ? e.control : win->form().control(menu.list, e.index));
    };
    if (menu.list.isEmpty())
        h.bind(control + QStringLiteral("_GotFocus"), [win](MfxEvent &e) {
            win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
            return true;
        });
    h.bind(control + QStringLiteral("_ConstructContextualMenu"), [win, menu, listOf](MfxEvent &e) {
        ListBoxBasic *l = listOf(e);
        // CopyGraphic may go on without a list, as its branch does not touch l; the other two edit
        // kinds dereference it.
        if (!e.menu || (!l && menu.edit != ListMenu::CopyGraphic))
            return false;
        const App &app = App::get();
        // Edit entries carry the Edit menu's captions; TagMenuCommands gives them their command.
        const auto item = [&](const char *name) { e.menu->addAction(app.gmMenuItemCaption(QString::fromLatin1(name))); };
        switch (menu.edit) {
        case ListMenu::CutCopyClearSelect:
            l->SetupContextualMenuCopyClearCutSelect(e.menu);
            break;
        case ListMenu::CopyClearSelect:
            // A list with five rows and no selection offers select all but neither copy, clear nor
            // deselect all; an empty list gets no edit entry.
            if (l->SelCount() > 0) {
                item("EditCopy");
                if (menu.copySpecial)
                    item("EditCopySpecial");
                item("EditClear");
            }
            if (l->RowCount() > 0) {
                item("EditSelectAll");
                if (l->SelCount() > 0)
                    item("EditDeselectAll");
                if (menu.copyAsSequence)
                    addCommand(e.menu, WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextCopyAsEnumeration")),
                               MfxCommand::CopyAsSequence);
            }
            break;
        case ListMenu::CopyGraphic:
            addCommand(e.menu, app.gmMenuItemCaption(QStringLiteral("EditCopy")) + u' ' + app.LanguageStringGraphic(),
                       MfxCommand::CopyGraphic);
            break;
        }
        if (menu.view) {
            if (!e.menu->isEmpty())
                e.menu->addSeparator();
            app.SetupContextualMenuView(e.menu);
        }
        win->TagMenuCommands(e.menu);
        return true;
    });
    h.bind(control + QStringLiteral("_ContextualMenuAction"), [win, listOf](MfxEvent &e) {
        if (!e.item)
            return false;
        // A curve binds no _GotFocus handler here, so its list becomes the focussed one only at
        // this point, before the command runs.
        win->thisFocussedListBox = listOf(e);
        return win->UnifiedCMMAction(win->CommandOf(e.item));
    });
}

void MfxPage::BindCurveListMenus(MfxHandlers &h, const QString &list, const QString &curve)
{
    ListMenu menu;
    menu.edit = ListMenu::CopyClearSelect;
    menu.copySpecial = menu.copyAsSequence = menu.view = true;
    BindListMenu(h, list, menu);
    // The second call reuses the settings: view stays on for the curve, and the two copy flags
    // have no effect in the CopyGraphic branch.
    menu.edit = ListMenu::CopyGraphic;
    menu.list = list;
    BindListMenu(h, curve, menu);
}
