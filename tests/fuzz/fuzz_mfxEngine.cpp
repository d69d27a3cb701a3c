// The mfx engine and its structure walk against inputs of two kinds, chosen by the first byte:
//
// - even: a decoder built from the input walks. The bytes after the walk options are records of
//   three bytes (address word high, low, value) that fill the decoder's CV memory; every request
//   is answered at once from it (a CV never set answers without a value). Whatever the structure
//   (blocks that overlap, groups among the root elements, offsets listed twice, counts of
//   255 x 255), the walk must end, within a budget of three tries for every element the
//   structure can hold.
// - odd: a run of operations (start a walk, answer the request that is out, answer something
//   else, fail a read, acknowledge a write, cancel, let the engine step on) in any order and of
//   any content.
//
// Nothing may crash or hang, and the decoder model must stay within its bounds.
#include "app/App.h"
#include "mfx/MfxEngine.h"

#include <QCoreApplication>
#include <QMap>

#include <cstdint>
#include <cstdlib>

namespace {

QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "fuzz_mfxEngine";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    return app;
}

void checkBounds(const MfxDecoderModel &m)
{
    if (m.rootElements.size() > MfxDecoderModel::kMaxRows || m.groupOffsets.size() > 16)
        std::abort();
    for (const auto &list : m.directory)
        if (list.size() > MfxDecoderModel::kMaxRows)
            std::abort();
    if (m.pOffsetSensorCVCounter < 0 || m.pOffsetSensorCVCounter > 4)
        std::abort();
}

MfxWalkOptions optionsOf(int bits)
{
    MfxWalkOptions o;
    o.readMotor = bits & 1;
    o.readLegacy = bits & 2;
    o.readFuncMap = bits & 4;
    o.readSemaphoreKonfig = bits & 8;
    o.readTelemetrie = bits & 16;
    o.prefixByte = (bits >> 5) & 3;
    return o;
}

void walkDecoder(const uint8_t *data, size_t size)
{
    QMap<int, int> memory; // index << 10 | cv -> value
    for (size_t at = 2; at + 3 <= size; at += 3)
        memory[((data[at] << 8) | data[at + 1]) & 0xFFFF] = data[at + 2];
    const auto value = [&memory](qint64 cv, qint64 index) {
        return memory.value(int(index << 10 | (cv & 0x3FF)), -1);
    };
    // The budget from the structure as the decoder shows it: the root's elements, sixteen group
    // offsets and descriptions, every CV up to 1023, and the mapping reads, three tries each.
    const qint64 rootCount = std::max(0, value(0, 5));
    const qint64 budget = 3 * (2 + rootCount + 16 + 16 + 1024 + 8);

    MfxEngine engine;
    engine.SetLocalID(0x4006);
    qint64 sent = 0;
    engine.setSender([&](const MfxStep &step, qint64) {
        switch (step.kind) {
        case MfxStep::Read:
        case MfxStep::Description: {
            ++sent;
            const qint64 count = step.kind == MfxStep::Description ? 6 : step.count;
            for (qint64 k = 0; k < count; ++k) {
                const int v = value(step.cv, step.index + k);
                if (v < 0)
                    engine.ResponseToCVReadFailed(step.cv, step.index + k);
                else
                    engine.ResponseToCVDataAvailable(step.cv, step.index + k, v);
            }
            break;
        }
        case MfxStep::Write:
        case MfxStep::Reset:
            engine.ResponseToWriteMfxCV(0x4006, step.cv, step.index, true);
            break;
        default:
            break;
        }
        return true;
    });
    if (!engine.StartWalk(optionsOf(size > 1 ? data[1] : 0)))
        std::abort();
    // Every request is answered, so nothing waits but the gap after the prefix write.
    while (engine.busy()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (sent > budget)
            std::abort(); // the walk does not end within its budget
        checkBounds(engine.model());
    }
    checkBounds(engine.model());
}

void runOperations(const uint8_t *data, size_t size)
{
    MfxEngine engine;
    engine.SetLocalID(0x4006);
    MfxStep out;
    bool haveOut = false;
    engine.setSender([&](const MfxStep &step, qint64) {
        out = step;
        haveOut = true;
        return true;
    });

    size_t at = 1;
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    int steps = 0;
    while (at < size && ++steps < 4000) {
        const int op = next() % 9;
        switch (op) {
        case 0:
            engine.StartWalk(optionsOf(next()));
            break;
        case 1: // the answer the outstanding request waits for, with any value
            if (haveOut) {
                const qint64 span = out.kind == MfxStep::Description ? 6 : std::max<qint64>(1, out.count);
                const qint64 k = next() % span;
                engine.ResponseToCVDataAvailable(out.cv, out.index + k, next());
            }
            break;
        case 2: { // any answer
            const int hi = next();
            engine.ResponseToCVDataAvailable(((hi & 3) << 8) | next(), hi >> 2, next());
            break;
        }
        case 3:
            if (haveOut)
                engine.ResponseToCVReadFailed(out.cv, out.index);
            break;
        case 4:
            engine.ResponseToWriteMfxCV(0x4006, haveOut ? out.cv : next(), haveOut ? out.index : next(), next() & 1);
            break;
        case 5:
            engine.ResponseToUserCancellation();
            break;
        case 6: {
            const int hi = next();
            engine.ReadCVs(((hi & 7) << 8) | next(), next() % 70, 1 + next() % 20);
            break;
        }
        case 7:
            engine.SendSingleCVMFXValue(next() * 5, next() % 70, next());
            break;
        default:
            QCoreApplication::processEvents();
            break;
        }
        checkBounds(engine.model());
    }
    QCoreApplication::processEvents();
    checkBounds(engine.model());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    App &app = App::get();
    app.gDevice = 13;
    // Long time-outs: whether a step times out is decided by the input's own answers, not the
    // clock; the shortest gap after a write.
    app.gDelayTicksBetweenMfxCVRead = 0;
    app.gDelayTicksTimeoutMfxCVWrite = 100000;
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        walkDecoder(data, size);
    else
        runOperations(data, size);
    return 0;
}
