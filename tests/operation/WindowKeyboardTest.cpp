// Keyboard windows driven offscreen against the fake central over UDP: clicks put the accessory,
// route and sensor frames on the wire with their timing, the central's reports colour the keys,
// S88 events fill the sensor list of their device, and a ZazuD88 list asks for its device id.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "app/ui/MenuBar1.h"
#include "links/PacedSendQueue.h"
#include "operation/ui/KeyListBox.h"
#include "operation/ui/WindowKeyboard.h"
#include "platform/Pictures.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/QtWarnings.h"
#include "support/CaptionFit.h"
#include "support/RecordingDialogs.h"
#include "app/TrafficLog.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace testsupport;

namespace {

std::string hexOf(const QByteArray &bytes) { return hex(bytes).toStdString(); }

class Keyboards : public ::testing::Test
{
protected:
    FakeCentral central;
    std::vector<QPointer<WindowKeyboard>> windows;

    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
        WindowKeyboard::InstallSensorListCreation();
        ReplyRoutes::get().createSensorListWindow = [this, create = ReplyRoutes::get().createSensorListWindow](qint64 id) {
            QObject *window = create(id);
            windows.emplace_back(qobject_cast<WindowKeyboard *>(window));
            return window;
        };
        ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
    }

    void TearDown() override
    {
        for (const QPointer<WindowKeyboard> &w : windows)
            delete w.data();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // A keyboard as the Communicate menu makes it.
    WindowKeyboard *keyboard(const char *kind, QPointer<QObject> *reference = nullptr)
    {
        auto *window = new WindowKeyboard();
        windows.emplace_back(window);
        window->SetKeyboardWindowActualSyntax(-1, QString::fromLatin1(kind));
        if (reference)
            *reference = window;
        window->show();
        return window;
    }

    // A press of the mouse at (x, y) inside the cell of a row (the row scrolled into view).
    static void click(WindowKeyboard *w, int row, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        KeyListBox *list = w->ListboxModule;
        list->SetScrollOffset(row * list->DefaultRowHeight());
        const QPointF at(x, list->RowTop(row) + y);
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
    }

    static void move(WindowKeyboard *w, int x, int y)
    {
        QWidget *viewport = w->ListboxModule->viewport();
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), viewport->mapToGlobal(QPointF(x, y)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    static QByteArray report(quint8 command, const QByteArray &data)
    {
        return makeFrame(command, true, 0x4711, data);
    }
};

} // namespace

TEST_F(Keyboards, AClickSendsTheOnFrameAndTheOffFrameAfterTheOnTime)
{
    WindowKeyboard *dcc = keyboard("DCC", &App::get().gWindowKeyboardDCC);
    central.setEchoCommands(false);
    // Lower part of key 12 (row 0, key 11): green, accessory 12 of the DCC range.
    click(dcc, 0, keyboard::keyLeft(11) + 4, 40);
    EXPECT_EQ(dcc->keys.StateOf(12), KeyState::Green); // shown at once: the command went out
    ASSERT_TRUE(central.waitForCommand(cmd::Accessory, 2));
    const QList<RecordedFrame> f = central.frames(cmd::Accessory);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(hexOf(f[0].bytes), "00 16 03 00 06 00 00 38 0B 01 01 00 00");
    EXPECT_EQ(hexOf(f[1].bytes), "00 16 03 00 06 00 00 38 0B 01 00 00 00");
    const qint64 onTime = PacedSendQueue::pauseMs(App::get().gDelayTicksMagnetAus);
    EXPECT_GE(f[1].ms - f[0].ms, onTime - PacedSendQueue::pauseMs(1));

    // A second click on the upper part at once: its on frame waits for the first off frame.
    central.clearRecords();
    click(dcc, 0, keyboard::keyLeft(11) + 4, 10);
    click(dcc, 0, keyboard::keyLeft(11) + 4, 40);
    ASSERT_TRUE(central.waitForCommand(cmd::Accessory, 4));
    QStringList positions;
    for (const RecordedFrame &r : central.frames(cmd::Accessory))
        positions << QStringLiteral("%1/%2").arg(r.parsed().data[4]).arg(r.parsed().data[5]);
    EXPECT_EQ(positions, (QStringList{"0/1", "0/0", "1/1", "1/0"}));
}

TEST_F(Keyboards, ClicksOnEveryKindPutTheirFramesOnTheWire)
{
    struct Case
    {
        const char *kind;
        int row, key, y;
        Qt::MouseButton button;
        QStringList frames; // hex, in order
        qint64 address, state;
    };
    const std::vector<Case> cases = {
        {"MM2", 0, 4, 10, Qt::LeftButton,
         {"00 16 03 00 06 00 00 30 04 00 01 00 00", "00 16 03 00 06 00 00 30 04 00 00 00 00"}, 5,
         KeyState::Red},
        {"MM2", 1, 0, 10, Qt::RightButton,
         {"00 16 03 00 06 00 00 30 10 03 01 00 00", "00 16 03 00 06 00 00 30 10 03 00 00 00"}, 17,
         KeyState::Blue},
        {"DCC", 0, 1, 50, Qt::RightButton,
         {"00 16 03 00 06 00 00 38 01 02 01 00 00", "00 16 03 00 06 00 00 38 01 02 00 00 00"}, 2,
         KeyState::Yellow},
        {"Memory-Routes", 0, 2, 40, Qt::LeftButton, {"00 60 03 00 06 00 00 00 03 01 00 00 00"}, 3,
         KeyState::Green},
        {"Sensors", 0, 6, 40, Qt::LeftButton, {"00 23 03 00 08 00 00 00 07 00 01 00 64"}, 7,
         KeyState::Yellow},
    };
    central.setEchoCommands(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.address));
        central.clearRecords();
        WindowKeyboard *w = keyboard(c.kind);
        click(w, c.row, keyboard::keyLeft(c.key) + 2, c.y, c.button);
        EXPECT_EQ(w->keys.StateOf(c.address), c.state);
        ASSERT_TRUE(central.waitForFrames(int(c.frames.size())));
        QStringList sent;
        for (const RecordedFrame &r : central.frames())
            sent << hex(r.bytes);
        EXPECT_EQ(sent, c.frames);
    }

    // A sensor toggles: the second click on the same contact frees it.
    central.clearRecords();
    WindowKeyboard *sensors = keyboard("Sensors");
    sensors->SetGeraeteKenner(5);
    click(sensors, 0, keyboard::keyLeft(6) + 2, 40);
    click(sensors, 0, keyboard::keyLeft(6) + 2, 40);
    ASSERT_TRUE(central.waitForFrames(2));
    EXPECT_EQ(hexOf(central.frames()[1].bytes), "00 23 03 00 08 00 05 00 07 01 00 00 64");
    EXPECT_EQ(sensors->keys.StateOf(7), KeyState::Invalid);
}

TEST_F(Keyboards, ClicksThatDoNothing)
{
    WindowKeyboard *routes = keyboard("Memory-Routes");
    WindowKeyboard *sensors = keyboard("Sensors");
    click(routes, 0, keyboard::keyLeft(2), 10);                   // upper part of a route
    click(routes, 0, keyboard::keyLeft(2), 40, Qt::RightButton);  // contextual click on a route
    click(sensors, 4095, keyboard::keyLeft(15), 40);              // address 65536 does not exist
    click(sensors, 0, 452, 40);                                   // right of the sixteenth key
    EXPECT_TRUE(routes->ListboxModule_CellClick(0, 0, 452, 40, false));
    EXPECT_FALSE(routes->ListboxModule_CellClick(0, 1, 10, 40, false));
    EXPECT_FALSE(routes->ListboxModule_CellClick(-1, 0, 10, 40, false));
    EXPECT_FALSE(routes->ListboxModule_CellClick(26, 0, 10, 40, false));
    EXPECT_EQ(routes->keys.StateOf(3), KeyState::Invalid);
    EXPECT_EQ(sensors->keys.StateOf(65536), KeyState::Invalid);

    // Without a connected link nothing goes out and the key keeps its state.
    App::get().gEthernetProtocol = 0;
    WindowKeyboard *mm2 = keyboard("MM2");
    click(mm2, 0, keyboard::keyLeft(4), 10);
    EXPECT_EQ(mm2->keys.StateOf(5), KeyState::Invalid);

    // A marker frame shows that nothing was queued before it.
    App::get().gEthernetProtocol = 1;
    const QByteArray marker = makeFrame(0x7E, false, 0x0300, fromHex("4D 41 52 4B"));
    App::get().gBroadcastOutDevice->SendBytesCS2(marker);
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(central.frames().first().bytes, marker);
}

TEST_F(Keyboards, AClickThatSendsNothingIsAnsweredWithoutABox)
{
    // Without a connected link (TCP chosen, never connected) a click on MM2 key 5 beeps, says in
    // the traffic log and on the window's bottom bar why nothing went out, and the key keeps
    // what was last sent to it. No box is raised.
    const char *expected[] = {
        "Not sent: no connection to the central.",         "Non envoye : pas de connexion a la centrale.",
        "Nicht gesendet: keine Verbindung zur Zentrale.",  "Non inviato: nessuna connessione alla centrale.",
        "Niet verzonden: geen verbinding met de centrale.", "Inte skickat: ingen anslutning till centralen.",
        "No enviado: no hay conexion con la central.",     "Ikke sendt: ingen forbindelse til centralen.",
        "Nao enviado: sem ligacao a central.",             "Ikke sendt: ingen forbindelse til sentralen.",
        "未送信: セントラルに接続していません。",
    };
    App &app = App::get();
    RecordingDialogs dialogs;
    app.gEthernetProtocol = 0;
    WindowKeyboard *mm2 = keyboard("MM2");
    QApplication::processEvents();
    EXPECT_FALSE(mm2->StaticTextNotSent->isVisible());
    const qint64 languages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(languages[i]);
        app.SetLanguage(languages[i]);
        mm2->AdjustMenusToLanguage();
        const int beeps = dialogs.beeps;
        click(mm2, 0, keyboard::keyLeft(4), 10);
        QApplication::processEvents();
        EXPECT_EQ(mm2->keys.StateOf(5), KeyState::Invalid);
        EXPECT_EQ(dialogs.beeps, beeps + 1);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        const QStringList log = app.trafficLog().lines();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_TRUE(log.last().endsWith(QStringLiteral(" 5 not sent - no connection to the central")))
            << log.last().toStdString();
        // Shown whole on the bottom bar, at the size the window opens with.
        ASSERT_TRUE(mm2->StaticTextNotSent->isVisible());
        EXPECT_EQ(mm2->StaticTextNotSent->text(), QString::fromUtf8(expected[i]));
        EXPECT_EQ(captionProblem(mm2->StaticTextNotSent), QString());
        EXPECT_TRUE(mm2->centralWidget()->rect().contains(mm2->StaticTextNotSent->geometry()));
        EXPECT_GE(QFontInfo(mm2->StaticTextNotSent->font()).pointSizeF(), 7.0);
    }
    // A click that goes out takes the note away.
    app.gEthernetProtocol = 1;
    central.setEchoCommands(false);
    click(mm2, 0, keyboard::keyLeft(4), 10);
    EXPECT_EQ(mm2->keys.StateOf(5), KeyState::Red);
    EXPECT_FALSE(mm2->StaticTextNotSent->isVisible());
    ASSERT_TRUE(central.waitForFrames(2));

    // After a disconnect the next click is answered the same way.
    app.gBroadcastOutDevice->Close();
    const int beeps = dialogs.beeps;
    click(mm2, 0, keyboard::keyLeft(5), 40);
    EXPECT_EQ(mm2->keys.StateOf(6), KeyState::Invalid);
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_TRUE(mm2->StaticTextNotSent->isVisible());
    EXPECT_TRUE(app.trafficLog().lines().last().endsWith(QStringLiteral(" 6 not sent - no connection to the central")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Keyboards, TheCodeComesFromTheLinkInUse)
{
    // Opened while TCP was chosen, the keyboard still switches over UDP once that is in use.
    App::get().gEthernetProtocol = 0;
    WindowKeyboard *dcc = keyboard("DCC");
    EXPECT_EQ(dcc->keys.thisActualSyntax, 53);
    App::get().gEthernetProtocol = 1;
    central.setEchoCommands(false);
    click(dcc, 0, keyboard::keyLeft(0), 10);
    ASSERT_TRUE(central.waitForFrames(2));
    EXPECT_EQ(hexOf(central.frames()[0].bytes), "00 16 03 00 06 00 00 38 00 00 01 00 00");
    EXPECT_EQ(dcc->keys.StateOf(1), KeyState::Red);
}

TEST_F(Keyboards, ReportsOfTheCentralColourTheKeys)
{
    App &app = App::get();
    WindowKeyboard *mm2 = keyboard("MM2", &app.gWindowKeyboardMM2);
    WindowKeyboard *dcc = keyboard("DCC", &app.gWindowKeyboardDCC);
    WindowKeyboard *routes = keyboard("Memory-Routes", &app.gWindowKeybMemoryRoutes);
    mm2->close(); // a hidden keyboard keeps receiving
    struct Case
    {
        QByteArray frame;
        WindowKeyboard *window;
        qint64 address, state;
    };
    const std::vector<Case> cases = {
        {report(cmd::Accessory, be32(0x3004) + fromHex("00 01")), mm2, 5, KeyState::Red},
        {report(cmd::Accessory, be32(0x3004) + fromHex("01 01")), mm2, 5, KeyState::Green},
        {report(cmd::Accessory, be32(0x3802) + fromHex("03 01")), dcc, 3, KeyState::Blue},
        {report(cmd::Accessory, be32(0x3802) + fromHex("02 01")), dcc, 3, KeyState::Yellow},
        {report(cmd::MemoryRoute, be32(3) + fromHex("01 00")), routes, 3, KeyState::Green},
        {report(cmd::MemoryRoute, be32(4) + fromHex("00 00")), routes, 4, KeyState::Red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(hexOf(c.frame));
        ASSERT_TRUE(central.inject(c.frame));
        EXPECT_TRUE(central.waitUntil([&] { return c.window->keys.StateOf(c.address) == c.state; }));
    }
    EXPECT_FALSE(mm2->isVisible());
}

TEST_F(Keyboards, SensorEventsFillTheListOfTheirDevice)
{
    const auto event = [](int device, int contact, int state) {
        return makeFrame(cmd::S88Event, true, 0x4711,
                         be16(device) + be16(contact) + QByteArray(1, char(!state)) +
                             QByteArray(1, char(state)) + be16(100));
    };
    ASSERT_TRUE(central.inject(event(5, 12, 1)));
    ASSERT_TRUE(central.waitUntil([&] { return windows.size() == 1; }));
    WindowKeyboard *five = windows[0];
    EXPECT_TRUE(five->IsSensorList());
    EXPECT_EQ(five->GetGeraeteKenner(), 5);
    EXPECT_TRUE(central.waitUntil([&] { return five->keys.StateOf(12) == KeyState::Yellow; }));

    ASSERT_TRUE(central.inject(event(0, 3, 1)));
    ASSERT_TRUE(central.inject(event(5, 12, 0)));
    ASSERT_TRUE(central.waitUntil([&] { return five->keys.StateOf(12) == KeyState::Invalid; }));
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->GetGeraeteKenner(), 0);
    EXPECT_EQ(windows[1]->keys.StateOf(3), KeyState::Yellow);
    EXPECT_EQ(five->keys.StateOf(3), KeyState::Invalid);

    // Keyboards of other kinds never take sensor events, whatever their device id.
    WindowKeyboard *mm2 = keyboard("MM2");
    ASSERT_TRUE(central.inject(event(0, 4, 1)));
    ASSERT_TRUE(central.waitUntil([&] { return windows[1]->keys.StateOf(4) == KeyState::Yellow; }));
    EXPECT_EQ(mm2->keys.StateOf(4), KeyState::Invalid);
}

// The report that opens a list only builds it; the list shows on the next turn of the event
// loop, with its title and the reported state.
TEST_F(Keyboards, AListThatAReportOpensIsShownOnTheNextTurn)
{
    bool visibleWhenMade = true;
    ReplyRoutes::get().createSensorListWindow = [&, create = ReplyRoutes::get().createSensorListWindow](qint64 id) {
        QObject *window = create(id);
        visibleWhenMade = qobject_cast<QWidget *>(window)->isVisible();
        return window;
    };
    ASSERT_TRUE(central.inject(makeFrame(cmd::S88Event, true, 0x4711,
                                         be16(7) + be16(2) + fromHex("00 01") + be16(100))));
    ASSERT_TRUE(central.waitUntil([&] { return windows.size() == 1; }));
    WindowKeyboard *list = windows[0];
    EXPECT_FALSE(visibleWhenMade);
    EXPECT_EQ(list->keys.StateOf(2), KeyState::Yellow);
    ASSERT_TRUE(central.waitUntil([&] { return list->isVisible(); }));
    EXPECT_EQ(list->windowTitle(), App::get().LanguageStringSingleListOfSensors() + " #7");

    // The sensor-list menu shows its list at once.
    App &app = App::get();
    const qsizetype entry = app.sensorListEntries.add(QStringLiteral("Feedback sensor list #9"));
    app.ShowRegistriesInMenus();
    QAction *item = MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), entry);
    ASSERT_TRUE(item);
    item->trigger();
    auto *menuList = qobject_cast<WindowKeyboard *>(app.sensorListEntries.entries().at(entry).window.data());
    ASSERT_TRUE(menuList);
    windows.emplace_back(menuList);
    EXPECT_TRUE(menuList->isVisible());
}

// Building and painting a list ahead of any report leaves nothing behind: no window, no list a
// report would find.
TEST_F(Keyboards, PreparingTheFirstListLeavesNoWindow)
{
    const QList<ProgramWindow *> before = ProgramWindow::windows();
    WindowKeyboard::PrepareFirstSensorList();
    // Element by element: QList's own comparison hands memcmp the null data of an empty list.
    const QList<ProgramWindow *> after = ProgramWindow::windows();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.cbegin(), after.cend(), before.cbegin(), before.cend()));
    EXPECT_EQ(ReplyRoutes::get().keyboards.count(), 0);
    ASSERT_TRUE(central.inject(makeFrame(cmd::S88Event, true, 0x4711,
                                         be16(0) + be16(1) + fromHex("00 01") + be16(100))));
    ASSERT_TRUE(central.waitUntil([&] { return windows.size() == 1; }));
    EXPECT_EQ(windows[0]->GetGeraeteKenner(), 0);
}

TEST_F(Keyboards, AZazuD88ListAsksForItsDeviceIdAndShowsTheAnswer)
{
    BusDevice zazu(0x53383801, 0x0040);
    zazu.identifier = 7;
    central.addBusDevice(zazu);
    // As the sensor-list menu makes the list of a ZazuD88 entry: id from the entry, the UID,
    // and the query at once.
    WindowKeyboard *list = WindowKeyboard::CreateSensorListWindow(5, QStringLiteral("53383801"));
    windows.emplace_back(list);
    EXPECT_EQ(list->GetGeraeteKenner(), 5);
    EXPECT_EQ(list->StaticTextZazuD88UID->text(), "ZazuD88: 0x53383801");
    ASSERT_TRUE(central.waitForCommand(cmd::System));
    EXPECT_EQ(hexOf(central.frames(cmd::System).first().bytes), "00 00 03 00 05 53 38 38 01 0C 00 00 00");
    ASSERT_TRUE(central.waitUntil([&] { return list->GetGeraeteKenner() == 7; }));
    App::get().gLanguage = 0;
    list->SetGeraeteKenner(list->GetGeraeteKenner()); // the label in the current language
    EXPECT_EQ(list->StaticTextGeraetekenner->text(), "ID = 7 (Geraetekenner)");
    EXPECT_TRUE(list->StaticTextGeraetekenner->isVisibleTo(list));

    // A master list (no UID) asks nothing.
    central.clearRecords();
    keyboard("Sensors")->RequestRealGeraetekenner();
    App::get().gBroadcastOutDevice->SendBytesCS2(makeFrame(0x7E, false, 0x0300));
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(central.frames().first().parsed().command, 0x7E);
}

TEST_F(Keyboards, TheDeviceIdCanBeTypedByHand)
{
    App::get().gLanguage = 0;
    WindowKeyboard *list = keyboard("Sensors");
    list->SetGeraeteKenner(4);
    list->BevelButtonEditGeraetekenner->click();
    EXPECT_TRUE(list->EditFieldGeraetekenner->isVisibleTo(list));
    EXPECT_EQ(list->EditFieldGeraetekenner->text(), "4");
    EXPECT_EQ(list->StaticTextGeraetekenner->text(), "ID = ");
    const int labelLeft = list->StaticTextGeraetekenner->x();
    list->EditFieldGeraetekenner->setText(QStringLiteral("12.7"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(list->EditFieldGeraetekenner, &enter);
    EXPECT_FALSE(list->EditFieldGeraetekenner->isVisibleTo(list));
    EXPECT_EQ(list->GetGeraeteKenner(), 12);
    EXPECT_EQ(list->StaticTextGeraetekenner->x(), labelLeft + 55);
    EXPECT_EQ(list->StaticTextGeraetekenner->text(), "ID = 12 (Geraetekenner)");
    list->BevelButtonEditGeraetekenner->click();
    list->EditFieldGeraetekenner->setText(QStringLiteral("abc"));
    list->BevelButtonEditGeraetekenner->click();
    EXPECT_EQ(list->GetGeraeteKenner(), 0);
}

// Reports find a list by the device it shows now: an identifier typed into it takes that
// device's reports, and a list that is gone is never reported to (its device gets a new one).
TEST_F(Keyboards, ReportsGoToTheListOfTheDeviceItShowsNowAndNeverToOneThatIsGone)
{
    const auto event = [](int device, int contact) {
        return makeFrame(cmd::S88Event, true, 0x4711, be16(device) + be16(contact) + fromHex("00 01") + be16(100));
    };
    ASSERT_TRUE(central.inject(event(5, 1)));
    ASSERT_TRUE(central.waitUntil([&] { return windows.size() == 1; }));
    const QPointer<WindowKeyboard> list = windows[0];
    EXPECT_EQ(list->keys.StateOf(1), KeyState::Yellow);

    // The user types into a list on screen: the list is shown a turn after it is made.
    ASSERT_TRUE(central.waitUntil([&] { return list->isVisible(); }));
    list->BevelButtonEditGeraetekenner->click();
    list->EditFieldGeraetekenner->setText(QStringLiteral("9"));
    list->BevelButtonEditGeraetekenner->click();
    ASSERT_EQ(list->GetGeraeteKenner(), 9);
    ASSERT_TRUE(central.inject(event(9, 2)));
    ASSERT_TRUE(central.waitUntil([&] { return list->keys.StateOf(2) == KeyState::Yellow; }));
    EXPECT_EQ(windows.size(), 1u);

    // Device 5 has no list now: its next report opens one.
    ASSERT_TRUE(central.inject(event(5, 3)));
    ASSERT_TRUE(central.waitUntil([&] { return windows.size() == 2; }));
    EXPECT_EQ(windows[1]->GetGeraeteKenner(), 5);
    EXPECT_EQ(windows[1]->keys.StateOf(3), KeyState::Yellow);
    EXPECT_EQ(list->keys.StateOf(3), KeyState::Invalid);

    delete list.data();
    ASSERT_TRUE(central.inject(event(9, 4)));
    ASSERT_TRUE(central.waitUntil([&] { return windows.size() == 3; }));
    EXPECT_EQ(windows[2]->GetGeraeteKenner(), 9);
    EXPECT_EQ(windows[2]->keys.StateOf(4), KeyState::Yellow);
}

TEST_F(Keyboards, ThePointerFindsTheKeyUnderIt)
{
    WindowKeyboard *mm2 = keyboard("MM2");
    WindowKeyboard *sensors = keyboard("Sensors");
    struct Case
    {
        WindowKeyboard *window;
        int x, y;
        qint64 hovered;
    };
    const std::vector<Case> cases = {
        {mm2, 5, 10, 1},       {mm2, 115, 10, 5},    {mm2, 122, 60, 21},  {mm2, 449, 100, 32},
        {mm2, 452, 10, -1},    {mm2, 36, 10, 2},     {mm2, 233, 53, 9},   {mm2, 234, 54, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        c.window->keys.thisMouseOverAddr = 99;
        move(c.window, c.x, c.y);
        EXPECT_EQ(c.window->keys.thisMouseOverAddr, c.hovered);
    }
    // Past the last address of the sensor list's short last row: no key.
    sensors->ListboxModule->SetScrollOffset(4095 * 54);
    const int lastTop = sensors->ListboxModule->RowTop(4095);
    move(sensors, keyboard::keyLeft(14) + 1, lastTop + 5);
    EXPECT_EQ(sensors->keys.thisMouseOverAddr, 65535);
    move(sensors, keyboard::keyLeft(15) + 1, lastTop + 5);
    EXPECT_EQ(sensors->keys.thisMouseOverAddr, -1);

    // The magnifier follows only when it is switched on, and leaving the list clears it.
    move(mm2, 10, 10);
    EXPECT_FALSE(mm2->CanvasWhereIAm->isVisible());
    mm2->keys.thisUseCaptionMagnifier = true;
    move(mm2, keyboard::keyLeft(6) + 1, 60);
    EXPECT_EQ(mm2->keys.thisMouseOverAddr, 23);
    EXPECT_TRUE(mm2->CanvasWhereIAm->isVisible());
    const QPoint listTopLeft = mm2->ListboxModule->viewport()->mapTo(mm2->centralWidget(), QPoint(0, 0));
    EXPECT_EQ(mm2->CanvasWhereIAm->pos(), listTopLeft + QPoint(26 * 6 + 2 + 8, 54));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mm2->ListboxModule, &leave);
    EXPECT_EQ(mm2->keys.thisMouseOverAddr, -1);
    EXPECT_FALSE(mm2->CanvasWhereIAm->isVisible());
}

TEST_F(Keyboards, TheWindowHidesOnCloseAndKeepsItsGridInside)
{
    WindowKeyboard *mm2 = keyboard("MM2");
    mm2->SetWeichenstellungOfButtonsBlue(7);
    EXPECT_FALSE(mm2->close());
    EXPECT_FALSE(mm2->isVisible());
    mm2->show();
    EXPECT_EQ(mm2->keys.StateOf(7), KeyState::Blue);
    mm2->resize(470, 64);
    QApplication::processEvents();
    EXPECT_EQ(mm2->ListboxModule->height(), qMax(0, mm2->centralWidget()->height() - 60));
    EXPECT_EQ(mm2->ListBottomBack->geometry().bottom(), mm2->centralWidget()->height() - 1);
    mm2->resize(900, 600);
    EXPECT_LE(mm2->width(), 470);

    // At quit the close goes through.
    App::get().gQuitStage = QuitStage::Ending;
    EXPECT_TRUE(mm2->close());
}

// Each key shows its address with three digits at least, in a 10-point typewriter font, standing on
// the line 15 pixels down, 3 pixels left of its lamps; the row in focus shows them in white.
TEST_F(Keyboards, KeysShowTheirAddresses)
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    const auto band = [](WindowKeyboard *w, int row) {
        QImage out(470, 54, QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter g(&out);
        w->ListboxModule_CellBackgroundPaint(g, row, 0, out.rect());
        g.end();
        return out.copy(0, 0, 470, 20);
    };
    const auto expected = [&font](qint64 first, int keys) {
        QImage out(470, 54, QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter g(&out);
        g.setFont(font);
        g.setPen(Qt::black);
        for (int k = 0; k < keys; ++k)
            g.drawText(keyboard::keyLeft(k) - 3, 15, QStringLiteral("%1").arg(first + k, 3, 10, QLatin1Char('0')));
        g.end();
        return out.copy(0, 0, 470, 20);
    };
    WindowKeyboard *dcc = keyboard("DCC");
    EXPECT_EQ(band(dcc, 0), expected(1, 16));
    EXPECT_EQ(band(dcc, 1), expected(17, 16));
    WindowKeyboard *sensors = keyboard("Sensors");
    EXPECT_EQ(band(sensors, 700), expected(11201, 16));
    EXPECT_EQ(band(sensors, 4095), expected(65521, 15));
}

TEST_F(Keyboards, KeysShowTheLampsOfTheirState)
{
    // The lamp as it looks drawn on a white cell.
    const auto lamp = [](const char *colour) {
        const QImage picture =
            platform::picture(QStringLiteral("RadioButton%1.png").arg(QString::fromLatin1(colour)));
        QImage out(picture.size(), QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter(&out).drawImage(0, 0, picture);
        return out;
    };
    const auto cell = [](WindowKeyboard *w, int row) {
        QImage out(470, 54, QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter g(&out);
        w->ListboxModule_CellBackgroundPaint(g, row, 0, out.rect());
        return out;
    };
    WindowKeyboard *dcc = keyboard("DCC");
    WindowKeyboard *sensors = keyboard("Sensors");
    struct Case
    {
        qint64 state;
        const char *upper, *lower, *sensor;
    };
    const Case cases[] = {
        {KeyState::Green, "DarkRed", "LightGreen", "LightGreen"},
        {KeyState::Red, "LightRed", "DarkGreen", "Black"},
        {KeyState::Yellow, "DarkRed", "LightYellow", "LightYellow"},
        {KeyState::Blue, "LightBlue", "DarkGreen", "Black"},
        {KeyState::Invalid, "DarkRed", "DarkGreen", "Black"},
    };
    // Row 1 holds addresses 17 to 32: key k shows address 17 + k.
    for (int k = 0; k < 5; ++k) {
        dcc->SetWeichenstellungOfButtons(17 + k, cases[k].state);
        sensors->SetWeichenstellungOfButtons(17 + k, cases[k].state);
    }
    const QImage dccRow = cell(dcc, 1);
    const QImage sensorRow = cell(sensors, 1);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(cases[k].state);
        const int x = keyboard::keyLeft(k);
        EXPECT_EQ(dccRow.copy(x, 20, 16, 16), lamp(cases[k].upper));
        EXPECT_EQ(dccRow.copy(x, 36, 16, 16), lamp(cases[k].lower));
        EXPECT_EQ(sensorRow.copy(x, 36, 16, 16), lamp(cases[k].sensor));
        // A sensor has no upper lamp.
        EXPECT_EQ(sensorRow.copy(x, 20, 16, 16).pixel(8, 8), QColor(Qt::white).rgb());
    }
    // The last sensor row has 15 keys: nothing is drawn at the sixteenth place.
    const QImage last = cell(sensors, 4095);
    const QImage empty = last.copy(keyboard::keyLeft(15), 20, 16, 32);
    QImage white(empty.size(), empty.format());
    white.fill(Qt::white);
    EXPECT_EQ(empty, white);
    EXPECT_NE(last.copy(keyboard::keyLeft(14), 36, 16, 16), white.copy(0, 0, 16, 16));
}

TEST_F(Keyboards, TitlesAndMenusFollowTheLanguage)
{
    struct Case
    {
        qint64 language;
        const char *kind;
        qint64 deviceId;
        QString title;
    };
    const std::vector<Case> cases = {
        {0, "MM2", 0, "Keyboard   MM2"},
        {26, "DCC", 0, "Keyboard   DCC"},
        {2, "Memory-Routes", 0, "Memory  Fahrstrassen"},
        {11, "Memory-Routes", 0, QStringLiteral("\u30e1\u30e2\u30ea\u306e\u30eb\u30fc\u30c8   Memory  routes")},
        {11, "Sensors", 0, "Master-CS2 #0"},
        {0, "Sensors", 12, "Feedback sensor list #12"},
        {0, "Unknown", 0, "Keyboard"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.language));
        App::get().gLanguage = c.language;
        WindowKeyboard *w = keyboard(c.kind);
        w->SetGeraeteKenner(c.deviceId);
        w->AdjustMenusToLanguage();
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->BevelButtonEditGeraetekenner->isVisibleTo(w), w->IsSensorList());
    }

    // A change of language re-titles every keyboard, hidden ones too, and re-captions the items.
    App &app = App::get();
    WindowKeyboard *routes = keyboard("Memory-Routes");
    WindowKeyboard *sensors = keyboard("Sensors");
    sensors->SetGeraeteKenner(3);
    routes->hide();
    app.SetLanguage(2);
    EXPECT_EQ(routes->windowTitle(), "Memory  Fahrstrassen");
    EXPECT_EQ(sensors->windowTitle(), app.LanguageStringSingleListOfSensors() + " #3");
    EXPECT_EQ(MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose"))->text(), "Schliessen");
    app.SetLanguage(0);
    EXPECT_EQ(routes->windowTitle(), "Memory  routes");
    EXPECT_EQ(sensors->windowTitle(), "Feedback sensor list #3");
    EXPECT_EQ(MenuBar1::get().item(QStringLiteral("CommunicateKeyboardMM2"))->text(), "Keyboard   MM2...");
}

TEST_F(Keyboards, ASensorListChosenFromTheMenuComesToTheFrontWithTheFocus)
{
    testsupport::QtWarnings warnings;
    App &app = App::get();
    app.sensorListEntries.add(QStringLiteral("Feedback sensor list #5"));
    app.ShowRegistriesInMenus();
    // Another window has the focus first.
    WindowKeyboard *other = keyboard("MM2");
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));

    for (const qint64 index : {qint64(0), qint64(1), qint64(0)}) {
        SCOPED_TRACE(index);
        QAction *item = MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), index);
        ASSERT_TRUE(item);
        item->trigger();
        auto *list = qobject_cast<WindowKeyboard *>(app.sensorListEntries.entries().at(index).window.data());
        ASSERT_TRUE(list);
        windows.emplace_back(list);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(list)) << "the list has the focus";
        EXPECT_EQ(QApplication::activeWindow(), list);
    }
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
}
