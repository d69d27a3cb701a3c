#pragma once
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "links/LinkSettings.h"

class BroadcastCU;
class EthernetCU;
class SerialCU;

// Every global setting and shared run-time reference of the program, with its default.
// Settings marked [stored] are kept in the preferences file; [written] ones are recorded there
// but not read back. Anything may read and write them directly through App::get(). Those the
// frame builder, the reply parser and the links read are declared with them (CanSettings,
// LinkSettings), which the links are handed when the application makes them.
struct AppSettings : LinkSettings
{

    // Identity and run-time state
    bool gSelectAllIncludesHeader = false;                                 // Select all also selects the heading row (row 0) of lists that carry one
    QString gAppName = QStringLiteral("BRWD");                             // the program's short name; menu captions and window texts insert it
    bool gDebugging = false;                                               // debug switch; no operation of the program sets it, and it stays false for the whole run
    bool gWindowMainIsVisible = false;                                     // set true when the start window is shown (start-up and the About command)
    QString gMyVersion;                                                    // the program's version text, from the build's one version (set by the constructor); windows show it, and the preferences file records it [written]
    QString gPrefsFileName = QStringLiteral("BRWDPrefs.plist");            // name of the preferences file
    bool gNewsRead = false;                                                // the news page of the help window has been shown once [stored]
    QString gIconResult = QStringLiteral("");                              // result text of the icon and mode selection boxes

    // Interface choice and link objects
    BroadcastCU *gBroadcastOutDevice = nullptr;                            // the sending UDP link object; all UDP commands go through it
    BroadcastCU *gBroadcastInDevice = nullptr;                             // the receiving UDP link object
    qint64 gEthernetTryToStartup = 0;                                      // connect automatically at start when >= 1 [stored]
    QString gEthernetCardName;                                             // system name of the interface gEthernetCard ("eth0"); finds it again when the order changes [stored]
    EthernetCU *gEthernetDevice = nullptr;                                 // the TCP link object
    SerialCU *gSerialDevice = nullptr;                                     // the serial link object
    qint64 gSyntax = 61;                                                   // link protocol code passed to every link command: 51 CAN over TCP, 61 CAN over UDP, 201 serial CAN interface; set when connecting
    bool gUseEthernet = true;                                              // true = the network link is in use, false = the serial link; set when connecting

    // UDP link
    bool gBroadCastAcceptInAtPortOut = false;                              // accept datagrams that arrive at the sending port [stored]
    bool gBroadCastAcceptInAtPortIn = true;                                // accept datagrams that arrive at the receiving port [stored]
    bool gBroadcastUsePortOut = true;                                      // open the sending UDP socket [stored]
    bool gBroadcastUsePortIn = true;                                       // open the receiving UDP socket [stored]
    qint64 gBroadcastPortOut = 15731;                                      // UDP port of the central to which commands are sent [stored]
    qint64 gBroadcastPortIn = 15730;                                       // UDP port on which replies are received [stored]
    bool gBroadcastAcceptPing = false;                                     // handle ping commands that arrive over UDP [stored]

    // TCP link
    qint64 gEthernetSubnetScanDelay = 50;                                  // subnet-scan delay setting
    qint64 gEthernetTryToReconnect = 30;                                   // reconnect setting that the TCP link reads when its connection ends [stored]

    // Serial link
    qint64 gComPortCount = 0;                                              // number of serial ports found at their last enumeration

    // CAN node and protocol options
    bool gSyntaxSendAutomaticCS2Ping = false;                              // the special-functions window sends pings by itself [stored]
    qint64 gSyntaxCS2GeraetekennerOffsetSensoren = 10000;                  // device-id offset setting for sensors
    qint64 gSyntaxCS2GeraetekennerOffsetModule = 1000;                     // device-id offset setting for modules
    bool gSyntaxCS2AutomaticBootAfterInit = true;                          // send the boot command to all devices after the serial interface initialisation [stored]

    // Delays, time-outs and poll rates
    qint64 gEtherProtFensterClearingLimit = 5000;                          // line limit of the protocol log window; the links ask the log (which reads it) before they log
    qint64 gSyntaxTimerLookingForCS2Abfragekanaele = 6;                    // poll-rate setting of the measured-value query timer in the special-functions window [stored]
    qint64 gDelayTicksBetweenMfxCVRead = 120;                              // ticks between two mfx CV reads, and the read time-out [stored]
    qint64 gDelayTicksTimeoutMfxCVWrite = 120;                             // time-out in ticks for the acknowledgement of an mfx CV write [stored]
    qint64 gSyntaxTimerLookingForCS2FuelActual = 2;                        // poll-rate setting of the loco window's fuel query; set in the preferences window [stored]

    // Config-file keywords and file handling
    QString gMetaFileIDLokomotive = QStringLiteral("lokomotive");          // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDMagnetartikel = QStringLiteral("magnetartikel");    // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDPendelzug = QStringLiteral("pendelzug");            // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDFahrstrassen = QStringLiteral("fahrstrassen");      // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDGleisBild = QStringLiteral("gleisbild");            // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDMobilStationen = QStringLiteral("mobilstationen");  // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDAdapter6021 = QStringLiteral("adapter6021");        // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDPrefs = QStringLiteral("Preferences");              // file-kind identifier that the file recogniser looks for
    QString gMetaEntryLokomotive = QStringLiteral("lokomotive");           // record or sub-record keyword of CS2 config files
    QString gMetaEntryFunktionen = QStringLiteral("funktionen");           // record or sub-record keyword of CS2 config files
    QString gMetaEntryMagnetartikel = QStringLiteral("artikel");           // record or sub-record keyword of CS2 config files
    QString gMetaEntryPendelzug = QStringLiteral("lok");                   // record or sub-record keyword of CS2 config files
    QString gMetaEntryFahrstrasse = QStringLiteral("fahrstrasse");         // record or sub-record keyword of CS2 config files
    QString gMetaEntryFSItem = QStringLiteral("item");                     // record or sub-record keyword of CS2 config files
    QString gMetaEntryElement = QStringLiteral("element");                 // record or sub-record keyword of CS2 config files
    QString gMetaEntryMobilstation = QStringLiteral("mobilstation");       // record or sub-record keyword of CS2 config files
    QString gMetaEntryAdapter = QStringLiteral("adapter");                 // record or sub-record keyword of CS2 config files
    QString gMetaEntryPage = QStringLiteral("page");                       // record or sub-record keyword of CS2 config files
    QString gMetaEntryUsedLoks = QStringLiteral("usedLoks");               // record or sub-record keyword of CS2 config files
    QString gMetaFileTypeExtensionCS2 = QStringLiteral(".CS2");            // file extension of CS2 config files
    QString gMetaKeywordLokId_old = QStringLiteral("lokId");               // key name of CS2 config files
    bool gCreateBackupsWhenSaving = true;                                  // keep the previous version of a config file as a backup when saving
    QString gFileTypeBackup = QStringLiteral(".bak");                      // extension given to the previous version of a file when it is saved with backups on
    QString gMetaEntrySeite = QStringLiteral("seite");                     // record or sub-record keyword of CS2 config files
    bool gMetaAddGleisBildCoords = true;                                   // add page and coordinate columns when track-diagram files are loaded
    QString gMetaKeywordGBSid = QStringLiteral("id");                      // key name of CS2 config files
    QString gMetaKeywordName = QStringLiteral("Name");                     // key name of CS2 config files
    QString gMetaKeywordUIDid = QStringLiteral("uid");                     // key name of CS2 config files
    QString gMetaFileIDConnect6021 = QStringLiteral("connect6021");        // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDCS1 = QStringLiteral("cs1");                        // file-kind identifier that the file recogniser looks for
    QString gMetaEntryConnect = QStringLiteral("connect");                 // record or sub-record keyword of CS2 config files
    QString gMetaEntryCentralstation = QStringLiteral("centralstation");   // record or sub-record keyword of CS2 config files
    QString gMetaEntryCentralstationen = QStringLiteral("centralstationen"); // record or sub-record keyword of CS2 config files
    QString gMetaEntryLruLoks = QStringLiteral("lruLoks");                 // record or sub-record keyword of CS2 config files
    QString gMetaFileIDCVGruppe = QStringLiteral("cvgruppe");              // file-kind identifier that the file recogniser looks for
    QString gMetaEntryGruppe = QStringLiteral("gruppe");                   // record or sub-record keyword of CS2 config files
    QString gMetaEntryCVprg = QStringLiteral("prg");                       // record or sub-record keyword of CS2 config files
    QString gMetaEntryCVreg = QStringLiteral("reg");                       // record or sub-record keyword of CS2 config files
    QString gMetaKeywordSIDid = QStringLiteral("sid");                     // key name of CS2 config files
    QString gMetaKeywordLokId_new = QStringLiteral("name");                // key name of CS2 config files
    QString gMetaEntryCS1 = QStringLiteral("cs1");                         // record or sub-record keyword of CS2 config files
    QString gMetaFileIDGeraete = QStringLiteral("geraete");                // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDAutomatik = QStringLiteral("automatik");            // file-kind identifier that the file recogniser looks for
    QString gMetaEntryDevice = QStringLiteral("device");                   // record or sub-record keyword of CS2 config files
    QString gMetaFileIDSeiteGleisBild = QStringLiteral("gleisbildseite");  // file-kind identifier that the file recogniser looks for
    QString gMetaEntryBlock = QStringLiteral("block");                     // record or sub-record keyword of CS2 config files
    QString gMetaFileIDCVImage = QStringLiteral("cvimage");                // file-kind identifier that the file recogniser looks for
    QString gMetaFileTypeExtensionCV = QStringLiteral(".CV");              // file extension of CV files
    QString gMetaKeywordIcon = QStringLiteral("Icon");                     // key name of CS2 config files
    QString gMetaFileIDGeraetVRS = QStringLiteral("geraet");               // file-kind identifier that the file recogniser looks for
    QString gMetaFileIDmfxCS2 = QStringLiteral("mfxcs2");                  // file-kind identifier that the file recogniser looks for
    QString gMetaEntryGeraet = QStringLiteral("geraet");                   // record or sub-record keyword of CS2 config files
    QString gMetaEntryStruct = QStringLiteral("struct");                   // record or sub-record keyword of CS2 config files
    QString gMetaEntryTyp = QStringLiteral("typ");                         // record or sub-record keyword of CS2 config files
    QString gMetaEntryFS = QStringLiteral("fs");                           // record or sub-record keyword of CS2 config files
    QString gMetaEntryDauer = QStringLiteral("dauer");                     // record or sub-record keyword of CS2 config files
    QString gMetaKeywordZuzizuviruModus = QStringLiteral("spm");           // key name of CS2 config files
    QString gMetaKeywordZuzizuviruFahrpulttyp = QStringLiteral("ft");      // key name of CS2 config files
    QString gMetaEntryArtikel = QStringLiteral("artikel");                 // record or sub-record keyword of CS2 config files
    QString gMetaFileIDLokliste = QStringLiteral("lokliste");              // file-kind identifier that the file recogniser looks for
    QString gMetaEntryLok = QStringLiteral("lok");                         // record or sub-record keyword of CS2 config files
    QString gMetaMS2llindextag = QStringLiteral(".llindex");               // loco-list index-file tag
    QString gMetaMS2indextag = QStringLiteral(".idx");                     // index-file tag

    // Document column defaults
    bool gMetaColumnPrefillWithDefaults = true;                            // create the default columns below when a file is opened [stored]
    bool gMetaColumnPrefillWithExtDefaults = false;                        // also create the extended default columns [stored]
    QString gMetaColumnDefaults1Lokomotive = QStringLiteral("uid;name;adresse;typ;sid;mfxuid;icon;symbol;av;bv;volume;progmask;velocity;richtung;tachomax;vmax;vmin;spm;ft;xprot;mfxtyp;inTraktion;"); // main columns of loco files (";"-separated keys) [stored]
    QString gMetaColumnDefaults2Lokomotive = QStringLiteral("funktionen"); // title of loco sub list 1 [stored]
    QString gMetaColumnDefaults3Lokomotive = QStringLiteral("nr\\typ\\dauer\\wert\\fs\\"); // columns of loco sub list 1 (backslash-separated keys) [stored]
    QString gMetaColumnDefaults4Lokomotive = QStringLiteral("prg");        // title of loco sub list 2 [stored]
    QString gMetaColumnDefaults5Lokomotive = QStringLiteral("adresse\\name\\wert\\maske\\"); // columns of loco sub list 2 [stored]
    QString gMetaColumnDefaults6Lokomotive = QStringLiteral("reg");        // title of loco sub list 3 [stored]
    QString gMetaColumnDefaults7Lokomotive = QStringLiteral("adresse\\name\\wert\\maske\\"); // columns of loco sub list 3 [stored]
    QString gMetaColumnDefaults8Lokomotive = QStringLiteral("traktion");   // title of loco sub list 4 [stored]
    QString gMetaColumnDefaults9Lokomotive = QStringLiteral("lok\\inv\\vfac\\lokname"); // columns of loco sub list 4 [stored]
    QString gMetaColumnDefaults1Gleisbild = QStringLiteral("id;name;id;Seiten-ID;Y;X;typ;drehung;artikel;text;"); // main columns of track-diagram files [stored]
    QString gMetaColumnDefaults1mfxdef = QStringLiteral("name;id;editable;required;"); // main columns of mfx definition files [stored]

    // Windows, positions and menus
    qint64 gControlFensterCount = 0;                                       // number of loco windows opened so far (cascades their positions)
    qint64 gControlFensterMax = 200;                                       // maximum number of loco windows
    qint64 gControlFensterX0 = 300;                                        // left of the first loco window
    qint64 gControlFensterY0 = 450;                                        // top of the first loco window
    qint64 gControlLocoMenuItemCount = 1;                                  // number of loco-window entries in the Communicate menu, the design-time entry included
    qint64 gMenuSizeRecentFiles = 15;                                      // maximum number of entries of the "Open recent" menu [stored]
    qint64 gStartupLoadLastRecent = 0;                                     // number of recent files reopened at start [stored]
    bool gWindowUDPSetupOnStart = true;                                    // show the interface setup window at start [stored]
    quint32 gKeybFensterMagnifierBackColor = 0xFFFFCA;                     // background colour of the keyboard window's magnifier
    quint32 gKeybFensterMagnifierTextColor = 0x000000;                     // text colour of the keyboard window's magnifier
    bool gKeybFensterMagnifierVisible = false;                             // the keyboard window's magnifier is shown
    QPointer<QObject> gWindowKeybSensors;                                  // window reference for a sensor keyboard window
    qint64 gWindowMainWidth = 284;                                         // width of the start window [stored]
    qint64 gWindowMainHeight = 197;                                        // height of the start window [stored]
    qint64 gStoppuhrFensterY0 = 40;                                        // stopwatch window top [stored]
    qint64 gStoppuhrFensterX0 = 580;                                       // stopwatch window left [stored]
    qint64 gStoppuhrFensterWidth = 400;                                    // stopwatch window width [stored]
    qint64 gStoppuhrFensterHeight = 360;                                   // stopwatch window height [stored]
    qint64 gStoppuhrFensterTextSize = 10;                                  // text size of the stopwatch list [stored]
    qint64 gStoppuhrFensterDistance = 0;                                   // measuring distance of the stopwatch [stored]
    qint64 gStoppuhrFensterUnit = 0;                                       // distance unit index of the stopwatch [stored]
    qint64 gStoppuhrFensterScale = 87;                                     // model scale factor of the stopwatch (87 = H0) [stored]
    qint64 gStoppuhrFensterStopGeraetekenner = 0;                          // device id of the stop sensor [stored]
    qint64 gStoppuhrFensterStartGeraetekenner = 0;                         // device id of the start sensor [stored]
    qint64 gStoppuhrFensterStartSensor = 0;                                // number of the start sensor [stored]
    qint64 gStoppuhrFensterStopSensor = 0;                                 // number of the stop sensor [stored]
    qint64 gStoppuhrFensterStartSenseMode = 0;                             // edge mode of the start sensor [stored]
    qint64 gStoppuhrFensterStopSenseMode = 0;                              // edge mode of the stop sensor [stored]

    // Colours, icons and pictures
    QList<quint32> gListBackColorFocussed = {0xCFFFAD, 0xFFFFFF};          // row background colours of a list that has the focus, for alternating rows
    QList<quint32> gListBackColorBehind = {0xDFFFBD, 0xFFFFFF};            // row background colours of a list without the focus
    qint64 gColorDepthToolbarButtons = 32;                                 // colour depth of generated button pictures
    qint64 gColorDepthInternalGBSPicts = 32;                               // colour depth of generated channel pictures
    // The icon tables (gFuncIconInactive, gFuncIconActive, gMagnetIconMini, gFuncIconGraphics,
    // gFuncIconName) are AppIcons' own: built on first read.
    bool gIconPopupWithText = false;                                       // icon pop-ups show the icon name next to the picture
    quint32 gControlFensterColorButtonDefault = 0xDEDEDE;                  // colour of a loco-window button in its normal state
    quint32 gControlFensterColorButtonActive = 0xFF4900;                   // colour of a loco-window button in its active state
    bool gCVprogM4FensterTranslateBinaryToMM2 = true;                      // the mfx window legacy page converts binary values to MM2 form when it writes legacy CVs
    QStringList gCS3IconPathsNames = QList<QString>(10);                   // loco-icon search paths: name of each of the 10 entries [stored]
    QStringList gCS3IconPathsPaths = QList<QString>(10);                   // loco-icon search paths: path of each entry [stored]
    QList<bool> gCS3IconPathsUseIt = QList<bool>(10, false);               // loco-icon search paths: whether each entry is used [stored]

    // zlib
    QString gZLIBversionFound;                                             // version text of the zlib found at start, or "not found"
    QString gZLIBexpectedPath = QStringLiteral("/usr/lib/libz.so.1");      // path of the zlib library; the preferences window shows it
};
