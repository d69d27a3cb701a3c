// A keyboard's data model without widgets: kinds and rows, key geometry, storing states, the
// stopwatch hand-over of sensor lists, click colours, lamps and the sensor list identity.
#include "app/App.h"
#include "operation/KeyboardKeys.h"
#include "support/LanguageTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

// Exercises the keyboard model and the free functions of the keyboard namespace with no link open.
// Most tests take a model from opened(), store or request a state, then look at the returned row,
// StateOf or the recording stopwatch. The App settings and the static stopwatch hook are shared
// and outlive a test, so the fixture resets both. The protocol has to be set before opened() runs,
// because the kind's code is chosen there and kept.
class Keys : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override
    {
        // The hook is static and may hold a lambda that refers to a local of the finished test.
        // Left in place, it would hand a dead stopwatch to the next sensor list.
        KeyboardKeys::stopWatchWindow = nullptr;
        App::resetForTests();
    }

    // The -1 leaves the choice to the kind text. The code also depends on the current
    // gEthernetProtocol: "MM2" becomes 62 under the default -1 and 52 under 0.
    static KeyboardKeys opened(const char *kind)
    {
        KeyboardKeys keys;
        keys.Open();
        keys.SetKeyboardWindowActualSyntax(-1, QString::fromLatin1(kind));
        return keys;
    }
};

// A stopwatch that records what reaches it.
class RecordingStopWatch : public StopWatchSink
{
public:
    // The two contacts of the stopwatch, paired by index with the device ids below. -1 means that
    // no sensor is set, and an index other than 0 or 1 gets the same answer.
    qint64 addr[2] = {-1, -1};
    qint64 id[2] = {-1, -1};
    // Keeps order and repeats, so comparing the whole vector also proves how many calls were made.
    std::vector<std::pair<qint64, bool>> actions;
    qint64 GetSensorAddr(qint64 i) const override { return i == 0 || i == 1 ? addr[i] : -1; }
    qint64 GetGeraetekennerID(qint64 i) const override { return i == 0 || i == 1 ? id[i] : -1; }
    void SetSensorAction(qint64 address, bool occupied) override
    {
        actions.emplace_back(address, occupied);
    }
};

} // namespace

TEST_F(Keys, KindsGiveCodeAddressCountAndRows)
{
    struct Case
    {
        const char *kind;
        qint64 protocol;
        qint64 code, count, first;
        int rows, lastRowKeys;
    };
    // Rows hold 16 keys and the last one takes the rest. 65535 sensors need 4096 rows, and the
    // last has 65535 - 4095 * 16 = 15 keys. Protocol 0 gives a code ten lower than the others, and
    // an unknown kind leaves everything at 0.
    const Case cases[] = {
        {"MM2", -1, 62, 320, 1, 20, 16},
        {"MM2", 0, 52, 320, 1, 20, 16},
        {"DCC", 1, 63, 2048, 1, 128, 16},
        {"DCC", 0, 53, 2048, 1, 128, 16},
        {"dcc", 0, 0, 0, 0, 0, 0}, // the kind texts are taken exactly
        {"Memory-Routes", 1, 65, 416, 1, 26, 16},
        {"Sensors", 1, 66, 65535, 1, 4096, 15},
        {"Sensors", 0, 56, 65535, 1, 4096, 15},
        {"Lights", 1, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.protocol));
        // Must come before opened(), which reads the protocol to pick the code.
        App::get().gEthernetProtocol = c.protocol;
        const KeyboardKeys keys = opened(c.kind);
        EXPECT_EQ(keys.thisActualSyntax, c.code);
        EXPECT_EQ(keys.thisWeichenMaxCount, c.count);
        EXPECT_EQ(keys.thisFirstArtikelNr, c.first);
        EXPECT_EQ(keys.RowCount(), c.rows);
        // A kind without rows has no last row to ask about; the index would be -1.
        if (c.rows > 0) {
            EXPECT_EQ(keys.RowKeyCount(c.rows - 1), c.lastRowKeys);
            EXPECT_EQ(keys.RowFirstAddress(c.rows - 1), 1 + 16 * (c.rows - 1));
        }
    }
    // The code stays whatever the protocol becomes later.
    App::get().gEthernetProtocol = 1;
    // A model opened under protocol 0 would get 52, but this one was opened under 1 and has to
    // keep 62.
    KeyboardKeys keys = opened("MM2");
    App::get().gEthernetProtocol = 0;
    EXPECT_EQ(keys.thisActualSyntax, 62);
}

TEST_F(Keys, PointerPositionsMapToKeysAndParts)
{
    // The values sit on both sides of the key borders. The gap in front of a group of four already
    // belongs to the key on its right: x = 115 gives key 4, whose left edge is 122. Left of the
    // first key counts as key 0, and from 450 on the answer is 16, one past the last key.
    const std::vector<std::pair<int, int>> xToKey = {
        {0, 0},   {5, 0},   {9, 0},   {35, 0},  {36, 1},  {115, 4}, {121, 4},
        {122, 4}, {147, 4}, {148, 5}, {233, 8}, {234, 8}, {345, 12}, {346, 12},
        {423, 14}, {424, 15}, {449, 15}, {450, 16}, {452, 16}};
    for (const auto &[x, key] : xToKey)
        EXPECT_EQ(keyboard::keyAt(x), key) << "x = " << x;
    // Keys are 26 apart with 8 more before each new group of four, so key 4 starts at 10 + 4 * 26
    // + 8 = 122 and key 15 at 10 + 15 * 26 + 3 * 8 = 424.
    const int lefts[] = {10, 36, 62, 88, 122, 148, 174, 200, 234, 260, 286, 312, 346, 372, 398, 424};
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(keyboard::keyLeft(k), lefts[k]);
        // The left edge itself must map back to its own key, so that drawing and clicking agree.
        EXPECT_EQ(keyboard::keyAt(lefts[k]), k);
    }
    // The split lies at 36: 35 is still part 0, the one whose clicks ask for red or blue, and 36
    // is part 1.
    EXPECT_EQ(keyboard::partAt(0), 0);
    EXPECT_EQ(keyboard::partAt(35), 0);
    EXPECT_EQ(keyboard::partAt(36), 1);
    EXPECT_EQ(keyboard::partAt(53), 1);

    // Keys past the last address of a shorter last row, or beyond 15, have no address.
    const KeyboardKeys sensors = opened("Sensors");
    // Rows and keys count from 0 but addresses from 1: 4095 * 16 + 14 + 1 = 65535. Key 15 of that
    // row would be 65536, which is above the count and gives -1.
    EXPECT_EQ(sensors.AddressAt(4095, 14), 65535);
    EXPECT_EQ(sensors.AddressAt(4095, 15), -1);
    // Index 16 is what keyAt returns right of the last key, so such a click ends here without an
    // address instead of reaching into the next row.
    EXPECT_EQ(sensors.AddressAt(0, 16), -1);
    EXPECT_EQ(sensors.AddressAt(4096, 0), -1);
    EXPECT_EQ(sensors.AddressAt(-1, 0), -1);
    EXPECT_EQ(opened("MM2").AddressAt(19, 15), 320);
}

TEST_F(Keys, StoringAStateRedrawsOnlyTheRowOfItsAddress)
{
    KeyboardKeys sensors = opened("Sensors");
    EXPECT_EQ(sensors.StateOf(16), KeyState::Invalid);
    struct Case
    {
        qint64 address;
        int row;
        qint64 slot; // -1: nothing stored
    };
    // The row is (address - 1) / 16: 16 is the last key of row 0 and 17 the first of row 1.
    // Addresses 0 and 65537 lie outside the slots, so they change nothing and return -1.
    const Case cases[] = {
        {0, -1, -1}, {65537, -1, -1}, {16, 0, 16}, {17, 1, 17}, {65535, 4095, 65535},
        {65536, 4095, 65536}, // the last slot: its row is redrawn, though no key shows it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        // Each case starts from an untouched copy, otherwise slots filled by earlier cases would
        // show up in the scan below.
        KeyboardKeys keys = sensors;
        EXPECT_EQ(keys.SetWeichenstellungOfButtons(c.address, KeyState::Yellow), c.row);
        // Scans the whole store, so a write to a neighbouring slot is noticed too. For a refused
        // address the expected slot is -1, which no index equals, so any filled slot fails.
        for (qint64 slot = 0; slot < keyboard::kStateSlots; ++slot) {
            if (keys.Weichenstellung.at(slot) != KeyState::Invalid) {
                EXPECT_EQ(slot, c.slot);
            }
        }
    }

    KeyboardKeys mm2 = opened("MM2");
    // The store is larger than the kind. Address 500 has no key among the 320 of MM2, so no row is
    // reported for redrawing, yet its state is kept. Address 320 is the last key: (320 - 1) / 16 =
    // 19.
    EXPECT_EQ(mm2.SetWeichenstellungOfButtons(500, KeyState::Red), -1);
    EXPECT_EQ(mm2.StateOf(500), KeyState::Red);
    EXPECT_EQ(mm2.SetWeichenstellungOfButtons(320, KeyState::Blue), 19);
}

TEST_F(Keys, SensorListsTellTheStopWatchAboutItsContactsOfTheirDevice)
{
    RecordingStopWatch watch;
    watch.addr[0] = 12;
    watch.id[0] = 0;
    watch.addr[1] = 20;
    watch.id[1] = 7;
    // Returns the address of the local watch, so the hook is only good while this test runs.
    KeyboardKeys::stopWatchWindow = [&watch] { return &watch; };

    // No device id is set here, and the list counts as device 0. That matches contact 12 but not
    // contact 20.
    KeyboardKeys master = opened("Sensors");
    master.SetWeichenstellungOfButtons(12, KeyState::Yellow);
    master.SetWeichenstellungOfButtons(12, KeyState::Yellow); // a repeated report acts again
    // Invalid is the only state here that reports the contact as free, hence the false at the end
    // of the expected list.
    master.SetWeichenstellungOfButtons(12, KeyState::Invalid);
    master.SetWeichenstellungOfButtons(20, KeyState::Yellow); // stop sensor of device 7 only
    master.SetWeichenstellungOfButtons(13, KeyState::Yellow);
    EXPECT_EQ(watch.actions, (std::vector<std::pair<qint64, bool>>{{12, true}, {12, true}, {12, false}}));

    watch.actions.clear();
    KeyboardKeys seven = opened("Sensors");
    seven.SetGeraeteKenner(7);
    // The address matches the first contact but the device does not: this list is device 7 and the
    // contact belongs to 0. Both must agree before the stopwatch hears of it.
    seven.SetWeichenstellungOfButtons(12, KeyState::Yellow);
    seven.SetWeichenstellungOfButtons(20, KeyState::Green); // every state from 0 up is occupied
    // Address 12 and device 0 would fit, but only sensor lists pass their states on.
    KeyboardKeys mm2 = opened("MM2");
    mm2.SetWeichenstellungOfButtons(12, KeyState::Yellow);
    EXPECT_EQ(watch.actions, (std::vector<std::pair<qint64, bool>>{{20, true}}));
}

TEST_F(Keys, ClicksAskForTheColourOfTheirKindAndPart)
{
    struct Case
    {
        qint64 code;
        bool contextual;
        int part;
        // -1 stands for a click that asks for nothing.
        qint64 colour;
    };
    // Codes 5x and 6x behave alike. A plain click asks for red or green by part, a contextual one
    // for blue or yellow. Routes and sensors offer only green, by a plain click on part 1.
    const Case cases[] = {
        {62, false, 0, KeyState::Red},    {62, false, 1, KeyState::Green},
        {53, true, 0, KeyState::Blue},    {63, true, 1, KeyState::Yellow},
        {65, false, 0, -1},               {55, false, 1, KeyState::Green},
        {65, true, 1, -1},                {66, false, 1, KeyState::Green},
        {56, false, 0, -1},               {66, true, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyboard::clickColour(c.code, c.contextual, c.part), c.colour)
            << c.code << " " << c.contextual << " " << c.part;
}

TEST_F(Keys, LampsAndAddressTextsShowTheState)
{
    struct Case
    {
        qint64 state;
        const char *upper, *lower, *sensor;
    };
    // Green and yellow light the lower lamp, red and blue the upper one, and the other lamp stays
    // dark. The sensor lamp follows the lower one but is black when unlit. An unknown state such
    // as 7 is drawn like Invalid.
    const Case cases[] = {
        {KeyState::Green, "DarkRed", "LightGreen", "LightGreen"},
        {KeyState::Red, "LightRed", "DarkGreen", "Black"},
        {KeyState::Yellow, "DarkRed", "LightYellow", "LightYellow"},
        {KeyState::Blue, "LightBlue", "DarkGreen", "Black"},
        {KeyState::Invalid, "DarkRed", "DarkGreen", "Black"},
        {7, "DarkRed", "DarkGreen", "Black"},
    };
    const auto file = [](const char *colour) {
        return QStringLiteral("RadioButton%1.png").arg(QString::fromLatin1(colour));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(keyboard::upperLamp(c.state), file(c.upper));
        EXPECT_EQ(keyboard::lowerLamp(c.state), file(c.lower));
        EXPECT_EQ(keyboard::sensorLamp(c.state), file(c.sensor));
    }
    // Short addresses are padded to three digits; longer ones are neither cut nor padded.
    EXPECT_EQ(keyboard::addressText(5), "005");
    EXPECT_EQ(keyboard::addressText(7), "007");
    EXPECT_EQ(keyboard::addressText(1234), "1234");
    EXPECT_EQ(keyboard::addressText(12345), "12345");
}

TEST_F(Keys, SwitchingWithoutALinkChangesNoKey)
{
    // Defaults: network central, no protocol chosen: nothing is sent, so nothing is shown.
    KeyboardKeys mm2 = opened("MM2");
    // A key takes its new state only once the command has gone out. Without a link the call
    // returns -1, no row to redraw, and the state stays Invalid.
    EXPECT_EQ(mm2.SetWeichenstellungOfArtikel(5, KeyState::Red), -1);
    EXPECT_EQ(mm2.StateOf(5), KeyState::Invalid);
    App::get().gDevice = 9; // serial interface without a port
    EXPECT_EQ(mm2.SetWeichenstellungOfArtikel(5, KeyState::Green), -1);
    App::get().gEthernetProtocol = 1; // UDP chosen but never created
    App::get().gDevice = 13;
    EXPECT_EQ(mm2.SetWeichenstellungOfArtikel(5, KeyState::Green), -1);
    // Colour 4, colour -1 and address 0 must be turned down quietly as well.
    for (const auto &[address, colour] : std::vector<std::pair<qint64, qint64>>{{5, 4}, {5, -1}, {0, 0}})
        EXPECT_EQ(mm2.SetWeichenstellungOfArtikel(address, colour), -1);
    EXPECT_EQ(mm2.StateOf(5), KeyState::Invalid);
}

TEST_F(Keys, SensorListIdentity)
{
    KeyboardKeys keys = opened("Sensors");
    App::get().gLanguage = 0;
    // Negative ids are raised to 0, the value that also stands for a list without an id of its
    // own.
    keys.SetGeraeteKenner(-5);
    EXPECT_EQ(keys.GetGeraeteKenner(), 0);
    EXPECT_EQ(keys.GeraeteKennerLabel(), "ID = 0 (Geraetekenner)");
    keys.SetGeraeteKenner(70000); // no upper limit
    EXPECT_EQ(keys.GeraeteKennerLabel(), "ID = 70000 (Geraetekenner)");

    // Without a UID the number is 0 and the label stays empty rather than showing a zero.
    EXPECT_EQ(keys.GetZazuD88UIDInteger(), 0);
    EXPECT_EQ(keys.ZazuD88Label(), "");
    keys.SetZazuD88UID(QStringLiteral("53383801"));
    EXPECT_EQ(keys.GetZazuD88UIDInteger(), 0x53383801);
    EXPECT_EQ(keys.ZazuD88Label(), "ZazuD88: 0x53383801");
    // The text is read as hexadecimal, with an optional 0x or &H in front or h behind. Reading
    // stops at the first character that does not fit, so "12 34" gives 0x12 and "zz" gives 0.
    const std::vector<std::pair<const char *, qint64>> uids = {
        {"0x53383802", 0x53383802}, {"&H1f", 0x1F}, {"2Ah", 0x2A}, {"zz", 0}, {"12 34", 0x12}};
    for (const auto &[text, value] : uids) {
        keys.SetZazuD88UID(QString::fromLatin1(text));
        EXPECT_EQ(keys.GetZazuD88UIDInteger(), value) << text;
    }
    keys.SetZazuD88UID(QStringLiteral("0"));
    EXPECT_FALSE(keys.RequestRealGeraetekenner()); // a UID below 1 asks nothing

    // Leading blanks are skipped and reading ends at the first character that is no digit, so
    // "12.7" gives 12. Nothing readable gives 0, and a number too large stops at the largest
    // qint64 instead of wrapping round.
    const std::vector<std::pair<const char *, qint64>> typed = {
        {"12.7", 12}, {"abc", 0}, {"70000", 70000}, {"-3", -3}, {" 8x", 8}, {"", 0},
        {"99999999999999999999", std::numeric_limits<qint64>::max()}};
    for (const auto &[text, value] : typed)
        EXPECT_EQ(keyboard::leadingInteger(QString::fromLatin1(text)), value) << text;
}

// The language is an argument of NotSentText, so no App setting is involved and the fixture is not
// needed. NoLink and Refused need different texts: a route over an open serial link is refused
// although the connection is fine.
TEST(KeyboardTexts, AClickThatSentNothingSaysWhyInEveryLanguage)
{
    using keyboard::NotSent;
    testsupport::expectEveryLanguage({
        {"no link", [](qint64 l) { return keyboard::NotSentText(l, NotSent::NoLink); },
         {"Not sent: no connection to the central.", "Non envoye : pas de connexion a la centrale.",
          "Nicht gesendet: keine Verbindung zur Zentrale.", "Non inviato: nessuna connessione alla centrale.",
          "Niet verzonden: geen verbinding met de centrale.", "Inte skickat: ingen anslutning till centralen.",
          "No enviado: no hay conexion con la central.", "Ikke sendt: ingen forbindelse til centralen.",
          "Nao enviado: sem ligacao a central.", "Ikke sendt: ingen forbindelse til sentralen.",
          "未送信: セントラルに接続していません。"}},
        {"refused", [](qint64 l) { return keyboard::NotSentText(l, NotSent::Refused); },
         {"Not sent: this interface does not carry this command.",
          "Non envoye : cette interface ne transmet pas cette commande.",
          "Nicht gesendet: diese Schnittstelle uebertraegt diesen Befehl nicht.",
          "Non inviato: questa interfaccia non trasmette questo comando.",
          "Niet verzonden: deze interface verstuurt deze opdracht niet.",
          "Inte skickat: detta graenssnitt skickar inte detta kommando.",
          "No enviado: esta interfaz no transmite esta orden.",
          "Ikke sendt: denne graenseflade sender ikke denne kommando.",
          "Nao enviado: esta interface nao transmite este comando.",
          "Ikke sendt: dette grensesnittet sender ikke denne kommandoen.",
          "未送信: このインターフェースはこのコマンドを送りません。"}},
    });
}
