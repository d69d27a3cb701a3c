// Received content the user asked for that needs the user (the error box of an unrecognised
// text, the question about unsaved edits) never opens its dialog inside a link's receive
// handler: frames keep arriving and being answered while the dialog is open, over UDP and TCP
// alike.
#include "documents/DocumentWindowSupport.h"

#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"

#include <functional>

using namespace testsupport;

namespace {

// Keeps every message and question open while `whileOpen` runs (the user takes a while to
// read it) and records what that gave.
class OpenDialogs : public RecordingDialogs
{
public:
    void message(const QString &text) override
    {
        RecordingDialogs::message(text);
        flowed << (whileOpen && whileOpen());
    }
    void yesCancel(const QString &text, const QString &yes, const QString &cancel, QObject *about,
                   std::function<void(bool)> then) override
    {
        RecordingDialogs::yesCancel(text, yes, cancel, about, nullptr);
        flowed << (whileOpen && whileOpen());
        if (then)
            platform::handOn([then = std::move(then), yes = answer] { then(yes); });
    }
    std::function<bool()> whileOpen;
    QList<bool> flowed;
};

class ArrivalDialogs : public DocumentWindowTest, public ::testing::WithParamInterface<Transport>
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ReplyRoutes::resetForTests();
        // Pings of other nodes are answered on every link (UDP takes them only when told).
        App::get().gBroadcastAcceptPing = true;
        if (GetParam() == Transport::Tcp)
            ASSERT_TRUE(connectProgramTcp(central));
        else
            ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
        open.whileOpen = [this] { return pingIsAnswered(); };
    }
    void TearDown() override
    {
        DocumentWindowTest::TearDown();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    int pingAnswers() const
    {
        int n = 0;
        for (const RecordedFrame &f : central.frames(cmd::Ping))
            n += f.parsed().response ? 1 : 0;
        return n;
    }
    // The central pings the bus; the program answers as a node of its own.
    bool pingIsAnswered()
    {
        const int before = pingAnswers();
        central.inject(GetParam(), makeFrame(cmd::Ping, false, central.hash(), {}, 0));
        return central.waitUntil([&] { return pingAnswers() > before; }, 10000);
    }
    // The program asks for the stream, and the central sends it.
    void sendStream(const QString &name, const QByteArray &text)
    {
        App &app = App::get();
        CANMaster13 can(App::get());
        can.Init();
        const QByteArray request = can.GetConfigDataList(name.toUtf8());
        if (GetParam() == Transport::Tcp)
            app.gEthernetDevice->SendBytesCS2(request);
        else
            app.gBroadcastOutDevice->SendBytesCS2(request);
        for (const QByteArray &frame : FakeCentral::configStreamFrames(name, text, central.hash()))
            ASSERT_TRUE(central.inject(GetParam(), frame));
    }

    FakeCentral central;
    OpenDialogs open;
};

std::string transportName(const ::testing::TestParamInfo<Transport> &info)
{
    return info.param == Transport::Tcp ? "Tcp" : "Udp";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Links, ArrivalDialogs, ::testing::Values(Transport::Udp, Transport::Tcp),
                         transportName);

TEST_P(ArrivalDialogs, FramesKeepFlowingWhileAStreamsMessageOrQuestionIsOpen)
{
    ASSERT_TRUE(pingIsAnswered());

    // A stream of a kind no document knows: the error box.
    sendStream(QStringLiteral("unbek"), "[unbekannt]\nx\n .a=1\n");
    ASSERT_TRUE(central.waitUntil([&] { return open.flowed.size() == 1; }, 20000));
    EXPECT_EQ(open.messages,
              QStringList{QStringLiteral("downloaded file not identified as valid 60213 file.")});
    EXPECT_EQ(open.flowed, QList<bool>{true});

    // A stream for a document with unsaved edits: the question whether to replace them. Kept,
    // the arrived content gets a window of its own.
    const QByteArray mags = fixtureBytes(QStringLiteral("magnetartikel.cs2"));
    sendStream(QStringLiteral("mags"), mags);
    ASSERT_TRUE(central.waitUntil(
        [&] { return !windows().isEmpty() && windows().last()->document.toBytes() == mags; },
        20000));
    const qsizetype before = windows().size();
    windows().last()->MarkChanged(true);
    open.answer = false;
    sendStream(QStringLiteral("mags"), mags);
    ASSERT_TRUE(central.waitUntil([&] { return open.flowed.size() == 2; }, 20000));
    EXPECT_EQ(open.questions.size(), 1);
    EXPECT_EQ(open.flowed, (QList<bool>{true, true}));
    EXPECT_TRUE(central.waitUntil([&] { return windows().size() == before + 1; }));
}
