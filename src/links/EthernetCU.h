#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

class CANMaster13;
class FrameStreamReceiver;
class PacedSendQueue;
class QTcpSocket;

// The TCP link to the central: CAN frames back to back over one TCP connection (link protocol
// code 51). The program keeps one, App::gEthernetDevice. It owns its frame builder and parser
// (myCAN). It never connects, reconnects or disconnects by itself: the interface setup window
// asks, and the outcome arrives as the socket's connected or error event.
//
// Every command checks its link protocol code and its arguments, builds its frames and queues
// them, with the pauses the command asks for, on the link's paced send queue; it never blocks.
// Commands given an unaccepted code or arguments send nothing and report nothing, and the
// refusal frame of a builder (13 zero bytes) is never sent.
class EthernetCU : public QObject
{
    Q_OBJECT
public:
    explicit EthernetCU(QObject *parent = nullptr);
    ~EthernetCU() override;

    // --- object and connection ---
    // Sets the defaults and makes a new, initialised frame builder.
    void EthernetCUConstructor();
    // Takes the network card App::gEthernetCard for the next connection (when it exists) and
    // forgets an earlier disconnection by the user.
    void InitEthernet();
    // Connects to pAddress:pPort through the chosen card; returns at once.
    void Connect();
    void Event_Connected();
    void Event_Error();
    // Marks the coming disconnection as the user's; does not disconnect.
    void TerminateConnection(qint64 code);
    // Closes the connection (what is queued still goes out first) and reports it.
    void DoDisconnection(bool byUser);
    // True while the connection is up.
    bool CheckPort() const;
    bool IsConnected() const { return CheckPort(); }
    QString GetFullStatusText() const;
    // Lets the program's own node answers go out through this link.
    void RegisterNodeAnswers();

    // --- receive path ---
    void Event_DataAvailable();
    void ParseReplyCS2(const QByteArray &frame);
    void ParseCANdigitalBahnReply(const QByteArray &frame);

    // --- send path ---
    // Queues one frame as it is (no framing, length or line end); logs the failure instead
    // when the link is not connected. Empty frames and the refusal frame are not sent.
    void SendBytesCS2(const QByteArray &frame);
    // Raw bytes from the raw-sending window, unchanged; logged as they are.
    void WriteString(const QByteArray &bytes);
    // Pushes written bytes out at once (while FlushBuffersAfterCommand is set).
    void FlushBuffer();
    // Pauses after what was queued last.
    void WaitAfterSendingCommand();
    void WaitMagnetSwitchingTime();
    void WaitMilliseconds(qint64 ms);
    PacedSendQueue &sendQueue() { return *pQueue; }

    // --- locos ---
    void LokBefehl(qint64 uid, qint64 speed, qint64 code, bool flag = true);
    // Speed VstopPriorToTurn, the direction, then the caller's speed again.
    void LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code);
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code);
    void LokHalt(qint64 uid, qint64 code);
    void LokSofortHalt(qint64 uid, qint64 direction, qint64 code);
    void LokDecoderReset(qint64 uid, qint64 code);
    qint64 GetVmax(qint64 code) const;
    qint64 GetVmin(qint64 code) const;

    // --- system and bus devices ---
    void Freigabe(qint64 code);
    void Nothalt(qint64 code);
    void GleisFormateFreigeben(bool mm2, bool dcc, bool mfx, qint64 code);
    void DeviceStatus(qint64 code);
    void DeviceInfo(qint64 code);
    void DevicePingAll(qint64 code);
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64 code);
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 code);
    void DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 code);
    void DeviceReset(qint64 uid, qint64 code);
    void DeviceSetGeraetekenner(qint64 uid, qint64 identifier, qint64 code);
    qint64 DeviceGetNAZ(qint64 code) const;
    void DeviceSetNAZ(qint64 counter, qint64 code);
    void DeviceSetMfxAccessoryWakeUp(qint64 code);
    void DeviceBootAll(qint64 code);
    void DeviceBoot(qint64 uid, qint64 code);
    void DeviceBootNoUpdate(qint64 uid, qint64 code);
    void DeviceBootRequestAll(qint64 code);
    void DeviceShutDown(qint64 code);
    void ReplyToDevicePing(qint64 code);
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 code);

    // --- accessories, routes and feedback ---
    // On frame, the on-time (ms, or the switching time when negative), off frame.
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 ms);
    void MagnetRot(qint64 address, qint64 code, qint64 ms);
    void MagnetGruen(qint64 address, qint64 code, qint64 ms);
    void MagnetGelb(qint64 address, qint64 code, qint64 ms);
    void MagnetBlau(qint64 address, qint64 code, qint64 ms);
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 code);
    void S88Auslesen(qint64 modules, qint64 code);
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState,
                          qint64 code);
    void S88AbfrageGeraetekenner(qint64 uid, qint64 code);

    // --- track-reporter modules (CAN digital Bahn) ---
    void PingAllGleisReporterDeLuxeCCSchnitte2(qint64 code);
    void GetGleisReporterDeLuxeMoreInfosCCSchnitte2(qint64 module, qint64 code);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier,
                                                       qint64 code);

    // --- config reads and writes ---
    void GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 code);
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 code);
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 code);
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 code);
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 code);
    void GetCVmfxLokName(qint64 uid, qint64 code);
    void GetCVsingle(qint64 uid, qint64 cv, qint64 code, qint64 unused, bool skip);
    void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, qint64 unused, bool flag);

    // --- config data upload and download ---
    // Uploads "[" + kind + "]" + LF + text as one config data stream.
    void EntryUpload(const QString &kind, const QString &text, qint64 code);
    // The same under "[lokomotive]", with the command pause after every frame.
    void LokUpload(const QString &text, qint64 code);
    // Asks for file `index` (0..18) of the config file list.
    void GetConfigFileFromDevice(qint64 index, qint64 code);
    // Asks for one loco's lokinfo: "lokinfo", then the name in 16 bytes of UTF-8.
    void GetConfigLokinfoFromDevice(const QString &name, qint64 code);

    // --- data ---
    qint64 Vstop = 0;
    bool SendVstopPriorToTurn = true;
    bool SendOldSpeedAfterTurn = true;
    qint64 VstopPriorToTurn = 0;
    bool FlushBuffersAfterCommand = true;
    bool pDisconnectedByUser = false;
    std::unique_ptr<CANMaster13> myCAN;
    // Where Connect goes; the setup window sets them from its fields.
    QString pAddress;
    qint64 pPort = 15731;

    QTcpSocket &socket() { return *pSocket; }
    // Bytes received that do not make a whole frame yet.
    QByteArray pendingBytes() const;

private:
    enum Kind { KindFrame = 0, KindRaw = 1 };
    void writeQueued(const QByteArray &payload, int kind);
    // The builder when `code` is 51; else nullptr.
    CANMaster13 *canFor(qint64 code) const;
    // SendBytesCS2, FlushBuffer, then a pause of `pauseTicks`.
    void sendCommand(const QByteArray &frame, qint64 pauseTicks = 0);
    void logLine(const QString &line) const;

    QTcpSocket *pSocket = nullptr;
    PacedSendQueue *pQueue = nullptr;
    std::unique_ptr<FrameStreamReceiver> pReceiver;
    QHostAddress pInterfaceAddress;
    bool pCarriesNodeAnswers = false;
};
