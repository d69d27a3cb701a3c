/*
 * Builds the program's four menu bars from row tables and carries a chosen item to the code that
 * serves it. A model owns its menus and items and keeps them findable by name and index;
 * attachTo() puts the menus into a window's bar, and a watcher on that bar keeps fixed-width
 * windows wide enough for it. Showing a menu recomputes which items are enabled, and closing the
 * last one enables the items with shortcuts again. A triggered item goes through dispatch(): first
 * the front window's handler, then the application's table of handlers, then quitting for an item
 * of kind Quit. The application bar is reached through MenuBar1::get(); the other three are built
 * at their first get() and are then listed in laterBars() and brought in step with the application
 * bar.
 */
#include "app/ui/MenuBar1.h"

#include "app/App.h"
#include "app/ShellHooks.h"
#include "app/ui/ProgramWindow.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace {
// The index, kind and picture file travel with each action as dynamic Qt properties. The index is
// set only where a row gives one, so an item without it can be told from an item with index 0.
const char *const kIndexProperty = "menuIndex";
const char *const kKindProperty = "menuKind";
const char *const kIconFileProperty = "menuIconFile";
// Set on the menu, not on the item: it says that a connection waiting for the menu's next showing
// already exists.
const char *const kIconsPendingProperty = "menuIconsPending";

// An item's picture is read when its menu first shows it: reading pictures is most of what
// building a bar would cost, and most menus are never opened in a run.
void setIconOnFirstShow(QMenu *menu, QAction *item, const QString &file)
{
    // Stored before the check below, so that an item joining a menu that is already waiting is
    // found by the connection made for an earlier item.
    item->setProperty(kIconFileProperty, file);
    // A menu that never had the property reads as false. The eleven language items of
    // HelpSetLanguage in MenuBar1 thus share one connection.
    if (menu->property(kIconsPendingProperty).toBool())
        return;
    menu->setProperty(kIconsPendingProperty, true);
    QObject::connect(
        menu, &QMenu::aboutToShow, menu,
        [menu] {
            // Cleared because the single-shot connection is used up by this showing: a picture
            // item added afterwards has to connect again, or its picture would never be read.
            menu->setProperty(kIconsPendingProperty, false);
            for (QAction *a : menu->actions()) {
                const QString file = a->property(kIconFileProperty).toString();
                // Items without a picture file give an empty string here. An item that has an icon
                // by now keeps it.
                if (!file.isEmpty() && a->icon().isNull())
                    a->setIcon(QIcon(file));
            }
        },
        Qt::SingleShotConnection);
}

// Appends depth first: an item comes directly before the contents of the submenu it opens, which
// is the order a reader sees from top to bottom. Separators and the submenus' own actions are
// included.
void collect(QMenu *menu, QList<QAction *> &out)
{
    for (QAction *a : menu->actions()) {
        out.append(a);
        if (a->menu())
            collect(a->menu(), out);
    }
}

// A window whose width the user cannot change (a fixed size) is kept at least as wide as its
// menu bar's menus need, so every menu stands in the bar and none hides behind the bar's
// overflow arrow. The width follows the captions (a language switch), the bar's font and style,
// and a window that sets its fixed size again later. A window the user can resize keeps the
// limits it has: a narrow one can be widened to show every menu.
class WholeBarWidth : public QObject
{
public:
    // Being a child of the bar, this object lives exactly as long as the bar needs it, so neither
    // attachTo() has to keep or delete it.
    WholeBarWidth(QMenuBar *bar, QWidget *window) : QObject(bar), pBar(bar), pWindow(window)
    {
        // Both objects are watched by the one filter; eventFilter() tells them apart by comparing
        // the pointer.
        bar->installEventFilter(this);
        window->installEventFilter(this);
        // The first measurement is queued too, so it runs from the event loop after the code that
        // is still setting up the window.
        fitLater();
    }

protected:
    // Only observes: every event is passed on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // The bar takes the change in after this filter: measure once it has.
            if (watched == pBar)
                fitLater();
            break;
        // Here the fit is immediate, so the width is right before the window is used. Widening the
        // window can bring a further Resize into this filter; that one finds the width sufficient,
        // so the recursion ends.
        case QEvent::Show:
        case QEvent::Resize:
            if (watched == pWindow)
                fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The width at which the bar shows every visible menu.
    int neededWidth() const
    {
        // Takes the furthest right edge of all visible menus. QRect::right() is the last pixel
        // inside the rectangle, hence the + 1: a menu at x = 100 that is 60 wide has right() 159
        // and needs 160 pixels.
        int right = 0;
        for (QAction *a : pBar->actions())
            if (a->isVisible() && !a->isSeparator())
                right = std::max(right, pBar->actionGeometry(a).right() + 1);
        // No visible menu needs no room; fit() then leaves the window's width alone, since no
        // width is below 0.
        if (right == 0)
            return 0;
        // The geometry ends at the last menu, but the bar also keeps its style's margin and frame
        // on the right. Without them the last menu could still be pushed behind the overflow
        // arrow.
        const QStyle *style = pBar->style();
        return right + style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, pBar)
               + style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, pBar);
    }

    void fitLater()
    {
        // Gathers a burst of changes into one measurement: a language switch that changes every
        // caption of the bar sends one event for each, but only the first posts a call.
        if (pPending)
            return;
        pPending = true;
        // With this object as the context, Qt drops the queued call if the bar, and this object
        // with it, is deleted before the event loop gets to it. The flag is cleared before fit(),
        // so a change that fit() itself causes can be queued again.
        QMetaObject::invokeMethod(this, [this] {
            pPending = false;
            fit();
        }, Qt::QueuedConnection);
    }

    void fit()
    {
        // Equal limits are what makes a width fixed. The setFixedWidth() below sets both limits
        // again, so a window widened here still counts as fixed the next time.
        if (!pWindow || pWindow->minimumWidth() != pWindow->maximumWidth())
            return;
        // The window only grows. One fixed at 400 whose menus need 460 becomes 460 wide, and it
        // stays so when shorter captions later need only 420.
        const int needed = neededWidth();
        if (pWindow->width() < needed)
            pWindow->setFixedWidth(needed);
        // A bar that no layout places spans its window (a window being shown may not have told
        // the bar of its new width yet).
        if (!qobject_cast<QMainWindow *>(pWindow.data()) && pBar->width() != pWindow->width())
            pBar->resize(pWindow->width(), pBar->height());
    }

    // A plain pointer is enough, because the bar owns this object.
    QMenuBar *pBar;
    // Turns null when the window is destroyed, which fit() checks before touching it.
    QPointer<QWidget> pWindow;
    // True from posting the queued measurement until it starts to run.
    bool pPending = false;
};

// Finds the menu that directly holds the item, searching submenus depth first; null when the item
// is nowhere below `menu`. The action of a top-level menu is not found this way, since nothing
// under pTopMenus contains it.
QMenu *parentOf(QMenu *menu, const QAction *item)
{
    for (QAction *a : menu->actions()) {
        if (a == item)
            return menu;
        if (a->menu())
            if (QMenu *m = parentOf(a->menu(), item))
                return m;
    }
    return nullptr;
}
} // namespace

namespace {
// Lists the bars in the order they were built, without owning them. The application bar is not
// among them.
QList<MenuBarModel *> &laterBars()
{
    static QList<MenuBarModel *> bars;
    return bars;
}

// A bar built after the start is made as it would be had it been built with the application
// bar and kept in step since: the language's captions and the Window menu's entries.
void laterBarBuilt(MenuBarModel *bar)
{
    // Both steps belong to the first get() of a bar. They run after its constructor has filled it,
    // so the rows are there to be given captions and entries.
    laterBars().append(bar);
    FollowTheApplicationBar(*bar);
}
} // namespace

// Hands out the live list, not a copy. A get() that builds another bar appends to it, so a loop
// over it that may cause such a get() should run over a copy.
const QList<MenuBarModel *> &LaterBarsBuilt() { return laterBars(); }

// The model starts empty; the constructors of the four bars fill it through build().
MenuBarModel::MenuBarModel(const QString &barName) : pBarName(barName) {}

// The top-level menus have no parent, so they are deleted here, each taking its submenus along as
// children. This happens while pByName still exists, which the handler set in remember() needs
// when the menus' actions go. The other items are children of the model and go with it.
MenuBarModel::~MenuBarModel() { qDeleteAll(pTopMenus); }

// Creates an item and indexes it but places it in no menu; the caller does that.
QAction *MenuBarModel::newItem(const QString &name, const QString &caption, qint64 index,
                               ItemKind kind)
{
    // The parent is more than ownership: barOf() reads from it which bar an item belongs to.
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    // A negative index means the item has none. The property then stays unset and indexOf() gives
    // -1.
    if (index >= 0)
        a->setProperty(kIndexProperty, index);
    a->setProperty(kKindProperty, int(kind));
    // A separator carries no text: styles would draw it beside the line.
    if (caption == QLatin1StringView("-")) {
        a->setSeparator(true);
        a->setText(QString());
    }
    // On macOS Qt moves items with these roles into the application menu. The explicit NoRole
    // matters as well: by default Qt guesses a role from the caption, and an ordinary item could
    // be moved because of its wording.
    switch (kind) {
    case Quit: a->setMenuRole(QAction::QuitRole); break;
    case Prefs: a->setMenuRole(QAction::PreferencesRole); break;
    case About: a->setMenuRole(QAction::AboutRole); break;
    default: a->setMenuRole(QAction::NoRole); break;
    }
    // Every item takes this one route, whatever its menu. Whether dispatch() found a handler is of
    // no interest here.
    connect(a, &QAction::triggered, this, [a] { dispatch(a); });
    // Has to come after setObjectName(), because the index files the item under the name it has at
    // this moment.
    remember(a);
    return a;
}

// Adds the item to the index by name that item() and menu() search. One name may stand for many
// items: MenuBar1 has nineteen called DownloadFileSubMenuItem, told apart by their index. Each
// list is in order of creation, which need not be menu order.
void MenuBarModel::remember(QAction *item)
{
    pByName[item->objectName()].append(item);
    // An item deleted elsewhere leaves the index with it.
    connect(item, &QObject::destroyed, this, [this, item, name = item->objectName()] {
        // When destroyed() is sent, only the QObject part of the item is left. So the name was
        // captured beforehand and the pointer is only compared, never followed. The entry may be
        // gone already, because removeItem() takes it out early.
        auto it = pByName.find(name);
        if (it != pByName.end()) {
            it->removeAll(item);
            if (it->isEmpty())
                pByName.erase(it);
        }
    });
}

// Makes a menu for the top level or for a submenu; build() decides where it goes and so who
// deletes it.
QMenu *MenuBarModel::newMenu(const QString &name, const QString &caption)
{
    // Top-level menus are deleted with their bar; submenus with their menu.
    auto *m = new QMenu(caption);
    // The menu and its action get the same name. Lookups and lists work on actions, so a name set
    // on the QMenu alone would not be found.
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    // Top-level menus are marked Submenu as well. Event_EnableMenuItems() passes over this kind,
    // so a menu is not disabled for want of a handler under its name.
    m->menuAction()->setProperty(kKindProperty, int(Submenu));
    // Submenus are connected too, so enabling is worked out anew each time any menu of the bar is
    // about to be seen.
    connect(m, &QMenu::aboutToShow, this, &MenuBarModel::Event_EnableMenuItems);
    // Queued: when the user slides to the next menu of the bar, that one is showing by then.
    connect(m, &QMenu::aboutToHide, this, &MenuBarModel::MenusClosed, Qt::QueuedConnection);
    // Only the action is indexed; menu() gets from it to the QMenu.
    remember(m->menuAction());
    return m;
}

// Turns a table into menus in the order of its rows, which is the order on screen. A parent's row
// has to stand before the rows that name it, because the parent is looked up while the table is
// being read.
void MenuBarModel::build(std::initializer_list<Row> rows)
{
    for (const Row &row : rows) {
        // Names are plain identifiers, while captions hold letters such as those of "&Rückgängig"
        // and are read as UTF-8.
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        // A row without a parent is a top-level menu. It is only collected here and is seen once
        // attachTo() adds it to a window's bar.
        if (!row.parent) {
            pTopMenus.append(newMenu(name, caption));
            continue;
        }
        // The parent is found by name from the bar, anew for every item.
        QMenu *parent = menu(QString::fromLatin1(row.parent));
        Q_ASSERT(parent);
        if (row.kind == Submenu) {
            QMenu *submenu = newMenu(name, caption);
            // setParent() with the parent alone would reset the window flags, and the submenu
            // would become an ordinary child widget instead of a pop-up. Passing its own flags
            // keeps it a menu and still lets the parent delete it.
            submenu->setParent(parent, submenu->windowFlags());
            // addMenu() only shows the submenu's action; ownership came from the line before.
            parent->addMenu(submenu);
            continue;
        }
        QAction *a = newItem(name, caption, row.index, row.kind);
        // The shortcut is read without a null check, so a row without one must carry an empty
        // string, not a null pointer.
        if (*row.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // A missing picture, by contrast, is a null pointer. Registering it before the item is in
        // the menu is fine, as the menu's actions are only looked through when it shows.
        if (row.icon)
            setIconOnFirstShow(parent, a, platform::resourcePath(QString::fromLatin1(row.icon)));
        parent->addAction(a);
    }
}

// Gives every action of the bar in menu order, with top-level menus, submenus and separators among
// them. The list is made anew at each call, so it stays valid to iterate while items are added,
// though a deleted item would leave its pointer in it.
QList<QAction *> MenuBarModel::allItems() const
{
    QList<QAction *> out;
    for (QMenu *m : pTopMenus) {
        out.append(m->menuAction());
        collect(m, out);
    }
    return out;
}

QAction *MenuBarModel::item(const QString &name, qsizetype index) const
{
    const auto it = pByName.constFind(name);
    if (it == pByName.constEnd())
        return nullptr;
    // Several items of one name and index (none in the program's bars): the first in menu order.
    QAction *found = nullptr;
    // Counting the matches lets the usual case of one or none be answered from the index, without
    // walking the whole bar.
    int matches = 0;
    for (QAction *a : *it) {
        const qint64 i = indexOf(a);
        if (i == index || (i < 0 && index == 0)) {
            found = a;
            ++matches;
        }
    }
    if (matches <= 1)
        return found;
    // The index keeps creation order, and appendMember() can insert a newer item before an older
    // one. Only a walk through the menus tells which match comes first.
    const QList<QAction *> items = allItems();
    for (QAction *a : items) {
        if (a->objectName() != name)
            continue;
        const qint64 i = indexOf(a);
        if (i == index || (i < 0 && index == 0))
            return a;
    }
    return nullptr;
}

// Returns the first menu known by this name. Ordinary items of the same name are passed over; null
// if no menu has it.
QMenu *MenuBarModel::menu(const QString &name) const
{
    const auto it = pByName.constFind(name);
    if (it == pByName.constEnd())
        return nullptr;
    for (QAction *a : *it)
        if (a->menu())
            return a->menu();
    return nullptr;
}

// Gives the items of a set, those that share a name and carry an index, in menu order. Items of
// that name without an index are left out, which separates them from index 0 as item() does not.
QList<QAction *> MenuBarModel::members(const QString &name) const
{
    QList<QAction *> out;
    const QList<QAction *> items = allItems();
    for (QAction *a : items)
        if (a->objectName() == name && indexOf(a) >= 0)
            out.append(a);
    return out;
}

// Adds one more item to a set, directly behind its last member. The set must have at least one
// member to show where it lives; otherwise nothing is made and null is returned.
QAction *MenuBarModel::appendMember(const QString &name, const QString &caption)
{
    const QList<QAction *> existing = members(name);
    if (existing.isEmpty())
        return nullptr;
    QAction *last = existing.last();
    // The highest index counts, not that of the last member, so the new one is unused even if the
    // set is not in ascending order. For DownloadFileSubMenuItem as MenuBar1 is built, the highest
    // is 19 and the new item gets 20.
    qint64 highest = -1;
    for (QAction *a : existing)
        highest = std::max(highest, indexOf(a));
    // Looks for the menu that directly holds the last member, which may be a submenu several
    // levels down.
    QMenu *parent = nullptr;
    for (QMenu *m : pTopMenus)
        if ((parent = parentOf(m, last)))
            break;
    if (!parent)
        return nullptr;
    // Made only after the place is known, so a failed call leaves no item in the index without a
    // menu.
    QAction *a = newItem(name, caption, highest + 1, Plain);
    const QList<QAction *> siblings = parent->actions();
    const qsizetype position = siblings.indexOf(last);
    // insertAction() puts the item before the given one and appends it when given null, which
    // value() returns past the end. In FileOpenRecentFiles as built, a second
    // FileOpenRecentFileItem thus lands before the separator and the clear command.
    parent->insertAction(siblings.value(position + 1, nullptr), a);
    return a;
}

// Adds an item at the end of the named menu, with the index the caller gives; a negative one means
// none. Unlike appendMember() it needs no item of that name to exist and does not check whether
// name and index are taken. Null if there is no such menu.
QAction *MenuBarModel::appendItem(const QString &menuName, const QString &name,
                                  const QString &caption, qint64 index)
{
    QMenu *m = menu(menuName);
    if (!m)
        return nullptr;
    QAction *a = newItem(name, caption, index, Plain);
    m->addAction(a);
    return a;
}

// Takes the item out of the index and its menu at once, so item() and allItems() no longer give
// it, and deletes it later. Null is ignored.
void MenuBarModel::removeItem(QAction *item)
{
    if (!item)
        return;
    auto it = pByName.find(item->objectName());
    if (it != pByName.end()) {
        it->removeAll(item);
        // An empty list is dropped with its name. The handler from remember() runs when the item
        // is finally deleted and copes with finding no entry.
        if (it->isEmpty())
            pByName.erase(it);
    }
    for (QMenu *m : pTopMenus)
        if (QMenu *parent = parentOf(m, item)) {
            parent->removeAction(item);
            break;
        }
    // Deferred to the event loop, so an item may be removed while its own triggered() signal is
    // still being delivered.
    item->deleteLater();
}

// Lists the items with a keyboard shortcut in menu order, whether they are enabled or not.
QList<QAction *> MenuBarModel::shortcutItems() const
{
    QList<QAction *> out;
    const QList<QAction *> items = allItems();
    for (QAction *a : items)
        if (!a->shortcut().isEmpty())
            out.append(a);
    return out;
}

// Gives a main window a new bar showing this model's menus. addMenu() does not take the menus
// over, so they still belong to the model and outlive the window's bar.
QMenuBar *MenuBarModel::attachTo(QMainWindow *window)
{
    auto *bar = new QMenuBar(window);
    for (QMenu *m : std::as_const(pTopMenus))
        bar->addMenu(m);
    // The window takes ownership of the bar here and places it in its own layout.
    window->setMenuBar(bar);
    // Created after the menus are in the bar, and deleted with the bar, which is its parent.
    new WholeBarWidth(bar, window);
    return bar;
}

// The same for any window; a main window is passed on to the overload above, which uses its own
// place for a bar.
QMenuBar *MenuBarModel::attachTo(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window))
        return attachTo(main);
    auto *bar = new QMenuBar(window);
    for (QMenu *m : std::as_const(pTopMenus))
        bar->addMenu(m);
    // A layout keeps room for the bar above the window's contents. Without one nothing sets the
    // bar's width, and WholeBarWidth::fit() stretches it to the window.
    if (window->layout())
        window->layout()->setMenuBar(bar);
    new WholeBarWidth(bar, window);
    return bar;
}

// Gives -1 both for null and for an item without an index, so a result of 0 or more always means
// an index that was set.
qint64 MenuBarModel::indexOf(const QAction *item)
{
    const QVariant v = item ? item->property(kIndexProperty) : QVariant();
    return v.isValid() ? v.toLongLong() : -1;
}

// Null counts as Plain, so callers need not check before comparing kinds.
MenuBarModel::ItemKind MenuBarModel::kindOf(const QAction *item)
{
    return item ? ItemKind(item->property(kKindProperty).toInt()) : Plain;
}

// Relies on newItem() making the bar the item's parent. A menu's own action belongs to its menu,
// so it gives null, as null itself does.
MenuBarModel *MenuBarModel::barOf(const QAction *item)
{
    return item ? qobject_cast<MenuBarModel *>(item->parent()) : nullptr;
}

// Qt takes a single & in a caption as the mark of the access key and does not show it. Doubled it
// is shown as text: "A & B" becomes "A && B". Meant for text from outside the tables, whose own
// captions use & on purpose.
QString MenuBarModel::literalCaption(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

// Sets the enabled state in three passes, each able to overrule the one before: whether a handler
// exists at all, then the application's own conditions, then those of the front window.
void MenuBarModel::Event_EnableMenuItems()
{
    App &app = App::get();
    const auto &handlers = AppMenuHandlers();
    ProgramWindow *front = ProgramWindow::front();
    // A front window's handlers count only if it serves this bar; with no front window, only the
    // application's handlers and Quit are left.
    const bool frontServes = front && front->servesBar(this);
    const QList<QAction *> items = allItems();
    for (QAction *a : items) {
        const ItemKind kind = kindOf(a);
        if (a->isSeparator() || kind == Submenu)
            continue;
        const QString &name = a->objectName();
        // Quit stays enabled without a handler, because dispatch() ends the program for it by
        // itself. Any other item that nobody would answer is disabled.
        a->setEnabled(kind == Quit || handlers.contains(name)
                      || (frontServes && front->hasMenuHandler(name)));
    }
    // This runs inside a Qt signal, through which no exception may pass, so it is handed to the
    // application here. The front window's pass below still takes place after such a failure.
    try {
        app.Event_EnableMenuItems();
    } catch (...) {
        app.HandleException(std::current_exception(), QStringLiteral("App.Event_EnableMenuItems"));
    }
    // The application's enabling may not close windows, but the front window's may run the
    // event loop; look it up again.
    front = ProgramWindow::front();
    if (!front)
        return;
    // Put together before the call: if the window's enabling runs the event loop, the window may
    // be gone when the exception is caught, and asking it for its class name would be too late.
    const QString where = QString::fromLatin1(front->programWidget()->metaObject()->className())
                          + QStringLiteral(".EnableMenuItems");
    try {
        front->EnableMenuItems();
    } catch (...) {
        app.HandleException(std::current_exception(), where);
    }
}

// Runs after any menu or submenu of the bar has closed and acts only when the whole bar is closed.
void MenuBarModel::MenusClosed()
{
    // Closing a submenu while its parent is still open ends in this loop; enabling items then
    // would change the menu the user is looking at.
    const QList<QAction *> items = allItems();
    for (QAction *a : items)
        if (a->menu() && a->menu()->isVisible())
            return;
    // Qt ignores the shortcut of a disabled item, and the state shown in the menu was set for
    // the window in front then. Shortcuts reach the commands whatever window is in front now;
    // each handler checks its own conditions.
    for (QAction *a : items)
        if (!a->shortcut().isEmpty())
            a->setEnabled(true);
}

namespace {
// A static inside a function exists from its first use on, so the table is ready however early it
// is asked for.
QHash<QString, std::function<bool(qint64)>> &appMenuHandlerTable()
{
    static QHash<QString, std::function<bool(qint64)>> handlers;
    return handlers;
}
} // namespace

// Read access for Event_EnableMenuItems() and dispatch(). A handler receives the item's index, -1
// if it has none, and returns whether it took the command.
const QHash<QString, std::function<bool(qint64)>> &AppMenuHandlers() { return appMenuHandlerTable(); }

// Replaces the whole table instead of adding to it: handlers set earlier and not contained in the
// new one are gone.
void SetAppMenuHandlers(const QHash<QString, std::function<bool(qint64)>> &handlers)
{
    appMenuHandlerTable() = handlers;
}

// Offers the command to the front window, then to the application, then to the built-in quitting,
// and stops at the first that takes it. Returning false passes it on, while a handler that throws
// counts as having taken it, so a command that failed halfway is not run a second time elsewhere.
bool MenuBarModel::dispatch(QAction *item)
{
    if (!item)
        return false;
    App &app = App::get();
    const QString name = item->objectName();
    const qint64 index = indexOf(item);
    const MenuBarModel *bar = barOf(item);

    ProgramWindow *front = ProgramWindow::front();
    // An item of the application bar that the front window's own bar lacks still reaches the
    // front window's handler (the document window's Edit > show in mfx window).
    const bool appItemOwnBarLacks = front && bar == &MenuBar1::get() && front->menuBarModel()
                                    && front->menuBarModel() != bar && !front->menuBarModel()->item(name);
    // Example: with a front window whose own bar is MenuBarCommunicateWindows, EditCopySpecial
    // chosen in the application bar is missing from that bar and so may go to the window.
    // FileClose is in both, so it goes there only if the window serves the application bar. In
    // either case the window must have a handler for the name.
    if (front && (front->servesBar(bar) || appItemOwnBarLacks) && front->hasMenuHandler(name)) {
        // Built before the handler runs, since a command such as closing may take the window away.
        // For FileSave the text is the window's class name followed by "._FileSave_Action".
        const QString where = QString::fromLatin1(front->programWidget()->metaObject()->className())
                              + QStringLiteral("._") + name + QStringLiteral("_Action");
        try {
            if (front->runMenuHandler(name, index))
                return true;
        } catch (...) {
            app.HandleException(std::current_exception(), where);
            return true;
        }
    }
    // Reached when the front window has no handler for the item, may not be asked, or declined it.
    const auto &handlers = AppMenuHandlers();
    const auto handler = handlers.constFind(name);
    if (handler != handlers.constEnd()) {
        try {
            if ((*handler)(index))
                return true;
        } catch (...) {
            app.HandleException(std::current_exception(),
                                QStringLiteral("App._") + name + QStringLiteral("_Action"));
            return true;
        }
    }
    // Only a Quit item that nobody has taken gets here, so a handler that returns true for it
    // prevents the program from ending.
    if (kindOf(item) == Quit) {
        // Queued: the menu closes and the chosen command returns before the windows close.
        QMetaObject::invokeMethod(qApp, [] { ShellHooks::get().QuitProgram(); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

// --- the four bars ---

MenuBar1 &MenuBar1::get()
{
    // Built at the first call and never deleted here, so its menus are not torn down during static
    // destruction, when the QApplication they need may be gone. It does not go through
    // laterBarBuilt(), being the bar the others follow.
    static MenuBar1 *instance = new MenuBar1();
    return *instance;
}

MenuBar1::MenuBar1() : MenuBarModel(QStringLiteral("MenuBar1"))
{
    // A row reads parent, name, caption, shortcut, index, kind, picture. Names choose the handler
    // and indexes tell members of a set apart: lokomotive.cs2 is 1 under CS2 and 15 under CS3, so
    // renumbering changes what a handler is asked for. The single items with index 0, such as
    // "none" under recent files or the empty ControlLocoItem, give appendMember() a first member
    // to add to.
    build({
        {nullptr, "FileMenu", "&Ablage"},
        {"FileMenu", "FileOpen", "Open...", "Ctrl+O"},
        {"FileMenu", "FileOpenFolder", "Open all files..."},
        {"FileMenu", "FileOpenRecentFiles", "Open recent file", "", -1, Submenu},
        {"FileOpenRecentFiles", "FileOpenRecentFileItem", "none", "", 0},
        {"FileOpenRecentFiles", "UntitledSeparator2", "-"},
        {"FileOpenRecentFiles", "FileOpenRecentFileClear", "clear this menu"},
        {"FileMenu", "FileSave", "Save", "Ctrl+S"},
        {"FileMenu", "FileSaveAs", "Save as..."},
        {"FileMenu", "FileClose", "Close", "Ctrl+W"},
        {"FileMenu", "UntitledSeparator1", "-"},
        {"FileMenu", "FileQuit", "Quit", "Ctrl+Q", -1, Quit},

        {nullptr, "CommunicateMenu", "Verbindung"},
        {"CommunicateMenu", "CommunicateSetupMenuitem", "Verbindung initialiseren"},
        {"CommunicateMenu", "CommunicateDownloadFilesCS2MenuItem", "Download from CS2", "", -1, Submenu},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "lokomotive.cs2", "", 1},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "magnetartikel.cs2", "", 2},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "adapter6021.cs2", "", 3},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "automatik.cs2", "", 4},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "connect6021.cs2", "", 5},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "cs1.cs2", "", 6},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "fahrstrassen.cs2", "", 7},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "geraete.cs2", "", 8},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "gleisbild.cs2", "", 9},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileGleisbilderMenuItem", "gleisbilder", "", -1, Submenu},
        {"DownloadFileGleisbilderMenuItem", "DownloadGleisbilderSubMenuItem", "none", "", 0},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "mobilstationen.cs2", "", 10},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "pendelzug.cs2", "", 11},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "prefs.cs2", "", 12},
        {"CommunicateDownloadFilesCS2MenuItem", "UntitledSeparator4", "-"},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "geraet.vrs", "", 13},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "mfxdefs.cs", "", 14},
        {"CommunicateMenu", "CommunicateDownloadFilesCS3MenuItem", "Download from CS3", "", -1, Submenu},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "lokomotive.cs2", "", 15},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "magnetartikel.cs2", "", 16},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "fahrstrassen.cs2", "", 17},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "gleisbild.cs2", "", 18},
        {"CommunicateDownloadFilesCS3MenuItem", "UntitledSeparator5", "-"},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "geraet.vrs", "", 19},
        {"CommunicateDownloadFilesCS3MenuItem", "UntitledSeparator6", "-"},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "devs.json", "", 0},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "devs/gfp.json", "", 1},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "prefs.json", "", 2},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "info.json", "", 3},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "system.json", "", 4},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "cs3.json", "", 5},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "loks.json", "", 6},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "mags.json", "", 7},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "automatics.json", "", 8},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "gbs.json", "", 9},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "filemanager.json", "", 10},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "logging.json", "", 11},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "helps.json", "", 12},
        {"CommunicateMenu", "CommunicateGetDatastreamCS3MenuItem", "Get Datastream", "", -1, Submenu},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokinfo", "", 0},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "loknamen  [MS2 < v3.55]", "", 1},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "maginfo", "", 2},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokdb  [MS2]", "", 3},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lang  [MS2]", "", 4},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "ldbver  [MS2]", "", 5},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "langver  [MS2]", "", 6},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "loks  [CS2, CS3]", "", 7},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "mags  [CS2, CS3]", "", 8},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "gbs", "", 9},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "gbs-#", "", 10},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "fs", "", 11},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokstat", "", 12},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "magstat", "", 13},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "gbsstat", "", 14},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "fsstat", "", 15},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "ms2-conf  [MS2 >= v3.55]", "", 16},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokliste  [MS2 >= v3.55]", "", 17},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "files  [MS2 >= v3.55]", "", 18},
        {"CommunicateMenu", "CommunicateProtocolMenuItem", "Datenverkehr anzeigen"},
        {"CommunicateMenu", "CommunicateCommandsendMenuItem", "Befehle senden"},
        {"CommunicateMenu", "CommunicateKeyboardMM2", "Keyboard MM2"},
        {"CommunicateMenu", "CommunicateKeyboardDCC", "Keyboard DCC"},
        {"CommunicateMenu", "CommunicateMemoryRoutes", "Memory routes"},
        {"CommunicateMenu", "ComFeedbackSensorLists", "Feedback sensors lists", "", -1, Submenu},
        {"ComFeedbackSensorLists", "ComSensorListMenuItem", "Master-CS2 #0", "", 0},
        {"CommunicateMenu", "ExtrasStoppuhr", "Stopwatch..."},
        {"CommunicateMenu", "CommunicateCS2Specials", "CS2 Status..."},
        {"CommunicateMenu", "CommunicateCS2Hash", "CS2 Hash-Code..."},
        {"CommunicateMenu", "CommunicateCS2MfxCVProg", "M4 CV-Programming..."},
        {"CommunicateMenu", "UntitledSeparator0", "-"},
        {"CommunicateMenu", "ControlLocoItem", "", "", 0},

        {nullptr, "EditMenu", "&Bearbeiten"},
        {"EditMenu", "EditUndo", "&Rückgängig", "Ctrl+Z"},
        {"EditMenu", "UntitledMenu1", "-"},
        {"EditMenu", "EditCut", "&Ausschneiden", "Ctrl+X"},
        {"EditMenu", "EditCopy", "&Kopieren", "Ctrl+C"},
        {"EditMenu", "EditCopySpecial", "Kopieren mit \"CV # = ...\""},
        {"EditMenu", "EditPaste", "&Einfügen", "Ctrl+V"},
        {"EditMenu", "EditClear", "&Löschen"},
        {"EditMenu", "EditShowInWindow", "Zeige in Control-Fenster", "Ctrl+J"},
        {"EditMenu", "EditShowInM4CVWin", "Zeige in M4-CV-Fenster", "Ctrl+M"},
        {"EditMenu", "UntitledMenu0", "-"},
        {"EditMenu", "EditSelectAll", "&Alles auswählen", "Ctrl+A"},
        {"EditMenu", "EditDeselectAll", "Deselect all", "Ctrl+Shift+A"},
        {"EditMenu", "EditCopyAllWithHeader", "Alles kopieren mit Kopfzeile"},
        {"EditMenu", "EditRecalcSensorAddr", "Sensoradressen verschieben..."},
        {"EditMenu", "UntitledSeparator", "-"},
        {"EditMenu", "ViewZoomIn", "Zoom in", "Ctrl++"},
        {"EditMenu", "ViewZoomOut", "Zoom out", "Ctrl+-"},
        {"EditMenu", "ViewZoomDefault", "Zoom Standard"},

        {nullptr, "WindowListMenu", "Fenster"},
        {"WindowListMenu", "WindowListMenuItem", "keine", "", 0},

        {nullptr, "HelpMenu", "Hilfe"},
        {"HelpMenu", "HelpMenuLongAdr", "DCC long addr..."},
        {"HelpMenu", "HelpMenuCV29", "DCC CV #29..."},
        {"HelpMenu", "HelpMenuHexToDec", "Hex <--> Dec..."},
        {"HelpMenu", "HelpMenuGeneralHelp", "Programmbenutzung..."},
        {"HelpMenu", "HelpMenuGeneralM4CV", "M4 CV Programmierung..."},
        {"HelpMenu", "HelpMenuGeneralNews", "News..."},
        {"HelpMenu", "AboutMenuItem", "About BRWD...", "", -1, About},
        {"HelpMenu", "UntitledSeparator3", "-"},
        {"HelpMenu", "HelpSetLanguage", "Spracheinstellung", "", -1, Submenu},
        {"HelpSetLanguage", "HelpLanguageJapanese", "Japanese", "", -1, Plain, "JapanFlag.png"},
        {"HelpSetLanguage", "HelpLanguageGerman", "Deutsch", "", -1, Plain, "FRGFlag.png"},
        {"HelpSetLanguage", "HelpLanguageItalian", "Italiano", "", -1, Plain, "ItalianFlag.png"},
        {"HelpSetLanguage", "HelpLanguageFrench", "Francais", "", -1, Plain, "FrenchFlag.png"},
        {"HelpSetLanguage", "HelpLanguageDutch", "Nederland", "", -1, Plain, "DutchFlag.png"},
        {"HelpSetLanguage", "HelpLanguageSpanish", "Espanol", "", -1, Plain, "SpanishFlag.png"},
        {"HelpSetLanguage", "HelpLanguageEnglish", "English", "", -1, Plain, "BritishFlag.png"},
        {"HelpSetLanguage", "HelpLanguageSwedish", "Svenska", "", -1, Plain, "SwedishFlag.png"},
        {"HelpSetLanguage", "HelpLanguagePortugues", "Portugues", "", -1, Plain, "PortugalFlag.png"},
        {"HelpSetLanguage", "HelpLanguageDanish", "Dansk", "", -1, Plain, "DanishFlag.png"},
        {"HelpSetLanguage", "HelpLanguageNorwegian", "Norsk", "", -1, Plain, "NorwayFlag.png"},
        {"HelpMenu", "PreferencesMenuItem", "Preferences...", "Ctrl+,", -1, Prefs},
    });
    // Only this bar's language items carry the mark of the language in use. The same items in
    // the other bars are plain commands: checkable there, a click would leave a mark that no
    // switch clears.
    if (QMenu *languages = menu(QStringLiteral("HelpSetLanguage")))
        for (QAction *a : languages->actions())
            a->setCheckable(true);
}

// Built when first asked for, which may be long after the start or not at all.
MenuBarMetaInfos &MenuBarMetaInfos::get()
{
    static MenuBarMetaInfos *instance = nullptr;
    if (!instance) {
        // The pointer is set before laterBarBuilt() runs, so a get() reached from there returns
        // this bar instead of building a second one.
        instance = new MenuBarMetaInfos();
        laterBarBuilt(instance);
    }
    return *instance;
}

MenuBarMetaInfos::MenuBarMetaInfos() : MenuBarModel(QStringLiteral("MenuBarMetaInfos"))
{
    // Rows keep the names they have in MenuBar1 wherever they stand for the same command, so one
    // handler for FileSave serves both bars. There is no Quit item and no connection menu here;
    // dispatch() can still bring such items from the application bar to the front window.
    build({
        {nullptr, "FileMenu", "&Ablage"},
        {"FileMenu", "FileSave", "Save", "Ctrl+S"},
        {"FileMenu", "FileSaveAs", "Save as..."},
        {"FileMenu", "UntitledSeparator0", "-"},
        {"FileMenu", "FileClose", "Schließen", "Ctrl+W"},

        {nullptr, "EditMenu", "&Bearbeiten"},
        {"EditMenu", "EditUndo", "&Rückgängig", "Ctrl+Z"},
        {"EditMenu", "UntitledMenu1", "-"},
        {"EditMenu", "EditCut", "&Ausschneiden", "Ctrl+X"},
        {"EditMenu", "EditCopy", "&Kopieren", "Ctrl+C"},
        {"EditMenu", "EditPaste", "&Einfügen", "Ctrl+V"},
        {"EditMenu", "EditClear", "&Löschen"},
        {"EditMenu", "EditShowInWindow", "Zeige in Control-Fenster", "Ctrl+J"},
        {"EditMenu", "UntitledMenu0", "-"},
        {"EditMenu", "EditSelectAll", "&Alles auswählen", "Ctrl+A"},
        {"EditMenu", "EditDeselectAll", "Deselect all", "Ctrl+Shift+A"},
        {"EditMenu", "EditCopyAllWithHeader", "Alles kopieren mit Kopfzeile"},
        {"EditMenu", "EditRecalcSensorAddr", "Sensoradressen verschieben..."},
        {"EditMenu", "UntitledSeparator", "-"},
        {"EditMenu", "ViewZoomIn", "Zoom in", "Ctrl++"},
        {"EditMenu", "ViewZoomOut", "Zoom out", "Ctrl+-"},
        {"EditMenu", "ViewZommDefault", "Zoom Standard"},

        {nullptr, "WindowListMenu", "Fenster"},
        {"WindowListMenu", "WindowListMenuItem", "keine", "", 0},

        {nullptr, "HelpMenu", "Hilfe"},
        {"HelpMenu", "HelpMenuGeneralHelp", "Programmbenutzung..."},
        {"HelpMenu", "AboutMenuItem", "About BRWD...", "", -1, About},
        {"HelpMenu", "UntitledSeparator1", "-"},
        {"HelpMenu", "PreferencesMenuItem", "Preferences...", "", -1, Prefs},
    });
}

// Follows the same order as MenuBarMetaInfos::get(): store the instance first, then list it and
// bring it in step.
MenuBarCommunicateWindows &MenuBarCommunicateWindows::get()
{
    static MenuBarCommunicateWindows *instance = nullptr;
    if (!instance) {
        instance = new MenuBarCommunicateWindows();
        laterBarBuilt(instance);
    }
    return *instance;
}

MenuBarCommunicateWindows::MenuBarCommunicateWindows()
    : MenuBarModel(QStringLiteral("MenuBarCommunicateWindows"))
{
    // The smallest of the four bars: its file menu only closes, and its edit menu has neither zoom
    // nor sensor commands. WindowListMenuItem with index 0 is again the first member from which
    // the window list can grow.
    build({
        {nullptr, "FileMenu", "&Ablage"},
        {"FileMenu", "FileClose", "Schließen", "Ctrl+W"},

        {nullptr, "EditMenu", "&Bearbeiten"},
        {"EditMenu", "EditUndo", "&Rückgängig", "Ctrl+Z"},
        {"EditMenu", "UntitledMenu1", "-"},
        {"EditMenu", "EditCut", "&Ausschneiden", "Ctrl+X"},
        {"EditMenu", "EditCopy", "&Kopieren", "Ctrl+C"},
        {"EditMenu", "EditPaste", "&Einfügen", "Ctrl+V"},
        {"EditMenu", "EditClear", "&Löschen"},
        {"EditMenu", "UntitledMenu0", "-"},
        {"EditMenu", "EditSelectAll", "&Alles auswählen", "Ctrl+A"},
        {"EditMenu", "EditDeselectAll", "Deselect all", "Ctrl+Shift+A"},

        {nullptr, "WindowListMenu", "Fenster"},
        {"WindowListMenu", "WindowListMenuItem", "keine", "", 0},

        {nullptr, "HelpMenu", "Hilfe"},
        {"HelpMenu", "HelpMenuGeneralHelp", "Programmbenutzung..."},
        {"HelpMenu", "AboutMenuItem", "About BRWD...", "", -1, About},
        {"HelpMenu", "UntitledSeparator", "-"},
        {"HelpMenu", "PreferencesMenuItem", "Preferences...", "", -1, Prefs},
    });
}

// The bar joins the list of later bars once, at the call that builds it; later calls only return
// it.
MenuBarAboutBoxWindows &MenuBarAboutBoxWindows::get()
{
    static MenuBarAboutBoxWindows *instance = nullptr;
    if (!instance) {
        instance = new MenuBarAboutBoxWindows();
        laterBarBuilt(instance);
    }
    return *instance;
}

MenuBarAboutBoxWindows::MenuBarAboutBoxWindows()
    : MenuBarModel(QStringLiteral("MenuBarAboutBoxWindows"))
{
    // Carries the same download numbers as MenuBar1, so handlers read an index alike from either
    // bar. The last three datastream rows differ: they have names of their own and no index, so
    // their handlers get -1, and the set GetDatastreamCS3SubMenuItem ends at 15 here instead of
    // 18. The language rows name no picture, so no icon is ever loaded for them.
    build({
        {nullptr, "FileMenu", "&Ablage"},
        {"FileMenu", "FileOpen", "Open...", "Ctrl+O"},
        {"FileMenu", "FileOpenFolder", "Open all files..."},
        {"FileMenu", "UntitledSeparator1", "-"},
        {"FileMenu", "FileQuit", "Beenden", "Ctrl+Q", -1, Quit},

        {nullptr, "CommunicateMenu", "Verbindung"},
        {"CommunicateMenu", "CommunicateSetupMenuitem", "Verbindung initialiseren"},
        {"CommunicateMenu", "CommunicateDownloadFilesCS2MenuItem", "Download from CS2", "", -1, Submenu},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "lokomotive.cs2", "", 1},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "magnetartikel.cs2", "", 2},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "adapter6021.cs2", "", 3},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "automatik.cs2", "", 4},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "connect6021.cs2", "", 5},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "cs1.cs2", "", 6},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "fahrstrassen.cs2", "", 7},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "geraete.cs2", "", 8},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "gleisbild.cs2", "", 9},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileGleisbilderMenuItem", "gleisbilder", "", -1, Submenu},
        {"DownloadFileGleisbilderMenuItem", "DownloadGleisbilderSubMenuItem", "none", "", 0},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "mobilstationen.cs2", "", 10},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "pendelzug.cs2", "", 11},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "prefs.cs2", "", 12},
        {"CommunicateDownloadFilesCS2MenuItem", "UntitledSeparator2", "-"},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "geraet.vrs", "", 13},
        {"CommunicateDownloadFilesCS2MenuItem", "DownloadFileSubMenuItem", "mfxdefs.cs", "", 14},
        {"CommunicateMenu", "CommunicateDownloadFilesCS3MenuItem", "Download from CS3", "", -1, Submenu},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "lokomotive.cs2", "", 15},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "magnetartikel.cs2", "", 16},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "fahrstrassen.cs2", "", 17},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "gleisbild.cs2", "", 18},
        {"CommunicateDownloadFilesCS3MenuItem", "UntitledSeparator5", "-"},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadFileSubMenuItem", "geraet.vrs", "", 19},
        {"CommunicateDownloadFilesCS3MenuItem", "UntitledSeparator3", "-"},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "devs.json", "", 0},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "devs/gfp.json", "", 1},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "prefs.json", "", 2},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "info.json", "", 3},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "system.json", "", 4},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "cs3.json", "", 5},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "loks.json", "", 6},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "mags.json", "", 7},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "automatics.json", "", 8},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "gbs.json", "", 9},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "filemanager.json", "", 10},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "logging.json", "", 11},
        {"CommunicateDownloadFilesCS3MenuItem", "DownloadJsonSubMenuItem", "helps.json", "", 12},
        {"CommunicateMenu", "CommunicateGetDatastreamCS3MenuItem", "Get Datastream", "", -1, Submenu},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokinfo", "", 0},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "loknamen  [MS2 < v3.55]", "", 1},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "maginfo", "", 2},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokdb  [MS2]", "", 3},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lang  [MS2]", "", 4},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "ldbver  [MS2]", "", 5},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "langver  [MS2]", "", 6},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "loks  [CS2, CS3]", "", 7},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "mags  [CS2, CS3]", "", 8},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "gbs", "", 9},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "gbs-#", "", 10},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "fs", "", 11},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "lokstat", "", 12},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "magstat", "", 13},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "gbsstat", "", 14},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamCS3SubMenuItem", "fsstat", "", 15},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamms2confMS2v355", "ms2-conf  [MS2 >= v3.55]"},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamloklisteMS2v355", "lokliste  [MS2 >= v3.55]"},
        {"CommunicateGetDatastreamCS3MenuItem", "GetDatastreamfilesMS2v355", "files  [MS2 >= v3.55]"},
        {"CommunicateMenu", "CommunicateProtocolMenuItem", "Datenverkehr anzeigen"},
        {"CommunicateMenu", "CommunicateCommandsendMenuItem", "Befehle senden"},
        {"CommunicateMenu", "ExtrasStoppuhr", "Stoppuhr"},
        {"CommunicateMenu", "CommunicateCS2Specials", "CS2 Special"},
        {"CommunicateMenu", "UntitledSeparator0", "-"},
        {"CommunicateMenu", "ControlLocoItem", "", "", 0},

        {nullptr, "EditMenu", "&Bearbeiten"},
        {"EditMenu", "EditUndo", "&Rückgängig", "Ctrl+Z"},
        {"EditMenu", "UntitledMenu1", "-"},
        {"EditMenu", "EditCut", "&Ausschneiden", "Ctrl+X"},
        {"EditMenu", "EditCopy", "&Kopieren", "Ctrl+C"},
        {"EditMenu", "EditPaste", "&Einfügen", "Ctrl+V"},
        {"EditMenu", "EditClear", "&Löschen"},
        {"EditMenu", "EditShowInWindow", "Zeige in Control-Fenster", "Ctrl+J"},
        {"EditMenu", "UntitledMenu0", "-"},
        {"EditMenu", "EditSelectAll", "&Alles auswählen", "Ctrl+A"},
        {"EditMenu", "EditDeselectAll", "Deselect all", "Ctrl+Shift+A"},
        {"EditMenu", "UntitledSeparator", "-"},
        {"EditMenu", "ViewZoomIn", "Zoom in", "Ctrl++"},
        {"EditMenu", "ViewZoomOut", "Zoom out", "Ctrl+-"},
        {"EditMenu", "ViewZoomDefault", "Zoom Standard"},

        {nullptr, "WindowListMenu", "Fenster"},
        {"WindowListMenu", "WindowListMenuItem", "keine", "", 0},

        {nullptr, "HelpMenu", "Hilfe"},
        {"HelpMenu", "HelpMenuGeneralHelp", "Programmbenutzung..."},
        {"HelpMenu", "HelpSetLanguage", "Spracheinstellung", "", -1, Submenu},
        {"HelpSetLanguage", "HelpLanguageJapanese", "Japanese"},
        {"HelpSetLanguage", "HelpLanguageGerman", "Deutsch"},
        {"HelpSetLanguage", "HelpLanguageItalian", "Italiano"},
        {"HelpSetLanguage", "HelpLanguageFrench", "Francais"},
        {"HelpSetLanguage", "HelpLanguageDutch", "Nederland"},
        {"HelpSetLanguage", "HelpLanguageSpanish", "Espanol"},
        {"HelpSetLanguage", "HelpLanguageEnglish", "English"},
        {"HelpSetLanguage", "HelpLanguageSwedish", "Svenska"},
        {"HelpSetLanguage", "HelpLanguagePortugues", "Portugues"},
        {"HelpSetLanguage", "HelpLanguageDanish", "Dansk"},
        {"HelpSetLanguage", "HelpLanguageNorwegian", "Norsk"},
        {"HelpMenu", "AboutMenuItem", "About BRWD...", "", -1, About},
    });
}
