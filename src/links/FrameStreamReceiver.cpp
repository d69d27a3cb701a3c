#include "links/FrameStreamReceiver.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"
#include "tools/LoggedFrame.h"

#include <QTimer>

QTimer *NewReadMoreTimer(QObject *owner, std::function<void()> readMore)
{
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(readMore));
    return timer;
}

void FrameStreamReceiver::receive(const QByteArray &bytes, const Handler &handle)
{
    pBuffer.append(bytes);
    if (pHandling)
        return;
    pHandling = true;
    // Reset even when a handler throws, so the link keeps receiving.
    struct Reset
    {
        FrameStreamReceiver &r;
        ~Reset()
        {
            r.pBuffer.remove(0, r.pHead);
            r.pHead = 0;
            r.pHandling = false;
        }
    } reset{*this};
    QByteArray frame;
    while (takeFrame(frame))
        handle(frame);
}

void FrameStreamReceiver::dropUntilFrameStart()
{
    // Only a byte that no frame can have where it stands is dropped, one at a time, so a frame
    // of any priority and command is never cut into.
    const qsizetype size = pBuffer.size();
    qsizetype skip = pHead;
    while (skip < size
           && (quint8(pBuffer.at(skip)) > kMaxFirstByte
               || (skip + 4 < size && quint8(pBuffer.at(skip + 4)) > kMaxDataLength)))
        ++skip;
    pHead = skip;
}

bool FrameStreamReceiver::takeFrame(QByteArray &frame)
{
    if (pResynchronise)
        dropUntilFrameStart();
    if (pBuffer.size() - pHead < kFrameLength)
        return false;
    frame = pBuffer.mid(pHead, kFrameLength);
    pHead += kFrameLength;
    return true;
}

void HandleReceivedLinkFrame(CANMaster13 *can, const QByteArray &frame)
{
    App &app = App::get();
    const bool cdb = can && can->cdbIsCanDigitalBahnServiceCommand(frame);
    const bool boot = can && can->IsBootloaderReply(frame);
    const bool seek = can && app.gSyntaxCS2IgnoreCmdMfxSeek && can->IsMfxSeek(frame);
    const ReplyRoutes &routes = ReplyRoutes::get();
    // The text of the frame only when a raw-sending window waits for it.
    const QString view = app.takeRawReply ? App::gmConvertToCANviewString(frame) : QString();
    if (cdb) {
        routes.AddProtocolFrame(LoggedFrame::InCdb, frame);
        if (app.takeRawReply)
            app.takeRawReply(frame, view + QStringLiteral(" cdb"));
        can->cdbParseReply(frame);
    }
    if ((cdb && !boot) || seek)
        return;
    if (!cdb)
        routes.AddProtocolFrame(LoggedFrame::In, frame);
    // A cdb bootloader answer has been shown already; the window takes one answer only.
    if (app.takeRawReply && !cdb)
        app.takeRawReply(frame, view);
    if (can)
        can->ParseReplyBRWD(frame);
}
