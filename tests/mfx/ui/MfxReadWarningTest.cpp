// The warning a structure read shows with a network central (the central's own programming
// dialog must not be open) is read before anything goes to the decoder: the read starts only once
// the box is closed. The box holds the mfx window alone: Stop and Go of the loco window and of the
// status window reach the central at once while it is up, clicked through the window system.
#include "MfxPageFixture.h"

#include "controls/WindowYesNoCancel.h"
#include "operation/LocoRecord.h"
#include "operation/ui/WindowCS2Specials.h"
#include "operation/ui/WindowControlLoco.h"
#include "platform/ui/WidgetDialogs.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kStop = QStringLiteral("00 00 03 00 05 00 00 00 00 00 00 00 00");
const QString kGo = QStringLiteral("00 00 03 00 05 00 00 00 00 01 00 00 00");
const QString kWarning =
    u"Please ensure that the CV-programming dialog is not active in the CS2 itself! Otherwise, the CS2 will crash."_s;

QMessageBox *shownBox()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
            return box;
    return nullptr;
}

// A click as the user makes it: through the window of the button, so that a window held by a
// modal box does not get it.
void userClick(QAbstractButton *button)
{
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(window, button->rect().center()));
}

class MfxReadWarning : public mfxtest::MfxPageFixture
{
protected:
    void SetUp() override
    {
        MfxPageFixture::SetUp();
        WindowCS2Specials::InstallReplyHook();
        platform::setDialogs(&widgets);
    }
    void TearDown() override
    {
        platform::setDialogs(&dialogs);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox *>(top))
                delete top;
        delete WindowCS2Specials::existing();
        delete loco.data();
        MfxPageFixture::TearDown();
    }

    // The milliseconds from the click to the frame at the central; -1 when it took over 2 s.
    qint64 timeClick(QAbstractButton *button, const QString &frame)
    {
        const qsizetype before = central.frames().size();
        QElapsedTimer clock;
        clock.start();
        userClick(button);
        const bool arrived = central.waitUntil(
            [&] {
                const QList<testsupport::RecordedFrame> frames = central.frames();
                for (qsizetype i = before; i < frames.size(); ++i)
                    if (testsupport::hex(frames.at(i).bytes) == frame)
                        return true;
                return false;
            },
            2000);
        return arrived ? clock.elapsed() : -1;
    }

    platform::WidgetDialogs widgets{WindowYesNoCancel::Make};
    QPointer<WindowControlLoco> loco;
};

} // namespace

TEST_F(MfxReadWarning, TheReadStartsOnlyOnceTheWarningIsClosedAndStopStaysServed)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"))));
    WindowCS2Specials *status = WindowCS2Specials::existing();
    ASSERT_TRUE(status);
    LocoControlRecord record;
    record.uid = 0x4007;
    record.sid = 7;
    record.name = QStringLiteral("BR 01");
    loco = WindowControlLoco::ShowLoco(record);
    ASSERT_TRUE(loco);
    loco->show();
    ASSERT_TRUE(central.waitUntil([&] { return loco->ButtonStop->isChecked() || loco->ButtonGo->isChecked(); }));
    decoder->requests.clear();
    w->activateWindow();

    click(w, "PushButtonM4RootBlockbeschreibung");
    QPointer<QMessageBox> box = shownBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), kWarning);
    // It holds the mfx window alone.
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box->parentWidget() && box->parentWidget()->window() == w);

    // The user turns to the layout meanwhile: every Stop and Go goes out at once.
    const struct
    {
        const char *what;
        QAbstractButton *button;
        QString frame;
    } clicks[] = {
        {"Stop of the loco window", loco->ButtonStop, kStop},
        {"Go of the status window", status->ButtonGo, kGo},
        {"Stop of the status window", status->ButtonStop, kStop},
    };
    for (const auto &c : clicks) {
        const qint64 took = timeClick(c.button, c.frame);
        EXPECT_GE(took, 0) << c.what << ": nothing reached the central";
        EXPECT_LT(took, 100) << c.what;
    }
    // Nothing has gone to the decoder while the warning is up.
    EXPECT_FALSE(w->engine().busy());
    EXPECT_EQ(requests(), QStringList());
    ASSERT_TRUE(box && box->isVisible());

    // Read and closed: the read runs.
    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(central.waitUntil([&] { return w->engine().busy() || !decoder->requests.isEmpty(); }));
    ASSERT_TRUE(idle(w));
    const QStringList read = requests();
    ASSERT_FALSE(read.isEmpty());
    EXPECT_EQ(read.first(), QStringLiteral("read 0/0x6"));
    EXPECT_EQ(shownBox(), nullptr);
}

TEST_F(MfxReadWarning, AWindowClosedWhileItsWarningIsUpReadsNothing)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    QPointer<WindowMfxProgramming> w = open();
    ASSERT_TRUE(w);
    w->show();
    decoder->requests.clear();
    // A signal read names the central's keyboard setting too.
    click(w, "RadioButtonM4RootReadLocoOrSignal", 1);
    click(w, "PushButtonM4RootBlockbeschreibung");
    QPointer<QMessageBox> box = shownBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), kWarning
                               + u"\n\nWhen reading signals, please ensure that the user interface of the CS2 is set to "
                                 "'Keyboard', otherwise the signal will be entered as a locomotive into the database "
                                 "of the CS2."_s);
    // A second press of Read raises no second warning and starts nothing.
    EXPECT_FALSE(w->StartStructureRead());

    // The window goes (the program closes it: the user cannot while the box holds it).
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(box.isNull());
    // Whatever was still queued for the link has gone out by now.
    QApplication::processEvents();
    EXPECT_EQ(requests(), QStringList());
}

// A warning that goes unread (its window hidden, or the program's end begun, while it waits)
// starts no read; once it has gone, the next Read warns again and reads once the user has read it.
TEST_F(MfxReadWarning, AfterAWarningClosedUnreadTheNextReadWarnsAgain)
{
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("minimal.txt")));
    QPointer<WindowMfxProgramming> w;
    const struct
    {
        const char *meanwhile;
        std::function<void()> begin, end;
    } cases[] = {
        {"its window hidden", [&] { w->hide(); }, [&] { w->show(); }},
        // Taken back only to look at the window again: a program that ends asks nothing more.
        {"the program's end begun", [] { App::get().gQuitStage = QuitStage::Ending; },
         [] { App::get().gQuitStage = QuitStage::Running; }},
    };
    const auto drained = [] {
        const bool done = QTest::qWaitFor([] { return platform::handedOnWaiting() == 0; }, 5000);
        QApplication::processEvents();
        return done;
    };
    for (const auto &c : cases) {
        // A window of its own for each way.
        delete w.data();
        w = open();
        ASSERT_TRUE(w);
        w->show();
        decoder->requests.clear();
        click(w, "PushButtonM4RootBlockbeschreibung");
        QPointer<QMessageBox> box = shownBox();
        ASSERT_TRUE(box) << c.meanwhile;
        c.begin();
        box->button(QMessageBox::Ok)->click();
        ASSERT_TRUE(drained()) << c.meanwhile;
        c.end();
        EXPECT_TRUE(box.isNull() || !box->isVisible()) << c.meanwhile;
        EXPECT_FALSE(w->engine().busy()) << c.meanwhile;
        EXPECT_EQ(requests(), QStringList()) << c.meanwhile;

        click(w, "PushButtonM4RootBlockbeschreibung");
        box = shownBox();
        if (!box) {
            ADD_FAILURE() << c.meanwhile << ": no warning at the next Read";
            continue;
        }
        EXPECT_EQ(box->text(), kWarning) << c.meanwhile;
        box->button(QMessageBox::Ok)->click();
        ASSERT_TRUE(idle(w)) << c.meanwhile;
        const QStringList read = requests();
        ASSERT_FALSE(read.isEmpty()) << c.meanwhile;
        EXPECT_EQ(read.first(), QStringLiteral("read 0/0x6")) << c.meanwhile;
    }
}
