/*
 * Checks the entries that App appends to contextual menus and the way it scrolls a canvas by a
 * scroll bar. The menu tests fill a real QMenu and compare its captions, in order and with "-" for
 * a separator, against a list. The canvas test hands each returned offset to the next call,
 * because the content is moved by the difference between the old offset and the new one. Every
 * test starts by resetting App, whose language decides part of the captions.
 */
#include "app/App.h"
#include "app/ListBoxModel.h"

#include "support/MenuEntries.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QWidget>

namespace {

const auto entries = testsupport::menuEntries;

} // namespace

TEST(ContextualMenus, EditEntriesFollowTheRowsAndTheSelection)
{
    App &app = App::resetForTests();
    // The expected captions are looked up by menu item name; the two selection entries depend on
    // the language, so they are not spelled out here.
    const QString cut = app.gmMenuItemCaption(QStringLiteral("EditCut"));
    const QString copy = app.gmMenuItemCaption(QStringLiteral("EditCopy"));
    const QString clear = app.gmMenuItemCaption(QStringLiteral("EditClear"));
    const QString all = app.gmMenuItemCaption(QStringLiteral("EditSelectAll"));
    const QString none = app.gmMenuItemCaption(QStringLiteral("EditDeselectAll"));
    // Cut, Copy and Clear keep their design captions in every language.
    EXPECT_EQ(cut, "&Ausschneiden");
    EXPECT_EQ(copy, "&Kopieren");
    EXPECT_EQ(clear, QString::fromUtf8("&Löschen"));

    const struct
    {
        const char *name;
        int rows;
        bool select, cutAndClear, before, after;
        QStringList expected;
    } cases[] = {
        {"empty list, separators asked", 0, false, true, true, true, {}},
        {"rows, none selected", 3, false, true, true, true, {"-", all, "-"}},
        {"selected, cut and clear", 3, true, true, false, false, {cut, copy, clear, all, none}},
        {"selected, copy only", 3, true, false, false, true, {copy, all, none, "-"}},
    };
    for (const auto &c : cases) {
        ListBoxModel list(2);
        for (int r = 0; r < c.rows; ++r)
            list.AddRow(QString::number(r));
        if (c.select)
            list.SetListIndex(1);
        QMenu menu;
        app.SetupContextualMenuEditCutCopyClearSelect(&menu, &list, c.cutAndClear, c.before, c.after);
        EXPECT_EQ(entries(menu), c.expected) << c.name;
    }
    ListBoxModel list(1);
    list.AddRow(QStringLiteral("x"));
    // There is nothing to compare: the call has to return without touching the missing menu.
    app.SetupContextualMenuEditCutCopyClearSelect(nullptr, &list, true, true, true);
}

TEST(ContextualMenus, ZoomEntriesAndTheEmptyVerticalSeparator)
{
    App &app = App::resetForTests();
    QMenu menu;
    // An entry already in the menu has to stay, and stay first.
    menu.addAction(QStringLiteral("own"));
    app.SetupContextualMenuVerticalSep(&menu, true);
    app.SetupContextualMenuVerticalSep(&menu, false);
    // Neither value of the flag adds a separator or anything else.
    EXPECT_EQ(entries(menu), QStringList{"own"});
    app.SetupContextualMenuView(&menu);
    EXPECT_EQ(entries(menu),
              (QStringList{"own", app.gmMenuItemCaption(QStringLiteral("ViewZoomIn")),
                           app.gmMenuItemCaption(QStringLiteral("ViewZoomOut")),
                           app.gmMenuItemCaption(QStringLiteral("ViewZoomDefault"))}));
    app.SetupContextualMenuView(nullptr);
}

TEST(CanvasScrolling, OffsetFollowsTheBarAndMovesTheContent)
{
    App &app = App::resetForTests();
    QWidget canvas;
    // With a content height of 1000, a canvas of 400 leaves 600 to scroll, spread over the bar's
    // seven steps.
    canvas.resize(100, 400);
    auto *child = new QWidget(&canvas);
    child->setGeometry(0, 500, 10, 10);
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 7);

    bar.setValue(1);
    const qint64 offset = app.gmScrollCanvas(&canvas, &bar, 1000, 0);
    // The integer division drops the fraction of 85.7.
    EXPECT_EQ(offset, 85); // 1 * 600 / 7
    EXPECT_EQ(child->y(), 500 - 85);
    // Old and new offset are both 85, so the child must not move a second time.
    EXPECT_EQ(app.gmScrollCanvas(&canvas, &bar, 1000, 85), 85);
    EXPECT_EQ(child->y(), 500 - 85);

    bar.setValue(7);
    EXPECT_EQ(app.gmScrollCanvas(&canvas, &bar, 1000, 85), 600);
    // The child moves by 600 - 85 = 515, from 415 to -100.
    EXPECT_EQ(child->y(), 500 - 600);

    // Shown or not, the content follows.
    canvas.show();
    bar.setValue(1);
    EXPECT_EQ(app.gmScrollCanvas(&canvas, &bar, 1000, 600), 85);
    EXPECT_EQ(child->y(), 500 - 85);
    bar.setValue(7);
    EXPECT_EQ(app.gmScrollCanvas(&canvas, &bar, 1000, 85), 600);
    EXPECT_EQ(child->y(), 500 - 600);

    // A bar without range returns the content to offset 0.
    bar.setRange(0, 0);
    // An empty range must not end in a division by zero. The child goes back down by the 600
    // passed as old offset.
    EXPECT_EQ(app.gmScrollCanvas(&canvas, &bar, 1000, 600), 0);
    EXPECT_EQ(child->y(), 500);
    EXPECT_EQ(app.gmScrollCanvas(nullptr, &bar, 1000, 600), 0);
    // A missing bar gives 0 too, but leaves the child in place although the old offset passed is
    // 600.
    EXPECT_EQ(app.gmScrollCanvas(&canvas, nullptr, 1000, 600), 0);
    EXPECT_EQ(child->y(), 500);
}

TEST(ContextualMenus, CaptionsAreTheEditMenusOfTheLanguageAtTheMomentTheMenuIsBuilt)
{
    App &app = App::resetForTests();
    ListBoxModel list(1);
    list.AddRow(QStringLiteral("a"));
    list.SetListIndex(0);
    // Each call fills a new menu, so captions are fetched again after a language change. The
    // selected row brings in all edit entries, and the trailing separator divides them from the
    // zoom entries.
    const auto build = [&] {
        QMenu menu;
        app.SetupContextualMenuEditCutCopyClearSelect(&menu, &list, true, false, true);
        app.SetupContextualMenuView(&menu);
        return entries(menu);
    };
    // Cut, Copy and Clear keep the menu bar's design captions in every language.
    app.SetLanguage(0);
    EXPECT_EQ(build(), (QStringList{"&Ausschneiden", "&Kopieren", QString::fromUtf8("&Löschen"), "Select all",
                                    "Deselect all", "-", "Zoom in", "Zoom out", "Default zoom value"}));
    app.SetLanguage(2);
    EXPECT_EQ(build(), (QStringList{"&Ausschneiden", "&Kopieren", QString::fromUtf8("&Löschen"),
                                    "Alles auswaehlen", "Auswahl aufheben", "-", "Ansicht vergroessern",
                                    "Ansicht verkleinern", "Darstellungsmassstab auf Standardwert"}));
    // Puts the language back, as no fixture resets App after this test.
    app.SetLanguage(0);
}
