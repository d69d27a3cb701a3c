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
    while (!pBuffer.isEmpty()) {
        if (pBuffer.at(0) != '\0') {
            const qsizetype next = pBuffer.indexOf('\0');
            pBuffer.remove(0, next < 0 ? pBuffer.size() : next);
            continue;
        }
        if (pBuffer.size() > 4 && quint8(pBuffer.at(4)) > 8) {
            pBuffer.remove(0, 1);
            continue;
        }
        return;
    }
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
