// The setup window driven as a user drives it: filled from the stored settings, the controls
// for each device kind and protocol, the adapter pop-up, the texts, the ping list and closing.
#include "app/App.h"
#include "app/SerialPortList.h"
#include "app/ui/MenuBar1.h"
#include "can/ReplySinks.h"
#include "setup/ui/WindowUDPSetup.h"
#include "platform/NetworkCards.h"
#include "support/CaptionFit.h"
#include "support/PingedDevices.h"
#include "support/RecordingDialogs.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the one setup window through its own controls and checks both what it shows and what
// reaches App. SetUp() clears the window, the settings and the reply routes, a test then writes
// the stored settings it needs, and open() builds the window from them, so settings meant for the
// first filling have to be written before open(). Later steps go through choose(), clicks, typed
// text or an explicit refill, and the results are read back from the widgets and from App::get().
// Answers from devices enter through ReplyRoutes and appear in the ping list without a refresh
// call. Tests that measure the layout per language call SetUp() again inside their loop to get a
// new window for each pass.
class SetupWindow : public ::testing::Test
{
protected:
    // The window goes first, while the settings and reply routes it was opened with still stand.
    // Deleting a null pointer does nothing. Because some tests call this in the middle of their
    // body, it must stay repeatable, and widget pointers taken before such a call are dangling
    // afterwards.
    void SetUp() override
    {
        delete WindowUDPSetup::existing();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    // Closing only hides the window, so without the delete here it would live on after the test
    // that opened it. The order is the same as in SetUp().
    void TearDown() override
    {
        delete WindowUDPSetup::existing();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // instance() hands back the same window once there is one, even after it was closed. A second
    // open() in a test therefore does not build the controls anew from settings changed in
    // between.
    static WindowUDPSetup *open() { return WindowUDPSetup::instance(); }

    // A choice in a pop-up as the user makes it.
    static void choose(QComboBox *popup, int row)
    {
        // setCurrentIndex() does not emit activated(), which QComboBox keeps for choices made by
        // the user, so the signal is emitted by hand. The index is set first so that a handler
        // that reads currentIndex() already finds the new row.
        popup->setCurrentIndex(row);
        emit popup->activated(row);
    }

    // isHidden() tells whether the widget itself was hidden, which also works while the window has
    // not been shown. isVisible() would be false for every child of such a window and could not
    // tell the layouts apart.
    static bool shown(QWidget *w) { return !w->isHidden(); }

    // Being a member, it is built before SetUp() and destroyed after TearDown(), so it covers the
    // window's creation as well as its deletion. Tests read its messages list to require that no
    // box came up.
    testsupport::RecordingDialogs dialogs;
};

} // namespace

TEST_F(SetupWindow, FirstStartShowsTheNetworkControlsWithoutAProtocol)
{
    WindowUDPSetup *w = open();
    EXPECT_FALSE(w->isVisible());
    // QComboBox uses -1 for no chosen row. The kind pop-up already stands on row 0, the network,
    // so the network controls show although no protocol has been picked.
    EXPECT_EQ(w->PopupMenuProtocol->currentIndex(), -1);
    EXPECT_EQ(w->PopupMenuUnit->currentIndex(), 0);
    EXPECT_TRUE(shown(w->EditFieldServerIP) && shown(w->EditFieldBroadcastPortOut) && shown(w->PopupMenuProtocol)
                && shown(w->BevelButtonScanNetwork) && shown(w->GroupBoxIconPaths));
    // The incoming port and the two direction captions belong to protocol row 1 and stay hidden
    // until that row is chosen or stored.
    EXPECT_FALSE(shown(w->EditFieldBroadcastPortIn) || shown(w->StaticTextEthernetIncoming)
                 || shown(w->StaticTextEthernetOutgoing));
    EXPECT_FALSE(shown(w->PopupMenuBaud) || shown(w->CheckBoxCTSon) || shown(w->CheckBoxCCSchnitteBootloaderOnInit));
    EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_EQ(w->EditFieldBroadcastPortOut->text(), QStringLiteral("15731"));
    EXPECT_EQ(w->EditFieldBroadcastPortIn->text(), QStringLiteral("15730"));
    // The 21 rates have rows 0 to 20. The row number is what a later choice stores, so inserting
    // or reordering rates would change the meaning of stored settings.
    EXPECT_EQ(w->PopupMenuBaud->count(), 21);
    EXPECT_EQ(w->PopupMenuBaud->currentText(), QStringLiteral("500000"));
    EXPECT_EQ(w->PopupMenuData->currentText(), QStringLiteral("8"));
    EXPECT_EQ(w->PopupMenuStop->currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->ListBoxPingResults->model()->rowCount(), 0);
    // The form's place and size, moved right of the icon paths and widened for whole headings
    // where the language needs it.
    const QRect ping = w->ListBoxPingResults->geometry();
    EXPECT_EQ(ping.topLeft().y(), 4);
    EXPECT_EQ(ping.height(), 144);
    EXPECT_GE(ping.x(), 513);
    // QRect::right() is the last column inside the rectangle, left + width - 1. Adding 1 gives the
    // first free column, so a list starting exactly there touches the group box without
    // overlapping it.
    EXPECT_GE(ping.x(), w->GroupBoxIconPaths->geometry().right() + 1);
    EXPECT_GE(ping.width(), 220);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SetupWindow, OpensFromTheStoredSettings)
{
    App &app = App::get();
    app.gDevice = 13;
    app.gEthernetProtocol = 1;
    app.gEthernetAddr = QStringLiteral("192.168.1.70");
    // A zero port stands for "not set": both the field and the setting come back as 15730. The
    // outgoing port below is not zero and is kept as 15000.
    app.gBroadcastPortIn = 0;
    app.gBroadcastPortOut = 15000;
    // A stored 2 ticks the box and is written back as 1, so after opening the setting holds the
    // plain ticked value.
    app.gEthernetTryToStartup = 2;
    // This is a row number, not a rate: row 20 is the last of the 21 rates and reads 1843200.
    // Parity works the same way, with row 2 reading "even".
    app.gComBaud = 20;
    app.gComParity = 2;
    app.gComCTS = true;
    app.gSyntaxCS2AutomaticBootAfterInit = false;
    // 201 and a false gUseEthernet are the values of the serial interface and contradict the
    // network kind stored above. Opening has to derive both again from kind 13 and protocol 1,
    // which gives 61 and true.
    app.gSyntax = 201;
    app.gUseEthernet = false;
    WindowUDPSetup *w = open();

    EXPECT_EQ(w->PopupMenuProtocol->currentIndex(), 1);
    EXPECT_EQ(w->EditFieldServerIP->text(), QStringLiteral("192.168.1.70"));
    EXPECT_EQ(w->EditFieldBroadcastPortIn->text(), QStringLiteral("15730"));
    EXPECT_EQ(app.gBroadcastPortIn, 15730) << "a stored 0 becomes the default";
    EXPECT_EQ(w->EditFieldBroadcastPortOut->text(), QStringLiteral("15000"));
    EXPECT_TRUE(w->CheckBoxEthernetAutomaticStartup->isChecked());
    EXPECT_EQ(app.gEthernetTryToStartup, 1);
    EXPECT_EQ(w->PopupMenuBaud->currentText(), QStringLiteral("1843200"));
    EXPECT_EQ(w->PopupMenuParity->currentText(), QStringLiteral("even"));
    EXPECT_TRUE(w->CheckBoxCTSon->isChecked());
    EXPECT_FALSE(w->CheckBoxCCSchnitteBootloaderOnInit->isChecked());
    EXPECT_TRUE(shown(w->EditFieldBroadcastPortIn) && shown(w->StaticTextEthernetOutgoing));
    // Protocol, address and both ports are complete here, so Disconnect is available straight
    // after opening, unlike on a first start without a protocol.
    EXPECT_TRUE(w->PushButtonEthernetDisconnect->isEnabled());
    EXPECT_EQ(app.gSyntax, 61) << "the link choice follows the stored protocol at start";
    EXPECT_TRUE(app.gUseEthernet);
    EXPECT_EQ(app.gComBaud, 20);
}

// Kind 9 is the serial interface. The test checks the derived link settings, the exact places of
// the serial controls, and that the network controls give way to them.
TEST_F(SetupWindow, StoredSerialKindLaysOutTheSerialBlock)
{
    App &app = App::get();
    app.gDevice = 9;
    app.gComBaud = 500000; // a rate stored as such stays as it is
    WindowUDPSetup *w = open();

    EXPECT_EQ(app.gDevice, 9);
    EXPECT_EQ(app.gSyntax, 201);
    EXPECT_FALSE(app.gUseEthernet);
    // 500000 lies far outside the rows 0 to 20, yet opening must not turn it into a row number or
    // reset it.
    EXPECT_EQ(app.gComBaud, 500000);
    EXPECT_EQ(w->PopupMenuUnit->currentIndex(), 1);
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("COM-Port:"));
    // The three widget lists and the two tables of tops run in parallel: index i is one line of
    // the block. A control added to one list needs its partner in the others, or the loop below
    // compares the wrong pairs.
    const QList<QWidget *> labels = {w->StaticTextBaudrate, w->StaticTextDatabits, w->StaticTextParity,
                                     w->StaticTextStoppbits};
    const QList<QWidget *> popups = {w->PopupMenuBaud, w->PopupMenuData, w->PopupMenuParity, w->PopupMenuStop};
    const QList<QWidget *> boxes = {w->CheckBoxCTSon, w->CheckBoxInitByBreak, w->CheckBoxDTRon,
                                    w->CheckBoxLeaveDTRon};
    const int labelTops[] = {94, 119, 144, 169};
    const int boxTops[] = {94, 115, 146, 167};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labels[i]->pos(), QPoint(20, labelTops[i])) << i;
        // A pop-up sits one pixel higher than its label, for example 93 beside a label at 94. The
        // check boxes have their own tops, which do not follow the label spacing of 25.
        EXPECT_EQ(popups[i]->pos(), QPoint(104, labelTops[i] - 1)) << i;
        EXPECT_EQ(boxes[i]->pos(), QPoint(214, boxTops[i])) << i;
        EXPECT_TRUE(shown(labels[i]) && shown(popups[i]) && shown(boxes[i])) << i;
    }
    EXPECT_TRUE(shown(w->CheckBoxCCSchnitteBootloaderOnInit));
    // The casts give the braced list a single element type. Without them the list would mix
    // pointers to different widget classes and its type could not be deduced.
    for (QWidget *network : {(QWidget *)w->PopupMenuProtocol, (QWidget *)w->EditFieldServerIP,
                             (QWidget *)w->EditFieldBroadcastPortOut, (QWidget *)w->EditFieldBroadcastPortIn,
                             (QWidget *)w->BevelButtonScanNetwork, (QWidget *)w->GroupBoxIconPaths,
                             (QWidget *)w->StaticTextEthernetIPHint})
        EXPECT_FALSE(shown(network)) << network->metaObject()->className();
    // Rows 0 to 2 are rescan, divider and "none", so a real port starts at row 3. Which row is
    // current depends on the machine, so the test checks that Connect agrees with the row instead
    // of expecting a fixed state.
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled() == (w->PopupMenuEthernetAdapter->currentIndex() > 2));
}

// Follows the link value gSyntax through the choices: 61 for protocol row 1, 51 for protocol row 0
// and 201 for the serial interface. gUseEthernet has to switch together with it.
TEST_F(SetupWindow, ChoosingKindAndProtocolStoresThemAndSwitchesTheControls)
{
    App &app = App::get();
    WindowUDPSetup *w = open();

    choose(w->PopupMenuProtocol, 1);
    EXPECT_EQ(app.gEthernetProtocol, 1);
    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_TRUE(shown(w->EditFieldBroadcastPortIn) && shown(w->StaticTextEthernetIncoming));

    choose(w->PopupMenuUnit, 1);
    EXPECT_EQ(app.gDevice, 9);
    EXPECT_EQ(app.gSyntax, 201);
    EXPECT_FALSE(app.gUseEthernet);
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("COM-Port:"));
    EXPECT_TRUE(shown(w->PopupMenuBaud));
    EXPECT_FALSE(shown(w->EditFieldServerIP) || shown(w->EditFieldBroadcastPortIn));

    // Going back to the network must restore 61 without the protocol being chosen again. The
    // choice made before the detour to the serial interface is kept and laid out once more,
    // incoming port included.
    choose(w->PopupMenuUnit, 0);
    EXPECT_EQ(app.gDevice, 13);
    EXPECT_EQ(app.gSyntax, 61);
    EXPECT_TRUE(app.gUseEthernet);
    EXPECT_TRUE(shown(w->EditFieldServerIP) && shown(w->EditFieldBroadcastPortIn));
    EXPECT_FALSE(shown(w->PopupMenuBaud));

    choose(w->PopupMenuProtocol, 0);
    EXPECT_EQ(app.gEthernetProtocol, 0);
    EXPECT_EQ(app.gSyntax, 51);
    EXPECT_TRUE(shown(w->EditFieldBroadcastPortOut));
    // Protocol row 0 needs only the outgoing port, so the incoming field and the direction
    // captions that tell two ports apart disappear again.
    EXPECT_FALSE(shown(w->EditFieldBroadcastPortIn) || shown(w->StaticTextEthernetOutgoing));
}

// Checks the rule behind the two buttons while the user types. With protocol 1 they need an
// acceptable address and both ports; with protocol 0 the incoming port does not count.
TEST_F(SetupWindow, TypedAddressAndPortsEnableConnectAndDisconnect)
{
    App &app = App::get();
    app.gEthernetProtocol = 1;
    WindowUDPSetup *w = open();
    // An address of numbers needs exactly four parts: 192.168.1 has three and 1.2.3.4.5 has five,
    // and both are refused. A host name such as cs3.local passes although it has only two. The
    // last two cases each leave one port empty.
    const struct {
        const char *address, *out, *in;
        bool enabled;
    } cases[] = {
        {"192.168.1.70", "15731", "15730", true}, {"192.168.1", "15731", "15730", false},
        {"1.2.3.4.5", "15731", "15730", false},   {"cs3.local", "15731", "15730", true},
        {"192.168.1.70", "15731", "", false},     {"192.168.1.70", "", "15730", false},
    };
    for (const auto &c : cases) {
        w->EditFieldServerIP->setText(QString::fromLatin1(c.address));
        w->EditFieldBroadcastPortOut->setText(QString::fromLatin1(c.out));
        w->EditFieldBroadcastPortIn->setText(QString::fromLatin1(c.in));
        // Checked only after all three fields are set, so the states passed through while typing,
        // with fields still left from the previous case, do not matter.
        EXPECT_EQ(w->PushButtonEthernetConnect->isEnabled(), c.enabled) << c.address << " " << c.out << " " << c.in;
        EXPECT_EQ(w->PushButtonEthernetDisconnect->isEnabled(), c.enabled) << c.address;
    }
    choose(w->PopupMenuProtocol, 0);
    w->EditFieldBroadcastPortOut->setText(QStringLiteral("15731"));
    w->EditFieldBroadcastPortIn->setText(QString());
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled()) << "TCP/IP needs no incoming port";
}

TEST_F(SetupWindow, AdapterPopupListsCardsAndStoresTheChoice)
{
    App &app = App::get();
    app.gLanguage = 0;
    app.gEthernetCard = -1;
    WindowUDPSetup *w = open();
    QComboBox *adapter = w->PopupMenuEthernetAdapter;
    // The rows 0 to 2 are read next, so a shorter pop-up has to end the test here. The cards start
    // at row 3.
    ASSERT_GE(adapter->count(), 3);
    EXPECT_EQ(adapter->itemText(0), QStringLiteral("rescan for ports"));
    EXPECT_EQ(adapter->itemText(1), QStringLiteral("-"));
    EXPECT_EQ(adapter->itemText(2), QStringLiteral("no port selected"));
    EXPECT_EQ(adapter->currentIndex(), 2);
    EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());
    EXPECT_EQ(adapter->count() - 3, platform::networkCardCount());
    // The second bound keeps the look-ups in MenuPortsPortNumbers below kMenuPortsRows on a
    // machine with very many cards. Such rows are still counted above but not compared.
    for (int row = 3; row < adapter->count() && row < WindowUDPSetup::kMenuPortsRows; ++row) {
        // Row 3 is card 0 and is called built-in; row 4 is card 1 and reads "Ethernet card #1".
        // The address in brackets comes from the same platform call, so the test holds on any
        // machine.
        const qint64 card = row - 3;
        EXPECT_EQ(w->MenuPortsPortNumbers[row], card);
        const QString name = card == 0 ? QStringLiteral("Ethernet (built-in)")
                                       : QStringLiteral("Ethernet card #") + QString::number(card);
        EXPECT_EQ(adapter->itemText(row),
                  name + QStringLiteral("   [") + platform::networkCardAddress(card) + QStringLiteral("]"));
    }
    // Without a network card only the three fixed rows exist, and the steps for choosing a card
    // are left out.
    if (adapter->count() > 3) {
        choose(adapter, 3);
        EXPECT_EQ(app.gEthernetCard, 0);
        EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
        // The two buttons follow different conditions. Choosing a card is enough for Connect here,
        // while Disconnect stays off with no protocol chosen.
        EXPECT_FALSE(w->PushButtonEthernetDisconnect->isEnabled());
    }
    choose(adapter, 1);
    EXPECT_EQ(adapter->currentIndex(), 2) << "the divider row acts as 'none'";
    EXPECT_EQ(app.gEthernetCard, -1);
    EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());

    // Written straight into the setting, so the pop-up still stands on "none" while a card is
    // stored. The rescan has to drop that card and store -1 rather than select it again.
    app.gEthernetCard = 0;
    choose(adapter, 0);
    EXPECT_EQ(adapter->currentIndex(), 2) << "after a rescan the user chooses again";
    EXPECT_EQ(app.gEthernetCard, -1);
    // The flag must be down again once the refill is over. Left set, it would make the handlers
    // ignore the user's later choices.
    EXPECT_FALSE(w->WeAreInitialisingPopupMenus);
}

// The first three rows of the adapter pop-up in each language, as a refill writes them (the
// accented letters as the special characters stand for them at start).
TEST_F(SetupWindow, AdapterPopupFirstRowsFollowTheLanguage)
{
    App &app = App::get();
    const struct
    {
        qint64 language;
        const char *rescan;
        const char *none; // nullptr: the shared "no port selected" text of that language
    } cases[] = {
        {0, "rescan for ports", "no port selected"},
        {1, "recherche d'interface encore un fois", nullptr},
        {2, "erneute Schnittstellensuche", "keine Schnittstelle gewaehlt"},
        {3, "interfaccia di ricerca ancora in tempo", nullptr},
        {4, "nieuwe zoekopdracht interfaces", "geen interface geselecteerd"},
        {5, "re soeka efter en interface", nullptr},
        {6, "re buscando una interfaz", nullptr},
        {7, "re pa udkig efter en interface", nullptr},
        {8, "re procurando uma interface", nullptr},
        {9, "re leter etter en interface", nullptr},
        {10, "rescan for ports", "no port selected"},
        {11, "\u4f7f\u7528\u53ef\u80fd\u306a\u30a4\u30f3\u30bf\u30fc\u30d5\u30a7\u30a4\u30b9\u306e\u305f\u3081\u306b\u518d\u5ea6\u30b9\u30ad\u30e3\u30f3", nullptr},
        {12, "rescan for ports", "no port selected"},
    };
    // One window serves all languages. The refill inside the loop has to replace the fixed rows
    // written for the language before, not add to them.
    WindowUDPSetup *w = open();
    QComboBox *adapter = w->PopupMenuEthernetAdapter;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        app.gLanguage = c.language;
        w->InitPopupMenuEthernetAdapaterToPortType();
        ASSERT_GE(adapter->count(), 3);
        EXPECT_EQ(adapter->itemText(0), QString::fromUtf8(c.rescan));
        EXPECT_EQ(adapter->itemText(1), QStringLiteral("-"));
        // Where the table has no text of its own, the row must equal what App returns for the same
        // language. A change to that shared text then needs no change here.
        EXPECT_EQ(adapter->itemText(2),
                  c.none ? QString::fromUtf8(c.none) : app.LanguageStringNoPortSelected());
    }
}

// Checks the order in which a stored device is looked up: by name first, by index only when the
// name is not found. This keeps the user's choice when the cards or ports are numbered differently
// from before.
TEST_F(SetupWindow, CardAndPortAreFoundByTheirStoredNames)
{
    App &app = App::get();
    // The cards are those of the machine running the test, so the test is skipped where there is
    // none.
    const qint64 cards = app.AnzahlNetworkCards();
    if (cards == 0)
        GTEST_SKIP() << "no network interface";
    const qint64 last = cards - 1;
    // The stored index no longer names the card; its name still does.
    app.gEthernetCard = -1;
    app.gEthernetCardName = platform::networkCardName(last);
    WindowUDPSetup *w = open();
    QComboBox *adapter = w->PopupMenuEthernetAdapter;
    // The row is the card's index plus the three fixed rows: with three cards the last has index 2
    // and stands in row 5. The index found by name is also written back to the setting.
    EXPECT_EQ(adapter->currentIndex(), 3 + last);
    EXPECT_EQ(app.gEthernetCard, last);
    EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());

    choose(adapter, 2);
    // Choosing "none" has to clear the name as well. A name left behind would bring the card back
    // at the next filling, since the name wins over the index.
    EXPECT_TRUE(app.gEthernetCardName.isEmpty());
    choose(adapter, 3);
    EXPECT_EQ(app.gEthernetCardName, platform::networkCardName(0));

    // A name that is gone leaves the stored index to choose.
    app.gEthernetCardName = QStringLiteral("no-such-card");
    app.gEthernetCard = last;
    w->InitPopupMenuEthernetAdapaterToPortType();
    // The unknown name does not reset the choice to "none"; the stored index still selects the
    // last card.
    EXPECT_EQ(adapter->currentIndex(), 3 + last);

    const qint64 ports = app.AnzahlComPorts();
    if (ports > 0) {
        // The kind changes while the window is open. The refill reads it again and lists ports
        // instead of cards without the kind pop-up being touched.
        app.gDevice = 9;
        app.gComPort = -1;
        app.gComPortName = app.NameComPort(ports - 1);
        w->InitPopupMenuEthernetAdapaterToPortType();
        // The same sum as for cards: with two ports the last has index 1 and stands in row 4.
        EXPECT_EQ(adapter->currentIndex(), 3 + ports - 1);
        EXPECT_EQ(app.gComPort, ports - 1);
    }
}

// Guards the number of system enumerations, not the rows themselves. Asking again for each row or
// name would show up here as a difference greater than 0 or 1.
TEST_F(SetupWindow, SerialPortsAreEnumeratedOncePerFillingNotPerRow)
{
    App &app = App::get();
    // A network central: opening the window and filling the card pop-up never asks for the
    // ports, even with a serial port stored from earlier use.
    app.gDevice = 0;
    app.gComPortName = QStringLiteral("ttyUSB0");
    // The counter is compared as a difference, so enumerations made by tests that ran earlier in
    // the same process do not count.
    const int before = SerialPortList::enumerations();
    WindowUDPSetup *w = open();
    w->InitPopupMenuEthernetAdapaterToPortType();
    w->InitPopupMenuEthernetAdapaterToPortType();
    EXPECT_EQ(SerialPortList::enumerations() - before, 0);
    // The serial interface: each filling lists the ports as they are now, one enumeration for
    // the whole pop-up, whatever the number of ports and their names.
    app.gDevice = 9;
    const int serialBefore = SerialPortList::enumerations();
    w->InitPopupMenuEthernetAdapaterToPortType();
    EXPECT_EQ(SerialPortList::enumerations() - serialBefore, 1);
    // This count, the name look-up and the matching by name all have to be answered from the list
    // the refill took. The difference checked at the end therefore still is 1.
    EXPECT_EQ(w->PopupMenuEthernetAdapter->count() - 3, app.AnzahlComPorts());
    // The result is not used; the call is made only to see whether it moves the counter.
    app.NameComPort(0);
    app.MatchStoredDevicesByName();
    EXPECT_EQ(SerialPortList::enumerations() - serialBefore, 1);
}

TEST_F(SetupWindow, SerialPortChoiceStoresIndexAndName)
{
    App &app = App::get();
    app.gDevice = 9;
    app.gComPort = 5;
    app.gComPortName = QStringLiteral("ttyS5");
    WindowUDPSetup *w = open();
    QComboBox *adapter = w->PopupMenuEthernetAdapter;
    EXPECT_EQ(adapter->count() - 3, app.AnzahlComPorts());
    choose(adapter, 2);
    EXPECT_EQ(app.gComPort, -1);
    // For a port, "none" stores the text of the row as the name. This differs from the card, whose
    // name becomes empty on the same choice.
    EXPECT_EQ(app.gComPortName, QStringLiteral("no port selected"));
    EXPECT_FALSE(w->PushButtonEthernetConnect->isEnabled());
    if (adapter->count() > 3) {
        choose(adapter, 3);
        EXPECT_EQ(app.gComPort, 0);
        EXPECT_EQ(app.gComPortName, adapter->itemText(3));
        EXPECT_TRUE(w->PushButtonEthernetConnect->isEnabled());
    }
}

TEST_F(SetupWindow, SerialSettingsAreStoredAsChosen)
{
    App &app = App::get();
    app.gDevice = 9;
    WindowUDPSetup *w = open();
    // What gets stored is the row number, here 14, and not the rate shown in that row. The other
    // three pop-ups store their rows likewise.
    choose(w->PopupMenuBaud, 14);
    choose(w->PopupMenuData, 2);
    choose(w->PopupMenuParity, 1);
    choose(w->PopupMenuStop, 0);
    // A click toggles, so the expected values depend on the defaults. DTR, CTS and "leave DTR"
    // start off and end true; "init by break" and the bootloader box start ticked and end false.
    w->CheckBoxDTRon->click();
    w->CheckBoxCTSon->click();
    w->CheckBoxLeaveDTRon->click();
    w->CheckBoxInitByBreak->click();
    w->CheckBoxCCSchnitteBootloaderOnInit->click();
    EXPECT_EQ(app.gComBaud, 14);
    EXPECT_EQ(app.gComBits, 2);
    EXPECT_EQ(app.gComParity, 1);
    EXPECT_EQ(app.gComStop, 0);
    EXPECT_TRUE(app.gComDTR);
    EXPECT_TRUE(app.gComCTS);
    EXPECT_TRUE(app.gComLeaveDTROnClose);
    EXPECT_FALSE(app.gComInitByBreak);
    EXPECT_FALSE(app.gSyntaxCS2AutomaticBootAfterInit);

    // While the adapter pop-up is rebuilt the handlers store nothing.
    w->WeAreInitialisingPopupMenus = true;
    // The pop-up itself does move to row 3 and the box does change, but nothing is stored: the
    // baud setting stays 14 and DTR stays true.
    choose(w->PopupMenuBaud, 3);
    w->CheckBoxDTRon->click();
    // No refill runs here that would take the flag down, so the test does it before going on to
    // the next clicks.
    w->WeAreInitialisingPopupMenus = false;
    EXPECT_EQ(app.gComBaud, 14);
    EXPECT_TRUE(app.gComDTR);

    w->CheckBoxEthernetAutomaticStartup->click();
    EXPECT_EQ(app.gEthernetTryToStartup, 1);
    w->CheckBoxEthernetAutomaticStartup->click();
    EXPECT_EQ(app.gEthernetTryToStartup, 0);
}

TEST_F(SetupWindow, TextsFollowTheLanguageAndTheDeviceKind)
{
    // Languages 12 and 25 have to fall back to the English texts. The order matters too: each
    // language is applied to the window still carrying the texts of the one before.
    const struct {
        qint64 language;
        const char *unit, *connect, *baud;
    } cases[] = {
        {0, "Unit:", "Connect to CS2", "Baud:"},
        {2, "Zentrale:", "Verbinden mit CS2", "Baud:"},
        {1, "Unit\u00e9:", "Relier avec CS2", "Taux d. baud:"},
        {11, "装置:", "接続しなさい CS2", "ボーレート "},
        {12, "Unit:", "Connect to CS2", "Baud:"},
        {25, "Unit:", "Connect to CS2", "Baud:"},
    };
    App &app = App::get();
    WindowUDPSetup *w = open();
    for (const auto &c : cases) {
        app.gLanguage = c.language;
        app.AdjustMenusToLanguage();
        w->AdjustControlsToLanguage();
        EXPECT_EQ(w->windowTitle(), app.LanguageStringInterfaceSetup()) << c.language;
        // The accented letters come from the special characters, as the program sets them.
        EXPECT_EQ(w->StaticTextUnit->text().size(), QString::fromUtf8(c.unit).size()) << c.language;
        if (c.language != 1) {
            EXPECT_EQ(w->StaticTextUnit->text(), QString::fromUtf8(c.unit)) << c.language;
        }
        EXPECT_EQ(w->PushButtonEthernetConnect->text(), QString::fromUtf8(c.connect)) << c.language;
        EXPECT_EQ(w->StaticTextBaudrate->text(), QString::fromUtf8(c.baud)) << c.language;
        EXPECT_EQ(w->GroupBoxIconPaths->title(), app.LanguageStringPathForLocoIcons()) << c.language;
    }
    app.gLanguage = 0;
    w->AdjustControlsToLanguage();
    EXPECT_EQ(w->CheckBoxEthernetAutomaticStartup->text(), QStringLiteral("automatic connection \non next startup"));
    EXPECT_EQ(w->PushButtonEthernetConnect->toolTip(), QStringLiteral("press here to connect to the CS2"));
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("Ethernet:"));
    // Only the setting changes, and the kind pop-up is not used. Adjusting the texts has to read
    // the kind again: the tool tip and the adapter label switch to the serial wording, while the
    // button's caption stays the same.
    app.gDevice = 9;
    w->AdjustControlsToLanguage();
    EXPECT_EQ(w->PushButtonEthernetConnect->toolTip(), QStringLiteral("press here to connect to the SerialPort"));
    EXPECT_EQ(w->StaticTextEthernetAdapter->text(), QStringLiteral("COM-Port:"));
    EXPECT_EQ(w->PushButtonEthernetConnect->text(), QStringLiteral("Connect to CS2"));
}

TEST_F(SetupWindow, PingListShowsTheDevicesThatAnswered)
{
    WindowUDPSetup *w = open();
    QAbstractItemModel *model = w->ListBoxPingResults->model();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Geraetekenner"));
    // The same UID and type are reported twice, as happens when a device answers more than one
    // ping. The list keeps one row for them, so three reports make two rows.
    ReplyRoutes::get().pingResults.AddPingResult(0x53383801, 0x40);
    ReplyRoutes::get().pingResults.AddPingResult(0x53383801, 0x40);
    ReplyRoutes::get().pingResults.AddPingResult(0x00000042, 0x10);
    ASSERT_EQ(model->rowCount(), 2);
    // UIDs appear as eight hex digits with leading zeros, so 0x42 reads 00000042. The type is
    // shown in decimal, so 0x40 reads 64.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("53383801"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("64"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("00000042"));
    ReplyRoutes::get().pingResults.SetGeraeteKenner(0x53383801, 7);
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("7"));
    ReplyRoutes::get().pingResults.clear();
    EXPECT_EQ(model->rowCount(), 0);
}

// Checks that the order of the ping list is the order of the sensor modules in the menu. Each step
// compares both, because a drag has to change the list that the menu is built from and not just
// the view.
TEST_F(SetupWindow, TheSensorListMenuFollowsThePingListAsTheUserDragsIt)
{
    WindowUDPSetup *w = open();
    w->show();
    QTableView *list = w->ListBoxPingResults;
    QAbstractItemModel *model = list->model();
    // The user can drag rows within the list, and only there.
    EXPECT_TRUE(list->dragEnabled());
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::InternalMove);
    PingResultList &pings = ReplyRoutes::get().pingResults;
    pings.AddPingResult(0x53383801, 64);
    pings.AddPingResult(0x43533201, 16);
    pings.AddPingResult(0x53383802, 64);
    pings.AddPingResult(0x53383803, 64);
    // 0x53383802 gets no identifier yet, which shows as empty brackets in the menu. 0x43533201 has
    // type 16 and gets no menu entry, so four rows give three modules behind the master.
    pings.SetGeraeteKenner(0x53383801, 1);
    pings.SetGeraeteKenner(0x53383803, 3);
    // The menu is brought up to date on request, so the check call has to come before reading. The
    // loop ends at the first index without an item.
    const auto menu = [] {
        App::get().CheckWindowListMenu(nullptr);
        QStringList out;
        for (int i = 0; QAction *entry = MenuBar1::get().item(QStringLiteral("ComSensorListMenuItem"), i); ++i)
            out << entry->text();
        return out;
    };
    const auto shownUIDs = [model] {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString();
        return out;
    };
    // The number after # belongs to the device and not to its row: 0x53383803 stays #3 even when
    // dragged to the top. The brackets hold the identifier.
    EXPECT_EQ(menu(), (QStringList{"Master-CS2 #0", "ZazuD88 0x53383801 #1 (1)", "ZazuD88 0x53383802 #2 ()",
                                   "ZazuD88 0x53383803 #3 (3)"}));

    // What a drag does: the rows the user picked up, dropped where the pointer lets go.
    const auto drag = [&](std::initializer_list<int> rows, int dropRow) {
        // All three cells of a picked row are passed, as a selection of whole rows would give
        // them.
        QModelIndexList picked;
        for (int r : rows)
            for (int c = 0; c < 3; ++c)
                picked << model->index(r, c);
        // mimeData() hands its object over to the caller, so it is freed here.
        std::unique_ptr<QMimeData> data(model->mimeData(picked));
        // A failing ASSERT inside a lambda leaves only the lambda. The test then goes on, and the
        // comparisons after the drag report the unchanged order.
        ASSERT_TRUE(data);
        ASSERT_TRUE(model->canDropMimeData(data.get(), Qt::MoveAction, dropRow, 0, QModelIndex()));
        EXPECT_TRUE(model->dropMimeData(data.get(), Qt::MoveAction, dropRow, 0, QModelIndex()));
    };
    // The last module dragged to the top; the selection moves with it.
    list->selectRow(3);
    // Dropping row 3 before row 0 turns the UIDs ending in 801, 3201, 802, 803 into 803, 801,
    // 3201, 802. The other rows keep their order among themselves.
    drag({3}, 0);
    EXPECT_EQ(shownUIDs(), (QStringList{"53383803", "53383801", "43533201", "53383802"}));
    EXPECT_EQ(list->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(menu(), (QStringList{"Master-CS2 #0", "ZazuD88 0x53383803 #3 (3)", "ZazuD88 0x53383801 #1 (1)",
                                   "ZazuD88 0x53383802 #2 ()"}));
    // Two rows at once, below the last row: they keep their order at the end.
    drag({0, 1}, -1);
    // The rows 803 and 801 were picked from the top and dropped at -1, which means behind the last
    // row. The remaining two move up, and the picked pair follows in its old order.
    EXPECT_EQ(shownUIDs(), (QStringList{"43533201", "53383802", "53383803", "53383801"}));
    EXPECT_EQ(menu(), (QStringList{"Master-CS2 #0", "ZazuD88 0x53383802 #2 ()", "ZazuD88 0x53383803 #3 (3)",
                                   "ZazuD88 0x53383801 #1 (1)"}));
    // A device that answers later still comes last, and an identifier goes to its own row.
    pings.AddPingResult(0x53383804, 64);
    // The identifier is matched by UID. After the drags that device stands in row 1, so writing to
    // the row in which it first answered would mark another device.
    pings.SetGeraeteKenner(0x53383802, 2);
    EXPECT_EQ(shownUIDs(), (QStringList{"43533201", "53383802", "53383803", "53383801", "53383804"}));
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(menu(), (QStringList{"Master-CS2 #0", "ZazuD88 0x53383802 #2 (2)", "ZazuD88 0x53383803 #3 (3)",
                                   "ZazuD88 0x53383801 #1 (1)", "ZazuD88 0x53383804 #4 ()"}));

    // Nothing from elsewhere is taken: text dropped on the list changes nothing.
    QMimeData text;
    text.setText(QStringLiteral("0"));
    // Only the list's own drag data is accepted. Plain text is refused even when it reads like a
    // row number, and the order stays as it was.
    EXPECT_FALSE(model->dropMimeData(&text, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_EQ(shownUIDs().first(), QStringLiteral("43533201"));
}

TEST_F(SetupWindow, PingListHeadingsAreInTheChosenLanguageAndShownWhole)
{
    const struct
    {
        qint64 language;
        const char *type, *identifier;
    } cases[] = {
        {0, "Ping type", "Device-ID"},          {1, "Type de ping", "ID de l'appareil"},
        {2, "Ping-Typ", "Geraetekenner"},       {3, "Tipo di ping", "ID del dispositivo"},
        {4, "Ping-type", "Apparaat-ID"},        {5, "Ping-typ", "Enhets-ID"},
        {6, "Tipo de ping", "ID del dispositivo"}, {7, "Ping-type", "Enheds-ID"},
        {8, "Tipo de ping", "ID do dispositivo"}, {9, "Ping-type", "Enhets-ID"},
        {11, "Pingの種類", "デバイスID"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // A new window for each language, so the column widths come from this language alone. It
        // also empties the ping list filled by the pass before.
        SetUp();
        App::get().SetLanguage(c.language);
        WindowUDPSetup *w = open();
        w->show();
        // Pending layout work has to run before the headings are measured, or the check would see
        // sizes from before the window was shown.
        QApplication::processEvents();
        const QAbstractItemModel *model = w->ListBoxPingResults->model();
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ping-UID"));
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(c.type));
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QString::fromUtf8(c.identifier));
        QStringList problems = testsupport::headingProblems(w->ListBoxPingResults);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // More answers than the list shows at once: the scroll bar takes its room, the
        // headings stay whole.
        for (quint32 uid = 1; uid <= 20; ++uid)
            ReplyRoutes::get().pingResults.AddPingResult(0x53380000 + uid, 0x40);
        // Lets the view take in the twenty new rows and lay itself out with its scroll bar before
        // the second measurement.
        QApplication::processEvents();
        problems = testsupport::headingProblems(w->ListBoxPingResults);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // The list may be widened for long headings, but not so far that it leaves the window.
        EXPECT_TRUE(w->centralWidget()->rect().contains(w->ListBoxPingResults->geometry()));
    }
    // Switching the language re-heads the open window's list.
    App::get().SetLanguage(1);
    // The window of the last pass, opened in language 11, is still alive. It is fetched through
    // existing() because w ended with the loop, and its heading has to change without being opened
    // again.
    EXPECT_EQ(WindowUDPSetup::existing()->ListBoxPingResults->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Type de ping"));
}

// The devices that answered: each cell shows whole where it stands (the eight hex digits of a
// UID, a type and an identifier of five digits), without a tool tip, beside the whole headings;
// the window holds the list.
TEST_F(SetupWindow, APingedDevicesCellsShowWholeBesideTheHeadings)
{
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(language);
        SetUp();
        App::get().SetLanguage(language);
        WindowUDPSetup *w = open();
        w->show();
        // Contributes three devices, so the one added below is row 3 and the total is 4.
        testsupport::addPingedDevices();
        // One whose UID is of the widest hex digits.
        ReplyRoutes::get().pingResults.AddPingResult(0xDDB0DDB0, 0x0033);
        QApplication::processEvents();
        const QAbstractItemModel *model = w->ListBoxPingResults->model();
        ASSERT_EQ(model->rowCount(), 4);
        EXPECT_EQ(model->index(3, 0).data().toString(), QStringLiteral("DDB0DDB0"));
        // Needs a name: it has to live to the end of the pass to cover both checks, while an
        // unnamed temporary would be gone after its own line.
        const testsupport::ToolTipsOff off(w);
        QStringList problems = testsupport::cellProblems(w->ListBoxPingResults);
        // Both sets of problems are joined, so one failure message shows cells and headings
        // together.
        problems += testsupport::headingProblems(w->ListBoxPingResults);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        EXPECT_TRUE(w->centralWidget()->rect().contains(w->ListBoxPingResults->geometry()));
    }
}

TEST_F(SetupWindow, ClosingHidesAndKeepsTheWindow)
{
    WindowUDPSetup *w = open();
    w->EditFieldServerIP->setText(QStringLiteral("10.0.0.2"));
    w->show();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(WindowUDPSetup::existing(), w);

    w->show();
    // The menu command takes another way into the same closing, so it too has to hide the window
    // and keep both the object and the typed address.
    ASSERT_TRUE(w->runMenuHandler(QStringLiteral("FileClose"), -1));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(WindowUDPSetup::instance(), w);
    EXPECT_EQ(w->EditFieldServerIP->text(), QStringLiteral("10.0.0.2"));
    // Were the rates appended again on reopening, the count would be 42.
    EXPECT_EQ(w->PopupMenuBaud->count(), 21) << "the window opens once per run";

    // Resizing lets the ping list follow the height, with the same gap below as above.
    w->show();
    w->resize(800, w->height());
    // The central widget starts below whatever the window puts above it, such as a menu bar.
    // Adding that offset makes the content exactly 300 high on any style.
    const int contentTop = w->centralWidget()->y();
    w->resize(800, contentTop + 300);
    // The list starts at 4 and leaves 4 below: 300 - 4 - 4 = 292.
    EXPECT_EQ(w->ListBoxPingResults->height(), 292);
}

namespace {

// Writes each row as "tick|name|path shown|key path" so whole lists can be compared at once. The
// key path is held in the user data of the path cell and can differ from its text. Every cell must
// have an item, since item() returns null for an empty one.
QStringList iconRows(const WindowUDPSetup *w)
{
    QStringList rows;
    const QTableWidget *list = w->ListBoxIconPaths;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(list->item(row, 0)->checkState() == Qt::Checked ? "x" : "-", list->item(row, 1)->text(),
                         list->item(row, 2)->text(), list->item(row, 2)->data(Qt::UserRole).toString());
    return rows;
}

} // namespace

TEST_F(SetupWindow, IconPathsComeFromFixedRowsAndStoredSlots)
{
    App &app = App::get();
    // The path is matched without regard to case, so this slot does not add a row. It gives its
    // name and its cleared tick to the fixed row /icons/, which keeps its own spelling.
    app.gCS3IconPathsPaths[0] = QStringLiteral("/ICONS/");
    app.gCS3IconPathsNames[0] = QStringLiteral("CS2 pictures");
    app.gCS3IconPathsUseIt[0] = false;
    // A path that is not among the fixed ones adds a row. The row shows the path with
    // /cs3/lokicons appended, while the key path, and so the slot, keeps /media/usb0.
    app.gCS3IconPathsPaths[3] = QStringLiteral("/media/usb0");
    app.gCS3IconPathsNames[3] = QStringLiteral("USB");
    app.gCS3IconPathsUseIt[3] = true;
    app.gCS3IconPathsNames[5] = QStringLiteral("no path, skipped");
    app.gCS3IconPathsUseIt[5] = true;
    WindowUDPSetup *w = open();
    EXPECT_EQ(iconRows(w), (QStringList{
                               "-|CS2 pictures|/icons/|/icons/",
                               "x|CS3 default|/home/cs3/cs3data/lokicons|/home/cs3/cs3data/lokicons",
                               "x|CS3 LGB|/home/cs3/cs3data/lokicons/LGB/|/home/cs3/cs3data/lokicons/LGB/",
                               "x|USB|/media/usb0/cs3/lokicons|/media/usb0",
                           }));
    w->close();
    // After closing, the slots hold the rows in their order: three fixed paths, then the stored
    // one, then nothing. Slot 0 now has the lower-case spelling of the fixed row.
    EXPECT_EQ(app.gCS3IconPathsPaths.mid(0, 5),
              (QStringList{"/icons/", "/home/cs3/cs3data/lokicons", "/home/cs3/cs3data/lokicons/LGB/", "/media/usb0", ""}));
    EXPECT_EQ(app.gCS3IconPathsNames[5], QString()) << "slots past the rows are cleared";
    EXPECT_FALSE(app.gCS3IconPathsUseIt[5]);
    EXPECT_FALSE(app.gCS3IconPathsUseIt[0]);
    EXPECT_TRUE(app.gCS3IconPathsUseIt[3]);
}

TEST_F(SetupWindow, IconPathEditsReachTheSettingsAsTheyAreMade)
{
    App &app = App::get();
    WindowUDPSetup *w = open();
    // No close or confirm step follows; changing the cell alone has to update the slot. The row's
    // key path is written along with the cleared tick.
    w->ListBoxIconPaths->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(app.gCS3IconPathsUseIt[1]);
    EXPECT_EQ(app.gCS3IconPathsPaths[1], QStringLiteral("/home/cs3/cs3data/lokicons"));
    w->ListBoxIconPaths->item(2, 2)->setText(QStringLiteral("/elsewhere"));
    EXPECT_EQ(app.gCS3IconPathsPaths[2], QStringLiteral("/home/cs3/cs3data/lokicons/LGB/"))
        << "the key path is kept; the edited path serves this run";
    EXPECT_EQ(w->ListBoxIconPaths->item(2, 2)->text(), QStringLiteral("/elsewhere"));

    // Clear through the contextual menu removes the chosen row; the slots follow.
    w->ListBoxIconPaths->setCurrentCell(0, 1);
    QMenu menu;
    w->PopupMenuListBoxContextual(&menu);
    // Guards the two at() calls below, which need both entries to be there.
    ASSERT_EQ(menu.actions().size(), 2);
    const QString clear = menu.actions().at(0)->text();
    const QString copy = menu.actions().at(1)->text();
    EXPECT_EQ(clear, MenuBarCommunicateWindows::get().item(QStringLiteral("EditClear"))->text());
    // An entry is recognised by its caption, so the captions are read from the menu instead of
    // being written out, and the test holds in any language. Copy runs before Clear because Clear
    // removes the row.
    EXPECT_TRUE(w->UnifiedCMMAction(copy));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("CS2 default\t/icons/")));
    EXPECT_TRUE(w->UnifiedCMMAction(clear));
    EXPECT_EQ(w->ListBoxIconPaths->rowCount(), 2);
    // The three fixed rows become two and each moves up one slot. Slot 2 has to be emptied, or the
    // removed row's successor would be stored twice.
    EXPECT_EQ(app.gCS3IconPathsPaths[0], QStringLiteral("/home/cs3/cs3data/lokicons"));
    EXPECT_TRUE(app.gCS3IconPathsPaths[2].isEmpty());
    // A caption that belongs to no entry is reported as not handled.
    EXPECT_FALSE(w->UnifiedCMMAction(QStringLiteral("no such item")));
    EXPECT_FALSE(w->UnifiedCMMAction(QString()));
}

TEST_F(SetupWindow, IconPathCopyAndClearWorkOnTheRowsShownSelected)
{
    WindowUDPSetup *w = open();
    w->show();
    QTableWidget *list = w->ListBoxIconPaths;
    QApplication::processEvents();
    // Clicks the name cell, since a click in column 0 could change the check box. The position is
    // in viewport coordinates, so the click goes to the viewport and needs the window shown and
    // laid out.
    const auto click = [list](int row, Qt::KeyboardModifiers modifiers = {}) {
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    const QString copy = MenuBarCommunicateWindows::get().item(QStringLiteral("EditCopy"))->text();
    const QString clear = MenuBarCommunicateWindows::get().item(QStringLiteral("EditClear"))->text();
    QClipboard *clipboard = QApplication::clipboard();

    // Several rows: cells joined by Tab (the check box cell has no text), each row ended by CR LF.
    click(0);
    // Leaves rows 0 and 2 selected with row 1 between them untouched, so the copied text must skip
    // a row.
    click(2, Qt::ControlModifier);
    EXPECT_TRUE(w->UnifiedCMMAction(copy));
    EXPECT_EQ(clipboard->text(),
              "\tCS2 default\t/icons/\r\n\tCS3 LGB\t/home/cs3/cs3data/lokicons/LGB/\r\n");
    // One row: its cells without a line end.
    click(1);
    EXPECT_TRUE(w->UnifiedCMMAction(copy));
    EXPECT_EQ(clipboard->text(), "\tCS3 default\t/home/cs3/cs3data/lokicons");

    // Row 1 shown selected, the list's current row 2 (taken in and out with the command key):
    // Clear removes row 1, and the slots follow.
    click(2, Qt::ControlModifier);
    click(2, Qt::ControlModifier);
    // Confirms the situation the step is about: the second click took row 2 out of the selection
    // but left it current. If current and selected row were the same, Clear could remove the right
    // row by accident.
    ASSERT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(w->UnifiedCMMAction(clear));
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, 1)->text(), "CS3 LGB");
    EXPECT_EQ(App::get().gCS3IconPathsPaths[1], QStringLiteral("/home/cs3/cs3data/lokicons/LGB/"));

    // Nothing selected: Copy and Clear change nothing.
    click(0);
    click(0, Qt::ControlModifier);
    clipboard->setText(QStringLiteral("kept"));
    // Copy and Clear still return true here: the caption was recognised, even though there was
    // nothing to do.
    EXPECT_TRUE(w->UnifiedCMMAction(copy));
    EXPECT_TRUE(w->UnifiedCMMAction(clear));
    EXPECT_EQ(clipboard->text(), "kept");
    EXPECT_EQ(list->rowCount(), 2);
}

TEST_F(SetupWindow, IconPathsFromACentralsDeviceList)
{
    App &app = App::get();
    QStringList log;
    // Load errors go to the protocol log, so it is collected here and can be compared with the
    // message boxes, which have to stay empty.
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    WindowUDPSetup *w = open();
    // Only the first entry adds a row, taking its path from the partition's mount point. The
    // second repeats that path in capitals, the third names a fixed row, and the fourth has
    // another type. Three fixed rows plus one make four.
    w->AddIconPathsFromDevices(R"([{"_typ":"65280","_name":"USB","devicePath":"/dev/sda",
                                   "partitionTable":[{"mountpoint":"/media/usb0"}]},
                                  {"_typ":"65280","_name":"again","path":"/MEDIA/USB0"},
                                  {"_typ":"65280","_name":"fixed","path":"/icons/"},
                                  {"_typ":"1","_name":"other","path":"/x"}])");
    EXPECT_EQ(iconRows(w).size(), 4);
    EXPECT_EQ(iconRows(w).last(), QStringLiteral("x|USB|/media/usb0/cs3/lokicons|/media/usb0"));
    EXPECT_EQ(app.gCS3IconPathsPaths[3], QStringLiteral("/media/usb0"));
    EXPECT_TRUE(log.isEmpty());

    // Valid JSON that is an object and not a list is refused, as is empty input. Both log the same
    // line and leave the rows alone.
    w->AddIconPathsFromDevices(R"({"error":"none"})");
    w->AddIconPathsFromDevices(QByteArray());
    EXPECT_EQ(log, (QStringList{"error when loading /app/api/devs.json", "error when loading /app/api/devs.json"}));
    EXPECT_EQ(iconRows(w).size(), 4);
    // Outside input that is no device list is logged, never an exception box.
    w->AddIconPathsFromDevices("[{ broken");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(log.size(), 3);
    // Only the beginning is compared, because what follows the dash is detail about the broken
    // text.
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("error when loading /app/api/devs.json - ")));
    EXPECT_EQ(iconRows(w).size(), 4);

    // Rows past the tenth serve this run only; the list itself is capped.
    QByteArray many = "[";
    // These entries write the type as a number and use keys without the underscore, so the second
    // accepted spelling is covered too.
    for (int i = 0; i < 100; ++i)
        many += QByteArray(i ? "," : "") + R"({"typ":65280,"name":"d)" + QByteArray::number(i) + R"(","path":"/m)"
                + QByteArray::number(i) + "\"}";
    w->AddIconPathsFromDevices(many + "]");
    // Four rows and a hundred new ones would make 104, so the list has to stop at its limit.
    EXPECT_EQ(w->ListBoxIconPaths->rowCount(), WindowUDPSetup::kMaxIconPathRows);
    // Rows 0 to 3 are taken, so /m0 gets slot 4 and /m5 gets slot 9, the tenth and last one
    // stored.
    EXPECT_EQ(app.gCS3IconPathsPaths[9], QStringLiteral("/m5"));
}

TEST_F(SetupWindow, EveryCaptionFitsAndThePingListShowsAtTheDefaultSizeInEveryLanguage)
{
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        // Network with TCP/IP, network with UDP, and the serial interface.
        for (const int mode : {0, 1, 2}) {
            SCOPED_TRACE(QStringLiteral("language %1, mode %2").arg(language).arg(mode).toStdString());
            SetUp();
            App::get().SetLanguage(language);
            WindowUDPSetup *w = open();
            w->show();
            // The kind is chosen before the protocol, because the protocol pop-up is shown only
            // for the network. Modes 0 and 1 double as protocol rows; mode 2 stands for the serial
            // kind.
            choose(w->PopupMenuUnit, mode == 2 ? 1 : 0);
            if (mode < 2)
                choose(w->PopupMenuProtocol, mode);
            QApplication::processEvents();
            QWidget *form = w->centralWidget();
            const QStringList problems = testsupport::captionProblems(form);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
            // Checked for each mode because the serial and the network controls share the same
            // area of the form, and a control left showing from the other kind would overlap.
            const QStringList overlapping = testsupport::overlaps(form);
            EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(u'\n').toStdString();
            // The ping list lies whole inside the window.
            EXPECT_TRUE(form->rect().contains(w->ListBoxPingResults->geometry()))
                << form->width() << "x" << form->height();
            EXPECT_TRUE(w->ListBoxPingResults->isVisible());
            // It still fits a small screen.
            EXPECT_LE(w->width(), 1024);
        }
    }
}
