#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include "links/CommandLink.h"

#include <memory>

class CANMaster13;
class FrameStreamReceiver;
class PacedSendQueue;
class QSerialPort;
class QTimer;

// The modem lines of the serial port that the link reads and sets. The port's own lines are
// used normally; tests put their own in, since a pseudo-terminal has no lines.
class SerialLines
{
public:
    virtual ~SerialLines() = default;
    virtual bool ClearToSend() = 0;
    virtual bool DataTerminalReady() = 0;
    virtual void SetDataTerminalReady(bool on) = 0;
    virtual void SetBreak(bool on) = 0;
    // Leaves DTR set when the port closes.
    virtual void KeepDataTerminalReadyOnClose() = 0;
};

// The serial link to the USB/serial CAN interface: 13-byte CAN frames back to back on the line,
// with no start byte, separator or checksum. The program keeps one, gSerialDevice. It owns
// its frame builder and parser (myCAN).
//
// The link is bound to a port (by its name, or by its index in the system's list), then opened
// with the stored line settings by InitAnyPort. Only an open port counts as usable (CheckPort);
// a port that failed to open sends nothing. Commands queue their frames with a pause after each
// (gDelayTicksCommand ticks) on the link's paced send queue and never block; a builder's
// refusal frame (13 zero bytes) is never sent.
class SerialCU : public QObject, public CommandLink
{
    Q_OBJECT
public:
    SerialCU(LinkSettings &settings, LinkFront &front, QObject *parent = nullptr);
    ~SerialCU() override;

    // --- object, port and settings ---
    void SerialCUConstructor();
    // The rate in baud of a baud-rate index (0-20); a value of 150 or more is a rate already;
    // anything else gives -1.
    static qint64 TranslateBaudrate(qint64 index);
    // Binds the link to the port at that position of the front's list; an index beyond the
    // list says so in a message box, a negative one binds none silently.
    void SetPort(qint64 index);
    // Binds the link to the port of that name: a name of the front's list or the full path of
    // a serial device that the list does not show. False (nothing bound) when there is none.
    bool SetPortByName(const QString &name);
    // The bound port's name or path; empty when none.
    QString BoundPortName() const { return pBoundPortName; }
    QString GetPortName(qint64 index) const;
    // Configures and opens the bound port with the given codes (rate, data bits, parity, stop
    // bits); the last argument is not used. Reports the outcome in the setup window's status.
    void InitAnyPort(qint64 rate, qint64 bits, qint64 parity, qint64 stop, qint64 kind);
    void SetLineStateNotificationRequest();
    // True only while the port is open; shows the port and its CTS state in the status line.
    bool CheckPort();
    bool IsOpened() const;
    // Writes what is still queued at once, then closes the port.
    void Close();
    void ShowNoPortSelected();
    qint64 GetCCS2Baud() const { return CCS2Baud; }
    qint64 GetCCS2Bits() const { return CCS2Bits; }
    qint64 GetCCS2Parity() const { return CCS2Parity; }
    qint64 GetCCS2Stop() const { return CCS2Stop; }
    // Whether the stored settings, or the open port, match the interface's standard.
    bool CheckCCSchnitte2GlobalSettings() const;
    bool CheckCCSchnitte2USBPortStandards();
    // Replaces the modem lines (nullptr: the port's own).
    void SetLines(std::unique_ptr<SerialLines> lines);
    QSerialPort &port() { return *pSerialPort; }

    // --- receive path ---
    void Event_DataAvailable();

    // --- writing and waits ---
    // One frame in one write, then the "out: " log line (also when CTS kept it back).
    void WriteFastStringCCSchnitte2(const QByteArray &frame);
    // The same without the log line.
    void WriteFastString(const QByteArray &bytes);
    // Byte by byte; with CTS flow control a byte that cannot go ends the string.
    void WriteString(const QByteArray &bytes);
    void WriteByte(qint64 value);
    bool SendRawBytes(const QByteArray &bytes) override;
    void DebuggingProtokoll() {}
    // Pauses after what was queued last.
    void WaitAfterSendingByte();
    void Wait16milliseconds();
    // A real pause with the event loop running: the break when the port is opened.
    void Wait150milliseconds();

    // --- device commands: the common ones (CommandLink), under the serial link's own names ---
    // The serial link carries every code; kCode stands for its own where a name takes none.
    static constexpr qint64 kCode = 201;
    qint64 ProtocolCode() const override { return kCode; }
    bool IsConnected() const override { return IsOpened(); }
    // Accessory keyboards pass their own code (it tells a DCC from an MM accessory); the link
    // has no route or sensor command for the keyboard windows.
    qint64 KeyboardCode(qint64 kindCode) const override;
    // The link's own code, whatever the chosen one.
    qint64 CodeForChosen(qint64) const override { return kCode; }
    using CommandLink::GetGleisReporterDeLuxeMoreInfosCCSchnitte2;
    using CommandLink::LokDecoderReset;
    using CommandLink::PingAllGleisReporterDeLuxeCCSchnitte2;
    using CommandLink::SetGleisReporterDeLuxeGeraetekennerCCSchnitte2;
    void FreigabeCCSchnitte2() { Freigabe(kCode); }
    void NotHaltCCSchnitte2() { Nothalt(kCode); }
    void MagnetBefehlMitAusCCSchnitte2(qint64 address, qint64 position, qint64 code, qint64 ms)
    {
        MagnetBefehlMitAus(address, position, code, ms);
    }
    void MagnetRotCCSchnitte2(qint64 address, qint64 code, qint64 ms) { MagnetRot(address, code, ms); }
    void MagnetGruenCCSchnitte2(qint64 address, qint64 code, qint64 ms) { MagnetGruen(address, code, ms); }
    void MagnetGelbCCSchnitte2(qint64 address, qint64 code, qint64 ms) { MagnetGelb(address, code, ms); }
    void MagnetBlauCCSchnitte2(qint64 address, qint64 code, qint64 ms) { MagnetBlau(address, code, ms); }
    void LokBefehlCCSchnitte2speed(qint64 uid, qint64 speed) { LokBefehl(uid, speed, kCode); }
    // Speed 0, the direction, then the speed again when it is not 0.
    void LokUmschaltenCCSchnitte2(qint64 uid, qint64 speed, qint64 direction)
    {
        LokUmschalten(uid, speed, direction, kCode);
    }
    void LokSofortHaltCCSchnitte2(qint64 uid, qint64 direction) { LokSofortHalt(uid, direction, kCode); }
    void FunktionsBefehlCCSchnitte2(qint64 uid, qint64 function, bool on)
    {
        FunktionsBefehl(uid, function, on, kCode);
    }
    void RequestDeviceInfosCCSchnitte2() { DeviceInfo(kCode); }
    // DCC UIDs from 0xC000, CV 1..1024; more than one CV asks for that many.
    void CVRequestCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 count);
    // UIDs 0..255 or from 0xC000, CV 1..1024.
    void CVWriteCCSchnitte2DCC(qint64 uid, qint64 cv, qint64 value, bool flag);
    void S88AuslesenCCSchnitte2(qint64 modules) { S88Auslesen(modules, kCode); }
    void GleisFormateFreigebenCCSchnitte2(bool mm2, bool dcc, bool mfx)
    {
        GleisFormateFreigeben(mm2, dcc, mfx, kCode);
    }
    void RequestDeviceChannelCCSchnitte2(qint64 uid, qint64 index) { DeviceChannelRequest(uid, index, kCode); }
    void RequestDevicePingCCSchnitte2() { DevicePingAll(kCode); }
    void RequestDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel)
    {
        DeviceMesswertRequest(uid, channel, kCode);
    }
    void CVRequestCCSchnitte2mfxLokSymbol(qint64 uid);
    // Functions 0..32.
    void CVRequestCCSchnitte2mfxFuncIcon(qint64 uid, qint64 function);
    void CVRequestCCSchnitte2mfxLokName(qint64 uid) { GetCVmfxLokName(uid, kCode); }
    void CVRequestCCSchnitte2mfxLokSpeedtable(qint64 uid, qint64 cv) { GetCVmfxLokSpeedtable(uid, cv, kCode); }
    void CVWriteCCSchnitte2mfx(qint64 uid, qint64 cv, qint64 index, qint64 value)
    {
        SetCVmfxSingle(uid, cv, index, value, kCode);
    }
    void CVRequestCCSchnitte2mfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count)
    {
        GetCVmfxMultiple(uid, cv, index, count, kCode);
    }
    void CVRequestCCSchnitte2mfxBlockbeschreibung(qint64 uid, qint64 block)
    {
        GetCVmfxLokBlockbeschreibung(uid, block, kCode);
    }
    void DeviceResetCCSchnitte2(qint64 uid) { DeviceReset(uid, kCode); }
    void DeviceBootCCSchnitte2(qint64 uid) { DeviceBoot(uid, kCode); }
    void LokDecoderResetCCSchnitte2(qint64 uid) { LokDecoderReset(uid, kCode); }
    void LokDecoderReset(qint64 uid) { LokDecoderReset(uid, kCode); }
    void DeviceSetNAZCCSchnitte2(qint64 counter) { DeviceSetNAZ(counter, kCode); }
    qint64 DeviceGetNAZCCSchnitte2() const { return DeviceGetNAZ(kCode); }
    qint64 GetVmaxCCSchnitte2() const { return GetVmax(kCode); }
    qint64 GetVminCCSchnitte2() const { return GetVmin(kCode); }
    bool CheckCCSchnitte2LocalIDisValidVehicleID(qint64 id) const { return CheckLocalIDisValidVehicleID(id); }
    void PingAllGleisReporterDeLuxeCCSchnitte2() { PingAllGleisReporterDeLuxeCCSchnitte2(kCode); }
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module)
    {
        GetGleisReporterDeLuxeMoreInfosCCSchnitte2(module, kCode);
    }
    void MemoryFahrstrasseAktivierenCCSchnitte2(qint64 route, qint64 code)
    {
        MemoryFahrstrasseAktivieren(route, code);
    }
    void S88KontaktSetzenCCSchnitte2(qint64 device, qint64 contact, qint64 oldState,
                                     qint64 newState, qint64 /*code*/)
    {
        S88KontaktSetzen(device, contact, oldState, newState, kCode);
    }
    void ReplyToDevicePingCCSchnitte2() { ReplyToDevicePing(kCode); }
    void ReplyToAbfrageStatusDatenKonfigurationCCSchnitte2(qint64 packet)
    {
        ReplyToAbfrageStatusDatenKonfiguration(packet, kCode);
    }
    void DeviceBootAllCCSchnitte2() { DeviceBootAll(kCode); }
    void DeviceBootNoUpdateCCSchnitte2(qint64 uid) { DeviceBootNoUpdate(uid, kCode); }
    void DeviceSetGeraetekennerCCSchnitte2(qint64 uid, qint64 identifier)
    {
        DeviceSetGeraetekenner(uid, identifier, kCode);
    }
    void DeviceRequestAllCCSchnitte2() { DeviceBootRequestAll(kCode); }
    void SetDeviceMesswertCCSchnitte2(qint64 uid, qint64 channel, qint64 value)
    {
        DeviceMesswertSet(uid, channel, value, kCode);
    }
    void S88AbfrageGeraetekennerCCSchnitte2(qint64 uid) { S88AbfrageGeraetekenner(uid, kCode); }
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier)
    {
        SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(module, identifier, kCode);
    }
    void DeviceSetMfxAccessoryWakeUpCCSchnitte2() { DeviceSetMfxAccessoryWakeUp(kCode); }
    void DeviceStatusCCSchnitte2() { DeviceStatus(kCode); }

    // --- config file requests ---
    // Asks for file `index` (0..18) of the config file list.
    void GetConfigFileFromDeviceCCSchnitte2(qint64 index) { GetConfigFileFromDevice(index, kCode); }
    // Asks for one loco's lokinfo: "lokinfo", then the name in 16 bytes of UTF-8.
    void GetConfigLokinfoFromDeviceCCSchnitte2(const QString &name)
    {
        GetConfigLokinfoFromDevice(name, kCode);
    }

    // --- data ---
    QByteArray pendingBytes() const;
    qint64 CCS2Baud = 17;
    qint64 CCS2Bits = 3;
    qint64 CCS2Parity = 0;
    qint64 CCS2Stop = 0;
    qint64 CCS2MsgLen = 13;
    bool pMyPortIsOpen = false;

private:
    CommandLink::Kind LinkKind() const override { return CommandLink::Kind::Serial; }
    enum Kind { KindFrame = 0, KindLoggedFrame = 1, KindBytes = 2 };
    void writeQueued(const QByteArray &payload, int kind);
    bool ctsFlowControl() const;
    // With CTS flow control: reads the line until it is high, a bounded number of times.
    bool clearToSendGate();
    // Every code, for every command.
    bool Carries(Family, qint64) const override { return true; }
    // Frame (skipping a refusal) with its log line, then the command pause after every
    // command; the decoder reset goes without a log line.
    bool sendFrame(const QByteArray &frame, Pace pace) override;
    // With a command pause below one tick, the frames of a direction change are 17 ms apart.
    void pauseInTurn() override;
    void pauseBetweenHaltSteps() override;
    // A direction change at speed 0 leaves the loco standing.
    bool resumesAfterTurn(qint64 speed) const override;
    void status(const QString &text, int red, int green, int blue) const;
    // A followed Stop that was never written: the port closed, or the interface took nothing.
    StopState StopVerdict(const FollowedStop &stop) override;
    // At the end the port closes once the interface has taken what the port still holds.
    bool holdsAtEnd() const override;
    bool closeAtEnd() override
    {
        closePort();
        return true;
    }
    // Writes what waits for an open port at once, then closes it and forgets received bytes.
    void closePort();
    void handleFrame(const QByteArray &frame);

    QSerialPort *pSerialPort = nullptr;
    std::unique_ptr<FrameStreamReceiver> myOwnBuffer;
    // Reads the bytes that one turn's budget left waiting.
    QTimer *pReadMore = nullptr;
    // Decides a frame held for the bytes after it once the line has paused.
    QTimer *pLineQuiet = nullptr;
    std::unique_ptr<SerialLines> pLines;
    QString pBoundPortName;
};
