#pragma once
#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class BroadcastCU;
class EthernetCU;
class QByteArray;
class SerialCU;
class TrafficLog;

// The application's side of the links: creating them, serial set-up, connection status, ping and ZazuD88 lists, raw sending and HTTP downloads from the central.
// App inherits this class, so its members are called as App::get().Member(...).
class AppConnection
{
public:
    AppConnection();
    ~AppConnection();

    // The traffic log, kept from the first line on whether or not a window shows it.
    TrafficLog &trafficLog();

    // Traffic-log views (pure; defined in AppConnectionFrameViews.cpp). A CAN frame shows as
    // "000E6F6A 7 00004001 0C 4F 1A 00" (bytes past 13 run on after the last group), a Z21
    // datagram as "0A00 4C2D  7E9A3B". Positions missing in a short input show as dashes.
    static QString gmConvertToCANviewString(const QByteArray &frame);
    static QString gmConvertToZ21viewString(const QByteArray &datagram);

    // The link a sender uses at this moment, chosen anew for every command from the settings:
    // the UDP link for a network central (gDevice 13) with gEthernetProtocol 1, the TCP link
    // with 0, the serial link for the serial interface (gDevice 9) with a port chosen
    // (gComPort >= 0). Only the link so named is asked whether it is connected (CheckPort); at
    // most one pointer is set, none when there is no such link or it is not connected.
    struct ActiveLink
    {
        BroadcastCU *udp = nullptr;
        EthernetCU *tcp = nullptr;
        SerialCU *serial = nullptr;
        explicit operator bool() const { return udp || tcp || serial; }
    };
    ActiveLink GetActiveLink() const;

    // Number of serial ports the computer has now (0 when none).
    qint64 AnzahlComPorts() const;
    // The rate in baud of a baud-rate index (0-20); a value of 150 or more is a rate already;
    // anything else gives -1.
    static qint64 gmTranslateBaudrate(qint64 index);
    // Creates the two UDP link objects (sending and receiving), once.
    void ReserveBroadcastSocketsInRAM();
    // Creates the TCP link object, once.
    void ReserveEthernetTCPSocketsInRAM();
    // Creates the serial link object, once, and counts the serial ports again.
    void ReserveSerialDeviceInRAM();
    // Binds the serial link to the stored port (found by its name, else by its index), opens
    // it with the stored settings and, for the serial interface kind with automatic boot, sends
    // the boot command to all devices once the port is open.
    void SetTheSerialPortAccordingToGlobalProperties();

    // Connection reports of the network links: the setup window's status line (text and
    // colour) and, for connections and disconnections, a line in the traffic log.
    void ShowConnectionResult(bool connected, qint64 port);
    void ShowDisconnectionResult(bool regular, qint64 port);
    void ShowEthernetStatusInSetupWindow(bool connected);
    // The setup window's status line; filled in by that window.
    std::function<void(const QString &text, const QColor &colour)> setupStatusLine;

    // The ZazuD88 devices of the setup window's ping list as "uid|identifier|uid|identifier..."
    // (UIDs as hex text); empty when there are none.
    QString GetZazuD88FromPingList() const;

    // --- raw sending ---
    // Hex digits to bytes: digits pair up from the left; a blank, tab, CR or LF (or the end)
    // completes a lone digit as 0X; any other character is skipped.
    static QByteArray HexToString(const QString &text);
    // Appends the LocoNet check byte: 0xFF XOR every byte.
    static QByteArray ExtendStringByLocoNetChecksum(const QByteArray &bytes);
    // Writes the bytes unchanged through the link the settings choose (over UDP to a CAN
    // central completed with zero bytes to 13). False, and nothing is sent, when that link is
    // missing or not connected.
    bool ChangeDeviceSendRawString(const QByteArray &bytes);

    // Set only while the raw-sending window waits for the answer to what it sent: every link
    // offers it each received frame, before decoding it, with the view the log shows of it
    // (" cdb" appended for a CdB module service frame). Filled in and cleared by that window.
    std::function<void(const QByteArray &frame, const QString &view)> takeRawReply;

private:
    std::unique_ptr<TrafficLog> pTrafficLog;
};
