#pragma once
// The program's own links connected to the fake central on loopback, as the setup window's
// Connect makes them; shared by the tests that drive windows and commands over each link.
#include "app/App.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "support/FakeCentral.h"
#include "support/TcpBuffers.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <functional>
#include <memory>

namespace testsupport {

// Connects the program's two UDP link objects as the settings say (again, after a close).
inline void connectProgramUdpLinks(bool sendingLinkAlsoReceives = false)
{
    App &app = App::get();
    BroadcastCU &out = *app.gBroadcastOutDevice;
    out.pAddress = app.gEthernetAddr;
    out.SetPort(app.gBroadcastPortOut);
    if (sendingLinkAlsoReceives)
        out.SetAsPortInAndAsPortOut();
    else
        out.SetExclusivelyAsPortOut();
    out.DoConnection();
    BroadcastCU &in = *app.gBroadcastInDevice;
    in.pAddress = app.gEthernetAddr;
    in.SetPort(app.gBroadcastPortIn);
    in.SetExclusivelyAsPortIn();
    in.DoConnection();
}

// UDP: the fake central listens on its own port and answers to `inPort`. The sending link object
// may also receive (the raw-sending window reads answers through it).
inline ::testing::AssertionResult connectProgramUdp(FakeCentral &central, quint16 inPort,
                                                    bool sendingLinkAlsoReceives = false)
{
    if (!central.startUdp(inPort))
        return ::testing::AssertionFailure() << "fake central: no UDP port";
    App &app = App::get();
    app.gEthernetAddr = QStringLiteral("127.0.0.1");
    app.gEthernetProtocol = 1;
    app.gBroadcastPortOut = central.udpPort();
    app.gBroadcastPortIn = inPort;
    app.ReserveBroadcastSocketsInRAM();
    connectProgramUdpLinks(sendingLinkAlsoReceives);
    return ::testing::AssertionSuccess();
}

// Fresh settings as a user's who connects to a network central over UDP at every start: the
// fake central at its port, answering to `inPort`. The caller adds what else it needs and
// stores them (WritePreferencesFileAsPList) for the start that follows.
inline App &udpCentralAtStart(const FakeCentral &central, quint16 inPort)
{
    App &stored = App::resetForTests();
    stored.gDevice = 13;
    stored.gEthernetProtocol = 1;
    stored.gEthernetAddr = QStringLiteral("127.0.0.1");
    stored.gBroadcastPortOut = central.udpPort();
    stored.gBroadcastPortIn = inPort;
    stored.gEthernetTryToStartup = 1;
    stored.gNewsRead = true;
    return stored;
}

// The system's buffers of the program's TCP connection, as the tests count on them (the program
// leaves them to the machine's defaults).
inline ::testing::AssertionResult setProgramTcpBuffers(EthernetCU &tcp)
{
    if (!setTcpBuffers(tcp.socket().socketDescriptor()))
        return ::testing::AssertionFailure() << "the system refused the TCP link's buffers";
    return ::testing::AssertionSuccess();
}

// The program's TCP link to a central on loopback at `port`, as the setup window's Connect makes
// it, waited for until `accepted` says the central's end sees the connection too; its buffers as
// the tests count on them.
inline ::testing::AssertionResult connectProgramTcpTo(FakeCentral &central, quint16 port,
                                                      const std::function<bool()> &accepted)
{
    App &app = App::get();
    app.gEthernetAddr = QStringLiteral("127.0.0.1");
    app.gEthernetProtocol = 0;
    app.ReserveEthernetTCPSocketsInRAM();
    EthernetCU &tcp = *app.gEthernetDevice;
    tcp.InitEthernet();
    tcp.pAddress = app.gEthernetAddr;
    tcp.pPort = port;
    tcp.Connect();
    if (!central.waitUntil([&] { return tcp.CheckPort() && accepted(); }))
        return ::testing::AssertionFailure() << "TCP link not connected";
    return setProgramTcpBuffers(tcp);
}

// TCP to the fake central's server, waited for until both ends see the connection.
inline ::testing::AssertionResult connectProgramTcp(FakeCentral &central)
{
    if (!central.startTcp())
        return ::testing::AssertionFailure() << "fake central: no TCP server";
    return connectProgramTcpTo(central, central.tcpPort(), [&] { return central.tcpConnected(); });
}

// The serial interface on the fake central's pty (no boot-all after opening). A pty has no
// modem lines; tests that need them hand in their own.
inline ::testing::AssertionResult openProgramSerial(FakeCentral &central,
                                                    std::unique_ptr<SerialLines> lines = {})
{
    if (!central.startSerial())
        return ::testing::AssertionFailure() << "fake central: no pty";
    App &app = App::get();
    app.gDevice = 9;
    app.gComPort = 0;
    app.gComPortName = central.serialPath();
    app.gSyntaxCS2AutomaticBootAfterInit = false;
    app.ReserveSerialDeviceInRAM();
    if (lines)
        app.gSerialDevice->SetLines(std::move(lines));
    app.SetTheSerialPortAccordingToGlobalProperties();
    if (!app.gSerialDevice->IsOpened())
        return ::testing::AssertionFailure() << "serial port not open";
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
