// Answers in any order and of any content for the mfx engine and its structure walk: the input is
// a run of operations (start a walk, answer the request that is out, answer something else, fail
// a read, acknowledge a write, cancel, let the engine step on). Nothing may crash or hang, and
// the decoder model must stay within its bounds.
#include "app/App.h"
#include "mfx/MfxEngine.h"

#include <QCoreApplication>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    App &app = App::get();
    app.gDevice = 13;
    // Long times: whether a step times out is decided by the input's own answers, not the clock.
    app.gDelayTicksBetweenMfxCVRead = 100000;
    app.gDelayTicksTimeoutMfxCVWrite = 100000;

    MfxEngine engine;
    engine.SetLocalID(0x4006);
    MfxStep out;
    bool haveOut = false;
    engine.setSender([&](const MfxStep &step, qint64) {
        out = step;
        haveOut = true;
        return true;
    });

    size_t at = 0;
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    int steps = 0;
    while (at < size && ++steps < 4000) {
        const int op = next() % 9;
        switch (op) {
        case 0: {
            MfxWalkOptions o;
            const int bits = next();
            o.readMotor = bits & 1;
            o.readLegacy = bits & 2;
            o.readFuncMap = bits & 4;
            o.readSemaphoreKonfig = bits & 8;
            o.readTelemetrie = bits & 16;
            o.prefixByte = (bits >> 5) & 3;
            engine.StartWalk(o);
            break;
        }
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
    return 0;
}
