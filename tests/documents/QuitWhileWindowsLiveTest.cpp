// The quit as the user meets it: its question about a window waits in that window alone, so
// meanwhile the user may edit another document, open one, or ask to quit again. The program ends
// only when, at that moment, no window holds edits the user was not asked about, and every way
// to quit goes one way.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentTexts.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "platform/ui/WidgetDialogs.h"
#include "shell/AppQuit.h"
#include "documents/DocumentWindowSupport.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace testsupport;
using Choice = platform::Dialogs::SaveChoice;

namespace {

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class QuitWhileWindowsLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widgets = std::make_unique<platform::WidgetDialogs>(WindowYesNoCancel::Make);
        App::resetForTests().gLanguage = 0;
        // In the order the start installs them.
        InstallQuitRequests();
        WindowMetaInfos::installWindowFactory();
        platform::setDialogs(widgets.get());
    }
    void TearDown() override { closeQuestionsAndDocuments(); }

    QString fileOf(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixtureBytes(QStringLiteral("magnetartikel.cs2")));
        return path;
    }
    WindowMetaInfos *open(const QString &name)
    {
        App::get().OpenFile(fileOf(name));
        return qobject_cast<WindowMetaInfos *>(
            dynamic_cast<QObject *>(DocumentWindows::get().windows().value(DocumentWindows::get().windows().size() - 1)));
    }
    // File > Open of the application menu, the dialog answered as the user does: the name typed,
    // then Open.
    WindowMetaInfos *openThroughTheDialog(const QString &name)
    {
        const QString path = fileOf(name);
        const qsizetype before = DocumentWindows::get().windows().size();
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        QFileDialog *dialog = waitForQuestion<QFileDialog>();
        if (!dialog)
            return nullptr;
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (!field || !buttons)
            return nullptr;
        field->setText(path);
        if (!answer(dialog, [buttons] { buttons->button(QDialogButtonBox::Open)->click(); }))
            return nullptr;
        if (!QTest::qWaitFor([before] { return DocumentWindows::get().windows().size() == before + 1; }, 5000))
            return nullptr;
        return qobject_cast<WindowMetaInfos *>(dynamic_cast<QObject *>(DocumentWindows::get().windows().last()));
    }

    // A record's name typed into the window's list, as the user types it, and Return; false when
    // the window took no edit.
    static bool typeName(WindowMetaInfos *w, const QString &text)
    {
        const int column = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
        const QModelIndex index = w->ListBox1->model()->index(0, column);
        w->ListBox1->setCurrentIndex(index);
        w->ListBox1->edit(index);
        QWidget *editor = w->ListBox1->indexWidget(index);
        if (column < 0 || !editor)
            return false;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return w->thisChanged();
    }

    // The quit's question about `w`, once it shows; null when none does.
    static QMessageBox *quitQuestionAbout(WindowMetaInfos *w, int ms = 5000)
    {
        QMessageBox *box = waitForQuestion<QMessageBox>(w, ms);
        if (box) {
            EXPECT_EQ(box->text(), doctexts::unsavedQuestion(w->thisFileName(), true));
        }
        return box;
    }
    static bool choose(QMessageBox *box, Choice choice)
    {
        const QMessageBox::ButtonRole role = choice == Choice::Save      ? QMessageBox::AcceptRole
                                             : choice == Choice::Discard ? QMessageBox::DestructiveRole
                                                                         : QMessageBox::RejectRole;
        for (QAbstractButton *b : box->buttons())
            if (box->buttonRole(b) == role)
                return answer(box, [b] { b->click(); });
        return false;
    }
    static void quit() { MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger(); }
    // File > Close of `w`, in front as the user gives the command; its question about the edits.
    static QMessageBox *closeThroughTheMenu(WindowMetaInfos *w)
    {
        if (!giveDocumentCommand(w, "FileClose"))
            return nullptr;
        QMessageBox *box = waitForQuestion<QMessageBox>(w);
        if (box) {
            EXPECT_EQ(box->text(), doctexts::unsavedQuestion(w->thisFileName(), false));
        }
        return box;
    }
    // Every question box the quit opened from now on, with its text: looked for as the loop
    // runs, and once more by `look()`, when the test reads them.
    // Every question box shown while it lives, as it is shown: a box answered within a turn is
    // seen as well, however slow the machine.
    struct QuestionsSeen : QObject
    {
        QuestionsSeen() { qApp->installEventFilter(this); }
        ~QuestionsSeen() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                if (auto *box = qobject_cast<QMessageBox *>(watched); box && box->isWindow() && !boxes.contains(box)) {
                    boxes << box;
                    texts << box->text();
                }
            return false;
        }
        void look()
        {
            for (QMessageBox *box : shownQuestions<QMessageBox>())
                if (!boxes.contains(box)) {
                    boxes << box;
                    texts << box->text();
                }
        }
        QList<QPointer<QMessageBox>> boxes;
        QStringList texts;
    };

    std::unique_ptr<platform::WidgetDialogs> widgets;
    QTemporaryDir dir;
};

} // namespace

TEST_F(QuitWhileWindowsLive, TheQuitEndsOnlyWhenNoWindowHoldsEditsNobodyWasAskedAbout)
{
    enum class Other { EditedBeforeTheQuitReachedIt, EditedAfterTheQuitPassedIt, OpenedAndEditedDuringTheQuit };
    const struct
    {
        const char *what;
        Other other;
    } rows[] = {
        {"another window edited before the quit reached it", Other::EditedBeforeTheQuitReachedIt},
        {"another window edited after the quit passed it", Other::EditedAfterTheQuitPassedIt},
        {"a window opened and edited during the quit", Other::OpenedAndEditedDuringTheQuit},
    };
    for (const auto &row : rows) {
        for (const Choice choice : {Choice::Save, Choice::Discard}) {
            SCOPED_TRACE(testing::Message() << row.what << "; the window asked about answered "
                                            << (choice == Choice::Save ? "Save" : "Discard"));
            TearDown();
            SetUp();
            [&] {
                // The windows in their order: the quit asks about them in it.
                WindowMetaInfos *other = nullptr;
                if (row.other == Other::EditedAfterTheQuitPassedIt)
                    other = open(QStringLiteral("A.cs2"));
                WindowMetaInfos *asked = open(QStringLiteral("B.cs2"));
                if (row.other == Other::EditedBeforeTheQuitReachedIt)
                    other = open(QStringLiteral("A.cs2"));
                ASSERT_TRUE(asked);
                const QString bPath = dir.filePath(QStringLiteral("B.cs2"));
                const QByteArray bBefore = read(bPath);
                ASSERT_TRUE(typeName(asked, QStringLiteral("Edit of B")));

                quit();
                QMessageBox *first = quitQuestionAbout(asked);
                ASSERT_TRUE(first) << "the quit did not ask about B";

                // Meanwhile, in a window the question does not hold.
                if (row.other == Other::OpenedAndEditedDuringTheQuit)
                    other = openThroughTheDialog(QStringLiteral("C.cs2"));
                ASSERT_TRUE(other);
                const QString otherPath = dir.filePath(QFileInfo(other->thisFileName()).fileName());
                const QByteArray otherBefore = read(otherPath);
                ASSERT_TRUE(typeName(other, QStringLiteral("Edit of the other")))
                    << "the other window took no edit while the quit asked";

                ASSERT_TRUE(choose(first, choice));
                EXPECT_EQ(read(bPath).contains("Edit of B"), choice == Choice::Save) << "B's file";
                if (choice == Choice::Discard) {
                    EXPECT_EQ(read(bPath), bBefore);
                }
                EXPECT_FALSE(App::get().gAppIsQuitting()) << "the program ended with edits nobody was asked about";
                EXPECT_EQ(read(otherPath), otherBefore);

                QMessageBox *second = quitQuestionAbout(other);
                ASSERT_TRUE(second) << "the quit did not ask about the other window";
                EXPECT_TRUE(other->thisChanged());
                ASSERT_TRUE(choose(second, choice));
                EXPECT_TRUE(App::get().gAppIsQuitting()) << "nothing unasked is left, and the program went on";
                EXPECT_EQ(read(otherPath).contains("Edit of the other"), choice == Choice::Save);
                EXPECT_TRUE(shownQuestions<QMessageBox>().isEmpty()) << "a question outlived the end";
            }();
        }
    }
}

TEST_F(QuitWhileWindowsLive, AQuitOfAnyKindWhileTheQuitAsksIsTheSameQuit)
{
    const auto fromTheDesktop = [] {
        QEvent quitEvent(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quitEvent);
    };
    const struct
    {
        const char *what;
        std::function<void()> first, then;
    } cases[] = {
        {"File > Quit, then a quit from the desktop", [] { quit(); }, fromTheDesktop},
        {"a quit from the desktop, then File > Quit", fromTheDesktop, [] { quit(); }},
        {"File > Quit twice", [] { quit(); }, [] { quit(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        [&] {
            WindowMetaInfos *w = open(QStringLiteral("A.cs2"));
            ASSERT_TRUE(w);
            ASSERT_TRUE(typeName(w, QStringLiteral("Edit of A")));

            c.first();
            QMessageBox *question = quitQuestionAbout(w);
            ASSERT_TRUE(question);
            // The program is asking: content that arrives waits for the answer.
            EXPECT_EQ(App::get().gQuitStage, QuitStage::Asking);
            c.then();
            ASSERT_TRUE(settle());
            EXPECT_EQ(shownQuestions<QMessageBox>().size(), 1) << "a second quit asks beside the first";

            ASSERT_TRUE(choose(question, Choice::Discard));
            EXPECT_TRUE(App::get().gAppIsQuitting());
            ASSERT_TRUE(settle());
            EXPECT_TRUE(shownQuestions<QMessageBox>().isEmpty()) << "a second quit asked again";
        }();
    }
}

TEST_F(QuitWhileWindowsLive, AQuitThatWaitsForAClosesQuestionFindsTheDocumentAsTheAnswerLeftIt)
{
    const struct
    {
        Choice choice;
        const char *what;
    } answers[] = {
        {Choice::Save, "Save: the file is written, and the program ends without another question"},
        {Choice::Discard, "Discard: the file stays as it was, and the program ends without another question"},
        {Choice::Cancel, "Cancel: the edits stay, and the quit asks about them once"},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.what);
        TearDown();
        SetUp();
        [&] {
            WindowMetaInfos *w = open(QStringLiteral("A.cs2"));
            ASSERT_TRUE(w);
            const QString path = dir.filePath(QStringLiteral("A.cs2"));
            const QByteArray before = read(path);
            // A Discard on closing throws the window away with its edits.
            const QString quitQuestion = doctexts::unsavedQuestion(w->thisFileName(), true);
            ASSERT_TRUE(typeName(w, QStringLiteral("Edit of A")));

            QMessageBox *closing = closeThroughTheMenu(w);
            ASSERT_TRUE(closing) << "File > Close did not ask about the edits";
            QuestionsSeen seen;
            // The start window's File > Quit, while the close question is open: it waits for it.
            quit();
            ASSERT_TRUE(settle());
            EXPECT_EQ(shownQuestions<QMessageBox>().size(), 1) << "the quit asked beside the open question";

            ASSERT_TRUE(choose(closing, a.choice));
            if (a.choice == Choice::Cancel) {
                QMessageBox *quitting = quitQuestionAbout(w);
                ASSERT_TRUE(quitting) << "the quit did not ask about the edits the user kept";
                EXPECT_FALSE(App::get().gAppIsQuitting());
                ASSERT_TRUE(choose(quitting, Choice::Discard));
            }
            // Any question still to come has had its turn.
            ASSERT_TRUE(settle());
            seen.look();
            EXPECT_TRUE(App::get().gAppIsQuitting()) << "the program went on after every edit was answered for";
            const QStringList quitQuestions = seen.texts.filter(quitQuestion);
            EXPECT_EQ(quitQuestions.size(), a.choice == Choice::Cancel ? 1 : 0)
                << "the quit's questions: " << seen.texts.join(u'|').toStdString();
            EXPECT_TRUE(shownQuestions<QMessageBox>().isEmpty()) << "a question outlived the end";
            EXPECT_EQ(read(path).contains("Edit of A"), a.choice == Choice::Save) << "A's file";
            if (a.choice != Choice::Save) {
                EXPECT_EQ(read(path), before);
            }
        }();
    }
}

TEST_F(QuitWhileWindowsLive, AWindowDiscardedAtTheQuitAndEditedAgainIsAskedAboutAgain)
{
    WindowMetaInfos *a = open(QStringLiteral("A.cs2"));
    WindowMetaInfos *b = open(QStringLiteral("B.cs2"));
    ASSERT_TRUE(a && b);
    const QByteArray aBefore = read(dir.filePath(QStringLiteral("A.cs2")));
    ASSERT_TRUE(typeName(a, QStringLiteral("Edit of A")));
    ASSERT_TRUE(typeName(b, QStringLiteral("Edit of B")));

    quit();
    QMessageBox *aboutA = quitQuestionAbout(a);
    ASSERT_TRUE(aboutA);
    ASSERT_TRUE(choose(aboutA, Choice::Discard));
    QMessageBox *aboutB = quitQuestionAbout(b);
    ASSERT_TRUE(aboutB) << "the quit did not go on to B";
    // While B is asked about, A (still on screen) takes a new edit: the Discard was about the
    // edits A held when it was given.
    ASSERT_TRUE(typeName(a, QStringLiteral("Second edit of A")));
    ASSERT_TRUE(choose(aboutB, Choice::Discard));
    EXPECT_FALSE(App::get().gAppIsQuitting()) << "the program ended with an edit nobody was asked about";
    QMessageBox *again = quitQuestionAbout(a);
    ASSERT_TRUE(again) << "the quit did not ask about A's new edit";
    ASSERT_TRUE(choose(again, Choice::Save));
    EXPECT_TRUE(App::get().gAppIsQuitting());
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("A.cs2"))).contains("Second edit of A"));
    EXPECT_NE(read(dir.filePath(QStringLiteral("A.cs2"))), aBefore);
}

// Two windows, each closing with its question open, and the quit waiting: each answer's save is
// done before the quit looks at its window, in whichever order the user answers.
TEST_F(QuitWhileWindowsLive, AQuitWaitingForTwoClosingWindowsEndsOnceBothAreSaved)
{
    WindowMetaInfos *a = open(QStringLiteral("A.cs2"));
    WindowMetaInfos *b = open(QStringLiteral("B.cs2"));
    ASSERT_TRUE(a && b);
    const QStringList quitQuestions{doctexts::unsavedQuestion(a->thisFileName(), true),
                                    doctexts::unsavedQuestion(b->thisFileName(), true)};
    ASSERT_TRUE(typeName(a, QStringLiteral("Edit of A")));
    ASSERT_TRUE(typeName(b, QStringLiteral("Edit of B")));
    QMessageBox *closingA = closeThroughTheMenu(a);
    ASSERT_TRUE(closingA);
    QMessageBox *closingB = closeThroughTheMenu(b);
    ASSERT_TRUE(closingB);
    QuestionsSeen seen;
    quit();
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownQuestions<QMessageBox>().size(), 2) << "the quit asked beside the open questions";

    // The later question first.
    ASSERT_TRUE(choose(closingB, Choice::Save));
    EXPECT_FALSE(App::get().gAppIsQuitting()) << "the program ended with A's question open";
    ASSERT_TRUE(choose(closingA, Choice::Save));
    ASSERT_TRUE(settle());
    seen.look();
    EXPECT_TRUE(App::get().gAppIsQuitting()) << "the program went on after both were saved";
    for (const QString &text : seen.texts)
        EXPECT_FALSE(quitQuestions.contains(text)) << "the quit asked: " << text.toStdString();
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("A.cs2"))).contains("Edit of A"));
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("B.cs2"))).contains("Edit of B"));
}
