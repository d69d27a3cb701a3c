// The mfx window as the user meets it, offscreen: built from the form tables, opened by the
// menu and by decoder UID, laid out for its size, navigated, zoomed, its commands and exports.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/BottomButton.h"
#include "controls/ListBoxExt.h"
#include "documents/DocumentEdit.h"
#include "mfx/MfxTestSupport.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/CaptionFit.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using mfxtest::golden;
using mfxtest::sortedLines;

// Fixture for the window tests. It adds two things to the base fixture: a known clipboard text
// before each test, and the removal of the global window opener after it.
class MfxWindow : public mfxtest::MfxOpenWindow
{
protected:
    void SetUp() override
    {
        MfxOpenWindow::SetUp();
        // The marker lets a test tell a copy that did nothing ("before" is still there) from a
        // copy that wrote an empty text.
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override
    {
        // The opener is one function object for the whole program, filled by InstallWindowCreation
        // in OneWindowPerDecoderUID. Left in place, it would carry over into the tests that run
        // afterwards.
        docedit::MfxWindowOpener() = nullptr;
        MfxOpenWindow::TearDown();
    }
};

TEST_F(MfxWindow, TheDesignedFormMatchesTheLayoutTables)
{
    // Both sides are sorted by line before they are compared, so the order in which the form lists
    // its controls is free, but a changed, lost or added line fails. Dump 0 holds the window's own
    // controls, and the pages count from 1: the identify page is dump 1, while CurrentPage() calls
    // it 0.
    WindowMfxProgramming w;   // built, not opened: the design values
    EXPECT_TRUE(w.form().errors().isEmpty()) << w.form().errors().join(u'\n').toStdString();
    EXPECT_EQ(sortedLines(w.form().LayoutDump(0)), sortedLines(golden(QStringLiteral("design-window.txt"))));
    EXPECT_EQ(sortedLines(w.form().LayoutDump(1)), sortedLines(golden(QStringLiteral("design-identify.txt"))));
    EXPECT_EQ(sortedLines(w.form().LayoutDump(2)), sortedLines(golden(QStringLiteral("design-info.txt"))));
    EXPECT_EQ(sortedLines(w.form().LayoutDump(3)), sortedLines(golden(QStringLiteral("design-motor.txt"))));
}

TEST_F(MfxWindow, EveryHandlerTheTablesNameIsBound)
{
    WindowMfxProgramming w;
    // The result lists the handler names used by the form tables that have no entry in the
    // window's handlers. A new event in a table therefore fails here until the window supplies its
    // handler.
    EXPECT_EQ(w.form().unboundHandlers(w.handlers()), QStringList());
}

TEST_F(MfxWindow, ControlsAreFoundByNameAndSparseIndex)
{
    WindowMfxProgramming w;
    MfxForm &f = w.form();
    // Indexes may have gaps. This name has 0, 1, 2 and 7, so code that walks such a family has to
    // take indexes() and not count up to its size: with four members, a count would ask for 3 and
    // miss 7.
    EXPECT_EQ(f.indexes(QStringLiteral("CheckBoxSemaphoreFlagsBit")), QList<int>({0, 1, 2, 7}));
    EXPECT_EQ(f.indexes(QStringLiteral("ListboxM4Directory")).size(), 14);
    EXPECT_NE(f.control(QStringLiteral("CheckBoxSemaphoreFlagsBit"), 7), nullptr);
    EXPECT_EQ(f.control(QStringLiteral("CheckBoxSemaphoreFlagsBit"), 3), nullptr);
    // Asked without an index, an indexed name gives null and not its first member. The caller has
    // to state the index even when it wants 0.
    EXPECT_EQ(f.control(QStringLiteral("CheckBoxSemaphoreFlagsBit")), nullptr);
    EXPECT_EQ(f.control(QStringLiteral("NoSuchControl")), nullptr);
    // A control lies in its parent: the directory list 10 is a child of its group box.
    EXPECT_EQ(f.control(QStringLiteral("ListboxM4Directory"), 10)->parentWidget(),
              f.control(QStringLiteral("GroupBoxM4Directory"), 10));
    // Form faults are reported, the rest is built.
    QStringList errors;
    const QList<MfxFormRow> rows = mfxform::ParseTable(
        QStringLiteral("name\tindex\tkind\tparent\tpage\tleft\ttop\twidth\theight\ttab\ttextsize\tcaption\tvalues\tevents\n"
                       "X\t-\tcanvas\tNoParent\t1\t0\t0\t1\t1\t0\t-\t\t-\t-\n"
                       "LabelMainAddr\t-\tlabel\twindow\t0\t0\t0\t1\t1\t0\t9\tx\t-\t-\n"
                       "Y\t-\tlabel\tCanvasIdentifyRoots\t2\t0\t0\t1\t1\t0\t9\tx\t-\t-\n"
                       "Z\t-\tlabel\tCanvasIdentifyRoots\t1\t200\t20\t30\t10\t0\t9\tz\t-\t-\n"),
        QStringLiteral("extra.tsv"), &errors);
    // Build adds to the form that already stands, which is why the second LabelMainAddr is
    // noticed. A faulty row costs only itself: Z, the last row, still has to appear after three
    // errors.
    f.Build(rows);
    EXPECT_EQ(f.errors(), QStringList({QStringLiteral("extra.tsv:2: X: no parent NoParent"),
                                       QStringLiteral("extra.tsv:3: LabelMainAddr: made twice"),
                                       QStringLiteral("extra.tsv:4: Y: not on its parent's page")}));
    // Table positions count from the window, not from the parent: Z is given as 200, 20 inside a
    // canvas and windowRect returns exactly that. A row moved to another parent keeps its numbers.
    EXPECT_EQ(f.windowRect(f.control(QStringLiteral("Z"))), QRect(200, 20, 30, 10));
}

TEST_F(MfxWindow, OpensAt868By530OnTheStructurePage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->content()->size(), QSize(868, 530));
    EXPECT_EQ(w->CurrentPage(), 0);
    // In the language of the program (German at start).
    EXPECT_EQ(w->windowTitle(), u"M4 CV-Programmierung mit CS2");
    EXPECT_TRUE(w->form().control(QStringLiteral("CanvasIdentifyRoots"))->isVisible());
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("PushButtonM4Cancel"))->isEnabled());
    EXPECT_FALSE(w->IsBusy());
    EXPECT_GE(w->minimumWidth(), 400);
    EXPECT_GE(w->minimumHeight(), 300);
    // A document window with close, maximise and full-screen buttons, but no minimise button.
    const Qt::WindowFlags flags = w->windowFlags();
    // The window type is a value within the masked bits, not a single flag. Qt::Dialog contains
    // the Qt::Window bit, so testFlag(Qt::Window) would accept a dialog too; comparing the masked
    // value does not.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
}

TEST_F(MfxWindow, ActivationsAfterTheOpeningFollowTheDeviceAndTheLanguage)
{
    // The device changes between the opening and the first activation: the activation captions
    // the window for the new one.
    App::get().gDevice = 13;
    // Built directly rather than through open(), so that the device can still change between
    // show() and the activation. Device 13 captions the window with CS2, 14 with CS3.
    auto *w = new WindowMfxProgramming();
    w->show();
    EXPECT_EQ(w->windowTitle(), u"M4 CV-Programmierung mit CS2");
    App::get().gDevice = 14;
    w->activateWindow();
    // Activation is reported through the event loop, so the test has to wait for it before it
    // reads the title. The ASSERT stops here if it does not come, because the titles below would
    // then mean nothing.
    ASSERT_TRUE(testsupport::waitUntil([w] { return w->isActiveWindow(); }, 5000));
    EXPECT_EQ(w->windowTitle(), u"M4 CV-Programmierung mit CS3");

    // A later activation re-captions the window, also with the same device and language.
    w->setWindowTitle(QStringLiteral("changed"));
    // Another window has to take the activation first. Calling activateWindow() on the window that
    // is already active changes nothing, so no new activation would reach it and "changed" would
    // stay in the title.
    auto *other = new QWidget();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([other] { return other->isActiveWindow(); }, 5000));
    w->activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([w] { return w->isActiveWindow(); }, 5000));
    EXPECT_EQ(w->windowTitle(), u"M4 CV-Programmierung mit CS3");
    delete other;
}

TEST_F(MfxWindow, TheMenuShowsOneWindowAndKeepsWhatItHolds)
{
    WindowMfxProgramming *first = open();
    ASSERT_TRUE(first);
    first->SetLocalID(0x4005);
    first->ShowPage(9);
    // The second opening has to return the same object with its address and page untouched. An
    // opening that built the window anew, or reset it to page 0, would lose what the user had
    // entered.
    WindowMfxProgramming *again = open();
    EXPECT_EQ(again, first);
    EXPECT_EQ(WindowMfxProgramming::openWindows().size(), 1);
    EXPECT_EQ(first->PeekLocalID(), 0x4005);
    EXPECT_EQ(first->CurrentPage(), 9);
}

TEST_F(MfxWindow, OneWindowPerDecoderUID)
{
    WindowMfxProgramming::InstallWindowCreation();
    ASSERT_TRUE(docedit::MfxWindowOpener());
    // The third call repeats the first UID and must find its window, so three calls leave two
    // windows. The address field shows the UID in decimal: 0x4001 is 16385.
    docedit::MfxWindowOpener()(0x4001);
    docedit::MfxWindowOpener()(0x4002);
    docedit::MfxWindowOpener()(0x4001);
    const QList<WindowMfxProgramming *> windows = WindowMfxProgramming::openWindows();
    // An ASSERT, because at(0) and at(1) below need both entries to exist. The list is in the
    // order of creation, and asking again for the first UID does not move its window.
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows.at(0)->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))->text(), u"16385");
    EXPECT_EQ(windows.at(1)->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))->text(), u"16386");
    EXPECT_EQ(windows.at(0)->CurrentPage(), 0);
    // 0x3001 is not accepted as a decoder UID: the call returns null and opens no window, so
    // callers have to check the result.
    EXPECT_EQ(WindowMfxProgramming::ShowForUID(0x3001), nullptr);
    EXPECT_EQ(WindowMfxProgramming::openWindows().size(), 2);
}

TEST_F(MfxWindow, AddressField)
{
    WindowMfxProgramming *w = open();
    QLineEdit *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    struct Case
    {
        // What is typed, the local ID expected afterwards (-1 for an entry that is refused), and
        // the text the field then shows.
        const char *typed;
        qint64 uid;
        const char *after;
    };
    // An accepted address is expected to leave the status text empty, so whatever the opening may
    // have written there is removed first.
    w->SetStatusText(QString());
    // The field keeps the text as rewritten; an invalid entry is reported in the UI language.
    const Case cases[] = {{"16385", 0x4001, "16385"}, {"0x4002", 0x4002, "16386"}, {"mfx 3", 0x4003, "16387"},
                          {"12", -1, "12"}, {"abc", -1, "-1"}, {"0x8000", -1, "32768"}};
    App::get().gLanguage = 2;
    // Decimal, hexadecimal and short forms give the same kind of ID: "mfx 3" is 0x4000 + 3 =
    // 16387. A refused entry may still be rewritten: "0x8000" is read as a number and shown as
    // 32768, "abc" becomes "-1", and "12" stays as it is. In all three the local ID is -1.
    for (const Case &c : cases) {
        field->setText(QString::fromUtf8(c.typed));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after)) << c.typed;
        EXPECT_EQ(w->PeekLocalID(), c.uid) << c.typed;
        EXPECT_EQ(w->StatusText(), c.uid < 0 ? QStringLiteral("Keine gueltige M4-Adresse.") : QString()) << c.typed;
        // Without this reset the message of one refused entry would still stand for the next, and
        // that case would pass even if it reported nothing.
        w->SetStatusText(QString());
    }
}

TEST_F(MfxWindow, LayoutFollowsTheWindowSize)
{
    struct Case
    {
        int width, height;
        // The expected numbers follow from the window size. Page width is width - 208, scroll bar
        // left is width - 16, canvas height is height - 20, list height is height - 145 and bar
        // top is height - 24. The group is width - 688 wide but not below 180, and its labels are
        // 40 less: 1000 gives 312 and 272, while 867 would give 179 and stays at 180.
        int pageWidth, scrollLeft, canvasHeight, listHeight, barTop, whatToRead, labels;
    };
    // The design size, a much wider window, and one pixel to either side of the design width,
    // where the lower limit of the what-to-read group takes hold: 867 keeps 180 and 869 gives 181.
    const Case cases[] = {
        {868, 530, 660, 852, 510, 385, 506, 180, 140},
        {1000, 530, 792, 984, 510, 385, 506, 312, 272},
        {867, 600, 659, 851, 580, 455, 576, 180, 140},
        {869, 600, 661, 853, 580, 455, 576, 181, 141},
    };
    WindowMfxProgramming *w = open();
    for (const Case &c : cases) {
        resizeContent(w, c.width, c.height);
        EXPECT_EQ(rect(w, "PagePanelCV"), QRect(180, 0, c.width - 180, c.height)) << c.width;
        // The canvas starts at 190 and leaves a gap of two pixels before its scroll bar: at width
        // 868 it ends at 190 + 660 = 850 and the bar starts at 852.
        EXPECT_EQ(rect(w, "CanvasIdentifyRoots"), QRect(190, 10, c.pageWidth, c.canvasHeight)) << c.width;
        EXPECT_EQ(rect(w, "ScrollBarIdentifyRoots"), QRect(c.scrollLeft, 10, 16, c.canvasHeight)) << c.width;
        EXPECT_EQ(rect(w, "ListBoxMainLeft"), QRect(0, 120, 180, c.listHeight)) << c.width;
        EXPECT_EQ(rect(w, "ListBottomBack").top(), c.barTop) << c.width;
        for (const char *b : {"ListBottomCharSizeDec", "ListBottomCharSizeInc", "ListBottomShowTaskmenu"})
            EXPECT_EQ(rect(w, b).top(), c.barTop) << b;
        EXPECT_EQ(rect(w, "GroupBoxM4RootWhatToRead").width(), c.whatToRead) << c.width;
        EXPECT_EQ(rect(w, "CheckBoxLabelReadMotorElements").width(), c.labels) << c.width;
        EXPECT_EQ(rect(w, "CheckBoxLabelClearValuesOnNewSearch").width(), c.labels) << c.width;
        // The check boxes and directories keep their place.
        EXPECT_EQ(rect(w, "CheckBoxReadMotorElements"), QRect(675, 18, 22, 32));
        // This list starts at 619, below the lower edge of the canvas at every height tested. The
        // page content is taller than the canvas and is reached by scrolling, so the layout must
        // not pull it up.
        EXPECT_EQ(rect(w, "ListboxM4Directory", 3), QRect(199, 619, 290, 157));
    }
    // The smallest window: nothing gets a negative size.
    resizeContent(w, w->minimumWidth(), w->minimumHeight());
    for (QWidget *c : w->form().controls())
        EXPECT_TRUE(c->width() >= 0 && c->height() >= 0) << w->form().rowOf(c)->displayName().toStdString();
}

TEST_F(MfxWindow, ASecondLayoutRunChangesNothing)
{
    // A size away from the design values. If a run added the extra width of 132 to the present
    // sizes instead of working from fixed ones, the second run would add it again and the dumps
    // would differ.
    WindowMfxProgramming *w = open(1000, 600);
    QStringList before;
    // Dump 0 is the window itself and 1 to 18 are the pages, so the comparison also covers pages
    // that are not showing.
    for (int page = 0; page <= 18; ++page)
        before << w->form().LayoutDump(page);
    w->AdjustControlsToWindowSize();
    QStringList after;
    for (int page = 0; page <= 18; ++page)
        after << w->form().LayoutDump(page);
    EXPECT_EQ(after, before);
}

TEST_F(MfxWindow, TextSizes)
{
    WindowMfxProgramming *w = open();
    // Reads the size a control really has. The default index serves the controls whose name stands
    // alone; members of an indexed family need theirs.
    const auto size = [w](const char *name, int index = MfxForm::kNoIndex) {
        return MfxForm::textSize(w->form().control(QString::fromLatin1(name), index));
    };
    struct Case
    {
        // One press changes the basic size of 12 by one point, within 8 to 24.
        int presses;   // larger-text presses (negative: smaller)
        int navigation, directory, group, label, whatToReadLabel, checkBox;
    };
    // The navigation list has the basic size itself, directories are two points smaller, and
    // groups, labels and check boxes one. The what-to-read labels stay at 10. Twenty presses would
    // reach 32 but stop at 24, which gives 22 for the directories and 23 for the labels. The
    // limits hold for the basic size, so a directory may go down to 6.
    const Case cases[] = {
        {0, 12, 10, 11, 11, 10, 11},
        {1, 13, 11, 12, 12, 10, 12},
        {3, 15, 13, 14, 14, 10, 14},
        {-4, 8, 6, 7, 7, 10, 7},    // 8 is the smallest size
        {20, 24, 22, 23, 23, 10, 23}, // 24 the largest
    };
    for (const Case &c : cases) {
        // Each case counts from 12. Without the return to the default size the presses would add
        // up from case to case.
        w->UnifiedCMMAction(MfxCommand::ZoomDefault);
        BottomButton *button = w->ctl<BottomButton>(
            QString::fromLatin1(c.presses >= 0 ? "ListBottomCharSizeInc" : "ListBottomCharSizeDec"));
        for (int i = 0; i < std::abs(c.presses); ++i)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(size("ListBoxMainLeft"), c.navigation) << c.presses;
        EXPECT_EQ(size("ListboxM4Directory", 7), c.directory) << c.presses;
        EXPECT_EQ(size("ListboxM4RootGroupOffsets"), c.directory) << c.presses;
        EXPECT_EQ(size("GroupBoxM4Directory", 7), c.group) << c.presses;
        EXPECT_EQ(size("LabelMainAddr"), c.label) << c.presses;
        EXPECT_EQ(size("HinweisTextSchreibErfolg"), c.label) << c.presses;
        EXPECT_EQ(size("CheckBoxLabelReadMotorElements"), c.whatToReadLabel) << c.presses;
        EXPECT_EQ(size("CheckBoxReadMotorElements"), c.checkBox) << c.presses;
    }
    // Read after the last case, with the basic size still at 24, so an unchanged 12 shows that the
    // button took no part in the zoom.
    EXPECT_EQ(size("PushButtonM4Cancel"), 12);   // buttons keep their size
}

TEST_F(MfxWindow, TheTaskMenuOffersTheThreeZoomItems)
{
    WindowMfxProgramming *w = open();
    // Two steps up bring the text size to 14, so that choosing the default item at the end has a
    // visible effect.
    w->UnifiedCMMAction(MfxCommand::ZoomIn);
    w->UnifiedCMMAction(MfxCommand::ZoomIn);
    QStringList seen;
    // The menu pops up modal: the user goes down to its third item and takes it.
    QTimer::singleShot(0, [&seen] {
        // This runs inside the menu's own event loop. The timer has to be started before the click
        // below, since that click does not return until the menu is closed.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no menu open there is nothing to operate. The list of captions then stays empty and
        // the comparison after the click fails.
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            seen << a->text();
        // The third item is the default size. Making it active and pressing Return takes it as a
        // user at the keyboard would, and also closes the menu so that the click can return.
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(w->ctl<BottomButton>(QStringLiteral("ListBottomShowTaskmenu")), Qt::LeftButton, {}, QPoint(5, 5));
    const App &app = App::get();
    EXPECT_EQ(seen, QStringList({app.gmMenuItemCaption(QStringLiteral("ViewZoomIn")),
                                 app.gmMenuItemCaption(QStringLiteral("ViewZoomOut")),
                                 app.gmMenuItemCaption(QStringLiteral("ViewZoomDefault"))}));
    EXPECT_EQ(w->TextSize(), 12);
}

TEST_F(MfxWindow, NavigationSwitchesPages)
{
    WindowMfxProgramming *w = open();
    auto *nav = w->ctl<ListBoxExt>(QStringLiteral("ListBoxMainLeft"));
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->RowCount(), 18);
    // The rows are taken downwards and upwards and include the last and the first. The window
    // starts on page 0, so beginning with 0 would not show that a click did anything.
    for (int row : {9, 17, 1, 0}) {
        const QRect cell = nav->visualRect(nav->Model()->index(row, 0));
        // Scrolling moves the rows inside the viewport, and a lower row may not be in view before
        // it. The click point is therefore computed after this call; a point taken earlier could
        // hit another row.
        nav->scrollTo(nav->Model()->index(row, 0));
        QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualRect(nav->Model()->index(row, 0)).center());
        (void)cell;
        EXPECT_EQ(w->CurrentPage(), row);
        EXPECT_TRUE(w->form().pagePanel()->page(row)->isVisible());
    }
    // A cleared selection keeps the page.
    w->ShowPage(9);
    // Clearing the selection also raises a selection change, but with no row in it. The window has
    // to ignore that and not treat the missing row as a page number.
    nav->Model()->selection()->clearSelection();
    EXPECT_EQ(w->CurrentPage(), 9);
    // Captions of the rows.
    EXPECT_EQ(w->GetTabPanelCaption(12), u"Signal");
    // Rows run from 0 to 17. Reading beyond them gives an empty string, and the two writes at 18
    // and -1 have to pass without effect; the write to row 3 shows that a valid row is still
    // taken.
    EXPECT_EQ(w->GetTabPanelCaption(18), QString());
    w->SetTabPanelCaption(18, QStringLiteral("x"));
    w->SetTabPanelCaption(-1, QStringLiteral("x"));
    w->SetTabPanelCaption(3, QStringLiteral("Speed table"));
    EXPECT_EQ(w->GetTabPanelCaption(3), u"Speed table");
}

TEST_F(MfxWindow, NavigationRowsInEnglish)
{
    // Set before the window is opened, because the rows are captioned in the language that holds
    // at the opening.
    App::get().gLanguage = 0;
    WindowMfxProgramming *w = open();
    QStringList rows;
    for (int i = 0; i < 18; ++i)
        rows << w->GetTabPanelCaption(i);
    EXPECT_EQ(rows, QStringList({"Identify M4", "Info", "Motor", "Speed table", "Mapping", "Timer", "Outputs",
                                 "Analog", "MM2/DCC", "Sound", "Misc.", "Fuel", "Signal", "Servo", "Telemetry",
                                 "Energy", "SUSI-CVs", "Preferences"}));
    EXPECT_EQ(w->ctl<QWidget>(QStringLiteral("BevelButtonHelp"), 0)->toolTip(), u"Help");
}

TEST_F(MfxWindow, WhatToReadLabelsAndTheDecoderKind)
{
    WindowMfxProgramming *w = open();
    auto *motor = w->ctl<QCheckBox>(QStringLiteral("CheckBoxReadMotorElements"));
    auto *signal = w->ctl<QCheckBox>(QStringLiteral("CheckBoxReadSemaphoreKonfig"));
    auto *clear = w->ctl<QCheckBox>(QStringLiteral("CheckBoxClearValuesOnNewSearch"));
    auto *label = w->ctl<QLabel>(QStringLiteral("CheckBoxLabelReadMotorElements"));
    ASSERT_TRUE(motor && signal && clear && label);
    EXPECT_TRUE(motor->isChecked());
    EXPECT_FALSE(signal->isChecked());
    // The label is a control of its own beside the check box, so its click has to be passed on.
    // Two clicks are made to see both directions, and the signal box is looked at again to show
    // that the label reaches its own box and no other.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(motor->isChecked());
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(motor->isChecked());
    EXPECT_FALSE(signal->isChecked());

    // A click on the signal picture chooses the signal decoder.
    QWidget *signalPicture = w->form().control(QStringLiteral("CanvasM4RootReadLocoOrSignal"), 1);
    // Index 1 is the signal decoder and index 0 the locomotive. Choosing a kind sets the
    // what-to-read boxes to suit it: motor off and signal on here, the reverse when the locomotive
    // is chosen below.
    QTest::mouseClick(signalPicture, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_FALSE(motor->isChecked());
    EXPECT_TRUE(signal->isChecked());
    EXPECT_TRUE(clear->isChecked());
    auto *locoKind = w->ctl<QRadioButton>(QStringLiteral("RadioButtonM4RootReadLocoOrSignal"), 0);
    // A radio button reacts to clicks on its indicator and text, not on all of its area. Seven
    // pixels from the left edge hits the indicator however wide the button is.
    QTest::mouseClick(locoKind, Qt::LeftButton, {}, QPoint(7, locoKind->height() / 2));
    EXPECT_TRUE(locoKind->isChecked());
    EXPECT_TRUE(motor->isChecked());
    EXPECT_FALSE(signal->isChecked());
}

TEST_F(MfxWindow, StatusBusyAndCancel)
{
    WindowMfxProgramming *w = open();
    w->SetStatusText(QStringLiteral("reading"));
    // Busy is what enables Cancel and shows the arrows. After the opening the button is disabled,
    // so the click below would be lost without this step.
    w->SetBusy(true);
    auto *cancel = w->ctl<QPushButton>(QStringLiteral("PushButtonM4Cancel"));
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(w->form().control(QStringLiteral("ChasingArrows1"))->isVisible());
    // The click takes effect at once, with no event loop between it and the checks. It ends the
    // busy state, sets the cancel flag for a running sequence to find, and clears the status text.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(w->IsBusy());
    EXPECT_TRUE(w->thisUsercancelOccured);
    EXPECT_EQ(w->StatusText(), QString());
}

TEST_F(MfxWindow, ClosingCancelsTheRunningSequence)
{
    WindowMfxProgramming *w = open();
    // The close may destroy the window. The guarded pointer turns null when that happens, where w
    // itself would be left pointing at freed memory.
    QPointer<WindowMfxProgramming> alive(w);
    QAction *close = MenuBar1::get().item(QStringLiteral("FileClose"));
    ASSERT_TRUE(close);
    w->activateWindow();
    // The close item is dispatched without naming a window, so the window it is meant for is put
    // in front first.
    ProgramWindow::markFront(w);
    // The dispatch is evaluated before the pointer, so the window is looked at after the close.
    // This check fails if the close is reported as done while the window still shows; that the
    // window is really gone is checked below.
    EXPECT_FALSE(MenuBarModel::dispatch(close) && alive && alive->isVisible());
    // Deferred deletion waits for the event loop, which the test does not run. Sending exactly
    // these events carries it out now, so that the pointer and the list of open windows can be
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(WindowMfxProgramming::openWindows().isEmpty());
}

TEST_F(MfxWindow, ListCommandsNeedAFocussedList)
{
    WindowMfxProgramming *w = open();
    auto *offsets = w->ctl<ListBoxExt>(QStringLiteral("ListboxM4RootGroupOffsets"));
    // Makes the rows "Block 2" with "3h" up to "Block 5" with "6h". Rows 1 and 2, Block 3 and
    // Block 4, are then selected by code, which gives the list no focus.
    for (int i = 0; i < 4; ++i)
        offsets->Model()->AddRowCells({QStringLiteral("Block %1").arg(i + 2), QStringLiteral("%1h").arg(i + 3)});
    offsets->SetSelected(1, true);
    offsets->SetSelected(2, true);
    // No list has the focus yet: nothing to copy.
    EXPECT_FALSE(w->UnifiedCMMAction(MfxCommand::Copy));
    EXPECT_FALSE(w->UnifiedCMMAction(MfxCommand::SelectAll));
    EXPECT_EQ(QApplication::clipboard()->text(), u"before");
    // The user clicks into the list.
    QTest::mouseClick(offsets->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      offsets->visualRect(offsets->Model()->index(3, 0)).center());
    // The click gave the list the focus. It was made with Control held so that it added row 3 to
    // the selection instead of replacing it; row 3 is taken out again so that the copies hold the
    // two middle rows.
    EXPECT_EQ(w->thisFocussedListBox, offsets);
    offsets->SetSelected(3, false);
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::Copy));
    // Cells are separated by tabs, empty ones included, and each row ends with CR LF, so a row
    // with two filled cells is followed by two more tabs.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Block 3\t4h\t\t\r\nBlock 4\t5h\t\t\r\n"));
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopySpecial));
    // The special copy puts the CV address in place of the first cell: "Block 3" becomes "CV 79,
    // Idx 1 =". Both rows get the same prefix, and the other cells are as in the plain copy.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CV 79, Idx 1 =\t4h\t\t\r\nCV 79, Idx 1 =\t5h\t\t\r\n"));
    // Clear removes the selected rows of a structure list.
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::Clear));
    // Rows 1 and 2 are removed, not just emptied, so the former row 3 moves up to row 1.
    EXPECT_EQ(offsets->RowCount(), 2);
    EXPECT_EQ(offsets->Cell(1, 0), u"Block 5");
    // A page change leaves no list in focus.
    w->ShowPage(1);
    EXPECT_EQ(w->thisFocussedListBox, nullptr);
    EXPECT_FALSE(w->UnifiedCMMAction(MfxCommand::Copy));
    // The info page's Clear and Cut act on its version list without focus; Cut copies the
    // rows it empties first.
    auto *versions = w->ctl<ListBoxExt>(QStringLiteral("ListboxM4VersionStrings"));
    // The rows of this list are fixed and named, unlike those of a structure list, so an edit
    // command may empty a value but not remove its row.
    ASSERT_EQ(versions->RowCount(), 9);
    // Two rows get a value and only row 4 is selected. Row 5 is there to show that an unselected
    // value survives the cut.
    versions->SetCell(4, 1, QStringLiteral("2.3"));
    versions->SetCell(5, 1, QStringLiteral("7"));
    versions->SetSelected(4, true);
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::Cut));
    // A single row here is followed by 13 tabs for its empty cells and has no line end. The text
    // still holds 2.3, which shows that the copy is made before the cell is emptied.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Firmware\t2.3") + QString(13, u'\t'));
    EXPECT_EQ(versions->Cell(4, 1), QString());
    EXPECT_EQ(versions->Cell(4, 0), u"Firmware");
    EXPECT_EQ(versions->Cell(5, 1), u"7");
}

TEST_F(MfxWindow, CopySpecialWithoutAListGivesThePageValues)
{
    WindowMfxProgramming *w = open();
    for (int page : {0, 1, 3, 17}) {
        // Put back for every page. Otherwise the empty text written for page 0 would still be
        // there and the later pages would pass without writing anything.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        w->ShowPage(page);
        // The command counts as done even when the page has no values to list: it returns true and
        // replaces the clipboard with an empty text.
        EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopySpecial));
        EXPECT_EQ(QApplication::clipboard()->text(), QString()) << page;
    }
}

TEST_F(MfxWindow, ThePageScrollBarMovesTheCanvasContent)
{
    WindowMfxProgramming *w = open(868, 530);
    auto *bar = w->ctl<QScrollBar>(QStringLiteral("ScrollBarIdentifyRoots"));
    ASSERT_TRUE(bar);
    // The bar counts in percent of the hidden height, not in pixels, so its range stays 0 to 100
    // whatever the size of the window.
    EXPECT_EQ(bar->maximum(), 100);
    const int top = rect(w, "GroupBoxM4RootExpertMode").top();
    bar->setValue(50);   // canvas 510 high: (1770 - 510) * 50 / 100 = 630
    EXPECT_EQ(rect(w, "GroupBoxM4RootExpertMode").top(), top - 630);
    // The bar belongs to the window's frame and must not travel with the content it moves.
    EXPECT_EQ(rect(w, "ScrollBarIdentifyRoots").top(), 10);
    bar->setValue(0);
    // Back at 0 the content has to stand exactly where it began. An offset added step by step
    // could leave a remainder from rounding.
    EXPECT_EQ(rect(w, "GroupBoxM4RootExpertMode").top(), top);
}

TEST_F(MfxWindow, CaptionsFitTheirControls)
{
    WindowMfxProgramming *w = open();
    for (QWidget *c : w->form().controls()) {
        const MfxFormRow *row = w->form().rowOf(c);
        QString text;
        int room = c->width();
        if (auto *b = qobject_cast<QPushButton *>(c)) {
            // Inside the frame the style draws the caption in.
            if (c->y() >= 0) {
                EXPECT_EQ(testsupport::captionProblem(b), QString()) << row->displayName().toStdString();
            }
            continue;
        } else if (auto *l = qobject_cast<QLabel *>(c)) {
            // Each line of a label set on lines.
            QStringList lines = l->text().split(u'\n');
            // Puts the widest line first, since it alone decides whether the label is wide enough.
            // Measuring the text as one line would count all its lines together and ask for too
            // much room.
            std::sort(lines.begin(), lines.end(), [l](const QString &a, const QString &b) {
                return l->fontMetrics().horizontalAdvance(a) > l->fontMetrics().horizontalAdvance(b);
            });
            text = lines.value(0);
        } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
            text = g->title();
            // Leaves 16 pixels for the frame of the box, which its title cannot use.
            room -= 16;
        } else {
            continue;
        }
        if (text.isEmpty() || c->y() < 0)
            continue;
        EXPECT_LE(c->fontMetrics().horizontalAdvance(text), room) << row->displayName().toStdString();
    }
}

// Every shown control of page `page` (as the navigation list counts) that does not lie inside
// the page: a control on a page canvas must end left of the canvas's right edge (the page's scroll
// bar stands there) and start right of its left edge; a control on the page itself must lie
// inside the page panel.
QStringList outsideItsPage(WindowMfxProgramming *w, int page)
{
    MfxForm &f = w->form();
    QWidget *panelPage = f.pagePanel()->page(page);
    const QRect panel = f.windowRect(f.pagePanel());
    QStringList out;
    for (QWidget *c : f.controls()) {
        const MfxFormRow *row = f.rowOf(c);
        // Table pages count from 1 and navigation pages from 0, so page 0 takes the rows of table
        // page 1. isVisibleTo asks whether the control would show if its page did, which also
        // works for a page that is not in front.
        if (row->page != page + 1 || !c->isVisibleTo(panelPage) || c->width() <= 0)
            continue;
        QWidget *canvas = nullptr;
        // Climbs from the control to its page and remembers the ancestor that the table places
        // directly in the page panel, which is the page's canvas. The climb starts at the parent,
        // so a canvas itself finds none and is measured against the panel. Widgets without a table
        // row are passed over.
        for (QWidget *p = c->parentWidget(); p && p != panelPage; p = p->parentWidget())
            if (f.rowOf(p) && f.rowOf(p)->parent == u"PagePanelCV")
                canvas = p;
        const QRect r = f.windowRect(c);
        const QRect area = canvas ? f.windowRect(canvas) : panel;
        // On a canvas only left and right count, because its content scrolls and may lie above or
        // below the visible part. The right edge is inclusive in QRect: a canvas at 190 with width
        // 660 ends at 849.
        const bool inside = canvas ? r.left() >= area.left() && r.right() <= area.right()
                                   : panel.contains(r);
        if (!inside)
            out << QStringLiteral("%1 %2..%3 x %4..%5 outside %6..%7 x %8..%9")
                       .arg(row->displayName())
                       .arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom())
                       .arg(area.left()).arg(area.right()).arg(area.top()).arg(area.bottom());
    }
    return out;
}

// At the smallest window, in every language and on every page: every caption fits its control
// (check boxes and word-wrapped labels included, their height too), every row of the prefix-byte
// pop-up fits its face, and every shown control lies inside its page. One pixel narrower and the
// layout would not hold: the smallest window is where it holds.
TEST_F(MfxWindow, AtTheSmallestSizeEveryCaptionFitsAndEveryControlLiesInItsPage)
{
    WindowMfxProgramming *w = open();
    const int width = w->minimumWidth();
    const int height = w->minimumHeight();
    resizeContent(w, width, height);
    // If the window did not take this size, all the measurements below would be for another one,
    // so the test stops here.
    ASSERT_EQ(w->content()->size(), QSize(width, height));
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        App::get().gLanguage = language;
        // Setting the language alone changes no text on the window. This call writes the captions
        // anew, so it has to follow each change and come before anything is measured.
        w->AdjustToLanguage(13);
        for (int page = 0; page < WindowMfxProgramming::kPageCount; ++page) {
            w->ShowPage(page);
            // Lets the pending layout and show events of the new page run, so that the sizes
            // measured are the final ones.
            QApplication::processEvents();
            // On page 0 the whole window is checked, which takes in the controls beside the page
            // panel once per language. For the other pages the page itself is enough.
            QStringList problems = testsupport::captionProblems(page == 0 ? w->content() : w->form().pagePanel()->page(page));
            problems += outsideItsPage(w, page);
            EXPECT_TRUE(problems.isEmpty()) << "language " << language << ", page " << page << ":\n"
                                            << problems.join(u'\n').toStdString();
        }
        auto *prefix = w->ctl<QComboBox>(QStringLiteral("PopupMenuPrefixByte"));
        ASSERT_TRUE(prefix);
        EXPECT_EQ(testsupport::popupProblems(prefix), QStringList()) << language;
    }
    // The what-to-read labels keep their last line: "du moteur", "Signal und Servo".
    App::get().gLanguage = 1;
    w->AdjustToLanguage(13);
    w->ShowPage(0);
    auto *motor = w->ctl<QLabel>(QStringLiteral("CheckBoxLabelReadMotorElements"));
    // The ending is checked before the fit. A caption that had lost its last line would fit easily
    // and prove nothing.
    ASSERT_TRUE(motor && motor->text().endsWith(QStringLiteral("du moteur")));
    EXPECT_EQ(testsupport::captionProblem(motor), QString());
    App::get().gLanguage = 2;
    w->AdjustToLanguage(13);
    auto *signal = w->ctl<QLabel>(QStringLiteral("CheckBoxLabelReadSemaphoreKonfig"));
    ASSERT_TRUE(signal && signal->text().endsWith(QStringLiteral("und Servo")));
    EXPECT_EQ(testsupport::captionProblem(signal), QString());

    // One pixel narrower, something leaves its page.
    w->setMinimumWidth(width - 1);
    resizeContent(w, width - 1, height);
    ASSERT_EQ(w->content()->width(), width - 1);
    // Gathered over all pages, since one control on one page is enough to show that the minimum
    // could not be smaller.
    QStringList outside;
    for (int page = 0; page < WindowMfxProgramming::kPageCount; ++page) {
        w->ShowPage(page);
        outside += outsideItsPage(w, page);
    }
    EXPECT_FALSE(outside.isEmpty());
}

} // namespace

namespace {

// Fixture for the page listing that CopySpecial puts on the clipboard. Its helpers fill controls
// directly, as a finished read would leave them, so that no decoder is needed.
class MfxPageValues : public MfxWindow
{
protected:
    // The window with short captions on the energy and misc controls the listing reads.
    WindowMfxProgramming *listing()
    {
        WindowMfxProgramming *w = open();
        set(w, "GroupBoxEnergy", 0, "Config");
        set(w, "StaticTextEnergyFaktorCV", 0, "Charge threshold");
        set(w, "GroupBoxMisc", 6, "Thresholds");
        set(w, "StaticTextOCinfo", 0, "Motor analog");
        set(w, "GroupBoxMisc", 7, "Over-current");
        return w;
    }
    void set(WindowMfxProgramming *w, const char *name, int index, const char *text)
    {
        // Serves group titles, labels, check boxes and edit fields alike, so the tests can fill
        // captions and values by the same call.
        MfxForm::setCaption(w->form().control(QString::fromLatin1(name), index), QString::fromUtf8(text));
    }
    void enable(WindowMfxProgramming *w, const char *group, int index)
    {
        // The listing takes in a group when it is enabled, so this is how a test chooses the lines
        // it expects.
        w->form().control(QString::fromLatin1(group), index)->setEnabled(true);
    }
};

TEST_F(MfxPageValues, OnlyEnabledGroupsAreListed)
{
    WindowMfxProgramming *w = listing();
    set(w, "GroupBoxTelemetry", 0, "Operating time");
    set(w, "GroupBoxTelemetry", 2, "Distance");
    set(w, "EditFieldTelemetryCV", 0, "12");
    set(w, "EditFieldTelemetryCV", 2, "");
    // Both fields are filled in, but their groups are still disabled, so nothing is listed. What
    // decides is the state of the group, not the content of the field.
    EXPECT_EQ(w->PageValuesText(14), QString());
    enable(w, "GroupBoxTelemetry", 2);
    // An enabled group with an empty field still gives its line, with nothing after the equals
    // sign.
    EXPECT_EQ(w->PageValuesText(14), QStringLiteral("Distance = \r\n"));
    // Enabled after group 2 but listed before it: the lines follow the order of the groups, not
    // the order of enabling.
    enable(w, "GroupBoxTelemetry", 0);
    EXPECT_EQ(w->PageValuesText(14), QStringLiteral("Operating time = 12\r\nDistance = \r\n"));
    // Copy special with no list in focus puts it on the clipboard, also when it is empty.
    w->ShowPage(14);
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::CopySpecial));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Operating time = 12\r\nDistance = \r\n"));
    for (int page : {0, 1, 3, 4, 6, 7, 8, 17})
        EXPECT_EQ(w->PageValuesText(page), QString()) << page;
}

TEST_F(MfxPageValues, PageFormats)
{
    App::get().gLanguage = 0;
    WindowMfxProgramming *w = listing();
    // Energy: four lines repeat the configuration group's caption; label lines for the factor.
    enable(w, "GroupBoxEnergy", 0);
    enable(w, "GroupBoxEnergy", 3);
    // Fills fields 0 to 3 with 0, 10, 20 and 30. They become the lines "Config Byte #1 = 0" to
    // "Config Byte #4 = 30", numbered from 1 although the fields count from 0.
    for (int i = 0; i < 4; ++i)
        set(w, "EditFieldEnergyCV", i, QByteArray::number(i * 10).constData());
    set(w, "EditFieldEnergyCV", 10, "7");
    EXPECT_EQ(w->PageValuesText(15),
              QStringLiteral("Config Byte #1 = 0\r\nConfig Byte #2 = 10\r\nConfig Byte #3 = 20\r\nConfig Byte #4 = 30\r\n"
                             "Charge threshold = 7\r\n"));
    // Misc: the threshold group disabled, the over-current group listed with field 10.
    enable(w, "GroupBoxMisc", 7);
    set(w, "EditFieldMiscCV", 10, "44");
    set(w, "EditFieldMiscCV", 6, "3");
    // Group 7 takes its value from field 10, so group and field numbers do not match. The 3 in
    // field 6 belongs to group 6 and stays out as long as that group is disabled.
    EXPECT_EQ(w->PageValuesText(10), QStringLiteral("Over-current = 44\r\n"));
    enable(w, "GroupBoxMisc", 6);
    // Once enabled, group 6 comes before group 7. Its lines use the captions of their own labels
    // and not the title "Thresholds". The check covers the beginning alone, because further lines
    // follow.
    EXPECT_TRUE(w->PageValuesText(10).startsWith(QStringLiteral("Motor analog = 3\r\nMotor current threshold - Digital = \r\n")));
    // Simulation: fuel words, the mode check box, the drive-desk name.
    enable(w, "GroupBoxZuzizuviruSim", 0);
    enable(w, "GroupBoxZuzizuviruSim", 1);
    enable(w, "GroupBoxZuzizuviruSim", 11);
    set(w, "GroupBoxZuzizuviruSim", 1, "Supplies");
    set(w, "GroupBoxZuzizuviruSim", 11, "Desk");
    set(w, "CheckBoxZuzizuviruSimMode", MfxForm::kNoIndex, "active");
    set(w, "EditFieldZuzizuviruSimCV", 0, "0");
    set(w, "EditFieldZuzizuviruSimCV", 1, "120");
    set(w, "EditFieldZuzizuviruSimCV", 2, "30");
    set(w, "EditFieldZuzizuviruSimCV", 3, "15");
    set(w, "EditFieldZuzizuviruSimCV", 23, "0");
    auto *desk = w->ctl<QComboBox>(QStringLiteral("PopupMenuZuzizuviruFahrpulttyp"));
    desk->setCurrentIndex(0);
    // Fields 1 to 3 share one line, each value with the word for its supply. The mode adds its
    // word in parentheses when the field is 1 and none when it is 0.
    EXPECT_EQ(w->PageValuesText(11), QStringLiteral("Mode = 0\r\nSupplies = 120 Water/Diesel, 30 Coal / Oil, 15 Sand\r\n"
                                                    "Desk = 0 (default)\r\n"));
    // The mode box follows its field; a cab type without a name adds nothing.
    set(w, "EditFieldZuzizuviruSimCV", 0, "1");
    // Field 23 is not set again here, so the 15 in the listing comes from choosing this row. With
    // no name for it, the parentheses are left out altogether.
    desk->setCurrentIndex(15);
    EXPECT_EQ(w->PageValuesText(11), QStringLiteral("Mode = 1 (active)\r\nSupplies = 120 Water/Diesel, 30 Coal / Oil, 15 Sand\r\n"
                                                    "Desk = 15\r\n"));
    // The supply words follow the program's language at the moment of the listing. The window is
    // not captioned anew, and the words are German all the same.
    App::get().gLanguage = 2;
    EXPECT_TRUE(w->PageValuesText(11).contains(QStringLiteral("120 Wasser/Diesel, 30 Kohle / Oel, 15 Sand")));
    // Signal: a pop-up without a chosen row gives empty parentheses; the turntable bytes; the
    // sidings group with an empty list ends with one more line end.
    enable(w, "GroupBoxSemaphoreKonfig", 5);
    enable(w, "GroupBoxSemaphoreKonfig", 21);
    enable(w, "GroupBoxSemaphoreKonfig", 22);
    set(w, "GroupBoxSemaphoreKonfig", 5, "Mast type");
    set(w, "GroupBoxSemaphoreKonfig", 21, "Turntable");
    set(w, "GroupBoxSemaphoreKonfig", 22, "Sidings");
    set(w, "EditFieldSemaphoreKonfigCV", 5, "9");
    set(w, "EditFieldSemaphoreKonfigCV", 21, "1");
    set(w, "EditFieldSemaphoreKonfigCV", 22, "9");
    // The mast type 9 has no row: empty parentheses; the sidings list shows its thirty rows.
    QString sidingRows;
    // The expected text for the thirty sidings, numbered from 1. Only the first has a value, which
    // the list gets in column 3 of row 0 below.
    for (int r = 1; r <= 30; ++r)
        sidingRows += QStringLiteral("#%1 = %2\r\n").arg(r).arg(r == 1 ? QStringLiteral("4") : QString());
    auto *sidings = w->ctl<ListBoxBasic>(QStringLiteral("ListBoxSemaphoreKonfigSidings"));
    sidings->SetCell(0, 3, QStringLiteral("4"));
    // The turntable line joins fields 21 and 22 as its two bytes. The 9 in field 22 therefore
    // appears there and not after "Sidings", although the sidings group has the number 22.
    EXPECT_EQ(w->PageValuesText(12), QStringLiteral("Mast type = 9 ()\r\nTurntable = Byte #1 = 1; Byte #2 = 9;\r\n"
                                                    "Sidings = \r\n") + sidingRows + QStringLiteral("\r\n"));
    set(w, "EditFieldSemaphoreKonfigCV", 5, "2");
    // The mast rows are in the language the window was last captioned in (English here).
    EXPECT_TRUE(w->PageValuesText(12).startsWith(QStringLiteral("Mast type = 2 (Block signal)\r\n")));
}

} // namespace

namespace {

TEST_F(MfxWindow, TimingPopUpsShowTheirSettingsAndStoreOnlyTheUsersChoice)
{
    App &app = App::get();
    // Both settings are given before the window is built, since the pop-ups take their first row
    // from them. 500 lies beyond the last row, number 360.
    app.gDelayTicksBetweenMfxCVRead = 500;
    app.gDelayTicksTimeoutMfxCVWrite = 0;
    auto *w = new WindowMfxProgramming();
    w->show();
    auto *delay = w->ctl<QComboBox>(QStringLiteral("PopupMenuDelayBetweenTwoCVReads"));
    auto *timeout = w->ctl<QComboBox>(QStringLiteral("PopupMenuTimeOutWriteCV"));
    EXPECT_TRUE(MfxForm::ownVisible(delay));
    // A setting beyond the rows shows the last row and stays as stored.
    EXPECT_EQ(delay->currentIndex(), 360);
    // Selecting row 360 while the window opens must not count as a choice by the user. If it were
    // stored, merely opening the window would turn 500 into 360.
    EXPECT_EQ(app.gDelayTicksBetweenMfxCVRead, 500);
    EXPECT_EQ(timeout->currentIndex(), 0);
    EXPECT_EQ(app.gDelayTicksTimeoutMfxCVWrite, 0);
    // The user's choice is stored at once, the first row as 0.
    delay->setCurrentIndex(60);
    EXPECT_EQ(app.gDelayTicksBetweenMfxCVRead, 60);
    timeout->setCurrentIndex(120);
    EXPECT_EQ(app.gDelayTicksTimeoutMfxCVWrite, 120);
    // Returning from 120 makes this a real change, since a pop-up already on row 0 would report
    // nothing. It shows that 0 is stored like any other row.
    timeout->setCurrentIndex(0);
    EXPECT_EQ(timeout->currentIndex(), 0);
    EXPECT_EQ(app.gDelayTicksTimeoutMfxCVWrite, 0);
}

} // namespace
