// Reading typed raw messages and waiting for their answer, without the window.
#include "app/App.h"
#include "platform/Ticks.h"
#include "support/CanFrames.h"
#include "tools/RawSending.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace rawsending;
using testsupport::fromHex;
using testsupport::hex;

namespace {

// Arming a watch sets a hook in the shared App, so the App is reset on both sides of each test and
// no hook reaches the next one.
class RawSendingTest : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override
    {
        // The time scale is global and one test shrinks it to 0.01; left like that, later tests
        // would run on the wrong clock.
        platform::setTimeScale(1.0);
        App::resetForTests();
    }
};

// Turns hex text into bytes without padding, so "00 31 47 11 08" stays five bytes long and can
// stand for a frame that is not whole.
QByteArray frame(const char *hexText) { return fromHex(QString::fromLatin1(hexText)); }

} // namespace

TEST_F(RawSendingTest, HexLinesReadAsTypedWithPrefixesAndErrors)
{
    struct Case
    {
        const char *line;
        const char *bytes; // hex of the result, or nullptr for an error
        const char *error = "";
    };
    // Each group between blanks is read by itself, in pairs from the left, and a single digit left
    // over becomes a byte of its own: "123" gives 12 03 and the lone 7 gives 07. An "0x" with no
    // digits gives no byte and no error. In "1x2" the x stands inside a group, so it is no prefix.
    // Positions count from 1 and include blanks, hence 8 for the x in "00 0x1 x2".
    const std::vector<Case> cases = {
        {"00 30 47 11", "00 30 47 11"},
        {"000e6f6a 7 00 00 40 01 0c 4f 1a 00", "00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00"},
        {"000e6f6a07000040010c4f1a00", "00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00"},
        {"000e 6f6a 0700 00 4001 0c4f 1a00", "00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00"},
        {"1 2 3", "01 02 03"},
        {"123", "12 03"},
        {"AbCd", "AB CD"},
        {"\t0a\t0b ", "0A 0B"},
        // "0x" before a group is a prefix.
        {"0x1F", "1F"},
        {"0x00 0X30 0x7", "00 30 07"},
        {"0x", ""},
        // Anything else is refused, naming the character and its position.
        {"1x2", nullptr, "\"x\" (2)"},
        {"00 30 0g", nullptr, "\"g\" (8)"},
        {"0e,01", nullptr, "\",\" (3)"},
        {"00 0x1 x2", nullptr, "\"x\" (8)"},
        {"xyz", nullptr, "\"x\" (1)"},
    };
    for (const Case &c : cases) {
        const TypedLine line = ReadHexLine(QString::fromLatin1(c.line));
        if (c.bytes) {
            EXPECT_TRUE(line.error.isEmpty()) << c.line << ": " << line.error.toStdString();
            EXPECT_EQ(hex(line.bytes), QString::fromLatin1(c.bytes)) << c.line;
        } else {
            // For a refused line only the message counts; its bytes are not looked at.
            EXPECT_EQ(line.error, QString::fromLatin1(c.error)) << c.line;
        }
    }
}

TEST_F(RawSendingTest, LinesSuffixesAndTheCANFrameFit)
{
    // Empty lines vanish and the carriage return of a Windows line end goes with them, but a line
    // of two blanks is kept, because in text mode blanks are bytes to send.
    EXPECT_EQ(SplitLines(QStringLiteral("a\n\nb\r\n\nc\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(SplitLines(QStringLiteral("\n\n")).isEmpty());
    EXPECT_EQ(SplitLines(QStringLiteral("  ")), QStringList{QStringLiteral("  ")});

    // The order is fixed: carriage return, line feed, check byte. The check byte covers the line
    // ends too: 61 ^ 62 ^ 63 ^ 0D ^ 0A = 67, inverted 98. Over no bytes at all the XOR is 00,
    // which gives FF.
    EXPECT_EQ(hex(AppendSuffix("abc", true, true, false)), QStringLiteral("61 62 63 0D 0A"));
    EXPECT_EQ(hex(AppendSuffix("abc", true, true, true)), QStringLiteral("61 62 63 0D 0A 98"));
    EXPECT_EQ(hex(AppendSuffix(frame("B0 01 20"), false, false, true)), QStringLiteral("B0 01 20 6E"));
    EXPECT_EQ(hex(AppendSuffix(QByteArray(), false, true, false)), QStringLiteral("0A"));
    EXPECT_EQ(hex(AppendSuffix(QByteArray(), false, false, true)), QStringLiteral("FF"));

    EXPECT_EQ(hex(FitToCANFrame(frame("00 30 47 11"))), QStringLiteral("00 30 47 11 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(FitToCANFrame(QByteArray(16, '\x01')), QByteArray(13, '\x01'));

    struct LinkCase
    {
        bool ethernet;
        qint64 protocol, device;
        bool can;
    };
    // The same settings mean different things on the two kinds of link: protocol 1 with device 9
    // carries CAN frames on serial but not over Ethernet, and protocol 0 with device 13 does so
    // over Ethernet but not on serial. Protocol -1 rules it out even for device 13.
    const std::vector<LinkCase> links = {
        {true, 1, 13, true},  {true, 1, 14, true},  {true, 1, 9, false}, {true, 0, 13, true},
        {true, -1, 13, false}, {false, 1, 9, true}, {false, 0, 13, false},
    };
    App &app = App::get();
    for (const LinkCase &l : links) {
        app.gUseEthernet = l.ethernet;
        app.gEthernetProtocol = l.protocol;
        app.gDevice = l.device;
        EXPECT_EQ(ActiveLinkCarriesCANFrames(), l.can) << l.ethernet << " " << l.protocol << " " << l.device;
    }
}

TEST_F(RawSendingTest, TheWatchTakesTheFirstAnswerToTheCommandOnce)
{
    ReplyWatch watch;
    QStringList shown;
    QObject::connect(&watch, &ReplyWatch::replied, [&](const QString &view) { shown << view; });
    App &app = App::get();
    EXPECT_FALSE(app.takeRawReply); // the links offer nothing while nobody waits

    // Sent: a ping (command 0x18, no response bit).
    watch.Arm(frame("00 30 03 00 00 00 00 00 00 00 00 00 00"), true);
    ASSERT_TRUE(app.takeRawReply);
    // Only five bytes, yet taken: the match rests on the command, 0030 sent and 0031 received, not
    // on the frame's length.
    app.takeRawReply(frame("00 31 47 11 08"), QStringLiteral("not a whole frame, but an answer"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("not a whole frame, but an answer")});

    shown.clear();
    // Armed again straight after an answer, with no events run in between, so one watch must be
    // usable time after time.
    watch.Arm(frame("00 30 03 00 00 00 00 00 00 00 00 00 00"), true);
    const struct
    {
        const char *frame;
        bool answers;
    } offers[] = {
        {"00 30 47 11 00 00 00 00 00 00 00 00 00", false}, // another node's ping
        {"00 01 47 11 05 00 00 00 00 01 00 00 00", false}, // a system answer
        {"00 31 47 11 08 53 38 38 01 01 00 00 40", true},
        {"00 31 47 12 08 53 38 38 02 01 00 00 40", true}, // answers too, but is not shown
    };
    // Answers() is asked about every offer, also after the reply is in, so it judges the frame and
    // not the waiting state. The hook is tested before each call because it may be gone by then.
    // The last offer would match, but only the third may appear in the list.
    for (const auto &o : offers) {
        EXPECT_EQ(watch.Answers(frame(o.frame)), o.answers) << o.frame;
        if (app.takeRawReply)
            app.takeRawReply(frame(o.frame), QString::fromLatin1(o.frame));
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("00 31 47 11 08 53 38 38 01 01 00 00 40")});
    EXPECT_FALSE(watch.IsWaiting());
    // Pending events run first, so that a hook released through the event loop also counts as let
    // go.
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.takeRawReply); // let go once the answer is in

    // Bytes on a link without CAN frames, or a sent answer: the first frame is the reply.
    shown.clear();
    // With false as second argument there is no command to compare, so whatever comes first is the
    // reply. The next message is itself a response (0031), to which no answer is defined, and
    // there too the first frame is taken.
    watch.Arm(QByteArrayLiteral("abc\r"), false);
    app.takeRawReply(frame("00 30 47 11"), QStringLiteral("first"));
    watch.Arm(frame("00 31 03 00 00"), true);
    app.takeRawReply(frame("00 10 47 11"), QStringLiteral("any"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("first"), QStringLiteral("any")}));
}

TEST_F(RawSendingTest, TheWatchGivesUpAfterItsTimeAndLetsGoWhenGone)
{
    // Shrinks the waiting time to a hundredth, so the test does not sit through the real timeout.
    platform::setTimeScale(0.01);
    auto watch = std::make_unique<ReplyWatch>();
    int timeouts = 0;
    QObject::connect(watch.get(), &ReplyWatch::timedOut, [&] { ++timeouts; });
    watch->Arm(frame("00 30 03 00 00"), true);
    QElapsedTimer clock;
    clock.start();
    // The timeout arrives through the event loop, which has to be run here. The 5000 ms are
    // measured on the real clock and end the loop if the signal never comes; the count of 1 then
    // fails instead of the test hanging.
    while (timeouts == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(watch->IsWaiting());
    EXPECT_FALSE(App::get().takeRawReply);

    // A watch that goes away while waiting leaves no hook behind.
    watch->Arm(frame("00 30 03 00 00"), true);
    EXPECT_TRUE(App::get().takeRawReply);
    // Destroys the watch while it is armed. The hook must go with it, or the next frame from a
    // link would be handed to a dead object.
    watch.reset();
    EXPECT_FALSE(App::get().takeRawReply);
}
