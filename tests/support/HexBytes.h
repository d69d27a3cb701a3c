#pragma once
#include <QByteArray>
#include <QString>

namespace testsupport {

// Bytes from hex text such as "00 08 03 00" (blanks ignored).
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Upper-case hex with one blank between bytes, for readable failure messages.
inline std::string hexText(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

} // namespace testsupport
