#pragma once
// The program's TCP link connected, as the settings choose it, to a central of the benchmarks (a
// bare socket on a thread of its own: tests/support/PacedTcpCentral.h), and disconnected again.
#include "app/App.h"
#include "links/EthernetCU.h"
#include "links/PacedSendQueue.h"

#include "EventLoopWait.h"
#include "support/PacedTcpCentral.h"

namespace benchtcp {

using testsupport::PacedTcpCentral;

inline const QByteArray kStop = QByteArray::fromHex("00000300050000000000000000");

// nullptr when it did not connect.
inline EthernetCU *connectTo(PacedTcpCentral &central)
{
    App &app = App::get();
    app.gDevice = 13;
    app.gEthernetProtocol = 0;
    app.gEthernetAddr = QStringLiteral("127.0.0.1");
    app.ReserveEthernetTCPSocketsInRAM();
    EthernetCU *tcp = app.gEthernetDevice;
    tcp->InitEthernet();
    tcp->pAddress = app.gEthernetAddr;
    tcp->pPort = central.port();
    tcp->Connect();
    return benchwait::runUntil([tcp, &central] { return tcp->CheckPort() && central.accepted(); }, 5000) ? tcp : nullptr;
}

inline void disconnect(EthernetCU *tcp)
{
    tcp->sendQueue().clear();
    tcp->TerminateConnection(51);
    tcp->DoDisconnection(true);
    benchwait::idle(20);
}

} // namespace benchtcp
