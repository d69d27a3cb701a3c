// Stop while another host sends large config data streams, in a program started as the user
// starts it: its UDP link to a central that is a bare socket on a thread of its own (so the time
// a Stop arrives is taken as it arrives), "CS2 Status..." open, a user clicking its Stop every
// 20 ms from a thread of its own, and a 2 ms timer on the event loop. Per load: the worst and the
// median time from a click to its Stop at the central, and the worst gap between the timer's
// firings (the longest the windows did not answer), beside the same run without a load:
//   0: no load;
//   1: an unnamed, uncompressed 15.8 MB loco list sent twice from 127.0.0.2 (refused: more than
//      a stream nobody asked for may bring);
//   2: an unnamed 3.9 MB loco list from 127.0.0.2, which opens its window (closed after).
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "can/CANMaster13.h"
#include "documents/DocumentWindows.h"
#include "documents/ui/WindowMetaInfos.h"
#include "links/BroadcastCU.h"
#include "operation/ui/WindowCS2Specials.h"
#include "platform/Pictures.h"
#include "shell/IconPopupMenu.h"
#include "support/StreamHost.h"

#include "StartedProgram.h"
#include "FixturePaths.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QUdpSocket>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using benchwait::idle;
using benchwait::nowMs;
using benchwait::runUntil;

QByteArray locoList(qsizetype bytes)
{
    QByteArray text = "[lokomotive]\nversion\n .minor=3\n";
    for (int n = 0; text.size() < bytes; ++n)
        text += "lokomotive\n .name=Lok " + QByteArray::number(n) + "\n .uid=0x"
                + QByteArray::number(0x4000 + n, 16) + "\n .adresse=" + QByteArray::number(n % 255 + 1)
                + "\n .typ=mfx\n .funktionen\n ..nr=0\n ..typ=1\n .funktionen\n ..nr=1\n ..typ=51\n";
    return text;
}

// The central: notes when each Stop frame arrives.
class BareCentral
{
public:
    BareCentral()
    {
        pSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int on = 1;
        setsockopt(pSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        timeval wait{0, 20'000};
        setsockopt(pSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(pSocket, reinterpret_cast<sockaddr *>(&at), sizeof at);
        socklen_t size = sizeof at;
        getsockname(pSocket, reinterpret_cast<sockaddr *>(&at), &size);
        port = ntohs(at.sin_port);
        pThread = std::thread([this] {
            char buffer[65536];
            while (!pQuit) {
                const ssize_t n = ::recv(pSocket, buffer, sizeof buffer, 0);
                const qint64 at = nowMs();
                std::lock_guard<std::mutex> lock(pMutex);
                for (ssize_t i = 0; i + 13 <= n && pStop.size() == 13; i += 13)
                    if (std::memcmp(buffer + i, pStop.constData(), 13) == 0)
                        pStops.push_back(at);
            }
        });
    }
    ~BareCentral()
    {
        pQuit = true;
        pThread.join();
        ::close(pSocket);
    }
    void setStop(const QByteArray &stop)
    {
        std::lock_guard<std::mutex> lock(pMutex);
        pStop = stop;
    }
    std::vector<qint64> stops() const
    {
        std::lock_guard<std::mutex> lock(pMutex);
        return pStops;
    }
    quint16 port = 0;

private:
    QByteArray pStop;
    int pSocket = -1;
    std::thread pThread;
    std::atomic<bool> pQuit{false};
    mutable std::mutex pMutex;
    std::vector<qint64> pStops;
};

struct Program
{
    std::unique_ptr<BareCentral> central;
    QPointer<WindowCS2Specials> specials;

    Program()
    {
        App &app = App::get();
        central = std::make_unique<BareCentral>();
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        const quint16 in = probe.localPort();
        probe.close();
        app.gEthernetAddr = QStringLiteral("127.0.0.1");
        app.gEthernetProtocol = 1;
        app.gBroadcastPortOut = central->port;
        app.gBroadcastPortIn = in;
        app.gBroadCastAcceptInFromAll = true;
        app.ReserveBroadcastSocketsInRAM();
        BroadcastCU &out = *app.gBroadcastOutDevice;
        out.pAddress = app.gEthernetAddr;
        out.SetPort(app.gBroadcastPortOut);
        out.SetExclusivelyAsPortOut();
        out.DoConnection();
        BroadcastCU &link = *app.gBroadcastInDevice;
        link.pAddress = app.gEthernetAddr;
        link.SetPort(app.gBroadcastPortIn);
        link.SetExclusivelyAsPortIn();
        link.DoConnection();
        central->setStop(out.myCAN->Nothalt());
        WindowCS2Specials::InstallReplyHook();
        MenuBarModel::dispatch(MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials")));
        specials = WindowCS2Specials::existing();
        if (specials) {
            specials->show();
            runUntil([this] { return specials->windowHandle() && specials->windowHandle()->isExposed(); }, 5000);
        }
    }
};

Program &program()
{
    static Program p;
    return p;
}

void closeDocumentWindows()
{
    for (MetaInfosWindow *w : DocumentWindows::get().windows())
        if (auto *window = dynamic_cast<WindowMetaInfos *>(w))
            window->close();
    idle(50);
}

void BM_StopWhileAnotherHostSends(benchmark::State &state)
{
    Program &p = program();
    App &app = App::get();
    if (!p.specials || !app.gBroadcastInDevice) {
        state.SkipWithError("no status window");
        return;
    }
    const int load = int(state.range(0));
    QList<QByteArray> frames;
    if (load == 1) {
        const QList<QByteArray> one = testsupport::unnamedStreamFrames(locoList(15'800'000));
        frames = one + one;
    } else if (load == 2) {
        frames = testsupport::unnamedStreamFrames(locoList(3'900'000));
    }
    QToolButton *button = p.specials->ButtonStop;
    // A click through the button's window, as the window system hands it over.
    const auto click = [button] {
        QWidget *window = button->window();
        QWindow *handle = window->windowHandle();
        const QPointF at = button->mapTo(window, button->rect().center());
        const QPointF global = window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &release);
    };
    std::vector<qint64> latencies;
    qint64 worstGap = 0;
    for (auto _ : state) {
        const size_t stopsBefore = p.central->stops().size();
        qint64 lastTick = nowMs();
        qint64 gap = 0;
        QTimer ping;
        QObject::connect(&ping, &QTimer::timeout, [&] {
            const qint64 now = nowMs();
            gap = std::max(gap, now - lastTick);
            lastTick = now;
        });
        ping.start(2);
        testsupport::SteadyClicker user(p.specials, click, [] { return nowMs(); }, 20);
        testsupport::StreamHost host(app.gBroadcastPortIn,
                                     int(app.gBroadcastInDevice->socket().socketDescriptor()));
        if (frames.isEmpty()) {
            idle(2000);
        } else {
            host.send(frames);
            runUntil([&] { return host.done(); }, 120000);
            if (load == 2)
                runUntil([] { return !DocumentWindows::get().windows().isEmpty(); }, 20000);
            idle(300);
        }
        user.stop();
        const std::vector<qint64> clicks = user.times();
        runUntil([&] { return p.central->stops().size() >= stopsBefore + clicks.size(); }, 5000);
        ping.stop();
        const std::vector<qint64> stops = p.central->stops();
        for (size_t i = 0; i < clicks.size() && stopsBefore + i < stops.size(); ++i)
            latencies.push_back(stops[stopsBefore + i] - clicks[i]);
        if (stops.size() < stopsBefore + clicks.size())
            state.SkipWithError("a Stop never reached the central");
        worstGap = std::max(worstGap, gap);
        state.PauseTiming();
        closeDocumentWindows();
        state.ResumeTiming();
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["clicks"] = double(latencies.size());
    state.counters["stop worst ms"] = latencies.empty() ? -1.0 : double(latencies.back());
    state.counters["stop median ms"] = latencies.empty() ? -1.0 : double(latencies[latencies.size() / 2]);
    state.counters["ui stall ms"] = double(worstGap);
}
BENCHMARK(BM_StopWhileAnotherHostSends)->ArgName("load")->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchwait::runInStartedProgram(argc, argv);
}
