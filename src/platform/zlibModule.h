#pragma once
#include <QByteArray>
#include <QString>

// The binding to the system's zlib: compressing the config data streams the program uploads,
// inflating the compressed streams the central sends, and the library's version.
// Data pass as raw bytes; results carry no text encoding. An empty result is the only sign of
// failure the callers rely on; the code and text of the last failure are kept for logs and tests.
// A failure writes nothing itself: the caller says in its own place (the traffic log) what it
// refused, so a host sending bad streams cannot flood the program's output.
namespace zlibModule {

// Most bytes an inflate may produce: larger results are refused as a decompression bomb.
constexpr qint64 kMaxInflatedBytes = 16 * 1024 * 1024;

// The zlib stream (RFC 1950, zlib's `compress` at its default level) of `data`; empty on error.
QByteArray zlibCompress(const QByteArray &data);

// The inflated bytes of the zlib stream `data`. `expectedSize` (0 when unknown) only sizes the
// first buffer; the result always has the length zlib reports. Empty on a corrupt or truncated
// stream, on empty input, and when the result would exceed kMaxInflatedBytes.
QByteArray zlibUncompress(const QByteArray &data, qint64 expectedSize);

// zlib's version text, such as "1.3.1".
QString Version();

// Full path of the zlib shared library the program actually runs with (empty if unknown).
QString LibraryPath();

// Result code of the last compress or inflate: 0 on success, else zlib's negative code
// (Z_DATA_ERROR -3, Z_MEM_ERROR -4, Z_BUF_ERROR -5; a refused bomb also reports -5).
int LastErrorCode();
// Readable description of the last failure; empty after a success.
QString LastErrorText();

} // namespace zlibModule
