/*
 * Builds the bytes that tests send and takes apart the bytes they receive. be16 and be32 supply
 * the high-byte-first numbers, makeFrame and parseFrame are opposites for whole frames, and
 * compressStream and inflateStream are opposites for the config stream. The functions keep no
 * state between calls, and broken input gives zeros, an empty array or false instead of an
 * exception.
 */
#include "CanFrames.h"

#include <QStringList>

#include <zlib.h>

namespace testsupport {

namespace {
constexpr qsizetype kMaxInflated = 16 * 1024 * 1024;
}

QByteArray makeFrame(quint8 command, bool response, quint16 hash, const QByteArray &data, int dlc)
{
    // Cutting to 8 bytes here keeps the padding count below from going negative: the 5 header
    // bytes and 8 data bytes make exactly 13.
    const QByteArray payload = data.left(8);
    QByteArray frame;
    frame.reserve(13);
    frame.append(char(0x00));
    // Command 0x18 as a response gives 0x18 * 2 + 1 = 0x31.
    frame.append(char(quint8((command << 1) | (response ? 1 : 0))));
    frame.append(be16(hash));
    // A given dlc is written as it is, even when it disagrees with the data, so a test can build a
    // frame whose length byte is wrong.
    frame.append(char(quint8(dlc < 0 ? payload.size() : dlc)));
    frame.append(payload);
    frame.append(QByteArray(13 - frame.size(), '\0'));
    return frame;
}

QByteArray be16(quint16 value)
{
    QByteArray out;
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
    return out;
}

QByteArray be32(quint32 value)
{
    return be16(quint16(value >> 16)) + be16(quint16(value & 0xFFFF));
}

quint32 ParsedFrame::uid() const
{
    return (quint32(data[0]) << 24) | (quint32(data[1]) << 16) | (quint32(data[2]) << 8) | data[3];
}

quint16 ParsedFrame::word(int at) const
{
    // Offset 6 is the last that still has a second byte (6 and 7). The 0 for other offsets looks
    // the same as a real zero word.
    if (at < 0 || at > 6)
        return 0;
    return quint16((data[at] << 8) | data[at + 1]);
}

QByteArray ParsedFrame::dataBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(data), 8);
}

ParsedFrame parseFrame(const QByteArray &frame)
{
    auto at = [&](int i) -> quint8 { return i < frame.size() ? quint8(frame[i]) : 0; };
    ParsedFrame f;
    f.complete = frame.size() >= 13;
    // The command's top bit lies in byte 0, so both bytes are joined before the shift; the mask
    // then drops the priority bits above it.
    const unsigned head = (unsigned(at(0)) << 8) | at(1);
    f.command = quint8((head >> 1) & 0xFF);
    f.response = head & 1;
    f.hash = quint16((at(2) << 8) | at(3));
    f.dlc = at(4);
    for (int i = 0; i < 8; ++i)
        f.data[i] = at(5 + i);
    return f;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QByteArray fromHex(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    return QByteArray::fromHex(digits.toLatin1());
}

quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray compressStream(const QByteArray &text)
{
    uLongf size = compressBound(uLong(text.size()));
    QByteArray z(qsizetype(size), '\0');
    if (compress(reinterpret_cast<Bytef *>(z.data()), &size,
                 reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size())) != Z_OK)
        return {};
    // size went in as the buffer's capacity and came back as the bytes written, so the unused end
    // is cut off.
    z.resize(qsizetype(size));
    return be32(quint32(text.size())) + z;
}

bool inflateStream(const QByteArray &streamData, QByteArray *text)
{
    text->clear();
    if (streamData.size() < 4)
        return false;
    const quint32 expected = (quint32(quint8(streamData[0])) << 24)
        | (quint32(quint8(streamData[1])) << 16) | (quint32(quint8(streamData[2])) << 8)
        | quint8(streamData[3]);
    // Checked before the buffer is made, so a broken prefix cannot ask for gigabytes.
    if (expected > kMaxInflated)
        return false;
    QByteArray out(qsizetype(expected), '\0');
    uLongf size = expected;
    const int rc = uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                              reinterpret_cast<const Bytef *>(streamData.constData() + 4),
                              uLong(streamData.size() - 4));
    // An empty text compresses too, and its buffer of size 0 makes zlib report Z_BUF_ERROR.
    if (expected == 0 && rc == Z_BUF_ERROR)
        return true;
    // A stream shorter than its prefix says still gives Z_OK, and only the size tells.
    if (rc != Z_OK || size != expected)
        return false;
    *text = out;
    return true;
}

bool isCompressedStreamName(const QString &name)
{
    static const QStringList names = {QStringLiteral("loks"),    QStringLiteral("mags"),
                                      QStringLiteral("gbs"),     QStringLiteral("fs"),
                                      QStringLiteral("lokstat"), QStringLiteral("magstat"),
                                      QStringLiteral("gbsstat"), QStringLiteral("fsstat")};
    const QString lower = name.toLower();
    return names.contains(lower) || lower.startsWith(QLatin1String("gbs-"));
}

quint16 hashFromUid(quint32 uid)
{
    // UID 0x00012345 gives x = 0x2344 and the hash 0x4723.
    const quint16 x = quint16((uid >> 16) ^ (uid & 0xFFFF));
    return quint16((((x & 0xFF) | 0x03) << 8) | ((x >> 8) & 0x7F));
}

} // namespace testsupport
