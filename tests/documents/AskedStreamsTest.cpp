// A config data stream the user asked for belongs to the central from its first frame on: what
// another host on the layout's network (127.0.0.2) sends meanwhile neither enters, renames nor
// ends it, and what the user asked for never goes into a window of that host's content. And an
// asked stream that comes to nothing, in whatever way, is said to the user and its ask ends.
// Through the real UDP link against the fake central, the user asking from the menu.
#include "documents/DocumentWindowSupport.h"

#include "can/ReplySinks.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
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

// Lines or messages, one a line, as a failed check shows them.
std::string lines(const QStringList &list) { return list.join(u'\n').toStdString(); }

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

    // Waits for the window of the asked list: it opens alone, with the central's records, as the
    // answer to the ask, and nothing of the stream was refused. False (a failure said) when no
    // window opens.
    bool askedListOpened()
    {
        if (!central.waitUntil([&] { return !windows().isEmpty(); })) {
            ADD_FAILURE() << "no window; messages:\n" << lines(dialogs.messages) << "\n"
                          << qPrintable(log.join(u'\n'));
            return false;
        }
        EXPECT_EQ(windows().size(), 1) << "nothing of the other host opens";
        const WindowMetaInfos *mine = windows().first();
        EXPECT_EQ(mine->document.toBytes(), kLocos);
        EXPECT_EQ(mine->titleText().toStdString(), "lokomotive (Vehicle)") << "the answer to the ask";
        EXPECT_EQ(lines(log.filter(QStringLiteral("Datastream refused"))), "");
        return true;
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
        if (!askedListOpened())
            continue;
        EXPECT_EQ(lines(dialogs.messages), "");
        if (!c.beforeTheAsk) {
            EXPECT_EQ(lines(log.filter(QStringLiteral("Datastream frames ignored"))),
                      "Datastream frames ignored: loks (from 127.0.0.2; the stream comes from 127.0.0.1)");
        }
        closeWindows();
    }
}

// The central answers Get Datastream > loks, and the other host sends a frame of a stream of its
// own (a name, an announce, a data frame) in a gap of that answer: before its name, between its
// name and its announce, or in the middle of its data; or the other host sends nothing but names,
// before the ask and all through the answer; or it names a stream before an answer the central
// names none of. The central's stream is the central's from its name
// on: its list opens whole, as the answer to the ask, the ask ends, nothing is said to the user,
// and the traffic log says once what was not taken.
TEST_F(AskedStreams, TheCentralsAnswerIsTheCentralsFromItsName)
{
    const QList<QByteArray> named =
        FakeCentral::configStreamFrames(QStringLiteral("loks"), kLocos, central.hash());
    StreamOptions noName;
    noName.answerQuery = false;
    const QList<QByteArray> unnamed =
        FakeCentral::configStreamFrames(QStringLiteral("loks"), kLocos, central.hash(), noName);
    const qsizetype middle = named.size() / 2;
    const QByteArray name = makeFrame(cmd::ConfigQuery, true, kOtherHash, "xxx", 8);
    const QByteArray announce = makeFrame(cmd::ConfigStream, false, kOtherHash, be32(16) + be16(0xBEEF), 6);
    const QByteArray data = makeFrame(cmd::ConfigStream, false, kOtherHash, randomBytes(8), 8);
    constexpr qsizetype kBeforeTheAsk = -1;
    const std::string ignored =
        "Datastream frames ignored: loks (from 127.0.0.2; the stream comes from 127.0.0.1)";
    const struct
    {
        const char *what;
        QByteArray frame;
        QList<qsizetype> gaps; // after how many frames of the central's answer it comes
        std::string ignored;   // the traffic log's line about it
        bool centralNames = true;
    } cases[] = {
        {"a name before the central's name", name, {0}, ""},
        {"an announce before the central's name", announce, {0}, ""},
        {"a data frame before the central's name", data, {0}, ""},
        {"a name between the central's name and announce", name, {1}, ignored},
        {"an announce between the central's name and announce", announce, {1}, ignored},
        {"a data frame between the central's name and announce", data, {1}, ignored},
        {"a name in the middle of the data", name, {middle}, ignored},
        {"an announce in the middle of the data", announce, {middle}, ignored},
        {"a data frame in the middle of the data", data, {middle}, ignored},
        {"names only, before the ask and in every gap", name,
         {kBeforeTheAsk, 0, 1, 2, middle, named.size() - 1, named.size()}, ignored},
        {"a name before an announce the central names none for", name, {0}, "", false},
    };
    central.removeConfigStream(QStringLiteral("loks")); // the test sends the answer itself
    // A message a wrong ask would give comes after a second.
    platform::setTimeScale(0.2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QByteArray> &answer = c.centralNames ? named : unnamed;
        log.clear();
        dialogs.messages.clear();
        if (c.gaps.first() == kBeforeTheAsk) {
            const qsizetype before = log.size();
            fromOtherHost({c.frame});
            ASSERT_TRUE(central.waitUntil([&] { return log.size() > before; })) << "the frame was read";
        }
        const qsizetype queries = central.configQueries().size();
        ASSERT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        ASSERT_TRUE(central.waitUntil([&] { return central.configQueries().size() > queries; }));
        for (qsizetype sent = 0; sent <= answer.size(); ++sent) {
            if (c.gaps.contains(sent))
                fromOtherHost({c.frame});
            if (sent < answer.size()) {
                ASSERT_TRUE(central.inject(Transport::Udp, answer.at(sent)));
            }
        }
        if (!askedListOpened())
            continue;
        EXPECT_FALSE(ReplyRoutes::get().StreamExpected(QStringLiteral("loks"))) << "the ask has ended";
        EXPECT_EQ(lines(log.filter(QStringLiteral("Datastream frames ignored"))), c.ignored);
        closeWindows();
        // An ask left waiting would take the next case's answer; once it has ended, what it has to
        // say is said within a turn of the event loop.
        ASSERT_TRUE(central.waitUntil([] { return !ReplyRoutes::get().StreamExpected(QStringLiteral("loks")); }));
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        ASSERT_TRUE(central.waitUntil([&turned] { return turned; }));
        EXPECT_EQ(lines(dialogs.messages), "");
    }
}

// The central names the asked file and sends nothing more. While it may still come, the other
// host's stream stays out; the ask runs out and says so; and once the central has been silent
// for the pause that cuts a stream off, the other host's stream gets in.
TEST_F(AskedStreams, ANameAloneHoldsTheReceiverOnlyUntilItsSenderFallsSilent)
{
    central.removeConfigStream(QStringLiteral("loks"));
    platform::setTimeScale(0.05); // the ask and the pause end after a quarter of a second
    const QList<QByteArray> theirs =
        FakeCentral::configStreamFrames(QStringLiteral("mags"), kOtherLocos, kOtherHash);
    const qsizetype queries = central.configQueries().size();
    ASSERT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
    ASSERT_TRUE(central.waitUntil([&] { return central.configQueries().size() > queries; }));
    ASSERT_TRUE(central.inject(Transport::Udp, makeFrame(cmd::ConfigQuery, true, central.hash(), "loks", 8)));
    fromOtherHost(theirs);
    ASSERT_TRUE(central.waitUntil([&] { return !dialogs.messages.isEmpty(); })) << qPrintable(log.join(u'\n'));
    EXPECT_EQ(lines(dialogs.messages), "The download of loks failed:\nno answer from the central");
    EXPECT_EQ(lines(log.filter(QStringLiteral("Datastream frames ignored"))),
              "Datastream frames ignored: loks (from 127.0.0.2; the stream comes from 127.0.0.1)");
    EXPECT_TRUE(windows().isEmpty());

    // The other host sends its stream again until it is taken.
    const bool taken = central.waitUntil([&] {
        if (!windows().isEmpty())
            return true;
        fromOtherHost(theirs);
        return central.waitUntil([&] { return !windows().isEmpty(); }, 50);
    });
    ASSERT_TRUE(taken) << qPrintable(log.join(u'\n'));
    EXPECT_EQ(windows().first()->document.toBytes(), kOtherLocos);
    EXPECT_EQ(windows().first()->titleText().toStdString(),
              "lokomotive (Vehicle) \u2013 not asked for, from 127.0.0.2");
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// The other host's loco list opens a window that says nobody here asked for it. The user's Get
// Datastream > loks then opens a window of its own, and asked again refills that one: the other
// host's window keeps its records and its title throughout.
TEST_F(AskedStreams, WhatTheUserAskedForNeverGoesIntoAWindowNobodyAskedFor)
{
    fromOtherHost(FakeCentral::configStreamFrames(QStringLiteral("loks"), kOtherLocos, kOtherHash));
    ASSERT_TRUE(central.waitUntil([&] { return windows().size() == 1; })) << qPrintable(log.join(u'\n'));
    const QPointer<WindowMetaInfos> theirs = windows().first();
    const std::string theirTitle = "lokomotive (Vehicle) \u2013 not asked for, from 127.0.0.2";
    ASSERT_EQ(theirs->titleText().toStdString(), theirTitle);

    QByteArray renamed = kLocos;
    renamed.replace("BR 01", "BR 03");
    for (const QByteArray &list : {kLocos, renamed}) {
        SCOPED_TRACE(list.constData());
        central.setConfigStream(QStringLiteral("loks"), list);
        ASSERT_TRUE(App::get()._GetDatastreamCS3SubMenuItem_Action(kLoksMenu));
        const auto shown = [&] {
            for (const WindowMetaInfos *w : windows())
                if (w->document.toBytes() == list)
                    return true;
            return false;
        };
        ASSERT_TRUE(central.waitUntil(shown)) << qPrintable(log.join(u'\n'));
        ASSERT_TRUE(theirs);
        EXPECT_EQ(theirs->document.toBytes(), kOtherLocos) << "the other host's records stay";
        EXPECT_EQ(theirs->titleText().toStdString(), theirTitle);
        ASSERT_EQ(windows().size(), 2) << "one window of the user's own";
        const WindowMetaInfos *mine = windows().first() == theirs ? windows().last() : windows().first();
        EXPECT_EQ(mine->document.toBytes(), list);
        EXPECT_EQ(mine->titleText().toStdString(), "lokomotive (Vehicle)");
    }
    EXPECT_EQ(lines(dialogs.messages), "");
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
        {"named, then nothing", {}, {name}, failed + QStringLiteral("no answer from the central")},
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
