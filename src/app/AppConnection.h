#pragma once
#include <QColor>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/HttpGet.h"

#include <functional>
#include <memory>

class BroadcastCU;
class CommandLink;
enum class LinkUse;
class EthernetCU;
class LinkFront;
class ProtocolLog;
class SerialCU;
class TrafficLog;

// The application's side of the links: creating them, serial set-up, connection status, ping and ZazuD88 lists, raw sending and HTTP downloads from the central.
// App inherits this class, so its members are called as App::get().Member(...).
class AppConnection
{
public:
    AppConnection();
    ~AppConnection();

    // The traffic log, kept from the first line on whether or not a window shows it. It is the
    // installed ProtocolLog while the application exists.
    TrafficLog &trafficLog();

    // What the links report to and ask of the application (connection reports, the setup
    // window's status line, errors, the raw-sending window's hook, the serial ports, texts);
    // the links are made with it.
    LinkFront &linkFront();

    // Traffic-log views: CanFrameView and Z21DatagramView (can/LoggedFrame.h). A CAN frame
    // shows as "000E6F6A 7 00004001 0C 4F 1A 00" (bytes past 13 run on after the last group), a
    // Z21 datagram as "0A00 4C2D  7E9A3B". Positions missing in a short input show as dashes.
    static QString gmConvertToCANviewString(const QByteArray &frame);
    static QString gmConvertToZ21viewString(const QByteArray &datagram);

    // The link a sender uses at this moment, chosen anew for every command from the settings:
    // the UDP link for a network central (gDevice 13) with gEthernetProtocol 1, the TCP link
    // with 0, the serial link for the serial interface (gDevice 9) with a port in use
    // (SerialPortChosen). Only the link so named is asked whether it is connected (CheckPort);
    // nullptr when there is no such link or it is not connected. A sender makes one call:
    //     if (auto *link = App::get().GetActiveLink()) link->Nothalt(link->ProtocolCode());
    CommandLink *GetActiveLink() const;
    // The same for what the sender is about to hand over: a link that is not connected is
    // still given `use` when its own rule takes it (CommandLink::TakesWhileDisconnected).
    CommandLink *GetActiveLink(LinkUse use) const;
    // The command link for the senders that take interface kind 14 as a second network kind
    // (the mfx window, the special functions window): 14 chooses as 13 does.
    CommandLink *GetActiveCentralLink() const;
    // Whether a serial port is in use: one chosen from the system's list (gComPort >= 0), or
    // one stored by name only that the serial link has open.
    bool SerialPortChosen() const;
    // Whether the interface kind is one that has a link (13 network central, 9 serial).
    bool InterfaceKindHasLink() const;
    // The network link of gEthernetProtocol (UDP 1, TCP 0) when it is connected, whatever the
    // interface kind; else nullptr.
    CommandLink *GetConnectedNetworkLink() const;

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
    // Deletes the link objects (the application's teardown).
    void ReleaseLinks();
    // The quit is decided: every link ends (CommandLink::EndForQuit), so that nothing but Stop,
    // and the rest of a record already on the wire, goes out from now on.
    void EndLinks();
    // Runs `then` from the event loop once every link has handed on what it had to at its end,
    // or kLinksEndWithinMs after EndLinks at the latest (the links then close with what they
    // could not hand on); at once when the links were not ended.
    void AfterLinksEnded(std::function<void()> then);
    // Whether EndLinks was asked and a link still ends.
    bool LinksEnding() const;
    static constexpr int kLinksEndWithinMs = 2000;
    // Binds the serial link to the stored port (found by its name, else by its index), opens
    // it with the stored settings and, for the serial interface kind with automatic boot, sends
    // the boot command to all devices once the port is open.
    void SetTheSerialPortAccordingToGlobalProperties();

    // Connection reports of the network links: the setup window's status line (text and
    // colour) and, for connections and disconnections, a line in the traffic log.
    void ShowConnectionResult(bool connected, qint64 port);
    void ShowDisconnectionResult(bool regular, qint64 port);
    void ShowEthernetStatusInSetupWindow(bool connected);
    // The setup window's status line (the connection's state), its Stop line (the news of the
    // followed Stops), the Stop line's emptying while it still says `text` and its saying `text`
    // in place of `was`; filled in by that window.
    std::function<void(const QString &text, const QColor &colour)> setupStatusLine;
    std::function<void(const QString &text, const QColor &colour)> setupStopLine;
    std::function<void(const QString &text)> endSetupStopLine;
    std::function<void(const QString &was, const QString &text)> replaceSetupStopLine;
    // The user's language changed: the setup window's Stop line says the news it says in the new
    // language, from whichever link wrote it there (CommandLink::SayStopLineAgain).
    void SayStopLinesAgain();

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

    // --- serial ports, network cards and host name (asked anew at every call) ---
    // Name of serial port `index`; empty outside 0 .. AnzahlComPorts() - 1.
    QString NameComPort(qint64 index) const;
    qint64 AnzahlNetworkCards() const;
    // "no port selected" below 0, "Ethernet (built-in)" for 0, else "Ethernet card #" + index
    // (in the user's language); not bounded by the number of cards.
    QString GetEthernetCardName(qint64 index) const;
    // IP address text of card `index`; empty outside the cards.
    QString GetEthernetCardIPAddr(qint64 index) const;
    // The system's name of card `index` ("eth0"); empty outside the cards.
    QString GetEthernetCardSystemName(qint64 index) const;
    // Brings the stored indexes in line with the stored names: a network card
    // (gEthernetCardName) or serial port (gComPortName) found under its name gets its present
    // index; a name not found leaves the stored index as the fallback. The serial port only
    // while the serial interface is in use (gDevice 9).
    void MatchStoredDevicesByName();
    // The host name as the C library gives it; empty when it cannot be read.
    QString GetComputerName() const;

    // --- traffic log and the reply parser's hooks ---
    // Connects the reply parser to the application: traffic log, arrived content, identifier
    // queries, host name. Run when the links are created.
    void InstallReplyHooks();

    // --- ping list, ZazuD88 discovery, node answers, device status ---
    // Lists a device that answered a ping, once per UID (capped), and asks it for its identifier.
    void AddPingResult(qint64 uid, qint64 deviceType);
    // Sends the identifier query through the link in use (codes 61 / 51, serial without).
    void CheckCS2RequestGeraetekenner(qint64 uid);
    void CheckCS2ReplyToPing();
    void CheckCS2ReplyToAbfrageStatusDatenKonfiguration();
    // Asks the central on the link in use whether it is in stop or go; sends nothing when that
    // link is not connected or the program quits.
    void CheckDeviceStatus();

    // --- HTTP from the central's web server ---
    // Nothing here waits: every fetch returns at once and hands its outcome over later, while
    // the program goes on (clicks, frames, Stop). Whatever a fetch belongs to (`context`) ends
    // it when it goes first: the connection closes and nothing is handed over.
    // Address of the connected network link (by gEthernetProtocol); empty when none.
    QString GetEthernetRemoteAddr();
    // The outcome of one fetch: the body of a 2xx answer; notFound for a 404 or a "not found"
    // answer (logged); failed for any other error (already reported).
    struct CentralFetch
    {
        QByteArray body;
        bool notFound = false;
        bool failed = false;
    };
    // How a failed fetch is reported: in a message box when the user asked for it, as a
    // traffic-log line when the program asked by itself (on connecting, for pictures).
    enum class FetchReport { Message, LogLine };
    // Asks for `path`; `done` runs later with the outcome, errors already reported. False, and
    // nothing is asked, when no network link is connected. `progress` follows the body.
    bool FetchFromCentralLater(const QString &path, int timeoutSeconds, QObject *context,
                               std::function<void(const CentralFetch &)> done,
                               FetchReport report = FetchReport::Message,
                               std::function<void(qint64, qint64)> progress = {});
    // A download the user asked for: a note with its progress and a Cancel button shows while
    // it runs; a failure is reported in a message box that says what failed. `done` gets the
    // body (empty when nothing usable came; not run at all when cancelled or when `context`
    // goes first). False, and nothing is asked, when no network link is connected.
    bool GetFileFromURLCS2(const QString &path, QObject *context,
                           std::function<void(const QByteArray &)> done);
    // Downloads under way that the user started (and may still cancel).
    int DownloadsUnderWay() const;
    // A loco picture, retried under "/app/assets/lok/" in each ticked folder of the icon-path
    // list when the plain "/icons/" request gives nothing usable: `done` runs once with the
    // body (empty when nothing was found or an error was reported); nothing runs, and the
    // requests are dropped, once `context` is gone.
    void GetFileFromURLCS3(const QString &path, QObject *context,
                           std::function<void(const QByteArray &)> done);
    // Says, in the user's language, what made a fetch fail ("connection refused by 10.0.0.2").
    QString HttpProblemText(const platform::HttpResult &result) const;
    // The web server's port: 0 is the HTTP default (the URL names none). Tests set their own.
    qint64 pCentralHttpPort = 0;
    // The loco-icon path list as the setup window shows it (row 0 is the plain request); filled
    // in by that window. Without it the list counts as empty.
    struct IconPathRow
    {
        bool use = false;
        QString path;
    };
    std::function<QList<IconPathRow>()> iconPathRows;

    // --- download menus ---
    // Captions of the file items (index 1..19; 0 unused) and the JSON items (index 0..12).
    static const QStringList &DownloadFileCaptions();
    static const QStringList &DownloadJsonCaptions();
    bool _DownloadFileSubMenuItem_Action(qint64 index);
    bool _DownloadJsonSubMenuItem_Action(qint64 index);
    // Index 0 ("none") asks for the list of pages; 1 is the separator; 2.. the pages.
    bool _DownloadGleisbilderSubMenuItem_Action(qint64 index);
    void RequestCS2GleisBilderDirectory();
    // Rebuilds the page list from the folder index page: every link to a ".cs2" file of the
    // folder, decoded for display, in page order, at most kMaxGleisbilderPages.
    void ParseCS2GleisBilderDirectory(const QString &text);
    static constexpr qsizetype kMaxGleisbilderPages = 500;
    // The pages of the "gleisbilder" submenu (shown after "none" and a separator).
    QStringList gleisbilderPages;
    // Shows the pages in the application bar's "gleisbilder" submenu behind "none" (rebuilt only
    // when the list changed). Run by the menu enabling; defined on the window side.
    void ShowGleisbilderPagesInMenu();

    // --- config data stream menu ---
    // Asks the link in use for config file `index` (0..18); 0 goes to the front document.
    bool _GetDatastreamCS3SubMenuItem_Action(qint64 index);
    // The front document window's "load one loco info" action; filled in by the window side.
    std::function<void()> loadLokinfoOfFrontDocument;

    // True for the config kinds the central takes single records of (letter case ignored):
    // adapter6021, fahrstrassen, gleisbild, lokomotive, magnetartikel, mobilstationen,
    // pendelzug, connect6021, cs1, automatik and geraete.
    bool UploadingIsSupported(const QString &kind) const;

private:
    CommandLink *activeLink(LinkUse use, bool secondNetworkKind) const;

    std::unique_ptr<TrafficLog> pTrafficLog;
    std::unique_ptr<ProtocolLog> pTrafficLogEntry;
    std::unique_ptr<LinkFront> pLinkFront;
    QList<QPointer<QObject>> pDownloads; // the user's downloads under way
    struct LinksEnd;
    std::shared_ptr<LinksEnd> pLinksEnd;
};
