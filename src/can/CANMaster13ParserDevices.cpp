// Ping, bootloader and status-data configuration frames: the program answers pings and
// description queries for its own UID as a bus node, lists the devices that answer a ping, and
// collects device and channel descriptions for the special functions window.
#include "can/CANMaster13.h"
#include "can/CanSettings.h"
#include "can/ReceivedFrame.h"
#include "can/ReplySinks.h"

void CANMaster13::InitStatusDatenBuffer()
{
    pStatusDatenBuffer.clear();
    pStatusDatenHashNumber = 0;
}

void CANMaster13::ParsePingReply(const ReceivedFrame &f)
{
    if (!f.response) {
        // A ping of another node; hash 0 is no node.
        if (f.dlc == 0 && f.hash != 0 && pSettings->gSyntaxCS2ReplyToPing)
            ReplyRoutes::get().CheckCS2ReplyToPing(*pSettings, quint16(f.hash));
        return;
    }
    if (f.dlc == 8 && f.uid != 0)
        ListAnsweringDevice(f);
}

void CANMaster13::ParseBootloaderReply(const ReceivedFrame &f)
{
    if (f.response && f.dlc == 8 && f.uid != 0)
        ListAnsweringDevice(f);
}

// A ping or bootloader answer: remember the first device of this link, show it in the special
// functions window when that is visible, and list it in the setup window's ping list.
void CANMaster13::ListAnsweringDevice(const ReceivedFrame &f)
{
    const QString version = QString::number(f.d[4]) + QLatin1Char('.') + QString::number(f.d[5]);
    const qint64 type = f.d[6] * 256 + f.d[7];
    if (pDeviceUID <= 0) {
        pDeviceUID = f.uid;
        pDeviceSWversion = version;
        pDeviceType = type;
    }
    ReplyRoutes &routes = ReplyRoutes::get();
    if (SpecialsWindowSink *s = routes.SpecialsWindow(); s && s->IsVisible())
        s->AddPingReply(f.uid, version, type);
    routes.AddPingResult(f.uid, type);
}

void CANMaster13::ParseStatusDataReply(const ReceivedFrame &f)
{
    ReplyRoutes &routes = ReplyRoutes::get();
    if (!f.response) {
        if (f.dlc != 5)
            return;
        // A query starts a new answer on the bus: what was collected before belongs to none.
        InitStatusDatenBuffer();
        if (f.d[4] == 0 && f.uid == pCS2LocalID && pSettings->gSyntaxCS2ReplyToPing)
            routes.CheckCS2ReplyToAbfrageStatusDatenKonfiguration(*pSettings, quint16(f.hash));
        return;
    }
    if (f.dlc >= 8) {
        // A description packet, numbered in the hash field; a repeated number counts once.
        if (f.hash != pStatusDatenHashNumber) {
            pStatusDatenHashNumber = f.hash;
            if (pStatusDatenBuffer.size() + 8 <= kMaxStatusDatenBytes)
                pStatusDatenBuffer.append(f.dataBytes());
        }
        return;
    }
    if (f.dlc != 5 && f.dlc != 6)
        return;

    // End frame: UID and the index that was asked for.
    const qint64 index = f.d[4];
    if (index == 0 && pStatusDatenBuffer.isEmpty())
        return;
    // Take the bytes out first: the window asks for the next channel from inside its call.
    const QByteArray payload = pStatusDatenBuffer;
    InitStatusDatenBuffer();
    SpecialsWindowSink *s = routes.SpecialsWindow();
    const bool visible = s && s->IsVisible();
    if (index != 0) {
        if (visible)
            s->AddConfigReplyChannelConfig(f.uid, index, payload);
        return;
    }

    // Device description: count, 3 unused bytes, serial number, article number (8 bytes),
    // device name; shown as "name [article]".
    auto at = [&payload](qsizetype i) -> qint64 { return i < payload.size() ? quint8(payload.at(i)) : 0; };
    bool taken = false;
    QByteArray text;
    for (qsizetype i = 16; i < payload.size() && payload.at(i) != '\0'; ++i) {
        text.append(payload.at(i));
        taken = true;
    }
    text.append(" [");
    for (qsizetype i = 8; i <= 15; ++i) {
        if (i >= payload.size()) {
            taken = true; // a position past the end counts as taken
            continue;
        }
        if (payload.at(i) == '\0')
            break;
        text.append(payload.at(i));
        taken = true;
    }
    text.append(']');
    const qint64 serial = (at(4) << 24) | (at(5) << 16) | (at(6) << 8) | at(7);
    if (taken && visible)
        s->AddConfigReplyNameSerialNr(f.uid, at(0), QString::fromUtf8(text), serial);
}
