// Raw sending: typed hex text to bytes, the LocoNet check byte, and writing bytes unchanged
// through the link in use.
#include "app/App.h"

#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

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
    // Nothing to send, or the 13 zero bytes of a refused frame (also a short string the UDP link
    // would fill up to them), which no link puts on the wire: false says that nothing was sent,
    // so the caller can tell the user.
    const QByteArray refusal(13, '\0');
    if (bytes.isEmpty())
        return false;
    App &app = App::get();
    if (app.gUseEthernet) {
        if (app.gEthernetProtocol == 0) {
            EthernetCU *tcp = app.gEthernetDevice;
            if (!tcp || !tcp->CheckPort() || bytes == refusal)
                return false;
            // A whole frame is written as a frame, so the log shows its CAN view.
            if (bytes.size() == 13)
                tcp->SendBytesCS2(bytes);
            else
                tcp->WriteString(bytes);
            tcp->FlushBuffer();
            return true;
        }
        if (app.gEthernetProtocol == 1) {
            BroadcastCU *udp = app.gBroadcastOutDevice;
            if (!udp || !udp->CheckPort())
                return false;
            if (app.gDevice == 13 || app.gDevice == 14) {
                // The link fills a short frame up with zero bytes.
                if (bytes.size() <= 13 && bytes.count('\0') == bytes.size())
                    return false;
                udp->SendBytesCS2(bytes);
            } else {
                udp->SendBytesZ21(bytes);
            }
            udp->Poll();
            return true;
        }
        return false;
    }
    SerialCU *serial = app.gSerialDevice;
    if (app.gComPort < 0 || !serial || !serial->CheckPort())
        return false;
    if (app.gDevice == 9) {
        if (bytes == refusal)
            return false;
        serial->WriteFastStringCCSchnitte2(bytes);
    } else {
        serial->WriteString(bytes);
    }
    return true;
}
