#include "operation/ui/WindowKeyboard.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"

#include <QAction>
#include <QCloseEvent>

WindowKeyboard::WindowKeyboard(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowKeyboard"));
    setCentralWidget(new QWidget(this));
    resize(400, 300);
    useMenuBar(MenuBarCommunicateWindows::get());
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        hide();
        return false;
    });
    AdjustMenusToLanguage();
}

void WindowKeyboard::SetKeyboardWindowActualSyntax(qint64, const QString &kind)
{
    const struct { const char *kind; qint64 tcp, udp, max; } kinds[] = {
        {"MM2", 52, 62, 320},
        {"DCC", 53, 63, 2048},
        {"Memory-Routes", 55, 65, 416},
        {"Sensors", 56, 66, 65535},
    };
    for (const auto &k : kinds) {
        if (kind != QLatin1StringView(k.kind))
            continue;
        pKind = kind;
        pSyntax = App::get().gEthernetProtocol != 0 ? k.udp : k.tcp;
        pMaxAddress = k.max;
        pFirstAddress = 1;
    }
    AdjustMenusToLanguage();
}

void WindowKeyboard::AdjustMenusToLanguage()
{
    App &app = App::get();
    const qint64 language = app.gLanguage;
    if (QAction *close = MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose")))
        close->setText(app.LanguageCaption(QStringLiteral("FileClose"), language));
    const char *items[] = {"CommunicateKeyboardMM2", "CommunicateKeyboardDCC", "CommunicateMemoryRoutes"};
    for (const char *name : items)
        if (QAction *a = MenuBar1::get().item(QString::fromLatin1(name)))
            a->setText(app.LanguageCaption(QString::fromLatin1(name), language));

    QString item;
    if (pKind == QLatin1StringView("MM2"))
        item = QStringLiteral("CommunicateKeyboardMM2");
    else if (pKind == QLatin1StringView("DCC"))
        item = QStringLiteral("CommunicateKeyboardDCC");
    else if (pKind == QLatin1StringView("Memory-Routes"))
        item = QStringLiteral("CommunicateMemoryRoutes");
    if (!item.isEmpty())
        setWindowTitle(app.LanguageCaption(item, language).chopped(3)); // without "..."
    else if (pKind == QLatin1StringView("Sensors"))
        setWindowTitle(pGeraeteKenner == 0 ? QStringLiteral("Master-CS2 #0")
                                           : app.LanguageStringSingleListOfSensors() + QStringLiteral(" #")
                                                 + QString::number(pGeraeteKenner));
    else
        setWindowTitle(QStringLiteral("Keyboard"));
}

bool WindowKeyboard::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        AdjustMenusToLanguage();
    return QMainWindow::event(event);
}

void WindowKeyboard::closeEvent(QCloseEvent *event)
{
    if (App::get().gAppIsQuitting) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}
