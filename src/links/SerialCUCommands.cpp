// The device commands and config file requests of the serial link. Each checks its arguments,
// queues its frame with the "out: " log line and then the command pause, so the interface gets
// at most one frame per pause.
#include "links/SerialCU.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/LinkText.h"

namespace {

// Turns requests into CAN frames that myCAN builds and puts them on the send queue of the link. A
// request made while myCAN is null, or with an argument its range check refuses, ends without a
// frame and without telling the caller. Single-frame requests go through sendCommand, which brings
// its own pause; magnet pulses and direction changes queue frames and waits themselves, because
// their timing matters. Where several frames belong together, the order of the calls is the order
// in the queue. The few queries at the middle send nothing and answer from myCAN, or with a fixed
// default without it.
bool mfxUid(qint64 uid) { return uid >= 0x4000; }
// CV 0 is accepted here, while dccCv starts at 1; the two checks are not interchangeable.
bool mfxCv(qint64 cv) { return cv >= 0 && cv <= 1024; }
bool mfxIndex(qint64 index) { return index >= 0 && index <= 63; }
bool dccCv(qint64 cv) { return cv >= 1 && cv <= 1024; }
// With a command pause below one tick, the frames of a direction change are 17 ms apart.
bool shortPauses() { return App::get().gDelayTicksCommand < 1; }

} // namespace

void SerialCU::FreigabeCCSchnitte2()
{
    // Stands ahead of the null check, so it runs even when no frame can be built.
    DebuggingProtokoll();
    if (myCAN)
        sendCommand(myCAN->Freigabe());
}

void SerialCU::NotHaltCCSchnitte2()
{
    DebuggingProtokoll();
    if (myCAN)
        sendCommand(myCAN->Nothalt());
}

// Queues one switching pulse: the on frame, the on-time, the off frame, then the command pause.
// The four colour methods below differ only in the position they pass, 0 to 3.
void SerialCU::MagnetBefehlMitAusCCSchnitte2(qint64 address, qint64 position, qint64 code, qint64 ms)
{
    if (!myCAN || address < 1)
        return;
    // Both frames are built before either is queued. Were the off frame found unusable after the
    // on frame had been queued, the magnet would be switched on with nothing to switch it off.
    const QByteArray on = myCAN->MagnetBefehlAn(address, position, code);
    const QByteArray off = myCAN->MagnetBefehlAus(address, position, code);
    // A frame of 13 zero bytes counts as no frame; if either one is such a frame, the whole pulse
    // is dropped.
    if (on == QByteArray(13, '\0') || off == QByteArray(13, '\0'))
        return;
    // On and off are queued together with the on-time between them, so the off frame
    // follows its on frame whatever else is sent meanwhile.
    WriteFastStringCCSchnitte2(on);
    // Zero is a time the caller gave, so 0 queues a wait of 0 ms; a negative value such as -1
    // selects the general switching time instead.
    if (ms >= 0)
        WaitMilliseconds(ms);
    else
        WaitMagnetSwitchingTime();
    WriteFastStringCCSchnitte2(off);
    // The command pause comes after the off frame and not between the two, where it would lengthen
    // the on-time.
    WaitAfterSendingCommand();
}

void SerialCU::MagnetRotCCSchnitte2(qint64 address, qint64 code, qint64 ms)
{
    MagnetBefehlMitAusCCSchnitte2(address, 0, code, ms);
}

void SerialCU::MagnetGruenCCSchnitte2(qint64 address, qint64 code, qint64 ms)
{
    MagnetBefehlMitAusCCSchnitte2(address, 1, code, ms);
}

void SerialCU::MagnetGelbCCSchnitte2(qint64 address, qint64 code, qint64 ms)
{
    MagnetBefehlMitAusCCSchnitte2(address, 2, code, ms);
}

void SerialCU::MagnetBlauCCSchnitte2(qint64 address, qint64 code, qint64 ms)
{
    MagnetBefehlMitAusCCSchnitte2(address, 3, code, ms);
}

void SerialCU::LokBefehlCCSchnitte2speed(qint64 uid, qint64 speed)
{
    // Only the uid is checked here; the speed goes to myCAN as it is.
    if (myCAN && uid >= 1)
        sendCommand(myCAN->LokBefehl(uid, speed));
}

// Stops the loco, changes its direction, then restores the speed. With speed 50 three frames are
// queued: speed 0, the direction, speed 50. With speed 0 the last is left out and the loco stays
// stopped.
void SerialCU::LokUmschaltenCCSchnitte2(qint64 uid, qint64 speed, qint64 direction)
{
    if (!myCAN || uid < 1)
        return;
    LokBefehlCCSchnitte2speed(uid, 0);
    if (shortPauses())
        Wait16milliseconds();
    // Queued without a pause of its own, unlike sendCommand, so the branch below has to add one:
    // the fixed wait when the command pause is too short, otherwise the command pause.
    WriteFastStringCCSchnitte2(myCAN->LokUmschalten(uid, direction));
    if (shortPauses())
        Wait16milliseconds();
    else
        WaitAfterSendingCommand();
    if (speed >= 1)
        LokBefehlCCSchnitte2speed(uid, speed);
}

void SerialCU::LokSofortHaltCCSchnitte2(qint64 uid, qint64 direction)
{
    if (!myCAN || uid < 1)
        return;
    // With this setting a single emergency stop frame does the work and `direction` is not used.
    if (App::get().gSyntaxEmergencySpeedUse) {
        sendCommand(myCAN->LokSofortHalt(uid));
        return;
    }
    // Two direction changes at the stop speed: the loco ends stopped, facing `direction`.
    LokUmschaltenCCSchnitte2(uid, Vstop, 1 - direction);
    if (shortPauses())
        Wait16milliseconds();
    else
        WaitAfterSendingCommand();
    LokUmschaltenCCSchnitte2(uid, Vstop, direction);
}

void SerialCU::FunktionsBefehlCCSchnitte2(qint64 uid, qint64 function, bool on)
{
    if (myCAN && uid >= 1 && function >= 0 && function <= 31)
        sendCommand(myCAN->FunktionsBefehl(uid, function, on));
}

void SerialCU::RequestDeviceInfosCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->DeviceInfo(myCAN->GetDeviceUID()));
}

void SerialCU::CVRequestCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 count)
{
    if (!myCAN || !dccCv(cv) || uid < 0xC000)
        return;
    // A count of 1, 0 or below reads a single CV; from 2 on the count is passed along.
    sendCommand(count <= 1 ? myCAN->GetCVsingle(uid, cv) : myCAN->GetCVmultiple(uid, cv, count));
}

void SerialCU::CVWriteCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 value, bool flag)
{
    // Writing accepts uids 0 to 255 as well, which the read request above refuses: 3 and 0xC003
    // pass, 300 and 0x4000 do not.
    const bool uidOk = (uid >= 0 && uid <= 255) || uid >= 0xC000;
    if (myCAN && dccCv(cv) && uidOk)
        sendCommand(myCAN->SetCVsingle(uid, cv, value, flag));
}

void SerialCU::S88AuslesenCCSchnitte2(qint64 modules)
{
    if (myCAN)
        sendCommand(myCAN->S88AuslesenDLC5(modules));
}

void SerialCU::GleisFormateFreigebenCCSchnitte2(bool mm2, bool dcc, bool mfx)
{
    if (myCAN)
        sendCommand(myCAN->GleisProtokollFreischalten(mm2, dcc, mfx));
}

void SerialCU::RequestDeviceChannelCCSchnitte2(qint64 uid, qint64 index)
{
    if (myCAN && index >= 0)
        sendCommand(myCAN->AbfrageStatusDatenKonfiguration(uid, index));
}

void SerialCU::RequestDevicePingCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->Ping());
}

void SerialCU::RequestDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel)
{
    if (myCAN && channel >= 0)
        sendCommand(myCAN->AbfrageStatusMesswert(uid, channel));
}

void SerialCU::CVRequestCCSchnitte2mfxLokSymbol(qint64 uid)
{
    if (myCAN && mfxUid(uid))
        sendCommand(myCAN->GetCVmfxLokSymbolESU(uid));
}

void SerialCU::CVRequestCCSchnitte2mfxFuncIcon(qint64 uid, qint64 function)
{
    if (myCAN && mfxUid(uid) && function >= 0 && function <= 32)
        sendCommand(myCAN->GetCVmfxFuncIcon(uid, function));
}

void SerialCU::CVRequestCCSchnitte2mfxLokName(qint64 uid)
{
    if (myCAN && mfxUid(uid))
        sendCommand(myCAN->GetCVmfxLokName(uid));
}

void SerialCU::CVRequestCCSchnitte2mfxLokSpeedtable(qint64 uid, qint64 cv)
{
    if (myCAN && mfxUid(uid))
        sendCommand(myCAN->GetCVmfxLokSpeedtable(uid, cv));
}

void SerialCU::CVWriteCCSchnitte2mfx(qint64 uid, qint64 cv, qint64 index, qint64 value)
{
    // All four conditions must hold; the value itself is not checked here.
    if (myCAN && mfxCv(cv) && mfxIndex(index) && mfxUid(uid))
        sendCommand(myCAN->SetCVmfxSingle(uid, cv, index, value));
}

void SerialCU::CVRequestCCSchnitte2mfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count)
{
    if (myCAN && mfxCv(cv) && mfxIndex(index) && count >= 1 && mfxUid(uid))
        sendCommand(myCAN->GetCVmfxCVandIndex(uid, cv, index, count));
}

void SerialCU::CVRequestCCSchnitte2mfxBlockbeschreibung(qint64 uid, qint64 block)
{
    if (myCAN && mfxUid(uid))
        sendCommand(myCAN->GetCVmfxBlockbeschreibung(uid, block));
}

void SerialCU::DeviceResetCCSchnitte2(qint64 uid)
{
    if (myCAN && uid >= 0)
        sendCommand(myCAN->DeviceReset(uid));
}

void SerialCU::DeviceBootCCSchnitte2(qint64 uid)
{
    if (myCAN)
        sendCommand(myCAN->BootloaderCANResetDevice(uid));
}

void SerialCU::LokDecoderResetCCSchnitte2(qint64 uid)
{
    // Goes out through sendUnlogged, so keep it apart from the sendCommand calls around it when
    // changing either.
    if (myCAN && uid >= 1)
        sendUnlogged(myCAN->LokDecoderReset(uid));
}

void SerialCU::LokDecoderReset(qint64 uid) { LokDecoderResetCCSchnitte2(uid); }

void SerialCU::DeviceSetNAZCCSchnitte2(qint64 counter)
{
    if (myCAN)
        sendCommand(myCAN->SetMFXNeuanmeldezaehler(myCAN->GetDeviceUID(), counter));
}

qint64 SerialCU::DeviceGetNAZCCSchnitte2() const
{
    // Without myCAN the answer is 0, which a caller cannot tell from a counter that stands at 0.
    return myCAN ? myCAN->GetMFXNeuanmeldezaehler() : 0;
}

qint64 SerialCU::GetVmaxCCSchnitte2() const { return myCAN ? myCAN->GetVmax() : 126; }

qint64 SerialCU::GetVminCCSchnitte2() const { return myCAN ? myCAN->GetVmin() : 1; }

bool SerialCU::CheckCCSchnitte2LocalIDisValidVehicleID(qint64 id) const
{
    if (myCAN)
        return myCAN->CheckLocalIDisValidVehicleID(id);
    // The fallback rule refuses negative ids and the gap from 0x3000 to 0x3FFF: 0x2FFF and 0x4000
    // are valid, 0x3000 is not.
    return (id >= 0 && id < 0x3000) || id > 0x3FFF;
}

void SerialCU::PingAllGleisReporterDeLuxeCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->cdbPingAllGleisReporterDLX());
}

void SerialCU::GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module)
{
    if (!myCAN)
        return;
    // Two separate requests, each with its own pause, so the answers to both have to be expected.
    sendCommand(myCAN->cdbGetModuleFirmwareVersion(module));
    sendCommand(myCAN->cdbGetModuleGeraetekenner(module));
}

void SerialCU::MemoryFahrstrasseAktivierenCCSchnitte2(qint64 route, qint64 code)
{
    if (myCAN && route >= 1)
        sendCommand(myCAN->MemoryFahrstrasseAktivieren(route, code));
}

void SerialCU::S88KontaktSetzenCCSchnitte2(qint64 device, qint64 contact, qint64 oldState,
                                           qint64 newState, qint64 /*code*/)
{
    if (contact >= 1 && myCAN)
        sendCommand(myCAN->S88KontaktSetzenBRWD(device, contact, oldState, newState));
}

void SerialCU::ReplyToDevicePingCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->ReplyToPing());
}

void SerialCU::ReplyToAbfrageStatusDatenKonfigurationCCSchnitte2(qint64 packet)
{
    if (myCAN)
        sendCommand(myCAN->ReplyToAbfrageStatusDatenKonfiguration(0, packet));
}

void SerialCU::DeviceBootAllCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->BootloaderCANResetAllDevices());
}

void SerialCU::DeviceBootNoUpdateCCSchnitte2(qint64 uid)
{
    if (myCAN)
        sendCommand(myCAN->BootloaderCANNoUpdateForDevice(uid));
}

void SerialCU::DeviceSetGeraetekennerCCSchnitte2(qint64 uid, qint64 identifier)
{
    if (myCAN && uid >= 0)
        sendCommand(myCAN->SetGeraetekennerZazuD88(uid, identifier));
}

void SerialCU::DeviceRequestAllCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->BootloaderCANRequestAll());
}

void SerialCU::SetDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel, qint64 value)
{
    if (myCAN && channel >= 0)
        sendCommand(myCAN->SetzenStatusMesswert(uid, channel, value));
}

void SerialCU::S88AbfrageGeraetekennerCCSchnitte2(qint64 uid)
{
    if (myCAN)
        sendCommand(myCAN->AbfrageAutomatikGeratekennung(uid));
}

void SerialCU::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier)
{
    if (myCAN)
        sendCommand(myCAN->cdbSetModuleGeraetekenner(module, identifier));
}

void SerialCU::DeviceSetMfxAccessoryWakeUpCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->SetMfxAccessoryWakeUp());
}

void SerialCU::DeviceStatusCCSchnitte2()
{
    if (myCAN)
        sendCommand(myCAN->DeviceStatus());
}

// --- config file requests ---

void SerialCU::GetConfigFileFromDeviceCCSchnitte2(qint64 index)
{
    // The index picks one of 19 file names, 0 to 18; the name is sent as UTF-8 bytes.
    if (myCAN && index >= 0 && index <= 18)
        sendCommand(myCAN->GetConfigDataList(myCAN->GetConfigFileName(index).toUtf8()));
}

void SerialCU::GetConfigLokinfoFromDeviceCCSchnitte2(const QString &name)
{
    if (!myCAN || name.isEmpty())
        return;
    // The request takes three frames in a fixed order: the file name of index 0, then bytes 0 to 7
    // of the name block, then bytes 8 to 15. The halves carry no mark of their own here, so their
    // order must be kept.
    const QByteArray block = LinkText::LokNameBlock(name);
    sendCommand(myCAN->GetConfigDataList(myCAN->GetConfigFileName(0).toUtf8()));
    sendCommand(myCAN->GetConfigDataList(block.left(8)));
    sendCommand(myCAN->GetConfigDataList(block.mid(8, 8)));
}
