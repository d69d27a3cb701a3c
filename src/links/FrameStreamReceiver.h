#pragma once
#include <QByteArray>

#include <functional>

class CANMaster13;
class QObject;
class QTimer;

// How much one event-loop turn takes from a link: a burst larger than the socket buffer must
// not hold the windows, so the rest waits for the next turn (after timers, input and painting).
// A UDP link reads at most kDatagrams datagrams and spends at most kNanoseconds; a byte-stream
// link reads at most kStreamBytes (kDatagrams frames).
struct ReceiveBudget
{
    static constexpr int kDatagrams = 256;
    static constexpr qint64 kNanoseconds = 5'000'000;
    static constexpr qint64 kStreamBytes = 13 * kDatagrams;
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
// With resynchronisation on (the serial line, which can lose a byte), bytes in front of a frame
// that cannot start one are dropped: a frame's first byte holds its priority and the top bit of
// its command (0x00 to 0x1F), and its DLC (byte 4) is at most 8. Nothing else is assumed, so
// no valid frame is ever dropped or shifted; after a lost byte the line is back in step at the
// first byte that no frame can have where it stands.
class FrameStreamReceiver
{
public:
    static constexpr qsizetype kFrameLength = 13;
    static constexpr quint8 kMaxFirstByte = 0x1F;
    static constexpr quint8 kMaxDataLength = 8;
    using Handler = std::function<void(const QByteArray &frame)>;

    explicit FrameStreamReceiver(bool resynchronise) : pResynchronise(resynchronise) {}

    void receive(const QByteArray &bytes, const Handler &handle);
    // Forgets the bytes not yet handed on (a new connection, a port opened anew).
    void clear()
    {
        pBuffer.clear();
        pHead = 0;
    }
    // Bytes waiting for the rest of their frame.
    QByteArray pending() const { return pBuffer.mid(pHead); }

private:
    bool takeFrame(QByteArray &frame);
    void dropUntilFrameStart();

    // Frames are taken from pHead on; the handed-on bytes in front of it are dropped once per
    // receive, not once per frame.
    QByteArray pBuffer;
    qsizetype pHead = 0;
    bool pResynchronise = false;
    bool pHandling = false;
};

// What the TCP and the serial link do with one received frame. CAN digital Bahn module frames
// are logged with " cdb" and go to the module parser; of them only bootloader answers also go
// to the reply parser. With App::gSyntaxCS2IgnoreCmdMfxSeek set, mfx seek frames leave no trace.
// Every other frame is logged "in: " + its view, shown to a raw-sending window that waits for
// an answer, and parsed.
void HandleReceivedLinkFrame(CANMaster13 *can, const QByteArray &frame);
