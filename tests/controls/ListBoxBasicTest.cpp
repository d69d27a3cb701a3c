// The ready-made contents of a list's contextual menu, as the list's rows and selection and the
// list's drag mode decide them.
#include "app/App.h"
#include "controls/ListBoxBasic.h"

#include "support/MenuEntries.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// A short name for the shared helper that turns a menu into a list of captions, with "-" for a
// separator.
const auto entries = testsupport::menuEntries;

} // namespace

TEST(ListBoxBasicMenus, EditViewAndDragModeEntries)
{
    App &app = App::resetForTests();
    app.SetLanguage(0);
    const QStringList zoom{"Zoom in", "Zoom out", "Default zoom value"};
    const QString cut = QStringLiteral("&Ausschneiden");
    const QString copy = QStringLiteral("&Kopieren");
    const QString clear = QString::fromUtf8("&Löschen");

    ListBoxBasic list(2);
    // Each call fills a menu of its own, so entries from one check cannot pile up in the next. The
    // captions are read out before the menu goes.
    const auto menuOf = [&list](void (ListBoxBasic::*fill)(QMenu *)) {
        QMenu menu;
        (list.*fill)(&menu);
        return entries(menu);
    };

    // An empty list: no edit entries, the zoom entries all the same.
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuCopyClearCutSelect), QStringList());
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEditFullView), zoom);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuCutCopyClear), QStringList());

    list.AddRow(QStringLiteral("a"));
    list.AddRow(QStringLiteral("b"));
    // Rows without a selection offer only "Select all". Cut, copy, clear and "Deselect all" need a
    // selected row.
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuCopyClearCutSelect), QStringList{"Select all"});
    // The separator comes only where edit entries precede the zoom entries; the empty list above
    // started directly with the zoom group.
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEditFullView), QStringList({"Select all", "-"}) + zoom);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuCutCopyClear), QStringList());

    list.SetListIndex(1);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuCopyClearCutSelect),
              (QStringList{cut, copy, clear, "Select all", "Deselect all"}));
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEditFullView),
              QStringList({cut, copy, clear, "Select all", "Deselect all", "-"}) + zoom);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuCutCopyClear), (QStringList{cut, copy, clear}));

    // The drag-mode entry offers the other mode.
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEnableDragReorder),
              (QStringList{"-", "Set mode 'enable drag reordering of the list'"}));
    list.SetEnableDragReorder(true);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEnableDragReorder),
              (QStringList{"-", "Set mode 'full editing'"}));
    // The language is read while the menu is filled, so the same list answers in German from the
    // next menu on.
    app.SetLanguage(2);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEnableDragReorder),
              (QStringList{"-", "Setze Modus 'Alles editierbar'"}));
    list.SetEnableDragReorder(false);
    EXPECT_EQ(menuOf(&ListBoxBasic::SetupContextualMenuEnableDragReorder),
              (QStringList{"-", "Setze Modus 'Neuordnen per Mausverschiebung'"}));

    // The vertical separator leaves a menu as it was.
    QMenu menu;
    menu.addAction(QStringLiteral("own"));
    // Called with both values of the flag, since neither may add an entry.
    list.SetupContextualMenuViewVerticalSep(&menu, true);
    list.SetupContextualMenuViewVerticalSep(&menu, false);
    EXPECT_EQ(entries(menu), QStringList{"own"});
    // This test has no fixture and the App outlives it, so the language is put back by hand.
    app.SetLanguage(0);
}
