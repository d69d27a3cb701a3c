#pragma once
// A fake central station for end-to-end tests. It speaks the central's CAN frames over UDP and
// TCP on loopback and over a pty pair (the serial link), answers like a central and a few bus
// devices, records everything the program sends, and never touches an address outside
// loopback. It does not use the program's code: it builds and parses frames itself (CanFrames.h).
//
// How a test uses it (#include "support/FakeCentral.h" and "support/Fixtures.h"; one per test; everything runs on the test's thread through the
// Qt event loop, so the test must wait with the helpers below, never sleep):
//
//   testsupport::FakeCentral central;
//   // UDP: the program sends to the central's port and receives on its own "in" port.
//   const quint16 in = testsupport::FakeCentral::freeUdpPort();
//   ASSERT_TRUE(central.startUdp(in));
//   //   program settings: gEthernetAddr = "127.0.0.1", gEthernetProtocol = 1,
//   //   gBroadcastPortOut = central.udpPort(), gBroadcastPortIn = in.
//   // TCP: ASSERT_TRUE(central.startTcp());  gEthernetAddr = "127.0.0.1",
//   //   gEthernetPort = central.tcpPort(), gEthernetProtocol = 0.
//   // Serial: ASSERT_TRUE(central.startSerial());  the program opens central.serialPath()
//   //   (a pty slave, e.g. "/dev/pts/7"); 500000 baud 8N1 settings are accepted and ignored.
//   // HTTP: ASSERT_TRUE(central.http().start());  base URL central.http().baseUrl(); the
//   //   server listens on a free port, so the program under test must be told that port.
//
//   central.addBusDevice(testsupport::BusDevice(0x53383801, 0x0040)); // uid, type
//   central.setConfigStream("mags", testsupport::fixtureBytes("magnetartikel.cs2"));
//   central.addMfxDecoder(0x4006).setCv(3, 1, 'B');
//   ... drive the program ...
//   ASSERT_TRUE(central.waitForCommand(testsupport::cmd::Ping));
//   EXPECT_EQ(testsupport::hex(central.frames().last().bytes), "00 30 03 00 00 ...");
//
// UDP port sharing: the program binds its sending socket to the same port number it sends to
// (gBroadcastPortOut). The fake binds 127.0.0.1:udpPort() with address sharing, and Linux
// delivers datagrams for 127.0.0.1 to that more specific binding. The program's own socket can
// bind the same port only when it also asks for address sharing (QAbstractSocket::ShareAddress);
// Qt's default bind mode fails there with "address already in use".
//
// Answers go out on the transport the request came in on. Delays given to the fake are real
// milliseconds (not scaled by platform::setTimeScale). Frames the fake sends carry hash()
// (default 0x4711) unless said otherwise.
#include "CanFrames.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace testsupport {

class FakeHttpServer;

enum class Transport { Udp, Tcp, Serial };

// One frame received from (or sent to) the program. `bytes` is 13 bytes, except the short tail
// of a UDP datagram whose length is not a multiple of 13, which is kept as it came.
struct RecordedFrame
{
    qint64 ms = 0;  // since the FakeCentral was created
    Transport transport = Transport::Udp;
    QByteArray bytes;
    ParsedFrame parsed() const { return parseFrame(bytes); }
};

struct RecordedDatagram
{
    qint64 ms = 0;
    QByteArray bytes;
    quint16 senderPort = 0;
};

// A device on the bus that answers a ping (0x18), a device-identifier query (0x00 / 0x0C), a
// measured-value query (0x00 / 0x0B) and status-data configuration queries (0x1D).
struct BusDevice
{
    explicit BusDevice(quint32 uid = 0, quint16 type = 0, quint8 versionMajor = 1, quint8 versionMinor = 0)
        : uid(uid), versionMajor(versionMajor), versionMinor(versionMinor), type(type)
    {
    }

    quint32 uid = 0;
    quint8 versionMajor = 1;
    quint8 versionMinor = 0;
    quint16 type = 0;                       // e.g. 0x0040 for a ZazuD88
    quint16 hash = 0;                       // 0: hashFromUid(uid)
    int identifier = -1;                    // answer to the identifier query; -1: no answer
    QMap<int, quint16> measurements;        // channel -> value
    QMap<int, QByteArray> descriptions;     // index -> payload (see deviceDescription,
                                            // channelDescription); any length, also beyond
                                            // what the program keeps
    // Answers to status-data (0x1D) and measured-value (0x00 / 0x0B) queries this device still
    // gives; -1: no limit. At 0 it stays silent, as a device that was unplugged (no ping answer
    // either).
    int answersLeft = -1;
    // Sent after each description packet of this device (other traffic on the bus between the
    // packets of one answer, such as another device's measured value).
    QList<QByteArray> betweenPackets;
};

// A config read (0x07) or write (0x08) request as the decoder saw it.
struct CvRequest
{
    quint32 uid = 0;
    bool write = false;
    int cv = 0;       // low 10 bits of the address word
    int index = 0;    // high 6 bits
    int count = 1;    // reads: count byte (0 counts as 1)
    quint8 value = 0; // writes
    quint8 control = 0; // writes: data byte 7
};

// A scripted decoder: a CV memory that answers reads and acknowledges writes.
//  - A read of n values answers n frames (command 0x07, response bit, DLC 7: UID, address
//    word, value). For mfx UIDs (0x4000-0x7FFF) the values walk the index, (cv, index + k);
//    for other UIDs they walk the CV number, (cv + k, index). A CV never set answers DLC 6
//    (no value), as a failed read.
//  - A write answers command 0x08, response bit, DLC 8: UID, word, value, writeStatus (0xC0 =
//    success). The value is stored when writeStatus has both top bits set and the CV is not in
//    rejectedWrites (those answer 0x80 and keep their value).
class FakeMfxDecoder
{
public:
    explicit FakeMfxDecoder(quint32 uid = 0) : uid(uid) {}

    void setCv(int cv, int index, quint8 value);
    int cv(int cv, int index) const; // -1 when never set
    // Fills the memory from a decoder image: lines "CV firstIndex value value ...", values
    // for consecutive indexes, numbers decimal or 0x-hex, "#" starts a comment. False (and a
    // failed test) on a malformed line or a missing file.
    bool loadImage(const QByteArray &text);
    // The image of tests/fixtures/mfx/<name>.
    bool loadImageFile(const QString &name);
    // Build a read answer of this decoder (for stray answers or manual injection).
    QByteArray readAnswer(int cv, int index, quint8 value, quint16 hash = 0x4711) const;

    quint32 uid = 0;
    QMap<quint16, quint8> memory;     // address word (index << 10 | cv) -> value
    int replyDelayMs = 0;             // every answer leaves this long after its request
    quint8 writeStatus = 0xC0;
    QSet<quint16> rejectedWrites;     // address words whose writes fail
    int loseNext = 0;                 // the next n requests get no answer at all
    std::function<bool(const CvRequest &)> loseIf; // requests for which it returns true: lost
    // Single answer frames of a read, by the (cv, index) they answer: true drops that one frame
    // (the other indexes of the read are answered). Called once for every answer frame built.
    std::function<bool(int cv, int index)> loseAnswerIf;
    bool duplicateAnswers = false;    // every answer frame is sent twice
    QList<QByteArray> strayBeforeNextAnswer; // sent (once) right before the next answer
    QList<CvRequest> requests;        // every request seen, lost ones included
};

// How the fake sends a config stream; the defaults are a well-formed stream.
struct StreamOptions
{
    enum class Form { ByName, Compressed, Plain };
    Form form = Form::ByName;     // ByName: compressed for isCompressedStreamName()
    bool answerQuery = true;      // first a 0x20 frame with the response bit and the name
    int announceDlc = 6;          // 6 or 7 (7 adds the special byte 0x00)
    bool responseBit = false;     // response bit on the 0x21 frames
    bool badCrc = false;          // announce a wrong CRC
    int dropDataFrame = -1;       // index of a data frame not sent
    int truncateDataFrames = -1;  // send only this many data frames
    int frameDelayMs = 0;         // pause before each frame
};

// A config stream the program uploaded (0x21 announce, then data frames), reassembled.
struct ConfigUpload
{
    Transport transport = Transport::Udp;
    quint32 length = 0;           // announced stream length
    quint16 announcedCrc = 0;
    quint16 crc = 0;              // computed over the padded data received
    QByteArray streamData;        // the first `length` bytes received
    bool inflated = false;        // the stream inflated to `text`
    QByteArray text;              // the uploaded text (empty when it did not inflate)
    bool crcOk() const { return crc == announcedCrc; }
};

class FakeCentral : public QObject
{
    Q_OBJECT
public:
    explicit FakeCentral(QObject *parent = nullptr);
    ~FakeCentral() override;

    // --- Transports (all on loopback, ports picked free) -----------------------------------
    // UDP: listens on 127.0.0.1:udpPort(), sends every answer to 127.0.0.1:replyPort (0: to
    // the sender port of the first datagram, unless that is udpPort() itself).
    bool startUdp(quint16 replyPort);
    quint16 udpPort() const;
    void setUdpReplyPort(quint16 replyPort);
    // A UDP port that was free a moment ago (for the program's "in" port).
    static quint16 freeUdpPort();
    // On: nothing receives at the central's UDP port any more, and its host says so as a host
    // does, answering the datagrams that come there with an ICMP "port unreachable" that quotes
    // it; a host that limits such answers gives one at most every `leastMsBetweenAnswers`. The
    // datagrams are kept in unreachableDatagrams(), not taken as frames. Sending those answers
    // needs the right to send raw packets: false (and nothing changed) without it.
    // `answer` may instead be what the way to a central that is away answers: "host
    // unreachable" (as a router, or this computer, says of a host that is off) or "time
    // exceeded" (the datagram went round in circles on the way).
    enum class HostAnswer { PortUnreachable, HostUnreachable, TimeExceeded };
    bool setUdpUnreachable(bool on, int leastMsBetweenAnswers = 0,
                           HostAnswer answer = HostAnswer::PortUnreachable);
    QList<RecordedDatagram> unreachableDatagrams() const;
    // The host's answers come `ms` late, as from a host the system looks for a while first; an
    // answer on its way still comes once the port receives again.
    void setUdpUnreachableAnswerDelay(int ms);
    // The host's answers sent so far.
    int unreachableAnswersGiven() const;

    // TCP: one client answered at a time: a new connection replaces the old one, which is still
    // read (its frames recorded) until it closes.
    bool startTcp();
    quint16 tcpPort() const;
    bool tcpConnected() const;
    void dropTcpConnection(bool abort = true); // abort: reset; else an orderly close
    void stopTcp();                            // closes the client and the listening socket
    qsizetype tcpPendingBytes() const;         // bytes received that do not yet make a frame
    // Off: the fake stops taking bytes from the TCP client, as a central that hangs; on: it
    // takes what waits and goes on.
    void setTcpReading(bool on);
    // The system's receive buffer of the connections accepted from now on, as a central with
    // little memory has (0: the system's own). Set before the program connects.
    bool setTcpReceiveBuffer(int bytes);

    // Serial: a pty pair; the program opens serialPath(); the fake works on the master side.
    bool startSerial();
    QString serialPath() const;
    // The interface goes away (unplugged): the pty pair closes, and the program's port hangs up.
    void unplugSerial();
    qsizetype serialPendingBytes() const;

    FakeHttpServer &http();

    // --- What arrived ----------------------------------------------------------------------
    QList<RecordedFrame> frames() const;            // all transports, arrival order
    QList<RecordedFrame> frames(quint8 command) const;
    QList<RecordedDatagram> datagrams() const;      // UDP datagrams as they came
    QList<RecordedFrame> sent() const;              // what the fake sent
    QList<ConfigUpload> uploads() const;            // completed uploads, in order
    int uploadsAnnounced() const;                   // config data streams begun (their announces)
    QList<QString> configQueries() const;           // names of 0x20 queries received
    void clearRecords();
    // The clock the records' `ms` are read from.
    qint64 clockMs() const;

    // --- Waits: spin the event loop until the condition holds or the time-out passes -------
    bool waitForFrames(int count, int timeoutMs = 5000);            // frames().size() >= count
    bool waitForCommand(quint8 command, int count = 1, int timeoutMs = 5000);
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

    // --- Sending ---------------------------------------------------------------------------
    // A frame on every transport that can deliver now (UDP with a reply port, a connected TCP
    // client, an open pty). Returns false when none could.
    bool inject(const QByteArray &frame);
    bool inject(Transport transport, const QByteArray &frame);
    // Raw bytes on one transport, unchanged: a UDP datagram of any length, TCP or pty bytes
    // (for split or joined frames).
    bool sendRaw(Transport transport, const QByteArray &bytes);

    // --- Behaviour -------------------------------------------------------------------------
    quint16 hash() const;
    void setHash(quint16 hash);

    void addBusDevice(const BusDevice &device);
    void clearBusDevices();
    QList<BusDevice> busDevices() const;
    BusDevice *busDevice(quint32 uid);              // nullptr when none; changes take effect at once

    FakeMfxDecoder &addMfxDecoder(quint32 uid);     // replaces one of the same UID
    FakeMfxDecoder *mfxDecoder(quint32 uid);        // nullptr when none

    // The text sent for a config query (0x20) of `name` (matched on its first 8 bytes, case
    // sensitive). Queries for names not set get no answer.
    void setConfigStream(const QString &name, const QByteArray &text, const StreamOptions &options = {});
    void removeConfigStream(const QString &name);

    // Track power (off, i.e. stop, at first): a device-status query (0x00, DLC 4) is answered
    // with stop or go (0x00, response bit, DLC 5, UID 0, d4 = 0 stop / 1 go); the stop and go
    // commands (0x00, DLC 5, UID 0, d4 = 0 / 1) change it.
    bool trackPowerOn() const;
    void setTrackPowerOn(bool on);

    // Echo: answer loco (0x04-0x06), accessory (0x0B), memory-route (0x30) and system stop, go
    // and halt commands with the same frame, response bit set and the central's hash, as a
    // central does. On by default.
    void setEchoCommands(bool on);

    // --- Frames a central sends (for injection and expectations) ---------------------------
    // The frames of a config stream: optional 0x20 answer, announce, data frames.
    static QList<QByteArray> configStreamFrames(const QString &name, const QByteArray &text,
                                                quint16 hash, const StreamOptions &options = {});
    // A device description payload for 0x1D index 0: channel count, serial, article (8 bytes),
    // name (0-terminated), padded to a multiple of 8.
    static QByteArray deviceDescription(int channels, quint32 serial, const QByteArray &article,
                                        const QByteArray &name);
    // A measurement channel description for 0x1D index n: channel number, power of ten
    // (signed), four range colour codes, zero point, four range ends (16 bits each), then the
    // texts name, start value, end value and unit, each ended by 0x00.
    static QByteArray channelDescription(quint8 channel, qint8 power, const QList<quint8> &colours,
                                         quint16 zero, const QList<quint16> &ends,
                                         const QList<QByteArray> &texts);

signals:
    // Something arrived (a frame, a datagram, an HTTP request): waits wake up on it.
    void activity();
    void frameReceived(const testsupport::RecordedFrame &frame);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Spins the event loop (never a busy loop) until the condition holds or the time-out passes;
// returns the condition's last value. Wakes at least every 5 ms.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

} // namespace testsupport
