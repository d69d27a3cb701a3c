/*
 * Hands frame and datagram bytes unchanged to the view formatters and returns their text.
 */
#include "app/AppConnection.h"

#include "can/LoggedFrame.h"

QString AppConnection::gmConvertToCANviewString(const QByteArray &frame) { return CanFrameView(frame); }

QString AppConnection::gmConvertToZ21viewString(const QByteArray &datagram)
{
    return Z21DatagramView(datagram);
}
