#include "operation/LocoCommands.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "platform/Dialogs.h"

namespace {

constexpr qint64 kUdpCode = 61;

bool validLoco(qint64 uid) { return uid >= 1; }

} // namespace

bool LocoCommands::Speed(qint64 uid, qint64 step)
{
    if (!validLoco(uid))
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (BroadcastCU *udp = link.udp) {
        udp->LokBefehl(uid, step, kUdpCode);
        return true;
    }
    return false;
}

bool LocoCommands::Direction(qint64 uid, qint64 step, qint64 direction)
{
    if (!validLoco(uid))
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (BroadcastCU *udp = link.udp) {
        udp->LokUmschalten(uid, step, direction, kUdpCode);
        return true;
    }
    return false;
}

bool LocoCommands::Function(qint64 uid, qint64 function, bool on)
{
    if (!validLoco(uid) || function < 0 || function > 31)
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (BroadcastCU *udp = link.udp) {
        udp->FunktionsBefehl(uid, function, on, kUdpCode);
        return true;
    }
    return false;
}

bool LocoCommands::MemoryRoute(qint64 route)
{
    if (route < 1)
        return false;
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (BroadcastCU *udp = link.udp) {
        udp->MemoryFahrstrasseAktivieren(route, kUdpCode);
        return true;
    }
    return false;
}

bool LocoCommands::Go()
{
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (BroadcastCU *udp = link.udp) {
        udp->Freigabe(kUdpCode);
        return true;
    }
    return false;
}

bool LocoCommands::Stop()
{
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (BroadcastCU *udp = link.udp) {
        udp->Nothalt(kUdpCode);
        return true;
    }
    return false;
}

namespace {

// The link of a supply request: a network link need not answer CheckPort (the UDP link sends
// regardless, the TCP link notes a send while disconnected); the serial link must.
struct FuelLink
{
    LocoCommands::FuelOutcome outcome = LocoCommands::FuelOutcome::NoLink;
    BroadcastCU *udp = nullptr;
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
        if (app.gEthernetProtocol == 1 && app.gBroadcastOutDevice && app.gBroadcastOutDevice->myCAN) {
            link.udp = app.gBroadcastOutDevice;
            link.outcome = LocoCommands::FuelOutcome::Sent;
        }
    } else if (app.gDevice != 9) {
        link.outcome = LocoCommands::FuelOutcome::NoInterface;
        platform::dialogs().beep();
    }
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
    return link.outcome;
}

LocoCommands::FuelOutcome LocoCommands::FuelWrite(qint64 uid, qint64 cv, qint64 index, qint64 value)
{
    const FuelLink link = fuelLink(uid);
    if (link.udp)
        link.udp->SetCVmfxSingle(uid, cv, index, value, kUdpCode);
    return link.outcome;
}

QString LocoCommands::DecoderProtocol(qint64 uid)
{
    const AppConnection::ActiveLink link = App::get().GetActiveLink();
    if (link.udp && link.udp->myCAN)
        return link.udp->myCAN->IdentifyDecoderProtocolByLocalID(uid);
    return {};
}
