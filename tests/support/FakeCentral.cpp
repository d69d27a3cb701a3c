/*
 * Plays a model railway central on the local host for tests: it takes 13-byte frames over UDP, TCP
 * or a pseudo-terminal, records them and answers from the devices, decoders and streams a test has
 * set up. Incoming bytes are cut into frames and pass through record(), which stores them, signals
 * them and hands them to handle(); its handlers build answers that leave through send(), at once
 * or by timer. All transports share one Private object without locks, so the work belongs to the
 * thread of its event loop, and the wait functions turn that loop while a test waits.
 */
#include "support/Fixtures.h"
#include "support/TcpBuffers.h"
#include "FakeCentral.h"

#include <QFile>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QSocketNotifier>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Byte streams are cut by counting to this length alone. There is no start mark to search for, so
// one surplus byte shifts every later frame on that connection.
constexpr int kFrame = 13;

// Decides how handleCv steps through a read of several bytes: inside this range by index, outside
// it by the whole address word.
bool isMfxUid(quint32 uid)
{
    return uid >= 0x4000 && uid <= 0x7FFF;
}

// Packs both into the 16-bit address a frame carries: the index in the upper 6 bits, the CV number
// in the lower 10. CV 3 at index 2 gives 2 * 1024 + 3 = 2051. Larger arguments lose their upper
// bits.
quint16 cvWord(int cv, int index)
{
    return quint16(((index & 0x3F) << 10) | (cv & 0x3FF));
}

// A short name ends at its first zero byte; one that fills the data field has no zero and is taken
// whole.
QByteArray nameBytes(const ParsedFrame &f)
{
    QByteArray name = f.dataBytes();
    const qsizetype zero = name.indexOf('\0');
    return zero < 0 ? name : name.left(zero);
}

// Runs the event loop in short turns until the condition holds or the time passes: woken by a
// 5 ms tick and, when given, by the central's activity signal.
bool spinUntil(const std::function<bool()> &condition, int timeoutMs, FakeCentral *central)
{
    if (condition())
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer tick;
    // Without the tick exec() could sleep beyond the time limit, as neither a condition coming
    // true nor the limit itself ends the loop.
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (central)
        QObject::connect(central, &FakeCentral::activity, &loop, &QEventLoop::quit);
    tick.start();
    bool holds = false;
    // The condition is tested before the clock, so one that came true during the last turn still
    // counts when the time is already up.
    while (!(holds = condition()) && elapsed.elapsed() < timeoutMs)
        loop.exec();
    return holds;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FakeMfxDecoder

void FakeMfxDecoder::setCv(int cv, int index, quint8 value)
{
    memory[cvWord(cv, index)] = value;
}

// Each line holds a CV number, a first index and one or more values for successive indexes,
// decimal or with 0x; '#' starts a remark. "3 2 0x10 5" puts 16 at CV 3 index 2 and 5 at index 3.
// A bad line fails the test and stops the loading, with the lines before it already stored.
bool FakeMfxDecoder::loadImage(const QByteArray &text)
{
    int lineNumber = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNumber;
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0)
            line.truncate(hash);
        const QList<QByteArray> words = line.simplified().split(' ');
        // Splitting an empty line still gives one empty word, which would fail below as a number,
        // so blank lines and pure remarks leave here.
        if (line.simplified().isEmpty())
            continue;
        QList<int> numbers;
        for (const QByteArray &word : words) {
            bool ok = false;
            const int n = word.startsWith("0x") ? word.mid(2).toInt(&ok, 16) : word.toInt(&ok, 10);
            if (!ok) {
                ADD_FAILURE() << "decoder image line " << lineNumber << ": " << word.constData();
                return false;
            }
            numbers << n;
        }
        // Index 62 with two values gives 62 + 4 - 2 = 64 and passes, filling 62 and 63; a third
        // value would need index 64, which does not fit in the 6 bits cvWord has for it.
        if (numbers.size() < 3 || numbers[0] < 0 || numbers[0] > 1023 || numbers[1] < 0
            || numbers[1] + numbers.size() - 2 > 64) {
            ADD_FAILURE() << "decoder image line " << lineNumber << " out of range";
            return false;
        }
        for (int k = 2; k < numbers.size(); ++k)
            setCv(numbers[0], numbers[1] + k - 2, quint8(numbers[k]));
    }
    return true;
}

bool FakeMfxDecoder::loadImageFile(const QString &name)
{
    QFile file(testsupport::fixturesDir() + QStringLiteral("/mfx/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no decoder image " << name.toStdString();
        return false;
    }
    return loadImage(file.readAll());
}

// Gives -1 for a place that was never set, which keeps it apart from a stored 0.
int FakeMfxDecoder::cv(int cv, int index) const
{
    const auto it = memory.constFind(cvWord(cv, index));
    return it == memory.constEnd() ? -1 : int(it.value());
}

// Builds the same frame handleCv sends for a stored byte, without looking at the memory, so a test
// can make up an answer with any value or hash. The length 7 is 4 bytes of uid, 2 of address and 1
// of value.
QByteArray FakeMfxDecoder::readAnswer(int cv, int index, quint8 value, quint16 hash) const
{
    return makeFrame(cmd::ConfigRead, true, hash,
                     be32(uid) + be16(cvWord(cv, index)) + QByteArray(1, char(value)), 7);
}

// ---------------------------------------------------------------------------------------------
// Private state

struct FakeCentral::Private
{
    // One upload while it is being received. Each transport has its own, so uploads on two
    // transports do not mix their data.
    struct UploadState
    {
        bool active = false;
        quint32 length = 0;
        quint16 crc = 0;
        QByteArray data;
    };

    // Set by the constructor before anything else is used. It sends the signals and is the context
    // of the timers, whose callbacks are therefore dropped once the central is gone.
    FakeCentral *q = nullptr;
    QElapsedTimer clock;
    // Stands in the answers the central gives itself; bus devices answer with their own hash.
    quint16 hash = 0x4711;
    bool trackPower = false;
    bool echo = true;

    QUdpSocket *udp = nullptr;
    quint16 udpReplyPort = 0;
    // While nothing receives at the UDP port: the raw socket its host answers through, kept
    // open while late answers are still on their way.
    bool unreachableOn = false;
    int unreachableAnswers = -1;
    int unreachableGapMs = 0;
    int unreachableDelayMs = 0;
    int answersOnTheirWay = 0;
    int answersGiven = 0;
    FakeCentral::HostAnswer unreachableAnswer = FakeCentral::HostAnswer::PortUnreachable;
    qint64 lastUnreachableMs = -1;
    QList<RecordedDatagram> unreachable;

    QTcpServer *tcpServer = nullptr;
    QPointer<QTcpSocket> tcpClient;
    QByteArray tcpBuffer;
    // Clients replaced by a newer connection: read (and their frames recorded) until they close,
    // as a central does with a connection the program leaves.
    QHash<QTcpSocket *, QByteArray> retiredTcpClients;
    bool tcpReading = true;

    int ptyMaster = -1;
    int ptySlave = -1;
    QString ptyPath;
    QSocketNotifier *ptyReadNotifier = nullptr;
    QSocketNotifier *ptyWriteNotifier = nullptr;
    QByteArray serialBuffer;
    QByteArray serialOut;

    FakeHttpServer *http = nullptr;

    QList<RecordedFrame> frames;
    QList<RecordedFrame> sent;
    QList<RecordedDatagram> datagrams;
    QList<ConfigUpload> uploads;
    QList<QString> queries;
    QList<BusDevice> devices;
    // A std::map because addMfxDecoder and mfxDecoder hand out references and pointers to its
    // entries, and these stay valid when further decoders are added.
    std::map<quint32, FakeMfxDecoder> decoders;
    QMap<QString, QPair<QByteArray, StreamOptions>> streams;
    // Indexed by int(Transport), so the values of that enum must stay within 0 to 2.
    UploadState upload[3];

    // --- sending ---------------------------------------------------------------------------

    bool canSend(Transport t) const
    {
        // UDP can send only once the program's port is known, from the test or from the first
        // datagram received. TCP means the newest connection; a retired one gets no answers.
        switch (t) {
        case Transport::Udp: return udp && udpReplyPort != 0;
        case Transport::Tcp: return tcpClient && tcpClient->state() == QAbstractSocket::ConnectedState;
        case Transport::Serial: return ptyMaster >= 0;
        }
        return false;
    }

    // The one way out for all bytes. What cannot be sent gives false and is not recorded. Serial
    // bytes count as sent as soon as they are queued, even when the terminal takes them later.
    bool send(Transport t, const QByteArray &bytes)
    {
        if (!canSend(t))
            return false;
        switch (t) {
        case Transport::Udp:
            if (udp->writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), udpReplyPort) < 0)
                return false;
            break;
        case Transport::Tcp:
            tcpClient->write(bytes);
            tcpClient->flush();
            break;
        case Transport::Serial:
            serialOut += bytes;
            flushSerial();
            break;
        }
        sent.append({clock.elapsed(), t, bytes});
        return true;
    }

    // Sends the frames in order: the first after firstDelayMs, each further one eachDelayMs
    // after the one before. Without delays everything leaves at once.
    void sendSequence(Transport t, QList<QByteArray> frames, int firstDelayMs, int eachDelayMs)
    {
        if (frames.isEmpty())
            return;
        if (firstDelayMs <= 0) {
            if (eachDelayMs <= 0) {
                for (const QByteArray &frame : frames)
                    send(t, frame);
                return;
            }
            // With no first delay and 10 ms between frames, the first leaves now, the second after
            // 10 ms and the third after 20 ms.
            send(t, frames.takeFirst());
            firstDelayMs = eachDelayMs;
            if (frames.isEmpty())
                return;
        }
        // Each timer sends one frame and starts the next timer for the rest. With 50 and 0 ms the
        // first frame leaves after 50 ms and the nested call sends all others at once. Frames of
        // another sequence may come in between.
        QTimer::singleShot(firstDelayMs, q, [this, t, frames, eachDelayMs] {
            QList<QByteArray> rest = frames;
            send(t, rest.takeFirst());
            sendSequence(t, rest, eachDelayMs, eachDelayMs);
        });
    }

    // The master does not block, so a write may take only part of the queue. What is left stays at
    // the front, in order, for the next call.
    void flushSerial()
    {
        while (!serialOut.isEmpty()) {
            const ssize_t n = ::write(ptyMaster, serialOut.constData(), size_t(serialOut.size()));
            if (n > 0) {
                serialOut.remove(0, qsizetype(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break; // EAGAIN or an error: wait for the write notifier
        }
        // The notifier is on only while bytes wait; a writable descriptor would otherwise wake the
        // event loop without end.
        if (ptyWriteNotifier)
            ptyWriteNotifier->setEnabled(!serialOut.isEmpty());
    }

    // --- receiving -------------------------------------------------------------------------

    void record(Transport t, const QByteArray &bytes)
    {
        // The frame is stored and signalled before it is handled, so a directly connected slot can
        // still change a decoder or stream before the answer is made. activity() comes last, when
        // waiting tests can see both the frame and its effects.
        RecordedFrame frame{clock.elapsed(), t, bytes};
        frames.append(frame);
        emit q->frameReceived(frame);
        // Pieces of another length are recorded for the test to see but get no answer.
        if (bytes.size() == kFrame)
            handle(t, bytes);
        emit q->activity();
    }

    // Cuts whole frames from the front of a stream buffer.
    void takeFrames(Transport t, QByteArray &buffer)
    {
        // Up to 12 bytes of an unfinished frame stay in the buffer until more arrive.
        while (buffer.size() >= kFrame) {
            const QByteArray frame = buffer.left(kFrame);
            buffer.remove(0, kFrame);
            record(t, frame);
        }
    }

    // Internet checksum: the one's complement of the sum of big-endian 16-bit words, with an odd
    // last byte as the upper half of a word. For 45 00 FF FF the sum 0x144FF folds to 0x4500 and
    // the result is 0xBAFF. The checksum's own field must be zero while the sum is taken.
    static quint16 checksum(const QByteArray &bytes)
    {
        quint32 sum = 0;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            sum += quint32(quint8(bytes[i])) << 8 | quint8(bytes[i + 1]);
        if (bytes.size() % 2)
            sum += quint32(quint8(bytes.back())) << 8;
        while (sum >> 16)
            sum = (sum & 0xFFFF) + (sum >> 16);
        return quint16(~sum);
    }

    // The ICMP "port unreachable" (or the other answer set) a host sends back for a datagram
    // from `port` to the UDP port: the datagram's IP and UDP headers and its bytes, quoted. The system hands such a report to
    // the socket that sent the datagram, found by the quoted source. On one host that source
    // (127.0.0.1 at the very port number the central's socket has) would find the central's own
    // socket first, so the quote names the sender 127.0.0.2, which only the program's socket,
    // bound to every address, takes; the program reads the datagram's destination from it.
    void answerUnreachable(const QByteArray &bytes, quint16 port)
    {
        const auto be16 = [](quint16 v) {
            QByteArray bytes(2, '\0');
            bytes[0] = char(v >> 8);
            bytes[1] = char(v & 0xFF);
            return bytes;
        };
        const QByteArray sender = be16(0x7F00) + be16(0x0002);
        const QByteArray central = be16(0x7F00) + be16(0x0001);
        // The length field counts 20 bytes of IP header, 8 of UDP header and the data, so 41 for a
        // single frame. The checksum at bytes 10 and 11 starts as zero, is computed over this
        // header alone and is then put in place.
        QByteArray ip = QByteArray::fromHex("4500") + be16(quint16(20 + 8 + bytes.size()))
                        + QByteArray::fromHex("000040004011") + be16(0) + sender + central;
        const quint16 ipSum = checksum(ip);
        ip[10] = char(ipSum >> 8);
        ip[11] = char(ipSum & 0xFF);
        // A zero UDP checksum means over IPv4 that none was computed.
        const QByteArray udpHeader = be16(port) + be16(udp->localPort()) + be16(quint16(8 + bytes.size())) + be16(0);
        // Type and code: destination unreachable, port or host; time exceeded in transit.
        const char *const kind = unreachableAnswer == FakeCentral::HostAnswer::PortUnreachable   ? "0303"
                                 : unreachableAnswer == FakeCentral::HostAnswer::HostUnreachable ? "0301"
                                                                                                : "0B00";
        QByteArray icmp = QByteArray::fromHex(kind) + QByteArray::fromHex("0000") + QByteArray(4, '\0') + ip
                          + udpHeader + bytes;
        // This sum covers the whole message including the quoted datagram, so it can be taken only
        // after everything is joined.
        const quint16 icmpSum = checksum(icmp);
        icmp[2] = char(icmpSum >> 8);
        icmp[3] = char(icmpSum & 0xFF);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(unreachableAnswers, icmp.constData(), size_t(icmp.size()), 0,
                 reinterpret_cast<const sockaddr *>(&to), sizeof to);
        ++answersGiven;
    }

    void closeUnreachableAnswers()
    {
        if (unreachableAnswers >= 0)
            ::close(unreachableAnswers);
        unreachableAnswers = -1;
    }

    void readUdp()
    {
        while (udp && udp->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = udp->receiveDatagram();
            const QByteArray bytes = datagram.data();
            // In this mode a datagram goes into the list of unreachable ones only: no frame is
            // recorded, nothing is handled and no reply port is learned from it.
            if (unreachableOn) {
                const qint64 now = clock.elapsed();
                unreachable.append({now, bytes, quint16(datagram.senderPort())});
                // Limits how often answers come, counted from the last datagram that was answered.
                // With a gap of 100 ms, datagrams at 0, 40 and 120 ms get answers for the first
                // and the third. The value -1 lets the first one through at any clock time.
                if (lastUnreachableMs < 0 || now - lastUnreachableMs >= unreachableGapMs) {
                    lastUnreachableMs = now;
                    const quint16 from = quint16(datagram.senderPort());
                    if (unreachableDelayMs > 0) {
                        // On its way: it comes also once the port receives again.
                        ++answersOnTheirWay;
                        QTimer::singleShot(unreachableDelayMs, q, [this, bytes, from] {
                            --answersOnTheirWay;
                            if (unreachableAnswers >= 0 && udp)
                                answerUnreachable(bytes, from);
                            // The last late answer closes the raw socket when the port receives
                            // again, since setUdpUnreachable leaves it open while answers are on
                            // their way.
                            if (!unreachableOn && answersOnTheirWay == 0)
                                closeUnreachableAnswers();
                            emit q->activity();
                        });
                    } else {
                        answerUnreachable(bytes, from);
                    }
                }
                emit q->activity();
                continue;
            }
            datagrams.append({clock.elapsed(), bytes, quint16(datagram.senderPort())});
            // Learns the program's port from its first datagram. The central's own port number is
            // not accepted, because answers to it on the local host could reach the central's own
            // socket.
            if (udpReplyPort == 0 && datagram.senderPort() > 0 && datagram.senderPort() != udp->localPort())
                udpReplyPort = quint16(datagram.senderPort());
            // A datagram may hold several frames: 30 bytes are recorded as pieces of 13, 13 and 4,
            // and the last is not handled. Nothing is carried over to the next datagram, unlike
            // with the streams.
            for (qsizetype at = 0; at < bytes.size(); at += kFrame)
                record(Transport::Udp, bytes.mid(at, kFrame));
            // An empty datagram makes no record, so the signal record() would send has to come
            // from here.
            if (bytes.isEmpty())
                emit q->activity();
        }
    }

    // Reads until the non-blocking master has no more and only then cuts frames, so a frame that
    // arrives in several chunks is put together in serialBuffer first.
    void readSerial()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(ptyMaster, chunk, sizeof chunk);
            if (n > 0) {
                serialBuffer.append(chunk, qsizetype(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EIO && ptyReadNotifier) {
                // No slave is open: look again shortly instead of spinning on the notifier.
                ptyReadNotifier->setEnabled(false);
                QTimer::singleShot(20, q, [this] {
                    // unplugSerial may have deleted the notifier during the 20 ms.
                    if (ptyReadNotifier)
                        ptyReadNotifier->setEnabled(true);
                });
            }
            break;
        }
        takeFrames(Transport::Serial, serialBuffer);
    }

    // --- behaviour -------------------------------------------------------------------------

    BusDevice *device(quint32 uid)
    {
        // With two devices of the same uid the first one added is found. The pointer leads into
        // the list, so it must not be kept while the list changes.
        for (BusDevice &device : devices)
            if (device.uid == uid)
                return &device;
        return nullptr;
    }

    // Counts one answer of a device that answers a limited number of queries.
    static bool takeAnswer(BusDevice &device)
    {
        // A negative count means no limit and is left alone; a count of 2 allows two answers, then
        // the device is silent.
        if (device.answersLeft == 0)
            return false;
        if (device.answersLeft > 0)
            --device.answersLeft;
        return true;
    }

    static quint16 deviceHash(const BusDevice &device)
    {
        return device.hash ? device.hash : hashFromUid(device.uid);
    }

    void handle(Transport t, const QByteArray &frame)
    {
        const ParsedFrame f = parseFrame(frame);
        // Stream frames go to the upload before the response bit is looked at, so an upload counts
        // with or without that bit.
        if (f.command == cmd::ConfigStream) {
            handleUpload(t, f);
            return;
        }
        // Answers from others need no answer; without this the fake would reply to frames that are
        // replies themselves.
        if (f.response)
            return;
        switch (f.command) {
        case cmd::System: handleSystem(t, f, frame); break;
        case cmd::LocoSpeed:
        case cmd::LocoDirection:
        case cmd::LocoFunction:
        case cmd::Accessory:
        case cmd::MemoryRoute:
            echoFrame(t, frame);
            break;
        case cmd::ConfigRead:
        case cmd::ConfigWrite: handleCv(t, f); break;
        case cmd::Ping:
            // Only a ping without data is a question; one with data is recorded and left at that.
            if (f.dlc == 0)
                handlePing(t);
            break;
        case cmd::StatusData:
            if (f.dlc == 5)
                handleDescription(t, f);
            break;
        case cmd::ConfigQuery: handleQuery(t, f); break;
        default: break;
        }
    }

    void echoFrame(Transport t, const QByteArray &frame)
    {
        if (!echo)
            return;
        // The answer is the command itself with the lowest bit of byte 1 set as the response mark
        // and the central's hash in bytes 2 and 3. Length and data stay as they came.
        QByteArray answer = frame;
        answer[1] = char(quint8(answer[1]) | 0x01);
        answer[2] = char(hash >> 8);
        answer[3] = char(hash & 0xFF);
        send(t, answer);
    }

    void handleSystem(Transport t, const ParsedFrame &f, const QByteArray &frame)
    {
        const quint32 uid = f.uid();
        const quint8 sub = f.data[4];
        // Four bytes of uid and nothing more ask for the track power. This answer comes even with
        // echoing switched off, and the sub-command byte is not looked at here.
        if (f.dlc == 4 && uid == 0) {
            send(t, makeFrame(cmd::System, true, hash, be32(0) + QByteArray(1, char(trackPower ? 1 : 0)), 5));
        } else if (f.dlc == 5 && uid == 0 && (sub == 0x00 || sub == 0x01)) {
            // The state changes even when echoing is off, so a test can let the confirmation go
            // missing while the command takes effect.
            trackPower = sub == 0x01;
            echoFrame(t, frame);
        } else if (f.dlc == 5 && sub == 0x03 && uid != 0) {
            echoFrame(t, frame);
        } else if (f.dlc == 5 && sub == 0x0C) {
            const BusDevice *dev = device(uid);
            if (dev && dev->identifier >= 0)
                send(t, makeFrame(cmd::System, true, deviceHash(*dev),
                                  be32(uid) + QByteArray(1, char(0x0C)) + be16(quint16(dev->identifier)), 7));
        } else if (f.dlc == 6 && sub == 0x0B) {
            BusDevice *dev = device(uid);
            const int channel = f.data[5];
            // takeAnswer stands last because it counts down: a question for a channel the device
            // lacks must not use up one of its answers.
            if (dev && dev->measurements.contains(channel) && takeAnswer(*dev))
                send(t, makeFrame(cmd::System, true, deviceHash(*dev),
                                  be32(uid) + QByteArray(1, char(0x0B)) + QByteArray(1, char(channel))
                                      + be16(dev->measurements.value(channel)),
                                  8));
        }
    }

    // Every device that is not silent answers for itself, and a ping does not reduce answersLeft.
    // The central appears in the answers only if a test has added it as a device.
    void handlePing(Transport t)
    {
        for (const BusDevice &dev : devices) {
            if (dev.answersLeft == 0)
                continue; // silent: unplugged
            QByteArray data = be32(dev.uid);
            data.append(char(dev.versionMajor));
            data.append(char(dev.versionMinor));
            data.append(be16(dev.type));
            send(t, makeFrame(cmd::Ping, true, deviceHash(dev), data, 8));
        }
    }

    void handleDescription(Transport t, const ParsedFrame &f)
    {
        BusDevice *dev = device(f.uid());
        const int index = f.data[4];
        // As with measurements, the count goes down only for a description that exists.
        if (!dev || !dev->descriptions.contains(index) || !takeAnswer(*dev))
            return;
        QByteArray payload = dev->descriptions.value(index);
        // Fills up to whole packets of 8 bytes: 20 bytes get 4 zeros and make 3 packets, while 24
        // get none.
        payload.append(QByteArray((8 - payload.size() % 8) % 8, '\0'));
        const int packets = int(payload.size() / 8);
        for (int i = 0; i < packets; ++i) {
            // In these packets the hash field carries the packet number, starting at 1. The
            // closing frame has the device's own hash and tells how many packets there were, so a
            // receiver can notice a missing one. Frames from betweenPackets follow each packet,
            // the last one included.
            send(t, makeFrame(cmd::StatusData, true, quint16(i + 1), payload.mid(i * 8, 8), 8));
            for (const QByteArray &other : std::as_const(dev->betweenPackets))
                send(t, other);
        }
        QByteArray end = be32(dev->uid);
        end.append(char(index));
        end.append(char(packets));
        send(t, makeFrame(cmd::StatusData, true, deviceHash(*dev), end, 6));
    }

    void handleCv(Transport t, const ParsedFrame &f)
    {
        const auto it = decoders.find(f.uid());
        if (it == decoders.end())
            return;
        FakeMfxDecoder &dec = it->second;
        // Undoes cvWord: 2051 is CV 2051 & 0x3FF = 3 at index 2051 >> 10 = 2.
        const quint16 word = f.word(4);
        CvRequest request;
        request.uid = f.uid();
        request.write = f.command == cmd::ConfigWrite;
        request.cv = word & 0x3FF;
        request.index = word >> 10;
        if (request.write) {
            request.value = f.data[6];
            request.control = f.data[7];
        } else {
            // A count of 0 reads one byte.
            request.count = f.data[6] ? f.data[6] : 1;
        }
        // Noted before any loss is played, so a test can count the repeats of a request that got
        // no answer.
        dec.requests.append(request);
        if (dec.loseNext > 0) {
            --dec.loseNext;
            return;
        }
        // Asked only when loseNext did not already swallow the request. A lost request also leaves
        // strayBeforeNextAnswer waiting for the next one that is answered.
        if (dec.loseIf && dec.loseIf(request))
            return;

        QList<QByteArray> answers;
        if (request.write) {
            const bool rejected = dec.rejectedWrites.contains(word);
            const quint8 status = rejected ? quint8(0x80) : dec.writeStatus;
            // The memory changes only when both upper bits of the status are set. A rejected write
            // reports 0x80, which has just one of them, and the old value stays; the answer
            // repeats the requested value either way.
            if (!rejected && (status & 0xC0) == 0xC0)
                dec.memory[word] = request.value;
            QByteArray data = be32(dec.uid) + be16(word);
            data.append(char(request.value));
            data.append(char(status));
            answers.append(makeFrame(cmd::ConfigWrite, true, hash, data, 8));
        } else {
            for (int k = 0; k < request.count; ++k) {
                quint16 at = word;
                if (isMfxUid(dec.uid)) {
                    // Reads in this uid range step through the indexes of one CV and stop at its
                    // end: 4 bytes from index 62 give answers for 62 and 63 only.
                    if (request.index + k > 63)
                        break;
                    at = cvWord(request.cv, request.index + k);
                } else {
                    // For other uids the address word itself counts up, so 3 bytes from CV 1 at
                    // index 0 are CVs 1, 2 and 3.
                    at = quint16(word + k);
                }
                if (dec.loseAnswerIf && dec.loseAnswerIf(at & 0x3FF, at >> 10))
                    continue;
                const auto value = dec.memory.constFind(at);
                // A place without a value is answered too, with 6 bytes and no value byte, so the
                // reader can tell it from a lost answer.
                if (value == dec.memory.constEnd())
                    answers.append(makeFrame(cmd::ConfigRead, true, hash, be32(dec.uid) + be16(at), 6));
                else
                    answers.append(makeFrame(cmd::ConfigRead, true, hash,
                                             be32(dec.uid) + be16(at) + QByteArray(1, char(value.value())), 7));
            }
        }
        // Each answer is followed directly by its copy. Stray frames join afterwards and are not
        // doubled.
        if (dec.duplicateAnswers) {
            QList<QByteArray> doubled;
            for (const QByteArray &answer : answers)
                doubled << answer << answer;
            answers = doubled;
        }
        // Strays leave once, ahead of the real answers, and the whole batch goes out together
        // after the reply delay.
        QList<QByteArray> frames = dec.strayBeforeNextAnswer + answers;
        dec.strayBeforeNextAnswer.clear();
        sendSequence(t, frames, dec.replyDelayMs, 0);
    }

    void handleQuery(Transport t, const ParsedFrame &f)
    {
        const QString name = QString::fromUtf8(nameBytes(f));
        queries.append(name);
        // Every query starts the receive state afresh, as the program's own does.
        const auto it = streams.constFind(name);
        // A query for an unknown stream is recorded but gets no answer, so the program has to run
        // into its own time limit.
        if (it == streams.constEnd())
            return;
        const StreamOptions &options = it.value().second;
        sendSequence(t, configStreamFrames(name, it.value().first, hash, options), options.frameDelayMs,
                     options.frameDelayMs);
    }

    // An announcement with length and CRC opens an upload, frames of 8 bytes fill it, and the one
    // that reaches the padded length completes it. Data without an open announcement is ignored.
    void handleUpload(Transport t, const ParsedFrame &f)
    {
        UploadState &state = upload[int(t)];
        if (f.dlc == 6 || f.dlc == 7) {
            // A new announcement drops whatever an unfinished upload had collected. The length is
            // in the four bytes uid() reads, and a length of 0 opens nothing.
            state = {};
            state.length = f.uid();
            state.crc = f.word(4);
            state.active = state.length > 0;
            return;
        }
        if (f.dlc != 8 || !state.active)
            return;
        state.data.append(f.dataBytes());
        // Data comes in whole frames, so the end is the length rounded up to 8: for 13 bytes (13 +
        // 7) / 8 * 8 = 16, which is two frames.
        const qsizetype padded = (qsizetype(state.length) + 7) / 8 * 8;
        if (state.data.size() < padded)
            return;
        ConfigUpload done;
        done.transport = t;
        done.length = state.length;
        done.announcedCrc = state.crc;
        // The CRC covers the padding zeros as well, while streamData is cut to the announced
        // length. An upload whose CRC differs is listed all the same, with both values for the
        // test to compare.
        done.crc = crc16(state.data.left(padded));
        done.streamData = state.data.left(qsizetype(state.length));
        done.inflated = inflateStream(done.streamData, &done.text);
        uploads.append(done);
        state = {};
    }
};

// ---------------------------------------------------------------------------------------------
// FakeCentral

FakeCentral::FakeCentral(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->clock.start();
    d->http = new FakeHttpServer(this);
    // A web request ends a wait early just as a frame does.
    connect(d->http, &FakeHttpServer::requestReceived, this, &FakeCentral::activity);
}

FakeCentral::~FakeCentral()
{
    // Sockets still deliver signals while they are torn down; cut them off from the state first.
    for (QObject *child : children())
        disconnect(child, nullptr, this, nullptr);
    if (d->tcpServer)
        for (QObject *socket : d->tcpServer->children())
            disconnect(socket, nullptr, this, nullptr);
    // Deleted here and not left to QObject, whose destructor deletes children only after the
    // Private object their slots use is gone. The accepted TCP sockets go with their server.
    delete d->tcpServer;
    delete d->udp;
    d->tcpServer = nullptr;
    d->udp = nullptr;
    d->unreachableOn = false;
    d->closeUnreachableAnswers();
    unplugSerial();
}

// A reply port of 0 means it is learned from the first datagram. When UDP already runs, a further
// call only changes the reply port and the central keeps its own.
bool FakeCentral::startUdp(quint16 replyPort)
{
    d->udpReplyPort = replyPort;
    if (d->udp)
        return true;
    // Pick a port nobody shares, then bind it shared so the program's socket on the same port
    // number can coexist.
    const quint16 port = freeUdpPort();
    auto *socket = new QUdpSocket(this);
    if (port == 0
        || !socket->bind(QHostAddress(QHostAddress::LocalHost), port,
                         QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        delete socket;
        return false;
    }
    d->udp = socket;
    connect(socket, &QUdpSocket::readyRead, this, [this] { d->readUdp(); });
    return true;
}

// Plays a host with nobody listening at the port. That takes a raw ICMP socket, which needs
// special rights: without them this returns false and datagrams are received as usual. Switching
// off succeeds in every case.
bool FakeCentral::setUdpUnreachable(bool on, int leastMsBetweenAnswers, HostAnswer answer)
{
    d->unreachableGapMs = leastMsBetweenAnswers;
    d->unreachableAnswer = answer;
    // Forgets the last answer, so the first datagram after each call is answered whatever the gap.
    d->lastUnreachableMs = -1;
    if (!on) {
        d->unreachableOn = false;
        // Answers still on their way need the socket; the last of them closes it. They take the
        // kind of answer set in this call, since it is read when they leave.
        if (d->answersOnTheirWay == 0)
            d->closeUnreachableAnswers();
        return true;
    }
    if (d->unreachableAnswers < 0)
        d->unreachableAnswers = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    d->unreachableOn = d->unreachableAnswers >= 0;
    return d->unreachableOn;
}

// Holds for datagrams read from now on; answers already on their way keep their time. A negative
// delay counts as none.
void FakeCentral::setUdpUnreachableAnswerDelay(int ms) { d->unreachableDelayMs = std::max(0, ms); }

int FakeCentral::unreachableAnswersGiven() const { return d->answersGiven; }

QList<RecordedDatagram> FakeCentral::unreachableDatagrams() const
{
    return d->unreachable;
}

quint16 FakeCentral::udpPort() const
{
    return d->udp ? d->udp->localPort() : 0;
}

void FakeCentral::setUdpReplyPort(quint16 replyPort)
{
    d->udpReplyPort = replyPort;
}

// Lets the system choose a port by binding to 0 without sharing, which excludes ports others use.
// The probe closes on return and so frees the port for the caller to bind; 0 means that none was
// found.
quint16 FakeCentral::freeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress))
        return 0;
    return probe.localPort();
}

bool FakeCentral::startTcp()
{
    // The connections it accepts take what the tests send them unread, whatever the machine's
    // defaults.
    const auto listen = [this] {
        return d->tcpServer->listen(QHostAddress::LocalHost, 0) && setTcpBuffers(d->tcpServer->socketDescriptor());
    };
    // After stopTcp the same server object listens again, on a port that may be a new one, so
    // tcpPort() has to be asked again. The slot below is connected only once, when the server is
    // made.
    if (d->tcpServer)
        return d->tcpServer->isListening() || listen();
    d->tcpServer = new QTcpServer(this);
    connect(d->tcpServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = d->tcpServer->nextPendingConnection()) {
            if (QTcpSocket *old = d->tcpClient) {
                if (old->state() == QAbstractSocket::ConnectedState) {
                    // The half frame received so far moves along with the old connection, so its
                    // remaining bytes complete it there and not on the new one.
                    d->retiredTcpClients.insert(old, d->tcpBuffer);
                } else {
                    old->abort();
                    old->deleteLater();
                }
            }
            d->tcpClient = socket;
            d->tcpBuffer.clear();
            // An upload does not continue over a new connection; data frames are ignored until the
            // program announces it again.
            d->upload[int(Transport::Tcp)] = {};
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // A socket checks its role at every signal, because a newer connection may have
                // retired it since. Retired ones are read even while setTcpReading(false) holds
                // back the current one.
                if (socket == d->tcpClient) {
                    if (!d->tcpReading)
                        return;
                    d->tcpBuffer += socket->readAll();
                    d->takeFrames(Transport::Tcp, d->tcpBuffer);
                } else if (d->retiredTcpClients.contains(socket)) {
                    QByteArray &buffer = d->retiredTcpClients[socket];
                    buffer += socket->readAll();
                    d->takeFrames(Transport::Tcp, buffer);
                } else {
                    return;
                }
                emit activity();
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Only retired sockets are deleted here. The current one stays as tcpClient, no
                // longer connected, until the next connection replaces and deletes it.
                if (d->retiredTcpClients.remove(socket))
                    socket->deleteLater();
                emit activity();
            });
            emit activity();
        }
    });
    return listen();
}

quint16 FakeCentral::tcpPort() const
{
    return d->tcpServer ? d->tcpServer->serverPort() : 0;
}

bool FakeCentral::tcpConnected() const
{
    return d->canSend(Transport::Tcp);
}

// With abort the connection ends at once and unsent bytes are lost; otherwise the bytes already
// written go out before it closes.
void FakeCentral::dropTcpConnection(bool abort)
{
    if (!d->tcpClient)
        return;
    if (abort)
        d->tcpClient->abort();
    else
        d->tcpClient->disconnectFromHost();
}

// Keeps the server object and its slot, so startTcp can open it again.
void FakeCentral::stopTcp()
{
    dropTcpConnection(true);
    if (d->tcpServer)
        d->tcpServer->close();
}

void FakeCentral::setTcpReading(bool on)
{
    d->tcpReading = on;
    QTcpSocket *socket = d->tcpClient;
    if (!socket || !socket->isOpen())
        return;
    // Not reading: the socket keeps a byte and the system's small buffer fills, so the program's
    // side soon cannot write any more.
    socket->setReadBufferSize(on ? 0 : 1);
    if (!on) {
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        return;
    }
    // Reading again: at full speed.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    // Bytes that came in the meantime may raise no further readyRead, so they are fetched here and
    // their frames handled before the function returns.
    d->tcpBuffer += socket->readAll();
    d->takeFrames(Transport::Tcp, d->tcpBuffer);
    emit activity();
}

// Call it after startTcp and before the program connects; connections already made are not
// changed.
bool FakeCentral::setTcpReceiveBuffer(int bytes)
{
    // Connections inherit it from the listening socket, the window they first offer included.
    if (!d->tcpServer || !d->tcpServer->isListening() || bytes <= 0)
        return false;
    return ::setsockopt(int(d->tcpServer->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

// What is left after the last whole frame: 15 bytes received leave 2. Anything but 0 after a quiet
// moment means the program sent part of a frame.
qsizetype FakeCentral::tcpPendingBytes() const
{
    return d->tcpBuffer.size();
}

bool FakeCentral::startSerial()
{
    if (d->ptyMaster >= 0)
        return true;
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return false;
    // Raw on both ends: no echo, no line editing, no CR/LF translation, 8-bit clean.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // The fake keeps its own slave descriptor open so the master never sees a hang-up while
    // the program closes and reopens the port.
    d->ptyMaster = master;
    d->ptySlave = slave;
    d->ptyPath = QString::fromLocal8Bit(name);
    // The notifiers have no parent and are deleted by unplugSerial, which the destructor calls
    // too. The read loop behind this one relies on the O_NONBLOCK set above; without it the last
    // read would block the test.
    d->ptyReadNotifier = new QSocketNotifier(master, QSocketNotifier::Read);
    connect(d->ptyReadNotifier, &QSocketNotifier::activated, this, [this] {
        d->readSerial();
        emit activity();
    });
    d->ptyWriteNotifier = new QSocketNotifier(master, QSocketNotifier::Write);
    // Off until flushSerial has bytes it could not write.
    d->ptyWriteNotifier->setEnabled(false);
    connect(d->ptyWriteNotifier, &QSocketNotifier::activated, this, [this] { d->flushSerial(); });
    return true;
}

// Closes both ends, so the program sees its port vanish. The notifiers go before the descriptors
// they watch, and a second call does nothing. The path stays readable, and startSerial opens a new
// terminal.
void FakeCentral::unplugSerial()
{
    delete d->ptyReadNotifier;
    delete d->ptyWriteNotifier;
    d->ptyReadNotifier = nullptr;
    d->ptyWriteNotifier = nullptr;
    if (d->ptyMaster >= 0)
        ::close(d->ptyMaster);
    if (d->ptySlave >= 0)
        ::close(d->ptySlave);
    d->ptyMaster = -1;
    d->ptySlave = -1;
}

QString FakeCentral::serialPath() const
{
    return d->ptyPath;
}

qsizetype FakeCentral::serialPendingBytes() const
{
    return d->serialBuffer.size();
}

FakeHttpServer &FakeCentral::http()
{
    return *d->http;
}

QList<RecordedFrame> FakeCentral::frames() const
{
    return d->frames;
}

QList<RecordedFrame> FakeCentral::frames(quint8 command) const
{
    QList<RecordedFrame> out;
    // Pieces of another length are skipped, as they cannot be parsed as a frame.
    for (const RecordedFrame &frame : d->frames)
        if (frame.bytes.size() == kFrame && frame.parsed().command == command)
            out.append(frame);
    return out;
}

QList<RecordedDatagram> FakeCentral::datagrams() const
{
    return d->datagrams;
}

QList<RecordedFrame> FakeCentral::sent() const
{
    return d->sent;
}

// Counts the announcements among the recorded frames, finished or not, so more of these than
// uploads() means an upload that broke off or was repeated. Frames with the response bit are left
// out, and clearRecords sets the count back to 0.
int FakeCentral::uploadsAnnounced() const
{
    int n = 0;
    for (const RecordedFrame &f : frames()) {
        const ParsedFrame p = f.parsed();
        if (p.command == cmd::ConfigStream && !p.response && (p.dlc == 6 || p.dlc == 7))
            ++n;
    }
    return n;
}

QList<ConfigUpload> FakeCentral::uploads() const
{
    return d->uploads;
}

QList<QString> FakeCentral::configQueries() const
{
    return d->queries;
}

qint64 FakeCentral::clockMs() const { return d->clock.elapsed(); }

// Clears what was observed, not how the fake behaves: decoder memory, devices, streams, track
// power and an upload still being received stay as they are.
void FakeCentral::clearRecords()
{
    d->frames.clear();
    d->sent.clear();
    d->datagrams.clear();
    d->uploads.clear();
    d->queries.clear();
    for (auto &entry : d->decoders)
        entry.second.requests.clear();
}

// The count includes frames recorded before the call, back to the last clearRecords, so a test
// that wants new frames has to clear first or add the present number.
bool FakeCentral::waitForFrames(int count, int timeoutMs)
{
    return waitUntil([this, count] { return d->frames.size() >= count; }, timeoutMs);
}

bool FakeCentral::waitForCommand(quint8 command, int count, int timeoutMs)
{
    return waitUntil([this, command, count] { return frames(command).size() >= count; }, timeoutMs);
}

bool FakeCentral::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return spinUntil(condition, timeoutMs, this);
}

bool FakeCentral::inject(const QByteArray &frame)
{
    bool any = false;
    // send() stands before the || so that it runs for each transport; the other way round, the
    // first success would skip the rest.
    for (Transport t : {Transport::Udp, Transport::Tcp, Transport::Serial})
        any = d->send(t, frame) || any;
    return any;
}

bool FakeCentral::inject(Transport transport, const QByteArray &frame)
{
    return d->send(transport, frame);
}

bool FakeCentral::sendRaw(Transport transport, const QByteArray &bytes)
{
    return d->send(transport, bytes);
}

quint16 FakeCentral::hash() const
{
    return d->hash;
}

void FakeCentral::setHash(quint16 hash)
{
    d->hash = hash;
}

void FakeCentral::addBusDevice(const BusDevice &device)
{
    d->devices.append(device);
}

void FakeCentral::clearBusDevices()
{
    d->devices.clear();
}

QList<BusDevice> FakeCentral::busDevices() const
{
    return d->devices;
}

BusDevice *FakeCentral::busDevice(quint32 uid)
{
    return d->device(uid);
}

// A uid used before gets a fresh decoder in the same place: its memory and settings are lost, and
// references handed out earlier now show the new one.
FakeMfxDecoder &FakeCentral::addMfxDecoder(quint32 uid)
{
    FakeMfxDecoder &decoder = d->decoders[uid];
    decoder = FakeMfxDecoder(uid);
    return decoder;
}

FakeMfxDecoder *FakeCentral::mfxDecoder(quint32 uid)
{
    const auto it = d->decoders.find(uid);
    return it == d->decoders.end() ? nullptr : &it->second;
}

void FakeCentral::setConfigStream(const QString &name, const QByteArray &text, const StreamOptions &options)
{
    // A query has room for 8 bytes of name, so the key is cut the same way: "locomotives" is
    // stored, and asked for, as "locomoti". Setting a name again replaces its text and options.
    d->streams.insert(QString::fromUtf8(name.toUtf8().left(8)), {text, options});
}

void FakeCentral::removeConfigStream(const QString &name)
{
    d->streams.remove(QString::fromUtf8(name.toUtf8().left(8)));
}

bool FakeCentral::trackPowerOn() const
{
    return d->trackPower;
}

void FakeCentral::setTrackPowerOn(bool on)
{
    d->trackPower = on;
}

void FakeCentral::setEchoCommands(bool on)
{
    d->echo = on;
}

// Builds the whole transfer without sending it: an optional answer to the query, the announcement,
// then the data in pieces of 8 bytes. The options damage it in chosen ways to test the receiver.
QList<QByteArray> FakeCentral::configStreamFrames(const QString &name, const QByteArray &text,
                                                  quint16 hash, const StreamOptions &options)
{
    const bool compressed = options.form == StreamOptions::Form::Compressed
        || (options.form == StreamOptions::Form::ByName && isCompressedStreamName(name));
    const QByteArray data = compressed ? compressStream(text) : text;
    QByteArray padded = data;
    padded.append(QByteArray((8 - padded.size() % 8) % 8, '\0'));
    // The CRC is taken over the padded data but the announcement gives the length without padding:
    // 10 bytes are announced as 10, checked as 16 and sent in two frames. Inverting all bits for
    // badCrc makes sure the value differs.
    quint16 crc = crc16(padded);
    if (options.badCrc)
        crc = quint16(~crc);

    QList<QByteArray> frames;
    if (options.answerQuery)
        frames.append(makeFrame(cmd::ConfigQuery, true, hash, name.toUtf8().left(8), 8));
    QByteArray announce = be32(quint32(data.size())) + be16(crc);
    if (options.announceDlc >= 7)
        announce.append(char(0x00));
    frames.append(makeFrame(cmd::ConfigStream, options.responseBit, hash, announce, options.announceDlc));
    const int count = int(padded.size() / 8);
    for (int i = 0; i < count; ++i) {
        // A negative limit sends everything and 0 sends only the announcement. Here the stream
        // ends early, while dropDataFrame leaves a gap and goes on with the next frame.
        if (options.truncateDataFrames >= 0 && i >= options.truncateDataFrames)
            break;
        if (i == options.dropDataFrame)
            continue;
        frames.append(makeFrame(cmd::ConfigStream, options.responseBit, hash, padded.mid(i * 8, 8), 8));
    }
    return frames;
}

// Lays out 8 bytes with channel count and serial number, 8 bytes of article number, then the name
// with a closing zero, filled up to whole packets. A name of 3 letters gives 16 + 4 = 20 bytes,
// padded to 24.
QByteArray FakeCentral::deviceDescription(int channels, quint32 serial, const QByteArray &article,
                                          const QByteArray &name)
{
    QByteArray payload;
    payload.append(char(channels));
    payload.append(QByteArray(3, '\0'));
    payload.append(be32(serial));
    // Cut to 8 before filling, so the number of zeros added cannot be negative.
    QByteArray art = article.left(8);
    art.append(QByteArray(8 - art.size(), '\0'));
    payload.append(art);
    payload.append(name);
    payload.append('\0');
    payload.append(QByteArray((8 - payload.size() % 8) % 8, '\0'));
    return payload;
}

// A fixed head of 16 bytes comes first, then the texts, each closed by a zero. Missing colours and
// ends become 0 and those beyond the fourth are ignored, so the texts start at byte 16 in every
// case.
QByteArray FakeCentral::channelDescription(quint8 channel, qint8 power, const QList<quint8> &colours,
                                           quint16 zero, const QList<quint16> &ends,
                                           const QList<QByteArray> &texts)
{
    QByteArray payload;
    payload.append(char(channel));
    payload.append(char(power));
    for (int i = 0; i < 4; ++i)
        payload.append(char(i < colours.size() ? colours.at(i) : 0));
    payload.append(be16(zero));
    for (int i = 0; i < 4; ++i)
        payload.append(be16(i < ends.size() ? ends.at(i) : 0));
    for (const QByteArray &text : texts) {
        payload.append(text);
        payload.append('\0');
    }
    // Not padded here: handleDescription fills up the last packet when it sends.
    return payload;
}

// For conditions that involve no central: only the 5 ms tick wakes the loop, so a change may be
// noticed that much later.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return spinUntil(condition, timeoutMs, nullptr);
}

} // namespace testsupport
