// The paced send queue with a hand-stepped clock: what is written when, to the millisecond.
#include "links/PacedSendQueue.h"
#include "platform/Ticks.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Written
{
    qint64 ms;
    QByteArray payload;
    int kind;
};

struct ManualQueue
{
    qint64 clock = 1000;
    QList<Written> written;
    PacedSendQueue queue{[this](const QByteArray &p, int kind) { written.append({clock, p, kind}); }};

    ManualQueue() { queue.setClock([this] { return clock; }); }
    void advanceTo(qint64 ms)
    {
        clock = ms;
        queue.pump();
    }
    QByteArrayList payloads() const
    {
        QByteArrayList out;
        for (const Written &w : written)
            out.append(w.payload);
        return out;
    }
};

} // namespace

TEST(PacedSendQueue, PauseLengthsRoundUpToWholeMilliseconds)
{
    ASSERT_EQ(platform::timeScale(), 1.0);
    EXPECT_EQ(PacedSendQueue::pauseMs(0), 0);
    EXPECT_EQ(PacedSendQueue::pauseMs(-3), 0);
    EXPECT_EQ(PacedSendQueue::pauseMs(1), 17); // 16.67 ms: never shorter than the tick
    EXPECT_EQ(PacedSendQueue::pauseMs(6), 100);
    EXPECT_EQ(PacedSendQueue::pauseMs(9), 150);
    platform::setTimeScale(0.01);
    EXPECT_EQ(PacedSendQueue::pauseMs(9), 2);
    platform::setTimeScale(1.0);
}

TEST(PacedSendQueue, WritesInOrderKeepingEachPause)
{
    ManualQueue m;
    m.queue.enqueue("on", 1, 9);   // accessory on: 150 ms before anything else
    m.queue.enqueue("off", 1, 1);
    m.queue.enqueue("speed", 2, 0); // another command arriving meanwhile waits behind the off frame
    ASSERT_EQ(m.written.size(), 1);
    EXPECT_EQ(m.written[0].ms, 1000);
    EXPECT_EQ(m.queue.pending(), 2);

    m.advanceTo(1149);
    EXPECT_EQ(m.written.size(), 1);
    m.advanceTo(1150);
    ASSERT_EQ(m.written.size(), 2);
    EXPECT_EQ(m.written[1].payload, "off");
    m.advanceTo(1166);
    EXPECT_EQ(m.written.size(), 2);
    m.advanceTo(1167);
    ASSERT_EQ(m.written.size(), 3);
    EXPECT_EQ(m.written[2].payload, "speed");
    EXPECT_EQ(m.written[2].kind, 2);
    EXPECT_EQ(m.queue.pending(), 0);

    // Idle: a new item goes out at once, and the last pause (none) is over.
    m.queue.enqueue("next", 0, 0);
    EXPECT_EQ(m.written.size(), 4);
}

TEST(PacedSendQueue, PauseAfterLastLengthensTheLastItemOrTheSilenceAfterTheLastWrite)
{
    ManualQueue m;
    m.queue.enqueue("a", 0);
    m.queue.pauseAfterLast(1); // a was written: the silence after it grows
    m.queue.enqueue("b", 0);
    m.queue.pauseAfterLast(6); // b waits: its own pause grows
    m.queue.enqueue("c", 0);
    EXPECT_EQ(m.payloads(), QByteArrayList{"a"});
    m.advanceTo(1017);
    EXPECT_EQ(m.payloads(), (QByteArrayList{"a", "b"}));
    m.advanceTo(1116);
    EXPECT_EQ(m.written.size(), 2);
    m.advanceTo(1117);
    EXPECT_EQ(m.payloads(), (QByteArrayList{"a", "b", "c"}));
}

TEST(PacedSendQueue, LateTimerWritesEverythingDueInOneGo)
{
    ManualQueue m;
    m.queue.enqueue("a", 0, 1);
    m.queue.enqueue("b", 0, 1);
    m.queue.enqueue("c", 0, 1);
    // A clock far ahead: each item's pause counts from its own write, so b goes and then c
    // still waits its pause after b.
    m.advanceTo(5000);
    EXPECT_EQ(m.payloads(), (QByteArrayList{"a", "b"}));
    m.advanceTo(5017);
    EXPECT_EQ(m.payloads(), (QByteArrayList{"a", "b", "c"}));
}

TEST(PacedSendQueue, FlushWritesTheRestAtOnceAndClearDropsIt)
{
    ManualQueue m;
    m.queue.enqueue("on", 0, 9);
    m.queue.enqueue("off", 0, 1);
    m.queue.flush();
    EXPECT_EQ(m.payloads(), (QByteArrayList{"on", "off"}));

    m.queue.enqueue("x", 0, 0); // still within off's pause
    EXPECT_EQ(m.queue.pending(), 1);
    m.queue.clear();
    m.advanceTo(2000);
    EXPECT_EQ(m.written.size(), 2);
}

TEST(PacedSendQueue, ItemsQueuedFromInsideAWriteKeepTheirTurn)
{
    qint64 clock = 0;
    QByteArrayList written;
    PacedSendQueue *queue = nullptr;
    PacedSendQueue q([&](const QByteArray &p, int) {
        written.append(p);
        if (p == "first")
            queue->enqueue("nested", 0, 0);
    });
    queue = &q;
    q.setClock([&] { return clock; });
    q.enqueue("first", 0, 0);
    q.enqueue("second", 0, 0);
    EXPECT_EQ(written, (QByteArrayList{"first", "nested", "second"}));
}

TEST(PacedSendQueue, RealTimerWritesWhenThePauseIsOver)
{
    platform::setTimeScale(0.1);
    QByteArrayList written;
    PacedSendQueue q([&](const QByteArray &p, int) { written.append(p); });
    q.enqueue("a", 0, 60); // 100 ms at this scale: far longer than the next call takes
    q.enqueue("b", 0, 0);
    EXPECT_EQ(written.size(), 1);
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (written.size() == 2)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    platform::setTimeScale(1.0);
    EXPECT_EQ(written, (QByteArrayList{"a", "b"}));
}

TEST(PacedSendQueue, StopGoesFirstAndAnswersNeverHoldUpACommand)
{
    using Lane = PacedSendQueue::Lane;
    ManualQueue m;
    const auto group = [&](Lane lane, quint64 key, const QByteArrayList &items) {
        m.queue.beginGroup(lane, key);
        for (const QByteArray &item : items)
            m.queue.enqueue(item, 0, 1);
        return m.queue.endGroup();
    };
    m.queue.enqueue("on", 0, 9);
    m.queue.enqueue("off", 0, 1);
    m.queue.enqueue("speed", 0, 1);
    // A two-frame answer waits behind the commands; the same question again is folded into it.
    EXPECT_TRUE(group(Lane::Answer, 1, {"a1", "a2"}));
    EXPECT_FALSE(group(Lane::Answer, 1, {"a1 again"}));
    // Stop leaves at once, inside the on-time, and Go right behind it; the off frame still
    // keeps its on-time after the on frame.
    EXPECT_TRUE(group(Lane::Urgent, 0, {"stop"}));
    EXPECT_TRUE(group(Lane::Urgent, 0, {"go"}));
    EXPECT_EQ(m.payloads(), (QByteArrayList{"on", "stop", "go"}));
    m.advanceTo(1149);
    EXPECT_EQ(m.written.size(), 3);
    m.advanceTo(1150);
    m.advanceTo(1167);
    EXPECT_EQ(m.payloads(), (QByteArrayList{"on", "stop", "go", "off", "speed"}));

    // The answer goes once the commands and their pause are over.
    m.advanceTo(1183);
    EXPECT_EQ(m.written.size(), 5);
    m.advanceTo(1184);
    EXPECT_EQ(m.written.last().payload, "a1");
    // Its pause runs on its own clock: a command given now goes at once.
    m.queue.enqueue("function", 0, 0);
    EXPECT_EQ(m.written.last().payload, "function");
    EXPECT_EQ(m.written.last().ms, 1184);
    // An answer already begun takes no later question's place: that one waits its turn.
    EXPECT_TRUE(group(Lane::Answer, 1, {"b1"}));
    EXPECT_EQ(m.queue.pendingAnswers(), 2);
    m.advanceTo(1201);
    m.advanceTo(1218);
    EXPECT_EQ(m.payloads().mid(5), (QByteArrayList{"a1", "function", "a2", "b1"}));
    EXPECT_EQ(m.queue.pending(), 0);

    // Flush writes the answers after the commands; clear drops both.
    EXPECT_TRUE(group(Lane::Answer, 2, {"c1"}));
    m.queue.enqueue("late", 0, 0);
    m.queue.flush();
    EXPECT_EQ(m.payloads().mid(9), (QByteArrayList{"late", "c1"}));
    EXPECT_TRUE(group(Lane::Answer, 2, {"d1"}));
    m.queue.enqueue("x", 0, 0);
    m.queue.clear();
    EXPECT_EQ(m.queue.pending(), 0);
}

// A link that cannot take more holds the queue, also from inside a write: nothing more is
// written, the items keep their order and pauses, and once the hold ends Stop goes first. The
// bytes waiting are counted in every lane.
TEST(PacedSendQueue, AHoldKeepsEverythingWaitingAndStopGoesFirstWhenItEnds)
{
    using Lane = PacedSendQueue::Lane;
    qint64 clock = 1000;
    QByteArrayList written;
    PacedSendQueue *queue = nullptr;
    bool holdAfterWrite = false;
    PacedSendQueue q([&](const QByteArray &p, int) {
        written.append(p);
        if (holdAfterWrite)
            queue->setHeld(true);
    });
    queue = &q;
    q.setClock([&] { return clock; });
    holdAfterWrite = true;
    q.enqueue("up1", 0, 0);
    q.enqueue("up2", 0, 0);
    q.enqueue("up3", 0, 2);
    q.enqueue("up4", 0, 0);
    EXPECT_EQ(written, QByteArrayList{"up1"});
    q.beginGroup(Lane::Urgent);
    q.enqueue("stop", 0, 0);
    q.endGroup();
    q.beginGroup(Lane::Answer, 1);
    q.enqueue("answer", 0, 0);
    q.endGroup();
    EXPECT_EQ(written, QByteArrayList{"up1"});
    EXPECT_EQ(q.pending(), 5);
    EXPECT_EQ(q.pendingBytes(), 3 * 3 + 4 + 6); // up2..up4, stop, answer
    clock = 5000;
    q.pump(); // the timer while held
    EXPECT_EQ(written, QByteArrayList{"up1"});
    q.setHeld(false);
    EXPECT_EQ(written, (QByteArrayList{"up1", "stop"}));
    holdAfterWrite = false;
    q.setHeld(false); // not held: changes nothing
    q.setHeld(true);
    q.setHeld(false);
    EXPECT_EQ(written, (QByteArrayList{"up1", "stop", "up2", "up3"}));
    clock += PacedSendQueue::pauseMs(2) - 1;
    q.pump();
    EXPECT_EQ(written.size(), 4);
    clock += 1;
    q.pump();
    EXPECT_EQ(written, (QByteArrayList{"up1", "stop", "up2", "up3", "up4", "answer"}));
    EXPECT_EQ(q.pendingBytes(), 0);
}

// A link that holds as much as it lets wait congests the queue, also from inside a write: the
// commands and answers then wait, while Stop and Go are handed on at once, ahead of them, each
// counted as written only by the write that hands it on (its mark). Once the congestion ends the
// rest follows in its order.
TEST(PacedSendQueue, StopPassesACongestionAheadOfWhatWaitsAndIsMarkedOnlyWhenWritten)
{
    using Lane = PacedSendQueue::Lane;
    qint64 clock = 1000;
    QList<QPair<QByteArray, quint64>> written;
    PacedSendQueue *queue = nullptr;
    bool congestAfterWrite = false;
    PacedSendQueue q([&](const QByteArray &p, int) {
        written.append({p, queue->writingMark()});
        if (congestAfterWrite)
            queue->setCongested(true);
    });
    queue = &q;
    q.setClock([&] { return clock; });
    congestAfterWrite = true;
    q.enqueue("cmd1", 0, 0);
    q.enqueue("cmd2", 0, 0);
    q.enqueue("cmd3", 0, 0);
    q.beginGroup(Lane::Answer, 1);
    q.enqueue("answer", 0, 0);
    q.endGroup();
    ASSERT_EQ(written.size(), 1);
    clock = 5000;
    q.pump(); // the timer while congested
    EXPECT_EQ(written.size(), 1);

    q.setMark(7);
    q.beginGroup(Lane::Urgent);
    q.enqueue("stop", 0, 0);
    q.endGroup();
    q.setMark(0);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(1), (QPair<QByteArray, quint64>("stop", 7)));
    EXPECT_FALSE(q.holdsMark(7));
    EXPECT_EQ(written.at(0).second, 0u);
    q.beginGroup(Lane::Urgent);
    q.enqueue("go", 0, 0);
    q.endGroup();
    EXPECT_EQ(written.last().first, "go");
    EXPECT_EQ(q.pending(), 3);

    congestAfterWrite = false;
    q.setCongested(false);
    QByteArrayList order;
    for (const auto &w : std::as_const(written))
        order << w.first;
    EXPECT_EQ(order, (QByteArrayList{"cmd1", "stop", "go", "cmd2", "cmd3", "answer"}));
}

// A Stop that cannot be handed on yet (a held queue) still waits with its mark: the link counts
// it out only once it is written.
TEST(PacedSendQueue, AStopHeldBackKeepsItsMarkUntilWritten)
{
    using Lane = PacedSendQueue::Lane;
    QList<quint64> marks;
    PacedSendQueue *queue = nullptr;
    PacedSendQueue q([&](const QByteArray &, int) { marks << queue->writingMark(); });
    queue = &q;
    q.setHeld(true);
    q.setMark(3);
    q.beginGroup(Lane::Urgent);
    q.enqueue("stop", 0, 0);
    q.endGroup();
    q.setMark(0);
    EXPECT_TRUE(marks.isEmpty());
    EXPECT_TRUE(q.holdsMark(3));
    q.setHeld(false);
    EXPECT_EQ(marks, QList<quint64>{3});
    EXPECT_FALSE(q.holdsMark(3));
}

// The program's end: of what waits, the Stops go at once, then the rest of the record begun on
// the wire with its pauses; Go, answers, other records and commands are withdrawn, and from then
// on only a Stop is taken. The writer learns which record and kind it writes.
TEST(PacedSendQueue, AtTheEndOnlyStopsAndTheRestOfTheRecordOnTheWireGo)
{
    using Lane = PacedSendQueue::Lane;
    struct Seen
    {
        QByteArray payload;
        quint64 group;
        bool urgent, stop;
    };
    QList<Seen> seen;
    qint64 clock = 1000;
    PacedSendQueue *queue = nullptr;
    PacedSendQueue q([&](const QByteArray &p, int) {
        seen.append({p, queue->writingGroup(), queue->writingUrgent(), queue->writingStop()});
    });
    queue = &q;
    q.setClock([&] { return clock; });
    const auto record = [&](const QByteArrayList &frames) {
        q.beginGroup(Lane::Command);
        for (const QByteArray &f : frames)
            q.enqueue(f, 0, 1);
        return q.endGroup();
    };
    const auto urgent = [&](Lane lane, const QByteArray &frame) {
        q.beginGroup(lane);
        q.enqueue(frame, 0, 0);
        return q.endGroup();
    };
    q.enqueue("speed", 0, 1);
    ASSERT_TRUE(record({"r1a", "r1b", "r1c"}));
    ASSERT_TRUE(record({"r2a", "r2b"}));
    q.beginGroup(Lane::Answer, 5);
    q.enqueue("answer", 0, 0);
    q.endGroup();
    // "speed", then the first frame of the first record.
    clock += PacedSendQueue::pauseMs(1);
    q.pump();
    ASSERT_EQ(seen.size(), 2);
    const quint64 first = q.lastWrittenGroup();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(seen.at(0).group, 0u);
    EXPECT_EQ(seen.at(1).group, first);
    EXPECT_TRUE(q.holdsGroup(first));
    // Stop and Go meanwhile: urgent, only Stop marked so; the record stays the one on the wire.
    clock += 1;
    ASSERT_TRUE(urgent(Lane::Stop, "stop"));
    ASSERT_TRUE(urgent(Lane::Urgent, "go"));
    EXPECT_TRUE(seen.at(2).urgent && seen.at(2).stop);
    EXPECT_TRUE(seen.at(3).urgent && !seen.at(3).stop);
    EXPECT_EQ(q.lastWrittenGroup(), first);

    // A Stop that cannot go yet, a Go and a command behind the first record; then the end.
    q.setHeld(true);
    ASSERT_TRUE(urgent(Lane::Stop, "stop 2"));
    ASSERT_TRUE(urgent(Lane::Urgent, "go 2"));
    q.enqueue("function", 0, 0);
    q.endForQuit(q.lastWrittenGroup());
    EXPECT_TRUE(q.ending());
    // Taken no more: commands, records, Go, answers; a Stop still is.
    q.enqueue("late", 0, 0);
    EXPECT_FALSE(record({"r3a"}));
    EXPECT_FALSE(urgent(Lane::Urgent, "go 3"));
    q.beginGroup(Lane::Answer, 6);
    q.enqueue("answer 2", 0, 0);
    EXPECT_FALSE(q.endGroup());
    ASSERT_TRUE(urgent(Lane::Stop, "stop 3"));
    EXPECT_EQ(q.pending(), 4); // stop 2, stop 3, r1b, r1c
    q.setHeld(false);
    // The Stops at once, the record's rest with its pauses.
    QByteArrayList order;
    for (const Seen &s : std::as_const(seen))
        order << s.payload;
    EXPECT_EQ(order.mid(4), (QByteArrayList{"stop 2", "stop 3"}));
    clock += PacedSendQueue::pauseMs(1);
    q.pump();
    clock += PacedSendQueue::pauseMs(1);
    q.pump();
    order.clear();
    for (const Seen &s : std::as_const(seen))
        order << s.payload;
    EXPECT_EQ(order.mid(6), (QByteArrayList{"r1b", "r1c"}));
    EXPECT_EQ(q.pending(), 0);
    EXPECT_FALSE(q.holdsGroup(first));

    // An end with no record kept withdraws every command.
    PacedSendQueue other([&](const QByteArray &p, int) { seen.append({p, 0, false, false}); });
    other.setClock([&] { return clock; });
    other.setHeld(true);
    other.beginGroup(Lane::Command);
    other.enqueue("x1", 0, 1);
    other.enqueue("x2", 0, 1);
    other.endGroup();
    other.endForQuit(0);
    EXPECT_EQ(other.pending(), 0);
}

// A wait for room (whenFewerThan), step by step against a queue of four items a tick apart, the
// first written at once and three waiting (a pass writes the one whose pause is over, and the
// next is due a tick after it: at 1017, then 1034, then 1051 when the clock moves on so). After
// each step the event loop turns once, and each of two waits (A and B, each with its own context)
// has run as often as the row says. Neither ever runs inside the call that makes room: only from
// the loop.
namespace {

enum class Act { AskA, AskB, AdvanceTo, Hold, Release, ContextAGone, Clear, Flush };

struct RoomStep
{
    Act act;
    qint64 value; // AskA, AskB: fewer than this many; AdvanceTo: the clock
    int ranA;     // how often each wait has run after this step and a turn of the loop
    int ranB;
    bool turn = true; // false: the next step comes before the loop turns
};

struct RoomCase
{
    const char *name;
    QList<RoomStep> steps;
};

void PrintTo(const RoomCase &c, std::ostream *os) { *os << c.name; }

const RoomCase kRoomCases[] = {
    {"AtOnceWhenFewerWaitAndOnlyOnce", {{Act::AskA, 4, 1, 0}, {Act::AdvanceTo, 1017, 1, 0}, {Act::Flush, 0, 1, 0}}},
    {"AfterThePassThatMakesRoomAndNotBefore",
     {{Act::AskA, 2, 0, 0},
      {Act::AdvanceTo, 1016, 0, 0}, // a pass that writes nothing
      {Act::AdvanceTo, 1017, 0, 0}, // two still wait
      {Act::AdvanceTo, 1033, 0, 0},
      {Act::AdvanceTo, 1034, 1, 0}, // one waits
      {Act::AdvanceTo, 1051, 1, 0}}},
    {"AHeldQueueMakesRoomOnlyWhenReleased",
     {{Act::Hold, 0, 0, 0}, {Act::AskA, 3, 0, 0}, {Act::AdvanceTo, 1100, 0, 0}, {Act::Release, 0, 1, 0}}},
    {"ALaterCallReplacesTheEarlier",
     {{Act::AskA, 2, 0, 0}, {Act::AskB, 3, 0, 0}, {Act::AdvanceTo, 1017, 0, 1}, {Act::AdvanceTo, 1034, 0, 1}}},
    {"ALaterCallThatHoldsAtOnceReplacesTheEarlier",
     {{Act::AskA, 2, 0, 0}, {Act::AskB, 4, 0, 1}, {Act::AdvanceTo, 1017, 0, 1}, {Act::AdvanceTo, 1034, 0, 1}}},
    {"AGoneContextDropsIt",
     {{Act::AskA, 2, 0, 0},
      {Act::ContextAGone, 0, 0, 0},
      {Act::AdvanceTo, 1017, 0, 0},
      {Act::AdvanceTo, 1034, 0, 0},
      {Act::AskB, 2, 0, 1}}}, // the queue takes the next wait
    {"AContextGoneBeforeTheLoopTurnsDropsIt",
     {{Act::AskA, 2, 0, 0},
      {Act::AdvanceTo, 1017, 0, 0},
      {Act::AdvanceTo, 1034, 0, 0, false},
      {Act::ContextAGone, 0, 0, 0}}},
    {"ClearEndsTheWait", {{Act::AskA, 1, 0, 0}, {Act::Clear, 0, 1, 0}}},
    {"FlushEndsTheWait", {{Act::AskA, 1, 0, 0}, {Act::Flush, 0, 1, 0}}},
};

class RoomWait : public ::testing::TestWithParam<RoomCase>
{
};

} // namespace

TEST_P(RoomWait, RunsOnceFromTheLoopWhenFewerWait)
{
    ManualQueue m;
    for (const char *item : {"a", "b", "c", "d"})
        m.queue.enqueue(item, 0, 1);
    ASSERT_EQ(m.queue.pending(), 3);
    auto contextA = std::make_unique<QObject>();
    QObject contextB;
    int ranA = 0, ranB = 0;
    for (qsizetype i = 0; i < GetParam().steps.size(); ++i) {
        const RoomStep &step = GetParam().steps.at(i);
        SCOPED_TRACE(::testing::Message() << "step " << i + 1);
        const int beforeA = ranA, beforeB = ranB;
        switch (step.act) {
        case Act::AskA: m.queue.whenFewerThan(step.value, contextA.get(), [&] { ++ranA; }); break;
        case Act::AskB: m.queue.whenFewerThan(step.value, &contextB, [&] { ++ranB; }); break;
        case Act::AdvanceTo: m.advanceTo(step.value); break;
        case Act::Hold: m.queue.setHeld(true); break;
        case Act::Release: m.queue.setHeld(false); break;
        case Act::ContextAGone: contextA.reset(); break;
        case Act::Clear: m.queue.clear(); break;
        case Act::Flush: m.queue.flush(); break;
        }
        EXPECT_EQ(ranA, beforeA) << "ran inside the call";
        EXPECT_EQ(ranB, beforeB) << "ran inside the call";
        if (!step.turn)
            continue;
        QCoreApplication::processEvents();
        EXPECT_EQ(ranA, step.ranA);
        EXPECT_EQ(ranB, step.ranB);
    }
    // Nothing more comes later.
    QCoreApplication::processEvents();
    EXPECT_EQ(ranA, GetParam().steps.last().ranA);
    EXPECT_EQ(ranB, GetParam().steps.last().ranB);
}

INSTANTIATE_TEST_SUITE_P(PacedSendQueue, RoomWait, ::testing::ValuesIn(kRoomCases),
                         [](const ::testing::TestParamInfo<RoomCase> &info) { return std::string(info.param.name); });
