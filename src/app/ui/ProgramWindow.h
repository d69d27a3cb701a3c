#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class MenuBarModel;
class QWidget;

// What every window of the program offers the menus and the language switch. A window class
// derives from its Qt widget class first and from this class second, and passes itself:
//
//     class WindowHexer : public QWidget, public ProgramWindow
//     { WindowHexer() : QWidget(nullptr, Qt::Window), ProgramWindow(this) { ... } };
//
// The window then belongs to the program's window list (front first, in the order the windows
// were last activated or shown), receives its menu commands while it is in front, and is told
// when the language changes.
class ProgramWindow
{
public:
    explicit ProgramWindow(QWidget *window);
    virtual ~ProgramWindow();
    ProgramWindow(const ProgramWindow &) = delete;
    ProgramWindow &operator=(const ProgramWindow &) = delete;

    QWidget *programWidget() const { return pWidget; }

    // The language has changed: re-caption for App::gLanguage. Windows that keep their texts do
    // nothing (the default).
    virtual void LanguageChanged() {}
    // A menu is about to show while this window is in front: set the enabled state of the items
    // the window handles. The default runs the window-list check (App::CheckWindowListMenu).
    virtual void EnableMenuItems();
    // The window list's frame type: 0 for an ordinary window; dialogs give another value.
    virtual int FrameType() const { return 0; }

    // The bar the window shows; nullptr when it works with the application bar.
    MenuBarModel *menuBarModel() const { return pBar; }
    // True when this window's handlers serve items of `bar`.
    bool servesBar(const MenuBarModel *bar) const;
    bool hasMenuHandler(const QString &name) const { return pHandlers.contains(name); }
    // Runs the window's handler of that item name (index: the control-array member, else -1).
    // False when there is none or it did not handle the command. Exceptions pass on.
    bool runMenuHandler(const QString &name, qint64 index);

    // The registered windows, front first (hidden ones included).
    static QList<ProgramWindow *> windows();
    // The frontmost visible window; nullptr when none is visible.
    static ProgramWindow *front();
    // The registered window of a widget; nullptr when it is none.
    static ProgramWindow *of(const QWidget *widget);
    // Makes the window visible and brings it to the front.
    static void bringToFront(QWidget *widget);
    // Puts a registered window in front of the others in the window list.
    static void markFront(ProgramWindow *window);

protected:
    // Shows `bar` as the window's menu bar. A window that never calls it works with the
    // application bar: that bar's shortcuts reach it while it is in front.
    void useMenuBar(MenuBarModel &bar);
    // Binds a menu handler to an item name; it returns true when it has handled the command.
    void bindMenuHandler(const QString &name, std::function<bool(qint64 index)> handler);
    void bindMenuHandler(const QString &name, std::function<bool()> handler);

private:
    QWidget *pWidget;
    MenuBarModel *pBar = nullptr;
    QHash<QString, std::function<bool(qint64)>> pHandlers;
};
