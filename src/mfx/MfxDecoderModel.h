#pragma once
// The decoder model of one mfx programming window: what a structure read learnt about the
// decoder (block table, element start CVs, the structure lists) and nothing else. It has no
// widget and sends nothing; MfxEngine fills it and the pages read it.
//
// Numbers are those of the decoder's configuration space: CV 0..1023, index 0..63, values
// 0..255. -1 marks an element the decoder has not shown (yet).
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// One start CV per element kind a page or the reply routing uses. The names are the window's
// property names, so a page asks model.cv(pMotorTypeCV).
enum MfxStartCV : int {
    // root
    pRootProduktCV, pRootProductionCV, pRootBootcodeCV, pRootApplcodeCV, pRootProtocolCV,
    pRootGroupCV, pRootGPProductCV, pRootTargetCV, pRootNameCV, pRootUserCV, pRootAuthCV,
    // motor (block 0)
    pMotorControlCV, pMotorControlInfoMTCV, pMotorPWMCV, pMotorXcelCV, pMotorTrimCV,
    pMotorDirectionCV, pMotorBrakeCV, pMotor1ECV, pMotorBrakeDistanceCV, pMotorBrakeABCCV,
    pMotorBrakeSXCV, pMotorTypeCV, pMotorGearCV, pMotorReglerAnalogCV, pMotorReglerTypCV,
    pMotorExtendedCV, pMotorDistanceCV, pMotorSpeedTableCV,
    // misc (block 2)
    pMiscPersistenceCV, pMiscPreserveCV, pMiscPorts1CV, pMiscPorts2CV, pMiscPorts3CV,
    pMiscPorts4CV, pMiscOCinfoCV, pMiscOCTresholdCV, pMiscPortsOCErrorInfoCV,
    // sound (block 3)
    pSoundVolumeCV, pSoundSpeedCV, pSoundRandomCV, pSoundBrakeCV, pSoundBandwidthBrakesoundCV,
    pSoundModeCV, pSoundModeDieselOrSteam, pSoundEqualizerCV, pSoundMysteryCV,
    pSoundStatusMultiCV, pSoundSyncroLastCV, pSoundSyncroPantoCV, pSoundAuslaufkorrCV,
    // function mapping (blocks 4, 5, 6)
    pTimerLine1CV, pRandomLine1CV, pOffsetFuncSetCV, pOffsetFuncCmdAnalogCV, pOffsetDriveCV,
    pOffsetStandCV,
    // simulation (block 8)
    pZuzizuviruSimFahrdauerCV, pZuzizuviruSimFahrpulttypCV, pZuzizuviruSimFuelActualCV,
    pZuzizuviruSimFuelCapacityCV, pZuzizuviruSimFuelFaktorCV, pZuzizuviruSimFuelIntervallCV,
    pZuzizuviruSimGearCV, pZuzizuviruSimLastCV, pZuzizuviruSimNotlaufgeschwindigkeitCV,
    pZuzizuviruSimNotlaufschwelleCV, pZuzizuviruSimPlusModeCV, pZuzizuviruSimWegstreckeCV,
    // signal (block 9)
    pSemaphoreKonfigAddrCV, pSemaphoreKonfigBewegungCV, pSemaphoreKonfigFlagsCV,
    pSemaphoreKonfigFluegelKalibrCV, pSemaphoreKonfigFluegelOffsetCV,
    pSemaphoreKonfigKonfigurationCV, pSemaphoreKonfigLEDPWMCV, pSemaphoreKonfigMastTypCV,
    pSemaphoreKonfigModusPresetM83CV, pSemaphoreKonfigSubAddrCV, pSemaphoreKonfigVorsignalAddrCV,
    pSemaphoreKonfigDrehscheibePositionCV, pSemaphoreKonfigDrehscheibeAnschluesseCV,
    // servo (block 10)
    pSemaphoreServoStuetzProIntCV,
    // telemetry (block 11)
    pTelemetryBetriebsdauerCV, pTelemetryFahrdauerCV, pTelemetryWegstreckeCV,
    pTelemetryEmpfangsfehlerCV,
    // energy buffer (block 12)
    pEnergyConfigFlagsCV, pEnergyFaktorCV, pEnergyWegeCV, pEnergyZeitenCV, pEnergyWaitCV,
    // SUSI (block 13)
    pSusiTeilnehmerNrCV, pSusiCV1020CV, pSusiCV1021CV,
    MfxStartCVCount
};

// The element kinds kept in arrays (several elements of one kind).
enum MfxStartCVArray : int {
    pLegacyGroupStartCV,     // 8 slots: the Info element of each legacy group (block 1)
    pOffsetSensorCV,         // 4 slots: the sensor inputs of a version-1 block 6
    pSemaphoreServoServoCV,  // 2 slots: servo left, servo right (block 10)
    pSusiSlaveCV,            // 4 slots: slaves #1..#3 at 1..3 (block 13)
    pLegacyFlagsCV,          // 8 slots each, by legacy group: its Flags, Function and Address
    pLegacyFunctionCV,       // or Speed element (block 1)
    pLegacyValueCV,
    MfxStartCVArrayCount
};

// A row of a directory list (the root elements or one block). Column texts as shown; the
// tags are the numbers behind them.
struct MfxDirectoryRow
{
    qint64 cv = -1;          // column 0 tag
    QString text0;           // "CV 7" (root) or "CV 300 (12Ch)" (block)
    bool italic = false;     // root rows: column 0 in italics
    qint64 type = -1;        // column 1 tag; -1 until the element's type arrived
    QString text1;           // "28 (1Ch)"
    QString name;            // column 2
    QString sizeText;        // column 3 (blocks only)
    qint64 sizeTag = -1;     // column 3 tag: size in bytes, -1 for an unknown type
};

// A row of the group offset list: "Block 2" .. "Block 17", one per group offset index 1..16.
struct MfxGroupOffsetRow
{
    QString label;           // column 0; emptied when the offset is 0
    bool italic = false;     // the group's description not asked for yet
    bool bold = false;       // the group was matched to a block
    QString offsetText;      // column 1: "13h => CV 76", empty for offset 0
    qint64 descriptionCV = -1; // column 1 tag: offset * 4, -1 for offset 0 or not read
    QString description;     // column 2: 12 upper-case hex digits (bytes 0..5)
    qint64 byte5 = -1;       // column 2 tag (group size); -1 while not read
    qint64 byte4 = -1;       // column 3 tag; -1 while not read
};

class MfxDecoderModel
{
public:
    static constexpr int kBlocks = 14;
    static constexpr qint64 kMaxCV = 1023;
    static constexpr qint64 kMaxIndex = 63;

    MfxDecoderModel();

    // --- block table (blocks 0..13; other numbers: setters do nothing, getters the default) ---
    qint64 GetBlockStartCV(qint64 block) const;   // -1
    void SetBlockStartCV(qint64 block, qint64 cv);
    qint64 GetBlockCount(qint64 block) const;     // 0
    void SetBlockCount(qint64 block, qint64 count);
    qint64 GetBlockVersion(qint64 block) const;   // 1
    void SetBlockVersion(qint64 block, qint64 version);
    qint64 GetBlockGroupSize(qint64 block) const; // 0
    void SetBlockGroupSize(qint64 block, qint64 size);
    // "01050", "01070" ... for blocks 0..13; "" otherwise.
    static QString GetBlockIdentifyString(qint64 block);
    // Block 1: every legacy group start CV (and the elements of the groups) becomes -1; other
    // blocks: nothing.
    void SetBlockGroupCVInit(qint64 block);
    // start < cv <= start + count.
    bool IsInBlockRange(qint64 block, qint64 cv) const;
    // cv >= start + count (the block's last element has been met).
    bool IsBeyondBlockRange(qint64 block, qint64 cv) const;
    // The first block 0..13 whose range holds cv, else -1.
    int BlockOfCV(qint64 cv) const;

    // --- element start CVs ---
    qint64 cv(MfxStartCV element) const;
    void setCV(MfxStartCV element, qint64 cv);
    // Array slots are bounds-checked: a slot outside the array reads -1 and is never written.
    static int arraySize(MfxStartCVArray array);
    qint64 cv(MfxStartCVArray array, qint64 slot) const;
    void setCV(MfxStartCVArray array, qint64 slot, qint64 cv);

    // Root range (root elements are CV start + 1 .. start + count), the sensor counter, and
    // the group read state.
    qint64 pRootBlockStartCV = 0;
    qint64 pRootBlockCount = 0;
    qint64 pOffsetSensorCVCounter = 0;            // 0..4
    qint64 pIdentifiedRootGroupOffsetCV = -1;
    qint64 pWaitingForThisCVBlockDescription = -1;

    // The decoder model reset: every block absent (version 1, start -1, count 0, group size
    // 0), every element start CV and array slot -1, root range and sensor counter 0. The
    // telemetry start CVs are reset too, so no page binds an element of the previous decoder.
    void InitPrivateM4CVProperties();

    // --- the structure lists ---
    // Root block description: six bytes as shown, "" while not read.
    std::array<QString, 6> rootDescription;
    QList<MfxDirectoryRow> rootElements;
    QList<MfxGroupOffsetRow> groupOffsets;        // 16 rows once the offsets are asked for
    std::array<QList<MfxDirectoryRow>, kBlocks> directory;

    void InitListBoxM4RootBlockbeschreibung();    // six empty values
    void InitListBoxM4RootElements(qint64 count, qint64 firstCV);
    void InitListBoxM4RootGroupOffsets();         // sixteen rows "Block 2" .. "Block 17"

    // Row of the list (root: block -1) whose CV tag equals cv, else -1.
    int FindDirectoryRow(int block, qint64 cv) const;
    // The row an element's index-0 read adds: "CV 7" to the root elements when cv is one of
    // the root range, else "CV 300 (12Ch)" to the directory of the first block holding cv. A
    // list that has a row for cv already gets no second one, which its answer would leave
    // empty. Returns the list (-1 the root elements, 0..13 a block), kNoList when none holds cv.
    static constexpr int kNoList = -100;
    int AddElementRow(qint64 cv);
    // The size in bytes of the element that starts at cv, as its block directory lists it; -1
    // when no directory row has that CV or its type is unknown.
    qint64 ElementSize(qint64 cv) const;
    // The type of that element, -1 when unknown.
    qint64 ElementType(qint64 cv) const;
    // The n-th row of block `block` whose name is `name` (letter case ignored); the pages of
    // the function mapping find their "Info" and "Mapping" rows this way.
    QList<const MfxDirectoryRow *> DirectoryRowsNamed(int block, const QString &name) const;

    // Upper bound of the rows one list may hold: a decoder cannot have more elements than CVs.
    static constexpr int kMaxRows = 1024;

private:
    struct Block
    {
        qint64 version = 1;
        qint64 startCV = -1;
        qint64 count = 0;
        qint64 groupSize = 0;
    };
    std::array<Block, kBlocks> pBlocks;
    std::array<qint64, MfxStartCVCount> pStartCV;
    std::array<std::array<qint64, 8>, MfxStartCVArrayCount> pArrays;
};

// Hex text as the status line and the lists write numbers: upper-case digits, no leading zeros,
// no prefix (0 gives "0").
QString MfxHex(qint64 value);
