// A config data stream the user asked for belongs to the central that announced it: what another
// host on the layout's network (127.0.0.2) sends meanwhile neither enters nor ends it. And an
// asked stream that comes to nothing, in whatever way, is said to the user and its ask ends.
// Through the real UDP link against the fake central, the user asking from the menu.
#include "documents/DocumentWindowSupport.h"

#include "can/ReplySinks.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <QRandomGenerator>
#include <QUdpSocket>

using namespace testsupport;

namespace {

constexpr int kLoksMenu = 7; // "loks" in the Get Datastream menu

// A short loco list as a central writes it: compressed, about twenty data frames.
const QByteArray kLocos = "[lokomotive]\nversion\n .minor=3\nlokomotive\n .name=BR 01\n .uid=0x4001\n"
                          " .adresse=1\n .typ=mfx\nlokomotive\n .name=V 200\n .uid=0x4002\n"
                          " .adresse=2\n .typ=mfx\nlokomotive\n .name=E 94\n .uid=0x4003\n"
                          " .adresse=3\n .typ=mm2_prg\n";
const QByteArray kOtherLocos = "[lokomotive]\nlokomotive\n .name=Fremde Lok\n .uid=0x4711\n";
constexpr quint16 kOtherHash = 0x1234;

class AskedStreams : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ReplyRoutes::resetForTests();
        App &app = App::get();
        app.gDevice = 13;
        app.gSyntax = 61; // the syntax of a central over UDP
        app.InstallReplyHooks();
        ReplyRoutes::get().protocolLog = [this](const QString &line) { log << line; };
        ASSERT_TRUE(connectProgramUdp(central, in));
        ASSERT_TRUE(app.gBroadCastAcceptInFromAll) << "as a user's link takes every sender";
        ASSERT_TRUE(otherHost.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    }
    void TearDown() override
    {
        platform::setTimeScale(1.0);
        DocumentWindowTest::TearDown();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    void fromOtherHost(const QList<QByteArray> &frames)
    {
        for (const QByteArray &frame : frames)
            ASSERT_EQ(otherHost.writeDatagram(frame, QHostAddress::LocalHost, in), frame.size());
    }

    // The frames of a config stream the fake central has sent so far.
    qsizetype streamFramesSent() const
    {
        qsizetype n = 0;
        for (const RecordedFrame &f : central.sent()) {
            const quint8 command = f.parsed().command;
            n += command == cmd::ConfigQuery || command == cmd::ConfigStream ? 1 : 0;
        }
        return n;
    }

    // The user's Get Datastream > loks, answered by the central one frame every 25 ms; once it
    // has sent `midway` frames of its answer, `meanwhile` runs.
    void askForLoks(StreamOptions options, qsizetype midway = 0,
                    const std::function<void()> &meanwhile = {})
    {
        options.frameDelayMs = 25;
        const qsizetype before = streamFramesSent();
        const qsizetype total = FakeCentral::configStreamFrames(QStringLiteral("loks"), kLocos,
                                                                central.hash(), options).size();
        central.setConfigStream(QStringLiteral("loks"), kLocos, options);
        ASSERT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        if (!meanwhile)
            return;
        ASSERT_TRUE(central.waitUntil([&] { return streamFramesSent() >= before + midway; }));
        ASSERT_LT(streamFramesSent(), before + total) << "the central's answer is still coming";
        meanwhile();
    }

    // Every document window closed, as the user leaves none open for the next ask.
    static void closeWindows()
    {
        closeAll();
        WindowMetaInfos::installWindowFactory();
    }

    // The central's loks stream, which nobody asked for now: it opens a window of its own.
    void unaskedLoksFromCentral()
    {
        for (const QByteArray &frame : FakeCentral::configStreamFrames(QStringLiteral("loks"), kOtherLocos, central.hash()))
            ASSERT_TRUE(central.inject(Transport::Udp, frame));
    }

    const quint16 in = FakeCentral::freeUdpPort();
    FakeCentral central;
    QUdpSocket otherHost;
    QStringList log;
};

// Lines or messages, one a line, as a failed check shows them.
std::string lines(const QStringList &list) { return list.join(u'\n').toStdString(); }

QByteArray randomBytes(int n)
{
    QByteArray bytes(n, '\0');
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

// While the central's answer comes, the other host sends stream frames of its own: a data frame
// of 8 random bytes, an announce, a file name; or it began a stream before the ask and never
// ended it. None of them enters the central's stream: the user's window shows it as it was
// sent, with nothing said, and the traffic log says what was not taken.
TEST_F(AskedStreams, FramesOfAnotherHostNeverEnterTheCentralsStream)
{
    const QByteArray random = randomBytes(8);
    const struct
    {
        const char *what;
        QList<QByteArray> frames;
        bool beforeTheAsk;
    } cases[] = {
        {"a data frame", {makeFrame(cmd::ConfigStream, false, kOtherHash, random, 8)}, false},
        {"an announce", {makeFrame(cmd::ConfigStream, false, kOtherHash, be32(16) + be16(0xBEEF), 6)}, false},
        {"a file name", {makeFrame(cmd::ConfigQuery, true, kOtherHash, "mags", 8)}, false},
        {"a stream begun before the ask",
         FakeCentral::configStreamFrames(QStringLiteral("loks"), kOtherLocos, kOtherHash).mid(0, 4), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(qPrintable(hex(random)));
        log.clear();
        dialogs.messages.clear();
        if (c.beforeTheAsk) {
            fromOtherHost(c.frames);
            askForLoks({});
        } else {
            askForLoks({}, 5, [&] { fromOtherHost(c.frames); });
        }
        if (!central.waitUntil([&] { return !windows().isEmpty(); })) {
            ADD_FAILURE() << "no window; " << dialogs.messages.size() << " messages\n"
                          << qPrintable(log.join(u'\n'));
            continue;
        }
        ASSERT_EQ(windows().size(), 1) << "nothing of the other host opens";
        const WindowMetaInfos *mine = windows().first();
        EXPECT_EQ(mine->document.toBytes(), kLocos);
        EXPECT_EQ(mine->titleText().toStdString(), "lokomotive (Vehicle)") << "the answer to the ask";
        EXPECT_EQ(lines(dialogs.messages), "");
        EXPECT_EQ(lines(log.filter(QStringLiteral("Datastream refused"))), "");
        if (!c.beforeTheAsk) {
            EXPECT_EQ(lines(log.filter(QStringLiteral("Datastream frames ignored"))),
                      "Datastream frames ignored: loks (from 127.0.0.2; the stream comes from 127.0.0.1)");
        }
        closeWindows();
    }
}

// An asked stream that comes to nothing ends its ask with a message to the user saying why,
// also when another host sent a frame in the middle of it. After the message the ask is over: a
// loks stream the central sends later opens a window of its own, and nothing more is said.
TEST_F(AskedStreams, AnAskedStreamThatFailsIsSaidAndItsAskEnds)
{
    const QString failed = QStringLiteral("The download of loks failed:\n");
    const QByteArray stray = makeFrame(cmd::ConfigStream, false, kOtherHash, randomBytes(8), 8);
    const QByteArray name = makeFrame(cmd::ConfigQuery, true, central.hash(), "loks", 8);
    StreamOptions badCrc;
    badCrc.badCrc = true;
    StreamOptions cut;
    cut.truncateDataFrames = 6;
    const struct
    {
        const char *what;
        StreamOptions options;
        QList<QByteArray> answer; // in place of the stream, when not empty
        QString message;
    } cases[] = {
        {"a wrong checksum", badCrc, {}, failed + QStringLiteral("the checksum of the data stream is wrong")},
        {"cut off", cut, {}, failed + QStringLiteral("the data stream was cut off before it was complete")},
        {"more than 16 MiB announced",
         {},
         {name, makeFrame(cmd::ConfigStream, false, central.hash(), be32(16 * 1024 * 1024 + 1) + be16(0x1234), 6)},
         failed + QStringLiteral("the answer is larger than 16 MiB")},
        {"nothing announced", {}, {name, makeFrame(cmd::ConfigStream, false, central.hash(), be32(0) + be16(0xFFFF), 6)},
         failed + QStringLiteral("its content was not recognised")},
        {"announced, then another file named",
         {},
         {name, makeFrame(cmd::ConfigStream, false, central.hash(), be32(200) + be16(0x1234), 6),
          makeFrame(cmd::ConfigQuery, true, central.hash(), "mags", 8)},
         failed + QStringLiteral("the data stream was cut off before it was complete")},
    };
    // A stream whose frames stop is cut off after a second, and an ask with no answer runs out
    // as soon (the central's frames come 25 ms apart).
    platform::setTimeScale(0.2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        dialogs.messages.clear();
        if (c.answer.isEmpty()) {
            // The other host's frame comes in the middle of it.
            askForLoks(c.options, 4, [&] { fromOtherHost({stray}); });
        } else {
            central.removeConfigStream(QStringLiteral("loks"));
            const qsizetype queries = central.configQueries().size();
            ASSERT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
            ASSERT_TRUE(central.waitUntil([&] { return central.configQueries().size() > queries; }));
            for (const QByteArray &frame : c.answer)
                ASSERT_TRUE(central.inject(Transport::Udp, frame));
        }
        if (!central.waitUntil([&] { return !dialogs.messages.isEmpty(); }, 3000)) {
            ADD_FAILURE() << "nothing said\n" << qPrintable(log.join(u'\n'));
            closeWindows();
            continue;
        }
        EXPECT_EQ(lines(dialogs.messages), c.message.toStdString()) << qPrintable(log.join(u'\n'));

        const qsizetype windowsBefore = windows().size();
        unaskedLoksFromCentral();
        if (!central.waitUntil([&] { return windows().size() > windowsBefore; })) {
            ADD_FAILURE() << "the later stream opened no window\n" << qPrintable(log.join(u'\n'));
            closeWindows();
            continue;
        }
        EXPECT_EQ(windows().last()->titleText().toStdString(),
                  "lokomotive (Vehicle) \u2013 not asked for, from 127.0.0.1");
        EXPECT_EQ(lines(dialogs.messages), c.message.toStdString()) << "said once";
        closeWindows();
    }
}
