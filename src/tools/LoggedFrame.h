#pragma once
#include <QtGlobal>

class QString;

// What a frame row of the traffic log says about its frame: the row keeps the frame's bytes and
// makes its text only when it is shown or copied.
enum class LoggedFrame : quint8 {
    In,     // "in: " + the CAN view; a datagram that is not 13 bytes long notes its length
    InCdb,  // "in: " + the CAN view + " cdb" (a CAN digital Bahn module frame)
    Out,    // "out: " + the CAN view
    OutZ21, // "out: " + the Z21 view
};

// The text of a frame row, without its time stamp.
QString LoggedFrameText(LoggedFrame kind, const char *bytes, qsizetype size);
