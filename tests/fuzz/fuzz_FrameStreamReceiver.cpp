// Bytes from a TCP connection or a serial line: the input is a run of reads (each prefixed by
// one length byte) fed to the receive buffers of both links, whose frames go through the links'
// frame handling and the parser. A length of 0 is followed by a control byte: time passes (a
// pause on the line once it is 100 ms or more since the last read), or the program asks for a
// config file (ReceiverTime.h). Nothing may crash; every frame handed on is whole, the serial
// buffer hands on only frames that can start one and holds no more bytes than it may wait on,
// the TCP buffer loses no byte, and a minute after the last read no stream is still being
// collected.
#include "ReceiverTime.h"
#include "links/FrameStreamReceiver.h"

#include <cstdint>
#include <cstdlib>

namespace {
CANMaster13 *gCan = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    receivertime::start("fuzz_FrameStreamReceiver");
    gCan = new CANMaster13(App::get());
    gCan->Init();
    App::get().gSyntaxCS2IgnoreCmdMfxSeek = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CANMaster13 *can = gCan;
    receivertime::beginInput(can);

    FrameStreamReceiver tcp(false);
    FrameStreamReceiver serial(true);
    QByteArray all, handed;
    qint64 lastRead = platform::ticks();
    bool quietOnce = true; // the serial link's quiet timer runs once after a read
    auto serialFrame = [&](const QByteArray &frame) {
        if (frame.size() != FrameStreamReceiver::kFrameLength || quint8(frame.at(0)) > 0x1F
            || quint8(frame.at(4)) > 8)
            std::abort();
        HandleReceivedLinkFrame(can, frame, App::get().linkFront());
    };
    // The serial link decides the frame that ended a burst once the line has been quiet.
    auto lineQuiet = [&] {
        if (quietOnce || platform::ticks() - lastRead < FrameStreamReceiver::kGapTicks)
            return;
        quietOnce = true;
        serial.lineQuiet(serialFrame);
        if (serial.waitsForMore())
            std::abort();
    };
    size_t at = 0;
    while (at < size) {
        if (data[at] == 0) {
            if (at + 1 < size && receivertime::control(can, data[at + 1]) > 0)
                lineQuiet();
            at += 2;
            continue;
        }
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const QByteArray read(reinterpret_cast<const char *>(data + at + 1), qsizetype(length));
        at += 1 + length;
        all += read;
        tcp.receive(read, [&](const QByteArray &frame) {
            if (frame.size() != FrameStreamReceiver::kFrameLength)
                std::abort();
            handed += frame;
            HandleReceivedLinkFrame(can, frame, App::get().linkFront());
        });
        lastRead = platform::ticks();
        serial.receive(read, serialFrame, lastRead);
        quietOnce = !serial.waitsForMore();
        if (tcp.pending().size() >= FrameStreamReceiver::kFrameLength
            || serial.pending().size() >= FrameStreamReceiver::kMaxHeld)
            std::abort();
    }
    // The line falls quiet, then a minute passes.
    receivertime::pass(FrameStreamReceiver::kGapTicks * 1000 / platform::kTicksPerSecond);
    lineQuiet();
    receivertime::endInput();
    if (handed + tcp.pending() != all)
        std::abort();
    if (can->pListLength != 0)
        std::abort();
    return 0;
}
