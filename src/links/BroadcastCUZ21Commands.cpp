// The UDP link's Z21 side: the common commands that also carry Z21 datagrams for the link
// protocol codes 1290 and 1291, and the Z21-only commands. Each checks its code and arguments
// and queues its datagrams with their pauses; none waits.
#include "links/BroadcastCU.h"

#include "can/CANMaster13.h"
#include "links/PacedSendQueue.h"
#include "links/Z21LAN.h"

// --- common commands with a Z21 form ---

void BroadcastCU::LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code)
{
    if (uid < 1 || !z21For(code)) {
        CommandLink::LokUmschalten(uid, speed, direction, code);
        return;
    }
    // The Z21 drive command carries speed and direction together.
    const qint64 z21Direction = direction == 0 ? 0 : 1;
    if (SendVstopPriorToTurn)
        XLokBefehl(uid, VstopPriorToTurn, 1 - z21Direction, code);
    XLokBefehl(uid, VstopPriorToTurn, z21Direction, code);
    if (SendOldSpeedAfterTurn)
        XLokBefehl(uid, speed, z21Direction, code);
}

void BroadcastCU::LokSofortHalt(qint64 uid, qint64 direction, qint64 code)
{
    // Z21 has no emergency halt of one loco here: always the two direction changes.
    if (uid >= 1 && z21For(code))
        haltByTurning(uid, direction, code);
    else
        CommandLink::LokSofortHalt(uid, direction, code);
}

void BroadcastCU::FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code)
{
    if (Z21LAN *z21 = z21For(code)) {
        if (uid >= 1 && function >= 0 && function <= 31)
            sendZ21Command(z21->XFunktionsBefehl(uid, function, on));
        return;
    }
    CommandLink::FunktionsBefehl(uid, function, on, code);
}

void BroadcastCU::MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 duration)
{
    Z21LAN *z21 = z21For(code);
    if (!z21) {
        CommandLink::MagnetBefehlMitAus(address, position, code, duration);
        return;
    }
    if (address < 1 || !meIsPortOut)
        return;
    // On and off are queued together, as for the CAN frames.
    SendBytesZ21(z21->MagnetBefehlAn(address, position));
    if (duration < 0)
        WaitMagnetSwitchingTime();
    else
        WaitMilliseconds(duration);
    sendZ21Command(z21->MagnetBefehlAus(address, position));
}

void BroadcastCU::Nothalt(qint64 code)
{
    if (Z21LAN *z21 = z21For(code)) {
        PacedSendQueue::Group urgent(*pQueue, PacedSendQueue::Lane::Stop);
        sendZ21Command(z21->Nothalt());
    } else {
        CommandLink::Nothalt(code);
    }
}

void BroadcastCU::Freigabe(qint64 code)
{
    if (Z21LAN *z21 = z21For(code)) {
        PacedSendQueue::Group urgent(*pQueue, PacedSendQueue::Lane::Urgent);
        sendZ21Command(z21->Freigabe());
    } else {
        CommandLink::Freigabe(code);
    }
}

void BroadcastCU::DeviceStatus(qint64 code)
{
    if (Z21LAN *z21 = z21For(code))
        sendZ21Command(z21->DeviceStatus());
    else
        CommandLink::DeviceStatus(code);
}

void BroadcastCU::DeviceInfo(qint64 code)
{
    Z21LAN *z21 = z21For(code);
    if (!z21) {
        CommandLink::DeviceInfo(code);
        return;
    }
    if (!meIsPortOut)
        return;
    SendBytesZ21(z21->GetSerialNumber());
    WaitAfterSendingCommand();
    SendBytesZ21(z21->XGetVersion());
    WaitAfterSendingCommand();
    SendBytesZ21(z21->XGetFirmwareVersion());
    SendBytesZ21(z21->GetHardwareInfo());
    SendBytesZ21(z21->GetHardwareCode());
    WaitAfterSendingCommand();
}

// Reads and CV writes carry no pause of their own: their callers pace them by the answers.

void BroadcastCU::GetCVsingle(qint64 uid, qint64 cv, qint64 code)
{
    if (Z21LAN *z21 = z21For(code))
        SendBytesZ21(uid < 1 ? z21->XCVRead(cv) : z21->XGetCVsingle(uid, cv));
    else
        CommandLink::GetCVsingle(uid, cv, code);
}

void BroadcastCU::SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, bool flag)
{
    if (code == 1290 && myZ21) {
        if (!flag)
            SendBytesZ21(myZ21->XCVWrite(cv, value));
        else if (uid >= 1)
            SendBytesZ21(myZ21->XSetCVsingle(uid, cv, value));
    } else if (code == 1291 && myZ21) {
        // The CV argument is the Motorola register number.
        SendBytesZ21(myZ21->XMMRegVWrite(cv, value));
    } else {
        CommandLink::SetCVsingle(uid, cv, value, code, flag);
    }
}

qint64 BroadcastCU::GetVmax(qint64 code) const
{
    if (code == 1290)
        return myZ21 ? myZ21->GetVmax() : 127;
    // 1291 drives in 28-step mode: its top speed is step 28, or a caller could reach only half.
    if (code == 1291)
        return 28;
    return CommandLink::GetVmax(code);
}

qint64 BroadcastCU::GetVmin(qint64 code) const
{
    if (code == 1290 || code == 1291)
        return myZ21 ? myZ21->GetVmin() : 1;
    return CommandLink::GetVmin(code);
}

// --- Z21-only commands ---

void BroadcastCU::XLokBefehl(qint64 address, qint64 speed, qint64 direction, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XLokBefehl(address, speed, direction, code == 1290 ? 127 : 27));
}

void BroadcastCU::XLokProtocolRequest(qint64 address, qint64 code)
{
    if (Z21LAN *z21 = z21For(code); z21 && address >= 1)
        sendZ21Command(z21->XLokProtocolRequest(address));
}

void BroadcastCU::XLokProtocolSet(qint64 address, const QString &protocol, qint64 code)
{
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
