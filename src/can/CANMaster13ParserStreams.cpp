// Receiving config data streams: the answer to a file query (0x20) names the file, the announce
// frame (0x21, DLC 6 or 7) gives length and CRC, and 8-byte data frames (0x21, DLC 8) carry the
// file. A stream is handed on as a document once all announced bytes have arrived and their CRC
// agrees; then the receiver is ready for the next stream.
#include "app/zlibModule.h"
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
    if (f.response)
        InitListBuffer(f.dataBytes());
}

void CANMaster13::ParseConfigStreamReply(const ReceivedFrame &f)
{
    if (f.dlc == 6 || f.dlc == 7) {
        // An announce starts collecting afresh: data of an unfinished stream is stale.
        const qint64 length = (f.d[0] << 24) | (f.d[1] << 16) | (f.d[2] << 8) | f.d[3];
        pListBuffer.clear();
        pListLength = 0;
        pListCheckSum = 0;
        if (length > kMaxStreamBytes) {
            ReplyRoutes::get().AddProtocolLine(
                QStringLiteral("Datastream refused: %1 announces %2 bytes, more than %3")
                    .arg(pListFileName, QString::number(length), QString::number(kMaxStreamBytes)));
            return;
        }
        pListLength = length;
        pListCheckSum = f.d[4] * 256 + f.d[5];
        return;
    }
    if (f.dlc != 8 || pListLength <= 0)
        return; // data without an announce belongs to no stream
    pListBuffer.append(f.dataBytes());
    if (pListBuffer.size() >= pListLength)
        CompleteConfigStream();
}

void CANMaster13::CompleteConfigStream()
{
    ReplyRoutes &routes = ReplyRoutes::get();
    const QByteArray data = pListBuffer; // all data frames, padding included
    const qint64 length = pListLength;
    const qint64 announcedCrc = pListCheckSum;
    // Ready for the next stream, whatever becomes of this one; the name stays until a new query.
    pListBuffer.clear();
    pListLength = 0;
    pListCheckSum = 0;

    const QString name = pListFileName;
    const quint16 crc = CtDataSender_GenerateCRC(data);
    if (crc != announcedCrc) {
        auto hex4 = [](qint64 v) {
            return QStringLiteral("%1").arg(quint16(v), 4, 16, QLatin1Char('0')).toUpper();
        };
        routes.AddProtocolLine(QStringLiteral("Datastream refused: %1 (CRC %2, announced %3)")
                                   .arg(name, hex4(crc), hex4(announcedCrc)));
        return;
    }

    QByteArray content = data.left(length);
    if (IsZLIBcompressedFileName(name)) {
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
            return;
        }
    }
    const QString text = QString::fromUtf8(content);

    qint64 index = GetConfigFileIdx(name.toLower());
    if (index == -1 && !text.isEmpty()) {
        if (text.startsWith(QStringLiteral("[lokomotive]")))
            index = 0;
        else if (text.startsWith(QStringLiteral("[magnetartikel]")))
            index = 2;
        else if (text.startsWith(QStringLiteral("[lokliste]")))
            index = 17;
        else if (text.startsWith(QStringLiteral("[lok]")))
            index = 1;
        if (IsLoknamenRangeFileName(name)) {
            const QStringList fields = name.split(QLatin1Char(' '));
            pListLoknamenRangeStart = fields.at(0).toLongLong();
            pListLoknamenRangeCount = fields.at(1).toLongLong();
        }
    }
    if (text.isEmpty())
        return;
    routes.AddProtocolLine(QStringLiteral("Found datastream: ") + GetConfigFileName(index));
    if (index == 1)
        routes.ResponseToDataAvailable(200, QStringLiteral("[lokomotive]\n") + text, 6, name);
    else
        routes.ResponseToDataAvailable(200, text, 6, name);
}
