/*
 * Sends pop-up menus through one replaceable implementation; the built-in default picks nothing.
 */
#include "platform/PopupMenu.h"

namespace platform {
namespace {

class HeadlessPopupMenus : public PopupMenus
{
public:
    int popUp(const PopupMenu &) override { return -1; }
};

HeadlessPopupMenus gHeadless;
PopupMenus *gCurrent = &gHeadless;

} // namespace

PopupMenus &popupMenus() { return *gCurrent; }

void setPopupMenus(PopupMenus *p) { gCurrent = p ? p : &gHeadless; }

QString popUpForTag(const PopupMenu &menu)
{
    const int picked = popupMenus().popUp(menu);
    // An entry whose tag is empty looks the same to the caller as no pick.
    if (picked < 0 || picked >= menu.size() || menu[picked].isSeparator())
        return {};
    return menu[picked].tag;
}

} // namespace platform
