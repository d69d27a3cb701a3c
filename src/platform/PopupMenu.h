#pragma once
#include <QImage>
#include <QList>
#include <QString>

// A pop-up menu built in code: a flat list of entries shown at the mouse position, modal until
// the user picks an entry or closes the menu. The application installs the widget
// implementation at start; without it (tests, headless use) every menu closes without a pick.
namespace platform {

struct PopupEntry
{
    QString caption; // "-" draws a separator line
    QImage picture;  // may be null
    bool checked = false;
    QString tag;

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

using PopupMenu = QList<PopupEntry>;

class PopupMenus
{
public:
    virtual ~PopupMenus() = default;
    // Shows the menu at the mouse position; the index of the picked entry, or -1 when the menu
    // was closed without a pick.
    virtual int popUp(const PopupMenu &menu) = 0;
};

// The current implementation; never null.
PopupMenus &popupMenus();
// Installs `p` (not owned); nullptr restores the headless implementation.
void setPopupMenus(PopupMenus *p);

// Shows `menu` through the current implementation; the picked entry's tag, or the empty text
// when nothing (or a separator) was picked.
QString popUpForTag(const PopupMenu &menu);

} // namespace platform
