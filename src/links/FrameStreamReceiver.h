#pragma once
#include <QByteArray>
#include <QList>

#include <functional>

class CANMaster13;
class LinkFront;
class QObject;
class QTimer;

// How much one event-loop turn takes from a link: a burst larger than the socket buffer must
// not hold the windows, so the rest waits for the next turn (after timers, input and painting).
// A UDP link reads what waits into a queue of its own and handles at most kFrames frames of it
// (a datagram of many frames is handled over several turns), reading and handling sharing
// kNanoseconds; a byte-stream link reads at most kStreamBytes (kFrames frames).
struct ReceiveBudget
{
    static constexpr int kFrames = 256;
    static constexpr qint64 kNanoseconds = 5'000'000;
    static constexpr qint64 kStreamBytes = 13 * kFrames;
    // Asked of the system for a socket's receive buffer, so a burst waits there, not lost.
    static constexpr int kSocketBufferBytes = 4 * 1024 * 1024;
};

// A zero-interval single-shot timer owned by `owner` that calls `readMore`: started when a turn's
// budget left data waiting.
QTimer *NewReadMoreTimer(QObject *owner, std::function<void()> readMore);

// The receive buffer of a byte-stream link (TCP, serial): the bytes that arrive are kept until
// they make whole 13-byte CAN frames, and every frame is handed on once, in arrival order. A
// frame split over several reads is joined; several frames in one read are all handed on.
//
// Handling a frame may run the event loop (a wait somewhere in a window), and more bytes may
// arrive then. Such a nested call only appends its bytes: the call already running hands them
// on after the frame it is busy with, so frames are never handled inside one another.
//
// With resynchronisation on (the serial line, which can lose a byte or gain one), the receiver
// checks where frames begin. A frame can start only with a byte of 0x00 to 0x1F (priority and
// the top bit of the command) and has a DLC of at most 8; a frame of ordinary traffic also has a
// known command (either response bit), zero bytes after its data, and a sender that has been
// seen before. A frame that passes all of that and is not contradicted by the bytes that follow
// it is handed on at once (from a sender not seen before, once the start of the next frame or a
// pause confirms it). A frame that fails, or whose next bytes cannot start a frame, is held
// until the bytes after it tell where the frames begin: when a position up to 12 bytes on starts
// such a frame (and the frame after it does not contradict it), the bytes before it are a
// damaged or stray piece and are dropped; when none does, the frame is handed on as it stands (a
// frame of a kind this receiver does not know). A pause on the line marks where the next frame
// begins: no frame spans one, and a frame that ends a burst is handed on once the line has been
// quiet (lineQuiet). So after one lost or extra byte at most the damaged frame and the one after
// it are lost (rarely one more, when frames of zeros arrive a byte at a time), and ordinary
// traffic without a fault is handed on exactly.
class FrameStreamReceiver
{
public:
    static constexpr qsizetype kFrameLength = 13;
    static constexpr quint8 kMaxFirstByte = 0x1F;
    static constexpr quint8 kMaxDataLength = 8;
    // Bytes that may wait for the bytes after them before the frame boundary is decided: the
    // frame, the positions up to 12 bytes on, and the frame after each.
    static constexpr qsizetype kMaxHeld = 3 * kFrameLength - 1;
    // A pause of this many ticks or more before a read marks a frame boundary.
    static constexpr qint64 kGapTicks = 6;
    using Handler = std::function<void(const QByteArray &frame)>;

    explicit FrameStreamReceiver(bool resynchronise) : pResynchronise(resynchronise) {}

    void receive(const QByteArray &bytes, const Handler &handle);
    // The same, with the time of the read in ticks: a pause before it marks a frame boundary.
    void receive(const QByteArray &bytes, const Handler &handle, qint64 nowTicks);
    // The line has been quiet since the last read: the frame that ended the burst is decided
    // without waiting for bytes after it.
    void lineQuiet(const Handler &handle);
    // A whole frame waits for the bytes after it (the link asks lineQuiet after a pause).
    bool waitsForMore() const { return pResynchronise && pBuffer.size() - pHead >= kFrameLength; }
    // Forgets the bytes not yet handed on (a new connection, a port opened anew).
    void clear()
    {
        pBuffer.clear();
        pHead = 0;
        pGapAt = -1;
        pQuiet = false;
    }
    // Bytes waiting for the rest of their frame.
    QByteArray pending() const { return pBuffer.mid(pHead); }

private:
    enum class Step { Take, Drop, Wait };
    void run(const Handler &handle);
    bool takeFrame(QByteArray &frame);
    Step decide(qsizetype *drop) const;
    // What the bytes from `at` on say about a frame starting there.
    qsizetype available(qsizetype at) const { return pBuffer.size() - at; }
    quint8 byteAt(qsizetype at) const { return quint8(pBuffer.at(at)); }
    bool canStart(qsizetype at) const;    // first byte and DLC, as far as they are there
    bool looksOrdinary(qsizetype at) const; // every byte there fits a frame of ordinary traffic
    bool spansGap(qsizetype at) const { return pGapAt > at && pGapAt < at + kFrameLength; }
    bool knownSender(qsizetype at) const;
    void noteSender(const QByteArray &frame);

    // Frames are taken from pHead on; the handed-on bytes in front of it are dropped once per
    // receive, not once per frame.
    QByteArray pBuffer;
    qsizetype pHead = 0;
    bool pResynchronise = false;
    bool pHandling = false;
    // Where the bytes after a pause begin in pBuffer (-1: none held).
    qsizetype pGapAt = -1;
    qint64 pLastRead = -1;
    bool pQuiet = false;
    // Senders of frames handed on as ordinary traffic, newest last.
    QList<quint16> pSenders;
};

// What the TCP and the serial link do with one received frame. CAN digital Bahn module frames
// are logged with " cdb" and go to the module parser; of them only bootloader answers also go
// to the reply parser. With the builder's setting gSyntaxCS2IgnoreCmdMfxSeek set, mfx seek frames
// leave no trace. Every other frame is logged "in: " + its view, shown to a raw-sending window
// that waits for an answer (asked through the link's front), and parsed.
void HandleReceivedLinkFrame(CANMaster13 *can, const QByteArray &frame, LinkFront &front);
