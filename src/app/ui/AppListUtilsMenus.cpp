/*
 * Builds the edit and zoom parts of contextual menus, recognises right-button clicks and moves a
 * canvas along with its scroll bar. The menu builders look up each caption by the name of an
 * application bar item, so both places read alike. The entries they add carry a caption and
 * nothing else: no name, data or handler is attached here. Nothing is stored between calls, so the
 * scroll position goes back to the caller, who hands it in again.
 */
#include "app/App.h"
#include "app/ListRows.h"
#include "app/ui/MenuBar1.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

// The design captions of the Edit menu items the contextual menus copy, for as long as the
// menu bar does not have the item.
QString designCaption(const QString &itemName)
{
    static const struct
    {
        const char *name;
        const char *caption;
    } kCaptions[] = {
        {"EditCut", "&Ausschneiden"},      {"EditCopy", "&Kopieren"},
        {"EditClear", "&Löschen"},         {"EditSelectAll", "&Alles auswählen"},
        {"EditDeselectAll", "Deselect all"}, {"ViewZoomIn", "Zoom in"},
        {"ViewZoomOut", "Zoom out"},       {"ViewZoomDefault", "Zoom Standard"},
    };
    for (const auto &c : kCaptions) {
        if (itemName == QLatin1StringView(c.name))
            return QString::fromUtf8(c.caption);
    }
    return {};
}

} // namespace

QString AppListUtils::gmMenuItemCaption(const QString &itemName) const
{
    // The bar's item comes first because its text follows the chosen language. A name that neither
    // the bar nor the table has gives an empty caption.
    if (QAction *item = MenuBar1::get().item(itemName))
        return item->text();
    return designCaption(itemName);
}

void AppListUtils::SetupContextualMenuEditCutCopyClearSelect(QMenu *menu, const ListRows *list,
                                                             bool cutAndClear, bool separatorBefore,
                                                             bool separatorAfter) const
{
    if (!menu || !list || list->RowCount() < 1)
        return;
    if (separatorBefore)
        menu->addSeparator();
    // With rows but no selection, only the select-all entry is added between the separators.
    if (list->SelCount() > 0) {
        if (cutAndClear)
            menu->addAction(gmMenuItemCaption(QStringLiteral("EditCut")));
        menu->addAction(gmMenuItemCaption(QStringLiteral("EditCopy")));
        if (cutAndClear)
            menu->addAction(gmMenuItemCaption(QStringLiteral("EditClear")));
    }
    menu->addAction(gmMenuItemCaption(QStringLiteral("EditSelectAll")));
    if (list->SelCount() > 0)
        menu->addAction(gmMenuItemCaption(QStringLiteral("EditDeselectAll")));
    if (separatorAfter)
        menu->addSeparator();
}

void AppListUtils::SetupContextualMenuView(QMenu *menu) const
{
    if (!menu)
        return;
    for (const char *item : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"})
        menu->addAction(gmMenuItemCaption(QString::fromLatin1(item)));
}

void AppListUtils::SetupContextualMenuVerticalSep(QMenu *, bool) const {}

bool AppListUtils::gmIsContextualClick() const
{
    return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
}

bool AppListUtils::gmIsContextualClick(const QMouseEvent &event) const
{
    return event.button() == Qt::RightButton;
}

qint64 AppListUtils::gmScrollCanvas(QWidget *canvas, QScrollBar *bar, qint64 total, qint64 last) const
{
    if (!canvas || !bar)
        return 0;
    const qint64 range = total - canvas->height();
    const qint64 maximum = bar->maximum();
    // The bar's value is scaled to the pixels that lie outside the canvas. With total 1000, height
    // 400, maximum 100 and value 50, the offset is 50 * 600 / 100 = 300; a last offset of 240 then
    // gives dy = -60, so the content moves up. A maximum of 0 would divide by zero.
    const qint64 offset = maximum == 0 ? 0 : qint64(bar->value()) * range / maximum;
    // The limit keeps the step within what the casts to int below can hold.
    const qint64 dy = std::clamp<qint64>(last - offset, -(1 << 24), 1 << 24);
    if (canvas->isVisible()) {
        canvas->scroll(0, int(dy));
    } else {
        // A hidden canvas does not scroll: move the controls on it, so it shows right later.
        for (QWidget *child : canvas->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->move(child->x(), child->y() + int(dy));
    }
    return offset;
}
