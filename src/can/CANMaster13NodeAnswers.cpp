// The program as a bus node: its ping answer and its device description; and the frame tests
// with which the TCP and serial links sort CdB module frames, bootloader answers and mfx seeks.
#include "can/CANMaster13.h"
#include "can/CanSettings.h"
#include "can/ReplySinks.h"
#include "platform/NetworkCards.h"

#include <QSysInfo>

namespace {

constexpr qint64 kOwnDeviceType = 0xEEEE;
const char kPlatformLabel[] = "x64";

} // namespace

QByteArray CANMaster13::ReplyToPing() const
{
    return request(0x31, 8)
        .uid(pCS2LocalID)
        .byte(pSettings->versionMajor)
        .byte(pSettings->versionMinor * 10 + pSettings->versionRevision)
        .word(kOwnDeviceType)
        .frame();
}

QByteArray CANMaster13::ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 packet) const
{
    // The hash field carries the packet number (1 to 5), not the sender hash.
    const QByteArray header = QByteArray(1, char(0x03)) + QByteArray(1, char((packet + 1) & 0xFF));
    const qint64 row = index == 0 ? packet : 4;
    switch (row) {
    case 0: {
        // Serial number: the last octet of the chosen card's address, as in the own UID.
        const qint64 serial =
            OwnUIDFromAddress(platform::networkCardAddress(pSettings->gEthernetCard)) - 0x62727700;
        return CanFrameWriter(0x3B, header, 8).bytes(QByteArray(7, '\0')).byte(serial).frame();
    }
    case 1: {
        const ReplyRoutes &routes = ReplyRoutes::get();
        const QString host = routes.computerName ? routes.computerName() : QSysInfo::machineHostName();
        QByteArray article = host.toUtf8().left(8);
        article.append(QByteArray(8 - article.size(), '\0'));
        return CanFrameWriter(0x3B, header, 8).bytes(article).frame();
    }
    case 2:
        return CanFrameWriter(0x3B, header, 8)
            .bytes(QByteArray("BRWD (") + QByteArray(kPlatformLabel).left(2))
            .frame();
    case 3:
        return CanFrameWriter(0x3B, header, 8)
            .bytes(QByteArray(kPlatformLabel).mid(2) + QByteArray(")\0BRWD\0", 7))
            .frame();
    default:
        return CanFrameWriter(0x3B, header, 5).uid(pCS2LocalID).byte(index).frame();
    }
}

bool CANMaster13::cdbIsCanDigitalBahnServiceCommand(const QByteArray &frame) const
{
    return frame.size() >= 4 && (quint8(frame.at(2)) & 0x03) == 0x02
           && (quint8(frame.at(3)) & 0x80) == 0x80;
}

bool CANMaster13::IsBootloaderReply(const QByteArray &frame) const
{
    return frame.size() >= 2 && frame.left(2) == pCS2BootloaderReplyPrefix;
}

bool CANMaster13::IsMfxSeek(const QByteArray &frame) const
{
    if (frame.size() < 10)
        return false;
    const QByteArray prefix = frame.left(2);
    return (prefix == pCS2MfxSeekPrefix || prefix == pCS2MfxSeekReplyPrefix)
           && quint8(frame.at(9)) == 0x30;
}

void CANMaster13::cdbParseReply(const QByteArray &frame) const
{
    // CdB module frames are recognised and logged by the links; nothing in them changes the
    // program's state.
    Q_UNUSED(frame);
}
