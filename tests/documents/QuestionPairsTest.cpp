// Two questions open at once, in two windows, as the user meets them: each window's question is
// modal to that window alone, so the user may leave one open, answer another, and come back.
// Every kind of question the program asks is paired with every kind: the file changed on disk
// (File > Save), content arriving for a window with unsaved edits, the mfx decoder reset, the
// unsaved edits at close and at quit, and File > Save As. Both are answered in both orders, with
// the yes button, the cancel button, Escape and the close box; each window must get exactly its own
// answer, at the moment it is given, whatever the other question is doing. (One pair is no pair:
// a quit asked while the reset's question is open ends the reset's work, and that question closes.)
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"
#include "can/ReplySinks.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentTexts.h"
#include "documents/DocumentWindowSupport.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "mfx/MfxTestSupport.h"
#include "mfx/ui/MfxPageFixture.h"
#include "mfx/ui/MfxForm.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/ui/WidgetDialogs.h"
#include "shell/AppQuit.h"
#include "support/ApplicationLoop.h"
#include "support/CanFrames.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/OpenQuestions.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QEnterEvent>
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

namespace {

enum class Kind { ChangedOnDisk, Replace, Reset, Close, Quit, SaveAs };
enum class How { Yes, CancelButton, Escape, CloseBox };

const char *name(Kind k)
{
    switch (k) {
    case Kind::ChangedOnDisk: return "ChangedOnDisk";
    case Kind::Replace: return "Replace";
    case Kind::Reset: return "Reset";
    case Kind::Close: return "Close";
    case Kind::Quit: return "Quit";
    case Kind::SaveAs: return "SaveAs";
    }
    return "?";
}

const char *name(How h)
{
    switch (h) {
    case How::Yes: return "yes";
    case How::CancelButton: return "cancel button";
    case How::Escape: return "Escape";
    case How::CloseBox: return "close box";
    }
    return "?";
}

constexpr qint64 kUids[2] = {0x4006, 0x4007};

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The reset frame of a decoder as the central receives it (without the sender hash): config
// write of 0xC6 to CV 0, index 4.
QString resetFrame(qint64 uid)
{
    return QStringLiteral("00 10 08 00 00 %1 %2 10 00 C6 00")
        .arg(uid >> 8 & 0xFF, 2, 16, QChar(u'0'))
        .arg(uid & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

// One question of a kind, in a window of its own.
struct Asked
{
    Asked(Kind k, int i) : kind(k), instance(i) {}

    Kind kind;
    int instance = 0;          // the first or the second of its kind in the case
    QPointer<QWidget> window;  // the window the question is about
    QString path;              // its file; for Save As the file the dialog is answered with
    QByteArray fileBefore;     // what the file holds when the question opens
    QString edit;              // the name typed into the document, unsaved
    QString arrivalName;       // the request the document came by
    QPointer<QWidget> question;
    qsizetype windowsBefore = 0;

    WindowMetaInfos *document() const { return qobject_cast<WindowMetaInfos *>(window.data()); }
    WindowMfxProgramming *mfx() const { return qobject_cast<WindowMfxProgramming *>(window.data()); }
};

class QuestionPairs : public ::testing::TestWithParam<std::pair<Kind, Kind>>
{
protected:
    void SetUp() override
    {
        widgets = std::make_unique<platform::WidgetDialogs>(WindowYesNoCancel::Make);
    }
    void TearDown() override { clear(); }

    void start()
    {
        clear();
        quitAsked = false;
        ASSERT_TRUE(mfxtest::connectCentral(central));
        App::get().gDelayTicksTimeoutMfxCVWrite = 120;
        central.clearRecords();
        for (const qint64 uid : kUids)
            if (!central.mfxDecoder(uid))
                central.addMfxDecoder(uid);
        WindowMetaInfos::installWindowFactory();
        platform::setDialogs(widgets.get());
        dir = std::make_unique<QTemporaryDir>();
    }

    void clear()
    {
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            delete w;
        closeQuestionsAndDocuments();
        ReplyRoutes::resetForTests();
    }

    // A document with a record renamed, as typed into its list.
    static void editName(WindowMetaInfos *w, const QString &text)
    {
        const int column = int(w->GetColumnByIdentifierInHeading(QStringLiteral("name")));
        ASSERT_GE(column, 0);
        w->ListBox1->model()->setData(w->ListBox1->model()->index(0, column), text);
        ASSERT_TRUE(w->thisChanged());
    }

    WindowMetaInfos *openFile(Asked &a, const QString &file)
    {
        a.path = dir->filePath(file);
        EXPECT_TRUE(write(a.path, fixtureBytes(QStringLiteral("magnetartikel.cs2"))));
        const qsizetype before = DocumentWindows::get().windows().size();
        App::get().OpenFile(a.path);
        if (DocumentWindows::get().windows().size() != before + 1)
            return nullptr;
        return dynamic_cast<WindowMetaInfos *>(DocumentWindows::get().windows().last());
    }

    WindowMetaInfos *arrive(Asked &a, const QString &request)
    {
        a.arrivalName = request;
        const qsizetype before = DocumentWindows::get().windows().size();
        App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("magnetartikel.cs2")), 6, request);
        if (DocumentWindows::get().windows().size() != before + 1)
            return nullptr;
        return dynamic_cast<WindowMetaInfos *>(DocumentWindows::get().windows().last());
    }

    // Everything a question of its kind needs, before any question opens.
    void prepare(Asked &a)
    {
        const QString tag = QStringLiteral("%1-%2").arg(QString::fromLatin1(name(a.kind))).arg(a.instance);
        a.edit = QStringLiteral("Edit ") + tag;
        switch (a.kind) {
        case Kind::ChangedOnDisk: {
            WindowMetaInfos *w = openFile(a, tag + QStringLiteral(".cs2"));
            ASSERT_TRUE(w);
            a.window = w;
            editName(w, a.edit);
            // Another program (or window) writes the file meanwhile.
            a.fileBefore = fixtureBytes(QStringLiteral("magnetartikel.cs2")) + "[outside change]\n";
            ASSERT_TRUE(write(a.path, a.fileBefore));
            break;
        }
        case Kind::Close:
        case Kind::Quit: {
            WindowMetaInfos *w = openFile(a, tag + QStringLiteral(".cs2"));
            ASSERT_TRUE(w);
            a.window = w;
            editName(w, a.edit);
            a.fileBefore = read(a.path);
            break;
        }
        case Kind::Replace:
        case Kind::SaveAs: {
            WindowMetaInfos *w = arrive(a, QStringLiteral("/config/") + tag + QStringLiteral(".cs2"));
            ASSERT_TRUE(w);
            a.window = w;
            editName(w, a.edit);
            if (a.kind == Kind::SaveAs)
                a.path = dir->filePath(tag + QStringLiteral("-saved.cs2"));
            break;
        }
        case Kind::Reset: {
            WindowMfxProgramming *w = WindowMfxProgramming::ShowForUID(kUids[a.instance]);
            ASSERT_TRUE(w);
            a.window = w;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            auto *cover = w->ctl<MfxCanvas>(QStringLiteral("CanvasCoveringDecoderReset"));
            ASSERT_TRUE(cover);
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(cover, &enter);
            break;
        }
        }
    }

    // The user opens the question: the window in front, the command given.
    void raise(Asked &a)
    {
        a.windowsBefore = DocumentWindows::get().windows().size();
        const auto command = [&a](const char *item) {
            ProgramWindow::bringToFront(a.window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(a.window));
            ASSERT_TRUE(MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QString::fromLatin1(item))));
        };
        switch (a.kind) {
        case Kind::ChangedOnDisk:
            command("FileSave");
            a.question = waitForQuestion<WindowYesNoCancel>(a.window);
            break;
        case Kind::SaveAs:
            command("FileSaveAs");
            a.question = waitForQuestion<QFileDialog>(a.window);
            break;
        case Kind::Close:
            a.window->close();
            a.question = waitForQuestion<QMessageBox>(a.window);
            break;
        case Kind::Quit:
            quitAsked = true;
            MenuBar1::get().item(QStringLiteral("FileQuit"))->trigger();
            a.question = waitForQuestion<QMessageBox>(a.window);
            break;
        case Kind::Replace:
            App::get().ResponseToDataAvailable(200, fixtureBytes(QStringLiteral("magnetartikel.cs2")) + "",
                                               6, a.arrivalName);
            a.question = waitForQuestion<WindowYesNoCancel>(a.window);
            break;
        case Kind::Reset: {
            auto *reset = a.mfx()->ctl<QPushButton>(QStringLiteral("PushButtonM4DecoderReset"));
            ASSERT_TRUE(reset);
            reset->click();
            a.question = waitForQuestion<WindowYesNoCancel>(a.window);
            break;
        }
        }
        ASSERT_TRUE(a.question) << name(a.kind) << ": no question about its window";
    }

    static QPushButton *buttonOf(QWidget *question, bool yes)
    {
        if (auto *d = qobject_cast<WindowYesNoCancel *>(question))
            return yes ? d->PushButtonYes : d->PushButtonNo;
        if (auto *box = qobject_cast<QMessageBox *>(question)) {
            for (QAbstractButton *b : box->buttons()) {
                const QMessageBox::ButtonRole role = box->buttonRole(b);
                if ((yes && role == QMessageBox::AcceptRole) || (!yes && role == QMessageBox::RejectRole))
                    return qobject_cast<QPushButton *>(b);
            }
        }
        if (auto *files = qobject_cast<QFileDialog *>(question)) {
            auto *buttons = files->findChild<QDialogButtonBox *>();
            return buttons ? buttons->button(yes ? QDialogButtonBox::Save : QDialogButtonBox::Cancel) : nullptr;
        }
        return nullptr;
    }

    // The user answers; true once the question has gone and its answer's work has run.
    bool answerIt(Asked &a, How how)
    {
        QWidget *q = a.question;
        if (!q || !q->isVisible())
            return false;
        return answer(q, [&] {
            switch (how) {
            case How::Yes:
                if (auto *files = qobject_cast<QFileDialog *>(q)) {
                    auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    ASSERT_TRUE(field);
                    field->setText(a.path);
                }
                buttonOf(q, true)->click();
                break;
            case How::CancelButton:
                buttonOf(q, false)->click();
                break;
            case How::Escape:
                readQuestion();
                QTest::keyClick(q, Qt::Key_Escape);
                break;
            case How::CloseBox:
                q->close();
                break;
            }
        });
    }

    // What the answer did, at once; empty when it is what the user chose.
    QStringList effect(const Asked &a, bool yes)
    {
        QStringList wrong;
        const auto expect = [&wrong](bool holds, const QString &what) {
            if (!holds)
                wrong << what;
        };
        WindowMetaInfos *doc = a.document();
        switch (a.kind) {
        case Kind::ChangedOnDisk:
            if (yes) {
                expect(read(a.path).contains(a.edit.toUtf8()), "the file holds the window's edit");
                expect(doc && !doc->thisChanged(), "the window is saved");
            } else {
                expect(read(a.path) == a.fileBefore, "the outside change is kept");
                expect(doc && doc->thisChanged(), "the window keeps its edit");
            }
            break;
        case Kind::Close:
        case Kind::Quit:
            if (yes) {
                expect(read(a.path).contains(a.edit.toUtf8()), "the file holds the window's edit");
            } else {
                expect(read(a.path) == a.fileBefore, "the file is untouched");
                expect(doc && doc->thisChanged(), "the window keeps its edit");
            }
            if (a.kind == Kind::Close)
                expect(doc && doc->isVisible() == !yes, yes ? "the window is closed" : "the window stays open");
            break;
        case Kind::SaveAs:
            if (yes) {
                expect(read(a.path).contains(a.edit.toUtf8()), "the chosen file holds the window's edit");
                expect(doc && !doc->thisChanged(), "the window is saved");
            } else {
                expect(!QFile::exists(a.path), "no file is written");
                expect(doc && doc->thisChanged(), "the window keeps its edit");
            }
            break;
        case Kind::Replace: {
            const qsizetype windows = DocumentWindows::get().windows().size();
            if (yes) {
                expect(doc && !doc->thisChanged(), "the window shows the arrived content");
                expect(windows == a.windowsBefore, "no window is added");
            } else {
                expect(doc && doc->thisChanged(), "the window keeps its edit");
                expect(windows == a.windowsBefore + 1, "the content opens a window of its own");
            }
            break;
        }
        case Kind::Reset: {
            const QStringList frames = mfxtest::writeFrames(central);
            const QString frame = resetFrame(kUids[a.instance]);
            WindowMfxProgramming *w = a.mfx();
            if (yes && quitAsked) {
                // Confirmed while the quit asked, or after it was cancelled: the user had asked
                // to end the program since the reset was asked for.
                expect(!frames.contains(frame), "no reset goes to its decoder once a quit was asked for");
                expect(w && w->StatusText() == QStringLiteral("Decoder reset not sent because you asked to quit"),
                       "the window says that the quit ended the reset");
            } else if (yes) {
                expect(central.waitUntil([&] { return mfxtest::writeFrames(central).contains(frame); }, 3000),
                       "the reset goes to its decoder (" + frame + "; " + mfxtest::writeFrames(central).join(", ")
                           + "; " + (w ? w->StatusText() : QString()) + ")");
            } else {
                expect(!frames.contains(frame), "no reset goes to its decoder");
                // (A window that the quit closed says nothing any more.)
                expect(w ? w->StatusText() == QStringLiteral("Decoder reset not sent") : App::get().gAppIsQuitting(),
                       "the window says that no reset went out");
            }
            break;
        }
        }
        return wrong;
    }

    testsupport::FakeCentral central;
    bool quitAsked = false; // the case asked to quit
    // Each case answers several questions, each read first.
    ShortDoubleClickInterval quickReading;
    std::unique_ptr<platform::WidgetDialogs> widgets;
    std::unique_ptr<QTemporaryDir> dir;
};

// Which of two questions is answered how.
struct Answers
{
    How first, second; // the first and the second to be answered
};

} // namespace

TEST_P(QuestionPairs, EachWindowGetsItsOwnAnswerAtTheMomentItIsGiven)
{
    const auto [firstKind, secondKind] = GetParam();
    const Answers answers[] = {
        {How::Yes, How::CancelButton},
        {How::CancelButton, How::Yes},
        {How::Escape, How::Yes},
        {How::Yes, How::CloseBox},
    };
    for (const bool openedFirstAnsweredFirst : {true, false}) {
        for (const Answers &ans : answers) {
            SCOPED_TRACE(testing::Message() << name(firstKind) << " asked, then " << name(secondKind) << "; "
                                            << (openedFirstAnsweredFirst ? "the first" : "the second")
                                            << " answered first with " << name(ans.first) << ", the other with "
                                            << name(ans.second));
            start();
            Asked one(firstKind, 0);
            Asked two(secondKind, firstKind == secondKind ? 1 : 0);
            // The quit asks about the windows in their order: its own is made first, so that its
            // question is asked while the other one is open.
            if (secondKind == Kind::Quit) {
                prepare(two);
                prepare(one);
            } else {
                prepare(one);
                prepare(two);
            }
            ASSERT_FALSE(HasFatalFailure());
            raise(one);
            ASSERT_FALSE(HasFatalFailure());
            raise(two);
            ASSERT_FALSE(HasFatalFailure());
            if (one.kind == Kind::Reset && two.kind == Kind::Quit) {
                // The quit ends the work the reset's question is about: that question closes as
                // the quit asks, and the window says why no reset went out. The quit's question
                // is answered alone.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !one.question || !one.question->isVisible(); }, 5000))
                    << "the reset's question stayed up for an answer that sends nothing";
                ASSERT_TRUE(settle());
                EXPECT_EQ(effect(one, true).join("; ").toStdString(), "") << "the reset the quit ended";
                ASSERT_TRUE(answerIt(two, ans.first));
                EXPECT_EQ(effect(two, ans.first == How::Yes).join("; ").toStdString(), "") << "the quit answered";
                EXPECT_EQ(App::get().gAppIsQuitting(), ans.first == How::Yes) << "the program ends";
                EXPECT_EQ(mfxtest::writeFrames(central), QStringList()) << "a reset went out";
                continue;
            }
            ASSERT_TRUE(one.question && one.question->isVisible()) << "the first question went with the second";

            Asked &early = openedFirstAnsweredFirst ? one : two;
            Asked &late = openedFirstAnsweredFirst ? two : one;
            const bool earlyYes = ans.first == How::Yes;
            const bool lateYes = ans.second == How::Yes;
            const bool quitInCase = firstKind == Kind::Quit || secondKind == Kind::Quit;

            ASSERT_TRUE(answerIt(early, ans.first));
            EXPECT_EQ(effect(early, earlyYes).join("; ").toStdString(), "") << "answered first";
            // The quit that goes on ends the program once nothing is left to ask; a question of
            // a document window is answered before the quit asks about that window.
            const bool quitEnded = App::get().gAppIsQuitting();
            if (quitEnded) {
                ASSERT_TRUE(early.kind == Kind::Quit && earlyYes && late.kind == Kind::Reset);
                EXPECT_FALSE(late.question) << "the program ended with a question open";
                EXPECT_EQ(mfxtest::writeFrames(central), QStringList()) << "no reset went out unanswered";
                continue;
            }
            ASSERT_TRUE(late.question && late.question->isVisible()) << "the other question went with this answer";
            // The other window got nothing of that answer.
            if (late.kind != Kind::Reset && late.kind != Kind::SaveAs) {
                EXPECT_EQ(read(late.path), late.fileBefore) << "the other window's file";
            }
            if (late.document()) {
                EXPECT_TRUE(late.document()->thisChanged()) << "the other window's edits";
            }

            ASSERT_TRUE(answerIt(late, ans.second));
            EXPECT_EQ(effect(late, lateYes).join("; ").toStdString(), "") << "answered second";
            // The first answer holds still.
            if (early.kind != Kind::Quit || !earlyYes) {
                EXPECT_EQ(effect(early, earlyYes).join("; ").toStdString(), "") << "answered first, after the second";
            }

            if (quitInCase && App::get().gQuitStage == QuitStage::Asking) {
                // The quit goes on to the other window; its edits are still there: it asks, and
                // the user keeps them.
                Asked &other = one.kind == Kind::Quit ? two : one;
                ASSERT_TRUE(other.document() && other.document()->thisChanged());
                QMessageBox *more = waitForQuestion<QMessageBox>(other.window);
                ASSERT_TRUE(more);
                EXPECT_EQ(more->text(), doctexts::unsavedQuestion(other.document()->thisFileName(), true));
                ASSERT_TRUE(answer(more, [more] {
                    readQuestion();
                    QTest::keyClick(more, Qt::Key_Escape);
                }));
                EXPECT_FALSE(App::get().gAppIsQuitting());
                EXPECT_NE(App::get().gQuitStage, QuitStage::Asking);
            }
            if (quitInCase) {
                const Asked &quit = one.kind == Kind::Quit ? one : two;
                const Asked &other = one.kind == Kind::Quit ? two : one;
                const bool quitSaved = (&quit == &early ? earlyYes : lateYes);
                const bool otherLeftEdits = other.document() && other.document()->thisChanged();
                EXPECT_EQ(App::get().gAppIsQuitting(), quitSaved && !otherLeftEdits) << "the program ends";
                // Whatever the user chose to save is in its file, the program ended or not.
                if (quitSaved) {
                    EXPECT_TRUE(read(quit.path).contains(quit.edit.toUtf8()));
                }
            }
        }
    }
}


// The user's own steps, each run from the event loop as the user's input is, one after the other
// with a pause between them; each step is planned before it runs, so that a step that stays in a
// loop of its own does not hold the ones after it.
void runSteps(const std::vector<std::function<void()>> &steps)
{
    QEventLoop done;
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [&steps, &done, next](size_t i) {
        if (i == steps.size()) {
            done.quit();
            return;
        }
        QTimer::singleShot(60, qApp, [next, i] {
            if (*next)
                (*next)(i + 1);
        });
        steps[i]();
    };
    QTimer::singleShot(0, qApp, [next] {
        if (*next)
            (*next)(0);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &done, &QEventLoop::quit);
    watchdog.start(20000);
    done.exec();
    *next = nullptr;
}

// One file open in two windows, both edited, the file changed on disk from outside: File > Save
// in each asks whether to overwrite it. The user answers one question, then the other; each
// answer acts on its own window at once, and a question cancelled leaves its file as it was,
// whatever the other window was answered.
TEST_F(QuestionPairs, AFileTheUserKeptIsNeverWrittenByTheAnswerOfAnotherWindow)
{
    const struct
    {
        const char *what;
        bool answerAFirst; // A's question opened first
        How a, b;
    } cases[] = {
        {"B saved, then Escape on A", false, How::Escape, How::Yes},
        {"B saved, then A's close box", false, How::CloseBox, How::Yes},
        {"A saved while B waits, then B cancelled", true, How::Yes, How::CancelButton},
        {"A cancelled while B waits, then B saved", true, How::CancelButton, How::Yes},
    };
    // In English and in German: the answers go by the buttons, never by their captions.
    for (const qint64 language : {0, 2}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", language " << language);
            start();
            App::get().SetLanguage(language);
            Asked a(Kind::ChangedOnDisk, 0);
            Asked b(Kind::ChangedOnDisk, 1);
            prepare(a);
            prepare(b);
            ASSERT_FALSE(HasFatalFailure());
            const auto save = [](Asked &asked) {
                return [&asked] {
                    ProgramWindow::bringToFront(asked.window);
                    MenuBarModel::dispatch(MenuBarMetaInfos::get().item(QStringLiteral("FileSave")));
                };
            };
            const auto find = [](Asked &asked) {
                return [&asked] { asked.question = shownQuestions<WindowYesNoCancel>(asked.window).value(0); };
            };
            const auto reply = [](Asked &asked, How how) {
                return [&asked, how] {
                    QWidget *q = asked.question;
                    ASSERT_TRUE(q && q->isVisible()) << "its question is not open";
                    switch (how) {
                    case How::Yes: qobject_cast<WindowYesNoCancel *>(q)->PushButtonYes->click(); break;
                    case How::CancelButton: qobject_cast<WindowYesNoCancel *>(q)->PushButtonNo->click(); break;
                    case How::Escape: QTest::keyClick(q, Qt::Key_Escape); break;
                    case How::CloseBox: q->close(); break;
                    }
                };
            };
            QStringList atOnce;
            const auto look = [this, &atOnce](Asked &asked, How how) {
                return [this, &asked, how, &atOnce] { atOnce << effect(asked, how == How::Yes); };
            };
            Asked &first = c.answerAFirst ? a : b;
            Asked &second = c.answerAFirst ? b : a;
            const How firstHow = c.answerAFirst ? c.a : c.b;
            const How secondHow = c.answerAFirst ? c.b : c.a;
            runSteps({save(a), find(a), save(b), find(b), reply(first, firstHow), look(first, firstHow),
                      reply(second, secondHow), look(second, secondHow)});
            EXPECT_EQ(atOnce.join("; ").toStdString(), "");
            EXPECT_EQ(effect(a, c.a == How::Yes).join("; ").toStdString(), "") << "A at the end";
            EXPECT_EQ(effect(b, c.b == How::Yes).join("; ").toStdString(), "") << "B at the end";
        }
    }
}


// Save As onto a file that is there: the dialog asks beside itself whether to replace it, and
// that question holds nothing either: another window's question answered meanwhile acts at
// once. No returns to the dialog with nothing written; Yes writes the chosen file.
TEST_F(QuestionPairs, SavingAsOverAFileThatIsThereAsksBesideTheDialog)
{
    start();
    Asked close(Kind::Close, 0);
    Asked saveAs(Kind::SaveAs, 0);
    prepare(close);
    prepare(saveAs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(write(saveAs.path, "already here\n"));
    raise(close);
    raise(saveAs);
    ASSERT_FALSE(HasFatalFailure());
    const QPointer<QFileDialog> files = qobject_cast<QFileDialog *>(saveAs.question.data());
    ASSERT_TRUE(files);
    const auto chooseTheFile = [&] {
        auto *field = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(field);
        field->setText(saveAs.path);
        buttonOf(files, true)->click();
    };
    chooseTheFile();
    QMessageBox *replace = waitForQuestion<QMessageBox>(files);
    ASSERT_TRUE(replace);
    EXPECT_TRUE(replace->text().contains(QFileInfo(saveAs.path).fileName())) << replace->text().toStdString();

    ASSERT_TRUE(answerIt(close, How::Yes));
    EXPECT_EQ(effect(close, true).join("; ").toStdString(), "") << "the other window's answer, at once";
    ASSERT_TRUE(replace->isVisible());

    ASSERT_TRUE(answer(replace, [replace] { replace->button(QMessageBox::No)->click(); }));
    EXPECT_TRUE(files->isVisible()) << "No returns to the dialog";
    EXPECT_EQ(read(saveAs.path), QByteArray("already here\n"));
    EXPECT_TRUE(saveAs.document()->thisChanged());

    chooseTheFile();
    replace = waitForQuestion<QMessageBox>(files);
    ASSERT_TRUE(replace);
    ASSERT_TRUE(answer(replace, [replace] { replace->button(QMessageBox::Yes)->click(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return files.isNull(); }, 3000)) << "the dialog goes once the file is chosen";
    EXPECT_EQ(effect(saveAs, true).join("; ").toStdString(), "");
}

namespace {

std::vector<std::pair<Kind, Kind>> pairs()
{
    const Kind kinds[] = {Kind::ChangedOnDisk, Kind::Replace, Kind::Reset, Kind::Close, Kind::Quit, Kind::SaveAs};
    std::vector<std::pair<Kind, Kind>> all;
    for (const Kind a : kinds)
        for (const Kind b : kinds) {
            // One quit at a time; content is shown one at a time, and what arrives while the quit
            // asks waits for its answer: a second content's question waits behind the first
            // one's, and one arriving during the quit's behind the quit's.
            if ((a == b && (a == Kind::Quit || a == Kind::Replace)) || (a == Kind::Quit && b == Kind::Replace))
                continue;
            all.emplace_back(a, b);
        }
    return all;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryKind, QuestionPairs, ::testing::ValuesIn(pairs()),
                         [](const ::testing::TestParamInfo<std::pair<Kind, Kind>> &info) {
                             return std::string(name(info.param.first)) + "Then" + name(info.param.second);
                         });
