// The speed table page against the fake central's decoder: its form as designed, the read of
// the whole table in one request, click and drag on the curve, the templates, the splitter and
// the write of the selected steps with matched acknowledgements, over UDP and TCP; and the
// expert mode's short way to the motor blocks.
#include "../MfxTestSupport.h"
#include "mfx/ui/MfxPageFixture.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/CVCanvas.h"
#include "controls/ListBoxExt.h"
#include "controls/SmallControls.h"
#include "mfx/MfxSpeedTable.h"
#include "mfx/ui/MfxPage.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Pictures.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"
#include "support/QtWarnings.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MfxSpeedPageForm, ThePageMatchesItsDesign)
{
    App::resetForTests();
    WindowMfxProgramming w;
    EXPECT_TRUE(w.form().errors().isEmpty()) << w.form().errors().join(u'\n').toStdString();
    EXPECT_EQ(mfxtest::sortedLines(w.form().LayoutDump(4)),
              mfxtest::sortedLines(mfxtest::golden(QStringLiteral("design-speed.txt"))));
    // Tab order right to left over the templates, the read button last.
    const QStringList order = {"CanvasCVSpeed", "CanvasHorizontalSliderCVSpeed", "ListboxCVSpeed",
                               "BevelButtonHelp", "CanvasSpeedTableTemplate", "CanvasSpeedTableTemplate",
                               "CanvasSpeedTableTemplate", "CanvasSpeedTableTemplate", "CanvasSpeedTableTemplate",
                               "CanvasSpeedTableTemplate", "CanvasSpeedTableTemplate",
                               "PushButtonSpeedWriteSelectedSpeedCVs", "PushButtonSpeedReadAllSpeedCVs"};
    QStringList tabs;
    QList<int> templates;
    for (QWidget *c : w.form().controls())
        if (const MfxFormRow *r = w.form().rowOf(c); r->page == 4) {
            tabs << r->name;
            EXPECT_EQ(r->tab, tabs.size()) << r->name.toStdString();
            if (r->name == u"CanvasSpeedTableTemplate")
                templates << r->index;
        }
    EXPECT_EQ(tabs, order);
    EXPECT_EQ(templates, QList<int>({6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(w.form().unboundHandlers(w.handlers()), QStringList());
}

class MfxSpeedPage : public mfxtest::MfxWindowFixture
{
protected:
    void SetUp() override
    {
        openOn("minimal.txt");
        if (HasFatalFailure())
            return;
        w->ShowPage(3);
        list = ctl<ListBoxExt>("ListboxCVSpeed");
        curve = ctl<CVCanvas>("CanvasCVSpeed");
        ASSERT_TRUE(list && curve);
    }

    // The structure walk of the motor block only.
    bool walk()
    {
        MfxWalkOptions o;
        o.readLegacy = o.readMisc = o.readSound = o.readFuncMap = o.readOutputConfig = false;
        o.readZuzizuviruSim = o.readSemaphoreKonfig = o.readTelemetrie = false;
        return MfxWindowFixture::walk(o);
    }
    QStringList values() const
    {
        QStringList v;
        for (int r = 0; r < list->RowCount(); ++r)
            v << list->Cell(r, 1);
        return v;
    }
    void click(const char *name, int index = MfxForm::kNoIndex)
    {
        auto *b = ctl<QAbstractButton>(name, index);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    void select(const QList<int> &rows)
    {
        for (int r = 0; r < list->RowCount(); ++r)
            list->SetSelected(r, rows.contains(r));
    }
    // Types into a value cell through the list's own editor.
    void type(int row, const QString &text)
    {
        list->EditCell(row, 1);
        auto *editor = qobject_cast<QLineEdit *>(list->ActiveCellEditor());
        ASSERT_TRUE(editor) << row;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        list->FinishEditingCellIfNecessary();
        ASSERT_EQ(list->ActiveCellEditor(), nullptr);
    }
    static void mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    qint64 active() const { return w->pActiveSpeedTableTemplate; }

    ListBoxExt *list = nullptr;
    CVCanvas *curve = nullptr;
};

TEST_F(MfxSpeedPage, TheListHoldsTheFixedStepsAndTheWalkEnablesTheButtons)
{
    ASSERT_EQ(list->RowCount(), 28);
    for (int r = 0; r < 28; ++r) {
        EXPECT_EQ(list->Cell(r, 0), QString::number(r + 1));
        EXPECT_EQ(list->model()->flags(list->model()->index(r, 1)).testFlag(Qt::ItemIsEditable), r >= 1 && r <= 26)
            << r;
        EXPECT_FALSE(list->model()->flags(list->model()->index(r, 0)).testFlag(Qt::ItemIsEditable)) << r;
    }
    EXPECT_EQ(list->Cell(0, 1), u"1");
    EXPECT_EQ(list->Cell(27, 1), u"255");
    EXPECT_EQ(list->Cell(5, 1), QString());
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), u"Speed step");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), u"Value");
    EXPECT_FALSE(ctl<QWidget>("PushButtonSpeedReadAllSpeedCVs")->isEnabled());

    ASSERT_TRUE(walk());
    // The minimal decoder's speed table is CV 11: the buttons stand for its indexes 3 to 28.
    for (const char *name : {"PushButtonSpeedReadAllSpeedCVs", "PushButtonSpeedWriteSelectedSpeedCVs"}) {
        EXPECT_TRUE(ctl<QWidget>(name)->isEnabled()) << name;
        EXPECT_EQ(ctl<QWidget>(name)->toolTip(), u"CV 11, Idx 3 - 28") << name;
    }
}

TEST_F(MfxSpeedPage, ReadAllAsksOnceAndFillsTheRowsOverUdpAndTcp)
{
    ASSERT_TRUE(walk());
    // A template marked before the read is released when it starts.
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 2), Qt::LeftButton);
    ASSERT_EQ(active(), 2);
    w->SetStatusText(QStringLiteral("old"));
    click("PushButtonSpeedReadAllSpeedCVs");
    EXPECT_EQ(active(), -1);
    EXPECT_EQ(list->Cell(5, 1), QString());
    EXPECT_EQ(w->StatusText(), QString());
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/3x26"}));
    QStringList expected = {"1"};
    for (int v = 1; v <= 26; ++v)
        expected << QString::number(v);
    expected << "255";
    EXPECT_EQ(values(), expected);

    // Over TCP, a decoder whose steps are template 5: the mark comes with the last step.
    ASSERT_TRUE(testsupport::connectProgramTcp(central));
    App::get().gSyntax = 51;
    const QStringList t5 = mfxspeed::gmGetSpeedTableTemplate(5).split(u',');
    for (int i = 3; i <= 28; ++i)
        decoder->setCv(11, i, quint8(t5.at(i - 2).toInt()));
    click("PushButtonSpeedReadAllSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/3x26"}));
    EXPECT_EQ(values(), t5);
    EXPECT_EQ(active(), 5);
    // Copy as a sequence of values: all 28 in parentheses.
    w->thisFocussedListBox = list;
    ASSERT_TRUE(w->UnifiedCMMAction(MfxCommand::CopyAsSequence));
    EXPECT_EQ(QApplication::clipboard()->text(), u'(' + t5.join(u',') + u')');
}

TEST_F(MfxSpeedPage, AnswersForOtherIndexesAndTheMotorRowsStayOffTheList)
{
    ASSERT_TRUE(walk());
    MfxPageValue v;
    v.receiver = MfxPageValue::SetMFXSpeedtableValue;
    // Index 29 overwrites the fixed 255 of step 28; 30 and above change nothing.
    for (const auto &[step, value] : {std::pair{27, 200}, std::pair{28, 7}, std::pair{-1, 7}}) {
        v.step = step;
        v.value = value;
        for (const auto &p : w->pages())
            p->PageValue(v);
    }
    EXPECT_EQ(list->Cell(27, 1), u"200");
    EXPECT_EQ(list->RowCount(), 28);
    // Indexes 1 and 2 of the element are the motor page's minimum and maximum speed.
    click("PushButtonMotorReadCV", 0);
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"read 11/1"}));
    EXPECT_EQ(ctl<QLineEdit>("EditFieldMotorCV", 0)->text(), u"4");
    EXPECT_EQ(list->Cell(1, 1), QString());
}

TEST_F(MfxSpeedPage, ClickAndDragOnTheCurveStayWithin0To255)
{
    w->resize(WindowMfxProgramming::kDesignWidth, 396 + w->height() - w->content()->height());
    QApplication::processEvents();
    ASSERT_EQ(curve->height(), 320);
    // A click at half height in the band of step 10 sets it to 128, in italics.
    const int x10 = int(curve->GetXAsterix(9));
    QTest::mouseClick(curve, Qt::LeftButton, {}, QPoint(x10 + 3, 160));
    EXPECT_EQ(list->Cell(9, 1), u"128");
    EXPECT_TRUE(list->CellItalic(9, 1));
    EXPECT_EQ(list->ListIndex(), 9);
    // Dragging above the canvas gives 255, below it 0.
    mouse(curve, QEvent::MouseButtonPress, QPoint(x10, 100), Qt::LeftButton);
    mouse(curve, QEvent::MouseMove, QPoint(x10, -500), Qt::LeftButton);
    EXPECT_EQ(list->Cell(9, 1), u"255");
    mouse(curve, QEvent::MouseMove, QPoint(x10, 5000), Qt::LeftButton);
    EXPECT_EQ(list->Cell(9, 1), u"0");
    mouse(curve, QEvent::MouseButtonRelease, QPoint(x10, 321), Qt::NoButton);
    EXPECT_EQ(list->Cell(9, 1), u"0");
    // Step 28 can be dragged too; a press beside every band changes nothing.
    const int x28 = int(curve->GetXAsterix(27));
    QTest::mouseClick(curve, Qt::LeftButton, {}, QPoint(x28, 80));
    EXPECT_EQ(list->Cell(27, 1), u"192");
    const QStringList before = values();
    QTest::mouseClick(curve, Qt::LeftButton, {}, QPoint(2, 80));
    EXPECT_EQ(values(), before);
}

TEST_F(MfxSpeedPage, TemplatesWriteTheListAndFollowItsValues)
{
    QWidget *three = ctl<QWidget>("CanvasSpeedTableTemplate", 3);
    mouse(three, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(active(), 3);
    EXPECT_EQ(ctl<MfxCanvas>("CanvasSpeedTableTemplate", 3)->backdrop,
              platform::picture(QStringLiteral("speedtemplategraphdarkblue03.png")));
    EXPECT_EQ(values(), mfxspeed::gmGetSpeedTableTemplate(3).split(u','));
    mouse(three, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(ctl<MfxCanvas>("CanvasSpeedTableTemplate", 3)->backdrop,
              platform::picture(QStringLiteral("speedtemplategraphblue03.png")));
    EXPECT_EQ(requests(), QStringList());   // nothing goes to the decoder

    // Choosing another template makes the first plain again.
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 2), Qt::LeftButton);
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(ctl<MfxCanvas>("CanvasSpeedTableTemplate", 3)->backdrop,
              platform::picture(QStringLiteral("speedtemplategraphplain03.png")));
    // Typing another value releases the mark; typing the template's value back restores it;
    // "09" is not 9.
    const QString old = list->Cell(5, 1);
    type(5, QStringLiteral("77"));
    EXPECT_EQ(list->Cell(5, 1), u"77");
    EXPECT_EQ(active(), -1);
    type(5, old);
    EXPECT_EQ(active(), 2);
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 0), Qt::LeftButton);
    ASSERT_EQ(list->Cell(2, 1), u"19");
    type(2, QStringLiteral("019"));
    EXPECT_EQ(active(), -1);

    // Clear with steps 1, 6 and 28 selected empties step 6 only.
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 0), Qt::LeftButton);
    select({0, 5, 27});
    ASSERT_TRUE(w->UnifiedCMMAction(MfxCommand::Clear));
    EXPECT_EQ(list->Cell(0, 1), u"1");
    EXPECT_EQ(list->Cell(5, 1), QString());
    EXPECT_EQ(list->Cell(27, 1), u"255");
    EXPECT_EQ(active(), 0);   // the mark stays until the next matching
}

TEST_F(MfxSpeedPage, TheSplitterSharesTheWidthButLeavesBothWiderThan80)
{
    MfxForm &f = w->form();
    QWidget *splitter = ctl<QWidget>("CanvasHorizontalSliderCVSpeed");
    const QRect c0 = f.windowRect(curve), l0 = f.windowRect(list), s0 = f.windowRect(splitter);
    mouse(splitter, QEvent::MouseButtonPress, QPoint(2, 5), Qt::LeftButton);
    mouse(splitter, QEvent::MouseMove, QPoint(100, 5), Qt::LeftButton);
    EXPECT_EQ(f.windowRect(curve).width(), c0.width() + 100);
    EXPECT_EQ(f.windowRect(list).width(), l0.width() - 100);
    EXPECT_EQ(f.windowRect(list).left(), l0.left() + 100);
    EXPECT_EQ(f.windowRect(splitter).left(), s0.left() + 100);
    EXPECT_EQ(f.windowRect(curve).height(), c0.height());
    // A drag that would leave the list 80 pixels wide or narrower is ignored as a whole.
    const int room = f.windowRect(list).width() - 80;
    mouse(splitter, QEvent::MouseMove, QPoint(room, 5), Qt::LeftButton);
    EXPECT_EQ(f.windowRect(list).width(), l0.width() - 100);
    mouse(splitter, QEvent::MouseButtonRelease, QPoint(room, 5), Qt::NoButton);
    // The window's next resize shares the width equally again.
    w->resize(w->width() + 20, w->height());
    QApplication::processEvents();
    EXPECT_EQ(f.windowRect(curve).width(), f.windowRect(list).width());
    EXPECT_EQ(f.windowRect(splitter).left(), f.windowRect(list).left() - 7);
}

TEST_F(MfxSpeedPage, TheWriteSendsTheSelectedStepsWithTheirAcknowledgements)
{
    ASSERT_TRUE(walk());
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 1), Qt::LeftButton);
    // Steps 1, 6 and 28: only step 6 is written, to index 7.
    select({0, 5, 27});
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"write 11/7=14"}));
    EXPECT_EQ(decoder->cv(11, 7), 14);
    EXPECT_EQ(w->StatusText(), MfxEngine::TextWriteOkay(kUid, 11, 7));

    // Over TCP: steps 2 and 27, in ascending order.
    ASSERT_TRUE(testsupport::connectProgramTcp(central));
    App::get().gSyntax = 51;
    select({26, 1});
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"write 11/3=2", "write 11/28=233"}));
}

TEST_F(MfxSpeedPage, AWriteOfFixedStepsOrOfBadValuesIsRefusedAndSendsNothing)
{
    ASSERT_TRUE(walk());
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 0), Qt::LeftButton);
    const struct
    {
        QList<int> rows;
        QString text;   // typed into step 4 first (empty: nothing typed)
        QString message;
    } cases[] = {
        {{}, {}, "No line(s) selected."},
        {{27}, {}, "Speed step 1 and 28 cannot be changed."},
        {{0, 27}, {}, "Speed step 1 and 28 cannot be changed."},
        {{3}, "300", "Error: speed step 4: enter a whole number from 0 to 255"},
        {{3}, "256", "Error: speed step 4: enter a whole number from 0 to 255"},
        {{3, 5}, "abc", "Error: speed step 4: enter a whole number from 0 to 255"},
    };
    for (const auto &c : cases) {
        if (!c.text.isEmpty())
            type(3, c.text);
        select(c.rows);
        dialogs.beeps = 0;
        click("PushButtonSpeedWriteSelectedSpeedCVs");
        EXPECT_TRUE(idle());
        EXPECT_EQ(requests(), QStringList()) << c.message.toStdString();
        EXPECT_EQ(w->StatusText(), c.message);
        EXPECT_EQ(dialogs.beeps, 1) << c.message.toStdString();
    }
    // In German the fixed-steps message is the German one.
    App::get().gLanguage = 2;
    select({0});
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    EXPECT_EQ(w->StatusText(), u"Fahrstufe 1 und 28 sind nicht aenderbar.");
}

TEST_F(MfxSpeedPage, AFractionWritesItsWholePart)
{
    ASSERT_TRUE(walk());
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 0), Qt::LeftButton);
    // Step 4 holds 12.9, step 6 holds -0.5, step 8 holds -3.7: 12 and 0 are written, step 8
    // is passed over as any negative step.
    type(3, QStringLiteral("12.9"));
    type(5, QStringLiteral("-0.5"));
    type(7, QStringLiteral("-3.7"));
    select({3, 5, 7});
    central.clearRecords();
    dialogs.beeps = 0;
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"write 11/5=12", "write 11/7=0"}));
    // UID 4006h; CV 11 with index 5 and 7 in the high six bits; then the value.
    EXPECT_EQ(mfxtest::writeFrames(central),
              QStringList({"00 10 08 00 00 40 06 14 0B 0C 00", "00 10 08 00 00 40 06 1C 0B 00 00"}));
    EXPECT_EQ(decoder->cv(11, 5), 12);
    EXPECT_EQ(decoder->cv(11, 7), 0);
    EXPECT_EQ(w->StatusText(), MfxEngine::TextWriteOkay(kUid, 11, 7));
    EXPECT_EQ(dialogs.beeps, 0);
    // The cells keep what was typed.
    EXPECT_EQ(list->Cell(3, 1), QStringLiteral("12.9"));
    EXPECT_EQ(list->Cell(5, 1), QStringLiteral("-0.5"));
}

// The window is closed while a step's editor stands open in it and another window has the
// focus (so the editor never lost it, and stays open up to the window's end): the window goes,
// nothing in the editor is written to the decoder, and the toolkit says nothing about the
// editor going with it.
TEST_F(MfxSpeedPage, ClosingTheWindowWithAStepEditorOpenSendsNothingAndPrintsNoWarning)
{
    ASSERT_TRUE(walk());
    w->show();
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    list->EditCell(3, 1);
    auto *editor = qobject_cast<QLineEdit *>(list->ActiveCellEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->hasFocus());
    editor->setText(QStringLiteral("77"));
    central.clearRecords();
    testsupport::QtWarnings warnings;
    const QPointer<WindowMfxProgramming> window(w);
    const QPointer<QLineEdit> typed(editor);
    EXPECT_TRUE(w->close());
    w = nullptr;
    list = nullptr;
    // The window goes with the event loop's next turn, the editor it closed with the one after.
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(typed.isNull());
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    EXPECT_EQ(mfxtest::writeFrames(central), QStringList());
    EXPECT_TRUE(decoder->requests.isEmpty());
}

TEST_F(MfxSpeedPage, SelectAllWritesTheFilledStepsAndPassesOverTheEmptyOnes)
{
    ASSERT_TRUE(walk());
    // Nothing read: steps 2 .. 27 are empty. The user types steps 4 and 10, and -3 into step 13.
    type(3, QStringLiteral("40"));
    type(9, QStringLiteral("0"));
    type(12, QStringLiteral("-3"));   // a negative step is passed over too
    // Edit > Select All on the list, then "Write selected CVs".
    list->setFocus();
    w->thisFocussedListBox = list;
    ASSERT_TRUE(w->UnifiedCMMAction(MfxCommand::SelectAll));
    ASSERT_EQ(list->SelCount(), 28);
    central.clearRecords();
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList({"write 11/5=40", "write 11/11=0"}));
    // UID 4006h; CV 11 with index 5 and 11 in the high six bits; then the value.
    EXPECT_EQ(mfxtest::writeFrames(central),
              QStringList({"00 10 08 00 00 40 06 14 0B 28 00", "00 10 08 00 00 40 06 2C 0B 00 00"}));
    EXPECT_EQ(w->StatusText(), MfxEngine::TextWriteOkay(kUid, 11, 11));

    // Only empty steps selected: nothing goes out and nothing is said.
    select({1, 2, 20});
    dialogs.beeps = 0;
    w->SetStatusText(QStringLiteral("before"));
    central.clearRecords();
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(mfxtest::writeFrames(central), QStringList());
    EXPECT_EQ(w->StatusText(), QString());
    EXPECT_EQ(dialogs.beeps, 0);

    // A filled step that holds text still refuses the whole selection.
    type(6, QStringLiteral("abc"));
    ASSERT_TRUE(w->UnifiedCMMAction(MfxCommand::SelectAll));
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(w->StatusText(), u"Error: speed step 7: enter a whole number from 0 to 255");
}

TEST_F(MfxSpeedPage, ANewWalkEndsARunningWriteAndItsCVNeverMoves)
{
    ASSERT_TRUE(walk());
    decoder->replyDelayMs = 20;
    QTest::mouseClick(ctl<QWidget>("CanvasSpeedTableTemplate", 4), Qt::LeftButton);
    QList<int> all;
    for (int r = 1; r <= 26; ++r)
        all << r;
    select(all);
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(central.waitUntil([this] { return decoder->requests.size() >= 2; }, 20000));
    // A structure read starts meanwhile: the write run ends before the walk's first request.
    w->StartStructureRead();
    ASSERT_TRUE(idle());
    const QStringList seen = requests();
    const qsizetype walkStart = seen.indexOf(QStringLiteral("read 0/0x6"));
    ASSERT_GE(walkStart, 2) << seen.join(u',').toStdString();
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const bool write = seen.at(i).startsWith(u"write ");
        EXPECT_EQ(write, i < walkStart) << seen.at(i).toStdString();
        if (write) {
            EXPECT_TRUE(seen.at(i).startsWith(u"write 11/")) << seen.at(i).toStdString();
        }
    }
    EXPECT_LT(walkStart, 26);
    // While the walk runs, a write is refused and sends nothing (the values are kept, so the
    // button stays usable).
    decoder->replyDelayMs = 0;
    ctl<QCheckBox>("CheckBoxClearValuesOnNewSearch")->setChecked(false);
    w->StartStructureRead();
    click("PushButtonSpeedWriteSelectedSpeedCVs");
    ASSERT_TRUE(idle());
    for (const QString &r : requests())
        EXPECT_FALSE(r.startsWith(u"write ")) << r.toStdString();
}

// ---------------------------------------------------------------------------------------------
// the short way

TEST_F(MfxSpeedPage, TheShortWayWalksFromTheFixedGroupOffsets)
{
    // Groups at CV 12 (motor, with its speed table at CV 15), 16, 20 and 76.
    ASSERT_TRUE(decoder->loadImage("12 0 0x01 0x05 0x01 0 1 3\n"
                                   "13 0 17 1\n14 0 21 1 2 3 4\n15 0 23 4 250 9 8\n"
                                   "16 0 0 0 0 0 0 0\n20 0 0 0 0 0 0 0\n76 0 0 0 0 0 0 0\n"));
    // First a full read of the root's structure (the motor block at CV 8), leaving 16 group rows and values.
    ASSERT_TRUE(walk());
    type(4, QStringLiteral("42"));
    w->ShowPage(0);
    // An invalid address: the message only; the lists keep their rows.
    auto *address = ctl<QLineEdit>("EditValueMainAddr");
    address->setText(QStringLiteral("12"));
    click("PushButtonM4ShortWayMotor");
    EXPECT_EQ(w->StatusText(), u"No valid M4-address.");
    EXPECT_EQ(w->engine().model().groupOffsets.size(), 16);
    EXPECT_EQ(requests(), QStringList());

    address->setText(QString::number(kUid));
    ctl<QCheckBox>("CheckBoxClearValuesOnNewSearch")->setChecked(false);
    click("PushButtonM4ShortWayMotor");
    // Right after the press: no start CV known, no root element, the four fixed groups.
    EXPECT_EQ(w->engine().model().cv(pMotorSpeedTableCV), -1);
    EXPECT_TRUE(w->engine().model().rootElements.isEmpty());
    auto *offsets = ctl<ListBoxBasic>("ListboxM4RootGroupOffsets");
    ASSERT_EQ(offsets->RowCount(), 4);
    const QStringList rows = {"Block 2|3h => CV 12", "Block 3|4h => CV 16", "Block 4|5h => CV 20",
                              "Block 5|13h => CV 76"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(offsets->Cell(r, 0) + u'|' + offsets->Cell(r, 1), rows.at(r));
        EXPECT_EQ(offsets->CellItalic(r, 0), r > 0) << r;
    }
    EXPECT_EQ(w->StatusText(), QString());
    EXPECT_TRUE(w->IsBusy());
    EXPECT_EQ(ctl<ListBoxBasic>("ListboxM4RootElements")->RowCount(), 0);
    EXPECT_EQ(list->Cell(4, 1), u"42");   // not cleared: the box is not ticked
    ASSERT_TRUE(idle());
    const QStringList seen = requests();
    EXPECT_EQ(seen.mid(0, 4), QStringList({"read 12/0x6", "read 16/0x6", "read 20/0x6", "read 76/0x6"}));
    EXPECT_FALSE(seen.contains(u"read 0/0x6"));
    // The motor block at CV 12 was walked: the speed table buttons stand for CV 15.
    EXPECT_EQ(w->engine().model().cv(pMotorSpeedTableCV), 15);
    EXPECT_EQ(ctl<QWidget>("PushButtonSpeedReadAllSpeedCVs")->toolTip(), u"CV 15, Idx 3 - 28");

    // With the box ticked the speed table is emptied as the motor page is.
    w->ShowPage(3);
    type(4, QStringLiteral("42"));
    ctl<QCheckBox>("CheckBoxClearValuesOnNewSearch")->setChecked(true);
    click("PushButtonM4ShortWayMotor");
    EXPECT_EQ(list->Cell(4, 1), QString());
    ASSERT_TRUE(idle());
}

} // namespace
