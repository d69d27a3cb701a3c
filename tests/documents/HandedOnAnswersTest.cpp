// Every answer reaches the work that asked from the event loop, after the call that asked has
// returned: with the headless dialogs, with the tests' recorded ones, and on every short path of
// the program's own chains (no question needed at all). Code after a call that asks therefore
// always runs before the answer, in the program and in its tests alike; and a warning that must be
// read counts among the questions open about its window.
#include "app/App.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/Dialogs.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"
#include "support/RecordingDialogs.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// One call that asks, its `then` counting how often it ran.
struct Asking
{
    const char *what;
    // `about` may be null, and `ran` is written only when the answer comes, so it must outlive the
    // call to `ask`.
    std::function<void(platform::Dialogs &, QObject *about, int *ran)> ask;
};

// The lambdas ignore the value of the answer and count only that one came, so the table holds for
// an implementation whatever it answers. A question left out of this table is not checked by the
// first test.
const Asking kEveryQuestion[] = {
    {"yes/cancel", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.yesCancel(QStringLiteral("q"), QStringLiteral("Yes"), QStringLiteral("Cancel"), a, [ran](bool) { ++*ran; });
     }},
    {"save/discard/cancel", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.saveDiscardCancel(QStringLiteral("q"), QStringLiteral("Save"), QStringLiteral("Discard"),
                             QStringLiteral("Cancel"), a, [ran](platform::Dialogs::SaveChoice) { ++*ran; });
     }},
    {"open a file", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.openFile(QStringLiteral("Open"), QString(), QString(), a, [ran](const QString &) { ++*ran; });
     }},
    {"save a file", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.saveFile(QStringLiteral("Save"), QString(), QString(), a, [ran](const QString &) { ++*ran; });
     }},
    {"open a folder", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.openFolder(QStringLiteral("Folder"), QString(), a, [ran](const QString &) { ++*ran; });
     }},
    {"a warning to read", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.warnThen(QStringLiteral("w"), a, [ran] { ++*ran; });
     }},
    {"after the questions about a window", [](platform::Dialogs &d, QObject *a, int *ran) {
         d.afterQuestionsAbout(a, [ran] { ++*ran; });
     }},
};

// After the call `then` has not run; once the loop has run, it has, once.
void expectHandedOn(const std::function<void(int *ran)> &ask)
{
    int ran = 0;
    ask(&ran);
    // This has to be checked before anything turns the event loop, or an answer given inside the
    // call could not be told from one handed on.
    EXPECT_EQ(ran, 0) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran > 0; }, 2000)) << "never answered";
    // The wait above ends at the first answer. Settling gives a second one the chance to arrive,
    // so that the count of 1 below also rules out a question answered twice.
    EXPECT_TRUE(settle());
    EXPECT_EQ(ran, 1);
}

} // namespace

TEST(HandedOnAnswers, EveryImplementationAnswersFromTheEventLoop)
{
    App::resetForTests();
    QWidget window;
    platform::HeadlessDialogs headless;
    RecordingDialogs recording;
    const struct
    {
        const char *name;
        platform::Dialogs *dialogs;
    } implementations[] = {{"headless", &headless}, {"recorded for the tests", &recording}};
    for (const auto &impl : implementations) {
        for (const Asking &asking : kEveryQuestion) {
            // The casts give both elements the type QObject *, which the braced list needs. With
            // two implementations and seven questions this makes 28 rounds.
            for (QObject *about : {static_cast<QObject *>(nullptr), static_cast<QObject *>(&window)}) {
                SCOPED_TRACE(testing::Message() << impl.name << ": " << asking.what
                                                << (about ? ", about a window" : ", about no window"));
                expectHandedOn([&](int *ran) { asking.ask(*impl.dialogs, about, ran); });
            }
        }
    }
}

TEST(HandedOnAnswers, AChainThatNeedsNoQuestionAnswersFromTheEventLoopToo)
{
    App::resetForTests().gLanguage = 0;
    WindowMetaInfos::installWindowFactory();
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("magnetartikel.cs2"));
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("magnetartikel.cs2")), path));
    // QFile::copy takes over the permissions of its source, so the copy of a read-only fixture
    // could not be written by the Save further down.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    App::get().OpenFile(path);
    // The list's elements are not QObjects by their static type, so dynamic_cast crosses over to
    // QObject first. With no window open, value(0) is null, both casts pass the null on and the
    // assertion stops the test.
    auto *w = qobject_cast<WindowMetaInfos *>(dynamic_cast<QObject *>(DocumentWindows::get().windows().value(0)));
    ASSERT_TRUE(w);

    {
        SCOPED_TRACE("the quit with nothing unsaved");
        // This step and the next need a window without unsaved edits, so they come before
        // MarkChanged(true).
        expectHandedOn([](int *ran) { DocumentWindows::get().AskBeforeQuit([ran](bool) { ++*ran; }); });
    }
    {
        SCOPED_TRACE("unsaved edits of a window that holds none");
        expectHandedOn([w](int *ran) { w->ResolveUnsavedEdits(false, [ran](bool) { ++*ran; }); });
    }
    {
        SCOPED_TRACE("Save of a file nobody changed on disk");
        // Only the flag is set; the file is still as it was opened, so the save has something to
        // do and no outside change to ask about.
        w->MarkChanged(true);
        expectHandedOn([w](int *ran) { w->SaveAktion([ran](bool) { ++*ran; }); });
        // The cleared flag shows that the save went through, and not just that its answer came.
        EXPECT_FALSE(w->thisChanged());
    }
    {
        SCOPED_TRACE("the widget dialogs, with nothing open about the window");
        platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
        expectHandedOn([&widgets, w](int *ran) { widgets.afterQuestionsAbout(w, [ran] { ++*ran; }); });
    }
    delete w;
    DocumentWindows::get().resetForTests();
}

TEST(HandedOnAnswers, AWarningToReadIsAQuestionOpenAboutItsWindow)
{
    App::resetForTests();
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    QWidget window;
    window.show();
    QStringList order;
    widgets.warnThen(QStringLiteral("Read this first."), &window, [&order] { order << "read"; });
    QMessageBox *warning = waitForQuestion<QMessageBox>(&window);
    ASSERT_TRUE(warning);
    // Asked while the warning is still open, so it has to queue behind it although the warning's
    // own `then` has not run either.
    widgets.afterQuestionsAbout(&window, [&order] { order << "after"; });
    // Turning the loop here gives both entries the chance to come too early; without it the empty
    // list below would prove nothing.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(order.isEmpty()) << "went on past a warning nobody has read: " << order.join(u',').toStdString();
    readQuestion();
    ASSERT_TRUE(answer(warning, [warning] { QTest::keyClick(warning, Qt::Key_Return); }));
    EXPECT_EQ(order, QStringList({"read", "after"}));
    // `widgets` is a local of this test, so the program must not keep a pointer to it.
    platform::setDialogs(nullptr);
}

TEST(HandedOnAnswers, WhatWaitsForAWindowsQuestionsRunsAfterAllTheWorkTheirAnswersLedTo)
{
    App::resetForTests();
    QWidget window;
    platform::HeadlessDialogs headless;
    RecordingDialogs recording;
    platform::setDialogs(nullptr);
    const struct
    {
        const char *name;
        platform::Dialogs *dialogs;
    } implementations[] = {{"headless", &headless}, {"recorded for the tests", &recording}};
    // The answer's work as a save does it: a step handed on, which hands on the next.
    const auto work = [](QStringList *order) {
        *order << QStringLiteral("answer");
        // Each step runs only after the one that handed it on has returned. Something that waited
        // for the answer alone could therefore run between "answer" and "work", or between "work"
        // and "work's work". `order` is a pointer captured by value, because these steps run when
        // the call to `work` is long over.
        platform::handOn([order] {
            *order << QStringLiteral("work");
            platform::handOn([order] { *order << QStringLiteral("work's work"); });
        });
    };
    // These lambdas hold `work` by reference, so it has to stay declared before the table and live
    // as long as the rounds do.
    const struct
    {
        const char *what;
        std::function<void(platform::Dialogs &, QObject *, QStringList *)> ask;
    } questions[] = {
        {"yes/cancel", [&work](platform::Dialogs &d, QObject *a, QStringList *order) {
             d.yesCancel(QStringLiteral("q"), QStringLiteral("Yes"), QStringLiteral("Cancel"), a,
                         [&work, order](bool) { work(order); });
         }},
        {"save/discard/cancel", [&work](platform::Dialogs &d, QObject *a, QStringList *order) {
             d.saveDiscardCancel(QStringLiteral("q"), QStringLiteral("Save"), QStringLiteral("Discard"),
                                 QStringLiteral("Cancel"), a,
                                 [&work, order](platform::Dialogs::SaveChoice) { work(order); });
         }},
        {"save a file", [&work](platform::Dialogs &d, QObject *a, QStringList *order) {
             d.saveFile(QStringLiteral("Save"), QString(), QString(), a, [&work, order](const QString &) { work(order); });
         }},
    };
    for (const auto &impl : implementations) {
        for (const auto &q : questions) {
            SCOPED_TRACE(testing::Message() << impl.name << ": " << q.what);
            QStringList order;
            q.ask(*impl.dialogs, &window, &order);
            // Called before the loop has turned, so the question is still unanswered and its work
            // not yet begun.
            impl.dialogs->afterQuestionsAbout(&window, [&order] { order << QStringLiteral("after"); });
            EXPECT_TRUE(QTest::qWaitFor([&order] { return order.contains(QStringLiteral("after")); }, 2000));
            EXPECT_TRUE(settle());
            // The joined text checks the order and the number of entries at once: a step that ran
            // twice, or anything added after "after", would show here too.
            EXPECT_EQ(order.join(u','), QStringLiteral("answer,work,work's work,after"));
        }
    }
}

// A warning closed by the program's end, or by its window's going, was not read: nothing that
// waits for it runs, with every implementation. The widget box is closed by the user's OK where
// it still shows; the others close theirs when the loop turns.
TEST(HandedOnAnswers, AWarningClosedByTheEndOrByItsWindowsGoingWasNotRead)
{
    const struct
    {
        const char *what;
        // The pointer is passed by reference so that deleting the window clears the caller's
        // QPointer as well.
        std::function<void(QPointer<QWidget> &)> meanwhile;
        // How often the warning's `then` must have run in the end: once if it was read, otherwise
        // not at all.
        int runs;
    } ways[] = {
        {"read", [](QPointer<QWidget> &) {}, 1},
        {"the program has begun to end", [](QPointer<QWidget> &) { App::get().Event_Close(); }, 0},
        {"its window closed", [](QPointer<QWidget> &w) { w->close(); }, 0},
        {"its window deleted", [](QPointer<QWidget> &w) { delete w.data(); }, 0},
    };
    platform::HeadlessDialogs headless;
    RecordingDialogs recording;
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    const struct
    {
        const char *name;
        platform::Dialogs *dialogs;
        // True where a real QMessageBox appears, which the test has to find and close itself.
        bool onScreen;
    } implementations[] = {
        {"headless", &headless, false},
        {"recorded for the tests", &recording, false},
        {"the program's box", &widgets, true},
    };
    for (const auto &impl : implementations) {
        for (const auto &way : ways) {
            SCOPED_TRACE(testing::Message() << impl.name << ": " << way.what);
            // Event_Close in one round leaves the program ending. Without a fresh start, the
            // "read" round of the next implementation would begin in that state and could not
            // count to 1.
            App::resetForTests();
            platform::setDialogs(impl.dialogs);
            QPointer<QWidget> window = new QWidget;
            window->show();
            int ran = 0;
            platform::dialogs().warnThen(QStringLiteral("Read this first."), window, [&ran] { ++ran; });
            // Only the widget box is waited for. For the other two the loop must not turn yet,
            // since that would close their warning as read before `meanwhile` has run. The
            // QPointer notices when the box is deleted along with its window.
            QPointer<QMessageBox> box = impl.onScreen ? waitForQuestion<QMessageBox>(window) : nullptr;
            EXPECT_EQ(impl.onScreen, !box.isNull());
            way.meanwhile(window);
            // In the "read" round this click is the reading. A box still showing after the program
            // has begun to end gets the same click, and `ran` must stay 0 all the same.
            if (box && box->isVisible())
                box->button(QMessageBox::Ok)->click();
            // Waits until the box is deleted, not merely hidden. Where there is no box the pointer
            // is null from the start and the wait ends at once.
            EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isNull(); }, 2000));
            EXPECT_TRUE(settle());
            EXPECT_EQ(ran, way.runs);
            // A closed window still exists and is deleted here; after "its window deleted" the
            // pointer is null and the delete does nothing.
            delete window.data();
        }
    }
    platform::setDialogs(nullptr);
    App::resetForTests();
}
