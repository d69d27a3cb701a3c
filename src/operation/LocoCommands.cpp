#include "operation/LocoCommands.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/Dialogs.h"

namespace {

constexpr qint64 kUdpCode = 61;
constexpr qint64 kTcpCode = 51;
constexpr qint64 kSerialCode = 201;

bool validLoco(qint64 uid) { return uid >= 1; }

} // namespace

bool LocoCommands::Speed(qint64 uid, qint64 step)
{
    if (!validLoco(uid))
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (link.udp)
        link.udp->LokBefehl(uid, step, kUdpCode);
    else if (link.tcp)
        link.tcp->LokBefehl(uid, step, kTcpCode, true);
    else if (link.serial)
        link.serial->LokBefehlCCSchnitte2speed(uid, step);
    return bool(link);
}

bool LocoCommands::Direction(qint64 uid, qint64 step, qint64 direction)
{
    if (!validLoco(uid))
        return false;
    const App &app = App::get();
    if (app.gDevice == 13 && app.gEthernetProtocol == 0) {
        // The TCP link takes the turn even while it is not connected, and logs that it could
        // not send it.
        EthernetCU *tcp = app.gEthernetDevice;
        if (!tcp || !tcp->myCAN)
            return false;
        tcp->LokUmschalten(uid, step, direction, kTcpCode);
        return tcp->CheckPort();
    }
    const AppConnection::ActiveLink link = app.GetActiveLink();
    if (link.udp)
        link.udp->LokUmschalten(uid, step, direction, kUdpCode);
    else if (link.serial)
        link.serial->LokUmschaltenCCSchnitte2(uid, step, direction);
    return bool(link);
}

bool LocoCommands::Function(qint64 uid, qint64 function, bool on)
{
    if (!validLoco(uid) || function < 0 || function >= 32)
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (link.udp)
        link.udp->FunktionsBefehl(uid, function, on, kUdpCode);
    else if (link.tcp)
        link.tcp->FunktionsBefehl(uid, function, on, kTcpCode);
    else if (link.serial)
        link.serial->FunktionsBefehlCCSchnitte2(uid, function, on);
    return bool(link);
}

bool LocoCommands::MemoryRoute(qint64 route)
{
    if (route < 1)
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (link.udp)
        link.udp->MemoryFahrstrasseAktivieren(route, kUdpCode);
    else if (link.tcp)
        link.tcp->MemoryFahrstrasseAktivieren(route, kTcpCode);
    else if (link.serial)
        link.serial->MemoryFahrstrasseAktivierenCCSchnitte2(route, kSerialCode);
    return bool(link);
}

bool LocoCommands::Go()
{
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (link.udp)
        link.udp->Freigabe(kUdpCode);
    else if (link.tcp)
        link.tcp->Freigabe(kTcpCode);
    else if (link.serial)
        link.serial->FreigabeCCSchnitte2();
    return bool(link);
}

bool LocoCommands::Stop()
{
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (link.udp)
        link.udp->Nothalt(kUdpCode);
    else if (link.tcp)
        link.tcp->Nothalt(kTcpCode);
    else if (link.serial)
        link.serial->NotHaltCCSchnitte2();
    return bool(link);
}

namespace {

// The link of a supply request: a network link need not answer CheckPort (the UDP link sends
// regardless, the TCP link notes a send while disconnected); the serial link must.
struct FuelLink
{
    LocoCommands::FuelOutcome outcome = LocoCommands::FuelOutcome::NoLink;
    BroadcastCU *udp = nullptr;
    EthernetCU *tcp = nullptr;
    SerialCU *serial = nullptr;
};

FuelLink fuelLink(qint64 uid)
{
    FuelLink link;
    if (!LocoCommands::IsMfxUID(uid)) {
        link.outcome = LocoCommands::FuelOutcome::NotMfx;
        return link;
    }
    const App &app = App::get();
    if (app.gDevice == 13) {
        if (app.gEthernetProtocol == 1) {
            if (BroadcastCU *udp = app.gBroadcastOutDevice; udp && udp->myCAN)
                link.udp = udp;
        } else if (app.gEthernetProtocol == 0) {
            if (EthernetCU *tcp = app.gEthernetDevice; tcp && tcp->myCAN)
                link.tcp = tcp;
        }
    } else if (app.gDevice == 9) {
        SerialCU *serial = app.gSerialDevice;
        if (serial && app.gComPort >= 0 && serial->CheckPort() && serial->myCAN)
            link.serial = serial;
    } else {
        link.outcome = LocoCommands::FuelOutcome::NoInterface;
        platform::dialogs().beep();
        return link;
    }
    if (link.udp || link.tcp || link.serial)
        link.outcome = LocoCommands::FuelOutcome::Sent;
    return link;
}

} // namespace

LocoCommands::FuelOutcome LocoCommands::FuelLinkReady(qint64 uid)
{
    return fuelLink(uid).outcome;
}

LocoCommands::FuelOutcome LocoCommands::FuelRead(qint64 uid, qint64 cv, qint64 index, qint64 count)
{
    const FuelLink link = fuelLink(uid);
    if (link.udp)
        link.udp->GetCVmfxMultiple(uid, cv, index, count, kUdpCode);
    else if (link.tcp)
        link.tcp->GetCVmfxMultiple(uid, cv, index, count, kTcpCode);
    else if (link.serial)
        link.serial->CVRequestCCSchnitte2mfxCVandIndex(uid, cv, index, count);
    return link.outcome;
}

LocoCommands::FuelOutcome LocoCommands::FuelWrite(qint64 uid, qint64 cv, qint64 index, qint64 value)
{
    const FuelLink link = fuelLink(uid);
    if (link.udp)
        link.udp->SetCVmfxSingle(uid, cv, index, value, kUdpCode);
    else if (link.tcp)
        link.tcp->SetCVmfxSingle(uid, cv, index, value, kTcpCode);
    else if (link.serial)
        link.serial->CVWriteCCSchnitte2mfx(uid, cv, index, value);
    return link.outcome;
}

QString LocoCommands::DecoderProtocol(qint64 uid)
{
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    const CANMaster13 *can = link.udp      ? link.udp->myCAN.get()
                             : link.tcp    ? link.tcp->myCAN.get()
                             : link.serial ? link.serial->myCAN.get()
                                           : nullptr;
    return can ? can->IdentifyDecoderProtocolByLocalID(uid) : QString();
}
