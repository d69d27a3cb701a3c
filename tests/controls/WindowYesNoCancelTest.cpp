#include "app/App.h"
#include "controls/SmallControls.h"
#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the question window once it shows modally.
void whenAsked(std::function<void(WindowYesNoCancel *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<WindowYesNoCancel *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

} // namespace

TEST(WindowYesNoCancel, HeightFollowsTheQuestionLength)
{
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

TEST(WindowYesNoCancel, ReturnsTheChosenAnswerAndReturnMeansCancel)
{
    App &app = App::resetForTests();
    QString shownQuestion;
    QString shownYes, shownNo;
    whenAsked([&](WindowYesNoCancel *d) {
        shownQuestion = d->StaticText1->text();
        shownYes = d->PushButtonYes->text();
        shownNo = d->PushButtonNo->text();
        d->PushButtonYes->click();
    });
    app.gYesNoResult = false;
    EXPECT_TRUE(WindowYesNoCancel::Ask(QStringLiteral("Reset the decoder?"), QStringLiteral("Reset"),
                                       QStringLiteral("Abbruch")));
    EXPECT_TRUE(app.gYesNoResult);
    EXPECT_EQ(shownQuestion, "Reset the decoder?");
    EXPECT_EQ(shownYes, "Reset");
    EXPECT_EQ(shownNo, "Abbruch");

    whenAsked([](WindowYesNoCancel *d) { d->PushButtonNo->click(); });
    EXPECT_FALSE(WindowYesNoCancel::Ask(QStringLiteral("q"), QStringLiteral("Reset"), QStringLiteral("No")));

    whenAsked([](WindowYesNoCancel *d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_FALSE(WindowYesNoCancel::Ask(QStringLiteral("q"), QStringLiteral("Reset"), QStringLiteral("No")));

    whenAsked([](WindowYesNoCancel *d) { d->close(); });
    EXPECT_FALSE(WindowYesNoCancel::Ask(QStringLiteral("q"), QStringLiteral("Reset"), QStringLiteral("No")));
    EXPECT_FALSE(app.gYesNoResult);
}

TEST(WindowYesNoCancel, TheApplicationsQuestionBoxUsesIt)
{
    App &app = App::resetForTests();
    platform::WidgetDialogs widgets(WindowYesNoCancel::Ask);
    platform::setDialogs(&widgets);
    QString cancelCaption;
    whenAsked([&](WindowYesNoCancel *d) {
        cancelCaption = d->PushButtonNo->text();
        d->PushButtonYes->click();
    });
    EXPECT_TRUE(app.YesCancelBox(QStringLiteral("Reset?"), QStringLiteral("Reset")));
    EXPECT_EQ(cancelCaption, app.LanguageStringCancel());
    platform::setDialogs(nullptr);
}

TEST(WindowYesNoCancel, ZoomChangesOnlyTheQuestionsTextSize)
{
    App &app = App::resetForTests();
    WindowYesNoCancel dialog;
    EXPECT_EQ(dialog.TextSize(), 12);
    EXPECT_TRUE(dialog.ViewZoomOut());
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
    app.SetLanguage(0);
    WindowYesNoCancel dialog;
    dialog.StaticText1->setText(QStringLiteral("Reset the decoder?"));
    dialog.show();
    QApplication::processEvents();

    // Right click on the question; the menu that pops up is read, then an entry is chosen (or
    // none).
    const auto rightClickAndChoose = [&dialog](int entry) {
        QStringList shown;
        QTimer::singleShot(0, [&shown, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions())
                shown << a->text();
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
    rightClickAndChoose(1);
    rightClickAndChoose(1);
    EXPECT_EQ(dialog.TextSize(), 11);
    rightClickAndChoose(-1);
    EXPECT_EQ(dialog.TextSize(), 11);
    rightClickAndChoose(2);
    EXPECT_EQ(dialog.TextSize(), 12);
}
