#include "links/FrameStreamReceiver.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"

void FrameStreamReceiver::receive(const QByteArray &bytes, const Handler &handle)
{
    pBuffer.append(bytes);
    if (pHandling)
        return;
    pHandling = true;
    // Reset even when a handler throws, so the link keeps receiving.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{pHandling};
    QByteArray frame;
    while (takeFrame(frame))
        handle(frame);
}

void FrameStreamReceiver::dropUntilFrameStart()
{
    // Only a byte that no frame can have where it stands is dropped, one at a time, so a frame
    // of any priority and command is never cut into.
    const qsizetype size = pBuffer.size();
    qsizetype skip = 0;
    while (skip < size
           && (quint8(pBuffer.at(skip)) > kMaxFirstByte
               || (skip + 4 < size && quint8(pBuffer.at(skip + 4)) > kMaxDataLength)))
        ++skip;
    if (skip > 0)
        pBuffer.remove(0, skip);
}

bool FrameStreamReceiver::takeFrame(QByteArray &frame)
{
    if (pResynchronise)
        dropUntilFrameStart();
    if (pBuffer.size() < kFrameLength)
        return false;
    frame = pBuffer.left(kFrameLength);
    pBuffer.remove(0, kFrameLength);
    return true;
}

void HandleReceivedLinkFrame(CANMaster13 *can, const QByteArray &frame)
{
    App &app = App::get();
    const bool cdb = can && can->cdbIsCanDigitalBahnServiceCommand(frame);
    const bool boot = can && can->IsBootloaderReply(frame);
    const bool seek = can && app.gSyntaxCS2IgnoreCmdMfxSeek && can->IsMfxSeek(frame);
    const bool logging = ReplyRoutes::ProtocolLogOn();
    const QString view = App::gmConvertToCANviewString(frame);
    if (cdb) {
        if (logging)
            ReplyRoutes::get().AddProtocolLine(QStringLiteral("in: ") + view + QStringLiteral(" cdb"));
        if (app.takeRawReply)
            app.takeRawReply(frame, view + QStringLiteral(" cdb"));
        can->cdbParseReply(frame);
    }
    if ((cdb && !boot) || seek)
        return;
    if (logging && !cdb)
        ReplyRoutes::get().AddProtocolLine(QStringLiteral("in: ") + view);
    // A cdb bootloader answer has been shown already; the window takes one answer only.
    if (app.takeRawReply && !cdb)
        app.takeRawReply(frame, view);
    if (can)
        can->ParseReplyBRWD(frame);
}
