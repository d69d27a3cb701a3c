// Every box the program shows lies inside the screen's available area, also when the window it
// is shown over or about is small and near an edge of the screen.
#include "support/OpenQuestions.h"
#include "support/RealBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <functional>

// Opens each kind of box over a fresh 80x60 window at each of four places along the screen's
// edges, and checks that the box's whole frame lies in the available area. The box is found by
// comparing the top-level widgets before and after the call, so each round deletes its box before
// the next one starts.
TEST(BoxesOnScreen, EveryBoxStartsInsideTheScreenOverASmallWindowAtEachEdge)
{
    const testsupport::RealBoxes realBoxes(&platform::dialogs());
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const QString text = QStringLiteral("The download of /config/lokomotive.cs2 failed:\nthe central has no such file");
    // The report takes no window, so its entry ignores the argument.
    const struct
    {
        const char *box;
        std::function<void(QWidget *)> show;
    } boxes[] = {
        {"report", [&](QWidget *) { platform::dialogs().message(text); }},
        {"warning", [&](QWidget *w) { platform::dialogs().warnThen(text, w, nullptr); }},
        {"yes/cancel question",
         [&](QWidget *w) { platform::dialogs().yesCancel(text, QStringLiteral("Yes"), QStringLiteral("Cancel"), w, nullptr); }},
        {"save question",
         [&](QWidget *w) {
             platform::dialogs().saveDiscardCancel(text, QStringLiteral("Save"), QStringLiteral("Discard"),
                                                   QStringLiteral("Cancel"), w, nullptr);
         }},
        {"file dialog",
         [&](QWidget *w) { platform::dialogs().saveFile(QStringLiteral("Save"), QString(), QString(), w, nullptr); }},
    };
    // QRect::right() is left + width - 1: in an area 1920 wide from 0 it is 1919, so the window
    // starts at 1839 and its 80 pixels end at 1918, just inside.
    const struct
    {
        const char *where;
        QPoint at;
    } places[] = {
        {"left edge", QPoint(area.left(), area.center().y())},
        {"right edge", QPoint(area.right() - 80, area.center().y())},
        {"top left corner", area.topLeft()},
        {"bottom right corner", area.bottomRight() - QPoint(80, 60)},
    };
    for (const auto &b : boxes) {
        for (const auto &p : places) {
            SCOPED_TRACE(testing::Message() << b.box << " over a small window at the " << p.where);
            QMainWindow window;
            window.resize(80, 60);
            window.move(p.at);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            // Taken once the window is up and before the box is asked for, so that widgets left
            // from earlier don't pass for the box.
            const QList<QWidget *> before = QApplication::topLevelWidgets();
            b.show(&window);
            QWidget *shown = nullptr;
            // Runs the event loop for up to 3 seconds, as a box may appear only after the call
            // returns. A timeout ends the test here, before the null pointer is used.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top != &window && !before.contains(top))
                        shown = top;
                return shown != nullptr;
            }, 3000));
            // frameGeometry() counts the title bar and borders, which geometry() leaves out.
            EXPECT_TRUE(area.contains(shown->frameGeometry()))
                << shown->frameGeometry().x() << "," << shown->frameGeometry().y() << " "
                << shown->frameGeometry().width() << "x" << shown->frameGeometry().height() << " outside "
                << area.width() << "x" << area.height();
            // Deleted while its window still lives; a child widget takes itself off its parent, so
            // the window won't delete it again.
            delete shown;
        }
    }
}
