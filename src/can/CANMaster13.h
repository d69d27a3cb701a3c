#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QTimer;

struct CanSettings;
struct ReceivedFrame;

// Appends the bytes of one 13-byte CAN frame in order: 0x00, the command byte (command << 1 |
// response bit), two header bytes (normally the sender hash), the DLC, the data, then zero
// padding. Values are cut to their field: a byte keeps its low 8 bits, a word its low 16 bits
// (high byte first), a UID its low 32 bits (most significant byte first).
class CanFrameWriter
{
public:
    CanFrameWriter(int commandByte, const QByteArray &headerBytes, int dlc);
    CanFrameWriter &byte(qint64 value);
    CanFrameWriter &word(qint64 value);
    CanFrameWriter &uid(qint64 value);
    CanFrameWriter &bytes(const QByteArray &data);
    // The frame, padded (or cut) to exactly 13 bytes.
    QByteArray frame() const;

private:
    QByteArray pBytes;
};

// The CAN frame builder of one link: every 13-byte frame the program sends, the sender hash,
// the program's own UID, and the state the reply parser keeps per link. Each link owns one
// object, made with the settings it reads (which must outlive it), and calls Init before use
// (and again whenever the link is set up anew).
// A builder that refuses its arguments returns the refusal frame p13ZeroBytes (13 zero bytes);
// links never put that frame on the wire.
class CANMaster13
{
public:
    explicit CANMaster13(CanSettings &settings);

    // --- set-up, sender hash, own UID, lookups (CANMaster13.cpp) ---

    // Reloads the sender hash from the setting gBroadcastCS2Hash, derives the own UID from the
    // network card gEthernetCard, and resets the parser state and the stream receiver.
    void Init();
    // The settings the builder and the parser read.
    CanSettings &Settings() const { return *pSettings; }
    // Stores the sender hash exactly as given (low 16 bits); no marker bits are added.
    void SetMyHash(qint64 value);
    qint64 GetMyHash() const;
    // The value with the hash marker bits applied: bits 9 and 8 set, bit 7 clear.
    qint64 SetHashToCS2Format(qint64 value) const;
    // The hash derived from a UID given as bytes, most significant first; missing bytes count
    // as 0, bytes after the fourth are ignored.
    qint64 SetHashFromUID(const QByteArray &uid) const;
    // 0x62727700 + the fourth field of a dotted IPv4 address when it is 1-254, else + 1.
    static qint64 OwnUIDFromAddress(const QString &address);

    bool CheckLocalIDisValidVehicleID(qint64 id) const;
    QString IdentifyDecoderProtocolByLocalID(qint64 id) const;
    QString DeviceTypeAsText(qint64 type) const;
    bool DeviceTypeIsValidMaerklinDevice(qint64 type) const;
    qint64 GetDeviceUID() const;
    qint64 GetMFXNeuanmeldezaehler() const;
    qint64 GetVmax() const;
    qint64 GetVmin() const;

    // --- loco, accessory and route commands (CANMaster13Loco.cpp) ---

    QByteArray LokBefehl(qint64 uid, qint64 step) const;
    QByteArray LokUmschalten(qint64 uid, qint64 direction) const;
    QByteArray FunktionsBefehl(qint64 uid, qint64 function, bool on) const;
    QByteArray LokSofortHalt(qint64 uid) const;
    QByteArray MagnetBefehlAn(qint64 address, qint64 position, qint64 code) const;
    QByteArray MagnetBefehlAus(qint64 address, qint64 position, qint64 code) const;
    QByteArray MemoryFahrstrasseAktivieren(qint64 route, qint64 code) const;

    // --- S88 feedback commands (CANMaster13Loco.cpp) ---

    QByteArray S88AuslesenDLC5(qint64 count) const;
    QByteArray S88AuslesenDLC6(qint64 count) const;
    QByteArray S88KontaktAuslesen(qint64 device, qint64 contact) const;
    QByteArray S88ModulAuslesen(qint64 device, qint64 first, qint64 last) const;
    QByteArray S88KontaktSetzenBRWD(qint64 device, qint64 contact, qint64 oldState,
                                    qint64 newState) const;

    // --- system and device commands (CANMaster13System.cpp) ---

    QByteArray Nothalt() const;
    QByteArray Freigabe() const;
    QByteArray DeviceStatus() const;
    // Also stores the mask sent in the setting gSyntaxCS2LastGleisProtokolleFreischalten.
    QByteArray GleisProtokollFreischalten(bool mm2, bool dcc, bool mfx) const;
    // Also stores the counter for GetMFXNeuanmeldezaehler.
    QByteArray SetMFXNeuanmeldezaehler(qint64 uid, qint64 counter);
    QByteArray AbfrageStatusMesswert(qint64 uid, qint64 channel) const;
    QByteArray SetzenStatusMesswert(qint64 uid, qint64 channel, qint64 value) const;
    QByteArray AbfrageAutomatikGeratekennung(qint64 uid) const;
    QByteArray SetGeraetekennerZazuD88(qint64 uid, qint64 identifier) const;
    QByteArray DeviceReset(qint64 uid) const;
    QByteArray SetMfxAccessoryWakeUp() const;
    QByteArray Ping() const;
    QByteArray AbfrageStatusDatenKonfiguration(qint64 uid, qint64 index) const;
    QByteArray DeviceInfo(qint64 uid) const;

    // --- CV programming commands (CANMaster13CV.cpp) ---

    QByteArray GetCVsingle(qint64 uid, qint64 cv) const;
    QByteArray GetCVmultiple(qint64 uid, qint64 cv, qint64 count) const;
    QByteArray SetCVsingle(qint64 uid, qint64 cv, qint64 value, bool flag) const;
    QByteArray GetCVmfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count) const;
    QByteArray GetCVmfxBlockbeschreibung(qint64 uid, qint64 cv) const;
    QByteArray GetCVmfxLokSpeedtable(qint64 uid, qint64 cv) const;
    QByteArray GetCVmfxLokName(qint64 uid) const;
    QByteArray GetCVmfxLokSymbolESU(qint64 uid) const;
    QByteArray GetCVmfxFuncIcon(qint64 uid, qint64 fn) const;
    QByteArray SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value) const;
    QByteArray LokDecoderReset(qint64 uid) const;

    // --- bootloader and CdB module commands (CANMaster13System.cpp) ---

    QByteArray BootloaderCANResetDevice(qint64 uid) const;
    QByteArray BootloaderCANResetAllDevices() const;
    QByteArray BootloaderCANNoUpdateForDevice(qint64 uid) const;
    QByteArray BootloaderCANRequestAll() const;
    QByteArray cdbPingAllGleisReporterDLX() const;
    QByteArray cdbGetModuleFirmwareVersion(qint64 module) const;
    QByteArray cdbGetModuleGeraetekenner(qint64 module) const;
    QByteArray cdbSetModuleGeraetekenner(qint64 module, qint64 identifier) const;

    // --- config data streams: file requests and uploads (CANMaster13Streams.cpp) ---

    // File request for the first 8 bytes of `name`; resets the stream receiver for that name.
    QByteArray GetConfigDataList(const QByteArray &name);
    // A further name frame of the same request (the loco name of a "lokinfo" request).
    QByteArray GetConfigDataListContinued(const QByteArray &name);
    QByteArray GetListLoks();
    // Upload stream data: 4-byte text length (high byte first) + zlib stream; empty on failure.
    QByteArray CtDataSender_GenerateData(const QByteArray &text) const;
    QByteArray CtDataSender_GenerateZlibCompressedData(const QByteArray &text) const;
    // CRC-16/CCITT-FALSE (poly 0x1021, init 0xFFFF, no reflection, no final XOR).
    quint16 CtDataSender_GenerateCRC(const QByteArray &data) const;
    // The same CRC carried on over more bytes (start with 0xFFFF), table-driven: a stream's
    // checksum is kept up as its frames arrive, so its end costs no pass over its bytes.
    static quint16 StreamCrcUpdate(quint16 crc, const char *data, qsizetype size);
    qint64 CtDataSender_GenerateSpecialByte() const;
    QByteArray CtDataSender_AnnounceConfigChange(quint32 streamLength, quint16 crc) const;
    QByteArray CtDataSender_SendConfigChangedatStreamPackage(const QByteArray &eightBytes) const;
    // The frames that carry `streamData`: the announce frame (unpadded length, CRC of the
    // zero-padded data), then one data frame per 8 bytes. Empty for empty data.
    QList<QByteArray> BuildStreamFrames(const QByteArray &streamData) const;
    // Every frame of an upload of `text` (BuildStreamFrames of CtDataSender_GenerateData);
    // empty when nothing is to be sent.
    QList<QByteArray> BuildUploadFrames(const QByteArray &text) const;

    // Resets the stream receiver: name = the bytes before the first 0x00, length, CRC and
    // buffer cleared, no loco-name range, no stream under way (one that was is cut off).
    void InitListBuffer(const QByteArray &nameBytes);
    // Who sent the frames the link hands to the parser from now on: the address as the link
    // knows it (empty: not known) and whether it is the central the link talks to. A stream
    // belongs to the host that sent its first frame (its name or its announce): the stream
    // frames of any other address never enter, rename or end it, and only a stream the central
    // announced answers the program's ask.
    void SetFrameSender(const QString &address, bool central);

    // --- reply parser (CANMaster13Parser*.cpp) ---

    // Decodes one received frame (normally 13 bytes; later bytes are ignored, missing ones read
    // as 0) and runs the one handler of its command, which updates the windows registered in
    // ReplyRoutes. Only a ping of another node and a description query for the own UID make the
    // program send: its node answers, through the active link's send hook.
    void ParseReplyBRWD(const QByteArray &frame);
    // The frames of one received UDP datagram, in order: every whole 13-byte frame. A datagram
    // shorter than one frame is passed as it is; bytes after the last whole frame are dropped.
    static QList<QByteArray> SplitDatagram(const QByteArray &datagram);
    // "[", the characters of codes a and b, " ", c and d as two hex digits each, "h]".
    QString TranslateUIDtoString(qint64 a, qint64 b, qint64 c, qint64 d) const;

    // --- config data stream reception (CANMaster13ParserStreams.cpp) ---

    // Most bytes a received stream may announce (and inflate to).
    static constexpr qint64 kMaxStreamBytes = 16 * 1024 * 1024;
    // True for the names whose stream is a 4-byte length and a zlib stream.
    bool IsZLIBcompressedFileName(const QString &name) const;
    // Index in the config file list ("gbs-" pages give 10); -1 for a name not in it.
    qint64 GetConfigFileIdx(const QString &name) const;
    // The config file list entry of an index; empty outside 0..18.
    QString GetConfigFileName(qint64 index) const;
    // True for a loco-name range such as "0 2": two blank-separated fields of digits.
    bool IsLoknamenRangeFileName(const QString &name) const;

    // --- ping and device descriptions (CANMaster13ParserDevices.cpp) ---

    // Most description bytes collected for one answer; later packets are dropped.
    static constexpr qsizetype kMaxStatusDatenBytes = 2048;
    // Empties the description collection (a new query starts a new answer).
    void InitStatusDatenBuffer();

    // --- own node answers (CANMaster13NodeAnswers.cpp) ---

    // 00 31, sender hash, 08, own UID, major version, minor * 10 + patch, EE EE.
    QByteArray ReplyToPing() const;
    // One frame of the own device description: packets 0 to 3 carry the description, packet 4
    // (and any other) is the end frame with own UID and index.
    QByteArray ReplyToAbfrageStatusDatenKonfiguration(qint64 index, qint64 packet) const;

    // --- frame filters of the TCP and serial links (CANMaster13NodeAnswers.cpp) ---

    bool cdbIsCanDigitalBahnServiceCommand(const QByteArray &frame) const;
    bool IsBootloaderReply(const QByteArray &frame) const;
    bool IsMfxSeek(const QByteArray &frame) const;
    // Takes a CdB module frame apart; it changes nothing.
    void cdbParseReply(const QByteArray &frame) const;

    // --- data ---

    QByteArray pCS2HashString = QByteArray("\x03\x00", 2); // sender hash, high byte first
    QByteArray p13ZeroBytes = QByteArray(13, '\0');        // the refusal frame
    QByteArray pStatusDatenBuffer;
    qint64 pDeviceUID = 0; // first bus device that answered a ping or bootloader query
    QString pDeviceSWversion;
    qint64 pDeviceType = 0;
    qint64 pParsingLocoSymbolByteBefore = -1;
    qint64 pStatusDatenHashNumber = 0;
    qint64 pCS2LocalID = 0x62727701; // the program's own UID
    QByteArray pCS2BootloaderReplyPrefix = QByteArray("\x00\x37", 2);
    QByteArray pCS2MfxSeekPrefix = QByteArray("\x00\x00", 2);
    QByteArray pCS2MfxSeekReplyPrefix = QByteArray("\x00\x01", 2);
    // Stream receiver: the config data stream being collected.
    QByteArray pListBuffer;
    qint64 pListCheckSum = 0;
    quint16 pListRunningCrc = 0xFFFF; // the CRC of pListBuffer so far
    QString pListFileName;
    qint64 pListLength = 0;
    // A stream whose frames stop coming for this long is cut off (one only named, forgotten).
    static constexpr qint64 kStreamStallMs = 5000;
    qint64 pMFXNeuanmeldezaehler = 5;
    qint64 pListLoknamenRangeCount = -1;
    qint64 pListLoknamenRangeStart = -1;

protected:
    // A frame with the current sender hash in bytes 2-3.
    CanFrameWriter request(int commandByte, int dlc) const;

private:
    CanSettings *pSettings;

    void ParseLocoReply(const ReceivedFrame &f);
    void ParseSystemReply(const ReceivedFrame &f);
    void ParseConfigReadReply(const ReceivedFrame &f);
    void ParseConfigWriteReply(const ReceivedFrame &f);
    void ParseAccessoryReply(const ReceivedFrame &f);
    void ParseS88PollReply(const ReceivedFrame &f);
    void ParseS88EventReply(const ReceivedFrame &f);
    void ParseMemoryRouteReply(const ReceivedFrame &f);
    void ParsePingReply(const ReceivedFrame &f);
    void ParseBootloaderReply(const ReceivedFrame &f);
    void ParseStatusDataReply(const ReceivedFrame &f);
    void ListAnsweringDevice(const ReceivedFrame &f);
    void ParseConfigQueryReply(const ReceivedFrame &f);
    void ParseConfigStreamReply(const ReceivedFrame &f);
    void CompleteConfigStream();
    // Logs and reports a stream whose data had begun (or, `announced`, was only announced) but
    // not ended, and forgets it.
    void DropUnfinishedStream(bool announced = false);
    // (Re)starts the wait for the next frame of the stream's sender; stops it when no stream is
    // under way.
    void WatchStreamStall();
    // The timer belongs to the object whose stream it watches: a copy starts without one.
    struct StallTimer
    {
        StallTimer();
        StallTimer(const StallTimer &);
        StallTimer &operator=(const StallTimer &);
        ~StallTimer();
        std::unique_ptr<QTimer> timer;
    };
    StallTimer pStreamStallTimer;
    qint64 pStreamLastFrameTick = 0;
    // The sender of the frame being parsed, and the host whose stream is under way: the one that
    // sent its first frame, its name or its announce (pStreamHeld); none between streams.
    QString pFrameSender;
    bool pFrameFromCentral = true;
    QString pStreamSender;
    bool pStreamFromCentral = true;
    bool pStreamHeld = false;
    bool pStrayFramesLogged = false; // for the stream under way
    // The name a stream of the central's goes under when the central names none: the one it or
    // the program's request gave last (another host's names name only that host's streams).
    QString pCentralStreamName;
    // The sender of the frame being parsed (a name or an announce) owns the stream from now on.
    void TakeOverStream();
    // Whether the frame being parsed, a stream frame, stays out of the stream under way: it comes
    // from another host than the stream's (said once a stream in the traffic log).
    // `startsStream`: a name or an announce; the central's may replace another host's stream.
    bool StrayToStream(bool startsStream);
    // The stream's sender sent nothing for kStreamStallMs: a stream with data is cut off, one
    // only named is forgotten.
    void EndStalledStream();
    // Whether the router has room for the stream being announced with that many bytes, asked
    // with its sender; a refused stream is told as failed, and its sender forgotten.
    bool StreamRoomFor(qint64 bytes);
    QByteArray configDataRequest(const QByteArray &name, bool sameRequest);
    // An announce taken: one of the central's answers the ask for its name.
    void NoteStreamAnnounced();
    // The stream's sender, for handing it (or its failure) on; the receiver forgets it, and no
    // stream is under way from then on.
    struct StreamSenderNote
    {
        QString address;
        bool central = true;
    };
    StreamSenderNote TakeStreamSender();
};
