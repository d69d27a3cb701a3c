// Raw sending: typed hex text to bytes, the LocoNet check byte, and writing bytes unchanged
// through the link in use.
#include "app/App.h"

#include "links/CommandLink.h"

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

bool isSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\n' || u == '\r' || u == '\t';
}

} // namespace

QByteArray AppConnection::HexToString(const QString &text)
{
    QByteArray bytes;
    int pending = -1;
    for (const QChar c : text) {
        const int value = hexDigitValue(c);
        if (value >= 0) {
            if (pending < 0) {
                pending = value;
            } else {
                bytes.append(char(pending * 16 + value));
                pending = -1;
            }
        } else if (isSeparator(c) && pending >= 0) {
            bytes.append(char(pending));
            pending = -1;
        }
    }
    if (pending >= 0)
        bytes.append(char(pending));
    return bytes;
}

QByteArray AppConnection::ExtendStringByLocoNetChecksum(const QByteArray &bytes)
{
    quint8 check = 0xFF;
    for (const char b : bytes)
        check ^= quint8(b);
    return bytes + char(check);
}

bool AppConnection::ChangeDeviceSendRawString(const QByteArray &bytes)
{
    // False says that nothing was sent (no link, or bytes the link would not put on the wire),
    // so the caller can tell the user.
    if (bytes.isEmpty())
        return false;
    CommandLink *link = App::get().GetActiveLink(LinkUse::Raw);
    return link && link->SendRawBytes(bytes);
}
