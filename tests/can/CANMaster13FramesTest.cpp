/*
 * Compares byte for byte the 13-byte frames that CANMaster13 builds, including what comes out for
 * input beyond its range. Counted from 0, bytes 0 and 1 hold the command, bytes 2 and 3 the sender
 * hash or a module address, byte 4 the number of data bytes, and the data follow, filled up with
 * zeros. A test takes a builder with fresh settings and hands it, with a table of cases, to one
 * helper that builds and compares in table order. Some builders also store a value, which the
 * system test reads back after its table, so the order of its cases matters.
 */
#include "app/App.h"
#include "can/CANMaster13.h"
#include "support/CanFrames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }
std::string hexText(const QByteArray &bytes) { return testsupport::hex(bytes).toStdString(); }

} // namespace

namespace {

// Answer to input that a builder refuses. With the default hash a built frame carries 03 00 in
// bytes 2 and 3, so the two cannot be confused.
const char *const kRefused = "00 00 00 00 00 00 00 00 00 00 00 00 00";

struct FrameCase {
    const char *what;
    // Called with the builder under test, so the cases of a table can share one builder and its
    // stored state.
    std::function<QByteArray(CANMaster13 &)> build;
    const char *expected;
};

// A builder with the default sender hash 0x0300, as after Init with fresh settings.
CANMaster13 freshBuilder()
{
    // The settings must be reset before Init runs, because Init takes the sender hash from them.
    App::resetForTests();
    CANMaster13 can(App::get());
    can.Init();
    return can;
}

// Runs the cases in the order given on one builder. Whatever a case stores in it, such as the
// registration counter, is still there for the cases after it and for the caller.
void expectFrames(CANMaster13 &can, const std::vector<FrameCase> &cases)
{
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Built once and kept, so that both checks see the same frame and a builder that stores
        // something runs only once per case.
        const QByteArray frame = c.build(can);
        EXPECT_EQ(frame.size(), 13);
        // The expected text goes through bytes and back, so both sides are written in the same way
        // and its spacing or letter case cannot cause a difference.
        EXPECT_EQ(hexText(frame), hexText(hexBytes(c.expected)));
    }
}

} // namespace

// Speed goes out as step times 8: step 125 gives 1000, or 03 E8. Steps above 126 are held at 126,
// so 200 gives 1008, or 03 F0, and negative steps become 0, which stops the loco. Direction 0 is
// sent as 1 and direction 1 as 2; direction 2 is not refused but sent as 0. Function numbers run
// from 0 to 31, and others are refused. A loco UID below 1 is refused, so such a command cannot go
// out with UID 0, which addresses all devices.
TEST(CANMaster13Frames, LocoAccessoryAndRouteCommands)
{
    CANMaster13 can = freshBuilder();
    // Accessory addresses count from 1 and are sent less 1 on top of a base chosen by the code:
    // 0x3000 for MM (62, 52), 0x3800 for DCC (63, 53, 203). Address 2048 is thus 0x37FF or 0x3FFF.
    // Above 2048 no base is added: 3000 goes out as 2999, or 0x0BB7, even with a DCC code. On and
    // off frames differ only in byte 10. Routes keep their number, cut to 16 bits, so 65537
    // arrives as route 1, while 0 is refused.
    expectFrames(can, {
        {"speed step 1", [](auto &c) { return c.LokBefehl(0x4006, 1); }, "00 08 03 00 06 00 00 40 06 00 08 00 00"},
        {"speed step 125", [](auto &c) { return c.LokBefehl(0x4006, 125); }, "00 08 03 00 06 00 00 40 06 03 E8 00 00"},
        {"speed step 126", [](auto &c) { return c.LokBefehl(0x4006, 126); }, "00 08 03 00 06 00 00 40 06 03 F0 00 00"},
        {"speed step 200", [](auto &c) { return c.LokBefehl(0x4006, 200); }, "00 08 03 00 06 00 00 40 06 03 F0 00 00"},
        {"speed step 0", [](auto &c) { return c.LokBefehl(0x4006, 0); }, "00 08 03 00 06 00 00 40 06 00 00 00 00"},
        {"speed negative step stops", [](auto &c) { return c.LokBefehl(0x4006, -4); }, "00 08 03 00 06 00 00 40 06 00 00 00 00"},
        {"speed uid 0", [](auto &c) { return c.LokBefehl(0, 5); }, kRefused},
        {"forward", [](auto &c) { return c.LokUmschalten(0x4006, 0); }, "00 0A 03 00 05 00 00 40 06 01 00 00 00"},
        {"backward", [](auto &c) { return c.LokUmschalten(0x4006, 1); }, "00 0A 03 00 05 00 00 40 06 02 00 00 00"},
        {"direction 2", [](auto &c) { return c.LokUmschalten(0x4006, 2); }, "00 0A 03 00 05 00 00 40 06 00 00 00 00"},
        {"direction uid -1", [](auto &c) { return c.LokUmschalten(-1, 0); }, kRefused},
        {"function 31 on", [](auto &c) { return c.FunktionsBefehl(0x4006, 31, true); }, "00 0C 03 00 06 00 00 40 06 1F 01 00 00"},
        {"function 0 off", [](auto &c) { return c.FunktionsBefehl(0x4006, 0, false); }, "00 0C 03 00 06 00 00 40 06 00 00 00 00"},
        {"function 32", [](auto &c) { return c.FunktionsBefehl(0x4006, 32, true); }, kRefused},
        {"function -1", [](auto &c) { return c.FunktionsBefehl(0x4006, -1, true); }, kRefused},
        {"loco halt", [](auto &c) { return c.LokSofortHalt(0x4006); }, "00 00 03 00 05 00 00 40 06 03 00 00 00"},
        {"loco halt uid 0", [](auto &c) { return c.LokSofortHalt(0); }, kRefused},
        {"MM accessory on", [](auto &c) { return c.MagnetBefehlAn(1, 0, 62); }, "00 16 03 00 06 00 00 30 00 00 01 00 00"},
        {"MM accessory off", [](auto &c) { return c.MagnetBefehlAus(1, 0, 62); }, "00 16 03 00 06 00 00 30 00 00 00 00 00"},
        {"DCC 2048 code 63", [](auto &c) { return c.MagnetBefehlAn(2048, 1, 63); }, "00 16 03 00 06 00 00 3F FF 01 01 00 00"},
        {"DCC 2048 code 53", [](auto &c) { return c.MagnetBefehlAn(2048, 1, 53); }, "00 16 03 00 06 00 00 3F FF 01 01 00 00"},
        {"DCC code 203 off", [](auto &c) { return c.MagnetBefehlAus(2048, 1, 203); }, "00 16 03 00 06 00 00 3F FF 01 00 00 00"},
        {"MM 2048 code 52", [](auto &c) { return c.MagnetBefehlAn(2048, 1, 52); }, "00 16 03 00 06 00 00 37 FF 01 01 00 00"},
        {"above 2048 on", [](auto &c) { return c.MagnetBefehlAn(3000, 2, 63); }, "00 16 03 00 06 00 00 0B B7 02 01 00 00"},
        {"above 2048 off", [](auto &c) { return c.MagnetBefehlAus(3000, 2, 63); }, "00 16 03 00 06 00 00 0B B7 02 00 00 00"},
        {"accessory address 0", [](auto &c) { return c.MagnetBefehlAn(0, 0, 62); }, kRefused},
        {"accessory address -3", [](auto &c) { return c.MagnetBefehlAus(-3, 0, 62); }, kRefused},
        {"route 1", [](auto &c) { return c.MemoryFahrstrasseAktivieren(1, 62); }, "00 60 03 00 06 00 00 00 01 01 00 00 00"},
        {"route 416", [](auto &c) { return c.MemoryFahrstrasseAktivieren(416, 62); }, "00 60 03 00 06 00 00 01 A0 01 00 00 00"},
        {"route 65537", [](auto &c) { return c.MemoryFahrstrasseAktivieren(65537, 62); }, "00 60 03 00 06 00 00 00 01 01 00 00 00"},
        {"route 0", [](auto &c) { return c.MemoryFahrstrasseAktivieren(0, 62); }, kRefused},
    });
}

// None of these inputs is refused; values too low are raised to the first valid one. Poll counts
// from 1 but sends the number less 1, so 31 goes out as 0x1E, and 1, 0 and -5 all give 0. Contact
// 0 is sent as contact 1.
TEST(CANMaster13Frames, S88Commands)
{
    CANMaster13 can = freshBuilder();
    // Device and contact take two bytes each, high byte first: contact 300 is 01 2C. The event
    // frames have command byte 0x23, which is the 0x22 of the contact query with the response bit
    // set. They carry the old state before the new one, and both are reduced to 0 or 1: 257
    // becomes 1 and -1 becomes 0.
    expectFrames(can, {
        {"poll 1", [](auto &c) { return c.S88AuslesenDLC5(1); }, "00 20 03 00 05 01 02 03 04 00 00 00 00"},
        {"poll 0", [](auto &c) { return c.S88AuslesenDLC5(0); }, "00 20 03 00 05 01 02 03 04 00 00 00 00"},
        {"poll -5", [](auto &c) { return c.S88AuslesenDLC5(-5); }, "00 20 03 00 05 01 02 03 04 00 00 00 00"},
        {"poll 31", [](auto &c) { return c.S88AuslesenDLC5(31); }, "00 20 03 00 05 01 02 03 04 1E 00 00 00"},
        {"poll DLC 6", [](auto &c) { return c.S88AuslesenDLC6(2); }, "00 20 03 00 06 01 02 03 04 01 01 00 00"},
        {"contact 0 of device 0", [](auto &c) { return c.S88KontaktAuslesen(0, 0); }, "00 22 03 00 04 00 00 00 01 00 00 00 00"},
        {"contact 300 of device 5", [](auto &c) { return c.S88KontaktAuslesen(5, 300); }, "00 22 03 00 04 00 05 01 2C 00 00 00 00"},
        {"module 17-32", [](auto &c) { return c.S88ModulAuslesen(5, 17, 32); }, "00 22 03 00 07 00 05 00 11 00 10 01 00"},
        {"module first 0", [](auto &c) { return c.S88ModulAuslesen(5, 0, 16); }, "00 22 03 00 07 00 05 00 01 00 10 01 00"},
        {"event set", [](auto &c) { return c.S88KontaktSetzenBRWD(5, 12, 0, 1); }, "00 23 03 00 08 00 05 00 0C 00 01 00 64"},
        {"event clear", [](auto &c) { return c.S88KontaktSetzenBRWD(5, 12, 1, 0); }, "00 23 03 00 08 00 05 00 0C 01 00 00 64"},
        {"event contact 0, state 257", [](auto &c) { return c.S88KontaktSetzenBRWD(5, 0, 257, -1); }, "00 23 03 00 08 00 05 00 01 01 00 00 64"},
    });
}

// Most of these frames share command 0 and are told apart by the byte after the UID: 00 is stop,
// 01 go, 08 the track protocols, 0B a measured value, 0C the identifier, 80 a reset. Stop and
// status have the same zero data and differ only in the data count, 5 against 4, so that count
// must not be changed lightly.
TEST(CANMaster13Frames, SystemAndDeviceCommands)
{
    CANMaster13 can = freshBuilder();
    const qint64 dev = 0x12345678;
    // Before any device answered, the track-protocol frame goes to every device.
    EXPECT_EQ(hexText(can.GleisProtokollFreischalten(true, true, true)),
              hexText(hexBytes("00 00 03 00 06 00 00 00 00 08 07 00 00")));
    // The track-protocol builder takes no UID and uses this field, so the same call that gave UID
    // 0 above now gives 12 34 56 78. The other builders in the table do not depend on it.
    can.pDeviceUID = dev; // as the reply parser stores the first ping answer
    // The protocol mask is MM2 1, mfx 2 and DCC 4, while the arguments come in the order MM2, DCC,
    // mfx; all three give 07. In this family a negative UID becomes 0 instead of being refused,
    // and a UID above 32 bits keeps its low 32 bits. Identifiers are cut to 16 bits, so 0x10005 is
    // sent as 5. A description index of -1 becomes 0, which is the same frame as the device info.
    // "protocols none" has to stay the last protocol case, because the mask checked at the end is
    // the one it leaves.
    expectFrames(can, {
        {"stop", [](auto &c) { return c.Nothalt(); }, "00 00 03 00 05 00 00 00 00 00 00 00 00"},
        {"go", [](auto &c) { return c.Freigabe(); }, "00 00 03 00 05 00 00 00 00 01 00 00 00"},
        {"status", [](auto &c) { return c.DeviceStatus(); }, "00 00 03 00 04 00 00 00 00 00 00 00 00"},
        {"ping", [](auto &c) { return c.Ping(); }, "00 30 03 00 00 00 00 00 00 00 00 00 00"},
        {"protocols all", [](auto &c) { return c.GleisProtokollFreischalten(true, true, true); }, "00 00 03 00 06 12 34 56 78 08 07 00 00"},
        {"protocols MM2", [](auto &c) { return c.GleisProtokollFreischalten(true, false, false); }, "00 00 03 00 06 12 34 56 78 08 01 00 00"},
        {"protocols DCC", [](auto &c) { return c.GleisProtokollFreischalten(false, true, false); }, "00 00 03 00 06 12 34 56 78 08 04 00 00"},
        {"protocols mfx", [](auto &c) { return c.GleisProtokollFreischalten(false, false, true); }, "00 00 03 00 06 12 34 56 78 08 02 00 00"},
        {"protocols none", [](auto &c) { return c.GleisProtokollFreischalten(false, false, false); }, "00 00 03 00 06 12 34 56 78 08 00 00 00"},
        {"measured value", [](auto &c) { return c.AbfrageStatusMesswert(0x12345678, 3); }, "00 00 03 00 06 12 34 56 78 0B 03 00 00"},
        {"measured value uid -1", [](auto &c) { return c.AbfrageStatusMesswert(-1, 3); }, "00 00 03 00 06 00 00 00 00 0B 03 00 00"},
        {"set measured value", [](auto &c) { return c.SetzenStatusMesswert(0x12345678, 3, 0x0102); }, "00 00 03 00 08 12 34 56 78 0B 03 01 02"},
        {"identifier query", [](auto &c) { return c.AbfrageAutomatikGeratekennung(0x12345678); }, "00 00 03 00 05 12 34 56 78 0C 00 00 00"},
        {"identifier query uid -5", [](auto &c) { return c.AbfrageAutomatikGeratekennung(-5); }, "00 00 03 00 05 00 00 00 00 0C 00 00 00"},
        {"identifier query uid 0", [](auto &c) { return c.AbfrageAutomatikGeratekennung(0); }, "00 00 03 00 05 00 00 00 00 0C 00 00 00"},
        {"identifier set", [](auto &c) { return c.SetGeraetekennerZazuD88(0x12345678, 5); }, "00 01 03 00 07 12 34 56 78 0C 00 05 00"},
        {"identifier set 17 bits", [](auto &c) { return c.SetGeraetekennerZazuD88(0x12345678, 0x10005); }, "00 01 03 00 07 12 34 56 78 0C 00 05 00"},
        {"device reset", [](auto &c) { return c.DeviceReset(0x12345678); }, "00 00 03 00 06 12 34 56 78 80 00 00 00"},
        {"re-registration counter", [](auto &c) { return c.SetMFXNeuanmeldezaehler(0x12345678, 0x1234); }, "00 00 03 00 07 00 00 00 00 09 12 34 00"},
        {"accessory wake-up", [](auto &c) { return c.SetMfxAccessoryWakeUp(); }, "00 02 03 00 01 28 00 00 00 00 00 00 00"},
        {"description index 2", [](auto &c) { return c.AbfrageStatusDatenKonfiguration(0x12345678, 2); }, "00 3A 03 00 05 12 34 56 78 02 00 00 00"},
        {"description index -1", [](auto &c) { return c.AbfrageStatusDatenKonfiguration(0x12345678, -1); }, "00 3A 03 00 05 12 34 56 78 00 00 00 00"},
        {"device info", [](auto &c) { return c.DeviceInfo(0x12345678); }, "00 3A 03 00 05 12 34 56 78 00 00 00 00"},
        {"uid above 32 bits", [](auto &c) { return c.DeviceReset((qint64(1) << 32) + 5); }, "00 00 03 00 06 00 00 00 05 80 00 00 00"},
    });
    // Building the counter frame also stores the counter, so the value read here was left by a
    // case of the table.
    EXPECT_EQ(can.GetMFXNeuanmeldezaehler(), 0x1234);
    // The last mask built is the one kept in the settings.
    EXPECT_EQ(App::get().gSyntaxCS2LastGleisProtokolleFreischalten, 0);
}

// The mfx builders pack index and CV into one word, the index in the upper 6 bits and the CV in
// the lower 10. CV 0x91 with index 1 is 1 * 1024 + 0x91, or 04 91, and CV 1023 with index 63 fills
// the word as FF FF. CV 1024 is accepted and becomes 0 in its 10 bits, so with index 2 it gives 08
// 00. A CV of -1 or 1025 and an index of -1 or 64 are refused, since they would run into the other
// part of the word.
TEST(CANMaster13Frames, CVProgrammingCommands)
{
    // Reads have command byte 0x0E and end with the number of bytes wanted; writes have 0x10 and
    // end with the value and a flag byte. The decoder reset is such a write too.
    CANMaster13 can = freshBuilder();
    // The icon of function n is read from CV 0x15 + 3 * n at index 1, three bytes long: function
    // 31 gives 21 + 93 = 114, or 0x72. DCC reads bring a CV above 1024 back into 1 to 1024 where
    // mfx reads refuse it: 1025 becomes 1 and 2048 becomes 1024, so a plain 10-bit mask would not
    // do; 0 stays 0. The count of a multiple read must fit one byte, and 0, 256 and -5 all become
    // 1. The flag of a DCC write sets the last byte to 0x80.
    expectFrames(can, {
        {"mfx loco name", [](auto &c) { return c.GetCVmfxLokName(0x4006); }, "00 0E 03 00 07 00 00 40 06 04 03 10 00"},
        {"mfx loco symbol", [](auto &c) { return c.GetCVmfxLokSymbolESU(0x4006); }, "00 0E 03 00 07 00 00 40 06 04 02 04 00"},
        {"decoder reset", [](auto &c) { return c.LokDecoderReset(0x4006); }, "00 10 03 00 08 00 00 40 06 10 00 C6 00"},
        {"mfx read CV 0x91 index 1", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, 0x91, 1, 4); }, "00 0E 03 00 07 00 00 40 06 04 91 04 00"},
        {"mfx read CV 1024 index 2", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, 1024, 2, 1); }, "00 0E 03 00 07 00 00 40 06 08 00 01 00"},
        {"mfx read highest word", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, 1023, 63, 1); }, "00 0E 03 00 07 00 00 40 06 FF FF 01 00"},
        {"mfx read CV 1025", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, 1025, 0, 1); }, kRefused},
        {"mfx read CV -1", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, -1, 0, 1); }, kRefused},
        {"mfx read index 64", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, 1, 64, 1); }, kRefused},
        {"mfx read index -1", [](auto &c) { return c.GetCVmfxCVandIndex(0x4006, 1, -1, 1); }, kRefused},
        {"mfx read uid 0", [](auto &c) { return c.GetCVmfxCVandIndex(0, 1, 0, 1); }, kRefused},
        {"block description", [](auto &c) { return c.GetCVmfxBlockbeschreibung(0x4006, 0x20); }, "00 0E 03 00 07 00 00 40 06 00 20 06 00"},
        {"speed table", [](auto &c) { return c.GetCVmfxLokSpeedtable(0x4006, 0x95); }, "00 0E 03 00 07 00 00 40 06 0C 95 1A 00"},
        {"speed table CV 1025", [](auto &c) { return c.GetCVmfxLokSpeedtable(0x4006, 1025); }, kRefused},
        {"function icon 0", [](auto &c) { return c.GetCVmfxFuncIcon(0x4006, 0); }, "00 0E 03 00 07 00 00 40 06 04 15 03 00"},
        {"function icon 31", [](auto &c) { return c.GetCVmfxFuncIcon(0x4006, 31); }, "00 0E 03 00 07 00 00 40 06 04 72 03 00"},
        {"function icon 32", [](auto &c) { return c.GetCVmfxFuncIcon(0x4006, 32); }, kRefused},
        {"function icon -1", [](auto &c) { return c.GetCVmfxFuncIcon(0x4006, -1); }, kRefused},
        {"mfx write", [](auto &c) { return c.SetCVmfxSingle(0x4006, 5, 2, 0x7F); }, "00 10 03 00 08 00 00 40 06 08 05 7F 00"},
        {"mfx write index 64", [](auto &c) { return c.SetCVmfxSingle(0x4006, 5, 64, 1); }, kRefused},
        {"DCC write flag set", [](auto &c) { return c.SetCVsingle(0xC003, 29, 6, true); }, "00 10 03 00 08 00 00 C0 03 00 1D 06 80"},
        {"DCC write flag clear", [](auto &c) { return c.SetCVsingle(0xC003, 29, 6, false); }, "00 10 03 00 08 00 00 C0 03 00 1D 06 00"},
        {"DCC write uid 0", [](auto &c) { return c.SetCVsingle(0, 29, 6, false); }, kRefused},
        {"DCC read CV 1", [](auto &c) { return c.GetCVsingle(0xC003, 1); }, "00 0E 03 00 07 00 00 C0 03 00 01 01 00"},
        {"DCC read CV 1024", [](auto &c) { return c.GetCVsingle(0xC003, 1024); }, "00 0E 03 00 07 00 00 C0 03 04 00 01 00"},
        {"DCC read CV 1025", [](auto &c) { return c.GetCVsingle(0xC003, 1025); }, "00 0E 03 00 07 00 00 C0 03 00 01 01 00"},
        {"DCC read CV 2048", [](auto &c) { return c.GetCVsingle(0xC003, 2048); }, "00 0E 03 00 07 00 00 C0 03 04 00 01 00"},
        {"DCC read CV 0", [](auto &c) { return c.GetCVsingle(0xC003, 0); }, "00 0E 03 00 07 00 00 C0 03 00 00 01 00"},
        {"DCC read uid -1", [](auto &c) { return c.GetCVsingle(-1, 1); }, kRefused},
        {"read many, count 0", [](auto &c) { return c.GetCVmultiple(0xC003, 1, 0); }, "00 0E 03 00 07 00 00 C0 03 00 01 01 00"},
        {"read many, count 256", [](auto &c) { return c.GetCVmultiple(0xC003, 1, 256); }, "00 0E 03 00 07 00 00 C0 03 00 01 01 00"},
        {"read many, count -5", [](auto &c) { return c.GetCVmultiple(0xC003, 1, -5); }, "00 0E 03 00 07 00 00 C0 03 00 01 01 00"},
        {"read many, count 255", [](auto &c) { return c.GetCVmultiple(0xC003, 1, 255); }, "00 0E 03 00 07 00 00 C0 03 00 01 FF 00"},
        {"uid above 32 bits", [](auto &c) { return c.GetCVmfxLokName((qint64(1) << 32) + 0x4006); }, "00 0E 03 00 07 00 00 40 06 04 03 10 00"},
        {"speed table CV 1024", [](auto &c) { return c.GetCVmfxLokSpeedtable(0x4006, 1024); }, "00 0E 03 00 07 00 00 40 06 0C 00 1A 00"},
        {"mfx write CV 1024 index 63", [](auto &c) { return c.SetCVmfxSingle(0x4006, 1024, 63, 0x55); }, "00 10 03 00 08 00 00 40 06 FC 00 55 00"},
        {"block description CV 1024", [](auto &c) { return c.GetCVmfxBlockbeschreibung(0x4006, 1024); }, "00 0E 03 00 07 00 00 40 06 00 00 06 00"},
        // Every builder of this family refuses a UID below 1 and a CV or index out of its range.
        {"loco name uid 0", [](auto &c) { return c.GetCVmfxLokName(0); }, kRefused},
        {"loco symbol uid -1", [](auto &c) { return c.GetCVmfxLokSymbolESU(-1); }, kRefused},
        {"function icon uid 0", [](auto &c) { return c.GetCVmfxFuncIcon(0, 3); }, kRefused},
        {"decoder reset uid 0", [](auto &c) { return c.LokDecoderReset(0); }, kRefused},
        {"block description uid 0", [](auto &c) { return c.GetCVmfxBlockbeschreibung(0, 0x20); }, kRefused},
        {"block description CV 1025", [](auto &c) { return c.GetCVmfxBlockbeschreibung(0x4006, 1025); }, kRefused},
        {"block description CV -1", [](auto &c) { return c.GetCVmfxBlockbeschreibung(0x4006, -1); }, kRefused},
        {"speed table uid 0", [](auto &c) { return c.GetCVmfxLokSpeedtable(0, 0x95); }, kRefused},
        {"speed table CV -1", [](auto &c) { return c.GetCVmfxLokSpeedtable(0x4006, -1); }, kRefused},
        {"mfx write uid -1", [](auto &c) { return c.SetCVmfxSingle(-1, 5, 2, 1); }, kRefused},
        {"mfx write CV 1025", [](auto &c) { return c.SetCVmfxSingle(0x4006, 1025, 2, 1); }, kRefused},
        {"mfx write CV -1", [](auto &c) { return c.SetCVmfxSingle(0x4006, -1, 2, 1); }, kRefused},
        {"mfx write index -1", [](auto &c) { return c.SetCVmfxSingle(0x4006, 5, -1, 1); }, kRefused},
        {"read many uid 0", [](auto &c) { return c.GetCVmultiple(0, 1, 4); }, kRefused},
    });
}

// Resetting device 0 gives the same frame as resetting all devices, so a caller must not pass a
// UID of 0 for a device it does not know yet.
TEST(CANMaster13Frames, BootloaderAndModuleCommands)
{
    CANMaster13 can = freshBuilder();
    // CdB frames put the module address where the hash stands otherwise. The low byte always has
    // its top bit set, so that bit of the module number moves into the high byte: 127 gives DA FF
    // and 128 gives DE 80. Module numbers are cut to 8 bits, so 256 is addressed like module 0,
    // which is also the address of the ping. Queries have command byte 04 and two data bytes;
    // setting the identifier has 06 and adds the value, cut to 16 bits.
    expectFrames(can, {
        {"reset all", [](auto &c) { return c.BootloaderCANResetAllDevices(); }, "00 36 03 00 05 00 00 00 00 11 00 00 00"},
        {"reset device 0", [](auto &c) { return c.BootloaderCANResetDevice(0); }, "00 36 03 00 05 00 00 00 00 11 00 00 00"},
        {"reset device", [](auto &c) { return c.BootloaderCANResetDevice(0x12345678); }, "00 36 03 00 05 12 34 56 78 11 00 00 00"},
        {"no update", [](auto &c) { return c.BootloaderCANNoUpdateForDevice(0x42); }, "00 36 03 00 05 00 00 00 42 E4 00 00 00"},
        {"request all", [](auto &c) { return c.BootloaderCANRequestAll(); }, "00 36 03 00 00 00 00 00 00 00 00 00 00"},
        {"CdB ping", [](auto &c) { return c.cdbPingAllGleisReporterDLX(); }, "00 00 DA 80 00 00 00 00 00 00 00 00 00"},
        {"CdB firmware 5", [](auto &c) { return c.cdbGetModuleFirmwareVersion(5); }, "00 04 DA 85 02 00 01 00 00 00 00 00 00"},
        {"CdB identifier 5", [](auto &c) { return c.cdbGetModuleGeraetekenner(5); }, "00 04 DA 85 02 00 10 00 00 00 00 00 00"},
        {"CdB set identifier", [](auto &c) { return c.cdbSetModuleGeraetekenner(5, 0x1234); }, "00 06 DA 85 04 00 10 12 34 00 00 00 00"},
        {"CdB identifier 17 bits", [](auto &c) { return c.cdbSetModuleGeraetekenner(5, 0x11234); }, "00 06 DA 85 04 00 10 12 34 00 00 00 00"},
        {"CdB module 127", [](auto &c) { return c.cdbGetModuleFirmwareVersion(127); }, "00 04 DA FF 02 00 01 00 00 00 00 00 00"},
        {"CdB module 128", [](auto &c) { return c.cdbGetModuleFirmwareVersion(128); }, "00 04 DE 80 02 00 01 00 00 00 00 00 00"},
        {"CdB module 255", [](auto &c) { return c.cdbGetModuleFirmwareVersion(255); }, "00 04 DE FF 02 00 01 00 00 00 00 00 00"},
        {"CdB module 256", [](auto &c) { return c.cdbGetModuleFirmwareVersion(256); }, "00 04 DA 80 02 00 01 00 00 00 00 00 00"},
    });
    // CdB frames carry the module address, whatever the sender hash.
    can.SetMyHash(0x4711);
    EXPECT_EQ(hexText(can.cdbPingAllGleisReporterDLX()),
              hexText(hexBytes("00 00 DA 80 00 00 00 00 00 00 00 00 00")));
    // The same builder's bootloader frame does carry 47 11, which shows that the new hash was in
    // force when the CdB frame left it out.
    EXPECT_EQ(hexText(can.BootloaderCANRequestAll()),
              hexText(hexBytes("00 36 47 11 00 00 00 00 00 00 00 00 00")));
}
