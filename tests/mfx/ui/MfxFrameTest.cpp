// The mfx window's frame as the user meets it: the navigation list's wheel and row backgrounds,
// the task-menu button's cursor, the curve pictures on the clipboard, which Edit items the
// window enables on which page, the motor page's values text and the opening for each kind of
// interface.
#include "app/AdditionalColorCursors.h"
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/BottomButton.h"
#include "controls/CVCanvas.h"
#include "controls/ListBoxExt.h"
#include "mfx/MfxDecoderModel.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Pictures.h"
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class MfxFrame : public mfxtest::MfxOpenWindow
{
protected:
    void SetUp() override
    {
        MfxOpenWindow::SetUp();
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }

    static void wheel(QWidget *target, QPoint steps)
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), steps * 120, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    }

    // Opens the contextual menu of a control as a right click does and chooses the entry with
    // the given text; the entries offered are returned.
    static QStringList chooseFromMenu(QWidget *control, const QString &entry)
    {
        QStringList seen;
        QTimer::singleShot(0, [&seen, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions()) {
                seen << a->text();
                if (a->text() == entry)
                    menu->setActiveAction(a);
            }
            QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QPoint at(10, 10);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &e);
        return seen;
    }
};

// One step of the wheel moves the navigation list by one row, as its handler says; the list
// has no horizontal scroll bar, so a sideways wheel moves nothing.
TEST_F(MfxFrame, TheNavigationWheelMovesOneRowAStep)
{
    WindowMfxProgramming *w = open(WindowMfxProgramming::kDesignWidth, WindowMfxProgramming::kMinHeight);
    auto *nav = w->ctl<ListBoxExt>(QStringLiteral("ListBoxMainLeft"));
    ASSERT_TRUE(nav);
    ASSERT_GE(nav->verticalScrollBar()->maximum(), 6) << "the list must be able to scroll";
    ASSERT_EQ(nav->ScrollPosition(), 0);
    wheel(nav->viewport(), QPoint(0, -3));
    EXPECT_EQ(nav->ScrollPosition(), 3);
    wheel(nav->viewport(), QPoint(0, 1));
    EXPECT_EQ(nav->ScrollPosition(), 2);
    wheel(nav->viewport(), QPoint(-3, 0));
    EXPECT_EQ(nav->ScrollPosition(), 2);
    EXPECT_EQ(nav->horizontalScrollBar()->value(), 0);
    // The page shown does not follow the wheel.
    EXPECT_EQ(w->CurrentPage(), 0);
}

// The selected row shows the blue bar picture from the cell's top left corner; the other rows
// and the free area under the last row are filled with red 212, green 221, blue 230.
TEST_F(MfxFrame, TheNavigationRowsBackgrounds)
{
    WindowMfxProgramming *w = open(WindowMfxProgramming::kDesignWidth, 700);
    auto *nav = w->ctl<ListBoxExt>(QStringLiteral("ListBoxMainLeft"));
    ASSERT_TRUE(nav);
    w->ShowPage(2);
    const QImage shot = nav->viewport()->grab().toImage();
    const QImage bar = platform::picture(QStringLiteral("bluebarleopard.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(bar.isNull());
    const auto rowRect = [nav](int row) { return nav->visualRect(nav->Model()->index(row, 0)); };
    const QRect selected = rowRect(2);
    const QRect last = rowRect(17);
    ASSERT_LT(last.bottom() + 10, shot.height()) << "the list must show free space under its rows";
    // Right end of the cells, where no caption is drawn.
    const int x = selected.right() - 3;
    const QPoint inBar(x - selected.left(), 2);
    ASSERT_TRUE(bar.rect().contains(inBar));
    EXPECT_EQ(QColor(shot.pixel(x, selected.top() + 2)), QColor(bar.pixel(inBar)));
    const QColor fill(212, 221, 230);
    EXPECT_EQ(QColor(shot.pixel(x, rowRect(5).center().y())), fill);
    EXPECT_EQ(QColor(shot.pixel(x, last.bottom() + 8)), fill);
    EXPECT_EQ(QColor(shot.pixel(3, shot.height() - 3)), fill);
}

// Over the task-menu button the pointer shows the menu cursor, and the standard one again when it
// leaves.
TEST_F(MfxFrame, TheTaskMenuButtonShowsTheMenuCursor)
{
    WindowMfxProgramming *w = open();
    auto *button = w->ctl<BottomButton>(QStringLiteral("ListBottomShowTaskmenu"));
    ASSERT_TRUE(button);
    const QPointF at(5, 5);
    QEnterEvent enter(at, button->mapTo(w, at), button->mapToGlobal(at));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(w->cursor().shape(), AdditionalColorCursors::MenuCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(w->cursor().shape(), AdditionalColorCursors::StandardCursor);
}

// The curve canvases' "Copy graphic" entry puts the picture of that curve on the clipboard, in
// every language; before a curve has been painted it leaves the clipboard as it was.
TEST_F(MfxFrame, CopyGraphicPutsTheCurvePictureOnTheClipboard)
{
    App &app = App::get();
    app.gLanguage = 11;
    WindowMfxProgramming *w = open();
    w->LanguageChanged();
    const QString entry = app.gmMenuItemCaption(QStringLiteral("EditCopy")) + u' ' + app.LanguageStringGraphic();

    // No curve painted yet (the speed table page was never shown): nothing changes, and the
    // command still counts as done.
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopyGraphic));
    EXPECT_EQ(QApplication::clipboard()->text(), u"before");

    // The speed curve, once painted.
    w->ShowPage(3);
    auto *speed = w->ctl<CVCanvas>(QStringLiteral("CanvasCVSpeed"));
    ASSERT_TRUE(speed);
    speed->grab();
    ASSERT_FALSE(speed->Backdrop().isNull());
    EXPECT_TRUE(chooseFromMenu(speed, entry).contains(entry));
    EXPECT_EQ(QApplication::clipboard()->image(), speed->Backdrop().convertToFormat(QApplication::clipboard()->image().format()));

    // Servo canvas 1's entry takes servo curve 1, not the speed curve, and gives its list the
    // focus. (The servo groups are enabled once a decoder shows its servo block.)
    w->ShowPage(13);
    w->form().control(QStringLiteral("GroupBoxSemaphoreServo"), 2)->setEnabled(true);
    auto *servo1 = w->ctl<CVCanvas>(QStringLiteral("CanvasCVServo"), 1);
    ASSERT_TRUE(servo1);
    servo1->resize(servo1->width() + 7, servo1->height());
    servo1->grab();
    ASSERT_FALSE(servo1->Backdrop().isNull());
    ASSERT_NE(servo1->Backdrop().size(), speed->Backdrop().size());
    EXPECT_TRUE(chooseFromMenu(servo1, entry).contains(entry));
    EXPECT_EQ(QApplication::clipboard()->image().size(), servo1->Backdrop().size());
    EXPECT_EQ(w->thisFocussedListBox, w->ctl<ListBoxBasic>(QStringLiteral("ListboxCVServo"), 1));
}

// Which Edit and View items the window enables, by page and by the lists' rows and selection.
TEST_F(MfxFrame, TheEditItemsFollowThePageAndTheLists)
{
    WindowMfxProgramming *w = open();
    MenuBar1 &bar = MenuBar1::get();
    const auto enabled = [&bar, w](const char *item) {
        w->EnableMenuItems();
        QAction *a = bar.item(QString::fromLatin1(item));
        return a && a->isEnabled();
    };
    struct Items
    {
        bool selectAll, deselectAll, copy, copySpecial;
    };
    const auto check = [&](const char *what, Items want) {
        EXPECT_EQ(enabled("EditSelectAll"), want.selectAll) << what;
        EXPECT_EQ(enabled("EditDeselectAll"), want.deselectAll) << what;
        for (const char *item : {"EditCopy", "EditClear", "EditCut"})
            EXPECT_EQ(enabled(item), want.copy) << what << " " << item;
        EXPECT_EQ(enabled("EditCopySpecial"), want.copySpecial) << what;
        for (const char *item : {"ViewZoomIn", "ViewZoomOut", "ViewZoomDefault"})
            EXPECT_TRUE(enabled(item)) << what << " " << item;
    };

    // Structure page, no list in focus.
    check("page 0", {false, false, false, false});
    // A structure list in focus with rows, then with a selected row.
    auto *offsets = w->ctl<ListBoxExt>(QStringLiteral("ListboxM4RootGroupOffsets"));
    offsets->Model()->AddRowCells({QStringLiteral("Block 2"), QStringLiteral("3h")});
    offsets->Model()->AddRowCells({QStringLiteral("Block 3"), QStringLiteral("4h")});
    w->thisFocussedListBox = offsets;
    check("page 0, focus with rows", {true, false, false, false});
    offsets->SetSelected(1, true);
    check("page 0, focus with a selected row", {true, true, true, false});

    // The info page: the version list's rows enable Copy, Clear and Cut without a selection.
    w->ShowPage(1);
    check("page 1", {true, false, true, false});

    // The speed table page: its list's selection, also without focus; Copy special with it.
    w->ShowPage(3);
    check("page 3, nothing selected", {true, false, false, false});
    auto *speed = w->ctl<ListBoxExt>(QStringLiteral("ListboxCVSpeed"));
    speed->SetSelected(4, true);
    check("page 3, step 5 selected", {true, true, true, true});
    w->thisFocussedListBox = speed;
    check("page 3, the speed list in focus", {true, true, true, true});

    // The pages with a values text enable Copy special whatever the lists hold.
    for (int page : {2, 5, 9, 10, 11, 12, 13, 14, 15, 16}) {
        w->ShowPage(page);
        const std::string what = "page " + std::to_string(page);
        EXPECT_TRUE(enabled("EditCopySpecial")) << what;
        EXPECT_FALSE(enabled("EditCopy")) << what;
    }
    for (int page : {0, 4, 6, 7, 8, 17}) {
        w->ShowPage(page);
        EXPECT_FALSE(enabled("EditCopySpecial")) << "page " << page;
    }

    // The mapping page: the shown mapping list counts, the hidden one does not.
    w->ShowPage(4);
    auto *m16 = w->ctl<ListBoxExt>(QStringLiteral("ListboxFuncMapping16"));
    auto *m64 = w->ctl<ListBoxExt>(QStringLiteral("ListboxFuncMapping64"));
    ASSERT_TRUE(m16 && m64);
    ASSERT_TRUE(MfxForm::ownVisible(m16));
    ASSERT_FALSE(MfxForm::ownVisible(m64));
    for (int r = 0; r < m16->RowCount(); ++r)
        m16->SetSelected(r, false);
    check("page 4, 16-entry list shown", {m16->RowCount() > 0, false, false, false});
    if (m64->RowCount() > 0) {
        m64->SetSelected(0, true);
        check("page 4, a row of the hidden list selected", {m16->RowCount() > 0, false, false, false});
    }
    if (m16->RowCount() > 0) {
        m16->SetSelected(0, true);
        check("page 4, a row of the shown list selected", {true, true, true, false});
    }
}

// Copy special on the motor page: each enabled group's caption, " = " and its field, with the
// tails the page adds (explanations and pop-up texts in parentheses, km/h, cm) and the PWM row
// as the caption of the radio button that is on.
TEST_F(MfxFrame, TheMotorPageValuesText)
{
    App::get().gLanguage = 0;
    WindowMfxProgramming *w = open();
    const auto control = [w](const char *name, int index = MfxForm::kNoIndex) {
        return w->form().control(QString::fromLatin1(name), index);
    };
    const auto set = [&](const char *name, int index, const char *text) {
        MfxForm::setCaption(control(name, index), QString::fromUtf8(text));
    };
    for (int group : {1, 2, 18, 20, 24, 30})
        control("GroupBoxMotor", group)->setEnabled(true);
    set("GroupBoxMotor", 1, "Vmax");
    set("EditFieldMotorCV", 1, "200");
    set("GroupBoxMotor", 2, "Acceleration");
    set("EditFieldMotorCV", 2, "12");
    set("StaticTextExplainMotorCVAcc", MfxForm::kNoIndex, "3 sec.");
    set("GroupBoxMotor", 18, "Analog");
    set("EditFieldMotorCV", 18, "1");
    auto *analog = qobject_cast<QComboBox *>(control("PopupMenuMotorCVReglerAnalog"));
    ASSERT_TRUE(analog && analog->count() > 1);
    analog->setCurrentIndex(1);
    set("GroupBoxMotor", 20, "PWM");
    set("GroupBoxMotor", 24, "Speedometer");
    set("EditFieldMotorCV", 24, "120");
    set("GroupBoxMotor", 30, "Braking distance");
    set("EditFieldMotorCV", 30, "");
    set("EditFieldMotorCV", 3, "99");   // group 3 is not enabled

    // Neither PWM radio button on: no PWM line.
    const QString head = QStringLiteral("Vmax = 200\r\nAcceleration = 12 (3 sec.)\r\nAnalog = 1 (") +
                         analog->itemText(1) + QStringLiteral(")\r\n");
    const QString tail = QStringLiteral("Speedometer = 120 km/h\r\nBraking distance =  cm\r\n");
    EXPECT_EQ(w->PageValuesText(2), head + tail);
    auto *pwm1 = qobject_cast<QAbstractButton *>(control("RadioButtonMotorCVPWM", 1));
    ASSERT_TRUE(pwm1);
    pwm1->setChecked(true);
    EXPECT_EQ(w->PageValuesText(2), head + QStringLiteral("PWM = ") + pwm1->text() + QStringLiteral("\r\n") + tail);
    // The menu command on the motor page puts it on the clipboard.
    w->ShowPage(2);
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopySpecial));
    EXPECT_EQ(QApplication::clipboard()->text(), w->PageValuesText(2));
}

// The opening by the kind of interface: a central shows its stored timings; the serial interface
// also keeps to loco decoders; any other kind leaves the pop-ups on their first row.
TEST_F(MfxFrame, TheOpeningFollowsTheKindOfInterface)
{
    struct Case
    {
        qint64 device;
        const char *delay;
        bool signalChoice;
    };
    const Case cases[] = {{13, "2000 ms", true}, {14, "2000 ms", true}, {9, "2000 ms", false}, {3, "    0 ms", true}};
    for (const Case &c : cases) {
        App::resetForTests();
        App &app = App::get();
        app.gDevice = c.device;
        app.gDelayTicksBetweenMfxCVRead = 120;
        auto *w = new WindowMfxProgramming();
        w->show();
        w->ShowPage(17);
        auto *delay = w->ctl<QComboBox>(QStringLiteral("PopupMenuDelayBetweenTwoCVReads"));
        ASSERT_TRUE(delay) << c.device;
        EXPECT_EQ(delay->currentText(), QString::fromLatin1(c.delay)) << c.device;
        // The stored setting stays what it was, whatever the pop-up shows.
        EXPECT_EQ(app.gDelayTicksBetweenMfxCVRead, 120) << c.device;
        auto *loco = w->ctl<QAbstractButton>(QStringLiteral("RadioButtonM4RootReadLocoOrSignal"), 0);
        auto *signal = w->ctl<QAbstractButton>(QStringLiteral("RadioButtonM4RootReadLocoOrSignal"), 1);
        ASSERT_TRUE(loco && signal);
        EXPECT_TRUE(loco->isChecked()) << c.device;
        EXPECT_EQ(MfxForm::ownVisible(signal), c.signalChoice) << c.device;
        EXPECT_EQ(signal->isEnabled(), c.signalChoice) << c.device;
        delete w;
    }
}

// The root info page and the timing page's hints follow the window's width: full-width groups,
// right-aligned buttons, the version list 151 pixels narrower than its group, the hints 25 pixels
// from the right edge.
TEST_F(MfxFrame, TheRootInfoPageAndTheTimingHintsFollowTheWidth)
{
    struct Case
    {
        int width;
        int group, pairRead, pairWrite, single, versions, firstHint, otherHints, canvasHeight;
    };
    const Case cases[] = {
        {868, 656, 590, 720, 720, 505, 640, 545, 510},
        {1000, 788, 722, 852, 852, 637, 772, 677, 510},
    };
    WindowMfxProgramming *w = open();
    for (const Case &c : cases) {
        resizeContent(w, c.width, 530);
        const std::string at = std::to_string(c.width);
        EXPECT_EQ(rect(w, "CanvasRootInfo"), QRect(190, 10, c.width - 208, c.canvasHeight)) << at;
        EXPECT_EQ(rect(w, "ScrollBarRootInfo"), QRect(c.width - 16, 10, 16, c.canvasHeight)) << at;
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(rect(w, "GroupBoxRootInfo", i).width(), c.group) << at << " group " << i;
        for (int i : {0, 1}) {
            EXPECT_EQ(rect(w, "PushButtonRootInfoReadCV", i).left(), c.pairRead) << at << " " << i;
            EXPECT_EQ(rect(w, "PushButtonRootInfoWriteCV", i).left(), c.pairWrite) << at << " " << i;
        }
        EXPECT_EQ(rect(w, "PushButtonRootInfoReadCV", 2).left(), c.single) << at;
        EXPECT_EQ(rect(w, "PushButtonRootInfoWriteCV", 2).left(), c.single) << at;
        EXPECT_EQ(rect(w, "PushButtonM4ScanVersion").left(), c.single) << at;
        EXPECT_EQ(rect(w, "PushButtonM4CmdAnalogInfoScan").left(), c.single) << at;
        EXPECT_EQ(rect(w, "ListboxM4VersionStrings").width(), c.versions) << at;
        // The name field and the target groups keep their places.
        EXPECT_EQ(rect(w, "EditFieldRootInfo", 0), QRect(203, 32, 200, 22)) << at;
        EXPECT_EQ(rect(w, "GroupBoxTargetCS2"), QRect(500, 135, 164, 150)) << at;
        EXPECT_EQ(rect(w, "HinweisTextLesenSchreiben").width(), c.firstHint) << at;
        EXPECT_EQ(rect(w, "HinweisTextDelayBetweenTwoCVReads").width(), c.otherHints) << at;
        EXPECT_EQ(rect(w, "HinweisTextTimeOutWriteCV").width(), c.otherHints) << at;
    }
}

// The user opens the speed table page from the page list and clicks a step: that list is the one
// the list commands act on (its opening on the page's first showing does not count as the
// user's focus, and the click does). Copy special gives the CV list of its selected steps, step
// s as index s + 1; before a decoder has shown its speed table the lines name CV 79.
TEST_F(MfxFrame, CopySpecialOnTheSpeedListClickedWhenItsPageFirstShows)
{
    WindowMfxProgramming *w = open();
    auto *nav = w->ctl<ListBoxExt>(QStringLiteral("ListBoxMainLeft"));
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualRect(nav->Model()->index(3, 0)).center());
    ASSERT_EQ(w->CurrentPage(), 3);
    auto *speed = w->ctl<ListBoxExt>(QStringLiteral("ListboxCVSpeed"));
    ASSERT_TRUE(speed && speed->RowCount() == 28);
    speed->SetCell(4, 1, QStringLiteral("40"));
    speed->SetCell(5, 1, QStringLiteral("48"));
    QTest::mouseClick(speed->viewport(), Qt::LeftButton, {}, speed->visualRect(speed->Model()->index(4, 0)).center());
    ASSERT_EQ(w->thisFocussedListBox, speed);
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopySpecial));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CV 79, Idx 6 =\t40"));
    speed->SetSelected(5, true);
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopySpecial));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CV 79, Idx 6 =\t40\r\nCV 79, Idx 7 =\t48\r\n"));
}

// Clear and Cut right after a page change, with no list in focus: the speed table and mapping
// pages act on their own list (the mapping page, for a mapping block of neither version 1 nor 2,
// clears nothing but takes the command); the structure page has nothing to act on.
TEST_F(MfxFrame, ClearAndCutWithoutAFocussedList)
{
    WindowMfxProgramming *w = open();
    w->engine().model().SetBlockVersion(4, 3);
    for (MfxCommand command : {MfxCommand::Clear, MfxCommand::Cut}) {
        w->ShowPage(4);
        EXPECT_EQ(w->thisFocussedListBox, nullptr);
        EXPECT_TRUE(w->UnifiedCMMAction(command));
        EXPECT_EQ(QApplication::clipboard()->text(), u"before");
        w->ShowPage(0);
        EXPECT_FALSE(w->UnifiedCMMAction(command));
        w->ShowPage(3);
        auto *speed = w->ctl<ListBoxExt>(QStringLiteral("ListboxCVSpeed"));
        speed->SetCell(5, 1, QStringLiteral("44"));
        speed->SetSelected(5, true);
        EXPECT_TRUE(w->UnifiedCMMAction(command));
        EXPECT_EQ(speed->Cell(5, 1), QString());
        EXPECT_EQ(speed->Cell(0, 1), u"1");
        EXPECT_EQ(speed->Cell(27, 1), u"255");
        speed->SetSelected(5, false);
    }
}

} // namespace
