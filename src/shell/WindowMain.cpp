/*
 * Builds the start window, keeps its labels centred and turns a request to close it into a quit.
 * The content area's size lives in App's settings: the constructor reads it, clamped, and resizes
 * of the content write it back through the event filter and Event_Resized. closeEvent meets both
 * the user's close, which starts the quit, and the close made during the quit, which it accepts.
 */
#include "shell/WindowMain.h"

#include "app/App.h"
#include "app/BuildVersion.h"
#include "app/ui/CaptionFit.h"
#include "platform/Sonderzeichen.h"
#include "shell/AppQuit.h"
#include "app/ui/MenuBar1.h"
#include "platform/Resources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {
// A QPointer turns null when the window is destroyed, so instance() then builds a new one instead
// of returning a dangling pointer.
QPointer<WindowMain> gWindowMain;

QLabel *makeLabel(QWidget *parent, const QRect &geometry, const QString &text, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel *makePicture(QWidget *parent, const QRect &geometry, const QString &file)
{
    auto *canvas = new QLabel(parent);
    canvas->setGeometry(geometry);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setAlignment(Qt::AlignCenter);
    canvas->setPixmap(QPixmap(platform::resourcePath(file)));
    return canvas;
}
// A notice stands whole on the lines its label has (the copyright notice's two): where the
// system's font is wider than the one the form was drawn with, the text is set smaller rather
// than cut, and shows whole as its tool tip.
void FitToLabel(QLabel *label)
{
    // Starts from the 10 points makeLabel sets, not from a size an earlier fit may have left.
    QFont design = label->font();
    design.setPointSize(10);
    FitCaptionFont(label, design);
}
} // namespace

WindowMain *WindowMain::instance()
{
    if (!gWindowMain)
        gWindowMain = new WindowMain();
    return gWindowMain;
}

// Never creates the window: null before the first instance() call and after the window is gone.
WindowMain *WindowMain::existing() { return gWindowMain; }

WindowMain::WindowMain(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    App &app = App::get();
    setObjectName(QStringLiteral("WindowMain"));
    setWindowTitle(QStringLiteral("Bramwinde"));
    useMenuBar(MenuBar1::get());
    // File > Close closes the start window, which ends the program.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        // close() ends in closeEvent, which refuses it and asks for the quit.
        close();
        return false;
    });

    auto *content = new QWidget(this);
    content->setMinimumSize(kDesignWidth, 64);
    content->setMaximumSize(32000, 32000);
    setCentralWidget(content);
    content->installEventFilter(this);

    CanvasJapaneseText = makePicture(content, QRect(59, 78, 167, 29), QStringLiteral("Bramwindejapanese.png"));
    StaticTextBackupFiles = makeLabel(content, QRect(0, 109, 284, 18),
                                      QStringLiteral("editing 60213/60214/60215's backup-files"), Qt::black);
    StaticTextVersion = makeLabel(content, QRect(39, 167, 207, 16), QString(), QColor(0x00, 0x00, 0xBD));
    CanvasIcon = makePicture(content, QRect(111, 9, 62, 62), QStringLiteral("BlueBallText03small.png"));
    StaticTextCopyrightNotice = makeLabel(content, QRect(39, 128, 207, 34), QString(), Qt::black);

    StaticTextCopyrightNotice->setText(QStringLiteral("(C) 2008-2026 BRWD authors")
                                       + Sonderzeichen::cCR
                                       + QStringLiteral("free software, no warranty"));
    StaticTextVersion->setText(app.gMyVersion + QStringLiteral("   -   ") + buildversion::date());
    // The fit needs the final texts, so it comes after both setText calls.
    for (QLabel *notice : {StaticTextBackupFiles, StaticTextCopyrightNotice, StaticTextVersion})
        FitToLabel(notice);

    // The stored size is the size of the content area.
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    // Clamped as 64-bit values before the cast, so that a huge stored number cannot wrap: 100
    // becomes 284, and 40000 becomes 32000.
    const int width = int(std::clamp<qint64>(app.gWindowMainWidth, kDesignWidth, 32000));
    const int height = int(std::clamp<qint64>(app.gWindowMainHeight, 64, 32000));
    resize(width, height + menuHeight);
    // The main window lays its content out only later, so the content gets its size by hand;
    // otherwise Event_Resized below would centre on, and store, a wrong size.
    content->resize(width, height);
    FitMenuBar();
    // Qt holds back resize events while a widget is hidden, so the first centring is called
    // directly.
    Event_Resized();
}

void WindowMain::FitMenuBar()
{
    QMenuBar *bar = menuBar();
    if (!bar)
        return;
    // The width the bar lays its menus out in, as the bar measures each of them.
    const QStyle *style = bar->style();
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    // Panel frame and margin count twice, for the left and the right end of the bar.
    int menus = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar)
                     + style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar));
    for (QAction *a : bar->actions()) {
        if (!a->isVisible())
            continue;
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = a->text();
        // Measured as drawn: the "&" that marks a mnemonic takes no width.
        const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, a->text());
        menus += style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, bar).width() + spacing;
    }
    const int needed = std::max(kDesignWidth, menus);
    // The minimum is set anew at each language change, so shorter menus lower it again, but the
    // window itself is only ever widened here.
    setMinimumWidth(needed);
    if (width() < needed)
        resize(needed, height());
}

QSize WindowMain::contentSize() const { return centralWidget()->size(); }

void WindowMain::Event_Resized()
{
    const int width = contentSize().width();
    for (QLabel *control : {CanvasIcon, CanvasJapaneseText, StaticTextBackupFiles,
                            StaticTextCopyrightNotice, StaticTextVersion}) {
        // Integer division truncating toward zero, as the layout always did.
        control->move((width - control->width()) / 2, control->y());
    }
    App &app = App::get();
    app.gWindowMainWidth = width;
    app.gWindowMainHeight = contentSize().height();
}

bool WindowMain::eventFilter(QObject *watched, QEvent *event)
{
    // The content is watched rather than the window, since its size excludes the menu bar and is
    // the one stored.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Event_Resized();
    return QMainWindow::eventFilter(watched, event);
}

void WindowMain::closeEvent(QCloseEvent *event)
{
    App &app = App::get();
    app.gWindowMainWidth = contentSize().width();
    app.gWindowMainHeight = contentSize().height();
    // Without this branch the close made during a quit would be refused too and would call
    // QuitProgram again.
    if (app.gAppIsQuitting()) {
        event->accept();
        return;
    }
    // Closing the start window quits; the quit closes this window with the others.
    event->ignore();
    QuitProgram();
}
