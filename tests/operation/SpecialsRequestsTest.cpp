// The special functions window's request sequences without a window or a link: a scripted bus
// answers (or does not) through the same calls the window makes, and the test reads the requests
// in the order they left. Time runs a hundred times faster.
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "operation/SpecialsDevices.h"
#include "operation/SpecialsRequests.h"
#include "platform/Ticks.h"
#include "support/FakeCentral.h"

#include <QMap>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using testsupport::FakeCentral;
using testsupport::waitUntil;

namespace {

struct Device
{
    int channels = 0;
    bool answers = true;
};

// A bus behind the sender: each request is answered from the event loop (or, with `inline`,
// from inside the send itself, the worst a link could do), as the parser would hand it over.
class Bus
{
public:
    Bus(SpecialsDevices &devices, SpecialsRequests *&requests) : devices(devices), requests(requests) {}

    SpecialsDevices &devices;
    SpecialsRequests *&requests;
    QMap<qint64, Device> bus;
    QStringList sent;
    bool linked = true;
    bool answerInline = false;
    int depth = 0;
    int deepest = 0;
    QObject context; // answers still queued when the test ends go with it

    SpecialsRequests::Sender sender()
    {
        return {[this] {
                    sent << QStringLiteral("ping");
                    return linked;
                },
                [this](qint64 uid, qint64 index) {
                    sent << QStringLiteral("%1/%2").arg(uid, 0, 16).arg(index);
                    if (linked)
                        answer([this, uid, index] { describe(uid, index); });
                    return linked;
                },
                [this](qint64 uid, qint64 channel) {
                    sent << QStringLiteral("m %1/%2").arg(uid, 0, 16).arg(channel);
                    if (linked)
                        answer([this, uid, channel] {
                            if (!bus.value(uid).answers)
                                return;
                            devices.AddSystemStatusReply(uid, channel, 100 + channel);
                            requests->MeasuredValueArrived(uid, channel);
                        });
                    return linked;
                }};
    }

    void answer(const std::function<void()> &f)
    {
        if (answerInline) {
            ++depth;
            deepest = std::max(deepest, depth);
            f();
            --depth;
        } else {
            QTimer::singleShot(0, &context, [f] { f(); });
        }
    }

    void describe(qint64 uid, qint64 index)
    {
        const Device d = bus.value(uid);
        if (!d.answers || !bus.contains(uid))
            return;
        if (index == 0)
            devices.AddConfigReplyNameSerialNr(uid, d.channels, QStringLiteral("dev"), 1);
        else
            devices.AddConfigReplyChannelConfig(
                uid, index, FakeCentral::channelDescription(quint8(index), 0, {}, 0, {1, 2, 3, 4}, {"T", "0", "1", "A"}));
        requests->DescriptionArrived(uid, index);
    }
};

class Requests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        platform::setTimeScale(0.01);
        requests = new SpecialsRequests(devices, bus.sender());
    }
    void TearDown() override
    {
        delete requests;
        platform::setTimeScale(1.0);
        App::resetForTests();
    }

    void list(qint64 uid, int channels, bool answers = true)
    {
        bus.bus.insert(uid, {channels, answers});
        devices.AddPingReply(uid, QStringLiteral("1.0"), 0x10, QStringLiteral("box"));
    }
    bool walkEnds() { return waitUntil([this] { return !requests->WalkRunning(); }, 10000); }

    ListBoxModel model{1};
    SpecialsDevices devices{model};
    SpecialsRequests *requests = nullptr;
    Bus bus{devices, requests};
};

} // namespace

TEST_F(Requests, TheWalkAsksEachDeviceForItsDescriptionThenItsChannels)
{
    list(0x100, 3);
    list(0x200, 0);
    list(0x300, 1);
    requests->RequestAllDescriptions(true);
    ASSERT_TRUE(walkEnds());
    EXPECT_EQ(bus.sent, (QStringList{"100/0", "100/1", "100/2", "100/3", "200/0", "300/0", "300/1"}));
    EXPECT_EQ(model.Cell(0, 9), QStringLiteral("3"));
    EXPECT_EQ(devices.RowHeightNeeded(), 60);

    // Without descriptions: the channels of the described devices only.
    bus.sent.clear();
    requests->RequestAllDescriptions(false);
    ASSERT_TRUE(walkEnds());
    EXPECT_EQ(bus.sent, (QStringList{"100/1", "100/2", "100/3", "300/1"}));
}

TEST_F(Requests, ChannelsBeyondTheColumnsAreNotAskedFor)
{
    list(0x100, 12);
    requests->RequestAllDescriptions(true);
    ASSERT_TRUE(walkEnds());
    ASSERT_EQ(bus.sent.size(), 9);
    EXPECT_EQ(bus.sent.last(), QStringLiteral("100/8"));
}

TEST_F(Requests, ADeviceThatStopsAnsweringIsLeftAfterItsTimeOut)
{
    list(0x100, 2, false);
    list(0x200, 1);
    requests->RequestAllDescriptions(true);
    EXPECT_EQ(requests->WalkAwaitedUID(), 0x100);
    ASSERT_TRUE(walkEnds());
    EXPECT_EQ(bus.sent, (QStringList{"100/0", "200/0", "200/1"}));
    EXPECT_EQ(devices.ChannelCount(0), -1);
}

TEST_F(Requests, AnswersNobodyAwaitsAreStoredButMoveNothing)
{
    list(0x100, 2, false);
    requests->RequestAllDescriptions(true);
    ASSERT_EQ(requests->WalkAwaitedIndex(), 0);
    // A channel answer of the same device, and an index-0 answer of another one.
    devices.AddConfigReplyNameSerialNr(0x100, 2, QStringLiteral("late"), 1);
    requests->DescriptionArrived(0x100, 1);
    requests->DescriptionArrived(0x999, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.sent, QStringList{"100/0"});
    EXPECT_EQ(requests->WalkAwaitedIndex(), 0);
    // The awaited one moves the walk on.
    requests->DescriptionArrived(0x100, 0);
    ASSERT_TRUE(waitUntil([&] { return bus.sent.size() == 2; }));
    EXPECT_EQ(bus.sent.last(), QStringLiteral("100/1"));
}

TEST_F(Requests, AnswersGivenInsideTheSendKeepTheStackFlat)
{
    // Two hundred devices answering before the send returns: each next request leaves from the
    // event loop, never from inside the answer.
    bus.answerInline = true;
    for (int i = 1; i <= 200; ++i)
        list(0x1000 + i, 2);
    requests->RequestAllDescriptions(true);
    ASSERT_TRUE(walkEnds());
    EXPECT_EQ(bus.sent.size(), 600);
    EXPECT_EQ(bus.deepest, 1);
    EXPECT_EQ(devices.ChannelCount(199), 2);
}

TEST_F(Requests, WithoutALinkTheWalkEndsAtOnce)
{
    list(0x100, 2);
    list(0x200, 2);
    bus.linked = false;
    requests->RequestAllDescriptions(true);
    EXPECT_FALSE(requests->WalkRunning());
    EXPECT_EQ(bus.sent, QStringList{"100/0"});
}

TEST_F(Requests, APingDescribesEveryListedDeviceAfterItsWait)
{
    requests->PingAll();
    EXPECT_EQ(bus.sent, QStringList{"ping"});
    // Answers come in within the wait; the follow-on of the first new row leaves it to the ping.
    list(0x100, 1);
    requests->NewDeviceListed();
    list(0x200, 0);
    requests->NewDeviceListed();
    ASSERT_TRUE(waitUntil([&] { return bus.sent.size() == 4 && !requests->WalkRunning(); }));
    QTest::qWait(platform::ticksToTimerMs(SpecialsRequests::kFollowOnTicks) * 3);
    EXPECT_EQ(bus.sent, (QStringList{"ping", "100/0", "100/1", "200/0"}));

    // A device answering a ping this window did not send: only the new one is described.
    list(0x300, 0);
    requests->NewDeviceListed();
    ASSERT_TRUE(waitUntil([&] { return bus.sent.size() == 5 && !requests->WalkRunning(); }));
    EXPECT_EQ(bus.sent.last(), QStringLiteral("300/0"));
}

TEST_F(Requests, APollAsksEveryChannelOnceAndTheNextGoesOutWhileItWaits)
{
    list(0x100, 2);
    list(0x200, -1); // not described: nothing to ask
    list(0x300, 1, false);
    requests->RequestAllDescriptions(true);
    ASSERT_TRUE(walkEnds());
    // The third device never answered its description: it gets no request either.
    bus.sent.clear();
    ASSERT_TRUE(requests->PollAll());
    EXPECT_EQ(bus.sent, (QStringList{"m 100/1", "m 100/2"}));
    EXPECT_TRUE(requests->PollRunning());
    // A tick or a press while the pass waits is a pass of its own.
    EXPECT_TRUE(requests->PollAll());
    EXPECT_EQ(bus.sent, (QStringList{"m 100/1", "m 100/2", "m 100/1", "m 100/2"}));
    ASSERT_TRUE(waitUntil([&] { return !requests->PollRunning(); }));
    EXPECT_EQ(model.Cell(0, 7), QStringLiteral("101"));
    EXPECT_EQ(model.Cell(0, 8), QStringLiteral("102"));
    EXPECT_TRUE(requests->PollAll());
    EXPECT_EQ(bus.sent.size(), 6);
}

TEST_F(Requests, AMuteDeviceSlowsNoPassAndItsGaugesLookStale)
{
    list(0x100, 2);
    list(0x300, 2);
    requests->RequestAllDescriptions(true);
    ASSERT_TRUE(walkEnds());
    ASSERT_TRUE(requests->PollAll());
    ASSERT_TRUE(waitUntil([&] { return !requests->PollRunning(); }));
    const QImage fresh[2] = {devices.RowPicture(0, false, Qt::white), devices.RowPicture(1, false, Qt::white)};
    ASSERT_FALSE(fresh[1].isNull());

    // The second device falls silent. Passes keep coming as fast as they are asked for: each
    // asks every channel, the silent device's included.
    bus.bus[0x300].answers = false;
    bus.sent.clear();
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(requests->PollAll()) << pass;
        QTest::qWait(1);
    }
    EXPECT_EQ(bus.sent.size(), 12);
    EXPECT_EQ(bus.sent.count(QStringLiteral("m 100/1")), 3);
    EXPECT_EQ(bus.sent.count(QStringLiteral("m 300/2")), 3);
    ASSERT_TRUE(waitUntil([&] { return !requests->PollRunning(); }));
    // The answering device looks as before; the silent one keeps its values but looks stale.
    EXPECT_EQ(model.Cell(1, 7), QStringLiteral("101"));
    EXPECT_EQ(devices.RowPicture(0, false, Qt::white), fresh[0]);
    const QImage silent = devices.RowPicture(1, false, Qt::white);
    EXPECT_NE(silent, fresh[1]);
    // A stale gauge is paled: no pixel darker than it was.
    for (int y = 0; y < silent.height(); ++y)
        for (int x = 0; x < silent.width(); ++x)
            ASSERT_GE(qGray(silent.pixel(x, y)), qGray(fresh[1].pixel(x, y))) << x << "," << y;

    // Its next answer makes the gauge current again.
    bus.bus[0x300].answers = true;
    ASSERT_TRUE(requests->PollAll());
    ASSERT_TRUE(waitUntil([&] { return !requests->PollRunning(); }));
    EXPECT_EQ(devices.RowPicture(1, false, Qt::white), fresh[1]);
}

TEST_F(Requests, APollWhoseAnswersDoNotComeEndsAtItsTimeOut)
{
    list(0x100, 1);
    requests->RequestAllDescriptions(true);
    ASSERT_TRUE(walkEnds());
    const QImage fresh = devices.RowPicture(0, false, Qt::white);
    bus.bus[0x100].answers = false;
    ASSERT_TRUE(requests->PollAll());
    EXPECT_TRUE(requests->PollRunning());
    ASSERT_TRUE(waitUntil([&] { return !requests->PollRunning(); }));
    // Unanswered at its time-out: the gauge looks stale.
    EXPECT_NE(devices.RowPicture(0, false, Qt::white), fresh);
    EXPECT_TRUE(requests->PollAll());
}

TEST_F(Requests, AfterStopNothingIsSent)
{
    list(0x100, 3);
    requests->RequestAllDescriptions(true);
    requests->PingAll();
    requests->Stop();
    const QStringList before = bus.sent;
    QTest::qWait(platform::ticksToTimerMs(SpecialsRequests::kAnswerTicks) * 3);
    requests->RequestAllDescriptions(true);
    requests->PingAll();
    EXPECT_FALSE(requests->PollAll());
    requests->NewDeviceListed();
    QTest::qWait(platform::ticksToTimerMs(SpecialsRequests::kAnswerTicks) * 3);
    EXPECT_EQ(bus.sent, before);
    EXPECT_FALSE(requests->WalkRunning());
}
