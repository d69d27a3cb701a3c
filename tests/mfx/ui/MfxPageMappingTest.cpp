// The function mapping page as the user meets it: its designed form against the layout table,
// and against the fake central's decoders with a 16-entry and a 64-entry mapping the rows the
// walk builds, the exact requests of the read buttons, what the answers show, the edits and the
// exact writes of the write button.
#include "mfx/ui/MfxPageFixture.h"

#include "controls/FuncMapListBox.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/MfxPageMapping.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/PopupMenu.h"
#include "support/CaptionFit.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

using mfxtest::golden;
using mfxtest::sortedLines;

TEST(MfxPageMappingForm, TheDesignedPageMatchesTheLayoutTable)
{
    App::resetForTests();
    WindowMfxProgramming w;
    EXPECT_TRUE(w.form().errors().isEmpty()) << w.form().errors().join(u'\n').toStdString();
    EXPECT_EQ(sortedLines(w.form().LayoutDump(MfxPageMapping::kPage + 1)), sortedLines(golden(QStringLiteral("design-mapping.txt"))));
    EXPECT_EQ(w.form().unboundHandlers(w.handlers()), QStringList());
    // The design rows: F0 .. F15 in the icon list, "F0 f" .. "F15 r" in the mapping list.
    auto *icons = w.ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
    auto *m16 = w.ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    ASSERT_TRUE(icons && m16);
    ASSERT_EQ(icons->RowCount(), 32);
    EXPECT_EQ(icons->Cell(30, 1), QStringLiteral("F15"));
    EXPECT_EQ(icons->Cell(31, 1), QString());
    ASSERT_EQ(m16->RowCount(), 32);
    EXPECT_EQ(m16->Cell(1, 1), QStringLiteral("F0 r"));
    EXPECT_EQ(m16->Cell(30, 1), QStringLiteral("F15 f"));
    // The "-" rows of the type pop-up are ordinary rows, chosen like any other.
    auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->item(1)->isEnabled());
    EXPECT_TRUE(model->item(9)->isEnabled());
    EXPECT_TRUE(model->item(10)->isEnabled());
}

// Records the menus shown and picks the entry whose tag the test names ("" closes the menu).
class PickingPopups : public platform::PopupMenus
{
public:
    PickingPopups() { platform::setPopupMenus(this); }
    ~PickingPopups() override { platform::setPopupMenus(nullptr); }
    int popUp(const platform::PopupMenu &menu) override
    {
        shown = menu;
        for (int i = 0; i < menu.size(); ++i)
            if (!tag.isEmpty() && menu[i].tag == tag)
                return i;
        return -1;
    }
    QString tag;
    platform::PopupMenu shown;
};

class MfxPageMappingTest : public mfxtest::MfxPageFixture
{
protected:
    WindowMfxProgramming *open()
    {
        WindowMfxProgramming *w = MfxPageFixture::open();
        if (w)
            w->ShowPage(MfxPageMapping::kPage);
        return w;
    }
    static void chooseType(WindowMfxProgramming *w, const QString &text)
    {
        auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
        ASSERT_TRUE(popup);
        const int row = popup->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        popup->setCurrentIndex(row);
    }
    static QStringList column(const ListBoxBasic *list, int c)
    {
        QStringList texts;
        for (int r = 0; r < list->RowCount(); ++r)
            texts << list->Cell(r, c);
        return texts;
    }
    static QList<int> ticked(const ListBoxBasic *list, int row)
    {
        QList<int> columns;
        for (int c = 2; c <= 17; ++c)
            if (list->CellCheck(row, c))
                columns << c;
        return columns;
    }
    // A user's click on a check box or an edit of a cell, as the list reports it.
    static void userSets(ListBoxBasic *list, int row, int c, const QVariant &value, int role)
    {
        ASSERT_TRUE(list->Model()->setData(list->Model()->index(row, c), value, role));
    }
};

TEST_F(MfxPageMappingTest, SixteenEntryMappingReadsEditsAndWritesItsLines)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    auto *icons = w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    ASSERT_TRUE(icons && m16);

    // Three functions and the standstill input, whose offset lies outside block 4: shown, but a
    // placeholder that is never read.
    EXPECT_EQ(column(m16, 1), QStringList({"F0 f", "F0 r", "F1 f", "F1 r", "F2 f", "F2 r", "Stand f", "Stand r"}));
    EXPECT_EQ(m16->CellTag(0, 2).toLongLong(), 18);
    EXPECT_EQ(m16->CellTag(3, 2).toLongLong(), 22);
    EXPECT_FALSE(m16->CellTag(6, 2).isValid());
    EXPECT_EQ(icons->RowCount(), 8);
    EXPECT_EQ(icons->CellTag(2, 1).toLongLong(), 20);
    EXPECT_EQ(icons->CellTag(6, 1).toLongLong(), -1);

    // No decoder type yet: read and write wait for one; the icons can be read.
    EXPECT_FALSE(enabled(w, "PushButtonMappingReadAllCVs"));
    EXPECT_TRUE(enabled(w, "PushButtonMappingReadIconCVs"));
    chooseType(w, QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)"));
    EXPECT_TRUE(enabled(w, "PushButtonMappingReadAllCVs"));
    EXPECT_TRUE(enabled(w, "PushButtonMappingWriteSelectedCVs"));

    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 18/1x5", "read 19/1x5", "read 21/1x5", "read 22/1x5", "read 24/1x5",
                                       "read 25/1x5", "read 17/1x3", "read 20/1x3", "read 23/1x3"}));
    // F0 forward: 81 35 81 00 80 in the mSD layout.
    EXPECT_EQ(ticked(m16, 0), QList<int>({2, 9, 10, 17}));
    EXPECT_EQ(m16->Cell(0, 18), QStringLiteral("1, 2, 5, 12, 28"));
    EXPECT_FALSE(m16->IsChanged(0));
    // F0's icon entry: pulse, group 3, icon 300; F1: group 5, icon 2.
    EXPECT_TRUE(icons->CellCheck(0, 4));
    EXPECT_EQ(icons->Cell(1, 3), QStringLiteral("3"));
    EXPECT_EQ(icons->Cell(1, 2), QStringLiteral("300"));
    EXPECT_EQ(icons->GetM4Value(2, 1), 5);
    EXPECT_EQ(icons->GetM4Value(2, 2), 2);

    // The user ticks "post. Light" of F0 forward: the row is marked and written with its four
    // bytes (the fifth byte is read, not written), each acknowledged.
    userSets(m16, 0, 3, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(m16->IsChanged(0));
    // F1 becomes a pulse function.
    userSets(icons, 2, 4, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(icons->IsChanged(2));
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 18/1=131", "write 18/2=53", "write 18/3=129", "write 18/4=0",
                                       "write 20/1=133", "write 20/2=2", "write 20/3=0"}));
    EXPECT_EQ(decoder->cv(18, 1), 0x83);
    EXPECT_FALSE(m16->IsChanged(0));
    EXPECT_FALSE(icons->IsChanged(2));
    EXPECT_TRUE(w->StatusText().endsWith(QStringLiteral("okay!"))) << w->StatusText().toStdString();

    // Nothing marked: nothing is written.
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(w->StatusText(), QStringLiteral("No line(s) selected."));

    // Clear on the page empties the selected lines of the 16-entry list: nothing of them is
    // written any more until they are read again.
    m16->SetSelected(0, true);
    ASSERT_TRUE(w->UnifiedCMMAction(MfxCommand::Clear));
    EXPECT_TRUE(ticked(m16, 0).isEmpty());
    EXPECT_EQ(m16->GetValueM4(0, 1, 23), -1);
    EXPECT_EQ(ticked(m16, 2), QList<int>({4}));
}

TEST_F(MfxPageMappingTest, ACancelledWriteKeepsTheMarksOfWhatWasNotAcknowledged)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    chooseType(w, QStringLiteral("LokSnd 3 M4"));
    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    requests();
    for (int row : {0, 1, 2})
        userSets(m16, row, 5, Qt::Checked, Qt::CheckStateRole);
    decoder->replyDelayMs = 200;
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() >= 5; }, 20000));
    click(w, "PushButtonM4Cancel");
    ASSERT_TRUE(idle(w));
    const QStringList sent = requests();
    EXPECT_GE(sent.size(), 5);
    EXPECT_LT(sent.size(), 12);
    // The first row is done; the row the cancel left and the one after keep their marks.
    EXPECT_FALSE(m16->IsChanged(0));
    EXPECT_TRUE(m16->IsChanged(1));
    EXPECT_TRUE(m16->IsChanged(2));
    EXPECT_EQ(m16->Model()->RowMarker(1), ListRowMarker::Changed);
    EXPECT_EQ(m16->Model()->RowMarker(2), ListRowMarker::Changed);
}

TEST_F(MfxPageMappingTest, AnEditMadeWhileTheWriteRunsKeepsItsRowMarked)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    auto *icons = w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
    ASSERT_TRUE(m16 && icons);
    chooseType(w, QStringLiteral("LoPi 2/3 M4"));
    // AUX3 (10h) on F0 f, F1 f, F2 f and F2 r; F1 becomes a pulse function of group 0.
    for (int row : {0, 2, 4, 5})
        userSets(m16, row, 6, Qt::Checked, Qt::CheckStateRole);
    userSets(icons, 2, 4, Qt::Checked, Qt::CheckStateRole);
    decoder->replyDelayMs = 80;
    central.clearRecords();
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() >= 1; }, 20000));
    // While the first byte is on its way: AUX4 (20h) on F2 r, and group 5 for F1's icon.
    userSets(m16, 5, 7, Qt::Checked, Qt::CheckStateRole);
    userSets(icons, 3, 3, QStringLiteral("5"), Qt::EditRole);
    ASSERT_TRUE(idle(w));
    // The bytes fixed when Write was pressed went out.
    EXPECT_EQ(requests(), QStringList({"write 18/1=16", "write 21/1=16", "write 24/1=16", "write 25/1=16",
                                       "write 20/1=128"}));
    EXPECT_EQ(mfxtest::writeFrames(central).value(3), QStringLiteral("00 10 08 00 00 40 06 04 19 10 00"));
    // What was acknowledged is what three rows show; F2 r and F1's icon show something else
    // and stay marked.
    EXPECT_FALSE(m16->IsChanged(0));
    EXPECT_FALSE(m16->IsChanged(2));
    EXPECT_FALSE(m16->IsChanged(4));
    EXPECT_TRUE(m16->IsChanged(5));
    EXPECT_EQ(m16->Model()->RowMarker(5), ListRowMarker::Changed);
    EXPECT_TRUE(icons->IsChanged(2));
    EXPECT_EQ(m16->GetValueM4(5, 1, 0), 0x30);

    // The next Write sends what they show now.
    decoder->replyDelayMs = 0;
    central.clearRecords();
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 25/1=48", "write 20/1=133"}));
    EXPECT_EQ(mfxtest::writeFrames(central),
              QStringList({"00 10 08 00 00 40 06 04 19 30 00", "00 10 08 00 00 40 06 04 14 85 00"}));
    EXPECT_EQ(decoder->cv(25, 1), 0x30);
    EXPECT_FALSE(m16->IsChanged(5));
    EXPECT_FALSE(icons->IsChanged(2));

    // The 64-entry list alike: line 2's condition changed while line 1 is written.
    ASSERT_TRUE(walk(w, "mapping-64.txt"));
    auto *m64 = w->ctl<FuncMapMSD3ListBox>(QStringLiteral("ListboxFuncMapping64"));
    ASSERT_TRUE(m64);
    chooseType(w, QStringLiteral("Mrkl. mLD3/mSD3 M4 (64 Func.)"));
    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    requests();
    userSets(m64, 0, 3, QStringLiteral("81"), Qt::EditRole);
    userSets(m64, 1, 3, QStringLiteral("83"), Qt::EditRole);
    decoder->replyDelayMs = 80;
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(central.waitUntil([&] { return decoder->requests.size() >= 1; }, 20000));
    userSets(m64, 1, 2, QStringLiteral("93"), Qt::EditRole);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 19/1=64", "write 19/2=0", "write 19/3=81", "write 19/4=0",
                                       "write 19/5=92", "write 19/6=83"}));
    EXPECT_FALSE(m64->IsChanged(0));
    EXPECT_TRUE(m64->IsChanged(1));
    decoder->replyDelayMs = 0;
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 19/4=0", "write 19/5=93", "write 19/6=83"}));
    EXPECT_FALSE(m64->IsChanged(1));
}

TEST_F(MfxPageMappingTest, ByteLayoutsFollowTheDecoderTypeAndUnreadBytesAreNeverWritten)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    ASSERT_TRUE(m16);

    // Nothing read yet: ticking AUX1 of F1 reverse makes byte 1 known, only it is written.
    chooseType(w, QStringLiteral("LoPi 2/3 M4"));
    EXPECT_EQ(m16->pLastSetDecoderType, 0);
    userSets(m16, 3, 4, Qt::Checked, Qt::CheckStateRole);
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 22/1=4"}));

    // LokSnd 4: F1 forward 04 10 .. reads AUX1 and slot 3; four bytes are written.
    chooseType(w, QStringLiteral("LokSnd 4 M4"));
    EXPECT_EQ(m16->pLastSetDecoderType, 2);
    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    requests();
    EXPECT_EQ(ticked(m16, 2), QList<int>({4}));
    EXPECT_EQ(m16->Cell(2, 18), QStringLiteral("3"));
    userSets(m16, 2, 18, QStringLiteral("3, 16, 22"), Qt::EditRole);
    EXPECT_TRUE(m16->IsChanged(2));
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 21/1=4", "write 21/2=16", "write 21/3=0", "write 21/4=130"}));

    // A write the decoder refuses keeps the row marked.
    decoder->rejectedWrites.insert(quint16((1 << 10) | 21));
    userSets(m16, 2, 2, Qt::Checked, Qt::CheckStateRole);
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests().size(), 4);
    EXPECT_TRUE(m16->IsChanged(2));
}

TEST_F(MfxPageMappingTest, TheSeparatorRowsOfTheTypePopUpAreChosenLikeAnyOther)
{
    // A user going down the rows with the arrow key stops on each "-" row. With a 16-entry
    // mapping a row that names no type gives the mLD1/mSD1 layout, the last row; with a
    // 64-entry mapping the "-" row stays chosen and leaves read and write off.
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->count(), 11);
    chooseType(w, QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)"));
    popup->setFocus();
    QSignalSpy chosen(popup, &QComboBox::currentIndexChanged);
    QTest::keyClick(popup, Qt::Key_Up);   // up to the second "-", which names no type
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 9);
    EXPECT_EQ(popup->currentIndex(), 10);
    EXPECT_EQ(popup->currentText(), u"Mrkl. mLD1/mSD1 M4 (16 Func.)");
    EXPECT_TRUE(enabled(w, "PushButtonMappingReadAllCVs"));

    ASSERT_TRUE(walk(w, "mapping-64.txt"));
    ASSERT_EQ(popup->count(), 5);
    popup->setCurrentIndex(0);
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Down);   // the prompt to "-"
    EXPECT_EQ(popup->currentIndex(), 1);
    EXPECT_EQ(popup->currentText(), u"-");
    EXPECT_FALSE(enabled(w, "PushButtonMappingReadAllCVs"));
    EXPECT_FALSE(enabled(w, "PushButtonMappingWriteSelectedCVs"));
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentText(), u"Mrkl. mLD3/mSD3 M4 (64 Func.)");
    EXPECT_TRUE(enabled(w, "PushButtonMappingReadAllCVs"));
}

TEST_F(MfxPageMappingTest, SixtyFourEntryMappingReadsChoosesAndWritesItsLines)
{
    PickingPopups popups;
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-64.txt"));
    auto *m64 = w->ctl<FuncMapMSD3ListBox>(QStringLiteral("ListboxFuncMapping64"));
    auto *icons = w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
    ASSERT_TRUE(m64 && icons);
    ASSERT_EQ(m64->RowCount(), 16);
    EXPECT_EQ(m64->Cell(0, 4), QStringLiteral("48"));
    EXPECT_EQ(m64->Cell(15, 4), QStringLiteral("3"));
    EXPECT_EQ(m64->Cell(15, 6), QStringLiteral("46"));
    EXPECT_EQ(m64->CellTag(15, 5).toLongLong(), 19);
    EXPECT_EQ(icons->RowCount(), 4);

    // The version-2 types; the prompt until one is chosen.
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(popup->itemText(2), QStringLiteral("Mrkl. mLD3/mSD3 M4 (64 Func.)"));
    chooseType(w, QStringLiteral("Mrkl. mLD3/mSD3 M4 (64 Func.)"));
    EXPECT_TRUE(m64->isVisible());
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("ListboxFuncMapping16"))->isVisible());
    // The icon list widens to 240 with its own scroll bar; the mapping list follows 9 px on.
    EXPECT_EQ(w->form().windowRect(icons).width(), 240);
    EXPECT_EQ(w->form().windowRect(m64).left(), 189 + 240 + 9);
    EXPECT_EQ(w->form().windowRect(m64), w->form().windowRect(w->ctl<QWidget>(QStringLiteral("ListboxFuncMapping16"))));
    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 19/1x16", "read 19/17x16", "read 19/33x16", "read 17/1x3", "read 18/1x3"}));
    EXPECT_EQ(column(m64, 1).mid(0, 4), QStringList({"64", "0", "1", "255"}));
    EXPECT_EQ(column(m64, 2).mid(0, 3), QStringList({"0", "92", "16"}));
    EXPECT_EQ(column(m64, 3).mid(0, 3), QStringList({"80", "82", "177"}));
    EXPECT_EQ(icons->Cell(3, 2), QStringLiteral("16"));

    // The condition of line 2 from the menu ("only in reverse direction"), the effect of line 3
    // typed: both rows are written with their three bytes.
    MfxEvent cellClick;
    cellClick.row = 1;
    cellClick.column = 2;
    cellClick.x = m64->columnWidth(2) - 3;
    popups.tag = QStringLiteral("32");
    ASSERT_TRUE(w->form().Raise(m64, QStringLiteral("CellClick"), cellClick));
    EXPECT_EQ(m64->Cell(1, 2), QStringLiteral("108"));   // 92 with forward replaced by reverse
    EXPECT_TRUE(m64->IsChanged(1));
    userSets(m64, 2, 3, QStringLiteral("178"), Qt::EditRole);
    // A value that is no byte is refused: marked, never written.
    userSets(m64, 3, 1, QStringLiteral("300"), Qt::EditRole);
    EXPECT_TRUE(m64->Model()->CellMarked(3, 1));
    EXPECT_EQ(m64->GetValueM4(3, 1), -1);
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 19/4=0", "write 19/5=108", "write 19/6=82", "write 19/7=1",
                                       "write 19/8=16", "write 19/9=178", "write 19/11=255", "write 19/12=255"}));
    EXPECT_FALSE(m64->IsChanged(1));

    // The effect menu of an empty cell ticks nothing; the clear entry of a cell holding 255
    // changes nothing.
    m64->SetCell(4, 3, QString());
    cellClick.row = 4;
    cellClick.column = 3;
    cellClick.x = m64->columnWidth(3) - 3;
    popups.tag = QStringLiteral("255");
    ASSERT_TRUE(w->form().Raise(m64, QStringLiteral("CellClick"), cellClick));
    for (const platform::PopupEntry &e : popups.shown)
        EXPECT_FALSE(e.checked) << e.caption.toStdString();
    EXPECT_EQ(m64->Cell(4, 3), QString());
    EXPECT_FALSE(m64->IsChanged(4));
}

TEST_F(MfxPageMappingTest, ACellTheUserEmptiedIsWrittenAsTheEmptyCode)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-64.txt"));
    auto *m64 = w->ctl<FuncMapMSD3ListBox>(QStringLiteral("ListboxFuncMapping64"));
    ASSERT_TRUE(m64);
    chooseType(w, QStringLiteral("Mrkl. mLD3/mSD3 M4 (64 Func.)"));

    // Nothing read: a value typed into line 5's effect is the only byte of the line written.
    userSets(m64, 4, 3, QStringLiteral("7"), Qt::EditRole);
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 19/15=7"}));
    EXPECT_FALSE(m64->IsChanged(4));

    click(w, "PushButtonMappingReadAllCVs");
    ASSERT_TRUE(idle(w));
    requests();
    // Line 1 reads 64 0 80, line 2 0 92 82, line 3 1 16 177. The user empties the effect of
    // line 1, the trigger of line 2 and the condition of line 3.
    const struct
    {
        int row, column;
        QStringList writes;
    } cases[] = {
        {0, 3, {"write 19/1=64", "write 19/2=0", "write 19/3=255"}},
        {1, 1, {"write 19/4=255", "write 19/5=92", "write 19/6=82"}},
        {2, 2, {"write 19/7=1", "write 19/8=0", "write 19/9=177"}},
    };
    QStringList all;
    for (const auto &c : cases) {
        userSets(m64, c.row, c.column, QString(), Qt::EditRole);
        EXPECT_TRUE(m64->IsChanged(c.row)) << c.row;
        all << c.writes;
    }
    central.clearRecords();
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), all);
    EXPECT_EQ(mfxtest::writeFrames(central).value(2), QStringLiteral("00 10 08 00 00 40 06 0C 13 FF 00"));
    EXPECT_EQ(decoder->cv(19, 3), 0xFF);
    EXPECT_EQ(decoder->cv(19, 8), 0x00);
    for (const auto &c : cases)
        EXPECT_FALSE(m64->IsChanged(c.row)) << c.row;
    EXPECT_TRUE(w->StatusText().endsWith(QStringLiteral("okay!"))) << w->StatusText().toStdString();

    // A refused value is not sent: its row keeps the mark though the rest of it was written.
    userSets(m64, 3, 1, QStringLiteral("300"), Qt::EditRole);
    click(w, "PushButtonMappingWriteSelectedCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 19/11=255", "write 19/12=255"}));
    EXPECT_TRUE(m64->IsChanged(3));
}

TEST_F(MfxPageMappingTest, WithoutInfoElementsTheFunctionSetNamesTheLines)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    decoder->memory.clear();
    ASSERT_TRUE(decoder->loadImageFile(QStringLiteral("mapping-16.txt")));
    for (int cv : {17, 20, 23})
        decoder->setCv(cv, 0, 99);   // no element kind the walk knows: no Info element
    click(w, "PushButtonM4RootBlockbeschreibung");
    ASSERT_TRUE(idle(w));
    EXPECT_TRUE(requests().contains(u"read 34/1x16"));
    auto *m16 = w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"));
    auto *icons = w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"));
    // F0 .. F15 and the standstill input; F0..F2 lie in block 4, F3 (offset 0x50) and the lines
    // with offset 0 have no place there.
    ASSERT_EQ(m16->RowCount(), 34);
    EXPECT_EQ(m16->Cell(30, 1), QStringLiteral("F15 f"));
    EXPECT_EQ(m16->CellTag(2, 2).toLongLong(), 21);
    EXPECT_FALSE(m16->CellTag(6, 2).isValid());
    EXPECT_EQ(icons->CellTag(4, 1).toLongLong(), 23);
    EXPECT_EQ(icons->CellTag(6, 1).toLongLong(), -1);
    click(w, "PushButtonMappingReadIconCVs");
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 17/1x3", "read 20/1x3", "read 23/1x3"}));

    // The two lists scroll together, row beside row, either way.
    m16->SetScrollPosition(6);
    m16->viewport()->repaint();
    EXPECT_TRUE(testsupport::waitUntil([&] { return icons->ScrollPosition() == 6; }, 5000));
    icons->SetScrollPosition(2);
    icons->viewport()->repaint();
    EXPECT_TRUE(testsupport::waitUntil([&] { return m16->ScrollPosition() == 2; }, 5000));

    // A keystroke in the open slot cell marks its row before the cell takes the text.
    m16->EditCell(8, 18);
    auto *editor = qobject_cast<QLineEdit *>(m16->ActiveCellEditor());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(m16->IsChanged(8));
    QTest::keyClicks(editor, QStringLiteral("7"));
    EXPECT_TRUE(m16->IsChanged(8));
    QTest::keyClick(editor, Qt::Key_Return);

    // Clear markings: no row of any list keeps its mark, the values stay.
    m16->MarkAsChanged(4, true);
    icons->MarkAsChanged(2, true);
    click(w, "PushButtonMappingClearAllMarkings");
    EXPECT_FALSE(m16->IsChanged(4));
    EXPECT_FALSE(icons->IsChanged(2));
    EXPECT_EQ(icons->GetM4Value(2, 2), 2);

    // The contextual menu: with rows the edit entries, a separator and the view entries.
    QMenu menu;
    MfxEvent e;
    e.menu = &menu;
    ASSERT_TRUE(w->form().Raise(m16, QStringLiteral("ConstructContextualMenu"), e));
    const qsizetype withRows = menu.actions().size();
    m16->DeleteAllRows();
    QMenu empty;
    e.menu = &empty;
    ASSERT_TRUE(w->form().Raise(m16, QStringLiteral("ConstructContextualMenu"), e));
    EXPECT_EQ(empty.actions().size(), 3);
    EXPECT_GT(withRows, 4);
    EXPECT_TRUE(menu.actions().at(withRows - 4)->isSeparator());
}

TEST_F(MfxPageMappingTest, ANewDecoderLeavesNoRowOfThePreviousOne)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "mapping-64.txt"));
    auto *m64 = w->ctl<FuncMapMSD3ListBox>(QStringLiteral("ListboxFuncMapping64"));
    ASSERT_EQ(m64->RowCount(), 16);
    ASSERT_TRUE(walk(w, "minimal.txt"));
    EXPECT_EQ(m64->RowCount(), 0);
    EXPECT_EQ(w->ctl<FuncMapIconBasic>(QStringLiteral("ListboxFuncBasic"))->RowCount(), 0);
    EXPECT_EQ(w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"))->RowCount(), 0);
}

TEST_F(MfxPageMappingTest, TheDecoderTypeIsKeptByNameWhenThePopUpChangesForm)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    ASSERT_EQ(popup->count(), 11);
    EXPECT_EQ(popup->currentIndex(), 0);
    chooseType(w, QStringLiteral("LokSnd 4 M4"));
    // A 64-entry decoder has no such type: the prompt, and read and write wait for a type.
    ASSERT_TRUE(walk(w, "mapping-64.txt"));
    ASSERT_EQ(popup->count(), 5);
    EXPECT_EQ(popup->currentIndex(), 0);
    // Back to a 16-entry decoder, and through a language change: the same type again.
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    EXPECT_EQ(popup->currentText(), QStringLiteral("LokSnd 4 M4"));
    App::get().gLanguage = 2;
    w->LanguageChanged();
    EXPECT_EQ(popup->currentText(), QStringLiteral("LokSnd 4 M4"));
    EXPECT_EQ(w->ctl<FuncMapListBox>(QStringLiteral("ListboxFuncMapping16"))->thisTextFahrt, QStringLiteral("Fahrt"));
}

// Whatever row the face of the decoder-type pop-up shows, the prompt in every language or a
// decoder type of a 16-entry or a 64-entry decoder, it shows it whole.
TEST_F(MfxPageMappingTest, TheDecoderTypePopUpShowsEveryRowWholeInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    ASSERT_TRUE(popup);
    for (const char *decoder : {"mapping-16.txt", "mapping-64.txt"}) {
        ASSERT_TRUE(walk(w, decoder));
        for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 25, 26}) {
            App::get().gLanguage = language;
            w->LanguageChanged();
            QApplication::processEvents();
            EXPECT_EQ(testsupport::popupProblems(popup), QStringList()) << decoder << ", language " << language;
        }
    }
    // The prompt the user first meets, as English and German word it.
    App::get().gLanguage = 0;
    w->LanguageChanged();
    EXPECT_EQ(popup->itemText(0), QStringLiteral("select type of decoder"));
    App::get().gLanguage = 2;
    w->LanguageChanged();
    EXPECT_EQ(popup->itemText(0), QStringLiteral("Decoder-Typ auswaehlen"));
}

} // namespace
