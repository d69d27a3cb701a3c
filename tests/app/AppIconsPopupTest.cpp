#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "shell/IconPopupMenu.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records the menu it is shown and picks the entry the test chooses.
class ScriptedPopupMenus : public platform::PopupMenus
{
public:
    // Returns the index of the chosen entry. The default of -1 chooses nothing, and so does a tag
    // the menu lacks.
    std::function<int(const platform::PopupMenu &)> pick = [](const platform::PopupMenu &) { return -1; };
    // Overwritten by the next popUp, so a reference to it shows the latest menu, not the one it
    // was taken from.
    platform::PopupMenu shown;
    int popUp(const platform::PopupMenu &menu) override
    {
        // Stored before the choice is made, so the entries can be checked even when nothing is
        // picked.
        shown = menu;
        return pick(menu);
    }
};

int indexOfTag(const platform::PopupMenu &menu, const QString &tag)
{
    for (int i = 0; i < menu.size(); ++i)
        if (menu[i].tag == tag)
            return i;
    return -1;
}

// The tags keep the menu's order, so expected lists must name the lower position first, as in
// {"814", "2094"}.
QStringList checkedTags(const platform::PopupMenu &menu)
{
    QStringList tags;
    for (const platform::PopupEntry &e : menu)
        if (e.checked)
            tags << e.tag;
    return tags;
}

class IconPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = &App::resetForTests();
        Sonderzeichen::InitSonderzeichen();
        platform::setPopupMenus(&menus);
    }
    // The platform holds a plain pointer to the member menus, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { platform::setPopupMenus(nullptr); }
    void pickTag(const QString &tag)
    {
        // The tag is captured by value because the function runs later, inside popUp, when the
        // parameter may be gone.
        menus.pick = [tag](const platform::PopupMenu &m) { return indexOfTag(m, tag); };
    }
    App *app = nullptr;
    ScriptedPopupMenus menus;
};

TEST_F(IconPopupTest, FunctionIconMenuOffersEveryNumberThenEditAndClear)
{
    pickTag("3");
    EXPECT_EQ(app->IconCS3FuncBox("", "#LIGHT"), "3");
    const platform::PopupMenu &m = menus.shown;
    // 220 numbers, a separator, the edit entry, a separator and the clear entry make 224.
    ASSERT_EQ(m.size(), 224);
    EXPECT_EQ(m[0].caption, "   2");
    // Equal cache keys mean the entry shares the picture of the table; equal pixels in a copy
    // would not pass.
    EXPECT_EQ(m[0].picture.cacheKey(), app->Name2Icon("#FUNC").cacheKey());
    EXPECT_TRUE(m[220].isSeparator());
    EXPECT_EQ(m[221].tag, "EDIT_THIS_ENTRY");
    EXPECT_EQ(m[221].picture.cacheKey(), app->gFuncIconGraphics[309].cacheKey());
    EXPECT_TRUE(m[222].isSeparator());
    EXPECT_EQ(m[223].tag, "CLEAR_THIS_ENTRY");
    EXPECT_FALSE(m[223].picture.isNull());
    EXPECT_EQ(checkedTags(m), QStringList{"3"});
    for (int i = 0; i < 220; ++i)
        EXPECT_FALSE(m[i].picture.isNull()) << m[i].caption.toStdString();

    const int sndwin = indexOfTag(m, "2087");
    ASSERT_GE(sndwin, 0);
    EXPECT_EQ(m[sndwin].caption, "   2087");
    EXPECT_EQ(m[sndwin].picture.cacheKey(), app->Name2Icon("#SNDWIN").cacheKey());
}

TEST_F(IconPopupTest, CheckMarksFollowTheCurrentNameOrNumber)
{
    struct Case
    {
        const char *current;
        QStringList checked;
    };
    // A name ticks all offered numbers that carry it, a number ticks itself alone. "#THUNDER"
    // ticks just 22565, because its other number 6181 is not offered; for the same reason "6181"
    // as the current value ticks nothing.
    const Case cases[] = {
        {"#MFFW", {"814", "2094"}}, {"#MFBW", {"1070", "2350"}}, {"#MOTORM", {"5640", "5895"}},
        {"#BELL", {"36", "12324"}}, {"#THUNDER", {"22565"}},     {"", {}},
        {"#HEAVYW", {}},            {"#VPLUS", {}},              {"2094", {"2094"}},
        {"6181", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkedTags(app->BuildIconCS3FuncMenu("", c.current)), c.checked) << c.current;
}

TEST_F(IconPopupTest, BothNumbersOfADoubledNameCanBeChosen)
{
    // The current name sets the ticks but does not limit the choice: 5895 and 12324 belong to
    // other names and are still returned.
    for (const char *n : {"814", "2094", "5895", "12324"}) {
        pickTag(n);
        EXPECT_EQ(app->IconCS3FuncBox("", "#MFFW"), n);
        EXPECT_EQ(app->gIconResult, n);
    }
}

TEST_F(IconPopupTest, EditClearFirstCaptionAndDismiss)
{
    // The old value is planted to show that the call overwrites it. Editing and dismissing both
    // give empty text, while clearing gives its own tag.
    app->gIconResult = "old";
    pickTag("EDIT_THIS_ENTRY");
    EXPECT_EQ(app->IconCS3FuncBox("", ""), "");
    EXPECT_EQ(app->gIconResult, "");

    pickTag("CLEAR_THIS_ENTRY");
    EXPECT_EQ(app->IconCS3FuncBox("", ""), "CLEAR_THIS_ENTRY");
    EXPECT_EQ(app->IconMS1FuncBox("", ""), "CLEAR_THIS_ENTRY");

    pickTag("none of them");
    app->gIconResult = "old";
    EXPECT_EQ(app->IconMS1FuncBox("", "#AUX"), "");
    EXPECT_EQ(app->gIconResult, "");

    pickTag("Standard");
    EXPECT_EQ(app->IconCS3FuncBox("Standard", ""), "Standard");
    // The extra first entry moves the others down by one: 224 + 1 = 225. Its caption serves as its
    // tag too.
    ASSERT_EQ(menus.shown.size(), 225);
    EXPECT_EQ(menus.shown[0].caption, "Standard");
    EXPECT_TRUE(menus.shown[0].picture.isNull());
    EXPECT_FALSE(menus.shown[0].checked);
}

TEST_F(IconPopupTest, MS1MenuShowsPicturesOnlyUnlessTextIsWanted)
{
    pickTag("6");
    EXPECT_EQ(app->IconMS1FuncBox("", "#AUX"), "6");
    const platform::PopupMenu &m = menus.shown;
    // 11 icons at 0 to 10, separators at 11, 12 and 14, and the two remaining entries at 13 and 15
    // make 16.
    ASSERT_EQ(m.size(), 16);
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(m[i].caption.isEmpty());
        EXPECT_FALSE(m[i].picture.isNull()) << i;
    }
    EXPECT_TRUE(m[11].isSeparator() && m[12].isSeparator() && m[14].isSeparator());
    EXPECT_EQ(checkedTags(m), QStringList{"6"});

    app->gIconPopupWithText = true;
    const platform::PopupMenu withText = app->BuildIconMS1FuncMenu("", "");
    EXPECT_EQ(withText[0].caption, "#NONE");
    EXPECT_EQ(withText[10].caption, "#NOABV");
}

TEST_F(IconPopupTest, AppendOperationsAddTwoEntriesOrNothing)
{
    // A null menu must be accepted; these two calls pass simply by returning.
    app->SetupPopupMenuIconEditfield(nullptr);
    app->SetupPopupMenuIconClear(nullptr);
    platform::PopupMenu menu(3);
    app->SetupPopupMenuIconClear(&menu);
    // Each call appends two entries with the tagged one last, so the size goes from 3 to 5 and
    // then to 7.
    ASSERT_EQ(menu.size(), 5);
    EXPECT_EQ(menu.last().tag, "CLEAR_THIS_ENTRY");
    app->gLanguage = 0;
    app->SetupPopupMenuIconEditfield(&menu);
    ASSERT_EQ(menu.size(), 7);
    EXPECT_EQ(menu.last().tag, "EDIT_THIS_ENTRY");
    EXPECT_EQ(menu.last().caption, "editing");
}

TEST_F(IconPopupTest, LocoSymbolMenuComparesTheCurrentValueAsText)
{
    pickTag("11");
    EXPECT_EQ(app->IconMS1SymbolBox("10"), "11");
    ASSERT_EQ(menus.shown.size(), 3);
    EXPECT_EQ(checkedTags(menus.shown), QStringList{"10"});
    EXPECT_EQ(menus.shown[0].picture.cacheKey(), app->MS1Symbol2Icon(9).cacheKey());
    // The comma expression opens the menu first and then inspects it. "09" and " 9" equal 9 as
    // numbers but not as text, so they tick nothing.
    for (const char *text : {"09", "7", " 9"})
        EXPECT_TRUE((app->IconMS1SymbolBox(text), checkedTags(menus.shown).isEmpty())) << text;
    pickTag("nothing");
    EXPECT_EQ(app->IconMS1SymbolBox("10"), "");
}

TEST_F(IconPopupTest, ModeAndSoundTypeMenusReturnNumbers)
{
    app->gLanguage = 0;
    // Chooses by caption to prove that the caption "Smoke" leads to mode number 7; this depends on
    // the language set just before.
    menus.pick = [](const platform::PopupMenu &m) {
        for (int i = 0; i < m.size(); ++i)
            if (m[i].caption == "Smoke")
                return i;
        return -1;
    };
    EXPECT_EQ(app->M4OutputsModusBox(99), "7");
    ASSERT_EQ(menus.shown.size(), 22);
    EXPECT_TRUE(checkedTags(menus.shown).isEmpty());
    app->M4OutputsModusBox(3);
    EXPECT_EQ(checkedTags(menus.shown), QStringList{"3"});

    pickTag("2");
    // Just types 1 and 2 are offered, so a current type of 0 has no entry to tick.
    EXPECT_EQ(app->M4OutputsSoundTypeBox(0), "2");
    ASSERT_EQ(menus.shown.size(), 2);
    EXPECT_EQ(menus.shown[0].caption, "Drive sound");
    EXPECT_TRUE(checkedTags(menus.shown).isEmpty());

    app->gIconResult = "old";
    pickTag("nothing");
    EXPECT_EQ(app->M4OutputsSoundTypeBox(1), "");
    EXPECT_EQ(app->gIconResult, "");
}

TEST_F(IconPopupTest, WidgetMenuShowsEveryEntryWithItsPictureAtFullSize)
{
    QMenu menu;
    const platform::PopupMenu entries = app->BuildIconCS3FuncMenu("", "#MFFW");
    fillPopupMenu(&menu, entries);
    int separators = 0, checked = 0;
    for (QAction *a : menu.actions()) {
        separators += a->isSeparator() ? 1 : 0;
        checked += a->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(menu.actions().size(), 224);
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(checked, 2);
    // The action carries the index of its entry, which links a triggered action back to the list.
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 0);
    EXPECT_EQ(menu.actions()[0]->icon().availableSizes().value(0), QSize(34, 16));
    // A menu draws icons at the style's small icon size, so a value below 34 would scale the 34
    // pixel wide pictures down.
    EXPECT_GE(menu.style()->pixelMetric(QStyle::PM_SmallIconSize), 34);
}

} // namespace
