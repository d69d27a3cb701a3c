// Loco, accessory, memory-route and S88 frames.
#include "can/CANMaster13.h"

namespace {

bool isDccAccessoryCode(qint64 code)
{
    return code == 53 || code == 63 || code == 66 || code == 69 || code == 203;
}

// Keyboards pass 1-2048. Above that both the on and the off frame carry address - 1, so one
// accessory's two frames always name the same UID.
qint64 accessoryUID(qint64 address, qint64 code)
{
    if (address > 2048)
        return address - 1;
    // The two ranges adjoin: address 2048 gives 0x37FF in the lower one, and DCC address 1 gives
    // 0x3800. ParseAccessoryReply picks the keyboard at this border.
    return (isDccAccessoryCode(code) ? 0x3800 : 0x3000) + address - 1;
}

} // namespace

// Steps go out times 8 and ParseLocoReply divides them back: step 50 is sent as 400. Steps above
// 126 are held at 1008, the value of step 126.
QByteArray CANMaster13::LokBefehl(qint64 uid, qint64 step) const
{
    if (uid < 1)
        return p13ZeroBytes;
    // A negative step from a faulty caller stops the loco rather than wrapping to full speed.
    const qint64 speed = step <= 0 ? 0 : (step < 126 ? step * 8 : 1008);
    return request(0x08, 6).uid(uid).word(speed).frame();
}

QByteArray CANMaster13::LokUmschalten(qint64 uid, qint64 direction) const
{
    if (uid < 1)
        return p13ZeroBytes;
    // Direction 0 goes out as 1, 1 as 2 and 2 as 0; ParseLocoReply ignores a 0.
    return request(0x0A, 5).uid(uid).byte((direction + 1) % 3).frame();
}

QByteArray CANMaster13::FunktionsBefehl(qint64 uid, qint64 function, bool on) const
{
    if (uid < 1 || function < 0 || function > 31)
        return p13ZeroBytes;
    return request(0x0C, 6).uid(uid).byte(function).byte(on ? 1 : 0).frame();
}

QByteArray CANMaster13::LokSofortHalt(qint64 uid) const
{
    if (uid < 1)
        return p13ZeroBytes;
    return request(0x00, 5).uid(uid).byte(0x03).frame();
}

QByteArray CANMaster13::MagnetBefehlAn(qint64 address, qint64 position, qint64 code) const
{
    if (address < 1)
        return p13ZeroBytes;
    return request(0x16, 6).uid(accessoryUID(address, code)).byte(position).byte(1).frame();
}

QByteArray CANMaster13::MagnetBefehlAus(qint64 address, qint64 position, qint64 code) const
{
    if (address < 1)
        return p13ZeroBytes;
    // Only the last byte differs from the on frame. ParseAccessoryReply skips a 0 there, so the
    // button stays where the on frame put it.
    return request(0x16, 6).uid(accessoryUID(address, code)).byte(position).byte(0).frame();
}

QByteArray CANMaster13::MemoryFahrstrasseAktivieren(qint64 route, qint64 code) const
{
    if (route < 1)
        return p13ZeroBytes;
    // The two words fill the four UID bytes, where ParseMemoryRouteReply looks for the route: 300
    // gives 00 00 01 2C.
    return request(0x60, 6).word(0).word(route).byte(0x01).byte(0x00).frame();
}

namespace {

qint64 countByte(qint64 count) { return count >= 1 ? count - 1 : 0; }
qint64 positiveOrZero(qint64 value) { return value > 0 ? value : 0; }
qint64 contactOrFirst(qint64 contact) { return contact > 0 ? contact : 1; }

} // namespace

QByteArray CANMaster13::S88AuslesenDLC5(qint64 count) const
{
    return request(0x20, 5).uid(0x01020304).byte(countByte(count)).frame();
}

QByteArray CANMaster13::S88AuslesenDLC6(qint64 count) const
{
    return request(0x20, 6).uid(0x01020304).byte(countByte(count)).byte(0x01).frame();
}

QByteArray CANMaster13::S88KontaktAuslesen(qint64 device, qint64 contact) const
{
    return request(0x22, 4).word(positiveOrZero(device)).word(contactOrFirst(contact)).frame();
}

QByteArray CANMaster13::S88ModulAuslesen(qint64 device, qint64 first, qint64 last) const
{
    // Both ends count: contacts 17 to 32 are 32 - 17 + 1 = 16. With first below 1 the frame starts
    // at contact 1, so last is itself the number.
    const qint64 number = first > 0 ? last - first + 1 : last;
    return request(0x22, 7)
        .word(positiveOrZero(device))
        .word(contactOrFirst(first))
        .word(number)
        .byte(0x01)
        .frame();
}

QByteArray CANMaster13::S88KontaktSetzenBRWD(qint64 device, qint64 contact, qint64 oldState,
                                             qint64 newState) const
{
    // 0x23 is command 0x11 with the response bit set, so the frame has the form of an event;
    // ParseS88EventReply shows the contact as occupied when the new state is at least 1.
    return request(0x23, 8)
        .word(positiveOrZero(device))
        .word(contactOrFirst(contact))
        .byte(positiveOrZero(oldState))
        .byte(positiveOrZero(newState))
        .word(0x0064)
        .frame();
}
