/*
 * Builds the byte frames of single Z21 LAN commands and returns them to the caller; sending them
 * is left to the caller. The builders pass plain integers to one of two framing helpers:
 * datagram() writes length, header and data, and xbus() builds on it, adding the checksum and
 * correcting the length. Both cut each value to its low byte, so builders may pass an address and
 * its shifted high part unmasked. The broadcast flags are the only state a frame depends on, so
 * Init() changes what the next subscription request carries.
 */
#include "links/Z21LAN.h"

#include <algorithm>

QByteArray Z21LAN::datagram(int header, std::initializer_list<qint64> data)
{
    QByteArray out;
    out.reserve(4 + int(data.size()));
    // Only the low length byte is computed and the high one is fixed at zero, so a whole datagram
    // must stay below 256 bytes.
    out.append(char((4 + data.size()) & 0xFF));
    out.append('\0');
    out.append(char(header & 0xFF));
    out.append('\0');
    for (qint64 b : data)
        out.append(char(b & 0xFF));
    return out;
}

QByteArray Z21LAN::xbus(std::initializer_list<qint64> data)
{
    qint64 check = 0;
    for (qint64 b : data)
        check ^= b & 0xFF;
    QByteArray out = datagram(0x40, data);
    out.append(char(check));
    // datagram() counted the length before the check byte existed, so it is written again here.
    // Freigabe, for example, becomes 07 00 40 00 21 81 A0, where A0 is 21 XOR 81.
    out[0] = char(out.size());
    return out;
}

namespace {

// Loco address bytes of the drive and info frames: from 128 on, 14 bits with the 0xC0 mark.
qint64 locoAddressHigh(qint64 address)
{
    // Address 3 goes out as 00 03, address 1000 (0x3E8) as C3 E8.
    return address >= 128 ? (0xC0 | ((address >> 8) & 0x3F)) : 0x00;
}

qint64 modeByte(const QString &protocol)
{
    return protocol.left(1).toUpper() == QLatin1String("M") ? 0x01 : 0x00;
}

} // namespace

void Z21LAN::Init()
{
    // Clearing the flags here means that RequestViewAllSensors sends an empty subscription until a
    // flag is set again.
    pDeviceType = 0;
    pDeviceSerialNumber = 0;
    pDeviceSWversion.clear();
    pDeviceFWversion.clear();
    pDeviceBroadcastFlag = 0;
    pDeviceLockCode = -1;
}

QByteArray Z21LAN::Freigabe() const { return xbus({0x21, 0x81}); }
QByteArray Z21LAN::Nothalt() const { return xbus({0x21, 0x80}); }
QByteArray Z21LAN::AllLocosStop() const { return xbus({0x80}); }
QByteArray Z21LAN::GetSerialNumber() const { return datagram(0x10, {}); }
QByteArray Z21LAN::XGetVersion() const { return xbus({0x21, 0x21}); }
QByteArray Z21LAN::XGetFirmwareVersion() const { return xbus({0xF1, 0x0A}); }
QByteArray Z21LAN::GetHardwareInfo() const { return datagram(0x1A, {}); }
QByteArray Z21LAN::GetHardwareCode() const { return datagram(0x18, {}); }
QByteArray Z21LAN::DeviceStatus() const { return xbus({0x21, 0x24}); }
QByteArray Z21LAN::Logoff() const { return datagram(0x30, {}); }

void Z21LAN::ParseReplyBRWD(const QByteArray &) {}

void Z21LAN::DisplayVersionInfo() {}

QString Z21LAN::DeviceTypeAsText(qint64 code) const
{
    switch (code) {
    case 0x12:
    case 0x201:
        return QStringLiteral("Z21");
    case 0x13:
    case 0x203:
        return QStringLiteral("z21");
    case 0x200:
        return QStringLiteral("Z21 (2012)");
    case 0x202:
        return QStringLiteral("Smartrail");
    case 0x204:
        return QStringLiteral("z21start");
    case 0x205:
        return QStringLiteral("Z21 Single Booster");
    case 0x206:
        return QStringLiteral("Z21 Dual Booster");
    case 0x211:
        return QStringLiteral("Z21 XL");
    case 0x212:
        return QStringLiteral("Z21 XL Booster");
    case 0x301:
        return QStringLiteral("Z21 SwitchDecoder");
    case 0x302:
        return QStringLiteral("Z21 SignalDecoder");
    default:
        // The number is shown in decimal, although the cases above are hexadecimal: 0x300 reads
        // "unknown 768".
        return QStringLiteral("unknown ") + QString::number(code);
    }
}

qint64 Z21LAN::GetVmax() const { return 127; }
qint64 Z21LAN::GetVmin() const { return 1; }

QByteArray Z21LAN::XLokBefehl(qint64 address, qint64 speed, qint64 direction,
                              qint64 stepCount) const
{
    const qint64 steps = stepCount <= 14 ? 0x10 : (stepCount <= 28 ? 0x12 : 0x13);
    const qint64 top = stepCount <= 14 ? 14 : (stepCount <= 28 ? 28 : 126);
    // Clamping comes before coding: the highest code is then 126 + 1 = 0x7F, which leaves bit 7
    // free for the direction. A negative speed becomes a stop.
    const qint64 step = std::clamp<qint64>(speed, 0, top);
    // The speed codes of the drive command: 0 stop, 1 emergency stop (never sent for a step),
    // then the steps; in 28-step mode the half step sits in bit 4 (step 1 = 0x02, 2 = 0x12).
    qint64 value = 0;
    // Adding 3 skips the stop and emergency stop codes in both halves: step 3 gives 6, so 0x03,
    // and step 28 gives 31, so 0x1F.
    if (step > 0 && steps == 0x12)
        value = ((step + 3) & 1) << 4 | (step + 3) >> 1;
    else if (step > 0)
        value = step + 1;
    // The direction is set for a stop too: forward at step 0 is 0x80.
    if (direction == 0)
        value |= 0x80;
    return xbus({0xE4, steps, locoAddressHigh(address), address, value});
}

QByteArray Z21LAN::XFunktionsBefehl(qint64 address, qint64 function, bool on) const
{
    if (address < 1 || function < 0 || function > 31)
        return {};
    // The limit of 31 keeps the number clear of bit 6, which switches the function on: function 5
    // is 0x45 on and 0x05 off.
    return xbus({0xE4, 0xF8, locoAddressHigh(address), address, function | (on ? 0x40 : 0)});
}

QByteArray Z21LAN::XLokInfo(qint64 address) const
{
    return xbus({0xE3, 0xF0, locoAddressHigh(address), address});
}

QByteArray Z21LAN::XLokEmergencyHalt(qint64 address) const
{
    return xbus({0x92, locoAddressHigh(address), address});
}

QByteArray Z21LAN::XLokProtocolRequest(qint64 address) const
{
    // Here the high byte goes without the 0xC0 mark of the drive frames: address 1000 is 03 E8.
    return datagram(0x60, {address >> 8, address});
}

QByteArray Z21LAN::XLokProtocolSet(qint64 address, const QString &protocol) const
{
    return datagram(0x61, {address >> 8, address, modeByte(protocol)});
}

QByteArray Z21LAN::XSetTurnoutQ1(qint64 address, qint64 output, bool on) const
{
    const qint64 a = address - 1;
    // Accessory addresses count from 1 but travel from 0. Address 5, output 1, on gives 53 00 04
    // A9. Bit 3 is the on bit, so an output above 7 would run into it.
    return xbus({0x53, a >> 8, a, (on ? 0xA8 : 0xA0) + output});
}

QByteArray Z21LAN::MagnetBefehlAn(qint64 address, qint64 output) const
{
    return XSetTurnoutQ1(address, output, true);
}

QByteArray Z21LAN::MagnetBefehlAus(qint64 address, qint64 output) const
{
    return XSetTurnoutQ1(address, output, false);
}

QByteArray Z21LAN::XMagnetInfo(qint64 address) const
{
    const qint64 a = address - 1;
    return xbus({0x43, a >> 8, a});
}

QByteArray Z21LAN::XMagnetProtocolRequest(qint64 address) const
{
    const qint64 a = address - 1;
    return datagram(0x70, {a >> 8, a});
}

QByteArray Z21LAN::XMagnetProtocolSet(qint64 address, const QString &protocol) const
{
    const qint64 a = address - 1;
    return datagram(0x71, {a >> 8, a, modeByte(protocol)});
}

QByteArray Z21LAN::RueckmeldeModulAuslesen(qint64 number) const
{
    // One request covers a group of 80 numbers: 1 to 80 ask for group 0, 81 for group 1.
    return datagram(0x81, {(number - 1) / 80});
}

QByteArray Z21LAN::CANRueckmeldeModulAuslesen() const
{
    return datagram(0xC4, {0x00, 0x00, 0xD0});
}

QByteArray Z21LAN::broadcastFlags() const
{
    const qint64 f = pDeviceBroadcastFlag;
    // The flags go low byte first, unlike the addresses, which go high byte first.
    return datagram(0x50, {f, f >> 8, f >> 16, f >> 24});
}

QByteArray Z21LAN::RequestViewAllLocosAndMagnet()
{
    // The bit is added to the stored flags because the frame carries the whole set; subscriptions
    // already stored stay in it.
    pDeviceBroadcastFlag |= 1;
    return broadcastFlags();
}

QByteArray Z21LAN::RequestViewAllSensors() const { return broadcastFlags(); }

QByteArray Z21LAN::XCVRead(qint64 cv) const
{
    const qint64 a = cv - 1;
    return xbus({0x23, 0x11, a >> 8, a});
}

QByteArray Z21LAN::XCVWrite(qint64 cv, qint64 value) const
{
    const qint64 a = cv - 1;
    return xbus({0x24, 0x12, a >> 8, a, value});
}

QByteArray Z21LAN::XGetCVsingle(qint64 address, qint64 cv) const
{
    const qint64 a = cv - 1;
    // The two top bits of the zero-based CV number share a byte with the command, so CVs 1 to 1024
    // fit: CV 257 gives E5 00. The closing zero fills the place where XSetCVsingle puts its value.
    return xbus({0xE6, 0x30, (address >> 8) & 0x3F, address, 0xE4 + ((a >> 8) & 0x03), a, 0x00});
}

QByteArray Z21LAN::XSetCVsingle(qint64 address, qint64 cv, qint64 value) const
{
    const qint64 a = cv - 1;
    return xbus({0xE6, 0x30, (address >> 8) & 0x3F, address, 0xEC + ((a >> 8) & 0x03), a, value});
}

QByteArray Z21LAN::XMMRegVWrite(qint64 registerNumber, qint64 value) const
{
    return xbus({0x24, 0xFF, 0x00, registerNumber - 1, value});
}
