// The device commands of the UDP link: locos, accessories, routes, S88, system and bus devices,
// config reads and writes, device management, config data uploads and file requests, and the
// Z21-only commands. Each checks its link protocol code and its arguments and queues its
// frames with their pauses; none waits.
#include "links/BroadcastCU.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/Z21LAN.h"

namespace {

// Unsigned range tests: a negative value fails them.
bool cvInRange(qint64 cv) { return cv >= 0 && cv <= 1024; }
// Both ends count: 0 and 63 pass, 64 fails.
bool indexInRange(qint64 index) { return index >= 0 && index <= 63; }

// The first bytes of `text` in UTF-8 that fit `limit`, never cutting a character.
QByteArray utf8Prefix(const QString &text, qsizetype limit)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate is taken together with the unit after it, so toUtf8 sees the whole
        // character. One at the very end of the text has no partner and goes alone.
        const qsizetype step = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray piece = text.mid(i, step).toUtf8();
        // Tested before the append, so the result may stay below the limit. With 15 bytes taken
        // and a limit of 16, a two-byte character ends the loop and 15 bytes are returned; a
        // shorter character after it is not tried.
        if (out.size() + piece.size() > limit)
            break;
        out += piece;
        i += step;
    }
    return out;
}

} // namespace

// --- locos, accessories, routes and S88 ---

void BroadcastCU::LokBefehl(qint64 uid, qint64 speed, qint64 code)
{
    // A code that canFor answers with null, or a uid below 1, sends nothing, and the caller is not
    // told.
    if (CANMaster13 *can = canFor(code); can && uid >= 1)
        sendCommand(can->LokBefehl(uid, speed));
}

// Turns a loco in up to three steps: the stop speed, the new direction, then the old speed.
// SendVstopPriorToTurn and SendOldSpeedAfterTurn switch the first and the last step on or off, so
// with both off a CAN link sends the direction frame alone.
void BroadcastCU::LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code)
{
    if (uid < 1)
        return;
    if (CANMaster13 *can = canFor(code)) {
        if (SendVstopPriorToTurn)
            LokBefehl(uid, VstopPriorToTurn, code);
        sendCommand(can->LokUmschalten(uid, direction));
        if (SendOldSpeedAfterTurn)
            LokBefehl(uid, speed, code);
        return;
    }
    if (z21For(code)) {
        // The Z21 drive command carries speed and direction together.
        const qint64 z21Direction = direction == 0 ? 0 : 1;
        // This command carries 1 - z21Direction, the opposite of the new direction. For a turn to
        // 1 it is sent with 0, so a loco that runs the other way is slowed first and not turned
        // yet.
        if (SendVstopPriorToTurn)
            XLokBefehl(uid, VstopPriorToTurn, 1 - z21Direction, code);
        // Sent whatever the two settings say, because this command carries the new direction. It
        // still has the speed VstopPriorToTurn; with SendOldSpeedAfterTurn off nothing restores
        // the old speed.
        XLokBefehl(uid, VstopPriorToTurn, z21Direction, code);
        if (SendOldSpeedAfterTurn)
            XLokBefehl(uid, speed, z21Direction, code);
    }
}

// Halts one loco. A CAN link uses the dedicated halt frame if gSyntaxEmergencySpeedUse is set.
// Otherwise, and for Z21 codes whatever the setting, two calls of LokUmschalten do it.
void BroadcastCU::LokSofortHalt(qint64 uid, qint64 direction, qint64 code)
{
    if (uid < 1)
        return;
    CANMaster13 *can = canFor(code);
    if (can && App::get().gSyntaxEmergencySpeedUse) {
        sendCommand(can->LokSofortHalt(uid));
        return;
    }
    if (can || z21For(code)) {
        // Stopped by two direction changes at the stop speed, ending in the same direction.
        const qint64 opposite = direction == 0 ? 1 : 0;
        // VstopPriorToTurn is also passed as the old speed, so a turn that resumes its speed
        // afterwards resumes at the stop speed. For direction 1 the calls turn to 0 and then back
        // to 1.
        LokUmschalten(uid, VstopPriorToTurn, opposite, code);
        LokUmschalten(uid, VstopPriorToTurn, direction, code);
    }
}

void BroadcastCU::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code)
{
    // Functions 0 to 31 pass. The test comes before a link is chosen, so the same limits hold for
    // CAN and Z21.
    if (uid < 1 || function < 0 || function > 31)
        return;
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->FunktionsBefehl(uid, function, on));
    else if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->XFunktionsBefehl(uid, function, on));
}

// The four colour methods differ only in the position they pass on: red is 0, green 1, yellow 2
// and blue 3.
void BroadcastCU::MagnetRot(qint64 address, qint64 code, qint64 duration)
{
    MagnetBefehlMitAus(address, 0, code, duration);
}

void BroadcastCU::MagnetGruen(qint64 address, qint64 code, qint64 duration)
{
    MagnetBefehlMitAus(address, 1, code, duration);
}

void BroadcastCU::MagnetGelb(qint64 address, qint64 code, qint64 duration)
{
    MagnetBefehlMitAus(address, 2, code, duration);
}

void BroadcastCU::MagnetBlau(qint64 address, qint64 code, qint64 duration)
{
    MagnetBefehlMitAus(address, 3, code, duration);
}

// Duration 200 puts a pause of 200 ms between the on and the off frame, while a negative one takes
// the pause of WaitMagnetSwitchingTime. 0 counts as a given duration, not as a missing one.
void BroadcastCU::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 duration)
{
    // Tested once for both frames, before either is queued.
    if (address < 1 || !meIsPortOut)
        return;
    // On and off are queued together, so the off frame follows its on frame whatever else is
    // sent meanwhile, and no output is left switched on.
    if (code >= 61 && code <= 69 && myCAN) {
        // If the on frame is not queued, the pause and the off frame are dropped with it, so no
        // off frame goes out by itself.
        if (!queueFrame(myCAN->MagnetBefehlAn(address, position, code)))
            return;
        // The pause attaches to the frame queued last, so it has to be asked for after the on
        // frame and before the off frame.
        if (duration < 0)
            WaitMagnetSwitchingTime();
        else
            WaitMilliseconds(duration);
        sendCommand(myCAN->MagnetBefehlAus(address, position, code));
    } else if (Z21LAN *z21 = z21For(code)) {
        // The Z21 datagrams are built from address and position alone, whereas the CAN builders
        // also take the code.
        SendBytesZ21(z21->MagnetBefehlAn(address, position));
        if (duration < 0)
            WaitMagnetSwitchingTime();
        else
            WaitMilliseconds(duration);
        sendZ21Command(z21->MagnetBefehlAus(address, position));
    }
}

void BroadcastCU::MemoryFahrstrasseAktivieren(qint64 route, qint64 code)
{
    // Routes are taken for the codes 61 to 66, a narrower range than the 61 to 69 of the
    // accessories. The code is also handed to the frame builder, and routes count from 1.
    if (code >= 61 && code <= 66 && myCAN && route >= 1)
        sendCommand(myCAN->MemoryFahrstrasseAktivieren(route, code));
}

void BroadcastCU::S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState,
                                   qint64 newState, qint64 code)
{
    // The accepted codes have gaps: 61, 64, 66 and 67 pass, but 62, 63 and 65 do not.
    const bool accepted = code == 61 || code == 64 || code == 66 || code == 67;
    if (accepted && myCAN && contact >= 1)
        sendCommand(myCAN->S88KontaktSetzenBRWD(device, contact, oldState, newState));
}

void BroadcastCU::S88Auslesen(qint64 modules, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && modules >= 1)
        sendCommand(can->S88AuslesenDLC5(modules));
}

// Tells whether an ID can belong to a loco. The CAN object decides if there is one; the range test
// is only the fallback without it. ParseReply_old uses the answer to drop loco frames with other
// IDs.
bool BroadcastCU::CheckLocalIDisValidVehicleID(qint64 uid) const
{
    if (myCAN)
        return myCAN->CheckLocalIDisValidVehicleID(uid);
    // 0x2FFF and 0x4000 pass, 0x3000 and 0x3FFF fail, and so does a negative ID. 0 passes here,
    // although the loco commands start at 1.
    return uid >= 0 && !(uid >= 0x3000 && uid <= 0x3FFF);
}

// --- system, ping, channels, track protocols and node answers ---

void BroadcastCU::Nothalt(qint64 code)
{
    // The CAN side is asked first and the Z21 side only if canFor gives null. A code that neither
    // takes is ignored.
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->Nothalt());
    else if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->Nothalt());
}

void BroadcastCU::Freigabe(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->Freigabe());
    else if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->Freigabe());
}

void BroadcastCU::DevicePingAll(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->Ping());
}

// Index 0 is a valid request; only a negative index is dropped.
void BroadcastCU::DeviceChannelRequest(qint64 uid, qint64 index, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && index >= 0)
        sendCommand(can->AbfrageStatusDatenKonfiguration(uid, index));
}

void BroadcastCU::DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && channel >= 0)
        sendCommand(can->AbfrageStatusMesswert(uid, channel));
}

void BroadcastCU::GleisFormateFreigeben(bool mm, bool dcc, bool mfx, qint64 code)
{
    // One frame is built from all three flags, so a caller that wants to change one protocol has
    // to pass the wanted state of the other two as well.
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->GleisProtokollFreischalten(mm, dcc, mfx));
}

void BroadcastCU::S88AbfrageGeraetekenner(qint64 uid, qint64 code)
{
    // The sensor lists ask with their own code 66; the frame is the same.
    if (CANMaster13 *can = code == 66 ? myCAN.get() : canFor(code))
        sendCommand(can->AbfrageAutomatikGeratekennung(uid));
}

void BroadcastCU::ReplyToDevicePing(qint64 code)
{
    // Code 66 goes straight to myCAN, past canFor. myCAN may be null, and then nothing is sent.
    if (CANMaster13 *can = code == 66 ? myCAN.get() : canFor(code))
        sendCommand(can->ReplyToPing());
}

void BroadcastCU::ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 code)
{
    // The first argument of the builder is fixed at 0; only the packet number varies between
    // calls.
    if (CANMaster13 *can = code == 66 ? myCAN.get() : canFor(code))
        sendCommand(can->ReplyToAbfrageStatusDatenKonfiguration(0, packet));
}

void BroadcastCU::DeviceInfo(qint64 code)
{
    // The CAN form is a single frame built with the UID from GetDeviceUID. The Z21 form queues
    // five datagrams instead.
    if (CANMaster13 *can = canFor(code)) {
        sendCommand(can->DeviceInfo(can->GetDeviceUID()));
    } else if (Z21LAN *z21 = z21For(code)) {
        // Tested once for the whole series, so either all five datagrams are handed over or none.
        if (!meIsPortOut)
            return;
        SendBytesZ21(z21->GetSerialNumber());
        WaitAfterSendingCommand();
        SendBytesZ21(z21->XGetVersion());
        WaitAfterSendingCommand();
        // The last three datagrams follow each other without a pause. The one pause after them
        // keeps the next command apart from the group.
        SendBytesZ21(z21->XGetFirmwareVersion());
        SendBytesZ21(z21->GetHardwareInfo());
        SendBytesZ21(z21->GetHardwareCode());
        WaitAfterSendingCommand();
    }
}

// --- config reads and writes, decoder reset and device management ---
// Reads and CV writes carry no pause of their own: their callers pace them by the answers.

void BroadcastCU::GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 code)
{
    // Only UIDs from 0x4000 on are read this way. The last argument is the count, so one value is
    // asked for.
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000 && cvInRange(cv) && indexInRange(index))
        SendBytesCS2(can->GetCVmfxCVandIndex(uid, cv, index, 1));
}

void BroadcastCU::GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (can && uid >= 0x4000 && cvInRange(cv) && indexInRange(index) && count >= 1)
        SendBytesCS2(can->GetCVmfxCVandIndex(uid, cv, index, count));
}

void BroadcastCU::GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000)
        SendBytesCS2(can->GetCVmfxBlockbeschreibung(uid, cv));
}

void BroadcastCU::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000)
        SendBytesCS2(can->GetCVmfxLokSpeedtable(uid, cv));
}

void BroadcastCU::GetCVmfxLokName(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000)
        SendBytesCS2(can->GetCVmfxLokName(uid));
}

// The limits on uid, CV and index are those of GetCVmfxSingle, so what can be read there can also
// be addressed for writing. Keep the two in step.
void BroadcastCU::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0x4000 && cvInRange(cv) && indexInRange(index))
        SendBytesCS2(can->SetCVmfxSingle(uid, cv, index, value));
}

void BroadcastCU::LokDecoderReset(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 1)
        sendCommand(can->LokDecoderReset(uid));
}

void BroadcastCU::GetCVsingle(qint64 uid, qint64 cv, qint64 code)
{
    if (CANMaster13 *can = canFor(code)) {
        // On CAN a uid below 1 sends nothing. The same uid on a Z21 code selects the programming
        // track, so a caller must know which kind of code it passes.
        if (uid >= 1)
            SendBytesCS2(can->GetCVsingle(uid, cv));
    } else if (Z21LAN *z21 = z21For(code)) {
        // Below 1: the programming track; else on the main track for the loco of that address.
        SendBytesZ21(uid < 1 ? z21->XCVRead(cv) : z21->XGetCVsingle(uid, cv));
    }
}

// The flag works differently for each code. CAN hands it to the frame builder. On 1290, false
// writes through XCVWrite, which takes no loco address, and true writes to the loco uid. On 1291
// neither the flag nor the uid is used.
void BroadcastCU::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, bool flag)
{
    if (CANMaster13 *can = canFor(code)) {
        if (uid >= 1)
            SendBytesCS2(can->SetCVsingle(uid, cv, value, flag));
    } else if (code == 1290 && myZ21) {
        // With uid 0, CV 3 and value 10, a false flag queues the write of 10 to CV 3, while a true
        // flag sends nothing because uid 0 names no loco.
        if (!flag)
            SendBytesZ21(myZ21->XCVWrite(cv, value));
        else if (uid >= 1)
            SendBytesZ21(myZ21->XSetCVsingle(uid, cv, value));
    } else if (code == 1291 && myZ21) {
        // The CV argument is the Motorola register number.
        SendBytesZ21(myZ21->XMMRegVWrite(cv, value));
    }
}

// A code not listed here gives 0, so a caller that divides by the result has to be ready for it.
qint64 BroadcastCU::GetVmax(qint64 code) const
{
    if (code == 61 || code == 64 || code == 67)
        return myCAN ? myCAN->GetVmax() : 126;
    if (code == 1290)
        return myZ21 ? myZ21->GetVmax() : 127;
    if (code == 1291)
        return 14;
    return 0;
}

qint64 BroadcastCU::GetVmin(qint64 code) const
{
    if (code == 61 || code == 64 || code == 67)
        return myCAN ? myCAN->GetVmin() : 1;
    // Both Z21 codes share one lowest speed, though their top speeds are chosen separately above.
    if (code == 1290 || code == 1291)
        return myZ21 ? myZ21->GetVmin() : 1;
    return 0;
}

void BroadcastCU::DeviceStatus(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->DeviceStatus());
    else if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->DeviceStatus());
}

// UID 0 is let through here, unlike in the loco commands, which start at 1.
void BroadcastCU::DeviceReset(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0)
        sendCommand(can->DeviceReset(uid));
}

void BroadcastCU::DeviceSetGeraetekenner(qint64 uid, qint64 identifier, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && uid >= 0)
        sendCommand(can->SetGeraetekennerZazuD88(uid, identifier));
}

void BroadcastCU::DeviceSetMfxAccessoryWakeUp(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->SetMfxAccessoryWakeUp());
}

// The counter is set for the UID that GetDeviceUID returns, so the caller names no device.
void BroadcastCU::DeviceSetNAZ(qint64 counter, qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->SetMFXNeuanmeldezaehler(can->GetDeviceUID(), counter));
}

// Answers from what the CAN object holds and sends nothing. 0 is also the answer for a code the
// CAN side does not take, so the two cannot be told apart.
qint64 BroadcastCU::DeviceGetNAZ(qint64 code) const
{
    if (CANMaster13 *can = canFor(code))
        return can->GetMFXNeuanmeldezaehler();
    return 0;
}

void BroadcastCU::DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 code)
{
    if (CANMaster13 *can = canFor(code); can && channel >= 0)
        sendCommand(can->SetzenStatusMesswert(uid, channel, value));
}

void BroadcastCU::DeviceBoot(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANResetDevice(uid));
}

void BroadcastCU::DeviceBootAll(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANResetAllDevices());
}

void BroadcastCU::DeviceBootNoUpdate(qint64 uid, qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANNoUpdateForDevice(uid));
}

void BroadcastCU::DeviceBootRequestAll(qint64 code)
{
    if (CANMaster13 *can = canFor(code))
        sendCommand(can->BootloaderCANRequestAll());
}

void BroadcastCU::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier,
                                                                 qint64 code)
{
    // Codes 220 to 223 are accepted beside those of canFor. canFor serves only as a test here, and
    // since those four codes say nothing about a CAN object, myCAN is tested separately.
    const bool accepted = canFor(code) || (code >= 220 && code <= 223);
    if (accepted && myCAN && module >= 1)
        sendCommand(myCAN->cdbSetModuleGeraetekenner(module, identifier));
}

// --- config data upload and download ---

void BroadcastCU::EntryUpload(const QString &name, const QString &text, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || text.isEmpty())
        return;
    // The entry name becomes a bracketed first line: "lokomotive" gives "[lokomotive]", a line
    // feed and then the text as it stands.
    const QByteArray stream = QByteArray("[") + name.toUtf8() + QByteArray("]\n") + text.toUtf8();
    // Built whole before the first frame leaves; empty when zlib is missing or fails.
    for (const QByteArray &frame : can->BuildUploadFrames(stream))
        sendCommand(frame);
}

void BroadcastCU::LokUpload(const QString &text, qint64 code)
{
    EntryUpload(QStringLiteral("lokomotive"), text, code);
}

void BroadcastCU::GetConfigFileFromDevice(qint64 number, qint64 code)
{
    // The number is only a key to a file name; the request carries the UTF-8 bytes of that name.
    if (CANMaster13 *can = canFor(code); can && number >= 0)
        sendCommand(can->GetConfigDataList(can->GetConfigFileName(number).toUtf8()));
}

// Asks for one loco's record with three frames that belong together and must keep their order: the
// file name for number 0, then the first and the second half of the loco's name.
void BroadcastCU::GetConfigLokinfoFromDevice(const QString &name, qint64 code)
{
    CANMaster13 *can = canFor(code);
    if (!can || name.isEmpty())
        return;
    // Two frames carry 16 bytes of the name; a longer name is cut at a whole character.
    QByteArray block = utf8Prefix(name, 16);
    // Zero bytes fill the block to exactly 16, so both halves below are full. A name of 5 bytes
    // gets 11 zeros, and the third frame then carries zeros only.
    block.append(QByteArray(16 - block.size(), '\0'));
    sendCommand(can->GetConfigDataList(can->GetConfigFileName(0).toUtf8()));
    sendCommand(can->GetConfigDataList(block.left(8)));
    sendCommand(can->GetConfigDataList(block.mid(8, 8)));
}

// --- Z21-only commands ---

void BroadcastCU::XLokBefehl(qint64 address, qint64 speed, qint64 direction, qint64 code)
{
    // The last argument depends on the code alone: 127 for 1290, and 27 for whatever other code
    // z21For takes.
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XLokBefehl(address, speed, direction, code == 1290 ? 127 : 27));
}

// Addresses count from 1 in all the X commands here; a lower one drops the command before a
// datagram is built.
void BroadcastCU::XLokProtocolRequest(qint64 address, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XLokProtocolRequest(address));
}

void BroadcastCU::XLokProtocolSet(qint64 address, const QString &protocol, qint64 code)
{
    // The protocol goes on as text; turning it into bytes is left to the datagram builder.
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XLokProtocolSet(address, protocol));
}

void BroadcastCU::XLokStatusRequest(qint64 address, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XLokInfo(address));
}

void BroadcastCU::XMagnetProtocolRequest(qint64 address, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XMagnetProtocolRequest(address));
}

void BroadcastCU::XMagnetProtocolSet(qint64 address, const QString &protocol, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XMagnetProtocolSet(address, protocol));
}

void BroadcastCU::XMagnetStatusRequest(qint64 address, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XMagnetInfo(address));
}

// The Z commands name no loco or accessory, so the code alone decides whether they are sent.
void BroadcastCU::ZLogoff(qint64 code)
{
    if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->Logoff());
}

void BroadcastCU::ZRequestViewAllLocosAndMagnet(qint64 code)
{
    if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->RequestViewAllLocosAndMagnet());
}

void BroadcastCU::ZRequestViewAllSensors(qint64 code)
{
    if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->RequestViewAllSensors());
}
