// Received bus traffic: the input is a run of UDP datagrams (each prefixed by one length byte)
// handed to one link's parser, so frames of every command, config streams cut into datagrams and
// description answers meet the same receiver state. Nothing may crash, and what the receiver
// keeps must stay within its bounds.
#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CANMaster13 *can = [] {
        auto *c = new CANMaster13(App::get());
        c->Init();
        ReplyRoutes::get().responseToDataAvailable = [](int, const QByteArray &content, int, const QString &) {
            // Every byte that is not UTF-8 is replaced by three: the text is counted in characters.
            if (QString::fromUtf8(content).size() > CANMaster13::kMaxStreamBytes + 16)
                std::abort();
        };
        // Log lines are built but not kept: a log growing from input to input would make
        // every input look like a leak, and each leak check costs milliseconds.
        ReplyRoutes::get().protocolLog = [](const QString &) {};
        return c;
    }();
    can->InitListBuffer({});
    can->InitStatusDatenBuffer();

    size_t at = 0;
    while (at < size) {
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
    return 0;
}
