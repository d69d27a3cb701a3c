// The outputs page of the mfx window as the user meets it: its designed form, and against the
// fake central's decoder images the rows the walk adds, the exact requests and frames of
// "Read outputs" and "Write outputs" per element type and block version, editing in place and
// from the mode and sound-type pop-ups, refusals, and the changed marks.
#include "mfx/ui/MfxPageFixture.h"

#include "app/ui/MenuBar1.h"
#include "controls/ListBoxExt.h"
#include "mfx/MfxOutputs.h"
#include "mfx/ui/MfxPageOutputs.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/PopupMenu.h"
#include "support/CaptionFit.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace mfxoutputs;

// An outputs block of version 3 at CV 8: a physical output, a second physical one, a logical
// output, a sound slot and a flip-flop.
const char kVersion3Image[] =
    "0 0   1 1 1 0 0 3\n"
    "1 0   16 1\n"
    "2 0   23 0x02 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "3 0   24 0x4D 0\n"
    "8 0   0x01 0x06 0x03 0 1 5\n"
    "9 0   16 7 2 3 4 5 6\n"
    "10 0  16 1 0 0 0 0 0\n"
    "11 0  17 5 6 7\n"
    "12 0  18 1 200 9\n"
    "13 0  25 1 2 3 4\n";

using mfxtest::golden;
using mfxtest::sortedLines;

QStringList headings(const ListBoxExt *l)
{
    QStringList list;
    for (int c = 0; c < l->ColumnCount(); ++c)
        list << l->Heading(c);
    return list;
}

// Records the pop-up it is shown and picks the entry with the tag the test chose.
class ScriptedPopupMenus : public platform::PopupMenus
{
public:
    QString pickTag;
    platform::PopupMenu shown;
    int popUp(const platform::PopupMenu &menu) override
    {
        shown = menu;
        for (int i = 0; i < menu.size(); ++i)
            if (!pickTag.isEmpty() && menu[i].tag == pickTag)
                return i;
        return -1;
    }
    QStringList checked() const
    {
        QStringList tags;
        for (const platform::PopupEntry &e : shown)
            if (e.checked)
                tags << e.tag;
        return tags;
    }
};

TEST(MfxPageOutputsForm, DesignedPageAndHeadings)
{
    App::resetForTests().gLanguage = 0;
    WindowMfxProgramming w;
    EXPECT_TRUE(w.form().errors().isEmpty()) << w.form().errors().join(u'\n').toStdString();
    EXPECT_EQ(sortedLines(w.form().LayoutDump(MfxPageOutputs::kPage + 1)), sortedLines(golden(QStringLiteral("design-outputs.txt"))));
    auto *l = w.ctl<ListBoxExt>(QStringLiteral("ListboxOutputs"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->ColumnCount(), 11);
    EXPECT_EQ(l->RowCount(), 0);
    // Tab order: the list, then the right button, then the left one.
    EXPECT_EQ(w.form().row(QStringLiteral("PushButtonOutputsWriteSelectedCVs"))->tab, 1);
    EXPECT_EQ(w.form().row(QStringLiteral("PushButtonOutputsReadAllCVs"))->tab, 2);
    EXPECT_EQ(l->horizontalHeader()->sectionResizeMode(4), QHeaderView::Interactive);

    w.AdjustToLanguage(13);
    EXPECT_EQ(headings(l), QStringList({"Idx", "Name", "Type", "Bytes", "Mode", "Dimmer", "Blinking style",
                                        "Parameter", "Sound type", "Volume", "Changed"}));
    App::get().gLanguage = 2;
    w.AdjustToLanguage(13);
    EXPECT_EQ(headings(l).mid(2, 7), QStringList({"Typ", "Bytes", "Modus", "Dimmer", "Blink-Stil", "Parameter", "Sound-Typ"}));
    EXPECT_TRUE(headings(l).at(9).startsWith(QStringLiteral("Lautst"))) << headings(l).at(9).toStdString();

    // Fixed columns keep their width, hidden ones none, the other seven share what is left.
    EXPECT_EQ(l->columnWidth(0), 40);
    EXPECT_EQ(l->columnWidth(2), 50);
    EXPECT_TRUE(l->isColumnHidden(3));
    EXPECT_TRUE(l->isColumnHidden(10));
    for (int c : {4, 5, 6, 7, 8})
        EXPECT_EQ(l->columnWidth(c), l->columnWidth(1)) << c;
    EXPECT_GT(l->columnWidth(1), 60);
}

class MfxPageOutputsTest : public mfxtest::MfxPageFixture
{
protected:
    void SetUp() override
    {
        MfxPageFixture::SetUp();
        platform::setPopupMenus(&menus);
    }
    void TearDown() override
    {
        platform::setPopupMenus(nullptr);
        MfxPageFixture::TearDown();
    }
    // The window on the outputs page.
    WindowMfxProgramming *openOutputs()
    {
        WindowMfxProgramming *w = open();
        if (w) {
            w->ShowPage(MfxPageOutputs::kPage);
            list = w->ctl<ListBoxExt>(QStringLiteral("ListboxOutputs"));
        }
        return w;
    }
    // DLC and data of every frame of one command the program sent.
    QStringList frames(quint8 command) const
    {
        QStringList list;
        for (const testsupport::RecordedFrame &f : central.frames(command))
            list << testsupport::hex(f.bytes.mid(4));
        return list;
    }
    QStringList cells(int row) const
    {
        QStringList texts;
        for (int c = 0; c < list->ColumnCount(); ++c)
            texts << list->Cell(row, c);
        return texts;
    }
    // Types into a cell's editor and leaves it, as the user does.
    void edit(int row, int column, const QString &text)
    {
        list->EditCell(row, column);
        auto *editor = qobject_cast<QLineEdit *>(list->ActiveCellEditor());
        ASSERT_TRUE(editor) << row << "," << column;
        editor->setText(text);
        list->FinishEditingCellIfNecessary();
    }
    bool changed(int row) const { return OutputsList(*list->Model()).ListBoxOutputsIsChanged(row); }
    // A left click at x pixels from the left edge of a cell.
    void clickCell(int row, int column, int x)
    {
        const QRect cell = list->visualRect(list->Model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));
    }

    ScriptedPopupMenus menus;
    ListBoxExt *list = nullptr;
};

TEST_F(MfxPageOutputsTest, Version2RowsReadAndWriteWithExactFrames)
{
    WindowMfxProgramming *w = openOutputs();
    ASSERT_TRUE(w && list);
    EXPECT_FALSE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonOutputsReadAllCVs"))->isEnabled());
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    ASSERT_EQ(list->RowCount(), 6);
    EXPECT_EQ(cells(0).mid(0, 4), QStringList({"#01", "Light front", "Physical", "4"}));
    EXPECT_EQ(cells(1).mid(0, 4), QStringList({"#02", "Light back", "Physical", "4"}));
    EXPECT_EQ(cells(2).mid(0, 4), QStringList({"#03", "", "Logical", "2"}));
    EXPECT_EQ(cells(3).mid(0, 4), QStringList({"#04", "Sound-Slot 1", "Sound", "2"}));
    EXPECT_EQ(cells(4).mid(0, 4), QStringList({"#05", "Servo  #1", "Servo", "2"}));
    EXPECT_EQ(cells(5).mid(0, 4), QStringList({"#06", "", "Hobby Light", "1"}));
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonOutputsWriteSelectedCVs"))->isEnabled());

    click(w, "PushButtonOutputsReadAllCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 105/1x4", "read 106/1x4", "read 107/1x2", "read 108/1x2",
                                       "read 109/1x2", "read 110/1"}));
    // Read frame: UID 0x4006, word index 1 << 10 | CV 105 = 0x0469, 4 values.
    EXPECT_EQ(frames(testsupport::cmd::ConfigRead).value(0), QStringLiteral("07 00 00 40 06 04 69 04 00"));
    EXPECT_EQ(cells(0).mid(4), QStringList({"1", "2", "3", "", "", "", ""}));
    EXPECT_EQ(cells(2).mid(1, 1) + cells(2).mid(4), QStringList({"ABV", "1", "", "", "2", "", "", ""}));
    EXPECT_EQ(cells(3).mid(4), QStringList({"", "", "", "", "1", "2", ""}));
    EXPECT_EQ(cells(4).mid(4), QStringList({"", "", "", "", "", "", ""}));
    EXPECT_EQ(cells(5).mid(4), QStringList({"", "1", "", "", "", "", ""}));
    for (int r = 0; r < 6; ++r)
        EXPECT_FALSE(changed(r)) << r;

    // 300 is no byte: refused and marked, kept as typed, never written as 44.
    const int beeps = dialogs.beeps;
    edit(0, 5, QStringLiteral("300"));
    EXPECT_EQ(list->Cell(0, 5), QStringLiteral("300"));
    EXPECT_TRUE(list->Model()->CellMarked(0, 5));
    EXPECT_TRUE(changed(0));
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_TRUE(w->StatusText().contains(QStringLiteral("300")));
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_TRUE(changed(0));

    // A whole number in range, and a sound row whose second byte the decoder refuses.
    edit(0, 5, QStringLiteral("17.8"));
    EXPECT_EQ(list->Cell(0, 5), QStringLiteral("17"));
    EXPECT_FALSE(list->Model()->CellMarked(0, 5));
    edit(3, 9, QStringLiteral("250"));
    edit(5, 5, QStringLiteral("0"));
    decoder->rejectedWrites.insert(quint16(2 << 10 | 108));
    central.clearRecords();
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 105/1=1", "write 105/2=17", "write 105/3=3", "write 108/1=1",
                                       "write 108/2=250", "write 110/1=0"}));
    const QStringList writes = frames(testsupport::cmd::ConfigWrite);
    ASSERT_EQ(writes.size(), 6);
    EXPECT_EQ(writes[1], QStringLiteral("08 00 00 40 06 08 69 11 00"));
    EXPECT_EQ(writes[4], QStringLiteral("08 00 00 40 06 08 6C FA 00"));
    // Fully acknowledged rows lose their mark; the refused byte keeps its row's mark and
    // selection for the next write.
    EXPECT_FALSE(changed(0));
    EXPECT_TRUE(changed(3));
    EXPECT_FALSE(changed(5));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_TRUE(w->StatusText().startsWith(QStringLiteral("Error: 1 of 3 rows"))) << w->StatusText().toStdString();

    decoder->rejectedWrites.clear();
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 108/1=1", "write 108/2=250"}));
    EXPECT_FALSE(changed(3));
    EXPECT_EQ(w->StatusText(), QStringLiteral("4006h: CV 6Ch, idx 2h okay!"));

    // Nothing changed: every row loses its selection and nothing is sent.
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(w->StatusText(), QStringLiteral("No line(s) selected."));
}

TEST_F(MfxPageOutputsTest, AValueTheUserEmptiedIsWrittenAsZero)
{
    WindowMfxProgramming *w = openOutputs();
    ASSERT_TRUE(w && list);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    ASSERT_EQ(list->RowCount(), 6);

    // Nothing read: only the dimmer of row 1, which the user typed, is written.
    edit(0, 5, QStringLiteral("9"));
    central.clearRecords();
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 105/2=9"}));
    EXPECT_FALSE(changed(0));
    // The user empties it again: an edit, written as 0.
    edit(0, 5, QString());
    EXPECT_TRUE(changed(0));
    central.clearRecords();
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 105/2=0"}));
    EXPECT_EQ(frames(testsupport::cmd::ConfigWrite), QStringList({"08 00 00 40 06 08 69 00 00"}));
    EXPECT_FALSE(changed(0));

    // Read: row 1 holds 1 0 3 (the 0 just written), the sound slot 1 2. Emptying the mode of
    // row 1 and the sound type of the slot writes 0 for each, beside the bytes read.
    click(w, "PushButtonOutputsReadAllCVs");
    ASSERT_TRUE(idle(w));
    requests();
    decoder->setCv(105, 1, 7);
    edit(0, 4, QString());
    edit(3, 8, QString());
    central.clearRecords();
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 105/1=0", "write 105/2=0", "write 105/3=3", "write 108/1=0",
                                       "write 108/2=2"}));
    EXPECT_EQ(decoder->cv(105, 1), 0);
    EXPECT_FALSE(changed(0));
    EXPECT_FALSE(changed(3));
    EXPECT_EQ(w->StatusText(), QStringLiteral("4006h: CV 6Ch, idx 2h okay!"));
}

TEST_F(MfxPageOutputsTest, Version3SizesAndPopups)
{
    WindowMfxProgramming *w = openOutputs();
    ASSERT_TRUE(w && list);
    ASSERT_TRUE(walkImage(w, kVersion3Image));
    w->ShowPage(MfxPageOutputs::kPage);
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(cells(0).mid(0, 4), QStringList({"#01", "Light front", "Physical", "6"}));
    EXPECT_EQ(cells(2).mid(2, 2), QStringList({"Logical", "3"}));
    EXPECT_EQ(cells(3).mid(1, 3), QStringList({"Sound-Slot 1", "Sound", "3"}));
    EXPECT_EQ(cells(4).mid(1, 3), QStringList({"'Flip-Flop' #1", "FlipFlop", "4"}));

    click(w, "PushButtonOutputsReadAllCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 9/1x6", "read 10/1x6", "read 11/1x3", "read 12/1x3", "read 13/1x4"}));
    EXPECT_EQ(cells(0).mid(4, 3), QStringList({"7", "2", "3"}));
    EXPECT_EQ(cells(2).at(1), QStringLiteral("DOPPLER"));
    EXPECT_EQ(cells(3).mid(8, 2), QStringList({"1", "200"}));

    // The mode pop-up: a click in the zone at the cell's right edge offers the 22 modes with
    // the cell's mode checked; the pick writes its number and marks the row.
    const int zone = list->columnWidth(kModeColumn) - 12;
    menus.pickTag = QStringLiteral("9");
    clickCell(0, kModeColumn, zone);
    ASSERT_EQ(menus.shown.size(), 22);
    EXPECT_EQ(menus.checked(), QStringList({"7"}));
    EXPECT_EQ(menus.shown.value(7).caption, QStringLiteral("Smoke"));
    EXPECT_EQ(list->Cell(0, kModeColumn), QStringLiteral("9"));
    EXPECT_TRUE(changed(0));
    EXPECT_EQ(list->ListIndex(), 0);

    // Dismissed: the cell opens for editing and no row is marked.
    menus.pickTag.clear();
    menus.shown.clear();
    clickCell(1, kModeColumn, zone + 1);
    EXPECT_EQ(menus.checked(), QStringList({"1"}));
    EXPECT_TRUE(list->ActiveCellEditor());
    QTest::keyClick(list->ActiveCellEditor(), Qt::Key_Escape);
    EXPECT_FALSE(changed(1));
    // Left of the zone: editing at once, no pop-up.
    menus.shown.clear();
    clickCell(1, kModeColumn, zone - 1);
    EXPECT_TRUE(menus.shown.isEmpty());
    EXPECT_TRUE(list->ActiveCellEditor());
    QTest::keyClick(list->ActiveCellEditor(), Qt::Key_Escape);
    // The sound type pop-up offers types 1 and 2 only; a logical row's mode cell has none.
    menus.pickTag = QStringLiteral("2");
    clickCell(3, kSoundTypeColumn, list->columnWidth(kSoundTypeColumn) - 5);
    EXPECT_EQ(menus.shown.size(), 2);
    EXPECT_EQ(list->Cell(3, kSoundTypeColumn), QStringLiteral("2"));
    menus.shown.clear();
    clickCell(2, kModeColumn, zone + 2);
    EXPECT_TRUE(menus.shown.isEmpty());

    // Only the shown bytes of the 6-byte physical output and the 3-byte sound slot are written.
    click(w, "PushButtonOutputsWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 9/1=9", "write 9/2=2", "write 9/3=3", "write 12/1=2", "write 12/2=200"}));
    EXPECT_EQ(frames(testsupport::cmd::ConfigWrite).value(0), QStringLiteral("08 00 00 40 06 04 09 09 00"));
    EXPECT_FALSE(changed(0));
    EXPECT_FALSE(changed(3));
}

// A type name wider than the type column's designed width ("Physical", "FlipFlop") takes the
// room it needs from the columns that share the list's width: every cell of the rows shows whole,
// without a tool tip, and the list keeps its width.
TEST_F(MfxPageOutputsTest, TheRowsOfADecoderShowEveryCellWholeInTheListsWidth)
{
    WindowMfxProgramming *w = openOutputs();
    ASSERT_TRUE(w && list);
    const int width = list->width();
    ASSERT_TRUE(walkImage(w, kVersion3Image));
    w->ShowPage(MfxPageOutputs::kPage);
    QApplication::processEvents();
    ASSERT_EQ(list->RowCount(), 5);
    ASSERT_EQ(list->Cell(0, kKindColumn), QStringLiteral("Physical"));
    const testsupport::ToolTipsOff off(w);
    const QStringList problems = testsupport::cellProblems(list);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(list->width(), width);
    int columns = 0;
    for (int c = 0; c < list->ColumnCount(); ++c)
        columns += list->isColumnHidden(c) ? 0 : list->columnWidth(c);
    EXPECT_LE(columns, list->viewport()->width());
}

TEST_F(MfxPageOutputsTest, ContextMenuAndRowsOfANewDecoder)
{
    WindowMfxProgramming *w = openOutputs();
    ASSERT_TRUE(w && list);
    const auto menuTexts = [&] {
        QMenu menu;
        MfxEvent e;
        e.menu = &menu;
        EXPECT_TRUE(w->form().Raise(list, QStringLiteral("ConstructContextualMenu"), e));
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    const App &app = App::get();
    // Without rows: the three view entries only.
    const QStringList view = menuTexts();
    EXPECT_EQ(view.size(), 3);
    EXPECT_FALSE(view.contains(QStringLiteral("-")));

    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    EXPECT_EQ(menuTexts(), QStringList({app.gmMenuItemCaption(QStringLiteral("EditSelectAll")), "-"}) + view);
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    EXPECT_EQ(menuTexts(), QStringList({app.gmMenuItemCaption(QStringLiteral("EditCopy")),
                                        app.gmMenuItemCaption(QStringLiteral("EditClear")),
                                        app.gmMenuItemCaption(QStringLiteral("EditSelectAll")),
                                        app.gmMenuItemCaption(QStringLiteral("EditDeselectAll")), "-"})
                               + view);
    // Clear removes the selected rows.
    QAction clear(app.gmMenuItemCaption(QStringLiteral("EditClear")));
    MfxEvent pick;
    pick.item = &clear;
    EXPECT_TRUE(w->form().Raise(list, QStringLiteral("ContextualMenuAction"), pick));
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(cells(1).at(0), QStringLiteral("#03"));

    // A second decoder without outputs, searched without clearing: no row of the first stays.
    QFile minimal(testsupport::sourceDir() + QStringLiteral("/tests/fixtures/mfx/minimal.txt"));
    ASSERT_TRUE(minimal.open(QIODevice::ReadOnly));
    ASSERT_TRUE(walkImage(w, minimal.readAll(), false, false));
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonOutputsReadAllCVs"))->isEnabled());
}

} // namespace
