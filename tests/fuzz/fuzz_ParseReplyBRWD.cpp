// Received bus traffic: the input is a run of UDP datagrams (each prefixed by one length byte)
// handed to one link's parser, so frames of every command, config streams cut into datagrams and
// description answers meet the same receiver state. A length of 0 is followed by a control
// byte: time passes, or the program asks for a config file (ReceiverTime.h), so streams that
// stop and asks that go unanswered run out between the datagrams. Nothing may crash, what the
// receiver keeps must stay within its bounds, and a minute after the last datagram no stream
// is still being collected.
#include "ReceiverTime.h"

#include <cstdint>
#include <cstdlib>

namespace {
CANMaster13 *gCan = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    receivertime::start("fuzz_ParseReplyBRWD");
    gCan = new CANMaster13(App::get());
    gCan->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CANMaster13 *can = gCan;
    receivertime::beginInput(can);
    ReplyRoutes::get().responseToDataAvailable = [](int, const QByteArray &content, int, const QString &) {
        // Every byte that is not UTF-8 is replaced by three: the text is counted in characters.
        if (QString::fromUtf8(content).size() > CANMaster13::kMaxStreamBytes + 16)
            std::abort();
    };

    size_t at = 0;
    while (at < size) {
        if (data[at] == 0) {
            if (at + 1 < size)
                receivertime::control(can, data[at + 1]);
            at += 2;
            continue;
        }
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const QByteArray datagram(reinterpret_cast<const char *>(data + at + 1), qsizetype(length));
        at += 1 + length;
        for (const QByteArray &frame : CANMaster13::SplitDatagram(datagram))
            can->ParseReplyBRWD(frame);
        if (can->pListBuffer.size() > can->pListLength + 8 && !can->pListBuffer.isEmpty())
            std::abort();
        if (can->pStatusDatenBuffer.size() > CANMaster13::kMaxStatusDatenBytes)
            std::abort();
    }
    receivertime::endInput();
    // A minute after its last frame no stream is collected any more: its watch has cut it off.
    if (can->pListLength != 0)
        std::abort();
    return 0;
}
