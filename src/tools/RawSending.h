#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

// What the raw-sending window does with the text the operator types, apart from its widgets:
// reading a hex line, the line-end and check bytes, fitting a message to a CAN frame, and
// waiting for the frame that answers it.
namespace rawsending {

// One line as it will be sent, or why it cannot be.
struct TypedLine
{
    QByteArray bytes;
    QString error; // empty when the line can be sent
};

// The lines of the field, split at LF (a CR before it is dropped); empty lines are left out.
QStringList SplitLines(const QString &field);

// A hex line: pairs of hex digits (any letter case) are bytes; blanks and tabs separate groups,
// and a lone digit before a separator or the end counts as 0X. "0x" or "0X" may stand before a
// group. Any other character makes the line an error that names it and its position (1-based).
TypedLine ReadHexLine(const QString &line);

// Appends CR, then LF, then the LocoNet check byte over everything before it, as ticked.
QByteArray AppendSuffix(QByteArray bytes, bool cr, bool lf, bool checkByte);

// True when the link the settings choose now carries 13-byte CAN frames: TCP, UDP to a CAN
// central (device kind 13 or 14) and the serial CAN interface (device kind 9).
bool ActiveLinkCarriesCANFrames();

// Completes a message with zero bytes to 13, or cuts it to 13.
QByteArray FitToCANFrame(QByteArray bytes);

// What one press of the send button puts on the link: a message per non-empty line, each with
// its suffix and, on a link with CAN frames, made exactly 13 bytes long. Nothing is sent when a
// line is refused or no line holds a byte; `note` then says why, for the reply list.
struct Prepared
{
    QList<QByteArray> messages;
    QString note;
};
Prepared PrepareMessages(const QString &field, bool hex, bool cr, bool lf, bool checkByte,
                         bool canFrames);

// The kind of data the window sends: CAN frames, the only kind it knows.
inline constexpr qint64 kDeviceCANFrames = 2;

// The whole field as one message, not cut into lines. In hex mode the field is cut at blanks
// only (line ends stay inside a group); a group of odd length gets a 0 in front ("123" is
// 01 23), everything but hex digits is dropped, and for CAN frames the digits are completed
// with zeros or cut to 26, so the message is exactly 13 bytes. In ASCII mode the message is
// the text itself (UTF-8). The suffix follows as for a line.
QByteArray WholeFieldAsOneMessage(const QString &field, bool hex, bool cr, bool lf, bool checkByte,
                                  qint64 deviceType);

// Waits for the frame that answers a sent one. The answer to a CAN command carries the same
// command with the response bit set; anything else sent (a frame that is itself an answer, or
// bytes on a link without CAN frames) is answered by the first frame that arrives. While
// armed, the watch receives every frame the links pass on (App::takeRawReply); it gives up
// after kTimeoutTicks. It lets go of the links when it is disarmed, answered, timed out or
// destroyed, so a closed window receives nothing.
class ReplyWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutTicks = 180; // 3 seconds

    explicit ReplyWatch(QObject *parent = nullptr);
    ~ReplyWatch() override;

    // Waits for the answer to `sent` (the last message sent); `canFrames`: the link carries CAN
    // frames. A new arm replaces the wait before it.
    void Arm(const QByteArray &sent, bool canFrames);
    void Disarm();
    bool IsWaiting() const { return pWaiting; }
    // True when `frame` answers what was sent.
    bool Answers(const QByteArray &frame) const;
    // A frame a link passed on.
    void Offer(const QByteArray &frame, const QString &view);

signals:
    void replied(const QString &view);
    void timedOut();

private:
    QTimer *pTimer = nullptr;
    bool pWaiting = false;
    int pCommand = -1; // the awaited command; -1 when any frame answers
};

} // namespace rawsending
