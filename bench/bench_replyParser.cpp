// Received frames parsed and dispatched per second: a typical mix of bus traffic (loco speed and
// functions, S88 events, accessories, CV answers, measured values, ping answers) handed to one
// link's parser, with windows of every kind open to receive it.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

QByteArray frame(int command, bool response, QByteArray data, int dlc)
{
    QByteArray f;
    // Header of five bytes, then eight data bytes, 13 in all. The response flag is the lowest bit
    // of the second byte: command 0x04 as a response gives 0x09, command 0x06 as a request gives
    // 0x0C.
    f.append(char(0));
    f.append(char((command << 1) | (response ? 1 : 0)));
    f.append(char(0x47));
    f.append(char(0x11));
    f.append(char(dlc));
    // The data part is zero-filled to eight bytes whatever dlc says, so a frame with dlc 5 is
    // still 13 bytes long.
    data.resize(8, '\0');
    return f + data;
}

// Takes ints because a value such as 0xF4 in a braced list of signed chars would be a narrowing
// error.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// DoNotOptimize makes the compiler keep the sums, which nothing else reads.
class Loco : public QObject, public LocoWindowSink
{
public:
    explicit Loco(qint64 uid) : uid(uid) {}
    qint64 GetUID() const override { return uid; }
    void SetSpeed(qint64 p, bool) override { benchmark::DoNotOptimize(state += p); }
    void SetDirection(bool f, bool) override { benchmark::DoNotOptimize(state += f); }
    void ToggleDirection(bool) override { ++state; }
    void SetFunc(qint64 n, bool, bool) override { benchmark::DoNotOptimize(state += n); }
    void SetStop(bool) override { ++state; }
    void SetGo(bool) override { ++state; }
    void SetUeberlast(const QString &) override { ++state; }
    void SetFuelActual(qint64, qint64 l) override { benchmark::DoNotOptimize(state += l); }
    void SetFuelCapacity(qint64, qint64 b, qint64) override { benchmark::DoNotOptimize(state += b); }
    void CheckForFuncMemoryRouteCallOff(qint64 r) override { benchmark::DoNotOptimize(state += r); }
    qint64 uid;
    qint64 state = 0;
};

class Keys : public QObject, public KeyboardSink
{
public:
    explicit Keys(bool sensors) : sensors(sensors) {}
    void SetWeichenstellungOfButtonsRed(qint64 n) override { benchmark::DoNotOptimize(state += n); }
    void SetWeichenstellungOfButtonsGreen(qint64 n) override { benchmark::DoNotOptimize(state += n); }
    void SetWeichenstellungOfButtonsYellow(qint64 n) override { benchmark::DoNotOptimize(state += n); }
    void SetWeichenstellungOfButtonsBlue(qint64 n) override { benchmark::DoNotOptimize(state += n); }
    void SetWeichenstellungOfButtonsInvalid(qint64 n) override { benchmark::DoNotOptimize(state += n); }
    qint64 GetZazuD88UIDInteger() const override { return 0; }
    void SetGeraeteKenner(qint64) override {}
    bool IsSensorList() const override { return sensors; }
    qint64 GetGeraeteKenner() const override { return 0x12; }
    bool sensors;
    qint64 state = 0;
};

class Mfx : public QObject, public MfxWindowSink
{
public:
    // The same number as bytes 0x40, 6 in the 0x07 frame of the mix, and as the UID of the seventh
    // loco.
    qint64 PeekLocalID() const override { return 0x4006; }
    void ResponseToCVDataAvailable(qint64, qint64, qint64 v) override { benchmark::DoNotOptimize(state += v); }
    void ResponseToCVReadFailed(qint64, qint64) override { ++state; }
    void ResponseToWriteMfxCV(qint64, qint64, qint64, bool) override { ++state; }
    qint64 state = 0;
};

void BM_ParseAndDispatch(benchmark::State &state)
{
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    ReplyRoutes &routes = ReplyRoutes::get();
    std::vector<std::unique_ptr<Loco>> locos;
    // UIDs run from 0x4000 to 0x4013, so the loco addresses in the mix (0x4006, 0x4009, 0x4002)
    // each have a window.
    for (int i = 0; i < 20; ++i) {
        locos.push_back(std::make_unique<Loco>(0x4000 + i));
        // The routes get a plain pointer; the unique_ptr keeps the object in place when the vector
        // grows.
        routes.locoWindows.add(locos.back().get());
    }
    Keys mm2(false), sensors(true);
    Mfx mfx;
    app.gWindowKeyboardMM2 = &mm2;
    routes.keyboards.add(&mm2);
    routes.keyboards.add(&sensors);
    routes.mfxWindows.add(&mfx);

    const QList<QByteArray> mix = {
        frame(0x04, true, bytes({0, 0, 0x40, 6, 1, 0xF4}), 6),
        frame(0x06, false, bytes({0, 0, 0x40, 9, 3, 1}), 6),
        frame(0x05, true, bytes({0, 0, 0x40, 2, 1}), 5),
        frame(0x11, true, bytes({0, 0x12, 0, 5, 0, 1, 0, 0x64}), 8),
        frame(0x0B, true, bytes({0, 0, 0x30, 4, 1, 1}), 6),
        frame(0x07, true, bytes({0, 0, 0x40, 6, 4, 3, 0x2A}), 7),
        frame(0x00, true, bytes({0x53, 0x38, 0x38, 1, 0x0B, 1, 1, 0x23}), 8),
        frame(0x18, true, bytes({0x53, 0x38, 0x38, 1, 3, 8, 0, 0x40}), 8),
        frame(0x30, true, bytes({0, 0, 0, 5, 1, 0}), 6),
        frame(0x03, false, bytes({1, 2, 3, 4}), 4),
    };
    CANMaster13 can(App::get());
    can.Init();
    for (auto _ : state) {
        for (const QByteArray &f : mix)
            can.ParseReplyBRWD(f);
    }
    // One iteration is the whole mix of ten frames, so 1000 iterations count as 10,000 items.
    state.SetItemsProcessed(state.iterations() * mix.size());
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations() * mix.size()), benchmark::Counter::kIsRate);
    // Clears the routes while the windows they point to still exist; these are locals and go when
    // the function returns.
    ReplyRoutes::resetForTests();
}
BENCHMARK(BM_ParseAndDispatch);

void BM_SplitDatagram(benchmark::State &state)
{
    QByteArray datagram;
    // Eight frames of 13 bytes make a 104-byte datagram; the item count below uses the same eight.
    for (int i = 0; i < 8; ++i)
        datagram.append(frame(0x04, true, bytes({0, 0, 0x40, 6, 1, 0xF4}), 6));
    for (auto _ : state)
        benchmark::DoNotOptimize(CANMaster13::SplitDatagram(datagram));
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_SplitDatagram);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
