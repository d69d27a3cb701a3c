// The special functions window under a full bus: 50 devices with 8 measurement channels each
// answer every poll at once. Measured: the handling of one answer frame (parse, store, schedule
// the gauge redraw), and one whole poll's answers followed by the redraw of the list, per frame.
// The window stays responsive while a frame costs well under a millisecond.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "controls/ListBoxExt.h"
#include "operation/SpecialsDevices.h"
#include "operation/SpecialsRequests.h"
#include "operation/ui/WindowCS2Specials.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

constexpr int kDevices = 50;
constexpr int kChannels = 8;

QByteArray frame(int command, bool response, QByteArray data, int dlc)
{
    QByteArray f;
    f.append(char(0));
    f.append(char((command << 1) | (response ? 1 : 0)));
    f.append(char(0x47));
    f.append(char(0x11));
    f.append(char(dlc));
    data.resize(8, '\0');
    return f + data;
}

QByteArray be(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray channelDescription(int channel)
{
    QByteArray d;
    d.append(char(channel));
    d.append(char(-3));
    d.append(QByteArray::fromHex("30F0E0C0"));
    d.append(be(0, 2));
    for (quint32 end : {1000u, 1800u, 2200u, 2400u})
        d.append(be(end, 2));
    d.append(QByteArray("MAIN\0" "0.000\0" "2.400\0" "A\0", 21));
    return d;
}

// A shown window with every device listed and described, and one poll's answers.
struct Bus
{
    WindowCS2Specials *window = nullptr;
    QList<QByteArray> answers;
    quint16 value = 0;

    Bus()
    {
        App &app = App::resetForTests();
        app.gSyntaxTimerLookingForCS2Abfragekanaele = 0;
        ReplyRoutes::resetForTests();
        WindowCS2Specials::InstallReplyHook();
        window = WindowCS2Specials::instance();
        window->show();
        QApplication::processEvents();
        for (int d = 0; d < kDevices; ++d) {
            const quint32 uid = 0x47430000u + quint32(d);
            window->AddPingReply(uid, QStringLiteral("1.39"), 0x0010);
            window->AddConfigReplyNameSerialNr(uid, kChannels, QStringLiteral("Gleisbox"), d);
            for (int c = 1; c <= kChannels; ++c)
                window->AddConfigReplyChannelConfig(uid, c, channelDescription(c));
        }
        window->requests().Stop(); // nothing goes out: the answers are the load
        QApplication::processEvents();
    }
    ~Bus()
    {
        delete window;
        ReplyRoutes::resetForTests();
    }

    void nextAnswers()
    {
        answers.clear();
        value = quint16((value + 97) % 2400);
        for (int d = 0; d < kDevices; ++d)
            for (int c = 1; c <= kChannels; ++c)
                answers.append(frame(0x00, true,
                                     be(0x47430000u + quint32(d), 4) + QByteArray(1, 0x0B) + QByteArray(1, char(c))
                                         + be(value + quint32(c), 2),
                                     8));
    }
};

void BM_MeasuredValueFrame(benchmark::State &state)
{
    Bus bus;
    CANMaster13 can(App::get());
    can.Init();
    bus.nextAnswers();
    qsizetype next = 0;
    for (auto _ : state) {
        can.ParseReplyBRWD(bus.answers.at(next));
        next = (next + 1) % bus.answers.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasuredValueFrame)->Unit(benchmark::kMicrosecond);

void BM_PollAnswersWithRedraw(benchmark::State &state)
{
    Bus bus;
    CANMaster13 can(App::get());
    can.Init();
    for (auto _ : state) {
        state.PauseTiming();
        bus.nextAnswers();
        state.ResumeTiming();
        for (const QByteArray &f : bus.answers)
            can.ParseReplyBRWD(f);
        // The gauges of every row are drawn again.
        bus.window->ListboxConnectedDevices->viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * kDevices * kChannels);
    // Seconds per frame, redraw included.
    state.counters["per_frame"] = benchmark::Counter(double(state.iterations() * kDevices * kChannels),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PollAnswersWithRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
