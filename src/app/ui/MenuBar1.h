#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// One menu bar of the program as a tree of items, keyed by item name. Qt cannot share one
// QMenuBar between windows, so a bar keeps its menus and items once and gives every window that
// shows it a QMenuBar holding these same menus: a caption changed here shows in all of them.
//
// An item is a QAction: its object name is the item name; members of a control array (items
// sharing one name) carry their index. A menu is a QMenu whose menu action carries the name.
// Choosing an item dispatches by the item's name: the front window's handler of that name
// first, then the application's (see MenuDispatch). Captions are display only.
class MenuBarModel : public QObject
{
    Q_OBJECT
public:
    enum ItemKind { Plain, Quit, Prefs, About, Submenu };

    // One row of a bar's design table, in building order. `parent` is null for a top-level menu;
    // `index` is -1 for an item that is no control-array member.
    struct Row
    {
        const char *parent;
        const char *name;
        const char *caption;
        const char *shortcut = "";
        int index = -1;
        ItemKind kind = Plain;
        const char *icon = nullptr;
    };

    const QString &barName() const { return pBarName; }

    // The item with that name anywhere in the bar; for a control array, the member with that
    // index (an item outside any array answers index 0). nullptr when there is none.
    QAction *item(const QString &name, qsizetype index = 0) const;
    // The menu or submenu with that name; nullptr when none.
    QMenu *menu(const QString &name) const;
    const QList<QMenu *> &topMenus() const { return pTopMenus; }
    // Every item, depth first in menu order (menus included, as their menu actions).
    QList<QAction *> allItems() const;
    // The members of a control array, in menu order.
    QList<QAction *> members(const QString &name) const;
    // Adds a member to a control array, directly behind its last member, with the index one
    // above the highest; nullptr when the array has no member to place it after.
    QAction *appendMember(const QString &name, const QString &caption);
    // Appends an item (a separator for the caption "-") as the last entry of a menu; index -1
    // for an item outside any control array. nullptr when the bar has no such menu.
    QAction *appendItem(const QString &menuName, const QString &name, const QString &caption,
                        qint64 index);
    // Takes an item out of its menu and deletes it later.
    void removeItem(QAction *item);
    // The items with a keyboard shortcut (for windows that work with this bar without showing it).
    QList<QAction *> shortcutItems() const;

    // Gives the window a menu bar that shows this bar's menus.
    QMenuBar *attachTo(QWidget *window);
    QMenuBar *attachTo(QMainWindow *window);

    // Before a menu of this bar shows: every item whose name has a handler (in the front window
    // or the application) is enabled and the others disabled; then the application's enabling
    // and the front window's run.
    void Event_EnableMenuItems();
    // Once no menu of this bar shows: the items with a shortcut are enabled again, so their
    // shortcuts work whichever window comes to the front.
    void MenusClosed();

    static qint64 indexOf(const QAction *item);
    static ItemKind kindOf(const QAction *item);
    static MenuBarModel *barOf(const QAction *item);
    // Shows text as it is ("&" is no access-key marker in it).
    static QString literalCaption(const QString &text);

    // Runs the command of a chosen item: the front window's handler of its name when the window
    // serves this bar, then the application's; an unhandled quit item quits. Exceptions are
    // reported through App::HandleException and end the command.
    static bool dispatch(QAction *item);

    ~MenuBarModel() override;

protected:
    explicit MenuBarModel(const QString &barName);
    void build(std::initializer_list<Row> rows);

private:
    QAction *newItem(const QString &name, const QString &caption, qint64 index, ItemKind kind);
    QMenu *newMenu(const QString &name, const QString &caption);

    // Remembers an item (or a menu's action) under its name.
    void remember(QAction *item);

    QString pBarName;
    QList<QMenu *> pTopMenus;
    // Every item and menu action by name, in the order they were made: a look-up by name does
    // not walk the menus.
    QHash<QString, QList<QAction *>> pByName;
};

// The application bar: the bar of the start window and of the mfx window, and the bar whose
// commands reach every window that shows no bar of its own.
class MenuBar1 : public MenuBarModel
{
    Q_OBJECT
public:
    // The single instance; the first call builds every menu.
    static MenuBar1 &get();
    // A bar as built; the program uses the shared instance only.
    MenuBar1();
};

// The bar of the document windows and the JSON tree window.
class MenuBarMetaInfos : public MenuBarModel
{
    Q_OBJECT
public:
    static MenuBarMetaInfos &get();
    // A bar as built; the program uses the shared instance only.
    MenuBarMetaInfos();
};

// The bar of the setup, traffic log, raw sending, keyboard, special functions and stopwatch
// windows.
class MenuBarCommunicateWindows : public MenuBarModel
{
    Q_OBJECT
public:
    static MenuBarCommunicateWindows &get();
    // A bar as built; the program uses the shared instance only.
    MenuBarCommunicateWindows();
};

// A reduced copy of the application bar that no window shows; the window list keeps its Window
// menu in step all the same.
class MenuBarAboutBoxWindows : public MenuBarModel
{
    Q_OBJECT
public:
    static MenuBarAboutBoxWindows &get();
    // A bar as built; the program uses the shared instance only.
    MenuBarAboutBoxWindows();
};

// The bars other than the application bar are built when first asked for (most runs never
// show some of them): these are the ones built so far, in the order they were built.
const QList<MenuBarModel *> &LaterBarsBuilt();
// Gives a bar built now what the language switch and the window list have given the bars
// built before it (AppLanguage.cpp, AppMenuEnabling.cpp).
void FollowTheApplicationBar(MenuBarModel &bar);
// The language's captions for a bar built now, once the language has been applied (AppLanguage.cpp).
void CaptionLaterBar(MenuBarModel &bar);

// The application's menu handlers by item name, run for an item no window in front handles;
// each gets the chosen control-array member's index (-1 for other items) and returns true when
// it has handled the command. The top floor (src/shell), which knows the windows they open,
// installs them before the program starts; there are none before.
const QHash<QString, std::function<bool(qint64 index)>> &AppMenuHandlers();
void SetAppMenuHandlers(const QHash<QString, std::function<bool(qint64 index)>> &handlers);
