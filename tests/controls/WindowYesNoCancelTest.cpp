/*
 * Opens the yes/cancel question window both directly and through the program's dialog service, and
 * checks its size, answers, lifetime and text zoom. Tests that go through the service install a
 * local WidgetDialogs, ask with a callback, find the window with openQuestion() and wait for the
 * callback to fill an optional. They take the service out again at the end, because the installed
 * pointer refers to an object on the test's stack. The other tests build the window themselves and
 * call its methods or send it events.
 */
#include "app/App.h"
#include "controls/SmallControls.h"
#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/OpenQuestions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// The question window that is open now (the one the last question opened).
WindowYesNoCancel *openQuestion()
{
    // Hidden windows are skipped, so a question that has been closed but not yet destroyed does
    // not count as open.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<WindowYesNoCancel *>(top); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

TEST(WindowYesNoCancel, HeightFollowsTheQuestionLength)
{
    // Up to 100 characters the height is 110; above that it is 110 plus 50 for each full hundred.
    // So 101 and 199 give 160, while 200 and 250 give 210. The label stays 20 lower than the
    // window, and the buttons begin 35 above its bottom edge.
    const struct { qint64 length; int height; } cases[] = {
        {0, 110}, {100, 110}, {101, 160}, {199, 160}, {200, 210}, {250, 210}, {300, 260}};
    for (const auto &c : cases) {
        WindowYesNoCancel dialog;
        dialog.CheckHeight(c.length);
        EXPECT_EQ(dialog.height(), c.height) << c.length;
        EXPECT_EQ(dialog.StaticText1->height(), c.height - 20) << c.length;
        EXPECT_EQ(dialog.PushButtonNo->y(), c.height - 35) << c.length;
        EXPECT_EQ(dialog.PushButtonYes->y(), c.height - 35) << c.length;
    }
}

// Asked as the program asks a yes/cancel question: the window shows the question and the two
// captions, and each way of answering gives its own answer; Return, Escape and the close box
// cancel.
TEST(WindowYesNoCancel, EachWayOfAnsweringGivesItsAnswerAndOnlyYesConfirms)
{
    App &app = App::resetForTests();
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    // A named object lasts until the end of the test and so covers every case; an unnamed one
    // would be gone after this statement.
    const testsupport::ShortDoubleClickInterval quickReading;
    const struct
    {
        const char *how;
        std::function<void(WindowYesNoCancel *)> answer;
        bool yes;
    } cases[] = {
        {"the yes button", [](WindowYesNoCancel *d) { d->PushButtonYes->click(); }, true},
        {"the cancel button", [](WindowYesNoCancel *d) { d->PushButtonNo->click(); }, false},
        {"Return", [](WindowYesNoCancel *d) { QTest::keyClick(d, Qt::Key_Return); }, false},
        {"Escape", [](WindowYesNoCancel *d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"the close box", [](WindowYesNoCancel *d) { d->close(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // Empty means not answered yet, which a plain bool could not tell from Cancel.
        std::optional<bool> answer;
        platform::dialogs().yesCancel(QStringLiteral("Reset the decoder?"), QStringLiteral("Reset"),
                                      app.LanguageStringCancel(), nullptr,
                                      [&answer](bool yes) { answer = yes; });
        WindowYesNoCancel *d = openQuestion();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(answer.has_value()) << "answered before the user did";
        EXPECT_EQ(d->StaticText1->text(), "Reset the decoder?");
        EXPECT_EQ(d->PushButtonYes->text(), "Reset");
        EXPECT_EQ(d->PushButtonNo->text(), "Abbruch"); // the fresh application's German
        testsupport::readQuestion();
        c.answer(d);
        // The answer may arrive only once events run, so the test waits up to two seconds. The
        // assertion also keeps the next line from reading an empty optional.
        ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 2000));
        EXPECT_EQ(*answer, c.yes);
        // Deletions asked for with deleteLater are carried out here, so that no window of this
        // case is left over for the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openQuestion(), nullptr);
    }
    platform::setDialogs(nullptr);
}

// A question about a piece of work inside a window, not about the window: when that work ends
// (its object goes) the question closes, answered Cancel, and the window stays as it was.
TEST(WindowYesNoCancel, AQuestionGoesWithTheWorkItIsAbout)
{
    App &app = App::resetForTests();
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    QWidget window;
    window.show();
    // The work is a child of the window and is passed as the object the question is about; the
    // question's parent is still expected to be the window, not the work.
    auto *work = new QObject(&window);
    std::optional<bool> answer;
    platform::dialogs().yesCancel(QStringLiteral("Reset the decoder?"), QStringLiteral("Reset"),
                                  app.LanguageStringCancel(), work, [&answer](bool yes) { answer = yes; });
    // The QPointer turns null when the window is destroyed, so it can be tested after the
    // deletion, where a plain pointer would dangle.
    const QPointer<WindowYesNoCancel> d = openQuestion();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parentWidget(), &window) << "not modal to the window of its work";
    delete work;
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 2000));
    EXPECT_FALSE(*answer);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(openQuestion(), nullptr);
    EXPECT_TRUE(window.isVisible());
    platform::setDialogs(nullptr);
}

TEST(WindowYesNoCancel, ZoomChangesOnlyTheQuestionsTextSize)
{
    App &app = App::resetForTests();
    WindowYesNoCancel dialog;
    EXPECT_EQ(dialog.TextSize(), 12);
    EXPECT_TRUE(dialog.ViewZoomOut());
    // A menu caption given as text takes the same path as the direct call: the two steps together
    // bring 12 down to 10. An unknown caption returns false and leaves the size alone.
    EXPECT_TRUE(dialog.UnifiedCMMAction(app.gmMenuItemCaption(QStringLiteral("ViewZoomOut"))));
    EXPECT_EQ(dialog.TextSize(), 10);
    EXPECT_TRUE(dialog.ViewZoomIn());
    EXPECT_EQ(dialog.TextSize(), 11);
    EXPECT_TRUE(dialog.ViewZoomDefault());
    EXPECT_EQ(dialog.TextSize(), 12);
    EXPECT_FALSE(dialog.UnifiedCMMAction(QStringLiteral("something else")));
    EXPECT_EQ(dialog.TextSize(), 12);
}

TEST(WindowYesNoCancel, TheQuestionsContextualMenuOffersTheZoomEntries)
{
    App &app = App::resetForTests();
    // Fixes the menu language, since the entries are compared with their English texts below.
    app.SetLanguage(0);
    WindowYesNoCancel dialog;
    dialog.StaticText1->setText(QStringLiteral("Reset the decoder?"));
    dialog.show();
    QApplication::processEvents();

    // Right click on the question; the menu that pops up is read, then an entry is chosen (or
    // none).
    const auto rightClickAndChoose = [&dialog](int entry) {
        QStringList shown;
        // The timer has to be set before the event is sent: it fires while the menu is open and
        // sendEvent has not yet returned. That is also why it may fill the local list by
        // reference, and why the list is complete when it is returned.
        QTimer::singleShot(0, [&shown, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions())
                shown << a->text();
            // Entries count from 0 in menu order; -1 closes the menu with Escape and chooses
            // nothing.
            if (entry >= 0) {
                menu->setActiveAction(menu->actions().at(entry));
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                dialog.StaticText1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(dialog.StaticText1, &event);
        return shown;
    };
    EXPECT_EQ(rightClickAndChoose(0), (QStringList{"Zoom in", "Zoom out", "Default zoom value"}));
    EXPECT_EQ(dialog.TextSize(), 13);
    EXPECT_EQ(dialog.StaticText1->font().pointSize(), 13);
    // Two steps out from 13 give 11, the dismissed menu leaves it there, and the default entry
    // returns to 12 from below.
    rightClickAndChoose(1);
    rightClickAndChoose(1);
    EXPECT_EQ(dialog.TextSize(), 11);
    rightClickAndChoose(-1);
    EXPECT_EQ(dialog.TextSize(), 11);
    rightClickAndChoose(2);
    EXPECT_EQ(dialog.TextSize(), 12);
}
