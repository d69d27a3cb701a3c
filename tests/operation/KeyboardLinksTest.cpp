// Keyboard switching over the TCP and the serial link (the UDP link is driven through the
// windows): the frames each kind puts on the wire with the link's codes, what the serial link
// leaves out, and the device-id query of a ZazuD88 list.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "operation/KeyboardKeys.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/FakeSerialLines.h"
#include "support/ProgramLinks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testsupport;

namespace {

struct SwitchCase
{
    const char *kind;
    qint64 address, colour;
    QStringList frames; // hex, in order
    qint64 state;       // stored afterwards
};

class KeyboardLinks : public ::testing::Test
{
protected:
    FakeCentral central;

    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
        platform::setTimeScale(0.01);
        central.setEchoCommands(false);
    }

    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    void connectTcp()
    {
        App::get().gDevice = 13;
        ASSERT_TRUE(connectProgramTcp(central));
    }

    void openSerial() { ASSERT_TRUE(openProgramSerial(central, std::make_unique<FakeSerialLines>())); }

    // Runs the cases (the kind opened under UDP, so its own code is a 6x one) and checks the
    // frames that arrive before a marker frame.
    void run(const std::vector<SwitchCase> &cases, const std::function<void(const QByteArray &)> &mark)
    {
        const QByteArray marker = makeFrame(0x7E, false, 0x0300, fromHex("4D 41 52 4B"));
        for (const SwitchCase &c : cases) {
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.address));
            const qint64 protocol = App::get().gEthernetProtocol;
            App::get().gEthernetProtocol = 1;
            KeyboardKeys keys;
            keys.Open();
            keys.SetKeyboardWindowActualSyntax(-1, QString::fromLatin1(c.kind));
            App::get().gEthernetProtocol = protocol;
            central.clearRecords();
            keys.SetWeichenstellungOfArtikel(c.address, c.colour);
            mark(marker);
            ASSERT_TRUE(central.waitUntil([&] {
                return !central.frames().isEmpty() && central.frames().last().bytes == marker;
            }));
            QStringList sent;
            for (const RecordedFrame &r : central.frames())
                sent << hex(r.bytes);
            sent.removeLast();
            EXPECT_EQ(sent, c.frames);
            EXPECT_EQ(keys.StateOf(c.address), c.state);
        }
    }
};

} // namespace

TEST_F(KeyboardLinks, TcpCarriesEveryKindWithItsOwnCodes)
{
    connectTcp();
    const std::vector<SwitchCase> cases = {
        {"MM2", 5, KeyState::Red,
         {"00 16 03 00 06 00 00 30 04 00 01 00 00", "00 16 03 00 06 00 00 30 04 00 00 00 00"},
         KeyState::Red},
        {"DCC", 12, KeyState::Green,
         {"00 16 03 00 06 00 00 38 0B 01 01 00 00", "00 16 03 00 06 00 00 38 0B 01 00 00 00"},
         KeyState::Green},
        {"Memory-Routes", 3, KeyState::Green, {"00 60 03 00 06 00 00 00 03 01 00 00 00"}, KeyState::Green},
        {"Sensors", 9, KeyState::Green, {"00 23 03 00 08 00 00 00 09 00 01 00 64"}, KeyState::Yellow},
    };
    run(cases, [](const QByteArray &marker) { App::get().gEthernetDevice->SendBytesCS2(marker); });
}

TEST_F(KeyboardLinks, SerialSwitchesAccessoriesOnlyAndAsksForDeviceIds)
{
    openSerial();
    const std::vector<SwitchCase> cases = {
        {"DCC", 2, KeyState::Blue,
         {"00 16 03 00 06 00 00 38 01 03 01 00 00", "00 16 03 00 06 00 00 38 01 03 00 00 00"},
         KeyState::Blue},
        {"MM2", 1, KeyState::Yellow,
         {"00 16 03 00 06 00 00 30 00 02 01 00 00", "00 16 03 00 06 00 00 30 00 02 00 00 00"},
         KeyState::Yellow},
        // Nothing goes out for routes and sensors, so their keys keep their state.
        {"Memory-Routes", 3, KeyState::Green, {}, KeyState::Invalid},
        {"Sensors", 9, KeyState::Green, {}, KeyState::Invalid},
    };
    const auto mark = [](const QByteArray &marker) {
        App::get().gSerialDevice->WriteFastStringCCSchnitte2(marker);
    };
    run(cases, mark);

    // The serial link has no route command: the click is told so, not that the link is gone.
    KeyboardKeys routes;
    routes.Open();
    routes.SetKeyboardWindowActualSyntax(-1, QStringLiteral("Memory-Routes"));
    keyboard::NotSent why = keyboard::NotSent::Sent;
    EXPECT_EQ(routes.SetWeichenstellungOfArtikel(3, KeyState::Green, &why), -1);
    EXPECT_EQ(why, keyboard::NotSent::Refused);

    KeyboardKeys list;
    list.Open();
    list.SetKeyboardWindowActualSyntax(-1, QStringLiteral("Sensors"));
    list.SetZazuD88UID(QStringLiteral("53383801"));
    central.clearRecords();
    EXPECT_TRUE(list.RequestRealGeraetekenner());
    ASSERT_TRUE(central.waitForFrames(1));
    EXPECT_EQ(hex(central.frames().first().bytes), "00 00 03 00 05 53 38 38 01 0C 00 00 00");
}
