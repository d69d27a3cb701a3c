#include "operation/SpecialsCommands.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"

#include <QScopedValueRollback>

namespace {

constexpr qint64 kUdpCode = 61;
constexpr qint64 kTcpCode = 51;

// This window takes interface kind 14 as a second network kind: it chooses as for 13.
AppConnection::ActiveLink activeLink()
{
    App &app = App::get();
    if (app.gAppIsQuitting)
        return {};
    if (app.gDevice != 14)
        return app.GetActiveLink();
    QScopedValueRollback<qint64> networkKind(app.gDevice, 13);
    return app.GetActiveLink();
}

} // namespace

bool SpecialsCommands::Ping()
{
    const AppConnection::ActiveLink link = activeLink();
    if (link.udp)
        link.udp->DevicePingAll(kUdpCode);
    else if (link.tcp)
        link.tcp->DevicePingAll(kTcpCode);
    else if (link.serial)
        link.serial->RequestDevicePingCCSchnitte2();
    return bool(link);
}

bool SpecialsCommands::ChannelRequest(qint64 uid, qint64 index)
{
    if (index < 0)
        return false;
    const AppConnection::ActiveLink link = activeLink();
    if (link.udp)
        link.udp->DeviceChannelRequest(uid, index, kUdpCode);
    else if (link.tcp)
        link.tcp->DeviceChannelRequest(uid, index, kTcpCode);
    else if (link.serial)
        link.serial->RequestDeviceChannelCCSchnitte2(uid, index);
    return bool(link);
}

bool SpecialsCommands::MesswertRequest(qint64 uid, qint64 channel)
{
    if (channel < 0)
        return false;
    const AppConnection::ActiveLink link = activeLink();
    if (link.udp)
        link.udp->DeviceMesswertRequest(uid, channel, kUdpCode);
    else if (link.tcp)
        link.tcp->DeviceMesswertRequest(uid, channel, kTcpCode);
    else if (link.serial)
        link.serial->RequestDeviceMesswertCCSchnitte2(uid, channel);
    return bool(link);
}

bool SpecialsCommands::Go()
{
    const AppConnection::ActiveLink link = activeLink();
    if (link.udp)
        link.udp->Freigabe(kUdpCode);
    else if (link.tcp)
        link.tcp->Freigabe(kTcpCode);
    else if (link.serial)
        link.serial->FreigabeCCSchnitte2();
    return bool(link);
}

bool SpecialsCommands::Stop()
{
    const AppConnection::ActiveLink link = activeLink();
    if (link.udp)
        link.udp->Nothalt(kUdpCode);
    else if (link.tcp)
        link.tcp->Nothalt(kTcpCode);
    else if (link.serial)
        link.serial->NotHaltCCSchnitte2();
    return bool(link);
}

QByteArray SpecialsCommands::TrackProtocolFrame(bool mm2, bool dcc, bool mfx, qint64 uid, qint64 hash)
{
    const qint64 mask = (mm2 ? 0x01 : 0) | (mfx ? 0x02 : 0) | (dcc ? 0x04 : 0);
    QByteArray header;
    header.append(char((hash >> 8) & 0xFF));
    header.append(char(hash & 0xFF));
    return CanFrameWriter(0x00, header, 6).uid(quint32(uid)).byte(0x08).byte(mask).frame();
}

bool SpecialsCommands::TrackProtocols(bool mm2, bool dcc, bool mfx, qint64 uid)
{
    // The links' own track-protocol command goes to the first device that answered a ping;
    // this one is addressed, so it is built here and goes out as the links send a command.
    const AppConnection::ActiveLink link = activeLink();
    const CANMaster13 *can = link.udp ? link.udp->myCAN.get()
                             : link.tcp ? link.tcp->myCAN.get()
                             : link.serial ? link.serial->myCAN.get()
                                           : nullptr;
    if (!can)
        return false;
    const QByteArray frame = TrackProtocolFrame(mm2, dcc, mfx, uid, can->GetMyHash());
    App::get().gSyntaxCS2LastGleisProtokolleFreischalten = (mm2 ? 0x01 : 0) | (mfx ? 0x02 : 0) | (dcc ? 0x04 : 0);
    if (link.udp) {
        link.udp->SendBytesCS2(frame);
        link.udp->WaitAfterSendingCommand();
    } else if (link.tcp) {
        link.tcp->SendBytesCS2(frame);
        link.tcp->FlushBuffer();
    } else {
        link.serial->WriteFastStringCCSchnitte2(frame);
        link.serial->WaitAfterSendingCommand();
    }
    return true;
}
