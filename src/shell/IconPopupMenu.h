#pragma once
#include "platform/PopupMenu.h"

// The widget implementation of the code-built pop-up menus (icon, symbol, mode and sound-type
// choices), installed by main(): a QMenu at the mouse position, pictures at their own size.
class IconPopupMenus : public platform::PopupMenus
{
public:
    int popUp(const platform::PopupMenu &menu) override;
};

class QMenu;
// Fills `menu` with the entries; each action's data is its entry index. For tests and popUp.
void fillPopupMenu(QMenu *menu, const platform::PopupMenu &entries);

#include "app/App.h"
#include "can/ReplySinks.h"
#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"

// The widget dialogs and pop-up menus the program runs with, installed while this lives: made
// once by main() (and by the benchmarks' programs, which start as main() does).
class ProgramWidgetServices
{
public:
    ProgramWidgetServices()
    {
        platform::setDialogs(&pDialogs);
        platform::setPopupMenus(&pPopupMenus);
    }
    ~ProgramWidgetServices()
    {
        platform::setPopupMenus(nullptr);
        platform::setDialogs(nullptr);
    }
    ProgramWidgetServices(const ProgramWidgetServices &) = delete;
    ProgramWidgetServices &operator=(const ProgramWidgetServices &) = delete;

private:
    // A report past those on screen goes to the traffic log.
    platform::WidgetDialogs pDialogs{WindowYesNoCancel::Make, [](const QString &text, qint64 open) {
                                         ReplyRoutes::get().AddProtocolLine(
                                             App::get().ReportNotShownLine(text, open));
                                     }};
    IconPopupMenus pPopupMenus;
};
