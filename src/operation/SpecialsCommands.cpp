#include "operation/SpecialsCommands.h"

#include "app/App.h"
#include "can/CANMaster13.h"
#include "links/CommandLink.h"

namespace {

// This window takes interface kind 14 as a second network kind: it chooses as for 13.
CommandLink *activeLink()
{
    App &app = App::get();
    return app.gAppIsQuitting() ? nullptr : app.GetActiveCentralLink();
}

} // namespace

bool SpecialsCommands::Ping()
{
    CommandLink *link = activeLink();
    if (link)
        link->DevicePingAll(link->ProtocolCode());
    return link != nullptr;
}

bool SpecialsCommands::ChannelRequest(qint64 uid, qint64 index)
{
    if (index < 0)
        return false;
    CommandLink *link = activeLink();
    if (link)
        link->DeviceChannelRequest(uid, index, link->ProtocolCode());
    return link != nullptr;
}

bool SpecialsCommands::MesswertRequest(qint64 uid, qint64 channel)
{
    if (channel < 0)
        return false;
    CommandLink *link = activeLink();
    if (link)
        link->DeviceMesswertRequest(uid, channel, link->ProtocolCode());
    return link != nullptr;
}

bool SpecialsCommands::Go(CommandLink::StopTold told)
{
    CommandLink *link = activeLink();
    if (link)
        link->FreigabeFollowed(link->ProtocolCode(), std::move(told));
    return link != nullptr;
}

bool SpecialsCommands::Stop(CommandLink::StopTold told)
{
    CommandLink *link = activeLink();
    if (link)
        link->NothaltFollowed(link->ProtocolCode(), std::move(told));
    return link != nullptr;
}

QByteArray SpecialsCommands::TrackProtocolFrame(bool mm2, bool dcc, bool mfx, qint64 uid, qint64 hash)
{
    const qint64 mask = (mm2 ? 0x01 : 0) | (mfx ? 0x02 : 0) | (dcc ? 0x04 : 0);
    QByteArray header;
    header.append(char((hash >> 8) & 0xFF));
    header.append(char(hash & 0xFF));
    return CanFrameWriter(0x00, header, 6).uid(quint32(uid)).byte(0x08).byte(mask).frame();
}

bool SpecialsCommands::TrackProtocols(bool mm2, bool dcc, bool mfx, qint64 uid)
{
    // The links' own track-protocol command goes to the first device that answered a ping;
    // this one is addressed, so it is built here and goes out as the links send a command.
    CommandLink *link = activeLink();
    if (!link || !link->myCAN)
        return false;
    const QByteArray frame = TrackProtocolFrame(mm2, dcc, mfx, uid, link->myCAN->GetMyHash());
    App::get().gSyntaxCS2LastGleisProtokolleFreischalten = (mm2 ? 0x01 : 0) | (mfx ? 0x02 : 0) | (dcc ? 0x04 : 0);
    return link->SendPlainFrame(frame, link->ProtocolCode());
}
