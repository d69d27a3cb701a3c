#pragma once
#include <QByteArray>
#include <QString>

#include <initializer_list>

// Builder of Z21 LAN datagrams: DataLen and Header (each two bytes, low byte first), then the
// data; X-Bus datagrams (Header 0x40) end with the XOR of their X-Header and data bytes.
// Every builder returns one whole datagram and sends nothing; a Z21's answers are not decoded.
class Z21LAN
{
public:
    // --- system ---
    void Init();
    QByteArray Freigabe() const;
    QByteArray Nothalt() const;
    QByteArray AllLocosStop() const;
    QByteArray GetSerialNumber() const;
    QByteArray XGetVersion() const;
    QByteArray XGetFirmwareVersion() const;
    QByteArray GetHardwareInfo() const;
    QByteArray GetHardwareCode() const;
    QByteArray DeviceStatus() const;
    QByteArray Logoff() const;
    void ParseReplyBRWD(const QByteArray &datagram);
    void DisplayVersionInfo();
    QString DeviceTypeAsText(qint64 code) const;
    qint64 GetVmax() const;
    qint64 GetVmin() const;

    // --- locos ---
    // Speed-step count: up to 14, 15-28 or from 29 (14, 28 or 128 steps); direction 0 forward.
    // The speed is a step of that mode (0 stop; above the top step: the top step), coded as
    // the Z21 drive command wants it.
    QByteArray XLokBefehl(qint64 address, qint64 speed, qint64 direction, qint64 stepCount) const;
    // Empty for an address below 1 or a function outside 0-31.
    QByteArray XFunktionsBefehl(qint64 address, qint64 function, bool on) const;
    QByteArray XLokInfo(qint64 address) const;
    QByteArray XLokEmergencyHalt(qint64 address) const;
    QByteArray XLokProtocolRequest(qint64 address) const;
    // Mode 1 (Motorola) when the text begins with M or m, else 0 (DCC).
    QByteArray XLokProtocolSet(qint64 address, const QString &protocol) const;

    // --- accessories and feedback ---
    QByteArray XSetTurnoutQ1(qint64 address, qint64 output, bool on) const;
    QByteArray MagnetBefehlAn(qint64 address, qint64 output) const;
    QByteArray MagnetBefehlAus(qint64 address, qint64 output) const;
    QByteArray XMagnetInfo(qint64 address) const;
    QByteArray XMagnetProtocolRequest(qint64 address) const;
    QByteArray XMagnetProtocolSet(qint64 address, const QString &protocol) const;
    QByteArray RueckmeldeModulAuslesen(qint64 number) const;
    QByteArray CANRueckmeldeModulAuslesen() const;
    // Adds the driving-and-switching subscription (bit 0) to the stored flags and sends them.
    QByteArray RequestViewAllLocosAndMagnet();
    // Sends the stored flags unchanged.
    QByteArray RequestViewAllSensors() const;

    // --- programming ---
    QByteArray XCVRead(qint64 cv) const;
    QByteArray XCVWrite(qint64 cv, qint64 value) const;
    QByteArray XGetCVsingle(qint64 address, qint64 cv) const;
    QByteArray XSetCVsingle(qint64 address, qint64 cv, qint64 value) const;
    QByteArray XMMRegVWrite(qint64 registerNumber, qint64 value) const;

    // --- data (a Z21 central's description; only the broadcast flags are used) ---
    qint64 pDeviceType = 0;
    qint64 pDeviceSerialNumber = 0;
    QString pDeviceSWversion;
    QString pDeviceFWversion;
    qint64 pDeviceBroadcastFlag = 0;
    qint64 pDeviceLockCode = -1;

private:
    static QByteArray datagram(int header, std::initializer_list<qint64> data);
    static QByteArray xbus(std::initializer_list<qint64> data);
    QByteArray broadcastFlags() const;
};
