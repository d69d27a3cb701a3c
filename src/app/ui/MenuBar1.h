#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

// The application menu bar. Qt cannot share one menu bar between windows, so this object keeps
// the menus and their items once, keyed by item name, and gives each window that shows the
// application bar its own QMenuBar holding these same menus. Captions change with the language;
// commands are found by item name, never by caption.
class MenuBar1 : public QObject
{
    Q_OBJECT
public:
    // The single instance; the first call builds every menu.
    static MenuBar1 &get();

    // The item (for a menu: its menu action) with that name; for a group of items sharing one
    // name, the member with that index. nullptr when there is none.
    QAction *item(const QString &name, qsizetype index = 0) const;
    QMenu *menu(const QString &name) const;

    // Gives the window a menu bar that shows the application menus.
    QMenuBar *attachTo(QMainWindow *window);

    // Before the menus show: the "Open recent file" entries follow the recent-file list (entries
    // below the limit are enabled when they hold a path and visible when they have a caption).
    void Event_EnableMenuItems();

private:
    MenuBar1();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    QMenu *addMenu(QMenu *parent, const QString &name, const QString &caption);

    QHash<QString, QAction *> mItems;
    QHash<QString, QMenu *> mMenus;
    QList<QMenu *> mTopMenus;
    QList<QAction *> mRecentItems;
    QList<QAction *> mLocoItems;
};
