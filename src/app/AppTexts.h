#pragma once
#include <QString>

// The shared texts in the current language (App::gLanguage): 0 English, 1 French, 2 German,
// 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish, 7 Danish, 8 Portuguese, 9 Norwegian, 11 Japanese;
// some texts also have Polish (25) and Hungarian (26) wordings. A code without a wording of its
// own gets the English text. Texts are joined afresh at every call from literal fragments and the
// Sonderzeichen entries, so they follow those entries' current values.
// App inherits this class, so its members are called as App::get().Member(...).
class AppTexts
{
public:
    // "," or "." as the current language writes decimal fractions.
    QString LanguageDecimalSeparator() const;

    // The label of a config-file keyword (record, key or sub-key name) in a language, compared
    // whole and ignoring letter case; empty when that language has no label for it.
    QString DictionaryTranslation(const QString &keyword, qint64 languageCode) const;

    // Downloads from the central's web server: the progress note, and what made one fail.
    QString LanguageStringDownloading(const QString &path) const;
    QString LanguageStringDownloadFailed(const QString &path) const;
    QString LanguageStringConnectionRefusedBy(const QString &host) const;
    QString LanguageStringHostNotFound(const QString &host) const;
    QString LanguageStringNoAnswerInTime(const QString &host) const;
    QString LanguageStringAnswerTooLarge() const;
    QString LanguageStringRedirectLoop() const;
    QString LanguageStringRedirectToOtherHost() const;
    QString LanguageStringTooManyRedirects() const;
    QString LanguageStringNotValidHttp(const QString &host) const;
    QString LanguageStringServerAnswered(const QString &host, qint64 status) const;
    QString LanguageStringConnectionFailed(const QString &host) const;
    // The server closed the connection before anything came, or before the whole answer came.
    QString LanguageStringClosedWithoutAnswer(const QString &host) const;
    QString LanguageStringClosedBeforeComplete(const QString &host) const;
    // The central answered that it has no file under the path asked for.
    QString LanguageStringNoSuchFile() const;
    // What came (over HTTP or as a config data stream) is neither a config file nor JSON.
    QString LanguageStringContentNotIdentified() const;
    // A config data stream asked for whose check value does not match its bytes.
    QString LanguageStringStreamChecksumWrong() const;
    // A config data stream asked for that stopped before all its announced bytes came.
    QString LanguageStringStreamCutOff() const;
    // A config data stream asked for that the central never began to send.
    QString LanguageStringNoAnswerFromCentral() const;

    // Opening files and reading the preferences file: what keeps them from being read.
    QString LanguageStringNotARegularFile(const QString &path) const;
    QString LanguageStringFileTooLarge(const QString &path) const;
    // A text that looks like JSON but does not parse: the parser's words and where it stopped.
    QString LanguageStringNotValidJson(const QString &path, const QString &problem, qint64 offset) const;
    QString LanguageStringNotAReadableFile(const QString &path) const;
    QString LanguageStringPreferencesTooLarge() const;
    QString LanguageStringPreferencesDamaged() const;
    QString LanguageStringPreferencesCannotBeRead() const;
    QString LanguageStringPreferencesEmpty() const;
    QString LanguageStringPreferencesWrongVersionId() const;

    // Connecting to a central: the interface setup and network scan windows and the network adapters.
    QString LanguageStringInterfaceSetup() const;
    QString LanguageStringDeviceTypeToBeUsed() const;
    QString LanguageStringEthernetProtocolToBeUsed() const;
    QString LanguageStringEthernetCardToConnectTo() const;
    QString LanguageStringSearchForNetworkDevices() const;
    QString LanguageStringPressHereToConnectTo(const QString &deviceName) const;
    QString LanguageStringPressHereToDisconnect() const;
    QString LanguageStringSendeBootNachInit() const;
    QString LanguageStringSendeBootHelpTag() const;
    QString LanguageStringPathForLocoIcons() const;
    QString LanguageStringUseIt() const;
    QString LanguageStringSearchPath() const;
    QString LanguageStringNoPortSelected() const;
    // The TCP link was closed because the central stopped taking what is sent.
    QString LanguageStringCentralStoppedReading() const;
    QString LanguageStringEthernetBuiltIn() const;
    QString LanguageStringEthernetCardNr() const;
    QString LanguageStringAdresse() const;
    QString LanguageStringDevice() const;
    QString LanguageStringVersion() const;
    QString LanguageStringScan() const;
    QString LanguageStringSelectElementFound() const;
    // The setup window's status line when a UDP port could not be bound: the port and why.
    QString LanguageStringUdpPortNotBound(qint64 port, const QString &reason) const;
    // The reasons a port cannot be bound that the program words itself.
    QString LanguageStringPortInUse() const;
    QString LanguageStringPortAccessDenied() const;
    QString LanguageStringNoValidPort() const;
    // A Stop the link could not put out, and why; each of these Stop texts is said of a Go when
    // `go` is set.
    QString LanguageStringStopCentralNotReading(bool go = false) const;
    QString LanguageStringStopInterfaceTakesNothing(bool go = false) const;
    QString LanguageStringStopPortUnreachable(qint64 port, bool go = false) const;
    QString LanguageStringStopLinkClosed(bool go = false) const;
    // A Stop still in a connection the user ended, when that connection had to end without it.
    QString LanguageStringStopConnectionEnded(bool go = false) const;
    // A Stop waiting in the TCP connection for a central that takes no data yet, and one that
    // went out `lateMs` after it was given (in whole tenths of a second, as the language writes
    // them; under a tenth it is said sent, with no figure).
    QString LanguageStringStopWaitingForCentral(bool go = false) const;
    QString LanguageStringStopOutLate(qint64 lateMs, bool go = false) const;
    // A UDP Stop the system reports about: the central's host or network unreachable, another
    // fault with the datagram; one the system took no datagram of; one that waits for the
    // central's name to be looked up, and one whose name led to no address.
    QString LanguageStringStopHostUnreachable(bool go = false) const;
    QString LanguageStringStopSendFault(bool go = false) const;
    QString LanguageStringStopNotWritten(bool go = false) const;
    QString LanguageStringStopWaitingForAddress(bool go = false) const;
    QString LanguageStringStopCentralNotFound(bool go = false) const;
    // What follows the news of a Stop (a Go when `go`) given before the last Stop or Go: which
    // one it is about, and, when `laterSent`, that a later Stop (a Go when `laterGo`) was sent.
    QString LanguageStringAboutAnEarlier(bool go, bool laterSent, bool laterGo) const;
    // A TCP connection attempt: under way, and ended without an answer within `seconds`.
    QString LanguageStringConnectingTo(const QString &address, qint64 port) const;
    QString LanguageStringNoAnswerToConnect(const QString &address, qint64 port, qint64 seconds) const;

    // Loco control, special functions, sensor lists, the stopwatch and the fuels.
    QString LanguageStringHelpTagGo() const;
    QString LanguageStringHelpTagStop() const;
    QString LanguageStringBackward() const;
    QString LanguageStringForward() const;
    QString LanguageStringRefillAllFuels() const;
    QString LanguageStringWater() const;
    QString LanguageStringDiesel() const;
    QString LanguageStringKohle() const;
    QString LanguageStringSand() const;
    QString LanguageStringFuelActual() const;
    QString LanguageStringPolling() const;
    QString LanguageStringNoPolling() const;
    QString LanguageStringGeraetebeschreibungAbfragen() const;
    QString LanguageStringMesswerteAbfragen() const;
    QString LanguageStringSingleListOfSensors() const;
    QString LanguageStringIDnumber() const;
    QString LanguageStringStopWatch() const;
    QString LanguageStringStart() const;
    QString LanguageStringStop() const;
    QString LanguageStringAusloesenderSensorFuer() const;
    QString LanguageStringStoppuhrStartenManuell() const;
    QString LanguageStringOderDurchRueckmelder() const;
    QString LanguageStringGeraetekenner() const;
    QString LanguageStringSensorNumber() const;
    QString LanguageStringDistance() const;
    QString LanguageStringScale() const;
    QString LanguageStringElapsedTime() const;
    QString LanguageStringSpeed() const;

    // Menus, list editing and the buttons under lists.
    QString LanguageStringZoomOut() const;
    QString LanguageStringZoomIn() const;
    QString LanguageStringZoomDefault() const;
    QString LanguageStringDeselectAll() const;
    QString LanguageStringCopySpecialCV() const;
    QString LanguageStringWindows() const;
    QString LanguageStringListsOfSensors() const;
    QString LanguageStringClose() const;
    QString LanguageStringLeer() const;
    QString LanguageStringCancel() const;
    QString LanguageStringModusDragReorder() const;
    QString LanguageStringModusEditingAll() const;
    QString LanguageStringEditingAsMenuitem() const;
    QString LanguageStringDesaktivate() const;
    QString LanguageStringDeleteRow() const;
    QString LanguageStringPlaySound() const;
    QString LanguageStringActualize() const;
    QString LanguageStringShowHelpText() const;
    QString LanguageStringGoToFirstAccAddr(const QString &kind) const;

    // The mfx programming window.
    QString LanguageStringHauptsignal() const;
    QString LanguageStringVorsignal() const;
    QString LanguageStringGraphic() const;
    QString LanguageStringValue() const;
    QString LanguageStringSize() const;
    QString LanguageStringSendByte() const;
    QString LanguageStringNoChanges() const;
    QString LanguageStringClearAllMarkings() const;
    QString LanguageStringLongAddress() const;
    QString LanguageStringLicht() const;
    QString LanguageStringReadOnly() const;
    QString LanguageStringKehre() const;
    QString LanguageStringAnzahl() const;
    QString LanguageStringSequence() const;
    QString LanguageStringZuzizuviru() const;
    QString LanguageStringSubAddresses() const;
    QString LanguageStringProtocol() const;
    QString LanguageStringHelp() const;
    QString LanguageStringPreferences(bool formal) const;
    QString LanguageStringType() const;
    QString LanguageStringAddrAbbreviation() const;
    QString LanguageStringRead() const;
    QString LanguageStringReadAllCVs() const;
    QString LanguageStringWrite() const;
    QString LanguageStringWriteAllCVs() const;
    QString LanguageStringSounds() const;
    QString LanguageStringModuleNumber() const;
    QString LanguageStringWait() const;
    QString LanguageStringDrehscheibe() const;
    QString LanguageStringConnected() const;

    // Preferences, help and direct sending.
    QString LanguageStringNone() const;
    QString LanguageStringUpload() const;
    QString LanguageStringSending() const;
    QString LanguageStringCheckFirewallLongText() const;
    QString LanguageStringPollRate() const;
    QString LanguageStringRequiresZLIB() const;
    QString LanguageStringPathToZlibLibrary() const;
    QString LanguageStringFound() const;
    QString LanguageStringIgnoreSensorEvents() const;

    // Documents, the JSON tree and file dialogs.
    QString LanguageStringCannotUploadEmptyNames() const;
    QString LanguageStringLoadLokinfoFromDataStream() const;
    QString LanguageStringNewFile() const;
    QString LanguageStringReloadJSON() const;
    QString LanguageStringTitleDatenSichernUnterNeuemNamen() const;
    QString LanguageStringTextDatenSichernUnterNeuemNamen() const;
    QString LanguageStringShowHelpWindow() const;
    QString LanguageStringTextSizeDecrease() const;
    QString LanguageStringTextSizeIncrease() const;
    QString LanguageStringTitleSelectACS2BackupFile() const;
    QString LanguageStringTitleSelectACS2Folder() const;
    QString LanguageStringTitleSelectAFolder() const;
    // The names of the file dialogs' filters: what the files of each hold.
    QString LanguageStringFilterCS2Files() const;
    QString LanguageStringFilterCS2AndJSONFiles() const;
    QString LanguageStringFilterTextFiles() const;
    QString LanguageStringFilterCVLists() const;
    QString LanguageStringFilterAnyFile() const;

    // The function mapping lists of the mfx window.
    QString LanguageStringTrigger() const;
    QString LanguageStringCondition() const;
    QString LanguageStringEffect() const;
    QString LanguageStringName() const;
    QString LanguageStringVolume() const;
    QString LanguageStringGroup() const;
    QString LanguageStringPulse() const;
    QString LanguageStringSelectDecoderType() const;
    QString LanguageStringFunctionRange() const;
    QString LanguageStringFunctionMapping() const;
    QString LanguageStringDefaults() const;
    QString LanguageStringNurImStand() const;
    QString LanguageStringNurBeiFahrt() const;
    QString LanguageStringNurVorwaerts() const;
    QString LanguageStringNurRueckwaerts() const;
    QString LanguageStringPegelMit() const;
    QString LanguageStringPegelOhne() const;
    QString LanguageStringFlankeSteigend() const;
    QString LanguageStringFlankeFallend() const;
};
