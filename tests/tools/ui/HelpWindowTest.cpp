// The help window driven offscreen: its texts in every language and after a language switch,
// the sizes of its controls as the window is resized, and closing it for good.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/HelpTexts.h"
#include "tools/ui/WindowDirectSending.h"
#include "support/CaptionFit.h"
#include "tools/ui/WindowHelp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class HelpWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        delete WindowDirectSending::existing();
    }
    void TearDown() override
    {
        delete WindowHelp::existing();
        delete WindowDirectSending::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetForTests();
    }

    // The texts the window should show now: the menu bar's captions as they read.
    static HelpTexts expected()
    {
        const auto caption = [](const char *item) { return MenuBar1::get().item(QString::fromLatin1(item))->text(); };
        HelpTextInputs in;
        in.appName = App::get().gAppName;
        in.helpMenuCaption = caption("HelpMenu");
        in.newsItemCaption = caption("HelpMenuGeneralNews");
        in.editMenuCaption = caption("EditMenu");
        in.editUndoCaption = caption("EditUndo");
        return HelpTexts::For(in);
    }

    static void expectShows(const WindowHelp *w, const HelpTexts &t)
    {
        EXPECT_EQ(w->windowTitle(), t.title);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w->TabPanelHelp->tabText(i), t.tabCaptions[i]) << "tab " << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w->StaticTextTaskEdit[i]->text(), t.taskEdit[i]) << "task " << i;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(w->StaticTextTerrEdit[i]->text(), t.terrEdit[i]) << "editor " << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w->StaticTextTerrUpload[i]->text(), t.terrUpload[i]) << "upload " << i;
        EXPECT_EQ(w->EditFieldAreaRepack->toPlainText(), t.repack);
        // (the text area's plain text gives a no-break space as a plain one)
        EXPECT_EQ(w->EditFieldAreaNews->toPlainText(), QString(t.news).replace(QChar::Nbsp, u' '));
        ASSERT_NE(WindowDirectSending::existing(), nullptr);
        EXPECT_EQ(w->StaticTextSending[0]->text(), WindowDirectSending::existing()->GetLongHelpTextCS2());
    }

    static void activate(WindowHelp *w)
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activation);
    }
};

} // namespace

TEST_F(HelpWindow, ShowsEveryPageInTheLanguageAndFollowsALanguageSwitch)
{
    App &app = App::get();
    app.SetLanguage(0);
    WindowHelp *w = WindowHelp::instance();
    EXPECT_FALSE(w->isVisible());
    w->ShowMeNow();
    ASSERT_TRUE(w->isVisible());
    // The sending page asked the raw sending window for its help text: it exists, unseen.
    ASSERT_NE(WindowDirectSending::existing(), nullptr);
    EXPECT_FALSE(WindowDirectSending::existing()->isVisible());
    EXPECT_EQ(w->windowTitle(), u"BRWD Help"_s);
    EXPECT_EQ(w->TabPanelHelp->tabText(5), u"News"_s);
    EXPECT_TRUE(w->StaticTextSending[0]->text().startsWith(u"Enter "_s));
    expectShows(w, expected());

    // Each switch re-fills the open window at once, without an activation.
    for (const qint64 code : {2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 0, 2}) {
        SCOPED_TRACE(code);
        app.SetLanguage(code);
        expectShows(w, expected());
        EXPECT_EQ(w->TabPanelHelp->tabText(3), u"Repacking TGZ"_s);
        EXPECT_EQ(w->StaticTextTaskEdit[2]->text(), u"gleisbild.cs2"_s);
    }
    EXPECT_EQ(w->windowTitle(), u"BRWD Hilfe"_s);
    EXPECT_EQ(w->TabPanelHelp->tabText(5), u"Neues"_s);
    EXPECT_EQ(w->TabPanelHelp->tabText(2), u"Hochladen"_s);

    // What the user typed into a text area lasts until the next activation; activating twice
    // gives the same texts, nothing appended twice.
    w->EditFieldAreaNews->setPlainText(u"typed"_s);
    w->EditFieldAreaRepack->setPlainText(u"typed"_s);
    activate(w);
    activate(w);
    expectShows(w, expected());
}

TEST_F(HelpWindow, EveryTabAndEveryLabelShowsWholeInEveryLanguage)
{
    // At the layout size, in each language with texts of its own and in two without: all six
    // tab captions lie within the tab bar (no tab scrolled out of sight), and every label of
    // every page shows its whole text.
    App &app = App::get();
    WindowHelp *w = WindowHelp::instance();
    w->ShowMeNow();
    for (const qint64 code : {0, 1, 2, 3, 4, 6, 8, 11}) {
        app.SetLanguage(code);
        activate(w);
        QApplication::processEvents();
        const QTabBar *bar = w->TabPanelHelp->tabBar();
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << "language " << code << ", tab " << i;
        for (int page = 0; page < 6; ++page) {
            w->TabPanelHelp->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(testsupport::captionProblems(w), QStringList()) << "language " << code << ", page " << page;
        }
    }
}

TEST_F(HelpWindow, ControlsFollowTheWindowSize)
{
    WindowHelp *w = WindowHelp::instance();
    // The layout lies below the application bar at the window's top.
    const int bar = w->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)->height();
    EXPECT_EQ(w->TabPanelHelp->pos(), QPoint(4, 4 + bar));
    struct Case
    {
        int width, height;
    };
    // Width and height of the sized controls at the layout size; a wider window widens each by
    // the difference, a taller one lengthens only the bottom ones.
    for (const Case c : {Case{632, 500}, Case{732, 500}, Case{632, 560}, Case{900, 700}}) {
        SCOPED_TRACE(QString(u"%1x%2"_s.arg(c.width).arg(c.height)).toStdString());
        const int dw = c.width - 632;
        const int dh = c.height - 500;
        w->resize(c.width, c.height + bar);
        w->AdjustTabPanelSize();
        const struct
        {
            QWidget *control;
            int width, height;
        } sizes[] = {
            {w->TabPanelHelp, 624 + dw, 492 + dh},
            {w->StaticTextTerrEdit[0], 592 + dw, 120},
            {w->StaticTextTerrEdit[2], 227, 29},
            {w->StaticTextTerrEdit[3], 262 + dw, 29},
            {w->StaticTextTerrEdit[4], 502 + dw, 29},
            {w->StaticTextTerrEdit[6], 462 + dw, 56},
            {w->StaticTextTerrEdit[8], 598 + dw, 91 + dh},
            {w->StaticTextTerrUpload[1], 547 + dw, 113},
            {w->StaticTextTerrUpload[5], 592 + dw, 55 + dh},
            {w->StaticTextTaskEdit[2], 93, 19},
            {w->StaticTextTaskEdit[3], 504 + dw, 225},
            {w->StaticTextTaskEdit[4], 93, 19},
            {w->StaticTextTaskEdit[5], 504 + dw, 57 + dh},
            {w->EditFieldAreaRepack, 598 + dw, 440 + dh},
            {w->EditFieldAreaNews, 598 + dw, 440 + dh},
            {w->StaticTextSending[0], 598 + dw, 451 + dh},
            {w->BevelButtonTerrEdit[0], 35, 29},
            {w->BevelButtonTerrEdit[6], 35, 29},
            {w->CanvasTerrEdit[1], 118, 35},
        };
        for (const auto &s : sizes)
            EXPECT_EQ(s.control->size(), QSize(s.width, s.height)) << s.control->objectName().toStdString();
    }
    // At the smallest window no size goes below zero.
    w->resize(64, 64);
    EXPECT_EQ(w->size(), QSize(64, 64 + bar));
    w->AdjustTabPanelSize();
    EXPECT_EQ(w->TabPanelHelp->size(), QSize(56, 56));
    EXPECT_EQ(w->StaticTextTerrEdit[8]->size(), QSize(30, 0));
    EXPECT_EQ(w->StaticTextTaskEdit[3]->size(), QSize(0, 225));
}

TEST_F(HelpWindow, ClosingDestroysItAndTheNextUseStartsAnew)
{
    App::get().SetLanguage(0);
    QPointer<WindowHelp> first = WindowHelp::instance();
    first->ShowMeNow();
    first->TabPanelHelp->setCurrentIndex(3);
    first->resize(800, 650);
    // While it is open every caller gets the same window, on the page it was left on.
    EXPECT_EQ(WindowHelp::instance(), first.data());
    EXPECT_EQ(first->TabPanelHelp->currentIndex(), 3);

    ASSERT_TRUE(first->runMenuHandler(u"FileClose"_s, -1));
    EXPECT_EQ(WindowHelp::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    WindowHelp *second = WindowHelp::instance();
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->size(),
              QSize(632, 500 + second->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly)->height()));
    EXPECT_EQ(second->TabPanelHelp->currentIndex(), 0);
    // Choosing the news page alone shows nothing.
    second->ShowNews();
    EXPECT_EQ(second->TabPanelHelp->currentIndex(), WindowHelp::kNewsPage);
    EXPECT_FALSE(second->isVisible());
}
