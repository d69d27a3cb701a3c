#include "tools/ui/WindowHelp.h"
#include "app/ui/CaptionFit.h"

#include "app/App.h"
#include "app/ui/ApplicationBar.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "platform/Resources.h"
#include "tools/HelpTexts.h"
#include "tools/ui/WindowDirectSending.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QPointer<WindowHelp> gWindow;

// The layout, in window coordinates: Left, Top, Width, Height.
struct Place
{
    int left, top, width, height;
};

constexpr Place kPanel = {4, 4, 624, 491};
constexpr int kLayoutWidth = 632;
constexpr int kLayoutHeight = 500;

constexpr Place kTaskEdit[6] = {{20, 40, 598, 150},  {20, 185, 598, 19}, {20, 205, 93, 19},
                                {108, 205, 504, 225}, {20, 434, 93, 19}, {108, 434, 504, 52}};
constexpr Place kTerrEdit[9] = {{20, 40, 598, 120},  {20, 164, 277, 20}, {65, 189, 227, 29},
                                {350, 189, 227, 29}, {65, 223, 489, 29}, {65, 257, 489, 29},
                                {150, 290, 465, 56}, {150, 348, 465, 56}, {17, 400, 598, 91}};
constexpr Place kTerrUpload[6] = {{20, 40, 519, 20},   {65, 65, 547, 113}, {20, 190, 519, 20},
                                  {65, 215, 547, 100}, {65, 330, 547, 100}, {20, 436, 592, 52}};
constexpr Place kTextArea = {17, 40, 598, 440}; // repacking, sending and news alike

struct Bevel
{
    int page;
    Place place;
    const char *picture;
};
constexpr Bevel kBevels[7] = {
    {1, {20, 189, 35, 29}, "greybuttonPlusAbove.png"}, {1, {305, 189, 35, 29}, "greybuttonPlusBelow.png"},
    {1, {20, 223, 35, 29}, "greybuttonDuplicate.png"}, {1, {20, 257, 35, 29}, "greybuttonMinus.png"},
    {2, {20, 215, 35, 29}, "greybuttonLocoM4CV.png"},  {2, {20, 65, 35, 29}, "greybuttonUpload.png"},
    {2, {20, 330, 35, 29}, "greybuttonLocoLoad.png"},
};
constexpr Bevel kCanvases[2] = {
    {1, {20, 295, 118, 27}, "greybuttonDragReorderON.png"},
    {1, {20, 355, 118, 35}, "greybuttonExampleListboxresizer.png"},
};

// The menu caption of an application-bar item as it reads now; empty when the bar has none.
QString caption(const char *item)
{
    const QAction *a = MenuBar1::get().item(QString::fromLatin1(item));
    return a ? a->text() : QString();
}

} // namespace

WindowHelp *WindowHelp::instance()
{
    // A window being closed is on its way out; the next use gets a new one.
    if (!gWindow || gWindow->pClosing)
        gWindow = new WindowHelp();
    return gWindow;
}

WindowHelp *WindowHelp::existing()
{
    return gWindow && !gWindow->pClosing ? gWindow.data() : nullptr;
}

WindowHelp::WindowHelp(QWidget *parent) : QWidget(parent, Qt::Window), ProgramWindow(this)
{
    setObjectName(u"WindowHelp"_s);
    setWindowTitle(u"BRWD Help"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    CreateControls();
    resize(kLayoutWidth, kLayoutHeight);
    bindMenuHandler(u"FileClose"_s, [this] {
        close();
        return true;
    });
    // What the window does when it is opened.
    InitMe();
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
    AdjustTabPanelSize();
}

void WindowHelp::CreateControls()
{
    // The layout's type sizes are meant at 72 dots per inch: as pixels they keep the texts
    // within the fixed label sizes on any screen.
    TabPanelHelp = new QTabWidget(this);
    TabPanelHelp->setObjectName(u"TabPanelHelp"_s);
    QFont panelFont = TabPanelHelp->font();
    panelFont.setPixelSize(12);
    TabPanelHelp->setFont(panelFont);
    TabPanelHelp->setGeometry(kPanel.left, kPanel.top, kPanel.width, kPanel.height);
    const char *const layoutCaptions[6] = {"What to edit", "Using the editor", "Uploading",
                                           "Repacking TGZ", "Senden", "News"};
    QWidget *pages[6];
    for (int i = 0; i < 6; ++i) {
        pages[i] = new QWidget(TabPanelHelp);
        TabPanelHelp->addTab(pages[i], QString::fromLatin1(layoutCaptions[i]));
    }
    TabPanelHelp->setCurrentIndex(0);

    // The layout places controls in window coordinates; on a page they sit below the tab bar.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, TabPanelHelp);
    const QPoint origin(kPanel.left + frame, kPanel.top + TabPanelHelp->tabBar()->sizeHint().height() + frame);
    const auto place = [&origin](QWidget *w, const Place &p) {
        w->setGeometry(std::max(0, p.left - origin.x()), std::max(0, p.top - origin.y()), p.width, p.height);
    };

    QFont labelFont = font();
    labelFont.setPixelSize(12);
    const auto label = [&](int page, const Place &p, const QString &name, bool singleLine) {
        auto *l = new StaticTextExt(pages[page]);
        l->setObjectName(name);
        l->setFont(labelFont);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(!singleLine);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        place(l, p);
        return l;
    };
    for (int i = 0; i < 6; ++i)
        StaticTextTaskEdit[i] = label(0, kTaskEdit[i], u"StaticTextTaskEdit%1"_s.arg(i), false);
    for (int i = 0; i < 9; ++i)
        StaticTextTerrEdit[i] = label(1, kTerrEdit[i], u"StaticTextTerrEdit%1"_s.arg(i), i == 1);
    for (int i = 0; i < 6; ++i)
        StaticTextTerrUpload[i] =
            label(2, kTerrUpload[i], u"StaticTextTerrUpload%1"_s.arg(i), i == 0 || i == 2);
    StaticTextSending[0] = label(4, kTextArea, u"StaticTextSending0"_s, false);

    // The two file-name headings are the only texts that no language changes.
    QFont bold = labelFont;
    bold.setBold(true);
    StaticTextTaskEdit[2]->setFont(bold);
    StaticTextTaskEdit[2]->setText(u"gleisbild.cs2"_s);
    StaticTextTaskEdit[4]->setFont(bold);
    StaticTextTaskEdit[4]->setText(u"prefs.cs2"_s);

    // The buttons only show what the document window's buttons look like.
    for (int i = 0; i < 7; ++i) {
        auto *b = new QToolButton(pages[kBevels[i].page]);
        b->setObjectName(u"BevelButtonTerrEdit%1"_s.arg(i));
        const QPixmap picture(platform::resourcePath(QString::fromLatin1(kBevels[i].picture)));
        b->setIcon(picture);
        b->setIconSize(picture.size());
        b->setFocusPolicy(Qt::NoFocus);
        place(b, kBevels[i].place);
        BevelButtonTerrEdit[i] = b;
    }
    for (int i = 0; i < 2; ++i) {
        auto *c = new QLabel(pages[kCanvases[i].page]);
        c->setObjectName(u"CanvasTerrEdit%1"_s.arg(i));
        c->setPixmap(QPixmap(platform::resourcePath(QString::fromLatin1(kCanvases[i].picture))));
        c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(c, kCanvases[i].place);
        CanvasTerrEdit[i] = c;
    }

    const auto area = [&](int page, int points, const QString &name) {
        auto *a = new QTextEdit(pages[page]);
        a->setObjectName(name);
        QFont f = a->font();
        f.setPixelSize(points);
        a->setFont(f);
        a->setAcceptRichText(true);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        a->setLineWrapMode(QTextEdit::WidgetWidth);
        QPalette pal = a->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        a->setPalette(pal);
        place(a, kTextArea);
        return a;
    };
    EditFieldAreaRepack = area(3, 10, u"EditFieldAreaRepack"_s);
    EditFieldAreaNews = area(5, 12, u"EditFieldAreaNews"_s);
}

void WindowHelp::InitMe() { thisWeAreResizingMoving = false; }

void WindowHelp::ShowMeNow()
{
    InitMe();
    ProgramWindow::bringToFront(this);
}

void WindowHelp::ShowNews() { TabPanelHelp->setCurrentIndex(kNewsPage); }

void WindowHelp::AdjustTabPanelSize()
{
    // The layout's room lies below the application bar.
    const int W = width();
    const int H = height() - applicationBarHeight(this);
    // Below the layout's room a size can come out negative: it stays at zero.
    const auto size = [](QWidget *w, int width, int height) { w->resize(std::max(0, width), std::max(0, height)); };

    const int panelHeight = std::max(0, H - kPanel.top - kPanel.left);
    size(TabPanelHelp, W - 2 * kPanel.left, panelHeight);

    for (int i = 0; i < 9; ++i) {
        const Place &p = kTerrEdit[i];
        int w = StaticTextTerrEdit[i]->width();
        if (i == 0 || i == 1 || i == 4 || i == 5 || i == 8)
            w = W - 2 * p.left;
        else if (i == 3 || i == 6 || i == 7)
            w = W - p.left - 20;
        size(StaticTextTerrEdit[i], w, i == 8 ? H - p.top - 9 : StaticTextTerrEdit[i]->height());
    }
    for (int i = 0; i < 6; ++i) {
        const Place &p = kTerrUpload[i];
        const int w = (i == 0 || i == 2 || i == 5) ? W - 2 * p.left : W - p.left - 20;
        size(StaticTextTerrUpload[i], w, i == 5 ? H - p.top - 9 : StaticTextTerrUpload[i]->height());
    }
    for (int i = 0; i < 6; ++i) {
        if (i == 2 || i == 4)
            continue;
        const Place &p = kTaskEdit[i];
        size(StaticTextTaskEdit[i], W - p.left - 20, i == 5 ? H - p.top - 9 : StaticTextTaskEdit[i]->height());
    }
    size(EditFieldAreaRepack, W - 2 * kTextArea.left, H - kTextArea.top - 20);
    size(StaticTextSending[0], W - 2 * kTextArea.left, kPanel.top + panelHeight - kTextArea.top - 5);
    size(EditFieldAreaNews, W - 2 * kTextArea.left, H - kTextArea.top - 20);
    FitTexts();
}

void WindowHelp::FitTexts()
{
    // The tab captions: the bar's type size from the layout's 12 pixels down, until every tab
    // lies within the panel (no tab scrolled out of sight).
    QTabBar *bar = TabPanelHelp->tabBar();
    QFont tabs = bar->font();
    LargestFittingSize(12, [&](int pixels) {
        tabs.setPixelSize(pixels);
        bar->setFont(tabs);
        return bar->sizeHint().width() <= TabPanelHelp->width();
    });
    // The labels, each from the layout's 12 pixels; the fixed file-name headings fit as they are.
    for (int i = 0; i < 6; ++i)
        if (i != 2 && i != 4)
            FitCaptionSize(StaticTextTaskEdit[i], 12);
    for (StaticTextExt *label : StaticTextTerrEdit)
        FitCaptionSize(label, 12);
    for (StaticTextExt *label : StaticTextTerrUpload)
        FitCaptionSize(label, 12);
    FitCaptionSize(StaticTextSending[0], 12);
}

void WindowHelp::AdjustToLanguage()
{
    App &app = App::get();
    HelpTextInputs in;
    in.appName = app.gAppName;
    in.helpMenuCaption = caption("HelpMenu");
    in.newsItemCaption = caption("HelpMenuGeneralNews");
    in.editMenuCaption = caption("EditMenu");
    in.editUndoCaption = caption("EditUndo");
    const HelpTexts t = HelpTexts::For(in);

    setWindowTitle(t.title);
    for (int i = 0; i < HelpTexts::kPages; ++i)
        if (i != 3) // the repacking tab keeps its layout caption in every language
            TabPanelHelp->setTabText(i, t.tabCaptions[i]);
    for (int i = 0; i < 6; ++i)
        if (i != 2 && i != 4)
            StaticTextTaskEdit[i]->setText(t.taskEdit[i]);
    for (int i = 0; i < 9; ++i)
        StaticTextTerrEdit[i]->setText(t.terrEdit[i]);
    for (int i = 0; i < 6; ++i)
        StaticTextTerrUpload[i]->setText(t.terrUpload[i]);
    // Setting a text lays it all out again: an area is set only when it shows something else
    // (another language, or what the user typed). It shows no-break spaces as spaces.
    const auto setArea = [](QTextEdit *area, const QString &text) {
        if (area->toPlainText() != QString(text).replace(QChar::Nbsp, u' '))
            area->setPlainText(text);
    };
    setArea(EditFieldAreaRepack, t.repack);
    setArea(EditFieldAreaNews, t.news);

    // The raw sending window owns its help text; asking for it creates that window, hidden,
    // when it does not exist yet.
    StaticTextSending[0]->setText(WindowDirectSending::instance()->GetLongHelpTextCS2());
    FitTexts();
}

void WindowHelp::EnableMenuItems()
{
    if (QAction *close = MenuBar1::get().item(u"FileClose"_s))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

bool WindowHelp::event(QEvent *event)
{
    // Showing normally activates the window; the texts are set on both, so a window shown
    // without getting the focus still shows the current language.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        AdjustToLanguage();
    return QWidget::event(event);
}

void WindowHelp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AdjustTabPanelSize();
    update();
}

void WindowHelp::closeEvent(QCloseEvent *event)
{
    pClosing = true;
    QWidget::closeEvent(event);
}
