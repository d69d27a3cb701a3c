// Config data streams: file requests (command 0x20) and uploads as an announce frame and
// 8-byte data frames (command 0x21).
#include "can/CANMaster13.h"

#include "platform/zlibModule.h"
#include "can/ReplySinks.h"
#include "platform/Ticks.h"

#include <QTimer>

#include <utility>

QByteArray CANMaster13::GetConfigDataList(const QByteArray &name)
{
    return configDataRequest(name, false);
}

QByteArray CANMaster13::GetConfigDataListContinued(const QByteArray &name)
{
    return configDataRequest(name, true);
}

QByteArray CANMaster13::configDataRequest(const QByteArray &name, bool sameRequest)
{
    if (name.isEmpty())
        return p13ZeroBytes;
    QByteArray nameBytes = name.left(8);
    nameBytes.append(QByteArray(8 - nameBytes.size(), '\0'));
    InitListBuffer(nameBytes);
    // The answer is a stream the user asked for (by a menu or a document's loco info).
    ReplyRoutes::get().ExpectStream(pListFileName, sameRequest);
    return request(0x40, 8).bytes(nameBytes).frame();
}

QByteArray CANMaster13::GetListLoks() { return GetConfigDataList(QByteArrayLiteral("loks")); }

QByteArray CANMaster13::CtDataSender_GenerateData(const QByteArray &text) const
{
    if (zlibModule::Version().isEmpty() || text.isEmpty())
        return {};
    const QByteArray z = CtDataSender_GenerateZlibCompressedData(text);
    if (z.isEmpty())
        return {};
    const quint32 n = quint32(text.size());
    QByteArray out;
    out.reserve(4 + z.size());
    out.append(char((n >> 24) & 0xFF));
    out.append(char((n >> 16) & 0xFF));
    out.append(char((n >> 8) & 0xFF));
    out.append(char(n & 0xFF));
    out.append(z);
    return out;
}

QByteArray CANMaster13::CtDataSender_GenerateZlibCompressedData(const QByteArray &text) const
{
    return zlibModule::zlibCompress(text);
}

namespace {

// The CRC of each byte value, so a byte costs one lookup instead of eight shifts.
struct CrcTable
{
    quint16 entries[256];
    constexpr CrcTable() : entries()
    {
        for (int byte = 0; byte < 256; ++byte) {
            quint16 crc = quint16(byte << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
            entries[byte] = crc;
        }
    }
};
constexpr CrcTable kCrcTable;

} // namespace

quint16 CANMaster13::StreamCrcUpdate(quint16 crc, const char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        crc = quint16((crc << 8) ^ kCrcTable.entries[(crc >> 8) ^ quint8(data[i])]);
    return crc;
}

quint16 CANMaster13::CtDataSender_GenerateCRC(const QByteArray &data) const
{
    return StreamCrcUpdate(0xFFFF, data.constData(), data.size());
}

qint64 CANMaster13::CtDataSender_GenerateSpecialByte() const { return 0; }

QByteArray CANMaster13::CtDataSender_AnnounceConfigChange(quint32 streamLength, quint16 crc) const
{
    if (streamLength == 0)
        return p13ZeroBytes;
    return request(0x42, 7)
        .uid(streamLength)
        .word(crc)
        .byte(CtDataSender_GenerateSpecialByte())
        .byte(0)
        .frame();
}

QByteArray CANMaster13::CtDataSender_SendConfigChangedatStreamPackage(const QByteArray &eightBytes) const
{
    if (eightBytes.size() != 8)
        return p13ZeroBytes;
    return request(0x42, 8).bytes(eightBytes).frame();
}

QList<QByteArray> CANMaster13::BuildStreamFrames(const QByteArray &streamData) const
{
    if (streamData.isEmpty())
        return {};
    QByteArray padded = streamData;
    if (padded.size() % 8 != 0)
        padded.append(QByteArray(8 - padded.size() % 8, '\0'));
    QList<QByteArray> frames;
    frames.reserve(1 + padded.size() / 8);
    frames.append(CtDataSender_AnnounceConfigChange(quint32(streamData.size()),
                                                    CtDataSender_GenerateCRC(padded)));
    for (qsizetype at = 0; at < padded.size(); at += 8)
        frames.append(CtDataSender_SendConfigChangedatStreamPackage(padded.mid(at, 8)));
    return frames;
}

QList<QByteArray> CANMaster13::BuildUploadFrames(const QByteArray &text) const
{
    return BuildStreamFrames(CtDataSender_GenerateData(text));
}

void CANMaster13::InitListBuffer(const QByteArray &nameBytes)
{
    // A stream only announced is cut off too: its ask no longer runs out, and the new name
    // would leave it waiting for good.
    DropUnfinishedStream(true);
    TakeStreamSender();
    const qsizetype end = nameBytes.indexOf('\0');
    pListFileName = QString::fromUtf8(end < 0 ? nameBytes : nameBytes.left(end));
    pCentralStreamName = pListFileName;
    pListLength = 0;
    pListCheckSum = 0;
    pListBuffer.clear();
    pListRunningCrc = 0xFFFF;
    pListLoknamenRangeStart = -1;
    pListLoknamenRangeCount = -1;
}

void CANMaster13::DropUnfinishedStream(bool announced)
{
    // Data of a stream came, but not all of it: a new stream or request cuts it off, and so
    // does a pause of its frames longer than kStreamStallMs. A stream only announced is cut off
    // by a new name or request and by the pause; a new announce just takes its place.
    if (pListLength <= 0 || (pListBuffer.isEmpty() && !announced)
        || pListBuffer.size() >= pListLength)
        return;
    ReplyRoutes &routes = ReplyRoutes::get();
    const StreamSenderNote sender = TakeStreamSender();
    const ReplyRoutes::StreamSenderScope handingOn(routes, {sender.address, sender.central});
    routes.AddProtocolLine(QStringLiteral("Datastream cut off: %1 (%2 of %3 bytes)")
                               .arg(pListFileName, QString::number(pListBuffer.size()),
                                    QString::number(pListLength)));
    pListBuffer.clear();
    pListRunningCrc = 0xFFFF;
    pListLength = 0;
    routes.ConfigStreamFailed(pListFileName, ReplyRoutes::StreamFault::CutOff);
}

void CANMaster13::WatchStreamStall()
{
    if (!pStreamHeld) {
        if (pStreamStallTimer.timer)
            pStreamStallTimer.timer->stop();
        return;
    }
    // Each frame of the stream's sender only notes its time (a stream has up to two million
    // frames); the timer looks at it when it runs out. Frames of other hosts do not keep a
    // stream alive.
    pStreamLastFrameTick = platform::ticks();
    if (!pStreamStallTimer.timer) {
        pStreamStallTimer.timer = std::make_unique<QTimer>();
        QTimer *timer = pStreamStallTimer.timer.get();
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            const qint64 stall = platform::msToTicks(kStreamStallMs);
            const qint64 idle = platform::ticks() - pStreamLastFrameTick;
            if (idle >= stall)
                EndStalledStream();
            else if (pStreamHeld)
                timer->start(platform::ticksToTimerMs(stall - idle));
        });
    }
    if (!pStreamStallTimer.timer->isActive())
        pStreamStallTimer.timer->start(platform::scaledMs(kStreamStallMs));
}

void CANMaster13::EndStalledStream()
{
    DropUnfinishedStream(true);
    // A stream only named ends without a word (an ask for it runs out by itself): its sender
    // holds the receiver no longer.
    if (pStreamHeld)
        TakeStreamSender();
}

void CANMaster13::SetFrameSender(const QString &address, bool central)
{
    pFrameSender = address;
    pFrameFromCentral = central;
}

void CANMaster13::TakeOverStream()
{
    // The central's stream in place of another host's is a new one: what strays into it is said
    // anew.
    if (pStreamHeld && pStreamSender != pFrameSender)
        pStrayFramesLogged = false;
    pStreamSender = pFrameSender;
    pStreamFromCentral = pFrameFromCentral;
    pStreamHeld = true;
}

bool CANMaster13::StrayToStream(bool startsStream)
{
    // Cheap for every data frame: one compare of two short addresses.
    if (!pStreamHeld || pFrameSender == pStreamSender)
        return false;
    // The central's answer goes before a stream of another host, or that host could hold back
    // every download by never ending its own.
    if (startsStream && pFrameFromCentral && !pStreamFromCentral)
        return false;
    if (!pStrayFramesLogged) {
        pStrayFramesLogged = true;
        ReplyRoutes::get().AddProtocolLine(
            QStringLiteral("Datastream frames ignored: %1 (from %2; the stream comes from %3)")
                .arg(pListFileName, pFrameSender, pStreamSender));
    }
    return true;
}

bool CANMaster13::StreamRoomFor(qint64 bytes)
{
    ReplyRoutes &routes = ReplyRoutes::get();
    const ReplyRoutes::StreamSenderScope asking(routes, {pStreamSender, pStreamFromCentral});
    if (routes.StreamRoom(pListFileName, bytes))
        return true;
    // (An asked stream always has room; were it refused, its ask would end all the same.)
    routes.ConfigStreamFailed(pListFileName, ReplyRoutes::StreamFault::TooLarge);
    TakeStreamSender();
    return false;
}

void CANMaster13::NoteStreamAnnounced()
{
    if (pStreamFromCentral)
        ReplyRoutes::get().StreamAnnounced(pListFileName);
}

CANMaster13::StreamSenderNote CANMaster13::TakeStreamSender()
{
    StreamSenderNote note{std::exchange(pStreamSender, QString()), pStreamFromCentral};
    pStreamFromCentral = true;
    pStreamHeld = false;
    pStrayFramesLogged = false;
    if (pStreamStallTimer.timer)
        pStreamStallTimer.timer->stop();
    return note;
}
