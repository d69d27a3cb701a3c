// The outgoing side of one TCP connection against a central that is a bare socket driven by the
// test, so that what the central reads, answers and when it resets happen exactly between two
// turns of the program's event loop: whatever ends the connection, a Stop that has left the
// system by then is told sent; once its bound after a Disconnect has passed with its Stops out,
// the connection still reads what the central answers (no reset) until the central has read the
// end, and gives up only on a central that takes nothing for long. No bound resets away a Stop
// said sent: what the program holds then is given up, what the system holds is followed on. A
// held Go is released once it can go, whatever looked at the connection meanwhile.
#include "links/TcpOutgoing.h"

#include "platform/SocketReports.h"
#include "support/FakeCentral.h"
#include "support/TcpBuffers.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

using namespace testsupport;

namespace {

const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");
const QByteArray kGo = QByteArray::fromHex("00000300050000000001000000");

// How often `frame` stands in the stream, frame by frame.
int count(const QByteArray &got, const QByteArray &frame)
{
    int n = 0;
    for (qsizetype at = 0; at + frame.size() <= got.size(); at += frame.size())
        n += got.sliced(at, frame.size()) == frame ? 1 : 0;
    return n;
}

QByteArray command(int n)
{
    QByteArray f = QByteArray::fromHex("00080300060000400600000000");
    f[9] = char(n >> 8);
    f[10] = char(n);
    return f;
}

// A central's end of one loopback connection, with a small receive buffer, that reads only when
// the test says.
class Central
{
public:
    Central()
    {
        const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int buffer = 4096;
        ::setsockopt(listening, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (::bind(listening, reinterpret_cast<sockaddr *>(&at), size) == 0 && ::listen(listening, 1) == 0
            && ::getsockname(listening, reinterpret_cast<sockaddr *>(&at), &size) == 0) {
            program = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // As the link's: each frame goes at once. Its buffers hold far more than the little
            // the link lets wait in the system, whatever the machine's defaults.
            const int noDelay = 1;
            ::setsockopt(program, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            setTcpBuffers(program);
            if (::connect(program, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0)
                peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        }
        ::close(listening);
    }
    ~Central()
    {
        if (peer >= 0)
            ::close(peer);
        if (program >= 0)
            ::close(program);
    }

    // Reads what has arrived, for up to `ms`, until `until` holds of all read so far. false when
    // the connection ended (read is then set as it was).
    bool read(const std::function<bool(const QByteArray &)> &until, int ms = 5000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!until(got) && std::chrono::steady_clock::now() < end) {
            if (meanwhile)
                meanwhile();
            pollfd readable{peer, POLLIN, 0};
            if (::poll(&readable, 1, 10) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                got.append(buffer, n);
                // A real central answers what it reads, and gives up on a connection whose write
                // fails.
                if (answering && !answer()) {
                    ended = End::Reset;
                    return false;
                }
            } else if (n == 0 || errno != EAGAIN) {
                ended = n == 0 ? End::Read : End::Reset;
                return false;
            }
        }
        return until(got);
    }
    bool readToTheEnd(int ms = 5000)
    {
        read([](const QByteArray &) { return false; }, ms);
        return ended != End::No;
    }
    // Answers as a central does: false when the write failed (the program reset the connection).
    bool answer()
    {
        const QByteArray frame = QByteArray::fromHex("00010300050000000000000000");
        return ::send(peer, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL | MSG_DONTWAIT) == frame.size();
    }
    // Ends the connection with a reset.
    void reset()
    {
        const linger now{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        ::close(std::exchange(peer, -1));
    }
    void close() { ::close(std::exchange(peer, -1)); }

    int program = -1; // the program's socket, as the toolkit holds it
    int peer = -1;
    QByteArray got;
    bool answering = false;
    // Runs between its reads: the program's loop turning, where a test wants it to.
    std::function<void()> meanwhile;
    enum class End { No, Read, Reset } ended = End::No;
};

class TcpOutgoingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(connect()); }

    // A new connection to a new central.
    void connect()
    {
        central = std::make_unique<Central>();
        ASSERT_GE(central->peer, 0);
        out.clear();
        lost.clear();
        closed = false;
        outgoing = std::make_unique<TcpOutgoing>(nullptr);
        TcpOutgoing::Tells tells;
        tells.stopOut = [this](quint64 mark) { out << mark; };
        tells.stopLost = [this](quint64 mark, TcpOutgoing::Tells::Lost) { lost << mark; };
        tells.noticed = [this] { outgoing->handOn(); };
        tells.closed = [this] { closed = true; };
        outgoing->setTells(std::move(tells));
        ASSERT_TRUE(outgoing->open(central->program));
    }

    // Commands a few at a time until the system holds at least `bytes` that the central's full
    // buffer leaves unsent (less than it takes before the link holds anything itself); the link
    // holds nothing then.
    void systemHoldsUnsent(int &n, qint64 bytes = 1)
    {
        const auto unsent = [this] { return platform::unsentBytes(central->program); };
        for (int i = 0; i < 1000 && unsent() < bytes; ++i) {
            for (int k = 0; k < 4; ++k)
                outgoing->take(command(++n), 0, 0, false, false);
            ASSERT_TRUE(outgoing->handOn());
            ASSERT_EQ(outgoing->held(), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GT(unsent(), 0) << "the central's buffer did not fill";
    }

    // As systemHoldsUnsent; then a Stop, which goes into the system behind it, and commands that
    // the program holds behind the Stop. The toolkit's socket is closed then, as the link's is
    // when the connection ends: the connection lives on in the outgoing side alone.
    void stopWaitingInTheSystem()
    {
        int n = 0;
        ASSERT_NO_FATAL_FAILURE(systemHoldsUnsent(n));
        outgoing->take(kStop, 1, 0, true, true);
        ASSERT_TRUE(outgoing->handOn());
        ASSERT_EQ(outgoing->held(), 0) << "the system did not take the Stop";
        for (int k = 0; k < 1000; ++k)
            outgoing->take(command(++n), 0, 0, false, false);
        ASSERT_TRUE(outgoing->handOn());
        ASSERT_GT(outgoing->held(), 0);
        ASSERT_TRUE(out.isEmpty());
        ::close(std::exchange(central->program, -1));
    }

    // A Stop (mark 1) that has left and been told sent, unread in the central's buffer behind a
    // few kilobytes; the central has stopped reading again, and the system holds a little of the
    // commands that followed the Stop unsent; the program holds nothing.
    void stopSentUnread(int &n)
    {
        ASSERT_NO_FATAL_FAILURE(systemHoldsUnsent(n));
        outgoing->take(kStop, 1, 0, true, true);
        ASSERT_TRUE(outgoing->handOn());
        ASSERT_EQ(outgoing->held(), 0);
        ASSERT_TRUE(out.isEmpty());
        // The central reads a little at a time, the program's loop turning between, until the
        // Stop has left.
        for (int i = 0; i < 200 && out.isEmpty(); ++i) {
            char buffer[256];
            const ssize_t got = ::recv(central->peer, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0)
                central->got.append(buffer, got);
            waitUntil([&] { return !out.isEmpty(); }, 5);
        }
        ASSERT_EQ(out, QList<quint64>{1}) << "the Stop never left";
        ASSERT_EQ(count(central->got, kStop), 0) << "the central read the Stop before it paused";
        // Commands that follow the Stop fill the central's window again, and a kilobyte more: the
        // central's system may still take a little as it packs what it holds, but nothing behind
        // that kilobyte leaves while the central reads nothing.
        ASSERT_NO_FATAL_FAILURE(systemHoldsUnsent(n, 1024));
    }

    // Runs the bound the connection set itself, as if it ran out now, before the event loop has
    // turned: what the system did meanwhile is known only to what the bound itself looks at.
    void boundPassesNow()
    {
        QTimer *bound = outgoing->findChild<QTimer *>(QStringLiteral("bound"), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(bound && bound->isActive());
        bound->stop();
        ASSERT_TRUE(QMetaObject::invokeMethod(bound, "timeout", Qt::DirectConnection));
    }

    std::unique_ptr<Central> central;
    std::unique_ptr<TcpOutgoing> outgoing;
    QList<quint64> out;
    QList<quint64> lost;
    bool closed = false;
};

bool holdsStop(const QByteArray &got) { return got.contains(kStop); }


} // namespace

// The program ends: the Stop in the system goes, the commands behind it do not, the sending side
// is shut. The central reads the Stop and resets the connection before the program's loop turns
// again: the Stop left, and is told sent, not lost with the connection.
TEST_F(TcpOutgoingTest, AStopThatLeftBeforeTheConnectionFailedIsToldSent)
{
    ASSERT_NO_FATAL_FAILURE(stopWaitingInTheSystem());
    outgoing->endForQuit(0);
    outgoing->closeWhenDelivered();
    QCoreApplication::processEvents();
    ASSERT_TRUE(out.isEmpty());
    ASSERT_TRUE(central->read(holdsStop)) << "the Stop never reached the central";
    central->reset();
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(out, QList<quint64>{1});
    EXPECT_TRUE(lost.isEmpty()) << "a Stop the central read was said lost";
}

// After a Disconnect the Stop leaves as the connection's bound runs out, before the system's
// notice of it has had its turn: it is told sent, not lost for the connection's end. The commands
// the program still held are given up; the central reads what the system had and then the end,
// and what it answers meanwhile is read, not met by a reset.
TEST_F(TcpOutgoingTest, AStopLeavingAsTheBoundPassesIsToldSentAndTheCentralReadsToTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(stopWaitingInTheSystem());
    outgoing->close(60000, 60000);
    QCoreApplication::processEvents();
    ASSERT_TRUE(out.isEmpty());
    ASSERT_TRUE(central->read(holdsStop)) << "the Stop never reached the central";
    ASSERT_NO_FATAL_FAILURE(boundPassesNow());
    EXPECT_EQ(out, QList<quint64>{1});
    EXPECT_TRUE(lost.isEmpty()) << "a Stop that had left was said lost";
    EXPECT_FALSE(closed);
    EXPECT_EQ(outgoing->held(), 0);
    // The central answers, pauses (the program reads meanwhile), answers again and reads on.
    ASSERT_TRUE(central->answer());
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(central->answer()) << "the program reset the connection";
    ASSERT_TRUE(central->readToTheEnd());
    EXPECT_EQ(central->ended, Central::End::Read);
    // The stream ends with the Stop: what waited behind it in the program was not sent.
    EXPECT_TRUE(central->got.endsWith(kStop));
    EXPECT_FALSE(closed) << "closed before the central closed its side";
    central->close();
    EXPECT_TRUE(waitUntil([&] { return closed; }));
}

// Past the bound with its Stops out, a connection stays open while its central still takes what
// the system holds, and is given up on only once the central has taken nothing for the quiet
// bound: what the system held still reaches the central then, and the end after it. What a
// central sends while it reads nothing is no taking.
TEST_F(TcpOutgoingTest, PastTheBoundOnlyACentralThatTakesNothingIsGivenUpOn)
{
    constexpr int kQuietMs = 1000;
    enum class Does { ReadsOn, TakesNothing, AnswersOnly };
    for (const Does does : {Does::ReadsOn, Does::TakesNothing, Does::AnswersOnly}) {
        SCOPED_TRACE(does == Does::ReadsOn        ? "the central reads on, in two steps"
                     : does == Does::TakesNothing ? "the central takes nothing"
                                                     : "the central reads nothing and keeps sending");
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_NO_FATAL_FAILURE(stopWaitingInTheSystem());
        outgoing->close(60000, kQuietMs);
        // The central reads up to the Stop: commands go into the system behind it and fill the
        // central's buffer again.
        ASSERT_TRUE(central->read(holdsStop));
        const qint64 held = outgoing->held();
        ASSERT_TRUE(waitUntil([&] { return !out.isEmpty() && outgoing->held() < held; }));
        waitUntil([] { return false; }, 50);
        ASSERT_NO_FATAL_FAILURE(boundPassesNow());
        ASSERT_FALSE(closed);
        // Each time the quiet bound passes.
        int quietPassed = 0;
        QObject::connect(outgoing->findChild<QTimer *>(QStringLiteral("bound"), Qt::FindDirectChildrenOnly),
                         &QTimer::timeout, [&] { ++quietPassed; });
        const qsizetype before = central->got.size();
        if (does == Does::ReadsOn) {
            // All the system held now, answering; it closes its side only after the quiet bound
            // has passed once, and before it has passed twice.
            central->read([](const QByteArray &) { return false; }, 100);
            ASSERT_TRUE(central->answer());
            ASSERT_TRUE(waitUntil([&] { return quietPassed >= 1 || closed; }, 10 * kQuietMs));
            EXPECT_FALSE(closed) << "given up on while its central took what the system held";
            EXPECT_EQ(quietPassed, 1);
            ASSERT_TRUE(central->answer()) << "the program reset the connection";
            ASSERT_TRUE(central->readToTheEnd());
            EXPECT_EQ(central->ended, Central::End::Read);
            central->close();
            EXPECT_TRUE(waitUntil([&] { return closed; }));
        } else {
            // Given up on at the first pass: what the central sent is no taking.
            ASSERT_TRUE(waitUntil(
                [&] {
                    if (does == Does::AnswersOnly && !closed && central->peer >= 0)
                        central->answer();
                    return closed;
                },
                10 * kQuietMs))
                << "never given up on";
            // (The first pass may still see the last of what was on the wire acknowledged.)
            EXPECT_GE(quietPassed, 1);
            if (does == Does::TakesNothing) {
                EXPECT_TRUE(central->readToTheEnd());
                EXPECT_EQ(central->ended, Central::End::Read);
                EXPECT_GT(central->got.size(), before);
            }
        }
        EXPECT_TRUE(central->got.contains(kStop));
        if (does == Does::ReadsOn) {
            EXPECT_GT(central->got.size(), before);
        }
        EXPECT_TRUE(lost.isEmpty());
    }
}

namespace {

// What lies behind a Stop said sent, still unread in the central's buffer, when the bound after a
// Disconnect passes.
struct BoundRow
{
    const char *name;
    QByteArray behind; // a Go or a second Stop, given once the first was said sent
    bool inSystem;     // the system has taken it (else the program holds it)
    // The link gives up on a central that stopped reading (its queue full), instead of the
    // user's Disconnect and its bound.
    bool stalled = false;
};

const BoundRow kBoundRows[] = {
    {"AGoHeldInTheProgram", kGo, false},
    {"AStopUnsentInTheSystem", kStop, true},
    {"AGoHeldWhenTheLinkGivesUpOnTheCentral", kGo, false, true},
    {"AStopUnsentWhenTheLinkGivesUpOnTheCentral", kStop, true, true},
};

void PrintTo(const BoundRow &row, std::ostream *os) { *os << row.name; }

class TcpOutgoingBound : public TcpOutgoingTest, public ::testing::WithParamInterface<BoundRow>
{
};

} // namespace

// No bound resets away a Stop said sent, nor does the link's giving up on a central that stopped
// reading: what the program still holds then (a Go, the commands) is given up and said not sent,
// with no reset, and never arrives; what the system holds is followed on, and said sent once it
// leaves. The central, answering what it reads, reads
// the first Stop, whatever followed it in the system, and the end.
TEST_P(TcpOutgoingBound, AStopSaidSentIsReadByACentralThatAnswersPastTheBound)
{
    const BoundRow &row = GetParam();
    int n = 0;
    ASSERT_NO_FATAL_FAILURE(stopSentUnread(n));
    outgoing->take(row.behind, 2, 0, true, row.behind == kStop);
    for (int k = 0; k < 1000; ++k)
        outgoing->take(command(++n), 0, 0, false, false);
    ASSERT_TRUE(outgoing->handOn());
    // The commands wait in the program behind it, wherever it is.
    ASSERT_EQ(outgoing->held(), 1000 * 13 + (row.inSystem ? 0 : row.behind.size()))
        << (row.inSystem ? "the system did not take the Stop" : "the system took the Go");
    ASSERT_TRUE(outgoing->follows(2));
    ::close(std::exchange(central->program, -1));
    if (row.stalled) {
        outgoing->dropStalled(60000);
    } else {
        outgoing->close(60000, 60000);
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(boundPassesNow());
    }
    EXPECT_EQ(out, QList<quint64>{1});
    EXPECT_EQ(lost, row.inSystem ? QList<quint64>{} : QList<quint64>{2});
    EXPECT_FALSE(closed);
    EXPECT_EQ(outgoing->held(), 0);
    // The central reads on, answering, the program's loop turning meanwhile.
    central->answering = true;
    central->meanwhile = [] { QCoreApplication::processEvents(); };
    EXPECT_TRUE(central->readToTheEnd(10000));
    EXPECT_EQ(central->ended, Central::End::Read) << "the program reset the connection";
    EXPECT_EQ(count(central->got, kStop), row.inSystem ? 2 : 1);
    EXPECT_EQ(count(central->got, kGo), 0);
    if (row.inSystem) {
        EXPECT_EQ(out, (QList<quint64>{1, 2}));
    }
    EXPECT_TRUE(lost.size() <= 1);
    central->close();
    EXPECT_TRUE(waitUntil([&] { return closed; }));
}

INSTANTIATE_TEST_SUITE_P(Rows, TcpOutgoingBound, ::testing::ValuesIn(kBoundRows),
                         [](const ::testing::TestParamInfo<BoundRow> &info) { return std::string(info.param.name); });

// A Go held behind what the system holds unsent goes once nothing is left ahead of it, also where
// a look at the connection (the one a Stop's decision makes) finds the system empty before the
// program's loop has turned: the notice that was to release it must not be lost to that look.
TEST_F(TcpOutgoingTest, AHeldGoGoesOnceNothingIsAheadOfItWhateverLookedMeanwhile)
{
    for (const bool lookFirst : {true, false}) {
        SCOPED_TRACE(lookFirst ? "a look finds the system empty first" : "nothing looks meanwhile");
        ASSERT_NO_FATAL_FAILURE(connect());
        int n = 0;
        ASSERT_NO_FATAL_FAILURE(systemHoldsUnsent(n));
        outgoing->take(kGo, 2, 0, true, false);
        ASSERT_TRUE(outgoing->handOn());
        ASSERT_EQ(outgoing->held(), kGo.size()) << "the system took the Go behind what it holds unsent";
        // The central reads all the system held, before the program's loop turns.
        ASSERT_TRUE(central->read([&](const QByteArray &) { return platform::unsentBytes(central->program) == 0; }));
        if (lookFirst)
            outgoing->look();
        central->meanwhile = [] { QCoreApplication::processEvents(); };
        EXPECT_TRUE(central->read([](const QByteArray &got) { return count(got, kGo) == 1; }))
            << "the Go never went";
        EXPECT_TRUE(waitUntil([&] { return out == QList<quint64>{2}; }));
        EXPECT_EQ(outgoing->held(), 0);
        EXPECT_TRUE(lost.isEmpty());
    }
}

// A Stop followed on past the bound behind one said sent is said not sent once the link gives up
// on a central that took nothing for the quiet bound: it never stays said to wait on a connection
// that is gone.
TEST_F(TcpOutgoingTest, AStopFollowedOnPastTheBoundIsSaidNotSentWhenTheCentralIsGivenUpOn)
{
    int n = 0;
    ASSERT_NO_FATAL_FAILURE(stopSentUnread(n));
    outgoing->take(kStop, 2, 0, true, true);
    ASSERT_TRUE(outgoing->handOn());
    ASSERT_EQ(outgoing->held(), 0) << "the system did not take the Stop";
    ::close(std::exchange(central->program, -1));
    outgoing->close(60000, 300);
    ASSERT_NO_FATAL_FAILURE(boundPassesNow());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(lost.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return closed; })) << "never given up on";
    EXPECT_EQ(out, QList<quint64>{1});
    EXPECT_EQ(lost, QList<quint64>{2});
}
