#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CANMaster13;
class PacedSendQueue;
class QUdpSocket;
class Z21LAN;

// The UDP link to the central: CAN frames (and, for the link protocol codes 1290 and 1291, Z21
// LAN datagrams) in UDP datagrams. The program keeps two: the out link sends every command to
// the central's address at the link's own port number, the in link receives the central's
// datagrams. Each owns its frame builder and parser (myCAN) and its Z21 builder (myZ21).
//
// Every command checks its link protocol code and its arguments, builds its frames and queues
// them with their pauses on the link's paced send queue; it never blocks and never waits.
// Commands given an unaccepted code or arguments send nothing and report nothing.
class BroadcastCU : public QObject
{
    Q_OBJECT
public:
    explicit BroadcastCU(QObject *parent = nullptr);
    ~BroadcastCU() override;

    // --- object, ports and connection ---
    void BroadcastCUConstructor();
    void SetPort(qint64 port);
    void SetExclusivelyAsPortIn();
    void SetExclusivelyAsPortOut();
    void SetAsPortInAndAsPortOut();
    // Binds the socket to pPort (closing it first when it is bound), sets the builders up
    // afresh and reports the result.
    void DoConnection();
    // True while the socket is bound; then also clears pReconnectingAttempt.
    bool CheckPort();
    bool IsConnected() const;
    // Marks the coming disconnection as the user's (Z21 codes: sends the logoff first).
    void TerminateConnection(qint64 code);
    // Reports a disconnection; does not close the socket.
    void DoDisconnection(bool byUser);
    // Writes what is still queued at once, then unbinds the socket.
    void Close();
    // Datagrams leave when written; kept for the callers' send sequence.
    void Poll() {}
    QString GetFullStatusText() const;
    // Makes this link the one that carries the program's own node answers over UDP (the out
    // link); the registration ends with the link.
    void RegisterNodeAnswers();

    // --- receive path ---
    void Event_DataAvailable();
    void Event_Error();
    void ParseReplyCS2(const QByteArray &frame);
    // Sender filter of the receive path, from the settings.
    bool AcceptsSender(const QHostAddress &sender) const;

    // --- send path ---
    // Queues one CAN frame (padded to 13 bytes) or one Z21 datagram, without a pause after it.
    // The refusal frame (13 zero bytes) is never queued.
    void SendBytesCS2(const QByteArray &frame);
    void SendBytesZ21(const QByteArray &bytes);
    // Pauses after what was queued last.
    void WaitAfterSendingCommand();
    void WaitMagnetSwitchingTime();
    void WaitMilliseconds(qint64 ms);
    PacedSendQueue &sendQueue() { return *pQueue; }

    // --- locos, accessories, routes and S88 ---
    void LokBefehl(qint64 uid, qint64 speed, qint64 code);
    void LokUmschalten(qint64 uid, qint64 speed, qint64 direction, qint64 code);
    void LokSofortHalt(qint64 uid, qint64 direction, qint64 code);
    void FunktionsBefehl(qint64 uid, qint64 function, bool on, qint64 code);
    void MagnetRot(qint64 address, qint64 code, qint64 duration);
    void MagnetGruen(qint64 address, qint64 code, qint64 duration);
    void MagnetGelb(qint64 address, qint64 code, qint64 duration);
    void MagnetBlau(qint64 address, qint64 code, qint64 duration);
    // On frame, the on-time (duration ms, or the switching wait when negative), off frame.
    void MagnetBefehlMitAus(qint64 address, qint64 position, qint64 code, qint64 duration);
    void MemoryFahrstrasseAktivieren(qint64 route, qint64 code);
    void S88KontaktSetzen(qint64 device, qint64 contact, qint64 oldState, qint64 newState,
                          qint64 code);
    void S88Auslesen(qint64 modules, qint64 code);
    bool CheckLocalIDisValidVehicleID(qint64 uid) const;

    // --- system, ping, channels, track protocols and node answers ---
    void Nothalt(qint64 code);
    void Freigabe(qint64 code);
    void DevicePingAll(qint64 code);
    void DeviceChannelRequest(qint64 uid, qint64 index, qint64 code);
    void DeviceMesswertRequest(qint64 uid, qint64 channel, qint64 code);
    void GleisFormateFreigeben(bool mm, bool dcc, bool mfx, qint64 code);
    void S88AbfrageGeraetekenner(qint64 uid, qint64 code);
    void ReplyToDevicePing(qint64 code);
    void ReplyToAbfrageStatusDatenKonfiguration(qint64 packet, qint64 code);
    void DeviceInfo(qint64 code);

    // --- config reads and writes, decoder reset and device management ---
    void GetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 code);
    void GetCVmfxMultiple(qint64 uid, qint64 cv, qint64 index, qint64 count, qint64 code);
    void GetCVmfxLokBlockbeschreibung(qint64 uid, qint64 cv, qint64 code);
    void GetCVmfxLokSpeedtable(qint64 uid, qint64 cv, qint64 code);
    void GetCVmfxLokName(qint64 uid, qint64 code);
    void SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value, qint64 code);
    void LokDecoderReset(qint64 uid, qint64 code);
    void GetCVsingle(qint64 uid, qint64 cv, qint64 code);
    void SetCVsingle(qint64 uid, qint64 cv, qint64 value, qint64 code, bool flag);
    qint64 GetVmax(qint64 code) const;
    qint64 GetVmin(qint64 code) const;
    void DeviceStatus(qint64 code);
    void DeviceReset(qint64 uid, qint64 code);
    void DeviceSetGeraetekenner(qint64 uid, qint64 identifier, qint64 code);
    void DeviceSetMfxAccessoryWakeUp(qint64 code);
    void DeviceSetNAZ(qint64 counter, qint64 code);
    qint64 DeviceGetNAZ(qint64 code) const;
    void DeviceMesswertSet(qint64 uid, qint64 channel, qint64 value, qint64 code);
    void DeviceBoot(qint64 uid, qint64 code);
    void DeviceBootAll(qint64 code);
    void DeviceBootNoUpdate(qint64 uid, qint64 code);
    void DeviceBootRequestAll(qint64 code);
    void SetGleisReporterDeLuxeGeraetekennerCCSchnitte2(qint64 module, qint64 identifier,
                                                       qint64 code);

    // --- config data upload and download ---
    // Uploads "[" + name + "]" + LF + text as one config data stream.
    void EntryUpload(const QString &name, const QString &text, qint64 code);
    void LokUpload(const QString &text, qint64 code);
    void GetConfigFileFromDevice(qint64 number, qint64 code);
    void GetConfigLokinfoFromDevice(const QString &name, qint64 code);

    // --- Z21-only commands (codes 1290 and 1291) ---
    void XLokBefehl(qint64 address, qint64 speed, qint64 direction, qint64 code);
    void XLokProtocolRequest(qint64 address, qint64 code);
    void XLokProtocolSet(qint64 address, const QString &protocol, qint64 code);
    void XLokStatusRequest(qint64 address, qint64 code);
    void XMagnetProtocolRequest(qint64 address, qint64 code);
    void XMagnetProtocolSet(qint64 address, const QString &protocol, qint64 code);
    void XMagnetStatusRequest(qint64 address, qint64 code);
    void ZLogoff(qint64 code);
    void ZRequestViewAllLocosAndMagnet(qint64 code);
    void ZRequestViewAllSensors(qint64 code);

    // --- older reply parser (nothing calls it) ---
    void ParseReply_old(const QByteArray &frame);

    // --- data ---
    QString pAddress;
    qint64 pReconnectingAttempt = 0;
    bool pDisconnectedByUser = false;
    bool SendVstopPriorToTurn = true;
    qint64 VstopPriorToTurn = 0;
    qint64 Vstop = 0;
    bool SendOldSpeedAfterTurn = true;
    QByteArray pStatusDatenBuffer;
    bool meIsPortIn = true;
    bool meIsPortOut = true;
    std::unique_ptr<CANMaster13> myCAN;
    qint64 pPort = 0;
    std::unique_ptr<Z21LAN> myZ21;

    QUdpSocket &socket() { return *pSocket; }
    // The network's broadcast address (of network card App::gEthernetCard) and the computer's
    // own addresses, as the filters and the broadcast setting use them.
    QHostAddress BroadcastAddress() const;
    static QList<QHostAddress> LocalAddresses();

private:
    enum Kind { KindCAN = 0, KindZ21 = 1 };
    void writeQueued(const QByteArray &payload, int kind);
    QHostAddress destination() const;
    // The builder when `code` is one of the CAN codes 61, 64, 67; else nullptr.
    CANMaster13 *canFor(qint64 code) const;
    Z21LAN *z21For(qint64 code) const;
    // Queues a CAN frame or Z21 datagram followed by the command wait.
    void sendCommand(const QByteArray &frame);
    // Queues a frame; false when nothing was queued (not sending, or a refusal frame).
    bool queueFrame(const QByteArray &frame);
    void sendZ21Command(const QByteArray &bytes);

    QUdpSocket *pSocket = nullptr;
    PacedSendQueue *pQueue = nullptr;
    QString pResolvedName;
    QHostAddress pResolvedAddress;
    int pLookupId = -1;
    bool pCarriesNodeAnswers = false;
};
