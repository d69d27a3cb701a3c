// Receiving config data streams: the answer to a file query (0x20) names the file, the announce
// frame (0x21, DLC 6 or 7) gives length and CRC, and 8-byte data frames (0x21, DLC 8) carry the
// file. Whether a stream may be collected is decided at its announce (the router says whether it
// has room for that many bytes): a refused stream's data frames are dropped as they come. The CRC
// is kept up frame by frame. A stream is handed on as a document once all announced bytes have
// arrived and their CRC agrees; then the receiver is ready for the next stream. A stream that comes to nothing is
// logged and told to the router, which says it to the user who asked for it. A stream belongs to
// the host that sent its first frame, its name or its announce: the stream frames of any other
// host never enter, rename or end it, save that the central's name or announce replaces a stream
// of another host (a host that never ends its stream cannot hold back the central's).
#include "platform/zlibModule.h"
#include "can/CANMaster13.h"
#include "can/ReceivedFrame.h"
#include "can/ReplySinks.h"

#include <QStringList>

namespace {

const QStringList &configFileList()
{
    static const QStringList list = QStringLiteral(
        "lokinfo;loknamen;maginfo;lokdb;lang;ldbver;langver;loks;mags;gbs;gbs-#;fs;lokstat;"
        "magstat;gbsstat;fsstat;ms2-conf;lokliste;files").split(QLatin1Char(';'));
    return list;
}

QString cutAtZero(const QString &name)
{
    const qsizetype end = name.indexOf(QChar(u'\0'));
    return end < 0 ? name : name.left(end);
}

bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A compressed stream: a 4-byte big-endian text length (1 to the stream limit) and the header of
// a zlib stream (deflate, window up to 32 KiB, no preset dictionary, header check). A config text
// never begins with the zero byte the length starts with.
bool looksCompressed(const QByteArray &data, qint64 maxLength)
{
    if (data.size() < 6)
        return false;
    const qint64 length = (qint64(quint8(data.at(0))) << 24) | (quint8(data.at(1)) << 16)
                          | (quint8(data.at(2)) << 8) | quint8(data.at(3));
    const int cmf = quint8(data.at(4));
    const int flg = quint8(data.at(5));
    return length >= 1 && length <= maxLength && (cmf & 0x0F) == 8 && (cmf >> 4) <= 7
           && !(flg & 0x20) && (cmf * 256 + flg) % 31 == 0;
}

// Config text holds no control bytes apart from line ends, tabs, form feeds and zero padding;
// anything else is binary (such as compressed bytes) and is not shown as a document.
bool looksLikeText(const QByteArray &data)
{
    for (const char c : data) {
        const auto b = quint8(c);
        if (b < 0x20 && b != 0 && b != '\t' && b != '\n' && b != '\r' && b != '\f')
            return false;
    }
    return true;
}

// What a decode to text and back gives, without the round trip for the common text that is
// UTF-8 throughout: the round trip drops a leading byte-order mark and replaces what is not UTF-8.
QByteArray configStreamText(QByteArray content)
{
    const QByteArrayView view(content);
    if (!view.startsWith("\xEF\xBB\xBF") && view.isValidUtf8())
        return content;
    return QString::fromUtf8(content).toUtf8();
}

} // namespace

bool CANMaster13::IsZLIBcompressedFileName(const QString &name) const
{
    const QString n = cutAtZero(name).toLower();
    static const QStringList compressed = {
        QStringLiteral("loks"),    QStringLiteral("mags"),    QStringLiteral("gbs"),
        QStringLiteral("fs"),      QStringLiteral("lokstat"), QStringLiteral("magstat"),
        QStringLiteral("gbsstat"), QStringLiteral("fsstat")};
    return compressed.contains(n) || n.startsWith(QStringLiteral("gbs-"));
}

qint64 CANMaster13::GetConfigFileIdx(const QString &name) const
{
    if (name.left(4) == QStringLiteral("gbs-"))
        return 10;
    return configFileList().indexOf(name);
}

QString CANMaster13::GetConfigFileName(qint64 index) const
{
    if (index < 0 || index >= configFileList().size())
        return {};
    return configFileList().at(index);
}

bool CANMaster13::IsLoknamenRangeFileName(const QString &name) const
{
    if (!name.contains(QLatin1Char(' ')))
        return false;
    const QStringList fields = name.split(QLatin1Char(' '));
    return fields.size() == 2 && isDigits(fields.at(0)) && isDigits(fields.at(1));
}

// The answer to a file query names the file of the stream that follows.
void CANMaster13::ParseConfigQueryReply(const ReceivedFrame &f)
{
    if (!f.response || StrayToStream(true))
        return;
    // Another host's name names that host's stream only.
    const QString centralName = pCentralStreamName;
    InitListBuffer(f.dataBytes());
    if (!pFrameFromCentral)
        pCentralStreamName = centralName;
    // The stream is its sender's from its name on.
    TakeOverStream();
    WatchStreamStall();
}

void CANMaster13::ParseConfigStreamReply(const ReceivedFrame &f)
{
    if (f.dlc == 6 || f.dlc == 7) {
        if (StrayToStream(true))
            return;
        // An announce starts collecting afresh: data of an unfinished stream is stale.
        const qint64 length = (f.d[0] << 24) | (f.d[1] << 16) | (f.d[2] << 8) | f.d[3];
        DropUnfinishedStream();
        pListBuffer.clear();
        pListRunningCrc = 0xFFFF;
        pListLength = 0;
        pListCheckSum = 0;
        // The central's stream goes under the name the central or the program's request gave
        // last, never under another host's.
        if (pFrameFromCentral)
            pListFileName = pCentralStreamName;
        TakeOverStream();
        if (length > kMaxStreamBytes || length == 0) {
            // Nothing of it is collected; an ask it answers ends, and is told why.
            ReplyRoutes &routes = ReplyRoutes::get();
            if (length > 0)
                routes.AddProtocolLine(
                    QStringLiteral("Datastream refused: %1 announces %2 bytes, more than %3")
                        .arg(pListFileName, QString::number(length), QString::number(kMaxStreamBytes)));
            const StreamSenderNote sender = TakeStreamSender();
            const ReplyRoutes::StreamSenderScope handingOn(routes, {sender.address, sender.central});
            routes.ConfigStreamFailed(pListFileName, length > 0
                                                         ? ReplyRoutes::StreamFault::TooLarge
                                                         : ReplyRoutes::StreamFault::NotIdentified);
            return;
        }
        // Whether there is room for it is decided now, before any of its data is kept: the
        // frames of a stream refused here are dropped as they come.
        if (!StreamRoomFor(length))
            return;
        pListLength = length;
        pListCheckSum = f.d[4] * 256 + f.d[5];
        pListRunningCrc = 0xFFFF;
        pListBuffer.reserve((length + 7) / 8 * 8);
        WatchStreamStall();
        NoteStreamAnnounced();
        return;
    }
    // Another host's data stays out of a stream under way, announced or only named; data
    // without an announce belongs to no stream.
    if (f.dlc != 8 || StrayToStream(false) || pListLength <= 0)
        return;
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(f.d[i]);
    // A compressed stream says in its first bytes how long its text is: the room for that is
    // decided now too (what it really inflates to is bounded once it is complete).
    if (pListBuffer.isEmpty()) {
        const QByteArray head(bytes, int(qMin<qint64>(8, pListLength)));
        if (IsZLIBcompressedFileName(pListFileName) || looksCompressed(head, kMaxStreamBytes)) {
            const qint64 text = (qint64(quint8(bytes[0])) << 24) | (quint8(bytes[1]) << 16)
                                | (quint8(bytes[2]) << 8) | quint8(bytes[3]);
            if (pListLength > 4 && !StreamRoomFor(text)) {
                pListLength = 0;
                WatchStreamStall();
                return;
            }
        }
    }
    pListBuffer.append(bytes, 8);
    pListRunningCrc = StreamCrcUpdate(pListRunningCrc, bytes, 8);
    if (pListBuffer.size() >= pListLength)
        CompleteConfigStream();
    else
        WatchStreamStall();
}

void CANMaster13::CompleteConfigStream()
{
    ReplyRoutes &routes = ReplyRoutes::get();
    QByteArray data = std::move(pListBuffer); // all data frames, padding included
    const qint64 length = pListLength;
    const qint64 announcedCrc = pListCheckSum;
    // Kept up as the frames came, over the same bytes.
    const quint16 crc = pListRunningCrc;
    // Ready for the next stream, whatever becomes of this one; the name stays until a new query.
    pListBuffer = QByteArray();
    pListRunningCrc = 0xFFFF;
    pListLength = 0;
    pListCheckSum = 0;

    const QString name = pListFileName;
    const StreamSenderNote sender = TakeStreamSender();
    const ReplyRoutes::StreamSenderScope handingOn(routes, {sender.address, sender.central});
    if (crc != announcedCrc) {
        auto hex4 = [](qint64 v) {
            return QStringLiteral("%1").arg(quint16(v), 4, 16, QLatin1Char('0')).toUpper();
        };
        routes.AddProtocolLine(QStringLiteral("Datastream refused: %1 (CRC %2, announced %3)")
                                   .arg(name, hex4(crc), hex4(announcedCrc)));
        routes.ConfigStreamFailed(name, ReplyRoutes::StreamFault::ChecksumWrong);
        return;
    }

    QByteArray content = std::move(data);
    content.truncate(length);
    // A name that does not say (none, an unknown or stale one, such as for the echo of an upload)
    // leaves the content to tell.
    if (IsZLIBcompressedFileName(name) || looksCompressed(content, kMaxStreamBytes)) {
        // The size prefix only sizes the first buffer; the inflate itself stays bounded.
        const qint64 expected = content.size() >= 4
            ? (qint64(quint8(content.at(0))) << 24) | (quint8(content.at(1)) << 16)
                  | (quint8(content.at(2)) << 8) | quint8(content.at(3))
            : 0;
        content = content.size() > 4 ? zlibModule::zlibUncompress(content.mid(4), expected)
                                     : QByteArray();
        if (content.isEmpty()) {
            routes.AddProtocolLine(QStringLiteral("Datastream refused: %1 (%2)")
                                       .arg(name, zlibModule::LastErrorText()));
            routes.ConfigStreamFailed(name, ReplyRoutes::StreamFault::NotIdentified);
            return;
        }
    }
    if (!looksLikeText(content)) {
        routes.AddProtocolLine(QStringLiteral("Datastream refused: %1 (no config text)").arg(name));
        routes.ConfigStreamFailed(name, ReplyRoutes::StreamFault::NotIdentified);
        return;
    }
    // The text as the windows take it: UTF-8, a leading byte-order mark dropped and any byte
    // that is not UTF-8 replaced.
    const QByteArray text = configStreamText(std::move(content));

    qint64 index = GetConfigFileIdx(name.toLower());
    if (index == -1 && !text.isEmpty()) {
        if (text.startsWith("[lokomotive]"))
            index = 0;
        else if (text.startsWith("[magnetartikel]"))
            index = 2;
        else if (text.startsWith("[lokliste]"))
            index = 17;
        else if (text.startsWith("[lok]"))
            index = 1;
        if (IsLoknamenRangeFileName(name)) {
            const QStringList fields = name.split(QLatin1Char(' '));
            pListLoknamenRangeStart = fields.at(0).toLongLong();
            pListLoknamenRangeCount = fields.at(1).toLongLong();
        }
    }
    if (text.isEmpty()) {
        // Nothing to show; an ask for it ends all the same, and is told so.
        routes.ConfigStreamFailed(name, ReplyRoutes::StreamFault::NotIdentified);
        return;
    }
    routes.AddProtocolLine(QStringLiteral("Found datastream: ") + GetConfigFileName(index));
    if (index == 1)
        routes.ResponseToDataAvailable(200, QByteArrayLiteral("[lokomotive]\n") + text, 6, name);
    else
        routes.ResponseToDataAvailable(200, text, 6, name);
}
