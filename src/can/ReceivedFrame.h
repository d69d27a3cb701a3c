#pragma once
#include <QByteArray>
#include <QtGlobal>

// One received CAN frame taken apart by byte position. Bytes after the 13th are ignored; bytes
// missing from a short frame read as 0. The DLC is the length byte as sent: all eight data bytes
// are decoded whatever it says.
struct ReceivedFrame
{
    explicit ReceivedFrame(const QByteArray &frame);

    qint64 command = 0;    // 8 bits; priority bits of byte 0 dropped
    bool response = false;
    qint64 hash = 0;
    qint64 dlc = 0;
    qint64 d[8] = {};
    qint64 uid = 0;        // d0..d3, unsigned 32-bit
    QByteArray raw;        // the frame as received

    QByteArray dataBytes() const; // d0..d7
};
