#include "app/ui/MenuBar1.h"

#include "app/App.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
struct LanguageItem
{
    const char *name;
    const char *caption;
    qint64 code;
};

const LanguageItem kLanguageItems[] = {
    {"HelpLanguageEnglish", "English", 0},    {"HelpLanguageFrench", "Francais", 1},
    {"HelpLanguageGerman", "Deutsch", 2},     {"HelpLanguageItalian", "Italiano", 3},
    {"HelpLanguageDutch", "Nederland", 4},    {"HelpLanguageSwedish", "Svenska", 5},
    {"HelpLanguageSpanish", "Espanol", 6},    {"HelpLanguageDanish", "Dansk", 7},
    {"HelpLanguagePortugues", "Portugues", 8}, {"HelpLanguageNorwegian", "Norsk", 9},
    {"HelpLanguageJapanese", "Japanese", 11},
};

// Menu captions treat "&" as a mnemonic marker; file names show it as it is.
QString literalCaption(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}
} // namespace

MenuBar1 &MenuBar1::get()
{
    // Lives for the whole run, like the application object.
    static MenuBar1 *instance = new MenuBar1();
    return *instance;
}

QAction *MenuBar1::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    menu->addAction(action);
    mItems.insert(name, action);
    return action;
}

QMenu *MenuBar1::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (parent)
        parent->addMenu(menu);
    else
        mTopMenus.append(menu);
    mMenus.insert(name, menu);
    mItems.insert(name, menu->menuAction());
    return menu;
}

MenuBar1::MenuBar1()
{
    // File menu.
    QMenu *file = addMenu(nullptr, QStringLiteral("FileMenu"), QStringLiteral("&Ablage"));
    QAction *open = addItem(file, QStringLiteral("FileOpen"), QStringLiteral("Open..."));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(open, &QAction::triggered, this, [] { App::get()._FileOpen_Action(); });
    QMenu *recent = addMenu(file, QStringLiteral("FileOpenRecentFiles"), QStringLiteral("Open recent file"));
    auto *clear = new QAction(QStringLiteral("clear this menu"), this);
    clear->setObjectName(QStringLiteral("FileOpenRecentFileClear"));
    mItems.insert(clear->objectName(), clear);
    connect(clear, &QAction::triggered, this, [] { App::get()._FileOpenRecentFileClear_Action(); });
    connect(recent, &QMenu::aboutToShow, this, &MenuBar1::Event_EnableMenuItems);
    connect(file, &QMenu::aboutToShow, this, &MenuBar1::Event_EnableMenuItems);
    QAction *close = addItem(file, QStringLiteral("FileClose"), QStringLiteral("Close"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // The front window's own close command.
    connect(close, &QAction::triggered, this, [] {
        if (QWidget *w = QApplication::activeWindow())
            w->close();
    });
    file->addSeparator();
    QAction *quit = addItem(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    // Communicate menu.
    QMenu *communicate = addMenu(nullptr, QStringLiteral("CommunicateMenu"), QStringLiteral("Verbindung"));
    QAction *setup = addItem(communicate, QStringLiteral("CommunicateSetupMenuitem"),
                             QStringLiteral("Initialising the connection..."));
    connect(setup, &QAction::triggered, this, [] { App::get()._CommunicateSetupMenuitem_Action(); });
    communicate->addSeparator();
    // The loco-window list; member 0 belongs to the design and is hidden at start.
    QAction *loco = addItem(communicate, QStringLiteral("ControlLocoItem"), QStringLiteral("Loco"));
    mLocoItems.append(loco);

    // Help menu.
    QMenu *help = addMenu(nullptr, QStringLiteral("HelpMenu"), QStringLiteral("Hilfe"));
    QAction *about = addItem(help, QStringLiteral("AboutMenuItem"), QStringLiteral("About BRWD..."));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [] { App::get()._AboutMenuItem_Action(); });
    QAction *prefs = addItem(help, QStringLiteral("PreferencesMenuItem"), QStringLiteral("Preferences..."));
    prefs->setMenuRole(QAction::PreferencesRole);
    connect(prefs, &QAction::triggered, this, [] { App::get()._PreferencesMenuItem_Action(); });
    QMenu *languages = addMenu(help, QStringLiteral("HelpSetLanguage"), QStringLiteral("Spracheinstellung"));
    for (const LanguageItem &l : kLanguageItems) {
        QAction *a = addItem(languages, QString::fromLatin1(l.name), QString::fromLatin1(l.caption));
        a->setCheckable(true);
        const qint64 code = l.code;
        connect(a, &QAction::triggered, this, [code] { App::get().SetLanguage(code); });
    }
}

QAction *MenuBar1::item(const QString &name, qsizetype index) const
{
    if (name == QLatin1StringView("FileOpenRecentFileItem"))
        return mRecentItems.value(index);
    if (name == QLatin1StringView("ControlLocoItem"))
        return mLocoItems.value(index);
    return index == 0 ? mItems.value(name) : nullptr;
}

QMenu *MenuBar1::menu(const QString &name) const { return mMenus.value(name); }

QMenuBar *MenuBar1::attachTo(QMainWindow *window)
{
    auto *bar = new QMenuBar(window);
    for (QMenu *m : mTopMenus)
        bar->addMenu(m);
    window->setMenuBar(bar);
    Event_EnableMenuItems();
    return bar;
}

void MenuBar1::Event_EnableMenuItems()
{
    App &app = App::get();
    RecentFileList &list = app.recentFiles;
    list.refresh(app.gMenuSizeRecentFiles);
    while (mRecentItems.size() < list.size()) {
        const qsizetype index = mRecentItems.size();
        auto *a = new QAction(this);
        a->setObjectName(QStringLiteral("FileOpenRecentFileItem"));
        connect(a, &QAction::triggered, this, [index] { App::get()._FileOpenRecentFileItem_Action(index); });
        mRecentItems.append(a);
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        const RecentFileEntry &e = list.entries().at(i);
        mRecentItems[i]->setText(literalCaption(e.caption));
        mRecentItems[i]->setToolTip(e.tag);
        mRecentItems[i]->setEnabled(e.enabled);
        mRecentItems[i]->setVisible(e.visible);
    }
    QMenu *recent = menu(QStringLiteral("FileOpenRecentFiles"));
    recent->clear();
    for (QAction *a : std::as_const(mRecentItems))
        recent->addAction(a);
    recent->addSeparator();
    recent->addAction(mItems.value(QStringLiteral("FileOpenRecentFileClear")));
}
