// The help window on mfx CV programming driven offscreen: opened from the Help menu, its texts
// per language and after a language switch, the title that never grows, closing for good.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/CVprogHelpTexts.h"
#include "tools/ui/WindowCVprogHelp.h"
#include "support/CaptionFit.h"

#include <QMenuBar>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CVprogHelpWindow : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override
    {
        delete WindowCVprogHelp::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetForTests();
    }

    static WindowCVprogHelp *openFromMenu()
    {
        MenuBar1::get().item(u"HelpMenuGeneralM4CV"_s)->trigger();
        return WindowCVprogHelp::existing();
    }
    static void activate(QWidget *w)
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activation);
    }
};

} // namespace

TEST_F(CVprogHelpWindow, EachLanguageWordsTheWindowAndEveryOtherCodeGetsEnglish)
{
    App &app = App::get();
    app.SetLanguage(0);
    WindowCVprogHelp *w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The design size, and the application bar above it.
    ASSERT_TRUE(w->findChild<QMenuBar *>());
    EXPECT_EQ(w->size(), QSize(460, 365 + w->findChild<QMenuBar *>()->height()));
    EXPECT_EQ(w->TabPanelHelps->currentIndex(), 0);

    const QString cmd = Sonderzeichen::cCmdSign;
    struct Case
    {
        qint64 code;
        QString title, secondTab, cmdGesture;
    };
    const Case cases[] = {
        {0, u"Help 'M4-CV-Programming'"_s, u"Using mouse"_s, u"CMD"_s + cmd + u" + mouse drag"_s},
        {1, u"Aide 'M4-CV-Programmation'"_s, u"Avec souris"_s, u"CMD + deplacement de souris"_s},
        {2, u"Hilfe 'M4-CV-Programmierung'"_s, u"Maussteuerung"_s, u"CMD"_s + cmd + u" + Maus-Drag"_s},
        {3, u"Aiuto 'M4-CV-Programmazione'"_s, u"Con topo"_s, u"CMD + spostamento di topo"_s},
        {4, u"Hulp 'M4-CV-programmering'"_s, u"Hoe de muis te gebruiken"_s, u"CMD"_s + cmd + u" + muis slepen"_s},
        {5, u"Help 'M4-CV-Programming'"_s, u"Using mouse"_s, u"CMD"_s + cmd + u" + mouse drag"_s},
        {6, u"Help 'M4-CV-Programming'"_s, u"Using mouse"_s, u"CMD"_s + cmd + u" + mouse drag"_s},
        {8, u"Help 'M4-CV-Programming'"_s, u"Using mouse"_s, u"CMD"_s + cmd + u" + mouse drag"_s},
        {11, u"Help 'M4-CV-Programming'"_s, u"Using mouse"_s, u"CMD"_s + cmd + u" + mouse drag"_s},
    };
    const CVprogHelpTexts english = CVprogHelpTexts::For(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The language switch re-words the open window at once.
        app.SetLanguage(c.code);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->TabPanelHelps->tabText(1), c.secondTab);
        EXPECT_EQ(w->StaticTextSpeedTable[8]->text(), c.cmdGesture);
        EXPECT_EQ(w->StaticTextSpeedTable[5]->text(), u"Drag & Drop"_s);
        const bool own = c.code >= 1 && c.code <= 4;
        for (int i = 0; i < 12; ++i) {
            EXPECT_FALSE(w->StaticTextSpeedTable[i]->text().isEmpty()) << i;
            if (i != 5) {
                EXPECT_EQ(w->StaticTextSpeedTable[i]->text() != QString(english.speedTable[i]).replace(u"&&"_s, u"&"_s), own) << i;
            }
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->StaticTextM4CV[i]->text() != english.m4cv[i], own) << i;
        // The CV-list heading and text are worded but never shown.
        EXPECT_FALSE(w->StaticTextSpeedTable[10]->isVisibleTo(w));
        EXPECT_FALSE(w->StaticTextSpeedTable[11]->isVisibleTo(w));
    }

    // The title quotes the first tab whichever is selected, and does not grow.
    app.SetLanguage(0);
    w->TabPanelHelps->setCurrentIndex(1);
    activate(w);
    activate(w);
    EXPECT_EQ(w->windowTitle(), u"Help 'M4-CV-Programming'"_s);
}

TEST_F(CVprogHelpWindow, ClosingDiscardsItAndTheMenuOpensANewOneOnTheFirstTab)
{
    App::get().SetLanguage(0);
    QPointer<WindowCVprogHelp> first = openFromMenu();
    ASSERT_FALSE(first.isNull());
    first->TabPanelHelps->setCurrentIndex(1);
    // Asked again while open, the same window comes to the front on the tab it was left on.
    EXPECT_EQ(openFromMenu(), first.data());
    EXPECT_EQ(first->TabPanelHelps->currentIndex(), 1);

    ASSERT_TRUE(first->runMenuHandler(u"FileClose"_s, -1));
    EXPECT_EQ(WindowCVprogHelp::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    WindowCVprogHelp *second = openFromMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->TabPanelHelps->currentIndex(), 0);
}

// In every language with texts of its own and in one without, on both tabs: every shown label
// holds its whole text (word-wrapped, its last line too), and no two labels overlap.
TEST_F(CVprogHelpWindow, EveryLabelShowsItsWholeTextInEveryLanguage)
{
    App &app = App::get();
    WindowCVprogHelp *w = openFromMenu();
    ASSERT_NE(w, nullptr);
    for (const qint64 code : {0, 1, 2, 3, 4, 6}) {
        app.SetLanguage(code);
        activate(w);
        for (int tab = 0; tab < 2; ++tab) {
            w->TabPanelHelps->setCurrentIndex(tab);
            QApplication::processEvents();
            QWidget *page = w->TabPanelHelps->widget(tab);
            EXPECT_EQ(testsupport::captionProblems(page).join(u'\n').toStdString(), "") << "language " << code << ", tab " << tab;
            EXPECT_EQ(testsupport::overlaps(page).join(u'\n').toStdString(), "") << "language " << code << ", tab " << tab;
        }
    }
    // The text about placing the rectangle runs over three lines in English.
    app.SetLanguage(0);
    activate(w);
    w->TabPanelHelps->setCurrentIndex(1);
    const QLabel *placing = w->StaticTextSpeedTable[2];
    ASSERT_TRUE(placing->text().startsWith(u"placing the rectangle"_s));
    const QFontMetrics metrics(placing->font());
    const QRect lines = metrics.boundingRect(QRect(0, 0, placing->contentsRect().width(), 1000),
                                             Qt::TextWordWrap, placing->text());
    EXPECT_GE(lines.height(), 3 * metrics.lineSpacing() - metrics.leading());
    EXPECT_LE(lines.height(), placing->contentsRect().height());
}
