// The device commands of every link (UDP, TCP, serial) against the fake central: one table of
// calls and the exact frames each puts on the wire, run over all three links, with the rows
// that only one link has (its Z21 datagrams, its own names, its raw writes) beside them.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

enum Via { Udp = 1, Tcp = 2, Serial = 4, Every = Udp | Tcp | Serial, Network = Udp | Tcp };

// The codes a sender passes on each link for each kind of command.
struct Codes
{
    // The fields are all qint64 and codes() fills them by position, so a changed order here would
    // still compile and silently swap the codes. On the serial line plain, route and sensor are
    // the same number, 201, so there a row cannot show which of the three it was given.
    qint64 plain, mm2Accessory, dccAccessory, route, sensor;
    // Rows that pass this code are limited to Network, because the 0 of the serial line is a
    // filler and not a code to be refused.
    qint64 foreign; // a plain code of another link (0: the link carries every code)
};

// One call on a link and what must reach the central because of it. An empty expected list is a
// check of its own: the call has to be refused without sending anything.
struct Row
{
    // Goes into the failure trace, which is the way to find the row, since all rows of a table run
    // inside one test.
    const char *what;
    // A mask of Via bits. A row whose call casts to one link's class must name just that link
    // here.
    int via;
    // The link and its codes are passed in when the row runs, not captured, so the same table
    // works for whichever link the test instance has opened. Rows bound to one link may ignore the
    // codes and write the number directly.
    std::function<void(CommandLink &, const Codes &)> call;
    // Compared as a whole, so an extra frame, a lost one or a changed order fails the row. The
    // plain ping request cannot be expected here, because beforeMarker() sends that same frame to
    // find the end of the row's output.
    QStringList expected; // frames (over UDP: datagrams) in order, hex
};

// Every test of this fixture runs once for each link, with a fresh App and central each time.
// Within one test all rows share the connection, so a row must not leave the link in a state that
// changes the frames of the rows after it.
class LinkCommands : public ::testing::TestWithParam<Via>
{
protected:
    // As a member it is built before SetUp() and destroyed after TearDown(), so the program's side
    // is reset while the central it was connected to still exists.
    FakeCentral central;

    // The order matters: global state is reset first, then the time scale is set, then the link is
    // opened, and last come the settings that need the opened link. A failed ASSERT here leaves
    // SetUp() at once, and the test body is then not run, so the tests may rely on a connected
    // link.
    void SetUp() override
    {
        App &app = App::resetForTests();
        ReplyRoutes::resetForTests();
        // Set before the connection is made, so that connecting already runs with the short times.
        // The scale is not part of App, which is why TearDown() has to put 1.0 back itself.
        platform::setTimeScale(0.01);
        switch (GetParam()) {
        case Udp: ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort())); break;
        case Tcp: ASSERT_TRUE(connectProgramTcp(central)); break;
        default: ASSERT_TRUE(openProgramSerial(central)); break;
        }
        // Selects the link under test as the one in use, which the tests that go through
        // GetActiveLink() depend on. It has to follow the connection, because link() dereferences
        // the device pointer held by App.
        app.gSyntax = link().ProtocolCode();
        central.setEchoCommands(false);
    }

    // Also runs when SetUp() gave up halfway, so it touches only global state and does not assume
    // an open link. Without it the time scale and the hooks that a test puts into ReplyRoutes
    // would carry over to the next test in the same process.
    void TearDown() override
    {
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    // Looks the device up in App on each call instead of keeping a reference, because SetUp()
    // replaces the App state for every test. It may be called only once SetUp() has opened the
    // link of the current parameter.
    static CommandLink &link()
    {
        App &app = App::get();
        switch (GetParam()) {
        case Udp: return *app.gBroadcastOutDevice;
        case Tcp: return *app.gEthernetDevice;
        default: return *app.gSerialDevice;
        }
    }

    // The values follow the field order of Codes: plain, MM2 accessory, DCC accessory, route,
    // sensor, foreign. The foreign code of UDP is the plain code of TCP, 51, and that of TCP is
    // the plain code of UDP, 61, so the refusal rows use numbers that are valid elsewhere and not
    // just nonsense.
    static Codes codes()
    {
        switch (GetParam()) {
        case Udp: return {61, 62, 63, 65, 66, 51};
        case Tcp: return {51, 52, 53, 55, 56, 61};
        default: return {201, 202, 203, 201, 201, 0};
        }
    }

    // What the program put on the wire, as hex: UDP datagrams, TCP and serial frames.
    QStringList wire() const
    {
        // Built anew from the central's records at each call, so a list taken earlier does not
        // grow when more arrives.
        QStringList got;
        // UDP is compared by datagram because the Z21 commands are not 13-byte CAN frames: "07 00
        // 40 00 21 80 A1" is 7 bytes long and says so in its first two bytes, low byte first. TCP
        // and the serial line are byte streams without such borders, so there the frames the
        // central has cut out are compared.
        if (GetParam() == Udp) {
            for (const RecordedDatagram &d : central.datagrams())
                got << hex(d.bytes);
        } else {
            for (const RecordedFrame &f : central.frames())
                got << hex(f.bytes);
        }
        return got;
    }

    // Sends the ping request as a marker and waits for it: whatever the calls before it queued
    // has arrived. Returns what came before the marker.
    QStringList beforeMarker()
    {
        // Taken from the link's own builder, so it carries the same sender data as the request
        // that DevicePingAll() sends below. A test that changes the builder's data must do so
        // before calling this method.
        const QString marker = hex(link().myCAN->Ping());
        // Ping requests recorded earlier are counted so that they are not taken for the marker.
        // With one already there, the wait below lasts until there are two.
        const qsizetype before = wire().count(marker);
        // The marker takes the same way as the calls before it, so once it is there, everything
        // they sent is there too. This is what lets an empty result mean "nothing was sent"
        // without waiting for a fixed time.
        link().DevicePingAll(link().ProtocolCode());
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used
        // in a method that returns a list. After a timeout the method therefore goes on and still
        // returns something to compare.
        EXPECT_TRUE(central.waitUntil([&] { return wire().count(marker) > before; }));
        QStringList got = wire();
        // Counts the ping requests passed so far. With before = 1 the first match makes seen 1,
        // which is not above 1, and the second is the marker at which the list is cut. The result
        // starts at the oldest record, so callers that want one call's frames clear the records
        // first.
        qsizetype seen = 0;
        for (qsizetype i = 0; i < got.size(); ++i)
            if (got[i] == marker && ++seen > before)
                return got.mid(0, i);
        // Reached when the marker did not arrive: all that was recorded is returned, so the
        // caller's comparison shows it next to the failed wait.
        return got;
    }

    // Runs the rows that apply to the current link, one after the other over the same connection.
    // A failed row is reported and the next one still runs, so one pass shows all rows that
    // differ.
    void run(const std::vector<Row> &rows)
    {
        const Codes c = codes();
        int ran = 0;
        for (const Row &row : rows) {
            // The parentheses are needed, because ! binds more tightly than & and would otherwise
            // turn the mask into 0 or 1 before the test.
            if (!(row.via & GetParam()))
                continue;
            SCOPED_TRACE(row.what);
            // Clears what the row before left, including its marker. That row has already waited
            // for its marker, so none of its frames can still arrive after this and be counted for
            // the new row.
            central.clearRecords();
            row.call(link(), c);
            EXPECT_EQ(beforeMarker(), row.expected);
            ++ran;
        }
        // Guards against a table in which no row names the current link: the loop would then skip
        // everything and the test would pass without having checked a single frame.
        EXPECT_GT(ran, 0);
    }
};

// These three casts reach the methods that belong to one link. A cast to a reference throws
// std::bad_cast when the link is of another class, so a row with a wrong mask fails loudly. An
// example of such a method is XLokBefehl() at step 50 of 128 in direction 0: the speed byte is
// 0x80 for the direction plus 51, so B3. The step is sent one higher because 1 would be the
// emergency stop.
BroadcastCU &udp(CommandLink &l) { return dynamic_cast<BroadcastCU &>(l); }
EthernetCU &tcp(CommandLink &l) { return dynamic_cast<EthernetCU &>(l); }
SerialCU &serial(CommandLink &l) { return dynamic_cast<SerialCU &>(l); }

// Both speed frames are for loco 0x4006, and their last used bytes hold the speed times eight: 40
// * 8 = 320 = 0x0140, sent as 01 40. Rows and tests that use these constants must use that loco
// and, for kSpeed40, that speed.
const char *const kStopSpeed = "00 08 03 00 06 00 00 40 06 00 00 00 00";
const char *const kSpeed40 = "00 08 03 00 06 00 00 40 06 01 40 00 00";
// The eight data bytes are the ASCII letters of "lokinfo" and one 00 to fill them up. The loco
// info rows expect this frame first and the name after it.
const char *const kLokinfo = "00 40 03 00 08 6C 6F 6B 69 6E 66 6F 00";

// Gives the test instances readable endings instead of the indexes 0, 1 and 2. GoogleTest accepts
// only letters, digits and underscores in such names, and they must differ from one another.
std::string viaName(const ::testing::TestParamInfo<Via> &info)
{
    return info.param == Udp ? "Udp" : info.param == Tcp ? "Tcp" : "Serial";
}

} // namespace

// Only single links may be listed. A mask such as Network would match none of the cases in SetUp()
// and link() and fall into their default branch, which is the serial line.
INSTANTIATE_TEST_SUITE_P(EveryLink, LinkCommands, ::testing::Values(Udp, Tcp, Serial), viaName);

// The expected text is the full frame: two bytes with priority, command and response bit, the
// sender hash 03 00, the length, and always eight data bytes, filled with 00. The command stands
// one bit to the left of the response bit, so command 4 (speed) is written 08. Accessory calls
// expect two frames, on and then off, and a direction change expects stop, direction and, where
// the row says so, the old speed.
TEST_P(LinkCommands, EveryCommandPutsItsExactFramesOnTheWireInOrder)
{
    using L = CommandLink;
    using C = Codes;
    // Some arguments are changed on the way. Accessory addresses count from 0 above a base: MM2
    // accessory 5 is 0x3000 + 4, sent as 30 04, and accessory 2048 with code 69 is 0x3800 + 2047,
    // sent as 3F FF. An mfx CV has ten bits with the index above them: index 3 and CV 0x91 give 3
    // * 4 = 0C and then 91, while CV 1024 wraps to 0, so with index 63 the bytes are FC 00.
    const std::vector<Row> rows = {
        // --- locos ---
        {"speed", Every, [](L &l, const C &c) { l.LokBefehl(0x4006, 40, c.plain); }, {kSpeed40}},
        {"direction change: stop, backward, old speed", Every,
         [](L &l, const C &c) { l.LokUmschalten(0x4006, 40, 1, c.plain); },
         {kStopSpeed, "00 0A 03 00 05 00 00 40 06 02 00 00 00", kSpeed40}},
        {"direction change at speed 40, forward", Every,
         [](L &l, const C &c) { l.LokUmschalten(0x4005, 40, 0, c.plain); },
         {"00 08 03 00 06 00 00 40 05 00 00 00 00", "00 0A 03 00 05 00 00 40 05 01 00 00 00",
          "00 08 03 00 06 00 00 40 05 01 40 00 00"}},
        {"direction change to stand still sends the stop speed again", Network,
         [](L &l, const C &c) { l.LokUmschalten(0x4006, 0, 1, c.plain); },
         {kStopSpeed, "00 0A 03 00 05 00 00 40 06 02 00 00 00", kStopSpeed}},
        {"direction change to stand still leaves the loco standing", Serial,
         [](L &l, const C &c) { l.LokUmschalten(0x4006, 0, 1, c.plain); },
         {kStopSpeed, "00 0A 03 00 05 00 00 40 06 02 00 00 00"}},
        {"halt at Vstop", Every, [](L &l, const C &c) { l.LokHalt(0x4006, c.plain); }, {kStopSpeed}},
        {"function 31 on", Every, [](L &l, const C &c) { l.FunktionsBefehl(0x4006, 31, true, c.plain); },
         {"00 0C 03 00 06 00 00 40 06 1F 01 00 00"}},
        {"function 31 off", Every, [](L &l, const C &c) { l.FunktionsBefehl(0x4006, 31, false, c.plain); },
         {"00 0C 03 00 06 00 00 40 06 1F 00 00 00"}},
        {"emergency halt", Every, [](L &l, const C &c) { l.LokSofortHalt(0x4006, 0, c.plain); },
         {"00 00 03 00 05 00 00 40 06 03 00 00 00"}},
        {"decoder reset of UID 1", Every, [](L &l, const C &c) { l.LokDecoderReset(1, c.plain); },
         {"00 10 03 00 08 00 00 00 01 10 00 C6 00"}},
        {"decoder reset of an mfx loco", Every, [](L &l, const C &c) { l.LokDecoderReset(0x4006, c.plain); },
         {"00 10 03 00 08 00 00 40 06 10 00 C6 00"}},
        // --- accessories, routes and feedback ---
        {"MM2 accessory red", Every, [](L &l, const C &c) { l.MagnetRot(5, c.mm2Accessory, -1); },
         {"00 16 03 00 06 00 00 30 04 00 01 00 00", "00 16 03 00 06 00 00 30 04 00 00 00 00"}},
        {"DCC accessory green", Every, [](L &l, const C &c) { l.MagnetGruen(5, c.dccAccessory, 0); },
         {"00 16 03 00 06 00 00 38 04 01 01 00 00", "00 16 03 00 06 00 00 38 04 01 00 00 00"}},
        {"MM2 accessory yellow", Every, [](L &l, const C &c) { l.MagnetGelb(12, c.mm2Accessory, 0); },
         {"00 16 03 00 06 00 00 30 0B 02 01 00 00", "00 16 03 00 06 00 00 30 0B 02 00 00 00"}},
        {"DCC accessory blue", Every, [](L &l, const C &c) { l.MagnetBlau(5, c.dccAccessory, -1); },
         {"00 16 03 00 06 00 00 38 04 03 01 00 00", "00 16 03 00 06 00 00 38 04 03 00 00 00"}},
        {"accessory blue 2048, code 69", Udp, [](L &l, const C &) { l.MagnetBlau(2048, 69, 20); },
         {"00 16 03 00 06 00 00 3F FF 03 01 00 00", "00 16 03 00 06 00 00 3F FF 03 00 00 00"}},
        {"memory route 3", Every, [](L &l, const C &c) { l.MemoryFahrstrasseAktivieren(3, c.route); },
         {"00 60 03 00 06 00 00 00 03 01 00 00 00"}},
        {"S88 contact occupied", Every, [](L &l, const C &c) { l.S88KontaktSetzen(7, 12, 0, 1, c.sensor); },
         {"00 23 03 00 08 00 07 00 0C 00 01 00 64"}},
        {"S88 contact free", Every, [](L &l, const C &c) { l.S88KontaktSetzen(2, 7, 1, 0, c.sensor); },
         {"00 23 03 00 08 00 02 00 07 01 00 00 64"}},
        {"S88 poll", Every, [](L &l, const C &c) { l.S88Auslesen(2, c.plain); },
         {"00 20 03 00 05 01 02 03 04 01 00 00 00"}},
        {"identifier query", Every, [](L &l, const C &c) { l.S88AbfrageGeraetekenner(0x53383801, c.plain); },
         {"00 00 03 00 05 53 38 38 01 0C 00 00 00"}},
        {"identifier query, sensor list code", Every,
         [](L &l, const C &c) { l.S88AbfrageGeraetekenner(0x53383801, c.sensor); },
         {"00 00 03 00 05 53 38 38 01 0C 00 00 00"}},
        // --- system and bus devices ---
        {"stop", Every, [](L &l, const C &c) { l.Nothalt(c.plain); }, {"00 00 03 00 05 00 00 00 00 00 00 00 00"}},
        {"go", Every, [](L &l, const C &c) { l.Freigabe(c.plain); }, {"00 00 03 00 05 00 00 00 00 01 00 00 00"}},
        {"go with code 67", Udp, [](L &l, const C &) { l.Freigabe(67); }, {"00 00 03 00 05 00 00 00 00 01 00 00 00"}},
        {"track protocols MM and mfx", Every, [](L &l, const C &c) { l.GleisFormateFreigeben(true, false, true, c.plain); },
         {"00 00 03 00 06 00 00 00 00 08 03 00 00"}},
        {"track protocol DCC", Every, [](L &l, const C &c) { l.GleisFormateFreigeben(false, true, false, c.plain); },
         {"00 00 03 00 06 00 00 00 00 08 04 00 00"}},
        {"device status", Every, [](L &l, const C &c) { l.DeviceStatus(c.plain); },
         {"00 00 03 00 04 00 00 00 00 00 00 00 00"}},
        {"description of the builder's device", Every, [](L &l, const C &c) { l.DeviceInfo(c.plain); },
         {"00 3A 03 00 05 00 00 00 00 00 00 00 00"}},
        {"channel query", Every, [](L &l, const C &c) { l.DeviceChannelRequest(0x53383801, 1, c.plain); },
         {"00 3A 03 00 05 53 38 38 01 01 00 00 00"}},
        {"description query of UID 0", Every, [](L &l, const C &c) { l.DeviceChannelRequest(0, 0, c.plain); },
         {"00 3A 03 00 05 00 00 00 00 00 00 00 00"}},
        {"measured value", Every, [](L &l, const C &c) { l.DeviceMesswertRequest(0x53383801, 2, c.plain); },
         {"00 00 03 00 06 53 38 38 01 0B 02 00 00"}},
        {"measured value set", Every, [](L &l, const C &c) { l.DeviceMesswertSet(0x53383801, 1, 0x0203, c.plain); },
         {"00 00 03 00 08 53 38 38 01 0B 01 02 03"}},
        {"device reset", Every, [](L &l, const C &c) { l.DeviceReset(0x53383801, c.plain); },
         {"00 00 03 00 06 53 38 38 01 80 00 00 00"}},
        {"device reset of UID 0", Every, [](L &l, const C &c) { l.DeviceReset(0, c.plain); },
         {"00 00 03 00 06 00 00 00 00 80 00 00 00"}},
        {"identifier set", Every, [](L &l, const C &c) { l.DeviceSetGeraetekenner(0x53383801, 0x0102, c.plain); },
         {"00 01 03 00 07 53 38 38 01 0C 01 02 00"}},
        {"identifier set for UID 0", Every, [](L &l, const C &c) { l.DeviceSetGeraetekenner(0, 0x0102, c.plain); },
         {"00 01 03 00 07 00 00 00 00 0C 01 02 00"}},
        {"mfx accessory wake-up", Every, [](L &l, const C &c) { l.DeviceSetMfxAccessoryWakeUp(c.plain); },
         {"00 02 03 00 01 28 00 00 00 00 00 00 00"}},
        {"re-registration counter", Every, [](L &l, const C &c) { l.DeviceSetNAZ(300, c.plain); },
         {"00 00 03 00 07 00 00 00 00 09 01 2C 00"}},
        {"boot device", Every, [](L &l, const C &c) { l.DeviceBoot(0x53383801, c.plain); },
         {"00 36 03 00 05 53 38 38 01 11 00 00 00"}},
        {"boot all", Every, [](L &l, const C &c) { l.DeviceBootAll(c.plain); },
         {"00 36 03 00 05 00 00 00 00 11 00 00 00"}},
        {"no update", Every, [](L &l, const C &c) { l.DeviceBootNoUpdate(0x53383801, c.plain); },
         {"00 36 03 00 05 53 38 38 01 E4 00 00 00"}},
        {"bootloader request", Every, [](L &l, const C &c) { l.DeviceBootRequestAll(c.plain); },
         {"00 36 03 00 00 00 00 00 00 00 00 00 00"}},
        {"CdB module identifier", Every,
         [](L &l, const C &) { l.SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(3, 0x0102, 221); },
         {"00 06 DA 83 04 00 10 01 02 00 00 00 00"}},
        // --- config reads and writes ---
        {"mfx read", Every, [](L &l, const C &c) { l.GetCVmfxSingle(0x4000, 5, 2, c.plain); },
         {"00 0E 03 00 07 00 00 40 00 08 05 01 00"}},
        {"mfx read CV 1024 is CV 0", Every, [](L &l, const C &c) { l.GetCVmfxSingle(0x4000, 1024, 2, c.plain); },
         {"00 0E 03 00 07 00 00 40 00 08 00 01 00"}},
        {"mfx multiple read", Every, [](L &l, const C &c) { l.GetCVmfxMultiple(0x4006, 0x92, 1, 2, c.plain); },
         {"00 0E 03 00 07 00 00 40 06 04 92 02 00"}},
        {"mfx read CV 1024 index 63, 4 values", Every,
         [](L &l, const C &c) { l.GetCVmfxMultiple(0x4000, 1024, 63, 4, c.plain); },
         {"00 0E 03 00 07 00 00 40 00 FC 00 04 00"}},
        {"mfx block description", Every, [](L &l, const C &c) { l.GetCVmfxLokBlockbeschreibung(0x4006, 4, c.plain); },
         {"00 0E 03 00 07 00 00 40 06 00 04 06 00"}},
        {"mfx speed table", Every, [](L &l, const C &c) { l.GetCVmfxLokSpeedtable(0x4006, 0x10, c.plain); },
         {"00 0E 03 00 07 00 00 40 06 0C 10 1A 00"}},
        {"mfx name", Every, [](L &l, const C &c) { l.GetCVmfxLokName(0x4006, c.plain); },
         {"00 0E 03 00 07 00 00 40 06 04 03 10 00"}},
        {"mfx write", Every, [](L &l, const C &c) { l.SetCVmfxSingle(0x4000, 0x91, 3, 255, c.plain); },
         {"00 10 03 00 08 00 00 40 00 0C 91 FF 00"}},
        {"DCC read", Every, [](L &l, const C &c) { l.GetCVsingle(3, 29, c.plain); },
         {"00 0E 03 00 07 00 00 00 03 00 1D 01 00"}},
        {"DCC write", Every, [](L &l, const C &c) { l.SetCVsingle(3, 29, 6, c.plain, true); },
         {"00 10 03 00 08 00 00 00 03 00 1D 06 80"}},
        // --- config file requests ---
        {"file request lokinfo has no name frames", Every, [](L &l, const C &c) { l.GetConfigFileFromDevice(0, c.plain); },
         {kLokinfo}},
        {"file request loks", Every, [](L &l, const C &c) { l.GetConfigFileFromDevice(7, c.plain); },
         {"00 40 03 00 08 6C 6F 6B 73 00 00 00 00"}},
        {"file request gbs-#", Every, [](L &l, const C &c) { l.GetConfigFileFromDevice(10, c.plain); },
         {"00 40 03 00 08 67 62 73 2D 23 00 00 00"}},
        {"file request files", Every, [](L &l, const C &c) { l.GetConfigFileFromDevice(18, c.plain); },
         {"00 40 03 00 08 66 69 6C 65 73 00 00 00"}},
        {"loco info by name", Every,
         [](L &l, const C &c) { l.GetConfigLokinfoFromDevice(QStringLiteral("BR 218"), c.plain); },
         {kLokinfo, "00 40 03 00 08 42 52 20 32 31 38 00 00", "00 40 03 00 08 00 00 00 00 00 00 00 00"}},
        {"loco info, five letters", Every,
         [](L &l, const C &c) { l.GetConfigLokinfoFromDevice(QStringLiteral("Kroko"), c.plain); },
         {kLokinfo, "00 40 03 00 08 4B 72 6F 6B 6F 00 00 00", "00 40 03 00 08 00 00 00 00 00 00 00 00"}},
        {"loco info, 12 bytes", Every,
         [](L &l, const C &c) { l.GetConfigLokinfoFromDevice(QStringLiteral("BR 218 Zug 1"), c.plain); },
         {kLokinfo, "00 40 03 00 08 42 52 20 32 31 38 20 5A", "00 40 03 00 08 75 67 20 31 00 00 00 00"}},
        {"loco info, 16 bytes with an umlaut, 17th byte cut", Every,
         [](L &l, const C &c) { l.GetConfigLokinfoFromDevice(QStringLiteral("BR 218 M\u00fchlbachX"), c.plain); },
         {kLokinfo, "00 40 03 00 08 42 52 20 32 31 38 20 4D", "00 40 03 00 08 C3 BC 68 6C 62 61 63 68"}},

        // --- the UDP link's Z21 datagrams (codes 1290 and 1291) ---
        {"Z21 drive, 128 steps, step 50", Udp, [](L &l, const C &) { udp(l).XLokBefehl(3, 50, 0, 1290); },
         {"0A 00 40 00 E4 13 00 03 B3 47"}},
        {"Z21 drive, 28 steps, clamped to step 28", Udp, [](L &l, const C &) { udp(l).XLokBefehl(1000, 200, 0, 1291); },
         {"0A 00 40 00 E4 12 C3 E8 9F 42"}},
        // The link's top speed for each Z21 code is the top step of the mode it sends.
        {"Z21 drive, 28 steps, the top speed is step 28", Udp,
         [](L &l, const C &) { udp(l).XLokBefehl(3, l.GetVmax(1291), 0, 1291); }, {"0A 00 40 00 E4 12 00 03 9F 6A"}},
        {"Z21 drive, 28 steps, one below the top speed is step 27", Udp,
         [](L &l, const C &) { udp(l).XLokBefehl(3, l.GetVmax(1291) - 1, 0, 1291); }, {"0A 00 40 00 E4 12 00 03 8F 7A"}},
        {"Z21 drive, 128 steps, the top speed is step 126", Udp,
         [](L &l, const C &) { udp(l).XLokBefehl(3, l.GetVmax(1290), 0, 1290); }, {"0A 00 40 00 E4 13 00 03 FF 0B"}},
        {"Z21 drive, 28 steps, step 1 is not an emergency stop", Udp,
         [](L &l, const C &) { udp(l).XLokBefehl(3, 1, 1, 1291); }, {"0A 00 40 00 E4 12 00 03 02 F7"}},
        {"Z21 direction change", Udp, [](L &l, const C &) { l.LokUmschalten(3, 50, 0, 1290); },
         {"0A 00 40 00 E4 13 00 03 00 F4", "0A 00 40 00 E4 13 00 03 80 74", "0A 00 40 00 E4 13 00 03 B3 47"}},
        {"Z21 function", Udp, [](L &l, const C &) { l.FunktionsBefehl(3, 5, true, 1291); },
         {"0A 00 40 00 E4 F8 00 03 45 5A"}},
        {"Z21 turnout on and off", Udp, [](L &l, const C &) { l.MagnetRot(1, 1290, -1); },
         {"09 00 40 00 53 00 00 A8 FB", "09 00 40 00 53 00 00 A0 F3"}},
        {"Z21 track power off", Udp, [](L &l, const C &) { l.Nothalt(1290); }, {"07 00 40 00 21 80 A1"}},
        {"Z21 status", Udp, [](L &l, const C &) { l.DeviceStatus(1290); }, {"07 00 40 00 21 24 05"}},
        {"Z21 loco info", Udp, [](L &l, const C &) { udp(l).XLokStatusRequest(128, 1290); },
         {"09 00 40 00 E3 F0 C0 80 53"}},
        {"Z21 turnout mode", Udp, [](L &l, const C &) { udp(l).XMagnetProtocolSet(300, QStringLiteral("mm2"), 1290); },
         {"07 00 71 00 01 2B 01"}},
        {"Z21 programming-track read", Udp, [](L &l, const C &) { l.GetCVsingle(0, 29, 1291); },
         {"09 00 40 00 23 11 00 1C 2E"}},
        {"Z21 Motorola register", Udp, [](L &l, const C &) { l.SetCVsingle(0, 1, 80, 1291, false); },
         {"0A 00 40 00 24 FF 00 00 50 8B"}},
        {"Z21 logoff", Udp, [](L &l, const C &) { udp(l).ZLogoff(1290); }, {"04 00 30 00"}},
        {"Z21 subscription", Udp, [](L &l, const C &) { udp(l).ZRequestViewAllLocosAndMagnet(1290); },
         {"08 00 50 00 01 00 00 00"}},

        // --- the TCP and serial links' own names and raw writes ---
        {"DCC read through the TCP link's own form", Tcp,
         [](L &l, const C &) { tcp(l).GetCVsingle(3, 29, 51, 0, false); }, {"00 0E 03 00 07 00 00 00 03 00 1D 01 00"}},
        {"raw bytes unchanged over TCP", Tcp,
         [](L &l, const C &) { tcp(l).WriteString(fromHex("00 16 0D 0A 11 13 7F FF 00 00 00 00 00")); },
         {"00 16 0D 0A 11 13 7F FF 00 00 00 00 00"}},
        {"raw bytes unchanged over the serial line", Serial,
         [](L &l, const C &) { serial(l).WriteString(fromHex("00 16 0D 0A 11 13 7F FF 00 00 00 00 00")); },
         {"00 16 0D 0A 11 13 7F FF 00 00 00 00 00"}},
        {"serial: speed", Serial, [](L &l, const C &) { serial(l).LokBefehlCCSchnitte2speed(0x4006, 40); }, {kSpeed40}},
        {"serial: go and stop", Serial,
         [](L &l, const C &) {
             // Two calls in one row also check that their frames leave in the order of the calls,
             // go before stop.
             serial(l).FreigabeCCSchnitte2();
             serial(l).NotHaltCCSchnitte2();
         },
         {"00 00 03 00 05 00 00 00 00 01 00 00 00", "00 00 03 00 05 00 00 00 00 00 00 00 00"}},
        {"serial: accessory with its own code", Serial,
         [](L &l, const C &) { serial(l).MagnetGruenCCSchnitte2(5, 203, -1); },
         {"00 16 03 00 06 00 00 38 04 01 01 00 00", "00 16 03 00 06 00 00 38 04 01 00 00 00"}},
        {"serial: memory route with code 0", Serial,
         [](L &l, const C &) { serial(l).MemoryFahrstrasseAktivierenCCSchnitte2(3, 0); },
         {"00 60 03 00 06 00 00 00 03 01 00 00 00"}},
        {"serial: DCC read of 3 CVs", Serial, [](L &l, const C &) { serial(l).CVRequestCCSchnitte2DCC(0xC003, 29, 3); },
         {"00 0E 03 00 07 00 00 C0 03 00 1D 03 00"}},
        {"serial: DCC write to UID 255", Serial, [](L &l, const C &) { serial(l).CVWriteCCSchnitte2DCC(255, 29, 6, true); },
         {"00 10 03 00 08 00 00 00 FF 00 1D 06 80"}},
        {"serial: mfx read", Serial,
         [](L &l, const C &) { serial(l).CVRequestCCSchnitte2mfxCVandIndex(0x4000, 1024, 63, 1); },
         {"00 0E 03 00 07 00 00 40 00 FC 00 01 00"}},
        {"serial: mfx write", Serial, [](L &l, const C &) { serial(l).CVWriteCCSchnitte2mfx(0x4000, 0x91, 3, 255); },
         {"00 10 03 00 08 00 00 40 00 0C 91 FF 00"}},
        {"serial: decoder reset", Serial, [](L &l, const C &) { serial(l).LokDecoderReset(0x4006); },
         {"00 10 03 00 08 00 00 40 06 10 00 C6 00"}},
        {"serial: file request and loco info", Serial,
         [](L &l, const C &) {
             // The first call accounts for one expected frame and the second for three.
             serial(l).GetConfigFileFromDeviceCCSchnitte2(7);
             // A loco name takes two frames of eight bytes, whatever its length. "BR 218" has six,
             // so the first name frame ends in two 00 bytes and the second is all 00 but is still
             // sent.
             serial(l).GetConfigLokinfoFromDeviceCCSchnitte2(QStringLiteral("BR 218"));
         },
         {"00 40 03 00 08 6C 6F 6B 73 00 00 00 00", kLokinfo, "00 40 03 00 08 42 52 20 32 31 38 00 00",
          "00 40 03 00 08 00 00 00 00 00 00 00 00"}},
    };
    run(rows);
}

// Each row passes when the marker is the first thing to arrive after its call. That shows two
// things at once: the refused call sent nothing, and the link still works after the refusal.
TEST_P(LinkCommands, RefusedCodesArgumentsAndRefusalFramesSendNothing)
{
    using L = CommandLink;
    using C = Codes;
    // Many rows sit one step beyond a limit whose last good value is in the table of the test
    // above: function 32 after 31, CV 1025 after 1024, index 64 after 63, file 19 after 18. On the
    // serial line, DCC reads and writes have different limits: UID 255 is refused for a read but
    // accepted for a write, which is refused from 256. The raw refusal rows hand 13 zero bytes
    // straight to the sending method, past the builders.
    const std::vector<Row> rows = {
        {"loco UID 0", Every, [](L &l, const C &c) { l.LokBefehl(0, 10, c.plain); }, {}},
        {"another link's code", Network, [](L &l, const C &c) { l.LokBefehl(5, 10, c.foreign); }, {}},
        {"the serial link's code", Network, [](L &l, const C &) { l.LokBefehl(5, 10, 201); }, {}},
        {"stop with another link's code", Network, [](L &l, const C &c) { l.Nothalt(c.foreign); }, {}},
        {"function 32", Every, [](L &l, const C &c) { l.FunktionsBefehl(5, 32, true, c.plain); }, {}},
        {"function -1", Every, [](L &l, const C &c) { l.FunktionsBefehl(5, -1, true, c.plain); }, {}},
        {"decoder reset UID 0", Every, [](L &l, const C &c) { l.LokDecoderReset(0, c.plain); }, {}},
        {"accessory address 0", Every, [](L &l, const C &c) { l.MagnetBefehlMitAus(0, 0, c.mm2Accessory, -1); }, {}},
        {"accessory code 70", Udp, [](L &l, const C &) { l.MagnetBefehlMitAus(5, 0, 70, -1); }, {}},
        {"accessory with the route code", Tcp, [](L &l, const C &) { l.MagnetGelb(12, 55, 200); }, {}},
        {"accessory with another link's code", Network, [](L &l, const C &c) { l.MagnetGelb(12, c.foreign, 200); }, {}},
        {"route 0", Every, [](L &l, const C &c) { l.MemoryFahrstrasseAktivieren(0, c.route); }, {}},
        {"route with code 67", Udp, [](L &l, const C &) { l.MemoryFahrstrasseAktivieren(3, 67); }, {}},
        {"route code 57", Tcp, [](L &l, const C &) { l.MemoryFahrstrasseAktivieren(3, 57); }, {}},
        {"contact 0", Every, [](L &l, const C &c) { l.S88KontaktSetzen(7, 0, 0, 1, c.sensor); }, {}},
        {"contact with an accessory code", Network, [](L &l, const C &c) { l.S88KontaktSetzen(7, 1, 0, 1, c.mm2Accessory); }, {}},
        {"contact with the route code", Tcp, [](L &l, const C &) { l.S88KontaktSetzen(2, 7, 1, 0, 55); }, {}},
        {"no S88 modules", Every, [](L &l, const C &c) { l.S88Auslesen(0, c.plain); }, {}},
        {"channel -1", Every, [](L &l, const C &c) { l.DeviceChannelRequest(5, -1, c.plain); }, {}},
        {"measured value channel -1", Every, [](L &l, const C &c) { l.DeviceMesswertRequest(5, -1, c.plain); }, {}},
        {"ping answer with an accessory code", Network, [](L &l, const C &c) { l.ReplyToDevicePing(c.mm2Accessory); }, {}},
        {"shut-down", Every, [](L &l, const C &c) { l.DeviceShutDown(c.plain); }, {}},
        {"mfx read below 0x4000", Every, [](L &l, const C &c) { l.GetCVmfxSingle(0x3FFF, 5, 2, c.plain); }, {}},
        {"mfx CV 1025", Every, [](L &l, const C &c) { l.GetCVmfxMultiple(0x4000, 1025, 1, 1, c.plain); }, {}},
        {"mfx CV -1", Every, [](L &l, const C &c) { l.GetCVmfxMultiple(0x4000, -1, 1, 1, c.plain); }, {}},
        {"mfx index 64", Every, [](L &l, const C &c) { l.GetCVmfxMultiple(0x4000, 5, 64, 1, c.plain); }, {}},
        {"mfx index -1", Every, [](L &l, const C &c) { l.GetCVmfxMultiple(0x4000, 5, -1, 1, c.plain); }, {}},
        {"mfx count 0", Every, [](L &l, const C &c) { l.GetCVmfxMultiple(0x4000, 5, 2, 0, c.plain); }, {}},
        {"block description CV 2000 is refused by the builder", Every,
         [](L &l, const C &c) { l.GetCVmfxLokBlockbeschreibung(0x4000, 2000, c.plain); }, {}},
        {"speed table CV 2000 is refused by the builder", Every,
         [](L &l, const C &c) { l.GetCVmfxLokSpeedtable(0x4000, 2000, c.plain); }, {}},
        {"CdB module 0", Every, [](L &l, const C &) { l.SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(0, 1, 221); }, {}},
        {"CdB module 0 infos", Every, [](L &l, const C &) { l.GetGleisReporterDeLuxeMoreInfosCCSchnitte2(0, 221); }, {}},
        {"empty upload", Every, [](L &l, const C &c) { l.EntryUpload(QStringLiteral("x"), QString(), c.plain); }, {}},
        {"upload with another link's code", Network,
         [](L &l, const C &c) { l.EntryUpload(QStringLiteral("x"), QStringLiteral("y"), c.foreign); }, {}},
        {"file -1", Every, [](L &l, const C &c) { l.GetConfigFileFromDevice(-1, c.plain); }, {}},
        {"file 19", Every, [](L &l, const C &c) { l.GetConfigFileFromDevice(19, c.plain); }, {}},
        {"file with another link's code", Network, [](L &l, const C &c) { l.GetConfigFileFromDevice(7, c.foreign); }, {}},
        {"loco info without a name", Every, [](L &l, const C &c) { l.GetConfigLokinfoFromDevice(QString(), c.plain); }, {}},

        {"Z21 drive address 0", Udp, [](L &l, const C &) { udp(l).XLokBefehl(0, 5, 0, 1290); }, {}},
        {"Z21 command with a CAN code", Udp, [](L &l, const C &) { udp(l).XLokBefehl(3, 5, 0, 61); }, {}},
        {"Z21 main-track write without address", Udp, [](L &l, const C &) { l.SetCVsingle(0, 29, 6, 1290, true); }, {}},
        {"UDP: raw refusal frame", Udp, [](L &l, const C &) { udp(l).SendBytesCS2(QByteArray(13, '\0')); }, {}},
        {"TCP: raw refusal frame", Tcp, [](L &l, const C &) { tcp(l).SendBytesCS2(QByteArray(13, '\0')); }, {}},
        {"TCP: DCC read skipped", Tcp, [](L &l, const C &) { tcp(l).GetCVsingle(3, 29, 51, 0, true); }, {}},
        {"serial: function icon 33", Serial, [](L &l, const C &) { serial(l).CVRequestCCSchnitte2mfxFuncIcon(0x4000, 33); }, {}},
        {"serial: DCC read of UID 255", Serial, [](L &l, const C &) { serial(l).CVRequestCCSchnitte2DCC(255, 29, 1); }, {}},
        {"serial: DCC write of CV 0", Serial, [](L &l, const C &) { serial(l).CVWriteCCSchnitte2DCC(0xC003, 0, 1, false); }, {}},
        {"serial: DCC write of CV 1025", Serial, [](L &l, const C &) { serial(l).CVWriteCCSchnitte2DCC(0xC003, 1025, 1, false); }, {}},
        {"serial: DCC write of UID 256", Serial, [](L &l, const C &) { serial(l).CVWriteCCSchnitte2DCC(256, 29, 1, false); }, {}},
    };
    run(rows);
}

// The bytes that would differ from one computer to another are pinned first, then the six answers
// are requested and compared in one go, so their order is checked as well.
TEST_P(LinkCommands, NodeAnswersAreTheBuildersFrames)
{
    // The ping answer and the five frames of the own device description, under the sensor
    // list's code too: the link's UID (here 0x62727705) and sender hash 0x0300, version 0.2.2,
    // device type 0xEEEE; no such network card gives serial number 1; the host name "testhost"
    // is the article number; the device name is "BRWD (x64)".
    CommandLink &l = link();
    // Has to be set before the answers are built. It is found again in the first four data bytes
    // of the ping answer and of the last description frame.
    l.myCAN->pCS2LocalID = 0x62727705;
    App::get().gEthernetCard = 999;
    // Replaces the lookup of the real host name, which would make the frames depend on the
    // computer running the test. "testhost" has eight letters and so fills the data bytes of one
    // frame exactly. TearDown() resets the hook.
    ReplyRoutes::get().computerName = [] { return QStringLiteral("testhost"); };
    l.ReplyToDevicePing(codes().sensor);
    // The packet number plus one appears in the second hash byte: packet 0 gives 03 01 and packet
    // 4 gives 03 05. The device name is longer than eight bytes, so it begins in packet 2 and its
    // last two characters open packet 3.
    for (int packet = 0; packet <= 4; ++packet)
        l.ReplyToAbfrageStatusDatenKonfiguration(packet, codes().plain);
    const QStringList expected{
        "00 31 03 00 08 62 72 77 05 00 16 EE EE", "00 3B 03 01 08 00 00 00 00 00 00 00 01",
        "00 3B 03 02 08 74 65 73 74 68 6F 73 74", "00 3B 03 03 08 42 52 57 44 20 28 78 36",
        "00 3B 03 04 08 34 29 00 42 52 57 44 00", "00 3B 03 05 05 62 72 77 05 00 00 00 00"};
    // The ping answer cannot be mistaken for the marker, although both use the ping command: the
    // answer has the response bit set and the marker is a request.
    EXPECT_EQ(beforeMarker(), expected);
    // The answer carries the response bit and the ping command.
    const ParsedFrame answer = parseFrame(fromHex(expected.first()));
    // The second byte of the answer is 0x31: its lowest bit is the response bit, and the rest,
    // 0x31 >> 1 = 0x18, is the command. The parsed bytes are those of the expected text, which the
    // comparison above has matched with the wire.
    EXPECT_EQ(answer.command, cmd::Ping);
    EXPECT_TRUE(answer.response);
}

// Goes through App as the windows do, instead of taking the device directly as the table tests do.
// It depends on SetUp() having stored the link's code in gSyntax.
TEST_P(LinkCommands, TheActiveLinkCarriesTheWindowsCommands)
{
    // A sender asks for the link in use and makes one call, with that link's own code.
    CommandLink *active = App::get().GetActiveLink();
    // An ASSERT because the pointer is used right below: with no active link the test has to end
    // here and not dereference null.
    ASSERT_EQ(active, &link());
    // The link's own ProtocolCode() serves as the plain code, so a sender need not know which link
    // it has been given.
    active->LokBefehl(0x4006, 40, active->ProtocolCode());
    active->MagnetRot(5, codes().mm2Accessory, 0);
    EXPECT_EQ(beforeMarker(), (QStringList{kSpeed40, "00 16 03 00 06 00 00 30 04 00 01 00 00",
                                           "00 16 03 00 06 00 00 30 04 00 00 00 00"}));
}

// The first half asks the open link for its codes. The second half takes the link down, so checks
// that need a connection belong before that point.
TEST_P(LinkCommands, EachLinkDecidesWhatItsSendersHandIt)
{
    // Senders make one call on the link in use; what differs between links is the link's own
    // rule: the code of a keyboard kind (either of its two codes), the code for the user's
    // chosen one, and what it still takes while it is down.
    CommandLink &l = link();
    const Via via = GetParam();
    struct Keyboard
    {
        // The kind that is asked for, then the answer expected from each link. -1 is the serial
        // link's answer for the route and sensor kinds.
        qint64 kind, udp, tcp, serial;
    };
    // The entries come in pairs, the TCP code and then the UDP code of the same kind. Either one
    // must lead to the link's own: 52 and 62 both give 62 on UDP and 52 on TCP. The serial link
    // returns the accessory codes as they came.
    const Keyboard kinds[] = {{52, 62, 52, 52}, {62, 62, 52, 62}, {53, 63, 53, 53}, {63, 63, 53, 63},
                              {55, 65, 55, -1}, {65, 65, 55, -1}, {56, 66, 56, -1}, {66, 66, 56, -1}};
    for (const Keyboard &k : kinds)
        EXPECT_EQ(l.KeyboardCode(k.kind), via == Udp ? k.udp : via == Tcp ? k.tcp : k.serial) << k.kind;
    // A chosen code comes back unchanged from the UDP and TCP links, while the serial link
    // replaces it with its plain code 201.
    EXPECT_EQ(l.CodeForChosen(64), via == Serial ? 201 : 64);

    // Down: the TCP link still takes a turn (and logs that it could not send it) and a supply
    // request, the UDP link a supply request (which it cannot send), the serial link nothing.
    App &app = App::get();
    QStringList log;
    // Collects the log lines, because a frame that could not be sent leaves no trace at the
    // central. The log is the only place where the attempt can be seen.
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    // UDP and serial are closed from the program's side. The TCP connection is dropped by the
    // central instead, so the program has to notice the loss itself.
    switch (via) {
    case Udp: app.gBroadcastOutDevice->Close(); break;
    case Tcp:
        central.dropTcpConnection();
        // The loss is noticed some time after the drop, and until then the link would still count
        // as connected. An ASSERT, since the checks below make sense only once it is down.
        ASSERT_TRUE(central.waitUntil([] { return !App::get().gEthernetDevice->CheckPort(); }));
        break;
    default: app.gSerialDevice->Close(); break;
    }
    // Taking the link down may log lines of its own. They are removed so that the last check
    // counts just those of the turn.
    log.clear();
    // Without a stated use, a link that is down is not handed out, even though gSyntax still names
    // it.
    EXPECT_EQ(app.GetActiveLink(), nullptr);
    // The expected values are the link itself or null, so this also fails if App falls back to a
    // different link.
    EXPECT_EQ(app.GetActiveLink(LinkUse::Turn), via == Tcp ? &l : nullptr);
    EXPECT_EQ(app.GetActiveLink(LinkUse::Supply), via == Serial ? nullptr : &l);
    // On UDP and serial the pointer is null here, so nothing is called and the log stays empty.
    if (CommandLink *turn = app.GetActiveLink(LinkUse::Turn))
        turn->LokUmschalten(0x4006, 10, 1, turn->ProtocolCode());
    // The single turn on TCP gives three lines, one for each frame it tries to send: the stop, the
    // new direction and the old speed of 10. The link therefore carries on with the sequence after
    // the first frame has failed.
    EXPECT_EQ(log, via == Tcp ? QStringList(3, QStringLiteral("sending failed - not connected")) : QStringList());
}
