/*
 * Hands loco, route, go, stop and decoder supply commands to the active link. Every command
 * fetches the link anew and nothing is stored between calls, so a changed interface counts from
 * the next command on. Arguments are checked before the link is fetched, and a null link means
 * that nothing is sent. The supply calls share fuelLink, which settles the link and the outcome
 * together.
 */
#include "operation/LocoCommands.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/CommandLink.h"
#include "platform/Dialogs.h"

namespace {

bool validLoco(qint64 uid) { return uid >= 1; }

} // namespace

bool LocoCommands::Speed(qint64 uid, qint64 step)
{
    if (!validLoco(uid))
        return false;
    CommandLink *link = App::get().GetActiveLink();
    if (link)
        link->LokBefehl(uid, step, link->ProtocolCode());
    return link != nullptr;
}

bool LocoCommands::Direction(qint64 uid, qint64 step, qint64 direction)
{
    if (!validLoco(uid))
        return false;
    // A link may take the turn while it is not connected (the TCP link logs that it could not
    // send it); only a connected link counts as sent.
    CommandLink *link = App::get().GetActiveLink(LinkUse::Turn);
    if (link)
        link->LokUmschalten(uid, step, direction, link->ProtocolCode());
    // The link for a turn may be unconnected, so a null test alone would count an unsent turn as
    // sent.
    return link && link->IsConnected();
}

bool LocoCommands::Function(qint64 uid, qint64 function, bool on)
{
    // FunctionNotCarriedText in src/operation/LocoControl.cpp names the same limit of 31 in every
    // language; the two have to change together.
    if (!validLoco(uid) || function < 0 || function >= 32)
        return false;
    CommandLink *link = App::get().GetActiveLink();
    if (link)
        link->FunktionsBefehl(uid, function, on, link->ProtocolCode());
    return link != nullptr;
}

bool LocoCommands::MemoryRoute(qint64 route)
{
    if (route < 1)
        return false;
    CommandLink *link = App::get().GetActiveLink();
    if (link)
        link->MemoryFahrstrasseAktivieren(route, link->ProtocolCode());
    return link != nullptr;
}

bool LocoCommands::Go(CommandLink::StopTold told)
{
    CommandLink *link = App::get().GetActiveLink();
    // Without a link `told` is dropped uncalled, and the false result is the only sign of it. Stop
    // does the same.
    if (link)
        link->FreigabeFollowed(link->ProtocolCode(), std::move(told));
    return link != nullptr;
}

bool LocoCommands::Stop(CommandLink::StopTold told)
{
    CommandLink *link = App::get().GetActiveLink();
    if (link)
        link->NothaltFollowed(link->ProtocolCode(), std::move(told));
    return link != nullptr;
}

namespace {

// The link of a supply request, which a link may take while it is not connected (its own rule).
struct FuelLink
{
    // Starting at NoLink spares a branch for a null link in fuelLink.
    LocoCommands::FuelOutcome outcome = LocoCommands::FuelOutcome::NoLink;
    CommandLink *link = nullptr;
};

// The UID is judged before the interface, so a UID outside the mfx range gives NotMfx without a
// beep.
FuelLink fuelLink(qint64 uid)
{
    FuelLink fuel;
    if (!LocoCommands::IsMfxUID(uid)) {
        fuel.outcome = LocoCommands::FuelOutcome::NotMfx;
        return fuel;
    }
    const App &app = App::get();
    if (!app.InterfaceKindHasLink()) {
        fuel.outcome = LocoCommands::FuelOutcome::NoInterface;
        // Sounds on every call: FuelLinkReady followed by FuelRead beeps twice while there is no
        // interface.
        platform::dialogs().beep();
        return fuel;
    }
    fuel.link = app.GetActiveLink(LinkUse::Supply);
    if (fuel.link)
        fuel.outcome = LocoCommands::FuelOutcome::Sent;
    return fuel;
}

} // namespace

LocoCommands::FuelOutcome LocoCommands::FuelLinkReady(qint64 uid)
{
    return fuelLink(uid).outcome;
}

LocoCommands::FuelOutcome LocoCommands::FuelRead(qint64 uid, qint64 cv, qint64 index, qint64 count)
{
    const FuelLink fuel = fuelLink(uid);
    // The link is set exactly when the outcome is Sent, so this test and the returned outcome
    // agree.
    if (CommandLink *link = fuel.link)
        link->GetCVmfxMultiple(uid, cv, index, count, link->ProtocolCode());
    return fuel.outcome;
}

LocoCommands::FuelOutcome LocoCommands::FuelWrite(qint64 uid, qint64 cv, qint64 index, qint64 value)
{
    const FuelLink fuel = fuelLink(uid);
    if (CommandLink *link = fuel.link)
        link->SetCVmfxSingle(uid, cv, index, value, link->ProtocolCode());
    return fuel.outcome;
}

QString LocoCommands::DecoderProtocol(qint64 uid)
{
    const CommandLink *link = App::get().GetActiveLink();
    // Either pointer may be null, the link or its myCAN; both cases end in an empty text.
    const CANMaster13 *can = link ? link->myCAN.get() : nullptr;
    return can ? can->IdentifyDecoderProtocolByLocalID(uid) : QString();
}
