#include "tools/ui/WindowCVprogHelp.h"
#include "app/ui/ApplicationBar.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/CVprogHelpTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QPointer<WindowCVprogHelp> gWindow;

// Layout in window coordinates; type sizes meant at 72 dots per inch, so set as pixels.
struct Label
{
    int left, top, width, height, size;
    bool bold, multiLine, visible;
};

constexpr Label kM4CV[4] = {
    {30, 50, 400, 40, 10, false, true, true},
    {30, 90, 400, 60, 10, false, true, true},
    {30, 150, 400, 140, 10, false, true, true},
    {30, 300, 400, 40, 12, true, true, true},
};
// The text about placing the rectangle runs over three lines in English: its label is as high
// as they are, its lower edge on the top of the next row's.
constexpr Label kSpeedTable[12] = {
    {28, 50, 405, 18, 12, true, false, true},    {33, 69, 120, 32, 10, false, true, true},
    {158, 69, 275, 36, 10, false, true, true},   {33, 104, 120, 32, 10, false, true, true},
    {158, 104, 275, 30, 10, false, true, true},  {28, 151, 405, 18, 12, true, false, true},
    {33, 171, 120, 32, 10, false, true, true},   {158, 171, 275, 50, 10, false, true, true},
    {33, 225, 120, 32, 10, false, true, true},   {158, 225, 275, 30, 10, false, true, true},
    // The CV-list heading and text get their texts but are never shown.
    {28, 271, 405, 18, 12, true, false, false},  {33, 291, 400, 55, 10, false, true, false},
};

// The texts write a shown ampersand doubled, as captions do; a label shows it once.
QString shown(const QString &text) { return QString(text).replace(u"&&"_s, u"&"_s); }

} // namespace

WindowCVprogHelp *WindowCVprogHelp::instance()
{
    if (!live(gWindow))
        gWindow = new WindowCVprogHelp();
    return gWindow;
}

WindowCVprogHelp *WindowCVprogHelp::existing()
{
    return live(gWindow);
}

WindowCVprogHelp::WindowCVprogHelp(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(u"WindowCVprogHelp"_s);
    setWindowTitle(u"Hilfe"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(460, 365);

    TabPanelHelps = new QTabWidget(this);
    TabPanelHelps->setObjectName(u"TabPanelHelps"_s);
    QFont tabFont = TabPanelHelps->font();
    tabFont.setPixelSize(11);
    TabPanelHelps->setFont(tabFont);
    TabPanelHelps->setGeometry(9, 4, 442, 346);
    QWidget *pages[2] = {new QWidget(TabPanelHelps), new QWidget(TabPanelHelps)};
    TabPanelHelps->addTab(pages[0], u"M4-CV"_s);
    TabPanelHelps->addTab(pages[1], u"Maus"_s);
    TabPanelHelps->setCurrentIndex(0);

    // On a page the controls sit below the tab bar.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, TabPanelHelps);
    const QPoint origin(9 + frame, 4 + TabPanelHelps->tabBar()->sizeHint().height() + frame);
    const auto make = [&](QWidget *page, const Label &l, const QString &name) {
        auto *label = new StaticTextExt(page);
        label->setObjectName(name);
        QFont f = label->font();
        f.setPixelSize(l.size);
        f.setBold(l.bold);
        label->setFont(f);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(l.multiLine);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setGeometry(std::max(0, l.left - origin.x()), std::max(0, l.top - origin.y()), l.width, l.height);
        label->setVisible(l.visible);
        return label;
    };
    for (int i = 0; i < 4; ++i)
        StaticTextM4CV[i] = make(pages[0], kM4CV[i], u"StaticTextM4CV%1"_s.arg(i));
    for (int i = 0; i < 12; ++i)
        StaticTextSpeedTable[i] = make(pages[1], kSpeedTable[i], u"StaticTextSpeedTable%1"_s.arg(i));

    bindMenuHandler(u"FileClose"_s, [this] {
        close();
        return true;
    });
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

void WindowCVprogHelp::AdjustToLanguage()
{
    const CVprogHelpTexts t = CVprogHelpTexts::For(App::get().gLanguage);
    setWindowTitle(t.title);
    for (int i = 0; i < 2; ++i)
        TabPanelHelps->setTabText(i, t.tabCaptions[i]);
    for (int i = 0; i < 12; ++i)
        StaticTextSpeedTable[i]->setText(shown(t.speedTable[i]));
    for (const int i : {3, 0, 1, 2})
        StaticTextM4CV[i]->setText(shown(t.m4cv[i]));
}



