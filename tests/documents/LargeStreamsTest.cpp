// Large config data streams that another host on the layout's network sends to the program's
// UDP port: one too large to be shown and one that is shown. While they arrive, the user clicks
// Stop in "CS2 Status..." every 20 ms, and every Stop must reach the central within 100 ms.
#include "documents/DocumentWindowSupport.h"

#include "app/TrafficLog.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/BroadcastCU.h"
#include "operation/ui/WindowCS2Specials.h"
#include "support/FakeCentral.h"
#include "support/ProgramLinks.h"
#include "support/StreamHost.h"

#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>
#include <QWindow>

using namespace testsupport;

namespace {

// A loco list of about `bytes` bytes, as a central writes it.
QByteArray locoList(qsizetype bytes, int *locos = nullptr)
{
    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    int n = 0;
    while (text.size() < bytes) {
        text += "lokomotive\n .name=Lok " + QByteArray::number(n) + "\n .uid=0x"
                + QByteArray::number(0x4000 + n, 16) + "\n .adresse=" + QByteArray::number(n % 255 + 1)
                + "\n .typ=mfx\n .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n ..nr=1\n ..typ=51\n";
        ++n;
    }
    if (locos)
        *locos = n;
    return text;
}

class LargeStreams : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ReplyRoutes::resetForTests();
        App &app = App::get();
        app.gDevice = 13;
        app.gSyntax = 51;
        app.InstallReplyHooks();
        ASSERT_TRUE(connectProgramUdp(central, FakeCentral::freeUdpPort()));
    }
    void TearDown() override
    {
        DocumentWindowTest::TearDown();
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    FakeCentral central;
};

} // namespace

TEST_F(LargeStreams, StopLeavesWhileAnotherHostSendsLargeLocoLists)
{
    App &app = App::get();
    WindowCS2Specials::InstallReplyHook();
    ASSERT_TRUE(MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"))));
    const QPointer<WindowCS2Specials> specials = WindowCS2Specials::existing();
    ASSERT_TRUE(specials);
    const auto closeSpecials = qScopeGuard([&] { delete specials.data(); });
    specials->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(specials));

    // An unnamed list of 15.8 MB (more than a stream nobody asked for may bring), then one of
    // 3.9 MB, which opens a window of its own.
    const QByteArray refused = locoList(15'800'000);
    int locos = 0;
    const QByteArray shown = locoList(3'900'000, &locos);
    ASSERT_LT(shown.size(), AppFiles::kMaxUnaskedBytes);
    QList<QByteArray> frames = unnamedStreamFrames(refused);
    frames += unnamedStreamFrames(shown);

    const QByteArray stop = app.gBroadcastOutDevice->myCAN->Nothalt();
    const qsizetype framesBefore = central.frames().size();
    QToolButton *button = specials->ButtonStop;
    // A click as the user makes it: through the button's window.
    const auto click = [button] {
        QWidget *window = button->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(window, button->rect().center()));
    };
    StreamHost host(app.gBroadcastPortIn, int(app.gBroadcastInDevice->socket().socketDescriptor()));
    SteadyClicker user(specials, click, [this] { return central.clockMs(); }, 20);
    host.send(frames);
    ASSERT_TRUE(central.waitUntil([&] { return windows().size() == 1 && windows().first()->isVisible(); }, 60000))
        << "the second list opens its window";
    const auto stopsAtCentral = [&] {
        QList<qint64> at;
        const QList<RecordedFrame> all = central.frames();
        for (qsizetype i = framesBefore; i < all.size(); ++i)
            if (all.at(i).bytes == stop)
                at << all.at(i).ms;
        return at;
    };
    // A few more Stops while the window is first drawn, then each click's Stop is waited for.
    const qsizetype stopsWhenShown = stopsAtCentral().size();
    ASSERT_TRUE(central.waitUntil([&] { return stopsAtCentral().size() >= stopsWhenShown + 3; }));
    user.stop();
    host.wait();
    EXPECT_TRUE(host.ok());
    const std::vector<qint64> clicks = user.times();
    QList<qint64> stops;
    ASSERT_TRUE(central.waitUntil([&] {
        stops = stopsAtCentral();
        return stops.size() >= qsizetype(clicks.size());
    }, 10000)) << stops.size() << " of " << clicks.size() << " Stops reached the central";

    qint64 worst = 0;
    for (size_t i = 0; i < clicks.size(); ++i)
        worst = std::max(worst, stops.at(qsizetype(i)) - clicks[i]);
    EXPECT_LT(worst, 100) << "worst ms from a click to its Stop at the central, of " << clicks.size();

    // The list shows and saves as it came.
    const WindowMetaInfos *window = windows().first();
    EXPECT_EQ(window->document.records.size(), locos);
    EXPECT_EQ(window->document.toBytes(), shown);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
}

// A stream nobody asked for is refused as soon as it announces more than it may bring (or, when
// compressed, its first bytes say so): none of its data is kept, its frames are dropped as they
// come, and the next stream is taken as usual.
// One the user asked for may be that large.
TEST_F(LargeStreams, AStreamTooLargeIsRefusedAtItsAnnounce)
{
    QStringList lines;
    ReplyRoutes::get().protocolLog = [&](const QString &line) {
        if (line.startsWith(QStringLiteral("Datastream")))
            lines << line;
    };
    App &app = App::get();
    StreamHost host(app.gBroadcastPortIn, int(app.gBroadcastInDevice->socket().socketDescriptor()));
    // 15 800 000 bytes announced (0x00F116C0), with any checksum.
    host.send({fromHex(QStringLiteral("00 42 47 11 06 00 F1 16 C0 12 34 00 00"))});
    ASSERT_TRUE(central.waitUntil([&] { return !lines.isEmpty(); }, 3000)) << "refused at once";
    EXPECT_EQ(lines, QStringList{"Datastream not shown:  (15800000 bytes, more than 4194304 for a stream not asked for)"});

    // A compressed stream says how long its text is in its first bytes: 16 MiB is refused there.
    host.send({fromHex(QStringLiteral("00 42 47 11 06 00 00 00 18 12 34 00 00")),
               fromHex(QStringLiteral("00 42 47 11 08 01 00 00 00 78 9C 01 02")),
               fromHex(QStringLiteral("00 42 47 11 08 03 04 05 06 07 08 09 0A"))});
    ASSERT_TRUE(central.waitUntil([&] { return lines.size() == 2; }, 3000)) << "refused at once";
    EXPECT_EQ(lines.last(), "Datastream not shown:  (16777216 bytes, more than 4194304 for a stream not asked for)");

    // Data of no stream, then a small list: only the list is shown, and nothing was cut off.
    const QByteArray list = locoList(2000);
    QList<QByteArray> frames(40, fromHex(QStringLiteral("00 42 47 11 08 6C 6F 6B 6F 6D 6F 74 69")));
    frames += unnamedStreamFrames(list);
    host.send(frames);
    ASSERT_TRUE(central.waitUntil([&] { return windows().size() == 1; })) << qPrintable(lines.join(u'\n'));
    EXPECT_EQ(windows().first()->document.toBytes(), list);
    EXPECT_EQ(lines.filter(QStringLiteral("cut off")), QStringList{});

    // Asked for, it is taken.
    ReplyRoutes::get().ExpectStream(QStringLiteral("lokliste"));
    EXPECT_TRUE(app.RoomForAnnouncedStream(QStringLiteral("lokliste"), 15800000));
    EXPECT_FALSE(app.RoomForAnnouncedStream(QStringLiteral("loks"), 15800000));
}
