// Two questions open at once, as the user meets them: each opens over the window it is about and
// never lies exactly over another, and a click or key the user aimed at the one in front never
// answers the one beneath, which comes to the front as the first goes.
#include "controls/WindowYesNoCancel.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/OpenQuestions.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <memory>
#include <optional>

using namespace testsupport;

namespace {

// The windows as a window manager stacks them: a window goes on top when it shows, is raised or
// becomes active. The user's click lands on the topmost visible window under the pointer, and
// the keyboard belongs to the question on top.
class Stacking : public QObject
{
public:
    Stacking() { qApp->installEventFilter(this); }
    ~Stacking() override { qApp->removeEventFilter(this); }

    QWidget *topAt(const QPoint &global) const
    {
        for (auto it = pOrder.crbegin(); it != pOrder.crend(); ++it)
            if (*it && (*it)->isVisible() && (*it)->frameGeometry().contains(global))
                return *it;
        return nullptr;
    }

    QWidget *topQuestion() const
    {
        for (auto it = pOrder.crbegin(); it != pOrder.crend(); ++it)
            if (*it && (*it)->isVisible() && qobject_cast<QDialog *>(it->data()))
                return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::ZOrderChange)
            && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            auto *window = static_cast<QWidget *>(watched);
            pOrder.removeAll(window);
            pOrder.append(window);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> pOrder;
};

// The user's mouse, through the window system: a press goes to the window on top under the
// pointer at that moment, its release to the window that took the press (the window system
// holds the pointer for it). The timestamps follow the clock, so that two presses close in time
// make a double-click.
class Mouse
{
public:
    explicit Mouse(const Stacking &stacking) : pStacking(stacking) { pClock.start(); }

    void press(const QPoint &global)
    {
        pGrabbed = pStacking.topAt(global);
        send(QEvent::MouseButtonPress, Qt::LeftButton, global);
    }
    void release(const QPoint &global)
    {
        send(QEvent::MouseButtonRelease, Qt::NoButton, global);
        pGrabbed = nullptr;
    }
    void click(const QPoint &global)
    {
        press(global);
        release(global);
    }
    // A double-click as a hand makes it: the button held a moment, then pressed again `gap`
    // milliseconds after it was let go.
    void doubleClick(const QPoint &global, int gap)
    {
        press(global);
        QTest::qWait(30);
        release(global);
        QTest::qWait(gap);
        press(global);
        QTest::qWait(30);
        release(global);
    }

private:
    void send(QEvent::Type type, Qt::MouseButtons buttons, const QPoint &global)
    {
        QWindow *window = pGrabbed ? pGrabbed->windowHandle() : nullptr;
        if (!window)
            return; // nothing of the program's under the pointer
        qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(global)), QPointF(global), buttons,
                            Qt::LeftButton, type, Qt::NoModifier, pStart + int(pClock.elapsed()));
        QCoreApplication::processEvents();
    }

    const Stacking &pStacking;
    QPointer<QWidget> pGrabbed;
    QElapsedTimer pClock;
    // After every timestamp the test library has used, so that no press counts as the second of
    // an earlier one.
    const int pStart = QTest::lastMouseTimestamp + 100000;
};

// A key pressed and let go, through the window system, on the question on top (`repeat`: as the
// window system repeats a key held down).
void userKey(const Stacking &stacking, Qt::Key key, bool repeat = false)
{
    QWidget *top = stacking.topQuestion();
    if (!top || !top->windowHandle())
        return;
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                         : key == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                 : QString();
    const QPointer<QWindow> window = top->windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
    QCoreApplication::processEvents();
    if (window)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text, repeat);
    QCoreApplication::processEvents();
}

QPoint centreOf(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

enum class Kind { YesCancel, SaveDiscard, SaveFile, Report };

const char *name(Kind kind)
{
    switch (kind) {
    case Kind::YesCancel: return "yes/cancel";
    case Kind::SaveDiscard: return "save/discard";
    case Kind::SaveFile: return "Save As";
    case Kind::Report: return "report";
    }
    return "?";
}

// One question about a window, and the answer it gave ("yes", "no", "save", "discard",
// "cancel", the chosen path, or "read" for a report); none while it is open.
struct Asked
{
    explicit Asked(QWidget *about) : window(about) {}

    QWidget *window = nullptr;
    QPointer<QWidget> question;
    // Shared with the answer's work, which may come after the case.
    std::shared_ptr<std::optional<QString>> answer = std::make_shared<std::optional<QString>>();
    // How long the answer's work holds the program (a slow save).
    int busyMs = 0;

    bool answered() const { return answer->has_value(); }
    std::string given() const { return answer->value_or(QStringLiteral("(none)")).toStdString(); }
};

class QuestionInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setDialogs(&widgets);
        area = QApplication::primaryScreen()->availableGeometry();
        for (QWidget *w : {&windowA, &windowB}) {
            w->resize(360, 240);
            w->setWindowTitle(w == &windowA ? QStringLiteral("A.cs2") : QStringLiteral("B.cs2"));
        }
    }
    void TearDown() override
    {
        closeQuestions();
        platform::setDialogs(nullptr);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);
    }

    static void closeQuestions()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(top))
                delete top;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void showWindow(QWidget &window, const QPoint &at)
    {
        window.move(at);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // A at the top left of the screen, B at its bottom right.
    void showWindowsApart()
    {
        showWindow(windowA, area.topLeft() + QPoint(10, 10));
        showWindow(windowB, area.bottomRight() - QPoint(windowB.width() + 10, windowB.height() + 10));
    }

    // Asks a question of its kind about `asked.window` (a report: over the window in front), and
    // finds it once it shows.
    void ask(Kind kind, Asked &asked)
    {
        const QString file = asked.window->windowTitle();
        const auto answered = [answer = asked.answer, busy = asked.busyMs](const QString &given) {
            *answer = given;
            if (busy > 0)
                QThread::msleep(busy);
        };
        const QWidget *owner = kind == Kind::Report ? nullptr : asked.window;
        const QList<QDialog *> before = shownQuestions<QDialog>(owner);
        switch (kind) {
        case Kind::YesCancel:
            platform::dialogs().yesCancel(file + QStringLiteral(" was changed on disk. Save it anyway?"),
                                          QStringLiteral("Save"), QStringLiteral("Cancel"), asked.window,
                                          [answered](bool yes) { answered(yes ? "yes" : "no"); });
            break;
        case Kind::SaveDiscard:
            platform::dialogs().saveDiscardCancel(
                file + QStringLiteral(" has unsaved changes. Save them before closing?"), QStringLiteral("Save"),
                QStringLiteral("Discard"), QStringLiteral("Cancel"), asked.window,
                [answered](platform::Dialogs::SaveChoice choice) {
                    answered(choice == platform::Dialogs::SaveChoice::Save      ? "save"
                             : choice == platform::Dialogs::SaveChoice::Discard ? "discard"
                                                                       : "cancel");
                });
            break;
        case Kind::SaveFile:
            platform::dialogs().saveFile(QStringLiteral("Save as"), dir.filePath(file), QString(), asked.window,
                                         [answered](const QString &path) { answered(path); });
            break;
        case Kind::Report:
            platform::dialogs().message(QStringLiteral("The download of ") + file
                                        + QStringLiteral(" failed: no answer from the central"));
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QDialog *shown : shownQuestions<QDialog>(owner))
                    if (!before.contains(shown))
                        asked.question = shown;
                return asked.question != nullptr;
            },
            3000));
        if (auto *report = qobject_cast<QDialog *>(asked.question.data()); report && kind == Kind::Report)
            QObject::connect(report, &QDialog::finished, [answered] { answered(QStringLiteral("read")); });
    }

    static QPushButton *saveButton(QWidget *question)
    {
        if (auto *yesCancel = qobject_cast<WindowYesNoCancel *>(question))
            return yesCancel->PushButtonYes;
        if (auto *box = qobject_cast<QMessageBox *>(question))
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::AcceptRole)
                    return qobject_cast<QPushButton *>(b);
        return nullptr;
    }

    // Runs the event loop until `asked` has its answer and the work handed on since has run:
    // what the same input did elsewhere has happened by then.
    static bool waitForAnswer(const Asked &asked)
    {
        const bool answered = QTest::qWaitFor([&asked] { return asked.answered(); }, 3000);
        return settle() && answered;
    }

    // After input aimed at `front`: it has given `answer`, and `beneath` is still open and
    // unanswered. False when the case cannot go on.
    static bool onlyFrontAnswered(const Asked &front, const char *answer, const Asked &beneath)
    {
        const bool answered = waitForAnswer(front);
        EXPECT_TRUE(answered) << "the question in front is not answered";
        EXPECT_EQ(front.given(), answer);
        EXPECT_FALSE(beneath.answered()) << "the question beneath answered " << beneath.given();
        const bool open = beneath.question && beneath.question->isVisible();
        EXPECT_TRUE(open) << "the question beneath has gone";
        return answered && open;
    }

    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    Stacking stacking;
    QWidget windowA, windowB;
    QRect area;
    QTemporaryDir dir;
};

// The gap between the two clicks of a double-click, as a hand makes it.
constexpr int kClickGap = 100;

} // namespace

// Two questions about two windows; the user has moved the one in front so that its Save lies
// over the Save of the other (the program never opens them so). A double-click on it answers it
// alone: the second click lands on the question beneath, which has just come to the front and
// takes it not. That question is still open and unanswered, and a click on it once the user
// has read it answers it. So also when the first answer's work (a slow save) holds the program
// past the double-click interval before the second click is seen, and when the box in front is
// a report (which opens over the window in front, here the question) closed by a double-click
// on its OK.
TEST_F(QuestionInput, ADoubleClickAnswersOnlyTheQuestionInFront)
{
    const struct
    {
        const char *what;
        Kind front, beneath;
        int interval; // the system's double-click interval (0: as the system has it)
        int busyMs;   // how long the first answer's work holds the program
        int gap;
        const char *frontAnswer, *beneathAnswer;
    } cases[] = {
        {"two yes/cancel questions", Kind::YesCancel, Kind::YesCancel, 0, 0, kClickGap, "yes", "yes"},
        {"two save/discard questions", Kind::SaveDiscard, Kind::SaveDiscard, 0, 0, kClickGap, "save", "save"},
        {"two yes/cancel questions, the first answer's work holding the program", Kind::YesCancel,
         Kind::YesCancel, 120, 250, 40, "yes", "yes"},
        {"a report over a yes/cancel question", Kind::Report, Kind::YesCancel, 0, 0, kClickGap, "read", "yes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(c.interval > 0 ? c.interval : -1);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        ASSERT_GT(interval, c.gap + 30) << "the clicks would not make a double-click";
        showWindowsApart();
        Asked beneath(&windowA), front(&windowB);
        front.busyMs = c.busyMs;
        ask(c.beneath, beneath);
        ask(c.front, front);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(beneath.question && front.question);
        QPushButton *save = saveButton(front.question);
        ASSERT_TRUE(save);
        front.question->move(front.question->pos() + centreOf(saveButton(beneath.question)) - centreOf(save));
        ASSERT_EQ(centreOf(save), centreOf(saveButton(beneath.question)));
        ASSERT_EQ(stacking.topAt(centreOf(save)), front.question.data()) << "the question in front is not on top";

        readQuestion();
        Mouse mouse(stacking);
        mouse.doubleClick(centreOf(save), c.gap);
        if (!onlyFrontAnswered(front, c.frontAnswer, beneath))
            continue;

        readQuestion();
        ASSERT_EQ(stacking.topAt(centreOf(saveButton(beneath.question))), beneath.question.data());
        mouse.click(centreOf(saveButton(beneath.question)));
        ASSERT_TRUE(waitForAnswer(beneath)) << "a click on the question the user has read";
        EXPECT_EQ(beneath.given(), c.beneathAnswer);
    }
}

// The user double-clicks Save in a window, and the first click asks whether to overwrite the
// file changed on disk: the question opens over the window, under the pointer, and the second
// click lands on its Save. It takes it not; read, it is answered by a click.
TEST_F(QuestionInput, AQuestionThatOpensUnderADoubleClickTakesNotItsSecondClick)
{
    showWindow(windowA, area.center() - windowA.rect().center());
    QPushButton saveInWindow(QStringLiteral("Save"), &windowA);
    saveInWindow.setGeometry(windowA.rect());
    saveInWindow.show();
    Asked asked(&windowA);
    int asks = 0;
    QObject::connect(&saveInWindow, &QPushButton::clicked, [&] {
        ++asks;
        ask(Kind::YesCancel, asked);
    });
    // Where the question's Save lies when it opens over the window.
    saveInWindow.click();
    ASSERT_TRUE(asked.question);
    const QPoint save = centreOf(saveButton(asked.question));
    delete asked.question;
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.answered(); }, 3000));
    ASSERT_TRUE(windowA.frameGeometry().contains(save));

    asked = Asked(&windowA);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    Mouse mouse(stacking);
    mouse.doubleClick(save, kClickGap);
    ASSERT_EQ(asks, 2) << "the first click asked nothing";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(asked.answered()) << "the question answered " << asked.given();
    ASSERT_TRUE(asked.question && asked.question->isVisible()) << "the question has gone";
    EXPECT_EQ(centreOf(saveButton(asked.question)), save);

    readQuestion();
    mouse.click(save);
    ASSERT_TRUE(waitForAnswer(asked)) << "a click on the question the user has read";
    EXPECT_EQ(asked.given(), "yes");
}

// The same with keys: Return (the safe answer) on the question in front, pressed twice in a row,
// followed by Escape, or held down until the key repeats past the double-click interval,
// answers that question alone; the one beneath stays open and unanswered, and a Return once the
// user has read it answers it.
TEST_F(QuestionInput, TwoReturnsAnswerOnlyTheQuestionInFront)
{
    const struct
    {
        const char *what;
        Kind kind;
        Qt::Key second; // pressed a moment after the first Return
        bool held;      // the first Return held down instead, repeating
        const char *answer;
    } cases[] = {
        {"two Returns on yes/cancel questions", Kind::YesCancel, Qt::Key_Return, false, "no"},
        {"two Returns on save/discard questions", Kind::SaveDiscard, Qt::Key_Return, false, "cancel"},
        {"Return, then Escape", Kind::YesCancel, Qt::Key_Escape, false, "no"},
        {"Return held down", Kind::YesCancel, Qt::Key_Return, true, "no"},
    };
    // A quick hand's setting keeps the cases short; the double-click above waits as long as the
    // system says.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(250);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        showWindowsApart();
        Asked beneath(&windowA), front(&windowB);
        ask(c.kind, beneath);
        ask(c.kind, front);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(stacking.topQuestion(), front.question.data());

        readQuestion();
        userKey(stacking, Qt::Key_Return);
        if (c.held) {
            QElapsedTimer held;
            held.start();
            while (held.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150) {
                QTest::qWait(40);
                userKey(stacking, c.second, true);
            }
        } else {
            QTest::qWait(kClickGap);
            userKey(stacking, c.second);
        }
        if (!onlyFrontAnswered(front, c.answer, beneath))
            continue;

        readQuestion();
        ASSERT_EQ(stacking.topQuestion(), beneath.question.data());
        userKey(stacking, Qt::Key_Return);
        ASSERT_TRUE(waitForAnswer(beneath)) << "a Return on the question the user has read";
        EXPECT_EQ(beneath.given(), c.answer);
    }
}

// Every kind of question opens over the window it is about, inside the screen, and never lies
// over another question open at the time: about two windows apart, about two windows at one
// place (new windows often open where the last one did), and three about one window in the
// screen's corner.
TEST_F(QuestionInput, EachQuestionOpensOverItsOwnWindowAndNeverOverAnother)
{
    enum class Layout { Apart, OnePlace, ThreeInTheCorner };
    const struct
    {
        const char *what;
        Layout layout;
    } layouts[] = {
        {"about two windows apart", Layout::Apart},
        {"about two windows at one place", Layout::OnePlace},
        {"three about one window in the bottom right corner", Layout::ThreeInTheCorner},
    };
    for (const Kind kind : {Kind::YesCancel, Kind::SaveDiscard, Kind::SaveFile}) {
        for (const auto &l : layouts) {
            SCOPED_TRACE(testing::Message() << name(kind) << " questions " << l.what);
            std::vector<Asked> asked;
            switch (l.layout) {
            case Layout::Apart:
                showWindowsApart();
                asked = {Asked(&windowA), Asked(&windowB)};
                break;
            case Layout::OnePlace:
                showWindow(windowA, area.topLeft() + QPoint(120, 90));
                showWindow(windowB, area.topLeft() + QPoint(120, 90));
                asked = {Asked(&windowA), Asked(&windowB)};
                break;
            case Layout::ThreeInTheCorner:
                windowB.hide();
                showWindow(windowA, area.bottomRight() - QPoint(windowA.width(), windowA.height()));
                asked = {Asked(&windowA), Asked(&windowA), Asked(&windowA)};
                break;
            }
            ASSERT_FALSE(HasFatalFailure());
            for (Asked &a : asked) {
                ask(kind, a);
                ASSERT_FALSE(HasFatalFailure());
            }
            for (size_t i = 0; i < asked.size(); ++i) {
                const QRect question = asked[i].question->frameGeometry();
                const QRect window = asked[i].window->frameGeometry();
                EXPECT_TRUE(area.contains(question)) << "question " << i << " is outside the screen";
                // Over its own window: it covers the window's centre, and its own centre lies
                // nearer to that than to any other window's.
                EXPECT_TRUE(question.contains(window.center()))
                    << "question " << i << " at " << question.x() << "," << question.y() << " " << question.width()
                    << "x" << question.height() << ", its window at " << window.x() << "," << window.y() << " "
                    << window.width() << "x" << window.height();
                for (QWidget *other : {&windowA, &windowB})
                    if (other != asked[i].window && other->isVisible()
                        && other->frameGeometry().center() != window.center()) {
                        const QPoint own = question.center() - window.center();
                        const QPoint theirs = question.center() - other->frameGeometry().center();
                        EXPECT_LT(own.manhattanLength(), theirs.manhattanLength())
                            << "question " << i << " lies nearer another window";
                    }
                // Beneath the ones opened later, each shows a strip of its own: the user sees
                // that there are two.
                for (size_t j = 0; j < i; ++j) {
                    const QPoint apart = question.center() - asked[j].question->frameGeometry().center();
                    EXPECT_GE(std::max(std::abs(apart.x()), std::abs(apart.y())), 16)
                        << "question " << i << " lies over question " << j;
                }
            }
            closeQuestions();
        }
    }
}

// A name typed into Save As at once, before the double-click interval has passed since the
// dialog opened, keeps every letter: typing answers nothing. Return, once the user has read the
// dialog, saves under that name.
TEST_F(QuestionInput, AFileNameTypedAtOnceKeepsEveryLetter)
{
    showWindowsApart();
    Asked saveAs(&windowA);
    ask(Kind::SaveFile, saveAs);
    ASSERT_FALSE(HasFatalFailure());
    auto *field = saveAs.question->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(field);
    ASSERT_TRUE(QTest::qWaitForWindowActive(saveAs.question));
    ASSERT_EQ(saveAs.question->focusWidget(), field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Lokliste Keller"));
    EXPECT_EQ(field->text(), QStringLiteral("Lokliste Keller"));
    readQuestion();
    QTest::keyClick(saveAs.question->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(waitForAnswer(saveAs));
    EXPECT_EQ(saveAs.given(), dir.filePath(QStringLiteral("Lokliste Keller")).toStdString());
}
