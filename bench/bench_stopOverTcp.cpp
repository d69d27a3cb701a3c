// Stop over the TCP link while an upload fills the connection, in a program started as the user
// starts it, against a central that is a bare socket on a thread of its own (so the time a Stop
// arrives is taken as it arrives) with a small receive buffer, as a central with little memory
// has:
//   BM_StopBehindAnUpload/waiting:N: the central reads at the pace of its bus (26 000 bytes a
//     second); the Stop is given (as the Stop button gives it) 300 ms into an upload of some
//     12 000 frames (waiting:1), or with nothing waiting (waiting:0, the floor). `stop ms`: from
//     the Stop given to its frame read by the central.
//   BM_StopToACentralThatDoesNotRead: the central takes nothing once its buffer is full; the
//     Stop is given then. `report ms`: from the Stop given to the report that it was not sent.
#include "app/App.h"
#include "links/EthernetCU.h"
#include "operation/LocoCommands.h"
#include "links/PacedSendQueue.h"
#include "platform/Pictures.h"
#include "shell/IconPopupMenu.h"

#include "BareTcpCentral.h"
#include "StartedProgram.h"
#include "FixturePaths.h"
#include "support/UploadText.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchtcp::BareTcpCentral;
using benchtcp::connectTo;
using benchtcp::disconnect;
using benchwait::idle;
using benchwait::nowMs;
using benchwait::runUntil;

using testsupport::uploadText;

// When the central read the Stop, in the milliseconds of nowMs().
qint64 stopAtMs(const BareTcpCentral &central)
{
    return central.stopAtNs() < 0 ? -1 : central.stopAtNs() / 1'000'000;
}

void BM_StopBehindAnUpload(benchmark::State &state)
{
    const bool upload = state.range(0) != 0;
    const QString text = uploadText();
    std::vector<qint64> took;
    for (auto _ : state) {
        BareTcpCentral central(26'000);
        EthernetCU *tcp = connectTo(central);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        if (upload) {
            tcp->EntryUpload(QStringLiteral("lokomotive"), text, 51);
            idle(300);
        }
        const qint64 given = nowMs();
        LocoCommands::Stop([](const QString &) {});
        if (!runUntil([&] { return stopAtMs(central) >= 0; }, 20000)) {
            state.SkipWithError("the Stop never reached the central");
            return;
        }
        took.push_back(stopAtMs(central) - given);
        disconnect(tcp);
    }
    std::sort(took.begin(), took.end());
    state.counters["stop ms"] = took.empty() ? -1.0 : double(took.back());
}
BENCHMARK(BM_StopBehindAnUpload)->ArgName("waiting")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);

void BM_StopToACentralThatDoesNotRead(benchmark::State &state)
{
    const QString text = uploadText();
    std::vector<qint64> took;
    for (auto _ : state) {
        BareTcpCentral central(0);
        EthernetCU *tcp = connectTo(central);
        if (!tcp) {
            state.SkipWithError("not connected");
            return;
        }
        tcp->EntryUpload(QStringLiteral("lokomotive"), text, 51);
        idle(300);
        const qint64 given = nowMs();
        qint64 reported = -1;
        LocoCommands::Stop([&reported](const QString &) { reported = nowMs(); });
        if (!runUntil([&] { return reported >= 0; }, 5000)) {
            state.SkipWithError("no report");
            return;
        }
        took.push_back(reported - given);
        disconnect(tcp);
    }
    std::sort(took.begin(), took.end());
    state.counters["report ms"] = took.empty() ? -1.0 : double(took.back());
}
BENCHMARK(BM_StopToACentralThatDoesNotRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchwait::runInStartedProgram(argc, argv);
}
