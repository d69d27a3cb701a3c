#pragma once
// Small, independent helpers for the central's 13-byte CAN frames, written for tests: they
// build and take apart frames without the program's own code, so a test can tell the program's
// faults from its own.
//
// Frame layout: byte 0 = 0x00 (priority bits, which make byte 0 non-zero, are accepted when
// parsing), byte 1 = command << 1 | response bit, bytes 2-3 = sender hash (high byte first),
// byte 4 = DLC, bytes 5-12 = data bytes 0-7 (unused ones 0x00). Multi-byte values are big-endian.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The command codes a test meets most often.
namespace cmd {
constexpr quint8 System = 0x00;
constexpr quint8 LocoSpeed = 0x04;
constexpr quint8 LocoDirection = 0x05;
constexpr quint8 LocoFunction = 0x06;
constexpr quint8 ConfigRead = 0x07;
constexpr quint8 ConfigWrite = 0x08;
constexpr quint8 Accessory = 0x0B;
constexpr quint8 S88Poll = 0x10;
constexpr quint8 S88Event = 0x11;
constexpr quint8 Ping = 0x18;
constexpr quint8 Bootloader = 0x1B;
constexpr quint8 StatusData = 0x1D;
constexpr quint8 ConfigQuery = 0x20;
constexpr quint8 ConfigStream = 0x21;
constexpr quint8 MemoryRoute = 0x30;
} // namespace cmd

// One frame: 0x00, command << 1 | response, hash, DLC, data padded with 0x00 to 8 bytes.
// dlc < 0 means "the number of data bytes given". Data beyond 8 bytes is cut.
QByteArray makeFrame(quint8 command, bool response, quint16 hash, const QByteArray &data = {},
                     int dlc = -1);

// Big-endian pieces for building data bytes.
QByteArray be16(quint16 value);
QByteArray be32(quint32 value);

// A frame taken apart. Bytes missing from a short input read as 0; `complete` tells whether the
// input had at least 13 bytes.
struct ParsedFrame
{
    bool complete = false;
    quint8 command = 0;  // ((byte0 * 256 + byte1) >> 1) & 0xFF
    bool response = false;
    quint16 hash = 0;
    quint8 dlc = 0;
    quint8 data[8] = {};

    quint32 uid() const;             // data bytes 0-3
    quint16 word(int at) const;      // two data bytes from `at`, high byte first
    QByteArray dataBytes() const;    // all 8 data bytes
};
ParsedFrame parseFrame(const QByteArray &frame);

// "00 30 47 11 00 ..." (upper-case, blank-separated); the inverse accepts blanks anywhere.
QString hex(const QByteArray &bytes);
QByteArray fromHex(const QString &text);

// CRC-16/CCITT-FALSE (poly 0x1021, init 0xFFFF, no reflection, no final XOR).
quint16 crc16(const QByteArray &bytes);

// The config stream's compressed form: 4-byte big-endian text length + zlib stream (default
// level). inflateStream undoes it; it returns false on any fault (bad prefix, broken zlib data,
// length mismatch, more than 16 MiB).
QByteArray compressStream(const QByteArray &text);
bool inflateStream(const QByteArray &streamData, QByteArray *text);

// True for the config names whose stream is compressed: "loks", "mags", "gbs", "fs",
// "lokstat", "magstat", "gbsstat", "fsstat" and every name beginning with "gbs-" (lower-cased).
bool isCompressedStreamName(const QString &name);

// A CAN hash derived from a UID (used for the hash field of scripted bus devices' answers):
// x = hi16 ^ lo16, result = ((x & 0xFF) | 0x03) << 8 | ((x >> 8) & 0x7F).
quint16 hashFromUid(quint32 uid);

} // namespace testsupport
