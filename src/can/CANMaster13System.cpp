// System, device, bootloader and CdB module frames.
#include "can/CANMaster13.h"

#include "can/CanSettings.h"

namespace {

qint64 uidOrAll(qint64 uid) { return uid > 0 ? uid : 0; }

} // namespace

QByteArray CANMaster13::Nothalt() const { return request(0x00, 5).uid(0).byte(0x00).frame(); }

QByteArray CANMaster13::Freigabe() const { return request(0x00, 5).uid(0).byte(0x01).frame(); }

QByteArray CANMaster13::DeviceStatus() const { return request(0x00, 4).uid(0).frame(); }

QByteArray CANMaster13::GleisProtokollFreischalten(bool mm2, bool dcc, bool mfx) const
{
    const qint64 mask = (mm2 ? 0x01 : 0) | (mfx ? 0x02 : 0) | (dcc ? 0x04 : 0);
    pSettings->gSyntaxCS2LastGleisProtokolleFreischalten = mask;
    return request(0x00, 6).uid(GetDeviceUID()).byte(0x08).byte(mask).frame();
}

QByteArray CANMaster13::SetMFXNeuanmeldezaehler(qint64 uid, qint64 counter)
{
    pMFXNeuanmeldezaehler = counter;
    return request(0x00, 7).uid(0).byte(0x09).word(counter).frame();
}

QByteArray CANMaster13::AbfrageStatusMesswert(qint64 uid, qint64 channel) const
{
    return request(0x00, 6).uid(uidOrAll(uid)).byte(0x0B).byte(channel).frame();
}

QByteArray CANMaster13::SetzenStatusMesswert(qint64 uid, qint64 channel, qint64 value) const
{
    return request(0x00, 8).uid(uidOrAll(uid)).byte(0x0B).byte(channel).word(value).frame();
}

QByteArray CANMaster13::AbfrageAutomatikGeratekennung(qint64 uid) const
{
    return request(0x00, 5).uid(uidOrAll(uid)).byte(0x0C).frame();
}

QByteArray CANMaster13::SetGeraetekennerZazuD88(qint64 uid, qint64 identifier) const
{
    return request(0x01, 7).uid(uid).byte(0x0C).word(identifier).frame();
}

QByteArray CANMaster13::DeviceReset(qint64 uid) const
{
    return request(0x00, 6).uid(uid).byte(0x80).frame();
}

QByteArray CANMaster13::SetMfxAccessoryWakeUp() const { return request(0x02, 1).byte(0x28).frame(); }

QByteArray CANMaster13::Ping() const { return request(0x30, 0).frame(); }

QByteArray CANMaster13::AbfrageStatusDatenKonfiguration(qint64 uid, qint64 index) const
{
    return request(0x3A, 5).uid(uidOrAll(uid)).byte(index > 0 ? index : 0).frame();
}

QByteArray CANMaster13::DeviceInfo(qint64 uid) const
{
    return AbfrageStatusDatenKonfiguration(uid, 0);
}

QByteArray CANMaster13::BootloaderCANResetDevice(qint64 uid) const
{
    return request(0x36, 5).uid(uid).byte(0x11).frame();
}

QByteArray CANMaster13::BootloaderCANResetAllDevices() const
{
    return request(0x36, 5).uid(0).byte(0x11).frame();
}

QByteArray CANMaster13::BootloaderCANNoUpdateForDevice(qint64 uid) const
{
    return request(0x36, 5).uid(uid).byte(0xE4).frame();
}

QByteArray CANMaster13::BootloaderCANRequestAll() const { return request(0x36, 0).frame(); }

namespace {

// CdB service frames carry a module address in place of the sender hash: DA/DE, 80 + m.
QByteArray moduleAddress(qint64 module)
{
    QByteArray address(2, '\0');
    address[0] = char(0xDA + ((module >> 5) & 0x04));
    address[1] = char(0x80 + (module & 0x7F));
    return address;
}

} // namespace

QByteArray CANMaster13::cdbPingAllGleisReporterDLX() const
{
    return CanFrameWriter(0x00, moduleAddress(0), 0).frame();
}

QByteArray CANMaster13::cdbGetModuleFirmwareVersion(qint64 module) const
{
    return CanFrameWriter(0x04, moduleAddress(module), 2).word(0x0001).frame();
}

QByteArray CANMaster13::cdbGetModuleGeraetekenner(qint64 module) const
{
    return CanFrameWriter(0x04, moduleAddress(module), 2).word(0x0010).frame();
}

QByteArray CANMaster13::cdbSetModuleGeraetekenner(qint64 module, qint64 identifier) const
{
    return CanFrameWriter(0x06, moduleAddress(module), 4).word(0x0010).word(identifier).frame();
}
