// Stop over the TCP link while an upload fills the connection, in a program started as the user
// starts it, against a central that is a bare socket on a thread of its own (so the time a Stop
// arrives is taken as it arrives) with a small receive buffer, as a central with little memory
// has. The Stop is clicked in the special functions window, as the user clicks it.
//   BM_StopBehindAnUpload/waiting:N: the central reads at the pace of its bus (26 000 bytes a
//     second); Stop is clicked 300 ms into an upload of some 12 000 frames (waiting:1), or with
//     nothing waiting (waiting:0, the floor). `stop ms`: from the click to its frame read by the
//     central; `central holds B` and `link holds B`: what waited ahead of the Stop at the click,
//     unread by the central and not yet sent by the link.
//   BM_StopReportPainted/busy:N: the central takes nothing once its buffer is full; Stop is
//     clicked then. `report ms`: from the click to the window's report that the Stop waits
//     painted on the screen, on an idle machine (busy:0) or with every core of the program's
//     own busy with a spinning thread beside it (busy:1). Beside it, the floor: the click to the
//     Stop read by a central that reads (waiting:0 above).
//   BM_WaitingOnACentralThatDoesNotRead: the link holds an upload for a central that takes
//     nothing; `cpu ms`: the processor time the program takes in 3 s of that.
//   BM_ClickToAHealthyCentral/what:N: nothing waits and the central reads as fast as it can;
//     Go (what:1) or Stop (what:0, beside it) is clicked in the special functions window.
//     `median ms` and `worst ms`: from the click to its frame read by the central.
#include "app/App.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"
#include "platform/SocketReports.h"
#include "app/ui/MenuBar1.h"
#include "operation/ui/WindowCS2Specials.h"

#include "StartedProgram.h"
#include "TcpCentralLink.h"
#include "support/UploadText.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using benchwait::idle;
using benchwait::nowMs;
using benchwait::runUntil;
using benchtcp::PacedTcpCentral;
using benchtcp::connectTo;
using benchtcp::disconnect;
using benchtcp::kStop;
using testsupport::uploadText;

// The link to a central that takes nothing, 300 ms into the upload of `text`: it holds what the
// central does not take.
EthernetCU *filledLinkTo(PacedTcpCentral &central, const QString &text)
{
    EthernetCU *tcp = connectTo(central);
    if (tcp) {
        tcp->EntryUpload(QStringLiteral("lokomotive"), text, 51);
        idle(300);
    }
    return tcp;
}

// The special functions window, shown as the menu shows it; its Stop button.
QToolButton *specialsStop()
{
    if (!WindowCS2Specials::existing()) {
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2Specials"));
        if (!command || !MenuBarModel::dispatch(command))
            return nullptr;
        idle(200);
    }
    WindowCS2Specials *window = WindowCS2Specials::existing();
    return window ? window->ButtonStop : nullptr;
}

void closeReports()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            box->close();
    idle(20);
}

// Spinning threads on every core the program may run on, for as long as it lives.
class BusyCores
{
public:
    explicit BusyCores(bool on)
    {
        if (!on)
            return;
        cpu_set_t mine;
        CPU_ZERO(&mine);
        const int cores = sched_getaffinity(0, sizeof mine, &mine) == 0 ? CPU_COUNT(&mine) : 2;
        for (int i = 0; i < cores; ++i)
            pThreads.emplace_back([this] {
                volatile quint64 spin = 0;
                while (!pQuit)
                    spin = spin + 1;
            });
    }
    ~BusyCores()
    {
        pQuit = true;
        for (std::thread &t : pThreads)
            t.join();
    }

private:
    std::atomic<bool> pQuit{false};
    std::vector<std::thread> pThreads;
};

void BM_StopBehindAnUpload(benchmark::State &state)
{
    const bool upload = state.range(0) != 0;
    const QString text = uploadText();
    QToolButton *stop = specialsStop();
    if (!stop) {
        state.SkipWithError("no special functions window");
        return;
    }
    std::vector<qint64> took, centralHeld, linkHeld;
    for (auto _ : state) {
        PacedTcpCentral central(kStop, 26'000);
        EthernetCU *tcp = connectTo(central);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        if (upload) {
            tcp->EntryUpload(QStringLiteral("lokomotive"), text, 51);
            idle(300);
        }
        // What is ahead of the Stop: what the central has not read yet, and what the system holds
        // for it (what the link holds itself the Stop overtakes).
        centralHeld.push_back(central.unreadBytes());
        linkHeld.push_back(std::max<qint64>(0, platform::unsentBytes(tcp->socket().socketDescriptor())));
        const qint64 given = nowMs();
        QTest::mouseClick(stop, Qt::LeftButton);
        if (!runUntil([&] { return central.watchedAt() >= 0; }, 20000)) {
            state.SkipWithError("the Stop never reached the central");
            return;
        }
        took.push_back(central.watchedAt() - given);
        disconnect(tcp);
        closeReports();
    }
    std::sort(took.begin(), took.end());
    state.counters["stop ms"] = took.empty() ? -1.0 : double(took.back());
    const auto most = [](const std::vector<qint64> &v) { return v.empty() ? -1.0 : double(*std::max_element(v.begin(), v.end())); };
    state.counters["central holds B"] = most(centralHeld);
    state.counters["link holds B"] = most(linkHeld);
}
BENCHMARK(BM_StopBehindAnUpload)->ArgName("waiting")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);

void BM_StopReportPainted(benchmark::State &state)
{
    const QString text = uploadText();
    QToolButton *stop = specialsStop();
    if (!stop) {
        state.SkipWithError("no special functions window");
        return;
    }
    std::vector<qint64> took;
    for (auto _ : state) {
        PacedTcpCentral central(kStop, 0);
        EthernetCU *tcp = filledLinkTo(central, text);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        struct Painted : QObject
        {
            qint64 at = -1;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (at < 0 && event->type() == QEvent::Paint && watched->isWidgetType()
                    && qobject_cast<QMessageBox *>(static_cast<QWidget *>(watched)->window()))
                    at = nowMs();
                return false;
            }
        } painted;
        qint64 given = 0;
        {
            const BusyCores busy(state.range(0) != 0);
            qApp->installEventFilter(&painted);
            given = nowMs();
            QTest::mouseClick(stop, Qt::LeftButton);
            runUntil([&] { return painted.at >= 0; }, 5000);
            qApp->removeEventFilter(&painted);
        }
        if (painted.at < 0) {
            state.SkipWithError("no report painted");
            return;
        }
        took.push_back(painted.at - given);
        disconnect(tcp);
        closeReports();
    }
    std::sort(took.begin(), took.end());
    state.counters["report ms"] = took.empty() ? -1.0 : double(took.back());
}

void BM_WaitingOnACentralThatDoesNotRead(benchmark::State &state)
{
    const QString text = uploadText();
    for (auto _ : state) {
        PacedTcpCentral central(kStop, 0);
        EthernetCU *tcp = filledLinkTo(central, text);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        idle(3000);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const auto ms = [](const rusage &u) {
            return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
        };
        state.counters["cpu ms"] = ms(after) - ms(before);
        disconnect(tcp);
    }
}
void BM_ClickToAHealthyCentral(benchmark::State &state)
{
    const bool go = state.range(0) != 0;
    if (!specialsStop()) {
        state.SkipWithError("no special functions window");
        return;
    }
    QToolButton *button = go ? WindowCS2Specials::existing()->ButtonGo : WindowCS2Specials::existing()->ButtonStop;
    const QByteArray frame = go ? QByteArray::fromHex("00000300050000000001000000") : kStop;
    std::vector<double> took;
    for (auto _ : state) {
        PacedTcpCentral central(frame, PacedTcpCentral::kFullSpeed);
        EthernetCU *tcp = connectTo(central);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        idle(50);
        const qint64 given = PacedTcpCentral::nowNs();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!runUntil([&] { return central.watchedAtNs() >= 0; }, 5000)) {
            state.SkipWithError("the frame never reached the central");
            return;
        }
        took.push_back(double(central.watchedAtNs() - given) / 1e6);
        idle(50);
        disconnect(tcp);
        closeReports();
    }
    std::sort(took.begin(), took.end());
    state.counters["median ms"] = took.empty() ? -1.0 : took.at(took.size() / 2);
    state.counters["worst ms"] = took.empty() ? -1.0 : took.back();
}
BENCHMARK(BM_ClickToAHealthyCentral)->ArgName("what")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(15);

BENCHMARK(BM_WaitingOnACentralThatDoesNotRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK(BM_StopReportPainted)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchwait::runInStartedProgram(argc, argv);
}
