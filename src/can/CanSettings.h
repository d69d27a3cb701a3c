#pragma once
#include <QObject>
#include <QPointer>
#include <QtGlobal>

// What the frame builder and the reply parser read of the program's settings: the sender hash,
// the network card of the own UID, the version the node answers carry, the node-answer switch,
// the interface in use, the language of channel names, the keyboards the parser updates, and
// whether the program is ending.
// The application's settings derive from it (through LinkSettings); a test makes its own.
// A frame builder is handed the settings it reads when it is made, and reads them afresh at
// every use.
struct CanSettings
{
    virtual ~CanSettings() = default;

    // Identity and run-time state
    qint64 gLanguage = 2;                                                  // user-interface language code: 0 English (also the fallback of every text function), 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish, 7 Danish, 8 Portuguese, 9 Norwegian, 11 Japanese; every text function selects on it [stored]
    // Whether the program is ending (every question answered: the windows close, the settings are
    // written); the node answers and the serial receive handler stop their work then. The
    // application answers it from its quit; settings of a test's own never end.
    virtual bool gAppIsQuitting() const { return false; }

    // The program's version, which its ping answer carries (set by the application's constructor)
    int versionMajor = 0;
    int versionMinor = 0;
    int versionRevision = 0;

    // Interface choice: which link carries the program's node answers
    qint64 gDevice = 13;                                                   // interface kind: 13 = the central over the network (CAN frames over UDP or TCP), 9 = the serial CAN interface; set in the interface setup window [stored]
    qint64 gEthernetProtocol = -1;                                         // network protocol: 0 = TCP, 1 = UDP, -1 = none chosen; set in the interface setup window [stored]
    qint64 gEthernetCard = 0;                                              // index of the local network interface to use (0 = the first) [stored]
    qint64 gComPort = -1;                                                  // index of the serial port in the system list; -1 = none chosen [stored]

    // CAN node and protocol options
    qint64 gBroadcastCS2Hash = 768;                                        // 16-bit hash placed in the hash field of the program's own CAN frames; the preferences file stores it as hexadecimal text [stored]
    bool gSyntaxCS2ReplyToPing = true;                                     // answer the central's pings and description queries as a CAN node
    qint64 gSyntaxCS2LastGleisProtokolleFreischalten = 7;                  // last track-protocol enable mask sent [stored]
    bool gSyntaxCS2IgnoreCmdMfxSeek = false;                               // the TCP and serial receive handlers skip mfx seek frames
    bool gSyntaxCS2IgnoreSensorEvents = false;                             // the reply parser ignores S88 sensor events; set in the preferences window [stored]

    // The keyboard windows the parser shows accessory and route states in
    QPointer<QObject> gWindowKeyboardMM2;                                  // the MM2 keyboard window, created on first use
    QPointer<QObject> gWindowKeyboardDCC;                                  // the DCC keyboard window, created on first use
    QPointer<QObject> gWindowKeybMemoryRoutes;                             // the memory-route keyboard window, created on first use
};
