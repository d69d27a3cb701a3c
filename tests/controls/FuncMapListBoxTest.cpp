// The three function mapping lists as controls: the 16-entry list's columns, headings and byte
// dispatch, the 64-entry list's bytes and menus, the icon list's entries, typed values and icon
// menus, and the changed marks of all three.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "controls/FuncMapListBox.h"
#include "platform/PopupMenu.h"
#include "support/CaptionFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Answers popup menus from the test itself: it keeps the menu a list asks to open and at once
// returns the entry the test has chosen, so menu code runs to its end without a person clicking.
class PickingPopups : public platform::PopupMenus
{
public:
    // The object registers itself for its whole life, and the destructor puts null back so that no
    // later test reaches a dead object. With two alive at once, the first to go would unregister
    // the other.
    PickingPopups() { platform::setPopupMenus(this); }
    ~PickingPopups() override { platform::setPopupMenus(nullptr); }
    int popUp(const platform::PopupMenu &menu) override
    {
        // Kept before the search, so a test can look at the entries even when the menu counts as
        // dismissed.
        shown = menu;
        for (int i = 0; i < menu.size(); ++i)
            if (!tag.isEmpty() && menu[i].tag == tag)
                return i;
        // -1 stands for a dismissed menu. It is the answer for an empty tag and also for a tag
        // that no entry carries.
        return -1;
    }
    QList<int> checked() const
    {
        QList<int> rows;
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].checked)
                rows << i;
        return rows;
    }
    // Stays set from one menu to the next, so a test that wants the next menu dismissed has to
    // empty it first.
    QString tag;
    platform::PopupMenu shown;
};

// Gives each test a fresh App in language 0. The English texts the tests expect rest on that
// language.
class FuncMapListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        Sonderzeichen::InitSonderzeichen();
        App::get().gLanguage = 0;
    }
    // The widths the list asks for (the view may stretch its last column); a hidden column
    // counts 0.
    static QList<int> widths(const MappingListBase &l)
    {
        QList<int> w;
        for (int c = 0; c < l.ColumnCount(); ++c)
            w << (l.isColumnHidden(c) ? 0 : l.TableWidth(c));
        return w;
    }
};

TEST_F(FuncMapListsTest, SixteenEntryListColumnsHeadingsAndLayouts)
{
    FuncMapListBox l;
    l.resize(900, 300);
    l.OpenList();
    // Twenty columns: 24 and 55, then sixteen of 45 for the check boxes in columns 2 to 17, then
    // 60 for column 18. The last one is hidden and so counts 0.
    EXPECT_EQ(widths(l), QList<int>({24, 55, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60, 0}));
    EXPECT_EQ(l.Model()->ColumnType(2), ListCellType::CheckBox);
    EXPECT_EQ(l.Model()->ColumnType(18), ListCellType::Editable);
    // Opening alone does not translate: the text is still " v" here and becomes " f" only with
    // AdjustToLanguage, although language 0 was set all along.
    EXPECT_EQ(l.thisTextForward, QStringLiteral(" v"));

    l.AdjustToLanguage();
    EXPECT_EQ(l.Heading(2), QStringLiteral("ant. Light"));
    EXPECT_EQ(l.Heading(13), QStringLiteral("Shift"));
    EXPECT_EQ(l.thisTextFahrt, QStringLiteral("Drive"));
    EXPECT_EQ(l.thisTextForward, QStringLiteral(" f"));
    App::get().gLanguage = 2;
    l.AdjustToLanguage();
    EXPECT_EQ(l.Heading(10), QStringLiteral("ABV"));
    EXPECT_EQ(l.Heading(11), QStringLiteral("Rangier"));
    EXPECT_EQ(l.thisTextFahrt, QStringLiteral("Fahrt"));
    // 25 is not among the languages the last test runs through. The heading still comes out in
    // English rather than empty.
    App::get().gLanguage = 25;
    l.AdjustToLanguage();
    EXPECT_EQ(l.Heading(3), QStringLiteral("post. Light"));

    // Kind 0 hides 8, 9 and 12..18; kind 2 shows 8, 9, 12, 17, 18 again.
    l.AdjustColumnsM4LoPi(0);
    // mid(8) drops the first eight columns, so position 0 here is column 8. Of the columns from
    // there on, kind 0 leaves just 10 and 11 visible.
    EXPECT_EQ(widths(l).mid(8), QList<int>({0, 0, 45, 45, 0, 0, 0, 0, 0, 0, 0, 0}));
    l.AdjustColumnsM4LoPi(2);
    EXPECT_EQ(widths(l).mid(8), QList<int>({45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60, 0}));
    // Kind 24 heads column 13 "Alt-Snd", also after a language change; kind 5 changes no width.
    l.AdjustColumnsM4LoPi(24);
    l.AdjustToLanguage();
    EXPECT_EQ(l.Heading(13), QStringLiteral("Alt-Snd"));
    // Kind 5 keeps the widths kind 24 left, yet it is remembered in pLastSetDecoderType. That is
    // why the next AdjustToLanguage turns heading 13 back to "Shift": the heading follows the
    // remembered kind, not the visible columns.
    const QList<int> before = widths(l);
    l.AdjustColumnsM4LoPi(5);
    EXPECT_EQ(widths(l), before);
    EXPECT_EQ(l.pLastSetDecoderType, 5);
    l.AdjustToLanguage();
    EXPECT_EQ(l.Heading(13), QStringLiteral("Shift"));
    l.AdjustColumnsMSD2011DCC(23);
    EXPECT_EQ(widths(l).mid(12, 7), QList<int>({45, 0, 0, 0, 0, 45, 60}));
    EXPECT_EQ(l.pLastSetDecoderType, 23);
}

TEST_F(FuncMapListsTest, SixteenEntryListFilesAndReadsBytesByRow)
{
    FuncMapListBox l;
    l.OpenList();
    l.AddRowLabel(QStringLiteral("F0 f"));
    l.AddRowLabel(QStringLiteral("F0 r"));
    // The tag of column 2 holds the row's CV. SetValueM4 finds its row by this number and not by
    // the row's position, so the tags must be set before bytes arrive.
    l.SetCellTag(0, 2, 300);
    l.SetCellTag(1, 2, 301);
    EXPECT_FALSE(l.IsChanged(0));
    EXPECT_EQ(l.Cell(0, 1), QStringLiteral("F0 f"));

    // Never read: nothing to write.
    EXPECT_EQ(l.GetValueM4(0, 1, 23), -1);
    // Marked on purpose: a byte that arrives through SetValueM4 is the decoder's own state, so it
    // has to take the mark away again.
    l.MarkAsChanged(0, true);
    l.SetValueM4(300, 1, 0x81, 23);
    EXPECT_FALSE(l.IsChanged(0));
    // Index 1 fills columns 2 to 9 with bit 0 first. 0x81 has bits 0 and 7 set, which gives
    // columns 2 + 0 = 2 and 2 + 7 = 9.
    EXPECT_TRUE(l.CellCheck(0, 2) && l.CellCheck(0, 9));
    EXPECT_EQ(l.GetValueM4(0, 1, 23), 0x81);
    // Index 5: the LS3 family has none, MSD has.
    l.SetValueM4(300, 5, 0x80, 1);
    EXPECT_EQ(l.Cell(0, 18), QString());
    // For kind 1 the byte at index 5 is not stored, and it reads back as 0 rather than -1. The
    // same call with kind 23 keeps 0x80.
    EXPECT_EQ(l.GetValueM4(0, 5, 1), 0);
    l.SetValueM4(300, 5, 0x80, 23);
    EXPECT_EQ(l.GetValueM4(0, 5, 23), 0x80);
    EXPECT_EQ(l.GetValueM4(-1, 1, 23), -1);
    // There is no row -1, but the index matters too: index 1 answers -1, nothing to write, while
    // index 7 answers 0 even without a row.
    EXPECT_EQ(l.GetValueM4(-1, 7, 23), 0);
    // A CV no row carries changes nothing.
    l.SetValueM4(999, 1, 0xFF, 23);
    EXPECT_FALSE(l.CellCheck(1, 3));

    // Clearing the selected rows only; labels and CVs stay.
    l.SetValueM4(301, 1, 0xFF, 23);
    // No row is selected yet, so this call must change nothing. Only after row 1 is selected does
    // the same call empty it.
    l.ClearAllValues(false);
    EXPECT_TRUE(l.CellCheck(1, 3));
    l.SetSelected(1, true);
    l.MarkAsChanged(1, true);
    l.ClearAllValues(false);
    EXPECT_FALSE(l.CellCheck(1, 3));
    EXPECT_FALSE(l.IsChanged(1));
    // A cleared row counts as never read again, so it offers -1 and not 0. Its CV stays in the
    // tag, which lets a later read find the row.
    EXPECT_EQ(l.GetValueM4(1, 1, 23), -1);
    EXPECT_EQ(l.CellTag(1, 2).toLongLong(), 301);
    EXPECT_TRUE(l.CellCheck(0, 2));

    // The list has two rows, so 2 and -1 both lie outside it. Marking them is ignored, and asking
    // for them answers false.
    l.MarkAsChanged(2, true);
    l.MarkAsChanged(-1, true);
    EXPECT_FALSE(l.IsChanged(2));
    l.SetTextSize(12);
    EXPECT_EQ(l.GetTextSize(), 12);
}

TEST_F(FuncMapListsTest, DccLayoutsFillAndDispatchByCV)
{
    FuncMapListBox l;
    l.OpenList();
    // Three CVs make one row: 257 to 274 are 18 CVs and so 6 rows. Row 0 takes 257 and 258 as
    // check boxes and 259 as the number in column 18.
    l.InitFuncMapListBoxLoPi3(257, 274);
    ASSERT_EQ(l.RowCount(), 6);
    EXPECT_TRUE(l.SetCVLoPi3(257, 0xA5));
    EXPECT_TRUE(l.SetCVLoPi3(258, 0x3C));
    EXPECT_TRUE(l.SetCVLoPi3(259, 77));
    QList<int> on;
    for (int c = 2; c <= 17; ++c)
        if (l.CellCheck(0, c))
            on << c;
    // 0xA5 has bits 0, 2, 5 and 7, which are columns 2, 4, 7 and 9. The second byte starts at
    // column 10, so bits 2 to 5 of 0x3C are columns 12 to 15.
    EXPECT_EQ(on, QList<int>({2, 4, 7, 9, 12, 13, 14, 15}));
    EXPECT_EQ(l.Cell(0, 18), QStringLiteral("77"));
    // Unlike SetValueM4, filing a byte with SetCVLoPi3 leaves the row marked as changed.
    EXPECT_TRUE(l.IsChanged(0));
    EXPECT_FALSE(l.SetCVLoPi3(256, 1));
    EXPECT_TRUE(l.SetCVLoPi3(400, 5));
    EXPECT_EQ(l.GetValueLoPi3(0, 0), 0xA5);
    EXPECT_EQ(l.GetValueLoPi3(0, 1), 0x3C);

    l.InitFuncMapListBoxMSD2011DCC(1000);
    // Filling for another layout replaces the rows: there are 40 now, not the 6 from before plus
    // 40.
    ASSERT_EQ(l.RowCount(), 40);
    EXPECT_TRUE(l.SetCVMrklMSD(1001, 0xF0));
    // Column 18 shows the upper four bits as a list of numbers: 0xF0 has bits 4 to 7 set and reads
    // 1 to 4.
    EXPECT_EQ(l.Cell(0, 18), QStringLiteral("1, 2, 3, 4"));
    EXPECT_FALSE(l.SetCVMrklMSD(1004, 1));
    EXPECT_FALSE(l.SetCVMrklMSD(999, 1));
    EXPECT_TRUE(l.SetCVMrklMSD(995, 1));

    l.InitFuncMapListBoxTrix49(33, 46);
    ASSERT_EQ(l.RowCount(), 14);
    EXPECT_TRUE(l.SetCVTrix49(40, 0x01));
    EXPECT_TRUE(l.CellCheck(7, 5));
    // Each row has one CV here, so CV 40 is row 40 - 33 = 7, and its bit 0 lies in column 5. Which
    // column belongs to which bit depends on the CV passed in: read with the order of CV 33, where
    // bit 0 is column 2, the same check box is bit 3, or 0x08.
    EXPECT_EQ(l.GetValueTrix49(7, 33), 0x08);
}

TEST_F(FuncMapListsTest, DccColumnLayoutsByVariantAndKind)
{
    FuncMapListBox l;
    l.resize(1200, 300);
    l.OpenList();
    const QList<int> opened = widths(l);
    // Columns 8..18 after each layout, applied to the list as it opened.
    const struct
    {
        const char *name;
        void (FuncMapListBox::*layout)(qint64);
        qint64 argument;
        QList<int> columns8to18;
    } cases[] = {
        {"LoPi3 1", &FuncMapListBox::AdjustColumnsLoPi3, 1, {0, 0, 45, 45, 45, 0, 0, 0, 0, 45, 0}},
        {"LoPi3 2", &FuncMapListBox::AdjustColumnsLoPi3, 2, {0, 0, 45, 45, 45, 45, 45, 0, 0, 0, 60}},
        {"LoPi3 3", &FuncMapListBox::AdjustColumnsLoPi3, 3, {45, 45, 45, 45, 45, 45, 45, 0, 0, 0, 60}},
        {"LoPi3 4", &FuncMapListBox::AdjustColumnsLoPi3, 4, {0, 0, 45, 45, 45, 45, 45, 45, 45, 45, 60}},
        {"LoPi3 5", &FuncMapListBox::AdjustColumnsLoPi3, 5, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60}},
        {"LoPi3 6", &FuncMapListBox::AdjustColumnsLoPi3, 6, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60}},
        {"mSD 21", &FuncMapListBox::AdjustColumnsMSD2011DCC, 21, {45, 45, 45, 45, 0, 0, 0, 0, 0, 0, 0}},
        {"mSD 22", &FuncMapListBox::AdjustColumnsMSD2011DCC, 22, {45, 45, 45, 45, 45, 0, 0, 0, 0, 45, 60}},
        {"mSD 20", &FuncMapListBox::AdjustColumnsMSD2011DCC, 20, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60}},
        {"mSD 24", &FuncMapListBox::AdjustColumnsMSD2011DCC, 24, {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 60}},
    };
    // Every case gets a new list, because a layout may leave widths as it finds them and would
    // then show what the case before it had set.
    for (const auto &c : cases) {
        FuncMapListBox fresh;
        fresh.resize(1200, 300);
        fresh.OpenList();
        ASSERT_EQ(widths(fresh), opened);
        (fresh.*c.layout)(c.argument);
        EXPECT_EQ(widths(fresh).mid(8, 11), c.columns8to18) << c.name;
        // The layouts may only touch columns from 8 on; the first eight keep the widths they had
        // on opening.
        EXPECT_EQ(widths(fresh).mid(0, 8), opened.mid(0, 8)) << c.name;
        EXPECT_EQ(fresh.pLastSetDecoderType, c.argument) << c.name;
    }
    l.AdjustColumnsTrix49();
    EXPECT_EQ(widths(l).mid(8), QList<int>({0, 0, 45, 45, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(l.pLastSetDecoderType, 0);
}

TEST_F(FuncMapListsTest, DccLayoutBytesByCVAndTheirNumberColumn)
{
    FuncMapListBox l;
    l.OpenList();
    l.InitFuncMapListBoxTrix49(33, 46);
    // Bit 0 of CV 33 lies in column 2, of CV 43 in column 10; bit 7 of CV 38 in column 4.
    const struct { qint64 cv; qint64 value; int row; int column; } trix[] = {
        {33, 0x01, 0, 2}, {43, 0x01, 10, 10}, {38, 0x80, 5, 4}};
    for (const auto &c : trix) {
        EXPECT_TRUE(l.SetCVTrix49(c.cv, c.value));
        // Looks at all sixteen check boxes, so a bit that also set a second column would be
        // noticed. The three CVs lie in different rows (0, 10 and 5) and cannot disturb each
        // other.
        for (int column = 2; column <= 17; ++column)
            EXPECT_EQ(l.CellCheck(c.row, column), column == c.column) << c.cv << " " << column;
        EXPECT_EQ(l.GetValueTrix49(c.row, c.cv), c.value) << c.cv;
        EXPECT_TRUE(l.IsChanged(c.row));
    }
    // Row 13 is the last one, 33 + 13 = 46. Row 14 and row -1 have no CV and answer -1.
    EXPECT_EQ(l.GetCVvalue(13, 0), 46);
    EXPECT_EQ(l.GetCVvalue(14, 0), -1);
    EXPECT_EQ(l.GetCVvalue(-1, 3), -1);

    // LoPi3: the third byte is the number in column 18, read as its whole part.
    l.InitFuncMapListBoxLoPi3(257, 274);
    // First CV plus three per row plus the byte's place: 257 + 3 * 1 + 2 = 262. CV 262 is filed
    // below, and its value lands in row 1 for the same reason.
    EXPECT_EQ(l.GetCVvalue(1, 2), 262);
    const struct { const char *text; qint64 value; } numbers[] = {{"12.9", 12}, {"-5", -5}, {"", 0}, {" 77 ", 77}};
    for (const auto &c : numbers) {
        l.SetCell(0, 18, QString::fromLatin1(c.text));
        EXPECT_EQ(l.GetValueLoPi3(0, 2), c.value) << c.text;
    }
    EXPECT_TRUE(l.SetCVLoPi3(262, -7));
    EXPECT_EQ(l.Cell(1, 18), QStringLiteral("-7"));
    EXPECT_EQ(l.GetValueLoPi3(6, 0), -1);
}

TEST_F(FuncMapListsTest, SixtyFourEntryListBytesAndMenus)
{
    // Declared before the list so that it is destroyed after it.
    PickingPopups popups;
    FuncMapMSD3ListBox l;
    l.resize(420, 200);
    l.OpenList();
    // The arguments include the CV, 19, and the index of the line's first byte, which is shown in
    // column 6. The lines therefore take indexes 1 to 3 and 4 to 6 of the same CV.
    l.AddLine(48, 19, 1);
    l.AddLine(45, 19, 4);
    EXPECT_EQ(l.Cell(1, 6), QStringLiteral("4"));
    // Empty cells are never written; bytes arrive by CV and index.
    EXPECT_EQ(l.GetValueM4(0, 1), -1);
    // Index 5 is the second byte of the line that starts at 4, hence row 1, column 2. Index 7 lies
    // past both lines and CV 20 belongs to neither, so those two are refused.
    EXPECT_TRUE(l.SetLineByte(19, 5, 92));
    EXPECT_FALSE(l.SetLineByte(19, 7, 1));
    EXPECT_FALSE(l.SetLineByte(20, 1, 1));
    EXPECT_EQ(l.Cell(1, 2), QStringLiteral("92"));
    EXPECT_EQ(l.GetValueM4(1, 2), 92);
    EXPECT_EQ(l.GetValueM4(1, 0), -1);
    EXPECT_EQ(l.GetValueM4(2, 1), -1);
    EXPECT_FALSE(l.IsChanged(1));
    // Typed values: a byte or empty is taken, anything else refused.
    l.SetCell(0, 3, QStringLiteral("256"));
    EXPECT_FALSE(l.CheckTypedValue(0, 3));
    EXPECT_EQ(l.GetValueM4(0, 3), -1);
    l.SetCell(0, 3, QStringLiteral("12"));
    EXPECT_TRUE(l.CheckTypedValue(0, 3));
    EXPECT_EQ(l.GetValueM4(0, 3), 12);
    // A cell emptied after it was read or edited is the empty code: trigger and effect 255,
    // condition 0; one never known stays unwritten.
    l.SetCell(1, 2, QString());
    EXPECT_EQ(l.GetValueM4(1, 2), 0);
    // Bit n of the mask says that byte n is known. With bits 1 and 3 set, the empty bytes 1 and 3
    // read as 255, while byte 2 stays at -1.
    l.SetKnownBytes(0, (1U << 1) | (1U << 3));
    l.SetCell(0, 3, QString());
    EXPECT_EQ(l.GetValueM4(0, 1), 255);
    EXPECT_EQ(l.GetValueM4(0, 2), -1);
    EXPECT_EQ(l.GetValueM4(0, 3), 255);
    // Filled again so that ClearAllValues at the end has something to remove from this cell.
    l.SetCell(1, 2, QStringLiteral("92"));

    // The code menu: 178 codes, separator, edit, separator, clear.
    popups.tag = QString();
    // A dismissed menu hands back the code it was given, so the caller can store the result
    // without asking whether anything was picked.
    EXPECT_EQ(l.TriggerEffectBox(64), 64);
    ASSERT_EQ(popups.shown.size(), 182);
    EXPECT_EQ(popups.shown[64].caption, QStringLiteral("64 - immer"));
    EXPECT_EQ(popups.checked(), QList<int>({64}));
    // Position and code agree at 64 but not to the end: entry 177 is code 247. The result has to
    // come from the entry's tag, never from its position.
    EXPECT_EQ(popups.shown[177].caption.left(6), QStringLiteral("247 - "));
    popups.tag = QStringLiteral("0");
    EXPECT_EQ(l.TriggerEffectBox(64), 0);
    popups.tag = QStringLiteral("-1");
    EXPECT_EQ(l.TriggerEffectBox(64), -1);
    popups.tag = QStringLiteral("255");
    EXPECT_EQ(l.TriggerEffectBox(64), 255);
    popups.tag = QString();
    // No entry is ticked for 65, not even a neighbouring one.
    l.TriggerEffectBox(65);
    EXPECT_TRUE(popups.checked().isEmpty());

    // The condition menu: entries and results.
    EXPECT_EQ(l.ConditionBox(92), 92);
    ASSERT_EQ(popups.shown.size(), 14);
    EXPECT_EQ(popups.shown[0].caption, QStringLiteral("Defaults"));
    EXPECT_EQ(popups.shown[1].caption, QStringLiteral("only while standing"));
    EXPECT_EQ(popups.shown[8].caption, QStringLiteral("voltage high, rising flank"));
    // Two ticks for one byte: a condition is made of two parts, each with its own entry.
    EXPECT_EQ(popups.checked(), QList<int>({3, 7}));
    popups.tag = QStringLiteral("4");
    // 92 is 80 + 12. Picking 4 gives 80 + 4 = 84, so what lies above the low four bits survives
    // the choice.
    EXPECT_EQ(l.ConditionBox(92), 84);
    popups.tag = QStringLiteral("-96");
    EXPECT_EQ(l.ConditionBox(92), 64);
    popups.tag = QStringLiteral("0");
    EXPECT_EQ(l.ConditionBox(92), 0);
    popups.tag = QStringLiteral("-1");
    EXPECT_EQ(l.ConditionBox(92), -1);
    // The menu takes its language when it is built; the list needs no AdjustToLanguage for it.
    App::get().gLanguage = 2;
    popups.tag = QString();
    l.ConditionBox(0);
    EXPECT_EQ(popups.shown[0].caption, QStringLiteral("Standard"));

    EXPECT_FALSE(l.pPictCharS.isNull());
    EXPECT_EQ(l.pPictCharS.size(), QSize(16, 12));
    l.MarkAsChanged(0, true);
    // With true the whole list is cleared without any selection. Column 6 stays, since it tells
    // which bytes the line holds.
    l.ClearAllValues(true);
    EXPECT_FALSE(l.IsChanged(0));
    EXPECT_EQ(l.Cell(1, 2), QString());
    EXPECT_EQ(l.Cell(1, 6), QStringLiteral("4"));
}

TEST_F(FuncMapListsTest, IconListEntriesTypedValuesAndMenus)
{
    PickingPopups popups;
    FuncMapIconBasic l;
    l.resize(224, 300);
    l.OpenList();
    l.AddEntry(QStringLiteral("F0"), 1234);
    // One entry takes two rows: the upper has the label and the check box, the lower the icon
    // number and the group.
    ASSERT_EQ(l.RowCount(), 2);
    EXPECT_EQ(l.Cell(0, 1), QStringLiteral("F0"));
    EXPECT_EQ(l.Model()->EffectiveCellType(0, 4), ListCellType::CheckBox);
    EXPECT_EQ(l.Model()->EffectiveCellType(1, 4), ListCellType::Normal);
    EXPECT_EQ(l.GetM4Value(0, 1), -1);

    // Bytes from the decoder.
    EXPECT_TRUE(l.SetIconByte(1234, 1, 0x83));
    EXPECT_TRUE(l.CellCheck(0, 4));
    EXPECT_EQ(l.Cell(1, 3), QStringLiteral("3"));
    l.SetIconByte(1234, 2, 44);
    l.SetIconByte(1234, 3, 1);
    // Byte 2 is the low half of the icon number and byte 3 the high half: 1 * 256 + 44 = 300.
    EXPECT_EQ(l.Cell(1, 2), QStringLiteral("300"));
    EXPECT_EQ(l.GetM4Value(0, 1), 0x83);
    EXPECT_EQ(l.GetM4Value(0, 2), 44);
    EXPECT_EQ(l.GetM4Value(0, 3), 1);
    EXPECT_FALSE(l.IsChanged(0));
    EXPECT_FALSE(l.SetIconByte(99, 1, 1));

    // Typing an icon number: its bytes change, the group stays; a number beyond 16 bits is
    // refused.
    l.SetCell(1, 2, QStringLiteral("2087"));
    // Called by hand after SetCell, because this is the step that checks a typed text and turns it
    // into bytes. 2087 is 8 * 256 + 39, so the bytes become 39 and 8.
    l.FuncBasicCellAction(1, 2);
    EXPECT_EQ(l.GetM4Value(0, 2), 2087 & 255);
    EXPECT_EQ(l.GetM4Value(0, 3), 2087 >> 8);
    EXPECT_EQ(l.Cell(1, 3), QStringLiteral("3"));
    // The lower row was edited, but the mark belongs to the entry and is asked for at its upper
    // row.
    EXPECT_TRUE(l.IsChanged(0));
    l.SetCell(1, 2, QStringLiteral("70000"));
    l.FuncBasicCellAction(1, 2);
    // 70000 is more than 65535. The cell is marked as wrong and the bytes of the last good number
    // stay.
    EXPECT_TRUE(l.Model()->CellMarked(1, 2));
    EXPECT_EQ(l.GetM4Value(0, 2), 2087 & 255);
    // The group: its low four bits.
    l.SetCell(1, 3, QStringLiteral("21"));
    l.FuncBasicCellAction(1, 3);
    // 21 is 16 + 5, so 5 remains and the cell is rewritten to show it. The check box still adds
    // its 128.
    EXPECT_EQ(l.Cell(1, 3), QStringLiteral("5"));
    EXPECT_EQ(l.GetM4Value(0, 1), 128 + 5);
    // The lower row and a fourth byte have nothing of their own and give 0, unlike an entry never
    // read, which gives -1.
    EXPECT_EQ(l.GetM4Value(1, 1), 0);
    EXPECT_EQ(l.GetM4Value(0, 4), 0);

    // The icon menu gives the number; the clear entry 0; dismissed it opens the cell.
    const int x = l.columnWidth(2) - 3;
    // Three pixels inside the right edge must count as the triangle; otherwise the clicks below
    // would not open the menu at all.
    ASSERT_TRUE(MappingListBase::OnMenuTriangle(x, l.columnWidth(2)));
    popups.tag = QStringLiteral("3");
    // The click as the list gets it.
    const QRect cell = l.visualRect(l.Model()->index(1, 2));
    l.show();
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));
    EXPECT_EQ(l.Cell(1, 2), QStringLiteral("3"));
    EXPECT_EQ(l.GetM4Value(0, 2), 3);
    popups.tag = QStringLiteral("CLEAR_THIS_ENTRY");
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));
    // Clearing one entry writes the number 0, a value like any other. ClearAllValues below leaves
    // the cell empty instead, and the entry then reads as unknown.
    EXPECT_EQ(l.Cell(1, 2), QStringLiteral("0"));

    l.ClearAllValues();
    EXPECT_EQ(l.Cell(1, 2), QString());
    EXPECT_FALSE(l.CellCheck(0, 4));
    EXPECT_FALSE(l.IsChanged(0));
    EXPECT_EQ(l.CellTag(0, 1).toLongLong(), 1234);
    EXPECT_EQ(l.GetM4Value(0, 1), -1);
}

// The three lists as the mapping page places them (their rectangles and its text size), in every
// interface language and with every column layout a decoder kind gives the 16-entry list: each
// heading is read whole, on its lines where its column is narrow, and the columns keep the widths
// the layouts give them (45 pixels for an output or function, 24 and 55 for the first two, 60 for
// the sound slots).
TEST_F(FuncMapListsTest, EveryHeadingReadsWholeForEveryLayoutInEveryLanguage)
{
    QWidget page;
    page.resize(700, 700);
    QFont font = page.font();
    // A size in pixels keeps the text the same height whatever the screen's resolution, so that
    // headings fit or fail alike everywhere.
    font.setPixelSize(11);
    FuncMapListBox m16(&page);
    FuncMapMSD3ListBox m64(&page);
    FuncMapIconBasic icons(&page);
    m16.setObjectName(QStringLiteral("m16"));
    m64.setObjectName(QStringLiteral("m64"));
    icons.setObjectName(QStringLiteral("icons"));
    m16.setGeometry(232, 10, 439, 310);
    m64.setGeometry(232, 330, 423, 200);
    icons.setGeometry(3, 10, 224, 310);
    icons.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QWidget *l : {static_cast<QWidget *>(&m16), static_cast<QWidget *>(&m64), static_cast<QWidget *>(&icons)})
        l->setFont(font);
    page.show();
    QApplication::processEvents();
    // Wrapped in functions because the layouts differ in their arguments, and AdjustColumnsTrix49
    // takes none.
    const std::pair<const char *, std::function<void()>> layouts[] = {
        {"M4 0", [&] { m16.AdjustColumnsM4LoPi(0); }},       {"M4 1", [&] { m16.AdjustColumnsM4LoPi(1); }},
        {"M4 2", [&] { m16.AdjustColumnsM4LoPi(2); }},       {"M4 11", [&] { m16.AdjustColumnsM4LoPi(11); }},
        {"M4 12", [&] { m16.AdjustColumnsM4LoPi(12); }},     {"M4 21", [&] { m16.AdjustColumnsM4LoPi(21); }},
        {"M4 24", [&] { m16.AdjustColumnsM4LoPi(24); }},     {"mSD 21", [&] { m16.AdjustColumnsMSD2011DCC(21); }},
        {"mSD 22", [&] { m16.AdjustColumnsMSD2011DCC(22); }}, {"mSD 23", [&] { m16.AdjustColumnsMSD2011DCC(23); }},
        {"LoPi3 1", [&] { m16.AdjustColumnsLoPi3(1); }},     {"LoPi3 2", [&] { m16.AdjustColumnsLoPi3(2); }},
        {"LoPi3 3", [&] { m16.AdjustColumnsLoPi3(3); }},     {"LoPi3 4", [&] { m16.AdjustColumnsLoPi3(4); }},
        {"LoPi3 5", [&] { m16.AdjustColumnsLoPi3(5); }},     {"Trix49", [&] { m16.AdjustColumnsTrix49(); }},
    };
    // Collects complaints instead of stopping at the first. It reads columnWidth, the width the
    // view really gives, and accepts 0 for a hidden column. The icon columns add up to 24 + 46 +
    // 52 + 52 + 50 = 224, exactly the width of that list.
    const auto designed = [&] {
        QStringList odd;
        for (int c = 0; c < 19; ++c) {
            const int width = m16.isColumnHidden(c) ? 0 : m16.columnWidth(c);
            const int want = c == 0 ? 24 : c == 1 ? 55 : c == 18 ? 60 : 45;
            if (width != 0 && width != want)
                odd << QStringLiteral("column %1 is %2 wide").arg(c).arg(width);
        }
        const QList<int> iconWidths = {24, 46, 52, 52, 50};
        for (int c = 0; c < 5; ++c)
            if (icons.columnWidth(c) != iconWidths.at(c))
                odd << QStringLiteral("icon column %1 is %2 wide").arg(c).arg(icons.columnWidth(c));
        return odd;
    };
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        App::get().gLanguage = language;
        m64.AdjustToLanguage();
        icons.AdjustToLanguage();
        for (const auto &[name, apply] : layouts) {
            apply();
            // After the layout and not before it, because a heading can depend on the decoder kind
            // just set. The events are then processed so that the measuring sees the finished
            // header.
            m16.AdjustToLanguage();
            QApplication::processEvents();
            const QStringList problems = testsupport::headingProblems(&page) + designed();
            EXPECT_TRUE(problems.isEmpty()) << name << ", language " << language << ":\n"
                                            << problems.join(u'\n').toStdString();
        }
    }
}

} // namespace
