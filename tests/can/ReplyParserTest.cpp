/*
 * Feeds raw CAN frames, written as hex text, into CANMaster13 and checks two results: the text log
 * of calls on the recording windows, and the frames handed to a node-answer link. A Layout builds
 * the parser, the windows and the routing between them; it resets the App and ReplyRoutes
 * singletons, so a test changes settings only after making one. Sensor lists may open in later
 * event-loop turns, so tests with many new devices run the loop before they look at the final log.
 * The datagram splitter and the frame filters are checked by return value.
 */
#include "ReplyDoubles.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "support/CanFrames.h"
#include "support/FakeCentral.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }

std::string joined(const QStringList &list) { return list.join(QStringLiteral(" | ")).toStdString(); }

std::string hexList(const QList<QByteArray> &frames)
{
    QStringList out;
    for (const QByteArray &f : frames)
        out.append(testsupport::hex(f));
    return joined(out);
}

// Every kind of window the parser reaches, as recording doubles, and the UDP link as the active
// node-answer link. Loco windows A and B control the same mfx loco; C an MM loco.
struct Layout
{
    // Declared before the windows because they take its address; members are destroyed in reverse
    // order, so the list also outlives them.
    QStringList log;
    doubles::LocoWindow locoA{&log, QStringLiteral("locoA"), 0x4006};
    doubles::LocoWindow locoB{&log, QStringLiteral("locoB"), 0x4006};
    doubles::LocoWindow locoC{&log, QStringLiteral("locoC"), 0x0005};
    doubles::Keyboard mm2{&log, QStringLiteral("mm2")};
    doubles::Keyboard dcc{&log, QStringLiteral("dcc")};
    doubles::Keyboard routes{&log, QStringLiteral("routes")};
    doubles::Keyboard zazu{&log, QStringLiteral("zazu"), 0x53383801};
    // Shares only the low 16 bits, 0x3801, with zazu. If an identifier answer for 0x53383801 also
    // reached this keyboard, the upper half of the UID was not compared.
    doubles::Keyboard zazuLow16{&log, QStringLiteral("zazuLow16"), 0x00003801};
    doubles::MfxWindow mfx{&log, QStringLiteral("mfx"), 0x4006};
    // Holds the neighbouring UID 0x4007, so a CV answer spread to both mfx windows instead of the
    // matching one shows up in the log.
    doubles::MfxWindow mfxOther{&log, QStringLiteral("mfxOther"), 0x4007};
    doubles::SpecialsWindow specials{&log, true};
    // Owns the lists the parser asks for. The vector may move its pointers as it grows, but the
    // keyboards stay where they are, so raw pointers handed out earlier remain valid.
    std::vector<std::unique_ptr<doubles::Keyboard>> sensorLists;
    doubles::NodeLink udp;
    // Made with the settings of a fresh application object.
    CANMaster13 can{App::resetForTests()};

    // The member can has already reset the App when this body runs, so App::get() returns the
    // fresh object here. Settings made before a Layout exists would be lost.
    Layout()
    {
        App &app = App::get();
        ReplyRoutes::resetForTests();
        ReplyRoutes &r = ReplyRoutes::get();
        // The order of adding is the order in which calls to several loco windows are expected in
        // the log: locoA, locoB, locoC.
        for (QObject *w : {static_cast<QObject *>(&locoA), static_cast<QObject *>(&locoB),
                           static_cast<QObject *>(&locoC)})
            r.locoWindows.add(w);
        for (QObject *w : {static_cast<QObject *>(&mm2), static_cast<QObject *>(&dcc),
                           static_cast<QObject *>(&routes), static_cast<QObject *>(&zazu),
                           static_cast<QObject *>(&zazuLow16)})
            r.keyboards.add(w);
        r.mfxWindows.add(&mfx);
        r.mfxWindows.add(&mfxOther);
        // MM2, DCC and route frames depend on these App pointers, not on the registry alone: with
        // the pointers null the same frames change no keyboard, although all five stay registered.
        app.gWindowKeyboardMM2 = &mm2;
        app.gWindowKeyboardDCC = &dcc;
        app.gWindowKeybMemoryRoutes = &routes;
        r.specialsWindow = [this] { return &specials; };
        // Logs the creation before the window can log anything, so create sensors18 precedes its
        // first contact. The new double reports itself as a sensor list for id, so it can be
        // recognised when that device reports again. Adding it to the registry is left to the
        // caller.
        r.createSensorListWindow = [this](qint64 id) {
            const QString name = QStringLiteral("sensors%1").arg(id);
            log.append(QStringLiteral("create ") + name);
            sensorLists.push_back(std::make_unique<doubles::Keyboard>(&log, name, 0, true, id));
            return sensorLists.back().get();
        };
        r.protocolLog = [this](const QString &line) { log.append(QStringLiteral("log: ") + line); };
        r.requestGeraetekenner = [this](qint64 uid) {
            log.append(QStringLiteral("requestGeraetekenner(%1)").arg(uid, 0, 16));
        };
        r.computerName = [] { return QStringLiteral("testhost"); };
        app.gDevice = 13;
        app.gEthernetProtocol = 1;
        app.gEthernetCard = 999; // no such card: serial number 1
        can.Init();
        // Set after Init, so the tests know the program's own UID: a description query for 62 72
        // 77 05 is answered, one for another UID is not.
        can.pCS2LocalID = 0x62727705;
        r.setNodeAnswerLink(NodeAnswerLinkKind::Udp, udp.link(&can));
    }
    // Runs before the members are destroyed, while windows and links still exist. ReplyRoutes is
    // global and would otherwise keep callbacks and window pointers into a dead Layout.
    ~Layout() { ReplyRoutes::resetForTests(); }

    void parse(const char *frame) { can.ParseReplyBRWD(hexBytes(frame)); }
};

const char *const kPingAnswer = "00 31 03 00 08 62 72 77 05 00 16 EE EE";
// Five frames for one query, numbered from 0x0301 in the hash field. The second carries testhost,
// the name that computerName returns in the Layout; the last has DLC 5 and repeats the queried UID
// followed by index 0.
const char *const kDescription =
    "00 3B 03 01 08 00 00 00 00 00 00 00 01 | 00 3B 03 02 08 74 65 73 74 68 6F 73 74 | "
    "00 3B 03 03 08 42 52 57 44 20 28 78 36 | 00 3B 03 04 08 34 29 00 42 52 57 44 00 | "
    "00 3B 03 05 05 62 72 77 05 00 00 00 00";

} // namespace

// One received frame each: the calls it makes on the windows, and what goes back on the bus
// (only the node answers ever do).
TEST(ReplyParser, EveryReceivedFrameReachesItsWindowsAndNothingEchoes)
{
    struct Case {
        const char *what;
        // Thirteen bytes: four of CAN ID, one DLC, eight of data. In 00 09 47 11 06 the lowest bit
        // of the second byte marks an answer, 47 11 is the hash, and DLC 6 covers the UID 00 00 40
        // 06 plus 01 F4, which is 500. Several rows change just one field of a frame that works,
        // such as the DLC, to show that the parser checks it.
        const char *frame;
        // Speeds divide by 8 and drop the remainder: 500 gives 62, 7 gives 0 and 1000 gives 125,
        // but 1001 gives 126. In CV frames the two bytes after the UID hold six bits of index and
        // ten of CV number: 04 91 is index 1, CV 145, while 05 91 is index 1, CV 401.
        const char *calls;
        // Rows that leave this out expect nothing on the bus. The default is needed: without it
        // the member would be null, and comparing a std::string with a null pointer is undefined.
        const char *sent = "";
    };
    // Accessory numbers are the UID minus the start of its range plus 1: MM2 starts at 0x3000, so
    // 0x37FF is 2048, and DCC starts at 0x3800. Route numbers wrap at 0xFFFFF: that UID becomes 0
    // and 0x100000 becomes 1, while UID 0 itself is dropped. S88 events hold device and contact as
    // the 16-bit halves of the UID, so 00 12 00 05 is contact 5 of device 18.
    const Case cases[] = {
        // Loco speed, direction and function: every window of that UID, never sent back.
        {"speed 500", "00 09 47 11 06 00 00 40 06 01 F4 00 00",
         "locoA.SetSpeedStep(62,false) | locoB.SetSpeedStep(62,false)"},
        {"speed 1000", "00 09 47 11 06 00 00 40 06 03 E8 00 00",
         "locoA.SetSpeedStep(125,false) | locoB.SetSpeedStep(125,false)"},
        {"speed 1001", "00 08 47 11 06 00 00 40 06 03 E9 00 00",
         "locoA.SetSpeedStep(126,false) | locoB.SetSpeedStep(126,false)"},
        {"speed 7", "00 09 47 11 06 00 00 40 06 00 07 00 00",
         "locoA.SetSpeedStep(0,false) | locoB.SetSpeedStep(0,false)"},
        {"speed with a priority bit", "02 08 47 11 06 00 00 40 06 00 10 00 00",
         "locoA.SetSpeedStep(2,false) | locoB.SetSpeedStep(2,false)"},
        {"speed query DLC 4", "00 08 47 11 04 00 00 40 06 00 00 00 00", ""},
        {"speed DLC 5", "00 08 47 11 05 00 00 40 06 01 F4 00 00", ""},
        {"speed for an accessory UID", "00 09 47 11 06 00 00 30 00 01 F4 00 00", ""},
        {"direction 1", "00 0B 47 11 05 00 00 00 05 01 00 00 00", "locoC.SetDirection(true,false)"},
        {"direction 2", "00 0B 47 11 05 00 00 00 05 02 00 00 00", "locoC.SetDirection(false,false)"},
        {"direction 7", "00 0A 47 11 05 00 00 00 05 07 00 00 00", "locoC.SetDirection(false,false)"},
        {"direction 3", "00 0B 47 11 05 00 00 00 05 03 00 00 00", "locoC.ToggleDirection(false)"},
        {"direction 0", "00 0B 47 11 05 00 00 00 05 00 00 00 00", ""},
        {"function on", "00 0D 47 11 06 00 00 00 05 05 1F 00 00", "locoC.SetFunc(5,true,false)"},
        {"function off", "00 0C 47 11 06 00 00 00 05 05 00 00 00", "locoC.SetFunc(5,false,false)"},
        // System commands.
        {"stop", "00 00 47 11 05 00 00 00 00 00 00 00 00",
         "locoA.SetStop(false) | locoB.SetStop(false) | locoC.SetStop(false) | specials.SetStop(false)"},
        {"stop to one device", "00 00 47 11 05 00 00 40 06 00 00 00 00", ""},
        {"stop DLC 6", "00 00 47 11 06 00 00 00 00 00 00 00 00", ""},
        {"go answer", "00 01 47 11 05 00 00 00 00 01 00 00 00",
         "locoA.SetGo(false) | locoB.SetGo(false) | locoC.SetGo(false) | specials.SetGo(false)"},
        {"loco halt", "00 00 47 11 05 00 00 40 06 03 00 00 00",
         "locoA.SetSpeed(0,false) | locoB.SetSpeed(0,false)"},
        {"booster overload", "00 01 47 11 06 47 46 01 A2 0A 00 00 00",
         "locoA.SetUeberlast(Booster) | locoB.SetUeberlast(Booster) | locoC.SetUeberlast(Booster) | "
         "specials.SetUeberlast(Booster: [GF 01A2h])"},
        {"system overload", "00 01 47 11 06 00 00 00 00 0A 00 00 00",
         "locoA.SetUeberlast(Booster) | locoB.SetUeberlast(Booster) | locoC.SetUeberlast(Booster) | "
         "specials.SetUeberlast(System)"},
        {"measured value", "00 01 47 11 08 53 38 38 01 0B 01 01 23",
         "specials.AddSystemStatusReply(53383801,1,291)"},
        {"measured value DLC 7", "00 01 47 11 07 53 38 38 01 0B 01 01 23", ""},
        {"device identifier (full UID)", "00 01 47 11 07 53 38 38 01 0C 00 12 00",
         "zazu.SetGeraeteKenner(18)"},
        {"mfx seek", "00 01 47 11 08 00 00 00 00 30 00 00 00", ""},
        // Config read and write answers.
        {"read answer", "00 0F 47 11 07 00 00 40 06 04 03 2A 00", "mfx.CVData(3,1,42)"},
        {"read answer without value", "00 0F 47 11 06 00 00 40 06 04 03 00 00", "mfx.CVReadFailed(3,1)"},
        {"read request", "00 0E 47 11 07 00 00 40 06 04 03 2A 00", ""},
        {"read answer UID 0x3FFF", "00 0F 47 11 07 00 00 3F FF 04 03 2A 00", ""},
        {"read answer UID 0x8000", "00 0F 47 11 07 00 00 80 00 04 03 2A 00", ""},
        {"fuel level tank 0", "00 0F 47 11 07 00 00 40 06 04 91 80 00",
         "mfx.CVData(145,1,128) | locoA.SetFuelActual(0,128) | locoB.SetFuelActual(0,128)"},
        {"CV 401 is no fuel CV", "00 0F 47 11 07 00 00 40 06 05 91 80 00", "mfx.CVData(401,1,128)"},
        {"fuel capacity tank 1 high byte", "00 0F 47 11 07 00 00 40 06 0C 92 03 00",
         "mfx.CVData(146,3,3) | locoA.SetFuelCapacity(1,3,3) | locoB.SetFuelCapacity(1,3,3)"},
        {"fuel CV at index 0", "00 0F 47 11 07 00 00 40 06 00 91 80 00", "mfx.CVData(145,0,128)"},
        {"write acknowledged", "00 11 47 11 08 00 00 40 06 04 91 50 C0",
         "mfx.WriteMfxCV(4006,145,1,true) | locoA.SetFuelActual(0,80) | locoB.SetFuelActual(0,80)"},
        {"write refused", "00 11 47 11 08 00 00 40 06 04 91 50 80", "mfx.WriteMfxCV(4006,145,1,false)"},
        {"write answer DLC 7", "00 11 47 11 07 00 00 40 06 04 91 50 C0", ""},
        // Accessories.
        {"MM2 accessory 1 green", "00 17 47 11 06 00 00 30 00 01 01 00 00", "mm2.Green(1)"},
        {"MM2 accessory 2048 red", "00 16 47 11 06 00 00 37 FF 00 01 00 00", "mm2.Red(2048)"},
        {"DCC accessory 1 yellow", "00 16 47 11 06 00 00 38 00 02 01 00 00", "dcc.Yellow(1)"},
        {"DCC accessory 2048 blue", "00 17 47 11 06 00 00 3F FF 03 01 00 00", "dcc.Blue(2048)"},
        {"accessory current off", "00 16 47 11 06 00 00 30 00 01 00 00 00", ""},
        {"accessory DLC 5", "00 16 47 11 05 00 00 30 00 01 01 00 00", ""},
        {"accessory position 4", "00 16 47 11 06 00 00 30 00 04 01 00 00", ""},
        {"accessory UID 0x2FFF", "00 16 47 11 06 00 00 2F FF 01 01 00 00", ""},
        // S88 events: the sensor list of the device, created when missing.
        {"S88 contact occupied", "00 23 47 11 08 00 12 00 05 00 01 00 00",
         "create sensors18 | sensors18.Yellow(5)"},
        {"S88 contact free", "00 23 47 11 08 00 12 00 05 01 00 00 00",
         "create sensors18 | sensors18.Invalid(5)"},
        {"S88 event DLC 7", "00 23 47 11 07 00 12 00 05 00 01 00 00", ""},
        // Memory routes.
        {"route 5 green", "00 61 47 11 06 00 00 00 05 01 00 00 00",
         "routes.Green(5) | locoA.RouteCallOff(5) | locoB.RouteCallOff(5) | locoC.RouteCallOff(5)"},
        {"route 0xFFFFF is route 0", "00 60 47 11 06 00 0F FF FF FE 00 00 00",
         "routes.Blue(0) | locoA.RouteCallOff(0) | locoB.RouteCallOff(0) | locoC.RouteCallOff(0)"},
        {"route 0x100000 is route 1", "00 60 47 11 06 00 10 00 00 FF 00 00 00",
         "routes.Invalid(1) | locoA.RouteCallOff(1) | locoB.RouteCallOff(1) | locoC.RouteCallOff(1)"},
        {"route UID 0", "00 60 47 11 06 00 00 00 00 01 00 00 00", ""},
        // Ping, bootloader and description: the only frames that make the program send.
        {"ping of another node", "00 30 47 11 00 00 00 00 00 00 00 00 00", "", kPingAnswer},
        {"ping with hash 0", "00 30 00 00 00 00 00 00 00 00 00 00 00", ""},
        {"ping answer", "00 31 47 11 08 53 38 38 01 03 08 00 40 ",
         "specials.AddPingReply(53383801,3.8,40) | requestGeraetekenner(53383801)"},
        {"ping answer UID 0", "00 31 47 11 08 00 00 00 00 03 08 00 40", ""},
        {"ping answer DLC 7", "00 31 47 11 07 53 38 38 01 03 08 00 40", ""},
        {"bootloader answer", "00 37 47 11 08 53 38 38 02 04 9B 00 10",
         "specials.AddPingReply(53383802,4.155,10) | requestGeraetekenner(53383802)"},
        {"bootloader request", "00 36 47 11 08 53 38 38 02 04 9B 00 10", ""},
        {"description query for the own UID", "00 3A 47 11 05 62 72 77 05 00 00 00 00", "",
         kDescription},
        {"own UID, index 1", "00 3A 47 11 05 62 72 77 05 01 00 00 00", ""},
        {"own UID, DLC 6", "00 3A 47 11 06 62 72 77 05 00 00 00 00", ""},
        {"another UID", "00 3A 47 11 05 53 38 38 01 00 00 00 00", ""},
        // Frames no handler takes.
        {"CdB module frame", "00 06 DA 80 04 00 10 00 12 00 00 00 00", ""},
        {"command 0x80", "01 00 47 11 05 00 00 00 00 00 00 00 00", ""},
        {"command 0x0C", "00 18 47 11 08 00 00 40 06 01 02 03 04", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Layout per row, so that no sensor list, ping row or collected packet from one
        // row changes the next; both S88 event rows therefore expect the create line.
        Layout layout;
        layout.parse(c.frame);
        EXPECT_EQ(joined(layout.log), c.calls);
        EXPECT_EQ(hexList(layout.udp.sent), c.sent);
    }
}

// The byte after the UID is the module, with 16 contacts each: module 1 covers 17 to 32. In the
// data 80 01 the lowest bit is contact 17 and the highest contact 32; both are occupied and the 14
// between them free. The list used is the one for device 0, despite the UID 01 02 03 04.
TEST(ReplyParser, S88PollAnswerSetsSixteenContactsLowestBitFirst)
{
    Layout layout;
    layout.parse("00 21 47 11 07 01 02 03 04 01 80 01 00");
    QStringList expected{QStringLiteral("create sensors0"), QStringLiteral("sensors0.Yellow(17)")};
    for (int contact = 18; contact <= 31; ++contact)
        expected.append(QStringLiteral("sensors0.Invalid(%1)").arg(contact));
    expected.append(QStringLiteral("sensors0.Yellow(32)"));
    EXPECT_EQ(joined(layout.log), joined(expected));

    // The same list serves the next answer; with sensor events ignored nothing happens at all.
    layout.log.clear();
    layout.parse("00 21 47 11 07 01 02 03 04 00 00 01 00");
    // The first entry is a contact and not a create line, so list 0 was reused.
    EXPECT_EQ(layout.log.value(0), QStringLiteral("sensors0.Yellow(1)"));
    layout.log.clear();
    // The setting takes effect on a Layout already in use and silences poll answers and events
    // alike; device 51 (0x33) has no list yet and gets none.
    App::get().gSyntaxCS2IgnoreSensorEvents = true;
    layout.parse("00 21 47 11 07 01 02 03 04 00 00 01 00");
    layout.parse("00 23 47 11 08 00 33 00 05 00 01 00 00");
    EXPECT_TRUE(layout.log.isEmpty());
}

namespace {

// An S88 event: `contact` of device `id` occupied or free.
QByteArray s88Event(int id, int contact, bool occupied)
{
    // Device and contact fill the UID field; then come the old and the new state, so 00 01 means
    // just occupied and 01 00 just freed.
    return testsupport::makeFrame(testsupport::cmd::S88Event, true, 0x4711,
                                  testsupport::be16(quint16(id)) + testsupport::be16(quint16(contact))
                                      + (occupied ? hexBytes("00 01 00 00") : hexBytes("01 00 00 00")),
                                  8);
}

// Runs the event loop turn by turn until no sensor list waits; returns the lists opened in each
// turn.
QList<int> openWaitingLists(const Layout &layout)
{
    QList<int> perTurn;
    // The bound of 1000 turns keeps a list that never opens from hanging the test; the caller then
    // sees a wrong count instead.
    for (int turn = 0; turn < 1000 && ReplyRoutes::get().SensorListsWaiting() > 0; ++turn) {
        const size_t before = layout.sensorLists.size();
        QCoreApplication::processEvents();
        perTurn << int(layout.sensorLists.size() - before);
    }
    return perTurn;
}

} // namespace

TEST(ReplyParser, WindowsThatBusTrafficCreatesAreCapped)
{
    Layout layout;
    for (int id = 1; id <= ReplyRoutes::kMaxSensorLists + 8; ++id)
        layout.can.ParseReplyBRWD(s88Event(id, 1, true));
    openWaitingLists(layout);
    EXPECT_EQ(layout.sensorLists.size(), size_t(ReplyRoutes::kMaxSensorLists));
    // The five keyboards registered by the Layout plus the sensor lists. The create callback does
    // not register them, so this also checks that the routing code does.
    EXPECT_EQ(ReplyRoutes::get().keyboards.count(), 5 + ReplyRoutes::kMaxSensorLists);

    // Ping rows: one per device UID (all 32 bits), no more than the list holds; only a new row
    // asks the device for its identifier.
    layout.log.clear();
    // The UIDs step by 0x10000 and so share their low 16 bits; comparing only those would merge
    // all the devices into one row. Each answer is parsed twice, and the second must neither add a
    // row nor ask for the identifier again.
    for (quint32 i = 0; i < PingResultList::kMaxRows + 20; ++i) {
        const QByteArray answer = testsupport::makeFrame(
            testsupport::cmd::Ping, true, 0x4711, testsupport::be32(0x10000000u + i * 0x10000u) + hexBytes("01 00 00 40"));
        layout.can.ParseReplyBRWD(answer);
        layout.can.ParseReplyBRWD(answer);
    }
    const PingResultList &rows = ReplyRoutes::get().pingResults;
    EXPECT_EQ(rows.rows().size(), PingResultList::kMaxRows);
    EXPECT_EQ(rows.rows().at(1).uidText, QStringLiteral("10010000"));
    // Devices beyond the row limit are not asked either, so requests equal rows although 20 more
    // devices answered.
    EXPECT_EQ(layout.log.filter(QStringLiteral("requestGeraetekenner")).size(), PingResultList::kMaxRows);
}

TEST(ReplyParser, PingAnswersListDevicesAndRememberTheFirst)
{
    Layout layout;
    layout.specials.visible = false;
    layout.parse("00 37 47 11 08 53 38 38 02 04 9B 00 10"); // bootloader answer first
    layout.parse("00 31 47 11 08 53 38 38 01 03 08 00 40");
    // The first device to answer stays the remembered one, even though it came by a bootloader
    // answer. The second answer adds a row but does not replace the UID, the version 4.155 (04 9B)
    // or the type.
    EXPECT_EQ(layout.can.GetDeviceUID(), 0x53383802);
    EXPECT_EQ(layout.can.pDeviceSWversion, QStringLiteral("4.155"));
    EXPECT_EQ(layout.can.pDeviceType, 0x10);
    // A hidden special functions window is not told; the ping list is.
    EXPECT_EQ(joined(layout.log), "requestGeraetekenner(53383802) | requestGeraetekenner(53383801)");
    const PingResultList &list = ReplyRoutes::get().pingResults;
    ASSERT_EQ(list.rows().size(), 2);
    EXPECT_EQ(list.rows().at(1).uidText, QStringLiteral("53383801"));
    EXPECT_EQ(list.rows().at(1).type, 0x40);

    // The identifier answer fills the ping rows of exactly that UID.
    layout.parse("00 01 47 11 07 53 38 38 01 0C 00 12 00");
    // The bytes 00 12 are stored as the decimal text 18.
    EXPECT_EQ(list.rows().at(1).identifier, QStringLiteral("18"));
    EXPECT_TRUE(list.rows().at(0).identifier.isEmpty());

    // Measured values and descriptions are dropped while the window is hidden.
    layout.log.clear();
    layout.parse("00 01 47 11 08 53 38 38 01 0B 01 01 23");
    EXPECT_TRUE(layout.log.isEmpty());
}

// All three links are installed in each row, so the test sees both that the chosen one sends and
// that the others stay silent.
TEST(ReplyParser, NodeAnswersGoThroughTheActiveLinkOnly)
{
    struct Case {
        const char *what;
        // Device 13 picks a network link, with protocol 1 for UDP and 0 for TCP; device 9 picks
        // serial even with protocol 1. Protocol -1 on device 13, or device 14, sends nothing.
        qint64 device, protocol, comPort;
        bool quitting, replySetting, connected;
        const char *link; // which link sends, "" for none
    };
    // The two serial rows with comPort -1 differ only in connected: the link's CheckPort decides
    // whether it may send, not the number in gComPort.
    const Case cases[] = {
        {"UDP", 13, 1, -1, false, true, true, "udp"},
        {"TCP", 13, 0, -1, false, true, true, "tcp"},
        {"serial", 9, 1, 0, false, true, true, "serial"},
        {"serial port open by its stored name only", 9, 1, -1, false, true, true, "serial"},
        {"serial without an open port", 9, 1, -1, false, true, false, ""},
        {"no protocol chosen", 13, -1, -1, false, true, true, ""},
        {"kind 14", 14, 1, -1, false, true, true, ""},
        {"quitting", 13, 1, -1, true, true, true, ""},
        {"answers switched off", 13, 1, -1, false, false, true, ""},
        {"link not connected", 13, 1, -1, false, true, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        doubles::NodeLink tcp, serial;
        ReplyRoutes &r = ReplyRoutes::get();
        r.setNodeAnswerLink(NodeAnswerLinkKind::Tcp, tcp.link(&layout.can));
        r.setNodeAnswerLink(NodeAnswerLinkKind::Serial, serial.link(&layout.can));
        App &app = App::get();
        app.gDevice = c.device;
        app.gEthernetProtocol = c.protocol;
        app.gComPort = c.comPort;
        app.gQuitStage = (c.quitting ? QuitStage::Ending : QuitStage::Running);
        app.gSyntaxCS2ReplyToPing = c.replySetting;
        layout.udp.connected = tcp.connected = serial.connected = c.connected;

        layout.parse("00 30 47 11 00 00 00 00 00 00 00 00 00");
        layout.parse("00 3A 47 11 05 62 72 77 05 00 00 00 00");
        const std::string link = c.link;
        // One ping answer plus five description packets make 6.
        EXPECT_EQ(layout.udp.sent.size(), link == "udp" ? 6 : 0);
        EXPECT_EQ(tcp.sent.size(), link == "tcp" ? 6 : 0);
        EXPECT_EQ(serial.sent.size(), link == "serial" ? 6 : 0);
    }
}

// A tail shorter than 13 bytes is dropped when a whole frame came before it, but a datagram that
// is short from the start is passed on as it is. The parser then has to cope with it, which the
// end of the test covers.
TEST(ReplyParser, DatagramsAreSplitIntoWholeFrames)
{
    const QByteArray speed = hexBytes("00 09 47 11 06 00 00 40 06 01 F4 00 00");
    const QByteArray stop = hexBytes("00 00 47 11 05 00 00 00 00 00 00 00 00");
    struct Case {
        const char *what;
        QByteArray datagram;
        QList<QByteArray> frames;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one frame", speed, {speed}},
        {"two frames", speed + stop, {speed, stop}},
        {"two frames and a stray tail", speed + stop + hexBytes("00 30 47"), {speed, stop}},
        {"shorter than a frame", hexBytes("00 08 47"), {hexBytes("00 08 47")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CANMaster13::SplitDatagram(c.datagram), c.frames);
    }

    Layout layout;
    for (const QByteArray &frame : CANMaster13::SplitDatagram(speed + stop))
        layout.can.ParseReplyBRWD(frame);
    // The speed frame reaches locoA and locoB, the stop frame all three loco windows and the
    // specials window: 2 + 4.
    EXPECT_EQ(layout.log.size(), 6);
    // A frame shorter than 13 bytes reads its missing bytes as 0 and changes nothing here.
    layout.log.clear();
    layout.can.ParseReplyBRWD(hexBytes("00 09 47 11 06 00"));
    layout.can.ParseReplyBRWD(QByteArray());
    EXPECT_TRUE(layout.log.isEmpty());
}

// Numbered packets carry the data and are only collected. A closing answer, with the device UID
// and an index, has them evaluated: index 0 becomes name, article and serial number, while other
// indexes are passed on as raw channel bytes.
TEST(ReplyParser, DescriptionsAreCollectedPerAnswer)
{
    struct Case {
        const char *what;
        QList<const char *> frames;
        const char *calls;
    };
    const QByteArray payload = testsupport::FakeCentral::deviceDescription(
        2, 1234, QByteArray("60213"), QByteArray("GFP-2 Gleisformat"));
    QList<QByteArray> deviceFrames;
    // Cuts the description into 8-byte packets numbered from 1 in the low hash byte, so the bytes
    // at offset 16 go out as packet 3 with hash 0x0303.
    for (qsizetype at = 0; at < payload.size(); at += 8)
        deviceFrames.append(testsupport::makeFrame(testsupport::cmd::StatusData, true,
                                                   quint16(0x0300 + at / 8 + 1), payload.mid(at, 8)));
    // Closing frame with UID 53383801 and index 0. Before it arrives the packets are only stored
    // and no window hears of them.
    deviceFrames.append(hexBytes("00 3B 47 11 06 53 38 38 01 00 05 00 00"));

    Layout layout;
    for (const QByteArray &f : deviceFrames)
        layout.can.ParseReplyBRWD(f);
    EXPECT_EQ(joined(layout.log), "specials.NameSerialNr(53383801,2,GFP-2 Gleisformat [60213],1234)");

    // The cases run on one Layout, so each relies on the one before having emptied the collection:
    // channel 3 without packets yields blank data only because the closing frame before it cleared
    // the buffer, even though that frame led to no call. In the first case the repeated packet 2
    // is ignored and the first copy, AB, stays; the name bytes C3 A9 are read as UTF-8.
    const Case cases[] = {
        {"packets 1, 2, 2, 3: one 24-byte description",
         {"00 3B 03 01 08 03 00 00 00 00 00 00 07", "00 3B 03 02 08 41 42 00 00 00 00 00 00",
          "00 3B 03 02 08 FF FF FF FF FF FF FF FF", "00 3B 03 03 08 4E 61 6D C3 A9 00 00 00",
          "00 3B 47 11 05 53 38 38 01 00 00 00 00"},
         "specials.NameSerialNr(53383801,3,Namé [AB],7)"},
        {"one packet: the article positions lie past the end",
         {"00 3B 03 01 08 00 00 00 00 00 00 01 00", "00 3B 47 11 05 53 38 38 01 00 00 00 00"},
         "specials.NameSerialNr(53383801,0, [],256)"},
        {"article and name both empty",
         {"00 3B 03 01 08 00 00 00 00 00 00 00 00", "00 3B 03 02 08 00 00 00 00 00 00 00 00",
          "00 3B 03 03 08 00 00 00 00 00 00 00 00", "00 3B 47 11 05 53 38 38 01 00 00 00 00"},
         ""},
        {"channel 3 without packets", {"00 3B 47 11 05 53 38 38 01 03 00 00 00"},
         "specials.ChannelConfig(53383801,3,)"},
        {"channel 1",
         {"00 3B 03 01 08 01 FD 30 F0 E0 C0 00 00", "00 3B 03 02 08 00 0F 00 F0 01 E0 02 D0",
          "00 3B 47 11 06 53 38 38 01 01 02 00 00"},
         "specials.ChannelConfig(53383801,1,01fd30f0e0c00000000f00f001e002d0)"},
        {"index 0 without packets", {"00 3B 47 11 05 53 38 38 01 00 00 00 00"}, ""},
        {"a new query drops what was collected",
         {"00 3B 03 01 08 01 02 03 04 05 06 07 08", "00 3A 03 00 05 53 38 38 01 02 00 00 00",
          "00 3B 47 11 05 53 38 38 01 02 00 00 00"},
         "specials.ChannelConfig(53383801,2,)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        layout.log.clear();
        for (const char *f : c.frames)
            layout.parse(f);
        EXPECT_EQ(joined(layout.log), c.calls);
    }

    // The collection is bounded: a flood of numbered packets keeps at most the cap.
    for (int n = 1; n <= 1000; ++n)
        layout.can.ParseReplyBRWD(testsupport::makeFrame(testsupport::cmd::StatusData, true,
                                                         quint16(n), QByteArray(8, 'x')));
    // The 1000 packets of 8 bytes offer 8000 bytes and no closing frame comes, so only the cap
    // limits the buffer.
    EXPECT_EQ(layout.can.pStatusDatenBuffer.size(), CANMaster13::kMaxStatusDatenBytes);
}

// The filters judge the raw bytes independently and may overlap: 00 37 4A 85 is both a CdB frame
// and a bootloader reply, while the same frame with hash 47 11 is only the latter. An mfx seek
// counts as request (00 00) and as answer (00 01), but not with 02 in the first byte. The row of
// three bytes must give false for each filter.
TEST(ReplyParser, FrameFiltersOfTheTcpAndSerialLinks)
{
    CANMaster13 can(App::get());
    can.Init();
    struct Case {
        const char *frame;
        bool cdb, bootloader, mfxSeek;
    };
    const Case cases[] = {
        {"00 30 03 00 00 00 00 00 00 00 00 00 00", false, false, false},
        {"00 06 02 80 04 00 10 00 12 00 00 00 00", true, false, false},
        {"00 06 4A 85 04 00 10 00 12 00 00 00 00", true, false, false},
        {"00 37 4A 85 08 53 38 38 02 04 9B 00 10", true, true, false},
        {"00 37 47 11 08 53 38 38 02 04 9B 00 10", false, true, false},
        {"00 00 47 11 08 00 00 00 00 30 00 00 00", false, false, true},
        {"00 01 47 11 08 00 00 00 00 30 00 00 00", false, false, true},
        {"00 02 47 11 08 00 00 00 00 30 00 00 00", false, false, false},
        {"02 00 47 11 08 00 00 00 00 30 00 00 00", false, false, false},
        {"00 06 02", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        const QByteArray f = hexBytes(c.frame);
        EXPECT_EQ(can.cdbIsCanDigitalBahnServiceCommand(f), c.cdb);
        EXPECT_EQ(can.IsBootloaderReply(f), c.bootloader);
        EXPECT_EQ(can.IsMfxSeek(f), c.mfxSeek);
    }
}

// Packet 1 of the own description carries the first 8 bytes of the computer's host name, filled
// up with zero bytes; the name is read anew for every description.
TEST(ReplyParser, OwnDescriptionCarriesTheFirstEightBytesOfTheHostName)
{
    const struct
    {
        const char *host;
        const char *packet1;
    } cases[] = {
        {"abcdefghijk", "00 3B 03 02 08 61 62 63 64 65 66 67 68"},
        {"ab", "00 3B 03 02 08 61 62 00 00 00 00 00 00"},
        {"abcdefgh", "00 3B 03 02 08 61 62 63 64 65 66 67 68"},
        {"", "00 3B 03 02 08 00 00 00 00 00 00 00 00"},
    };
    Layout layout;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        // Captures c by reference, which holds because the name is asked for during the parse call
        // below, inside the same turn of the loop.
        ReplyRoutes::get().computerName = [&c] { return QString::fromLatin1(c.host); };
        layout.udp.sent.clear();
        layout.parse("00 3A 47 11 05 62 72 77 05 00 00 00 00");
        ASSERT_EQ(layout.udp.sent.size(), 5);
        EXPECT_EQ(testsupport::hex(layout.udp.sent[1]).toStdString(), c.packet1);
        // The other packets do not move.
        EXPECT_EQ(testsupport::hex(layout.udp.sent[2]).toStdString(), "00 3B 03 03 08 42 52 57 44 20 28 78 36");
        EXPECT_EQ(testsupport::hex(layout.udp.sent[4]).toStdString(), "00 3B 03 05 05 62 72 77 05 00 00 00 00");
    }
}

// Frames for keyboards that are not open change no keyboard and open none; a memory route
// still calls off the loco function buttons that call it.
TEST(ReplyParser, FramesForKeyboardsThatAreNotOpenChangeNothingButTheLocoButtons)
{
    Layout layout;
    App &app = App::get();
    // Only the App pointers are cleared; the keyboards stay registered, so the empty log also
    // shows that no other registered keyboard takes the frames instead.
    app.gWindowKeyboardMM2 = nullptr;
    app.gWindowKeyboardDCC = nullptr;
    app.gWindowKeybMemoryRoutes = nullptr;
    layout.parse("00 17 47 11 06 00 00 30 00 01 01 00 00"); // MM2 accessory 1 green
    layout.parse("00 16 47 11 06 00 00 38 00 02 01 00 00"); // DCC accessory 1 yellow
    EXPECT_TRUE(layout.log.isEmpty()) << joined(layout.log);
    layout.parse("00 60 47 11 06 00 00 00 07 03 00 00 00"); // route 7, state 3
    EXPECT_EQ(joined(layout.log), "locoA.RouteCallOff(7) | locoB.RouteCallOff(7) | locoC.RouteCallOff(7)");
    EXPECT_TRUE(layout.udp.sent.isEmpty());
}

// Forty devices never seen before report at once: one list opens in that turn and one in each
// turn after, never all in one go; what a device reports before its list opens is kept for it
// and reaches the list in order; the devices beyond the bound get none.
TEST(ReplyParser, ListsOfNewDevicesOpenOneATurnAndGetWhatWasReportedMeanwhile)
{
    Layout layout;
    layout.log.clear();
    const int devices = ReplyRoutes::kMaxSensorLists + 8;
    for (int id = 1; id <= devices; ++id) {
        layout.can.ParseReplyBRWD(s88Event(id, 1, true));
        layout.can.ParseReplyBRWD(s88Event(id, 2, false));
    }
    // A second round for contact 1. Its two states must both survive the wait, since each list
    // later gets Yellow(1), Invalid(2), Invalid(1).
    for (int id = 1; id <= devices; ++id)
        layout.can.ParseReplyBRWD(s88Event(id, 1, false));
    // The first device's list opened at once and took its reports as they came.
    EXPECT_EQ(joined(layout.log),
              "create sensors1 | sensors1.Yellow(1) | sensors1.Invalid(2) | sensors1.Invalid(1)");
    // The first list is open already and devices beyond the bound are not queued: 40 devices with
    // a bound of 32 leave 31 waiting.
    EXPECT_EQ(ReplyRoutes::get().SensorListsWaiting(), ReplyRoutes::kMaxSensorLists - 1);

    const QList<int> perTurn = openWaitingLists(layout);
    // A row of ones: no turn opened two lists and none was idle.
    EXPECT_EQ(perTurn, QList<int>(ReplyRoutes::kMaxSensorLists - 1, 1));
    QStringList expected;
    // Each create line is followed at once by that device's kept reports, before the next list
    // opens. Device 1 fits the same pattern because it got its reports live.
    for (int id = 1; id <= ReplyRoutes::kMaxSensorLists; ++id) {
        const QString list = QStringLiteral("sensors%1").arg(id);
        expected << QStringLiteral("create ") + list << list + QStringLiteral(".Yellow(1)")
                 << list + QStringLiteral(".Invalid(2)") << list + QStringLiteral(".Invalid(1)");
    }
    EXPECT_EQ(joined(layout.log), joined(expected));

    // Open lists are found from then on; the devices beyond the bound still get none.
    layout.log.clear();
    layout.can.ParseReplyBRWD(s88Event(7, 3, true));
    // This device was turned away before; a new event must not queue it, even though nothing is
    // waiting any more.
    layout.can.ParseReplyBRWD(s88Event(devices, 3, true));
    EXPECT_EQ(joined(layout.log), "sensors7.Yellow(3)");
    EXPECT_EQ(ReplyRoutes::get().SensorListsWaiting(), 0);
}

// A device that reports more while its list waits than a stand-in keeps: the oldest states go
// first, and the list still gets the latest state of every contact kept, in order.
TEST(ReplyParser, AWaitingListKeepsABoundedNumberOfReports)
{
    Layout layout;
    layout.can.ParseReplyBRWD(s88Event(1, 1, true)); // opens device 1's list in this turn
    const int bound = ReplyRoutes::kMaxWaitingReports;
    // Ten more than the bound, so contacts 1 to 10 are dropped as the oldest.
    for (int contact = 1; contact <= bound + 10; ++contact)
        layout.can.ParseReplyBRWD(s88Event(2, contact, true));
    // The occupied state of contact 5 is gone by now, so this report is a new entry at the end and
    // pushes out contact 11. That leaves 12 as the first one kept.
    layout.can.ParseReplyBRWD(s88Event(2, 5, false));
    // Device 3 reports one contact many times: it counts once when the bound is reached.
    for (int i = 0; i < bound + 1; ++i)
        layout.can.ParseReplyBRWD(s88Event(3, 9, i % 2 == 0));
    layout.log.clear();
    openWaitingLists(layout);

    const QStringList two = layout.log.filter(QStringLiteral("sensors2."));
    ASSERT_EQ(two.size(), bound);
    EXPECT_EQ(two.first(), QStringLiteral("sensors2.Yellow(12)"));
    EXPECT_EQ(two.at(two.size() - 2), QStringLiteral("sensors2.Yellow(%1)").arg(bound + 10));
    EXPECT_EQ(two.last(), QStringLiteral("sensors2.Invalid(5)"));
    // bound + 1 reports: at the bound the first bound fold into the last of them (free, as the
    // count is even), then the last one comes (occupied).
    EXPECT_EQ(joined(layout.log.filter(QStringLiteral("sensors3."))), "sensors3.Invalid(9) | sensors3.Yellow(9)");
}
