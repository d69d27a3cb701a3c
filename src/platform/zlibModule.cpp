/*
 * Compresses and inflates byte arrays in one call each, with zlib writing straight into a
 * QByteArray. Both calls first reset one shared pair of result code and text, then fill it on
 * failure and hand back an empty array. LastErrorCode and LastErrorText therefore speak of the
 * latest call alone and must be read before the next one. The pair is plain file-level state
 * without a lock, so calls and reads belong on one thread.
 */
#include "platform/zlibModule.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <new>

namespace zlibModule {

namespace {

int pLastErrorCode = Z_OK;
QString pLastErrorText;

void setResult(int code, const QString &text)
{
    pLastErrorCode = code;
    pLastErrorText = text;
}

// Codes without a text of their own keep their number: Z_VERSION_ERROR reads "zlib error -6".
QString zlibCodeText(int code)
{
    switch (code) {
    case Z_DATA_ERROR:
        return QStringLiteral("the data are not a valid zlib stream");
    case Z_MEM_ERROR:
        return QStringLiteral("zlib ran out of memory");
    case Z_BUF_ERROR:
        return QStringLiteral("the output buffer was too small");
    default:
        return QStringLiteral("zlib error %1").arg(code);
    }
}

} // namespace

QByteArray zlibCompress(const QByteArray &data)
{
    setResult(Z_OK, {});
    try {
        const uLong sourceLength = static_cast<uLong>(data.size());
        // compressBound gives the worst-case length for this input, so one compress call is enough
        // and no growing loop is needed. Empty input still yields a short, valid stream, so an
        // empty result stays a sign of failure.
        QByteArray out(static_cast<qsizetype>(compressBound(sourceLength)), Qt::Uninitialized);
        uLongf outLength = static_cast<uLongf>(out.size());
        const int rc = compress(reinterpret_cast<Bytef *>(out.data()), &outLength,
                                reinterpret_cast<const Bytef *>(data.constData()), sourceLength);
        if (rc != Z_OK) {
            setResult(rc, QStringLiteral("Compressing failed: ") + zlibCodeText(rc));
            return {};
        }
        // outLength went in as the room available and came back as the bytes written; the rest of
        // the buffer is uninitialized and must be cut off.
        out.truncate(static_cast<qsizetype>(outLength));
        return out;
    } catch (const std::bad_alloc &) {
        setResult(Z_MEM_ERROR, QStringLiteral("Compressing failed: out of memory"));
        return {};
    }
}

QByteArray zlibUncompress(const QByteArray &data, qint64 expectedSize)
{
    setResult(Z_OK, {});
    if (data.isEmpty()) {
        setResult(Z_DATA_ERROR, QStringLiteral("Inflating failed: no data"));
        return {};
    }
    // The expected size usually comes from the stream itself: it sizes only the first piece of
    // the buffer, which grows as inflated bytes actually come, never past the bound. A stream
    // that claims megabytes and holds a few bytes costs a few bytes.
    constexpr qint64 kFirstPieceBytes = 64 * 1024;
    // Without a usable expected size the guess is eight times the input: 100 bytes start with a
    // buffer of 800, while 20000 bytes are held to the 65536 of the first piece.
    qint64 bufferSize = expectedSize > 0 ? expectedSize : 8 * qint64(data.size());
    bufferSize = std::clamp<qint64>(bufferSize, 1, std::min(kFirstPieceBytes, kMaxInflatedBytes));
    try {
        QByteArray out(static_cast<qsizetype>(bufferSize), Qt::Uninitialized);
        // The zeroed struct leaves the allocator members null, which tells inflateInit to use
        // zlib's own allocator.
        z_stream stream{};
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        stream.avail_in = static_cast<uInt>(data.size());
        int rc = inflateInit(&stream);
        if (rc == Z_OK) {
            qint64 produced = 0;
            for (;;) {
                // Doubling takes a 65536-byte buffer to the bound of 16 MiB in eight steps. A
                // resize may move the data, so next_out is worked out afresh on every round.
                if (produced == out.size() && out.size() < kMaxInflatedBytes)
                    out.resize(static_cast<qsizetype>(std::min(out.size() * qint64(2), kMaxInflatedBytes)));
                stream.next_out = reinterpret_cast<Bytef *>(out.data()) + produced;
                stream.avail_out = static_cast<uInt>(out.size() - produced);
                rc = inflate(&stream, Z_NO_FLUSH);
                produced = out.size() - qint64(stream.avail_out);
                if (rc == Z_STREAM_END) {
                    inflateEnd(&stream);
                    out.truncate(static_cast<qsizetype>(produced));
                    return out;
                }
                // Z_BUF_ERROR only means that this round could make no progress; the checks below
                // tell a full buffer from input that has run out.
                if (rc != Z_OK && rc != Z_BUF_ERROR)
                    break;
                // A result of exactly kMaxInflatedBytes fills the buffer with Z_OK; one more round
                // with no room left lets zlib read the stream's end and return Z_STREAM_END.
                if (stream.avail_out == 0) {
                    if (out.size() < kMaxInflatedBytes || rc == Z_OK)
                        continue; // grow, or read on: the stream's end may need no more room
                    break; // full at the bound and not at the stream's end (Z_BUF_ERROR)
                }
                // There was room left, so the input is what ran out. The code becomes Z_DATA_ERROR
                // because Z_BUF_ERROR after the loop is reported as a result over the bound.
                if (stream.avail_in == 0 || rc == Z_BUF_ERROR) {
                    rc = Z_DATA_ERROR; // the data end before the stream does
                    break;
                }
            }
            inflateEnd(&stream);
        }
        // Z_NEED_DICT is a positive code for a stream made with a preset dictionary, which is not
        // supported here; mapping it keeps failure codes negative.
        if (rc == Z_NEED_DICT)
            rc = Z_DATA_ERROR;
        if (rc == Z_BUF_ERROR) {
            setResult(rc, QStringLiteral("Inflating refused: the data would exceed %1 bytes")
                              .arg(kMaxInflatedBytes));
        } else {
            setResult(rc, QStringLiteral("Inflating failed: ") + zlibCodeText(rc));
        }
        return {};
    } catch (const std::bad_alloc &) {
        setResult(Z_MEM_ERROR, QStringLiteral("Inflating failed: out of memory"));
        return {};
    }
}

QString Version()
{
    const char *text = zlibVersion();
    return text ? QString::fromLatin1(text) : QString();
}

QString LibraryPath()
{
    Dl_info info{};
    // Asks the dynamic linker which loaded object holds the address of zlibVersion, so the answer
    // is the file in use and not one found by a search. dladdr returns 0 when it fails.
    if (dladdr(reinterpret_cast<const void *>(&zlibVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

int LastErrorCode() { return pLastErrorCode; }

QString LastErrorText() { return pLastErrorText; }

} // namespace zlibModule
