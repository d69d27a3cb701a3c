#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

#include "links/CommandLink.h"

// What the special functions window sends. Each command picks its link from the settings at the
// moment it is sent: the UDP link (code 61) or the TCP link (code 51) for a network central
// (interface kind 13, or 14 as a second network kind), the serial link for the serial
// interface (kind 9) with a port chosen; a missing or unconnected link sends nothing. True means
// the command was handed to a link.
class SpecialsCommands
{
public:
    static bool Ping();
    // Status-data configuration: index 0 the device description, n the description of channel n.
    static bool ChannelRequest(qint64 uid, qint64 index);
    static bool MesswertRequest(qint64 uid, qint64 channel);
    // A Go or a Stop that the link cannot put out at once or at all is told about through `told`
    // (from the event loop; see CommandLink::StopNews), with what the setup window says of it.
    static bool Go(CommandLink::StopTold told = {});
    static bool Stop(CommandLink::StopTold told = {});
    // The track protocols MM2, DCC and mfx, addressed to `uid` (0: every device); the mask
    // sent is kept in App::gSyntaxCS2LastGleisProtokolleFreischalten.
    static bool TrackProtocols(bool mm2, bool dcc, bool mfx, qint64 uid);
    // The frame: system command, sub-command 0x08, mask bit 0 MM2, bit 1 mfx, bit 2 DCC.
    static QByteArray TrackProtocolFrame(bool mm2, bool dcc, bool mfx, qint64 uid, qint64 hash);
};
