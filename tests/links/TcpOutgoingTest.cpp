// The outgoing side of one TCP connection against a central that is a bare socket driven by the
// test, so that what the central reads, answers and when it resets happen exactly between two
// turns of the program's event loop: whatever ends the connection, a Stop that has left the
// system by then is told sent; once its bound after a Disconnect has passed with its Stops out,
// the connection still reads what the central answers (no reset) until the central has read the
// end, and gives up only on a central that takes nothing for long.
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
            pollfd readable{peer, POLLIN, 0};
            if (::poll(&readable, 1, 10) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                got.append(buffer, n);
            else if (n == 0 || errno != EAGAIN) {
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

    // Commands a few at a time until the system holds a little that the central's full buffer
    // leaves unsent; then a Stop, which goes into the system behind it, and commands that the
    // program holds behind the Stop. The toolkit's socket is closed then, as the link's is when
    // the connection ends: the connection lives on in the outgoing side alone.
    void stopWaitingInTheSystem()
    {
        int n = 0;
        const auto unsent = [this] { return platform::unsentBytes(central->program); };
        for (int i = 0; i < 1000 && unsent() <= 0; ++i) {
            for (int k = 0; k < 4; ++k)
                outgoing->take(command(++n), 0, 0, false, false);
            ASSERT_TRUE(outgoing->handOn());
            ASSERT_EQ(outgoing->held(), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GT(unsent(), 0) << "the central's buffer did not fill";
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

    // Runs the bound the connection set itself, as if it ran out now, before the event loop has
    // turned: what the system did meanwhile is known only to what the bound itself looks at.
    void boundPassesNow()
    {
        QTimer *bound = outgoing->findChild<QTimer *>();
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
// bound: what the system held still reaches the central then, and the end after it.
TEST_F(TcpOutgoingTest, PastTheBoundOnlyACentralThatTakesNothingIsGivenUpOn)
{
    constexpr int kQuietMs = 1000;
    for (const bool readsOn : {true, false}) {
        SCOPED_TRACE(readsOn ? "the central reads on, in two steps" : "the central takes nothing");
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
        const qsizetype before = central->got.size();
        if (readsOn) {
            // All the system held now, answering; it closes its side only after the quiet bound
            // has passed once, and before it has passed twice.
            central->read([](const QByteArray &) { return false; }, 100);
            ASSERT_TRUE(central->answer());
            waitUntil([] { return false; }, 1400);
            EXPECT_FALSE(closed) << "given up on while its central took what the system held";
            ASSERT_TRUE(central->answer()) << "the program reset the connection";
            ASSERT_TRUE(central->readToTheEnd());
            EXPECT_EQ(central->ended, Central::End::Read);
            central->close();
            EXPECT_TRUE(waitUntil([&] { return closed; }));
        } else {
            EXPECT_TRUE(waitUntil([&] { return closed; }, 10 * kQuietMs)) << "never given up on";
            EXPECT_TRUE(central->readToTheEnd());
            EXPECT_EQ(central->ended, Central::End::Read);
        }
        EXPECT_TRUE(central->got.contains(kStop));
        EXPECT_GT(central->got.size(), before);
        EXPECT_TRUE(lost.isEmpty());
    }
}
