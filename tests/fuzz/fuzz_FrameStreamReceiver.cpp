// Bytes from a TCP connection or a serial line: the input is a run of reads (each prefixed by
// one length byte; a length of 0 is a pause on the line) fed to the receive buffers of both
// links, whose frames go through the links' frame handling and the parser. Nothing may crash;
// every frame handed on is whole, the serial buffer hands on only frames that can start one and
// holds no more bytes than it may wait on, and the TCP buffer loses no byte.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "links/FrameStreamReceiver.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CANMaster13 *can = [] {
        auto *c = new CANMaster13(App::get());
        c->Init();
        App::get().gSyntaxCS2IgnoreCmdMfxSeek = true;
        // Log lines are built but not kept: a log growing from input to input would make
        // every input look like a leak, and each leak check costs milliseconds.
        ReplyRoutes::get().protocolLog = [](const QString &) {};
        return c;
    }();
    can->InitListBuffer({});
    can->InitStatusDatenBuffer();

    FrameStreamReceiver tcp(false);
    FrameStreamReceiver serial(true);
    QByteArray all, handed;
    qint64 ticks = 0;
    auto serialFrame = [&](const QByteArray &frame) {
        if (frame.size() != FrameStreamReceiver::kFrameLength || quint8(frame.at(0)) > 0x1F
            || quint8(frame.at(4)) > 8)
            std::abort();
        HandleReceivedLinkFrame(can, frame, App::get().linkFront());
    };
    size_t at = 0;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const QByteArray read(reinterpret_cast<const char *>(data + at + 1), qsizetype(length));
        at += 1 + length;
        if (read.isEmpty()) {
            ticks += FrameStreamReceiver::kGapTicks;
            serial.lineQuiet(serialFrame);
            if (serial.waitsForMore())
                std::abort();
            continue;
        }
        all += read;
        tcp.receive(read, [&](const QByteArray &frame) {
            if (frame.size() != FrameStreamReceiver::kFrameLength)
                std::abort();
            handed += frame;
            HandleReceivedLinkFrame(can, frame, App::get().linkFront());
        });
        serial.receive(read, serialFrame, ticks);
        if (tcp.pending().size() >= FrameStreamReceiver::kFrameLength
            || serial.pending().size() >= FrameStreamReceiver::kMaxHeld)
            std::abort();
    }
    if (handed + tcp.pending() != all)
        std::abort();
    return 0;
}
