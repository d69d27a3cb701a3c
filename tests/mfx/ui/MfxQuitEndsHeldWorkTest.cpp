// The mfx window's work that waits behind its own box (the structure read behind the warning
// about the central's programming dialog, the decoder reset behind its question) while the user
// asks to quit: the quit asks about a document's edits, and what the box held never goes to the
// decoder. The warning stays to be read, before or after the quit is cancelled; the reset's
// question closes as the quit asks, since its work has ended. The window says so, and the user
// starts it again.
#include "MfxPageFixture.h"

#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentWindowSupport.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "links/CommandLink.h"
#include "links/PacedSendQueue.h"
#include "mfx/ui/MfxForm.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/OpenQuestions.h"
#include "support/Settle.h"

#include <QEnterEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class MfxQuitEndsHeldWork : public mfxtest::MfxPageFixture
{
protected:
    void SetUp() override
    {
        MfxPageFixture::SetUp();
        WindowMetaInfos::installWindowFactory();
        platform::setDialogs(&widgets);
    }
    void TearDown() override
    {
        testsupport::deleteDialogsAndDocumentWindows();
        platform::setDialogs(&dialogs);
        MfxPageFixture::TearDown();
    }

    // A config file opened and a record renamed in it, so that the quit asks about it.
    WindowMetaInfos *openEditedDocument()
    {
        const QString path = dir.filePath(u"B.cs2"_s);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(testsupport::fixtureBytes(u"magnetartikel.cs2"_s)) <= 0)
            return nullptr;
        f.close();
        App::get().OpenFile(path);
        auto *d = dynamic_cast<WindowMetaInfos *>(DocumentWindows::get().windows().value(0));
        if (!d)
            return nullptr;
        const int column = int(d->GetColumnByIdentifierInHeading(u"name"_s));
        d->ListBox1->model()->setData(d->ListBox1->model()->index(0, column), u"Weiche Ost"_s);
        return d->thisChanged() ? d : nullptr;
    }

    // The quit's question about the document's edits, answered Cancel: the user keeps them.
    static bool keepTheEdits(WindowMetaInfos *d)
    {
        QMessageBox *question = testsupport::waitForQuestion<QMessageBox>(d);
        if (!question)
            return false;
        EXPECT_EQ(question->text(), u"\"B.cs2\" has unsaved changes.\nSave them before quitting?"_s);
        for (QAbstractButton *b : question->buttons())
            if (question->buttonRole(b) == QMessageBox::RejectRole)
                return testsupport::answer(question, [b] { b->click(); });
        return false;
    }

    // The decoder's image, a document with unsaved edits (so that the quit asks about it), and
    // the mfx window shown for the decoder; the decoder's requests so far forgotten.
    ::testing::AssertionResult openBesideAnEditedDocument(QPointer<WindowMfxProgramming> &w, WindowMetaInfos *&document)
    {
        if (!decoder->loadImageFile(u"minimal.txt"_s))
            return ::testing::AssertionFailure() << "no decoder image";
        document = openEditedDocument();
        if (!document)
            return ::testing::AssertionFailure() << "no edited document";
        w = open();
        if (!w)
            return ::testing::AssertionFailure() << "no mfx window";
        w->show();
        decoder->requests.clear();
        return ::testing::AssertionSuccess();
    }

    // Every step handed on has run, and the loop turned: nothing was queued for the central,
    // nothing reached it since `framesBefore`, the decoder got no request, and the window says
    // why: `status`.
    void expectNothingSent(WindowMfxProgramming *w, qsizetype framesBefore, const QString &status)
    {
        ASSERT_TRUE(testsupport::settle());
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->engine().busy());
        EXPECT_EQ(App::get().GetActiveLink()->sendQueue().pending(), 0);
        EXPECT_EQ(central.frames().size(), framesBefore) << "a frame reached the central after the quit request";
        EXPECT_EQ(requests(), QStringList());
        EXPECT_EQ(w->StatusText(), status);
    }

    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    QTemporaryDir dir;
};

// The box a kind of held work opens, and how the user says go.
struct Held
{
    const char *what;
    // Opens the box; the box that shows.
    std::function<QWidget *(WindowMfxProgramming *)> open;
    std::function<void(QWidget *)> go;
    QString endedStatus;
    // What reaches the decoder once the user starts it again and says go.
    QStringList sentAgain;
};

QWidget *openReadWarning(WindowMfxProgramming *w)
{
    w->ctl<QAbstractButton>(u"PushButtonM4RootBlockbeschreibung"_s)->click();
    return testsupport::waitForQuestion<QMessageBox>(w);
}

QWidget *openResetQuestion(WindowMfxProgramming *w)
{
    auto *cover = w->ctl<MfxCanvas>(u"CanvasCoveringDecoderReset"_s);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cover, &enter);
    w->ctl<QPushButton>(u"PushButtonM4DecoderReset"_s)->click();
    return testsupport::waitForQuestion<WindowYesNoCancel>(w);
}

} // namespace

TEST_F(MfxQuitEndsHeldWork, WhatABoxHeldGoesNowhereOnceTheUserAskedToQuit)
{
    const Held kinds[] = {
        {"the structure read behind its warning", openReadWarning,
         [](QWidget *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click(); },
         u"Structure read not started because you asked to quit"_s, {u"read 0/0x6"_s}},
    };
    for (const Held &held : kinds) {
        for (const bool beforeTheQuitIsCancelled : {true, false}) {
            SCOPED_TRACE(testing::Message() << held.what << ", answered "
                                            << (beforeTheQuitIsCancelled ? "while the quit asks" : "after the quit was cancelled"));
            TearDown();
            SetUp();
            QPointer<WindowMfxProgramming> w;
            WindowMetaInfos *document = nullptr;
            ASSERT_TRUE(openBesideAnEditedDocument(w, document));
            QPointer<QWidget> box = held.open(w);
            ASSERT_TRUE(box);

            MenuBar1::get().item(u"FileQuit"_s)->trigger();
            // The menu hands the quit on; it asks, and what it handed on has run.
            ASSERT_TRUE(QTest::qWaitFor([] { return App::get().gQuitStage == QuitStage::Asking; }, 5000));
            ASSERT_TRUE(QTest::qWaitFor([] { return platform::handedOnWaiting() == 0; }, 5000));
            const qsizetype framesAtQuit = central.frames().size();
            if (!beforeTheQuitIsCancelled) {
                ASSERT_TRUE(keepTheEdits(document));
            }
            ASSERT_TRUE(box && box->isVisible());
            ASSERT_TRUE(testsupport::answer(box, [&] { held.go(box); }));
            if (beforeTheQuitIsCancelled) {
                ASSERT_TRUE(keepTheEdits(document));
            }
            ASSERT_EQ(App::get().gQuitStage, QuitStage::Running);
            expectNothingSent(w, framesAtQuit, held.endedStatus);
            ASSERT_FALSE(HasFatalFailure());

            // Started again, it goes.
            box = held.open(w);
            ASSERT_TRUE(box) << "no box the second time";
            ASSERT_TRUE(testsupport::answer(box, [&] { held.go(box); }));
            ASSERT_TRUE(idle(w));
            EXPECT_EQ(requests().mid(0, 1), held.sentAgain);
        }
    }
}

// The reset's question is open when the user asks to quit: the quit ends the reset's work, so the
// question closes at once instead of staying for a Yes that would send nothing; the quit's own
// question about the document is answered Cancel. Nothing reached the decoder, the window says
// why, and Reset pressed again asks again and resets.
TEST_F(MfxQuitEndsHeldWork, TheResetQuestionClosesWhenTheQuitEndsItsWork)
{
    QPointer<WindowMfxProgramming> w;
    WindowMetaInfos *document = nullptr;
    ASSERT_TRUE(openBesideAnEditedDocument(w, document));
    QPointer<QWidget> question = openResetQuestion(w);
    ASSERT_TRUE(question);
    const qsizetype framesBefore = central.frames().size();

    MenuBar1::get().item(u"FileQuit"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return App::get().gQuitStage == QuitStage::Asking; }, 5000));
    ASSERT_TRUE(testsupport::settle());
    EXPECT_TRUE(question.isNull() || !question->isVisible()) << "the reset's question stayed up";
    EXPECT_EQ(w->StatusText(), u"Decoder reset not sent because you asked to quit"_s);
    ASSERT_TRUE(keepTheEdits(document));
    ASSERT_TRUE(testsupport::settle());
    ASSERT_EQ(App::get().gQuitStage, QuitStage::Running);
    EXPECT_TRUE(question.isNull() || !question->isVisible());
    expectNothingSent(w, framesBefore, u"Decoder reset not sent because you asked to quit"_s);
    ASSERT_FALSE(HasFatalFailure());

    question = openResetQuestion(w);
    ASSERT_TRUE(question) << "no question the second time";
    ASSERT_TRUE(testsupport::answer(question, [&] { qobject_cast<WindowYesNoCancel *>(question.data())->PushButtonYes->click(); }));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests().mid(0, 1), QStringList{u"write 0/4=198"_s});
}
