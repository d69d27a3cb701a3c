/*
 * Assembles 13-byte CAN frames and holds the identity a link sends under: the sender hash and the
 * program's own UID. Init must run before use, since it loads both from the settings and resets
 * the reply parser's state. Frames started through request() take the hash as it is at that
 * moment, so a later SetMyHash affects only frames built after it. The remaining functions are
 * lookups on ids and device types.
 */
#include "can/CANMaster13.h"

#include "can/CanSettings.h"
#include "platform/NetworkCards.h"

#include <QTimer>

CanFrameWriter::CanFrameWriter(int commandByte, const QByteArray &headerBytes, int dlc)
{
    pBytes.reserve(13);
    pBytes.append('\0');
    byte(commandByte);
    pBytes.append(headerBytes.left(2));
    // A header shorter than two bytes is filled with zeros, so the DLC always lands at offset 4
    // and the data at 5.
    while (pBytes.size() < 4)
        pBytes.append('\0');
    byte(dlc);
}

CanFrameWriter &CanFrameWriter::byte(qint64 value)
{
    pBytes.append(char(value & 0xFF));
    return *this;
}

CanFrameWriter &CanFrameWriter::word(qint64 value)
{
    // The high byte goes first and byte() cuts each part to 8 bits: 0x1234 gives 12 34.
    return byte(value >> 8).byte(value);
}

CanFrameWriter &CanFrameWriter::uid(qint64 value)
{
    return byte(value >> 24).byte(value >> 16).byte(value >> 8).byte(value);
}

CanFrameWriter &CanFrameWriter::bytes(const QByteArray &data)
{
    pBytes.append(data);
    return *this;
}

QByteArray CanFrameWriter::frame() const
{
    // Works on a copy, so the writer can take more bytes afterwards. Data beyond eight bytes are
    // cut off, while the DLC stays as given.
    QByteArray out = pBytes.left(13);
    if (out.size() < 13)
        out.append(QByteArray(13 - out.size(), '\0'));
    return out;
}

CANMaster13::CANMaster13(CanSettings &settings) : pSettings(&settings) {}

// These members are defined here because QTimer is only declared in the header, and unique_ptr
// needs the full type to delete it.
CANMaster13::StallTimer::StallTimer() = default;
CANMaster13::StallTimer::StallTimer(const StallTimer &) {}
// The target keeps its own timer, or none; the source's timer is not touched.
CANMaster13::StallTimer &CANMaster13::StallTimer::operator=(const StallTimer &) { return *this; }
CANMaster13::StallTimer::~StallTimer() = default;

CanFrameWriter CANMaster13::request(int commandByte, int dlc) const
{
    return CanFrameWriter(commandByte, pCS2HashString, dlc);
}

void CANMaster13::Init()
{
    // The explicit length is needed: without it the array would end at the leading zero byte.
    pCS2BootloaderReplyPrefix = QByteArray("\x00\x37", 2);
    pCS2MfxSeekPrefix = QByteArray("\x00\x00", 2);
    pCS2MfxSeekReplyPrefix = QByteArray("\x00\x01", 2);

    pCS2LocalID = OwnUIDFromAddress(platform::networkCardAddress(pSettings->gEthernetCard));
    SetMyHash(pSettings->gBroadcastCS2Hash);
    p13ZeroBytes = QByteArray(13, '\0');

    pStatusDatenBuffer.clear();
    pStatusDatenHashNumber = 0;
    pDeviceUID = 0;
    pParsingLocoSymbolByteBefore = -1;
    // Setting the link up anew also discards a counter stored by SetMFXNeuanmeldezaehler.
    pMFXNeuanmeldezaehler = 5;
    InitListBuffer({});
}

qint64 CANMaster13::OwnUIDFromAddress(const QString &address)
{
    qint64 n = 1;
    const QStringList fields = address.split(QLatin1Char('.'));
    if (fields.size() >= 4) {
        bool ok = false;
        const int value = fields.at(3).trimmed().toInt(&ok);
        if (ok && value >= 1 && value <= 254)
            n = value;
    }
    // A fourth field of 25 gives 0x62727719. Too few fields, a non-number, 0 or 255 leave n at 1
    // and give 0x62727701.
    return 0x62727700 + n;
}

void CANMaster13::SetMyHash(qint64 value)
{
    pCS2HashString = QByteArray(1, char((value >> 8) & 0xFF)) + QByteArray(1, char(value & 0xFF));
}

qint64 CANMaster13::GetMyHash() const
{
    if (pCS2HashString.size() < 2)
        return 0;
    // Without the quint8 casts a byte from 0x80 up could count as negative where char is signed.
    return quint8(pCS2HashString.at(0)) * 256 + quint8(pCS2HashString.at(1));
}

qint64 CANMaster13::SetHashToCS2Format(qint64 value) const
{
    // For example 0x12FF becomes 0x137F: 0x12 gains its lowest bit, and 0xFF loses its highest.
    const qint64 high = ((value >> 8) & 0xFF) | 0x03;
    const qint64 low = value & 0x7F;
    return high * 256 + low;
}

qint64 CANMaster13::SetHashFromUID(const QByteArray &uid) const
{
    auto at = [&uid](int i) -> qint64 { return i < uid.size() ? quint8(uid.at(i)) : 0; };
    // Folds the two halves of the UID together, then swaps the bytes: 62 72 77 01 gives 0x6272 xor
    // 0x7701 = 0x1573, swapped 0x7315, which the marker bits leave unchanged.
    const qint64 x = (at(0) * 256 + at(1)) ^ (at(2) * 256 + at(3));
    const qint64 swapped = (x & 0xFF) * 256 + ((x >> 8) & 0xFF);
    return SetHashToCS2Format(swapped);
}

bool CANMaster13::CheckLocalIDisValidVehicleID(qint64 id) const
{
    // Looser than the protocol lookup below: 0x0500 passes although it is named reserved there,
    // and there is no upper limit.
    return !(id < 0 || (id >= 0x3000 && id <= 0x3FFF));
}

QString CANMaster13::IdentifyDecoderProtocolByLocalID(qint64 id) const
{
    if (id < 0)
        return QStringLiteral("negative");
    // The bounds must stay in ascending order, as each test relies on the ones before having
    // returned. 0xC003 passes all up to 0xBFFF and is DCC; 0x0BFF, just above SX1, is reserved.
    if (id <= 0x03FF)
        return QStringLiteral("MM");
    if (id <= 0x07FF)
        return QStringLiteral("reserved");
    if (id <= 0x0BFE)
        return QStringLiteral("SX1");
    if (id <= 0x2BFF)
        return QStringLiteral("reserved");
    if (id <= 0x2FFF)
        return QStringLiteral("Consist");
    if (id <= 0x3FFF)
        return QStringLiteral("reserved");
    if (id <= 0x7FFF)
        return QStringLiteral("MFX");
    if (id <= 0xBFFF)
        return QStringLiteral("SX2");
    if (id <= 0xFFFF)
        return QStringLiteral("DCC");
    return QStringLiteral("reserved");
}

QString CANMaster13::DeviceTypeAsText(qint64 type) const
{
    switch (type) {
    case 0x0000:
        return QStringLiteral("GFP-2 60213 / Booster 60173");
    case 0x0010:
        // The doubled "&" shows as a single one where Qt reads "&" as an access-key marker.
        return QStringLiteral("Gleisbox 60112 && 60113");
    case 0x0020:
        return QStringLiteral("6021-Adapter 60128");
    case 0x0030:
    case 0x0032:
        return QStringLiteral("MS 2 60653");
    case 0x0033:
        return QStringLiteral("MS 2 60657");
    case 0x0040:
        return QStringLiteral("ZazuD88");
    case 0x0050:
        return QStringLiteral("GFP-3");
    case 0x0070:
        return QStringLiteral("WICA 60117");
    case 0xEEEE:
        return QStringLiteral("MobileStation App");
    case 0xFF12:
        return QStringLiteral("CC-Schnitte spezial");
    case 0xFFFF:
        return QStringLiteral("CS2-GUI (Master)");
    default:
        // The number is written in decimal: type 0x0060 reads "unknown 96".
        return QStringLiteral("unknown ") + QString::number(type);
    }
}

bool CANMaster13::DeviceTypeIsValidMaerklinDevice(qint64 type) const
{
    // Having a text in DeviceTypeAsText is not enough: 0x0033, 0x0050, 0x0070 and 0xFF12 are named
    // there but answer false here.
    switch (type) {
    case 0x0000:
    case 0x0010:
    case 0x0020:
    case 0x0030:
    case 0x0032:
    case 0x0040:
    case 0xEEEE:
    case 0xFFFF:
        return true;
    default:
        return false;
    }
}

qint64 CANMaster13::GetDeviceUID() const { return pDeviceUID; }

qint64 CANMaster13::GetMFXNeuanmeldezaehler() const { return pMFXNeuanmeldezaehler; }

// A fixed value, like the 1 of GetVmin; neither the settings nor Init change it.
qint64 CANMaster13::GetVmax() const { return 126; }

qint64 CANMaster13::GetVmin() const { return 1; }
