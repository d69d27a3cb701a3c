#include "links/FrameStreamReceiver.h"

#include "can/CANMaster13.h"
#include "can/CanSettings.h"
#include "can/LoggedFrame.h"
#include "can/ReplySinks.h"
#include "links/LinkFront.h"

#include <QTimer>

#include <algorithm>

QTimer *NewReadMoreTimer(QObject *owner, std::function<void()> readMore)
{
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(readMore));
    return timer;
}

namespace {

// The commands of the central's CAN protocol (command << 1 | response bit in byte 1, the top bit
// of the command in bit 0 of byte 0): system, loco discovery and mfx binding, loco speed,
// direction and function, config read and write, accessories, S88 polling and events, SX1,
// ping, update offer, config data, bootloader, status data, config data streams and memory
// routes. The CAN digital Bahn modules' service commands (0x00 to 0x03) are among them.
constexpr bool isKnownCommand(int command)
{
    return command <= 0x0C || (command >= 0x10 && command <= 0x12)
           || (command >= 0x18 && command <= 0x1D) || (command >= 0x20 && command <= 0x22)
           || command == 0x30;
}

// How many senders of ordinary frames are remembered.
constexpr qsizetype kMaxSenders = 64;

} // namespace

void FrameStreamReceiver::receive(const QByteArray &bytes, const Handler &handle)
{
    if (!bytes.isEmpty())
        pQuiet = false;
    pBuffer.append(bytes);
    run(handle);
}

void FrameStreamReceiver::receive(const QByteArray &bytes, const Handler &handle, qint64 nowTicks)
{
    if (!bytes.isEmpty()) {
        // Bytes held from before a pause: the new ones start a frame of their own.
        if (pLastRead >= 0 && nowTicks - pLastRead >= kGapTicks && pBuffer.size() > pHead)
            pGapAt = pBuffer.size();
        pLastRead = nowTicks;
    }
    receive(bytes, handle);
}

void FrameStreamReceiver::lineQuiet(const Handler &handle)
{
    pQuiet = true;
    run(handle);
}

void FrameStreamReceiver::run(const Handler &handle)
{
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
            r.pGapAt = r.pGapAt > r.pHead ? r.pGapAt - r.pHead : -1;
            r.pHead = 0;
            r.pHandling = false;
        }
    } reset{*this};
    QByteArray frame;
    while (takeFrame(frame))
        handle(frame);
}

bool FrameStreamReceiver::canStart(qsizetype at) const
{
    const qsizetype n = available(at);
    return n > 0 && byteAt(at) <= kMaxFirstByte && (n < 5 || byteAt(at + 4) <= kMaxDataLength);
}

bool FrameStreamReceiver::looksOrdinary(qsizetype at) const
{
    if (!canStart(at))
        return false;
    const qsizetype n = std::min(available(at), kFrameLength);
    if (n >= 2 && !isKnownCommand((byteAt(at) & 1) << 7 | byteAt(at + 1) >> 1))
        return false;
    // The bytes after the data are zero.
    for (qsizetype i = 5 + (n >= 5 ? byteAt(at + 4) : kMaxDataLength); i < n; ++i)
        if (byteAt(at + i) != 0)
            return false;
    return true;
}

bool FrameStreamReceiver::knownSender(qsizetype at) const
{
    return available(at) >= 4 && pSenders.contains(quint16(byteAt(at + 2) << 8 | byteAt(at + 3)));
}

void FrameStreamReceiver::noteSender(const QByteArray &frame)
{
    const quint16 hash = quint16(quint8(frame.at(2)) << 8 | quint8(frame.at(3)));
    if (pSenders.contains(hash))
        return;
    if (pSenders.size() >= kMaxSenders)
        pSenders.removeFirst();
    pSenders.append(hash);
}

FrameStreamReceiver::Step FrameStreamReceiver::decide(qsizetype *drop) const
{
    const qsizetype head = pHead;
    if (available(head) == 0)
        return Step::Wait;
    // A byte no frame can have where it stands (first byte, DLC) never starts one.
    if (!canStart(head)) {
        *drop = 1;
        return Step::Drop;
    }
    if (available(head) < kFrameLength)
        return Step::Wait;
    const qsizetype next = head + kFrameLength;
    const bool ordinary = looksOrdinary(head) && !spansGap(head);
    if (ordinary && available(next) > 0 && looksOrdinary(next)) {
        // A sender not seen before waits for the start of the frame after it (its first byte,
        // command and DLC), unless the line has gone quiet.
        if (knownSender(head) || pQuiet || available(next) >= 5)
            return Step::Take;
        return Step::Wait;
    }
    if (ordinary && available(next) == 0) {
        if (knownSender(head) || pQuiet)
            return Step::Take;
        return Step::Wait;
    }
    // The frame here is unusual, or what follows it cannot start a frame: look for the boundary
    // up to 12 bytes on, nearest first. An ordinary frame here gives way only to one whose next
    // frame is whole and ordinary too (the fault may lie after it, not in it).
    for (qsizetype d = 1; d < kFrameLength; ++d) {
        const qsizetype at = head + d;
        if (available(at) == 0) {
            if (pQuiet)
                break;
            return Step::Wait;
        }
        if (!looksOrdinary(at) || spansGap(at))
            continue;
        if (available(at) < kFrameLength) {
            if (pQuiet)
                continue; // no more bytes are coming to complete it
            return Step::Wait;
        }
        const qsizetype after = at + kFrameLength;
        if (available(after) > 0 && !looksOrdinary(after))
            continue;
        // A frame of a sender seen before, one that begins after a pause, or one whose next
        // frame is whole and ordinary too.
        if (available(after) >= kFrameLength || (!ordinary && (knownSender(at) || pGapAt == at || pQuiet))) {
            *drop = d;
            return Step::Drop;
        }
        if (pQuiet)
            continue;
        return Step::Wait;
    }
    // No boundary nearby: a frame of a kind not known here, handed on as it stands.
    return Step::Take;
}

bool FrameStreamReceiver::takeFrame(QByteArray &frame)
{
    if (pResynchronise) {
        for (;;) {
            qsizetype drop = 0;
            const Step step = decide(&drop);
            if (step == Step::Wait)
                return false;
            if (step == Step::Drop) {
                pHead += drop;
                continue;
            }
            break;
        }
        if (looksOrdinary(pHead))
            noteSender(pBuffer.mid(pHead, 4));
    }
    if (pBuffer.size() - pHead < kFrameLength)
        return false;
    frame = pBuffer.mid(pHead, kFrameLength);
    pHead += kFrameLength;
    return true;
}

void HandleReceivedLinkFrame(CANMaster13 *can, const QByteArray &frame, LinkFront &front)
{
    const bool cdb = can && can->cdbIsCanDigitalBahnServiceCommand(frame);
    const bool boot = can && can->IsBootloaderReply(frame);
    const bool seek = can && can->Settings().gSyntaxCS2IgnoreCmdMfxSeek && can->IsMfxSeek(frame);
    const ReplyRoutes &routes = ReplyRoutes::get();
    // The text of the frame only when a raw-sending window waits for it.
    const QString view = front.WaitsForRawReply() ? CanFrameView(frame) : QString();
    if (cdb) {
        routes.AddProtocolFrame(LoggedFrame::InCdb, frame);
        if (front.WaitsForRawReply())
            front.TakeRawReply(frame, view + QStringLiteral(" cdb"));
        can->cdbParseReply(frame);
    }
    if ((cdb && !boot) || seek)
        return;
    if (!cdb)
        routes.AddProtocolFrame(LoggedFrame::In, frame);
    // A cdb bootloader answer has been shown already; the window takes one answer only.
    if (front.WaitsForRawReply() && !cdb)
        front.TakeRawReply(frame, view);
    if (can)
        can->ParseReplyBRWD(frame);
}
