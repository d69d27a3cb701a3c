/*
 * Wraps zlib's one-call compress and uncompress for QByteArray and reports which zlib library is
 * loaded. Failures do not throw: the result is empty, and the code and text stay in two variables
 * shared by both directions. Each call resets them first, so they describe the latest call only
 * and must be read before the next one.
 */
#include "app/zlibModule.h"

#include <QDebug>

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
        // compressBound gives the worst-case size, so compress cannot run out of room; the buffer
        // is cut to the real length afterwards.
        QByteArray out(static_cast<qsizetype>(compressBound(sourceLength)), Qt::Uninitialized);
        uLongf outLength = static_cast<uLongf>(out.size());
        const int rc = compress(reinterpret_cast<Bytef *>(out.data()), &outLength,
                                reinterpret_cast<const Bytef *>(data.constData()), sourceLength);
        if (rc != Z_OK) {
            setResult(rc, QStringLiteral("Compressing failed: ") + zlibCodeText(rc));
            return {};
        }
        out.truncate(static_cast<qsizetype>(outLength));
        return out;
    } catch (const std::bad_alloc &) {
        // Allocating the QByteArray can throw; it is reported under the same code as zlib's own
        // lack of memory.
        setResult(Z_MEM_ERROR, QStringLiteral("Compressing failed: out of memory"));
        return {};
    }
}

QByteArray zlibUncompress(const QByteArray &data, qint64 expectedSize)
{
    setResult(Z_OK, {});
    // An empty result is also right for a stream that holds no data, so only LastErrorCode tells
    // that from a failure.
    if (data.isEmpty()) {
        setResult(Z_DATA_ERROR, QStringLiteral("Inflating failed: no data"));
        return {};
    }
    // The expected size usually comes from the stream itself: never trust it beyond the bound.
    qint64 bufferSize = expectedSize > 0 ? expectedSize : 8 * qint64(data.size());
    bufferSize = std::clamp<qint64>(bufferSize, 1, kMaxInflatedBytes);
    try {
        for (;;) {
            // Each try inflates from the start into a fresh buffer; nothing is carried over from
            // the one that was too small.
            QByteArray out(static_cast<qsizetype>(bufferSize), Qt::Uninitialized);
            uLongf outLength = static_cast<uLongf>(bufferSize);
            const int rc = uncompress(reinterpret_cast<Bytef *>(out.data()), &outLength,
                                      reinterpret_cast<const Bytef *>(data.constData()),
                                      static_cast<uLong>(data.size()));
            if (rc == Z_OK) {
                out.truncate(static_cast<qsizetype>(outLength));
                return out;
            }
            // Doubles until the data fit: 100 bytes with no expected size try 800, then 1600, then
            // 3200. The last step is cut to kMaxInflatedBytes, and being too small at that size
            // ends the loop.
            if (rc == Z_BUF_ERROR && bufferSize < kMaxInflatedBytes) {
                bufferSize = std::min(bufferSize * 2, kMaxInflatedBytes);
                continue;
            }
            if (rc == Z_BUF_ERROR) {
                setResult(rc, QStringLiteral("Inflating refused: the data would exceed %1 bytes")
                                  .arg(kMaxInflatedBytes));
            } else {
                setResult(rc, QStringLiteral("Inflating failed: ") + zlibCodeText(rc));
            }
            qWarning().noquote() << pLastErrorText;
            return {};
        }
    } catch (const std::bad_alloc &) {
        setResult(Z_MEM_ERROR, QStringLiteral("Inflating failed: out of memory"));
        qWarning().noquote() << pLastErrorText;
        return {};
    }
}

QString Version()
{
    // Asks the library at run time, which may differ from the version of the header compiled
    // against.
    const char *text = zlibVersion();
    return text ? QString::fromLatin1(text) : QString();
}

QString LibraryPath()
{
    Dl_info info{};
    // The address of a zlib function leads to the file it was loaded from; dladdr returns 0 when
    // it finds none.
    if (dladdr(reinterpret_cast<const void *>(&zlibVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

int LastErrorCode() { return pLastErrorCode; }

QString LastErrorText() { return pLastErrorText; }

} // namespace zlibModule
