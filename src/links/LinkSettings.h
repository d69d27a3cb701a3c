#pragma once
#include <QString>
#include <QtGlobal>

#include "can/CanSettings.h"

// What the links read of the program's settings besides their frame builders' (CanSettings):
// the central's address and port, the UDP sender filter, the pauses between commands, the
// emergency-halt option and the serial line settings. The application's settings derive from
// it; a test makes its own. A link is handed the settings when it is made and reads them
// afresh at every use (the TCP link writes back the address and port it reached).
struct LinkSettings : CanSettings
{
    // The central
    QString gEthernetAddr = QStringLiteral("");                            // IP address or name of the central [stored]
    qint64 gEthernetPort = 15731;                                          // TCP port of the central [stored]

    // UDP link
    bool gBroadCastAcceptInFromAll = true;                                 // sender filter: accept any sender [stored]
    bool gBroadCastAcceptInFromRemote = true;                              // sender filter: accept the central's address [stored]
    bool gBroadCastAcceptInFrom255 = true;                                 // sender filter: accept senders with the broadcast address [stored]
    bool gBroadCastAcceptInFromLocal = false;                              // sender filter: accept datagrams from the computer's own address [stored]
    bool gBroadCastOutTo255 = false;                                       // send UDP datagrams to the broadcast address

    // Pauses and options of every link
    qint64 gDelayTicksCommand = 1;                                         // ticks to wait after each command that a link sends
    qint64 gDelayTicksMagnetAus = 9;                                       // ticks an accessory output stays on before the off command
    bool gSyntaxEmergencySpeedUse = true;                                  // option that the loco emergency-halt command of all three links reads

    // Serial link
    bool gComCTS = false;                                                  // CTS flow control [stored]
    bool gComDTR = false;                                                  // DTR flow control [stored]
    bool gComInitIncludesReset = true;                                     // the serial interface initialisation includes a reset [stored]
    bool gComLeaveDTROnClose = false;                                      // leave DTR set when the port is closed [stored]
    bool gComInitByBreak = true;                                           // the serial interface initialisation starts with a break [stored]
    qint64 gComBaud = 17;                                                  // baud-rate index 0 to 20 [stored]
    qint64 gComBits = 3;                                                   // data-bits index (3 = 8 bits) [stored]
    qint64 gComParity = 0;                                                 // parity index (0 = none) [stored]
    qint64 gComStop = 2;                                                   // stop-bits index [stored]
    qint64 gComDelayTicksByte = 6;                                         // ticks to wait after each byte sent on the serial link
    QString gComPortName = QStringLiteral("no port selected");             // name of the chosen serial port [stored]
};
