// The device commands of the TCP link: locos, system and bus devices, accessories, routes and
// feedback, track-reporter modules, config reads and writes, config data uploads and file
// requests. Each checks its link protocol code and its arguments and queues its frames, with a
// pause only where the command waits between or after its frames.
#include "links/EthernetCU.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/LinkText.h"

namespace {

// Both ends are accepted: 0 and 1024 pass, while -1 and 1025 make the calling command send
// nothing. The mfx reads and writes of a single value use this test; the block description and
// speed table requests hand their cv on unchecked.
bool cvInRange(qint64 cv) { return cv >= 0 && cv <= 1024; }
bool indexInRange(qint64 index) { return index >= 0 && index <= 63; }
// The track-reporter commands test their codes here instead of through canFor: 51 and 220 to 223
// pass, 52 does not.
bool cdbCode(qint64 code) { return code == 51 || (code >= 220 && code <= 223); }

} // namespace

// --- locos ---

void EthernetCU::LokBefehl(qint64 uid, qint64 speed, qint64 code, bool /*flag*/)
{
    // A null from canFor or a uid below 1 ends the command without a frame and without telling the
    // caller. The speed goes to the builder unchecked. Turns, halts and the two-turn emergency
    // stop send their speed frames through here, so a change to this check reaches them all.
    if (CANMaster13 *can = canFor(code); can && uid >= 1)
        sendCommand(can->LokBefehl(uid, speed));
}

// Queues up to three frames in a fixed order: stop speed, direction, old speed. With both settings
// on, uid 5, speed 40 and direction 1 give the speed VstopPriorToTurn, direction 1, then speed 40.
// With both off only the direction frame goes out and the speed argument has no effect.
void EthernetCU::LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || uid < 1)
        return;
    if (SendVstopPriorToTurn)
        LokBefehl(uid, VstopPriorToTurn, code, true);
    sendCommand(can->LokUmschalten(uid, direction));
    // The speed restored is the one the caller passed in, not one read back from the loco, so a
    // caller that wants the loco to stay stopped must pass a stop speed.
    if (SendOldSpeedAfterTurn)
        LokBefehl(uid, speed, code, true);
}

void EthernetCU::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code)
{
    // Function numbers run from 0 to 31, both included; 32 sends nothing.
    if (CANMaster13 *can = canFor(code); can && uid >= 1 && function >= 0 && function <= 31)
        sendCommand(can->FunktionsBefehl(uid, function, on));
}

// Uses Vstop, a separate value from the VstopPriorToTurn of the turning commands, so changing one
// leaves the other as it is.
void EthernetCU::LokHalt(qint64 uid, qint64 code) { LokBefehl(uid, Vstop, code, true); }

// Stops the loco in one of two ways, chosen by gSyntaxEmergencySpeedUse: one emergency frame
// followed by a pause, or two turns at stop speed. The direction argument matters only for the
// second way.
void EthernetCU::LokSofortHalt(qint64 uid, qint64 direction, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || uid < 1)
        return;
    const qint64 wait = App::get().gDelayTicksCommand;
    if (App::get().gSyntaxEmergencySpeedUse) {
        sendCommand(can->LokSofortHalt(uid), wait);
        return;
    }
    // Two direction changes at the stop speed, ending in the given direction; the speed
    // frames that LokUmschalten leaves out are sent here.
    if (!SendVstopPriorToTurn) {
        // LokUmschalten sends this speed itself when SendVstopPriorToTurn is set, so it is sent
        // here only when that is off. With both settings off and direction 1 the queue gets stop
        // speed, direction 0, direction 1, stop speed, with a pause between each two.
        LokBefehl(uid, VstopPriorToTurn, code, true);
        WaitAfterSendingCommand();
    }
    // The opposite direction is computed as 1 - direction, so the argument has to be 0 or 1.
    // Passing VstopPriorToTurn as the old speed keeps the restoring frame of LokUmschalten from
    // starting the loco again.
    LokUmschalten(uid, VstopPriorToTurn, 1 - direction, code);
    WaitAfterSendingCommand();
    // The given direction has to come second; with the two turns swapped the loco would end up
    // facing the other way.
    LokUmschalten(uid, VstopPriorToTurn, direction, code);
    if (!SendOldSpeedAfterTurn) {
        WaitAfterSendingCommand();
        LokBefehl(uid, VstopPriorToTurn, code, true);
    }
}

void EthernetCU::LokDecoderReset(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 1)
        sendCommand(can->LokDecoderReset(uid));
}

qint64 EthernetCU::GetVmax(qint64 code) const
{
    // Without a builder these codes report 126, one less than the 127 given for any other code.
    if (code >= 51 && code <= 53)
        return myCAN ? myCAN->GetVmax() : 126;
    return 127;
}

qint64 EthernetCU::GetVmin(qint64 code) const
{
    if (code >= 51 && code <= 53 && myCAN)
        return myCAN->GetVmin();
    // Reached both for other codes and for 51 to 53 without a builder; unlike the maximum, the
    // fallback is the same in both cases.
    return 1;
}

// --- system and bus devices ---

void EthernetCU::Freigabe(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->Freigabe());
}

void EthernetCU::Nothalt(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->Nothalt());
}

void EthernetCU::GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 code)
{
    // The three flags go to the builder in one call, so the caller must give the wanted state of
    // each, including those it does not mean to change.
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->GleisProtokollFreischalten(mm2, dcc, mfx));
}

void EthernetCU::DeviceStatus(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->DeviceStatus());
}

void EthernetCU::DeviceInfo(qint64 code)
{
    // The uid comes from the builder's GetDeviceUID, not from the caller, so this request cannot
    // be pointed at another device.
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->DeviceInfo(can->GetDeviceUID()));
}

void EthernetCU::DevicePingAll(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->Ping());
}

void EthernetCU::DeviceChannelRequest(qint64 uid, qint64 index, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && index >= 0)
        sendCommand(can->AbfrageStatusDatenKonfiguration(uid, index));
}

void EthernetCU::DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && channel >= 0)
        sendCommand(can->AbfrageStatusMesswert(uid, channel));
}

void EthernetCU::DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && channel >= 0)
        sendCommand(can->SetzenStatusMesswert(uid, channel, value));
}

void EthernetCU::DeviceReset(qint64 uid, qint64 code)
{
    // Uid 0 is accepted here, unlike in the loco commands, which start at 1.
    if (CANMaster13 *can = canFor(code); can && uid >= 0)
        sendCommand(can->DeviceReset(uid));
}

void EthernetCU::DeviceSetGeraetekenner(qint64 uid, qint64 identifier, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0)
        sendCommand(can->SetGeraetekennerZazuD88(uid, identifier));
}

qint64 EthernetCU::DeviceGetNAZ(qint64 code) const
{
    // Reads the counter from the builder and queues nothing. The 0 returned when canFor gives null
    // looks the same to the caller as a counter that stands at 0.
    if (CANMaster13 *can = canFor(code))
        return can->GetMFXNeuanmeldezaehler();
    return 0;
}

void EthernetCU::DeviceSetNAZ(qint64 counter, qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->SetMFXNeuanmeldezaehler(can->GetDeviceUID(), counter));
}

void EthernetCU::DeviceSetMfxAccessoryWakeUp(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->SetMfxAccessoryWakeUp());
}

void EthernetCU::DeviceBootAll(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANResetAllDevices());
}

void EthernetCU::DeviceBoot(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANResetDevice(uid));
}

void EthernetCU::DeviceBootNoUpdate(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANNoUpdateForDevice(uid));
}

void EthernetCU::DeviceBootRequestAll(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANRequestAll());
}

void EthernetCU::DeviceShutDown(qint64 /*code*/) {}

void EthernetCU::ReplyToDevicePing(qint64 code)
{
    // Answers are accepted under 51 and 56, so the code is tested here and myCAN needs its own
    // null check.
    if ((code == 51 || code == 56) && myCAN)
        sendCommand(myCAN->ReplyToPing());
}

void EthernetCU::ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 code)
{
    if ((code == 51 || code == 56) && myCAN)
        sendCommand(myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, packet));
}

// --- accessories, routes and feedback ---

void EthernetCU::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 ms)
{
    // Everything is checked before the on frame, and nothing after it returns early, so an on
    // frame is not queued without its off frame.
    if (code < 51 || code > 53 || !myCAN || address < 1)
        return;
    // On and off are queued together with the on-time between them, so the off frame
    // follows its on frame whatever else is sent meanwhile.
    sendCommand(myCAN->MagnetBefehlAn(address, position, code));
    // The sign of ms picks the on-time: 200 waits 200 milliseconds, 0 still counts as a given
    // time, and a negative value such as -1 selects the general switching time.
    if (ms >= 0)
        WaitMilliseconds(ms);
    else
        WaitMagnetSwitchingTime();
    sendCommand(myCAN->MagnetBefehlAus(address, position, code));
}

// The four colour commands differ only in the position they pass: red 0, green 1, yellow 2, blue
// 3.
void EthernetCU::MagnetRot(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 0, code, ms); }

void EthernetCU::MagnetGruen(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 1, code, ms); }

void EthernetCU::MagnetGelb(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 2, code, ms); }

void EthernetCU::MagnetBlau(qint64 address, qint64 code, qint64 ms) { MagnetBefehlMitAus(address, 3, code, ms); }

void EthernetCU::MemoryFahrstrasseAktivieren(qint64 route, qint64 code)
{
    // Routes take codes 51 to 56, wider than the accessories' 51 to 53. The code also goes to the
    // builder along with the route, so it does more than select the link.
    if (code >= 51 && code <= 56 && myCAN && route >= 1)
        sendCommand(myCAN->MemoryFahrstrasseAktivieren(route, code));
}

void EthernetCU::S88Auslesen(qint64 modules, qint64 code)
{
    // The delay makes the queue pause after this request before it sends what follows.
    if (CANMaster13 *can = canFor(code); can && modules >= 1)
        sendCommand(can->S88AuslesenDLC5(modules), App::get().gDelayTicksCommand);
}

void EthernetCU::S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState,
                                  qint64 newState, qint64 code)
{
    // Contacts count from 1. Both the old and the new state go into the frame, so the caller has
    // to know the previous one.
    if ((code == 51 || code == 56) && myCAN && contact >= 1)
        sendCommand(myCAN->S88KontaktSetzenBRWD(device, contact, oldState, newState),
                    App::get().gDelayTicksCommand);
}

void EthernetCU::S88AbfrageGeraetekenner(qint64 uid, qint64 code)
{
    // The sensor lists ask with their own code 56; the frame is the same.
    if ((code == 51 || code == 56) && myCAN)
        sendCommand(myCAN->AbfrageAutomatikGeratekennung(uid));
}

// --- track-reporter modules ---

void EthernetCU::PingAllGleisReporterDeLuxeCCSchnitte2(qint64 code)
{
    if (cdbCode(code) && myCAN)
        sendCommand(myCAN->cdbPingAllGleisReporterDLX());
}

void EthernetCU::GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 code)
{
    // One check guards both requests, so either both are queued or neither. Each carries its own
    // delay, which keeps the second from following the first directly.
    if (!cdbCode(code) || !myCAN || module < 1)
        return;
    const qint64 wait = App::get().gDelayTicksCommand;
    sendCommand(myCAN->cdbGetModuleFirmwareVersion(module), wait);
    sendCommand(myCAN->cdbGetModuleGeraetekenner(module), wait);
}

void EthernetCU::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier,
                                                                qint64 code)
{
    if (cdbCode(code) && myCAN && module >= 1)
        sendCommand(myCAN->cdbSetModuleGeraetekenner(module, identifier));
}

// --- config reads and writes ---

void EthernetCU::GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 code)
{
    // The mfx commands need a uid of at least 0x4000 (16384); 0x3FFF sends nothing. A single read
    // is the multiple read with a count of 1.
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000 && cvInRange(cv) && indexInRange(index))
        sendCommand(can->GetCVmfxCVandIndex(uid, cv, index, 1));
}

void EthernetCU::GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 code)
{
    CANMaster13 *can = canFor(code);
    // The count has a lower limit only; a large one goes to the builder as it is.
    if (can && uid >= 0x4000 && cvInRange(cv) && indexInRange(index) && count >= 1)
        sendCommand(can->GetCVmfxCVandIndex(uid, cv, index, count));
}

void EthernetCU::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000 && cvInRange(cv) && indexInRange(index))
        sendCommand(can->SetCVmfxSingle(uid, cv, index, value));
}

void EthernetCU::GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000)
        sendCommand(can->GetCVmfxBlockbeschreibung(uid, cv));
}

void EthernetCU::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000)
        sendCommand(can->GetCVmfxLokSpeedtable(uid, cv));
}

void EthernetCU::GetCVmfxLokName(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000)
        sendCommand(can->GetCVmfxLokName(uid));
}

void EthernetCU::GetCVsingle(qint64 uid, qint64 cv, qint64 code, qint64 /*unused*/, bool skip)
{
    // Takes any uid from 1, not just those from 0x4000 as the mfx reads do. With skip set nothing
    // is queued, and the caller gets no sign of it.
    if (CANMaster13 *can = canFor(code); can && !skip && uid >= 1)
        sendCommand(can->GetCVsingle(uid, cv));
}

void EthernetCU::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, qint64 /*unused*/,
                             bool flag)
{
    // The flag is handed on to the builder here, whereas LokBefehl ignores its own.
    if (CANMaster13 *can = canFor(code); can && uid >= 1)
        sendCommand(can->SetCVsingle(uid, cv, value, flag));
}

// --- config data upload and download ---

void EthernetCU::EntryUpload(const QString &kind, const QString &text, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || text.isEmpty())
        return;
    // Built whole before the first frame leaves; empty when zlib is missing or fails.
    for (const QByteArray &frame : can->BuildUploadFrames(LinkText::UploadText(kind, text)))
        sendCommand(frame);
}

// Works like EntryUpload with the kind fixed to lokomotive, but pauses after every frame: an
// upload of 10 frames holds the queue for 10 delays. An empty frame list queues nothing.
void EthernetCU::LokUpload(const QString &text, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || text.isEmpty())
        return;
    const QByteArray upload = LinkText::UploadText(QStringLiteral("lokomotive"), text);
    for (const QByteArray &frame : can->BuildUploadFrames(upload))
        sendCommand(frame, App::get().gDelayTicksCommand);
}

void EthernetCU::GetConfigFileFromDevice(qint64 index, qint64 code)
{
    // Indexes 0 to 18 name 19 files; 0 is the one GetConfigLokinfoFromDevice also starts with.
    if (CANMaster13 *can = canFor(code); can && index >= 0 && index <= 18)
        sendCommand(can->GetConfigDataList(can->GetConfigFileName(index).toUtf8()));
}

void EthernetCU::GetConfigLokinfoFromDevice(const QString &name, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || name.isEmpty())
        return;
    // The name block is sent in two pieces after the file name: bytes 0 to 7, then bytes 8 to 15.
    // Bytes past the sixteenth would not be sent. The three frames belong together, so their order
    // has to stay.
    const QByteArray block = LinkText::LokNameBlock(name);
    sendCommand(can->GetConfigDataList(can->GetConfigFileName(0).toUtf8()));
    sendCommand(can->GetConfigDataList(block.left(8)));
    sendCommand(can->GetConfigDataList(block.mid(8, 8)));
}
