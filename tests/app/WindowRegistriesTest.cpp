/*
 * Drives App's registries of loco windows and sensor lists with fake windows and checks slots,
 * captions, limits and lookups. The fixture puts its factories into a fresh App; App calls them
 * when a window is wanted and files the result in a slot or an entry, and the reply routes then
 * reach the same window through its sink interface. The factories must be in place before a window
 * is opened. The fixture owns the windows, so one destroyed there has to vacate its place in App
 * as well. A last test, without the fixture, takes list captions apart.
 */
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// Is both a widget, for position and visibility, and a sink, for the reply routes. Its commands do
// nothing, since the tests look only at which window is found.
class FakeLocoWindow : public QWidget, public LocoWindowSink
{
public:
    qint64 uid = -1;
    qint64 GetUID() const override { return uid; }
    void SetSpeed(qint64, bool) override {}
    void SetDirection(bool, bool) override {}
    void ToggleDirection(bool) override {}
    void SetFunc(qint64, bool, bool) override {}
    void SetStop(bool) override {}
    void SetGo(bool) override {}
    void SetUeberlast(const QString &) override {}
    void SetFuelActual(qint64, qint64) override {}
    void SetFuelCapacity(qint64, qint64, qint64) override {}
    void CheckForFuncMemoryRouteCallOff(qint64) override {}
};

// Stands for a sensor list or, with sensors set to false, for a keyboard of another kind.
class FakeKeyboard : public QWidget, public KeyboardSink
{
public:
    bool sensors = true;
    qint64 id = 0;
    QString zazuUid;
    void SetWeichenstellungOfButtonsRed(qint64) override {}
    void SetWeichenstellungOfButtonsGreen(qint64) override {}
    void SetWeichenstellungOfButtonsYellow(qint64) override {}
    void SetWeichenstellungOfButtonsBlue(qint64) override {}
    void SetWeichenstellungOfButtonsInvalid(qint64) override {}
    qint64 GetZazuD88UIDInteger() const override { return 0; }
    // Identifiers below 1 are stored as 0.
    void SetGeraeteKenner(qint64 identifier) override { id = identifier < 1 ? 0 : identifier; }
    bool IsSensorList() const override { return sensors; }
    qint64 GetGeraeteKenner() const override { return id; }
};

// Gives each test a fresh App whose windows are fakes owned by the two vectors.
class WindowRegistries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // App and the reply routes are shared by the whole process, so both start anew and windows
        // of an earlier test cannot turn up in this one.
        ReplyRoutes::resetForTests();
        app = &App::resetForTests();
        app->gLanguage = 0;
        // App receives a bare pointer while the vector keeps the ownership, so a test can destroy
        // a window by resetting its element.
        app->NewControlLocoWindow = [this] {
            locos.push_back(std::make_unique<FakeLocoWindow>());
            return static_cast<QObject *>(locos.back().get());
        };
        app->NewSensorListWindow = [this](qint64 id, const QString &uid) {
            auto k = std::make_unique<FakeKeyboard>();
            k->SetGeraeteKenner(id);
            k->zazuUid = uid;
            k->show();
            keyboards.push_back(std::move(k));
            // One "id/uid" text per list made lets a test check how many lists were made as well
            // as what the factory was asked for.
            made << QStringLiteral("%1/%2").arg(id).arg(uid);
            return static_cast<QObject *>(keyboards.back().get());
        };
    }
    // The fakes are destroyed with the fixture, after TearDown, so the routes are reset while the
    // windows still exist.
    void TearDown() override { ReplyRoutes::resetForTests(); }

    // The downcast holds because the factory makes nothing but FakeLocoWindow; a refused window
    // stays null through it, which the limit test relies on.
    FakeLocoWindow *open() { return static_cast<FakeLocoWindow *>(app->NeuesControlLocoFenster()); }
    qsizetype slotOf(QObject *w) const { return app->locoWindowSlots.indexOf(w); }
    const LocoWindowSlots::Slot &slot(qsizetype i) const { return app->locoWindowSlots.entries().at(i); }
    const SensorListEntries::Entry &entry(qsizetype i) const
    {
        return app->sensorListEntries.entries().at(i);
    }

    App *app = nullptr;
    std::vector<std::unique_ptr<FakeLocoWindow>> locos;
    std::vector<std::unique_ptr<FakeKeyboard>> keyboards;
    QStringList made;
};

} // namespace

TEST_F(WindowRegistries, LocoWindowsTakeTheLowestFreeSlot)
{
    FakeLocoWindow *first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(slotOf(first), 0);
    EXPECT_TRUE(slot(0).visible);
    EXPECT_EQ(first->pos(), QPoint(300, 450));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(app->gControlLocoMenuItemCount, 1);

    FakeLocoWindow *second = open();
    FakeLocoWindow *third = open();
    EXPECT_EQ(slotOf(second), 1);
    EXPECT_EQ(slotOf(third), 2);
    EXPECT_EQ(app->gControlLocoMenuItemCount, 3);

    app->SetControlLocoItemCaption(second, QStringLiteral("BR 218"));
    EXPECT_EQ(slot(1).caption, "BR 218");
    app->ControlLocoWindowClosed(second);
    // A closed window leaves its entry in the list as an empty one, so the third window keeps slot
    // 2 and the next window opened takes slot 1.
    EXPECT_EQ(slot(1).caption, "empty window");
    EXPECT_FALSE(slot(1).visible);
    FakeLocoWindow *again = open();
    EXPECT_EQ(slotOf(again), 1);
    // Reusing a slot adds no menu item, so the count stays at 3 after the fourth open.
    EXPECT_EQ(app->gControlLocoMenuItemCount, 3);

    // A window that is destroyed frees its slot too; slot 0 goes back to its place.
    locos.front().reset();
    // ControlLocoWindowClosed was not called for this window, so its destruction alone must have
    // freed the slot.
    FakeLocoWindow *zero = open();
    EXPECT_EQ(slotOf(zero), 0);
    EXPECT_EQ(zero->pos(), QPoint(300, 450));

    // The reply routes see the loco windows in slot order.
    QList<LocoWindowSink *> routed;
    ReplyRoutes::get().locoWindows.forEach([&](LocoWindowSink *w) { routed << w; });
    // Order of creation would give third, again, zero. The closed second window still exists in
    // the fixture but is no longer routed.
    EXPECT_EQ(routed, (QList<LocoWindowSink *>{zero, again, third}));
}

TEST_F(WindowRegistries, LocoWindowsAreLimited)
{
    app->gControlFensterMax = 1;
    EXPECT_NE(open(), nullptr);
    EXPECT_EQ(open(), nullptr);
    app->gControlFensterMax = 3;
    EXPECT_NE(open(), nullptr);
    EXPECT_NE(open(), nullptr);
    EXPECT_EQ(open(), nullptr);
    // Five calls made three windows: a refused call does not reach the factory.
    EXPECT_EQ(locos.size(), 3u);

    // Many windows and pop-up menus elsewhere do not cut the loco windows short.
    app->gControlFensterMax = 200;
    QWidget holder;
    // Combo boxes count as pop-up menus. They bring that number to 260, above the limit of 200, so
    // a limit that counted them would refuse the next window.
    for (qint64 i = app->GetNumberOfPopupMenus(); i < 260; ++i)
        new QComboBox(&holder);
    EXPECT_GE(app->GetNumberOfPopupMenus(), 260);
    EXPECT_NE(open(), nullptr);

    // The slots are free and the limit is far off, so the missing factory is the one reason left
    // for a null result.
    app->NewControlLocoWindow = nullptr;
    locos.clear();
    EXPECT_EQ(open(), nullptr);
}

TEST_F(WindowRegistries, LocoWindowOfAUidAndChoosingAnEntry)
{
    FakeLocoWindow *w0 = open();
    FakeLocoWindow *w1 = open();
    FakeLocoWindow *w2 = open();
    FakeLocoWindow *w3 = open();
    w0->uid = 0x4001;
    w1->uid = 0x4006;
    w2->uid = 0x4002;
    w3->uid = 0x4006;
    // Two windows hold 0x4006, in slots 1 and 3; the lower slot wins.
    EXPECT_EQ(app->GetControlLocoWindow(0x4006), w1);
    EXPECT_EQ(app->GetControlLocoWindow(0x4002), w2);
    EXPECT_EQ(app->GetControlLocoWindow(0x4999), nullptr);

    w2->hide();
    // Choosing an entry brings its hidden window back. The result is true for a vacated slot and
    // for an index beyond the list too, so it does not tell whether a window was shown.
    EXPECT_TRUE(app->_ControlLocoItem_Action(2));
    EXPECT_TRUE(w2->isVisible());
    app->ControlLocoWindowClosed(w2);
    EXPECT_TRUE(app->_ControlLocoItem_Action(2));
    EXPECT_TRUE(app->_ControlLocoItem_Action(99));
}

TEST_F(WindowRegistries, SensorEventsFindOrCreateTheirList)
{
    ReplyRoutes &routes = ReplyRoutes::get();
    // A keyboard of another kind with device id 0 is never taken for a sensor list.
    FakeKeyboard mm2;
    // Its id keeps the default 0, the very one asked for next, so only IsSensorList can rule it
    // out.
    mm2.sensors = false;
    routes.keyboards.add(&mm2);

    KeyboardSink *master = routes.FindSensorListWindow(0);
    ASSERT_NE(master, nullptr);
    EXPECT_NE(master, static_cast<KeyboardSink *>(&mm2));
    // KeyboardSink is not related to QWidget, so the cast has to go across the object's real type,
    // which static_cast cannot do.
    auto *masterWindow = dynamic_cast<QWidget *>(master);
    ASSERT_NE(masterWindow, nullptr);
    EXPECT_EQ(masterWindow->windowTitle(), "Master-CS2 #0");
    EXPECT_EQ(app->sensorListEntries.count(), 1);
    EXPECT_EQ(entry(0).window, masterWindow);

    QObject *five = app->FindSensorListWindow(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->property("windowTitle").toString(), "Feedback sensor list #5");
    ASSERT_EQ(app->sensorListEntries.count(), 2);
    EXPECT_EQ(entry(1).caption, "Feedback sensor list #5");

    // Hidden lists are found and stay hidden.
    static_cast<QWidget *>(five)->hide();
    EXPECT_EQ(app->FindSensorListWindow(5), five);
    EXPECT_FALSE(static_cast<QWidget *>(five)->isVisible());
    EXPECT_EQ(app->sensorListEntries.count(), 2);
    // Three requests for two ids made two lists.
    EXPECT_EQ(made.size(), 2);
}

TEST_F(WindowRegistries, ZazuD88EntriesGetTheirWindows)
{
    const QString zazu = QStringLiteral("ZazuD88 0x53383807 #7 (12)");
    app->sensorListEntries.add(zazu);

    // Only the "#" number counts for an event's device id.
    QObject *seven = app->FindSensorListWindow(7);
    ASSERT_NE(seven, nullptr);
    // Entry 0 belongs to the master list from the start, so the added module is entry 1.
    EXPECT_EQ(entry(1).window, seven);
    EXPECT_EQ(seven->property("windowTitle").toString(), zazu);
    // The "(12)" in the module's caption does not match device 12, which gets a list and an entry
    // of its own.
    QObject *twelve = app->FindSensorListWindow(12);
    EXPECT_NE(twelve, seven);
    EXPECT_EQ(entry(2).caption, "Feedback sensor list #12");

    // Chosen from the menu before any event: a list of the "(" id, linked to the module.
    app->sensorListEntries.add(QStringLiteral("ZazuD88 0x5338380A #10 (3)"));
    made.clear();
    EXPECT_TRUE(app->_ComSensorListMenuItem_Action(3));
    // The menu uses the other number: "#10 (3)" asks for id 3, with the module's UID handed over
    // without its "0x".
    EXPECT_EQ(made, QStringList{"3/5338380A"});
    EXPECT_NE(entry(3).window, nullptr);

    // "Master-CS2 #0" chosen twice from the menu: made once, then shown.
    const auto choose = AppMenuHandlers().value(QStringLiteral("ComSensorListMenuItem"));
    ASSERT_TRUE(choose);
    EXPECT_TRUE(choose(0));
    EXPECT_TRUE(choose(0));
    // The uid after "0/" is empty because the master caption names no module.
    EXPECT_EQ(made, (QStringList{"3/5338380A", "0/"}));
    EXPECT_EQ(app->FindSensorListWindow(0), entry(0).window);
    EXPECT_TRUE(app->_ComSensorListMenuItem_Action(42));
}

TEST(SensorListCaptions, KeysReadFromCaptions)
{
    // The hash text runs from the first "#" to the next one or to the end, so "a #x#9" gives "x".
    // Its number is taken from the leading digits: "7 (12)" gives 7 and "x" gives 0. A missing key
    // reads as 0 or as an empty text.
    const struct { const char *caption, *hashText; qint64 hash, bracket; const char *uid; } cases[] = {
        {"Master-CS2 #0", "0", 0, 0, ""},
        {"Feedback sensor list #5", "5", 5, 0, ""},
        {"ZazuD88 0x53383807 #7 (12)", "7 (12)", 7, 12, "53383807"},
        {"no keys", "", 0, 0, ""},
        {"a #x#9", "x", 0, 0, ""},
    };
    for (const auto &c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(AppListUtils::gmCaptionHashText(caption), QString::fromLatin1(c.hashText)) << c.caption;
        EXPECT_EQ(AppListUtils::gmCaptionHashNumber(caption), c.hash) << c.caption;
        EXPECT_EQ(AppListUtils::gmCaptionBracketNumber(caption), c.bracket) << c.caption;
        EXPECT_EQ(AppListUtils::gmCaptionZazuD88Uid(caption), QString::fromLatin1(c.uid)) << c.caption;
    }
}
