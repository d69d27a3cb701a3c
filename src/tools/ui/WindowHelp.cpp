#include "tools/ui/WindowHelp.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QPointer<WindowHelp> gWindow;
}

WindowHelp *WindowHelp::instance()
{
    if (!gWindow)
        gWindow = new WindowHelp();
    return gWindow;
}

WindowHelp *WindowHelp::existing() { return gWindow; }

WindowHelp::WindowHelp(QWidget *parent) : QWidget(parent, Qt::Window), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowHelp"));
    setWindowTitle(App::get().gAppName);
    auto *layout = new QVBoxLayout(this);
    PagePanel = new QTabWidget(this);
    layout->addWidget(PagePanel);
    const QStringList pages = {QStringLiteral("Help"), QStringLiteral("M4-CV"), QStringLiteral("DCC"),
                               QStringLiteral("Files"), QStringLiteral("Connection"), QStringLiteral("News")};
    for (const QString &title : pages) {
        auto *page = new QLabel(PagePanel);
        page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page->setWordWrap(true);
        PagePanel->addTab(page, title);
    }
    static_cast<QLabel *>(PagePanel->widget(kNewsPage))
        ->setText(App::get().gMyVersion + QStringLiteral(": first version of Bramwinde."));
    resize(560, 420);
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
}

void WindowHelp::EnableMenuItems()
{
    if (QAction *close = MenuBar1::get().item(QStringLiteral("FileClose")))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

void WindowHelp::ShowMeNow()
{
    show();
    raise();
    activateWindow();
}

void WindowHelp::ShowNews() { PagePanel->setCurrentIndex(kNewsPage); }
