// The track-diagram submenu of the application bar, shown from the page list that the folder
// index page left in the application object.
#include "app/App.h"
#include "app/ui/MenuBar1.h"

#include <QAction>
#include <QMenu>

void AppConnection::ShowGleisbilderPagesInMenu()
{
    const QString name = QStringLiteral("DownloadGleisbilderSubMenuItem");
    MenuBar1 &bar = MenuBar1::get();
    QMenu *menu = bar.menu(QStringLiteral("DownloadFileGleisbilderMenuItem"));
    QAction *first = bar.item(name, 0);
    if (!menu || !first)
        return;

    // "none" (index 0) stays; behind it a separator (1) and the pages (2 on) when there are any.
    QStringList wanted;
    if (!gleisbilderPages.isEmpty())
        wanted << QStringLiteral("-") << gleisbilderPages;
    QStringList shown;
    QList<QAction *> entries;
    for (QAction *a : menu->actions()) {
        if (a == first)
            continue;
        entries << a;
        shown << (a->isSeparator() ? QStringLiteral("-") : a->data().toString());
    }
    if (shown == wanted)
        return;
    for (QAction *a : std::as_const(entries))
        bar.removeItem(a);
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const bool separator = i == 0;
        QAction *a = bar.appendItem(menu->objectName(), name,
                                    separator ? wanted.at(i) : MenuBarModel::literalCaption(wanted.at(i)),
                                    qint64(i + 1));
        if (!a)
            return;
        a->setData(wanted.at(i));
        a->setEnabled(!separator);
    }
}
