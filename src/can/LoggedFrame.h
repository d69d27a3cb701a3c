#pragma once
#include <QtGlobal>

class QByteArray;
class QString;

// What a frame row of the traffic log says about its frame: the row keeps the frame's bytes and
// makes its text only when it is shown or copied.
enum class LoggedFrame : quint8 {
    In,     // "in: " + the CAN view; a datagram that is not 13 bytes long notes its length
            // (every kind shows at most 1472 bytes, then "...")
    InCdb,  // "in: " + the CAN view + " cdb" (a CAN digital Bahn module frame)
    Out,    // "out: " + the CAN view
    OutZ21, // "out: " + the Z21 view
};

// The text of a frame row, without its time stamp.
QString LoggedFrameText(LoggedFrame kind, const char *bytes, qsizetype size);

// The views the traffic log shows of what went over a link. A CAN frame shows as
// "000E6F6A 7 00004001 0C 4F 1A 00" (bytes past 13 run on after the last group), a Z21 datagram
// as "0A00 4C2D  7E9A3B". Positions missing in a short input show as dashes.
QString CanFrameView(const QByteArray &frame);
QString Z21DatagramView(const QByteArray &datagram);
