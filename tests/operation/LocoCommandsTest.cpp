// What a loco window's commands put on the wire, on the link chosen when each is sent, and the
// refill and timed switch-off sequences.
#include "operation/LocoCommands.h"
#include "operation/LocoControl.h"
#include "operation/LocoSequences.h"
#include "links/CommandLink.h"
#include "links/PacedSendQueue.h"

#include "LocoLinkFixture.h"

#include <functional>

using locotest::LocoLinkFixture;

namespace {

// Calls the loco commands and compares the frames that reach a fake central, then runs the refill
// and the timed switch-off against shortened time. The link is picked from the App settings at
// each call, so the tests steer it by changing gDevice and gEthernetProtocol in between.
// sentSinceLastLook() hands out the frames since its previous call, so every look also clears the
// ground for the next check. The tests with LocoLinkFixture share its central and its record of
// dialogs and beeps.
class LocoCommandsTest : public LocoLinkFixture
{
};

struct SendCase
{
    const char *what;
    // Stored as a callable so that the command goes out when its case is run, not while the table
    // is being built.
    std::function<bool()> send;
    QStringList frames;
};

} // namespace

TEST_F(LocoCommandsTest, EveryCommandPutsItsFramesOnTheWire)
{
    // The speed on the wire is the step times 8: 63 gives 504 = 01F8, 126 gives 1008 = 03F0 and 40
    // gives 320 = 0140. A turn carries the step along because the loco is stopped first and has to
    // get its old speed back afterwards.
    const SendCase cases[] = {
        {"speed step 63", [] { return LocoCommands::Speed(0x4006, 63); },
         {"00 08 03 00 06 00 00 40 06 01 F8 00 00"}},
        {"speed step 126", [] { return LocoCommands::Speed(0x4006, 126); },
         {"00 08 03 00 06 00 00 40 06 03 F0 00 00"}},
        {"backward at step 40: stop, turn, resume",
         [] { return LocoCommands::Direction(0x4006, 40, 1); },
         {"00 08 03 00 06 00 00 40 06 00 00 00 00", "00 0A 03 00 05 00 00 40 06 02 00 00 00",
          "00 08 03 00 06 00 00 40 06 01 40 00 00"}},
        {"F5 on", [] { return LocoCommands::Function(0x4006, 5, true); },
         {"00 0C 03 00 06 00 00 40 06 05 01 00 00"}},
        {"F31 off", [] { return LocoCommands::Function(5, 31, false); },
         {"00 0C 03 00 06 00 00 00 05 1F 00 00 00"}},
        {"memory route 12", [] { return LocoCommands::MemoryRoute(12); },
         {"00 60 03 00 06 00 00 00 0C 01 00 00 00"}},
        {"go", [] { return LocoCommands::Go(); }, {"00 00 03 00 05 00 00 00 00 01 00 00 00"}},
        {"stop", [] { return LocoCommands::Stop(); }, {"00 00 03 00 05 00 00 00 00 00 00 00 00"}},
        {"level read", [] {
             // The third argument travels multiplied by four in front of the second: 1 is sent as
             // 04, 5 as 14 and 2 as 08, all hexadecimal. The last argument follows unchanged, 4 as
             // 04 and 255 as FF.
             return LocoCommands::FuelRead(0x4006, 0x91, 1, 4) == LocoCommands::FuelOutcome::Sent;
         }, {"00 0E 03 00 07 00 00 40 06 04 91 04 00"}},
        {"capacity read of slot 2", [] {
             return LocoCommands::FuelRead(0x4006, 0x92, 5, 2) == LocoCommands::FuelOutcome::Sent;
         }, {"00 0E 03 00 07 00 00 40 06 14 92 02 00"}},
        {"refill write of slot 1", [] {
             return LocoCommands::FuelWrite(0x7FFF, 0x91, 2, 255) == LocoCommands::FuelOutcome::Sent;
         }, {"00 10 03 00 08 00 00 7F FF 08 91 FF 00"}},
    };
    central.setEchoCommands(false);
    for (const SendCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.send());
        // Looking after every command keeps the cases apart; otherwise a frame too many would be
        // blamed on the next one.
        EXPECT_EQ(sentSinceLastLook(), c.frames);
    }
}

TEST_F(LocoCommandsTest, NothingGoesOutWithoutAUsableLinkOrForArgumentsTheLinkRefuses)
{
    struct Case
    {
        const char *what;
        // Breaks the setup for one case. The cases about bad arguments leave it alone, so there
        // the refusal can only come from the argument.
        std::function<void(App &)> settings;
        std::function<bool()> send;
    };
    const auto speed = [] { return LocoCommands::Speed(0x4006, 10); };
    const auto go = [] { return LocoCommands::Go(); };
    // The argument cases sit just outside the accepted range: F31 and route 12 are sent in the
    // test above, while F32, F-1 and route 0 are not.
    const Case cases[] = {
        {"interface kind 14", [](App &a) { a.gDevice = 14; }, speed},
        {"no network protocol", [](App &a) { a.gEthernetProtocol = -1; }, speed},
        {"TCP chosen, no TCP link connected", [](App &a) { a.gEthernetProtocol = 0; }, go},
        {"serial chosen without a port", [](App &a) { a.gDevice = 9; a.gComPort = -1; }, go},
        {"UDP link closed", [](App &a) { a.gBroadcastOutDevice->Close(); }, go},
        {"no loco", [](App &) {}, [] { return LocoCommands::Speed(-1, 10); }},
        {"F32", [](App &) {}, [] { return LocoCommands::Function(0x4006, 32, true); }},
        {"F-1", [](App &) {}, [] { return LocoCommands::Function(0x4006, -1, true); }},
        {"route 0", [](App &) {}, [] { return LocoCommands::MemoryRoute(0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        App &app = App::get();
        // Kept so that the next case starts from a working link again.
        const qint64 device = app.gDevice, protocol = app.gEthernetProtocol;
        c.settings(app);
        EXPECT_FALSE(c.send());
        app.gDevice = device;
        app.gEthernetProtocol = protocol;
        // Restoring the two settings does not reopen a port, so after the case that closed the UDP
        // link it has to be connected anew.
        if (!app.gBroadcastOutDevice->CheckPort())
            connectUdp();
        EXPECT_EQ(sentSinceLastLook(), QStringList());
    }
    // A refused command only returns false. It neither opens a message nor beeps, whatever the
    // reason was.
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST_F(LocoCommandsTest, SupplyRequestsAskForAnMfxLocoAndBeepOnlyForAnUnknownInterface)
{
    using Outcome = LocoCommands::FuelOutcome;
    central.setEchoCommands(false);
    // Both ends of the mfx range, 0x4000 and 0x7FFF, are accepted. The values next to them, 0x3FFF
    // and 0x8000, and the missing loco -1 give NotMfx.
    EXPECT_EQ(LocoCommands::FuelRead(0x4000, 0x91, 1, 4), Outcome::Sent);
    EXPECT_EQ(LocoCommands::FuelRead(0x7FFF, 0x91, 1, 4), Outcome::Sent);
    EXPECT_EQ(sentSinceLastLook().size(), 2);
    for (qint64 uid : {0x3FFF, 0x8000, -1})
        EXPECT_EQ(LocoCommands::FuelRead(uid, 0x91, 1, 4), Outcome::NotMfx) << uid;

    App &app = App::get();
    // A network central without a protocol is a known interface that cannot send, so the outcome
    // is NoLink and silent. Kind 14 is no known interface at all, which gives NoInterface and the
    // only beep.
    app.gEthernetProtocol = -1;
    EXPECT_EQ(LocoCommands::FuelRead(0x4006, 0x91, 1, 4), Outcome::NoLink);
    EXPECT_EQ(dialogs.beeps, 0);
    app.gDevice = 14;
    EXPECT_EQ(LocoCommands::FuelWrite(0x4006, 0x91, 1, 255), Outcome::NoInterface);
    EXPECT_EQ(dialogs.beeps, 1);
    app.gDevice = 13;
    app.gEthernetProtocol = 1;
    EXPECT_EQ(sentSinceLastLook(), QStringList());
}

TEST_F(LocoCommandsTest, DecoderProtocolOnlyWithAReadyLink)
{
    // The answer follows from the range of the UID alone, yet it is withheld when no link is
    // ready: the same 0x4005 then gives an empty text.
    EXPECT_EQ(LocoCommands::DecoderProtocol(0x4005), "MFX");
    EXPECT_EQ(LocoCommands::DecoderProtocol(0xC003), "DCC");
    App::get().gEthernetProtocol = -1;
    EXPECT_EQ(LocoCommands::DecoderProtocol(0x4005), "");
}

TEST_F(LocoCommandsTest, RefillWritesTheFullLevelOfEverySlotWithAKnownCapacity)
{
    central.setEchoCommands(false);
    platform::setTimeScale(0.01);
    App::get().gDelayTicksBetweenMfxCVRead = 120;
    loco::Fuel fuel;
    LocoFuelRefill refill(fuel);

    // Nothing known yet: nothing to write.
    EXPECT_TRUE(refill.start(0x4006));
    // A true result from start() means that the request was accepted, not that a run is under way.
    // With no capacity known it has finished already.
    EXPECT_FALSE(refill.running());
    EXPECT_EQ(sentSinceLastLook(), QStringList());

    // A capacity of 0 counts as unknown, like one never set, so only slot 2 is written in this
    // run.
    fuel.pFuelCapacity[1] = 0;
    fuel.pFuelCapacity[2] = 500;
    EXPECT_TRUE(refill.start(0x4006));
    EXPECT_TRUE(refill.running());
    EXPECT_FALSE(refill.start(0x4006)); // one at a time
    // The capacity of slot 0 arrives during the pause after slot 2: too late for this run.
    fuel.pFuelCapacity[0] = 100;
    EXPECT_TRUE(testsupport::waitUntil([&] { return !refill.running(); }));
    // Slot n is written at index n + 1, which is sent times four: slot 2 gives 3 * 4 = 0C. FF is
    // the full level.
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 10 03 00 08 00 00 40 06 0C 91 FF 00"});

    // All three: one write each, a pause between; the UID is the one the run started with.
    fuel.pFuelCapacity[1] = 300;
    // A finished run leaves the object ready for another start. The slots go out in ascending
    // order as 04, 08 and 0C.
    EXPECT_TRUE(refill.start(0x4007));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !refill.running(); }));
    EXPECT_EQ(sentSinceLastLook(), (QStringList{"00 10 03 00 08 00 00 40 07 04 91 FF 00",
                                                "00 10 03 00 08 00 00 40 07 08 91 FF 00",
                                                "00 10 03 00 08 00 00 40 07 0C 91 FF 00"}));

    // Cancelled after the first write: no more writes.
    EXPECT_TRUE(refill.start(0x4006));
    // start() sends the first write itself and leaves the others to the timer. Cancelling straight
    // after it therefore leaves exactly one frame, the one for slot 0.
    refill.cancel();
    EXPECT_FALSE(refill.running());
    // The condition never comes true, so this simply lets events run for a while. A write left
    // over from the cancelled run would show up in the next look.
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(sentSinceLastLook(), QStringList{"00 10 03 00 08 00 00 40 06 04 91 FF 00"});

    // Not an mfx loco, or no interface (a beep): no run.
    EXPECT_FALSE(refill.start(0x3FFF));
    App::get().gDevice = 14;
    EXPECT_FALSE(refill.start(0x4006));
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST(LocoTimedFunctions, SwitchOffAfterTheDurationUnlessCancelled)
{
    platform::setTimeScale(0.01);
    LocoTimedFunctions timed;
    QList<qint64> off;
    // The object only keeps the time. What switching off means is left to this callback, which has
    // to be set before a duration runs out.
    timed.switchOff = [&](qint64 f) { off << f; };
    // Each function has its own timer: 7 is started later but with the shorter duration, so it is
    // switched off first.
    timed.start(5, 2);
    timed.start(7, 1);
    EXPECT_TRUE(timed.pending(5));
    EXPECT_FALSE(timed.pending(6));
    EXPECT_TRUE(testsupport::waitUntil([&] { return off.size() == 2; }));
    EXPECT_EQ(off, (QList<qint64>{7, 5}));
    // Once it has fired, a function no longer counts as pending and can be started again.
    EXPECT_FALSE(timed.pending(5));

    timed.start(5, 2);
    timed.cancelAll();
    EXPECT_FALSE(timed.pending(5));
    testsupport::waitUntil([] { return false; }, 50);
    // Still the two entries from the first half; a cancelled timer does not call switchOff, not
    // even early.
    EXPECT_EQ(off.size(), 2);
    // The time scale is global and this test has no fixture to restore it, so later tests would
    // otherwise run at the wrong speed.
    platform::setTimeScale(1.0);
}

TEST_F(LocoCommandsTest, TheSameCommandsOverTcpAndSerial)
{
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "TCP");
        if (serial)
            useSerial();
        else
            useTcp();
        central.setEchoCommands(false);
        // The result is dropped on purpose: it clears away whatever arrived before this pass, so
        // the comparison below starts empty.
        sentSinceLastLook();
        // The link's clock stands still while the commands are given: no pause passes between.
        PacedSendQueue &queue = App::get().GetActiveLink()->sendQueue();
        // The time is copied into the clock, so the queue sees the same moment at each call and a
        // waiting frame cannot become due halfway through.
        const qint64 frozen = queue.now();
        queue.setClock([frozen] { return frozen; });
        EXPECT_TRUE(LocoCommands::Speed(0x4006, 63));
        EXPECT_TRUE(LocoCommands::Function(0x4006, 5, true));
        EXPECT_TRUE(LocoCommands::MemoryRoute(12));
        EXPECT_TRUE(LocoCommands::Go());
        EXPECT_EQ(LocoCommands::FuelRead(0x4006, 0x91, 1, 4), LocoCommands::FuelOutcome::Sent);
        // Ends the standstill, so that the waiting frames become due and can be sent.
        queue.setClock(nullptr);
        // Go leaves before the commands still waiting: over the serial link the function and
        // the route wait the command pause after the speed frame, over TCP nothing waits.
        QStringList sent{"00 08 03 00 06 00 00 40 06 01 F8 00 00", "00 0C 03 00 06 00 00 40 06 05 01 00 00",
                         "00 60 03 00 06 00 00 00 0C 01 00 00 00", "00 0E 03 00 07 00 00 40 06 04 91 04 00"};
        // Serially, Go lands at position 1, straight after the speed frame that had already left.
        // Over TCP it stays at position 3, the order in which the commands were given.
        sent.insert(serial ? 1 : 3, "00 00 03 00 05 00 00 00 00 01 00 00 00");
        EXPECT_EQ(sentSinceLastLook(), sent);
        // A turn at step 0: the serial link does not resume a stopped loco.
        EXPECT_TRUE(LocoCommands::Direction(0x4006, 0, 1));
        QStringList turn{"00 08 03 00 06 00 00 40 06 00 00 00 00",
                         "00 0A 03 00 05 00 00 40 06 02 00 00 00"};
        // Over TCP the resume frame is sent even for step 0, which makes it identical to the stop
        // frame at the start.
        if (!serial)
            turn << "00 08 03 00 06 00 00 40 06 00 00 00 00";
        EXPECT_EQ(sentSinceLastLook(), turn);
    }
}

TEST_F(LocoCommandsTest, ATurnReachesADisconnectedTcpLinkWhichLogsIt)
{
    QStringList log;
    ReplyRoutes::get().protocolLog = [&](const QString &line) { log << line; };
    useTcp();
    central.dropTcpConnection();
    // The drop is noticed only after a while. Until CheckPort() turns false, the speed command
    // could still be handed to the link.
    ASSERT_TRUE(central.waitUntil([] { return !App::get().gEthernetDevice->CheckPort(); }));
    EXPECT_FALSE(LocoCommands::Speed(0x4006, 10));
    // Speed asks the link first and gives up, so the link never sees the command and logs nothing.
    // Direction does not ask: its frames reach the link, which logs the failure, and the result is
    // false all the same.
    EXPECT_TRUE(log.filter(QStringLiteral("sending failed")).isEmpty());
    EXPECT_FALSE(LocoCommands::Direction(0x4006, 10, 1));
    EXPECT_FALSE(log.filter(QStringLiteral("sending failed - not connected")).isEmpty());
    // Supply requests are handed to the TCP link as well, without asking it first.
    EXPECT_EQ(LocoCommands::FuelRead(0x4006, 0x91, 1, 4), LocoCommands::FuelOutcome::Sent);
}
