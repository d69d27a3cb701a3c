/*
 * Fills a menu from a list of entries, shows it at the mouse pointer and returns the position of
 * the picked entry, or -1 if none was picked. The position travels in each action's data, which
 * links filling to reading the choice.
 */
#include "shell/IconPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>

namespace {

// Shows menu pictures at their own size (icons are 34 x 16, wider than the style's default).
class PictureMenuStyle : public QProxyStyle
{
public:
    explicit PictureMenuStyle(int iconExtent) : mExtent(iconExtent) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize)
            return mExtent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int mExtent;
};

} // namespace

void fillPopupMenu(QMenu *menu, const platform::PopupMenu &entries)
{
    // Starts at 16 and grows to the largest side of any picture: one of 34 x 16 gives 34, while
    // one of 100 x 20 is capped at 64 below.
    int extent = 16;
    for (const platform::PopupEntry &e : entries)
        if (!e.picture.isNull())
            extent = std::max({extent, e.picture.width(), e.picture.height()});
    auto *style = new PictureMenuStyle(std::min(extent, 64));
    // QWidget::setStyle does not take ownership, so the menu is made the parent and deletes the
    // style with itself.
    style->setParent(menu);
    menu->setStyle(style);
    for (int i = 0; i < entries.size(); ++i) {
        const platform::PopupEntry &e = entries[i];
        if (e.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(e.caption);
        if (!e.picture.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(e.picture)));
        if (e.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Separators count in i too: after one entry and a separator, the next entry returns 2.
        action->setData(i);
    }
}

int IconPopupMenus::popUp(const platform::PopupMenu &entries)
{
    QMenu menu;
    fillPopupMenu(&menu, entries);
    QAction *picked = menu.exec(QCursor::pos());
    if (!picked)
        return -1;
    bool ok = false;
    const int index = picked->data().toInt(&ok);
    return ok ? index : -1;
}
