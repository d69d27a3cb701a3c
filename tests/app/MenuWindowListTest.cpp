/*
 * Drives the menu bars with scripted and real windows and compares captions, check marks,
 * visibility and enabling with expected lists. Each test starts from the window-free state of its
 * fixture, arranges windows, slots or device entries, has the application or a bar carry that
 * state into the menus, and reads it back through the QAction objects. The application object, the
 * bars and the reply routes are shared by the whole process, so a test refreshes the menus before
 * it reads them. The order in which windows are brought to the front is part of most set-ups, as
 * list order, check mark and command routing depend on it.
 */
#include "MenuTestSupport.h"

#include "app/ui/DocumentMenuState.h"
#include "can/ReplySinks.h"

#include <QCoreApplication>

using namespace menutest;

namespace {

class DocumentWindow : public ScriptedWindow, public DocumentMenuState
{
public:
    DocumentWindow(qint64 row, const QStringList &headings)
        : ScriptedWindow(QStringLiteral("lokomotive.cs2"), &MenuBarMetaInfos::get()), pRow(row),
          pHeadings(headings)
    {
    }
    // The cases use -1 for no selection; 0 is already a valid row.
    qint64 MainListSelectedRow() const override { return pRow; }
    QStringList MainListHeadings() const override { return pHeadings; }
    bool MainListHasColumn(const QString &key) const override
    {
        // The result is taken as a column position, so 0 means found in the first column and only
        // a negative number means absent. A plain truth test would lose the case {"NAME"}, where
        // the name column is the first one.
        return App::get().IdentifyListBoxColumnByHeadingID(pHeadings, key, 0) >= 0;
    }

private:
    qint64 pRow;
    QStringList pHeadings;
};

// One window to open in a list case. The defaults stand for a visible ordinary window without a
// loco slot, so {"A"} is enough for that, while {"D", false, 1} must spell out loco to reach the
// frame type.
struct Opened
{
    const char *title;
    bool loco = false;
    int frameType = 0;
    bool visible = true;
};

} // namespace

TEST_F(MenuTest, WindowListOrdersTheOpenWindows)
{
    // Expected entries run from front to back: A, B, L1 shown in this order give B before A. Loco
    // windows form a block of their own at the end, and the separator appears only when both
    // blocks have entries, so L1 stands last with the check mark although it is in front. A window
    // of frame type 1 is listed only when it is the foremost of the windows without a slot: it
    // drops out behind A but stays when just L is in front of it.
    const struct {
        const char *name;
        QList<Opened> windows; // in the order they are shown; the last one is in front
        QStringList entries;
    } cases[] = {
        {"only loco windows", {{"L1", true}, {"L2", true}}, {"L2*", "L1"}},
        {"loco window in front", {{"A"}, {"B"}, {"L1", true}}, {"B", "A", "-", "L1*"}},
        {"dialog behind another window", {{"D", false, 1}, {"A"}}, {"A*"}},
        {"dialog in front", {{"A"}, {"D", false, 1}}, {"D*", "A"}},
        {"dialog is the only other window", {{"D", false, 1}, {"L", true}}, {"D", "-", "L*"}},
        {"same titles", {{"X"}, {"X"}}, {"X*", "X"}},
        {"hidden windows are left out", {{"A"}, {"H", false, 0, false}}, {"A*"}},
        {"titles shown as they are", {{"R&D"}}, {"R&&D*"}},
    };
    App &a = App::get();
    for (const auto &c : cases) {
        closeWindows();
        for (const Opened &o : c.windows) {
            auto *w = new ScriptedWindow(QString::fromLatin1(o.title), nullptr, o.frameType);
            // Holding a slot is all that makes a window a loco window here; both blocks use the
            // same class.
            if (o.loco)
                a.locoWindowSlots.take(w, a.gControlFensterMax);
            // Visibility is set last, so H is first brought in front of A and then hidden. The
            // mark must go to A, the foremost visible window, and not get lost with H.
            ProgramWindow::bringToFront(w);
            w->setVisible(o.visible);
        }
        a.CreateWindowListMenuItem();
        // The raw action text is compared, hence "R&&D": Qt takes a single ampersand as a shortcut
        // marker, and the doubled one is drawn as "R&D".
        EXPECT_EQ(windowMenu(MenuBar1::get()), c.entries) << c.name;
        // Every bar shows the same entries, the one no window shows included.
        EXPECT_EQ(windowMenu(MenuBarMetaInfos::get()), c.entries) << c.name;
        EXPECT_EQ(windowMenu(MenuBarCommunicateWindows::get()), c.entries) << c.name;
        EXPECT_EQ(windowMenu(MenuBarAboutBoxWindows::get()), c.entries) << c.name;
    }

    closeWindows();
    a.CreateWindowListMenuItem();
    // Without windows the list keeps one disabled entry with the caption for "none", so the menu
    // is not blank and the item still has its member 0.
    EXPECT_EQ(windowMenu(MenuBar1::get()), QStringList{a.LanguageStringNone() + QStringLiteral("(off)")});
    EXPECT_EQ(windowMenu(MenuBarAboutBoxWindows::get()), windowMenu(MenuBar1::get()));
    EXPECT_EQ(MenuBar1::get().members(QStringLiteral("WindowListMenuItem")).size(), 1);
}

TEST_F(MenuTest, WindowListEntryBringsItsWindowEvenAfterOthersClosed)
{
    auto *a = new ScriptedWindow(QStringLiteral("A"));
    auto *b = new ScriptedWindow(QStringLiteral("B"));
    auto *c = new ScriptedWindow(QStringLiteral("C"));
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(c)})
        ProgramWindow::bringToFront(w);
    // The loop left C in front, then B, then A, so the entries with index 0, 1 and 2 now stand for
    // C, B and A.
    App::get().CheckWindowListMenu(c);
    ASSERT_EQ(windowMenu(MenuBar1::get()), (QStringList{"C*", "B", "A"}));

    // The list is not rebuilt after these deletions. Two of its three entries now belong to closed
    // windows, and index 2 lies beyond the number of windows still open.
    delete c;
    delete b;
    // Chosen from another bar's copy: the entry still names A, not a position in the list.
    QAction *entryA = MenuBarCommunicateWindows::get().item(QStringLiteral("WindowListMenuItem"), 2);
    ASSERT_TRUE(entryA);
    // Puts another window in front first; otherwise A would already be there and the check would
    // pass without the entry doing anything.
    auto *other = new ScriptedWindow(QStringLiteral("other"));
    ProgramWindow::bringToFront(other);
    entryA->trigger();
    EXPECT_EQ(ProgramWindow::front(), a);

    // The entry of a closed window does nothing, and the command counts as handled.
    EXPECT_TRUE(App::get()._WindowListMenuItem_Action(1));
    // Index 1 stood for B, which is deleted, so A must keep its place and no message may appear.
    EXPECT_EQ(ProgramWindow::front(), a);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MenuTest, EnablingFollowsTheFrontWindow)
{
    MenuBar1 &bar = MenuBar1::get();
    QAction *lokinfo = bar.item(QStringLiteral("GetDatastreamCS3SubMenuItem"), 0);
    QAction *recalc = bar.item(QStringLiteral("EditRecalcSensorAddr"));

    // The first sub-item needs both a selected row and a name column, so only two of the seven
    // cases expect it enabled. The heading matches whatever its letter case and with a bracketed
    // addition, as in "Name (Bezeichnung)", but "namen" is not taken for it.
    const struct {
        const char *name;
        bool document;
        qint64 row;
        QStringList headings;
        bool lokinfo;
    } cases[] = {
        {"no window", false, -1, {}, false},
        {"start window", false, -1, {}, false},
        {"document with a name column and a selected row", true, 0, {"uid", "Name (Bezeichnung)"}, true},
        {"heading in another letter case", true, 3, {"NAME"}, true},
        {"a longer key is another column", true, 0, {"namen"}, false},
        {"no row selected", true, -1, {"name"}, false},
        {"no name column", true, 0, {"uid", "adresse"}, false},
    };
    // The row "start window" holds the same values as "no window", so its name decides which
    // window is opened. Renaming it only in the table would turn it into a second case without a
    // window.
    for (const auto &c : cases) {
        closeWindows();
        if (c.document)
            ProgramWindow::bringToFront(new DocumentWindow(c.row, c.headings));
        else if (QLatin1StringView(c.name) == QLatin1StringView("start window"))
            ProgramWindow::bringToFront(WindowMain::instance());
        bar.Event_EnableMenuItems();
        EXPECT_EQ(lokinfo->isEnabled(), c.lokinfo) << c.name;
        EXPECT_EQ(recalc->isVisible(), c.document) << c.name;
        EXPECT_FALSE(bar.item(QStringLiteral("HelpLanguageJapanese"))->isEnabled()) << c.name;
        // These sub-items stay disabled in every case, with a document in front or not; only index
        // 0 follows the selection.
        for (const qsizetype index : {1, 2, 3, 4, 5, 6, 10})
            EXPECT_FALSE(bar.item(QStringLiteral("GetDatastreamCS3SubMenuItem"), index)->isEnabled()) << c.name;
        EXPECT_TRUE(bar.item(QStringLiteral("DownloadGleisbilderSubMenuItem"), 0)->isEnabled()) << c.name;
    }

    // With the start window in front an item is enabled while a handler exists for its name.
    closeWindows();
    ProgramWindow::bringToFront(WindowMain::instance());
    bar.Event_EnableMenuItems();
    const struct { const char *item; bool enabled; } items[] = {
        {"FileOpen", true}, {"FileSave", false}, {"FileClose", true}, {"FileQuit", true},
        {"EditUndo", false}, {"CommunicateKeyboardMM2", true}, {"HelpLanguageEnglish", true},
        {"WindowListMenuItem", true},
    };
    for (const auto &i : items)
        EXPECT_EQ(bar.item(QString::fromLatin1(i.item))->isEnabled(), i.enabled) << i.item;
    EXPECT_EQ(windowMenu(bar), QStringList{QStringLiteral("Bramwinde*")}) << "the window's enabling rebuilt the list";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MenuTest, ShortcutsWorkAgainOnceTheMenusClose)
{
    MenuBar1 &bar = MenuBar1::get();
    QMenu *edit = bar.menu(QStringLiteral("EditMenu"));
    QMenu *help = bar.menu(QStringLiteral("HelpMenu"));
    QAction *copy = bar.item(QStringLiteral("EditCopy"));
    QAction *copySpecial = bar.item(QStringLiteral("EditCopySpecial"));

    // Opened over the start window, which has no Copy of its own, the menu shows Copy disabled.
    ProgramWindow::bringToFront(WindowMain::instance());
    // The signal is emitted by hand, so the bar takes the Edit menu as opened although it is not
    // on the screen.
    emit edit->aboutToShow();
    EXPECT_FALSE(copy->isEnabled());

    // Sliding on to another menu of the bar keeps the states that menu was opened with.
    help->popup(QPoint(0, 0));
    // Help has to be open before Edit reports its closing, or that closing would count as the last
    // one and Copy would be enabled again.
    ASSERT_TRUE(help->isVisible());
    emit edit->aboutToHide();
    // Lets work queued by the closing run, so that the next check cannot pass merely because it
    // came too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(copy->isEnabled());

    // Once the last menu has closed, the shortcut reaches the window that comes to the front.
    help->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(copySpecial->isEnabled()) << "an item without a shortcut keeps its state";
    auto *tool = new ScriptedWindow(QStringLiteral("tool"));
    tool->handle(QStringLiteral("EditCopy"), true);
    ProgramWindow::bringToFront(tool);
    copy->trigger();
    // A single item reaches its handler with index -1, while list entries carry their position
    // from 0 up.
    EXPECT_EQ(tool->calls, QStringList{"EditCopy:-1"});
}

TEST_F(MenuTest, FailingWindowEnablingIsReported)
{
    // Throws instead of running the base enabling. The exception must end inside
    // Event_EnableMenuItems as exactly one message with its text; one that escaped would fail the
    // test, since nothing here catches it.
    class Failing : public ScriptedWindow
    {
    public:
        Failing() : ScriptedWindow(QStringLiteral("failing")) {}
        void EnableMenuItems() override { throw std::runtime_error("enabling failed"); }
    };
    ProgramWindow::bringToFront(new Failing());
    MenuBar1::get().Event_EnableMenuItems();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.at(0).contains(QStringLiteral("enabling failed")));
}

TEST_F(MenuTest, CloseItemGetsItsStandardCaptionBack)
{
    App &a = App::get();
    QAction *close = MenuBar1::get().item(QStringLiteral("FileClose"));
    // Two languages show that the caption comes from the current language and not from a
    // remembered text. The loop ends with 2, which the literal check after it relies on.
    for (const qint64 language : {0, 2}) {
        a.SetLanguage(language);
        close->setText(QStringLiteral("Quit the window"));
        a.SetMenuFensterSchliessenStandardText();
        EXPECT_EQ(close->text(), a.LanguageStringClose()) << language;
    }
    EXPECT_EQ(close->text(), QStringLiteral("Schliessen"));
}

TEST_F(MenuTest, LocoWindowListMirrorsItsSlots)
{
    App &a = App::get();
    MenuBar1 &bar = MenuBar1::get();
    a.locoWindowSlots.setVisible(0, false);
    a.ShowRegistriesInMenus();
    // With its only slot hidden the item still has member 0, invisible, for the first loco window
    // to use.
    ASSERT_EQ(bar.members(QStringLiteral("ControlLocoItem")).size(), 1);
    EXPECT_FALSE(bar.item(QStringLiteral("ControlLocoItem"), 0)->isVisible());

    auto *first = new ScriptedWindow(QStringLiteral("BR 01"));
    auto *second = new ScriptedWindow(QStringLiteral("V 200"));
    // take answers the index of the slot it filled, the lowest free one: 0, then 1.
    EXPECT_EQ(a.locoWindowSlots.take(first, a.gControlFensterMax), 0);
    EXPECT_EQ(a.locoWindowSlots.take(second, a.gControlFensterMax), 1);
    a.locoWindowSlots.setCaption(0, QStringLiteral("BR 01"));
    a.locoWindowSlots.setCaption(1, QStringLiteral("V 200"));
    a.ShowRegistriesInMenus();
    QAction *entry0 = bar.item(QStringLiteral("ControlLocoItem"), 0);
    QAction *entry1 = bar.item(QStringLiteral("ControlLocoItem"), 1);
    ASSERT_TRUE(entry1);
    EXPECT_EQ(entry0->text(), QStringLiteral("BR 01"));
    EXPECT_TRUE(entry0->isVisible() && entry1->isVisible());
    // The added entry goes behind everything else in the menu, so the loco entries stay together
    // at its end.
    EXPECT_EQ(bar.menu(QStringLiteral("CommunicateMenu"))->actions().last(), entry1);

    // Choosing an entry shows its loco window.
    ProgramWindow::bringToFront(second);
    entry0->trigger();
    EXPECT_EQ(ProgramWindow::front(), first);

    // A closed window leaves its slot hidden and free; the next loco window takes it.
    a.locoWindowSlots.release(0);
    delete first;
    a.ShowRegistriesInMenus();
    EXPECT_EQ(entry0->text(), QStringLiteral("empty window"));
    EXPECT_FALSE(entry0->isVisible());
    EXPECT_TRUE(a._ControlLocoItem_Action(0)) << "an empty slot does nothing";
    EXPECT_TRUE(a._ControlLocoItem_Action(7)) << "nor does a slot that does not exist";
    auto *third = new ScriptedWindow(QStringLiteral("E 44"));
    EXPECT_EQ(a.locoWindowSlots.take(third, a.gControlFensterMax), 0);
    // Slots 0 and 1 are both held and the limit passed is 1, so the answer is -1 and the count
    // stays at 2.
    EXPECT_EQ(a.locoWindowSlots.take(new ScriptedWindow(QStringLiteral("x")), 1), -1)
        << "no slot beyond the highest number of loco windows";
    EXPECT_EQ(a.locoWindowSlots.count(), 2);
}

TEST_F(MenuTest, SensorListsFollowTheZazuD88Devices)
{
    SensorListEntries entries;
    const auto captions = [&entries] {
        QStringList out;
        for (const auto &e : entries.entries())
            out << e.caption;
        return out;
    };
    // The text is a flat list of UID and number pairs: 53383803 with 3 and 53383810 with 16 give
    // two entries behind the Master-CS2 one, which does not come from this text.
    entries.UpdateZazuD88(QStringLiteral("53383803|3|53383810|16"));
    EXPECT_EQ(captions(), (QStringList{"Master-CS2 #0", "ZazuD88 0x53383803 #3 (3)",
                                       "ZazuD88 0x53383810 #16 (16)"}));
    // A second run adds nothing twice.
    entries.UpdateZazuD88(QStringLiteral("53383803|3|53383810|16"));
    EXPECT_EQ(entries.count(), 3);

    // An entry that holds a window stays when its device is gone; the others are dropped.
    QObject window;
    // Index 2 is the device 53383810. A plain QObject will do, as only the fact that a window is
    // set matters here.
    entries.setWindow(2, &window);
    entries.UpdateZazuD88(QString());
    EXPECT_EQ(captions(), (QStringList{"Master-CS2 #0", "ZazuD88 0x53383810 #16 (16)"}));
    entries.UpdateZazuD88(QStringLiteral("|7|53383805"));
    EXPECT_EQ(entries.count(), 2) << "pairs without a UID and an unpaired field are passed over";

    // The menu shows the application's entries.
    App &a = App::get();
    a.sensorListEntries.UpdateZazuD88(QStringLiteral("53383803|3"));
    a.ShowRegistriesInMenus();
    QAction *device = MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), 1);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->text(), QStringLiteral("ZazuD88 0x53383803 #3 (3)"));
    a.CreateZazuD88ListMenuItem();
    EXPECT_FALSE(MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), 1))
        << "the ping list has no ZazuD88, and the entry held no window";

    // The devices of type 64 in the ping list get entries.
    ReplyRoutes::resetForTests();
    // Fetched after the reset, so that the results are added to the routes now in use.
    PingResultList &pings = ReplyRoutes::get().pingResults;
    pings.AddPingResult(0x53383805, 64);
    pings.AddPingResult(0x43533201, 16);
    pings.SetGeraeteKenner(0x53383805, 5);
    // Called without a window, it still brings the device entries up to date from the ping list.
    // The result of type 16 gets no entry, so index 2 must not exist.
    a.CheckWindowListMenu(nullptr);
    device = MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), 1);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->text(), QStringLiteral("ZazuD88 0x53383805 #5 (5)"));
    EXPECT_FALSE(MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), 2));
    ReplyRoutes::resetForTests();
}
